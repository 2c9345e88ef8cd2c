#pragma once
// The KML document that shows the captured points in a globe viewer: a
// fixed head (declaration, root, icon style), one placemark per point named
// "Pt n", and the closing lines; every line ended by CR LF, all ASCII.
#include <QByteArray>
#include <QList>
#include <QString>

namespace digitizefiles {

// The icon shown for every placemark.
extern const QString kKmlIconHref;

// How the value texts of the point table are read.
enum class KmlAngleForm {
    None,          // neither degree type: the values count as 0
    DegMinSec,     // d:m:s texts, cut after five decimals
    DecimalDegrees // the number at the start of the text
};

// The X and Y value texts of one point row (table columns 2 and 4).
struct KmlPointTexts {
    QString x;
    QString y;
};

// Orientation captions: "X Coord. EAST" makes longitudes positive, any
// other caption negative; "Y Coord. SOUTH" makes latitudes negative, any
// other positive. Compared exactly.
int KmlLongitudeSign(const QString& label1Caption);
int KmlLatitudeSign(const QString& label2Caption);

// Degrees of one value text in the given form.
double KmlDegrees(const QString& text, KmlAngleForm form);

// A coordinate as the document writes it: no blank, "-" for negatives and
// no "0" before the point (".5", "-.25", "6.12345").
QString KmlNumber(double value);

// "<coordinates>lon,lat</coordinates>"
QString KmlCoordinatesLine(double longitude, double latitude);

// The whole document, points numbered from 1 in list order.
QByteArray KmlDocumentText(const QList<KmlPointTexts>& points, KmlAngleForm form,
                           const QString& label1Caption, const QString& label2Caption);

} // namespace digitizefiles
