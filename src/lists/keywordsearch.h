// The keyword search: fills the online grid with the songs an engine lists for the
// words of the main window's search box.
#pragma once

#include <QString>

// The keyword search for the text of the main window's search box (as typed, blanks
// kept); does nothing when the box is empty. Reads result pages 1 to 3 of the engine
// of SearchEngineIndex into the online grid. Ends quietly at an error exit: the rows
// added so far stay, unpadded, and the list window's status label is hidden. It is a
// fill of the online list: it forgets the playing online row (PlayingRow 0 while an
// online song plays), and a newer fill that starts while it waits on a page stops it
// there, with nothing more written.
void SearchSongs();

// The address of result page Page (1..3) of Engine (0 Sogou, 1 Baidu, 2 Soso) for
// Keyword in the song format FormatIndex (0 mp3, 1 wma, 2 rm, 3 all). The keyword is
// percent-encoded as code page 936 bytes. "" when the engine's base address is not
// set.
QString KeywordSearchAddress(int Engine, const QString &Keyword, int Page, int FormatIndex);
