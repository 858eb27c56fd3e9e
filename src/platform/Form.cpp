#include "platform/Form.h"

#include <QApplication>
#include <QChildEvent>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <algorithm>
#include <chrono>
#include <optional>
#include <utility>

#include "platform/Application.h"
#include "platform/BusyInput.h"
#include "platform/Cursors.h"

namespace platform {

namespace {
std::vector<Form*>& liveForms()
{
    static std::vector<Form*> forms;
    return forms;
}

MouseButton toButton(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton:
        return MouseButton::Left;
    case Qt::RightButton:
        return MouseButton::Right;
    case Qt::MiddleButton:
        return MouseButton::Middle;
    default:
        return MouseButton::Other;
    }
}

int inputGraceMs = Form::kDefaultInputGraceMs;
std::function<long long()> inputClock;

long long inputNow()
{
    if (inputClock)
        return inputClock();
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

bool isDialogKey(const QKeyEvent& event)
{
    return event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter || event.key() == Qt::Key_Escape;
}

// The keys that press a button or answer a screen: space as well as the dialog keys.
bool answersScreens(const QKeyEvent& event)
{
    return isDialogKey(event) || event.key() == Qt::Key_Space;
}
}  // namespace

Form::Form(Form* owner, bool child)
    : QWidget(owner, child ? Qt::Widget : Qt::Window | Qt::FramelessWindowHint), owner_(owner)
{
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    liveForms().push_back(this);
}

Form::~Form()
{
    auto& forms = liveForms();
    forms.erase(std::remove(forms.begin(), forms.end(), this), forms.end());
    if (loop_)
        loop_->exit();
}

void Form::EnsureCreated()
{
    if (created_)
        return;
    created_ = true;
    onCreate();
}

namespace {
// A painted child has no window that the window system could make modal. While one runs
// modally, the mouse and keys of every other widget are dropped, except in the modal windows
// that it opens over itself (its message boxes).
class ChildModality : public QObject {
public:
    explicit ChildModality(QWidget& modal) : modal_(&modal) { qApp->installEventFilter(this); }
    ~ChildModality() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        if (!modal_ || !IsInputEvent(event->type()) || !receiver->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(receiver);
        if (widget == modal_ || modal_->isAncestorOf(widget))
            return false;
        QWidget* window = widget->window();
        return window == modal_->window() || !window->isModal();
    }

private:
    QPointer<QWidget> modal_;
};
}  // namespace

int Form::showModal()
{
    EnsureCreated();
    modalResult_ = 0;
    // Shown during a busy period, the screen takes only the input made from now on.
    BusyInput::ModalScreen takesInput;
    std::optional<ChildModality> childModality;
    if (isWindow())
        setWindowModality(Qt::ApplicationModal);
    else
        childModality.emplace(*this);
    show();
    if (QGuiApplication::platformName() != "offscreen") {  // the offscreen platform has no stacking
        raise();
        activateWindow();
    }
    if (!isWindow())
        setFocus();
    // A form deleted while its loop runs ends the loop; nothing of it is touched afterwards.
    QPointer<Form> alive(this);
    if (modalResult_ == 0) {
        QEventLoop loop;
        loop_ = &loop;
        loop.exec();
        if (!alive)
            return 0;
        loop_ = nullptr;
    }
    hide();
    if (isWindow())
        setWindowModality(Qt::NonModal);
    return modalResult_;
}

void Form::setModalResult(int result)
{
    modalResult_ = result;
    if (result == 0 || !loop_)
        return;
    if (!onCloseQuery()) {
        modalResult_ = 0;
        return;
    }
    loop_->exit();
}

void Form::showForm()
{
    EnsureCreated();
    show();
}

void Form::paintNow()
{
    repaint();
}

void Form::DeleteForm(Form* form)
{
    if (!form)
        return;
    form->onDestroy();
    delete form;
}

void Form::resize(int width, int height)
{
    if (isWindow())
        setFixedSize(width, height);
    else
        QWidget::resize(width, height);
}

void Form::SetScreenCursor(int number)
{
    if (number == cursorNumber_)
        return;
    cursorNumber_ = number;
    setCursor(CursorForNumber(number));
}

std::vector<Form*> Form::VisibleOwnedForms(const Form* owner, const Form* excluded)
{
    std::vector<Form*> found;
    for (Form* form : liveForms()) {
        if (form == owner || form == excluded || !form->isVisible())
            continue;
        for (const Form* up = form->Owner(); up; up = up->Owner()) {
            if (up == owner) {
                found.push_back(form);
                break;
            }
        }
    }
    return found;
}

void Form::StartInputGrace()
{
    graceStart_ = inputNow();
}

bool Form::InInputGrace() const
{
    return graceStart_ && inputGraceMs > 0 && inputNow() - *graceStart_ < inputGraceMs;
}

int Form::SetInputGrace(int milliseconds)
{
    return std::exchange(inputGraceMs, std::max(milliseconds, 0));
}

std::function<long long()> Form::SetInputClock(std::function<long long()> clock)
{
    return std::exchange(inputClock, std::move(clock));
}

// A key or a press of a mouse button in the grace is dropped, and so is the release of a button
// whose press was: a click is taken whole or not at all.
bool Form::dropsInput(QEvent& event)
{
    switch (event.type()) {
    case QEvent::KeyPress:
        return InInputGrace();
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (!InInputGrace())
            return false;
        droppedPresses_ |= static_cast<QMouseEvent&>(event).button();
        return true;
    case QEvent::MouseButtonRelease: {
        const Qt::MouseButton button = static_cast<QMouseEvent&>(event).button();
        if (!droppedPresses_.testFlag(button))
            return false;
        droppedPresses_.setFlag(button, false);
        return true;
    }
    default:
        return false;
    }
}

// Key preview: every key of a child widget reaches the form's key hook first.
void Form::watchChildren(QObject* object)
{
    if (!object->isWidgetType() || dynamic_cast<Form*>(object))
        return;
    object->installEventFilter(this);
    for (QObject* child : object->children())
        watchChildren(child);
}

// A form previews the keys of its own widgets only, and holds their input in its grace. The
// windows it owns are its children too, and one still being built does not yet look like a form,
// so the filter may sit on them; a key meant for one of them belongs to that window alone.
bool Form::takesInputOf(const QObject* watched) const
{
    for (const QObject* object = watched; object; object = object->parent()) {
        if (const auto* form = dynamic_cast<const Form*>(object))
            return form == this;
        if (const auto* widget = qobject_cast<const QWidget*>(object); widget && widget->isWindow())
            return false;
    }
    return false;
}

// A handler's exception is caught here, before it would unwind through Qt's own frames, shown,
// and the event dropped; the application's notify catches what other widgets throw.
bool Form::event(QEvent* event)
{
    if (event->type() == QEvent::ChildAdded)
        watchChildren(static_cast<QChildEvent*>(event)->child());
    if (dropsInput(*event))
        return true;
    try {
        return QWidget::event(event);
    } catch (const std::exception& error) {
        Application::ShowException(error.what());
    } catch (...) {
        Application::ShowException("An unknown error occurred.");
    }
    return true;
}

bool Form::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ChildAdded)
        watchChildren(static_cast<QChildEvent*>(event)->child());
    // A key's release ends its press: Qt reuses the addresses of its key events, so a press the
    // child kept must not make the next press look already seen.
    if (event->type() == QEvent::KeyRelease)
        previewedKey_ = nullptr;
    if (IsInputEvent(event->type()) && takesInputOf(watched) && dropsInput(*event))
        return true;
    if (event->type() == QEvent::KeyPress && event != previewedKey_ && takesInputOf(watched)) {
        if (HandleKey(*static_cast<QKeyEvent*>(event)))
            return true;
        // A key the child ignores travels up to this form again: it has been seen once.
        previewedKey_ = event;
    }
    return QWidget::eventFilter(watched, event);
}

