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

// The smallest window width and height kept, and the height the window
// starts with. The least height leaves every control reachable and fits a
// 768-pixel screen with its task bar and the window's title; any height
// above it is kept, so the window can be made as tall as the screen.
constexpr double kMinimumWindowWidth = 18000;
constexpr double kMinimumWindowHeight = 10200;
constexpr double kDefaultWindowHeight = 12000;

// The height of the tab control at the default window height: the
// Parameters tab gives what a window has above it (or takes what it lacks)
// to the preview and the point table.
constexpr double kDefaultTabHeight = kDefaultWindowHeight - 800;

Sizes Compute(double windowWidth, double windowHeight, const Current& current);

} // namespace windowlayout
