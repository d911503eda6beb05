#include "profile.h"

#include "cp936.h"
#include "savefile.h"

#include <QFile>
#include <QStringList>
#include <QVector>
#include <algorithm>
#include <optional>
#include <utility>

namespace rt {
namespace {

using Line = ProfileDocument::Line;

bool isLeadByte(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return u >= 0x81 && u <= 0xFE;
}

// Position of the single-byte character ch in the text, -1 when absent. Code page 936
// is stepped through a character at a time, since the second byte of a two-byte
// character may look like "[" or "]"; in UTF-8 no ASCII byte is ever part of a longer
// character (and a lead byte of code page 936 is often the last byte of one), so the
// byte itself is searched for.
qsizetype indexOfChar(const QByteArray &text, TextEncoding encoding, char ch, qsizetype from = 0)
{
    if (encoding == TextEncoding::Utf8)
        return text.indexOf(ch, from);
    for (qsizetype i = from; i < text.size(); ++i) {
        if (isLeadByte(text[i]) && i + 1 < text.size()) {
            ++i;
            continue;
        }
        if (text[i] == ch)
            return i;
    }
    return -1;
}

QByteArray encode(const QString &text, TextEncoding encoding)
{
    return encoding == TextEncoding::Utf8 ? text.toUtf8() : ToCP936(text);
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

QByteArray trimBlanks(const QByteArray &s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && isBlank(s[b]))
        ++b;
    while (e > b && isBlank(s[e - 1]))
        --e;
    return s.mid(b, e - b);
}

QByteArray trimRightBlanks(const QByteArray &s)
{
    qsizetype e = s.size();
    while (e > 0 && isBlank(s[e - 1]))
        --e;
    return s.left(e);
}

struct FileLines {
    QVector<Line> lines;
    TextEncoding encoding = TextEncoding::CP936;
    bool exists = false;
    bool readable = false;
};

// The lines' texts as the file has them.
QVector<QByteArrayView> textsInFile(const QVector<Line> &lines)
{
    QVector<QByteArrayView> texts;
    texts.reserve(lines.size());
    for (const Line &line : lines)
        texts.append(line.inFile.isEmpty() ? line.text : line.inFile);
    return texts;
}

// Lines read each in its own character set (LineEncodings) are held in one: in code
// page 936 where it holds every line that is UTF-8 (a damaged byte's U+FFFD held as the
// "?" a write makes of it, as EncodingToWrite counts it), the others kept byte for byte
// as the file has them; else all in UTF-8 (also where a UTF-8 line holds a second mark,
// which must stay where it stands). A UTF-8 line whose bytes differ from what it is held
// in keeps its file's bytes too (Line::inFile): in code page 936, and in UTF-8 where a
// byte of it is damaged (held as U+FFFD).
void holdLinesOfTheirOwn(FileLines &file)
{
    const QVector<TextEncoding> read = LineEncodings(textsInFile(file.lines));
    const auto utf8Only = [&](qsizetype i) {
        const QByteArray &text = file.lines[i].text;
        return read[i] == TextEncoding::Utf8 &&
               (text.contains(kUtf8Mark) ||
                !CP936Holds(DecodeText(text, TextEncoding::Utf8), ReplacementCharacter::HeldAsQuestionMark));
    };
    file.encoding = TextEncoding::CP936;
    for (qsizetype i = 0; i < file.lines.size() && file.encoding == TextEncoding::CP936; ++i)
        if (utf8Only(i))
            file.encoding = TextEncoding::Utf8;
    for (qsizetype i = 0; i < file.lines.size(); ++i) {
        Line &line = file.lines[i];
        if (read[i] == TextEncoding::Utf8) {
            QByteArray held = encode(DecodeText(line.text, TextEncoding::Utf8), file.encoding);
            if (held != line.text)
                line.inFile = std::exchange(line.text, std::move(held));
        } else if (file.encoding == TextEncoding::Utf8) {
            line.text = FromCP936(line.text).toUtf8();
        }
    }
}

// The lines of the file (of a UTF-8 file: after its mark), and the character set
// they are in.
FileLines readLines(const QString &path, TextCharsets charsets)
{
    FileLines out;
    QFile f(path);
    out.exists = f.exists();
    if (!f.open(QIODevice::ReadOnly))
        return out;
    out.readable = true;
    const QByteArray bytes = f.readAll();
    const FileText file = TextOfFile(bytes, charsets);
    out.encoding = file.encoding;
    const QByteArrayView data = file.bytes;
    qsizetype start = 0;
    while (start < data.size()) {
        const qsizetype lf = data.indexOf('\n', start);
        Line line;
        if (lf < 0) {
            line.text = data.sliced(start).toByteArray();
            start = data.size();
        } else {
            line.text = data.sliced(start, lf - start).toByteArray();
            line.end = "\n";
            start = lf + 1;
            if (line.text.endsWith('\r')) {
                line.text.chop(1);
                line.end = "\r\n";
            }
        }
        out.lines.append(line);
    }
    if (file.lines == LineCharsets::EachItsOwn)
        holdLinesOfTheirOwn(out);
    return out;
}

// True for a section line, with its name in *name.
bool sectionName(const QByteArray &text, TextEncoding encoding, QString *name)
{
    const QByteArray t = trimBlanks(text);
    if (!t.startsWith('['))
        return false;
    qsizetype close = indexOfChar(t, encoding, ']', 1);
    if (close < 0)
        close = t.size();
    *name = DecodeText(trimBlanks(t.mid(1, close - 1)), encoding);
    return true;
}

// Splits a key line at its first "="; false for comments and lines without "=".
bool keyLine(const QByteArray &text, TextEncoding encoding, QString *key, qsizetype *equals)
{
    const QByteArray t = trimBlanks(text);
    if (t.isEmpty() || t.startsWith(';'))
        return false;
    const qsizetype eq = indexOfChar(text, encoding, '=');
    if (eq < 0)
        return false;
    *key = DecodeText(trimBlanks(text.left(eq)), encoding);
    *equals = eq;
    return true;
}

struct Location {
    qsizetype section = -1;     // the section's line
    qsizetype key = -1;         // the key's line
    qsizetype equals = -1;      // position of "=" in the key's line
    qsizetype lastOfSection = -1; // the last line of the section that is not blank
};

Location locate(const QVector<Line> &lines, TextEncoding encoding, const QString &section, const QString &key)
{
    Location loc;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString name;
        if (sectionName(lines[i].text, encoding, &name)) {
            if (loc.section >= 0)
                break; // the end of the (first) matching section
            if (name.compare(section, Qt::CaseInsensitive) == 0) {
                loc.section = i;
                loc.lastOfSection = i;
            }
            continue;
        }
        if (loc.section < 0)
            continue;
        if (!trimBlanks(lines[i].text).isEmpty())
            loc.lastOfSection = i;
        QString k;
        qsizetype eq;
        if (loc.key < 0 && keyLine(lines[i].text, encoding, &k, &eq) && k.compare(key, Qt::CaseInsensitive) == 0) {
            loc.key = i;
            loc.equals = eq;
        }
    }
    return loc;
}

// At most max bytes of code page 936 text, never half a two-byte character.
QByteArray cutBytes(const QByteArray &bytes, qsizetype max)
{
    if (bytes.size() <= max)
        return bytes;
    qsizetype i = 0;
    while (i < max) {
        const qsizetype step = isLeadByte(bytes[i]) ? 2 : 1;
        if (i + step > max)
            break;
        i += step;
    }
    return bytes.left(i);
}

struct StoredValue {
    std::optional<QByteArray> bytes; // the value, without enclosing quotes; none for a missing key
    TextEncoding encoding = TextEncoding::CP936;
};

StoredValue rawValue(const QString &section, const QString &key, const QString &path, TextCharsets charsets)
{
    const FileLines file = readLines(path, charsets);
    const Location loc = locate(file.lines, file.encoding, section, key);
    if (loc.key < 0)
        return {std::nullopt, file.encoding};
    QByteArray value = trimBlanks(file.lines[loc.key].text.mid(loc.equals + 1));
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.mid(1, value.size() - 2);
    return {value, file.encoding};
}

// The texts a Set at that location writes into the file: the value, and the key and
// the section where they are missing (an existing name keeps its spelling).
QStringList textsWritten(const Location &loc, const QString &section, const QString &key, const QString &value)
{
    QStringList texts{value};
    if (loc.key < 0)
        texts << key;
    if (loc.section < 0)
        texts << section;
    return texts;
}

} // namespace

