// The per-user settings store: values by application, section and key, kept in an
// INI file $XDG_CONFIG_HOME/<application>/settings.ini (the program's application
// name is "Chartwave").
#pragma once

#include <QString>

namespace rt {

void SaveSetting(const QString &app, const QString &section, const QString &key, const QString &value);

// The stored value, or def when there is none.
QString GetSetting(const QString &app, const QString &section, const QString &key, const QString &def = QString());

// Removes a whole section / one key. Removing what does not exist raises
// errInvalidCall.
void DeleteSetting(const QString &app, const QString &section);
void DeleteSetting(const QString &app, const QString &section, const QString &key);

} // namespace rt
