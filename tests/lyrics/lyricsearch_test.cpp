// The lyrics search: the two engines' page readers on strings, the addresses they ask,
// and the search itself against the fixture server: rows in the chooser's grid, the
// automatic choice, what the display says, and what it never does (ask outside the
// address gate, write outside the lyrics folder, go on after a newer search).
#include "player/main_window_fixture.h"

#include "app/grids.h"
#include "lyrics/lrcfiles.h"
#include "lyrics/lyricsearch.h"
#include "lyrics/lyrics_pages.h"
#include "platform/cp936.h"
#include "platform/events.h"
#include "platform/lrc.h"
#include "platform/vsflexgrid.h"
#include "support/fixture_server.h"

#include <QTest>
#include <QTimer>

namespace {

// ---- The readers ----------------------------------------------------------------

TEST(LyricsPages, CleanTagsRemovesTheEnginesMarkup)
{
    EXPECT_EQ(CleanTags(QStringLiteral("<font color=\"#c60a00\">晴</font>天<B>!</B>")), QStringLiteral("晴天!"));
    EXPECT_EQ(CleanTags(QStringLiteral("<strong>A&amp;B</strong><span class=\"red\">x</span>")), QStringLiteral("ABx"));
    // Other markup stays: the result is shown as plain text.
    EXPECT_EQ(CleanTags(QStringLiteral("<i>a</i> & b")), QStringLiteral("<i>a</i> & b"));
}

TEST(LyricsPages, PagesToReadFollowTheReportedTotal)
{
    const struct {
        const char *total;
        int pages;
    } cases[] = {{"15", 1}, {"19", 1}, {"20", 2},  {"29", 2},  {"57", 5},          {"50", 5},
                 {"0", 1},  {"", 1},   {"abc", 1}, {"-20", 1}, {"99999999999", 5}, {"1e99", 5}};
    for (const auto &c : cases)
        EXPECT_EQ(LyricsPagesToRead(QString::fromUtf8(c.total)), c.pages) << c.total;
    EXPECT_EQ(LyricsResultTotal(Engine0Page(57, {})), QStringLiteral("57"));
    EXPECT_EQ(LyricsResultTotal(Engine0Page(-1, {})), QString());
    // The end marker must come after the start marker.
    EXPECT_EQ(LyricsResultTotal(QStringLiteral("</span>个结果 共找到<span class=\"fred\">57")), QString());
}

TEST(LyricsPages, EngineZeroReadsTitlesSingersAndJoinedLinks)
{
    const QString root = QStringLiteral("http://lrc.test/");
    const LyricsPageRead read = ReadLyricsPage0(
        Engine0Page(3, {{QStringLiteral("晴天"), QStringLiteral("周杰伦"), QStringLiteral("dl/1.lrc")},
                        {QStringLiteral("A&amp;B"), QStringLiteral("A&amp;B"), QStringLiteral("dl/2.lrc")},
                        {QStringLiteral("无名"), QString(), QStringLiteral("dl/3.lrc")}}),
        root);
    ASSERT_EQ(read.results.size(), 3u);
    EXPECT_TRUE(read.stopped); // fewer than ten: the fourth entry's marker is missing
    EXPECT_EQ(read.results[0].title, QStringLiteral("晴天"));
    EXPECT_EQ(read.results[0].singer, QStringLiteral("周杰伦"));
    EXPECT_EQ(read.results[0].link, QStringLiteral("http://lrc.test/dl/1.lrc"));
    // "&amp" goes from a singer before the tags, so "&amp;" leaves its ";".
    EXPECT_EQ(read.results[1].title, QStringLiteral("AB"));
    EXPECT_EQ(read.results[1].singer, QStringLiteral("A;B"));
    EXPECT_EQ(read.results[2].singer, QString());
    EXPECT_TRUE(read.results[2].linked);

    std::vector<PageHit> ten;
    for (int i = 1; i <= 10; ++i)
        ten.push_back({QStringLiteral("歌%1").arg(i), QStringLiteral("手%1").arg(i), QStringLiteral("dl/%1").arg(i)});
    const LyricsPageRead full = ReadLyricsPage0(Engine0Page(57, ten), root);
    EXPECT_EQ(full.results.size(), 10u);
    EXPECT_FALSE(full.stopped);
}

TEST(LyricsPages, EngineZeroStopsAtAMissingMarker)
{
    const QString root = QStringLiteral("http://lrc.test/");
    const PageHit hit{QStringLiteral("晴天"), QStringLiteral("周杰伦"), QStringLiteral("dl/1.lrc")};
    // No advertising marker: nothing is read.
    EXPECT_TRUE(ReadLyricsPage0(Engine0Page(1, {hit}, false), root).results.empty());
    EXPECT_TRUE(ReadLyricsPage0(Engine0Page(1, {hit}, false), root).stopped);
    // A result without its download part keeps its row, without a link.
    const LyricsPageRead noLink = ReadLyricsPage0(Engine0Page(2, {{QStringLiteral("甲"), QString(), QString()}, hit}),
                                                  root);
    ASSERT_EQ(noLink.results.size(), 1u);
    EXPECT_EQ(noLink.results[0].title, QStringLiteral("甲"));
    EXPECT_EQ(noLink.results[0].link, QString());
    EXPECT_FALSE(noLink.results[0].linked);
    EXPECT_TRUE(noLink.stopped);
    // A page cut inside a result, and odd text, read what is there.
    const QString page = Engine0Page(1, {hit});
    for (qsizetype cut = 0; cut < page.size(); cut += 7) {
        const LyricsPageRead r = ReadLyricsPage0(page.left(cut), root);
        EXPECT_LE(r.results.size(), 1u);
        if (!r.results.empty() && !r.results[0].link.isEmpty())
            EXPECT_EQ(r.results[0].link, root + QStringLiteral("dl/1.lrc"));
    }
    EXPECT_TRUE(
        ReadLyricsPage0(QString(50000, QLatin1Char('<')) + QStringLiteral("赞助广告.歌曲：<a href="), root).stopped);
    // A huge page of entries that never end.
    const QString endless = QStringLiteral("赞助广告") + QStringLiteral(".歌曲：<a href=x>甲</a>").repeated(200000);
    EXPECT_TRUE(ReadLyricsPage0(endless, root).results.empty());
}

TEST(LyricsPages, EngineOneReadsOnAcrossItsPages)
{
    std::vector<PageHit> ten;
    for (int i = 1; i <= 10; ++i)
        ten.push_back({QStringLiteral("歌%1").arg(i), QString(), QStringLiteral("http://b.test/%1.lrc").arg(i)});
    QString text = Engine1Page(ten);
    const LyricsPageRead first = ReadLyricsPage1(text);
    ASSERT_EQ(first.results.size(), 10u);
    EXPECT_FALSE(first.stopped);
    EXPECT_EQ(first.results[9].link, QStringLiteral("http://b.test/10.lrc"));

    // The next page is read on from what the first left.
    text += Engine1Page({{QStringLiteral("<B>晴天</B>"), QStringLiteral("A&amp;B"),
                          QStringLiteral("http://b.test/11.lrc")},
                         {QStringLiteral("无链接"), QString(), QString()}});
    const LyricsPageRead second = ReadLyricsPage1(text);
    ASSERT_EQ(second.results.size(), 2u);
    EXPECT_EQ(second.results[0].title, QStringLiteral("晴天"));
    EXPECT_EQ(second.results[0].singer, QStringLiteral("A;B"));
    EXPECT_EQ(second.results[1].link, QString());
    EXPECT_TRUE(second.stopped);

    QString none = QStringLiteral("<html>no results</html>");
    EXPECT_TRUE(ReadLyricsPage1(none).results.empty());
}

TEST(LyricsPages, SingerMatchesPickRowsInOrder)
{
    const std::vector<QString> singers = {QStringLiteral("周杰伦"), QString(), QStringLiteral("周杰伦,费玉清"),
                                          QStringLiteral("JAY")};
    EXPECT_EQ(RowsOfSinger(singers, QStringLiteral("周杰伦")), (std::vector<int>{1, 3}));
    EXPECT_EQ(RowsOfSinger(singers, QStringLiteral("jay")), std::vector<int>{}); // case counts
    EXPECT_EQ(RowsOfSinger(singers, QString()), (std::vector<int>{1, 3, 4}));   // never an empty cell
}

// ---- The search against the fixture server ------------------------------------------

class LyricsSearch : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        ASSERT_TRUE(server.start());
        WriteProgramFile(QStringLiteral("bin/sites.ini"),
                         {QStringLiteral("[sites]"), QStringLiteral("lrcsite=") + server.url(QStringLiteral("/lrc/")),
                          QStringLiteral("lrcbaidu=") + server.base() + QStringLiteral("/"),
                          QStringLiteral("[network]"), QStringLiteral("timeout=10")});
        fm = &LoadMain();
        engine = dynamic_cast<ScriptedEngine *>(fm->MP->engine());
        frmLrc->Show();
        UseEngine(0);
        Menu->Sets[4].Checked = true; // title cleaning
        CurrentTitle = QStringLiteral("晴天");
        CurrentSinger = QStringLiteral("未知");
        LrcFilePath = QStringLiteral("unchanged");
        frmLrc->LRC1->ShowMessage(QStringLiteral("搜索歌词,请稍候..."));
    }
    void TearDown() override
    {
        ResetSharedState();
        MainWindowFixture::TearDown();
    }

    // A playing song of the play list, as the heartbeat follows it.
    void PlayingListSong()
    {
        fm->MP->setURL(QStringLiteral("/tmp/song.mp3"));
        engine->playThrough(240);
        PlayingList = 1;
        SongSource = 0;
    }

    void UseEngine(int e)
    {
        Menu->cige[0].Checked = e == 0;
        Menu->cige[1].Checked = e == 1;
    }
    // The query of engine 0's page p for the title 晴天.
    static QString Page0(int p) { return QStringLiteral("/lrc/?p=%1&st=all&k=%C7%E7%CC%EC").arg(p); }
    void ServeEngine0(int total, const std::vector<PageHit> &hits)
    {
        for (int p = 1; p <= 5; ++p)
            server.route(Page0(p), FixtureResponse::Text(Engine0Page(total, hits)));
    }
    void ServeLyrics(const QString &path, const QStringList &lines)
    {
        server.route(path, FixtureResponse::Text(lines.join(QLatin1Char('\n'))));
    }
    QStringList Fetched(const QString &prefix) const
    {
        return server.requests().filter(QStringLiteral("GET ") + prefix);
    }
    QString Note() const { return frmLrc->LRC1->MessageLines().join(QLatin1Char('|')); }
    QString Target() const { return LyricsFilePath(CurrentTitle); }

    FixtureServer server;
    class frmMain *fm = nullptr;
    ScriptedEngine *engine = nullptr;
};

