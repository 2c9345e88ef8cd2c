#pragma once
// CConverterDlg: the converter's main dialog. It shows a ConverterSession
// (the system lists, the choices of each side, the typed point and its
// conversion) and forwards each change the user makes to it: a handler
// hands the control's new value to the session, runs the session's step
// for that change and shows the session again. The session's choices are
// saved when the dialog is destroyed.
//
// Controls keep their numeric identifiers as object names ("1000", ...);
// Control(id) finds them.
#include "converter/core/ConverterSession.h"

#include <QDialog>
#include <QHash>
#include <QString>

class CNumEdit;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// Control identifiers of the main dialog.
enum ConverterControl {
    IDC_QUIT = 1,
    IDC_SOURCE_SYSTEM = 1000,
    IDC_SOURCE_VALUE1 = 1001,
    IDC_SOURCE_VALUE2 = 1002,
    IDC_SOURCE_LABEL1 = 1007,
    IDC_SOURCE_LABEL2 = 1008,
    IDC_CONVERGENCE = 1009,
    IDC_TARGET_SYSTEM = 1010,
    IDC_TARGET_LABEL1 = 1011,
    IDC_TARGET_LABEL2 = 1012,
    IDC_FILE = 1017,
    IDC_TARGET_VALUE1 = 1019,
    IDC_TARGET_VALUE2 = 1020,
    IDC_SOURCE_GREENWICH = kFirstOriginButton[0],
    IDC_SOURCE_PARIS = IDC_SOURCE_GREENWICH + 1,
    IDC_TARGET_GREENWICH = kFirstOriginButton[1],
    IDC_TARGET_PARIS = IDC_TARGET_GREENWICH + 1,
    IDC_SYSTEMES = 1038,
    IDC_PROJECTIONS = 1039,
    IDC_PIVOT = 1040,
    IDC_SOURCE_ANGLE_UNIT = 1078,
    IDC_SOURCE_DISTANCE_UNIT = 1079,
    IDC_TARGET_ANGLE_UNIT = 1080,
    IDC_TARGET_DISTANCE_UNIT = 1081,
    IDC_GRID_NOTE = 1082,
    IDC_SOURCE_HEIGHT = 1083,
    IDC_TARGET_HEIGHT = 1084,
    IDC_SOURCE_HEIGHT_REFERENCE = 1085,
    IDC_TARGET_HEIGHT_REFERENCE = 1086,
    IDC_EXPORT_CATALOGUE = 1090,
    IDC_IMPORT_CATALOGUE = 1091,
};

class CConverterDlg : public QDialog {
    Q_OBJECT
public:
    // store: where the settings and the catalogue are (see ConverterSession).
    // commandLineFile: converted at start-up, then the dialog ends (may be empty).
    explicit CConverterDlg(std::shared_ptr<regstore::Store> store, const QString& commandLineFile = QString(),
                           QWidget* parent = nullptr);
    // Saves the current choices unless start-up failed.
    ~CConverterDlg() override;

    // Start-up: starts the session, fills the lists and shows the restored
    // choices; runs the command-line file. May end the dialog (load
    // failure, or a command-line file converted).
    bool OnInitDialog();
    // OnInitDialog, then the modal loop unless start-up already ended it.
    int DoModal();
    bool Ended() const { return m_ended; }
    bool LoadFailed() const { return m_session.LoadFailed(); }

    // The user's changes.
    void OnSourceChanged();     // list 1000
    void OnTargetChanged();     // list 1010
    void OnInputChanged();      // fields 1001, 1002
    void OnSourceUnitChanged(); // lists 1078, 1079: converts again
    void OnTargetUnitChanged(); // lists 1080, 1081: the same results in the new units
    void OnOriginClicked();     // buttons 1022 to 1025
    void OnHeightReferenceChosen(Side side); // lists 1085, 1086: ELL or a geoid grid
    // Converts the typed point again and shows it.
    void Recompute();
    // Empties and reloads the engine's catalogue and refills both lists.
    void ReloadCatalogue();

    // "Fichier...", and the conversion of one coordinate file: off the
    // interface thread, behind a progress window that can cancel it. A
    // ConverterSession::FileStatus.
    void OnFileButton();
    int ConvertFile(const QString& path, bool quiet);

    // Reference-data dialogs (buttons 1038, 1039, 1040).
    void OnSystemesButton();
    void OnProjectionsButton();
    void OnPivotButton();
    // The catalogue to and from a file (buttons 1090, 1091).
    void OnExportCatalogueButton();
    void OnImportCatalogueButton();

    // The About box, from the context menu and F1.
    void OnAbout();
    // "Copier", from the context menu and Ctrl+Shift+C: the point and its
    // results as one tab-separated line on the clipboard.
    void OnCopy();

    // Escape and the close box; ignored while a file converts.
    void reject() override;

protected:
    // Escape asks before it ends the program; Enter in a field goes on to
    // the next one instead of pressing a button.
    void keyPressEvent(QKeyEvent* event) override;

public:

    // Writes the eight choice values (nothing when start-up failed).
    void SaveSettings();

    // Accessors for the launchers and for tests.
    QWidget* Control(int id) const;
    ConverterSession& Session() { return m_session; }
    CRivuzodion& Engine() { return m_session.Engine(); }
    CNumEdit* SourceField1() const { return m_input[0]; }
    CNumEdit* SourceField2() const { return m_input[1]; }
    CCoord* SourceEntry() const { return m_session.Entry(Side::Source); }
    CCoord* TargetEntry() const { return m_session.Entry(Side::Target); }
    const double* Results() const { return m_session.Results(); }
    double Convergence() const { return m_session.Convergence(); }

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    // A coordinate file dropped on the window is converted as "Fichier..." does.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void CreateControls();
    void CreateSide(Side side, QGridLayout* grid);
    void ConnectSignals();
    // Gives a control its identifier and, unless null, its accessible name.
    void Register(QWidget* widget, int id, const char* accessibleName);
    void EndDialog(int result);
    void LeaveOnLoadFailure();
    void FillSystemLists();
    // Brings every control up to the session's state.
    void ShowSession();
    void ShowSide(Side side);

    ConverterSession m_session;
    QString m_commandLineFile;
    bool m_ended = false;
    bool m_converting = false; // a file conversion holds the session

    // Controls of each side, source then target.
    QComboBox* m_system[2] = {};       // 1000, 1010
    QComboBox* m_angleUnit[2] = {};    // 1078, 1080
    QComboBox* m_distanceUnit[2] = {}; // 1079, 1081
    QLabel* m_label[2][2] = {};        // 1007 1008, 1011 1012
    QRadioButton* m_origin[2][2] = {}; // [side][0 Greenwich, 1 Paris]: 1022..1025
    CNumEdit* m_input[2] = {};         // 1001, 1002
    QLineEdit* m_output[3] = {};       // 1019, 1020, convergence 1009
    CNumEdit* m_heightInput = nullptr;   // 1083
    QLineEdit* m_heightOutput = nullptr; // 1084
    QComboBox* m_heightReference[2] = {}; // 1085, 1086
    QLabel* m_gridNote = nullptr;      // 1082: the result went by parameters, not a grid
    QPushButton* m_fileButton = nullptr;        // 1017
    QPushButton* m_systemesButton = nullptr;    // 1038
    QPushButton* m_projectionsButton = nullptr; // 1039
    QPushButton* m_pivotButton = nullptr;       // 1040
    QPushButton* m_exportButton = nullptr;      // 1090
    QPushButton* m_importButton = nullptr;      // 1091
    QPushButton* m_quitButton = nullptr;        // 1
    QHash<int, QWidget*> m_controls;
};
