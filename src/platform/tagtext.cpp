#include "tagtext.h"

#include "cp936.h"
#include "id3v1.h"
#include "text.h"

#include <QStringDecoder>
#include <algorithm>
#include <array>
#include <optional>
#include <vector>

namespace rt {
namespace {

// The last character that UTF-8 writes in two bytes.
constexpr char16_t kLastTwoByteCharacter = 0x7FF;

bool IsAsciiLetter(QChar c)
{
    return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
}

// A Latin letter beyond ASCII that Western names hold ("é", "ö", "ł"): U+00C0 to
// U+024F but for the signs "×" and "÷".
bool IsLatinLetter(QChar c)
{
    const char16_t u = c.unicode();
    return u >= 0xC0 && u <= 0x24F && u != 0xD7 && u != 0xF7;
}

// Whether such a letter stands right before or after an ASCII letter ("Beyoncé",
// "Björk").
bool LatinLetterByAnAsciiLetter(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!IsLatinLetter(text[i]))
            continue;
        if ((i > 0 && IsAsciiLetter(text[i - 1])) || (i + 1 < text.size() && IsAsciiLetter(text[i + 1])))
            return true;
    }
    return false;
}

// Code page 936 pairs a lead byte with the byte after it; GB2312, the part of it
// that Chinese text mostly keeps to, has both bytes of a pair in this range.
constexpr quint8 kFirstLeadByte = 0x81, kLastLeadByte = 0xFE;
constexpr quint8 kFirstGb2312Byte = 0xA1, kLastGb2312Byte = 0xFE;

bool IsLeadByte(quint8 b)
{
    return b >= kFirstLeadByte && b <= kLastLeadByte;
}

bool IsGb2312Byte(quint8 b)
{
    return b >= kFirstGb2312Byte && b <= kLastGb2312Byte;
}

// The bytes paired as code page 936 pairs them (a lead byte 0x81 to 0xFE takes the
// next byte), counted by kind: GB2312 pairs, other pairs (a lead byte at the very end
// counts as one), and bytes above 0x7F that lead no pair (0x80, 0xFF).
struct Pairing {
    int gb2312 = 0, other = 0, lone = 0;
};

Pairing PairsOf(QByteArrayView bytes)
{
    Pairing pairs;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const quint8 lead = quint8(bytes[i]);
        if (lead < 0x80)
            continue;
        if (!IsLeadByte(lead))
            ++pairs.lone;
        else if (++i < bytes.size() && IsGb2312Byte(lead) && IsGb2312Byte(quint8(bytes[i])))
            ++pairs.gb2312;
        else
            ++pairs.other;
    }
    return pairs;
}

// Whether the bytes hold a pair outside GB2312.
bool HasPairOutsideGb2312(QByteArrayView bytes)
{
    return PairsOf(bytes).other > 0;
}

// Whether the bytes hold a GB2312 pair.
bool HoldsGb2312Pair(QByteArrayView bytes)
{
    return PairsOf(bytes).gb2312 > 0;
}

// Latin-1 letters (IsLatinLetter) of either case: capitals 0xC0 to 0xDF, lower-case
// letters 0xDF to 0xFF; 0xDF ("ß") counts as both, as capitals write it too.
bool IsUpperLatin1Letter(quint8 b)
{
    return IsLatinLetter(QChar(b)) && b <= 0xDF;
}

bool IsLowerLatin1Letter(quint8 b)
{
    return IsLatinLetter(QChar(b)) && b >= 0xDF;
}

bool IsAsciiUpper(char c)
{
    return c >= 'A' && c <= 'Z';
}

bool IsAsciiLower(char c)
{
    return c >= 'a' && c <= 'z';
}

// Which cases of two accented letters inside a Western word count (WesternLettersAt).
enum class LetterCases { LowerCaseOnly, LowerCaseOrCapitals };

