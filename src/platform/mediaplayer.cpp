#include "mediaplayer.h"

#include "filetags.h"
#include "mpv_engine.h"
#include "rterror.h"
#include "safety.h"
#include "tagtext.h"
#include "units.h"
#include "webtags.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPalette>
#include <QResizeEvent>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// "mm:ss" with at least two digits each; minutes may run past 99.
QString MinutesSeconds(qint64 seconds)
{
    if (seconds < 0)
        seconds = 0;
    // Written by hand: the play time is asked for ten times a second.
    QString text = QString::number(seconds / 60);
    if (text.size() < 2)
        text.prepend(QLatin1Char('0'));
    const int s = int(seconds % 60);
    text += QLatin1Char(':');
    text += QLatin1Char(char('0' + s / 10));
    text += QLatin1Char(char('0' + s % 10));
    return text;
}

bool IsX11()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

// True while the player tells the program what the engine did, rather than answering
// one of the program's own calls (URL, play, stop). A state change the engine reports
// is an event: an error the program's handler does not deal with ends that handler.
// One that the program's call makes reaches that call's caller.
thread_local bool reportingEngine = false;

class EngineReport {
public:
    explicit EngineReport(bool on) : outer_(std::exchange(reportingEngine, on)) {}
    ~EngineReport() { reportingEngine = outer_; }
    EngineReport(const EngineReport &) = delete;
    EngineReport &operator=(const EngineReport &) = delete;

private:
    bool outer_;
};

template <class Handler>
void Notify(const Handler &handler, int state)
{
    if (!handler)
        return;
    if (!reportingEngine) {
        handler(state);
        return;
    }
    // What the handler calls in turn is the program's own call again.
    EngineReport program(false);
    rt::CallHandler(handler, state);
}

} // namespace

WindowsMediaPlayer::WindowsMediaPlayer(QWidget *parent) : QWidget(parent)
{
    init();
}

WindowsMediaPlayer::WindowsMediaPlayer(std::unique_ptr<rt::MediaEngine> engine, QWidget *parent) : QWidget(parent)
{
    init();
    setEngine(std::move(engine));
}

WindowsMediaPlayer::~WindowsMediaPlayer()
{
    *alive_ = false;
    if (engine_) {
        engine_->onEvent = nullptr;
        engine_->stop();
    }
    engine_.reset();
    delete fullHost_;
}

void WindowsMediaPlayer::init()
{
    alive_ = std::make_shared<bool>(true);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);

    video_ = new QWidget(this);
    video_->setAutoFillBackground(true);
    video_->setPalette(pal);
    video_->setMouseTracking(true);
    video_->installEventFilter(this);
    placeSurface();

    webTags_ = new rt::WebTagReader(this);
    connect(webTags_, &rt::WebTagReader::finished, this, [this] {
        if (webTags_->url() != webTagsUrl_)
            return;
        fileTags_ = webTags_->tags();
        // What the program showed of the song from the engine's text may read
        // otherwise now.
        if (fileTags_ && !fileTags_->isEmpty() && ItemInfoChange) {
            EngineReport event(true);
            rt::CallHandler(ItemInfoChange);
        }
    });
}

// The surface covers the control's width and its picture area (the whole control
// when no picture height is set).
void WindowsMediaPlayer::placeSurface()
{
    if (fullScreen_ || video_->parentWidget() != this)
        return;
    int h = height();
    if (pictureHeight_ > 0)
        h = std::min(h, rt::TwipsToPixels(pictureHeight_));
    video_->setGeometry(0, 0, width(), h);
}

void WindowsMediaPlayer::setPictureHeight(double twips)
{
    pictureHeight_ = twips;
    placeSurface();
}

void WindowsMediaPlayer::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    placeSurface();
}

void WindowsMediaPlayer::setShowsVideo(bool on)
{
    showsVideo_ = on;
    // On X11 the surface is a native window of its own (only the video window's player
    // has one), for the engine to draw into; made before the control is placed, so
    // that the window is placed with it.
    if (on && IsX11() && !video_->testAttribute(Qt::WA_NativeWindow)) {
        video_->setAttribute(Qt::WA_DontCreateNativeAncestors);
        video_->setAttribute(Qt::WA_NativeWindow);
    }
}

