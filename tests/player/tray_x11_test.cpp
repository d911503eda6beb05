// The main window to the tray and back, and minimised and back, with the program
// running as its own process on an X server under a window manager (openbox) with a
// tray panel (trayer), as a user drives it: real pointer clicks on the main window's
// buttons and real double-clicks on the tray icon. After each step the X server says
// which of the program's windows show and in which state the window manager holds the
// main window. The list window is shown by the list button first, so that every change
// of the main window's state shows it again.
// Without an X server these tests are skipped; ctest runs them under
// tests/support/under_wm.sh.
#include "support/program_process.h"
#include "support/x11_probe.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QSettings>
#include <QStyleHints>
#include <QTemporaryDir>
#include <QThread>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The centre of a control of the main window (its place in twips) on the screen.
QPoint CentreOf(const QRect &window, int left, int top, int width, int height)
{
    constexpr int kTwipsPerPixel = 15;
    return window.topLeft() + QPoint((left + width / 2) / kTwipsPerPixel, (top + height / 2) / kTwipsPerPixel);
}

// Waits until `problem` has nothing to say and then goes on asking for `holdMs`, since
// a window may show again after a while: "" when it kept silent that long, else what it
// said last once `waitMs` have passed.
std::string Settles(const std::function<std::string()> &problem, int holdMs, int waitMs = 5000)
{
    QDeadlineTimer deadline(waitMs);
    std::string said = problem();
    for (;;) {
        QDeadlineTimer hold(holdMs);
        while (said.empty() && !hold.hasExpired()) {
            QThread::msleep(10);
            said = problem();
        }
        if (said.empty() || deadline.hasExpired())
            return said;
        QThread::msleep(10);
        said = problem();
    }
}

// How long the program may take to start and show its windows: a busy machine that
// runs other tests beside this one takes far longer than an idle one.
constexpr int kStartMs = 30000;

