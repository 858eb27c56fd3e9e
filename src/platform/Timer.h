#pragma once
// The screens' timer: interval and enabled are kept apart, and it ticks only while enabled with
// an interval above 0 (an interval of 0 means stopped). Setting a value it already has does
// nothing; a change restarts the period. Ticks arrive inside modal screens.

#include <QTimer>
#include <functional>

namespace platform {

class Timer {
public:
    Timer();
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    std::function<void()> OnTimer;

    int Interval() const { return interval_; }
    void SetInterval(int milliseconds);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsTicking() const { return timer_.isActive(); }

private:
    friend class TickHold;
    void restart();
    void tick();

    QTimer timer_;
    int interval_ = 1000;
    bool enabled_ = true;
    bool heldTick_ = false;
};

// While one lives, timer ticks are held instead of delivered; when the last one goes, each timer
// that came due meanwhile ticks once.
class TickHold {
public:
    TickHold();
    ~TickHold();
    TickHold(const TickHold&) = delete;
    TickHold& operator=(const TickHold&) = delete;
};

}  // namespace platform
