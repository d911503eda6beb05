// Play-list files: loading the current list into the play-list grid, saving it back,
// the paths and titles of files whose names the file cannot hold, and clearing the
// chart and radio marks.
#include "main_window_fixture.h"

#include "app/grids.h"
#include "platform/cp936.h"
#include "platform/safety.h"
#include "platform/vsflexgrid.h"
#include "player/listfields.h"
#include "support/test_helpers.h"

#include <QMap>
#include <QTemporaryDir>
#include <optional>

namespace {

TEST(ListFields, PathsAndTitlesAsTheListFileKeepsThem)
{
    const struct {
        QString path, field, readBack;
    } paths[] = {
        {QStringLiteral("/m/七里香, 1.mp3"), QStringLiteral("/m/七里香, 1.mp3"), QStringLiteral("/m/七里香, 1.mp3")},
        {QStringLiteral("/m/사랑.mp3"), QStringLiteral("file:///m/%EC%82%AC%EB%9E%91.mp3"),
         QStringLiteral("/m/사랑.mp3")},
        {QStringLiteral("/m/\"q\".mp3"), QStringLiteral("file:///m/%22q%22.mp3"), QStringLiteral("/m/\"q\".mp3")},
        // A file: address typed with a character the file cannot hold: the file it names.
        {QStringLiteral("file:///m/사랑.mp3"), QStringLiteral("file:///m/%EC%82%AC%EB%9E%91.mp3"),
         QStringLiteral("/m/사랑.mp3")},
        // A web address stays as it was ("?" for what the file cannot hold).
        {QStringLiteral("http://h/사랑.mp3"), QStringLiteral("http://h/사랑.mp3"), QStringLiteral("http://h/사랑.mp3")},
        {QStringLiteral("/m/Größe.mp3"), QStringLiteral("file:///m/Gr%C3%B6%C3%9Fe.mp3"),
         QStringLiteral("/m/Größe.mp3")},
    };
    for (const auto &p : paths) {
        EXPECT_EQ(ListFilePathField(p.path), p.field) << p.path.toStdString();
        EXPECT_EQ(PathOfListFileField(p.field), p.readBack) << p.field.toStdString();
    }
    // A code page 936 file lost the letters of a title taken from such a name, which
    // the name gives back; a UTF-8 file lost nothing, so a title with question marks
    // of its own (a tag written so) stays. Either file keeps a double quote as "＂".
    const QString url = QStringLiteral("file:///m/%EC%82%AC%EB%9E%91.mp3");
    const QString accented = QStringLiteral("file:///m/Gr%C3%B6%C3%9Fe.mp3");
    using E = rt::TextEncoding;
    const struct {
        QString title, pathField;
        E encoding;
        QString read;
    } titles[] = {
        {QStringLiteral("??"), url, E::CP936, QStringLiteral("사랑")},
        {QStringLiteral("??x"), url, E::CP936, QStringLiteral("??x")},
        {QStringLiteral("??"), QStringLiteral("/m/??.mp3"), E::CP936, QStringLiteral("??")},
        {QStringLiteral("Gr??e"), accented, E::CP936, QStringLiteral("Größe")},
        {QStringLiteral("??"), url, E::Utf8, QStringLiteral("??")},
        {QStringLiteral("Gr??e"), accented, E::Utf8, QStringLiteral("Gr??e")},
        {QStringLiteral("사랑"), url, E::Utf8, QStringLiteral("사랑")},
        {QStringLiteral("Größe"), accented, E::Utf8, QStringLiteral("Größe")},
        {QStringLiteral("say ＂hi＂"), QStringLiteral("file:///m/say%20%22hi%22.mp3"), E::Utf8,
         QStringLiteral("say \"hi\"")},
        {QStringLiteral("say ＂hi＂"), QStringLiteral("file:///m/say%20%22hi%22.mp3"), E::CP936,
         QStringLiteral("say \"hi\"")},
    };
    for (const auto &t : titles)
        EXPECT_EQ(TitleOfListFileRow(t.title, t.pathField, t.encoding), t.read)
            << t.title.toStdString() << " " << int(t.encoding);
    EXPECT_EQ(QuotedListField(QStringLiteral("a\"b")), QStringLiteral("\"a＂b\""));
}

class PlayListFiles : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        LoadMain();
    }
    VSFlexGrid &Grid() { return *frmList->MSF; }
    void SetRow(int row, const QString &title, const QString &singer, const QString &time, const QString &path)
    {
        Grid().setTextMatrix(row, 1, title);
        Grid().setTextMatrix(row, 2, singer);
        Grid().setTextMatrix(row, 3, time);
        Grid().setTextMatrix(row, 4, path);
    }
    // A list file's bytes, the titles and singers of the grid after a load of it as the
    // default list, and the bytes a save then writes.
    struct ListFile {
        const char *name;
        QByteArray bytes;
        QStringList titles, singers;
        QByteArray saved;
    };
    void ExpectLoadAndSave(const ListFile &file)
    {
        SCOPED_TRACE(file.name);
        ASSERT_TRUE(WriteFileBytes(rt::AppPath() + QStringLiteral("playlist/default.lst"), file.bytes));
        frmMain->LoadLST();
        QStringList titles, singers;
        for (int r = 1; r < Grid().Rows() && !Grid().TextMatrix(r, 1).isEmpty(); ++r) {
            titles << Grid().TextMatrix(r, 1);
            singers << Grid().TextMatrix(r, 2);
        }
        EXPECT_EQ(titles, file.titles);
        EXPECT_EQ(singers, file.singers);
        frmMain->SaveList();
        EXPECT_EQ(ReadProgramFile(QStringLiteral("playlist/default.lst")).toHex(' '), file.saved.toHex(' '));
    }
    static QStringList Songs(int count)
    {
        QStringList lines;
        for (int i = 1; i <= count; ++i)
            lines << QStringLiteral("\"t%1\",\"s\",\"00:00\",\"/m/%1.mp3\"").arg(i);
        return lines;
    }
};

