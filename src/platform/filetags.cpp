#include "filetags.h"

#include "id3v1.h"
#include "rawfile.h"
#include "tagtext.h"

#include <algorithm>
#include <taglib/id3v2extendedheader.h>
#include <taglib/id3v2header.h>
#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>
#include <taglib/tbytevectorstream.h>
#include <taglib/textidentificationframe.h>

namespace rt {
namespace {

// The ID3v2 frames read and the keys the media engine gives them.
constexpr struct {
    const char *frame;
    const char *key;
} kFrames[] = {{"TIT2", "title"}, {"TPE1", "artist"}, {"TALB", "album"}};

// The ID3v1 fields read: offset in the trailer, and key.
constexpr struct {
    int offset;
    const char *key;
} kTrailerFields[] = {{id3::kTitleAt, "title"}, {id3::kArtistAt, "artist"}, {id3::kAlbumAt, "album"}};
constexpr qsizetype kTrailerSize = id3::kTrailerSize;

// The ID3v2 header: "ID3", version, revision, flags, then the size of what follows it
// in four bytes of 7 bits each; a flag says a footer of the header's size follows.
constexpr qsizetype kHeaderSize = 10;
constexpr int kFlagsAt = 5;
constexpr int kSizeAt = 6;
constexpr quint8 kFooterFlag = 0x10;

// The footer of an APE tag: 32 bytes, beginning with its preamble.
constexpr qsizetype kApeFooterSize = 32;
constexpr QByteArrayView kApePreamble("APETAGEX");

TagLib::String ToTagLib(const QString &text)
{
    return TagLib::String(text.toStdString(), TagLib::String::UTF8);
}

QString FromTagLib(const TagLib::String &text)
{
    return QString::fromStdString(text.to8Bit(true));
}

// Reads every ID3v2 text marked Latin-1 by the rule of Id3v1OrLatin1FrameText.
class Latin1Rule : public TagLib::ID3v2::Latin1StringHandler {
public:
    TagLib::String parse(const TagLib::ByteVector &data) const override
    {
        return ToTagLib(Id3v1OrLatin1FrameText(QByteArrayView(data.data(), data.size())));
    }
};

void UseLatin1Rule()
{
    static const Latin1Rule rule;
    static const bool set = (TagLib::ID3v2::Tag::setLatin1StringHandler(&rule), true);
    (void)set;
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

// Whether the frame that TagLib read last from the tag at the start of bytes of the
// size ends within them. Frames follow one another from the header (and the extended
// header) on; of a tag read in part, the last frame read may run past the part's
// end, and TagLib then reads what there is of it. TagLib reads the frames of an
// unsynchronised tag of version 2.3 or earlier from its bytes with the
// unsynchronisation undone, at places that are not the file's: the last of them
// counts as running past.
bool LastFrameEndsWithin(const TagLib::ID3v2::Tag &tag, qsizetype size)
{
    const TagLib::ID3v2::Header &header = *tag.header();
    if (header.unsynchronisation() && header.majorVersion() <= 3)
        return false;
    qint64 end = kHeaderSize + (tag.extendedHeader() ? tag.extendedHeader()->size() : 0);
    for (const TagLib::ID3v2::Frame *frame : tag.frameList())
        end += TagLib::ID3v2::Frame::headerSize(header.majorVersion()) + frame->size();
    return end <= size;
}

// The fields of the ID3v2 tag at the start of the bytes, when it has one; when the
// bytes hold only a part of it, a frame that runs past their end gives nothing.
void ReadId3v2(QByteArrayView start, bool whole, QHash<QString, QString> &tags)
{
    if (!start.startsWith("ID3"))
        return;
    UseLatin1Rule();
    TagLib::ByteVector bytes(start.data(), static_cast<unsigned int>(start.size()));
    TagLib::ByteVectorStream stream(bytes);
    TagLib::MPEG::File file(&stream, TagLib::ID3v2::FrameFactory::instance(), false);
    if (!file.isValid() || !file.hasID3v2Tag())
        return;
    const TagLib::ID3v2::Tag &tag = *file.ID3v2Tag();
    const TagLib::ID3v2::Frame *cut = whole || tag.frameList().isEmpty() || LastFrameEndsWithin(tag, start.size())
                                          ? nullptr
                                          : tag.frameList().back();
    const TagLib::ID3v2::FrameListMap &frames = tag.frameListMap();
    for (const auto &f : kFrames) {
        const auto it = frames.find(f.frame);
        if (it == frames.end() || it->second.isEmpty() || it->second.front() == cut)
            continue;
        // The first text of the frame, as the engine takes it.
        const auto *text = dynamic_cast<const TagLib::ID3v2::TextIdentificationFrame *>(it->second.front());
        const TagLib::StringList values = text ? text->fieldList() : TagLib::StringList();
        const QString value = values.isEmpty() ? QString() : FromTagLib(values.front());
        if (!value.isEmpty())
            tags.insert(QLatin1String(f.key), value);
    }
}

// The fields of the ID3v1 trailer.
void ReadId3v1(QByteArrayView last128, QHash<QString, QString> &tags)
{
    if (last128.size() != kTrailerSize || !last128.startsWith("TAG"))
        return;
    for (const auto &f : kTrailerFields)
        if (const QString text = Id3v1FieldText(last128.sliced(f.offset, id3::kTextSize)); !text.isEmpty())
            tags.insert(QLatin1String(f.key), text);
}

// The n bytes at offset; none when they cannot all be read.
QByteArray BytesAt(int fd, qsizetype n, off_t offset)
{
    QByteArray buf(n, Qt::Uninitialized);
    return ReadAt(fd, buf.data(), size_t(n), offset) ? buf : QByteArray();
}

} // namespace

QHash<QString, QString> FileTagsOf(QByteArrayView start, QByteArrayView last128)
{
    QHash<QString, QString> tags;
    // The fields of a tag read in part that the part does not give may be in the
    // rest of it: the trailer's are no better than the engine's then.
    const bool whole = start.size() >= Id3v2TagSize(start);
    if (whole)
        ReadId3v1(last128, tags);
    ReadId3v2(start, whole, tags); // its fields go before the trailer's
    return tags;
}

bool HasApeTag(QByteArrayView tail)
{
    const auto footerAt = [&tail](qsizetype end) {
        return end >= kApeFooterSize && tail.sliced(end - kApeFooterSize).startsWith(kApePreamble);
    };
    if (footerAt(tail.size()))
        return true;
    return tail.size() >= kTrailerSize && tail.sliced(tail.size() - kTrailerSize).startsWith("TAG") &&
           footerAt(tail.size() - kTrailerSize);
}

QHash<QString, QString> ReadFileTags(const QString &path)
{
    off_t fileSize = 0;
    const Fd fd(OpenRegular(path, fileSize));
    if (!fd.ok())
        return {};
    // The ID3v2 tag's size is in its header.
    QByteArray start = fileSize >= kHeaderSize ? BytesAt(fd.get(), kHeaderSize, 0) : QByteArray();
    if (const qint64 whole = Id3v2TagSize(start); whole > 0)
        start = BytesAt(fd.get(), qsizetype(std::min<qint64>({whole, kMaxId3v2Bytes, qint64(fileSize)})), 0);
    const qsizetype tailSize = qsizetype(std::min<qint64>(kTagTailBytes, fileSize));
    const QByteArray tail = BytesAt(fd.get(), tailSize, fileSize - tailSize);
    if (HasApeTag(tail))
        return {};
    return FileTagsOf(start, tail.size() >= kTrailerSize ? tail.right(kTrailerSize) : QByteArray());
}

} // namespace rt
