// Counts the words of word lists that the player would show otherwise than written.
// By default, at a web MP3's start, where it has only the media engine's text
// (rt::Mp3EngineText):
//   tag_text_words unicode FILE...  each word as a Unicode frame gives it (the engine's
//                                   text is the word itself)
//   tag_text_words cp936 FILE...    each word's code page 936 bytes in a frame marked
//                                   Latin-1 (the engine's text is their Latin-1
//                                   letters); words the code page cannot hold are left out
//   tag_text_words utf8 FILE...     each word's UTF-8 bytes in a frame marked Latin-1
//   tag_text_words latin1 FILE...   each word's Windows-1252 bytes (the Latin-1 of
//                                   Western taggers: "’" is 0x92, "–" 0x96) in a frame
//                                   marked Latin-1 (the engine's text is their Latin-1
//                                   letters); words it cannot hold are left out
// With --own before the frame's kind, what the song's own tags show once they are read:
// the bytes of the frame marked Latin-1 (latin1, cp936 or utf8) read by
// rt::Id3v1OrLatin1FrameText. With --field, the same bytes in a 30-byte ID3v1 field read
// by rt::Id3v1FieldText: the word, written again after a blank until its bytes fill the
// field, cut at the field's size as taggers cut it (also inside a character), where
// the text written is the whole characters the field holds, without blanks at the end.
// A file holds one word a line in UTF-8; the first field separated by blanks or tabs
// is the word (a dictionary with counts after its words reads the same). With --lines,
// each whole line is one text (a title or a "singer - title" field). With --tag, each
// line is a tag's title and singer, separated by a tab, read as one tag
// (rt::TagCharsetOf, rt::Mp3EngineTagCharset): two frames, or two 30-byte ID3v1 fields
// holding them as taggers cut them, and "title / singer" is the text. Only the words the
// rule meets count: an engine text of characters up to U+00FF, one of them above
// U+007F; bytes holding one above 0x7F for the own tags. For each file: the words met,
// those shown otherwise, and the first of them (all of them with --every), one a line
// as "word → shown".
#include "platform/cp936.h"
#include "platform/id3v1.h"
#include "platform/tagtext.h"
#include "platform/text.h"
#include "support/word_files.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QTextStream>
#include <algorithm>
#include <cstdio>
#include <optional>