quintptr WindowsMediaPlayer::nativeSurface()
{
    return quintptr(video_->winId());
}

void WindowsMediaPlayer::setEngine(std::unique_ptr<rt::MediaEngine> engine)
{
    if (engine_) {
        engine_->onEvent = nullptr;
        engine_->stop();
    }
    engine_ = std::move(engine);
    active_ = loaded_ = restarted_ = false;
    if (!engine_)
        return;
    engine_->onEvent = [this](const rt::MediaEvent &e) {
        EngineReport event(true);
        onEngineEvent(e);
    };
    engine_->setVolume(volume_);
    engine_->setMute(mute_);
}

rt::MediaEngine *WindowsMediaPlayer::engine()
{
    if (!engine_) {
        const quintptr wid = showsVideo_ && IsX11() ? nativeSurface() : 0;
        setEngine(std::make_unique<rt::MpvEngine>(showsVideo_ ? rt::MpvEngine::Video::Shown
                                                              : rt::MpvEngine::Video::None,
                                                  wid));
    }
    return engine_.get();
}

bool WindowsMediaPlayer::isPlayable(const QString &url) const
{
    if (rt::IsLocalFilePath(url))
        return true;
    return rt::IsAllowedAddress(url, rt::AddressUse::Play);
}

void WindowsMediaPlayer::setURL(const QString &url)
{
    url_ = url;
    ++generation_;
    if (active_ && engine_)
        engine_->stop();
    active_ = loaded_ = restarted_ = openNotified_ = false;
    readWebTagsWhenDue(); // the engine stops watching for a reading that waited
    if (url.trimmed().isEmpty() || !isPlayable(url.trimmed())) {
        fail(true);
        return;
    }
    if (autoStart_) {
        open();
    } else {
        setOpenState(rt::mosMediaChanging);
        setPlayState(rt::mpsMediaError); // "ready": open but not playing
    }
}

void WindowsMediaPlayer::open()
{
    const QString address = url_.trimmed();
    ++generation_;
    active_ = loaded_ = restarted_ = openNotified_ = false;
    // A local file reaches the engine as its path, also when a "file:" URL names it.
    const std::optional<QString> localFile = rt::LocalFileOf(address);
    local_ = localFile.has_value();
    localFile_ = localFile.value_or(QString());
    readOwnTags(address);
    rt::MediaEngine *e = engine();
    if (!e->load(localFile.value_or(address))) {
        fail(true);
        return;
    }
    active_ = true;
    openState_ = rt::mosMediaChanging;
    setPlayState(rt::mpsTransitioning);
}

// Starts reading the own tags of the address opened: a local file's are read when first
// asked for (the file may have changed since it last played); a web song's are read
// from its address in the background, once for the address (a song played again keeps
// them, and a server that could not serve them is not asked again), from when the
// engine lets another connection go beside its own (readWebTagsWhenDue). Other
// addresses (streams of other schemes) have none.
void WindowsMediaPlayer::readOwnTags(const QString &address)
{
    if (!local_ && address == webTagsUrl_)
        return;
    fileTags_.reset();
    webTags_->abort();
    webTagsUrl_.clear();
    webTagsWaiting_ = false;
    // A player that shows video plays music videos, whose tags nobody asks for.
    if (!local_ && !showsVideo_ && rt::IsAllowedAddress(address, rt::AddressUse::Fetch)) {
        webTagsUrl_ = address;
        webTagsWaiting_ = true;
    }
}

