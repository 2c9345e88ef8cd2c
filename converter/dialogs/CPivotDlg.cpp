#include "CPivotDlg.h"

#include "CatalogueEdits.h"
#include "catalogue/CatalogueRecords.h"
#include "DialogControls.h"
#include "UiStrings.h"

#include "TarvikApi/CRivuzodion.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

CPivotDlg::CPivotDlg(CRegistry* registry, QWidget* parent)
    : QDialog(parent), m_registry(registry)
{
    setWindowTitle(QStringLiteral("Pivot"));
    CreateControls();
    OnInitDialog();
}

QWidget* CPivotDlg::Control(int id) const
{
    return FindControl(this, id);
}

void CPivotDlg::CreateControls()
{
    m_system = WithId(new QComboBox(this), IDC_SYSTEM);
    m_paris = WithId(new QLineEdit(this), IDC_PARIS);
    auto* ok = WithId(new QPushButton(QStringLiteral("OK"), this), IDC_OK);
    auto* cancel = WithId(new QPushButton(QStringLiteral("Annuler"), this), IDC_CANCEL);
    ok->setDefault(true);

    auto* fields = new QGridLayout;
    fields->addWidget(Caption(QStringLiteral("Système géodésique"), m_system, this), 0, 0);
    fields->addWidget(m_system, 0, 1);
    fields->addWidget(Caption(QStringLiteral("Longitude de Paris"), m_paris, this), 1, 0);
    fields->addWidget(m_paris, 1, 1);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(fields, 1);
    layout->addLayout(buttons);

    connect(ok, &QPushButton::clicked, this, &CPivotDlg::OnOK);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void CPivotDlg::OnInitDialog()
{
    m_paris->setMaxLength(kMaxParis);
    m_pivotName = QString::fromStdString(catalogue::ReadPivot(*m_registry));
    m_parisText = QString::fromStdString(catalogue::ReadParis(*m_registry));
    for (const std::string& name : catalogue::ListEntries(*m_registry))
        if (!catalogue::IsProjection(catalogue::ReadEntry(*m_registry, name)))
            InsertSorted(m_system, QString::fromStdString(name));
    SelectSilently(m_system, FindPrefix(m_system, m_pivotName));
    SetStoredText(m_paris, m_parisText, kMaxParis);
}

void CPivotDlg::OnOK()
{
    // With no system selected (the stored pivot names none of them) there is
    // no new pivot to take: the pivot stays as it is.
    if (m_system->currentIndex() >= 0 && m_system->currentText() != m_pivotName)
        ChangePivot();
    const QString paris = m_paris->text();
    // A longitude the engine cannot read would be stored, then ignored by
    // every run: it is refused here, where it was typed.
    if (paris != m_parisText && !IsParisLongitude(paris)) {
        TellOk(this, UiString(IDS_BAD_PARIS, {paris}));
        m_paris->setFocus();
        m_paris->selectAll();
        return;
    }
    if (paris != m_parisText) {
        catalogue::WriteParis(*m_registry, paris.toStdString());
        m_parisChanged = 1;
        m_parisText = paris;
    }
    accept();
}

bool CPivotDlg::IsParisLongitude(const QString& text)
{
    // Read as the engine reads it at start-up. An emptied field is refused
    // too: a new run would take the engine's own meridian, the open window
    // would keep the one it has.
    CRivuzodion reader;
    const double degrees = reader.atofDeg(text.toUtf8().constData(), 0);
    return std::isfinite(degrees) && std::fabs(degrees) <= 180;
}

void CPivotDlg::ChangePivot()
{
    const QString newPivot = m_system->currentText();
    if (!AskYesNo(this, UiString(IDS_CONFIRM_PIVOT, {m_pivotName, newPivot})))
        return;
    std::vector<std::string> systems;
    for (int row = 0; row < m_system->count(); ++row)
        systems.push_back(m_system->itemText(row).toStdString());
    catalogue::RebaseCatalogue(*m_registry, systems, newPivot.toStdString());
    m_pivotChanged = 1;
}
