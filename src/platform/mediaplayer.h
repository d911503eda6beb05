// The media player control that every song and video plays through. It sits on a
// form like any control (geometry in twips, kept exactly as set), shows video, and
// is driven through the members the program names: URL, controls, currentMedia,
// settings, network, playState, and its events.
//
// Play states: 1 stopped or ended, 2 paused, 3 playing, 6 buffering, 9 connecting,
// 10 media error (also an empty or refused address). The state reads 3 only once the
// media's length is known or the media is a live stream, so a song never shows
// "00:00" as its length while playing. For every address started, at least one
// OpenStateChange arrives while the state is already 3; a failed address ends in 10
// with an OpenStateChange.
#pragma once

#include "media_engine.h"
#include "mouse.h"
#include "twipsgeometry.h"

#include <QHash>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class WindowsMediaPlayer;

namespace rt {

class WebTagReader;

// Values of playState().
enum MediaPlayState {
    mpsUndefined = 0,
    mpsStopped = 1,
    mpsPaused = 2,
    mpsPlaying = 3,
    mpsBuffering = 6,
    mpsTransitioning = 9,
    mpsMediaError = 10,
};

// Values of openState().
enum MediaOpenState {
    mosNoMedia = 0,       // nothing open: no address, a refused address, or a failure
    mosMediaChanging = 8, // a new address was given
    mosConnecting = 10,   // the engine is opening the address
    mosLoading = 11,      // the media is open and being read
    mosMediaOpen = 13,    // the media plays
};

} // namespace rt

class WindowsMediaPlayer : public QWidget, public rt::TwipsGeometry {
    Q_OBJECT
public:
    explicit WindowsMediaPlayer(QWidget *parent = nullptr);
    // With an engine of the caller's (tests); without one, a libmpv engine is made
    // on first use.
    explicit WindowsMediaPlayer(std::unique_ptr<rt::MediaEngine> engine, QWidget *parent = nullptr);
    ~WindowsMediaPlayer() override;

    void setEngine(std::unique_ptr<rt::MediaEngine> engine);
    rt::MediaEngine *engine(); // makes the default engine when there is none

    // The address: a local file (an absolute path or a "file:" URL, rt::LocalFileOf)
    // or a network address. Setting it opens the address and, with settings.autoStart
    // (the default), starts it.
    QString URL() const { return url_; }
    void setURL(const QString &url);

    int playState() const { return playState_; }
    int openState() const { return openState_; }

    class Controls {
    public:
        void play();
        void pause();
        void stop();
        double currentPosition() const;           // seconds
        void setCurrentPosition(double seconds); // seeks
        QString currentPositionString() const;   // "mm:ss"
    private:
        friend class WindowsMediaPlayer;
        explicit Controls(WindowsMediaPlayer *p) : p_(p) {}
        WindowsMediaPlayer *p_;
    } controls{this};

    class Media {
    public:
        double duration() const;         // seconds; 0 until known and for a live stream
        QString durationString() const;  // "mm:ss"; "00:00" until known and for a live stream
        // "Author" or "Title" (other names: the media's attribute of that name);
        // "" when missing. The engine's text, but for a field of the song's own ID3
        // tags, which is read from the song's bytes (a local file's; a web song's once
        // they have come, see WebTagReader): those say how the field was written, and
        // give it also where the engine has no text for it.
        // Until a web MP3's own tags have come, and where they do not give the field,
        // the engine's text of a frame marked Latin-1 is read as such a frame is
        // (rt::Mp3EngineText); ItemInfoChange tells when they have come.
        QString getItemInfo(const QString &name) const;

    private:
        friend class WindowsMediaPlayer;
        explicit Media(WindowsMediaPlayer *p) : p_(p) {}
        WindowsMediaPlayer *p_;
    } currentMedia{this};

    class Settings {
    public:
        int volume() const;
        void setVolume(int percent); // 0..100
        bool mute() const;
        void setMute(bool mute);
        bool autoStart() const;
        void setAutoStart(bool on);

    private:
        friend class WindowsMediaPlayer;
        explicit Settings(WindowsMediaPlayer *p) : p_(p) {}
        WindowsMediaPlayer *p_;
    } settings{this};

    class Network {
    public:
        int bufferingProgress() const; // 0..100; a local file is 100
        int downloadProgress() const;  // 0..100; a local file is 100
    private:
        friend class WindowsMediaPlayer;
        explicit Network(WindowsMediaPlayer *p) : p_(p) {}
        WindowsMediaPlayer *p_;
    } network{this};

