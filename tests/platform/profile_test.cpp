// The profile-string functions on INI files in code page 936, and in UTF-8 where
// the caller allows it.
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

// Where the file may be UTF-8, a write that code page 936 holds leaves it code page
// 936, byte for byte as without the option (junk bytes and all), while one it cannot
// hold turns the whole file into UTF-8 after the mark; every key reads back either way.
TEST_F(ProfileTest, AWriteTheCodePageCannotHoldTurnsTheFileIntoUtf8)
{
    const QString start = QStringLiteral("[播放]\r\n"
                                         "; 配置 comment=1\r\n"
                                         "name=周杰伦\r\n"
                                         "cafe = Café\r\n"
                                         "\n"
                                         "[other]\n"
                                         "k=v");
    const QByteArray junk("\xFF\xFE junk\r\n"); // no code page 936: reads as two U+FFFD
    const QByteArray startBytes = junk + rt::ToCP936(start);
    const struct {
        const char *section, *key, *value;
        const char *from, *to; // the file's text before and after the write
        bool utf8;
    } cases[] = {
        {"播放", "name", "晴天", "name=周杰伦", "name=晴天", false},
        {"播放", "CAFE", "Café crème", "cafe = Café", "cafe=Café crème", false},
        {"播放", "name", "Música", "name=周杰伦", "name=Música", false}, // "ú" is a pinyin letter
        {"新", "键", "值", "k=v", "k=v\r\n[新]\r\n键=值\r\n", false},
        {"播放", "name", "Größe", "name=周杰伦", "name=Größe", true},
        {"播放", "cafe", "Coração", "cafe = Café", "cafe=Coração", true},
        {"播放", "Größe", "1", "cafe = Café\r\n", "cafe = Café\r\nGröße=1\r\n", true},
        {"Größe", "k", "1", "k=v", "k=v\r\n[Größe]\r\nk=1\r\n", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value);
        const QString section = QString::fromUtf8(c.section), key = QString::fromUtf8(c.key),
                      value = QString::fromUtf8(c.value);
        writeFile(startBytes);
        ASSERT_TRUE(rt::WritePrivateProfileString(section, key, value, path, rt::TextCharsets::CP936OrUtf8));
        const QString after = QString(start).replace(QString::fromUtf8(c.from), QString::fromUtf8(c.to));
        EXPECT_EQ(fileBytes(),
                  c.utf8 ? "\xEF\xBB\xBF" + (rt::FromCP936(junk) + after).toUtf8() : junk + rt::ToCP936(after));

        const auto readBack = [&](const char *s, const char *k) {
            return rt::GetPrivateProfileString(QString::fromUtf8(s), QString::fromUtf8(k), "<default>", 256, path,
                                               rt::TextCharsets::CP936OrUtf8);
        };
        EXPECT_EQ(readBack(c.section, c.key), value);
        if (QByteArray(c.key) != "name") {
            EXPECT_EQ(readBack("播放", "name"), QStringLiteral("周杰伦"));
        }
        if (QByteArray(c.key).toLower() != "cafe") {
            EXPECT_EQ(readBack("播放", "cafe"), QStringLiteral("Café"));
        }
        EXPECT_EQ(readBack("other", "k"), "v");
        EXPECT_EQ(readBack("播放", "comment"), "<default>");
    }

    // The file stays UTF-8, the junk (read as U+FFFD) with it, while a line holds what code
    // page 936 cannot (the section "Größe"), whatever a later write holds.
    ASSERT_TRUE(rt::WritePrivateProfileString("other", "k", "plain", path, rt::TextCharsets::CP936OrUtf8));
    EXPECT_TRUE(fileBytes().startsWith("\xEF\xBB\xBF"));
    EXPECT_TRUE(fileBytes().endsWith("[other]\nk=plain\r\n[Größe]\r\nk=1\r\n"));
}

