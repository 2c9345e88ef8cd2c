#include "DisplayCheck.h"

#include <QByteArray>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>

namespace platform {

namespace {

bool Set(const char* name)
{
    const char* value = std::getenv(name);
    return value && *value;
}

QtMessageHandler g_previous = nullptr;
const char* g_message = "";

void OnMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    // The one fatal message before the window exists is the platform's.
    if (type == QtFatalMsg) {
        std::fputs(g_message, stderr);
        std::_Exit(2);
    }
    if (g_previous)
        g_previous(type, context, text);
}

} // namespace

bool DisplayAvailable()
{
    const QByteArray name = qgetenv("QT_QPA_PLATFORM");
    const bool x11OrWayland =
        name.isEmpty() || name.startsWith("xcb") || name.startsWith("wayland");
    return !x11OrWayland || Set("DISPLAY") || Set("WAYLAND_DISPLAY");
}

void LeaveQuietlyWithoutDisplay(const char* message)
{
    g_message = message;
    g_previous = qInstallMessageHandler(OnMessage);
}

void StopWatchingDisplay()
{
    qInstallMessageHandler(g_previous);
}

} // namespace platform
