#include "http.h"

#include "cp936.h"
#include "events.h"
#include "safety.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <atomic>

namespace rt {
namespace {

std::atomic<int> timeoutMs{30000};
std::atomic<qint64> pageLimit{16 * 1024 * 1024};

// Errors of the HTTP status (4xx, 5xx) come with a whole answer; the others
// (connection, proxy, protocol and redirect failures) end one midway or before it.
bool isWholeAnswer(QNetworkReply::NetworkError error)
{
    const int code = error;
    return code == QNetworkReply::NoError || (code >= 201 && code <= 299) || (code >= 401 && code <= 499);
}

// Appends what the reply holds to body, read in place; false, reading nothing, when
// that would take body past limit.
bool readInto(QNetworkReply *reply, QByteArray &body, qint64 limit)
{
    const qint64 available = reply->bytesAvailable();
    if (available <= 0)
        return true;
    if (body.size() + available > limit)
        return false;
    const qsizetype had = body.size();
    body.resize(had + available);
    const qint64 got = reply->read(body.data() + had, available);
    body.resize(had + qMax<qint64>(got, 0));
    return true;
}

// The head of a reply's answer, as a result holds it: its status, address (the one
// asked for while the reply has none) and headers; not answered, without a body.
HttpResult headOf(const QNetworkReply &reply, const QString &askedUrl)
{
    HttpResult head;
    head.status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    head.finalUrl = reply.url().isValid() ? reply.url().toString(QUrl::FullyEncoded) : askedUrl;
    head.contentType = reply.header(QNetworkRequest::ContentTypeHeader).toByteArray();
    if (head.contentType.isEmpty())
        head.contentType = reply.rawHeader("Content-Type");
    head.contentRange = reply.rawHeader("Content-Range");
    return head;
}

} // namespace

int NetworkTimeoutMs()
{
    return timeoutMs.load();
}

void SetNetworkTimeoutMs(int ms)
{
    timeoutMs.store(ms < 1 ? 1 : ms);
}

qint64 PageSizeLimit()
{
    return pageLimit.load();
}

void SetPageSizeLimit(qint64 bytes)
{
    pageLimit.store(bytes < 1 ? 1 : bytes);
}

QNetworkAccessManager *NetworkManager()
{
    thread_local QPointer<QNetworkAccessManager> manager;
    if (!manager) {
        manager = new QNetworkAccessManager;
        manager->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
        // The manager goes with the application object on the main thread and with
        // its thread elsewhere.
        if (QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread())
            manager->setParent(QCoreApplication::instance());
        else
            QObject::connect(QThread::currentThread(), &QThread::finished, manager.data(), &QObject::deleteLater);
    }
    return manager;
}

qint64 HttpRequest::sizeLimit() const
{
    const qint64 page = PageSizeLimit();
    return sizeLimit_ > 0 && sizeLimit_ < page ? sizeLimit_ : page;
}

bool AnswerCutShort(const QNetworkReply *reply, qint64 bodyBytes)
{
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    if (!length.isValid())
        return false;
    const QByteArray encoding = reply->rawHeader("Content-Encoding").trimmed().toLower();
    if ((!encoding.isEmpty() && encoding != "identity") || reply->hasRawHeader("Transfer-Encoding"))
        return false;
    return bodyBytes != length.toLongLong();
}

HttpRequest::HttpRequest(QObject *parent) : QObject(parent), timer_(new QTimer(this))
{
    timer_->setSingleShot(true);
    connect(timer_, &QTimer::timeout, this, [this] { complete(Ending::Silent); });
}

HttpRequest::~HttpRequest()
{
    abort();
}

void HttpRequest::start(const QString &url)
{
    abort();
    result_ = HttpResult();
    result_.finalUrl = url;
    received_ = QByteArray();
    running_ = true;
    const quint64 generation = ++generation_;

    if (!IsAllowedAddress(url, AddressUse::Fetch)) {
        // Nothing goes out; the answer is "unanswered" on the next event-loop pass.
        QMetaObject::invokeMethod(
            this,
            [this, generation] {
                if (running_ && generation == generation_) {
                    running_ = false;
                    emit finished();
                }
            },
            Qt::QueuedConnection);
        return;
    }

    // Text in the query goes in the sites' own code page, whoever put it there.
    QNetworkRequest request(QUrl(QueryToCP936(url.trimmed()), QUrl::TolerantMode));
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    if (rangeFirst_ >= 0) {
        request.setRawHeader("Range",
                             "bytes=" + QByteArray::number(rangeFirst_) + '-' + QByteArray::number(rangeLast_));
        request.setRawHeader("Accept-Encoding", "identity");
    }
    reply_ = NetworkManager()->get(request);
    connect(reply_, &QNetworkReply::metaDataChanged, this, &HttpRequest::headersArrived);
    connect(reply_, &QNetworkReply::readyRead, this, &HttpRequest::dataArrived);
    connect(reply_, &QNetworkReply::redirected, this, [this] {
        received_ = QByteArray();
        timer_->start(NetworkTimeoutMs());
    });
    connect(reply_, &QNetworkReply::finished, this, [this] { complete(Ending::Finished); });
    timer_->start(NetworkTimeoutMs());
}

void HttpRequest::headersArrived()
{
    if (!reply_)
        return;
    timer_->start(NetworkTimeoutMs());
    const int status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const bool redirect = status >= 300 && status < 400;
    if (headCheck_ && !(redirect && reply_->hasRawHeader("Location")) &&
        !headCheck_(headOf(*reply_, result_.finalUrl))) {
        complete(Ending::Refused);
        return;
    }
    const QVariant length = reply_->header(QNetworkRequest::ContentLengthHeader);
    if (redirect || !length.isValid())
        return;
    // An announced length past the limit ends the request before the body comes;
    // otherwise the body gets its room at once.
    const qint64 announced = length.toLongLong();
    if (announced > sizeLimit())
        complete(Ending::TooLarge);
    else if (announced > received_.capacity())
        received_.reserve(announced);
}

void HttpRequest::dataArrived()
{
    if (!reply_)
        return;
    timer_->start(NetworkTimeoutMs());
    if (!readInto(reply_, received_, sizeLimit()))
        complete(Ending::TooLarge);
}

void HttpRequest::abort()
{
    timer_->stop();
    running_ = false;
    ++generation_;
    received_ = QByteArray();
    if (reply_) {
        QNetworkReply *reply = reply_;
        reply_ = nullptr;
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
}

void HttpRequest::complete(Ending how)
{
    if (!running_ || !reply_)
        return;
    timer_->stop();
    QNetworkReply *reply = reply_;
    reply_ = nullptr;
    reply->disconnect(this);
    QByteArray body = std::move(received_);
    received_ = QByteArray();

    if (how != Ending::Finished) {
        reply->abort();
    } else {
        HttpResult answer = headOf(*reply, result_.finalUrl);
        result_.finalUrl = answer.finalUrl;
        if (reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid() && isWholeAnswer(reply->error()) &&
            readInto(reply, body, sizeLimit()) && !AnswerCutShort(reply, body.size())) {
            answer.answered = true;
            answer.body = std::move(body);
            result_ = std::move(answer);
        }
    }
    reply->deleteLater();
    running_ = false;
    emit finished();
}

HttpResult HttpGet(const QString &url)
{
    return HttpGet(url, 0);
}

HttpResult HttpGet(const QString &url, qint64 sizeLimit)
{
    HttpRequest request;
    request.setSizeLimit(sizeLimit);
    bool done = false;
    QObject::connect(&request, &HttpRequest::finished, &request, [&done] { done = true; });
    request.start(url);
    while (!done) {
        DoEvents();
        if (done)
            break;
        // Wait for the next event (the answer, a timer, the time-out) instead of
        // spinning, but wake at least every few milliseconds to pump again.
        QEventLoop loop;
        QObject::connect(&request, &HttpRequest::finished, &loop, &QEventLoop::quit);
        QTimer::singleShot(10, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return request.result();
}

} // namespace rt
