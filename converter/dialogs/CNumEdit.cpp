// The numeric field's keystroke filter and its re-formatting on focus loss.
#include "converter/dialogs/CNumEdit.h"

#include "catalogue/Codecs.h"
#include "numbers/NumberText.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>

namespace {

// Character codes with a meaning of their own in the filter.
constexpr int kCopy = 3;
constexpr int kBackspace = 8;
constexpr int kPaste = 22;
constexpr int kCut = 24;
constexpr int kDeleteChar = 127; // what Ctrl+Backspace types

} // namespace

CNumEdit::CNumEdit(QWidget* parent)
    : QLineEdit(parent)
{
    // Every text change must come through a key event or the checked menu:
    // no input-method commits, no drops.
    setAttribute(Qt::WA_InputMethodEnabled, false);
    setAcceptDrops(false);
}

bool CNumEdit::SetFormat(const char* format, int integerOnly)
{
    m_integerOnly = integerOnly;
    const std::string wanted = format ? format : "";
    if (!wanted.empty() && !IsFloatFormat(wanted))
        return false;
    m_format = wanted;
    return true;
}

void CNumEdit::SetValue(double value)
{
    setText(m_format.empty() ? QString() : QString::fromStdString(FormatFloat(m_format, value)));
}

int CNumEdit::CharCode(const QKeyEvent* event)
{
    if (event->matches(QKeySequence::Copy))
        return kCopy;
    if (event->matches(QKeySequence::Paste))
        return kPaste;
    if (event->matches(QKeySequence::Cut))
        return kCut;
    // Select-all types nothing: it is the field's own, as in its menu.
    if (event->matches(QKeySequence::SelectAll))
        return -1;
    const Qt::KeyboardModifiers mods = event->modifiers();
    const bool control = (mods & Qt::ControlModifier) && !(mods & Qt::AltModifier);
    const int key = event->key();
    if (key == Qt::Key_Backspace)
        return control ? kDeleteChar : kBackspace;
    // Enter, Escape and Tab belong to the dialog, as they never reach an
    // edit control's character handler.
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape || key == Qt::Key_Tab
        || key == Qt::Key_Backtab)
        return -1;
    // Control with a letter types the control character of that letter
    // (Ctrl+A 1 ... Ctrl+Z 26), whatever text the platform attached.
    if (control && key >= Qt::Key_A && key <= Qt::Key_Z)
        return key - Qt::Key_A + 1;
    const QString text = event->text();
    if (text.isEmpty() || control)
        return -1; // Delete, arrows, Home, function keys, Ctrl+arrows...
    return text.at(0).unicode();
}

bool CNumEdit::OnChar(int code, const QString& typed)
{
    if (code == kCopy)
        return true; // never checked, never marks the field
    const QString text = this->text();
    const int start = hasSelectedText() ? selectionStart() : cursorPosition();
    const int end = start + static_cast<int>(selectedText().size());

    QString middle;
    if (code == kPaste) {
        const QClipboard* clipboard = QApplication::clipboard();
        middle = clipboard ? clipboard->text() : QString();
        if (middle.isEmpty())
            return false;
    } else if (code != kBackspace && code != kCut) {
        middle = typed;
    }
    const QString candidate = text.left(start) + middle + text.mid(end);
    if (CheckNumber(candidate.toStdString(), m_integerOnly) == NUMBER_INVALID)
        return false;
    m_modified = 1;
    return true;
}

void CNumEdit::keyPressEvent(QKeyEvent* event)
{
    const int code = CharCode(event);
    if (code < 0) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    // A control code stands for itself, whatever text the platform attached.
    const QString typed = code < 32 || code == kDeleteChar ? QString(QChar(code)) : event->text();
    if (OnChar(code, typed))
        QLineEdit::keyPressEvent(event);
    else
        event->accept(); // dropped silently
}

void CNumEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    OnKillFocus();
}

void CNumEdit::OnKillFocus()
{
    if (m_format.empty() || !m_modified)
        return;
    const std::string current = text().toStdString();
    if (!current.empty())
        ShowWhole(CStrToDouble(current.c_str())); // leading number, rest ignored
    m_modified = 0;
}

void CNumEdit::ShowWhole(double value)
{
    // The display format, unless it would round away digits the user typed:
    // then as many decimals as the value needs.
    const std::string formatted = FormatFloat(m_format, value);
    if (CStrToDouble(formatted.c_str()) == value) {
        setText(QString::fromStdString(formatted));
        return;
    }
    setText(QString::fromStdString(numtext::FixedWhole(value, 0)));
}

QMenu* CNumEdit::CreateCheckedContextMenu()
{
    // The platform's actions carry no names; each is known by the shortcut
    // shown after the tab in its (translated) text.
    auto shows = [](const QAction* action, QKeySequence::StandardKey key) {
        const QString shortcut = QKeySequence(key).toString(QKeySequence::NativeText);
        return !shortcut.isEmpty() && action->text().endsWith(QLatin1Char('\t') + shortcut);
    };
    QMenu* menu = createStandardContextMenu();
    for (QAction* action : menu->actions()) {
        int code = 0;
        if (shows(action, QKeySequence::Paste))
            code = kPaste;
        else if (shows(action, QKeySequence::Cut))
            code = kCut;
        else
            continue;
        action->disconnect(this);
        action->setObjectName(code == kPaste ? QStringLiteral("edit-paste") : QStringLiteral("edit-cut"));
        connect(action, &QAction::triggered, this, [this, code] {
            if (!OnChar(code, QString()))
                return;
            if (code == kPaste)
                paste();
            else
                cut();
        });
    }
    return menu;
}

void CNumEdit::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = CreateCheckedContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}
