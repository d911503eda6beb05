// Run-time errors at the edge between the window system and the program's handlers:
// an error a handler raises for an event ends that handler only (the program and the
// event's own work go on, the next event is handled), while an error raised for a call
// the program itself made reaches that call's caller.
#include "platform/controls.h"
#include "platform/forms.h"
#include "platform/mediaplayer.h"
#include "platform/menus.h"
#include "platform/rterror.h"
#include "platform/timer.h"
#include "platform/vsflexgrid.h"
#include "support/scripted_engine.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <gtest/gtest.h>

#include "support/test_helpers.h"
#include <functional>
#include <ostream>
#include <memory>

namespace {

using Handler = std::function<void()>;

// A window whose own handlers run the test's.
class TestForm : public rt::Form {
public:
    Handler onClick, onResize;

protected:
    void Form_Click() override
    {
        if (onClick)
            onClick();
    }
    void Form_Resize() override
    {
        if (onResize)
            onResize();
    }
};

struct ShownForm {
    TestForm form;
    ShownForm()
    {
        form.Move(0, 0, 6000, 4500);
        form.Show();
    }
    ~ShownForm()
    {
        form.onResize = nullptr;
        form.Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

void Mouse(QWidget *w, QEvent::Type type, QPoint at)
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, QPointF(at), QPointF(w->mapToGlobal(at)), Qt::LeftButton, held, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

void LeftClick(QWidget *w, QPoint at)
{
    Mouse(w, QEvent::MouseButtonPress, at);
    Mouse(w, QEvent::MouseButtonRelease, at);
}

void Type(QWidget *w, char c)
{
    QKeyEvent e(QEvent::KeyPress, Qt::Key_A + (c - 'a'), Qt::NoModifier, QString(QChar(c)));
    QCoreApplication::sendEvent(w, &e);
}

// One kind of event: sets up a subject whose handler is `handler`, delivers the event
// twice and tells whether the platform's own work after the handler still happened.
struct EventCase {
    const char *name;
    bool (*deliverTwice)(const Handler &handler);
    int handlerRuns;
};

void PrintTo(const EventCase &c, std::ostream *os)
{
    *os << c.name;
}

const EventCase kEvents[] = {
    {"ControlClick",
     [](const Handler &h) {
         ShownForm f;
         rt::Image img(&f.form);
         img.Move(300, 300, 1500, 1500);
         img.Click = h;
         int ups = 0;
         img.MouseUp = [&](int, int, double, double) { ++ups; };
         LeftClick(&img, QPoint(10, 10));
         LeftClick(&img, QPoint(10, 10));
         return ups == 2;
     },
     2},
    {"FormClick",
     [](const Handler &h) {
         ShownForm f;
         f.form.onClick = h;
         LeftClick(f.form.widget(), QPoint(200, 200));
         LeftClick(f.form.widget(), QPoint(200, 200));
         return f.form.Loaded();
     },
     2},
    {"TextBoxKeyPress",
     [](const Handler &h) {
         ShownForm f;
         rt::TextBox box(&f.form);
         box.Move(0, 0, 3000, 300);
         box.KeyPress = [&](int &) { h(); };
         Type(box.editor(), 'a');
         Type(box.editor(), 'b');
         return box.Text() == QLatin1String("ab"); // the keys still went in
     },
     2},
    {"TimerTick",
     [](const Handler &h) {
         rt::Timer timer;
         int ticks = 0;
         QObject::connect(&timer, &rt::Timer::Tick, [&] { ++ticks; });
         timer.OnTimer = h;
         timer.Fire();
         timer.Fire();
         return ticks == 2;
     },
     2},
    {"GridDblClick",
     [](const Handler &h) {
         QWidget window;
         window.resize(300, 300);
         auto *grid = new VSFlexGrid(&window);
         grid->setCols(2);
         grid->setRows(6);
         grid->setColWidth(0, 1500);
         grid->setColWidth(1, 1500);
         grid->setRowHeight(-1, 240);
         grid->Move(0, 0, 3000, 3000);
         window.show();
         grid->DblClick = h;
         grid->RowColChange = h; // runs first, for the same click
         const QPoint row3(20, 3 * 16 + 8), row4(20, 4 * 16 + 8);
         Mouse(grid->viewport(), QEvent::MouseButtonDblClick, row3);
         Mouse(grid->viewport(), QEvent::MouseButtonRelease, row3);
         const bool wentOn = grid->Row() == 3;
         Mouse(grid->viewport(), QEvent::MouseButtonDblClick, row4);
         Mouse(grid->viewport(), QEvent::MouseButtonRelease, row4);
         grid->RowColChange = nullptr;
         return wentOn && grid->Row() == 4;
     },
     4},
    {"PopupMenuItemClick",
     [](const Handler &h) {
         rt::MenuItem menu;
         rt::MenuItem &item = menu.AddItem(QStringLiteral("Play"));
         item.Click = h;
         rt::SetPopupResponder([&](rt::MenuItem &, QPoint) { return &item; });
         rt::ClearPopupRecords();
         rt::PopupMenu(nullptr, menu, 0, 0, 0);
         rt::PopupMenu(nullptr, menu, 0, 0, 0); // not refused as a menu still open
         const bool shownTwice = rt::PopupRecords().size() == 2;
         rt::SetPopupResponder({});
         return shownTwice;
     },
     2},
    {"PlayerOpenStateChange",
     [](const Handler &h) {
         auto *engine = new ScriptedEngine;
         WindowsMediaPlayer player{std::unique_ptr<rt::MediaEngine>(engine)};
         player.OpenStateChange = [&](int) { h(); };
         player.setURL(QStringLiteral("http://127.0.0.1:1/song.mp3"));
         engine->started(); // connecting
         engine->loaded(200); // loading
         return player.playState() == rt::mpsBuffering; // the state moved on after the handler
     },
     2},
};

class HandlerBoundary : public ::testing::TestWithParam<EventCase> {};

TEST_P(HandlerBoundary, AnErrorEndsTheHandlerAndTheNextEventIsStillHandled)
{
    int runs = 0;
    const Handler raising = [&] {
        ++runs;
        rt::Raise(rt::errSubscript, QStringLiteral("Subscript out of range"));
    };
    bool wentOn = false;
    EXPECT_NO_THROW(wentOn = GetParam().deliverTwice(raising));
    EXPECT_EQ(runs, GetParam().handlerRuns);
    EXPECT_TRUE(wentOn);
}

INSTANTIATE_TEST_SUITE_P(Events, HandlerBoundary, ::testing::ValuesIn(kEvents),
                         [](const ::testing::TestParamInfo<EventCase> &info) { return std::string(info.param.name); });

// The same handlers, set off by the program's own call rather than by the user: the
// caller gets the error, after the call has done its work.
TEST(HandlerBoundary, AnErrorOfAHandlerTheProgramsCallSetOffReachesTheCaller)
{
    const auto raise = [] { rt::Raise(rt::errOverflow, QStringLiteral("Overflow")); };
    {
        ShownForm f;
        rt::TextBox box(&f.form);
        box.Change = raise;
        EXPECT_EQ(ErrorNumberOf([&] { box.setText(QStringLiteral("new")); }), rt::errOverflow);
        EXPECT_EQ(box.Text(), QLatin1String("new"));
        EXPECT_NO_THROW(Type(box.editor(), 'x')) << "typing is the user's event";

        rt::ListBox list(&f.form);
        list.AddItem(QStringLiteral("a"));
        list.Click = raise;
        EXPECT_EQ(ErrorNumberOf([&] { list.setListIndex(0); }), rt::errOverflow);
        EXPECT_EQ(list.ListIndex(), 0);
    }
    {
        TestForm form;
        form.onResize = raise;
        EXPECT_EQ(ErrorNumberOf([&] { form.Show(); }), rt::errOverflow) << "the first showing resizes";
        EXPECT_TRUE(form.Visible());
        form.onResize = nullptr;
        form.Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    {
        auto *engine = new ScriptedEngine;
        WindowsMediaPlayer player{std::unique_ptr<rt::MediaEngine>(engine)};
        player.setURL(QStringLiteral("http://127.0.0.1:1/song.mp3"));
        engine->playThrough(200);
        player.PlayStateChange = [&](int) { raise(); };
        EXPECT_EQ(ErrorNumberOf([&] { player.controls.stop(); }), rt::errOverflow);
        EXPECT_EQ(player.playState(), rt::mpsStopped);
    }
}

} // namespace
