// A media engine for logic tests: it plays nothing, records what the control asks
// of it, and lets the test say what the engine reports and when.
#pragma once

#include "platform/media_engine.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <ostream>

namespace rt {
// For test messages.
inline void PrintTo(ReadAheadWatch watch, std::ostream *out)
{
    *out << (watch == ReadAheadWatch::On ? "watched" : "not watched");
}
inline void PrintTo(ReadAhead readAhead, std::ostream *out)
{
    switch (readAhead) {
    case ReadAhead::Going:
        *out << "Going";
        break;
    case ReadAhead::Downloading:
        *out << "Downloading";
        break;
    case ReadAhead::Whole:
        *out << "Whole";
        break;
    case ReadAhead::Full:
        *out << "Full";
        break;
    }
}
} // namespace rt

class ScriptedEngine : public rt::MediaEngine {
public:
    // What the control asked.
    QStringList loads;
    int plays = 0;
    int pauses = 0;
    int stops = 0;
    QList<double> seeks;
    int volume = -1;
    bool muted = false;
    bool refuseLoads = false; // load() answers false

    // What the engine reports; set directly, or through the drivers below.
    double pos = 0;
    double dur = 0;
    bool isSeekable = true;
    bool isPaused = false;
    bool forCache = false;
    int cache = 0;
    double cached = 0;
    rt::ReadAhead ahead = rt::ReadAhead::Going;
    rt::ReadAheadWatch watch = rt::ReadAheadWatch::Off; // as the control asked last
    QHash<QString, QString> meta;
    QString format;
    qint64 size = 1024 * 1024; // the size its source declares; -1: none (a radio station)

    bool load(const QString &address) override;
    void play() override;
    void pause() override;
    void stop() override;
    void seek(double seconds) override;
    void setVolume(int percent) override { volume = percent; }
    void setMute(bool mute) override { muted = mute; }

    double position() const override { return pos; }
    double duration() const override { return dur; }
    bool seekable() const override { return isSeekable; }
    bool paused() const override { return isPaused; }
    bool pausedForCache() const override { return forCache; }
    int cachePercent() const override { return cache; }
    double cachedSeconds() const override { return cached; }
    rt::ReadAhead readAhead() const override { return ahead; }
    void watchReadAhead(rt::ReadAheadWatch w) override { watch = w; }
    QString metadata(const QString &key) const override { return meta.value(key); }
    QString fileFormat() const override { return format; }
    qint64 fileSize() const override { return size; }

    // Drivers: each sets the state it names and reports the matching event.
    void started();
    void loaded(double duration, bool seekable = true);
    void restarted();
    void buffering(bool waiting, int percent);
    void setDuration(double duration);
    void setMetadata(const QString &key, const QString &value);
    // The read-ahead leaves Going (rt::ReadAhead::Downloading, Whole or Full): reported
    // while watched, as the engine reports it.
    void readAheadLeavesGoing(rt::ReadAhead now);
    void ended(rt::MediaEvent::EndReason reason);
    // Started, loaded with the duration, playback begun: the usual way into playing.
    void playThrough(double duration);

private:
    void report(rt::MediaEvent::Kind kind, rt::MediaEvent::EndReason reason = rt::MediaEvent::Eof);
};
