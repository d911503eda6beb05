// The two gates that web input passes before it touches a file or the network.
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

// A local file: an absolute path without a URL scheme ("file:" addresses count among
// the schemes, so they are not local paths here).
bool IsLocalFilePath(const QString &address);

} // namespace rt
