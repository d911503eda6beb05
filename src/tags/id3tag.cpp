/*
 * Implements the tag routines of id3tag.h on top of the id3 field-byte functions. Each routine
 * opens, reads or writes the file within the call. The genre table maps the numbers 0..147 to
 * display names.
 */
#include "tags/id3tag.h"

#include "platform/tagtext.h"
#include "platform/rawfile.h"
#include "platform/text.h"

#include <array>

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

using rt::Fd;
using rt::OpenRegular;

} // namespace

int CheckID3Tag(const QString &Path)
{
    off_t size = 0;
    Fd fd(OpenRegular(Path, size));
    // A file that cannot be opened gives 2, kept apart from 0 so callers can tell a missing or
    // unreadable file from one without a trailer.
    if (!fd.ok())
        return 2;
    // OpenRegular also filled in the file's size, which EndsInTrailer takes together with the open
    // descriptor.
    return id3::EndsInTrailer(fd.get(), size) ? 1 : 0;
}

bool ReadID3Tag(const QString &Path, QString &Title, QString &Artist, QString &Album, QString &Year, QString &Comment,
                quint8 &Genre)
{
    const std::optional<id3::FieldBytes> fields = id3::ReadFieldBytes(Path);
    if (!fields)
        return false;
    // Each field as the player reads it.
    const rt::TagCharset tag = id3::TrailerCharset(*fields);
    // Decoding uses the one charset that TrailerCharset picks for the whole trailer, so every
    // field is read the same way.
    const auto text = [&fields, tag](int field) { return rt::Id3v1FieldText(fields->text[field], tag); };
    Title = rt::Trim(text(0));
    Artist = rt::Trim(text(1));
    Album = rt::Trim(text(2));
    // The year alone keeps its blanks; the other texts are trimmed.
    Year = text(3);
    Comment = rt::Trim(text(4));
    // The raw byte is passed on without checking it against the table. Values from 148 up come
    // through as they are.
    Genre = fields->genre;
    return true;
}

bool WriteID3Tag(const QString &Path, const QString &Title, const QString &Artist, const QString &Album,
                 const QString &Year, const QString &Comment, quint8 Genre)
{
    return id3::WriteFieldBytes(Path, id3::TypedFields(Title, Artist, Album, Year, Comment, Genre));
}

bool RemoveID3Tag(const QString &Path)
{
    // Both 0 (no trailer) and 2 (cannot open) return true without touching the file. Only 1
    // reaches CutTrailer.
    if (CheckID3Tag(Path) != 1)
        return true;
    return id3::CutTrailer(Path);
}

QString GenreName(quint8 Genre)
{
    // Each single blank becomes three, e.g. "Hip Hop" becomes "Hip   Hop". This is the text the
    // genre list shows and GenreCode compares against.
    if (Genre < kGenres.size())
        return QString::fromLatin1(kGenres[Genre]).replace(QLatin1Char(' '), QStringLiteral("   "));
    if (Genre == id3::kNoGenre)
        return QStringLiteral("None");
    return QString();
}
