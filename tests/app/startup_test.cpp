// Start-up: the first-run window and its marker, the single-instance lock, the
// activation of the running copy, and two real copies of the program side by side.
#include "app/Init.h"
#include "app/Start.h"
#include "platform/events.h"
#include "platform/paths.h"
#include "platform/settings.h"
#include "player/main_window_fixture.h"
#include "support/program_process.h"
#include "support/test_helpers.h"
#include "slow_window_manager.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QLocalServer>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include "support/test_helpers.h"

#include <atomic>
#include <csignal>
#include <fcntl.h>
#include <optional>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

namespace {

// Takes the instance lock through a descriptor of its own, as another copy would.
// Returns the descriptor (-1 when the lock is held elsewhere).
int LockFromOutside()
{
    const int fd = ::open(QFile::encodeName(InstanceLockPath()).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return -1;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Pumps events until cond holds or the deadline passes.
template <class Cond>
bool WaitFor(Cond cond, int ms)
{
    QDeadlineTimer deadline(ms);
    while (!cond()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return true;
}

// Runs the asking side of an activation on a thread while this thread serves it.
bool AskForActivation(qint64 handle)
{
    std::atomic<int> answer{-1};
    std::thread asker([&] { answer = RequestActivation(handle) ? 1 : 0; });
    WaitFor([&] { return answer >= 0; }, 10000);
    asker.join();
    return answer == 1;
}

} // namespace

// ---- The lock -------------------------------------------------------------------

TEST(InstanceLock, HeldByThisCopyUntilReleasedAndRefusedWhileAnotherHoldsIt)
{
    ReleaseInstanceSemaphore();
    EXPECT_FALSE(IsAlreadyRunning());
    EXPECT_FALSE(IsAlreadyRunning()) << "asking again while this copy holds the lock";
    EXPECT_EQ(LockFromOutside(), -1) << "another copy must find the lock taken";

    ReleaseInstanceSemaphore();
    const int other = LockFromOutside();
    ASSERT_GE(other, 0) << "released lock must be free";
    EXPECT_TRUE(IsAlreadyRunning());
    ::close(other); // the other copy ends: the kernel frees its lock
    EXPECT_FALSE(IsAlreadyRunning());
    ReleaseInstanceSemaphore();
}

TEST(InstanceLock, StartsAnywayWhenNoLockCanBeSetUp)
{
    ReleaseInstanceSemaphore();
    EnvGuard runtime("XDG_RUNTIME_DIR", "/nonexistent/chartwave-runtime");
    EXPECT_FALSE(IsAlreadyRunning());
    EXPECT_FALSE(IsAlreadyRunning());
    ReleaseInstanceSemaphore();
}

TEST(InstanceLock, PlacesFollowTheRuntimeFolder)
{
    {
        EnvGuard runtime("XDG_RUNTIME_DIR", "/run/user/4242");
        EXPECT_EQ(InstanceLockPath(), QStringLiteral("/run/user/4242/chartwave.lock"));
        EXPECT_EQ(InstanceServerName(), QStringLiteral("/run/user/4242/chartwave.sock"));
    }
    {
        EnvGuard runtime("XDG_RUNTIME_DIR", "");
        EXPECT_EQ(InstanceLockPath(), rt::SystemDir() + QStringLiteral("chartwave.lock"));
    }
    {
        // A folder too long for a socket path still gives a usable, distinct name.
        const QByteArray longA = "/tmp/" + QByteArray(120, 'a');
        const QByteArray longB = "/tmp/" + QByteArray(120, 'b');
        QString a, b;
        {
            EnvGuard runtime("XDG_RUNTIME_DIR", longA);
            a = InstanceServerName();
        }
        {
            EnvGuard runtime("XDG_RUNTIME_DIR", longB);
            b = InstanceServerName();
        }
        EXPECT_LT(QFile::encodeName(a).size(), 100);
        EXPECT_NE(a, b);
    }
}

// ---- Activation and the first run, with the real windows -------------------------

class StartupTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        QFile::remove(Marker());
        QDir(Marker()).removeRecursively();
        rt::SetSleepHook([this](int ms) {
            sleeps.push_back(ms);
            initShownDuringSleep = Init.IsLoaded() && Init.peek().Visible();
        });
    }
    void TearDown() override
    {
        rt::SetSleepHook(nullptr);
        Init.Unload();
        Init.Reset();
        QFile::remove(Marker());
        QDir(Marker()).removeRecursively();
        MainWindowFixture::TearDown();
    }
    static QString Marker() { return rt::SystemDir() + QStringLiteral("firstrun.jc"); }

    std::vector<int> sleeps;
    bool initShownDuringSleep = false;
};

TEST_F(StartupTest, FirstRunShowsTheWaitWindowWritesTheMarkerThenLaterRunsSkipIt)
{
    Main();
    EXPECT_EQ(sleeps, std::vector<int>{3000});
    EXPECT_TRUE(initShownDuringSleep);
    EXPECT_FALSE(Init.IsLoaded()) << "the wait window goes before the main window loads";
    EXPECT_TRUE(frmMain.IsLoaded());
    QFile marker(Marker());
    ASSERT_TRUE(marker.open(QIODevice::ReadOnly));
    EXPECT_EQ(marker.readAll(), QByteArray("Chartwave\r\n"));
    marker.close();

    UnloadEverything();
    ReleaseInstanceSemaphore();
    sleeps.clear();
    ends = 0;
    Main();
    EXPECT_TRUE(sleeps.empty()) << "a later start shows no wait window";
    EXPECT_FALSE(Init.IsLoaded());
    EXPECT_TRUE(frmMain.IsLoaded());
    EXPECT_EQ(ends, 0);
}

TEST_F(StartupTest, WaitWindowDesign)
{
    auto &w = *Init;
    EXPECT_EQ(w.Caption(), QStringLiteral("请稍候..."));
    EXPECT_DOUBLE_EQ(w.Width(), 3300);
    EXPECT_DOUBLE_EQ(w.Height(), 900);
    EXPECT_DOUBLE_EQ(w.Left(), (15360 - 3300) / 2.0);
    EXPECT_DOUBLE_EQ(w.Top(), (11520 - 900) / 2.0);
    EXPECT_EQ(w.Shape1->BorderColor(), rt::RGB(201, 225, 249));
    EXPECT_EQ(w.Shape1->FillColor(), rt::RGB(9, 62, 154));
    EXPECT_EQ(w.Shape1->FillStyle(), 0);
    EXPECT_EQ(w.Label1->Caption(), QStringLiteral("Please wait while initializing"));
    EXPECT_EQ(w.Label1->ForeColor(), rt::RGB(255, 255, 255));
    EXPECT_DOUBLE_EQ(w.Label1->Left(), 690);
    EXPECT_DOUBLE_EQ(w.Label1->Top(), 360);
}

// During its wait the first-run window is on the screen, drawn: the screen's own
// pixels where it lies (read back from the display server on X11) are its colours, not
// black. Run on the offscreen platform and, by its own test entry, on Xvfb, where a
// window manager shows the window a while after it is asked to, as a desktop's does.
TEST_F(StartupTest, TheWaitWindowIsDrawnBeforeItsWait)
{
    std::optional<SlowWindowManager> manager;
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        manager.emplace(300);
    QImage shown;
    rt::SetSleepHook([&](int) {
        if (!Init.IsLoaded())
            return;
        const QWidget *w = Init->widget();
        const QPoint at = w->mapToGlobal(QPoint(0, 0));
        shown = QGuiApplication::primaryScreen()->grabWindow(0, at.x(), at.y(), w->width(), w->height()).toImage();
    });
    Main();
    ASSERT_FALSE(shown.isNull());
    ASSERT_EQ(shown.size(), QSize(220, 60));
    qsizetype black = 0, fill = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            const QRgb p = shown.pixel(x, y);
            black += (p & 0xFFFFFF) == 0;
            fill += qRed(p) == 9 && qGreen(p) == 62 && qBlue(p) == 154;
        }
    }
    const qsizetype all = qsizetype(shown.width()) * shown.height();
    EXPECT_LT(black, all / 10);
    EXPECT_GT(fill, all / 2);
}

