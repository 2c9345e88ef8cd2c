#include "ProgramIcon.h"

#include "platform/ui/DrawnIcon.h"

#include <QPainter>
#include <QPainterPath>

void DrawDigitizerIcon(QPainter& p, int size)
{
    const QRectF sheet(size * 0.1, size * 0.1, size * 0.8, size * 0.8);
    p.setPen(QPen(QColor(90, 80, 50), size / 32.0));
    p.setBrush(QColor(230, 220, 180));
    p.drawRect(sheet);

    // Grid lines of the map, then a river.
    p.setPen(QPen(QColor(60, 90, 160), size / 48.0));
    for (double t : {1.0 / 3, 2.0 / 3}) {
        p.drawLine(QPointF(sheet.left() + t * sheet.width(), sheet.top()),
                   QPointF(sheet.left() + t * sheet.width(), sheet.bottom()));
        p.drawLine(QPointF(sheet.left(), sheet.top() + t * sheet.height()),
                   QPointF(sheet.right(), sheet.top() + t * sheet.height()));
    }
    p.setPen(QPen(QColor(40, 120, 200), size / 20.0, Qt::SolidLine, Qt::RoundCap));
    QPainterPath river(QPointF(sheet.left(), sheet.bottom() - size * 0.1));
    river.cubicTo(QPointF(size * 0.4, size * 0.5), QPointF(size * 0.6, size * 0.9), sheet.topRight() + QPointF(0, size * 0.15));
    p.setBrush(Qt::NoBrush);
    p.drawPath(river);

    // The captured point: a red mark, as on the map.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 0, 0));
    p.drawEllipse(QPointF(size * 0.62, size * 0.38), size * 0.11, size * 0.11);
}

QIcon DigitizerIcon()
{
    return platform::DrawnIcon(DrawDigitizerIcon);
}
