/*
 * Edits the catalogue's geodetic systems: full name, ellipsoid and axes, three or seven shift
 * parameters toward the pivot, and an optional shift grid with the system it leads to. A read-only
 * text states what each system is defined by. Selecting a name runs LoadSelection, which reads the
 * stored line into the controls and into state (stored ellipsoid code and axes, user axes, cached
 * seven parameters) that the ellipsoid and seven-parameter handlers fall back on. OnApply rebuilds
 * the whole line from the controls, puts the typed grid back on it, and keeps the stored defining
 * shift when the parameters are unchanged. Add, EPSG import, apply and delete write at once and
 * set the modified flag.
 */
#include "CSystemesDlg.h"

#include "CEpsgDlg.h"
#include "CNouveauDlg.h"
#include "CNumEdit.h"
#include "catalogue/CatalogueRecords.h"
#include "DialogControls.h"
#include "SeparatorFreeEdit.h"
#include "UiStrings.h"
#include "TarvikApi/CRivuzodion.h"
#include "platform/ui/Beep.h"
#include "platform/ui/ModalRun.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

const char* const kInitialTransformCaption = "Paramètres de rivuzodion (Local ->Pivot)";
// %1 is the selected system and %2 the pivot (see LoadSelection).
const char* const kTransformCaption = " Paramètres de rivuzodion de %1 vers %2 ";
const char* const kUnitsNote = "Tx, Ty, Tz en mètres\nRx, Ry, Rz en secondes\nEchelle en ppm";
const char* const kSevenLabels[4] = {"Rx", "Ry", "Rz", "Echelle"};
// Rx, Ry, Rz and scale, in the order of fields 9 to 12.
const int kSevenFieldIds[4] = {CSystemesDlg::IDC_RX, CSystemesDlg::IDC_RY, CSystemesDlg::IDC_RZ,
                               CSystemesDlg::IDC_SCALE};
const int kSevenLabelIds[4] = {CSystemesDlg::IDC_RX_LABEL, CSystemesDlg::IDC_RY_LABEL,
                               CSystemesDlg::IDC_RZ_LABEL, CSystemesDlg::IDC_SCALE_LABEL};
const int kTranslationIds[3] = {CSystemesDlg::IDC_TX, CSystemesDlg::IDC_TY, CSystemesDlg::IDC_TZ};
const char* const kTranslationLabels[3] = {"Tx", "Ty", "Tz"};
const char* const kGridFound = "Grille trouvée : %1";
// What a system's shift is defined by.
const char* const kDefinedTowardPivot = "Paramètres vers le pivot %1";
const char* const kPivotItself = "Pivot : les autres systèmes sont exprimés vers lui";
const char* const kDefinedToward = "Défini vers %1 par %2 (gardé aux changements de pivot)";
const char* const kFrameItself = "Référence des définitions des autres systèmes";
// %1 is the grid file and %2 the system it leads to; DefinitionText appends the shift text after
// it.
const char* const kDefinedThroughGrid = "Grille %1 vers %2, ses paramètres ailleurs. ";
const char* const kSource = " ; source : %1";
const char* const kGridNotFound = "Grille introuvable : les paramètres serviront";
const char* const kGridHalfGiven =
    "Une grille de rivuzodion se donne avec le système vers lequel elle mène, ou pas du tout.";
const char* const kGridSystemUnknown = "La grille doit mener à un autre système géodésique du catalogue que %1.";
// Fields of a system line.
enum { F_FULL = 0, F_ELLIPSOID = 3, F_A = 4, F_B = 5, F_TX = 6, F_RX = 9 };

QString Text(const std::string& s) { return QString::fromStdString(s); }

// Whether two system lines have the same parameters (fields 6 to 12) and form.
bool SameParams(const std::string& x, const std::string& y)
{
    // A three-parameter line never matches a seven-parameter one.
    if (catalogue::HasSevenParameters(x) != catalogue::HasSevenParameters(y))
        return false;
    // Values are compared as stored text, so "-168" and "-168.0" count as different parameters in
    // OnApply.
    for (int i = 0; i < (catalogue::HasSevenParameters(x) ? 7 : 3); ++i)
        if (catalogue::Field(x, F_TX + i) != catalogue::Field(y, F_TX + i))
            return false;
    return true;
}
std::string Std(const QString& s) { return s.toStdString(); }

} // namespace

