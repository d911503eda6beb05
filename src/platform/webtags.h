// The tags of a web song read from its own bytes, by the same reading as a local
// file's (filetags.h, ReadTags): the parts of the file that the reading needs (its
// start, up to kMaxId3v2Bytes of an ID3v2 tag, its last bytes, and the frames beyond
// that part of a larger tag) are asked for from the song's address by ranged requests
// (HttpRequest::setRange), one after the other, in the background. A server that does
// not answer them with those bytes and the file's length (a live stream, a server
// without ranges) gives nothing, and costs the reading the head of one answer: the
// reading drops the connection there, before the body.
#pragma once

#include "filetags.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <memory>
#include <optional>

class QTimer;

namespace rt {

class HttpRequest;
struct HttpResult;

// A request asks for at least this many bytes from the first one the reading needs
// (the file's head, where the tag's header and its small frames lie, or the frames
// after a large picture), but never past the file's end.
inline constexpr qint64 kLeastRangeBytes = 64 * 1024;
// The most requests, and the most bytes, one reading asks for.
inline constexpr int kMostRangeRequests = 16;
inline constexpr qint64 kMostWebTagBytes = kMaxId3v2Bytes + 1024 * 1024;

// The bytes an answer of the status 206 holds, as its Content-Range header gives them
// ("bytes 0-9/5000"): the first and the last byte, and the file's length. Nothing for
// a header of another form, of a length that is not known ("/*"), or whose numbers do
// not fit together.
struct ByteRange {
    qint64 first = 0, last = 0, total = 0;
};
std::optional<ByteRange> ContentRangeOf(QByteArrayView header);

// The bytes an answer holds when its head says that they are the ones asked for (first
// to last): the status 206 and a Content-Range from the first byte asked for to a last
// byte no further than the one asked for, of the file's length when that is known
// already. Nothing otherwise.
std::optional<ByteRange> RangeAnswered(int status, QByteArrayView contentRange, qint64 first, qint64 last,
                                       std::optional<qint64> knownTotal);

class WebTagReader : public QObject {
    Q_OBJECT
public:
    explicit WebTagReader(QObject *parent = nullptr);
    ~WebTagReader() override;

    // Starts reading the tags of the song at the address (http or https; every request
    // passes the checks of HttpRequest). A reading under way is dropped and gives
    // nothing. The whole reading ends within the network time-out (NetworkTimeoutMs).
    void start(const QString &url);
    // Drops a reading under way; finished() does not come for it.
    void abort();
    bool isRunning() const { return running_; }
    // The address of the reading started last.
    QString url() const { return url_; }
    // Once finished: the fields as ReadTags reads them from the song's bytes, or nothing
    // when those bytes could not be had.
    const std::optional<QHash<QString, QString>> &tags() const { return tags_; }

signals:
    // Once for every start(), never from inside it.
    void finished();

private:
    class Held;
    void step();
    std::optional<ByteRange> rangeAnswered(const HttpResult &answer) const;
    void answered();
    void finish(std::optional<QHash<QString, QString>> tags);

    HttpRequest *request_;
    QTimer *deadline_;
    std::unique_ptr<Held> held_;
    std::unique_ptr<TagReading> reading_; // parses the song's start once
    QString url_;
    bool running_ = false;
    quint64 starts_ = 0; // counts the readings started and dropped
    int requests_ = 0;
    qint64 fetched_ = 0;
    qint64 askedFirst_ = 0, askedLast_ = 0;
    std::optional<QHash<QString, QString>> tags_;
};

} // namespace rt
