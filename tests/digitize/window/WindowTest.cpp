// The window itself: caption, layout rules on resize, the manual on the
// "Infos" tab, and removal of a table row by a right click.
#include "digitize/window/Form1.h"
#include "digitize/window/WindowLayout.h"

#include "platform/ui/FileChooser.h"
#include "platform/ui/Twips.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QGroupBox>
#include <QHeaderView>
#include <QMouseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextEdit>

using platform::twipsToPixelsX;
using platform::twipsToPixelsY;

namespace {

QSize outerPixels(const Form1& form)
{
    return QSize(twipsToPixelsX(form.WindowWidthTwips()), twipsToPixelsY(form.WindowHeightTwips()));
}

// Points 1..n in the table, X 10001, 10002, ..., Y 20001, 20002, ...
void appendPoints(Form1& form, int n)
{
    for (int i = 1; i <= n; ++i)
        form.points().Append(PointTable::MakePoint(calibration::CoordinateType::Meters, QString(),
                                                   QString::number(10000 + i), QString(),
                                                   QString::number(20000 + i)));
}

// A window started as the program starts it, with the map chooser
// cancelled.
class WindowFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::setFileScript([](const platform::FileRequest&) { return platform::FileChoice{}; });
        form.Form_Load();
    }
    void TearDown() override { platform::setFileScript({}); }

    // Points 1..n, the current cell left on the last, as capture leaves it.
    void addPoints(int n)
    {
        appendPoints(form, n);
        ui.XY_Grid->SetRow(n);
        ui.XY_Grid->SetCol(0);
    }

    Form1 form;
    const Form1::Controls& ui = form.controls();
};

TEST_F(WindowFixture, StartUpState)
{
    // 1.01.0025: the minor and revision numbers read in decimal, not octal.
    EXPECT_EQ(form.windowTitle(), QStringLiteral(" VADIREVI  Version 1.1.25"));
    EXPECT_EQ(ui.SSTab1->count(), 3);
    EXPECT_EQ(ui.SSTab1->tabText(0), QStringLiteral("Map"));
    EXPECT_EQ(ui.SSTab1->tabText(1), QStringLiteral("Parameters"));
    EXPECT_EQ(ui.SSTab1->tabText(2), QStringLiteral("Infos"));
    EXPECT_EQ(ui.XY_Grid->Rows(), 250);
    EXPECT_EQ(ui.XY_Grid->Cols(), 5);
    EXPECT_EQ(ui.XY_Grid->TextMatrix(0, 2), QStringLiteral(" X coord"));
    EXPECT_EQ(ui.XY_Grid->TextMatrix(0, 4), QStringLiteral(" Y coord"));
    EXPECT_EQ(form.points().NextNumber(), 1);
    EXPECT_TRUE(ui.Option1->isChecked());
    EXPECT_FALSE(ui.Command3->isEnabled());
    EXPECT_EQ(ui.Command5->text(), QStringLiteral("Quit VADIREVI"));
    EXPECT_EQ(ui.Text2->text(), QStringLiteral("10000"));
    EXPECT_EQ(ui.Text5->text(), QStringLiteral("25000"));
    // The captions of the default edges, which grow east and north.
    EXPECT_EQ(ui.Label1->text(), QStringLiteral("X Coord. EAST"));
    EXPECT_EQ(ui.Label2->text(), QStringLiteral("Y Coord. NORTH"));
    EXPECT_FALSE(form.lastPoint().X_Coord.isValid());
    // No map: nothing to scroll.
    EXPECT_EQ(ui.HScroll1->maximum(), ui.Picture2->width());
    EXPECT_EQ(ui.VScroll1->minimum(), 0);
}

