// Every control of the window has a name for assistive technologies, and
// so does every widget the keyboard can reach.
#include "digitize/window/Form1.h"

#include "platform/ui/FileChooser.h"

#include <gtest/gtest.h>

#include <QAccessible>

namespace {

TEST(AccessibleNames, EveryControlAndFocusableWidgetIsNamed)
{
    platform::setFileScript([](const platform::FileRequest&) { return platform::FileChoice{}; });
    Form1 form;
    form.Form_Load();
    QStringList unnamed;
    for (QWidget* w : form.findChildren<QWidget*>()) {
        // The window's own controls carry their design names; Qt's inner
        // containers are skipped unless the keyboard reaches them.
        const bool control = !w->objectName().isEmpty() && !w->objectName().startsWith("qt_");
        if (w->focusPolicy() == Qt::NoFocus && !control)
            continue;
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(w);
        if (!accessible || accessible->text(QAccessible::Name).trimmed().isEmpty())
            unnamed << (w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName());
    }
    EXPECT_EQ(unnamed.join(' ').toStdString(), "");
    platform::setFileScript({});
}

} // namespace
