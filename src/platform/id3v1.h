// The layout of the ID3v1 trailer of an MP3 file: its last 128 bytes, "TAG" followed
// by title, artist and album (30 bytes each), year (4), comment (30) and the genre
// byte. Texts are code page 936 bytes.
#pragma once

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

} // namespace id3
