/*
 * Pumps pending Qt events when an application object exists, and pauses the calling thread either
 * for real or through a replaceable hook.
 */
#include "events.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <chrono>
#include <thread>

namespace rt {
namespace {
std::function<void(int)> &sleepHook()
{
    static std::function<void(int)> hook;
    return hook;
}
} // namespace

void DoEvents()
{
    if (!QCoreApplication::instance())
        return;
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void Sleep(int ms)
{
    // A set hook receives every pause, zero or negative ones too; only the real pause skips those.
    if (sleepHook()) {
        sleepHook()(ms);
        return;
    }
    if (ms > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void SetSleepHook(std::function<void(int)> hook)
{
    sleepHook() = std::move(hook);
}

} // namespace rt
