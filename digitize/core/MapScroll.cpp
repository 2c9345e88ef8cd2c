#include "MapScroll.h"

#include <algorithm>
#include <cmath>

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

double ClampedOffset(double picture, double viewport, double offset)
{
    const double travel = viewport - picture; // negative for a large picture
    return std::clamp(offset, std::min(0.0, travel), std::max(0.0, travel));
}

int ValueForOffset(double picture, double viewport, double offset)
{
    const double travel = picture - viewport;
    if (travel == 0)
        return kScrollMin;
    const double value = std::round(-offset * kScrollMax / travel);
    return int(std::clamp(value, double(kScrollMin), double(kScrollMax)));
}

} // namespace mapscroll
