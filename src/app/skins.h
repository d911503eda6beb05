// The skin kit: every picture the windows show, drawn in code once, when first needed.
//
// Pictures are looked up by name. A name is the window and control that shows the
// picture ("frmMain.I2.5" is element 5 of the main window's I2 array). Asking for a
// name twice gives the very same picture (rt::Picture identity), so the windows can
// compare the picture a button shows with the picture of a holder. A control that is
// shown and whose design picture is a copy of a holder's (element 0 of an array, the
// list button, the chrome's T1 and I1) has a name of its own: a different picture
// with the same pixels, as a design picture loaded separately would be.
//
// Names and sizes in pixels (15 twips a pixel); "n" runs over the listed indexes.
//
// Main window (frmMain)
//   frmMain.Image1            300 x 128  skin background: title bar, tab strip, search
//                                        box frame, LCD display (meter, time, status),
//                                        progress and volume tracks, button wells
//   frmMain.Image2             16 x 16   update icon
//   frmMain.Image3.0          119 x 19   LCD decoration behind the play time
//   frmMain.Image3.1           36 x 25   decoration behind the save button
//   frmMain.I1.n, I2.n, I3.n, I4.n       buttons: design, normal, pressed, hover
//        n = 0 mute             23 x 23
//            1 previous         23 x 23
//            2 play             31 x 32
//            3 pause look       31 x 32   (I2, I3, I4 only; no I1.3)
//            4 stop             21 x 22
//            5 next             23 x 23
//            6 hide at the top  11 x 11
//            8 close            11 x 11
//            9 search           21 x 16
//           10 minimise         11 x 11
//           11 hide to tray     11 x 11
//   frmMain.sound              23 x 23   sound on: the same picture as frmMain.I2.0
//   frmMain.soundno            23 x 23   muted, normal
//   frmMain.sound2no           23 x 23   muted, pressed
//   frmMain.sound1no           23 x 23   muted, hover
//   frmMain.P1.0 .. P1.3       20 x 10   progress knob: design, normal, pressed, hover
//   frmMain.B1                  1 x 3    filled part of the progress track (stretched)
//   frmMain.P2.0 .. P2.3       12 x 13   volume knob: design, normal, pressed, hover
//   frmMain.B2                  1 x 3    filled part of the volume track (stretched)
//   frmMain.Menus.0 .. 3       34 x 20   tabs' design pictures (inactive look)
//   frmMain.Menus1.0 .. 3      34 x 20   tabs, active: 歌词, 歌手, 写真, 专辑
//   frmMain.Menus2.0 .. 3      34 x 20   tabs, inactive
//   frmMain.MTV1.0 .. 2        20 x 20   video button: design, normal, hover
//   frmMain.ID3TAG.0 .. 2      20 x 20   tag button: design, normal, hover
//   frmMain.down.0 .. 3        20 x 20   save button: design, hover, normal, pressed
//   frmMain.list               21 x 21   list button's design picture
//   frmMain.listShow.0 .. 2    21 x 21   downward arrow (list hidden): normal, pressed, hover
//   frmMain.listHide.0 .. 2    21 x 21   upward arrow (list shown): normal, pressed, hover
//   frmMain.hand               32 x 32   pointing-hand pointer, hot spot (5, 0)
//
// Shared chrome of the secondary windows (see also ChromeTitle below)
//   chrome.0                   54 x 25   top-left corner without a title
//   chrome.1                    1 x 25   top edge (stretched)
//   chrome.2                   40 x 25   top-right corner (the title-bar buttons sit on it)
//   chrome.3                    7 x 13   left edge (stretched)
//   chrome.4                    8 x 15   right edge (stretched)
//   chrome.5                    7 x 20   bottom-left corner
//   chrome.6                    1 x 20   bottom edge (stretched)
//   chrome.7                   17 x 20   bottom-right corner with the resize grip
//   chrome.T1 .. T4            11 x 11   close button: design, normal, pressed, hover
//   chrome.I1 .. I3            11 x 11   arrow picture: design, normal, hover
//   chrome.bg                   8 x 8    plain content background piece (stretched)
//
// About window
//   About.menuBg                2 x 23   bottom strip (stretched)
//   About.line                  1 x 2    thin line above and below the strip (stretched)
//
// List window (frmList)
//   frmList.bg                  5 x 8    window background (stretched)
//   frmList.skins.0             6 x 8    top-left corner
//   frmList.skins.1             1 x 5    top edge (stretched)
//   frmList.skins.2             7 x 8    top-right corner
//   frmList.skins.3             9 x 8    left edge (stretched)
//   frmList.skins.4             9 x 8    right edge (stretched)
//   frmList.skins.5             8 x 15   bottom-left corner
//   frmList.skins.6             5 x 15   bottom edge (stretched)
//   frmList.skins.7            16 x 15   bottom-right size grip
//   frmList.tab1.n, tab2.n, tab3.n, tab4.n   tabs: design, selected (green play mark),
//                                        normal, hover; 0 播放列表 97 x 27,
//                                        1 分组列表 98 x 27, 2 热门播放 94 x 27
//                                        (tab1.0 looks selected, tab1.1 and tab1.2 normal)
//   frmList.L1                  1 x 7    strip continuing the tab row (stretched)
//   frmList.Picture1          162 x 14   heading 序号 歌名
//   frmList.Picture2           69 x 14   heading 歌手
//   frmList.Picture3           40 x 14   heading 时间
//   frmList.Picture6          268 x 14   heading 序号 榜单名
//   frmList.menuBg              2 x 23   menu bar background (stretched)
//   frmList.mnu1.n, mnu2.n, mnu3.n  43 x 15   menu-bar buttons: design, normal, hover;
//                                        0 添加, 1 删除, 2 设置, 3 模式, 4 榜单, 5 列表
//   frmList.NowPlay             6 x 9    now-playing mark of the playing row
//
// Secondary windows' bottom bars and search boxes
//   search.frame              153 x 18   search box frame (stretched)
//   search.design, search.normal, search.pressed, search.hover   21 x 16   search button
//   QQPai.Image3.1 / .2        69 x 15   专辑分类: normal / hover
//   QQPai.Image7.1 / .2        69 x 15   专辑类型: normal / hover
//   QQPai.Image8.1 / .2        43 x 15   翻页: normal / hover
//   QQPai.Image9.1 / .2        69 x 15   播放所选: normal / hover
//   QQPai.Image10.1 / .2       43 x 15   返回: normal / hover
//   PicList.Image9.0 / .1      69 x 15   写真类型: hover / normal
//   PicList.Image10.0 / .1     43 x 15   上一页: hover / normal
//   PicList.Image11.0 / .1     43 x 15   下一页: hover / normal
//   frmLrc.Image3.n, Image4.n, Image5.n  69 x 15   design, hover, normal;
//                                        0 歌词调整, 1 更换歌词
//   LrcDown.Image3.0 .. 2      69 x 15   下载歌词: design, normal, hover
//   frmID3Tag.Image3.0 .. 2    43 x 15   保存: design, normal, hover
//   loading.1 .. loading.8     76 x 91   frames of the loading animation (white ground)
//
// Singer and album windows
//   frmNet.Image5.0 .. 2       43 x 15   全选: design, hover, normal
//   frmNet.Image6.0 .. 2       43 x 15   全不选: design, hover, normal
//   frmNet.Image7.0 .. 2       69 x 15   播放所选: design, hover, normal
//   frmNet.Image8.0 .. 2       30 x 26   name-source toggle: design, mode 1, mode 2
//   frmNet.ReadyIMG           146 x 146  default singer photo
//   QQPai.Picture2             88 x 88   default album thumbnail
//   QQPai.Picture3            146 x 146  default album cover
//   info.text, info.songs      12 x 12   heading marks of text and song lists
//   info.line                   1 x 1    grid and frame lines (stretched)
//
// Program
//   app.icon                   32 x 32   tray icon and window icon
#pragma once

