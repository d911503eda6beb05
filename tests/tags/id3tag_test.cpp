// The ID3v1 routines over files of every shape: with and without a trailer, short,
// missing, read-only, a folder, behind a symbolic link, and a write that fails on the
// way; the byte layout of the fields and the genre names.
#include "platform/cp936.h"
#include "tag_files.h"
#include "support/test_helpers.h"
#include "tags/id3tag.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A trailer written out by hand: the marker, five fields as given (each already its
// field's size) and the genre.
QByteArray Trailer(const QByteArray &marker, const QByteArray &title, const QByteArray &artist, const QByteArray &album,
                   const QByteArray &year, const QByteArray &comment, char genre)
{
    QByteArray t = marker + title + artist + album + year + comment + genre;
    EXPECT_EQ(t.size(), 128);
    return t;
}

QByteArray Padded(const QByteArray &text, int size, char fill = ' ')
{
    return text + QByteArray(size - text.size(), fill);
}

QByteArray Body(int n)
{
    QByteArray b(n, '\0');
    for (int i = 0; i < n; ++i)
        b[i] = char((i * 7 + 3) % 251);
    return b;
}

class ID3Routines : public ::testing::Test {
protected:
    void TearDown() override { id3::SetWriteFaultHook(nullptr); }

    QString Write(const QString &name, const QByteArray &bytes) { return WriteBytes(dir.path(), name, bytes); }
    static QByteArray Read(const QString &path) { return ReadBytes(path); }
    // Files in the folder besides the ones the test made (a copy left behind).
    QStringList Leftovers(const QStringList &expected) const
    {
        QStringList names =
            QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        for (const QString &e : expected)
            names.removeAll(e);
        return names;
    }

    QTemporaryDir dir;
};

const QByteArray kFull = Trailer("TAG", Padded("Title", 30), Padded("Artist", 30), Padded("Album", 30), "1999",
                                 Padded("Comment", 30), 13);

TEST_F(ID3Routines, ReadAndWriteFilesWithAndWithoutATrailer)
{
    const QByteArray noNul = Padded("x", 125, 'q');
    const struct Case {
        const char *name;
        QByteArray bytes;
        int check;
        QString title; // as read
        const char *year;
        int genre;
        qint64 grows; // by a save
    } cases[] = {
        {"trailer", Body(4000) + kFull, 1, "Title", "1999", 13, 0},
        // A file that ends in no trailer has no fields: its last bytes are audio.
        {"lower case marker", Body(4000) + "tag" + kFull.mid(3), 0, "", "", 255, 128},
        {"no trailer", Body(300) + QByteArray(3, 'z') + noNul, 0, "", "", 255, 128},
        {"exactly a trailer", kFull, 1, "Title", "1999", 13, 0},
        // Neither UTF-8 nor code page 936: Latin-1, as the player reads them.
        {"bytes that are no code page 936 text",
         Body(900) + Trailer("TAG",
                             Padded("\x81 \xFF"
                                    "abc",
                                    30),
                             Padded("", 30), Padded("", 30), "\xFF\xFF\xFF\xFF", Padded("", 30), 0),
         1, QStringLiteral("\u0081 \u00FFabc"), "ÿÿÿÿ", 0, 0},
        {"127 bytes", Body(127), 0, "", "", 255, 128},
        {"empty", QByteArray(), 0, "", "", 255, 128},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = Write(QStringLiteral("song.mp3"), c.bytes);
        EXPECT_EQ(CheckID3Tag(path), c.check);
        QString title = "keep", artist, album, year, comment;
        quint8 genre = 0;
        ASSERT_TRUE(ReadID3Tag(path, title, artist, album, year, comment, genre));
        EXPECT_EQ(title, c.title);
        EXPECT_EQ(year, QString::fromUtf8(c.year));
        EXPECT_EQ(genre, c.genre);

        ASSERT_TRUE(WriteID3Tag(path, "New", "Singer", "Disc", "2024", "Note", 17));
        const QByteArray after = Read(path);
        const qsizetype kept = c.bytes.size() - (c.check == 1 ? 128 : 0);
        EXPECT_EQ(after.size(), c.bytes.size() + c.grows);
        EXPECT_EQ(after.left(kept), c.bytes.left(kept)); // the audio is untouched
        EXPECT_EQ(after.right(128), Trailer("TAG", Padded("New", 30), Padded("Singer", 30), Padded("Disc", 30), "2024",
                                            Padded("Note", 30), 17));
        EXPECT_EQ(CheckID3Tag(path), 1);
        EXPECT_TRUE(Leftovers({"song.mp3"}).isEmpty());
    }
}

