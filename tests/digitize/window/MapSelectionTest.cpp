// Choosing a map: sidecar names, the map information file (format, reader,
// writer) and what the window shows after a choice or a cancel.
#include "digitize/files/InfoFile.h"
#include "digitize/files/SidecarNames.h"
#include "digitize/workspace/Form1.h"

#include "platform/ui/FileChooser.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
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

TEST(SidecarNames, DropFourCharacters)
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
        {"abcd", ".txt", ".info", ".kml"},
        {"abc", "", "", ""},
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

// A map folder with one image and, on request, its information file.
class MapSelection : public ::testing::Test {
protected:
    void SetUp() override
    {
        mapPath = dir.filePath(QStringLiteral("alps.jpg"));
        QImage image(300, 200, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        ASSERT_TRUE(image.save(mapPath, "JPG"));
    }
    void TearDown() override { platform::setFileScript({}); }

    void choose(const QString& path)
    {
        platform::setFileScript([path, this](const platform::FileRequest& r) {
            lastRequest = r;
            return path.isEmpty() ? platform::FileChoice{} : platform::FileChoice{true, path};
        });
        form.Command1_Click();
    }

    QTemporaryDir dir;
    QString mapPath;
    platform::FileRequest lastRequest;
    Form1 form;
};

TEST_F(MapSelection, ChoiceFillsNamesAndShowsTheMap)
{
    choose(mapPath);
    EXPECT_EQ(lastRequest.mode, platform::FileRequest::Mode::Open);
    EXPECT_TRUE(lastRequest.filter.startsWith(QStringLiteral("File selection All|*.jpg|")));
    EXPECT_EQ(lastRequest.defaultName, QStringLiteral("*.jpg"));
    EXPECT_EQ(form.Text1->text(), mapPath);
    EXPECT_EQ(form.Text6->text(), dir.filePath(QStringLiteral("alps.txt")));
    EXPECT_EQ(form.Text8->text(), dir.filePath(QStringLiteral("alps.info")));
    EXPECT_EQ(form.Picture1->image().size(), QSize(300, 200));
    EXPECT_EQ(form.Picture1->size(), QSize(300, 200));
    EXPECT_FALSE(form.Image1->image().isNull());
    // No information file: the parameters keep their texts.
    EXPECT_EQ(form.Text2->text(), QStringLiteral("10000"));
    EXPECT_TRUE(form.Option1->isChecked());
}

TEST_F(MapSelection, CancelChangesNothing)
{
    choose(mapPath);
    form.Picture1->DrawCircle(100, 100, 30, Qt::red);
    writeFile(dir.filePath(QStringLiteral("other.info")), " 0 \r\n 0 \r\n 0 \r\n");
    QDir::setCurrent(dir.path());
    form.Text2->setText(QStringLiteral("12345"));

    choose(QString());
    EXPECT_EQ(form.Text1->text(), mapPath);
    EXPECT_EQ(form.Text6->text(), dir.filePath(QStringLiteral("alps.txt")));
    EXPECT_EQ(form.Text8->text(), dir.filePath(QStringLiteral("alps.info")));
    EXPECT_EQ(form.Text2->text(), QStringLiteral("12345"));
    EXPECT_TRUE(form.Option1->isChecked());
    EXPECT_EQ(form.Picture1->image().size(), QSize(300, 200));
    EXPECT_EQ(form.Picture1->marks().size(), 1);
}

TEST_F(MapSelection, InformationFileRestoresParameters)
{
    writeFile(dir.filePath(QStringLiteral("alps.info")),
              " 0 \r\n 0 \r\n 1 \r\nC:\\old\\alps.jpg\r\n6.50\r\n7\r\n46.0\r\n45.5\r\nX Coord. EAST\r\nY Coord. NORTH\r\n");
    form.XY_Grid->SetTextMatrix(1, 2, QStringLiteral("10001"));
    form.Point_Number = 2;
    choose(mapPath);
    EXPECT_TRUE(form.Option3->isChecked());
    EXPECT_FALSE(form.Option1->isChecked());
    EXPECT_EQ(form.Text1->text(), QStringLiteral("C:\\old\\alps.jpg"));
    EXPECT_EQ(form.Text2->text(), QStringLiteral("6.5"));
    EXPECT_EQ(form.Text3->text(), QStringLiteral("7"));
    EXPECT_EQ(form.Text4->text(), QStringLiteral("46"));
    EXPECT_EQ(form.Text5->text(), QStringLiteral("45.5"));
    EXPECT_EQ(form.Label1->text(), QStringLiteral("X Coord. EAST"));
    EXPECT_EQ(form.Label2->text(), QStringLiteral("Y Coord. NORTH"));
    // The points stay.
    EXPECT_EQ(form.Point_Number, 2);
    EXPECT_EQ(form.XY_Grid->TextMatrix(1, 2), QStringLiteral("10001"));
}

TEST_F(MapSelection, ShortOrAllZeroFileClearsWhatIsMissing)
{
    writeFile(dir.filePath(QStringLiteral("alps.info")), " 0 \r\n 0 \r\n 0 \r\n");
    choose(mapPath);
    EXPECT_FALSE(form.Option1->isChecked());
    EXPECT_FALSE(form.Option2->isChecked());
    EXPECT_FALSE(form.Option3->isChecked());
    for (QLineEdit* field : {form.Text1, form.Text2, form.Text3, form.Text4, form.Text5})
        EXPECT_TRUE(field->text().isEmpty());
    EXPECT_TRUE(form.Label1->text().isEmpty());
    EXPECT_TRUE(form.Label2->text().isEmpty());
    // A later choice of a type still makes the buttons exclusive again.
    form.SetOption(form.Option2, true);
    form.Option3->setChecked(true);
    EXPECT_FALSE(form.Option2->isChecked());
}

TEST_F(MapSelection, ImageThatCannotBeLoadedEmptiesTheView)
{
    choose(mapPath);
    const QString broken = dir.filePath(QStringLiteral("broken.jpg"));
    writeFile(broken, "not an image");
    choose(broken);
    EXPECT_EQ(form.Text1->text(), broken);
    EXPECT_EQ(form.Text6->text(), dir.filePath(QStringLiteral("broken.txt")));
    EXPECT_TRUE(form.Picture1->image().isNull());
    EXPECT_TRUE(form.Image1->image().isNull());
}

TEST_F(MapSelection, StartMapOpensWithoutTheChooser)
{
    bool asked = false;
    platform::setFileScript([&asked](const platform::FileRequest&) {
        asked = true;
        return platform::FileChoice{};
    });
    form.Form_Load(mapPath);
    EXPECT_FALSE(asked);
    EXPECT_EQ(form.Text1->text(), mapPath);
    EXPECT_EQ(form.Text8->text(), dir.filePath(QStringLiteral("alps.info")));
    EXPECT_EQ(form.Picture1->image().size(), QSize(300, 200));
}

TEST(FileExists, OrdinaryFilesOnly)
{
    QTemporaryDir dir;
    writeFile(dir.filePath(QStringLiteral("a.info")), "x");
    writeFile(dir.filePath(QStringLiteral(".hidden.info")), "x");
    QDir(dir.path()).mkdir(QStringLiteral("d.info"));
    EXPECT_EQ(Form1::FileExists(dir.filePath(QStringLiteral("a.info"))), 1);
    EXPECT_EQ(Form1::FileExists(dir.filePath(QStringLiteral("b.info"))), 0);
    EXPECT_EQ(Form1::FileExists(dir.filePath(QStringLiteral(".hidden.info"))), 0);
    EXPECT_EQ(Form1::FileExists(dir.filePath(QStringLiteral("d.info"))), 0);
    EXPECT_EQ(Form1::FileExists(dir.filePath(QStringLiteral("*.info"))), 1);
    EXPECT_EQ(Form1::FileExists(dir.filePath(QStringLiteral("*.kml"))), 0);
}

} // namespace
