// Tag bytes as media files hold them, for the tests that read or make tags: ID3v2
// frames and tags (versions 2.2 to 2.4), ID3v1 trailers, APE tags and code page 936
// text; and the fields read, on one line.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>

// The number in n bytes, most significant first, with bits of it a byte.
QByteArray BigEndianNumber(quint32 value, int n, int bits = 8);

// An ID3v2 frame of the version (2: three-letter names and sizes; 3: four-letter
// names and plain sizes; 4: sizes of 7 bits a byte) holding the encoding byte and the
// bytes after it.
QByteArray Id3v2Frame(int version, const char *id, char encoding, const QByteArray &text);

// An ID3v2 tag of the version around the frames, whose header gives the size given
// (or theirs) and the flags.
QByteArray Id3v2Tag(int version, const QByteArray &frames, qint64 size = -1, char flags = 0);

// An ID3v1 trailer with the title and artist bytes, every field filled with NULs, and
// no genre (255).
QByteArray Id3v1Trailer(const QByteArray &title, const QByteArray &artist);

// An APEv2 tag holding the items (each a key and its UTF-8 text), with its header
// and its footer, as taggers append one at a file's end.
QByteArray ApeTag(const QList<QPair<QByteArray, QByteArray>> &items);

// An APE tag holding only a track's ReplayGain items, as gain scanners append one.
QByteArray ReplayGainApeTag();

// The code page 936 bytes of the text.
QByteArray CP(const char *utf8);

// The fields as "key=text" sorted by key, joined by "|".
QString ShownTags(const QHash<QString, QString> &tags);
