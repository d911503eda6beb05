// The side windows at the main window's right edge (singer, album, picture list,
// video), the album popup and the hidden download window: their load, close, layout
// and the members the main window uses of them.
#include "app/config.h"
#include "app/globals.h"
#include "platform/paths.h"
#include "download/Donload.h"
#include "info/Detail.h"
#include "info/QQPai.h"
#include "info/frmNet.h"
#include "pictures/PicList.h"
#include "player/frmMain.h"
#include "player/main_window_fixture.h"
#include "video/MTV.h"

#include <QDir>
#include <QFile>
#include <functional>
#include <gtest/gtest.h>

namespace {

const QString kSingerPlaceholder = QStringLiteral("输入歌手名...");
const QString kVideoPlaceholder = QStringLiteral("输入歌名/ 歌手名...");

// The side windows on their own, beside a main window that is not loaded but has its
// place and size (3000, 2000, 4500 x 1920).
class SideWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        Clear();
        frmMain.peek().Move(3000, 2000, 4500, 1920);
    }
    void TearDown() override { Clear(); }

    static void Clear()
    {
        frmNet.Unload();
        QQPai.Unload();
        PicList.Unload();
        MTV.Unload();
        Detail.Unload();
        Donload.Unload();
        frmNet.Reset();
        QQPai.Reset();
        PicList.Reset();
        MTV.Reset();
        Detail.Reset();
        Donload.Reset();
        frmMain.Reset();
        ResetSharedState();
    }
};

} // namespace

TEST_F(SideWindows, EachLoadsHiddenAtItsDockingPlaceWithItsFlagAndPlaceholder)
{
    struct Case {
        const char *name;
        std::function<rt::Form &()> load;
        int slot;
        double width, height;
        std::function<QString()> searchBox;
        QString placeholder;
    } cases[] = {
        {"frmNet", []() -> rt::Form & { return *frmNet; }, dockNet, 5730, 6450, [] { return frmNet->Text2->Text(); },
         kSingerPlaceholder},
        {"QQPai", []() -> rt::Form & { return *QQPai; }, dockQQPai, 7305, 9600, [] { return QQPai->Text2->Text(); },
         kSingerPlaceholder},
        {"PicList", []() -> rt::Form & { return *PicList; }, dockPicList, 9105, 9330,
         [] { return PicList->Text1->Text(); }, kSingerPlaceholder},
        {"MTV", []() -> rt::Form & { return *MTV; }, dockMTV, 4605, 6450, [] { return MTV->Text2->Text(); },
         kVideoPlaceholder},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        rt::Form &w = c.load();
        EXPECT_FALSE(w.Visible());
        EXPECT_EQ(w.Left(), 7501);
        EXPECT_EQ(w.Top(), 2000);
        EXPECT_EQ(w.Width(), c.width);
        EXPECT_EQ(w.Height(), c.height);
        EXPECT_TRUE(DockedWindows[c.slot]);
        EXPECT_EQ(c.searchBox(), c.placeholder);
    }
    // What the main window and the readers rely on at once.
    for (auto *l : {frmNet->L1.get(), frmNet->L3.get(), frmNet->L5.get(), frmNet->L7.get(), frmNet->L9.get()})
        EXPECT_FALSE(l->Visible());
    EXPECT_EQ(frmNet->L9->Caption(), QStringLiteral("请稍候..."));
    EXPECT_TRUE(QQPai->Frame3->Visible());
    EXPECT_FALSE(QQPai->Frame1->Visible());
    EXPECT_EQ(QQPai->LastHover, -1);
    EXPECT_TRUE(AlbumTabActive);
    EXPECT_EQ(MTV->MSF->Rows(), 8);
    EXPECT_EQ(MTV->MSF->TextMatrix(0, 1), QStringLiteral("歌曲名"));
    EXPECT_EQ(MTV->Label1->Caption(), QStringLiteral("Chartwave网络音乐播放器"));
    EXPECT_FALSE(Donload->Visible());
    EXPECT_EQ(Donload->Text1->Text(), QStringLiteral("准备下载\r\n"));
}

TEST_F(SideWindows, AlbumWindowTakesThePlaceFromThePictureListOnlyWhenItHoldsIt)
{
    for (bool pictureTab : {false, true}) {
        SCOPED_TRACE(pictureTab);
        PicList->Show();
        PictureTabActive = pictureTab;
        QQPai.Unload();
        QQPai->Form::Hide(); // loads the album window
        EXPECT_EQ(PicList->Visible(), !pictureTab);
        EXPECT_FALSE(PictureTabActive);
        EXPECT_TRUE(AlbumTabActive);
    }
    // Unloading either window lowers its flag.
    PictureTabActive = true;
    PicList.Unload();
    EXPECT_FALSE(PictureTabActive);
    QQPai.Unload();
    EXPECT_FALSE(AlbumTabActive);
}

