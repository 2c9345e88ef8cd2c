#include "PointTable.h"

#include "digitize/core/QtNumberText.h"

#include "numbers/NumberText.h"

#include <algorithm>

namespace {

QString degreesText(double degrees)
{
    return QString::fromStdString(numtext::Fixed(degrees, PointTable::kWgs84Decimals));
}

} // namespace

PointTable::Point PointTable::FromCapture(const calibration::CapturedPoint& captured, const QString& xLetter,
                                          const QString& yLetter, QPointF position)
{
    Point point;
    point.position = position;
    point.hasPosition = true;
    point.x = captured.x;
    point.y = captured.y;
    point.exactX = captured.exactX;
    point.exactY = captured.exactY;
    point.xLetter = xLetter;
    point.yLetter = yLetter;
    point.xText = captured.xText;
    point.yText = captured.yText;
    return point;
}

PointTable::Point PointTable::MakePoint(calibration::CoordinateType type, const QString& xLetter,
                                        const QString& xText, const QString& yLetter, const QString& yText,
                                        QPointF position)
{
    Point point;
    point.position = position;
    point.hasPosition = !position.isNull();
    point.x = point.exactX = calibration::ReadTableText(type, xText);
    point.y = point.exactY = calibration::ReadTableText(type, yText);
    point.xLetter = xLetter;
    point.yLetter = yLetter;
    point.xText = xText;
    point.yText = yText;
    return point;
}

QString PointTable::PointLabel(int n)
{
    return QStringLiteral("Pt ") + numbertext::IntegerText(n);
}

PointTable::PointTable(QObject* parent)
    : QObject(parent)
{
}

int PointTable::Count() const { return int(m_points.size()); }
int PointTable::NextNumber() const { return Count() + 1; }
bool PointTable::IsFull() const { return Count() >= kMaxPoints; }
bool PointTable::HoldsPoint(int row) const { return row >= 1 && row <= Count(); }
const PointTable::Point& PointTable::At(int n) const { return m_points.at(n - 1); }

bool PointTable::Append(const Point& point)
{
    if (IsFull())
        return false;
    m_points.append(point);
    m_changedSinceSave = true;
    emit rowsChanged(Count(), Count());
    return true;
}

bool PointTable::Remove(int n)
{
    if (!HoldsPoint(n))
        return false;
    const int lastRow = Count();
    m_points.removeAt(n - 1);
    m_changedSinceSave = true;
    emit rowsChanged(n, lastRow); // the last row is empty now
    return true;
}

bool PointTable::Insert(int n, const Point& point)
{
    if (IsFull() || n < 1 || n > NextNumber())
        return false;
    m_points.insert(n - 1, point);
    m_changedSinceSave = true;
    emit rowsChanged(n, Count());
    return true;
}

void PointTable::Replace(const QList<Point>& points)
{
    const int lastRow = std::max(Count(), int(points.size()));
    m_points = points.mid(0, kMaxPoints);
    m_changedSinceSave = true;
    if (lastRow > 0)
        emit rowsChanged(1, std::min(lastRow, int(kMaxPoints)));
}

void PointTable::Rewrite(const QList<Point>& points)
{
    const qsizetype count = std::min(points.size(), m_points.size());
    for (qsizetype i = 0; i < count; ++i) {
        const Point& was = m_points[i];
        const Point& now = points[i];
        if (was.exactX != now.exactX || was.exactY != now.exactY || was.xLetter != now.xLetter
            || was.yLetter != now.yLetter)
            m_changedSinceSave = true;
        m_points[i] = now;
    }
    if (count > 0)
        emit rowsChanged(1, int(count));
}

void PointTable::Clear()
{
    const int lastRow = Count();
    m_points.clear();
    m_changedSinceSave = false;
    if (lastRow > 0)
        emit rowsChanged(1, lastRow);
}

bool PointTable::HasUnsavedPoints() const { return m_changedSinceSave && Count() > 0; }
void PointTable::MarkSaved() { m_changedSinceSave = false; }

void PointTable::SetWgs84(const Wgs84Of& wgs84Of)
{
    for (Point& point : m_points) {
        point.hasWgs84 = wgs84Of && wgs84Of(point.x, point.y, &point.longitude, &point.latitude);
        if (!point.hasWgs84)
            point.longitude = point.latitude = 0;
    }
    if (Count() > 0)
        emit rowsChanged(1, Count());
}

std::vector<PointTable::Wgs84Point> PointTable::Wgs84Points() const
{
    std::vector<Wgs84Point> points;
    for (int n = 1; n <= Count(); ++n)
        if (At(n).hasWgs84)
            points.push_back({n, At(n).longitude, At(n).latitude});
    return points;
}

std::vector<std::pair<double, double>> PointTable::Coordinates() const
{
    std::vector<std::pair<double, double>> coordinates;
    coordinates.reserve(size_t(Count()));
    for (const Point& point : m_points)
        coordinates.emplace_back(point.x, point.y);
    return coordinates;
}

QString PointTable::CellText(int row, int column) const
{
    if (row == 0) {
        switch (column) {
        case XColumn: return QStringLiteral(" X coord");
        case YColumn: return QStringLiteral(" Y coord");
        case LongitudeColumn: return QStringLiteral(" Lon. WGS84");
        case LatitudeColumn: return QStringLiteral(" Lat. WGS84");
        default: return QString();
        }
    }
    if (!HoldsPoint(row))
        return QString();
    const Point& point = At(row);
    switch (column) {
    case LabelColumn: return PointLabel(row);
    case XLetterColumn: return point.xLetter;
    case XColumn: return point.xText;
    case YLetterColumn: return point.yLetter;
    case YColumn: return point.yText;
    case LongitudeColumn: return point.hasWgs84 ? degreesText(point.longitude) : QString();
    case LatitudeColumn: return point.hasWgs84 ? degreesText(point.latitude) : QString();
    default: return QString();
    }
}

QList<QStringList> PointTable::RowTexts() const
{
    QList<QStringList> rows;
    for (int row = 0; row <= Count(); ++row) {
        QStringList cells;
        for (int column = 0; column < ColumnCount; ++column)
            cells << CellText(row, column);
        rows << cells;
    }
    return rows;
}
