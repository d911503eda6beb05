// The play-list menu: list names checked before anything is made, new lists created
// as empty files without replacing any, the current list deleted or renamed, and
// switching between lists, with the songs of every list kept in their own files.
#include "menus_fixture.h"

#include "menus/playlistfiles.h"

#include <QDir>

namespace {

// Expected when a typed name holds anything other than ASCII letters and digits. The tests compare
// Messages() with these constants, so any change to the menu's wording must be made here too.
const QString kBadName = QStringLiteral("考虑兼容性问题,列表名称请不要使用中文或符号");
// Expected when a menu caption or a file of the play-list folder already has the name, compared
// without regard to letter case.
const QString kTaken = QStringLiteral("列表名称已存在,创建失败!");
// Expected when the name plus ".lst" would pass 255 bytes.
const QString kTooLong = QStringLiteral("列表名称过长,创建失败!");
// Expected when Delete is asked for the default list, and also when the menu holds a single list
// under any caption.
const QString kNoDeleteDefault = QStringLiteral("不能删除默认列表!");
const QString kNoRenameDefault = QStringLiteral("不能修改默认列表名!");
// Expected when a rename finds no file for the current list, or when no item carries the mark.
const QString kListLost = QStringLiteral("修改出错,当前列表丢失???");

// Calls CheckListName directly, without the menu. The second argument holds the menu captions and
// the third the file names of the folder, so either one can make a name Taken.
TEST(ListNames, NameRuleSafeFileNameAndTakenNames)
{
    const QStringList captions{QStringLiteral("default"), QStringLiteral("abc")};
    // "Old.LST" exists only as a file, with no caption, so "old" coming out Taken shows that files
    // are checked as well as captions, with letter case ignored. "notes.txt" has another suffix,
    // so "notes" stays free.
    const QStringList files{QStringLiteral("default.lst"), QStringLiteral("abc.lst"), QStringLiteral("Old.LST"),
                            QStringLiteral("notes.txt")};
    // The Kelvin sign lower-cases to an ASCII "k", so the character check must look at the name as
    // typed and not at a lower-cased copy. 251 letters plus ".lst" make 255 bytes and pass; 252
    // make 256 and are TooLong.
    const struct Case {
        QString name;
        ListNameProblem expected;
    } cases[] = {
        {QStringLiteral("Abc09"), ListNameProblem::None},
        {QStringLiteral("notes"), ListNameProblem::None},
        {QString(), ListNameProblem::Empty},
        {QStringLiteral("my list"), ListNameProblem::BadCharacter},
        {QStringLiteral("歌曲"), ListNameProblem::BadCharacter},
        {QStringLiteral("a-b"), ListNameProblem::BadCharacter},
        {QStringLiteral("a/b"), ListNameProblem::BadCharacter},
        {QStringLiteral(".."), ListNameProblem::BadCharacter},
        {QStringLiteral("ＡＢＣ"), ListNameProblem::BadCharacter},   // full-width letters
        {QStringLiteral("\u212Aelvin"), ListNameProblem::BadCharacter}, // Kelvin sign, lower-cases to "k"
        {QStringLiteral("DEFAULT"), ListNameProblem::Taken},
        {QStringLiteral("ABC"), ListNameProblem::Taken},
        {QStringLiteral("old"), ListNameProblem::Taken}, // a file of the folder, letter case aside
        {QString(251, QLatin1Char('a')), ListNameProblem::None},
        {QString(252, QLatin1Char('a')), ListNameProblem::TooLong}, // with ".lst" past 255 bytes
        {QString(300, QLatin1Char('a')), ListNameProblem::TooLong},
    };
    // The name is cut to 20 characters in the failure output so that the long cases stay readable.
    for (const Case &c : cases)
        EXPECT_EQ(CheckListName(c.name, captions, files), c.expected) << c.name.left(20).toStdString();

    // On a rename the list's own caption and file do not take the name; others still do.
    const struct {
        // own is the caption of the list being renamed. It and its file are left out of the names
        // that count as taken.
        QString name, own;
        ListNameProblem expected;
    } renames[] = {
        {QStringLiteral("ABC"), QStringLiteral("abc"), ListNameProblem::None},
        {QStringLiteral("abc"), QStringLiteral("abc"), ListNameProblem::None},
        {QStringLiteral("Default"), QStringLiteral("abc"), ListNameProblem::Taken},
        {QStringLiteral("OLD"), QStringLiteral("abc"), ListNameProblem::Taken},
        {QStringLiteral("OLD"), QStringLiteral("old"), ListNameProblem::Taken}, // "Old.LST" is another file
    };
    // In the last case, own "old" does not cover "Old.LST". The expected result shows that the own
    // file is left out only under its own name, so a differently-cased file still blocks the name.
    for (const auto &r : renames)
        EXPECT_EQ(CheckListName(r.name, captions, files, r.own), r.expected) << r.name.toStdString();
}

// Both helpers return Done, Exists or Failed and must never overwrite an existing file.
// "taken.lst" is read back at the end to prove that.
TEST(ListNames, FilesAreCreatedAndRenamedWithoutReplacingAny)
{
    QTemporaryDir dir;
    // A file holding one song line, which every later call must leave untouched.
    const QString taken = dir.filePath(QStringLiteral("taken.lst"));
    {
        QFile f(taken);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("songs\r\n");
    }
    const QString fresh = dir.filePath(QStringLiteral("fresh.lst"));
    // A new list file is not zero bytes: it holds two CR LF pairs, four bytes in all.
    EXPECT_EQ(CreateEmptyListFile(fresh), FileStep::Done);
    QFile f(fresh);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("\r\n\r\n"));
    f.close();

