// The step of the taskbar caption scroller (caption.cpp), as a function of plain
// values: from the status line's text and where the scroller stands, the next place
// and the caption to show.
#pragma once

#include <QString>

struct CaptionStep {
    int pos = 0;     // the first character shown, from 1
    int len = 0;     // the length of the scrolled text
    int index = 0;   // where the building of the caption stopped
    QString caption; // at most 18 bytes of code page 936 from pos on
};

// The scrolled text is the status line without its "---" marks and its first five
// characters, after six blanks and before two. Each step moves one character along
// it and starts again at the first after the last; pos and len are the previous
// step's (0 at the start of a song). A text too long for a 16-bit length keeps the
// previous length.
CaptionStep NextCaptionStep(const QString &status, int pos, int len);
