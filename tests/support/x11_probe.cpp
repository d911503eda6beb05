#include "support/x11_probe.h"

#include <QGuiApplication>
#include <chrono>
#include <dlfcn.h>
#include <link.h>
#include <condition_variable>
#include <mutex>
#include <thread>

#ifdef CW_HAVE_X11
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#endif

namespace x11probe {

#ifdef CW_HAVE_X11

namespace {

Display *Connection()
{
    static Display *display = QGuiApplication::platformName() == QLatin1String("xcb") ? XOpenDisplay(nullptr) : nullptr;
    return display;
}

// While it lives, an X error answers the question that caused it with a failure
// instead of ending the process (Xlib's default handler): the engine creates and
// destroys windows of its own inside the program's at any moment, so a window found
// by one request may be gone by the next.
class ErrorTrap {
public:
    explicit ErrorTrap(Display *d) : d_(d)
    {
        XSync(d_, False);
        previous_ = XSetErrorHandler([](Display *, XErrorEvent *) { return 0; });
    }
    ~ErrorTrap()
    {
        XSync(d_, False);
        XSetErrorHandler(previous_);
    }
    ErrorTrap(const ErrorTrap &) = delete;
    ErrorTrap &operator=(const ErrorTrap &) = delete;

private:
    Display *d_;
    XErrorHandler previous_ = nullptr;
};

void Collect(Display *d, Window w, QList<quintptr> &out)
{
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int n = 0;
    if (!XQueryTree(d, w, &root, &parent, &children, &n))
        return;
    for (unsigned int i = 0; i < n; ++i) {
        out << quintptr(children[i]);
        Collect(d, children[i], out);
    }
    if (children)
        XFree(children);
}

} // namespace

bool Available()
{
    return Connection() != nullptr;
}

QList<quintptr> TopLevelWindows()
{
    QList<quintptr> out;
    Display *d = Connection();
    if (!d)
        return out;
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int n = 0;
    if (XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &n)) {
        for (unsigned int i = 0; i < n; ++i)
            out << quintptr(children[i]);
        if (children)
            XFree(children);
    }
    return out;
}

QList<quintptr> WindowsInside(quintptr window)
{
    QList<quintptr> out;
    if (Display *d = Connection()) {
        ErrorTrap trap(d);
        Collect(d, Window(window), out);
    }
    return out;
}

quintptr WindowAt(QPoint global)
{
    Display *d = Connection();
    if (!d)
        return 0;
    ErrorTrap trap(d);
    // A window gone between two steps leaves the one above it as the deepest.
    Window above = DefaultRootWindow(d);
    Window at = above;
    for (;;) {
        int x = 0, y = 0;
        Window child = 0;
        if (!XTranslateCoordinates(d, DefaultRootWindow(d), at, global.x(), global.y(), &x, &y, &child))
            return quintptr(above);
        if (!child)
            return quintptr(at);
        above = at;
        at = child;
    }
}

QRect ScreenRect(quintptr window)
{
    Display *d = Connection();
    if (!d)
        return QRect();
    ErrorTrap trap(d);
    XWindowAttributes a;
    if (!XGetWindowAttributes(d, Window(window), &a))
        return QRect();
    int x = 0, y = 0;
    Window child = 0;
    if (!XTranslateCoordinates(d, Window(window), DefaultRootWindow(d), 0, 0, &x, &y, &child))
        return QRect();
    return QRect(x, y, a.width, a.height);
}

bool Viewable(quintptr window)
{
    Display *d = Connection();
    if (!d)
        return false;
    ErrorTrap trap(d);
    XWindowAttributes a;
    return XGetWindowAttributes(d, Window(window), &a) && a.map_state == IsViewable;
}

QImage Grab(const QRect &screenRect)
{
    Display *d = Connection();
    if (!d || screenRect.isEmpty())
        return QImage();
    XImage *img = XGetImage(d, DefaultRootWindow(d), screenRect.x(), screenRect.y(), unsigned(screenRect.width()),
                            unsigned(screenRect.height()), AllPlanes, ZPixmap);
    if (!img)
        return QImage();
    QImage out(screenRect.size(), QImage::Format_RGB32);
    for (int y = 0; y < screenRect.height(); ++y)
        for (int x = 0; x < screenRect.width(); ++x)
            out.setPixel(x, y, QRgb(XGetPixel(img, x, y) & 0xFFFFFF));
    XDestroyImage(img);
    return out;
}

namespace {

// Reads a window's property (by its atom's name): false when the window has none; its
// 32-bit items go to `items` (Xlib widens them to long).
bool ReadProperty(quintptr window, const char *name, QList<unsigned long> *items = nullptr)
{
    Display *d = Connection();
    if (!d)
        return false;
    ErrorTrap trap(d);
    const Atom atom = XInternAtom(d, name, True);
    if (atom == None)
        return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char *data = nullptr;
    if (XGetWindowProperty(d, Window(window), atom, 0, 1024, False, AnyPropertyType, &type, &format, &count, &after,
                           &data) != Success)
        return false;
    if (data && items && format == 32) {
        const auto *values = reinterpret_cast<const unsigned long *>(data);
        for (unsigned long i = 0; i < count; ++i)
            *items << values[i];
    }
    if (data)
        XFree(data);
    return type != None;
}

} // namespace

