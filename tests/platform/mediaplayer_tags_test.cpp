// The text the media player control gives for a song's title and singer: the engine's,
// or the song's own tags read from its bytes (a local file's at once, a web song's in
// the background), asked for when the program asks, at the song's start, from servers
// that serve the song's bytes at once, late, or not by ranges.
#include "platform/filetags.h"
#include "platform/mediaplayer.h"
#include "platform/mpv_engine.h"
#include "platform/webtags.h"
#include "support/clips.h"
#include "support/fixture_server.h"
#include "support/scripted_engine.h"
#include "support/served_song.h"
#include "support/tag_bytes.h"

#include <QFile>
#include <QHash>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {

struct ScriptedPlayer {
    ScriptedEngine *engine = new ScriptedEngine;
    WindowsMediaPlayer player{std::unique_ptr<rt::MediaEngine>(engine)};
};

// "singer / title" as the player gives them now.
std::string Shown(const WindowsMediaPlayer &player)
{
    return (player.currentMedia.getItemInfo(QStringLiteral("Author")) + QStringLiteral(" / ") +
            player.currentMedia.getItemInfo(QStringLiteral("Title")))
        .toStdString();
}

// Where the song has no tags of its own to read (a file that is not there, a stream
// of another scheme), the engine's text is given as it is: not decoded again.
TEST(MediaPlayerStates, ItemInfoIsTheEnginesTextWhereTheSongHasNoOwnTags)
{
    const QString texts[] = {QStringLiteral("邓丽君"),    QStringLiteral(" Plain Singer "), QStringLiteral("Björk"),
                             QStringLiteral("Sigur Rós"), QStringLiteral("Beyonc\u00e9"),   QString()};
    for (const QString &address : {QStringLiteral("/music/song.mp3"), QStringLiteral("rtsp://127.0.0.1:1/song")}) {
        for (const QString &text : texts) {
            ScriptedPlayer s;
            s.player.setURL(address);
            s.engine->playThrough(100);
            s.engine->setMetadata(QStringLiteral("artist"), text);
            s.engine->setMetadata(QStringLiteral("title"), QStringLiteral("Song"));
            EXPECT_EQ(s.player.currentMedia.getItemInfo(QStringLiteral("Author")), text) << text.toStdString();
            EXPECT_EQ(s.player.currentMedia.getItemInfo(QStringLiteral("Title")), QStringLiteral("Song"));
        }
    }
}

// A web song's own tags are read in the background: until its bytes have come the
// engine's text stands, then the song's own; an address given after it drops the
// reading, whose bytes, coming later, write nothing.
TEST(MediaPlayerStates, AWebSongsOwnTagsComeInTheBackgroundForTheNewestAddress)
{
    auto song = [](const char *title) { return QByteArray(1000, '\x55') + Id3v1Trailer(CP(title), {}); };
    FixtureServer server;
    ASSERT_TRUE(server.start());
    server.route("/older.mp3", FixtureResponse::Stall(300, FixtureResponse::Bytes(song("陆"), "audio/mpeg")));
    server.route("/newer.mp3", FixtureResponse::Bytes(song("路"), "audio/mpeg"));
    ScriptedPlayer s;
    s.player.setURL(server.url("/older.mp3"));
    s.player.setURL(server.url("/newer.mp3"));
    s.engine->playThrough(100);
    s.engine->setMetadata(QStringLiteral("title"), QStringLiteral("·")); // code page 936 "路" read as UTF-8
    EXPECT_EQ(s.player.currentMedia.getItemInfo(QStringLiteral("Title")), QStringLiteral("·"));
    EXPECT_TRUE(QTest::qWaitFor(
        [&s] { return s.player.currentMedia.getItemInfo(QStringLiteral("Title")) == QStringLiteral("路"); }, 5000));
    QTest::qWait(500); // past the older song's answer
    EXPECT_EQ(s.player.currentMedia.getItemInfo(QStringLiteral("Title")), QStringLiteral("路"));
}

