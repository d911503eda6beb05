// Opening a web address in the user's browser.
#pragma once

#include <QString>
#include <functional>

namespace rt {

// Opens target with the desktop's handler for it. Only http and https addresses are
// opened; anything else (files, script, other schemes) is refused and gives false.
// On a headless platform nothing is started.
bool ShellOpen(const QString &target);

// Test seam: while set, an address that passes the gate goes to the hook instead of
// the desktop. An empty function restores the desktop.
void SetShellOpenHook(std::function<void(const QString &target)> hook);

} // namespace rt
