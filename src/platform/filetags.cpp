#include "filetags.h"

#include "id3v1.h"
#include "rawfile.h"
#include "tagtext.h"

#include <algorithm>
#include <iterator>
#include <taglib/id3v2extendedheader.h>
#include <taglib/id3v2header.h>
#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>
#include <taglib/tbytevectorstream.h>
#include <taglib/textidentificationframe.h>

namespace rt {
namespace {

// The fields read, the ID3v2 frames and the ID3v1 trailer's fields that hold them, and
// the keys the media engine gives them.
constexpr struct {
    const char *frame;
    id3::TextField trailerField;
    const char *key;
} kFields[] = {{"TIT2", id3::kTitle, "title"}, {"TPE1", id3::kArtist, "artist"}, {"TALB", id3::kAlbum, "album"}};
constexpr qsizetype kTrailerSize = id3::kTrailerSize;

// The ID3v2 header: "ID3", version, revision, flags, then the size of what follows it
// in four bytes of 7 bits each; a flag says a footer of the header's size follows.
constexpr qsizetype kHeaderSize = 10;
constexpr int kFlagsAt = 5;
constexpr int kSizeAt = 6;
constexpr quint8 kUnsynchronisationFlag = 0x80;
constexpr quint8 kFooterFlag = 0x10;

QString FromTagLib(const TagLib::String &text)
{
    return QString::fromStdString(text.to8Bit(true));
}

// The size of the ID3v2 tag whose header begins the bytes: the header, what follows
// it and its footer; 0 when the bytes begin with no whole header.
qint64 Id3v2TagSize(QByteArrayView start)
{
    if (start.size() < kHeaderSize || !start.startsWith("ID3"))
        return 0;
    qint64 size = 0;
    for (qsizetype i = kSizeAt; i < kHeaderSize; ++i)
        size = (size << 7) | (quint8(start[i]) & 0x7F);
    const bool footer = quint8(start[kFlagsAt]) & kFooterFlag;
    return kHeaderSize + size + (footer ? kHeaderSize : 0);
}

// Where TagLib places the first frame of the tag read from bytes of the size: after
// its header and its extended header (when that fits in what was read).
qint64 FramesStart(const TagLib::ID3v2::Tag &tag, qsizetype size)
{
    const TagLib::ID3v2::ExtendedHeader *extended = tag.extendedHeader();
    const qint64 extendedSize = extended ? extended->size() : 0;
    return kHeaderSize + (extendedSize <= size - kHeaderSize ? extendedSize : 0);
}

// The ID3v2 tag at the start of the bytes, read once by TagLib (which reads what there
// is of a tag larger than the bytes), and where the frames it read lie in the file.
class Id3v2Part {
public:
    explicit Id3v2Part(QByteArrayView start)
        : whole_(start.size() >= Id3v2TagSize(start)),
          stream_(TagLib::ByteVector(start.data(), static_cast<unsigned int>(start.size())))
    {
        if (!start.startsWith("ID3"))
            return;
        file_.emplace(&stream_, TagLib::ID3v2::FrameFactory::instance(), false);
        if (!whole_ && tag())
            placeFrames(*tag(), start.size());
    }
    Id3v2Part(const Id3v2Part &) = delete;
    Id3v2Part &operator=(const Id3v2Part &) = delete;

    const TagLib::ID3v2::Tag *tag() const
    {
        return file_ && file_->isValid() && file_->hasID3v2Tag() ? file_->ID3v2Tag() : nullptr;
    }
    // Whether the bytes hold the whole tag (its header says no more), or hold no tag.
    bool whole() const { return whole_; }
    // Of a tag read in part, the frame read last when it runs past the part's end:
    // TagLib then reads what there is of it.
    const TagLib::ID3v2::Frame *cut() const { return cut_; }
    // Where the frames that the part holds whole end, as TagLib read them: where the
    // frames beyond the part begin.
    qint64 wholeFramesEnd() const { return wholeFramesEnd_; }

private:
    // Frames follow one another from the header (and the extended header) on. TagLib
    // reads the frames of an unsynchronised tag of version 2.3 or earlier from its
    // bytes with the unsynchronisation undone, at places that are not the file's: the
    // last of them counts as running past.
    void placeFrames(const TagLib::ID3v2::Tag &tag, qsizetype size)
    {
        const TagLib::ID3v2::Header &header = *tag.header();
        const TagLib::ID3v2::FrameList &frames = tag.frameList();
        qint64 end = FramesStart(tag, size), lastAt = end;
        for (const TagLib::ID3v2::Frame *frame : frames) {
            lastAt = end;
            end += TagLib::ID3v2::Frame::headerSize(header.majorVersion()) + frame->size();
        }
        const bool placed = !(header.unsynchronisation() && header.majorVersion() <= 3);
        if (!frames.isEmpty() && (!placed || end > size)) {
            cut_ = frames.back();
            end = lastAt;
        }
        wholeFramesEnd_ = end;
    }

