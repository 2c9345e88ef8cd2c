// What an installation gives the desktop: menu entries and AppStream
// metadata that the desktop's own validators accept, for programs, icons
// and a file type that exist.
#include "support/MissingTool.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {

const QString kSource = QStringLiteral(MAPTOOLS_SOURCE_DIR "/resources/");
// Where the build writes what it makes for an installation.
const QString kBuilt = QStringLiteral(MAPTOOLS_BIN_DIR "/../resources/share/");

const struct {
    const char* id;
    const char* program;
    const char* mimeTypes;
} kEntries[] = {
    {"org.maptools.digitize", "digitize", "image/jpeg;image/png;image/tiff;image/bmp;"},
    {"org.maptools.Tarvik", "Tarvik", "text/x-tarvik-coordinates;"},
};

QString Read(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return QString::fromUtf8(file.readAll());
}

QString Key(const QString& entry, const QString& key)
{
    const QRegularExpression line(QStringLiteral("^") + QRegularExpression::escape(key) + "=(.*)$",
                                  QRegularExpression::MultilineOption);
    return line.match(entry).captured(1);
}

// The tool's exit code with its output, or nothing without the tool.
std::optional<std::pair<int, QString>> Validate(const QString& tool, const QStringList& arguments)
{
    const QString path = QStandardPaths::findExecutable(tool);
    if (path.isEmpty())
        return std::nullopt;
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(path, arguments);
    if (!process.waitForFinished(60000))
        return std::make_pair(-1, QString());
    return std::make_pair(process.exitCode(), QString::fromUtf8(process.readAll()));
}

} // namespace

TEST(DesktopFiles, EntriesStartOurProgramsWithTheirIconsAndTypes)
{
    const QString mime = Read(kSource + "desktop/maptools-mime.xml");
    for (const auto& entry : kEntries) {
        SCOPED_TRACE(entry.id);
        const QString file = kSource + "desktop/" + entry.id + ".desktop";
        const QString text = Read(file);
        EXPECT_EQ(Key(text, "Exec"), QString(entry.program) + " %f");
        EXPECT_TRUE(QFile::exists(QStringLiteral(MAPTOOLS_BIN_DIR "/") + entry.program));
        EXPECT_EQ(Key(text, "MimeType"), entry.mimeTypes);
        EXPECT_EQ(Key(text, "Icon"), entry.id);
        for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
            EXPECT_TRUE(QFile::exists(kBuilt + QStringLiteral("icons/hicolor/%1x%1/apps/").arg(size) + entry.id + ".png"))
                << size;
        const QString metainfo = Read(kBuilt + entry.id + ".metainfo.xml");
        EXPECT_TRUE(metainfo.contains(QStringLiteral("<launchable type=\"desktop-id\">") + entry.id + ".desktop<"));
        EXPECT_TRUE(metainfo.contains(QStringLiteral("<binary>") + entry.program + "<"));
    }
    // The converter's type is the one the shared MIME database learns.
    EXPECT_TRUE(mime.contains("<mime-type type=\"text/x-tarvik-coordinates\">"));
    EXPECT_TRUE(mime.contains("<glob pattern=\"*.cvd\"/>"));
}

// The digitizer is offered for these images by the desktop: Qt must read
// each (TIFF needs Qt's image format plugins, a dependency of the package).
TEST(DesktopFiles, TheDigitizerReadsEveryImageTypeItIsOfferedFor)
{
    const QString entry = Read(kSource + "desktop/" + kEntries[0].id + ".desktop");
    const QList<QByteArray> readable = QImageReader::supportedMimeTypes();
    const QStringList offered = Key(entry, "MimeType").split(';', Qt::SkipEmptyParts);
    ASSERT_FALSE(offered.isEmpty());
    for (const QString& type : offered)
        EXPECT_TRUE(readable.contains(type.toUtf8())) << type.toStdString();
}

TEST(DesktopFiles, ValidatorsAcceptThem)
{
    for (const auto& entry : kEntries) {
        SCOPED_TRACE(entry.id);
        const auto desktop = Validate("desktop-file-validate", {kSource + "desktop/" + entry.id + ".desktop"});
        if (!desktop)
            SKIP_WITHOUT("desktop-file-validate");
        EXPECT_EQ(desktop->first, 0) << desktop->second.toStdString();
        EXPECT_FALSE(desktop->second.contains(QRegularExpression("error|warning"))) << desktop->second.toStdString();

        const auto metainfo = Validate("appstreamcli", {"validate", "--no-net", kBuilt + entry.id + ".metainfo.xml"});
        if (!metainfo)
            SKIP_WITHOUT("appstreamcli");
        EXPECT_EQ(metainfo->first, 0) << metainfo->second.toStdString();
    }
}
