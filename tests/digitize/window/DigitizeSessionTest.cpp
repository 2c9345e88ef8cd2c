// A whole digitizing session through the window: a generated map opened
// through the file chooser, points captured by real mouse clicks on the
// map, then "Save XY File" and the KML export, read back from disk (the
// KML also through GDAL's ogrinfo, a real client of the document). Every
// message box, chooser, launch and beep is scripted and recorded.
#include "digitize/core/ContactLink.h"
#include "digitize/window/Form1.h"
#include "digitize/core/QtNumberText.h"
#include "platform/ui/Beep.h"
#include "platform/ui/FileChooser.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Shell.h"
#include "digitize/QtPrinting.h"
#include "digitize/window/UserInput.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <map>
#include <memory>

namespace {

using platform::MessageAnswer;
using platform::MessageButtons;
using platform::MessageIcon;

QStringList fileLines(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {QStringLiteral("<missing>")};
    QString text = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(text.endsWith(QStringLiteral("\r\n"))) << path.toStdString();
    text.chop(2);
    return text.split(QStringLiteral("\r\n"));
}

// The placemarks as ogrinfo reads them: name, longitude, latitude.
struct Placemark {
    QString name;
    double longitude = 0;
    double latitude = 0;
};

std::optional<QList<Placemark>> readWithOgrinfo(const QString& path)
{
    const QString ogrinfo = QStandardPaths::findExecutable(QStringLiteral("ogrinfo"));
    if (ogrinfo.isEmpty())
        return std::nullopt;
    QProcess p;
    p.start(ogrinfo, {"-ro", "-al", "-q", path});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QList<Placemark>{};
    QList<Placemark> marks;
    static const QRegularExpression nameLine(QStringLiteral("^\\s*Name \\(String\\) = (.*)$"));
    static const QRegularExpression pointLine(QStringLiteral("^\\s*POINT \\((\\S+) (\\S+)\\)$"));
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split('\n')) {
        if (auto m = nameLine.match(line); m.hasMatch())
            marks.append({m.captured(1).trimmed()});
        else if (auto m = pointLine.match(line); m.hasMatch() && !marks.isEmpty()) {
            marks.last().longitude = m.captured(1).toDouble();
            marks.last().latitude = m.captured(2).toDouble();
        }
    }
    return marks;
}

class DigitizeSession : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        mapPath = dir.filePath("map.jpg");
        QImage image(400, 300, QImage::Format_RGB32);
        image.fill(Qt::white);
        ASSERT_TRUE(image.save(mapPath, "JPG"));

        platform::setFileScript([this](const platform::FileRequest& r) {
            fileRequests << r;
            return nextChoice;
        });
        platform::setMessageScript([this](const platform::MessageRequest& r) {
            messages << r;
            if (r.buttons == MessageButtons::Ok)
                return MessageAnswer::Ok;
            auto it = answers.find(r.text);
            return it == answers.end() ? otherAnswers : it->second;
        });
        platform::setShellScript([this](const platform::ShellRequest& r) {
            launches << r;
            return launchesWork;
        });
        platform::setBeepScript([this] { ++beeps; });
    }

    void TearDown() override
    {
        platform::setFileScript({});
        platform::setMessageScript({});
        platform::setShellScript({});
        platform::setBeepScript({});
    }

    // Each case starts from the map without the points an earlier case
    // saved: a map opened again shows its saved points.
    void removeSavedPoints()
    {
        QFile::remove(dir.filePath("map.txt"));
        QFile::remove(dir.filePath("map.positions"));
    }

    // The window after start-up, with the map chosen in the file chooser.
    std::unique_ptr<Form1> openWindow()
    {
        auto form = std::make_unique<Form1>();
        form->SetAppPath(dir.path());
        nextChoice = {true, mapPath};
        form->Form_Load();
        messages.clear();
        return form;
    }

    // Types the calibration, lets the preview set the orientation captions,
    // and captures two points with left clicks on the map, given to the
    // handler in twips at the corners of pixels (100, 150) and (300, 75), so
    // that the points fall on whole seconds.
    void digitize(Form1& form, QRadioButton* type, const QStringList& edges)
    {
        const Form1::Controls& ui = form.controls();
        form.SetOption(type, true);
        ui.Text2->setText(edges[0]);
        ui.Text3->setText(edges[1]);
        ui.Text4->setText(edges[2]);
        ui.Text5->setText(edges[3]);
        form.Image1_MouseMove(0, 0, 0, 0);
        ui.SSTab1->setCurrentIndex(0);
        form.Picture1_MouseDown(1, 0, 100 * 15.0, 150 * 15.0);
        form.Picture1_MouseDown(1, 0, 300 * 15.0, 75 * 15.0);
        ASSERT_EQ(form.points().NextNumber(), 3);
    }

    QStringList messageTexts() const
    {
        QStringList texts;
        for (const auto& m : messages)
            texts << m.text;
        return texts;
    }

    // The lines of the placemarks' coordinates in the KML document.
    QStringList kmlCoordinates() const
    {
        return fileLines(dir.filePath("map.kml")).filter("<coordinates>");
    }

    QTemporaryDir dir;
    QString mapPath;
    platform::FileChoice nextChoice;
    std::map<QString, MessageAnswer> answers;
    MessageAnswer otherAnswers = MessageAnswer::Yes; // questions not in answers
    bool launchesWork = true;
    QList<platform::FileRequest> fileRequests;
    QList<platform::MessageRequest> messages;
    QList<platform::ShellRequest> launches;
    int beeps = 0;
};