void Form::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous()) {
        // Shown by the program: new to the player, who sees it once it is painted.
        StartInputGrace();
        firstPaintPending_ = true;
        onShow();
    }
}

void Form::paintEvent(QPaintEvent*)
{
    // A busy program or a slow window manager may put the window on the screen a while after it
    // was shown; the player's grace runs from then.
    if (firstPaintPending_) {
        firstPaintPending_ = false;
        StartInputGrace();
    }
    QPainter painter(this);
    onPaint(painter);
}

void Form::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    pressPoint_ = at;
    onMouseDown(toButton(event->button()), at.x(), at.y());
}

void Form::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    onMouseMove(at.x(), at.y());
}

void Form::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    // The handler may delete this form; the press belongs to this release alone.
    QPointer<Form> alive(this);
    onMouseUp(toButton(event->button()), at.x(), at.y());
    if (alive)
        pressPoint_.reset();
}

void Form::keyReleaseEvent(QKeyEvent* event)
{
    previewedKey_ = nullptr;
    QWidget::keyReleaseEvent(event);
}

void Form::keyPressEvent(QKeyEvent* event)
{
    const bool previewed = event == previewedKey_;
    previewedKey_ = nullptr;
    if (previewed || !HandleKey(*event))
        QWidget::keyPressEvent(event);
}

bool Form::HandleKey(QKeyEvent& event)
{
    // A held key answers only the screen it went down on, once: its repeats reach no screen's
    // keys, neither that screen's again nor those that open after it. The repeats of the keys
    // that press buttons stop here; any other repeat goes on to the widget it was meant for, so
    // that a held letter still types into an edit field.
    if (Application::IsHeldKeyRepeat(event))
        return answersScreens(event);
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (onDefaultKey())
            return true;
        break;
    case Qt::Key_Escape:
        if (onCancelKey())
            return true;
        break;
    default:
        break;
    }
    return onKeyPress(event);
}

// A close from the window system asks the close query and ends a modal loop with 2.
void Form::closeEvent(QCloseEvent* event)
{
    if (!onCloseQuery()) {
        event->ignore();
        return;
    }
    event->accept();
    if (loop_) {
        if (modalResult_ == 0)
            modalResult_ = 2;
        loop_->exit();
    }
}

}  // namespace platform
