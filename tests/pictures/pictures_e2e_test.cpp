// From the picture tab to the wallpaper, through the real windows and menus against
// the picture site: the playing song's singer is searched, thumbnails arrive through
// the download control, a click opens the viewer, which shows the set when its
// downloads end; then steps, a slide-show tick, a save, the wallpaper and Esc.
#include "picture_site.h"

#include "platform/settings.h"
#include "support/test_helpers.h"

#include <QTemporaryDir>

using picturepages::Query;
using namespace picsite;

TEST_F(PictureSite, FromThePictureTabToTheWallpaper)
{
    const QString singer = QStringLiteral("王菲");
    // The site: 2 result pages, 3 thumbnails (JPEG, PNG, GIF), a set of 3 pictures
    // (one larger than the screen, one bitmap, one that comes slowly).
    RouteQuery(Query::FirstResultPage, singer, 1, FixtureResponse::Text(ResultPage(SiteBar(1, 2))));
    QList<Thumb> thumbs;
    const char *formats[] = {"JPEG", "PNG", "GIF"};
    for (int i = 0; i < 3; ++i) {
        const QString path = QStringLiteral("/thumbs/%1.img").arg(i);
        server.route(path, Picture(formats[i], 120, 90));
        thumbs.append({QStringLiteral("detail?set=%1").arg(i), server.url(path)});
    }
    RouteQuery(Query::ThumbnailPage, singer, 1, FixtureResponse::Text(ThumbnailPage(thumbs)));
    server.route(QStringLiteral("/pics/big.jpg"), Picture("JPEG", 1600, 1200));
    server.route(QStringLiteral("/pics/mid.bmp"), Picture("BMP", 500, 400));
    server.route(QStringLiteral("/pics/slow.bmp"), Picture("BMP", 300, 200).dripping(30000, 10));
    server.route(QStringLiteral("/detail"),
                 FixtureResponse::Text(DetailPage({server.url("/pics/big.jpg"), server.url("/pics/mid.bmp"),
                                                   server.url("/pics/slow.bmp")})));

    // The picture tab searches the singer of the playing song.
    CurrentSinger = singer;
    fm->Menus_Click(2);
    ASSERT_TRUE(PicList->Visible());
    EXPECT_EQ(PicList->Label5->Caption(), singer + QStringLiteral("-写真集(共2页)"));
    EXPECT_TRUE(PicList->Image3->Visible());
    ASSERT_TRUE(WaitFor([] {
        for (int i = 0; i < 3; ++i)
            if (PicList->Image1[i]->Picture().isNull())
                return false;
        return true;
    }));

    // A click on a thumbnail opens the viewer, which waits for its set.
    PicList->Image1_Click(1);
    ASSERT_TRUE(ShowPic.IsLoaded());
    EXPECT_EQ(PictureDetailUrl, server.url(QStringLiteral("/detail?set=1")));
    EXPECT_TRUE(ShowPic->Label2->Visible());
    EXPECT_TRUE(ShowPic->PB1->Visible());
    EXPECT_EQ(ShowPic->PB2->Caption(), QStringLiteral("共3张(套图)"));
    ShowPic->Pd_MouseDown(rt::vbLeftButton, 0, 10, 10); // ignored while it loads
    ASSERT_TRUE(WaitFor([] { return !ShowPic->Label2->Visible(); }));
    EXPECT_FALSE(ShowPic->PB1->Visible());
    EXPECT_EQ(ShowPic->Label1->Caption(), QStringLiteral("0  /  3"));

    // Steps by the mouse, the menu and the slide show.
    ShowPic->Pd_MouseDown(rt::vbLeftButton, 0, 10, 10);
    EXPECT_EQ(ShowPic->CurrentPictureName, QStringLiteral("big.jpg"));
    EXPECT_TRUE(ShowPic->Pd->Stretch());
    ::Menu->Switch_Click(4);
    ShowPic->Timer1.Fire();
    EXPECT_EQ(ShowPic->Label1->Caption(), QStringLiteral("2  /  3"));
    EXPECT_EQ(ShowPic->CurrentPictureName, QStringLiteral("mid.bmp"));
    EXPECT_FALSE(ShowPic->Pd->Stretch());

    // Saved under a name of the user's, then made the wallpaper by the desktop's tool.
    QTemporaryDir place, tools;
    const QString saved = place.filePath(QStringLiteral("我的.bmp"));
    dialogs->answerFile(saved);
    ::Menu->Switch_Click(2);
    EXPECT_EQ(dialogs->records().back().prompt, QStringLiteral("图片已成功保存到:") + saved);
    QFile mid(SetFolder(singer) + QStringLiteral("mid.bmp"));
    ASSERT_TRUE(mid.open(QIODevice::ReadOnly));
    QFile copy(saved);
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), mid.readAll());

    QFile tool(tools.filePath(QStringLiteral("plasma-apply-wallpaperimage")));
    ASSERT_TRUE(tool.open(QIODevice::WriteOnly));
    tool.write("#!/bin/sh\n[ -f \"$1\" ] || exit 2\nexit 0\n");
    tool.close();
    tool.setPermissions(QFile::ReadOwner | QFile::ExeOwner);
    {
        EnvGuard path("PATH", QFile::encodeName(tools.path()));
        EnvGuard desktop("XDG_CURRENT_DESKTOP", "KDE");
        ::Menu->Switch_Click(3);
    }
    EXPECT_EQ(dialogs->records().back().prompt, QStringLiteral("设置成功!"));
    EXPECT_EQ(rt::GetSetting(QStringLiteral("Chartwave"), QStringLiteral("desktop"), QStringLiteral("Wallpaper")),
              rt::SystemDir() + QStringLiteral("MyDesktop.bmp"));

    // Esc closes the viewer and its slide show.
    QTest::keyClick(ShowPic->widget(), Qt::Key_Escape);
    EXPECT_FALSE(ShowPic.IsLoaded());
    EXPECT_FALSE(ViewerOpen);
    EXPECT_FALSE(ShowPic.peek().Timer1.IsRunning());
}