TEST_F(PlayListFiles, SavesOnlyTitledRowsAsQuotedFieldsWithCrLf)
{
    SetupPlayListGrid();
    Grid().setRows(20);
    SetRow(1, QStringLiteral("甲, 乙"), QStringLiteral("丙"), QStringLiteral("03:00"), QStringLiteral("/a.mp3"));
    SetRow(2, QStringLiteral("  "), QString(), QString(), QStringLiteral("/untitled.mp3"));
    SetRow(3, QStringLiteral("Say \"hi\""), QString(), QStringLiteral("00:00"), QString());
    SetRow(5, QStringLiteral(" padded "), QStringLiteral("x"), QStringLiteral("01:02"), QStringLiteral("http://h/s"));
    frmMain->SaveList();
    // A double quote inside a field is written as the full-width quotation mark.
    EXPECT_EQ(ReadProgramFile(QStringLiteral("playlist/default.lst")),
              rt::ToCP936(QStringLiteral("\"甲, 乙\",\"丙\",\"03:00\",\"/a.mp3\"\r\n"
                                         "\"Say ＂hi＂\",\"\",\"00:00\",\"\"\r\n"
                                         "\" padded \",\"x\",\"01:02\",\"http://h/s\"\r\n")));

    // Reading back: the comma survives, a row without a path is dropped.
    frmMain->LoadLST();
    EXPECT_EQ(Grid().Rows(), 20);
    EXPECT_EQ(Grid().TextMatrix(1, 0), QStringLiteral("001"));
    EXPECT_EQ(Grid().TextMatrix(1, 1), QStringLiteral("甲, 乙"));
    EXPECT_EQ(Grid().TextMatrix(2, 1), QStringLiteral(" padded "));
    EXPECT_EQ(Grid().TextMatrix(2, 4), QStringLiteral("http://h/s"));
    EXPECT_EQ(Grid().TextMatrix(3, 1), QString());
}

// A list that code page 936 holds whole is written byte for byte as it always was; a
// letter the code page lacks (typed into a row, or a web song's tags) makes the whole
// file UTF-8 after the byte-order mark, and every row comes back as it was, saved
// again the same.
TEST_F(PlayListFiles, EveryLetterComesBackAndCodePageListsStayAsTheyWere)
{
    struct Row {
        QString title, singer, time, path;
    };
    const QByteArray mark("\xEF\xBB\xBF");
    const struct {
        const char *name;
        std::vector<Row> rows;
        QByteArray bytes;
    } cases[] = {
        {"Chinese and the e acute: code page 936",
         {{"七里香", "周杰伦", "04:59", "/m/七里香.mp3"}, {"Café", "Beyoncé", "03:00", "http://h/s?id=1"}},
         "\"\xC6\xDF\xC0\xEF\xCF\xE3\",\"\xD6\xDC\xBD\xDC\xC2\xD7\",\"04:59\",\"/m/\xC6\xDF\xC0\xEF\xCF\xE3.mp3\"\r\n"
         "\"Caf\xA8\xA6\",\"Beyonc\xA8\xA6\",\"03:00\",\"http://h/s?id=1\"\r\n"},
        {"letters code page 936 lacks: UTF-8",
         {{"Coração", "Größe Björk", "03:00", "/m/Coração.mp3"},
          {"七里香", "周杰伦", "04:59", "http://h/Björk.mp3"},
          {"Gr??e", "", "01:00", "/m/Größe.mp3"}}, // question marks of a tag's own
         mark + "\"Cora\xC3\xA7\xC3\xA3o\",\"Gr\xC3\xB6\xC3\x9F"
                "e Bj\xC3\xB6rk\",\"03:00\",\"file:///m/Cora%C3%A7%C3%A3o.mp3\"\r\n"
                "\"\xE4\xB8\x83\xE9\x87\x8C\xE9\xA6\x99\",\"\xE5\x91\xA8\xE6\x9D\xB0\xE4\xBC\xA6\",\"04:59\","
                "\"http://h/Bj\xC3\xB6rk.mp3\"\r\n"
                "\"Gr??e\",\"\",\"01:00\",\"file:///m/Gr%C3%B6%C3%9Fe.mp3\"\r\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        SetupPlayListGrid();
        Grid().setRows(20);
        int r = 1;
        for (const Row &row : c.rows)
            SetRow(r++, row.title, row.singer, row.time, row.path);
        frmMain->SaveList();
        EXPECT_EQ(ReadProgramFile(QStringLiteral("playlist/default.lst")), c.bytes);

        frmMain->LoadLST();
        r = 1;
        for (const Row &row : c.rows) {
            EXPECT_EQ(Grid().TextMatrix(r, 1), row.title) << r;
            EXPECT_EQ(Grid().TextMatrix(r, 2), row.singer) << r;
            EXPECT_EQ(Grid().TextMatrix(r, 3), row.time) << r;
            EXPECT_EQ(Grid().TextMatrix(r, 4), row.path) << r;
            ++r;
        }
        EXPECT_EQ(Grid().TextMatrix(r, 1), QString());
        frmMain->SaveList();
        EXPECT_EQ(ReadProgramFile(QStringLiteral("playlist/default.lst")), c.bytes);
    }
}

// A list file that begins with the byte-order mark reads as UTF-8; any other reads as
// code page 936, as it always did, "?" where an older save lost a letter. Each is
// written back the same, but for an older title that its file's name gives back.
TEST_F(PlayListFiles, AFileIsUtf8AfterTheMarkAndOlderFilesReadAsBefore)
{
    const QByteArray older = "\"\xC6\xDF\xC0\xEF\xCF\xE3\",\"\xD6\xDC\xBD\xDC\xC2\xD7\",\"04:59\",\"/m/1.mp3\"\r\n"
                             "\"Cora??o\",\"Gr??e Bj?rk\",\"03:00\",\"/m/2.mp3\"\r\n"
                             "\"Caf\xA8\xA6\",\"\",\"03:00\",\"/m/3.mp3\"\r\n";
    const QByteArray utf8 = "\xEF\xBB\xBF\"Cora\xC3\xA7\xC3\xA3o\",\"Gr\xC3\xB6\xC3\x9F"
                            "e Bj\xC3\xB6rk\",\"03:00\",\"/m/2.mp3\"\r\n";
    const QByteArray named = "\"??\",\"\",\"00:00\",\"file:///m/%EC%82%AC%EB%9E%91.mp3\"\r\n";
    const QByteArray namedSaved = "\xEF\xBB\xBF\"\xEC\x82\xAC\xEB\x9E\x91\",\"\",\"00:00\","
                                  "\"file:///m/%EC%82%AC%EB%9E%91.mp3\"\r\n";
    const ListFile cases[] = {
        {"older code page 936 file", older, {"七里香", "Cora??o", "Café"}, {"周杰伦", "Gr??e Bj?rk", ""}, older},
        {"UTF-8 after the mark", utf8, {"Coração"}, {"Größe Björk"}, utf8},
        {"older title its file's name gives", named, {"사랑"}, {""}, namedSaved},
    };
    for (const ListFile &c : cases)
        ExpectLoadAndSave(c);
}

// Quotes followed by commas in any field (web titles, tags, file names) once shifted
// every later record on reading; now every record comes back, the quote as "＂" (a
// file's path with its own quote).
TEST_F(PlayListFiles, QuotesAndCommasInsideFieldsKeepEveryRecord)
{
    const QString said = QStringLiteral("He said \"no\", she said yes");
    const QString kept = QStringLiteral("He said ＂no＂, she said yes");
    const struct {
        QString title, singer, path;
    } rows[] = {
        {said, QStringLiteral("a"), QStringLiteral("/m/1.mp3")},
        {QStringLiteral("two"), said, QStringLiteral("/m/2.mp3")},
        {QStringLiteral("three"), QStringLiteral("c"), QStringLiteral("/m/\"3\", live.mp3")},
        {QStringLiteral("\""), QStringLiteral("\",\""), QStringLiteral("/m/4.mp3")},
        {QStringLiteral("five"), QStringLiteral("e"), QStringLiteral("/m/5.mp3")},
    };
    auto stored = [](QString s) { return s.replace(QLatin1Char('"'), QChar(0xFF02)); };
    SetupPlayListGrid();
    Grid().setRows(20);
    int r = 1;
    for (const auto &row : rows)
        SetRow(r++, row.title, row.singer, QStringLiteral("00:00"), row.path);
    // Saved, loaded and saved again (as every exit saves): nothing moves.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        frmMain->SaveList();
        frmMain->LoadLST();
        EXPECT_EQ(Grid().Rows(), 20);
        r = 1;
        for (const auto &row : rows) {
            EXPECT_EQ(Grid().TextMatrix(r, 1), stored(row.title)) << r;
            EXPECT_EQ(Grid().TextMatrix(r, 2), stored(row.singer)) << r;
            EXPECT_EQ(Grid().TextMatrix(r, 3), QStringLiteral("00:00")) << r;
            EXPECT_EQ(Grid().TextMatrix(r, 4), row.path) << r; // a path comes back whole
            ++r;
        }
        EXPECT_EQ(Grid().TextMatrix(r, 1), QString());
    }
    EXPECT_EQ(Grid().TextMatrix(1, 1), kept);
    EXPECT_TRUE(dialogs->records().empty()) << "no record was taken for another";
}

