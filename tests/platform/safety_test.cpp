#include "platform/safety.h"
#include "platform/cp936.h"

#include <gtest/gtest.h>

TEST(SafeFileName, RefusesNamesThatLeaveTheFolder)
{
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
    EXPECT_EQ(rt::SafePath("/tmp/Lrc", "a.lrc").value(), "/tmp/Lrc/a.lrc");
    EXPECT_EQ(rt::SafePath("/tmp/Lrc/", "a.lrc").value(), "/tmp/Lrc/a.lrc");
    EXPECT_FALSE(rt::SafePath("/tmp/Lrc/", "../a.lrc").has_value());
}

TEST(AddressGate, SchemesByUse)
{
    using rt::AddressUse;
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
        EXPECT_EQ(rt::IsAllowedAddress(QString::fromUtf8(c.url), AddressUse::Fetch), c.fetch) << c.url;
        EXPECT_EQ(rt::IsAllowedAddress(QString::fromUtf8(c.url), AddressUse::Play), c.play) << c.url;
    }
}
