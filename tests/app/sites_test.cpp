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

} // namespace
