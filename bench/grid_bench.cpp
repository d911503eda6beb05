// The grid control with song-list sized contents: filling 10,000 rows, colouring
// every row, and painting a screenful out of a long list.
#include "platform/vsflexgrid.h"

#include <QApplication>
#include <QPixmap>
#include <benchmark/benchmark.h>
#include <memory>
#include "support/qt_bench.h"

namespace {

std::unique_ptr<VSFlexGrid> SongGrid()
{
    auto grid = std::make_unique<VSFlexGrid>();
    grid->setCols(5);
    const int widths[] = {450, 2000, 1000, 570, 10};
    for (int c = 0; c < 5; ++c)
        grid->setColWidth(c, widths[c]);
    grid->Move(0, 0, 4280, 3360);
    grid->show();
    return grid;
}

// AddItem with the five texts of a row, as the chart readers fill the online list.
// The texts are made in the loop, as a reader makes them.
void BM_AddItem10000(benchmark::State &state)
{
    const int rows = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto grid = SongGrid();
        grid->setRows(1);
        const bool redrawOff = state.range(1) != 0;
        state.ResumeTiming();
        if (redrawOff)
            grid->setRedraw(false);
        for (int i = 1; i <= rows; ++i)
            grid->AddItem(QStringLiteral("%1\tSong title %1\tSinger\t00:00\thttp://example.invalid/%1.mp3").arg(i));
        if (redrawOff)
            grid->setRedraw(true);
        benchmark::DoNotOptimize(grid->Rows());
        state.PauseTiming();
        grid.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * rows);
}
// Second argument 1: inside Redraw False ... True.
BENCHMARK(BM_AddItem10000)
    ->Args({1000, 0})
    ->Args({10000, 0})
    ->Args({100000, 0})
    ->Args({10000, 1})
    ->Unit(benchmark::kMillisecond);

// The row adders' way: an empty AddItem, Row moved, then five TextMatrix writes.
void BM_AddEmptyRowThenFill10000(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto grid = SongGrid();
        grid->setRows(2);
        state.ResumeTiming();
        for (int i = 1; i <= 10000; ++i) {
            grid->AddItem(QString());
            const int row = grid->Rows() - 2;
            grid->setRow(row);
            grid->setTextMatrix(row, 0, QString::number(row));
            grid->setTextMatrix(row, 1, QStringLiteral("Song title"));
            grid->setTextMatrix(row, 2, QStringLiteral("Singer"));
            grid->setTextMatrix(row, 3, QStringLiteral("00:00"));
            grid->setTextMatrix(row, 4, QStringLiteral("path"));
        }
        benchmark::DoNotOptimize(grid->Rows());
        state.PauseTiming();
        grid.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_AddEmptyRowThenFill10000)->Unit(benchmark::kMillisecond);

// A colour on columns 0 to 3 of every one of 10,000 rows, one Cell call per row,
// then a picture put into and taken out of column 0 of every row.
void BM_CellColourPass10000(benchmark::State &state)
{
    auto grid = SongGrid();
    grid->setRows(1);
    for (int i = 1; i <= 10000; ++i)
        grid->AddItem(QStringLiteral("%1\tSong\tSinger\t00:00\tpath").arg(i));
    QPixmap mark(6, 9);
    mark.fill(Qt::green);
    rt::WinColor color = rt::RGB(77, 163, 12);
    for (auto _ : state) {
        for (int r = 1; r < grid->Rows(); ++r)
            grid->setCell(flexcpForeColor, r, 0, r, 3, color);
        for (int r = 1; r < grid->Rows(); ++r)
            grid->setCell(flexcpPicture, r, 0, mark);
        for (int r = 1; r < grid->Rows(); ++r)
            grid->setCell(flexcpPicture, r, 0, r, 0, QVariant());
        color ^= 0xFF;
        benchmark::DoNotOptimize(grid->CellForeColor(5000, 1));
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_CellColourPass10000)->Unit(benchmark::kMillisecond);

// One range over the whole grid.
void BM_CellColourWholeGrid10000(benchmark::State &state)
{
    auto grid = SongGrid();
    grid->setRows(10001);
    rt::WinColor color = rt::RGB(76, 97, 143);
    for (auto _ : state) {
        grid->setCell(flexcpForeColor, 1, 0, grid->Rows() - 1, 4, color);
        color ^= 0xFF;
        benchmark::DoNotOptimize(grid->CellForeColor(5000, 1));
    }
    state.SetItemsProcessed(state.iterations() * 10000 * 5);
}
BENCHMARK(BM_CellColourWholeGrid10000)->Unit(benchmark::kMillisecond);

// Painting a screenful from the middle of 10,000 coloured rows.
void BM_PaintScreenful(benchmark::State &state)
{
    auto grid = SongGrid();
    grid->setRows(1);
    for (int i = 1; i <= 10000; ++i)
        grid->AddItem(QStringLiteral("%1\tSong title %1\tSinger\t00:00\tpath").arg(i));
    grid->setCell(flexcpForeColor, 1, 0, 10000, 3, rt::RGB(76, 97, 143));
    grid->setTopRow(5000);
    grid->setRow(5003);
    for (auto _ : state)
        benchmark::DoNotOptimize(grid->viewport()->grab());
}
BENCHMARK(BM_PaintScreenful)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return RunQtBenchmarks(argc, argv);
}
