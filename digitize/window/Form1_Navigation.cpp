// Scrolling the map inside its viewport: the two scroll bars and the four
// arrow buttons.
#include "digitize/window/Form1.h"

#include "digitize/core/MapScroll.h"
#include "platform/ui/Twips.h"

#include <QScrollBar>

namespace {

// An arrow button moves the bar by one step; a value that would leave the
// bar's range is refused, not clamped, so the click then does nothing.
void nudge(QScrollBar* bar, int delta)
{
    if (const std::optional<int> value = mapscroll::NudgedValue(bar->value(), delta))
        bar->setValue(*value);
}

} // namespace

void Form1::VScroll1_Change()
{
    // The thumb's position is the value, also while it is being dragged.
    m_ui.Picture1->SetTopTwips(mapscroll::VerticalOffset(
        m_ui.Picture1->HeightTwips(), platform::pixelsToTwipsY(m_ui.Picture2->height()), m_ui.VScroll1->sliderPosition()));
}

void Form1::VScroll1_Scroll() { VScroll1_Change(); }

void Form1::HScroll1_Change() { Scroll_Map_Horizontal(); }

void Form1::HScroll1_Scroll() { Scroll_Map_Horizontal(); }

void Form1::Scroll_Map_Horizontal()
{
    m_ui.Picture1->SetLeftTwips(mapscroll::HorizontalOffset(
        m_ui.Picture1->WidthTwips(), platform::pixelsToTwipsX(m_ui.Picture2->width()), m_ui.HScroll1->sliderPosition()));
}

void Form1::Picture3_Click() { nudge(m_ui.VScroll1, -mapscroll::kArrowStep); }
void Form1::Picture4_Click() { nudge(m_ui.VScroll1, mapscroll::kArrowStep); }
void Form1::Picture5_Click() { nudge(m_ui.HScroll1, -mapscroll::kArrowStep); }
void Form1::Picture6_Click() { nudge(m_ui.HScroll1, mapscroll::kArrowStep); }

void Form1::showMapFromTopLeft()
{
    // Bars already at 0 raise no change event, so the picture is placed
    // here as well.
    m_ui.HScroll1->setValue(mapscroll::kScrollMin);
    m_ui.VScroll1->setValue(mapscroll::kScrollMin);
    Scroll_Map_Horizontal();
    VScroll1_Change();
}