    // The result Exists, rather than Failed, lets the caller tell a taken name apart from a write
    // problem.
    EXPECT_EQ(CreateEmptyListFile(taken), FileStep::Exists);
    EXPECT_EQ(RenameListFile(fresh, taken), FileStep::Exists);
    // A target folder that does not exist makes both creation and rename fail. Renaming a source
    // that is not there fails the same way.
    EXPECT_EQ(CreateEmptyListFile(dir.filePath(QStringLiteral("missing/new.lst"))), FileStep::Failed);
    EXPECT_EQ(RenameListFile(fresh, dir.filePath(QStringLiteral("missing/new.lst"))), FileStep::Failed);
    EXPECT_EQ(RenameListFile(dir.filePath(QStringLiteral("gone.lst")), dir.filePath(QStringLiteral("x.lst"))),
              FileStep::Failed);
    QFile t(taken);
    ASSERT_TRUE(t.open(QIODevice::ReadOnly));
    EXPECT_EQ(t.readAll(), QByteArray("songs\r\n"));
    // The refused rename left its source in place.
    EXPECT_TRUE(QFileInfo::exists(fresh));

    // Only a free target lets the rename go through, and the source name is gone afterwards.
    EXPECT_EQ(RenameListFile(fresh, dir.filePath(QStringLiteral("renamed.lst"))), FileStep::Done);
    EXPECT_FALSE(QFileInfo::exists(fresh));
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("renamed.lst"))));
}

// Writes list files, starts the program, and drives the list menu. Dialog answers are queued on
// the stub before each click, because the click opens the box and takes the queued reply.
class PlayListMenu : public MenusFixture {
protected:
    // The program started with the lists named (each a file of its songs) and the
    // list `current` current.
    void StartWith(const QMap<QString, QStringList> &lists, const QString &current)
    {
        // Each list is written as its own file before Start, so that start-up finds it in the
        // play-list folder.
        for (auto it = lists.begin(); it != lists.end(); ++it)
            WriteList(it.key(), it.value());
        Start();
        MakeCurrent(current);
    }
    // Item 1 of ALists creates a list. A null string stands for Cancel; any other string, blanks
    // included, is the typed text.
    void NewList(const QString &typed)
    {
        typed.isNull() ? dialogs->cancelInput() : dialogs->answerInput(typed);
        Menu->ALists_Click(1);
    }
    // Item 3 of ALists renames the current list.
    void Rename(const QString &typed)
    {
        typed.isNull() ? dialogs->cancelInput() : dialogs->answerInput(typed);
        Menu->ALists_Click(3);
    }
    // Item 2 of ALists deletes the current list. answer is the button the confirmation box
    // returns, such as rt::vbOK or rt::vbCancel.
    void Delete(int answer)
    {
        dialogs->answerMsgBox(answer);
        Menu->ALists_Click(2);
    }
    // The play-list grid, whose titles are the songs of the current list.
    VSFlexGrid &Grid() { return *frmList->MSF; }
};