class TrayX11 : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!x11probe::Available())
            GTEST_SKIP() << "needs an X server";
        ASSERT_TRUE(root.isValid());
        ASSERT_TRUE(MakeProgramHome(root.path()));
        ASSERT_TRUE(StartProgram(program, root.path(), QStringLiteral("data"), "xcb"));

        // The main window's handle is stored at the end of the load; the tray icon is
        // the program's window that shows in the panel, where the window manager does
        // not manage it.
        const std::string started = Settles(
            [&] {
                QSettings handle(root.path() + "/config/Chartwave/settings.ini", QSettings::IniFormat);
                main = handle.value("Start/True").toULongLong();
                if (!main || !x11probe::Viewable(main) || x11probe::WmState(main) != 1)
                    return "the main window does not show";
                tray = list = 0;
                for (quintptr w : x11probe::WindowsOfProcess(program.processId())) {
                    if (!x11probe::Viewable(w))
                        continue;
                    if (x11probe::WmState(w) == 0) // the panel's, not the window manager's
                        tray = w;
                    else if (DockedUnderMain(w))
                        list = w;
                }
                return !tray ? "the tray icon does not show" : !list ? "the list window does not show" : "";
            },
            0, kStartMs);
        ASSERT_EQ(started, "");
    }
    void TearDown() override
    {
        if (program.state() != QProcess::NotRunning) {
            program.kill();
            program.waitForFinished(10000);
        }
    }

    QRect MainRect() const { return x11probe::ScreenRect(main); }
    bool DockedUnderMain(quintptr w) const
    {
        return x11probe::ScreenRect(w).topLeft() == MainRect().bottomLeft() + QPoint(0, 1);
    }

    // The program's windows that show, but the tray icon.
    QList<quintptr> Showing() const
    {
        QList<quintptr> out;
        for (quintptr w : x11probe::WindowsOfProcess(program.processId()))
            if (w != tray && x11probe::Viewable(w))
                out << w;
        return out;
    }

    // What differs from the main window and the list window docked under it showing,
    // and nothing else; "" when nothing does.
    std::string NotMainAndListShowing() const
    {
        if (!x11probe::Viewable(main))
            return x11probe::WmState(main) == 3 ? "the main window came back minimised"
                                                : "the main window does not show";
        if (x11probe::WmState(main) != 1 || x11probe::HasNetWmState(main, "_NET_WM_STATE_HIDDEN"))
            return "the window manager does not hold the main window in the normal state";
        if (!x11probe::Viewable(list))
            return "the list window does not show";
        if (!DockedUnderMain(list))
            return "the list window is not docked under the main window";
        const qsizetype others = Showing().size() - 2;
        return others == 0 ? "" : std::to_string(others) + " other window(s) show";
    }

    // What differs from no window of the program showing and the main window held in
    // the given state (0 withdrawn, 3 iconic); "" when nothing does.
    std::string NotGone(int mainState) const
    {
        const QList<quintptr> shown = Showing();
        if (shown.contains(main))
            return "the main window still shows";
        if (shown.contains(list))
            return "the list window is left alone on the desktop";
        if (!shown.isEmpty())
            return std::to_string(shown.size()) + " window(s) show";
        if (x11probe::WmState(main) != mainState)
            return "the main window's WM_STATE is " + std::to_string(x11probe::WmState(main));
        if (mainState == 3 && !x11probe::HasNetWmState(main, "_NET_WM_STATE_HIDDEN"))
            return "the minimised main window is not hidden";
        return "";
    }

    // A real click, or a double-click, of the left button. A press near the last one
    // and within the double-click time would make a double-click of the two, so such a
    // click waits until that time has passed, as a user's next click would.
    void Click(QPoint at, bool twice = false)
    {
        const qint64 gap = QGuiApplication::styleHints()->mouseDoubleClickInterval() + 100 + lastPressLater;
        if ((at - lastClick).manhattanLength() < 10 && sinceLastClick.isValid() && sinceLastClick.elapsed() < gap)
            QThread::msleep(gap - sinceLastClick.elapsed());
        x11probe::Click(at, 1, twice);
        sinceLastClick.start();
        lastClick = at;
        lastPressLater = twice ? 60 : 0; // the second press of a double-click comes later
    }

    // The list button twice: the list window hides and shows again by it.
    void ShowListByItsButton()
    {
        for (bool shows : {false, true}) {
            Click(CentreOf(MainRect(), 4120, 1500, 315, 315));
            ASSERT_EQ(Settles([&] { return x11probe::Viewable(list) == shows ? "" : "the list button"; }, 0), "");
        }
    }

    // Clicks a button of the main window (its place in twips) with the pointer coming
    // from the window's background, as a user's does, and checks what is left; then
    // double-clicks the tray icon and checks what comes back. Returns how many of the
    // two steps went wrong.
    int HideAndRestore(int left, int top, int mainState)
    {
        int wrong = 0;
        const QRect m = MainRect();
        x11probe::MovePointer(m.topLeft() + QPoint(200, 15)); // the skin background
        Click(CentreOf(m, left, top, 165, 165));
        const std::string hidden = Settles([&] { return NotGone(mainState); }, kHoldMs);
        EXPECT_EQ(hidden, "") << "after the button";
        wrong += !hidden.empty();

        const QRect icon = x11probe::ScreenRect(tray);
        Click(icon.center(), true);
        const std::string back = Settles([&] { return NotMainAndListShowing(); }, kHoldMs);
        EXPECT_EQ(back, "") << "after the tray icon's double-click";
        if (!back.empty()) {
            ++wrong;
            Click(icon.center(), true); // a second double-click, as the user then needs
            Settles([&] { return NotMainAndListShowing(); }, 0);
        }
        return wrong;
    }

    // The list window shown by its button, then the button and the tray icon twenty
    // times.
    void TwentyTimes(int left, int top, int mainState)
    {
        ShowListByItsButton();
        if (HasFatalFailure())
            return;
        int wrong = 0;
        for (int i = 0; i < kTries; ++i) {
            SCOPED_TRACE(i + 1);
            wrong += HideAndRestore(left, top, mainState);
        }
        EXPECT_EQ(wrong, 0) << "steps gone wrong of " << 2 * kTries;
    }

    // How long each state must hold: a stray report of the window manager comes within
    // milliseconds of the step.
    static constexpr int kHoldMs = 250;
    static constexpr int kTries = 20;

    QTemporaryDir root;
    QProcess program;
    QElapsedTimer sinceLastClick;
    QPoint lastClick;
    qint64 lastPressLater = 0;
    quintptr main = 0;
    quintptr list = 0;
    quintptr tray = 0;
};

TEST_F(TrayX11, HideToTheTrayAndBackByTheIconTwentyTimes)
{
    TwentyTimes(3430, 100, 0); // I1(11), hide to the tray: the main window withdrawn
}

TEST_F(TrayX11, MinimiseAndBackByTheIconTwentyTimes)
{
    TwentyTimes(3780, 120, 3); // I1(10), minimise: the main window iconic
}

} // namespace
