// Batch conversion of coordinate files, through the main dialog and through
// a session without window, and the Tarvik --batch command.
#include "ProgramFixture.h"

#include "catalogue/CatalogueRecords.h"
#include "converter/core/ConverterSession.h"
#include "converter/dialogs/UiStrings.h"
#include "platform/ui/FileChooser.h"

#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRadioButton>
#include <QRegularExpression>

namespace {

// status is what ConvertFile returned (-1 until then), output the result file's text, messages
// every message reported during the run.
struct BatchRun {
    int status = -1;
    QString output;
    QStringList messages;
};

class ConverterBatchTest : public ProgramFixture {
protected:
    // Converts content through the main dialog, starting from a first run.
    BatchRun ThroughDialog(const QString& content, bool quiet = true)
    {
        // Each run begins from the first-run choices, so the header lines of one case do not carry
        // into the next.
        UseFreshKey();
        WriteFile("points.cvd", content);
        // An earlier result is removed, so the output read afterwards comes only from this run.
        QFile::remove(Path("points.cva"));
        m_messages.clear();
        BatchRun run;
        {
            // The dialog is scoped to the conversion; the result file is read only once it is
            // gone.
            auto dialog = Start();
            run.status = dialog->ConvertFile(Path("points.cvd"), quiet);
        }
        run.output = ReadFile("points.cva");
        run.messages = m_messages;
        return run;
    }

    // The same through a session without window, as --batch runs it.
    BatchRun ThroughSession(const QString& content)
    {
        // Same preparation as ThroughDialog, so both paths start from the same choices and an
        // empty result.
        UseFreshKey();
        WriteFile("points.cvd", content);
        QFile::remove(Path("points.cva"));
        BatchRun run;
        ConverterSession session(m_store);
        EXPECT_TRUE(session.Start());
        // Messages arrive through the callback instead of the dialog's message list; true asks for
        // a quiet run.
        run.status = session.ConvertFile(Path("points.cvd").toStdString(), true,
                                         [&](const std::string& message) {
                                             run.messages << QString::fromStdString(message);
                                         });
        run.output = ReadFile("points.cva");
        return run;
    }
};

// Five header lines: decimal degrees with origin GR in, WGS84 in DMS out.
const char* const kExampleHeader =
    "Depart=WGS84\nUniteDepart=DDEC\nOrigineDepart=GR\nArrivee=WGS84\nUniteArrivee=DMS\n";

} // namespace

