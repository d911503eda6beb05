// What the benchmarks that run on the loaded main window share: program folders of
// their own, seeded from the built-in data, no second copy found running, the end of
// the program kept from ending the benchmark, and dialogs answered by a script so
// that none waits (a duplicate-song prompt is answered, never shown).
#pragma once

#include "app/Start.h"
#include "platform/dialogs.h"
#include "platform/paths.h"
#include "player/frmMain.h"
#include "support/qt_bench.h"

#include <QTemporaryDir>
#include <memory>

// Runs the registered benchmarks with the main window loaded before them and
// unloaded after them.
inline int RunMainWindowBenchmarks(int argc, char **argv)
{
    QTemporaryDir home;
    UseTemporaryProgramFolders(home);
    std::unique_ptr<rt::DialogScript> dialogs;
    return RunQtBenchmarks(
        argc, argv,
        [&] {
            rt::SeedProgramFolder();
            SetEndProgramHook([] {});
            dialogs = std::make_unique<rt::DialogScript>();
            frmMain.peek().Load();
        },
        [&] {
            frmMain.Unload();
            ReleaseInstanceSemaphore();
        });
}
