// The program's timer control. Ticks run on the UI thread.
//
// Rules: a timer is enabled from the start with interval 0; an interval of 0 never
// ticks, so setting an interval on an enabled timer starts it. Enabling a timer that
// runs starts its countdown again, and so does giving an enabled timer a different
// interval. Disabling stops it. While its handler runs, a timer does not tick again
// (a pumped event loop inside the handler does not re-enter it). A timer of a second
// or less may tick up to 5 % of its interval early or late, so that timers of round
// intervals fall due together; longer ones keep their exact length.
//
// A timer whose ticks nobody receives (no handler, nothing connected to Tick) keeps
// its state but does not wake the program; it starts counting as soon as a handler
// is given or Tick is connected.
#pragma once

#include <QObject>
#include <functional>

class QTimer;

namespace rt {

class Timer : public QObject {
    Q_OBJECT
public:
    explicit Timer(QObject *parent = nullptr);
    ~Timer() override;

    int Interval() const { return interval_; }
    void setInterval(int ms);
    bool Enabled() const { return enabled_; }
    void setEnabled(bool on);

    // True while the clock counts (enabled with an interval above 0).
    bool IsRunning() const;
    // Milliseconds to the next tick; -1 when the clock does not count.
    int RemainingTime() const;

    // The handler of a tick; assign a function to it (or nullptr).
    class Handler {
    public:
        Handler &operator=(std::function<void()> fn);
        explicit operator bool() const { return static_cast<bool>(fn_); }
        const std::function<void()> &function() const { return fn_; }

    private:
        friend class Timer;
        explicit Handler(Timer *owner) : owner_(owner) {}
        Timer *owner_;
        std::function<void()> fn_;
    };
    Handler OnTimer{this};

    // Runs one tick now (the handler and the Tick signal), as tests do instead of
    // waiting on the clock.
    void Fire();

signals:
    void Tick();

protected:
    void connectNotify(const QMetaMethod &signal) override;

private:
    void apply();
    bool hasReceiver() const;

    QTimer *timer_;
    int interval_ = 0;
    bool enabled_ = true;
    bool inTick_ = false;
};

} // namespace rt
