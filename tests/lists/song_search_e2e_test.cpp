// The song search from end to end, with each of the three engines served by the
// fixture server and the player on libmpv (null audio and video): words typed into
// the main window's search box fill the online list; a double-click on a row searches
// the song's addresses, resolves the slot (Sogou listen page, Baidu result link) and
// plays the clip; a dead first address gives way to the next slot by the heartbeat's
// error correction.
#include "../player/main_window_fixture.h"

#include "app/grids.h"
#include "player/SysTray.h"
#include "platform/cp936.h"
#include "platform/events.h"
#include "platform/mpv_engine.h"
#include "platform/vsflexgrid.h"
#include "support/clips.h"
#include "support/fixture_server.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kSogou = 0, kBaidu = 1, kSoso = 2;
constexpr rt::WinColor kPlaying = rt::RGB(77, 163, 12);

class SongSearchE2E : public MainWindowFixture {
protected:
    static void SetUpTestSuite() { rt::MpvEngine::SetDefaultOutputs(QStringLiteral("null"), QStringLiteral("null")); }

    void SetUp() override
    {
        MainWindowFixture::SetUp();
        frmMain::SetEngineFactory(nullptr); // the player makes its libmpv engine
        ASSERT_TRUE(server.start());
        const QString base = server.base() + QLatin1Char('/');
        WriteProgramFile(QStringLiteral("bin/sites.ini"),
                         {QStringLiteral("[sites]"), QStringLiteral("notice="), QStringLiteral("placeholder="),
                          QStringLiteral("download="), QStringLiteral("sogou=") + base, QStringLiteral("baidu=") + base,
                          QStringLiteral("soso=") + base, QStringLiteral("sogoulisten=") + base,
                          QStringLiteral("sogouasf=127.0.0.1"), QStringLiteral("[network]"),
                          QStringLiteral("timeout=10")});
        // Longer than a minute, so that the dead-link rule of the error correction
        // leaves it playing.
        const QString clip = MakeWavClip(dir.path(), 62.0, QStringLiteral("song.wav"));
        ASSERT_FALSE(clip.isEmpty());
        QFile f(clip);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        for (const char *name : {"sogou", "baidu", "soso"})
            server.route(QStringLiteral("/media/%1.wav").arg(QLatin1String(name)),
                         FixtureResponse::Bytes(bytes, "audio/wav"));
        // The pause of the error correction before another song is not waited out.
        rt::SetSleepHook([](int) {});
        LoadMain();

        Menu->geshi[0].Checked = true; // mp3
        for (int i = 1; i <= 3; ++i)
            Menu->geshi[i].Checked = false;
        Menu->more[1].Checked = false; // no anti-cache query
        Menu->more[2].Checked = false; // the title alone is searched
        Menu->Sets[0].Checked = false;
        Menu->Sets[1].Checked = false;
    }

    void TearDown() override
    {
        if (frmMain.IsLoaded()) {
            frmMain->Timer1.setEnabled(false);
            frmMain->Timer2.setEnabled(false);
            frmMain->MP->controls.stop();
        }
        SysTray.Unload();
        SysTray.Reset();
        ResetSharedState();
        MainWindowFixture::TearDown();
        rt::SetSleepHook(nullptr);
    }

    // Types the words into the search box and presses the search button.
    void Search(int engine, const QString &words)
    {
        SearchEngineIndex = engine;
        frmMain->txtKey->setText(words);
        frmMain->I1_Click(9);
    }

    void PlayOnlineRow(int row)
    {
        frmList->MSF1->setRow(row);
        frmList->MSF1_DblClick();
    }

    // Waits, within a deadline, until the player plays the address.
    bool PlaysWithin(const QString &address, int ms = 15000)
    {
        return QTest::qWaitFor(
            [&] { return frmMain->MP->URL() == address && frmMain->MP->playState() == rt::mpsPlaying; }, ms);
    }

    QString Media(const char *name) const
    {
        return server.url(QStringLiteral("/media/%1.wav").arg(QLatin1String(name)));
    }

    int RequestsStartingWith(const QString &start) const
    {
        int n = 0;
        for (const QString &line : server.requests())
            n += line.startsWith(start) ? 1 : 0;
        return n;
    }

    QString Requests() const { return server.requests().join(QLatin1Char('\n')); }

    // The sites of the fixture with the Soso engine's key as given.
    void WriteSites(const QString &soso)
    {
        WriteProgramFile(QStringLiteral("bin/sites.ini"),
                         {QStringLiteral("[sites]"), QStringLiteral("placeholder="), QStringLiteral("soso=") + soso,
                          QStringLiteral("[network]"), QStringLiteral("timeout=10")});
    }

