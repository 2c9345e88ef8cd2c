// Key filtering of the edge fields: each typed character must be one the
// selected coordinate type can use.
#include "digitize/workspace/Form1.h"

#include "digitize/files/EntryValidation.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>

namespace {

// The filter all four edge fields share; the type is read at each key.
void filterEdgeKey(const Form1& form, int& KeyAscii)
{
    KeyAscii = digitizefiles::FilterEdgeKey(KeyAscii, form.Option1->isChecked(),
                                            form.Option2->isChecked(), form.Option3->isChecked());
}

} // namespace

void Form1::Text2_KeyPress(int& KeyAscii) { filterEdgeKey(*this, KeyAscii); }
void Form1::Text3_KeyPress(int& KeyAscii) { filterEdgeKey(*this, KeyAscii); }
void Form1::Text4_KeyPress(int& KeyAscii) { filterEdgeKey(*this, KeyAscii); }
void Form1::Text5_KeyPress(int& KeyAscii) { filterEdgeKey(*this, KeyAscii); }

bool Form1::EdgeField_KeyEvent(QLineEdit* field, QKeyEvent* event)
{
    int KeyAscii = digitizefiles::TypedCharacterCode(*event);
    // Keys that type no character (arrows, Delete, ...) are not filtered.
    if (KeyAscii == 0)
        return false;
    if (field == Text2)
        Text2_KeyPress(KeyAscii);
    else if (field == Text3)
        Text3_KeyPress(KeyAscii);
    else if (field == Text4)
        Text4_KeyPress(KeyAscii);
    else if (field == Text5)
        Text5_KeyPress(KeyAscii);
    return KeyAscii == 0;
}
