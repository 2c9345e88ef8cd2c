// The numeric field driven as a user drives it: keys, clipboard, context
// menu and focus changes.
#include "converter/dialogs/CNumEdit.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

class NumEditTest : public ::testing::Test {
protected:
    NumEditTest()
    {
        auto* layout = new QVBoxLayout(&window);
        edit = new CNumEdit(&window);
        other = new QLineEdit(&window);
        layout->addWidget(edit);
        layout->addWidget(other);
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        edit->setFocus();
    }

    // Types each text as key clicks, in order.
    void Type(const char* keys) { QTest::keyClicks(edit, QString::fromLatin1(keys)); }
    void Leave()
    {
        other->setFocus();
        QApplication::processEvents();
        ASSERT_FALSE(edit->hasFocus());
    }
    void Enter()
    {
        edit->setFocus();
        QApplication::processEvents();
    }
    // Text with the caret at position pos (no selection).
    void Set(const char* text, int pos)
    {
        edit->setText(QString::fromLatin1(text));
        edit->setCursorPosition(pos);
    }

    QWidget window;
    CNumEdit* edit = nullptr;
    QLineEdit* other = nullptr;
};

TEST_F(NumEditTest, TypingKeepsOnlyNumbers)
{
    struct Case {
        int integerOnly;
        const char* typed;
        const char* shown; // what the field holds afterwards
    };
    const Case cases[] = {
        {0, "1.2.3", "1.23"},       // second point refused
        {0, "12a", "12"},           // letters other than e refused
        {0, "1e5", "1e5"},
        {0, "1E-123", "1E-123"},
        {0, "1e1234", "1e123"},     // a fourth exponent digit refused
        {0, "-.5", "-.5"},
        {0, " 12 ", " 12 "},        // blanks at the ends pass
        {0, "1 2", "1 "},           // a blank between digits does not
        {0, "+-1", "+1"},
        {1, "12.5", "125"},         // integer only: no point
        {1, "-3e2", "-32"},         //               no exponent
    };
    for (const Case& c : cases) {
        edit->SetFormat("", c.integerOnly);
        edit->clear();
        Type(c.typed);
        EXPECT_EQ(edit->text().toStdString(), c.shown) << c.typed << " int " << c.integerOnly;
    }
}

TEST_F(NumEditTest, MinusThenLeavingShowsZeroInTheMainDialogFormat)
{
    ASSERT_TRUE(edit->SetFormat("%.8lf", 0));
    QTest::keyClick(edit, Qt::Key_Minus);
    EXPECT_EQ(edit->text(), "-");
    EXPECT_EQ(edit->GetModified(), 1);
    Leave();
    EXPECT_EQ(edit->text(), "0.00000000");
    EXPECT_EQ(edit->GetModified(), 0);
}

TEST_F(NumEditTest, ReformatsOnlyAfterAUserEdit)
{
    ASSERT_TRUE(edit->SetFormat("%.8lf", 0));
    edit->setText("12.5"); // set by the program: not an edit
    Leave();
    EXPECT_EQ(edit->text(), "12.5");
    Enter();
    edit->setCursorPosition(4);
    Type("0");
    Leave();
    EXPECT_EQ(edit->text(), "12.50000000");
    // An emptied field stays empty.
    Enter();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    Leave();
    EXPECT_EQ(edit->text(), "");
    EXPECT_EQ(edit->GetModified(), 0);
}

TEST_F(NumEditTest, EmptyFormatNeverRewritesTheText)
{
    ASSERT_TRUE(edit->SetFormat("", 0));
    Type("1.50");
    Leave();
    EXPECT_EQ(edit->text(), "1.50");
    EXPECT_EQ(edit->GetModified(), 1); // only a format clears the mark
    edit->SetValue(3);
    EXPECT_EQ(edit->text(), "");
}

TEST_F(NumEditTest, KeysThatTypeNothingPassUnfiltered)
{
    ASSERT_TRUE(edit->SetFormat("%.8lf", 0));
    Set("1e5", 0);
    QTest::keyClick(edit, Qt::Key_Delete);
    EXPECT_EQ(edit->text(), "e5");
    QTest::keyClick(edit, Qt::Key_End);
    QTest::keyClick(edit, Qt::Key_Left);
    EXPECT_EQ(edit->cursorPosition(), 1);
    EXPECT_EQ(edit->GetModified(), 0);
    Type("1"); // "e15" is no number: refused, the field is not marked
    EXPECT_EQ(edit->text(), "e5");
    EXPECT_EQ(edit->GetModified(), 0);
    QTest::keyClick(edit, Qt::Key_Home);
    QTest::keyClick(edit, Qt::Key_Backspace); // candidate "e5": refused too
    EXPECT_EQ(edit->GetModified(), 0);
    Set("1e5", 0);
    QTest::keyClick(edit, Qt::Key_Delete);
    Type(" ");
    EXPECT_EQ(edit->text(), "e5"); // nothing passes...
    edit->setText("7");
    edit->setCursorPosition(1);
    Type("e"); // ...until the text is a number again
    QTest::keyClick(edit, Qt::Key_Home);
    QTest::keyClick(edit, Qt::Key_Delete);
    EXPECT_EQ(edit->text(), "e");
    Leave(); // the leading-number conversion reads 0
    EXPECT_EQ(edit->text(), "0.00000000");
}