TEST_F(ConverterBatchTest, FileExamples)
{
    const QString header = kExampleHeader;
    const QString decimal = "UniteArrivee=DDEC\n";
    // The line a result file states its convergence unit with, before the
    // first point and wherever the unit changes.
    const QString dms = "UniteConvergence=DMS\n", ddec = "UniteConvergence=DDEC\n", grad = "UniteConvergence=GRAD\n";
    const QString longComment(120, 'z');
    // The header lines are copied to the result as read, a convergence-unit line is written before
    // the first point, a faulty line ends the file before it is written, and a point out of range
    // keeps its text followed by three blanks.
    const struct {
        const char* what;
        QString input;
        QString output;     // what the result file holds afterwards
        int faultyLine;     // 0: the file converts
    } cases[] = {
        {"the example", header + "\n48.8583   2.2945\ttower\n",
         header + "\n" + dms + "48.8583 2.2945 tower 48.51298800 2.17402000 0.00000000\n", 0},
        {"choices restored from a first run", "48.5130 2.1402\n",
         dms + "48.5130 2.1402 48.51300000 2.14020000 0.00000000\n", 0},
        {"one number", header + "12.5\n", header + dms, 6},
        {"fields past the second", header + decimal + "12.5 3 x y\n",
         header + decimal + ddec + "12.5 3 x y 12.50000000 3.00000000 0.00000000\n", 0},
        {"tabs and runs of blanks", header + decimal + "\t 1\t\t2   a  b \t\n",
         header + decimal + ddec + "1 2 a b 1.00000000 2.00000000 0.00000000\n", 0},
        {"unit in lower case", header + "UniteDepart=dms\n", header, 6},
        {"unknown key", header + "Foo=1\n", header + "Foo=1\n", 0},
        {"blanks around =", header + "Depart = NTF\n", header + "Depart = NTF\n", 0},
        {"empty system", "Depart=\n", "", 1},
        {"unknown system", "Arrivee=NOPE\n", "", 1},
        {"unknown origin", "OrigineDepart=PARIS\n", "", 1},
        {"headers between data lines",
         header + decimal + "10 20\nUniteArrivee=GRAD\n10 20\n",
         header + decimal + ddec + "10 20 10.00000000 20.00000000 0.00000000\nUniteArrivee=GRAD\n" + grad
             + "10 20 11.11111111 22.22222222 0.00000000\n", 0},
        {"angle and distance unit on one side",
         "Depart=LAMB93\nUniteDepart=KM\nUniteDepart=DDEC\nArrivee=LAMB93\nUniteArrivee=M\n700 6600\n",
         "Depart=LAMB93\nUniteDepart=KM\nUniteDepart=DDEC\nArrivee=LAMB93\nUniteArrivee=M\n" + dms
             + "700 6600 700000.00000000 6600000.00000000 0.00000000\n", 0},
        {"source out of range", header + "91 0\n", header + dms + "91 0   \n", 0},
        {"not a number", header + "12,5 3\n", header + dms, 6},
        {"empty file", "", "", 0},
        {"line longer than 79 characters", header + decimal + "1 2 " + longComment + "\n",
         header + decimal + ddec + "1 2 " + longComment + " 1.00000000 2.00000000 0.00000000\n", 0},
        {"CR LF line ends", "UniteDepart=DDEC\r\nUniteArrivee=DDEC\r\n1 2\r\n",
         "UniteDepart=DDEC\nUniteArrivee=DDEC\n" + ddec + "1 2 1.00000000 2.00000000 0.00000000\n", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QStringList failure =
            c.faultyLine ? QStringList{UiString(IDS_BAD_FORMAT, {QString::number(c.faultyLine)})}
                         : QStringList{};
        const BatchRun dialog = ThroughDialog(c.input);
        // Status is 1 when a line is faulty and 0 when the file converts.
        EXPECT_EQ(dialog.status, c.faultyLine ? 1 : 0);
        EXPECT_EQ(dialog.output, c.output);
        EXPECT_EQ(dialog.messages, failure);

        // The session must give the dialog's status and result file and the same message.
        const BatchRun session = ThroughSession(c.input);
        EXPECT_EQ(session.status, dialog.status);
        EXPECT_EQ(session.output, dialog.output);
        EXPECT_EQ(session.messages, failure);
    }
}

TEST_F(ConverterBatchTest, DialogAndSessionAgreeOnRealConversions)
{
    // Projection values with seven digits before the point keep all eight
    // decimals on both paths.
    const QString input =
        "Depart=WGS84\nUniteDepart=DDEC\nArrivee=LAMB93\n48.8583 2.2945\n46.5 3\n"
        "UniteArrivee=GRAD\n43.1 -1.5\nDepart=LAMBIIE\nUniteDepart=M\nArrivee=WGS84\n"
        "UniteArrivee=DMS\nOrigineArrivee=PA\n600000.12345678 2400000.87654321\n"
        "Depart=LAMB93\nArrivee=LAMBIIE\n652469.02 6862035.26\n";
    const BatchRun dialog = ThroughDialog(input);
    const BatchRun session = ThroughSession(input);
    EXPECT_EQ(dialog.status, 0);
    EXPECT_EQ(session.output, dialog.output);
    // Three blanks before a line end are what a point out of range leaves, so none of these points
    // falls out of range.
    EXPECT_FALSE(dialog.output.contains("   \n")) << dialog.output.toStdString();
}

TEST_F(ConverterBatchTest, InteractiveSuccessNamesTheResultFile)
{
    // Not quiet, an empty file converts and the only message names the result file.
    const BatchRun run = ThroughDialog("", false);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.messages, QStringList{UiString(IDS_BATCH_DONE, {Path("points.cva")})});
}