const QString kGlobeQuestion = QStringLiteral("Display the points on GOOGLES EARTH?");
const QString kCodeQuestion = QStringLiteral("Display KML Code ?");

TEST_F(DigitizeSession, MetresSaveWritesBothFilesAndAsksNothingMore)
{
    auto form = openWindow();
    digitize(*form, form->controls().Option1, {"10000", "15000", "30000", "25000"});
    const QString xyPath = dir.filePath("map.txt");
    ASSERT_EQ(form->controls().Text6->text(), xyPath);

    form->Command3_Click();

    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].text, xyPath + " has been saved");
    EXPECT_EQ(messages[0].title, "Ostrel");
    EXPECT_EQ(messages[0].icon, MessageIcon::Information);

    QStringList expectedXy = {",, X coord,, Y coord"};
    for (int row = 1; row <= 2; ++row) {
        QStringList cells;
        for (int col = 0; col < 5; ++col)
            cells << form->controls().XY_Grid->TextMatrix(row, col);
        EXPECT_EQ(cells[0], QStringLiteral("Pt %1").arg(row));
        EXPECT_TRUE(numbertext::IsNumber(cells[2]) && numbertext::IsNumber(cells[4]));
        expectedXy << cells.join(',');
    }
    EXPECT_EQ(fileLines(xyPath), expectedXy);
    EXPECT_EQ(fileLines(dir.filePath("map.info")),
              QStringList({" 1 ", " 0 ", " 0 ", mapPath, "10000", "15000", "30000", "25000",
                           "X Coord. EAST", "Y Coord. NORTH"}));
    EXPECT_FALSE(QFile::exists(dir.filePath("map.kml")));
    EXPECT_TRUE(launches.isEmpty());

    // The saved calibration comes back when the map is selected again. The
    // new edge moved the points: they are not saved.
    form->SetOption(form->controls().Option3, true);
    form->controls().Text2->setText("1");
    form->controls().Label1->setText("X Coord. WEST");
    otherAnswers = MessageAnswer::No;
    form->OpenMap(mapPath);
    EXPECT_TRUE(form->controls().Option1->isChecked());
    EXPECT_EQ(form->controls().Text2->text(), "10000");
    EXPECT_EQ(form->controls().Label1->text(), "X Coord. EAST");
}

