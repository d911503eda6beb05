#include "http.h"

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

} // namespace

int NetworkTimeoutMs()
{
    return timeoutMs.load();
}

void SetNetworkTimeoutMs(int ms)
{
    timeoutMs.store(ms < 1 ? 1 : ms);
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

HttpRequest::HttpRequest(QObject *parent) : QObject(parent), timer_(new QTimer(this))
{
    timer_->setSingleShot(true);
    connect(timer_, &QTimer::timeout, this, [this] { complete(true); });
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

    QNetworkRequest request(QUrl(url.trimmed(), QUrl::TolerantMode));
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    reply_ = NetworkManager()->get(request);
    connect(reply_, &QNetworkReply::finished, this, [this] { complete(false); });
    timer_->start(NetworkTimeoutMs());
}

void HttpRequest::abort()
{
    timer_->stop();
    running_ = false;
    ++generation_;
    if (reply_) {
        QNetworkReply *reply = reply_;
        reply_ = nullptr;
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
}

void HttpRequest::complete(bool timedOut)
{
    if (!running_ || !reply_)
        return;
    timer_->stop();
    QNetworkReply *reply = reply_;
    reply_ = nullptr;
    reply->disconnect(this);

    if (timedOut) {
        reply->abort();
    } else {
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (status.isValid()) {
            result_.answered = true;
            result_.status = status.toInt();
            result_.body = reply->readAll();
            result_.contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
            if (result_.contentType.isEmpty())
                result_.contentType = reply->rawHeader("Content-Type");
        }
        if (reply->url().isValid())
            result_.finalUrl = reply->url().toString(QUrl::FullyEncoded);
    }
    reply->deleteLater();
    running_ = false;
    emit finished();
}

HttpResult HttpGet(const QString &url)
{
    HttpRequest request;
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
