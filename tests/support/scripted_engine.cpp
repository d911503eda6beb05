/*
 * Each control call is appended to, or counted in, a public field. Each driver first changes the
 * state it reports and then emits the matching event, so a listener that reads the engine on that
 * event sees the new values.
 */
#include "scripted_engine.h"

bool ScriptedEngine::load(const QString &address)
{
    loads.append(address);
    // A refused load is still recorded in loads but leaves the earlier state as it was.
    if (refuseLoads)
        return false;
    // An accepted load resets the state for a fresh source; seekable, format, size and watch keep
    // their values.
    pos = 0;
    dur = 0;
    isPaused = false;
    forCache = false;
    cache = 0;
    cached = 0;
    ahead = rt::ReadAhead::Going;
    meta.clear();
    return true;
}

void ScriptedEngine::play()
{
    ++plays;
    isPaused = false;
}

void ScriptedEngine::pause()
{
    ++pauses;
    isPaused = true;
}

void ScriptedEngine::stop()
{
    // Only counted: position and pause state stay as they were.
    ++stops;
}

void ScriptedEngine::seek(double seconds)
{
    seeks.append(seconds);
    pos = seconds;
}

void ScriptedEngine::report(rt::MediaEvent::Kind kind, rt::MediaEvent::EndReason reason)
{
    rt::MediaEvent e;
    e.kind = kind;
    e.reason = reason;
    emitEvent(e);
}

void ScriptedEngine::started()
{
    report(rt::MediaEvent::Started);
}

void ScriptedEngine::loaded(double duration, bool seekable)
{
    dur = duration;
    isSeekable = seekable;
    report(rt::MediaEvent::Loaded);
}

void ScriptedEngine::restarted()
{
    report(rt::MediaEvent::Restarted);
}

void ScriptedEngine::buffering(bool waiting, int percent)
{
    forCache = waiting;
    cache = percent;
    report(rt::MediaEvent::Buffering);
}

void ScriptedEngine::setDuration(double duration)
{
    dur = duration;
    report(rt::MediaEvent::PropertiesChanged);
}

void ScriptedEngine::setMetadata(const QString &key, const QString &value)
{
    meta.insert(key, value);
    report(rt::MediaEvent::MetadataChanged);
}

void ScriptedEngine::readAheadLeavesGoing(rt::ReadAhead now)
{
    ahead = now;
    // The state changes even while unwatched; only the event depends on the watch.
    if (watch == rt::ReadAheadWatch::On)
        report(rt::MediaEvent::ReadAheadLeftGoing);
}

void ScriptedEngine::ended(rt::MediaEvent::EndReason reason)
{
    report(rt::MediaEvent::Ended, reason);
}

// Events go out as Started, Loaded, Restarted, with the source seekable.
void ScriptedEngine::playThrough(double duration)
{
    started();
    loaded(duration);
    restarted();
}
