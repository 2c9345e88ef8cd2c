#pragma once
// The digitizer's message boxes: the few styles its handlers use, all
// through the platform layer so that tests can answer them.
#include <QString>

class QWidget;

namespace messages {

// Title of the digitizer's titled boxes.
extern const QString kTitle;

// Critical icon, OK button, titled.
void Critical(QWidget* owner, const QString& text);
// Information icon, OK button, titled.
void Information(QWidget* owner, const QString& text);
// No icon, Yes and No buttons, titled. True when the answer is Yes.
bool AskYesNo(QWidget* owner, const QString& text);
// No icon, Yes, No and Cancel buttons, titled.
enum class Choice { Yes, No, Cancel };
Choice AskYesNoCancel(QWidget* owner, const QString& text);
// No icon, OK button, no title of its own.
void Plain(QWidget* owner, const QString& text);

} // namespace messages
