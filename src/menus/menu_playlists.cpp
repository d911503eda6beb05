// The play-list menu: switching to another list, creating a list, deleting the
// current list and giving it another name. Only list files in the play-list folder
// are created, deleted or renamed here; the songs are written and read by the main
// window's SaveList and LoadLST. No step replaces a file, and a step that fails
// leaves files and menu as they were and says so.
#include "menus/Menu.h"

#include "app/config.h"
#include "app/globals.h"
#include "menus/playlistfiles.h"
#include "platform/dialogs.h"
#include "platform/rterror.h"
#include "platform/text.h"
#include "player/frmMain.h"

#include <QFile>
#include <QFileInfo>

namespace {

const QString kDefaultList = QStringLiteral("default");

void ErrorBox(const QString &text)
{
    rt::MsgBox(text, rt::vbOKOnly + rt::vbExclamation + rt::vbSystemModal, QStringLiteral("Error"));
}

QStringList Captions(const rt::MenuArray &lists)
{
    QStringList captions;
    for (int i : lists.Indexes())
        captions << lists[i].Caption;
    return captions;
}

// The answer to a list name problem; false when the name may be used.
bool RefuseListName(ListNameProblem problem)
{
    switch (problem) {
    case ListNameProblem::None:
        return false;
    case ListNameProblem::Empty:
        break;
    case ListNameProblem::BadCharacter:
        ErrorBox(QStringLiteral("考虑兼容性问题,列表名称请不要使用中文或符号"));
        break;
    case ListNameProblem::TooLong:
        ErrorBox(QStringLiteral("列表名称过长,创建失败!"));
        break;
    case ListNameProblem::Taken:
        ErrorBox(QStringLiteral("列表名称已存在,创建失败!"));
        break;
    }
    return true;
}

// The answer to a file step; false when it was done.
bool FileStepFailed(FileStep step, const QString &failure)
{
    switch (step) {
    case FileStep::Done:
        return false;
    case FileStep::Exists:
        ErrorBox(QStringLiteral("列表名称已存在,创建失败!"));
        break;
    case FileStep::Failed:
        ErrorBox(failure);
        break;
    }
    return true;
}

// The item to go to when the list of item `deleted` goes: item 0, unless that is the
// list being deleted; then the default list (or, without one, the first other list),
// so that no remaining list's file receives the deleted list's songs.
int ListAfterDeleting(const rt::MenuArray &lists, int deleted)
{
    if (deleted != 0)
        return 0;
    int other = -1;
    for (int i : lists.Indexes()) {
        if (i == deleted)
            continue;
        if (lists[i].Caption == kDefaultList)
            return i;
        if (other < 0)
            other = i;
    }
    return other;
}

} // namespace

void Menu::ConnectPlayListHandlers()
{
    ALists.Click = [this](int Index) { ALists_Click(Index); };
    LList.Click = [this](int Index) { LList_Click(Index); };
}

void Menu::LList_Click(int Index)
{
    ::frmMain->SaveList(); // into the file of the list being left
    // The playing play-list song goes on playing; its row goes with the list left.
    if (PlayingList == 1)
        PlayingRow = 0;
    CurrentListName = LList[Index].Caption;
    for (int i : LList.Indexes())
        LList[i].Checked = false;
    LList[Index].Checked = true;
    ::frmMain->LoadLST();
    SaveConfig();
}

void Menu::ALists_Click(int Index)
{
    rt::ErrorExit([&] {
        switch (Index) {
        case 1: { // "添加列表"
            const QString name = rt::Trim(rt::InputBox(QStringLiteral("请输入列表名称,中文输入将不被接受.") +
                                                           QStringLiteral("\r\n") +
                                                           QStringLiteral("可用字符为:大小写英文字母以及数字."),
                                                       QStringLiteral("新建列表")));
            if (RefuseListName(CheckListName(name, Captions(LList), PlayListFolderNames())))
                return;
            if (FileStepFailed(CreateEmptyListFile(PlayListFile(name)), QStringLiteral("列表文件创建失败!")))
                return;
            const int index = LList.UBound() + 1;
            rt::MenuItem &item = LList.Load(index);
            item.Caption = name;
            item.Visible = true;
            item.Enabled = true;
            item.Checked = false;
            LList_Click(index);
            break;
        }
        case 2: { // "删除列表"
            const int current = LList.FirstChecked();
            if ((current >= 0 && LList[current].Caption == kDefaultList) || LList.Count() == 1) {
                ErrorBox(QStringLiteral("不能删除默认列表!"));
                return;
            }
            if (rt::MsgBox(QStringLiteral("确认删除当前列表?"), rt::vbOKCancel + rt::vbInformation + rt::vbSystemModal,
                           QStringLiteral("确认对话框")) != rt::vbOK)
                return;
            if (current < 0) {
                // No list bears the mark: the first one becomes current and no file
                // is named, so none is deleted.
                LList_Click(0);
                return;
            }
            const QString name = LList[current].Caption;
            LList_Click(ListAfterDeleting(LList, current));
            const QString path = PlayListFile(name);
            const QFileInfo file(path);
            if (path.isEmpty() || ((file.exists() || file.isSymLink()) && !QFile::remove(path))) {
                ErrorBox(QStringLiteral("列表文件删除失败!"));
                return;
            }
            // The last item fills the gap, with its check mark.
            const int last = LList.UBound();
            if (current != last) {
                LList[current].Caption = LList[last].Caption;
                LList[current].Checked = LList[last].Checked;
            }
            LList.Unload(last);
            break;
        }
        case 3: { // "修改表名"
            const int current = LList.FirstChecked();
            const QString old = current >= 0 ? LList[current].Caption : QString();
            if (old == kDefaultList || LList.Count() == 1) {
                ErrorBox(QStringLiteral("不能修改默认列表名!"));
                return;
            }
            const QString name = rt::Trim(
                rt::InputBox(QStringLiteral("请为列表'") + old +
                                 QStringLiteral("'输入新名称,中文输入将不被接受.可用字符为:大小写英文字母以及数字."),
                             QStringLiteral("修改表名")));
            if (RefuseListName(CheckListName(name, Captions(LList), PlayListFolderNames(), old)))
                return;
            if (current >= 0 && name == old)
                return; // its own name: nothing to change
            const QString from = current >= 0 ? PlayListFile(old) : QString();
            const QFileInfo file(from);
            if (from.isEmpty() || !file.isFile()) {
                ErrorBox(QStringLiteral("修改出错,当前列表丢失???"));
                return;
            }
            if (FileStepFailed(RenameListFile(from, PlayListFile(name)), QStringLiteral("列表文件改名失败!")))
                return;
            // The item keeps its mark: the next save goes to the file of the new name.
            LList[current].Caption = name;
            break;
        }
        default:
            break;
        }
    });
}
