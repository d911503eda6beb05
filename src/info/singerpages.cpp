#include "info/singerpages.h"

#include "app/sites.h"
#include "lists/pagecuts.h"
#include "platform/cp936.h"
#include "platform/rterror.h"
#include "platform/text.h"

namespace singerpages {
namespace {

// The search result's link to the singer page.
const QString kLinkStart = QStringLiteral("<strong><a href=\"");
const QString kLinkEnd = QStringLiteral("\" target=\"_blank\"><font");

// The photo: the block after "starIntro", its picture and the attribute after it.
const QString kPhotoBlock = QStringLiteral("starIntro");
const QString kPhotoStart = QStringLiteral("<img src=");
const QString kPhotoEnd = QStringLiteral(" onerror=");

// The fields after the photo.
const QString kNameStart = QStringLiteral("<dt>");
const QString kNameEnd = QStringLiteral("</dt>");
const QString kFieldEnd = QStringLiteral("</dd>");
const QString kFieldStarts[] = {QStringLiteral("<dd>英文名："), QStringLiteral("<dd>所属地区："),
                                QStringLiteral("<dd>专辑数："), QStringLiteral("<dd>单曲数：")};

// The biography.
const QString kBiography = QStringLiteral("歌手资料");
const QString kItem = QStringLiteral("<li>");
const QString kItemEnd = QStringLiteral("</li>");
const QString kListEnd = QStringLiteral("</ul>");
const QString kReadAll = QStringLiteral(">>阅读全部");

// The song table.
const QString kSongTable = QStringLiteral("hotsongTable");
const QString kSongStart = QStringLiteral("<td title=\"");
const QString kSongEnd = QStringLiteral("\"><input");

// The text from the end of start to the first end of the running text; raises when
// that end comes before the start's end.
QString CutBetween(const QString &text, const QString &start, const QString &end, qsizetype &endAt)
{
    const qsizetype from = rt::InStr(text, start) + start.size();
    endAt = rt::InStr(text, end);
    return rt::Mid(text, from, endAt - from);
}

} // namespace

QString MusicSiteRoot()
{
    QString root = SiteAddress(QStringLiteral("musicsite"));
    while (root.endsWith(QLatin1Char('/')))
        root.chop(1);
    return root;
}

QString SingerSearchAddress(const QString &root, const QString &name)
{
    return root + QStringLiteral("/music.so?as=t&st=heat&query=") + rt::PercentEncodeCP936(name);
}

std::optional<QString> SingerPageLink(QString searchPage)
{
    if (!pagecuts::CutAfter(searchPage, kLinkStart))
        return std::nullopt;
    return pagecuts::TakeUpTo(searchPage, kLinkEnd);
}

PhotoCut CutPhotoAddress(const QString &page)
{
    // The block begins one character past the first "starIntro" (at the page's tenth
    // character when it is missing).
    const QString block = rt::Mid(page, rt::InStr(page, kPhotoBlock) + kPhotoBlock.size() + 1);
    // The address lies inside the quotes that follow "<img src=" and precede
    // " onerror=": it starts one past the opening quote.
    const qsizetype picture = rt::InStr(block, kPhotoStart);
    const qsizetype start = picture + kPhotoStart.size() + 1;
    const qsizetype end = rt::InStr(block, kPhotoEnd);
    PhotoCut cut;
    if (picture == 0 || end - 1 < start) {
        cut.rest = block; // no photo: the fields follow all the same
        return cut;
    }
    cut.address = rt::Mid(block, start, end - 1 - start);
    cut.rest = rt::Mid(block, end);
    return cut;
}

QStringList CutProfileFields(QString rest)
{
    QStringList fields;
    rt::ErrorExit([&] {
        qsizetype end = 0;
        fields << CutBetween(rest, kNameStart, kNameEnd, end);
        rest = rt::Mid(rest, end + 1);
        for (const QString &start : kFieldStarts) {
            fields << CutBetween(rest, start, kFieldEnd, end);
            rest = rt::Mid(rest, end + kFieldEnd.size() + 1);
        }
    });
    return fields;
}

Biography ReadBiography(const QString &page)
{
    Biography bio;
    const qsizetype at = rt::InStr(page, kBiography);
    if (at == 0)
        return bio;
    bio.found = true;
    // After the marker, less the one character that follows it.
    const QString rest = rt::Mid(page, at + kBiography.size() + 1);
    const qsizetype a = rt::InStr(rest, kItem);
    const qsizetype b = rt::InStr(rest, kListEnd);
    if (a > 0 && b > a) {
        QString text = rt::Mid(rest, a, b - a);
        text = rt::Replace(text, kItem, QString());
        text = rt::Replace(text, kItemEnd, QStringLiteral("\r\n"));
        bio.text = rt::Replace(text, kReadAll, QString());
    }
    return bio;
}

std::optional<QStringList> ReadSongTitles(const QString &page)
{
    const qsizetype at = rt::InStr(page, kSongTable);
    if (at == 0)
        return std::nullopt;
    const QString rest = rt::Mid(page, at + kSongTable.size() + 1);
    return pagecuts::RepeatedItems(rest, kSongStart, QString(), kSongEnd);
}

} // namespace singerpages
