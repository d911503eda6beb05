// A web song whose play-list row knows neither title nor singer, played through the
// program with the real engine: from its start the row, the status line and the
// singer lookup show the song's text, whether the server serves the bytes of the
// song's own tags at once, late (as a distant server does), not by ranges, or late
// after answering the engine with the whole file; once its own tags have come, what
// the start took from the engine's text, or left unknown for want of it, follows them.
#include "../info/info_fixture.h"

#include "platform/mpv_engine.h"
#include "platform/vsflexgrid.h"
#include "platform/webtags.h"
#include "support/clips.h"
#include "support/served_song.h"

#include <QTemporaryDir>
#include <functional>

namespace {

const QString kUnknown = QStringLiteral("未知");

class WebSongTags : public InfoWindowsFixture {
protected:
    static void SetUpTestSuite() { rt::MpvEngine::SetDefaultOutputs(QStringLiteral("null"), QStringLiteral("null")); }
    void BeforeLoad() override { frmMain::SetEngineFactory(nullptr); } // the player makes its libmpv engine

    void SetUp() override
    {
        InfoWindowsFixture::SetUp();
        ::Menu->more[0].Checked = true;  // "显示歌手档案": a song that starts looks its singer up
        ::Menu->Sets[1].Checked = false; // short clips are no dead links here
        // Every singer is found, so that no lookup tries the other name source.
        server.route(QStringLiteral("/music.so"), FixtureResponse::Template(QStringLiteral("info/singer_search.html")));
        server.route(QStringLiteral("/singer/1.html"), FixtureResponse::Template(QStringLiteral("info/singer.html")));
    }

    // What the user sees of the song: the playing row's singer and title, the singer in
    // the status line, and the name the singer window looked up.
    static std::string Seen()
    {
        const QString status = frmMain->Echo1->Caption();
        const qsizetype dashes = status.lastIndexOf(QStringLiteral(" ----- "));
        const int row = int(PlayingRow);
        return QStringLiteral("%1 / %2 | %3 | %4")
            .arg(frmList->MSF->TextMatrix(row, 2), frmList->MSF->TextMatrix(row, 1),
                 dashes < 0 ? QStringLiteral("(no song in the status line: %1)").arg(status) : status.mid(dashes + 7),
                 LookupSinger)
            .toStdString();
    }

    // Whether the song has started: it plays, the status line says so, the singer has
    // been looked up.
    static bool Started()
    {
        return QTest::qWaitFor(
            [] {
                return frmMain->MP->playState() == rt::mpsPlaying &&
                       frmMain->Echo1->Caption().contains(QStringLiteral(" ----- ")) && !LookupSinger.isEmpty();
            },
            10000);
    }

    // Plays the address from the play-list row 2 of unknown title and singer (a song in
    // row 1 above it); what is seen once the song has started (the singer window has
    // looked up its singer) and once the song's own tags have been read, as "start" or
    // "start, then later". Meanwhile runs after the start, before late own tags come.
    std::string Played(const QString &url, bool ownTagsLate, const std::function<void()> &meanwhile = {})
    {
        VSFlexGrid &g = *frmList->MSF;
        const QStringList above{QStringLiteral("001"), QStringLiteral("一"), QStringLiteral("甲"),
                                QStringLiteral("01:00"), QStringLiteral("/music/above.mp3")};
        const QStringList song{QStringLiteral("002"), kUnknown, kUnknown, QStringLiteral("00:00"), url};
        for (int col = 0; col < 5; ++col) {
            g.setTextMatrix(1, col, above[col]);
            g.setTextMatrix(2, col, song[col]);
        }
        SingerFromTag = true; // the singer window takes the name the song gives
        LookupSinger.clear();
        g.setRow(2);
        frmList->MSF_DblClick();
        if (!Started())
            return "(the song did not start)";
        const std::string start = Seen();
        const auto *reader = frmMain->MP->findChild<rt::WebTagReader *>();
        if (ownTagsLate && reader->url() == url && !reader->isRunning())
            return "(own tags came before the start)";
        if (meanwhile)
            meanwhile();
        if (ownTagsLate && !ReleaseLateTags(server))
            return "(own tags not asked for)";
        if (!QTest::qWaitFor([reader] { return !reader->isRunning(); }, 10000))
            return "(own tags not read)";
        QTest::qWait(300); // a lookup made again
        const std::string later = Seen();
        frmMain->MP->controls.stop();
        return later == start ? start : start + ", then " + later;
    }

