#include "LastPoint.h"

#include "digitize/core/QtNumberText.h"

void LastPoint::Take(calibration::CoordinateType type, const calibration::CapturedPoint& point)
{
    X_Coord = point.x;
    Y_Coord = point.y;
    if (type != calibration::CoordinateType::DegMinSec)
        return;
    X_DMS = point.xText;
    Y_DMS = point.yText;
}

QString LastPoint::TipText(calibration::CoordinateType type) const
{
    if (type == calibration::CoordinateType::DegMinSec)
        return X_DMS + QStringLiteral("  ") + Y_DMS;
    return QStringLiteral("X=") + numbertext::BasicNumberText(X_Coord.toDouble()) + QStringLiteral("  Y=")
           + numbertext::BasicNumberText(Y_Coord.toDouble());
}
