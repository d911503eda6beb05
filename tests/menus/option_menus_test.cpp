// The option groups of the settings and mode menus: the marks a click leaves, the
// shared variable it sets, whether the configuration is written, and what a change
// does at once (a new search engine, the singer profile, the lyrics download, the
// play mode).
#include "menus_fixture.h"

#include "info/frmNet.h"
#include "lyrics/frmLrc.h"
#include "lyrics/lrcfiles.h"
#include "platform/lrc.h"

namespace {

// Collects the indexes of the checked items in the order Indexes() gives them, so a test can
// compare a whole option group's marks at once; a group with nothing checked gives an empty
// vector.
std::vector<int> Marked(const rt::MenuArray &array)
{
    std::vector<int> out;
    for (int i : array.Indexes())
        if (array[i].Checked)
            out.push_back(i);
    return out;
}

// Each test starts with a two-song default list: row 1 "Song" by 周杰伦 and row 2 "Other", both with
// the default /music/<title>.mp3 path from SongLine.
class OptionMenus : public MenusFixture {
protected:
    void SetUp() override
    {
        MenusFixture::SetUp();
        // Written before Start, because loading the program builds the play-list menu from the
        // list files found then.
        WriteProgramFile(QStringLiteral("playlist/default.lst"),
                         {SongLine(QStringLiteral("Song"), QStringLiteral("周杰伦")),
                          SongLine(QStringLiteral("Other"))});
        Start();
    }

    // The play-list row plays (or is paused, or stopped) in the player.
    void PlayListRow(int row, int state = rt::mpsPlaying)
    {
        // Selecting the row and double-clicking it plays it; pausing or stopping happens only
        // after it has played through the scripted engine, and the assertion confirms the state
        // asked for.
        frmList->MSF->setRow(row);
        frmList->MSF_DblClick();
        engine->playThrough(200);
        if (state == rt::mpsPaused)
            fm->MP->controls.pause();
        if (state == rt::mpsStopped)
            fm->MP->controls.stop();
        ASSERT_EQ(fm->MP->playState(), state);
    }

    // Counts the requests whose line begins with "GET /music.so", the path the singer-profile
    // lookup is served on in these tests.
    int SingerLookups() const
    {
        int n = 0;
        for (const QString &r : server.requests())
            n += r.startsWith(QLatin1String("GET /music.so")) ? 1 : 0;
        return n;
    }
};

TEST_F(OptionMenus, ClicksMoveTheMarksSetTheVariableAndWriteStoredOptions)
{
    class Menu &m = *Menu;
    using Handler = void (Menu::*)(int);
    // The cases run in order on one menu, so each expected mark list builds on the ones before.
    // For example, "force update off" leaves {3}, "title and singer on" adds 2 to give {2, 3}, and
    // "focus tracking off" drops 3 to leave {2}.
    const struct Case {
        const char *name;
        rt::MenuArray &group;
        Handler click;
        int index;
        std::vector<int> marks;
        bool written;
        QString key; // a line the configuration then holds
    } cases[] = {
        {"engine Baidu", m.sousuo, &Menu::sousuo_Click, 1, {1}, true, "defaultengine=1"},
        {"engine Baidu again", m.sousuo, &Menu::sousuo_Click, 1, {1}, true, "defaultengine=1"},
        {"engine Soso", m.sousuo, &Menu::sousuo_Click, 2, {2}, true, "defaultengine=2"},
        {"lyrics engine Baidu", m.cige, &Menu::cige_Click, 1, {1}, true, "lrcengine=1"},
        {"lyrics engine site", m.cige, &Menu::cige_Click, 0, {0}, true, "lrcengine=0"},
        {"lyrics engine site again", m.cige, &Menu::cige_Click, 0, {0}, true, "lrcengine=0"},
        {"format rm", m.geshi, &Menu::geshi_Click, 2, {2}, true, "defaultformat=2"},
        {"format all, then mp3", m.geshi, &Menu::geshi_Click, 0, {0}, true, "defaultformat=0"},
        {"mode random", m.mnuModes, &Menu::mnuModes_Click, 4, {4}, true, "typemode=4"},
        {"mode random again", m.mnuModes, &Menu::mnuModes_Click, 4, {4}, true, "typemode=4"},
        {"force update off", m.more, &Menu::more_Click, 1, {3}, true, "forceupdate=false"},
        {"title and singer on", m.more, &Menu::more_Click, 2, {2, 3}, true, "mixsearch=true"},
        {"focus tracking off", m.more, &Menu::more_Click, 3, {2}, true, "focustracking=false"},
        {"error correction 0 off", m.Sets, &Menu::Sets_Click, 0, {1, 2, 3, 4, 5, 7}, false, ""},
        {"error correction 5 off", m.Sets, &Menu::Sets_Click, 5, {1, 2, 3, 4, 7}, false, ""},
        {"error correction 0 on", m.Sets, &Menu::Sets_Click, 0, {0, 1, 2, 3, 4, 7}, false, ""},
        {"lyrics download on", m.Sets, &Menu::Sets_Click, 6, {0, 1, 2, 3, 4, 6, 7}, true, "lrcautodownload=true"},
        {"lyrics check off", m.Sets, &Menu::Sets_Click, 7, {0, 1, 2, 3, 4, 6}, true, "lrcformatcheck=false"},
    };
    // From the defaults: the title-and-singer search off, the lyrics download off.
    m.more[2].Checked = false;
    m.Sets[6].Checked = false;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Removing the configuration first makes ConfigWritten show whether this click alone wrote
        // it; the error-correction items of Sets change their marks without writing.
        RemoveConfig();
        (m.*c.click)(c.index);
        EXPECT_EQ(Marked(c.group), c.marks);
        EXPECT_EQ(ConfigWritten(), c.written);
        if (!c.key.isEmpty()) {
            EXPECT_TRUE(ConfigText().contains(c.key)) << ConfigText().toStdString();
        }
    }
    // The shared variables keep the last choice of each group: Soso is engine 2 and random is mode
    // 4.
    EXPECT_EQ(SearchEngineIndex, 2);
    EXPECT_EQ(PlayMode, 4);
    EXPECT_FALSE(ForceUpdateChecked());
}

