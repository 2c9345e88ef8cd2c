// Undo and redo over the point table: each kind of change reverts to the
// very table it came from, the rows the window must show again are named,
// and the depth is bounded.
#include "digitize/core/PointHistory.h"

#include "digitize/QtPrinting.h"

#include <gtest/gtest.h>

namespace {

PointTable::Point pointAt(int n)
{
    calibration::CapturedPoint captured;
    captured.x = 10000 + n;
    captured.y = 20000 + n;
    captured.xText = QString::number(captured.x);
    captured.yText = QString::number(captured.y);
    return PointTable::FromCapture(captured, "E", "N", QPointF(n, 2 * n));
}

// The table as texts and positions: what undo must restore exactly.
QStringList snapshot(const PointTable& table)
{
    QStringList lines;
    for (int n = 1; n <= table.Count(); ++n)
        lines << table.CellText(n, PointTable::LabelColumn) + ' ' + table.At(n).xText + ' '
                     + QString::number(table.At(n).position.x());
    return lines;
}

TEST(PointHistory, UndoAndRedoRestoreTheTableExactly)
{
    PointTable table;
    PointHistory history(table);
    QList<QStringList> states{snapshot(table)};
    for (int n = 1; n <= 4; ++n) {
        ASSERT_TRUE(history.Capture(pointAt(n)));
        states << snapshot(table);
    }
    ASSERT_TRUE(history.Remove(2));
    states << snapshot(table);
    ASSERT_TRUE(history.Remove(3)); // the last, once Pt 4
    states << snapshot(table);
    ASSERT_TRUE(history.ClearAll());
    states << snapshot(table);
    EXPECT_FALSE(history.Remove(1)) << "no point 1 in an empty table";
    EXPECT_FALSE(history.ClearAll()) << "an empty table is no step";

    std::vector<std::pair<int, int>> changed;
    QObject::connect(&table, &PointTable::rowsChanged, [&](int a, int b) { changed.emplace_back(a, b); });
    for (int i = int(states.size()) - 2; i >= 0; --i) {
        ASSERT_TRUE(history.Undo());
        EXPECT_EQ(snapshot(table), states[i]) << i;
    }
    EXPECT_FALSE(history.Undo());
    EXPECT_EQ(changed.front(), std::make_pair(1, 2)) << "the cleared table's rows come back";
    for (int i = 1; i < states.size(); ++i) {
        ASSERT_TRUE(history.Redo());
        EXPECT_EQ(snapshot(table), states[i]) << i;
    }
    EXPECT_FALSE(history.Redo());
    EXPECT_TRUE(table.HasUnsavedPoints() || table.Count() == 0);
}

TEST(PointHistory, AFullTableRefusesAndTheDepthIsBounded)
{
    PointTable table;
    PointHistory history(table);
    for (int n = 1; n <= PointTable::kMaxPoints; ++n)
        ASSERT_TRUE(history.Capture(pointAt(n)));
    EXPECT_FALSE(history.Capture(pointAt(0)));
    EXPECT_EQ(history.UndoCount(), PointTable::kMaxPoints);

    // The oldest steps go once the depth is reached; the newest all undo.
    for (int i = 0; i < PointHistory::kDepth; ++i) {
        history.Remove(1);
        history.Capture(pointAt(i));
    }
    EXPECT_EQ(history.UndoCount(), PointHistory::kDepth);
    for (int i = 0; i < PointHistory::kDepth; ++i)
        ASSERT_TRUE(history.Undo());
    EXPECT_FALSE(history.Undo());
    EXPECT_EQ(table.Count(), PointTable::kMaxPoints);

    history.Forget();
    EXPECT_FALSE(history.CanUndo());
    EXPECT_FALSE(history.CanRedo());
    EXPECT_EQ(table.Count(), PointTable::kMaxPoints);
}

} // namespace
