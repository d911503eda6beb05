/*
 * Serves canned HTTP answers to tests from a worker object that runs in a thread of its own. The
 * owner and the worker share one mutex-guarded record holding the routes, the request log and the
 * counters: the worker fills the log as requests arrive, and the test thread sets routes and reads
 * the log. Each connection carries one request. Its head is buffered until the blank line, then
 * parsed, logged and matched to a route, and the answer goes out at once, after a delay, held, or
 * in paced pieces, as the route's fields say. start() must run before any request can arrive, and
 * the destructor shuts the worker down inside its own thread before ending that thread.
 */
#include "fixture_server.h"

#include "platform/cp936.h"

#include <QFile>
#include <QHostAddress>
#include <QMutexLocker>
#include <QPointer>
#include <QRegularExpression>
#include <QSet>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <functional>
#include <utility>

namespace {

// Line ends are folded to "\n" first so text already written with CR LF does not become CR CR LF:
// "a\r\nb\nc" becomes "a\nb\nc", then "a\r\nb\r\nc", and is then encoded by rt::ToCP936.
QByteArray toCrLf(const QString &text)
{
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return rt::ToCP936(t);
}

// A code not listed still gets a phrase, so the status line always has its three parts.
QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 206:
        return "Partial Content";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 303:
        return "See Other";
    case 307:
        return "Temporary Redirect";
    case 404:
        return "Not Found";
    case 416:
        return "Range Not Satisfiable";
    case 500:
        return "Internal Server Error";
    case 503:
        return "Service Unavailable";
    default:
        return "Status";
    }
}

// A Range header of one range of bytes ("bytes=0-99", "bytes=100-", "bytes=-128"):
// its first and last byte as given, either of them empty.
QRegularExpressionMatch MatchRange(const QByteArray &header)
{
    // Static, so the pattern is compiled once. It is anchored at both ends, so a list such as
    // "bytes=0-1,5-9" or another unit does not match and is treated as no range at all.
    static const QRegularExpression range(QStringLiteral("^bytes=(\\d*)-(\\d*)$"));
    return range.match(QString::fromLatin1(header.trimmed()));
}

} // namespace

// expandBase defers the "{{BASE}}" replacement to answer time, when the bound port is known; the
// content type stays the default text/html.
FixtureResponse FixtureResponse::Text(const QString &text, int status)
{
    FixtureResponse r;
    r.status = status;
    r.body = toCrLf(text);
    r.expandBase = true;
    return r;
}

FixtureResponse FixtureResponse::Template(const QString &fixtureName, int status)
{
    // CW_FIXTURES_DIR is a build-time path; a missing file aborts the run through qFatal instead
    // of serving an empty page.
    QFile f(QStringLiteral(CW_FIXTURES_DIR "/") + fixtureName);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("fixture file missing: %s", qPrintable(f.fileName()));
    return Text(QString::fromUtf8(f.readAll()), status);
}

// Among the factories only this one, and Garbage through it, turns on range answers; the status
// stays the default 200, which answer() requires for ranges.
FixtureResponse FixtureResponse::Bytes(const QByteArray &bytes, const QByteArray &contentType)
{
    FixtureResponse r;
    r.body = bytes;
    r.contentType = contentType;
    r.ranges = true;
    return r;
}

FixtureResponse FixtureResponse::NotFound(const QString &text)
{
    return Text(text, 404);
}

// The default answer: 200, an empty text/html body and "Content-Length: 0".
FixtureResponse FixtureResponse::Empty()
{
    return FixtureResponse();
}

// No body; the Location value is sent as given, in UTF-8, and is not made absolute.
FixtureResponse FixtureResponse::Redirect(const QString &location, int status)
{
    FixtureResponse r;
    r.status = status;
    r.headers.append(qMakePair(QByteArray("Location"), location.toUtf8()));
    return r;
}