TEST_F(ConverterBatchTest, ResultFileNames)
{
    const struct {
        const char* input;
        const char* output;
    } cases[] = {
        {"points.cvd", "points.cva"},
        {"points.CVD", "points.CVD.cva"},
        {"points.txt", "points.txt.cva"},
        {"points", "points.cva"},
        {"dir.cvd/points.cvd", "dir.cvd/points.cva"},
    };
    // Only a lower-case ".cvd" ending is replaced by ".cva"; any other name gets ".cva" appended,
    // and a ".cvd" in a folder name is untouched.
    for (const auto& c : cases)
        EXPECT_EQ(OutputPathFor(c.input), c.output) << c.input;
}

TEST_F(ConverterBatchTest, FilesThatCannotBeOpened)
{
    auto dialog = Start();
    // An input that does not exist gives status 1 and a message naming the input.
    EXPECT_EQ(dialog->ConvertFile(Path("absent.cvd"), false), 1);
    EXPECT_EQ(m_messages, QStringList{UiString(IDS_OPEN_FAILED, {Path("absent.cvd")})});

    m_messages.clear();
    WriteFile("blocked.cvd", "1 2\n");
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("blocked.cva")); // the result's place is taken
    EXPECT_EQ(dialog->ConvertFile(Path("blocked.cvd"), false), 1);
    // Here the message names the result path, not the input.
    EXPECT_EQ(m_messages, QStringList{UiString(IDS_OPEN_FAILED, {Path("blocked.cva")})});

    // A folder opens for reading but gives no line: not an empty file
    // converted, a file that could not be read.
    m_messages.clear();
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("folder.cvd"));
    EXPECT_EQ(dialog->ConvertFile(Path("folder.cvd"), false), 1);
    EXPECT_EQ(m_messages, QStringList{UiString(IDS_OPEN_FAILED, {Path("folder.cvd")})});
}

TEST_F(ConverterBatchTest, TheWindowShowsWhatTheFileLeft)
{
    // A kilometre projection source and a decimal-degree target with origin PA.
    WriteFile("points.cvd", "Depart=LAMB93\nUniteDepart=KM\nArrivee=WGS84\nUniteArrivee=DDEC\n"
                            "OrigineArrivee=PA\n700 6600\n650.5 6860.25\n");
    auto dialog = Start();
    ASSERT_EQ(dialog->ConvertFile(Path("points.cvd"), true), 0);

    // After the file, the window's lists, radio button and labels show the file's last choices:
    // the source system's full name, the list indices for its units, the Paris origin, and "X" as
    // the first source label.
    EXPECT_EQ(List(*dialog, IDC_SOURCE_SYSTEM)->currentText(),
              QString::fromStdString(dialog->Engine().GetpCoordFromName("LAMB93")->m_fullName));
    EXPECT_EQ(List(*dialog, IDC_SOURCE_DISTANCE_UNIT)->currentIndex(), 1);
    EXPECT_EQ(List(*dialog, IDC_TARGET_ANGLE_UNIT)->currentIndex(), 2);
    EXPECT_TRUE(qobject_cast<QRadioButton*>(dialog->Control(IDC_TARGET_PARIS))->isChecked());
    EXPECT_EQ(qobject_cast<QLabel*>(dialog->Control(IDC_SOURCE_LABEL1))->text(), "X");
    // The last data line, as the fields show values, and its results.
    const QStringList last = ReadFile("points.cva").trimmed().split('\n').last().split(' ');
    ASSERT_EQ(last.size(), 5);
    // The source fields show the last point in the display format: 650.5 becomes "650.50000000".
    EXPECT_EQ(Text(*dialog, IDC_SOURCE_VALUE1), "650.50000000");
    EXPECT_EQ(Text(*dialog, IDC_SOURCE_VALUE2), "6860.25000000");
    EXPECT_EQ(Text(*dialog, IDC_TARGET_VALUE1), last[2]);
    EXPECT_EQ(Text(*dialog, IDC_TARGET_VALUE2), last[3]);
    EXPECT_EQ(Text(*dialog, IDC_CONVERGENCE), last[4]);
}

