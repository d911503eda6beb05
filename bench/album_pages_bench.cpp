// The album window's page reading: a chart page of about 1 MB (30 album cells between
// filler markup), one of 12 MB whose cover addresses never end in their cells, and a
// singer page listing 30 albums, read from their page files line by line and filled
// into the album table and the 30 thumbnails, as the loads do after their fetch. Every
// cover is already in the cover cache, so no request goes out and each thumbnail loads
// its picture file (or the default picture, for the runaway covers).
#include "info/AlbumLoads.h"
#include "info/QQPai.h"
#include "platform/paths.h"
#include "platform/textfile.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <benchmark/benchmark.h>
#include "support/main_window_bench.h"

namespace {

const QString kRoot = QStringLiteral("http://music.test");

// Markup between the albums (no album marker in it), about chars characters.
QString Filler(int chars)
{
    static const QString unit = QStringLiteral("<p class=\"ad\">&nbsp;<span>热门推荐 新歌速递</span></p>\n");
    return unit.repeated(chars / unit.size() + 1);
}

// Covers c1.png .. c30.png in the cover cache, 90 x 90 pixels (a thumbnail's size).
void CacheCovers()
{
    const QString folder = rt::AppPath() + QStringLiteral("bin/PicTmp/Album/");
    QDir().mkpath(folder);
    QImage image(90, 90, QImage::Format_RGB32);
    for (int k = 1; k <= 30; ++k) {
        image.fill(QColor(k * 8, 120, 200));
        image.save(folder + QStringLiteral("c%1.png").arg(k), "PNG");
    }
}

QString WritePage(const QString &name, const QString &text)
{
    const QString path = rt::AppPath() + QStringLiteral("bin/") + name;
    rt::TextFile f(path, rt::TextFile::Mode::Output);
    f.Print(text);
    f.Close();
    return path;
}

// A chart page of about `kilobytes` (30 album cells between filler markup). A page of
// runaway covers ends no cover address in its cell: the only end marker of a cover
// lies at the page's end.
QString ChartPageFile(int kilobytes, bool runawayCovers = false)
{
    QString text = QStringLiteral("<html><body><table class=\"newsplist\"><tr>\n");
    const QString filler = Filler(kilobytes * 1024 / 31);
    const QString coverEnd = runawayCovers ? QStringLiteral("\">") : QStringLiteral("\"/>");
    for (int k = 1; k <= 30; ++k) {
        text += filler;
        text += QStringLiteral(R"(<td width="33%"><a href="/album/%1.html"><img src="http://img.test/c%1.png)").arg(k) +
                coverEnd +
                QStringLiteral(R"(</a><dl><dt><a href="/album/%1.html">专辑%1</a></dt><dd><strong>歌手：</strong>)"
                               R"(<a href="#">歌手%1</a></dd><dd><strong>时间：</strong>2008-10-%1</dd>)"
                               R"(<dd><strong>主打歌：</strong><a href="#">主打%1</a></dd></dl></td>)")
                    .arg(k);
    }
    text += filler + QStringLiteral("</tr></table></body></html>");
    if (runawayCovers)
        text += QStringLiteral("\"/>");
    return WritePage(runawayCovers ? QStringLiteral("runaway.html") : QStringLiteral("chart.html"), text);
}

QString SingerPageFile()
{
    QString text = QStringLiteral("<html><body><div class=\"starIntro\">") + Filler(40 * 1024) +
                   QStringLiteral("<h3>全部专辑<em>(共45张)</em></h3><ul>\n");
    for (int k = 1; k <= 30; ++k)
        text += QStringLiteral(
                    R"(<li><a href="/album/%1.html" title="专辑%1">专辑%1</a><img src="http://img.test/c%1.png"/>)"
                    R"(<li>2009-01-%1</li></li>)")
                    .arg(k) +
                Filler(2000);
    text += QStringLiteral("</ul></div></body></html>");
    return WritePage(QStringLiteral("singer.html"), text);
}

void Fill(benchmark::State &state, const QString &file, bool chart, bool covers = true)
{
    CacheCovers();
    const qint64 bytes = QFileInfo(file).size();
    albumload::Filled filled = albumload::Filled::NoPage;
    for (auto _ : state) {
        const WorkGeneration::Ticket ticket = AlbumLoads.Start();
        QString page = rt::ReadJoinedLines(file);
        filled = chart ? albumload::FillChartPage(std::move(page), kRoot, ticket)
                       : albumload::FillSingerAlbums(std::move(page), kRoot, QStringLiteral("歌手"), ticket);
    }
    if (filled != albumload::Filled::Done || Albums[29].Title != QStringLiteral("专辑30") ||
        QQPai->Pic1[29]->Picture().isNull() || Albums[0].CoverUrl.isEmpty() == covers)
        state.SkipWithError("the page did not fill the 30 thumbnails");
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["page_kb"] = static_cast<double>(bytes) / 1024;
}

void BM_ChartPage(benchmark::State &state)
{
    static const QString file = ChartPageFile(1000);
    Fill(state, file, true);
}
BENCHMARK(BM_ChartPage)->Unit(benchmark::kMillisecond);

// 12 MB whose covers never end in their cells: every thumbnail gets the default
// picture, and no album keeps the rest of the page as its cover address.
void BM_ChartPageOfRunawayCovers(benchmark::State &state)
{
    static const QString file = ChartPageFile(12 * 1024, true);
    Fill(state, file, true, false);
}
BENCHMARK(BM_ChartPageOfRunawayCovers)->Unit(benchmark::kMillisecond);

void BM_SingerAlbums(benchmark::State &state)
{
    static const QString file = SingerPageFile();
    Fill(state, file, false);
}
BENCHMARK(BM_SingerAlbums)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return RunMainWindowBenchmarks(argc, argv);
}