// All three engines' result paths answer with a page that has no addresses, so any search ends
// without a playable song.
TEST_F(OptionMenus, ANewEngineMakesThePlayingOnlineRowSearchAfresh)
{
    // Each engine's result page comes (without addresses), so that a song's search is
    // done with.
    for (const char *path : {"/music.so", "/m", "/music.cgi"})
        server.route(QString::fromLatin1(path), FixtureResponse::Text(QStringLiteral("<html>没有结果</html>")));
    SetupResultGrid();
    for (int i = 1; i <= 3; ++i)
        AddResultRow(QStringLiteral("online%1").arg(i), QStringLiteral("s"), QStringLiteral("00:00"), QString());
    frmList->MSF1->setRow(2);
    frmList->MSF1_DblClick();
    ASSERT_EQ(PlayingRow, 2);
    // The baseline request count, used below to tell a new search from a retry of stored
    // addresses.
    const int searches = server.requests().size();

    // Without a new engine a second double-click tries the next stored address.
    frmList->MSF1_DblClick();
    // A repeated double-click on the same row moves to the next stored address instead of
    // searching, so no request is added.
    EXPECT_EQ(StoredAddressIndex, 1);
    EXPECT_EQ(server.requests().size(), searches);

    // Choosing the engine that is already selected still clears PlayingRow, so the next
    // double-click on row 2 starts again at address 0 with a fresh search.
    Menu->sousuo_Click(SearchEngineIndex); // the engine already chosen
    EXPECT_EQ(PlayingRow, 0);
    frmList->MSF1_DblClick();
    EXPECT_EQ(StoredAddressIndex, 0);
    EXPECT_GT(server.requests().size(), searches) << "the row was searched again";
    EXPECT_EQ(PlayingRow, 2);

    // A play-list song keeps its row: the next song follows on from it.
    PlayListRow(2);
    Menu->sousuo_Click(1);
    EXPECT_EQ(PlayingRow, 2);
    EXPECT_EQ(PlayingList, 1);
}

