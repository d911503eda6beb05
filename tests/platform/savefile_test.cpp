// Saves that never claim what they did not write: every kind of the platform's
// file replacement under a full disk (a file-size limit), copies, the removal of what
// a killed save left behind, the termination signals reaching the event loop, and
// the standard files kept open.
#include "platform/cp936.h"
#include "platform/picture.h"
#include "platform/profile.h"
#include "platform/savefile.h"
#include "platform/signals.h"
#include "platform/stdfiles.h"
#include "platform/textfile.h"
#include "support/test_helpers.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class SaveFileTest : public ::testing::Test {
protected:
    QString Path(const QString &name) const { return dir.filePath(name); }
    QString Write(const QString &name, const QByteArray &bytes) const
    {
        EXPECT_TRUE(WriteFileBytes(Path(name), bytes));
        return Path(name);
    }
    static QByteArray Read(const QString &path) { return FileBytes(path); }
    QStringList Files() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); }

    QTemporaryDir dir;
};

QByteArray Pattern(int n)
{
    QByteArray b(n, '\0');
    for (int i = 0; i < n; ++i)
        b[i] = char('a' + i % 23);
    return b;
}

TEST_F(SaveFileTest, EachKindOfSaveThatFallsShortFailsAndKeepsTheOldBytes)
{
    const QByteArray old = "old bytes\r\n";
    QPixmap picture(64, 64);
    picture.fill(Qt::red);
    const QString longText = QString(20000, QLatin1Char('x'));
    const QString source = Write("source.bin", Pattern(300000));
    const struct {
        const char *kind;
        std::function<bool(const QString &path)> save; // true when the save claims success
    } kinds[] = {
        {"whole file", [](const QString &p) { return rt::SaveWholeFile(p, Pattern(5000)); }},
        {"text in one piece",
         [&](const QString &p) {
             return ErrorNumberOf([&] {
                        rt::AtomicTextWriter out(p);
                        out.Print(longText);
                        out.Commit();
                    }) == 0;
         }},
        {"text line by line past its write buffer",
         [](const QString &p) {
             return ErrorNumberOf([&] {
                        rt::AtomicTextWriter out(p);
                        for (int i = 0; i < 3000; ++i)
                            out.Print(QStringLiteral("\"歌曲 %1\",\"歌手\",\"03:00\",\"/m/%1.mp3\"").arg(i));
                        out.Commit();
                    }) == 0;
         }},
        {"text that may be UTF-8, held until the commit",
         [](const QString &p) {
             const int error = ErrorNumberOf([&] {
                 rt::AtomicTextWriter out(p, rt::TextCharsets::CP936OrUtf8);
                 for (int i = 0; i < 3000; ++i)
                     out.Print(QStringLiteral("\"Größe %1\",\"Björk\",\"03:00\",\"/m/%1.mp3\"").arg(i));
                 out.Commit();
             });
             EXPECT_TRUE(error == 0 || error == rt::errDiskFull) << error;
             return error == 0;
         }},
        {"profile key", [&](const QString &p) { return rt::WritePrivateProfileString("s", "k", longText, p); }},
        {"picture",
         [&](const QString &p) { return ErrorNumberOf([&] { rt::SavePicture(rt::Picture(picture), p); }) == 0; }},
        {"copy", [&](const QString &p) { return rt::CopyFileSafely(source, p); }},
    };
    for (const auto &k : kinds) {
        SCOPED_TRACE(k.kind);
        const QString target = Write("target", old);
        bool claimed = true;
        {
            const FileSizeLimit disk(4096);
            claimed = k.save(target);
        }
        EXPECT_FALSE(claimed);
        EXPECT_EQ(Read(target), old);
        QStringList files = Files();
        files.removeAll(QStringLiteral("source.bin"));
        EXPECT_EQ(files, QStringList{"target"}) << "nothing is left beside the file";
        // With room on the disk the same save goes through.
        EXPECT_TRUE(k.save(target));
        EXPECT_NE(Read(target), old);
    }
}

TEST_F(SaveFileTest, TextLargerThanTheWriteBufferArrivesWholeAndInOrder)
{
    const QString path = Path("big.lst");
    QByteArray expected;
    {
        rt::AtomicTextWriter out(path);
        for (int i = 0; i < 20000; ++i) {
            const QString line = QStringLiteral("\"第%1首\",\"\",\"00:00\",\"/m/%1.mp3\"").arg(i);
            out.Print(line);
            expected += rt::ToCP936(line) + "\r\n";
        }
        out.PrintRaw(QStringLiteral("end"));
        expected += "end";
        EXPECT_FALSE(QFile::exists(path)) << "nothing is there before the commit";
        out.Commit();
    }
    EXPECT_EQ(Read(path), expected);
    // A writer that is never committed leaves the old file.
    {
        rt::AtomicTextWriter out(path);
        out.Print(QStringLiteral("dropped"));
    }
    EXPECT_EQ(Read(path), expected);
    EXPECT_EQ(Files(), QStringList{"big.lst"});
}