// A text is stored as the tag window stores a typed one: in code page 936 where that
// reads back as the text, else in UTF-8.
TEST_F(ID3Routines, FieldsAreCodePage936BytesCutAndFilledWithBlanksUnlessThatReadsBackOtherwise)
{
    const QString sixteen = QString(16, QChar(0x4E2D));  // 中, two bytes each
    const QString odd = QStringLiteral("a") + QString(15, QChar(0x6587)); // 文
    const struct Case {
        const char *name;
        QString text;
        QByteArray stored;
    } cases[] = {
        {"16 double-byte characters keep 15", sixteen, rt::ToCP936(sixteen.left(15))},
        {"cut inside the last character", odd, rt::ToCP936(odd).left(30)},
        {"blanks kept", QStringLiteral("  a  "), Padded("  a  ", 30)},
        {"empty", QString(), Padded("", 30)},
        {"longer than 30", QString(40, QLatin1Char('x')), QByteArray(30, 'x')},
        {"not in the code page", QStringLiteral("\U0001F600"), Padded("\U0001F600", 30)},
        {"code page 936 that reads as UTF-8", QStringLiteral("忙A"), Padded("忙A", 30)},
    };
    const QString path = Write(QStringLiteral("a.mp3"), Body(500));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(WriteID3Tag(path, c.text, QString(), QString(), QString(), QString(), 0));
        const QByteArray t = Read(path).right(128);
        EXPECT_EQ(t.mid(3, 30), c.stored);
        EXPECT_EQ(t.mid(93, 4), QByteArray("    ")); // an empty year is four blanks
    }
    // A title cut inside a character reads back with the 15 whole ones; the blanks of
    // the empty year are its filler.
    ASSERT_TRUE(WriteID3Tag(path, odd, QString(), QString(), QString(), QString(), 0));
    QString title, artist, album, year, comment;
    quint8 genre = 1;
    ASSERT_TRUE(ReadID3Tag(path, title, artist, album, year, comment, genre));
    EXPECT_EQ(title, odd.left(15));
    EXPECT_EQ(year, QString());
    EXPECT_EQ(genre, 0);
}

TEST_F(ID3Routines, NulFilledFieldsReadUpToTheirFirstNulAndAreSavedWithBlanks)
{
    const QByteArray nul = Trailer("TAG", Padded("Song", 30, '\0'), Padded("Band", 30, '\0'), QByteArray(30, '\0'),
                                   QByteArray(4, '\0'), Padded(rt::ToCP936(QStringLiteral("好")), 30, '\0'), 1);
    const QString path = Write(QStringLiteral("n.mp3"), Body(200) + nul);
    QString title, artist, album, year, comment;
    quint8 genre = 0;
    ASSERT_TRUE(ReadID3Tag(path, title, artist, album, year, comment, genre));
    EXPECT_EQ(title, QStringLiteral("Song"));
    EXPECT_EQ(album, QString());
    EXPECT_EQ(year, QString());
    EXPECT_EQ(comment, QStringLiteral("好"));

    ASSERT_TRUE(WriteID3Tag(path, "Song", "Band", "", "", QStringLiteral("好"), 1));
    const QByteArray t = Read(path).right(128);
    EXPECT_EQ(t, Trailer("TAG", Padded("Song", 30), Padded("Band", 30), Padded("", 30), "    ",
                         Padded(rt::ToCP936(QStringLiteral("好")), 30), 1));
}

TEST_F(ID3Routines, GenreNames)
{
    const struct {
        int genre;
        const char *name;
    } cases[] = {{0, "Blues"},
                 {1, "Classic   Rock"},
                 {14, "Rhythm   &   Blues"},
                 {81, "Folk/Rock"},
                 {136, "Christian   Gangsta   Rap"},
                 {147, "Synth   Pop"},
                 {148, ""},
                 {254, ""},
                 {255, "None"}};
    for (const auto &c : cases)
        EXPECT_EQ(GenreName(quint8(c.genre)), QString::fromUtf8(c.name)) << c.genre;
    EXPECT_EQ(GenreName(1).size(), 14);
}