// Whether the two bytes from i can be two accented letters inside a Western word,
// between ASCII letters: two lower-case letters before a lower-case one
// ("Cora\xE7\xE3o", "Gr\xF6\xDFe", "Can\xE7\xF5es"), or, where the cases allow them,
// two capitals between capitals ("CORA\xC7\xC3O"). One Chinese character between ASCII
// letters seldom is: its bytes hold a sign ("T\xCC\xA8K", 台), or take the case of
// neither letter around them ("Kiss\xCE\xD2Baby", 我).
bool WesternLettersAt(QByteArrayView bytes, qsizetype i, LetterCases cases)
{
    if (i == 0 || i + 2 >= bytes.size() || !IsAsciiLetter(QLatin1Char(bytes[i - 1])))
        return false;
    const quint8 first = quint8(bytes[i]), second = quint8(bytes[i + 1]);
    const char before = bytes[i - 1], after = bytes[i + 2];
    const bool lowerCase = IsLowerLatin1Letter(first) && IsLowerLatin1Letter(second) && IsAsciiLower(after);
    const bool capitals = IsUpperLatin1Letter(first) && IsUpperLatin1Letter(second) && IsAsciiUpper(before) &&
                          IsAsciiUpper(after);
    return lowerCase || (cases == LetterCases::LowerCaseOrCapitals && capitals);
}

// A run of bytes above 0x7F: where it starts, and how many bytes it holds.
struct Run {
    qsizetype start, size;
};

// The runs of bytes above 0x7F, in order.
std::vector<Run> RunsAbove7F(QByteArrayView bytes)
{
    std::vector<Run> runs;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (quint8(bytes[i]) < 0x80)
            continue;
        const qsizetype start = i;
        while (i < bytes.size() && quint8(bytes[i]) >= 0x80)
            ++i;
        runs.push_back({start, i - start});
    }
    return runs;
}

// Whether the bytes read as a Western word with two accented letters inside it
// (WesternLettersAt), which pair as GB2312 as readily ("玢", "鲞", "敲"): a run of
// exactly two bytes above 0x7F can be such letters, and no run is four bytes or longer
// (two Chinese characters or more: "\xD6\xDC\xBD\xDC\xC2\xD7 - Kiss\xCE\xD2Baby" is
// Chinese).
bool TwoLettersInsideAWesternWord(QByteArrayView bytes)
{
    constexpr qsizetype kTwoCharacters = 4;
    const std::vector<Run> runs = RunsAbove7F(bytes);
    if (std::any_of(runs.begin(), runs.end(), [](const Run &r) { return r.size >= kTwoCharacters; }))
        return false;
    return std::any_of(runs.begin(), runs.end(), [bytes](const Run &r) {
        return r.size == 2 && WesternLettersAt(bytes, r.start, LetterCases::LowerCaseOrCapitals);
    });
}

// Whether a byte is 0x80 to 0x9F: a control character in Latin-1, where no letter of
// a Latin-1 or Unicode text stands, and a byte of the code page 936 pairs beyond GB2312
// ("張" is 8F 88, "喆" 86 B4). Windows-1252 puts punctuation there ("Don\x92t"), which
// then reads as code page 936 ("Don抰").
bool HoldsControlByte(QByteArrayView bytes)
{
    return std::any_of(bytes.begin(), bytes.end(), [](char b) { return quint8(b) >= 0x80 && quint8(b) <= 0x9F; });
}

// Windows-1252, which Western taggers write as Latin-1, puts the apostrophe "’" at
// 0x92, a control character in Latin-1 itself.
constexpr quint8 kApostropheByte = 0x92;

bool IsLatin1Letter(char b)
{
    return IsLatinLetter(QChar(quint8(b)));
}

// Whether the byte at i is such an apostrophe where Western words hold one: right after
// an ASCII letter, and before an ASCII letter, a blank or the end ("Don\x92t",
// "Rock\x92n\x92Roll", "Girls\x92 Night").
bool ApostropheAt(QByteArrayView bytes, qsizetype i)
{
    if (quint8(bytes[i]) != kApostropheByte || i == 0 || !IsAsciiLetter(QLatin1Char(bytes[i - 1])))
        return false;
    return i + 1 == bytes.size() || bytes[i + 1] == ' ' || IsAsciiLetter(QLatin1Char(bytes[i + 1]));
}

