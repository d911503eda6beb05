// What the fuzz targets share. Before the first input the program's world is set up
// headless, as the tests have it (temporary folders, offscreen platform, network kept
// on 127.0.0.1, no dialog ever opens); a target that needs the windows starts the
// program once with StartProgram.
//
// A fuzz target is one file fuzz/<name>.cpp defining LLVMFuzzerTestOneInput. A line
// "// Seeds: <folder> ..." in it names the folders (from the source root) whose
// files tools/fuzz gives it as its first inputs.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>

// Loads the main window (and the windows its load opens) once, with a media engine
// that plays nothing.
void StartProgram();

// The input as bytes.
QByteArray InputBytes(const uint8_t *data, size_t size);

// A path in a scratch folder of the fuzz run.
QString ScratchPath(const QString &name);

// Writes bytes as the whole file at path (its folder is made); a file that cannot
// be written stops the run, since every later input would test nothing.
void WriteInputFile(const QString &path, const QByteArray &bytes);

// Stops the run as a finding when a property of the code under test does not hold.
[[noreturn]] void FuzzFailure(const char *what, const char *file, int line);
#define FUZZ_CHECK(condition)                                                                               \
    do {                                                                                                    \
        if (!(condition))                                                                                   \
            FuzzFailure(#condition, __FILE__, __LINE__);                                                    \
    } while (false)
