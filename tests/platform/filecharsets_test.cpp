// The character sets of the files that may be UTF-8: how their bytes are read, and
// which character set a text is written in.
#include "platform/cp936.h"
#include "platform/filecharsets.h"

#include <gtest/gtest.h>

namespace {

using C = rt::TextCharsets;
using E = rt::TextEncoding;
const QByteArray kMark("\xEF\xBB\xBF");
const QString kBom(QChar(0xFEFF));
const QString R(QChar(0xFFFD));

// A file that begins with the mark is UTF-8 only where its bytes after the mark are
// valid UTF-8; else each line is read in its own character set (rt::LineEncoding): a
// UTF-8 line, one with a damaged byte too, as UTF-8, a code page 936 line as code page
// 936, also where its bytes are valid UTF-8 or mostly so. A later mark stays in the text.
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
