// The playing engine over libmpv. Each instance owns its own mpv handle; engine
// events reach the UI thread through mpv's wakeup callback and a queued call, and
// are read there.
#pragma once

#include "media_engine.h"

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <initializer_list>
#include <memory>

struct mpv_handle;
struct mpv_event;

namespace rt {

class MpvEngine : public QObject, public MediaEngine {
    Q_OBJECT
public:
    // videoWindow: a native window id to show video in (used on X11 only; elsewhere
    // video is not shown).
    explicit MpvEngine(quintptr videoWindow = 0, QObject *parent = nullptr);
    ~MpvEngine() override;

    // The audio and video outputs new engines use ("" = mpv's own choice; tests set
    // "null"). The environment variables CHARTWAVE_MPV_AO and CHARTWAVE_MPV_VO, when
    // set, win over these.
    static void SetDefaultOutputs(const QString &ao, const QString &vo);
    // Sets the options every engine is made with on a new handle, before
    // mpv_initialize: the locked-down set and the outputs above (video into
    // videoWindow where it can be shown there).
    static void ApplyOptions(mpv_handle *ctx, quintptr videoWindow);

    bool ok() const { return ctx_ != nullptr; }

    bool load(const QString &address) override;
    void play() override;
    void pause() override;
    void stop() override;
    void seek(double seconds) override;
    void setVolume(int percent) override;
    void setMute(bool mute) override;
    void setVideoWindow(quintptr windowId) override;

    // The play position and the read-ahead are read from mpv when asked (at most once
    // in kFreshMs): observed, they would wake the UI thread at every audio block.
    double position() const override;
    double duration() const override { return duration_; }
    bool seekable() const override { return seekable_; }
    bool paused() const override { return paused_; }
    bool pausedForCache() const override { return pausedForCache_; }
    int cachePercent() const override { return cachePercent_; }
    double cachedSeconds() const override;
    bool cacheComplete() const override;
    QString metadata(const QString &key) const override;

    // What mpv itself holds now (read back by tests of the control).
    double engineVolume() const;
    bool engineMute() const;

    // Reads every pending engine event (the queued call from the wakeup callback
    // lands here).
    void drain();

private:
    void create(quintptr videoWindow);
    void handle(const mpv_event &ev, QList<MediaEvent> &out);
    void readLoadedState();
    void readMetadata();
    void command(std::initializer_list<const char *> args);

    mpv_handle *ctx_ = nullptr;
    void *wakeup_ = nullptr;
    quintptr videoWindow_ = 0;
    std::shared_ptr<bool> alive_;
    int64_t startedEntry_ = -1; // playlist entry mpv opened last
    int64_t currentEntry_ = -1; // playlist entry of the address loaded last; -1 none
    bool awaitingStart_ = false; // loaded, entry not yet known
    bool active_ = false;        // an address is started and has not ended

    void readCacheState() const;

    static constexpr qint64 kFreshMs = 20;
    mutable double position_ = 0;
    mutable qint64 positionRead_ = -1; // clock ms of the last read; -1 none since a change
    double duration_ = 0;
    bool seekable_ = false;
    bool paused_ = false;
    bool pausedForCache_ = false;
    int cachePercent_ = 0;
    mutable double cachedSeconds_ = 0;
    mutable bool cacheComplete_ = false;
    mutable qint64 cacheRead_ = -1;
    QHash<QString, QString> metadata_;
};

} // namespace rt