namespace {

constexpr int kExamples = 12;
constexpr int kFieldSize = 30;

enum class Frame { Unicode, Cp936, Utf8, Latin1 };

std::optional<Frame> FrameOf(const QString &name)
{
    if (name == QLatin1String("unicode"))
        return Frame::Unicode;
    if (name == QLatin1String("cp936"))
        return Frame::Cp936;
    if (name == QLatin1String("utf8"))
        return Frame::Utf8;
    if (name == QLatin1String("latin1"))
        return Frame::Latin1;
    return std::nullopt;
}

// Which reading of the word's bytes is counted.
enum class Reading { EngineText, OwnFrame, OwnField };

// What of a line is the text: its first field, the whole line, or a tag's title and
// singer.
enum class Text { FirstField, WholeLine, TitleAndSinger };

// How many texts shown otherwise are listed.
enum class Listing { FirstOnes, Every };

struct Options {
    Text text = Text::FirstField;
    Reading reading = Reading::EngineText;
    Listing listing = Listing::FirstOnes;
    Frame frame = Frame::Unicode;
    int firstFile = 0;
};

QByteArray Utf8(QStringView text)
{
    return text.toUtf8();
}

// Latin-1 as Western taggers write it: Windows-1252 ("’" is 0x92, "–" 0x96).
QByteArray Latin1(QStringView text)
{
    return rt::ToWindows1252(text).value_or(QByteArray());
}

using Encoder = QByteArray (*)(QStringView);

// The encoder of a frame's bytes; the words it holds read back as they are.
Encoder EncoderOf(Frame frame)
{
    switch (frame) {
    case Frame::Cp936:
        return rt::ToCP936;
    case Frame::Latin1:
        return Latin1;
    case Frame::Unicode:
    case Frame::Utf8:
        break;
    }
    return Utf8;
}

// Whether the frame's character set holds the word.
bool Holds(Frame frame, const QString &word)
{
    switch (frame) {
    case Frame::Cp936:
        return rt::FromCP936(rt::ToCP936(word)) == word;
    case Frame::Latin1:
        return rt::ToWindows1252(word).has_value();
    case Frame::Unicode:
    case Frame::Utf8:
        break;
    }
    return true;
}

bool AboveAscii(QChar c)
{
    return c.unicode() > 0x7F;
}

// A text as written and as the player shows it; nothing where the rule does not meet it.
struct Shown {
    QString written, shown;
};

std::optional<Shown> EngineShown(const QString &word, Frame frame)
{
    if (!Holds(frame, word))
        return std::nullopt;
    const QString engineText = frame == Frame::Unicode ? word : QString::fromLatin1(EncoderOf(frame)(word));
    const bool met = std::all_of(engineText.begin(), engineText.end(), [](QChar c) { return c.unicode() <= 0xFF; }) &&
                     std::any_of(engineText.begin(), engineText.end(), AboveAscii);
    if (!met)
        return std::nullopt;
    return Shown{word, rt::Mp3EngineText(engineText)};
}

bool MetInBytes(const QByteArray &bytes)
{
    return std::any_of(bytes.begin(), bytes.end(), [](char b) { return quint8(b) > 0x7F; });
}

std::optional<Shown> OwnFrameShown(const QString &word, Frame frame)
{
    if (!Holds(frame, word))
        return std::nullopt;
    const QByteArray bytes = EncoderOf(frame)(word);
    if (!MetInBytes(bytes))
        return std::nullopt;
    return Shown{word, rt::Id3v1OrLatin1FrameText(bytes)};
}

// The word written again after a blank until its bytes fill the field, cut there.
std::optional<Shown> OwnFieldShown(const QString &word, Frame frame)
{
    if (!Holds(frame, word))
        return std::nullopt;
    const Encoder encode = EncoderOf(frame);
    QString text = word;
    while (encode(text).size() < kFieldSize)
        text += QLatin1Char(' ') + word;
    const QByteArray field = encode(text).left(kFieldSize);
    if (!MetInBytes(field))
        return std::nullopt;
    const QString written = rt::RTrim(rt::WholeCharactersWithin(text, kFieldSize, encode).toString());
    return Shown{written, rt::Id3v1FieldText(field)};
}

// The bytes of a tag's field of the reading (a frame, or a 30-byte ID3v1 field cut as
// taggers cut it), and the text they hold.
struct FieldOfTag {
    QByteArray bytes;
    QString written;
};

FieldOfTag TagFieldOf(const QString &text, Encoder encode, Reading reading)
{
    if (reading != Reading::OwnField)
        return {encode(text), text};
    return {id3::Filled(encode(text), kFieldSize),
            rt::RTrim(rt::WholeCharactersWithin(text, kFieldSize, encode).toString())};
}

// A tag's fields as the reading shows them, read as one tag.
QStringList ShownTag(const QList<FieldOfTag> &fields, const Options &options)
{
    QStringList shown;
    if (options.reading == Reading::EngineText) {
        QStringList engineTexts;
        for (const FieldOfTag &f : fields)
            engineTexts += options.frame == Frame::Unicode ? f.written : QString::fromLatin1(f.bytes);
        const rt::TagCharset tag = rt::Mp3EngineTagCharset(engineTexts);
        for (const QString &text : engineTexts)
            shown += rt::Mp3EngineText(text, tag);
        return shown;
    }
    QByteArrayList bytes;
    for (const FieldOfTag &f : fields)
        bytes += f.bytes;
    const rt::TagCharset tag = rt::TagCharsetOf(bytes);
    for (const QByteArray &b : bytes)
        shown += options.reading == Reading::OwnField ? rt::Id3v1FieldText(b, tag) : rt::Id3v1OrLatin1FrameText(b, tag);
    return shown;
}

// A line's title and singer as one tag; nothing where the frame's character set does
// not hold them, or where the rule meets neither.
std::optional<Shown> TagShown(const QString &line, const Options &options)
{
    const QStringList texts = line.split(QLatin1Char('\t'));
    QList<FieldOfTag> fields;
    for (const QString &text : texts)
        if (!Holds(options.frame, text))
            return std::nullopt;
        else
            fields += TagFieldOf(text, EncoderOf(options.frame), options.reading);
    const bool met = std::any_of(fields.begin(), fields.end(), [&options](const FieldOfTag &f) {
        return options.reading != Reading::EngineText || options.frame != Frame::Unicode
                   ? MetInBytes(f.bytes)
                   : std::any_of(f.written.begin(), f.written.end(), AboveAscii) &&
                         std::all_of(f.written.begin(), f.written.end(), [](QChar c) { return c.unicode() <= 0xFF; });
    });
    if (!met)
        return std::nullopt;
    QStringList written;
    for (const FieldOfTag &f : fields)
        written += f.written;
    return Shown{written.join(QStringLiteral(" / ")), ShownTag(fields, options).join(QStringLiteral(" / "))};
}

std::optional<Shown> ShownOf(const QString &word, const Options &options)
{
    if (options.text == Text::TitleAndSinger)
        return TagShown(word, options);
    switch (options.reading) {
    case Reading::EngineText:
        return EngineShown(word, options.frame);
    case Reading::OwnFrame:
        return OwnFrameShown(word, options.frame);
    case Reading::OwnField:
        return OwnFieldShown(word, options.frame);
    }
    return std::nullopt;
}

QString TextOf(const QString &line, Text text)
{
    static const QRegularExpression blank(QStringLiteral("\\s+"));
    return text == Text::FirstField ? line.split(blank, Qt::SkipEmptyParts).value(0) : line;
}

// The options before the frame's kind, the kind, and where the files begin; nothing
// when they are not of the usage.
std::optional<Options> OptionsOf(int argc, char **argv)
{
    Options options;
    int i = 1;
    for (; i < argc && QLatin1String(argv[i]).startsWith(QLatin1String("--")); ++i) {
        const QLatin1String option(argv[i]);
        if (option == QLatin1String("--lines"))
            options.text = Text::WholeLine;
        else if (option == QLatin1String("--tag"))
            options.text = Text::TitleAndSinger;
        else if (option == QLatin1String("--own"))
            options.reading = Reading::OwnFrame;
        else if (option == QLatin1String("--field"))
            options.reading = Reading::OwnField;
        else if (option == QLatin1String("--every"))
            options.listing = Listing::Every;
        else
            return std::nullopt;
    }
    const std::optional<Frame> frame = i + 1 < argc ? FrameOf(QString::fromLocal8Bit(argv[i])) : std::nullopt;
    // The song's own tags read the bytes of a frame marked Latin-1: a Unicode frame is no
    // such frame.
    if (!frame || (options.reading != Reading::EngineText && *frame == Frame::Unicode))
        return std::nullopt;
    options.frame = *frame;
    options.firstFile = i + 1;
    return options;
}

} // namespace