TEST_F(PlayListMenu, NewListNamesAreCheckedFirst)
{
    StartWith({{"default", {"d1"}}, {"abc", {"a1"}}}, QStringLiteral("default"));
    // This file is made after start and has no menu item, so only the check of the folder can find
    // its name taken.
    WriteProgramFile(QStringLiteral("playlist/Leftover.lst"), {SongLine(QStringLiteral("kept"))});
    const QByteArray leftover = ListBytes(QStringLiteral("Leftover"));
    // A snapshot of every file outside the play-list folder, used to show that no refused name,
    // including the path-like one, writes anywhere else.
    const QMap<QString, QByteArray> outside = FilesOutsideThePlayLists();

    // A blank-only name behaves like Cancel and gives no message. Every other refusal gives
    // exactly one message.
    const struct Case {
        const char *name;
        QString typed; // null: Cancel
        QString message; // "" for none
    } cases[] = {
        {"Cancel", QString(), QString()},
        {"blanks only", QStringLiteral("   "), QString()},
        {"inner blank", QStringLiteral("my list"), kBadName},
        {"Chinese", QStringLiteral("我的歌"), kBadName},
        {"symbols", QStringLiteral("a&b"), kBadName},
        {"a path", QStringLiteral("../evil"), kBadName},
        {"DEFAULT", QStringLiteral("DEFAULT"), kTaken},
        {"abc as ABC", QStringLiteral("ABC"), kTaken},
        {"a leftover file", QStringLiteral("leftover"), kTaken},
        {"300 letters", QString(300, QLatin1Char('x')), kTooLong},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with an empty dialog record and no config file, so ConfigWritten tells
        // whether this case wrote one.
        dialogs->clear();
        RemoveConfig();
        NewList(c.typed);
        EXPECT_EQ(Messages(), c.message.isEmpty() ? QStringList() : QStringList{c.message});
        // "*" marks the current item. Every refusal must leave the same two items, with default
        // current.
        EXPECT_EQ(ListItems(), (QStringList{"abc", "default*"}));
        EXPECT_FALSE(ConfigWritten());
    }
    EXPECT_EQ(ListBytes(QStringLiteral("Leftover")), leftover) << "the file that holds the name stays as it was";
    // QDir::Hidden is included so that a dotted file made from a stray name would show up. Only
    // the three list files may be present.
    EXPECT_EQ(QDir(PlayListFolder()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{"abc.lst", "default.lst", "Leftover.lst"}));
    EXPECT_EQ(FilesOutsideThePlayLists(), outside);
}