    // The sites of the fixture for the Sogou engine, with its listen host's key as given.
    void WriteSogouSites(const QString &listen)
    {
        WriteProgramFile(QStringLiteral("bin/sites.ini"), {QStringLiteral("[sites]"), QStringLiteral("placeholder="),
                                                           QStringLiteral("sogou=") + server.base() + QLatin1Char('/'),
                                                           QStringLiteral("sogoulisten=") + listen,
                                                           QStringLiteral("[network]"), QStringLiteral("timeout=10")});
    }

    // The two ways a song search cannot reach the Soso engine.
    struct SiteCause {
        const char *name;
        QString key;
        FixtureResponse page;
        int asked; // requests for the result page at each try
        QString message;
    };
    std::vector<SiteCause> SiteCauses() const
    {
        return {
            {"an empty engine key", QString(), FixtureResponse::Template(QStringLiteral("songsearch/soso.html")), 0,
             QStringLiteral("未设置网站地址: bin/sites.ini [sites] soso")},
            {"a search page that answers 404", server.base() + QLatin1Char('/'), FixtureResponse::NotFound(), 1,
             QStringLiteral("无法获取网页: 127.0.0.1 (bin/sites.ini [sites] soso)")},
        };
    }

    // The Soso engine answers again, with one address for the song.
    void SiteBack()
    {
        WriteSites(server.base() + QLatin1Char('/'));
        server.route(QStringLiteral("/music.cgi"),
                     FixtureResponse::Text(
                         QStringLiteral("连通率<div id=\"meta_info_0\">晴天;%1;;|$|</div>").arg(Media("soso"))));
    }

    // Three songs in the online list, played with the error correction on and the list
    // repeated, so that any failure would move on to the next row.
    void OnlineSongsWithErrorCorrection()
    {
        VSFlexGrid &online = *frmList->MSF1;
        const char *titles[] = {"晴天", "七里香", "稻香"};
        for (int row = 1; row <= 3; ++row)
            online.setTextMatrix(row, 1, QString::fromUtf8(titles[row - 1]));
        SearchEngineIndex = kSoso;
        Menu->Sets[0].Checked = true;
        Menu->Sets[1].Checked = true;
        PlayMode = 3;
    }

    // Ten seconds of the heartbeat: a hundred ticks, each while it is on, with the
    // player's events between them.
    static void TenSecondsOfHeartbeat()
    {
        for (int tick = 0; tick < 100; ++tick) {
            rt::DoEvents();
            if (frmMain->Timer1.Enabled())
                frmMain->Timer1_Timer();
        }
        rt::DoEvents();
    }

    // The heartbeat has run: the player stands stopped on the first row with the message
    // in the status line, and no other song was tried.
    static void ExpectStoppedOnTheFirstRow(const QString &message)
    {
        EXPECT_EQ(PlayingRow, 1);
        EXPECT_EQ(frmList->MSF1->CellForeColor(1, 1), kPlaying);
        EXPECT_NE(frmList->MSF1->CellForeColor(2, 1), kPlaying);
        EXPECT_EQ(frmMain->Echo1->Caption(), message);
        EXPECT_EQ(frmMain->MP->playState(), rt::mpsStopped);
        EXPECT_FALSE(frmMain->Timer1.Enabled());
    }

    QTemporaryDir dir;
    FixtureServer server;
};

