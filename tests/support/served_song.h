// A media file served by the fixture server as a web song: with byte ranges answered
// at once, with the answer to the reading of its own tags coming late (as from a
// distant server: the song starts before it comes; held until the test releases it,
// FixtureServer::releaseHeld), without byte ranges, or by a host that answers the
// engine's first request ("bytes=0-") with the whole file and no byte ranges, so that
// the engine cannot seek, and serves every other range, the reading's late.
#pragma once

#include "fixture_server.h"

#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTest>

enum class Serving { Ranges, LateRanges, NoRanges, WholeFirst };

// Answers the late reading of a web song's own tags (LateRanges, WholeFirst) once its
// request has come (the player asks once the engine knows the song's size and can
// seek in it, or its read-ahead has left Going: all of it held, its cache full, or run
// ahead of real time as a download's); false when none comes within the time.
inline bool ReleaseLateTags(FixtureServer &server, int ms = 10000)
{
    const bool held = QTest::qWaitFor([&server] { return server.heldRequests() > 0; }, ms);
    server.releaseHeld();
    return held;
}

// The folder of the server's paths for a way of serving.
inline const char *FolderOf(Serving serving)
{
    switch (serving) {
    case Serving::Ranges:
        return "ranges";
    case Serving::LateRanges:
        return "late";
    case Serving::NoRanges:
        return "whole";
    case Serving::WholeFirst:
        break;
    }
    return "whole-first";
}

// The address of the file on the server (started when it has not been), a path of its
// own for each way of serving; "" when the file cannot be read.
inline QString ServedSong(FixtureServer &server, const QString &file, Serving serving)
{
    if (server.port() == 0 && !server.start())
        return QString();
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    FixtureResponse bytes = FixtureResponse::Bytes(f.readAll(), "audio/mpeg");
    bytes.ranges = serving != Serving::NoRanges;
    bytes.holdHeadRange = serving == Serving::LateRanges || serving == Serving::WholeFirst;
    bytes.wholeFirst = serving == Serving::WholeFirst;
    const char *folder = FolderOf(serving);
    const QString path = QStringLiteral("/%1/%2").arg(QLatin1String(folder), QFileInfo(file).fileName());
    server.route(path, bytes);
    return server.url(path);
}
