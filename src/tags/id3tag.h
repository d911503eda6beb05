// The ID3v1 trailer of an MP3 file: the last 128 bytes, "TAG" followed by title,
// artist and album (30 bytes each), year (4), comment (30) and the genre byte. A
// field's text is read from its bytes as the player reads an ID3v1 field
// (rt::Id3v1FieldText: up to its first NUL, UTF-8 or code page 936 by one rule), and a
// text is stored as rt::Id3v1FieldBytes stores a typed one (code page 936 cut or filled
// with blanks to its field's size, also inside a double-byte character; UTF-8 where
// code page 936 would not read back as the text).
//
// The routines keep no state and no file open between calls. A file shorter than 128
// bytes has no trailer. Writing changes only the trailer, in the file itself: the old
// one is overwritten in place, a new one is appended, a removal cuts the file; the
// audio bytes are never written, so the file keeps its inode, hard links, owner and
// permissions, and needs no room for a copy. Every write is checked and the file is
// flushed to disk before a save counts as done; a save that fails on the way (a full
// disk) gives the file back what it had: an append is cut back to the old length, an
// overwritten trailer gets its old bytes back. A symbolic link is followed (the file
// it names is written, the link stays). A file the user may not write (also one
// without any write permission, whoever the user is) is refused and left alone; so is
// anything that is not a regular file.
#pragma once

#include "platform/id3v1.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <array>
#include <functional>
#include <optional>

namespace id3 {

// The genre number that means "no genre".
inline constexpr quint8 kNoGenre = 255;

// A trailer's fields as the bytes it holds for them: the five texts in the trailer's
// order (title, artist, album, year, comment; kTextFields) and the genre byte.
struct FieldBytes {
    std::array<QByteArray, kTextFieldCount> text;
    quint8 genre = kNoGenre;
};

} // namespace id3

// 1 the file ends in a trailer ("TAG", upper case, 128 bytes from the end), 0 it does
// not (also a file shorter than 128 bytes), 2 it cannot be opened for reading (missing,
// unreadable, not a regular file).
int CheckID3Tag(const QString &Path);

// Reads the last 125 bytes of a file that can be opened (with or without "TAG" before
// them). Title, artist, album and comment come back as the player reads them, without
// the blanks at both ends; the year as the player reads it. A file shorter than 128
// bytes gives empty texts and genre 255. False, with the arguments unchanged, when
// the file cannot be opened.
bool ReadID3Tag(const QString &Path, QString &Title, QString &Artist, QString &Album, QString &Year, QString &Comment,
                quint8 &Genre);

// Writes the trailer, each text stored as rt::Id3v1FieldBytes stores a typed one: over
// the old one (the file keeps its length) or appended (the file grows by 128 bytes).
// True only when all of it was written and flushed to disk.
bool WriteID3Tag(const QString &Path, const QString &Title, const QString &Artist, const QString &Album,
                 const QString &Year, const QString &Comment, quint8 Genre);

// Cuts the trailer off. True when there was none (or the file cannot be read: nothing
// is done) and when it was removed; False when it could not be removed.
bool RemoveID3Tag(const QString &Path);

// The genre's name: 0..147 the table's names (gaps between words are three blanks),
// 255 "None", other numbers "".
QString GenreName(quint8 Genre);

namespace id3 {

// The fields of the last 125 bytes of a file that can be opened (with or without
// "TAG" before them), each text field its bytes as the file holds them (NUL bytes and
// blanks included). A file shorter than 128 bytes gives empty texts and genre 255.
// Nothing when the file cannot be opened. ReadID3Tag reads the file through it.
std::optional<FieldBytes> ReadFieldBytes(const QString &Path);

// Writes a trailer holding the fields' bytes as WriteID3Tag writes one (over the old
// trailer or appended; each text field filled with blanks and cut at its size).
bool WriteFieldBytes(const QString &Path, const FieldBytes &Fields);

// The 128 bytes of a trailer holding the fields' bytes.
QByteArray TrailerBytes(const FieldBytes &Fields);

// The 128 bytes WriteID3Tag writes for these fields.
QByteArray TrailerBytes(const QString &Title, const QString &Artist, const QString &Album, const QString &Year,
                        const QString &Comment, quint8 Genre);

// Test seam: called before every step of a save that a full disk can fail (each
// write into the file, its cut, its flush to disk) with its running number (0 for the
// first); returning False makes that step fail. An empty function restores normal
// writing.
void SetWriteFaultHook(std::function<bool(int writeIndex)> hook);

} // namespace id3
