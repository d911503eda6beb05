/*
 * Stores per-user string settings in one INI file per application name. Each call opens the file
 * through QSettings, and each change is written back with sync before it returns. Section and key
 * names all pass through flat, so reading, writing and deleting always meet the same key.
 */
#include "settings.h"

#include "rterror.h"
#include "safety.h"

#include <QDir>
#include <QFile>
#include <QSettings>

namespace rt {
namespace {

QString storePath(const QString &app)
{
    if (!IsSafeFileName(app))
        Raise(errInvalidCall, QStringLiteral("bad application name"));
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    // An unset or relative XDG_CONFIG_HOME falls back to ~/.config.
    if (base.isEmpty() || !QDir::isAbsolutePath(base))
        base = QDir::homePath() + QStringLiteral("/.config");
    const QString dir = base + QLatin1Char('/') + app;
    if (!QDir(dir).exists()) {
        // The same private folder as the program's system folder.
        QDir().mkpath(dir);
        // Owner-only permissions are set only when the folder is made here; a folder that already
        // exists keeps its mode.
        QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    return dir + QStringLiteral("/settings.ini");
}

// Section and key names may hold "/" or "\", which the INI store would read as
// nesting; they are kept as one level.
QString flat(const QString &name)
{
    QString out(name);
    out.replace(QLatin1Char('/'), QChar(0x2215)).replace(QLatin1Char('\\'), QChar(0x2216));
    return out;
}

} // namespace

void SaveSetting(const QString &app, const QString &section, const QString &key, const QString &value)
{
    if (section.isEmpty() || key.isEmpty())
        Raise(errInvalidCall, QStringLiteral("empty section or key"));
    QSettings s(storePath(app), QSettings::IniFormat);
    s.beginGroup(flat(section));
    s.setValue(flat(key), value);
    s.endGroup();
    s.sync();
}

QString GetSetting(const QString &app, const QString &section, const QString &key, const QString &def)
{
    // An empty section or key returns def before the store path is built, so a rejected
    // application name raises nothing on this path.
    if (section.isEmpty() || key.isEmpty())
        return def;
    QSettings s(storePath(app), QSettings::IniFormat);
    s.beginGroup(flat(section));
    const QVariant v = s.value(flat(key));
    return v.isValid() ? v.toString() : def;
}

void DeleteSetting(const QString &app, const QString &section)
{
    QSettings s(storePath(app), QSettings::IniFormat);
    // childGroups gives the top-level groups only, so the check compares the flattened name: "a/b"
    // is stored as one group.
    if (section.isEmpty() || !s.childGroups().contains(flat(section)))
        Raise(errInvalidCall, QStringLiteral("no such section"));
    s.remove(flat(section));
    s.sync();
}

void DeleteSetting(const QString &app, const QString &section, const QString &key)
{
    QSettings s(storePath(app), QSettings::IniFormat);
    s.beginGroup(flat(section));
    if (key.isEmpty() || !s.contains(flat(key)))
        Raise(errInvalidCall, QStringLiteral("no such setting"));
    s.remove(flat(key));
    s.endGroup();
    s.sync();
}

} // namespace rt
