// The program's text files: line input, quoted-field input, print and append, the
// code page, the joined page read and the atomic writer.
#include "platform/cp936.h"
#include "platform/rterror.h"
#include "platform/textfile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>
#include <type_traits>

static void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

class TextFileTest : public ::testing::Test {
protected:
    QString Path(const QString &name) const { return dir_.filePath(name); }

    QString Write(const QString &name, const QByteArray &bytes) const
    {
        QFile f(Path(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return Path(name);
    }

    static QByteArray Read(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    static QStringList AllLines(const QString &path)
    {
        rt::TextFile f(path, rt::TextFile::Mode::Input);
        QStringList lines;
        while (!f.Eof())
            lines << f.LineInput();
        return lines;
    }

    static int ErrorOf(const std::function<void()> &op)
    {
        try {
            op();
        } catch (const rt::RuntimeError &e) {
            return e.number();
        }
        return 0;
    }

    // The two texts are the same; else where they first differ, briefly (a file may
    // be megabytes long).
    template <typename Text>
    static ::testing::AssertionResult Same(const Text &actual, const Text &expected)
    {
        qsizetype at = 0;
        while (at < actual.size() && at < expected.size() && actual[at] == expected[at])
            ++at;
        if (at == actual.size() && at == expected.size())
            return ::testing::AssertionSuccess();
        const auto around = [&](const Text &t) {
            const Text part = t.mid(std::max<qsizetype>(0, at - 8), 24);
            if constexpr (std::is_same_v<Text, QByteArray>)
                return part.toHex(' ').toStdString();
            else
                return part.toStdString();
        };
        return ::testing::AssertionFailure()
               << "sizes " << actual.size() << " and " << expected.size() << ", first difference at " << at << ": "
               << around(actual) << " against " << around(expected);
    }

    QTemporaryDir dir_;
};

} // namespace

TEST_F(TextFileTest, LineInputEndsAtCrOrCrLfAndKeepsALoneLf)
{
    struct Case {
        QByteArray bytes;
        QStringList lines;
    } cases[] = {
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\rb", {"a", "b"}},
        {"a\nb\r\nc", {"a\nb", "c"}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"a\r\r\nb", {"a", "", "b"}},
        {"\r\n", {""}},
        {"", {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(AllLines(Write("l.txt", c.bytes)), c.lines) << c.bytes.toHex().constData();

    rt::TextFile f(Write("one.txt", "x\r\n"), rt::TextFile::Mode::Input);
    EXPECT_EQ(f.LineInput(), "x");
    EXPECT_TRUE(f.Eof());
    EXPECT_EQ(ErrorOf([&] { f.LineInput(); }), rt::errInputPastEnd);
}

TEST_F(TextFileTest, QuotedFieldsFollowTheInputRules)
{
    const QString path =
        Write("list.lst", rt::ToCP936(QStringLiteral("\"七里香\",\"周杰伦\",\"04:59\",\"http://a.example/x,y.mp3\"\r\n"
                                                     "  \"a\"junk , plain words  ,\"\",last\r\n"
                                                     "\"say \"hi\" now\",\"2\"\n"
                                                     "\"multi\r\nline\",x\r\n"
                                                     "\"t\",\"s\"\r\n")));
    rt::TextFile f(path, rt::TextFile::Mode::Input);
    EXPECT_EQ(f.Input(4), QStringList({"七里香", "周杰伦", "04:59", "http://a.example/x,y.mp3"}));
    // A quoted field drops what follows its quote; unquoted fields lose their blanks.
    EXPECT_EQ(f.Input(4), QStringList({"a", "plain words", "", "last"}));
    // A quote inside a field cuts it; a lone LF ends a field.
    EXPECT_EQ(f.Input(2), QStringList({"say ", "2"}));
    EXPECT_EQ(f.Input(2), QStringList({"multi\r\nline", "x"}));
    // A truncated last record: the fields that are there are read, then past the end.
    QString title, singer, time, path4;
    EXPECT_EQ(ErrorOf([&] { f.Input({&title, &singer, &time, &path4}); }), rt::errInputPastEnd);
    EXPECT_EQ(title, "t");
    EXPECT_EQ(singer, "s");
    EXPECT_TRUE(time.isEmpty());
    EXPECT_TRUE(f.Eof());

    // An unclosed quote runs to the end; a line with fewer fields shifts the next.
    rt::TextFile g(Write("short.lst", "a,b\r\nc,\"d"), rt::TextFile::Mode::Input);
    EXPECT_EQ(g.Input(4), QStringList({"a", "b", "c", "d"}));
    EXPECT_TRUE(g.Eof());
}

TEST_F(TextFileTest, PrintWritesCodePageWithCrLfAndAppendAdds)
{
    const QString path = Path("out.txt");
    {
        rt::TextFile f(path, rt::TextFile::Mode::Output);
        f.Print(QStringLiteral("周杰伦—·"));
        f.PrintRaw(QStringLiteral("a\u0E01b"));
        f.Print();
    }
    EXPECT_EQ(Read(path), QByteArray("\xD6\xDC\xBD\xDC\xC2\xD7\xA1\xAA\xA1\xA4\r\na?b\r\n"));
    {
        rt::TextFile f(path, rt::TextFile::Mode::Append);
        f.Print("end");
    }
    EXPECT_EQ(AllLines(path), QStringList({"周杰伦—·", "a?b", "end"}));
    {
        rt::TextFile f(path, rt::TextFile::Mode::Output); // empties the file
    }
    EXPECT_EQ(Read(path), QByteArray());
}

TEST_F(TextFileTest, InvalidBytesDecodeWithoutCuttingTheText)
{
    const QString path = Write("bad.txt", "\xD6\xD0\xFF\x81\r\nrest\xD6");
    const QString R(QChar(0xFFFD));
    EXPECT_EQ(AllLines(path), QStringList({"中" + R + R, "rest" + R}));
    EXPECT_EQ(rt::ReadJoinedLines(path), "中" + R + R + "rest" + R);
}

TEST_F(TextFileTest, ReadJoinedLinesJoinsWithoutSeparators)
{
    EXPECT_EQ(rt::ReadJoinedLines(Write("p.html", "<a>\r\n<b>\r<c>\n<d>\r\r\n")), "<a><b><c>\n<d>");
    EXPECT_EQ(rt::ReadJoinedLines(Write("e.html", "")), "");
    EXPECT_EQ(ErrorOf([&] { rt::ReadJoinedLines(Path("none.html")); }), rt::errFileNotFound);
}

// The user's list files: a lone LF ends a line as CR and CR LF do; the same bytes read
// as the program's own file keep the LF in the line.
TEST_F(TextFileTest, UserListLinesEndAtCrCrLfOrLf)
{
    const struct {
        const char *bytes;
        QStringList lines;
    } cases[] = {
        {"a\nb\n", {"a", "b"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\rb", {"a", "b"}},
        {"a\n\nb\n\n", {"a", "", "b", ""}},
        {"a\r\n\r\nb\r\n\r\n", {"a", "", "b", ""}},
        {"a\nb\r\nc\rd", {"a", "b", "c", "d"}},
        {"a\n\rb\n\r", {"a", "", "b", ""}}, // LF then CR: two line ends, not one
        {"\n", {""}},
        {"", {}},
    };
    for (const auto &c : cases) {
        const QString path = Write(QStringLiteral("list.ini"), c.bytes);
        EXPECT_EQ(rt::ReadUserListLines(path), c.lines) << c.bytes;
    }
    const QString path = Write(QStringLiteral("own.ini"), rt::ToCP936(QStringLiteral("中\n文\r\n")));
    EXPECT_EQ(rt::ReadUserListLines(path), (QStringList{"中", "文"}));
    EXPECT_EQ(AllLines(path), QStringList{"中\n文"});
    EXPECT_EQ(ErrorOf([&] { rt::ReadUserListLines(Path("none.ini")); }), rt::errFileNotFound);
}

TEST_F(TextFileTest, OpenFailuresAndModes)
{
    using M = rt::TextFile::Mode;
    struct Case {
        QString path;
        M mode;
        int error;
    } cases[] = {
        {Path("missing.txt"), M::Input, rt::errFileNotFound},  {Path("nodir/x.txt"), M::Input, rt::errPathNotFound},
        {Path("nodir/x.txt"), M::Output, rt::errPathNotFound}, {dir_.path(), M::Input, rt::errPathAccess},
        {dir_.path(), M::Append, rt::errPathAccess},           {"", M::Input, rt::errBadFileName},
    };
    for (const auto &c : cases) {
        rt::TextFile f;
        EXPECT_EQ(ErrorOf([&] { f.Open(c.path, c.mode); }), c.error) << c.path.toStdString();
        EXPECT_FALSE(f.IsOpen());
    }

    // Backslash separators are taken as "/".
    Write("w.txt", "x");
    QString winPath = Path("w.txt");
    winPath.replace('/', '\\');
    EXPECT_EQ(AllLines(winPath), QStringList({"x"}));

    rt::TextFile out(Path("o.txt"), M::Output);
    EXPECT_EQ(ErrorOf([&] { out.LineInput(); }), rt::errBadFileMode);
    EXPECT_EQ(ErrorOf([&] { out.Open(Path("o2.txt"), M::Output); }), rt::errFileAlreadyOpen);
    rt::TextFile in(Path("w.txt"), M::Input);
    EXPECT_EQ(ErrorOf([&] { in.Print("x"); }), rt::errBadFileMode);
    in.Close();
    EXPECT_EQ(ErrorOf([&] { in.Eof(); }), rt::errBadFileName);
}

TEST_F(TextFileTest, CloseAllFilesClosesAndFlushesEveryOpenFile)
{
    rt::TextFile a(Path("a.txt"), rt::TextFile::Mode::Output);
    rt::TextFile b(Write("b.txt", "x\r\n"), rt::TextFile::Mode::Input);
    a.Print("kept");
    rt::CloseAllFiles();
    EXPECT_FALSE(a.IsOpen());
    EXPECT_FALSE(b.IsOpen());
    EXPECT_EQ(Read(Path("a.txt")), QByteArray("kept\r\n"));
    // Open again after the close: the files are usable, and destruction is quiet.
    a.Open(Path("a.txt"), rt::TextFile::Mode::Append);
    a.Print("more");
    a.Close();
    EXPECT_EQ(Read(Path("a.txt")), QByteArray("kept\r\nmore\r\n"));
}

TEST_F(TextFileTest, AtomicWriterReplacesOnlyOnCommit)
{
    const QString path = Write("config.ini", "old\r\n");
    {
        rt::AtomicTextWriter w(path);
        w.Print(QStringLiteral("[playlist]"));
        w.PrintRaw(QStringLiteral("歌"));
        // no commit: the old file stays
    }
    EXPECT_EQ(Read(path), QByteArray("old\r\n"));
    {
        rt::AtomicTextWriter w(path);
        w.Print(QStringLiteral("[playlist]"));
        w.Print(QStringLiteral("歌\u0E01"));
        w.Commit();
    }
    EXPECT_EQ(Read(path), QByteArray("[playlist]\r\n\xB8\xE8?\r\n"));
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden).size(), 1); // no leftovers
    EXPECT_EQ(ErrorOf([&] { rt::AtomicTextWriter w(Path("nodir/x.ini")); }), rt::errPathNotFound);
}

// A file that may be UTF-8 is code page 936, byte for byte as the code page alone
// writes it, while the code page holds every character of the whole text; one
// character it lacks makes the whole file UTF-8 after the byte-order mark.
TEST_F(TextFileTest, AWriterInCodePageOrUtf8KeepsEveryLetter)
{
    const QByteArray mark("\xEF\xBB\xBF");
    const struct {
        const char *name;
        QStringList lines;
        QString raw; // printed last, without a line end
        QByteArray bytes;
    } cases[] = {
        {"Chinese and the e acute are in the code page",
         {QStringLiteral("\"周杰伦\",\"七里香\""), QStringLiteral("\"Café\",\"Beyoncé\"")},
         QStringLiteral("é"),
         "\"\xD6\xDC\xBD\xDC\xC2\xD7\",\"\xC6\xDF\xC0\xEF\xCF\xE3\"\r\n\"Caf\xA8\xA6\",\"Beyonc\xA8\xA6\"\r\n\xA8\xA6"},
        {"a typed question mark and the full-width quote are in it",
         {QStringLiteral("\"Why? ＂Now＂\"")},
         QString(),
         "\"Why? \xA3\xA2Now\xA3\xA2\"\r\n"},
        {"nothing written", {}, QString(), ""},
        {"letters the code page lacks",
         {QStringLiteral("\"Coração\",\"Größe Björk\"")},
         QStringLiteral("ö"),
         mark + "\"Cora\xC3\xA7\xC3\xA3o\",\"Gr\xC3\xB6\xC3\x9F"
                "e Bj\xC3\xB6rk\"\r\n\xC3\xB6"},
        {"one such letter takes the whole file",
         {QStringLiteral("\"周杰伦\""), QStringLiteral("\"ß\"")},
         QString(),
         mark + "\"\xE5\x91\xA8\xE6\x9D\xB0\xE4\xBC\xA6\"\r\n\"\xC3\x9F\"\r\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto write = [&](const QString &name, rt::TextCharsets charsets) {
            rt::AtomicTextWriter w(Path(name), charsets);
            for (const QString &line : c.lines)
                w.Print(line);
            w.PrintRaw(c.raw);
            w.Commit();
            return Read(Path(name));
        };
        const QByteArray bytes = write(QStringLiteral("list.lst"), rt::TextCharsets::CP936OrUtf8);
        EXPECT_EQ(bytes, c.bytes);
        if (!bytes.startsWith(mark)) {
            EXPECT_EQ(bytes, write(QStringLiteral("cp936.lst"), rt::TextCharsets::CP936Only));
        }
    }
}

// Only the mark makes a file UTF-8 (valid UTF-8 after it), and only where it may be:
// any other start, high bytes or the mark's first two bytes among them, reads as code
// page 936.
TEST_F(TextFileTest, AFileThatMayBeUtf8IsSoOnlyAfterTheMark)
{
    using C = rt::TextCharsets;
    using E = rt::TextEncoding;
    const QString R(QChar(0xFFFD));
    const struct {
        C charsets;
        QByteArray bytes;
        QStringList lines;
        E encoding;
    } cases[] = {
        {C::CP936OrUtf8,
         "\xEF\xBB\xBF\"Cora\xC3\xA7\xC3\xA3o\"\r\nGr\xC3\xB6\xC3\x9F"
         "e\r\n",
         {"\"Coração\"", "Größe"},
         E::Utf8},
        {C::CP936OrUtf8, "\xEF\xBB\xBF", {}, E::Utf8},
        {C::CP936OrUtf8, "\xEF\xBB\xBF\"a\"\r\n", {"\"a\""}, E::Utf8},
        {C::CP936Only, "\xEF\xBB\xBF\"a\"\r\n", {"锘" + R + "\"a\""}, E::CP936},
        {C::CP936OrUtf8, "\xD6\xDC\xBD\xDC\xC2\xD7\r\nCaf\xA8\xA6\r\n", {"周杰伦", "Café"}, E::CP936},
        {C::CP936OrUtf8, "\xEF\xBB\xC6\xDF\r\n", {"锘七"}, E::CP936},
        {C::CP936OrUtf8, "\xC3\xA7", {"莽"}, E::CP936}, // UTF-8 without the mark
        {C::CP936OrUtf8, "\"a\"\r\n", {"\"a\""}, E::CP936},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.bytes.toHex().constData());
        rt::TextFile f(Write(QStringLiteral("list.lst"), c.bytes), rt::TextFile::Mode::Input, c.charsets);
        EXPECT_EQ(f.Encoding(), c.encoding);
        QStringList lines;
        while (!f.Eof())
            lines << f.LineInput();
        EXPECT_EQ(lines, c.lines);
    }
    // Only the writer that sees the whole text may choose: a file open for writing
    // refuses it.
    for (auto mode : {rt::TextFile::Mode::Output, rt::TextFile::Mode::Append}) {
        rt::TextFile f;
        EXPECT_EQ(ErrorOf([&] { f.Open(Path("w.lst"), mode, C::CP936OrUtf8); }), rt::errBadFileMode);
        EXPECT_FALSE(f.IsOpen());
    }
}

// A file that may be UTF-8 through a load and a save of every line it read. Bytes after
// the mark that are no UTF-8 (older rows behind the mark of a newer list, or a code
// page 936 file an editor marked) read as code page 936 and are saved so, without the
// mark, which would claim UTF-8 for them: every letter is kept. A byte code page 936
// cannot read keeps an older file code page 936, "?" for that byte, every other byte as
// it was. A second mark stays at the start of its line in either character set, its
// fields where they were; where it begins the text read as code page 936, the text is
// saved in UTF-8, since its code page 936 bytes would begin as the file's own mark. Valid UTF-8 after the mark and
// older code page 936 files are read and saved as before.
TEST_F(TextFileTest, AFileThatMayBeUtf8KeepsItsTextThroughALoadAndASave)
{
    using E = rt::TextEncoding;
    const QByteArray mark("\xEF\xBB\xBF");
    const QString R(QChar(0xFFFD));
    const QString bom(QChar(0xFEFF));
    const QByteArray rows = rt::ToCP936(QStringLiteral("\"七里香\",\"周杰伦\"\r\n\"晴天\",\"\"\r\n"));
    const QByteArray latin1("Gr\xF6\xDF"
                            "e Bj\xF6rk Caf\xE9 ");
    const int repeats = (4 << 20) / latin1.size();
    const QString latin1Read = rt::FromCP936(latin1.chopped(2)) + R + ' ';
    const struct {
        const char *name;
        QByteArray bytes;
        E encoding;
        QStringList lines;
        QStringList fields; // of the last line
        QByteArray saved;
    } cases[] = {
        {"the mark before code page 936 rows",
         mark + rows,
         E::CP936,
         {"\"七里香\",\"周杰伦\"", "\"晴天\",\"\""},
         {"晴天", ""},
         rows},
        {"a byte code page 936 cannot read",
         rows + "\"Caf\xE9\",\"Bj\xF6rk\"\r\n",
         E::CP936,
         {"\"七里香\",\"周杰伦\"", "\"晴天\",\"\"", "\"Caf" + R + "\",\"" + rt::FromCP936("Bj\xF6rk") + "\""},
         {"Caf" + R, rt::FromCP936("Bj\xF6rk")},
         rows + "\"Caf?\",\"Bj\xF6rk\"\r\n"},
        {"the mark before such a byte",
         mark + "\"Caf\xE9\",\"s\"\r\n",
         E::CP936,
         {"\"Caf" + R + "\",\"s\""},
         {"Caf" + R, "s"},
         "\"Caf?\",\"s\"\r\n"},
        {"a second mark at a line's start",
         mark + "\"a\",\"s\"\r\n" + mark +
             "\"Gr\xC3\xB6\xC3\x9F"
             "e\",\"s\"\r\n",
         E::Utf8,
         {"\"a\",\"s\"", bom + "\"Größe\",\"s\""},
         {bom + "\"Größe\"", "s"},
         mark + "\"a\",\"s\"\r\n" + mark +
             "\"Gr\xC3\xB6\xC3\x9F"
             "e\",\"s\"\r\n"},
        {"a second mark right after the first: left out, as a list's reading always did",
         mark + mark + "\"a\",\"s\"\r\n",
         E::Utf8,
         {"\"a\",\"s\""},
         {"a", "s"},
         "\"a\",\"s\"\r\n"},
        {"older code page 936 rows appended to a newer list: each row in its own",
         mark +
             "\"Gr\xC3\xB6\xC3\x9F"
             "e\",\"\xE5\x91\xA8\xE6\x9D\xB0\xE4\xBC\xA6\"\r\n" +
             rows,
         E::CP936,
         {"\"Größe\",\"周杰伦\"", "\"七里香\",\"周杰伦\"", "\"晴天\",\"\""},
         {"晴天", ""},
         mark +
             "\"Gr\xC3\xB6\xC3\x9F"
             "e\",\"\xE5\x91\xA8\xE6\x9D\xB0\xE4\xBC\xA6\"\r\n" +
             QStringLiteral("\"七里香\",\"周杰伦\"\r\n\"晴天\",\"\"\r\n").toUtf8()},
        {"the same, the newer rows Chinese alone",
         mark + "\"\xE5\x91\xA8\xE6\x9D\xB0\xE4\xBC\xA6\",\"s\"\r\n" + rows,
         E::CP936,
         {"\"周杰伦\",\"s\"", "\"七里香\",\"周杰伦\"", "\"晴天\",\"\""},
         {"晴天", ""},
         rt::ToCP936(QStringLiteral("\"周杰伦\",\"s\"\r\n")) + rows},
        {"a second mark right after the first, before code page 936 bytes",
         mark + mark + "\xD6\xD0,\xD6\xDC\r\n",
         E::CP936,
         {rt::FromCP936("\xEF\xBB\xBF\xD6\xD0,\xD6\xDC")},
         {rt::FromCP936("\xEF\xBB\xBF\xD6\xD0"), "周"},
         mark + rt::FromCP936("\xEF\xBB\xBF\xD6\xD0,\xD6\xDC\r\n").toUtf8()},
        {"a second mark before older rows",
         mark + "\"a\",\"s\"\r\n" + mark + rows,
         E::CP936,
         {"\"a\",\"s\"", "锘" + R + "\"七里香\",\"周杰伦\"", "\"晴天\",\"\""},
         {"晴天", ""},
         "\"a\",\"s\"\r\n\xEF\xBB?" + rows},
        {"a 4 MB line of Latin-1 bytes after the mark",
         mark + "\"" + latin1.repeated(repeats) + "\",\"s\"\r\n",
         E::CP936,
         {"\"" + latin1Read.repeated(repeats) + "\",\"s\""},
         {latin1Read.repeated(repeats), "s"},
         "\"" + QByteArray(latin1).replace('\xE9', '?').repeated(repeats) + "\",\"s\"\r\n"},
        {"valid UTF-8 after the mark",
         mark + "\"Cora\xC3\xA7\xC3\xA3o\",\"\xE5\x91\xA8\"\r\n",
         E::Utf8,
         {"\"Coração\",\"周\""},
         {"Coração", "周"},
         mark + "\"Cora\xC3\xA7\xC3\xA3o\",\"\xE5\x91\xA8\"\r\n"},
        {"an older code page 936 file", rows, E::CP936, {"\"七里香\",\"周杰伦\"", "\"晴天\",\"\""}, {"晴天", ""}, rows},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = Write(QStringLiteral("list.lst"), c.bytes);
        QStringList lines;
        {
            rt::TextFile f(path, rt::TextFile::Mode::Input, rt::TextCharsets::CP936OrUtf8);
            EXPECT_EQ(f.Encoding(), c.encoding);
            while (!f.Eof())
                lines << f.LineInput();
        }
        EXPECT_TRUE(Same(lines.join(u'|'), c.lines.join(u'|')));
        {
            // The same lines as fields: the last line's two, and nothing after them.
            rt::TextFile f(path, rt::TextFile::Mode::Input, rt::TextCharsets::CP936OrUtf8);
            for (qsizetype i = 0; i < c.lines.size() - 1; ++i)
                f.Input(2);
            EXPECT_TRUE(Same(f.Input(2).join(u'|'), c.fields.join(u'|')));
            EXPECT_TRUE(f.Eof());
        }
        rt::AtomicTextWriter out(path, rt::TextCharsets::CP936OrUtf8);
        for (const QString &line : lines)
            out.Print(line);
        out.Commit();
        EXPECT_TRUE(Same(Read(path), c.saved));
    }
}
