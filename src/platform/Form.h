#pragma once
// The base of every screen: a QWidget with the life-cycle hooks the screens are written against
// (create, show, paint, mouse down/move/up, key press, close query, destroy), an owner, modal
// showing with a result code through a local event loop, non-modal showing and "paint now".

#include <QEventLoop>
#include <QPoint>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "platform/drawing/Colors.h"
#include "platform/MouseButton.h"

class QKeyEvent;
class QPainter;

namespace platform {

class Form : public QWidget {
public:
    // A form is a borderless top-level window over its owner (transient for it), or, with
    // child set, a child widget inside the owner.
    explicit Form(Form* owner = nullptr, bool child = false);
    ~Form() override;

    Form* Owner() const { return owner_; }

    // Runs the create hook once; showing does it when nobody has yet.
    void EnsureCreated();
    // Shows the form and waits in a local event loop until a modal result is set; returns it.
    // Meanwhile the rest of the program takes no mouse or key, whether the form is a window or
    // a painted child; when the loop ends the form is hidden.
    int showModal();
    // A non-zero result ends the modal loop, after the close query agrees (a veto sets it back
    // to 0). Outside a modal loop the value is only kept.
    void setModalResult(int result);
    int modalResult() const { return modalResult_; }
    bool isModalRunning() const { return loop_ != nullptr; }
    // Shows the form without waiting.
    void showForm();
    // Repaints at once, without waiting for the window system.
    void paintNow();
    // Runs the destroy hook, then deletes the form.
    static void DeleteForm(Form* form);

    // A window keeps the size the program gives it: the window system is told that size is both
    // its least and its greatest, so the window has no resize handle and is never maximised to a
    // larger size. These hide QWidget's own, so every screen's resize fixes the size it sets; a
    // child form is sized as any widget.
    void resize(int width, int height);
    void resize(const QSize& size) { resize(size.width(), size.height()); }

    int Left() const { return pos().x(); }
    int Top() const { return pos().y(); }
    void SetLeft(int left) { move(left, Top()); }
    void SetTop(int top) { move(Left(), top); }
    int ClientWidth() const { return width(); }
    int ClientHeight() const { return height(); }

    // The screen's cursor: one of the registered cursor numbers (1 arrow, 2 clickable).
    int ScreenCursor() const { return cursorNumber_; }
    void SetScreenCursor(int number);

    TColor Color = 0xF0F0F0;

    // The visible forms whose owner chain reaches owner, leaving out one form (may be null).
    static std::vector<Form*> VisibleOwnedForms(const Form* owner, const Form* excluded);

    // Where the mouse button being released went down on this form, in client pixels; empty when
    // this form saw no press of it. A click acts only where the press and the release agree.
    const std::optional<QPoint>& PressPoint() const { return pressPoint_; }

    // A screen takes no key or click in its first moments on the screen, so that nothing is
    // answered before the player could have seen it: a key pressed or a mouse button pressed in
    // that grace is dropped (with the release of that button), not kept for later. The grace
    // starts when the form is shown and again when it is first painted; a form that stays up but
    // shows something new to the player (the main screen's next turn) starts it anew here.
    void StartInputGrace();
    bool InInputGrace() const;
    // A quarter of a second: a person's quickest answer to something that appears on the screen
    // takes about that long (a simple reaction to a sight is rarely under 200 ms), so a press
    // sooner than that was made before the screen could be seen, most often a key still being
    // pressed for the screen before it. A quick player's deliberate press comes later and acts
    // at once; a longer grace would start to drop those.
    static constexpr int kDefaultInputGraceMs = 250;
    // The grace every form gets, in milliseconds (0: none), and the clock it is measured by, in
    // milliseconds from any fixed point (empty: the steady clock); each returns what it replaces.
    // The program keeps the defaults; tests set their own and put them back.
    static int SetInputGrace(int milliseconds);
    static std::function<long long()> SetInputClock(std::function<long long()> clock);

protected:
    virtual void onCreate() {}
    virtual void onShow() {}
    virtual void onPaint(QPainter&) {}
    virtual void onMouseDown(MouseButton, int, int) {}
    virtual void onMouseMove(int, int) {}
    virtual void onMouseUp(MouseButton, int, int) {}
    // Keys of the form and of its child widgets; true consumes the key.
    virtual bool onKeyPress(QKeyEvent&) { return false; }
    // The keys of a dialog, asked before onKeyPress: Return (or the keypad's Enter) presses the
    // default button, Escape the cancel one; true when the screen has that button just now. A
    // screen with a single way out answers both with it.
    virtual bool onDefaultKey() { return false; }
    virtual bool onCancelKey() { return false; }
    // Every key of the form goes through here: the dialog keys, then onKeyPress.
    bool HandleKey(QKeyEvent& event);
    // False vetoes closing.
    virtual bool onCloseQuery() { return true; }
    virtual void onDestroy() {}

    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void watchChildren(QObject* object);
    bool takesInputOf(const QObject* watched) const;
    bool dropsInput(QEvent& event);

    Form* owner_ = nullptr;
    bool created_ = false;
    int modalResult_ = 0;
    int cursorNumber_ = 1;
    QEventLoop* loop_ = nullptr;
    const QEvent* previewedKey_ = nullptr;
    std::optional<QPoint> pressPoint_;
    std::optional<long long> graceStart_;
    bool firstPaintPending_ = false;
    // The mouse buttons whose press the grace dropped: their release is dropped too.
    Qt::MouseButtons droppedPresses_;
};

}  // namespace platform
