// The character sets the program's own files are kept in: code page 936, as always,
// and for the files that keep the user's or the web's text (the play lists and the
// configuration) UTF-8 after its byte-order mark where code page 936 cannot hold that
// text. textfile.h and profile.h say how each is read and written; the reading and the
// choice of the character set for a write, which both share, stand here.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringView>

namespace rt {

// The character sets a file may be kept in.
enum class TextCharsets {
    CP936Only,   // every file of the program but the play lists and the configuration
    CP936OrUtf8, // the play lists and the configuration
};

// The character set a file was read in.
enum class TextEncoding { CP936, Utf8 };

// The byte-order mark that begins a UTF-8 file.
inline constexpr QByteArrayView kUtf8Mark("\xEF\xBB\xBF");

// How the lines of a file's text are read: all in its character set, or each in its
// own (LineEncodings).
enum class LineCharsets { AllAlike, EachItsOwn };

// The text of a file's bytes as it is read: its bytes and their character set (code
// page 936 where its lines are read each in its own).
struct FileText {
    TextEncoding encoding;
    QByteArrayView bytes;
    LineCharsets lines = LineCharsets::AllAlike;
};

// How a file of these bytes is read. Where the file may be UTF-8 and begins with the
// mark, its text is the bytes after the mark: UTF-8 when they are valid UTF-8, else
// each line in its own character set (LineEncodings: older code page 936 rows behind the
// mark of a newer list, newer rows with a damaged byte, or a code page 936 file an
// editor marked). Any other file is code page 936 throughout, a mark and all.
FileText TextOfFile(QByteArrayView bytes, TextCharsets charsets);

// The text of a file as TextOfFile reads it.
QString DecodeFileText(const FileText &file);

// What a line of a file read line by line (one that begins with the mark and is not
// valid UTF-8 throughout) says of its character set by itself.
enum class LineReading {
    Either,   // no byte above 0x7F: it reads alike in both, and says nothing
    BothWays, // valid UTF-8 that code page 936 reads as its own text too (ReadingOfLine)
    BothWaysCP936, // the same, but its UTF-8 reading is no title's: code page 936
    Utf8,     // UTF-8 only
    CP936,    // code page 936 only
};

// The reading of a line by itself:
// - a line of valid UTF-8 that holds bytes above 0x7F is UTF-8, but where all of them
//   stand in two-byte sequences that code page 936 reads whole as characters of its own
//   (no U+FFFD, no private use) and the tag text rule does not read them as UTF-8
//   (rt::ReadsAsUtf8): then it reads both ways. Code page 936's short texts form such
//   sequences ("路" is C2 B7, "·" in UTF-8; "小路" is "С·"), and so do UTF-8 rows whose
//   one letter above ASCII stands alone ("O Amor é Lindo" is "O Amor 茅 Lindo" in code
//   page 936, "© 2001" "漏 2001"), while "Björk" is UTF-8. Where its UTF-8 reading holds
//   a character beyond Latin-1 as no title holds one, as code page 936's short texts form
//   them, it reads as code page 936 (BothWaysCP936): one beside a character above ASCII
//   of another kind (a Latin-1 sign, a letter or mark of another alphabet: "小路" is
//   "С·", "未知" "δ֪", "盛怒" "ʢŭ", "鹿皮" "¹Ƥ"), or a Latin or IPA letter that is a whole
//   field ("牡" is "ĵ" between a row's quotes). A lone Greek or Cyrillic letter ("Ω")
//   and lines whose UTF-8 reading stays within Latin-1 ("路" is "·") read both ways;
// - a line that is no valid UTF-8 is UTF-8 where more of its bytes above 0x7F stand in
//   valid UTF-8 sequences than not (a mark's three bytes, where two files were joined,
//   counting as neither), those sequences (each damaged byte taken as "?") would not
//   read both ways, and code page 936 does not read the line whole (an older code page
//   936 row does), but where the line is Western letters typed in Latin-1 into UTF-8
//   text, which code page 936 pairs as readily: every valid sequence a letter of U+00C0
//   to U+017F (not "×", "÷" or "ĸ"), every damaged byte a Latin-1 letter between ASCII
//   bytes, a lower-case one never right before an ASCII capital. So a newer row with a
//   damaged byte keeps its other letters ("Caf" E9 beside "Björk", a "晴天" cut to E6
//   99 B4 E5 A4 beside "周杰伦"), the damaged bytes reading as U+FFFD;
// - any other line is code page 936.
LineReading ReadingOfLine(QByteArrayView line);

// The character sets of the lines of a file read line by line, in their order. Such a
// file comes from one whole list appended to another (an older code page 936 list to a
// newer UTF-8 one, or the other way round), so its lines stand in blocks: a line that
// reads one way only (ReadingOfLine) reads so, and a line that reads both ways takes
// the character set of the nearest line before it that reads one way only, else of the
// nearest after it, else UTF-8 (the file's mark says so). A line that reads as
// BothWaysCP936 is code page 936, and counts as such a line for the lines after it, not
// for those before it, which may end the block before it: so the older block that it
// begins reads as code page 936 from it on. Lines of ASCII alone (empty ones too) read
// alike either way: they are passed over in that search, and given code page 936. So
// a row of a block reads as its block, but where a block begins with rows that read
// both ways: those read as the block before it.
QList<TextEncoding> LineEncodings(const QList<QByteArrayView> &lines);

// The text of bytes in a character set: a byte that is not valid in it reads as
// U+FFFD and the rest follows. A U+FEFF stays where it stands, at the start too (a
// second mark, where two files were joined): only TextOfFile leaves out the file's own.
QString DecodeText(QByteArrayView bytes, TextEncoding encoding);

// The character set a whole text is written in where the file may be UTF-8: code page
// 936 when it holds every line of it, else UTF-8. A U+FFFD (what reading put for a
// byte that was not valid) counts as held: it is written "?" as it always was, so that
// an older code page 936 file with such a byte stays code page 936. Decided line by
// line, up to the first line code page 936 cannot hold. A text whose code page 936
// bytes would begin with the mark's bytes (one read after two marks) is UTF-8 too:
// reading would leave them out as the file's own mark.
TextEncoding EncodingToWrite(QStringView text);

// The bytes of a whole file of that text that may be UTF-8, in the character set
// EncodingToWrite chooses (UTF-8 after the mark).
QByteArray FileBytes(QStringView text);

} // namespace rt