// A file that may be UTF-8 stays so while a write or the rest of its text is what code
// page 936 cannot hold, every other key kept as it was, and is code page 936 again,
// byte for byte, once the code page holds all its text.
TEST_F(ProfileTest, AUtf8FileIsCodePage936AgainOnceTheCodePageHoldsItsText)
{
    const QString text = QStringLiteral("[playlist]\r\nnote=周杰伦\r\ndefaultlist=%1\r\nlistnumber=2\r\n");
    writeFile(rt::ToCP936(text.arg(QStringLiteral("晴天"))));
    const struct {
        const char *value;
        bool utf8;
    } writes[] = {{"Größe", true}, {"Coração", true}, {"Música", false}, {"Größe", true}, {"default", false}};
    for (const auto &w : writes) {
        SCOPED_TRACE(w.value);
        const QString value = QString::fromUtf8(w.value);
        ASSERT_TRUE(rt::WritePrivateProfileString("playlist", "defaultlist", value, path,
                                                  rt::TextCharsets::CP936OrUtf8));
        const QString after = text.arg(value);
        EXPECT_EQ(fileBytes(), w.utf8 ? "\xEF\xBB\xBF" + after.toUtf8() : rt::ToCP936(after));
        for (const auto &[key, expected] :
             {std::pair{"note", QStringLiteral("周杰伦")}, {"defaultlist", value}, {"listnumber", QStringLiteral("2")}})
            EXPECT_EQ(rt::GetPrivateProfileString("playlist", key, QString(), 256, path, rt::TextCharsets::CP936OrUtf8),
                      expected)
                << key;
    }
}

// A file that begins with the mark reads as UTF-8 where it may be UTF-8. No ASCII byte
// is part of a longer UTF-8 character, while the last byte of "中" (E4 B8 AD) or of
// "键" (E9 94 AE) would start a two-byte character of code page 936 and take the "="
// or "]" after it. Without the option the mark is three bytes of the first line, and
// the rest reads as code page 936, as always.
TEST_F(ProfileTest, AFileThatBeginsWithTheMarkReadsAsUtf8WhereItMayBeUtf8)
{
    const QByteArray utf8Name("Größe"); // UTF-8, as this source file
    writeFile("\xEF\xBB\xBF[播放]\r\n"
              "中=晴天\r\n"
              "Größe = \"x\"\r\n"
              "note=a🎵b\r\n"
              "n= 42x\r\n"
              "[中]\r\n"
              "键=值\r\n"
              "[s]\r\n"
              "name=" +
              utf8Name + "\r\n");
    using C = rt::TextCharsets;
    const struct {
        C charsets;
        const char *section, *key;
        int size;
        QString expected;
    } cases[] = {
        {C::CP936OrUtf8, "播放", "中", 256, QStringLiteral("晴天")},
        {C::CP936OrUtf8, "播放", "GRÖßE", 256, QStringLiteral("x")},
        {C::CP936OrUtf8, "中", "键", 256, QStringLiteral("值")},
        {C::CP936OrUtf8, "s", "name", 256, QStringLiteral("Größe")},
        // The cut: whole characters taking at most size - 1 bytes of code page 936.
        {C::CP936OrUtf8, "s", "name", 4, QStringLiteral("Grö")},
        {C::CP936OrUtf8, "播放", "中", 4, QStringLiteral("晴")},
        {C::CP936OrUtf8, "播放", "中", 2, QString()},
        {C::CP936OrUtf8, "播放", "note", 3, QStringLiteral("a🎵")},
        {C::CP936OrUtf8, "播放", "note", 2, QStringLiteral("a")},
        {C::CP936OrUtf8, "s", "missing", 3, QStringLiteral("<d")},
        // Without the option: the first section is hidden behind the mark.
        {C::CP936Only, "播放", "中", 256, "<default>"},
        {C::CP936Only, "s", "name", 256, rt::FromCP936(utf8Name)},
        {C::CP936Only, "s", "name", 4, rt::FromCP936(utf8Name.left(2))},
    };
    for (const auto &c : cases)
        EXPECT_EQ(rt::GetPrivateProfileString(QString::fromUtf8(c.section), QString::fromUtf8(c.key), "<default>",
                                              c.size, path, c.charsets),
                  c.expected)
            << c.section << "/" << c.key << " size " << c.size
            << (c.charsets == C::CP936Only ? " (code page 936)" : "");
    EXPECT_EQ(rt::GetPrivateProfileString("s", "missing", QStringLiteral("ööö"), 3, path, C::CP936OrUtf8),
              QStringLiteral("öö"));
    EXPECT_EQ(rt::GetPrivateProfileInt("播放", "n", 99, path, C::CP936OrUtf8), 42);
    EXPECT_EQ(rt::GetPrivateProfileInt("播放", "n", 99, path, C::CP936Only), 99);

    // A write finds "中" too, and keeps the file UTF-8.
    const QByteArray before = fileBytes();
    ASSERT_TRUE(rt::WritePrivateProfileString("播放", "中", "雨天", path, C::CP936OrUtf8));
    EXPECT_EQ(fileBytes(), QByteArray(before).replace("中=晴天", "中=雨天"));
}

