// What every benchmark program of the windows needs around Google Benchmark: the
// offscreen platform, a QApplication, and (for the program's windows) program folders
// of its own.
#pragma once

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <functional>

// Points the program's XDG folders at fresh folders under home (the runtime folder
// private, as the single-instance lock wants it).
inline void UseTemporaryProgramFolders(const QTemporaryDir &home)
{
    for (const char *var : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_RUNTIME_DIR"}) {
        const QString dir = home.path() + QLatin1Char('/') + QString::fromLatin1(var);
        QDir().mkpath(dir);
        QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv(var, QFile::encodeName(dir));
    }
}

// Runs the registered benchmarks inside a QApplication on the offscreen platform
// (unless another platform was chosen); setUp runs after the application exists and
// before the benchmarks, tearDown after them.
inline int RunQtBenchmarks(int argc, char **argv, const std::function<void()> &setUp = {},
                           const std::function<void()> &tearDown = {})
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    if (setUp)
        setUp();
    benchmark::RunSpecifiedBenchmarks();
    if (tearDown)
        tearDown();
    benchmark::Shutdown();
    return 0;
}
