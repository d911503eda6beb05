// Lyrics files: the validity check, tag times, and loading a song's lyrics into the
// display (deleting what is unusable, never anything outside the lyrics folder).
#include "player/main_window_fixture.h"

#include "lyrics/lrcfiles.h"
#include "platform/lrc.h"

#include <QFile>

namespace {

// A lyrics file of n time-tag lines, the last at lastSeconds, padded past 300
// characters; extra lines go first.
QStringList Lyrics(int n, double lastSeconds, const QStringList &extra = {})
{
    QStringList lines = extra;
    for (int i = 0; i < n; ++i) {
        const double t = (i + 1 == n) ? lastSeconds : lastSeconds * i / n;
        const int m = static_cast<int>(t) / 60;
        const double s = t - m * 60;
        lines << QStringLiteral("[%1:%2]这是第%3行歌词 line of the song")
                     .arg(m, 2, 10, QLatin1Char('0'))
                     .arg(s, 5, 'f', 2, QLatin1Char('0'))
                     .arg(i + 1);
    }
    return lines;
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
        CurrentTitle.clear();
        LrcOffset = 0;
        LrcLoaded = false;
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
        {"16 time-tag lines", Lyrics(16, 200), true},
        {"15 time-tag lines", Lyrics(15, 200), false},
        {"a one-digit minute key", Lyrics(16, 200, {QStringLiteral("[1:02.03]歌词")}), false},
        {"title and zero offset tags", Lyrics(16, 200, {QStringLiteral("[ti:Song]"), QStringLiteral("[offset:0]")}), true},
        {"an offset of -1500", Lyrics(16, 200, {QStringLiteral("[offset:-1500]")}), true},
        {"web page markup", Lyrics(16, 200, {QStringLiteral("<DIV class=x>")}), false},
    };
    for (const auto &c : cases) {
        WriteProgramFile(QStringLiteral("Lrc/t.lrc"), c.lines);
        EXPECT_EQ(CheckLrcFile(rt::AppPath() + QStringLiteral("Lrc/t.lrc")), c.valid) << c.what;
    }
    // Lines separated by line feeds only are one line.
    QFile f(rt::AppPath() + QStringLiteral("Lrc/lf.lrc"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(Lyrics(20, 200).join(QLatin1Char('\n')).toUtf8());
    f.close();
    EXPECT_FALSE(CheckLrcFile(f.fileName()));
    EXPECT_FALSE(CheckLrcFile(rt::AppPath() + QStringLiteral("Lrc/missing.lrc")));
}

TEST_F(LyricsFiles, TagTimes)
{
    EXPECT_FLOAT_EQ(ParseLrcTag(QStringLiteral("01:23.45")), 83.45f);
    EXPECT_FLOAT_EQ(ParseLrcTag(QStringLiteral("10:00.00")), 0.f); // ten minutes or later count 0
    EXPECT_FLOAT_EQ(ParseLrcTag(QStringLiteral("ti:Song")), 0.f);
    EXPECT_FLOAT_EQ(ParseLrcTag(QStringLiteral("00:61")), 0.f);
    ParseLrcTag(QStringLiteral("OFFSET:500"));
    EXPECT_EQ(LrcOffset, 500);
    ParseLrcTag(QStringLiteral("offset:0"));
    EXPECT_EQ(LrcOffset, 500); // zero changes nothing
}

TEST_F(LyricsFiles, LoadsAFileOfAMinuteOrMoreAndDeletesShorterOnes)
{
    Playing();
    WriteProgramFile(QStringLiteral("Lrc/晴天.lrc"), Lyrics(16, 59.9));
    LoadLrc();
    EXPECT_FALSE(LrcLoaded);
    EXPECT_FALSE(QFile::exists(File(CurrentTitle)));

    WriteProgramFile(QStringLiteral("Lrc/晴天.lrc"), Lyrics(16, 60.0, {QStringLiteral("[offset:-1500]")}));
    LoadLrc();
    EXPECT_TRUE(LrcLoaded);
    EXPECT_FLOAT_EQ(LrcLength, 60.f);
    EXPECT_EQ(LrcOffset, -1500);
    EXPECT_EQ(LrcFilePath, File(CurrentTitle));
    EXPECT_EQ(frmLrc->LRC1->LoadedFile(), File(CurrentTitle));
}

TEST_F(LyricsFiles, AValidFileWaitsWhileThePlayerDoesNotPlay)
{
    WriteProgramFile(QStringLiteral("Lrc/晴天.lrc"), Lyrics(16, 200));
    LoadLrc();
    EXPECT_FALSE(LrcLoaded);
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
    Menu->Sets[6].Checked = true;
    LoadLrc();
    EXPECT_EQ(frmLrc->LRC1->MessageLines().value(0), QStringLiteral("搜索歌词,请稍候..."));
}

TEST_F(LyricsFiles, ATitleThatCannotNameAFileTouchesNothing)
{
    Playing();
    WriteProgramFile(QStringLiteral("victim.lrc"), {QStringLiteral("not lyrics")});
    CurrentTitle = QStringLiteral("../victim");
    EXPECT_EQ(File(CurrentTitle), QString());
    LoadLrc();
    EXPECT_TRUE(QFile::exists(rt::AppPath() + QStringLiteral("victim.lrc")));
    EXPECT_FALSE(LrcLoaded);
}

} // namespace