TEST(WindowLayout, Rules)
{
    struct Case {
        double W, H;
        double tabW, tabH, manualW, manualH, viewW, viewH;
        std::optional<double> newW, newH;
    };
    const Case cases[] = {
        {20000, 19000, 19500, 18200, 18000, 16000, 18500, 16700, std::nullopt, std::nullopt},
        // Any height from the least one up is kept: the window can be made
        // taller than the default, and lower to fit a small screen.
        {17000, 15000, 16500, 14200, 15000, 12000, 15500, 12700, 18000, std::nullopt},
        {18000, 12000, 17500, 11200, 16000, 9000, 16500, 9700, std::nullopt, std::nullopt},
        {18000, 10200, 17500, 9400, 16000, 7200, 16500, 7900, std::nullopt, std::nullopt},
        {18000, 9000, 17500, 8200, 16000, 6000, 16500, 6700, std::nullopt, 10200},
        {18000, 18200, 17500, 17400, 16000, 15200, 16500, 15900, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.W << " x " << c.H);
        const windowlayout::Sizes s = windowlayout::Compute(c.W, c.H, {});
        EXPECT_EQ(s.tabWidth, c.tabW);
        EXPECT_EQ(s.tabHeight, c.tabH);
        EXPECT_EQ(s.manualWidth, c.manualW);
        EXPECT_EQ(s.manualHeight, c.manualH);
        EXPECT_EQ(s.viewportWidth, c.viewW);
        EXPECT_EQ(s.viewportHeight, c.viewH);
        EXPECT_EQ(s.hScrollWidth, c.viewW);
        EXPECT_EQ(s.vScrollHeight, c.viewH);
        EXPECT_EQ(s.windowWidth, c.newW);
        EXPECT_EQ(s.windowHeight, c.newH);
    }
}

TEST(WindowLayout, NegativeSizeSkipsOnlyThatRule)
{
    // Too narrow for the tab control: its width and the viewport's are
    // kept, the heights still follow.
    const windowlayout::Sizes s = windowlayout::Compute(400, 20000, {3000, 2000, 1500, 900});
    EXPECT_FALSE(s.tabWidth);
    EXPECT_FALSE(s.manualWidth);
    EXPECT_EQ(s.viewportWidth, 2000);  // kept tab width - 1000
    EXPECT_EQ(s.hScrollWidth, 2000);
    EXPECT_EQ(s.tabHeight, 19200);
    EXPECT_EQ(s.windowWidth, 18000);

    const windowlayout::Sizes tiny = windowlayout::Compute(1200, 1000, {600, 500, 100, 50});
    EXPECT_FALSE(tiny.viewportWidth);  // 700 - 1000
    EXPECT_EQ(tiny.hScrollWidth, 100); // the viewport keeps its width
    EXPECT_FALSE(tiny.manualHeight);
    EXPECT_EQ(tiny.tabHeight, 200);
    EXPECT_FALSE(tiny.viewportHeight);
    EXPECT_EQ(tiny.vScrollHeight, 50);
}

TEST_F(WindowFixture, ResizeAppliesRulesToTheControls)
{
    form.SetWindowSizeTwips(17000, 9000);
    form.Form_Resize();
    // Widened to 18000, raised to the least height, 10200, then the rules
    // ran on that size.
    EXPECT_EQ(outerPixels(form), QSize(twipsToPixelsX(18000), twipsToPixelsY(10200)));
    EXPECT_EQ(ui.SSTab1->width(), twipsToPixelsX(17500));
    EXPECT_EQ(ui.SSTab1->height(), twipsToPixelsY(9400));
    EXPECT_EQ(ui.RichTextBox1->width(), twipsToPixelsX(16000));
    EXPECT_EQ(ui.RichTextBox1->height(), twipsToPixelsY(7200));
    EXPECT_EQ(ui.Picture2->width(), twipsToPixelsX(16500));
    // The status line under the map takes its height from the view.
    EXPECT_EQ(ui.Picture2->height() + ui.Label6->height(), twipsToPixelsY(7900));
    EXPECT_EQ(ui.Label6->y(), ui.Picture2->geometry().bottom() + 1);
    EXPECT_EQ(ui.HScroll1->width(), ui.Picture2->width());
    EXPECT_EQ(ui.VScroll1->height(), ui.Picture2->height());

    // Tall enough: the window keeps its size.
    form.SetWindowSizeTwips(20100, 19500);
    form.Form_Resize();
    EXPECT_EQ(outerPixels(form), QSize(twipsToPixelsX(20100), twipsToPixelsY(19500)));
    EXPECT_EQ(ui.Picture2->height() + ui.Label6->height(), twipsToPixelsY(19500 - 800 - 1500));
}

