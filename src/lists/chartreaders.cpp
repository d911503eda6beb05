#include "lists/chartreaders.h"

#include "lists/pagecuts.h"
#include "platform/rterror.h"
#include "platform/text.h"

#include <array>

using pagecuts::AppendRow;
using pagecuts::DropFront;
using pagecuts::Piece;

namespace {

// Every chart row gets this time; the song search learns the real one.
const QString kNoTime = QStringLiteral("00:00");
// The singer of a row whose page names none.
const QString kUnknownSinger = QStringLiteral("未知");
const QString kLinkEnd = QStringLiteral("</a>");

// ---- Page tables ------------------------------------------------------------------

struct PageRow {
    const char *path;
    int passLimit;
};

template <std::size_t N>
ChartPage PageFrom(const char *hostKey, const std::array<PageRow, N> &pages, int sub, int limitWithoutPage)
{
    if (sub < 0 || sub >= int(N))
        return {QString::fromLatin1(hostKey), QString(), limitWithoutPage};
    return {QString::fromLatin1(hostKey), QString::fromLatin1(pages[std::size_t(sub)].path),
            pages[std::size_t(sub)].passLimit};
}

constexpr std::array<PageRow, 11> kTopPages{{
    {"/Top/cn.htm", 200},
    {"/top/tuijian.html", 200},
    {"/top/C1.htm", 200},
    {"/top/C2.htm", 200},
    {"/top/Week.htm", 200},
    {"/top/Today.htm", 200},
    {"/Top/Top100.htm", 200},
    {"/Top/Month.htm", 200},
    {"/Top/krjp.htm", 200},
    {"/Top/oumei.htm", 200},
    {"/Top/C3.htm", 200},
}};

constexpr std::array<PageRow, 11> kGroupPages{{
    {"/music101.htm", 500},
    {"/music100.htm", 500},
    {"/music103.htm", 500},
    {"/top/top-7.htm", 500},
    {"/top/top-5.htm", 500},
    {"/top/top-1.htm", 500},
    {"/top/top-2.htm", 500},
    {"/top/top-3.htm", 500},
    {"/top/top-6.htm", 500},
    {"/top/top-4.htm", 500},
    {"/music102.htm", 500},
}};

constexpr std::array<PageRow, 3> kResbodyPages{{
    {"/topso/mp3topsong.html", 500},
    {"/list/yaogun.html", 1000},
    {"/list/duichang.html?top9", 500},
}};

constexpr std::array<PageRow, 4> kRankPages{{
    {"/sogou_phb/html/song/topsong.html", 180},
    {"/sogou_phb/html/category/classic_zh.html", 500},
    {"/sogou_phb/html/category/classic_en.html", 500},
    {"/sogou_phb/html/song/newtop.html", 180},
}};

constexpr std::array<PageRow, 3> kCategoryPages{{
    {"/feizhuliugequ/", 100},
    {"/beijingyinle/", 100},
    {"/gaoxiaogequ/", 100},
}};

constexpr std::array<PageRow, 4> kHotMusicPages{{
    {"/paihang.htm", 500},
    {"/GaoFen.htm", 1000},
    {"/oumei.htm", 500},
    {"/rihan.htm", 500},
}};

constexpr std::array<PageRow, 5> kCachedPages{{
    {"/music/htm/ii_hotmusic.shtml", 400},
    {"/music/htm/ii_newmusic.shtml", 400},
    {"/music/htm/ii_hkmusic.shtml", 400},
    {"/music/htm/ii_foreignmusic.shtml", 400},
    {"/music/htm/ii_oldmusic.shtml", 400},
}};

constexpr std::array<PageRow, 5> kPlayerPages{{
    {"/top/210.htm", 500},
    {"/top/203.htm", 100},
    {"/top/221.htm", 50},
    {"/top/223.htm", 50},
    {"/top/222.htm", 50},
}};

// Runs a reader's cuts; a run-time error ends them with the rows read so far.
template <class Cuts>
SongRows Read(Cuts &&cuts)
{
    SongRows out;
    out.Failed = !rt::ErrorExit([&] { cuts(out.Rows); });
    return out;
}

// ---- Top ----------------------------------------------------------------------------

const QString kTopRecord = QStringLiteral("<input name=");
const QString kTopTitle = QStringLiteral(" title='点击试听'>");
const QString kTopEnd = QStringLiteral("</a></li>");
const QString kTopJoin = QStringLiteral("-");

// ---- Group --------------------------------------------------------------------------

const QString kGroupListStart = QStringLiteral("第1组歌曲");
const QString kGroupListEnd = QStringLiteral("联系本站");
const QString kGroupLink = QStringLiteral(" target");
const QString kGroupTitle = QStringLiteral("_blank");
const QString kGroupSinger = QStringLiteral("#3866af");
const QString kGroupSingerEnd = QStringLiteral("</font>");
const QString kGroupNext = QStringLiteral("#95d889");

// ---- Resbody ------------------------------------------------------------------------

const QString kResbodyOpen = QStringLiteral("<input type=hidden name=refreshtime value=@+RESBODY+@>");
const QString kResbodyClose = QStringLiteral("<input type=hidden name=refreshtime value=@-RESBODY-@>");
const QString kResbodyMark = QStringLiteral("17%");
const QString kResbodyLink = QStringLiteral(" target");
const QString kResbodyText = QStringLiteral("_blank>");
const QString kBold = QStringLiteral("<b>");
const QString kBoldEnd = QStringLiteral("</b>");
const QString kTagStart = QStringLiteral("<");

// ---- Rank ---------------------------------------------------------------------------

const QString kApostropheEntity = QStringLiteral("&#39;");

// One of the rank pages' three layouts. Positions are found in the entry as cut so
// far; a title runs from TitleStart's end (+ TitleSkip) to TitleEnd (+ TitleEndShift).
struct RankLayout {
    QString Entry;            // splits the page into entries
    QString Key;              // an entry without it at KeyAt or later lists nothing
    QString TitleStart;
    qsizetype TitleSkip;      // characters after TitleStart before the title (a quote)
    QString TitleEnd;
    qsizetype TitleEndShift;  // the title end's position, moved by this much
    bool Unescape;            // "&#39;" in the title becomes "'"
    QString Singer;           // the singer follows it, when it stands at SingerAt or later
    qsizetype SingerAt;
    qsizetype SingerSkip;     // characters after Singer before the singer
    QString SingerEnd;
    qsizetype SingerCut;      // the singer is the first (position of SingerEnd + SingerCut) characters
    bool SingerEndRequired;   // without SingerEnd the reading ends; otherwise only the pass
};

const RankLayout &RankLayoutOf(int sub)
{
    static const RankLayout a{QStringLiteral("<input type="),
                              QStringLiteral(" w="),
                              QStringLiteral(" title="),
                              1,
                              QStringLiteral(">"),
                              -1,
                              false,
                              QStringLiteral("target=_blank>"),
                              2,
                              0,
                              QStringLiteral("</a>&gt"),
                              -1,
                              true};
    static const RankLayout b{QStringLiteral(".<input type="),
                              QStringLiteral("w="),
                              QStringLiteral(" target=_blank>"),
                              0,
                              QStringLiteral("</a>"),
                              0,
                              true,
                              QStringLiteral("target=_blank>"),
                              2,
                              0,
                              QStringLiteral("</a>&gt"),
                              -1,
                              false};
    static const RankLayout c{QStringLiteral("<input section="),
                              QStringLiteral("title="),
                              QStringLiteral("title="),
                              1,
                              QStringLiteral(" target="),
                              -1,
                              true,
                              QStringLiteral("  title="),
                              1,
                              1,
                              QStringLiteral(" singer="),
                              -2,
                              true};
    return sub == 0 ? a : sub == 3 ? c : b;
}

// ---- Category -----------------------------------------------------------------------

const QString kCategoryCount = QStringLiteral("共收录");
const QString kCategoryTitle = QStringLiteral("target=\"play\">"); // matched in any letter case
const QString kCategoryJoin = QStringLiteral("</a> - <a");
const QString kCategorySinger = QStringLiteral(">");
const QString kCategoryEnd = QStringLiteral("</a></li>");

// ---- Hot music ----------------------------------------------------------------------

const QString kHotList = QStringLiteral("<!--hot music here-->");
const QString kHotRecord = QStringLiteral(". <A href='");
const QString kHotTitle = QStringLiteral("' target=htmlplay>");
const QString kHotLinkEnd = QStringLiteral("</A>");
const QString kHotSinger = QStringLiteral("target=_blank>");

// ---- Cached -------------------------------------------------------------------------

const QString kCachedList = QStringLiteral("No.1—12");
const QString kCachedRecord = QStringLiteral("<input name=");
const QString kCachedLink = QStringLiteral("<a title=");
const QString kCachedText = QStringLiteral(">");

// ---- Player -------------------------------------------------------------------------

struct PlayerLayout {
    QString ListStart;
    bool SkipListStart; // the list begins after the list start (else with it)
    QString Record;
    QString Title;
    QString Singer;
    QString SingerEnd;
};

const PlayerLayout *PlayerLayoutOf(int sub)
{
    static const PlayerLayout a{QStringLiteral("<div id=\"TopHt\"><div class=\"all_c\"><ul>"),
                                true,
                                QStringLiteral("<input name=\"chkTracks\""),
                                QStringLiteral("target=\"Player\">"),
                                QStringLiteral("target=_blank>["),
                                QStringLiteral("]</a>")};
    static const PlayerLayout b{QStringLiteral("<div class=\"middle_t\">"), false,
                                QStringLiteral("<div class=\"middle_b\">"), QStringLiteral("target=Player>"),
                                QStringLiteral("target=_blank>"),           QStringLiteral("</a>")};
    if (sub == 0 || sub == 1)
        return &a;
    if (sub >= 2 && sub <= 4)
        return &b;
    return nullptr;
}

// ---- Local list ---------------------------------------------------------------------

const QString kLocalField = QStringLiteral(",");
const QString kLocalJoin = QStringLiteral("-");
const QString kLocalSinger = QStringLiteral("wow玩家必听");

QString CleanLocalName(const QString &name)
{
    return rt::Trim(rt::Replace(name, QStringLiteral("_"), QStringLiteral(" ")));
}

} // namespace

