// The play-list reader: the input is the current list's file, read into the play-list
// grid by the main window. Duplicate songs are refused (the prompt is answered like a
// cancel), so the loaded rows hold no two equal titles and no two equal paths.
// Seeds: fuzz/seeds/playlist
#include "support/fuzzing.h"

#include "lists/frmList.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "platform/vsflexgrid.h"
#include "player/frmMain.h"

#include <QSet>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    StartProgram();
    const QString path = frmMain::CurrentListFile();
    FUZZ_CHECK(!path.isEmpty());
    WriteInputFile(path, InputBytes(data, size));
    frmMain->LoadLST();

    VSFlexGrid &grid = *frmList->MSF;
    FUZZ_CHECK(grid.Rows() >= 20);
    QSet<QString> titles, paths;
    for (int row = 1; row < grid.Rows(); ++row) {
        const QString title = rt::Trim(grid.TextMatrix(row, 1));
        if (title.isEmpty())
            continue;
        const QString songPath = rt::Trim(grid.TextMatrix(row, 4));
        FUZZ_CHECK(!songPath.isEmpty());
        FUZZ_CHECK(!titles.contains(title) && !paths.contains(songPath));
        titles.insert(title);
        paths.insert(songPath);
    }
    return 0;
}