// A web song's own tags are read once the engine has opened it and knows its size in
// bytes, whether or not it knows its length yet, and either can seek in it (its server
// serves byte ranges) or its read-ahead has left Going: it holds all of it (a host that
// answers the engine's first request with the whole file and no byte ranges leaves it
// unable to seek, and a server without ranges too), its cache is full before the end
// (such a song larger than the cache), or it runs ahead of real time as a download's
// (such a song from a slow host). Not before, so that no second connection can
// take the stream from the engine (a station that declares a false size is one the
// engine cannot seek in and whose read-ahead goes on). A radio station that declares
// no size (the engine may guess a length for it, and seek in what it holds) gets no
// request of the reading.
TEST(MediaPlayerStates, AWebSongsOwnTagsAreReadOnceTheEngineKnowsTheSongsSize)
{
    FixtureServer server;
    ASSERT_TRUE(server.start());
    const QByteArray song = QByteArray(1000, '\x55') + Id3v1Trailer(CP("陆"), {});
    server.route("/song.mp3", FixtureResponse::Bytes(song, "audio/mpeg"));
    using rt::ReadAhead;
    enum When { AtOnce, OnceLeftGoing, Never };
    const struct {
        const char *name;
        qint64 size;
        double duration;
        bool seekable;
        ReadAhead whenOpened, later; // where the engine's read-ahead stands, then leaves Going
        When read;
    } cases[] = {
        {"a song", song.size(), 100, true, ReadAhead::Going, ReadAhead::Whole, AtOnce},
        {"a song whose length is not known yet", song.size(), 0, true, ReadAhead::Going, ReadAhead::Whole, AtOnce},
        {"a song it cannot seek in", song.size(), 100, false, ReadAhead::Going, ReadAhead::Whole, OnceLeftGoing},
        {"a song it cannot seek in, its length not known yet", song.size(), 0, false, ReadAhead::Going,
         ReadAhead::Whole, OnceLeftGoing},
        {"a song it cannot seek in, larger than its cache", song.size(), 100, false, ReadAhead::Going, ReadAhead::Full,
         OnceLeftGoing},
        {"a song it cannot seek in, from a slow host", song.size(), 100, false, ReadAhead::Going,
         ReadAhead::Downloading, OnceLeftGoing},
        {"a song it cannot seek in, its read-ahead going on", song.size(), 100, false, ReadAhead::Going,
         ReadAhead::Going, Never},
        {"a song it cannot seek in, held whole when opened", song.size(), 100, false, ReadAhead::Whole,
         ReadAhead::Whole, AtOnce},
        {"a song it cannot seek in, its cache full when opened", song.size(), 100, false, ReadAhead::Full,
         ReadAhead::Full, AtOnce},
        {"a station, a guessed length", -1, 100, true, ReadAhead::Going, ReadAhead::Whole, Never},
        {"a station", -1, 0, false, ReadAhead::Going, ReadAhead::Full, Never},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedPlayer s;
        s.engine->size = c.size;
        const auto *reader = s.player.findChild<rt::WebTagReader *>();
        s.player.setURL(server.url("/song.mp3"));
        s.engine->ahead = c.whenOpened;
        s.engine->started();
        EXPECT_FALSE(reader->isRunning()) << "before the engine has opened it";
        s.engine->loaded(c.duration, c.seekable);
        EXPECT_EQ(reader->isRunning(), c.read == AtOnce);
        s.engine->setDuration(200);
        s.engine->restarted();
        s.engine->buffering(false, 100);
        EXPECT_EQ(reader->isRunning(), c.read == AtOnce) << "playing";
        s.engine->readAheadLeavesGoing(c.later);
        EXPECT_EQ(reader->isRunning(), c.read != Never) << "once the read-ahead has left Going";
    }
}

