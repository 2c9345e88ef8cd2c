#include "PositionsFile.h"

#include "digitize/core/QtNumberText.h"
#include "digitize/core/SidecarNames.h"

namespace digitizefiles {

namespace {

const QString kUnknown = QStringLiteral("-");

bool isHeader(const QStringList& row)
{
    return row.value(PointTable::LabelColumn).trimmed().isEmpty();
}

} // namespace

QString PositionsFileName(const QString& xyPath)
{
    const QString base = sidecar::Base(xyPath);
    return base.isEmpty() ? QString() : base + QStringLiteral(".positions");
}

QByteArray PositionsFileText(const QList<std::optional<QPointF>>& pixels)
{
    QString text;
    for (const std::optional<QPointF>& p : pixels) {
        text += p ? numbertext::DecimalText(p->x()) + QLatin1Char(' ') + numbertext::DecimalText(p->y()) : kUnknown;
        text += QStringLiteral("\r\n");
    }
    return text.toUtf8();
}

QList<std::optional<QPointF>> ReadPositions(const QByteArray& bytes)
{
    QList<std::optional<QPointF>> positions;
    QString text = QString::fromUtf8(bytes);
    text.remove(QLatin1Char('\r'));
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();
    for (const QString& line : lines) {
        const QStringList fields = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (fields.size() == 2 && numbertext::IsNumber(fields[0]) && numbertext::IsNumber(fields[1]))
            positions << QPointF(numbertext::LeadingNumber(fields[0]), numbertext::LeadingNumber(fields[1]));
        else
            positions << std::nullopt;
    }
    return positions;
}

QList<PointTable::Point> RestoredPoints(calibration::CoordinateType type, const QList<QStringList>& rows,
                                        const QList<std::optional<QPointF>>& pixels, double twipsPerPixelX,
                                        double twipsPerPixelY)
{
    QList<QStringList> pointRows;
    for (const QStringList& row : rows)
        if (row.size() >= PointTable::ColumnCount && !isHeader(row))
            pointRows << row;
    const bool placed = pixels.size() == pointRows.size();
    QList<PointTable::Point> points;
    for (qsizetype i = 0; i < pointRows.size() && points.size() < PointTable::kMaxPoints; ++i) {
        const QStringList& row = pointRows[i];
        PointTable::Point point =
            PointTable::MakePoint(type, row[PointTable::XLetterColumn], row[PointTable::XColumn],
                                  row[PointTable::YLetterColumn], row[PointTable::YColumn]);
        if (placed && pixels[i]) {
            point.position = QPointF(pixels[i]->x() * twipsPerPixelX, pixels[i]->y() * twipsPerPixelY);
            point.hasPosition = true;
        }
        points << point;
    }
    return points;
}

} // namespace digitizefiles