    QTemporaryDir dir;
};

TEST_F(WebSongTags, ARowOfUnknownTitleAndSingerShowsTheSongsTextFromItsStartOnEveryServer)
{
    const double seconds = 5.0;
    if (MakeMp3Clip(dir.path(), 0.2, QString(), QString(), QStringLiteral("probe.mp3")).isEmpty())
        GTEST_SKIP() << "lame is not installed";
    auto framed = [&](const char *name, const char *title, const char *singer, Id3TextBytes bytes) {
        return MakeMp3Clip(dir.path(), seconds, QString::fromUtf8(title), QString::fromUtf8(singer),
                           QString::fromUtf8(name), bytes);
    };
    auto trailed = [&](const char *name, const char *title, const char *singer) {
        const QString mp3 = MakeMp3Clip(dir.path(), seconds, QString(), QString(), QString::fromUtf8(name));
        return AppendId3v1Tag(mp3, QString::fromUtf8(title), QString::fromUtf8(singer)) ? mp3 : QString();
    };
    // Without ranges the engine cannot reach a trailer at the file's end, and neither
    // can the program: the row keeps "未知" and the lookup the row's singer. After the
    // whole file first the engine cannot reach it either, but the program can.
    const std::string noTrailer = "未知 / 未知 | 未知艺术家 | 未知";
    const struct {
        const char *what;
        QString file;
        std::string own;          // once the song's own tags have come
        std::string lateAtStart;  // at the start, the own tags late
        std::string withoutRanges; // at the start and after, without ranges (where the
                                   // engine cannot seek, as after the whole file first)
    } songs[] = {
        {"UTF-16 frames", framed("utf16.mp3", "Hoppípolla", "Sigur Rós", Id3TextBytes::Utf16),
         "Sigur Rós / Hoppípolla | Sigur Rós | Sigur Rós", "", ""},
        {"code page 936 in frames marked Latin-1", framed("cp936.mp3", "晴天", "周杰伦", Id3TextBytes::CodePage936),
         "周杰伦 / 晴天 | 周杰伦 | 周杰伦", "", ""},
        {"UTF-8 in frames marked Latin-1", framed("utf8.mp3", "Café del Mar", "Beyoncé", Id3TextBytes::Utf8),
         "Beyoncé / Café del Mar | Beyoncé | Beyoncé", "", ""},
        // Western words in Latin-1 that code page 936 pairs as readily ("F黵 Elise", "Bj鰎k").
        {"Western words in Latin-1 in frames marked Latin-1",
         framed("latin1.mp3", "Für Elise", "Björk", Id3TextBytes::Latin1), "Björk / Für Elise | Björk | Björk", "", ""},
        // One character between ASCII letters ("台" is CC A8, "TÌ¨K").
        {"Chinese beside ASCII letters in frames marked Latin-1",
         framed("mixed.mp3", "T台K歌", "Kiss我Baby", Id3TextBytes::CodePage936),
         "Kiss我Baby / T台K歌 | Kiss我Baby | Kiss我Baby", "", ""},
        // Chinese beside ASCII letters beside a Chinese singer ("說" is D5 66, "Õf").
        {"Chinese beside ASCII letters and a Chinese singer in frames marked Latin-1",
         framed("love.mp3", "Love說", "周杰倫", Id3TextBytes::CodePage936), "周杰倫 / Love說 | 周杰倫 | 周杰倫", "",
         ""},
        {"Chinese beside ASCII letters and a Chinese singer in a trailer",
         trailed("love-trailer.mp3", "Love說", "周杰倫"), "周杰倫 / Love說 | 周杰倫 | 周杰倫", "", noTrailer},
        // Two accented letters inside a word pair as GB2312 ("Cora玢o").
        {"Western words in UTF-16 frames", framed("utf16-words.mp3", "Canção", "Coração", Id3TextBytes::Utf16),
         "Coração / Canção | Coração | Coração", "", ""},
        // Pairs beyond GB2312 (張 is 8F 88, 別 84 65).
        {"traditional characters in frames marked Latin-1",
         framed("traditional.mp3", "吻別", "張學友", Id3TextBytes::CodePage936), "張學友 / 吻別 | 張學友 | 張學友", "",
         ""},
        // Pairs beyond GB2312 without such a byte ("靜" is EC 6F, "ìo"): the engine's
        // text until the song's own tags come, but beside a plainly Chinese field.
        {"traditional characters in frames marked Latin-1, no byte of 0x80 to 0x9F",
         framed("traditional-ec.mp3", "靜夜", "梁靜茹", Id3TextBytes::CodePage936), "梁靜茹 / 靜夜 | 梁靜茹 | 梁靜茹",
         "", ""},
        {"a traditional character in frames marked Latin-1, no byte of 0x80 to 0x9F, beside ASCII",
         framed("traditional-ec-ascii.mp3", "靜", "S.H.E", Id3TextBytes::CodePage936), "S.H.E / 靜 | S.H.E | S.H.E",
         "S.H.E / ìo | S.H.E | S.H.E", "S.H.E / ìo | S.H.E | S.H.E"},
        {"code page 936 in a trailer", trailed("trailer.mp3", "晴天", "周杰伦"), "周杰伦 / 晴天 | 周杰伦 | 周杰伦", "",
         noTrailer},
        // The engine takes these bytes for UTF-8 ("½", "æ"), as it would a frame's.
        {"code page 936 in a trailer, bytes that form UTF-8", trailed("utf8-like.mp3", "忙", "陆"), "陆 / 忙 | 陆 | 陆",
         "½ / æ | ½ | ½", noTrailer},
    };
    for (const auto &song : songs) {
        SCOPED_TRACE(song.what);
        ASSERT_FALSE(song.file.isEmpty());
        const std::string lateAtStart = song.lateAtStart.empty() ? song.own : song.lateAtStart;
        const std::string withoutRanges = song.withoutRanges.empty() ? song.own : song.withoutRanges;
        const std::string served = Played(ServedSong(server, song.file, Serving::Ranges), false);
        EXPECT_TRUE(served == song.own || served == lateAtStart + ", then " + song.own) << "ranges: " << served;
        EXPECT_EQ(Played(ServedSong(server, song.file, Serving::LateRanges), true),
                  lateAtStart == song.own ? song.own : lateAtStart + ", then " + song.own)
            << "ranges answered late";
        EXPECT_EQ(Played(ServedSong(server, song.file, Serving::NoRanges), false), withoutRanges) << "no ranges";
        // The engine cannot seek either, but the reading gets its ranges once the engine
        // holds the whole file: the row, the status line and the lookup follow the
        // song's own tags, also where the engine had no text for them.
        EXPECT_EQ(Played(ServedSong(server, song.file, Serving::WholeFirst), true),
                  withoutRanges == song.own ? withoutRanges : withoutRanges + ", then " + song.own)
            << "the whole file first";
    }
}

// The row that plays the song follows its own tags when they come after a delete
// above it has moved it, and after the song was played again (stop, play, or its row
// double-clicked) before they came, as after its first start; so does the status line.
TEST_F(WebSongTags, ThePlayingRowFollowsTheSongsOwnTagsAfterADeleteAboveOrAReplay)
{
    const QString mp3 = MakeMp3Clip(dir.path(), 5.0, QString(), QString(), QStringLiteral("utf8-like.mp3"));
    if (mp3.isEmpty())
        GTEST_SKIP() << "lame is not installed";
    // The engine takes these code page 936 bytes for UTF-8 ("½", "æ").
    ASSERT_TRUE(AppendId3v1Tag(mp3, QStringLiteral("忙"), QStringLiteral("陆")));
    const auto deleteAbove = [this] {
        frmList->MSF->setRow(1);
        frmList->MSF->setRowSel(1);
        dialogs->answerMsgBox(rt::vbOK);
        ::Menu->mnuDels_Click(0);
    };
    const auto playAgain = [] {
        frmMain->I1_Click(4); // stop
        LookupSinger.clear();
        frmMain->I1_Click(2); // play
        ASSERT_TRUE(Started());
    };
    // The row's double-click takes the song's title and singer from the row, which
    // holds the engine's text now: the status line shows that at the start.
    const auto doubleClickAgain = [] {
        LookupSinger.clear();
        frmList->MSF->setRow(int(PlayingRow));
        frmList->MSF_DblClick();
        ASSERT_TRUE(Started());
    };
    const struct {
        const char *meanwhile;
        std::function<void()> step;
        int row; // the song's row once its own tags have come
    } cases[] = {{"nothing", {}, 2},
                 {"a delete above", deleteAbove, 1},
                 {"stop, play", playAgain, 2},
                 {"the row double-clicked again", doubleClickAgain, 2}};
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.meanwhile);
        // An address of its own: the player keeps a song's own tags for its address.
        const QString copy = dir.filePath(QStringLiteral("song%1.mp3").arg(++n));
        ASSERT_TRUE(QFile::copy(mp3, copy));
        EXPECT_EQ(Played(ServedSong(server, copy, Serving::LateRanges), true, c.step),
                  "½ / æ | ½ | ½, then 陆 / 忙 | 陆 | 陆");
        EXPECT_EQ(PlayingRow, c.row);
    }
}

} // namespace
