// The placement of the scrolled map and the steps of the arrow buttons.
#include "digitize/core/MapScroll.h"
#include "digitize/core/MapZoom.h"

#include <gtest/gtest.h>

namespace {

TEST(MapScroll, PlacementAndArrows)
{
    struct Case {
        int picture, viewport, value, offset;
    } const cases[] = {
        {800, 400, 200, -200}, {600, 300, 300, -300}, {600, 300, 0, 0},
        {200, 400, 200, 200}, // a small image moves right
        {800, 400, 900, -400}, // beyond the end: the end
        {400, 400, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(mapscroll::Offset(c.picture, c.viewport, c.value), c.offset) << c.picture << " " << c.value;
        if (c.value <= mapscroll::Travel(c.picture, c.viewport)) {
            EXPECT_EQ(mapscroll::ValueForOffset(c.picture, c.viewport, c.offset), c.value);
        }
    }
    // A picture zoomed 16 times moves by the same screen step as at 1:1.
    EXPECT_EQ(mapscroll::ArrowStep(400), 40);
    EXPECT_EQ(mapscroll::ArrowStep(5), 1);

    EXPECT_EQ(mapscroll::NudgedValue(95, 10, 100), std::nullopt);
    EXPECT_EQ(mapscroll::NudgedValue(5, -10, 100), std::nullopt);
    EXPECT_EQ(mapscroll::NudgedValue(90, 10, 100), 100);
    EXPECT_EQ(mapscroll::NudgedValue(10, -10, 100), 0);
}

// A picture placed by zoom or the wheel is kept where the bars can put it.
TEST(MapScroll, OffsetsFromZoomAndWheel)
{
    EXPECT_EQ(mapscroll::ClampedOffset(1000, 400, 50), 0);
    EXPECT_EQ(mapscroll::ClampedOffset(1000, 400, -700), -600);
    EXPECT_EQ(mapscroll::ClampedOffset(1000, 400, -300), -300);
    EXPECT_EQ(mapscroll::ClampedOffset(100, 400, -5), 0) << "a small picture stays inside";
    EXPECT_EQ(mapscroll::ClampedOffset(100, 400, 350), 300);
}

TEST(MapZoom, RangeStepsFitAndTheFixedPoint)
{
    EXPECT_EQ(mapzoom::Stepped(1, 3), 8);
    EXPECT_EQ(mapzoom::Stepped(8, 2), 16);
    EXPECT_EQ(mapzoom::Stepped(1.0 / 16, -3), 1.0 / 32);
    EXPECT_EQ(mapzoom::Fitting(QSizeF(20000, 15000), QSizeF(1000, 600)), 0.04);
    EXPECT_EQ(mapzoom::Fitting(QSizeF(100000, 100), QSizeF(1000, 600)), 1.0 / 32);
    EXPECT_EQ(mapzoom::Fitting(QSizeF(10, 10), QSizeF(1000, 600)), 16);
    EXPECT_EQ(mapzoom::Fitting(QSizeF(), QSizeF(1000, 600)), 1);

    const QPointF offset(-120, -40), pointer(200, 150);
    const QPointF imagePoint = (pointer - offset) / 2.0;
    const QPointF moved = mapzoom::OffsetKeepingPoint(offset, 2, 8, pointer);
    EXPECT_EQ((pointer - moved) / 8.0, imagePoint);
}

} // namespace
