// The lyrics subsystem on the loaded main window: LoadLrc on a 5,000-line lyrics
// file (validity check, length scan with its event pumps, display load), reading the
// five result pages of a lyrics search, and one shape update of the transparent
// lyrics window, which runs after every repaint while transparency is on.
#include "app/globals.h"
#include "lyrics/frmLrc.h"
#include "lyrics/lrcfiles.h"
#include "lyrics/lyricsearch.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include "player/frmMain.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <memory>
#include "support/main_window_bench.h"
#include "support/playing_engine.h"

namespace {

// Writes three header tags and then lines stamped i * 11 hundredths; for example, i = 4999 gives
// [09:09.89]. Close must run before the lyrics are loaded so that the whole file is on disk.
void WriteLyrics(const QString &path, int lines)
{
    rt::TextFile f(path, rt::TextFile::Mode::Output);
    f.Print(QStringLiteral("[ti:月亮代表我的心]"));
    f.Print(QStringLiteral("[ar:Singer]"));
    f.Print(QStringLiteral("[offset:500]"));
    for (int i = 0; i < lines; ++i) {
        const int cs = i * 11; // hundredths of a second, all within ten minutes
        f.Print(QStringLiteral("[%1:%2.%3]第%4句歌词 line of the song %4")
                    .arg(cs / 6000, 2, 10, QLatin1Char('0'))
                    .arg((cs / 100) % 60, 2, 10, QLatin1Char('0'))
                    .arg(cs % 100, 2, 10, QLatin1Char('0'))
                    .arg(i));
    }
    f.Close();
}

// Set by the engine factory in main when the main window makes its engine. The window owns the
// engine, and the benchmarks only use this pointer to send play events.
PlayingEngine *Engine = nullptr;

void BM_LoadLrc(benchmark::State &state)
{
    // The lyrics file is named bench, the same as the CurrentTitle set below.
    WriteLyrics(rt::AppPath() + QStringLiteral("Lrc/bench.lrc"), int(state.range(0)));
    frmMain->MP->setURL(QStringLiteral("/bench/song.mp3"));
    // Sends the Started, Loaded and Restarted events so that the window sees a song playing before
    // ShowLrcNow runs.
    Engine->startPlaying();
    CurrentTitle = QStringLiteral("bench");
    for (auto _ : state) {
        frmMain->ShowLrcNow();
        // LrcLoaded is checked after every call, so a single failed load marks the whole run with
        // an error.
        if (!LrcLoaded)
            state.SkipWithError("the lyrics did not load");
    }
    state.counters["lines"] = double(frmLrc->LRC1->LineCount());
}
BENCHMARK(BM_LoadLrc)->Arg(5000)->Unit(benchmark::kMillisecond);

// Result pages of about 60 KB: ten results each between filler markup.
QString Engine0Page(int page)
{
    static const QString filler = QStringLiteral("<tr class=\"ad\"><td>&nbsp;<span style=\"color:#999\">相关推荐</span>"
                                                 "</td></tr>\n")
                                      .repeated(60);
    // Ten results follow, each after the filler. Result i of page p is titled 晴天p and links
    // dl/p_i.lrc; for example, page 3, result 2 gives dl/3_2.lrc.
    QString text = QStringLiteral("<html><body>共找到<span class=\"fred\">57</span>个结果 赞助广告\n");
    for (int i = 1; i <= 10; ++i)
        text += filler +
                QStringLiteral("<div>%1.歌曲：<a href=\"/s/%1\" target=\"_blank\"><font color=\"#c60a00\">"
                               "晴天%2</font></a> 歌手：<a href=\"/a\">周杰伦</a> 下载：<a href=\"/l\">LRC</a> "
                               "<b>TXT格式</b> <a href=\"dl/%2_%1.lrc\" target=\"_blank\">下载</a>"
                               "音乐播放LRC同步显示</div>\n")
                    .arg(i)
                    .arg(page);
    return text + filler + QStringLiteral("</body></html>");
}

void BM_ReadFiveResultPages(benchmark::State &state)
{
    QStringList files;
    qint64 bytes = 0;
    for (int page = 1; page <= 5; ++page) {
        const QString path = rt::AppPath() + QStringLiteral("bin/lrc%1.html").arg(page);
        rt::TextFile f(path, rt::TextFile::Mode::Output);
        f.Print(Engine0Page(page));
        f.Close();
        files << path;
        // The sizes of the files as written are summed for the bytes-per-second figure.
        bytes += QFileInfo(path).size();
    }
    size_t results = 0;
    for (auto _ : state) {
        // Reset on each pass, so after the loop results holds only the last pass: 5 pages of 10
        // results give 50.
        results = 0;
        for (const QString &f : files)
            results += ReadLyricsPage0(rt::ReadJoinedLines(f), QStringLiteral("http://lrc.test/")).results.size();
    }
    if (results != 50)
        state.SkipWithError("the pages did not give 50 results");
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["page_kb"] = double(bytes) / 5 / 1024;
}
BENCHMARK(BM_ReadFiveResultPages)->Unit(benchmark::kMillisecond);

void BM_TransparentShapeUpdate(benchmark::State &state)
{
    frmLrc->Show();
    frmLrc->LRC1->ShowAtTime(QStringLiteral("30.0"));
    frmLrc->setColorKey(frmLrc->LRC1->BackColor());
    // Lets the shown window's pending events run before timing starts, so that the timed shape
    // updates do not include them.
    QApplication::processEvents();
    for (auto _ : state)
        frmLrc->UpdateShape();
    state.counters["rects"] = double(frmLrc->Shape().rectCount());
    state.counters["px"] = double(frmLrc->widget()->width() * frmLrc->widget()->height());
}
BENCHMARK(BM_TransparentShapeUpdate)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    // The factory must be set before RunMainWindowBenchmarks loads the main window. It keeps a raw
    // pointer in Engine and hands ownership of the engine to the caller.
    frmMain::SetEngineFactory([] {
        auto engine = std::make_unique<PlayingEngine>();
        Engine = engine.get();
        return engine;
    });
    return RunMainWindowBenchmarks(argc, argv);
}
