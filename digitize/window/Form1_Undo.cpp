// Undo and redo of captures, removals and the clearing of the table.
#include "digitize/window/Form1.h"

#include <QPushButton>

void Form1::Undo_Click()
{
    m_model.Undo();
    m_ui.Command3->setEnabled(m_points.Count() > 0 || m_ui.Command3->isEnabled());
}

void Form1::Redo_Click()
{
    m_model.Redo();
    m_ui.Command3->setEnabled(m_points.Count() > 0 || m_ui.Command3->isEnabled());
}

void Form1::ClearPoints()
{
    m_model.ClearPoints();
}
