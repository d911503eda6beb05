// The keyword search's passes over result pages, read as the search reads them (the
// lines of code page 936 joined): the input is up to three pages split at form feeds,
// and both engines' passes read them in turn, keeping their working text from page to
// page. A run-time error ends a search quietly, as it does in the program.
// Seeds: tests/fixtures/songsearch
#include "support/fuzzing.h"

#include "app/grids.h"
#include "lists/frmList.h"
#include "lists/keywordsearch.h"
#include "platform/rterror.h"
#include "platform/textfile.h"
#include "platform/vsflexgrid.h"

#include <QList>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    StartProgram();
    const QList<QByteArray> pages = InputBytes(data, size).split('\f');
    const QString file = ScratchPath(QStringLiteral("temp.html"));
    for (auto *passes : {&ReadSogouPasses, &ReadBaiduPasses}) {
        SetupResultGrid();
        QString text;
        try {
            for (qsizetype page = 0; page < pages.size() && page < 3; ++page) {
                WriteInputFile(file, pages[page]);
                text += rt::ReadJoinedLines(file);
                passes(text);
            }
        } catch (const rt::RuntimeError &) {
        }
        // A pass adds at most one row; the grid starts with a heading and a spare row.
        FUZZ_CHECK(frmList->MSF1->Rows() <= 2 + 3 * 30);
    }
    return 0;
}