TEST_F(SongSearchE2E, SogouKeywordListAndListenPagePlayTheSong)
{
    server.route(QStringLiteral("/music.so"), FixtureResponse::Template(QStringLiteral("songsearch/sogou.html")));
    server.route(QStringLiteral("/listenV2.jsp?id=1"),
                 FixtureResponse::Template(QStringLiteral("songsearch/sogou_listen.html")));

    Search(kSogou, QStringLiteral("周杰伦"));
    VSFlexGrid &online = *frmList->MSF1;
    // Three rows a page over three pages; the list keeps at least 20 rows.
    ASSERT_EQ(online.Rows(), 20) << Requests().toStdString();
    EXPECT_EQ(online.TextMatrix(9, 1), QStringLiteral("稻香"));
    EXPECT_TRUE(online.TextMatrix(10, 1).isEmpty());
    EXPECT_EQ(online.TextMatrix(1, 1), QStringLiteral("晴天"));
    EXPECT_EQ(online.TextMatrix(2, 1), QStringLiteral("七里香"));
    EXPECT_EQ(online.TextMatrix(2, 2), QStringLiteral("周杰伦"));
    EXPECT_EQ(SelectedTab, 1);

    PlayOnlineRow(2);
    ASSERT_TRUE(PlaysWithin(Media("sogou"))) << Requests().toStdString();
    EXPECT_EQ(RequestsStartingWith(QStringLiteral("GET /music.so?w=02210201&query=") +
                                   rt::PercentEncodeCP936(QStringLiteral("七里香")) + QStringLiteral("&pf=mp3")),
              1)
        << Requests().toStdString();
    EXPECT_EQ(RequestsStartingWith(QStringLiteral("GET /listenV2.jsp?id=1")), 1);
    EXPECT_EQ(StoredAddresses[0], server.url(QStringLiteral("/listenV2.jsp?id=1")));
    // The monitor window lists the stored addresses with the listen prefix shortened
    // and marks the slot being played.
    EXPECT_EQ(frmstate->MSF->TextMatrix(16, 2), QStringLiteral("...?id=1"));
    EXPECT_EQ(frmstate->MSF->CellForeColor(16, 2), kPlaying);
    EXPECT_EQ(CurrentTitle, QStringLiteral("七里香"));
}

TEST_F(SongSearchE2E, BaiduKeywordListAndResultLinkPlayTheSong)
{
    server.route(QStringLiteral("/m"), FixtureResponse::Template(QStringLiteral("songsearch/baidu.html")));
    server.route(QStringLiteral("/link"), FixtureResponse::Template(QStringLiteral("songsearch/baidu_link.html")));

    Search(kBaidu, QStringLiteral("周杰伦"));
    VSFlexGrid &online = *frmList->MSF1;
    ASSERT_EQ(online.Rows(), 20) << Requests().toStdString();
    EXPECT_EQ(online.TextMatrix(9, 1), QStringLiteral("稻香"));
    EXPECT_TRUE(online.TextMatrix(10, 1).isEmpty());
    EXPECT_EQ(online.TextMatrix(1, 1), QStringLiteral("晴天"));
    EXPECT_EQ(online.TextMatrix(1, 2), QStringLiteral("周杰伦"));
    EXPECT_EQ(online.TextMatrix(4, 1), QStringLiteral("晴天")); // page 2 begins again

    PlayOnlineRow(1);
    // The link page's anchor is relative: the hidden browser hands over the absolute
    // address.
    ASSERT_TRUE(PlaysWithin(Media("baidu"))) << Requests().toStdString();
    EXPECT_EQ(RequestsStartingWith(QStringLiteral("GET /m?f=ms&rn=&tn=baidump3&ct=134217728&word=") +
                                   rt::PercentEncodeCP936(QStringLiteral("晴天")) + QStringLiteral("&lm=0")),
              1)
        << Requests().toStdString();
    EXPECT_EQ(RequestsStartingWith(QStringLiteral("GET /link?id=1&word=qingtian,1")), 1) << Requests().toStdString();
    EXPECT_EQ(StoredAddresses[0], QStringLiteral("UrlEncode0=1"));
    EXPECT_FALSE(AnchorWaitActive);
}

TEST_F(SongSearchE2E, SosoKeywordListPlaysTheFirstEntry)
{
    server.route(QStringLiteral("/music.cgi"), FixtureResponse::Template(QStringLiteral("songsearch/soso.html")));

    Search(kSoso, QStringLiteral("晴天"));
    VSFlexGrid &online = *frmList->MSF1;
    ASSERT_EQ(online.Rows(), 62); // 20 rows a page, three pages, the spare row
    EXPECT_EQ(online.TextMatrix(60, 1), QStringLiteral("晴天"));
    EXPECT_EQ(online.TextMatrix(60, 2), QStringLiteral("未知"));

    PlayOnlineRow(7);
    ASSERT_TRUE(PlaysWithin(Media("soso"))) << Requests().toStdString();
    EXPECT_EQ(RequestsStartingWith(QStringLiteral("GET /music.cgi?w=") +
                                   rt::PercentEncodeCP936(QStringLiteral("晴天")) +
                                   QStringLiteral("&sc=mus&ch=w.m.soso&clz=mp3")),
              1)
        << Requests().toStdString();
    EXPECT_EQ(PlayingRow, 7);
    EXPECT_EQ(StoredAddresses[0], Media("soso"));
}