// The engine watches its read-ahead only while a web song's reading of its own tags
// waits for it: not for a local song, a song it can seek in or a station that declares
// no size; for a song it cannot seek in until the read-ahead leaves Going (and the
// reading begins), the song ends, is stopped or another address is given.
TEST(MediaPlayerStates, TheEngineWatchesItsReadAheadOnlyWhileAReadingWaitsForIt)
{
    FixtureServer server;
    ASSERT_TRUE(server.start());
    server.route("/song.mp3", FixtureResponse::Bytes(QByteArray(1000, '\x55'), "audio/mpeg"));
    enum Step {
        OpenLocal,
        OpenWeb,
        OpenOther,
        Opened,
        OpenedSeekable,
        Plays,
        Downloads,
        Whole,
        Full,
        Stop,
        Play,
        Ends
    };
    constexpr auto On = rt::ReadAheadWatch::On, Off = rt::ReadAheadWatch::Off;
    constexpr qint64 kSong = 1000, kNoSize = -1, kFalseSize = 2147483647;
    const struct {
        const char *name;
        qint64 size;
        std::vector<std::pair<Step, rt::ReadAheadWatch>> steps; // each step, then the watch
    } cases[] = {
        {"a local song", kSong, {{OpenLocal, Off}, {Opened, Off}, {Plays, Off}, {Whole, Off}}},
        {"a web song it can seek in", kSong, {{OpenWeb, Off}, {OpenedSeekable, Off}, {Plays, Off}}},
        {"a web song held whole", kSong, {{OpenWeb, Off}, {Opened, On}, {Plays, On}, {Whole, Off}, {Plays, Off}}},
        {"a web song larger than the cache", kSong, {{OpenWeb, Off}, {Opened, On}, {Plays, On}, {Full, Off}}},
        {"a web song from a slow host", kSong, {{OpenWeb, Off}, {Opened, On}, {Plays, On}, {Downloads, Off}}},
        {"a station without a size", kNoSize, {{OpenWeb, Off}, {Opened, Off}, {Plays, Off}}},
        {"a station with a false size", kFalseSize, {{OpenWeb, Off}, {Opened, On}, {Plays, On}, {Stop, Off}}},
        {"a stop, then play again", kSong, {{OpenWeb, Off}, {Opened, On}, {Stop, Off}, {Play, Off}, {Opened, On}}},
        {"a new address", kSong, {{OpenWeb, Off}, {Opened, On}, {OpenOther, Off}, {Plays, Off}}},
        {"the song's end", kSong, {{OpenWeb, Off}, {Opened, On}, {Ends, Off}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedPlayer s;
        s.engine->size = c.size;
        int n = 0;
        for (const auto &[step, watch] : c.steps) {
            switch (step) {
            case OpenLocal:
                s.player.setURL(QStringLiteral("/music/song.mp3"));
                break;
            case OpenWeb:
                s.player.setURL(server.url("/song.mp3"));
                break;
            case OpenOther:
                s.player.setURL(server.url("/other.mp3"));
                break;
            case Opened:
            case OpenedSeekable:
                s.engine->started();
                s.engine->loaded(100, step == OpenedSeekable);
                break;
            case Plays:
                s.engine->restarted();
                s.engine->buffering(false, 100);
                break;
            case Downloads:
                s.engine->readAheadLeavesGoing(rt::ReadAhead::Downloading);
                break;
            case Whole:
                s.engine->readAheadLeavesGoing(rt::ReadAhead::Whole);
                break;
            case Full:
                s.engine->readAheadLeavesGoing(rt::ReadAhead::Full);
                break;
            case Stop:
                s.player.controls.stop();
                break;
            case Play:
                s.player.controls.play();
                break;
            case Ends:
                s.engine->ended(rt::MediaEvent::Eof);
                break;
            }
            EXPECT_EQ(s.engine->watch, watch) << "after step " << ++n;
        }
    }
}

// Until an MP3's own tags have been read, and where they cannot be, the engine's text
// of a frame marked Latin-1 (the Latin-1 letters of its bytes) is read as such a frame
// is: UTF-8 or code page 936 where the rule reads its bytes so; other formats' text,
// and text the rule leaves, are the engine's.
TEST(MediaPlayerStates, AnMp3sEngineTextIsReadAsAFrameMarkedLatin1UntilItsOwnTagsAreRead)
{
    const struct {
        const char *format, *engine, *shown;
    } cases[] = {
        {"mp3", "ÖÜ½ÜÂ×", "周杰伦"},  {"mp3", "Ã¦", "忙"},     {"mp3", "CafÃ© del Mar", "Café del Mar"},
        {"mp3", "Björk", "Björk"},    {"mp3", "Café", "Café"}, {"mp3", "周杰伦", "周杰伦"},
        {"flac", "ÖÜ½ÜÂ×", "ÖÜ½ÜÂ×"}, {"wav", "Ã¦", "Ã¦"},     {"", "Ã¦", "Ã¦"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.format) + " " + c.engine);
        ScriptedPlayer s;
        s.engine->format = QString::fromUtf8(c.format);
        s.player.setURL(QStringLiteral("rtsp://127.0.0.1:1/song")); // no own tags to read
        s.engine->playThrough(100);
        s.engine->setMetadata(QStringLiteral("artist"), QString::fromUtf8(c.engine));
        EXPECT_EQ(s.player.currentMedia.getItemInfo(QStringLiteral("Author")).toStdString(), c.shown);
    }
    // A local file's own tags are read when first asked for: its fields are those, and
    // a field they do not hold is the engine's, read the same way.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("song.mp3"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(1000, '\x55') + Id3v1Trailer(CP("晴天"), {}));
    f.close();
    ScriptedPlayer s;
    s.engine->format = QStringLiteral("mp3");
    s.player.setURL(path);
    s.engine->playThrough(100);
    s.engine->setMetadata(QStringLiteral("title"), QStringLiteral("ÇçÌì"));
    s.engine->setMetadata(QStringLiteral("artist"), QStringLiteral("Ã¦"));
    EXPECT_EQ(Shown(s.player), "忙 / 晴天");
}

// The player tells when a web song's own tags have come, once, for the newest address
// only, and not for a server that could not serve them.
TEST(MediaPlayerStates, ItemInfoChangeTellsWhenAWebSongsOwnTagsHaveCome)
{
    const QByteArray song = QByteArray(1000, '\x55') + Id3v1Trailer(CP("陆"), CP("忙"));
    FixtureServer server;
    ASSERT_TRUE(server.start());
    FixtureResponse late = FixtureResponse::Bytes(song, "audio/mpeg");
    late.holdHeadRange = true;
    FixtureResponse whole = FixtureResponse::Bytes(song, "audio/mpeg");
    whole.ranges = false;
    server.route("/late.mp3", late);
    server.route("/whole.mp3", whole);
    server.route("/older.mp3", FixtureResponse::Bytes(song, "audio/mpeg"));

    ScriptedPlayer s;
    s.engine->format = QStringLiteral("mp3");
    QStringList told;
    s.player.ItemInfoChange = [&] { told << QString::fromStdString(Shown(s.player)); };
    s.player.setURL(server.url("/older.mp3"));
    s.player.setURL(server.url("/late.mp3"));
    s.engine->playThrough(100);
    s.engine->setMetadata(QStringLiteral("title"), QStringLiteral("½")); // code page 936 "陆" read as UTF-8
    s.engine->setMetadata(QStringLiteral("artist"), QStringLiteral("æ"));
    EXPECT_EQ(Shown(s.player), "æ / ½");
    QTest::qWait(100);
    EXPECT_TRUE(told.isEmpty());
    ASSERT_TRUE(ReleaseLateTags(server));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !told.isEmpty(); }, 5000));
    QTest::qWait(200);
    EXPECT_EQ(told, QStringList{QStringLiteral("忙 / 陆")});

    told.clear();
    s.player.setURL(server.url("/whole.mp3"));
    s.engine->playThrough(100);
    const auto *reader = s.player.findChild<rt::WebTagReader *>();
    ASSERT_TRUE(QTest::qWaitFor([reader] { return !reader->isRunning(); }, 5000));
    QTest::qWait(100);
    EXPECT_TRUE(told.isEmpty());
}