// A full disk: the old list stays whole (not emptied, not cut inside a row).
TEST_F(PlayListFiles, ASaveThatFallsShortKeepsTheOldList)
{
    WriteProgramFile(QStringLiteral("playlist/default.lst"), Songs(5));
    const QByteArray five = ReadProgramFile(QStringLiteral("playlist/default.lst"));
    const struct {
        int songs;
        rlim_t limit;
    } cases[] = {{5, 0}, {170, 4096}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.songs);
        SetupPlayListGrid();
        Grid().setRows(c.songs + 1);
        for (int row = 1; row <= c.songs; ++row)
            SetRow(row, QStringLiteral("new %1").arg(row), QStringLiteral("s"), QStringLiteral("00:00"),
                   QStringLiteral("/new/%1.mp3").arg(row));
        {
            const FileSizeLimit disk(c.limit);
            frmMain->SaveList();
        }
        EXPECT_EQ(ReadProgramFile(QStringLiteral("playlist/default.lst")), five);
        EXPECT_EQ(QDir(rt::AppPath() + QStringLiteral("playlist")).entryList(QDir::Files | QDir::Hidden),
                  QStringList{"default.lst"});
    }
    // The exit saves the same way.
    {
        const FileSizeLimit disk(0);
        frmMain.Unload();
    }
    EXPECT_EQ(ReadProgramFile(QStringLiteral("playlist/default.lst")), five);
}

// Songs added at once (a folder's files) find duplicates in sets of titles and paths:
// they must ask the same questions and leave the same grid as adding the songs one by
// one, which reads every row.
TEST_F(PlayListFiles, ABatchFindsTheSameDuplicatesAsAddingOneByOne)
{
    struct Song {
        QString title, path;
    };
    std::vector<Song> songs;
    for (int i = 1; i <= 60; ++i)
        songs.push_back({QStringLiteral("t%1").arg(i), QStringLiteral("/m/%1.mp3").arg(i)});
    songs.push_back({QStringLiteral(" t3 "), QStringLiteral("/other.mp3")}); // title of row 3: OK
    songs.push_back({QStringLiteral("t45"), QStringLiteral("/m/3.mp3")});    // row 3 no longer has the path
    songs.push_back({QStringLiteral("t50"), QStringLiteral("/m/40.mp3 ")});  // both: row 40 is higher
    songs.push_back({QStringLiteral("T3"), QStringLiteral("/m/T3.mp3")});    // case counts: no duplicate
    songs.push_back({QStringLiteral("again"), QStringLiteral("/other.mp3")}); // the path OK gave row 3
    songs.push_back({QStringLiteral("last"), QStringLiteral("/m/last.mp3")});
    auto run = [&](bool batch) {
        dialogs = std::make_unique<rt::DialogScript>();
        dialogs->answerMsgBox(rt::vbOK).answerMsgBox(rt::vbCancel).answerMsgBox(rt::vbOK).answerMsgBox(rt::vbOK);
        SetupPlayListGrid();
        std::optional<PlayListLoadIndex> index;
        if (batch)
            index.emplace();
        for (const Song &s : songs)
            AddSongToPlayList(s.title, QStringLiteral("s"), QStringLiteral("00:00"), s.path, false);
        QStringList seen;
        for (const auto &rec : dialogs->records())
            seen << rec.prompt;
        for (int row = 1; row < Grid().Rows(); ++row)
            seen << Grid().TextMatrix(row, 0) + Grid().TextMatrix(row, 1) + Grid().TextMatrix(row, 4);
        return seen;
    };
    const QStringList byBatch = run(true);
    const QStringList oneByOne = run(false);
    EXPECT_EQ(byBatch, oneByOne);
    EXPECT_EQ(dialogs->records().size(), 4u);
    EXPECT_EQ(Grid().TextMatrix(3, 4), QStringLiteral("/other.mp3"));
    EXPECT_EQ(Grid().TextMatrix(45, 4), QStringLiteral("/m/45.mp3"));
    EXPECT_EQ(Grid().TextMatrix(40, 4), QStringLiteral("/m/40.mp3 "));
    EXPECT_EQ(Grid().TextMatrix(61, 1), QStringLiteral("T3"));
    EXPECT_EQ(Grid().TextMatrix(62, 1), QStringLiteral("last"));
}

