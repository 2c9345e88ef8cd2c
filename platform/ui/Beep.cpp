#include "Beep.h"

#include <QApplication>

namespace platform {

namespace {
BeepScript& script()
{
    static BeepScript s;
    return s;
}
} // namespace

void beep()
{
    if (script())
        script()();
    else
        QApplication::beep();
}

void setBeepScript(BeepScript s) { script() = std::move(s); }

} // namespace platform
