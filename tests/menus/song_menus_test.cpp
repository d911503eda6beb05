// Adding songs to the play list (a file, a folder, a typed address, the playing online
// song) and deleting them (the selected rows, every row).
#include "menus_fixture.h"

#include "menus/songfiles.h"

#include <QDir>
#include <QTemporaryDir>

namespace {

const QString kUnknownSinger = QStringLiteral("未知");

TEST(SongFiles, TitlesKindsAndPaths)
{
    const struct {
        QString path, title;
    } titles[] = {
        {QStringLiteral("/music/Song One.mp3"), QStringLiteral("Song One")},
        {QStringLiteral("/music/track.flac"), QStringLiteral("track.")},
        {QStringLiteral("/a.b/c/x.WMA"), QStringLiteral("x")},
        {QStringLiteral("/music/abc"), QStringLiteral("abc")},
        {QStringLiteral("歌曲.mp3"), QStringLiteral("歌曲")},
    };
    for (const auto &t : titles)
        EXPECT_EQ(SongTitleOfFile(t.path), t.title) << t.path.toStdString();

    for (const char *name : {"a.mp3", "B.MP3", "c.wma", "d.mid", "e.asf", "f.WAV", "g.wmv"})
        EXPECT_TRUE(IsFolderMediaFile(QString::fromUtf8(name))) << name;
    for (const char *name : {"a.m4a", "b.flac", "c.ogg", "mp3", "d.mp3.txt", ""})
        EXPECT_FALSE(IsFolderMediaFile(QString::fromUtf8(name))) << name;

    EXPECT_EQ(JoinFolder(QStringLiteral("/music"), QStringLiteral("a.mp3")), "/music/a.mp3");
    EXPECT_EQ(JoinFolder(QStringLiteral("/music/"), QStringLiteral("a.mp3")), "/music/a.mp3");
    EXPECT_EQ(JoinFolder(QStringLiteral("/"), QStringLiteral("a.mp3")), "/a.mp3");
}

TEST(SongFiles, ThePlayingRowAfterARowIsRemoved)
{
    const struct {
        rt::Long playing;
        int removed;
        rt::Long after;
    } cases[] = {
        {5, 2, 4}, // above it: one up
        {5, 5, 0}, // its own row: none
        {5, 6, 5}, // below it: kept
        {1, 1, 0}, {0, 1, 0}, {0, 3, 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PlayingRowAfterRemoving(c.playing, c.removed), c.after) << c.playing << " " << c.removed;
}

class SongMenus : public MenusFixture {
protected:
    void SetUp() override
    {
        MenusFixture::SetUp();
        WriteList(QStringLiteral("default"), {QStringLiteral("one"), QStringLiteral("two")});
        Start();
    }
    VSFlexGrid &Grid() { return *frmList->MSF; }
    QStringList Row(int r)
    {
        return {Grid().TextMatrix(r, 1), Grid().TextMatrix(r, 2), Grid().TextMatrix(r, 3), Grid().TextMatrix(r, 4)};
    }
    QString ListText() { return QString::fromLocal8Bit(ListBytes(QStringLiteral("default"))); }
};

TEST_F(SongMenus, AddFileTakesTheTitleFromTheNameAndSavesEvenAfterCancel)
{
    dialogs->answerFile(QStringLiteral("/music/Song One.mp3"));
    Menu->mnuAdds_Click(0);
    ASSERT_EQ(dialogs->records().size(), 1u);
    const rt::DialogRecord &open = dialogs->records()[0];
    EXPECT_EQ(open.kind, rt::DialogKind::Open);
    EXPECT_EQ(open.title, "添加单个音乐文件");
    EXPECT_EQ(open.filter, "媒体文件|*.mid;*.wma;*.wav;*.avi;*.mpg;*.wmv;*.asf;*.mp3;*.ogg;*.m3u;*.dat");
    EXPECT_TRUE(open.defaultText.isEmpty());
    EXPECT_EQ(Row(3), (QStringList{"Song One", "未知", "00:00", "/music/Song One.mp3"}));
    EXPECT_TRUE(ListText().contains("/music/Song One.mp3"));

    // Cancel adds nothing but still writes the list as the grid has it.
    Grid().setTextMatrix(1, 2, QStringLiteral("changed"));
    dialogs->cancelFile();
    Menu->mnuAdds_Click(0);
    EXPECT_EQ(GridTitles(Grid()), (QStringList{"one", "two", "Song One"}));
    EXPECT_TRUE(ListText().contains("changed"));

    // "取消返回" only saves.
    Grid().setTextMatrix(1, 2, QStringLiteral("again"));
    Menu->mnuAdds_Click(4);
    EXPECT_TRUE(ListText().contains("again"));
}

TEST_F(SongMenus, AddFolderTakesItsOwnMediaFilesInNameOrder)
{
    QTemporaryDir music;
    for (const char *name : {"b.mp3", "A.MP3", "c.m4a", "d.wav", ".hidden.mp3", "f.txt", "g.WMA", "one.mp3"}) {
        QFile f(music.filePath(QString::fromUtf8(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    QDir(music.path()).mkdir(QStringLiteral("sub"));
    QFile sub(music.filePath(QStringLiteral("sub/e.mp3")));
    ASSERT_TRUE(sub.open(QIODevice::WriteOnly));
    sub.close();
    // A name that is no UTF-8 at all cannot be named again: it is left out.
    const QByteArray odd = QFile::encodeName(music.path()) + "/z\xff\xfe.mp3";
    FILE *made = fopen(odd.constData(), "wb");
    ASSERT_NE(made, nullptr);
    fclose(made);

    // The folder comes back with a final "/"; "one" is already a song of the list,
    // so its file asks whether to take the new address (OK).
    dialogs->answerFolder(music.path() + QLatin1Char('/'));
    dialogs->answerMsgBox(rt::vbOK);
    Menu->mnuAdds_Click(1);
    const QString dir = music.path() + QLatin1Char('/');
    EXPECT_EQ(dialogs->records()[0].title, "添加目录");
    EXPECT_EQ(GridTitles(Grid()), (QStringList{"one", "two", "A", "b", "d", "g"}));
    EXPECT_EQ(Row(3), (QStringList{"A", "未知", "00:00", dir + "A.MP3"}));
    EXPECT_EQ(Row(6)[3], dir + "g.WMA");
    EXPECT_EQ(Row(1)[3], dir + "one.mp3") << "the duplicate took the new address";
    EXPECT_EQ(Messages().size(), 1);
    EXPECT_TRUE(Messages().value(0).contains("添加的歌曲与本列表中现有歌曲重复!"));
    EXPECT_TRUE(ListText().contains(dir + "g.WMA"));

    // Each duplicate asks again; Cancel keeps the row; Cancel in the picker saves nothing.
    dialogs->clear();
    dialogs->answerFolder(music.path());
    for (int i = 0; i < 5; ++i)
        dialogs->answerMsgBox(rt::vbCancel);
    Menu->mnuAdds_Click(1);
    EXPECT_EQ(Messages().size(), 5);
    EXPECT_EQ(GridTitles(Grid()).size(), 6);
    Grid().setTextMatrix(1, 2, QStringLiteral("unsaved"));
    dialogs->cancelFolder();
    Menu->mnuAdds_Click(1);
    EXPECT_FALSE(ListText().contains("unsaved"));
}

TEST_F(SongMenus, AddAddressAsksThreeBoxesAndNeedsTheAddress)
{
    const struct Case {
        const char *name;
        QStringList answers; // null strings: Cancel
        QStringList row;     // the new row, or empty when none is added
        QString message;
    } cases[] = {
        {"Cancel in the title box", {QString()}, {}, QString()},
        {"Cancel in the singer box", {QStringLiteral("t"), QString()}, {}, QString()},
        {"Cancel in the address box",
         {QStringLiteral("t"), QStringLiteral("s"), QString()},
         {},
         QStringLiteral("添加失败,缺少必填项:网络URL!")},
        {"blank address",
         {QStringLiteral("t"), QStringLiteral("s"), QStringLiteral("  ")},
         {},
         QStringLiteral("添加失败,缺少必填项:网络URL!")},
        {"all given",
         {QStringLiteral("Radio Song"), QStringLiteral("Me"), QStringLiteral("mms://host/live ")},
         {"Radio Song", "Me", "00:00", "mms://host/live "},
         QString()},
        {"blank title and singer",
         {QStringLiteral(" "), QStringLiteral(" "), QStringLiteral("http://host/b.mp3")},
         {"http://host/b.mp3", "未知", "00:00", "http://host/b.mp3"},
         QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        dialogs->clear();
        for (const QString &a : c.answers)
            a.isNull() ? dialogs->cancelInput() : dialogs->answerInput(a);
        Grid().setTextMatrix(1, 2, QString::fromUtf8(c.name));
        const int rows = GridTitles(Grid()).size();
        Menu->mnuAdds_Click(2);
        EXPECT_EQ(Messages(), c.message.isEmpty() ? QStringList() : QStringList{c.message});
        if (c.row.isEmpty()) {
            EXPECT_EQ(GridTitles(Grid()).size(), rows);
            EXPECT_FALSE(ListText().contains(QString::fromUtf8(c.name))) << "nothing saved";
        } else {
            EXPECT_EQ(Row(rows + 1), c.row);
            EXPECT_TRUE(ListText().contains(c.row[3]));
        }
    }
    const auto &boxes = dialogs->records();
    const rt::DialogRecord &title = boxes[0], &singer = boxes[1], &address = boxes[2];
    EXPECT_EQ(title.title, "信息-歌曲名");
    EXPECT_EQ(title.prompt, "请输入歌曲名,不清楚请直接点击确定.");
    EXPECT_EQ(title.defaultText, "未知");
    EXPECT_EQ(singer.title, "信息-艺术家");
    EXPECT_EQ(singer.defaultText, "未知");
    EXPECT_EQ(address.title, "信息-网络URL");
    EXPECT_EQ(address.prompt, "请输入网络URL,必填项!例如:\r\nhttp://127.0.0.1/example.mp3");
    EXPECT_TRUE(address.defaultText.isEmpty());
}

TEST_F(SongMenus, DeleteSelectedRowsFromTheBottomUpAndKeepTheFileTillTheNextSave)
{
    frmMain->LoadLST();
    for (int i = 3; i <= 8; ++i)
        AddSongToPlayList(QStringLiteral("song%1").arg(i), QString(), QString(), QStringLiteral("/m/%1.mp3").arg(i),
                          false);
    frmMain->SaveList();
    const QByteArray file = ListBytes(QStringLiteral("default"));

    // The heading row asks nothing; Cancel keeps the rows.
    Grid().setRow(0);
    Menu->mnuDels_Click(0);
    EXPECT_TRUE(dialogs->records().empty());
    Grid().setRow(5);
    Grid().setRowSel(3);
    dialogs->answerMsgBox(rt::vbCancel);
    Menu->mnuDels_Click(0);
    EXPECT_EQ(GridTitles(Grid()).size(), 8);

    dialogs->clear();
    dialogs->answerMsgBox(rt::vbOK);
    Menu->mnuDels_Click(0);
    ASSERT_EQ(dialogs->records().size(), 1u);
    const rt::DialogRecord &ask = dialogs->records()[0];
    EXPECT_EQ(ask.prompt, "确认将所选歌曲从列表中删除?");
    EXPECT_EQ(ask.title, "确认对话框");
    EXPECT_EQ(ask.buttonsPart(), rt::vbOKCancel);
    EXPECT_EQ(ask.iconPart(), rt::vbExclamation);
    EXPECT_EQ(GridTitles(Grid()), (QStringList{"one", "two", "song6", "song7", "song8"}));
    EXPECT_EQ(Grid().TextMatrix(3, 0), "006") << "no renumbering";
    EXPECT_EQ(Grid().Row(), 3);
    EXPECT_EQ(Grid().RowSel(), 3);
    EXPECT_EQ(Grid().Rows(), 20);
    EXPECT_EQ(ListBytes(QStringLiteral("default")), file);

    // Through the row menu: the clicked row alone.
    Grid().setRow(4);
    dialogs->answerMsgBox(rt::vbOK);
    Menu->RLs_Click(2);
    EXPECT_EQ(GridTitles(Grid()), (QStringList{"one", "two", "song6", "song8"}));
}

TEST_F(SongMenus, ClearingLeavesTwentyEmptyRowsAndTheFileTillTheNextSave)
{
    QStringList titles;
    for (int i = 1; i <= 50; ++i)
        titles << QStringLiteral("s%1").arg(i);
    WriteList(QStringLiteral("default"), titles);
    frmMain->LoadLST();
    ASSERT_EQ(Grid().Rows(), 51);
    const QByteArray file = ListBytes(QStringLiteral("default"));
    dialogs->answerMsgBox(rt::vbCancel);
    Menu->mnuDels_Click(1);
    EXPECT_EQ(Grid().Rows(), 51);
    dialogs->answerMsgBox(rt::vbOK);
    Menu->mnuDels_Click(1);
    EXPECT_EQ(dialogs->records()[1].prompt, "确认清空此列表?");
    EXPECT_EQ(Grid().Rows(), 20);
    EXPECT_TRUE(GridTitles(Grid()).isEmpty());
    EXPECT_EQ(ListBytes(QStringLiteral("default")), file);
}

// The playing play-list song's row follows it: deletes above it move it up, and its
// own row deleted, the list cleared or another list loaded leave it without one. A
// replay then completes no other song's row, and the next song is the one after it.
TEST_F(SongMenus, ThePlayingPlayListSongKeepsItsRow)
{
    frmMain->LoadLST();
    for (int i = 3; i <= 8; ++i)
        AddSongToPlayList(QStringLiteral("song%1").arg(i), kUnknownSinger, QStringLiteral("00:00"),
                          QStringLiteral("/m/%1.mp3").arg(i), false);
    auto play = [&](int row) {
        Grid().setRow(row);
        frmList->MSF_DblClick();
        engine->playThrough(200);
        ASSERT_EQ(fm->MP->playState(), rt::mpsPlaying);
    };
    auto remove = [&](int from, int to) {
        Grid().setRow(to);
        Grid().setRowSel(from);
        dialogs->answerMsgBox(rt::vbOK);
        Menu->mnuDels_Click(0);
    };
    play(5);
    ASSERT_EQ(Grid().TextMatrix(5, 3), QStringLiteral("03:20"));

    // Two rows above it go: the song is on row 3 now.
    remove(1, 2);
    EXPECT_EQ(PlayingRow, 3);
    EXPECT_EQ(Grid().TextMatrix(PlayingRow, 1), CurrentTitle);
    // A replay completes its own row, not the song now on row 5.
    fm->MP->controls.stop();
    fm->MP->controls.play();
    engine->playThrough(200);
    EXPECT_EQ(Grid().TextMatrix(5, 3), QStringLiteral("00:00"));
    EXPECT_EQ(Grid().TextMatrix(5, 2), kUnknownSinger);
    // The next song is the one after it.
    fm->I1_Click(5);
    EXPECT_EQ(fm->MP->URL(), QStringLiteral("/m/6.mp3"));
    EXPECT_EQ(PlayingRow, 4);

    // Rows below it leave it where it is; its own row takes it away.
    remove(6, 6);
    EXPECT_EQ(PlayingRow, 4);
    remove(3, 5);
    EXPECT_EQ(PlayingRow, 0);

    // Clearing the list, or loading another, takes its row away too.
    play(2);
    dialogs->answerMsgBox(rt::vbOK);
    Menu->mnuDels_Click(1);
    EXPECT_EQ(PlayingRow, 0);
    frmMain->LoadLST();
    play(2);
    Menu->LList_Click(0);
    EXPECT_EQ(PlayingRow, 0);
    EXPECT_EQ(PlayingList, 1);

    // An online song's row is not the play list's to move.
    frmMain->LoadLST();
    PlayingList = 2;
    PlayingRow = 2;
    remove(1, 1);
    EXPECT_EQ(PlayingRow, 2);
}

TEST_F(SongMenus, ThePlayingOnlineSongIsAddedWithItsPlayingAddress)
{
    SetupResultGrid();
    for (int i = 1; i <= 4; ++i)
        AddResultRow(QStringLiteral("online%1").arg(i), QStringLiteral("singer%1").arg(i),
                     QStringLiteral("03:0%1").arg(i), QString());
    const QString media = server.url(QStringLiteral("/media/found.mp3"));
    PlayingList = 2;
    PlayingRow = 3;
    frmList->MSF1->setRow(1); // another row selected
    frmList->TabSel(1);

    const struct {
        const char *name;
        int state; // 0: not started
    } idle[] = {{"stopped", 0}, {"buffering", rt::mpsBuffering}, {"paused", rt::mpsPaused}};
    for (const auto &c : idle) {
        SCOPED_TRACE(c.name);
        fm->MP->setURL(media);
        if (c.state != 0) {
            engine->started();
            engine->loaded(200);
            if (c.state == rt::mpsPaused) {
                engine->restarted();
                fm->MP->controls.pause();
            }
        }
        Menu->topl_Click();
        EXPECT_EQ(GridTitles(Grid()).size(), 2);
        EXPECT_EQ(SelectedTab, 1);
    }

    fm->MP->setURL(media);
    engine->playThrough(200);
    ASSERT_EQ(fm->MP->playState(), rt::mpsPlaying);
    const QString time = frmList->MSF1->TextMatrix(3, 3); // as the start of playback left it
    Menu->BRL_Click(2); // the online row menu's "添加至播放列表"
    EXPECT_EQ(SelectedTab, 0);
    EXPECT_EQ(Row(3), (QStringList{"online3", "singer3", time, media}));
    EXPECT_TRUE(ListText().contains(media));
}

} // namespace