// A lyrics file past the 1 MB a lyrics download may bring, valid in every other way.
QString HugeLyrics()
{
    QStringList lines = LyricsLines(20, 200);
    const QString chorus = QStringLiteral("啦啦啦 la la la 啦啦啦 la la la 啦啦啦 la la la 啦啦啦");
    while (lines.size() < 30000)
        lines << chorus;
    return lines.join(QStringLiteral("\r\n"));
}

// Lyrics the loader deletes as too short: a file of untimed lines (every tag 0:00).
QStringList UntimedLyrics()
{
    QStringList lines;
    for (int i = 1; i <= 20; ++i)
        lines << QStringLiteral("[00:00.00]没有时间的第%1行歌词 an untimed line").arg(i);
    return lines;
}

TEST_F(LyricsSearch, EngineZeroReadsAsManyPagesAsItsTotalSays)
{
    std::vector<PageHit> ten;
    for (int i = 1; i <= 10; ++i)
        ten.push_back({QStringLiteral("歌%1").arg(i), QString(), QStringLiteral("dl/%1.lrc").arg(i)});
    const struct {
        int total;
        QStringList pages;
        int rows;
    } cases[] = {
        {15, {Page0(1), Page0(1)}, 10},
        {57, {Page0(1), Page0(1), Page0(2), Page0(3), Page0(4), Page0(5)}, 50},
    };
    for (const auto &c : cases) {
        server.clearRequests();
        ServeEngine0(c.total, ten);
        SearchLyrics(CurrentTitle);
        QStringList asked;
        for (const QString &page : c.pages)
            asked << QStringLiteral("GET ") + page;
        EXPECT_EQ(Fetched(QStringLiteral("/lrc/?")), asked) << c.total;
        VSFlexGrid &grid = *LrcDown->MSF;
        // The results and the empty row after them, at least 15 rows.
        EXPECT_EQ(grid.Rows(), std::max(c.rows + 2, 15)) << c.total;
        EXPECT_EQ(grid.TextMatrix(1, 0), QStringLiteral("01"));
        EXPECT_EQ(grid.TextMatrix(c.rows, 1), QStringLiteral("歌10"));
        EXPECT_EQ(grid.Row(), c.rows);
    }
}

