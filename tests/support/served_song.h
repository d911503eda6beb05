// A media file served by the fixture server as a web song: with byte ranges answered
// at once, with the answer to the reading of its own tags coming late (as from a
// distant server: the song starts before it comes; held until the test releases it,
// FixtureServer::releaseHeld), or without byte ranges.
#pragma once

#include "fixture_server.h"

#include <QFile>
#include <QFileInfo>
#include <QString>

enum class Serving { Ranges, LateRanges, NoRanges };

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
