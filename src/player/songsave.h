// The file name a save of the playing media proposes: the song save's and the video
// save's.
#pragma once

#include <QString>

// The extension of the saved file, by the end of the media's address: ".mp3", ".wma",
// ".wmv", ".rm", ".asf", ".mid" and ".wav" by the last three characters (any case),
// otherwise the address's last four characters, lower-cased.
QString SongFileExtension(const QString &url);

// The proposed name: the title without its end blanks and the extension, as a plain
// file name; "/", "\", ":" and NUL become "_", and a name that still is no safe file
// name proposes nothing ("").
QString ProposedSongFileName(const QString &title, const QString &extension);

// The note that a stream cannot be saved (it has no length to download): a radio
// station, or a media address that the download control does not fetch (mms, mmsh,
// rtsp). The song-download flag stays down.
void SayStreamCannotBeSaved();
