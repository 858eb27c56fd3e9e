/*
 * Keeps one replaceable wait function and one DPI override in file-local state. WaitMilliseconds
 * calls the installed function, or sleeps when none is installed. LogicalDpi returns the override
 * when it is positive, and otherwise the primary screen's rounded logical DPI.
 */
#include "platform/Waits.h"

#include <QGuiApplication>
#include <QScreen>
#include <chrono>
#include <thread>

namespace platform {

namespace {
WaitFunction& waitSlot()
{
    static WaitFunction wait;
    return wait;
}
int dpiOverride = 0;
}  // namespace

void WaitMilliseconds(int milliseconds)
{
    // An installed function gets every call, zero and negative times included; the real sleep
    // skips them.
    if (waitSlot())
        waitSlot()(milliseconds);
    else if (milliseconds > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

WaitFunction SetWaitFunction(WaitFunction wait)
{
    WaitFunction previous = std::move(waitSlot());
    waitSlot() = std::move(wait);
    return previous;
}

int LogicalDpi()
{
    if (dpiOverride > 0)
        return dpiOverride;
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Rounds to the nearest integer: 96.4 gives 96 and 120.6 gives 121. With no primary screen,
    // for example before the application exists, it reports 96.
    return screen ? static_cast<int>(screen->logicalDotsPerInch() + 0.5) : 96;
}

void SetLogicalDpiOverride(int dpi)
{
    dpiOverride = dpi;
}

}  // namespace platform
