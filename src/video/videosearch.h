// The video search and the resolution of a video page to its media address, behind
// the video window: VideoSearch reads every result page of the video site's search
// into the window's grid, ResolveVideo turns a result's page into the address of its
// media file and plays it in the window's own player.
//
// The page readers below are functions from a page's text to what it holds; the two
// procedures fetch the pages, fill the window and run the end steps. A newer search
// supersedes one that still waits on the network (it then adds no rows and sets no
// count), and a newer resolution one that still resolves (it then plays nothing).
#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace video {

// Markers of the result pages.
inline const QString kTotalMarker = QStringLiteral("总数：<b>");
inline const QString kTotalEnd = QStringLiteral("</b>");
inline const QString kRowMarker = QStringLiteral("· <a href=\"/");
inline const QString kLinkMarker = QStringLiteral("\" target=\"_blank\" class=\"searchtitle\">[");
inline const QString kSingerMarker = QStringLiteral("] ");
inline const QString kEntryEnd = QStringLiteral("</a>");
inline const QString kHighlightStart = QStringLiteral("<span class=\"searchhighlight\">");
inline const QString kHighlightEnd = QStringLiteral("</span>");
// Markers of the path script and the video page.
inline const QString kAssignMarker = QStringLiteral("=\"");
inline const QString kEndMarker = QStringLiteral("\";");
inline const QString kServerMarker = QStringLiteral("var url=");
inline const QString kFileMarker = QStringLiteral("var strFilename=\"");

// Results a page holds, as the search counts them.
inline constexpr int kResultsPerPage = 20;
// The most result rows a search puts into the grid, far more than anyone browses: a
// search whose grid holds them ends there, as a search that read every page does.
inline constexpr int kMaxVideoResults = 10000;

// One result entry of a result page.
struct VideoResult {
    QString Path;   // the page path after the site's root
    QString Singer; // as the entry gives it
    QString Title;  // highlighting removed
};

// A video server the path script names.
struct VideoServer {
    QString Name;
    QString Base;
};

// What a video page names: the server's variable and the media file's path.
struct VideoFile {
    QString Server;
    QString File;
};

// The text with every highlight start, then every highlight end removed; the
// argument is left holding the result too.
QString StripHighlight(QString &text);

// The total number of results a result page states: the number at the start of the
// text between the total marker and the total end (blanks skipped), rounded to a
// 16-bit integer. 0 when a marker is missing, when no number stands there and when the
// number does not fit.
int ReadVideoTotal(const QString &page);

// The result entries of a page text in page order, at most limit of them; reading
// ends at the first entry with a missing marker.
std::vector<VideoResult> ReadVideoResults(const QString &page, int limit = kMaxVideoResults);

// The servers of the path script's lines, in line order: a line split at every
// assignment marker into exactly two parts, the second holding the end marker, gives
// the first part and the second without its end markers, both without the blanks at
// their ends. Other lines are left out.
std::vector<VideoServer> ReadPathScript(const QStringList &lines);

// The server name (up to ";", as it stands) after the server marker and the file path
// (up to the end marker) after the file marker that follows it; nothing when a marker
// is missing.
std::optional<VideoFile> ReadVideoPage(const QString &page);

// The media address: the base of the first server of the table (an empty entry
// first, then servers) whose name is exactly the page's server name, or defaultBase
// when there is none or its base is blank; followed directly by the file path.
QString VideoMediaAddress(const std::vector<VideoServer> &servers, const VideoFile &file, const QString &defaultBase);

// The address of result page Page for Keyword under the site's root ("" when the root
// is not set). The keyword goes in percent-encoded as code page 936 bytes.
QString VideoSearchAddress(const QString &root, const QString &keyword, int page);

} // namespace video

// Searches the video site for Keyword (left unchanged) and fills MTV.MSF and the count
// MTV.Label2, with the loading panel shown while it reads.
void VideoSearch(QString &Keyword);

// Appends the results of one result page's text to MTV.MSF, numbered on from number
// (which counts them), each with its page address under the site's root, while the
// grid holds fewer than video::kMaxVideoResults result rows; the last row added
// becomes the current row.
void AddVideoResults(const QString &page, const QString &root, int &number);

// Resolves the video page PageAddress (left unchanged) and plays its media file in
// MTV.WMP; on failure the status line MTV.Label1 says so and the player is not touched.
void ResolveVideo(QString &PageAddress);