// Whether every run of bytes above 0x7F is one Latin-1 letter (not "×" or "÷"), one
// apostrophe in its place (ApostropheAt), or two lower-case letters inside a word
// (WesternLettersAt: "Gr\xF6\xDFe", "Cora\xE7\xE3o"; not in capitals, "CORA\xC7\xC3O",
// which a Chinese character between capitals forms as readily). No longer run, no other
// byte of 0x80 to 0x9F and no sign ("l\xB7l") stands in Western words.
bool Latin1LettersInPlace(QByteArrayView bytes)
{
    const std::vector<Run> runs = RunsAbove7F(bytes);
    return std::all_of(runs.begin(), runs.end(), [bytes](const Run &r) {
        return r.size == 1 ? IsLatin1Letter(bytes[r.start]) || ApostropheAt(bytes, r.start)
                           : r.size == 2 && WesternLettersAt(bytes, r.start, LetterCases::LowerCaseOnly);
    });
}

bool IsWordByte(char b)
{
    return IsAsciiLetter(QLatin1Char(b)) || IsLatin1Letter(b);
}

// Whether the word (the run of ASCII and Latin-1 letters) around i holds an ASCII
// letter that is not the second byte of a code page 936 pair.
bool WordHoldsAnUnpairedAsciiLetter(QByteArrayView bytes, qsizetype i, const std::vector<bool> &secondOfPair)
{
    qsizetype start = i, end = i;
    while (start > 0 && IsWordByte(bytes[start - 1]))
        --start;
    while (end < bytes.size() && IsWordByte(bytes[end]))
        ++end;
    for (qsizetype j = start; j < end; ++j)
        if (IsAsciiLetter(QLatin1Char(bytes[j])) && !secondOfPair[size_t(j)])
            return true;
    return false;
}

// Which bytes are the second byte of a code page 936 pair (a lead byte 0x81 to 0xFE
// takes the next byte).
std::vector<bool> SecondBytesOfPairs(QByteArrayView bytes)
{
    std::vector<bool> second(size_t(bytes.size()), false);
    for (qsizetype i = 0; i + 1 < bytes.size(); ++i)
        if (IsLeadByte(quint8(bytes[i])))
            second[size_t(++i)] = true;
    return second;
}

bool IsAsciiLetterOrDigit(char c)
{
    return IsAsciiLetter(QLatin1Char(c)) || (c >= '0' && c <= '9');
}

// Where "_" joins words, as titles made of file names join them: a "_" with an ASCII
// letter or digit beside it.
std::vector<qsizetype> UnderscoresJoiningWords(QByteArrayView bytes)
{
    std::vector<qsizetype> joining;
    for (qsizetype j = 0; j < bytes.size(); ++j)
        if (bytes[j] == '_' && ((j + 1 < bytes.size() && IsAsciiLetterOrDigit(bytes[j + 1])) ||
                                (j > 0 && IsAsciiLetterOrDigit(bytes[j - 1]))))
            joining.push_back(j);
    return joining;
}

// Whether the "_" at i, which the Latin-1 letter before it pairs with, stands between
// words ("Caf\xE9_del_Mar", "Tutto_\xE8_possibile", "Beyonc\xE9_-_Halo"): an ASCII letter
// or digit on its far side, or the start of a Western word there (ASCII but "_", or a
// Latin-1 letter before ASCII or the end: "Perch\xE9_\xE8_cos\xEC") where the text joins
// its words by "_" elsewhere. After a code page 936 character beside ASCII words, the
// next character's lead byte stands there ("Amir_\xE9_\xB9P" is "Amir_開筆"), the "_"
// that joins them ("T\xC5__Love" is "T臺_Love"), or the end ("T\xC5_").
bool UnderscoreBetweenWords(QByteArrayView bytes, qsizetype i, const std::vector<qsizetype> &joining)
{
    if (i + 1 == bytes.size())
        return false;
    const char farSide = bytes[i + 1];
    if (IsAsciiLetterOrDigit(farSide))
        return true;
    const bool wordStarts = quint8(farSide) < 0x80
                                ? farSide != '_'
                                : IsLatin1Letter(farSide) && (i + 2 == bytes.size() || quint8(bytes[i + 2]) < 0x80);
    return wordStarts && std::any_of(joining.begin(), joining.end(), [i](qsizetype j) { return j != i; });
}