TEST_F(SongSearchE2E, DeadFirstAddressGivesWayToTheNextSlot)
{
    server.route(QStringLiteral("/music.cgi"),
                 FixtureResponse::Template(QStringLiteral("songsearch/soso_dead_first.html")));
    Menu->Sets[1].Checked = true; // error correction: a media error tries the next address

    Search(kSoso, QStringLiteral("晴天"));
    server.clearRequests();
    PlayOnlineRow(1);
    EXPECT_EQ(frmMain->MP->URL(), server.url(QStringLiteral("/media/dead.wav")));
    ASSERT_TRUE(PlaysWithin(Media("soso"))) << Requests().toStdString();
    EXPECT_EQ(StoredAddressIndex, 1);
    EXPECT_EQ(PlayingRow, 1);
    // The song was searched once; the next slot came from the stored entries.
    EXPECT_EQ(RequestsStartingWith(QStringLiteral("GET /music.cgi?")), 1) << Requests().toStdString();
    EXPECT_EQ(RequestsStartingWith(QStringLiteral("GET /media/dead.wav")), 1) << Requests().toStdString();
    EXPECT_EQ(frmstate->MSF->CellForeColor(17, 2), kPlaying);
}

// A song search that cannot have its result page (the engine's key is empty, the page
// answers 404) stops the player on its row with the site's message: no other address
// and no other song is tried, however long the heartbeat runs, until the user tries the
// row again.
TEST_F(SongSearchE2E, ASearchThatCannotReachItsSiteStopsOnItsRowUntilTriedAgain)
{
    for (const SiteCause &c : SiteCauses()) {
        SCOPED_TRACE(c.name);
        WriteSites(c.key);
        server.route(QStringLiteral("/music.cgi"), c.page);
        OnlineSongsWithErrorCorrection();
        PlayingRow = 0;
        server.clearRequests();

        PlayOnlineRow(1);
        TenSecondsOfHeartbeat();
        ExpectStoppedOnTheFirstRow(c.message);
        EXPECT_EQ(RequestsStartingWith(QStringLiteral("GET /music.cgi?")), c.asked) << Requests().toStdString();

        // A further double-click asks again, and stops again.
        PlayOnlineRow(1);
        TenSecondsOfHeartbeat();
        EXPECT_EQ(PlayingRow, 1);
        EXPECT_EQ(frmMain->Echo1->Caption(), c.message);
        EXPECT_EQ(RequestsStartingWith(QStringLiteral("GET /music.cgi?")), 2 * c.asked) << Requests().toStdString();

        // With the site back, the next one plays the song from its first address: the
        // tries that stored nothing moved no slot on.
        SiteBack();
        PlayOnlineRow(1);
        EXPECT_TRUE(PlaysWithin(Media("soso"))) << Requests().toStdString();
        EXPECT_EQ(PlayingRow, 1);
        frmMain->I1_Click(4);
    }
}

// After a search stopped for its site the player holds no address; play (the main
// window's button, the menu form's player command, the tray popup) searches the stopped
// row again, as a further double-click does, whatever the play mode: the row stays the
// playing one, and the search stops there again while the site cannot be reached.
TEST_F(SongSearchE2E, PlayAfterAStopForItsSiteSearchesTheSameRowAgainInEveryPlayMode)
{
    const struct Press {
        const char *name;
        std::function<void()> play;
    } presses[] = {
        {"the play button", [] { frmMain->I1_Click(2); }},
        {"the player command", [] { Menu->mnuControls_Click(0); }},
        {"the tray popup", [] { SysTray->Label2_Click(0); }},
    };
    VSFlexGrid &online = *frmList->MSF1;
    for (const SiteCause &c : SiteCauses()) {
        for (int mode : {0, 1, 3}) { // single, single repeat, list repeat
            SCOPED_TRACE(std::string(c.name) + ", play mode " + std::to_string(mode));
            WriteSites(c.key);
            server.route(QStringLiteral("/music.cgi"), c.page);
            OnlineSongsWithErrorCorrection();
            PlayMode = mode;
            PlayingRow = 0;
            server.clearRequests();
            PlayOnlineRow(1);
            TenSecondsOfHeartbeat();
            ASSERT_EQ(frmMain->Echo1->Caption(), c.message);

            int tries = 1;
            for (const Press &press : presses) {
                SCOPED_TRACE(press.name);
                online.setRow(3); // another row is selected
                press.play();
                ++tries;
                EXPECT_EQ(online.Row(), 1);
                EXPECT_EQ(PlayingRow, 1);
                EXPECT_EQ(online.CellForeColor(1, 1), kPlaying);
                EXPECT_EQ(frmMain->Echo1->Caption(), c.message);
                EXPECT_FALSE(frmMain->Timer1.Enabled());
                EXPECT_EQ(RequestsStartingWith(QStringLiteral("GET /music.cgi?")), tries * c.asked)
                    << Requests().toStdString();
                TenSecondsOfHeartbeat();
                EXPECT_EQ(PlayingRow, 1);
                EXPECT_NE(online.CellForeColor(2, 1), kPlaying);
                EXPECT_EQ(frmMain->Echo1->Caption(), c.message);
                EXPECT_EQ(frmMain->MP->playState(), rt::mpsStopped);
                EXPECT_EQ(RequestsStartingWith(QStringLiteral("GET /music.cgi?")), tries * c.asked)
                    << Requests().toStdString();
            }

            // With the site back, play plays the song from its first address.
            SiteBack();
            frmMain->I1_Click(2);
            EXPECT_TRUE(PlaysWithin(Media("soso"))) << Requests().toStdString();
            EXPECT_EQ(PlayingRow, 1);
            EXPECT_EQ(StoredAddressIndex, 0);
            frmMain->I1_Click(4);
        }
    }
}

