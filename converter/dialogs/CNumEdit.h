#pragma once
// CNumEdit: an edit field for numbers. Every keystroke, paste or cut that
// would leave text that is not a well-formed number is refused, and when
// the user leaves the field after an edit its text is rewritten through the
// display format.
#include <QLineEdit>

#include <string>

class QMenu;

class CNumEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit CNumEdit(QWidget* parent = nullptr);

    // Display format and integer-only flag. A null or empty format means the
    // text is never rewritten. Any other format must hold exactly one
    // floating-point conversion (see IsFloatFormat); one that does not is
    // refused, the previous format stays, and false is returned. The flag is
    // stored in every case.
    bool SetFormat(const char* format, int integerOnly);
    // Shows value through the format; an empty format empties the text.
    void SetValue(double value);

    // 1 after a keystroke was accepted, 0 again when the field loses focus
    // while it has a format.
    int GetModified() const { return m_modified; }
    const std::string& GetFormat() const { return m_format; }
    int GetIntegerOnly() const { return m_integerOnly; }

    // The platform's context menu, whose Cut and Paste (named "edit-cut" and
    // "edit-paste") go through the same check as the keys.
    QMenu* CreateCheckedContextMenu();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // Character code of a key event as the keystroke filter knows it (3 copy,
    // 8 backspace, 22 paste, 24 cut, Ctrl+letter 1 to 26, or the typed
    // character); -1
    // for keys that type nothing and pass unfiltered.
    static int CharCode(const QKeyEvent* event);
    // The keystroke filter: true when the edit that code stands for leaves
    // empty text or a number (and then marks the field modified).
    bool OnChar(int code, const QString& typed);
    void OnKillFocus();
    // Shows a value in the display format, or with every decimal it needs
    // where the format would round it.
    void ShowWhole(double value);

    std::string m_format = "%lf";
    int m_integerOnly = 0;
    int m_modified = 0;
};
