// The keyword search: fills the online grid with the songs an engine lists for the
// words of the main window's search box.
#pragma once

#include <QString>

// The keyword search for the text of the main window's search box (as typed, blanks
// kept); does nothing when the box is empty. Reads result pages 1 to 3 of the engine
// of SearchEngineIndex into the online grid. Ends quietly at an error exit: the rows
// added so far stay, unpadded, and the list window's status label is hidden.
void SearchSongs();

// The address of result page Page (1..3) of Engine (0 Sogou, 1 Baidu, 2 Soso) for
// Keyword in the song format FormatIndex (0 mp3, 1 wma, 2 rm, 3 all). The keyword is
// percent-encoded as code page 936 bytes. "" when the engine's base address is not
// set.
QString KeywordSearchAddress(int Engine, const QString &Keyword, int Page, int FormatIndex);

// The passes over the working text of a search after a page's lines were appended
// to it: each adds the rows it reads to the online grid and leaves in Text what the
// next page's passes start from. A cut past the end of the text raises a run-time
// error.
void ReadSogouPasses(QString &Text);  // up to 30 rows
void ReadBaiduPasses(QString &Text);  // up to 29 rows
