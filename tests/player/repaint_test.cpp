// What the player repaints: a paint counter over every widget of the program while the
// main, list and lyrics windows are shown. A write of the value a control already has
// paints nothing; a change paints the control alone, not the window behind it; a
// second of playing paints the play time, the knob and the status strip only.
#include "main_window_fixture.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QHash>
#include <QSet>
#include <functional>

namespace {

// Counts the paint events of every widget of the application.
class PaintCounter : public QObject {
public:
    PaintCounter() { qApp->installEventFilter(this); }
    ~PaintCounter() override { qApp->removeEventFilter(this); }

    QSet<const QWidget *> painted() const
    {
        QSet<const QWidget *> out;
        for (auto it = counts_.begin(); it != counts_.end(); ++it)
            out.insert(it.key());
        return out;
    }
    void clear() { counts_.clear(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            if (auto *w = qobject_cast<QWidget *>(watched))
                ++counts_[w];
        return QObject::eventFilter(watched, event);
    }

private:
    QHash<const QWidget *, int> counts_;
};

class Repaint : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        fm = &LoadMain();
        engine = dynamic_cast<ScriptedEngine *>(fm->MP->engine());
        ASSERT_NE(engine, nullptr);
        for (int i = 0; i <= 7; ++i)
            Menu->Sets[i].Checked = false;
        PlayingList = 1;
        PlayingRow = 1;
        SongSource = 0;
        LrcLoaded = false;
        MarqueeOneWay = false;
        MarqueeDirection = false;
        frmLrc->Show();
        ASSERT_TRUE(fm->Visible());
        ASSERT_TRUE(frmList->Visible());
    }

    // Runs the event loop until the windows have painted what was asked of them.
    static void Settle()
    {
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
    }

    // A song of an hour whose now-playing text is wider than the status strip.
    void PlayLongSong(double position)
    {
        CurrentTitle = QStringLiteral("A title long enough to scroll through the status strip");
        CurrentSinger = QStringLiteral("Singer");
        fm->MP->setURL(QStringLiteral("/music/long.mp3"));
        engine->started();
        engine->loaded(3600);
        engine->restarted();
        engine->pos = position;
        ASSERT_EQ(fm->MP->playState(), rt::mpsPlaying);
    }

    class frmMain *fm = nullptr;
    ScriptedEngine *engine = nullptr;
};

TEST_F(Repaint, ASecondOfPlayingPaintsOnlyTheTimeTheKnobAndTheStatusStrip)
{
    PlayLongSong(99.95);
    for (int i = 0; i < 5; ++i) {
        fm->Timer1_Timer();
        fm->Timer2_Timer();
    }
    Settle();
    ASSERT_GT(fm->Echo1->Width(), 3945 - 1800) << "the now-playing text scrolls";

    PaintCounter counter;
    // Ten heartbeat ticks and four caption steps, the play time passing 01:40.
    for (int tick = 1; tick <= 10; ++tick) {
        engine->pos += 0.1;
        fm->Timer1_Timer();
        if (tick % 5 == 2 || tick % 5 == 0)
            fm->Timer2_Timer();
        Settle();
    }

    const QSet<const QWidget *> allowed = {fm->Echo.get(), fm->Echo1.get(), fm->P1[0], fm->B1.get()};
    const QSet<const QWidget *> painted = counter.painted();
    EXPECT_TRUE(painted.contains(fm->Echo.get())) << "the play time";
    EXPECT_TRUE(painted.contains(fm->Echo1.get())) << "the status strip";
    for (const QWidget *w : painted)
        EXPECT_TRUE(allowed.contains(w)) << "also painted: " << w->metaObject()->className() << " at " << w->x() << ","
                                         << w->y() << " of window " << qPrintable(w->window()->windowTitle());
    // The strip is all of the status line that ever shows, with the rows below it that
    // the line's glyphs reach (the tails of g and y).
    const QRect strip(120, 57, 143, 13);
    const QRect shown = fm->Echo1->geometry();
    EXPECT_EQ(shown.left(), strip.left());
    EXPECT_EQ(shown.width(), strip.width());
    EXPECT_EQ(shown.top(), strip.top());
    EXPECT_GE(shown.bottom(), strip.bottom());
    EXPECT_LT(shown.bottom(), strip.top() + QFontMetrics(fm->Echo1->font()).height());
}

TEST_F(Repaint, ASameValuePaintsNothingAndAChangePaintsTheControlAlone)
{
    PlayLongSong(10);
    fm->Timer1_Timer();
    Settle();
    const struct {
        const char *what;
        std::function<void()> write;
        std::function<QSet<const QWidget *>()> painted;
    } cases[] = {
        {"same play time", [&] { fm->Echo->setCaption(fm->Echo->Caption()); }, [] { return QSet<const QWidget *>{}; }},
        {"same status text", [&] { fm->Echo1->setCaption(fm->Echo1->Caption()); },
         [] { return QSet<const QWidget *>{}; }},
        {"same tab picture", [&] { fm->Menus[0]->setPicture(fm->Menus[0]->Picture()); },
         [] { return QSet<const QWidget *>{}; }},
        {"same knob place", [&] { fm->P1[0]->setLeft(fm->P1[0]->Left()); }, [] { return QSet<const QWidget *>{}; }},
        {"same stream line", [&] { fm->Line1->setX2(fm->Line1->X2()); }, [] { return QSet<const QWidget *>{}; }},
        {"same window picture", [&] { fm->setPicture(fm->Picture()); }, [] { return QSet<const QWidget *>{}; }},
        {"same list cell", [&] { frmList->MSF->setTextMatrix(0, 1, frmList->MSF->TextMatrix(0, 1)); },
         [] { return QSet<const QWidget *>{}; }},
        {"new play time", [&] { fm->Echo->setCaption(QStringLiteral("12:34")); },
         [&] { return QSet<const QWidget *>{fm->Echo.get()}; }},
        {"new video button picture", [&] { fm->MTV1[0]->setPicture(fm->MTV1[2]->Picture()); },
         [&] { return QSet<const QWidget *>{fm->MTV1[0]}; }},
        {"status text one step on", [&] { fm->Echo1->setLeft(fm->Echo1->Left() - 30); },
         [&] { return QSet<const QWidget *>{fm->Echo1.get()}; }},
        {"status text running past its strip", [&] { fm->Echo1->setWidth(8000); },
         [&] { return QSet<const QWidget *>{fm->Echo1.get()}; }},
        // The strip shows the same part of a wider text: its caption may sit elsewhere.
        {"status text wider still", [&] { fm->Echo1->setWidth(9000); },
         [&] { return QSet<const QWidget *>{fm->Echo1.get()}; }},
    };
    PaintCounter counter;
    for (const auto &c : cases) {
        counter.clear();
        c.write();
        Settle();
        EXPECT_EQ(counter.painted(), c.painted()) << c.what;
    }
}

} // namespace
