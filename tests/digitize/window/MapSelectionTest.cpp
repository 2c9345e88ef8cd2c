// Choosing a map: what the window shows after a choice or a cancel, and
// the parameters a map information file restores.
#include "digitize/window/Form1.h"

#include "platform/ui/FileChooser.h"
#include "platform/ui/MessageBox.h"

#include "digitize/window/UserInput.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace {

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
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
    void TearDown() override
    {
        platform::setFileScript({});
        platform::setMessageScript({});
    }

    // Answers every message box with No (or OK), keeping what it said.
    void recordMessages()
    {
        platform::setMessageScript([this](const platform::MessageRequest& r) {
            messages << r;
            return r.buttons == platform::MessageButtons::Ok ? platform::MessageAnswer::Ok
                                                             : platform::MessageAnswer::No;
        });
    }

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
    QList<platform::MessageRequest> messages;
    Form1 form;
    const Form1::Controls& ui = form.controls();
};

TEST_F(MapSelection, ChoiceFillsNamesAndShowsTheMap)
{
    choose(mapPath);
    EXPECT_EQ(lastRequest.mode, platform::FileRequest::Mode::Open);
    EXPECT_TRUE(lastRequest.filter.startsWith(QStringLiteral("File selection All|*.[jJ][pP][gG];*.[jJ][pP][eE][gG]|")));
    EXPECT_EQ(lastRequest.defaultName, QStringLiteral("*.jpg"));
    EXPECT_EQ(ui.Text1->text(), mapPath);
    EXPECT_EQ(ui.Text6->text(), dir.filePath(QStringLiteral("alps.txt")));
    EXPECT_EQ(ui.Text8->text(), dir.filePath(QStringLiteral("alps.info")));
    EXPECT_EQ(ui.Picture1->image().size(), QSize(300, 200));
    EXPECT_EQ(ui.Picture1->size(), QSize(300, 200));
    EXPECT_FALSE(ui.Image1->image().isNull());
    // No information file: the parameters keep their texts.
    EXPECT_EQ(ui.Text2->text(), QStringLiteral("10000"));
    EXPECT_TRUE(ui.Option1->isChecked());
}

TEST_F(MapSelection, CancelChangesNothing)
{
    choose(mapPath);
    ui.Picture1->DrawCircle(100, 100, 30, Qt::red);
    writeFile(dir.filePath(QStringLiteral("other.info")), " 0 \r\n 0 \r\n 0 \r\n");
    QDir::setCurrent(dir.path());
    ui.Text2->setText(QStringLiteral("12345"));

    choose(QString());
    EXPECT_EQ(ui.Text1->text(), mapPath);
    EXPECT_EQ(ui.Text6->text(), dir.filePath(QStringLiteral("alps.txt")));
    EXPECT_EQ(ui.Text8->text(), dir.filePath(QStringLiteral("alps.info")));
    EXPECT_EQ(ui.Text2->text(), QStringLiteral("12345"));
    EXPECT_TRUE(ui.Option1->isChecked());
    EXPECT_EQ(ui.Picture1->image().size(), QSize(300, 200));
    EXPECT_EQ(ui.Picture1->marks().size(), 1);
}

TEST_F(MapSelection, InformationFileRestoresParameters)
{
    writeFile(dir.filePath(QStringLiteral("alps.info")),
              " 0 \r\n 0 \r\n 1 \r\nC:\\old\\alps.jpg\r\n6.50\r\n7\r\n46.0\r\n45.5\r\nX Coord. EAST\r\nY Coord. NORTH\r\n");
    form.points().Append(PointTable::MakePoint(calibration::CoordinateType::Meters, QString(),
                                               QStringLiteral("10001"), QString(), QStringLiteral("20001")));
    recordMessages();
    choose(mapPath);
    EXPECT_TRUE(ui.Option3->isChecked());
    EXPECT_FALSE(ui.Option1->isChecked());
    // Line 4 names where the map was saved; the map opened is the map.
    EXPECT_EQ(ui.Text1->text(), mapPath);
    EXPECT_EQ(ui.Text2->text(), QStringLiteral("6.5"));
    EXPECT_EQ(ui.Text3->text(), QStringLiteral("7"));
    EXPECT_EQ(ui.Text4->text(), QStringLiteral("46"));
    EXPECT_EQ(ui.Text5->text(), QStringLiteral("45.5"));
    EXPECT_EQ(ui.Label1->text(), QStringLiteral("X Coord. EAST"));
    EXPECT_EQ(ui.Label2->text(), QStringLiteral("Y Coord. NORTH"));
    // The points belonged to the map open before: asked about, then gone.
    EXPECT_EQ(messages.size(), 1);
    EXPECT_EQ(form.points().NextNumber(), 1);
    EXPECT_EQ(ui.XY_Grid->TextMatrix(1, 2), QString());
}

