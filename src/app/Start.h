// The program's start: the start-up procedure, the single-instance guard and the
// way the program ends.
//
// One copy of the program runs at a time. The first copy holds an exclusive lock on
// a file in the user's runtime folder (the kernel frees it when the process dies)
// and, at the end of its main window's load, opens a local socket on which a later
// copy asks it to bring its main window forward. A later copy finds the lock taken,
// asks, and ends inside its main window's load before it creates anything.
#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>

// The start-up procedure: the first-run window on the very first start (the marker
// firstrun.jc in the private system folder), then the main window's load. Ignores
// run-time errors and goes on with the next statement.
void Main();

// True when another copy of the program holds the instance lock. The lock taken here
// stays with this process until ReleaseInstanceSemaphore (or its end); asking again
// while this process holds it answers False. When the lock cannot be set up at all
// (an unwritable runtime folder) the answer is False: the program starts anyway.
bool IsAlreadyRunning();

// Reads the handle setting ("Chartwave" / "Start" / "True") and asks the running
// copy to restore, raise and flash the window it names. A missing or non-numeric
// setting raises errTypeMismatch before anything is asked; an unreachable copy or a
// stale handle changes nothing.
void ActivatePreviousInstance();

// Gives the instance lock back and stops answering later copies.
void ReleaseInstanceSemaphore();

// Opens the local socket on which later copies ask for activation (the main window's
// load calls it at its last step). On a request naming the main window's handle, the
// main window is restored, raised and flashed. Only a copy that holds the instance
// lock opens it.
void StartInstanceServer();

// Ends the program: every window is hidden and goes without its unload handler.
// Inside a running event loop the loop ends with status 0; before it (a later copy
// ending inside the main window's load) main() sees ProgramEnded() and returns 0
// without entering the loop.
void EndProgram();
// True once EndProgram has been called.
bool ProgramEnded();

// Tests: when a hook is set, EndProgram only marks the end and calls it (the process
// goes on). Setting a hook (or none) also clears the mark.
void SetEndProgramHook(std::function<void()> hook);

// Where the lock file and the activation socket are, from the environment of the
// moment: $XDG_RUNTIME_DIR/chartwave.lock (the private system folder when
// XDG_RUNTIME_DIR is unset) and the socket beside it.
QString InstanceLockPath();
QString InstanceServerName();

// The asking side of the activation: connects to the running copy, sends the handle
// and waits (bounded) for its answer. True when the running copy activated the window.
bool RequestActivation(qint64 handle);
