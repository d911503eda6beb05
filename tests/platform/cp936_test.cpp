// Code page 936 conversions: the characters that differ from other Chinese code
// pages, damaged input, unmappable output and query encoding.
#include "platform/cp936.h"

#include <gtest/gtest.h>

TEST(CP936, DecodesPunctuationAsTheCodePageHasIt)
{
    const QByteArray bytes("\xA1\xAA\xA1\xA4\x80", 5);
    const QString text = rt::FromCP936(bytes);
    EXPECT_EQ(text, QString::fromUtf16(u"\u2014\u00B7\u20AC"));
    EXPECT_EQ(rt::ToCP936(text), bytes);
}

TEST(CP936, RoundTripsChineseText)
{
    const QString text = QStringLiteral("周杰伦 - 七里香（Live）【官方】·—");
    EXPECT_EQ(rt::FromCP936(rt::ToCP936(text)), text);
    EXPECT_EQ(rt::ToCP936(QStringLiteral("周杰伦")), QByteArray("\xD6\xDC\xBD\xDC\xC2\xD7"));
    EXPECT_EQ(rt::CP936Length(QStringLiteral("a周")), 3);
}

TEST(CP936, BadBytesBecomeReplacementAndDecodingGoesOn)
{
    const QString R = QString(QChar(0xFFFD));
    struct Case {
        QByteArray in;
        QString out;
    } cases[] = {
        {QByteArray("a\xFF"
                    "b"),
         "a" + R + "b"},                 // never a lead byte
        {QByteArray("\x81 x"), R + " x"},                          // lead byte, bad trail
        {QByteArray("ab\xD6"), "ab" + R},                          // cut off at the end
        {QByteArray("\xD6\xD0\xFF\xD6\xD0"), "中" + R + "中"},
        {QByteArray("x\0y", 3), QString::fromUtf16(u"x\0y", 3)},    // NUL is a character
    };
    for (const auto &c : cases)
        EXPECT_EQ(rt::FromCP936(c.in), c.out) << c.in.toHex().constData();
    // A long damaged text keeps its length: nothing is cut short.
    QByteArray big;
    for (int i = 0; i < 20000; ++i)
        big += "\xD6\xD0\xFF"
               "a";
    EXPECT_EQ(rt::FromCP936(big).size(), 20000 * 3);
}

TEST(CP936, UnmappableCharactersBecomeQuestionMarks)
{
    EXPECT_EQ(rt::ToCP936(QString::fromUtf16(u"a\u0E01b")), QByteArray("a?b"));
    EXPECT_EQ(rt::ToCP936(QString::fromUtf16(u"a\U0001F600b")), QByteArray("a?b")); // one "?" per pair
    EXPECT_EQ(rt::ToCP936(QString::fromUtf16(u"a\xD800"
                                             u"b",
                                             3)),
              QByteArray("a?b"));
    // U+FFFD, what reading put for a byte that was not valid, never goes through iconv.
    EXPECT_EQ(rt::ToCP936(QString::fromUtf16(u"\uFFFD\u5468\uFFFD\uFFFD\u0E01\uFFFD")), QByteArray("?\xD6\xDC????"));
}

TEST(CP936, PercentEncodesTheValueOnly)
{
    EXPECT_EQ(rt::PercentEncodeCP936(QStringLiteral("周杰伦 & a/b?")), "%D6%DC%BD%DC%C2%D7%20%26%20a%2Fb%3F");
    EXPECT_EQ(rt::PercentEncodeCP936(QStringLiteral("Az09-_.~")), "Az09-_.~");
    EXPECT_EQ(rt::PercentEncodeCP936(QStringLiteral("100%")), "100%25");
}

// Only the characters of the query that are not ASCII change; the rest of the address
// stays byte for byte.
TEST(CP936, QueryCharactersOutsideAsciiGoAsCodePage936Bytes)
{
    const struct {
        const char *address, *sent;
    } cases[] = {
        {"http://h/listenV2.jsp?id=7&s=潘玮柏", "http://h/listenV2.jsp?id=7&s=%C5%CB%E7%E2%B0%D8"},
        {"/d?query=刘德华&a=b c", "/d?query=%C1%F5%B5%C2%BB%AA&a=b c"},
        {"http://h/a?x=%D6%DC&y=周", "http://h/a?x=%D6%DC&y=%D6%DC"},
        {"http://h/歌/a.jpg?n=歌#歌", "http://h/歌/a.jpg?n=%B8%E8#歌"},
        {"http://h/a?q=a?b=周", "http://h/a?q=a?b=%D6%DC"},
        {"http://h/a#x?q=周", "http://h/a#x?q=周"}, // a "?" in the fragment starts no query
        {"http://h/a?q=😀", "http://h/a?q=%3F"},
        {"http://h/歌", "http://h/歌"},
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(rt::QueryToCP936(QString::fromUtf8(c.address)), QString::fromUtf8(c.sent)) << c.address;
}
