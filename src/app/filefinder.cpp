/*
 * Implements cFindFile on Linux: Find splits the path into a folder and a wildcard pattern, lists
 * the matching entries once into pending_, and Describe reads each entry's statx record into
 * found_ only when it is reported; FindNext walks pending_ and closes the search when it runs out.
 * handle_ is the shared state, and every accessor gives 0 or "" while it is 0. Times are kept as
 * 100-nanosecond intervals since 1601; DateText turns them back into local time and FormatDate
 * renders them with the date-format codes.
 */
#include "app/filefinder.h"

#include "platform/dialogs.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLocale>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr quint32 kReadOnly = 0x1;
constexpr quint32 kHidden = 0x2;
constexpr quint32 kDirectory = 0x10;
constexpr quint32 kNormal = 0x80;
constexpr quint32 kCompressed = 0x800;

// Seconds from 1 January 1601 to 1 January 1970.
constexpr qint64 kEpochDifference = 11644473600LL;

// Shifts the seconds to the 1601 epoch and adds the nanoseconds in 100 ns steps; for example
// tv_sec 0 and tv_nsec 500 give 116444736000000005. A time before 1601 gives 0, which DateText
// shows as unknown.
quint64 FileTimeOf(const struct statx_timestamp &t)
{
    const qint64 seconds = qint64(t.tv_sec) + kEpochDifference;
    if (seconds < 0)
        return 0;
    return quint64(seconds) * 10000000ULL + t.tv_nsec / 100;
}

// The flags ioctl needs an open descriptor. O_NOFOLLOW keeps a link's target from being opened. A
// file that cannot be opened, or a file system without the ioctl, counts as not compressed.
bool CompressedFlag(const QByteArray &path)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    int flags = 0;
    const bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    ::close(fd);
    return ok && (flags & FS_COMPR_FL);
}

// Shared by every cFindFile, so each search gets a new nonzero id.
int nextHandle = 0;

} // namespace

cFindFile::cFindFile()
    : dateFormat_(QStringLiteral("m/d/yy h:nn:ss AM/PM")), unknownDateText_(QStringLiteral("Unknown"))
{
}

cFindFile::~cFindFile()
{
    CloseSearch();
}

void cFindFile::CloseSearch()
{
    handle_ = 0;
    found_ = FoundFile();
    pending_.clear();
    next_ = 0;
}

quint32 cFindFile::FileAttributes() const
{
    return handle_ ? found_.attributes : 0;
}

bool cFindFile::IsCompressed() const
{
    return handle_ && (found_.attributes & kCompressed);
}

cFindFile::FoundFile cFindFile::Describe(const QString &path)
{
    FoundFile f;
    f.name = QFileInfo(path).fileName();
    const QByteArray native = QFile::encodeName(path);
    // AT_SYMLINK_NOFOLLOW describes a link itself, not its target. When statx fails, the record
    // keeps only the name: attributes 0 and all times unknown.
    struct statx sx{};
    if (::statx(AT_FDCWD, native.constData(), AT_SYMLINK_NOFOLLOW, STATX_BASIC_STATS | STATX_BTIME, &sx) != 0)
        return f;

    quint32 attributes = 0;
    if (S_ISDIR(sx.stx_mode))
        attributes |= kDirectory;
    if (!(sx.stx_mode & S_IWUSR))
        attributes |= kReadOnly;
    if (f.name.startsWith(QLatin1Char('.')))
        attributes |= kHidden;
    // Only regular files and folders are opened for the flag, so devices and sockets are never
    // opened.
    if ((S_ISREG(sx.stx_mode) || S_ISDIR(sx.stx_mode)) && CompressedFlag(native))
        attributes |= kCompressed;
    // kNormal stands only when no other bit applies, never combined with one.
    f.attributes = attributes ? attributes : kNormal;

    // A time is set only when statx reports it in stx_mask; otherwise it stays 0 and reads as
    // unknown.
    if (sx.stx_mask & STATX_BTIME)
        f.creationTime = FileTimeOf(sx.stx_btime);
    if (sx.stx_mask & STATX_ATIME)
        f.lastAccessTime = FileTimeOf(sx.stx_atime);
    if (sx.stx_mask & STATX_MTIME)
        f.lastWriteTime = FileTimeOf(sx.stx_mtime);
    return f;
}