TEST_F(PlayListMenu, NewListIsAnEmptyFileAndBecomesCurrentAfterTheListLeftIsSaved)
{
    // The default list starts with two songs.
    StartWith({{"default", {"d1", "d2"}}}, QStringLiteral("default"));
    // The added song lives only in the grid until the list is saved.
    AddSongToPlayList(QStringLiteral("added"), QStringLiteral("s"), QStringLiteral("00:00"), QStringLiteral("/m/a.mp3"),
                      false);

    // Blanks at both ends are trimmed before the check, so the list is named "Abc09".
    NewList(QStringLiteral("  Abc09 "));
    EXPECT_TRUE(Messages().isEmpty());
    // The input box is the only dialog shown; no message box follows a good name.
    ASSERT_EQ(dialogs->records().size(), 1u);
    EXPECT_EQ(dialogs->records()[0].title, "新建列表");
    EXPECT_EQ(dialogs->records()[0].prompt, "请输入列表名称,中文输入将不被接受.\r\n可用字符为:大小写英文字母以及数字.");
    // The new item is appended after the existing one and takes the mark.
    EXPECT_EQ(ListItems(), (QStringList{"default", "Abc09*"}));
    EXPECT_EQ(ListBytes(QStringLiteral("Abc09")), QByteArray("\r\n\r\n"));
    EXPECT_EQ(CurrentListName, "Abc09");
    // The new list shows no titles, but the grid still has 20 rows.
    EXPECT_TRUE(GridTitles(Grid()).isEmpty());
    EXPECT_EQ(Grid().Rows(), 20);
    // The new list is stored in the config as the list to open at start.
    EXPECT_TRUE(ConfigText().contains("defaultlist=Abc09"));
    // Leaving default saved it, so "added" reached default.lst before the switch.
    EXPECT_TRUE(QString::fromLocal8Bit(ListBytes(QStringLiteral("default"))).contains("added"))
        << "the list left was saved";

    // Switching back through the menu item loads the list again.
    Menu->LList_Click(0);
    // Item 0 reloads default.lst, with the saved song as its third title.
    EXPECT_EQ(GridTitles(Grid()), (QStringList{"d1", "d2", "added"}));
    EXPECT_EQ(ListItems(), (QStringList{"default*", "Abc09"}));
}

TEST_F(PlayListMenu, AFailedCreationLeavesTheMenuAndSaysSo)
{
    StartWith({{"default", {"d1"}}}, QStringLiteral("default"));
    // Moving the folder away makes file creation fail. It is moved back at the end so that later
    // steps find it.
    ASSERT_TRUE(QDir(rt::AppPath()).rename(QStringLiteral("playlist"), QStringLiteral("moved")));
    NewList(QStringLiteral("fresh"));
    // The failure is reported, and no item is added.
    EXPECT_EQ(Messages(), QStringList{"列表文件创建失败!"});
    EXPECT_EQ(ListItems(), QStringList{"default*"});
    ASSERT_TRUE(QDir(rt::AppPath()).rename(QStringLiteral("moved"), QStringLiteral("playlist")));
}

TEST_F(PlayListMenu, DeleteRefusesTheDefaultListAndTheOnlyListAndAsksFirst)
{
    StartWith({{"default", {"d1"}}}, QStringLiteral("default"));
    // With default current, the command is refused before any confirmation is asked, so no answer
    // needs to be queued.
    Menu->ALists_Click(2);
    EXPECT_EQ(Messages(), QStringList{kNoDeleteDefault});

    // The only list, whatever its name.
    Menu->LList[0].Caption = QStringLiteral("solo");
    // A lone list is refused with the same message even under another caption.
    dialogs->clear();
    Menu->ALists_Click(2);
    EXPECT_EQ(Messages(), QStringList{kNoDeleteDefault});
    Menu->LList[0].Caption = QStringLiteral("default");

    // A second list, written as a file and loaded as item 1, gives a list that can be deleted.
    WriteList(QStringLiteral("abc"), {QStringLiteral("a1")});
    Menu->LList.Load(1).Caption = QStringLiteral("abc");
    MakeCurrent(QStringLiteral("abc"));
    dialogs->clear();
    // Cancel on the confirmation keeps both the item and its file.
    Delete(rt::vbCancel);
    ASSERT_EQ(dialogs->records().size(), 1u);
    const rt::DialogRecord &ask = dialogs->records()[0];
    EXPECT_EQ(ask.prompt, "确认删除当前列表?");
    EXPECT_EQ(ask.title, "确认对话框");
    // The box's style is checked by its button part and its icon part separately.
    EXPECT_EQ(ask.buttonsPart(), rt::vbOKCancel);
    EXPECT_EQ(ask.iconPart(), rt::vbInformation);
    EXPECT_EQ(ListItems(), (QStringList{"default", "abc*"}));
    EXPECT_TRUE(ListExists(QStringLiteral("abc")));
}

