#include "info/albumpages.h"

#include "lists/pagecuts.h"
#include "platform/text.h"

using pagecuts::CutAfter;
using pagecuts::TakeUpTo;

namespace albumpages {
namespace {

// Chart pages.
const QString kChartTable = QStringLiteral("<table class=\"newsplist\">");
const QString kCell = QStringLiteral("<td width=\"33%\">");
const QString kHref = QStringLiteral("href=\"");
const QString kTagEnd = QStringLiteral("\">");
const QString kImage = QStringLiteral("<img");
const QString kSrc = QStringLiteral("src=\"");
const QString kImageEnd = QStringLiteral("\"/>");
const QString kTextBlock = QStringLiteral("<dt><a");
const QString kNextCell = QStringLiteral("<td width=\"33%\"><a href=\"");
const QString kTitleEnd = QStringLiteral("</a></dt>");
const QString kSingerField = QStringLiteral("<dd><strong>歌手：</strong>");
const QString kDateField = QStringLiteral("<dd><strong>时间：</strong>");
const QString kMainSongField = QStringLiteral("<dd><strong>主打歌：</strong>");
const QString kLinkEnd = QStringLiteral("</a>");
const QString kFieldEnd = QStringLiteral("</dd>");
const QString kGt = QStringLiteral(">");

// Album pages.
const QString kMain = QStringLiteral("<div id=\"main\">");
const QString kCover = QStringLiteral("<img src=\"");
const QString kCaption = QStringLiteral("<caption>");
const QString kCaptionEnd = QStringLiteral("</caption>");
const QString kCellEnd = QStringLiteral("</td>");
const QString kSingerCellEnd = QStringLiteral("</a></td>");
const QString kIntro = QStringLiteral("<p class=\"spIntroText\">");
const QString kIntroEnd = QStringLiteral("</p></div>");
const QString kTrack = QStringLiteral("<td class=\"musicName\"><a");

// A singer page's album list.
const QString kAlbumCount = QStringLiteral("全部专辑<em>(共");
const QString kAlbumCountEnd = QStringLiteral("张)");
const QString kTitleAttribute = QStringLiteral("\" title=\"");
const QString kDate = QStringLiteral("<li>");
const QString kDateEnd = QStringLiteral("</li>");

// Category paths and type codes of the chart pages.
const QString kCategoryPaths[] = {
    QStringLiteral("/sogou_phb/html/album/moviealbum_"),
    QStringLiteral("/sogou_phb/html/album/newalbum_zh"),
    QStringLiteral("/sogou_phb/html/album/newalbum_en"),
    QStringLiteral("/sogou_phb/html/album/newalbum_jk"),
};
const char *const kTypeCodesChinese[] = {"lx", "RBHipHop", "yg", "ysys", "dzwq", "yhdm", "xymy", "segq", "zgml", "qyl"};
const char *const kTypeCodesOther[] = {"lx", "RBHipHop", "yg", "ysys", "dzwq", "yhyl", "xcyl", "segq", "qyl", "ldyl"};

// The text fields of a chart cell, cut from its block; a missing marker stops there.
void ReadCellText(QString block, ChartCell &cell)
{
    if (!CutAfter(block, kGt))
        return;
    const auto title = TakeUpTo(block, kTitleEnd);
    if (!title)
        return;
    cell.title = *title;
    if (!CutAfter(block, kSingerField) || !CutAfter(block, kGt))
        return;
    const auto singer = TakeUpTo(block, kLinkEnd);
    if (!singer)
        return;
    cell.singer = *singer;
    if (!CutAfter(block, kDateField))
        return;
    const auto date = TakeUpTo(block, kFieldEnd);
    if (!date)
        return;
    cell.releaseDate = *date;
    if (!CutAfter(block, kMainSongField) || !CutAfter(block, kGt))
        return;
    const auto song = TakeUpTo(block, kLinkEnd);
    if (song)
        cell.mainSong = *song;
}

// Take up to the end marker when the marker lies within the first limit characters of
// the text; nothing when it does not.
std::optional<QString> TakeUpToWithin(QStringView text, const QString &end, qsizetype limit)
{
    const qsizetype at = text.left(limit).indexOf(end);
    if (at < 0)
        return std::nullopt;
    return text.left(at).toString();
}

// Take up to the end marker within the cell that the page now lies in (before the
// next cell's marker) and within kMaxAddressLength; nothing when it does not end there.
std::optional<QString> TakeAddressInCell(const QString &page, const QString &end)
{
    QStringView cell(page);
    const qsizetype next = cell.indexOf(kCell);
    if (next >= 0)
        cell = cell.left(next);
    return TakeUpToWithin(cell, end, kMaxAddressLength + end.size());
}

// Take up to the cover's end marker: "" (no cover) when the address is too long,
// nothing when the marker is missing.
std::optional<QString> TakeCoverAddress(const QString &text)
{
    const qsizetype at = text.indexOf(kImageEnd);
    if (at < 0)
        return std::nullopt;
    return at > kMaxAddressLength ? QString() : text.left(at);
}

// One pass of a chart page: cuts the page as far as the cell's markers go.
void ReadCell(QString &page, ChartCell &cell)
{
    if (!CutAfter(page, kCell) || !CutAfter(page, kHref))
        return;
    cell.link = TakeAddressInCell(page, kTagEnd);
    if (!cell.link)
        return;
    if (!CutAfter(page, kImage) || !CutAfter(page, kSrc))
        return;
    // A cover address that runs past its cell is no cover; the text is read all the same.
    cell.coverUrl = TakeAddressInCell(page, kImageEnd).value_or(QString());
    // The text block runs from `<dt><a` to the next album's cell (the page is not cut).
    const qsizetype at = page.indexOf(kTextBlock);
    if (at < 0)
        return;
    // It is read as far as kMaxAlbumTextLength: cells that share the page's last block
    // never copy the page's rest.
    const QStringView block = QStringView(page).mid(at + kTextBlock.size()).left(kMaxAlbumTextLength);
    const qsizetype next = block.indexOf(kNextCell);
    ReadCellText(block.left(next < 0 ? block.size() : next).toString(), cell);
}

// Removes every CR LF pair and trims blanks.
QString Fact(const QString &value)
{
    return rt::Trim(rt::Replace(value, QStringLiteral("\r\n"), QString()));
}

// A field of the album page: read only when its first marker is there; lead is cut
// when it is there (the take runs all the same).
std::optional<QString> Field(QString &page, const QString &marker, const QString &lead, const QString &end)
{
    if (!CutAfter(page, marker))
        return std::nullopt;
    if (!lead.isEmpty())
        CutAfter(page, lead);
    return TakeUpTo(page, end);
}

} // namespace

QString ChartPageAddress(const QString &root, int category, int page, int type)
{
    if (category < 0 || category > 3)
        return QString();
    QString address = root + kCategoryPaths[category];
    if (category != 0) {
        if (type < 0 || type > 9)
            return QString();
        address += QLatin1String(category == 1 ? kTypeCodesChinese[type] : kTypeCodesOther[type]);
    }
    return address + QString::number(page) + QStringLiteral(".html");
}

QString AbsoluteAlbumLink(const QString &root, const QString &link)
{
    return rt::InStr(link, root) > 0 || root.isEmpty() ? link : root + link;
}

std::optional<std::array<ChartCell, 30>> ReadChartPage(QString page)
{
    if (!CutAfter(page, kChartTable))
        return std::nullopt;
    std::array<ChartCell, 30> cells;
    for (ChartCell &cell : cells)
        ReadCell(page, cell);
    return cells;
}

std::optional<AlbumDetailPage> ReadAlbumDetailPage(QString page)
{
    if (!CutAfter(page, kMain))
        return std::nullopt;
    AlbumDetailPage detail;
    if (CutAfter(page, kCover)) {
        const qsizetype quote = page.indexOf(QLatin1Char('"'));
        if (quote >= 0 && quote <= kMaxAddressLength && !rt::Trim(page.left(quote)).isEmpty())
            detail.coverUrl = page.left(quote);
    }
    if (const auto caption = Field(page, kCaption, QString(), kCaptionEnd)) {
        QString title = *caption;
        title.remove(QLatin1Char('\r'));
        title.remove(QLatin1Char('\n'));
        detail.facts[0] = rt::Trim(title);
    }
    struct FactField {
        int index;
        const char16_t *marker;
        bool link; // the value is a link's text: cut after its ">", up to "</a></td>"
    };
    // The page lists language before region.
    const FactField fields[] = {{1, u"歌手：", true},  {2, u"公司：", false}, {3, u"时间：", false},
                                {5, u"语种：", false}, {4, u"地区：", false}, {6, u"曲风：", false}};
    for (const FactField &f : fields) {
        const auto value = Field(page, QString::fromUtf16(f.marker), f.link ? kGt : QString(),
                                 f.link ? kSingerCellEnd : kCellEnd);
        if (value)
            detail.facts[f.index] = Fact(*value);
    }
    if (auto intro = Field(page, kIntro, QString(), kIntroEnd))
        detail.introduction = HtmlToPlainText(*intro);
    detail.tracks = pagecuts::RepeatedItems(page, kTrack, kGt, kSingerCellEnd);
    return detail;
}

std::optional<QList<SingerAlbum>> ReadSingerAlbums(QString page)
{
    if (!CutAfter(page, kAlbumCount))
        return std::nullopt;
    const auto announced = TakeUpTo(page, kAlbumCountEnd);
    if (!announced)
        return std::nullopt;
    const int count = pagecuts::LeadingNumber(*announced, 30);
    QList<SingerAlbum> albums;
    for (int s = 0; s < count; ++s) {
        if (!CutAfter(page, kHref))
            break;
        const auto link = TakeUpTo(page, kTitleAttribute);
        if (!link)
            break;
        SingerAlbum album;
        album.link = *link;
        CutAfter(page, kTitleAttribute);
        album.title = TakeUpToWithin(page, kTagEnd, kMaxAlbumTextLength);
        if (!album.title) {
            albums << album;
            break;
        }
        if (CutAfter(page, kSrc)) {
            album.coverUrl = TakeCoverAddress(page);
            if (album.coverUrl && CutAfter(page, kDate))
                album.releaseDate = TakeUpToWithin(page, kDateEnd, kMaxAlbumTextLength);
        }
        albums << album;
    }
    return albums;
}

QString HtmlToPlainText(QString &text)
{
    text = rt::Replace(text, QStringLiteral("&nbsp;"), QStringLiteral(" "));
    text = rt::Replace(text, QStringLiteral("</p>"), QString());
    text = rt::Replace(text, QStringLiteral("<p>"), QString());
    text = rt::Replace(text, QStringLiteral("<br>"), QStringLiteral("\r\n"));
    return text;
}

} // namespace albumpages