// The Parameters tab at the least height, the default one and a tall one:
// at the default every control is where the design puts it; otherwise the
// preview and the point table take the difference, the rows below them
// follow, and every control stays inside the page.
TEST_F(WindowFixture, ParametersTabFollowsTheWindowsHeight)
{
    ui.SSTab1->setCurrentIndex(1);
    form.SetWindowSizeTwips(18180, windowlayout::kDefaultWindowHeight);
    form.Form_Resize();
    QWidget* page = ui.SSTab1->widget(1);
    QHash<QWidget*, QRect> atDefault;
    for (QWidget* w : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        atDefault.insert(w, w->geometry());
    EXPECT_EQ(ui.Image1->geometry().bottom() - ui.Text5->geometry().top(),
              atDefault[ui.Image1].bottom() - atDefault[ui.Text5].top());

    for (double height : {windowlayout::kMinimumWindowHeight, 16000.0}) {
        SCOPED_TRACE(height);
        form.SetWindowSizeTwips(18180, height);
        form.Form_Resize();
        QCoreApplication::processEvents();
        const int extra = twipsToPixelsY(height) - twipsToPixelsY(windowlayout::kDefaultWindowHeight);
        EXPECT_NEAR(ui.Image1->height(), atDefault[ui.Image1].height() + extra, 1);
        EXPECT_NEAR(ui.XY_Grid->height(), atDefault[ui.XY_Grid].height() + extra, 1);
        EXPECT_NEAR(ui.Frame1->y(), atDefault[static_cast<QWidget*>(ui.Frame1)].y() + extra, 1);
        EXPECT_NEAR(ui.Text9->y(), atDefault[ui.Text9].y() + extra, 1);
        EXPECT_EQ(ui.Command1->geometry(), atDefault[ui.Command1]) << "the rows above stay";
        for (QWidget* w : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            EXPECT_TRUE(page->rect().contains(w->geometry())) << w->objectName().toStdString();
    }
}

TEST_F(WindowFixture, InfosTabLoadsTheManualEachTime)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("manual")));
    const QString manual = dir.filePath(QStringLiteral("manual/digitize.rtf"));
    auto write = [&manual](const QByteArray& text) {
        QFile f(manual);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    };
    form.SetAppPath(dir.path());

    write("{\\rtf1\\ansi First edition\\par}");
    ui.SSTab1->setCurrentIndex(2);
    EXPECT_TRUE(ui.RichTextBox1->toPlainText().contains(QStringLiteral("First edition")));

    write("{\\rtf1\\ansi Second edition\\par}");
    ui.SSTab1->setCurrentIndex(1); // another tab: nothing is loaded
    EXPECT_TRUE(ui.RichTextBox1->toPlainText().contains(QStringLiteral("First edition")));
    ui.SSTab1->setCurrentIndex(2);
    EXPECT_TRUE(ui.RichTextBox1->toPlainText().contains(QStringLiteral("Second edition")));

    // A missing manual leaves the box as it was.
    QFile::remove(manual);
    form.SSTab1_Click();
    EXPECT_TRUE(ui.RichTextBox1->toPlainText().contains(QStringLiteral("Second edition")));
}

TEST_F(WindowFixture, ShippedManualLoads)
{
    form.SetAppPath(QStringLiteral(MAPTOOLS_BIN_DIR));
    ui.SSTab1->setCurrentIndex(2);
    const QString text = ui.RichTextBox1->toPlainText();
    EXPECT_TRUE(text.contains(QStringLiteral("Calibrating the map"))) << text.left(200).toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("rtf1")));
}

