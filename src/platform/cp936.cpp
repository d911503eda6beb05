#include "cp936.h"

#include <QStringDecoder>
#include <algorithm>
#include <optional>

#include <cerrno>
#include <cstring>
#include <iconv.h>

namespace rt {
namespace {

// One iconv descriptor per direction and thread, reset before each use.
class Converter {
public:
    Converter(const char *to, const char *from) : cd_(iconv_open(to, from)) {}
    ~Converter()
    {
        if (cd_ != reinterpret_cast<iconv_t>(-1))
            iconv_close(cd_);
    }
    Converter(const Converter &) = delete;
    Converter &operator=(const Converter &) = delete;
    iconv_t get()
    {
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        return cd_;
    }
    bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

private:
    iconv_t cd_;
};

Converter &decoder()
{
    thread_local Converter c("UTF-16LE", "CP936");
    return c;
}

Converter &encoder()
{
    thread_local Converter c("CP936", "UTF-16LE");
    return c;
}

} // namespace

QString FromCP936(QByteArrayView bytes)
{
    QString out;
    if (bytes.isEmpty())
        return out;
    Converter &conv = decoder();
    if (!conv.ok())
        return QString::fromLatin1(bytes.data(), bytes.size());
    iconv_t cd = conv.get();

    // Every byte yields at most one UTF-16 unit.
    out.resize(bytes.size());
    char *in = const_cast<char *>(bytes.data());
    size_t inLeft = static_cast<size_t>(bytes.size());
    char *outStart = reinterpret_cast<char *>(out.data());
    char *outPtr = outStart;
    size_t outLeft = static_cast<size_t>(out.size()) * 2;

    while (inLeft > 0) {
        size_t r = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        if (r != static_cast<size_t>(-1))
            break;
        if (errno == EILSEQ || errno == EINVAL) {
            // Invalid lead or trail byte, or a sequence cut off at the end: one
            // replacement character for the offending byte, then go on.
            const char16_t repl = 0xFFFD;
            memcpy(outPtr, &repl, 2);
            outPtr += 2;
            outLeft -= 2;
            ++in;
            --inLeft;
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
        } else {
            break; // E2BIG cannot happen: the buffer holds one unit per byte.
        }
    }
    out.resize((outPtr - outStart) / 2);
    return out;
}

std::optional<QString> FromCP936Whole(QByteArrayView bytes)
{
    constexpr char16_t kFirstPrivateUse = 0xE000, kLastPrivateUse = 0xF8FF;
    QString text = FromCP936(bytes);
    const bool whole = std::none_of(text.begin(), text.end(), [](QChar c) {
        return c == QChar::ReplacementCharacter || (c.unicode() >= kFirstPrivateUse && c.unicode() <= kLastPrivateUse);
    });
    if (!whole)
        return std::nullopt;
    return text;
}

namespace {

// What the encoder does at a character the code page cannot hold.
enum class Unheld { QuestionMark, Stop };

// Text to bytes through iconv: a character the code page cannot hold (or a lone
// surrogate) is one "?", or ends the conversion with no bytes at all.
std::optional<QByteArray> Encode(QStringView text, Unheld unheld)
{
    QByteArray out;
    if (text.isEmpty())
        return out;
    Converter &conv = encoder();
    if (!conv.ok())
        return text.toLatin1();
    iconv_t cd = conv.get();

    // A UTF-16 unit becomes at most two bytes (CP936 has no four-byte sequences).
    out.resize(text.size() * 2);
    char *in = reinterpret_cast<char *>(const_cast<QChar *>(text.data()));
    size_t inLeft = static_cast<size_t>(text.size()) * 2;
    char *outStart = out.data();
    char *outPtr = outStart;
    size_t outLeft = static_cast<size_t>(out.size());

    while (inLeft > 0) {
        size_t r = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        if (r != static_cast<size_t>(-1))
            break;
        if (errno == EILSEQ || errno == EINVAL) {
            if (unheld == Unheld::Stop)
                return std::nullopt;
            // One "?" for the character, a surrogate pair counting as one character.
            char16_t unit;
            memcpy(&unit, in, 2);
            size_t skip = 2;
            if (unit >= 0xD800 && unit < 0xDC00 && inLeft >= 4) {
                char16_t low;
                memcpy(&low, in + 2, 2);
                if (low >= 0xDC00 && low < 0xE000)
                    skip = 4;
            }
            *outPtr++ = '?';
            --outLeft;
            in += skip;
            inLeft -= skip;
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
        } else {
            break;
        }
    }
    out.resize(outPtr - outStart);
    return out;
}

constexpr QChar kReplacement(0xFFFD);

// The text with every U+FFFD as "?". The code page never holds U+FFFD, and iconv takes
// many microseconds over each character it cannot convert: a file read with many
// bytes that were not valid would take seconds to write.
QString WithQuestionMarks(QStringView text)
{
    QString out = text.toString();
    out.replace(kReplacement, QLatin1Char('?'));
    return out;
}

bool IsAscii(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

} // namespace

QByteArray ToCP936(QStringView text)
{
    if (text.contains(kReplacement))
        return *Encode(WithQuestionMarks(text), Unheld::QuestionMark);
    return *Encode(text, Unheld::QuestionMark);
}

bool CP936Holds(QStringView text, ReplacementCharacter replacement)
{
    if (IsAscii(text))
        return true;
    if (replacement == ReplacementCharacter::HeldAsQuestionMark && text.contains(kReplacement))
        return CP936Holds(WithQuestionMarks(text));
    const std::optional<QByteArray> bytes = Encode(text, Unheld::Stop);
    return bytes && FromCP936(*bytes) == text;
}

QStringView WholeCharactersWithin(QStringView text, qsizetype size, QByteArray (*encode)(QStringView))
{
    qsizetype end = 0, bytes = 0;
    while (end < text.size()) {
        const bool pair = text[end].isHighSurrogate() && end + 1 < text.size() && text[end + 1].isLowSurrogate();
        const qsizetype n = pair ? 2 : 1;
        bytes += encode(text.sliced(end, n)).size();
        if (bytes > size)
            break;
        end += n;
    }
    return text.first(end);
}

qsizetype CP936Length(QStringView text)
{
    return ToCP936(text).size();
}

QString PercentEncodeCP936(QStringView value)
{
    static const char hex[] = "0123456789ABCDEF";
    const QByteArray bytes = ToCP936(value);
    QString out;
    out.reserve(bytes.size() * 3);
    for (char ch : bytes) {
        const unsigned char c = static_cast<unsigned char>(ch);
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
            c == '.' || c == '~') {
            out += QChar(c);
        } else {
            out += QChar('%');
            out += QChar(hex[c >> 4]);
            out += QChar(hex[c & 15]);
        }
    }
    return out;
}

QString QueryToCP936(QStringView address)
{
    // The query runs from the first "?" before the fragment up to the fragment.
    qsizetype end = address.indexOf(QLatin1Char('#'));
    if (end < 0)
        end = address.size();
    const qsizetype query = address.left(end).indexOf(QLatin1Char('?'));
    if (query < 0)
        return address.toString();
    QString out = address.left(query + 1).toString();
    for (qsizetype i = query + 1; i < end;) {
        qsizetype j = i;
        while (j < end && address[j].unicode() >= 0x80)
            ++j;
        if (j > i) {
            out += PercentEncodeCP936(address.mid(i, j - i)); // a run of other characters
            i = j;
        } else {
            out += address[i++];
        }
    }
    out += address.mid(end);
    return out;
}

} // namespace rt
