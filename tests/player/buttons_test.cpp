// The main window's buttons and the player command menu: the commands of I1 by index,
// the button pictures, the search box's placeholder and search, the minimise and tray
// buttons' effect on the other windows, and the menu's volume steps, show and exit.
#include "main_window_fixture.h"

#include "app/config.h"
#include "player/meter.h"
#include "platform/lrc.h"
#include "platform/shell.h"
#include "platform/vsflexgrid.h"

#include <functional>

namespace {

// The address every state helper gives the player; the states themselves come from what the test
// makes the scripted engine report, not from anything fetched from it.
const QString kSongUrl = QStringLiteral("http://127.0.0.1:9/song.mp3");
// The search box's own prompt, shown while it is empty; a search on exactly this text is refused
// like a blank one.
const QString kPlaceholder = QStringLiteral("输入歌名、歌手...");

// Each test gets a freshly loaded main window and the scripted engine behind its player. The flags
// that SearchStarted and the minimise test read are reset first, so each test sees only what it
// changed itself.
class Buttons : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        fm = &LoadMain();
        // The tests drive the player through ScriptedEngine's calls and read its counters, so any
        // other engine fails here instead of crashing later on a null pointer.
        engine = dynamic_cast<ScriptedEngine *>(fm->MP->engine());
        ASSERT_NE(engine, nullptr);
        SongSource = 0;
        RadioListActive = true;
        DockedAtTop = false;
        MarqueeOneWay = false;
    }

    void TearDown() override
    {
        // The hook set in SmallControlsSetTheirPicturesAndFlags captures a local list by
        // reference; clearing it keeps that lambda from running after the list is gone.
        rt::SetShellOpenHook({});
        MainWindowFixture::TearDown();
    }

    // The player's states, reached the way the engine reports them.
    void Connecting() { fm->MP->setURL(kSongUrl); }
    // Reaches buffering through started, loaded(200) and buffering(true, 40) without playThrough,
    // so the player is never in the playing state.
    void Buffering()
    {
        Connecting();
        engine->started();
        engine->loaded(200);
        engine->buffering(true, 40);
    }
    // An ASSERT inside a helper ends only the helper: the calling test records the failure and
    // runs on.
    void Playing()
    {
        Connecting();
        engine->playThrough(200);
        ASSERT_EQ(fm->MP->playState(), rt::mpsPlaying);
    }
    // Paused is reached from playing, so the engine has loaded and started the song before the
    // pause.
    void Paused()
    {
        Playing();
        fm->MP->controls.pause();
        ASSERT_EQ(fm->MP->playState(), rt::mpsPaused);
    }
    // Stopped is likewise reached from playing, through the player's own stop control.
    void Stopped()
    {
        Playing();
        fm->MP->controls.stop();
        ASSERT_EQ(fm->MP->playState(), rt::mpsStopped);
    }

    // Mouse events at (10, 10) for button index; Move passes button 0 and Press defaults to 1, the
    // left button, which the placeholder test shows is the one that counts.
    void Move(int index) { fm->I1_MouseMove(index, 0, 0, 10, 10); }
    void Press(int index, int button = 1) { fm->I1_MouseDown(index, button, 0, 10, 10); }
    // True when button index shows the same picture as holder; holders I2, I4 and I3 give a
    // button's normal, hovered and pressed looks.
    bool Shows(int index, rt::Image *holder) const { return fm->I1[index]->Picture() == holder->Picture(); }

    // Types the text into the search box and presses Enter.
    void SearchByEnter(const QString &text)
    {
        fm->txtKey->setText(text);
        // 13 is Enter; the key goes in a variable because txtKey_KeyPress takes it by reference,
        // and KeywordSearchRunsOnlyForRealWords checks that another key comes back unchanged.
        int key = 13;
        fm->txtKey_KeyPress(key);
    }
    // A search counts as started only when all three hold together: song source 2, the radio list
    // inactive and the list window's tab 1 selected.
    bool SearchStarted() const { return SongSource == 2 && !RadioListActive && SelectedTab == 1; }
    // Puts the three search marks back as SetUp left them, so one case's search cannot pass for
    // the next one's.
    void ForgetSearch()
    {
        SongSource = 0;
        RadioListActive = true;
        frmList->TabSel(0);
    }

    // The elaborated type is needed because the global frmMain, used below as frmMain.IsLoaded(),
    // hides the class name.
    class frmMain *fm = nullptr;
    ScriptedEngine *engine = nullptr;
};