QString GetPrivateProfileString(const QString &section, const QString &key, const QString &defaultValue, int size,
                                const QString &path, TextCharsets charsets)
{
    if (size < 2)
        return QString();
    const StoredValue value = rawValue(section, key, path, charsets);
    if (value.encoding == TextEncoding::Utf8)
        return WholeCharactersWithin(value.bytes ? DecodeText(*value.bytes, value.encoding) : defaultValue, size - 1)
            .toString();
    const QByteArray bytes = value.bytes ? *value.bytes : ToCP936(defaultValue);
    return FromCP936(cutBytes(bytes, size - 1));
}

bool ProfileDocument::Load(const QString &path)
{
    FileLines file = readLines(path, charsets_);
    lines_ = std::move(file.lines);
    encoding_ = file.encoding;
    return !file.exists || file.readable; // there but unreadable: never overwrite what cannot be read
}

// Each line's text, read as code page 936, is held as UTF-8 from now on; the line
// ends stay as they were.
void ProfileDocument::becomeUtf8()
{
    for (Line &line : lines_) {
        line.text = FromCP936(line.text).toUtf8();
        line.inFile.clear();
    }
    encoding_ = TextEncoding::Utf8;
}

bool ProfileDocument::Set(const QString &section, const QString &key, const QString &value)
{
    if (section.trimmed().isEmpty() || key.trimmed().isEmpty())
        return false;
    QString oneLine = value;
    oneLine.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));

    QVector<Line> &lines = lines_;
    Location loc = locate(lines, encoding_, section, key);
    if (encoding_ == TextEncoding::CP936 && charsets_ == TextCharsets::CP936OrUtf8) {
        if (EncodingToWrite(textsWritten(loc, section, key, oneLine).join(QLatin1Char('\n'))) == TextEncoding::Utf8) {
            becomeUtf8();
            loc = locate(lines, encoding_, section, key);
        }
    }
    const QByteArray valueBytes = encode(oneLine, encoding_);
    if (loc.key >= 0) {
        Line &line = lines[loc.key];
        line.text = trimRightBlanks(line.text.left(loc.equals)) + '=' + valueBytes;
        line.inFile.clear();
    } else if (loc.section >= 0) {
        Line &last = lines[loc.lastOfSection];
        if (last.end.isEmpty())
            last.end = "\r\n";
        lines.insert(loc.lastOfSection + 1, Line{encode(key, encoding_) + '=' + valueBytes, "\r\n", {}});
    } else {
        if (!lines.isEmpty() && lines.back().end.isEmpty()) {
            if (lines.back().text.isEmpty())
                lines.removeLast();
            else
                lines.back().end = "\r\n";
        }
        lines.append(Line{'[' + encode(section, encoding_) + ']', "\r\n", {}});
        lines.append(Line{encode(key, encoding_) + '=' + valueBytes, "\r\n", {}});
    }
    return true;
}

