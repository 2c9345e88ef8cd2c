#include "FeatureMeasures.h"

#include "digitize/core/MapModel.h"

#include <geodesic.h>

#include <cmath>

namespace features {

namespace {

// The WGS84 ellipsoid: semi-major axis in metres and flattening.
constexpr double kWgs84SemiMajor = 6378137.0;
constexpr double kWgs84Flattening = 1.0 / 298.257223563;

const geod_geodesic& Wgs84Ellipsoid()
{
    static const geod_geodesic ellipsoid = [] {
        geod_geodesic g;
        geod_init(&g, kWgs84SemiMajor, kWgs84Flattening);
        return g;
    }();
    return ellipsoid;
}

// The sum of a measure over each segment of a line, and over the closing
// segment from the last vertex back to the first when the line is a ring.
template <typename Vertex, typename Measure>
double SumOfSegments(const std::vector<Vertex>& vertices, bool closed, Measure measure)
{
    const std::size_t n = vertices.size();
    if (n < 2)
        return 0;
    double sum = 0;
    const std::size_t segments = closed ? n : n - 1;
    for (std::size_t i = 0; i < segments; ++i)
        sum += measure(vertices[i], vertices[(i + 1) % n]);
    return sum;
}

} // namespace

double PlanarLength(const std::vector<QPointF>& vertices, bool closed)
{
    return SumOfSegments(vertices, closed, [](const QPointF& a, const QPointF& b) {
        const QPointF d = b - a;
        return std::hypot(d.x(), d.y());
    });
}

double PlanarArea(const std::vector<QPointF>& ring)
{
    const std::size_t n = ring.size();
    if (n < 3)
        return 0;
    // Shoelace formula, on coordinates taken relative to the first vertex:
    // map coordinates of millions of metres would otherwise lose the area's
    // last digits to cancellation.
    const QPointF origin = ring[0];
    double twice = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const QPointF a = ring[i] - origin;
        const QPointF b = ring[(i + 1) % n] - origin;
        twice += a.x() * b.y() - b.x() * a.y();
    }
    return std::abs(twice) / 2;
}

double GeodesicLength(const std::vector<mapsystem::LonLat>& vertices, bool closed)
{
    return SumOfSegments(vertices, closed, [](const mapsystem::LonLat& a, const mapsystem::LonLat& b) {
        double distance = 0;
        geod_inverse(&Wgs84Ellipsoid(), a.latitude, a.longitude, b.latitude, b.longitude, &distance, nullptr,
                     nullptr);
        return distance;
    });
}

double GeodesicArea(const std::vector<mapsystem::LonLat>& ring)
{
    if (ring.size() < 3)
        return 0;
    std::vector<double> latitudes, longitudes;
    for (const mapsystem::LonLat& p : ring) {
        latitudes.push_back(p.latitude);
        longitudes.push_back(p.longitude);
    }
    double area = 0, perimeter = 0;
    geod_polygonarea(&Wgs84Ellipsoid(), latitudes.data(), longitudes.data(), int(ring.size()), &area, &perimeter);
    return std::abs(area);
}

std::optional<Measure> MeasureFeature(const Feature& feature, const MapOfPixel& mapOf, const Wgs84OfMap& wgs84Of)
{
    std::vector<QPointF> map;
    std::vector<mapsystem::LonLat> wgs84;
    for (const QPointF& pixel : feature.vertices) {
        const std::optional<QPointF> m = mapOf(pixel);
        if (!m)
            return std::nullopt;
        map.push_back(*m);
        if (wgs84Of) {
            const std::optional<mapsystem::LonLat> ll = wgs84Of(*m);
            if (!ll)
                return std::nullopt;
            wgs84.push_back(*ll);
        }
    }
    Measure measure;
    measure.geodesic = bool(wgs84Of);
    const bool polygon = feature.kind == Kind::Polygon;
    if (feature.kind == Kind::Point)
        return measure;
    if (measure.geodesic) {
        measure.length = GeodesicLength(wgs84, polygon);
        measure.area = polygon ? GeodesicArea(wgs84) : 0;
    } else {
        measure.length = PlanarLength(map, polygon);
        measure.area = polygon ? PlanarArea(map) : 0;
    }
    return measure;
}

std::optional<Measure> MeasureOnMap(const Feature& feature, const MapModel& map, mapsystem::MapSystems* systems)
{
    const MapOfPixel mapOf = [&map](QPointF pixel) { return map.MapOf(pixel); };
    Wgs84OfMap wgs84Of;
    const std::string system = map.System().toStdString();
    if (systems && systems->Holds(system))
        wgs84Of = [systems, system](QPointF m) -> std::optional<mapsystem::LonLat> {
            mapsystem::LonLat ll;
            if (!systems->ToWgs84(system, m.x(), m.y(), &ll))
                return std::nullopt;
            return ll;
        };
    return MeasureFeature(feature, mapOf, wgs84Of);
}

Totals Total(const std::vector<Feature>& features, const std::function<std::optional<Measure>(const Feature&)>& measure)
{
    Totals totals;
    for (const Feature& feature : features) {
        if (feature.kind == Kind::Point)
            continue;
        const std::optional<Measure> m = measure(feature);
        if (!m) {
            ++totals.unmeasured;
            continue;
        }
        if (feature.kind == Kind::Line)
            totals.lineLength += m->length;
        else {
            totals.polygonPerimeter += m->length;
            totals.polygonArea += m->area;
        }
    }
    return totals;
}

} // namespace features
