#include "filecharsets.h"

#include "cp936.h"
#include "tagtext.h"

#include <QStringDecoder>
#include <algorithm>
#include <cstring>
#include <optional>
#include <utility>

namespace rt {
namespace {

bool AboveAscii(char b)
{
    return quint8(b) > 0x7F;
}

// The length of the valid UTF-8 sequence that begins at i, 0 where none does (no
// overlong form, surrogate or code point beyond U+10FFFF).
int Utf8SequenceAt(QByteArrayView bytes, qsizetype i)
{
    const quint8 lead = quint8(bytes[i]);
    int length = 0;
    quint8 low = 0x80, high = 0xBF; // the second byte's range
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : low;
        high = lead == 0xED ? 0x9F : high;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : low;
        high = lead == 0xF4 ? 0x8F : high;
    }
    if (length == 0 || i + length > bytes.size())
        return 0;
    for (int k = 1; k < length; ++k) {
        const quint8 b = quint8(bytes[i + k]);
        if (b < (k == 1 ? low : 0x80) || b > (k == 1 ? high : 0xBF))
            return 0;
    }
    return length;
}

// Walks a line's bytes above 0x7F as UTF-8: calls valid(i, length) for each valid
// sequence at i, and damaged(i) for each byte at i that stands in none.
template <typename Valid, typename Damaged>
void WalkUtf8(QByteArrayView line, Valid valid, Damaged damaged)
{
    for (qsizetype i = 0; i < line.size();) {
        if (!AboveAscii(line[i])) {
            ++i;
        } else if (const int length = Utf8SequenceAt(line, i); length > 0) {
            valid(i, length);
            i += length;
        } else {
            damaged(i++);
        }
    }
}

// The line with each damaged byte as "?": what stands in valid sequences, where it stands.
QByteArray DamagedBytesAsQuestionMarks(QByteArrayView line)
{
    QByteArray bytes = line.toByteArray();
    WalkUtf8(line, [](qsizetype, int) {}, [&bytes](qsizetype i) { bytes[i] = '?'; });
    return bytes;
}

bool Latin1Letter(quint8 b)
{
    return b >= 0xC0 && b != 0xD7 && b != 0xF7;
}

// Latin letters of Western words: U+00C0 to U+017F, but for "×", "÷" and "ĸ".
bool WesternLetter(int codePoint)
{
    return codePoint >= 0xC0 && codePoint <= 0x17F && codePoint != 0xD7 && codePoint != 0xF7 && codePoint != 0x138;
}

bool AsciiCapital(char c)
{
    return c >= 'A' && c <= 'Z';
}

// Whether a line that is no valid UTF-8 is Western text in UTF-8 with letters typed in
// Latin-1: every valid sequence a Western letter, every damaged byte a Latin-1 letter
// between bytes below 0x80 or the line's ends, a lower-case one never right before an
// ASCII capital ("Caf" E9 beside "Bj" C3 B6 "rk"). Code page 936 pairs such bytes as
// readily ("Bj枚rk"), and its characters form them too (黃 is FC 53, "üS").
bool LatinLettersTypedIntoUtf8(QByteArrayView line)
{
    bool western = true;
    const auto asciiAt = [&line](qsizetype i) { return i < 0 || i >= line.size() || !AboveAscii(line[i]); };
    WalkUtf8(
        line,
        [&](qsizetype i, int length) {
            western = western && length == 2 &&
                      WesternLetter((quint8(line[i]) & 0x1F) << 6 | (quint8(line[i + 1]) & 0x3F));
        },
        [&](qsizetype i) {
            const quint8 b = quint8(line[i]);
            western = western && Latin1Letter(b) && asciiAt(i - 1) && asciiAt(i + 1) &&
                      !(b >= 0xDF && i + 1 < line.size() && AsciiCapital(line[i + 1]));
        });
    return western;
}

// Whether more of the line's bytes above 0x7F may stand in valid UTF-8 sequences than
// not, counted fast: a valid sequence is at most twice as long as its continuation bytes
// (0x80 to 0xBF), so where those are no more than a quarter of the bytes above 0x7F
// (Latin-1 letters, most code page 936 text) half of them cannot stand in sequences.
bool MayStandMostlyInUtf8(QByteArrayView line)
{
    // Eight bytes at a time, each byte's counts in its own lane of a word (a byte's top
    // bit, and its top bit where the next is clear), the lanes summed before one could
    // pass 255.
    constexpr quint64 kTopBits = 0x8080808080808080, kLowBytes = 0x00FF00FF00FF00FF;
    constexpr int kWordsPerSum = 255;
    const auto sumOfLanes = [](quint64 lanes) {
        const quint64 pairs = (lanes & kLowBytes) + ((lanes >> 8) & kLowBytes);
        return qsizetype((pairs * 0x0001000100010001) >> 48);
    };
    qsizetype above = 0, continuation = 0, i = 0;
    while (i + 8 <= line.size()) {
        quint64 aboveLanes = 0, continuationLanes = 0;
        for (int n = 0; n < kWordsPerSum && i + 8 <= line.size(); ++n, i += 8) {
            quint64 w;
            std::memcpy(&w, line.data() + i, sizeof w);
            aboveLanes += (w & kTopBits) >> 7;
            continuationLanes += (w & ~(w << 1) & kTopBits) >> 7;
        }
        above += sumOfLanes(aboveLanes);
        continuation += sumOfLanes(continuationLanes);
    }
    for (; i < line.size(); ++i) {
        const quint8 b = quint8(line[i]);
        above += b >> 7;
        continuation += (b & 0xC0) == 0x80;
    }
    return 4 * continuation > above;
}

// Whether valid UTF-8 bytes that hold bytes above 0x7F read as code page 936 too: all
// their characters are two-byte sequences that code page 936 reads whole and the tag
// text rule does not read them as UTF-8 ("路" is C2 B7, "·" in UTF-8; "小路" is "С·";
// "O Amor é Lindo" is "O Amor 茅 Lindo"). Bytes above 0x7F in a valid line that are all
// below 0xE0 are all two-byte sequences.
bool ValidUtf8ReadsBothWays(QByteArrayView line)
{
    if (std::any_of(line.begin(), line.end(), [](char b) { return quint8(b) >= 0xE0; }))
        return false;
    return FromCP936Whole(line).has_value() && !ReadsAsUtf8(line);
}

// The kinds of characters whose mix in a text's UTF-8 reading tells code page 936 text:
// the Latin-1 signs, the Latin letters, IPA with the modifier letters, the combining
// marks (of the letter before them), then the alphabets of U+0370 to U+07FF, a block
// each. ASCII is of no kind here.
enum class Kind { Ascii, Sign, Latin, Ipa, Combining, Block };

Kind KindOf(char16_t c)
{
    if (c < 0x80)
        return Kind::Ascii;
    if (c < 0xC0 || c == 0xD7 || c == 0xF7)
        return Kind::Sign;
    if (c < 0x250)
        return Kind::Latin;
    if (c < 0x300)
        return Kind::Ipa;
    if (c < 0x370)
        return Kind::Combining;
    return Kind::Block;
}

// The blocks of the alphabets from U+0370 on (Greek, Cyrillic, Armenian, Hebrew,
// Arabic, Syriac, Arabic supplement, Thaana, NKo): the first character of each.
constexpr char16_t kBlockStarts[] = {0x370, 0x400, 0x530, 0x590, 0x600, 0x700, 0x750, 0x780, 0x7C0};

// Whether two characters above ASCII are of one kind (the same block of an alphabet),
// or one of them a combining mark.
bool OfOneKind(char16_t a, char16_t b)
{
    const Kind kindA = KindOf(a), kindB = KindOf(b);
    if (kindA == Kind::Combining || kindB == Kind::Combining)
        return true;
    if (kindA != kindB)
        return false;
    if (kindA != Kind::Block)
        return true;
    const auto block = [](char16_t c) { return std::upper_bound(std::begin(kBlockStarts), std::end(kBlockStarts), c); };
    return block(a) == block(b);
}

// Whether the character at i ends the field that a letter beside it stands in: the
// line's end, a list row's quotes and commas, a key's "=" (not a title's own signs: a
// "." after an initial, "Ž. Bebek").
bool FieldEndsAt(QStringView text, qsizetype i)
{
    constexpr QStringView kFieldSigns = u"\",=\r\n";
    return i < 0 || i >= text.size() || kFieldSigns.contains(text[i]);
}

// Whether the UTF-8 reading of a line holds a character beyond Latin-1 as no title holds
// one, as code page 936's short texts form them: beside a character above ASCII of
// another kind (OfOneKind: "小路" is "С·", "未知" "δ֪", "盛怒" "ʢŭ", "鹿皮" "¹Ƥ"), or a Latin
// or IPA letter beyond Latin-1 that is a whole field ("牡" is "ĵ", between the quotes of
// a list's row). A Greek or Cyrillic letter alone ("Ω") and Western words ("Kelias į
// namus", "Ž. Bebek") hold none.
bool CharacterNoTitleHolds(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c <= 0xFF)
            continue;
        for (const qsizetype n : {i - 1, i + 1})
            if (n >= 0 && n < text.size() && text[n].unicode() >= 0x80 && !OfOneKind(c, text[n].unicode()))
                return true;
        const Kind kind = KindOf(c);
        if ((kind == Kind::Latin || kind == Kind::Ipa) && text[i].isLetter() && FieldEndsAt(text, i - 1) &&
            FieldEndsAt(text, i + 1))
            return true;
    }
    return false;
}

