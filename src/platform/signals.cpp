/*
 * Turns SIGTERM and SIGINT into a call from the event loop: the handler writes the signal number
 * as one byte into a non-blocking pipe. A QSocketNotifier on the read end drains the pipe and
 * calls Handler. Both entry points open the pipe on first use, so either may come first.
 */
#include "signals.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace rt {
namespace {

int SignalPipe[2] = {-1, -1};
QSocketNotifier *Notifier = nullptr;
std::function<void()> Handler;

extern "C" void OnTerminationSignal(int sig)
{
    // errno is saved and restored because write may change it under the interrupted code.
    const int saved = errno;
    const char byte = static_cast<char>(sig);
    [[maybe_unused]] const ssize_t n = ::write(SignalPipe[1], &byte, 1);
    errno = saved;
}

bool OpenPipe()
{
    if (SignalPipe[0] >= 0)
        return true;
    return ::pipe2(SignalPipe, O_CLOEXEC | O_NONBLOCK) == 0;
}

} // namespace

void HoldTerminationSignals()
{
    if (!OpenPipe())
        return;
    struct sigaction action = {};
    action.sa_handler = OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    // One signal is asked for politely; the handler then goes, so the next one ends
    // the process as usual.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGINT, &action, nullptr);
}

void HandleTerminationSignals(std::function<void()> handler)
{
    if (!OpenPipe())
        return;
    Handler = std::move(handler);
    delete Notifier;
    Notifier = new QSocketNotifier(SignalPipe[0], QSocketNotifier::Read);
    QObject::connect(Notifier, &QSocketNotifier::activated, Notifier, [] {
        char bytes[16];
        // The read end is non-blocking, so the loop ends once the pipe is empty; several queued
        // signals give one call.
        while (::read(SignalPipe[0], bytes, sizeof bytes) > 0) {
        }
        Notifier->setEnabled(false); // once: the program is ending
        if (Handler)
            Handler();
    });
}

} // namespace rt
