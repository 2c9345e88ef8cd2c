// The calculator, converter and contact buttons of the window.
#include "digitize/core/ContactLink.h"
#include "digitize/window/Form1.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Shell.h"
#include "digitize/QtPrinting.h"
#include "digitize/window/UserInput.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

class AuxiliaryCommands : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::setMessageScript([this](const platform::MessageRequest& r) {
            messages << r;
            return platform::MessageAnswer::Ok;
        });
    }
    void TearDown() override
    {
        platform::setMessageScript({});
        platform::setShellScript({});
    }

    Form1 form;
    const Form1::Controls& ui = form.controls();
    QList<platform::MessageRequest> messages;
};

TEST_F(AuxiliaryCommands, CalculatorBothWays)
{
    const QString degree(QChar(0x00B0));
    ASSERT_EQ(ui.Text7->text(), "11.36334");
    form.Command6_Click();
    EXPECT_EQ(ui.Text9->text(), " 11" + degree + "  21'  48.02''");

    ui.Text7->setText(ui.Text9->text());
    form.Command8_Click();
    EXPECT_EQ(ui.Text9->text(), " 11.3633388888889");
    EXPECT_TRUE(messages.isEmpty());

    // A text without the degree sign is an error; the output stays.
    ui.Text7->setText("11 21' 48''");
    form.Command8_Click();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].text, "Error");
    EXPECT_EQ(messages[0].title, "Ostrel");
    EXPECT_EQ(messages[0].icon, platform::MessageIcon::Critical);
    EXPECT_EQ(ui.Text9->text(), " 11.3633388888889");

    // Not a number: the "Error" message, and no stale answer in the output.
    ui.Text7->setText("abc");
    form.Command6_Click();
    EXPECT_EQ(messages.size(), 2);
    EXPECT_EQ(ui.Text9->text(), "Error");
}

// A text that is not a number gives no answer: the output says "Error",
// as the message box does, instead of keeping the answer to an earlier
// input.
TEST_F(AuxiliaryCommands, TextsThatAreNoNumbersGiveError)
{
    form.show();
    ClickTab(ui.SSTab1, 1);
    for (const char* input : {"11,5", "abc", "", "11.5.3"}) {
        TypeInto(ui.Text7, QStringLiteral("11.36334"));
        Click(ui.Command6);
        ASSERT_NE(ui.Text9->text(), "Error");
        messages.clear();

        TypeInto(ui.Text7, QString::fromUtf8(input));
        Click(ui.Command6);
        EXPECT_EQ(ui.Text9->text(), "Error") << input;
        ASSERT_EQ(messages.size(), 1) << input;
        EXPECT_EQ(messages[0].text, "Error");
        EXPECT_EQ(messages[0].title, "Ostrel");
        EXPECT_EQ(messages[0].icon, platform::MessageIcon::Critical);
    }
}

// The converter is started through the real shell layer: a stand-in
// program beside the digitizer records that it ran, and where.
TEST_F(AuxiliaryCommands, ConverterStartsFromTheProgramFolder)
{
    QTemporaryDir appDir;
    form.SetAppPath(appDir.path());

    form.Command4_Click();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].text, "Unable Tarvik.EXE ");
    EXPECT_EQ(messages[0].title, "");
    EXPECT_EQ(messages[0].icon, platform::MessageIcon::None);

    QFile program(appDir.filePath("Tarvik"));
    ASSERT_TRUE(program.open(QIODevice::WriteOnly));
    program.write("#!/bin/sh\npwd > started.txt\n");
    program.close();
    program.setPermissions(program.permissions() | QFile::ExeOwner);

    form.Command4_Click();
    EXPECT_EQ(messages.size(), 1);
    const QString marker = appDir.filePath("started.txt");
    QDeadlineTimer deadline(10000);
    while (!QFile::exists(marker) && !deadline.hasExpired())
        QTest::qWait(50);
    QFile started(marker);
    ASSERT_TRUE(started.open(QIODevice::ReadOnly));
    EXPECT_EQ(started.readAll().trimmed(), appDir.path().toUtf8());
}

TEST_F(AuxiliaryCommands, ContactMail)
{
    QList<platform::ShellRequest> launches;
    bool works = true;
    platform::setShellScript([&](const platform::ShellRequest& r) {
        launches << r;
        return works;
    });
    EXPECT_TRUE(digitizefiles::ContactCaption().contains(digitizefiles::kContactAddress));

    form.Command7_Click();
    ASSERT_EQ(launches.size(), 1);
    EXPECT_EQ(launches[0].target,
              "mailto:" + digitizefiles::kContactAddress + "?CC=&BCC=&Subject=Vadirevi&Body=Vadirevi");
    EXPECT_TRUE(launches[0].parameters.isEmpty());
    EXPECT_TRUE(launches[0].directory.isEmpty());
    EXPECT_TRUE(messages.isEmpty());

    works = false;
    form.Command7_Click();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].text, "Unable to launch e-mail");
}

} // namespace
