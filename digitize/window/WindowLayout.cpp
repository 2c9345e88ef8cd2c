#include "WindowLayout.h"

namespace windowlayout {

namespace {

std::optional<double> size(double value)
{
    if (value < 0)
        return std::nullopt;
    return value;
}

} // namespace

Sizes Compute(double W, double H, const Current& current)
{
    Sizes s;
    s.tabWidth = size(W - 500);
    s.tabHeight = size(H - 800);
    s.manualHeight = size(H - 3000);
    s.manualWidth = size(W - 2000);
    s.viewportWidth = size(s.tabWidth.value_or(current.tabWidth) - 1000);
    s.viewportHeight = size(s.tabHeight.value_or(current.tabHeight) - 1500);
    s.vScrollHeight = s.viewportHeight.value_or(current.viewportHeight);
    s.hScrollWidth = s.viewportWidth.value_or(current.viewportWidth);
    if (W < kMinimumWindowWidth)
        s.windowWidth = kMinimumWindowWidth;
    if (H < kMinimumWindowHeight)
        s.windowHeight = kMinimumWindowHeight;
    return s;
}

} // namespace windowlayout
