// Code page 936, the character set of the program's own files, of the web pages it
// reads and of ID3v1 fields. Conversions go through glibc iconv ("CP936").
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <optional>

namespace rt {

// Bytes to text. An invalid or truncated byte sequence becomes U+FFFD and decoding
// goes on with the next byte; nothing throws and nothing is cut short.
QString FromCP936(QByteArrayView bytes);

// Bytes as code page 936 text where it reads them whole: every byte valid, and no
// character of the private use area, where it puts the pairs of the rows GB2312 leaves
// empty; nothing otherwise.
std::optional<QString> FromCP936Whole(QByteArrayView bytes);

// Text to bytes. A character the code page cannot hold is written as "?".
QByteArray ToCP936(QStringView text);

// How CP936Holds counts U+FFFD, the character that reading puts for a byte that is not
// valid in a file's character set: as a character the code page lacks, or as held
// (ToCP936 writes it "?", as it always did).
enum class ReplacementCharacter { NotHeld, HeldAsQuestionMark };

// True when code page 936 holds every character of the text: ToCP936 gives bytes
// that read back as the very text. The answer comes at the first character the code
// page cannot hold.
bool CP936Holds(QStringView text, ReplacementCharacter replacement = ReplacementCharacter::NotHeld);

// The start of the text, in whole characters (a surrogate pair is one), whose bytes
// in an encoding (code page 936 unless another is given) take at most size bytes; a
// character code page 936 cannot hold counts as the one "?" it becomes.
QStringView WholeCharactersWithin(QStringView text, qsizetype size, QByteArray (*encode)(QStringView) = ToCP936);

// Number of bytes the text takes in code page 936 (a character it cannot hold counts
// as the one "?" it becomes).
qsizetype CP936Length(QStringView text);

// Percent-encodes a value put into a query: the value's code page 936 bytes, with
// A-Z a-z 0-9 - _ . ~ kept and every other byte (the blank too) written as %XX.
QString PercentEncodeCP936(QStringView value);

// An address as it goes out: every character of its query (after the first "?" that
// comes before any "#", up to that "#") that is not ASCII becomes its code page 936
// bytes, percent-encoded as above; everything else (ASCII, escapes already in it, the
// path, the fragment) stays as it is. Text that pages put into addresses reaches the
// sites in their own code page.
QString QueryToCP936(QStringView address);

} // namespace rt
