#include "tags/id3tag.h"

#include "platform/tagtext.h"
#include "platform/rawfile.h"
#include "platform/text.h"

#include <QByteArray>
#include <QFile>
#include <array>
#include <utility>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The genre names 0..147, written with one blank between words; the program shows
// them with three.
constexpr std::array<const char *, 148> kGenres = {
    "Blues",
    "Classic Rock",
    "Country",
    "Dance",
    "Disco",
    "Funk",
    "Grunge",
    "Hip Hop",
    "Jazz",
    "Metal",
    "New Age",
    "Oldies",
    "Other",
    "Pop",
    "Rhythm & Blues",
    "Rap",
    "Reggae",
    "Rock",
    "Techno",
    "Industrial",
    "Alternative",
    "Ska",
    "Death Metal",
    "Pranks",
    "Soundtrack",
    "Euro Techno",
    "Ambient",
    "Trip-Hop",
    "Vocal",
    "Jazz Funk",
    "Fusion",
    "Trance",
    "Classical",
    "Instrumental",
    "Acid",
    "House",
    "Game",
    "Sound Clip",
    "Gospel",
    "Noise",
    "Alternative Rock",
    "Bass",
    "Soul",
    "Punk",
    "Space",
    "Meditative",
    "Instrumental Pop",
    "Instrumental Rock",
    "Ethnic",
    "Gothic",
    "Darkwave",
    "Techno Industrial",
    "Electronic",
    "Pop Folk",
    "Eurodance",
    "Dream",
    "Southern Rock",
    "Comedy",
    "Cult",
    "Gangsta",
    "Top 40",
    "Christian Rap",
    "Pop Funk",
    "Jungle",
    "Native American",
    "Cabaret",
    "New Wave",
    "Psychadelic",
    "Rave",
    "Show Tunes",
    "Trailer",
    "Lo-Fi",
    "Tribal",
    "Acid Punk",
    "Acid Jazz",
    "Polka",
    "Retro",
    "Musical",
    "Rock & Roll",
    "Hard Rock",
    "Folk",
    "Folk/Rock",
    "National Folk",
    "Swing",
    "Fast Fusion",
    "Bebob",
    "Latin",
    "Revival",
    "Celtic",
    "Bluegrass",
    "Avantgarde",
    "Gothic Rock",
    "Progressive Rock",
    "Psychedelic Rock",
    "Symphonic Rock",
    "Slow Rock",
    "Big Band",
    "Chorus",
    "Easy Listening",
    "Acoustic",
    "Humour",
    "Speech",
    "Chanson",
    "Opera",
    "Chamber Music",
    "Sonata",
    "Symphony",
    "Booty Bass",
    "Primus",
    "Porn Groove",
    "Satire",
    "Slow Jam",
    "Club",
    "Tango",
    "Samba",
    "Folklore",
    "Ballad",
    "Power Ballad",
    "Rhytmic Soul",
    "Freestyle",
    "Duet",
    "Punk Rock",
    "Drum Solo",
    "A Capella",
    "Euro House",
    "Dance Hall",
    "Goa",
    "Drum & Bass",
    "Club House",
    "Hardcore",
    "Terror",
    "Indie",
    "Brit Pop",
    "Negerpunk",
    "Polsk Punk",
    "Beat",
    "Christian Gangsta Rap",
    "Heavy Metal",
    "Black Metal",
    "Crossover",
    "Contemporary Christian",
    "Christian Rock",
    "Merengue",
    "Salsa",
    "Trash Metal",
    "Anime",
    "JPop",
    "Synth Pop",
};

std::function<bool(int)> &WriteFaultHook()
{
    static std::function<bool(int)> hook;
    return hook;
}

using rt::Fd;
using rt::OpenRegular;
using rt::ReadAt;
using rt::WriteAt;

bool EndsInTrailer(int fd, off_t size)
{
    if (size < id3::kTrailerSize)
        return false;
    char marker[3];
    return ReadAt(fd, marker, 3, size - id3::kTrailerSize) && QByteArrayView(marker, 3) == "TAG";
}

