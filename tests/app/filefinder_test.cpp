// The file finder: the search's opening and closing, attributes from the file's
// metadata, the date rules (known and unknown times, the default format) and the two
// messages of a search asked to show its errors.
#include "app/filefinder.h"

#include "platform/dialogs.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class FileFinder : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    QString Make(const QString &name)
    {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
        return f.fileName();
    }
    QString Pattern(const QString &p) const { return dir.path() + QLatin1Char('/') + p; }

    QTemporaryDir dir;
    cFindFile finder;
};

TEST_F(FileFinder, SearchOpensWalksAndCloses)
{
    EXPECT_EQ(finder.NormalAttribute(), 128u);
    Make(QStringLiteral("b.txt"));
    Make(QStringLiteral("A.TXT"));
    Make(QStringLiteral("c.mp3"));

    // Nothing found: no search stays open.
    EXPECT_EQ(finder.Find(Pattern(QStringLiteral("*.wma"))), QString());
    EXPECT_EQ(finder.FindNext(), QString());
    EXPECT_EQ(finder.FileAttributes(), 0u);
    EXPECT_EQ(finder.GetShortName(), QString());
    QDate d;
    QTime t;
    EXPECT_EQ(finder.GetLastWriteDate(d, t), QString());

    // Wildcards match without regard to case; each file once, then the search closes.
    QStringList names{finder.Find(Pattern(QStringLiteral("*.txt")))};
    EXPECT_EQ(finder.FileAttributes(), 128u);
    EXPECT_EQ(finder.NormalAttribute(), 128u);
    EXPECT_EQ(finder.GetShortName(), names.first()); // no short names: the long one
    names << finder.FindNext();
    names.sort(Qt::CaseInsensitive);
    EXPECT_EQ(names, (QStringList{QStringLiteral("A.TXT"), QStringLiteral("b.txt")}));
    EXPECT_EQ(finder.FindNext(), QString());
    EXPECT_EQ(finder.FileAttributes(), 0u);
    EXPECT_FALSE(finder.IsCompressed());
    EXPECT_EQ(finder.FindNext(), QString());

    // "?" and a "\" path.
    QString back = Pattern(QStringLiteral("c.mp?"));
    EXPECT_EQ(finder.Find(back.replace(QLatin1Char('/'), QLatin1Char('\\'))), QStringLiteral("c.mp3"));
}

TEST_F(FileFinder, AttributesComeFromTheMetadata)
{
    const QString readOnly = Make(QStringLiteral("ro.bin"));
    QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ReadUser);
    Make(QStringLiteral(".hidden"));
    QDir(dir.path()).mkdir(QStringLiteral("sub"));
    Make(QStringLiteral("plain.bin"));

    const struct {
        const char *name;
        quint32 attributes;
    } cases[] = {
        {"ro.bin", 0x1},
        {".hidden", 0x2},
        {"sub", 0x10},
        {"plain.bin", 0x80},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(finder.Find(Pattern(QString::fromLatin1(c.name))), QString::fromLatin1(c.name));
        EXPECT_EQ(finder.FileAttributes() & ~0x800u, c.attributes);
    }
    QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::WriteOwner);
}

