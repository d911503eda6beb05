/*
 * Tests a run-time menu model (rt::MenuItem, rt::MenuArray), rt::PopupMenu and the tray icon
 * control cSysTray. Most popup tests install a responder through rt::SetPopupResponder. The
 * responder receives the menu and point and returns the chosen item or nullptr, and each popup is
 * logged in rt::PopupRecords. The later tests clear the responder and drive the real QMenu from a
 * polling timer, since PopupMenu blocks until the menu closes. The tray tests fire activations and
 * hovers directly and check which mouse events the control raises.
 */
#include "platform/menus.h"
#include "platform/rterror.h"
#include "platform/screen.h"
#include "platform/systray.h"
#include "support/menu_describe.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include "support/test_helpers.h"

namespace {

// A play-list menu as the menu form builds it: a fixed item array whose first item
// opens the array of list names, which grows at run time.
struct ListMenu {
    rt::MenuItem AList{"播放列表"};
    rt::MenuArray ALists{"ALists"};
    rt::MenuArray LList{"LList"};
    // Records the Index passed to LList's Click; a test that assigns its own Click to LList stops
    // filling it.
    std::vector<int> clicks;

    ListMenu()
    {
        AList.Add(ALists);
        // Define fills indexes 0 to 5 in order, so "-" is ALists[4], which the popup shows as a
        // separator entry.
        ALists.Define({"加载列表", "添加列表", "删除列表", "修改表名", "-", "取消返回"});
        // Adding LList under ALists[0] makes that item a submenu; Describe marks it with " >" and
        // indents its children.
        ALists[0].Add(LList);
        // Only element 0 exists at design time; every higher element comes from Load and counts as
        // loaded at run time.
        LList.Define(0, "default");
        LList.Click = [this](int index) { clicks.push_back(index); };
    }
    void AddList(const QString &name)
    {
        // The new index is one past the highest loaded one: with only element 0 it is 1, then 2,
        // and after a Load(7) it would be 8.
        const int i = LList.UBound() + 1;
        // Load copies the lowest element, Checked included, so Checked is cleared next or a
        // checked element 0 would make every new list look checked.
        LList.Load(i).Caption = name;
        LList[i].Checked = false;
    }
};

// Clears the responder on scope exit, so the real-menu tests later in the run get an actual QMenu.
struct ResponderScope {
    explicit ResponderScope(rt::PopupResponder r) { rt::SetPopupResponder(std::move(r)); }
    ~ResponderScope() { rt::SetPopupResponder({}); }
};

} // namespace

TEST(MenuArray, RunTimeElementsLoadAndUnloadAsTheToolkitAllows)
{
    ListMenu m;
    m.LList[0].Checked = true;
    m.AddList("abc");
    m.AddList("xyz");
    EXPECT_EQ(m.LList.Count(), 3);
    EXPECT_EQ(m.LList.UBound(), 2);
    EXPECT_EQ(m.LList[2].Caption, "xyz");
    EXPECT_EQ(m.LList[2].Index, 2);
    EXPECT_TRUE(m.LList[1].LoadedAtRunTime());

    // A loaded element starts as a copy of the lowest one.
    rt::MenuItem &copy = m.LList.Load(7);
    EXPECT_EQ(copy.Caption, "default");
    EXPECT_TRUE(copy.Checked);
    EXPECT_EQ(m.LList.Indexes(), (std::vector<int>{0, 1, 2, 7}));

    // Loading an index that exists, unloading design-time element 0, and unloading or reading a
    // missing index each raise their own rt error number.
    EXPECT_EQ(ErrorNumberOf([&] { m.LList.Load(1); }), rt::errElementLoaded);
    EXPECT_EQ(ErrorNumberOf([&] { m.LList.Unload(0); }), rt::errCannotUnloadDesign);
    EXPECT_EQ(ErrorNumberOf([&] { m.LList.Unload(5); }), rt::errNoSuchElement);
    EXPECT_EQ(ErrorNumberOf([&] { (void)m.LList[5]; }), rt::errNoSuchElement);

    m.LList.Unload(7);
    m.LList.Unload(2);
    // UBound is the highest loaded index: once 7 and 2 are unloaded it falls to 1.
    EXPECT_EQ(m.LList.UBound(), 1);
    EXPECT_EQ(m.LList.Count(), 2);
    EXPECT_FALSE(m.LList.Exists(2));
}

