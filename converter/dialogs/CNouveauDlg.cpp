#include "CNouveauDlg.h"

#include "catalogue/CatalogueRecords.h"
#include "DialogControls.h"
#include "SeparatorFreeEdit.h"
#include "UiStrings.h"

#include <QPushButton>

const char* const kEmptyShortNameMessage = "Le nom abrégé ne doit pas être vide.";

namespace {

// The store, like the registry, does not tell value names apart by ASCII
// letter case: a name equal to an existing one but for case would replace it.
bool SameValueName(const std::string& a, const std::string& b)
{
    auto fold = [](char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; };
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (fold(a[i]) != fold(b[i]))
            return false;
    return true;
}

} // namespace

CNouveauDlg::CNouveauDlg(int kind, CRegistry* registry, QWidget* parent)
    : QDialog(parent), m_kind(kind), m_registry(registry)
{
    setWindowTitle(m_kind == KIND_PROJECTION ? QStringLiteral("Nouvelle projection")
                                             : QStringLiteral("Nouveau système géodésique"));

    m_nameEdit = WithId(new SeparatorFreeEdit(kShortNameSeparators, this), IDC_NAME);
    m_nameEdit->SetUpperCase(true);
    m_nameEdit->setMaxLength(kMaxShortName);

    QPushButton* ok = LayOutOneFieldDialog(this, QStringLiteral("Nom abrégé"), m_nameEdit);
    connect(ok, &QPushButton::clicked, this, &CNouveauDlg::OnOK);
}

QWidget* CNouveauDlg::Control(int id) const
{
    return FindControl(this, id);
}

void CNouveauDlg::OnOK()
{
    const QString name = m_nameEdit->text();
    // An empty name would make an entry that no list can show or select.
    if (name.isEmpty()) {
        TellOk(this, QString::fromUtf8(kEmptyShortNameMessage));
        return;
    }
    const std::string wanted = name.toStdString();
    for (const std::string& existing : catalogue::ListEntries(*m_registry)) {
        if (SameValueName(existing, wanted)) {
            TellOk(this, UiString(IDS_NAME_EXISTS, {name}));
            return;
        }
    }
    if (name.startsWith(QLatin1Char('!'))) {
        TellOk(this, UiString(IDS_NAME_BANG));
        return;
    }
    m_name = name;
    accept();
}
