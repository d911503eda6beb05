/*
 * Text helpers for the picture site's pages. KindFromMarks and QueryAddress build the search
 * addresses; ResultSectionBounds, ResultSection and the page-bar readers cut a result page; the
 * Next... readers walk a thumbnail list or a set section one item at a time, each shortening the
 * QString it is passed by reference. Positions follow rt::InStr and rt::Mid, where the p == 0
 * checks show that 0 means "not found". A cut that cannot be made either gives an empty result or
 * nullopt, or raises a run-time error.
 */
#include "pictures/picturepages.h"

#include "platform/cp936.h"
#include "platform/rterror.h"
#include "platform/text.h"

namespace picturepages {

// The first marked wallpaper size wins, then the first marked kind with di 2, and otherwise {5,
// 2}. For example, no sizes marked and kinds[2] marked gives {9, 2}.
PictureKind KindFromMarks(const std::array<bool, 8> &wallpaperSizes, const std::array<bool, 4> &kinds)
{
    // The di of each wallpaper size, in menu order.
    static constexpr int sizeDi[8] = {4, 3, 2, 1, 5, 6, 7, 8};
    static constexpr int kindMode[4] = {1, 2, 9, 8};
    for (int i = 0; i < 8; ++i)
        if (wallpaperSizes[i])
            return {5, sizeDi[i]};
    for (int i = 0; i < 4; ++i)
        if (kinds[i])
            return {kindMode[i], 2};
    return {5, 2};
}

QString QueryAddress(Query query, const QString &root, const QString &host, const QString &singer, PictureKind kind,
                     int page)
{
    // Without a root there is no address, whatever the query.
    if (root.isEmpty())
        return QString();
    // The singer is percent-encoded as CP936 bytes, not as UTF-8.
    const QString name = rt::PercentEncodeCP936(singer);
    const QString mode = QString::number(kind.mode);
    const QString di = QString::number(kind.di);
    const QString n = QString::number(page);
    const QString start = root + QStringLiteral("pics?query=") + name;
    // The three queries share the start and differ in their parameters and their order; only the
    // two page queries carry the page number.
    switch (query) {
    case Query::FirstResultPage:
        return start + QStringLiteral("&mode=") + mode + QStringLiteral("&mood=0&dheight=768&dwidth=1024&di=") + di +
               QStringLiteral("&_asf=") + host + QStringLiteral("&w=05009900");
    case Query::WalkPage:
        return start + QStringLiteral("&page=") + n + QStringLiteral("&mood=0&dheight=768&dwidth=1024&mode=") + mode +
               QStringLiteral("&di=") + di + QStringLiteral("&_asf=") + host + QStringLiteral("&w=05000000&dr=1");
    case Query::ThumbnailPage:
        return start + QStringLiteral("&page=") + n + QStringLiteral("&mood=0&mode=") + mode + QStringLiteral("&di=") +
               di + QStringLiteral("&_asf=") + host + QStringLiteral("&w=05000000&dr=1");
    }
    // Reached only for a Query value outside the three cases.
    return QString();
}

int WalkCheckpoint(int k)
{
    // For example, k = 0 gives 19, k = 1 gives 28 and k = 2 gives 37.
    return 9 * k + 19;
}

SectionBounds ResultSectionBounds(const QString &page)
{
    // Without the colour-search marker, InStr gives 0 and the start becomes just its length.
    // Without the related marker the end is 0, which ResultSection turns into an empty section.
    return {rt::InStr(page, kColourSearch) + rt::Len(kColourSearch), rt::InStr(page, kRelated)};
}

QString ResultSection(const QString &page, SectionBounds bounds)
{
    if (bounds.end <= bounds.start)
        return QString();
    return rt::Mid(page, bounds.start, bounds.end - bounds.start);
}

std::optional<QStringList> PageBarPieces(const QString &section)
{
    const qsizetype p = rt::InStr(section, kPageBar);
    if (p == 0)
        return std::nullopt;
    // The +1 skips one more character after the marker before the pieces are split.
    return rt::Split(rt::Mid(section, p + rt::Len(kPageBar) + 1), kBarPieceEnd);
}

rt::Integer CountBarPages(const QStringList &pieces)
{
    qsizetype count = 0;
    for (const QString &piece : pieces) {
        // Pieces whose last three characters are the previous-page or next-page label are not
        // counted.
        const QString end = rt::Right(piece, 3);
        if (end != kPreviousPage && end != kNextPage)
            ++count;
    }
    return rt::CInt(double(count));
}

rt::Integer LastBarPage(const QStringList &pieces)
{
    if (pieces.size() < 3)
        rt::Raise(rt::errSubscript, QStringLiteral("Subscript out of range"));
    // The third piece from the end is used. Its number is the two characters before its last one,
    // so a piece ending in "15" plus one more character gives 15.
    const QString piece = pieces.at(pieces.size() - 3);
    return rt::CInt(rt::Val(rt::Left(rt::Right(piece, 3), 2)));
}

QString ThumbnailList(const QString &page)
{
    const qsizetype p = rt::InStr(page, kThumbList);
    // Without the marker, the list starts where it would after a marker at the start.
    return p == 0 ? rt::Mid(page, rt::Len(kThumbList) + 1) : rt::Mid(page, p + rt::Len(kThumbList));
}

std::optional<QString> NextDetailLink(QString &list)
{
    const qsizetype p = rt::InStr(list, kThumbItem);
    if (p == 0)
        return std::nullopt;
    // The marker and the opening quote go.
    QString rest = rt::Mid(list, p + rt::Len(kThumbItem) + 1);
    // The link is cut off two characters before the end marker, while the list keeps one character
    // before it, so the next search starts there.
    const qsizetype c = rt::InStr(rest, kDetailLinkEnd);
    // Up to the closing quote before " class=".
    QString link = rt::Left(rest, c - 2);
    list = rt::Mid(rest, c - 1);
    return link;
}

QString NextThumbnailAddress(QString &list)
{
    // Unlike NextDetailLink there is no not-found check: without the marker, q is 0 and reading
    // starts just past where a marker at the very start would end. The list keeps the address
    // itself.
    const qsizetype q = rt::InStr(list, kThumbImage);
    QString rest = rt::Mid(list, q + rt::Len(kThumbImage) + 1);
    const qsizetype t = rt::InStr(rest, kThumbAddressEnd);
    QString address = rt::Left(rest, t - 2);
    list = std::move(rest);
    return address;
}

QString SetSection(const QString &page)
{
    const qsizetype start = rt::InStr(page, kSetStart) + rt::Len(kSetStart);
    const qsizetype end = rt::InStr(page, kRelated);
    // A page without the related marker, or with it before the set's start, raises an error
    // instead of giving an empty section.
    if (end == 0 || end < start)
        rt::Raise(rt::errInvalidCall, QStringLiteral("Invalid procedure call or argument"));
    return rt::Mid(page, start, end - start);
}

std::optional<QString> NextPictureAddress(QString &section)
{
    const qsizetype p = rt::InStr(section, kPictureItem);
    if (p == 0)
        return std::nullopt;
    // Unlike the thumbnail readers, this starts right after the marker, with no extra character
    // skipped.
    QString rest = rt::Mid(section, p + rt::Len(kPictureItem));
    const qsizetype g = rt::InStr(rest, kPictureAddressEnd);
    // Up to the closing quote before ">保存此图".
    QString address = rt::Left(rest, g - 2);
    section = std::move(rest);
    return address;
}

QString PictureFileName(const QString &address)
{
    // The text after the last "/", or the whole address when it has none; for example, "a/b/c.jpg"
    // gives "c.jpg".
    return address.mid(address.lastIndexOf(QLatin1Char('/')) + 1);
}

} // namespace picturepages