// A web song's reading of its own tags opens connections of its own to the song's
// server, so it begins only once they cannot take the stream from the engine: the engine
// has opened the address and knows the stream's size in bytes (the length its server
// declared), and either it can seek in it (its server serves byte ranges: the reading's
// requests are more of the same) or its read-ahead has left Going (a host that answered
// the engine's first request with the whole file and no byte ranges, which still serves
// the ranges the reading asks for; a server without ranges, whose one answer the
// reading drops at its head): because its cache holds the whole stream, because the
// cache is full before the end (a song larger than the cache, whose trailer it would
// otherwise never get), or because the media it has read runs further ahead of the
// clock than a station's ever does and keeps growing faster than the clock (a download
// from a slow host that answers the whole file first: sent at three times the song's
// rate, the reading begins after some 30 s, at 1.5 times after some two minutes, where
// the download's end or a full cache could take many minutes).
// A radio station gets the engine's connection alone, whether it declares no length or
// a false one (Content-Length 2147483647): the engine cannot seek in it, never holds it
// whole, and, fed in real time, holds no more than its burst on connecting ahead of the
// clock (a minute of its stream and more at a low rate), grows no faster than the clock
// after it, playing or paused, and fills its cache only when paused long enough, by when
// the clock has run far past that burst. A second connection would be refused by a
// station that admits one a listener, would take the stream from the engine at one that
// lets a new connection replace the older, and would get the burst again at one that
// sends a burst on connecting.
// This relies on what libmpv reports: file-size is -1 where the server declares no
// length, and also after a probe of the stream's end that fails; the read-ahead leaves
// Going (rt::MpvEngine::readAhead) only at the stream's end, which a stream without end
// never reaches, with the cache full, or where its media runs further ahead of the clock
// than a station's burst (rt::MpvEngine::kRunAheadSlackSeconds) and has grown faster than
// the clock over the last stretch (rt::MpvEngine::kGrowthStretchSeconds). The engine's length
// tells nothing here: it guesses one for a station too.
// Only while the reading waits for the read-ahead does the engine watch it (watching
// wakes this thread at each read of the engine's cache, for a local song too, and once
// a second).
WindowsMediaPlayer::WebTagsGate WindowsMediaPlayer::webTagsGate() const
{
    if (!webTagsWaiting_ || !active_ || !loaded_ || url_.trimmed() != webTagsUrl_ || engine_->fileSize() <= 0)
        return WebTagsGate::Closed;
    if (!engine_->seekable() && engine_->readAhead() == rt::ReadAhead::Going)
        return WebTagsGate::AwaitsReadAhead;
    return WebTagsGate::Open;
}

void WindowsMediaPlayer::readWebTagsWhenDue()
{
    if (!engine_)
        return;
    const WebTagsGate gate = webTagsGate();
    engine_->watchReadAhead(gate == WebTagsGate::AwaitsReadAhead ? rt::ReadAheadWatch::On : rt::ReadAheadWatch::Off);
    if (gate != WebTagsGate::Open)
        return;
    webTagsWaiting_ = false;
    webTags_->start(webTagsUrl_);
}

// Ends the current address in the error state with an open-state event. Deferred
// when the failure is found inside the program's own call, so the event reaches the
// program the way an engine failure does: after the call has returned.
void WindowsMediaPlayer::fail(bool deferred)
{
    active_ = loaded_ = restarted_ = false;
    playState_ = rt::mpsMediaError;
    openState_ = rt::mosNoMedia;
    auto report = [this] {
        const std::shared_ptr<bool> alive = alive_;
        Notify(PlayStateChange, rt::mpsMediaError);
        if (*alive && playState_ == rt::mpsMediaError)
            Notify(OpenStateChange, rt::mosNoMedia);
    };
    if (!deferred) {
        report();
        return;
    }
    const quint64 gen = generation_;
    QTimer::singleShot(0, this, [this, gen, report] {
        if (gen == generation_ && playState_ == rt::mpsMediaError) {
            EngineReport event(true);
            report();
        }
    });
}

void WindowsMediaPlayer::setPlayState(int state)
{
    if (state == playState_)
        return;
    playState_ = state;
    const std::shared_ptr<bool> alive = alive_;
    Notify(PlayStateChange, state);
    if (!*alive)
        return;
    if (state == rt::mpsPlaying && !openNotified_ && playState_ == rt::mpsPlaying) {
        openNotified_ = true;
        setOpenState(rt::mosMediaOpen);
    }
}

