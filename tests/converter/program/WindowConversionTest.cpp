// The window converts a file off its thread, behind a progress window that
// tells lines, percentage and time left, and whose "Annuler" stops the
// conversion without touching an earlier result.
#include "ProgramFixture.h"

#include "converter/window/ConversionProgress.h"

#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>

using WindowConversionTest = ProgramFixture;

TEST_F(WindowConversionTest, CancelLeavesTheEarlierResultIntact)
{
    QByteArray content = "Depart=WGS84\nUniteDepart=DDEC\nArrivee=LAMB93\nUniteArrivee=M\n";
    const QByteArray point = "48.8583 2.2945\n";
    content.reserve(content.size() + point.size() * 1000000);
    for (int i = 0; i < 1000000; ++i)
        content += point;
    {
        QFile file(Path("long.cvd"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    const QString earlier = "48.8583 2.2945 648237.20220180 6862260.56247851 -0.30428986\n";
    WriteFile("long.cva", earlier);

    auto dialog = Start();
    dialog->show();
    // Once the progress window has progress to show, read it and press "Annuler".
    QString shown, cancelText;
    int ticks = 0;
    QTimer watcher;
    watcher.setInterval(10);
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        ++ticks; // the window's thread is free while the file converts
        auto* progress = dialog->findChild<QProgressDialog*>(kProgressName);
        if (!progress || progress->value() <= 0)
            return;
        shown = progress->labelText();
        auto* cancel = progress->findChild<QPushButton*>();
        ASSERT_NE(cancel, nullptr);
        cancelText = cancel->text();
        watcher.stop();
        cancel->click();
    });
    watcher.start();
    const int status = dialog->ConvertFile(Path("long.cvd"), false);

    EXPECT_EQ(status, ConverterSession::FILE_CANCELLED);
    EXPECT_GT(ticks, 1);
    EXPECT_EQ(cancelText, "Annuler");
    EXPECT_TRUE(shown.contains("long.cvd") && shown.contains(" lignes") && shown.contains(" %"))
        << shown.toStdString();
    EXPECT_EQ(ReadFile("long.cva"), earlier);
    EXPECT_EQ(QDir(m_dir.path()).entryList({"*.part*"}, QDir::Files), QStringList());
    EXPECT_TRUE(m_messages.isEmpty()) << m_messages.join('|').toStdString();

    // Run to its end, the conversion replaces the result; the window is usable again.
    watcher.disconnect();
    ASSERT_EQ(dialog->ConvertFile(Path("long.cvd"), true), ConverterSession::FILE_CONVERTED);
    const QString result = ReadFile("long.cva");
    EXPECT_EQ(result.count('\n'), 1000005); // with the convergence unit stated
    EXPECT_TRUE(result.endsWith(earlier));
}

TEST(ConversionProgressText, LinesPercentAndTimeLeft)
{
    EXPECT_EQ(ProgressText("a.cvd", 1234567, 42, 75),
              QString::fromUtf8("Conversion de a.cvd\n1\u202f234\u202f567 lignes — 42 % — reste 1:15"));
    EXPECT_EQ(ProgressText("a.cvd", 0, 0, -1), QString::fromUtf8("Conversion de a.cvd\n0 lignes — 0 %"));
}