#include "platform/picture.h"

#include <QSize>
#include <QString>
#include <QStringList>

// Draws every picture of the kit not drawn yet; later calls do nothing. The kit is
// drawn a window's group at a time as SkinPicture is first asked for one of its
// pictures, so only the windows that are made have their pictures drawn. Needs the
// application object (pictures are pixmaps) and runs on the user-interface thread. Text is drawn in "WenQuanYi Micro
// Hei" when the machine has it, else in the default sans-serif face.
void BuildSkins();

// The picture of that name (the same object at every call). An unknown name gives a
// null picture (and a warning in debug builds).
const rt::Picture &SkinPicture(const QString &name);

// Every name of the kit (the per-title chrome pieces aside).
QStringList SkinNames();

// The size in pixels a named picture is drawn at; an empty size for an unknown name.
QSize SkinSize(const QString &name);

// The size a picture of the secondary windows (their chrome, the About window's
// strip, the bars and boxes, the singer and album parts) is drawn at, known before it
// is drawn; an empty size for the main and list windows' pictures and unknown names.
// SkinPicture hands such a picture out undrawn until its pixels are first needed.
QSize SkinTableSize(const QString &name); // skins_sizes.cpp

// Piece `index` (0 to 7) of the shared chrome; piece 0 carries `title` drawn into it
// (the same picture as ChromeTitle(title)). Pieces 1 to 7 are those of "chrome.n".
rt::Picture ChromePiece(int index, const QString &title = QString());

// The top-left chrome piece (54 x 25) with a window's title drawn in, made once per
// title: two calls with the same title give the same picture.
const rt::Picture &ChromeTitle(const QString &windowTitle);

// The titles the secondary windows draw into their chrome piece 0.
namespace skin_titles {
inline const QString About = QStringLiteral("关于");
inline const QString frmLrc = QStringLiteral("歌词秀");
inline const QString frmNet = QStringLiteral("歌手档案");
inline const QString frmstate = QStringLiteral("监视窗口");
inline const QString PicList = QStringLiteral("歌手写真");
inline const QString LrcDown = QStringLiteral("歌词选择");
inline const QString QQPai = QStringLiteral("专辑浏览");
inline const QString MTV = QStringLiteral("MTV欣赏");
inline const QString ShowPic = QStringLiteral("图片浏览");
inline const QString frmID3Tag = QStringLiteral("ID3-Tag");
} // namespace skin_titles