QString cFindFile::Find(const QString &strFile, bool blnShowError)
{
    // A running search: given up, or kept when the user says no.
    if (handle_) {
        // Without blnShowError a running search is dropped silently. With it, answering no keeps
        // the running search untouched and returns "".
        if (blnShowError &&
            rt::MsgBox(QStringLiteral("Cancel the current search?"), rt::vbYesNo | rt::vbQuestion) == rt::vbNo)
            return QString();
        CloseSearch();
    }

    // The folder's entries that match the last part of the path.
    QString path = strFile;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    const QString folder = slash < 0 ? QStringLiteral(".") : (slash == 0 ? QStringLiteral("/") : path.left(slash));
    const QString pattern = path.mid(slash + 1);
    std::vector<QString> matches;
    if (!pattern.isEmpty()) {
        const QDir dir(folder);
        // Matched without regard to case and sorted by name, with hidden and system entries
        // included.
        const QStringList names = dir.entryList(QStringList{pattern},
                                                QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                                QDir::Name);
        for (const QString &name : names)
            matches.push_back(dir.filePath(name));
    }

    // Nothing found.
    if (matches.empty()) {
        handle_ = 0;
        if (blnShowError)
            rt::MsgBox(strFile + QStringLiteral("counld not be found!"), rt::vbExclamation);
        return QString();
    }

    // Found: the first file's record.
    handle_ = ++nextHandle;
    // 0 means no search open, so it is never handed out as an id.
    if (handle_ == 0)
        handle_ = ++nextHandle;
    pending_ = std::move(matches);
    // pending_[0] is reported now, so FindNext starts at the second path.
    next_ = 1;
    found_ = Describe(pending_[0]);
    return found_.name;
}

QString cFindFile::FindNext()
{
    if (!handle_)
        return QString();
    // Once every path has been reported, the search closes: later calls and all accessors give
    // nothing.
    if (next_ >= pending_.size()) {
        CloseSearch();
        return QString();
    }
    // Described at report time, so an entry removed since the listing yields a record with its
    // name only.
    found_ = Describe(pending_[next_++]);
    return found_.name;
}

QString cFindFile::GetShortName() const
{
    return handle_ ? found_.name : QString();
}

QString cFindFile::GetCreationDate(QDate &datDate, QTime &datTime) const
{
    return DateOf(&FoundFile::creationTime, datDate, datTime);
}

QString cFindFile::GetLastAccessDate(QDate &datDate, QTime &datTime) const
{
    return DateOf(&FoundFile::lastAccessTime, datDate, datTime);
}

QString cFindFile::GetLastWriteDate(QDate &datDate, QTime &datTime) const
{
    return DateOf(&FoundFile::lastWriteTime, datDate, datTime);
}

// The member pointer picks which of the three times the shared getter formats.
QString cFindFile::DateOf(quint64 FoundFile::*which, QDate &datDate, QTime &datTime) const
{
    if (!handle_)
        return QString();
    return DateText(found_.*which, dateFormat_, unknownDateText_, datDate, datTime);
}

QString cFindFile::DateText(quint64 fileTime, const QString &format, const QString &unknown, QDate &datDate,
                            QTime &datTime)
{
    // Any value below 2^32 (about 429 seconds after 1601) counts as unknown, and 0 is among them;
    // the out-parameters are left untouched.
    if ((fileTime >> 32) == 0)
        return unknown;
    // Whole milliseconds since 1970; the calendar fields keep whole seconds.
    const qint64 ms = qint64(fileTime / 10000ULL) - kEpochDifference * 1000;
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(ms, Qt::LocalTime);
    datDate = local.date();
    datTime = QTime(local.time().hour(), local.time().minute(), local.time().second());
    return FormatDate(QDateTime(datDate, datTime), format);
}

