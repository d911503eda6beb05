// What a web action says when it cannot have its page, action by action: with its key
// empty in bin/sites.ini it asks nothing and names the file and the key; with its page
// answered by a 404, not answered at all or cut by the size limit it names the host and
// the key. Every key points at its own folder of the fixture server, so that a request
// shows which key fed it.
#include "player/main_window_fixture.h"

#include "app/sites.h"
#include "info/AlbumLoads.h"
#include "info/SingerProfile.h"
#include "lyrics/lyricsearch.h"
#include "pictures/SearchPicture.h"
#include "platform/http.h"
#include "platform/vsflexgrid.h"
#include "support/fixture_server.h"
#include "support/shown_caption.h"
#include "video/videosearch.h"

#include <QTest>
#include <functional>

namespace {

const QStringList kKeys = {QStringLiteral("charttop"),    QStringLiteral("sogou"),    QStringLiteral("sogoulisten"),
                           QStringLiteral("lrcsite"),     QStringLiteral("lrcbaidu"), QStringLiteral("musicsite"),
                           QStringLiteral("picturesite"), QStringLiteral("videosite")};

struct Action {
    const char *name;
    QString key;
    QString path;                   // the path of the page that fails
    std::function<void()> prepare;  // routes the pages before the failing one
    std::function<void()> run;
    std::function<QString()> status; // the status text the window shows at the end
    QString own;                      // the window's own failure text above the reason ("" when none)
};

class SiteMessages : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        ASSERT_TRUE(server.start());
        LoadMain();
        // A song whose address is not found stays where it is: the heartbeat starts no
        // other song (and no other lyrics search) in the middle of the next action.
        for (int i = 0; i <= 7; ++i)
            Menu->Sets[i].Checked = false;
        rt::SetNetworkTimeoutMs(300);
    }
    void TearDown() override
    {
        rt::SetNetworkTimeoutMs(30000);
        rt::SetPageSizeLimit(16 * 1024 * 1024);
        MainWindowFixture::TearDown();
    }

    // Every key in its own folder of the server ("/KEY/"); unset stays empty.
    void WriteSites(const QString &unset)
    {
        QStringList lines{QStringLiteral("[sites]"), QStringLiteral("sogouasf=127.0.0.1"),
                          QStringLiteral("picturehost=127.0.0.1")};
        for (const QString &key : kKeys)
            lines << key + QLatin1Char('=') + (key == unset ? QString() : server.url(key + QLatin1Char('/')));
        WriteProgramFile(QStringLiteral("bin/sites.ini"), lines);
    }

    QString Folder(const QString &key) const { return QStringLiteral("GET /") + key + QLatin1Char('/'); }

    // The status text a window shows with reason: its own failure text, where it has
    // one, stays, and the reason follows on a line of its own.
    static QString Shown(const Action &a, const QString &reason)
    {
        return a.own.isEmpty() ? reason : a.own + QLatin1Char('\n') + reason;
    }

    std::vector<Action> Actions()
    {
        const QString song = QStringLiteral("晴天");
        auto onlineSong = [song] {
            // A new song each time: no slot of an earlier one is tried again.
            PlayingRow = 0;
            frmList->MSF1->setTextMatrix(1, 1, song);
            frmList->MSF1->setRow(1);
            frmList->MSF1_DblClick();
        };
        auto lyrics = [song](int engine) {
            return [song, engine] {
                frmLrc->Show();
                Menu->cige[0].Checked = engine == 0;
                Menu->cige[1].Checked = engine == 1;
                SearchLyrics(song);
            };
        };
        auto lyricsNote = [] { return frmLrc->LRC1->MessageLines().join(QLatin1Char('\n')); };
        return {
            {"web chart", QStringLiteral("charttop"), QStringLiteral("/charttop/Top/cn.htm"), nullptr,
             [] {
                 rt::Integer chart = 0;
                 Menu->BList_Click(chart);
             },
             [] { return frmList->Loads->Visible() ? frmList->Loads->Caption() : QString(); }, QString()},
            {"keyword search", QStringLiteral("sogou"), QStringLiteral("/sogou/music.so"), nullptr,
             [song] {
                 SearchEngineIndex = 0;
                 frmMain->txtKey->setText(song);
                 frmMain->I1_Click(9);
             },
             [] { return frmList->Loads->Visible() ? frmList->Loads->Caption() : QString(); }, QString()},
            {"song search", QStringLiteral("sogou"), QStringLiteral("/sogou/music.so"), nullptr, onlineSong,
             [] { return frmMain->Echo1->Caption(); }, QString()},
            {"song search, listen page", QStringLiteral("sogoulisten"), QStringLiteral("/sogoulisten/listenV2.jsp"),
             [this] {
                 server.route(QStringLiteral("/sogou/music.so"),
                              FixtureResponse::Template(QStringLiteral("songsearch/sogou.html")));
             },
             onlineSong, [] { return frmMain->Echo1->Caption(); }, QString()},
            {"lyrics search, lyrics site", QStringLiteral("lrcsite"), QStringLiteral("/lrcsite/"), nullptr, lyrics(0),
             lyricsNote, QStringLiteral("暂无匹配歌词!")},
            {"lyrics search, MP3 search", QStringLiteral("lrcbaidu"), QStringLiteral("/lrcbaidu/m"), nullptr, lyrics(1),
             lyricsNote, QStringLiteral("暂无匹配歌词!")},
            {"singer look-up", QStringLiteral("musicsite"), QStringLiteral("/musicsite/music.so"), nullptr,
             [] {
                 frmNet->Show();
                 frmNet->L1->setCaption(QString()); // no singer shown yet: the look-up runs
                 frmNet->Text2->setText(QStringLiteral("周杰伦"));
                 LookUpSinger(1);
             },
             [] { return frmNet->Label2->Caption(); }, QStringLiteral("歌曲列表获取失败!")},
            {"album look-up", QStringLiteral("musicsite"),
             QStringLiteral("/musicsite/sogou_phb/html/album/moviealbum_1.html"), nullptr,
             [] {
                 QQPai->Show();
                 rt::Integer category = 0, page = 1, type = 0;
                 FetchAlbumPage(category, page, type);
             },
             [] { return QQPai->L3->Caption(); }, QStringLiteral("信息获取失败,您可能遇到网络故障,请稍候再试.")},
            {"picture search", QStringLiteral("picturesite"), QStringLiteral("/picturesite/pics"), nullptr,
             [] {
                 PicList->Show();
                 PicList->Text1->setText(QStringLiteral("周杰伦"));
                 rt::Integer zero = 0;
                 PicList->Image8_Click(zero);
             },
             [] { return PicList->Label5->Caption(); }, QString()},
            {"video search", QStringLiteral("videosite"), QStringLiteral("/videosite/mtv/search.php"), nullptr,
             [song] {
                 MTV->Show();
                 MTV->Text2->setText(song);
                 rt::Integer zero = 0;
                 MTV->Image99_Click(zero);
             },
             [] { return MTV->Label10->Caption(); }, QStringLiteral("信息获取失败,无此MTV或者您可能遇到网络故障.")},
        };
    }

    FixtureServer server;
};

