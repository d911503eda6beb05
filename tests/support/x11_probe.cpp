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
#include <cstdlib>
#include <cstring>
#include <memory>
#include <xcb/xcb.h>
#endif

namespace x11probe {

#ifdef CW_HAVE_X11

namespace {

// The connection that clicks the pointer and reads the screen's pixels.
Display *Connection()
{
    static Display *display = QGuiApplication::platformName() == QLatin1String("xcb") ? XOpenDisplay(nullptr) : nullptr;
    return display;
}

// The connection that asks about windows. The engine creates and destroys windows of
// its own inside the program's at any moment, so a window found by one request may be
// gone by the next: here a request about a gone window gets its error as its answer.
// Xlib sends such errors to one handler for the whole process, which the engine's
// video output sets and resets from its own thread (back to Xlib's default, which
// ends the process), so no trap around an Xlib request can hold.
xcb_connection_t *Queries()
{
    static xcb_connection_t *c = []() -> xcb_connection_t * {
        if (!Connection())
            return nullptr;
        xcb_connection_t *opened = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(opened)) {
            xcb_disconnect(opened);
            return nullptr;
        }
        return opened;
    }();
    return c;
}

xcb_window_t Root()
{
    return xcb_setup_roots_iterator(xcb_get_setup(Queries())).data->root;
}

// An answer from the server, or none when the request failed (its error is dropped).
struct FreeReply {
    void operator()(void *reply) const { free(reply); }
};
template <typename Reply>
using Answer = std::unique_ptr<Reply, FreeReply>;

template <typename Reply, typename Cookie>
Answer<Reply> Ask(Reply *(*reply)(xcb_connection_t *, Cookie, xcb_generic_error_t **), Cookie cookie)
{
    xcb_generic_error_t *error = nullptr;
    Answer<Reply> answer(reply(Queries(), cookie, &error));
    free(error);
    return answer;
}

// The children of a window, bottom first; none when the window is gone.
QList<xcb_window_t> Children(xcb_window_t w)
{
    QList<xcb_window_t> out;
    if (const auto tree = Ask(xcb_query_tree_reply, xcb_query_tree(Queries(), w))) {
        const xcb_window_t *children = xcb_query_tree_children(tree.get());
        for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i)
            out << children[i];
    }
    return out;
}

void Collect(xcb_window_t w, QList<quintptr> &out)
{
    for (xcb_window_t child : Children(w)) {
        out << quintptr(child);
        Collect(child, out);
    }
}

xcb_atom_t AtomNamed(const char *name)
{
    const auto atom = Ask(xcb_intern_atom_reply, xcb_intern_atom(Queries(), 1, uint16_t(strlen(name)), name));
    return atom ? atom->atom : xcb_atom_t(XCB_ATOM_NONE);
}

} // namespace

bool Available()
{
    return Connection() != nullptr && Queries() != nullptr;
}

QList<quintptr> TopLevelWindows()
{
    QList<quintptr> out;
    if (Available())
        for (xcb_window_t w : Children(Root()))
            out << quintptr(w);
    return out;
}

QList<quintptr> WindowsInside(quintptr window)
{
    QList<quintptr> out;
    if (Available())
        Collect(xcb_window_t(window), out);
    return out;
}

quintptr WindowAt(QPoint global)
{
    if (!Available())
        return 0;
    // A window gone between two steps leaves the one above it as the deepest.
    const xcb_window_t root = Root();
    xcb_window_t above = root;
    xcb_window_t at = above;
    for (;;) {
        const auto place = Ask(xcb_translate_coordinates_reply,
                               xcb_translate_coordinates(Queries(), root, at, int16_t(global.x()),
                                                         int16_t(global.y())));
        if (!place)
            return quintptr(above);
        if (place->child == XCB_WINDOW_NONE)
            return quintptr(at);
        above = at;
        at = place->child;
    }
}

QRect ScreenRect(quintptr window)
{
    if (!Available())
        return QRect();
    const auto size = Ask(xcb_get_geometry_reply, xcb_get_geometry(Queries(), xcb_drawable_t(window)));
    const auto place = Ask(xcb_translate_coordinates_reply,
                           xcb_translate_coordinates(Queries(), xcb_window_t(window), Root(), 0, 0));
    if (!size || !place)
        return QRect();
    return QRect(place->dst_x, place->dst_y, size->width, size->height);
}

bool Viewable(quintptr window)
{
    if (!Available())
        return false;
    const auto a = Ask(xcb_get_window_attributes_reply, xcb_get_window_attributes(Queries(), xcb_window_t(window)));
    return a && a->map_state == XCB_MAP_STATE_VIEWABLE;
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
// 32-bit items go to `items`.
bool ReadProperty(quintptr window, const char *name, QList<unsigned long> *items = nullptr)
{
    if (!Available())
        return false;
    const xcb_atom_t atom = AtomNamed(name);
    if (atom == XCB_ATOM_NONE)
        return false;
    const auto value = Ask(xcb_get_property_reply, xcb_get_property(Queries(), 0, xcb_window_t(window), atom,
                                                                    XCB_GET_PROPERTY_TYPE_ANY, 0, 1024));
    if (!value || value->type == XCB_ATOM_NONE)
        return false;
    if (items && value->format == 32) {
        const auto *values = static_cast<const uint32_t *>(xcb_get_property_value(value.get()));
        for (int i = 0; i < xcb_get_property_value_length(value.get()) / 4; ++i)
            *items << values[i];
    }
    return true;
}

} // namespace

QList<quintptr> WindowsOfProcess(qint64 pid)
{
    QList<quintptr> out;
    if (!Available())
        return out;
    for (quintptr w : WindowsInside(Root())) {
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
    if (!Available())
        return false;
    const xcb_atom_t atom = AtomNamed(state);
    QList<unsigned long> states;
    return atom != XCB_ATOM_NONE && ReadProperty(window, "_NET_WM_STATE", &states) && states.contains(atom);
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