    bool whole_;
    TagLib::ByteVectorStream stream_;
    mutable std::optional<TagLib::MPEG::File> file_;
    const TagLib::ID3v2::Frame *cut_ = nullptr;
    qint64 wholeFramesEnd_ = kHeaderSize;
};

// A field's text in a frame, or the bytes of a frame marked Latin-1 (TagLib's own
// reading of such a frame gives their Latin-1 letters), which the tag text rule reads
// once the tag's other such frames are known (TagCharsetOf).
struct FrameText {
    QString text;
    std::optional<QByteArray> latin1;
};
using FrameTexts = QHash<QString, FrameText>;

// The fields of the ID3v2 tag read, when there is one; a frame cut by the end of what
// was read gives nothing.
void ReadId3v2(const Id3v2Part &part, FrameTexts &texts)
{
    if (!part.tag())
        return;
    const TagLib::ID3v2::FrameListMap &frames = part.tag()->frameListMap();
    for (const auto &f : kFields) {
        const auto it = frames.find(f.frame);
        if (it == frames.end() || it->second.isEmpty() || it->second.front() == part.cut())
            continue;
        // The first text of the frame, as the engine takes it.
        const auto *text = dynamic_cast<const TagLib::ID3v2::TextIdentificationFrame *>(it->second.front());
        const TagLib::StringList values = text ? text->fieldList() : TagLib::StringList();
        if (values.isEmpty() || values.front().isEmpty())
            continue;
        FrameText value;
        if (text->textEncoding() == TagLib::String::Latin1) {
            const TagLib::ByteVector bytes = values.front().data(TagLib::String::Latin1);
            value.latin1 = QByteArray(bytes.data(), bytes.size());
        } else {
            value.text = FromTagLib(values.front());
            if (value.text.isEmpty()) // TagLib gives no UTF-8 for a text it cannot convert
                continue;
        }
        texts.insert(QLatin1String(f.key), value);
    }
}

// The fields of the frames read, those marked Latin-1 by the tag text rule as one tag.
void ReadFrameTexts(const FrameTexts &texts, QHash<QString, QString> &tags)
{
    QByteArrayList marked;
    for (const FrameText &t : texts)
        if (t.latin1)
            marked += *t.latin1;
    const TagCharset tag = TagCharsetOf(marked);
    for (auto it = texts.cbegin(); it != texts.cend(); ++it)
        tags.insert(it.key(), it->latin1 ? Id3v1OrLatin1FrameText(*it->latin1, tag) : it->text);
}

// What the header of a frame of the version says, read as TagLib reads it: its name
// (empty when it is none: padding, or other characters than A-Z and 0-9), the size of
// what follows the header, and whether that begins with the data length (version 2.4).
struct FrameHeader {
    QByteArray id;
    qint64 size = 0;
    bool dataLength = false;
};

FrameHeader FrameHeaderOf(QByteArrayView header, int version)
{
    FrameHeader frame;
    const qsizetype nameSize = version == 2 ? 3 : 4;
    const qsizetype sizeBytes = version == 2 ? 3 : 4;
    const int bits = version == 4 ? 7 : 8; // version 2.4 sizes take 7 bits a byte
    for (qsizetype i = 0; i < sizeBytes; ++i)
        frame.size = (frame.size << bits) | (quint8(header[nameSize + i]) & ((1 << bits) - 1));
    constexpr quint8 kDataLengthFlag = 0x01; // of the second flag byte
    frame.dataLength = version == 4 && (quint8(header[9]) & kDataLengthFlag);
    QByteArrayView id = header.first(nameSize);
    if (version == 3 && id.endsWith('\0'))
        id.chop(1); // a name of version 2.2 in a tag of version 2.3, which TagLib reads so
    if (!id.empty() &&
        std::all_of(id.begin(), id.end(), [](char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }))
        frame.id = id.toByteArray();
    return frame;
}

// The frame names of the fields read: those of version 2.2, and of later versions.
bool IsFieldFrame(const QByteArray &id)
{
    static constexpr const char *kShortNames[] = {"TT2", "TP1", "TAL"};
    return std::any_of(std::begin(kShortNames), std::end(kShortNames),
                       [&id](const char *name) { return id == name; }) ||
           std::any_of(std::begin(kFields), std::end(kFields), [&id](const auto &f) { return id == f.frame; });
}

// How a walk over the frames beyond the part read ended.
struct Walk {
    enum Ending {
        TagEnd,  // it reached the tag's end (or what TagLib takes for it)
        GaveUp,  // the tag cannot be walked, or the walk went past its bounds
        Missing, // a byte it needed could not be had
    } ending = GaveUp;
    QByteArray frames; // the frames of the fields found beyond the part, header and body
};

// Walks the frames of the tag at the start of the file from where the frames that the
// part read at the start (start) holds whole end (from), to the tag's end (tagEnd, where
// its footer or the file's audio begins), reading the frame headers and skipping the
// bodies but those of the fields read. A frame ends the walk where TagLib's reading
// of a whole tag would end: at padding (a zero byte), at a name that is none, at a
// size of nothing, and at a frame larger than what is left of the tag.
Walk WalkBeyond(TagBytes &file, QByteArrayView start, qint64 from, qint64 tagEnd)
{
    Walk walk;
    const int version = quint8(start[3]);
    const bool wholeUnsynchronised = quint8(start[kFlagsAt]) & kUnsynchronisationFlag;
    if (version < 2 || version > 4 || (wholeUnsynchronised && version <= 3))
        return walk;
    const qint64 headerSize = version == 2 ? 6 : 10;
    qint64 at = from;
    int beyond = 0;
    // As TagLib, while a tag header's size is left.
    while (at < tagEnd - kHeaderSize) {
        const std::optional<QByteArray> header = file.at(at, qsizetype(headerSize));
        if (!header) {
            walk.ending = Walk::Missing;
            return walk;
        }
        const FrameHeader frame = FrameHeaderOf(*header, version);
        if (frame.id.isEmpty() || frame.size <= (frame.dataLength ? 4 : 0) || frame.size > tagEnd - at)
            break;
        const qint64 end = at + headerSize + frame.size;
        if (++beyond > kMostFramesBeyond)
            return walk;
        if (IsFieldFrame(frame.id)) {
            if (end - at > kMostFieldFrameBytes)
                return walk;
            const std::optional<QByteArray> whole = file.at(at, qsizetype(end - at));
            if (!whole) {
                walk.ending = Walk::Missing;
                return walk;
            }
            walk.frames += *whole;
        }
        at = end;
    }
    walk.ending = Walk::TagEnd;
    return walk;
}

// A tag of the version and (whole-tag unsynchronisation) flag of the tag at the start
// of the bytes, holding the frames.
QByteArray TagOfFrames(QByteArrayView start, const QByteArray &frames)
{
    QByteArray tag = start.first(kHeaderSize).toByteArray();
    tag[kFlagsAt] = char(quint8(start[kFlagsAt]) & kUnsynchronisationFlag);
    const quint32 size = quint32(frames.size());
    for (int i = 0; i < 4; ++i)
        tag[kSizeAt + i] = char((size >> (7 * (3 - i))) & 0x7F);
    return tag + frames;
}

// The fields of the ID3v1 trailer.
void ReadId3v1(QByteArrayView last128, QHash<QString, QString> &tags)
{
    if (!id3::IsTrailer(last128))
        return;
    const id3::FieldBytes fields = id3::FieldsOf(last128);
    const TagCharset tag = id3::TrailerCharset(fields);
    for (const auto &f : kFields)
        if (const QString text = Id3v1FieldText(fields.text[f.trailerField], tag); !text.isEmpty())
            tags.insert(QLatin1String(f.key), text);
}

// The fields as FileTagsOf reads them from the part read at the start (start, read by
// TagLib as part) and the trailer, with the frames found beyond the part when a walk
// over them reached the tag's end.
QHash<QString, QString> TagsOf(QByteArrayView start, const Id3v2Part &part, QByteArrayView last128,
                               const std::optional<QByteArray> &beyond)
{
    QHash<QString, QString> tags;
    // The fields of a tag read in part that the part does not give may be in the
    // rest of it: the trailer's are no better than the engine's then, unless the rest
    // has been walked.
    if (part.whole() || beyond)
        ReadId3v1(last128, tags);
    FrameTexts frames;
    if (beyond)
        ReadId3v2(Id3v2Part(TagOfFrames(start, *beyond)), frames);
    ReadId3v2(part, frames); // the part's frames come first in the tag
    ReadFrameTexts(frames, tags); // they go before the trailer's
    return tags;
}

// A local file's bytes.
class FileBytes : public TagBytes {
public:
    explicit FileBytes(const QString &path) : fd_(OpenRegular(path, size_)) {}
    bool ok() const { return fd_.ok(); }
    std::optional<qint64> size() override { return qint64(size_); }
    std::optional<QByteArray> at(qint64 offset, qsizetype n) override
    {
        QByteArray buf(n, Qt::Uninitialized);
        if (!ReadAt(fd_.get(), buf.data(), size_t(n), off_t(offset)))
            return std::nullopt;
        return buf;
    }

private:
    off_t size_ = 0;
    const Fd fd_;
};

} // namespace

QHash<QString, QString> FileTagsOf(QByteArrayView start, QByteArrayView last128)
{
    return TagsOf(start, Id3v2Part(start), last128, std::nullopt);
}

// The part read at the start, with TagLib's reading of it.
class TagReading::Parsed {
public:
    explicit Parsed(QByteArray start) : start_(std::move(start)), part_(start_) {}
    const QByteArray &start() const { return start_; }
    const Id3v2Part &part() const { return part_; }

private:
    const QByteArray start_;
    const Id3v2Part part_;
};

TagReading::TagReading() = default;
TagReading::~TagReading() = default;

std::optional<QHash<QString, QString>> ReadTags(TagBytes &file)
{
    return TagReading().read(file);
}

std::optional<QHash<QString, QString>> TagReading::read(TagBytes &file)
{
    const std::optional<qint64> fileSize = file.size();
    if (!fileSize)
        return std::nullopt;
    // The ID3v2 tag's size is in its header.
    QByteArray start;
    if (*fileSize >= kHeaderSize) {
        std::optional<QByteArray> header = file.at(0, kHeaderSize);
        if (!header)
            return std::nullopt;
        start = *std::move(header);
    }
    const qint64 tagSize = Id3v2TagSize(start);
    if (tagSize > 0) {
        std::optional<QByteArray> part = file.at(0, qsizetype(std::min<qint64>({tagSize, kMaxId3v2Bytes, *fileSize})));
        if (!part)
            return std::nullopt;
        start = *std::move(part);
    }
    // The trailer stands at the very end, also after an APE tag.
    QByteArray last128;
    if (*fileSize >= kTrailerSize) {
        std::optional<QByteArray> trailer = file.at(*fileSize - kTrailerSize, kTrailerSize);
        if (!trailer)
            return std::nullopt;
        last128 = *std::move(trailer);
    }
    if (!parsed_ || parsed_->start() != start)
        parsed_ = std::make_unique<Parsed>(std::move(start));
    const QByteArray &bytes = parsed_->start();
    const Id3v2Part &part = parsed_->part();
    std::optional<QByteArray> beyond;
    // A tag that claims more than the file holds is not walked: its end is unknown.
    if (!part.whole() && tagSize <= *fileSize) {
        const bool footer = quint8(bytes[kFlagsAt]) & kFooterFlag;
        Walk walk = WalkBeyond(file, bytes, part.wholeFramesEnd(), tagSize - (footer ? kHeaderSize : 0));
        if (walk.ending == Walk::Missing)
            return std::nullopt;
        if (walk.ending == Walk::TagEnd)
            beyond = std::move(walk.frames);
    }
    return TagsOf(bytes, part, last128, beyond);
}

QHash<QString, QString> ReadFileTags(const QString &path)
{
    FileBytes file(path);
    if (!file.ok())
        return {};
    return ReadTags(file).value_or(QHash<QString, QString>());
}

} // namespace rt