// Stall and PauseAfter take the response by value and only set its timing fields, so they wrap any
// other factory's result; nesting one Stall in another keeps only the outer delay.
FixtureResponse FixtureResponse::Stall(int ms, FixtureResponse then)
{
    then.delayMs = ms;
    return then;
}

FixtureResponse FixtureResponse::PauseAfter(int bytes, int ms, FixtureResponse then)
{
    then.pauseAfter = bytes;
    then.pauseMs = ms;
    return then;
}

// The worker logs the request and returns before answering; the socket stays open until the client
// leaves or shutdown() aborts it.
FixtureResponse FixtureResponse::Never()
{
    FixtureResponse r;
    r.never = true;
    return r;
}

// noLength means no Content-Length header unless announcing() sets one.
FixtureResponse FixtureResponse::Endless(const QByteArray &contentType, const QByteArray &body)
{
    FixtureResponse r;
    r.contentType = contentType;
    r.body = body;
    r.noLength = true;
    r.endless = true;
    return r;
}

FixtureResponse FixtureResponse::Garbage(int n, const QByteArray &contentType)
{
    QByteArray bytes(n, '\0');
    // A fixed seed makes the same n give the same bytes on every run; each step is a linear
    // congruential update, wrapping modulo 2^32 through unsigned overflow.
    quint32 x = 0x12345678u;
    for (int i = 0; i < n; ++i) {
        x = x * 1664525u + 1013904223u;
        // Never 0xFF, so no byte pair looks like an MPEG frame sync.
        bytes[i] = static_cast<char>((x >> 24) % 0xFF);
    }
    return Bytes(bytes, contentType);
}

// Owned jointly by the FixtureServer, the worker and the socket lambdas, so it outlives whichever
// goes first. Every field is read and written under mutex. requests, closedRanges and bodyBytes
// run in parallel and always have the same length.
struct FixtureServer::Shared {
    mutable QMutex mutex;
    QHash<QString, FixtureResponse> routes;
    QStringList requests;
    QList<bool> closedRanges; // for each request: it asked for a byte range with an end
    QList<qint64> bodyBytes;  // for each request: the bytes of its body written so far
    qint64 numbered = 0;      // the requests received, also those cleared since
    qint64 firstKept = 0;     // the number of the first request of the lists
    int openConnections = 0;
    QHash<QByteArray, QByteArray> lastHeaders;
    quint16 port = 0;

    // The exact target is tried first, then the part before "?": "/a?x=1" uses the route "/a?x=1"
    // if set, else "/a". The result is a copy, which the caller may change.
    FixtureResponse lookup(const QString &target) const
    {
        QMutexLocker lock(&mutex);
        auto it = routes.constFind(target);
        if (it != routes.constEnd())
            return *it;
        const QString path = target.section(QLatin1Char('?'), 0, 0);
        it = routes.constFind(path);
        if (it != routes.constEnd())
            return *it;
        return FixtureResponse::NotFound();
    }

    // Adds to the body bytes written for the request numbered so, unless cleared.
    void addBodyBytes(qint64 request, qint64 bytes)
    {
        QMutexLocker lock(&mutex);
        // The index is the request number minus firstKept. Requests numbered before the last
        // clearRequests() fall below firstKept and are dropped. With firstKept 5, request 7 adds
        // to entry 2.
        if (request >= firstKept && request - firstKept < bodyBytes.size())
            bodyBytes[request - firstKept] += bytes;
    }
};

// Lives in the server thread: accepts connections, reads requests, answers them.
class FixtureServerWorker : public QObject {
public:
    explicit FixtureServerWorker(std::shared_ptr<FixtureServer::Shared> shared) : shared_(std::move(shared)) {}

