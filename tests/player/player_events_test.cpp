// The main player's events: what a song that begins to play brings along (row
// completion, status line, focus tracking, tag editability, side windows), the
// stopped and buffering changes, and the click, double-click and mouse move.
#include "main_window_fixture.h"

#include "lyrics/lrcfiles.h"
#include "player/meter.h"

#include "platform/events.h"
#include "platform/lrc.h"
#include "platform/vsflexgrid.h"

#include <QFile>

namespace {

class PlayerEvents : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        rt::SetSleepHook([](int) {});
        LoadMain();
        frmMain->Timer1.setEnabled(false);
        PlayingList = 0;
        PlayingRow = 0;
        SongSource = 0;
        CurrentTitle.clear();
        CurrentSinger.clear();
        SingerInfoShown = false;
    }
    void TearDown() override
    {
        if (frmMain.IsLoaded())
            frmMain->Timer1.setEnabled(false);
        ResetSharedState();
        MainWindowFixture::TearDown();
        rt::SetSleepHook(nullptr);
    }

    ScriptedEngine &Engine() { return *dynamic_cast<ScriptedEngine *>(frmMain->MP->engine()); }
    VSFlexGrid &PlayGrid() { return *frmList->MSF; }

    // A play-list song in row `row`, its cells as given; the row becomes the playing one.
    void PlayListRow(int row, const QString &title, const QString &singer, const QString &time)
    {
        PlayGrid().setTextMatrix(row, 1, title);
        PlayGrid().setTextMatrix(row, 2, singer);
        PlayGrid().setTextMatrix(row, 3, time);
        PlayingList = 1;
        PlayingRow = row;
        SongSource = 0;
        CurrentTitle = title;
        CurrentSinger = singer;
    }

    // The player opens the address and plays it (metadata under the engine's keys,
    // "artist" and "title"); the open-state change that finds it playing runs the
    // handler.
    void Play(const QString &url, double duration, const QHash<QString, QString> &meta = {})
    {
        frmMain->MP->setURL(url);
        Engine().meta = meta;
        Engine().playThrough(duration);
        ASSERT_EQ(frmMain->MP->playState(), rt::mpsPlaying);
    }
};

TEST_F(PlayerEvents, PlayingSongCompletesItsUnknownCellsFromTheMedia)
{
    struct Case {
        const char *title, *singer, *time;
        QHash<QString, QString> meta;
        const char *wantTitle, *wantSinger, *wantTime;
    };
    const QHash<QString, QString> tagged{{QStringLiteral("artist"), QStringLiteral("  歌手甲 ")},
                                         {QStringLiteral("title"), QStringLiteral("歌名")}};
    const Case cases[] = {
        {"未知", "未知", "00:00", tagged, "歌名", "歌手甲", "04:05"},
        {"自己的歌", "自己", "03:30", tagged, "自己的歌", "自己", "03:30"},
        {"未知", "未知", "00:00", {}, "未知", "未知", "04:05"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.wantTitle);
        PlayListRow(3, QString::fromUtf8(c.title), QString::fromUtf8(c.singer), QString::fromUtf8(c.time));
        Play(QStringLiteral("/music/a.mp3"), 245.4, c.meta);
        EXPECT_EQ(PlayGrid().TextMatrix(3, 1), QString::fromUtf8(c.wantTitle));
        EXPECT_EQ(PlayGrid().TextMatrix(3, 2), QString::fromUtf8(c.wantSinger));
        EXPECT_EQ(PlayGrid().TextMatrix(3, 3), QString::fromUtf8(c.wantTime));
        // The shared title and singer stay as the row gave them.
        EXPECT_EQ(CurrentTitle, QString::fromUtf8(c.title));
        EXPECT_TRUE(frmMain->Timer1.Enabled());
        EXPECT_TRUE(frmMain->down[0]->Visible());
        EXPECT_EQ(frmMain->I1[2]->Picture(), frmMain->I2[3]->Picture());
    }
}

