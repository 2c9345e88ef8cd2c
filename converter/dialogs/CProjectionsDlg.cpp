/*
 * Edits the catalogue's projection entries, one stored line per projection, through a name list, a
 * system list, a type list and eleven parameter edits. Selecting a name reads its line into the
 * controls (LoadSelection). The type's table row then decides which parameters are shown, named,
 * fixed or disabled (OnSelchangeType). The loaded type row, its stored parameter values and the
 * last chosen system are kept as state, so changing the type and changing it back restores them.
 * Add, EPSG import, apply and delete each write to the store at once and set the modified flag.
 */
#include "CProjectionsDlg.h"

#include "CEpsgDlg.h"
#include "CNouveauDlg.h"
#include "CatalogueEdits.h"
#include "DialogControls.h"
#include "SeparatorFreeEdit.h"
#include "UiStrings.h"
#include "platform/ui/Beep.h"
#include "platform/ui/ModalRun.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

using catalogue::kParamCount;
using catalogue::kProjectionTypes;

namespace {

// Fields of a projection line; parameter k is field F_PARAM0 + k.
enum { F_FULL = 0, F_CODE = 1, F_SYSTEM = 2, F_ELLIPSOID = 3, F_A = 4, F_B = 5, F_PARAM0 = 5 };

QString Text(const std::string& s) { return QString::fromStdString(s); }
std::string Std(const QString& s) { return s.toStdString(); }

// False for row -1, so having no type means having no system, and the table is never indexed with
// a negative row.
bool TakesSystem(int row) { return row >= 0 && kProjectionTypes[row].takesSystem; }
// Use of parameter k (1..11) by the type in a row, unused for no row.
int Use(int row, int k) { return row >= 0 ? kProjectionTypes[row].use[k - 1] : catalogue::PARAM_UNUSED; }

} // namespace

CProjectionsDlg::CProjectionsDlg(CRegistry* registry, QWidget* parent, CRivuzodion* engine)
    : QDialog(parent), m_registry(registry), m_engine(engine)
{
    setWindowTitle(QStringLiteral("Projections"));
    CreateControls();
    // Without an engine no EPSG code can be read, so the button stays disabled.
    m_buttons.epsg->setEnabled(m_engine != nullptr);
    MarkReadOnlyFields(this);
    // Connected before the first load. OnInitDialog selects through SelectSilently and then calls
    // LoadSelection itself.
    ConnectSignals();
    OnInitDialog();
}

QWidget* CProjectionsDlg::Control(int id) const
{
    return FindControl(this, id);
}

void CProjectionsDlg::CreateControls()
{
    m_shortName = WithId(new QComboBox(this), IDC_SHORT_NAME);
    m_fullName = WithId(new SeparatorFreeEdit(kFieldSeparators, this), IDC_FULL_NAME);
    m_system = WithId(new QComboBox(this), IDC_SYSTEM);
    m_type = WithId(new QComboBox(this), IDC_TYPE);
    for (const catalogue::ProjectionType& t : kProjectionTypes)
        m_type->addItem(QString::fromUtf8(t.label));
    auto* group = new QGroupBox(QStringLiteral("Paramètres de la projection"), this);
    auto* params = new QGridLayout(group);
    // Two columns: parameters 1 to 6 on the left, 7 to 11 on the right.
    for (int k = 1; k <= kParamCount; ++k) {
        m_paramLabels[k - 1] = WithId(new QLabel(QString::number(k), group), IDC_PARAM1_LABEL + k - 1);
        m_paramLabels[k - 1]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_params[k - 1] = WithId(new SeparatorFreeEdit(kFieldSeparators, group), IDC_PARAM1 + k - 1);
        m_paramLabels[k - 1]->setBuddy(m_params[k - 1]); // the parameter's name, as the type sets it
        // Parameters fill six rows on the left, then the right. k = 8 gives row (8-1)%6 = 1 and
        // column (8-1)/6*2 = 2, with its edit in column 3. k = 11 lands on row 4, so the right
        // side has one row fewer.
        const int row = (k - 1) % 6, col = (k - 1) / 6 * 2;
        params->addWidget(m_paramLabels[k - 1], row, col);
        params->addWidget(m_params[k - 1], row, col + 1);
    }
    auto* entry = new QGridLayout;
    entry->addWidget(Caption(QStringLiteral("Nom abrégé"), m_shortName, this), 0, 0);
    entry->addWidget(m_shortName, 0, 1);
    entry->addWidget(Caption(QStringLiteral("Nom complet"), m_fullName, this), 1, 0);
    entry->addWidget(m_fullName, 1, 1);
    entry->addWidget(Caption(QStringLiteral("Système associé"), m_system, this), 2, 0);
    entry->addWidget(m_system, 2, 1);
    entry->addWidget(Caption(QStringLiteral("Type de projection"), m_type, this), 3, 0);
    entry->addWidget(m_type, 3, 1);
    entry->setColumnStretch(1, 1);

    m_buttons = LayOutCatalogueDialog(this, entry, group);
}

