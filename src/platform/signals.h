// The ends that the system asks for (a logout, a shutdown, kill, Ctrl+C in a
// terminal: SIGTERM and SIGINT) reach the program as an ordinary event, so that it
// can end as its own exit command ends it.
//
// The signal handler does nothing but write one byte into a pipe (a self-pipe); a
// socket notifier on the pipe's other end calls the program's handler on the
// user-interface thread. A second signal of the same kind while the first is dealt
// with ends the process at once, as the signal does by default.
#pragma once

#include <functional>

namespace rt {

// Installs the signal handlers. From here on SIGTERM and SIGINT no longer end the
// process; they wait in the pipe until HandleTerminationSignals listens. Call early;
// calling again arms the handlers again.
void HoldTerminationSignals();

// Listens on the pipe: the first signal (one that came before this call included)
// calls handler once, on the user-interface thread, from the event loop. Replaces an
// earlier handler.
void HandleTerminationSignals(std::function<void()> handler);

} // namespace rt