// Whether the byte after the Latin-1 letter at i is a "_" that the letter's pair takes
// and that stands between words (UnderscoreBetweenWords): no byte of a Chinese
// character there, though code page 936 reads the two as one. After a pair's second
// byte a "_" is no such one ("\xBD\xEF_DJ" is "斤_DJ").
bool PairsUnderscoreBetweenWords(QByteArrayView bytes, qsizetype i, const std::vector<bool> &secondOfPair,
                                 const std::vector<qsizetype> &joining)
{
    return i + 1 < bytes.size() && bytes[i + 1] == '_' && secondOfPair[size_t(i + 1)] &&
           UnderscoreBetweenWords(bytes, i + 1, joining);
}

// The ASCII bytes that code page 936 takes as the second byte of a pair: the letters and
// "@[\\]^_`{|}~".
constexpr char kFirstAsciiSecondByte = 0x40, kLastAsciiSecondByte = 0x7E;

// Whether each Latin-1 letter that code page 936 pairs with the ASCII byte after it
// ("Bj\xF6rk": F6 72, "\xC9cole": C9 63, "\xC0^": C0 5E, 繼) reads as a letter of a
// Western word: its word holds an ASCII letter of its own, which no pair takes ("\xC0B"
// and "\xC0^" alone are one Chinese character each), and after a lower-case letter
// (0xDF to 0xFF) an ASCII letter is lower-case too ("Pok\xE9mon"; "a\xE9B" is Chinese
// between letters). A "_" that stands between words (UnderscoreBetweenWords) is no
// pair's byte here: "Tutto_\xE8_possibile".
bool PairedLettersInWords(QByteArrayView bytes)
{
    const std::vector<bool> secondOfPair = SecondBytesOfPairs(bytes);
    const std::vector<qsizetype> joining = UnderscoresJoiningWords(bytes);
    std::vector<qsizetype> letterPairs;
    for (qsizetype i = 0; i + 1 < bytes.size(); ++i)
        if (secondOfPair[size_t(i + 1)] && IsLatin1Letter(bytes[i]) && bytes[i + 1] >= kFirstAsciiSecondByte &&
            bytes[i + 1] <= kLastAsciiSecondByte && !PairsUnderscoreBetweenWords(bytes, i, secondOfPair, joining))
            letterPairs.push_back(i);
    return std::all_of(letterPairs.begin(), letterPairs.end(), [&](qsizetype i) {
        const char after = bytes[i + 1];
        const bool caseKept = !IsLowerLatin1Letter(quint8(bytes[i])) || !IsAsciiUpper(after);
        return caseKept && WordHoldsAnUnpairedAsciiLetter(bytes, i, secondOfPair);
    });
}

// Whether a Latin-1 letter stands where no Western word has one but a code page 936
// character beside ASCII letters does ("Love\xD5f" is "Love說", "K\xDF@" "K這",
// "T\xC5_" "T臺"):
// (X) right before one of "@[\\]^_`{|}~", but a "_" that the letter's pair takes and
//     that stands between words (PairsUnderscoreBetweenWords);
// (Y) a capital (0xC0 to 0xDE) right after an ASCII lower-case letter, or right after
//     an ASCII letter and before an ASCII lower-case one;
// (Z) before an ASCII lower-case letter that an ASCII capital follows.
bool LetterWhereWesternWordsHoldNone(QByteArrayView bytes)
{
    constexpr QByteArrayView kSignsAfterLetters("@[\\]^_`{|}~");
    constexpr quint8 kLastLatin1Capital = 0xDE;
    const auto at = [bytes](qsizetype i) { return i >= 0 && i < bytes.size() ? bytes[i] : '\0'; };
    const std::vector<bool> secondOfPair = SecondBytesOfPairs(bytes);
    const std::vector<qsizetype> joining = UnderscoresJoiningWords(bytes);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (!IsLatin1Letter(bytes[i]))
            continue;
        const char before = at(i - 1), after = at(i + 1);
        const bool capital = quint8(bytes[i]) <= kLastLatin1Capital;
        const bool signAfter = kSignsAfterLetters.contains(after) &&
                               !PairsUnderscoreBetweenWords(bytes, i, secondOfPair, joining);
        if (signAfter ||
            (capital && (IsAsciiLower(before) || (IsAsciiLetter(QLatin1Char(before)) && IsAsciiLower(after)))) ||
            (IsAsciiLower(after) && IsAsciiUpper(at(i + 2))))
            return true;
    }
    return false;
}

