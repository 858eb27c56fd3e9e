#pragma once
// Waits that hold the user-interface thread on purpose (the intro's pauses): nothing is painted
// and no input is handled meanwhile. Tests replace the wait with a recorder, so no test sleeps.

#include <functional>

namespace platform {

using WaitFunction = std::function<void(int milliseconds)>;

// Blocks the calling thread for the given time (through the installed function, if any).
void WaitMilliseconds(int milliseconds);
// Installs a wait function and returns the previous one; an empty one restores the real sleep.
WaitFunction SetWaitFunction(WaitFunction wait);

// The screen's logical resolution in pixels per inch (tests may fix it).
int LogicalDpi();
// Fixes the value LogicalDpi reports; 0 returns to the screen's own.
void SetLogicalDpiOverride(int dpi);

}  // namespace platform
