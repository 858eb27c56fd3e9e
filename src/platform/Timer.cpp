/*
 * Wraps a QTimer whose timeouts go through tick(), which runs OnTimer and reports any exception
 * through Application::ShowException. A global hold depth counts live TickHold objects. While it
 * is above zero, ticks only set heldTick_, and the last TickHold to go delivers one tick to each
 * still-registered timer that was held. Every Timer registers itself in a shared list, so that
 * delivery can skip timers deleted meanwhile.
 */
#include "platform/Timer.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "platform/Application.h"

namespace platform {

namespace {
std::vector<Timer*>& liveTimers()
{
    static std::vector<Timer*> timers;
    return timers;
}
int holdDepth = 0;
}  // namespace

Timer::Timer()
{
    QObject::connect(&timer_, &QTimer::timeout, [this] { tick(); });
    liveTimers().push_back(this);
    // Starts at once with the defaults: enabled, every 1000 ms.
    restart();
}

Timer::~Timer()
{
    auto& timers = liveTimers();
    timers.erase(std::remove(timers.begin(), timers.end(), this), timers.end());
}

void Timer::SetInterval(int milliseconds)
{
    if (milliseconds == interval_)
        return;
    interval_ = milliseconds;
    restart();
}

void Timer::SetEnabled(bool enabled)
{
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    restart();
}

void Timer::restart()
{
    timer_.stop();
    // A restart drops a held tick, so a timer stopped or changed during a hold does not fire for
    // the old period.
    heldTick_ = false;
    if (enabled_ && interval_ > 0)
        timer_.start(interval_);
}

void Timer::tick()
{
    if (holdDepth > 0) {
        heldTick_ = true;
        return;
    }
    if (!OnTimer)
        return;
    try {
        OnTimer();
    } catch (const std::exception& error) {
        Application::ShowException(error.what());
    } catch (...) {
        Application::ShowException("An unknown error occurred.");
    }
}

TickHold::TickHold()
{
    ++holdDepth;
}

TickHold::~TickHold()
{
    // Nested holds release nothing; only the outermost one delivers.
    if (--holdDepth > 0)
        return;
    // A handler may delete timers (its own screen among them): deliver only to live ones.
    const std::vector<Timer*> snapshot = liveTimers();
    for (Timer* timer : snapshot) {
        const auto& live = liveTimers();
        if (std::find(live.begin(), live.end(), timer) == live.end() || !timer->heldTick_)
            continue;
        timer->heldTick_ = false;
        if (timer->IsTicking() && timer->OnTimer)
            timer->OnTimer();
    }
}

}  // namespace platform
