// The timer rules, the program's folders and the per-user settings store.
#include "platform/paths.h"
#include "platform/rterror.h"
#include "platform/settings.h"
#include "platform/timer.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <gtest/gtest.h>

#include "support/test_helpers.h"
#include <thread>

namespace {

// Pumps events in slices of at most 10 ms until pred holds or ms milliseconds pass, then tests
// pred once more so a condition met in the last slice still counts; ticks arrive only while events
// are processed, so a plain sleep would see none.
template <class Pred>
bool WaitFor(Pred pred, int ms = 5000)
{
    QDeadlineTimer deadline(ms);
    while (!pred() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return pred();
}

} // namespace

// A new timer is enabled with interval 0, and it runs only while it is enabled and its interval is
// nonzero; disabling it or setting the interval to 0 stops it.
TEST(Timer, IntervalZeroNeverRunsAndAnIntervalStartsAnEnabledTimer)
{
    rt::Timer t;
    int ticks = 0;
    t.OnTimer = [&] { ++ticks; };
    EXPECT_TRUE(t.Enabled());
    EXPECT_EQ(t.Interval(), 0);
    EXPECT_FALSE(t.IsRunning());
    t.setEnabled(true);
    EXPECT_FALSE(t.IsRunning()); // enabled, but interval 0 never ticks

    // A nonzero interval on an enabled timer starts it at once, and waiting for two ticks shows
    // that it repeats rather than firing once.
    t.setInterval(5);
    EXPECT_TRUE(t.IsRunning());
    EXPECT_TRUE(WaitFor([&] { return ticks >= 2; }));

    t.setEnabled(false);
    EXPECT_FALSE(t.IsRunning());
    t.setInterval(0);
    t.setEnabled(true);
    EXPECT_FALSE(t.IsRunning());
}

// The sleeps take real time, so each bound leaves 10 to 20 ms of slack: at least 50 of the 60 ms
// must pass, and a restart must give back at least 40.
TEST(Timer, EnablingARunningTimerRestartsItsCountdown)
{
    rt::Timer t;
    t.OnTimer = [] {};
    t.setInterval(100000);
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    const int before = t.RemainingTime();
    EXPECT_LE(before, 100000 - 50);
    // Enabling a timer that is already enabled restarts its countdown from the full interval.
    t.setEnabled(true); // restart
    EXPECT_GT(t.RemainingTime(), before + 40);

    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    const int later = t.RemainingTime();
    // Setting the same interval again keeps the countdown running, while a different value
    // restarts it from the new interval.
    t.setInterval(100000); // the same interval: no change
    EXPECT_LE(t.RemainingTime(), later);
    t.setInterval(90000); // a different one: counts anew
    EXPECT_GT(t.RemainingTime(), 90000 - 50);
}

TEST(Timer, ATimerNobodyListensToWaitsForItsFirstReceiver)
{
    // Enabled with an interval but without receivers it keeps its state without
    // waking the program; a handler or a Tick connection given later starts it.
    rt::Timer t;
    t.setInterval(5);
    EXPECT_TRUE(t.IsRunning());
    // While nobody listens, RemainingTime stays at the full interval of 5, and it returns to 5
    // once the handler is cleared.
    EXPECT_EQ(t.RemainingTime(), 5);
    int ticks = 0;
    t.OnTimer = [&] { ++ticks; };
    EXPECT_TRUE(WaitFor([&] { return ticks >= 2; }));
    t.OnTimer = nullptr;
    EXPECT_EQ(t.RemainingTime(), 5);

    int received = 0;
    // A Tick connection alone is enough to start the ticks again after OnTimer was cleared.
    QObject::connect(&t, &rt::Timer::Tick, [&] { ++received; });
    EXPECT_TRUE(WaitFor([&] { return received >= 2; }));
}

TEST(Timer, FireRunsHandlerAndSignalWithoutTheClock)
{
    rt::Timer t;
    int handler = 0, signal = 0;
    t.OnTimer = [&] { ++handler; };
    QObject::connect(&t, &rt::Timer::Tick, [&] { ++signal; });
    // Fire calls OnTimer and emits Tick once each before it returns, and it does not start the
    // clock.
    t.Fire();
    EXPECT_EQ(handler, 1);
    EXPECT_EQ(signal, 1);
    EXPECT_FALSE(t.IsRunning());
}

TEST(Timer, ATickThatPumpsEventsIsNotEnteredAgainByItsOwnTimer)
{
    // A handler that pumps events for longer than its interval (as the heartbeat's
    // failure switch does) sees no tick of its own timer inside it, also when the
    // program ran the tick itself; the timer goes on ticking afterwards.
    rt::Timer t;
    int depth = 0, deepest = 0, ticks = 0;
    // depth counts nested entries into the handler; deepest stays 1 only if no tick starts while
    // the first one pumps events for 60 ms, which is 30 intervals of 2 ms.
    t.OnTimer = [&] {
        ++ticks;
        ++depth;
        deepest = std::max(deepest, depth);
        if (ticks == 1) {
            QDeadlineTimer pump(60);
            while (!pump.hasExpired())
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        --depth;
    };
    t.setInterval(2);
    // The first tick comes from Fire, not from the clock; ticks is already 1 here because Fire
    // returns only after the 60 ms pump.
    t.Fire();
    EXPECT_EQ(ticks, 1);
    // Later ticks must still arrive, so the guard must be lifted once the handler returns.
    EXPECT_TRUE(WaitFor([&] { return ticks >= 3; }));
    t.setEnabled(false);
    EXPECT_EQ(deepest, 1);
}

TEST(Timer, HandlerMayDestroyItsTimer)
{
    auto *t = new rt::Timer;
    QPointer<rt::Timer> alive(t);
    int ticks = 0;
    // The handler deletes its own timer; the QPointer turns null on deletion, and ticks staying at
    // 1 shows that no later tick reaches the freed timer.
    t->OnTimer = [&] {
        ++ticks;
        delete t;
    };
    t->setInterval(1);
    EXPECT_TRUE(WaitFor([&] { return alive.isNull(); }));
    EXPECT_EQ(ticks, 1);

    auto *u = new rt::Timer;
    QPointer<rt::Timer> uAlive(u);
    u->OnTimer = [&] { delete u; };
    // The same holds for a tick run through Fire, which must return without touching the deleted
    // timer.
    u->Fire();
    EXPECT_TRUE(uAlive.isNull());
}

TEST(Paths, FoldersFollowTheEnvironment)
{
    QTemporaryDir tmp;
    {
        EnvGuard data("XDG_DATA_HOME", QFile::encodeName(tmp.path() + "/d"));
        EnvGuard config("XDG_CONFIG_HOME", QFile::encodeName(tmp.path() + "/c"));
        // Both folders come from the XDG variables with the program's name and a trailing slash
        // appended, and SystemDir also creates its folder.
        EXPECT_EQ(rt::AppPath(), tmp.path() + "/d/Chartwave/");
        const QString sys = rt::SystemDir();
        EXPECT_EQ(sys, tmp.path() + "/c/Chartwave/");
        EXPECT_TRUE(QFileInfo(sys).isDir());
        const QFile::Permissions mask = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                        QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther |
                                        QFile::ExeOther;
        // Of the nine permission bits, only the owner's read, write and execute may be set on the
        // system folder.
        EXPECT_EQ(QFile::permissions(sys) & mask, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // A folder opened up by someone is made private again.
        QFile::setPermissions(sys, QFile::permissions(sys) | QFile::ReadOther | QFile::ExeOther);
        // Each call to SystemDir makes the folder private again, so the read and execute bits
        // added for others are removed.
        rt::SystemDir();
        EXPECT_EQ(QFile::permissions(sys) & (QFile::ReadOther | QFile::ExeOther), 0);
    }
    {
        EnvGuard home("HOME", QFile::encodeName(tmp.path() + "/home"));
        // An empty XDG_DATA_HOME and a relative XDG_CONFIG_HOME are both ignored, and the folders
        // fall back to .local/share and .config under HOME.
        EnvGuard data("XDG_DATA_HOME", QByteArray());
        EnvGuard config("XDG_CONFIG_HOME", "relative/is/ignored");
        EXPECT_EQ(rt::AppPath(), tmp.path() + "/home/.local/share/Chartwave/");
        EXPECT_EQ(rt::SystemDir(), tmp.path() + "/home/.config/Chartwave/");
    }
    // NativePath turns backslashes into forward slashes and keeps the rest, drive letter included.
    EXPECT_EQ(rt::NativePath("c:\\windows\\temp.html"), "c:/windows/temp.html");
}

TEST(Settings, SaveGetAndDelete)
{
    const QString app = QStringLiteral("ChartwaveTest");
    // GetSetting returns the given default while the key is absent.
    EXPECT_EQ(rt::GetSetting(app, "Main", "Left", "7"), "7");
    rt::SaveSetting(app, "Main", "Left", "1200");
    rt::SaveSetting(app, "Main", "Top", "歌");
    // Slash and backslash stay part of the names, so section "a/b" with key "c\d" is not section
    // "a" with key "b", which reads back empty.
    rt::SaveSetting(app, "a/b", "c\\d", "x");
    EXPECT_EQ(rt::GetSetting(app, "Main", "Left"), "1200");
    EXPECT_EQ(rt::GetSetting(app, "Main", "Top"), "歌");
    EXPECT_EQ(rt::GetSetting(app, "a/b", "c\\d"), "x");
    EXPECT_EQ(rt::GetSetting(app, "a", "b"), "");
    // The store is settings.ini in a folder named after the application under XDG_CONFIG_HOME.
    EXPECT_TRUE(QFileInfo::exists(qEnvironmentVariable("XDG_CONFIG_HOME") + "/" + app + "/settings.ini"));

    rt::DeleteSetting(app, "Main", "Left");
    EXPECT_EQ(rt::GetSetting(app, "Main", "Left", "gone"), "gone");
    EXPECT_EQ(rt::GetSetting(app, "Main", "Top"), "歌");
    // Without a key, DeleteSetting removes the whole section; deleting a section or key that is
    // absent throws rt::RuntimeError, and so does an application name that leaves the settings
    // folder.
    rt::DeleteSetting(app, "Main");
    EXPECT_EQ(rt::GetSetting(app, "Main", "Top", "gone"), "gone");
    EXPECT_THROW(rt::DeleteSetting(app, "Main"), rt::RuntimeError);
    EXPECT_THROW(rt::DeleteSetting(app, "a/b", "nope"), rt::RuntimeError);
    EXPECT_THROW(rt::SaveSetting("../x", "s", "k", "v"), rt::RuntimeError);
}