// ---------------------------------------------------------------------------
// Real playback through libmpv

class MediaPlayerTags : public ::testing::Test {
protected:
    static void SetUpTestSuite() { rt::MpvEngine::SetDefaultOutputs(QStringLiteral("null"), QStringLiteral("null")); }
    QTemporaryDir dir;

    // Songs play past the reading of their own tags.
    static constexpr double kSeconds = 4.0;

    // The singer and the title the player gives for a file or address once it plays
    // (when the program asks), then once a web song's own tags have been read, as
    // "singer / title", or "singer / title, then singer / title" when they differ. With
    // ownTagsLate, the song's own tags must not have come at its start.
    std::string PlayedTags(const QString &address, bool ownTagsLate = false)
    {
        WindowsMediaPlayer player;
        player.setURL(address);
        if (!QTest::qWaitFor([&] { return player.playState() == 3; }, 8000))
            return "(does not play)";
        const std::string start = Shown(player);
        const auto *reader = player.findChild<rt::WebTagReader *>();
        if (ownTagsLate && reader->url() == address && !reader->isRunning())
            return "(own tags came before the start)";
        if (ownTagsLate && !ReleaseLateTags(server))
            return "(own tags not asked for)";
        if (!QTest::qWaitFor([reader] { return !reader->isRunning(); }, 20000))
            return "(own tags not read)";
        const std::string later = Shown(player);
        player.controls.stop();
        return later == start ? start : start + ", then " + later;
    }

    // The same text for the file on every path: from its path and served with ranges
    // once its own tags have come; at its start and after with late ranges, without
    // ranges and from a host that answers the engine with the whole file first, where a
    // song whose own tags have not come shows the engine's text read as a frame marked
    // Latin-1 (atStart, when that is not the same text). Where the engine cannot seek
    // (without ranges, the whole file first) it reads nothing at the file's end
    // (withoutRanges: " / " for a trailer or a RIFF INFO list after the sound). Without
    // ranges the song's own tags cannot be read either; the host that answers the whole
    // file first serves them, and they give the fields they hold, also those the
    // engine's text lacks (wholeFirstLater: what shows once they have come, when that
    // is not shown; " / " for a RIFF INFO list, which they do not hold).
    void ExpectShown(const QString &file, const std::string &shown, std::string atStart = {},
                     std::string withoutRanges = {}, std::string wholeFirstLater = {})
    {
        if (atStart.empty())
            atStart = shown;
        if (withoutRanges.empty())
            withoutRanges = atStart;
        if (wholeFirstLater.empty())
            wholeFirstLater = shown;
        EXPECT_EQ(PlayedTags(file), shown) << "from its path";
        const std::string served = PlayedTags(ServedSong(server, file, Serving::Ranges));
        EXPECT_TRUE(served == shown || served == atStart + ", then " + shown) << "served: " << served;
        EXPECT_EQ(PlayedTags(ServedSong(server, file, Serving::LateRanges), true),
                  atStart == shown ? shown : atStart + ", then " + shown)
            << "served, ranges late";
        EXPECT_EQ(PlayedTags(ServedSong(server, file, Serving::NoRanges)), withoutRanges) << "served without ranges";
        EXPECT_EQ(PlayedTags(ServedSong(server, file, Serving::WholeFirst), true),
                  withoutRanges == wholeFirstLater ? withoutRanges : withoutRanges + ", then " + wholeFirstLater)
            << "served, the whole file first";
    }

    // An MP3 of the stream's frames given, again and again, whose only tag is an ID3v1
    // trailer ("陈奕迅 / 十年"); "" when it cannot be written.
    QString TrailerSong(const QByteArray &frames, qint64 times, const char *name)
    {
        const QString mp3 = dir.filePath(QLatin1String(name));
        QFile f(mp3);
        if (!f.open(QIODevice::WriteOnly))
            return QString();
        for (qint64 i = 0; i < times; ++i)
            f.write(frames);
        f.close();
        return AppendId3v1Tag(mp3, QStringLiteral("十年"), QStringLiteral("陈奕迅")) ? mp3 : QString();
    }

    FixtureServer server;
};