TEST_F(PlayListFiles, EmptyGridSavesAZeroByteFileThatLoadsAsAnEmptyList)
{
    SetupPlayListGrid();
    Grid().setRows(20);
    frmMain->SaveList();
    EXPECT_TRUE(QFileInfo::exists(rt::AppPath() + QStringLiteral("playlist/default.lst")));
    EXPECT_EQ(ReadProgramFile(QStringLiteral("playlist/default.lst")), QByteArray());
    frmMain->LoadLST();
    EXPECT_EQ(Grid().Rows(), 20);
    for (int row = 1; row < 20; ++row)
        EXPECT_EQ(Grid().TextMatrix(row, 1), QString()) << row;
}

TEST_F(PlayListFiles, RowCountFollowsTheSongsWithTwentyAtLeast)
{
    struct Case {
        int songs;
        int rows;
    };
    for (const Case c : {Case{0, 20}, Case{5, 20}, Case{19, 20}, Case{20, 21}, Case{25, 26}}) {
        SCOPED_TRACE(c.songs);
        WriteProgramFile(QStringLiteral("playlist/default.lst"), c.songs ? Songs(c.songs) : QStringList{QString()});
        frmMain->LoadLST();
        EXPECT_EQ(Grid().Rows(), c.rows);
        if (c.songs) {
            EXPECT_EQ(Grid().TextMatrix(c.songs, 1), QStringLiteral("t%1").arg(c.songs));
            EXPECT_EQ(Grid().TextMatrix(c.songs, 0), QStringLiteral("%1").arg(c.songs, 3, 10, QLatin1Char('0')));
        }
    }
}

TEST_F(PlayListFiles, CurrentListIsTheFirstCheckedItemOrDefault)
{
    WriteProgramFile(QStringLiteral("playlist/rock.lst"), {QStringLiteral("\"r\",\"\",\"\",\"/r.mp3\"")});
    WriteProgramFile(QStringLiteral("playlist/jazz.lst"), {QStringLiteral("\"j\",\"\",\"\",\"/j.mp3\"")});
    WriteProgramFile(QStringLiteral("playlist/default.lst"), {QStringLiteral("\"d\",\"\",\"\",\"/d.mp3\"")});
    auto &lists = Menu->LList;
    lists[0].Caption = QStringLiteral("default");
    lists.Load(1).Caption = QStringLiteral("jazz");
    lists.Load(2).Caption = QStringLiteral("rock");

    auto check = [&](std::initializer_list<int> marked) {
        for (int i : lists.Indexes())
            lists[i].Checked = false;
        for (int i : marked)
            lists[i].Checked = true;
    };
    check({});
    EXPECT_TRUE(frmMain::CurrentListFile().endsWith(QStringLiteral("/playlist/default.lst")));
    check({2, 1});
    EXPECT_TRUE(frmMain::CurrentListFile().endsWith(QStringLiteral("/playlist/jazz.lst")));
    frmMain->LoadLST();
    EXPECT_EQ(Grid().TextMatrix(1, 1), QStringLiteral("j"));
    lists[1].Caption = QStringLiteral("  ");
    EXPECT_TRUE(frmMain::CurrentListFile().endsWith(QStringLiteral("/playlist/default.lst")));
}

TEST_F(PlayListFiles, AListNameThatIsNoFileNameReadsAndWritesNoFile)
{
    // A song list outside the play-list folder that an unsafe name would reach.
    WriteProgramFile(QStringLiteral("outside.lst"), {QStringLiteral("\"o\",\"\",\"\",\"/o.mp3\"")});
    const QByteArray outside = ReadProgramFile(QStringLiteral("outside.lst"));
    auto &lists = Menu->LList;
    for (int i : lists.Indexes())
        lists[i].Checked = false;
    lists.Load(1).Caption = QStringLiteral("../outside");
    lists[1].Checked = true;
    EXPECT_EQ(frmMain::CurrentListFile(), QString());

    frmMain->LoadLST();
    EXPECT_EQ(Grid().TextMatrix(1, 1), QString());
    SetRow(1, QStringLiteral("t"), QString(), QString(), QStringLiteral("/t.mp3"));
    frmMain->SaveList();
    EXPECT_EQ(ReadProgramFile(QStringLiteral("outside.lst")), outside);
    lists.Unload(1);
}

