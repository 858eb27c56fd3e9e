#pragma once
// The keyboard and mouse of a person at the X server: synthetic events through the XTest
// extension, which the server routes as it routes real ones (keys to the window that has the
// keyboard focus, buttons to the window under the pointer). Nothing is sent to a chosen window.

#include <QPoint>
#include <string>

class XInput {
public:
    XInput();
    ~XInput();
    XInput(const XInput&) = delete;
    XInput& operator=(const XInput&) = delete;

    // False when there is no X server or it lacks the XTest extension.
    bool Ready() const { return display_ != nullptr; }
    // Moves the pointer to a point of the screen, then presses and releases the left button.
    void Click(QPoint screenPoint);
    // Presses the left button at one point, moves the pointer to another in a few steps and
    // releases it there.
    void Drag(QPoint from, QPoint to);
    // Presses and releases the key of an X key name ("space", "q", "Return").
    void Key(const std::string& keyName);

private:
    void flush();

    struct _XDisplay* display_ = nullptr;
};
