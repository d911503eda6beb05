// What the song address search and the keyword search share about the three song
// search engines (0 Sogou, 1 Baidu, 2 Soso, as SearchEngineIndex numbers them): the
// base address of each engine's result pages, the song-format values of the queries
// and the fetch of a result page.
#pragma once

#include <QString>

// True for the numbers of the three engines. Any other number (a hand-edited
// configuration) names no engine: neither search asks anything then.
bool IsSearchEngine(int Engine);

// The engine's base address (scheme, host and "/") from the site settings; "" when it
// is not set, and for a number that is no engine.
QString EngineBaseAddress(int Engine);

// The song-format value of the engine's queries for FormatIndex 0 mp3, 1 wma, 2 rm and
// 3 all formats: Sogou "&pf=mp3", Baidu "&lm=0", Soso "mp3" (the Soso queries put
// their own "&clz=" before it); "" outside the table.
QString EngineFormatValue(int Engine, int FormatIndex);

// Fetches a result page into File (FetchPageToFile). An empty address, as an engine
// without a base address gives, is not fetched: the fetch fails (and the running web
// action learns that its site is not set).
bool FetchEnginePage(const QString &Url, const QString &File);

// The same for the song address search, which reads only a result page that came:
// true only for a whole answer with a success status (FetchWholePageToFile).
bool FetchEngineResultPage(const QString &Url, const QString &File);
