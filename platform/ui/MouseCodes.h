#pragma once
// Mouse buttons and modifier keys in the numbers that mouse handlers
// receive: button 1 left, 2 right, 4 middle (added up when several are
// held); shift 1 Shift, 2 Ctrl, 4 Alt.
#include <Qt>

namespace platform {

int mouseButtonCode(Qt::MouseButtons buttons);
int shiftCode(Qt::KeyboardModifiers modifiers);

} // namespace platform
