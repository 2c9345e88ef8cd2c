// The files beside a map: the names of its sidecar files and the map
// information file (format, reader, writer).
#include "digitize/core/InfoFile.h"
#include "digitize/core/SidecarNames.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(SidecarNames, DropFourCharactersWithinTheExtension)
{
    struct Case {
        const char* map;
        const char* xy;
        const char* info;
        const char* kml;
    };
    const Case cases[] = {
        {"/maps/alps.jpg", "/maps/alps.txt", "/maps/alps.info", "/maps/alps.kml"},
        {"/maps/alps.jpeg", "/maps/alps..txt", "/maps/alps..info", "/maps/alps..kml"},
        {"/maps/alps.tiff5", "/maps/alps.t.txt", "/maps/alps.t.info", "/maps/alps.t.kml"},
        {"/maps/a,b \"c\".JPG", "/maps/a,b \"c\".txt", "/maps/a,b \"c\".info", "/maps/a,b \"c\".kml"},
        // The cut stays within the extension: beside its own map, never on
        // another map's name or in the parent folder.
        {"abcd", "abcd.txt", "abcd.info", "abcd.kml"},
        {"abc", "abc.txt", "abc.info", "abc.kml"},
        {"sd/a.j", "sd/a.txt", "sd/a.info", "sd/a.kml"},
        {"/maps/ab.jp", "/maps/ab.txt", "/maps/ab.info", "/maps/ab.kml"},
        {"/maps/plan", "/maps/plan.txt", "/maps/plan.info", "/maps/plan.kml"},
        {"/maps/.jpg", "/maps/.jpg.txt", "/maps/.jpg.info", "/maps/.jpg.kml"},
        {"/maps.v2/plan", "/maps.v2/plan.txt", "/maps.v2/plan.info", "/maps.v2/plan.kml"},
        {"", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.map);
        EXPECT_EQ(sidecar::XyFileName(QString::fromUtf8(c.map)), QString::fromUtf8(c.xy));
        EXPECT_EQ(sidecar::InfoFileName(QString::fromUtf8(c.map)), QString::fromUtf8(c.info));
        EXPECT_EQ(sidecar::KmlFileName(QString::fromUtf8(c.map)), QString::fromUtf8(c.kml));
    }
}