// A list file may hold two songs of one title or one address (a live and a studio
// version; a typed title beside a song whose own tags give the same one): the load
// brings every row back without a question, and the next save writes them all again.
// What the user adds still meets the duplicate prompt.
TEST_F(PlayListFiles, EveryRowOfAFileComesBackAndOnlyWhatTheUserAddsIsAskedAbout)
{
    const struct {
        const char *what;
        QStringList lines;
    } files[] = {
        {"a live and a studio version",
         {QStringLiteral("\"晴天\",\"周杰伦\",\"04:29\",\"/m/晴天.mp3\""),
          QStringLiteral("\"晴天\",\"周杰伦\",\"05:02\",\"http://127.0.0.1:9/live/晴天.mp3\"")}},
        {"one address twice",
         {QStringLiteral("\"a\",\"\",\"\",\"/same.mp3\""), QStringLiteral("\"b\",\"\",\"\",\"/same.mp3\"")}},
        {"a typed title and the same one from a song's tags, blanks apart",
         {QStringLiteral("\"Café\",\"\",\"00:00\",\"http://127.0.0.1:9/1.mp3\""),
          QStringLiteral("\"x\",\"\",\"00:00\",\"/x.mp3\""),
          QStringLiteral("\" Café \",\"s\",\"03:10\",\"http://127.0.0.1:9/2.mp3\"")}},
        {"songs without a title or an address add nothing, as before",
         {QStringLiteral("\"a\",\"\",\"\",\"/a.mp3\""), QStringLiteral("\" \",\"\",\"\",\"/a.mp3\""),
          QStringLiteral("\"a\",\"\",\"\",\" \""), QStringLiteral("\"a\",\"\",\"\",\"/a.mp3\"")}},
    };
    for (const auto &f : files) {
        SCOPED_TRACE(f.what);
        WriteProgramFile(QStringLiteral("playlist/default.lst"), f.lines);
        QStringList kept;
        for (const QString &line : f.lines)
            if (!line.startsWith(QLatin1String("\" \"")) && !line.endsWith(QLatin1String("\" \"")))
                kept << line;
        dialogs = std::make_unique<rt::DialogScript>();
        frmMain->LoadLST();
        EXPECT_TRUE(dialogs->records().empty()) << "no question while a file loads";
        for (int i = 0; i < kept.size(); ++i) {
            const QString row = QStringLiteral("\"%1\",\"%2\",\"%3\",\"%4\"")
                                    .arg(Grid().TextMatrix(i + 1, 1), Grid().TextMatrix(i + 1, 2),
                                         Grid().TextMatrix(i + 1, 3), Grid().TextMatrix(i + 1, 4));
            EXPECT_EQ(row, kept[i]) << "row " << i + 1;
            EXPECT_EQ(Grid().TextMatrix(i + 1, 0), QStringLiteral("%1").arg(i + 1, 3, 10, QLatin1Char('0')));
        }
        EXPECT_EQ(Grid().TextMatrix(int(kept.size()) + 1, 1), QString());
        EXPECT_EQ(Grid().Rows(), 20);

        frmMain->SaveList();
        EXPECT_EQ(ReadProgramFile(QStringLiteral("playlist/default.lst")), rt::ToCP936(kept.join("\r\n") + "\r\n"));
    }

    // The user adds a song of a title the list holds: the prompt asks, Cancel keeps the list.
    dialogs = std::make_unique<rt::DialogScript>();
    dialogs->answerMsgBox(rt::vbCancel);
    AddSongToPlayList(QStringLiteral("a"), QString(), QString(), QStringLiteral("/new.mp3"), false);
    ASSERT_EQ(dialogs->records().size(), 1u);
    EXPECT_EQ(dialogs->records()[0].title, QStringLiteral("添加歌曲重复,请选择..."));
    EXPECT_EQ(Grid().TextMatrix(3, 1), QString());
}

TEST_F(PlayListFiles, FileEndingInsideARecordStillLoads)
{
    WriteProgramFile(QStringLiteral("playlist/default.lst"),
                     {QStringLiteral("\"a\",\"s\",\"00:00\",\"/a.mp3\""), QStringLiteral("\"b\",\"s\"")});
    frmMain->LoadLST();
    EXPECT_EQ(Grid().TextMatrix(1, 1), QStringLiteral("a"));
    EXPECT_EQ(Grid().Rows(), 20);
}

TEST_F(PlayListFiles, LoneTruncatedRecordLoadsAsAnEmptyList)
{
    for (const QString &line :
         {QStringLiteral("\"b\",\"s\""), QStringLiteral("\"only a title"), QStringLiteral("\"t\",\"s\",\"00:00\"")}) {
        SCOPED_TRACE(line.toStdString());
        WriteProgramFile(QStringLiteral("playlist/default.lst"), {line});
        frmMain->LoadLST();
        EXPECT_EQ(Grid().Rows(), 20);
        EXPECT_EQ(Grid().TextMatrix(1, 1), QString());
    }
}

TEST_F(PlayListFiles, RoundTripKeepsEveryTitledRowAndReplacesTheFileWhole)
{
    SetupPlayListGrid();
    Grid().setRows(31);
    const int songs = 30;
    for (int r = 1; r <= songs; ++r)
        SetRow(r, QStringLiteral("歌, 第%1首").arg(r), r % 3 ? QStringLiteral(" 歌手%1 ").arg(r) : QString(),
               QStringLiteral("0%1:%2").arg(r % 10).arg(r + 10),
               r % 2 ? QStringLiteral("/home/u/音乐/%1, live.mp3").arg(r)
                     : QStringLiteral("http://127.0.0.1:9/s?id=%1&x=y").arg(r));
    frmMain->SaveList();
    // An older, longer file is replaced whole, and nothing else is left in the folder.
    const QStringList before = QDir(rt::AppPath() + QStringLiteral("playlist")).entryList(QDir::Files);
    frmMain->SaveList();
    EXPECT_EQ(QDir(rt::AppPath() + QStringLiteral("playlist")).entryList(QDir::Files), before);

    SetupPlayListGrid();
    frmMain->LoadLST();
    ASSERT_EQ(Grid().Rows(), songs + 1);
    for (int r = 1; r <= songs; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(Grid().TextMatrix(r, 1), QStringLiteral("歌, 第%1首").arg(r));
        EXPECT_EQ(Grid().TextMatrix(r, 2), r % 3 ? QStringLiteral(" 歌手%1 ").arg(r) : QString());
        EXPECT_EQ(Grid().TextMatrix(r, 3), QStringLiteral("0%1:%2").arg(r % 10).arg(r + 10));
        EXPECT_EQ(Grid().TextMatrix(r, 4), r % 2 ? QStringLiteral("/home/u/音乐/%1, live.mp3").arg(r)
                                                 : QStringLiteral("http://127.0.0.1:9/s?id=%1&x=y").arg(r));
    }
}

