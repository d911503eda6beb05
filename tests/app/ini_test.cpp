// The INI-file class over the profile-string functions.
#include "app/iniCLS.h"
#include "platform/cp936.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The text ReadString and WriteString leave in ErrorMsg when no file is named, or when the name is
// only blanks.
const QString NoFile = QStringLiteral("没有指定 INI 文件");

// Each test gets its own temporary folder, so the files written in one test never reach another.
class IniTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // This initialiser reads dir, so dir must stay declared above path; otherwise it would run on
    // an unconstructed QTemporaryDir.
    QString path = dir.filePath(QStringLiteral("config.ini"));
    iniCLS ini;

    // The ASSERT inside a void helper only leaves the helper; the test goes on and fails later on
    // the file's bytes.
    void writeFile(const QByteArray &bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray fileBytes()
    {
        QFile f(path);
        // A file that cannot be opened gives a marker rather than empty bytes, so it never passes
        // for an empty file.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
};

TEST_F(IniTest, ANewObjectNamesNoFileAndTouchesNothing)
{
    EXPECT_EQ(ini.ErrorMsg, "");
    EXPECT_FALSE(ini.WriteString("s", "k", "v"));
    EXPECT_EQ(ini.ErrorMsg, NoFile);
    ini.ErrorMsg.clear();
    // The size is in and out: ReadString writes its default of 50 back even when it fails.
    rt::Long size = 0;
    EXPECT_EQ(ini.ReadString("s", "k", size), "");
    EXPECT_EQ(ini.ErrorMsg, NoFile);
    EXPECT_EQ(size, 50); // set before the file check

    // The name is trimmed, so a name of only blanks counts as no name at all.
    ini.SpecifyIni(QStringLiteral("   "));
    EXPECT_FALSE(ini.WriteString("s", "k", "v"));
    EXPECT_EQ(ini.ErrorMsg, NoFile);
}

TEST_F(IniTest, TheFileNameIsTrimmedAndAWriteCreatesTheFile)
{
    // The blanks around the path are dropped. Written sections and keys keep the case they were
    // given, while reads match either case.
    ini.SpecifyIni("  " + path + "  ");
    ASSERT_TRUE(ini.WriteString("defaultsets", "forceupdate", "true"));
    EXPECT_EQ(ini.ErrorMsg, "");
    EXPECT_EQ(fileBytes(), "[defaultsets]\r\nforceupdate=true\r\n");
    EXPECT_EQ(ini.ReadString("DefaultSets", "ForceUpdate"), "true");
}

// A missing key, section or file is not an error; each read clears the error left by an earlier
// call.
TEST_F(IniTest, AMissingKeyReadsEmptyWithoutAnError)
{
    writeFile("[s]\r\nk=v\r\n");
    ini.SpecifyIni(path);
    ini.ErrorMsg = QStringLiteral("old");
    EXPECT_EQ(ini.ReadString("s", "nokey"), "");
    EXPECT_EQ(ini.ErrorMsg, "");
    EXPECT_EQ(ini.ReadString("nosection", "k"), "");
    ini.SpecifyIni(dir.filePath("nofile.ini"));
    EXPECT_EQ(ini.ReadString("s", "k"), "");
    EXPECT_EQ(ini.ErrorMsg, "");
}

TEST_F(IniTest, ReadsAreCutToSizeLessOneBytes)
{
    const QString chinese = QStringLiteral("周杰伦的歌"); // 10 bytes
    writeFile("[s]\r\nlong=" + QByteArray(60, 'a') + "\r\nzh=" + rt::ToCP936(chinese) + "\r\n");
    ini.SpecifyIni(path);
    // With the default size of 50, at most 50 - 1 = 49 of the 60 bytes come back.
    EXPECT_EQ(ini.ReadString("s", "long"), QString(49, 'a'));
    rt::Long size = 100;
    EXPECT_EQ(ini.ReadString("s", "long", size), QString(60, 'a'));
    // A large enough size returns the whole value and is left as it was.
    EXPECT_EQ(size, 100);
    size = 8; // 7 bytes: three whole characters and half of the fourth
    EXPECT_EQ(ini.ReadString("s", "zh", size), QStringLiteral("周杰伦"));
}

// Junk lines and lines with no "=" are kept. A new key goes after the section's last non-blank
// line, ahead of the blank line that separates it from the next section.
TEST_F(IniTest, WritesReplaceInPlaceAddAtTheSectionEndAndKeepJunk)
{
    writeFile("junk at the top\r\n"
              "[Play]\r\n"
              "TypeMode=3\r\n"
              "??? not a key\r\n"
              "\r\n"
              "[lrc]\r\n"
              "forecolor=1\r\n");
    ini.SpecifyIni(path);
    // Keys match without regard to case, and the replaced line keeps the "TypeMode" spelling the
    // file already had.
    ASSERT_TRUE(ini.WriteString("play", "typemode", "4"));
    ASSERT_TRUE(ini.WriteString("PLAY", "volume", QStringLiteral("四十")));
    EXPECT_EQ(fileBytes(), "junk at the top\r\n"
                           "[Play]\r\n"
                           "TypeMode=4\r\n"
                           "??? not a key\r\n"
                           "volume=" +
                               rt::ToCP936(QStringLiteral("四十")) +
                               "\r\n"
                               "\r\n"
                               "[lrc]\r\n"
                               "forecolor=1\r\n");
    EXPECT_EQ(ini.ReadString("play", "volume"), QStringLiteral("四十"));
}

TEST_F(IniTest, AFailedWriteSaysSo)
{
    // The folder does not exist, so the write cannot create the file.
    ini.SpecifyIni(dir.filePath("no/such/folder/config.ini"));
    EXPECT_FALSE(ini.WriteString("s", "k", "v"));
    EXPECT_EQ(ini.ErrorMsg, QStringLiteral("写入失败"));
}

// An update composes the writes in memory and replaces the file once, with the very
// bytes that the same writes give one by one.
TEST_F(IniTest, AnUpdateWritesOnceTheBytesOfTheWritesOneByOne)
{
    // The null array stands for no file. The other starts cover a missing final line end, LF-only
    // lines, blanks around "=", a comment, a quoted value and raw non-ASCII bytes.
    const QByteArray starts[] = {
        QByteArray(), // no file
        "junk at the top\r\n[Play]\r\nTypeMode=3\r\n??? not a key\r\n\r\n[lrc]\r\nforecolor=1",
        "[playmode]\nvolume = 7 \n[x]\r\n; comment=1\r\nk=\"quoted\"\r\n",
        "[\xD6\xDC]\r\n\xBD\xDC=\xC2\xD7\r\n",
    };
    // The writes include a value holding CRLF, an empty value, an empty section name and a key
    // written twice.
    const struct {
        const char *section, *key, *value;
    } writes[] = {
        {"play", "typemode", "4"},     {"playmode", "volume", "40"}, {"x", "k", "new\r\nline"},
        {"lrc", "showcolor", "65280"}, {"new", "key", ""},           {"", "nameless", "v"},
        {"play", "typemode", "5"},
    };
    int n = 0;
    for (const QByteArray &start : starts) {
        SCOPED_TRACE(n);
        const QString one = dir.filePath(QStringLiteral("one%1.ini").arg(n));
        // The counter goes up only after both names are built, so each pair of files shares one
        // number.
        const QString held = dir.filePath(QStringLiteral("held%1.ini").arg(n++));
        for (const QString &p : {one, held}) {
            // For the no-file start, neither file is created, and both objects begin from nothing.
            if (start.isNull())
                continue;
            QFile f(p);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(start);
        }
        iniCLS byOne, atOnce;
        byOne.SpecifyIni(one);
        atOnce.SpecifyIni(held);
        atOnce.BeginUpdate();
        for (const auto &w : writes) {
            const QString section = QString::fromLatin1(w.section), key = QString::fromLatin1(w.key),
                          value = QString::fromLatin1(w.value);
            // Inside an update, each write must report the same result as the same write done
            // directly.
            EXPECT_EQ(atOnce.WriteString(section, key, value), byOne.WriteString(section, key, value)) << w.key;
        }
        QFile heldFile(held);
        // Until EndUpdate, the held file keeps its starting bytes, or stays absent.
        EXPECT_EQ(heldFile.exists(), !start.isNull()) << "nothing is written before the end";
        if (!start.isNull()) {
            ASSERT_TRUE(heldFile.open(QIODevice::ReadOnly));
            EXPECT_EQ(heldFile.readAll(), start);
            heldFile.close();
        }
        EXPECT_TRUE(atOnce.EndUpdate());
        QFile a(one), b(held);
        ASSERT_TRUE(a.open(QIODevice::ReadOnly));
        ASSERT_TRUE(b.open(QIODevice::ReadOnly));
        // The file written once must match, byte for byte, the file written call by call.
        EXPECT_EQ(b.readAll(), a.readAll());
    }
    // An update that cannot be written says so and leaves nothing.
    ini.SpecifyIni(dir.filePath("no/such/folder/config.ini"));
    ini.BeginUpdate();
    // During an update a write only changes memory, so the missing folder shows up only at
    // EndUpdate.
    EXPECT_TRUE(ini.WriteString("s", "k", "v"));
    EXPECT_FALSE(ini.EndUpdate());
    EXPECT_EQ(ini.ErrorMsg, QStringLiteral("写入失败"));
}

// A file named with UTF-8 allowed takes it in every read and write, an update's too:
// a value code page 936 cannot hold turns the file into UTF-8 after the mark.
TEST_F(IniTest, AFileThatMayBeUtf8IsSoInEveryReadAndWrite)
{
    const QString one = dir.filePath(QStringLiteral("one.ini")), held = dir.filePath(QStringLiteral("held.ini"));
    const QString name = QStringLiteral("Größe");
    iniCLS byOne, atOnce;
    byOne.SpecifyIni(one, rt::TextCharsets::CP936OrUtf8);
    atOnce.SpecifyIni(held, rt::TextCharsets::CP936OrUtf8);
    atOnce.BeginUpdate();
    for (iniCLS *ini : {&byOne, &atOnce}) {
        EXPECT_TRUE(ini->WriteString("playlist", "listnumber", "3"));
        EXPECT_TRUE(ini->WriteString("playlist", "defaultlist", name));
    }
    EXPECT_TRUE(atOnce.EndUpdate());
    // The byte order mark comes first, followed by CRLF lines. Values are UTF-8 because "Größe"
    // cannot be held in code page 936.
    const QByteArray expected = "\xEF\xBB\xBF[playlist]\r\nlistnumber=3\r\ndefaultlist=" + name.toUtf8() + "\r\n";
    for (const QString &p : {one, held}) {
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), expected) << p.toStdString();
    }
    for (iniCLS *ini : {&byOne, &atOnce}) {
        // Read back through the same option, both files give the text and the number as written,
        // with no error.
        EXPECT_EQ(ini->ReadString("playlist", "defaultlist"), name);
        EXPECT_EQ(ini->ReadInt("playlist", "listnumber"), 3);
        EXPECT_EQ(ini->ErrorMsg, "");
    }
    // Named again without the option, the file is code page 936: the mark hides its
    // first section.
    byOne.SpecifyIni(one);
    EXPECT_EQ(byOne.ReadString("playlist", "defaultlist"), "");
    EXPECT_EQ(byOne.ReadInt("playlist", "listnumber"), 0);
    // This error comes from ReadInt, which reports a missing key; ReadString stays silent about
    // it.
    EXPECT_EQ(byOne.ErrorMsg, QStringLiteral("不能读取"));
}

