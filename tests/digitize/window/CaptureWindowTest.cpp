// Capture, removal and scrolling driven by real mouse events on the window.
#include "digitize/window/Form1.h"

#include "platform/ui/FileChooser.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Twips.h"

#include "digitize/QtPrinting.h"
#include "digitize/window/UserInput.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {

// The map of most tests: 400 x 400 pixels, so 6000 x 6000 twips.
constexpr int kMapPixels = 400;

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_DOUBLE_EQ(platform::twipsPerPixelX(), 15.0) << "the tests assume 96 DPI";
        platform::setMessageScript([this](const platform::MessageRequest& r) {
            messages.push_back(r);
            return platform::MessageAnswer::Ok;
        });
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        ui.SSTab1->setCurrentIndex(0);
        ui.Picture1->SetImage(image(kMapPixels, kMapPixels));
    }
    void TearDown() override { platform::setMessageScript({}); }

    static QImage image(int width, int height)
    {
        QImage img(width, height, QImage::Format_RGB32);
        img.fill(Qt::white);
        return img;
    }

    void setEdges(const char* left, const char* right, const char* top, const char* bottom)
    {
        ui.Text2->setText(QString::fromUtf8(left));
        ui.Text3->setText(QString::fromUtf8(right));
        ui.Text4->setText(QString::fromUtf8(top));
        ui.Text5->setText(QString::fromUtf8(bottom));
    }

    // QTest reads the point (0, 0) as "the widget's centre": never click there.
    void click(QPoint pixel, Qt::MouseButton button = Qt::LeftButton)
    {
        ASSERT_FALSE(pixel.isNull());
        QTest::mouseClick(ui.Picture1, button, {}, pixel);
    }

    QStringList row(int r) const
    {
        QStringList cells;
        for (int c = 0; c < 5; ++c)
            cells << ui.XY_Grid->TextMatrix(r, c);
        return cells;
    }

    Form1 form;
    const Form1::Controls& ui = form.controls();
    std::vector<platform::MessageRequest> messages;
};

using CaptureTest = WindowTest;

TEST_F(CaptureTest, LeftClickWritesTheNextRowWithItsRedMark)
{
    click({200, 100}); // taken at the pixel's centre, (3007.5, 1507.5) twips

    EXPECT_EQ(row(1), (QStringList{"Pt 1", "E", "12506", "N", "28743"}))
        << "the default edges grow east and north";
    EXPECT_EQ(form.points().NextNumber(), 2);
    EXPECT_TRUE(ui.Command3->isEnabled());
    EXPECT_EQ(ui.XY_Grid->Row(), 1);
    EXPECT_EQ(ui.XY_Grid->Col(), 0);
    const int widths[] = {500, 1200, 500, 1200};
    for (int c = 1; c <= 4; ++c)
        EXPECT_NEAR(ui.XY_Grid->ColWidth(c), widths[c - 1], 15) << c;
    ASSERT_EQ(ui.Picture1->marks().size(), 1);
    const MapPicture::Mark mark = ui.Picture1->marks().front();
    EXPECT_EQ(mark.centreTwips, QPointF(3007.5, 1507.5));
    EXPECT_EQ(mark.radiusTwips, 30);
    EXPECT_EQ(mark.color, QColor(255, 0, 0));
    EXPECT_TRUE(messages.empty());

    // Moving over the preview sets the orientation; the next point's letters follow it.
    ui.SSTab1->setCurrentIndex(1);
    QTest::mouseMove(ui.Image1, {20, 20});
    EXPECT_EQ(ui.Label1->text(), "X Coord. EAST");
    EXPECT_EQ(ui.Label2->text(), "Y Coord. NORTH");
    ui.SSTab1->setCurrentIndex(0);
    click({1, 1}); // (22.5, 22.5) twips
    EXPECT_EQ(row(2), (QStringList{"Pt 2", "E", "10018", "N", "29981"}));
}