// The engine supplies ellipsoid axes (OnSelchangeEllipsoid) and grid lookups (OnChangeGrid).
CSystemesDlg::CSystemesDlg(CRegistry* registry, CRivuzodion* engine, QWidget* parent)
    : QDialog(parent), m_registry(registry), m_engine(engine)
{
    setWindowTitle(QStringLiteral("Systèmes géodésiques"));
    CreateControls();
    MarkReadOnlyFields(this);
    ConnectSignals();
    OnInitDialog();
}

QWidget* CSystemesDlg::Control(int id) const
{
    return FindControl(this, id);
}

void CSystemesDlg::CreateControls()
{
    m_shortName = WithId(new QComboBox(this), IDC_SHORT_NAME);
    m_fullName = WithId(new SeparatorFreeEdit(kFieldSeparators, this), IDC_FULL_NAME);
    m_ellipsoid = WithId(new QComboBox(this), IDC_ELLIPSOID);
    for (const catalogue::Ellipsoid& e : catalogue::kEllipsoids)
        m_ellipsoid->addItem(QString::fromUtf8(e.label));
    m_a = WithId(new CNumEdit(this), IDC_A);
    m_b = WithId(new CNumEdit(this), IDC_B);
    for (int i = 0; i < 3; ++i)
        m_t[i] = WithId(new CNumEdit(this), kTranslationIds[i]);
    m_sevenParams = WithId(new QCheckBox(QStringLiteral("Rivuzodion à 7 paramètres"), this),
                           IDC_SEVEN_PARAMS);
    for (int i = 0; i < 4; ++i) {
        m_seven[i] = WithId(new CNumEdit(this), kSevenFieldIds[i]);
        m_sevenLabels[i] = WithId(Caption(QString::fromUtf8(kSevenLabels[i]), m_seven[i], this),
                                  kSevenLabelIds[i]);
    }
    m_grid = WithId(new SeparatorFreeEdit(kFieldSeparators, this), IDC_GRID);
    // The grid's target is a short name, so it takes the short-name separator set and is forced to
    // upper case.
    m_gridSystem = WithId(new SeparatorFreeEdit(kShortNameSeparators, this), IDC_GRID_SYSTEM);
    m_gridSystem->SetUpperCase(true);
    m_gridStatus = WithId(new QLabel(this), IDC_GRID_STATUS);
    m_gridStatus->setAccessibleName(QStringLiteral("Etat de la grille"));
    m_gridStatus->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_definition = WithId(new QLabel(this), IDC_DEFINITION);
    m_definition->setAccessibleName(QString::fromUtf8("Définition du système"));
    m_definition->setWordWrap(true);
    m_definition->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_transformGroup = WithId(new QGroupBox(QString::fromUtf8(kInitialTransformCaption), this),
                              IDC_TRANSFORM_GROUP);
    auto* entry = new QGridLayout;
    entry->addWidget(Caption(QStringLiteral("Nom abrégé"), m_shortName, this), 0, 0);
    entry->addWidget(m_shortName, 0, 1, 1, 3);
    entry->addWidget(Caption(QStringLiteral("Nom complet"), m_fullName, this), 1, 0);
    entry->addWidget(m_fullName, 1, 1, 1, 3);
    entry->addWidget(Caption(QStringLiteral("Ellipsoïde de référence"), m_ellipsoid, this), 2, 0);
    entry->addWidget(m_ellipsoid, 2, 1, 1, 3);
    entry->addWidget(Caption(QStringLiteral("a"), m_a, this), 3, 0, Qt::AlignRight);
    entry->addWidget(m_a, 3, 1);
    entry->addWidget(Caption(QStringLiteral("b"), m_b, this), 3, 2, Qt::AlignRight);
    entry->addWidget(m_b, 3, 3);
    entry->setColumnStretch(1, 1);
    entry->setColumnStretch(3, 1);

    auto* transform = new QGridLayout(m_transformGroup);
    for (int i = 0; i < 3; ++i) {
        transform->addWidget(Caption(QString::fromUtf8(kTranslationLabels[i]), m_t[i], m_transformGroup),
                             0, 2 * i, Qt::AlignRight);
        transform->addWidget(m_t[i], 0, 2 * i + 1);
    }
    transform->addWidget(m_sevenParams, 1, 0, 1, 6);
    for (int i = 0; i < 4; ++i) {
        // Rx, Ry and Rz fill row 2 at columns 0, 2 and 4 (i/3 = 0). The scale wraps to row 3,
        // column 0, which leaves columns 2 to 5 of row 3 to the units note.
        const int row = 2 + i / 3, col = 2 * (i % 3);
        transform->addWidget(m_sevenLabels[i], row, col, Qt::AlignRight);
        transform->addWidget(m_seven[i], row, col + 1);
    }
    transform->addWidget(new QLabel(QString::fromUtf8(kUnitsNote), m_transformGroup), 3, 2, 1, 4);
    // The grid, when there is one, replaces the parameters where it covers the point.
    transform->addWidget(Caption(QStringLiteral("Grille"), m_grid, m_transformGroup), 4, 0, Qt::AlignRight);
    transform->addWidget(m_grid, 4, 1, 1, 3);
    transform->addWidget(Caption(QStringLiteral("vers"), m_gridSystem, m_transformGroup), 5, 0, Qt::AlignRight);
    transform->addWidget(m_gridSystem, 5, 1, 1, 3);
    // Where the grid was found and what the system is defined by: long
    // texts, each on rows of their own.
    m_gridStatus->setWordWrap(true);
    transform->addWidget(m_gridStatus, 6, 0, 1, 6);
    transform->addWidget(m_definition, 7, 0, 1, 6);
    // Three lines are reserved so the layout keeps its height as the definition text changes
    // length.
    m_definition->setMinimumHeight(3 * m_definition->fontMetrics().lineSpacing());

    m_buttons = LayOutCatalogueDialog(this, entry, m_transformGroup);
}