ChartPage ChartPageOf(ChartReader Reader, int Sub)
{
    switch (Reader) {
    case ChartReader::Top:
        return PageFrom("charttop", kTopPages, Sub, 200);
    case ChartReader::Group:
        return PageFrom("chartgroup", kGroupPages, Sub, 500);
    case ChartReader::Resbody:
        return PageFrom("chartresbody", kResbodyPages, Sub, 0);
    case ChartReader::Rank:
        return PageFrom("chartrank", kRankPages, Sub, 0);
    case ChartReader::Category:
        return PageFrom("chartcategory", kCategoryPages, Sub, 100);
    case ChartReader::HotMusic:
        // The first page lies on one domain of the site, the others on a second one.
        return PageFrom(Sub == 0 ? "charthot1" : "charthot2", kHotMusicPages, Sub, 0);
    case ChartReader::Cached:
        return PageFrom("chartcached", kCachedPages, Sub, 400);
    case ChartReader::Player:
        return PageFrom("chartplayer", kPlayerPages, Sub, 1);
    case ChartReader::Local:
        break;
    }
    return {};
}

SongRows ReadTopChartRows(QString W, int Sub)
{
    const int limit = ChartPageOf(ChartReader::Top, Sub).PassLimit;
    return Read([&](QList<SongRow> &rows) {
        for (int pass = 1; pass <= limit; ++pass) {
            // The record start and the two characters after it go.
            DropFront(W, rt::InStr(W, kTopRecord) + kTopRecord.size() + 1);
            // The text then begins right after the title marker; without one the list
            // has ended.
            const qsizetype q = rt::InStr(W, kTopTitle);
            if (q == 0)
                break;
            DropFront(W, q + kTopTitle.size() - 1);
            const qsizetype e = rt::InStr(W, kTopEnd);
            if (e == 0)
                continue;
            SongRow &row = AppendRow(rows);
            row.Title = rt::Left(W, e - 1);
            if (rt::InStr(row.Title, kTopJoin) > 0) {
                // "title-singer": pieces after the second are lost, nothing is trimmed.
                const QStringList pieces = rt::Split(row.Title, kTopJoin);
                row.Title = Piece(pieces, 0);
                row.Singer = Piece(pieces, 1);
            } else {
                row.Singer = kUnknownSinger;
            }
            row.Time = kNoTime;
            // The text then begins with the last two characters of the end marker.
            DropFront(W, e + kTopEnd.size() - 3);
        }
    });
}

