/*
 * Decides whether a window can open. A temporary Qt message handler turns a fatal platform
 * start-up message into kNoDisplayMessage and exit status 2. All other messages go on to the
 * handler that was installed before.
 */
#include "DisplayCheck.h"

#include <QtGlobal>

#include <cstdio>
#include <cstdlib>

const char* const kNoDisplayMessage =
    "Tarvik: no display to open the window on.\n"
    "To convert coordinate files without a window: Tarvik --batch FILE... (see Tarvik --help)\n";

namespace {

bool Set(const char* name)
{
    const char* value = std::getenv(name);
    return value && *value;
}

QtMessageHandler g_previous = nullptr;

void OnMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    // The one fatal message before the window exists is the platform's.
    if (type == QtFatalMsg) {
        std::fputs(kNoDisplayMessage, stderr);
        std::_Exit(2);
    }
    if (g_previous)
        g_previous(type, context, text);
}

} // namespace

bool DisplayAvailable()
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    const bool x11OrWayland =
        platform.isEmpty() || platform.startsWith("xcb") || platform.startsWith("wayland");
    // With QT_QPA_PLATFORM=offscreen the result is true whatever DISPLAY holds. When it is unset
    // or names xcb, a non-empty DISPLAY or WAYLAND_DISPLAY is needed.
    return !x11OrWayland || Set("DISPLAY") || Set("WAYLAND_DISPLAY");
}

void LeaveQuietlyWithoutDisplay()
{
    g_previous = qInstallMessageHandler(OnMessage);
}

void StopWatchingDisplay()
{
    qInstallMessageHandler(g_previous);
}
