// Writes the programs' icons as the PNG files of the desktop's hicolor
// theme, drawn by the same code as the windows' icons:
//   render_icons FOLDER ID_DIGITIZER ID_CONVERTER SIZE...
// gives FOLDER/hicolor/<size>x<size>/apps/<id>.png for each size.
#include "converter/window/ProgramIcon.h"
#include "digitize/window/ProgramIcon.h"

#include <QDir>
#include <QImage>
#include <QPainter>

#include <cstdio>
#include <cstdlib>

namespace {

bool Write(const QString& folder, const QString& id, int size, void (*draw)(QPainter&, int))
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter, size);
    painter.end();
    const QString apps = QStringLiteral("%1/hicolor/%2x%2/apps").arg(folder).arg(size);
    const QString file = apps + "/" + id + ".png";
    if (QDir().mkpath(apps) && image.save(file, "PNG"))
        return true;
    std::fprintf(stderr, "render_icons: cannot write %s\n", qPrintable(file));
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 5) {
        std::fputs("usage: render_icons FOLDER ID_DIGITIZER ID_CONVERTER SIZE...\n", stderr);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    bool written = true;
    for (int i = 4; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        written = Write(folder, QString::fromLocal8Bit(argv[2]), size, DrawDigitizerIcon) && written;
        written = Write(folder, QString::fromLocal8Bit(argv[3]), size, DrawConverterIcon) && written;
    }
    return written ? 0 : 1;
}
