// The profile-string functions on INI files in code page 936.
#include "platform/cp936.h"
#include "platform/profile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class ProfileTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("test.ini"));

    void writeFile(const QByteArray &bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray fileBytes()
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    QString read(const QString &section, const QString &key, int size = 256)
    {
        return rt::GetPrivateProfileString(section, key, QStringLiteral("<default>"), size, path);
    }
};

TEST_F(ProfileTest, ReadsWhatTheFileHoldsAndSkipsWhatIsNoKey)
{
    writeFile("orphan=before any section\r\n"
              "  [ Main ]  \r\n"
              "; comment=not a key\r\n"
              "junk line without equals\r\n"
              "  spaced   =   value with blanks  \r\n"
              "quoted=\"  inside quotes  \"\r\n"
              "single='x'\r\n"
              "half=\"open\r\n"
              "empty=\r\n"
              "dup=first\r\n"
              "dup=second\r\n"
              "eq=a=b\r\n"
              "lf=only lf\n"
              "[main]\r\n"
              "late=second section of the same name\r\n"
              "[other]\r\n"
              "dup=third\r\n"
              "last=no final break");
    struct Case {
        const char *section, *key, *expected;
    } cases[] = {
        {"main", "spaced", "value with blanks"},
        {"MAIN", "SPACED", "value with blanks"},
        {"Main", "quoted", "  inside quotes  "},
        {"Main", "single", "x"},
        {"Main", "half", "\"open"},
        {"Main", "empty", ""},
        {"Main", "dup", "first"},
        {"Main", "eq", "a=b"},
        {"Main", "lf", "only lf"},
        {"other", "dup", "third"},
        {"other", "last", "no final break"},
        {"Main", "comment", "<default>"},
        {"Main", "; comment", "<default>"},
        {"Main", "junk line without equals", "<default>"},
        {"Main", "orphan", "<default>"},
        {"Main", "late", "<default>"},
        {"nosuch", "dup", "<default>"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(read(QString::fromUtf8(c.section), QString::fromUtf8(c.key)), QString::fromUtf8(c.expected))
            << c.section << "/" << c.key;
    EXPECT_EQ(rt::GetPrivateProfileString("a", "b", "dflt", 50, dir.filePath("missing.ini")), "dflt");
}

TEST_F(ProfileTest, ReadsAreCutToSizeLessOneBytesNeverHalfACharacter)
{
    const QString chinese = QStringLiteral("中文歌词"); // 8 bytes in code page 936
    writeFile("[s]\r\nascii=" + QByteArray(60, 'x') + "\r\nzh=" + rt::ToCP936(chinese) + "\r\nmix=a" +
              rt::ToCP936(chinese) + "\r\n");
    EXPECT_EQ(read("s", "ascii", 50), QString(49, 'x'));
    struct Case {
        const char *key;
        int size;
        QString expected;
    } cases[] = {
        {"zh", 9, chinese},
        {"zh", 8, QStringLiteral("中文歌")},  // 7 bytes allowed: the 4th character would be cut in half
        {"zh", 6, QStringLiteral("中文")},    // 5 bytes allowed
        {"zh", 2, QString()},                 // 1 byte allowed
        {"mix", 4, QStringLiteral("a中")},
        {"mix", 5, QStringLiteral("a中")},
        {"zh", 1, QString()},
        {"zh", 0, QString()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(read("s", QString::fromLatin1(c.key), c.size), c.expected) << c.key << " size " << c.size;
    // The default is cut by the same rule.
    EXPECT_EQ(rt::GetPrivateProfileString("s", "none", chinese, 4, path), QStringLiteral("中"));
}

TEST_F(ProfileTest, SectionNamesWithTrailBytesThatLookLikeBrackets)
{
    // A two-byte character whose second byte is "]" must not end the section name.
    const QByteArray tricky("\x81\x5D");
    const QString name = rt::FromCP936(tricky) + QStringLiteral("榜");
    writeFile("[" + rt::ToCP936(name) + "]\r\nk=v\r\n");
    EXPECT_EQ(read(name, "k"), "v");
    ASSERT_TRUE(rt::WritePrivateProfileString(name, "k2", "w", path));
    EXPECT_EQ(fileBytes(), "[" + rt::ToCP936(name) + "]\r\nk=v\r\nk2=w\r\n");
}

TEST_F(ProfileTest, WriteCreatesTheFileAndItsSection)
{
    ASSERT_TRUE(rt::WritePrivateProfileString("lrccolor", "forecolor", QStringLiteral("歌词"), path));
    EXPECT_EQ(fileBytes(), "[lrccolor]\r\nforecolor=" + rt::ToCP936(QStringLiteral("歌词")) + "\r\n");
    EXPECT_FALSE(rt::WritePrivateProfileString("s", "k", "v", dir.filePath("no/such/folder/x.ini")));
    EXPECT_FALSE(rt::WritePrivateProfileString("", "k", "v", path));
    EXPECT_FALSE(rt::WritePrivateProfileString("s", "", "v", path));
}

TEST_F(ProfileTest, WriteReplacesInPlaceAndKeepsEverythingElseByteForByte)
{
    const QByteArray before = "; header comment\r\n"
                              "garbage \xff\xfe line\r\n"
                              "[Play]\r\n"
                              "Volume = 40\r\n"
                              "typemode=3\r\n"
                              "not a key\r\n"
                              "\r\n"
                              "[other]\n"
                              "volume=unchanged\n";
    writeFile(before);
    ASSERT_TRUE(rt::WritePrivateProfileString("PLAY", "VOLUME", "75", path));
    QByteArray expected = before;
    expected.replace("Volume = 40", "Volume=75");
    EXPECT_EQ(fileBytes(), expected);

    // A new key goes after the section's last line, before the blank line.
    ASSERT_TRUE(rt::WritePrivateProfileString("play", "newkey", "x", path));
    expected.replace("not a key\r\n", "not a key\r\nnewkey=x\r\n");
    EXPECT_EQ(fileBytes(), expected);

    // A new section goes to the end of the file.
    ASSERT_TRUE(rt::WritePrivateProfileString("third", "k", "v", path));
    expected += "[third]\r\nk=v\r\n";
    EXPECT_EQ(fileBytes(), expected);
    EXPECT_EQ(read("other", "volume"), "unchanged");
}

TEST_F(ProfileTest, WriteAfterALastLineWithoutBreakAndValuesWithBreaks)
{
    writeFile("[s]\r\na=1");
    ASSERT_TRUE(rt::WritePrivateProfileString("s", "b", "two\r\nc=injected", path));
    EXPECT_EQ(fileBytes(), "[s]\r\na=1\r\nb=two  c=injected\r\n");
    EXPECT_EQ(read("s", "c"), "<default>");
    ASSERT_TRUE(rt::WritePrivateProfileString("t", "k", "", path));
    EXPECT_EQ(fileBytes(), "[s]\r\na=1\r\nb=two  c=injected\r\n[t]\r\nk=\r\n");
    EXPECT_EQ(read("t", "k"), "");
}

TEST_F(ProfileTest, IntegersAreTheLeadingNumberOrTheDefault)
{
    writeFile("[n]\r\nzero=0\r\nplain=42\r\nsigned=-7\r\nlead= 12abc\r\nword=abc\r\nempty=\r\n");
    struct Case {
        const char *key;
        int expected;
    } cases[] = {{"zero", 0}, {"plain", 42}, {"signed", -7}, {"lead", 12}, {"word", 0}, {"empty", 99}, {"missing", 99}};
    for (const Case &c : cases)
        EXPECT_EQ(rt::GetPrivateProfileInt("n", QString::fromLatin1(c.key), 99, path), c.expected) << c.key;
}

} // namespace