TEST_F(OptionMenus, SingerProfileOnFetchesOnlyWhileAListSongPlays)
{
    // Not found is enough, because the test counts the lookup requests and does not read their
    // answers.
    server.route(QStringLiteral("/music.so"), FixtureResponse::NotFound());
    const struct Case {
        const char *name;
        int state; // 0: no song started
        bool fetches;
    } cases[] = {
        {"nothing played", 0, false},
        {"paused", rt::mpsPaused, false},
        {"stopped", rt::mpsStopped, false},
        {"playing", rt::mpsPlaying, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with the profile off, its window hidden and nothing shown, so
        // more_Click(0) always switches the profile on; only the player state differs from case to
        // case.
        SetSingerProfileOn(false);
        SingerInfoShown = false;
        frmNet->Hide();
        if (c.state != 0)
            PlayListRow(1, c.state);
        frmNet->L1->setCaption(QString()); // no singer shown yet
        server.clearRequests();
        RemoveConfig();
        Menu->more_Click(0);
        EXPECT_TRUE(SingerProfileOn());
        EXPECT_TRUE(frmNet->Visible());
        EXPECT_TRUE(SingerInfoShown);
        EXPECT_EQ(SingerLookups() > 0, c.fetches) << server.requests().join(", ").toStdString();
        EXPECT_TRUE(ConfigText().contains("showartist=true"));
    }

    // After the loop the profile is on, so one more click switches it off, hides the window and
    // stores showartist=false.
    RemoveConfig();
    Menu->more_Click(0);
    EXPECT_FALSE(SingerProfileOn());
    EXPECT_FALSE(frmNet->Visible());
    EXPECT_FALSE(SingerInfoShown);
    EXPECT_TRUE(ConfigText().contains("showartist=false"));
}

TEST_F(OptionMenus, LyricsDownloadOnReloadsOnlyWhenTheShownLyricsAreAnotherFile)
{
    // Writes twenty time tags five seconds apart: i = 13 gives 65 s, written [01:05.00], and the
    // last line, i = 19, is [01:35.00]. It returns the full path of the file.
    auto writeLyrics = [](const QString &title) {
        QStringList lines;
        // Twenty lines over a minute and a half.
        for (int i = 0; i < 20; ++i)
            lines << QStringLiteral("[%1:%2.00]line %3 of the lyrics")
                         .arg(i * 5 / 60, 2, 10, QLatin1Char('0'))
                         .arg(i * 5 % 60, 2, 10, QLatin1Char('0'))
                         .arg(i);
        WriteProgramFile(QStringLiteral("Lrc/") + title + QStringLiteral(".lrc"), lines);
        return rt::AppPath() + QStringLiteral("Lrc/") + title + QStringLiteral(".lrc");
    };
    const QString own = writeLyrics(QStringLiteral("Song"));
    // Its name differs from the song's own file only in letter case; the assertion makes sure
    // lookups for "Song" still reach the exact-case file.
    const QString otherCase = writeLyrics(QStringLiteral("song"));
    ASSERT_EQ(LyricsFilePath(QStringLiteral("Song")), own);

    const struct Case {
        const char *name;
        bool shown;
        int list;
        int source;
        QString loaded;
        bool reloads;
    } cases[] = {
        {"another file", true, 1, 0, otherCase, true},   {"nothing loaded", true, 1, 0, QString(), true},
        {"the song's own file", true, 1, 0, own, false}, {"lyrics window hidden", false, 1, 0, otherCase, false},
        {"no list song", true, 0, 0, otherCase, false},  {"a radio station", true, 2, 11, otherCase, false},
    };
    PlayListRow(1); // "Song"
    // Each case sets the window's visibility, the list, the source and the loaded file, then
    // switches the download from off to on.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        frmLrc->setVisible(c.shown);
        PlayingList = c.list;
        SongSource = c.source;
        if (c.loaded.isEmpty())
            frmLrc->LRC1->ClearLyrics();
        else
            ASSERT_TRUE(frmLrc->LRC1->LoadLrcFile(c.loaded));
        Menu->Sets[6].Checked = false;
        // 1234 is a marker: a reload puts the offset back to 0, so an unchanged offset means
        // nothing was reloaded.
        LrcOffset = 1234; // a reload starts from offset 0
        RemoveConfig();
        Menu->Sets_Click(6);
        EXPECT_EQ(LrcOffset == 0, c.reloads);
        if (c.reloads) {
            EXPECT_EQ(frmLrc->LRC1->LoadedFile(), own);
        }
        EXPECT_TRUE(ConfigWritten());
    }

    // Switching it off reloads nothing.
    frmLrc->Show();
    PlayingList = 1;
    SongSource = 0;
    ASSERT_TRUE(frmLrc->LRC1->LoadLrcFile(otherCase));
    LrcOffset = 1234;
    Menu->Sets_Click(6);
    EXPECT_FALSE(AutoDownloadLyrics());
    EXPECT_EQ(LrcOffset, 1234);
}

TEST_F(OptionMenus, ANewPlayModeWaitsForTheNextSong)
{
    // Changing the mode while a song plays leaves the same URL playing and adds no stop, so the
    // new mode only takes effect at the next song.
    PlayListRow(1);
    const int stops = engine->stops;
    const QString url = fm->MP->URL();
    Menu->mnuModes_Click(1);
    EXPECT_EQ(PlayMode, 1);
    EXPECT_EQ(fm->MP->playState(), rt::mpsPlaying);
    EXPECT_EQ(fm->MP->URL(), url);
    EXPECT_EQ(engine->stops, stops);
}

} // namespace
