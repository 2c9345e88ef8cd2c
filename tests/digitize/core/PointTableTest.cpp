// The point table model: numbering, the limit, removal and renumbering, the
// cells of the table the window shows and the XY file holds, and the values
// a point's texts give.
#include "digitize/core/PointTable.h"

#include "digitize/QtPrinting.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using calibration::CoordinateType;

PointTable::Point metrePoint(int x, int y)
{
    return PointTable::MakePoint(CoordinateType::Meters, QStringLiteral("E"), QString::number(x),
                                 QStringLiteral("N"), QString::number(y));
}

// A table that records the rows each change names.
struct Table {
    Table()
    {
        QObject::connect(&table, &PointTable::rowsChanged,
                         [this](int first, int last) { changed.emplace_back(first, last); });
    }
    QStringList xColumn() const
    {
        QStringList texts;
        for (int row = 1; row <= table.Count(); ++row)
            texts << table.CellText(row, PointTable::XColumn);
        return texts;
    }
    PointTable table;
    std::vector<std::pair<int, int>> changed;
};

TEST(PointTable, HoldsAtMost249PointsNumberedInOrder)
{
    Table t;
    EXPECT_EQ(t.table.NextNumber(), 1);
    for (int n = 1; n <= 249; ++n)
        ASSERT_TRUE(t.table.Append(metrePoint(10000 + n, 20000))) << n;
    EXPECT_TRUE(t.table.IsFull());
    EXPECT_EQ(t.table.NextNumber(), 250);
    EXPECT_EQ(t.changed.back(), std::make_pair(249, 249)) << "an append changes its own row only";

    EXPECT_FALSE(t.table.Append(metrePoint(1, 1)));
    EXPECT_EQ(t.table.Count(), 249);
    EXPECT_EQ(t.changed.size(), 249u) << "a refused point changes nothing";
    EXPECT_EQ(PointTable::kRows, 250) << "the header row and one row per point";
}

TEST(PointTable, RemovalMovesLaterPointsUpAndRenumbersThem)
{
    Table t;
    for (int x : {10001, 10002, 10003, 10004})
        t.table.Append(metrePoint(x, 20000));
    t.changed.clear();

    ASSERT_TRUE(t.table.Remove(2));
    EXPECT_EQ(t.xColumn(), QStringList({"10001", "10003", "10004"}));
    EXPECT_EQ(t.table.CellText(2, PointTable::LabelColumn), "Pt 2");
    EXPECT_EQ(t.table.CellText(4, PointTable::LabelColumn), "") << "the freed row is empty";
    ASSERT_EQ(t.changed.size(), 1u);
    EXPECT_EQ(t.changed[0], std::make_pair(2, 4)) << "from the removed row to the freed one";
    EXPECT_EQ(t.table.Coordinates(), (std::vector<std::pair<double, double>>{
                                         {10001, 20000}, {10003, 20000}, {10004, 20000}}));

    for (int n : {0, 4, -1})
        EXPECT_FALSE(t.table.Remove(n)) << n;
    EXPECT_EQ(t.changed.size(), 1u);
    EXPECT_FALSE(t.table.IsFull()) << "a removal makes room";
}

TEST(PointTable, CellsOfTheTable)
{
    PointTable table;
    table.Append(PointTable::MakePoint(CoordinateType::Meters, "W", "12500", "S", "28750"));
    const std::vector<QStringList> rows = {
        {"", "", " X coord", "", " Y coord"},
        {"Pt 1", "W", "12500", "S", "28750"},
        {"", "", "", "", ""},
    };
    for (int row = 0; row < int(rows.size()); ++row)
        for (int column = 0; column < PointTable::ColumnCount; ++column)
            EXPECT_EQ(table.CellText(row, column), rows[size_t(row)][column]) << row << ", " << column;
    EXPECT_EQ(table.CellText(1, PointTable::ColumnCount), "");
    EXPECT_EQ(table.RowTexts(), QList<QStringList>({rows[0], rows[1]})) << "the header row and the points";
}

TEST(PointTable, ValuesAreWhatTheTextsStateInTheirType)
{
    struct Case {
        CoordinateType type;
        const char* text;
        double value;
    } const cases[] = {
        {CoordinateType::Meters, "12500", 12500},
        {CoordinateType::DecimalDegrees, "6.12345", 6.12345},
        {CoordinateType::DegMinSec, "6:15:00", 6.25},
        // A one-digit seconds field, as earlier versions wrote it, is 9 seconds.
        {CoordinateType::DegMinSec, "6:00:9", 6.0025},
        {CoordinateType::Unselected, "0.2505", 0.2505},
    };
    for (const Case& c : cases) {
        const PointTable::Point p =
            PointTable::MakePoint(c.type, "E", QString::fromUtf8(c.text), "N", QString::fromUtf8(c.text));
        EXPECT_DOUBLE_EQ(p.x, c.value) << c.text;
        EXPECT_DOUBLE_EQ(p.y, c.value) << c.text;
        EXPECT_EQ(p.xText, QString::fromUtf8(c.text));
    }
}

// A captured point keeps the numbers it was captured with: its DMS text
// shows whole seconds, but removal and the KML document get the position.
TEST(PointTable, CapturedPointsKeepTheirNumbers)
{
    calibration::CapturedPoint captured;
    captured.x = 6.0 + 9.6 / 3600;
    captured.y = 46.5;
    captured.xText = "6:00:09";
    captured.yText = "46:30:00";
    const PointTable::Point p = PointTable::FromCapture(captured, "E", "N", QPointF(15, 30));
    EXPECT_EQ(p.x, captured.x);
    EXPECT_EQ(p.y, captured.y);
    EXPECT_EQ(p.xText, "6:00:09");
    EXPECT_EQ(p.yLetter, "N");
    EXPECT_EQ(p.position, QPointF(15, 30));
}

TEST(PointTable, KnowsWhetherItsPointsAreSaved)
{
    Table t;
    EXPECT_FALSE(t.table.HasUnsavedPoints());
    t.table.Append(metrePoint(1, 2));
    t.table.Append(metrePoint(3, 4));
    EXPECT_TRUE(t.table.HasUnsavedPoints());
    t.table.MarkSaved();
    EXPECT_FALSE(t.table.HasUnsavedPoints());
    t.table.Remove(1);
    EXPECT_TRUE(t.table.HasUnsavedPoints()) << "a removal is a change to save";

    t.changed.clear();
    t.table.Clear();
    EXPECT_EQ(t.table.Count(), 0);
    EXPECT_FALSE(t.table.HasUnsavedPoints()) << "nothing is left to save";
    EXPECT_EQ(t.changed, (std::vector<std::pair<int, int>>{{1, 1}})) << "the rows that emptied";
    t.table.Clear();
    EXPECT_EQ(t.changed.size(), 1u) << "an empty table changes no row";
}

} // namespace
