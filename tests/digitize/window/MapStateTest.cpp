// The map's state through the window: points follow the calibration in
// force (edges or control points) for capture, removal, undo and exports;
// calibrations that cannot be right are refused and said; the coordinate
// type is how the rows are shown; each map opens with its own state; and
// the files for other programs come from the unrounded coordinates.
#include "ToolOutput.h"
#include "digitize/window/Form1.h"
#include "digitize/window/UserInput.h"
#include "platform/ui/FileChooser.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Shell.h"
#include "platform/store/Store.h"
#include "support/MissingTool.h"
#include "numbers/NumberText.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <fstream>
#include <memory>
#include <optional>

namespace {

constexpr int kWidth = 1000;
constexpr int kHeight = 800;

// The scan's true transform: 4 m a pixel, turned a little; map
// coordinates of a pixel's centre are Map(pixel + (0.5, 0.5)).
worldfile::GeoTransform truth()
{
    worldfile::GeoTransform t;
    t.a = 3.98;
    t.b = 0.35;
    t.c = 650000;
    t.d = 0.33;
    t.e = -3.99;
    t.f = 6860000;
    return t;
}

QPointF centreOf(QPoint pixel)
{
    return truth().Map(QPointF(pixel) + QPointF(0.5, 0.5));
}

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class MapState : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        mapPath = makeMap("sheet.png");
        keyFile = dir.filePath("RegKey.txt").toStdString();
        std::ofstream(keyFile) << "DigitizerMapStateTest\r\n";
        platform::setMessageScript([this](const platform::MessageRequest& r) {
            messages << r.text;
            if (r.buttons == platform::MessageButtons::Ok)
                return platform::MessageAnswer::Ok;
            return yes ? platform::MessageAnswer::Yes : platform::MessageAnswer::No;
        });
        platform::setShellScript([this](const platform::ShellRequest& r) {
            launches << r.target;
            return r.target != platform::kTextEditor || editorStarts;
        });
    }
    void TearDown() override
    {
        platform::setMessageScript({});
        platform::setShellScript({});
        platform::setFileScript({});
    }

    QString makeMap(const QString& name)
    {
        const QString path = dir.filePath(name);
        QImage image(kWidth, kHeight, QImage::Format_RGB32);
        image.fill(Qt::white);
        EXPECT_TRUE(image.save(path, "PNG"));
        return path;
    }

    std::unique_ptr<Form1> open(const QString& path, bool systems = false)
    {
        auto form = std::make_unique<Form1>();
        form->SetAppPath(dir.path());
        form->show();
        if (systems)
            form->OpenMapSystems(keyFile, std::string(MAPTOOLS_BIN_DIR) + "/Tarvik.txt");
        form->OpenMap(path);
        form->controls().SSTab1->setCurrentIndex(0);
        messages.clear();
        return form;
    }

    static void click(Form1& form, QPoint pixel, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(form.controls().Picture1, button, {}, pixel);
    }

    // Types a feature's map coordinates and clicks it in control-point mode.
    static void placeControlPoint(Form1& form, QPoint pixel, QPointF error = QPointF())
    {
        const Form1::Controls& ui = form.controls();
        if (!ui.Check1->isChecked())
            Click(ui.Check1);
        const QPointF map = centreOf(pixel) + error;
        TypeInto(ui.Text10, QString::number(map.x(), 'f', 4));
        TypeInto(ui.Text11, QString::number(map.y(), 'f', 4));
        click(form, pixel);
    }

    static void captureMode(Form1& form)
    {
        if (form.controls().Check1->isChecked())
            Click(form.controls().Check1);
    }

    bool said(const QString& part) const
    {
        for (const QString& m : messages)
            if (m.contains(part, Qt::CaseInsensitive))
                return true;
        return false;
    }

    QTemporaryDir dir;
    QString mapPath;
    std::string keyFile;
    QStringList messages;
    QStringList launches;
    bool yes = false;
    bool editorStarts = true;
};

} // namespace