// Whether the bytes have the shape of Western words written in Latin-1
// (Latin1LettersInPlace, PairedLettersInWords, and no LetterWhereWesternWordsHoldNone),
// which code page 936 pairs as readily ("F\xFCr Elise" is "F黵 Elise" there).
bool WesternWordsInLatin1(QByteArrayView bytes)
{
    return Latin1LettersInPlace(bytes) && PairedLettersInWords(bytes) && !LetterWhereWesternWordsHoldNone(bytes);
}

// Windows-1252, which Western taggers write as Latin-1, puts punctuation and a few
// letters at 0x80 to 0x9F, control characters in Latin-1 itself, which no tag text
// means; its five bytes left empty there (81, 8D, 8F, 90, 9D) stay those controls.
constexpr char16_t kWindows1252From80[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};
constexpr quint8 kFirstWindows1252Byte = 0x80;

// The text of bytes written in Windows-1252 ("Don\x92t" is "Don’t", "\x93Heroes\x94"
// "“Heroes”").
QString Windows1252(QByteArrayView bytes)
{
    QString text = QString::fromLatin1(bytes);
    for (QChar &c : text)
        if (c.unicode() >= kFirstWindows1252Byte && c.unicode() < kFirstWindows1252Byte + 32)
            c = QChar(kWindows1252From80[c.unicode() - kFirstWindows1252Byte]);
    return text;
}

// The byte Windows-1252 writes a character in, where it holds it.
std::optional<char> Windows1252Byte(QChar c)
{
    const char16_t u = c.unicode();
    const bool controlRow = u >= kFirstWindows1252Byte && u < kFirstWindows1252Byte + 32;
    if (u <= 0xFF)
        return !controlRow || kWindows1252From80[u - kFirstWindows1252Byte] == u ? std::optional<char>(char(u))
                                                                                 : std::nullopt;
    const auto *found = std::find(std::begin(kWindows1252From80), std::end(kWindows1252From80), u);
    if (found == std::end(kWindows1252From80))
        return std::nullopt;
    return char(kFirstWindows1252Byte + (found - std::begin(kWindows1252From80)));
}

// Bytes as code page 936 text when they are valid code page 936, else as Windows-1252
// (a Western tag such as "Caf\xE9" or "Bj\xF6rk \x96 J\xF3ga").
QString FromCP936OrWindows1252(QByteArrayView bytes)
{
    const QString text = FromCP936(bytes);
    return text.contains(QChar::ReplacementCharacter) ? Windows1252(bytes) : text;
}

// Whether the Latin-1 letters of an MP3's engine text may be the bytes of code page 936
// text: every byte above 0x7F stands in a pair, and either every pair is a GB2312 one,
// but for two accented letters inside a Western word (TwoLettersInsideAWesternWord),
// or a byte is one of the control bytes (HoldsControlByte). A lead byte that ends the
// bytes alone counts as a pair beyond GB2312 here; the code page 936 reading gives a
// replacement mark for it.
bool EngineTextIsCodePage936(QByteArrayView bytes)
{
    const Pairing pairs = PairsOf(bytes);
    if (pairs.lone > 0)
        return false;
    if (pairs.other == 0)
        return !TwoLettersInsideAWesternWord(bytes);
    return HoldsControlByte(bytes);
}

// The modern Cyrillic and Greek alphabets, whose words, written in UTF-8, pair as
// GB2312 often: Cyrillic U+0400 to U+045F and Greek U+0386 to U+03CE. The rest of
// their blocks (the extended and archaic letters) is left out: very common Chinese
// characters are their UTF-8 in code page 936 ("一" is D2 BB, "һ"; "学" is D1 A7, "ѧ";
// "突" is CD BB, "ͻ"), so that "摇一摇" would read as "ҡһҡ".
constexpr struct {
    char16_t first, last;
} kModernCyrillicAndGreek[] = {{0x400, 0x45F}, {0x386, 0x3CE}};