TEST_F(MapSelection, ShortOrAllZeroFileClearsWhatIsMissing)
{
    writeFile(dir.filePath(QStringLiteral("alps.info")), " 0 \r\n 0 \r\n 0 \r\n");
    choose(mapPath);
    EXPECT_FALSE(ui.Option1->isChecked());
    EXPECT_FALSE(ui.Option2->isChecked());
    EXPECT_FALSE(ui.Option3->isChecked());
    EXPECT_EQ(ui.Text1->text(), mapPath) << "the map opened stays the map";
    for (QLineEdit* field : {ui.Text2, ui.Text3, ui.Text4, ui.Text5})
        EXPECT_TRUE(field->text().isEmpty());
    EXPECT_TRUE(ui.Label1->text().isEmpty());
    EXPECT_TRUE(ui.Label2->text().isEmpty());
    // A later choice of a type still makes the buttons exclusive again.
    form.SetOption(ui.Option2, true);
    ui.Option3->setChecked(true);
    EXPECT_FALSE(ui.Option2->isChecked());
}

TEST_F(MapSelection, ImageThatCannotBeLoadedEmptiesTheView)
{
    choose(mapPath);
    const QString broken = dir.filePath(QStringLiteral("broken.jpg"));
    writeFile(broken, "not an image");
    recordMessages();
    choose(broken);
    EXPECT_EQ(ui.Text1->text(), broken);
    EXPECT_EQ(ui.Text6->text(), dir.filePath(QStringLiteral("broken.txt")));
    EXPECT_TRUE(ui.Picture1->image().isNull());
    EXPECT_TRUE(ui.Image1->image().isNull());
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
    EXPECT_EQ(ui.Text1->text(), mapPath);
    EXPECT_EQ(ui.Text8->text(), dir.filePath(QStringLiteral("alps.info")));
    EXPECT_EQ(ui.Picture1->image().size(), QSize(300, 200));
}

// The first entry of the chooser's filter takes JPEG maps named in any
// letter case, whether or not the chooser compares names without regard to
// case (here it must not).
TEST_F(MapSelection, TheFirstFilterTakesJpegInAnyLetterCase)
{
    choose(mapPath);
    const QStringList entries = lastRequest.filter.split(QLatin1Char('|'));
    ASSERT_GE(entries.size(), 2);
    EXPECT_EQ(entries[0], QStringLiteral("File selection All"));
    const QStringList patterns = entries[1].split(QLatin1Char(';'));

    QTemporaryDir maps;
    const QStringList jpegs = {"a.JPG", "b.Jpeg", "c.jpeg", "d.jpG", "e.JPEG"};
    for (const QString& name : jpegs + QStringList{"f.png", "g.txt", "h.jpg.info"})
        writeFile(maps.filePath(name), "x");
    EXPECT_EQ(QDir(maps.path()).entryList(patterns, QDir::Files | QDir::CaseSensitive, QDir::Name),
              jpegs);
}

// A map that cannot be shown is told, with the file and the reason, in a
// titled box; the names and the calibration are taken as for any map.
TEST_F(MapSelection, MapsThatCannotBeShownAreTold)
{
    writeFile(dir.filePath(QStringLiteral("text.jpg")), "not an image");
    QDir(dir.path()).mkdir(QStringLiteral("folder.jpg"));
    const struct {
        QString path;
        const char* reason;
    } cases[] = {
        {dir.filePath(QStringLiteral("missing.jpg")), "does not exist"},
        {dir.filePath(QStringLiteral("text.jpg")), "not an image"},
        {dir.filePath(QStringLiteral("folder.jpg")), "not a file"},
    };
    recordMessages();
    for (const auto& c : cases) {
        messages.clear();
        choose(c.path);
        ASSERT_EQ(messages.size(), 1) << c.path.toStdString();
        EXPECT_EQ(messages[0].title, QStringLiteral("Ostrel"));
        EXPECT_EQ(messages[0].icon, platform::MessageIcon::Critical);
        EXPECT_TRUE(messages[0].text.contains(c.path)) << messages[0].text.toStdString();
        EXPECT_TRUE(messages[0].text.contains(QString::fromUtf8(c.reason))) << messages[0].text.toStdString();
        EXPECT_EQ(ui.Text1->text(), c.path);
        EXPECT_TRUE(ui.Picture1->image().isNull());
    }
    messages.clear();
    choose(mapPath);
    EXPECT_TRUE(messages.isEmpty()) << "a map that shows is not told";
}

