// The headless world every test and fuzz program runs in: the program's folders under
// a temporary root, the offscreen platform with a 1024 x 768, 96 DPI screen, and
// network requests kept on 127.0.0.1.
#pragma once

#include <QString>

// Points XDG_DATA_HOME, XDG_CONFIG_HOME and XDG_RUNTIME_DIR at fresh folders under
// root and, unless another platform was asked for, selects the offscreen platform
// with the test screen. Call before the QApplication is made. False when the folders
// cannot be made.
bool PrepareHeadlessEnvironment(const QString &root);

// Sends every request for a host other than 127.0.0.1 to a proxy address where
// nothing listens, so it fails at once and never leaves the machine, whatever a
// setting or a page names. Call once the QApplication exists.
void KeepNetworkOnLoopback();
