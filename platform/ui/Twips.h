#pragma once
// Twips (1/1440 inch) and pixels. Every size and position of the windows is
// given in twips; the screen's logical DPI turns them into pixels.
#include <QRect>

namespace platform {

constexpr double kTwipsPerInch = 1440.0;

// Twips covered by one pixel on the primary screen (15 at 96 DPI).
double twipsPerPixelX();
double twipsPerPixelY();

int twipsToPixelsX(double twips);
int twipsToPixelsY(double twips);
double pixelsToTwipsX(double pixels);
double pixelsToTwipsY(double pixels);

// A rectangle given in twips, in pixels.
QRect twipsRect(double x, double y, double width, double height);

} // namespace platform
