// The two gates that web input passes before it touches a file or the network, and
// the rule that tells a local file from any other address.
#pragma once

#include <QString>
#include <optional>

namespace rt {

// A name taken from outside (a song title, a singer) may become a file or folder
// name only when it is not "", "." or "..", holds no "/", "\", ":" or NUL, and takes
// at most 255 bytes on disk.
bool IsSafeFileName(const QString &name);

// dir joined with name when the name is safe; nothing otherwise ("there is no such
// file" on the caller's failure path). dir is used as it stands; a missing "/"
// between the two is added.
std::optional<QString> SafePath(const QString &dir, const QString &name);

// What an address taken from a web page is used for.
enum class AddressUse {
    Fetch, // pages, downloads: http and https
    Play,  // the media player: http, https, mms, mmsh and rtsp
};

// True when the address has a scheme allowed for the use and a host. Blanks and line
// ends around it are ignored; a control character inside it (a line break cut out of
// a page, say) refuses it, since the media engine takes the text as it stands.
bool IsAllowedAddress(const QString &address, AddressUse use);

// The one rule for "this address is a local file", wherever the program asks it (the
// player, the song save, the tag editor): the file's path for an absolute path ("/..."
// as it stands) or for a "file:" URL ("file:/path", "file:///path" or
// "file://localhost/path", without "?" or "#"), whose path is taken percent-decoded
// as UTF-8; nothing for any other address. Blanks and line ends around the address are
// ignored, as the player ignores them; a path holding NUL names no file.
std::optional<QString> LocalFileOf(const QString &address);
bool IsLocalFilePath(const QString &address); // LocalFileOf gives a path

// The "file://" URL of an absolute path: plain ASCII; the letters, digits, "-", ".",
// "_", "~" and "/" stand as themselves, every other byte of the path's UTF-8 is
// percent-encoded. LocalFileOf gives the path back.
QString FileUrlOf(const QString &path);

} // namespace rt