TEST_F(LyricsSearch, EngineOneReadsFivePagesTenResultsApart)
{
    UseEngine(1);
    const QString query = QStringLiteral("/m?z=0&cl=3&ct=150994944&sn=&lm=-1&cm=1&sc=1&bu=&rn=10&tn=baidump3lyric"
                                         "&word=%C7%E7%CC%EC&pn=");
    QStringList asked;
    for (int n = 0; n <= 4; ++n) {
        std::vector<PageHit> hits;
        for (int i = 1; i <= 10; ++i)
            hits.push_back({QStringLiteral("歌%1").arg(10 * n + i), QString(), server.url(QStringLiteral("/b/x.lrc"))});
        server.route(query + QString::number(10 * n), FixtureResponse::Text(Engine1Page(hits)));
        asked << QStringLiteral("GET ") + query + QString::number(10 * n);
    }
    SearchLyrics(CurrentTitle);
    EXPECT_EQ(Fetched(QStringLiteral("/m?")), asked);
    VSFlexGrid &grid = *LrcDown->MSF;
    EXPECT_EQ(grid.Rows(), 52);
    for (int row : {1, 10, 11, 50})
        EXPECT_EQ(grid.TextMatrix(row, 1), QStringLiteral("歌%1").arg(row)) << row;
}