// When the song's own tags come after its start (ItemInfoChange), the cells the start
// filled from the engine's text take the new text while they still hold what the start
// wrote and their row still plays the song: the playing row, also where a delete above
// has moved it, and also after the song was played again before they came; so does the
// now-playing status line. Tags that come before the start change nothing: the start
// reads them.
TEST_F(PlayerEvents, CellsTheStartFilledFollowTheSongsOwnTagsWhileTheyHoldItsText)
{
    const QString address = QStringLiteral("rtsp://127.0.0.1:1/song"); // no own tags to read
    const QHash<QString, QString> engine{{QStringLiteral("artist"), QStringLiteral("½")},
                                         {QStringLiteral("title"), QStringLiteral("æ")}};
    const QHash<QString, QString> own{{QStringLiteral("artist"), QStringLiteral("陆")},
                                      {QStringLiteral("title"), QStringLiteral("忙")}};
    enum Meanwhile {
        Nothing,
        SingerEdited,
        AnotherSongStarted,
        OtherAddress,
        KnownCells,
        BeforeTheStart,
        DeletedAbove,
        PlayedAgain,
        PlayedAgainAfterAnEdit,
        PlayedAgainFromItsRow,
        NoEngineText
    };
    const struct {
        Meanwhile meanwhile;
        const char *rows; // rows 1 to 4, "singer/title", once the own tags have come
        const char *status;
    } cases[] = {
        {Nothing, "甲/一 | 乙/二 | 陆/忙 | 丙/三", "003. 未知 ----- 陆"},
        {SingerEdited, "甲/一 | 乙/二 | 自己/忙 | 丙/三", "003. 未知 ----- 陆"},
        // The same song listed again in row 4 starts before the player gets its address.
        {AnotherSongStarted, "甲/一 | 乙/二 | ½/æ | ½/æ", "004. 未知 ----- 陆"},
        {OtherAddress, "甲/一 | 乙/二 | ½/æ | 丙/三", ""},
        {KnownCells, "甲/一 | 乙/二 | 歌手/歌 | 丙/三", "003. 歌 ----- 歌手"},
        {BeforeTheStart, "甲/一 | 乙/二 | 陆/忙 | 丙/三", "003. 未知 ----- 陆"},
        {DeletedAbove, "乙/二 | 陆/忙 | 丙/三 | /", "002. 未知 ----- 陆"},
        {PlayedAgain, "甲/一 | 乙/二 | 陆/忙 | 丙/三", "003. 未知 ----- 陆"},
        // A cell the user edited before the replay is no start's any more.
        {PlayedAgainAfterAnEdit, "甲/一 | 乙/二 | 自己/忙 | 丙/三", "003. 未知 ----- 陆"},
        // The row's double-click took the song's shared title and singer from the cells
        // the first start filled: they follow too.
        {PlayedAgainFromItsRow, "甲/一 | 乙/二 | 陆/忙 | 丙/三", "003. 忙 ----- 陆"},
        // The start wrote "未知": the shared title stays "未知", as the row gave it.
        {NoEngineText, "甲/一 | 乙/二 | 陆/忙 | 丙/三", "003. 未知 ----- 陆"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.meanwhile));
        PlayListRow(1, QStringLiteral("一"), QStringLiteral("甲"), QStringLiteral("01:00"));
        PlayListRow(2, QStringLiteral("二"), QStringLiteral("乙"), QStringLiteral("01:00"));
        PlayListRow(4, QStringLiteral("三"), QStringLiteral("丙"), QStringLiteral("01:00"));
        const bool known = c.meanwhile == KnownCells;
        PlayListRow(3, known ? QStringLiteral("歌") : QStringLiteral("未知"),
                    known ? QStringLiteral("歌手") : QStringLiteral("未知"), QStringLiteral("00:00"));
        if (c.meanwhile == BeforeTheStart) {
            frmMain->MP->setURL(QStringLiteral("rtsp://127.0.0.1:1/next"));
            Engine().meta = own;
            frmMain->MP->ItemInfoChange();
            Engine().playThrough(100);
        } else {
            Play(address, 100, c.meanwhile == NoEngineText ? QHash<QString, QString>{} : engine);
            if (c.meanwhile == SingerEdited || c.meanwhile == PlayedAgainAfterAnEdit)
                PlayGrid().setTextMatrix(3, 2, QStringLiteral("自己"));
            if (c.meanwhile == AnotherSongStarted) {
                PlayGrid().setTextMatrix(4, 1, QStringLiteral("æ"));
                PlayGrid().setTextMatrix(4, 2, QStringLiteral("½"));
                PlayingRow = 4;
                SongStartGeneration.Start();
            }
            if (c.meanwhile == OtherAddress)
                frmMain->MP->setURL(QStringLiteral("rtsp://127.0.0.1:1/other"));
            if (c.meanwhile == DeletedAbove) {
                PlayGrid().setRow(1);
                PlayGrid().setRowSel(1);
                dialogs->answerMsgBox(rt::vbOK);
                Menu->mnuDels_Click(0);
                ASSERT_EQ(PlayingRow, 2);
            }
            if (c.meanwhile == PlayedAgain || c.meanwhile == PlayedAgainAfterAnEdit) {
                frmMain->I1_Click(4); // stop
                frmMain->I1_Click(2); // play
                Engine().meta = engine;
                Engine().playThrough(100);
                ASSERT_EQ(PlayGrid().TextMatrix(3, 1), QStringLiteral("æ"));
            }
            if (c.meanwhile == PlayedAgainFromItsRow) {
                SongStartGeneration.Start();
                CurrentTitle = PlayGrid().TextMatrix(3, 1);
                CurrentSinger = PlayGrid().TextMatrix(3, 2);
                Play(address, 100, engine);
                ASSERT_EQ(frmMain->Echo1->Caption(), QStringLiteral("003. æ ----- ½"));
            }
            Engine().meta = own;
            frmMain->MP->ItemInfoChange();
        }
        QStringList rows;
        for (int r = 1; r <= 4; ++r)
            rows << PlayGrid().TextMatrix(r, 2) + QLatin1Char('/') + PlayGrid().TextMatrix(r, 1);
        EXPECT_EQ(rows.join(QStringLiteral(" | ")).toStdString(), c.rows);
        if (c.meanwhile != OtherAddress) {
            EXPECT_EQ(frmMain->Echo1->Caption().toStdString(), c.status);
        }
        PlayGrid().setRows(20);
        for (int r = 1; r <= 4; ++r)
            for (int col = 1; col <= 3; ++col)
                PlayGrid().setTextMatrix(r, col, QString());
    }
}