TEST(PopupMenu, ShowsVisibleItemsWithSeparatorsChecksAndSubmenus)
{
    ListMenu m;
    m.AddList("abc");
    m.AddList("xyz");
    m.LList[1].Checked = true;
    // Hidden items (ALists[1], LList[2]) are left out of the entries, the disabled ALists[3] shows
    // "(off)", and the checked LList[1] shows "[x]".
    m.ALists[3].Enabled = false;
    m.ALists[1].Visible = false;
    m.LList[2].Visible = false;

    QWidget form;
    // Returning nullptr answers the popup with no choice, so no Click runs.
    ResponderScope scope([](rt::MenuItem &, QPoint) { return nullptr; });
    rt::PopupMenu(&form, m.AList, 0, 300, 150);

    ASSERT_EQ(rt::PopupRecords().size(), 1u);
    const rt::PopupRecord &r = rt::PopupRecords()[0];
    EXPECT_EQ(r.menu, &m.AList);
    EXPECT_EQ(Describe(r.entries),
              QStringList({"加载列表 >", "  default", "  abc [x]", "删除列表", "修改表名 (off)", "-", "取消返回"}));
    EXPECT_EQ(r.chosen, nullptr);
    EXPECT_TRUE(m.clicks.empty());
}

TEST(PopupMenu, PointIsTheFormsTwipsOnTheScreen)
{
    rt::MenuItem menu("m");
    menu.AddItem("one");
    QWidget form;
    form.setGeometry(100, 50, 200, 200);
    ResponderScope scope([](rt::MenuItem &, QPoint) { return nullptr; });
    // The point is given in twips and recorded in global pixels: 300 / 15 = 20 and 150 / 15 = 10,
    // plus the form's position through mapToGlobal.
    rt::PopupMenu(&form, menu, 0, 300, 150); // 20 x 10 pixels
    ASSERT_EQ(rt::PopupRecords().size(), 1u);
    EXPECT_EQ(rt::PopupRecords()[0].globalPx, form.mapToGlobal(QPoint(20, 10)));
}

TEST(PopupMenu, WithoutAPointItOpensWhereThePointerIs)
{
    rt::MenuItem menu("m");
    menu.AddItem("one");
    QWidget form;
    form.setGeometry(100, 50, 200, 200);
    ResponderScope scope([](rt::MenuItem &, QPoint) { return nullptr; });
    // With no coordinates given, the hooked pointer position is used as it stands, with or without
    // a form; the hook is cleared afterwards.
    rt::SetCursorPosHook([] { return QPoint(437, 291); });
    rt::PopupMenu(&form, menu);
    rt::PopupMenu(nullptr, menu);
    rt::SetCursorPosHook({});
    ASSERT_EQ(rt::PopupRecords().size(), 2u);
    EXPECT_EQ(rt::PopupRecords()[0].globalPx, QPoint(437, 291));
    EXPECT_EQ(rt::PopupRecords()[1].globalPx, QPoint(437, 291));
}

TEST(PopupMenu, BlocksUntilAnsweredThenRunsTheChosenElementsClick)
{
    ListMenu m;
    m.AddList("abc");
    m.AddList("xyz");
    std::vector<QString> log;
    m.LList.Click = [&](int index) { log.push_back(QString("click %1").arg(index)); };
    ResponderScope scope([&](rt::MenuItem &menu, QPoint) {
        log.push_back("menu open");
        // FindMenuItem reaches "xyz" inside LList, beneath ALists[0], and "click 2" is that
        // element's Index.
        return rt::FindMenuItem(menu, "xyz");
    });
    rt::PopupMenu(nullptr, m.AList, 0, 0, 0);
    log.push_back("returned");
    // PopupMenu returns only after the responder has answered and the chosen element's Click has
    // run.
    EXPECT_EQ(log, (std::vector<QString>{"menu open", "click 2", "returned"}));
}

TEST(PopupMenu, OnlyShownEnabledLeavesCanBeClicked)
{
    ListMenu m;
    m.AddList("abc");
    int single = 0;
    rt::MenuItem &cancel = m.ALists[5];
    std::vector<int> fixedClicks;
    m.ALists.Click = [&](int i) { fixedClicks.push_back(i); };
    m.ALists[2].Enabled = false;
    m.LList[1].Visible = false;
    rt::MenuItem lone("lone");
    lone.Click = [&] { ++single; };
    // A lone item's Click takes no index, unlike an array's.
    m.AList.Add(lone);

    rt::MenuItem *pick = nullptr;
    ResponderScope scope([&](rt::MenuItem &, QPoint) { return pick; });
    // The picks are a disabled item, a hidden one, a submenu and a separator; none of them runs
    // any Click.
    for (rt::MenuItem *p : {&m.ALists[2], &m.LList[1], &m.ALists[0], &m.ALists[4]}) {
        pick = p; // disabled, hidden, a submenu, a separator
        rt::PopupMenu(nullptr, m.AList, 0, 0, 0);
    }
    EXPECT_TRUE(fixedClicks.empty());
    EXPECT_TRUE(m.clicks.empty());

    pick = &cancel;
    rt::PopupMenu(nullptr, m.AList, 0, 0, 0);
    pick = &lone;
    rt::PopupMenu(nullptr, m.AList, 0, 0, 0);
    // The array's Click gets the chosen element's index, 5 for the cancel item.
    EXPECT_EQ(fixedClicks, std::vector<int>{5});
    EXPECT_EQ(single, 1);
}

