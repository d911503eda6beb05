// The progress bar control and the byte-for-byte file copy.
#include "platform/filecopy.h"
#include "platform/progressbar.h"
#include "support/test_helpers.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Each step runs one setter inside ErrorNumberOf and then checks the error number and all three
// properties, so a refused change must leave Min, Max and Value exactly as the row before left
// them.
TEST(ProgressBar, ValuesOutsideTheRangeAreRefusedAndChangeNothing)
{
    QWidget parent;
    rt::ProgressBar bar(&parent);
    EXPECT_EQ(bar.Min(), 0);
    EXPECT_EQ(bar.Max(), 100);
    // Rows run in order and each starts from the state the previous row left; lowering Max from
    // 100 to 20 while Value is 40 pulls Value down to 20, and setMin(20) is then refused because
    // Min must stay below Max.
    const struct {
        char what; // m: Min, M: Max, v: Value
        double value;
        int error;
        double min, max, val; // afterwards
    } steps[] = {
        {'v', 40, 0, 0, 100, 40},
        {'v', 101, rt::errInvalidProperty, 0, 100, 40},
        {'v', -1, rt::errInvalidProperty, 0, 100, 40},
        {'M', 0, rt::errInvalidProperty, 0, 100, 40}, // not above Min
        {'M', 20, 0, 0, 20, 20},   // the value comes down with it
        {'m', 20, rt::errInvalidProperty, 0, 20, 20},
        {'m', 5, 0, 5, 20, 20},
        {'M', 300, 0, 5, 300, 20},
        {'v', 300, 0, 5, 300, 300},
    };
    for (const auto &s : steps) {
        // ErrorNumberOf runs the lambda and yields the error number it raised; the rows that
        // succeed expect 0 from it.
        const int error = ErrorNumberOf([&] {
            if (s.what == 'm')
                bar.setMin(s.value);
            else if (s.what == 'M')
                bar.setMax(s.value);
            else
                bar.setValue(s.value);
        });
        EXPECT_EQ(error, s.error) << s.what << s.value;
        EXPECT_EQ(bar.Min(), s.min);
        EXPECT_EQ(bar.Max(), s.max);
        EXPECT_EQ(bar.Value(), s.val);
    }
}

TEST(FileCopy, CopiesBytesAndLeavesTheTargetWholeWhenItFails)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    auto write = [&](const QString &name, const QByteArray &bytes) {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    auto read = [&](const QString &name) {
        QFile f(dir.filePath(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
    };
    // 300000 bytes in a pattern from i * 31, so a copy that dropped, moved or cut off any part
    // would differ from the source.
    QByteArray big(300000, '\0');
    for (int i = 0; i < big.size(); ++i)
        big[i] = char(i * 31);
    write("a.jpg", big);
    write("old.bmp", "old");

    // The first copy overwrites a shorter file, so any leftover bytes of "old" would show; the
    // second copies a file onto itself and must leave it whole.
    rt::FileCopy(dir.filePath("a.jpg"), dir.filePath("old.bmp"));
    EXPECT_EQ(read("old.bmp"), big);
    rt::FileCopy(dir.filePath("a.jpg"), dir.filePath("a.jpg"));
    EXPECT_EQ(read("a.jpg"), big);

    write("keep.txt", "keep");
    const struct {
        QString from, to;
        int error;
    } failures[] = {
        {QString(), dir.filePath("keep.txt"), rt::errBadFileName},
        {dir.filePath("none.jpg"), dir.filePath("keep.txt"), rt::errFileNotFound},
        {dir.path(), dir.filePath("keep.txt"), rt::errFileNotFound}, // a folder is no file
        {dir.filePath("a.jpg"), dir.filePath("no/such/keep.txt"), rt::errPathAccess},
        {dir.filePath("a.jpg"), dir.path(), rt::errPathAccess},
    };
    // An empty source gives errBadFileName, a missing source or a folder as source gives
    // errFileNotFound, and an unreachable target or a folder as target gives errPathAccess.
    for (const auto &f : failures)
        EXPECT_EQ(ErrorNumberOf([&] { rt::FileCopy(f.from, f.to); }), f.error) << f.to.toStdString();
    // After all the failures keep.txt still holds its bytes and the folder holds only the three
    // files written, so a failed copy leaves neither a cut-off target nor a stray extra file.
    EXPECT_EQ(read("keep.txt"), QByteArray("keep"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"a.jpg", "keep.txt", "old.bmp"}));
}
