// The lyrics display with a long lyrics file: loading 5,000 timed lines (code page
// 936, two tags on some lines), following the position, and painting.
#include "platform/cp936.h"
#include "platform/lrc.h"

#include <QApplication>
#include <QPixmap>
#include <QTemporaryDir>
#include <QFile>
#include <benchmark/benchmark.h>
#include <memory>
#include "support/qt_bench.h"

namespace {

// Writes the title, artist and offset tags, then one line per i stamped i * 37 hundredths of a
// second, in code page 936 with CRLF endings. The file lives in dir, so dir must outlive every
// load of the returned path. The write's result is not checked.
QString LongLrcFile(const QTemporaryDir &dir, int lines)
{
    QString text = QStringLiteral("[ti:\u6708\u4eae\u4ee3\u8868\u6211\u7684\u5fc3]\r\n[ar:Singer]\r\n[offset:500]\r\n");
    for (int i = 0; i < lines; ++i) {
        // Example: i = 200 gives cs = 7400, formatted below as [01:14.00]. The last of 5,000
        // lines, i = 4999, gives [30:49.63].
        const int cs = i * 37; // hundredths of a second
        const QString tag = QStringLiteral("[%1:%2.%3]")
                                .arg(cs / 6000, 2, 10, QLatin1Char('0'))
                                .arg((cs / 100) % 60, 2, 10, QLatin1Char('0'))
                                .arg(cs % 100, 2, 10, QLatin1Char('0'));
        text += tag;
        // Every tenth line carries a second tag at whole minutes 40 to 89; for example, i = 10
        // adds [50:00.00].
        if (i % 10 == 0)
            text += QStringLiteral("[%1:00.00]").arg(40 + i % 50, 2, 10, QLatin1Char('0'));
        text += QStringLiteral("\u7b2c%1\u53e5\u6b4c\u8bcd line of the song %1\r\n").arg(i);
    }
    const QString path = dir.filePath(QStringLiteral("long.lrc"));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(rt::ToCP936(text));
    return path;
}

std::unique_ptr<LRC> Display()
{
    auto lrc = std::make_unique<LRC>(static_cast<QWidget *>(nullptr));
    lrc->Move(0, 0, 4635, 4500);
    return lrc;
}

void BM_LoadLrcFile(benchmark::State &state)
{
    QTemporaryDir dir;
    // The file is written once, outside the timed loop, and each iteration loads it again into the
    // same display.
    const QString path = LongLrcFile(dir, int(state.range(0)));
    auto lrc = Display();
    for (auto _ : state) {
        benchmark::DoNotOptimize(lrc->LoadLrcFile(path));
    }
    state.counters["lines"] = lrc->LineCount();
}
BENCHMARK(BM_LoadLrcFile)->Arg(5000)->Unit(benchmark::kMillisecond);

// The heartbeat's call, ten times a second in the program.
void BM_ShowAtTime(benchmark::State &state)
{
    QTemporaryDir dir;
    auto lrc = Display();
    lrc->LoadLrcFile(LongLrcFile(dir, 5000));
    double t = 0;
    for (auto _ : state) {
        lrc->ShowAtTime(QString::number(t, 'f', 1));
        // Steps 0.1 s per call and wraps to 0 once past 1800 s. The position is passed as text
        // with one decimal, such as "900.0".
        t = t > 1800 ? 0 : t + 0.1;
    }
}
BENCHMARK(BM_ShowAtTime)->Unit(benchmark::kMicrosecond);

void BM_PaintScreenful(benchmark::State &state)
{
    QTemporaryDir dir;
    auto lrc = Display();
    lrc->LoadLrcFile(LongLrcFile(dir, 5000));
    lrc->ShowAtTime(QStringLiteral("900.0"));
    QPixmap target(lrc->size());
    for (auto _ : state)
        lrc->render(&target);
}
BENCHMARK(BM_PaintScreenful)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return RunQtBenchmarks(argc, argv);
}