TEST_F(PlayListMenu, DeletingTheCurrentListGoesToItemZero)
{
    // default, abc and xyz as items 0, 1 and 2: the two made while the program runs.
    StartWith({{"default", {"d1"}}}, QStringLiteral("default"));
    // Lists made while running are appended, so the items stay in the order they were made.
    NewList(QStringLiteral("abc"));
    // The song goes into abc, which is current at that moment, and is saved when xyz is made.
    AddSongToPlayList(QStringLiteral("a1"), QString(), QString(), QStringLiteral("/m/a1.mp3"), false);
    NewList(QStringLiteral("xyz"));
    // Item 1 is abc. Switching to it saves xyz and shows abc.
    Menu->LList_Click(1);
    ASSERT_EQ(ListItems(), (QStringList{"default", "abc*", "xyz"}));
    // xyz's bytes are kept to prove that deleting abc never rewrites another list.
    const QByteArray xyz = ListBytes(QStringLiteral("xyz"));
    dialogs->clear();

    Delete(rt::vbOK);
    // The only message box is the confirmation prompt.
    EXPECT_EQ(Messages(), QStringList{"确认删除当前列表?"});
    // Once the current list is deleted, item 0 (default) becomes current and shows its one song.
    EXPECT_EQ(ListItems(), (QStringList{"default*", "xyz"}));
    EXPECT_FALSE(ListExists(QStringLiteral("abc")));
    EXPECT_EQ(GridTitles(*frmList->MSF), QStringList{"d1"});
    EXPECT_EQ(CurrentListName, "default");
    EXPECT_TRUE(ConfigText().contains("defaultlist=default"));
    EXPECT_EQ(ListBytes(QStringLiteral("xyz")), xyz);
}

TEST_F(PlayListMenu, DeletingItemZeroGoesToTheDefaultListAndTheLastItemFillsTheGap)
{
    // For example, with "aaa, default, zzz" and aaa current, deleting item 0 moves the last item,
    // zzz, into its slot, giving "zzz, default*". Default then becomes current.
    const struct Run {
        const char *name;
        // Start-up lists the files in name order, so these names fix the item order.
        QStringList lists; // at start, in name order: the menu's items
        QString current;
        QStringList items; // afterwards, "*" on the current one
        QString shown;     // the list whose songs show afterwards
    } runs[] = {
        {"item 0 of three", {"aaa", "default", "zzz"}, "aaa", {"zzz", "default*"}, "default"},
        {"default is the last item", {"aaa", "default"}, "aaa", {"default*"}, "default"},
        {"the last item", {"default", "zzz"}, "zzz", {"default*"}, "default"},
    };
    for (const Run &r : runs) {
        SCOPED_TRACE(r.name);
        // Each run starts from nothing: the forms are unloaded and the folder is emptied and made
        // again.
        UnloadEverything();
        QDir(PlayListFolder()).removeRecursively();
        QDir().mkpath(PlayListFolder());
        QMap<QString, QStringList> lists;
        for (const QString &name : r.lists)
            lists.insert(name, {name + QStringLiteral("-song")});
        StartWith(lists, r.current);
        // The bytes of every list before the delete, to compare with afterwards.
        QMap<QString, QByteArray> before;
        for (const QString &name : r.lists)
            before.insert(name, ListBytes(name));

        Delete(rt::vbOK);
        EXPECT_EQ(ListItems(), r.items);
        EXPECT_FALSE(ListExists(r.current));
        // Each list holds one song named after the list, so the grid must show only that of the
        // list now current.
        EXPECT_EQ(GridTitles(*frmList->MSF), QStringList{r.shown + QStringLiteral("-song")});
        EXPECT_EQ(CurrentListName, r.shown);
        // No remaining list gains or loses a song, now or at the next save.
        frmMain->SaveList();
        // After the extra save, every remaining list must match its starting bytes. This shows the
        // deleted list's songs were not saved into the list shown next.
        for (const QString &name : r.lists) {
            if (name != r.current) {
                EXPECT_EQ(ListBytes(name), before[name]) << name.toStdString();
            }
        }
    }
}

