#pragma once
// The program's contact: the address, the caption of the contact button
// and the e-mail link that opens a new message to it.
#include <QString>

namespace digitizefiles {

// The one place the contact address is written.
inline const QString kContactAddress = QStringLiteral("contact@vadirevi.org");

// Caption of the contact button.
QString ContactCaption();

// "mailto:" link with empty CC and BCC, subject and body "Vadirevi".
QString ContactMailLink();

} // namespace digitizefiles