// The configuration through writes, each checked in the bytes it leaves and read back.
// Bytes after the mark that are no UTF-8 are read line by line (rt::LineEncodings, a
// line that reads both ways as its block, an older block's first row whose UTF-8
// reading is no text of a newer one as code page 936), and while the file stays code
// page 936 every line keeps its bytes: code page 936 lines as they are ("小路" too, whose
// bytes are valid UTF-8), without the mark where no UTF-8 line is left, newer UTF-8
// lines behind the mark, unless a line would read back otherwise behind it: one written
// (the code page 936 bytes of "Bj枚rk" are "Björk" in UTF-8), or one that reads both
// ways whose block the write changed. A UTF-8 line with a damaged byte keeps its other
// letters, U+FFFD for that byte; where code page 936 holds the rest, the file stays
// code page 936 and keeps the line's bytes, the value reading "?" for that byte, before
// a write and after it alike; where the file is UTF-8, the line keeps its bytes behind
// the mark. A key whose value turned the file UTF-8 is found there again. A byte code
// page 936 cannot read stays as it was while the file is code page 936; once the file
// turned UTF-8 (U+FFFD for it) and the code page holds the text again, the file is code
// page 936 again, "?" for that byte. A second mark keeps its line from being a section
// in either character set, so a key written there reads back; where it begins a code
// page 936 text, the file is written in UTF-8, since its code page 936 bytes would
// begin as the file's own mark. Valid UTF-8 after the mark and older code page 936
// files are written as before.
TEST_F(ProfileTest, AFileKeepsItsTextThroughWritesWhateverStandsAfterItsMark)
{
    const QByteArray mark("\xEF\xBB\xBF");
    const QString text = QStringLiteral("[播放]\r\n中=%1\r\nk=%2\r\n");
    const auto cp936 = [&](const char *zhong, const char *k) {
        return rt::ToCP936(text.arg(QString::fromUtf8(zhong), QString::fromUtf8(k)));
    };
    const auto utf8 = [&](const char *zhong, const char *k) {
        return mark + text.arg(QString::fromUtf8(zhong), QString::fromUtf8(k)).toUtf8();
    };
    const QByteArray latin1("Gr\xF6\xDF"
                            "e Bj\xF6rk Caf\xE9 ");
    const QByteArray longLine = latin1.repeated((4 << 20) / latin1.size());
    const QByteArray longLineRead = rt::FromCP936(longLine).toUtf8();
    const QByteArray longLineAgain = QByteArray(longLine).replace('\xE9', '?');
    const QByteArray newerLines = QStringLiteral("[播放]\r\n中=晴天\r\n").toUtf8();
    const QByteArray joined = mark + "[a]\r\nk=1\r\n" + mark + "[\xE6\x92\xAD\xE6\x94\xBE]\r\n\xE4\xB8\xAD=x\r\n";
    const QByteArray shinian = rt::ToCP936(QStringLiteral("十年"));
    const QByteArray newerBlock =
        QStringLiteral("[播放]\r\n中=晴天\r\nk=O Amor é Lindo\r\nc=Side A · Track 1\r\n").toUtf8();
    const QByteArray olderBlock = "[old]\r\nw=" + shinian + "\r\nr=\xC2\xB7\r\ns=\xD0\xA1\xC2\xB7\r\n";
    // An older block that opens with "小路" and "未知", whose UTF-8 readings ("С·", "δ֪")
    // are no text of a newer block's, and "路" after them.
    const QByteArray olderUnknown = rt::ToCP936(QStringLiteral("[old]\r\nt=小路\r\nu=未知\r\n")) +
                                    "r=\xC2\xB7\r\nw=" + shinian + "\r\n";

    struct Write {
        const char *section, *key, *value;
        QByteArray bytes; // the file after the write
    };
    struct Read {
        const char *section, *key;
        QString value;
    };
    const struct {
        const char *name;
        QByteArray file;
        std::vector<Write> writes;
        std::vector<Read> reads; // after the writes
    } cases[] = {
        {"the mark before code page 936 rows",
         mark + cp936("晴天", "v"),
         {{"播放", "k", "w", cp936("晴天", "w")}},
         {{"播放", "中", "晴天"}, {"播放", "k", "w"}}},
        {"older code page 936 rows appended to newer UTF-8 ones: each line in its own, and kept",
         mark + newerLines + rt::ToCP936(QStringLiteral("k=雨天\r\n")),
         {{"播放", "x", "1", mark + newerLines + rt::ToCP936(QStringLiteral("k=雨天\r\n")) + "x=1\r\n"},
          {"播放", "k", "w", mark + newerLines + "k=w\r\nx=1\r\n"},
          // Code page 936 bytes that would read back as UTF-8 behind the mark ("Björk").
          {"播放", "k", "Bj枚rk", cp936("晴天", "Bj枚rk") + "x=1\r\n"}},
         {{"播放", "中", "晴天"}, {"播放", "x", "1"}}},
        {"a code page 936 line that is valid UTF-8 too",
         mark + cp936("晴天", "小路"),
         {{"播放", "x", "1", cp936("晴天", "小路") + "x=1\r\n"}},
         {{"播放", "k", "小路"}}},
        // The file turns UTF-8 ("ö"), the line keeps its byte behind the mark: the file
        // is read line by line again, every other line reading back as UTF-8 ("路" too,
        // whose code page 936 bytes read both ways).
        {"a Latin-1 byte in a UTF-8 line",
         mark + QStringLiteral("[播放]\r\n中=").toUtf8() + "Caf\xE9 Bj\xC3\xB6rk\r\n" +
             rt::ToCP936(QStringLiteral("k=雨天\r\nr=路\r\n")),
         {{"播放", "x", "1",
           mark + QStringLiteral("[播放]\r\n中=").toUtf8() + "Caf\xE9 Bj\xC3\xB6rk\r\n" +
               QStringLiteral("k=雨天\r\nr=路\r\nx=1\r\n").toUtf8()}},
         {{"播放", "中", "Caf\uFFFD Björk"}, {"播放", "k", "雨天"}, {"播放", "r", "路"}}},
        // Code page 936 holds the rest: the file stays so, "?" for the damaged bytes, until
        // a value turns it UTF-8.
        {"a cut character in a UTF-8 line",
         mark + QStringLiteral("[播放]\r\n中=晴").toUtf8() + "\xE5\xA4 " + QStringLiteral("周杰伦\r\n").toUtf8() +
             rt::ToCP936(QStringLiteral("k=雨天\r\n")),
         {{"播放", "k", "w",
           mark + QStringLiteral("[播放]\r\n中=晴").toUtf8() + "\xE5\xA4 " + QStringLiteral("周杰伦\r\n").toUtf8() +
               "k=w\r\n"},
          {"播放", "k", "Größe", utf8("晴?? 周杰伦", "Größe")}},
         {{"播放", "中", "晴?? 周杰伦"}}},
        // Rows of a newer block whose one letter above ASCII stands alone read as UTF-8,
        // "路" and "小路" of an older block as code page 936, and each keeps its bytes
        // and the mark through writes of other keys; a write that takes away the line
        // whose block they read as leaves them as they read, in code page 936.
        {"a newer block and an older one",
         mark + newerBlock + olderBlock,
         {{"old", "x", "1", mark + newerBlock + olderBlock + "x=1\r\n"},
          {"播放", "中", "w",
           rt::ToCP936(QStringLiteral("[播放]\r\n中=w\r\nk=O Amor é Lindo\r\nc=Side A · Track 1\r\n")) + olderBlock +
               "x=1\r\n"}},
         {{"播放", "k", "O Amor é Lindo"},
          {"播放", "c", "Side A · Track 1"},
          {"old", "r", "路"},
          {"old", "s", "小路"}}},
        {"a newer block and an older one opening with 小路 and 未知",
         mark + newerBlock + olderUnknown,
         {{"old", "x", "1", mark + newerBlock + olderUnknown + "x=1\r\n"},
          {"播放", "中", "w",
           rt::ToCP936(QStringLiteral("[播放]\r\n中=w\r\nk=O Amor é Lindo\r\nc=Side A · Track 1\r\n")) + olderUnknown +
               "x=1\r\n"}},
         {{"播放", "k", "O Amor é Lindo"},
          {"old", "t", "小路"},
          {"old", "u", "未知"},
          {"old", "r", "路"},
          {"old", "w", "十年"}}},
        // A write keeps the lines as the file has them only where every line reads back
        // as held. "Café" is UTF-8 and "路" after it reads as its block: the bytes stay,
        // all UTF-8 now. Where "路" reads as "十年" before it, keeping them would read it
        // as UTF-8 ("·"): all of the file goes in code page 936, "Café" too. So it does
        // where the file is read line by line, "路" then reading as "Café" after it.
        {"a code page 936 file but for \"Café\", \"路\" after it",
         mark + "[s]\r\nw=" + shinian + "\r\nk=Caf\xC3\xA9\r\n[t]\r\nc=\xC2\xB7\r\n",
         {{"s", "w", "x", mark + "[s]\r\nw=x\r\nk=Caf\xC3\xA9\r\n[t]\r\nc=\xC2\xB7\r\n"}},
         {{"s", "k", "Café"}, {"t", "c", "·"}}},
        {"a code page 936 file but for \"Café\", \"路\" before it",
         mark + "[s]\r\nw=" + shinian + "\r\nc=\xC2\xB7\r\n[t]\r\nk=Caf\xC3\xA9\r\n",
         {{"s", "w", "x", "[s]\r\nw=x\r\nc=\xC2\xB7\r\n[t]\r\nk=Caf\xA8\xA6\r\n"}},
         {{"s", "c", "路"}, {"t", "k", "Café"}}},
        {"the same, read line by line",
         mark + "[s]\r\nw=" + shinian + "\r\nc=\xC2\xB7\r\n[t]\r\nk=Caf\xC3\xA9\r\nz=" + shinian + "\r\n",
         {{"s", "w", "x", "[s]\r\nw=x\r\nc=\xC2\xB7\r\n[t]\r\nk=Caf\xA8\xA6\r\nz=" + shinian + "\r\n"}},
         {{"s", "c", "路"}, {"t", "k", "Café"}, {"t", "z", "十年"}}},
        {"the same, the newer ones holding letters code page 936 lacks",
         mark + QStringLiteral("[播放]\r\n中=Größe\r\n").toUtf8() + rt::ToCP936(QStringLiteral("k=雨天\r\n")),
         {{"播放", "x", "1", utf8("Größe", "雨天") + "x=1\r\n"},
          {"播放", "中", "晴天", cp936("晴天", "雨天") + "x=1\r\n"}},
         {{"播放", "k", "雨天"}}},
        {"a Chinese key behind that mark gets letters code page 936 lacks, twice",
         mark + cp936("晴天", "v"),
         {{"播放", "中", "Größe", utf8("Größe", "v")},
          {"播放", "中", "Björk", utf8("Björk", "v")},
          {"播放", "中", "雨天", cp936("雨天", "v")}},
         {{"播放", "中", "雨天"}, {"播放", "k", "v"}}},
        {"a byte code page 936 cannot read",
         cp936("晴天", "v") + "cafe=Caf\xE9\r\n",
         {{"播放", "中", "雨天", cp936("雨天", "v") + "cafe=Caf\xE9\r\n"}},
         {{"播放", "cafe", "Caf\uFFFD"}}},
        {"such a byte after the file turned UTF-8",
         cp936("晴天", "v") + "cafe=Caf\xE9\r\n",
         {{"播放", "中", "Größe", utf8("Größe", "v") + "cafe=Caf\xEF\xBF\xBD\r\n"},
          {"播放", "中", "晴天", cp936("晴天", "v") + "cafe=Caf?\r\n"}},
         {{"播放", "中", "晴天"}, {"播放", "cafe", "Caf?"}}},
        {"a second mark at a line's start",
         joined,
         {{"a", "new", "y", joined + "new=y\r\n"}},
         {{"a", "new", "y"}, {"a", "k", "1"}, {"播放", "中", "<default>"}}},
        {"a second mark right after the first, before bytes that are no UTF-8: each line in its own",
         mark + mark + "[s]\r\nk=\xFF\r\n",
         {{"s", "x", "1", mark + mark + "[s]\r\nk=\xEF\xBF\xBD\r\n[s]\r\nx=1\r\n"}},
         {{"s", "k", "<default>"}}},
        {"a 4 MB line of Latin-1 bytes after the mark",
         mark + "[s]\r\nk=v\r\nbig=" + longLine + "\r\n",
         {{"s", "k", "w", "[s]\r\nk=w\r\nbig=" + longLine + "\r\n"},
          {"s", "k", "Größe",
           mark +
               "[s]\r\nk=Gr\xC3\xB6\xC3\x9F"
               "e\r\nbig=" +
               longLineRead + "\r\n"},
          {"s", "k", "v", "[s]\r\nk=v\r\nbig=" + longLineAgain + "\r\n"}},
         {{"s", "k", "v"}}},
        {"valid UTF-8 after the mark",
         utf8("Größe", "v"),
         {{"播放", "k", "w", utf8("Größe", "w")}, {"播放", "中", "晴天", cp936("晴天", "w")}},
         {{"播放", "中", "晴天"}, {"播放", "k", "w"}}},
        {"an older code page 936 file",
         cp936("晴天", "v"),
         {{"播放", "k", "w", cp936("晴天", "w")}},
         {{"播放", "中", "晴天"}, {"播放", "k", "w"}}},
    };
    const auto shown = [](const QByteArray &bytes) {
        return bytes.size() < 200 ? bytes.toHex(' ').toStdString() : QByteArray::number(bytes.size()).toStdString();
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(c.file);
        for (const Write &w : c.writes) {
            SCOPED_TRACE(w.value);
            const QString section = QString::fromUtf8(w.section), key = QString::fromUtf8(w.key),
                          value = QString::fromUtf8(w.value);
            ASSERT_TRUE(rt::WritePrivateProfileString(section, key, value, path, rt::TextCharsets::CP936OrUtf8));
            const QByteArray bytes = fileBytes();
            EXPECT_TRUE(bytes == w.bytes) << shown(bytes) << "\nagainst\n" << shown(w.bytes);
            EXPECT_EQ(rt::GetPrivateProfileString(section, key, "<default>", 256, path, rt::TextCharsets::CP936OrUtf8),
                      value);
        }
        for (const Read &r : c.reads)
            EXPECT_EQ(rt::GetPrivateProfileString(QString::fromUtf8(r.section), QString::fromUtf8(r.key), "<default>",
                                                  256, path, rt::TextCharsets::CP936OrUtf8),
                      r.value)
                << r.section << "/" << r.key;
    }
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