SongRows ReadGroupChartRows(QString W, int Sub)
{
    const int limit = ChartPageOf(ChartReader::Group, Sub).PassLimit;
    return Read([&](QList<SongRow> &rows) {
        // The list lies between the first song group's heading and the contact link;
        // without the contact link (or with it before the heading) the cut fails.
        const qsizetype start = rt::InStr(rt::LCase(W), kGroupListStart) + kGroupListStart.size();
        const qsizetype end = rt::InStr(W, kGroupListEnd);
        QString L = rt::Mid(W, start, end - start);
        W.clear();
        for (int pass = 1; pass <= limit; ++pass) {
            // A list without a link left gives nothing more, in this pass or any later.
            if (rt::InStr(L, kGroupLink) < 2)
                break;
            SongRow &row = AppendRow(rows);
            // Each marker goes with the characters after it that close its tag.
            DropFront(L, rt::InStr(L, kGroupTitle) + kGroupTitle.size() + 1);
            row.Title = rt::Left(L, rt::InStr(L, kLinkEnd) - 1);
            DropFront(L, rt::InStr(L, kGroupSinger) + kGroupSinger.size() + 1);
            row.Singer = rt::Left(L, rt::InStr(L, kGroupSingerEnd) - 1);
            row.Time = kNoTime;
            DropFront(L, rt::InStr(L, kGroupNext) + kGroupNext.size() + 2);
        }
    });
}

