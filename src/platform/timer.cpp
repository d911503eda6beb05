#include "timer.h"

#include "rterror.h"

#include <QMetaMethod>
#include <QPointer>
#include <QTimer>

namespace rt {

Timer::Timer(QObject *parent) : QObject(parent), timer_(new QTimer(this))
{
    connect(timer_, &QTimer::timeout, this, [this] {
        if (!inTick_)
            Fire();
    });
}

Timer::~Timer() = default;

void Timer::setInterval(int ms)
{
    if (ms < 0)
        ms = 0;
    if (ms == interval_)
        return;
    interval_ = ms;
    apply();
}

void Timer::setEnabled(bool on)
{
    enabled_ = on;
    apply();
}

bool Timer::IsRunning() const
{
    return enabled_ && interval_ > 0;
}

int Timer::RemainingTime() const
{
    if (timer_->isActive())
        return timer_->remainingTime();
    return IsRunning() ? interval_ : -1;
}

Timer::Handler &Timer::Handler::operator=(std::function<void()> fn)
{
    const bool had = static_cast<bool>(fn_);
    fn_ = std::move(fn);
    if (had != static_cast<bool>(fn_))
        owner_->apply();
    return *this;
}

void Timer::connectNotify(const QMetaMethod &signal)
{
    if (signal == QMetaMethod::fromSignal(&Timer::Tick) && !timer_->isActive())
        apply();
}

bool Timer::hasReceiver() const
{
    return static_cast<bool>(OnTimer) || isSignalConnected(QMetaMethod::fromSignal(&Timer::Tick));
}

void Timer::apply()
{
    if (enabled_ && interval_ > 0 && hasReceiver()) {
        // A clock of a second or less may tick a few milliseconds early or late (at
        // most 5 % of its interval): timers of round intervals (the 100 ms heartbeat,
        // the 250 ms caption step) then fall due together and wake the program once.
        // Longer timers time a wait and keep their exact length.
        timer_->setTimerType(interval_ <= 1000 ? Qt::CoarseTimer : Qt::PreciseTimer);
        timer_->start(interval_); // (re)starts the countdown
    } else {
        timer_->stop();
    }
}

void Timer::Fire()
{
    // The handler may stop, restart or even destroy this timer.
    QPointer<Timer> self(this);
    const bool outer = inTick_;
    inTick_ = true;
    // A tick is an event: an error the handler does not deal with ends that tick.
    const std::function<void()> handler = OnTimer.function();
    rt::CallHandler(handler);
    if (!self)
        return;
    emit Tick();
    if (self)
        inTick_ = outer;
}

} // namespace rt
