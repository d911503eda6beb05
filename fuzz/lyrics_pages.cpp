// The lyrics search's result pages, read as the search reads them (the lines of code
// page 936 joined): the input is up to five pages split at form feeds. Engine 0 reads
// the total of the first page and every page on its own; engine 1 reads the pages in
// turn, appending each to the text its reading left, until a reading stops. A page
// gives at most ten results, ten unless its reading stopped; only a page's last result
// may lack its link (the reading stops there); engine 0's links carry the site's root;
// engine 1's text only ever shrinks as it is read.
// Seeds: fuzz/seeds/lyrics_pages
#include "support/fuzzing.h"

#include "lyrics/lyricsearch.h"
#include "platform/textfile.h"

#include <QList>

namespace {

void CheckRead(const LyricsPageRead &read, const QString &root)
{
    FUZZ_CHECK(read.results.size() <= 10);
    FUZZ_CHECK(read.stopped || read.results.size() == 10);
    for (size_t i = 0; i < read.results.size(); ++i) {
        const LyricsResult &r = read.results[i];
        FUZZ_CHECK(r.linked || (r.link.isEmpty() && read.stopped && i + 1 == read.results.size()));
        FUZZ_CHECK(!r.linked || r.link.startsWith(root));
    }
    std::vector<QString> singers;
    for (const LyricsResult &r : read.results)
        singers.push_back(r.singer);
    for (int row : RowsOfSinger(singers, QStringLiteral("周杰伦")))
        FUZZ_CHECK(row >= 1 && row <= int(singers.size()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QList<QByteArray> pages = InputBytes(data, size).split('\f');
    const QString file = ScratchPath(QStringLiteral("Lrc.html"));
    const QString root = QStringLiteral("http://lrc.test/");
    QString text1;
    bool engine1Stopped = false;
    for (qsizetype p = 0; p < pages.size() && p < 5; ++p) {
        WriteInputFile(file, pages[p]);
        const QString page = rt::ReadJoinedLines(file);
        if (p == 0) {
            const int count = LyricsPagesToRead(LyricsResultTotal(page));
            FUZZ_CHECK(count >= 1 && count <= 5);
        }
        CheckRead(ReadLyricsPage0(page, root), root);

        if (engine1Stopped)
            continue;
        text1 += page;
        const qsizetype before = text1.size();
        const LyricsPageRead read = ReadLyricsPage1(text1);
        FUZZ_CHECK(text1.size() <= before);
        CheckRead(read, QString());
        engine1Stopped = read.stopped;
    }
    return 0;
}