SongRows ReadResbodyChartRows(QString W, int Sub)
{
    const int limit = ChartPageOf(ChartReader::Resbody, Sub).PassLimit;
    return Read([&](QList<SongRow> &rows) {
        const qsizetype start = rt::InStr(W, kResbodyOpen) + kResbodyOpen.size();
        const qsizetype end = rt::InStr(W, kResbodyClose);
        QString L = rt::Mid(W, start, end - start);
        W.clear();
        for (int pass = 1; pass <= limit; ++pass) {
            // The entry is the text between this mark and the next; the list goes on
            // one character before the next mark. The text after the last mark is no
            // entry: the reading ends there.
            QString entry = std::move(L);
            DropFront(entry, rt::InStr(entry, kResbodyMark) + kResbodyMark.size() - 1);
            const qsizetype q = rt::InStr(entry, kResbodyMark);
            QString record = rt::Left(entry, q - 1);
            L = std::move(entry);
            DropFront(L, q - 2);
            entry = std::move(record);

            if (rt::InStr(entry, kResbodyLink) < 2)
                continue;
            SongRow &row = AppendRow(rows);
            DropFront(entry, rt::InStr(entry, kResbodyText) + kResbodyText.size() - 1);
            if (rt::Left(entry, kBold.size()) == kBold) {
                const qsizetype e = rt::InStr(entry, kBoldEnd);
                row.Title = rt::Mid(entry, kBold.size() + 1, e - kBold.size() - 1);
            } else {
                row.Title = rt::Left(entry, rt::InStr(entry, kTagStart) - 1);
            }
            row.Time = kNoTime;
            const qsizetype k = rt::InStr(entry, kResbodyText);
            if (k > 0) {
                DropFront(entry, k + kResbodyText.size() - 1);
                row.Singer = rt::Left(entry, rt::InStr(entry, kTagStart) - 1);
            }
        }
    });
}

SongRows ReadRankChartRows(QString W, int Sub)
{
    const int limit = ChartPageOf(ChartReader::Rank, Sub).PassLimit;
    const RankLayout &lay = RankLayoutOf(Sub);
    return Read([&](QList<SongRow> &rows) {
        QString L = std::move(W);
        for (int pass = 1; pass <= limit; ++pass) {
            // The entry runs from the character after this entry marker's next one to
            // the next entry marker, where the list goes on; the text after the last
            // marker is no entry: the reading ends there.
            QString entry = std::move(L);
            DropFront(entry, rt::InStr(entry, lay.Entry) + lay.Entry.size());
            const qsizetype b = rt::InStr(entry, lay.Entry);
            QString record = rt::Left(entry, b - 1);
            L = std::move(entry);
            entry = std::move(record);

            const qsizetype key = rt::InStr(entry, lay.Key);
            if (key < 2)
                continue;
            SongRow &row = AppendRow(rows);
            DropFront(entry, key - 1);
            const qsizetype t = rt::InStr(entry, lay.TitleStart) + lay.TitleStart.size() + lay.TitleSkip;
            const qsizetype e = rt::InStr(entry, lay.TitleEnd) + lay.TitleEndShift;
            if (e > t) {
                row.Title = rt::Mid(entry, t, e - t);
                if (lay.Unescape)
                    row.Title = rt::Replace(row.Title, kApostropheEntity, QStringLiteral("'"));
                row.Time = kNoTime;
            }
            DropFront(entry, e);
            const qsizetype s = rt::InStr(entry, lay.Singer);
            if (s < lay.SingerAt)
                continue;
            DropFront(entry, s + lay.Singer.size() - 1 + lay.SingerSkip);
            const qsizetype end = rt::InStr(entry, lay.SingerEnd);
            if (end == 0 && !lay.SingerEndRequired)
                continue;
            row.Singer = rt::Left(entry, end + lay.SingerCut);
        }
    });
}