TEST_F(CaptureTest, EachTypeRoundsWritesAndShowsItsTip)
{
    struct Case {
        QRadioButton* option;
        const char* edges[4];
        QPoint pixel;
        const char* x;
        const char* y;
        const char* tip;
    } const cases[] = {
        {ui.Option1, {"12000", "18000", "27000", "21000"}, {23, 0}, "12345", "27000", "X= 12345  Y= 27000"},
        {ui.Option1, {"0", "-6000", "0", "6000"}, {1, 1}, "-15", "15", "X=-15  Y= 15"},
        {ui.Option3, {"6", "7", "46", "45"}, {100, 200}, "6.25", "45.5", "X= 6.25  Y= 45.5"},
        {ui.Option3, {"0", "0.00001", "0", "1"}, {200, 0}, "0", "0", "X= 0  Y= 0"},
        {ui.Option2, {"6:00:00", "7:00:00", "46:00:00", "45:00:00"}, {100, 200}, "6:15:00", "45:30:00",
         "6:15:00  45:30:00"},
    };
    int n = 1;
    for (const Case& c : cases) {
        form.SetOption(c.option, true);
        setEdges(c.edges[0], c.edges[1], c.edges[2], c.edges[3]);
        // The handler in twips, at the pixel's corner: the rounding of
        // values that fall on whole numbers is on trial here.
        form.Picture1_MouseDown(1, 0, c.pixel.x() * 15.0, c.pixel.y() * 15.0);
        QTest::mouseMove(ui.Picture1, {300 + n, 300});
        EXPECT_EQ(ui.XY_Grid->TextMatrix(n, 2), QString::fromUtf8(c.x)) << n;
        EXPECT_EQ(ui.XY_Grid->TextMatrix(n, 4), QString::fromUtf8(c.y)) << n;
        EXPECT_EQ(ui.Picture1->toolTip(), QString::fromUtf8(c.tip)) << n;
        ++n;
    }
    EXPECT_EQ(form.lastPoint().X_DMS, "6:15:00");
    EXPECT_EQ(form.lastPoint().Y_DMS, "45:30:00");
}

TEST_F(CaptureTest, TheTwoHundredFiftiethClickOnlyMarksAndWarns)
{
    for (int i = 0; i < 249; ++i)
        click({1 + i % 300, 1 + i / 3});
    EXPECT_EQ(form.points().NextNumber(), 250);
    EXPECT_EQ(ui.XY_Grid->TextMatrix(249, 0), "Pt 249");
    EXPECT_TRUE(messages.empty());

    click({350, 350});
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Maximum 250 points");
    EXPECT_EQ(messages[0].title, "Ostrel");
    EXPECT_EQ(messages[0].icon, platform::MessageIcon::Critical);
    EXPECT_EQ(form.points().NextNumber(), 250);
    EXPECT_EQ(ui.XY_Grid->Rows(), 250) << "no row 250 is written";
    EXPECT_EQ(ui.Picture1->marks().size(), 250) << "the refused click keeps its red mark";

    // A removal makes room for one more point, in the last row.
    click({1, 1}, Qt::RightButton);
    click({350, 350});
    EXPECT_EQ(form.points().NextNumber(), 250);
    EXPECT_EQ(ui.XY_Grid->TextMatrix(249, 0), "Pt 249");
    EXPECT_EQ(messages.size(), 1u);
}

TEST_F(CaptureTest, EdgesThatAreNoNumbersWriteNoRow)
{
    click({1, 1});
    const QVariant before = form.lastPoint().X_Coord;
    struct Case {
        QRadioButton* option;
        const char* right;
    } const cases[] = {{ui.Option1, "abc"}, {ui.Option1, ""}, {ui.Option3, "7,5"},
                       {ui.Option2, "7.5"}, {ui.Option2, "::"}};
    for (const Case& c : cases) {
        messages.clear();
        form.SetOption(c.option, true);
        setEdges("6", c.right, "46", "45");
        click({100, 100});
        EXPECT_EQ(form.points().NextNumber(), 2) << c.right;
        EXPECT_EQ(ui.XY_Grid->TextMatrix(2, 0), "") << c.right;
        EXPECT_EQ(form.lastPoint().X_Coord, before) << c.right;
        ASSERT_EQ(messages.size(), 1u) << c.right;
        EXPECT_EQ(messages[0].title, "Ostrel");
        EXPECT_TRUE(messages[0].text.contains("not all numbers")) << messages[0].text.toStdString();
    }

    messages.clear();
    ui.Picture1->Clear();
    form.Picture1_MouseDown(1, 0, 10, 10);
    EXPECT_EQ(form.points().NextNumber(), 2);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].text.contains("No map")) << messages[0].text.toStdString();
}

