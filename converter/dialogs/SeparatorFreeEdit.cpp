#include "SeparatorFreeEdit.h"

#include "platform/ui/Beep.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QValidator>

const QString kFieldSeparators = QStringLiteral(",");
const QString kShortNameSeparators = QStringLiteral(",|");

// Catches every way text gets in (typing, paste from the context menu,
// drops, insert()): a candidate holding a refused character is invalid, and
// letters are raised to upper case when asked.
class SeparatorValidator : public QValidator {
public:
    SeparatorValidator(const QString& refused, QObject* parent)
        : QValidator(parent), m_refused(refused) {}

    void SetUpperCase(bool upper) { m_upper = upper; }

    State validate(QString& input, int& /*pos*/) const override
    {
        for (QChar c : m_refused)
            if (input.contains(c))
                return Invalid;
        if (m_upper)
            input = input.toUpper();
        return Acceptable;
    }

private:
    QString m_refused;
    bool m_upper = false;
};

SeparatorFreeEdit::SeparatorFreeEdit(const QString& refused, QWidget* parent)
    : QLineEdit(parent), m_refused(refused), m_validator(new SeparatorValidator(refused, this))
{
    setValidator(m_validator);
}

void SeparatorFreeEdit::SetUpperCase(bool upper)
{
    m_validator->SetUpperCase(upper);
}

bool SeparatorFreeEdit::HasRefused(const QString& text) const
{
    for (QChar c : m_refused)
        if (text.contains(c))
            return true;
    return false;
}

void SeparatorFreeEdit::keyPressEvent(QKeyEvent* event)
{
    // The validator would drop these silently; a keystroke deserves a beep.
    const bool refusedPaste = event->matches(QKeySequence::Paste)
        && HasRefused(QGuiApplication::clipboard()->text());
    if (HasRefused(event->text()) || refusedPaste) {
        platform::beep();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}
