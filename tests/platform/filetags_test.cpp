// A media file's own tags read from its bytes: how texts marked Latin-1 are read,
// which tag a field comes from, and files that are damaged or no files at all.
#include "platform/filetags.h"
#include "support/tag_bytes.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

TEST(FileTags, EachFieldComesFromTheId3v2TagWhenItHoldsItElseFromTheTrailer)
{
    const QByteArray utf16 = QByteArray("\xFF\xFE") + QByteArray("B\0e\0y\0o\0n\0c\0\xE9\0", 14);
    const QByteArray trailer = Id3v1Trailer(CP("陆"), CP("茫茫   "));
    const struct {
        const char *name;
        QByteArray start, last;
        const char *tags;
    } cases[] = {
        {"trailer only", "\xFF\xFB\x90\x00", trailer, "artist=茫茫|title=陆"},
        {"ID3v2.3 Latin-1 and UTF-16",
         Id3v2Tag(3,
                  Id3v2Frame(3, "TIT2", 0, CP("路")) + Id3v2Frame(3, "TPE1", 1, utf16) + Id3v2Frame(3, "TALB", 0, "")),
         {},
         "artist=Beyoncé|title=路"},
        {"ID3v2.4 UTF-8 over the trailer", Id3v2Tag(4, Id3v2Frame(4, "TPE1", 3, "周杰伦")), trailer,
         "artist=周杰伦|title=陆"},
        {"ID3v2.2", Id3v2Tag(2, Id3v2Frame(2, "TT2", 0, CP("晴天"))), {}, "title=晴天"},
        {"an empty ID3v2 tag", Id3v2Tag(3, {}), trailer, "artist=茫茫|title=陆"},
        // UTF-16 that TagLib cannot convert (lone surrogates) gives no text: the
        // trailer's stays.
        {"a UTF-16 frame of lone surrogates",
         Id3v2Tag(3, Id3v2Frame(3, "TPE1", 1,
                                QByteArray("\xFF\xFE"
                                           "B\0e\0\xDF\xDF\xDF\xDF",
                                           10))),
         trailer, "artist=茫茫|title=陆"},
        {"no tags", QByteArray(300, 'x'), QByteArray(128, 'x'), ""},
        {"a trailer cut short", {}, trailer.left(127), ""},
        // Latin-1 bytes that make no code page 936 text show as Latin-1, as the engine
        // gives them ("\xE9" with no second byte, or with a blank after it).
        {"a Latin-1 trailer", {}, Id3v1Trailer("Caf\xE9 del Mar", "Beyonc\xE9"), "artist=Beyoncé|title=Café del Mar"},
        // The trailer's bytes are read by the rule of frames marked Latin-1.
        {"a UTF-8 trailer", {}, Id3v1Trailer("晴天", "周杰伦"), "artist=周杰伦|title=晴天"},
        {"a UTF-8 trailer of Western letters", {}, Id3v1Trailer("Кино", "Beyoncé"), "artist=Beyoncé|title=Кино"},
        {"nothing", {}, {}, ""},
        // A tag of which only a part was read: the fields of the frames that part holds
        // whole come from it; the others are left to the engine, which reads the whole
        // tag (the trailer's bytes do not stand in for frames that were not read).
        {"a tag read in part",
         (Id3v2Tag(3, Id3v2Frame(3, "TIT2", 0, CP("路")) + Id3v2Frame(3, "PRIV", 0, QByteArray(100, 'x')) +
                          Id3v2Frame(3, "TPE1", 0, CP("忙"))))
             .left(40),
         trailer, "title=路"},
        {"a tag read in part, up to the end of its title frame",
         Id3v2Tag(3, Id3v2Frame(3, "TIT2", 0, "Plain") + Id3v2Frame(3, "TPE1", 0, CP("忙"))).left(10 + 16), trailer,
         "title=Plain"},
        {"a tag read in part, ending in its title frame",
         Id3v2Tag(3, Id3v2Frame(3, "PRIV", 0, QByteArray(100, 'x')) + Id3v2Frame(3, "TIT2", 0, "Plain"))
             .left(10 + 111 + 10 + 1 + 3), // "Pla"
         trailer, ""},
        {"a tag read whole",
         Id3v2Tag(3, Id3v2Frame(3, "TIT2", 0, "Plain") + Id3v2Frame(3, "PRIV", 0, QByteArray(100, 'x'))), trailer,
         "artist=茫茫|title=Plain"},
        // Damaged tags: sizes past the end of what there is. A header that claims more
        // than there is says that the tag was not read whole.
        {"a tag longer than its bytes", Id3v2Tag(3, Id3v2Frame(3, "TIT2", 0, CP("路")), 1 << 27), {}, "title=路"},
        {"a tag longer than its bytes, with a trailer", Id3v2Tag(3, Id3v2Frame(3, "TIT2", 0, CP("路")), 1 << 27),
         trailer, "title=路"},
        {"a frame longer than the tag (what it holds is read)",
         Id3v2Tag(3, Id3v2Frame(3, "TIT2", 0, CP("路")).left(12)), trailer, "artist=茫茫|title=Â"},
        {"a header cut short", QByteArray("ID3\x03\x00\x00\x7F", 7), trailer, "artist=茫茫|title=陆"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ShownTags(rt::FileTagsOf(c.start, c.last)).toStdString(), c.tags) << c.name;
}

// A file's bytes in memory, counting the bytes read; those from missingFrom up to
// missingTo cannot be had.
class BytesInMemory : public rt::TagBytes {
public:
    explicit BytesInMemory(QByteArray bytes, qint64 missingFrom = 0, qint64 missingTo = 0)
        : bytes_(std::move(bytes)), missingFrom_(missingFrom), missingTo_(missingTo)
    {
    }
    std::optional<qint64> size() override { return bytes_.size(); }
    std::optional<QByteArray> at(qint64 offset, qsizetype n) override
    {
        if (offset < 0 || offset + n > bytes_.size() || (offset < missingTo_ && offset + n > missingFrom_))
            return std::nullopt;
        read += n;
        return bytes_.mid(offset, n);
    }
    qint64 read = 0;

private:
    QByteArray bytes_;
    qint64 missingFrom_, missingTo_;
};

// Of a tag larger than the part read at its start (a large cover picture first), the
// frames beyond the part are found by walking their headers, skipping the bodies but
// those of the fields read; when the walk reaches the tag's end, the trailer counts as
// for a tag read whole. A tag that cannot be walked, or one past the walk's bounds,
// stays read in part: its frames beyond the part give nothing, nor does the trailer.
TEST(FileTags, FramesBeyondThePartReadAreFoundByTheirHeaders)
{
    const QByteArray cover(5 * 1024 * 1024, 'x');
    const QByteArray audio(1000, '\x55');
    const QByteArray trailer = Id3v1Trailer(CP("陆"), CP("忙"));
    const QByteArray bjork = QByteArray("\xFF\xFE") + QByteArray("B\0j\0\xF6\0r\0k\0", 10);
    const QByteArray padding(100, '\0');
    // Version 2.4 with an extended header (6 bytes, no flags) and a footer.
    const QByteArray v24Frames = QByteArray("\0\0\0\x06\x01\0", 6) + Id3v2Frame(4, "APIC", 0, cover) +
                                 Id3v2Frame(4, "TIT2", 3, "晴天");
    const QByteArray v24 = Id3v2Tag(4, v24Frames, -1, '\x50') + "3DI\x04\0\x50" +
                           BigEndianNumber(quint32(v24Frames.size()), 4, 7);
    // A title frame that the part's end cuts: the frame before it ends 5 bytes short.
    const QByteArray filler = Id3v2Frame(3, "PRIV", 0, QByteArray(rt::kMaxId3v2Bytes - 10 - 10 - 1 - 5, 'p'));
    QByteArray manyFrames;
    for (int i = 0; i <= rt::kMostFramesBeyond; ++i)
        manyFrames += Id3v2Frame(3, "PRIV", 0, "x");
    // Small frames that are no fields, which the part holds.
    QByteArray smallFrames;
    for (int i = 0; i < 10000; ++i)
        smallFrames += Id3v2Frame(3, "TIT3", 0, {});
    const struct {
        const char *name;
        QByteArray tag;
        const char *tags;
    } cases[] = {
        {"frames after the cover",
         Id3v2Tag(3, Id3v2Frame(3, "APIC", 0, cover) + Id3v2Frame(3, "TIT2", 1, bjork) +
                         Id3v2Frame(3, "TPE1", 0, CP("路"))),
         "artist=路|title=Björk"},
        {"small frames, then the cover, then frames",
         Id3v2Tag(3, smallFrames + Id3v2Frame(3, "APIC", 0, cover) + Id3v2Frame(3, "TIT2", 1, bjork)),
         "artist=忙|title=Björk"},
        {"only a cover, then padding", Id3v2Tag(3, Id3v2Frame(3, "APIC", 0, cover) + padding), "artist=忙|title=陆"},
        {"version 2.4, an extended header and a footer", v24, "artist=忙|title=晴天"},
        {"version 2.2", Id3v2Tag(2, Id3v2Frame(2, "PIC", 0, cover) + Id3v2Frame(2, "TT2", 0, CP("茫茫"))),
         "artist=忙|title=茫茫"},
        {"a frame cut by the part's end", Id3v2Tag(3, filler + Id3v2Frame(3, "TIT2", 0, "Plain") + padding),
         "artist=忙|title=Plain"},
        {"the part's frame before a later one of its name",
         Id3v2Tag(3, Id3v2Frame(3, "TIT2", 0, "First") + Id3v2Frame(3, "APIC", 0, cover) +
                         Id3v2Frame(3, "TIT2", 0, "Second")),
         "artist=忙|title=First"},
        {"a frame larger than what is left of the tag ends it",
         Id3v2Tag(3, Id3v2Frame(3, "APIC", 0, cover) + Id3v2Frame(3, "TIT2", 0, QByteArray(1000, 'y')).left(50)),
         "artist=忙|title=陆"},
        // The frames of a tag of version 2.3 unsynchronised as a whole do not lie where
        // their sizes say.
        {"an unsynchronised tag of version 2.3",
         Id3v2Tag(3, Id3v2Frame(3, "APIC", 0, cover) + Id3v2Frame(3, "TIT2", 0, "Plain"), -1, '\x80'), ""},
        {"more frames than the walk takes",
         Id3v2Tag(3, Id3v2Frame(3, "APIC", 0, cover) + manyFrames + Id3v2Frame(3, "TIT2", 0, "Plain")), ""},
        {"a title frame larger than the walk reads",
         Id3v2Tag(3, Id3v2Frame(3, "APIC", 0, cover) +
                         Id3v2Frame(3, "TIT2", 0, QByteArray(rt::kMostFieldFrameBytes, 'y'))),
         ""},
    };
    for (const auto &c : cases) {
        BytesInMemory file(c.tag + audio + trailer);
        const std::optional<QHash<QString, QString>> tags = rt::ReadTags(file);
        ASSERT_TRUE(tags.has_value()) << c.name;
        EXPECT_EQ(ShownTags(*tags).toStdString(), c.tags) << c.name;
        // The cover's body is skipped, and the frames that the part holds are not read
        // again.
        EXPECT_LT(file.read, rt::kMaxId3v2Bytes + rt::kMostFieldFrameBytes + 1024) << c.name;
    }

    // A byte that the reading needs and cannot have gives nothing (a web song's that
    // has not come): the tag's header, the end of the part, the last byte, the header
    // of the title frame after the cover.
    const QByteArray song = Id3v2Tag(3, Id3v2Frame(3, "APIC", 0, cover) + Id3v2Frame(3, "TIT2", 0, "Plain")) + audio +
                            trailer;
    const qint64 titleAt = 10 + 10 + 1 + cover.size();
    for (const qint64 missing : {qint64(0), rt::kMaxId3v2Bytes - 1, titleAt, qint64(song.size() - 1)}) {
        BytesInMemory file(song, missing, missing + 1);
        EXPECT_FALSE(rt::ReadTags(file).has_value()) << missing;
    }
    BytesInMemory file(song, titleAt + 10, titleAt + 11); // the title frame's body is read
    EXPECT_FALSE(rt::ReadTags(file).has_value());
    BytesInMemory whole(song);
    EXPECT_EQ(ShownTags(rt::ReadTags(whole).value_or(QHash<QString, QString>())).toStdString(),
              "artist=忙|title=Plain");
}

TEST(FileTags, ReadsAFileAndNothingFromWhatIsNoFile)
{
    QTemporaryDir dir;
    const QByteArray audio(5000, '\x55');
    const struct {
        const char *name;
        QByteArray bytes;
        const char *tags;
    } files[] = {
        {"tags", Id3v2Tag(3, Id3v2Frame(3, "TIT2", 0, CP("路"))) + audio + Id3v1Trailer(CP("陆"), CP("忙")),
         "artist=忙|title=路"},
        // Of a tag larger than the part read at the start, the frames beyond that part
        // give their fields too; the trailer's "??" (written where its writer could not
        // hold the characters) does not stand in for them.
        {"a tag larger than the part read",
         Id3v2Tag(3, Id3v2Frame(3, "TIT2", 0, CP("路")) + Id3v2Frame(3, "APIC", 0, QByteArray(5 * 1024 * 1024, 'x')) +
                         Id3v2Frame(3, "TPE1", 1, QByteArray("\xFF\xFE\x68\x54\x70\x67\x26\x4F", 8))) +
             audio + Id3v1Trailer("??", "??"),
         "artist=周杰伦|title=路"},
        // Western words in Latin-1, whose bytes code page 936 pairs as readily ("F黵 Elise",
        // "Mot鰎head"), in a frame marked Latin-1 and in the trailer.
        {"Western words in Latin-1",
         Id3v2Tag(3, Id3v2Frame(3, "TIT2", 0, "F\xFCr Elise")) + audio + Id3v1Trailer("Pok\xE9mon", "Mot\xF6rhead"),
         "artist=Motörhead|title=Für Elise"},
        {"a tag that claims more than the file holds",
         Id3v2Tag(3, Id3v2Frame(3, "TIT2", 0, CP("路")), 1 << 27) + audio + Id3v1Trailer(CP("陆"), CP("忙")),
         "title=路"},
        // An APE tag at the end (a gain scanner's) hides none of the ID3 fields: the
        // engine takes no text from it; the trailer stands after it.
        {"code page 936 frames, then an APE tag",
         Id3v2Tag(3, Id3v2Frame(3, "TIT2", 0, CP("晴天")) + Id3v2Frame(3, "TPE1", 0, CP("周杰伦"))) + audio +
             ReplayGainApeTag(),
         "artist=周杰伦|title=晴天"},
        {"a code page 936 frame, then an APE tag and a trailer",
         Id3v2Tag(3, Id3v2Frame(3, "TIT2", 0, CP("晴天"))) + audio + ReplayGainApeTag() +
             Id3v1Trailer(CP("陆"), CP("周杰伦")),
         "artist=周杰伦|title=晴天"},
    };
    for (const auto &file : files) {
        const QString song = dir.filePath(QStringLiteral("song.mp3"));
        QFile f(song);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(file.bytes);
        f.close();
        EXPECT_EQ(ShownTags(rt::ReadFileTags(song)).toStdString(), file.tags) << file.name;
    }

    const QString pipe = dir.filePath(QStringLiteral("pipe.mp3"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    for (const QString &path : {pipe, dir.path(), dir.filePath(QStringLiteral("missing.mp3")), QString()})
        EXPECT_TRUE(rt::ReadFileTags(path).isEmpty()) << path.toStdString();
}

} // namespace
