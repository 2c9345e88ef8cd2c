// The modal layer: filters of the file chooser, scripted answers, and the
// shell "open" through the desktop's handler table.
#include "platform/ui/Beep.h"
#include "platform/ui/FileChooser.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Shell.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

namespace {

TEST(FileChooser, QtNameFilters)
{
    struct Case {
        const char* filter;
        const char* qt;
    };
    const Case cases[] = {
        {"File selection All|*.jpg|", "File selection All (*.jpg)"},
        {"File selection All|*.jpg|Images|*.png;*.tif|", "File selection All (*.jpg);;Images (*.png *.tif)"},
        {"Fichiers|*.cvd||", "Fichiers (*.cvd)"},
        {"Text|*.txt", "Text (*.txt)"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::qtNameFilters(QString::fromLatin1(c.filter)), QString::fromLatin1(c.qt)) << c.filter;
}

TEST(ModalScripts, AnswerWithoutShowingAnything)
{
    platform::MessageRequest seen;
    platform::setMessageScript([&seen](const platform::MessageRequest& r) {
        seen = r;
        return platform::MessageAnswer::No;
    });
    const platform::MessageAnswer answer = platform::showMessage(
        nullptr, {QStringLiteral("Display KML Code ?"), QStringLiteral("Ostrel"), platform::MessageIcon::None,
                  platform::MessageButtons::YesNo});
    platform::setMessageScript({});
    EXPECT_EQ(answer, platform::MessageAnswer::No);
    EXPECT_EQ(seen.text, QStringLiteral("Display KML Code ?"));
    EXPECT_EQ(seen.buttons, platform::MessageButtons::YesNo);

    platform::setFileScript([](const platform::FileRequest& r) {
        return platform::FileChoice{r.mode == platform::FileRequest::Mode::SaveAs, QStringLiteral("/x/y.txt")};
    });
    platform::FileRequest save;
    save.mode = platform::FileRequest::Mode::SaveAs;
    EXPECT_TRUE(platform::chooseFile(nullptr, save).accepted);
    EXPECT_FALSE(platform::chooseFile(nullptr, platform::FileRequest{}).accepted);
    platform::setFileScript({});

    int beeps = 0;
    platform::setBeepScript([&beeps] { ++beeps; });
    platform::beep();
    platform::beep();
    platform::setBeepScript({});
    EXPECT_EQ(beeps, 2);
}

// A private desktop: one handler application that records what it was
// asked to open, registered for the given MIME types.
class DesktopFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("data/applications")));
        ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("config")));
        record = root.filePath(QStringLiteral("opened.txt"));
        handler = root.filePath(QStringLiteral("handler.sh"));
        writeFile(handler, "#!/bin/sh\necho \"$PWD|$*\" >> '" + record.toUtf8() + "'\n");
        QFile::setPermissions(handler, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        writeFile(root.filePath(QStringLiteral("data/applications/recorder.desktop")),
                  "[Desktop Entry]\nType=Application\nName=Recorder\nExec=" + handler.toUtf8() + " --open %f\n");
        writeFile(root.filePath(QStringLiteral("config/mimeapps.list")),
                  "[Default Applications]\ntext/plain=recorder.desktop\n"
                  "application/vnd.google-earth.kml+xml=recorder.desktop\n"
                  "x-scheme-handler/mailto=recorder.desktop\n");
        for (const char* name : {"XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION", "GNOME_DESKTOP_SESSION_ID"}) {
            saved.emplace_back(name, qgetenv(name));
            qunsetenv(name);
        }
        for (const auto& [name, value] : {std::pair{"XDG_DATA_HOME", "data"}, std::pair{"XDG_CONFIG_HOME", "config"},
                                          std::pair{"XDG_DATA_DIRS", "none"}, std::pair{"XDG_CONFIG_DIRS", "none"}}) {
            saved.emplace_back(name, qgetenv(name));
            qputenv(name, root.filePath(QString::fromLatin1(value)).toUtf8());
        }
    }
    void TearDown() override
    {
        for (const auto& [name, value] : saved) {
            if (value.isNull())
                qunsetenv(name.c_str());
            else
                qputenv(name.c_str(), value);
        }
    }

    static void writeFile(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }

    // The recorded launches, waiting a little for the detached handler.
    QStringList launches(int expected)
    {
        QDeadlineTimer deadline(10000);
        QStringList lines;
        do {
            QFile f(record);
            if (f.open(QIODevice::ReadOnly))
                lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            if (lines.size() >= expected)
                break;
            QThread::msleep(20);
        } while (!deadline.hasExpired());
        return lines;
    }

    QTemporaryDir root;
    QString record;
    QString handler;
    std::vector<std::pair<std::string, QByteArray>> saved;
};

TEST_F(DesktopFixture, OpensThroughTheDefaultHandler)
{
    // The MIME database that tells a KML document is the system's.
    qputenv("XDG_DATA_DIRS", (root.filePath(QStringLiteral("none")) + QStringLiteral(":/usr/share")).toUtf8());
    const QString kml = root.filePath(QStringLiteral("alps.kml"));
    writeFile(kml, "<kml/>");
    const QString workDir = root.filePath(QStringLiteral("data"));
    EXPECT_TRUE(platform::shellOpen(nullptr, {kml, QString(), QString()}));
    EXPECT_TRUE(platform::shellOpen(nullptr, {platform::kTextEditor, kml, workDir}));
    EXPECT_TRUE(platform::shellOpen(nullptr, {QStringLiteral("mailto:someone@example.org"), QString(), QString()}));
    // A program runs with its parameter text as one argument.
    EXPECT_TRUE(platform::shellOpen(nullptr, {handler, QStringLiteral("a b"), workDir}));

    QStringList got = launches(4);
    got.sort();
    QStringList want{QDir::currentPath() + "|--open " + kml, workDir + "|--open " + kml,
                     QDir::currentPath() + "|--open mailto:someone@example.org", workDir + "|a b"};
    want.sort();
    EXPECT_EQ(got, want);
}

TEST_F(DesktopFixture, FailsWhenNothingCanOpenIt)
{
    const QString unknown = root.filePath(QStringLiteral("data.qqq"));
    writeFile(unknown, "\x01\x02");
    EXPECT_FALSE(platform::shellOpen(nullptr, {unknown, QString(), QString()}));
    EXPECT_FALSE(platform::shellOpen(nullptr, {root.filePath(QStringLiteral("Tarvik.EXE")), QString(), QString()}));
    EXPECT_FALSE(platform::shellOpen(nullptr, {QStringLiteral("gopher://example.org"), QString(), QString()}));
    // A handler whose program is gone.
    QFile::remove(handler);
    EXPECT_FALSE(platform::shellOpen(nullptr, {platform::kTextEditor, unknown, QString()}));
    EXPECT_TRUE(launches(0).isEmpty());
}

TEST(Shell, ScriptAnswersInstead)
{
    platform::ShellRequest seen;
    platform::setShellScript([&seen](const platform::ShellRequest& r) {
        seen = r;
        return true;
    });
    EXPECT_TRUE(platform::shellOpen(nullptr, {platform::kTextEditor, QStringLiteral("/x.kml"), QString()}));
    platform::setShellScript({});
    EXPECT_EQ(seen.target, platform::kTextEditor);
    EXPECT_EQ(seen.parameters, QStringLiteral("/x.kml"));
}

} // namespace
