// The keyword search: fills the online grid with the songs an engine lists for the
// words of the main window's search box.
#pragma once

// The keyword search for the text of the main window's search box; does nothing when
// the box is empty. Ends quietly at an error exit.
void SearchSongs();
