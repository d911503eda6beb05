// The chart readers on page texts: every layout read whole from a made page, with its
// pass limit and with its list far down a long page; then each reader's own cases.
#include "lists/chartreaders.h"

#include "support/chart_pages.h"

#include <gtest/gtest.h>

namespace {

struct Expect {
    QString title, singer;
};

// The rows a reader gave, as title/singer pairs; rows with a blank title (which the
// end steps drop when they come last) are shown as "-".
QStringList Shown(const SongRows &read)
{
    QStringList out;
    for (const SongRow &r : read.Rows)
        out << (r.Title.trimmed().isEmpty() ? QStringLiteral("-") : r.Title + QLatin1Char('/') + r.Singer);
    return out;
}

QStringList Shown(const QList<ChartSong> &songs)
{
    QStringList out;
    for (const ChartSong &s : songs)
        out << s.Title + QLatin1Char('/') + s.Singer;
    return out;
}

// Every row read with its title has the time 00:00 and no address.
void ExpectTimes(const SongRows &read)
{
    for (const SongRow &r : read.Rows) {
        if (!r.Title.isEmpty()) {
            EXPECT_EQ(r.Time, QStringLiteral("00:00"));
        }
        EXPECT_TRUE(r.Path.isEmpty());
    }
}

struct Page {
    ChartReader reader;
    int sub;
    int limit;
};

// One page of each layout and each pass limit.
const Page kPages[] = {
    {ChartReader::Top, 0, 200},      {ChartReader::Top, 10, 200},     {ChartReader::Group, 0, 500},
    {ChartReader::Group, 10, 500},   {ChartReader::Resbody, 0, 500},  {ChartReader::Resbody, 1, 1000},
    {ChartReader::Rank, 0, 180},     {ChartReader::Rank, 1, 500},     {ChartReader::Rank, 3, 180},
    {ChartReader::Category, 2, 100}, {ChartReader::HotMusic, 0, 500}, {ChartReader::HotMusic, 1, 1000},
    {ChartReader::Cached, 4, 400},   {ChartReader::Player, 0, 500},   {ChartReader::Player, 1, 100},
    {ChartReader::Player, 2, 50},
};

SongRows ReadPage(const Page &p, const QString &text)
{
    return ReadChartRows(p.reader, text, p.sub);
}

// What the end steps keep: the rows up to the last one with a title.
QStringList Kept(const SongRows &read)
{
    QStringList shown = Shown(read);
    while (!shown.isEmpty() && shown.last() == QStringLiteral("-"))
        shown.removeLast();
    return shown;
}

} // namespace

TEST(ChartReaders, EveryLayoutReadsItsSongsUpToItsPassLimitAndFarDownALongPage)
{
    for (const Page &p : kPages) {
        SCOPED_TRACE(testing::Message() << "reader " << int(p.reader) << " sub " << p.sub);
        EXPECT_EQ(ChartPageOf(p.reader, p.sub).PassLimit, p.limit);

        const QList<ChartSong> few = ChartSongs(7);
        SongRows read = ReadPage(p, ChartPageText(p.reader, p.sub, few));
        EXPECT_EQ(Kept(read), Shown(few));
        ExpectTimes(read);

        // More songs than passes: the first ones, as many as the limit.
        const QList<ChartSong> many = ChartSongs(p.limit + 5);
        read = ReadPage(p, ChartPageText(p.reader, p.sub, many));
        EXPECT_EQ(Kept(read), Shown(many.mid(0, p.limit)));

        // The list may lie past character 40,000 of the page.
        const QList<ChartSong> far = ChartSongs(30, QStringLiteral("远"));
        const QString page = ChartPageText(p.reader, p.sub, far, 40000);
        ASSERT_GT(page.indexOf(far[0].Title), 40000);
        EXPECT_EQ(Kept(ReadPage(p, page)), Shown(far));
    }
}

