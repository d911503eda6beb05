// The ID3v1 routines on many small MP3 files and on one large one: reading the tag
// (check and read) and saving it (the copy beside the file and the rename are the
// price of a save that never leaves a half-written file).
#include "tags/id3tag.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cmath>
#include <memory>

namespace {

// Every benchmark iteration reads or writes each of these 1,000 copies of the same small MP3, so
// one iteration's time covers all of them.
constexpr int kSmallFiles = 1000;

// A few seconds of MP3: made with lame when it is there, else bytes of the same size.
QByteArray SmallMp3(const QString &dir)
{
    // findExecutable returns an empty string when lame is not on the search path, and the function
    // then falls back to the filler bytes at the end.
    const QString lame = QStandardPaths::findExecutable(QStringLiteral("lame"));
    if (!lame.isEmpty()) {
        const QString wav = dir + QStringLiteral("/src.wav"), mp3 = dir + QStringLiteral("/src.mp3");
        const int rate = 22050, seconds = 4;
        // Four seconds of 16-bit mono samples at 22,050 Hz: 88,200 samples, or 176,400 bytes.
        QByteArray pcm(rate * seconds * 2, '\0');
        for (int i = 0; i < rate * seconds; ++i) {
            // A 440 Hz sine at amplitude 3000, well inside the qint16 range, stored low byte
            // first.
            const qint16 v = qint16(3000 * std::sin(2 * M_PI * 440.0 * i / rate));
            pcm[2 * i] = char(v & 0xFF);
            pcm[2 * i + 1] = char((v >> 8) & 0xFF);
        }
        // Gives the low n bytes of v, low byte first; for example, le(16, 4) gives 10 00 00 00.
        auto le = [](quint32 v, int n) {
            QByteArray b;
            for (int k = 0; k < n; ++k)
                b += char((v >> (8 * k)) & 0xFF);
            return b;
        };
        QFile w(wav);
        if (w.open(QIODevice::WriteOnly)) {
            // A 44-byte WAV header: the RIFF size is 36 plus the data size, then format 1, one
            // channel, the rate, a byte rate of rate × 2, a block align of 2 and 16 bits per
            // sample.
            w.write("RIFF" + le(36 + pcm.size(), 4) + "WAVEfmt " + le(16, 4) + le(1, 2) + le(1, 2) + le(rate, 4) +
                    le(rate * 2, 4) + le(2, 2) + le(16, 2) + "data" + le(pcm.size(), 4) + pcm);
            w.close();
            QProcess p;
            p.start(lame, {QStringLiteral("--silent"), QStringLiteral("-b"), QStringLiteral("128"), wav, mp3});
            QFile m(mp3);
            // If lame takes over 30 seconds, exits with a nonzero code or leaves no readable file,
            // the filler bytes below are used instead.
            if (p.waitForFinished(30000) && p.exitCode() == 0 && m.open(QIODevice::ReadOnly))
                return m.readAll();
        }
    }
    return QByteArray(64 * 1024, '\x55');
}

struct Files {
    QTemporaryDir dir;
    QStringList small;
    QString big;
    qint64 smallBytes = 0;
};

Files &TheFiles()
{
    // The files are made on the first call and shared by all four benchmarks; the QTemporaryDir
    // member deletes them when the static object is destroyed at exit.
    static std::unique_ptr<Files> files;
    if (!files) {
        files = std::make_unique<Files>();
        const QByteArray mp3 = SmallMp3(files->dir.path());
        for (int i = 0; i < kSmallFiles; ++i) {
            const QString path = files->dir.path() + QStringLiteral("/song%1.mp3").arg(i);
            QFile f(path);
            if (f.open(QIODevice::WriteOnly))
                f.write(mp3);
            files->small << path;
            // The size is added even when the open fails, so smallBytes is always 1,000 times the
            // size of the MP3.
            files->smallBytes += mp3.size();
        }
        files->big = files->dir.path() + QStringLiteral("/big.mp3");
        QFile f(files->big);
        if (f.open(QIODevice::WriteOnly)) {
            // 50 chunks of 1 MiB make the 50 MiB that BM_WriteTagOf50MBFile counts as its bytes
            // per iteration.
            const QByteArray chunk(1 << 20, '\x33');
            for (int i = 0; i < 50; ++i)
                f.write(chunk);
        }
    }
    return *files;
}

void ReadTag(benchmark::State &state, const QStringList &paths)
{
    for (auto _ : state) {
        for (const QString &p : paths) {
            QString title, artist, album, year, comment;
            quint8 genre = 0;
            // A result of 2 from CheckID3Tag, or any failed read, ends the whole run with an
            // error, so a timing is only reported when every file was read.
            if (CheckID3Tag(p) == 2 || !ReadID3Tag(p, title, artist, album, year, comment, genre)) {
                state.SkipWithError("read failed");
                return;
            }
            benchmark::DoNotOptimize(title);
        }
    }
    state.counters["files"] = double(paths.size());
}

void WriteTag(benchmark::State &state, const QStringList &paths)
{
    int n = 0;
    for (auto _ : state) {
        for (const QString &p : paths) {
            // n rises with each save, so each write carries a different title ("… 0", "… 1", …)
            // together with genre 13.
            if (!WriteID3Tag(p, QStringLiteral("月亮代表我的心 %1").arg(n++), QStringLiteral("邓丽君"),
                             QStringLiteral("专辑"), QStringLiteral("1977"), QStringLiteral("注释"), 13)) {
                state.SkipWithError("write failed");
                return;
            }
        }
    }
    state.counters["files"] = double(paths.size());
}

void BM_ReadTagsOfThousandSmallFiles(benchmark::State &state)
{
    ReadTag(state, TheFiles().small);
}
void BM_WriteTagsOfThousandSmallFiles(benchmark::State &state)
{
    WriteTag(state, TheFiles().small);
    state.SetBytesProcessed(state.iterations() * TheFiles().smallBytes);
}
void BM_ReadTagOf50MBFile(benchmark::State &state)
{
    ReadTag(state, {TheFiles().big});
}
void BM_WriteTagOf50MBFile(benchmark::State &state)
{
    WriteTag(state, {TheFiles().big});
    state.SetBytesProcessed(state.iterations() * (50LL << 20));
}

BENCHMARK(BM_ReadTagsOfThousandSmallFiles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteTagsOfThousandSmallFiles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadTagOf50MBFile)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WriteTagOf50MBFile)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
