#include "webtags.h"

#include "http.h"

#include <QMap>
#include <QRegularExpression>
#include <QTimer>
#include <algorithm>

namespace rt {

// The bytes of the song that have come, as the reading reads a file's; it notes the
// first stretch that the reading asked for and that has not come.
class WebTagReader::Held : public TagBytes {
public:
    std::optional<qint64> size() override
    {
        if (!size_)
            want(0, 1);
        return size_;
    }

    std::optional<QByteArray> at(qint64 offset, qsizetype n) override
    {
        qint64 heldUpTo = offset;
        auto it = pieces_.upperBound(offset);
        if (it != pieces_.begin()) {
            --it;
            const qint64 end = it.key() + it->size();
            if (end >= offset + n)
                return it->mid(offset - it.key(), n);
            heldUpTo = std::max(offset, end);
        }
        want(heldUpTo, offset + n - heldUpTo);
        return std::nullopt;
    }

    void setSize(qint64 size) { size_ = size; }
    const std::optional<qint64> &knownSize() const { return size_; }

    // Keeps the bytes that came for offset; pieces that meet become one.
    void add(qint64 offset, const QByteArray &bytes)
    {
        pieces_.insert(offset, bytes);
        for (auto it = pieces_.begin(); it != pieces_.end();) {
            const auto next = std::next(it);
            if (next == pieces_.end())
                break;
            const qint64 end = it.key() + it->size();
            if (next.key() > end) {
                it = next;
                continue;
            }
            if (next.key() + next->size() > end)
                it->append(next->mid(end - next.key()));
            pieces_.erase(next);
        }
    }

    // The stretch asked for last that has not come: its first byte and its length.
    std::optional<std::pair<qint64, qint64>> takeWanted() { return std::exchange(wanted_, std::nullopt); }

private:
    void want(qint64 offset, qint64 n)
    {
        if (!wanted_)
            wanted_ = std::make_pair(offset, n);
    }

    QMap<qint64, QByteArray> pieces_; // by their first byte
    std::optional<qint64> size_;
    std::optional<std::pair<qint64, qint64>> wanted_;
};

std::optional<ByteRange> ContentRangeOf(QByteArrayView header)
{
    static const QRegularExpression form(QStringLiteral("^bytes (\\d{1,18})-(\\d{1,18})/(\\d{1,18})$"));
    const QRegularExpressionMatch m = form.match(QString::fromLatin1(header.trimmed()));
    if (!m.hasMatch())
        return std::nullopt;
    const ByteRange range{m.captured(1).toLongLong(), m.captured(2).toLongLong(), m.captured(3).toLongLong()};
    if (range.first > range.last || range.last >= range.total)
        return std::nullopt;
    return range;
}

std::optional<ByteRange> RangeAnswered(int status, QByteArrayView contentRange, qint64 first, qint64 last,
                                       std::optional<qint64> knownTotal)
{
    const std::optional<ByteRange> range = ContentRangeOf(contentRange);
    if (status != 206 || !range || range->first != first || range->last > last ||
        (knownTotal && *knownTotal != range->total))
        return std::nullopt;
    return range;
}

WebTagReader::WebTagReader(QObject *parent)
    : QObject(parent), request_(new HttpRequest(this)), deadline_(new QTimer(this))
{
    deadline_->setSingleShot(true);
    connect(deadline_, &QTimer::timeout, this, [this] {
        request_->abort();
        finish(std::nullopt);
    });
    connect(request_, &HttpRequest::finished, this, &WebTagReader::answered);
    // An answer that is not the bytes asked for ends at its head: a live stream does not
    // stay open beside the player's own connection, and a file served whole does not
    // come for nothing.
    request_->setHeadCheck([this](const HttpResult &head) { return rangeAnswered(head).has_value(); });
}

WebTagReader::~WebTagReader() = default;

void WebTagReader::start(const QString &url)
{
    abort();
    url_ = url;
    held_ = std::make_unique<Held>();
    reading_ = std::make_unique<TagReading>();
    requests_ = 0;
    fetched_ = 0;
    tags_.reset();
    running_ = true;
    deadline_->start(NetworkTimeoutMs());
    // The first request goes out from the event loop: an address replaced at once (a
    // player pointed at one address after another) asks nothing.
    QTimer::singleShot(0, this, [this, started = ++starts_] {
        if (running_ && started == starts_)
            step();
    });
}

void WebTagReader::abort()
{
    ++starts_;
    request_->abort();
    deadline_->stop();
    running_ = false;
}

// Reads the tags from the bytes held; asks for the bytes the reading wanted when it
// could not go on without them.
void WebTagReader::step()
{
    if (std::optional<QHash<QString, QString>> tags = reading_->read(*held_)) {
        finish(std::move(tags));
        return;
    }
    const std::optional<std::pair<qint64, qint64>> wanted = held_->takeWanted();
    if (!wanted) {
        finish(std::nullopt);
        return;
    }
    askedFirst_ = wanted->first;
    askedLast_ = askedFirst_ + std::max(wanted->second, kLeastRangeBytes) - 1;
    if (const std::optional<qint64> &size = held_->knownSize())
        askedLast_ = std::min(askedLast_, *size - 1);
    const qint64 asked = askedLast_ - askedFirst_ + 1;
    if (requests_ >= kMostRangeRequests || fetched_ + asked > kMostWebTagBytes) {
        finish(std::nullopt);
        return;
    }
    ++requests_;
    request_->setRange(askedFirst_, askedLast_);
    request_->setSizeLimit(asked);
    request_->start(url_);
}

// The bytes the answer to the request under way holds, when its head says that they are
// the ones asked for.
std::optional<ByteRange> WebTagReader::rangeAnswered(const HttpResult &answer) const
{
    if (!held_)
        return std::nullopt;
    return RangeAnswered(answer.status, answer.contentRange, askedFirst_, askedLast_, held_->knownSize());
}

// Takes the bytes asked for when the answer holds them all; anything else ends the
// reading with nothing.
void WebTagReader::answered()
{
    if (!running_)
        return;
    const HttpResult &result = request_->result();
    const std::optional<ByteRange> range = result.answered ? rangeAnswered(result) : std::nullopt;
    if (!range || result.body.size() != range->last - range->first + 1) {
        finish(std::nullopt);
        return;
    }
    held_->setSize(range->total);
    held_->add(range->first, result.body);
    fetched_ += result.body.size();
    step();
}

void WebTagReader::finish(std::optional<QHash<QString, QString>> tags)
{
    if (!running_)
        return;
    deadline_->stop();
    running_ = false;
    tags_ = std::move(tags);
    emit finished();
}

} // namespace rt