// Captures, removal and undo go by the control points once they are in
// use: a mistyped control point removed moves the points taken with it,
// a right click finds the point it is on, and two control points left
// refuse a capture instead of falling back to the edges.
TEST_F(MapState, PointsFollowTheControlPointsInForce)
{
    auto form = open(mapPath);
    const Form1::Controls& ui = form->controls();
    const QPoint controls[] = {{50, 60}, {940, 90}, {80, 730}, {900, 700}};
    placeControlPoint(*form, controls[0]);
    placeControlPoint(*form, controls[1]);
    placeControlPoint(*form, controls[2]);
    placeControlPoint(*form, controls[3], QPointF(300, -200)); // mistyped
    ASSERT_EQ(ui.GCP_Grid->rowCount(), 4);
    ASSERT_EQ(ui.Picture1->controlMarks().size(), 4) << "drawn on the map, apart from the captures";
    EXPECT_EQ(ui.Picture1->controlMarks()[3].number, 4);

    captureMode(*form);
    const QPoint feature(500, 400);
    click(*form, feature);
    ASSERT_EQ(form->points().Count(), 1);
    EXPECT_GT(std::hypot(form->points().At(1).x - centreOf(feature).x(), form->points().At(1).y - centreOf(feature).y()),
              10.0)
        << "the mistyped point pulls the capture off";

    ui.GCP_Grid->selectRow(3);
    Click(ui.Command11);
    EXPECT_NEAR(form->points().At(1).x, centreOf(feature).x(), 1.0) << "the point follows the calibration";
    EXPECT_NEAR(form->points().At(1).y, centreOf(feature).y(), 1.0);
    EXPECT_EQ(ui.XY_Grid->TextMatrix(1, 2).toDouble(), std::floor(form->points().At(1).x));

    click(*form, feature, Qt::RightButton);
    EXPECT_EQ(form->points().Count(), 0) << "removal finds the point by the control points";
    form->Undo_Click();
    ASSERT_EQ(form->points().Count(), 1);

    ui.GCP_Grid->selectRow(2);
    Click(ui.Command11);
    messages.clear();
    captureMode(*form);
    click(*form, {300, 300});
    EXPECT_EQ(form->points().Count(), 1) << "two control points place nothing";
    EXPECT_TRUE(said("three")) << messages.join('\n').toStdString();

    // The removal of a control point is undone like any step.
    form->Undo_Click();
    EXPECT_EQ(ui.GCP_Grid->rowCount(), 3);
    EXPECT_EQ(ui.Picture1->controlMarks().size(), 3);
    EXPECT_EQ(ui.Picture1->pointMarks().size(), 1);
    click(*form, {300, 300});
    EXPECT_EQ(form->points().Count(), 2);
    EXPECT_NEAR(form->points().At(2).x, centreOf({300, 300}).x(), 1.0);
}

// Three control points half a pixel off one line fit exactly and would
// place everything off that line kilometres away: they are refused.
TEST_F(MapState, ControlPointsNearlyOnOneLineAreRefused)
{
    auto form = open(mapPath);
    for (const QPoint p : {QPoint(100, 100), QPoint(900, 500), QPoint(501, 300)})
        placeControlPoint(*form, p);
    EXPECT_TRUE(form->controls().Label5->text().contains("one line")) << form->controls().Label5->text().toStdString();
    captureMode(*form);
    click(*form, {100, 700});
    EXPECT_EQ(form->points().Count(), 0);
    EXPECT_TRUE(said("one line")) << messages.join('\n').toStdString();

    // One point well off the line makes the calibration good.
    placeControlPoint(*form, {150, 700});
    captureMode(*form);
    click(*form, {800, 100});
    ASSERT_EQ(form->points().Count(), 1);
    EXPECT_NEAR(form->points().At(1).x, centreOf({800, 100}).x(), 1.0);
}

// Equal edges give every point the same coordinate: refused for captures
// and for the world file, with a message that says which.
TEST_F(MapState, EqualEdgesAreRefused)
{
    auto form = open(mapPath);
    const Form1::Controls& ui = form->controls();
    struct Case {
        QStringList edges;
        const char* said;
    } const cases[] = {
        {{"5", "5", "30000", "25000"}, "left and right"},
        {{"10000", "15000", "7", "7"}, "top and bottom"},
    };
    for (const Case& c : cases) {
        TypeEdges(ui, c.edges);
        messages.clear();
        click(*form, {200, 200});
        EXPECT_EQ(form->points().Count(), 0) << c.said;
        EXPECT_TRUE(said(c.said)) << messages.join('\n').toStdString();
        messages.clear();
        form->Command9_Click();
        EXPECT_FALSE(QFile::exists(dir.filePath("sheet.pgw"))) << c.said;
        EXPECT_FALSE(said("have been saved")) << c.said;
    }
}

