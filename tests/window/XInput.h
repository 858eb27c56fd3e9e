#pragma once
// The keyboard and mouse of a person at the X server: synthetic events through the XTest
// extension, which the server routes as it routes real ones (keys to the window that has the
// keyboard focus, buttons to the window under the pointer). Nothing is sent to a chosen window.

#include <QPoint>
#include <QSize>
#include <optional>
#include <string>

class XInput {
public:
    XInput();
    ~XInput();
    XInput(const XInput&) = delete;
    XInput& operator=(const XInput&) = delete;

    // False when there is no X server or it lacks the XTest extension.
    bool Ready() const { return display_ != nullptr; }
    // Moves the pointer to a point of the screen, then presses and releases a button of the mouse
    // (1 the left, 3 the right).
    void Click(QPoint screenPoint, unsigned button = 1);
    // Presses the left button at one point, moves the pointer to another in a few steps and
    // releases it there.
    void Drag(QPoint from, QPoint to);
    // Presses and releases the key of an X key name ("space", "q", "Return").
    void Key(const std::string& keyName);
    // Presses a key and keeps it down; the server repeats it as it would a held key of a person.
    void KeyDown(const std::string& keyName);
    void KeyUp(const std::string& keyName);
    // A quick hand: a click at a point (when given), then a key pressed and released count times,
    // each press spacingMs after the one before (as `xdotool click 1 key space space ...` does).
    // The server takes them at that pace while the program runs: they go through a connection of
    // their own, which nothing here waits for.
    void Burst(std::optional<QPoint> clickAt, const std::string& keyName, int count, int spacingMs);
    // True when the server repeats held keys, turning that on if it was off; gives the wait before
    // the first repeat and between repeats.
    bool HeldKeysRepeat(int& delayMs, int& intervalMs);
    // True when the window's size hints, as the window manager reads them, give the size as both
    // its least and its greatest.
    bool SizeFixedByHints(unsigned long window, QSize size);

private:
    void flush();

    struct _XDisplay* display_ = nullptr;
    struct _XDisplay* burst_ = nullptr;
};