// Once anything else has started, or the online list was filled anew, play after a
// stop for the site is play as ever: it searches nothing.
TEST_F(SongSearchE2E, PlayAfterAStopForItsSiteAndSomethingElseSearchesNothing)
{
    const QString clip = MakeWavClip(dir.path(), 62.0, QStringLiteral("local.wav"));
    const QString added = MakeWavClip(dir.path(), 62.0, QStringLiteral("added.wav"));
    ASSERT_FALSE(clip.isEmpty());
    ASSERT_FALSE(added.isEmpty());
    const struct Case {
        const char *name;
        std::function<void()> other;
        QString plays; // what play plays afterwards ("" when nothing)
    } cases[] = {
        {"a play-list row",
         [clip] {
             VSFlexGrid &list = *frmList->MSF;
             list.setTextMatrix(1, 1, QStringLiteral("本地"));
             list.setTextMatrix(1, 4, clip);
             list.setRow(1);
             frmList->MSF_DblClick();
         },
         clip},
        {"a radio station",
         [this] {
             RadioListActive = true;
             frmList->MSF1->setTextMatrix(2, 4, Media("soso"));
             PlayOnlineRow(2);
             RadioListActive = false;
         },
         Media("soso")},
        {"a play-list song added to play at once",
         [added] {
             AddSongToPlayList(QStringLiteral("添加"), QStringLiteral("未知"), QStringLiteral("00:00"), added, true);
         },
         added},
        {"the online list filled anew",
         [] {
             rt::Integer radio = 1;
             Menu->LoadBL_Click(radio);
         },
         QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        WriteSites(server.base() + QLatin1Char('/'));
        server.route(QStringLiteral("/music.cgi"), FixtureResponse::NotFound());
        Menu->IndexGridMode = 0;
        OnlineSongsWithErrorCorrection();
        PlayMode = 0;
        PlayingRow = 0;
        server.clearRequests();
        PlayOnlineRow(1);
        ASSERT_FALSE(frmMain->Timer1.Enabled());
        ASSERT_EQ(RequestsStartingWith(QStringLiteral("GET /music.cgi?")), 1);

        c.other();
        if (!c.plays.isEmpty()) {
            ASSERT_TRUE(PlaysWithin(c.plays));
        }
        frmMain->I1_Click(4);
        frmMain->I1_Click(2);
        EXPECT_EQ(RequestsStartingWith(QStringLiteral("GET /music.cgi?")), 1) << Requests().toStdString();
        EXPECT_TRUE(frmMain->Timer1.Enabled()); // play's own heartbeat
        if (!c.plays.isEmpty()) {
            EXPECT_TRUE(PlaysWithin(c.plays));
        }
        frmMain->I1_Click(4);
    }
}

// The monitor window's replay of a song stopped for its site searches it again and plays
// the slot of the address row double-clicked, as it does for any other song.
TEST_F(SongSearchE2E, TheMonitorReplayOfAStoppedSongPlaysTheSlotOfItsRow)
{
    WriteSites(server.base() + QLatin1Char('/'));
    server.route(QStringLiteral("/music.cgi"), FixtureResponse::NotFound());
    OnlineSongsWithErrorCorrection();
    PlayOnlineRow(1);
    ASSERT_FALSE(frmMain->Timer1.Enabled());

    server.route(QStringLiteral("/music.cgi"),
                 FixtureResponse::Text(QStringLiteral("连通率<div id=\"meta_info_0\">晴天;%1;%2;;|$|</div>")
                                           .arg(Media("sogou"), Media("soso"))));
    frmstate->MSF->setRow(frmstate::kFirstAddressRow + 1);
    frmstate->MSF_DblClick();
    EXPECT_TRUE(PlaysWithin(Media("soso"))) << Requests().toStdString();
    EXPECT_EQ(StoredAddressIndex, 1);
    EXPECT_EQ(PlayingRow, 1);
}

// A Sogou result page that lists songs while the listen host's key is empty, or holds
// an address the fetcher does not ask (without its scheme, ftp): no listen page can be
// asked, for any song. The search stops on its row with the key named, as one without
// its result page does, and stores nothing, so that a try once the key is right
// searches afresh and plays the song.
TEST_F(SongSearchE2E, AListenHostKeyThatIsNotAskedStopsTheSearchOnItsRowUntilTheKeyIsRight)
{
    server.route(QStringLiteral("/music.so"), FixtureResponse::Template(QStringLiteral("songsearch/sogou.html")));
    server.route(QStringLiteral("/listenV2.jsp?id=1"),
                 FixtureResponse::Template(QStringLiteral("songsearch/sogou_listen.html")));
    const QString bare = server.base().mid(server.base().indexOf(QLatin1String("//")) + 2) + QLatin1Char('/');
    const struct Case {
        const char *name;
        QString listen; // the listen host's key
        QString message;
    } cases[] = {
        {"an empty key", QString(), QStringLiteral("未设置网站地址: bin/sites.ini [sites] sogoulisten")},
        {"a key without its scheme", bare,
         QStringLiteral("无法获取网页: ") + bare +
             QStringLiteral("listenV2.jsp?id=1 (bin/sites.ini [sites] sogoulisten)")},
        {"an ftp key", QStringLiteral("ftp://") + bare,
         QStringLiteral("无法获取网页: 127.0.0.1 (bin/sites.ini [sites] sogoulisten)")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        WriteSogouSites(c.listen);
        OnlineSongsWithErrorCorrection();
        SearchEngineIndex = kSogou;
        PlayingRow = 0;
        server.clearRequests();

        for (int tries = 1; tries <= 2; ++tries) {
            SCOPED_TRACE(tries);
            PlayOnlineRow(1);
            TenSecondsOfHeartbeat();
            ExpectStoppedOnTheFirstRow(c.message);
            EXPECT_EQ(StoredAddresses[0], QString());
            EXPECT_EQ(RequestsStartingWith(QStringLiteral("GET /music.so?")), tries) << Requests().toStdString();
            EXPECT_EQ(RequestsStartingWith(QStringLiteral("GET /listenV2.jsp")), 0) << Requests().toStdString();
        }

        WriteSogouSites(server.base() + QLatin1Char('/'));
        PlayOnlineRow(1);
        EXPECT_TRUE(PlaysWithin(Media("sogou"))) << Requests().toStdString();
        EXPECT_EQ(PlayingRow, 1);
        EXPECT_EQ(RequestsStartingWith(QStringLiteral("GET /music.so?")), 3) << Requests().toStdString();
        EXPECT_EQ(StoredAddresses[0], server.url(QStringLiteral("/listenV2.jsp?id=1")));
        frmMain->I1_Click(4);
    }
}

// A result page that came, with addresses that all fail, keeps the error correction:
// every stored address is tried, then the next song.
TEST_F(SongSearchE2E, AResultPageWhoseAddressesFailMovesOnToTheNextSong)
{
    WriteSites(server.base() + QLatin1Char('/'));
    server.route(QStringLiteral("/music.cgi"),
                 FixtureResponse::Text(QStringLiteral("连通率<div id=\"meta_info_0\">晴天;周杰伦;") +
                                       server.url(QStringLiteral("/media/dead.wav")) + QStringLiteral(";;|$|</div>")));
    OnlineSongsWithErrorCorrection();
    server.clearRequests();
    PlayOnlineRow(1);
    EXPECT_TRUE(QTest::qWaitFor([] { return PlayingRow == 2; }, 30000)) << Requests().toStdString();
    EXPECT_GE(RequestsStartingWith(QStringLiteral("GET /media/dead.wav")), 1) << Requests().toStdString();
}

} // namespace
