#include "lists/enginepages.h"

#include "lists/pagecuts.h"
#include "lists/titleclean.h"
#include "platform/rterror.h"
#include "platform/text.h"

using pagecuts::AppendRow;
using pagecuts::DropFront;

namespace {

constexpr int kSosoLimit = 20;
constexpr int kSearchLimit = 25; // Sogou and Baidu

// ---- Address search ----------------------------------------------------------------

const QString kSosoStart = QStringLiteral("连通率");
const QString kSosoRecord = QStringLiteral("<div id=\"meta_info_");
const QString kSosoRecordEnd = QStringLiteral(";;|$|");
const QString kSosoPiece = QStringLiteral(";");
const QString kSosoAddress = QStringLiteral("http://");

const QString kBaiduLink = QStringLiteral("<td class=d><a href=\"");
const QString kBaiduLinkEnd = QStringLiteral("\" title=\"请点击左键");
const QString kBaiduWord = QStringLiteral("&word=");
const QString kBaiduComma = QStringLiteral(",");
const QString kBaiduCopy = QStringLiteral("UrlEncode");

const QString kSogouLink = QStringLiteral("<a pb=t class=mr style=");
const QString kSogouQuery = QStringLiteral("o2('");
const QString kSogouQueryEnd = QStringLiteral("');return(false);");

// ---- Keyword search ----------------------------------------------------------------

// A Sogou result entry begins with the same link as above.
const QString kSogouTitle = QStringLiteral(" title=");
const QString kSogouAction = QStringLiteral(" action=");
const QString kSogouSinger = QStringLiteral("class=mr target=_blank>");
// A Baidu result entry's title link ends with this.
const QString kBaiduEntry = QStringLiteral("onclick=\"return ow(event,this)\"  target=\"_blank\">");
const QString kBaiduTitleEnd = QStringLiteral("</a></td>");
const QString kBaiduSinger = QStringLiteral("target=\"_blank\">");
const QString kSingerEnd = QStringLiteral("</a>&nbsp");
const QString kTime = QStringLiteral("00:00");

} // namespace

QList<StoredEntry> ReadSosoEntries(QString T, int Count)
{
    QList<StoredEntry> entries;
    const auto full = [&] { return Count + entries.size() >= kSosoLimit; };
    rt::ResumeNext([&] {
        const qsizetype p = rt::InStr(T, kSosoStart);
        if (p > 0)
            DropFront(T, p);
    });
    for (int pass = 1; pass <= kSosoLimit; ++pass) {
        qsizetype p = 0;
        rt::ResumeNext([&] { p = rt::InStr(T, kSosoRecord); });
        if (p == 0)
            continue;
        // The marker and the one character after it go; the text is not cut after the
        // record, so the next pass looks for the next marker from here.
        rt::ResumeNext([&] { DropFront(T, p + kSosoRecord.size()); });
        qsizetype q = 0;
        rt::ResumeNext([&] { q = rt::InStr(T, kSosoRecordEnd); });
        if (q == 0)
            continue;
        QStringList pieces;
        rt::ResumeNext([&] { pieces = rt::Split(rt::Left(T, q - 1), kSosoPiece); });
        for (const QString &piece : pieces) {
            if (full())
                break;
            const qsizetype at = rt::InStr(piece, kSosoAddress);
            if (at > 0) {
                const QString entry = rt::Mid(piece, at);
                entries.append({entry, entry});
            }
        }
        if (full())
            break;
    }
    return entries;
}

QList<StoredEntry> ReadBaiduEntries(QString T, int Count)
{
    QList<StoredEntry> entries;
    for (int pass = 1; pass <= kSearchLimit; ++pass) {
        qsizetype p = 0;
        rt::ResumeNext([&] { p = rt::InStr(T, kBaiduLink); });
        // The page lists fewer links than the passes allow.
        if (p == 0)
            break;
        rt::ResumeNext([&] { DropFront(T, p + kBaiduLink.size() - 1); });
        qsizetype q = 0;
        rt::ResumeNext([&] { q = rt::InStr(T, kBaiduLinkEnd); });
        if (q == 0)
            continue;
        const int count = Count + int(entries.size());
        if (count >= kSearchLimit)
            break;
        QString link;
        rt::ResumeNext([&] { link = rt::Left(T, q - 1); });
        QString rest = link;
        rt::ResumeNext([&] {
            const qsizetype k = rt::InStr(rest, kBaiduWord) + kBaiduWord.size();
            if (k > kBaiduWord.size())
                rest = rt::Drop(rest, k);
        });
        rt::ResumeNext([&] {
            const qsizetype comma = rt::InStr(rest, kBaiduComma);
            if (comma > 0)
                rest = rt::Drop(rest, comma);
        });
        entries.append({link, kBaiduCopy + QString::number(count) + QLatin1Char('=') + rest});
    }
    return entries;
}

