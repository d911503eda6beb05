// The picture site's pages, read into what the picture search needs: the picture kind
// of a query, the query addresses, the page bars of result pages, the thumbnails of a
// thumbnail page and the pictures of a set's detail page.
//
// These are functions of the page text alone: they touch no window and no shared
// variable. Positions count from 1 as in the text operations; a cut that cannot be
// made raises the run-time error that ends the caller at its error exit.
#pragma once

#include "platform/numbers.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace picturepages {

// Markers of the result pages (first page and the pages of the count walk).
inline const QString kColourSearch = QStringLiteral("在结果中按照主色调搜索"); // the section starts after it
inline const QString kRelated = QStringLiteral("相关搜索");                   // ... and ends before it
inline const QString kPageBar = QStringLiteral("pagebar");
inline const QString kBarPieceEnd = QStringLiteral("</a>");
inline const QString kPreviousPage = QStringLiteral("上一页");
inline const QString kNextPage = QStringLiteral("下一页");
// Markers of a thumbnail page.
inline const QString kThumbList = QStringLiteral("document.getElementById('content1').style.width='980px'");
inline const QString kThumbItem = QStringLiteral("<li><a href=");
inline const QString kDetailLinkEnd = QStringLiteral(" class=");
inline const QString kThumbImage = QStringLiteral("<img src=");
inline const QString kThumbAddressEnd = QStringLiteral(" title=");
// Markers of a set's detail page.
inline const QString kSetStart = QStringLiteral("正在加载图片");
inline const QString kPictureItem = QStringLiteral("dl?url=");
inline const QString kPictureAddressEnd = QStringLiteral(">保存此图");

// The two numbers of a query that say what kind of picture is searched.
struct PictureKind {
    int mode = 5;
    int di = 2;
    friend bool operator==(const PictureKind &, const PictureKind &) = default;
};

// The kind from the marks of the wallpaper sizes (壁纸 1600X1200 .. 1920X1200) and
// then the picture kinds (全部图片, 大图, QQ头像, 套图): the first marked item decides;
// with none marked, mode 5 and di 2.
PictureKind KindFromMarks(const std::array<bool, 8> &wallpaperSizes, const std::array<bool, 4> &kinds);

// The three queries of the picture search. root ends in "/"; the singer goes in
// percent-encoded as code page 936 bytes; page is the result or thumbnail page.
enum class Query {
    FirstResultPage, // the page count
    WalkPage,        // a result page of the page-count walk (10, 19, 28, ...)
    ThumbnailPage,   // a page of 20 thumbnails
};
// "" when root is empty (the site is not set).
QString QueryAddress(Query query, const QString &root, const QString &host, const QString &singer, PictureKind kind,
                     int page = 1);

// The result pages of the count walk: 9k + 19 for k = 0 .. 10 (19, 28, ..., 109).
int WalkCheckpoint(int k);

// Where the result section of a page runs: from just after kColourSearch (position 11
// without it) up to, not including, kRelated (0 when the page has none).
struct SectionBounds {
    qsizetype start = 0;
    qsizetype end = 0;
};
SectionBounds ResultSectionBounds(const QString &page);
// The section between the bounds; "" when the end is not after the start.
QString ResultSection(const QString &page, SectionBounds bounds);

// The page bar of a result section cut at every "</a>": the text after the first
// "pagebar" less the one character after it. Nothing when the section has no bar.
std::optional<QStringList> PageBarPieces(const QString &section);
// The page count of a bar: the pieces that end neither in "上一页" nor in "下一页"
// (raises errOverflow past 32767).
rt::Integer CountBarPages(const QStringList &pieces);
// The last page number a bar shows: the number in the first two of the last three
// characters of its third-to-last piece (0 without a number). A bar of fewer than
// three pieces raises errSubscript.
rt::Integer LastBarPage(const QStringList &pieces);

// A thumbnail page's list: the text after kThumbList (the page less its first 55
// characters without it).
QString ThumbnailList(const QString &page);
// The detail link of the next thumbnail of the list, which then continues from the
// closing quote of the link; nothing when no thumbnail is left. A link without its
// end raises errInvalidCall.
std::optional<QString> NextDetailLink(QString &list);
// The address of the thumbnail picture that follows; raises errInvalidCall when it
// has no end.
QString NextThumbnailAddress(QString &list);

// A detail page's section: from just after kSetStart (position 6 without it) up to
// kRelated. A page without kRelated, or with it before the section's start, raises
// errInvalidCall.
QString SetSection(const QString &page);
// The address of the next picture of the set, after which the section continues;
// nothing when no picture is left. An address without its end raises errInvalidCall.
std::optional<QString> NextPictureAddress(QString &section);

// A picture's file name in the cache: the part of its address after the last "/".
QString PictureFileName(const QString &address);

} // namespace picturepages
