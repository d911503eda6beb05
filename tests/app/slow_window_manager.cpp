/*
 * Acts as a window manager on its own X connection. The constructor claims substructure redirect
 * on the root window, and a background thread then maps each requested window after a delay and
 * grants configure requests at once. A BadAccess during the claim means another client holds
 * redirect, so the connection is closed and Running() reports false. The destructor stops and
 * joins the thread before closing the display, then restores the previous error handler.
 */
#include "slow_window_manager.h"

#ifdef CW_HAVE_X11
#include <X11/Xlib.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

// Shared process-wide: set by the error handler, then read by the constructor after XSync.
std::atomic<bool> refused{false};

// Errors are noted, never fatal: a window the program destroys before its late map
// makes that map fail, which Xlib's own handler would answer by ending the tests.
int NoteRefusal(Display *, XErrorEvent *error)
{
    if (error->error_code == BadAccess)
        refused = true;
    return 0;
}

} // namespace

struct SlowWindowManager::State {
    Display *display = nullptr;
    XErrorHandler previous = nullptr;
    std::thread thread;
    std::atomic<bool> stop{false};
};

SlowWindowManager::SlowWindowManager(int delayMs) : state_(std::make_unique<State>())
{
    State &s = *state_;
    s.display = XOpenDisplay(nullptr);
    if (!s.display)
        return;
    // Only one client can be asked for the maps: a window manager already running wins.
    refused = false;
    s.previous = XSetErrorHandler(NoteRefusal);
    XSelectInput(s.display, DefaultRootWindow(s.display), SubstructureRedirectMask);
    // XSync makes the server answer the selection, so any BadAccess reaches NoteRefusal before
    // refused is read.
    XSync(s.display, False);
    if (refused) {
        XSetErrorHandler(s.previous);
        XCloseDisplay(s.display);
        s.display = nullptr;
        return;
    }
    // The thread captures s by reference, so the destructor must join it before state_ is freed.
    s.thread = std::thread([&s, delayMs] {
        while (!s.stop) {
            while (XPending(s.display)) {
                XEvent event;
                XNextEvent(s.display, &event);
                if (event.type == MapRequest) {
                    // Sleeping inside the event loop also holds back every later event, so
                    // requests queue behind each delayed map.
                    std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
                    XMapWindow(s.display, event.xmaprequest.window);
                } else if (event.type == ConfigureRequest) {
                    const XConfigureRequestEvent &r = event.xconfigurerequest;
                    XWindowChanges changes{r.x, r.y, r.width, r.height, r.border_width, r.above, r.detail};
                    XConfigureWindow(s.display, r.window, unsigned(r.value_mask), &changes);
                }
                XFlush(s.display);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    });
}

SlowWindowManager::~SlowWindowManager()
{
    State &s = *state_;
    if (!s.display)
        return;
    s.stop = true;
    // Joined before XCloseDisplay, since the thread keeps using the display until it sees stop.
    s.thread.join();
    XCloseDisplay(s.display);
    XSetErrorHandler(s.previous);
}

bool SlowWindowManager::Running() const
{
    return state_->display != nullptr;
}

#else

struct SlowWindowManager::State {};

SlowWindowManager::SlowWindowManager(int) : state_(std::make_unique<State>()) {}
SlowWindowManager::~SlowWindowManager() = default;
bool SlowWindowManager::Running() const
{
    return false;
}

#endif
