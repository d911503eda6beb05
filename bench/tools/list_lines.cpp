// Counts the rows of play lists that the line-by-line reading of a marked list (one
// that begins with the mark and is not valid UTF-8 throughout) reads otherwise than
// written: as it read them before (each line by itself: UTF-8 where it reads one way
// only as UTF-8, else code page 936, so a line that reads both ways as code page 936)
// and as it reads them now (rt::LineEncodings: a line that reads both ways as its block).
//   list_lines [--every] --rows KIND FILE...
//   list_lines [--every] --blocks NEWER OLDER
// A file holds one row a line in UTF-8: a title and a singer separated by a tab. Each
// is written as a list's line, "TITLE","SINGER","03:45","/m/N.mp3" and CR LF, in the
// KIND of row:
//   cp936            code page 936 (an older row appended to a newer list); rows the
//                    code page cannot hold are left out
//   utf8             UTF-8 (a newer row)
//   latin1-letter    UTF-8, but the row's first letter of U+00C0 to U+00FF as its
//                    Latin-1 byte (typed in a Latin-1 editor); rows without one are left out
//   cut-character    UTF-8, but the title's last character, one above U+07FF, cut to
//                    its first two bytes; rows whose title does not end so are left out
// With --rows, each file's rows are one block of a list read line by line. With --blocks,
// the rows of NEWER in UTF-8 and those of OLDER in code page 936 are two blocks of one
// marked list, one whole list appended to the other, in both orders (such a list is read
// line by line where it is not valid UTF-8 throughout, else as UTF-8).
// A damaged row reads right where it keeps every other letter: the damaged spot may
// read as U+FFFD. For each file, or each block: the rows met, those read right before
// and now, and the first rows read wrong now and before (all of them with --every) as
// "row → read".
#include "platform/cp936.h"
#include "platform/filecharsets.h"
#include "support/word_files.h"

#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <optional>
#include <tuple>

namespace {

constexpr int kExamples = 8;

enum class Rows { Cp936, Utf8, Latin1Letter, CutCharacter };

// How many rows read wrong are listed.
enum class Listing { FirstOnes, Every };

// The lists counted: each file's rows of one kind, or a newer and an older block.
enum class Lists { OneKind, TwoBlocks };

struct Options {
    Listing listing = Listing::FirstOnes;
    Lists lists = Lists::OneKind;
    Rows rows = Rows::Utf8;
    int firstFile = 0;
};

std::optional<Rows> RowsOf(QLatin1String name)
{
    if (name == QLatin1String("cp936"))
        return Rows::Cp936;
    if (name == QLatin1String("utf8"))
        return Rows::Utf8;
    if (name == QLatin1String("latin1-letter"))
        return Rows::Latin1Letter;
    if (name == QLatin1String("cut-character"))
        return Rows::CutCharacter;
    return std::nullopt;
}

// A row's line: its bytes, and the text it reads right as (the damaged character left
// out, for a reading whose U+FFFD are left out too).
struct Line {
    QByteArray bytes;
    QString text;
};

std::optional<Line> LineOf(const QString &title, const QString &singer, int number, Rows rows)
{
    const QString row = QStringLiteral("\"%1\",\"%2\",\"03:45\",\"/m/%3.mp3\"\r\n").arg(title, singer).arg(number);
    switch (rows) {
    case Rows::Cp936: {
        const QByteArray bytes = rt::ToCP936(row);
        return rt::FromCP936(bytes) == row ? std::optional<Line>({bytes, row}) : std::nullopt;
    }
    case Rows::Utf8:
        return Line{row.toUtf8(), row};
    case Rows::Latin1Letter: {
        const auto letter = std::find_if(row.begin(), row.end(), [](QChar c) {
            return c.unicode() >= 0xC0 && c.unicode() <= 0xFF && c.isLetter();
        });
        if (letter == row.end())
            return std::nullopt;
        const qsizetype at = letter - row.begin();
        return Line{row.first(at).toUtf8() + char(row[at].unicode()) + row.sliced(at + 1).toUtf8(),
                    QString(row).remove(at, 1)};
    }
    case Rows::CutCharacter: {
        if (title.isEmpty() || title.back().isSurrogate() || title.back().unicode() < 0x800)
            return std::nullopt;
        const QString cut = title.chopped(1);
        const QByteArray bytes = row.toUtf8().replace('"' + title.toUtf8() + '"',
                                                      '"' + cut.toUtf8() + title.last(1).toUtf8().first(2) + '"');
        return Line{bytes, QString(row).replace('"' + title + '"', '"' + cut + '"')};
    }
    }
    return std::nullopt;
}

// How a list of rows is read: line by line whatever it holds (the rows of one kind,
// a block of a list that other lines have read line by line), or as a marked file is
// read (TextOfFile).
enum class Reading { LineByLine, AsAMarkedFile };

// The rows' texts as the list's reading reads them, before and now.
struct Reads {
    QStringList before, now;
};

// Whether the rows behind the mark are valid UTF-8 throughout, which a marked file
// reads as UTF-8 alone.
bool Utf8Throughout(const QList<Line> &rows)
{
    QByteArray file = rt::kUtf8Mark.toByteArray();
    for (const Line &row : rows)
        file += row.bytes;
    return rt::TextOfFile(file, rt::TextCharsets::CP936OrUtf8).lines == rt::LineCharsets::AllAlike;
}

Reads ReadRows(const QList<Line> &rows, Reading reading)
{
    Reads reads;
    if (reading == Reading::AsAMarkedFile && Utf8Throughout(rows)) {
        for (const Line &row : rows)
            reads.before << QString::fromUtf8(row.bytes);
        reads.now = reads.before;
        return reads;
    }
    QList<QByteArrayView> lines;
    for (const Line &row : rows)
        lines.append(row.bytes);
    const QList<rt::TextEncoding> now = rt::LineEncodings(lines);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const bool utf8Alone = rt::ReadingOfLine(lines[i]) == rt::LineReading::Utf8;
        reads.before << rt::DecodeText(lines[i], utf8Alone ? rt::TextEncoding::Utf8 : rt::TextEncoding::CP936);
        reads.now << rt::DecodeText(lines[i], now[i]);
    }
    return reads;
}