TEST_F(LyricsSearch, MissingMarkersListNothingAndSayNoLyrics)
{
    server.route(Page0(1),
                 FixtureResponse::Text(Engine0Page(15, {{QStringLiteral("甲"), QString(), QStringLiteral("dl/1")}},
                                                   false)));
    SearchLyrics(CurrentTitle);
    VSFlexGrid &grid = *LrcDown->MSF;
    EXPECT_EQ(grid.Rows(), 15);
    EXPECT_EQ(grid.TextMatrix(1, 1), QString());
    EXPECT_EQ(Note(), QStringLiteral("暂无匹配歌词!"));
    EXPECT_EQ(LrcFilePath, QString());

    // Engine 1: a page without "歌曲：" the same; an empty engine address asks nothing.
    UseEngine(1);
    server.clearRequests();
    server.route(QStringLiteral("/m"), FixtureResponse::Text(QStringLiteral("<html>没有找到</html>")));
    SearchLyrics(CurrentTitle);
    EXPECT_EQ(Fetched(QStringLiteral("/m?")).size(), 1);
    EXPECT_EQ(Note(), QStringLiteral("暂无匹配歌词!"));
    WriteProgramFile(QStringLiteral("bin/sites.ini"), {QStringLiteral("[sites]"), QStringLiteral("lrcbaidu=")});
    server.clearRequests();
    SearchLyrics(CurrentTitle);
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(LyricsSearch, ARowWithoutLinkIsListedButNeverDownloaded)
{
    ServeEngine0(2, {{QStringLiteral("甲"), QStringLiteral("周杰伦"), QStringLiteral("dl/1.lrc")},
                     {QStringLiteral("乙"), QStringLiteral("周杰伦"), QString()}});
    server.route(QStringLiteral("/lrc/dl/1.lrc"), FixtureResponse::Text(QStringLiteral("<html>gone</html>")));
    CurrentSinger = QStringLiteral("周杰伦");
    SearchLyrics(CurrentTitle);
    VSFlexGrid &grid = *LrcDown->MSF;
    EXPECT_EQ(grid.TextMatrix(2, 0), QStringLiteral("02"));
    EXPECT_EQ(grid.TextMatrix(2, 1), QStringLiteral("乙"));
    EXPECT_EQ(grid.TextMatrix(2, 3), QString());
    // Row 1, the only one counted, is tried by singer and as the first result.
    EXPECT_EQ(Fetched(QStringLiteral("/lrc/dl/")).size(), 2);
    // A download that is a web page is not kept.
    EXPECT_FALSE(QFile::exists(Target()));
    EXPECT_EQ(Note(), QStringLiteral("暂无匹配歌词!"));
}

TEST_F(LyricsSearch, TheChoiceTriesTheSingerThenTheAuthorTagThenTheFirstResult)
{
    ServeEngine0(3, {{QStringLiteral("晴天"), QStringLiteral("某乐队"), QStringLiteral("dl/1.lrc")},
                     {QStringLiteral("晴天"), QStringLiteral("周杰伦"), QStringLiteral("dl/2.lrc")},
                     {QStringLiteral("晴天"), QStringLiteral("蔡依林"), QStringLiteral("dl/3.lrc")}});
    for (int i = 1; i <= 3; ++i)
        ServeLyrics(QStringLiteral("/lrc/dl/%1.lrc").arg(i), LyricsLines(20, 200, {QStringLiteral("[ar:%1]").arg(i)}));
    const struct {
        const char *singer;
        const char *author;
        QStringList fetched;
    } cases[] = {
        {"周杰伦", "蔡依林", {"GET /lrc/dl/2.lrc"}},
        {"未知", "蔡依林", {"GET /lrc/dl/3.lrc"}},
        {"未知", "", {"GET /lrc/dl/1.lrc"}},
        {"无此人", "也没有", {"GET /lrc/dl/1.lrc"}},
    };
    for (const auto &c : cases) {
        QFile::remove(Target());
        fm->MP->setURL(QStringLiteral("/tmp/song.mp3"));
        engine->playThrough(240);
        engine->setMetadata(QStringLiteral("artist"), QString::fromUtf8(c.author));
        CurrentSinger = QString::fromUtf8(c.singer);
        server.clearRequests();
        SearchLyrics(CurrentTitle);
        EXPECT_EQ(Fetched(QStringLiteral("/lrc/dl/")), c.fetched) << c.singer << " " << c.author;
        EXPECT_TRUE(CheckLrcFile(Target())) << c.singer;
        EXPECT_EQ(LrcFilePath, Target());
        EXPECT_EQ(Note(), QStringLiteral("歌词下载成功!"));
    }
    // With a valid file in place the search only lists: no download, no note.
    frmLrc->LRC1->ShowMessage(QStringLiteral("before"));
    LrcFilePath = QStringLiteral("unchanged");
    server.clearRequests();
    SearchLyrics(CurrentTitle);
    EXPECT_TRUE(Fetched(QStringLiteral("/lrc/dl/")).isEmpty());
    EXPECT_EQ(Note(), QStringLiteral("before"));
    EXPECT_EQ(LrcFilePath, QStringLiteral("unchanged"));
    EXPECT_EQ(LrcDown->MSF->TextMatrix(3, 2), QStringLiteral("蔡依林"));
}

TEST_F(LyricsSearch, BadDownloadsAreDeletedAndTheNextCandidateTried)
{
    std::vector<PageHit> hits;
    for (const char *name : {"page", "few", "untimed", "59s", "huge", "endless", "lf"})
        hits.push_back({QStringLiteral("晴天"), QStringLiteral("周杰伦"), QStringLiteral("dl/%1.lrc").arg(name)});
    ServeEngine0(int(hits.size()), hits);
    server.route(QStringLiteral("/lrc/dl/page.lrc"),
                 FixtureResponse::Text(QStringLiteral("<html><body>") + LyricsLines(20, 200).join(QString()) +
                                       QStringLiteral("</body></html>")));
    ServeLyrics(QStringLiteral("/lrc/dl/few.lrc"), LyricsLines(14, 200));
    // Valid, but the loader would delete them as shorter than a minute.
    ServeLyrics(QStringLiteral("/lrc/dl/untimed.lrc"), UntimedLyrics());
    ServeLyrics(QStringLiteral("/lrc/dl/59s.lrc"), LyricsLines(20, 59.9));
    // Past 1 MB, with its length announced and without.
    server.route(QStringLiteral("/lrc/dl/huge.lrc"), FixtureResponse::Text(HugeLyrics()));
    server.route(QStringLiteral("/lrc/dl/endless.lrc"), FixtureResponse::Text(HugeLyrics()).withoutLength());
    // Line feeds only: as good as CR LF.
    server.route(QStringLiteral("/lrc/dl/lf.lrc"),
                 FixtureResponse::Bytes(rt::ToCP936(LyricsLines(20, 200).join(QLatin1Char('\n'))), "text/plain"));
    CurrentSinger = QStringLiteral("周杰伦");
    SearchLyrics(CurrentTitle);
    EXPECT_EQ(Fetched(QStringLiteral("/lrc/dl/")).size(), 7);
    EXPECT_TRUE(KeepsLrcFile(Target()));
    EXPECT_FALSE(ReadProgramFile(QStringLiteral("Lrc/晴天.lrc")).contains("la la la"));
    EXPECT_TRUE(CheckLrcFile(Target()));
    EXPECT_EQ(Note(), QStringLiteral("歌词下载成功!"));
    // Nothing but the lyrics file is left in the folder.
    EXPECT_EQ(QDir(rt::AppPath() + QStringLiteral("Lrc")).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("晴天.lrc")});
}