void CProjectionsDlg::ConnectSignals()
{
    connect(m_shortName, &QComboBox::currentIndexChanged, this, &CProjectionsDlg::OnSelchangeShortName);
    connect(m_type, &QComboBox::currentIndexChanged, this, &CProjectionsDlg::OnSelchangeType);
    connect(m_system, &QComboBox::currentIndexChanged, this, &CProjectionsDlg::OnSelchangeSystem);
    ConnectCatalogueButtons(this, m_buttons);
}

void CProjectionsDlg::OnInitDialog()
{
    m_fullName->setMaxLength(kMaxFullName);
    for (SeparatorFreeEdit* p : m_params)
        p->setMaxLength(kMaxParam);

    m_pivotName = Text(catalogue::ReadPivot(*m_registry));
    // Each catalogue entry goes to exactly one list: projections to the name list, every other
    // entry to the system list.
    for (const std::string& name : catalogue::ListEntries(*m_registry)) {
        const bool projection = catalogue::IsProjection(catalogue::ReadEntry(*m_registry, name));
        InsertSorted(projection ? m_shortName : m_system, Text(name));
    }
    // No system is selected until a projection whose type takes one is loaded.
    SelectSilently(m_system, -1);
    // With no projection at all, the controls are emptied and disabled instead of loading an empty
    // name.
    if (m_shortName->count() > 0) {
        SelectSilently(m_shortName, 0);
        LoadSelection();
    } else {
        ShowNothing();
    }
}

QString CProjectionsDlg::ShortName() const
{
    // Empty when the list has no selection.
    return m_shortName->currentIndex() >= 0 ? m_shortName->currentText() : QString();
}

void CProjectionsDlg::LoadSelection()
{
    const std::string line = catalogue::ReadEntry(*m_registry, Std(ShortName()));
    SetStoredText(m_fullName, Text(catalogue::Field(line, F_FULL)), kMaxFullName);
    // The type row comes from the leading integer of field 1. A row below zero is treated as no
    // type by TakesSystem and Use.
    m_loadedType = catalogue::ProjectionRow(int(catalogue::LeadingInt(catalogue::Field(line, F_CODE))));
    if (TakesSystem(m_loadedType)) {
        // A system that no longer exists leaves the list without selection,
        // so that no other system is taken for it silently.
        SelectSilently(m_system, FindPrefix(m_system, Text(catalogue::Field(line, F_SYSTEM))));
        // Only updated for a type that takes a system; otherwise the previously saved system is
        // kept for the next type change.
        m_savedSystem = m_system->currentIndex() >= 0 ? m_system->currentText() : QString();
    }
    // Only used parameters are saved, from field 5 + k (parameter 1 is field 6). Unused slots keep
    // older values, which OnSelchangeType never shows because it reads a slot only for a used
    // parameter of the loaded type.
    for (int k = 1; k <= kParamCount; ++k)
        if (Use(m_loadedType, k) != catalogue::PARAM_UNUSED)
            m_savedParams[k - 1] = Text(catalogue::Field(line, F_PARAM0 + k));
    // The type row is set and then OnSelchangeType is run explicitly to fill the system and
    // parameters from the saved state.
    SelectSilently(m_type, m_loadedType);
    OnSelchangeType();
}

// What the controls show when the list is empty: nothing to edit.
void CProjectionsDlg::ShowNothing()
{
    m_fullName->clear();
    // Type -1 makes OnSelchangeType empty, disable and renumber every parameter, and leave the
    // system list unselected and disabled.
    m_loadedType = -1;
    m_savedSystem.clear();
    SelectSilently(m_type, -1);
    OnSelchangeType();
}

void CProjectionsDlg::OnSelchangeShortName()
{
    LoadSelection();
}