TEST_F(SiteMessages, AnEmptyKeyIsNamedAndNothingIsAsked)
{
    for (const Action &a : Actions()) {
        SCOPED_TRACE(a.name);
        WriteSites(a.key);
        server.clearRoutes();
        if (a.prepare)
            a.prepare();
        server.clearRequests();
        a.run();
        for (const QString &request : server.requests())
            EXPECT_FALSE(request.startsWith(Folder(a.key))) << request.toStdString();
        EXPECT_EQ(a.status(), Shown(a, QStringLiteral("未设置网站地址: bin/sites.ini [sites] ") + a.key))
            << a.status().toStdString();
    }
}

TEST_F(SiteMessages, APageThatGaveNothingUsableNamesItsHostAndKey)
{
    const QByteArray big(4000, 'x');
    const struct Failure {
        const char *name;
        FixtureResponse page;
        qint64 pageLimit;
    } failures[] = {
        {"a 404", FixtureResponse::NotFound(), 16 * 1024 * 1024},
        {"no answer", FixtureResponse::Never(), 16 * 1024 * 1024},
        {"a page cut by the size limit", FixtureResponse::Bytes(big, "text/html"), 2000},
    };
    for (const Failure &f : failures) {
        for (const Action &a : Actions()) {
            SCOPED_TRACE(testing::Message() << a.name << ", " << f.name);
            WriteSites(QString());
            server.clearRoutes();
            if (a.prepare)
                a.prepare();
            server.route(a.path, f.page);
            rt::SetPageSizeLimit(f.pageLimit);
            server.clearRequests();
            a.run();
            rt::SetPageSizeLimit(16 * 1024 * 1024);
            bool asked = false;
            for (const QString &request : server.requests())
                asked = asked || request.startsWith(QStringLiteral("GET ") + a.path);
            EXPECT_TRUE(asked) << server.requests().join(QLatin1Char(' ')).toStdString();
            EXPECT_EQ(a.status(), Shown(a, QStringLiteral("无法获取网页: 127.0.0.1 (bin/sites.ini [sites] ") + a.key +
                                               QLatin1Char(')')))
                << a.status().toStdString();
        }
    }
}

