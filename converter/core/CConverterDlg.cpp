/*
 * Builds the main conversion dialog with one column per side (system list, coordinate fields, unit
 * lists, origin buttons) and a column of buttons. DoModal calls OnInitDialog before exec.
 * OnInitDialog loads the settings and engine, fills and restores the lists, and may convert a
 * command-line file and end without showing. Edits to the source fields and source choices run
 * Recompute, which stores the numeric results; a change of target unit only reformats them through
 * ShowResults. As a BatchTarget, the dialog lets a coordinate file drive its own controls, and its
 * destructor saves the choices.
 */
#include "CConverterDlg.h"

#include "CAboutDlg.h"
#include "ListOrder.h"
#include "ProgramIcon.h"
#include "StringTable.h"
#include "TypedTextLimit.h"
#include "converter/dialogs/CNumEdit.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ModalRun.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Texts of the unit lists, in unit-code order.
const char* const kAngleUnits[] = {"Degrés Mn Sec", "Degrés Mn", "Degrés décimaux", "Grades"};
// The list order must match the index each unit name selects in the batch tables, because a file's
// unit value is applied by index.
const char* const kDistanceUnits[] = {"Mètres", "Kilomètres"};

// Display of the two input fields: at most 15 typed characters, values
// shown with eight decimals.
constexpr int kInputTextLimit = 15;
const char* const kInputFormat = "%.8lf";

// Identifier of the first origin button of each side.
constexpr int kOriginBase[2] = {IDC_SOURCE_GREENWICH, IDC_TARGET_GREENWICH};

const char* const kMessageTitle = "Tarvik";

int SideIndex(Side side)
{
    return side == Side::Source ? 0 : 1;
}

QString Utf8(const std::string& text)
{
    return QString::fromUtf8(text.data(), int(text.size()));
}

// Selects the first item that begins with prefix (case does not count);
// the selection is left alone when none does.
bool SelectString(QComboBox* list, const QString& prefix)
{
    for (int i = 0; i < list->count(); ++i) {
        if (list->itemText(i).startsWith(prefix, Qt::CaseInsensitive)) {
            // setCurrentIndex does not emit activated, so no handler runs, and callers run the
            // side handlers themselves.
            list->setCurrentIndex(i);
            return true;
        }
    }
    return false;
}

// Selects an index; one outside the list leaves it without selection.
void SelectIndex(QComboBox* list, int index)
{
    // Index -1 clears the selection. For example, a saved unit 7 in a four-item list leaves no
    // unit selected, and currentIndex then reads -1.
    list->setCurrentIndex(index >= 0 && index < list->count() ? index : -1);
}

// Checks button index of a radio pair and unchecks the other; an index
// outside the pair leaves both unchecked.
void CheckRadio(QRadioButton* const pair[2], int index)
{
    // While auto-exclusive is on, Qt will not uncheck a checked button through setChecked(false).
    // Turning it off first allows the state where neither button is checked. Turning it back on
    // keeps user clicks exclusive.
    for (int i = 0; i < 2; ++i)
        pair[i]->setAutoExclusive(false);
    for (int i = 0; i < 2; ++i)
        pair[i]->setChecked(i == index);
    for (int i = 0; i < 2; ++i)
        pair[i]->setAutoExclusive(true);
}

int CheckedIndex(QRadioButton* const pair[2])
{
    for (int i = 0; i < 2; ++i)
        if (pair[i]->isChecked())
            return i;
    return ORIGIN_INDEX_NONE;
}

// Object names are the decimal control identifiers.
QString Id(int id)
{
    return QString::number(id);
}

} // namespace