void CProjectionsDlg::OnSelchangeType()
{
    const int t = m_type->currentIndex();
    const bool takesSystem = TakesSystem(t);
    // The saved system follows the user across type changes. For a type without a system, the list
    // is left unselected and disabled.
    SelectSilently(m_system, takesSystem ? FindPrefix(m_system, m_savedSystem) : -1);
    m_system->setEnabled(takesSystem);
    for (int k = 1; k <= kParamCount; ++k) {
        const int use = Use(t, k);
        // Stored values appear only while the loaded type is selected. Switching to another type
        // empties the parameters; switching back restores the values read from the store, not what
        // was typed before.
        QString text = (t == m_loadedType && use != catalogue::PARAM_UNUSED) ? m_savedParams[k - 1]
                                                                           : QString();
        // A fixed parameter always shows the type's own value, read-only, whatever was stored.
        // FixedValue and RoleInfo index the table only for a used parameter, which Use never
        // reports for row -1.
        if (use == catalogue::PARAM_FIXED)
            text = QString::fromUtf8(catalogue::FixedValue(kProjectionTypes[t].code, k));
        SetStoredText(m_params[k - 1], text, kMaxParam);
        // A parameter the type uses is named by what it means.
        const QString meaning = use != catalogue::PARAM_UNUSED
                                    ? QString::fromUtf8(catalogue::RoleInfo(kProjectionTypes[t].role[k - 1]).label)
                                    : QString();
        m_paramLabels[k - 1]->setText(meaning.isEmpty() ? QString::number(k)
                                                        : QStringLiteral("%1. %2").arg(k).arg(meaning));
        m_params[k - 1]->setAccessibleName(meaning.isEmpty() ? QStringLiteral("Paramètre %1").arg(k) : meaning);
        m_paramLabels[k - 1]->setEnabled(use != catalogue::PARAM_UNUSED);
        m_params[k - 1]->setEnabled(use != catalogue::PARAM_UNUSED);
        m_params[k - 1]->setReadOnly(use == catalogue::PARAM_FIXED);
    }
}

void CProjectionsDlg::OnSelchangeSystem()
{
    // Remembered so that a later type change keeps the user's system.
    m_savedSystem = m_system->currentText();
}

void CProjectionsDlg::OnAdd()
{
    CNouveauDlg ask(CNouveauDlg::KIND_PROJECTION, m_registry, this);
    // A cancelled name writes nothing.
    if (platform::runModal(ask) != QDialog::Accepted)
        return;
    const std::string name = Std(ask.Name());
    // The new line carries the current pivot's name. The row returned by InsertSorted is then
    // selected and the line is read back from the store.
    catalogue::WriteEntry(*m_registry, name, catalogue::NewProjectionLine(name, Std(m_pivotName)));
    SelectSilently(m_shortName, InsertSorted(m_shortName, ask.Name()));
    LoadSelection();
    m_modified = 1;
}

void CProjectionsDlg::OnEpsg()
{
    QString name;
    catalogue::EpsgImport imported;
    if (!ImportEpsgEntry(this, m_registry, m_engine, true, &name, &imported))
        return;
    // Systems created by the import are added to the system list, so the new projection's system
    // can be selected.
    for (const std::string& system : imported.systemsAdded)
        InsertSorted(m_system, Text(system));
    SelectSilently(m_shortName, InsertSorted(m_shortName, name));
    LoadSelection();
    m_modified = 1;
}

void CProjectionsDlg::OnApply()
{
    const int t = m_type->currentIndex();
    // Nothing to apply, or a line the engine could not read: no type, or a
    // type that needs a system without one.
    if (m_shortName->count() == 0 || t < 0 || (TakesSystem(t) && m_system->currentIndex() < 0)) {
        platform::beep();
        return;
    }
    const QString name = ShortName();
    // Declining reloads the stored line, discarding the edits.
    if (!AskYesNo(this, UiString(IDS_CONFIRM_CHANGE, {name}))) {
        LoadSelection();
        return;
    }
    // A type without a system ("State plane") stores an empty system on the
    // default ellipsoid.
    std::string system, a = "0", b = "0";
    int ellipsoid = 0;
    // The projection copies its system's ellipsoid code and axes (fields 3 to 5) as they stand at
    // apply time.
    if (TakesSystem(t)) {
        system = Std(m_system->currentText());
        const std::string systemLine = catalogue::ReadEntry(*m_registry, system);
        ellipsoid = int(catalogue::LeadingInt(catalogue::Field(systemLine, F_ELLIPSOID)));
        a = catalogue::Field(systemLine, F_A);
        b = catalogue::Field(systemLine, F_B);
    }
    const catalogue::ProjectionType& type = kProjectionTypes[t];
    std::vector<std::string> values;
    // Exactly type.last values are written, with unused ones as "0". With last = 4 and parameter 3
    // unused, the values are p1, p2, "0", p4; edits beyond last are not written.
    for (int k = 1; k <= type.last; ++k)
        values.push_back(Use(t, k) != catalogue::PARAM_UNUSED ? Std(m_params[k - 1]->text()) : "0");
    catalogue::WriteEntry(*m_registry, Std(name),
                          catalogue::ProjectionLine(Std(m_fullName->text()), type.code, system,
                                                    ellipsoid, a, b, values));
    m_modified = 1;
}

void CProjectionsDlg::OnDelete()
{
    if (m_shortName->count() == 0) {
        platform::beep();
        return;
    }
    const QString name = ShortName();
    if (!AskYesNo(this, UiString(IDS_CONFIRM_DELETE, {name})))
        return;
    catalogue::DeleteEntry(*m_registry, Std(name));
    // A non-negative result is a row left to load; otherwise the list is empty and the controls
    // are cleared.
    if (RemoveSelectedRow(m_shortName) >= 0)
        LoadSelection();
    else
        ShowNothing();
    m_modified = 1;
}