// A download is kept as the server sent it: a file in UTF-8 with its byte-order mark
// stays one, and every reader of lyrics files reads it by that mark.
TEST_F(LyricsSearch, ADownloadIsKeptAsItsBytesCame)
{
    ServeEngine0(1, {{QStringLiteral("晴天"), QString(), QStringLiteral("dl/utf8.lrc")}});
    const QByteArray bytes = "\xEF\xBB\xBF" + LyricsLines(20, 200, {QStringLiteral("[ti:晴天]")}).join(u'\n').toUtf8();
    server.route(QStringLiteral("/lrc/dl/utf8.lrc"), FixtureResponse::Bytes(bytes, "text/plain"));
    SearchLyrics(CurrentTitle);
    EXPECT_EQ(ReadProgramFile(QStringLiteral("Lrc/晴天.lrc")), bytes);
    EXPECT_TRUE(KeepsLrcFile(Target()));
}

// A file that the loader deletes as too short does not bring the search back during
// the same song: no endless downloads of the same file, the display says there are
// no lyrics. The next start of the song searches again.
TEST_F(LyricsSearch, AFileDeletedAsTooShortIsNotSoughtAgainDuringItsSong)
{
    PlayingListSong();
    Menu->Sets[6].Checked = true; // automatic lyrics download
    ServeEngine0(1, {{QStringLiteral("晴天"), QString(), QStringLiteral("dl/untimed.lrc")}});
    ServeLyrics(QStringLiteral("/lrc/dl/untimed.lrc"), UntimedLyrics());
    const auto ticks = [&](int n) {
        for (int i = 0; i < n; ++i) {
            QTest::qWait(30);
            fm->Timer1_Timer();
        }
    };

    // The search finds only lyrics the loader would delete.
    fm->ShowLrcNow();
    ticks(5);
    EXPECT_EQ(Fetched(QStringLiteral("/lrc/")).size(), 3) << server.requests().join(u' ').toStdString();
    EXPECT_FALSE(QFile::exists(Target()));
    EXPECT_EQ(Note(), QStringLiteral("暂无匹配歌词!"));

    // Such a file put in place by hand goes, and is not sought again.
    server.clearRequests();
    WriteProgramFile(QStringLiteral("Lrc/晴天.lrc"), UntimedLyrics());
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            fm->Timer1_Timer();
            return !QFile::exists(Target());
        },
        5000));
    ticks(5);
    EXPECT_TRUE(server.requests().isEmpty()) << server.requests().join(u' ').toStdString();
    EXPECT_EQ(Note(), QStringLiteral("暂无匹配歌词!"));
    EXPECT_FALSE(LrcLoaded);

    // Another start of the song searches again.
    SongStartGeneration.Start();
    fm->ShowLrcNow();
    EXPECT_EQ(Fetched(QStringLiteral("/lrc/dl/")).size(), 1);
}

