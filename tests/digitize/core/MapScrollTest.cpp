// The placement of the scrolled map and the steps of the arrow buttons.
#include "digitize/core/MapScroll.h"
#include "digitize/core/MapZoom.h"

#include <gtest/gtest.h>

namespace {

TEST(MapScroll, PlacementAndArrows)
{
    EXPECT_DOUBLE_EQ(mapscroll::HorizontalOffset(12000, 6000, 50), -3000);
    EXPECT_DOUBLE_EQ(mapscroll::VerticalOffset(9000, 5000, 100), -4000);
    EXPECT_DOUBLE_EQ(mapscroll::VerticalOffset(9000, 5000, 0), 0);
    EXPECT_DOUBLE_EQ(mapscroll::HorizontalOffset(3000, 6000, 100), 3000)
        << "a small image moves right";

    EXPECT_EQ(mapscroll::NudgedValue(95, 10), std::nullopt);
    EXPECT_EQ(mapscroll::NudgedValue(5, -10), std::nullopt);
    EXPECT_EQ(mapscroll::NudgedValue(90, 10), 100);
    EXPECT_EQ(mapscroll::NudgedValue(10, -10), 0);
}

// A picture placed by zoom or the wheel: kept where the bars can put it,
// and the bar value nearest to where it is.
TEST(MapScroll, OffsetsFromZoomAndWheel)
{
    EXPECT_EQ(mapscroll::ClampedOffset(1000, 400, 50), 0);
    EXPECT_EQ(mapscroll::ClampedOffset(1000, 400, -700), -600);
    EXPECT_EQ(mapscroll::ClampedOffset(1000, 400, -300), -300);
    EXPECT_EQ(mapscroll::ClampedOffset(100, 400, -5), 0) << "a small picture stays inside";
    EXPECT_EQ(mapscroll::ClampedOffset(100, 400, 350), 300);

    EXPECT_EQ(mapscroll::ValueForOffset(1000, 400, -300), 50);
    EXPECT_EQ(mapscroll::ValueForOffset(1000, 400, -600), 100);
    EXPECT_EQ(mapscroll::ValueForOffset(100, 400, 150), 50);
    EXPECT_EQ(mapscroll::ValueForOffset(400, 400, 0), 0);
    // Round trip with the bars' own placement.
    for (int value : {0, 7, 33, 100})
        EXPECT_EQ(mapscroll::ValueForOffset(9000, 5000, mapscroll::VerticalOffset(9000, 5000, value)), value);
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
