#pragma once
// CProjectionsDlg: browses, creates, edits and deletes the projections of
// the catalogue: full name, associated geodetic system, projection type and
// up to eleven numbered parameters whose use depends on the type. Every
// add, apply and delete is written to the store at once; IsModified() tells
// the opener whether to reload the engine's catalogue.
#include "catalogue/CatalogueRecords.h"
#include "DialogControls.h"

#include <QDialog>
#include <QString>

class CRegistry;
class CRivuzodion;
class QComboBox;
class QLabel;
class QPushButton;
class SeparatorFreeEdit;

class CProjectionsDlg : public QDialog {
    Q_OBJECT
public:
    // Control identifiers; parameter k has edit IDC_PARAM1 + k - 1 and label
    // IDC_PARAM1_LABEL + k - 1.
    enum {
        IDC_SHORT_NAME = 1026,
        IDC_FULL_NAME = 1027,
        IDC_SYSTEM = 1028,
        IDC_TYPE = 1029,
        IDC_ADD = 1034,
        IDC_APPLY = 1035,
        IDC_DELETE = 1036,
        IDC_EPSG = kEpsgButtonId,
        IDC_PARAM1 = 1042,
        IDC_PARAM1_LABEL = 1059,
        IDC_CLOSE = 1,
    };
    static constexpr int kMaxFullName = 80;
    static constexpr int kMaxParam = 20;

    // engine: reads definitions from EPSG codes ("EPSG..." is disabled without one).
    CProjectionsDlg(CRegistry* registry, QWidget* parent = nullptr, CRivuzodion* engine = nullptr);

    bool IsModified() const { return m_modified != 0; }
    QWidget* Control(int id) const;

    // Handlers.
    void OnSelchangeShortName();
    void OnSelchangeType();
    void OnSelchangeSystem();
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
    QString ShortName() const;

    CRegistry* m_registry;
    CRivuzodion* m_engine;

    QString m_pivotName;
    int m_loadedType = -1;
    QString m_savedParams[catalogue::kParamCount];
    QString m_savedSystem;
    int m_modified = 0;

    QComboBox* m_shortName;
    SeparatorFreeEdit* m_fullName;
    QComboBox* m_system;
    QComboBox* m_type;
    SeparatorFreeEdit* m_params[catalogue::kParamCount];
    QLabel* m_paramLabels[catalogue::kParamCount];
    CatalogueButtons m_buttons;
};
