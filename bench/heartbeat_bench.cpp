// One heartbeat tick while a song plays: the status line, the play time, the knob,
// the scrolling text and the lyrics sync, on a loaded main window whose player is
// driven by an engine that only reports a playing song.
#include "app/globals.h"
#include "lyrics/frmLrc.h"
#include "menus/Menu.h"
#include "platform/lrc.h"
#include "platform/paths.h"
#include "player/frmMain.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>
#include "support/playing_engine.h"
#include "support/qt_bench.h"

namespace {

void BM_HeartbeatTickWhilePlaying(benchmark::State &state)
{
    PlayingEngine *engine = nullptr;
    frmMain::SetEngineFactory([&engine] {
        auto e = std::make_unique<PlayingEngine>();
        engine = e.get();
        return e;
    });
    frmMain.peek().Load();
    frmMain->MP->setURL(QStringLiteral("/music/song.mp3"));
    engine->startPlaying();
    frmMain->Timer1.setEnabled(false);

    // Lyrics shown and loaded, with a long now-playing text that scrolls.
    const QString lrc = rt::AppPath() + QStringLiteral("Lrc/bench.lrc");
    QDir().mkpath(rt::AppPath() + QStringLiteral("Lrc"));
    {
        QFile f(lrc);
        f.open(QIODevice::WriteOnly);
        for (int s = 0; s < 240; s += 3)
            f.write(QStringLiteral("[%1:%2.00]line %3\r\n")
                        .arg(s / 60, 2, 10, QLatin1Char('0'))
                        .arg(s % 60, 2, 10, QLatin1Char('0'))
                        .arg(s)
                        .toUtf8());
    }
    frmLrc->Show();
    frmLrc->LRC1->LoadLrcFile(lrc);
    LrcLoaded = true;
    LrcLength = 237;
    Menu->Sets[1].Checked = true;
    Menu->Sets[7].Checked = true;
    PlayingList = 1;
    PlayingRow = 12;
    SongSource = 0;
    CurrentTitle = QStringLiteral("A rather long song title that does not fit the status line");
    CurrentSinger = QStringLiteral("Singer");

    if (frmMain->MP->playState() != rt::mpsPlaying || !frmLrc->Visible())
        state.SkipWithError("the player is not playing with the lyrics shown");
    for (auto _ : state) {
        engine->pos += 0.1;
        if (engine->pos > 230)
            engine->pos = 0;
        frmMain->Timer1_Timer();
    }
    frmMain.Unload();
}
BENCHMARK(BM_HeartbeatTickWhilePlaying)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir home;
    UseTemporaryProgramFolders(home);
    return RunQtBenchmarks(argc, argv, [] { rt::SeedProgramFolder(); });
}
