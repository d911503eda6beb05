// The web addresses of the program: every site it reads or opens is a key of the
// section "sites" of bin/sites.ini in the program folder. The section "network" holds
// the network time-out, "timeout" (seconds of silence), and the page size limit,
// "pagelimit" (megabytes; a larger page or document counts as unanswered, and a picture
// download, every download but the song or video save, stops there as failed).
#pragma once

#include <QString>

// The address stored under key in the section "sites"; "" when there is none.
QString SiteAddress(const QString &key);

// Reads the network time-out (default 30 s) and the page size limit (default 16 MB,
// at most 1024 MB), the defaults also for a missing, zero or unreadable value, and
// applies them to every later request.
void LoadSites();
