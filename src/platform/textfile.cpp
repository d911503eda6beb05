/*
 * Reads a whole file into memory, decoded, and then serves lines and comma-separated fields from a
 * cursor over that text. Files open for writing write code page 936 bytes with CR LF line ends
 * through a QFile. Every open TextFile is entered in a shared registry under a mutex, so that
 * CloseAllFiles can close whatever is still open. AtomicTextWriter collects bytes and hands them
 * to a SafeSave in pieces, and Commit replaces the old file. The free functions cut the text of a
 * file into lines or join its lines together.
 */
#include "textfile.h"

#include "cp936.h"
#include "paths.h"
#include "rterror.h"

#include <QFile>
#include <QFileInfo>
#include <mutex>
#include <tuple>
#include <unordered_set>

namespace rt {
namespace {

// The TextFile objects open at this moment: Open adds each one, Close removes it, and
// CloseAllFiles empties the set. Every access holds lock.
struct Registry {
    std::mutex lock;
    std::unordered_set<TextFile *> open;
};

Registry &registry()
{
    // As a function-local static it is built on first use, so it exists before any TextFile
    // registers, whatever the order of static initialisation.
    static Registry r;
    return r;
}

const QByteArray kLineEnd("\r\n");

// The text of a file's bytes, and the character set it was read in. A second mark right
// after the file's own is left out too, as the reading of a list always left it.
std::pair<QString, TextEncoding> DecodeFile(QByteArrayView bytes, TextCharsets charsets)
{
    const FileText file = TextOfFile(bytes, charsets);
    QString text = DecodeFileText(file);
    if (bytes.startsWith(kUtf8Mark) && text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return {text, file.encoding};
}

// Raises the error that fits a path that cannot be opened for reading.
void checkReadable(const QString &path)
{
    if (path.isEmpty())
        Raise(errBadFileName, QStringLiteral("bad file name"));
    const QFileInfo info(path);
    if (!info.exists()) {
        // When a file is missing, the error depends on its folder: for "a/b.txt" with no folder
        // "a", errPathNotFound is raised; otherwise errFileNotFound.
        if (!QFileInfo(info.absolutePath()).isDir())
            Raise(errPathNotFound, path);
        Raise(errFileNotFound, path);
    }
    if (info.isDir())
        Raise(errPathAccess, path);
}

// Raises the error that fits a path that cannot be opened for writing.
void checkWritable(const QString &path)
{
    if (path.isEmpty())
        Raise(errBadFileName, QStringLiteral("bad file name"));
    const QFileInfo info(path);
    // A missing file is allowed here because it will be created. Only its folder must exist.
    if (!QFileInfo(info.absolutePath()).isDir())
        Raise(errPathNotFound, path);
    if (info.isDir())
        Raise(errPathAccess, path);
}

QByteArray readAll(const QString &path)
{
    checkReadable(path);
    QFile f(path);
    // The checks passed but opening still failed, for example when access is denied.
    if (!f.open(QIODevice::ReadOnly))
        Raise(errPathAccess, path);
    return f.readAll();
}

bool isFieldBlank(QChar c)
{
    return c.unicode() == u' ' || c.unicode() == u'\t';
}
bool isLineEnd(QChar c)
{
    return c.unicode() == u'\r' || c.unicode() == u'\n';
}

} // namespace

TextFile::TextFile() = default;

TextFile::TextFile(const QString &path, Mode mode, TextCharsets charsets)
{
    Open(path, mode, charsets);
}

TextFile::~TextFile()
{
    Close();
}

void TextFile::Open(const QString &path, Mode mode, TextCharsets charsets)
{
    if (open_)
        Raise(errFileAlreadyOpen, QStringLiteral("file already open"));
    const QString p = NativePath(path);
    if (mode == Mode::Input) {
        // Input reads the whole file at once and keeps no handle open. All reading afterwards
        // works on text_ and pos_.
        std::tie(text_, encoding_) = DecodeFile(readAll(p), charsets);
        pos_ = 0;
    } else {
        // Only a writer that sees the whole text can choose its character set.
        if (charsets != TextCharsets::CP936Only)
            Raise(errBadFileMode, QStringLiteral("file not open for output"));
        encoding_ = TextEncoding::CP936;
        checkWritable(p);
        auto f = std::make_unique<QFile>(p);
        const QIODevice::OpenMode how = mode == Mode::Output ? (QIODevice::WriteOnly | QIODevice::Truncate)
                                                             : (QIODevice::WriteOnly | QIODevice::Append);
        if (!f->open(how))
            Raise(errPathAccess, p);
        // file_ is set only after a successful open, and the object is registered last, so a raise
        // leaves the object closed and unregistered.
        file_ = std::move(f);
    }
    mode_ = mode;
    open_ = true;
    std::lock_guard<std::mutex> g(registry().lock);
    registry().open.insert(this);
}

bool TextFile::IsOpen() const
{
    return open_;
}

void TextFile::requireInput() const
{
    if (!open_)
        Raise(errBadFileName, QStringLiteral("file not open"));
    if (mode_ != Mode::Input)
        Raise(errBadFileMode, QStringLiteral("file not open for input"));
}

void TextFile::requireOutput() const
{
    if (!open_)
        Raise(errBadFileName, QStringLiteral("file not open"));
    if (mode_ == Mode::Input)
        Raise(errBadFileMode, QStringLiteral("file not open for output"));
}

QString TextFile::LineInput()
{
    requireInput();
    // A text that ends in a line end yields no empty last line: for "x\r", the first call returns
    // "x" and leaves pos_ at 2, and the next call raises.
    if (pos_ >= text_.size())
        Raise(errInputPastEnd, QStringLiteral("input past end of file"));
    // Only CR ends a line. For "a\nb\r\nc", the calls return "a\nb" and then "c".
    const qsizetype cr = text_.indexOf(QLatin1Char('\r'), pos_);
    QString line;
    if (cr < 0) {
        line = text_.mid(pos_);
        pos_ = text_.size();
    } else {
        line = text_.mid(pos_, cr - pos_);
        pos_ = cr + 1;
        if (pos_ < text_.size() && text_[pos_].unicode() == u'\n')
            ++pos_;
    }
    return line;
}

void TextFile::consumeFieldEnd()
{
    // pos_ is at a comma, a line end or the end of the text.
    if (pos_ >= text_.size())
        return;
    const char16_t c = text_[pos_].unicode();
    ++pos_;
    if (c == u'\r' && pos_ < text_.size() && text_[pos_].unicode() == u'\n')
        ++pos_;
}

QString TextFile::InputField()
{
    requireInput();
    const qsizetype n = text_.size();
    // Leading spaces and tabs are skipped. If only blanks remain, the read is past the end.
    while (pos_ < n && isFieldBlank(text_[pos_]))
        ++pos_;
    if (pos_ >= n)
        Raise(errInputPastEnd, QStringLiteral("input past end of file"));

    QString field;
    if (text_[pos_].unicode() == u'"') {
        const qsizetype close = text_.indexOf(QLatin1Char('"'), pos_ + 1);
        // With no closing quote, the field is the rest of the text, line ends included.
        if (close < 0) {
            field = text_.mid(pos_ + 1);
            pos_ = n;
            return field;
        }
        field = text_.mid(pos_ + 1, close - pos_ - 1);
        pos_ = close + 1;
        // Text between the closing quote and the separator is skipped: `"ab"cd,e` gives "ab" and
        // stops at the comma.
        while (pos_ < n && text_[pos_].unicode() != u',' && !isLineEnd(text_[pos_]))
            ++pos_;
    } else {
        const qsizetype start = pos_;
        while (pos_ < n && text_[pos_].unicode() != u',' && !isLineEnd(text_[pos_]))
            ++pos_;
        qsizetype end = pos_;
        // Trailing blanks are trimmed: "  x  ," gives "x". At ",," the loop does not move, so the
        // field is "".
        while (end > start && isFieldBlank(text_[end - 1]))
            --end;
        field = text_.mid(start, end - start);
    }
    // Exactly one separator is consumed, so each comma ends one field, even an empty one.
    consumeFieldEnd();
    return field;
}

QStringList TextFile::Input(int n)
{
    QStringList out;
    // An n of 0 or below gives an empty list. A raise passes out of the loop, and the fields
    // already taken stay consumed.
    for (int i = 0; i < n; ++i)
        out.append(InputField());
    return out;
}

void TextFile::Input(std::initializer_list<QString *> vars)
{
    for (QString *v : vars)
        *v = InputField();
}

bool TextFile::Eof() const
{
    if (!open_)
        Raise(errBadFileName, QStringLiteral("file not open"));
    return mode_ != Mode::Input || pos_ >= text_.size();
}

void TextFile::Print(const QString &text)
{
    requireOutput();
    QByteArray bytes = ToCP936(text);
    bytes.append(kLineEnd);
    // A write that falls short raises errPathAccess.
    if (file_->write(bytes) != bytes.size())
        Raise(errPathAccess, file_->fileName());
}

void TextFile::PrintRaw(const QString &text)
{
    requireOutput();
    const QByteArray bytes = ToCP936(text);
    if (file_->write(bytes) != bytes.size())
        Raise(errPathAccess, file_->fileName());
}

void TextFile::Close()
{
    if (!open_)
        return;
    {
        std::lock_guard<std::mutex> g(registry().lock);
        registry().open.erase(this);
    }
    open_ = false;
    if (file_) {
        file_->close();
        file_.reset();
    }
    text_.clear();
    // squeeze also gives back the memory of the decoded text, which may be a whole file.
    text_.squeeze();
    pos_ = 0;
}

void CloseAllFiles()
{
    std::unordered_set<TextFile *> files;
    {
        std::lock_guard<std::mutex> g(registry().lock);
        // The set is taken out whole under the lock and the registry is left empty. The files are
        // then closed without holding the lock.
        files.swap(registry().open);
    }
    for (TextFile *f : files) {
        f->open_ = false;
        if (f->file_) {
            f->file_->close();
            f->file_.reset();
        }
        f->text_.clear();
        f->pos_ = 0;
    }
}

QString JoinLines(const QString &text)
{
    QString out;
    // The output never grows past the input, because characters are only dropped.
    out.reserve(text.size());
    const QChar *d = text.constData();
    const qsizetype n = text.size();
    qsizetype from = 0;
    while (from < n) {
        // "ab\r\ncd\re" gives "abcde". A lone LF stays in the text.
        qsizetype cr = text.indexOf(QLatin1Char('\r'), from);
        if (cr < 0) {
            out.append(d + from, n - from);
            break;
        }
        out.append(d + from, cr - from);
        from = cr + 1;
        if (from < n && d[from].unicode() == u'\n')
            ++from;
    }
    return out;
}

QString ReadJoinedLines(const QString &path)
{
    return JoinLines(FromCP936(readAll(NativePath(path))));
}

QStringList SplitLines(const QString &text)
{
    QStringList lines;
    const qsizetype n = text.size();
    qsizetype from = 0;
    while (from < n) {
        qsizetype end = from;
        while (end < n && !isLineEnd(text[end]))
            ++end;
        lines << text.mid(from, end - from);
        from = end + 1;
        // "a\n" gives one line, since from reaches n. For "a\n\r", the LF ends "a" and the CR then
        // ends an empty line, so the result is two lines.
        if (end + 1 < n && text[end] == QLatin1Char('\r') && text[end + 1] == QLatin1Char('\n'))
            ++from;
    }
    return lines;
}

QStringList ReadUserListLines(const QString &path)
{
    return SplitLines(FromCP936(readAll(NativePath(path))));
}

AtomicTextWriter::AtomicTextWriter(const QString &path, TextCharsets charsets) : charsets_(charsets)
{
    const QString p = NativePath(path);
    // The same checks as TextFile output run before the save opens, so the same errors are raised.
    checkWritable(p);
    file_ = std::make_unique<SafeSave>(p);
    if (!file_->Open())
        Raise(errPathAccess, p);
}

AtomicTextWriter::~AtomicTextWriter() = default; // an uncommitted save is cancelled

// Hands the pending bytes to the file once there are at least atLeast of them.
void AtomicTextWriter::writePending(qsizetype atLeast)
{
    // Empty pending bytes are never handed over, whatever atLeast is.
    if (pending_.size() < atLeast || pending_.isEmpty())
        return;
    const bool ok = file_->Write(pending_);
    // The pending bytes are cleared even when the write fails.
    pending_.clear();
    if (!ok)
        Raise(errDiskFull, file_->FileName());
}

namespace {
constexpr qsizetype kWritePiece = 64 * 1024;
}

void AtomicTextWriter::Print(const QString &text)
{
    add(text, kLineEnd);
}

void AtomicTextWriter::PrintRaw(const QString &text)
{
    add(text, {});
}

void AtomicTextWriter::add(const QString &text, QByteArrayView lineEnd)
{
    if (committed_ || file_->Failed())
        Raise(errBadFileName, QStringLiteral("file not open"));
    // With UTF-8 allowed, the character set depends on the whole text, so nothing is encoded until
    // Commit.
    if (charsets_ == TextCharsets::CP936OrUtf8) {
        held_ += text;
        // The bytes of the line end are appended as characters, CR LF when Print calls this.
        held_ += QLatin1StringView(lineEnd);
        return;
    }
    pending_ += ToCP936(text);
    pending_ += lineEnd;
    // Bytes go to the file once 64 KiB or more have gathered.
    writePending(kWritePiece);
}

void AtomicTextWriter::Commit()
{
    if (committed_)
        return;
    // committed_ is set before anything can raise, so a second Commit returns at once and a later
    // Print raises errBadFileName.
    committed_ = true;
    if (file_->Failed())
        Raise(errDiskFull, file_->FileName());
    if (charsets_ == TextCharsets::CP936OrUtf8) {
        // The whole held text is turned into the file's bytes here, all at once.
        pending_ = FileBytes(held_);
        held_.clear();
    }
    // An atLeast of 1 hands over whatever bytes remain.
    writePending(1);
    if (!file_->Commit())
        Raise(file_->Failed() ? errDiskFull : errPathAccess, file_->FileName());
}

} // namespace rt
