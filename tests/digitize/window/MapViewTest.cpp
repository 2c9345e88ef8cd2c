// The map view beyond 1:1, driven through the window's events: zoom with
// the wheel and the keys around the pointer, captures and removals at a
// zoom computed on the image, the keyboard's pointer, the marks and the
// loupe.
#include "digitize/window/Form1.h"

#include "digitize/core/MapZoom.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ModalRun.h"
#include "platform/ui/Twips.h"

#include "digitize/QtPrinting.h"

#include <gtest/gtest.h>

#include <cmath>

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

namespace {

constexpr int kMapPixels = 400;
constexpr double kTwipsPerPixel = 15.0;

class MapViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_DOUBLE_EQ(platform::twipsPerPixelX(), kTwipsPerPixel) << "the tests assume 96 DPI";
        platform::setMessageScript([this](const platform::MessageRequest& r) {
            messages.push_back(r);
            return platform::MessageAnswer::Ok;
        });
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        ui.SSTab1->setCurrentIndex(0);
        QImage map(kMapPixels, kMapPixels, QImage::Format_RGB32);
        map.fill(Qt::white);
        ui.Picture1->SetImage(map);
        // Decimal degrees: a degree over the map's 400 pixels, so a
        // coordinate shows an eighth of a pixel in its five decimals.
        form.SetOption(ui.Option3, true);
        ui.Text2->setText("6");
        ui.Text3->setText("7");
        ui.Text4->setText("47");
        ui.Text5->setText("46");
    }
    void TearDown() override { platform::setMessageScript({}); }

    // A wheel turn over the picture at a pixel of it.
    void wheel(QPoint at, QPoint angle, Qt::KeyboardModifiers modifiers = {})
    {
        QWheelEvent event(at, ui.Picture1->mapToGlobal(at), QPoint(), angle, Qt::NoButton, modifiers,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(ui.Picture1, &event);
    }

    // The image pixel under a point of the viewport.
    QPointF imagePointAt(QPointF inViewport) const
    {
        return (inViewport - QPointF(ui.Picture1->pos())) / ui.Picture1->Zoom();
    }

    // The point table as the grid shows it: header and points.
    QStringList gridRows() const
    {
        QStringList rows;
        for (int r = 0; r <= form.points().Count(); ++r) {
            QStringList cells;
            for (int c = 0; c < PointTable::ColumnCount; ++c)
                cells << ui.XY_Grid->TextMatrix(r, c);
            rows << cells.join('|');
        }
        return rows;
    }

    Form1 form;
    const Form1::Controls& ui = form.controls();
    std::vector<platform::MessageRequest> messages;
};