// Indexes 3, 12 and -1 bear no command. The pause look on button 2, Timer1 running and Timer3
// stopped are markers that play/pause or the top-edge slide would change.
TEST_F(Buttons, IndexesWithoutACommandChangeNothing)
{
    Playing();
    fm->Timer1.setEnabled(true);
    fm->I1[2]->setPicture(fm->I2[3]->Picture());
    const QString status = fm->Echo1->Caption();
    const int pauses = engine->pauses, stops = engine->stops;

    for (int index : {3, 12, -1}) {
        fm->I1_Click(index);
        EXPECT_EQ(fm->MP->playState(), rt::mpsPlaying) << index;
        EXPECT_EQ(engine->pauses, pauses) << index;
        EXPECT_EQ(engine->stops, stops) << index;
        EXPECT_FALSE(fm->MP->settings.mute()) << index;
        EXPECT_TRUE(fm->Timer1.Enabled()) << index;
        EXPECT_FALSE(fm->Timer3.Enabled()) << index;
        EXPECT_EQ(fm->Echo1->Caption(), status) << index;
        EXPECT_TRUE(Shows(2, fm->I2[3])) << index;
        EXPECT_TRUE(fm->Visible()) << index;
        EXPECT_EQ(fm->WindowState(), 0) << index;
    }
    // ends counts program endings; CloseStopsTheShownMeterAndEndsTheProgram shows the close
    // command raising it to 1.
    EXPECT_EQ(ends, 0);
}