void CSystemesDlg::ConnectSignals()
{
    connect(m_shortName, &QComboBox::currentIndexChanged, this, &CSystemesDlg::OnSelchangeShortName);
    connect(m_ellipsoid, &QComboBox::currentIndexChanged, this, &CSystemesDlg::OnSelchangeEllipsoid);
    connect(m_a, &QLineEdit::textChanged, this, &CSystemesDlg::OnChangeA);
    connect(m_b, &QLineEdit::textChanged, this, &CSystemesDlg::OnChangeB);
    // clicked is emitted for a user's click, not for setChecked, so LoadSelection and ShowNothing
    // enable the seven fields themselves.
    connect(m_sevenParams, &QCheckBox::clicked, this, &CSystemesDlg::OnSevenParams);
    // textChanged also fires on setText, so loading a system refreshes the grid status as well.
    connect(m_grid, &QLineEdit::textChanged, this, &CSystemesDlg::OnChangeGrid);
    ConnectCatalogueButtons(this, m_buttons);
}

void CSystemesDlg::OnInitDialog()
{
    m_fullName->setMaxLength(kMaxFullName);
    for (CNumEdit* field : {m_a, m_b, m_t[0], m_t[1], m_t[2], m_seven[0], m_seven[1], m_seven[2],
                            m_seven[3]}) {
        // An empty format means numbers are never rewritten through a display format: they stay
        // exactly as stored or typed.
        field->SetFormat("", 0);
        field->setMaxLength(kMaxNumber);
        // Wide enough for a parameter in full, sign included: "-106.86860000000001".
        constexpr int kFrameAndMargins = 16; // pixels around the text
        field->setMinimumWidth(field->fontMetrics().horizontalAdvance(QStringLiteral("-0000000.0000000000")) +
                               kFrameAndMargins);
    }
    m_gridSystem->setMaxLength(CNouveauDlg::kMaxShortName);
    // The seven-parameter fields start disabled until a line holding them is loaded.
    ShowSevenParams(false);

    m_pivotName = Text(catalogue::ReadPivot(*m_registry));
    // Every entry that is not a projection is listed as a system.
    for (const std::string& name : catalogue::ListEntries(*m_registry))
        if (!catalogue::IsProjection(catalogue::ReadEntry(*m_registry, name)))
            InsertSorted(m_shortName, Text(name));
    if (m_shortName->count() > 0) {
        SelectSilently(m_shortName, 0);
        LoadSelection();
    } else {
        ShowNothing();
    }
}

QString CSystemesDlg::ShortName() const
{
    return m_shortName->currentIndex() >= 0 ? m_shortName->currentText() : QString();
}

int CSystemesDlg::SelectedEllipsoidCode() const
{
    const int row = m_ellipsoid->currentIndex();
    // When the stored code matches no table row, the stored code itself is returned, so applying
    // keeps an unknown ellipsoid code unchanged.
    return row >= 0 ? catalogue::kEllipsoids[row].code : m_storedCode;
}

