// The angle calculator, the launch of the coordinate converter and the
// contact mail.
#include "digitize/workspace/Form1.h"

#include "digitize/files/AngleCalculator.h"
#include "digitize/files/ContactLink.h"
#include "digitize/workspace/Messages.h"
#include "platform/ui/Shell.h"

#include <QDir>
#include <QLineEdit>

namespace {

// File name of the coordinate converter, beside the digitizer.
const QString kConverterProgram = QStringLiteral("Tarvik");

} // namespace

void Form1::Command6_Click()
{
    // A text that is not a number leaves the output as it was.
    if (const auto text = digitizefiles::DecimalToDmsText(Text7->text()))
        Text9->setText(*text);
}

void Form1::Command8_Click()
{
    const auto decimal = digitizefiles::DmsTextToDecimal(Text7->text());
    if (!decimal) {
        messages::Critical(this, QStringLiteral("Error"));
        return;
    }
    Text9->setText(*decimal);
}

void Form1::Command4_Click()
{
    const QString program = QDir(App_Path).filePath(kConverterProgram);
    if (!platform::shellOpen(this, {program, QString(), App_Path}))
        messages::Plain(this, QStringLiteral("Unable Tarvik.EXE "));
}

void Form1::Command7_Click()
{
    if (!platform::shellOpen(this, {digitizefiles::ContactMailLink(), QString(), QString()}))
        messages::Plain(this, QStringLiteral("Unable to launch e-mail"));
}
