#pragma once
// The KML document that shows the captured points in a globe viewer: a
// fixed head (declaration, root, icon style), one placemark per point named
// "Pt n", and the closing lines; every line ended by CR LF, all ASCII.
#include "digitize/core/Calibration.h"
#include "digitize/core/PointTable.h"

#include <QByteArray>
#include <QString>

#include <utility>
#include <vector>

namespace digitizefiles {

// The icon shown for every placemark.
extern const QString kKmlIconHref;

// How the coordinates of the point table give degrees.
enum class KmlAngleForm {
    None,          // neither degree type: the values count as 0
    DegMinSec,     // the degrees cut after five decimals (noise aside, as in
                   // angletext::FloorSteps)
    DecimalDegrees // the coordinates as they are
};

// The form of the selected coordinate type.
KmlAngleForm KmlAngleFormOf(calibration::CoordinateType type);

// Orientation captions: "X Coord. EAST" makes longitudes positive, any
// other caption negative; "Y Coord. SOUTH" makes latitudes negative, any
// other positive. Compared exactly.
int KmlLongitudeSign(const QString& label1Caption);
int KmlLatitudeSign(const QString& label2Caption);

// Degrees of one coordinate of the point table in the given form.
double KmlDegrees(double value, KmlAngleForm form);

// A coordinate as the document writes it: no blank, "-" for negatives and
// no "0" before the point (".5", "-.25", "6.12345").
QString KmlNumber(double value);

// "<coordinates>lon,lat</coordinates>"
QString KmlCoordinatesLine(double longitude, double latitude);

// The whole document for the (X, Y) coordinates of the points, numbered
// from 1 in list order.
QByteArray KmlDocumentText(const std::vector<std::pair<double, double>>& points, KmlAngleForm form,
                           const QString& label1Caption, const QString& label2Caption);

// The document of a map in a grid system: each point at its WGS84
// longitude and latitude, named by its number in the table.
QByteArray KmlWgs84DocumentText(const std::vector<PointTable::Wgs84Point>& points);

} // namespace digitizefiles
