// Lyrics files: the validity check, tag times, and loading a song's lyrics into the
// display (deleting what is unusable, never anything outside the lyrics folder).
#include "player/main_window_fixture.h"

#include "app/grids.h"
#include "lyrics/lrcfiles.h"
#include "lyrics/lyrics_pages.h"
#include "platform/cp936.h"
#include "platform/lrc.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTest>
#include <QTimer>
#include <functional>

namespace {

// A lyrics file whose first line is a tag, its lines ended by CR LF.
QString TaggedFirst()
{
    return LyricsLines(20, 200, {QStringLiteral("[ti:晴天]")}).join(QStringLiteral("\r\n"));
}

// The least a valid file holds, 16 time-tag lines, the first of them first in the file.
QString SixteenTagLines()
{
    return LyricsLines(15, 200, {QStringLiteral("[00:00.00]晴天")}).join(QStringLiteral("\r\n"));
}

// Text as a file in UTF-16, led by its byte-order mark.
QByteArray Utf16(const QString &text, QStringConverter::Encoding encoding)
{
    QStringEncoder encoder(encoding, QStringConverter::Flag::WriteBom);
    return encoder.encode(text);
}

class LyricsFiles : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        fm = &LoadMain();
        engine = dynamic_cast<ScriptedEngine *>(fm->MP->engine());
        ASSERT_NE(engine, nullptr);
        Menu->Sets[6].Checked = false;
        CurrentTitle = QStringLiteral("晴天");
        LrcOffset = 0;
        LrcLoaded = false;
    }
    void TearDown() override
    {
        ResetSharedState();
        MainWindowFixture::TearDown();
    }
    void Playing()
    {
        fm->MP->setURL(QStringLiteral("/tmp/song.mp3"));
        engine->started();
        engine->loaded(240);
        engine->restarted();
        ASSERT_EQ(fm->MP->playState(), rt::mpsPlaying);
    }
    QString File(const QString &title) { return LyricsFilePath(title); }
    static void WriteRaw(const QString &path, const QByteArray &bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    static QByteArray Read(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    class frmMain *fm = nullptr;
    ScriptedEngine *engine = nullptr;
};

TEST_F(LyricsFiles, ValidityRules)
{
    struct Case {
        const char *what;
        QStringList lines;
        bool valid;
    } cases[] = {
        {"16 time-tag lines", LyricsLines(16, 200), true},
        {"15 time-tag lines", LyricsLines(15, 200), false},
        {"a one-digit minute key", LyricsLines(16, 200, {QStringLiteral("[1:02.03]歌词")}), false},
        {"title and zero offset tags",
         LyricsLines(16, 200, {QStringLiteral("[ti:Song]"), QStringLiteral("[offset:0]")}), true},
        {"an offset of -1500", LyricsLines(16, 200, {QStringLiteral("[offset:-1500]")}), true},
        {"web page markup", LyricsLines(16, 200, {QStringLiteral("<DIV class=x>")}), false},
    };
    for (const auto &c : cases) {
        WriteProgramFile(QStringLiteral("Lrc/t.lrc"), c.lines);
        EXPECT_EQ(CheckLrcFile(rt::AppPath() + QStringLiteral("Lrc/t.lrc")), c.valid) << c.what;
    }
    // Lines ended by line feeds alone, or by carriage returns alone, count as lines.
    const struct {
        const char *what;
        QByteArray bytes;
        bool valid;
    } raw[] = {
        {"LF only", rt::ToCP936(LyricsLines(20, 200).join(QLatin1Char('\n'))), true},
        {"CR only", rt::ToCP936(LyricsLines(20, 200).join(QLatin1Char('\r'))), true},
        {"LF only, 15 tag lines", rt::ToCP936(LyricsLines(15, 200).join(QLatin1Char('\n')) + QStringLiteral("\n")),
         false},
        {"binary", QByteArray(4096, '\0') + QByteArray(400, '\xff'), false},
        {"invalid code page 936", QByteArray("[00:01.00]\x81\x20\xfe\r\n").repeated(40), true},
        {"full of [", QByteArray(100000, '['), false},
        {"tagless", QByteArray("la la la\r\n").repeated(100), false},
        {"absurd numbers",
         rt::ToCP936(LyricsLines(20, 200, {QStringLiteral("[99999999999:00]"), QStringLiteral("[offset:1e99]")})
                         .join(QStringLiteral("\r\n"))),
         true},
        {"minutes of three digits", rt::ToCP936(LyricsLines(20, 200, {QStringLiteral("[100:05.00]终曲")}).join(u'\n')),
         true},
        // A byte-order mark names the encoding; it never hides the first line's tag.
        {"UTF-8 with a mark, a tag first", "\xEF\xBB\xBF" + SixteenTagLines().toUtf8(), true},
        {"UTF-16 LE with a mark", Utf16(SixteenTagLines(), QStringConverter::Utf16LE), true},
        {"UTF-16 BE with a mark", Utf16(SixteenTagLines(), QStringConverter::Utf16BE), true},
    };
    for (const auto &c : raw) {
        QFile f(rt::AppPath() + QStringLiteral("Lrc/raw.lrc"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.bytes);
        f.close();
        EXPECT_EQ(CheckLrcFile(f.fileName()), c.valid) << c.what;
    }
    EXPECT_FALSE(CheckLrcFile(rt::AppPath() + QStringLiteral("Lrc/missing.lrc")));
    // Past what a lyrics file can be, a file is not read at all.
    QFile huge(rt::AppPath() + QStringLiteral("Lrc/huge.lrc"));
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    const QByteArray block = rt::ToCP936(LyricsLines(20, 200).join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    while (huge.size() <= 16 * 1024 * 1024)
        huge.write(block);
    huge.close();
    EXPECT_FALSE(CheckLrcFile(huge.fileName()));
}

TEST_F(LyricsFiles, TagTimes)
{
    const struct {
        const char *body;
        float seconds;
    } cases[] = {
        {"01:23.45", 83.45f},
        {"ti:Song", 0.f},
        {"00:61", 0.f},
        {"-1:05", 0.f},
        // Minutes of any number of digits.
        {"10:00.00", 600.f},
        {"123:04.5", 7384.5f},
        {"99999999999:00", 6e12f},
        {"1000000000000000000000000000000000000000:00", 0.f}, // no time a single can hold
    };
    for (const auto &c : cases)
        EXPECT_FLOAT_EQ(ParseLrcTag(QString::fromUtf8(c.body)), c.seconds) << c.body;
    ParseLrcTag(QStringLiteral("OFFSET:500"));
    EXPECT_EQ(LrcOffset, 500);
    ParseLrcTag(QStringLiteral("offset:0"));
    EXPECT_EQ(LrcOffset, 500); // zero changes nothing
    ParseLrcTag(QStringLiteral("offset:99999999999999"));
    EXPECT_EQ(LrcOffset, 500); // no number a Long can hold
}

TEST_F(LyricsFiles, LoadsAFileOfAMinuteOrMoreAndDeletesShorterOnes)
{
    Playing();
    QStringList late; // every tag at ten minutes or later
    for (int i = 0; i < 20; ++i)
        late << QStringLiteral("[1%1:%2.00]十分钟以后的歌词 a late line").arg(i % 10).arg(10 + i);
    const struct {
        const char *what;
        QStringList lines;
        bool loaded;
        float length;
    } cases[] = {
        {"59.9 s", LyricsLines(16, 59.9), false, 0},
        {"tags at 10:00 and later", late, true, 19 * 60 + 29},
        {"an hour and forty minutes", LyricsLines(16, 100 * 60 + 5), true, 100 * 60 + 5},
        {"60.0 s", LyricsLines(16, 60.0, {QStringLiteral("[offset:-1500]")}), true, 60},
    };
    for (const auto &c : cases) {
        LrcOffset = 0;
        LrcLength = 0;
        WriteProgramFile(QStringLiteral("Lrc/晴天.lrc"), c.lines);
        ASSERT_TRUE(CheckLrcFile(File(CurrentTitle))) << c.what;
        LoadLrc();
        EXPECT_EQ(LrcLoaded, c.loaded) << c.what;
        EXPECT_EQ(QFile::exists(File(CurrentTitle)), c.loaded) << c.what;
        if (c.loaded)
            EXPECT_FLOAT_EQ(LrcLength, c.length) << c.what;
    }
    EXPECT_EQ(LrcOffset, -1500);
    EXPECT_EQ(LrcFilePath, File(CurrentTitle));
    EXPECT_EQ(frmLrc->LRC1->LoadedFile(), File(CurrentTitle));
}

// The loader reads a file by its byte-order mark as the display does: a file that
// begins with a tag loads, and is neither deleted nor changed.
TEST_F(LyricsFiles, AFileWithAByteOrderMarkLoadsAsTheDisplayReadsIt)
{
    Playing();
    const struct {
        const char *what;
        QByteArray bytes;
    } cases[] = {
        {"UTF-8", "\xEF\xBB\xBF" + TaggedFirst().toUtf8()},
        {"UTF-16 LE", Utf16(TaggedFirst(), QStringConverter::Utf16LE)},
        {"UTF-16 BE", Utf16(TaggedFirst(), QStringConverter::Utf16BE)},
        {"code page 936", rt::ToCP936(TaggedFirst())},
    };
    for (const auto &c : cases) {
        WriteRaw(File(CurrentTitle), c.bytes);
        LrcLength = 0;
        LoadLrc();
        EXPECT_TRUE(LrcLoaded) << c.what;
        EXPECT_FLOAT_EQ(LrcLength, 200.f) << c.what;
        EXPECT_EQ(frmLrc->LRC1->InfoTag(QStringLiteral("ti")), QStringLiteral("晴天")) << c.what;
        EXPECT_EQ(Read(File(CurrentTitle)), c.bytes) << c.what;
    }
}

TEST_F(LyricsFiles, AValidFileWaitsWhileThePlayerDoesNotPlay)
{
    WriteProgramFile(QStringLiteral("Lrc/晴天.lrc"), LyricsLines(16, 200));
    LoadLrc();
    EXPECT_FALSE(LrcLoaded);
    EXPECT_TRUE(QFile::exists(File(CurrentTitle)));

    // While the song buffers, the media's own title names the second file, which
    // loads without waiting.
    fm->MP->setURL(QStringLiteral("/tmp/song.mp3"));
    engine->started();
    engine->setMetadata(QStringLiteral("title"), QStringLiteral("Sunny Day"));
    engine->buffering(true, 10);
    ASSERT_NE(fm->MP->playState(), rt::mpsPlaying);
    WriteProgramFile(QStringLiteral("Lrc/Sunny Day.lrc"), LyricsLines(16, 120));
    LoadLrc();
    EXPECT_TRUE(LrcLoaded);
    EXPECT_EQ(LrcFilePath, File(QStringLiteral("Sunny Day")));
    EXPECT_TRUE(QFile::exists(File(CurrentTitle)));
}

TEST_F(LyricsFiles, NothingLoadedShowsTheNoteOrSearches)
{
    Playing();
    LoadLrc();
    EXPECT_FALSE(LrcLoaded);
    EXPECT_EQ(frmLrc->LRC1->LoadedFile(), QString());
    EXPECT_TRUE(frmLrc->LRC1->ShowingMessage());
    EXPECT_EQ(frmLrc->LRC1->MessageLines().value(0), QStringLiteral("       自动下载歌词功能未启用!"));
    // With automatic download the search starts: it says so, and with the window
    // hidden it returns at once; shown, it answers (here no engine has an address).
    Menu->Sets[6].Checked = true;
    frmLrc->Hide();
    LoadLrc();
    EXPECT_EQ(frmLrc->LRC1->MessageLines().value(0), QStringLiteral("搜索歌词,请稍候..."));
    frmLrc->Show();
    LoadLrc();
    EXPECT_EQ(frmLrc->LRC1->MessageLines().value(0), QStringLiteral("暂无匹配歌词!"));
}

TEST_F(LyricsFiles, ATitleTouchesOnlyItsOwnFile)
{
    Playing();
    const QStringList others = {QStringLiteral("Lrc/Why.lrc"), QStringLiteral("Lrc/Whyx.lrc"),
                                QStringLiteral("Lrc/Why1.lrc"), QStringLiteral("victim.lrc"),
                                QStringLiteral("Lrc/b.lrc")};
    for (const QString &f : others)
        WriteProgramFile(f, {QStringLiteral("not lyrics")});
    const auto othersStay = [&](const char *title) {
        for (const QString &f : others)
            EXPECT_TRUE(QFile::exists(rt::AppPath() + f)) << title << " " << qPrintable(f);
    };

    // "?" and "*" are characters of the name, never patterns.
    CurrentTitle = QStringLiteral("Why?");
    LoadLrc();
    othersStay("Why? without its file");
    WriteProgramFile(QStringLiteral("Lrc/Why?.lrc"), {QStringLiteral("<html>not lyrics</html>")});
    LoadLrc();
    EXPECT_FALSE(QFile::exists(File(CurrentTitle)));
    othersStay("Why? with a bad file");

    // Titles that cannot name a file in the folder have no lyrics file at all.
    for (const char *title : {"../victim", "a/b", "x\\b", "c:b", "*"}) {
        CurrentTitle = QString::fromUtf8(title);
        LoadLrc();
        EXPECT_FALSE(LrcLoaded) << title;
        othersStay(title);
    }
    EXPECT_EQ(File(QStringLiteral("../victim")), QString());
    EXPECT_EQ(File(QStringLiteral("a/b")), QString());
    // ".." makes "...lrc", a name inside the folder like any other.
    EXPECT_EQ(File(QStringLiteral("..")), rt::AppPath() + QStringLiteral("Lrc/...lrc"));
}

TEST_F(LyricsFiles, AFileThatAppearsOrGoesIsSeenOnceTheFolderReports)
{
    const QString path = File(QStringLiteral("later"));
    QDir().mkpath(rt::AppPath() + QStringLiteral("Lrc"));
    const auto seen = [&](bool exists) {
        return QTest::qWaitFor([&] { return LyricsFileExists(path) == exists; }, 2000);
    };
    EXPECT_FALSE(LyricsFileExists(path));
    WriteProgramFile(QStringLiteral("Lrc/later.lrc"), {QStringLiteral("[00:01.00]x")});
    EXPECT_TRUE(seen(true)) << "a new file";
    QFile::rename(path, path + QStringLiteral(".old"));
    EXPECT_TRUE(seen(false)) << "renamed away";
    QFile::rename(path + QStringLiteral(".old"), path);
    EXPECT_TRUE(seen(true)) << "renamed back";
    QFile::remove(path);
    EXPECT_TRUE(seen(false)) << "removed";

    // Without the folder every call looks; the folder made later is watched.
    QDir(rt::AppPath() + QStringLiteral("Lrc")).removeRecursively();
    EXPECT_TRUE(seen(false));
    QDir().mkpath(rt::AppPath() + QStringLiteral("Lrc"));
    WriteProgramFile(QStringLiteral("Lrc/later.lrc"), {QStringLiteral("[00:01.00]x")});
    EXPECT_TRUE(seen(true));
    QFile::remove(path);
    EXPECT_TRUE(seen(false));
}

// ---- The offset written back ---------------------------------------------------------

class LyricsOffset : public LyricsFiles {
protected:
    // The offset saved into path, the file of the lyrics shown.
    QString Save(rt::Long offset, const QString &path)
    {
        LrcOffset = offset;
        LrcFilePath = path;
        LrcLoaded = true;
        dialogs->clear();
        dialogs->answerMsgBox(rt::vbOK);
        SaveOffsetToLrc();
        if (dialogs->records().size() != 1)
            return QStringLiteral("<%1 boxes>").arg(dialogs->records().size());
        const rt::DialogRecord &box = dialogs->records()[0];
        EXPECT_EQ(box.buttonsPart(), rt::vbOKOnly);
        EXPECT_TRUE(box.flags & rt::vbSystemModal);
        EXPECT_EQ(box.iconPart(), box.title == QStringLiteral("Error") ? rt::vbExclamation : rt::vbInformation);
        return box.title + QLatin1Char('|') + box.prompt;
    }
};

TEST_F(LyricsOffset, TheFirstOffsetTagIsReplacedElseOneGoesBeforeTheFirstTimeTag)
{
    const QString ok = QStringLiteral("操作已成功|offset已成功写入并保存!");
    const struct {
        const char *what;
        QByteArray file;
        rt::Long offset;
        QString written;
    } cases[] = {
        {"first offset tag replaced", "[ti:Song]\r\n[OFFSET:100] keep\r\n[00:01.00]a\r\n[offset:7]\r\n", 500,
         "[ti:Song]\r\n[offset:500] keep\r\n[00:01.00]a\r\n[offset:7]\r\n\r\n"},
        {"inserted before a time tag of minute 0x", "[ti:Song]\r\n[10:00.00]late\r\n[ 01:02]b\r\n[00:03]c\r\n", -1500,
         "[ti:Song]\r\n[10:00.00]late\r\n[offset:-1500]\r\n[ 01:02]b\r\n[00:03]c\r\n\r\n"},
        {"line feeds only", "[ti:Song]\n[00:01]a\n", 0, "[ti:Song]\r\n[offset:0]\r\n[00:01]a\r\n\r\n"},
        {"no time tag", "[ti:Song]\r\nwords", 250, "[ti:Song]\r\nwords\r\n\r\n"},
    };
    const QString path = File(CurrentTitle);
    for (const auto &c : cases) {
        WriteRaw(path, c.file);
        EXPECT_EQ(Save(c.offset, path), ok) << c.what;
        EXPECT_EQ(Read(path), c.written.toUtf8()) << c.what;
    }
}

TEST_F(LyricsOffset, TheFileKeepsItsEncodingAndItsMark)
{
    const QString lyrics = QStringLiteral("[ti:晴天]\r\n[00:01.00]故事的小黄花\n");
    const QString written = QStringLiteral("[ti:晴天]\r\n[offset:500]\r\n[00:01.00]故事的小黄花\r\n\r\n");
    const struct {
        const char *what;
        std::function<QByteArray(const QString &)> encode;
    } cases[] = {
        {"code page 936", [](const QString &t) { return rt::ToCP936(t); }},
        {"UTF-8", [](const QString &t) { return "\xEF\xBB\xBF" + t.toUtf8(); }},
        {"UTF-16 LE", [](const QString &t) { return Utf16(t, QStringConverter::Utf16LE); }},
        {"UTF-16 BE", [](const QString &t) { return Utf16(t, QStringConverter::Utf16BE); }},
    };
    const QString path = File(CurrentTitle);
    for (const auto &c : cases) {
        WriteRaw(path, c.encode(lyrics));
        EXPECT_EQ(Save(500, path), QStringLiteral("操作已成功|offset已成功写入并保存!")) << c.what;
        EXPECT_EQ(Read(path), c.encode(written)) << c.what;
    }
}

// A file whose text would not come back byte for byte (bytes its encoding cannot read)
// is refused whole.
TEST_F(LyricsOffset, AFileThatWouldNotComeBackUnchangedIsRefused)
{
    const QByteArray lines = rt::ToCP936(LyricsLines(20, 200).join(QStringLiteral("\r\n")));
    const struct {
        const char *what;
        QByteArray bytes;
    } cases[] = {
        {"code page 936 with a stray byte", lines + "\r\n[00:59.00]\x81\x20\xff\r\n"},
        {"UTF-8 with a broken sequence", "\xEF\xBB\xBF" + lines + "\r\n\xC3\x28\r\n"},
        {"UTF-16 cut in a character", Utf16(QString::fromLatin1(lines), QStringConverter::Utf16LE) + "["},
    };
    const QString path = File(CurrentTitle);
    for (const auto &c : cases) {
        WriteRaw(path, c.bytes);
        EXPECT_EQ(Save(500, path), QStringLiteral("Error|写入offset时发生未知错误!")) << c.what;
        EXPECT_EQ(Read(path), c.bytes) << c.what;
    }
}

// After a song with lyrics, one without: the offset goes nowhere, least of all into
// the earlier song's file.
TEST_F(LyricsOffset, NothingIsWrittenWhileNoLyricsAreLoaded)
{
    WriteProgramFile(QStringLiteral("Lrc/晴天.lrc"), LyricsLines(20, 200));
    const QByteArray sunny = ReadProgramFile(QStringLiteral("Lrc/晴天.lrc"));
    AddSongToPlayList(QStringLiteral("晴天"), QStringLiteral("周杰伦"), QStringLiteral("04:29"),
                      QStringLiteral("/tmp/sunny.mp3"), false);
    AddSongToPlayList(QStringLiteral("稻香"), QStringLiteral("周杰伦"), QStringLiteral("03:43"),
                      QStringLiteral("/tmp/rice.mp3"), false);
    const auto play = [&](int row) {
        frmList->MSF->setRow(row);
        frmList->MSF_DblClick();
        engine->playThrough(240);
    };
    const auto saveRefused = [&](const char *when) {
        LrcOffset = 1500;
        dialogs->clear();
        dialogs->answerMsgBox(rt::vbOK);
        SaveOffsetToLrc();
        ASSERT_EQ(dialogs->records().size(), 1u) << when;
        EXPECT_EQ(dialogs->records()[0].prompt,
                  QStringLiteral("发生错误!可能原因:无媒体载入\\无匹配歌词\\空的文件路径"))
            << when;
        EXPECT_EQ(ReadProgramFile(QStringLiteral("Lrc/晴天.lrc")), sunny) << when;
    };
    play(1);
    LoadLrc();
    ASSERT_TRUE(LrcLoaded);
    // The next song starts while the lyrics window is hidden: no lyrics load runs...
    frmLrc->Hide();
    play(2);
    saveRefused("after the song start");
    // ... or its lyrics load fails...
    LoadLrc();
    ASSERT_FALSE(LrcLoaded);
    saveRefused("after a failed load");
    // ... or it starts while the earlier song's lyrics are being loaded (the load lets
    // the windows work in its middle): those lyrics are not the new song's.
    frmLrc->Show();
    play(1);
    ASSERT_TRUE(LrcLoaded);
    QTimer::singleShot(0, [] {
        frmList->MSF->setRow(2);
        frmList->MSF_DblClick();
    });
    LoadLrc();
    ASSERT_EQ(CurrentTitle, QStringLiteral("稻香"));
    EXPECT_FALSE(LrcLoaded);
    EXPECT_EQ(frmLrc->LRC1->LoadedFile(), QString());
    saveRefused("after a song start in the middle of a load");
}

TEST_F(LyricsOffset, ASavedOffsetIsReadByTheNextLoad)
{
    Playing();
    for (rt::Long offset : {500, -1500}) {
        WriteProgramFile(QStringLiteral("Lrc/晴天.lrc"), LyricsLines(20, 200, {QStringLiteral("[ti:晴天]")}));
        ASSERT_EQ(Save(offset, File(CurrentTitle)), QStringLiteral("操作已成功|offset已成功写入并保存!"));
        EXPECT_TRUE(CheckLrcFile(File(CurrentTitle)));
        LrcOffset = 0;
        LoadLrc();
        EXPECT_TRUE(LrcLoaded);
        EXPECT_EQ(LrcOffset, offset);
    }
}

TEST_F(LyricsOffset, FailuresSaySoAndLeaveTheFileWhole)
{
    const QString noFile = QStringLiteral("Error|发生错误!可能原因:无媒体载入\\无匹配歌词\\空的文件路径");
    const QString failed = QStringLiteral("Error|写入offset时发生未知错误!");
    EXPECT_EQ(Save(500, QString()), noFile);
    EXPECT_EQ(Save(500, QStringLiteral("   ")), noFile);
    EXPECT_EQ(Save(500, File(QStringLiteral("missing"))), noFile);
    EXPECT_FALSE(QFile::exists(File(QStringLiteral("missing"))));

    // An offset tag without its "]" cannot be rewritten.
    const QByteArray cut = "[offset:100\r\n[00:01]a\r\n";
    WriteRaw(File(CurrentTitle), cut);
    EXPECT_EQ(Save(500, File(CurrentTitle)), failed);
    EXPECT_EQ(Read(File(CurrentTitle)), cut);

    // A file the writer cannot replace (its name leaves no room for the writer's own
    // temporary name beside it) stays as it was.
    const QString longName = File(QString(246, QLatin1Char('a')));
    ASSERT_FALSE(longName.isEmpty());
    const QByteArray lyrics = rt::ToCP936(LyricsLines(20, 200).join(QStringLiteral("\r\n")));
    WriteRaw(longName, lyrics);
    EXPECT_EQ(Save(500, longName), failed);
    EXPECT_EQ(Read(longName), lyrics);
}

} // namespace