TEST(ChartReaders, PageTablesNameTheHostKeyAndPathOfEveryPage)
{
    struct Case {
        ChartReader reader;
        int sub;
        const char *key, *path;
    };
    const Case cases[] = {
        {ChartReader::Top, 0, "charttop", "/Top/cn.htm"},
        {ChartReader::Top, 1, "charttop", "/top/tuijian.html"},
        {ChartReader::Top, 4, "charttop", "/top/Week.htm"},
        {ChartReader::Group, 3, "chartgroup", "/top/top-7.htm"},
        {ChartReader::Resbody, 2, "chartresbody", "/list/duichang.html?top9"},
        {ChartReader::Rank, 2, "chartrank", "/sogou_phb/html/category/classic_en.html"},
        {ChartReader::Category, 1, "chartcategory", "/beijingyinle/"},
        {ChartReader::HotMusic, 0, "charthot1", "/paihang.htm"},
        {ChartReader::HotMusic, 1, "charthot2", "/GaoFen.htm"},
        {ChartReader::Cached, 3, "chartcached", "/music/htm/ii_foreignmusic.shtml"},
        {ChartReader::Player, 4, "chartplayer", "/top/222.htm"},
        // Sub-indexes that name no page: nothing to fetch.
        {ChartReader::Top, 11, "charttop", ""},
        {ChartReader::Player, 5, "chartplayer", ""},
        {ChartReader::HotMusic, -1, "charthot2", ""},
    };
    for (const Case &c : cases) {
        const ChartPage page = ChartPageOf(c.reader, c.sub);
        EXPECT_EQ(page.HostKey, QLatin1String(c.key)) << c.path;
        EXPECT_EQ(page.Path, QLatin1String(c.path)) << c.key << c.sub;
    }
}

TEST(ChartReaders, TopSplitsTitleAndSingerAtTheDashAndEndsWithTheList)
{
    const struct {
        const char *text, *title, *singer;
    } cases[] = {
        {"七里香-周杰伦", "七里香", "周杰伦"},
        {"童话 - 光良", "童话 ", " 光良"},
        {"A-B-C", "A", "B"},
        {"月亮代表我的心", "月亮代表我的心", "未知"},
        {"后来-", "后来", ""},
        {"<b>tag</b> &amp; x-y", "<b>tag</b> &amp; x", "y"},
    };
    for (const auto &c : cases) {
        const QString page = QStringLiteral("<li><input name=\"s1\" value=1><a href=x title='点击试听'>") +
                             QString::fromUtf8(c.text) + QStringLiteral("</a></li>\n");
        const SongRows read = ReadTopChartRows(page, 0);
        ASSERT_EQ(read.Rows.size(), 1) << c.text;
        EXPECT_EQ(read.Rows[0].Title, QString::fromUtf8(c.title));
        EXPECT_EQ(read.Rows[0].Singer, QString::fromUtf8(c.singer));
    }
    // A text that starts with "-" gives a blank title, which the end steps drop.
    EXPECT_EQ(Shown(ReadTopChartRows(QStringLiteral("<input name=1><a title='点击试听'>-光良</a></li>"), 0)),
              QStringList{QStringLiteral("-")});
    // After the list: no row of raw page text, however many "</a></li>" follow.
    const QString page = ChartPageText(ChartReader::Top, 0, ChartSongs(2)) +
                         QStringLiteral("<ul><li><a href=x>关于我们</a></li><li><a href=y>帮助</a></li></ul>");
    const SongRows read = ReadTopChartRows(page, 0);
    EXPECT_EQ(Shown(read), Shown(ChartSongs(2)));
    EXPECT_FALSE(read.Failed);
}