// The song search whose result page failed names that page, not the empty key of the
// listen pages read afterwards for the addresses the page would have given.
TEST_F(SiteMessages, AFailedSearchPageStaysNamedOverAnEmptyKeyReadAfterIt)
{
    WriteSites(QStringLiteral("sogoulisten"));
    server.route(QStringLiteral("/sogou/music.so"), FixtureResponse::NotFound());
    SearchEngineIndex = 0;
    frmList->MSF1->setTextMatrix(1, 1, QStringLiteral("晴天"));
    frmList->MSF1->setRow(1);
    frmList->MSF1_DblClick();
    EXPECT_EQ(frmMain->Echo1->Caption(), QStringLiteral("无法获取网页: 127.0.0.1 (bin/sites.ini [sites] sogou)"));
}

// A page that comes says nothing new: the windows keep the texts they had.
TEST_F(SiteMessages, APageThatCameAddsNoReason)
{
    WriteSites(QString());
    for (const Action &a : Actions()) {
        SCOPED_TRACE(a.name);
        server.clearRoutes();
        if (a.prepare)
            a.prepare();
        server.route(a.path, FixtureResponse::Text(QStringLiteral("<html><body>没有结果</body></html>")));
        a.run();
        EXPECT_FALSE(a.status().contains(QStringLiteral("bin/sites.ini"))) << a.status().toStdString();
    }
}

// An action that shows no reason of its own, started while a web chart waits for its
// page, fails there: the chart, whose page came, says nothing about it.
TEST_F(SiteMessages, AFailureOfAnActionRunInAnotherOnesWaitStaysOutOfItsStatus)
{
    const struct Nested {
        const char *name;
        std::function<void()> run;
    } nested[] = {
        {"picture page",
         [] {
             PicList->Show();
             PicList->Text1->setText(QStringLiteral("周杰伦"));
             rt::Integer page = 2;
             LoadPicturePage(page);
         }},
        {"picture set",
         [this] {
             PictureDetailUrl = server.url(QStringLiteral("picturesite/detail?set=1"));
             OpenPictureSet();
         }},
        {"video address", // its path script's key is not set
         [this] {
             MTV->Show();
             QString page = server.url(QStringLiteral("videosite/v/1.html"));
             ResolveVideo(page);
         }},
    };
    WriteSites(QString());
    rt::SetNetworkTimeoutMs(5000);
    for (const Nested &n : nested) {
        SCOPED_TRACE(n.name);
        server.clearRoutes();
        server.route(
            QStringLiteral("/charttop/Top/cn.htm"),
            FixtureResponse::Stall(500, FixtureResponse::Text(QStringLiteral("<html><body>没有结果</body></html>"))));
        server.clearRequests();
        OnRequest during(server, QStringLiteral("/charttop/Top/cn.htm"), n.run);
        rt::Integer chart = 0;
        Menu->BList_Click(chart);
        ASSERT_TRUE(during.done);
        EXPECT_FALSE(frmList->Loads->Visible() && frmList->Loads->Caption().contains(QStringLiteral("bin/sites.ini")))
            << frmList->Loads->Caption().toStdString();
    }
}

