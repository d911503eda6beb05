// The character sets the program's own files are kept in: code page 936, as always,
// and for the files that keep the user's or the web's text (the play lists and the
// configuration) UTF-8 after its byte-order mark where code page 936 cannot hold that
// text. textfile.h and profile.h say how each is read and written.
#pragma once

#include <QByteArrayView>

namespace rt {

// The character sets a file may be kept in.
enum class TextCharsets {
    CP936Only,   // every file of the program but the play lists and the configuration
    CP936OrUtf8, // the play lists and the configuration
};

// The character set a file was read in.
enum class TextEncoding { CP936, Utf8 };

// The byte-order mark that begins a UTF-8 file.
inline constexpr QByteArrayView kUtf8Mark("\xEF\xBB\xBF");

// The character set a file of these bytes is read in: UTF-8 (after the mark) where
// the file may be UTF-8 and begins with the mark, else code page 936.
inline TextEncoding FileEncoding(QByteArrayView bytes, TextCharsets charsets)
{
    return charsets == TextCharsets::CP936OrUtf8 && bytes.startsWith(kUtf8Mark) ? TextEncoding::Utf8
                                                                                : TextEncoding::CP936;
}

} // namespace rt
