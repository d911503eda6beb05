// The form base class: twips geometry, the load/unload lifecycle, the lazy global
// instance, window-system moves, rounded regions, topmost and the screen.
#include "platform/controls.h"
#include "platform/forms.h"
#include "platform/screen.h"

#include <QApplication>
#include <QBitmap>
#include <QStringList>
#include <QKeyEvent>
#include <gtest/gtest.h>

namespace {

void FlushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// A small window that records what happens to it.
class DemoForm : public rt::Form {
public:
    QStringList log;
    int cancelUnload = 0;
    int loads = 0; // the window's own variable: lives across Unload
    rt::Ctl<rt::Image> Image1;
    rt::ControlArray<rt::Image> I1;

protected:
    void CreateControls() override
    {
        log << "design";
        Move(3000, 2000, 4500, 1920);
        Image1 = new rt::Image(this);
        Image1->Move(0, 0, 4500, 1920);
        I1.Add(0, new rt::Image(this));
    }
    void Form_Load() override
    {
        ++loads;
        log << "load";
    }
    void Form_Unload(int &Cancel) override
    {
        log << "unload";
        Cancel = cancelUnload;
    }
    void Form_Resize() override { log << QStringLiteral("resize %1x%2").arg(Width()).arg(Height()); }
};

} // namespace

// The window's global instance shares its class's name, as the program writes it.
class frmDemo;
inline rt::FormRef<class frmDemo> frmDemo;

class frmDemo : public DemoForm {
public:
    int recon = 0;
};

TEST(Forms, GeometryIsKeptInTwipsExactlyWhileTheWindowRoundsToPixels)
{
    DemoForm f;
    f.Load();
    struct Case {
        double left, top, width, height;
        QRect pixels;
    } cases[] = {
        {3180, 1020, 4500, 1920, QRect(212, 68, 300, 128)},
        {7501, 2000, 4815, 4420, QRect(500, 133, 321, 295)},
        {3000, -6400, 4500, 1920, QRect(200, -427, 300, 128)}, // slid up above the screen
        {-7, 22.5, 0, 1, QRect(0, 2, 0, 0)},
    };
    for (const Case &c : cases) {
        f.Move(c.left, c.top, c.width, c.height);
        EXPECT_EQ(f.Left(), c.left);
        EXPECT_EQ(f.Top(), c.top);
        EXPECT_EQ(f.Width(), c.width);
        EXPECT_EQ(f.Height(), c.height);
        EXPECT_EQ(f.widget()->geometry(), c.pixels) << c.left << "," << c.top;
    }
    // Setting one coordinate after another keeps each exactly.
    f.setTop(2000);
    f.setLeft(f.Left() + 4500 + 1);
    EXPECT_EQ(f.Left(), 4494);
    EXPECT_THROW(f.setWidth(-1), rt::RuntimeError);
    f.Unload();
    FlushDeletes();
}

TEST(Forms, LoadShowUnloadRunTheHandlersInOrderAndCancelKeepsTheWindow)
{
    DemoForm f;
    EXPECT_FALSE(f.Loaded());
    f.Show();
    EXPECT_TRUE(f.Loaded());
    EXPECT_TRUE(f.Visible());
    // The design's size does not count as a resize; the first showing does.
    EXPECT_EQ(f.log, QStringList({"design", "load", "resize 4500x1920"}));
    f.log.clear();

    f.setHeight(2500);
    EXPECT_EQ(f.log, QStringList({"resize 4500x2500"}));
    f.setHeight(2500); // no change, no event
    f.setLeft(100);
    EXPECT_EQ(f.log.size(), 1);
    f.log.clear();

    f.cancelUnload = 1;
    EXPECT_FALSE(f.Unload());
    EXPECT_TRUE(f.Loaded());
    EXPECT_TRUE(f.Image1);

    f.cancelUnload = 0;
    QPointer<rt::Image> old = f.Image1.get();
    EXPECT_TRUE(f.Unload());
    EXPECT_EQ(f.log, QStringList({"unload", "unload"}));
    EXPECT_FALSE(f.Loaded());
    EXPECT_FALSE(f.Visible());
    // The controls count as gone at once and are deleted at the next turn of the loop.
    EXPECT_EQ(f.Image1.get(), nullptr);
    EXPECT_EQ(f.I1.Count(), 0);
    EXPECT_THROW(f.Image1->Left(), rt::RuntimeError);
    FlushDeletes();
    EXPECT_TRUE(old.isNull());

    // Loading again makes a fresh window; the object's own variables stayed.
    f.Load();
    EXPECT_EQ(f.loads, 2);
    EXPECT_TRUE(f.Image1);
    EXPECT_EQ(f.I1.Count(), 1);
    EXPECT_FALSE(f.Visible());
    f.Unload();
    FlushDeletes();
}

