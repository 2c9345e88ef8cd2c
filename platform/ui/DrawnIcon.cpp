#include "DrawnIcon.h"

#include <QPainter>
#include <QPixmap>

namespace platform {

QIcon DrawnIcon(const std::function<void(QPainter& painter, int size)>& draw)
{
    QIcon icon;
    for (int size : {16, 32, 48, 64, 128}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        draw(painter, size);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace platform
