#pragma once
// The points of a map in a grid system for other programs, in WGS84
// longitude and latitude: a GeoJSON feature collection (RFC 7946) whose
// features carry the point's number and map coordinates, and GPX 1.1
// waypoints named "Pt n".
#include <QByteArray>

#include <vector>

namespace digitizefiles {

struct ExportPoint {
    int number = 0;
    double longitude = 0, latitude = 0; // WGS84 degrees
    double x = 0, y = 0;                // map coordinates
};

QByteArray GeoJsonText(const std::vector<ExportPoint>& points);
QByteArray GpxText(const std::vector<ExportPoint>& points);

} // namespace digitizefiles
