// The ID3v1 routines over a file of any bytes: the check and the reader agree with the
// file's last 128 bytes (a file that ends in no trailer reads as empty fields and no
// genre), a save of what was read touches nothing but the trailer and reads back as
// what was read (always where a character set holds it whole in the field, its fields
// read as one tag) or as the whole characters of it that the field holds, what it saved
// reads back the same when saved again, after which a save of what is read changes no
// byte, and a removal leaves the audio exactly as it was; a comment typed over the
// trailer's keeps its track number exactly where it fits whole.
// The reader of the file's own tags for the player (its ID3v2 tag and its trailer)
// reads any bytes, giving only the three fields it knows and only from a file that has
// a tag.
// Seeds: fuzz/seeds/id3tag
#include "support/fuzzing.h"

#include "platform/cp936.h"
#include "platform/filetags.h"
#include "platform/tagtext.h"
#include "platform/text.h"
#include "tags/id3tag.h"

#include <QFile>
#include <algorithm>
#include <array>
#include <iterator>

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

// The fields' texts in the trailer's order, each with the size of its field.
std::array<std::pair<const QString *, int>, id3::kTextFieldCount> Texts(const Fields &f)
{
    return {{{&f.title, id3::kTextSize},
             {&f.artist, id3::kTextSize},
             {&f.album, id3::kTextSize},
             {&f.year, id3::kYearSize},
             {&f.comment, id3::kTextSize}}};
}

QByteArray Utf8(QStringView text)
{
    return text.toUtf8();
}

// Latin-1 as a field stores it: Windows-1252, "’" as 0x92.
bool Latin1Holds(QStringView text)
{
    return rt::ToWindows1252(text).has_value();
}

QByteArray Latin1(QStringView text)
{
    return rt::ToWindows1252(text).value_or(QByteArray());
}

// The longest start of the text, in whole characters (a surrogate pair is one), whose
// bytes in the character set take at most size bytes.
QString LongestStartWithin(const QString &text, int size, QByteArray (*encode)(QStringView))
{
    for (qsizetype n = text.size(); n > 0; --n) {
        const bool splitsAPair = n < text.size() && text[n - 1].isHighSurrogate() && text[n].isLowSurrogate();
        if (!splitsAPair && encode(QStringView(text).first(n)).size() <= size)
            return text.first(n);
    }
    return QString();
}

// Whether a field of the size reads back, after a save of a text that was read, as
// that text or as the whole characters of it that the field holds: the longest start
// of it, in whole characters, whose bytes fit in the field in one of the character
// sets a field is stored in (code page 936, cut inside a character too; UTF-8;
// Latin-1, when it holds every character).
bool ReadsBackAsTheTextOrItsStart(const QString &readBack, const QString &text, int size)
{
    if (readBack == rt::RTrim(text))
        return true;
    const QString starts[] = {LongestStartWithin(text, size, rt::ToCP936), LongestStartWithin(text, size, Utf8),
                              Latin1Holds(text) ? LongestStartWithin(text, size, Latin1) : QString()};
    return std::any_of(std::begin(starts), std::end(starts),
                       [&](const QString &start) { return !start.isEmpty() && readBack == rt::RTrim(start); });
}

// Whether one of the character sets a field is stored in holds the whole text in the
// field, its bytes reading back as the text in a tag of the character set.
bool HeldWhole(const QString &text, int size, rt::TagCharset tag = rt::TagCharset::Unsaid)
{
    for (QByteArray (*encode)(QStringView) : {rt::ToCP936, Utf8, Latin1}) {
        const QByteArray bytes = encode(text);
        if ((encode != Latin1 || Latin1Holds(text)) && bytes.size() <= size &&
            rt::Id3v1FieldText(id3::Filled(bytes, size), tag) == rt::RTrim(text))
            return true;
    }
    return false;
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
    if (!tagged) {
        const Fields none{{}, {}, {}, {}, {}, id3::kNoGenre};
        FUZZ_CHECK(read == none);
    } else {
        FUZZ_CHECK(read.genre == quint8(bytes.back()));
        for (const QString *text : {&read.title, &read.artist, &read.album, &read.comment})
            FUZZ_CHECK(text->size() <= id3::kTextSize);
        FUZZ_CHECK(read.year.size() <= id3::kYearSize);
    }

    // A comment typed over the trailer's (the comment read, or the title, which may take
    // all 30 bytes): its track number stays where the trailer has one and a character
    // set holds the typed comment whole in 28 bytes, which then read back as it; else
    // the comment is stored in all 30 bytes.
    if (tagged) {
        const QByteArray comment = id3::FieldsOf(bytes.right(id3::kTrailerSize)).text[id3::kComment];
        for (const QString *typed : {&read.comment, &read.title}) {
            const QByteArray stored = id3::CommentBytes(*typed, comment);
            if (id3::HoldsTrackNumber(comment) && HeldWhole(*typed, id3::kTrackCommentSize)) {
                FUZZ_CHECK(stored.right(2) == comment.right(2));
                FUZZ_CHECK(rt::Id3v1FieldText(stored) == rt::RTrim(*typed));
            } else {
                FUZZ_CHECK(stored == rt::Id3v1FieldBytes(*typed, id3::kTextSize));
            }
        }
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

    // Each field reads back as what was read, or as the whole characters of it that
    // the field holds where the save had to cut it; never cut where a character set
    // holds it whole in the tag saved (its fields read as one).
    const Fields savedText = Read(path);
    const rt::TagCharset savedTag = id3::TrailerCharset(id3::FieldsOf(saved.right(id3::kTrailerSize)));
    const auto readTexts = Texts(read);
    const auto savedTexts = Texts(savedText);
    for (int i = 0; i < id3::kTextFieldCount; ++i) {
        const auto [text, size] = readTexts[i];
        FUZZ_CHECK(ReadsBackAsTheTextOrItsStart(*savedTexts[i].first, *text, size));
        FUZZ_CHECK(!HeldWhole(*text, size, savedTag) || *savedTexts[i].first == rt::RTrim(*text));
    }

    // Saved again, what a save wrote reads back the same, and from then on a save of
    // what is read keeps the bytes. (The first save may store a text that the field
    // cannot hold whole in other bytes: its whole characters in UTF-8 or Latin-1, or
    // code page 936 cut inside a character, which reads back without it.)
    FUZZ_CHECK(Write(path, savedText));
    FUZZ_CHECK(Read(path) == savedText);
    const QByteArray settled = FileBytes(path);
    FUZZ_CHECK(Write(path, Read(path)));
    FUZZ_CHECK(FileBytes(path) == settled);

    FUZZ_CHECK(RemoveID3Tag(path));
    FUZZ_CHECK(FileBytes(path) == audio);
    return 0;
}
