#include "MapScroll.h"

namespace mapscroll {

double VerticalOffset(double pictureHeight, double viewportHeight, int value)
{
    return -((pictureHeight - viewportHeight) * value / 100.0);
}

double HorizontalOffset(double pictureWidth, double viewportWidth, int value)
{
    return -(value * (pictureWidth - viewportWidth) / 100.0);
}

std::optional<int> NudgedValue(int value, int delta)
{
    const int next = value + delta;
    if (next < kScrollMin || next > kScrollMax)
        return std::nullopt;
    return next;
}

} // namespace mapscroll
