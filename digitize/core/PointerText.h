#pragma once
// The status line's text for the point under the pointer: its map
// coordinates as a capture there would give them in the coordinate type,
// and its WGS84 longitude and latitude when the map has a system.
#include "digitize/core/Calibration.h"

#include <QPointF>
#include <QString>

#include <optional>

namespace pointertext {

// Decimals of the WGS84 degrees: 1e-6 degree is about 0.1 m.
constexpr int kWgs84Decimals = 6;

// Empty when there are no map coordinates.
QString Text(calibration::CoordinateType type, std::optional<QPointF> map, std::optional<QPointF> lonLat);

} // namespace pointertext