// Whether a word (a run of letters) of three or more letters is wholly of one of
// those alphabets and holds a lower-case letter ("Сила", "Σιγά"; not "СССР", whose
// capitals code page 936 text forms as readily: "小小小").
bool CyrillicOrGreekWord(QStringView text)
{
    constexpr qsizetype kShortestWord = 3;
    qsizetype i = 0;
    while (i < text.size()) {
        if (!text[i].isLetter()) {
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < text.size() && text[end].isLetter())
            ++end;
        const QStringView word = text.sliced(i, end - i);
        i = end;
        if (word.size() < kShortestWord || std::none_of(word.begin(), word.end(), [](QChar c) { return c.isLower(); }))
            continue;
        for (const auto &alphabet : kModernCyrillicAndGreek)
            if (std::all_of(word.begin(), word.end(), [&alphabet](QChar c) {
                    return c.unicode() >= alphabet.first && c.unicode() <= alphabet.last;
                }))
                return true;
    }
    return false;
}

// The bytes as UTF-8 when they are valid UTF-8 and the rule reads them so.
std::optional<QString> Utf8ByTheRule(QByteArrayView bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        return std::nullopt;
    const bool beyondTwoBytes = std::any_of(text.cbegin(), text.cend(),
                                            [](QChar c) { return c.unicode() > kLastTwoByteCharacter; });
    if (beyondTwoBytes || LatinLetterByAnAsciiLetter(text) || HasPairOutsideGb2312(bytes) || CyrillicOrGreekWord(text))
        return text;
    return std::nullopt;
}

// How many bytes come before a last UTF-8 character that the end of the bytes cut (a
// lead byte followed by fewer continuation bytes than it needs); -1 when the bytes do
// not end so.
qsizetype BeforeCutUtf8Character(QByteArrayView bytes)
{
    constexpr int kMostContinuationBytes = 3;
    qsizetype lead = bytes.size() - 1;
    int following = 0;
    while (lead >= 0 && following < kMostContinuationBytes && (quint8(bytes[lead]) & 0xC0) == 0x80) {
        --lead;
        ++following;
    }
    if (lead < 0)
        return -1;
    const quint8 b = quint8(bytes[lead]);
    const int needed = b >= 0xC2 && b <= 0xDF ? 1 : b >= 0xE0 && b <= 0xEF ? 2 : b >= 0xF0 && b <= 0xF4 ? 3 : 0;
    return following < needed ? lead : -1;
}

// How many bytes come before a code page 936 lead byte that ends the bytes alone
// (the end cut its pair); -1 when the bytes do not end so.
qsizetype BeforeCutCP936Character(QByteArrayView bytes)
{
    for (qsizetype i = 0; i < bytes.size(); ++i)
        if (IsLeadByte(quint8(bytes[i])) && ++i == bytes.size())
            return i - 1;
    return -1;
}

QByteArray Utf8(QStringView text)
{
    return text.toUtf8();
}

// The last characters that ASCII and Latin-1 hold.
constexpr char16_t kLastAsciiCharacter = 0x7F, kLastLatin1Character = 0xFF;

bool WithinLatin1(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() <= kLastLatin1Character; });
}

// Whether the Latin-1 of Western taggers, Windows-1252, holds the text.
bool WesternLatin1Holds(QStringView text)
{
    return ToWindows1252(text).has_value();
}

// The text's bytes in that Latin-1, which the reading takes back (Windows1252); "?" for
// a character it does not hold.
QByteArray WesternLatin1(QStringView text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const QChar c : text)
        bytes += Windows1252Byte(c).value_or('?');
    return bytes;
}

QByteArrayView WithoutBlanksAtTheEnd(QByteArrayView bytes)
{
    while (!bytes.isEmpty() && bytes.back() == ' ')
        bytes.chop(1);
    return bytes;
}

// Whether a field's bytes read back as the text in a tag of the character set (the
// reading drops blanks at the end).
bool ReadsBackAs(const QByteArray &field, QStringView text, TagCharset tag)
{
    return Id3v1FieldText(field, tag) == RTrim(text.toString());
}

bool IsHanCharacter(QChar c)
{
    constexpr struct {
        char16_t first, last;
    } kHan[] = {{0x3400, 0x4DBF}, {0x4E00, 0x9FFF}, {0xF900, 0xFAFF}};
    return std::any_of(std::begin(kHan), std::end(kHan),
                       [c](const auto &r) { return c.unicode() >= r.first && c.unicode() <= r.last; });
}

