// A small web server for tests, listening on 127.0.0.1 in a thread of its own (the
// program makes synchronous requests on the UI thread, so the server must not need
// that thread). Routes are set by path, or by path and query; every answer closes
// its connection.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <memory>

class QThread;

struct FixtureResponse {
    int status = 200;
    QByteArray body;
    QByteArray contentType = "text/html";
    QList<QPair<QByteArray, QByteArray>> headers; // extra headers, sent as given
    int delayMs = 0;        // answer only after this many milliseconds
    bool never = false;     // never answer; the connection is closed when the server goes
    bool noLength = false;  // no Content-Length: the body ends when the connection closes
    bool ranges = false;    // answer "Range: bytes=a-b" requests with 206
    bool wholeFirst = false; // with ranges: a request for the whole file from its start
                             // ("bytes=0-", as the media engine asks first) is answered
                             // 200 with the whole body and no Accept-Ranges, as some
                             // hosts do; other ranges get 206
    bool holdHeadRange = false; // a request for the file's first bytes with an end
                                // ("bytes=0-99") waits for FixtureServer::releaseHeld()
    bool expandBase = false; // replace "{{BASE}}" in the body by "http://127.0.0.1:PORT"
    int dripBytes = 0; // above 0: the body (an endless one too) goes out in pieces
    int dripMs = 0; // of this many bytes, one every dripMs milliseconds (the head
                    // goes first)
    int pauseAfter = -1; // send this many bytes of the body, then the rest after pauseMs
    int pauseMs = 0;
    qint64 announcedLength = -1; // the Content-Length sent, when not the body's own
    bool endless = false; // after the head, bytes without end (the body again and again,
                          // when there is one), as fast as the client takes them or at
                          // the pace of dripping()
    qint64 burstBytes = 0; // an endless body at the pace of dripping(): this many of its
                           // bytes go at once after the head, as a radio station sends a
                           // burst on connecting
    bool oneListener = false; // while an answer to this path is being sent, a further
                              // request for it is refused (503), as a radio station that
                              // admits one connection a listener does
    bool newestListener = false; // while an answer to this path is being sent, a further
                                 // request for it takes the path: the older connection
                                 // is closed, as a radio station that lets a listener's
                                 // new connection replace the old one does

    // Text written in UTF-8, served as code page 936 with CR LF line ends.
    static FixtureResponse Text(const QString &text, int status = 200);
    // A file of tests/fixtures, written in UTF-8, served like Text.
    static FixtureResponse Template(const QString &fixtureName, int status = 200);
    // Bytes served as they are (media clips, UTF-8 pages), with Range support.
    static FixtureResponse Bytes(const QByteArray &bytes, const QByteArray &contentType);
    static FixtureResponse NotFound(const QString &text = QStringLiteral("<html><body>404 Not Found</body></html>"));
    static FixtureResponse Empty();
    static FixtureResponse Redirect(const QString &location, int status = 302);
    // A bounded stall: the response, sent after ms milliseconds.
    static FixtureResponse Stall(int ms, FixtureResponse then);
    // The head and the first `bytes` bytes of the body at once, the rest ms
    // milliseconds later (a bounded pause in the middle of a transfer).
    static FixtureResponse PauseAfter(int bytes, int ms, FixtureResponse then);
    static FixtureResponse Never();
    // A body that never ends (no Content-Length unless announcing() gives one): the
    // server sends bytes for as long as the client reads them, the given body again and
    // again (a song's frames, as a radio station sends them) or filler; dripping() paces
    // it, as a radio station sends its stream.
    static FixtureResponse Endless(const QByteArray &contentType, const QByteArray &body = {});
    // n bytes that are no known media format.
    static FixtureResponse Garbage(int n, const QByteArray &contentType = "audio/mpeg");

    FixtureResponse &withType(const QByteArray &type)
    {
        contentType = type;
        return *this;
    }
    FixtureResponse &withoutLength()
    {
        noLength = true;
        return *this;
    }
    // The body sent slowly, bytes at a time, so that a client sees its progress (or
    // how soon it drops the connection).
    FixtureResponse &dripping(int bytes, int ms)
    {
        dripBytes = bytes;
        dripMs = ms;
        return *this;
    }
    // The body sent in this many pieces, one every ms milliseconds.
    FixtureResponse &inPieces(int pieces, int ms) { return dripping(int((body.size() + pieces - 1) / pieces), ms); }
    // An endless body at the pace of dripping() begins with a burst of this many bytes.
    FixtureResponse &bursting(qint64 bytes)
    {
        burstBytes = bytes;
        return *this;
    }
    // Announces a body of length bytes, whatever is sent before the connection closes
    // (also for a body sent without a length).
    FixtureResponse &announcing(qint64 length)
    {
        announcedLength = length;
        return *this;
    }
};

class FixtureServer {
public:
    FixtureServer();
    ~FixtureServer();
    FixtureServer(const FixtureServer &) = delete;
    FixtureServer &operator=(const FixtureServer &) = delete;

    // Starts listening on 127.0.0.1 (port 0: any free port). True on success.
    bool start(quint16 port = 0);
    quint16 port() const { return port_; }
    // "http://127.0.0.1:PORT" followed by path (a leading "/" is added when missing).
    QString url(const QString &path = QString()) const;
    QString base() const;

    // Routes an exact "path?query" or a "path". An exact path and query match wins
    // over the path alone; unknown paths get 404.
    void route(const QString &pathAndQuery, const FixtureResponse &response);
    void clearRoutes();

    // The request lines received, in order, as "METHOD /path?query", but those for a
    // byte range with an end ("Range: bytes=0-99"): the player asks for the bytes of a
    // web song's own tags so, in the background, once the engine has opened a web
    // address, knows its size and can seek in it or its read-ahead has left Going (all
    // of it held, its cache full, or run ahead of real time as a download's; the media
    // engine asks for ranges open at the end), and tests of other things do not count
    // them.
    QStringList requests() const;
    // Every request line received, in order.
    QStringList allRequests() const;
    void clearRequests();
    // Answers the requests held so far (holdHeadRange).
    void releaseHeld();
    // The requests held now.
    int heldRequests() const;
    // For each request of allRequests(), in order: the bytes of its answer's body that
    // the server has written to the connection so far (taken by the system's socket,
    // whether or not the client has read them yet).
    QList<qint64> bodyBytesSent() const;
    // The connections of clients that the server holds open.
    int openConnections() const;
    // The headers of the last request, names in lower case.
    QHash<QByteArray, QByteArray> lastRequestHeaders() const;

    // Used by the server thread.
    struct Shared;

private:
    std::shared_ptr<Shared> shared_;
    QThread *thread_ = nullptr;
    class FixtureServerWorker *worker_ = nullptr;
    quint16 port_ = 0;
};

// Runs action once from the event loop (a fetch that waits pumps it), as soon as the
// server has been asked for pathAndQuery (the request line "GET " and it).
struct OnRequest {
    OnRequest(const FixtureServer &server, const QString &pathAndQuery, std::function<void()> action)
    {
        QObject::connect(&timer, &QTimer::timeout, [this, &server, pathAndQuery, action] {
            if (server.requests().contains(QStringLiteral("GET ") + pathAndQuery)) {
                timer.stop();
                done = true;
                action();
            }
        });
        timer.start(5);
    }
    QTimer timer;
    bool done = false;
};
