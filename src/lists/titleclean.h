// Title cleaning: the two small text routines that prepare texts for the song search
// engines and take plain text out of their result pages.
#pragma once

#include <QString>

// Cleans a song title in place and returns the cleaned text. While the option
// "歌曲名预处理(去除伪信息)" (CleanTitlesBeforeSearch) bears its check mark, the title is cut
// before the earliest of "(", "（", "[", "【", "{", "『", "<", "《", "_" and "-"
// (nothing is trimmed). Either way every full-width apostrophe "＇" becomes "'".
// Callers that must keep their own text pass a copy.
QString CleanSongTitle(QString &title);

// The plain text of a piece of result page: every complete tag ("<" up to the first
// ">" after it) is removed wherever its exact text occurs, as long as the first "<"
// comes before the first ">"; the rest is trimmed of blanks and every "歌词" becomes
// "未知". Entities stay as they are. The argument is left unchanged.
QString StripHtmlTags(const QString &text);
