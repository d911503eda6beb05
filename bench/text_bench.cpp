// The text operations as the page readers use them, on large pages: find a marker,
// cut the field, drop the page up to past it; the joined read of a page file; and
// code page 936 decoding.
//
// The reader loop must stay linear in the page size: the 2 MB page with 10,000
// records should take about twice the time of the 1 MB page with 5,000.
#include "platform/cp936.h"
#include "platform/text.h"
#include "platform/textfile.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

const QString kMarker = QStringLiteral("<td class=\"title\"><a href=\"#\">");
const QString kEnd = QStringLiteral("</a></td>");

// A chart-like page of about `chars` characters holding `records` song titles.
QString MakePage(qsizetype chars, int records)
{
    const QString title = QStringLiteral("七里香 Qi Li Xiang");
    const qsizetype per = chars / records;
    const qsizetype filler = per - kMarker.size() - kEnd.size() - title.size() - 12;
    const QString pad = QStringLiteral("<span>周杰伦 Jay</span>\t").repeated(int(filler / 21 + 1)).left(filler);
    QString page;
    page.reserve(chars + per);
    for (int i = 0; i < records; ++i)
        page += pad + kMarker + title + QString::number(i).rightJustified(5, u'0') + kEnd + QStringLiteral("\r\n");
    return page;
}

// The reader loop: every field is cut and the page dropped past it.
int ReadTitles(QString page, bool handOver)
{
    int found = 0;
    for (;;) {
        const qsizetype p = rt::InStr(page, kMarker);
        if (p == 0)
            break;
        if (handOver)
            page = rt::Drop(std::move(page), p + kMarker.size() - 1);
        else
            page = rt::Drop(page, p + kMarker.size() - 1);
        const qsizetype e = rt::InStr(page, kEnd);
        const QString title = rt::Trim(rt::Mid(page, 1, e - 1));
        benchmark::DoNotOptimize(title.constData());
        if (handOver)
            page = rt::Drop(std::move(page), e + kEnd.size() - 1);
        else
            page = rt::Drop(page, e + kEnd.size() - 1);
        ++found;
    }
    return found;
}

void BM_ReaderLoop(benchmark::State &state)
{
    const QString page = MakePage(state.range(0), int(state.range(1)));
    for (auto _ : state) {
        const int n = ReadTitles(page, true);
        if (n != state.range(1))
            state.SkipWithError("wrong record count");
    }
    state.SetBytesProcessed(state.iterations() * page.size() * 2);
    state.counters["cuts"] = double(state.range(1));
}
// 1 MB / 5,000 records and 2 MB / 10,000 records.
BENCHMARK(BM_ReaderLoop)->Args({1 << 20, 5000})->Args({2 << 20, 10000})->Unit(benchmark::kMillisecond);

// The same loop keeping a second reference to the page on each drop: every drop
// copies the rest of the page. Shows what the hand-over in BM_ReaderLoop saves.
void BM_ReaderLoopCopying(benchmark::State &state)
{
    const QString page = MakePage(state.range(0), int(state.range(1)));
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadTitles(page, false));
    state.SetBytesProcessed(state.iterations() * page.size() * 2);
}
BENCHMARK(BM_ReaderLoopCopying)->Args({1 << 20, 5000})->Unit(benchmark::kMillisecond)->Iterations(3);

// A fetched page file read back line by line and joined.
void BM_ReadJoinedLines(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("temp.html"));
    const QByteArray bytes = rt::ToCP936(MakePage(state.range(0), 5000));
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly)) {
            state.SkipWithError("cannot write the page file");
            return;
        }
        f.write(bytes);
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(rt::ReadJoinedLines(path).size());
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_ReadJoinedLines)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

// Decoding 1 MB of mixed Chinese and ASCII.
void BM_FromCP936(benchmark::State &state)
{
    QByteArray bytes = rt::ToCP936(MakePage(1 << 20, 5000));
    bytes.truncate(1 << 20);
    for (auto _ : state)
        benchmark::DoNotOptimize(rt::FromCP936(bytes).size());
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_FromCP936)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