TEST_F(StartupTest, UnwritableMarkerStillEndsTheWaitAndShowsItAgainNextTime)
{
    QDir().mkpath(Marker()); // a folder where the marker file should be
    Main();
    EXPECT_EQ(sleeps, std::vector<int>{3000});
    EXPECT_FALSE(Init.IsLoaded());
    EXPECT_TRUE(frmMain.IsLoaded());

    UnloadEverything();
    ReleaseInstanceSemaphore();
    sleeps.clear();
    Main();
    EXPECT_EQ(sleeps, std::vector<int>{3000});
}

TEST_F(StartupTest, SecondCopyActivatesTheFirstAndEndsInsideTheLoad)
{
    // This process plays the running copy: its main window is loaded, minimised,
    // and answers on the activation socket.
    auto &main = LoadMain();
    const qint64 handle = main.hWnd();
    EXPECT_EQ(rt::GetSetting("Chartwave", "Start", "True"), QString::number(handle));
    main.setWindowState(1);
    EXPECT_FALSE(AskForActivation(handle + 1)) << "a stale handle activates nothing";
    EXPECT_EQ(main.WindowState(), 1);
    EXPECT_TRUE(AskForActivation(handle));
    EXPECT_EQ(main.WindowState(), 0);
    EXPECT_TRUE(main.Visible());

    // A later copy: the lock is held elsewhere, so the load ends the program at once.
    UnloadEverything();
    ReleaseInstanceSemaphore();
    const int other = LockFromOutside();
    ASSERT_GE(other, 0);
    ends = 0;
    QDir(rt::AppPath() + "Download").removeRecursively();
    LoadMain();
    ::close(other);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(QFileInfo::exists(rt::AppPath() + "Download")) << "the later copy creates nothing";
    EXPECT_FALSE(frmList.IsLoaded());
    EXPECT_FALSE(Menu.IsLoaded());
}

