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
#include <optional>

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

// Key preview: every key of a child widget reaches the form's key hook first.
void Form::watchChildren(QObject* object)
{
    if (!object->isWidgetType() || dynamic_cast<Form*>(object))
        return;
    object->installEventFilter(this);
    for (QObject* child : object->children())
        watchChildren(child);
}

// A form previews the keys of its own widgets only. The windows it owns are its children too,
// and one still being built does not yet look like a form, so the filter may sit on them; a key
// meant for one of them belongs to that window alone.
bool Form::previewsKeysOf(const QObject* watched) const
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
    if (event->type() == QEvent::KeyPress && event != previewedKey_ && previewsKeysOf(watched)) {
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
    if (!event->spontaneous())
        onShow();
}

void Form::paintEvent(QPaintEvent*)
{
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
    const bool dialogKey =
        event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter || event.key() == Qt::Key_Escape;
    // A held key answers only the screen it went down on, never the ones that open after it.
    if (dialogKey && event.isAutoRepeat())
        return true;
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
