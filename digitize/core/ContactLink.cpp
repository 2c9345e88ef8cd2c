#include "ContactLink.h"

namespace digitizefiles {

QString ContactCaption()
{
    // The address itself: it names the contact and fits the button.
    return kContactAddress;
}

QString ContactMailLink()
{
    return QStringLiteral("mailto:") + kContactAddress
           + QStringLiteral("?CC=&BCC=&Subject=Vadirevi&Body=Vadirevi");
}

} // namespace digitizefiles
