#pragma once
// CPivotDlg: makes another geodetic system the pivot, re-expressing every
// system's transformation relative to it, and edits the longitude of the
// Paris meridian. The opener reads PivotChanged(), ParisChanged() and
// ParisText() after the run.
#include <QDialog>
#include <QString>

class CRegistry;
class QComboBox;
class QLineEdit;

class CPivotDlg : public QDialog {
    Q_OBJECT
public:
    // Control identifiers.
    enum { IDC_SYSTEM = 1026, IDC_PARIS = 1056, IDC_OK = 1, IDC_CANCEL = 2 };
    static constexpr int kMaxParis = 20;

    CPivotDlg(CRegistry* registry, QWidget* parent = nullptr);

    bool PivotChanged() const { return m_pivotChanged != 0; }
    bool ParisChanged() const { return m_parisChanged != 0; }
    QString ParisText() const { return m_parisText; }
    QWidget* Control(int id) const;

    // Stores what changed and closes; a Paris longitude that is not an
    // angle is refused with a message and the dialog stays open.
    void OnOK();
    // True for a text the engine reads as a longitude.
    static bool IsParisLongitude(const QString& text);

private:
    void CreateControls();
    void OnInitDialog();
    void ChangePivot();

    CRegistry* m_registry;
    QString m_pivotName;
    QString m_parisText;
    int m_pivotChanged = 0;
    int m_parisChanged = 0;

    QComboBox* m_system;
    QLineEdit* m_paris;
};
