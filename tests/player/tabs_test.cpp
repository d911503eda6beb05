// The side-window tabs, the video button and the list button of the main window:
// which windows each opening hides, the show-singer option, the lyrics reload, the
// singer lookup, the album pages, the video search and the list window's place.
#include "main_window_fixture.h"

#include "app/config.h"
#include "app/iniCLS.h"
#include "lyrics/lrcfiles.h"
#include "platform/lrc.h"

#include <QFile>

namespace {

// Fixture for the main window's tab, video and list buttons. Each test starts with the main form
// loaded, the six side forms hidden, no playing song or source, an empty title and singer, both
// tab flags and the show-singer option off, and album page loads recorded rather than run.
class Tabs : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        // Kept as a plain pointer to the loaded main form so each test can call its handlers
        // directly.
        fm = &LoadMain();
        // Every tab test reads visibility against this all-hidden start, so any window that shows
        // afterwards was opened by the click under test.
        for (rt::Form *f : {static_cast<rt::Form *>(&frmLrc.peek()), static_cast<rt::Form *>(&frmNet.peek()),
                            static_cast<rt::Form *>(&PicList.peek()), static_cast<rt::Form *>(&QQPai.peek()),
                            static_cast<rt::Form *>(&MTV.peek()), static_cast<rt::Form *>(&frmstate.peek())})
            f->setVisible(false);
        PlayingList = 0;
        SongSource = 0;
        CurrentTitle.clear();
        CurrentSinger.clear();
        SingerInfoShown = false;
        PictureTabActive = false;
        AlbumTabActive = false;
        // The show-singer option starts off, so the singer tab's opening is seen to switch it on.
        Menu->more[0].Checked = false;
        Menu->NZT3 = 0;
        // The album tab's page request goes into albumPages instead of loading anything, so tests
        // can count the loads and see which page each asked for.
        Menu->mnuIcos.Click = [this](int index) { albumPages.append(index); };
    }

    // Reads a value back from the configuration file the window writes, so tests check what the
    // clicks stored rather than what the form shows.
    static QString Config(const QString &section, const QString &key)
    {
        iniCLS ini;
        ini.SpecifyIni(ConfigFilePath());
        return ini.ReadString(section, key);
    }

    // Writes a lyrics file and shows it in the lyrics display.
    static void ShowLyricsFile(const QString &path)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Two timed lines with CRLF endings are enough for the lyrics control to accept the file.
        f.write("[00:01.00]one\r\n[01:30.00]two\r\n");
        f.close();
        // Both asserts guard the reload test, which decides whether a reload happened by comparing
        // LoadedFile with this path.
        ASSERT_TRUE(frmLrc->LRC1->LoadLrcFile(path));
        ASSERT_EQ(frmLrc->LRC1->LoadedFile(), path);
    }

    class frmMain *fm = nullptr;
    // Page indices passed to the album menu's click, in call order.
    QList<int> albumPages;
};

TEST_F(Tabs, LyricsTabClosesAndWritesShowlrcFalse)
{
    frmLrc->setVisible(true);
    frmNet->setVisible(false);
    // Set before the click so the test can show that closing the lyrics tab leaves the option
    // alone.
    Menu->more[0].Checked = true;
    fm->Menus_Click(0);
    EXPECT_FALSE(frmLrc->Visible());
    EXPECT_EQ(Config(QStringLiteral("defaultsets"), QStringLiteral("showlrc")), QStringLiteral("false"));
    // Nothing else changes.
    EXPECT_TRUE(Menu->more[0].Checked);

    fm->Menus_Click(0);
    EXPECT_TRUE(frmLrc->Visible());
    EXPECT_EQ(Config(QStringLiteral("defaultsets"), QStringLiteral("showlrc")), QStringLiteral("true"));
}

// Each case opens one tab while every other side window shows. The option starts opposite to its
// expected end value, so a change or a wrongful change is visible: tab 1 starts at false and must
// end true, while tab 0 starts at true and must stay true.
TEST_F(Tabs, EveryOpeningHidesTheOthersAndOnlyTheSingerTabSetsTheOption)
{
    struct Case {
        int tab;
        rt::Form *opened;
        bool option;
    };
    const Case cases[] = {{0, &frmLrc.peek(), false},
                          {1, &frmNet.peek(), true},
                          {2, &PicList.peek(), false},
                          {3, &QQPai.peek(), false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tab);
        // Only the tab's own window starts hidden, so the click is an opening and not a closing.
        for (rt::Form *f : {static_cast<rt::Form *>(&frmLrc.peek()), static_cast<rt::Form *>(&frmNet.peek()),
                            static_cast<rt::Form *>(&PicList.peek()), static_cast<rt::Form *>(&QQPai.peek()),
                            static_cast<rt::Form *>(&MTV.peek()), static_cast<rt::Form *>(&frmstate.peek())})
            f->setVisible(f != c.opened);
        Menu->more[0].Checked = !c.option;
        fm->Menus_Click(c.tab);
        EXPECT_TRUE(c.opened->Visible());
        for (rt::Form *f : {static_cast<rt::Form *>(&frmLrc.peek()), static_cast<rt::Form *>(&frmNet.peek()),
                            static_cast<rt::Form *>(&PicList.peek()), static_cast<rt::Form *>(&QQPai.peek()),
                            static_cast<rt::Form *>(&MTV.peek()), static_cast<rt::Form *>(&frmstate.peek())})
            if (f != c.opened) {
                EXPECT_FALSE(f->Visible());
            }
        EXPECT_EQ(Menu->more[0].Checked, c.option);
    }
}

