#pragma once
// Whether a window can open at all. Without a display Qt would abort the
// process with its own plugin message (and a core dump); the programs say
// what to do instead.

namespace platform {

// True when a window can be shown: a platform named in QT_QPA_PLATFORM
// other than the X11 and Wayland ones, or a DISPLAY or WAYLAND_DISPLAY.
bool DisplayAvailable();

// Makes a platform that still fails to start (a DISPLAY naming no running
// server) end the process with `message` on standard error and status 2
// instead of an abort. Call before the application object is made, and
// StopWatchingDisplay once it is: later fatal messages are Qt's own again.
// `message` must outlive the call (a string literal).
void LeaveQuietlyWithoutDisplay(const char* message);
void StopWatchingDisplay();

} // namespace platform