TEST_F(PlayListMenu, DeleteWithNoListMarkedGoesToItemZeroAndDeletesNothing)
{
    StartWith({{"abc", {"a1"}}, {"default", {"d1"}}}, QStringLiteral("default"));
    // A file named only ".lst" has an empty list name; ListExists(QString()) checks it afterwards.
    WriteProgramFile(QStringLiteral("playlist/.lst"), {SongLine(QStringLiteral("hidden"))});
    for (int i : Menu->LList.Indexes())
        Menu->LList[i].Checked = false;
    // With no item marked, Delete still asks, then only switches to item 0. No file is deleted,
    // the ".lst" file included.
    Delete(rt::vbOK);
    EXPECT_EQ(ListItems(), (QStringList{"abc*", "default"}));
    EXPECT_TRUE(ListExists(QStringLiteral("abc")));
    EXPECT_TRUE(ListExists(QStringLiteral("default")));
    EXPECT_TRUE(ListExists(QString()));
    EXPECT_EQ(GridTitles(*frmList->MSF), QStringList{"a1"});
}

TEST_F(PlayListMenu, RenameGivesTheFileItsNewNameAndKeepsTheListCurrent)
{
    StartWith({{"abc", {"a1"}}, {"default", {"d1"}}}, QStringLiteral("abc"));
    const QByteArray songs = ListBytes(QStringLiteral("abc"));
    // The config is removed so that ConfigWritten can show the rename writes none.
    RemoveConfig();

    Rename(QStringLiteral("Music2"));
    ASSERT_EQ(dialogs->records().size(), 1u);
    EXPECT_EQ(dialogs->records()[0].title, "修改表名");
    // The prompt quotes the old name of the list.
    EXPECT_EQ(dialogs->records()[0].prompt,
              "请为列表'abc'输入新名称,中文输入将不被接受.可用字符为:大小写英文字母以及数字.");
    EXPECT_TRUE(Messages().isEmpty());
    // The item keeps its place and its mark; only the caption changes.
    EXPECT_EQ(ListItems(), (QStringList{"Music2*", "default"}));
    EXPECT_FALSE(ListExists(QStringLiteral("abc")));
    EXPECT_EQ(ListBytes(QStringLiteral("Music2")), songs);
    // CurrentListName still holds the old name at this point.
    EXPECT_EQ(CurrentListName, "abc") << "the name shown changes with the next switch";
    EXPECT_FALSE(ConfigWritten());

    // The next save goes to the file of the new name.
    AddSongToPlayList(QStringLiteral("a2"), QString(), QString(), QStringLiteral("/m/a2.mp3"), false);
    // The save goes to the renamed file, so "a2" reaches Music2.lst and abc.lst is not made again.
    frmMain->SaveList();
    EXPECT_TRUE(QString::fromLocal8Bit(ListBytes(QStringLiteral("Music2"))).contains("a2"));
    EXPECT_FALSE(ListExists(QStringLiteral("abc")));
}