TEST_F(ConverterBatchTest, FileButtonConvertsTheChosenFile)
{
    WriteFile("chosen.cvd", "1 2\n");
    auto dialog = Start();
    platform::FileRequest asked;
    // The scripted chooser records the request and answers as if chosen.cvd had been picked;
    // setting an empty script right after ends the scripting.
    platform::setFileScript([&](const platform::FileRequest& request) {
        asked = request;
        return platform::FileChoice{true, Path("chosen.cvd")};
    });
    dialog->OnFileButton();
    platform::setFileScript({});
    EXPECT_EQ(asked.mode, platform::FileRequest::Mode::Open);
    // The filter is in "description|pattern||" form.
    EXPECT_EQ(asked.filter, "Coordonnées (*.cvd)|*.cvd||");
    EXPECT_EQ(asked.defaultExtension, "cvd");
    EXPECT_TRUE(QFile::exists(Path("chosen.cva")));
    EXPECT_EQ(m_messages, QStringList{UiString(IDS_BATCH_DONE, {Path("chosen.cva")})});

    // A cancelled chooser converts nothing and says nothing.
    m_messages.clear();
    // A default FileChoice stands for a cancelled chooser.
    platform::setFileScript([](const platform::FileRequest&) { return platform::FileChoice{}; });
    dialog->OnFileButton();
    platform::setFileScript({});
    EXPECT_TRUE(m_messages.isEmpty());
}

TEST_F(ConverterBatchTest, BatchCommandNeedsNoDisplayAndReportsFailures)
{
    // The documented example file, copied from the source tree.
    ASSERT_TRUE(QFile::copy(QStringLiteral(MAPTOOLS_SOURCE_DIR "/docs/example.cvd"), Path("example.cvd")));
    const QString badHeader = "Depart=WGS84\nUniteDepart=DDEC\nOrigineDepart=GR\nArrivee=WGS84\n"
                              "UniteArrivee=DDEC\nOrigineArrivee=GR\n";
    WriteFile("bad.cvd", badHeader + "1 2\nUniteDepart=XX\n");

    QProcessEnvironment environment = ProgramEnvironment();
    // With the display variables removed, the batch command must run without any display.
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    environment.remove("QT_QPA_PLATFORM");
    // Runs Tarvik --batch on the given files in the temporary folder, waits up to 60 s, requires a
    // normal exit and collects the exit code and standard error.
    auto run = [&](const QStringList& files, int& exitCode, QString& errors) {
        QProcess batch;
        batch.setProcessEnvironment(environment);
        batch.setWorkingDirectory(m_dir.path());
        batch.start(QStringLiteral(MAPTOOLS_BIN_DIR "/Tarvik"), QStringList{"--batch"} + files);
        ASSERT_TRUE(batch.waitForFinished(60000));
        ASSERT_EQ(batch.exitStatus(), QProcess::NormalExit);
        exitCode = batch.exitCode();
        errors = QString::fromUtf8(batch.readAllStandardError());
    };

    int exitCode = -1;
    QString errors;
    run({"example.cvd"}, exitCode, errors);
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(errors, "");
    const QString result = ReadFile("example.cva");
    EXPECT_TRUE(result.contains("48.8583 2.2945 Tour Eiffel 48.51298800 2.17402000 0.00000000"))
        << result.toStdString();

    // A bad file and a missing one do not stop the third from converting; any failure makes the
    // exit code 1.
    run({"bad.cvd", "absent.cvd", "example.cvd"}, exitCode, errors);
    EXPECT_EQ(exitCode, 1);
    EXPECT_TRUE(errors.contains(UiString(IDS_BAD_FORMAT, {"8"}))) << errors.toStdString();
    EXPECT_TRUE(errors.contains(UiString(IDS_OPEN_FAILED, {"absent.cvd"})));
    EXPECT_EQ(ReadFile("bad.cva"), badHeader + "UniteConvergence=DDEC\n1 2 1.00000000 2.00000000 0.00000000\n");

    // No file at all gives exit code 2.
    run({}, exitCode, errors);
    EXPECT_EQ(exitCode, 2);
}