TEST_F(IniTest, ReadIntTellsZeroFromMissing)
{
    writeFile("[n]\r\nzero=0\r\nten=10\r\nword=abc\r\n");
    ini.SpecifyIni(path);
    struct Case {
        const char *key;
        rt::Long value;
        const char *error;
    } cases[] = {{"zero", 0, ""}, {"ten", 10, ""}, {"word", 0, ""}, {"missing", 0, "不能读取"}};
    for (const Case &c : cases) {
        ini.ErrorMsg.clear();
        EXPECT_EQ(ini.ReadInt("n", QString::fromLatin1(c.key)), c.value) << c.key;
        EXPECT_EQ(ini.ErrorMsg, QString::fromUtf8(c.error)) << c.key;
    }
    // ReadInt neither clears an earlier error nor asks for a file.
    ini.ErrorMsg = QStringLiteral("earlier");
    EXPECT_EQ(ini.ReadInt("n", "ten"), 10);
    EXPECT_EQ(ini.ErrorMsg, QStringLiteral("earlier"));
    iniCLS unnamed;
    unnamed.ErrorMsg = QStringLiteral("earlier");
    // An object with no file gives 0 and the read error, not the no-file text.
    EXPECT_EQ(unnamed.ReadInt("n", "ten"), 0);
    EXPECT_EQ(unnamed.ErrorMsg, QStringLiteral("不能读取"));
}

} // namespace
