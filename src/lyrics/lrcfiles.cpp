#include "lrcfiles.h"

#include "app/globals.h"
#include "lyrics/frmLrc.h"
#include "lyrics/lyricsearch.h"
#include "menus/Menu.h"
#include "platform/dialogs.h"
#include "platform/events.h"
#include "platform/numbers.h"
#include "platform/paths.h"
#include "platform/rterror.h"
#include "platform/safety.h"
#include "platform/text.h"
#include "platform/textfile.h"
#include "player/frmMain.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QPointer>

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

bool Exists(const QString &path)
{
    return !path.isEmpty() && QFileInfo(path).isFile();
}

// Lyrics files are a few kilobytes; the display reads no more than this either.
constexpr qint64 kMaxLyricsFileBytes = 16 * 1024 * 1024;

// The lines of a lyrics file: a line ends at CR, CR LF or LF (files saved with line
// feeds only are as common as the program's own CR LF ones). Raises as the file
// module does.
QStringList LyricsFileLines(const QString &path)
{
    rt::TextFile f(path, rt::TextFile::Mode::Input);
    QStringList lines;
    while (!f.Eof()) {
        const QString line = f.LineInput();
        QStringList pieces = line.split(QLatin1Char('\n'));
        // A line feed that ends the file ends its last line, as CR LF would.
        if (f.Eof() && pieces.size() > 1 && pieces.last().isEmpty())
            pieces.removeLast();
        lines += pieces;
    }
    f.Close();
    return lines;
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

// The largest tag time of a file, scanning its text joined without separators.
float LyricsLength(const QString &path)
{
    QString text = rt::ReadJoinedLines(path);
    float length = 0;
    for (;;) {
        const qsizetype a = rt::InStr(text, QStringLiteral("["));
        const qsizetype b = rt::InStr(text, QStringLiteral("]"));
        if (a == 0 || b <= a)
            break;
        const QString body = rt::Mid(text, a + 1, b - a - 1);
        if (body.contains(QLatin1Char(':'))) {
            const float t = ParseLrcTag(body);
            if (t > length)
                length = t;
        }
        text = rt::Drop(std::move(text), b);
        rt::DoEvents();
    }
    return length;
}

// Loads a checked file into the display when its lyrics last a minute or more;
// deletes it otherwise. True when it was loaded.
bool LoadChecked(const QString &path)
{
    const float length = LyricsLength(path);
    if (length >= 60) {
        LrcLength = length;
        rt::DoEvents();
        frmLrc->LRC1->LoadLrcFile(path);
        LrcFilePath = path;
        rt::DoEvents();
        LrcLoaded = true;
        return true;
    }
    QFile::remove(path);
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
        if (QFileInfo(rt::NativePath(FilePath)).size() > kMaxLyricsFileBytes)
            return false;
        QString text;
        int tagLines = 0;
        for (const QString &line : LyricsFileLines(FilePath)) {
            const qsizetype a = rt::InStr(line, QStringLiteral("["));
            const qsizetype c = rt::InStr(line, QStringLiteral(":"));
            const qsizetype b = rt::InStr(line, QStringLiteral("]"));
            if (a >= 1 && c > a && b > c) {
                ++tagLines;
                const QString key = rt::Mid(line, a + 1, c - a - 1);
                const QString value = rt::Mid(line, c + 1, b - c - 1);
                if (key.size() != 2 && LeadingNumber(value) > 0 &&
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
        if (pieces.size() < 2)
            return 0;
        const double minutes = LeadingNumber(pieces[0]);
        const double seconds = LeadingNumber(pieces[1]);
        if (minutes >= 0 && minutes < 10 && seconds >= 0 && seconds <= 60)
            return static_cast<float>(minutes * 60 + seconds);
        return 0;
    } catch (const rt::RuntimeError &) {
        return 0;
    }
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
    rt::ResumeNext([&] { frmLrc->LRC1->ClearLyrics(); });
    LrcOffset = 0;
    rt::ResumeNext([&] {
        if (AutoDownloadLyrics()) {
            frmLrc->LRC1->ShowMessage(QStringLiteral("搜索歌词,请稍候..."));
            SearchLyrics(rt::Trim(CurrentTitle));
        } else {
            frmLrc->LRC1->ShowMessage(QStringLiteral("       自动下载歌词功能未启用!") + QStringLiteral("\r\n") +
                                      QStringLiteral("开启位置:智能纠错>自动下载歌词"));
        }
    });
}

void SaveOffsetToLrc()
{
    const QString path = LrcFilePath;
    if (rt::Trim(path).isEmpty() || !Exists(rt::NativePath(path))) {
        rt::MsgBox(QStringLiteral("发生错误!可能原因:无媒体载入\\无匹配歌词\\空的文件路径"),
                   rt::vbExclamation | rt::vbSystemModal, QStringLiteral("Error"));
        return;
    }
    const bool written = rt::ErrorExit([&] {
        const QString offset = QString::number(LrcOffset);
        QString text;
        bool placed = false;
        for (QString line : LyricsFileLines(path)) {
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
        // The old file stays whole until the new one is complete.
        rt::AtomicTextWriter out(path);
        out.Print(text);
        out.Commit();
    });
    if (!written) {
        rt::MsgBox(QStringLiteral("写入offset时发生未知错误!"), rt::vbExclamation | rt::vbSystemModal,
                   QStringLiteral("Error"));
        return;
    }
    rt::MsgBox(QStringLiteral("offset已成功写入并保存!"), rt::vbInformation | rt::vbSystemModal,
               QStringLiteral("操作已成功"));
}