// Both degree types: the table, the information file, the document, the
// two launches and what ogrinfo reads.
TEST_F(DigitizeSession, DegreeTypesExportKml)
{
    struct Case {
        const char* name;
        QRadioButton* Form1::Controls::*type;
        QStringList edges;
        QStringList optionLines;
        QStringList captions;
        QStringList xTexts, yTexts; // expected table texts; empty: computed by capture
        int xSign, ySign;
    };
    const Case cases[] = {
        {"Deg:Min:Sec", &Form1::Controls::Option2, {"6:00:00", "7:00:00", "47:00:00", "46:00:00"},
         {" 0 ", " 1 ", " 0 "}, {"X Coord. EAST", "Y Coord. NORTH"},
         {"6:15:00", "6:45:00"}, {"46:30:00", "46:45:00"}, 1, 1},
        // Edges running west and south: the signs come from the captions.
        {"decimal", &Form1::Controls::Option3, {"7", "6", "46", "47"},
         {" 0 ", " 0 ", " 1 "}, {"X Coord. WEST", "Y Coord. SOUTH"}, {}, {}, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        launches.clear();
        removeSavedPoints();
        auto form = openWindow();
        digitize(*form, form->controls().*(c.type), c.edges);

        QList<double> longitudes, latitudes;
        for (int row = 1; row <= 2; ++row) {
            const QString x = form->controls().XY_Grid->TextMatrix(row, 2);
            const QString y = form->controls().XY_Grid->TextMatrix(row, 4);
            if (!c.xTexts.isEmpty()) {
                EXPECT_EQ(x, c.xTexts[row - 1]);
                EXPECT_EQ(y, c.yTexts[row - 1]);
            }
            const bool dms = x.contains(':');
            auto degrees = [dms](const QString& t) {
                if (!dms)
                    return numbertext::LeadingNumber(t);
                const QStringList f = t.split(':');
                return f[0].toDouble() + f[1].toDouble() / 60 + f[2].toDouble() / 3600;
            };
            longitudes << c.xSign * degrees(x);
            latitudes << c.ySign * degrees(y);
        }

        form->Command3_Click();

        EXPECT_EQ(messageTexts(), QStringList({dir.filePath("map.txt") + " has been saved", kGlobeQuestion,
                                               kCodeQuestion}));
        const QStringList info = fileLines(dir.filePath("map.info"));
        ASSERT_EQ(info.size(), 10);
        EXPECT_EQ(info.mid(0, 3), c.optionLines);
        EXPECT_EQ(info.mid(4, 4), c.edges);
        EXPECT_EQ(info.mid(8, 2), c.captions);

        const QString kmlPath = dir.filePath("map.kml");
        const QStringList kml = fileLines(kmlPath);
        ASSERT_EQ(kml.size(), 11 + 2 * 7 + 2);
        EXPECT_EQ(kml[12], "<name>Pt 1</name>");
        EXPECT_EQ(kml[19], "<name>Pt 2</name>");
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(kml[15 + 7 * i], "<coordinates>" + numbertext::BasicNumberText(longitudes[i]).trimmed()
                                           + "," + numbertext::BasicNumberText(latitudes[i]).trimmed()
                                           + "</coordinates>");
        EXPECT_TRUE(form->controls().RichTextBox1->toPlainText().contains("<name>Pt 2</name>"));

        ASSERT_EQ(launches.size(), 2);
        EXPECT_EQ(launches[0].target, kmlPath);
        EXPECT_EQ(launches[0].parameters, "");
        EXPECT_EQ(launches[0].directory, dir.path());
        EXPECT_EQ(launches[1].target, platform::kTextEditor);
        EXPECT_EQ(launches[1].parameters, kmlPath);

        const auto read = readWithOgrinfo(kmlPath);
        if (!read) {
            ADD_FAILURE() << "ogrinfo (gdal-bin) is not installed";
            continue;
        }
        ASSERT_EQ(read->size(), 2);
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ((*read)[i].name, QStringLiteral("Pt %1").arg(i + 1));
            EXPECT_NEAR((*read)[i].longitude, longitudes[i], 1e-5);
            EXPECT_NEAR((*read)[i].latitude, latitudes[i], 1e-5);
        }
    }
}

// The document places the points where they were captured, also when the
// type was changed since: Deg:Min:Sec texts are not read again as decimal
// numbers (which would place both points at 6, 46).
TEST_F(DigitizeSession, KmlKeepsTheCapturedCoordinatesAfterATypeChange)
{
    auto form = openWindow();
    digitize(*form, form->controls().Option2, {"6:00:00", "7:00:00", "47:00:00", "46:00:00"});
    form->SetOption(form->controls().Option3, true);

    form->Command3_Click();

    const QStringList kml = fileLines(dir.filePath("map.kml"));
    ASSERT_EQ(kml.size(), 11 + 2 * 7 + 2);
    EXPECT_EQ(kml[15], "<coordinates>6.25,46.5</coordinates>");
    EXPECT_EQ(kml[22], "<coordinates>6.75,46.75</coordinates>");
}

