#pragma once
// A georeferenced GeoTIFF of the scan, which any GIS opens in place
// without side files: tiled, compressed, with overviews for quick display
// at every scale. Three ways to place it:
//  - warped into the map's system by the chosen transformation, north up,
//    each pixel resampled (bilinear; a palette scan keeps its palette and
//    takes the nearest pixel); outside the sheet stays 0;
//  - in place: the scan's own pixels with the affine transform as its
//    geotransform (exact for an affine fit, nothing resampled);
//  - with its control points: the scan's own pixels, the points and the
//    system embedded, for GIS programs to fit their own transformation.
// The file is written under a temporary name beside the target and moved
// over it only when complete: a cancelled or failed write leaves no
// partial file and keeps a previous one.
#include "digitize/core/ControlPoints.h"
#include "digitize/core/Transformation.h"

#include <QList>
#include <QString>

#include <functional>

namespace geotiff {

enum class Placement { Warped, InPlace, WithControlPoints };

struct Request {
    QString source;  // the scan, any image GDAL reads
    QString target;  // the GeoTIFF to write
    QString system;  // anything GDAL takes for a system: WKT, "EPSG:2154", PROJ text; "" for none
    Placement placement = Placement::Warped;
    georef::Method method = georef::Method::Affine; // the fit of Warped and InPlace
    QList<controlpoints::ControlPoint> points;      // the points switched on
};

// Called with the part done, 0 to 1; returning false cancels the write.
using Progress = std::function<bool(double done)>;

struct Outcome {
    bool written = false;
    bool cancelled = false;
    QString reason; // why it was not written, for the user; "" when cancelled
};

Outcome Write(const Request& request, const Progress& progress = {});

} // namespace geotiff