// The orientation captions follow the calibration a map information file
// restores, and the type chosen afterwards; captions saved before they
// followed the edges give way to them.
TEST_F(MapSelection, CaptionsFollowTheRestoredEdgesAndTheType)
{
    // Decimal degrees, edges growing east and north, with the captions the
    // window showed before the pointer had crossed the preview.
    writeFile(dir.filePath(QStringLiteral("alps.info")),
              " 0 \r\n 0 \r\n 1 \r\nalps.jpg\r\n6.5\r\n7.5\r\n46.5\r\n46.0\r\nX Coord. NORTH\r\nY Coord. EAST\r\n");
    choose(mapPath);
    EXPECT_EQ(ui.Label1->text(), QStringLiteral("X Coord. EAST"));
    EXPECT_EQ(ui.Label2->text(), QStringLiteral("Y Coord. NORTH"));

    // Metres, with a right edge that only the Deg:Min:Sec type reads: the X
    // caption stays as saved until that type is chosen.
    writeFile(dir.filePath(QStringLiteral("alps.info")),
              " 1 \r\n 0 \r\n 0 \r\nalps.jpg\r\n10\r\n9:59:00\r\n46\r\n47\r\nX Coord. EAST\r\nY Coord. NORTH\r\n");
    choose(mapPath);
    EXPECT_EQ(ui.Label1->text(), QStringLiteral("X Coord. EAST"));
    EXPECT_EQ(ui.Label2->text(), QStringLiteral("Y Coord. SOUTH"));
    form.show();
    ClickTab(ui.SSTab1, 1);
    Click(ui.Option2);
    EXPECT_EQ(ui.Label1->text(), QStringLiteral("X Coord. WEST"));
    EXPECT_EQ(ui.Label2->text(), QStringLiteral("Y Coord. SOUTH"));
}

// A map whose name holds a line break is refused before anything changes:
// the map information file could not keep its path on one line.
TEST_F(MapSelection, MapNamesWithALineBreakAreRefused)
{
    choose(mapPath);
    const QString broken = dir.filePath(QStringLiteral("two\nlines.jpg"));
    ASSERT_TRUE(QFile::copy(mapPath, broken));
    recordMessages();
    choose(broken);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].title, QStringLiteral("Ostrel"));
    EXPECT_EQ(messages[0].icon, platform::MessageIcon::Critical);
    EXPECT_TRUE(messages[0].text.contains(QStringLiteral("line break"))) << messages[0].text.toStdString();
    EXPECT_EQ(ui.Text1->text(), mapPath);
    EXPECT_EQ(ui.Text8->text(), dir.filePath(QStringLiteral("alps.info")));
    EXPECT_EQ(ui.Picture1->image().size(), QSize(300, 200));
}

// A pipe given as the map is refused before it is read: reading it would
// wait for a writer that never comes.
TEST_F(MapSelection, PipesAreRefusedUnread)
{
    const QString pipe = dir.filePath(QStringLiteral("pipe.png"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    recordMessages();
    choose(pipe);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].icon, platform::MessageIcon::Critical);
    EXPECT_TRUE(messages[0].text.contains(QStringLiteral("not a file"))) << messages[0].text.toStdString();
    EXPECT_TRUE(ui.Picture1->image().isNull());
}

// An image whose decoded pixels pass the threshold opens only if the user
// agrees, told how much memory it takes; No leaves the view as a failed
// open does, without a second message.
TEST_F(MapSelection, LargeImagesAskBeforeTheyAreDecoded)
{
    const QString big = dir.filePath(QStringLiteral("big.png"));
    QImage image(40, 30, QImage::Format_RGB32); // 4800 bytes once decoded
    image.fill(Qt::white);
    ASSERT_TRUE(image.save(big, "PNG"));
    form.SetLargeImageThreshold(4799);

    QList<platform::MessageRequest> asked;
    platform::MessageAnswer answer = platform::MessageAnswer::No;
    platform::setMessageScript([&](const platform::MessageRequest& r) {
        asked << r;
        return r.buttons == platform::MessageButtons::Ok ? platform::MessageAnswer::Ok : answer;
    });
    choose(mapPath); // 240000 bytes: asks too
    asked.clear();
    choose(big);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0].buttons, platform::MessageButtons::YesNo);
    EXPECT_EQ(asked[0].title, QStringLiteral("Ostrel"));
    EXPECT_TRUE(asked[0].text.contains(QStringLiteral("big.png"))) << asked[0].text.toStdString();
    EXPECT_TRUE(asked[0].text.contains(QStringLiteral(" MiB of memory"))) << asked[0].text.toStdString();
    EXPECT_EQ(ui.Text1->text(), big);
    EXPECT_TRUE(ui.Picture1->image().isNull());
    EXPECT_TRUE(ui.Image1->image().isNull());

    answer = platform::MessageAnswer::Yes;
    asked.clear();
    choose(big);
    EXPECT_EQ(asked.size(), 1);
    EXPECT_EQ(ui.Picture1->image().size(), QSize(40, 30));

    form.SetLargeImageThreshold(4800);
    asked.clear();
    choose(big);
    EXPECT_TRUE(asked.isEmpty()) << "at the threshold it opens without a question";
    EXPECT_EQ(ui.Picture1->image().size(), QSize(40, 30));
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