TEST(Forms, TheGlobalInstanceIsMadeOnFirstUseAndLoadsTheWindowWhenTouched)
{
    frmDemo.Reset();
    EXPECT_FALSE(frmDemo.Exists());
    EXPECT_TRUE(frmDemo.Unload()); // unloading an absent window does not load it
    EXPECT_FALSE(frmDemo.Exists());

    frmDemo->recon = 7;
    EXPECT_TRUE(frmDemo.IsLoaded());
    EXPECT_EQ(frmDemo->loads, 1);

    EXPECT_TRUE(frmDemo.Unload());
    EXPECT_FALSE(frmDemo.IsLoaded());
    EXPECT_EQ(frmDemo.peek().recon, 7); // peek does not load
    EXPECT_FALSE(frmDemo.IsLoaded());

    EXPECT_EQ(frmDemo->recon, 7); // touching it loads it again; its variables lived on
    EXPECT_TRUE(frmDemo.IsLoaded());
    EXPECT_EQ(frmDemo->loads, 2);
    frmDemo.Reset();
    FlushDeletes();
}

TEST(Forms, AMoveOrResizeByTheWindowSystemUpdatesTheTwips)
{
    DemoForm f;
    f.Show();
    f.Move(7501, 2000);
    // Our own moves report back in pixels and leave the exact twips alone.
    QCoreApplication::processEvents();
    EXPECT_EQ(f.Left(), 7501);

    f.log.clear();
    f.widget()->move(40, 60); // as a window manager would
    f.widget()->resize(320, 140);
    QCoreApplication::processEvents();
    EXPECT_EQ(f.Left(), 600);
    EXPECT_EQ(f.Top(), 900);
    EXPECT_EQ(f.Width(), 4800);
    EXPECT_EQ(f.Height(), 2100);
    EXPECT_TRUE(f.log.contains("resize 4800x2100"));
    f.Unload();
    FlushDeletes();
}

TEST(Forms, WindowStateChangesRunTheResizeHandler)
{
    DemoForm f;
    f.Show();
    f.log.clear();
    f.setWindowState(1);
    EXPECT_EQ(f.WindowState(), 1);
    f.Restore();
    EXPECT_EQ(f.WindowState(), 0);
    EXPECT_TRUE(f.Visible());
    EXPECT_EQ(f.log.size(), 2);
    EXPECT_EQ(f.Width(), 4500); // minimising does not lose the size
    f.Unload();
    FlushDeletes();
}

TEST(Forms, RoundRegionCutsTheCornersOfTheCurrentSize)
{
    DemoForm f;
    f.Load();
    f.Move(0, 0, 4500, 1920);
    f.SetRoundRegion(5, 5);
    const QRegion mask = f.widget()->mask();
    EXPECT_EQ(mask.boundingRect(), QRect(0, 0, 300, 128));
    for (QPoint corner : {QPoint(0, 0), QPoint(299, 0), QPoint(0, 127), QPoint(299, 127)})
        EXPECT_FALSE(mask.contains(corner)) << corner.x() << "," << corner.y();
    for (QPoint inside : {QPoint(150, 0), QPoint(0, 64), QPoint(150, 64), QPoint(2, 2), QPoint(299, 64)})
        EXPECT_TRUE(mask.contains(inside)) << inside.x() << "," << inside.y();

    // A new size needs a new region.
    f.setWidth(6000);
    f.SetRoundRegion(5, 5);
    EXPECT_EQ(f.widget()->mask().boundingRect(), QRect(0, 0, 400, 128));
    f.Unload();
    FlushDeletes();
}

