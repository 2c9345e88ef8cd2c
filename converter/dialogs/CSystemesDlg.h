#pragma once
// CSystemesDlg: browses, creates, edits and deletes the geodetic systems of
// the catalogue. Every add, apply and delete is written to the store at
// once; IsModified() tells the opener whether to reload the engine's
// catalogue. Edits stay in the controls until "Appliquer".
#include "CatalogueEdits.h"
#include "catalogue/CatalogueRecords.h"
#include "DialogControls.h"

#include <QDialog>
#include <QString>

class CNumEdit;
class CRegistry;
class CRivuzodion;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class SeparatorFreeEdit;

class CSystemesDlg : public QDialog {
    Q_OBJECT
public:
    // Control identifiers.
    enum {
        IDC_SHORT_NAME = 1026,
        IDC_FULL_NAME = 1027,
        IDC_ELLIPSOID = 1028,
        IDC_A = 1029,
        IDC_B = 1030,
        IDC_TX = 1031,
        IDC_TY = 1032,
        IDC_TZ = 1033,
        IDC_ADD = 1034,
        IDC_APPLY = 1035,
        IDC_DELETE = 1036,
        IDC_TRANSFORM_GROUP = 1037,
        IDC_RX = 1038,
        IDC_RY = 1039,
        IDC_RZ = 1040,
        IDC_SCALE = 1041,
        IDC_SEVEN_PARAMS = 1071,
        IDC_RX_LABEL = 1072,
        IDC_RY_LABEL = 1073,
        IDC_RZ_LABEL = 1074,
        IDC_SCALE_LABEL = 1075,
        IDC_EPSG = kEpsgButtonId,
        IDC_GRID = 1086,
        IDC_GRID_SYSTEM = 1087,
        IDC_GRID_STATUS = 1088,
        IDC_DEFINITION = 1089,
        IDC_CLOSE = 1,
    };
    static constexpr int kMaxFullName = 80;
    static constexpr int kMaxNumber = 20;

    // registry: the engine's catalogue accessor; engine: for the axes of the
    // named ellipsoids.
    CSystemesDlg(CRegistry* registry, CRivuzodion* engine, QWidget* parent = nullptr);

    bool IsModified() const { return m_modified != 0; }
    QWidget* Control(int id) const;

    // What the system of that line is defined by: its grid, its parameters
    // toward the pivot or the system it was defined toward, and their source.
    QString DefinitionText(const std::string& line, const QString& name) const;

    // Handlers.
    void OnSelchangeShortName();
    void OnSelchangeEllipsoid();
    void OnChangeA();
    void OnChangeB();
    void OnSevenParams();
    void OnChangeGrid();
    void OnAdd();
    void OnEpsg();
    void OnApply();
    void OnDelete();

private:
    void CreateControls();
    void ConnectSignals();
    void OnInitDialog();
    void LoadSelection();
    void ShowNothing();
    void ShowSevenParams(bool on);
    int SelectedEllipsoidCode() const;
    QString ShortName() const;
    catalogue::ShiftGrid TypedGrid() const;
    // The typed grid as the catalogue can take it: both names or neither,
    // the second a geodetic system other than this one. Says why otherwise.
    bool CheckTypedGrid(const QString& system);

    CRegistry* m_registry;
    CRivuzodion* m_engine;

    QString m_pivotName;
    QString m_userA, m_userB;
    catalogue::SevenParams m_cachedSeven;
    // Ellipsoid of the loaded line, kept for a code that has no row.
    int m_storedCode = 0;
    QString m_storedA, m_storedB;
    int m_modified = 0;

    QComboBox* m_shortName;
    SeparatorFreeEdit* m_fullName;
    QComboBox* m_ellipsoid;
    CNumEdit* m_a;
    CNumEdit* m_b;
    CNumEdit* m_t[3];
    QCheckBox* m_sevenParams;
    CNumEdit* m_seven[4];
    QLabel* m_sevenLabels[4];
    SeparatorFreeEdit* m_grid;       // the shift grid's file...
    SeparatorFreeEdit* m_gridSystem; // ...and the system it leads to
    QLabel* m_gridStatus;            // whether the file is found, and where
    QLabel* m_definition;            // what the system is defined by, and its source
    QGroupBox* m_transformGroup;
    CatalogueButtons m_buttons;
};