// A message wider than its place runs through it: every character, the last ones too,
// shows in turn there, read from the window's pixels. The main window's status line
// runs it within its stretch of the display, the list window's status label left of
// the size grip, and the lyrics chooser, opened by 更换歌词 over the lyrics display
// that holds the search's note, in its own link line.
TEST_F(SiteMessages, AMessageWiderThanItsPlaceShowsEveryCharacterThereInTurn)
{
    // The place where the message is to show, in pixels of its window.
    const auto placeIn = [](rt::Label &label, double left, double top, double width, double height) {
        return rt::TwipsToPixels(left, top, width, height)
            .translated(label.parentWidget()->mapTo(label.window(), QPoint()));
    };
    const struct Place {
        const char *name;
        QString key;
        std::function<rt::Label &()> label;
        std::function<QRect()> place;
        std::function<void()> before; // shows the place without the message
        std::function<void()> run;
    } places[] = {
        {"main window, song search", QStringLiteral("sogou"), [] -> rt::Label & { return *frmMain->Echo1; },
         [&] { return placeIn(*frmMain->Echo1, frmMain::kStatusLeft, 860, 3945 - frmMain::kStatusLeft, 195); },
         [] {
             // The error correction as the program ships it: a search that cannot reach
             // its site leaves nothing for it to try.
             Menu->Sets[0].Checked = true;
             Menu->Sets[1].Checked = true;
             frmMain->Echo1->setCaption(QString());
         },
         [] {
             frmList->MSF1->setTextMatrix(1, 1, QStringLiteral("晴天"));
             frmList->MSF1->setRow(1);
             frmList->MSF1_DblClick();
         }},
        {"list window, web chart", QStringLiteral("charttop"), [] -> rt::Label & { return *frmList->Loads; },
         [&] {
             rt::Label &l = *frmList->Loads;
             return placeIn(l, l.Left(), l.Top(), frmList->skins[7]->Left() - l.Left(), l.Height());
         },
         [] {
             Menu->Sets[0].Checked = false;
             Menu->Sets[1].Checked = false;
         },
         [] {
             rt::Integer chart = 0;
             Menu->BList_Click(chart);
         }},
        {"lyrics chooser", QStringLiteral("lrcsite"), [] -> rt::Label & { return *LrcDown->Label1; },
         [&] {
             rt::Label &l = *LrcDown->Label1;
             return placeIn(l, l.Left(), l.Top(), l.Width(), l.Height());
         },
         [] {
             frmMain->MP->setURL(QStringLiteral("/tmp/song.mp3"));
             dynamic_cast<ScriptedEngine &>(*frmMain->MP->engine()).playThrough(240);
             PlayingList = 1;
             SongSource = 0;
             CurrentTitle = QStringLiteral("晴天");
             Menu->cige[0].Checked = true;
             Menu->cige[1].Checked = false;
             frmLrc->Show();
             LrcDown->Show();
         },
         [] { frmLrc->Image3_MouseUp(1, rt::vbLeftButton, 0, 0, 0); }},
    };
    // Every site is set and answers 404: the message names the host and the key, and
    // is wider than each of the three places.
    WriteSites(QString());
    server.clearRoutes();
    for (const Place &p : places) {
        SCOPED_TRACE(p.name);
        if (p.before)
            p.before();
        rt::Label &label = p.label();
        const ShownCaption shown(label.window(), p.place());
        p.run();
        const QString message = QStringLiteral("无法获取网页: 127.0.0.1 (bin/sites.ini [sites] ") + p.key +
                                QLatin1Char(')');
        ASSERT_EQ(label.Caption(), message);
        ASSERT_TRUE(label.isVisible());
        QList<bool> seen(message.size(), false);
        const bool all = QTest::qWaitFor(
            [&] {
                if (const auto now = shown.Read(label))
                    for (int i = now->first; i <= now->last; ++i)
                        seen[i] = true;
                return !seen.contains(false);
            },
            60000);
        QString missing;
        for (int i = 0; i < message.size(); ++i)
            missing += seen[i] ? QChar(u'.') : message[i];
        EXPECT_TRUE(all) << "not seen: " << missing.toStdString();
    }
}

} // namespace
