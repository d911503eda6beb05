// The program's routines over the ID3v1 trailer of an MP3 file (its layout, and how
// its bytes are read from a file and written into it: platform/id3v1.h). A field's
// text is read from its bytes as the player reads an ID3v1 field
// (rt::Id3v1FieldText: up to its first NUL, UTF-8 or code page 936 by one rule), and a
// text is stored as rt::Id3v1FieldBytes stores a typed one (in the first of code page
// 936, UTF-8 and Latin-1 that holds it whole in its field and reads back as it, filled
// with blanks; where none does, cut to the field's size, code page 936 also inside a
// double-byte character).
//
// The routines keep no state and no file open between calls. They read and write the
// trailer through the id3 functions (platform/id3v1.h), which change only the trailer,
// in the file itself, and give a file whose save fails on the way back what it had.
#pragma once

#include "platform/id3v1.h"

#include <QString>
#include <QtGlobal>

// 1 the file ends in a trailer ("TAG", upper case, 128 bytes from the end), 0 it does
// not (also a file shorter than 128 bytes), 2 it cannot be opened for reading (missing,
// unreadable, not a regular file).
int CheckID3Tag(const QString &Path);

// Reads the trailer of a file that can be opened. Title, artist, album and comment come
// back as the player reads them, without the blanks at both ends; the year as the
// player reads it. A file that ends in no trailer (also one shorter than 128 bytes)
// gives empty texts and genre 255, never its audio's last bytes as text. False, with
// the arguments unchanged, when the file cannot be opened.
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
