// The ID3v1 routines over a file of any bytes: the check and the reader agree with
// the file's last 128 bytes, a save of what was read touches nothing but the trailer,
// what it saved reads back the same when saved again, after which a save of what is
// read changes no byte, and a removal leaves the audio exactly as it was. The reader
// of the file's own tags for the player (its ID3v2 tag and its trailer) reads any
// bytes, giving only the three fields it knows and only from a file that has a tag.
// Seeds: fuzz/seeds/id3tag
#include "support/fuzzing.h"

#include "platform/filetags.h"
#include "tags/id3tag.h"

#include <QFile>

namespace {

QByteArray FileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

struct Fields {
    QString title, artist, album, year, comment;
    quint8 genre = 0;
    bool operator==(const Fields &) const = default;
};

Fields Read(const QString &path)
{
    Fields f;
    FUZZ_CHECK(ReadID3Tag(path, f.title, f.artist, f.album, f.year, f.comment, f.genre));
    return f;
}

bool Write(const QString &path, const Fields &f)
{
    return WriteID3Tag(path, f.title, f.artist, f.album, f.year, f.comment, f.genre);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = InputBytes(data, size);
    const QString path = ScratchPath(QStringLiteral("song.mp3"));
    WriteInputFile(path, bytes);

    const bool tagged = bytes.size() >= id3::kTrailerSize && bytes.right(id3::kTrailerSize).startsWith("TAG");
    const QHash<QString, QString> own = rt::ReadFileTags(path);
    for (auto it = own.cbegin(); it != own.cend(); ++it) {
        FUZZ_CHECK(it.key() == QLatin1String("title") || it.key() == QLatin1String("artist") ||
                   it.key() == QLatin1String("album"));
        FUZZ_CHECK(!it.value().isEmpty());
    }
    FUZZ_CHECK(own.isEmpty() || tagged || bytes.startsWith("ID3"));
    FUZZ_CHECK(CheckID3Tag(path) == (tagged ? 1 : 0));
    const Fields read = Read(path);
    if (bytes.size() < id3::kTrailerSize) {
        const Fields none{{}, {}, {}, {}, {}, id3::kNoGenre};
        FUZZ_CHECK(read == none);
    } else {
        FUZZ_CHECK(read.genre == quint8(bytes.back()));
        for (const QString *text : {&read.title, &read.artist, &read.album, &read.comment})
            FUZZ_CHECK(text->size() <= id3::kTextSize);
        FUZZ_CHECK(read.year.size() <= id3::kYearSize);
    }

    // A save of what was read: the audio before the trailer stays, the trailer is
    // the fields' bytes, and the file has exactly one trailer.
    const QByteArray audio = tagged ? bytes.left(bytes.size() - id3::kTrailerSize) : bytes;
    FUZZ_CHECK(Write(path, read));
    const QByteArray saved = FileBytes(path);
    FUZZ_CHECK(saved.size() == audio.size() + id3::kTrailerSize);
    FUZZ_CHECK(saved.startsWith(audio));
    FUZZ_CHECK(saved.right(id3::kTrailerSize) ==
               id3::TrailerBytes(read.title, read.artist, read.album, read.year, read.comment, read.genre));
    FUZZ_CHECK(CheckID3Tag(path) == 1);

    // Saved again, what a save wrote reads back the same, and from then on a save of
    // what is read keeps the bytes. (The first save may store a text that the field
    // cannot hold whole in other bytes: its whole characters in UTF-8, or code page 936
    // cut inside a character, which reads back without it.)
    const Fields savedText = Read(path);
    FUZZ_CHECK(Write(path, savedText));
    FUZZ_CHECK(Read(path) == savedText);
    const QByteArray settled = FileBytes(path);
    FUZZ_CHECK(Write(path, Read(path)));
    FUZZ_CHECK(FileBytes(path) == settled);

    FUZZ_CHECK(RemoveID3Tag(path));
    FUZZ_CHECK(FileBytes(path) == audio);
    return 0;
}
