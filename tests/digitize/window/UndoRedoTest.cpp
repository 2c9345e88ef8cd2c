// Undo and redo through the window's keys: captures, removals on the map
// and in the table, and the clearing of the table come and go with their
// rows and their marks.
#include "digitize/window/Form1.h"

#include "platform/ui/MessageBox.h"

#include "digitize/QtPrinting.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

namespace {

// What the window shows of the points: the grid's rows and the marks.
struct Shown {
    QStringList rows;
    QList<QPair<QPointF, int>> marks;
    bool operator==(const Shown& o) const { return rows == o.rows && marks == o.marks; }
};

void PrintTo(const Shown& s, std::ostream* os)
{
    *os << s.rows.join(" / ").toStdString() << " with " << s.marks.size() << " marks";
}

class UndoRedoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::setMessageScript([](const platform::MessageRequest&) { return platform::MessageAnswer::Ok; });
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        ui.SSTab1->setCurrentIndex(0);
        QImage map(400, 400, QImage::Format_RGB32);
        map.fill(Qt::white);
        ui.Picture1->SetImage(map);
        ui.Picture1->setFocus();
    }
    void TearDown() override { platform::setMessageScript({}); }

    Shown shown() const
    {
        Shown s;
        for (int r = 1; r <= PointTable::kMaxPoints && !ui.XY_Grid->TextMatrix(r, 0).isEmpty(); ++r) {
            QStringList cells;
            for (int c = 0; c < PointTable::ColumnCount; ++c)
                cells << ui.XY_Grid->TextMatrix(r, c);
            s.rows << cells.join('|');
        }
        for (const MapPicture::PointMark& m : ui.Picture1->pointMarks())
            s.marks << qMakePair(m.centreTwips, m.number);
        return s;
    }

    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::ControlModifier)
    {
        QTest::keyClick(ui.Picture1, k, modifiers);
    }

    Form1 form;
    const Form1::Controls& ui = form.controls();
};

TEST_F(UndoRedoTest, EveryChangeUndoesAndRedoesExactly)
{
    // Each change, and what the window shows after it.
    QList<Shown> states{shown()};
    const auto act = [&](auto change) {
        change();
        states << shown();
    };
    act([&] { QTest::mouseClick(ui.Picture1, Qt::LeftButton, {}, QPoint(40, 50)); });
    act([&] { QTest::mouseClick(ui.Picture1, Qt::LeftButton, {}, QPoint(200, 100)); });
    act([&] { QTest::mouseClick(ui.Picture1, Qt::LeftButton, {}, QPoint(300, 350)); });
    act([&] { QTest::mouseClick(ui.Picture1, Qt::RightButton, {}, QPoint(201, 101)); }); // removes Pt 2
    act([&] { QTest::mouseClick(ui.Picture1, Qt::LeftButton, {}, QPoint(10, 390)); });
    act([&] { // the table's right click removes Pt 1
        ui.XY_Grid->SetRow(1);
        form.XY_Grid_RightClick(2);
    });
    act([&] { key(Qt::Key_Delete); }); // Ctrl+Delete clears the table
    ASSERT_EQ(states.size(), 8);
    EXPECT_EQ(states[3].rows.size(), 3);
    EXPECT_EQ(states[4].rows.size(), 2);
    EXPECT_EQ(states[4].marks[1].second, 2) << "the marks are numbered as the rows";
    EXPECT_TRUE(states[7].rows.isEmpty());

    for (int i = states.size() - 2; i >= 0; --i) {
        key(Qt::Key_Z);
        EXPECT_EQ(shown(), states[i]) << "undone to state " << i;
    }
    key(Qt::Key_Z);
    EXPECT_EQ(shown(), states[0]) << "nothing more to undo";
    for (int i = 1; i < states.size(); ++i) {
        key(i % 2 ? Qt::Key_Y : Qt::Key_Z, i % 2 ? Qt::ControlModifier : Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(shown(), states[i]) << "redone to state " << i;
    }

    // A new change after undo drops what was undone.
    key(Qt::Key_Z);
    QTest::mouseClick(ui.Picture1, Qt::LeftButton, {}, QPoint(5, 5));
    key(Qt::Key_Y);
    EXPECT_EQ(form.points().Count(), 3);
    EXPECT_FALSE(form.history().CanRedo());
}

TEST_F(UndoRedoTest, TwoHundredFiftyStepsAndTheFieldsKeepTheirOwnUndo)
{
    for (int i = 0; i < PointTable::kMaxPoints; ++i)
        QTest::mouseClick(ui.Picture1, Qt::LeftButton, {}, QPoint(1 + i, 1 + i));
    key(Qt::Key_Delete);
    for (int i = 0; i < PointTable::kMaxPoints; ++i)
        QTest::mouseClick(ui.Picture1, Qt::RightButton, {}, QPoint(1, 1)); // nothing to remove: no step
    EXPECT_EQ(form.history().UndoCount(), PointTable::kMaxPoints + 1);
    for (int i = 0; i <= PointTable::kMaxPoints; ++i)
        key(Qt::Key_Z);
    EXPECT_EQ(form.points().Count(), 0);
    EXPECT_FALSE(form.history().CanUndo());

    // Ctrl+Z in a text field undoes its typing, not a point.
    key(Qt::Key_Y);
    ASSERT_EQ(form.points().Count(), 1);
    ui.SSTab1->setCurrentIndex(1);
    ui.Text7->setFocus();
    QTest::keyClick(ui.Text7, Qt::Key_End);
    QTest::keyClicks(ui.Text7, "5");
    QTest::keyClick(ui.Text7, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(ui.Text7->text(), "11.36334");
    EXPECT_EQ(form.points().Count(), 1);
}

} // namespace