TEST_F(CaptureTest, OrientationLabelsCompareNumbersAndIgnoreNonNumbers)
{
    ui.SSTab1->setCurrentIndex(1);
    struct Case {
        QRadioButton* option;
        const char* edges[4];
        const char* label1;
        const char* label2;
    } const cases[] = {
        {ui.Option1, {"15000", "10000", "9000", "10000"}, "X Coord. WEST", "Y Coord. SOUTH"},
        {ui.Option1, {"5", "5", "5", "5"}, "X Coord. WEST", "Y Coord. SOUTH"},
        {ui.Option2, {"6:00:00", "7:00:00", "46:00:00", "45:59:00"}, "X Coord. EAST", "Y Coord. NORTH"},
        // An edge that is no number leaves its label as it was.
        {ui.Option1, {"x", "7", "1", "2"}, "X Coord. EAST", "Y Coord. SOUTH"},
    };
    for (const Case& c : cases) {
        form.SetOption(c.option, true);
        setEdges(c.edges[0], c.edges[1], c.edges[2], c.edges[3]);
        QTest::mouseMove(ui.Image1, {30, 30});
        QTest::mouseMove(ui.Image1, {31, 31});
        EXPECT_EQ(ui.Label1->text(), c.label1) << c.edges[0];
        EXPECT_EQ(ui.Label2->text(), c.label2) << c.edges[0];
    }
}

TEST_F(CaptureTest, RightClickNeverCaptures)
{
    click({100, 100}, Qt::RightButton);
    EXPECT_EQ(form.points().NextNumber(), 1);
    ASSERT_EQ(ui.Picture1->marks().size(), 1);
    EXPECT_EQ(ui.Picture1->marks().front().color, QColor(0, 255, 0));
    EXPECT_EQ(ui.Picture1->marks().front().radiusTwips, 40);
    EXPECT_FALSE(form.lastPoint().X_Coord.isValid());
    EXPECT_TRUE(messages.empty());

    click({100, 100}, Qt::MiddleButton);
    EXPECT_EQ(form.points().NextNumber(), 1) << "the middle button pans, it never captures";
    click({100, 100}, Qt::LeftButton);
    EXPECT_EQ(form.points().NextNumber(), 2);
}

// Deg:Min:Sec edges typed with the keyboard and points clicked on the map:
// the table shows the whole seconds of each click, never one second low
// from the noise of the arithmetic, and with two-digit seconds.
TEST_F(CaptureTest, DmsTextsHoldTheWholeSecondsOfTheClick)
{
    const struct {
        QStringList edges;
        QPoint pixel;
        const char* x;
        const char* y;
    } cases[] = {
        // A degree over the 400 pixels: 9 seconds a pixel.
        {{"6:00:00", "7:00:00", "47:00:00", "46:00:00"}, {20, 240}, "6:03:00", "46:24:00"}, // 6.05, 46.4
        {{"6:00:00", "7:00:00", "47:00:00", "46:00:00"}, {1, 399}, "6:00:09", "46:00:09"},
        // Edges of whole degrees are degrees.
        {{"6", "7", "47", "46"}, {200, 100}, "6:30:00", "46:45:00"},
    };
    ClickTab(ui.SSTab1, 1);
    Click(ui.Option2);
    int n = 1;
    for (const auto& c : cases) {
        ClickTab(ui.SSTab1, 1);
        TypeEdges(ui, c.edges);
        ClickTab(ui.SSTab1, 0);
        // At the pixel's corner, through the handler: 6.05 exactly.
        form.Picture1_MouseDown(1, 0, c.pixel.x() * 15.0, c.pixel.y() * 15.0);
        EXPECT_EQ(ui.XY_Grid->TextMatrix(n, 2), QString::fromUtf8(c.x)) << n;
        EXPECT_EQ(ui.XY_Grid->TextMatrix(n, 4), QString::fromUtf8(c.y)) << n;
        ++n;
    }
    EXPECT_TRUE(messages.empty());
}

class RemovalTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // One map unit per pixel, the edges half a unit out, so that a click
        // on pixel (1 + x, 1), taken at its centre, is (10000 + x, 30000) on
        // the map; Y grows downwards.
        setEdges("9998.5", "10398.5", "29998.5", "30398.5");
    }

    // The table holding points with these texts, written in the given
    // type; the points of an earlier case go first.
    void fillTable(const std::vector<std::pair<const char*, const char*>>& points,
                   calibration::CoordinateType type = calibration::CoordinateType::Meters)
    {
        PointTable& table = form.points();
        while (table.Count() > 0)
            table.Remove(1);
        for (auto [x, y] : points)
            table.Append(PointTable::MakePoint(type, QString(), QString::fromUtf8(x), QString(),
                                               QString::fromUtf8(y)));
    }
};

TEST_F(RemovalTest, TheNearestPointGoesAndTheLastExaminedStaysInTheTip)
{
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, const char*>> points;
        int clickX;
        QStringList leftX; // X texts of the rows left, in order
    } const cases[] = {
        {"the nearer of two", {{"10000", "30000"}, {"10100", "30000"}}, 60, {"10000"}},
        {"the earlier when nearer", {{"10000", "30000"}, {"10100", "30000"}}, 40, {"10100"}},
        {"ties go to the later row", {{"10000", "30000"}, {"10100", "30000"}}, 50, {"10000"}},
        {"nothing beyond 29999", {{"50000", "30000"}}, 0, {"50000"}},
    };
    for (const Case& c : cases) {
        fillTable(c.points);
        click({1 + c.clickX, 1}, Qt::RightButton);
        QStringList left;
        for (int r = 1; r < form.points().NextNumber(); ++r)
            left << ui.XY_Grid->TextMatrix(r, 2);
        EXPECT_EQ(left, c.leftX) << c.name;
        EXPECT_EQ(ui.XY_Grid->TextMatrix(form.points().NextNumber(), 2), "") << c.name;
        EXPECT_EQ(ui.XY_Grid->Rows(), 250) << c.name;
        EXPECT_EQ(form.lastPoint().X_Coord.toDouble(), QString::fromUtf8(c.points.back().first).toDouble()) << c.name;
        QTest::mouseMove(ui.Picture1, {300 + c.clickX, 300});
        EXPECT_TRUE(ui.Picture1->toolTip().startsWith(QStringLiteral("X= ") + c.points.back().first))
            << c.name;
    }
    EXPECT_TRUE(messages.empty());
}

TEST_F(RemovalTest, LaterPointsMoveUpAndAreRenumbered)
{
    for (int x : {0, 100, 200, 300})
        click({1 + x, 1});
    ASSERT_EQ(form.points().NextNumber(), 5);

    click({111, 1}, Qt::RightButton);
    EXPECT_EQ(form.points().NextNumber(), 4);
    EXPECT_EQ(row(1), (QStringList{"Pt 1", "E", "10000", "S", "30000"}));
    EXPECT_EQ(row(2), (QStringList{"Pt 2", "E", "10200", "S", "30000"}));
    EXPECT_EQ(row(3), (QStringList{"Pt 3", "E", "10300", "S", "30000"}));
    EXPECT_EQ(ui.XY_Grid->Row(), 3);
    EXPECT_EQ(ui.XY_Grid->Col(), 0);

    click({51, 1});
    EXPECT_EQ(row(4), (QStringList{"Pt 4", "E", "10050", "S", "30000"}));
    EXPECT_EQ(form.points().NextNumber(), 5);
}

TEST_F(RemovalTest, DmsTablesAreReadBackByTheTextRule)
{
    form.SetOption(ui.Option2, true);
    setEdges("6:00:00", "7:00:00", "46:00:00", "45:00:00");
    // The click is at 6:00:18. "6:00:9", as earlier versions wrote 6:00:09,
    // is 9 seconds from it and goes; "6:00:01" is 17 seconds away.
    fillTable({{"6:00:9", "46:00:00"}, {"6:00:01", "46:00:00"}}, calibration::CoordinateType::DegMinSec);
    click({2, 0}, Qt::RightButton);
    EXPECT_EQ(form.points().NextNumber(), 2);
    EXPECT_EQ(row(1), (QStringList{"Pt 1", "", "6:00:01", "", "46:00:00"}));
}