// Whether the bytes hold an ASCII letter that is no second byte of a code page 936 pair.
bool HoldsAnUnpairedAsciiLetter(QByteArrayView bytes)
{
    const std::vector<bool> secondOfPair = SecondBytesOfPairs(bytes);
    for (qsizetype i = 0; i < bytes.size(); ++i)
        if (IsAsciiLetter(QLatin1Char(bytes[i])) && !secondOfPair[size_t(i)])
            return true;
    return false;
}

// Whether a field's bytes are plainly Chinese: the rule reads them as no UTF-8, they
// hold no ASCII letter of their own, and code page 936 reads them whole as two or more
// Chinese characters ("周杰倫", "梁靜茹", "陳奕迅"; Western words seldom are).
bool PlainlyChinese(QByteArrayView bytes)
{
    constexpr qsizetype kCharacters = 2;
    if (HoldsAnUnpairedAsciiLetter(bytes) || Utf8ByTheRule(bytes))
        return false;
    const std::optional<QString> text = FromCP936Whole(bytes);
    return text && std::count_if(text->begin(), text->end(), IsHanCharacter) >= kCharacters;
}

// A field's bytes up to its first NUL, without blanks at the end.
QByteArrayView TextOfField(QByteArrayView field)
{
    if (const qsizetype nul = field.indexOf('\0'); nul >= 0)
        field.truncate(nul);
    return WithoutBlanksAtTheEnd(field);
}

// Whether the rule reads a field's bytes in the Latin-1 of Western taggers: the shape
// of Western words, or bytes above 0x7F that code page 936 cannot read.
bool ReadsAsWesternLatin1(QByteArrayView bytes)
{
    const bool high = std::any_of(bytes.begin(), bytes.end(), [](char b) { return quint8(b) >= 0x80; });
    return high && !Utf8ByTheRule(bytes) &&
           (WesternWordsInLatin1(bytes) || FromCP936(bytes).contains(QChar::ReplacementCharacter));
}

} // namespace

TagCharset TagCharsetOf(const QByteArrayList &fields)
{
    bool western = false;
    for (const QByteArray &field : fields) {
        const QByteArrayView bytes = TextOfField(field);
        if (PlainlyChinese(bytes))
            return TagCharset::Chinese;
        western = western || ReadsAsWesternLatin1(bytes);
    }
    return western ? TagCharset::Western : TagCharset::Unsaid;
}

TagCharset Mp3EngineTagCharset(const QStringList &engineTexts)
{
    QByteArrayList fields;
    for (const QString &text : engineTexts)
        if (WithinLatin1(text))
            fields += text.toLatin1();
    return TagCharsetOf(fields);
}

QString Id3v1OrLatin1FrameText(QByteArrayView bytes, TagCharset tag)
{
    if (std::optional<QString> text = Utf8ByTheRule(bytes))
        return *std::move(text);
    if (tag == TagCharset::Chinese)
        if (std::optional<QString> text = FromCP936Whole(bytes))
            return *std::move(text);
    if (WesternWordsInLatin1(bytes))
        return Windows1252(bytes);
    return FromCP936OrWindows1252(bytes);
}

std::optional<QByteArray> ToWindows1252(QStringView text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const QChar c : text)
        if (const std::optional<char> b = Windows1252Byte(c))
            bytes += *b;
        else
            return std::nullopt;
    return bytes;
}

bool ReadsAsUtf8(QByteArrayView bytes)
{
    return Utf8ByTheRule(bytes).has_value();
}

QString EngineTagText(QByteArrayView bytes, TagCharset tag)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    return utf8.hasError() ? Id3v1OrLatin1FrameText(bytes, tag) : text;
}