TEST_F(DigitizeSession, AnswersAndLaunchFailures)
{
    auto form = openWindow();
    digitize(*form, form->controls().Option3, {"6", "7", "47", "46"});
    const QString kmlPath = dir.filePath("map.kml");

    // No to the globe question: no document, no launch.
    answers[kGlobeQuestion] = MessageAnswer::No;
    form->Command3_Click();
    EXPECT_FALSE(QFile::exists(kmlPath));
    EXPECT_TRUE(launches.isEmpty());

    // Nothing can be launched: each failure is told, and the question about
    // the code is still asked; No to it starts nothing more.
    answers[kGlobeQuestion] = MessageAnswer::Yes;
    answers[kCodeQuestion] = MessageAnswer::No;
    launchesWork = false;
    messages.clear();
    form->Command3_Click();
    EXPECT_TRUE(QFile::exists(kmlPath));
    EXPECT_EQ(messageTexts().mid(1),
              QStringList({kGlobeQuestion, "Unable to launch Google Earth ", kCodeQuestion}));
    EXPECT_EQ(messages[2].title, "");
    EXPECT_EQ(messages[2].icon, MessageIcon::None);
    EXPECT_EQ(launches.size(), 1);

    answers[kCodeQuestion] = MessageAnswer::Yes;
    messages.clear();
    form->Command3_Click();
    EXPECT_EQ(messageTexts().last(), "No text editor could be started for " + kmlPath);
}

