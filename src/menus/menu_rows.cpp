// The song-row menus of the list window: over a play-list row (play, save, delete,
// edit title, singer or address, look the song up again, its videos) and over an
// online row (play, add to the play list, save, edit title or singer, its videos).
// Edits of play-list rows are written to the list's file at once; edits of online
// rows are never stored. Also the opening of the video window for a keyword.
#include "menus/Menu.h"

#include "app/config.h"
#include "app/docking.h"
#include "app/globals.h"
#include "info/QQPai.h"
#include "info/frmNet.h"
#include "lists/frmList.h"
#include "lists/frmstate.h"
#include "lyrics/frmLrc.h"
#include "pictures/PicList.h"
#include "platform/dialogs.h"
#include "platform/events.h"
#include "platform/numbers.h"
#include "platform/rterror.h"
#include "platform/text.h"
#include "platform/vsflexgrid.h"
#include "player/frmMain.h"
#include "video/MTV.h"

namespace {

constexpr int kTitleCol = 1, kSingerCol = 2, kTimeCol = 3, kPathCol = 4;
constexpr rt::WinColor kRowText = rt::RGB(76, 97, 143);

struct FieldEdit {
    int col;
    const char16_t *title;
    const char16_t *prompt;
};
const FieldEdit kTitleEdit{kTitleCol, u"修改歌名", u"请为该曲输入新歌名:"};
const FieldEdit kSingerEdit{kSingerCol, u"修改歌手", u"请为该曲输入新歌手:"};
const FieldEdit kAddressEdit{kPathCol, u"修改地址", u"请为该曲输入新地址:"};

// Asks for a new value of the current row's field, with the present one offered.
// Blank or Cancel changes nothing (false); otherwise the answer goes in as typed.
bool EditField(VSFlexGrid &grid, const FieldEdit &edit)
{
    const int row = grid.Row();
    if (row < 1)
        return false;
    const QString answer = rt::InputBox(QString::fromUtf16(edit.prompt), QString::fromUtf16(edit.title),
                                        grid.TextMatrix(row, edit.col));
    if (rt::Trim(answer).isEmpty())
        return false;
    grid.setTextMatrix(row, edit.col, answer);
    return true;
}

// A play-list row edited: a new address takes away the red of a failed one; the
// list's file is written at once.
void EditPlayListRow(const FieldEdit &edit)
{
    VSFlexGrid &grid = *::frmList->MSF;
    if (!EditField(grid, edit))
        return;
    if (edit.col == kPathCol)
        grid.setCell(flexcpForeColor, grid.Row(), 0, grid.Row(), kTimeCol, QVariant::fromValue<uint>(kRowText));
    ::frmMain->SaveList();
}

// "地址失效?": the play-list row goes into the first untitled row of the online grid
// (a row appended when there is none) and is played from there, so that its
// addresses are searched anew.
void LookUpAgain()
{
    VSFlexGrid &list = *::frmList->MSF;
    VSFlexGrid &online = *::frmList->MSF1;
    const int from = list.Row();
    if (from < 1)
        return;
    int target = -1;
    for (int r = 1; r < online.Rows(); ++r) {
        if (rt::Trim(online.CellText(r, kTitleCol)).isEmpty()) {
            target = r;
            break;
        }
    }
    if (target < 0) {
        online.setRows(online.Rows() + 1);
        target = online.Rows() - 1;
    }
    online.setTextMatrix(target, 0, rt::Format(target, QStringLiteral("000")));
    for (int c : {kTitleCol, kSingerCol, kTimeCol})
        online.setTextMatrix(target, c, list.TextMatrix(from, c));
    online.setRow(target);
    ::frmList->TabSel(1);
    ::frmList->MSF1_DblClick();
}

} // namespace

void Menu::ConnectRowHandlers()
{
    RLs.Click = [this](int Index) { RLs_Click(Index); };
    BRL.Click = [this](int Index) { BRL_Click(Index); };
    AccSinger.Click = [this](int Index) { AccSinger_Click(Index); };
    AccSong.Click = [this](int Index) { AccSong_Click(Index); };
}

void Menu::RLs_Click(int Index)
{
    switch (Index) {
    case 0: // "播放"
        ::frmList->MSF_DblClick();
        break;
    case 1: // "下载"
        ::frmMain->down_Click(0);
        break;
    case 2: // "删除"
        mnuDels_Click(0);
        break;
    case 4:
        EditPlayListRow(kTitleEdit);
        break;
    case 5:
        EditPlayListRow(kSingerEdit);
        break;
    case 6: // the user's own address: stored as typed
        EditPlayListRow(kAddressEdit);
        break;
    case 8: // "地址失效?"
        LookUpAgain();
        break;
    default:
        break;
    }
}

void Menu::BRL_Click(int Index)
{
    switch (Index) {
    case 0: // "播放"
        ::frmList->MSF1_DblClick();
        break;
    case 2: // "添加至播放列表"
        topl_Click();
        break;
    case 3: // "下载至本地硬盘"
        ::frmMain->down_Click(0);
        break;
    case 5: // the search uses the new title the next time the row starts as a new song
        EditField(*::frmList->MSF1, kTitleEdit);
        break;
    case 6:
        EditField(*::frmList->MSF1, kSingerEdit);
        break;
    default:
        break;
    }
}

void Menu::AccSinger_Click(int Index)
{
    if (Index != 0 && Index != 1)
        return;
    VSFlexGrid &grid = *::frmList->MSF;
    QString keyword = grid.TextMatrix(grid.Row(), Index == 0 ? kTitleCol : kSingerCol);
    MTVShow(keyword);
}

void Menu::AccSong_Click(int Index)
{
    if (Index != 0 && Index != 1)
        return;
    VSFlexGrid &grid = *::frmList->MSF1;
    QString keyword = grid.TextMatrix(grid.Row(), Index == 0 ? kTitleCol : kSingerCol);
    MTVShow(keyword);
}

void Menu::MTVShow(QString &Sstr)
{
    // Errors are ignored, statement by statement.
    {
        // The windows that make way move nothing on their way out.
        const DeferGroupPlacementUntilOutgoingHidden deferred;
        rt::ResumeNext([] { ::MTV->Show(); });
        // The other side windows go, each on its own: one that cannot be hidden leaves
        // the rest to be hidden all the same.
        rt::ResumeNext([] { ::frmstate->setVisible(false); });
        rt::ResumeNext([] { ::frmLrc->setVisible(false); });
        rt::ResumeNext([] { ::PicList->setVisible(false); });
        rt::ResumeNext([] { ::frmNet->setVisible(false); });
        rt::ResumeNext([] { ::QQPai->setVisible(false); });
    }
    // Starting a song no longer brings the singer window back.
    rt::ResumeNext([] { SetSingerProfileOn(false); });
    rt::ResumeNext([] { SaveConfig(); });
    rt::ResumeNext([] { rt::DoEvents(); });
    rt::ResumeNext([&] { ::MTV->Text2->setText(Sstr); });
    rt::ResumeNext([] {
        rt::Integer search = 0;
        ::MTV->Image99_Click(search);
    });
}
