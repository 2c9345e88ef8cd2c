#include "PointExports.h"

#include "digitize/core/PointTable.h"
#include "numbers/NumberText.h"

#include <string>

namespace digitizefiles {

namespace {

// Every digit that reads back the same double: JSON and XML both take the
// plain and the exponent form.
std::string number(double value)
{
    return numtext::Shortest(value);
}

} // namespace

QByteArray GeoJsonText(const std::vector<ExportPoint>& points)
{
    std::string text = "{\n\"type\": \"FeatureCollection\",\n\"features\": [";
    const char* separator = "\n";
    for (const ExportPoint& p : points) {
        text += separator;
        text += "{\"type\": \"Feature\", \"geometry\": {\"type\": \"Point\", \"coordinates\": [" + number(p.longitude)
                + ", " + number(p.latitude) + "]}, \"properties\": {\"number\": " + numtext::Integer(p.number)
                + ", \"x\": " + number(p.x) + ", \"y\": " + number(p.y) + "}}";
        separator = ",\n";
    }
    text += "\n]\n}\n";
    return QByteArray::fromStdString(text);
}

QByteArray GpxText(const std::vector<ExportPoint>& points)
{
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                       "<gpx version=\"1.1\" creator=\"digitize\" xmlns=\"http://www.topografix.com/GPX/1/1\">\n";
    for (const ExportPoint& p : points)
        text += "<wpt lat=\"" + number(p.latitude) + "\" lon=\"" + number(p.longitude) + "\"><name>"
                + PointTable::PointLabel(p.number).toStdString() + "</name></wpt>\n";
    text += "</gpx>\n";
    return QByteArray::fromStdString(text);
}

} // namespace digitizefiles