// What a download killed half-way would leave in the lyrics folder is swept at the
// next start.
TEST_F(LyricsSearch, TheFileOfACutDownloadIsSweptAtTheNextStart)
{
    ServeEngine0(1, {{QStringLiteral("晴天"), QString(), QStringLiteral("dl/1.lrc")}});
    server.route(QStringLiteral("/lrc/dl/1.lrc"),
                 FixtureResponse::Stall(1000, FixtureResponse::Text(QStringLiteral("x"))));
    const QDir folder(rt::AppPath() + QStringLiteral("Lrc"));
    QStringList during;
    OnRequest look(server, QStringLiteral("/lrc/dl/1.lrc"),
                   [&] { during = folder.entryList(QDir::Files | QDir::Hidden | QDir::System); });
    SearchLyrics(CurrentTitle);
    ASSERT_EQ(during.size(), 1) << during.join(u' ').toStdString();
    EXPECT_TRUE(folder.entryList(QDir::Files | QDir::Hidden | QDir::System).isEmpty());

    WriteProgramFile(QStringLiteral("Lrc/") + during[0], {QStringLiteral("[00:01.00]cut")});
    WriteProgramFile(QStringLiteral("Lrc/晴天.lrc"), LyricsLines(20, 200));
    UnloadEverything();
    ReleaseInstanceSemaphore();
    fm = &LoadMain();
    EXPECT_EQ(folder.entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{QStringLiteral("晴天.lrc")});
    // Only such files go.
    WriteProgramFile(QStringLiteral("Lrc/.download-abc.tmp"), {QStringLiteral("x")});
    EXPECT_EQ(RemoveInterruptedLyricsDownloads(), 0);
}

TEST_F(LyricsSearch, LinksOutsideTheGateAreNeverAsked)
{
    UseEngine(1);
    const QString page =
        Engine1Page({{QStringLiteral("晴天"), QStringLiteral("周杰伦"), QStringLiteral("file:///etc/passwd")},
                     {QStringLiteral("晴天"), QStringLiteral("周杰伦"), QStringLiteral("javascript:alert(1)")},
                     {QStringLiteral("晴天"), QStringLiteral("周杰伦"), QStringLiteral(" ftp://127.0.0.1/x")}});
    server.route(QStringLiteral("/m"), FixtureResponse::Text(page));
    CurrentSinger = QStringLiteral("周杰伦");
    SearchLyrics(CurrentTitle);
    EXPECT_EQ(LrcDown->MSF->TextMatrix(1, 3), QStringLiteral("file:///etc/passwd"));
    EXPECT_EQ(server.requests().size(), 1); // the result page only
    EXPECT_FALSE(QFile::exists(Target()));
    EXPECT_EQ(Note(), QStringLiteral("暂无匹配歌词!"));
}

TEST_F(LyricsSearch, TheKeywordIsTheCleanedTitleEncodedAsCodePage936)
{
    UseEngine(1);
    server.route(QStringLiteral("/m"), FixtureResponse::Text(QStringLiteral("<html></html>")));
    CurrentTitle = QStringLiteral("A&B#晴天(Live)");
    SearchLyrics(CurrentTitle);
    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_EQ(server.requests()[0],
              QStringLiteral("GET /m?z=0&cl=3&ct=150994944&sn=&lm=-1&cm=1&sc=1&bu=&rn=10&tn=baidump3lyric"
                             "&word=A%26B%23%C7%E7%CC%EC&pn=0"));
    EXPECT_EQ(CurrentTitle, QStringLiteral("A&B#晴天(Live)")); // the caller's title stays
}

TEST_F(LyricsSearch, AHiddenWindowSearchesNothing)
{
    frmLrc->Hide();
    ServeEngine0(1, {{QStringLiteral("甲"), QString(), QStringLiteral("dl/1")}});
    LrcDown->MSF->setTextMatrix(1, 1, QStringLiteral("last search"));
    SearchLyrics(CurrentTitle);
    EXPECT_TRUE(server.requests().isEmpty());
    EXPECT_EQ(LrcDown->MSF->TextMatrix(1, 1), QStringLiteral("last search"));
    EXPECT_EQ(LrcFilePath, QStringLiteral("unchanged"));
}

