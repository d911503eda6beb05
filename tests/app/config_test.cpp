// The configuration file: the fresh file, what a load applies, what a save writes,
// and the recovery from a file that cannot be applied.
#include "app/config.h"
#include "player/main_window_fixture.h"

#include "support/test_helpers.h"

#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <unistd.h>

namespace {

QByteArray FreshFile(int lists)
{
    const QStringList lines = {
        "[playlist]",          QStringLiteral("listnumber=%1").arg(lists),
        "defaultlist=default", "[searchengine]",
        "defaultengine=0",     "lrcengine=0",
        "[defaultsets]",       "showartist=false",
        "showlrc=true",        "forceupdate=true",
        "mixsearch=false",     "focustracking=true",
        "[cancelerror]",       "lrcautodownload=true",
        "lrcformatcheck=true", "[songformat]",
        "defaultformat=3",     "[playmode]",
        "typemode=3",          "volume=40",
        "[lrccolor]",          "forecolor=16767777",
        "backcolor=9648139",   "showcolor=65280",
        "selectmod1=0",        "selectmod2=0",
        "selectmod3=0",
    };
    return (lines.join("\r\n") + "\r\n").toLatin1();
}

// Indexes of the marked elements of an option group.
std::vector<int> Marked(rt::MenuArray &items)
{
    std::vector<int> out;
    for (int i : items.Indexes())
        if (items[i].Checked)
            out.push_back(i);
    return out;
}

const QString kError = QStringLiteral("保存配置文件出错,不匹配的键!");

} // namespace

class ConfigTest : public MainWindowFixture {
protected:
    // The fresh file with some of its lines replaced ("key=" prefix -> whole line).
    static QStringList Edited(const QStringList &replacements)
    {
        QStringList lines = QString::fromLatin1(FreshFile(1)).split("\r\n", Qt::SkipEmptyParts);
        for (const QString &r : replacements) {
            const QString key = r.section('=', 0, 0) + '=';
            for (QString &line : lines)
                if (line.startsWith(key))
                    line = r;
        }
        return lines;
    }
    static QByteArray ConfigBytes() { return ReadProgramFile("bin/config.ini"); }
    int Boxes() const
    {
        int n = 0;
        for (const auto &r : dialogs->records())
            n += (r.kind == rt::DialogKind::MsgBox);
        return n;
    }
    double KnobFor(double volume) const { return volume / 0.122 + 2360; }
};

TEST_F(ConfigTest, StartWithoutAFileWritesTheFreshFileAndAppliesIt)
{
    WriteProgramFile("playlist/rock.lst", {""});
    auto &main = LoadMain(); // default.lst is made before the configuration is read
    EXPECT_EQ(ConfigBytes(), FreshFile(2));

    auto &menu = *Menu;
    EXPECT_TRUE(frmLrc->Visible());
    EXPECT_FALSE(frmNet->Visible());
    EXPECT_FALSE(SingerInfoShown);
    EXPECT_EQ(Marked(menu.sousuo), std::vector<int>{0});
    EXPECT_EQ(SearchEngineIndex, 0);
    EXPECT_EQ(Marked(menu.cige), std::vector<int>{0});
    EXPECT_EQ(Marked(menu.more), (std::vector<int>{1, 3}));
    EXPECT_TRUE(menu.Sets[6].Checked && menu.Sets[7].Checked);
    EXPECT_EQ(Marked(menu.geshi), std::vector<int>{3});
    EXPECT_EQ(Marked(menu.mnuModes), std::vector<int>{3});
    EXPECT_EQ(PlayMode, 3);
    EXPECT_EQ(main.MP->settings.volume(), 40);
    EXPECT_DOUBLE_EQ(main.P2[0]->Left(), KnobFor(40));
    EXPECT_DOUBLE_EQ(main.B2->Width(), KnobFor(40) - 2350);
    EXPECT_EQ(CurrentListName, "default");
    EXPECT_EQ(Marked(menu.LList), std::vector<int>{0});
    EXPECT_EQ(menu.LList[0].Caption, "default");
    EXPECT_EQ(frmLrc->LRC1->ForeColor(), rt::RGB(76, 97, 143));
    EXPECT_EQ(frmLrc->LRC1->BackColor(), rt::RGB(241, 249, 252));
    EXPECT_EQ(frmLrc->LRC1->ShowColor(), rt::RGB(38, 100, 199));
    EXPECT_EQ(UserColors, (std::array<rt::WinColor, 3>{16767777, 9648139, 65280}));
    EXPECT_EQ(Marked(menu.Setcolor1), std::vector<int>{0});
    EXPECT_EQ(Boxes(), 0);

    // An existing file is never written over by the fresh one.
    WriteProgramFile("bin/config.ini", Edited({"volume=70"}));
    const QByteArray edited = ConfigBytes();
    WriteDefaultConfig();
    EXPECT_EQ(ConfigBytes(), edited);
}

