// Key filtering of the edge fields: each typed character must be one the
// selected coordinate type can use.
#include "digitize/window/Form1.h"

#include "digitize/core/EntryValidation.h"
#include "platform/ui/Beep.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>

// The filter all four edge fields share; the type is read at each key.
void Form1::filterEdgeKey(int& KeyAscii) const
{
    KeyAscii = digitizefiles::FilterEdgeKey(KeyAscii, m_ui.Option1->isChecked(), m_ui.Option2->isChecked(),
                                            m_ui.Option3->isChecked(), platform::beep);
}

void Form1::Text2_KeyPress(int& KeyAscii) { filterEdgeKey(KeyAscii); }
void Form1::Text3_KeyPress(int& KeyAscii) { filterEdgeKey(KeyAscii); }
void Form1::Text4_KeyPress(int& KeyAscii) { filterEdgeKey(KeyAscii); }
void Form1::Text5_KeyPress(int& KeyAscii) { filterEdgeKey(KeyAscii); }

bool Form1::EdgeField_KeyEvent(QLineEdit* field, QKeyEvent* event)
{
    int KeyAscii = digitizefiles::TypedCharacterCode(*event);
    // Keys that type no character (arrows, Delete, ...) are not filtered.
    if (KeyAscii == 0)
        return false;
    if (field == m_ui.Text2)
        Text2_KeyPress(KeyAscii);
    else if (field == m_ui.Text3)
        Text3_KeyPress(KeyAscii);
    else if (field == m_ui.Text4)
        Text4_KeyPress(KeyAscii);
    else if (field == m_ui.Text5)
        Text5_KeyPress(KeyAscii);
    return KeyAscii == 0;
}