// A point keeps the coordinates it was captured with, and a change of type
// writes its row again in the new type: the Deg:Min:Sec texts are not read
// again as decimal numbers (which would make both points 6, 45 and remove
// the later one).
TEST_F(RemovalTest, PointsKeepTheirCoordinatesWhenTheTypeChanges)
{
    ui.Option2->setChecked(true);
    setEdges("6:00:00", "7:00:00", "46:00:00", "45:00:00");
    click({100, 200});
    click({300, 200});
    ASSERT_EQ(row(1), (QStringList{"Pt 1", "E", "6:15:04", "N", "45:29:55"}));

    ui.Option3->setChecked(true);
    EXPECT_EQ(row(1), (QStringList{"Pt 1", "E", "6.25125", "N", "45.49875"}));
    setEdges("6", "7", "46", "45");
    click({100, 200}, Qt::RightButton);
    EXPECT_EQ(form.points().NextNumber(), 2);
    EXPECT_EQ(row(1), (QStringList{"Pt 1", "E", "6.75125", "N", "45.49875"}));
    EXPECT_EQ(form.lastPoint().X_Coord.toDouble(), 6.75125);
}

// Points captured in Deg:Min:Sec are compared by what they are, one-digit
// seconds included: the right click goes to the point 1 second away, not to
// one 2 seconds away.
TEST_F(RemovalTest, DmsPointsAreComparedByTheirSeconds)
{
    ClickTab(ui.SSTab1, 1);
    Click(ui.Option2);
    // 400 seconds over the 400 pixels: a second a pixel.
    TypeEdges(ui, {"6:00:00", "6:06:40", "46:00:00", "45:53:20"});
    ClickTab(ui.SSTab1, 0);
    click({9, 4});
    click({10, 4});
    ASSERT_EQ(form.points().Count(), 2);
    const QString tenSeconds = ui.XY_Grid->TextMatrix(2, 2);

    click({8, 4}, Qt::RightButton);
    EXPECT_EQ(form.points().Count(), 1);
    EXPECT_EQ(ui.XY_Grid->TextMatrix(1, 2), tenSeconds);
}

TEST_F(RemovalTest, WithoutAMapNothingIsRemoved)
{
    fillTable({{"10000", "30000"}});
    ui.Picture1->Clear();
    form.Remove_Point(0, 0);
    EXPECT_EQ(form.points().NextNumber(), 2);
    EXPECT_EQ(ui.XY_Grid->TextMatrix(1, 2), "10000");
}

class NavigationTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        ui.Picture1->SetImage(image(800, 600));           // 12000 x 9000 twips
        ui.Picture2->setFixedSize(400, 300);               // 6000 x 4500 twips
        ui.HScroll1->setValue(0);
        ui.VScroll1->setValue(0);
    }
};

// The bars count screen pixels: their maximum is how far the map travels.
TEST_F(NavigationTest, ScrollBarsPlaceThePicture)
{
    EXPECT_EQ(ui.HScroll1->maximum(), 400);
    EXPECT_EQ(ui.VScroll1->maximum(), 300);
    ui.HScroll1->setValue(200);
    ui.VScroll1->setValue(300);
    EXPECT_EQ(ui.Picture1->pos(), QPoint(-200, -300));
    ui.HScroll1->setValue(400);
    ui.VScroll1->setValue(0);
    EXPECT_EQ(ui.Picture1->pos(), QPoint(-400, 0));

    // A picture smaller than the viewport moves right and down within it.
    ui.Picture1->SetImage(image(200, 100));
    EXPECT_EQ(ui.HScroll1->maximum(), 200);
    ui.HScroll1->setValue(100);
    ui.VScroll1->setValue(100);
    EXPECT_EQ(ui.Picture1->pos(), QPoint(100, 100));
}

