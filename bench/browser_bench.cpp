// The hidden browser's documents from hostile and large pages: deeply nested pages,
// which are measured and cut at the depth limit before gumbo builds them, a 16 MB
// page of table rows (the largest page the program reads by default), and the
// nesting measure alone on that page. Every run also reads the document (all
// elements, the body's text) and releases it.
#include "platform/browser.h"
#include "platform/htmldepth.h"

#include <benchmark/benchmark.h>

namespace {

QString Rows(qsizetype bytes)
{
    const QString row = QStringLiteral("<tr><td class=\"c\">歌曲</td><td><a href=\"/s?id=1\">歌手</a></td></tr>\n");
    QString page = QStringLiteral("<html><body><table>\n");
    const qsizetype n = bytes / row.toUtf8().size();
    page.reserve(page.size() + n * row.size());
    for (qsizetype i = 0; i < n; ++i)
        page += row;
    return page;
}

void BuildDocument(benchmark::State &state, const QString &page)
{
    for (auto _ : state) {
        const HtmlDocument doc = HtmlDocument::Parse(page, QStringLiteral("http://127.0.0.1:1/"));
        benchmark::DoNotOptimize(doc.all().size());
        benchmark::DoNotOptimize(doc.body().innerText().size());
    }
    state.SetBytesProcessed(state.iterations() * page.toUtf8().size());
}

void MeasureNesting(benchmark::State &state, const QString &page)
{
    const QByteArray utf8 = page.toUtf8();
    for (auto _ : state)
        benchmark::DoNotOptimize(MeasureHtmlNesting(utf8, HtmlDocument::MaxDepth()).deepest);
    state.SetBytesProcessed(state.iterations() * utf8.size());
}

} // namespace

BENCHMARK_CAPTURE(BuildDocument, unclosed_spans_400k, QStringLiteral("<span>").repeated(400000))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BuildDocument, unclosed_spans_with_text_1m, QStringLiteral("<span>x").repeated(1000000))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BuildDocument, nested_divs_100k,
                  QStringLiteral("<div>").repeated(100000) + QStringLiteral("</div>").repeated(100000))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BuildDocument, table_rows_16mb, Rows(16 * 1024 * 1024))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(MeasureNesting, table_rows_16mb, Rows(16 * 1024 * 1024))->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
