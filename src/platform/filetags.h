// The tags of a media file read from its own bytes, for the texts that the media
// engine hands on without saying how the file marked them. Chinese songs are commonly
// tagged in code page 936, in the ID3v1 trailer and in frames of an ID3v2 tag marked
// Latin-1; other taggers write UTF-8 or Latin-1 bytes there. Those bytes are read by
// one rule (tagtext.h), and only the file can say which fields are marked so. A local
// file and a web song (webtags.h) are read by the same functions, over the bytes of
// the file at an offset.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <memory>
#include <optional>

namespace rt {

// The most of a file's start that is read for its ID3v2 tag; frames beyond it are
// not read.
inline constexpr qsizetype kMaxId3v2Bytes = 4 * 1024 * 1024;

// The title, artist and album of a file (keys "title", "artist", "album", as the
// media engine names them) from its start (its ID3v2 tag's bytes, when it has one)
// and its last 128 bytes: each from the ID3v2 tag at its start when that holds it
// (frames marked Latin-1 as Id3v1OrLatin1FrameText reads them, UTF-8 and UTF-16
// frames as they say), else from its ID3v1 trailer (as Id3v1FieldText reads a field). When start holds
// only a part of the ID3v2 tag (its header gives a size larger than start: the tag is
// larger than what was read, or its header claims more bytes than the file has), the
// fields of the frames that part holds whole come from it and the trailer gives
// nothing: the fields that were not read may be in the rest of the tag, which the
// media engine reads. A field that neither holds, or holds empty, has no key.
QHash<QString, QString> FileTagsOf(QByteArrayView start, QByteArrayView last128);

// The bytes of a media file at an offset: a local file, or what has come of a web
// address.
class TagBytes {
public:
    virtual ~TagBytes() = default;
    // The file's size in bytes; nothing while it is not known.
    virtual std::optional<qint64> size() = 0;
    // The n bytes at offset, within the size; nothing when they cannot be had (yet).
    virtual std::optional<QByteArray> at(qint64 offset, qsizetype n) = 0;
};

// Of an ID3v2 tag larger than the part read at the start, the frames beyond that part
// are found by their headers, skipping their bodies: at most this many frames, and a
// frame of a field (title, artist, album) of at most this many bytes is read.
inline constexpr int kMostFramesBeyond = 256;
inline constexpr qsizetype kMostFieldFrameBytes = 64 * 1024;

// The fields of a file as FileTagsOf reads them from its start (the ID3v2 tag at it, at
// most kMaxId3v2Bytes of it) and its last 128 bytes. Of a tag larger than that part (and
// no larger than the file), the frames beyond the part are found by their headers, and
// those of the fields read; when that walk reaches the tag's end, the whole tag and the
// trailer count as for a tag read whole. The walk gives up, leaving the tag read in
// part, for a tag of version 2.3 or earlier unsynchronised as a whole (its frames do
// not lie where their sizes say), and past the bounds above. An APE tag at the file's
// end changes nothing: the engine takes no text from one in an MP3, and the trailer
// stands after it when both are there. Nothing when a byte that the reading needs
// cannot be had.
std::optional<QHash<QString, QString>> ReadTags(TagBytes &file);

// ReadTags of bytes that come over time (a web song's): each read() asks again, and
// gives nothing while a byte it needs has not come. The part read at the start is
// parsed once for all the reads that find the same part, so that a tag walked over
// several requests is not parsed again for each.
class TagReading {
public:
    TagReading();
    ~TagReading();
    TagReading(const TagReading &) = delete;
    TagReading &operator=(const TagReading &) = delete;

    std::optional<QHash<QString, QString>> read(TagBytes &file);

private:
    class Parsed;
    std::unique_ptr<Parsed> parsed_; // the part read at the start, as parsed last
};

// ReadTags of a local file; nothing when it cannot be read or is not a regular file.
QHash<QString, QString> ReadFileTags(const QString &path);

} // namespace rt
