#include "platform/BusyInput.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>
#include <memory>

#include "platform/Form.h"

namespace platform {

namespace {

class InputDropper : public QObject {
public:
    InputDropper() : modalAtStart_(QApplication::activeModalWidget()) { qApp->installEventFilter(this); }
    ~InputDropper() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (!IsInputEvent(event->type()) || !BusyInput::Dropping())
            return false;
        // A system box opened meanwhile (an internal error shown) must still be answerable.
        QWidget* modal = QApplication::activeModalWidget();
        return !modal || modal == modalAtStart_ || dynamic_cast<Form*>(modal);
    }

private:
    QPointer<QWidget> modalAtStart_;
};

int busyDepth = 0;
int modalScreens = 0;
std::unique_ptr<InputDropper> dropper;

// Everything the window system has for the program by now is taken in, and dropped while the
// filter drops.
void dropWhatArrived()
{
    if (!qApp)
        return;
    QGuiApplication::sync();
    QCoreApplication::processEvents();
}

}  // namespace

// A busy period begun inside one of an outer period's screens drops until its own screens open.
bool IsInputEvent(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::ContextMenu:
        return true;
    default:
        return false;
    }
}

BusyInput::BusyInput() : outerModalScreens_(modalScreens)
{
    modalScreens = 0;
    if (busyDepth++ == 0 && qApp)
        dropper = std::make_unique<InputDropper>();
}

BusyInput::~BusyInput()
{
    if (Dropping())
        dropWhatArrived();
    modalScreens = outerModalScreens_;
    if (--busyDepth == 0)
        dropper.reset();
}

bool BusyInput::Dropping()
{
    return busyDepth > 0 && modalScreens == 0;
}

BusyInput::ModalScreen::ModalScreen()
{
    if (busyDepth == 0)
        return;
    if (Dropping())
        dropWhatArrived();
    counted_ = true;
    ++modalScreens;
}

BusyInput::ModalScreen::~ModalScreen()
{
    if (counted_)
        --modalScreens;
}

}  // namespace platform