void WindowsMediaPlayer::setOpenState(int state)
{
    openState_ = state;
    Notify(OpenStateChange, state);
}

void WindowsMediaPlayer::evaluate()
{
    if (!active_ || !engine_)
        return;
    int state;
    if (!loaded_)
        state = rt::mpsTransitioning;
    else if (engine_->paused())
        state = rt::mpsPaused;
    else if (engine_->pausedForCache() || !restarted_)
        state = rt::mpsBuffering;
    else if (engine_->duration() > 0 || !engine_->seekable())
        state = rt::mpsPlaying; // a length to show, or a live stream that has none
    else
        state = rt::mpsBuffering; // still waiting for the length
    setPlayState(state);
}

void WindowsMediaPlayer::onEngineEvent(const rt::MediaEvent &e)
{
    if (!active_)
        return;
    const std::shared_ptr<bool> alive = alive_;
    const quint64 gen = generation_;
    switch (e.kind) {
    case rt::MediaEvent::Started:
        setPlayState(rt::mpsTransitioning);
        if (*alive && gen == generation_)
            setOpenState(rt::mosConnecting);
        return;
    case rt::MediaEvent::Loaded:
        loaded_ = true;
        setOpenState(rt::mosLoading);
        break;
    case rt::MediaEvent::Restarted:
        restarted_ = true;
        break;
    case rt::MediaEvent::Ended:
        active_ = false;
        readWebTagsWhenDue(); // the engine stops watching for a reading that waited
        // Media that ends in full screen comes back into the control, as when the user
        // leaves full screen: nothing would show on the screen-wide window any more.
        setFullScreen(false);
        if (e.reason == rt::MediaEvent::Error)
            fail(false);
        else
            setPlayState(rt::mpsStopped);
        return;
    default:
        break;
    }
    if (*alive && gen == generation_) {
        readWebTagsWhenDue();
        evaluate();
    }
}

// --- controls -----------------------------------------------------------------

void WindowsMediaPlayer::Controls::play()
{
    WindowsMediaPlayer *p = p_;
    if (p->active_) {
        if (p->engine_->paused()) {
            p->engine_->play();
            p->evaluate();
        }
        return;
    }
    const QString address = p->url_.trimmed();
    if (address.isEmpty() || !p->isPlayable(address))
        return;
    p->open();
}

void WindowsMediaPlayer::Controls::pause()
{
    WindowsMediaPlayer *p = p_;
    if (!p->active_)
        return;
    p->engine_->pause();
    p->evaluate();
}

void WindowsMediaPlayer::Controls::stop()
{
    WindowsMediaPlayer *p = p_;
    ++p->generation_;
    if (p->active_ && p->engine_)
        p->engine_->stop();
    p->active_ = p->loaded_ = p->restarted_ = false;
    p->readWebTagsWhenDue(); // the engine stops watching for a reading that waited
    // As at the media's own end: a stop in full screen brings the video back into the
    // control, leaving no black screen-wide window behind.
    p->setFullScreen(false);
    p->setPlayState(rt::mpsStopped);
}

double WindowsMediaPlayer::Controls::currentPosition() const
{
    if (!p_->active_ || !p_->engine_)
        return 0;
    return p_->engine_->position();
}

void WindowsMediaPlayer::Controls::setCurrentPosition(double seconds)
{
    if (!p_->active_ || !p_->loaded_)
        return;
    p_->engine_->seek(seconds);
}

QString WindowsMediaPlayer::Controls::currentPositionString() const
{
    return MinutesSeconds(static_cast<qint64>(std::floor(currentPosition())));
}

// --- current media ------------------------------------------------------------

double WindowsMediaPlayer::Media::duration() const
{
    if (!p_->engine_ || p_->url_.isEmpty() || p_->playState_ == rt::mpsMediaError)
        return 0;
    const double d = p_->engine_->duration();
    return d > 0 ? d : 0;
}

