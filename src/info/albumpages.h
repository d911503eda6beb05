// Readers of the music site's album pages: the address of an album chart page, the
// 30 album cells of a chart page, an album's own page, and the album list of a singer
// page. Functions from a page's text (lines joined) to what they read; no window, no
// shared variable.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace albumpages {

// The address of a chart page: root, the category's path, the type's code (categories
// 1 to 3), the page number and ".html". Category 0 has no types; "" for a category
// or type outside the tables.
QString ChartPageAddress(const QString &root, int category, int page, int type);

// An album link made absolute: kept when it holds the root anywhere, else the root
// and the link.
QString AbsoluteAlbumLink(const QString &root, const QString &link);

// The longest link or cover address taken from an album page: real ones are well
// under a kilobyte. A longer cover address counts as no cover; a longer link as none.
inline constexpr qsizetype kMaxAddressLength = 4096;
// The most text of one album that its fields are cut from (a chart cell's text block,
// a singer album's title and release date): real ones are well under a kilobyte. A
// field whose end marker lies further counts as missing, so that albums sharing a
// runaway field never each keep a copy of the page's rest.
inline constexpr qsizetype kMaxAlbumTextLength = 64 * 1024;

// One cell of a chart page, as far as its pass got: link and cover are there when
// the pass reached them; the text fields stay "" when it stopped before them. The
// link and the cover address end in their own cell (before the next cell's marker):
// a link that does not is none (the pass stops there), a cover address that does not,
// or that is longer than kMaxAddressLength, is "" (no cover; the text is read). The
// text fields are cut from the first kMaxAlbumTextLength characters of the text block.
struct ChartCell {
    std::optional<QString> link;
    std::optional<QString> coverUrl;
    QString title, singer, releaseDate, mainSong;
};
// The 30 cells after the table marker; nothing when the marker is missing. A cell
// whose markers are missing takes them from the cells after it (the searches run over
// the rest of the page).
std::optional<std::array<ChartCell, 30>> ReadChartPage(QString page);

// An album's own page: what each field marker gave; a field whose first marker is
// missing is left out.
struct AlbumDetailPage {
    std::optional<QString> coverUrl;             // a quoted, not blank address after `<img src="`, not
                                                 // longer than kMaxAddressLength
    std::array<std::optional<QString>, 7> facts; // 0 title, 1 singer, 2 company, 3 release, 4 region,
                                                 // 5 language, 6 style
    std::optional<QString> introduction; // as plain text (HtmlToPlainText), not trimmed
    QStringList tracks;
};
// Nothing when the page has no `<div id="main">`.
std::optional<AlbumDetailPage> ReadAlbumDetailPage(QString page);

// One album of a singer page's list, as far as it was read: a list entry always has
// its link; an entry without a title is the last one read. A cover address longer
// than kMaxAddressLength is "" (no cover). A title or release date whose end marker
// does not lie within the kMaxAlbumTextLength characters after its start is none.
struct SingerAlbum {
    QString link;
    std::optional<QString> title;
    std::optional<QString> coverUrl;
    std::optional<QString> releaseDate;
};
// The albums the page announces (at most 30) as far as the list holds them; nothing
// when the count markers are missing.
std::optional<QList<SingerAlbum>> ReadSingerAlbums(QString page);

// The introduction's markup as plain text: "&nbsp;" a blank, "</p>" and "<p>" nothing,
// "<br>" a line break (CR LF); all else (the same tags in capitals too) stays.
QString HtmlToPlainText(QString &text);

} // namespace albumpages
