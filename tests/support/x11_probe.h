// What the X server itself says about the program's windows, through connections of
// the test's own: the top-level windows, the windows inside a window, the deepest
// window under a point, the pixels on screen, and a real pointer (the XTest
// extension). Nothing of it works without an X server: Available() says so.
#pragma once

#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QtGlobal>

namespace x11probe {

// True when the program runs on an X server and the test's connection is open.
bool Available();

// The children of the root window (the top-level windows, mapped or not).
QList<quintptr> TopLevelWindows();
// The windows inside a window, at any depth.
QList<quintptr> WindowsInside(quintptr window);
// The deepest mapped window at a point of the screen.
quintptr WindowAt(QPoint global);
// A window's place on the screen.
QRect ScreenRect(quintptr window);
// The window exists and is mapped with all its ancestors (it can show on the screen).
bool Viewable(quintptr window);
// The pixels the screen shows in a rectangle.
QImage Grab(const QRect &screenRect);

// The windows of a process, anywhere in the tree: those that name it in _NET_WM_PID.
QList<quintptr> WindowsOfProcess(qint64 pid);
// The state the window manager gives the window in WM_STATE: 1 normal, 3 iconic; 0
// when the window is withdrawn (the property is missing).
int WmState(quintptr window);
// The window's _NET_WM_STATE holds the state (by its atom's name, such as
// "_NET_WM_STATE_HIDDEN").
bool HasNetWmState(quintptr window, const char *state);

// A real click of the pointer at a point of the screen: button 1 left, 3 right;
// twice makes a double-click (its second click 60 ms after the first).
void Click(QPoint global, int button = 1, bool twice = false);
// A real move of the pointer to a point of the screen.
void MovePointer(QPoint global);

// Keeps the graphics drivers loaded now (Mesa's DRI drivers, which an OpenGL video
// output loads and unloads with each video) until the process ends, so that what
// they keep for themselves is found in them at the leak check, not in memory of no
// module.
void KeepGraphicsDriversLoaded();

// Holds the X server for itself (no other client is served) from its own thread
// until Release() or a time limit; Held() reads whether it still holds it.
class ServerGrab {
public:
    explicit ServerGrab(int limitMs);
    ~ServerGrab();
    ServerGrab(const ServerGrab &) = delete;
    ServerGrab &operator=(const ServerGrab &) = delete;

    bool Held() const;
    void Release();

private:
    struct State;
    State *state_;
};

} // namespace x11probe