    // Runs in the worker's thread (start() invokes it there, blocking), so the listener and its
    // sockets belong to that thread. It returns 0 on failure, otherwise the bound port, which is
    // the system's choice when port is 0.
    quint16 listen(quint16 port)
    {
        server_ = new QTcpServer(this);
        if (!server_->listen(QHostAddress::LocalHost, port))
            return 0;
        connect(server_, &QTcpServer::newConnection, this, [this] {
            // Drains every pending connection, since one newConnection signal may stand for
            // several.
            while (QTcpSocket *socket = server_->nextPendingConnection()) {
                // Parented to the worker, so shutdown() finds it and deleting the worker deletes
                // it.
                socket->setParent(this);
                {
                    QMutexLocker lock(&shared_->mutex);
                    ++shared_->openConnections;
                }
                // Captures the shared pointer and not this, because the socket may be destroyed
                // while the worker itself is being deleted. destroyed follows deleteLater after a
                // disconnect, or the worker's deletion, so held, stalled and never-answered
                // sockets count as open.
                connect(socket, &QObject::destroyed, [shared = shared_] {
                    QMutexLocker lock(&shared->mutex);
                    --shared->openConnections;
                });
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
                // Drops any half-read head kept under the dying pointer, so a new socket at the
                // same address starts empty.
                connect(socket, &QObject::destroyed, this, [this, socket] { buffers_.remove(socket); });
            }
        });
        return server_->serverPort();
    }

    // abort() closes each socket at once and discards its unsent data; held, never-answered and
    // dripping connections included.
    void shutdown()
    {
        if (server_)
            server_->close();
        // Sockets (stalled ones included) are children of this object and close with it.
        const auto sockets = findChildren<QTcpSocket *>();
        for (QTcpSocket *s : sockets)
            s->abort();
    }

    // Answers the requests held for releaseHeld().
    void releaseHeld()
    {
        // std::exchange empties held_ before the sends run. Each guard skips sockets already gone,
        // and no delay applies to a released answer.
        for (const std::function<void()> &send : std::exchange(held_, {}))
            send();
    }

    int heldCount() const { return int(held_.size()); }

private:
    void onReadyRead(QTcpSocket *socket)
    {
        // Bytes are buffered per socket until the full head has arrived; any request body is
        // ignored.
        QByteArray &buffer = buffers_[socket];
        buffer += socket->readAll();
        const qsizetype end = buffer.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        const QByteArray head = buffer.left(end);
        buffers_.remove(socket);
        // Removes every connection from the socket to the worker: readyRead and the buffers_
        // cleanup both go, so later client bytes are ignored. Connections whose context is the
        // socket itself, the open count and deleteLater, remain.
        socket->disconnect(this); // one request per connection

        // Lines are split on "\n" and trimmed, which drops each "\r". Names are lower-cased, and a
        // repeated header keeps its last value because insert() replaces.
        const QList<QByteArray> lines = head.split('\n');
        const QList<QByteArray> parts = lines.value(0).trimmed().split(' ');
        const QByteArray method = parts.value(0);
        const QString target = QString::fromLatin1(parts.value(1));
        QHash<QByteArray, QByteArray> headers;
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QByteArray line = lines[i].trimmed();
            const qsizetype colon = line.indexOf(':');
            if (colon > 0)
                headers.insert(line.left(colon).trimmed().toLower(), line.mid(colon + 1).trimmed());
        }
        const QRegularExpressionMatch range = MatchRange(headers.value("range"));
        // closedRange needs both ends, so "bytes=0-99" counts and "bytes=0-" and "bytes=-128" do
        // not. headRange also needs a start of 0, so "bytes=10-99" is not one.
        const bool closedRange = range.hasMatch() && !range.captured(1).isEmpty() && !range.captured(2).isEmpty();
        const bool headRange = closedRange && range.captured(1).toLongLong() == 0;
        qint64 number;
        {
            // The number is taken under the same lock that appends the log entries, so number
            // minus firstKept indexes this request's entries.
            QMutexLocker lock(&shared_->mutex);
            number = shared_->numbered++;
            shared_->requests.append(QString::fromLatin1(method) + QLatin1Char(' ') + target);
            shared_->closedRanges.append(closedRange);
            shared_->bodyBytes.append(0);
            shared_->lastHeaders = headers;
        }