TEST_F(ID3Routines, FilesThatCannotBeWrittenStayAsTheyWere)
{
    const QByteArray bytes = Body(3000) + kFull;
    const QString readOnly = Write(QStringLiteral("ro.mp3"), bytes);
    ASSERT_EQ(::chmod(QFile::encodeName(readOnly).constData(), 0444), 0);
    const QString folder = dir.filePath(QStringLiteral("folder.mp3"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString missing = dir.filePath(QStringLiteral("missing.mp3"));
    const QString pipe = dir.filePath(QStringLiteral("pipe.mp3"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0644), 0);

    const struct Case {
        const char *name;
        QString path;
        int check;
        bool readable;
    } cases[] = {
        {"read-only", readOnly, 1, true}, {"a folder", folder, 2, false},   {"missing", missing, 2, false},
        {"a named pipe", pipe, 2, false}, {"no path", QString(), 2, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CheckID3Tag(c.path), c.check);
        QString title = "kept", artist, album, year, comment;
        quint8 genre = 7;
        EXPECT_EQ(ReadID3Tag(c.path, title, artist, album, year, comment, genre), c.readable);
        if (!c.readable) {
            EXPECT_EQ(title, QStringLiteral("kept"));
            EXPECT_EQ(genre, 7);
        }
        EXPECT_FALSE(WriteID3Tag(c.path, "x", "", "", "", "", 0));
        EXPECT_EQ(RemoveID3Tag(c.path), !c.readable); // nothing to do counts as done
    }
    EXPECT_EQ(Read(readOnly), bytes);
    struct stat st{};
    ASSERT_EQ(::stat(QFile::encodeName(readOnly).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0444u);
    EXPECT_FALSE(QFileInfo::exists(missing));
    EXPECT_TRUE(Leftovers({"ro.mp3", "pipe.mp3"}).isEmpty());
}

// Every step of a save that a full disk can fail (the trailer's write, the flush;
// for a removal the cut and the flush) fails once in turn: the save reports it and the
// file is as it was, for a trailer overwritten in place and for one appended.
TEST_F(ID3Routines, AStepThatFailsOnTheWayLeavesTheFileAsItWas)
{
    const QByteArray withTrailer = Body(5000) + kFull, without = Body(5000);
    for (const QByteArray &bytes : {withTrailer, without}) {
        SCOPED_TRACE(bytes.size());
        const QString path = Write(QStringLiteral("song.mp3"), bytes);
        int steps = 0;
        id3::SetWriteFaultHook([&](int) {
            ++steps;
            return true;
        });
        ASSERT_TRUE(WriteID3Tag(path, "Same", "", "", "", "", 0));
        ASSERT_EQ(steps, 1 + 1);
        const QByteArray saved = Read(path);

        for (int failing = 0; failing < steps; ++failing) {
            SCOPED_TRACE(failing);
            id3::SetWriteFaultHook([failing](int index) { return index != failing; });
            EXPECT_FALSE(WriteID3Tag(path, "Other", "", "", "", "", 1));
            EXPECT_EQ(Read(path), saved);
            EXPECT_TRUE(Leftovers({"song.mp3"}).isEmpty());
        }
    }
    const QString path = Write(QStringLiteral("song.mp3"), withTrailer);
    for (int failing = 0; failing < 2; ++failing) {
        SCOPED_TRACE(failing);
        id3::SetWriteFaultHook([failing](int index) { return index != failing; });
        EXPECT_FALSE(RemoveID3Tag(path));
        EXPECT_EQ(Read(path), withTrailer);
    }
}

// A save killed at any step, in a child process that stops there and is killed: the
// file keeps its old trailer (or none) or has the new one whole, never a part of it.
TEST_F(ID3Routines, ASaveKilledAtAnyStepLeavesTheOldTrailerOrTheNewOne)
{
    const QByteArray audio = Body(5000);
    const QByteArray newTrailer = id3::TrailerBytes("New title", "New artist", "", "2024", "", 7);
    (void)rt::ToCP936(u"\u8def"); // the converter is made before the fork
    for (const QByteArray &old : {audio + kFull, audio}) {
        SCOPED_TRACE(old.size());
        int steps = 0;
        id3::SetWriteFaultHook([&](int) {
            ++steps;
            return true;
        });
        const QString path = Write(QStringLiteral("song.mp3"), old);
        ASSERT_TRUE(WriteID3Tag(path, "New title", "New artist", "", "2024", "", 7));
        ASSERT_EQ(Read(path), audio + newTrailer);
        id3::SetWriteFaultHook(nullptr);

        for (int stopAt = 0; stopAt < steps; ++stopAt) {
            SCOPED_TRACE(stopAt);
            Write(QStringLiteral("song.mp3"), old);
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                id3::SetWriteFaultHook([stopAt](int index) {
                    if (index == stopAt)
                        ::raise(SIGKILL);
                    return true;
                });
                (void)WriteID3Tag(path, "New title", "New artist", "", "2024", "", 7);
                ::_exit(0);
            }
            int status = 0;
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
            const QByteArray left = Read(path);
            EXPECT_TRUE(left == old || left == audio + newTrailer) << left.mid(audio.size()).toHex().constData();
        }
    }
}

// The trailer is written in the file itself: the file keeps its inode, owner and hard
// links, no other file appears beside it while it is written (a save killed half-way
// leaves nothing behind), and the audio bytes before the trailer stay.
TEST_F(ID3Routines, ASaveWritesTheFileInPlaceAndKeepsItsHardLinks)
{
    const QByteArray audio = Body(70000);
    const QString path = Write(QStringLiteral("song.mp3"), audio);
    const QString other = dir.filePath(QStringLiteral("same song.mp3"));
    ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(other).constData()), 0);
    struct stat before{};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &before), 0);

    QStringList besides; // what else was in the folder at each step of the saves
    id3::SetWriteFaultHook([&](int) {
        besides += Leftovers({"song.mp3", "same song.mp3"});
        return true;
    });
    ASSERT_TRUE(WriteID3Tag(path, "Appended", "", "", "", "", 3));
    ASSERT_TRUE(WriteID3Tag(other, "Overwritten", "", "", "", "", 4));
    EXPECT_TRUE(besides.isEmpty()) << besides.join(QLatin1Char(' ')).toStdString();

    struct stat after{};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_nlink, 2u);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_gid, before.st_gid);
    EXPECT_EQ(after.st_mode, before.st_mode);
    const QByteArray bytes = Read(path);
    EXPECT_EQ(bytes, Read(other));
    EXPECT_EQ(bytes.size(), audio.size() + 128);
    EXPECT_EQ(bytes.left(audio.size()), audio);
    EXPECT_EQ(bytes.mid(audio.size() + 3, 11), QByteArray("Overwritten"));

    ASSERT_TRUE(RemoveID3Tag(other));
    EXPECT_EQ(Read(path), audio);
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
}

