// Coordinate files that are hostile or land on a failing disk: NUL bytes,
// endless lines and devices, a result that is its own input, writes that
// fail, and a store that cannot save the choices. Nothing is lost and
// every failure is told.
#include "ProgramFixture.h"

#include "converter/core/ConverterSession.h"
#include "converter/dialogs/UiStrings.h"

#include <QProcess>

#include <functional>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char* const kWgs84 = "Depart=WGS84\nUniteDepart=DDEC\nArrivee=WGS84\nUniteArrivee=DDEC\n";
const QStringList kWgs84Options{"--from", "WGS84", "--to", "WGS84", "--from-unit", "DDEC", "--to-unit", "DDEC"};
const std::size_t kMaxLine = 1 << 20;

struct BatchRun {
    int exitCode = -1;
    QByteArray out;
    QString errors;
};

class HardenedBatchTest : public ProgramFixture {
protected:
    // Tarvik --batch with arguments; standard input from a file when given;
    // modifier runs in the child before the program starts.
    BatchRun Batch(const QStringList& arguments, const QString& input = QString(),
              const std::function<void()>& modifier = {}, const QString& output = QString())
    {
        QProcess batch;
        batch.setProcessEnvironment(ProgramEnvironment());
        batch.setWorkingDirectory(m_dir.path());
        if (!input.isEmpty())
            batch.setStandardInputFile(input);
        if (!output.isEmpty())
            batch.setStandardOutputFile(output);
        if (modifier)
            batch.setChildProcessModifier(modifier);
        batch.start(QStringLiteral(MAPTOOLS_BIN_DIR "/Tarvik"), QStringList{"--batch"} + arguments);
        BatchRun run;
        if (!batch.waitForFinished(60000)) {
            batch.kill();
            batch.waitForFinished();
            ADD_FAILURE() << "Tarvik --batch " << arguments.join(' ').toStdString() << " did not end";
            return run;
        }
        run.exitCode = batch.exitStatus() == QProcess::NormalExit ? batch.exitCode() : -1;
        run.out = batch.readAllStandardOutput();
        run.errors = QString::fromUtf8(batch.readAllStandardError());
        return run;
    }

    void WriteBytes(const QString& name, const QByteArray& content)
    {
        QFile file(Path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
    }

    // A session's conversion of a file, with its messages.
    int Convert(const QString& name, QStringList& messages)
    {
        ConverterSession session(m_store);
        EXPECT_TRUE(session.Start());
        return session.ConvertFile(Path(name).toStdString(), true,
                                   [&](const std::string& m) { messages << QString::fromStdString(m); });
    }
};

} // namespace

TEST_F(HardenedBatchTest, ANulByteNeverSwallowsTheNextLine)
{
    // A NUL in the first line and the point on the next, as a filter and as a file.
    const QByteArray lines("10 20 first\0 junk\n30 40 second\n", 31);
    WriteBytes("stdin.txt", lines);
    const BatchRun filter = Batch(kWgs84Options + QStringList{"-"}, Path("stdin.txt"));
    EXPECT_EQ(filter.exitCode, 0) << filter.errors.toStdString();
    EXPECT_EQ(filter.out, QByteArray("10 20 first\0 junk 10.00000000 20.00000000 0.00000000\n", 53)
                              + "30 40 second 30.00000000 40.00000000 0.00000000\n");

    WriteBytes("nul.cvd", kWgs84 + lines);
    const BatchRun file = Batch({"nul.cvd"});
    EXPECT_EQ(file.exitCode, 0) << file.errors.toStdString();
    EXPECT_EQ(ReadFile("nul.cva").count('\n'), 7); // with the convergence unit stated
    EXPECT_TRUE(ReadFile("nul.cva").endsWith("30 40 second 30.00000000 40.00000000 0.00000000\n"));
}

TEST_F(HardenedBatchTest, DevicesAndPipesAreNoInputsAndEndlessInputEnds)
{
    ASSERT_EQ(mkfifo(Path("fifo.cvd").toLocal8Bit().constData(), 0600), 0);
    for (const QString& input : {QStringLiteral("/dev/zero"), Path("fifo.cvd")}) {
        const BatchRun run = Batch({input});
        EXPECT_EQ(run.exitCode, 1) << input.toStdString();
        EXPECT_EQ(run.errors, "Tarvik: " + input + ": " + UiString(IDS_OPEN_FAILED, {input}) + "\n");
    }
    // Standard input is read whatever it is: an endless line ends at the bound.
    const BatchRun endless = Batch(kWgs84Options + QStringList{"-"}, "/dev/zero");
    EXPECT_EQ(endless.exitCode, 1);
    EXPECT_EQ(endless.errors, "Tarvik: -: " + UiString(IDS_BAD_FORMAT, {"1"}) + "\n");
}

TEST_F(HardenedBatchTest, ALineLongerThanTheBoundIsAFaultyLine)
{
    const QByteArray fits = "1 2 " + QByteArray(kMaxLine - 4, 'x');
    const struct {
        QByteArray body; // after the four header lines
        int faultyLine;  // 0: converted
        int kept;        // data lines in the result
    } cases[] = {
        {"3 4\n" + fits + "\n5 6\n", 0, 3},
        {"3 4\n" + fits + "x\n5 6\n", 6, 1},
        {"3 4\n5 6\n" + fits + "xx", 7, 2},
    };
    for (const auto& c : cases) {
        WriteBytes("long.cvd", kWgs84 + c.body);
        QFile::remove(Path("long.cva"));
        QStringList messages;
        EXPECT_EQ(Convert("long.cvd", messages), c.faultyLine ? 1 : 0);
        EXPECT_EQ(messages, c.faultyLine ? QStringList{UiString(IDS_BAD_FORMAT, {QString::number(c.faultyLine)})}
                                         : QStringList());
        // The lines before the faulty one stay in the result, with the
        // line that states the convergence unit.
        EXPECT_EQ(ReadFile("long.cva").count('\n'), 5 + c.kept) << c.faultyLine;
    }
}

