// The point grid: cells addressed by (row, col) with the fixed row and
// column, the current cell, removal, widths in twips and the comma text.
#include "platform/ui/PointGrid.h"
#include "platform/ui/Twips.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>

namespace {

using platform::PointGrid;

// A 6 x 3 grid with the fixed row and column filled.
struct SmallGrid {
    SmallGrid()
    {
        grid.SetRows(6);
        grid.SetCols(3);
        grid.SetTextMatrix(0, 1, QStringLiteral("X"));
        grid.SetTextMatrix(0, 2, QStringLiteral("Y"));
        for (int r = 1; r <= 3; ++r) {
            grid.SetTextMatrix(r, 0, QStringLiteral("Pt %1").arg(r));
            grid.SetTextMatrix(r, 1, QString::number(r * 10));
            grid.SetTextMatrix(r, 2, QString::number(r * 100));
        }
    }
    QStringList column(int col) const
    {
        QStringList texts;
        for (int r = 0; r < grid.Rows(); ++r)
            texts << grid.TextMatrix(r, col);
        return texts;
    }
    PointGrid grid;
};

TEST(PointGrid, CellsIncludingFixedOnes)
{
    SmallGrid g;
    EXPECT_EQ(g.grid.Rows(), 6);
    EXPECT_EQ(g.grid.Cols(), 3);
    EXPECT_EQ(g.column(0), QStringList({"", "Pt 1", "Pt 2", "Pt 3", "", ""}));
    EXPECT_EQ(g.column(2), QStringList({"Y", "100", "200", "300", "", ""}));
    EXPECT_TRUE(g.grid.SetTextMatrix(0, 0, QStringLiteral("corner")));
    EXPECT_EQ(g.grid.TextMatrix(0, 0), QStringLiteral("corner"));
    // Outside the grid nothing is read or written.
    EXPECT_FALSE(g.grid.SetTextMatrix(6, 1, QStringLiteral("x")));
    EXPECT_FALSE(g.grid.SetTextMatrix(1, 3, QStringLiteral("x")));
    EXPECT_FALSE(g.grid.SetTextMatrix(-1, 0, QStringLiteral("x")));
    EXPECT_EQ(g.grid.TextMatrix(9, 9), QString());
    // Fixed cells are drawn by the headers; data cells are not editable.
    EXPECT_EQ(g.grid.horizontalHeaderItem(1)->text(), QStringLiteral("Y"));
    EXPECT_EQ(g.grid.verticalHeaderItem(0)->text(), QStringLiteral("Pt 1"));
    EXPECT_FALSE(g.grid.item(0, 0)->flags() & Qt::ItemIsEditable);
}

TEST(PointGrid, CurrentCellWritesAndFollowsClicks)
{
    SmallGrid g;
    g.grid.SetRow(2);
    g.grid.SetCol(1);
    g.grid.SetText(QStringLiteral("twenty"));
    EXPECT_EQ(g.grid.TextMatrix(2, 1), QStringLiteral("twenty"));
    EXPECT_EQ(g.grid.Text(), QStringLiteral("twenty"));
    g.grid.SetCol(0);
    g.grid.SetText(QStringLiteral("Pt 2b"));
    EXPECT_EQ(g.grid.TextMatrix(2, 0), QStringLiteral("Pt 2b"));
    g.grid.SetRow(0);
    EXPECT_EQ(g.grid.Row(), 0);
    g.grid.SetRow(17); // refused
    EXPECT_EQ(g.grid.Row(), 0);

    // A left click on a cell makes it current.
    g.grid.resize(400, 300);
    g.grid.show();
    QWidget* cells = g.grid.viewport();
    const QPoint p = g.grid.visualItemRect(g.grid.item(2, 1)).center();
    QMouseEvent press(QEvent::MouseButtonPress, p, cells->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(cells, &press);
    EXPECT_EQ(g.grid.Row(), 3);
    EXPECT_EQ(g.grid.Col(), 2);
}

TEST(PointGrid, MouseDownReportsButtonAndRightKeepsTheCell)
{
    SmallGrid g;
    g.grid.resize(400, 300);
    g.grid.show();
    g.grid.SetRow(1);
    g.grid.SetCol(1);
    QSignalSpy spy(&g.grid, &PointGrid::mouseDown);
    QWidget* cells = g.grid.viewport();
    const QPoint p = g.grid.visualItemRect(g.grid.item(2, 1)).center();
    QMouseEvent press(QEvent::MouseButtonPress, p, cells->mapToGlobal(p), Qt::RightButton, Qt::RightButton,
                      Qt::ShiftModifier);
    QApplication::sendEvent(cells, &press);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toInt(), 2);
    EXPECT_EQ(spy.at(0).at(1).toInt(), 1);
    EXPECT_NEAR(spy.at(0).at(2).toDouble(), platform::pixelsToTwipsX(p.x()), 1e-9);
    EXPECT_EQ(g.grid.Row(), 1);
}

TEST(PointGrid, RemoveAndAddRows)
{
    SmallGrid g;
    EXPECT_TRUE(g.grid.RemoveItem(2));
    EXPECT_EQ(g.grid.Rows(), 5);
    EXPECT_EQ(g.column(0), QStringList({"", "Pt 1", "Pt 3", "", ""}));
    EXPECT_EQ(g.column(1), QStringList({"X", "10", "30", "", ""}));
    EXPECT_FALSE(g.grid.RemoveItem(0)); // the fixed row stays
    EXPECT_FALSE(g.grid.RemoveItem(5));
    g.grid.AddItem();
    EXPECT_EQ(g.grid.Rows(), 6);
    EXPECT_EQ(g.grid.TextMatrix(5, 0), QString());
    EXPECT_TRUE(g.grid.SetTextMatrix(5, 2, QStringLiteral("new")));
}

TEST(PointGrid, ColumnWidthsInTwips)
{
    SmallGrid g;
    const double tpp = platform::twipsPerPixelX();
    for (int col : {0, 1, 2}) {
        g.grid.SetColWidth(col, 1200);
        EXPECT_NEAR(g.grid.ColWidth(col), 1200, tpp) << col;
    }
    g.grid.SetColWidth(1, 500);
    EXPECT_NEAR(g.grid.ColWidth(1), 500, tpp);
    EXPECT_EQ(g.grid.columnWidth(0), platform::twipsToPixelsX(500));
}

TEST(PointGrid, CommaText)
{
    SmallGrid g;
    g.grid.SetRows(3);
    EXPECT_EQ(g.grid.ToCommaText(), QStringLiteral(",X,Y\r\nPt 1,10,100\r\nPt 2,20,200\r\n"));
}

} // namespace
