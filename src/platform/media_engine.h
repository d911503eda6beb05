// What the media player control needs of a playing engine. The real one drives
// libmpv (mpv_engine.h); tests drive the control with a scripted one.
#pragma once

#include <QString>
#include <functional>

namespace rt {

// Where the engine's reading ahead of the address stands.
enum class ReadAhead {
    Going,       // it reads on, or will as the playing takes from its cache, and has not
                 // run ahead of the clock further than a radio station's stream does, or
                 // grows no faster than the clock, as a station's does after its burst
    Downloading, // it reads on, has run ahead of the clock further than a station's
                 // stream ever does and grows faster than the clock: the address is a
                 // download, not a station
    Whole,       // it has read the address to its end: its cache holds the rest of it
    Full,        // it stopped before the end because its cache holds all it takes
};

// Whether the engine reports when its read-ahead leaves Going (MediaEvent::ReadAheadLeftGoing).
enum class ReadAheadWatch { Off, On };

// Something that happened in the engine for the address loaded last. Events of an
// address that has since been replaced are not reported.
struct MediaEvent {
    enum Kind {
        Started,          // the engine began opening the address
        Loaded,           // the media is open: duration, metadata, size and seekability are known
        Restarted,        // playback (re)started: after loading and after a seek
        PauseChanged,     // paused() changed
        Buffering,        // pausedForCache() or cachePercent() changed
        Ended,            // playback ended; see reason
        MetadataChanged,  // metadata() may read differently
        PropertiesChanged, // duration, position, seekability, volume or mute changed
        ReadAheadLeftGoing // readAhead() left Going (reported only while watched, watchReadAhead)
    };
    enum EndReason { Eof, Stop, Error };

    Kind kind = Started;
    EndReason reason = Eof; // for Ended
};

class MediaEngine {
public:
    virtual ~MediaEngine() = default;

    // Opens the address (a local path or a network address, already checked by the
    // caller) and starts it. False when the engine cannot take it at all.
    virtual bool load(const QString &address) = 0;
    virtual void play() = 0;  // unpause
    virtual void pause() = 0;
    virtual void stop() = 0;  // ends the current address; the engine goes idle
    virtual void seek(double seconds) = 0;
    virtual void setVolume(int percent) = 0; // 0..100
    virtual void setMute(bool mute) = 0;
    // Video goes into this native window when the engine can show video there
    // (0: no video window). Takes effect for the next address.
    virtual void setVideoWindow(quintptr windowId) { (void)windowId; }

    virtual double position() const = 0; // seconds
    virtual double duration() const = 0; // seconds; 0 while unknown or for a stream without length
    virtual bool seekable() const = 0;
    virtual bool paused() const = 0;          // paused on request
    virtual bool pausedForCache() const = 0;  // waiting for the network
    virtual int cachePercent() const = 0;     // how full the wait-for-cache buffer is, 0..100
    virtual double cachedSeconds() const = 0; // the media time read ahead up to, in seconds
    virtual ReadAhead readAhead() const = 0; // where its reading ahead of the address stands
    bool cacheComplete() const { return readAhead() == ReadAhead::Whole; } // the whole address has been read
    // Starts or stops the report of the read-ahead leaving Going: once for an address,
    // when it leaves while watched (or at once when it has left before). Watching may
    // wake the thread that takes the engine's events many times a second while anything
    // plays, so it is asked for only while needed.
    virtual void watchReadAhead(ReadAheadWatch watch) { (void)watch; }
    // A metadata value by its lower-case key ("artist", "title"); "" when missing.
    virtual QString metadata(const QString &key) const = 0;
    // The name of the media's container format once it is open ("mp3", "flac", "wav",
    // "ogg"); "" while unknown.
    virtual QString fileFormat() const { return QString(); }
    // The size in bytes of the media as its source declares it once it is open (a web
    // server's length of the body, also where it serves no byte ranges); -1 while
    // unknown and for a stream that declares none (a radio station).
    virtual qint64 fileSize() const { return -1; }

    // Called on the UI thread, never from inside the calls above.
    std::function<void(const MediaEvent &)> onEvent;

protected:
    void emitEvent(const MediaEvent &e)
    {
        if (onEvent)
            onEvent(e);
    }
};

} // namespace rt
