#include "PointerText.h"

namespace pointertext {

QString Text(calibration::CoordinateType type, std::optional<QPointF> map, std::optional<QPointF> lonLat)
{
    if (!map)
        return QString();
    auto coordinate = [type](double value) {
        return calibration::TableText(type, calibration::RoundForType(type, value));
    };
    QString text = QStringLiteral("X %1   Y %2").arg(coordinate(map->x()), coordinate(map->y()));
    if (lonLat)
        text += QStringLiteral("      WGS84 longitude %1  latitude %2")
                    .arg(QString::number(lonLat->x(), 'f', kWgs84Decimals),
                         QString::number(lonLat->y(), 'f', kWgs84Decimals));
    return text;
}

} // namespace pointertext
