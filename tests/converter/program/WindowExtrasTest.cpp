// What users of the field expect of the window: a coordinate file dropped
// on it converts, and "Copier" puts the point and its results on the
// clipboard as one tab-separated line.
#include "ProgramFixture.h"

#include "converter/dialogs/CNumEdit.h"
#include "converter/dialogs/UiStrings.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QMimeData>
#include <QTest>
#include <QUrl>

using WindowExtrasTest = ProgramFixture;

namespace {

// Drags urls over the dialog and drops them; whether the drag was taken.
bool Drop(CConverterDlg& dialog, const QList<QUrl>& urls)
{
    QMimeData data;
    data.setUrls(urls);
    const QPoint at(10, 10);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&dialog, &enter);
    if (!enter.isAccepted())
        return false;
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&dialog, &drop);
    QTest::qWait(50);
    return true;
}

} // namespace

TEST_F(WindowExtrasTest, ADroppedCoordinateFileConverts)
{
    WriteFile("dropped.cvd", "UniteDepart=DDEC\nUniteArrivee=DDEC\n1 2\n");
    WriteFile("notes.txt", "1 2\n");
    auto dialog = Start();
    EXPECT_FALSE(Drop(*dialog, {QUrl::fromLocalFile(Path("notes.txt"))}));
    EXPECT_FALSE(Drop(*dialog, {QUrl::fromLocalFile(Path("dropped.cvd")), QUrl::fromLocalFile(Path("notes.txt"))}));
    EXPECT_FALSE(Drop(*dialog, {QUrl("https://example.org/points.cvd")}));
    EXPECT_FALSE(QFile::exists(Path("notes.txt.cva")));

    EXPECT_TRUE(Drop(*dialog, {QUrl::fromLocalFile(Path("dropped.cvd"))}));
    EXPECT_EQ(ReadFile("dropped.cva"),
              "UniteDepart=DDEC\nUniteArrivee=DDEC\nUniteConvergence=DDEC\n1 2 1.00000000 2.00000000 0.00000000\n");
    EXPECT_EQ(m_messages, QStringList{UiString(IDS_BATCH_DONE, {Path("dropped.cva")})});
}

TEST_F(WindowExtrasTest, CopyPutsThePointAndItsResultsOnOneLine)
{
    auto dialog = Start();
    Choose(*dialog, IDC_SOURCE_ANGLE_UNIT, 2);
    ChooseSystem(*dialog, IDC_TARGET_SYSTEM, "LAMB93");
    dialog->SourceField1()->setText("48.8583");
    dialog->SourceField2()->setText("2.2945");

    QAction* copy = dialog->findChild<QAction*>("copy");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->text(), "Copier");
    EXPECT_EQ(copy->shortcut(), QKeySequence("Ctrl+Shift+C"));
    EXPECT_TRUE(dialog->actions().contains(copy)) << "in the context menu";
    QApplication::clipboard()->clear();
    copy->trigger();
    const QStringList fields = QApplication::clipboard()->text().split('\t');
    ASSERT_EQ(fields.size(), 5) << QApplication::clipboard()->text().toStdString();
    EXPECT_EQ(fields[0], "48.8583");
    EXPECT_EQ(fields[1], "2.2945");
    EXPECT_EQ(fields[2], Text(*dialog, IDC_TARGET_VALUE1));
    EXPECT_EQ(fields[3], Text(*dialog, IDC_TARGET_VALUE2));
    EXPECT_EQ(fields[4], Text(*dialog, IDC_CONVERGENCE));
    EXPECT_EQ(fields[2].left(9), "648237.20");
}
