// Counts the rows of play lists that the line-by-line reading of a marked list (one
// that begins with the mark and is not valid UTF-8 throughout) reads otherwise than
// written: as it read them before (each line UTF-8 where it is valid UTF-8, else code
// page 936) and as it reads them now (rt::DecodeLine).
//   list_lines [--every] --rows KIND FILE...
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
// A damaged row reads right where it keeps every other letter: the damaged spot may
// read as U+FFFD. For each file: the rows met, those read right before and now, and the
// first rows read wrong now and before (all of them with --every) as "row → read".
#include "platform/cp936.h"
#include "platform/filecharsets.h"
#include "support/word_files.h"

#include <QFile>
#include <QStringList>
#include <QTextStream>
#include <algorithm>
#include <cstdio>
#include <optional>
#include <tuple>

namespace {

constexpr int kExamples = 8;

enum class Rows { Cp936, Utf8, Latin1Letter, CutCharacter };

// How many rows read wrong are listed.
enum class Listing { FirstOnes, Every };

struct Options {
    Listing listing = Listing::FirstOnes;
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

QString Before(QByteArrayView line)
{
    return rt::DecodeText(line, line.isValidUtf8() ? rt::TextEncoding::Utf8 : rt::TextEncoding::CP936);
}

bool ReadsRight(QString read, const Line &line)
{
    return read.remove(QChar(0xFFFD)) == line.text;
}

QString Shown(const QString &row, const QString &read)
{
    return row.trimmed() + QStringLiteral(" → ") + read.trimmed();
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
        else
            return std::nullopt;
    }
    if (!rows || i == argc)
        return std::nullopt;
    options.rows = *rows;
    options.firstFile = i;
    return options;
}

} // namespace

int main(int argc, char **argv)
{
    const std::optional<Options> options = OptionsOf(argc, argv);
    if (!options) {
        std::fprintf(stderr, "usage: list_lines [--every] --rows cp936|utf8|latin1-letter|cut-character FILE...\n");
        return 2;
    }
    qint64 met = 0, rightBefore = 0, rightNow = 0;
    QStringList wrongNow, wrongBefore;
    const auto eachLine = [&](const QString &text) {
        const QStringList fields = text.split(u'\t');
        const std::optional<Line> line = fields.size() == 2 ? LineOf(fields[0], fields[1], int(met) + 1, options->rows)
                                                            : std::nullopt;
        if (!line)
            return;
        ++met;
        const QString before = Before(line->bytes), now = rt::DecodeLine(line->bytes);
        for (auto [read, right, wrong] :
             {std::tuple{before, &rightBefore, &wrongBefore}, std::tuple{now, &rightNow, &wrongNow}}) {
            if (ReadsRight(read, *line))
                ++*right;
            else if (options->listing == Listing::Every || wrong->size() < kExamples)
                *wrong << Shown(line->text, read);
        }
    };
    const auto fileDone = [&](const char *name) {
        std::printf("%s: %lld rows, read right before %lld (%.2f %%), now %lld (%.2f %%)\n", name,
                    static_cast<long long>(met), static_cast<long long>(rightBefore),
                    met ? 100.0 * rightBefore / met : 0.0, static_cast<long long>(rightNow),
                    met ? 100.0 * rightNow / met : 0.0);
        for (const auto &[kind, rows] : {std::pair{"now", &wrongNow}, std::pair{"before", &wrongBefore}})
            for (const QString &row : *rows)
                std::printf("  wrong %s: %s\n", kind, row.toUtf8().constData());
        met = rightBefore = rightNow = 0;
        wrongNow.clear();
        wrongBefore.clear();
    };
    return ForEachLineOfFiles(argc, argv, options->firstFile, eachLine, fileDone);
}
