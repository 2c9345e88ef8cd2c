#include "MapZoom.h"

#include <algorithm>
#include <cmath>

namespace mapzoom {

double Clamped(double zoom)
{
    return std::clamp(zoom, kMinZoom, kMaxZoom);
}

double Stepped(double zoom, double steps)
{
    return Clamped(zoom * std::pow(kStep, steps));
}

double Fitting(QSizeF image, QSizeF view)
{
    if (image.isEmpty() || view.isEmpty())
        return 1.0;
    return Clamped(std::min(view.width() / image.width(), view.height() / image.height()));
}

QPointF OffsetKeepingPoint(QPointF offset, double from, double to, QPointF pointer)
{
    const QPointF imagePoint = (pointer - offset) / from;
    return pointer - imagePoint * to;
}

} // namespace mapzoom