// The character set of a line that is no valid UTF-8 (ReadingOfLine).
TextEncoding EncodingOfDamagedLine(QByteArrayView line)
{
    if (!MayStandMostlyInUtf8(line))
        return TextEncoding::CP936;
    qsizetype valid = 0, damaged = 0;
    WalkUtf8(
        line,
        [&](qsizetype i, int length) {
            // A mark (U+FEFF, where two files were joined) is no letter.
            if (line.sliced(i, length) != kUtf8Mark)
                valid += length;
        },
        [&damaged](qsizetype) { ++damaged; });
    if (valid <= damaged || (!LatinLettersTypedIntoUtf8(line) && FromCP936Whole(line).has_value()))
        return TextEncoding::CP936;
    // More bytes stand in valid sequences than not, so some do.
    return ValidUtf8ReadsBothWays(DamagedBytesAsQuestionMarks(line)) ? TextEncoding::CP936 : TextEncoding::Utf8;
}

} // namespace

FileText TextOfFile(QByteArrayView bytes, TextCharsets charsets)
{
    if (charsets == TextCharsets::CP936OrUtf8 && bytes.startsWith(kUtf8Mark)) {
        const QByteArrayView text = bytes.sliced(kUtf8Mark.size());
        if (text.isValidUtf8())
            return {TextEncoding::Utf8, text};
        return {TextEncoding::CP936, text, LineCharsets::EachItsOwn};
    }
    return {TextEncoding::CP936, bytes};
}

