#pragma once
// Where the map picture sits inside its viewport for the values of the two
// scroll bars, and what an arrow button does to a value. The bars count
// screen pixels, so that a step moves the map as far on screen at every
// zoom. All sizes in screen pixels.
#include <optional>

namespace mapscroll {

constexpr int kScrollMin = 0;
// An arrow button or a bar's arrow moves the map by this part of the view.
constexpr int kArrowStepsPerView = 10;

// The bar's maximum: how far the picture can travel inside the viewport.
// A picture larger than the viewport moves left (up) as the value grows, a
// smaller one moves right (down) within the viewport.
int Travel(int picture, int viewport);

// Offset of the picture inside the viewport for a bar value: 0 shows the
// top (left) edge of the image, Travel() its bottom (right) edge at the
// viewport's edge.
int Offset(int picture, int viewport, int value);

// The step of an arrow button for a viewport side: never less than a pixel.
int ArrowStep(int viewport);

// The value an arrow button gives: value + delta, or nullopt when that
// leaves 0..maximum (the click then does nothing; it is not clamped).
std::optional<int> NudgedValue(int value, int delta, int maximum);

// The other way round, for a picture placed by zoom, the wheel or a drag:
// the offset kept within the range the bars can give (a large picture
// never leaves a gap at an edge of the viewport, a small one stays inside
// it), and the bar value of an offset.
double ClampedOffset(double picture, double viewport, double offset);
int ValueForOffset(int picture, int viewport, int offset);

} // namespace mapscroll