// Whether the lines kept as the file had them (Line::inFile) may be written so, after
// the mark that has the file read line by line again (the written bytes): where every
// line of them that holds a byte above 0x7F reads back in the character set it is held
// for, UTF-8 for a line kept as in the file and the document's for any other, as the
// written file is read (all as UTF-8 where it is valid UTF-8 throughout, else by
// LineEncodings: a write may take away the line whose block a line reading both ways
// took, or give it another).
bool ProfileDocument::keepsLinesAsInFile(const QByteArray &written) const
{
    const QVector<QByteArrayView> texts = textsInFile(lines_);
    const QVector<TextEncoding> read = QByteArrayView(written).sliced(kUtf8Mark.size()).isValidUtf8()
                                           ? QVector<TextEncoding>(texts.size(), TextEncoding::Utf8)
                                           : LineEncodings(texts);
    for (qsizetype i = 0; i < lines_.size(); ++i) {
        const TextEncoding held = lines_[i].inFile.isEmpty() ? encoding_ : TextEncoding::Utf8;
        if (read[i] != held && std::any_of(texts[i].begin(), texts[i].end(), [](char b) { return quint8(b) > 0x7F; }))
            return false;
    }
    return true;
}

QByteArray ProfileDocument::Bytes() const
{
    QByteArray out;
    for (const Line &line : lines_)
        out += line.text + line.end;
    // A UTF-8 document is written as a play list is: code page 936 once more where it
    // holds the whole text again. So is a code page 936 document that begins with the
    // mark's bytes (after a file's two marks), which would read back without them.
    const bool asList = encoding_ == TextEncoding::Utf8 ||
                        (charsets_ == TextCharsets::CP936OrUtf8 && out.startsWith(kUtf8Mark));
    const QString text = asList ? DecodeText(out, encoding_) : QString();
    // Only a document that was read line by line keeps such lines, while it stays in
    // its character set.
    if (std::any_of(lines_.begin(), lines_.end(), [](const Line &l) { return !l.inFile.isEmpty(); }) &&
        (encoding_ == TextEncoding::CP936 || EncodingToWrite(text) == TextEncoding::Utf8)) {
        QByteArray kept = kUtf8Mark.toByteArray();
        for (const Line &line : lines_)
            kept += (line.inFile.isEmpty() ? line.text : line.inFile) + line.end;
        if (keepsLinesAsInFile(kept))
            return kept;
    }
    return asList ? FileBytes(text) : out;
}

bool WritePrivateProfileString(const QString &section, const QString &key, const QString &value, const QString &path,
                               TextCharsets charsets)
{
    if (section.trimmed().isEmpty() || key.trimmed().isEmpty() || path.isEmpty())
        return false;
    ProfileDocument document(charsets);
    if (!document.Load(path) || !document.Set(section, key, value))
        return false;
    return SaveWholeFile(path, document.Bytes());
}

int GetPrivateProfileInt(const QString &section, const QString &key, int defaultValue, const QString &path,
                         TextCharsets charsets)
{
    const std::optional<QByteArray> value = rawValue(section, key, path, charsets).bytes;
    if (!value || value->isEmpty())
        return defaultValue;
    const QByteArray &v = *value;
    qsizetype i = 0;
    while (i < v.size() && isBlank(v[i]))
        ++i;
    bool negative = false;
    if (i < v.size() && (v[i] == '-' || v[i] == '+')) {
        negative = v[i] == '-';
        ++i;
    }
    qint64 n = 0;
    while (i < v.size() && v[i] >= '0' && v[i] <= '9') {
        n = n * 10 + (v[i] - '0');
        if (n > 0xFFFFFFFFLL)
            n = 0xFFFFFFFFLL; // saturate; the cast below wraps as a 32-bit value would
        ++i;
    }
    return static_cast<int>(static_cast<quint32>(negative ? -n : n));
}

} // namespace rt