QString Id3v1FieldText(QByteArrayView field, TagCharset tag)
{
    const qsizetype size = field.size();
    field = TextOfField(field);
    // A field that fills its bytes may end in a character cut by the field's end: a
    // writer that cuts a text at the field's size cuts where the size falls. What comes
    // before that character reads without blanks at its end too.
    if (field.size() == size) {
        if (const qsizetype n = BeforeCutUtf8Character(field); n > 0)
            if (std::optional<QString> text = Utf8ByTheRule(WithoutBlanksAtTheEnd(field.first(n))))
                return *std::move(text);
        // A lone lead byte at the end is a cut character only in code page 936 text,
        // which holds a GB2312 pair before it; after ASCII, or Latin-1 letters that pair
        // otherwise ("\xF3s"), it is a Latin-1 letter ("Sigur Ros - Hoppipolla (Live)\xE9"),
        // and so it is in a field of Western words, whose two letters inside a word pair
        // as GB2312 ("Gr\xF6\xDFe ... Caf\xE9"), but in a Chinese tag.
        const bool western = tag != TagCharset::Chinese && WesternWordsInLatin1(field);
        if (const qsizetype n = BeforeCutCP936Character(field);
            n >= 0 && HoldsGb2312Pair(field.first(n)) && !Utf8ByTheRule(field) && !western)
            if (const QString text = FromCP936(WithoutBlanksAtTheEnd(field.first(n))); !text.contains(QChar(0xFFFD)))
                return text;
    }
    return Id3v1OrLatin1FrameText(field, tag);
}

bool HoldsWesternOnlyLetter(QStringView text)
{
    return std::any_of(text.begin(), text.end(),
                       [](QChar c) { return c.isLetter() && Windows1252Byte(c) && !CP936Holds(QStringView(&c, 1)); });
}

std::optional<QByteArray> Id3v1WholeFieldBytes(QStringView text, int size, TagCharset tag)
{
    // Beside Western fields, Latin-1 first.
    using Encoder = QByteArray (*)(QStringView);
    using Order = std::array<Encoder, 3>;
    const Order order = tag == TagCharset::Western ? Order{WesternLatin1, ToCP936, Utf8}
                                                   : Order{ToCP936, Utf8, WesternLatin1};
    for (Encoder encode : order)
        if (const QByteArray bytes = encode(text); bytes.size() <= size)
            if (QByteArray field = id3::Filled(bytes, size); ReadsBackAs(field, text, tag))
                return field;
    return std::nullopt;
}

QByteArray Id3v1FieldBytes(QStringView text, int size, TagCharset tag)
{
    if (std::optional<QByteArray> whole = Id3v1WholeFieldBytes(text, size, tag))
        return *std::move(whole);
    // No character set holds the whole text: the whole characters that one holds.
    const QByteArray cp936 = id3::Filled(ToCP936(text), size);
    if (ReadsBackAs(cp936, WholeCharactersWithin(text, size, ToCP936), tag))
        return cp936;
    const QStringView kept = WholeCharactersWithin(text, size, Utf8);
    if (QByteArray utf8 = id3::Filled(kept.toUtf8(), size); ReadsBackAs(utf8, kept, tag))
        return utf8;
    if (WesternLatin1Holds(text))
        if (QByteArray latin1 = id3::Filled(WesternLatin1(text), size);
            ReadsBackAs(latin1, WholeCharactersWithin(text, size, WesternLatin1), tag))
            return latin1;
    return cp936;
}

QString Mp3EngineText(QStringView engineText, TagCharset tag)
{
    const bool latin1Letters = WithinLatin1(engineText) &&
                               std::any_of(engineText.begin(), engineText.end(),
                                           [](QChar c) { return c.unicode() > kLastAsciiCharacter; });
    if (!latin1Letters)
        return engineText.toString();
    const QByteArray bytes = engineText.toLatin1();
    if (std::optional<QString> text = Utf8ByTheRule(bytes))
        return *std::move(text);
    if (tag == TagCharset::Chinese)
        if (std::optional<QString> text = FromCP936Whole(bytes))
            return *std::move(text);
    // Windows-1252's apostrophe in Western words, as the own reading takes it: a byte
    // of 0x80 to 0x9F that the shape lets stand.
    if (HoldsControlByte(bytes) && WesternWordsInLatin1(bytes))
        return Windows1252(bytes);
    // Code page 936 also where a Latin-1 letter stands where no Western word holds one,
    // as the own reading turns the shape of Western words away there ("K\xDF@" is "K這").
    if (EngineTextIsCodePage936(bytes) || LetterWhereWesternWordsHoldNone(bytes))
        if (std::optional<QString> text = FromCP936Whole(bytes))
            return *std::move(text);
    // The Latin-1 letters as the engine gave them, its controls as the own reading's
    // Windows-1252 ("Bj\xF6rk \x96 J\xF3ga" is "Björk – Jóga").
    return Windows1252(bytes);
}

} // namespace rt