TEST_F(Buttons, PreviousAndNextFromTheButtonsAndTheCommandMenu)
{
    // Rows 1 to 3 get a title in column 1 and a path in column 4; the last load the engine
    // received tells which row was played.
    VSFlexGrid &songs = *frmList->MSF;
    for (int r = 1; r <= 3; ++r) {
        songs.setTextMatrix(r, 1, QStringLiteral("song %1").arg(r));
        songs.setTextMatrix(r, 4, QStringLiteral("/music/%1.mp3").arg(r));
    }
    struct Case {
        const char *what;
        std::function<void()> press;
        int played; // the row that plays after the press, from row 2
    };
    const Case cases[] = {
        {"previous button", [this] { fm->I1_Click(1); }, 1},
        {"next button", [this] { fm->I1_Click(5); }, 3},
        {"menu item previous", [] { Menu->mnuControls_Click(2); }, 1},
        {"menu item next", [] { Menu->mnuControls_Click(3); }, 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Reset before each case, because each press moves the playing row away from 2.
        PlayingList = 1;
        PlayingRow = 2;
        c.press();
        EXPECT_EQ(PlayingRow, c.played);
        ASSERT_FALSE(engine->loads.isEmpty());
        EXPECT_EQ(engine->loads.last(), QStringLiteral("/music/%1.mp3").arg(c.played));
    }
}

TEST_F(Buttons, TopEdgeButtonSlidesUpAndIndexSevenTogglesTheListWindow)
{
    // A slide down under way (Timer4) must give way to the slide up that index 6 starts with
    // Timer3.
    fm->Timer4.setEnabled(true); // a slide down under way gives way
    fm->I1_Click(6);
    EXPECT_TRUE(fm->Timer3.Enabled());
    EXPECT_FALSE(fm->Timer4.Enabled());
    // Stopped so the slide does not move the window while the list toggle is checked.
    fm->Timer3.setEnabled(false);

    // No button bears index 7: it only inverts the list window, pictures untouched.
    const bool shown = frmList->Visible();
    const rt::Picture listLook = fm->list->Picture();
    ASSERT_FALSE(listLook.isNull());
    fm->I1_Click(7);
    EXPECT_EQ(frmList->Visible(), !shown);
    EXPECT_TRUE(fm->list->Picture() == listLook);
    fm->I1_Click(7);
    EXPECT_EQ(frmList->Visible(), shown);
}

TEST_F(Buttons, AFailingStepEndsTheCommandAndTheStepsBeforeItStayDone)
{
    Playing();
    fm->Timer1.setEnabled(true);
    fm->Timer6.setEnabled(true);
    fm->P1[0]->setLeft(2000);
    fm->down[0]->show();
    LrcLoaded = true;
    LrcOffset = 500;
    const int stops = engine->stops;
    delete fm->B1.get(); // stop fails when it comes to the filled track

    // Index 4 is stop. The checks below split its steps into those done before the missing track
    // was reached and those never reached.
    fm->I1_Click(4);
    // Done before the failure.
    EXPECT_EQ(engine->stops, stops + 1);
    EXPECT_FALSE(fm->Timer1.Enabled());
    EXPECT_EQ(fm->Echo1->Caption(), QStringLiteral("停止播放"));
    EXPECT_FALSE(fm->down[0]->Visible());
    EXPECT_DOUBLE_EQ(fm->P1[0]->Left(), 240);
    // Skipped after it.
    EXPECT_TRUE(LrcLoaded);
    EXPECT_EQ(LrcOffset, 500);
    EXPECT_TRUE(fm->Timer6.Enabled());
    // Turned off by hand, since the stop command never got to it.
    fm->Timer6.setEnabled(false);
}

TEST_F(Buttons, PlayPauseIssuesPlayInEveryStateButPlaying)
{
    const std::pair<const char *, std::function<void()>> states[] = {
        {"stopped", [this] { Stopped(); }},
        {"paused", [this] { Paused(); }},
        {"buffering", [this] { Buffering(); }},
        {"connecting", [this] { Connecting(); }},
    };
    // Every state starts with both timers off, so the only way they can be running afterwards is
    // through the play command that index 2 issues.
    for (const auto &[name, reach] : states) {
        reach();
        fm->Timer1.setEnabled(false);
        fm->Timer2.setEnabled(false);
        const int pauses = engine->pauses;
        const int plays = engine->plays;
        const int loads = static_cast<int>(engine->loads.size());

        fm->I1_Click(2);
        EXPECT_EQ(engine->pauses, pauses) << name;
        EXPECT_TRUE(fm->Timer1.Enabled()) << name;
        EXPECT_TRUE(fm->Timer2.Enabled()) << name;
        // A paused song resumes with one more play and no new load; a stopped one is loaded again,
        // as the check below shows.
        if (QLatin1String(name) == QLatin1String("paused")) {
            EXPECT_EQ(engine->plays, plays + 1) << name;
        }
        if (QLatin1String(name) == QLatin1String("stopped")) {
            EXPECT_EQ(engine->loads.size(), loads + 1) << name; // played from the start again
        }
        // Each case ends stopped, so the next state is reached from the same place.
        fm->MP->controls.stop();
    }
}

TEST_F(Buttons, PauseSetsStatusAndTaskbarTextWhileStopKeepsTheTaskbarText)
{
    Playing();
    fm->Timer1.setEnabled(true);
    fm->Timer2.setEnabled(true);
    fm->Timer6.setEnabled(true);
    fm->Echo1->setLeft(500);

    // Pause moves the status text from 500 to 1800 and puts the play look back on button 2.
    fm->I1_Click(2);
    EXPECT_EQ(engine->pauses, 1);
    EXPECT_EQ(fm->Echo1->Caption(), QStringLiteral("暂停播放"));
    EXPECT_EQ(fm->Caption(), QStringLiteral("暂停播放"));
    EXPECT_DOUBLE_EQ(fm->Echo1->Left(), 1800);
    EXPECT_TRUE(Shows(2, fm->I2[2]));
    EXPECT_FALSE(fm->Timer1.Enabled());
    EXPECT_FALSE(fm->Timer2.Enabled());
    EXPECT_FALSE(fm->Timer6.Enabled());

    // Stop: the display back to its idle state, the task-bar text as it was.
    fm->setCaption(QStringLiteral("a song - a singer"));
    // The caption set just above is what stop must leave on the task bar, unlike pause, which
    // writes its own.
    Playing();
    fm->Timer1.setEnabled(true);
    fm->Timer2.setEnabled(true);
    fm->Timer6.setEnabled(true);
    fm->Echo->setCaption(QStringLiteral("01:23"));
    fm->Echo1->setLeft(500);
    fm->down[0]->show();
    fm->I1[2]->setPicture(fm->I2[3]->Picture());
    fm->P1[0]->setLeft(2000);
    fm->B1->setWidth(1700);
    LrcLoaded = true;
    LrcOffset = 500;
    const int stops = engine->stops;

    // Stop resets the display: time to 00:00, knob P1 to 240, the filled track B1 to 135 wide with
    // Line1 drawn from 10 to 30 past its left edge, and the lyrics back to their idle message.
    fm->I1_Click(4);
    EXPECT_EQ(engine->stops, stops + 1);
    EXPECT_EQ(fm->MP->playState(), rt::mpsStopped);
    EXPECT_EQ(fm->Echo->Caption(), QStringLiteral("00:00"));
    EXPECT_EQ(fm->Echo1->Caption(), QStringLiteral("停止播放"));
    EXPECT_DOUBLE_EQ(fm->Echo1->Left(), 1800);
    EXPECT_EQ(fm->Caption(), QStringLiteral("a song - a singer"));
    EXPECT_FALSE(fm->down[0]->Visible());
    EXPECT_TRUE(Shows(2, fm->I2[2]));
    EXPECT_DOUBLE_EQ(fm->P1[0]->Left(), 240);
    EXPECT_DOUBLE_EQ(fm->B1->Width(), 135);
    EXPECT_DOUBLE_EQ(fm->Line1->X1(), fm->B1->Left() + 10);
    EXPECT_DOUBLE_EQ(fm->Line1->X2(), fm->B1->Left() + 30);
    EXPECT_FALSE(LrcLoaded);
    EXPECT_EQ(LrcOffset, 0);
    EXPECT_EQ(frmLrc->LRC1->MessageLines(), QStringList{QStringLiteral("Chartwave歌词秀")});
    EXPECT_FALSE(fm->Timer1.Enabled());
    EXPECT_FALSE(fm->Timer2.Enabled());
    EXPECT_FALSE(fm->Timer6.Enabled());
}

TEST_F(Buttons, MuteTwiceRestoresTheSoundAndTheMutePicturesFollow)
{
    fm->I1_Click(0);
    EXPECT_TRUE(fm->MP->settings.mute());
    EXPECT_TRUE(engine->muted);
    EXPECT_TRUE(Shows(0, fm->soundno));

    Move(0);
    EXPECT_TRUE(Shows(0, fm->sound1no));
    // A press with button 2 leaves the hovered mute picture in place; only the left press shows
    // the pressed one.
    Press(0, 2); // another button: no picture
    EXPECT_TRUE(Shows(0, fm->sound1no));
    Press(0);
    EXPECT_TRUE(Shows(0, fm->sound2no));
    Move(1); // another button leaves the mute button alone
    EXPECT_TRUE(Shows(0, fm->sound2no));
    EXPECT_TRUE(Shows(1, fm->I4[1]));

    fm->I1_Click(0);
    EXPECT_FALSE(fm->MP->settings.mute());
    EXPECT_FALSE(engine->muted);
    EXPECT_TRUE(Shows(0, fm->sound));
    Move(0);
    EXPECT_TRUE(Shows(0, fm->I4[0]));
    Press(0);
    EXPECT_TRUE(Shows(0, fm->I3[0]));
}

TEST_F(Buttons, PlayPausePicturesFollowThePlayState)
{
    // Hovered while idle, button 2 shows the play look I4[2]; while playing it shows the pause
    // looks at slot 3.
    Move(2);
    EXPECT_TRUE(Shows(2, fm->I4[2]));
    Playing();
    Move(2);
    EXPECT_TRUE(Shows(2, fm->I4[3]));
    Press(2);
    EXPECT_TRUE(Shows(2, fm->I3[2]));

    // The skin background's reset: normal looks, pause look while playing, muted picture.
    fm->MP->settings.setMute(true);
    // Resets every button to its normal look, except that button 2 keeps the pause look while
    // playing and button 0 keeps the muted picture.
    fm->RestoreButtonLooks();
    EXPECT_TRUE(Shows(2, fm->I2[3]));
    EXPECT_TRUE(Shows(0, fm->soundno));
    for (int i : {1, 4, 5, 6, 8, 9, 10, 11})
        EXPECT_TRUE(Shows(i, fm->I2[i])) << i;
}

TEST_F(Buttons, SmallControlsSetTheirPicturesAndFlags)
{
    fm->txtKey_MouseMove(0, 0, 10, 10);
    EXPECT_TRUE(Shows(9, fm->I2[9]));
    fm->Echo1_MouseMove(0, 0, 10, 10);
    EXPECT_EQ(fm->down[0]->Picture(), fm->down[2]->Picture());
    fm->ID3TAG_MouseMove(0, 0, 0, 10, 10);
    EXPECT_EQ(fm->ID3TAG[0]->Picture(), fm->ID3TAG[2]->Picture());
    fm->ID3TAG_Click(0);
    EXPECT_EQ(fm->ID3TAG[0]->Picture(), fm->ID3TAG[1]->Picture());
    // The tag window opens modeless and topmost, 345 twips below the main window's
    // top, centred over it; its close button unloads it.
    ASSERT_TRUE(frmID3Tag.IsLoaded());
    EXPECT_TRUE(frmID3Tag->Visible());
    EXPECT_TRUE(frmID3Tag->Topmost());
    EXPECT_EQ(frmID3Tag->Top(), fm->Top() + 345);
    EXPECT_EQ(frmID3Tag->Left(), fm->Left() + (fm->Width() - frmID3Tag->Width()) / 2);
    frmID3Tag->T1_Click();
    EXPECT_FALSE(frmID3Tag.IsLoaded());
    // Each click inverts MarqueeOneWay, so two clicks put it back.
    fm->Echo1_Click();
    EXPECT_TRUE(MarqueeOneWay);
    fm->Echo1_Click();
    EXPECT_FALSE(MarqueeOneWay);

    QStringList opened;
    rt::SetShellOpenHook([&](const QString &target) { opened << target; });
    // The download entry of the sites file is the address that Image2 opens through the shell.
    WriteProgramFile(QStringLiteral("bin/sites.ini"),
                     {QStringLiteral("[sites]"), QStringLiteral("download=http://127.0.0.1:9/download.html")});
    fm->Image2_Click();
    EXPECT_EQ(opened, QStringList{QStringLiteral("http://127.0.0.1:9/download.html")});
}

TEST_F(Buttons, KeywordSearchRunsOnlyForRealWords)
{
    struct Case {
        QString text;
        bool searches;
    };
    // Blank text, empty text and the prompt search nothing; padded words do. Each is tried by
    // Enter and by button 9.
    const Case cases[] = {
        {QStringLiteral("   "), false},
        {QString(), false},
        {kPlaceholder, false},
        {QStringLiteral("  a song  "), true},
    };
    for (const Case &c : cases) {
        ForgetSearch();
        SearchByEnter(c.text);
        EXPECT_EQ(SearchStarted(), c.searches) << "Enter: [" << c.text.toStdString() << "]";
        ForgetSearch();
        fm->txtKey->setText(c.text);
        fm->I1_Click(9);
        EXPECT_EQ(SearchStarted(), c.searches) << "button: [" << c.text.toStdString() << "]";
    }

    // Other keys reach the box unchanged and search nothing.
    ForgetSearch();
    fm->txtKey->setText(QStringLiteral("a song"));
    int key = 'x';
    fm->txtKey_KeyPress(key);
    EXPECT_EQ(key, 'x');
    EXPECT_FALSE(SearchStarted());
}

TEST_F(Buttons, PlaceholderLeavesOnlyByALeftPressAndComesBackToAnEmptyBox)
{
    ASSERT_EQ(fm->txtKey->Text(), kPlaceholder);
    // The right press (2) keeps the prompt; only the left press clears it.
    fm->txtKey_MouseDown(2, 0, 10, 10);
    EXPECT_EQ(fm->txtKey->Text(), kPlaceholder);
    fm->txtKey_MouseDown(1, 0, 10, 10);
    EXPECT_EQ(fm->txtKey->Text(), QString());
    fm->txtKey_LostFocus();
    EXPECT_EQ(fm->txtKey->Text(), kPlaceholder);

    // A space is not an empty box, so losing focus keeps it; a left press clears only the prompt,
    // never real words.
    fm->txtKey->setText(QStringLiteral(" "));
    fm->txtKey_LostFocus();
    EXPECT_EQ(fm->txtKey->Text(), QStringLiteral(" "));
    fm->txtKey->setText(QStringLiteral("words"));
    fm->txtKey_MouseDown(1, 0, 10, 10);
    EXPECT_EQ(fm->txtKey->Text(), QStringLiteral("words"));
}

TEST_F(Buttons, MinimiseClosesTheLyricsAndSingerWindowsAndLeavesTheVideoWindow)
{
    MTV->Show();
    frmNet->Show();
    frmLrc->Show();
    Menu->more[0].Checked = true;
    SingerInfoShown = true;
    fm->Timer3.setEnabled(true);
    fm->Timer4.setEnabled(true);
    fm->Timer5.setEnabled(true);
    DockedAtTop = true;
    // Removed first so that the settings checked below can only have been written by this click.
    QFile::remove(rt::AppPath() + QStringLiteral("bin/config.ini"));
    ASSERT_TRUE(frmLrc->Visible());
    ASSERT_TRUE(frmNet->Visible());

    // Index 10 minimises. It stops the three slide timers, undocks, hides the lyrics and singer
    // windows, unchecks their menu entries and saves them as hidden, while the video window stays
    // shown.
    fm->I1_Click(10);
    EXPECT_EQ(fm->WindowState(), 1);
    EXPECT_FALSE(fm->Timer3.Enabled());
    EXPECT_FALSE(fm->Timer4.Enabled());
    EXPECT_FALSE(fm->Timer5.Enabled());
    EXPECT_FALSE(DockedAtTop);
    EXPECT_FALSE(frmLrc->Visible());
    EXPECT_FALSE(frmNet->Visible());
    EXPECT_EQ(fm->Menus[0]->Picture(), fm->Menus2[0]->Picture());
    EXPECT_EQ(fm->Menus[1]->Picture(), fm->Menus2[1]->Picture());
    EXPECT_FALSE(Menu->more[0].Checked);
    EXPECT_FALSE(SingerInfoShown);
    const QByteArray config = ReadProgramFile(QStringLiteral("bin/config.ini"));
    EXPECT_TRUE(config.contains("showlrc=false"));
    EXPECT_TRUE(config.contains("showartist=false"));
    EXPECT_TRUE(MTV->Visible());
    EXPECT_FALSE(frmList->Visible());
}

TEST_F(Buttons, HideToTrayHidesEveryWindowButVideoAndAboutThenItself)
{
    frmList->Show();
    frmstate->Show();
    PicList->Show();
    QQPai->Show();
    Detail->Show();
    LrcDown->Show();
    LrcDown->setTopmost(true);
    MTV->Show();
    About->Show();

    // Index 11 hides every listed window, drops LrcDown's topmost flag, and hides the main window
    // last; the video and about windows stay shown.
    fm->I1_Click(11);
    for (rt::Form *f : std::initializer_list<rt::Form *>{&*frmList, &*frmstate, &*PicList, &*QQPai, &*Detail, &*LrcDown,
                                                         &*frmLrc, &*frmNet})
        EXPECT_FALSE(f->Visible()) << f->Caption().toStdString();
    EXPECT_FALSE(LrcDown->Topmost());
    EXPECT_TRUE(MTV->Visible());
    EXPECT_TRUE(About->Visible());
    EXPECT_FALSE(fm->Visible());

    // The command menu's "显示界面" brings it back in its normal state.
    Menu->mnuControls_Click(7);
    EXPECT_TRUE(fm->Visible());
    EXPECT_EQ(fm->WindowState(), 0);
}

TEST_F(Buttons, CloseStopsTheShownMeterAndEndsTheProgram)
{
    // The player hidden and Frame1 shown puts the meter on show, so close must stop its open wave
    // input.
    fm->MP->hide();
    fm->Frame1->show();
    StartWaveIn();
    fm->I1_Click(8);
    EXPECT_FALSE(WaveInOpen());
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(frmMain.IsLoaded());
}

TEST_F(Buttons, CommandMenuVolumeStepsStayWithinRangeAndMoveTheKnob)
{
    struct Case {
        int from, index, to;
    };
    // Index 4 adds 5 and index 5 takes 5, held within 0 to 100: 97 goes to 100, not 102, and 3
    // goes to 0.
    const Case cases[] = {{97, 4, 100}, {100, 4, 100}, {45, 4, 50}, {95, 4, 100},
                          {3, 5, 0},    {0, 5, 0},     {50, 5, 45}, {5, 5, 0}};
    for (const Case &c : cases) {
        fm->MP->settings.setVolume(c.from);
        Menu->mnuControls_Click(c.index);
        EXPECT_EQ(fm->MP->settings.volume(), c.to) << c.from << " " << c.index;
        // The knob sits at 2360 plus the volume over 0.122, so 100 gives about 3179.67, within
        // 3180; the bar B2 reaches from 2350 to the knob, 10 wide at volume 0.
        EXPECT_NEAR(fm->P2[0]->Left(), 2360 + c.to / 0.122, 1e-6) << c.from;
        EXPECT_NEAR(fm->B2->Width(), fm->P2[0]->Left() - 2350, 1e-6) << c.from;
    }
    EXPECT_LE(fm->P2[0]->Left(), 3180);
    EXPECT_FALSE(fm->MP->settings.mute());
}

TEST_F(Buttons, CommandMenuForwardsToTheButtons)
{
    Playing();
    // Menu items 0, 1, 6 and 8 run play/pause, stop, mute and close, while 9 runs nothing and ends
    // stays 0.
    Menu->mnuControls_Click(0);
    EXPECT_EQ(fm->MP->playState(), rt::mpsPaused);
    Menu->mnuControls_Click(1);
    EXPECT_EQ(fm->Echo1->Caption(), QStringLiteral("停止播放"));
    Menu->mnuControls_Click(6);
    EXPECT_TRUE(fm->MP->settings.mute());
    Menu->mnuControls_Click(9); // no such command
    EXPECT_EQ(ends, 0);
    Menu->mnuControls_Click(8);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(frmMain.IsLoaded());
}

} // namespace
