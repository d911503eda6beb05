// The playing engine over libmpv. Each instance owns its own mpv handle; engine
// events reach the UI thread through mpv's wakeup callback and a queued call, and
// are read there.
//
// Nothing the program asks of the engine waits for it: loads, stops, seeks and
// property writes go to mpv as asynchronous requests, one at a time in the order
// asked (the next is sent when mpv has answered the one before), so a busy engine
// (a video output that cannot draw, say) never holds up the window's thread.
#pragma once

#include "media_engine.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <deque>
#include <initializer_list>
#include <memory>
#include <utility>

class QTimer;
struct mpv_handle;
struct mpv_event;

namespace rt {

class MpvEngine : public QObject, public MediaEngine {
    Q_OBJECT
public:
    // What an engine does with the pictures of what it plays.
    enum class Video {
        None,  // nothing: no video is decoded and no video output is ever opened (the
               // song player; a cover picture in a song file is a video stream too)
        Shown, // shown inside videoWindow on X11; elsewhere decoded and dropped
    };

    // videoWindow: the native window that shown video goes into (X11 only).
    explicit MpvEngine(Video video = Video::None, quintptr videoWindow = 0, QObject *parent = nullptr);
    ~MpvEngine() override;

    // The video outputs, best first, that an engine showing video inside a window of
    // the program names to mpv: OpenGL, then the X video extension, then plain X11.
    // Each draws into the window it is given. Left to itself mpv would, on an X server
    // without hardware OpenGL, pass over OpenGL and end on an output that opens a
    // window of its own; on the way it probes the console's DRM output, whose failed
    // probe closes descriptor 0 of the process whatever it then holds.
    static constexpr const char *kEmbeddedOutputs = "gpu,xv,x11";
    // The OpenGL context of the "gpu" output: EGL on X11, the one context that draws
    // into an X window (mpv would otherwise try Wayland, DRM and Vulkan contexts
    // first). Named, it is also taken on a software rasterizer.
    static constexpr const char *kEmbeddedGpuContext = "x11egl";
    // The outputs named for video in a window of the program, from those asked for
    // (a comma-separated list; "" the program's choice): only the outputs that draw
    // into the window they are given are kept, in the order asked, and the list ends
    // with them (a final "," would let mpv go on with its own choice). None left:
    // kEmbeddedOutputs.
    static QString EmbeddedOutputList(const QString &asked);

