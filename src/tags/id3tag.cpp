#include "tags/id3tag.h"

#include "platform/cp936.h"
#include "platform/text.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <array>
#include <cerrno>
#include <climits>
#include <cstdlib>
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

// A file descriptor closed when it goes.
class Fd {
public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    ~Fd()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Fd(const Fd &) = delete;
    Fd &operator=(const Fd &) = delete;
    int get() const { return fd_; }
    bool ok() const { return fd_ >= 0; }
    // Closes now; False when closing reports an error (data not written).
    bool close()
    {
        const int fd = fd_;
        fd_ = -1;
        return fd < 0 || ::close(fd) == 0;
    }

private:
    int fd_;
};

// The file opened for reading, when it is a regular file; its size in size.
int OpenRegular(const QString &path, off_t &size)
{
    if (path.isEmpty())
        return -1;
    // Without waiting: a named pipe must not hold the program until someone writes.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return -1;
    struct stat st{};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return -1;
    }
    size = st.st_size;
    return fd;
}

// Reads exactly n bytes at offset; False on a short read or an error.
bool ReadAt(int fd, char *buf, size_t n, off_t offset)
{
    size_t done = 0;
    while (done < n) {
        const ssize_t r = ::pread(fd, buf + done, n - done, offset + off_t(done));
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0)
            return false;
        done += size_t(r);
    }
    return true;
}

bool EndsInTrailer(int fd, off_t size)
{
    if (size < id3::kTrailerSize)
        return false;
    char marker[3];
    return ReadAt(fd, marker, 3, size - id3::kTrailerSize) && QByteArrayView(marker, 3) == "TAG";
}

// Writes into the copy: the whole buffer or False. Every call counts as one write of
// the test seam.
class CopyWriter {
public:
    explicit CopyWriter(int fd) : fd_(fd) {}
    bool write(const char *data, size_t n)
    {
        const auto &hook = WriteFaultHook();
        if (hook && !hook(count_++))
            return false;
        size_t done = 0;
        while (done < n) {
            const ssize_t w = ::write(fd_, data + done, n - done);
            if (w < 0 && errno == EINTR)
                continue;
            if (w <= 0)
                return false;
            done += size_t(w);
        }
        return true;
    }

private:
    int fd_;
    int count_ = 0;
};

// The first n bytes of src copied into the writer.
bool CopyFront(int src, off_t n, CopyWriter &out)
{
    constexpr size_t kChunk = 1 << 20;
    QByteArray buf(kChunk, Qt::Uninitialized);
    off_t at = 0;
    while (at < n) {
        const size_t want = size_t(std::min<off_t>(n - at, off_t(kChunk)));
        if (!ReadAt(src, buf.data(), want, at) || !out.write(buf.constData(), want))
            return false;
        at += off_t(want);
    }
    return true;
}

