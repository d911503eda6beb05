// The tests' own view of the X server asks about windows that another part of the
// process may destroy at any moment (the engine's video output makes and drops its
// windows from its own thread, and sets and resets Xlib's error handler as it starts
// and stops). Run on an X server (ctest's platform_x11); skipped without one.
#include "support/x11_probe.h"

#include <QTest>
#include <QWidget>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

#ifdef CW_HAVE_X11
#include <X11/Xlib.h>
#endif

namespace {

// Questions about a window that is gone get "nothing" as their answer, however often
// another thread puts Xlib's default error handler (which ends the process) back in
// place meanwhile.
TEST(X11Probe, QuestionsAboutAGoneWindowAreAnsweredWhateverXlibsErrorHandlerIs)
{
#ifdef CW_HAVE_X11
    if (!x11probe::Available())
        GTEST_SKIP() << "needs an X server";
    quintptr gone = 0;
    {
        QWidget window;
        window.setGeometry(10, 10, 40, 30);
        window.show();
        gone = quintptr(window.winId());
        ASSERT_TRUE(QTest::qWaitFor([&] { return x11probe::Viewable(gone); }, 10000));
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return !x11probe::TopLevelWindows().contains(gone); }, 10000));

    std::atomic<bool> done{false};
    std::thread resetter([&] {
        while (!done)
            XSetErrorHandler(nullptr);
    });
    for (int i = 0; i < 300; ++i) {
        EXPECT_TRUE(x11probe::WindowsInside(gone).isEmpty());
        EXPECT_EQ(x11probe::ScreenRect(gone), QRect());
        EXPECT_FALSE(x11probe::Viewable(gone));
        EXPECT_EQ(x11probe::WmState(gone), 0);
        EXPECT_FALSE(x11probe::HasNetWmState(gone, "_NET_WM_STATE_HIDDEN"));
    }
    done = true;
    resetter.join();
#else
    GTEST_SKIP() << "built without X11";
#endif
}

} // namespace
