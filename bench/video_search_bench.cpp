// Reading a video search of 1,000 results into the video window's grid: the 51 result
// pages (20 results a page between filler markup, the last one with none) read from
// their page files line by line, as the search does after each fetch. No network.
#include "app/grids.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include "platform/vsflexgrid.h"
#include "video/MTV.h"
#include "video/videosearch.h"

#include "support/main_window_bench.h"

#include <QFileInfo>

namespace {

constexpr int kResults = 1000;
// 1000 / 20 + 1 gives 51 pages, one more than the results fill, so the last page holds none.
constexpr int kPages = kResults / 20 + 1;

QStringList WritePages()
{
    // Six copies of this row go before each result row, so the reading passes over markup that is
    // not a result.
    static const QString filler = QStringLiteral(
        "<tr><td class=\"ad\"><span style=\"color:#999\">相关推荐</span>&nbsp;<a href=\"/tag/x\">热门</a></td></tr>\n");
    QStringList files;
    for (int page = 1; page <= kPages; ++page) {
        QString text = QStringLiteral("<html><body><div>总数：<b>%1</b></div><table>\n").arg(kResults);
        for (int i = 0; i < 20; ++i) {
            const int n = (page - 1) * 20 + i + 1;
            // Only on page 51, where n starts at 1001, so that page keeps just its header and
            // closing markup.
            if (n > kResults)
                break;
            text += filler.repeated(6);
            text +=
                QStringLiteral("<tr><td>· <a href=\"/mtv/%1.html\" target=\"_blank\" class=\"searchtitle\">[歌手%1] "
                               "<span class=\"searchhighlight\">月亮</span>代表我的心%1</a></td></tr>\n")
                    .arg(n);
        }
        text += QStringLiteral("</table></body></html>");
        // The pages are written under the application path as bin/mtv1.html to bin/mtv51.html,
        // replacing any left from an earlier run.
        const QString path = rt::AppPath() + QStringLiteral("bin/mtv%1.html").arg(page);
        rt::TextFile f(path, rt::TextFile::Mode::Output);
        f.Print(text);
        f.Close();
        files << path;
    }
    return files;
}

void BM_ReadThousandResultSearch(benchmark::State &state)
{
    // The pages are written once, outside the timed loop, and their sizes are summed for the bytes
    // rate.
    const QStringList files = WritePages();
    qint64 bytes = 0;
    for (const QString &f : files)
        bytes += QFileInfo(f).size();
    const QString root = QStringLiteral("http://127.0.0.1/");
    for (auto _ : state) {
        SetupVideoGrid();
        // Each pass starts from one row, so the rows of earlier passes do not pile up; 1000
        // results then end at 1001 rows.
        MTV->MSF->setRows(1);
        // The number runs on across all pages, so it ends as the count of results read from the
        // whole search.
        int number = 0;
        for (const QString &f : files)
            AddVideoResults(rt::ReadJoinedLines(f), root, number);
        // A count off from either total ends the run with an error rather than timing a wrong
        // read.
        if (number != kResults || MTV->MSF->Rows() != kResults + 1) {
            state.SkipWithError("wrong number of rows");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["pages"] = kPages;
}
BENCHMARK(BM_ReadThousandResultSearch)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return RunMainWindowBenchmarks(argc, argv);
}
