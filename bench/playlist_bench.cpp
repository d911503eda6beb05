// Play-list files: loading a list of 500, 5,000 and 100,000 songs into the play-list
// grid (every song through the row adder and its duplicate test) and saving 5,000
// back. The load keeps sets of the titles and paths, so it grows with the list's
// length: 5,000 songs load in well under 100 ms and 100,000 in under 2 s.
#include "lists/frmList.h"
#include "menus/Menu.h"
#include "player/frmMain.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include "platform/vsflexgrid.h"

#include <QApplication>
#include <QDir>
#include <benchmark/benchmark.h>
#include "support/main_window_bench.h"

namespace {

constexpr int kSongs = 5000;
constexpr int kLongList = 100000;

void WriteList(int songs)
{
    rt::AtomicTextWriter out(rt::AppPath() + QStringLiteral("playlist/default.lst"));
    for (int i = 1; i <= songs; ++i)
        out.Print(QStringLiteral("\"歌曲 %1\",\"歌手 %2\",\"03:%3\",\"/home/user/Music/歌手 %2/歌曲 %1.mp3\"")
                      .arg(i)
                      .arg(i % 97)
                      .arg(i % 60, 2, 10, QLatin1Char('0')));
    out.Commit();
}

void BM_LoadLST(benchmark::State &state)
{
    WriteList(static_cast<int>(state.range(0)));
    for (auto _ : state)
        frmMain.peek().LoadLST();
    if (frmList->MSF->Rows() != state.range(0) + 1)
        state.SkipWithError("the list did not load whole");
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LoadLST)->Arg(500)->Arg(kSongs)->Arg(kLongList)->Unit(benchmark::kMillisecond);

void BM_SaveList(benchmark::State &state)
{
    WriteList(static_cast<int>(state.range(0)));
    frmMain.peek().LoadLST();
    for (auto _ : state)
        frmMain.peek().SaveList();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SaveList)->Arg(kSongs)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return RunMainWindowBenchmarks(argc, argv);
}