SongRows ReadCategoryChartRows(QString W, int Sub)
{
    const int limit = ChartPageOf(ChartReader::Category, Sub).PassLimit;
    return Read([&](QList<SongRow> &rows) {
        // The list runs from the first song-count note up to and including the first
        // character of the second; without a second note it is empty.
        DropFront(W, rt::InStr(W, kCategoryCount) + kCategoryCount.size());
        QString L = rt::Left(W, rt::InStr(W, kCategoryCount));
        W.clear();
        // The title marker is looked for in a lower-cased copy, cut alongside.
        QString lower = rt::LCase(L);
        const auto drop = [&](qsizetype n) {
            DropFront(L, n);
            DropFront(lower, n);
        };
        for (int pass = 1; pass <= limit; ++pass) {
            drop(rt::InStr(lower, kCategoryTitle) + kCategoryTitle.size() - 1);
            const qsizetype e = rt::InStr(L, kCategoryJoin);
            SongRow &row = AppendRow(rows);
            // No separator left: the list has ended, and this row stays without title.
            row.Title = rt::Left(L, e - 1);
            row.Time = kNoTime;
            drop(e + kCategoryJoin.size());
            const qsizetype s = rt::InStr(lower, kCategorySinger) + kCategorySinger.size();
            const qsizetype t = rt::InStr(L, kCategoryEnd);
            row.Singer = rt::Mid(L, s, t - s);
            drop(t);
        }
    });
}

SongRows ReadHotMusicChartRows(QString W, int Sub)
{
    const int limit = ChartPageOf(ChartReader::HotMusic, Sub).PassLimit;
    return Read([&](QList<SongRow> &rows) {
        DropFront(W, rt::InStr(W, kHotList) + kHotList.size());
        for (int pass = 1; pass <= limit; ++pass) {
            // The record runs from after this record start to the next one, where the
            // text goes on one character early. The record after the page's last
            // record start is not read: the reading ends there.
            const qsizetype p = rt::InStr(W, kHotRecord) + kHotRecord.size();
            QString R = std::move(W);
            if (p - 1 >= R.size())
                R.clear();
            else
                DropFront(R, p - 1);
            const qsizetype q = rt::InStr(R, kHotRecord);
            QString record = rt::Left(R, q - 1);
            W = std::move(R);
            DropFront(W, q - 2);

            if (rt::InStr(record, kHotTitle) == 0)
                continue;
            SongRow &row = AppendRow(rows);
            const qsizetype a = rt::InStr(record, kHotTitle) + kHotTitle.size();
            const qsizetype b = rt::InStr(record, kHotLinkEnd);
            if (b > a) {
                row.Title = rt::Mid(record, a, b - a);
                row.Time = kNoTime;
            }
            DropFront(record, b);
            const qsizetype c = rt::InStr(record, kHotSinger) + kHotSinger.size();
            const qsizetype d = rt::InStr(record, kHotLinkEnd);
            row.Singer = d <= c ? kUnknownSinger : rt::Mid(record, c, d - c);
        }
    });
}

