// The play-list reader: the input is the current list's file, read into the play-list
// grid by the main window. Every song of the file comes back, two of one title or one
// path too, without a question: the loaded rows are the titled ones from row 1 on,
// numbered, each with a path, and no dialog opens.
// Seeds: fuzz/seeds/playlist
#include "support/fuzzing.h"

#include "lists/frmList.h"
#include "platform/dialogs.h"
#include "platform/numbers.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "platform/vsflexgrid.h"
#include "player/frmMain.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    StartProgram();
    const QString path = frmMain::CurrentListFile();
    FUZZ_CHECK(!path.isEmpty());
    WriteInputFile(path, InputBytes(data, size));
    const rt::DialogScript dialogs;
    frmMain->LoadLST();
    FUZZ_CHECK(dialogs.records().empty());

    VSFlexGrid &grid = *frmList->MSF;
    FUZZ_CHECK(grid.Rows() >= 20);
    bool padding = false;
    for (int row = 1; row < grid.Rows(); ++row) {
        const QString title = rt::Trim(grid.TextMatrix(row, 1));
        if (title.isEmpty()) {
            padding = true;
            continue;
        }
        FUZZ_CHECK(!padding);
        FUZZ_CHECK(!rt::Trim(grid.TextMatrix(row, 4)).isEmpty());
        FUZZ_CHECK(grid.TextMatrix(row, 0) == rt::Format(row, QStringLiteral("000")));
    }
    return 0;
}
