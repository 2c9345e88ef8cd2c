#include "MessageBox.h"

#include <QMessageBox>

namespace platform {

namespace {

MessageScript& script()
{
    static MessageScript s;
    return s;
}

QMessageBox::Icon qtIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Critical: return QMessageBox::Critical;
    case MessageIcon::Information: return QMessageBox::Information;
    case MessageIcon::Question: return QMessageBox::Question;
    case MessageIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

} // namespace

MessageAnswer showMessage(QWidget* owner, const MessageRequest& request)
{
    if (script())
        return script()(request);

    QMessageBox box(owner);
    box.setIcon(qtIcon(request.icon));
    box.setText(request.text);
    // A box without a title of its own shows a blank title rather than the
    // application's name being made up for it.
    box.setWindowTitle(request.title.isEmpty() ? QStringLiteral(" ") : request.title);
    if (request.buttons == MessageButtons::YesNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::No);
    } else if (request.buttons == MessageButtons::YesNoCancel) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::Cancel);
    } else {
        box.setStandardButtons(QMessageBox::Ok);
    }
    int result = box.exec();
    if (request.buttons == MessageButtons::YesNoCancel) {
        if (result == QMessageBox::Yes)
            return MessageAnswer::Yes;
        return result == QMessageBox::No ? MessageAnswer::No : MessageAnswer::Cancel;
    }
    if (request.buttons == MessageButtons::YesNo)
        return result == QMessageBox::Yes ? MessageAnswer::Yes : MessageAnswer::No;
    return MessageAnswer::Ok;
}

void setMessageScript(MessageScript s) { script() = std::move(s); }

} // namespace platform