QString cFindFile::FormatDate(const QDateTime &when, const QString &format)
{
    const QDate d = when.date();
    const QTime t = when.time();
    // Day and month names are always English, whatever the system locale.
    const QLocale english(QLocale::English, QLocale::UnitedStates);

    // A twelve-hour clock when the format has an AM/PM marker.
    const QString lower = format.toLower();
    // A marker anywhere in the format switches every hour field to twelve-hour: 0 becomes 12 and
    // 13 becomes 1.
    const bool twelve = lower.contains(QStringLiteral("am/pm")) || lower.contains(QStringLiteral("a/p"));
    int hour = t.hour();
    if (twelve) {
        hour %= 12;
        if (hour == 0)
            hour = 12;
    }

    QString out;
    bool afterHour = false; // "m" right after an hour field means minutes
    const int n = int(format.size());
    // The length of the run of c starting at i, ignoring case; for example "MMM" gives 3.
    auto run = [&](int i, QChar c) {
        int k = i;
        while (k < n && format[k].toLower() == c)
            ++k;
        return k - i;
    };
    auto two = [](int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
    for (int i = 0; i < n;) {
        const QChar c = format[i];
        const QChar lc = c.toLower();
        const QString rest = format.mid(i, 5);
        // The markers are tested before the letter codes, so the M of "AM/PM" is not read as a
        // month. Only the exact lowercase "am/pm" gives a lowercase marker; mixed case such as
        // "Am/Pm" gives "AM" or "PM".
        if (rest.compare(QStringLiteral("AM/PM"), Qt::CaseInsensitive) == 0) {
            const bool pm = t.hour() >= 12;
            QString marker = pm ? QStringLiteral("PM") : QStringLiteral("AM");
            if (rest == QStringLiteral("am/pm"))
                marker = marker.toLower();
            out += marker;
            i += 5;
            continue;
        }
        if (format.mid(i, 3).compare(QStringLiteral("A/P"), Qt::CaseInsensitive) == 0) {
            const bool pm = t.hour() >= 12;
            QString marker = pm ? QStringLiteral("P") : QStringLiteral("A");
            // The case of A/P follows its first letter.
            if (c.isLower())
                marker = marker.toLower();
            out += marker;
            i += 3;
            continue;
        }
        if (lc == QLatin1Char('d')) {
            const int len = run(i, lc);
            if (len == 1)
                out += QString::number(d.day());
            else if (len == 2)
                out += two(d.day());
            else if (len == 3)
                out += english.dayName(d.dayOfWeek(), QLocale::ShortFormat);
            else
                out += english.dayName(d.dayOfWeek(), QLocale::LongFormat);
            i += len;
            afterHour = false;
            continue;
        }
        if (lc == QLatin1Char('m')) {
            const int len = run(i, lc);
            // afterHour survives the literal characters between fields, so the minutes in "h:mm"
            // come out as minutes. Three or more m's after an hour still give a month name.
            if (afterHour && len <= 2)
                out += len == 1 ? QString::number(t.minute()) : two(t.minute());
            else if (len == 1)
                out += QString::number(d.month());
            else if (len == 2)
                out += two(d.month());
            else if (len == 3)
                out += english.monthName(d.month(), QLocale::ShortFormat);
            else
                out += english.monthName(d.month(), QLocale::LongFormat);
            i += len;
            afterHour = false;
            continue;
        }
        if (lc == QLatin1Char('y')) {
            const int len = run(i, lc);
            // One or two y's give two digits, so 2007 becomes "07"; three or more give the whole
            // year.
            out += len <= 2 ? two(d.year() % 100) : QString::number(d.year());
            i += len;
            afterHour = false;
            continue;
        }
        if (lc == QLatin1Char('h')) {
            const int len = run(i, lc);
            out += len == 1 ? QString::number(hour) : two(hour);
            i += len;
            afterHour = true;
            continue;
        }
        if (lc == QLatin1Char('n')) {
            const int len = run(i, lc);
            out += len == 1 ? QString::number(t.minute()) : two(t.minute());
            i += len;
            afterHour = false;
            continue;
        }
        if (lc == QLatin1Char('s')) {
            const int len = run(i, lc);
            out += len == 1 ? QString::number(t.second()) : two(t.second());
            i += len;
            afterHour = false;
            continue;
        }
        // Any other character is copied as it stands and leaves afterHour unchanged.
        out += c;
        ++i;
    }
    return out;
}
