#include "mpv_engine.h"

#include "tagtext.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMetaObject>
#include <QStringList>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <vector>
#include <mpv/client.h>

namespace rt {

namespace {

QString &DefaultAo()
{
    static QString ao;
    return ao;
}

QString &DefaultVo()
{
    static QString vo;
    return vo;
}

// The output to use: the environment wins, then the process-wide default.
QString OutputSetting(const char *envName, const QString &fallback)
{
    const QByteArray env = qgetenv(envName);
    if (!env.isEmpty())
        return QString::fromLocal8Bit(env);
    return fallback;
}

// Shared with mpv's wakeup callback, which runs on one of mpv's threads: it only
// posts one queued call to the engine's UI-thread object at a time.
// The target lives until after the mpv handle is destroyed, and a queued call to a
// deleted object is dropped by Qt, so the plain pointer is safe here.
struct Wakeup {
    MpvEngine *target = nullptr;
    std::atomic<bool> posted{false};
};

void OnWakeup(void *data)
{
    auto *w = static_cast<Wakeup *>(data);
    if (w->posted.exchange(true))
        return;
    MpvEngine *target = w->target;
    QMetaObject::invokeMethod(
        target,
        [w, target] {
            w->posted.store(false);
            target->drain();
        },
        Qt::QueuedConnection);
}

// The tags of the engine's metadata map, by key in lower case. The engine gives the text
// of Vorbis comments, APE tags and ID3v2 frames as UTF-8 (a frame marked Latin-1 as the
// Latin-1 letters of its bytes), and passes the bytes of an ID3v1 field and of a RIFF
// INFO entry on as the file holds them: those are read by the tag text rule
// (rt::EngineTagText), as the fields of one tag (rt::TagCharsetOf, of the values that
// are no UTF-8). The program reads ID3 fields again from the file's own bytes
// (WindowsMediaPlayer::Media::getItemInfo).
QHash<QString, QString> Tags(const mpv_node &map)
{
    QHash<QString, QString> tags;
    if (map.format != MPV_FORMAT_NODE_MAP)
        return tags;
    const auto textOf = [&map](int i) {
        const mpv_node &value = map.u.list->values[i];
        return value.format == MPV_FORMAT_STRING && value.u.string ? QByteArrayView(value.u.string) : QByteArrayView();
    };
    QByteArrayList unsaid;
    for (int i = 0; i < map.u.list->num; ++i)
        if (!textOf(i).isValidUtf8())
            unsaid += textOf(i).toByteArray();
    const rt::TagCharset tag = rt::TagCharsetOf(unsaid);
    for (int i = 0; i < map.u.list->num; ++i)
        tags.insert(QString::fromUtf8(map.u.list->keys[i]).toLower(), rt::EngineTagText(textOf(i), tag));
    return tags;
}

double NodeDouble(const mpv_node &n)
{
    if (n.format == MPV_FORMAT_DOUBLE)
        return n.u.double_;
    if (n.format == MPV_FORMAT_INT64)
        return double(n.u.int64);
    return 0;
}

bool NodeFlag(const mpv_node &n)
{
    return n.format == MPV_FORMAT_FLAG && n.u.flag != 0;
}

// A monotonic clock in milliseconds.
qint64 Clock()
{
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    return clock.elapsed();
}

} // namespace

void MpvEngine::SetDefaultOutputs(const QString &ao, const QString &vo)
{
    DefaultAo() = ao;
    DefaultVo() = vo;
}

MpvEngine::MpvEngine(Video video, quintptr videoWindow, QObject *parent)
    : QObject(parent), video_(video), videoWindow_(videoWindow), alive_(std::make_shared<bool>(true)),
      readAheadLook_(new QTimer(this))
{
    readAheadLook_->setInterval(kReadAheadLookMs);
    connect(readAheadLook_, &QTimer::timeout, this, &MpvEngine::lookAtReadAhead);
    create(video, videoWindow);
}

MpvEngine::~MpvEngine()
{
    *alive_ = false;
    if (ctx_) {
        mpv_set_wakeup_callback(ctx_, nullptr, nullptr);
        mpv_terminate_destroy(ctx_);
        ctx_ = nullptr;
    }
    // Freed only once the handle is gone, so mpv's callback never sees it dangling.
    delete static_cast<Wakeup *>(wakeup_);
}

void MpvEngine::ApplyOptions(mpv_handle *ctx, Video video, quintptr videoWindow)
{
    auto opt = [ctx](const char *name, const QString &value) {
        mpv_set_option_string(ctx, name, value.toUtf8().constData());
    };
    // Locked down: no site resolvers, scripts, user configuration or key bindings;
    // certificates are checked; the read-ahead is bounded.
    opt("config", "no");
    opt("ytdl", "no");
    opt("load-scripts", "no");
    opt("osc", "no");
    opt("load-stats-overlay", "no");
    opt("load-osd-console", "no");
    opt("load-auto-profiles", "no");
    opt("input-default-bindings", "no");
    opt("input-vo-keyboard", "no");
    opt("input-cursor", "no");
    opt("tls-verify", "yes");
    opt("cache", "auto");
    opt("demuxer-max-bytes", QString::number(kReadAheadBytes));
    opt("demuxer-max-back-bytes", "1MiB");
    opt("idle", "yes");
    opt("keep-open", "no");
    opt("terminal", "no");
    opt("msg-level", "all=no");
    opt("audio-display", "no");
    opt("force-window", "no");
    opt("audio-client-name", "Chartwave");

    const QString ao = OutputSetting("CHARTWAVE_MPV_AO", DefaultAo());
    if (!ao.isEmpty())
        opt("ao", ao);
    if (video == Video::None) {
        // No video track is ever chosen, and the output that could open a window is
        // the one that shows nothing.
        opt("vid", "no");
        opt("vo", "null");
        return;
    }
    // Video goes into the program's own window or nowhere: an engine that cannot draw
    // into one has the output that shows nothing.
    QString vo = EmbeddedOutputList(OutputSetting("CHARTWAVE_MPV_VO", DefaultVo()));
    const bool embed = videoWindow != 0 && QGuiApplication::platformName() == QLatin1String("xcb") &&
                       vo != QLatin1String("null");
    if (embed) {
        int64_t wid = int64_t(videoWindow);
        mpv_set_option(ctx, "wid", MPV_FORMAT_INT64, &wid);
        opt("gpu-context", QLatin1String(kEmbeddedGpuContext));
    } else {
        vo = QStringLiteral("null");
    }
    opt("vo", vo);
}

QString MpvEngine::EmbeddedOutputList(const QString &asked)
{
    static const QStringList drawIntoTheirWindow = {
        QStringLiteral("gpu"),   QStringLiteral("gpu-next"), QStringLiteral("xv"),   QStringLiteral("x11"),
        QStringLiteral("vdpau"), QStringLiteral("vaapi"),    QStringLiteral("null"),
    };
    QStringList kept;
    for (const QString &entry : asked.split(QLatin1Char(','))) {
        const QString name = entry.trimmed();
        if (drawIntoTheirWindow.contains(name) && !kept.contains(name))
            kept << name;
    }
    return kept.isEmpty() ? QLatin1String(kEmbeddedOutputs) : kept.join(QLatin1Char(','));
}

void MpvEngine::create(Video video, quintptr videoWindow)
{
    ctx_ = mpv_create();
    if (!ctx_)
        return;
    ApplyOptions(ctx_, video, videoWindow);

    if (mpv_initialize(ctx_) < 0) {
        mpv_terminate_destroy(ctx_);
        ctx_ = nullptr;
        return;
    }

    mpv_observe_property(ctx_, 0, "duration", MPV_FORMAT_DOUBLE);
    mpv_observe_property(ctx_, 0, "pause", MPV_FORMAT_FLAG);
    mpv_observe_property(ctx_, 0, "paused-for-cache", MPV_FORMAT_FLAG);
    mpv_observe_property(ctx_, 0, "cache-buffering-state", MPV_FORMAT_INT64);
    mpv_observe_property(ctx_, 0, "metadata", MPV_FORMAT_NODE);

    auto *w = new Wakeup;
    w->target = this;
    wakeup_ = w;
    mpv_set_wakeup_callback(ctx_, OnWakeup, w);
}

// mpv may run asynchronous requests in another order than they were made, and a
// "stop" that overtook the next "loadfile" would stop the new address: so one request
// at a time is with mpv, and the next goes when mpv has answered.
void MpvEngine::request(std::initializer_list<QByteArray> args, quint64 load)
{
    if (!ctx_)
        return;
    Request r{QList<QByteArray>(args), load};
    const bool write = r.args.first() == "set";
    std::erase_if(waiting_, [&](const Request &w) {
        return write ? w.args.first() == "set" && w.args.value(1) == r.args.value(1) : load != 0 && w.load != 0;
    });
    waiting_.push_back(std::move(r));
    sendNext();
}

void MpvEngine::sendNext()
{
    while (ctx_ && !sent_ && !waiting_.empty()) {
        const Request r = std::move(waiting_.front());
        waiting_.pop_front();
        std::vector<const char *> argv;
        for (const QByteArray &a : r.args)
            argv.push_back(a.constData());
        argv.push_back(nullptr);
        if (mpv_command_async(ctx_, kReply, argv.data()) >= 0) {
            sent_ = true;
            sentLoad_ = r.load;
            sentPause_ = IsPauseWrite(r);
        } else if (r.load != 0 && r.load == loads_ && active_) {
            // Refused outright: the load fails as one that mpv could not open, once
            // the call that asked for it has returned.
            refusedLoad_ = r.load;
            QMetaObject::invokeMethod(this, &MpvEngine::drain, Qt::QueuedConnection);
        }
    }
}

void MpvEngine::answered(const mpv_event &ev, QList<MediaEvent> &out)
{
    const quint64 load = sentLoad_;
    sent_ = false;
    sentLoad_ = 0;
    sentPause_ = false;
    if (load != 0 && load == loads_ && active_) {
        if (ev.error < 0) {
            active_ = false;
            MediaEvent e;
            e.kind = MediaEvent::Ended;
            e.reason = MediaEvent::Error;
            out.append(e);
        } else {
            // The entry mpv gave the address; without one, the next entry it starts.
            awaitingStart_ = true;
            const auto *reply = static_cast<const mpv_event_command *>(ev.data);
            const mpv_node &result = reply->result;
            if (result.format == MPV_FORMAT_NODE_MAP) {
                for (int i = 0; i < result.u.list->num; ++i) {
                    if (qstrcmp(result.u.list->keys[i], "playlist_entry_id") == 0 &&
                        result.u.list->values[i].format == MPV_FORMAT_INT64) {
                        currentEntry_ = result.u.list->values[i].u.int64;
                        awaitingStart_ = false;
                    }
                }
            }
        }
    }
    sendNext();
}

bool MpvEngine::IsPauseWrite(const Request &r)
{
    return r.args.first() == "set" && r.args.value(1) == "pause";
}

bool MpvEngine::pauseWritePending() const
{
    return sentPause_ || std::any_of(waiting_.begin(), waiting_.end(), IsPauseWrite);
}

bool MpvEngine::currentStarted() const
{
    return currentEntry_ >= 0 && startedEntry_ == currentEntry_;
}

bool MpvEngine::load(const QString &address)
{
    if (!ctx_ || address.isEmpty())
        return false;
    position_ = 0;
    positionRead_ = cacheRead_ = -1;
    duration_ = 0;
    seekable_ = false;
    paused_ = false;
    pausedForCache_ = false;
    cachePercent_ = 0;
    cachedSeconds_ = 0;
    readAhead_ = ReadAhead::Going;
    readAheadTold_ = false;
    loadedAt_ = Clock();
    growth_.clear();
    metadata_.clear();
    fileFormat_.clear();
    fileSize_ = -1;

    // Events of the entry mpv plays until its answer names the new one are not this
    // address's.
    currentEntry_ = -1;
    startedEntry_ = -1;
    awaitingStart_ = false;
    active_ = true;
    const quint64 load = ++loads_;
    request({"set", "pause", "no"});
    request({"loadfile", address.toUtf8(), "replace"}, load);
    return true;
}

void MpvEngine::play()
{
    if (!ctx_)
        return;
    request({"set", "pause", "no"});
    paused_ = false;
}

void MpvEngine::pause()
{
    if (!ctx_)
        return;
    request({"set", "pause", "yes"});
    paused_ = true;
}

void MpvEngine::stop()
{
    active_ = false;
    positionRead_ = cacheRead_ = -1;
    // A load or seek still waiting is not asked at all.
    std::erase_if(waiting_, [](const Request &w) { return w.load != 0 || w.args.first() == "seek"; });
    request({"stop"});
}

double MpvEngine::position() const
{
    if (!ctx_)
        return 0;
    const qint64 now = Clock();
    if (positionRead_ >= 0 && now - positionRead_ < kFreshMs)
        return position_;
    double v = 0;
    position_ = mpv_get_property(ctx_, "time-pos", MPV_FORMAT_DOUBLE, &v) >= 0 && v > 0 ? v : 0;
    positionRead_ = now;
    return position_;
}

void MpvEngine::readCacheState() const
{
    const qint64 now = Clock();
    if (cacheRead_ >= 0 && now - cacheRead_ < kFreshMs)
        return;
    cacheRead_ = now;
    cachedSeconds_ = 0;
    readAhead_ = ReadAhead::Going;
    mpv_node node;
    if (!ctx_ || mpv_get_property(ctx_, "demuxer-cache-state", MPV_FORMAT_NODE, &node) < 0)
        return;
    bool eof = false, cacheEndKnown = false;
    qint64 forward = 0;
    if (node.format == MPV_FORMAT_NODE_MAP) {
        for (int i = 0; i < node.u.list->num; ++i) {
            const char *key = node.u.list->keys[i];
            const mpv_node &v = node.u.list->values[i];
            if (qstrcmp(key, "cache-end") == 0) {
                cachedSeconds_ = NodeDouble(v);
                cacheEndKnown = true;
            } else if (qstrcmp(key, "eof") == 0)
                eof = NodeFlag(v);
            else if (qstrcmp(key, "fw-bytes") == 0)
                forward = qint64(NodeDouble(v));
        }
    }
    mpv_free_node_contents(&node);
    const double sinceLoad = double(now - loadedAt_) / 1000;
    if (cacheEndKnown)
        growth_.sample(sinceLoad, cachedSeconds_);
    const auto [grown, stretch] = growth_.lastStretch(sinceLoad, cachedSeconds_);
    readAhead_ = ReadAheadOf({eof, forward, cachedSeconds_, sinceLoad, grown, stretch});
}

void MpvEngine::ReadAheadGrowth::clear()
{
    samples_.clear();
    firstMediaAt_ = -1;
}

void MpvEngine::ReadAheadGrowth::sample(double secondsSinceLoad, double cacheEndSeconds)
{
    constexpr double kSampleEverySeconds = 1;
    if (firstMediaAt_ < 0 && cacheEndSeconds > 0)
        firstMediaAt_ = secondsSinceLoad;
    if (firstMediaAt_ < 0 || secondsSinceLoad < firstMediaAt_ + kGrowthFromSeconds ||
        (!samples_.empty() && secondsSinceLoad - samples_.back().at < kSampleEverySeconds))
        return;
    samples_.push_back({secondsSinceLoad, cacheEndSeconds});
    while (samples_.size() > 1 && secondsSinceLoad - samples_[1].at >= kGrowthStretchSeconds)
        samples_.pop_front();
}

std::pair<double, double> MpvEngine::ReadAheadGrowth::lastStretch(double secondsSinceLoad, double cacheEndSeconds) const
{
    if (samples_.empty() || secondsSinceLoad - samples_.front().at < kGrowthStretchSeconds)
        return {0, 0};
    return {cacheEndSeconds - samples_.front().cacheEnd, secondsSinceLoad - samples_.front().at};
}

ReadAhead MpvEngine::ReadAheadOf(const CacheState &state)
{
    if (state.eof)
        return ReadAhead::Whole;
    const auto aheadOfRealTime = [&state](double slack) {
        return state.cacheEndSeconds > kFasterThanRealTime * state.secondsSinceLoad + slack;
    };
    if (state.forwardBytes >= kReadAheadBytes - kReadAheadFullMargin && aheadOfRealTime(kRealTimeSlackSeconds))
        return ReadAhead::Full;
    const bool grewFaster = state.stretchSeconds > 0 && state.grownSeconds > kFasterThanRealTime * state.stretchSeconds;
    return aheadOfRealTime(kRunAheadSlackSeconds) && grewFaster ? ReadAhead::Downloading : ReadAhead::Going;
}

double MpvEngine::cachedSeconds() const
{
    readCacheState();
    return cachedSeconds_;
}

ReadAhead MpvEngine::readAhead() const
{
    readCacheState();
    return readAhead_;
}

// Whether the read-ahead has stopped shows in demuxer-cache-idle (at the address's end,
// or with the cache full), observed under its own reply number so that it can be
// dropped alone. mpv answers a new observation with the property's value now, so a
// read-ahead that stopped before the watch began is reported too. A download that runs
// ahead of real time without stopping changes nothing that mpv reports, so the engine
// looks at its read-ahead on a coarse timer besides, also only while watched.
void MpvEngine::watchReadAhead(ReadAheadWatch watch)
{
    const bool on = watch == ReadAheadWatch::On;
    if (!ctx_ || on == readAheadWatched_)
        return;
    if (on)
        readAheadWatched_ = mpv_observe_property(ctx_, kReadAheadReply, "demuxer-cache-idle", MPV_FORMAT_FLAG) >= 0;
    else {
        mpv_unobserve_property(ctx_, kReadAheadReply);
        readAheadWatched_ = false;
    }
    if (readAheadWatched_)
        readAheadLook_->start();
    else
        readAheadLook_->stop();
}

void MpvEngine::lookAtReadAhead()
{
    QList<MediaEvent> out;
    reportReadAheadLeftGoing(out);
    if (!out.isEmpty())
        emitEvent(out.first());
}

void MpvEngine::seek(double seconds)
{
    if (!ctx_ || !active_)
        return;
    request({"seek", QByteArray::number(seconds < 0 ? 0 : seconds, 'f', 3), "absolute"});
    positionRead_ = -1;
}

void MpvEngine::setVolume(int percent)
{
    if (!ctx_)
        return;
    request({"set", "volume", QByteArray::number(qBound(0, percent, 100))});
}

void MpvEngine::setMute(bool mute)
{
    if (!ctx_)
        return;
    request({"set", "mute", mute ? "yes" : "no"});
}

void MpvEngine::setVideoWindow(quintptr windowId)
{
    if (windowId == videoWindow_)
        return;
    videoWindow_ = windowId;
    if (video_ == Video::Shown && QGuiApplication::platformName() == QLatin1String("xcb"))
        request({"set", "wid", QByteArray::number(qulonglong(windowId))});
}

double MpvEngine::engineVolume() const
{
    double v = -1;
    if (ctx_)
        mpv_get_property(ctx_, "volume", MPV_FORMAT_DOUBLE, &v);
    return v;
}

bool MpvEngine::engineMute() const
{
    int m = 0;
    if (ctx_)
        mpv_get_property(ctx_, "mute", MPV_FORMAT_FLAG, &m);
    return m != 0;
}

QString MpvEngine::metadata(const QString &key) const
{
    return metadata_.value(key.toLower());
}

void MpvEngine::readLoadedState()
{
    double d = 0;
    duration_ = (mpv_get_property(ctx_, "duration", MPV_FORMAT_DOUBLE, &d) >= 0 && d > 0) ? d : 0;
    // Seekable only because of the read-ahead cache is a live stream all the same.
    int flag = 0, partly = 0;
    seekable_ = mpv_get_property(ctx_, "seekable", MPV_FORMAT_FLAG, &flag) >= 0 && flag &&
                !(mpv_get_property(ctx_, "partially-seekable", MPV_FORMAT_FLAG, &partly) >= 0 && partly);
    int64_t size = 0;
    fileSize_ = mpv_get_property(ctx_, "file-size", MPV_FORMAT_INT64, &size) >= 0 && size > 0 ? size : -1;
    char *format = mpv_get_property_string(ctx_, "file-format");
    fileFormat_ = format ? QString::fromUtf8(format) : QString();
    mpv_free(format);
    readMetadata();
}

void MpvEngine::readMetadata()
{
    mpv_node node;
    if (mpv_get_property(ctx_, "metadata", MPV_FORMAT_NODE, &node) < 0)
        return;
    metadata_ = Tags(node);
    mpv_free_node_contents(&node);
}

void MpvEngine::drain()
{
    if (!ctx_)
        return;
    const std::shared_ptr<bool> alive = alive_;
    if (refusedLoad_ != 0) {
        const bool current = refusedLoad_ == loads_ && active_;
        refusedLoad_ = 0;
        if (current) {
            active_ = false;
            MediaEvent e;
            e.kind = MediaEvent::Ended;
            e.reason = MediaEvent::Error;
            emitEvent(e);
            if (!*alive)
                return;
        }
    }
    for (;;) {
        mpv_event *ev = mpv_wait_event(ctx_, 0);
        if (!ev || ev->event_id == MPV_EVENT_NONE)
            break;
        // The event is read into our own state before anyone is told: a handler may
        // pump events and read the next engine event, which ends this one's life.
        QList<MediaEvent> out;
        handle(*ev, out);
        for (const MediaEvent &e : out) {
            emitEvent(e);
            if (!*alive)
                return;
        }
        if (!ctx_)
            return;
    }
}

// Told once for the address, while watched, when the read-ahead has left Going. Looked
// at when demuxer-cache-idle changes, on the watch's timer, and once the address is
// open and once it plays: mpv may report the change before it has named the address's
// entry, and reports none where the value has come back to the one it reported last
// (idle at the end of the address before, idle at the end of this one).
void MpvEngine::reportReadAheadLeftGoing(QList<MediaEvent> &out)
{
    if (!readAheadWatched_ || !active_ || !currentStarted() || readAheadTold_)
        return;
    cacheRead_ = -1;
    if (readAhead() == ReadAhead::Going)
        return;
    readAheadTold_ = true;
    MediaEvent e;
    e.kind = MediaEvent::ReadAheadLeftGoing;
    out.append(e);
}

void MpvEngine::handle(const mpv_event &ev, QList<MediaEvent> &out)
{
    auto add = [&out](MediaEvent::Kind k, MediaEvent::EndReason r = MediaEvent::Eof) {
        MediaEvent e;
        e.kind = k;
        e.reason = r;
        out.append(e);
    };
    switch (ev.event_id) {
    case MPV_EVENT_COMMAND_REPLY:
        if (ev.reply_userdata == kReply)
            answered(ev, out);
        break;
    case MPV_EVENT_START_FILE: {
        const auto *d = static_cast<const mpv_event_start_file *>(ev.data);
        startedEntry_ = d->playlist_entry_id;
        if (awaitingStart_) {
            currentEntry_ = startedEntry_;
            awaitingStart_ = false;
        }
        if (active_ && currentStarted())
            add(MediaEvent::Started);
        break;
    }
    case MPV_EVENT_FILE_LOADED:
        if (active_ && currentStarted()) {
            readLoadedState();
            add(MediaEvent::Loaded);
            reportReadAheadLeftGoing(out);
        }
        break;
    case MPV_EVENT_PLAYBACK_RESTART:
        if (active_ && currentStarted()) {
            double d = 0;
            if (mpv_get_property(ctx_, "duration", MPV_FORMAT_DOUBLE, &d) >= 0 && d > 0)
                duration_ = d;
            add(MediaEvent::Restarted);
            reportReadAheadLeftGoing(out);
        }
        break;
    case MPV_EVENT_END_FILE: {
        const auto *d = static_cast<const mpv_event_end_file *>(ev.data);
        if (d->playlist_entry_id != currentEntry_)
            break;
        if (d->reason == MPV_END_FILE_REASON_REDIRECT) {
            // A play list file: its first entry plays in its place.
            if (d->playlist_insert_num_entries > 0)
                currentEntry_ = d->playlist_insert_id;
            break;
        }
        const bool wasActive = active_;
        active_ = false;
        positionRead_ = cacheRead_ = -1;
        pausedForCache_ = false;
        if (d->reason == MPV_END_FILE_REASON_ERROR)
            add(MediaEvent::Ended, MediaEvent::Error);
        else if (d->reason == MPV_END_FILE_REASON_EOF)
            add(MediaEvent::Ended, MediaEvent::Eof);
        else if (wasActive)
            add(MediaEvent::Ended, MediaEvent::Stop);
        break;
    }
    case MPV_EVENT_PROPERTY_CHANGE: {
        const auto *p = static_cast<const mpv_event_property *>(ev.data);
        const QByteArray name(p->name);
        const bool has = p->format != MPV_FORMAT_NONE && p->data;
        if (name == "duration") {
            if (!active_ || !currentStarted())
                break;
            const double d = has ? *static_cast<double *>(p->data) : 0;
            if (d > 0 && d != duration_) {
                duration_ = d;
                add(MediaEvent::PropertiesChanged);
            }
        } else if (name == "pause") {
            // Until mpv has answered the last pause or play asked, the state it reports
            // is one from before that request; the one asked is what it will hold.
            if (pauseWritePending())
                break;
            const bool v = has && *static_cast<int *>(p->data);
            if (v != paused_) {
                paused_ = v;
                add(MediaEvent::PauseChanged);
            }
        } else if (name == "paused-for-cache") {
            const bool v = has && *static_cast<int *>(p->data);
            if (v != pausedForCache_) {
                pausedForCache_ = v;
                add(MediaEvent::Buffering);
            }
        } else if (name == "cache-buffering-state") {
            const int v = has ? int(qBound(int64_t(0), *static_cast<int64_t *>(p->data), int64_t(100))) : 0;
            if (v != cachePercent_) {
                cachePercent_ = v;
                add(MediaEvent::Buffering);
            }
        } else if (ev.reply_userdata == kReadAheadReply) {
            reportReadAheadLeftGoing(out);
        } else if (name == "metadata") {
            if (!active_ || !currentStarted())
                break;
            metadata_ = has ? Tags(*static_cast<const mpv_node *>(p->data)) : QHash<QString, QString>();
            add(MediaEvent::MetadataChanged);
        }
        break;
    }
    default:
        break;
    }
}

} // namespace rt
