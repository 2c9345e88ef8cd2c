#include "MapPicture.h"

#include "platform/ui/MouseCodes.h"
#include "platform/ui/Twips.h"

#include <QFileInfo>
#include <QImageReader>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <cmath>

using platform::mouseButtonCode;
using platform::pixelsToTwipsX;
using platform::shiftCode;
using platform::pixelsToTwipsY;
using platform::twipsPerPixelX;
using platform::twipsPerPixelY;

namespace {

// Why an image could not be read, in the user's words.
QString failureReason(const QString& path, const QImageReader& reader)
{
    const QFileInfo file(path);
    if (!file.exists())
        return QStringLiteral("the file does not exist");
    if (!file.isFile())
        return QStringLiteral("it is not a file");
    if (!file.isReadable())
        return QStringLiteral("the file cannot be read");
    return QStringLiteral("it is not an image the program can read (") + reader.errorString()
           + QStringLiteral(")");
}

} // namespace

MapPicture::MapPicture(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    resize(0, 0);
}

bool MapPicture::LoadImage(const QString& path, QString* reason)
{
    // Scanned maps may be far larger than Qt's default allocation limit.
    QImageReader::setAllocationLimit(0);
    QImageReader reader(path);
    QImage loaded;
    if (!reader.read(&loaded)) {
        Clear();
        if (reason)
            *reason = failureReason(path, reader);
        return false;
    }
    SetImage(std::move(loaded));
    return true;
}

void MapPicture::SetImage(QImage image)
{
    m_image = std::move(image);
    m_marks.clear();
    resize(m_image.size());
    update();
}

void MapPicture::Clear()
{
    SetImage(QImage());
}

void MapPicture::DrawCircle(double xTwips, double yTwips, double radiusTwips, QColor color)
{
    m_marks.push_back(Mark{QPointF(xTwips, yTwips), radiusTwips, color});
    update(markRectPixels(m_marks.back()));
}

QRect MapPicture::markRectPixels(const Mark& mark) const
{
    const double cx = mark.centreTwips.x() / twipsPerPixelX();
    const double cy = mark.centreTwips.y() / twipsPerPixelY();
    const double rx = mark.radiusTwips / twipsPerPixelX();
    const double ry = mark.radiusTwips / twipsPerPixelY();
    return QRectF(cx - rx, cy - ry, 2 * rx, 2 * ry).toAlignedRect().adjusted(-2, -2, 2, 2);
}

double MapPicture::WidthTwips() const { return pixelsToTwipsX(width()); }
double MapPicture::HeightTwips() const { return pixelsToTwipsY(height()); }
double MapPicture::LeftTwips() const { return pixelsToTwipsX(x()); }
double MapPicture::TopTwips() const { return pixelsToTwipsY(y()); }

void MapPicture::SetLeftTwips(double left)
{
    move(int(std::lround(left / twipsPerPixelX())), y());
}

void MapPicture::SetTopTwips(double top)
{
    move(x(), int(std::lround(top / twipsPerPixelY())));
}

void MapPicture::paintEvent(QPaintEvent* event)
{
    // Only the exposed part is drawn: a scan can be far larger than the
    // screen.
    QPainter painter(this);
    const QRect exposed = event->rect();
    painter.fillRect(exposed, palette().window());
    if (!m_image.isNull())
        painter.drawImage(exposed.topLeft(), m_image, exposed);
    painter.setRenderHint(QPainter::Antialiasing);
    for (const Mark& mark : m_marks) {
        if (!markRectPixels(mark).intersects(exposed))
            continue;
        painter.setPen(mark.color);
        painter.setBrush(mark.color);
        painter.drawEllipse(QPointF(mark.centreTwips.x() / twipsPerPixelX(), mark.centreTwips.y() / twipsPerPixelY()),
                            mark.radiusTwips / twipsPerPixelX(), mark.radiusTwips / twipsPerPixelY());
    }
}

void MapPicture::mousePressEvent(QMouseEvent* event)
{
    const QPointF p = event->position();
    emit mouseDown(mouseButtonCode(event->button()), shiftCode(event->modifiers()), pixelsToTwipsX(p.x()),
                   pixelsToTwipsY(p.y()));
}

void MapPicture::mouseMoveEvent(QMouseEvent* event)
{
    const QPointF p = event->position();
    emit mouseMove(mouseButtonCode(event->buttons()), shiftCode(event->modifiers()), pixelsToTwipsX(p.x()),
                   pixelsToTwipsY(p.y()));
}