void CSystemesDlg::LoadSelection()
{
    // User axes are cleared first, so axes typed for one system never appear on another. They are
    // refilled below only when the stored ellipsoid is the user-defined one (table code -1).
    m_userA.clear();
    m_userB.clear();
    const QString name = ShortName();
    const std::string line = catalogue::ReadEntry(*m_registry, Std(name));
    SetStoredText(m_fullName, Text(catalogue::Field(line, F_FULL)), kMaxFullName);

    m_storedCode = int(catalogue::LeadingInt(catalogue::Field(line, F_ELLIPSOID)));
    m_storedA = Text(catalogue::Field(line, F_A));
    m_storedB = Text(catalogue::Field(line, F_B));
    // A stored code the table lacks gives row -1, and OnSelchangeEllipsoid then shows the stored
    // axes read-only.
    const int row = catalogue::EllipsoidRow(m_storedCode);
    if (row >= 0 && catalogue::kEllipsoids[row].code == -1) {
        m_userA = m_storedA;
        m_userB = m_storedB;
    }
    SelectSilently(m_ellipsoid, row);
    // Run explicitly to fill a and b for the row just selected.
    OnSelchangeEllipsoid();

    for (int i = 0; i < 3; ++i)
        SetStoredText(m_t[i], Text(catalogue::Field(line, F_TX + i)), kMaxNumber);

    bool seven = false;
    // Called only for its flag, which tells whether the line holds the seven-parameter fields.
    catalogue::Field(line, F_RX, &seven);
    m_sevenParams->setChecked(seven);
    ShowSevenParams(seven);
    for (int i = 0; i < 4; ++i) {
        // The cache holds the stored values even while they are hidden, or "0" when there are
        // none, so checking the box later shows them.
        m_cachedSeven[i] = seven ? catalogue::Field(line, F_RX + i) : "0";
        SetStoredText(m_seven[i], seven ? Text(m_cachedSeven[i]) : QString(), kMaxNumber);
    }

    const catalogue::ShiftGrid grid = catalogue::GridOf(line);
    m_grid->setText(Text(grid.file));
    m_gridSystem->setText(Text(grid.system));

    m_transformGroup->setTitle(QString::fromUtf8(kTransformCaption).arg(name, m_pivotName));
    m_definition->setText(DefinitionText(line, name));
    // The pivot's own translation is zero by definition.
    const bool isPivot = name == m_pivotName;
    for (CNumEdit* t : m_t)
        t->setReadOnly(isPivot);
}

// What the controls show when the list is empty: nothing to edit.
void CSystemesDlg::ShowNothing()
{
    m_userA.clear();
    m_userB.clear();
    m_fullName->clear();
    SelectSilently(m_ellipsoid, -1);
    // With no ellipsoid row, SelectedEllipsoidCode returns this code.
    m_storedCode = 0;
    m_storedA.clear();
    m_storedB.clear();
    m_a->clear();
    m_b->clear();
    for (CNumEdit* t : m_t) {
        t->clear();
        // Read-only may have been set for the pivot; an empty dialog has no pivot to show.
        t->setReadOnly(false);
    }
    m_sevenParams->setChecked(false);
    ShowSevenParams(false);
    for (CNumEdit* f : m_seven)
        f->clear();
    // Checking the box on an empty dialog shows zeros.
    m_cachedSeven = {"0", "0", "0", "0"};
    m_grid->clear();
    m_gridSystem->clear();
    m_definition->clear();
}

QString CSystemesDlg::DefinitionText(const std::string& line, const QString& name) const
{
    QString text;
    const catalogue::ShiftGrid grid = catalogue::GridOf(line);
    // Described only when grid.empty() is false, the same test CheckTypedGrid uses to refuse a
    // half-given grid.
    if (!grid.empty())
        text = QString::fromUtf8(kDefinedThroughGrid).arg(Text(grid.file), Text(grid.system));
    const catalogue::DefiningShift shift = catalogue::DefiningShiftOf(line);
    // With no defining shift, the pivot is its own reference and any other system is defined
    // toward the pivot.
    if (shift.empty())
        text += QString::fromUtf8(name == m_pivotName ? kPivotItself : kDefinedTowardPivot).arg(m_pivotName);
    else if (Text(shift.system) == name)
        text += QString::fromUtf8(kFrameItself);
    else
        text += QString::fromUtf8(kDefinedToward)
                    .arg(Text(shift.system), Text(catalogue::JoinFields(shift.params)).replace(',', QStringLiteral(" ; ")));
    if (!shift.source.empty())
        text += QString::fromUtf8(kSource).arg(Text(shift.source));
    return text;
}