        // lookup() takes the mutex itself, so it runs after the log lock is released.
        FixtureResponse response = shared_->lookup(target);
        // oneListener may replace the answer with a 503; newestListener aborts the connection that
        // held the path before.
        if (response.oneListener)
            response = listenerAlone(socket, target.section(QLatin1Char('?'), 0, 0), response);
        else if (response.newestListener)
            takeOver(socket, target.section(QLatin1Char('?'), 0, 0));
        // Nothing is queued, and readyRead is already disconnected, so the socket just stays open.
        if (response.never)
            return;
        // A held or delayed send may run after the socket is deleted; the QPointer is null by
        // then.
        QPointer<QTcpSocket> guard(socket);
        // The response is captured by value, so route changes made afterwards do not alter this
        // answer.
        auto send = [this, guard, response, method, headers, number] {
            if (guard)
                answer(guard, response, method, headers.value("range"), number);
        };
        // Holding is checked first, so a held head range ignores delayMs.
        if (headRange && response.holdHeadRange)
            held_.append(send);
        else if (response.delayMs > 0)
            QTimer::singleShot(response.delayMs, this, send);
        else
            send();
    }

    void answer(QTcpSocket *socket, const FixtureResponse &response, const QByteArray &method, const QByteArray &range,
                qint64 number)
    {
        QByteArray body = response.body;
        // The port comes from shared_, which start() fills once listen() has returned.
        if (response.expandBase)
            body.replace("{{BASE}}", "http://127.0.0.1:" + QByteArray::number(shared_->port));
        int status = response.status;
        QList<QPair<QByteArray, QByteArray>> headers = response.headers;

        const QRegularExpressionMatch m = MatchRange(range);
        // True only for an open range that starts at 0, such as "bytes=0-".
        const bool wholeFromStart = m.hasMatch() && !m.captured(1).isEmpty() && m.captured(1).toLongLong() == 0 &&
                                    m.captured(2).isEmpty();
        // Range handling needs a 200 route with ranges set. With wholeFirst, "bytes=0-" skips it
        // and gets the plain whole body. A request without Range still gets Accept-Ranges and the
        // whole body.
        if (response.ranges && status == 200 && !(response.wholeFirst && wholeFromStart)) {
            headers.append(qMakePair(QByteArray("Accept-Ranges"), QByteArray("bytes")));
            // "bytes=-" matches the pattern but has neither end and is treated as no range.
            if (m.hasMatch() && !(m.captured(1).isEmpty() && m.captured(2).isEmpty())) {
                const qint64 total = body.size();
                qint64 first, last;
                if (m.captured(1).isEmpty()) { // the last n bytes
                    // Suffix range: with total 1000, "bytes=-128" gives 872 to 999, and
                    // "bytes=-5000" gives 0 to 999.
                    first = qMax<qint64>(0, total - m.captured(2).toLongLong());
                    last = total - 1;
                } else {
                    first = m.captured(1).toLongLong();
                    // The end is clamped to the body: with total 1000, "bytes=900-2000" gives 900
                    // to 999.
                    last = m.captured(2).isEmpty() ? total - 1 : qMin(total - 1, m.captured(2).toLongLong());
                }
                // 416 for a start past the body ("bytes=1000-" on 1000 bytes) or a reversed range
                // ("bytes=50-10"). An empty body always lands here, since last becomes -1.
                if (first >= total || first > last) {
                    status = 416;
                    headers.append(qMakePair(QByteArray("Content-Range"), "bytes */" + QByteArray::number(total)));
                    body.clear();
                } else {
                    status = 206;
                    headers.append(qMakePair(QByteArray("Content-Range"), "bytes " + QByteArray::number(first) + '-' +
                                                                              QByteArray::number(last) + '/' +
                                                                              QByteArray::number(total)));
                    body = body.mid(first, last - first + 1);
                }
            }
        }

        QByteArray out = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reasonPhrase(status) + "\r\n";
        if (!response.contentType.isEmpty())
            out += "Content-Type: " + response.contentType + "\r\n";
        for (const auto &h : headers)
            out += h.first + ": " + h.second + "\r\n";
        // announcedLength overrides both the body size and noLength. The size is taken after the
        // range cut and before HEAD clears the body, so HEAD reports the GET length.
        if (!response.noLength || response.announcedLength >= 0)
            out += "Content-Length: " +
                   QByteArray::number(response.announcedLength >= 0 ? response.announcedLength : body.size()) + "\r\n";
        // Every answer closes its connection, so the client never reuses it for a second request.
        out += "Connection: close\r\n\r\n";
        // Connected before the first write, so the head's bytes are counted and then subtracted
        // using out.size().
        countBody(socket, number, out.size());
        if (method == "HEAD")
            body.clear();
        if (response.endless && method != "HEAD") {
            socket->write(out);
            if (response.dripBytes > 0) {
                // The burst cycles through the piece: with a 100-byte piece and burstBytes 250 it
                // writes 100, 100 and 50, leaving offset 50, where dripping continues.
                const QByteArray piece = body.isEmpty() ? QByteArray(response.dripBytes, 'e') : body;
                qsizetype offset = 0;
                for (qint64 left = response.burstBytes; left > 0;) {
                    const QByteArray part = piece.mid(offset, left);
                    socket->write(part);
                    left -= part.size();
                    offset = (offset + part.size()) % piece.size();
                }
                socket->flush();
                drip(socket, piece, offset, response.dripBytes, response.dripMs, true);
            } else {
                pour(socket, body);
            }
            return;
        }
        // A finite body in paced pieces, the head first; the connection closes after the last
        // piece. An empty body falls through.
        if (response.dripBytes > 0 && !body.isEmpty()) {
            socket->write(out);
            socket->flush();
            drip(socket, body, 0, response.dripBytes, response.dripMs, false);
            return;
        }
        // Applies only when pauseAfter splits the body; pauseAfter 0 sends the head alone and the
        // whole body later, and a value at or past the size falls through.
        if (response.pauseAfter >= 0 && response.pauseAfter < body.size()) {
            socket->write(out + body.left(response.pauseAfter));
            socket->flush();
            QPointer<QTcpSocket> guard(socket);
            const QByteArray rest = body.mid(response.pauseAfter);
            QTimer::singleShot(response.pauseMs, this, [guard, rest] {
                if (guard) {
                    guard->write(rest);
                    guard->disconnectFromHost();
                }
            });
            return;
        }
        // disconnectFromHost() closes only once the pending writes are done, so the body ends the
        // stream cleanly.
        if (response.noLength) {
            // The head goes first, so that the client reads the closing of the
            // connection as the end of the body and not as a dropped request.
            socket->write(out);
            socket->flush();
            QPointer<QTcpSocket> guard(socket);
            QTimer::singleShot(20, this, [guard, body] {
                if (guard) {
                    guard->write(body);
                    guard->disconnectFromHost();
                }
            });
            return;
        }
        // disconnectFromHost() waits for the written bytes to go out before closing.
        socket->write(out + body);
        socket->disconnectFromHost();
    }

    // The answer of a path that admits one listener: its own while no other connection
    // takes it (the connection then holds the path until it closes), else a refusal.
    FixtureResponse listenerAlone(QTcpSocket *socket, const QString &path, const FixtureResponse &response)
    {
        // Keyed by path without query. The refusal itself has oneListener off, so it never takes
        // the path.
        if (listened_.contains(path)) {
            FixtureResponse refused = FixtureResponse::Text(QStringLiteral("Server full"), 503);
            refused.contentType = "text/plain";
            return refused;
        }
        listened_.insert(path);
        // The path stays taken until the socket object is destroyed, not merely disconnected.
        connect(socket, &QObject::destroyed, this, [this, path] { listened_.remove(path); });
        return response;
    }

    // A path whose newest connection takes it: the connection that held it is closed.
    void takeOver(QTcpSocket *socket, const QString &path)
    {
        // The QPointer is null if the older socket is already gone; abort() drops its unsent
        // bytes.
        if (QPointer<QTcpSocket> older = holders_.value(path))
            older->abort();
        holders_.insert(path, socket);
    }

    // Counts the bytes written to the connection past the head of the answer as the
    // body's bytes of the request numbered so.
    void countBody(QTcpSocket *socket, qint64 number, qint64 headBytes)
    {
        // One counter per answer, kept in a shared_ptr so every call of the lambda adds to it.
        auto written = std::make_shared<qint64>(0);
        // channelBytesWritten comes for every write, also one made while the socket
        // reports an earlier one (bytesWritten does not).
        connect(socket, &QTcpSocket::channelBytesWritten, this, [this, number, headBytes, written](int, qint64 n) {
            // With a 100-byte head, writes of 150 then 50 add 50 and then 50; a write of the head
            // alone adds 0.
            const qint64 before = qMax<qint64>(*written - headBytes, 0);
            *written += n;
            shared_->addBodyBytes(number, qMax<qint64>(*written - headBytes, 0) - before);
        });
    }

    // Sends the next piece of the body (from offset on), and the rest later; the
    // connection closes after the last piece. An endless body sends its bytes again and
    // again until the client goes.
    void drip(QTcpSocket *socket, QByteArray body, qsizetype offset, int bytes, int ms, bool endless)
    {
        // Each piece comes ms after the last, the first too, and the connection state is checked
        // each time. With a body of 100 and bytes 30 the pieces are 0-29, 30-59, 60-89 and 90-99;
        // a finite body then closes, an endless one wraps to 0.
        QPointer<QTcpSocket> guard(socket);
        QTimer::singleShot(ms, this, [this, guard, body, offset, bytes, ms, endless] {
            if (!guard || guard->state() != QAbstractSocket::ConnectedState)
                return;
            guard->write(body.mid(offset, bytes));
            guard->flush();
            qsizetype next = offset + bytes;
            if (endless && next >= body.size())
                next = 0;
            if (next >= body.size())
                guard->disconnectFromHost();
            else
                drip(guard, body, next, bytes, ms, endless);
        });
    }

    // Keeps a megabyte or so waiting on the connection, topped up as the client reads,
    // until the client goes: the body again and again, or filler.
    void pour(QTcpSocket *socket, const QByteArray &body)
    {
        // Built once. The loop writes whole pieces while less than 1 MiB is queued, so up to a
        // piece more may wait.
        static const QByteArray filler(256 * 1024, 'e');
        const QByteArray piece = body.isEmpty() ? filler : body;
        constexpr qint64 kWaiting = 1024 * 1024;
        auto topUp = [socket, piece] {
            while (socket->state() == QAbstractSocket::ConnectedState && socket->bytesToWrite() < kWaiting)
                socket->write(piece);
        };
        // The socket is the context, so the top-ups end with it, and it is safe for the lambda to
        // capture the raw pointer.
        connect(socket, &QTcpSocket::bytesWritten, socket, topUp);
        topUp();
    }

    std::shared_ptr<FixtureServer::Shared> shared_;
    QTcpServer *server_ = nullptr;
    // Partial request heads, per socket, until the blank line arrives.
    QHash<QTcpSocket *, QByteArray> buffers_;
    QList<std::function<void()>> held_; // the answers that wait for releaseHeld()
    QSet<QString> listened_;            // the paths of one listener that one holds
    QHash<QString, QPointer<QTcpSocket>> holders_; // the newest connection of each path
                                                   // that its newest listener takes
};

