#pragma once
// Lengths of lines, and perimeters and areas of polygons. On a map in a
// grid system they are geodesic, on the WGS84 ellipsoid, from the WGS84
// longitudes and latitudes the system gives each vertex: metres and square
// metres, whatever the map's own units. Without a system they are planar,
// in map units: the sum of the straight segments and the shoelace area.
#include "digitize/core/Features.h"
#include "digitize/core/MapSystem.h"

#include <QPointF>

#include <functional>
#include <optional>
#include <vector>

class MapModel;

namespace features {

// Planar measures of vertices in map coordinates. A closed ring joins its
// last vertex to its first. The area is the shoelace formula's, unsigned.
double PlanarLength(const std::vector<QPointF>& vertices, bool closed);
double PlanarArea(const std::vector<QPointF>& ring);

// Geodesic measures on the WGS84 ellipsoid of vertices in WGS84 degrees
// (Karney's algorithms, through PROJ's geodesic routines): metres and
// square metres, the area unsigned.
double GeodesicLength(const std::vector<mapsystem::LonLat>& vertices, bool closed);
double GeodesicArea(const std::vector<mapsystem::LonLat>& ring);

struct Measure {
    double length = 0; // a line's length, a polygon's perimeter; 0 for a point
    double area = 0;   // a polygon's; 0 otherwise
    bool geodesic = false; // metres on the ellipsoid; otherwise map units
};

// The map coordinates of an image position, or none (no calibration).
using MapOfPixel = std::function<std::optional<QPointF>(QPointF pixel)>;
// The WGS84 of map coordinates, or none.
using Wgs84OfMap = std::function<std::optional<mapsystem::LonLat>(QPointF map)>;

// A feature's measure: geodesic when wgs84Of is given, planar otherwise.
// None when a vertex has no map coordinates or (with a system) no WGS84:
// a measure from some of the vertices would be wrong.
std::optional<Measure> MeasureFeature(const Feature& feature, const MapOfPixel& mapOf, const Wgs84OfMap& wgs84Of);

// The measures of the open map's features by its calibration and, when the
// catalogue holds its system, geodesic.
std::optional<Measure> MeasureOnMap(const Feature& feature, const MapModel& map, mapsystem::MapSystems* systems);

// Totals over the features that could be measured.
struct Totals {
    double lineLength = 0;
    double polygonPerimeter = 0;
    double polygonArea = 0;
    int unmeasured = 0; // features with no measure
};
Totals Total(const std::vector<Feature>& features, const std::function<std::optional<Measure>(const Feature&)>& measure);

} // namespace features
