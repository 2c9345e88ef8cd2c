#include "KmlDocument.h"

#include "digitize/core/AngleText.h"
#include "digitize/core/Calibration.h"
#include "digitize/core/PointTable.h"
#include "digitize/core/QtNumberText.h"

#include <QStringList>

namespace digitizefiles {

const QString kKmlIconHref =
    QStringLiteral("https://maps.gstatic.com/mapfiles/kml/pushpin/ylw-pushpin.png");

namespace {

const QString kLineEnd = QStringLiteral("\r\n");

// d:m:s values are cut, never rounded, to this many steps per degree
// (five decimals).
constexpr double kDmsStepsPerDegree = 100000.0;

QStringList headLines()
{
    return {
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"),
        QStringLiteral("<kml xmlns=\"http://www.opengis.net/kml/2.2\">"),
        QStringLiteral("<extrude>0</extrude>"),
        QStringLiteral("<tessellate>0</tessellate>"),
        QStringLiteral("<Document>"),
        QStringLiteral("     <IconStyle>"),
        QStringLiteral("<Icon>"),
        QStringLiteral("<href>") + kKmlIconHref + QStringLiteral("</href>"),
        QStringLiteral("<scale>0.05</scale>"),
        QStringLiteral("</Icon>"),
        QStringLiteral("</IconStyle>"),
    };
}

QStringList placemarkLines(int number, const QString& coordinatesLine)
{
    return {
        QStringLiteral("<Placemark>"),
        QStringLiteral("<name>") + PointTable::PointLabel(number) + QStringLiteral("</name>"),
        QStringLiteral("<description>Pt</description>"),
        QStringLiteral("<Point>"),
        coordinatesLine,
        QStringLiteral("</Point>"),
        QStringLiteral("</Placemark>"),
    };
}

QByteArray documentOf(const std::vector<PointTable::Wgs84Point>& points)
{
    QStringList lines = headLines();
    for (const PointTable::Wgs84Point& point : points)
        lines += placemarkLines(point.number, KmlCoordinatesLine(point.longitude, point.latitude));
    lines << QStringLiteral("</Document>") << QStringLiteral("</kml>");
    return (lines.join(kLineEnd) + kLineEnd).toUtf8();
}

} // namespace

KmlAngleForm KmlAngleFormOf(calibration::CoordinateType type)
{
    switch (type) {
    case calibration::CoordinateType::DecimalDegrees: return KmlAngleForm::DecimalDegrees;
    case calibration::CoordinateType::DegMinSec: return KmlAngleForm::DegMinSec;
    case calibration::CoordinateType::Meters:
    case calibration::CoordinateType::Unselected: break;
    }
    return KmlAngleForm::None;
}

int KmlLongitudeSign(const QString& label1Caption)
{
    return label1Caption == calibration::kEastCaption ? 1 : -1;
}

int KmlLatitudeSign(const QString& label2Caption)
{
    return label2Caption == calibration::kSouthCaption ? -1 : 1;
}

double KmlDegrees(double value, KmlAngleForm form)
{
    switch (form) {
    case KmlAngleForm::DecimalDegrees:
        return value;
    case KmlAngleForm::DegMinSec:
        return angletext::FloorSteps(value, kDmsStepsPerDegree) / kDmsStepsPerDegree;
    case KmlAngleForm::None:
        break;
    }
    return 0.0;
}

QString KmlNumber(double value)
{
    return numbertext::BasicNumberText(value).remove(QLatin1Char(' '));
}

QString KmlCoordinatesLine(double longitude, double latitude)
{
    QString line = QStringLiteral("<coordinates>") + KmlNumber(longitude) + QLatin1Char(',')
                   + KmlNumber(latitude) + QStringLiteral("</coordinates>");
    return line.remove(QLatin1Char(' '));
}

QByteArray KmlDocumentText(const std::vector<std::pair<double, double>>& points, KmlAngleForm form,
                           const QString& label1Caption, const QString& label2Caption)
{
    const int xSign = KmlLongitudeSign(label1Caption);
    const int ySign = KmlLatitudeSign(label2Caption);
    std::vector<PointTable::Wgs84Point> places;
    for (const auto& [x, y] : points)
        places.push_back({int(places.size()) + 1, xSign * KmlDegrees(x, form), ySign * KmlDegrees(y, form)});
    return documentOf(places);
}

QByteArray KmlWgs84DocumentText(const std::vector<PointTable::Wgs84Point>& points)
{
    return documentOf(points);
}

} // namespace digitizefiles