// Files whose names the list file's code page cannot hold, or that hold a double
// quote, come back naming the very same file after a save and a restart, with the
// titles their names gave them, and play.
TEST_F(PlayListFiles, PathsTheFileCannotHoldComeBackWholeAfterARestart)
{
    QTemporaryDir music;
    ASSERT_TRUE(music.isValid());
    // Each name, and whether the list file holds its path as it stands.
    const QMap<QString, bool> names{
        {QStringLiteral("plain.mp3"), true},       {QStringLiteral("七里香, live.mp3"), true},
        {QStringLiteral("100% #1 ?.mp3"), true},   {QStringLiteral("사랑해요.mp3"), false},
        {QStringLiteral("🎵 tune.mp3"), false},    {QStringLiteral("Ωδή άέή.mp3"), false},
        {QStringLiteral("say \"hi\".mp3"), false}, {QStringLiteral("漢字 한 ά.wav"), false},
        {QStringLiteral("사랑.mp3"), false},       {QStringLiteral("이별.mp3"), false},
    };
    for (auto it = names.begin(); it != names.end(); ++it) {
        QFile f(music.filePath(it.key()));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << it.key().toStdString();
    }
    dialogs->answerFolder(music.path());
    Menu->mnuAdds_Click(1);
    QStringList added, titles;
    for (int r = 1; r < Grid().Rows() && !Grid().TextMatrix(r, 1).isEmpty(); ++r) {
        added << Grid().TextMatrix(r, 4);
        titles << Grid().TextMatrix(r, 1);
    }
    ASSERT_EQ(added.size(), names.size());

    // The titles the names give (Korean, Greek, emoji) make the list file UTF-8; the
    // paths code page 936 holds stand in it as they are, the others as plain ASCII
    // URLs, as in a code page 936 file.
    const QByteArray file = ReadProgramFile(QStringLiteral("playlist/default.lst"));
    EXPECT_TRUE(file.startsWith("\xEF\xBB\xBF"));
    for (const QString &path : added) {
        const QString quoted = QLatin1Char('"') + path + QLatin1Char('"');
        const bool asItStands = names.value(QFileInfo(path).fileName());
        EXPECT_EQ(file.contains(quoted.toUtf8()), asItStands) << path.toStdString();
        EXPECT_EQ(file.contains(rt::FileUrlOf(path).toLatin1()), !asItStands) << path.toStdString();
    }

    // A restart reads the same paths, byte for byte, and each plays as a local file.
    // The titles taken from the names come back too (both Korean ones, which as "??"
    // would be one song).
    UnloadEverything();
    ReleaseInstanceSemaphore();
    dialogs->clear();
    LoadMain();
    auto *engine = dynamic_cast<ScriptedEngine *>(frmMain->MP->engine());
    ASSERT_NE(engine, nullptr);
    for (int r = 1; r <= added.size(); ++r) {
        SCOPED_TRACE(r);
        ASSERT_EQ(Grid().TextMatrix(r, 4), added[r - 1]);
        EXPECT_EQ(Grid().TextMatrix(r, 1), titles[r - 1]);
        EXPECT_TRUE(QFileInfo::exists(Grid().TextMatrix(r, 4)));
        Grid().setRow(r);
        frmList->MSF_DblClick();
        EXPECT_EQ(engine->loads.last(), added[r - 1]);
        engine->playThrough(100);
        EXPECT_EQ(frmMain->ID3TAG[0]->Tag(), QStringLiteral("编辑ID3-Tag"));
    }
    EXPECT_TRUE(dialogs->records().empty()) << "no duplicate asked";
}

// List files written before read exactly as they did, and are written back the same,
// "file:" addresses the user put in them included.
TEST_F(PlayListFiles, ListFilesWrittenBeforeReadAsTheyDid)
{
    const QStringList fields{
        QStringLiteral("/m/plain.mp3"),
        QStringLiteral("/m/a?b.mp3"), // a name the code page could not hold, as written before
        QStringLiteral("file:///m/a%20b.mp3"),
        QStringLiteral("FILE:///m/%ED%95%9C.mp3"),
        QStringLiteral("file:///m/%ed%95%9c.mp3"),
        QStringLiteral("file://localhost/m/%ED%95%9C.mp3"),
        QStringLiteral("file:///m/x.mp3?v=1"),
        QStringLiteral("http://127.0.0.1/%ED%95%9C.mp3"),
        QStringLiteral("mms://127.0.0.1/live"),
    };
    QStringList lines;
    int n = 0;
    for (const QString &field : fields)
        lines << QStringLiteral("\"t%1\",\"s\",\"00:00\",\"%2\"").arg(++n).arg(field);
    WriteProgramFile(QStringLiteral("playlist/default.lst"), lines);
    const QByteArray before = ReadProgramFile(QStringLiteral("playlist/default.lst"));
    frmMain->LoadLST();
    for (int r = 1; r <= fields.size(); ++r)
        EXPECT_EQ(Grid().TextMatrix(r, 4), fields[r - 1]) << r;
    frmMain->SaveList();
    EXPECT_EQ(ReadProgramFile(QStringLiteral("playlist/default.lst")), before);
}

