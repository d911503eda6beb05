// The process's standard files (descriptors 0, 1 and 2) are always open.
//
// A program started with one of them closed would give that number to the next file
// or socket it opens, the X server connection among them: a library that then writes
// to standard error, or closes descriptor 0 that it never opened (the media engine's
// console video output does when its probe fails), would corrupt or close that
// connection, and a broken X connection ends the process.
#pragma once

namespace rt {

// Opens the null device on each standard descriptor that is closed; open ones stay as
// they are. Call first thing in main, before anything opens a file.
void KeepStandardFilesOpen();

} // namespace rt
