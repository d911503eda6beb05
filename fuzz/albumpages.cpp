// The album page readers: the input is a page of the music site, read back as the
// album loads read their page files (the lines of code page 936 joined), and the chart
// page, album page and singer's album list readers run over it. A chart page gives 30
// cells at most, a singer page 30 albums at most; no link or cover address is longer
// than the bound the readers keep, and what they cut is never longer than the page.
// (The singer pages hold the singers' album lists.)
// Seeds: fuzz/seeds/albumpages fuzz/seeds/singerpages
#include "support/fuzzing.h"

#include "info/albumpages.h"
#include "platform/textfile.h"

namespace {

void CheckAddress(const std::optional<QString> &address)
{
    FUZZ_CHECK(!address || address->size() <= albumpages::kMaxAddressLength);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString file = ScratchPath(QStringLiteral("tempics.html"));
    WriteInputFile(file, InputBytes(data, size));
    const QString page = rt::ReadJoinedLines(file);
    const QString root = QStringLiteral("http://music.test");

    if (const auto cells = albumpages::ReadChartPage(page)) {
        for (const albumpages::ChartCell &cell : *cells) {
            CheckAddress(cell.link);
            CheckAddress(cell.coverUrl);
            FUZZ_CHECK(cell.coverUrl || (cell.title.isEmpty() && cell.singer.isEmpty()));
            for (const QString *text : {&cell.title, &cell.singer, &cell.releaseDate, &cell.mainSong})
                FUZZ_CHECK(text->size() <= page.size());
            if (cell.link)
                FUZZ_CHECK(albumpages::AbsoluteAlbumLink(root, *cell.link).contains(root));
        }
    }

    if (const auto detail = albumpages::ReadAlbumDetailPage(page)) {
        CheckAddress(detail->coverUrl);
        for (const auto &fact : detail->facts)
            FUZZ_CHECK(!fact || fact->size() <= page.size());
        FUZZ_CHECK(detail->tracks.join(QString()).size() <= page.size());
    }

    if (const auto albums = albumpages::ReadSingerAlbums(page)) {
        FUZZ_CHECK(albums->size() <= 30);
        for (const albumpages::SingerAlbum &album : *albums) {
            CheckAddress(album.coverUrl);
            FUZZ_CHECK(album.link.size() <= page.size());
        }
    }

    // The introduction's markup: every replacement shortens the text, and the text
    // passed in is changed in place.
    QString text = page;
    const QString plain = albumpages::HtmlToPlainText(text);
    FUZZ_CHECK(plain == text && plain.size() <= page.size());
    return 0;
}