TEST_F(ConfigTest, AFileThatCannotBeAppliedIsReportedOnceAndRebuilt)
{
    LoadMain();
    // Indexes with no such menu item, and numbers too large for their type.
    for (const QString &bad : {QStringLiteral("typemode=7"), QStringLiteral("defaultengine=3"),
                               QStringLiteral("defaultformat=-1"), QStringLiteral("forecolor=99999999999")}) {
        SCOPED_TRACE(bad.toStdString());
        dialogs = std::make_unique<rt::DialogScript>();
        dialogs->answerMsgBox(rt::vbOK);
        WriteProgramFile("bin/config.ini", Edited({bad, "volume=70"}));
        LoadConfig();
        ASSERT_EQ(Boxes(), 1);
        const auto &box = dialogs->records()[0];
        EXPECT_EQ(box.prompt, kError);
        EXPECT_EQ(box.title, "Error");
        EXPECT_EQ(box.flags, rt::vbExclamation + rt::vbSystemModal);
        EXPECT_EQ(ConfigBytes(), FreshFile(1)) << "deleted and rebuilt from the defaults";
        EXPECT_EQ(Marked(Menu->mnuModes), std::vector<int>{3}) << "the defaults are applied";
        EXPECT_EQ(frmMain->MP->settings.volume(), 40);
    }
}

TEST_F(ConfigTest, AnErrorInTheSecondRunEndsQuietly)
{
    LoadMain();
    // A gap in the play-list menu fails every run, the rebuilt file's too.
    Menu->LList.Load(5);
    for (auto op : {&LoadConfig, &SaveConfig}) {
        dialogs = std::make_unique<rt::DialogScript>();
        dialogs->answerMsgBox(rt::vbOK).answerMsgBox(rt::vbOK);
        WriteProgramFile("bin/config.ini", Edited({"volume=70"}));
        op();
        EXPECT_EQ(Boxes(), 1);
        EXPECT_EQ(ConfigBytes(), FreshFile(1));
    }
    Menu->LList.Unload(5);
}

TEST_F(ConfigTest, VolumeIsHeldBetweenNoneAndFull)
{
    auto &main = LoadMain();
    const struct {
        const char *line;
        int volume;
    } cases[] = {{"volume=250", 100}, {"volume=-5", 0}, {"volume=abc", 0}, {"volume=55", 55}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line);
        WriteProgramFile("bin/config.ini", Edited({c.line}));
        LoadConfig();
        EXPECT_EQ(main.MP->settings.volume(), c.volume);
        EXPECT_DOUBLE_EQ(main.P2[0]->Left(), KnobFor(c.volume));
        EXPECT_DOUBLE_EQ(main.B2->Width(), KnobFor(c.volume) - 2350);
    }
    EXPECT_EQ(Boxes(), 0);
}

TEST_F(ConfigTest, OnlyTheExactTextTrueCounts)
{
    LoadMain();
    const struct {
        const char *value;
        bool on;
    } cases[] = {{"true", true}, {"True", false}, {"TRUE", false}, {" true", true} /* the reader trims */,
                 {"1", false},   {"", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value);
        WriteProgramFile("bin/config.ini",
                         Edited({QStringLiteral("showlrc=") + c.value, QStringLiteral("mixsearch=") + c.value}));
        LoadConfig();
        EXPECT_EQ(frmLrc->Visible(), c.on);
        EXPECT_EQ(Menu->more[2].Checked, c.on);
        EXPECT_FALSE(frmNet->Visible());

        WriteProgramFile("bin/config.ini", Edited({QStringLiteral("showartist=") + c.value}));
        LoadConfig();
        EXPECT_EQ(Menu->more[0].Checked, c.on);
        EXPECT_EQ(frmNet->Visible(), c.on);
        EXPECT_EQ(SingerInfoShown, c.on);
    }
}

