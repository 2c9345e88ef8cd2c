#include "EntryValidation.h"

#include <QKeyEvent>

namespace digitizefiles {

const QString kMetreCharacters = QStringLiteral("0123456789");
const QString kDegMinSecCharacters = QStringLiteral(":0123456789");
const QString kDecimalDegreeCharacters = QStringLiteral(".0123456789");

namespace {

// Ctrl with a letter types the letter's place in the alphabet (Ctrl+A 1,
// Ctrl+C 3, Ctrl+Z 26), as a terminal or an edit box sees it.
int controlLetterCode(int key)
{
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return key - Qt::Key_A + 1;
    return 0;
}

} // namespace

int ValiText(int keyIn, const QString& validateString, bool editable, Beep beep)
{
    QString list = validateString.toUpper();
    if (editable)
        list += QChar(kBackspaceCode);
    if (keyIn > 0 && keyIn <= 0xFFFF) {
        QString typed = QString(QChar(char16_t(keyIn))).toUpper();
        if (list.contains(typed, Qt::CaseInsensitive))
            return keyIn;
    }
    beep();
    return 0;
}

int FilterEdgeKey(int keyCode, bool option1, bool option2, bool option3, Beep beep)
{
    if (option1)
        keyCode = ValiText(keyCode, kMetreCharacters, true, beep);
    if (option2)
        keyCode = ValiText(keyCode, kDegMinSecCharacters, true, beep);
    if (option3)
        keyCode = ValiText(keyCode, kDecimalDegreeCharacters, true, beep);
    return keyCode;
}

int TypedCharacterCode(const QKeyEvent& event)
{
    const Qt::KeyboardModifiers mods = event.modifiers() & ~Qt::KeypadModifier;
    if (mods & (Qt::AltModifier | Qt::MetaModifier))
        return 0;
    if (mods & Qt::ControlModifier)
        return controlLetterCode(event.key());

    switch (event.key()) {
    case Qt::Key_Backspace:
        return kBackspaceCode;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return kEnterCode;
    case Qt::Key_Escape:
        return kEscapeCode;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Delete:
        return 0;
    default:
        break;
    }
    const QString text = event.text();
    if (text.isEmpty())
        return 0;
    const QChar c = text.at(0);
    // Keys such as the arrows may carry a control character in their text
    // on some platforms; those type nothing in an edit field.
    if (c.unicode() < 0x20 || c.unicode() == 0x7F)
        return 0;
    return c.unicode();
}

} // namespace digitizefiles
