#include "lrcfiles.h"

#include "app/globals.h"
#include "lyrics/frmLrc.h"
#include "lyrics/lyricsearch.h"
#include "menus/Menu.h"
#include "platform/dialogs.h"
#include "platform/events.h"
#include "platform/lrcencoding.h"
#include "platform/numbers.h"
#include "platform/paths.h"
#include "platform/rterror.h"
#include "platform/safety.h"
#include "platform/savefile.h"
#include "platform/text.h"
#include "platform/textfile.h"
#include "player/frmMain.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QPointer>
#include <algorithm>
#include <limits>

namespace {

// The decimal number with an optional sign at the start of a text after leading
// blanks ("." as the decimal point); 0 when the text does not begin with one.
double LeadingNumber(const QString &text)
{
    const QString t = rt::LTrim(text);
    qsizetype i = 0;
    if (i < t.size() && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-')))
        ++i;
    const qsizetype digitsFrom = i;
    while (i < t.size() && t[i].isDigit() && t[i].unicode() < 128)
        ++i;
    if (i < t.size() && t[i] == QLatin1Char('.')) {
        ++i;
        while (i < t.size() && t[i].isDigit() && t[i].unicode() < 128)
            ++i;
    }
    if (i == digitsFrom)
        return 0;
    bool ok = false;
    const double v = t.left(i).toDouble(&ok);
    return ok ? v : 0;
}

// A key of two or more digits: the minutes of a time tag, however long the song.
bool IsMinutesKey(const QString &key)
{
    return key.size() >= 2 && std::all_of(key.cbegin(), key.cend(),
                                          [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

bool Exists(const QString &path)
{
    return !path.isEmpty() && QFileInfo(path).isFile();
}

// Lyrics files are a few kilobytes; the display reads no more than this either.
constexpr qint64 kMaxLyricsFileBytes = 16 * 1024 * 1024;
// Lyrics that end before this many seconds are no song's lyrics: the loader deletes them.
constexpr float kShortestLyrics = 60;
// How often a long length scan lets the windows work, in milliseconds.
constexpr qint64 kPumpEveryMs = 10;

// The bytes of a lyrics file. Raises as the file module does for a file that cannot
// be read, and for one too large to be lyrics.
QByteArray LyricsFileBytes(const QString &path)
{
    const QString local = rt::NativePath(path);
    if (local.isEmpty())
        rt::Raise(rt::errBadFileName, path);
    QFile f(local);
    if (!QFileInfo(local).isFile())
        rt::Raise(rt::errFileNotFound, path);
    const qint64 size = f.size();
    if (size > kMaxLyricsFileBytes)
        rt::Raise(rt::errPathAccess, path);
    if (!f.open(QIODevice::ReadOnly))
        rt::Raise(rt::errPathAccess, path);
    // What the file holds, and one byte more to see it grown past the limit meanwhile (a
    // read of the limit itself would set aside 16 MB for every file).
    QByteArray bytes = f.read(size + 1);
    if (f.error() != QFileDevice::NoError || bytes.size() > kMaxLyricsFileBytes)
        rt::Raise(rt::errPathAccess, path);
    return bytes;
}

// A time tag such as [00:12.34] or [03:05] first on the line: the line's first "["
// before its first "]", a body of exactly two pieces around ":", the first (trimmed)
// starting with "0".
bool StartsWithZeroTimeTag(const QString &line)
{
    const qsizetype a = rt::InStr(line, QStringLiteral("["));
    const qsizetype b = rt::InStr(line, QStringLiteral("]"));
    if (a == 0 || b <= a)
        return false;
    const QString body = rt::Mid(line, a + 1, b - a - 1);
    if (!body.contains(QLatin1Char(':')))
        return false;
    const QStringList pieces = rt::Split(body, QStringLiteral(":"));
    return pieces.size() == 2 && rt::Left(rt::Trim(pieces[0]), 1) == QLatin1String("0");
}

// The time of a tag body in seconds, 0 when it is no valid time: minutes of any number
// of digits, seconds from 0 to 60.
float TagTime(const QString &body)
{
    const QStringList pieces = body.split(QLatin1Char(':'));
    if (pieces.size() < 2)
        return 0;
    const double minutes = LeadingNumber(pieces[0]);
    const double seconds = LeadingNumber(pieces[1]);
    if (!(minutes >= 0 && seconds >= 0 && seconds <= 60))
        return 0;
    const double time = minutes * 60 + seconds;
    return time <= std::numeric_limits<float>::max() ? static_cast<float>(time) : 0.f;
}

// The largest tag time of a file, scanning its text joined without separators (every
// CR goes, and an LF right after one): the first "[" and the first "]" after where the
// scan stands, the body between them, on after the "]". While loading, an offset tag
// sets LrcOffset and window events are pumped as the scan goes (every few
// milliseconds); otherwise the scan changes nothing.
float LyricsLength(const QString &path, bool loading)
{
    const QString text = rt::JoinLines(rt::DecodeLrcFile(LyricsFileBytes(path)).text);
    float length = 0;
    QElapsedTimer sincePump;
    sincePump.start();
    for (qsizetype from = 0;;) {
        const qsizetype a = text.indexOf(QLatin1Char('['), from);
        const qsizetype b = text.indexOf(QLatin1Char(']'), from);
        if (a < 0 || b < a)
            break;
        const QString body = text.mid(a + 1, b - a - 1);
        if (body.contains(QLatin1Char(':'))) {
            const float t = loading ? ParseLrcTag(body) : TagTime(body);
            if (t > length)
                length = t;
        }
        from = b + 1;
        if (loading && sincePump.elapsed() >= kPumpEveryMs) {
            rt::DoEvents();
            sincePump.restart();
        }
    }
    if (loading)
        rt::DoEvents();
    return length;
}

// Loads a checked file into the display when its lyrics last a minute or more;
// deletes it otherwise. True when the load is over: the file was loaded, or a song
// started while the windows had their turn (the lyrics are not that song's, and its
// own load follows), and then nothing more is touched.
bool LoadChecked(const QString &path)
{
    const WorkGeneration::Ticket song = SongStartGeneration.Current();
    const auto overtaken = [song] { return SongStartGeneration.Overtaken(song); };
    const float length = LyricsLength(path, true);
    if (overtaken())
        return true;
    if (length >= kShortestLyrics) {
        LrcLength = length;
        rt::DoEvents();
        if (overtaken())
            return true;
        frmLrc->LRC1->LoadLrcFile(path);
        LrcFilePath = path;
        rt::DoEvents();
        if (!overtaken())
            LrcLoaded = true;
        return true;
    }
    if (QFile::remove(path)) {
        LrcShortFile = path;
        LrcShortFileSong = SongStartGeneration.Current();
    }
    return false;
}

} // namespace

QString LyricsFilePath(const QString &title)
{
    return rt::SafePath(rt::AppPath() + QStringLiteral("Lrc/"), rt::Trim(title) + QStringLiteral(".lrc"))
        .value_or(QString());
}

bool LyricsFileExists(const QString &path)
{
    struct Known {
        QPointer<QFileSystemWatcher> watcher;
        QString folder;
        QString path;
        bool exists = false;
        bool valid = false;
    };
    static Known known;
    const QString folder = QFileInfo(path).absolutePath();
    if (folder != known.folder || !known.watcher) {
        delete known.watcher.data();
        known = Known{};
        known.folder = folder;
        if (QCoreApplication::instance()) {
            known.watcher = new QFileSystemWatcher(QCoreApplication::instance());
            QObject::connect(known.watcher.data(), &QFileSystemWatcher::directoryChanged, known.watcher.data(),
                             [] { known.valid = false; });
        }
    }
    // A folder that did not exist yet (or was removed) is watched once it exists.
    const bool watched = known.watcher && (!known.watcher->directories().isEmpty() || known.watcher->addPath(folder));
    if (watched && known.valid && known.path == path)
        return known.exists;
    known.path = path;
    known.exists = QFileInfo(path).isFile();
    known.valid = watched;
    return known.exists;
}

bool NeedsLyricsReload(const QString &Title, const QString &LoadedFile)
{
    const QString path = LyricsFilePath(Title);
    return path.isEmpty() || path != LoadedFile;
}

bool CheckLrcFile(const QString &FilePath)
{
    static const char *const markers[] = {"</html>", "<html", "<head", "<title", "<div", "<script", "<a",
                                          "<link",   "<meta", "<br",   "<li",    "<img", "<input",  "<form",
                                          "<td",     "<tr",   "</",    "<!",     "<%"};
    try {
        QString text;
        int tagLines = 0;
        // Files saved with line feeds only are as common as the program's own CR LF ones.
        for (const QString &line : rt::SplitLines(rt::DecodeLrcFile(LyricsFileBytes(FilePath)).text)) {
            const qsizetype a = rt::InStr(line, QStringLiteral("["));
            const qsizetype c = rt::InStr(line, QStringLiteral(":"));
            const qsizetype b = rt::InStr(line, QStringLiteral("]"));
            if (a >= 1 && c > a && b > c) {
                ++tagLines;
                const QString key = rt::Mid(line, a + 1, c - a - 1);
                const QString value = rt::Mid(line, c + 1, b - c - 1);
                if (key.size() != 2 && !IsMinutesKey(key) && LeadingNumber(value) > 0 &&
                    key.compare(QLatin1String("offset"), Qt::CaseInsensitive) != 0)
                    return false;
            }
            text += line;
        }
        const QString trimmed = rt::Trim(text);
        if (trimmed.isEmpty() || tagLines < 16 || trimmed.size() < 300)
            return false;
        if (!text.contains(QLatin1Char('[')) || !text.contains(QLatin1Char(']')) || !text.contains(QLatin1Char(':')))
            return false;
        const QString lower = rt::LCase(text);
        for (const char *m : markers)
            if (lower.contains(QLatin1String(m)))
                return false;
        return true;
    } catch (const rt::RuntimeError &) {
        return false;
    }
}

float ParseLrcTag(const QString &Body)
{
    try {
        const QStringList pieces = Body.split(QLatin1Char(':'));
        if (pieces.size() == 2 && rt::LCase(pieces[0]) == QLatin1String("offset")) {
            const double n = LeadingNumber(rt::Trim(pieces[1]));
            if (n != 0)
                LrcOffset = rt::CLng(n);
        }
    } catch (const rt::RuntimeError &) {
    }
    return TagTime(Body);
}

void LoadLrc()
{
    // Whatever lyrics search or download still runs was for what showed before.
    LyricsSearchGeneration.Supersede();
    if (rt::Trim(CurrentTitle).isEmpty())
        return;
    QString first, second;
    LrcLoaded = false;
    rt::ResumeNext([&] { first = LyricsFilePath(CurrentTitle); });
    rt::ResumeNext([&] { second = LyricsFilePath(frmMain->MP->currentMedia.getItemInfo(QStringLiteral("Title"))); });

    bool loaded = false;
    rt::ResumeNext([&] {
        if (!Exists(first))
            return;
        if (!CheckLrcFile(first)) {
            QFile::remove(first);
            LrcFilePath.clear();
        } else if (frmMain->MP->playState() == 3) {
            loaded = LoadChecked(first);
        }
    });
    if (loaded)
        return;
    rt::ResumeNext([&] {
        if (!Exists(second))
            return;
        if (!CheckLrcFile(second)) {
            QFile::remove(second);
            LrcFilePath.clear();
        } else {
            loaded = LoadChecked(second);
        }
    });
    if (loaded)
        return;

    LrcLoaded = false;
    LrcFilePath.clear();
    rt::ResumeNext([&] { frmLrc->LRC1->ClearLyrics(); });
    LrcOffset = 0;
    rt::ResumeNext([&] {
        // A title whose file was just deleted as too short would fetch the same file
        // again: it is searched again by hand or at its next start.
        if (AutoDownloadLyrics() && !first.isEmpty() && first == LrcShortFile &&
            LrcShortFileSong == SongStartGeneration.Current()) {
            frmLrc->LRC1->ShowMessage(QStringLiteral("暂无匹配歌词!"));
        } else if (AutoDownloadLyrics()) {
            frmLrc->LRC1->ShowMessage(QStringLiteral("搜索歌词,请稍候..."));
            SearchLyrics(rt::Trim(CurrentTitle));
        } else {
            frmLrc->LRC1->ShowMessage(QStringLiteral("       自动下载歌词功能未启用!") + QStringLiteral("\r\n") +
                                      QStringLiteral("开启位置:智能纠错>自动下载歌词"));
        }
    });
}

bool KeepsLrcFile(const QString &FilePath)
{
    if (!CheckLrcFile(FilePath))
        return false;
    float length = 0;
    rt::ResumeNext([&] { length = LyricsLength(FilePath, false); });
    return length >= kShortestLyrics;
}

void SaveOffsetToLrc()
{
    // Only the file shown for the playing song: a path left from an earlier song (or
    // from a download not loaded yet) is not written.
    const QString path = LrcFilePath;
    if (!LrcLoaded || rt::Trim(path).isEmpty() || !Exists(rt::NativePath(path))) {
        rt::MsgBox(QStringLiteral("发生错误!可能原因:无媒体载入\\无匹配歌词\\空的文件路径"),
                   rt::vbExclamation | rt::vbSystemModal, QStringLiteral("Error"));
        return;
    }
    const bool written = rt::ErrorExit([&] {
        // The file goes back in the encoding it was read in, with its byte-order mark;
        // a file whose text would not come back byte for byte is not touched.
        const QByteArray bytes = LyricsFileBytes(path);
        rt::LrcText file = rt::DecodeLrcFile(bytes);
        if (rt::EncodeLrcFile(file) != bytes)
            rt::Raise(rt::errBadFileMode, path);
        const QString offset = QString::number(LrcOffset);
        QString text;
        bool placed = false;
        for (QString line : rt::SplitLines(file.text)) {
            if (!placed) {
                if (rt::LCase(line).contains(QLatin1String("[offset:"))) {
                    line = QStringLiteral("[offset:") + offset + rt::Mid(line, rt::InStr(line, QStringLiteral("]")));
                    placed = true;
                } else if (StartsWithZeroTimeTag(line)) {
                    text += QStringLiteral("[offset:") + offset + QStringLiteral("]\r\n");
                    placed = true;
                }
            }
            text += line + QStringLiteral("\r\n");
        }
        // One more line end closes the file, as the program has always written it. The
        // old file stays whole until the new one is complete.
        file.text = text + QStringLiteral("\r\n");
        if (!rt::SaveWholeFile(rt::NativePath(path), rt::EncodeLrcFile(file)))
            rt::Raise(rt::errDiskFull, path);
    });
    if (!written) {
        rt::MsgBox(QStringLiteral("写入offset时发生未知错误!"), rt::vbExclamation | rt::vbSystemModal,
                   QStringLiteral("Error"));
        return;
    }
    rt::MsgBox(QStringLiteral("offset已成功写入并保存!"), rt::vbInformation | rt::vbSystemModal,
               QStringLiteral("操作已成功"));
}
