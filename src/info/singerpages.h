// Readers of the music site's singer pages: the link that its singer search gives,
// and the profile, biography and song titles of a singer page. Functions from a page's
// text (lines joined) to what they read; no window, no shared variable.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace singerpages {

// The music site's root (scheme and host, no trailing "/"), from the setting
// "musicsite"; "" when it is not set.
QString MusicSiteRoot();

// The address of the site's singer search for a name: the name goes in as code page
// 936 bytes, percent-encoded.
QString SingerSearchAddress(const QString &root, const QString &name);

// The singer page's link on a search result page: the text after
// `<strong><a href="` up to `" target="_blank"><font`; nothing when either marker is
// missing.
std::optional<QString> SingerPageLink(QString searchPage);

// The photo address of a singer page and the text after it (from the blank before
// " onerror="), on which the fields are cut. A page without a photo (no "<img src="
// in the block after "starIntro", or no " onerror=" after it) has no address; its
// fields are cut from that block.
struct PhotoCut {
    std::optional<QString> address;
    QString rest;
};
PhotoCut CutPhotoAddress(const QString &page);

// The name, English name, region, album count and song count cut from the text after
// the photo, in this order, as many as were cut before the first cut that fails (an
// end marker before its start marker).
QStringList CutProfileFields(QString rest);

// The biography, from the item list after "歌手资料": its items one a line (CR LF),
// ">>阅读全部" removed, other markup left in. found: the marker is on the page; text:
// there is an item list after it.
struct Biography {
    bool found = false;
    std::optional<QString> text;
};
Biography ReadBiography(const QString &page);

// The song titles of the table after "hotsongTable", in page order; nothing when the
// marker is missing.
std::optional<QStringList> ReadSongTitles(const QString &page);

} // namespace singerpages
