// A player engine for the benchmarks on the main window: it plays nothing and
// reports a four-minute song (every tag of which reads "Singer") that plays as soon
// as startPlaying() is called.
#pragma once

#include "platform/media_engine.h"

#include <QString>

// An engine that plays a four-minute song and reports nothing else.
class PlayingEngine : public rt::MediaEngine {
public:
    bool load(const QString &) override { return true; }
    void play() override {}
    void pause() override {}
    void stop() override {}
    void seek(double seconds) override { pos = seconds; }
    void setVolume(int) override {}
    void setMute(bool) override {}
    double position() const override { return pos; }
    double duration() const override { return 240; }
    bool seekable() const override { return true; }
    bool paused() const override { return false; }
    bool pausedForCache() const override { return false; }
    int cachePercent() const override { return 100; }
    double cachedSeconds() const override { return 240; }
    rt::ReadAhead readAhead() const override { return rt::ReadAhead::Whole; }
    QString metadata(const QString &) const override { return QStringLiteral("Singer"); }

    void startPlaying()
    {
        for (auto kind : {rt::MediaEvent::Started, rt::MediaEvent::Loaded, rt::MediaEvent::Restarted}) {
            rt::MediaEvent e;
            e.kind = kind;
            emitEvent(e);
        }
    }
    double pos = 0;
};