FixtureServer::FixtureServer() : shared_(std::make_shared<Shared>()) {}

// Must run outside the server thread, because the blocking queued call waits for that thread. The
// worker is shut down and deleted in its own thread, since its sockets and timers live there; only
// then does the thread end.
FixtureServer::~FixtureServer()
{
    if (thread_) {
        QMetaObject::invokeMethod(
            worker_,
            [w = worker_] {
                w->shutdown();
                delete w;
            },
            Qt::BlockingQueuedConnection);
        thread_->quit();
        thread_->wait();
        delete thread_;
    }
}

// A second call rebinds nothing and returns whether the first one bound. The thread starts before
// the blocking call, so an event loop is there to run listen().
bool FixtureServer::start(quint16 port)
{
    if (thread_)
        return port_ != 0;
    thread_ = new QThread;
    thread_->setObjectName(QStringLiteral("fixture-server"));
    worker_ = new FixtureServerWorker(shared_);
    worker_->moveToThread(thread_);
    thread_->start();
    quint16 bound = 0;
    QMetaObject::invokeMethod(
        worker_, [this, port, &bound] { bound = worker_->listen(port); }, Qt::BlockingQueuedConnection);
    port_ = bound;
    {
        QMutexLocker lock(&shared_->mutex);
        shared_->port = bound;
    }
    return bound != 0;
}

