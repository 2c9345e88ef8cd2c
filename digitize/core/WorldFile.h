#pragma once
// The files that let GIS programs open a scan in place: the world file
// beside the image (six lines: the pixel's size and turn, then the map
// coordinates of the centre of the top-left pixel), the system's WKT in a
// .prj, and GDAL's side file (<image>.aux.xml) with the same system, which
// GDAL reads for image formats whose drivers do not read a .prj.
#include "digitize/core/Calibration.h"

#include <QByteArray>
#include <QPointF>
#include <QString>

namespace worldfile {

// From image pixels (0, 0 at the top-left corner of the top-left pixel) to
// map coordinates: x = c + a px + b py, y = f + d px + e py.
struct GeoTransform {
    double a = 1, b = 0, c = 0;
    double d = 0, e = 1, f = 0;

    QPointF Map(QPointF pixel) const;
};

// The transform of a map calibrated by its four edges, on an image of the
// given size in pixels: the edges are those of the image's outer border.
GeoTransform FromEdges(const calibration::Edges& edges, double widthPixels, double heightPixels);

// The world file's name for an image: its extension's first and last
// letters then "w" (".jpg" gives ".jgw", ".png" ".pgw", ".tif" ".tfw",
// ".bmp" ".bpw"); "" for an image without extension.
QString WorldFileName(const QString& imagePath);
// The image's name less its extension, then ".prj".
QString PrjFileName(const QString& imagePath);
// The image's name then ".aux.xml".
QString AuxFileName(const QString& imagePath);

// The six lines, LF ended: a, d, b, e, then the centre of the top-left
// pixel, every number with all the digits that read back the same.
QByteArray WorldFileText(const GeoTransform& transform);

// GDAL's side file holding the system as WKT.
QByteArray AuxFileText(const QString& wkt);

} // namespace worldfile
