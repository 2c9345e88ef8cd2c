// The angle calculator, the launch of the coordinate converter and the
// contact mail.
#include "digitize/window/Form1.h"

#include "digitize/core/AngleCalculator.h"
#include "digitize/core/ContactLink.h"
#include "digitize/window/Messages.h"
#include "platform/ui/Shell.h"

#include <QDir>
#include <QLineEdit>

namespace {

// File name of the coordinate converter, beside the digitizer.
const QString kConverterProgram = QStringLiteral("Tarvik");

// The calculator's answer to a text it cannot read.
const QString kCalculatorError = QStringLiteral("Error");

} // namespace

void Form1::Command6_Click()
{
    // A text that is not a number gives no answer: the output says so
    // rather than keep the answer to an earlier input.
    const auto text = digitizefiles::DecimalToDmsText(m_ui.Text7->text());
    m_ui.Text9->setText(text.value_or(kCalculatorError));
    if (!text)
        messages::Critical(this, kCalculatorError);
}

void Form1::Command8_Click()
{
    const auto decimal = digitizefiles::DmsTextToDecimal(m_ui.Text7->text());
    if (!decimal) {
        messages::Critical(this, kCalculatorError);
        return;
    }
    m_ui.Text9->setText(*decimal);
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