// A no-op before start(). On return the held answers have been written to their sockets, though
// not necessarily delivered.
void FixtureServer::releaseHeld()
{
    if (worker_)
        QMetaObject::invokeMethod(worker_, [w = worker_] { w->releaseHeld(); }, Qt::BlockingQueuedConnection);
}

// Asked in the worker's thread, because held_ is not guarded by the mutex; 0 before start().
int FixtureServer::heldRequests() const
{
    int held = 0;
    if (worker_)
        QMetaObject::invokeMethod(
            worker_, [w = worker_, &held] { held = w->heldCount(); }, Qt::BlockingQueuedConnection);
    return held;
}

QString FixtureServer::base() const
{
    // The port is 0 until start() succeeds.
    return QStringLiteral("http://127.0.0.1:%1").arg(port_);
}

// url("a") and url("/a") give the same address; an empty path gives the base followed by "/".
QString FixtureServer::url(const QString &path) const
{
    if (path.startsWith(QLatin1Char('/')))
        return base() + path;
    return base() + QLatin1Char('/') + path;
}

// The leading "/" makes keys match request targets. A route set again replaces the earlier one,
// and a change made while running applies to requests that arrive later.
void FixtureServer::route(const QString &pathAndQuery, const FixtureResponse &response)
{
    QString key = pathAndQuery;
    if (!key.startsWith(QLatin1Char('/')))
        key.prepend(QLatin1Char('/'));
    QMutexLocker lock(&shared_->mutex);
    shared_->routes.insert(key, response);
}

