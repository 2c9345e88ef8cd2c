#pragma once
// CConverterDlg: the converter's main dialog. It owns the engine and the
// settings accessor for its whole life, converts the point typed by the
// user whenever an input changes, drives batch conversion of coordinate
// files, and saves the user's choices when it is destroyed.
//
// Controls keep their numeric identifiers as object names ("1000", ...);
// Control(id) finds them.
#include "BatchConversion.h"
#include "ConversionCore.h"
#include "ConverterSettings.h"
#include "catalogue/CRegistry.h"
#include "TarvikApi/CRivuzodion.h"

#include <QDialog>
#include <QHash>
#include <QString>

class CNumEdit;
class QComboBox;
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
    IDC_SOURCE_GREENWICH = 1022,
    IDC_SOURCE_PARIS = 1023,
    IDC_TARGET_GREENWICH = 1024,
    IDC_TARGET_PARIS = 1025,
    IDC_SYSTEMES = 1038,
    IDC_PROJECTIONS = 1039,
    IDC_PIVOT = 1040,
    IDC_SOURCE_ANGLE_UNIT = 1078,
    IDC_SOURCE_DISTANCE_UNIT = 1079,
    IDC_TARGET_ANGLE_UNIT = 1080,
    IDC_TARGET_DISTANCE_UNIT = 1081,
};

class CConverterDlg : public QDialog, private BatchTarget {
    Q_OBJECT
public:
    // commandLineFile: converted at start-up, then the dialog ends (may be empty).
    explicit CConverterDlg(const QString& commandLineFile = QString(), QWidget* parent = nullptr);
    // Saves the current choices unless start-up failed.
    ~CConverterDlg() override;

    // Start-up: finds the key name, binds and loads the engine, fills the
    // lists and restores the last choices; runs the command-line file.
    // May end the dialog (load failure, or a command-line file converted).
    bool OnInitDialog();
    // OnInitDialog, then the modal loop unless start-up already ended it.
    int DoModal();
    bool Ended() const { return m_ended; }
    bool LoadFailed() const { return m_loadFailed != 0; }

    // Conversion of the typed point.
    void OnSourceChanged();
    void OnTargetChanged();
    void Recompute();
    void ShowResults();
    // Empties and reloads the engine's catalogue and refills both lists.
    void ReloadCatalogue();

    // Batch conversion: "Fichier..." and the converter of one file.
    void OnFileButton();
    int ConvertFile(const QString& path, bool quiet);

    // Reference-data dialogs (buttons 1038, 1039, 1040).
    void OnSystemesButton();
    void OnProjectionsButton();
    void OnPivotButton();

    // The About box, from the context menu and F1.
    void OnAbout();

    // Writes the eight choice values (nothing when start-up failed).
    void SaveSettings();

    // Accessors for the launchers and for tests.
    QWidget* Control(int id) const;
    CRivuzodion& Engine() { return m_engine; }
    CRegistry& Settings() { return m_settings; }
    CNumEdit* SourceField1() const { return m_sourceValue1; }
    CNumEdit* SourceField2() const { return m_sourceValue2; }
    CCoord* SourceEntry() const { return m_sourceEntry; }
    CCoord* TargetEntry() const { return m_targetEntry; }
    const double* Results() const { return m_results; }
    double Convergence() const { return m_convergence; }

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // BatchTarget: a coordinate file drives the dialog's own controls.
    void ClearInputs() override;
    bool SelectSystem(Side side, const std::string& shortName) override;
    void SelectAngleUnit(Side side, int index) override;
    void SelectDistanceUnit(Side side, int index) override;
    void SelectOrigin(Side side, int index) override;
    void ConvertPoint(double first, double second, std::string& line) override;

    void CreateControls();
    void ConnectSignals();
    void Register(QWidget* widget, int id);
    void EndDialog(int result);
    void FillSystemLists();
    void RestoreChoices();
    void ApplySideState(Side side);
    ConversionChoices CurrentChoices() const;
    SavedChoices ChoicesToSave() const;
    void LeaveOnLoadFailure();

    // Members in the order of the original dialog.
    QComboBox* m_targetDistanceUnit = nullptr; // 1081
    QComboBox* m_sourceDistanceUnit = nullptr; // 1079
    QComboBox* m_targetAngleUnit = nullptr;    // 1080
    QComboBox* m_sourceAngleUnit = nullptr;    // 1078
    QComboBox* m_sourceSystem = nullptr;       // 1000
    QComboBox* m_targetSystem = nullptr;       // 1010
    CNumEdit* m_sourceValue1 = nullptr;        // 1001
    CNumEdit* m_sourceValue2 = nullptr;        // 1002
    double m_results[2] = {NO_RESULT, NO_RESULT};
    double m_convergence = 0.0;
    CCoord* m_sourceEntry = nullptr;
    CCoord* m_targetEntry = nullptr;
    QString m_commandLineFile;
    CRivuzodion m_engine;
    CRegistry m_settings;
    int m_loadFailed = 0;

    QLabel* m_sourceLabel1 = nullptr;          // 1007
    QLabel* m_sourceLabel2 = nullptr;          // 1008
    QLabel* m_targetLabel1 = nullptr;          // 1011
    QLabel* m_targetLabel2 = nullptr;          // 1012
    QLineEdit* m_targetValue1 = nullptr;       // 1019
    QLineEdit* m_targetValue2 = nullptr;       // 1020
    QLineEdit* m_convergenceField = nullptr;   // 1009
    QRadioButton* m_origin[2][2] = {};         // [side][0 Greenwich, 1 Paris]: 1022..1025
    QPushButton* m_fileButton = nullptr;       // 1017
    QPushButton* m_systemesButton = nullptr;   // 1038
    QPushButton* m_projectionsButton = nullptr;// 1039
    QPushButton* m_pivotButton = nullptr;      // 1040
    QPushButton* m_quitButton = nullptr;       // 1
    QHash<int, QWidget*> m_controls;
    SavedChoices m_restored; // as read at start-up; kept for a side without entry
    bool m_ended = false;
};
