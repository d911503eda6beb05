// The chart readers: the input is a chart page, read back as the reading frame reads
// its page file (the lines of code page 936 joined), and every web reader runs its
// passes over it for each of its pages; the local list reader reads the input's lines.
// A reader adds at most one row a pass, so never more rows than its pass limit.
// Seeds: tests/fixtures/charts
#include "support/fuzzing.h"

#include "lists/chartreaders.h"
#include "platform/textfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString file = ScratchPath(QStringLiteral("temp.html"));
    WriteInputFile(file, InputBytes(data, size));
    const QString text = rt::ReadJoinedLines(file);
    for (ChartReader reader : {ChartReader::Top, ChartReader::Group, ChartReader::Resbody, ChartReader::Rank,
                               ChartReader::Category, ChartReader::HotMusic, ChartReader::Cached,
                               ChartReader::Player}) {
        for (int sub = 0; sub < 11; ++sub) {
            const ChartPage page = ChartPageOf(reader, sub);
            if (page.Path.isEmpty())
                continue;
            const SongRows read = ReadChartRows(reader, text, sub);
            FUZZ_CHECK(read.Rows.size() <= page.PassLimit);
        }
    }
    QStringList lines;
    rt::TextFile list;
    list.Open(file, rt::TextFile::Mode::Input);
    while (!list.Eof())
        lines << list.LineInput();
    list.Close();
    ReadLocalListRows(lines);
    return 0;
}
