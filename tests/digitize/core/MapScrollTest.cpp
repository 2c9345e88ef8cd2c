// The placement of the scrolled map and the steps of the arrow buttons.
#include "digitize/core/MapScroll.h"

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

} // namespace