    // The audio and video outputs new engines use ("" = the program's choice; tests
    // set "null"). The environment variables CHARTWAVE_MPV_AO and CHARTWAVE_MPV_VO,
    // when set, win over these. The video output is only used to draw into a window
    // of the program: an engine that shows no video, or has no such window, has the
    // output that shows nothing.
    static void SetDefaultOutputs(const QString &ao, const QString &vo);
    // Sets the options every engine is made with on a new handle, before
    // mpv_initialize: the locked-down set and the outputs above, as the engine's use
    // of video asks (video into videoWindow where it can be shown there).
    static void ApplyOptions(mpv_handle *ctx, Video video, quintptr videoWindow);
    // The most the read-ahead holds ahead of the play position (demuxer-max-bytes),
    // counted as mpv counts its cached packets, each with its own overhead (so counted,
    // it holds about 9 MB of a 64 kbit/s MP3's frames).
    static constexpr qint64 kReadAheadBytes = 32 * 1024 * 1024;
    // The read-ahead counts as stopped with its cache full where its forward bytes stand
    // within this of kReadAheadBytes (readAhead): mpv stops reading at the limit, but
    // the state is read after mpv has reported the stop, and by then the playing has
    // taken a packet or a few from the cache and the reader has begun to put them back.
    // A stream fed in real time holds seconds ahead, far below the limit.
    static constexpr qint64 kReadAheadFullMargin = 1024 * 1024;
    // The media read ahead runs ahead of real time, as a download's does and that of a
    // station fed in real time never does, where its end (cache-end) lies beyond
    // kFasterThanRealTime times the seconds since the address was loaded, plus a slack for
    // the burst a station sends on connecting (a few seconds of its stream, 20 and more at
    // some; the growth below tells longer ones apart). A full cache counts as the
    // read-ahead's stop only so, with kRealTimeSlackSeconds: the engine reads on through a
    // pause, so a station fed in real time fills its cache too when paused long enough (a
    // quarter of an hour at 128 kbit/s), by when a quarter of that time outweighs any
    // burst. Before the cache is full, the read-ahead counts as a download's (Downloading)
    // where it runs so with kRunAheadSlackSeconds and has also grown faster than
    // kFasterThanRealTime times the clock over the last stretch of kGrowthStretchSeconds
    // or more, counted from kGrowthFromSeconds after its first media came: servers set a
    // station's burst in bytes, so that it can be a minute of a low-rate stream, far
    // beyond any slack, but after its burst a station's read-ahead grows at the pace it
    // plays, playing or paused, and a download's faster. A song sent at r times its rate
    // leaves Going after the later of kGrowthFromSeconds + kGrowthStretchSeconds and
    // kRunAheadSlackSeconds / (r - kFasterThanRealTime) seconds: 30 s at three times, two
    // minutes at 1.5 times. A burst that takes longer than kGrowthFromSeconds to come (a
    // minute of a 128 kbit/s stream over a link of less than 800 kbit/s) still counts in
    // the first stretch.
    static constexpr double kFasterThanRealTime = 1.25;
    static constexpr double kRealTimeSlackSeconds = 10;
    static constexpr double kRunAheadSlackSeconds = 30;
    static constexpr double kGrowthFromSeconds = 10;
    static constexpr double kGrowthStretchSeconds = 20;
    // The engine's cache state, as readAhead reads it.
    struct CacheState {
        bool eof = false;           // the address has been read to its end
        qint64 forwardBytes = 0;    // what the cache holds ahead of the play position
        double cacheEndSeconds = 0; // the media time read ahead up to
        double secondsSinceLoad = 0;
        double grownSeconds = 0;   // how far cache-end grew over the last stretch
        double stretchSeconds = 0; // that stretch's length (ReadAheadGrowth); 0: none yet
    };
    // The media read ahead of an address over time: sampled as the engine reads its
    // cache state, from kGrowthFromSeconds after the first media came on (a station's
    // burst has come by then), at most once a second, and kept back to the newest sample
    // that is kGrowthStretchSeconds old.
    class ReadAheadGrowth {
    public:
        void clear();
        // cacheEndSeconds as the engine reported it (0 before any media came).
        void sample(double secondsSinceLoad, double cacheEndSeconds);
        // How far cache-end has grown since the oldest sample kept, where that is
        // kGrowthStretchSeconds old or more, as CacheState's grownSeconds and
        // stretchSeconds (both 0 where none is).
        std::pair<double, double> lastStretch(double secondsSinceLoad, double cacheEndSeconds) const;

    private:
        struct Sample {
            double at, cacheEnd;
        };
        std::deque<Sample> samples_;
        double firstMediaAt_ = -1; // seconds since the load; -1: none has come
    };
    // Where the read-ahead stands by that state: Whole at the address's end, Full with
    // the cache full by a download faster than real time, Downloading where the media
    // read ahead runs beyond a station's reach and has grown faster than real time over
    // the last stretch before the cache is full, else Going.
    static ReadAhead ReadAheadOf(const CacheState &state);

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
    QString fileFormat() const override { return fileFormat_; }
    qint64 fileSize() const override { return fileSize_; }
    bool seekable() const override { return seekable_; }
    bool paused() const override { return paused_; }
    bool pausedForCache() const override { return pausedForCache_; }
    int cachePercent() const override { return cachePercent_; }
    double cachedSeconds() const override;
    ReadAhead readAhead() const override;
    // Watching, the engine observes mpv's demuxer-cache-idle, which changes at nearly
    // every read of the cache while anything plays (a local song too) and wakes the UI
    // thread each time, and looks at its read-ahead every kReadAheadLookMs: a download
    // that comes slower than the engine would take it keeps the engine reading, so
    // demuxer-cache-idle does not change while its media runs ahead of the clock. Not
    // watching, it observes nothing of the read-ahead and does not look at it.
    void watchReadAhead(ReadAheadWatch watch) override;
    bool readAheadWatched() const { return readAheadWatched_; }
    QString metadata(const QString &key) const override;