TEST_F(FileFinder, DatesInTheDefaultFormatAndUnknownTimes)
{
    const QString path = Make(QStringLiteral("song.mp3"));
    const QDateTime when(QDate(2008, 3, 3), QTime(14, 5, 9));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(when, QFileDevice::FileModificationTime));
        ASSERT_TRUE(f.setFileTime(when.addSecs(-3600), QFileDevice::FileAccessTime));
    }
    ASSERT_EQ(finder.Find(path), QStringLiteral("song.mp3"));
    QDate d;
    QTime t;
    EXPECT_EQ(finder.GetLastWriteDate(d, t), QStringLiteral("3/3/08 2:05:09 PM"));
    EXPECT_EQ(d, QDate(2008, 3, 3));
    EXPECT_EQ(t, QTime(14, 5, 9));
    EXPECT_EQ(finder.GetLastAccessDate(d, t), QStringLiteral("3/3/08 1:05:09 PM"));
    // The creation date is the birth time where the file system has one.
    const QString created = finder.GetCreationDate(d, t);
    EXPECT_FALSE(created.isEmpty());

    finder.setDateFormat(QStringLiteral("yyyy-mm-dd hh:nn"));
    EXPECT_EQ(finder.GetLastWriteDate(d, t), QStringLiteral("2008-03-03 14:05"));

    // A time the system does not know gives the text set for it, and the
    // out-parameters stay (procfs records no birth time).
    {
        cFindFile proc;
        proc.setUnknownDateText(QStringLiteral("?"));
        ASSERT_EQ(proc.Find(QStringLiteral("/proc/version")), QStringLiteral("version"));
        QDate keepD(1999, 1, 2);
        QTime keepT(3, 4, 5);
        EXPECT_EQ(proc.GetCreationDate(keepD, keepT), QStringLiteral("?"));
        EXPECT_EQ(keepD, QDate(1999, 1, 2));
        EXPECT_EQ(keepT, QTime(3, 4, 5));
    }

    // A time whose upper 32 bits are 0 is unknown; the out-parameters stay.
    for (quint64 zeroish : {quint64(0), quint64(0xFFFFFFFFu)}) {
        QDate keepD(1999, 1, 2);
        QTime keepT(3, 4, 5);
        EXPECT_EQ(cFindFile::DateText(zeroish, QStringLiteral("m/d/yy"), QStringLiteral("Unknown"), keepD, keepT),
                  QStringLiteral("Unknown"));
        EXPECT_EQ(keepD, QDate(1999, 1, 2));
        EXPECT_EQ(keepT, QTime(3, 4, 5));
    }
    // Just above: a real (if early) date.
    EXPECT_NE(cFindFile::DateText(0x100000000ULL, QStringLiteral("yyyy"), QStringLiteral("Unknown"), d, t),
              QStringLiteral("Unknown"));
}

TEST(FileFinderFormat, DateFormatCodes)
{
    const QDateTime morning(QDate(2008, 12, 7), QTime(0, 7, 3));
    const QDateTime evening(QDate(2008, 12, 7), QTime(23, 59, 59));
    const struct {
        QDateTime when;
        const char *format, *text;
    } cases[] = {
        {morning, "m/d/yy h:nn:ss AM/PM", "12/7/08 12:07:03 AM"},
        {evening, "m/d/yy h:nn:ss AM/PM", "12/7/08 11:59:59 PM"},
        {morning, "dd.mm.yyyy hh:mm:ss", "07.12.2008 00:07:03"},
        {evening, "ddd, d mmm yyyy h:nn a/p", "Sun, 7 Dec 2008 11:59 p"},
        {evening, "dddd mmmm", "Sunday December"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(cFindFile::FormatDate(c.when, QString::fromLatin1(c.format)), QString::fromLatin1(c.text))
            << c.format;
}

TEST_F(FileFinder, MessagesWhenAskedToShowErrors)
{
    Make(QStringLiteral("one.txt"));
    rt::DialogScript script;

    // Not found: the path followed by the message, with the exclamation icon.
    script.answerMsgBox(rt::vbOK);
    const QString missing = Pattern(QStringLiteral("*.none"));
    EXPECT_EQ(finder.Find(missing, true), QString());
    ASSERT_EQ(script.records().size(), 1u);
    EXPECT_EQ(script.records()[0].prompt, missing + QStringLiteral("counld not be found!"));
    EXPECT_EQ(script.records()[0].iconPart(), int(rt::vbExclamation));

    // A running search: No keeps it, Yes starts the new one.
    ASSERT_EQ(finder.Find(Pattern(QStringLiteral("one.txt"))), QStringLiteral("one.txt"));
    script.answerMsgBox(rt::vbNo);
    EXPECT_EQ(finder.Find(Pattern(QStringLiteral("*.txt")), true), QString());
    EXPECT_EQ(script.records().back().prompt, QStringLiteral("Cancel the current search?"));
    EXPECT_EQ(script.records().back().buttonsPart(), int(rt::vbYesNo));
    EXPECT_EQ(script.records().back().iconPart(), int(rt::vbQuestion));
    EXPECT_EQ(finder.GetShortName(), QStringLiteral("one.txt"));
    script.answerMsgBox(rt::vbYes);
    EXPECT_EQ(finder.Find(Pattern(QStringLiteral("*.txt")), true), QStringLiteral("one.txt"));
    EXPECT_EQ(script.unexpected().size(), 0u);

    // Without the flag: no question, the running search simply closes.
    EXPECT_EQ(finder.Find(Pattern(QStringLiteral("*.txt"))), QStringLiteral("one.txt"));
    EXPECT_EQ(script.records().size(), 3u);
}

} // namespace
