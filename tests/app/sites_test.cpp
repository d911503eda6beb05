// Site addresses, the network time-out and the page size limit come from bin/sites.ini.
#include "app/sites.h"
#include "platform/http.h"
#include "platform/paths.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

class SitesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QDir().mkpath(rt::AppPath() + "bin");
        QFile f(path);
        if (f.open(QIODevice::ReadOnly))
            saved = f.readAll();
        existed = f.exists();
    }
    void TearDown() override
    {
        QFile::remove(path);
        if (existed) {
            QFile f(path);
            if (f.open(QIODevice::WriteOnly))
                f.write(saved);
        }
        rt::SetNetworkTimeoutMs(30000);
        rt::SetPageSizeLimit(16 * 1024 * 1024);
    }
    void writeSites(const QByteArray &bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QString path = rt::AppPath() + "bin/sites.ini";
    QByteArray saved;
    bool existed = false;
};

TEST_F(SitesTest, AddressesComeWholeAndTheTimeOutInSeconds)
{
    const QByteArray longAddress = "http://127.0.0.1:8080/search/a/very/long/path/that/goes/past/fifty/bytes?q=";
    writeSites("[sites]\r\nsearch = " + longAddress + "\r\n[network]\r\ntimeout=5\r\n");
    EXPECT_EQ(SiteAddress("SEARCH"), QString::fromLatin1(longAddress));
    EXPECT_EQ(SiteAddress("nosuchkey"), "");
    LoadSites();
    EXPECT_EQ(rt::NetworkTimeoutMs(), 5000);

    for (const QByteArray &value : {QByteArray("0"), QByteArray("-3"), QByteArray("soon"), QByteArray("")}) {
        rt::SetNetworkTimeoutMs(1);
        writeSites("[network]\r\ntimeout=" + value + "\r\n");
        LoadSites();
        EXPECT_EQ(rt::NetworkTimeoutMs(), 30000) << value.constData();
    }
    QFile::remove(path);
    rt::SetNetworkTimeoutMs(1);
    LoadSites();
    EXPECT_EQ(rt::NetworkTimeoutMs(), 30000);
}

TEST_F(SitesTest, ThePageSizeLimitInMegabytes)
{
    const qint64 MB = 1024 * 1024;
    struct Case {
        QByteArray value;
        qint64 bytes;
    } cases[] = {{"2", 2 * MB},     {" 40 ", 40 * MB}, {"0", 16 * MB},      {"-1", 16 * MB},
                 {"huge", 16 * MB}, {"", 16 * MB},     {"99999", 1024 * MB}};
    for (const Case &c : cases) {
        rt::SetPageSizeLimit(1);
        writeSites("[network]\r\ntimeout=5\r\npagelimit=" + c.value + "\r\n");
        LoadSites();
        EXPECT_EQ(rt::PageSizeLimit(), c.bytes) << c.value.constData();
    }
    rt::SetPageSizeLimit(1);
    writeSites("[network]\r\ntimeout=5\r\n");
    LoadSites();
    EXPECT_EQ(rt::PageSizeLimit(), 16 * MB);
}

// Which key fed an address: the read keys whose address begins it at the same site,
// the longest (a trailing "/" not counted), the latest read among equals.
TEST_F(SitesTest, TheKeyThatFedAnAddress)
{
    writeSites("[sites]\r\nsogou=http://mp3.example.com/\r\nmusicsite=http://mp3.example.com\r\n"
               "lrcsite=http://mp3.example.com/lrc/\r\nvideosite=http://v.example.com:8080/\r\n"
               "picturesite=pic.example.com/\r\n");
    for (const char *key : {"sogou", "lrcsite", "videosite", "picturesite", "musicsite"})
        SiteAddress(QString::fromLatin1(key));
    const struct {
        const char *address, *key;
    } cases[] = {
        {"http://mp3.example.com/music.so?query=a", "musicsite"}, // read after sogou, the same site
        {"http://mp3.example.com/lrc/?p=1", "lrcsite"},           // the longer address
        {"http://mp3.example.com/lrcx", "musicsite"},
        {"http://v.example.com:8080/mtv/search.php", "videosite"},
        {"http://v.example.com/mtv/search.php", ""},             // another port
        {"http://mp3.example.com.other.org/x", ""},              // another host
        {"pic.example.com/pics?query=a", "picturesite"},         // no web address: as text
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SiteKeyOf(QString::fromLatin1(c.address)), QString::fromLatin1(c.key)) << c.address;
    SiteAddress("sogou");
    EXPECT_EQ(SiteKeyOf("http://mp3.example.com/music.so?query=a"), "sogou");
}