TEST_F(SideWindows, LayoutsSharePlaceAtTheRightEdgeAndKeepTheirSizes)
{
    // The picture list, at its first showing, sends the singer and album windows
    // away, lowers the album flag and fits its height to its bottom bar (thumbnail
    // row 4 ends at 8640).
    QQPai->Show();
    frmNet->Show();
    AlbumTabActive = true;
    PicList->Show();
    EXPECT_FALSE(frmNet->Visible());
    EXPECT_FALSE(QQPai->Visible());
    EXPECT_FALSE(AlbumTabActive);
    EXPECT_EQ(PicList->menuBg->Top(), 8670);
    EXPECT_EQ(PicList->Height(), 8670 + 345 + 300);

    // The singer window, laid out while shown, sends the picture list away.
    frmNet.Unload();
    frmNet->Show();
    EXPECT_FALSE(PicList->Visible());
    EXPECT_EQ(frmNet->Width(), 5730);
    EXPECT_EQ(frmNet->chrome.T1->Left(), frmNet->skins[2]->Left() + 350);

    // The album window's strips fill its content area; its buttons sit on the bar.
    QQPai->Show();
    EXPECT_EQ(QQPai->Frame3->Height(), 9600 - 995);
    EXPECT_EQ(QQPai->menuBg->Top(), 9600 - 650 + 30);
    EXPECT_EQ(QQPai->Image8[0]->Top(), QQPai->menuBg->Top() + (345 - 225) / 2.0);

    MTV->Show();
    EXPECT_EQ(MTV->Frame3->Height(), 6450 - 995);
    EXPECT_EQ(MTV->Image4->Width(), 4605 - 180 + 1);
}

TEST_F(SideWindows, AlbumWindowDragOverItsChromeHidesThePopupAndTheHighlight)
{
    Detail->Show();
    QQPai->Pic1[7]->setBorderStyle(1);
    QQPai->LastHover = 7;
    QQPai->skins_MouseMove(3, 0, 0, 10, 10);
    EXPECT_FALSE(Detail->Visible());
    EXPECT_EQ(QQPai->Pic1[7]->BorderStyle(), 0);
    EXPECT_EQ(QQPai->LastHover, -1);

    Detail->Show();
    QQPai->T1_Click();
    EXPECT_FALSE(Detail->Visible());
    EXPECT_TRUE(AlbumTabActive); // closing only hides
}

