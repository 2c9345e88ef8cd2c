// Scrolling the map inside its viewport: the two scroll bars, the four
// arrow buttons and the drag that pans. The bars count screen pixels.
#include "digitize/window/Form1.h"

#include "digitize/core/MapScroll.h"

#include <QScrollBar>
#include <QSignalBlocker>

#include <algorithm>
#include <cmath>

namespace {

// An arrow button moves the bar by one step; a value that would leave the
// bar's range is refused, not clamped, so the click then does nothing.
void nudge(QScrollBar* bar, int direction)
{
    if (const std::optional<int> value =
            mapscroll::NudgedValue(bar->value(), direction * bar->singleStep(), bar->maximum()))
        bar->setValue(*value);
}

// A bar's range and steps for a picture side in a viewport side.
void fitBar(QScrollBar* bar, int picture, int viewport)
{
    const QSignalBlocker block(bar);
    bar->setRange(mapscroll::kScrollMin, mapscroll::Travel(picture, viewport));
    bar->setPageStep(std::max(1, viewport));
    bar->setSingleStep(mapscroll::ArrowStep(viewport));
}

} // namespace

void Form1::VScroll1_Change()
{
    // The thumb's position is the value, also while it is being dragged.
    m_ui.Picture1->move(m_ui.Picture1->x(), mapscroll::Offset(m_ui.Picture1->height(), m_ui.Picture2->height(),
                                                              m_ui.VScroll1->sliderPosition()));
}

void Form1::VScroll1_Scroll() { VScroll1_Change(); }

void Form1::HScroll1_Change() { Scroll_Map_Horizontal(); }

void Form1::HScroll1_Scroll() { Scroll_Map_Horizontal(); }

void Form1::Scroll_Map_Horizontal()
{
    m_ui.Picture1->move(mapscroll::Offset(m_ui.Picture1->width(), m_ui.Picture2->width(),
                                          m_ui.HScroll1->sliderPosition()),
                        m_ui.Picture1->y());
}

void Form1::Picture3_Click() { nudge(m_ui.VScroll1, -1); }
void Form1::Picture4_Click() { nudge(m_ui.VScroll1, 1); }
void Form1::Picture5_Click() { nudge(m_ui.HScroll1, -1); }
void Form1::Picture6_Click() { nudge(m_ui.HScroll1, 1); }

void Form1::Picture1_Pan(QPoint delta)
{
    placePicture(QPointF(m_ui.Picture1->pos() + delta));
}

void Form1::fitScrollBars()
{
    fitBar(m_ui.HScroll1, m_ui.Picture1->width(), m_ui.Picture2->width());
    fitBar(m_ui.VScroll1, m_ui.Picture1->height(), m_ui.Picture2->height());
}

void Form1::placePicture(QPointF offset)
{
    MapPicture* map = m_ui.Picture1;
    const QSize view = m_ui.Picture2->size();
    fitScrollBars();
    const double x = mapscroll::ClampedOffset(map->width(), view.width(), offset.x());
    const double y = mapscroll::ClampedOffset(map->height(), view.height(), offset.y());
    map->move(int(std::lround(x)), int(std::lround(y)));
    // The bars show where the picture is, without placing it again.
    const QSignalBlocker blockH(m_ui.HScroll1);
    const QSignalBlocker blockV(m_ui.VScroll1);
    m_ui.HScroll1->setValue(mapscroll::ValueForOffset(map->width(), view.width(), map->x()));
    m_ui.VScroll1->setValue(mapscroll::ValueForOffset(map->height(), view.height(), map->y()));
}

void Form1::showMapFromTopLeft()
{
    placePicture(QPointF(0, 0));
}