// Replaces the file at path (a symbolic link: the file it names) by its content
// without the old trailer, followed by the pieces of a new one (none: the trailer is
// only cut off). The copy is made beside the file and renamed over it once complete;
// on any failure it is removed and the file stays as it was.
bool ReplaceTrailer(const QString &path, const QList<QByteArray> &pieces)
{
    if (path.isEmpty())
        return false;
    char *resolved = ::realpath(QFile::encodeName(path).constData(), nullptr);
    if (!resolved)
        return false;
    const QByteArray target(resolved);
    std::free(resolved);

    off_t size = 0;
    Fd src(OpenRegular(QFile::decodeName(target), size));
    if (!src.ok())
        return false;
    struct stat st{};
    // A file the user may not write is never replaced: one the system refuses to open
    // for writing, and one marked read-only (no write permission at all), which even
    // the superuser leaves alone here.
    if (::fstat(src.get(), &st) != 0 || ::access(target.constData(), W_OK) != 0 || (st.st_mode & 0222) == 0)
        return false;
    const bool hasTrailer = EndsInTrailer(src.get(), size);
    if (pieces.isEmpty() && !hasTrailer)
        return true;
    const off_t keep = hasTrailer ? size - id3::kTrailerSize : size;

    const qsizetype slash = target.lastIndexOf('/');
    QByteArray tmpl = target.left(slash + 1) + ".chartwave-tag-XXXXXX";
    Fd out(::mkostemp(tmpl.data(), O_CLOEXEC));
    if (!out.ok())
        return false;
    CopyWriter writer(out.get());
    bool ok = CopyFront(src.get(), keep, writer);
    for (const QByteArray &piece : pieces) {
        if (!ok)
            break;
        ok = writer.write(piece.constData(), size_t(piece.size()));
    }
    if (ok) {
        ok = ::fchmod(out.get(), st.st_mode & 07777) == 0;
        // The owner and group stay when the user may give them (the owner may keep the
        // group; anything else is the system's to allow).
        if (ok && ::fchown(out.get(), st.st_uid, st.st_gid) != 0)
            (void)::fchown(out.get(), uid_t(-1), st.st_gid);
    }
    ok = ok && ::fsync(out.get()) == 0;
    ok = out.close() && ok;
    ok = ok && ::rename(tmpl.constData(), target.constData()) == 0;
    if (!ok)
        ::unlink(tmpl.constData());
    return ok;
}

QByteArray FieldBytes(const QString &text, int size)
{
    QByteArray bytes = rt::ToCP936(text);
    bytes.append(QByteArray(size, ' '));
    bytes.truncate(size);
    return bytes;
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
    off_t size = 0;
    Fd fd(OpenRegular(Path, size));
    if (!fd.ok())
        return false;
    if (size < id3::kTrailerSize) {
        Title = Artist = Album = Year = Comment = QString();
        Genre = id3::kNoGenre;
        return true;
    }
    char fields[id3::kTrailerSize - 3];
    if (!ReadAt(fd.get(), fields, sizeof fields, size - off_t(sizeof fields)))
        return false;
    auto text = [&](int offset, int n) { return rt::FromCP936(QByteArrayView(fields + offset, n)); };
    Title = rt::Trim(text(0, id3::kTextSize));
    Artist = rt::Trim(text(30, id3::kTextSize));
    Album = rt::Trim(text(60, id3::kTextSize));
    Year = text(90, id3::kYearSize);
    Comment = rt::Trim(text(94, id3::kTextSize));
    Genre = quint8(fields[124]);
    return true;
}

bool WriteID3Tag(const QString &Path, const QString &Title, const QString &Artist, const QString &Album,
                 const QString &Year, const QString &Comment, quint8 Genre)
{
    // One write a field, as the trailer is laid out.
    const QByteArray t = id3::TrailerBytes(Title, Artist, Album, Year, Comment, Genre);
    const QList<QByteArray> pieces = {t.mid(0, 3),  t.mid(3, 30),  t.mid(33, 30), t.mid(63, 30),
                                      t.mid(93, 4), t.mid(97, 30), t.mid(127, 1)};
    return ReplaceTrailer(Path, pieces);
}

bool RemoveID3Tag(const QString &Path)
{
    if (CheckID3Tag(Path) != 1)
        return true;
    return ReplaceTrailer(Path, {});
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

QByteArray TrailerBytes(const QString &Title, const QString &Artist, const QString &Album, const QString &Year,
                        const QString &Comment, quint8 Genre)
{
    QByteArray t("TAG");
    t += FieldBytes(Title, kTextSize);
    t += FieldBytes(Artist, kTextSize);
    t += FieldBytes(Album, kTextSize);
    t += FieldBytes(Year, kYearSize);
    t += FieldBytes(Comment, kTextSize);
    t += char(Genre);
    return t;
}

void SetWriteFaultHook(std::function<bool(int writeIndex)> hook)
{
    WriteFaultHook() = std::move(hook);
}

} // namespace id3
