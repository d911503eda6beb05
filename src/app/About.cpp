/*
 * Builds the About window inside the skinned chrome: a read-only guide text box, and under it a
 * strip image between two line images, with a caption on the strip. CreateControls places
 * everything at design positions in twips. Form_Load docks the window at the main window's edge
 * and sets the colours. Form_Resize re-lays the chrome, then stretches the text box and stacks the
 * strip under it, so it has to run after every size change.
 */
#include "app/About.h"

#include "app/design.h"
#include "app/docking.h"
#include "app/globals.h"
#include "app/skins.h"

namespace {

// The guide text; its lines break at CR LF pairs.
const QString kGuide = QStringLiteral("欢迎使用 Chartwave 音乐播放器!\r\n"
                                      "\r\n"
                                      "【播放列表】点主界面下方的列表按钮打开列表窗口。\"播放列表\"是您自己的歌曲,"
                                      "可以添加文件、目录或网络地址;\"分组列表\"显示排行榜和搜索结果;"
                                      "\"热门播放\"列出全部排行榜,双击榜单名即可载入。\r\n"
                                      "\r\n"
                                      "【搜索歌曲】在主界面的搜索框输入歌名或歌手,按回车或点搜索按钮,"
                                      "结果出现在分组列表中,双击即可在线试听。\r\n"
                                      "\r\n"
                                      "【歌词】点\"歌词\"标签打开歌词秀窗口。歌词会自动下载并与歌曲同步滚动;"
                                      "上下拖动歌词可以跳到对应的位置,\"更换歌词\"可以手动选择其它歌词。\r\n"
                                      "\r\n"
                                      "【歌手、写真、专辑】主界面上的标签可以查看歌手档案、歌手写真和最新专辑。\r\n"
                                      "\r\n"
                                      "【窗口】拖动各窗口的标题栏可以移动窗口;把窗口拖回主界面右侧附近,"
                                      "它会自动吸附并跟随主界面移动。\r\n"
                                      "\r\n"
                                      "【设置】在列表窗口的\"设置\"菜单中可以选择搜索引擎、播放模式、"
                                      "歌词颜色,并打开监视窗口查看播放状态。");

} // namespace

void About::CreateControls()
{
    setCaption(skin_titles::About);
    QWidget *w = chrome.DesignWindow(skin_titles::About, 4815, 6450);
    Text1 = new rt::TextBox(w);
    Text1->setMultiLine(true);
    Text1->setScrollBars(2);
    Text1->setBorderStyle(0);
    Text1->setLocked(true);
    Text1->setBackColor(rt::RGB(255, 255, 255));
    Text1->setText(kGuide);
    Text1->Move(90, 345, 4635, 5455);

    Image1 = design::MakeImage(w, QStringLiteral("About.line"), 90, 5800, 4635, 30);
    menuBg = design::MakeImage(w, QStringLiteral("About.menuBg"), 90, 5830, 4635, 345);
    Image2 = design::MakeImage(w, QStringLiteral("About.line"), 90, 6155, 4635, 30);

    Label1 = design::MakeLabel(w, QStringLiteral("Chartwave 音乐播放器 · 感谢您的使用"), 0, 5910, 4815, 255, 2);
    // The label lies over the strip image (5910 is inside the strip's 5830 to 6175), so it is
    // raised above it.
    Label1->raise();

    chrome.Connect(this);
}

void About::Form_Load()
{
    chrome.DockAtMainEdge();
    Text1->setForeColor(rt::RGB(76, 97, 143));
    Label1->setForeColor(rt::RGB(41, 115, 189));
    setTopmost(true);
}

void About::Form_Resize()
{
    // The minimum height follows the main window's current height plus 2500 twips.
    chrome.KeepMinimumSize(4815, MainWindow().Height() + 2500);
    const double W = Width();
    const double H = Height();

    chrome.Layout();

    Text1->setTop(345);
    Text1->setLeft(90);
    // At the design size 4815 x 6450 the box is 4635 x 5455 and ends at 5800, where Image1 starts;
    // the strip then starts at 5830 and Image2 at 6155, 20 twips over the strip's bottom, the same
    // places CreateControls uses.
    Text1->setHeight(H - 995);
    Text1->setWidth(W - 180);

    menuBg->setWidth(Text1->Width());
    Image1->setWidth(menuBg->Width());
    Image1->setTop(Text1->Top() + Text1->Height());
    menuBg->setTop(Image1->Top() + Image1->Height());
    Image2->setTop(menuBg->Top() + menuBg->Height() - 20);
    Image1->setLeft(90);
    Image2->setLeft(90);
    Image2->setWidth(menuBg->Width());

    RoundWindow(*this);
}

// Cancel is left alone, so the unload always goes on.
void About::Form_Unload(int &Cancel)
{
    (void)Cancel;
    setTopmost(false);
}

void About::T1_Click()
{
    Unload();
}