// The table holds one type: switching it writes every row again, and what
// is saved reads back as it was shown. A file from before, with Deg:Min:Sec
// rows under a decimal type, reads its rows as degrees, minutes, seconds.
TEST_F(MapState, TheTypeIsHowTheRowsAreShown)
{
    {
        auto form = open(mapPath);
        const Form1::Controls& ui = form->controls();
        form->SetOption(ui.Option2, true);
        TypeEdges(ui, {"2:00:00", "3:00:00", "46:00:00", "45:00:00"});
        click(*form, {250, 399});
        ASSERT_EQ(ui.XY_Grid->TextMatrix(1, 2), "2:15:01");
        form->SetOption(ui.Option3, true);
        EXPECT_EQ(ui.XY_Grid->TextMatrix(1, 2), "2.2505");
        EXPECT_EQ(ui.XY_Grid->TextMatrix(1, 4), "45.50062");
        EXPECT_EQ(ui.Text2->text(), "2") << "the edges keep their values in the new type";
        // The switch is a step: undone, the type and the edges it read come back.
        form->Undo_Click();
        EXPECT_TRUE(ui.Option2->isChecked());
        EXPECT_EQ(ui.Text2->text(), "2:00:00");
        EXPECT_EQ(ui.XY_Grid->TextMatrix(1, 2), "2:15:01");
        form->Redo_Click();
        EXPECT_EQ(ui.XY_Grid->TextMatrix(1, 2), "2.2505");
        click(*form, {749, 399});
        form->Command3_Click();
    }
    auto form = open(mapPath);
    ASSERT_EQ(form->points().Count(), 2);
    EXPECT_EQ(form->controls().XY_Grid->TextMatrix(1, 2), "2.2505");
    EXPECT_NEAR(form->points().At(1).x, 2.2505, 1e-9);
    EXPECT_NEAR(form->points().At(2).x, 2.7495, 1e-9);

    QFile xy(dir.filePath("sheet.txt"));
    ASSERT_TRUE(xy.open(QIODevice::WriteOnly));
    xy.write(",, X coord,, Y coord\r\nPt 1,E,2:05:00,N,45:30:00\r\nPt 2,E,2.5,N,45.25\r\n");
    xy.close();
    QFile::remove(dir.filePath("sheet.positions"));
    auto old = open(mapPath);
    ASSERT_EQ(old->points().Count(), 2);
    EXPECT_NEAR(old->points().At(1).x, 2 + 5 / 60.0, 1e-5);
    EXPECT_NEAR(old->points().At(2).x, 2.5, 1e-9);
}

// A map without its information file opens with the defaults, not with
// what the map before it had.
TEST_F(MapState, EachMapOpensWithItsOwnState)
{
    auto form = open(mapPath);
    const Form1::Controls& ui = form->controls();
    form->SetOption(ui.Option2, true);
    TypeEdges(ui, {"4:00:00", "5:00:00", "46:00:00", "45:00:00"});
    click(*form, {10, 10});
    form->Command3_Click();
    placeControlPoint(*form, {50, 50});

    form->OpenMap(makeMap("other.png"));
    EXPECT_TRUE(ui.Option1->isChecked());
    EXPECT_EQ(ui.Text2->text(), "10000");
    EXPECT_EQ(ui.Text5->text(), "25000");
    EXPECT_EQ(ui.Label1->text(), "X Coord. EAST");
    EXPECT_EQ(ui.GCP_Grid->rowCount(), 0);
    captureMode(*form);
    click(*form, {500, 400});
    ASSERT_EQ(form->points().Count(), 1);
    EXPECT_NEAR(form->points().At(1).x, 12502, 1);

    // And back: the first map's own state again.
    form->OpenMap(mapPath);
    EXPECT_TRUE(ui.Option2->isChecked());
    EXPECT_EQ(ui.Text2->text(), "4:00:00");
}

// A click on a screen pixel is taken at that pixel's centre, so the world
// file and the captures agree: GDAL maps the crosses clicked at 1:1, the
// scan calibrated by control points, within a quarter pixel of where they
// truly are.
TEST_F(MapState, ClicksAreTakenAtThePixelCentre)
{
    auto form = open(mapPath);
    const Form1::Controls& ui = form->controls();
    form->SetOption(ui.Option3, true);
    TypeEdges(ui, {"0", "1000", "800", "0"});
    click(*form, {10, 20});
    EXPECT_EQ(ui.XY_Grid->TextMatrix(1, 2), "10.5");
    EXPECT_EQ(ui.XY_Grid->TextMatrix(1, 4), "779.5");

    form->ClearPoints();
    form->SetOption(ui.Option1, true);
    for (const QPoint p : {QPoint(40, 30), QPoint(960, 50), QPoint(30, 770), QPoint(970, 760)})
        placeControlPoint(*form, p);
    captureMode(*form);
    QByteArray pixels;
    QList<QPointF> known;
    for (int i = 0; i < 50; ++i) {
        const QPoint cross(17 + (i * 193) % 960, 13 + (i * 131) % 770);
        click(*form, cross);
        pixels += QByteArray::number(cross.x() + 0.5) + ' ' + QByteArray::number(cross.y() + 0.5) + '\n';
        known << centreOf(cross);
    }
    ASSERT_EQ(form->points().Count(), 50);
    form->Command9_Click();
    ASSERT_TRUE(QFile::exists(dir.filePath("sheet.pgw")));
    const std::optional<QString> mapped = runTool("gdaltransform", {mapPath}, pixels);
    if (!mapped)
        SKIP_WITHOUT("gdaltransform");
    const QStringList lines = mapped->split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 50) << mapped->toStdString();
    double sum = 0;
    for (int i = 0; i < 50; ++i) {
        const QStringList xy = lines[i].split(' ', Qt::SkipEmptyParts);
        sum += std::hypot(xy[0].toDouble() - known[i].x(), xy[1].toDouble() - known[i].y());
    }
    const double pixelSize = std::hypot(truth().a, truth().d);
    EXPECT_LT(sum / 50, pixelSize / 4) << "mean distance in metres";
}