TEST_F(PlayListMenu, RenameRefusalsLeaveFilesAndMenu)
{
    StartWith({{"abc", {"a1"}}, {"default", {"d1"}}, {"Taken", {"t1"}}}, QStringLiteral("abc"));
    const QMap<QString, QByteArray> outside = FilesOutsideThePlayLists();
    const QByteArray abc = ListBytes(QStringLiteral("abc"));
    const QByteArray taken = ListBytes(QStringLiteral("Taken"));
    // A file without a menu item, to show the folder is checked on rename too.
    WriteProgramFile(QStringLiteral("playlist/Other.lst"), {SongLine(QStringLiteral("o1"))});

    const struct Case {
        const char *name;
        QString typed;
        QString message;
    } cases[] = {
        {"Cancel", QString(), QString()},
        {"blanks only", QStringLiteral("  "), QString()},
        {"another item", QStringLiteral("taken"), kTaken},
        {"a file of the folder", QStringLiteral("other"), kTaken},
        {"symbols", QStringLiteral("a.b"), kBadName},
        {"too long", QString(260, QLatin1Char('q')), kTooLong},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty dialog record, so Messages() holds only this case's
        // messages.
        dialogs->clear();
        Rename(c.typed);
        EXPECT_EQ(Messages(), c.message.isEmpty() ? QStringList() : QStringList{c.message});
        // No refusal changes any caption or moves the mark.
        EXPECT_EQ(ListItems(), (QStringList{"abc*", "default", "Taken"}));
    }
    EXPECT_EQ(ListBytes(QStringLiteral("abc")), abc);
    EXPECT_EQ(ListBytes(QStringLiteral("Taken")), taken);
    EXPECT_EQ(FilesOutsideThePlayLists(), outside);

    // The default list, and a menu of one list, keep their names without asking.
    dialogs->clear();
    MakeCurrent(QStringLiteral("default"));
    // With default current, the rename is refused at once.
    Menu->ALists_Click(3);
    EXPECT_EQ(Messages(), QStringList{kNoRenameDefault});
    // The one record is the message box; no input box was opened.
    EXPECT_EQ(dialogs->records().size(), 1u);
}

TEST_F(PlayListMenu, RenameToItsOwnNameInOtherLettersIsNoClash)
{
    StartWith({{"other", {"o1"}}, {"default", {"d1"}}}, QStringLiteral("other"));
    const QByteArray songs = ListBytes(QStringLiteral("other"));

    // Only the letter case differs, so the list's own caption and file do not count as taken and
    // the rename goes through.
    Rename(QStringLiteral("OTHER"));
    EXPECT_TRUE(Messages().isEmpty());
    // The item keeps its place as item 1.
    EXPECT_EQ(ListItems(), (QStringList{"default", "OTHER*"}));
    EXPECT_FALSE(ListExists(QStringLiteral("other")));
    EXPECT_EQ(ListBytes(QStringLiteral("OTHER")), songs);

    // The very same name changes nothing and says nothing.
    dialogs->clear();
    // The same name again is accepted silently and changes nothing.
    Rename(QStringLiteral("OTHER"));
    EXPECT_TRUE(Messages().isEmpty());
    EXPECT_EQ(ListItems(), (QStringList{"default", "OTHER*"}));
    EXPECT_EQ(ListBytes(QStringLiteral("OTHER")), songs);

    // Another file of that name, letter case aside, still takes it.
    WriteProgramFile(QStringLiteral("playlist/Other.lst"), {SongLine(QStringLiteral("x1"))});
    dialogs->clear();
    // Other.lst is now a separate file, so "other" counts as taken.
    Rename(QStringLiteral("other"));
    EXPECT_EQ(Messages(), QStringList{kTaken});
    EXPECT_EQ(ListItems(), (QStringList{"default", "OTHER*"}));
    EXPECT_EQ(ListBytes(QStringLiteral("OTHER")), songs);
}

TEST_F(PlayListMenu, RenameOfAListWhoseFileIsGoneOrWithNoListMarkedReportsTheLoss)
{
    StartWith({{"abc", {"a1"}}, {"default", {"d1"}}}, QStringLiteral("abc"));
    // The file of the current list is removed behind the menu's back.
    QFile::remove(rt::AppPath() + QStringLiteral("playlist/abc.lst"));
    Rename(QStringLiteral("fresh"));
    // The loss is reported, and neither the menu nor the folder gains "fresh".
    EXPECT_EQ(Messages(), QStringList{kListLost});
    EXPECT_EQ(ListItems(), (QStringList{"abc*", "default"}));
    EXPECT_FALSE(ListExists(QStringLiteral("fresh")));

    // No list bears the mark: a hidden ".lst" is no list of ours.
    WriteProgramFile(QStringLiteral("playlist/.lst"), {SongLine(QStringLiteral("hidden"))});
    // With every mark cleared, no current list is found and the same loss is reported. The ".lst"
    // file is not taken for the current list and stays in place.
    for (int i : Menu->LList.Indexes())
        Menu->LList[i].Checked = false;
    dialogs->clear();
    Rename(QStringLiteral("fresh"));
    EXPECT_EQ(Messages(), QStringList{kListLost});
    EXPECT_TRUE(ListExists(QString()));
    EXPECT_FALSE(ListExists(QStringLiteral("fresh")));
}