TEST_F(MediaPlayerTags, ReadsTagsOfAnMp3)
{
    const QString mp3 = MakeMp3Clip(dir.path(), 1.0, QStringLiteral("月亮代表我的心"), QStringLiteral("邓丽君"));
    if (mp3.isEmpty())
        GTEST_SKIP() << "lame is not installed";
    WindowsMediaPlayer player;
    player.setURL(mp3);
    ASSERT_TRUE(QTest::qWaitFor([&] { return player.playState() == 3; }, 8000));
    EXPECT_EQ(player.currentMedia.getItemInfo(QStringLiteral("Author")), QStringLiteral("邓丽君"));
    EXPECT_EQ(player.currentMedia.getItemInfo(QStringLiteral("Title")), QStringLiteral("月亮代表我的心"));
    EXPECT_EQ(player.currentMedia.getItemInfo(QStringLiteral("Album")), QString());
    player.controls.stop();
}

// Tags reach the program as bytes, which the file says how to read. An ID3v1 field and
// a frame marked Latin-1 follow one rule: valid UTF-8 holding a character above U+07FF
// (a Chinese one) is UTF-8; valid UTF-8 of characters below U+0800 is UTF-8 when a
// two-byte character stands next to an ASCII letter ("Beyoncé") or when its bytes
// paired as code page 936 pairs them hold a pair outside GB2312 (Cyrillic, Greek),
// else code page 936, so that short titles and singers whose code page 936 bytes also
// form UTF-8 ("路" is "·" in UTF-8, "茫茫" "ãã", "陆" "½", "忙" "æ") read as the Chinese
// characters; other bytes are code page 936 where they form it, else Latin-1. UTF-16
// frames are what they say: a UTF-16 "é" followed by a letter (also a code page 936
// pair) stays what it is. A web song's bytes read the same as a local file's.
TEST_F(MediaPlayerTags, ReadsTagsFromTheirBytes)
{
    // An ID3v1 field reaches the program as the engine takes its bytes: as UTF-8 where
    // they form it, which the engine's text cannot tell from a frame's Latin-1 letters
    // ("·" and "ãã", "½" and "æ"); until the song's own tags come, that is read as a
    // frame marked Latin-1 would be (trailerAtStart).
    const struct {
        const char *title;
        const char *artist;
        Id3TextBytes bytes;
        const char *trailerAtStart = "";
        const char *framesAtStart = "";
    } tags[] = {
        {"晴天", "周杰伦", Id3TextBytes::CodePage936},
        {"路", "茫茫", Id3TextBytes::CodePage936, "沣 / ·"}, // "·", "ãã" in UTF-8
        {"陆", "忙", Id3TextBytes::CodePage936, "æ / ½"},   // "½", "æ" in UTF-8
        {"晴天", "周杰伦", Id3TextBytes::Utf8},
        {"Beyoncé", "Björk", Id3TextBytes::Utf8},            // "Beyonc茅", "Bj枚rk" in code page 936
        {"Café del Mar", "Mötley Crüe", Id3TextBytes::Utf8}, // "Caf茅 del Mar"
        {"Кино", "Ελληνικά", Id3TextBytes::Utf8},            // "袣懈薪芯"
        {"Café del Mar", "Beyoncé", Id3TextBytes::Latin1},   // no UTF-8, no code page 936
        // Western words in Latin-1 that code page 936 pairs as readily ("Bj鰎k / F黵 Elise"):
        // as written from the start, the engine's text of a trailer too.
        {"Für Elise", "Björk", Id3TextBytes::Latin1},
        // Windows-1252's punctuation, which Western taggers write in Latin-1: as written
        // from the start ("Don抰 Speak", "Björk \u0096 Jóga" before).
        {"Don’t Speak", "No Doubt", Id3TextBytes::Latin1},
        {"“Heroes”", "Björk – Jóga", Id3TextBytes::Latin1},
        // Chinese beside ASCII letters that has a Western word's shape alone ("LoveÕf",
        // "Küh"), beside a plainly Chinese singer: as written from the start.
        {"Love說", "周杰倫", Id3TextBytes::CodePage936},
        {"K黨", "陳奕迅", Id3TextBytes::CodePage936},
        // A Latin-1 letter where no Western word holds one ("Kß@"), beside an ASCII
        // singer: as written from the start, the engine's text of frames too.
        {"K這", "S.H.E", Id3TextBytes::CodePage936},
        // Western words joined by "_", as titles made of file names are ("Perch開ti_amo"
        // before), and Chinese whose pair takes a "_" before one ("T臺_Love"): as written
        // from the start.
        {"Perché_ti_amo", "Beyoncé_-_Halo", Id3TextBytes::Latin1},
        {"T臺_Love", "S.H.E", Id3TextBytes::CodePage936},
        // Pairs beyond GB2312 without a byte of 0x80 to 0x9F ("靜" is EC 6F, "ìo"): a
        // frame's text stays the engine's until the song's own tags come, but beside a
        // plainly Chinese field of the tag ("梁靜茹").
        {"靜夜", "梁靜茹", Id3TextBytes::CodePage936},
        {"靜", "S.H.E", Id3TextBytes::CodePage936, "", "S.H.E / ìo"},
    };
    enum Place { Trailer, Frames };
    int n = 0;
    for (const auto &t : tags) {
        for (const Place place : {Trailer, Frames}) {
            const QString title = QString::fromUtf8(t.title), artist = QString::fromUtf8(t.artist);
            SCOPED_TRACE(place == Trailer ? "in an ID3v1 tag" : "in frames marked Latin-1");
            const QString name = QStringLiteral("clip%1.mp3").arg(++n);
            const QString mp3 = place == Frames ? MakeMp3Clip(dir.path(), kSeconds, title, artist, name, t.bytes)
                                                : MakeMp3Clip(dir.path(), kSeconds, QString(), QString(), name);
            if (mp3.isEmpty())
                GTEST_SKIP() << "lame is not installed";
            if (place == Trailer) {
                ASSERT_TRUE(AppendId3v1Tag(mp3, title, artist, t.bytes));
            }
            if (place == Trailer)
                ExpectShown(mp3, std::string(t.artist) + " / " + t.title, t.trailerAtStart, " / ");
            else
                ExpectShown(mp3, std::string(t.artist) + " / " + t.title, t.framesAtStart);
        }
    }

    const QString mp3 = MakeMp3Clip(dir.path(), kSeconds, QStringLiteral("Séverine"), QStringLiteral("Beyoncé"),
                                    QStringLiteral("utf16.mp3"), Id3TextBytes::Utf16);
    ExpectShown(mp3, "Beyoncé / Séverine");
}

