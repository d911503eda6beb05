// The INI-file class: single keys of an INI file read and written as text through
// the profile-string functions, in the character sets the file is named with (code
// page 936 alone unless SpecifyIni allows UTF-8 too; profile.h says how each is read
// and written). No operation raises; each answers with its result and leaves the
// text of a failure in ErrorMsg.
#pragma once

#include "platform/numbers.h"
#include "platform/profile.h"

#include <QString>
#include <optional>

class iniCLS {
public:
    // The text of the last failure, or "": "没有指定 INI 文件" (no file named),
    // "写入失败" (a write failed), "不能读取" (an integer key is missing).
    QString ErrorMsg;

    // Names the file (blanks trimmed at both ends) and the character sets every read
    // and write of it (updates too) takes it in.
    void SpecifyIni(const QString &FilePathName, rt::TextCharsets charsets = rt::TextCharsets::CP936Only);

    // Writes one key; the file and the section are created when missing.
    bool WriteString(const QString &Section, const QString &key, const QString &Value);

    // From BeginUpdate to EndUpdate the writes change a copy of the file held here
    // (each answers whether it could be made there: False for an empty name, or a file
    // that is there but cannot be read), and EndUpdate replaces the file
    // once with the result: the same bytes as the writes one by one, in one step, so
    // that the file is never left half old and half new. EndUpdate answers False, with
    // "写入失败", when the file could not be written (it then stays as it was); with no
    // write held it writes nothing. Reads go to the file meanwhile.
    void BeginUpdate();
    bool EndUpdate();

    // Reads one key as text: "" when the key, its section or the file is missing.
    // The answer holds at most Size - 1 bytes of code page 936 (from a UTF-8 file: as
    // many whole characters as take that many); a Size of 0 (or none given) means 50,
    // and a caller's variable passed as Size is set to 50 too.
    QString ReadString(const QString &Section, const QString &key);
    QString ReadString(const QString &Section, const QString &key, rt::Long &Size);

    // Reads one key as a whole number; a missing key gives 0 with "不能读取".
    rt::Long ReadInt(const QString &Section, const QString &key);

private:
    bool NoIniFile();

    QString FilePath;
    rt::TextCharsets charsets_ = rt::TextCharsets::CP936Only;
    std::optional<rt::ProfileDocument> held_; // the file being composed
    bool heldReadable_ = false;               // the file could be read (else no write lands)
    int heldWrites_ = 0;
};