TEST_F(StartupTest, MissingOrNonNumericHandleSettingActivatesNothing)
{
    for (const QString &value : {QString(), QStringLiteral("abc")}) {
        SCOPED_TRACE(value.toStdString());
        rt::SaveSetting("Chartwave", "Start", "True", value);
        bool raised = false;
        try {
            ActivatePreviousInstance();
        } catch (const rt::RuntimeError &e) {
            raised = true;
            EXPECT_EQ(e.number(), rt::errTypeMismatch);
        }
        EXPECT_TRUE(raised);
    }
}

// ---- Two real copies -------------------------------------------------------------

class TwoCopies : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        ASSERT_TRUE(MakeProgramHome(root.path())); // no wait window: the marker is there
    }
    void TearDown() override
    {
        for (QProcess *p : {&first, &second, &third}) {
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished(10000);
            }
        }
    }

    void Start(QProcess &p, const char *data, bool quitWhenReady = false)
    {
        ASSERT_TRUE(StartProgram(p, root.path(), QLatin1String(data), "offscreen", quitWhenReady));
    }

    void HandleSettingReset() { QFile::remove(root.path() + "/config/Chartwave/settings.ini"); }

    QString HandleSetting()
    {
        QSettings s(root.path() + "/config/Chartwave/settings.ini", QSettings::IniFormat);
        return s.value("Start/True").toString();
    }

    QTemporaryDir root;
    QProcess first, second, third;
};

TEST_F(TwoCopies, SecondActivatesTheFirstAndEndsThenTheLockIsFreedByAKill)
{
    Start(first, "dataA");
    // The first copy is ready once its activation socket answers.
    EnvGuard runtime("XDG_RUNTIME_DIR", QFile::encodeName(root.path() + "/runtime"));
    ASSERT_TRUE(WaitFor([&] { return !HandleSetting().isEmpty() && QFileInfo::exists(InstanceServerName()); }, 60000))
        << "the first copy never finished its load";
    ASSERT_TRUE(WaitFor([&] { return RequestActivation(HandleSetting().toLongLong()); }, 20000))
        << "the first copy does not answer activations";
    EXPECT_TRUE(QFileInfo(root.path() + "/dataA/Chartwave/Download").isDir());

    Start(second, "dataB");
    ASSERT_TRUE(second.waitForFinished(30000)) << "the second copy must end by itself";
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_FALSE(QFileInfo::exists(root.path() + "/dataB/Chartwave/Download")) << "the second copy created folders";
    EXPECT_EQ(first.state(), QProcess::Running);
    EXPECT_TRUE(RequestActivation(HandleSetting().toLongLong())) << "the first copy still answers";

    // Killed: the kernel frees the lock, and the next copy starts normally.
    first.kill();
    ASSERT_TRUE(first.waitForFinished(10000));
    Start(third, "dataC", true);
    ASSERT_TRUE(third.waitForFinished(60000));
    EXPECT_EQ(third.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(third.exitCode(), 0);
    EXPECT_TRUE(QFileInfo(root.path() + "/dataC/Chartwave/Download").isDir()) << "the third copy did not start";
}

// A logout (SIGTERM) or Ctrl+C (SIGINT) ends the program as its exit command does: the
// play list is saved, the picture cache and the activation socket go, status 0.
TEST_F(TwoCopies, ATerminationSignalRunsTheNormalUnloadThenEnds)
{
    const struct {
        int sig;
        const char *data;
    } cases[] = {{SIGTERM, "dataA"}, {SIGINT, "dataB"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sig);
        const QString data = root.path() + "/" + c.data + "/Chartwave/";
        QDir().mkpath(data + "playlist");
        const QByteArray songs = "\"one\",\"s\",\"00:00\",\"/m/1.mp3\"\r\n\"two\",\"s\",\"00:00\",\"/m/2.mp3\"\r\n";
        {
            QFile list(data + "playlist/default.lst");
            ASSERT_TRUE(list.open(QIODevice::WriteOnly));
            list.write(songs);
        }
        Start(first, c.data);
        EnvGuard runtime("XDG_RUNTIME_DIR", QFile::encodeName(root.path() + "/runtime"));
        ASSERT_TRUE(WaitFor([&] { return QFileInfo::exists(InstanceServerName()) && !HandleSetting().isEmpty(); },
                            60000))
            << "the copy never finished its load";
        ASSERT_TRUE(WaitFor([&] { return RequestActivation(HandleSetting().toLongLong()); }, 20000));
        ASSERT_TRUE(QFileInfo(data + "bin/PicTmp").isDir());
        // Only the unload's own save can bring the list back.
        ASSERT_TRUE(QFile::remove(data + "playlist/default.lst"));

        ASSERT_EQ(::kill(pid_t(first.processId()), c.sig), 0);
        ASSERT_TRUE(first.waitForFinished(30000)) << "the signal must end the program";
        EXPECT_EQ(first.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(first.exitCode(), 0);
        QFile list(data + "playlist/default.lst");
        ASSERT_TRUE(list.open(QIODevice::ReadOnly));
        EXPECT_EQ(list.readAll(), songs);
        EXPECT_FALSE(QFileInfo::exists(data + "bin/PicTmp"));
        EXPECT_FALSE(QFileInfo::exists(InstanceServerName()));
        HandleSettingReset();
    }
}
