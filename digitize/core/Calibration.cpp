#include "Calibration.h"

#include "digitize/core/AngleText.h"
#include "digitize/core/QtNumberText.h"

#include <cmath>

namespace calibration {

const QString kEastCaption = QStringLiteral("X Coord. EAST");
const QString kWestCaption = QStringLiteral("X Coord. WEST");
const QString kNorthCaption = QStringLiteral("Y Coord. NORTH");
const QString kSouthCaption = QStringLiteral("Y Coord. SOUTH");

namespace {

// Decimal degrees are kept to five decimals.
constexpr double kDecimalDegreeScale = 100000.0;
// Removal compares positions and distances to four decimals.
constexpr double kRemovalScale = 10000.0;

// Degrees, minutes and seconds: three fields at most.
constexpr int kMaxDmsColons = 2;

bool isDmsText(const QString& text)
{
    const QString t = text.trimmed();
    bool digit = false;
    int colons = 0;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (c.isDigit() && c.unicode() < 128)
            digit = true;
        else if (c == QLatin1Char('-') || c == QLatin1Char('+')) {
            if (i != 0)
                return false;
        } else if (c == QLatin1Char(':')) {
            if (++colons > kMaxDmsColons)
                return false;
        } else if (c != QLatin1Char(' '))
            return false;
    }
    return digit;
}

} // namespace

bool EdgeGivesNumber(CoordinateType type, const QString& text)
{
    if (type == CoordinateType::DegMinSec)
        return isDmsText(text);
    return numbertext::IsNumber(text);
}

double EdgeValue(CoordinateType type, const QString& text)
{
    if (type == CoordinateType::DegMinSec)
        return Degre2Decimal(text);
    return numbertext::LeadingNumber(text);
}

std::optional<Edges> ReadEdges(CoordinateType type, const EdgeTexts& texts)
{
    for (const QString* t : {&texts.left, &texts.right, &texts.top, &texts.bottom})
        if (!EdgeGivesNumber(type, *t))
            return std::nullopt;
    return ReadEdgesLeniently(type, texts);
}

Edges ReadEdgesLeniently(CoordinateType type, const EdgeTexts& texts)
{
    Edges e;
    e.left = EdgeValue(type, texts.left);
    e.right = EdgeValue(type, texts.right);
    e.top = EdgeValue(type, texts.top);
    e.bottom = EdgeValue(type, texts.bottom);
    return e;
}

std::optional<double> Interpolate(double atStart, double atEnd, double extent, double position)
{
    if (!(extent > 0))
        return std::nullopt;
    return atStart + ((atEnd - atStart) / extent) * position;
}

double RoundForType(CoordinateType type, double value)
{
    switch (type) {
    case CoordinateType::Meters:
        return std::floor(value);
    case CoordinateType::DecimalDegrees:
        // 2 + 0.001 * 249.5 is 2.2495 less a hair of noise: it shows as
        // 2.2495, not 2.24949.
        return angletext::FloorSteps(value, kDecimalDegreeScale) / kDecimalDegreeScale;
    case CoordinateType::DegMinSec:
    case CoordinateType::Unselected:
        break;
    }
    return value;
}

QString TableText(CoordinateType type, double value)
{
    if (type == CoordinateType::DegMinSec)
        return Decimal2Degre(value);
    return numbertext::DecimalText(value);
}

double ReadTableText(CoordinateType type, const QString& text)
{
    // Tables written before rows followed the type may hold Deg:Min:Sec
    // rows under any type; a colon says which they are.
    if (text.contains(QLatin1Char(':')))
        return Degre2Decimal(text);
    return EdgeValue(type, text);
}

QString XLetter(const QString& label1Caption)
{
    return label1Caption == kEastCaption ? QStringLiteral("E") : QStringLiteral("W");
}

QString YLetter(const QString& label2Caption)
{
    return label2Caption == kNorthCaption ? QStringLiteral("N") : QStringLiteral("S");
}

QString XOrientation(double left, double right)
{
    return right > left ? kEastCaption : kWestCaption;
}

QString YOrientation(double top, double bottom)
{
    return bottom < top ? kNorthCaption : kSouthCaption;
}

Orientation OrientationOf(CoordinateType type, const EdgeTexts& texts)
{
    auto gives = [type](const QString& t) { return EdgeGivesNumber(type, t); };
    auto value = [type](const QString& t) { return EdgeValue(type, t); };
    Orientation orientation;
    if (gives(texts.left) && gives(texts.right))
        orientation.xCaption = XOrientation(value(texts.left), value(texts.right));
    if (gives(texts.top) && gives(texts.bottom))
        orientation.yCaption = YOrientation(value(texts.top), value(texts.bottom));
    return orientation;
}

CaptureStatus Capture(CoordinateType type, const EdgeTexts& texts, double width, double height,
                      double x, double y, CapturedPoint* point)
{
    if (!(width > 0) || !(height > 0))
        return CaptureStatus::NoMap;
    const std::optional<Edges> edges = ReadEdges(type, texts);
    if (!edges)
        return CaptureStatus::EdgeNotANumber;
    const double mapX = *Interpolate(edges->left, edges->right, width, x);
    const double mapY = *Interpolate(edges->top, edges->bottom, height, y);
    return CaptureAt(type, mapX, mapY, point);
}

CaptureStatus CaptureAt(CoordinateType type, double mapX, double mapY, CapturedPoint* point)
{
    // Edges near the limits of a double can overflow the arithmetic.
    if (!std::isfinite(mapX) || !std::isfinite(mapY))
        return CaptureStatus::EdgeNotANumber;
    point->exactX = mapX;
    point->exactY = mapY;
    point->x = RoundForType(type, mapX);
    point->y = RoundForType(type, mapY);
    point->xText = TableText(type, point->x);
    point->yText = TableText(type, point->y);
    return CaptureStatus::Ok;
}

double FloorTo4(double value)
{
    return std::floor(value * kRemovalScale) / kRemovalScale;
}

int NearestPoint(double cx, double cy, const std::vector<std::pair<double, double>>& points)
{
    double best = kRemovalThreshold;
    int bestIndex = -1;
    for (size_t i = 0; i < points.size(); ++i) {
        const double dx = cx - points[i].first;
        const double dy = cy - points[i].second;
        const double d = FloorTo4(std::sqrt(dx * dx + dy * dy));
        if (d <= best) {
            best = d;
            bestIndex = int(i);
        }
    }
    return bestIndex;
}

} // namespace calibration
