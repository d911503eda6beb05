// The web addresses of the program: every site it reads or opens is a key of the
// section "sites" of bin/sites.ini in the program folder, and the network time-out
// is the key "timeout" (seconds) of the section "network".
#pragma once

#include <QString>

// The address stored under key in the section "sites"; "" when there is none.
QString SiteAddress(const QString &key);

// Reads the network time-out (default 30 s, also for a missing, zero or unreadable
// value) and applies it to every later request.
void LoadSites();