int main(int argc, char **argv)
{
    const std::optional<Options> options = OptionsOf(argc, argv);
    if (!options) {
        std::fprintf(stderr,
                     "usage: tag_text_words [--lines|--tag] [--every] unicode|cp936|utf8|latin1 FILE...\n"
                     "       tag_text_words [--lines|--tag] [--every] --own|--field cp936|utf8|latin1 FILE...\n");
        return 2;
    }
    qint64 met = 0, otherwise = 0;
    QStringList examples;
    const auto eachLine = [&](const QString &line) {
        const QString word = TextOf(line, options->text);
        const std::optional<Shown> shown = word.isEmpty() ? std::nullopt : ShownOf(word, *options);
        if (!shown)
            return;
        ++met;
        if (shown->shown == shown->written)
            return;
        ++otherwise;
        if (options->listing == Listing::Every || examples.size() < kExamples)
            examples << shown->written + QStringLiteral(" → ") + shown->shown;
    };
    const auto fileDone = [&](const char *name) {
        std::printf("%s: %lld met, %lld shown otherwise\n", name, static_cast<long long>(met),
                    static_cast<long long>(otherwise));
        for (const QString &example : examples)
            std::printf("  %s\n", example.toUtf8().constData());
        met = otherwise = 0;
        examples.clear();
    };
    return ForEachLineOfFiles(argc, argv, options->firstFile, eachLine, fileDone);
}