LineReading ReadingOfLine(QByteArrayView line)
{
    if (!line.isValidUtf8())
        return EncodingOfDamagedLine(line) == TextEncoding::Utf8 ? LineReading::Utf8 : LineReading::CP936;
    if (std::none_of(line.begin(), line.end(), AboveAscii))
        return LineReading::Either;
    if (!ValidUtf8ReadsBothWays(line))
        return LineReading::Utf8;
    return CharacterNoTitleHolds(QString::fromUtf8(line)) ? LineReading::BothWaysCP936 : LineReading::BothWays;
}

QList<TextEncoding> LineEncodings(const QList<QByteArrayView> &lines)
{
    // One pass: a line that reads both ways takes the character set of the last line
    // that read one way only (or as BothWaysCP936); those before the first such line wait
    // for the next line that reads one way only.
    QList<TextEncoding> encodings(lines.size(), TextEncoding::CP936);
    std::optional<TextEncoding> before;
    QList<qsizetype> waiting;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const LineReading reading = ReadingOfLine(lines[i]);
        if (reading == LineReading::Either)
            continue;
        if (reading == LineReading::BothWaysCP936) {
            before = TextEncoding::CP936;
            continue;
        }
        if (reading == LineReading::BothWays) {
            if (before)
                encodings[i] = *before;
            else
                waiting.append(i);
            continue;
        }
        encodings[i] = reading == LineReading::Utf8 ? TextEncoding::Utf8 : TextEncoding::CP936;
        for (const qsizetype w : std::as_const(waiting))
            encodings[w] = encodings[i];
        waiting.clear();
        before = encodings[i];
    }
    // No line reads one way only: the mark's UTF-8.
    for (const qsizetype w : std::as_const(waiting))
        encodings[w] = TextEncoding::Utf8;
    return encodings;
}

QString DecodeFileText(const FileText &file)
{
    if (file.lines == LineCharsets::AllAlike)
        return DecodeText(file.bytes, file.encoding);
    // No byte of a character of either set is a line feed.
    QList<QByteArrayView> lines;
    for (qsizetype start = 0; start < file.bytes.size();) {
        const qsizetype lf = file.bytes.indexOf('\n', start);
        const qsizetype end = lf < 0 ? file.bytes.size() : lf + 1;
        lines.append(file.bytes.sliced(start, end - start));
        start = end;
    }
    const QList<TextEncoding> encodings = LineEncodings(lines);
    QString text;
    for (qsizetype i = 0; i < lines.size(); ++i)
        text += DecodeText(lines[i], encodings[i]);
    return text;
}

QString DecodeText(QByteArrayView bytes, TextEncoding encoding)
{
    if (encoding == TextEncoding::CP936)
        return FromCP936(bytes);
    // Without ConvertInitialBom the decoder would drop a U+FEFF at the start.
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    return utf8.decode(bytes);
}

TextEncoding EncodingToWrite(QStringView text)
{
    // The mark's bytes in code page 936 are one character (EF BB) and the first byte of
    // the next.
    if (ToCP936(text.first(std::min<qsizetype>(2, text.size()))).startsWith(kUtf8Mark))
        return TextEncoding::Utf8;
    qsizetype from = 0;
    while (from < text.size()) {
        qsizetype end = from;
        while (end < text.size() && text[end] != u'\r' && text[end] != u'\n')
            ++end;
        if (!CP936Holds(text.sliced(from, end - from), ReplacementCharacter::HeldAsQuestionMark))
            return TextEncoding::Utf8;
        from = end + 1;
    }
    return TextEncoding::CP936;
}

QByteArray FileBytes(QStringView text)
{
    if (EncodingToWrite(text) == TextEncoding::CP936)
        return ToCP936(text);
    return kUtf8Mark.toByteArray() + text.toUtf8();
}

} // namespace rt