TEST_F(ConfigTest, DefaultListBetweenBlanksMarksThatList)
{
    WriteProgramFile("playlist/rock.lst", {""});
    LoadMain();
    WriteProgramFile("bin/config.ini", Edited({"defaultlist= rock "}));
    LoadConfig();
    EXPECT_EQ(CurrentListName, "rock");
    ASSERT_EQ(Menu->LList[1].Caption, "rock");
    EXPECT_EQ(Marked(Menu->LList), std::vector<int>{1});

    // Saving stores the marked list and the number of lists.
    SaveConfig();
    const QByteArray saved = ConfigBytes();
    EXPECT_TRUE(saved.contains("[playlist]\r\nlistnumber=2\r\ndefaultlist=rock\r\n")) << saved.constData();

    // Only blanks are trimmed: an ideographic space stays part of the name.
    WriteProgramFile("bin/config.ini", Edited({QStringLiteral("defaultlist=\"\u3000rock\"")}));
    LoadConfig();
    EXPECT_EQ(CurrentListName, QStringLiteral("\u3000rock"));
    EXPECT_TRUE(Marked(Menu->LList).empty());
}

// A list file renamed by hand may give a name with letters code page 936 lacks; the
// configuration then keeps it in UTF-8, and the list is still the current one after
// a restart. A name the code page holds is stored in it as before.
TEST_F(ConfigTest, TheCurrentListKeepsEveryLetterOfItsFileName)
{
    const struct {
        QString name;
        QByteArray line; // as config.ini stores it
        bool utf8;
    } cases[] = {
        {QStringLiteral("Música"), "defaultlist=M\xA8\xB2sica\r\n", false}, // "ú" is a pinyin letter of the code page
        {QStringLiteral("Größe"), "defaultlist=Größe\r\n", true}, // UTF-8, as this source file
        {QStringLiteral("Coração"), "defaultlist=Coração\r\n", true},
    };
    for (const auto &c : cases)
        WriteProgramFile("playlist/" + c.name + ".lst", {""});
    LoadMain();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        QFile::remove(ConfigFilePath());
        int index = -1;
        for (int i : Menu->LList.Indexes()) {
            Menu->LList[i].Checked = Menu->LList[i].Caption == c.name;
            if (Menu->LList[i].Checked)
                index = i;
        }
        ASSERT_GE(index, 0);
        SaveConfig();
        const QByteArray saved = ConfigBytes();
        EXPECT_EQ(saved.startsWith("\xEF\xBB\xBF"), c.utf8);
        EXPECT_TRUE(saved.contains("[playlist]\r\nlistnumber=4\r\n" + c.line)) << saved.constData();

        for (int i : Menu->LList.Indexes())
            Menu->LList[i].Checked = false;
        LoadConfig();
        EXPECT_EQ(CurrentListName, c.name);
        EXPECT_EQ(Marked(Menu->LList), std::vector<int>{index});
        EXPECT_EQ(Marked(Menu->mnuModes), std::vector<int>{3}) << "the other keys read as before";
        EXPECT_EQ(frmMain->MP->settings.volume(), 40);
    }
    EXPECT_EQ(Boxes(), 0);
}

TEST_F(ConfigTest, UserTextColourAndBackToTheDefault)
{
    LoadMain();
    WriteProgramFile("bin/config.ini", Edited({"selectmod1=1", "forecolor=255"}));
    LoadConfig();
    EXPECT_EQ(frmLrc->LRC1->ForeColor(), 255u);
    EXPECT_EQ(Marked(Menu->Setcolor1), std::vector<int>{1});
    EXPECT_EQ(frmLrc->LRC1->BackColor(), rt::RGB(241, 249, 252)) << "the other kinds keep their defaults";

    // The user picks "默认配置" for the text colour: default colour, mark on item 0.
    frmLrc->LRC1->setForeColor(DefaultLyricsColor(0));
    Menu->Setcolor1[0].Checked = true;
    Menu->Setcolor1[1].Checked = false;
    SaveConfig();
    const QByteArray saved = ConfigBytes();
    EXPECT_TRUE(saved.contains("forecolor=9396556\r\n")) << saved.constData();
    EXPECT_TRUE(saved.contains("selectmod1=0\r\n"));
    EXPECT_EQ(UserColors[0], 255u) << "the user's colour lives on until the end";

    // And so it stays after a restart.
    LoadConfig();
    EXPECT_EQ(frmLrc->LRC1->ForeColor(), 9396556u);
    EXPECT_EQ(UserColors[0], 9396556u);
}

