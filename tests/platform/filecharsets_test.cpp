// The character sets of the files that may be UTF-8: how their bytes are read, and
// which character set a text is written in.
#include "platform/cp936.h"
#include "platform/filecharsets.h"

#include <QByteArrayList>

#include <gtest/gtest.h>

namespace {

using C = rt::TextCharsets;
using E = rt::TextEncoding;
const QByteArray kMark("\xEF\xBB\xBF");
const QString kBom(QChar(0xFEFF));
const QString R(QChar(0xFFFD));

// The lines of a file, joined by CR LF.
QByteArray Lines(std::initializer_list<QByteArray> bytes)
{
    return QByteArrayList(bytes).join("\r\n");
}

// A text's code page 936 bytes.
QByteArray CP(const char *utf8)
{
    return rt::ToCP936(QString::fromUtf8(utf8));
}

// A file that begins with the mark is UTF-8 only where its bytes after the mark are
// valid UTF-8; else each line is read in its own character set (rt::LineEncodings): a
// UTF-8 line, one with a damaged byte too, as UTF-8, a code page 936 line as code page
// 936, also where its bytes are valid UTF-8 (beside code page 936 lines) or mostly so.
// A later mark stays in the text.
TEST(FileCharsets, AFileIsUtf8OnlyWhereItsBytesAfterTheMarkAreUtf8)
{
    const QByteArray zhongCP936("\xD6\xD0");
    const struct {
        const char *name;
        C charsets;
        QByteArray bytes;
        E encoding;
        QString text;
    } cases[] = {
        {"UTF-8 after the mark", C::CP936OrUtf8,
         kMark + "Gr\xC3\xB6\xC3\x9F"
                 "e",
         E::Utf8, QStringLiteral("Größe")},
        {"the mark alone", C::CP936OrUtf8, kMark, E::Utf8, QString()},
        {"code page 936 after the mark", C::CP936OrUtf8, kMark + zhongCP936, E::CP936, QStringLiteral("中")},
        {"a Latin-1 byte after the mark", C::CP936OrUtf8, kMark + "Caf\xE9", E::CP936, "Caf" + R},
        {"a UTF-8 file cut inside its last letter", C::CP936OrUtf8, kMark + "a\xC3", E::CP936, "a" + R},
        {"two marks", C::CP936OrUtf8, kMark + kMark + "a\r\n" + kMark + "b", E::Utf8, kBom + "a\r\n" + kBom + "b"},
        {"UTF-8 rows before code page 936 rows: each line in its own", C::CP936OrUtf8,
         kMark + "\xE5\x91\xA8\r\n" + zhongCP936 + "\r\nBj\xC3\xB6rk", E::CP936, QStringLiteral("周\r\n中\r\nBjörk")},
        // Code page 936 lines whose bytes are valid UTF-8 of two-byte sequences alone,
        // which the tag rule does not read as UTF-8: "路" (C2 B7), "小路", "莽" (C3 A7).
        {"code page 936 lines that are valid UTF-8 too", C::CP936OrUtf8,
         kMark + "\xC2\xB7\r\n\xD0\xA1\xC2\xB7\r\n\xC3\xA7\r\n" + zhongCP936, E::CP936,
         QStringLiteral("路\r\n小路\r\n莽\r\n中")},
        // A damaged byte in a UTF-8 line whose other bytes above 0x7F stand mostly in
        // valid sequences: a Latin-1 "é", a cut character ("天" cut to E5 A4), a Latin-1
        // "ó" that code page 936 pairs with the "g" after it, as it pairs "ö" (C3 B6).
        {"UTF-8 lines with a damaged byte", C::CP936OrUtf8,
         kMark + "\"Caf\xE9\",\"Bj\xC3\xB6rk\"\r\n\"\xE6\x99\xB4\xE5\xA4\",\"\xE5\x91\xA8\xE6\x9D\xB0\xE4\xBC\xA6\"\r\n"
                 "\"J\xF3ga\",\"Bj\xC3\xB6rk\"",
         E::CP936,
         "\"Caf" + R + QStringLiteral("\",\"Björk\"\r\n\"晴") + R + R + QStringLiteral("\",\"周杰伦\"\r\n\"J") + R +
             QStringLiteral("ga\",\"Björk\"")},
        // Older rows whose pairs are mostly UTF-8 by chance: "小路" in "小路王", and
        // "黃毛" (FC 53 C3 AB), whose "üS" no Western word holds; and one whose UTF-8
        // pairs are fewer than its other bytes.
        {"code page 936 lines that are partly valid UTF-8", C::CP936OrUtf8,
         kMark + "\xD0\xA1\xC2\xB7\xCD\xF5\r\n\"\xFC\x53\xC3\xAB\"\r\n\xD6\xDC\xBD\xDC\xC2\xD7", E::CP936,
         QStringLiteral("小路王\r\n\"黃毛\"\r\n周杰伦")},
        {"a second mark before code page 936", C::CP936OrUtf8, kMark + "a\r\n" + kMark + "\"" + zhongCP936, E::CP936,
         "a\r\n锘" + R + "\"中"},
        {"no mark", C::CP936OrUtf8, "\xC3\xA7" + zhongCP936, E::CP936, QStringLiteral("莽中")},
        {"a file that is never UTF-8", C::CP936Only, kMark + "\"a", E::CP936, "锘" + R + "\"a"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const rt::FileText file = rt::TextOfFile(c.bytes, c.charsets);
        EXPECT_EQ(file.encoding, c.encoding);
        EXPECT_EQ(rt::DecodeFileText(file), c.text);
    }
}

// A marked file that is not UTF-8 throughout comes from one whole list appended to
// another, so its lines stand in blocks. A line that reads both ways (a UTF-8 row whose
// one letter above ASCII stands alone, a short code page 936 text that forms UTF-8)
// reads as the nearest line before it that reads one way only, else as the nearest
// after it; lines of ASCII alone say nothing. So a block's last row reads as its block,
// not as the row after it (the seam), and a block's first rows that read both ways read
// as the block before it. A line that reads one way only, a file that is UTF-8 after its
// mark and a file without the mark read as they did.
TEST(FileCharsets, ALineThatReadsBothWaysReadsAsItsBlock)
{
    const QByteArray qingtian = QStringLiteral("晴天").toUtf8(), amor("O Amor \xC3\xA9 Lindo"),
                     copyright("\xC2\xA9 2001"), sideA("Side A \xC2\xB7 Track 1");
    const QByteArray shinian = rt::ToCP936(QStringLiteral("十年")), road("\xC2\xB7"), smallRoad("\xD0\xA1\xC2\xB7");
    const QString newerText = QStringLiteral("晴天\r\nO Amor é Lindo\r\n© 2001\r\nSide A · Track 1");
    const QString olderText = QStringLiteral("十年\r\n路\r\n小路");
    const QByteArray newer = Lines({qingtian, amor, copyright, sideA}), older = Lines({shinian, road, smallRoad});
    const struct {
        const char *name;
        QByteArray bytes;
        QString text;
    } cases[] = {
        {"a newer block, then an older one", kMark + newer + "\r\n" + older, newerText + "\r\n" + olderText},
        {"an older block, then a newer one", kMark + older + "\r\n" + newer, olderText + "\r\n" + newerText},
        {"a block's last row at the seam, newer then older", kMark + Lines({qingtian, amor, shinian, road}),
         QStringLiteral("晴天\r\nO Amor é Lindo\r\n十年\r\n路")},
        {"a block's last row at the seam, older then newer", kMark + Lines({shinian, smallRoad, qingtian, copyright}),
         QStringLiteral("十年\r\n小路\r\n晴天\r\n© 2001")},
        {"a block's first row that reads both ways", kMark + Lines({qingtian, road, shinian}),
         QStringLiteral("晴天\r\n·\r\n十年")},
        {"rows that read both ways before any that reads one way",
         kMark + Lines({amor, road, "a", "", qingtian, shinian}),
         QStringLiteral("O Amor é Lindo\r\n·\r\na\r\n\r\n晴天\r\n十年")},
        {"older rows that read both ways before any that reads one way",
         kMark + Lines({road, smallRoad, "a", shinian, qingtian}), QStringLiteral("路\r\n小路\r\na\r\n十年\r\n晴天")},
        {"ASCII rows between a block and its rows", kMark + Lines({qingtian, "a", "", amor, shinian, "b", road}),
         QStringLiteral("晴天\r\na\r\n\r\nO Amor é Lindo\r\n十年\r\nb\r\n路")},
        // A row with a damaged byte reads one way only: a "é" typed in Latin-1 beside
        // "Björk" as UTF-8, "小路王" as code page 936.
        {"damaged rows give their block", kMark + Lines({"Caf\xE9 Bj\xC3\xB6rk", sideA, smallRoad + "\xCD\xF5", road}),
         "Caf" + R + QStringLiteral(" Björk\r\nSide A · Track 1\r\n小路王\r\n路")},
        {"an older block alone", kMark + older, olderText},
        {"a newer block after the mark, valid UTF-8", kMark + newer, newerText},
        {"a newer block without the mark", newer, rt::FromCP936(newer)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(rt::DecodeFileText(rt::TextOfFile(c.bytes, C::CP936OrUtf8)), c.text);
    }
    // Lines none of which reads one way only (no file read line by line holds them
    // alone) read as the mark says; an ASCII line between them reads alike either way.
    const QList<E> alone = rt::LineEncodings({road, "a", amor});
    ASSERT_EQ(alone.size(), 3);
    EXPECT_EQ(alone[0], E::Utf8);
    EXPECT_EQ(alone[2], E::Utf8);
}

// A line that reads both ways whose UTF-8 reading holds a character beyond Latin-1 as no
// title holds one reads as code page 936 by itself: one beside a character above ASCII
// of another kind ("小路" is "С·", "未知" "δ֪", "盛怒" "ʢŭ", "鹿皮" "¹Ƥ"), a Latin or IPA
// letter that is a whole field ("牡" is "ĵ"). Lone Greek and Cyrillic letters, Western
// words (an initial too) and UTF-8 readings within Latin-1 read both ways as before.
TEST(FileCharsets, ALineReadsAsCodePage936WhereItsUtf8ReadingIsNoTitle)
{
    using L = rt::LineReading;
    const struct {
        const char *name;
        QByteArray line;
        L reading;
    } cases[] = {
        {"小路", CP("小路"), L::BothWaysCP936},
        {"未知", CP("未知"), L::BothWaysCP936},
        {"盛怒", CP("盛怒"), L::BothWaysCP936},
        {"鹿皮", CP("鹿皮"), L::BothWaysCP936},
        {"牡", CP("牡"), L::BothWaysCP936},
        {"牡 in a list's row", CP("\"牡\",\"s\",\"03:45\",\"/m/1.mp3\"\r\n"), L::BothWaysCP936},
        {"牡 as a key's value", CP("k=牡\r\n"), L::BothWaysCP936},
        {"小路 / 未知 in a list's row", CP("\"小路\",\"未知\",\"03:45\",\"/m/1.mp3\"\r\n"), L::BothWaysCP936},
        // As before.
        {"路: its UTF-8 reading within Latin-1", CP("路"), L::BothWays},
        {"小小: one Cyrillic word", CP("小小"), L::BothWays},
        {"惟: a lone Greek letter", CP("惟"), L::BothWays},
        {"Ω in a list's row", "\"\xCE\xA9\",\"s\",\"03:45\",\"/m/1.mp3\"\r\n", L::BothWays},
        {"a Greek word of two letters", QStringLiteral("Σ' να").toUtf8(), L::BothWays},
        {"O Amor é Lindo", QStringLiteral("O Amor é Lindo").toUtf8(), L::BothWays},
        {"© 2001", QStringLiteral("© 2001").toUtf8(), L::BothWays},
        {"a Lithuanian word of one letter", QStringLiteral("Kelias į namus").toUtf8(), L::BothWays},
        {"a modifier letter inside a word", QStringLiteral("Hawaiʻi").toUtf8(), L::BothWays},
        {"an initial", QStringLiteral("\"Ž. Bebek\",\"s\"").toUtf8(), L::BothWays},
        {"a letter in brackets", QStringLiteral("\"(š)\",\"s\"").toUtf8(), L::BothWays},
        // UTF-8 only, as before.
        {"Life of π", QStringLiteral("Life of π").toUtf8(), L::Utf8},
        {"Δ", QStringLiteral("Δ").toUtf8(), L::Utf8},
        {"Łódź", QStringLiteral("Łódź").toUtf8(), L::Utf8},
        {"十年", CP("十年"), L::CP936},
    };
    for (const auto &c : cases)
        EXPECT_EQ(int(rt::ReadingOfLine(c.line)), int(c.reading)) << c.name;
}

// Such a line is the first row of an older block after a newer one: it reads as code
// page 936, and the rows after it in its block that read both ways with it; rows before
// it read as their own block. A newer block's rows ("Ω", "O Amor é Lindo") read as
// before, also right after an older block (as the older block, where they open the
// newer one), and an older row whose UTF-8 reading stays within Latin-1 ("路") at the
// seam as before.
TEST(FileCharsets, TheFirstRowOfAnOlderBlockKeepsItsChinese)
{
    const auto utf8 = [](const char *text) { return QByteArray(text); };
    const struct {
        const char *name;
        QByteArray bytes;
        const char *text;
    } cases[] = {
        {"小路 and 未知 first in an older block",
         kMark + Lines({utf8("晴天"), utf8("O Amor é Lindo"), CP("小路"), CP("未知"), CP("十年")}),
         "晴天\r\nO Amor é Lindo\r\n小路\r\n未知\r\n十年"},
        {"an older block that opens with such rows",
         kMark + Lines({utf8("晴天"), CP("牡"), CP("盛怒"), CP("鹿皮"), CP("十年")}),
         "晴天\r\n牡\r\n盛怒\r\n鹿皮\r\n十年"},
        {"路 after such a row", kMark + Lines({utf8("晴天"), CP("小路"), CP("路"), CP("十年")}),
         "晴天\r\n小路\r\n路\r\n十年"},
        {"newer rows that read both ways before such a row",
         kMark + Lines({utf8("晴天"), utf8("© 2001"), utf8("Ω"), CP("未知"), CP("十年")}),
         "晴天\r\n© 2001\r\nΩ\r\n未知\r\n十年"},
        {"such a row among older rows, then a newer block",
         kMark + Lines({CP("十年"), CP("小路"), CP("路"), utf8("晴天"), utf8("Ω")}), "十年\r\n小路\r\n路\r\n晴天\r\nΩ"},
        // As before.
        {"路 first in an older block", kMark + Lines({utf8("晴天"), CP("路"), CP("十年")}), "晴天\r\n·\r\n十年"},
        {"lone Greek and Cyrillic letters in a newer block",
         kMark + Lines({utf8("晴天"), utf8("Ω"), utf8("Life of π"), utf8("Δ"), CP("十年")}),
         "晴天\r\nΩ\r\nLife of π\r\nΔ\r\n十年"},
        {"a newer row opening a newer block after older rows",
         kMark + Lines({CP("十年"), CP("未知"), utf8("O Amor é Lindo"), utf8("晴天")}),
         "十年\r\n未知\r\nO Amor 茅 Lindo\r\n晴天"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(rt::DecodeFileText(rt::TextOfFile(c.bytes, C::CP936OrUtf8)), QString::fromUtf8(c.text));
    }
    // Rows that read both ways before the first line that reads one way only wait for
    // such a line, not for a row that reads as code page 936 by itself; where none comes,
    // they read as the mark says.
    const QList<E> read = rt::LineEncodings({utf8("O Amor é Lindo"), CP("未知"), CP("路")});
    EXPECT_EQ(read, (QList<E>{E::Utf8, E::CP936, E::CP936}));
}

// Code page 936 holds a text when its bytes read back as the very text; where asked, a
// U+FFFD counts as held (it is written "?").
TEST(FileCharsets, WhatCodePage936Holds)
{
    using H = rt::ReplacementCharacter;
    const struct {
        QString text;
        bool held, heldWithReplacement;
    } cases[] = {
        {QString(), true, true},
        {QStringLiteral("plain ASCII ?"), true, true},
        {QStringLiteral("周杰伦 Café —·"), true, true},
        {QStringLiteral("Größe"), false, false},
        {QStringLiteral("a🎵"), false, false},
        {kBom + "[s]", false, false},
        {R, false, true},
        {"Caf" + R + R + QStringLiteral(" 周"), false, true},
        {R + QStringLiteral("ö"), false, false},
        {QStringLiteral("ö") + R, false, false},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(rt::CP936Holds(c.text), c.held) << c.text.toStdString();
        EXPECT_EQ(rt::CP936Holds(c.text, H::HeldAsQuestionMark), c.heldWithReplacement) << c.text.toStdString();
    }
}

// A file that may be UTF-8 is code page 936 while the code page holds every line, a
// U+FFFD counting as held; one line it cannot hold, the first or the last, makes it
// UTF-8. The bytes follow the choice.
TEST(FileCharsets, ATextIsWrittenInCodePage936WhereItHoldsEveryLine)
{
    const struct {
        QString text;
        QByteArray bytes;
    } cases[] = {
        {QString(), QByteArray()},
        {QStringLiteral("周杰伦\r\nCafé\r\n"), "\xD6\xDC\xBD\xDC\xC2\xD7\r\nCaf\xA8\xA6\r\n"},
        {"周\r\nCaf" + R + "\r\n" + R, "\xD6\xDC\r\nCaf?\r\n?"},
        {QStringLiteral("Größe\r\n周"), kMark + "Gr\xC3\xB6\xC3\x9F"
                                                "e\r\n\xE5\x91\xA8"},
        {"周\r\n" + R + "\nBjörk", kMark + "\xE5\x91\xA8\r\n\xEF\xBF\xBD\nBj\xC3\xB6rk"},
        {"a\r\n" + kBom + "[s]", kMark + "a\r\n\xEF\xBB\xBF[s]"},
        // Read after two marks: its code page 936 bytes would begin as the mark does.
        {rt::FromCP936("\xEF\xBB\xBF[s]"), kMark + rt::FromCP936("\xEF\xBB\xBF[s]").toUtf8()},
        {rt::FromCP936("\xEF\xBB\xBF\"s\""), "\xEF\xBB?\"s\""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(rt::FileBytes(c.text), c.bytes);
        EXPECT_EQ(rt::EncodingToWrite(c.text), c.bytes.startsWith(kMark) ? E::Utf8 : E::CP936);
    }
}

} // namespace