TEST_F(SideWindows, VideoWindowDropsIntoItsPlaceWithinThreeHundredTwips)
{
    struct Case {
        double dx, dy;
        bool docked;
    } cases[] = {{299, 299, true}, {-299, -299, true}, {300, 0, false}, {0, -300, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
        MTV->Move(7500 + c.dx, 2000 + c.dy);
        MTV->skins_MouseUp(0, rt::vbRightButton, 0, 0, 0);
        EXPECT_EQ(DockedWindows[dockMTV], c.docked);
        EXPECT_EQ(MTV->Left(), c.docked ? 7501 : 7500 + c.dx);
        EXPECT_EQ(MTV->Top(), c.docked ? 2000 : 2000 + c.dy);
    }
}

TEST_F(SideWindows, SearchButtonsActOnlyOnATypedName)
{
    // The video search stops the video player first; the placeholder or blanks do nothing.
    rt::Integer zero = 0;
    for (const QString &text : {kVideoPlaceholder, QStringLiteral("   ")}) {
        MTV->Text2->setText(text);
        MTV->Image99_Click(zero);
        EXPECT_NE(MTV->WMP->playState(), rt::mpsStopped);
    }
    MTV->Text2->setText(QStringLiteral(" 月亮代表我的心 "));
    MTV->Image99_Click(zero);
    EXPECT_EQ(MTV->WMP->playState(), rt::mpsStopped);

    // The picture search clears the thumbnails and writes the page and title labels.
    PicList->Image1[3]->setTag(QStringLiteral("http://127.0.0.1/p"));
    for (const QString &text : {kSingerPlaceholder, QStringLiteral("  ")}) {
        PicList->Text1->setText(text);
        PicList->Image8_Click(zero);
        EXPECT_EQ(PicList->Label5->Caption(), QStringLiteral("歌手写真"));
        EXPECT_EQ(PicList->Image1[3]->Tag(), QStringLiteral("http://127.0.0.1/p"));
    }
    // With no picture site nothing is asked, and the title line ends saying so.
    const QString sites = rt::AppPath() + QStringLiteral("bin/sites.ini");
    QFile file(sites);
    const QByteArray before = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    file.close();
    QDir().mkpath(rt::AppPath() + QStringLiteral("bin"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[sites]\r\n");
    file.close();
    PicList->Text1->setText(QStringLiteral(" 王菲 "));
    PicList->Image8_Click(zero);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(before);
    file.close();
    EXPECT_EQ(PicList->Label5->Caption(), QStringLiteral("未设置网站地址: bin/sites.ini [sites] picturesite"));
    EXPECT_EQ(PicList->Label1->Caption(), QStringLiteral("1"));
    EXPECT_EQ(PicList->Label3->Caption(), QStringLiteral("1"));
    EXPECT_TRUE(PicList->Image1[3]->Tag().isEmpty());
}

TEST_F(SideWindows, SearchBoxesClearAndRestoreTheirPlaceholder)
{
    // The singer boxes keep a typed name when they lose the focus; the video box
    // always goes back to its placeholder.
    frmNet->Text2_Click();
    EXPECT_TRUE(frmNet->Text2->Text().isEmpty());
    frmNet->Text2_LostFocus();
    EXPECT_EQ(frmNet->Text2->Text(), kSingerPlaceholder);
    frmNet->Text2->setText(QStringLiteral("王菲"));
    frmNet->Text2_Click();
    frmNet->Text2_LostFocus();
    EXPECT_EQ(frmNet->Text2->Text(), QStringLiteral("王菲"));

    MTV->Text2->setText(QStringLiteral("王菲"));
    MTV->Text2_LostFocus();
    EXPECT_EQ(MTV->Text2->Text(), kVideoPlaceholder);
}

TEST_F(SideWindows, LoadingAnimationsAdvanceOnlyWhileTheirPanelShows)
{
    QQPai->Show();
    QQPai->Timer1_Timer();
    EXPECT_EQ(QQPai->Animal, 1);
    EXPECT_EQ(QQPai->Pic2[0]->Picture(), QQPai->Pic2[1]->Picture());
    QQPai->Animal = 8;
    QQPai->Timer1_Timer();
    EXPECT_EQ(QQPai->Animal, 1);
    QQPai->Frame3->hide();
    QQPai->Timer1_Timer();
    EXPECT_EQ(QQPai->Animal, 1);

    frmNet->Show();
    frmNet->Timer1_Timer(); // its panel is hidden as designed
    EXPECT_EQ(frmNet->Animal, 0);
}

// ---- With the main window loaded -------------------------------------------------

class SideWindowsBesideMain : public MainWindowFixture {};

TEST_F(SideWindowsBesideMain, ClosingTheSingerWindowTurnsTheOptionOffAndStoresIt)
{
    LoadMain();
    frmNet->Show();
    Menu->more[0].Checked = true;
    SingerInfoShown = true;
    QFile::remove(ConfigFilePath());

    frmNet->T1_Click();
    EXPECT_FALSE(frmNet->Visible());
    EXPECT_EQ(frmMain->Menus[1]->Picture(), frmMain->Menus2[1]->Picture());
    EXPECT_FALSE(Menu->more[0].Checked);
    EXPECT_FALSE(SingerInfoShown);
    EXPECT_TRUE(ReadProgramFile(QStringLiteral("bin/config.ini")).contains("showartist=false"));
}

TEST_F(SideWindowsBesideMain, ClosingThePictureListLowersItsFlag)
{
    LoadMain();
    PicList->Show();
    PictureTabActive = true;
    PicList->T1_Click();
    EXPECT_FALSE(PicList->Visible());
    EXPECT_EQ(frmMain->Menus[2]->Picture(), frmMain->Menus2[2]->Picture());
    EXPECT_FALSE(PictureTabActive);
}

TEST_F(SideWindowsBesideMain, FinishedSongDownloadEndsTheProgressLine)
{
    LoadMain();
    struct Case {
        QString file;
        bool ok;
        bool ends;
    } cases[] = {
        {QStringLiteral("/music/a.mp3"), false, false}, // failed: all stays
        {QStringLiteral("/pics/b.jpg"), true, false},   // another file: the line is not touched
        {QStringLiteral("/music/a.mp3"), true, true},
    };
    for (Case c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        SongDownloading = true;
        SongDownloadPath = QStringLiteral("/music/a.mp3");
        frmMain->Li1->setVisible(true);
        frmMain->Li2->setVisible(true);
        frmMain->Li1->setX2(frmMain->Li1->X1() + 900);
        long bytes = 0;
        Donload->Downloader1_DownloadComplete(bytes, c.file, c.ok);
        EXPECT_EQ(SongDownloading, !c.ends);
        EXPECT_EQ(frmMain->Li1->Visible(), !c.ends);
        EXPECT_EQ(frmMain->Li2->Visible(), !c.ends);
        EXPECT_EQ(frmMain->Li1->X2() - frmMain->Li1->X1(), c.ends ? 20 : 900);
        EXPECT_EQ(Donload->Text1->Text().startsWith(QStringLiteral("很抱歉!")), !c.ok);
        EXPECT_FALSE(Donload->Visible());
    }
    SongDownloading = false;
    Donload.Unload();
    Donload.Reset();
}