TEST(Forms, TopmostOnAndOffKeepsPlaceSizeAndVisibility)
{
    DemoForm f;
    f.Show();
    f.Move(7501, 2000, 4815, 6450);
    for (bool on : {true, false}) {
        f.setTopmost(on);
        EXPECT_EQ(f.Topmost(), on);
        EXPECT_EQ(bool(f.widget()->windowFlags() & Qt::WindowStaysOnTopHint), on);
        EXPECT_TRUE(f.Visible());
        EXPECT_EQ(f.Left(), 7501);
        EXPECT_EQ(f.Top(), 2000);
        EXPECT_EQ(f.Width(), 4815);
        EXPECT_EQ(f.widget()->geometry(), QRect(500, 133, 321, 430));
    }
    // A hidden window stays hidden.
    f.Hide();
    f.setTopmost(true);
    EXPECT_FALSE(f.Visible());
    // The no-taskbar kind of window keeps the flags too.
    f.setNoTaskbarButton(true);
    EXPECT_EQ(f.widget()->windowFlags() & Qt::WindowType_Mask, Qt::Tool);
    EXPECT_TRUE(f.widget()->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(f.widget()->windowFlags() & Qt::FramelessWindowHint);
    f.Unload();
    FlushDeletes();
}

TEST(Forms, FormMouseEventsAreInTwips)
{
    struct MouseForm : rt::Form {
        QStringList log;
        void Form_MouseDown(int b, int s, double x, double y) override
        {
            log << QStringLiteral("down %1 %2 %3 %4").arg(b).arg(s).arg(x).arg(y);
        }
        void Form_Click() override { log << "click"; }
    } f;
    f.Show();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(10, 4), QPointF(10, 4), Qt::RightButton, Qt::RightButton,
                      Qt::ControlModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(10, 4), QPointF(10, 4), Qt::RightButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(f.widget(), &press);
    QCoreApplication::sendEvent(f.widget(), &release);
    EXPECT_EQ(f.log, QStringList({"down 2 2 150 60", "click"}));
    f.Unload();
    FlushDeletes();
}

TEST(Forms, KeysGiveKeyDownThenTheTypedCharacter)
{
    struct KeyForm : rt::Form {
        QStringList log;
        bool unloadOnKeyDown = false;
        void Form_KeyDown(int &KeyCode, int Shift) override
        {
            log << QStringLiteral("down %1 %2").arg(KeyCode).arg(Shift);
            if (unloadOnKeyDown)
                Unload();
        }
        void Form_KeyPress(int &KeyAscii) override { log << QStringLiteral("press %1").arg(KeyAscii); }
    } f;
    f.Show();
    auto key = [&](Qt::Key k, Qt::KeyboardModifiers m, const QString &text) {
        QKeyEvent e(QEvent::KeyPress, k, m, text);
        QCoreApplication::sendEvent(f.widget(), &e);
    };
    key(Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
    key(Qt::Key_Q, Qt::ShiftModifier, QStringLiteral("Q"));
    key(Qt::Key_F4, Qt::AltModifier, QString());
    EXPECT_EQ(f.log, QStringList({"down 27 0", "press 27", QStringLiteral("down %1 1").arg(int(Qt::Key_Q)), "press 81",
                                  QStringLiteral("down %1 4").arg(int(Qt::Key_F4))}));
    // A window unloaded by its KeyDown gets no KeyPress.
    f.log.clear();
    f.unloadOnKeyDown = true;
    key(Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    EXPECT_EQ(f.log, QStringList({QStringLiteral("down %1 0").arg(int(Qt::Key_A))}));
    FlushDeletes();
}

TEST(Screen, SizeInTwipsCursorAndForegroundSeams)
{
    EXPECT_EQ(rt::ScreenWidthTwips(), 15360);
    EXPECT_EQ(rt::ScreenHeightTwips(), 11520);
    EXPECT_EQ(rt::ScreenWidthTwips() / 2 - 4500, 3180);

    rt::SetCursorPosHook([] { return QPoint(64, 130); });
    EXPECT_EQ(rt::GetCursorPos(), QPoint(64, 130));
    rt::SetCursorPosHook({});

    DemoForm f;
    f.Load();
    QWidget *w = f.widget();
    rt::SetForegroundWindowHook([w] { return w; });
    EXPECT_EQ(rt::ForegroundForm(), &f);
    rt::SetForegroundWindowHook([] { return nullptr; });
    EXPECT_EQ(rt::ForegroundForm(), nullptr);
    rt::SetForegroundWindowHook({});
    f.Unload();
    FlushDeletes();
}

// The screen a window is kept on: the one that holds most of it; the primary one when
// it lies on none or as much on the primary as elsewhere.
TEST(Screen, TheAvailableAreaIsTheOneOfTheScreenUnderTheWindow)
{
    // Two screens side by side, the primary on the right with a panel along its top,
    // and one more below the left screen.
    const std::vector<rt::ScreenArea> screens = {
        {QRect(0, 0, 1024, 768), QRect(0, 0, 1024, 740)},
        {QRect(1024, 0, 1920, 1080), QRect(1024, 32, 1920, 1048)},
        {QRect(0, 768, 1024, 768), QRect(0, 768, 1024, 768)},
    };
    const QRect left = screens[0].available, primary = screens[1].available, below = screens[2].available;
    const struct {
        const char *name;
        QRect window;
        QRect area;
    } cases[] = {
        {"on the left screen", QRect(100, 100, 300, 128), left},
        {"on the primary screen", QRect(1500, 500, 300, 128), primary},
        {"on the screen below", QRect(100, 900, 300, 128), below},
        {"mostly on the left screen", QRect(800, 100, 300, 128), left},
        {"mostly on the primary screen", QRect(950, 100, 300, 128), primary},
        {"half on each", QRect(874, 100, 300, 128), primary},
        {"mostly below the left screen", QRect(100, 720, 300, 128), below},
        {"beyond every screen", QRect(3000, 100, 300, 128), primary},
        {"above every screen", QRect(100, -500, 300, 128), primary},
        {"without a size", QRect(100, 100, 0, 0), primary},
    };
    for (const auto &c : cases)
        EXPECT_EQ(rt::AvailableAreaUnder(c.window, screens, 1), c.area) << c.name;
    EXPECT_EQ(rt::AvailableAreaUnder(QRect(100, 100, 300, 128), {}, 0), QRect());
    // The test screen: one 1024 x 768 screen, in twips.
    EXPECT_EQ(rt::AvailableAreaTwips(QRectF(-90000, 0, 4500, 1920)), QRectF(0, 0, 15360, 11520));
}
