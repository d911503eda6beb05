/*
 * Opens an address with the desktop once it passes IsAllowedAddress and parses as a URL. A hook
 * set through SetShellOpenHook takes the address instead.
 */
#include "platform/shell.h"

#include "platform/dialogs.h"
#include "platform/safety.h"

#include <QDesktopServices>
#include <QUrl>
#include <QtDebug>

namespace rt {

namespace {

std::function<void(const QString &)> &Hook()
{
    static std::function<void(const QString &)> hook;
    return hook;
}

} // namespace

bool ShellOpen(const QString &target)
{
    if (!IsAllowedAddress(target, AddressUse::Fetch))
        return false;
    const QUrl url(target.trimmed(), QUrl::TolerantMode);
    if (!url.isValid())
        return false;
    if (Hook()) {
        // The copy keeps the function alive if the hook replaces itself while it runs; it gets the
        // untrimmed target.
        auto hook = Hook();
        hook(target);
        return true;
    }
    if (HeadlessPlatform()) {
        qWarning("address not opened on a headless platform");
        return false;
    }
    return QDesktopServices::openUrl(url);
}

void SetShellOpenHook(std::function<void(const QString &)> hook)
{
    Hook() = std::move(hook);
}

} // namespace rt