TEST_F(NumEditTest, BackspaceChecksTheTextLeftBehind)
{
    edit->SetFormat("", 0);
    // Without a selection the candidate is the text as it is, so on text
    // that is no number (set by the program) Backspace does nothing...
    Set("1-2", 2);
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->text(), "1-2");
    EXPECT_EQ(edit->GetModified(), 0);
    // ...while removing a selection is judged by what is left.
    edit->setSelection(1, 1);
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->text(), "12");
    Set("1e5", 3);
    edit->setSelection(0, 1);
    QTest::keyClick(edit, Qt::Key_Backspace); // would leave "e5"
    EXPECT_EQ(edit->text(), "1e5");
    Set("", 0);
    QTest::keyClick(edit, Qt::Key_Backspace); // empty text passes
    EXPECT_EQ(edit->GetModified(), 1);
}

TEST_F(NumEditTest, ClipboardKeys)
{
    QClipboard* clipboard = QApplication::clipboard();
    edit->SetFormat("", 0);

    Set("34", 1);
    clipboard->setText("5");
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), "354");

    Set("354", 0);
    edit->setSelection(0, 2);
    clipboard->setText("ab");
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier); // letters over a selection
    EXPECT_EQ(edit->text(), "354");
    clipboard->setText("1e");
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier); // "1e4" is a number
    EXPECT_EQ(edit->text(), "1e4");

    clipboard->clear();
    Set("12", 2);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier); // nothing to paste
    EXPECT_EQ(edit->text(), "12");

    // Copy is never refused and leaves the field unmarked, even on text
    // that is no number.
    QLineEdit plain;
    CNumEdit fresh;
    fresh.setText("x-y");
    fresh.selectAll();
    QTest::keyClick(&fresh, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard->text(), "x-y");
    EXPECT_EQ(fresh.GetModified(), 0);

    // Cut of the exponent of 1e5 would leave "15"; of "1" would leave "e5".
    Set("1e5", 0);
    edit->setSelection(0, 1);
    QTest::keyClick(edit, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), "1e5");
    edit->setSelection(1, 1);
    QTest::keyClick(edit, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), "15");
    EXPECT_EQ(clipboard->text(), "e");
}

TEST_F(NumEditTest, OtherControlCharactersAreRefused)
{
    edit->SetFormat("", 0);
    Set("12", 2);
    edit->setSelection(0, 2);
    Type("3"); // replaces the selection
    EXPECT_EQ(edit->text(), "3");
    QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier); // undo is code 26: refused
    EXPECT_EQ(edit->text(), "3");
    Set("12", 2);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier); // select-all: the field's own
    EXPECT_EQ(edit->selectedText(), "12");
    EXPECT_EQ(edit->text(), "12");
}

// Leaving the field shows the display format, unless it would round away
// digits that were typed.
TEST_F(NumEditTest, LeavingKeepsEveryTypedDigit)
{
    ASSERT_TRUE(edit->SetFormat("%.8lf", 0));
    const struct {
        const char* typed;
        const char* shown;
    } cases[] = {
        {"45.5", "45.50000000"},
        {"45.442996589", "45.442996589"},
        {"-0.000000000123", "-0.000000000123"},
        {"1e-9", "0.000000001"},
    };
    for (const auto& c : cases) {
        Enter();
        edit->clear();
        Type(c.typed);
        Leave();
        EXPECT_EQ(edit->text().toStdString(), c.shown) << c.typed;
    }
}

TEST_F(NumEditTest, ContextMenuPasteIsChecked)
{
    edit->SetFormat("", 0);
    QClipboard* clipboard = QApplication::clipboard();
    auto trigger = [&](const char* name) {
        std::unique_ptr<QMenu> menu(edit->CreateCheckedContextMenu());
        for (QAction* action : menu->actions())
            if (action->objectName() == QLatin1String(name)) {
                action->trigger();
                return true;
            }
        return false;
    };
    Set("34", 1);
    clipboard->setText("x");
    ASSERT_TRUE(trigger("edit-paste"));
    EXPECT_EQ(edit->text(), "34");
    clipboard->setText("5");
    ASSERT_TRUE(trigger("edit-paste"));
    EXPECT_EQ(edit->text(), "354");
    EXPECT_EQ(edit->GetModified(), 1);
    Set("1e5", 0);
    edit->setSelection(0, 1);
    ASSERT_TRUE(trigger("edit-cut"));
    EXPECT_EQ(edit->text(), "1e5");
}

TEST_F(NumEditTest, FormatsThatAreNotOneFloatConversionAreRefused)
{
    ASSERT_TRUE(edit->SetFormat("%.3f", 0));
    for (const char* bad : {"%s", "%n", "%f%f", "%*f", "%d", "%.8lf and more text"}) {
        EXPECT_FALSE(edit->SetFormat(bad, 0)) << bad;
        EXPECT_EQ(edit->GetFormat(), "%.3f") << bad;
    }
    edit->SetValue(2.5);
    EXPECT_EQ(edit->text(), "2.500");
    EXPECT_TRUE(edit->SetFormat(nullptr, 1));
    EXPECT_EQ(edit->GetFormat(), "");
    EXPECT_EQ(edit->GetIntegerOnly(), 1);

    CNumEdit fresh; // as constructed
    EXPECT_EQ(fresh.GetFormat(), "%lf");
    fresh.SetValue(12.5);
    EXPECT_EQ(fresh.text(), "12.500000");
}

} // namespace