// GeoJSON, GPX and the WGS84 columns of a metre map come from the
// coordinates before the table's whole metres; the .prj names the system
// so that GDAL finds its EPSG code.
TEST_F(MapState, FilesForOtherProgramsAreUnroundedAndNamed)
{
    auto form = open(mapPath, true);
    const Form1::Controls& ui = form->controls();
    form->SelectSystem("LAMB93");
    TypeEdges(ui, {"700000", "710003", "6608000", "6600000"});
    click(*form, {100, 200});
    ASSERT_EQ(form->points().Count(), 1);
    const double exactX = 700000 + (10003.0 / kWidth) * 100.5;
    EXPECT_EQ(ui.XY_Grid->TextMatrix(1, 2), "701005");
    form->Command10_Click();
    const QString json = QString::fromUtf8(fileBytes(dir.filePath("sheet.geojson")));
    static const QRegularExpression xProperty(QStringLiteral("\"x\": ([-0-9.e]+)"));
    const QRegularExpressionMatch m = xProperty.match(json);
    ASSERT_TRUE(m.hasMatch()) << json.toStdString();
    EXPECT_NEAR(m.captured(1).toDouble(), exactX, 1e-6);

    // The WGS84 columns: of the unrounded coordinates, 0.3 m from those
    // of the table's whole metres.
    mapsystem::MapSystems systems(regstore::Store::Default());
    ASSERT_TRUE(systems.Open(keyFile, std::string(MAPTOOLS_BIN_DIR) + "/Tarvik.txt"));
    mapsystem::LonLat ll;
    ASSERT_TRUE(systems.ToWgs84("LAMB93", exactX, 6608000 - 10 * 200.5, &ll));
    EXPECT_NEAR(ui.XY_Grid->TextMatrix(1, PointTable::LongitudeColumn).toDouble(), ll.longitude, 1e-8);
    EXPECT_TRUE(json.contains(QString::fromStdString(numtext::Shortest(ll.longitude)))) << json.toStdString();

    form->Command9_Click();
    const std::optional<QString> srs = runTool("gdalsrsinfo", {"-e", dir.filePath("sheet.prj")});
    if (!srs)
        SKIP_WITHOUT("gdalsrsinfo");
    static const QRegularExpression identified(QStringLiteral("^EPSG:2154$"),
                                               QRegularExpression::MultilineOption);
    EXPECT_TRUE(srs->contains(identified)) << srs->toStdString();
}

// The KML's text view opens the desktop's text editor; when none starts,
// nothing speaks of a program of another system.
TEST_F(MapState, TheKmlTextViewNeverAsksForNotepad)
{
    auto form = open(mapPath);
    form->SetOption(form->controls().Option3, true);
    TypeEdges(form->controls(), {"6", "7", "46", "45"});
    click(*form, {500, 400});
    yes = true;
    for (bool starts : {true, false}) {
        editorStarts = starts;
        launches.clear();
        messages.clear();
        form->Command3_Click();
        EXPECT_TRUE(launches.contains(platform::kTextEditor)) << starts;
        EXPECT_FALSE(said("NOTEPAD")) << messages.join('\n').toStdString();
    }
}

// A system the catalogue lacks is kept in the information file, and the
// window says which name is missing.
TEST_F(MapState, AnUnknownSystemIsKeptAndNamed)
{
    QFile info(dir.filePath("sheet.info"));
    ASSERT_TRUE(info.open(QIODevice::WriteOnly));
    info.write(" 1 \r\n 0 \r\n 0 \r\nsheet.png\r\n10000\r\n15000\r\n30000\r\n25000\r\nX Coord. EAST\r\nY Coord. "
               "NORTH\r\nEPSG9999\r\n");
    info.close();
    auto form = std::make_unique<Form1>();
    form->OpenMapSystems(keyFile, std::string(MAPTOOLS_BIN_DIR) + "/Tarvik.txt");
    form->OpenMap(mapPath);
    EXPECT_TRUE(said("EPSG9999")) << messages.join('\n').toStdString();
    form->controls().SSTab1->setCurrentIndex(0);
    click(*form, {500, 400});
    form->Command3_Click();
    EXPECT_TRUE(fileBytes(dir.filePath("sheet.info")).endsWith("NORTH\r\nEPSG9999\r\n"));
}
