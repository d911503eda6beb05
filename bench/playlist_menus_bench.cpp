// The play-list commands on a list of 5,000 songs: "添加目录" on a folder of 5,000
// media files (every file through the row adder and its duplicate test, then the list
// saved), deleting all 5,000 rows as one selection, and clearing the list.
#include "app/grids.h"
#include "lists/frmList.h"
#include "menus/Menu.h"
#include "platform/dialogs.h"
#include "platform/vsflexgrid.h"
#include "player/frmMain.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include "support/main_window_bench.h"

namespace {

constexpr int kSongs = 5000;

// A folder of 5,000 empty media files, made once.
const QString &MusicFolder()
{
    // Static, so the folder and its files are made on the first call only and kept until the
    // program ends.
    static QTemporaryDir dir;
    static const bool made = [] {
        for (int i = 1; i <= kSongs; ++i) {
            // The zero-padded count keeps every name unique; for example, i = 7 gives "歌手 7 - 歌曲
            // 0007.mp3".
            QFile f(dir.filePath(QStringLiteral("歌手 %1 - 歌曲 %2.mp3").arg(i % 97).arg(i, 4, 10, QLatin1Char('0'))));
            if (!f.open(QIODevice::WriteOnly))
                return false;
        }
        return true;
    }();
    // If any file cannot be made, the path is left empty, and BM_AddFolder then skips.
    static const QString path = made ? dir.path() : QString();
    return path;
}

void FillList()
{
    SetupPlayListGrid();
    VSFlexGrid &grid = *frmList->MSF;
    // Drawing is off while the 5,000 rows are added and is turned back on after.
    grid.setRedraw(false);
    for (int i = 1; i <= kSongs; ++i)
        grid.AddItem(QStringLiteral("%1\t歌曲 %1\t歌手\t00:00\t/music/%1.mp3").arg(i, 3, 10, QLatin1Char('0')));
    grid.RemoveItem(1); // the empty row of the set-up
    grid.setRedraw(true);
}

void BM_AddFolder(benchmark::State &state)
{
    if (MusicFolder().isEmpty()) {
        state.SkipWithError("the music folder could not be made");
        return;
    }
    for (auto _ : state) {
        // The grid reset and the scripted folder answer are outside the timing. The DialogScript
        // lives until the iteration ends, so the folder dialog of mnuAdds_Click(1) gets
        // MusicFolder().
        state.PauseTiming();
        SetupPlayListGrid();
        rt::DialogScript dialogs;
        dialogs.answerFolder(MusicFolder());
        state.ResumeTiming();
        Menu->mnuAdds_Click(1);
    }
    // After the add, the grid must hold kSongs + 1 rows. The check reads the grid as the last
    // iteration left it.
    if (frmList->MSF->Rows() != kSongs + 1)
        state.SkipWithError("not every file was added");
    state.SetItemsProcessed(state.iterations() * kSongs);
}
BENCHMARK(BM_AddFolder)->Unit(benchmark::kMillisecond);

void BM_DeleteAllAsOneSelection(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        FillList();
        VSFlexGrid &grid = *frmList->MSF;
        // Selecting from row kSongs to RowSel 1 covers every song row, and the confirmation box is
        // answered OK.
        grid.setRow(kSongs);
        grid.setRowSel(1);
        rt::DialogScript dialogs;
        dialogs.answerMsgBox(rt::vbOK);
        state.ResumeTiming();
        Menu->mnuDels_Click(0);
    }
    // Both delete checks expect 20 rows to be left after the command.
    if (frmList->MSF->Rows() != 20)
        state.SkipWithError("the rows were not deleted");
    state.SetItemsProcessed(state.iterations() * kSongs);
}
BENCHMARK(BM_DeleteAllAsOneSelection)->Unit(benchmark::kMillisecond);

void BM_ClearList(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        FillList();
        rt::DialogScript dialogs;
        dialogs.answerMsgBox(rt::vbOK);
        state.ResumeTiming();
        Menu->mnuDels_Click(1);
    }
    if (frmList->MSF->Rows() != 20)
        state.SkipWithError("the list was not cleared");
    state.SetItemsProcessed(state.iterations() * kSongs);
}
BENCHMARK(BM_ClearList)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return RunMainWindowBenchmarks(argc, argv);
}