TEST_F(ConverterBatchTest, ByteOrderMarksAndEncodings)
{
    // The first header line counts after a UTF-8 mark, as without it.
    const QByteArray content = "Depart=ED50\nUniteDepart=DDEC\nArrivee=WGS84\nUniteArrivee=DDEC\n40.4168 -3.7038\n";
    const BatchRun plain = ThroughSession(QString::fromUtf8(content));
    ASSERT_EQ(plain.status, 0);
    // The same bytes with a UTF-8 byte-order mark in front.
    const BatchRun marked = ThroughSession(QString::fromUtf8("\xEF\xBB\xBF" + content));
    EXPECT_EQ(marked.status, 0);
    EXPECT_EQ(marked.output, plain.output);

    // UTF-16 text (with or without its mark) is refused, and leaves no
    // result; so are NUL bytes without a line end past the line bound.
    const QString name = Path("points.cvd");
    const QString text = QString::fromUtf8(content);
    // The UTF-16 code units of the text in the machine's byte order.
    const QByteArray utf16(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    // With the FF FE mark, without any mark, and 3 MiB of NUL bytes; each gives status 1, the
    // IDS_UTF16 message and no result file.
    const QByteArray inputs[] = {QByteArray("\xFF\xFE", 2) + utf16, utf16, QByteArray(3 << 20, '\0')};
    for (const QByteArray& bytes : inputs) {
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.close();
        QFile::remove(Path("points.cva"));
        QStringList messages;
        ConverterSession session(m_store);
        ASSERT_TRUE(session.Start());
        EXPECT_EQ(session.ConvertFile(name.toStdString(), true,
                                      [&](const std::string& m) { messages << QString::fromStdString(m); }),
                  1);
        EXPECT_EQ(messages, QStringList{UiString(IDS_UTF16, {name})});
        EXPECT_FALSE(QFile::exists(Path("points.cva")));
    }
}

TEST_F(ConverterBatchTest, AFolderIsNoInputAndLeavesNoResult)
{
    // A folder named like an input file.
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("d.cvd"));
    QProcess batch;
    batch.setProcessEnvironment(ProgramEnvironment());
    batch.setWorkingDirectory(m_dir.path());
    batch.start(QStringLiteral(MAPTOOLS_BIN_DIR "/Tarvik"), {"--batch", "d.cvd"});
    ASSERT_TRUE(batch.waitForFinished(60000));
    EXPECT_EQ(batch.exitCode(), 1);
    EXPECT_TRUE(QString::fromUtf8(batch.readAllStandardError()).contains(UiString(IDS_OPEN_FAILED, {"d.cvd"})));
    EXPECT_FALSE(QFileInfo::exists(Path("d.cva")));
}

