// The song address search: the playable addresses of the playing online-grid row.
#pragma once

#include <QString>
#include <functional>

// The address the main player is to play for the online row PlayingRow and its slot
// StoredAddressIndex; "" when the online grid's current row is below 1 or its title
// is blank, and "" when no address is found. Marks the slot's row in the monitor grid.
// Ignores run-time errors and goes on.
QString GetSongUrl();

// True when the latest GetSongUrl ended without an address because it could not have
// a page it needed: its engine's result page (the engine's key holds no address the
// fetcher asks, or the page did not come), or the listen pages of the songs a Sogou
// result page lists (the listen host's key holds no address the fetcher asks; nothing
// is stored then). False when the pages were asked and came (their addresses may still
// fail), when a listen page was asked and did not come, when the slot tried is empty,
// and when the search had no page to ask (a blank row, a number that names no engine).
bool SongSearchUnreached();

// The start of every Sogou listen-page address: the listen host of the site settings
// followed by "listenV2.jsp?"; "" when no listen host is set. The monitor window shows
// it shortened.
QString SogouListenPrefix();

// Test seam: where GetSongUrl takes its address from once the row is found to be a
// song (nullptr: the engines).
void SetSongUrlSource(std::function<QString()> source);
