#include "Twips.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace platform {

namespace {

// Used when there is no screen to ask (no application object yet).
constexpr double kFallbackDpi = 96.0;

double logicalDpi(bool horizontal)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return kFallbackDpi;
    double dpi = horizontal ? screen->logicalDotsPerInchX() : screen->logicalDotsPerInchY();
    return dpi > 0 ? dpi : kFallbackDpi;
}

} // namespace

double twipsPerPixelX() { return kTwipsPerInch / logicalDpi(true); }
double twipsPerPixelY() { return kTwipsPerInch / logicalDpi(false); }

int twipsToPixelsX(double twips) { return int(std::lround(twips / twipsPerPixelX())); }
int twipsToPixelsY(double twips) { return int(std::lround(twips / twipsPerPixelY())); }
double pixelsToTwipsX(double pixels) { return pixels * twipsPerPixelX(); }
double pixelsToTwipsY(double pixels) { return pixels * twipsPerPixelY(); }

QRect twipsRect(double x, double y, double width, double height)
{
    return QRect(twipsToPixelsX(x), twipsToPixelsY(y), twipsToPixelsX(width), twipsToPixelsY(height));
}

} // namespace platform
