// Scrolling the map inside its viewport: the two scroll bars and the four
// arrow buttons.
#include "digitize/workspace/Form1.h"

#include "digitize/workspace/Calibration.h"
#include "platform/ui/Twips.h"

#include <QScrollBar>

namespace {

// An arrow button moves the bar by one step; a value that would leave the
// bar's range is refused, not clamped, so the click then does nothing.
void nudge(QScrollBar* bar, int delta)
{
    if (const std::optional<int> value = calibration::NudgedValue(bar->value(), delta))
        bar->setValue(*value);
}

} // namespace

void Form1::VScroll1_Change()
{
    // The thumb's position is the value, also while it is being dragged.
    Picture1->SetTopTwips(calibration::VerticalOffset(
        Picture1->HeightTwips(), platform::pixelsToTwipsY(Picture2->height()), VScroll1->sliderPosition()));
}

void Form1::VScroll1_Scroll() { VScroll1_Change(); }

void Form1::HScroll1_Change() { Scroll_Map_Horizontal(); }

void Form1::HScroll1_Scroll() { Scroll_Map_Horizontal(); }

void Form1::Scroll_Map_Horizontal()
{
    Picture1->SetLeftTwips(calibration::HorizontalOffset(
        Picture1->WidthTwips(), platform::pixelsToTwipsX(Picture2->width()), HScroll1->sliderPosition()));
}

void Form1::Picture3_Click() { nudge(VScroll1, -calibration::kArrowStep); }
void Form1::Picture4_Click() { nudge(VScroll1, calibration::kArrowStep); }
void Form1::Picture5_Click() { nudge(HScroll1, -calibration::kArrowStep); }
void Form1::Picture6_Click() { nudge(HScroll1, calibration::kArrowStep); }
