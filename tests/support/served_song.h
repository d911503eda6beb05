// A media file served by the fixture server as a web song: with byte ranges answered
// at once, with the answer to the reading of its own tags coming late (as from a
// distant server: the song starts before it comes; held until the test releases it,
// FixtureServer::releaseHeld), or without byte ranges.
#pragma once

#include "fixture_server.h"

#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTest>

enum class Serving { Ranges, LateRanges, NoRanges };

// Answers the late reading of a web song's own tags (Serving::LateRanges) once its
// request has come (the player asks once the engine knows the song's length); false
// when none comes within the time.
inline bool ReleaseLateTags(FixtureServer &server, int ms = 10000)
{
    const bool held = QTest::qWaitFor([&server] { return server.heldRequests() > 0; }, ms);
    server.releaseHeld();
    return held;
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
    bytes.holdHeadRange = serving == Serving::LateRanges;
    const char *folder = serving == Serving::Ranges ? "ranges" : serving == Serving::LateRanges ? "late" : "whole";
    const QString path = QStringLiteral("/%1/%2").arg(QLatin1String(folder), QFileInfo(file).fileName());
    server.route(path, bytes);
    return server.url(path);
}
