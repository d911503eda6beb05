// The song search: the playable addresses of an online-grid row, and the keyword
// search that fills the online grid.
#pragma once

#include <QString>
#include <functional>

// The address the main player is to play for the online row PlayingRow and its slot
// StoredAddressIndex; "" when the online grid's current row is below 1 or its title
// is blank, and "" when no address is found. Marks the slot's row in the monitor grid.
// Ignores run-time errors and goes on.
QString GetSongUrl();

// The keyword search for the text of the main window's search box; does nothing when
// the box is empty. Ends quietly at an error exit.
void SearchSongs();

// Test seam: where GetSongUrl takes its address from once the row is found to be a
// song (nullptr: the engines).
void SetSongUrlSource(std::function<QString()> source);