// A full disk (a file-size limit): an append that does not fit is cut back to the
// file's old length and reported; a trailer overwritten in place needs no room.
TEST_F(ID3Routines, AFullDiskCutsAFailedAppendBackToTheOldLength)
{
    const QByteArray audio = Body(9000);
    const QString bare = Write(QStringLiteral("bare.mp3"), audio);
    const QString tagged = Write(QStringLiteral("tagged.mp3"), audio + kFull);
    {
        const FileSizeLimit disk(audio.size() + 50);
        EXPECT_FALSE(WriteID3Tag(bare, "No room", "", "", "", "", 5));
    }
    EXPECT_EQ(Read(bare), audio);
    {
        const FileSizeLimit disk(audio.size() + 128);
        EXPECT_TRUE(WriteID3Tag(tagged, "In place", "", "", "", "", 6));
    }
    EXPECT_EQ(Read(tagged).size(), audio.size() + 128);
    EXPECT_EQ(Read(tagged).mid(audio.size() + 3, 8), QByteArray("In place"));
    EXPECT_TRUE(Leftovers({"bare.mp3", "tagged.mp3"}).isEmpty());
}

TEST_F(ID3Routines, AWriteFollowsASymbolicLinkAndKeepsThePermissions)
{
    const QString target = Write(QStringLiteral("real.mp3"), Body(1000));
    ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), 0640), 0);
    const QString link = dir.filePath(QStringLiteral("link.mp3"));
    ASSERT_TRUE(QFile::link(target, link));

    ASSERT_TRUE(WriteID3Tag(link, "Linked", "", "", "", "", 2));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(QFileInfo(link).symLinkTarget(), target);
    EXPECT_EQ(Read(target).size(), 1000 + 128);
    EXPECT_EQ(Read(target).mid(1000 + 3, 6), QByteArray("Linked"));
    struct stat st{};
    ASSERT_EQ(::stat(QFile::encodeName(target).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);

    // Removal goes through the link too and cuts exactly the trailer.
    EXPECT_TRUE(RemoveID3Tag(link));
    EXPECT_EQ(Read(target), Body(1000));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_TRUE(RemoveID3Tag(link)); // no trailer: nothing to do
    EXPECT_EQ(Read(target), Body(1000));
}

} // namespace