// What a web action's watch makes of the fetches it is told about.
TEST_F(SitesTest, AWatchNamesTheSettingOfThePageItCouldNotHave)
{
    using Outcome = SiteWatch::Outcome;
    writeSites("[sites]\r\nsogou=http://mp3.example.com/\r\nsogouasf=\r\nchartrank=\r\n"
               "lrcbaidu=http://mp3.example.com\r\n");
    const QString notSet = QStringLiteral("未设置网站地址: bin/sites.ini [sites] ");
    const QString notHad = QStringLiteral("无法获取网页: ");
    {
        // An empty address right after a key that holds none: that key, nothing asked.
        SiteWatch watch;
        SiteAddress("sogou");
        SiteAddress("chartrank");
        SiteWatch::Report("", Outcome::NotAsked);
        EXPECT_EQ(watch.Problem(), notSet + "chartrank");
        // Asked again in vain, it stays named; a page had later does not undo another.
        SiteWatch::Report("", Outcome::NotAsked);
        SiteWatch::Report("http://mp3.example.com/music.so?w=1", Outcome::Had);
        EXPECT_EQ(watch.Problem(), notSet + "chartrank");
    }
    {
        // A key that holds none but is not what the address is made of: the page came.
        SiteWatch watch;
        SiteAddress("sogouasf");
        SiteAddress("sogou");
        SiteWatch::Report("http://mp3.example.com/music.so?as=1", Outcome::Had);
        EXPECT_EQ(watch.Problem(), "");
        // An empty slot, or a link that is no web address, is no trouble of a site.
        SiteWatch::Report("", Outcome::NotAsked);
        SiteWatch::Report("javascript:void(0)", Outcome::NotAsked);
        EXPECT_EQ(watch.Problem(), "");
        // A page that did not come names its host and key; the same page had later
        // makes up for it.
        SiteWatch::Report("http://mp3.example.com/music.so?as=2", Outcome::NotHad);
        EXPECT_EQ(watch.Problem(), notHad + "mp3.example.com (bin/sites.ini [sites] sogou)");
        SiteWatch::Report("http://mp3.example.com/music.so?as=2", Outcome::Had);
        EXPECT_EQ(watch.Problem(), "");
    }
    {
        // A link taken from a page, on a host of no key, is named after that page's key.
        SiteWatch watch;
        SiteAddress("lrcbaidu");
        SiteWatch::Report("http://mp3.example.com/m?word=a", Outcome::Had);
        SiteWatch::Report("http://lyrics.example.org/1.lrc", Outcome::NotHad);
        EXPECT_EQ(watch.Problem(), notHad + "lyrics.example.org (bin/sites.ini [sites] lrcbaidu)");
        {
            // An action started inside this one's event pump keeps its fetches to itself.
            SiteWatch inner;
            SiteAddress("chartrank");
            SiteWatch::Report("", Outcome::NotAsked);
            EXPECT_EQ(inner.Problem(), notSet + "chartrank");
        }
        EXPECT_EQ(watch.Problem(), notHad + "lyrics.example.org (bin/sites.ini [sites] lrcbaidu)");
    }
    {
        // A step that asks nothing after a page that did not come lacks what that page
        // would have given: the page stays named, until it comes after all.
        SiteWatch watch;
        SiteAddress("sogou");
        SiteWatch::Report("http://mp3.example.com/music.so?w=2", Outcome::NotHad);
        SiteAddress("chartrank");
        SiteWatch::Report("", Outcome::NotAsked);
        EXPECT_EQ(watch.Problem(), notHad + "mp3.example.com (bin/sites.ini [sites] sogou)");
        SiteWatch::Report("http://mp3.example.com/music.so?w=2", Outcome::Had);
        SiteAddress("chartrank");
        SiteWatch::Report("", Outcome::NotAsked);
        EXPECT_EQ(watch.Problem(), notSet + "chartrank");
    }
    // Without a watch nothing is kept.
    SiteWatch::Report("", Outcome::NotAsked);
}

} // namespace