TEST_F(LyricsSearch, ATitleThatNamesNoFileListsButSavesNothing)
{
    server.route(QStringLiteral("/lrc/"), FixtureResponse::Text(Engine0Page(1, {{QStringLiteral("甲"), QString(),
                                                                                 QStringLiteral("dl/1.lrc")}})));
    ServeLyrics(QStringLiteral("/lrc/dl/1.lrc"), LyricsLines(20, 200));
    for (const char *title : {"a/b", "x\\y:z", "../晴天"}) {
        CurrentTitle = QString::fromUtf8(title);
        server.clearRequests();
        SearchLyrics(CurrentTitle);
        EXPECT_TRUE(Fetched(QStringLiteral("/lrc/dl/")).isEmpty()) << title;
        EXPECT_EQ(Note(), QStringLiteral("歌名不能用作文件名,无法保存歌词!")) << title;
        EXPECT_EQ(LrcDown->MSF->TextMatrix(1, 1), QStringLiteral("甲"));
    }
    EXPECT_TRUE(QDir(rt::AppPath() + QStringLiteral("Lrc")).entryList(QDir::Files | QDir::Hidden).isEmpty());
    EXPECT_FALSE(QFile::exists(rt::AppPath() + QStringLiteral("a")));
}

TEST_F(LyricsSearch, AnOvertakenSearchTouchesNothing)
{
    ServeEngine0(1, {{QStringLiteral("甲"), QString(), QStringLiteral("dl/1.lrc")}});
    ServeLyrics(QStringLiteral("/lrc/dl/1.lrc"), LyricsLines(20, 200));
    // A page that answers late; meanwhile the lyrics are reloaded.
    server.route(Page0(1),
                 FixtureResponse::Stall(1000, FixtureResponse::Text(Engine0Page(1, {{QStringLiteral("甲"), QString(),
                                                                                     QStringLiteral("dl/1.lrc")}}))));
    OnRequest reload(server, Page0(1), [] { LyricsSearchGeneration.Supersede(); });
    SearchLyrics(CurrentTitle);
    EXPECT_TRUE(Fetched(QStringLiteral("/lrc/dl/")).isEmpty());
    EXPECT_EQ(LrcDown->MSF->TextMatrix(1, 1), QString());
    EXPECT_EQ(Note(), QStringLiteral("搜索歌词,请稍候..."));
    EXPECT_EQ(LrcFilePath, QStringLiteral("unchanged"));
    EXPECT_FALSE(QFile::exists(Target()));
}

TEST_F(LyricsSearch, ASearchOvertakenByASongStartTouchesNothing)
{
    ServeEngine0(1, {{QStringLiteral("甲"), QString(), QStringLiteral("dl/1.lrc")}});
    ServeLyrics(QStringLiteral("/lrc/dl/1.lrc"), LyricsLines(20, 200));
    server.route(Page0(1),
                 FixtureResponse::Stall(1000, FixtureResponse::Text(Engine0Page(1, {{QStringLiteral("甲"), QString(),
                                                                                     QStringLiteral("dl/1.lrc")}}))));
    // While the engine is asked, the user starts another song of the play list.
    AddSongToPlayList(QStringLiteral("稻香"), QStringLiteral("周杰伦"), QStringLiteral("03:43"),
                      QStringLiteral("/tmp/rice.mp3"), false);
    OnRequest start(server, Page0(1), [] {
        frmList->MSF->setRow(1);
        frmList->MSF_DblClick();
    });
    SearchLyrics(QStringLiteral("晴天"));
    ASSERT_EQ(CurrentTitle, QStringLiteral("稻香"));
    EXPECT_EQ(Fetched(QStringLiteral("/lrc/")), QStringList{QStringLiteral("GET ") + Page0(1)});
    EXPECT_EQ(LrcDown->MSF->TextMatrix(1, 1), QString());
    EXPECT_EQ(Note(), QStringLiteral("Chartwave歌词秀"));
    EXPECT_EQ(LrcFilePath, QStringLiteral("unchanged"));
    EXPECT_FALSE(QFile::exists(LyricsFilePath(QStringLiteral("晴天"))));
}

