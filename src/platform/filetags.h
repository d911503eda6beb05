// The tags of a local media file read from its own bytes, for the texts that the
// media engine hands on without saying how the file marked them. Chinese songs are
// commonly tagged in code page 936: the ID3v1 trailer always, and frames of an ID3v2
// tag marked Latin-1 mostly. Such bytes often also form valid UTF-8 ("路" is C2 B7,
// "·" in UTF-8), so only the file can say which they are.
#pragma once

#include <QByteArrayView>
#include <QHash>
#include <QString>

namespace rt {

// The most of a file's start that is read for its ID3v2 tag; frames beyond it are
// not read.
inline constexpr qsizetype kMaxId3v2Bytes = 4 * 1024 * 1024;

// Text of an ID3v2 frame marked Latin-1: UTF-8 when its bytes are valid UTF-8 holding
// a character above U+07FF (a Chinese character, which code page 936 text seldom
// forms), else code page 936 when they are valid code page 936, else Latin-1 as
// marked.
QString Latin1FrameText(QByteArrayView bytes);

// The title, artist and album of a file (keys "title", "artist", "album", as the
// media engine names them) from its start (its ID3v2 tag's bytes, when it has one)
// and its last 128 bytes: each from the ID3v2 tag at its start when that holds it
// (frames marked Latin-1 as Latin1FrameText reads them, UTF-8 and UTF-16 frames as
// they say), else from its ID3v1 trailer (code page 936 up to the first NUL, without
// blanks at the end; Latin-1 when the bytes make no code page 936 text). A field that
// neither holds, or holds empty, has no key.
QHash<QString, QString> FileTagsOf(QByteArrayView start, QByteArrayView last128);

// How many of a file's last bytes HasApeTag looks at.
inline constexpr qsizetype kTagTailBytes = 160;

// Whether a file whose last bytes (at most kTagTailBytes) are tail ends in an APE tag:
// its 32-byte footer, which begins "APETAGEX", at the very end or right before an
// ID3v1 trailer. The engine takes the fields of such a tag over the ID3 ones, and
// they are Unicode text by the tag's format.
bool HasApeTag(QByteArrayView tail);

// The same as FileTagsOf for a local file, reading at most kMaxId3v2Bytes of its
// start and its last bytes. Nothing when it cannot be read, is not a regular file, or
// ends in an APE tag (HasApeTag: the engine's own text is right then).
QHash<QString, QString> ReadFileTags(const QString &path);

} // namespace rt
