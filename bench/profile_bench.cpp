// One key written into a configuration file that may be UTF-8 and holds a 4 MB line:
// - of Latin-1 bytes ("Größe Björk Café ") behind the mark, which are no UTF-8: the
//   file reads as code page 936 and the write keeps that line's bytes as they are;
// - of what an older save made of such a line in UTF-8 (EF BF BD for each of those
//   bytes): a value code page 936 holds makes the file code page 936 again, each
//   U+FFFD written as "?".
// The choice of the character set stops at the first line code page 936 cannot hold
// and a U+FFFD never goes through iconv, so either write takes well under a second.
#include "platform/profile.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdlib>

namespace {

QByteArray LongLatin1Line()
{
    const QByteArray latin1("Gr\xF6\xDF"
                            "e Bj\xF6rk Caf\xE9 ");
    return latin1.repeated((4 << 20) / latin1.size());
}

void WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        std::abort();
}

void WriteKey(benchmark::State &state, const QByteArray &file)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("config.ini"));
    for (auto _ : state) {
        state.PauseTiming();
        WriteFile(path, file);
        state.ResumeTiming();
        if (!rt::WritePrivateProfileString(QStringLiteral("playlist"), QStringLiteral("defaultlist"),
                                           QStringLiteral("default"), path, rt::TextCharsets::CP936OrUtf8))
            state.SkipWithError("the write failed");
    }
}

void BM_WriteKeyBesideLatin1Line(benchmark::State &state)
{
    WriteKey(state, "\xEF\xBB\xBF[playlist]\r\ndefaultlist=x\r\n[junk]\r\nline=" + LongLatin1Line() + "\r\n");
}
BENCHMARK(BM_WriteKeyBesideLatin1Line)->Unit(benchmark::kMillisecond);

void BM_WriteKeyBesideReplacementCharacters(benchmark::State &state)
{
    WriteKey(state, "\xEF\xBB\xBF[playlist]\r\ndefaultlist=Gr\xC3\xB6\xC3\x9F"
                    "e\r\n[junk]\r\nline=" +
                        QString::fromUtf8(LongLatin1Line()).toUtf8() + "\r\n");
}
BENCHMARK(BM_WriteKeyBesideReplacementCharacters)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
