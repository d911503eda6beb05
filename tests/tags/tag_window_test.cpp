// The tag window over the main window's player: the notes for an address that is not
// a local file, the fields and genre list of a local file, the save and its messages.
#include "player/main_window_fixture.h"

#include "platform/cp936.h"
#include "platform/filetags.h"
#include "support/test_helpers.h"
#include "tag_files.h"
#include "tags/id3tag.h"

#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>

namespace {

const QString kTitle = QStringLiteral("ID3-Tag编辑器");

QByteArray Field(const QString &text, int size, char fill = ' ')
{
    QByteArray b = rt::ToCP936(text);
    return b + QByteArray(size - b.size(), fill);
}

QByteArray Trailer(const QString &title, const QString &artist, quint8 genre, char fill = ' ')
{
    return "TAG" + Field(title, 30, fill) + Field(artist, 30, fill) + Field(QStringLiteral("专辑"), 30, fill) +
           Field(QStringLiteral("2008"), 4, fill) + Field(QStringLiteral("好听"), 30, fill) + char(genre);
}

class TagWindow : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        ASSERT_TRUE(dir.isValid());
        fm = &LoadMain();
        engine = dynamic_cast<ScriptedEngine *>(fm->MP->engine());
        ASSERT_NE(engine, nullptr);
    }

    // The main player plays the address (the open-state handler marks a local file as
    // editable).
    void Play(const QString &url)
    {
        fm->MP->setURL(url);
        engine->playThrough(200);
        ASSERT_EQ(fm->MP->playState(), rt::mpsPlaying);
    }
    QString File(const QString &name, const QByteArray &bytes) { return WriteBytes(dir.path(), name, bytes); }
    static QByteArray Read(const QString &path) { return ReadBytes(path); }
    class frmID3Tag &Open()
    {
        fm->ID3TAG_Click(0);
        return *frmID3Tag;
    }
    QStringList Fields(class frmID3Tag &w) const
    {
        return {w.txtSongName->Text(), w.txtArtist->Text(), w.txtAlbum->Text(), w.txtYear->Text(),
                w.txtComment->Text()};
    }

    // The one message box so far is the save's failure message.
    void ExpectTheSaveFailureMessage() const
    {
        ASSERT_EQ(dialogs->records().size(), 1u);
        EXPECT_EQ(
            dialogs->records()[0].prompt,
            QStringLiteral(
                "无法保存ID3-Tag。\r\n\r\n请您确认您对这个MP3文件有“写入”的权利。如果您有疑问，请和系统管理员联系。"));
        EXPECT_EQ(dialogs->records()[0].flags, rt::vbOKOnly | rt::vbCritical);
        EXPECT_EQ(dialogs->records()[0].title, kTitle);
    }

    QTemporaryDir dir;
    class frmMain *fm = nullptr;
    ScriptedEngine *engine = nullptr;
};

