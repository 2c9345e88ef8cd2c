#pragma once
// Where the map picture sits inside its viewport for the values of the two
// scroll bars, and what an arrow button does to a value. All sizes in twips.
#include <optional>

namespace mapscroll {

// Scroll bar range and the step of an arrow button.
constexpr int kScrollMin = 0;
constexpr int kScrollMax = 100;
constexpr int kArrowStep = 10;

// Offset of the map picture inside the viewport for a scroll value of 0 to
// 100: 0 shows the top (left) edge of the image, 100 its bottom (right)
// edge at the viewport's edge. An image smaller than the viewport moves
// down (right) as the value grows.
double VerticalOffset(double pictureHeight, double viewportHeight, int value);
double HorizontalOffset(double pictureWidth, double viewportWidth, int value);

// The value an arrow button gives: value + delta, or nullopt when that
// leaves the range (the click then does nothing; it is not clamped).
std::optional<int> NudgedValue(int value, int delta);

// The other way round, for a picture placed by zoom or the wheel: the
// offset kept within the range the bars can give (a large picture never
// leaves a gap at an edge of the viewport, a small one stays inside it),
// and the bar value nearest to an offset.
double ClampedOffset(double picture, double viewport, double offset);
int ValueForOffset(double picture, double viewport, double offset);

} // namespace mapscroll
