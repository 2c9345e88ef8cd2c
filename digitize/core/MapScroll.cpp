#include "MapScroll.h"

#include <algorithm>
#include <cstdlib>

namespace mapscroll {

int Travel(int picture, int viewport)
{
    return std::abs(picture - viewport);
}

int Offset(int picture, int viewport, int value)
{
    const int v = std::clamp(value, kScrollMin, Travel(picture, viewport));
    return picture > viewport ? -v : v;
}

int ArrowStep(int viewport)
{
    return std::max(1, viewport / kArrowStepsPerView);
}

std::optional<int> NudgedValue(int value, int delta, int maximum)
{
    const int next = value + delta;
    if (next < kScrollMin || next > maximum)
        return std::nullopt;
    return next;
}

double ClampedOffset(double picture, double viewport, double offset)
{
    const double travel = viewport - picture; // negative for a large picture
    return std::clamp(offset, std::min(0.0, travel), std::max(0.0, travel));
}

int ValueForOffset(int picture, int viewport, int offset)
{
    const int value = picture > viewport ? -offset : offset;
    return std::clamp(value, kScrollMin, Travel(picture, viewport));
}

} // namespace mapscroll