// A list through a load and a save. Behind the mark, rows that are no UTF-8 (an older
// list appended to a newer one, or a code page 936 list an editor marked) read as code
// page 936, each row of a file that is not all UTF-8 in its own character set
// (rt::LineEncodings), and are saved in code page 936 where it holds them, without the
// mark that would claim UTF-8 for them. An older row whose bytes are valid UTF-8 too
// ("小路" is "С·") or stand mostly in UTF-8 pairs stays code page 936; a newer row with
// a damaged byte (a "é" typed in Latin-1, a cut character) keeps its other letters,
// U+FFFD for that byte. A byte code page 936 cannot read ("Caf" E9 from a Latin-1
// editor) keeps an older list code page 936, "?" for it and every other byte as it
// was. A second mark stays at the start of its row's title in either character set,
// every field where it was (the quotes after it are then the title's own, saved as
// "＂"). Valid UTF-8 and older code page 936 lists are read and saved as before.
TEST_F(PlayListFiles, ListsKeepTheirTextWhateverStandsAfterTheirMark)
{
    const QByteArray mark("\xEF\xBB\xBF");
    const QString R(QChar(0xFFFD));
    const QString bom(QChar(0xFEFF));
    const QByteArray older = rt::ToCP936(QStringLiteral("\"七里香\",\"周杰伦\",\"04:59\",\"/m/1.mp3\"\r\n"));
    const QByteArray older2 = rt::ToCP936(QStringLiteral("\"晴天\",\"s\",\"04:29\",\"/m/2.mp3\"\r\n"));
    const QByteArray newer = "\"a\",\"s\",\"00:00\",\"/m/a.mp3\"\r\n";
    const QByteArray newer2 = "\"Gr\xC3\xB6\xC3\x9F"
                              "e\",\"s\",\"00:00\",\"/m/b.mp3\"\r\n";
    const QByteArray fullWidthQuote("\xEF\xBC\x82");
    // A newer row with a "é" typed in Latin-1, one whose "晴天" was cut inside "天"
    // (E5 A4), an older row whose code page 936 bytes are valid UTF-8 ("小路" is "С·"),
    // and one whose bytes stand mostly in UTF-8 pairs ("小路" in "小路王").
    const QByteArray latin1Typed = "\"Caf\xE9\",\"Bj\xC3\xB6rk\",\"03:00\",\"/m/c.mp3\"\r\n";
    const QByteArray cutCharacter = QStringLiteral("\"晴").toUtf8() + "\xE5\xA4" +
                                    QStringLiteral("\",\"周杰伦\",\"04:29\",\"/m/2.mp3\"\r\n").toUtf8();
    const QByteArray smallRoad = rt::ToCP936(QStringLiteral("\"Love Story\",\"小路\",\"03:45\",\"/m/3.mp3\"\r\n"));
    const QByteArray mostlyPairs = rt::ToCP936(QStringLiteral("\"小路王\",\"s\",\"00:00\",\"/m/4.mp3\"\r\n"));
    const QByteArray unknown = rt::ToCP936(QStringLiteral("\"小路\",\"未知\",\"03:45\",\"/m/5.mp3\"\r\n"));
    const ListFile cases[] = {
        {"the mark before code page 936 rows",
         mark + older + older2,
         {"七里香", "晴天"},
         {"周杰伦", "s"},
         older + older2},
        {"a byte code page 936 cannot read",
         older + "\"Caf\xE9\",\"\",\"03:00\",\"/m/3.mp3\"\r\n",
         {"七里香", "Caf" + R},
         {"周杰伦", ""},
         older + "\"Caf?\",\"\",\"03:00\",\"/m/3.mp3\"\r\n"},
        {"a second mark at a row's start",
         mark + newer + mark + newer2,
         {"a", bom + "\"Größe\""},
         {"s", "s"},
         mark + newer + "\"" + mark + fullWidthQuote +
             "Gr\xC3\xB6\xC3\x9F"
             "e" +
             fullWidthQuote + "\",\"s\",\"00:00\",\"/m/b.mp3\"\r\n"},
        {"a second mark before older rows",
         mark + older + mark + older2,
         {"七里香", "锘" + R + "\"晴天\""},
         {"周杰伦", "s"},
         older + rt::ToCP936(QStringLiteral("\"锘?＂晴天＂\",\"s\",\"04:29\",\"/m/2.mp3\"\r\n"))},
        {"older rows appended to a newer list",
         mark + newer2 + older,
         {"Größe", "七里香"},
         {"s", "周杰伦"},
         mark + newer2 + QStringLiteral("\"七里香\",\"周杰伦\",\"04:59\",\"/m/1.mp3\"\r\n").toUtf8()},
        {"older rows appended to a newer list of Chinese rows",
         mark + QStringLiteral("\"晴天\",\"s\",\"04:29\",\"/m/2.mp3\"\r\n").toUtf8() + older,
         {"晴天", "七里香"},
         {"s", "周杰伦"},
         older2 + older},
        {"a Latin-1 letter typed into a row of a newer list",
         mark + latin1Typed + newer2,
         {"Caf" + R, "Größe"},
         {"Björk", "s"},
         mark + QByteArray(latin1Typed).replace("\xE9", "\xEF\xBF\xBD") + newer2},
        {"a cut character in a row of a newer list",
         mark + cutCharacter + older,
         {"晴" + R + R, "七里香"},
         {"周杰伦", "周杰伦"},
         rt::ToCP936(QStringLiteral("\"晴??\",\"周杰伦\",\"04:29\",\"/m/2.mp3\"\r\n")) + older},
        {"older rows whose bytes are valid UTF-8 too",
         mark + smallRoad + older,
         {"Love Story", "七里香"},
         {"小路", "周杰伦"},
         smallRoad + older},
        {"older rows mostly in UTF-8 pairs",
         mark + newer2 + mostlyPairs,
         {"Größe", "小路王"},
         {"s", "s"},
         mark + newer2 + QStringLiteral("\"小路王\",\"s\",\"00:00\",\"/m/4.mp3\"\r\n").toUtf8()},
        // An older block that opens with a row whose bytes are UTF-8 of no title ("小路" /
        // "未知" is "С·" / "δ֪"), after a newer row: beside a byte code page 936 cannot
        // read it keeps its Chinese; after a second mark it reads as it did, the mark's
        // UTF-8 making the whole line UTF-8.
        {"an older block opening with 小路 / 未知 beside a byte code page 936 cannot read",
         mark + newer2 + unknown + "\"Caf\xE9\",\"\",\"03:00\",\"/m/3.mp3\"\r\n" + older,
         {"Größe", "小路", "Caf" + R, "七里香"},
         {"s", "未知", "", "周杰伦"},
         mark + newer2 +
             QStringLiteral("\"小路\",\"未知\",\"03:45\",\"/m/5.mp3\"\r\n\"Caf\uFFFD\",\"\",\"03:00\",\"/m/3.mp3\"\r\n"
                            "\"七里香\",\"周杰伦\",\"04:59\",\"/m/1.mp3\"\r\n")
                 .toUtf8()},
        {"an older block opening with 小路 / 未知 after a second mark",
         mark + newer2 + mark + unknown + older,
         {"Größe", bom + QStringLiteral("\"С·\""), "七里香"},
         {"s", QStringLiteral("δ֪"), "周杰伦"},
         mark + newer2 +
             QStringLiteral("\"\uFEFF＂С·＂\",\"δ֪\",\"03:45\",\"/m/5.mp3\"\r\n"
                            "\"七里香\",\"周杰伦\",\"04:59\",\"/m/1.mp3\"\r\n")
                 .toUtf8()},
        {"valid UTF-8 after the mark", mark + newer2, {"Größe"}, {"s"}, mark + newer2},
        {"an older code page 936 list", older + older2, {"七里香", "晴天"}, {"周杰伦", "s"}, older + older2},
    };
    for (const ListFile &c : cases)
        ExpectLoadAndSave(c);
    EXPECT_TRUE(dialogs->records().empty()) << "no duplicate asked";
}

