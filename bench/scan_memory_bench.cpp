// Memory of opening a large scan in the digitizer, against the scan's
// decoded size (4 bytes a pixel), which is the least any viewer that keeps
// the image needs.
// Usage: scan_memory_bench [WIDTH HEIGHT]   (default 20000 15000)
// The scan is made in a separate process, so that the figure measured is
// only that of opening it: the peak resident size (VmHWM) of a process that
// starts the window and opens the map through the same path as the map
// chooser.
#include "digitize/window/Form1.h"

#include "ProcessFigures.h"

#include "numbers/NumberText.h"
#include "platform/ui/MessageBox.h"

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
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>

namespace {

const QString kScan = QStringLiteral("/tmp/scan_memory_bench.jpg");

using benchfigures::IntegerArgument;
using benchfigures::PeakKiB;

// What the opening process reports: the scan's size, the peak memory before
// and after opening it, and the seconds it took, on one line.
struct OpenReport {
    long long width = 0, height = 0, beforeKiB = 0, afterKiB = 0;
    double seconds = 0;
};

std::string ReportLine(const OpenReport& r)
{
    return numtext::Integer(r.width) + ' ' + numtext::Integer(r.height) + ' ' + numtext::Integer(r.beforeKiB) + ' '
           + numtext::Integer(r.afterKiB) + ' ' + numtext::Shortest(r.seconds) + '\n';
}

bool ReadReport(std::string_view line, OpenReport* r)
{
    long long* integers[] = {&r->width, &r->height, &r->beforeKiB, &r->afterKiB};
    for (long long* value : integers) {
        const numtext::LeadingInteger read = numtext::ReadLeadingInteger(line);
        if (read.length == 0)
            return false;
        *value = read.value;
        line.remove_prefix(read.length);
    }
    const numtext::Leading seconds = numtext::ReadLeading(line);
    r->seconds = seconds.value;
    return seconds.length > 0;
}

int MakeScan(long long width, long long height)
{
    QImage scan(int(width), int(height), QImage::Format_RGB32);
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
    // A scan that cannot be opened is told in a box; here it goes to the
    // error output instead of waiting for an answer no one gives.
    platform::setMessageScript([](const platform::MessageRequest& r) {
        std::cerr << r.text.toStdString() << '\n';
        return platform::MessageAnswer::Ok;
    });
    QImageReader::setAllocationLimit(0);
    OpenReport report;
    report.beforeKiB = PeakKiB();
    Form1 form;
    const auto start = std::chrono::steady_clock::now();
    form.OpenMap(kScan);
    report.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    report.afterKiB = PeakKiB();
    const QSize size = form.controls().Picture1->image().size();
    report.width = size.width();
    report.height = size.height();
    std::cout << ReportLine(report);
    return size.isEmpty() ? 1 : 0;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    if (args.value(1) == QLatin1String("--make"))
        return MakeScan(IntegerArgument(args.value(2)), IntegerArgument(args.value(3)));
    if (args.value(1) == QLatin1String("--open"))
        return OpenScan();

    const long long width = args.size() > 2 ? IntegerArgument(args.value(1)) : 20000;
    const long long height = args.size() > 2 ? IntegerArgument(args.value(2)) : 15000;
    std::cout << "Making a " << numtext::Integer(width) << " x " << numtext::Integer(height) << " scan in "
              << kScan.toStdString() << "..." << std::endl;
    const QStringList make = {QStringLiteral("--make"), QString::fromStdString(numtext::Integer(width)),
                              QString::fromStdString(numtext::Integer(height))};
    if (QProcess::execute(args.at(0), make) != 0) {
        std::cerr << "could not make the scan\n";
        return 1;
    }
    QProcess open;
    open.start(args.at(0), {QStringLiteral("--open")});
    open.waitForFinished(-1);
    OpenReport r;
    if (open.exitCode() != 0 || !ReadReport(open.readAllStandardOutput().toStdString(), &r)) {
        std::cerr << "opening the scan failed\n";
        return 1;
    }
    const double decodedMiB = double(r.width) * double(r.height) * 4 / (1024.0 * 1024.0);
    const double grownMiB = double(r.afterKiB - r.beforeKiB) / 1024.0;
    std::cout << "scan " << numtext::Integer(r.width) << " x " << numtext::Integer(r.height) << ", decoded size "
              << numtext::Fixed(decodedMiB, 0) << " MiB\n";
    std::cout << "peak memory: " << numtext::Fixed(double(r.beforeKiB) / 1024.0, 0) << " MiB before opening, "
              << numtext::Fixed(double(r.afterKiB) / 1024.0, 0) << " MiB after (+" << numtext::Fixed(grownMiB, 0)
              << " MiB), " << numtext::Fixed(r.seconds, 2) << " s\n";
    std::cout << "ratio growth / decoded size: " << numtext::Fixed(grownMiB / decodedMiB, 2) << "\n";
    QFile::remove(kScan);
    return 0;
}
