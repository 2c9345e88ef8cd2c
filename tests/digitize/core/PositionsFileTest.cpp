// The positions file beside the XY file: its name, its lines, and the
// points of a reopened map, with marks only where every row has a position.
#include "digitize/core/PositionsFile.h"

#include "digitize/QtPrinting.h"

#include <gtest/gtest.h>

namespace {

using digitizefiles::PositionsFileText;
using digitizefiles::ReadPositions;
using digitizefiles::RestoredPoints;

TEST(PositionsFile, NameLinesAndReadingBack)
{
    EXPECT_EQ(digitizefiles::PositionsFileName("/maps/alps.txt"), "/maps/alps.positions");
    EXPECT_EQ(digitizefiles::PositionsFileName("a"), "a.positions");
    EXPECT_EQ(digitizefiles::PositionsFileName(""), "");

    const QList<std::optional<QPointF>> positions = {QPointF(100.375, 0.1), std::nullopt, QPointF(19999, 14999)};
    const QByteArray text = PositionsFileText(positions);
    EXPECT_EQ(text, "100.375 0.1\r\n-\r\n19999 14999\r\n");
    EXPECT_EQ(ReadPositions(text), positions);
    EXPECT_EQ(ReadPositions("1 2\nx y\n3\n"), (QList<std::optional<QPointF>>{QPointF(1, 2), std::nullopt, std::nullopt}));
}

TEST(PositionsFile, RestoredPointsTakePositionsOnlyForEveryRow)
{
    const QList<QStringList> rows = {
        {"", "", " X coord", "", " Y coord"},
        {"Pt 1", "E", "6:15:00", "N", "46:30:00"},
        {"Pt 2", "W", "6:30:00", "S", "46:45:00"},
        {"a short row"},
    };
    const auto type = calibration::CoordinateType::DegMinSec;
    const QList<PointTable::Point> placed = RestoredPoints(type, rows, {QPointF(1, 2), QPointF(3, 4)}, 15, 15);
    ASSERT_EQ(placed.size(), 2);
    EXPECT_DOUBLE_EQ(placed[0].x, 6.25);
    EXPECT_EQ(placed[1].xLetter, "W");
    EXPECT_EQ(placed[1].yText, "46:45:00");
    EXPECT_TRUE(placed[1].hasPosition);
    EXPECT_EQ(placed[1].position, QPointF(45, 60));

    for (const auto& pixels : {QList<std::optional<QPointF>>{}, QList<std::optional<QPointF>>{QPointF(1, 2)}}) {
        const QList<PointTable::Point> unplaced = RestoredPoints(type, rows, pixels, 15, 15);
        ASSERT_EQ(unplaced.size(), 2);
        EXPECT_FALSE(unplaced[0].hasPosition || unplaced[1].hasPosition);
    }

    QList<QStringList> many{rows[0]};
    for (int n = 1; n <= PointTable::kMaxPoints + 5; ++n)
        many << QStringList{"Pt", "E", "1", "N", "2"};
    EXPECT_EQ(RestoredPoints(type, many, {}, 15, 15).size(), PointTable::kMaxPoints);
}

} // namespace