// The file opened for reading and writing, when it is a regular file that the user
// may write; its status in st. A file marked read-only (no write permission at all)
// is refused even to the superuser.
int OpenForWriting(const QString &path, struct stat &st)
{
    if (path.isEmpty())
        return -1;
    // Without waiting: a named pipe must not hold the program until someone reads.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return -1;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || (st.st_mode & 0222) == 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// The steps of a save that can fail on a full disk, each checked: the writes into
// the file and its flush to disk. Every step counts as one step of the test seam.
class Steps {
public:
    bool next()
    {
        const auto &hook = WriteFaultHook();
        return !hook || hook(count_++);
    }

private:
    int count_ = 0;
};

// Writes the trailer into the file in place: over the old one (the file keeps its
// length) or appended behind the audio. Every write is checked and the file flushed
// to disk; on a failure the file gets back what it had (the old trailer, or its old
// length) and the result is False. The audio bytes are never written.
bool WriteTrailerInPlace(const QString &path, const QByteArray &trailer)
{
    struct stat st{};
    Fd fd(OpenForWriting(path, st));
    if (!fd.ok())
        return false;
    const off_t size = st.st_size;
    const bool hasTrailer = EndsInTrailer(fd.get(), size);
    const off_t at = hasTrailer ? size - id3::kTrailerSize : size;
    QByteArray old;
    if (hasTrailer) {
        old.resize(id3::kTrailerSize);
        if (!ReadAt(fd.get(), old.data(), size_t(old.size()), at))
            return false;
    }
    // The whole trailer goes in one write, so that a save killed at any moment leaves
    // the old trailer or the new one, never a part of it.
    Steps steps;
    bool ok = steps.next() && WriteAt(fd.get(), trailer.constData(), size_t(trailer.size()), at);
    ok = ok && steps.next() && ::fsync(fd.get()) == 0;
    if (!ok) {
        if (hasTrailer)
            (void)WriteAt(fd.get(), old.constData(), size_t(old.size()), at);
        else
            (void)::ftruncate(fd.get(), size);
        (void)::fsync(fd.get());
    }
    return fd.close() && ok;
}

// Cuts the trailer off the file, when it has one, and flushes it to disk. False when
// the file cannot be opened for writing or the cut fails (the trailer then stays).
bool CutTrailer(const QString &path)
{
    struct stat st{};
    Fd fd(OpenForWriting(path, st));
    if (!fd.ok())
        return false;
    if (!EndsInTrailer(fd.get(), st.st_size))
        return true;
    const off_t at = st.st_size - id3::kTrailerSize;
    QByteArray old(id3::kTrailerSize, Qt::Uninitialized);
    if (!ReadAt(fd.get(), old.data(), size_t(old.size()), at))
        return false;
    Steps steps;
    const bool ok = steps.next() && ::ftruncate(fd.get(), at) == 0 && steps.next() && ::fsync(fd.get()) == 0;
    if (!ok) {
        // The trailer goes back where it was.
        (void)WriteAt(fd.get(), old.constData(), size_t(old.size()), at);
        (void)::fsync(fd.get());
    }
    return fd.close() && ok;
}

// The fields a save stores for the texts: each as a typed text is stored
// (rt::Id3v1FieldBytes: code page 936 where that reads back as the text, else UTF-8).
id3::FieldBytes TypedFields(const QString &title, const QString &artist, const QString &album, const QString &year,
                            const QString &comment, quint8 genre)
{
    id3::FieldBytes fields;
    const QString *texts[] = {&title, &artist, &album, &year, &comment};
    for (int i = 0; i < id3::kTextFieldCount; ++i)
        fields.text[i] = rt::Id3v1FieldBytes(*texts[i], id3::kTextFields[i].size);
    fields.genre = genre;
    return fields;
}

} // namespace

int CheckID3Tag(const QString &Path)
{
    off_t size = 0;
    Fd fd(OpenRegular(Path, size));
    if (!fd.ok())
        return 2;
    return EndsInTrailer(fd.get(), size) ? 1 : 0;
}

bool ReadID3Tag(const QString &Path, QString &Title, QString &Artist, QString &Album, QString &Year, QString &Comment,
                quint8 &Genre)
{
    const std::optional<id3::FieldBytes> fields = id3::ReadFieldBytes(Path);
    if (!fields)
        return false;
    // Each field as the player reads it.
    const auto text = [&fields](int field) { return rt::Id3v1FieldText(fields->text[field]); };
    Title = rt::Trim(text(0));
    Artist = rt::Trim(text(1));
    Album = rt::Trim(text(2));
    Year = text(3);
    Comment = rt::Trim(text(4));
    Genre = fields->genre;
    return true;
}

bool WriteID3Tag(const QString &Path, const QString &Title, const QString &Artist, const QString &Album,
                 const QString &Year, const QString &Comment, quint8 Genre)
{
    return id3::WriteFieldBytes(Path, TypedFields(Title, Artist, Album, Year, Comment, Genre));
}

bool RemoveID3Tag(const QString &Path)
{
    if (CheckID3Tag(Path) != 1)
        return true;
    return CutTrailer(Path);
}

QString GenreName(quint8 Genre)
{
    if (Genre < kGenres.size())
        return QString::fromLatin1(kGenres[Genre]).replace(QLatin1Char(' '), QStringLiteral("   "));
    if (Genre == id3::kNoGenre)
        return QStringLiteral("None");
    return QString();
}

namespace id3 {

std::optional<FieldBytes> ReadFieldBytes(const QString &Path)
{
    off_t size = 0;
    Fd fd(OpenRegular(Path, size));
    if (!fd.ok())
        return std::nullopt;
    FieldBytes fields;
    if (size < kTrailerSize)
        return fields;
    // The fields after the marker, whether or not the marker is there.
    char bytes[kTrailerSize - kTitleAt];
    if (!ReadAt(fd.get(), bytes, sizeof bytes, size - off_t(sizeof bytes)))
        return std::nullopt;
    for (int i = 0; i < kTextFieldCount; ++i)
        fields.text[i] = QByteArray(bytes + kTextFields[i].at - kTitleAt, kTextFields[i].size);
    fields.genre = quint8(bytes[kGenreAt - kTitleAt]);
    return fields;
}

bool WriteFieldBytes(const QString &Path, const FieldBytes &Fields)
{
    return WriteTrailerInPlace(Path, TrailerBytes(Fields));
}

QByteArray TrailerBytes(const FieldBytes &Fields)
{
    QByteArray t("TAG");
    for (int i = 0; i < kTextFieldCount; ++i)
        t += Filled(Fields.text[i], kTextFields[i].size);
    t += char(Fields.genre);
    return t;
}

QByteArray TrailerBytes(const QString &Title, const QString &Artist, const QString &Album, const QString &Year,
                        const QString &Comment, quint8 Genre)
{
    return TrailerBytes(TypedFields(Title, Artist, Album, Year, Comment, Genre));
}

void SetWriteFaultHook(std::function<bool(int writeIndex)> hook)
{
    WriteFaultHook() = std::move(hook);
}

} // namespace id3