QList<StoredEntry> ReadSogouEntries(QString T, int Count, const QString &ListenPrefix)
{
    QList<StoredEntry> entries;
    for (int pass = 1; pass <= kSearchLimit; ++pass) {
        qsizetype p = 0;
        rt::ResumeNext([&] { p = rt::InStr(T, kSogouLink); });
        // The page lists fewer links than the passes allow.
        if (p == 0)
            break;
        // A marker that ends the page has no link after it: the page's last link
        // would only be cut again.
        bool cut = false;
        rt::ResumeNext([&] {
            DropFront(T, p + kSogouLink.size());
            cut = true;
        });
        if (!cut)
            break;
        qsizetype s = kSogouQuery.size();
        qsizetype e = 0;
        rt::ResumeNext([&] { s = rt::InStr(T, kSogouQuery) + kSogouQuery.size(); });
        rt::ResumeNext([&] { e = rt::InStr(T, kSogouQueryEnd); });
        if (e > s) {
            if (Count + entries.size() >= kSearchLimit)
                break;
            QString entry;
            rt::ResumeNext([&] { entry = ListenPrefix + rt::Mid(T, s, e - s); });
            entries.append({entry, entry});
        }
    }
    return entries;
}

SongRows ReadSogouKeywordRows(QString &Text)
{
    SongRows out;
    out.Failed = !rt::ErrorExit([&] {
        // The page's first entry starts the text (the text stays whole without one).
        DropFront(Text, rt::InStr(Text, kSogouLink) - 1);
        for (int pass = 1; pass <= 30; ++pass) {
            const qsizetype n = rt::InStr(Text, kSogouLink);
            if (n == 0)
                break; // no entry left on this page
            // The marker and the two characters after it go.
            DropFront(Text, n + kSogouLink.size() + 1);
            const qsizetype s = rt::InStr(Text, kSogouQuery) + kSogouQuery.size();
            const qsizetype e = rt::InStr(Text, kSogouQueryEnd);
            if (e <= s)
                continue;
            SongRow &row = AppendRow(out.Rows);
            const qsizetype t1 = rt::InStr(Text, kSogouTitle);
            const qsizetype t2 = rt::InStr(Text, kSogouAction);
            if (t1 == 0 || t2 <= t1)
                continue;
            // Between " title=" and " action=", without the attribute's quotes.
            row.Title = rt::Mid(Text, t1 + kSogouTitle.size() + 1, t2 - t1 - kSogouTitle.size() - 2);
            // The singer link follows the title's attributes.
            const QString rest = rt::Drop(Text, t2);
            const qsizetype a = rt::InStr(rest, kSogouSinger) + kSogouSinger.size();
            const qsizetype b = rt::InStr(rest, kSingerEnd);
            if (a > kSogouSinger.size() && b > a)
                row.Singer = StripHtmlTags(rt::Mid(rest, a, b - a));
            row.Time = kTime;
        }
    });
    return out;
}

SongRows ReadBaiduKeywordRows(QString &Text)
{
    SongRows out;
    out.Failed = !rt::ErrorExit([&] {
        for (int pass = 1; pass <= 29; ++pass) {
            const qsizetype p = rt::InStr(Text, kBaiduEntry) + kBaiduEntry.size();
            if (p <= kBaiduEntry.size())
                continue;
            // The text begins right after the entry's marker; it is not cut after the
            // entry, so the next pass finds the marker that closes this entry, and an
            // entry is read only once the next one's marker is there (maybe on the next
            // page).
            DropFront(Text, p - 1);
            const qsizetype q = rt::InStr(Text, kBaiduEntry);
            if (q == 0)
                continue;
            QString item = rt::Left(Text, q);
            const qsizetype e = rt::InStr(item, kBaiduTitleEnd);
            if (e == 0)
                continue;
            SongRow &row = AppendRow(out.Rows);
            row.Title = StripHtmlTags(rt::Left(item, e - 1));
            row.Time = kTime;
            const qsizetype a = rt::InStr(item, kBaiduSinger) + kBaiduSinger.size();
            if (a > kBaiduSinger.size()) {
                DropFront(item, a - 1);
                const qsizetype b = rt::InStr(item, kSingerEnd);
                if (b > 0)
                    row.Singer = StripHtmlTags(rt::Left(item, b - 1));
            }
        }
    });
    return out;
}
