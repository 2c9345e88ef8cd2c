// The key filter of the edge fields, driven with real key presses on the
// window's fields: one table of coordinate type, key and result.
#include "digitize/window/Form1.h"
#include "platform/ui/Beep.h"
#include "digitize/QtPrinting.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QKeySequence>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

namespace {

enum class Type { None, Metres, DegMinSec, Decimal };

const char* typeName(Type t)
{
    switch (t) {
    case Type::None: return "none";
    case Type::Metres: return "metres";
    case Type::DegMinSec: return "d:m:s";
    case Type::Decimal: return "decimal";
    }
    return "?";
}

struct KeyCase {
    Type type;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* after; // text of the field after the key, starting from "12"
    int beeps;
};

constexpr Qt::KeyboardModifiers kNone = Qt::NoModifier;
constexpr Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;

const KeyCase kCases[] = {
    // What each type lets through.
    {Type::Metres, Qt::Key_5, kNone, "125", 0},
    {Type::Metres, Qt::Key_A, kNone, "12", 1},
    {Type::Metres, Qt::Key_Colon, kNone, "12", 1},
    {Type::Metres, Qt::Key_Period, kNone, "12", 1},
    {Type::Metres, Qt::Key_Minus, kNone, "12", 1},
    {Type::DegMinSec, Qt::Key_Colon, kNone, "12:", 0},
    {Type::DegMinSec, Qt::Key_7, kNone, "127", 0},
    {Type::DegMinSec, Qt::Key_Period, kNone, "12", 1},
    {Type::Decimal, Qt::Key_Period, kNone, "12.", 0},
    {Type::Decimal, Qt::Key_Colon, kNone, "12", 1},
    {Type::Decimal, Qt::Key_Minus, kNone, "12", 1},
    {Type::Decimal, Qt::Key_Space, kNone, "12", 1},
    {Type::None, Qt::Key_A, kNone, "12a", 0},
    {Type::None, Qt::Key_Minus, kNone, "12-", 0},
    {Type::None, Qt::Key_V, kCtrl, "1299", 0}, // with no type even a paste passes
    // Backspace is allowed in every type.
    {Type::Metres, Qt::Key_Backspace, kNone, "1", 0},
    {Type::DegMinSec, Qt::Key_Backspace, kNone, "1", 0},
    {Type::Decimal, Qt::Key_Backspace, kNone, "1", 0},
    // Control characters are refused: Enter, Escape, copy, paste, cut, undo.
    {Type::Metres, Qt::Key_Return, kNone, "12", 1},
    {Type::DegMinSec, Qt::Key_Enter, kNone, "12", 1},
    {Type::Decimal, Qt::Key_Escape, kNone, "12", 1},
    {Type::Metres, Qt::Key_V, kCtrl, "12", 1},
    {Type::DegMinSec, Qt::Key_V, kCtrl, "12", 1},
    {Type::Decimal, Qt::Key_C, kCtrl, "12", 1},
    {Type::Decimal, Qt::Key_X, kCtrl, "12", 1},
    {Type::Metres, Qt::Key_Z, kCtrl, "12", 1},
    // Keys that type no character are not filtered.
    {Type::Metres, Qt::Key_Left, kNone, "12", 0},
    {Type::DegMinSec, Qt::Key_Home, kNone, "12", 0},
    {Type::Decimal, Qt::Key_Delete, kNone, "12", 0}, // cursor at the end: nothing to delete
    {Type::Metres, Qt::Key_Shift, kNone, "12", 0},
};

TEST(EdgeKeyFilter, TypeKeyAndResult)
{
    int beeps = 0;
    platform::setBeepScript([&beeps] { ++beeps; });
    // A paste that got through would add these digits.
    QApplication::clipboard()->setText(QStringLiteral("99"));

    Form1 form;
    const Form1::Controls& ui = form.controls();
    const std::pair<Type, QRadioButton*> buttons[] = {
        {Type::Metres, ui.Option1}, {Type::DegMinSec, ui.Option2}, {Type::Decimal, ui.Option3}};
    for (const KeyCase& c : kCases) {
        for (const auto& [type, button] : buttons)
            form.SetOption(button, type == c.type);
        for (QLineEdit* field : {ui.Text2, ui.Text3, ui.Text4, ui.Text5}) {
            field->setText(QStringLiteral("12"));
            beeps = 0;
            QTest::keyClick(field, c.key, c.modifiers);
            const std::string what = std::string(typeName(c.type)) + ", key "
                                     + QKeySequence(c.key | c.modifiers).toString().toStdString();
            EXPECT_EQ(field->text(), QString::fromLatin1(c.after)) << what;
            EXPECT_EQ(beeps, c.beeps) << what;
        }
    }
    platform::setBeepScript({});
}

} // namespace
