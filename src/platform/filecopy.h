// Copying a file byte for byte.
#pragma once

#include <QString>

namespace rt {

// Copies source to destination, replacing a file there. The copy goes into a
// temporary file beside the destination that takes its name only once every byte is
// written and checked (CopyFileSafely): a copy that fails part-way (a full disk, say)
// leaves an existing destination as it was, and a file copied onto itself stays whole. Raises errBadFileName for an
// empty path, errFileNotFound for a missing source and errPathAccess when the copy cannot be written. "\" in the paths
// is taken as "/".
void FileCopy(const QString &source, const QString &destination);

} // namespace rt