TEST(InfoFile, WritesTheTenLineLayout)
{
    QTemporaryDir dir;
    infofile::MapInfo info;
    info.option1 = true;
    info.mapPath = QStringLiteral("/maps/alps.jpg");
    info.xLeft = QStringLiteral("10000");
    info.xRight = QStringLiteral("15000");
    info.yTop = QStringLiteral("30000");
    info.yBottom = QStringLiteral("25000");
    info.xCaption = QStringLiteral("X Coord. EAST");
    info.yCaption = QStringLiteral("Y Coord. NORTH");
    const QString path = dir.filePath(QStringLiteral("alps.info"));
    QString error;
    ASSERT_TRUE(infofile::WriteInfoFile(path, info, &error)) << error.toStdString();
    EXPECT_EQ(readFile(path),
              QByteArray(" 1 \r\n 0 \r\n 0 \r\n/maps/alps.jpg\r\n10000\r\n15000\r\n30000\r\n25000\r\n"
                         "X Coord. EAST\r\nY Coord. NORTH\r\n"));
    // Written under another name, then renamed: nothing else is left.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("alps.info")});

    EXPECT_FALSE(infofile::WriteInfoFile(dir.filePath(QStringLiteral("no/such/dir/x.info")), info, &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(InfoFile, RoundTripKeepsTextsWhole)
{
    QTemporaryDir dir;
    infofile::MapInfo info;
    info.option2 = true;
    info.mapPath = QStringLiteral("/maps/Val d'Isère, \"north\".jpg");
    info.xLeft = QStringLiteral("6:00:00");
    info.xRight = QStringLiteral("7:05:00");
    info.yTop = QStringLiteral("46:00:00");
    info.yBottom = QStringLiteral("45:30:00");
    info.xCaption = QStringLiteral("X Coord. WEST");
    info.yCaption = QStringLiteral("Y Coord. SOUTH");
    const QString path = dir.filePath(QStringLiteral("m.info"));
    ASSERT_TRUE(infofile::WriteInfoFile(path, info));
    infofile::MapInfo back;
    ASSERT_TRUE(infofile::ReadInfoFile(path, &back));
    EXPECT_FALSE(back.option1);
    EXPECT_TRUE(back.option2);
    EXPECT_FALSE(back.option3);
    EXPECT_EQ(back.mapPath, info.mapPath);
    EXPECT_EQ(back.xLeft, info.xLeft);
    EXPECT_EQ(back.xRight, info.xRight);
    EXPECT_EQ(back.yTop, info.yTop);
    EXPECT_EQ(back.yBottom, info.yBottom);
    EXPECT_EQ(back.xCaption, info.xCaption);
    EXPECT_EQ(back.yCaption, info.yCaption);
}

TEST(InfoFile, ReadingRules)
{
    struct Case {
        const char* name;
        QByteArray file;
        bool o1, o2, o3;
        const char* path;
        const char* xLeft;
        const char* yBottom;
        const char* yCaption;
    };
    const Case cases[] = {
        {"metres, trailing zeros go", " 1 \r\n 0 \r\n 0 \r\nm.jpg\r\n010000.50\r\n15000\r\n30000\r\n25000.0\r\nX\r\nY Coord. NORTH\r\n",
         true, false, false, "m.jpg", "10000.5", "25000", "Y Coord. NORTH"},
        {"decimal degrees, LF ends", " 0 \n 0 \n 1 \nm.jpg\n6.10\n7\n46.5\n45.50\nX\nY\n",
         false, false, true, "m.jpg", "6.1", "45.5", "Y"},
        {"Deg:Min:Sec texts unchanged", " 0 \r\n 1 \r\n 0 \r\nm.jpg\r\n6:00:00\r\n7:00:00\r\n46:00:00\r\n45:30:00\r\nX\r\nY\r\n",
         false, true, false, "m.jpg", "6:00:00", "45:30:00", "Y"},
        {"two 1s: the later wins", " 1 \r\n 1 \r\n 0 \r\nm.jpg\r\n6:00:00\r\n7\r\n46\r\n45:30:00\r\nX\r\nY\r\n",
         false, true, false, "m.jpg", "6:00:00", "45:30:00", "Y"},
        {"all zero: no type", " 0 \r\n 0 \r\n 0 \r\nm.jpg\r\n10000.0\r\n1\r\n2\r\n3\r\nX\r\nY\r\n",
         false, false, false, "m.jpg", "10000", "3", "Y"},
        {"not 1 or not a number", " 2 \r\nyes\r\n 1.0 \r\nm.jpg\r\nabc\r\n1\r\n2\r\n3\r\nX\r\nY\r\n",
         false, false, true, "m.jpg", "abc", "3", "Y"},
        {"three lines", " 0 \r\n 0 \r\n 1 \r\n", false, false, true, "", "", "", ""},
        {"two lines", " 0 \r\n 1 \r\n", false, true, false, "", "", "", ""},
        {"comma in the path", " 1 \r\n 0 \r\n 0 \r\n/a,b/m \"1\".jpg\r\n1\r\n2\r\n3\r\n4\r\nX\r\nY, Z\r\n",
         true, false, false, "/a,b/m \"1\".jpg", "1", "4", "Y, Z"},
        {"edges beyond a double's range are left empty", " 1 \r\n 0 \r\n 0 \r\nm.jpg\r\n1e400\r\n2\r\n3\r\n-1E+999\r\nX\r\nY\r\n",
         true, false, false, "m.jpg", "", "", "Y"},
        {"so in Deg:Min:Sec", " 0 \r\n 1 \r\n 0 \r\nm.jpg\r\n 1e400 \r\n2\r\n3\r\n45:30:00\r\nX\r\nY\r\n",
         false, true, false, "m.jpg", "", "45:30:00", "Y"},
        {"Windows-1252 text", " 1 \r\n 0 \r\n 0 \r\nC:\\cartes\\Is\xe8re.jpg\r\n1\r\n2\r\n3\r\n4\r\nX\r\nY\r\n",
         true, false, false, "C:\\cartes\\Is\u00e8re.jpg", "1", "4", "Y"},
    };
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t.info"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(path, c.file);
        infofile::MapInfo info;
        ASSERT_TRUE(infofile::ReadInfoFile(path, &info));
        EXPECT_EQ(info.option1, c.o1);
        EXPECT_EQ(info.option2, c.o2);
        EXPECT_EQ(info.option3, c.o3);
        EXPECT_EQ(info.mapPath, QString::fromUtf8(c.path));
        EXPECT_EQ(info.xLeft, QString::fromUtf8(c.xLeft));
        EXPECT_EQ(info.yBottom, QString::fromUtf8(c.yBottom));
        EXPECT_EQ(info.yCaption, QString::fromUtf8(c.yCaption));
    }
    infofile::MapInfo missing;
    missing.mapPath = QStringLiteral("stale");
    EXPECT_FALSE(infofile::ReadInfoFile(dir.filePath(QStringLiteral("none.info")), &missing));
    EXPECT_TRUE(missing.mapPath.isEmpty());
}

} // namespace