TEST_F(PlayerEvents, LongSongTimeAndStatusLine)
{
    PlayListRow(12, QStringLiteral("未知"), QStringLiteral("未知"), QStringLiteral("00:00"));
    Play(QStringLiteral("/music/long.mp3"), 6000, {{QStringLiteral("artist"), QStringLiteral(" 乙 ")}});
    EXPECT_EQ(PlayGrid().TextMatrix(12, 3), QStringLiteral("100:00"));
    // The singer "未知" gives way to the media's, trimmed; the title is the shared one.
    EXPECT_EQ(NowPlayingText, QStringLiteral("012. 未知 ----- 乙"));
    EXPECT_EQ(frmMain->Echo1->Caption(), NowPlayingText);

    PlayListRow(2, QStringLiteral("歌"), QStringLiteral("未知"), QStringLiteral("01:00"));
    Play(QStringLiteral("/music/b.mp3"), 200);
    EXPECT_EQ(NowPlayingText, QStringLiteral("002. 歌 ----- 未知艺术家"));
}

TEST_F(PlayerEvents, RadioStationRowIsLeftAsItIs)
{
    VSFlexGrid &online = *frmList->MSF1;
    online.setTextMatrix(1, 1, QStringLiteral("未知"));
    online.setTextMatrix(1, 3, QStringLiteral("00:00"));
    PlayingList = 2;
    PlayingRow = 1;
    SongSource = 11;
    Play(QStringLiteral("http://127.0.0.1:9/live"), 300, {{QStringLiteral("title"), QStringLiteral("x")}});
    EXPECT_EQ(online.TextMatrix(1, 1), QStringLiteral("未知"));
    EXPECT_EQ(online.TextMatrix(1, 3), QStringLiteral("00:00"));
    EXPECT_EQ(frmMain->ID3TAG[0]->Tag(), QStringLiteral("ID3-Tag不可编辑"));
}

TEST_F(PlayerEvents, BufferingOnlySwitchesTheHeartbeatOnAndStoppedClearsTheLyrics)
{
    PlayListRow(1, QStringLiteral("未知"), QStringLiteral("未知"), QStringLiteral("00:00"));
    frmMain->Echo1->setCaption(QStringLiteral("before"));
    frmMain->MP->setURL(QStringLiteral("/music/a.mp3"));
    Engine().started();
    Engine().loaded(100);
    ASSERT_EQ(frmMain->MP->playState(), rt::mpsBuffering);
    frmMain->MP_OpenStateChange(0);
    EXPECT_TRUE(frmMain->Timer1.Enabled());
    EXPECT_EQ(PlayGrid().TextMatrix(1, 3), QStringLiteral("00:00"));
    EXPECT_EQ(frmMain->Echo1->Caption(), QStringLiteral("before"));

    frmMain->MP->controls.stop();
    frmMain->Timer1.setEnabled(false);
    LrcLoaded = true;
    LrcOffset = 500;
    frmMain->MP_OpenStateChange(0);
    EXPECT_TRUE(frmMain->Timer1.Enabled());
    EXPECT_FALSE(LrcLoaded);
    EXPECT_EQ(LrcOffset, 0);
    EXPECT_EQ(frmLrc->LRC1->LoadedFile(), QString());
}

