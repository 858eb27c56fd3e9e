#include "screens/toolkit/FormDrag.h"

#include <QGuiApplication>
#include <QWindow>
#include <algorithm>

#include "platform/Dialogs.h"
#include "platform/InvisibleBorderForm.h"

namespace {
constexpr int CloseStrip = 20 + 24;
constexpr int KeptBand = 37;
constexpr int KeptWidth = 40;

// Wayland lets no client place its own top-level windows; the compositor moves them instead.
bool windowsMovable()
{
    return !QGuiApplication::platformName().startsWith("wayland");
}
}  // namespace

FormDrag::FormDrag() = default;
FormDrag::~FormDrag() = default;

platform::TinvisibleBorderForm& FormDrag::Outline()
{
    if (!outline_)
        outline_ = std::make_unique<platform::TinvisibleBorderForm>();
    return *outline_;
}

void FormDrag::BeginFormDrag(int x, int y, int bandHeight, platform::Form& screen)
{
    if (y >= bandHeight || x >= screen.width() - CloseStrip)
        return;
    if (!windowsMovable()) {
        if (QWindow* window = screen.windowHandle())
            window->startSystemMove();
        return;
    }
    grabX_ = x;
    grabY_ = y;
    dragging_ = 1;
    platform::TinvisibleBorderForm& outline = Outline();
    outline.setGeometry(screen.Left() - 1, screen.Top() - 1, screen.width() + 1, screen.height() + 1);
    outline.SetFrameRegion();
    // The outline belongs to the screen it follows. Shown as a window of no one's over a modal
    // screen, it counted as blocked by that screen, and the screen got no more of the drag's
    // moves nor its release: the outline stayed and the next release anywhere ended the drag.
    outline.winId();
    if (QWindow* window = outline.windowHandle())
        window->setTransientParent(screen.window()->windowHandle());
    outline.show();
}

void FormDrag::MoveFormDragOutline(int x, int y, platform::Form& screen)
{
    if (!dragging_)
        return;
    Outline().move(screen.Left() + x - 1 - grabX_, screen.Top() + y - 1 - grabY_);
}

void FormDrag::EndFormDrag(int x, int y, platform::Form& screen)
{
    if (!dragging_)
        return;
    const QSize desktop = platform::DesktopSize();
    const int top = std::clamp(screen.Top() + (y - grabY_), 0, std::max(0, desktop.height() - KeptBand));
    const int leftMost = KeptWidth - screen.width();
    const int rightMost = std::max(leftMost, desktop.width() - KeptWidth);
    const int left = std::clamp(screen.Left() + (x - grabX_), leftMost, rightMost);
    screen.move(left, top);
    dragging_ = 0;
    Outline().hide();
    screen.setFocus();
}
