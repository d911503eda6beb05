/*
 * Checks the name and address guards, each by running a table of inputs through the function and
 * naming the failing input in the message. Names must stay inside one folder, schemes are allowed
 * per use, and local paths and file URLs are mapped in both directions. The last test turns paths
 * into URLs and back, so FileUrlOf and LocalFileOf must stay inverse to each other.
 */
#include "platform/safety.h"
#include "platform/cp936.h"

#include <gtest/gtest.h>

TEST(SafeFileName, RefusesNamesThatLeaveTheFolder)
{
    // A name passes only if it is one component that is not empty, "." or "..", holds no slash,
    // backslash, colon or NUL, and fits in 255 bytes of UTF-8; 86 characters of three bytes each
    // make 258 bytes and are refused, while 255 ASCII characters pass.
    struct Case {
        QString name;
        bool ok;
    } cases[] = {
        {"", false},
        {".", false},
        {"..", false},
        {"a/b", false},
        {"a\\b", false},
        {"c:x", false},
        {QString("a") + QChar(0) + "b", false},
        {QString(256, 'x'), false},
        {QString(255, 'x'), true},
        {"..lrc", true},
        {"歌名 - 歌手.lrc", true},
        {QString(86, QChar(0x6B4C)), false}, // 258 bytes in UTF-8
    };
    for (const auto &c : cases)
        EXPECT_EQ(rt::IsSafeFileName(c.name), c.ok) << c.name.toStdString();
    // SafePath joins folder and name with exactly one slash whether or not the folder ends in one,
    // and gives no value when the name fails the check.
    EXPECT_EQ(rt::SafePath("/tmp/Lrc", "a.lrc").value(), "/tmp/Lrc/a.lrc");
    EXPECT_EQ(rt::SafePath("/tmp/Lrc/", "a.lrc").value(), "/tmp/Lrc/a.lrc");
    EXPECT_FALSE(rt::SafePath("/tmp/Lrc/", "../a.lrc").has_value());
}

TEST(AddressGate, SchemesByUse)
{
    using rt::AddressUse;
    // http and https, in any letter case, are allowed for both uses, while mms, mmsh and rtsp are
    // allowed only for Play; every other scheme, an address without a host, and a bare path are
    // allowed for neither.
    struct Case {
        const char *url;
        bool fetch;
        bool play;
    } cases[] = {
        {"http://a.example/x.mp3", true, true},
        {"HTTPS://a.example/", true, true},
        {"mms://a.example/live", false, true},
        {"mmsh://a.example/live", false, true},
        {"rtsp://a.example/live", false, true},
        {"file:///etc/passwd", false, false},
        {"javascript:alert(1)", false, false},
        {"ftp://a.example/x", false, false},
        {"http://", false, false},
        {"/home/u/a.mp3", false, false},
        {"", false, false},
        // Blanks and line ends around the address are ignored, control characters in it refuse it.
        {" http://a.example/x.mp3\r\n", true, true},
        {"http://a.example/周杰伦 - 七里香.mp3", true, true},
        {"http://a.example/x.mp3\r\nX-Injected: 1", false, false},
        {"http://a.example/x\ny.mp3", false, false},
        {"http://a.example/x\ty.mp3", false, false},
        {"rtsp://a.example/live\x7f", false, false},
    };
    for (const auto &c : cases) {
        // Letters outside ASCII are accepted, but CR, LF, tab or DEL inside the address refuse it,
        // so it cannot be split into extra header lines.
        EXPECT_EQ(rt::IsAllowedAddress(QString::fromUtf8(c.url), AddressUse::Fetch), c.fetch) << c.url;
        EXPECT_EQ(rt::IsAllowedAddress(QString::fromUtf8(c.url), AddressUse::Play), c.play) << c.url;
    }
}

