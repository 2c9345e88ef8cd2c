#include "ModalRun.h"

#include <QDialog>

#include <utility>

namespace platform {

namespace {
ModalScript& script()
{
    static ModalScript s;
    return s;
}
} // namespace

int runModal(QDialog& dialog)
{
    if (script())
        return script()(dialog);
    return dialog.exec();
}

void setModalScript(ModalScript s)
{
    script() = std::move(s);
}

} // namespace platform
