#pragma once
// CEpsgDlg: asks for the EPSG code of a system or projection to import.
// OK is accepted only for a whole positive number.
#include "EpsgImport.h"

#include <QDialog>
#include <QString>

class CRegistry;
class CRivuzodion;
class QLineEdit;

class CEpsgDlg : public QDialog {
    Q_OBJECT
public:
    // Control identifiers.
    enum { IDC_CODE = 1026 };
    // EPSG codes have at most this many digits.
    static constexpr int kMaxDigits = 9;

    explicit CEpsgDlg(QWidget* parent = nullptr);

    // The accepted code, valid after OK.
    int Code() const { return m_code; }

    QWidget* Control(int id) const;

public slots:
    void OnOK();

private:
    int m_code = 0;
    QLineEdit* m_codeEdit;
};

// Text of the refusal of a code that is not a whole positive number.
extern const char* const kNotAnEpsgCodeMessage;

// The "EPSG..." button of the catalogue dialogs: asks for a code, fills a
// record from PROJ's database through the engine, asks for the entry's
// short name (the record's "EPSG<code>" offered) and writes the entry and
// the systems it needs. A code the dialog's kind cannot take, or that the
// engine refuses, is told in an OK box. True with *name and *result when
// an entry was written.
bool ImportEpsgEntry(QWidget* owner, CRegistry* registry, CRivuzodion* engine, bool projection,
                     QString* name, catalogue::EpsgImport* result);
