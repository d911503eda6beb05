// The page reading of a keyword search: three result pages of about 150 KB each (30
// entries a page between filler markup), read from their page files line by line,
// joined onto the working text and run through the engine's passes into the online
// grid, as the search does after each fetch. No network: the pages are files written
// once before the runs.
#include "app/grids.h"
#include "lists/enginepages.h"
#include "lists/frmList.h"
#include "player/frmMain.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include "platform/vsflexgrid.h"

#include <benchmark/benchmark.h>
#include <memory>
#include "support/main_window_bench.h"

namespace {

constexpr int kPageBytes = 150 * 1024;

// Markup between entries, as a result page carries it (no entry marker in it).
QString Filler(int chars)
{
    static const QString unit = QStringLiteral(
        "<tr class=\"ad\"><td width=\"12%\">&nbsp;<span style=\"color:#999\">相关推荐</span></td></tr>\n");
    QString s;
    while (s.size() < chars)
        s += unit;
    return s;
}

QString SogouEntry(int page, int i)
{
    return QStringLiteral("<tr><td><a pb=t class=mr style=\"w\" href=\"#\" onclick=\"o2('id%1_%2');return(false);\""
                          " title=\"歌曲%1_%2\" action=\"go\">歌曲</a></td><td><a href=\"s\" class=mr target=_blank>"
                          "<b>歌手%2</b></a>&nbsp;</td></tr>\n")
        .arg(page)
        .arg(i);
}

QString BaiduEntry(int page, int i)
{
    return QStringLiteral("<tr><td><a href=\"http://x/%1_%2.mp3\" onclick=\"return ow(event,this)\"  "
                          "target=\"_blank\"><b>歌曲%1_%2</b></a></td><td><a href=\"s\" target=\"_blank\">歌手%2</a>"
                          "&nbsp;</td></tr>\n")
        .arg(page)
        .arg(i);
}

// Writes the three pages of an engine (code page 936, as the fetcher writes them);
// returns their paths.
QStringList WritePages(const QString &engine, QString (*entry)(int, int))
{
    QStringList files;
    for (int page = 1; page <= 3; ++page) {
        QString text = QStringLiteral("<html><head><title>搜索结果</title></head><body><table>\n");
        const QString filler = Filler(kPageBytes / 31 - 60); // mostly one byte a character
        for (int i = 1; i <= 30; ++i)
            text += filler + entry(page, i);
        text += filler + QStringLiteral("</table></body></html>");
        const QString path = rt::AppPath() + QStringLiteral("bin/%1%2.html").arg(engine).arg(page);
        rt::TextFile f(path, rt::TextFile::Mode::Output);
        f.Print(text);
        f.Close();
        files << path;
    }
    return files;
}

void ReadPages(benchmark::State &state, const QStringList &files, SongRows (*passes)(QString &), int expectedRows)
{
    qint64 bytes = 0;
    for (const QString &f : files)
        bytes += QFileInfo(f).size();
    for (auto _ : state) {
        SetupResultGrid();
        QString text;
        for (const QString &f : files) {
            text += rt::ReadJoinedLines(f);
            AddSongRows(passes(text).Rows);
        }
        benchmark::DoNotOptimize(text);
    }
    if (frmList->MSF1->Rows() != expectedRows + 2)
        state.SkipWithError("the pages did not give the expected rows");
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["page_kb"] = static_cast<double>(bytes) / 3 / 1024;
}

void BM_SogouPages(benchmark::State &state)
{
    static const QStringList files = WritePages(QStringLiteral("sogou"), SogouEntry);
    ReadPages(state, files, ReadSogouKeywordRows, 90);
}
BENCHMARK(BM_SogouPages)->Unit(benchmark::kMillisecond);

void BM_BaiduPages(benchmark::State &state)
{
    static const QStringList files = WritePages(QStringLiteral("baidu"), BaiduEntry);
    ReadPages(state, files, ReadBaiduKeywordRows, 87);
}
BENCHMARK(BM_BaiduPages)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return RunMainWindowBenchmarks(argc, argv);
}