TEST(ChartReaders, GroupReadsBetweenTheFirstGroupAndTheContactLink)
{
    const QString record = ChartRecord(ChartLayout::Group, 1, {QStringLiteral("丁香花"), QStringLiteral("唐磊")});
    const QString row = QStringLiteral("丁香花/唐磊");
    const struct {
        QString page;
        QStringList rows;
    } cases[] = {
        // Without the contact link: nothing.
        {QStringLiteral("<h3>第1组歌曲</h3>") + record, {}},
        // The contact link before the first group: nothing.
        {QStringLiteral("联系本站 <h3>第1组歌曲</h3>") + record, {}},
        // Without the first group the list starts at the fifth character.
        {QStringLiteral("abcd") + record + QStringLiteral("联系本站"), {row}},
        // A list without links gives nothing.
        {QStringLiteral("第1组歌曲<p>暂无歌曲</p>联系本站"), {}},
        // A title without its "</a>": the row is begun and the reading ends.
        {QStringLiteral("第1组歌曲") + record + QStringLiteral("<a target=\"_blank\">没有结尾 联系本站"),
         {row, QStringLiteral("-")}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Shown(ReadGroupChartRows(c.page, 0)), c.rows) << c.page.toStdString();
}

TEST(ChartReaders, ResbodyReadsTheEntriesBetweenMarks)
{
    const QString open = QStringLiteral("<input type=hidden name=refreshtime value=@+RESBODY+@>");
    const QString close = QStringLiteral("<input type=hidden name=refreshtime value=@-RESBODY-@>");
    const auto page = [&](const QString &list) { return open + list + close; };
    const QString mark = QStringLiteral("<td width=17%>");
    const struct {
        QString list;
        QStringList rows;
    } cases[] = {
        // Three marks: two entries; the text after the last mark is not read.
        {mark + QStringLiteral("<a href=1 target=_blank>江南</a><a target=_blank>林俊杰</a>") + mark +
             QStringLiteral("<a href=2 target=_blank>曹操</a><a target=_blank>林俊杰</a>") + mark +
             QStringLiteral("<a href=3 target=_blank>不读</a><a target=_blank>谁</a>"),
         {QStringLiteral("江南/林俊杰"), QStringLiteral("曹操/林俊杰")}},
        // A bold title loses its tags; one link only gives a blank singer.
        {mark + QStringLiteral("<a href=1 target=_blank><b>江南</b></a>") + mark, {QStringLiteral("江南/")}},
        // An entry without " target" adds nothing, and the list goes on.
        {mark + QStringLiteral("广告") + mark + QStringLiteral("<a target=_blank>一千年以后</a>") + mark,
         {QStringLiteral("一千年以后/")}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Shown(ReadResbodyChartRows(page(c.list), 0)), c.rows) << c.list.toStdString();
    // Without the closing marker the page gives nothing.
    EXPECT_TRUE(ReadResbodyChartRows(open + cases[0].list, 0).Rows.isEmpty());
}

TEST(ChartReaders, RankLayoutsCutTitleAndSingerEachTheirWay)
{
    const struct {
        int sub;
        QString page;
        QStringList rows;
    } cases[] = {
        // A: the title attribute's value; "&#39;" stays; an entry without " w=" adds
        // nothing but the list goes on.
        {0,
         QStringLiteral(
             "<input type=xa w=\"1\" title=\"I&#39;m\">x</a><a target=_blank>Jason</a>&gt;<input type=xb>"
             "<input type=xc><a w=\"3\" title=\"稻香\">稻香</a> <a target=_blank>周杰伦</a>&gt;<input type="),
         {QStringLiteral("I&#39;m/Jason"), QStringLiteral("稻香/周杰伦")}},
        // A: a singer link without "</a>&gt" ends the reading (the row keeps its title).
        {0,
         QStringLiteral(
             "<input type=xa w=\"1\" title=\"甲\">甲</a><a target=_blank>乙</a><input type=xz w=\"2\" title=\"丙\">"),
         {QStringLiteral("甲/")}},
        // B: "&#39;" becomes "'"; a singer without "</a>&gt" stays blank and the list goes on.
        {1,
         QStringLiteral(".<input type=a w=1><a target=_blank>Don&#39;t</a><a target=_blank>乙</a>.<input type=b w=2>"
                        "<a target=_blank>甜蜜蜜</a><a target=_blank>邓丽君</a>&gt;.<input type="),
         {QStringLiteral("Don't/"), QStringLiteral("甜蜜蜜/邓丽君")}},
        // C: the title's quoted value before " target="; the singer before " singer=".
        {3,
         QStringLiteral("<input section=1 title=\"It&#39;s\" target=_blank>x</a>  title=\"张靓颖\" singer=1>"
                        "<input section=2>"),
         {QStringLiteral("It's/张靓颖")}},
        // Without a further entry marker, nothing.
        {2, QStringLiteral(".<input type=a w=1><a target=_blank>甲</a><a target=_blank>乙</a>&gt;"), {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Shown(ReadRankChartRows(c.page, c.sub)), c.rows) << c.sub << " " << c.page.toStdString();
}

TEST(ChartReaders, CategoryReadsBetweenTheTwoSongCountNotes)
{
    const QString song1 = QStringLiteral("<li><a href=1 TARGET=\"Play\">伤不起</a> - <a href=s>王麟</a></li>");
    const QString song2 = QStringLiteral("<li><a href=2 target=\"play\">冲动的惩罚</a> - <a href=s>刀郎</a></li>");
    const struct {
        QString page;
        QStringList rows;
    } cases[] = {
        {QStringLiteral("共收录2首") + song1 + song2 + QStringLiteral("</ul><p>共收录"),
         {QStringLiteral("伤不起/王麟"), QStringLiteral("冲动的惩罚/刀郎"), QStringLiteral("-")}},
        // Only one note: nothing.
        {QStringLiteral("共收录2首") + song1 + song2, {}},
        // The separator only in its exact form: the reading ends at the first other one.
        {QStringLiteral("共收录") + song1 + QStringLiteral("<li><a target=\"play\">甲</a>  -  <a>乙</a></li>共收录"),
         {QStringLiteral("伤不起/王麟"), QStringLiteral("-")}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Shown(ReadCategoryChartRows(c.page, 0)), c.rows) << c.page.toStdString();
}

TEST(ChartReaders, HotMusicReadsEachRecordBeforeTheLastRecordStart)
{
    const QString list = QStringLiteral("<!--hot music here-->\n");
    const QString rec = QStringLiteral(". <A href='");
    const struct {
        QString page;
        QStringList rows;
    } cases[] = {
        // Three record starts: two rows.
        {list + rec + QStringLiteral("1' target=htmlplay>后来</A> <A target=_blank>刘若英</A>") + rec +
             QStringLiteral("2' target=htmlplay>听海</A> <A target=_blank>张惠妹</A>") + rec +
             QStringLiteral("3' target=htmlplay>不读</A> <A target=_blank>谁</A>"),
         {QStringLiteral("后来/刘若英"), QStringLiteral("听海/张惠妹")}},
        // No singer start: "未知" when the next "</A>" comes early, else the text from
        // the record's 14th character.
        {list + rec + QStringLiteral("1' target=htmlplay>吻别</A><br></A>") + rec, {QStringLiteral("吻别/未知")}},
        {list + rec + QStringLiteral("1' target=htmlplay>吻别</A><br>0123456789abcdefXYZ</A>") + rec,
         {QStringLiteral("吻别/6789abcdefXYZ")}},
        // A record with the title start but no "</A>": a row without title, time.
        {list + rec + QStringLiteral("1' target=htmlplay>没有结尾") + rec, {QStringLiteral("-")}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Shown(ReadHotMusicChartRows(c.page, 0)), c.rows) << c.page.toStdString();
    const SongRows untitled = ReadHotMusicChartRows(cases[3].page, 0);
    EXPECT_EQ(untitled.Rows[0].Singer, QStringLiteral("未知"));
    EXPECT_TRUE(untitled.Rows[0].Time.isEmpty());
}

TEST(ChartReaders, CachedTakesTheTwoLinksOfEachRecord)
{
    const QString list = QStringLiteral("No.1—12");
    const QString rec = QStringLiteral("<input name=");
    const struct {
        QString page;
        QStringList rows;
    } cases[] = {
        {list + rec + QStringLiteral("a><a title=\"E\" href=1>Song E</a> <a title=\"F\" href=2>Singer F</a>") + rec,
         {QStringLiteral("Song E/Singer F")}},
        // No second link: the text after the title's "</a>" up to the next "</a>".
        {list + rec + QStringLiteral("a><a title=\"E\" href=1>Song E</a><b>x</b></a>") + rec,
         {QStringLiteral("Song E/<b>x</b>")}},
        {list + rec + QStringLiteral("a><a title=\"E\" href=1>Song E</a> 无") + rec, {QStringLiteral("Song E/")}},
        // No link start: no row, but the pass counts; three starts give at most two.
        {list + rec + QStringLiteral("a>暂无") + rec + QStringLiteral("b><a title=1>甲</a><a title=2>乙</a>") + rec +
             QStringLiteral("c><a title=3>丙</a>"),
         {QStringLiteral("甲/乙")}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Shown(ReadCachedChartRows(c.page, 0)), c.rows) << c.page.toStdString();
}

TEST(ChartReaders, PlayerPicksTheLayoutBySubIndexAndReadsTheLastRecordOnce)
{
    const QString b3 = ChartPageText(ChartReader::Player, 2, ChartSongs(3));
    // The last record runs to the end of the page; the song after it is not repeated
    // however much of the page follows.
    EXPECT_EQ(Shown(ReadPlayerChartRows(b3 + ChartFiller(3000) + QStringLiteral("target=Player>x</a>"), 2)),
              Shown(ChartSongs(3)));
    // A page of the other layout gives nothing.
    EXPECT_TRUE(ReadPlayerChartRows(b3, 0).Rows.isEmpty());
    EXPECT_TRUE(ReadPlayerChartRows(ChartPageText(ChartReader::Player, 0, ChartSongs(3)), 4).Rows.isEmpty());
    // A sub-index without a page reads nothing.
    EXPECT_TRUE(ReadPlayerChartRows(b3, 5).Rows.isEmpty());
    // Layout A: a singer link without its brackets leaves the singer blank.
    const QString a = QStringLiteral("<div id=\"TopHt\"><div class=\"all_c\"><ul>\n<input name=\"chkTracks\" v><a "
                                     "target=\"Player\">大城小爱</a> <a target=_blank>王力宏</a>");
    EXPECT_EQ(Shown(ReadPlayerChartRows(a, 1)), QStringList{QStringLiteral("大城小爱/")});
}

TEST(ChartReaders, LocalListLines)
{
    const struct {
        QStringList lines;
        QStringList rows;
    } cases[] = {
        {{QStringLiteral("7,Singer_A-Song_B")}, {QStringLiteral("Song B/Singer A")}},
        {{QStringLiteral("7,Song_C")}, {QStringLiteral("Song C/wow玩家必听")}},
        {{QStringLiteral("7,A-B-C,x")}, {QStringLiteral("B/A")}},
        {{QStringLiteral("7,_Song_D_ ")}, {QStringLiteral("Song D/wow玩家必听")}},
        {{QString(), QStringLiteral("no comma"), QStringLiteral("8,甲-乙")}, {QStringLiteral("乙/甲")}},
        // Junk: stray separators, a very long line.
        {{QStringLiteral("=[x]="), QStringLiteral("1,-"), QStringLiteral("2,甲-乙"), QStringLiteral(",,,"),
          QStringLiteral("3,丙")},
         {QStringLiteral("-"), QStringLiteral("乙/甲"), QStringLiteral("-")}},
        {{QStringLiteral("1,") + QString(1 << 20, QLatin1Char('x')) + QStringLiteral("-") +
          QString(10, QLatin1Char('y'))},
         {QString(10, QLatin1Char('y')) + QLatin1Char('/') + QString(1 << 20, QLatin1Char('x'))}},
        // An empty song field stops the reading: its row stays without title.
        {{QStringLiteral("1,甲-乙"), QStringLiteral("2,"), QStringLiteral("3,丙-丁")},
         {QStringLiteral("乙/甲"), QStringLiteral("-")}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Shown(ReadLocalListRows(c.lines)), c.rows) << c.lines.join(QLatin1Char('|')).toStdString();
}

TEST(ChartReaders, BrokenPagesGiveOnlyTextOfThePageWithinThePassLimit)
{
    // Every row a reader gives has a title and singer that stand in the page, and no
    // more rows than its passes; no page makes a reader fail otherwise than by ending.
    // A cell's text stands in the page (a long one: its start).
    const auto inPage = [](const QString &text, const QString &cell) { return text.contains(cell.left(256)); };
    const auto check = [&](const Page &p, const QString &text, const char *what) {
        const SongRows read = ReadPage(p, text);
        EXPECT_LE(read.Rows.size(), p.limit) << what;
        for (const SongRow &r : read.Rows) {
            EXPECT_TRUE(inPage(text, r.Title)) << what << " " << r.Title.left(80).toStdString();
            if (r.Singer != QStringLiteral("未知"))
                EXPECT_TRUE(inPage(text, r.Singer)) << what;
        }
    };
    for (const Page &p : kPages) {
        SCOPED_TRACE(testing::Message() << "reader " << int(p.reader) << " sub " << p.sub);
        const ChartLayout layout = ChartLayoutOf(p.reader, p.sub);
        const QString page = ChartPageText(p.reader, p.sub, ChartSongs(3), 0);
        // Cut off anywhere.
        for (qsizetype n = 0; n < page.size(); n += 5)
            check(p, page.left(n), "truncated");
        // Records in the wrong order, repeated, or with their markers doubled.
        QString records;
        for (int i = 3; i >= 1; --i)
            records += ChartRecord(layout, i, ChartSongs(3)[i - 1]);
        check(p, ChartList(layout, records + records), "reordered and repeated");
        QString doubled = page;
        for (const QString &m : {QStringLiteral("<input"), QStringLiteral("</a>"), QStringLiteral("</A>"),
                                 QStringLiteral("target"), QStringLiteral("17%"), QStringLiteral("共收录")})
            doubled.replace(m, m + m);
        check(p, doubled, "doubled markers");
        // 5 MB of other text inside the first record.
        static const QString filler = ChartFiller(5 * 1024 * 1024);
        QString spread = page;
        const qsizetype at = spread.indexOf(ChartSongs(1)[0].Title);
        spread.insert(at + 1, filler);
        check(p, spread, "5 MB inside the list");
        // Only markers, over and over.
        check(p, QString(ChartRecord(layout, 1, {QString(), QString()})).repeated(3000), "empty records");
    }
}