// One rule for "a local file": an absolute path as it stands, or a "file:" URL naming
// one on this machine; every other address is none.
TEST(LocalFile, PathsAndFileUrlsNameLocalFiles)
{
    // file holds the path LocalFileOf must return, or nullopt when the address names no local
    // file, and IsLocalFilePath must agree with it on every row.
    const struct {
        QString address;
        std::optional<QString> file;
    } cases[] = {
        {"/home/u/a.mp3", "/home/u/a.mp3"},
        {" /home/u/a b.mp3\r\n", "/home/u/a b.mp3"},
        {"/m/a#b?.mp3", "/m/a#b?.mp3"}, // a path is no URL: "#" and "?" are its own
        {"file:///home/u/a%20b.mp3", "/home/u/a b.mp3"},
        {"FILE:///m/x.mp3", "/m/x.mp3"},
        {"file:/m/x.mp3", "/m/x.mp3"},
        {"file://localhost/m/x.mp3", "/m/x.mp3"},
        {"file:///m/%ED%95%9C%EA%B8%80%20%22q%22.mp3", QStringLiteral("/m/한글 \"q\".mp3")},
        {"file:///m/한글.mp3", QStringLiteral("/m/한글.mp3")},
        {"file:////m/x.mp3", "//m/x.mp3"},
        {"file://server/m/x.mp3", std::nullopt},
        {"file:///m/x.mp3?x=1", std::nullopt},
        {"file:///m/x.mp3#t", std::nullopt},
        {"file:m/x.mp3", std::nullopt},
        {"file://", std::nullopt},
        {"file:///m/a%00b.mp3", std::nullopt},
        {QString("/m/a") + QChar(0) + "b", std::nullopt},
        {"http://a.example/x.mp3", std::nullopt},
        {"mms://a.example/live", std::nullopt},
        {"relative/x.mp3", std::nullopt},
        {":/data/x.mp3", std::nullopt},
        {"c:/music/x.mp3", std::nullopt},
        {"", std::nullopt},
    };
    // A path is taken as it stands, but a file URL is percent-decoded; its host may only be empty
    // or localhost, a query, a fragment, a relative path or a decoded NUL refuses it, and four
    // slashes leave a path that starts with //.
    for (const auto &c : cases) {
        EXPECT_EQ(rt::LocalFileOf(c.address), c.file) << c.address.toStdString();
        EXPECT_EQ(rt::IsLocalFilePath(c.address), c.file.has_value()) << c.address.toStdString();
    }
}

TEST(LocalFile, AFileUrlIsPlainAsciiAndGivesThePathBack)
{
    // The paths hold other scripts, an emoji, quotes, percent signs, URL delimiters and control
    // characters, each of which the URL must escape.
    const QString paths[] = {
        QStringLiteral("/m/plain.mp3"),
        QStringLiteral("/m/한국 노래.mp3"),
        QStringLiteral("/m/🎵 emoji.mp3"),
        QStringLiteral("/m/Ελληνικά άέή.mp3"),
        QStringLiteral("/m/say \"hi\", 50% #1 ?.mp3"),
        QStringLiteral("/m/a\\b:c;d=e&f+g@h[i]~_-.mp3"),
        QStringLiteral("/m/line\r\nend\t.mp3"),
        QStringLiteral("//m/x.mp3"),
    };
    for (const QString &path : paths) {
        const QString url = rt::FileUrlOf(path);
        EXPECT_TRUE(url.startsWith(QStringLiteral("file:///"))) << url.toStdString();
        // Every character of the URL must be printable ASCII other than the double quote.
        for (QChar c : url)
            EXPECT_TRUE(c.unicode() > 0x20 && c.unicode() < 0x7F && c != QLatin1Char('"')) << url.toStdString();
        // Decoding the URL must give back exactly the original path.
        EXPECT_EQ(rt::LocalFileOf(url), path) << url.toStdString();
    }
    // A space is written as %20, the form the previous test decodes back to a space.
    EXPECT_EQ(rt::FileUrlOf(QStringLiteral("/m/a b.mp3")), QStringLiteral("file:///m/a%20b.mp3"));
}