// Saves that cannot be written. The tests run as root, for whom a read-only
// folder is no obstacle, so the failures come from paths no one can write:
// a parent that is a regular file, a parent that does not exist, a folder
// standing where the file should be, and no name at all.
TEST_F(DigitizeSession, FailedSavesAreToldAndNeverConfirmed)
{
    const QString plainFile = dir.filePath("plain");
    {
        QFile f(plainFile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a folder");
    }
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.info"));

    const struct {
        const char* name;
        QString xyPath, infoPath;
        bool xyFails, infoFails;
    } cases[] = {
        {"parent is a file", plainFile + "/map.txt", dir.filePath("map.info"), true, false},
        {"missing folder and folder in place", dir.filePath("missing/map.txt"), dir.filePath("folder.info"),
         true, true},
        {"no map selected", "", "", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto form = openWindow();
        digitize(*form, form->controls().Option1, {"10000", "15000", "30000", "25000"});
        form->controls().Text6->setText(c.xyPath);
        form->controls().Text8->setText(c.infoPath);
        messages.clear();

        form->Command3_Click();

        ASSERT_EQ(messages.size(), 1);
        const QString text = messages[0].text;
        EXPECT_EQ(messages[0].icon, MessageIcon::Critical);
        EXPECT_FALSE(text.contains("has been saved"));
        const QStringList lines = text.split('\n');
        EXPECT_EQ(lines.size(), int(c.xyFails) + int(c.infoFails)) << text.toStdString();
        for (const QString& line : lines) {
            EXPECT_TRUE(line.startsWith("Unable to save ")) << line.toStdString();
            // "Unable to save <file>: <reason>", the reason not empty.
            EXPECT_FALSE(line.section(": ", -1).trimmed().isEmpty()) << line.toStdString();
        }
        // Each line names its file, or says what it holds when it has no name.
        if (c.xyFails) {
            EXPECT_TRUE(lines[0].contains(c.xyPath.isEmpty() ? QString("the XY file") : c.xyPath));
        }
        if (c.infoFails) {
            EXPECT_TRUE(lines.last().contains(c.infoPath.isEmpty() ? QString("the map information file")
                                                                   : c.infoPath));
        }
    }
    // Nothing was left behind: no temporary file, the folder still empty,
    // the regular file untouched, and only the information file that could
    // be written.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"map.info", "map.jpg", "plain"}));
    EXPECT_TRUE(QDir(dir.filePath("folder.info")).isEmpty());
    QFile plain(plainFile);
    ASSERT_TRUE(plain.open(QIODevice::ReadOnly));
    EXPECT_EQ(plain.readAll(), QByteArray("not a folder"));
}

TEST_F(DigitizeSession, XyFileNameChoice)
{
    auto form = openWindow();
    const QString infoName = form->controls().Text8->text();

    fileRequests.clear();
    nextChoice = {false, QString()};
    form->Command2_Click();
    EXPECT_EQ(form->controls().Text6->text(), dir.filePath("map.txt")); // a cancel keeps the name
    ASSERT_EQ(fileRequests.size(), 1);
    EXPECT_EQ(fileRequests[0].mode, platform::FileRequest::Mode::SaveAs);
    EXPECT_EQ(fileRequests[0].filter, "File selection All|*.txt|");
    EXPECT_EQ(fileRequests[0].defaultName, "*.txt");
    EXPECT_FALSE(fileRequests[0].overwritePrompt);

    nextChoice = {true, dir.filePath("other.txt")};
    form->Command2_Click();
    EXPECT_EQ(form->controls().Text6->text(), dir.filePath("other.txt"));
    EXPECT_EQ(form->controls().Text8->text(), infoName);
}

} // namespace

namespace {

// Typed with the keyboard, the edges set the orientation captions at once:
// no pass of the pointer over the preview is needed for the hemisphere
// letters, the signs of the KML document and the saved captions to agree
// with them.
TEST_F(DigitizeSession, TypedEdgesOrientTheRowsTheKmlAndTheInfoFile)
{
    auto form = openWindow();
    const Form1::Controls& ui = form->controls();
    ClickTab(ui.SSTab1, 1);
    Click(ui.Option3);
    TypeEdges(ui, {"6.5", "7.5", "46.5", "46.0"});
    EXPECT_EQ(ui.Label1->text(), "X Coord. EAST");
    EXPECT_EQ(ui.Label2->text(), "Y Coord. NORTH");

    ClickTab(ui.SSTab1, 0);
    QTest::mouseClick(ui.Picture1, Qt::LeftButton, {}, QPoint(200, 150));
    EXPECT_EQ(ui.XY_Grid->TextMatrix(1, 1), "E");
    EXPECT_EQ(ui.XY_Grid->TextMatrix(1, 3), "N");

    ClickTab(ui.SSTab1, 1);
    answers[kCodeQuestion] = MessageAnswer::No;
    Click(ui.Command3);
    // The click is at the centre of pixel (200, 150).
    EXPECT_EQ(kmlCoordinates(), QStringList{"<coordinates>7.00125,46.24916</coordinates>"});
    EXPECT_EQ(fileLines(dir.filePath("map.info")).mid(8), QStringList({"X Coord. EAST", "Y Coord. NORTH"}));
}

// A map copied with its information file to another folder is the map
// opened there: line 4 still names the first folder, but the KML document,
// like the other files, is written beside the copy, and never over the
// document of the map left in the first folder.
TEST_F(DigitizeSession, ACopiedMapKeepsItsFilesBesideIt)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir("original"));
    ASSERT_TRUE(QDir(dir.path()).mkdir("copy"));
    const QString original = dir.filePath("original/map.jpg");
    const QString copy = dir.filePath("copy/map.jpg");
    ASSERT_TRUE(QFile::copy(mapPath, original));
    ASSERT_TRUE(QFile::copy(mapPath, copy));
    const QByteArray info = " 0 \r\n 0 \r\n 1 \r\n" + original.toUtf8()
                            + "\r\n6\r\n7\r\n47\r\n46\r\nX Coord. EAST\r\nY Coord. NORTH\r\n";
    const QByteArray originalKml = "the KML document of the map in the first folder\r\n";
    for (const auto& [path, bytes] : {std::pair{dir.filePath("original/map.info"), info},
                                      std::pair{dir.filePath("copy/map.info"), info},
                                      std::pair{dir.filePath("original/map.kml"), originalKml}}) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    mapPath = copy;
    auto form = openWindow();
    const Form1::Controls& ui = form->controls();
    EXPECT_EQ(ui.Text1->text(), copy);
    EXPECT_TRUE(ui.Option3->isChecked()) << "the calibration is restored";
    ClickTab(ui.SSTab1, 0);
    QTest::mouseClick(ui.Picture1, Qt::LeftButton, {}, QPoint(100, 150));
    answers[kCodeQuestion] = MessageAnswer::No;
    ClickTab(ui.SSTab1, 1);
    Click(ui.Command3);

    QFile kept(dir.filePath("original/map.kml"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), originalKml);
    EXPECT_EQ(fileLines(dir.filePath("copy/map.kml")).filter("<coordinates>"),
              QStringList{"<coordinates>6.25125,46.49833</coordinates>"}); // pixel (100, 150)'s centre
    ASSERT_FALSE(launches.isEmpty());
    EXPECT_EQ(launches[0].target, dir.filePath("copy/map.kml"));
    EXPECT_EQ(fileLines(dir.filePath("copy/map.info")).value(3), copy);
    EXPECT_EQ(fileLines(dir.filePath("copy/map.txt")).size(), 2);
}

