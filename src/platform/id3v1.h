// The ID3v1 trailer of an MP3 file: its layout (the last 128 bytes, "TAG" followed by
// title, artist and album (30 bytes each), year (4), comment (30) and the genre byte),
// and its fields' bytes read from a file and written into it. A text's bytes are read
// and made by the player's rule (tagtext.h: rt::Id3v1FieldText, rt::Id3v1FieldBytes).
//
// The functions keep no state and no file open between calls. A file shorter than 128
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

#include "tagtext.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <QtGlobal>
#include <array>
#include <functional>
#include <optional>
#include <sys/types.h>

namespace id3 {

inline constexpr int kTrailerSize = 128;
inline constexpr int kTextSize = 30;
inline constexpr int kYearSize = 4;

// The marker a trailer begins with, in upper case.
inline constexpr QByteArrayView kMarker("TAG");

// Whether a file's last 128 bytes are a trailer: they begin with the marker.
inline bool IsTrailer(QByteArrayView last128)
{
    return last128.size() == kTrailerSize && last128.startsWith(kMarker);
}

// Where each field begins in the trailer.
inline constexpr int kTitleAt = 3; // after "TAG"
inline constexpr int kArtistAt = kTitleAt + kTextSize;
inline constexpr int kAlbumAt = kArtistAt + kTextSize;
inline constexpr int kYearAt = kAlbumAt + kTextSize;
inline constexpr int kCommentAt = kYearAt + kYearSize;
inline constexpr int kGenreAt = kCommentAt + kTextSize;
static_assert(kGenreAt == kTrailerSize - 1);

// The five text fields in the trailer's order (title, artist, album, year, comment):
// where each begins and how many bytes it holds.
enum TextField { kTitle, kArtist, kAlbum, kYear, kComment };
inline constexpr int kTextFieldCount = 5;
inline constexpr struct {
    int at, size;
} kTextFields[kTextFieldCount] = {
    {kTitleAt, kTextSize}, {kArtistAt, kTextSize}, {kAlbumAt, kTextSize}, {kYearAt, kYearSize}, {kCommentAt, kTextSize},
};

// The bytes a field of the size stores for these: blanks added behind them and
// exactly the first size bytes kept (a longer text is cut at the byte limit, also
// inside a character; the filler is always the blank, never NUL).
inline QByteArray Filled(QByteArray bytes, int size)
{
    bytes.append(QByteArray(size, ' '));
    bytes.truncate(size);
    return bytes;
}

// ID3v1.1: a comment of at most 28 bytes, a NUL in the comment field's byte 28 (the
// trailer's byte 125) and the song's track number in its byte 29 (byte 126).
inline constexpr int kTrackCommentSize = 28;

// Whether a comment field's 30 bytes hold a track number: a NUL in byte 28 and a
// number other than 0 in byte 29.
bool HoldsTrackNumber(QByteArrayView comment);

// The bytes a comment field stores for a typed comment over the field's bytes in a
// trailer: where those hold a track number and a character set holds the whole typed
// comment in 28 bytes (rt::Id3v1WholeFieldBytes), those 28 bytes, then the NUL and the
// track number as they were; else the comment as rt::Id3v1FieldBytes stores it in 30
// bytes; in a tag of the character set.
QByteArray CommentBytes(QStringView typed, QByteArrayView inTrailer, rt::TagCharset tag = rt::TagCharset::Unsaid);

// The genre number that means "no genre".
inline constexpr quint8 kNoGenre = 255;

// A trailer's fields as the bytes it holds for them: the five texts in the trailer's
// order (title, artist, album, year, comment; kTextFields) and the genre byte.
struct FieldBytes {
    std::array<QByteArray, kTextFieldCount> text;
    quint8 genre = kNoGenre;
};

// The fields of a file's last 128 bytes, whether or not they begin with "TAG": each
// text field its bytes as they stand (NUL bytes and blanks included), and the genre
// byte. The bytes are 128 (kTrailerSize).
FieldBytes FieldsOf(QByteArrayView last128);

// The character set a trailer's text fields say (rt::TagCharsetOf), which each of them
// reads in (rt::Id3v1FieldText).
rt::TagCharset TrailerCharset(const FieldBytes &fields);

// The character set the trailer's text fields but one say: the one a text typed into
// that field is stored in (rt::Id3v1FieldBytes).
rt::TagCharset OtherFieldsCharset(const FieldBytes &fields, TextField field);

// Whether the open file of the size ends in a trailer ("TAG", upper case, 128 bytes
// from the end); false also when it cannot be read.
bool EndsInTrailer(int fd, off_t size);

// The fields of the trailer of a file that can be opened, each text field its bytes as
// the file holds them (NUL bytes and blanks included). A file that ends in no trailer
// (also one shorter than 128 bytes) gives empty texts and genre 255: its last bytes are
// audio, no text. Nothing when the file cannot be opened. ReadID3Tag reads the file
// through it.
std::optional<FieldBytes> ReadFieldBytes(const QString &Path);

// Stores a typed text of a field (TextField) in a tag of the character set.
using FieldStore = std::function<QByteArray(int field, rt::TagCharset tag)>;

// The fields a save stores: a field left as it was its kept bytes, a typed one as store
// stores it. Of these ways, the one whose tag reads the most fields as their texts
// (typed, or as shown; blanks at both ends aside), the first of them where several do:
// where a typed text holds a letter only Windows-1252 holds (rt::HoldsWesternOnlyLetter)
// and no field is Chinese with each typed one stored alone, every typed one that
// Windows-1252 holds in a Western tag (rt::TagCharset::Western: in that Latin-1, as
// Western taggers read it, where it fits); each typed one in the character set the
// tag's other fields say (OtherFieldsCharset of the fields with each typed one stored
// alone, rt::TagCharset::Unsaid); each stored alone; the same as the second, but that a
// typed text stored alone as plainly Chinese code page 936 beside no Chinese field is in
// UTF-8 where that holds it whole (so that the tag does not turn Chinese).
FieldBytes StoredFields(const std::array<QString, kTextFieldCount> &texts, const FieldBytes &kept,
                        const std::array<bool, kTextFieldCount> &typed, const FieldStore &store);

// The fields a save stores for the texts: each as a typed text is stored
// (rt::Id3v1FieldBytes: code page 936, UTF-8 or Latin-1, whichever reads back as the
// text first), as StoredFields stores them.
FieldBytes TypedFields(const QString &title, const QString &artist, const QString &album, const QString &year,
                       const QString &comment, quint8 genre);

// Writes a trailer holding the fields' bytes: over the old trailer (the file keeps its
// length) or appended (the file grows by 128 bytes); each text field filled with
// blanks and cut at its size. True only when all of it was written and flushed to
// disk.
bool WriteFieldBytes(const QString &Path, const FieldBytes &Fields);

// Cuts the trailer off the file, when it has one, and flushes it to disk. False when
// the file cannot be opened for writing or the cut fails (the trailer then stays).
bool CutTrailer(const QString &path);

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