QString WindowsMediaPlayer::Media::durationString() const
{
    return MinutesSeconds(std::llround(duration()));
}

QString WindowsMediaPlayer::Media::getItemInfo(const QString &name) const
{
    if (!p_->engine_ || p_->url_.isEmpty() || p_->playState_ == rt::mpsMediaError)
        return QString();
    QString key = name.toLower();
    if (key == QLatin1String("author"))
        key = QStringLiteral("artist");
    // The song's own tags give a field also where the engine has none: a web song's
    // ID3v1 trailer, which the engine cannot reach where it cannot seek (a host that
    // answered it with the whole file first) and the reading of the own tags can.
    if (p_->local_ && !p_->fileTags_)
        p_->fileTags_ = rt::ReadFileTags(p_->localFile_);
    if (p_->fileTags_) {
        const auto own = p_->fileTags_->constFind(key);
        if (own != p_->fileTags_->cend())
            return *own;
    }
    const QString value = p_->engine_->metadata(key);
    if (value.isEmpty())
        return value;
    // The song's own tags do not give the field (they have not been read yet, or could
    // not be: a server that cannot serve their bytes, a part of the tag the reading
    // did not reach): an MP3's text that the engine took from a frame marked Latin-1 is
    // read by the rule that reads such frames, its title, artist and album as the fields
    // of one tag (rt::Mp3EngineTagCharset).
    if (p_->engine_->fileFormat() == QLatin1String("mp3")) {
        QStringList fields;
        for (const char *field : {"title", "artist", "album"})
            fields += p_->engine_->metadata(QLatin1String(field));
        return rt::Mp3EngineText(value, rt::Mp3EngineTagCharset(fields));
    }
    return value;
}

// --- settings and network -----------------------------------------------------

int WindowsMediaPlayer::Settings::volume() const
{
    return p_->volume_;
}

void WindowsMediaPlayer::Settings::setVolume(int percent)
{
    p_->volume_ = qBound(0, percent, 100);
    if (p_->engine_)
        p_->engine_->setVolume(p_->volume_);
}

bool WindowsMediaPlayer::Settings::mute() const
{
    return p_->mute_;
}

void WindowsMediaPlayer::Settings::setMute(bool mute)
{
    p_->mute_ = mute;
    if (p_->engine_)
        p_->engine_->setMute(mute);
}

bool WindowsMediaPlayer::Settings::autoStart() const
{
    return p_->autoStart_;
}
void WindowsMediaPlayer::Settings::setAutoStart(bool on)
{
    p_->autoStart_ = on;
}

int WindowsMediaPlayer::Network::bufferingProgress() const
{
    const WindowsMediaPlayer *p = p_;
    if (p->local_ && !p->url_.isEmpty() && p->playState_ != rt::mpsMediaError)
        return 100;
    if (!p->active_ || !p->engine_)
        return 0;
    if (p->engine_->pausedForCache())
        return qBound(0, p->engine_->cachePercent(), 100);
    if (p->restarted_)
        return 100;
    return qBound(0, p->engine_->cachePercent(), 100);
}

int WindowsMediaPlayer::Network::downloadProgress() const
{
    const WindowsMediaPlayer *p = p_;
    if (p->local_ && !p->url_.isEmpty() && p->playState_ != rt::mpsMediaError)
        return 100;
    if (!p->active_ || !p->engine_)
        return 0;
    if (p->engine_->cacheComplete())
        return 100;
    const double d = p->engine_->duration();
    if (d > 0)
        return qBound(0, int(std::floor(100.0 * p->engine_->cachedSeconds() / d)), 100);
    return bufferingProgress();
}

// --- full screen, geometry, mouse -------------------------------------------------