TEST_F(TagWindow, NotesForAnAddressThatIsNoLocalFile)
{
    const struct Case {
        const char *name;
        std::function<void()> setUp;
        const char *note;
    } cases[] = {
        {"nothing played yet", [] {}, "当前播放URL为空,ID3-Tag不可编辑!"},
        {"a web song playing", [this] { Play(QStringLiteral("http://127.0.0.1:9/a.mp3")); },
         "当前播放的是网络URL,ID3-Tag不可编辑!"},
        {"a web song paused", [this] { fm->MP->controls.pause(); }, "当前播放URL为空,ID3-Tag不可编辑!"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.setUp();
        class frmID3Tag &w = Open();
        EXPECT_TRUE(w.Visible());
        EXPECT_TRUE(w.Topmost());
        EXPECT_TRUE(w.Label5->Visible());
        EXPECT_EQ(w.Label5->Caption(), QString::fromUtf8(c.note));
        EXPECT_TRUE(w.txtFileName->Text().isEmpty());
        EXPECT_EQ(w.cmbGenra->ListCount(), 0);
        // Placed 345 twips below the main window's top, centred over it.
        EXPECT_EQ(w.Top(), fm->Top() + 345);
        EXPECT_EQ(w.Left(), fm->Left() + (fm->Width() - w.Width()) / 2);
        // The save button only closes it.
        w.Image3_Click(0);
        EXPECT_FALSE(frmID3Tag.IsLoaded());
    }
    EXPECT_TRUE(dialogs->records().empty());
}

TEST_F(TagWindow, ShowsAndSavesTheFieldsOfALocalFile)
{
    const QString path = File(QStringLiteral("a.mp3"), QByteArray(2000, 'a') + Trailer(QStringLiteral("  月亮  "),
                                                                                       QStringLiteral("邓丽君"), 13));
    Play(path);
    class frmID3Tag &w = Open();
    EXPECT_FALSE(w.Label5->Visible());
    EXPECT_EQ(w.txtFileName->Text(), path);
    EXPECT_EQ(Fields(w), (QStringList{QStringLiteral("月亮"), QStringLiteral("邓丽君"), QStringLiteral("专辑"),
                                      QStringLiteral("2008"), QStringLiteral("好听")}));
    EXPECT_EQ(w.cmbGenra->ListCount(), 149);
    EXPECT_EQ(w.cmbGenra->Text(), QStringLiteral("Pop"));
    EXPECT_EQ(w.cmbGenra->List(1), QStringLiteral("Classic   Rock"));

    // Showing it again while it is open reads nothing again.
    w.txtSongName->setText(QStringLiteral("  新歌名 "));
    fm->ID3TAG_Click(0);
    EXPECT_EQ(w.txtSongName->Text(), QStringLiteral("  新歌名 "));

    // The save writes the fields as typed, blanks kept, and tells where.
    w.cmbGenra->setListIndex(17);
    dialogs->answerMsgBox(rt::vbOK);
    w.Image3_Click(0);
    EXPECT_FALSE(frmID3Tag.IsLoaded());
    ASSERT_EQ(dialogs->records().size(), 1u);
    const rt::DialogRecord &box = dialogs->records()[0];
    EXPECT_EQ(box.prompt, QStringLiteral("“") + path + QStringLiteral("”的ID3-Tag已经保存。"));
    EXPECT_EQ(box.title, kTitle);
    EXPECT_EQ(box.flags, rt::vbOKOnly | rt::vbInformation);
    const QByteArray saved = Read(path);
    EXPECT_EQ(saved.size(), 2000 + 128);
    EXPECT_EQ(saved.mid(2003, 30), Field(QStringLiteral("  新歌名 "), 30));
    EXPECT_EQ(saved.back(), char(17));

    // Reopening shows the title without its blanks.
    class frmID3Tag &again = Open();
    EXPECT_EQ(again.txtSongName->Text(), QStringLiteral("新歌名"));
    EXPECT_EQ(again.cmbGenra->Text(), QStringLiteral("Rock"));
}

// A genre byte without a name (148 to 254, written by other taggers) shows as the
// blank entry and stays in the file while the list shows the entry it showed at
// opening, also when another entry was picked and then the blank one again; a genre
// picked is stored by its number, the blank entry picked as 255.
TEST_F(TagWindow, AGenreByteStaysUntilTheUserPicksAnotherEntry)
{
    const struct Case {
        const char *name;
        std::function<void(class frmID3Tag &)> edit;
        const char *savedTitle;
        std::optional<quint8> savedGenre; // nothing: the genre byte of the file
    } cases[] = {
        {"nothing changed", [](class frmID3Tag &) {}, "t", std::nullopt},
        {"only the title changed", [](class frmID3Tag &w) { w.txtSongName->setText(QStringLiteral("新歌名")); },
         "新歌名", std::nullopt},
        {"another entry picked and then the blank entry again",
         [](class frmID3Tag &w) {
             w.cmbGenra->setListIndex(17);
             w.cmbGenra->setListIndex(148);
         },
         "t", std::nullopt},
        {"a named genre picked", [](class frmID3Tag &w) { w.cmbGenra->setListIndex(17); }, "t", 17},
    };
    for (int genre : {255, 148, 200, 254})
        for (const Case &c : cases) {
            SCOPED_TRACE(testing::Message() << genre << ", " << c.name);
            const QByteArray audio(500, 'g');
            const QString path = File(QStringLiteral("g.mp3"), audio + Trailer("t", "a", quint8(genre)));
            Play(path);
            class frmID3Tag &w = Open();
            EXPECT_EQ(w.cmbGenra->ListIndex(), 148);
            EXPECT_EQ(w.cmbGenra->Text(), QString());
            c.edit(w);
            dialogs->answerMsgBox(rt::vbOK);
            w.Image3_Click(0);
            EXPECT_EQ(Read(path).toHex(' ').toStdString(),
                      (audio + Trailer(QString::fromUtf8(c.savedTitle), "a", c.savedGenre.value_or(quint8(genre))))
                          .toHex(' ')
                          .toStdString());
        }

    // The blank entry picked for a named genre stores none.
    const QString path = File(QStringLiteral("named.mp3"), QByteArray(500, 'n') + Trailer("t", "a", 13));
    Play(path);
    Open().cmbGenra->setListIndex(148);
    dialogs->answerMsgBox(rt::vbOK);
    frmID3Tag->Image3_Click(0);
    EXPECT_EQ(Read(path).back(), char(255));

    EXPECT_EQ(frmID3Tag::GenreCode(QStringLiteral("Synth   Pop")), 147);
    EXPECT_EQ(frmID3Tag::GenreCode(QStringLiteral("None")), 255);
}

// A file that ends in no trailer shows empty fields and the blank genre entry, never
// its audio's last bytes as text, and a save appends a trailer of what is typed (blanks
// elsewhere, genre 255 unless one is picked); a file with a trailer shows and keeps its
// fields, and a file shorter than a trailer shows empty fields too.
TEST_F(TagWindow, AFileWithoutATrailerShowsEmptyFieldsAndASaveAppendsWhatIsTyped)
{
    const QByteArray audio(3000, 'p');
    // The last 125 bytes of audio (an MP3's frames end in such bytes), and bytes that
    // look like another writer's NUL-filled trailer but for the marker.
    const QByteArray frames = QByteArray(300, '\xFF') + QByteArray(200, 'U') + "\xE3";
    const QByteArray unmarked = "xyz" + Trailer(QStringLiteral("尾巴"), QStringLiteral("歌手"), 2, '\0').mid(3);
    const QByteArray tagged = Trailer(QStringLiteral("尾巴"), QStringLiteral("歌手"), 2);
    const QStringList none(5, QString());
    const struct Case {
        const char *name;
        QByteArray bytes;
        QStringList shown; // title, artist, album, year, comment
        const char *genre; // the entry shown
        std::optional<int> pick; // a genre picked before the save
        QByteArray trailer; // saved for the typed title "新歌"
        qint64 kept;        // bytes before the saved trailer
    } cases[] = {
        {"audio to the end", audio + frames, none, "", std::nullopt,
         "TAG" + Field(QStringLiteral("新歌"), 30) + QByteArray(94, ' ') + char(255), 3501},
        {"a genre picked", audio + frames, none, "", 13,
         "TAG" + Field(QStringLiteral("新歌"), 30) + QByteArray(94, ' ') + char(13), 3501},
        {"a trailer without its marker", audio + unmarked, none, "", std::nullopt,
         "TAG" + Field(QStringLiteral("新歌"), 30) + QByteArray(94, ' ') + char(255), 3128},
        {"shorter than a trailer", QByteArray(100, 'U'), none, "", std::nullopt,
         "TAG" + Field(QStringLiteral("新歌"), 30) + QByteArray(94, ' ') + char(255), 100},
        {"a trailer",
         audio + tagged,
         {QStringLiteral("尾巴"), QStringLiteral("歌手"), QStringLiteral("专辑"), QStringLiteral("2008"),
          QStringLiteral("好听")},
         "Country",
         std::nullopt,
         "TAG" + Field(QStringLiteral("新歌"), 30) + tagged.mid(33),
         3000},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = File(QString::fromUtf8(c.name) + QStringLiteral(".mp3"), c.bytes);
        Play(path);
        class frmID3Tag &w = Open();
        EXPECT_EQ(Fields(w), c.shown);
        EXPECT_EQ(w.cmbGenra->Text(), QString::fromUtf8(c.genre));
        EXPECT_EQ(w.cmbGenra->ListCount(), 149);
        EXPECT_TRUE(dialogs->records().empty());
        w.txtSongName->setText(QStringLiteral("新歌"));
        if (c.pick)
            w.cmbGenra->setListIndex(*c.pick);
        dialogs->answerMsgBox(rt::vbOK);
        w.Image3_Click(0);
        dialogs->clear();
        const QByteArray saved = Read(path);
        EXPECT_EQ(saved.left(c.kept), c.bytes.left(c.kept)); // the audio is untouched
        EXPECT_EQ(saved.size(), c.kept + 128);
        EXPECT_EQ(saved.right(128), c.trailer);
        // Shown so at the next opening.
        class frmID3Tag &again = Open();
        EXPECT_EQ(again.txtSongName->Text(), QStringLiteral("新歌"));
        EXPECT_EQ(Fields(again).mid(1), c.shown.mid(1));
        again.T1_Click();
    }
}

// A full disk: the trailer that cannot be appended is cut off again, the file keeps
// its old length, and the save says it failed.
TEST_F(TagWindow, ASaveOnAFullDiskLeavesTheFileAndSaysItFailed)
{
    const QByteArray bytes(5000, 'f');
    const QString path = File(QStringLiteral("full.mp3"), bytes);
    Play(path);
    class frmID3Tag &w = Open();
    w.txtSongName->setText(QStringLiteral("放不下"));
    dialogs->answerMsgBox(rt::vbOK);
    {
        const FileSizeLimit disk(bytes.size() + 60);
        w.Image3_Click(0);
    }
    EXPECT_EQ(Read(path), bytes);
    ExpectTheSaveFailureMessage();
    EXPECT_FALSE(frmID3Tag.IsLoaded());
}

TEST_F(TagWindow, AFileThatCannotBeReadOrWrittenIsReported)
{
    // Gone before the window opens: the note about a file without tag information.
    const QString gone = File(QStringLiteral("gone.mp3"), QByteArray(400, 'x'));
    Play(gone);
    QFile::remove(gone);
    dialogs->answerMsgBox(rt::vbOK);
    class frmID3Tag &w = Open();
    ASSERT_EQ(dialogs->records().size(), 1u);
    EXPECT_EQ(dialogs->records()[0].prompt, QStringLiteral("这个MP3文件没有ID-TAG信息！"));
    EXPECT_EQ(dialogs->records()[0].title, QStringLiteral("Chartwave"));
    EXPECT_EQ(dialogs->records()[0].flags, rt::vbOKOnly);
    EXPECT_EQ(w.cmbGenra->ListIndex(), 148);
    EXPECT_EQ(Fields(w), QStringList(5, QString()));
    w.T1_Click();
    EXPECT_FALSE(frmID3Tag.IsLoaded());

    // Read-only: the fields show, the save fails with the critical message.
    const QByteArray bytes = QByteArray(600, 'r') + Trailer("t", "a", 1);
    const QString locked = File(QStringLiteral("locked.mp3"), bytes);
    ASSERT_EQ(::chmod(QFile::encodeName(locked).constData(), 0444), 0);
    Play(locked);
    dialogs->clear();
    dialogs->answerMsgBox(rt::vbOK);
    Open().txtSongName->setText(QStringLiteral("changed"));
    frmID3Tag->Image3_Click(0);
    ExpectTheSaveFailureMessage();
    EXPECT_EQ(Read(locked), bytes);
    EXPECT_FALSE(frmID3Tag.IsLoaded());

    // Gone after the window opened: the save fails with the critical message and
    // makes no file.
    const QString vanished = File(QStringLiteral("vanished.mp3"), bytes);
    Play(vanished);
    dialogs->clear();
    dialogs->answerMsgBox(rt::vbOK);
    Open().txtSongName->setText(QStringLiteral("changed"));
    ASSERT_TRUE(QFile::remove(vanished));
    frmID3Tag->Image3_Click(0);
    ExpectTheSaveFailureMessage();
    EXPECT_FALSE(QFile::exists(vanished));
    EXPECT_FALSE(frmID3Tag.IsLoaded());

    // The player moved on to a web address meanwhile: the save writes nothing.
    const QString local = File(QStringLiteral("local.mp3"), bytes);
    Play(local);
    dialogs->clear();
    class frmID3Tag &open = Open();
    open.txtSongName->setText(QStringLiteral("never written"));
    Play(QStringLiteral("http://127.0.0.1:9/b.mp3"));
    open.Image3_Click(0);
    EXPECT_TRUE(dialogs->records().empty());
    EXPECT_EQ(Read(local), bytes);
    EXPECT_FALSE(frmID3Tag.IsLoaded());
}

// Each field shows its text as the player reads the same bytes, whatever character
// set another tagger wrote it in; a save that changes only the genre changes nothing
// else in the file.
TEST_F(TagWindow, FieldsShowWhatThePlayerReadsAndASaveKeepsTheBytesOfFieldsLeftAsTheyWere)
{
    const auto fill = [](const QByteArray &bytes, int size, char filler) {
        return bytes + QByteArray(size - bytes.size(), filler);
    };
    const auto blanks = [&fill](const QByteArray &bytes, int size = 30) { return fill(bytes, size, ' '); };
    const auto nuls = [&fill](const QByteArray &bytes, int size = 30) { return fill(bytes, size, '\0'); };
    const struct Case {
        const char *name;
        QByteArray title, artist, album, year, comment;
        QStringList shown;
    } cases[] = {
        {"UTF-8 and Latin-1",
         blanks("晴天"),
         blanks("周杰伦"),
         blanks("Caf\xE9 del Mar"),
         "2003",
         blanks(rt::ToCP936(QStringLiteral("路"))),
         {QStringLiteral("晴天"), QStringLiteral("周杰伦"), QStringLiteral("Café del Mar"), QStringLiteral("2003"),
          QStringLiteral("路")}},
        {"code page 936 filled with NULs",
         nuls(rt::ToCP936(QStringLiteral("小S"))),
         nuls(rt::ToCP936(QStringLiteral("路"))),
         nuls(""),
         nuls("", 4),
         blanks(rt::ToCP936(QStringLiteral("  好听"))),
         {QStringLiteral("小S"), QStringLiteral("路"), QString(), QString(), QStringLiteral("好听")}},
        {"fields that fill their bytes",
         QByteArray("A晴天晴天晴天晴天晴天").left(30),
         blanks("Beyonc\xE9"),
         blanks("Ελληνικά"),
         "1999",
         rt::ToCP936(QString(15, QChar(0x5C0F))),
         {QStringLiteral("A晴天晴天晴天晴天晴"), QStringLiteral("Beyoncé"), QStringLiteral("Ελληνικά"),
          QStringLiteral("1999"), QString(15, QChar(0x5C0F))}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray bytes = QByteArray(1000, 'm') + "TAG" + c.title + c.artist + c.album + c.year + c.comment +
                                 char(13);
        ASSERT_EQ(bytes.size(), 1000 + 128);
        const QString path = File(QStringLiteral("read.mp3"), bytes);
        Play(path);
        class frmID3Tag &w = Open();
        EXPECT_EQ(Fields(w), c.shown);
        // The player reads the same.
        const QHash<QString, QString> player = rt::ReadFileTags(path);
        EXPECT_EQ(w.txtSongName->Text(), player.value(QStringLiteral("title")));
        EXPECT_EQ(w.txtArtist->Text(), player.value(QStringLiteral("artist")));
        EXPECT_EQ(w.txtAlbum->Text(), player.value(QStringLiteral("album")));

        w.cmbGenra->setListIndex(17);
        dialogs->answerMsgBox(rt::vbOK);
        w.Image3_Click(0);
        QByteArray expected = bytes;
        expected.back() = char(17);
        EXPECT_EQ(Read(path).toHex(' ').toStdString(), expected.toHex(' ').toStdString());
    }
}

// Another program writes the tag while the window is open: the save takes the bytes
// of the fields the user left as they were from the file as it is then, so that the
// other program's change stays, and stores the fields the user changed as typed.
TEST_F(TagWindow, AFieldAnotherProgramChangedWhileTheWindowWasOpenKeepsItsNewBytes)
{
    const QByteArray audio(700, 'w');
    const QByteArray title = Field(QStringLiteral("新歌名"), 30);
    // Another writer's trailer: other texts and genre, the texts filled with NULs.
    const QByteArray other = Trailer(QStringLiteral("别人的"), QStringLiteral("别人"), 200, '\0');
    const auto typeTitle = [](class frmID3Tag &w) { w.txtSongName->setText(QStringLiteral("新歌名")); };
    const QByteArray opened = audio + Trailer("t", "a", 13);
    const struct Case {
        const char *name;
        QByteArray opened; // the file when the window opens
        std::function<void(class frmID3Tag &)> edit;
        QByteArray saved;
        QByteArray changed = {}; // the file as the other program leaves it (audio + other)
    } cases[] = {
        {"the user changes nothing", audio + Trailer("t", "a", 13), [](class frmID3Tag &) {}, audio + other},
        {"the user changes the title", audio + Trailer("t", "a", 13), typeTitle, audio + "TAG" + title + other.mid(33)},
        {"the user picks a genre", audio + Trailer("t", "a", 13),
         [](class frmID3Tag &w) { w.cmbGenra->setListIndex(17); }, audio + other.chopped(1) + char(17)},
        // The window read the file's last bytes; the trailer that the other program
        // appended meanwhile is written over.
        {"the file had no trailer", audio, typeTitle, audio + "TAG" + title + other.mid(33)},
        // A trailer that the other program cut off: the fields left as they were keep
        // what the window read, never the audio now at the file's end.
        {"the other program cut the trailer off", opened, typeTitle, audio + "TAG" + title + opened.right(128).mid(33),
         audio},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = File(QStringLiteral("shared.mp3"), c.opened);
        Play(path);
        class frmID3Tag &w = Open();
        c.edit(w);
        File(QStringLiteral("shared.mp3"), c.changed.isEmpty() ? audio + other : c.changed);
        dialogs->answerMsgBox(rt::vbOK);
        w.Image3_Click(0);
        EXPECT_EQ(Read(path).toHex(' ').toStdString(), c.saved.toHex(' ').toStdString());
    }
}

// A comment typed over an ID3v1.1 trailer's keeps the track number (the comment
// field's last two bytes: a NUL and the number) where it fits in 28 bytes; a longer
// comment, or a trailer without a track number, is stored in all 30 bytes.
TEST_F(TagWindow, ASavedCommentKeepsTheTrailersTrackNumberWhereItFits)
{
    const QByteArray head = QByteArray(600, 'c') + Trailer(QStringLiteral("歌"), QStringLiteral("人"), 13).left(97);
    const QByteArray tracked = Field(QStringLiteral("好听"), 28) + QByteArray("\0\x07", 2);
    const QString fits = QStringLiteral("A comment of 28 letters, ok."),
                  tooLong = QStringLiteral("A comment of 29 letters, too.");
    ASSERT_EQ(fits.size(), 28);
    ASSERT_EQ(tooLong.size(), 29);
    const struct Case {
        const char *name;
        QByteArray comment; // the comment field as the file holds it
        QString typed;
        QByteArray saved;
        bool trailer = true; // the file ends in a trailer ("tag" in lower case is none)
        QByteArray texts = {}; // the title's, artist's and album's 90 bytes, where not the head's
    } cases[] = {
        {"a track number, a short comment", tracked, QStringLiteral("新注释"),
         Field(QStringLiteral("新注释"), 28) + QByteArray("\0\x07", 2)},
        {"a track number, 28 bytes", tracked, fits, fits.toLatin1() + QByteArray("\0\x07", 2)},
        // Code page 936 takes 30 bytes for it, Latin-1 28.
        {"a track number, Latin-1 fits in 28", tracked, QStringLiteral("Café del Mar, Café del Mar 2"),
         QByteArray("Caf\xE9 del Mar, Caf\xE9 del Mar 2") + QByteArray("\0\x07", 2)},
        {"a track number, a comment too long", tracked, tooLong, Field(tooLong, 30)},
        {"an emptied comment", tracked, QString(), QByteArray(28, ' ') + QByteArray("\0\x07", 2)},
        {"no track number: byte 29 is 0", Field(QStringLiteral("好听"), 28) + QByteArray(2, '\0'),
         QStringLiteral("新注释"), Field(QStringLiteral("新注释"), 30)},
        {"no track number: byte 28 is a letter", Field(QStringLiteral("Twenty-nine letters, a comment"), 30),
         QStringLiteral("新注释"), Field(QStringLiteral("新注释"), 30)},
        // The last bytes of a file without a trailer hold no fields and no track
        // number, whatever they look like; the new trailer is appended, with the
        // typed comment alone.
        {"no trailer", tracked, QStringLiteral("新注释"), Field(QStringLiteral("新注释"), 30), false},
        // Chinese typed beside Western fields goes to UTF-8 (in code page 936 it would
        // make the tag Chinese, "Bj鰎k"), still before the track number.
        {"a track number, Chinese beside Western fields", id3::Filled("nice", 28) + QByteArray("\0\x07", 2),
         QStringLiteral("周杰倫"), id3::Filled(QStringLiteral("周杰倫").toUtf8(), 28) + QByteArray("\0\x07", 2), true,
         id3::Filled("Bj\xF6rk", 30) + id3::Filled("J\xF3ga", 30) + id3::Filled("Homogenic", 30)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(c.comment.size(), 30);
        ASSERT_EQ(c.saved.size(), 30);
        QByteArray bytes = head + c.comment + char(13);
        if (!c.texts.isEmpty())
            bytes.replace(600 + 3, 90, c.texts);
        if (!c.trailer)
            bytes.replace(bytes.size() - 128, 3, "tag");
        const QString path = File(QStringLiteral("tracked.mp3"), bytes);
        Play(path);
        class frmID3Tag &w = Open();
        w.txtComment->setText(c.typed);
        dialogs->answerMsgBox(rt::vbOK);
        w.Image3_Click(0);
        // Title to year as they were, the comment, the genre as it was.
        const QByteArray trailer = c.trailer ? "TAG" + bytes.right(125).left(94) + c.saved + char(13)
                                             : "TAG" + QByteArray(94, ' ') + c.saved + char(id3::kNoGenre);
        const QByteArray saved = c.trailer ? bytes.chopped(128) + trailer : bytes + trailer;
        EXPECT_EQ(Read(path).toHex(' ').toStdString(), saved.toHex(' ').toStdString());
        EXPECT_EQ(Open().txtComment->Text(), c.typed);
        frmID3Tag->T1_Click();
    }
}

// The fields of a trailer read as one tag: beside a plainly Chinese field, the others
// are code page 936 where it reads them whole. A text typed into a field beside them is
// stored in the character set they read in: code page 936 beside Chinese fields,
// Windows-1252 beside Western ones; the player and the window read it back as typed.
TEST_F(TagWindow, ATrailerReadsAsOneTagAndATypedFieldIsStoredInItsCharacterSet)
{
    const auto latin1 = [](const char *utf8) { return QString::fromUtf8(utf8).toLatin1(); };
    const auto field = [](const QByteArray &bytes) { return id3::Filled(bytes, 30); };
    const struct Case {
        QByteArray title, artist;
        QString shownTitle, shownArtist;
        QString typed;     // typed into the album
        QByteArray stored; // its bytes
    } cases[] = {
        {rt::ToCP936(u"Love說"), rt::ToCP936(u"周杰倫"), "Love說", "周杰倫", "K說", rt::ToCP936(u"K說")},
        {rt::ToCP936(u"K黨"), rt::ToCP936(u"陳奕迅"), "K黨", "陳奕迅", "K黨", rt::ToCP936(u"K黨")},
        {rt::ToCP936(u"OK體"), rt::ToCP936(u"梁靜茹"), "OK體", "梁靜茹", "OK體", rt::ToCP936(u"OK體")},
        {rt::ToCP936(u"K這"), "S.H.E", "K這", "S.H.E", "T臺", rt::ToCP936(u"T臺")},
        {rt::ToCP936(u"T臺"), "", "T臺", "", "K這", rt::ToCP936(u"K這")},
        {latin1("Jóga"), latin1("Björk"), "Jóga", "Björk", "Jóga (Live)", latin1("Jóga (Live)")},
        {"Dr. Feelgood", latin1("MÖTLEY CRÜE"), "Dr. Feelgood", "MÖTLEY CRÜE", "Kickstart – Live",
         "Kickstart \x96 Live"},
        {latin1("Pokémon"), "Jason Paige", "Pokémon", "Jason Paige", "Pokémon Theme", latin1("Pokémon Theme")},
        {"Don\x92t Speak", "No Doubt", "Don’t Speak", "No Doubt", "Don’t Speak (Live)", "Don\x92t Speak (Live)"},
        // Chinese typed beside Western words: UTF-8, where plainly Chinese code page 936
        // would read them as Chinese too ("J骻a", "Bj鰎k").
        {latin1("Jóga"), latin1("Björk"), "Jóga", "Björk", "周杰倫", "周杰倫"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.shownTitle.toStdString());
        const QByteArray bytes = QByteArray(900, 'o') + "TAG" + field(c.title) + field(c.artist) + field({}) + "2008" +
                                 field({}) + char(13);
        const QString path = File(QStringLiteral("one.mp3"), bytes);
        Play(path);
        class frmID3Tag &w = Open();
        EXPECT_EQ(Fields(w), (QStringList{c.shownTitle, c.shownArtist, QString(), QStringLiteral("2008"), QString()}));
        w.txtAlbum->setText(c.typed);
        dialogs->answerMsgBox(rt::vbOK);
        w.Image3_Click(0);
        EXPECT_EQ(Read(path).mid(900 + 63, 30).toHex(' ').toStdString(), field(c.stored).toHex(' ').toStdString());
        const QHash<QString, QString> player = rt::ReadFileTags(path);
        EXPECT_EQ(player.value(QStringLiteral("title")), c.shownTitle);
        EXPECT_EQ(player.value(QStringLiteral("artist")), c.shownArtist);
        EXPECT_EQ(player.value(QStringLiteral("album")), c.typed);
        class frmID3Tag &again = Open();
        EXPECT_EQ(Fields(again),
                  (QStringList{c.shownTitle, c.shownArtist, c.typed, QStringLiteral("2008"), QString()}));
        again.T1_Click();
    }
}

// A typed text is saved so that the player reads it back as typed, also where code
// page 936 cannot hold it or its bytes would read as another text; the fields left
// as they were keep their bytes.
TEST_F(TagWindow, TypedTextsAreReadBackByThePlayerAsTyped)
{
    const QByteArray comment = QByteArray("Caf\xE9 del Mar") + QByteArray(18, '\0');
    const QByteArray bytes = QByteArray(800, 's') + Trailer(QStringLiteral("旧"), QStringLiteral("旧"), 13).left(97) +
                             comment + char(13);
    ASSERT_EQ(bytes.size(), 800 + 128);
    // The character set each text is stored in.
    enum class Stored { Cp936, Utf8, Latin1 };
    const struct Case {
        const char *typed;
        Stored as;
        bool fills = false; // the text fills the field: the album, with blanks around
                            // it, is cut (the tag text's table has those rows)
    } cases[] = {
        {"小S", Stored::Cp936},
        {"晴天", Stored::Cp936},
        // Beside the comment's Western words in Latin-1: Latin-1 (in UTF-8 where the
        // tag holds no such field).
        {"Björk", Stored::Latin1},
        {"Ελληνικά", Stored::Utf8},
        {"忙A", Stored::Utf8},
        {"Mötley Crüe", Stored::Latin1},
        {"Plain", Stored::Cp936},
        // In code page 936 a lone "ö" or "½" becomes "?", and their UTF-8 bytes (C3 B6,
        // C2 BD) read as Chinese characters.
        {"ö", Stored::Latin1},
        {"½", Stored::Latin1},
        // 30 letters: only Latin-1 holds them in 30 bytes (code page 936 and UTF-8 take
        // two bytes for "é").
        {"Sigur Ros - Hoppipolla (Live)é", Stored::Latin1, true},
        {"Café del Mar Café del Mar Café", Stored::Latin1, true},
        {"Beyoncé - Crazy in Love (Live)", Stored::Latin1, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        const QString text = QString::fromUtf8(c.typed);
        const QByteArray stored = c.as == Stored::Cp936  ? rt::ToCP936(text)
                                  : c.as == Stored::Utf8 ? text.toUtf8()
                                                         : text.toLatin1();
        const QString path = File(QStringLiteral("typed.mp3"), bytes);
        Play(path);
        class frmID3Tag &w = Open();
        w.txtSongName->setText(text);
        w.txtArtist->setText(text);
        w.txtAlbum->setText(QStringLiteral(" ") + text + QStringLiteral(" "));
        dialogs->answerMsgBox(rt::vbOK);
        w.Image3_Click(0);

        const QHash<QString, QString> player = rt::ReadFileTags(path);
        EXPECT_EQ(player.value(QStringLiteral("title")), text);
        EXPECT_EQ(player.value(QStringLiteral("artist")), text);
        if (!c.fills) {
            EXPECT_EQ(player.value(QStringLiteral("album")), QStringLiteral(" ") + text);
        }
        const QByteArray saved = Read(path);
        EXPECT_EQ(saved.size(), bytes.size());
        EXPECT_EQ(saved.left(800 + 3), bytes.left(800 + 3));   // the audio and "TAG"
        EXPECT_EQ(saved.mid(800 + 3, 30).toHex(' ').toStdString(), id3::Filled(stored, 30).toHex(' ').toStdString());
        if (!c.fills) {
            EXPECT_EQ(saved.mid(800 + 63, 30).toHex(' ').toStdString(),
                      id3::Filled(" " + stored, 30).toHex(' ').toStdString());
        }
        EXPECT_EQ(saved.mid(800 + 93), bytes.mid(800 + 93)); // year, comment, genre
        class frmID3Tag &again = Open();
        EXPECT_EQ(again.txtSongName->Text(), text);
        EXPECT_EQ(again.txtArtist->Text(), text);
        if (!c.fills) {
            EXPECT_EQ(Fields(again),
                      (QStringList{text, text, text, QStringLiteral("2008"), QStringLiteral("Café del Mar")}));
        }
        again.T1_Click();
    }

    // The year holds four bytes: "忙A" just fits as UTF-8.
    const QString path = File(QStringLiteral("year.mp3"), bytes);
    Play(path);
    Open().txtYear->setText(QStringLiteral("忙A"));
    dialogs->answerMsgBox(rt::vbOK);
    frmID3Tag->Image3_Click(0);
    EXPECT_EQ(Read(path).mid(800 + 93, 4), QByteArray("忙A"));
    EXPECT_EQ(Open().txtYear->Text(), QStringLiteral("忙A"));
}

// Texts typed together in one save are stored alike: where no field of the tag is
// Chinese and one holds a letter that only Windows-1252 holds ("ö", "ç", "ã"), every
// typed text Windows-1252 holds is stored in it, as Western taggers read it; Chinese
// typed together stays code page 936, a lone "Jóga" (whose "ó" code page 936 holds)
// too, and Western letters typed beside a Chinese field as before ("Björk", "Ñ" and
// "Tschüß" in UTF-8 beside a kept "周杰倫").
TEST_F(TagWindow, WesternLettersTypedTogetherAreStoredInWindows1252)
{
    const auto latin1 = [](const char *utf8) { return QString::fromUtf8(utf8).toLatin1(); };
    const auto cp936 = [](const char *utf8) { return rt::ToCP936(QString::fromUtf8(utf8)); };
    const auto utf8 = [](const char *utf8) { return QByteArray(utf8); };
    const QByteArray audio(700, 'w');
    const struct Case {
        const char *name;
        const char *title, *artist; // typed into a file without a trailer
        QByteArray storedTitle, storedArtist;
        QByteArray trailer = {}; // the file's trailer, where it has one
    } cases[] = {
        {"Western", "Jóga (Live)", "Björk", latin1("Jóga (Live)"), latin1("Björk")},
        {"Western, letters of both", "Coração", "Sigur Rós", latin1("Coração"), latin1("Sigur Rós")},
        {"Western, an ASCII title", "Café del Mar", "Mötley Crüe", latin1("Café del Mar"), latin1("Mötley Crüe")},
        {"one letter only Windows-1252 holds, alone", "", "Björk", {}, latin1("Björk")},
        {"Chinese", "晴天", "周杰倫", cp936("晴天"), cp936("周杰倫")},
        {"Chinese beside ASCII letters and Western letters", "Love說", "Björk", cp936("Love說"), latin1("Björk")},
        {"one letter code page 936 holds, alone", "Jóga", "", cp936("Jóga"), {}},
        {"Western letters beside a Chinese field", "Björk", "", utf8("Björk"), cp936("周杰倫"),
         Trailer(QStringLiteral("旧"), QStringLiteral("周杰倫"), 13)},
        {"a letter only Windows-1252 holds beside a Chinese field", "Ñ", "", utf8("Ñ"), cp936("周杰倫"),
         Trailer(QStringLiteral("旧"), QStringLiteral("周杰倫"), 13)},
        {"a German word beside a Chinese field", "Tschüß", "", utf8("Tschüß"), cp936("周杰倫"),
         Trailer(QStringLiteral("旧"), QStringLiteral("周杰倫"), 13)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = File(QString::fromUtf8(c.name) + QStringLiteral(".mp3"), audio + c.trailer);
        Play(path);
        class frmID3Tag &w = Open();
        w.txtSongName->setText(QString::fromUtf8(c.title));
        if (c.trailer.isEmpty())
            w.txtArtist->setText(QString::fromUtf8(c.artist));
        dialogs->answerMsgBox(rt::vbOK);
        w.Image3_Click(0);
        dialogs->clear();
        const QByteArray saved = Read(path).right(128);
        EXPECT_EQ(saved.mid(3, 30).toHex(' ').toStdString(), id3::Filled(c.storedTitle, 30).toHex(' ').toStdString());
        EXPECT_EQ(saved.mid(33, 30).toHex(' ').toStdString(), id3::Filled(c.storedArtist, 30).toHex(' ').toStdString());
        // The player and the window read them back as typed.
        const QHash<QString, QString> player = rt::ReadFileTags(path);
        EXPECT_EQ(player.value(QStringLiteral("title")), QString::fromUtf8(c.title));
        class frmID3Tag &again = Open();
        EXPECT_EQ(again.txtSongName->Text(), QString::fromUtf8(c.title));
        EXPECT_EQ(again.txtArtist->Text(),
                  c.trailer.isEmpty() ? QString::fromUtf8(c.artist) : QStringLiteral("周杰倫"));
        again.T1_Click();
    }
}

} // namespace
