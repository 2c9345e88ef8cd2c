#pragma once
// The default beep. Tests count beeps through setBeepScript.
#include <functional>

namespace platform {

void beep();

using BeepScript = std::function<void()>;
// Set a script called instead of the real beep; empty restores.
void setBeepScript(BeepScript script);

} // namespace platform
