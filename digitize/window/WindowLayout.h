#pragma once
// The window's layout rules, applied on every resize. All sizes in twips.
#include <optional>

namespace windowlayout {

// Sizes of the resized controls before the rules run; a rule that is
// skipped leaves its control at this size for the rules that follow.
struct Current {
    double tabWidth = 0, tabHeight = 0;
    double viewportWidth = 0, viewportHeight = 0;
};

// New sizes; an empty value means "leave as it is" (the rule would have
// given a negative size, or the window is large enough).
struct Sizes {
    std::optional<double> tabWidth, tabHeight;
    std::optional<double> manualWidth, manualHeight;
    std::optional<double> viewportWidth, viewportHeight;
    std::optional<double> vScrollHeight, hScrollWidth;
    std::optional<double> windowWidth, windowHeight;
};

// The smallest window width kept, and the height a window lower than
// kTallWindowHeight is given.
constexpr double kMinimumWindowWidth = 18000;
constexpr double kTallWindowHeight = 18200;
constexpr double kShortWindowHeight = 12000;

Sizes Compute(double windowWidth, double windowHeight, const Current& current);

} // namespace windowlayout
