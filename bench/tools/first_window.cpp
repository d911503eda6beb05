// Starts a program and times it to its first visible window on the X display.
//
//   first_window REPORT PROGRAM [ARGS...]
//
// The child's pid goes to REPORT.pid as soon as it is started; the milliseconds from
// the start to the first top-level window the X server maps go to REPORT (-1 when
// none is mapped within 30 s). Then it waits for the child, passes TERM and INT on
// to it, and ends with its status. Run with no window manager (a bare Xvfb), where
// every top-level map is the child's own.
#include <X11/Xlib.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <sys/select.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

pid_t child = 0;

void PassOn(int sig)
{
    if (child > 0)
        kill(child, sig);
}

double Now()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1000.0 + ts.tv_nsec / 1e6;
}

bool WriteFile(const char *path, const char *text)
{
    FILE *f = std::fopen(path, "w");
    if (!f)
        return false;
    std::fputs(text, f);
    return std::fclose(f) == 0;
}

// Waits for the first MapNotify of a child of the root window; milliseconds from
// start, or -1.
double WaitForMap(Display *dpy, double start)
{
    const int fd = ConnectionNumber(dpy);
    for (;;) {
        while (XPending(dpy)) {
            XEvent ev;
            XNextEvent(dpy, &ev);
            if (ev.type == MapNotify && !ev.xmap.override_redirect)
                return Now() - start;
        }
        const double left = 30000 - (Now() - start);
        if (left <= 0)
            return -1;
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child) {
            child = -1;
            return -1;
        }
        fd_set fds;
        FD_ZERO(&fds);
        FD_SET(fd, &fds);
        timeval tv{0, 50000};
        select(fd + 1, &fds, nullptr, nullptr, &tv);
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: first_window REPORT PROGRAM [ARGS...]\n");
        return 2;
    }
    Display *dpy = XOpenDisplay(nullptr);
    if (!dpy) {
        std::fprintf(stderr, "first_window: no X display\n");
        return 2;
    }
    XSelectInput(dpy, DefaultRootWindow(dpy), SubstructureNotifyMask);
    XSync(dpy, False);

    const double start = Now();
    child = fork();
    if (child < 0)
        return 2;
    if (child == 0) {
        execvp(argv[2], argv + 2);
        _exit(127);
    }
    std::signal(SIGTERM, PassOn);
    std::signal(SIGINT, PassOn);

    char text[64];
    char path[4096];
    std::snprintf(path, sizeof path, "%s.pid", argv[1]);
    std::snprintf(text, sizeof text, "%d\n", int(child));
    WriteFile(path, text);

    const double ms = WaitForMap(dpy, start);
    XCloseDisplay(dpy);
    std::snprintf(text, sizeof text, "%.0f\n", ms);
    WriteFile(argv[1], text);

    if (child < 0)
        return 1;
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
