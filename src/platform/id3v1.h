// The layout of the ID3v1 trailer of an MP3 file: its last 128 bytes, "TAG" followed
// by title, artist and album (30 bytes each), year (4), comment (30) and the genre
// byte. Texts are code page 936 bytes.
#pragma once

#include <QByteArray>

namespace id3 {

inline constexpr int kTrailerSize = 128;
inline constexpr int kTextSize = 30;
inline constexpr int kYearSize = 4;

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

} // namespace id3
