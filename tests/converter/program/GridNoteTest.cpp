// A point that a system's shift grid does not cover goes by the system's
// parameters: the window says so beside the result, and --batch says it
// once per input on its error output, whichever thread met the point.
#include "ProgramFixture.h"

#include "catalogue/CatalogueRecords.h"
#include "converter/core/ConverterSession.h"
#include "converter/dialogs/UiStrings.h"

#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

namespace {

// LAMBIIE is on NTF, whose grid covers mainland France and Corsica only.
const char* const kInside = "600000 2200000";
const char* const kOutside = "600000 200000"; // the Sahara
const char* const kHeader = "Depart=LAMBIIE\nUniteDepart=M\nArrivee=LAMB93\nUniteArrivee=M\n";

class GridNoteTest : public ProgramFixture {
protected:
    // A file of plain points, past the size that brings in the threads,
    // the points outside the grid only in its second half.
    void WriteLargeFile(const QString& name, bool outside)
    {
        QFile file(Path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(kHeader);
        for (int i = 0; i < 400000; ++i)
            file.write(QByteArray(outside && i >= 300000 ? "600000 " : "600000 22") + QByteArray::number(10000 + i % 90000)
                       + "\n");
    }

    struct Run {
        int status;
        QString errors;
    };
    Run Batch(const QStringList& arguments)
    {
        QProcess batch;
        batch.setProcessEnvironment(ProgramEnvironment());
        batch.setWorkingDirectory(m_dir.path());
        batch.start(QStringLiteral(MAPTOOLS_BIN_DIR "/Tarvik"), QStringList{"--batch"} + arguments);
        EXPECT_TRUE(batch.waitForFinished(120000));
        return {batch.exitCode(), QString::fromUtf8(batch.readAllStandardError())};
    }
    // The starter catalogue with NTF's grid named as a file no machine has,
    // for this process (its key) and for a Tarvik it starts (the key named
    // beside the program).
    void UseCatalogueWithoutNtfGrid()
    {
        ASSERT_EQ(Batch({"--list"}).status, 0); // the first start fills the store
        ASSERT_TRUE(ConverterSession(m_store).Start());
        for (const std::string& key : {m_keyName, std::string("Tarvik")}) {
            CRegistry catalogue;
            catalogue.SetStore(m_store);
            catalogue.SetRoot(HKEY_CURRENT_USER, ("Software\\" + key).c_str());
            const QString ntf = QString::fromStdString(catalogue::ReadEntry(catalogue, "NTF"));
            ASSERT_TRUE(ntf.contains("ntf_r93.gsb")) << key;
            catalogue::WriteEntry(catalogue, "NTF", QString(ntf).replace("ntf_r93.gsb", "missing_ntf_r93.gsb").toStdString());
        }
    }
};

} // namespace

TEST_F(GridNoteTest, TheWindowSaysWhenTheGridFellBack)
{
    auto dialog = Start();
    ChooseSystem(*dialog, IDC_SOURCE_SYSTEM, "LAMBIIE");
    ChooseSystem(*dialog, IDC_TARGET_SYSTEM, "LAMB93");
    auto* note = qobject_cast<QLabel*>(dialog->Control(IDC_GRID_NOTE));
    ASSERT_NE(note, nullptr);
    EXPECT_FALSE(note->accessibleName().isEmpty());
    const struct {
        const char* point;
        bool note;
    } cases[] = {{kInside, false}, {kOutside, true}, {kInside, false}};
    for (const auto& c : cases) {
        const QStringList xy = QString(c.point).split(' ');
        for (int i = 0; i < 2; ++i) {
            auto* field = qobject_cast<QLineEdit*>(dialog->Control(i == 0 ? IDC_SOURCE_VALUE1 : IDC_SOURCE_VALUE2));
            field->clear();
            QTest::keyClicks(field, xy[i]);
        }
        EXPECT_FALSE(Text(*dialog, IDC_TARGET_VALUE1).isEmpty()) << c.point;
        EXPECT_EQ(note->text(), c.note ? UiString(IDS_GRID_OUTSIDE) : QString()) << c.point;
    }
}

TEST_F(GridNoteTest, TheWindowSaysWhenTheGridIsMissing)
{
    UseCatalogueWithoutNtfGrid();
    auto dialog = Start();
    ChooseSystem(*dialog, IDC_SOURCE_SYSTEM, "LAMBIIE");
    ChooseSystem(*dialog, IDC_TARGET_SYSTEM, "LAMB93");
    const QStringList xy = QString(kInside).split(' ');
    for (int i = 0; i < 2; ++i)
        QTest::keyClicks(qobject_cast<QLineEdit*>(dialog->Control(i == 0 ? IDC_SOURCE_VALUE1 : IDC_SOURCE_VALUE2)),
                         xy[i]);
    EXPECT_FALSE(Text(*dialog, IDC_TARGET_VALUE1).isEmpty());
    EXPECT_EQ(qobject_cast<QLabel*>(dialog->Control(IDC_GRID_NOTE))->text(), UiString(IDS_GRID_NOT_FOUND));
}

TEST_F(GridNoteTest, EveryCoreTellsTheSessionOfAFallBack)
{
    WriteLargeFile("outside.cvd", true);
    WriteLargeFile("inside.cvd", false);
    for (int threads : {1, 3}) {
        ConverterSession session(m_store);
        ASSERT_TRUE(session.Start());
        session.UseThreads(threads);
        const auto quiet = [](const std::string&) {};
        EXPECT_EQ(session.ConvertFile(Path("outside.cvd").toStdString(), true, quiet), 0);
        EXPECT_TRUE(session.FileGridFellBack()) << threads;
        EXPECT_EQ(session.ConvertFile(Path("inside.cvd").toStdString(), true, quiet), 0);
        EXPECT_FALSE(session.FileGridFellBack()) << threads;
    }
}

TEST_F(GridNoteTest, BatchSaysItOncePerFile)
{
    WriteFile("one.cvd", QString(kHeader) + kOutside + "\n" + kInside + "\n" + kOutside + "\n");
    WriteFile("none.cvd", QString(kHeader) + kInside + "\n");
    WriteLargeFile("large.cvd", true);
    QProcess batch;
    batch.setProcessEnvironment(ProgramEnvironment());
    batch.setWorkingDirectory(m_dir.path());
    batch.start(QStringLiteral(MAPTOOLS_BIN_DIR "/Tarvik"), {"--batch", "one.cvd", "none.cvd", "large.cvd"});
    ASSERT_TRUE(batch.waitForFinished(120000));
    EXPECT_EQ(batch.exitCode(), 0);
    const QString note = UiString(IDS_GRID_OUTSIDE);
    EXPECT_EQ(QString::fromUtf8(batch.readAllStandardError()),
              "Tarvik: one.cvd: " + note + "\nTarvik: large.cvd: " + note + "\n");
    // Every point has its results, by the parameters where the grid ends.
    const QStringList lines = ReadFile("one.cva").split('\n', Qt::SkipEmptyParts).filter(QRegularExpression("^[^=]*$"));
    ASSERT_EQ(lines.size(), 3);
    for (const QString& line : lines)
        EXPECT_EQ(line.split(' ').size(), 5) << line.toStdString();
}

// --strict: a point the grid does not take gets no result, its line is
// named, and the run fails; the others convert as without it.
TEST_F(GridNoteTest, StrictLeavesTheFallBacksWithoutResult)
{
    const QString points = QString(kHeader) + kOutside + "\n" + kInside + "\n" + kOutside + "\n";
    const struct {
        bool gridMissing;
        QStringList refusedLines; // line numbers of one.cvd named
        QString reason;
    } cases[] = {{false, {"5", "7"}, "point hors de la grille"}, {true, {"5", "6", "7"}, "grille introuvable"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gridMissing);
        UseFreshKey();
        if (c.gridMissing)
            UseCatalogueWithoutNtfGrid();
        WriteFile("one.cvd", points);
        const Run run = Batch({"--strict", "one.cvd"});
        EXPECT_EQ(run.status, 1);
        QString expected;
        for (const QString& line : c.refusedLines)
            expected += "Tarvik: one.cvd: ligne " + line + " : " + c.reason + ", pas de résultat\n";
        EXPECT_EQ(run.errors, expected);
        const QStringList lines =
            ReadFile("one.cva").split('\n', Qt::SkipEmptyParts).filter(QRegularExpression("^[^=]*$"));
        ASSERT_EQ(lines.size(), 3);
        for (int i = 0; i < 3; ++i) {
            const bool refused = c.refusedLines.contains(QString::number(5 + i));
            EXPECT_EQ(lines[i].simplified().split(' ').size(), refused ? 2 : 5) << lines[i].toStdString();
        }
        // Without --strict the same file converts whole, and the note says why.
        const Run lenient = Batch({"one.cvd"});
        EXPECT_EQ(lenient.status, 0);
        EXPECT_EQ(lenient.errors,
                  "Tarvik: one.cvd: " + UiString(c.gridMissing ? IDS_GRID_NOT_FOUND : IDS_GRID_OUTSIDE) + "\n");
    }
}

TEST_F(GridNoteTest, StrictNamesTheLinesOfEveryThread)
{
    WriteLargeFile("large.cvd", true);
    const Run run = Batch({"--strict", "large.cvd"});
    EXPECT_EQ(run.status, 1);
    // The points from the 300,001st on (lines 300,005 on) lie outside.
    const QStringList named = run.errors.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(named.size(), 100000);
    EXPECT_EQ(named.first(), "Tarvik: large.cvd: ligne 300005 : point hors de la grille, pas de résultat");
    EXPECT_EQ(named.last(), "Tarvik: large.cvd: ligne 400004 : point hors de la grille, pas de résultat");
}
