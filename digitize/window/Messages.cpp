#include "Messages.h"

#include "platform/ui/MessageBox.h"

namespace messages {

const QString kTitle = QStringLiteral("Ostrel");

namespace {

platform::MessageAnswer show(QWidget* owner, const QString& text, const QString& title,
                             platform::MessageIcon icon, platform::MessageButtons buttons)
{
    return platform::showMessage(owner, {text, title, icon, buttons});
}

} // namespace

void Critical(QWidget* owner, const QString& text)
{
    show(owner, text, kTitle, platform::MessageIcon::Critical, platform::MessageButtons::Ok);
}

void Information(QWidget* owner, const QString& text)
{
    show(owner, text, kTitle, platform::MessageIcon::Information, platform::MessageButtons::Ok);
}

bool AskYesNo(QWidget* owner, const QString& text)
{
    return show(owner, text, kTitle, platform::MessageIcon::None, platform::MessageButtons::YesNo)
           == platform::MessageAnswer::Yes;
}

Choice AskYesNoCancel(QWidget* owner, const QString& text)
{
    switch (show(owner, text, kTitle, platform::MessageIcon::None, platform::MessageButtons::YesNoCancel)) {
    case platform::MessageAnswer::Yes: return Choice::Yes;
    case platform::MessageAnswer::Cancel: return Choice::Cancel;
    default: return Choice::No; // as for AskYesNo, only Yes saves
    }
}

void Plain(QWidget* owner, const QString& text)
{
    show(owner, text, QString(), platform::MessageIcon::None, platform::MessageButtons::Ok);
}

} // namespace messages