TEST_F(ConfigTest, SaveWritesEveryKeyInPlaceAndLeavesUnmarkedGroupsAsTheyWere)
{
    LoadMain();
    WriteProgramFile("bin/config.ini", Edited({"defaultengine=2", "defaultformat=1", "typemode=4"}));
    LoadConfig();
    auto &menu = *Menu;
    EXPECT_EQ(SearchEngineIndex, 2);
    for (int i : menu.sousuo.Indexes())
        menu.sousuo[i].Checked = false;
    for (int i : menu.mnuModes.Indexes())
        menu.mnuModes[i].Checked = false;
    menu.cige[0].Checked = false;
    menu.cige[1].Checked = true;
    menu.more[2].Checked = true;
    menu.Sets[7].Checked = false;
    frmLrc->setVisible(false);
    frmMain->MP->settings.setVolume(65);
    SaveConfig();

    QStringList expected = Edited({"defaultengine=2", "lrcengine=1", "showlrc=false", "mixsearch=true",
                                   "lrcformatcheck=false", "defaultformat=1", "typemode=4", "volume=65",
                                   // the colours in use: the defaults
                                   "forecolor=9396556", "backcolor=16579057", "showcolor=13067302"});
    EXPECT_EQ(ConfigBytes(), (expected.join("\r\n") + "\r\n").toLatin1());
    EXPECT_EQ(Boxes(), 0);
}

TEST_F(ConfigTest, JunkNeverStopsTheStartNorLoops)
{
    // Junk lines, duplicate keys, wrong types and bytes that are not code page 936.
    QFile f(rt::AppPath() + "bin/config.ini");
    QDir().mkpath(rt::AppPath() + "bin");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("\xff\xfe garbage\r\n=\r\n[playmode\r\n[playmode]\r\ntypemode=abc\r\ntypemode=4\r\nvolume=\x81\x30\r\n"
            "[lrccolor]\r\nforecolor=red\r\nselectmod1=1\r\nselectmod1=1\r\n[searchengine]\r\ndefaultengine=1.5\r\n"
            "[defaultsets]\r\nshowlrc=\xd5\xe6\r\n\r\n\r\nno equals sign\r\n");
    f.close();
    dialogs->answerMsgBox(rt::vbOK);
    auto &main = LoadMain();
    EXPECT_LE(Boxes(), 1);
    EXPECT_EQ(Marked(Menu->mnuModes).size(), 1u);
    EXPECT_EQ(Marked(Menu->sousuo).size(), 1u);
    EXPECT_EQ(Marked(Menu->geshi).size(), 1u);
    EXPECT_GE(main.MP->settings.volume(), 0);
    EXPECT_LE(main.MP->settings.volume(), 100);
    EXPECT_EQ(main.Echo1->Caption(), QStringLiteral("准备就绪"));
}

// Counts the times a file of a folder is put in place (created, or renamed onto its
// name) while the watch lives.
class ReplacementCounter {
public:
    ReplacementCounter(const QString &folder, const QString &name) : name_(QFile::encodeName(name))
    {
        fd_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        ::inotify_add_watch(fd_, QFile::encodeName(folder).constData(), IN_CREATE | IN_MOVED_TO);
    }
    ~ReplacementCounter() { ::close(fd_); }
    int count()
    {
        alignas(inotify_event) char buffer[64 * 1024];
        for (;;) {
            const ssize_t n = ::read(fd_, buffer, sizeof buffer);
            if (n <= 0)
                break;
            for (ssize_t i = 0; i < n;) {
                const auto *event = reinterpret_cast<const inotify_event *>(buffer + i);
                if (event->len && name_ == event->name)
                    ++count_;
                i += ssize_t(sizeof(inotify_event)) + event->len;
            }
        }
        return count_;
    }

private:
    int fd_ = -1;
    QByteArray name_;
    int count_ = 0;
};

