#include "timer.h"

#include "rterror.h"

#include <QMetaMethod>
#include <QPointer>
#include <QTimer>

namespace rt {

Timer::Timer(QObject *parent) : QObject(parent), timer_(new QTimer(this))
{
    timer_->setTimerType(Qt::PreciseTimer);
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
    if (enabled_ && interval_ > 0 && hasReceiver())
        timer_->start(interval_); // (re)starts the countdown
    else
        timer_->stop();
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
