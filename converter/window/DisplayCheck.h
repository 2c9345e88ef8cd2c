#pragma once
// Whether the window can open at all. Without a display Qt would abort the
// process with its own plugin message; the program says what to use instead.
#include <QString>

// The text for a start without a display.
extern const char* const kNoDisplayMessage;

// True when a window can be shown: a platform named in QT_QPA_PLATFORM
// other than the X11 and Wayland ones, or a DISPLAY or WAYLAND_DISPLAY.
bool DisplayAvailable();

// Makes a platform that still fails to start (a DISPLAY naming no running
// server) end the process with kNoDisplayMessage and status 2 instead of
// an abort. Call before the application object is made, and
// StopWatchingDisplay once it is: later fatal messages are Qt's own again.
void LeaveQuietlyWithoutDisplay();
void StopWatchingDisplay();