TEST_F(ConfigTest, ASaveReplacesTheFileOnce)
{
    LoadMain();
    Menu->more[2].Checked = true;
    frmMain->MP->settings.setVolume(65);
    ReplacementCounter replacements(rt::AppPath() + "bin", "config.ini");
    SaveConfig();
    EXPECT_EQ(replacements.count(), 1);
    const QByteArray saved = ConfigBytes();
    EXPECT_TRUE(saved.contains("mixsearch=true\r\n") && saved.contains("volume=65\r\n")) << saved.constData();
    EXPECT_EQ(Boxes(), 0);
}

// A full disk: the save cannot be made whole, so the old file stays as it was.
TEST_F(ConfigTest, ASaveThatFallsShortKeepsTheOldFile)
{
    LoadMain();
    WriteProgramFile("bin/config.ini", Edited({"volume=70"}));
    const QByteArray before = ConfigBytes();
    frmMain->MP->settings.setVolume(20);
    {
        const FileSizeLimit disk(100); // the file is about 400 bytes
        SaveConfig();
    }
    EXPECT_EQ(ConfigBytes(), before);
    EXPECT_EQ(QDir(rt::AppPath() + "bin").entryList({"config.ini*"}, QDir::Files | QDir::Hidden),
              QStringList{"config.ini"});
    EXPECT_EQ(Boxes(), 0);
}

// At the first start with a full disk no file is made at all (not an empty one that
// would stay), and the next start writes the fresh file and applies it.
TEST_F(ConfigTest, AFirstStartOnAFullDiskLeavesNoFileAndTheNextStartWritesIt)
{
    {
        const FileSizeLimit disk(0);
        LoadMain();
    }
    EXPECT_FALSE(QFile::exists(rt::AppPath() + "bin/config.ini"));
    UnloadEverything();
    ReleaseInstanceSemaphore();
    auto &main = LoadMain();
    EXPECT_EQ(ConfigBytes(), FreshFile(1));
    EXPECT_EQ(main.MP->settings.volume(), 40);
    EXPECT_TRUE(frmLrc->Visible());
}

// What a save killed half-way left beside the program's files goes at the next start;
// nothing else does.
TEST_F(ConfigTest, AStartRemovesWhatAKilledSaveLeftBehind)
{
    const QString app = rt::AppPath();
    const QStringList leftovers = {app + "bin/config.ini.Ab12Cd",    app + "playlist/default.lst.x9Y8z7",
                                   app + "playlist/rock.lst.QWERTY", rt::SystemDir() + "temp.html.a1b2c3",
                                   app + "Lrc/.download-Ab12Cd.tmp", app + "Lrc/.download-000000.tmp"};
    const QStringList kept = {
        app + "playlist/rock.lst",       app + "bin/readme.txt.Ab12Cd",     app + "Lrc/晴天.lrc",
        app + "Lrc/.download-Ab12C.tmp", app + "Lrc/x.download-Ab12Cd.tmp", app + "Lrc/.download-Ab12Cd.tmp.lrc"};
    for (const QString &path : leftovers + kept) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[playlist]\r\n");
    }
    LoadMain();
    for (const QString &path : leftovers)
        EXPECT_FALSE(QFile::exists(path)) << path.toStdString();
    for (const QString &path : kept)
        EXPECT_TRUE(QFile::exists(path)) << path.toStdString();
}

TEST(DefaultPlayList, MadeOnlyWhenMissing)
{
    const QString path = rt::AppPath() + "playlist/default.lst";
    QDir().mkpath(rt::AppPath() + "playlist");
    QFile::remove(path);
    CreateDefaultPlayList();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("\r\n"));
    f.close();

    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("\"a\",\"b\",\"00:00\",\"c\"\r\n");
    f.close();
    CreateDefaultPlayList();
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("\"a\",\"b\",\"00:00\",\"c\"\r\n"));
    f.close();
    QFile::remove(path);
}
