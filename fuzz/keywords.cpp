// The keyword search's passes over result pages, read as the search reads them (the
// lines of code page 936 joined): the input is up to three pages split at form feeds,
// and both engines' passes read them in turn, keeping their working text from page to
// page. A reading ends at its first run-time error, as the search does.
// Seeds: tests/fixtures/songsearch
#include "support/fuzzing.h"

#include "lists/enginepages.h"
#include "platform/textfile.h"

#include <QList>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QList<QByteArray> pages = InputBytes(data, size).split('\f');
    const QString file = ScratchPath(QStringLiteral("temp.html"));
    struct Engine {
        SongRows (*passes)(QString &);
        int rowsPerPage;
    };
    for (const Engine &engine : {Engine{&ReadSogouKeywordRows, 30}, Engine{&ReadBaiduKeywordRows, 29}}) {
        QString text;
        for (qsizetype page = 0; page < pages.size() && page < 3; ++page) {
            WriteInputFile(file, pages[page]);
            text += rt::ReadJoinedLines(file);
            const SongRows read = engine.passes(text);
            FUZZ_CHECK(read.Rows.size() <= engine.rowsPerPage);
            if (read.Failed)
                break;
        }
    }
    return 0;
}