TEST_F(MapViewTest, CtrlWheelAndKeysZoomAroundThePointer)
{
    // A map larger than the view at 1:1, so that it can keep any point
    // under the pointer (a smaller one stays inside the view).
    const QSize large(3000, 2000);
    QImage map(large, QImage::Format_RGB32);
    map.fill(Qt::white);
    ui.Picture1->SetImage(map);
    const QPoint pointer(120, 90);
    const QPointF inViewport = ui.Picture1->mapToParent(QPointF(pointer));
    const QPointF before = imagePointAt(inViewport);

    struct Step {
        int notches;
        double zoom;
    } const steps[] = {{1, 2}, {2, 8}, {1, 16}, {1, 16}, {-3, 2}, {-1, 1}};
    for (const Step& s : steps) {
        const QPoint at = ui.Picture1->mapFromParent(inViewport.toPoint());
        wheel(at, QPoint(0, 120 * s.notches), Qt::ControlModifier);
        EXPECT_DOUBLE_EQ(ui.Picture1->Zoom(), s.zoom) << s.notches;
        EXPECT_EQ(ui.Picture1->size(), large * s.zoom);
        const QPointF after = imagePointAt(inViewport);
        EXPECT_NEAR(after.x(), before.x(), 0.5 / s.zoom + 1e-9) << "zoom " << s.zoom;
        EXPECT_NEAR(after.y(), before.y(), 0.5 / s.zoom + 1e-9) << "zoom " << s.zoom;
    }

    // The keys zoom around the pointer as well, down to 1/32 and no further.
    ui.Picture1->setFocus();
    QTest::mouseMove(ui.Picture1, pointer);
    QTest::keyClick(ui.Picture1, Qt::Key_Plus);
    EXPECT_DOUBLE_EQ(ui.Picture1->Zoom(), 2);
    EXPECT_NEAR(imagePointAt(inViewport).x(), before.x(), 0.25);
    for (int i = 0; i < 8; ++i)
        QTest::keyClick(ui.Picture1, Qt::Key_Minus);
    EXPECT_DOUBLE_EQ(ui.Picture1->Zoom(), mapzoom::kMinZoom);
    EXPECT_TRUE(QRect(QPoint(), ui.Picture2->size()).contains(ui.Picture1->geometry()))
        << "a map smaller than the view stays in it";

    QTest::keyClick(ui.Picture1, Qt::Key_0, Qt::ControlModifier);
    const double fit = std::min(ui.Picture2->width() / double(large.width()),
                                ui.Picture2->height() / double(large.height()));
    EXPECT_DOUBLE_EQ(ui.Picture1->Zoom(), fit);
    EXPECT_EQ(ui.Picture1->pos(), QPoint(0, 0));
    QTest::keyClick(ui.Picture1, Qt::Key_1, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(ui.Picture1->Zoom(), 1);
}

TEST_F(MapViewTest, WheelScrollsAndTheBarsFollowAtEveryZoom)
{
    wheel({100, 100}, QPoint(0, 120 * 3), Qt::ControlModifier); // 8x
    const QPoint zoomed = ui.Picture1->pos();
    wheel({100, 100}, QPoint(0, -120));
    EXPECT_EQ(ui.Picture1->pos(), zoomed + QPoint(0, -60)) << "the wheel alone scrolls down";
    wheel({100, 100}, QPoint(0, -120), Qt::ShiftModifier);
    EXPECT_EQ(ui.Picture1->pos(), zoomed + QPoint(-60, -60)) << "Shift and the wheel scroll across";

    // The bars count screen pixels and show where the map is.
    const int travel = ui.Picture1->width() - ui.Picture2->width();
    EXPECT_EQ(ui.HScroll1->maximum(), travel);
    EXPECT_EQ(ui.HScroll1->value(), -ui.Picture1->x());
    ui.HScroll1->setValue(travel);
    EXPECT_EQ(ui.Picture1->x(), -travel);

    // An arrow moves the map a tenth of the view on screen at every zoom.
    const int step = ui.Picture2->width() / 10;
    for (int notches : {0, 1, 1}) { // 8x, 16x, 16x
        wheel({100, 100}, QPoint(0, 120 * notches), Qt::ControlModifier);
        ui.HScroll1->setValue(ui.HScroll1->maximum() / 2);
        const int before = ui.Picture1->x();
        QTest::mouseClick(ui.Picture5, Qt::LeftButton);
        EXPECT_EQ(ui.Picture1->x(), before + step) << "zoom " << ui.Picture1->Zoom();
        EXPECT_EQ(ui.HScroll1->singleStep(), step);
    }

    // Scrolling never leaves a gap at an edge.
    for (int i = 0; i < 100; ++i)
        wheel({100, 100}, QPoint(0, 120));
    EXPECT_EQ(ui.Picture1->y(), 0);
    EXPECT_EQ(ui.VScroll1->value(), 0);
}

TEST_F(MapViewTest, CaptureAtEightTimesIsSubPixelAndOneToOneIsUnchanged)
{
    wheel({1, 1}, QPoint(0, 120 * 3), Qt::ControlModifier);
    ASSERT_DOUBLE_EQ(ui.Picture1->Zoom(), 8);
    const QPoint pixel(803, 1245); // its centre: image pixel (100.4375, 155.6875)
    QTest::mouseClick(ui.Picture1, Qt::LeftButton, {}, pixel);

    calibration::CapturedPoint expected;
    ASSERT_EQ(calibration::Capture(calibration::CoordinateType::DecimalDegrees, {"6", "7", "47", "46"},
                                   kMapPixels * kTwipsPerPixel, kMapPixels * kTwipsPerPixel,
                                   (pixel.x() + 0.5) / 8.0 * kTwipsPerPixel, (pixel.y() + 0.5) / 8.0 * kTwipsPerPixel,
                                   &expected),
              calibration::CaptureStatus::Ok);
    ASSERT_EQ(form.points().Count(), 1);
    EXPECT_EQ(form.points().At(1).x, expected.x);
    EXPECT_EQ(form.points().At(1).y, expected.y);
    EXPECT_EQ(ui.XY_Grid->TextMatrix(1, 2), expected.xText);
    EXPECT_EQ(ui.XY_Grid->TextMatrix(1, 2), "6.25109") << "6 + 100.4375 / 400, floored to five decimals";
    EXPECT_EQ(ui.XY_Grid->TextMatrix(1, 4), "46.61078") << "47 - 155.6875 / 400";
    EXPECT_EQ(form.points().At(1).position, QPointF(100.4375, 155.6875));

    // A right click at 8x takes the point under it, not one a screen pixel
    // away in the image.
    QTest::mouseClick(ui.Picture1, Qt::LeftButton, {}, pixel + QPoint(16, 0)); // 2 image pixels right
    QTest::mouseClick(ui.Picture1, Qt::RightButton, {}, pixel + QPoint(15, 0));
    ASSERT_EQ(form.points().Count(), 1);
    EXPECT_EQ(ui.XY_Grid->TextMatrix(1, 2), "6.25109");

    // Back at 1:1 a click is at the centre of an image pixel.
    QTest::keyClick(ui.Picture1, Qt::Key_1, Qt::ControlModifier);
    QTest::mouseClick(ui.Picture1, Qt::LeftButton, {}, QPoint(100, 156));
    EXPECT_EQ(ui.XY_Grid->TextMatrix(2, 2), "6.25125");
    EXPECT_EQ(ui.XY_Grid->TextMatrix(2, 4), "46.60875");
}

TEST_F(MapViewTest, KeysMoveThePointerCaptureAndRemove)
{
    QTest::mouseMove(ui.Picture1, {50, 60});
    ui.Picture1->setFocus();
    QTest::keyClick(ui.Picture1, Qt::Key_Right);
    QTest::keyClick(ui.Picture1, Qt::Key_Right);
    QTest::keyClick(ui.Picture1, Qt::Key_Up);
    QTest::keyClick(ui.Picture1, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(ui.Picture1->Pointer(), QPointF(52, 69));

    QTest::keyClick(ui.Picture1, Qt::Key_Space);
    QTest::keyClick(ui.Picture1, Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClick(ui.Picture1, Qt::Key_Return);
    ASSERT_EQ(form.points().Count(), 2);
    // Taken at the centres of the pointer's pixels.
    EXPECT_EQ(form.points().At(1).position, QPointF(52.5, 69.5));
    EXPECT_EQ(form.points().At(2).position, QPointF(42.5, 69.5));
    EXPECT_EQ(ui.XY_Grid->TextMatrix(1, 2), "6.13125") << "as a left click there gives";

    // Delete removes the point nearest to the pointer, as a right click.
    QTest::keyClick(ui.Picture1, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(ui.Picture1, Qt::Key_Delete);
    ASSERT_EQ(form.points().Count(), 1);
    EXPECT_EQ(form.points().At(1).position, QPointF(42.5, 69.5));
    EXPECT_TRUE(messages.empty());
}

TEST_F(MapViewTest, PointMarksKeepTheirScreenSizeAndNumbers)
{
    QTest::mouseClick(ui.Picture1, Qt::LeftButton, {}, QPoint(100, 100));
    QTest::mouseClick(ui.Picture1, Qt::LeftButton, {}, QPoint(200, 120));
    ASSERT_EQ(ui.Picture1->pointMarks().size(), 2);
    EXPECT_EQ(ui.Picture1->pointMarks()[1].number, 2);
    EXPECT_EQ(ui.Picture1->pointMarks()[1].centreTwips, QPointF(200.5, 120.5) * kTwipsPerPixel);

    // An arm of the cross, 6 pixels right of the centre, at 1:1 and at 4x:
    // yellow on the white map, the pixels beyond its end untouched.
    for (int notches : {0, 2}) {
        // The click at (100, 100) is at that pixel's centre; the mark goes
        // through the screen pixel that holds it.
        const QPointF at = QPointF(100.5, 100.5) * ui.Picture1->Zoom();
        const QPoint centre = ui.Picture1->mapToParent(QPoint(int(std::floor(at.x())), int(std::floor(at.y()))));
        ASSERT_TRUE(QRect(QPoint(), ui.Picture2->size()).contains(centre + QPoint(12, 0)));
        const QImage shown = ui.Picture2->grab().toImage();
        const QColor arm = shown.pixelColor(centre + QPoint(6, 0));
        EXPECT_GT(arm.red(), 200) << notches;
        EXPECT_GT(arm.green(), 200) << notches;
        EXPECT_LT(arm.blue(), 80) << notches;
        EXPECT_EQ(shown.pixelColor(centre + QPoint(14, 0)), QColor(Qt::white)) << notches;
        wheel(ui.Picture1->mapFromParent(centre), QPoint(0, 240), Qt::ControlModifier);
    }
}

TEST_F(MapViewTest, LoupeShowsThePixelsUnderThePointerEightTimes)
{
    QImage map(kMapPixels, kMapPixels, QImage::Format_RGB32);
    map.fill(Qt::white);
    map.setPixelColor(150, 150, Qt::blue);
    ui.Picture1->SetImage(map);
    QTest::mouseMove(ui.Picture1, {150, 150});
    EXPECT_FALSE(ui.Picture1->LoupeOn());

    ui.Picture1->setFocus();
    QTest::keyClick(ui.Picture1, Qt::Key_L);
    ASSERT_TRUE(ui.Picture1->LoupeOn());
    const QRect loupe = ui.Picture1->LoupeRect();
    EXPECT_FALSE(loupe.contains(QPoint(150, 150))) << "beside the pointer, not under it";
    const QImage shown = ui.Picture1->grab(loupe).toImage();
    // The pointer's pixel is the middle block of 8 x 8; its neighbours are
    // white blocks.
    const int middle = MapPicture::kLoupeSide / MapPicture::kLoupeZoom / 2 * MapPicture::kLoupeZoom;
    EXPECT_EQ(shown.pixelColor(middle + 3, middle + 3), QColor(Qt::blue));
    EXPECT_EQ(shown.pixelColor(middle + 3 + 2 * MapPicture::kLoupeZoom, middle + 3 - 2 * MapPicture::kLoupeZoom),
              QColor(Qt::white));

    QTest::keyClick(ui.Picture1, Qt::Key_L);
    EXPECT_FALSE(ui.Picture1->LoupeOn());
    QTest::keyPress(ui.Picture1, Qt::Key_Shift);
    EXPECT_TRUE(ui.Picture1->LoupeOn()) << "while Shift is held";
    QTest::keyRelease(ui.Picture1, Qt::Key_Shift);
    EXPECT_FALSE(ui.Picture1->LoupeOn());
}

// The status line shows what a capture under the pointer would give, and
// nothing when the calibration gives no coordinates.
TEST_F(MapViewTest, StatusLineShowsTheCoordinatesUnderThePointer)
{
    QTest::mouseMove(ui.Picture1, {50, 60});
    EXPECT_EQ(ui.Label6->text(), "X 6.12625   Y 46.84875");
    QTest::mouseClick(ui.Picture1, Qt::LeftButton, {}, QPoint(50, 60));
    EXPECT_EQ(ui.XY_Grid->TextMatrix(1, 2), "6.12625");
    EXPECT_EQ(ui.XY_Grid->TextMatrix(1, 4), "46.84875");

    // At 8x, the keys' pointer: an eighth of an image pixel a step.
    ui.Picture1->setFocus();
    wheel({50, 60}, QPoint(0, 360), Qt::ControlModifier);
    QTest::mouseMove(ui.Picture1, {404, 484});
    QTest::keyClick(ui.Picture1, Qt::Key_Right);
    EXPECT_EQ(ui.Label6->text(), "X 6.12671   Y 46.84859") << "pixel 405 at 8x is image x 50.6875";

    // Another type shows the same point in it.
    form.SetOption(ui.Option2, true);
    EXPECT_TRUE(ui.Label6->text().startsWith("X 6")) << ui.Label6->text().toStdString();

    // Edges that give no number: no coordinates, nothing shown.
    form.SetOption(ui.Option3, true);
    ui.Text3->setText("x");
    QTest::mouseMove(ui.Picture1, {20, 20});
    EXPECT_EQ(ui.Label6->text(), QString());
    EXPECT_EQ(ui.Label6->accessibleName(), "Coordinates under the pointer");
}

// A drag with the middle button, or with the left one while Space is held,
// moves the map with the pointer, never captures, and keeps the bars in
// step; Space alone still captures.
TEST_F(MapViewTest, MiddleAndSpaceDragsPanTheMap)
{
    QImage map(3000, 2000, QImage::Format_RGB32);
    map.fill(Qt::white);
    ui.Picture1->SetImage(map);
    ui.HScroll1->setValue(500);
    ui.VScroll1->setValue(400);
    ASSERT_EQ(ui.Picture1->pos(), QPoint(-500, -400));
    ui.Picture1->setFocus();

    QTest::mousePress(ui.Picture1, Qt::MiddleButton, {}, {700, 600});
    QTest::mouseMove(ui.Picture1, {650, 570});
    QTest::mouseRelease(ui.Picture1, Qt::MiddleButton, {}, {600, 570});
    EXPECT_EQ(ui.Picture1->pos(), QPoint(-550, -430));
    EXPECT_EQ(ui.HScroll1->value(), 550);
    EXPECT_EQ(ui.VScroll1->value(), 430);

    QTest::keyPress(ui.Picture1, Qt::Key_Space);
    QTest::mousePress(ui.Picture1, Qt::LeftButton, {}, {700, 600});
    QTest::mouseMove(ui.Picture1, {800, 620});
    QTest::mouseRelease(ui.Picture1, Qt::LeftButton, {}, {700, 600});
    QTest::keyRelease(ui.Picture1, Qt::Key_Space);
    EXPECT_EQ(ui.Picture1->pos(), QPoint(-450, -410));

    // Beyond the map's edge: it stops there.
    QTest::mousePress(ui.Picture1, Qt::MiddleButton, {}, {700, 600});
    QTest::mouseMove(ui.Picture1, {1400, 1300});
    QTest::mouseRelease(ui.Picture1, Qt::MiddleButton, {}, {1400, 1300});
    EXPECT_EQ(ui.Picture1->pos(), QPoint(0, 0));
    EXPECT_EQ(form.points().Count(), 0) << "a pan captures nothing";
    EXPECT_TRUE(ui.Picture1->marks().isEmpty());

    QTest::keyClick(ui.Picture1, Qt::Key_Space);
    EXPECT_EQ(form.points().Count(), 1) << "Space without a drag captures";
}

// The loupe shows the view around the pointer magnified, at every zoom:
// at 16x it shows a part of one image pixel, not 21 of them.
TEST_F(MapViewTest, LoupeMagnifiesWhatTheViewShows)
{
    QImage map(kMapPixels, kMapPixels, QImage::Format_RGB32);
    for (int y = 0; y < kMapPixels; ++y)
        for (int x = 0; x < kMapPixels; ++x)
            map.setPixelColor(x, y, QColor(x * 7 % 256, y * 11 % 256, (x + y) * 3 % 256));
    ui.Picture1->SetImage(map);
    ui.Picture1->setFocus();
    const int half = MapPicture::kLoupeSide / MapPicture::kLoupeZoom / 2;
    for (int notches : {0, 2, 2}) { // 1x, 4x, 16x
        wheel({150, 150}, QPoint(0, 120 * notches), Qt::ControlModifier);
        const QPoint pointer = ui.Picture1->mapFromParent(QPoint(120, 110));
        // A move to where the last one ended sends nothing: come from beside.
        QTest::mouseMove(ui.Picture1, pointer + QPoint(1, 1));
        QTest::mouseMove(ui.Picture1, pointer);
        const QImage view = ui.Picture1->grab(QRect(pointer - QPoint(half, half), QSize(2 * half + 1, 2 * half + 1)))
                                .toImage();
        QTest::keyClick(ui.Picture1, Qt::Key_L);
        ASSERT_TRUE(ui.Picture1->LoupeOn());
        const QImage loupe = ui.Picture1->grab(ui.Picture1->LoupeRect()).toImage();
        for (const QPoint d : {QPoint(-7, -5), QPoint(-1, 2), QPoint(4, -3), QPoint(9, 8)}) {
            const QPoint inLoupe = (QPoint(half, half) + d) * MapPicture::kLoupeZoom + QPoint(5, 5);
            EXPECT_EQ(loupe.pixelColor(inLoupe), view.pixelColor(QPoint(half, half) + d))
                << "zoom " << ui.Picture1->Zoom() << " at " << d.x() << "," << d.y();
        }
        QTest::keyClick(ui.Picture1, Qt::Key_L);
    }
}

// "Go to...": the typed coordinates come to the centre of the view, the
// pointer on them, at any zoom; texts that are no coordinates, points off
// the map and a map without calibration are told and move nothing.
TEST_F(MapViewTest, GoToCentresTheMapOnTypedCoordinates)
{
    QImage map(3000, 2000, QImage::Format_RGB32);
    map.fill(Qt::white);
    ui.Picture1->SetImage(map); // 6..7 E, 47..46 N
    struct Typed {
        QString x, y;
        bool ok = true;
    } typed;
    platform::setModalScript([&typed](QDialog& dialog) {
        QTest::keyClicks(dialog.findChild<QLineEdit*>("GoToX"), typed.x);
        QTest::keyClicks(dialog.findChild<QLineEdit*>("GoToY"), typed.y);
        auto* buttons = dialog.findChild<QDialogButtonBox*>("GoToButtons");
        QTest::mouseClick(buttons->button(typed.ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel), Qt::LeftButton);
        return dialog.result();
    });
    const QPointF viewCentre(ui.Picture2->width() / 2.0, ui.Picture2->height() / 2.0);
    for (int notches : {0, 4}) { // 1x, 16x
        wheel({10, 10}, QPoint(0, 120 * notches), Qt::ControlModifier);
        typed = {"6.25", "46.75"};
        QTest::mouseClick(ui.Command13, Qt::LeftButton);
        const QPointF centre = imagePointAt(viewCentre);
        EXPECT_NEAR(centre.x(), 750, 0.5 / ui.Picture1->Zoom() + 1e-9) << notches;
        EXPECT_NEAR(centre.y(), 500, 0.5 / ui.Picture1->Zoom() + 1e-9) << notches;
        // The status line shows the place, within a screen pixel and the
        // five decimals.
        const QStringList shown = ui.Label6->text().split(' ', Qt::SkipEmptyParts);
        ASSERT_EQ(shown.size(), 4) << ui.Label6->text().toStdString();
        const double pixelDegrees = 1.0 / 2000 / ui.Picture1->Zoom() + 1e-5;
        EXPECT_NEAR(shown[1].toDouble(), 6.25, pixelDegrees);
        EXPECT_NEAR(shown[3].toDouble(), 46.75, pixelDegrees);
    }
    EXPECT_TRUE(messages.empty());

    const QPoint before = ui.Picture1->pos();
    struct Case {
        Typed typed;
        const char* message; // nullptr: none
    } const cases[] = {
        {{"6.2x", "46.5"}, "not numbers"},
        {{"8", "46.5"}, "outside the map"},
        {{"6.5", "46.5", false}, nullptr},
    };
    for (const Case& c : cases) {
        messages.clear();
        typed = c.typed;
        QTest::mouseClick(ui.Command13, Qt::LeftButton);
        EXPECT_EQ(ui.Picture1->pos(), before) << c.typed.x.toStdString();
        if (c.message) {
            ASSERT_EQ(messages.size(), 1u) << c.typed.x.toStdString();
            EXPECT_TRUE(messages[0].text.contains(c.message)) << messages[0].text.toStdString();
        } else {
            EXPECT_TRUE(messages.empty());
        }
    }
    // No calibration: why is told.
    messages.clear();
    ui.Text3->setText("6");
    typed = {"6.5", "46.5"};
    QTest::mouseClick(ui.Command13, Qt::LeftButton);
    EXPECT_EQ(ui.Picture1->pos(), before);
    EXPECT_EQ(messages.size(), 1u);
    platform::setModalScript({});
}

} // namespace
