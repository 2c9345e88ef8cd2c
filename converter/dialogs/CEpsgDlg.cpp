#include "CEpsgDlg.h"

#include "CNouveauDlg.h"
#include "DialogControls.h"
#include "catalogue/CatalogueRecords.h"
#include "platform/ui/ModalRun.h"
#include "numbers/NumberText.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

const char* const kNotAnEpsgCodeMessage = "Un code EPSG est un nombre entier positif, 2154 par exemple.";

namespace {

const char* const kProjectionInSystems =
    "Le code EPSG %1 est une projection (« %2 ») : ajoutez-la depuis la fenêtre des projections.";
const char* const kSystemInProjections =
    "Le code EPSG %1 est un système géodésique (« %2 ») : ajoutez-le depuis la fenêtre des systèmes.";

} // namespace

CEpsgDlg::CEpsgDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Code EPSG"));
    m_codeEdit = WithId(new QLineEdit(this), IDC_CODE);
    m_codeEdit->setMaxLength(kMaxDigits);
    m_codeEdit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_codeEdit));

    QPushButton* ok = LayOutOneFieldDialog(this, QStringLiteral("Code EPSG"), m_codeEdit);
    connect(ok, &QPushButton::clicked, this, &CEpsgDlg::OnOK);
}

QWidget* CEpsgDlg::Control(int id) const
{
    return FindControl(this, id);
}

void CEpsgDlg::OnOK()
{
    const std::string text = m_codeEdit->text().trimmed().toStdString();
    const numtext::LeadingInteger code = numtext::ReadLeadingInteger(text);
    // Digits only, and few enough for an int.
    if (code.length == 0 || code.length != text.size() || text.size() > std::size_t(kMaxDigits)
        || text.find_first_not_of("0123456789") != std::string::npos || code.value <= 0) {
        TellOk(this, QString::fromUtf8(kNotAnEpsgCodeMessage));
        return;
    }
    m_code = int(code.value);
    accept();
}

bool ImportEpsgEntry(QWidget* owner, CRegistry* registry, CRivuzodion* engine, bool projection,
                     QString* name, catalogue::EpsgImport* result)
{
    CEpsgDlg askCode(owner);
    if (platform::runModal(askCode) != QDialog::Accepted)
        return false;
    EpsgRecord record;
    if (!engine->DefinitionFromEpsg(askCode.Code(), &record)) {
        TellOk(owner, QString::fromStdString(record.message));
        return false;
    }
    if (catalogue::IsProjection(record.line) != projection) {
        TellOk(owner, QString::fromUtf8(projection ? kSystemInProjections : kProjectionInSystems)
                          .arg(askCode.Code())
                          .arg(QString::fromStdString(catalogue::Field(record.line, 0))));
        return false;
    }
    CNouveauDlg askName(projection ? CNouveauDlg::KIND_PROJECTION : CNouveauDlg::KIND_SYSTEM, registry, owner);
    qobject_cast<QLineEdit*>(askName.Control(CNouveauDlg::IDC_NAME))->setText(QString::fromStdString(record.name));
    if (platform::runModal(askName) != QDialog::Accepted)
        return false;
    if (!catalogue::ImportEpsgRecord(*registry, record, askName.Name().toStdString(), result)) {
        TellOk(owner, QString::fromStdString(result->message));
        return false;
    }
    *name = askName.Name();
    return true;
}
