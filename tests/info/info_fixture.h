// What the singer and album window tests share: the main window loaded on a fresh
// program folder with the music site, the discussion board and the song engines
// pointed at the fixture server, pictures made at test time, and chart pages built
// from cells.
#pragma once

#include "../player/main_window_fixture.h"

#include "info/AlbumLoads.h"
#include "info/SingerProfile.h"
#include "platform/cp936.h"
#include "platform/events.h"
#include "platform/menus.h"
#include "platform/shell.h"
#include "support/fixture_server.h"

#include <QBuffer>
#include <QImage>
#include <QTest>

// A PNG picture of the given size and colour.
inline QByteArray PngBytes(int size = 8, QColor colour = QColor(200, 40, 40))
{
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// One album cell of a chart page; cover is put in as it stands.
inline QString ChartCell(int n, const QString &link, const QString &cover)
{
    return QStringLiteral(
               R"(<td width="33%"><a href="%2"><img src="%3"/></a><dl><dt><a href="%2">专辑%1</a></dt>)"
               R"(<dd><strong>歌手：</strong><a href="#">歌手%1</a></dd><dd><strong>时间：</strong>2008-%1</dd>)"
               R"(<dd><strong>主打歌：</strong><a href="#">主打%1</a></dd></dl></td>)")
        .arg(n)
        .arg(link, cover);
}

// A chart page holding the cells (with the table marker, unless it is left out).
inline QString ChartPageText(const QString &cells, bool marker = true)
{
    return QStringLiteral("<html><body>") + (marker ? QStringLiteral(R"(<table class="newsplist">)") : QString()) +
           QStringLiteral("<tr>") + cells + QStringLiteral("</tr></table></body></html>");
}

// n cells "/album/k.html" with covers "{{BASE}}/cover/ck.png", k from first on.
inline QString ChartCells(int n, int first = 1)
{
    QString cells;
    for (int k = first; k < first + n; ++k)
        cells += ChartCell(k, QStringLiteral("/album/%1.html").arg(k), QStringLiteral("{{BASE}}/cover/c%1.png").arg(k));
    return cells;
}

class InfoWindowsFixture : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        ASSERT_TRUE(server.start());
        WriteSites();
        rt::SetSleepHook([](int) {});
        rt::SetShellOpenHook([this](const QString &target) { opened << target; });
        BeforeLoad();
        LoadMain();
        frmMain->Timer1.setEnabled(false);
        ::Menu->more[0].Checked = false; // songs that start do not look their singer up
        ::Menu->more[1].Checked = false; // no anti-cache query
        NoSongPlaying();
        CurrentTitle.clear();
        CurrentSinger.clear();
    }

    void TearDown() override
    {
        if (frmMain.IsLoaded()) {
            frmMain->Timer1.setEnabled(false);
            frmMain->Timer2.setEnabled(false);
            frmMain->MP->controls.stop();
        }
        rt::SetPopupResponder(nullptr);
        rt::SetShellOpenHook(nullptr);
        ::ResetSharedState();
        MainWindowFixture::TearDown();
        rt::SetSleepHook(nullptr);
    }

    // No song plays, none from a radio list, and no singer window or album search is
    // under way (the configuration load may have shown the singer window).
    static void NoSongPlaying()
    {
        PlayingList = 0;
        PlayingRow = 0;
        SongSource = 0;
        SingerInfoShown = false;
        SingerFromTag = false;
        ProfileRetrying = false;
        ConvertPicPending = false;
        AlbumSearchMode = false;
        RadioListActive = false;
    }

    // Runs right before the main window loads.
    virtual void BeforeLoad() {}

    virtual void WriteSites()
    {
        const QString base = server.base() + QLatin1Char('/');
        WriteProgramFile(QStringLiteral("bin/sites.ini"),
                         {QStringLiteral("[sites]"), QStringLiteral("notice="), QStringLiteral("placeholder="),
                          QStringLiteral("download="), QStringLiteral("sogou=") + base, QStringLiteral("baidu=") + base,
                          QStringLiteral("soso=") + base, QStringLiteral("sogoulisten=") + base,
                          QStringLiteral("sogouasf=127.0.0.1"), QStringLiteral("musicsite=") + server.base(),
                          QStringLiteral("singerboard=http://board.test"), QStringLiteral("singerboardp=12345678"),
                          QStringLiteral("[network]"), QStringLiteral("timeout=10")});
    }

    // The site's singer search for a name answers with the given page.
    void RouteSingerSearch(const QString &name, const FixtureResponse &page)
    {
        server.route(QStringLiteral("/music.so?as=t&st=heat&query=") + rt::PercentEncodeCP936(name), page);
    }

    // The singer 周杰伦 with the fixture page, its photo and album covers.
    void RouteSinger(const QString &name = QStringLiteral("周杰伦"))
    {
        RouteSingerSearch(name, FixtureResponse::Template(QStringLiteral("info/singer_search.html")));
        server.route(QStringLiteral("/singer/1.html"), FixtureResponse::Template(QStringLiteral("info/singer.html")));
        server.route(QStringLiteral("/photo/jay.png"), FixtureResponse::Bytes(PngBytes(20), "image/png"));
        for (int k : {11, 12, 13})
            server.route(QStringLiteral("/cover/a%1.png").arg(k), FixtureResponse::Bytes(PngBytes(), "image/png"));
    }

    // Cover k of ChartCells.
    void RouteChartCovers(int n, int first = 1)
    {
        for (int k = first; k < first + n; ++k)
            server.route(QStringLiteral("/cover/c%1.png").arg(k), FixtureResponse::Bytes(PngBytes(), "image/png"));
    }

    int Requests(const QString &start) const
    {
        int n = 0;
        for (const QString &line : server.requests())
            n += line.startsWith(QStringLiteral("GET ") + start) ? 1 : 0;
        return n;
    }
    QString RequestLog() const { return server.requests().join(QLatin1Char('\n')); }

    static QString PicTmp(const QString &relative = QString())
    {
        return rt::AppPath() + QStringLiteral("bin/PicTmp/") + relative;
    }

    // Runs the call from the event pump after ms milliseconds (while a load waits).
    static void Later(int ms, std::function<void()> call)
    {
        QTimer::singleShot(ms, QCoreApplication::instance(), [call = std::move(call)] { call(); });
    }

    FixtureServer server;
    QStringList opened; // addresses given to the shell
};