TEST_F(PlayerEvents, FocusTrackingScrollsSixRowsAboveThePlayingRow)
{
    PlayGrid().setRows(60);
    for (int r = 1; r < 60; ++r)
        PlayGrid().setTextMatrix(r, 1, QStringLiteral("s%1").arg(r));
    struct Case {
        int row, top;
    };
    Menu->more[3].Checked = true;
    for (const Case c : {Case{3, 0}, Case{6, 0}, Case{7, 1}, Case{40, 34}}) {
        SCOPED_TRACE(c.row);
        PlayGrid().setTopRow(20);
        PlayGrid().setRow(5);
        frmList->MSF1->setRow(2);
        PlayingList = 1;
        PlayingRow = c.row;
        Play(QStringLiteral("/music/a.mp3"), 120);
        EXPECT_EQ(PlayGrid().TopRow(), c.top);
        EXPECT_EQ(PlayGrid().Row(), 0);
        EXPECT_EQ(frmList->MSF1->Row(), 0);
    }
    Menu->more[3].Checked = false;
    PlayGrid().setTopRow(20);
    PlayGrid().setRow(5);
    PlayingRow = 40;
    Play(QStringLiteral("/music/a.mp3"), 120);
    EXPECT_EQ(PlayGrid().TopRow(), 20);
    EXPECT_EQ(PlayGrid().Row(), 0);
}

TEST_F(PlayerEvents, TagButtonIsEditableOnlyForALocalFilePath)
{
    struct Case {
        const char *url;
        bool editable;
    };
    PlayListRow(1, QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("01:00"));
    for (const Case c : {Case{"/home/u/Music/a.mp3", true}, Case{"http://127.0.0.1:9/a.mp3", false},
                         Case{"rtsp://127.0.0.1:9/a", false}, Case{"mms://127.0.0.1:9/a", false}}) {
        SCOPED_TRACE(c.url);
        Play(QString::fromUtf8(c.url), 120);
        EXPECT_EQ(frmMain->ID3TAG[0]->Tag(),
                  c.editable ? QStringLiteral("编辑ID3-Tag") : QStringLiteral("ID3-Tag不可编辑"));
    }
}

TEST_F(PlayerEvents, SideWindowsFollowTheSong)
{
    PlayListRow(1, QStringLiteral(" 那首歌 "), QStringLiteral("歌手丙"), QStringLiteral("01:00"));
    Menu->more[0].Checked = true;
    frmLrc->Hide();
    Play(QStringLiteral("/music/a.mp3"), 120);
    EXPECT_TRUE(frmNet->Visible());
    EXPECT_TRUE(SingerInfoShown);
    EXPECT_EQ(QQPai->Text2->Text(), QStringLiteral("歌手丙"));
    EXPECT_EQ(MTV->Text2->Text(), QStringLiteral("那首歌"));

    // A radio station does not bring the singer window up by the option.
    frmNet->Hide();
    SingerInfoShown = false;
    SongSource = 11;
    PlayingList = 2;
    Play(QStringLiteral("http://127.0.0.1:9/live"), 120);
    EXPECT_FALSE(frmNet->Visible());
    EXPECT_FALSE(SingerInfoShown);
}

TEST_F(PlayerEvents, LyricsReloadUnlessTheSongsOwnFileIsShown)
{
    // The rule of the lyrics tab: the lyrics are loaded again when the display shows
    // another file than the song's, and when the title names no file at all; the
    // loader then refuses the name and says what becomes of the lyrics.
    Menu->Sets[6].Checked = true; // automatic download: a search runs and answers
    frmLrc->Show();
    const QString own = LyricsFilePath(QStringLiteral("好歌"));
    {
        QFile f(own);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[00:01.00]one\r\n[01:30.00]two\r\n");
    }
    struct Case {
        const char *title;
        bool ownShown;
        bool reload;
    };
    const Case cases[] = {
        {"好歌", true, false},        // its own lyrics are shown
        {"别的歌", false, true},      // another song's display
        {"AC/DC", false, true},       // no file name can be made of these
        {"Live: 1999", false, true}, {"../../escape", false, true},
    };
    int row = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        frmLrc->LRC1->ClearLyrics();
        if (c.ownShown)
            ASSERT_TRUE(frmLrc->LRC1->LoadLrcFile(own));
        else
            frmLrc->LRC1->ShowMessage(QStringLiteral("kept"));
        LrcOffset = 300;
        PlayListRow(++row, QString::fromUtf8(c.title), QStringLiteral("x"), QStringLiteral("01:00"));
        Play(QStringLiteral("/music/a.mp3"), 120);
        EXPECT_EQ(LrcOffset == 0, c.reload); // ShowLrcNow ran
        if (c.reload) {
            // No lyrics engine has an address here: the search finds nothing, and says
            // which setting is missing.
            EXPECT_EQ(frmLrc->LRC1->MessageLines(),
                      (QStringList{QStringLiteral("暂无匹配歌词!"),
                                   QStringLiteral("未设置网站地址: bin/sites.ini [sites] lrcsite")}));
        } else {
            EXPECT_EQ(frmLrc->LRC1->LoadedFile(), own);
        }
    }
}

