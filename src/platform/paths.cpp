/*
 * Builds the program's folder paths from the XDG variables, falling back to HOME, keeps the
 * private configuration folder owner-only, and copies the bundled ":/data" resource tree into the
 * program folder. AppPath keeps its result per thread and rebuilds it only when XDG_DATA_HOME or
 * HOME changes. SeedProgramFolder depends on AppPath ending in "/", because it appends relative
 * paths to it directly.
 */
#include "paths.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace rt {
namespace {

const QLatin1String kFolderName("Chartwave");

// $name when it holds an absolute path, else $HOME/fallback (the XDG rule).
QString xdgBase(const char *name, const char *fallback)
{
    const QString value = qEnvironmentVariable(name);
    // A relative value is ignored and the fallback used, since the XDG rule accepts only absolute
    // paths.
    if (!value.isEmpty() && QDir::isAbsolutePath(value))
        return QDir::cleanPath(value);
    QString home = qEnvironmentVariable("HOME");
    // An unset or empty HOME falls back to the home folder Qt reports.
    if (home.isEmpty())
        home = QDir::homePath();
    return QDir::cleanPath(home + QLatin1Char('/') + QLatin1String(fallback));
}

constexpr QFile::Permissions kPrivateDir = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
// Any one of these bits on an existing folder causes it to be reset to 0700.
constexpr QFile::Permissions kGroupOrOther = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                                             QFile::WriteOther | QFile::ExeOther;
constexpr QFile::Permissions kUserFile = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;

} // namespace

QString AppPath()
{
    // Asked many times a second while a song plays: worked out again only when the
    // variables it comes from have changed.
    thread_local QByteArray data, home;
    thread_local QString path;
    const QByteArray d = qgetenv("XDG_DATA_HOME");
    const QByteArray h = qgetenv("HOME");
    // The path is empty on a thread's first call. Both variables are compared because xdgBase
    // reads both: with XDG_DATA_HOME unset and HOME=/home/u the result is /home/u/.local/share/
    // plus the folder name and "/".
    if (path.isEmpty() || d != data || h != home) {
        data = d;
        home = h;
        path = xdgBase("XDG_DATA_HOME", ".local/share") + QLatin1Char('/') + kFolderName + QLatin1Char('/');
    }
    return path;
}

QString SystemDir()
{
    const QString dir = xdgBase("XDG_CONFIG_HOME", ".config") + QLatin1Char('/') + kFolderName;
    const QFileInfo info(dir);
    if (!info.exists()) {
        QDir().mkpath(dir);
        QFile::setPermissions(dir, kPrivateDir);
    } else if (info.isDir() && (QFile::permissions(dir) & kGroupOrOther)) {
        QFile::setPermissions(dir, kPrivateDir);
    }
    return dir + QLatin1Char('/');
}

QString NativePath(const QString &path)
{
    QString out(path);
    out.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return out;
}

void SeedProgramFolder()
{
    const QString root = QStringLiteral(":/data");
    const QString target = AppPath();
    QDir().mkpath(target);
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QFileInfo info = it.fileInfo();
        // ":/data/skins/a.bmp" gives "skins/a.bmp"; the +1 skips the slash after the root.
        const QString relative = source.mid(root.size() + 1);
        const QString dest = target + relative;
        if (info.isDir()) {
            QDir().mkpath(dest);
            continue;
        }
        if (QFileInfo::exists(dest))
            continue;
        QDir().mkpath(QFileInfo(dest).absolutePath());
        // kUserFile gives mode 0644, which replaces whatever mode the copy was made with.
        if (QFile::copy(source, dest))
            QFile::setPermissions(dest, kUserFile);
    }
}

} // namespace rt