CConverterDlg::CConverterDlg(const QString& commandLineFile, QWidget* parent)
    : QDialog(parent)
    , m_commandLineFile(commandLineFile)
{
    setObjectName(Id(102));
    setWindowTitle(QString::fromUtf8("Rivuzodion de coordonnées"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setWindowIcon(ConverterIcon());
    // The controls exist from here on, but the engine and lists are loaded only in OnInitDialog.
    CreateControls();
    ConnectSignals();
}

CConverterDlg::~CConverterDlg()
{
    // Runs on every close, including the automatic end after a command-line conversion.
    // SaveSettings itself skips failed starts.
    SaveSettings();
}

// ---------------------------------------------------------------------------
// Controls

void CConverterDlg::Register(QWidget* widget, int id)
{
    // m_controls maps each identifier to its widget for Control, which gives nullptr for an
    // unknown identifier.
    widget->setObjectName(Id(id));
    m_controls.insert(id, widget);
}

QWidget* CConverterDlg::Control(int id) const
{
    return m_controls.value(id, nullptr);
}

void CConverterDlg::CreateControls()
{
    auto makeList = [this](int id) {
        // Widgets are parented to the dialog, which deletes them with itself.
        auto* list = new QComboBox(this);
        Register(list, id);
        return list;
    };
    m_sourceSystem = makeList(IDC_SOURCE_SYSTEM);
    m_targetSystem = makeList(IDC_TARGET_SYSTEM);
    m_sourceAngleUnit = makeList(IDC_SOURCE_ANGLE_UNIT);
    m_sourceDistanceUnit = makeList(IDC_SOURCE_DISTANCE_UNIT);
    m_targetAngleUnit = makeList(IDC_TARGET_ANGLE_UNIT);
    m_targetDistanceUnit = makeList(IDC_TARGET_DISTANCE_UNIT);
    for (QComboBox* list : {m_sourceAngleUnit, m_targetAngleUnit})
        for (const char* text : kAngleUnits)
            list->addItem(QString::fromUtf8(text));
    for (QComboBox* list : {m_sourceDistanceUnit, m_targetDistanceUnit})
        for (const char* text : kDistanceUnits)
            list->addItem(QString::fromUtf8(text));
    for (QComboBox* list : {m_sourceSystem, m_targetSystem}) {
        // The lists are sized for 22 characters instead of the longest catalogue name.
        list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        list->setMinimumContentsLength(22);
    }

    auto makeLabel = [this](int id, const char* text) {
        auto* label = new QLabel(QString::fromUtf8(text), this);
        Register(label, id);
        return label;
    };
    m_sourceLabel1 = makeLabel(IDC_SOURCE_LABEL1, "Latitude");
    m_sourceLabel2 = makeLabel(IDC_SOURCE_LABEL2, "Longitude");
    m_targetLabel1 = makeLabel(IDC_TARGET_LABEL1, "Latitude");
    m_targetLabel2 = makeLabel(IDC_TARGET_LABEL2, "Longitude");

    m_sourceValue1 = new CNumEdit(this);
    m_sourceValue2 = new CNumEdit(this);
    Register(m_sourceValue1, IDC_SOURCE_VALUE1);
    Register(m_sourceValue2, IDC_SOURCE_VALUE2);

    auto makeResult = [this](int id) {
        auto* field = new QLineEdit(this);
        field->setReadOnly(true);
        Register(field, id);
        return field;
    };
    m_targetValue1 = makeResult(IDC_TARGET_VALUE1);
    m_targetValue2 = makeResult(IDC_TARGET_VALUE2);
    m_convergenceField = makeResult(IDC_CONVERGENCE);

    auto makeButton = [this](int id, const char* text) {
        auto* button = new QPushButton(QString::fromUtf8(text), this);
        Register(button, id);
        return button;
    };
    m_fileButton = makeButton(IDC_FILE, "Fichier...");
    m_systemesButton = makeButton(IDC_SYSTEMES, "Systèmes...");
    m_projectionsButton = makeButton(IDC_PROJECTIONS, "Projections...");
    m_pivotButton = makeButton(IDC_PIVOT, "Pivot...");
    m_quitButton = makeButton(IDC_QUIT, "Quitter");
    // Default button: Enter in the dialog presses Quitter.
    m_quitButton->setDefault(true);

    // One column per side, rows aligned across both: system, coordinates,
    // units, origin. The buttons make a third column.
    auto* layout = new QGridLayout(this);
    auto addSide = [this, layout](Side side, const char* caption, QComboBox* system,
                                  QLabel* label1, QWidget* field1, QLabel* label2,
                                  QWidget* field2, QComboBox* angles, QComboBox* distances) {
        // s is both the grid column and the index into m_origin. The convergence field goes only
        // in the target column.
        const int s = SideIndex(side);
        auto* head = new QHBoxLayout;
        head->addWidget(new QLabel(QString::fromUtf8(caption), this));
        head->addWidget(system, 1);
        layout->addLayout(head, 0, s);

        auto* coordinates = new QGroupBox(QString::fromUtf8("Coordonnées"), this);
        auto* grid = new QGridLayout(coordinates);
        grid->addWidget(label1, 0, 0);
        grid->addWidget(field1, 0, 1);
        grid->addWidget(label2, 1, 0);
        grid->addWidget(field2, 1, 1);
        if (side == Side::Target) {
            grid->addWidget(new QLabel(QString::fromUtf8("Conv. Mer."), coordinates), 2, 0);
            grid->addWidget(m_convergenceField, 2, 1);
        }
        grid->setRowStretch(3, 1);
        layout->addWidget(coordinates, 1, s);

        auto* units = new QGroupBox(QString::fromUtf8("Unités"), this);
        auto* unitGrid = new QGridLayout(units);
        unitGrid->addWidget(new QLabel(QString::fromUtf8("Angles"), units), 0, 0);
        unitGrid->addWidget(angles, 0, 1);
        unitGrid->addWidget(new QLabel(QString::fromUtf8("Distances"), units), 1, 0);
        unitGrid->addWidget(distances, 1, 1);
        unitGrid->setColumnStretch(1, 1);
        layout->addWidget(units, 2, s);

        auto* origin = new QGroupBox(QString::fromUtf8("Origine"), this);
        auto* originRow = new QHBoxLayout(origin);
        m_origin[s][0] = new QRadioButton(QString::fromUtf8("Greenwich"), origin);
        m_origin[s][1] = new QRadioButton(QString::fromUtf8("Paris"), origin);
        Register(m_origin[s][0], kOriginBase[s]);
        // The Paris button's identifier is the base plus one, matching the base-relative origin
        // values that are saved.
        Register(m_origin[s][1], kOriginBase[s] + 1);
        originRow->addWidget(m_origin[s][0]);
        originRow->addWidget(m_origin[s][1]);
        originRow->addStretch(1);
        layout->addWidget(origin, 3, s);
    };
    addSide(Side::Source, "Départ", m_sourceSystem, m_sourceLabel1, m_sourceValue1,
            m_sourceLabel2, m_sourceValue2, m_sourceAngleUnit, m_sourceDistanceUnit);
    addSide(Side::Target, "Arrivée", m_targetSystem, m_targetLabel1, m_targetValue1,
            m_targetLabel2, m_targetValue2, m_targetAngleUnit, m_targetDistanceUnit);

    auto* buttons = new QVBoxLayout;
    for (QPushButton* button :
         {m_fileButton, m_systemesButton, m_projectionsButton, m_pivotButton})
        buttons->addWidget(button);
    buttons->addStretch(1);
    buttons->addWidget(m_quitButton);
    // The buttons span all four rows in the third column.
    layout->addLayout(buttons, 0, 2, 4, 1);
    // The dialog's size is fixed to its layout's size hint.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The About entry: where a Linux user looks for it, the context menu and F1.
    auto* about = new QAction(LoadString(IDS_ABOUTBOX), this);
    about->setShortcut(QKeySequence(Qt::Key_F1));
    // With a window shortcut, F1 works from any control. Adding the action to the dialog also puts
    // it in the context menu.
    about->setShortcutContext(Qt::WindowShortcut);
    about->setObjectName(QStringLiteral("about"));
    addAction(about);
    connect(about, &QAction::triggered, this, &CConverterDlg::OnAbout);
}

void CConverterDlg::ConnectSignals()
{
    // Only the user's own choices notify; selections made by the program do not.
    connect(m_sourceSystem, &QComboBox::activated, this, &CConverterDlg::OnSourceChanged);
    connect(m_targetSystem, &QComboBox::activated, this, &CConverterDlg::OnTargetChanged);
    // textChanged also fires on text set by the program, so each setText on a source field runs
    // Recompute.
    connect(m_sourceValue1, &QLineEdit::textChanged, this, &CConverterDlg::Recompute);
    connect(m_sourceValue2, &QLineEdit::textChanged, this, &CConverterDlg::Recompute);
    for (QComboBox* list : {m_sourceAngleUnit, m_sourceDistanceUnit})
        connect(list, &QComboBox::activated, this, &CConverterDlg::Recompute);
    // A target unit change reformats the stored results without converting again.
    for (QComboBox* list : {m_targetAngleUnit, m_targetDistanceUnit})
        connect(list, &QComboBox::activated, this, &CConverterDlg::ShowResults);
    for (auto& pair : m_origin)
        for (QRadioButton* button : pair)
            connect(button, &QRadioButton::clicked, this, &CConverterDlg::Recompute);

    connect(m_fileButton, &QPushButton::clicked, this, &CConverterDlg::OnFileButton);
    connect(m_systemesButton, &QPushButton::clicked, this, &CConverterDlg::OnSystemesButton);
    connect(m_projectionsButton, &QPushButton::clicked, this, &CConverterDlg::OnProjectionsButton);
    connect(m_pivotButton, &QPushButton::clicked, this, &CConverterDlg::OnPivotButton);
    connect(m_quitButton, &QPushButton::clicked, this, &QDialog::accept);
}

// ---------------------------------------------------------------------------
// Start-up, end and settings

int CConverterDlg::DoModal()
{
    OnInitDialog();
    // OnInitDialog may already have ended the dialog, after a load failure or a converted
    // command-line file. exec is skipped then, and the result set by done is returned.
    if (m_ended)
        return result();
    return exec();
}

void CConverterDlg::EndDialog(int result)
{
    // The flag is what lets DoModal skip exec.
    m_ended = true;
    done(result);
}

bool CConverterDlg::OnInitDialog()
{
    if (!StartSettingsAndEngine(m_settings, m_engine)) {
        // The message is shown and the dialog ends before it ever appears.
        LeaveOnLoadFailure();
        return true;
    }
    // The lists are filled before RestoreChoices, so that its name lookup can find its entries.
    FillSystemLists();
    RestoreChoices();
    for (CNumEdit* field : {m_sourceValue1, m_sourceValue2}) {
        new TypedTextLimit(field, kInputTextLimit);
        field->SetFormat(kInputFormat, 0);
    }
    // Covers a saved system that is unknown or missing; the first item is then used.
    for (QComboBox* list : {m_sourceSystem, m_targetSystem})
        if (list->currentIndex() < 0 && list->count() > 0)
            list->setCurrentIndex(0);
    // These calls set the entries, labels and origin state that the program-made selections above
    // did not trigger.
    OnSourceChanged();
    OnTargetChanged();

    // The command-line file runs quietly through the dialog's own controls. On success the dialog
    // ends unseen; on failure the message is shown and the dialog opens.
    if (!m_commandLineFile.isEmpty() && ConvertFile(m_commandLineFile, true) == 0)
        EndDialog(QDialog::Accepted);
    return true;
}

void CConverterDlg::LeaveOnLoadFailure()
{
    platform::MessageRequest request;
    request.text = LoadString(IDS_LOAD_FAILED);
    request.title = QString::fromUtf8(kMessageTitle);
    platform::showMessage(this, request);
    // Stops SaveSettings from writing an empty dialog's state over the stored choices.
    m_loadFailed = 1;
    EndDialog(QDialog::Accepted);
}

void CConverterDlg::FillSystemLists()
{
    for (const auto& item : m_engine.m_catalogue) {
        const QString fullName = Utf8(item.second->m_fullName);
        InsertSorted(m_sourceSystem, fullName);
        InsertSorted(m_targetSystem, fullName);
    }
}

// A saved short name leads to its full name, which is selected by prefix. Units out of range are
// left unselected. An origin stored as a negative identifier unchecks both buttons.
void CConverterDlg::RestoreChoices()
{
    m_restored = LoadChoices(m_settings);
    QComboBox* systems[2] = {m_sourceSystem, m_targetSystem};
    QComboBox* angles[2] = {m_sourceAngleUnit, m_targetAngleUnit};
    QComboBox* distances[2] = {m_sourceDistanceUnit, m_targetDistanceUnit};
    for (int s = 0; s < 2; ++s) {
        const SideSettings& saved = m_restored.side[s];
        if (CCoord* entry = m_engine.GetpCoordFromName(saved.system.c_str()))
            SelectString(systems[s], Utf8(entry->m_fullName));
        SelectIndex(angles[s], saved.angleUnit);
        SelectIndex(distances[s], saved.distanceUnit);
        CheckRadio(m_origin[s], saved.origin);
    }
}

SavedChoices CConverterDlg::ChoicesToSave() const
{
    SavedChoices choices;
    const QComboBox* systems[2] = {m_sourceSystem, m_targetSystem};
    const QComboBox* angles[2] = {m_sourceAngleUnit, m_targetAngleUnit};
    const QComboBox* distances[2] = {m_sourceDistanceUnit, m_targetDistanceUnit};
    for (int s = 0; s < 2; ++s) {
        SideSettings& side = choices.side[s];
        const std::string fullName = systems[s]->currentText().toStdString();
        CCoord* entry = const_cast<CRivuzodion&>(m_engine).GetpCoordFromFullName(fullName.c_str());
        // A list without entry (an empty catalogue) keeps the system saved before.
        side.system = entry ? entry->m_shortName : m_restored.side[s].system;
        // -1 is saved when a list has no selection.
        side.angleUnit = angles[s]->currentIndex();
        side.distanceUnit = distances[s]->currentIndex();
        // As the checked button's identifier less the group's first one: with
        // none checked that is 0 less the first one, which restores as none.
        const int checked = CheckedIndex(m_origin[s]);
        side.origin = checked == ORIGIN_INDEX_NONE ? -kOriginBase[s] : checked;
    }
    return choices;
}

void CConverterDlg::SaveSettings()
{
    // IsBound is false when start-up failed before the settings were bound.
    if (m_loadFailed == 1 || !m_settings.IsBound())
        return;
    SaveChoices(m_settings, ChoicesToSave());
}

void CConverterDlg::OnAbout()
{
    CAboutDlg about(this);
    platform::runModal(about);
}

void CConverterDlg::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu menu(this);
    // The menu lists the dialog's actions, which so far are only the About action.
    menu.addActions(actions());
    menu.exec(event->globalPos());
}

// ---------------------------------------------------------------------------
// Interactive conversion

ConversionChoices CConverterDlg::CurrentChoices() const
{
    // The entries come from m_sourceEntry and m_targetEntry, set by ApplySideState, not from the
    // lists. So ApplySideState must run after any list change before a conversion.
    ConversionChoices choices;
    choices.side[0] = {m_sourceEntry, m_sourceAngleUnit->currentIndex(),
                       m_sourceDistanceUnit->currentIndex(), CheckedIndex(m_origin[0])};
    choices.side[1] = {m_targetEntry, m_targetAngleUnit->currentIndex(),
                       m_targetDistanceUnit->currentIndex(), CheckedIndex(m_origin[1])};
    return choices;
}

void CConverterDlg::ApplySideState(Side side)
{
    const int s = SideIndex(side);
    QComboBox* list = s == 0 ? m_sourceSystem : m_targetSystem;
    const std::string fullName = list->currentText().toStdString();
    // An empty list yields an empty text and thus a null entry, which CanConvert then checks.
    CCoord* entry = m_engine.GetpCoordFromFullName(fullName.c_str());
    (s == 0 ? m_sourceEntry : m_targetEntry) = entry;

    const bool projection = entry && entry->m_isProjection;
    QLabel* first = s == 0 ? m_sourceLabel1 : m_targetLabel1;
    QLabel* second = s == 0 ? m_sourceLabel2 : m_targetLabel2;
    // A projection takes X and Y and disables the origin buttons; the buttons keep their check
    // state, so CheckedIndex still reports it.
    first->setText(QString::fromUtf8(projection ? "X" : "Latitude"));
    second->setText(QString::fromUtf8(projection ? "Y" : "Longitude"));
    m_origin[s][0]->setEnabled(!projection);
    m_origin[s][1]->setEnabled(!projection);
}

void CConverterDlg::OnSourceChanged()
{
    ApplySideState(Side::Source);
    // Each clear emits textChanged and so recomputes before the explicit call below.
    m_sourceValue1->setText(QString());
    m_sourceValue2->setText(QString());
    Recompute();
}

void CConverterDlg::OnTargetChanged()
{
    ApplySideState(Side::Target);
    Recompute();
}

void CConverterDlg::Recompute()
{
    // The stored results are reset first, so that when conversion is impossible a later
    // ShowResults shows no result.
    m_results[0] = m_results[1] = NO_RESULT;
    m_convergence = 0.0;
    const ConversionChoices choices = CurrentChoices();
    if (!CanConvert(m_engine, choices))
        return;
    const std::string text1 = m_sourceValue1->text().toStdString();
    const std::string text2 = m_sourceValue2->text().toStdString();
    // The field texts are passed as typed, and the conversion reads them itself.
    const ConversionResult result = ComputeConversion(m_engine, choices, text1.c_str(), text2.c_str());
    m_results[0] = result.values[0];
    m_results[1] = result.values[1];
    m_convergence = result.convergence;
    ShowResults();
}

void CConverterDlg::ShowResults()
{
    // Formats the stored numbers with the current choices, so a new target unit shows the same
    // results converted to that unit.
    ConversionResult result;
    result.values[0] = m_results[0];
    result.values[1] = m_results[1];
    result.convergence = m_convergence;
    std::string texts[3];
    FormatResults(CurrentChoices(), result, texts);
    m_targetValue1->setText(Utf8(texts[0]));
    m_targetValue2->setText(Utf8(texts[1]));
    m_convergenceField->setText(Utf8(texts[2]));
}

void CConverterDlg::ReloadCatalogue()
{
    m_sourceSystem->clear();
    m_targetSystem->clear();
    // The lists are cleared before the engine list is emptied and reloaded, so no list keeps names
    // of a catalogue that has been replaced.
    m_engine.EmptyListe();
    m_engine.LoadRegistry();
    FillSystemLists();
    // Both sides move to the pivot system when there is one, otherwise to the first item. The side
    // handlers then run, since these selections emit no activated.
    if (m_engine.m_pPivot) {
        const QString pivot = Utf8(m_engine.m_pPivot->m_fullName);
        SelectString(m_sourceSystem, pivot);
        SelectString(m_targetSystem, pivot);
    } else {
        SelectIndex(m_sourceSystem, 0);
        SelectIndex(m_targetSystem, 0);
    }
    OnSourceChanged();
    OnTargetChanged();
}

// ---------------------------------------------------------------------------
// Batch conversion through the dialog's own controls

void CConverterDlg::OnFileButton()
{
    ::OnFileButton(this, *this, [this](const QString& message) {
        platform::MessageRequest request;
        request.text = message;
        request.title = QString::fromUtf8(kMessageTitle);
        platform::showMessage(this, request);
    });
}

int CConverterDlg::ConvertFile(const QString& path, bool quiet)
{
    // Same reporter as OnFileButton. Quiet mode is used for the command-line file.
    return ::ConvertFile(path, quiet, *this, [this](const QString& message) {
        platform::MessageRequest request;
        request.text = message;
        request.title = QString::fromUtf8(kMessageTitle);
        platform::showMessage(this, request);
    });
}

void CConverterDlg::ClearInputs()
{
    // Each setText emits textChanged, which recomputes.
    m_sourceValue1->setText(QString());
    m_sourceValue2->setText(QString());
}

bool CConverterDlg::SelectSystem(Side side, const std::string& shortName)
{
    CCoord* entry = m_engine.GetpCoordFromName(shortName.c_str());
    if (!entry)
        return false;
    // The selection emits no activated, so the side handler runs here. For the source side, that
    // also empties the inputs.
    SelectString(side == Side::Source ? m_sourceSystem : m_targetSystem, Utf8(entry->m_fullName));
    if (side == Side::Source)
        OnSourceChanged();
    else
        OnTargetChanged();
    return true;
}

void CConverterDlg::SelectAngleUnit(Side side, int index)
{
    // No recompute runs here; the next ConvertPoint reads the lists.
    SelectIndex(side == Side::Source ? m_sourceAngleUnit : m_targetAngleUnit, index);
}

void CConverterDlg::SelectDistanceUnit(Side side, int index)
{
    SelectIndex(side == Side::Source ? m_sourceDistanceUnit : m_targetDistanceUnit, index);
}

void CConverterDlg::SelectOrigin(Side side, int index)
{
    CheckRadio(m_origin[SideIndex(side)], index);
}

void CConverterDlg::ConvertPoint(double first, double second, std::string& line)
{
    // Both fields take their new values before the one conversion runs.
    {
        // Without the blockers, setting the first field would trigger a Recompute with the old
        // second value. Both blockers end with the scope, before the explicit Recompute.
        const QSignalBlocker block1(m_sourceValue1);
        const QSignalBlocker block2(m_sourceValue2);
        m_sourceValue1->SetValue(first);
        m_sourceValue2->SetValue(second);
    }
    Recompute();
    // The results are read from the result fields, so the file shows the same texts as the dialog.
    line += m_targetValue1->text().toStdString();
    line += ' ';
    line += m_targetValue2->text().toStdString();
    line += ' ';
    line += m_convergenceField->text().toStdString();
}
