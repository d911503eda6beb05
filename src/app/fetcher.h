// The page fetcher: a web page downloaded, decoded and written into a local text
// file (code page 936, CR LF), which the page readers then read line by line.
//
// The fetchers have no error handling of their own: a file that cannot be created
// raises the run-time error that reaches the caller. Every fetch ends: a page that
// stays silent for the network time-out, one larger than the page size limit and one
// cut off by a network error count as an empty body. Each fetch of a page tells the
// running web action (SiteWatch, app/sites.h) whether the page came.
#pragma once

#include <QByteArray>
#include <QString>

// Fetches URL (with the anti-cache query "fakeParam=" and a number from 1 to 10000
// appended while the force-update option bears its mark and ForceRefresh is up: after
// "?", or after "&" when the address already holds a query),
// writes the page text followed by CR LF into File, replacing it, and closes File
// (other files of the program stay open). True when the text, blanks trimmed, is not
// empty.
bool FetchPageToFile(QString URL, QString File);

// The same, but true only when the page came: a whole answer with a success status,
// its text not blank (an error page's text is written into File all the same).
bool FetchWholePageToFile(QString URL, QString File);

// The same as FetchPageToFile, never with the anti-cache query.
bool FetchPageToFileDirect(QString URL, QString File);

// The body of a GET of URL decoded in Charset; "" when the body is empty. The HTTP
// status is not looked at: an error page is text like any other.
QString FetchText(const QString &URL, const QString &Charset);

// Bytes decoded in Charset: "GB2312", "GBK" and "CP936" all mean code page 936 (so the extension characters and A1AA /
// A1A4 decode as on the program's home system); "UTF-8" drops a leading byte-order mark; other names go to Qt's
// decoders, and unknown ones fall back to code page 936.
QString BytesToText(const QByteArray &Bytes, const QString &Charset);
