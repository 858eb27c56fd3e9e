/*
 * Drives the X server with synthetic XTest input over two client connections. display_ carries the
 * step-by-step calls, and each of them syncs so the server has processed its events before the
 * call returns. burst_ carries only Burst's paced key presses, which are flushed but not waited
 * for. The constructor leaves display_ null, so Ready() is false, when the server, the XTest
 * extension or the second connection is missing; the other methods use display_ unchecked, so
 * callers check Ready() first.
 */
#include "XInput.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

XInput::XInput()
{
    display_ = XOpenDisplay(nullptr);
    if (!display_)
        return;
    int event = 0, error = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(display_, &event, &error, &major, &minor)) {
        XCloseDisplay(display_);
        display_ = nullptr;
        return;
    }
    // Opened only after XTest is confirmed; if this fails, display_ is closed too, so Ready()
    // reports the whole object unusable rather than half working.
    burst_ = XOpenDisplay(nullptr);
    if (!burst_) {
        XCloseDisplay(display_);
        display_ = nullptr;
    }
}

XInput::~XInput()
{
    // XSync first, so the server has processed the delayed key events still queued from Burst
    // before this connection closes.
    if (burst_) {
        XSync(burst_, False);
        XCloseDisplay(burst_);
    }
    if (display_)
        XCloseDisplay(display_);
}

void XInput::flush()
{
    // Sync, not only flush: the server has taken each event before the next step of the script.
    XSync(display_, False);
}

void XInput::Click(QPoint screenPoint, unsigned button)
{
    XTestFakeMotionEvent(display_, -1, screenPoint.x(), screenPoint.y(), CurrentTime);
    flush();
    XTestFakeButtonEvent(display_, button, True, CurrentTime);
    XTestFakeButtonEvent(display_, button, False, CurrentTime);
    flush();
}

void XInput::Drag(QPoint from, QPoint to)
{
    XTestFakeMotionEvent(display_, -1, from.x(), from.y(), CurrentTime);
    XTestFakeButtonEvent(display_, 1, True, CurrentTime);
    flush();
    // Four motion events after the press. For example, from (0,0) to (100,40) the pointer visits
    // (25,10), (50,20), (75,30) and then exactly (100,40), since i == steps multiplies and divides
    // by the same 4.
    constexpr int steps = 4;
    for (int i = 1; i <= steps; ++i) {
        const QPoint at = from + (to - from) * i / steps;
        XTestFakeMotionEvent(display_, -1, at.x(), at.y(), CurrentTime);
        flush();
    }
    XTestFakeButtonEvent(display_, 1, False, CurrentTime);
    flush();
}

void XInput::Key(const std::string& keyName)
{
    // The X key name becomes a keysym, then the keycode the current keyboard mapping gives that
    // keysym.
    const KeyCode code = XKeysymToKeycode(display_, XStringToKeysym(keyName.c_str()));
    XTestFakeKeyEvent(display_, code, True, CurrentTime);
    XTestFakeKeyEvent(display_, code, False, CurrentTime);
    flush();
}

void XInput::KeyDown(const std::string& keyName)
{
    XTestFakeKeyEvent(display_, XKeysymToKeycode(display_, XStringToKeysym(keyName.c_str())), True, CurrentTime);
    flush();
}

void XInput::KeyUp(const std::string& keyName)
{
    XTestFakeKeyEvent(display_, XKeysymToKeycode(display_, XStringToKeysym(keyName.c_str())), False, CurrentTime);
    flush();
}

void XInput::Burst(std::optional<QPoint> clickAt, const std::string& keyName, int count, int spacingMs)
{
    if (clickAt) {
        XTestFakeMotionEvent(burst_, -1, clickAt->x(), clickAt->y(), CurrentTime);
        XTestFakeButtonEvent(burst_, 1, True, CurrentTime);
        XTestFakeButtonEvent(burst_, 1, False, CurrentTime);
    }
    // Resolved on burst_ as well, so every request of the burst goes out on one connection, in
    // order after the click.
    const KeyCode code = XKeysymToKeycode(burst_, XStringToKeysym(keyName.c_str()));
    // The delay of a faked event is how long the server waits before it takes it.
    for (int i = 0; i < count; ++i) {
        // Only the press carries a delay and its release follows at once. With count 3 and
        // spacingMs 50, the presses land about 50, 100 and 150 ms after the burst reaches the
        // server.
        XTestFakeKeyEvent(burst_, code, True, static_cast<unsigned long>(spacingMs));
        XTestFakeKeyEvent(burst_, code, False, CurrentTime);
    }
    // XFlush only sends the requests; unlike flush() it does not wait for the server, which lets
    // the caller act while the presses arrive.
    XFlush(burst_);
}

bool XInput::HeldKeysRepeat(int& delayMs, int& intervalMs)
{
    XKeyboardState state{};
    XGetKeyboardControl(display_, &state);
    // If auto-repeat is globally off, it is switched on and the state read again, so a false
    // result means it stayed off.
    if (!state.global_auto_repeat) {
        XAutoRepeatOn(display_);
        XGetKeyboardControl(display_, &state);
    }
    unsigned delay = 0, interval = 0;
    // On a false result, delayMs and intervalMs are left untouched.
    if (!state.global_auto_repeat || !XkbGetAutoRepeatRate(display_, XkbUseCoreKbd, &delay, &interval))
        return false;
    delayMs = static_cast<int>(delay);
    intervalMs = static_cast<int>(interval);
    return true;
}

bool XInput::SizeFixedByHints(unsigned long window, QSize size)
{
    XSizeHints hints{};
    long supplied = 0;
    // False when the window has no normal size hints at all.
    if (!XGetWMNormalHints(display_, window, &hints, &supplied))
        return false;
    // Both the min and max flags must be set and both pairs must equal size. A window with only a
    // minimum, or a maximum one pixel larger, is not fixed.
    return (hints.flags & PMinSize) && (hints.flags & PMaxSize) && hints.min_width == size.width() &&
           hints.max_width == size.width() && hints.min_height == size.height() && hints.max_height == size.height();
}
