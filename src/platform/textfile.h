// The program's text files: code page 936 bytes with CR LF line ends. The play lists
// may be UTF-8 instead (TextCharsets::CP936OrUtf8): code page 936 where it holds every
// line of the file's text, so that such a file is written byte for byte as it always
// was, else UTF-8 after its byte-order mark (EF BB BF), so that no letter is lost; a
// U+FFFD that reading put for a byte that was not valid counts as held and is written
// "?" (filecharsets.h, EncodingToWrite). Such a file that begins with the mark reads as
// UTF-8 (without the mark) when the bytes after the mark are valid UTF-8, else each
// line in its own character set (LineEncodings: older rows appended to a newer list,
// newer rows with a damaged byte, a row that reads both ways as its block, or as code
// page 936 where its UTF-8 reading is no title's); any other file reads as code page
// 936 (TextOfFile). A later mark stays in the text as U+FEFF, but for one right after
// the file's own. The configuration file may be UTF-8 too: profile.h says how its keys
// are read and written.
//
// Reading: a line ends at CR or at CR LF; a lone LF is part of the text. Fields
// (InputField) are separated by commas and line ends; a field that begins with a
// double quote (after leading blanks) ends at the next double quote, and whatever
// follows the quote up to the next comma or line end is dropped; any other field ends
// at the next comma or line end, without its leading and trailing blanks. For fields a
// lone LF ends a field as CR does. Bytes that are not valid in the file's character
// set read as U+FFFD and the rest of the text follows.
//
// Writing: Print writes the text and CR LF; in code page 936 alone, a character the
// code page cannot hold is written as "?".
//
// Failures raise rt::RuntimeError: errBadFileName for an empty path, errFileNotFound
// for a missing file opened for input, errPathNotFound for a missing folder,
// errPathAccess for a file that cannot be opened, errBadFileMode for reading a file
// open for writing or the other way round (and for a TextFile opened for writing in
// code page 936 or UTF-8, which only AtomicTextWriter writes), errBadFileName for
// using a file that is not open, errInputPastEnd for reading past the end.
// A path written with "\" is taken with "/".
#pragma once

#include "platform/filecharsets.h"
#include "platform/rterror.h"
#include "platform/savefile.h"

#include <QString>
#include <QStringList>
#include <initializer_list>
#include <memory>

class QFile;

namespace rt {

class TextFile {
public:
    enum class Mode { Input, Output, Append };

    TextFile();
    TextFile(const QString &path, Mode mode,
             TextCharsets charsets = TextCharsets::CP936Only); // opens at once
    ~TextFile();
    TextFile(const TextFile &) = delete;
    TextFile &operator=(const TextFile &) = delete;

    // Opens the file (Output empties or creates it, Append creates it or writes at
    // its end). A file already open here raises errFileAlreadyOpen.
    void Open(const QString &path, Mode mode, TextCharsets charsets = TextCharsets::CP936Only);
    bool IsOpen() const;
    Mode OpenMode() const { return mode_; }
    // The character set the open file is read in (for a file open for writing: code
    // page 936).
    TextEncoding Encoding() const { return encoding_; }

    // The next line without its line end.
    QString LineInput();
    // The next field.
    QString InputField();
    // The next n fields. A failure on the k-th field leaves the earlier ones read.
    QStringList Input(int n);
    // Reads one field into each variable in turn, as far as the fields go (the
    // variables before a failure keep what they got).
    void Input(std::initializer_list<QString *> vars);

    // True when nothing is left to read (for a file open for writing: always true).
    bool Eof() const;

    // Writes text followed by CR LF / text alone.
    void Print(const QString &text = QString());
    void PrintRaw(const QString &text);

    // Flushes and closes; closing a closed file does nothing.
    void Close();

private:
    friend void CloseAllFiles();
    void requireInput() const;
    void requireOutput() const;
    void consumeFieldEnd();

    Mode mode_ = Mode::Input;
    TextEncoding encoding_ = TextEncoding::CP936;
    bool open_ = false;
    QString text_; // the whole file, decoded (input)
    qsizetype pos_ = 0; // next character to read (input)
    std::unique_ptr<QFile> file_; // output and append
};

// Closes every file the program holds open.
void CloseAllFiles();

// The lines of a text joined without separators, the way the page readers read a
// fetched page: every CR is dropped, and so is an LF right after a CR.
QString JoinLines(const QString &text);
// The lines of the file (code page 936) joined as JoinLines joins them. Raises as
// TextFile::Open does for input.
QString ReadJoinedLines(const QString &path);

// The lines of a text written by hand or by other programs (the user's list files,
// lyrics files): a line ends at CR, CR LF or a lone LF, and a line end that ends the
// text ends its last line ("a\n" is one line, "a\n\r" two).
QStringList SplitLines(const QString &text);

// Every line of a file written by hand on this system or by other programs (the
// user's local chart list and radio list, the video site's path script), as SplitLines
// cuts its text. The program's own files keep a lone LF in the line (LineInput). Raises as TextFile::Open does for
// input; the file is closed whichever way the reading ends.
QStringList ReadUserListLines(const QString &path);

// Writes a whole file anew, atomically: the old file stays as it was until Commit
// replaces it. Same format as TextFile. Without Commit nothing changes. Every write is
// checked: a write that falls short (a full disk) raises errDiskFull and cancels the
// save, and so does a Commit that finds any shortfall; the old file then stays whole.
// In code page 936 alone the text goes to the file in pieces as it comes, so Print
// may raise so; a file that may be UTF-8 is held whole until Commit, which chooses its
// character set and writes it, and is the only step that raises errDiskFull.
class AtomicTextWriter {
public:
    // Raises as TextFile::Open for output.
    explicit AtomicTextWriter(const QString &path, TextCharsets charsets = TextCharsets::CP936Only);
    ~AtomicTextWriter();
    AtomicTextWriter(const AtomicTextWriter &) = delete;
    AtomicTextWriter &operator=(const AtomicTextWriter &) = delete;

    void Print(const QString &text = QString());
    void PrintRaw(const QString &text);
    // Replaces the file; raises errDiskFull when a write fell short and errPathAccess
    // when the replacement fails (the old file stays either way).
    void Commit();

private:
    void add(const QString &text, QByteArrayView lineEnd);
    void writePending(qsizetype atLeast);

    std::unique_ptr<SafeSave> file_;
    TextCharsets charsets_;
    QString held_; // the whole text, until Commit (CP936OrUtf8)
    QByteArray pending_; // bytes not yet handed to the file
    bool committed_ = false;
};

} // namespace rt