bool ReadsRight(QString read, const Line &line)
{
    return read.remove(QChar(0xFFFD)) == line.text;
}

QString Shown(const QString &row, const QString &read)
{
    return row.trimmed() + QStringLiteral(" → ") + read.trimmed();
}

// Prints what a block's rows read: from rows[from] on, count of them.
void PrintBlock(const char *name, const QList<Line> &rows, const Reads &reads, qsizetype from, qsizetype count,
                Listing listing)
{
    qint64 rightBefore = 0, rightNow = 0;
    QStringList wrongNow, wrongBefore;
    for (qsizetype i = from; i < from + count; ++i) {
        for (auto [read, right, wrong] : {std::tuple{reads.before[i], &rightBefore, &wrongBefore},
                                          std::tuple{reads.now[i], &rightNow, &wrongNow}}) {
            if (ReadsRight(read, rows[i]))
                ++*right;
            else if (listing == Listing::Every || wrong->size() < kExamples)
                *wrong << Shown(rows[i].text, read);
        }
    }
    std::printf("%s: %lld rows, read right before %lld (%.2f %%), now %lld (%.2f %%)\n", name,
                static_cast<long long>(count), static_cast<long long>(rightBefore),
                count ? 100.0 * rightBefore / count : 0.0, static_cast<long long>(rightNow),
                count ? 100.0 * rightNow / count : 0.0);
    for (const auto &[kind, wrong] : {std::pair{"now", &wrongNow}, std::pair{"before", &wrongBefore}})
        for (const QString &row : *wrong)
            std::printf("  wrong %s: %s\n", kind, row.toUtf8().constData());
}

std::optional<Options> OptionsOf(int argc, char **argv)
{
    Options options;
    std::optional<Rows> rows;
    int i = 1;
    for (; i < argc && QLatin1String(argv[i]).startsWith(QLatin1String("--")); ++i) {
        const QLatin1String option(argv[i]);
        if (option == QLatin1String("--every"))
            options.listing = Listing::Every;
        else if (option == QLatin1String("--rows") && i + 1 < argc)
            rows = RowsOf(QLatin1String(argv[++i]));
        else if (option == QLatin1String("--blocks"))
            options.lists = Lists::TwoBlocks;
        else
            return std::nullopt;
    }
    options.firstFile = i;
    if (options.lists == Lists::TwoBlocks)
        return !rows && argc - i == 2 ? std::optional<Options>(options) : std::nullopt;
    if (!rows || i == argc)
        return std::nullopt;
    options.rows = *rows;
    return options;
}

// The rows of a file's lines in a kind, numbered on from first; nothing, with a word
// on the error output, where the file cannot be read.
std::optional<QList<Line>> RowsOfFile(char **argv, int file, Rows kind, int first)
{
    QList<Line> rows;
    const auto eachLine = [&](const QString &text) {
        const QStringList fields = text.split(u'\t');
        if (fields.size() != 2)
            return;
        if (const std::optional<Line> line = LineOf(fields[0], fields[1], first + int(rows.size()), kind))
            rows << *line;
    };
    if (ForEachLineOfFiles(file + 1, argv, file, eachLine, [](const char *) {}) != 0)
        return std::nullopt;
    return rows;
}

} // namespace

int main(int argc, char **argv)
{
    const std::optional<Options> options = OptionsOf(argc, argv);
    if (!options) {
        std::fprintf(stderr, "usage: list_lines [--every] --rows cp936|utf8|latin1-letter|cut-character FILE...\n"
                             "       list_lines [--every] --blocks NEWER OLDER\n");
        return 2;
    }
    if (options->lists == Lists::OneKind) {
        for (int file = options->firstFile; file < argc; ++file) {
            const std::optional<QList<Line>> rows = RowsOfFile(argv, file, options->rows, 1);
            if (!rows)
                return 1;
            PrintBlock(argv[file], *rows, ReadRows(*rows, Reading::LineByLine), 0, rows->size(), options->listing);
        }
        return 0;
    }
    const int newerFile = options->firstFile, olderFile = options->firstFile + 1;
    const std::optional<QList<Line>> newer = RowsOfFile(argv, newerFile, Rows::Utf8, 1);
    const std::optional<QList<Line>> older = newer ? RowsOfFile(argv, olderFile, Rows::Cp936, int(newer->size()) + 1)
                                                   : std::nullopt;
    if (!older)
        return 1;
    for (const bool newerFirst : {true, false}) {
        std::printf("the %s block first:\n", newerFirst ? "newer" : "older");
        const QList<Line> rows = newerFirst ? *newer + *older : *older + *newer;
        const Reads reads = ReadRows(rows, Reading::AsAMarkedFile);
        const qsizetype first = newerFirst ? newer->size() : older->size();
        PrintBlock(argv[newerFirst ? newerFile : olderFile], rows, reads, 0, first, options->listing);
        PrintBlock(argv[newerFirst ? olderFile : newerFile], rows, reads, first, rows.size() - first, options->listing);
    }
    return 0;
}