// A reload happens only when a song is chosen (PlayingList not 0), the source is not 11, and the
// lyrics shown are not the current song's file. All three conditions must hold, as the cases show.
TEST_F(Tabs, LyricsTabReloadsOnlyAnotherSongsLyrics)
{
    CurrentTitle = QStringLiteral("Song A");
    // The file the current title maps to; with it shown, opening the tab must keep it loaded.
    const QString current = LyricsFilePath(CurrentTitle);
    const QString other = rt::AppPath() + QStringLiteral("Lrc/other.lrc");
    struct Case {
        const char *what;
        QString shown;
        int playingList;
        int source;
        bool reload;
        // Cases use "Song A" unless they give their own title, as the last one does.
        QString title = QStringLiteral("Song A");
    };
    const Case cases[] = {
        {"the current song's lyrics shown", current, 1, 0, false},
        {"no current song", other, 0, 0, false},
        {"a radio station", other, 1, 11, false},
        {"another song's lyrics shown", other, 1, 0, true},
        {"a title that makes no file name", other, 1, 0, true, QStringLiteral("AC/DC")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Hidden before each case so the click always opens the tab.
        frmLrc->setVisible(false);
        ShowLyricsFile(c.shown);
        CurrentTitle = c.title;
        PlayingList = c.playingList;
        SongSource = c.source;
        fm->Menus_Click(0);
        ASSERT_TRUE(frmLrc->Visible());
        // A reload clears the display first; the other song's file is not loaded again.
        EXPECT_EQ(frmLrc->LRC1->LoadedFile() == c.shown, !c.reload);
    }
}

// With a song chosen but nothing playing, the singer tab shows and switches the option on without
// starting a lookup. The second click undoes all of it and stores false.
TEST_F(Tabs, SingerTabWhileIdleShowsWithoutLookupAndClosingSwitchesTheOptionOff)
{
    PlayingList = 1; // a song is chosen but the player does not play
    fm->Menus_Click(1);
    EXPECT_TRUE(frmNet->Visible());
    EXPECT_TRUE(Menu->more[0].Checked);
    EXPECT_TRUE(SingerInfoShown);
    EXPECT_FALSE(frmNet->L1->Visible()); // no lookup began
    EXPECT_EQ(Config(QStringLiteral("defaultsets"), QStringLiteral("showartist")), QStringLiteral("true"));

    fm->Menus_Click(1);
    EXPECT_FALSE(frmNet->Visible());
    EXPECT_FALSE(Menu->more[0].Checked);
    EXPECT_FALSE(SingerInfoShown);
    EXPECT_EQ(Config(QStringLiteral("defaultsets"), QStringLiteral("showartist")), QStringLiteral("false"));
}

// Opening the pictures tab sets its own flag and clears the album flag, so at most one of the two
// is active after it. A second click closes the tab again.
TEST_F(Tabs, PicturesTabTakesTheSharedPlace)
{
    AlbumTabActive = true;
    fm->Menus_Click(2);
    EXPECT_TRUE(PicList->Visible());
    EXPECT_TRUE(PictureTabActive);
    EXPECT_FALSE(AlbumTabActive);
    EXPECT_EQ(PicList->Text1->Text(), QString()); // empty singer: the search does nothing
    fm->Menus_Click(2);
    EXPECT_FALSE(PicList->Visible());
    EXPECT_FALSE(PictureTabActive);
}

// The first opening asks for page 1 and sets NZT3 to 1. Later openings ask again only while the
// loading strip Frame3 shows.
TEST_F(Tabs, AlbumTabLoadsTheFirstPageOnceUnlessStillLoading)
{
    fm->Menus_Click(3);
    EXPECT_TRUE(QQPai->Visible());
    EXPECT_TRUE(AlbumTabActive);
    EXPECT_EQ(albumPages, QList<int>{1});
    // NZT3 is 1 after the first opening.
    EXPECT_EQ(Menu->NZT3, 1);

    // Closing by the tab also hides the album popup.
    Detail->setVisible(true);
    fm->Menus_Click(3);
    EXPECT_FALSE(QQPai->Visible());
    EXPECT_FALSE(AlbumTabActive);
    EXPECT_FALSE(Detail->Visible());

    // A later opening loads nothing while the loading strip is gone ...
    QQPai->Frame3->setVisible(false);
    fm->Menus_Click(3);
    EXPECT_EQ(albumPages, QList<int>{1});
    // ... and loads again while it still shows.
    fm->Menus_Click(3);
    QQPai->Frame3->setVisible(true);
    fm->Menus_Click(3);
    // The second load also asks for page 1.
    EXPECT_EQ(albumPages, (QList<int>{1, 1}));

    // Another tab hides the album window but not the popup.
    Detail->setVisible(true);
    fm->Menus_Click(0);
    EXPECT_FALSE(QQPai->Visible());
    EXPECT_TRUE(Detail->Visible());
}

TEST_F(Tabs, IndexOutsideTheTabsWritesNothing)
{
    // The file is removed first, so a write by either out-of-range index would show as the file
    // existing again.
    QFile::remove(ConfigFilePath());
    fm->Menus_Click(4);
    fm->Menus_Click(-1);
    EXPECT_FALSE(QFile::exists(ConfigFilePath()));
}

// Both clicks toggle the video window and run the search, and both write the configuration file.
// Only the click that opens it hides the lyrics window and clears the show-singer option.
TEST_F(Tabs, VideoButtonSearchesEvenWhenItHidesTheWindow)
{
    MTV->Text2->setText(QStringLiteral("some song"));
    for (bool shownBefore : {false, true}) {
        SCOPED_TRACE(shownBefore);
        MTV->setVisible(shownBefore);
        frmLrc->setVisible(true);
        Menu->more[0].Checked = true;
        QFile::remove(ConfigFilePath());
        // The video must be playing here, so the stopped state checked afterwards proves the
        // search stopped it.
        ASSERT_NE(MTV->WMP->playState(), rt::mpsStopped);
        fm->MTV1_Click(0);
        EXPECT_EQ(MTV->Visible(), !shownBefore);
        EXPECT_EQ(frmLrc->Visible(), shownBefore); // only an opening hides the others
        EXPECT_EQ(Menu->more[0].Checked, shownBefore);
        EXPECT_TRUE(QFile::exists(ConfigFilePath()));
        EXPECT_EQ(MTV->WMP->playState(), rt::mpsStopped); // the search stops the video first
        // MTV is unloaded and reset so the second pass gets a fresh form. The search text is set
        // again because the new form would not carry it.
        MTV.Unload();
        MTV.Reset();
        MTV->Text2->setText(QStringLiteral("some song"));
    }
}

// Each click docks the list window at the main window's left edge, just below its bottom, and
// swaps the button's picture. The main window moves to a new place on every pass, from (1500, 900)
// to (1800, 1050), and the list is first moved to (0, 0), so the docking is done by the click.
TEST_F(Tabs, ListButtonDocksUnderTheMainWindowAndRecordsTheState)
{
    frmList->setVisible(true);
    for (int click = 0; click < 2; ++click) {
        SCOPED_TRACE(click);
        fm->Move(1500 + 300 * click, 900 + 150 * click);
        frmList->Move(0, 0);
        const bool wasShown = frmList->Visible();
        fm->list_Click();
        EXPECT_EQ(frmList->Left(), fm->Left());
        EXPECT_EQ(frmList->Top(), fm->Top() + fm->Height());
        EXPECT_EQ(frmList->Visible(), !wasShown);
        // Visible lists use the hide picture and hidden ones the show picture, both from index 0.
        EXPECT_TRUE(fm->list->Picture() ==
                    (frmList->Visible() ? fm->listHide[0]->Picture() : fm->listShow[0]->Picture()));
    }

    // Hidden by the button: the next resize keeps it hidden.
    fm->list_Click();
    ASSERT_FALSE(frmList->Visible());
    fm->Form_Resize();
    EXPECT_FALSE(frmList->Visible());
}

// Pressing the list button while the list is hidden uses listShow[1]. Hovering while it shows uses
// listHide[2]. The video button uses MTV1[2] on hover and MTV1[1] after release.
TEST_F(Tabs, ButtonPictures)
{
    frmList->setVisible(false);
    fm->list_MouseDown(1, 0, 10, 10);
    EXPECT_TRUE(fm->list->Picture() == fm->listShow[1]->Picture());
    frmList->setVisible(true);
    fm->list_MouseMove(0, 0, 10, 10);
    EXPECT_TRUE(fm->list->Picture() == fm->listHide[2]->Picture());

    fm->MTV1_MouseMove(0, 0, 0, 10, 10);
    EXPECT_TRUE(fm->MTV1[0]->Picture() == fm->MTV1[2]->Picture());
    fm->MTV1_MouseUp(0, 1, 0, 10, 10);
    EXPECT_TRUE(fm->MTV1[0]->Picture() == fm->MTV1[1]->Picture());

    // Tab hover: the tab under the pointer active, the others inactive ...
    fm->Timer1.setEnabled(false);
    fm->Menus_MouseMove(2, 0, 0, 10, 10);
    for (int k = 0; k <= 3; ++k)
        EXPECT_TRUE(fm->Menus[k]->Picture() == (k == 2 ? fm->Menus1[k] : fm->Menus2[k])->Picture()) << k;
    // ... but left alone while the heartbeat runs and a tabbed window shows.
    fm->Timer1.setEnabled(true);
    frmLrc->setVisible(true);
    fm->Menus_MouseMove(0, 0, 0, 10, 10);
    EXPECT_TRUE(fm->Menus[0]->Picture() == fm->Menus2[0]->Picture());
    fm->Timer1.setEnabled(false);
}

} // namespace
