// Media clips made at test time.
#pragma once

#include <QString>

// A mono 16-bit PCM WAV of a quiet 440 Hz tone, seconds long, written as dir/name.
// Returns its path ("" when it cannot be written).
QString MakeWavClip(const QString &dir, double seconds, const QString &name = QStringLiteral("clip.wav"));

// The same WAV, with a RIFF INFO list after its sound holding the title (INAM) and the
// artist (IART) as the bytes given (the way taggers write it, commonly UTF-8).
QString MakeWavClipWithInfo(const QString &dir, double seconds, const QByteArray &title, const QByteArray &artist,
                            const QString &name = QStringLiteral("info.wav"));

// A FLAC file of silence, about seconds long (whole blocks of 4096 samples), whose
// Vorbis comments hold the title and the artist (UTF-8, as the format has them).
QString MakeFlacClip(const QString &dir, double seconds, const QString &title, const QString &artist,
                     const QString &name = QStringLiteral("clip.flac"));

// How a tag's text is written: code page 936, UTF-8 or Latin-1 bytes (in an ID3v2.3
// frame, one marked Latin-1; Latin-1 as Western taggers write it, Windows-1252, whose
// punctuation stands at 0x80 to 0x9F), or UTF-16 in a frame marked so (no ID3v1 form).
enum class Id3TextBytes { CodePage936, Utf8, Latin1, Utf16 };

// An MP3 of the same tone made with lame, tagged with an ID3v2.3 tag whose title and
// artist are written as code page 936 bytes in frames marked Latin-1 (the way
// Chinese songs are commonly tagged; plain ASCII reads the same either way), as
// UTF-8 or Latin-1 bytes in such frames (as some taggers write them), or in UTF-16
// frames. With coverBytes, a cover picture frame of that size (a small PNG filled
// up with zero bytes) comes before them. Returns "" when lame is not on PATH, so
// that tests can skip.
QString MakeMp3Clip(const QString &dir, double seconds, const QString &title, const QString &artist,
                    const QString &name = QStringLiteral("clip.mp3"), Id3TextBytes bytes = Id3TextBytes::CodePage936,
                    qsizetype coverBytes = 0);

// The frames of an MP3 of the same tone as a radio station sends them, at the rate in
// kbit/s: no tag, and no header frame that tells the stream's length. Empty when lame
// is not on PATH.
QByteArray Mp3StreamBytes(const QString &dir, double seconds, int kbps = 64);

// An MP3 of the same tone, without tags, that carries a cover picture (a small PNG,
// which the media engine sees as a video stream). "" when lame is not on PATH.
QString MakeMp3ClipWithCover(const QString &dir, double seconds, const QString &name = QStringLiteral("cover.mp3"));

// Appends an ID3v1 tag to the file whose title and artist are code page 936 bytes (the
// way most Chinese MP3s carry theirs), or UTF-8 or Latin-1 bytes. False when the file
// cannot be written, or for UTF-16.
bool AppendId3v1Tag(const QString &path, const QString &title, const QString &artist,
                    Id3TextBytes bytes = Id3TextBytes::CodePage936);

// A file of bytes that are no media format.
QString MakeGarbageFile(const QString &dir, const QString &name = QStringLiteral("garbage.mp3"));

// A short video without sound: an AVI of uncompressed 32 x 24 frames at 10 frames a
// second, seconds long, written as dir/name. Returns its path ("" when it cannot be
// written).
QString MakeVideoClip(const QString &dir, double seconds, const QString &name = QStringLiteral("clip.avi"));