// Deg:Min:Sec maps typed and clicked as a user does: edges of whole
// degrees, and points whose seconds have one digit, reach the table and the
// KML document whole.
TEST_F(DigitizeSession, DmsPointsReachTheKmlWhole)
{
    const struct {
        const char* name;
        QStringList edges;
        QPoint pixel;
        QString xText, yText, coordinates;
    } cases[] = {
        // 400 seconds over the 400 pixels, 300 over the 300: a second a
        // pixel, the click at the centre of its pixel.
        {"one-digit seconds", {"6:00:00", "6:06:40", "46:00:00", "45:55:00"}, {9, 9}, "6:00:09", "45:59:50",
         "<coordinates>6.00263,45.99736</coordinates>"},
        {"whole degrees", {"6", "7", "47", "46"}, {200, 150}, "6:30:04", "46:29:54",
         "<coordinates>6.50125,46.49833</coordinates>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        removeSavedPoints();
        auto form = openWindow();
        const Form1::Controls& ui = form->controls();
        ClickTab(ui.SSTab1, 1);
        Click(ui.Option2);
        TypeEdges(ui, c.edges);
        // The pointer crosses the preview too, so that only the angle texts
        // are on trial here, not the captions.
        QTest::mouseMove(ui.Image1, {30, 30});
        ClickTab(ui.SSTab1, 0);
        QTest::mouseClick(ui.Picture1, Qt::LeftButton, {}, c.pixel);
        EXPECT_EQ(ui.XY_Grid->TextMatrix(1, 2), c.xText);
        EXPECT_EQ(ui.XY_Grid->TextMatrix(1, 4), c.yText);
        ClickTab(ui.SSTab1, 1);
        answers[kCodeQuestion] = MessageAnswer::No;
        Click(ui.Command3);
        EXPECT_EQ(kmlCoordinates(), QStringList{c.coordinates});
    }
}

// The point table belongs to the open map. Before another map opens, points
// not yet saved are offered for saving to the files of the map they were
// taken on; then the table is emptied for the new map. A save that fails
// keeps the map and its points.
TEST_F(DigitizeSession, TheTableBelongsToTheOpenMap)
{
    const QString other = dir.filePath("other.jpg");
    ASSERT_TRUE(QFile::copy(mapPath, other));
    const struct {
        const char* name;
        bool saveFirst;          // "Save XY File" before the other map is chosen
        MessageAnswer answer;    // to the question about unsaved points
        QString xyPath;          // where the points are to be saved
        bool asked;
        bool pointsWritten;
        bool otherOpens;
    } cases[] = {
        {"answered No", false, MessageAnswer::No, "map.txt", true, false, true},
        {"answered Yes", false, MessageAnswer::Yes, "map.txt", true, true, true},
        {"saved already", true, MessageAnswer::Yes, "map.txt", false, true, true},
        {"the save fails", false, MessageAnswer::Yes, "missing/map.txt", true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(dir.filePath("map.txt"));
        auto form = openWindow();
        const Form1::Controls& ui = form->controls();
        digitize(*form, ui.Option1, {"10000", "15000", "30000", "25000"});
        ClickTab(ui.SSTab1, 1);
        form->controls().Text6->setText(dir.filePath(c.xyPath));
        answers[kGlobeQuestion] = MessageAnswer::No;
        if (c.saveFirst)
            Click(ui.Command3);
        messages.clear();
        otherAnswers = c.answer;
        nextChoice = {true, other};
        Click(ui.Command1);

        QStringList questions;
        for (const auto& m : messages)
            if (m.buttons == MessageButtons::YesNoCancel)
                questions << m.text;
        ASSERT_EQ(questions.size(), c.asked ? 1 : 0) << messageTexts().join('\n').toStdString();
        if (c.asked) {
            EXPECT_TRUE(questions[0].contains("map.jpg") && questions[0].contains("other.jpg"))
                << questions[0].toStdString();
        }
        ASSERT_EQ(QFile::exists(dir.filePath("map.txt")), c.pointsWritten);
        if (c.pointsWritten) {
            EXPECT_EQ(fileLines(dir.filePath("map.txt")).size(), 3) << "the header and two points";
        }
        EXPECT_EQ(ui.Text1->text(), c.otherOpens ? other : mapPath);
        EXPECT_EQ(form->points().Count(), c.otherOpens ? 0 : 2);
        EXPECT_EQ(ui.XY_Grid->TextMatrix(1, 0), c.otherOpens ? "" : "Pt 1");
    }
    otherAnswers = MessageAnswer::Yes;
}

} // namespace