TEST_F(ConverterBatchTest, FilterFromStandardInputMatchesTheFileMode)
{
    // The empty line counts: the filter writes four result lines for these four lines.
    const QString data = "48.8583 2.2945 tour\n46.5 3\n\n43.1 -1.5\n";
    WriteFile("points.cvd", "Depart=WGS84\nUniteDepart=DDEC\nOrigineDepart=GR\nArrivee=LAMB93\n"
                            "UniteArrivee=M\n" + data);
    // Writes input to standard input and closes it so the program sees its end, then returns the
    // exit code with standard output and error.
    auto run = [&](const QStringList& arguments, const QByteArray& input, QString& output, QString& errors) {
        QProcess batch;
        batch.setProcessEnvironment(ProgramEnvironment());
        batch.setWorkingDirectory(m_dir.path());
        batch.start(QStringLiteral(MAPTOOLS_BIN_DIR "/Tarvik"), QStringList{"--batch"} + arguments);
        batch.write(input);
        batch.closeWriteChannel();
        EXPECT_TRUE(batch.waitForFinished(60000));
        output = QString::fromUtf8(batch.readAllStandardOutput());
        errors = QString::fromUtf8(batch.readAllStandardError());
        return batch.exitCode();
    };
    QString output, errors;
    ASSERT_EQ(run({"points.cvd"}, {}, output, errors), 0) << errors.toStdString();
    const QString fileResult = ReadFile("points.cva");

    const QStringList options = {"--from", "WGS84", "--from-unit", "DDEC", "--from-origin", "GR",
                                 "--to", "LAMB93", "--to-unit", "M"};
    // "-" reads points from standard input with the options as the header; what it prints must be
    // the tail of the file mode's result.
    EXPECT_EQ(run(options + QStringList{"-"}, data.toUtf8(), output, errors), 0) << errors.toStdString();
    EXPECT_EQ(errors, "");
    EXPECT_TRUE(fileResult.endsWith(output)) << output.toStdString();
    EXPECT_EQ(output.count('\n'), 4);

    // Header lines in the stream win over the options, as a later header would.
    EXPECT_EQ(run({"--from", "LAMB93", "--to", "WGS84", "-"}, "Depart=WGS84\nArrivee=LAMB93\n" + data.toUtf8(),
                  output, errors),
              0);
    // section('\n', 2) drops the two echoed header lines; the rest must still match the file
    // result's tail.
    EXPECT_TRUE(fileResult.endsWith(output.section('\n', 2))) << output.toStdString();

    // A faulty stream says where; a faulty command says what.
    EXPECT_EQ(run({"-"}, "1 2\nx\n", output, errors), 1);
    EXPECT_TRUE(errors.contains("-: " + UiString(IDS_BAD_FORMAT, {"2"}))) << errors.toStdString();
    // An unknown system, an unknown unit, a misspelled option, an option without its value and no
    // argument at all each give exit code 2.
    for (const QStringList& wrong : {QStringList{"--from", "NOPE", "-"}, QStringList{"--to-unit", "XX", "-"},
                                     QStringList{"--frm", "WGS84", "-"}, QStringList{"--to"}, QStringList{}})
        EXPECT_EQ(run(wrong, {}, output, errors), 2) << wrong.join(' ').toStdString();

    // --list prints each short name and full name separated by a tab.
    EXPECT_EQ(run({"--list"}, {}, output, errors), 0);
    EXPECT_TRUE(output.contains("LAMB93\t")) << output.toStdString();
    EXPECT_TRUE(output.contains("WGS84\tWGS 84"));
}

