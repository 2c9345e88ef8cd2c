// The programs as a user meets them on a command line: --help and --version
// answer without a display (before Qt would abort), a start without a
// display says so instead of aborting, the converter's help is French,
// --list alone lists the catalogue, and every option of the help is in the
// manual pages.
#include "MapToolsVersion.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>

namespace {

struct ProgramRun {
    int exitCode = -1;
    QString out;
    QString err;
};

// The program of build/bin with arguments, on a machine without a display
// unless `display` names one (that has no server behind it).
ProgramRun RunProgram(const QString& program, const QStringList& arguments, const QString& display = {})
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    environment.remove("QT_QPA_PLATFORM");
    if (!display.isEmpty())
        environment.insert("DISPLAY", display);
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(MAPTOOLS_BIN_DIR "/") + program, arguments);
    ProgramRun run;
    // A crash (Qt's abort without a display) leaves exitCode at -1.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.exitCode = process.exitCode();
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

QString ReadSource(const QString& path)
{
    QFile file(QStringLiteral(MAPTOOLS_SOURCE_DIR "/") + path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return QString::fromUtf8(file.readAll());
}

const struct {
    const char* program;
    const char* helpStart; // the help's first words, in the program's language
    QStringList manuals;
} kPrograms[] = {
    {"digitize", "Usage: digitize", {"resources/man/digitize.1"}},
    {"Tarvik", "Utilisation : Tarvik", {"resources/man/Tarvik.1", "resources/man/en/Tarvik.1"}},
};

// A display with no server behind it: Qt fails on it only once it starts.
const QString kDeadDisplay = QStringLiteral(":239");

} // namespace

TEST(CommandLine, HelpAndVersionNeedNoDisplay)
{
    for (const auto& program : kPrograms) {
        for (const QString& display : {QString(), kDeadDisplay}) {
            SCOPED_TRACE(std::string(program.program) + " DISPLAY=" + display.toStdString());
            for (const char* option : {"--help", "-h"}) {
                const ProgramRun help = RunProgram(program.program, {option}, display);
                EXPECT_EQ(help.exitCode, 0) << option;
                EXPECT_TRUE(help.out.startsWith(program.helpStart)) << help.out.toStdString();
                EXPECT_TRUE(help.out.contains("--version")) << option;
                EXPECT_EQ(help.err, "") << option;
            }
            const ProgramRun version = RunProgram(program.program, {"--version"}, display);
            EXPECT_EQ(version.exitCode, 0);
            EXPECT_EQ(version.out, QString(program.program) + " " MAPTOOLS_VERSION_TEXT "\n");
            EXPECT_EQ(version.err, "");
        }
    }
}

TEST(CommandLine, AStartWithoutDisplaySaysSoInsteadOfAborting)
{
    for (const auto& program : kPrograms) {
        for (const QString& display : {QString(), kDeadDisplay}) {
            SCOPED_TRACE(std::string(program.program) + " DISPLAY=" + display.toStdString());
            const ProgramRun start = RunProgram(program.program, {}, display);
            EXPECT_EQ(start.exitCode, 2);
            EXPECT_TRUE(start.err.contains(QString(program.program) + ": no display")) << start.err.toStdString();
            EXPECT_TRUE(start.err.contains(QString(program.program) + " --help"));
        }
    }
}

// Each option the help names is described in every manual page of the
// program (written there as \-\-option).
TEST(CommandLine, ManualPagesDescribeEveryOptionOfTheHelp)
{
    static const QRegularExpression optionPattern(QStringLiteral("--[a-z][a-z-]*"));
    for (const auto& program : kPrograms) {
        const ProgramRun help = RunProgram(program.program, {"--help"});
        QSet<QString> options;
        for (auto it = optionPattern.globalMatch(help.out); it.hasNext();)
            options.insert(it.next().captured());
        ASSERT_GE(options.size(), 2) << program.program;
        for (const QString& manual : program.manuals) {
            const QString page = ReadSource(manual);
            for (const QString& option : options)
                EXPECT_TRUE(page.contains(QString(option).replace('-', QStringLiteral("\\-"))))
                    << manual.toStdString() << " lacks " << option.toStdString();
        }
    }
}

TEST(CommandLine, ListAloneIsTheBatchList)
{
    const ProgramRun batchList = RunProgram("Tarvik", {"--batch", "--list"});
    const ProgramRun list = RunProgram("Tarvik", {"--list"});
    EXPECT_EQ(batchList.exitCode, 0);
    EXPECT_TRUE(batchList.out.contains("LAMB93\tRGF93 Lambert 93\n")) << batchList.out.toStdString();
    EXPECT_EQ(list.exitCode, 0) << list.err.toStdString();
    EXPECT_EQ(list.out, batchList.out);
    EXPECT_EQ(list.err, "");
}