// An arrow moves the map by a tenth of the view (40 pixels across, 30 down).
TEST_F(NavigationTest, ArrowsStepByATenthOfTheViewAndRefuseToLeaveTheRange)
{
    struct Case {
        QToolButton* arrow;
        QScrollBar* bar;
        int before, after;
    } const cases[] = {
        {ui.Picture3, ui.VScroll1, 150, 120}, {ui.Picture4, ui.VScroll1, 150, 180},
        {ui.Picture5, ui.HScroll1, 200, 160}, {ui.Picture6, ui.HScroll1, 200, 240},
        {ui.Picture4, ui.VScroll1, 285, 285}, {ui.Picture3, ui.VScroll1, 15, 15},
        {ui.Picture6, ui.HScroll1, 360, 400}, {ui.Picture5, ui.HScroll1, 40, 0},
        {ui.Picture5, ui.HScroll1, 0, 0},
    };
    for (const Case& c : cases) {
        c.bar->setValue(c.before);
        QTest::mouseClick(c.arrow, Qt::LeftButton);
        EXPECT_EQ(c.bar->value(), c.after) << c.before;
    }
    ui.HScroll1->setValue(160);
    ui.VScroll1->setValue(120);
    QTest::mouseClick(ui.Picture6, Qt::LeftButton);
    QTest::mouseClick(ui.Picture4, Qt::LeftButton);
    EXPECT_EQ(ui.Picture1->pos(), QPoint(-200, -150));
}

TEST_F(NavigationTest, MarksSurviveScrollingAndGoWithANewMap)
{
    form.Picture1_MouseDown(1, 0, 6000, 4500); // centre of the map
    ui.HScroll1->setValue(200);
    ui.VScroll1->setValue(300);
    ui.Picture1->repaint();
    const QImage shown = ui.Picture2->grab().toImage();
    // The mark's centre (400, 300) sits at (200, 0) in the viewport.
    EXPECT_GT(shown.pixelColor(200, 1).red(), 200);
    EXPECT_LT(shown.pixelColor(200, 1).green(), 50);
    EXPECT_EQ(shown.pixelColor(150, 1), QColor(Qt::white));

    QTemporaryDir dir;
    const QString path = dir.filePath("other.png");
    ASSERT_TRUE(image(800, 600).save(path));
    form.OpenMap(path);
    EXPECT_TRUE(ui.Picture1->marks().isEmpty());
    EXPECT_EQ(ui.HScroll1->value(), 0) << "a new map shows from its top-left corner";
    EXPECT_EQ(ui.VScroll1->value(), 0);
    EXPECT_EQ(ui.Picture1->pos(), QPoint(0, 0));
    QTest::mouseClick(ui.Picture4, Qt::LeftButton);
    EXPECT_EQ(ui.Picture1->y(), -30);
}

// A map opened after another was scrolled shows from its top-left corner,
// not at the old offsets, where a small map lies outside the view.
TEST_F(NavigationTest, ANewMapOpensAtItsTopLeftCorner)
{
    ui.HScroll1->setValue(400);
    ui.VScroll1->setValue(300);
    ASSERT_EQ(ui.Picture1->pos(), QPoint(-400, -300));

    QTemporaryDir dir;
    const QString path = dir.filePath("small.png");
    QImage small(200, 100, QImage::Format_RGB32);
    small.fill(Qt::blue);
    ASSERT_TRUE(small.save(path));
    platform::setFileScript([path](const platform::FileRequest&) { return platform::FileChoice{true, path}; });
    ClickTab(ui.SSTab1, 1);
    Click(ui.Command1);
    platform::setFileScript({});
    ClickTab(ui.SSTab1, 0);

    EXPECT_EQ(ui.Picture1->pos(), QPoint(0, 0));
    EXPECT_EQ(ui.HScroll1->value(), 0);
    EXPECT_EQ(ui.VScroll1->value(), 0);
    const QImage shown = ui.Picture2->grab().toImage();
    EXPECT_EQ(shown.pixelColor(10, 10), QColor(Qt::blue));
    EXPECT_EQ(shown.pixelColor(190, 90), QColor(Qt::blue));
}

} // namespace