TEST_F(LyricsSearch, TheChoosersDownloadReplacesTheFileOnlyWithValidLyrics)
{
    fm->MP->setURL(QStringLiteral("/tmp/song.mp3"));
    engine->playThrough(240);
    WriteProgramFile(QStringLiteral("Lrc/晴天.lrc"), LyricsLines(20, 200, {QStringLiteral("[ar:old]")}));
    // Another song's file, named like a download of this one would once have been.
    WriteProgramFile(QStringLiteral("Lrc/晴天2.lrc"), LyricsLines(20, 200, {QStringLiteral("[ar:other]")}));
    const QByteArray old = ReadProgramFile(QStringLiteral("Lrc/晴天.lrc"));
    const QByteArray other = ReadProgramFile(QStringLiteral("Lrc/晴天2.lrc"));
    ServeLyrics(QStringLiteral("/dl/new.lrc"), LyricsLines(20, 180, {QStringLiteral("[ar:new]")}));
    server.route(QStringLiteral("/dl/page.lrc"), FixtureResponse::Text(QStringLiteral("<html><div>no</div></html>")));
    ServeLyrics(QStringLiteral("/dl/short.lrc"), LyricsLines(20, 30));
    server.route(QStringLiteral("/dl/huge.lrc"), FixtureResponse::Text(HugeLyrics()));
    VSFlexGrid &grid = *LrcDown->MSF;
    const QString rows[][2] = {{QStringLiteral("新"), server.url(QStringLiteral("/dl/new.lrc"))},
                               {QStringLiteral("页"), server.url(QStringLiteral("/dl/page.lrc"))},
                               {QStringLiteral("外"), QStringLiteral("file:///etc/passwd")},
                               {QStringLiteral("短"), server.url(QStringLiteral("/dl/short.lrc"))},
                               {QStringLiteral("大"), server.url(QStringLiteral("/dl/huge.lrc"))}};
    for (int r = 0; r < 5; ++r) {
        grid.setTextMatrix(r + 1, 1, rows[r][0]);
        grid.setTextMatrix(r + 1, 3, rows[r][1]);
    }
    const auto choose = [&](int row) {
        server.clearRequests();
        LrcDown->Show();
        grid.setRow(row);
        LrcDown->Image3_Click(0);
        EXPECT_FALSE(LrcDown->Visible());
    };

    // A web page, lyrics shorter than a minute, a download past 1 MB: the old file stays.
    for (int row : {2, 4, 5}) {
        choose(row);
        EXPECT_EQ(Note(), QStringLiteral("格式无法解析<缺必要标签>!")) << row;
        EXPECT_EQ(ReadProgramFile(QStringLiteral("Lrc/晴天.lrc")), old) << row;
    }

    frmLrc->LRC1->ShowMessage(QStringLiteral("before"));
    choose(3); // outside the gate: nothing asked, nothing changes
    EXPECT_TRUE(server.requests().isEmpty());
    EXPECT_EQ(Note(), QStringLiteral("before"));
    EXPECT_EQ(ReadProgramFile(QStringLiteral("Lrc/晴天.lrc")), old);

    LrcOffset = 500;
    choose(1); // valid: replaces the file and loads it
    EXPECT_TRUE(ReadProgramFile(QStringLiteral("Lrc/晴天.lrc")).contains("[ar:new]"));
    EXPECT_TRUE(LrcLoaded);
    EXPECT_EQ(LrcOffset, 0);
    EXPECT_EQ(frmLrc->LRC1->LoadedFile(), Target());
    EXPECT_EQ(frmLrc->LRC1->InfoTag(QStringLiteral("ar")), QStringLiteral("new"));
    EXPECT_EQ(ReadProgramFile(QStringLiteral("Lrc/晴天2.lrc")), other);
    EXPECT_EQ(QDir(rt::AppPath() + QStringLiteral("Lrc")).entryList(QDir::Files | QDir::Hidden).size(), 2);

    CurrentTitle = QStringLiteral("a/b"); // a title that names no file
    choose(1);
    EXPECT_TRUE(server.requests().isEmpty());
    EXPECT_EQ(Note(), QStringLiteral("歌名不能用作文件名,无法保存歌词!"));
}

// The heartbeat may tick whenever the download pumps events: its file watch then
// reloads what the title's file holds. The pick is in place by then.
TEST_F(LyricsSearch, AHandPickedDownloadOutlivesAReloadInItsMiddle)
{
    PlayingListSong();
    WriteProgramFile(QStringLiteral("Lrc/晴天.lrc"), LyricsLines(20, 200, {QStringLiteral("[ar:old]")}));
    LoadLrc();
    ASSERT_EQ(frmLrc->LRC1->InfoTag(QStringLiteral("ar")), QStringLiteral("old"));
    ServeLyrics(QStringLiteral("/dl/new.lrc"), LyricsLines(20, 180, {QStringLiteral("[ar:new]")}));
    VSFlexGrid &grid = *LrcDown->MSF;
    grid.setTextMatrix(1, 1, QStringLiteral("新"));
    grid.setTextMatrix(1, 3, server.url(QStringLiteral("/dl/new.lrc")));

    QTimer heartbeat;
    heartbeat.setInterval(0);
    QObject::connect(&heartbeat, &QTimer::timeout, [this] { fm->Timer1_Timer(); });
    heartbeat.start();
    LrcDown->Show();
    grid.setRow(1);
    LrcDown->Image3_Click(0);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return LrcLoaded && frmLrc->LRC1->InfoTag(QStringLiteral("ar")) == QStringLiteral("new"); }, 5000));
    heartbeat.stop();
    EXPECT_TRUE(ReadProgramFile(QStringLiteral("Lrc/晴天.lrc")).contains("[ar:new]"));
    EXPECT_EQ(frmLrc->LRC1->LoadedFile(), Target());
}

} // namespace
