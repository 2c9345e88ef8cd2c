// Every sidecar and export of a map written where the disk refuses the
// last bytes (a file-size limit stands in for a full disk), and sidecars
// read back that are not what they should be: a pipe, a device, a huge
// file. The previous file stays whole, and the user is told.
#include "digitize/core/ControlPoints.h"
#include "digitize/core/InfoFile.h"
#include "digitize/core/KmlDocument.h"
#include "digitize/core/PointExports.h"
#include "digitize/core/PositionsFile.h"
#include "digitize/core/SaveFile.h"
#include "digitize/core/SidecarRead.h"
#include "digitize/core/WorldFile.h"
#include "digitize/core/XyFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

QByteArray contentOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

// Runs body in a child process whose files may not grow past limit bytes
// (SIGXFSZ ignored, so that a write fails with EFBIG as on a full disk);
// the child's exit status.
int WithFileSizeLimit(rlim_t limit, const std::function<int()>& body)
{
    const pid_t child = ::fork();
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit fileSize{limit, limit};
        ::setrlimit(RLIMIT_FSIZE, &fileSize);
        ::_exit(body());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(SidecarFailure, ASaveThatRunsOutOfSpaceKeepsThePreviousFileAndSaysSo)
{
    QList<QStringList> rows;
    QList<std::optional<QPointF>> pixels;
    QList<controlpoints::ControlPoint> controls;
    std::vector<digitizefiles::ExportPoint> exports;
    std::vector<PointTable::Wgs84Point> wgs84;
    for (int i = 1; i <= 400; ++i) {
        rows << QStringList{QString::number(i), "E", QString::number(700000 + i), "N", QString::number(6600000 + i)};
        pixels << QPointF(i, i * 2);
        controls << controlpoints::ControlPoint{QPointF(i, i), QPointF(700000 + i, 6600000 + i)};
        exports.push_back({i, 3.0 + i * 1e-4, 46.5 + i * 1e-4, 700000.0 + i, 6600000.0 + i});
        wgs84.push_back({i, 3.0 + i * 1e-4, 46.5 + i * 1e-4});
    }
    infofile::MapInfo info;
    info.option1 = true;
    info.mapPath = QString(300, 'm');
    info.xLeft = info.xRight = info.yTop = info.yBottom = "700000";
    info.system = "LAMB93";
    const worldfile::GeoTransform transform{2.5, 0, 700000, 0, -2.5, 6600000};
    const QString wkt = QString(600, 'w');

    const struct {
        const char* file;
        QByteArray bytes;
    } sidecars[] = {
        {"sheet.txt", digitizefiles::XyFileText(rows)},
        {"sheet.positions", digitizefiles::PositionsFileText(pixels)},
        {"sheet.info", infofile::InfoFileText(info)},
        {"sheet.gcp", controlpoints::FileText(controls)},
        {"sheet.kml", digitizefiles::KmlWgs84DocumentText(wgs84)},
        {"sheet.jgw", worldfile::WorldFileText(transform)},
        {"sheet.prj", wkt.toUtf8()},
        {"sheet.jpg.aux.xml", worldfile::AuxFileText(wkt)},
        {"sheet.geojson", digitizefiles::GeoJsonText(exports)},
        {"sheet.gpx", digitizefiles::GpxText(exports)},
    };
    QTemporaryDir dir;
    const QByteArray previous = "previous\r\n";
    for (const auto& sidecar : sidecars) {
        SCOPED_TRACE(sidecar.file);
        const QString path = dir.filePath(sidecar.file);
        ASSERT_TRUE(digitizefiles::SaveFileWhole(path, previous));
        // Room for half of the file: its last bytes are refused.
        const int status = WithFileSizeLimit(rlim_t(sidecar.bytes.size() / 2), [&] {
            const QString told = digitizefiles::SaveFileOrExplain(path, sidecar.bytes, "the file");
            return told.startsWith("Unable to save " + path + ": ") ? 0 : 1;
        });
        EXPECT_EQ(status, 0) << "the failed save was not told";
        EXPECT_EQ(contentOf(path), previous);
    }
    // No temporary file is left behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), qsizetype(std::size(sidecars)));
}

TEST(SidecarFailure, OnlyRegularFilesOfABoundedSizeAreRead)
{
    QTemporaryDir dir;
    const QString regular = dir.filePath("sheet.gcp");
    ASSERT_TRUE(digitizefiles::SaveFileWhole(regular, "1 2 3 4\r\n"));
    const QString fifo = dir.filePath("fifo.gcp");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // Sparse: large on paper, nothing on the disk.
    const QString huge = dir.filePath("huge.txt");
    {
        QFile f(huge);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(qint64(2) << 30));
    }
    const QString exact = dir.filePath("exact.txt");
    ASSERT_TRUE(digitizefiles::SaveFileWhole(exact, QByteArray(1024, 'x')));

    using sidecar::ReadStatus;
    const struct {
        QString path;
        qint64 limit;
        ReadStatus status;
        const char* reason; // part of the words, for a refusal
    } cases[] = {
        {regular, sidecar::kMaxControlPointsFileBytes, ReadStatus::Read, ""},
        {exact, 1024, ReadStatus::Read, ""},
        {exact, 1023, ReadStatus::Refused, "larger than"},
        {dir.filePath("absent.gcp"), sidecar::kMaxControlPointsFileBytes, ReadStatus::Missing, ""},
        {fifo, sidecar::kMaxControlPointsFileBytes, ReadStatus::Refused, "not a regular file"},
        {"/dev/zero", sidecar::kMaxPointsFileBytes, ReadStatus::Refused, "not a regular file"},
        {dir.path(), sidecar::kMaxPointsFileBytes, ReadStatus::Refused, "not a regular file"},
        {huge, sidecar::kMaxPointsFileBytes, ReadStatus::Refused, "larger than 16 MiB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        QByteArray bytes = "stale";
        QString reason;
        EXPECT_EQ(sidecar::ReadSidecar(c.path, c.limit, &bytes, &reason), c.status);
        EXPECT_EQ(bytes, c.status == ReadStatus::Read ? contentOf(c.path) : QByteArray());
        if (c.status == ReadStatus::Refused) {
            EXPECT_TRUE(reason.contains(c.reason)) << reason.toStdString();
        }
    }
    // The information file too: its first 64 KiB of a regular file only.
    infofile::MapInfo info;
    EXPECT_FALSE(infofile::ReadInfoFile(fifo, &info));
    ASSERT_TRUE(digitizefiles::SaveFileWhole(dir.filePath("long.info"), " 0 \r\n 1 \r\n" + QByteArray(1 << 20, 'x')));
    EXPECT_TRUE(infofile::ReadInfoFile(dir.filePath("long.info"), &info));
    EXPECT_TRUE(info.option2);
    EXPECT_EQ(sidecar::ReadRefusedText(fifo, "it is not a regular file"),
              fifo + " was not read: it is not a regular file.");
}

} // namespace