// The same bytes show the same text on every path, from a local file and from the web:
// frames marked UTF-16 as they say, frames after a cover larger than the part read at
// the start found by their headers, so that a trailer after such a cover counts as for
// a tag read whole; the text of formats whose text is Unicode (a RIFF INFO list
// written as UTF-8, Vorbis comments) is the engine's, never decoded again. Until the
// song's own tags come, the engine's text of a trailer stands (as the rule for a frame
// marked Latin-1 reads it).
TEST_F(MediaPlayerTags, TheSameBytesShowTheSameTextOnEveryPath)
{
    const QString bjork = QStringLiteral("Björk"), sigurRos = QStringLiteral("Sigur Rós");
    const qsizetype cover = 5 * 1024 * 1024;
    const QString utf16 = MakeMp3Clip(dir.path(), kSeconds, bjork, sigurRos, QStringLiteral("utf16.mp3"),
                                      Id3TextBytes::Utf16);
    if (utf16.isEmpty())
        GTEST_SKIP() << "lame is not installed";
    ExpectShown(utf16, "Sigur Rós / Björk");
    ExpectShown(MakeMp3Clip(dir.path(), kSeconds, bjork, sigurRos, QStringLiteral("cover-utf16.mp3"),
                            Id3TextBytes::Utf16, cover),
                "Sigur Rós / Björk");
    const struct {
        const char *title, *artist, *atStart;
    } trailers[] = {{"忙", "陆", "½ / æ"}, {"路", "茫茫", "沣 / ·"}};
    int n = 0;
    for (const auto &t : trailers) {
        const QString mp3 = MakeMp3Clip(dir.path(), kSeconds, QString(), QString(),
                                        QStringLiteral("cover-trailer%1.mp3").arg(++n), Id3TextBytes::CodePage936,
                                        cover);
        ASSERT_TRUE(AppendId3v1Tag(mp3, QString::fromUtf8(t.title), QString::fromUtf8(t.artist)));
        ASSERT_GT(QFileInfo(mp3).size(), rt::kMaxId3v2Bytes);
        ExpectShown(mp3, std::string(t.artist) + " / " + t.title, t.atStart, " / ");
    }
    // An APE tag at the end (gain scanners append one of ReplayGain items to whole
    // collections) hides none of the ID3 text.
    const QString ape = MakeMp3Clip(dir.path(), kSeconds, QStringLiteral("晴天"), QStringLiteral("周杰伦"),
                                    QStringLiteral("ape.mp3"), Id3TextBytes::CodePage936);
    QFile f(ape);
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write(ReplayGainApeTag());
    f.close();
    ExpectShown(ape, "周杰伦 / 晴天");
    ExpectShown(MakeWavClipWithInfo(dir.path(), kSeconds, bjork.toUtf8(), sigurRos.toUtf8()), "Sigur Rós / Björk", {},
                " / ", " / ");
    // A RIFF INFO list in Latin-1 (the engine hands its bytes on as the file holds them,
    // as it does an ID3v1 field's) and one in code page 936 read by the tag text rule.
    ExpectShown(MakeWavClipWithInfo(dir.path(), kSeconds, bjork.toLatin1(), sigurRos.toLatin1()), "Sigur Rós / Björk",
                {}, " / ", " / ");
    ExpectShown(MakeWavClipWithInfo(dir.path(), kSeconds, CP("晴天"), CP("周杰伦")), "周杰伦 / 晴天", {}, " / ", " / ");
    ExpectShown(MakeFlacClip(dir.path(), kSeconds, bjork, sigurRos), "Sigur Rós / Björk");
}

