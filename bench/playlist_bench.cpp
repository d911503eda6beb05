// Play-list files: loading a list of 500, 5,000 and 100,000 songs into the play-list
// grid (every song through the row adder and its duplicate test) and saving 5,000
// back. The load keeps sets of the titles and paths, so it grows with the list's
// length: 5,000 songs load in well under 100 ms and 100,000 in under 2 s.
//
// A save chooses the list's character set line by line and stops at the first line
// code page 936 cannot hold, so 5,000 songs with Western letters it lacks ("Größe",
// "Björk": the list is UTF-8) save as fast as 5,000 Chinese ones. A list that begins
// with the mark and holds a 4 MB line of Latin-1 bytes (no UTF-8) reads as code page
// 936 and saves so, its unreadable bytes as "?", in well under a second.
//
// A list that begins with the mark and holds a newer block of UTF-8 rows and an older
// block of code page 936 rows (one whole list appended to another, 100,000 songs) is
// read line by line, each line's character set found from its block in one pass.
#include "lists/frmList.h"
#include "menus/Menu.h"
#include "player/frmMain.h"
#include "platform/cp936.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include "platform/vsflexgrid.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include "support/main_window_bench.h"

namespace {

constexpr int kSongs = 5000;
constexpr int kLongList = 100000;

// The letters of a list's songs: Chinese (code page 936 holds them) or Western ones
// that code page 936 lacks.
enum class Letters { Chinese, Western };

QString ListFile()
{
    return rt::AppPath() + QStringLiteral("playlist/default.lst");
}

void WriteList(int songs, Letters letters = Letters::Chinese)
{
    const QString row =
        letters == Letters::Chinese
            ? QStringLiteral("\"歌曲 %1\",\"歌手 %2\",\"03:%3\",\"/home/user/Music/歌手 %2/歌曲 %1.mp3\"")
            : QStringLiteral("\"Größe %1\",\"Björk %2\",\"03:%3\",\"http://127.0.0.1/Björk %2/Größe %1.mp3\"");
    rt::AtomicTextWriter out(ListFile(), rt::TextCharsets::CP936OrUtf8);
    for (int i = 1; i <= songs; ++i)
        out.Print(row.arg(i).arg(i % 97).arg(i % 60, 2, 10, QLatin1Char('0')));
    out.Commit();
}

// A list that begins with the mark: songs, then one song whose title is a 4 MB line of
// Latin-1 bytes ("Größe Björk Café "), which are no UTF-8.
void WriteListWithALongUnreadableLine()
{
    QByteArray bytes("\xEF\xBB\xBF");
    for (int i = 1; i <= 100; ++i)
        bytes += QStringLiteral("\"t%1\",\"s\",\"00:00\",\"/m/%1.mp3\"\r\n").arg(i).toUtf8();
    const QByteArray latin1("Gr\xF6\xDF"
                            "e Bj\xF6rk Caf\xE9 ");
    bytes += '"' + latin1.repeated((4 << 20) / latin1.size()) + "\",\"s\",\"00:00\",\"/m/x.mp3\"\r\n";
    QFile f(ListFile());
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        std::abort();
}

// A list that begins with the mark: a newer block of UTF-8 rows (Chinese titles, titles
// whose one letter above ASCII stands alone, Western ones), then an older block of code
// page 936 rows (Chinese titles, "小路" among them, whose bytes are UTF-8 too), half the
// songs each.
void WriteMarkedListOfTwoBlocks(int songs)
{
    const QString newer[] = {QStringLiteral("歌曲 %1"), QStringLiteral("O Amor é Lindo %1"),
                             QStringLiteral("Björk %1")};
    const QString older[] = {QStringLiteral("十年 %1"), QStringLiteral("小路 %1")};
    const QString row = QStringLiteral("\"%1\",\"s\",\"03:45\",\"/m/%2.mp3\"\r\n");
    QByteArray bytes("\xEF\xBB\xBF");
    for (int i = 1; i <= songs; ++i) {
        const QString title = i <= songs / 2 ? newer[i % 3].arg(i) : older[i % 2].arg(i);
        const QString line = row.arg(title).arg(i);
        bytes += i <= songs / 2 ? line.toUtf8() : rt::ToCP936(line);
    }
    QFile f(ListFile());
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        std::abort();
}

// Loads the list written, of as many songs as the benchmark's argument.
void LoadWrittenList(benchmark::State &state)
{
    for (auto _ : state)
        frmMain.peek().LoadLST();
    if (frmList->MSF->Rows() != state.range(0) + 1)
        state.SkipWithError("the list did not load whole");
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_LoadLST(benchmark::State &state)
{
    WriteList(static_cast<int>(state.range(0)));
    LoadWrittenList(state);
}
BENCHMARK(BM_LoadLST)->Arg(500)->Arg(kSongs)->Arg(kLongList)->Unit(benchmark::kMillisecond);

void BM_LoadMarkedListOfTwoBlocks(benchmark::State &state)
{
    WriteMarkedListOfTwoBlocks(static_cast<int>(state.range(0)));
    LoadWrittenList(state);
}
BENCHMARK(BM_LoadMarkedListOfTwoBlocks)->Arg(kLongList)->Unit(benchmark::kMillisecond);

void BM_SaveList(benchmark::State &state, Letters letters)
{
    WriteList(static_cast<int>(state.range(0)), letters);
    frmMain.peek().LoadLST();
    for (auto _ : state)
        frmMain.peek().SaveList();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK_CAPTURE(BM_SaveList, chinese, Letters::Chinese)->Arg(kSongs)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SaveList, western_letters, Letters::Western)->Arg(kSongs)->Unit(benchmark::kMillisecond);

// Loading the list with the 4 MB line of Latin-1 bytes, and saving it (each save
// writes what the load read, so every iteration saves the same text).
void BM_LoadListWithALongUnreadableLine(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        WriteListWithALongUnreadableLine();
        state.ResumeTiming();
        frmMain.peek().LoadLST();
    }
}
BENCHMARK(BM_LoadListWithALongUnreadableLine)->Unit(benchmark::kMillisecond);

void BM_SaveListWithALongUnreadableLine(benchmark::State &state)
{
    WriteListWithALongUnreadableLine();
    frmMain.peek().LoadLST();
    for (auto _ : state)
        frmMain.peek().SaveList();
}
BENCHMARK(BM_SaveListWithALongUnreadableLine)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return RunMainWindowBenchmarks(argc, argv);
}
