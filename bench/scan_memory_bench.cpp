// Memory of opening a large scan in the digitizer, against the scan's
// decoded size (4 bytes a pixel), which is the least any viewer that keeps
// the image needs.
// Usage: scan_memory_bench [WIDTH HEIGHT]   (default 20000 15000)
// The scan is made in a separate process, so that the figure measured is
// only that of opening it: the peak resident size (VmHWM) of a process that
// starts the window and opens the map through the same path as the map
// chooser.
#include "digitize/workspace/Form1.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QProcess>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

namespace {

const QString kScan = QStringLiteral("/tmp/scan_memory_bench.jpg");

long PeakKiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6));
    return -1;
}

int MakeScan(int width, int height)
{
    QImage scan(width, height, QImage::Format_RGB32);
    scan.fill(QColor(230, 220, 180));
    QPainter p(&scan);
    p.setPen(QPen(QColor(60, 90, 160), 8));
    for (int x = 0; x < width; x += 500)
        p.drawLine(x, 0, x, height);
    for (int y = 0; y < height; y += 500)
        p.drawLine(0, y, width, y);
    p.end();
    QImageWriter writer(kScan, "jpg");
    writer.setQuality(80);
    return writer.write(scan) ? 0 : 1;
}

int OpenScan()
{
    QImageReader::setAllocationLimit(0);
    const long before = PeakKiB();
    Form1 form;
    const auto start = std::chrono::steady_clock::now();
    form.OpenMap(kScan);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const long after = PeakKiB();
    const QSize size = form.Picture1->image().size();
    std::printf("%d %d %ld %ld %.2f\n", size.width(), size.height(), before, after, seconds);
    return size.isEmpty() ? 1 : 0;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    if (args.value(1) == QLatin1String("--make"))
        return MakeScan(args.value(2).toInt(), args.value(3).toInt());
    if (args.value(1) == QLatin1String("--open"))
        return OpenScan();

    const int width = args.size() > 2 ? args.value(1).toInt() : 20000;
    const int height = args.size() > 2 ? args.value(2).toInt() : 15000;
    std::printf("Making a %d x %d scan in %s...\n", width, height, qPrintable(kScan));
    if (QProcess::execute(args.at(0), {QStringLiteral("--make"), QString::number(width), QString::number(height)}) != 0) {
        std::fprintf(stderr, "could not make the scan\n");
        return 1;
    }
    QProcess open;
    open.start(args.at(0), {QStringLiteral("--open")});
    open.waitForFinished(-1);
    int w = 0, h = 0;
    long before = 0, after = 0;
    double seconds = 0;
    if (open.exitCode() != 0
        || std::sscanf(open.readAllStandardOutput().constData(), "%d %d %ld %ld %lf", &w, &h, &before, &after, &seconds) != 5) {
        std::fprintf(stderr, "opening the scan failed\n");
        return 1;
    }
    const double decodedMiB = double(w) * h * 4 / (1024.0 * 1024.0);
    const double grownMiB = (after - before) / 1024.0;
    std::printf("scan %d x %d, decoded size %.0f MiB\n", w, h, decodedMiB);
    std::printf("peak memory: %.0f MiB before opening, %.0f MiB after (+%.0f MiB), %.2f s\n", before / 1024.0,
                after / 1024.0, grownMiB, seconds);
    std::printf("ratio growth / decoded size: %.2f\n", grownMiB / decodedMiB);
    QFile::remove(kScan);
    return 0;
}
