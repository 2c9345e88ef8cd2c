// Coordinate files that are hostile or land on a failing disk: NUL bytes,
// endless lines and devices, a result that is its own input, writes that
// fail, and a store that cannot save the choices. Nothing is lost and
// every failure is told.
#include "ProgramFixture.h"

#include "converter/core/ConverterSession.h"
#include "converter/dialogs/UiStrings.h"

#include <QProcess>

#include <functional>
#include <future>
#include <thread>

#include <csignal>
#include <sqlite3.h>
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
    // Standard input is read whatever it is: an endless line ends at the
    // bound, and one of NUL bytes is told as the UTF-16 text it looks like.
    const BatchRun endless = Batch(kWgs84Options + QStringList{"-"}, "/dev/zero");
    EXPECT_EQ(endless.exitCode, 1);
    EXPECT_EQ(endless.errors, "Tarvik: -: " + UiString(IDS_UTF16, {"-"}) + "\n");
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
    EXPECT_EQ(QDir(m_dir.path()).entryList({"*.part*"}, QDir::Files), QStringList());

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

TEST_F(HardenedBatchTest, EachResultIsWrittenOnceAndWhole)
{
    // Two inputs of one run that would give one result: the first is
    // converted, the second told; the same input named twice is converted once.
    WriteBytes("x", QByteArray(kWgs84) + "1 2\n");
    WriteBytes("x.cvd", QByteArray(kWgs84) + "3 4\n");
    const BatchRun twice = Batch({"x", "x.cvd"});
    EXPECT_EQ(twice.exitCode, 1);
    EXPECT_EQ(twice.errors, "Tarvik: x.cvd: " + UiString(IDS_OUTPUT_TAKEN, {"x.cva", "x"}) + "\n");
    EXPECT_TRUE(ReadFile("x.cva").endsWith("\n1 2 1.00000000 2.00000000 0.00000000\n"));
    const BatchRun same = Batch({"x.cvd", "./x.cvd"});
    EXPECT_EQ(same.exitCode, 0) << same.errors.toStdString();
    EXPECT_EQ(same.errors, "");

    // Two conversions of one file at once: the second starts and writes
    // while the first runs, and is still writing when the first ends.
    QByteArray content = kWgs84;
    constexpr int kPoints = 20000;
    for (int i = 0; i < kPoints; ++i)
        content += "45." + QByteArray::number(i) + " 3.5\n";
    WriteBytes("race.cvd", content);
    const std::string path = Path("race.cvd").toStdString();
    const int lines = 5 + kPoints; // the header, the convergence unit stated, the points
    ConverterSession first(m_store), second(m_store);
    ASSERT_TRUE(first.Start());
    ASSERT_TRUE(second.Start());
    std::promise<void> secondWriting, firstDone;
    std::shared_future<void> firstDoneFuture = firstDone.get_future();
    std::thread other;
    int secondStatus = -1;
    const auto ignore = [](const std::string&) {};
    const int firstStatus = first.ConvertFile(path, true, ignore, [&](std::uint64_t, std::uint64_t) {
        if (!other.joinable()) {
            other = std::thread([&] {
                bool told = false;
                secondStatus = second.ConvertFile(path, true, ignore, [&](std::uint64_t, std::uint64_t) {
                    if (!told) {
                        told = true;
                        secondWriting.set_value();
                        firstDoneFuture.wait();
                    }
                    return true;
                });
            });
            secondWriting.get_future().wait();
        }
        return true;
    });
    EXPECT_EQ(firstStatus, ConverterSession::FILE_CONVERTED);
    EXPECT_EQ(ReadFile("race.cva").count('\n'), lines) << "the first run's result is not whole";
    firstDone.set_value();
    other.join();
    EXPECT_EQ(secondStatus, ConverterSession::FILE_CONVERTED);
    EXPECT_EQ(ReadFile("race.cva").count('\n'), lines);
    EXPECT_EQ(QDir(m_dir.path()).entryList({"*.part*"}, QDir::Files), QStringList());
}

TEST_F(HardenedBatchTest, AValueOptionNeverLosesWhatFollowsAnEqualSign)
{
    WriteBytes("in.txt", "1 2\n");
    const BatchRun run = Batch({"--from", "LAMB93=WGS84", "--to", "WGS84", "-"}, Path("in.txt"));
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.out.isEmpty());
    EXPECT_TRUE(run.errors.contains("LAMB93=WGS84")) << run.errors.toStdString();
}

TEST_F(HardenedBatchTest, RunsThatSaveNothingWriteNothingAndABusyStoreStillConverts)
{
    WriteBytes("a.cvd", QByteArray(kWgs84) + "1 2\n");
    WriteBytes("in.txt", "1 2\n");
    ASSERT_EQ(Batch({"a.cvd"}).exitCode, 0); // the catalogue, written once
    m_store->Close();
    const QByteArray file = QByteArray::fromStdString(m_store->File());
    QFile stored(file);
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    const QByteArray before = stored.readAll();
    stored.close();
    struct stat was;
    ASSERT_EQ(::stat(file.constData(), &was), 0);

    const QByteArray converted("1 2 1.00000000 2.00000000 0.00000000\n");
    for (int busy = 0; busy < 2; ++busy) {
        SCOPED_TRACE(busy ? "another process holds the write lock" : "a store free to write");
        // The lock of a process that is writing (a window saving, another run).
        sqlite3* holder = nullptr;
        if (busy) {
            ASSERT_EQ(sqlite3_open_v2(file.constData(), &holder, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
            ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        }
        const BatchRun list = Batch({"--list"});
        EXPECT_EQ(list.exitCode, 0) << list.errors.toStdString();
        EXPECT_TRUE(list.out.contains("\nWGS84\t") || list.out.startsWith("WGS84\t"));
        const BatchRun filter = Batch(kWgs84Options + QStringList{"-"}, Path("in.txt"));
        EXPECT_EQ(filter.exitCode, 0) << filter.errors.toStdString();
        EXPECT_EQ(filter.out, converted);
        EXPECT_EQ(filter.errors, "");
        if (busy) {
            // A run that saves converts, and says once that it could not save.
            const BatchRun saving = Batch({"a.cvd"});
            EXPECT_EQ(saving.exitCode, 0);
            EXPECT_TRUE(saving.errors.startsWith("Tarvik: Les choix n'ont pas pu")) << saving.errors.toStdString();
            EXPECT_EQ(saving.errors.count('\n'), 1);
            sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_close(holder);
        }
    }
    struct stat is;
    ASSERT_EQ(::stat(file.constData(), &is), 0);
    QFile after(file);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), before);
    EXPECT_EQ(is.st_mtim.tv_sec, was.st_mtim.tv_sec);
    EXPECT_EQ(is.st_mtim.tv_nsec, was.st_mtim.tv_nsec);
}