TEST_F(HardenedBatchTest, AResultThatIsItsInputIsRefused)
{
    const QByteArray input = QByteArray(kWgs84) + "1 2\n";
    const struct {
        const char* what;
        std::function<int(const QByteArray&, const QByteArray&)> link; // (input, result)
    } cases[] = {
        {"hard link", [](const QByteArray& from, const QByteArray& to) { return ::link(from, to); }},
        {"symbolic link", [](const QByteArray& from, const QByteArray& to) { return ::symlink(from, to); }},
    };
    for (const auto& c : cases) {
        WriteBytes("same.cvd", input);
        QFile::remove(Path("same.cva"));
        ASSERT_EQ(c.link(Path("same.cvd").toLocal8Bit(), Path("same.cva").toLocal8Bit()), 0) << c.what;
        QStringList messages;
        EXPECT_EQ(Convert("same.cvd", messages), 1) << c.what;
        EXPECT_EQ(messages, QStringList{UiString(IDS_OUTPUT_IS_INPUT, {Path("same.cva"), Path("same.cvd")})});
        EXPECT_EQ(ReadFile("same.cvd"), QString::fromUtf8(input)) << c.what;
    }
    // A part file left as a link to the input is replaced, not written through.
    QFile::remove(Path("same.cva"));
    ASSERT_EQ(::symlink(Path("same.cvd").toLocal8Bit(), Path("same.cva.part").toLocal8Bit()), 0);
    QStringList messages;
    EXPECT_EQ(Convert("same.cvd", messages), 0);
    EXPECT_EQ(ReadFile("same.cvd"), QString::fromUtf8(input));
    EXPECT_EQ(ReadFile("same.cva"), QString(kWgs84) + "UniteConvergence=DDEC\n1 2 1.00000000 2.00000000 0.00000000\n");
}

TEST_F(HardenedBatchTest, AFailedWriteIsToldAndKeepsThePreviousResult)
{
    // A first complete result, then a run whose writes stop past a size, as
    // on a full disk.
    QByteArray content = kWgs84;
    for (int i = 0; i < 40000; ++i)
        content += "45." + QByteArray::number(i) + " 3." + QByteArray::number(i) + "\n";
    WriteBytes("big.cvd", content);
    ASSERT_EQ(Batch({"big.cvd"}).exitCode, 0);
    const QString previous = ReadFile("big.cva");
    ASSERT_GT(previous.size(), 1 << 20);
    WriteBytes("big.cvd", content + "46 4\n");

    const auto fullDisk = [] {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{1 << 20, 1 << 20};
        setrlimit(RLIMIT_FSIZE, &limit);
    };
    const BatchRun run = Batch({"big.cvd"}, QString(), fullDisk);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.errors, "Tarvik: big.cvd: " + UiString(IDS_WRITE_FAILED, {"big.cva", "fichier trop grand"}) + "\n");
    EXPECT_TRUE(ReadFile("big.cva") == previous);
    EXPECT_FALSE(QFile::exists(Path("big.cva.part")));

    // The same for standard output.
    WriteBytes("small.cvd", QByteArray(kWgs84) + "1 2\n");
    const BatchRun full = Batch({"-"}, Path("small.cvd"), {}, "/dev/full");
    EXPECT_EQ(full.exitCode, 1);
    EXPECT_EQ(full.errors, "Tarvik: -: " + UiString(IDS_WRITE_FAILED, {"-", "disque plein"}) + "\n");
}

TEST_F(HardenedBatchTest, ChoicesThatCannotBeSavedAreToldOnce)
{
    WriteBytes("a.cvd", QByteArray(kWgs84) + "1 2\n");
    WriteBytes("b.cvd", QByteArray(kWgs84) + "3 4\n");
    ASSERT_EQ(Batch({"a.cvd"}).exitCode, 0); // the catalogue, written once
    m_store->Close();
    // Read-only for the user who runs the program (root writes anything, so
    // the program runs as another user); the folder open for the results.
    ASSERT_EQ(chmod(m_dir.path().toLocal8Bit().constData(), 0777), 0);
    ASSERT_EQ(chmod(m_store->File().c_str(), 0444), 0);
    const auto otherUser = [] {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            _exit(99);
    };
    const BatchRun run = Batch({"a.cvd", "b.cvd"}, QString(), otherUser);
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    const QString told = QString::fromUtf8("Tarvik: Les choix n'ont pas pu être enregistrés dans la base ")
                         + QString::fromStdString(m_store->File()) + " : ";
    EXPECT_TRUE(run.errors.startsWith(told)) << run.errors.toStdString();
    EXPECT_EQ(run.errors.count('\n'), 1) << run.errors.toStdString();
    EXPECT_TRUE(ReadFile("b.cva").endsWith("3 4 3.00000000 4.00000000 0.00000000\n"));
}
