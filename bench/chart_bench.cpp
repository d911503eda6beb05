// Chart pages read into the online grid, from the page file through the passes and the
// end steps, for each of the eight web readers (on its page with the most passes): a
// page of 1,000 songs, a page of 500 songs whose list starts past character 40,000,
// and the Top reader on pages with ever more text before the list, which shows
// whether the reading stays linear in the page's length. No network: the pages are
// files written once before the runs, as the fetcher writes them.
#include "../tests/support/chart_pages.h"
#include "app/grids.h"
#include "lists/chartframe.h"
#include "lists/frmList.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include "platform/vsflexgrid.h"
#include "support/main_window_bench.h"

#include <QFileInfo>
#include <benchmark/benchmark.h>

namespace {

struct Reader {
    const char *name;
    ChartReader reader;
    int sub;
};

// Each reader on its page with the most passes.
const Reader kReaders[] = {
    {"top", ChartReader::Top, 0},       {"group", ChartReader::Group, 0},       {"resbody", ChartReader::Resbody, 1},
    {"rank", ChartReader::Rank, 1},     {"category", ChartReader::Category, 0}, {"hotmusic", ChartReader::HotMusic, 1},
    {"cached", ChartReader::Cached, 0}, {"player", ChartReader::Player, 0},
};

QString WritePage(const QString &name, const QString &text)
{
    const QString path = rt::AppPath() + QStringLiteral("bin/") + name + QStringLiteral(".html");
    rt::TextFile f(path, rt::TextFile::Mode::Output);
    f.Print(text);
    f.Close();
    return path;
}

// Reads the page file into the emptied online grid and runs the end steps.
void ReadIntoGrid(benchmark::State &state, const Reader &r, const QString &file, int songs)
{
    const int expected = qMin(songs, ChartPageOf(r.reader, r.sub).PassLimit);
    for (auto _ : state) {
        SetupResultGrid();
        AddSongRows(ReadChartRows(r.reader, rt::ReadJoinedLines(file), r.sub).Rows);
        frmList->Loads->setVisible(false);
        TidyOnlineList();
    }
    if (frmList->MSF1->Rows() != qMax(20, expected + 1))
        state.SkipWithError("the page did not give the expected rows");
    const qint64 bytes = QFileInfo(file).size();
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["page_kb"] = double(bytes) / 1024;
    state.counters["rows"] = expected;
}

void BM_Chart1000Songs(benchmark::State &state)
{
    const Reader &r = kReaders[state.range(0)];
    state.SetLabel(r.name);
    const QString file = WritePage(QStringLiteral("long_%1").arg(QLatin1String(r.name)),
                                   ChartPageText(r.reader, r.sub, ChartSongs(1000)));
    ReadIntoGrid(state, r, file, 1000);
}
BENCHMARK(BM_Chart1000Songs)->DenseRange(0, 7)->Unit(benchmark::kMillisecond);

void BM_Chart500SongsPast40000(benchmark::State &state)
{
    const Reader &r = kReaders[state.range(0)];
    state.SetLabel(r.name);
    const QString file = WritePage(QStringLiteral("far_%1").arg(QLatin1String(r.name)),
                                   ChartPageText(r.reader, r.sub, ChartSongs(500), 40000));
    ReadIntoGrid(state, r, file, 500);
}
BENCHMARK(BM_Chart500SongsPast40000)->DenseRange(0, 7)->Unit(benchmark::kMillisecond);

// The Top reader's 200 songs after n characters of other text.
void BM_TopChartByPageLength(benchmark::State &state)
{
    const Reader &r = kReaders[0];
    const QString file = WritePage(QStringLiteral("lead_%1").arg(state.range(0)),
                                   ChartPageText(r.reader, r.sub, ChartSongs(200), state.range(0)));
    ReadIntoGrid(state, r, file, 200);
    state.SetComplexityN(QFileInfo(file).size());
}
BENCHMARK(BM_TopChartByPageLength)
    ->RangeMultiplier(4)
    ->Range(40000, 2560000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return RunMainWindowBenchmarks(argc, argv);
}