TEST_F(PlayerEvents, ClickGivesTheDisplayToTheLevelMeterOnlyWhilePlaying)
{
    frmMain->MP->setURL(QStringLiteral("/music/a.mp3"));
    frmMain->MP->controls.stop();
    frmMain->MP_Click(1, 0, 0, 0);
    EXPECT_TRUE(frmMain->MP->Visible());
    EXPECT_FALSE(frmMain->Frame1->Visible());

    PlayListRow(1, QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("01:00"));
    Play(QStringLiteral("/music/a.mp3"), 120);
    frmMain->MP->controls.pause();
    frmMain->MP_Click(2, 0, 0, 0);
    EXPECT_TRUE(frmMain->MP->Visible());

    frmMain->MP->controls.play();
    ASSERT_EQ(frmMain->MP->playState(), rt::mpsPlaying);
    frmMain->MP_Click(2, 0, 0, 0);
    EXPECT_FALSE(frmMain->MP->Visible());
    EXPECT_TRUE(frmMain->Frame1->Visible());
    // The meter reads only while a capture device could be opened.
    EXPECT_EQ(frmMain->Timer6.Enabled(), WaveInOpen());
    frmMain->Timer6.setEnabled(false);
}

TEST_F(PlayerEvents, DoubleClickTogglesTheMonitorAndLeavesTheOthersHidden)
{
    frmLrc->Show();
    frmNet->Show();
    PicList->Show();
    ASSERT_FALSE(frmstate->Visible());
    frmMain->MP_DoubleClick(1, 0, 0, 0);
    EXPECT_TRUE(frmstate->Visible());
    EXPECT_FALSE(frmLrc->Visible());
    EXPECT_FALSE(frmNet->Visible());
    EXPECT_FALSE(PicList->Visible());
    frmMain->MP_DoubleClick(1, 0, 0, 0);
    EXPECT_FALSE(frmstate->Visible());
    EXPECT_FALSE(frmLrc->Visible());
    EXPECT_FALSE(frmNet->Visible());
}

TEST_F(PlayerEvents, MouseMoveRestoresNormalPicturesOnly)
{
    auto &m = *frmMain;
    const rt::Picture playLook = m.I1[2]->Picture();
    const rt::Picture muteLook = m.I1[0]->Picture();
    m.P1[0]->setPicture(m.P1[3]->Picture());
    m.P2[0]->setPicture(m.P2[2]->Picture());
    m.down[0]->setPicture(m.down[3]->Picture());
    m.MP_MouseMove(0, 0, 0, 0);
    // Not playing, not muted: those two buttons keep what they show.
    EXPECT_EQ(m.I1[2]->Picture(), playLook);
    EXPECT_EQ(m.I1[0]->Picture(), muteLook);
    EXPECT_EQ(m.P1[0]->Picture(), m.P1[1]->Picture());
    EXPECT_EQ(m.P2[0]->Picture(), m.P2[1]->Picture());
    EXPECT_EQ(m.down[0]->Picture(), m.down[2]->Picture());
    EXPECT_EQ(m.list->Picture(), frmList->Visible() ? m.listHide[0]->Picture() : m.listShow[0]->Picture());

    frmList->Hide();
    m.MP->settings.setMute(true);
    PlayListRow(1, QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("01:00"));
    Play(QStringLiteral("/music/a.mp3"), 120);
    m.I1[2]->setPicture(playLook);
    m.MP_MouseMove(0, 0, 0, 0);
    EXPECT_EQ(m.I1[2]->Picture(), m.I2[3]->Picture());
    EXPECT_EQ(m.I1[0]->Picture(), m.soundno->Picture());
    EXPECT_EQ(m.list->Picture(), m.listShow[0]->Picture());
}

} // namespace