    // What mpv itself holds now (read back by tests of the control).
    double engineVolume() const;
    bool engineMute() const;

    // Reads every pending engine event (the queued call from the wakeup callback
    // lands here).
    void drain();

private:
    // One request to mpv: a command's arguments ("set" for a property).
    struct Request {
        QList<QByteArray> args;
        quint64 load = 0; // for a "loadfile": the load it makes (loads_ when asked)
    };

    void create(Video video, quintptr videoWindow);
    void handle(const mpv_event &ev, QList<MediaEvent> &out);
    void readLoadedState();
    void readMetadata();
    // Queues a request; a property write replaces one of the same property that is
    // still waiting, and a load one that is still waiting.
    void request(std::initializer_list<QByteArray> args, quint64 load = 0);
    void sendNext();
    void answered(const mpv_event &ev, QList<MediaEvent> &out);
    static bool IsPauseWrite(const Request &r);
    // A pause or play asked that mpv has not answered yet.
    bool pauseWritePending() const;
    // mpv has started the entry of the address loaded last (events of any other entry
    // belong to an address since replaced).
    bool currentStarted() const;

    static constexpr quint64 kReply = 1; // the answers to our requests carry this
    static constexpr quint64 kReadAheadReply = 2; // the watch of the read-ahead's stop

    mpv_handle *ctx_ = nullptr;
    void *wakeup_ = nullptr;
    Video video_ = Video::None;
    quintptr videoWindow_ = 0;
    std::shared_ptr<bool> alive_;
    std::deque<Request> waiting_; // requests not yet sent, in order
    bool sent_ = false;           // a request is with mpv, not yet answered
    quint64 sentLoad_ = 0;        // the load of the request with mpv (0: no load)
    bool sentPause_ = false;      // the request with mpv is a pause or play
    quint64 loads_ = 0;           // counts the loads asked
    quint64 refusedLoad_ = 0;     // a load mpv refused to take, not yet reported
    int64_t startedEntry_ = -1; // playlist entry mpv opened last
    int64_t currentEntry_ = -1; // playlist entry of the address loaded last; -1 none
    bool awaitingStart_ = false; // loaded, entry not yet known
    bool active_ = false;        // an address is started and has not ended

    void readCacheState() const;
    void reportReadAheadLeftGoing(QList<MediaEvent> &out);
    void lookAtReadAhead(); // on readAheadLook_'s timeout

    static constexpr qint64 kFreshMs = 20;
    static constexpr int kReadAheadLookMs = 1000;
    mutable double position_ = 0;
    mutable qint64 positionRead_ = -1; // clock ms of the last read; -1 none since a change
    double duration_ = 0;
    bool seekable_ = false;
    bool paused_ = false;
    bool pausedForCache_ = false;
    int cachePercent_ = 0;
    mutable double cachedSeconds_ = 0;
    mutable ReadAhead readAhead_ = ReadAhead::Going;
    mutable qint64 cacheRead_ = -1;
    qint64 loadedAt_ = 0; // clock ms of the last load
    mutable ReadAheadGrowth growth_; // of the address loaded last
    bool readAheadWatched_ = false;
    QTimer *readAheadLook_ = nullptr; // runs while the read-ahead is watched
    bool readAheadTold_ = false;      // ReadAheadLeftGoing has been reported for the address
    QHash<QString, QString> metadata_;
    QString fileFormat_;
    qint64 fileSize_ = -1;
};

} // namespace rt
