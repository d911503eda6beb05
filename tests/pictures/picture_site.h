// A picture site for the tests, served by the fixture server: result pages with page
// bars, thumbnail pages and detail pages built from the markers the picture search
// reads, pictures made on the spot in JPEG, PNG, GIF and BMP, and a fixture that loads
// the program's windows against it.
#pragma once

#include "download/Donload.h"
#include "pictures/SearchPicture.h"
#include "pictures/ShowPic.h"
#include "pictures/picturepages.h"
#include "player/main_window_fixture.h"
#include "support/fixture_server.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QStringList>
#include <QTest>
#include <QTimer>

namespace picsite {

inline const QString kHost = QStringLiteral("pic.example.test");

// The page bar of result page `current`: pages first..last shown, the current one as
// text and the others as links "[n]", with 上一页 and 下一页 where they lead somewhere.
inline QString Bar(int current, int first, int last, int total)
{
    QString b = QStringLiteral("<div class=\"pagebar\">");
    if (current > 1)
        b += QStringLiteral("<a href=\"#prev\">上一页</a>");
    for (int p = first; p <= last; ++p)
        b += p == current ? QStringLiteral("<span>[%1]</span>").arg(p)
                          : QStringLiteral("<a href=\"#p%1\">[%1]</a>").arg(p);
    if (current < total)
        b += QStringLiteral("<a href=\"#next\">下一页</a>");
    return b + QStringLiteral("</div>\n");
}

// The bar of result page `current` of `total` pages, as the site shows it: nine pages
// either side of the current one.
inline QString SiteBar(int current, int total)
{
    return Bar(current, qMax(1, current - 9), qMin(total, current + 9), total);
}

// A result page around a bar ("" for a page without one).
inline QString ResultPage(const QString &bar)
{
    return QStringLiteral("<html><head><title>图片搜索</title></head><body>\n"
                          "<div class=\"tools\">在结果中按照主色调搜索</div>\n"
                          "<div class=\"results\"><img src=\"x.jpg\"></div>\n") +
           bar + QStringLiteral("<div class=\"related\">相关搜索: 写真</div>\n</body></html>\n");
}

// A thumbnail page: items of a detail link and a thumbnail address each.
struct Thumb {
    QString detail;  // relative to the site's root
    QString address; // the thumbnail picture
};
inline QString ThumbnailPage(const QList<Thumb> &items)
{
    QString page = QStringLiteral("<html><head><script>\n"
                                  "document.getElementById('content1').style.width='980px'\n"
                                  "</script></head><body><ul>\n");
    for (const Thumb &t : items)
        page += QStringLiteral("<li><a href=\"%1\" class=\"pic\"><img src=\"%2\" title=\"写真\"></a></li>\n")
                    .arg(t.detail, t.address);
    return page + QStringLiteral("</ul><div>相关搜索</div></body></html>\n");
}

// A set's detail page listing the pictures' addresses.
inline QString DetailPage(const QStringList &addresses)
{
    QString page = QStringLiteral("<html><body><div>正在加载图片</div>\n");
    for (const QString &a : addresses)
        page += QStringLiteral("<p><a href=\"dl?url=%1\">保存此图</a></p>\n").arg(a);
    return page + QStringLiteral("<div>相关搜索</div></body></html>\n");
}

// A GIF of one colour, written by hand (Qt reads GIF but does not write it): every
// code is 8 bits wide, with a clear code often enough that the width never grows.
inline QByteArray SolidGif(int width, int height)
{
    QByteArray g("GIF89a");
    auto word = [&g](int v) {
        g.append(char(v & 0xFF));
        g.append(char((v >> 8) & 0xFF));
    };
    word(width);
    word(height);
    g.append(char(0xF6)); // a global table of 128 colours
    g.append(char(0));
    g.append(char(0));
    for (int i = 0; i < 128; ++i) {
        g.append(char(i * 2));
        g.append(char(255 - i));
        g.append(char(90));
    }
    g.append(',');
    word(0);
    word(0);
    word(width);
    word(height);
    g.append(char(0));
    g.append(char(7)); // minimum code size: clear 128, end 129
    QByteArray codes;
    const int pixels = width * height;
    for (int i = 0; i < pixels; ++i) {
        if (i % 100 == 0)
            codes.append(char(128));
        codes.append(char(40));
    }
    codes.append(char(129));
    for (qsizetype at = 0; at < codes.size(); at += 255) {
        const QByteArray block = codes.mid(at, 255);
        g.append(char(block.size()));
        g.append(block);
    }
    g.append(char(0));
    g.append(';');
    return g;
}

// A picture in format "JPEG", "PNG", "BMP" or "GIF" of the given size in pixels.
inline QByteArray PictureBytes(const char *format, int width, int height, QColor colour = QColor(200, 120, 40))
{
    if (QByteArray(format) == "GIF")
        return SolidGif(width, height);
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

inline FixtureResponse Picture(const char *format, int width, int height)
{
    return FixtureResponse::Bytes(PictureBytes(format, width, height),
                                  QByteArray("image/") + QByteArray(format).toLower());
}

} // namespace picsite

// The main window and its windows loaded against the picture site.
class PictureSite : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        ASSERT_TRUE(server.start());
        WriteProgramFile(QStringLiteral("bin/sites.ini"),
                         {QStringLiteral("[sites]"), QStringLiteral("picturesite=") + server.url(QStringLiteral("/")),
                          QStringLiteral("picturehost=") + picsite::kHost, QStringLiteral("[network]"),
                          QStringLiteral("timeout=10")});
        fm = &LoadMain();
        ::Menu->more[1].Checked = false;
    }

    void TearDown() override
    {
        ShowPic.Unload();
        ShowPic.Reset();
        Donload.Unload();
        Donload.Reset();
        ResetSharedState();
        MainWindowFixture::TearDown();
    }

    // The address of a query of the search, as the server sees it ("/pics?...").
    QString Query(picturepages::Query query, const QString &singer, int page = 1,
                  picturepages::PictureKind kind = {5, 2}) const
    {
        return picturepages::QueryAddress(query, QStringLiteral("/"), picsite::kHost, singer, kind, page);
    }
    void RouteQuery(picturepages::Query query, const QString &singer, int page, const FixtureResponse &response)
    {
        server.route(Query(query, singer, page), response);
    }
    static QString Get(const QString &pathAndQuery) { return QStringLiteral("GET ") + pathAndQuery; }

    // Types the singer into the picture list and searches.
    void Search(const QString &singer)
    {
        PicList->Text1->setText(singer);
        rt::Integer zero = 0;
        PicList->Image8_Click(zero);
    }

    // A folder of the picture cache, ending in "/".
    static QString CacheFolder(const QString &singer)
    {
        return rt::AppPath() + QStringLiteral("bin/PicTmp/") + singer + "/";
    }
    static QString SetFolder(const QString &singer) { return CacheFolder(singer) + QStringLiteral("StarShow/"); }
    static void WriteFile(const QString &path, const QByteArray &bytes)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    // Waits (bounded) until the condition holds.
    static bool WaitFor(const std::function<bool()> &condition, int ms = 10000)
    {
        return QTest::qWaitFor(condition, ms);
    }

    FixtureServer server;
    class frmMain *fm = nullptr;
};