void WindowsMediaPlayer::setFullScreen(bool on)
{
    if (on == fullScreen_)
        return;
    fullScreen_ = on;
    if (on) {
        // The video surface moves into a window of its own that covers the screen;
        // Escape or a double-click there brings it back.
        fullHost_ = new QWidget(nullptr, Qt::FramelessWindowHint);
        fullHost_->setAttribute(Qt::WA_DeleteOnClose, false);
        fullHost_->setPalette(palette());
        fullHost_->setAutoFillBackground(true);
        fullHost_->installEventFilter(this);
        // Placed over the screen by the program itself: without a window manager
        // nothing else would size it.
        if (QScreen *s = screen())
            fullHost_->setGeometry(s->geometry());
        // The window is made on the display server before the surface moves into it,
        // so that the surface goes straight from the control into it. Into a window
        // not made yet, the surface would first become a top-level window of the
        // screen for a moment, and the size it is given in that moment goes to the
        // window manager, which applies it whenever it comes to it: often after the
        // surface has been sized to the screen inside the full-screen window, leaving
        // the picture at the control's size in the corner of a black screen.
        fullHost_->winId();
        auto *layout = new QVBoxLayout(fullHost_);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(video_);
        fullHost_->showFullScreen();
    } else {
        video_->setParent(this);
        placeSurface();
        video_->show();
        if (fullHost_) {
            fullHost_->hide();
            fullHost_->deleteLater();
            fullHost_ = nullptr;
        }
    }
    if (engine_ && showsVideo_ && IsX11())
        engine_->setVideoWindow(nativeSurface());
}

void WindowsMediaPlayer::placeTwips(double left, double top, double width, double height)
{
    keepTwips(left, top, width, height);
    setGeometry(pixelRect());
}

void WindowsMediaPlayer::fireMouse(const rt::MouseHandler &h, QMouseEvent *e, QWidget *from)
{
    if (!h)
        return;
    const QPoint at = from->mapTo(this, e->position().toPoint());
    const int button = e->type() == QEvent::MouseMove ? rt::ButtonValue(e->buttons()) : rt::ButtonValue(e->button());
    rt::CallHandler(h, button, rt::ShiftValueOf(e->modifiers()), rt::PixelsToTwips(at.x()), rt::PixelsToTwips(at.y()));
}

void WindowsMediaPlayer::mousePressEvent(QMouseEvent *e)
{
    pressed_ = true;
    e->accept();
}

void WindowsMediaPlayer::mouseReleaseEvent(QMouseEvent *e)
{
    const bool wasPressed = pressed_;
    pressed_ = false;
    if (wasPressed && rect().contains(e->position().toPoint()))
        fireMouse(Click, e, this);
}

void WindowsMediaPlayer::mouseDoubleClickEvent(QMouseEvent *e)
{
    pressed_ = true;
    fireMouse(DoubleClick, e, this);
}

void WindowsMediaPlayer::mouseMoveEvent(QMouseEvent *e)
{
    fireMouse(MouseMove, e, this);
}

void WindowsMediaPlayer::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape && fullScreen_) {
        setFullScreen(false);
        return;
    }
    QWidget::keyPressEvent(e);
}

bool WindowsMediaPlayer::eventFilter(QObject *watched, QEvent *e)
{
    if (watched == fullHost_ || (fullScreen_ && watched == video_)) {
        if ((e->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(e)->key() == Qt::Key_Escape) ||
            e->type() == QEvent::MouseButtonDblClick) {
            QTimer::singleShot(0, this, [this] { setFullScreen(false); });
            return true;
        }
        return false;
    }
    if (watched == video_) {
        // Only the mouse cases look at the event as a mouse event.
        switch (e->type()) {
        case QEvent::MouseButtonPress:
            pressed_ = true;
            return true;
        case QEvent::MouseButtonRelease: {
            auto *me = static_cast<QMouseEvent *>(e);
            const bool wasPressed = pressed_;
            pressed_ = false;
            if (wasPressed && video_->rect().contains(me->position().toPoint()))
                fireMouse(Click, me, video_);
            return true;
        }
        case QEvent::MouseButtonDblClick:
            pressed_ = true;
            fireMouse(DoubleClick, static_cast<QMouseEvent *>(e), video_);
            return true;
        case QEvent::MouseMove:
            fireMouse(MouseMove, static_cast<QMouseEvent *>(e), video_);
            return true;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, e);
}