    // Whether the control shows video. Off unless asked for: its engine then decodes
    // no picture and never has a video output (the song player; a cover picture in a
    // song file is a video stream too). The video window's player turns it on before
    // its first address; on X11 its video is then drawn into a native surface of the
    // control, by an output that draws into the window it is given.
    bool showsVideo() const { return showsVideo_; }
    void setShowsVideo(bool on);
    // The height, in twips, of the control's top part that shows the video; the rest
    // shows the control's own background, so that the native surface never lies over
    // the controls below the picture area. 0 (the default): the whole control.
    double pictureHeight() const { return pictureHeight_; }
    void setPictureHeight(double twips);

    // Full screen: the video surface moves into a window that covers the screen and
    // comes back into the control when it ends: when it is set off, when the media
    // comes to its end (played through or failed), or when controls.stop stops it.
    bool fullScreen() const { return fullScreen_; }
    void setFullScreen(bool on);
    // "none", "full", "mini" or "invisible": kept; no built-in controls are shown
    // in any mode.
    QString uiMode() const { return uiMode_; }
    void setUiMode(const QString &mode) { uiMode_ = mode; }
    bool stretchToFit() const { return stretchToFit_; }
    void setStretchToFit(bool on) { stretchToFit_ = on; }
    bool enableContextMenu() const { return enableContextMenu_; }
    void setEnableContextMenu(bool on) { enableContextMenu_ = on; }

    // Geometry (TwipsGeometry): Left, Top, Width, Height and Move, in twips.
    // The control's own visibility, whether or not its form is shown.
    bool Visible() const { return !isHidden(); }
    void setVisible(bool on) override { QWidget::setVisible(on); }

    // Events, as the program's handlers take them.
    std::function<void(int NewState)> OpenStateChange;
    std::function<void(int NewState)> PlayStateChange;
    // A web song's own tags have come, after its address was opened: what
    // currentMedia.getItemInfo gives may read otherwise from now on.
    std::function<void()> ItemInfoChange;
    rt::MouseHandler Click;
    rt::MouseHandler DoubleClick;
    rt::MouseHandler MouseMove;

protected:
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    void placeTwips(double left, double top, double width, double height) override;
    void init();
    void placeSurface();
    quintptr nativeSurface();
    void open();
    void readOwnTags(const QString &address);
    // Where the reading of a web song's own tags stands against the engine: not
    // waiting (none, begun, or the engine has not opened the address), waiting for
    // the engine's read-ahead to stop or to show a download, or due.
    enum class WebTagsGate { Closed, AwaitsReadAhead, Open };
    WebTagsGate webTagsGate() const;
    // Begins the reading when due, and has the engine watch its read-ahead while the
    // reading waits for it (only then).
    void readWebTagsWhenDue();
    void fail(bool deferred);
    void onEngineEvent(const rt::MediaEvent &e);
    void setPlayState(int state);
    void setOpenState(int state);
    void evaluate();
    bool isPlayable(const QString &url) const;
    void fireMouse(const rt::MouseHandler &h, QMouseEvent *e, QWidget *from);

    std::unique_ptr<rt::MediaEngine> engine_;
    QWidget *video_ = nullptr;      // the surface video is shown on
    QWidget *fullHost_ = nullptr;   // the full-screen window while fullScreen is on
    std::shared_ptr<bool> alive_;

    QString url_;
    int playState_ = rt::mpsUndefined;
    int openState_ = rt::mosNoMedia;
    quint64 generation_ = 0;  // counts the addresses opened
    bool active_ = false;     // the engine holds the address and it has not ended
    bool loaded_ = false;     // the media is open
    bool restarted_ = false;  // playback has begun
    bool openNotified_ = false; // the open-state event while playing has been raised
    bool local_ = false;      // the address is a local file
    QString localFile_;       // its path
    // The song's own tags: a local file's (rt::ReadFileTags), read when first asked
    // for; a web song's, read from its address once for each address given (the
    // reading is started once the engine has opened the address, knows its size in
    // bytes and can seek in it, or its read-ahead has stopped at the end or with its
    // cache full, or runs ahead of real time as a download's, which it never does for
    // a radio station; a newer address drops it).
    std::optional<QHash<QString, QString>> fileTags_;
    rt::WebTagReader *webTags_ = nullptr;
    QString webTagsUrl_;          // the web address whose tags are read or to be read
    bool webTagsWaiting_ = false; // its reading waits for the engine (readWebTagsWhenDue)
    bool pressed_ = false;

    int volume_ = 50;
    bool mute_ = false;
    bool autoStart_ = true;
    bool fullScreen_ = false;
    bool showsVideo_ = false;
    double pictureHeight_ = 0;
    QString uiMode_ = QStringLiteral("full");
    bool stretchToFit_ = false;
    bool enableContextMenu_ = true;
};