SongRows ReadCachedChartRows(QString W, int Sub)
{
    const int limit = ChartPageOf(ChartReader::Cached, Sub).PassLimit;
    return Read([&](QList<SongRow> &rows) {
        DropFront(W, rt::InStr(W, kCachedList) + kCachedList.size() - 1);
        for (int pass = 1; pass <= limit; ++pass) {
            // The record begins with the second character after its record start and
            // ends before the next one; the record after the page's last record start
            // is not read: the reading ends there.
            QString R = std::move(W);
            DropFront(R, rt::InStr(R, kCachedRecord) + kCachedRecord.size());
            const qsizetype b = rt::InStr(R, kCachedRecord);
            QString record = rt::Left(R, b - 1);
            W = std::move(R);

            qsizetype c = rt::InStr(record, kCachedLink) + kCachedLink.size();
            if (c == kCachedLink.size())
                continue;
            DropFront(record, c);
            qsizetype g = rt::InStr(record, kCachedText);
            qsizetype h = rt::InStr(record, kLinkEnd);
            if (g < 1 || h <= g)
                continue;
            SongRow &row = AppendRow(rows);
            row.Title = rt::Mid(record, g + 1, h - g - 1);
            row.Time = kNoTime;
            DropFront(record, h);
            c = rt::InStr(record, kCachedLink) + kCachedLink.size();
            if (c > kCachedLink.size())
                DropFront(record, c);
            g = rt::InStr(record, kCachedText);
            h = rt::InStr(record, kLinkEnd);
            if (g >= 1 && h > g)
                row.Singer = rt::Mid(record, g + 1, h - g - 1);
        }
    });
}

SongRows ReadPlayerChartRows(QString W, int Sub)
{
    const int limit = ChartPageOf(ChartReader::Player, Sub).PassLimit;
    const PlayerLayout *lay = PlayerLayoutOf(Sub);
    return Read([&](QList<SongRow> &rows) {
        if (!lay)
            return;
        const qsizetype p = rt::InStr(W, lay->ListStart);
        if (p == 0)
            return; // not this layout's page
        DropFront(W, lay->SkipListStart ? p + lay->ListStart.size() : p - 1);
        for (int pass = 1; pass <= limit; ++pass) {
            // No record start left: every record has been read.
            const qsizetype a = rt::InStr(W, lay->Record);
            if (a == 0)
                break;
            QString R = std::move(W);
            DropFront(R, a + lay->Record.size());
            // The page's last record runs to the end of the page.
            const qsizetype b = rt::InStr(R, lay->Record);
            QString record = b > 0 ? rt::Left(R, b - 1) : R;
            W = std::move(R);

            const qsizetype c = rt::InStr(record, lay->Title);
            if (c == 0)
                continue;
            record = rt::Mid(record, c + lay->Title.size());
            const qsizetype d = rt::InStr(record, kLinkEnd);
            if (d == 0)
                continue;
            SongRow &row = AppendRow(rows);
            row.Title = rt::Left(record, d - 1);
            row.Time = kNoTime;
            const qsizetype e = rt::InStr(record, lay->Singer);
            if (e == 0)
                continue;
            record = rt::Mid(record, e + lay->Singer.size());
            const qsizetype f = rt::InStr(record, lay->SingerEnd);
            if (f == 0)
                continue;
            row.Singer = rt::Left(record, f - 1);
        }
    });
}

SongRows ReadChartRows(ChartReader Reader, QString Text, int Sub)
{
    switch (Reader) {
    case ChartReader::Top:
        return ReadTopChartRows(std::move(Text), Sub);
    case ChartReader::Group:
        return ReadGroupChartRows(std::move(Text), Sub);
    case ChartReader::Resbody:
        return ReadResbodyChartRows(std::move(Text), Sub);
    case ChartReader::Rank:
        return ReadRankChartRows(std::move(Text), Sub);
    case ChartReader::Category:
        return ReadCategoryChartRows(std::move(Text), Sub);
    case ChartReader::HotMusic:
        return ReadHotMusicChartRows(std::move(Text), Sub);
    case ChartReader::Cached:
        return ReadCachedChartRows(std::move(Text), Sub);
    case ChartReader::Player:
        return ReadPlayerChartRows(std::move(Text), Sub);
    case ChartReader::Local:
        break;
    }
    return {};
}

SongRows ReadLocalListRows(const QStringList &Lines)
{
    return Read([&](QList<SongRow> &rows) {
        for (const QString &line : Lines) {
            if (line.isEmpty())
                continue;
            const QStringList fields = rt::Split(line, kLocalField);
            if (fields.size() < 2)
                continue;
            const QStringList parts = rt::Split(fields[1], kLocalJoin);
            SongRow &row = AppendRow(rows);
            // An empty song field has no part to take the title from: the reading
            // stops here, and this row stays without title.
            if (parts.size() == 1) {
                row.Title = CleanLocalName(Piece(parts, 0));
                row.Singer = kLocalSinger;
            } else {
                row.Singer = CleanLocalName(Piece(parts, 0));
                row.Title = CleanLocalName(Piece(parts, 1));
            }
            row.Time = kNoTime;
        }
    });
}