void FixtureServer::clearRoutes()
{
    QMutexLocker lock(&shared_->mutex);
    shared_->routes.clear();
}

QStringList FixtureServer::allRequests() const
{
    QMutexLocker lock(&shared_->mutex);
    return shared_->requests;
}

// Filters by the parallel closedRanges list, keeping the order.
QStringList FixtureServer::requests() const
{
    QMutexLocker lock(&shared_->mutex);
    QStringList out;
    for (qsizetype i = 0; i < shared_->requests.size(); ++i)
        if (!shared_->closedRanges.at(i))
            out.append(shared_->requests.at(i));
    return out;
}

void FixtureServer::clearRequests()
{
    QMutexLocker lock(&shared_->mutex);
    shared_->requests.clear();
    shared_->closedRanges.clear();
    shared_->bodyBytes.clear();
    // numbered keeps counting, so answers still being written for cleared requests fall below
    // firstKept and do not add to the new entries.
    shared_->firstKept = shared_->numbered;
}

QList<qint64> FixtureServer::bodyBytesSent() const
{
    QMutexLocker lock(&shared_->mutex);
    return shared_->bodyBytes;
}

int FixtureServer::openConnections() const
{
    QMutexLocker lock(&shared_->mutex);
    return shared_->openConnections;
}

// Replaced by every parsed request and not reset by clearRequests().
QHash<QByteArray, QByteArray> FixtureServer::lastRequestHeaders() const
{
    QMutexLocker lock(&shared_->mutex);
    return shared_->lastHeaders;
}
