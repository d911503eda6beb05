// Profile strings: single keys of INI files in code page 936, or where the caller
// allows it (TextCharsets::CP936OrUtf8) in UTF-8.
//
// The file format, as these functions read and write it:
// - A line is cut at LF; a CR before the LF belongs to the line end. New lines are
//   written with CR LF.
// - A section line starts (after blanks) with "["; its name runs to the "]" (or to
//   the line's end), blanks trimmed at both ends.
// - A key line of a section holds "="; the key is the text before the first "=",
//   the value the text after it, both with blanks and tabs trimmed. A value wholly
//   enclosed in a matching pair of double or single quotes loses them when read.
// - Lines starting with ";" are comments; lines before the first section, lines
//   without "=" and any other junk are no keys. They are kept as they are when the
//   file is rewritten.
// - Section and key names compare without regard to letter case. The first section
//   and the first key of a name count; later ones are ignored.
//
// The character set: code page 936, whose two-byte characters may have a second byte
// that looks like "[" or "]" (which then ends no name). With CP936OrUtf8 a file that
// begins with the byte-order mark (EF BB BF) is UTF-8 after the mark, where no ASCII
// byte is ever part of a longer character, when those bytes are valid UTF-8; when they
// are not, each line is read in its own character set (filecharsets.h, LineEncodings: a
// line that reads both ways as the block it stands in, or as code page 936 where its
// UTF-8 reading is no title's), and the file is held in code page 936 where that holds
// its UTF-8 lines, else in UTF-8. While it stays code page 936 a write keeps every
// line's bytes (its UTF-8 lines behind the mark, which has the file read line by line
// again; without the mark where no such line is left, or where a line would read back
// otherwise behind it: the line written, or one that reads both ways whose block the
// write changed); while it stays UTF-8 a write keeps the bytes of a UTF-8 line with a
// damaged byte (read as U+FFFD) behind the mark where every other line reads back as
// UTF-8 there. Any other file is code page 936 as always (TextOfFile). A mark at the
// start of a later line (two files joined) is part of that line in either character
// set, so that line is never a section. A write whose new text (the value, and the key
// and the section where it adds them) code page 936 cannot hold turns such a file into
// UTF-8, the whole of it after the mark, each line's text as code page 936 read it; a
// code page 936 file is otherwise written byte for byte as it would be without the
// option, a mark before its text left out (where its text itself begins with the mark's
// bytes, after two marks, it is written in UTF-8: those bytes would read as the file's
// own mark). A UTF-8 file is written as a play list is (EncodingToWrite): in UTF-8
// again while any line of its text is what code page 936 cannot hold, else in code page
// 936 once more, a U+FFFD (a byte that was no UTF-8 when the file turned UTF-8) as "?".
// With CP936Only (the default) every file is code page 936, the mark just three bytes
// of its first line, and a character the code page cannot hold is written as "?".
#pragma once

#include "platform/filecharsets.h"

#include <QByteArray>
#include <QString>
#include <QVector>

namespace rt {

// The value of key in section of the file at path, or defaultValue when the file,
// the section or the key is missing. The answer is cut to size - 1 bytes of code
// page 936, never leaving half of a two-byte character; a size below 2 gives "".
// When the file is UTF-8 the answer (the default too) is cut to as many whole
// characters as take at most size - 1 bytes in code page 936, a character the code
// page cannot hold counting as one byte.
QString GetPrivateProfileString(const QString &section, const QString &key, const QString &defaultValue, int size,
                                const QString &path, TextCharsets charsets = TextCharsets::CP936Only);

// An INI file held in memory: Set changes the held text exactly as
// WritePrivateProfileString changes the file, so that many keys can be composed and
// the file replaced once (Bytes is the whole new text).
class ProfileDocument {
public:
    explicit ProfileDocument(TextCharsets charsets = TextCharsets::CP936Only) : charsets_(charsets) {}

    // Reads the file; a missing file is an empty document (in code page 936). False
    // when the file is there but cannot be read (nothing may then be written over it).
    bool Load(const QString &path);
    // Sets key=value in section (as WritePrivateProfileString does); False for an
    // empty section or key name.
    bool Set(const QString &section, const QString &key, const QString &value);
    QByteArray Bytes() const;

    struct Line {
        QByteArray text; // without its line end
        QByteArray end;  // "\r\n", "\n" or "" (the last line of a file without a final break)
        // A UTF-8 line of a file read line by line that the file has otherwise than
        // held (held in code page 936, or with a damaged byte held as U+FFFD): the
        // file's bytes, written as they stand while the line is unchanged.
        QByteArray inFile;
    };

private:
    void becomeUtf8();
    bool keepsLinesAsInFile(const QByteArray &written) const;

    TextCharsets charsets_;
    TextEncoding encoding_ = TextEncoding::CP936;
    QVector<Line> lines_; // in encoding_ (a UTF-8 document without its mark)
};

// Writes key=value into section of the file at path: an existing key's value is
// replaced where the key stands (its name keeps its spelling), a missing key is
// added after the last line of its section, a missing section is added at the end
// of the file, and a missing file is created (its folder must exist). Line breaks
// in the value are written as blanks, so that one write sets one key. The file is
// replaced atomically, every byte checked: a save that falls short leaves the old file
// whole. False when the file cannot be written or the section or key name is empty.
bool WritePrivateProfileString(const QString &section, const QString &key, const QString &value, const QString &path,
                               TextCharsets charsets = TextCharsets::CP936Only);

// The whole number at the start of the key's value (blanks, then an optional sign
// and decimal digits; 0 when the value does not start with a number), or
// defaultValue when the key is missing or its value is empty.
int GetPrivateProfileInt(const QString &section, const QString &key, int defaultValue, const QString &path,
                         TextCharsets charsets = TextCharsets::CP936Only);

} // namespace rt