TEST_F(PlayListMenu, OddListFilesSwitchDeleteAndRenameAsTheirOwn)
{
    // Names the start takes as they are: blanks, "&", a long name, a name that is
    // not valid UTF-8; and a file that is no list.
    const QString longName = QString(200, QLatin1Char('L'));
    // These names would fail CheckListName, but they are written straight to the folder, so
    // start-up loads them as they are.
    WriteList(QStringLiteral("my songs"), {QStringLiteral("m1")});
    WriteList(QStringLiteral("a&b"), {QStringLiteral("amp1")});
    WriteList(longName, {QStringLiteral("long1")});
    WriteProgramFile(QStringLiteral("playlist/notes.txt"), {QStringLiteral("not a list")});
    // The path is built in bytes: the encoded folder path followed by raw bytes that are not valid
    // UTF-8. That is why fopen is used instead of QFile.
    const QByteArray undecodable = QFile::encodeName(rt::AppPath() + QStringLiteral("playlist/")) + "bad\xff\xfe.lst";
    FILE *made = fopen(undecodable.constData(), "wb");
    ASSERT_NE(made, nullptr);
    // One song line in the quoted, comma-separated, CR LF form of a list file.
    fputs("\"u1\",\"s\",\"00:00\",\"/m/u1.mp3\"\r\n", made);
    fclose(made);
    WriteList(QStringLiteral("default"), {QStringLiteral("d1")});
    // The files are already written, so the empty map makes StartWith only start the program and
    // make default current.
    StartWith({}, QStringLiteral("default"));
    const QMap<QString, QByteArray> outside = FilesOutsideThePlayLists();
    const QByteArray notes = ReadProgramFile(QStringLiteral("playlist/notes.txt"));

    // Each odd list is found by its caption and clicked. Its one song must show, which means its
    // file was loaded under its own name.
    for (const QString &name : {QStringLiteral("my songs"), QStringLiteral("a&b"), longName}) {
        SCOPED_TRACE(name.left(12).toStdString());
        int index = -1;
        for (int i : Menu->LList.Indexes())
            if (Menu->LList[i].Caption == name)
                index = i;
        ASSERT_GE(index, 0);
        Menu->LList_Click(index);
        EXPECT_EQ(GridTitles(*frmList->MSF).size(), 1);
    }

    // The list named "a&b" gets a proper name, "my songs" goes.
    MakeCurrent(QStringLiteral("a&b"));
    // Renaming "a&b" to a valid name moves its file to "amp.lst".
    Rename(QStringLiteral("amp"));
    EXPECT_TRUE(ListExists(QStringLiteral("amp")));
    EXPECT_FALSE(ListExists(QStringLiteral("a&b")));
    MakeCurrent(QStringLiteral("my songs"));
    Delete(rt::vbOK);
    EXPECT_FALSE(ListExists(QStringLiteral("my songs")));
    // The undecodable file is opened again by its raw bytes, to show that the rename and the
    // delete left it in place.
    FILE *raw = fopen(undecodable.constData(), "rb");
    ASSERT_NE(raw, nullptr) << "the undecodable file is still there";
    fclose(raw);
    EXPECT_TRUE(QString::fromLocal8Bit(ListBytes(longName)).contains("long1"));
    // Whatever the start made of the file that is no list, it stays as it was.
    for (int i : Menu->LList.Indexes())
        Menu->LList_Click(i);
    // Clicking every item loads and saves each list in turn; notes.txt must come through byte for
    // byte.
    EXPECT_EQ(ReadProgramFile(QStringLiteral("playlist/notes.txt")), notes);
    EXPECT_EQ(FilesOutsideThePlayLists(), outside);
}

} // namespace