TEST(PopupMenu, SecondPopupWhileOneIsOpenIsIgnoredButAClickMayOpenAnother)
{
    rt::MenuItem menu("m");
    rt::MenuItem &item = menu.AddItem("again");
    int opened = 0;
    int clicks = 0;
    item.Click = [&] {
        if (++clicks == 1)
            rt::PopupMenu(nullptr, menu, 0, 0, 0);
    };
    ResponderScope scope([&](rt::MenuItem &m, QPoint) {
        ++opened;
        // The popup counts as open while the responder runs, so this call returns without opening
        // another.
        rt::PopupMenu(nullptr, m, 0, 0, 0); // while open: ignored
        return opened <= 2 ? &item : nullptr;
    });
    rt::PopupMenu(nullptr, menu, 0, 0, 0);
    // Trace: open 1 returns item, click 1 opens popup 2, which returns item again; click 2 opens
    // nothing, so both counters stop at 2.
    EXPECT_EQ(opened, 2);
    EXPECT_EQ(clicks, 2);
}

// The real popup: a QMenu driven with the keyboard through the event loop.
namespace {

// Waits (bounded) for the popup to open, then hands it to act.
void WhenPopupOpens(std::function<void(QMenu *)> act, QMenu *notThis = nullptr)
{
    // PopupMenu blocks in its own event loop, so the test acts from a 10 ms timer that fires
    // inside that loop; the timer deletes itself once done.
    auto *timer = new QTimer;
    auto elapsed = std::make_shared<QElapsedTimer>();
    elapsed->start();
    QObject::connect(timer, &QTimer::timeout, [timer, elapsed, act, notThis] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        // notThis lets a wait for a submenu skip the parent menu, which stays the active popup
        // until the submenu opens.
        if (menu && menu != notThis && menu->isVisible()) {
            timer->stop();
            timer->deleteLater();
            act(menu);
        } else if (elapsed->elapsed() > 5000) {
            timer->stop();
            timer->deleteLater();
            ADD_FAILURE() << "popup never opened";
        }
    });
    timer->start(10);
}

QAction *ActionNamed(QMenu *menu, const QString &text)
{
    for (QAction *a : menu->actions()) {
        if (a->text() == text)
            return a;
    }
    return nullptr;
}

} // namespace

TEST(PopupMenu, RealMenuShowsStateAndRunsTheChosenItemAfterClosing)
{
    ListMenu m;
    m.AddList("abc");
    m.ALists.Click = [&](int i) {
        // Checks that Click runs only after the QMenu has closed.
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "click ran while the menu was open";
        // The offset of 100 tells these clicks apart from LList's; choosing ALists[2] records 102.
        m.clicks.push_back(100 + i);
    };
    m.ALists[3].Enabled = false;
    m.ALists[2].Checked = true;
    m.ALists[5].Visible = false;
    // The colours reach the menu's style sheet as hex: 33, 101, 198 give #2165c6. ResetMenuColors
    // restores the defaults for later tests.
    rt::SetMenuColors(rt::RGB(33, 101, 198), rt::RGB(206, 231, 255), rt::RGB(33, 101, 198));

    QWidget form;
    form.setGeometry(100, 100, 300, 200);
    form.show();
    QStringList seen;
    bool checked = false, disabled = false;
    QString css;
    WhenPopupOpens([&](QMenu *menu) {
        for (QAction *a : menu->actions())
            seen << (a->isSeparator() ? QString("-") : a->text());
        checked = ActionNamed(menu, "删除列表")->isChecked();
        disabled = !ActionNamed(menu, "修改表名")->isEnabled();
        css = menu->styleSheet();
        // Making the action active and pressing Return chooses it, as a user would.
        menu->setActiveAction(ActionNamed(menu, "删除列表"));
        QTest::keyClick(menu, Qt::Key_Return);
    });
    rt::PopupMenu(&form, m.AList, 0, 150, 150);
    rt::ResetMenuColors();

    // The hidden ALists[5] is left out while the separator stays; the test writes separators as
    // "-" because their text is empty.
    EXPECT_EQ(seen, QStringList({"加载列表", "添加列表", "删除列表", "修改表名", "-"}));
    EXPECT_TRUE(checked);
    EXPECT_TRUE(disabled);
    EXPECT_TRUE(css.contains("#2165c6")) << css.toStdString(); // highlight RGB(33,101,198)
    EXPECT_TRUE(css.contains("#cee7ff")) << css.toStdString(); // background RGB(206,231,255)
    EXPECT_EQ(m.clicks, std::vector<int>{102});

    // Dismissed with Escape: nothing runs.
    WhenPopupOpens([](QMenu *menu) { QTest::keyClick(menu, Qt::Key_Escape); });
    rt::PopupMenu(&form, m.AList, 0, 150, 150);
    EXPECT_EQ(m.clicks, std::vector<int>{102});
}