TEST_F(SaveFileTest, CopiesInPiecesAndRefusesWhatCannotBeRead)
{
    const QByteArray bytes = Pattern(3 * 1024 * 1024 + 17);
    const QString source = Write("song.mp3", bytes);
    EXPECT_TRUE(rt::CopyFileSafely(source, Path("copy.mp3")));
    EXPECT_EQ(Read(Path("copy.mp3")), bytes);
    // Onto itself: left alone.
    EXPECT_TRUE(rt::CopyFileSafely(source, source));
    EXPECT_EQ(Read(source), bytes);
    // No source, or a folder that is not there: nothing is written.
    EXPECT_FALSE(rt::CopyFileSafely(Path("missing.mp3"), Path("x.mp3")));
    EXPECT_FALSE(QFile::exists(Path("x.mp3")));
    EXPECT_FALSE(rt::CopyFileSafely(source, Path("no/folder/x.mp3")));
}

TEST_F(SaveFileTest, AStartRemovesOnlyTheTemporaryFilesOfKilledSaves)
{
    const struct {
        const char *name;
        bool removed;
    } cases[] = {
        {"config.ini.Ab12Cd", true},   {"default.lst.x9Y8z7", true}, {"Song.lrc.QWERTY", true},
        {"temp.html.a1b2c3", true},    {"firstrun.jc.000000", true}, {"config.ini", false},
        {"default.lst", false},        {"song.mp3.Ab12Cd", false},   {"config.ini.Ab12C", false},
        {"config.ini.Ab12Cde", false}, {"config.ini.Ab-2Cd", false}, {".ini.Ab12Cd", false},
        {"notes.txt.Ab12Cd", false},
    };
    for (const auto &c : cases)
        Write(QString::fromLatin1(c.name), "x");
    QDir(dir.path()).mkdir("folder.ini.Ab12Cd");
    int expected = 0;
    for (const auto &c : cases)
        expected += c.removed;
    EXPECT_EQ(rt::RemoveInterruptedSaves(dir.path()), expected);
    for (const auto &c : cases)
        EXPECT_EQ(QFile::exists(Path(QString::fromLatin1(c.name))), !c.removed) << c.name;
    EXPECT_TRUE(QDir(Path("folder.ini.Ab12Cd")).exists());
    EXPECT_EQ(rt::RemoveInterruptedSaves(Path("not-there")), 0);
}

// SIGTERM and SIGINT wait until the program listens, then call its handler once, on
// this thread, from the event loop.
TEST(TerminationSignals, ReachTheHandlerOnceThroughTheEventLoop)
{
    for (int sig : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(sig);
        rt::HoldTerminationSignals();
        ASSERT_EQ(std::raise(sig), 0); // held: the process goes on
        int calls = 0;
        rt::HandleTerminationSignals([&] { ++calls; });
        EXPECT_EQ(calls, 0) << "only the event loop calls the handler";
        EXPECT_TRUE(QTest::qWaitFor([&] { return calls > 0; }, 5000));
        QTest::qWait(50);
        EXPECT_EQ(calls, 1);
        // The handler went with the first signal: the next one would end the process.
        struct sigaction now = {};
        ::sigaction(sig, nullptr, &now);
        EXPECT_EQ(now.sa_handler, SIG_DFL);
    }
    rt::HandleTerminationSignals(nullptr);
}

// A closed standard file is opened on the null device, so that nothing else the
// program opens (the X server connection) takes its number; an open one stays what
// it is. Run in a child process, whose own standard files the test may close.
TEST(StandardFiles, ClosedOnesOpenOnTheNullDevice)
{
    const struct {
        const char *name;
        QList<int> closed;
    } cases[] = {{"input closed", {0}}, {"input and error closed", {0, 2}}, {"all closed", {0, 1, 2}}, {"none", {}}};
    struct stat null = {};
    ASSERT_EQ(::stat("/dev/null", &null), 0);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The open ones are the ends of a pipe here, which must stay so.
            int pipeEnds[2];
            if (::pipe(pipeEnds) != 0 || ::dup2(pipeEnds[0], 0) != 0 || ::dup2(pipeEnds[1], 1) != 1 ||
                ::dup2(pipeEnds[1], 2) != 2)
                ::_exit(10);
            for (int fd : c.closed)
                ::close(fd);
            rt::KeepStandardFilesOpen();
            for (int fd = 0; fd <= 2; ++fd) {
                struct stat st = {};
                if (::fstat(fd, &st) != 0)
                    ::_exit(20 + fd);
                const bool onNull = st.st_dev == null.st_dev && st.st_ino == null.st_ino;
                if (onNull != c.closed.contains(fd))
                    ::_exit(30 + fd);
            }
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "10: no pipe; 2x: descriptor x closed; 3x: descriptor x wrong";
    }
}

} // namespace
