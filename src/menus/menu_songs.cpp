// Adding songs to the current play list (a file, a folder's media files, a typed
// address, the playing online song) and deleting them (the selected rows, all rows).
// Rows go in through AddSongToPlayList, which asks about duplicates; the list's file
// is written by the main window's SaveList: after adds at once, after deletes at the
// next save. The playing play-list song's row (PlayingRow) follows the deletes.
#include "menus/Menu.h"

#include "app/globals.h"
#include "app/grids.h"
#include "app/sites.h"
#include "lists/frmList.h"
#include "menus/songfiles.h"
#include "platform/dialogs.h"
#include "platform/mediaplayer.h"
#include "platform/rterror.h"
#include "platform/text.h"
#include "platform/vsflexgrid.h"
#include "player/frmMain.h"

#include <algorithm>

namespace {

const QString kUnknown = QStringLiteral("未知");
const QString kNoTime = QStringLiteral("00:00");
constexpr int kMinRows = 20;

void KeepTwentyRows(VSFlexGrid &grid)
{
    if (grid.Rows() < kMinRows)
        grid.setRows(kMinRows);
}

bool Confirmed(const QString &question)
{
    return rt::MsgBox(question, rt::vbOKCancel + rt::vbExclamation + rt::vbSystemModal, QStringLiteral("确认对话框")) ==
           rt::vbOK;
}

} // namespace

void Menu::ConnectSongHandlers()
{
    mnuAdds.Click = [this](int Index) { mnuAdds_Click(Index); };
    mnuDels.Click = [this](int Index) { mnuDels_Click(Index); };
    topl.Click = [this] { topl_Click(); };
}

void Menu::mnuAdds_Click(int Index)
{
    // Errors are ignored, statement by statement.
    switch (Index) {
    case 0: { // "添加文件"
        rt::CommonDialog &dialog = ::frmMain->C;
        dialog.DialogTitle = QStringLiteral("添加单个音乐文件");
        dialog.FileName = QString();
        dialog.Filter = QStringLiteral("媒体文件|*.mid;*.wma;*.wav;*.avi;*.mpg;*.wmv;*.asf;*.mp3;*.ogg;*.m3u;*.dat");
        rt::ResumeNext([&] { dialog.ShowOpen(); });
        const QString file = dialog.FileName;
        if (!file.isEmpty())
            rt::ResumeNext([&] { AddSongToPlayList(SongTitleOfFile(file), kUnknown, kNoTime, file, false); });
        rt::ResumeNext([] { ::frmMain->SaveList(); }); // also after Cancel
        break;
    }
    case 1: { // "添加目录"
        QString folder;
        rt::ResumeNext([&] { folder = rt::BrowseForFolder(widget(), QStringLiteral("添加目录")); });
        if (folder.isEmpty())
            return;
        // The folder's own files, by name, without hidden ones; a folder that cannot
        // be listed adds nothing.
        int files = 0;
        rt::ResumeNext([&] {
            File1->setPath(folder);
            files = File1->ListCount();
        });
        // Each file is checked against the list through the sets of one batch.
        const PlayListLoadIndex batch;
        for (int i = 0; i < files; ++i) {
            rt::ResumeNext([&] {
                const QString name = File1->List(i);
                if (IsFolderMediaFile(name))
                    AddSongToPlayList(SongTitleOfFile(name), kUnknown, kNoTime, JoinFolder(folder, name), false);
            });
        }
        rt::ResumeNext([] { ::frmMain->SaveList(); });
        break;
    }
    case 2: { // "添加URL"
        QString title, singer, address;
        rt::ResumeNext([&] {
            title = rt::InputBox(QStringLiteral("请输入歌曲名,不清楚请直接点击确定."), QStringLiteral("信息-歌曲名"),
                                 kUnknown);
        });
        if (title.isEmpty())
            return;
        rt::ResumeNext([&] {
            singer = rt::InputBox(QStringLiteral("请输入歌手名,不清楚请直接点击确定."), QStringLiteral("信息-艺术家"),
                                  kUnknown);
        });
        if (singer.isEmpty())
            return;
        rt::ResumeNext([&] {
            address = rt::InputBox(QStringLiteral("请输入网络URL,必填项!例如:") + QStringLiteral("\r\n") +
                                       SiteAddress(QStringLiteral("addurlexample")),
                                   QStringLiteral("信息-网络URL"));
        });
        if (rt::Trim(address).isEmpty()) {
            rt::MsgBox(QStringLiteral("添加失败,缺少必填项:网络URL!"),
                       rt::vbOKOnly + rt::vbExclamation + rt::vbSystemModal, QStringLiteral("添加失败"));
            return;
        }
        // The user's own address: stored as typed, played as a play-list row.
        if (rt::Trim(title).isEmpty())
            title = address;
        if (rt::Trim(singer).isEmpty())
            singer = kUnknown;
        rt::ResumeNext([&] { AddSongToPlayList(title, singer, kNoTime, address, false); });
        rt::ResumeNext([] { ::frmMain->SaveList(); });
        break;
    }
    case 4: // "取消返回"
        rt::ResumeNext([] { ::frmMain->SaveList(); });
        break;
    default:
        break;
    }
}

void Menu::mnuDels_Click(int Index)
{
    // Errors are ignored, statement by statement. The file keeps the rows until the
    // list is saved next (switching lists, adding songs, exit).
    VSFlexGrid *grid = nullptr;
    rt::ResumeNext([&] { grid = &*::frmList->MSF; });
    if (!grid)
        return;
    switch (Index) {
    case 0: { // "所选歌曲"
        int row = 0, sel = 0;
        rt::ResumeNext([&] { row = grid->Row(); });
        rt::ResumeNext([&] { sel = grid->RowSel(); });
        if (row < 1 || sel < 1)
            return; // the heading row is no song
        if (!Confirmed(QStringLiteral("确认将所选歌曲从列表中删除?")))
            return;
        const int top = std::min(row, sel), bottom = std::max(row, sel);
        for (int r = bottom; r >= top; --r) {
            rt::ResumeNext([&] {
                grid->RemoveItem(r);
                // The playing play-list song keeps its row, or has none when it went.
                if (PlayingList == 1)
                    PlayingRow = PlayingRowAfterRemoving(PlayingRow, r);
            });
        }
        rt::ResumeNext([&] { KeepTwentyRows(*grid); });
        // The row that now follows the removed range becomes current.
        rt::ResumeNext([&] { grid->setRow(top); });
        rt::ResumeNext([&] { grid->setRowSel(top); });
        break;
    }
    case 1: // "清空列表"
        if (!Confirmed(QStringLiteral("确认清空此列表?")))
            return;
        rt::ResumeNext([] { SetupPlayListGrid(); });
        // The playing play-list song goes on playing without a row.
        if (PlayingList == 1)
            PlayingRow = 0;
        rt::ResumeNext([&] { KeepTwentyRows(*::frmList->MSF); });
        break;
    default:
        break;
    }
}

void Menu::topl_Click()
{
    // Only the online song that plays, whichever row is selected, with the address
    // that actually plays.
    if (PlayingRow == 0 || PlayingList != 2 || ::frmMain->MP->playState() != rt::mpsPlaying)
        return;
    ::frmList->TabSel(0);
    VSFlexGrid &online = *::frmList->MSF1;
    const int row = int(PlayingRow);
    AddSongToPlayList(online.TextMatrix(row, 1), online.TextMatrix(row, 2), online.TextMatrix(row, 3),
                      ::frmMain->MP->URL(), false);
    ::frmMain->SaveList();
}
