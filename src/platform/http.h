// HTTP GET for the page fetcher, the hidden browser, the downloads and the reading of a
// web song's own tags.
//
// Requests go out only to http and https addresses (IsAllowedAddress, Fetch), carry no
// headers of their own beyond Qt's defaults (but for a byte range asked for, setRange)
// and follow redirects that are no less safe than the original request. The characters
// of an address's query that are not ASCII go as their code page 936 bytes
// (QueryToCP936), also where a page put them. Every request ends: one that stays silent
// for the network time-out (the wait starts again whenever data arrives) is aborted and
// counts as unanswered with an empty body. So does an answer larger than the page size
// limit (cut off as soon as it is known to be larger), one whose head a check of the
// caller's refuses (HttpRequest::setHeadCheck) and one that ends with a network error,
// such as a connection closed before the announced length.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class QNetworkAccessManager;
class QNetworkReply;
class QTimer;

namespace rt {

struct HttpResult {
    bool answered = false;   // a server sent an HTTP answer (any status)
    int status = 0;          // the HTTP status of the final answer, 0 when unanswered
    QByteArray body;         // the body of the final answer, whatever its status
    QString finalUrl;        // the address after redirects (the requested one when unanswered)
    QByteArray contentType;  // the Content-Type header of the final answer
    QByteArray contentRange; // the Content-Range header of the final answer
};

// The longest silence of one request, in milliseconds (default 30000). Values below
// 1 ms are taken as 1 ms.
int NetworkTimeoutMs();
void SetNetworkTimeoutMs(int ms);

// The largest body a request reads, in bytes (default 16 MB). Values below 1 are
// taken as 1.
qint64 PageSizeLimit();
void SetPageSizeLimit(qint64 bytes);

// The calling thread's network access manager (one per thread, created on first use).
QNetworkAccessManager *NetworkManager();

// True when a finished answer brought fewer or more body bytes than its length says
// (a connection closed early, which the network can report as a clean end). An
// answer without a length, or sent compressed or in chunks, is not judged.
bool AnswerCutShort(const QNetworkReply *reply, qint64 bodyBytes);

// One asynchronous GET. start() sends the request (or, for an address that is not
// allowed, finishes without sending anything); finished() is emitted exactly once
// per start(), never from inside start() itself. abort() ends a running request
// without emitting finished().
class HttpRequest : public QObject {
    Q_OBJECT
public:
    explicit HttpRequest(QObject *parent = nullptr);
    ~HttpRequest() override;

    void start(const QString &url);
    void abort();
    // The largest body the next requests may read, in bytes; 0 (the default) means the
    // page size limit, and no value goes beyond it. A larger answer ends as one larger
    // than the page size limit does.
    void setSizeLimit(qint64 bytes) { sizeLimit_ = bytes; }
    qint64 sizeLimit() const;
    // Asks the next requests for the bytes first to last of the body alone (a Range
    // request, which a server may answer with those bytes and the status 206, asking
    // for the body uncompressed so that the bytes are its own); a negative first asks
    // for the whole body again.
    void setRange(qint64 first, qint64 last)
    {
        rangeFirst_ = first;
        rangeLast_ = last;
    }
    // A check of the head of the final answer to the next requests (no check by default):
    // it is given the answer as a result holds it without its body (not yet answered),
    // and an answer it refuses ends at once, its connection dropped before the body, as
    // one larger than the size limit does. The head of a redirect that names another
    // address is not put to it.
    using HeadCheck = std::function<bool(const HttpResult &head)>;
    void setHeadCheck(HeadCheck check) { headCheck_ = std::move(check); }
    bool isRunning() const { return running_; }
    const HttpResult &result() const { return result_; }

signals:
    void finished();

private:
    enum class Ending { Finished, Silent, TooLarge, Refused };
    void headersArrived();
    void dataArrived();
    void complete(Ending how);

    QPointer<QNetworkReply> reply_;
    QTimer *timer_;
    QByteArray received_; // the body so far
    HttpResult result_;
    bool running_ = false;
    quint64 generation_ = 0;
    qint64 sizeLimit_ = 0;
    qint64 rangeFirst_ = -1;
    qint64 rangeLast_ = -1;
    HeadCheck headCheck_;
};

// A GET that looks synchronous to the caller: it pumps the event loop (timers and
// window events keep running, so handlers may run in the middle of the call) until
// the answer is complete or the request has ended otherwise.
HttpResult HttpGet(const QString &url);
// The same, reading at most sizeLimit bytes of body (HttpRequest::setSizeLimit).
HttpResult HttpGet(const QString &url, qint64 sizeLimit);

} // namespace rt