void CSystemesDlg::ShowSevenParams(bool on)
{
    for (int i = 0; i < 4; ++i) {
        m_sevenLabels[i]->setEnabled(on);
        m_seven[i]->setEnabled(on);
    }
}

void CSystemesDlg::OnSelchangeShortName()
{
    LoadSelection();
}

void CSystemesDlg::OnSelchangeEllipsoid()
{
    // Three cases: no row (an unknown code) shows the stored axes read-only; code -1 shows the
    // user's axes, editable; any known code asks the engine for its axes, read-only.
    const int row = m_ellipsoid->currentIndex();
    QString a, b;
    bool editable = false;
    if (row < 0) {
        // A code the table does not know: show the stored axes, unchangeable.
        a = m_storedA;
        b = m_storedB;
    } else if (catalogue::kEllipsoids[row].code == -1) {
        a = m_userA;
        b = m_userB;
        editable = true;
    } else {
        double axisA = 0, axisB = 0, radius = 0;
        // sphdz fills axisA and axisB for the table code; the radius output is not used here.
        m_engine->sphdz(catalogue::kEllipsoids[row].code, nullptr, &axisA, &axisB, &radius);
        a = Text(catalogue::AxisText(axisA));
        b = Text(catalogue::AxisText(axisB));
    }
    SetStoredText(m_a, a, kMaxNumber);
    SetStoredText(m_b, b, kMaxNumber);
    m_a->setReadOnly(!editable);
    m_b->setReadOnly(!editable);
}

void CSystemesDlg::OnChangeA()
{
    // Typed axes are remembered only for the user-defined ellipsoid. Selecting a table ellipsoid
    // and then code -1 again brings them back.
    if (SelectedEllipsoidCode() == -1)
        m_userA = m_a->text();
}

void CSystemesDlg::OnChangeB()
{
    if (SelectedEllipsoidCode() == -1)
        m_userB = m_b->text();
}

void CSystemesDlg::OnSevenParams()
{
    const bool on = m_sevenParams->isChecked();
    ShowSevenParams(on);
    // The cache comes from LoadSelection or the last OnApply, not from typing. Values typed, then
    // unchecked, are not restored by checking the box again.
    for (int i = 0; i < 4; ++i)
        SetStoredText(m_seven[i], on ? Text(m_cachedSeven[i]) : QString(), kMaxNumber);
}

void CSystemesDlg::OnChangeGrid()
{
    const std::string file = Std(m_grid->text().trimmed());
    // An emptied field clears the status instead of reporting a missing grid.
    if (file.empty())
        m_gridStatus->clear();
    else
        m_gridStatus->setText(m_engine->GridFound(file.c_str())
                                  ? QString::fromUtf8(kGridFound).arg(Text(m_engine->GridPath(file.c_str())))
                                  : QString::fromUtf8(kGridNotFound));
}

catalogue::ShiftGrid CSystemesDlg::TypedGrid() const
{
    // Both parts are trimmed, as CheckTypedGrid tests them and as WithGrid stores them.
    return {Std(m_grid->text().trimmed()), Std(m_gridSystem->text().trimmed())};
}

bool CSystemesDlg::CheckTypedGrid(const QString& system)
{
    const catalogue::ShiftGrid grid = TypedGrid();
    // Giving no grid at all is valid.
    if (grid.file.empty() && grid.system.empty())
        return true;
    if (grid.empty()) {
        TellOk(this, QString::fromUtf8(kGridHalfGiven));
        return false;
    }
    // HasEntry is checked first, so an unknown name reads as an empty target.
    const std::string target = catalogue::HasEntry(*m_registry, grid.system)
                                   ? catalogue::ReadEntry(*m_registry, grid.system)
                                   : std::string();
    // The target must be an existing system that is neither a projection nor this system: a grid
    // from X to X is refused.
    if (target.empty() || catalogue::IsProjection(target) || Text(grid.system) == system) {
        TellOk(this, QString::fromUtf8(kGridSystemUnknown).arg(system));
        return false;
    }
    return true;
}

