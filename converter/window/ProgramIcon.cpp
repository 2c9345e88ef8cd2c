/*
 * Paints the program's icon at any pixel size: a blue disc, a pale graticule and a red arrow.
 * Every coordinate and pen width is proportional to size. ConverterIcon hands this painter to
 * platform::DrawnIcon.
 */
#include "ProgramIcon.h"

#include "platform/ui/DrawnIcon.h"

#include <QPainter>

#include <cmath>

void DrawConverterIcon(QPainter& p, int size)
{
    const QRectF disc(size * 0.06, size * 0.06, size * 0.88, size * 0.88);
    p.setPen(QPen(QColor(20, 60, 120), size / 24.0));
    p.setBrush(QColor(60, 130, 200));
    p.drawEllipse(disc);

    // Graticule: two meridians as ellipses, the central meridian and three parallels.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(235, 245, 255), size / 32.0));
    const QPointF c = disc.center();
    const double r = disc.width() / 2;
    p.drawEllipse(c, r * 0.45, r);
    p.drawLine(QPointF(c.x(), c.y() - r), QPointF(c.x(), c.y() + r));
    for (double t : {-0.5, 0.0, 0.5}) {
        const double y = c.y() + t * r;
        // A parallel at height t·r spans r·√(1−t²) each side, so each line ends on the circle. At
        // t = ±0.5 that is about 0.866·r.
        const double half = r * std::sqrt(1 - t * t);
        p.drawLine(QPointF(c.x() - half, y), QPointF(c.x() + half, y));
    }

    // A red arrow across it: the conversion.
    p.setPen(QPen(QColor(200, 30, 30), size / 14.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const QPointF from(size * 0.2, size * 0.72), to(size * 0.8, size * 0.36);
    p.drawLine(from, to);
    // The arrowhead is two short strokes drawn back from the tip.
    p.drawLine(to, to + QPointF(-size * 0.16, size * 0.0));
    p.drawLine(to, to + QPointF(-size * 0.06, size * 0.15));
}

QIcon ConverterIcon()
{
    return platform::DrawnIcon(DrawConverterIcon);
}