TEST_F(ConverterBatchTest, ALargeFileGivesTheSameOnEveryCoreAsOnOne)
{
    // Past the size that brings in the threads: runs of plain points cut by
    // headers, lines of other kinds (an exponent, a comment, tabs, an empty
    // line, a point out of range), and a source no conversion can use.
    QByteArray content = "Depart=WGS84\nUniteDepart=DDEC\nArrivee=LAMB93\nUniteArrivee=M\n";
    // Latitudes 43 to 49 and longitudes -4 to 4, sharing the fraction i % 1000: i = 12 gives
    // "48.12 -1.12".
    for (int i = 0; i < 400000; ++i) {
        const QByteArray n = QByteArray::number(i % 1000);
        content += "4" + QByteArray::number(3 + i % 7) + "." + n + " " + QByteArray::number(i % 9 - 4) + "." + n
                   + (i % 50000 == 7 ? " tour\n" : "\n");
        // Extra lines at i = 100000: an exponent, tabs and blanks, an empty line, a point out of
        // range and a unit change.
        if (i == 100000)
            content += "4.5e1 2\n\t45  3\t\n\n91 0\nUniteArrivee=KM\n";
        // From i = 250000 a projection source with eleven decimals and a GRAD convergence.
        if (i == 250000)
            content += "Depart=LAMB93\nUniteDepart=M\nArrivee=WGS84\nUniteArrivee=DMS\nDecimales=11\n"
                       "UniteConvergence=GRAD\n700000 6600000\n";
    }
    {
        QFile file(Path("large.cvd"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        // The faulty line follows every line of content.
        file.write("12,5 3\n"); // a faulty last line: the same number either way
    }
    // Converts with the given thread count and collects the messages and the three Output strings;
    // the faulty last line must give status 1.
    auto convert = [&](int threads, QStringList& messages, std::string outputs[3]) {
        ConverterSession session(m_store);
        EXPECT_TRUE(session.Start());
        session.UseThreads(threads);
        const int status = session.ConvertFile(Path("large.cvd").toStdString(), true,
                                               [&](const std::string& m) { messages << QString::fromStdString(m); });
        for (int i = 0; i < 3; ++i)
            outputs[i] = session.Output(i);
        EXPECT_EQ(status, 1);
        return ReadFile("large.cva");
    };
    QStringList oneMessages, manyMessages;
    std::string oneOutputs[3], manyOutputs[3];
    const QString one = convert(1, oneMessages, oneOutputs);
    const QString many = convert(4, manyMessages, manyOutputs);
    EXPECT_EQ(many.size(), one.size());
    EXPECT_TRUE(many == one);
    EXPECT_EQ(manyMessages, oneMessages);
    // The faulty line's number is the count of line ends in content plus one.
    EXPECT_EQ(oneMessages, QStringList{UiString(IDS_BAD_FORMAT, {QString::number(content.count('\n') + 1)})});
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(manyOutputs[i], oneOutputs[i]);
    EXPECT_TRUE(one.contains("4.5e1 2 ")) << "the line of an exponent is converted";
    // The decimals a file chooses reach every core.
    EXPECT_TRUE(one.contains(QRegularExpression("\n700000 6600000 \\d+\\.\\d{11} \\d+\\.\\d{11} -?\\d+\\.\\d{11}\n")));
}

TEST_F(ConverterBatchTest, ANewParisMeridianReachesEveryCore)
{
    // A Paris origin on the source side, over 200000 points.
    QByteArray content = "Depart=WGS84\nUniteDepart=DDEC\nOrigineDepart=PA\nArrivee=LAMB93\nUniteArrivee=M\n";
    for (int i = 0; i < 200000; ++i)
        content += "46." + QByteArray::number(i % 997) + " 0." + QByteArray::number(i % 991) + "\n";
    {
        QFile file(Path("paris.cvd"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    // Twice with one session: the second time after the meridian has moved.
    auto convert = [&](int threads) {
        ConverterSession session(m_store);
        EXPECT_TRUE(session.Start());
        session.UseThreads(threads);
        const auto quiet = [](const std::string&) {};
        EXPECT_EQ(session.ConvertFile(Path("paris.cvd").toStdString(), true, quiet), 0);
        const QString before = ReadFile("paris.cva");
        // The meridian moves to 3 in the registry and in the session, and after the second
        // conversion the registry is set to 2d20m14.025s.
        catalogue::WriteParis(session.Engine().m_registry, "3");
        session.SetParis("3");
        EXPECT_EQ(session.ConvertFile(Path("paris.cvd").toStdString(), true, quiet), 0);
        catalogue::WriteParis(session.Engine().m_registry, "2d20m14.025s");
        return std::make_pair(before, ReadFile("paris.cva"));
    };
    const auto one = convert(1);
    const auto many = convert(3);
    // The moved meridian must change the results, and with three threads both runs must match the
    // single-thread runs.
    EXPECT_NE(one.first, one.second);
    EXPECT_TRUE(many.first == one.first);
    EXPECT_TRUE(many.second == one.second);
}
