#pragma once
// CNouveauDlg: asks for the short name of a new geodetic system or
// projection. OK is accepted only for a name that is not empty, not taken
// by any catalogue entry (systems and projections share one namespace) and
// does not begin with '!'.
#include <QDialog>
#include <QString>

class CRegistry;
class SeparatorFreeEdit;

class CNouveauDlg : public QDialog {
    Q_OBJECT
public:
    enum Kind { KIND_SYSTEM = 0, KIND_PROJECTION = 1 };

    // Control identifiers.
    enum { IDC_NAME = 1026 };
    // At most this many characters in a short name.
    static constexpr int kMaxShortName = 10;

    CNouveauDlg(int kind, CRegistry* registry, QWidget* parent = nullptr);

    // The accepted name (upper case), valid after OK.
    QString Name() const { return m_name; }

    QWidget* Control(int id) const;

public slots:
    void OnOK();

private:
    int m_kind;
    CRegistry* m_registry;
    QString m_name;
    SeparatorFreeEdit* m_nameEdit;
};

// Text of the refusal of an empty short name.
extern const char* const kEmptyShortNameMessage;