QList<quintptr> WindowsOfProcess(qint64 pid)
{
    QList<quintptr> out;
    Display *d = Connection();
    if (!d)
        return out;
    for (quintptr w : WindowsInside(DefaultRootWindow(d))) {
        QList<unsigned long> owner;
        if (ReadProperty(w, "_NET_WM_PID", &owner) && !owner.isEmpty() && qint64(owner.first()) == pid)
            out << w;
    }
    return out;
}

int WmState(quintptr window)
{
    QList<unsigned long> state;
    return ReadProperty(window, "WM_STATE", &state) && !state.isEmpty() ? int(state.first()) : 0;
}

bool HasNetWmState(quintptr window, const char *state)
{
    Display *d = Connection();
    if (!d)
        return false;
    const Atom atom = XInternAtom(d, state, True);
    QList<unsigned long> states;
    return atom != None && ReadProperty(window, "_NET_WM_STATE", &states) && states.contains(atom);
}

void MovePointer(QPoint global)
{
    Display *d = Connection();
    if (!d)
        return;
    XTestFakeMotionEvent(d, -1, global.x(), global.y(), CurrentTime);
    XSync(d, False);
}

void Click(QPoint global, int button, bool twice)
{
    Display *d = Connection();
    if (!d)
        return;
    MovePointer(global);
    for (int i = 0; i < (twice ? 2 : 1); ++i) {
        // The second click of a double-click comes a moment later, as a hand's does
        // (the server waits before it takes the press): two presses in the same instant
        // are not always one double-click to the toolkit.
        XTestFakeButtonEvent(d, unsigned(button), True, i == 0 ? CurrentTime : 60);
        XTestFakeButtonEvent(d, unsigned(button), False, CurrentTime);
    }
    XSync(d, False);
}

void KeepGraphicsDriversLoaded()
{
    dl_iterate_phdr(
        [](dl_phdr_info *info, size_t, void *) {
            const QByteArray name(info->dlpi_name);
            if (name.endsWith("_dri.so"))
                dlopen(name.constData(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}

struct ServerGrab::State {
    std::mutex lock;
    std::condition_variable changed;
    bool held = false;
    bool release = false;
    std::thread thread;
};

ServerGrab::ServerGrab(int limitMs) : state_(new State)
{
    State *s = state_;
    s->thread = std::thread([s, limitMs] {
        Display *d = XOpenDisplay(nullptr);
        if (!d) {
            std::lock_guard<std::mutex> g(s->lock);
            s->release = true;
            s->changed.notify_all();
            return;
        }
        XGrabServer(d);
        XSync(d, False);
        std::unique_lock<std::mutex> g(s->lock);
        s->held = true;
        s->changed.notify_all();
        s->changed.wait_for(g, std::chrono::milliseconds(limitMs), [s] { return s->release; });
        XUngrabServer(d);
        XSync(d, False);
        XCloseDisplay(d);
        s->held = false;
        s->changed.notify_all();
    });
    std::unique_lock<std::mutex> g(s->lock);
    s->changed.wait(g, [s] { return s->held || s->release; });
}

ServerGrab::~ServerGrab()
{
    Release();
    delete state_;
}

bool ServerGrab::Held() const
{
    std::lock_guard<std::mutex> g(state_->lock);
    return state_->held;
}

void ServerGrab::Release()
{
    {
        std::lock_guard<std::mutex> g(state_->lock);
        state_->release = true;
        state_->changed.notify_all();
    }
    if (state_->thread.joinable())
        state_->thread.join();
}

#else

bool Available()
{
    return false;
}
QList<quintptr> TopLevelWindows()
{
    return {};
}
QList<quintptr> WindowsInside(quintptr)
{
    return {};
}
quintptr WindowAt(QPoint)
{
    return 0;
}
QRect ScreenRect(quintptr)
{
    return QRect();
}
bool Viewable(quintptr)
{
    return false;
}
QImage Grab(const QRect &)
{
    return QImage();
}
QList<quintptr> WindowsOfProcess(qint64)
{
    return {};
}
int WmState(quintptr)
{
    return 0;
}
bool HasNetWmState(quintptr, const char *)
{
    return false;
}
void Click(QPoint, int, bool) {}
void MovePointer(QPoint) {}
void KeepGraphicsDriversLoaded() {}

struct ServerGrab::State {};
ServerGrab::ServerGrab(int) : state_(new State) {}
ServerGrab::~ServerGrab()
{
    delete state_;
}
bool ServerGrab::Held() const
{
    return false;
}
void ServerGrab::Release() {}

#endif

} // namespace x11probe
