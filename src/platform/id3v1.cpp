#include "id3v1.h"

#include "rawfile.h"
#include "tagtext.h"
#include "text.h"

#include <QByteArray>
#include <QFile>
#include <utility>
#include <vector>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::function<bool(int)> &WriteFaultHook()
{
    static std::function<bool(int)> hook;
    return hook;
}

using rt::Fd;
using rt::OpenRegular;
using rt::ReadAt;
using rt::WriteAt;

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
    const bool hasTrailer = id3::EndsInTrailer(fd.get(), size);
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

} // namespace

namespace id3 {

bool EndsInTrailer(int fd, off_t size)
{
    if (size < kTrailerSize)
        return false;
    char marker[kMarker.size()];
    return ReadAt(fd, marker, sizeof marker, size - kTrailerSize) && QByteArrayView(marker, sizeof marker) == kMarker;
}

std::optional<FieldBytes> ReadFieldBytes(const QString &Path)
{
    off_t size = 0;
    Fd fd(OpenRegular(Path, size));
    if (!fd.ok())
        return std::nullopt;
    if (size < kTrailerSize)
        return FieldBytes();
    char bytes[kTrailerSize];
    if (!ReadAt(fd.get(), bytes, sizeof bytes, size - off_t(sizeof bytes)))
        return std::nullopt;
    // A file that ends in no trailer has no fields: its last bytes are audio.
    const QByteArrayView last128(bytes, sizeof bytes);
    return IsTrailer(last128) ? FieldsOf(last128) : FieldBytes();
}

FieldBytes FieldsOf(QByteArrayView last128)
{
    FieldBytes fields;
    for (int i = 0; i < kTextFieldCount; ++i)
        fields.text[i] = last128.sliced(kTextFields[i].at, kTextFields[i].size).toByteArray();
    fields.genre = quint8(last128[kGenreAt]);
    return fields;
}

bool HoldsTrackNumber(QByteArrayView comment)
{
    return comment.size() == kTextSize && comment[kTrackCommentSize] == '\0' && comment[kTrackCommentSize + 1] != '\0';
}

rt::TagCharset TrailerCharset(const FieldBytes &fields)
{
    return rt::TagCharsetOf(QByteArrayList(fields.text.begin(), fields.text.end()));
}

rt::TagCharset OtherFieldsCharset(const FieldBytes &fields, TextField field)
{
    QByteArrayList others;
    for (int i = 0; i < kTextFieldCount; ++i)
        if (i != field)
            others += fields.text[i];
    return rt::TagCharsetOf(others);
}

QByteArray CommentBytes(QStringView typed, QByteArrayView inTrailer, rt::TagCharset tag)
{
    // The comment's 28 bytes read the same before the NUL as on their own: a field that
    // reads back whole has no character cut by its end.
    if (HoldsTrackNumber(inTrailer))
        if (std::optional<QByteArray> whole = rt::Id3v1WholeFieldBytes(typed, kTrackCommentSize, tag))
            return *whole + inTrailer.sliced(kTrackCommentSize).toByteArray();
    return rt::Id3v1FieldBytes(typed, kTextSize, tag);
}

namespace {

// How many fields the tag reads as their texts (blanks at both ends aside).
int FieldsReadBack(const FieldBytes &fields, const std::array<QString, kTextFieldCount> &texts)
{
    const rt::TagCharset tag = TrailerCharset(fields);
    int n = 0;
    for (int i = 0; i < kTextFieldCount; ++i)
        n += rt::Trim(rt::Id3v1FieldText(fields.text[i], tag)) == rt::Trim(texts[i]);
    return n;
}

// The typed fields stored in the character set the others say in fields.
FieldBytes Beside(const FieldBytes &fields, const std::array<bool, kTextFieldCount> &typed, const FieldStore &store)
{
    FieldBytes beside = fields;
    for (int i = 0; i < kTextFieldCount; ++i)
        if (typed[i])
            beside.text[i] = store(i, OtherFieldsCharset(fields, TextField(i)));
    return beside;
}

// Western letters typed together ("Jóga (Live)" and "Björk"): where no field of the tag
// is Chinese and a typed text holds a letter only Windows-1252 holds, every typed text
// that Windows-1252 holds stored in it, as Western taggers read the tag; nothing
// otherwise (each would take the character set that holds it first: "J\xA8\xAEga" in
// code page 936 beside "Bj\xC3\xB6rk" in UTF-8).
std::optional<FieldBytes> WesternTypedTogether(const std::array<QString, kTextFieldCount> &texts,
                                               const FieldBytes &alone, const std::array<bool, kTextFieldCount> &typed,
                                               const FieldStore &store)
{
    bool western = false;
    for (int i = 0; i < kTextFieldCount; ++i)
        western = western || (typed[i] && rt::HoldsWesternOnlyLetter(texts[i]));
    if (!western || TrailerCharset(alone) == rt::TagCharset::Chinese)
        return std::nullopt;
    FieldBytes fields = alone;
    for (int i = 0; i < kTextFieldCount; ++i)
        if (typed[i] && rt::ToWindows1252(texts[i]))
            fields.text[i] = store(i, rt::TagCharset::Western);
    return fields;
}

} // namespace

FieldBytes StoredFields(const std::array<QString, kTextFieldCount> &texts, const FieldBytes &kept,
                        const std::array<bool, kTextFieldCount> &typed, const FieldStore &store)
{
    FieldBytes alone = kept;
    for (int i = 0; i < kTextFieldCount; ++i)
        if (typed[i])
            alone.text[i] = store(i, rt::TagCharset::Unsaid);
    // A typed text stored as plainly Chinese code page 936 makes the tag a Chinese one:
    // the same with it in UTF-8 where that holds it whole, beside other fields that are not.
    // A comment that keeps the trailer's track number keeps it so too, in 28 bytes.
    FieldBytes utf8 = alone;
    std::array<bool, kTextFieldCount> rest = typed;
    for (int i = 0; i < kTextFieldCount; ++i) {
        const bool track = i == kComment && HoldsTrackNumber(alone.text[i]);
        const int room = track ? kTrackCommentSize : kTextFields[i].size;
        const QByteArray text = texts[i].toUtf8();
        if (typed[i] && rt::TagCharsetOf({alone.text[i]}) == rt::TagCharset::Chinese &&
            OtherFieldsCharset(alone, TextField(i)) != rt::TagCharset::Chinese && text.size() <= room &&
            rt::Id3v1FieldText(Filled(text, room)) == rt::RTrim(texts[i])) {
            utf8.text[i] = Filled(text, room) + (track ? alone.text[i].sliced(kTrackCommentSize) : QByteArray());
            rest[i] = false;
        }
    }
    std::vector<FieldBytes> candidates;
    if (std::optional<FieldBytes> western = WesternTypedTogether(texts, alone, typed, store))
        candidates.push_back(*std::move(western));
    candidates.insert(candidates.end(), {Beside(alone, typed, store), alone, Beside(utf8, rest, store)});
    const FieldBytes *best = &candidates.front();
    for (const FieldBytes &c : candidates)
        if (FieldsReadBack(c, texts) > FieldsReadBack(*best, texts))
            best = &c;
    return *best;
}

FieldBytes TypedFields(const QString &title, const QString &artist, const QString &album, const QString &year,
                       const QString &comment, quint8 genre)
{
    const std::array<QString, kTextFieldCount> texts = {title, artist, album, year, comment};
    std::array<bool, kTextFieldCount> typed;
    typed.fill(true);
    FieldBytes fields = StoredFields(texts, FieldBytes(), typed, [&texts](int i, rt::TagCharset tag) {
        return rt::Id3v1FieldBytes(texts[i], kTextFields[i].size, tag);
    });
    fields.genre = genre;
    return fields;
}

bool WriteFieldBytes(const QString &Path, const FieldBytes &Fields)
{
    return WriteTrailerInPlace(Path, TrailerBytes(Fields));
}

bool CutTrailer(const QString &path)
{
    struct stat st{};
    Fd fd(OpenForWriting(path, st));
    if (!fd.ok())
        return false;
    if (!EndsInTrailer(fd.get(), st.st_size))
        return true;
    const off_t at = st.st_size - kTrailerSize;
    QByteArray old(kTrailerSize, Qt::Uninitialized);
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

QByteArray TrailerBytes(const FieldBytes &Fields)
{
    QByteArray t = kMarker.toByteArray();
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