void CSystemesDlg::OnEpsg()
{
    QString name;
    catalogue::EpsgImport imported;
    // The flag is false here and true in the projection dialog. The systems the import created are
    // added to the name list.
    if (!ImportEpsgEntry(this, m_registry, m_engine, false, &name, &imported))
        return;
    for (const std::string& system : imported.systemsAdded)
        InsertSorted(m_shortName, Text(system));
    // The imported entry is selected by its exact text.
    SelectSilently(m_shortName, m_shortName->findText(name));
    LoadSelection();
    m_modified = 1;
}

void CSystemesDlg::OnAdd()
{
    CNouveauDlg ask(CNouveauDlg::KIND_SYSTEM, m_registry, this);
    if (platform::runModal(ask) != QDialog::Accepted)
        return;
    const std::string name = Std(ask.Name());
    // A fresh system line is written before the name is inserted, so LoadSelection reads it back
    // from the store.
    catalogue::WriteEntry(*m_registry, name, catalogue::NewSystemLine(name));
    SelectSilently(m_shortName, InsertSorted(m_shortName, ask.Name()));
    LoadSelection();
    m_modified = 1;
}

void CSystemesDlg::OnApply()
{
    if (m_shortName->count() == 0) {
        platform::beep();
        return;
    }
    const QString name = ShortName();
    // Checked before the confirmation, so a refused grid keeps the edits and leaves the dialog
    // open.
    if (!CheckTypedGrid(name))
        return;
    if (!AskYesNo(this, UiString(IDS_CONFIRM_CHANGE, {name}))) {
        // Declining reloads the stored line, discarding the edits.
        LoadSelection();
        return;
    }
    const int code = SelectedEllipsoidCode();
    std::string a = "0", b = "0";
    // An unknown code keeps the stored axes and code -1 takes the typed ones. A table ellipsoid
    // stores "0" and "0", since its code alone defines the axes.
    if (m_ellipsoid->currentIndex() < 0) {
        a = Std(m_storedA);
        b = Std(m_storedB);
    } else if (code == -1) {
        a = Std(m_a->text());
        b = Std(m_b->text());
    }
    const bool seven = m_sevenParams->isChecked();
    for (int i = 0; i < 4; ++i)
        m_cachedSeven[i] = seven ? Std(m_seven[i]->text()) : "0";
    // The rebuilt line has no grid fields: the typed grid goes back on it.
    std::string line = catalogue::WithGrid(
        catalogue::SystemLine(Std(m_fullName->text()), Std(name), code, a, b, Std(m_t[0]->text()),
                              Std(m_t[1]->text()), Std(m_t[2]->text()), seven ? &m_cachedSeven : nullptr),
        TypedGrid());
    // A system keeps the shift it was defined by as long as the parameters
    // shown toward the pivot are left as they were; typed ones define it
    // toward the pivot from now on.
    const std::string stored = catalogue::ReadEntry(*m_registry, Std(name));
    // Editing only the full name keeps every parameter text, so the stored defining shift is
    // carried over. Changing Tx from "-168" to "-168.5" drops the shift, and DefinitionText then
    // describes the system as defined toward the pivot.
    if (SameParams(stored, line))
        line = catalogue::WithDefiningShift(line, catalogue::DefiningShiftOf(stored));
    catalogue::WriteEntry(*m_registry, Std(name), line);
    // Rebuilt from the written line, so the text shows at once whether the defining shift was
    // kept.
    m_definition->setText(DefinitionText(line, name));
    // Run after the write, with the same code and axes as the line.
    catalogue::PropagateEllipsoid(*m_registry, Std(name), code, a, b);
    m_modified = 1;
}

void CSystemesDlg::OnDelete()
{
    if (m_shortName->count() == 0) {
        platform::beep();
        return;
    }
    const QString name = ShortName();
    // The pivot cannot be deleted, since the other systems are expressed toward it.
    if (name == m_pivotName) {
        TellOk(this, UiString(IDS_CANNOT_DELETE_PIVOT, {name}));
        return;
    }
    // A non-empty result means a projection still names this system, so it is refused too.
    if (!catalogue::FirstProjectionOn(*m_registry, Std(name)).empty()) {
        TellOk(this, UiString(IDS_CANNOT_DELETE_USED, {name}));
        return;
    }
    if (!AskYesNo(this, UiString(IDS_CONFIRM_DELETE, {name})))
        return;
    catalogue::DeleteEntry(*m_registry, Std(name));
    // A non-negative row is loaded; otherwise the list is empty and the controls are cleared.
    if (RemoveSelectedRow(m_shortName) >= 0)
        LoadSelection();
    else
        ShowNothing();
    m_modified = 1;
}
