// The singer and album windows from end to end, with the player on libmpv (null audio
// and video) and every page, picture and clip served by the fixture server: the album
// tab opens the newest Chinese albums, the page menu turns the page, the hover shows an
// album's facts and a click opens it, chosen tracks play, and the singer tab shows the
// playing song's singer with photo.
#include "info_fixture.h"

#include "info/Detail.h"
#include "info/QQPai.h"
#include "info/frmNet.h"
#include "platform/mpv_engine.h"
#include "platform/vsflexgrid.h"
#include "support/clips.h"

#include <QTemporaryDir>

namespace {

class InfoE2E : public InfoWindowsFixture {
protected:
    static void SetUpTestSuite() { rt::MpvEngine::SetDefaultOutputs(QStringLiteral("null"), QStringLiteral("null")); }

    void BeforeLoad() override
    {
        frmMain::SetEngineFactory(nullptr); // the player makes its libmpv engine
        // Longer than a minute, so that the error correction leaves it playing.
        const QString clip = MakeWavClip(dir.path(), 62.0, QStringLiteral("song.wav"));
        ASSERT_FALSE(clip.isEmpty());
        QFile f(clip);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        server.route(QStringLiteral("/media/soso.wav"), FixtureResponse::Bytes(f.readAll(), "audio/wav"));
        server.route(QStringLiteral("/music.cgi"), FixtureResponse::Template(QStringLiteral("songsearch/soso.html")));
    }

    bool PlaysWithin(const QString &address, int ms = 15000)
    {
        return QTest::qWaitFor(
            [&] { return frmMain->MP->URL() == address && frmMain->MP->playState() == rt::mpsPlaying; }, ms);
    }

    QTemporaryDir dir;
};

TEST_F(InfoE2E, BrowseAlbumsPlayChosenTracksAndSeeTheSinger)
{
    SearchEngineIndex = 2;
    Menu->Sets[0].Checked = false;
    Menu->Sets[1].Checked = false;
    RouteSinger();
    server.route(QStringLiteral("/sogou_phb/html/album/newalbum_zhlx1.html"),
                 FixtureResponse::Text(ChartPageText(ChartCells(3))));
    server.route(QStringLiteral("/sogou_phb/html/album/newalbum_zhlx2.html"),
                 FixtureResponse::Text(ChartPageText(ChartCell(4, QStringLiteral("/album/11.html"),
                                                               QStringLiteral("{{BASE}}/cover/c4.png")) +
                                                     ChartCells(2, 5))));
    RouteChartCovers(6);
    server.route(QStringLiteral("/album/11.html"), FixtureResponse::Template(QStringLiteral("info/album.html")));
    server.route(QStringLiteral("/cover/big11.png"), FixtureResponse::Bytes(PngBytes(40), "image/png"));

    // The album tab opens page 1 of the newest Chinese albums.
    frmMain->Menus_Click(3);
    ASSERT_TRUE(QQPai->Visible());
    ASSERT_TRUE(QQPai->Frame1->Visible()) << RequestLog().toStdString();
    EXPECT_EQ(Albums[2].Title, QStringLiteral("专辑3"));
    EXPECT_EQ(Menu->NZT3, 1);

    // The page menu turns to page 2.
    rt::SetPopupResponder([](rt::MenuItem &menu, QPoint) -> rt::MenuItem * {
        return &menu == &Menu->Zpages ? &Menu->Zpage[1] : nullptr;
    });
    QQPai->Image8_MouseUp(0, rt::vbLeftButton, 0, 30, 30);
    ASSERT_TRUE(QQPai->Frame1->Visible());
    EXPECT_EQ(Albums[0].Title, QStringLiteral("专辑4"));
    EXPECT_FALSE(QQPai->Pic1[0]->Picture().isNull());

    // The hover shows the album's facts; a click opens its page.
    QQPai->Pic1_MouseMove(0, 0, 0, 100, 100);
    ASSERT_TRUE(Detail->Visible());
    EXPECT_EQ(Detail->L[3]->Caption(), QStringLiteral("主打4"));
    QQPai->Pic1_Click(0);
    EXPECT_FALSE(Detail->Visible());
    ASSERT_TRUE(QQPai->Frame2->Visible()) << RequestLog().toStdString();
    ASSERT_EQ(QQPai->List1->ListCount(), 10);

    // Two chosen tracks become the online list and the first plays.
    QQPai->List1->setSelected(3, true);
    QQPai->List1->setSelected(1, true);
    QQPai->Image9_Click(0);
    EXPECT_EQ(frmList->MSF1->TextMatrix(1, 1), QStringLiteral("给我一首歌的时间"));
    EXPECT_EQ(frmList->MSF1->TextMatrix(2, 1), QStringLiteral("花海"));
    ASSERT_TRUE(PlaysWithin(server.url(QStringLiteral("/media/soso.wav")))) << RequestLog().toStdString();
    EXPECT_EQ(CurrentSinger, QStringLiteral("周杰伦"));

    // The singer tab shows the playing song's singer, and the photo arrives.
    frmMain->Menus_Click(1);
    ASSERT_TRUE(frmNet->Visible());
    EXPECT_FALSE(QQPai->Visible());
    EXPECT_EQ(frmNet->L1->Caption(), QStringLiteral("周杰伦"));
    EXPECT_EQ(frmNet->L5->Caption(), QStringLiteral("台湾"));
    EXPECT_EQ(frmNet->List1->ListCount(), 3);
    EXPECT_TRUE(QTest::qWaitFor([] { return frmNet->Image1->Picture() != frmNet->ReadyIMG->Picture(); }, 5000));
    EXPECT_TRUE(QFileInfo::exists(PicTmp(QStringLiteral("周杰伦/jay.png"))));
}

} // namespace
