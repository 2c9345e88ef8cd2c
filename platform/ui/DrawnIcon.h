#pragma once
// A program icon drawn at run time, so that it stays sharp at every size the
// desktop asks for: draw paints one size on a transparent, antialiased
// pixmap of size x size pixels.
#include <QIcon>

#include <functional>

class QPainter;

namespace platform {

QIcon DrawnIcon(const std::function<void(QPainter& painter, int size)>& draw);

} // namespace platform
