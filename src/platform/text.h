// The text operations of the program: positions, cuts, drops, trims, case mapping,
// splitting and replacing, with the failure rules the page readers rely on.
//
// Positions count from 1; a marker that does not occur is at position 0. Every
// character is one UTF-16 unit of the QString. A failure raises
// rt::RuntimeError(errInvalidCall) and changes nothing (the arguments are never
// modified before the check).
//
// Dropping from the front of a long page is cheap when the page is handed over:
//
//     page = rt::Drop(std::move(page), n);
//
// The moved-in string is not shared with anyone, so removing its first n characters
// only moves the start of the text forward; nothing is copied. Passing a copy
// (rt::Drop(page, n) without the move, while page stays in use) copies the rest.
#pragma once

#include <QString>
#include <QStringList>

namespace rt {

// Number of characters.
inline qsizetype Len(const QString &s)
{
    return s.size();
}

// Position of the first m in s, from 1; 0 when m does not occur. The search starts
// at position start (start < 1 fails). An empty m is found at start when start is
// within s, else 0. A start past the end gives 0.
qsizetype InStr(const QString &s, const QString &m);
qsizetype InStr(qsizetype start, const QString &s, const QString &m);

// Position of the last m in s that ends at or before position start (-1: the end of
// s); 0 when absent. start of 0 or below -1 fails; a start past the end gives 0. An
// empty m is found at start (at Len(s) for -1).
qsizetype InStrRev(const QString &s, const QString &m, qsizetype start = -1);

// The first n characters: n >= Len(s) gives s; n < 0 fails.
QString Left(const QString &s, qsizetype n);
// The last n characters: n >= Len(s) gives s; n < 0 fails.
QString Right(const QString &s, qsizetype n);
// The characters from position start to the end (start < 1 fails; past the end "").
QString Mid(const QString &s, qsizetype start);
// n characters from position start: start < 1 or n < 0 fails; start past the end
// gives ""; fewer than n characters left gives the rest.
QString Mid(const QString &s, qsizetype start, qsizetype n);

// s without its first n characters: n <= 0 gives s unchanged, n == Len(s) gives "",
// n > Len(s) fails. See the note at the top for the cheap form.
QString Drop(QString s, qsizetype n);

// Without leading / trailing / both blanks (U+0020 only; tabs and line ends stay).
QString LTrim(const QString &s);
QString RTrim(const QString &s);
QString Trim(const QString &s);

// Case mapping that turns every character into exactly one character, so that a
// position in the mapped copy is the same position in the unmapped text.
QString UCase(const QString &s);
QString LCase(const QString &s);

// The pieces between the delimiters, in order, empty pieces kept. "" gives no pieces;
// an empty delimiter gives s as the only piece.
QStringList Split(const QString &s, const QString &delim);

// Every find replaced by repl (case-sensitive). An empty find leaves s unchanged.
QString Replace(const QString &s, const QString &find, const QString &repl);

// n blanks / n copies of ch (n < 0 fails).
QString Space(qsizetype n);
QString String(qsizetype n, QChar ch);

// The character with the given code page 936 code (0..255 one byte, larger values a
// lead and a trail byte; -32768..-1 are the same codes read as 16-bit). Outside
// -32768..65535 fails.
QString Chr(int code);
// The character with the given UTF-16 unit (-32768..65535, negatives as 16-bit).
QString ChrW(int code);
// The code page 936 code of the first character, as a 16-bit Integer (two-byte
// codes at or above 0x8000 come out negative). "" fails.
int Asc(const QString &s);
// The UTF-16 unit of the first character, as a 16-bit Integer. "" fails.
int AscW(const QString &s);

} // namespace rt