// A radio station (a stream without end) gets the engine's connection alone: the
// reading of a web song's own tags waits for a size that a station never declares, or,
// where it declares a false one, for the engine to seek in it, to hold all of it or to
// run ahead of real time further than a station's burst on connecting and grow faster
// than the clock, which it never does, playing or paused, however long its burst. A
// station that admits one connection a listener, and one whose newest connection takes
// the stream from the older, play on (or stay paused) and see no other request.
// A song whose server answers the engine with the whole file, by a host that serves
// ranges after that or by a server without ranges, gets the reading once the engine
// has read all of it: its trailer shows from the host that serves ranges.
TEST_F(MediaPlayerTags, ARadioStationGetsTheEnginesConnectionAlone)
{
    // A second of a station's stream at its rate in kbit/s.
    const QHash<int, QByteArray> second{{64, Mp3StreamBytes(dir.path(), 1.0)},
                                        {16, Mp3StreamBytes(dir.path(), 1.0, 16)}};
    if (second.value(64).isEmpty() || second.value(16).isEmpty())
        GTEST_SKIP() << "lame is not installed";
    ASSERT_TRUE(server.start());
    enum Admits { OneListener, NewestListener };
    enum Listener { Plays, Pauses };
    const struct {
        const char *name;
        qint64 declared; // -1: no length
        Admits admits;
        qint64 burst = 0; // bytes of its stream at once on connecting
        Listener listener = Plays;
        int watchMs = 1500; // how long it is watched once it plays
        int kbps = 64;
    } stations[] = {
        {"no length, one listener", -1, OneListener},
        {"a false length, one listener", 2147483647, OneListener},
        {"no length, the newest listener", -1, NewestListener},
        {"a false length, the newest listener", 2147483647, NewestListener},
        {"a false length, a 20 s burst, one listener", 2147483647, OneListener, 160000},
        {"a false length, a 20 s burst, the newest listener, paused", 2147483647, NewestListener, 160000, Pauses},
        // Bursts longer than any slack (servers set them in bytes: 64 KiB is 33 s of a
        // 16 kbit/s stream). The 35 s one is watched past its end, when the engine that
        // a second connection had cut off would stop, and past the stretch a download's
        // read-ahead is measured over; the others at their start (the engine's table of
        // cache states over time follows them further).
        {"a false length, a 35 s burst, the newest listener", 2147483647, NewestListener, 280000, Plays, 38000},
        {"a false length, a 60 s burst, the newest listener, paused", 2147483647, NewestListener, 480000, Pauses},
        {"16 kbit/s, a false length, a 64 KiB burst, the newest listener", 2147483647, NewestListener, 65536, Plays,
         1500, 16},
    };
    for (const auto &s : stations) {
        SCOPED_TRACE(s.name);
        // At about the pace it plays, so that the engine holds little of it ahead but
        // its burst.
        const QByteArray &stream = second[s.kbps];
        FixtureResponse station = FixtureResponse::Endless("audio/mpeg", stream).announcing(s.declared);
        station.dripping(int(stream.size() / 8), 125).bursting(s.burst);
        station.oneListener = s.admits == OneListener;
        station.newestListener = s.admits == NewestListener;
        server.clearRequests();
        server.route(QStringLiteral("/station"), station);
        WindowsMediaPlayer player;
        player.setURL(server.url(QStringLiteral("/station")));
        ASSERT_TRUE(QTest::qWaitFor([&] { return player.playState() == rt::mpsPlaying; }, 8000)) << player.playState();
        const int state = s.listener == Pauses ? rt::mpsPaused : rt::mpsPlaying;
        if (s.listener == Pauses)
            player.controls.pause();
        // Long past the moment a reading of its own would have asked (the engine looks at
        // its read-ahead once a second), and past what the engine held when a second
        // connection would have taken the stream from it.
        EXPECT_FALSE(QTest::qWaitFor([&] { return player.playState() != state; }, s.watchMs)) << player.playState();
        EXPECT_EQ(server.allRequests(), QStringList{QStringLiteral("GET /station")});
        player.controls.stop();
    }

    const QString mp3 = MakeMp3Clip(dir.path(), kSeconds, QString(), QString(), QStringLiteral("trailer.mp3"));
    ASSERT_TRUE(AppendId3v1Tag(mp3, QStringLiteral("十年"), QStringLiteral("陈奕迅")));
    QFile f(mp3);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    const struct {
        const char *name;
        bool rangesAfter;
        std::string shown; // once the reading has ended
    } songs[] = {{"the whole file first", true, "陈奕迅 / 十年"}, {"no ranges", false, " / "}};
    for (const auto &song : songs) {
        SCOPED_TRACE(song.name);
        // The engine's answer comes over a second, so that a reading begun before the
        // engine holds all of it asks while that answer is still coming.
        FixtureResponse served = FixtureResponse::Bytes(bytes, "audio/mpeg").inPieces(20, 50);
        served.ranges = song.rangesAfter;
        served.wholeFirst = song.rangesAfter;
        served.holdHeadRange = true;
        server.clearRequests();
        server.route(QStringLiteral("/song.mp3"), served);
        WindowsMediaPlayer player;
        player.setURL(server.url(QStringLiteral("/song.mp3")));
        ASSERT_TRUE(QTest::qWaitFor([&] { return server.heldRequests() > 0; }, 10000)) << "no reading";
        EXPECT_EQ(server.bodyBytesSent().value(0), bytes.size()) << "the reading asks before the engine has all";
        server.releaseHeld();
        const auto *reader = player.findChild<rt::WebTagReader *>();
        ASSERT_TRUE(QTest::qWaitFor([reader] { return !reader->isRunning(); }, 10000));
        EXPECT_EQ(Shown(player), song.shown);
        EXPECT_EQ(server.requests(), QStringList{QStringLiteral("GET /song.mp3")}) << "the engine's";
        player.controls.stop();
    }
}