TEST_F(WindowFixture, RightClickRemovesCurrentRow)
{
    struct Case {
        int points;
        int currentRow;
        int button;
        short pointNumberAfter;
        QStringList xTextsAfter; // column 2 of rows 1.. after the click
    };
    const Case cases[] = {
        {3, 3, 2, 3, {"10001", "10002", ""}},
        {3, 2, 2, 3, {"10001", "10003", ""}},
        {3, 1, 1, 4, {"10001", "10002", "10003"}}, // left button: nothing
        {3, 0, 2, 4, {"10001", "10002", "10003"}}, // header row
        {3, 5, 2, 4, {"10001", "10002", "10003"}}, // empty row below the points
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.currentRow << " button " << c.button);
        Form1 f;
        f.controls().XY_Grid->SetTextMatrix(0, 2, QStringLiteral(" X coord"));
        appendPoints(f, c.points);
        f.controls().XY_Grid->SetRow(c.currentRow);
        f.XY_Grid_RightClick(c.button);
        EXPECT_EQ(f.points().NextNumber(), c.pointNumberAfter);
        for (int r = 1; r <= c.xTextsAfter.size(); ++r)
            EXPECT_EQ(f.controls().XY_Grid->TextMatrix(r, 2), c.xTextsAfter[r - 1]) << "row " << r;
        for (int r = 1; r < f.points().NextNumber(); ++r)
            EXPECT_EQ(f.controls().XY_Grid->TextMatrix(r, 0), QStringLiteral("Pt %1").arg(r));
        EXPECT_EQ(f.controls().XY_Grid->TextMatrix(f.points().NextNumber(), 0), QString());
        EXPECT_EQ(f.controls().XY_Grid->TextMatrix(0, 2), QStringLiteral(" X coord"));
        EXPECT_EQ(f.controls().XY_Grid->Rows(), 250);
    }
}

TEST_F(WindowFixture, RemovalsNeverLowerTheCapacity)
{
    addPoints(249);
    for (int i = 0; i < 10; ++i) {
        ui.XY_Grid->SetRow(1);
        form.XY_Grid_RightClick(2);
    }
    EXPECT_EQ(form.points().NextNumber(), 240);
    EXPECT_EQ(ui.XY_Grid->Rows(), 250);
    EXPECT_EQ(ui.XY_Grid->TextMatrix(1, 2), QStringLiteral("10011"));
    EXPECT_EQ(ui.XY_Grid->TextMatrix(239, 0), QStringLiteral("Pt 239"));
    // Row 249 still exists for the 249th point.
    EXPECT_TRUE(ui.XY_Grid->SetTextMatrix(249, 2, QStringLiteral("x")));
}

TEST_F(WindowFixture, RightButtonOnTheGridRaisesTheHandlerWithoutMovingTheCell)
{
    addPoints(3);
    ui.XY_Grid->SetRow(2);
    QWidget* cells = ui.XY_Grid->viewport();
    const QPoint onRow3 = ui.XY_Grid->visualItemRect(ui.XY_Grid->item(2, 1)).center();
    QMouseEvent press(QEvent::MouseButtonPress, onRow3, cells->mapToGlobal(onRow3), Qt::RightButton,
                      Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(cells, &press);
    // Row 2 (the current one, not the one under the pointer) went.
    EXPECT_EQ(form.points().NextNumber(), 3);
    EXPECT_EQ(ui.XY_Grid->TextMatrix(2, 2), QStringLiteral("10003"));
}

// The label column is part of the grid: choosing "Pt 2" there with the left
// button and then pressing the right one removes point 2.
TEST_F(WindowFixture, LabelColumnChoosesAndRemovesTheRow)
{
    addPoints(3);
    form.show();
    QHeaderView* labels = ui.XY_Grid->verticalHeader();
    QWidget* area = labels->viewport();
    const QPoint onPt2(labels->width() / 2, labels->sectionViewportPosition(1) + labels->sectionSize(1) / 2);
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
        QMouseEvent press(QEvent::MouseButtonPress, onPt2, area->mapToGlobal(onPt2), button, button,
                          Qt::NoModifier);
        QApplication::sendEvent(area, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, onPt2, area->mapToGlobal(onPt2), button,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(area, &release);
    }
    EXPECT_EQ(form.points().NextNumber(), 3);
    EXPECT_EQ(ui.XY_Grid->TextMatrix(1, 2), QStringLiteral("10001"));
    EXPECT_EQ(ui.XY_Grid->TextMatrix(2, 2), QStringLiteral("10003"));
    EXPECT_EQ(ui.XY_Grid->TextMatrix(2, 0), QStringLiteral("Pt 2"));
}

} // namespace