TEST(PopupMenu, SubmenuElementIsClickedUnlessUnloadedWhileTheMenuIsOpen)
{
    ListMenu m;
    QWidget form;
    form.show();
    for (bool unload : {false, true}) {
        m.clicks.clear();
        // Each pass adds "abc" again at index 1, because the first pass unloads it at the end.
        m.AddList("abc");
        bool reached = false;
        WhenPopupOpens([&](QMenu *menu) {
            menu->setActiveAction(ActionNamed(menu, "加载列表"));
            // Right opens the submenu; the inner wait passes menu as notThis so that it waits for
            // the submenu itself.
            QTest::keyClick(menu, Qt::Key_Right);
            WhenPopupOpens(
                [&](QMenu *sub) {
                    QAction *abc = ActionNamed(sub, "abc");
                    ASSERT_NE(abc, nullptr);
                    // Unloading while the submenu is open leaves the action on screen, but
                    // choosing it then runs no Click.
                    if (unload)
                        m.LList.Unload(1);
                    reached = true;
                    sub->setActiveAction(abc);
                    QTest::keyClick(sub, Qt::Key_Return);
                },
                menu);
        });
        rt::PopupMenu(&form, m.AList, 0, 0, 0);
        EXPECT_TRUE(reached);
        EXPECT_EQ(m.clicks, unload ? std::vector<int>{} : std::vector<int>{1}) << unload;
        if (!unload)
            m.LList.Unload(1);
    }
}

// ---- Tray icon ----

TEST(SysTray, ActivationsBecomeTheControlsMouseEvents)
{
    cSysTray tray;
    tray.ID = 5;
    QStringList log;
    tray.MouseMove = [&](int id) { log << QString("move %1").arg(id); };
    tray.MouseDown = [&](int b, int) { log << QString("down %1").arg(b); };
    tray.MouseUp = [&](int b, int) { log << QString("up %1").arg(b); };
    tray.MouseDblClick = [&](int b, int) { log << QString("dbl %1").arg(b); };

    // Each activation raises MouseMove with the control's ID, then button codes 1 (left), 2
    // (right) or 4 (middle); a double click raises dbl instead of down.
    struct Case {
        QSystemTrayIcon::ActivationReason reason;
        QStringList events;
    } cases[] = {
        {QSystemTrayIcon::Trigger, {"move 5", "down 1", "up 1"}},
        {QSystemTrayIcon::DoubleClick, {"move 5", "dbl 1", "up 1"}},
        {QSystemTrayIcon::Context, {"move 5", "down 2", "up 2"}},
        {QSystemTrayIcon::MiddleClick, {"move 5", "down 4", "up 4"}},
    };
    for (const Case &c : cases) {
        log.clear();
        tray.SimulateActivation(c.reason);
        EXPECT_EQ(log, c.events) << int(c.reason);
    }
}

TEST(SysTray, InTrayAndTipWorkWithoutATray)
{
    cSysTray tray;
    // SimulateHover raises MouseMove, and a tip set from inside that handler is the one shown.
    tray.MouseMove = [&](int) { tray.setTrayTip("歌名"); };
    tray.setTrayIcon(QPixmap(16, 16));
    tray.setInTray(true);
    EXPECT_TRUE(tray.InTray());
    // InTray keeps its value even where the platform has no tray and no icon appears.
    EXPECT_FALSE(tray.IconShown()); // no tray on the headless screen
    tray.SimulateHover();
    EXPECT_EQ(tray.TrayTip(), "歌名");
    EXPECT_EQ(tray.ShownTip(), "歌名");
    tray.setInTray(false);
    EXPECT_FALSE(tray.InTray());
}