// A song larger than the engine's cache whose only tag is an ID3v1 trailer: from a host
// that answers the engine's first request with the whole file, the engine's read-ahead
// stops with its cache full, never at the song's end, and the reading of the song's own
// tags begins then, so its trailer shows; with byte ranges it shows as it did, and
// without them the reading gets nothing (a station's table above: never read).
TEST_F(MediaPlayerTags, ASongLargerThanTheEnginesCacheShowsItsTrailerFromTheWholeFirstHost)
{
    const QByteArray frames = Mp3StreamBytes(dir.path(), 1.0);
    if (frames.isEmpty())
        GTEST_SKIP() << "lame is not installed";
    const QString mp3 = TrailerSong(frames, rt::MpvEngine::kReadAheadBytes / frames.size() + 1, "large.mp3");
    ASSERT_FALSE(mp3.isEmpty());
    EXPECT_EQ(PlayedTags(ServedSong(server, mp3, Serving::WholeFirst), true), " / , then 陈奕迅 / 十年")
        << "the whole file first";
    const std::string ranges = PlayedTags(ServedSong(server, mp3, Serving::Ranges));
    EXPECT_TRUE(ranges == "陈奕迅 / 十年" || ranges == " / , then 陈奕迅 / 十年") << "with ranges: " << ranges;
    EXPECT_EQ(PlayedTags(ServedSong(server, mp3, Serving::NoRanges)), " / ") << "without ranges";
}

// A song from a host that answers the engine's first request with the whole file, a
// little faster than it plays (three times its rate: three minutes of song come in a
// minute): the engine's read-ahead neither reaches the end nor fills its cache before
// the download ends, but runs further ahead of the clock than a station's burst and
// grows faster than the clock, as a station's does not after its burst, and after some
// 30 s the reading of the song's own tags begins, while most of the song is still to
// come; its trailer shows.
TEST_F(MediaPlayerTags, ASongAFewTimesFasterThanItPlaysShowsItsTrailerFromTheWholeFirstHostBeforeItsEnd)
{
    const QByteArray frames = Mp3StreamBytes(dir.path(), 1.0);
    if (frames.isEmpty())
        GTEST_SKIP() << "lame is not installed";
    QFile f(TrailerSong(frames, 180, "slow.mp3"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    FixtureResponse served = FixtureResponse::Bytes(bytes, "audio/mpeg").dripping(int(frames.size() * 3 / 10), 100);
    served.ranges = served.wholeFirst = served.holdHeadRange = true;
    ASSERT_TRUE(server.start());
    server.route(QStringLiteral("/slow.mp3"), served);
    WindowsMediaPlayer player;
    player.setURL(server.url(QStringLiteral("/slow.mp3")));
    // Until well past the download's end, so that a reading that waits for it asks too,
    // also where a busy machine sends the song slower.
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.heldRequests() > 0; }, 120000)) << "no reading";
    constexpr int kSecondsToCome = 10;
    EXPECT_LT(server.bodyBytesSent().value(0), bytes.size() - kSecondsToCome * frames.size())
        << "the reading asks while the song is still coming";
    server.releaseHeld();
    const auto *reader = player.findChild<rt::WebTagReader *>();
    ASSERT_TRUE(QTest::qWaitFor([reader] { return !reader->isRunning(); }, 20000));
    EXPECT_EQ(Shown(player), "陈奕迅 / 十年");
    EXPECT_EQ(server.requests(), QStringList{QStringLiteral("GET /slow.mp3")}) << "the engine's";
    player.controls.stop();
}

// A file whose ID3v2 tag is larger than the part of it the program reads (a cover of
// 5 MB before the title and singer frames) shows the text of the frames beyond that
// part, found by their headers (where they cannot be, the engine's text stays); its
// ID3v1 trailer ("??" where its writer could not hold the characters) does not stand in
// for them.
TEST_F(MediaPlayerTags, ATagLargerThanThePartReadShowsItsFramesBeyondThatPart)
{
    const QString mp3 = MakeMp3Clip(dir.path(), kSeconds, QStringLiteral("晴天"), QStringLiteral("周杰伦"),
                                    QStringLiteral("cover.mp3"), Id3TextBytes::Utf16, 5 * 1024 * 1024);
    if (mp3.isEmpty())
        GTEST_SKIP() << "lame is not installed";
    ASSERT_TRUE(AppendId3v1Tag(mp3, QStringLiteral("??"), QStringLiteral("??")));
    ASSERT_GT(QFileInfo(mp3).size(), rt::kMaxId3v2Bytes + 1024 * 1024);
    ExpectShown(mp3, "周杰伦 / 晴天");
}

} // namespace
