#include "profile.h"

#include "cp936.h"
#include "savefile.h"

#include <QFile>
#include <QVector>
#include <optional>

namespace rt {
namespace {

using Line = ProfileDocument::Line;

bool isLeadByte(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return u >= 0x81 && u <= 0xFE;
}

// Position of the single-byte character ch in code page 936 text, stepping over
// two-byte characters (whose second byte may look like "[" or "]"); -1 when absent.
qsizetype indexOfChar(const QByteArray &text, char ch, qsizetype from = 0)
{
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

QVector<Line> readLines(const QString &path, bool *exists = nullptr)
{
    QVector<Line> lines;
    QFile f(path);
    if (exists)
        *exists = f.exists();
    if (!f.open(QIODevice::ReadOnly))
        return lines;
    const QByteArray data = f.readAll();
    qsizetype start = 0;
    while (start < data.size()) {
        const qsizetype lf = data.indexOf('\n', start);
        Line line;
        if (lf < 0) {
            line.text = data.mid(start);
            start = data.size();
        } else {
            line.text = data.mid(start, lf - start);
            line.end = "\n";
            start = lf + 1;
            if (line.text.endsWith('\r')) {
                line.text.chop(1);
                line.end = "\r\n";
            }
        }
        lines.append(line);
    }
    return lines;
}

// True for a section line, with its name in *name.
bool sectionName(const QByteArray &text, QString *name)
{
    const QByteArray t = trimBlanks(text);
    if (!t.startsWith('['))
        return false;
    qsizetype close = indexOfChar(t, ']', 1);
    if (close < 0)
        close = t.size();
    *name = FromCP936(trimBlanks(t.mid(1, close - 1)));
    return true;
}

// Splits a key line at its first "="; false for comments and lines without "=".
bool keyLine(const QByteArray &text, QString *key, qsizetype *equals)
{
    const QByteArray t = trimBlanks(text);
    if (t.isEmpty() || t.startsWith(';'))
        return false;
    const qsizetype eq = indexOfChar(text, '=');
    if (eq < 0)
        return false;
    *key = FromCP936(trimBlanks(text.left(eq)));
    *equals = eq;
    return true;
}

struct Location {
    qsizetype section = -1;     // the section's line
    qsizetype key = -1;         // the key's line
    qsizetype equals = -1;      // position of "=" in the key's line
    qsizetype lastOfSection = -1; // the last line of the section that is not blank
};

Location locate(const QVector<Line> &lines, const QString &section, const QString &key)
{
    Location loc;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString name;
        if (sectionName(lines[i].text, &name)) {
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
        if (loc.key < 0 && keyLine(lines[i].text, &k, &eq) && k.compare(key, Qt::CaseInsensitive) == 0) {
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

std::optional<QByteArray> rawValue(const QString &section, const QString &key, const QString &path)
{
    const QVector<Line> lines = readLines(path);
    const Location loc = locate(lines, section, key);
    if (loc.key < 0)
        return std::nullopt;
    QByteArray value = trimBlanks(lines[loc.key].text.mid(loc.equals + 1));
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.mid(1, value.size() - 2);
    return value;
}

} // namespace

QString GetPrivateProfileString(const QString &section, const QString &key, const QString &defaultValue, int size,
                                const QString &path)
{
    if (size < 2)
        return QString();
    const std::optional<QByteArray> value = rawValue(section, key, path);
    const QByteArray bytes = value ? *value : ToCP936(defaultValue);
    return FromCP936(cutBytes(bytes, size - 1));
}

bool ProfileDocument::Load(const QString &path)
{
    bool exists = false;
    lines_ = readLines(path, &exists);
    if (exists && lines_.isEmpty()) {
        QFile probe(path);
        if (!probe.open(QIODevice::ReadOnly))
            return false; // there but unreadable: never overwrite what cannot be read
    }
    return true;
}

bool ProfileDocument::Set(const QString &section, const QString &key, const QString &value)
{
    if (section.trimmed().isEmpty() || key.trimmed().isEmpty())
        return false;
    QString oneLine = value;
    oneLine.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    const QByteArray valueBytes = ToCP936(oneLine);

    QVector<Line> &lines = lines_;
    const Location loc = locate(lines, section, key);
    if (loc.key >= 0) {
        Line &line = lines[loc.key];
        line.text = trimRightBlanks(line.text.left(loc.equals)) + '=' + valueBytes;
    } else if (loc.section >= 0) {
        Line &last = lines[loc.lastOfSection];
        if (last.end.isEmpty())
            last.end = "\r\n";
        lines.insert(loc.lastOfSection + 1, Line{ToCP936(key) + '=' + valueBytes, "\r\n"});
    } else {
        if (!lines.isEmpty() && lines.back().end.isEmpty()) {
            if (lines.back().text.isEmpty())
                lines.removeLast();
            else
                lines.back().end = "\r\n";
        }
        lines.append(Line{'[' + ToCP936(section) + ']', "\r\n"});
        lines.append(Line{ToCP936(key) + '=' + valueBytes, "\r\n"});
    }
    return true;
}

QByteArray ProfileDocument::Bytes() const
{
    QByteArray out;
    for (const Line &line : lines_)
        out += line.text + line.end;
    return out;
}

bool WritePrivateProfileString(const QString &section, const QString &key, const QString &value, const QString &path)
{
    if (section.trimmed().isEmpty() || key.trimmed().isEmpty() || path.isEmpty())
        return false;
    ProfileDocument document;
    if (!document.Load(path) || !document.Set(section, key, value))
        return false;
    return SaveWholeFile(path, document.Bytes());
}

int GetPrivateProfileInt(const QString &section, const QString &key, int defaultValue, const QString &path)
{
    const std::optional<QByteArray> value = rawValue(section, key, path);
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
