#pragma once
// Message boxes. Every box goes through showMessage, so a test can script
// the answer with setMessageScript and capture the request; nothing modal
// is shown while a script is set.
#include <QString>

#include <functional>

class QWidget;

namespace platform {

enum class MessageIcon { None, Critical, Information, Question };
enum class MessageButtons { Ok, YesNo, YesNoCancel };
enum class MessageAnswer { Ok, Yes, No, Cancel };

struct MessageRequest {
    QString text;
    QString title; // empty: the box has no title of its own
    MessageIcon icon = MessageIcon::None;
    MessageButtons buttons = MessageButtons::Ok;
};

MessageAnswer showMessage(QWidget* owner, const MessageRequest& request);

using MessageScript = std::function<MessageAnswer(const MessageRequest&)>;
// Set a script to answer every box without showing it; an empty script
// restores real boxes.
void setMessageScript(MessageScript script);

} // namespace platform
