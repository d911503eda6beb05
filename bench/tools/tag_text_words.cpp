// Counts the words of word lists that the player would show otherwise than written at
// a web MP3's start, where it has only the media engine's text (rt::Mp3EngineText):
//   tag_text_words unicode FILE...  each word as a Unicode frame gives it (the engine's
//                                   text is the word itself)
//   tag_text_words cp936 FILE...    each word's code page 936 bytes in a frame marked
//                                   Latin-1 (the engine's text is their Latin-1
//                                   letters); words the code page cannot hold are left out
//   tag_text_words utf8 FILE...     each word's UTF-8 bytes in a frame marked Latin-1
// A file holds one word a line in UTF-8; the first field separated by blanks or tabs
// is the word (a dictionary with counts after its words reads the same). With --lines
// before the frame's kind, each whole line is one text (a title or a "singer - title"
// field). Only the words the rule meets count: an engine text of characters up to
// U+00FF, one of them above U+007F. For each file: the words met, those shown
// otherwise, and the first of them.
#include "platform/cp936.h"
#include "platform/tagtext.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QTextStream>
#include <algorithm>
#include <cstdio>
#include <optional>

namespace {

constexpr int kExamples = 12;

enum class Frame { Unicode, Cp936, Utf8 };

std::optional<Frame> FrameOf(const QString &name)
{
    if (name == QLatin1String("unicode"))
        return Frame::Unicode;
    if (name == QLatin1String("cp936"))
        return Frame::Cp936;
    if (name == QLatin1String("utf8"))
        return Frame::Utf8;
    return std::nullopt;
}

// The engine's text of the word in such a frame; nothing where the frame cannot hold it.
std::optional<QString> EngineText(const QString &word, Frame frame)
{
    switch (frame) {
    case Frame::Unicode:
        return word;
    case Frame::Cp936: {
        const QByteArray bytes = rt::ToCP936(word);
        if (rt::FromCP936(bytes) != word)
            return std::nullopt;
        return QString::fromLatin1(bytes);
    }
    case Frame::Utf8:
        return QString::fromLatin1(word.toUtf8());
    }
    return std::nullopt;
}

bool MetByTheRule(const QString &engineText)
{
    return std::all_of(engineText.begin(), engineText.end(), [](QChar c) { return c.unicode() <= 0xFF; }) &&
           std::any_of(engineText.begin(), engineText.end(), [](QChar c) { return c.unicode() > 0x7F; });
}

// What of a line is the text: its first field, or the whole line.
enum class Text { FirstField, WholeLine };

QString TextOf(const QString &line, Text text)
{
    static const QRegularExpression blank(QStringLiteral("\\s+"));
    return text == Text::WholeLine ? line : line.split(blank, Qt::SkipEmptyParts).value(0);
}

} // namespace

int main(int argc, char **argv)
{
    const bool lines = argc > 1 && QLatin1String(argv[1]) == QLatin1String("--lines");
    const Text text = lines ? Text::WholeLine : Text::FirstField;
    const int first = lines ? 2 : 1;
    const std::optional<Frame> frame = argc > first + 1 ? FrameOf(QString::fromLocal8Bit(argv[first])) : std::nullopt;
    if (!frame) {
        std::fprintf(stderr, "usage: tag_text_words [--lines] unicode|cp936|utf8 FILE...\n");
        return 2;
    }
    for (int i = first + 1; i < argc; ++i) {
        QFile file(QString::fromLocal8Bit(argv[i]));
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
            std::fprintf(stderr, "%s: cannot be read\n", argv[i]);
            return 1;
        }
        QTextStream in(&file);
        qint64 met = 0, otherwise = 0;
        QStringList examples;
        while (!in.atEnd()) {
            const QString word = TextOf(in.readLine(), text);
            const std::optional<QString> engineText = word.isEmpty() ? std::nullopt : EngineText(word, *frame);
            if (!engineText || !MetByTheRule(*engineText))
                continue;
            ++met;
            const QString shown = rt::Mp3EngineText(*engineText);
            if (shown == word)
                continue;
            ++otherwise;
            if (examples.size() < kExamples)
                examples << word + QStringLiteral(" → ") + shown;
        }
        std::printf("%s: %lld met, %lld shown otherwise\n", argv[i], static_cast<long long>(met),
                    static_cast<long long>(otherwise));
        for (const QString &example : examples)
            std::printf("  %s\n", example.toUtf8().constData());
    }
    return 0;
}
