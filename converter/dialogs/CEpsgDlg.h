#pragma once
// CEpsgDlg: asks for the EPSG code of a system or projection to import,
// and, as the code is typed, lists the transformations toward WGS 84 that
// PROJ knows for its system and the catalogue can hold (name, code, stated
// accuracy, area of use), the one PROJ ranks first selected. OK is accepted
// only for a whole positive number.
#include "EpsgImport.h"

#include <QDialog>
#include <QString>

class CRegistry;
class CRivuzodion;
class QLineEdit;
class QTreeWidget;

class CEpsgDlg : public QDialog {
    Q_OBJECT
public:
    // Control identifiers.
    enum { IDC_CODE = 1026, IDC_TRANSFORMATIONS = 1027 };
    // EPSG codes have at most this many digits.
    static constexpr int kMaxDigits = 9;

    // Without an engine, only the code is asked.
    explicit CEpsgDlg(QWidget* parent = nullptr, CRivuzodion* engine = nullptr);

    // The accepted code, valid after OK.
    int Code() const { return m_code; }
    // The index of the chosen transformation in the engine's list for the
    // code (TransformationsFromEpsg), valid after OK; 0 when none is listed.
    int Transformation() const { return m_transformation; }

    QWidget* Control(int id) const;

public slots:
    void OnOK();

private:
    void ListTransformations();

    int m_code = 0;
    int m_transformation = 0;
    CRivuzodion* m_engine;
    QLineEdit* m_codeEdit;
    QTreeWidget* m_transformations = nullptr;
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
