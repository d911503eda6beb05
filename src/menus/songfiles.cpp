/*
 * Small string and row helpers for the play list, with no state of their own.
 */
#include "songfiles.h"

#include "platform/text.h"

namespace {

const QString kMediaKinds[] = {QStringLiteral(".mp3"), QStringLiteral(".wma"), QStringLiteral(".mid"),
                               QStringLiteral(".asf"), QStringLiteral(".wav"), QStringLiteral(".wmv")};
constexpr qsizetype kKindLength = 4;

} // namespace

bool IsFolderMediaFile(const QString &name)
{
    // Only the last four characters are compared, so "SONG.MP3" matches while "a.flac" gives
    // "flac" and does not.
    const QString kind = rt::LCase(rt::Right(name, kKindLength));
    for (const QString &k : kMediaKinds)
        if (kind == k)
            return true;
    return false;
}

QString SongTitleOfFile(const QString &path)
{
    // Without a "/", lastIndexOf gives -1 and the whole path is the name; "a/song.mp3" gives
    // "song".
    const QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    if (name.size() <= kKindLength)
        return name;
    return rt::Left(name, name.size() - kKindLength);
}

QString JoinFolder(const QString &folder, const QString &name)
{
    return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

rt::Long PlayingRowAfterRemoving(rt::Long playingRow, int removed)
{
    if (removed < playingRow)
        return playingRow - 1;
    if (removed == playingRow)
        return 0;
    return playingRow;
}