// One whole list appended to another, through a start and a close: the rows of a
// newer block (a Chinese row, rows whose one letter above ASCII stands alone, which
// code page 936 reads too) and of an older block ("十年", and "路" and "小路", whose code
// page 936 bytes are UTF-8 too), in either order, read as written, the last row of a
// block at the seam too, and an older block's first row whose UTF-8 reading is no
// title ("小路" / "未知" is "С·" / "δ֪", "牡" "ĵ", "盛怒" "ʢŭ", "鹿皮" "¹Ƥ") and the rows
// after it; the close saves them so, the newer rows byte for byte in UTF-8 where code
// page 936 lacks "©", else all in code page 936.
TEST_F(PlayListFiles, AListOfTwoBlocksKeepsItsRowsThroughAStartAndAClose)
{
    const QByteArray mark("\xEF\xBB\xBF");
    // Rows of a title and a singer ("s" where none is given after a "/").
    const auto rows = [](const QStringList &songs, int first) {
        QString text;
        for (const QString &song : songs) {
            const QStringList fields = song.split(u'/');
            text += QStringLiteral("\"%1\",\"%2\",\"03:45\",\"/m/%3.mp3\"\r\n")
                        .arg(fields[0], fields.value(1, QStringLiteral("s")))
                        .arg(first++);
        }
        return text;
    };
    const QStringList newer{QStringLiteral("晴天"), QStringLiteral("O Amor é Lindo"), QStringLiteral("© 2001")};
    const QStringList newerHeld{QStringLiteral("晴天"), QStringLiteral("O Amor é Lindo"),
                                QStringLiteral("Side A · Track 1")};
    const QStringList older{QStringLiteral("十年"), QStringLiteral("路"), QStringLiteral("小路")};
    const QStringList olderUnknown{QStringLiteral("小路/未知"), QStringLiteral("路"), QStringLiteral("十年")};
    const QStringList olderShort{QStringLiteral("牡"), QStringLiteral("盛怒"), QStringLiteral("鹿皮"),
                                 QStringLiteral("十年")};
    const struct {
        const char *name;
        QByteArray bytes;
        QStringList songs; // as read, title/singer
        QByteArray saved;
    } cases[] = {
        {"a newer block, then an older one", mark + rows(newer, 1).toUtf8() + rt::ToCP936(rows(older, 4)),
         newer + older, mark + (rows(newer, 1) + rows(older, 4)).toUtf8()},
        {"an older block, then a newer one", mark + rt::ToCP936(rows(older, 1)) + rows(newerHeld, 4).toUtf8(),
         older + newerHeld, rt::ToCP936(rows(older, 1) + rows(newerHeld, 4))},
        {"a newer block, then an older one opening with 小路 / 未知",
         mark + rows(newer, 1).toUtf8() + rt::ToCP936(rows(olderUnknown, 4)), newer + olderUnknown,
         mark + (rows(newer, 1) + rows(olderUnknown, 4)).toUtf8()},
        {"a newer block, then an older one opening with short rows",
         mark + rows(newerHeld, 1).toUtf8() + rt::ToCP936(rows(olderShort, 4)), newerHeld + olderShort,
         rt::ToCP936(rows(newerHeld, 1) + rows(olderShort, 4))},
        {"an older block opening with 小路 / 未知, then a newer one",
         mark + rt::ToCP936(rows(olderUnknown, 1)) + rows(newer, 4).toUtf8(), olderUnknown + newer,
         mark + (rows(olderUnknown, 1) + rows(newer, 4)).toUtf8()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        UnloadEverything();
        ReleaseInstanceSemaphore();
        ASSERT_TRUE(WriteFileBytes(rt::AppPath() + QStringLiteral("playlist/default.lst"), c.bytes));
        LoadMain();
        QStringList songs;
        for (int r = 1; r < Grid().Rows() && !Grid().TextMatrix(r, 1).isEmpty(); ++r)
            songs << (Grid().TextMatrix(r, 2) == QLatin1String("s")
                          ? Grid().TextMatrix(r, 1)
                          : Grid().TextMatrix(r, 1) + QLatin1Char('/') + Grid().TextMatrix(r, 2));
        EXPECT_EQ(songs, c.songs);
        UnloadEverything();
        ReleaseInstanceSemaphore();
        EXPECT_EQ(ReadProgramFile(QStringLiteral("playlist/default.lst")).toHex(' '), c.saved.toHex(' '));
    }
    EXPECT_TRUE(dialogs->records().empty()) << "no duplicate asked";
}

TEST_F(PlayListFiles, ClearCheckClearsChartsAndRadioGroupsOnly)
{
    auto &m = *Menu;
    for (int i = 0; i <= 46; ++i)
        m.BList[i].Checked = true;
    for (int i = 0; i <= 24; ++i)
        m.DList[i].Checked = true;
    m.LList[0].Checked = true;
    frmMain->ClearCheck();
    for (int i = 0; i <= 46; ++i)
        EXPECT_FALSE(m.BList[i].Checked) << i;
    for (int i = 0; i <= 24; ++i)
        EXPECT_FALSE(m.DList[i].Checked) << i;
    EXPECT_TRUE(m.LList[0].Checked);
}

} // namespace
