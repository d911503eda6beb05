// The event pump and the blocking pause.
#pragma once

#include <functional>

namespace rt {

// Processes every pending window, socket and timer event once, then returns.
void DoEvents();

// Blocks the calling thread for ms milliseconds (the program's two blocking pauses).
// Tests replace the pause through SetSleepHook; an empty hook restores the real one.
void Sleep(int ms);
void SetSleepHook(std::function<void(int ms)> hook);

} // namespace rt
