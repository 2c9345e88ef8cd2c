#pragma once
// A plain edit field for texts that end up inside a catalogue definition
// line. The line has no quoting, so a comma in a name or a parameter would
// shift every later field; such characters are refused when typed (with a
// beep) and when pasted or dropped. Optionally letters become upper case as
// they are typed, as short names require.
#include <QLineEdit>
#include <QString>

class SeparatorValidator;

class SeparatorFreeEdit : public QLineEdit {
    Q_OBJECT
public:
    // refused: the characters this field never accepts.
    explicit SeparatorFreeEdit(const QString& refused, QWidget* parent = nullptr);

    void SetUpperCase(bool upper);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool HasRefused(const QString& text) const;

    QString m_refused;
    SeparatorValidator* m_validator;
};

// The separator of definition-line fields.
extern const QString kFieldSeparators; // ","
// Short names are also value names, and the value list joins names with '|'.
extern const QString kShortNameSeparators; // ",|"
