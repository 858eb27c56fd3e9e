#include "screens/toolkit/PaintedScreen.h"

#include <QPainter>

#include "screens/toolkit/FormDrag.h"
#include "screens/main/MainGraphics.h"
#include "screens/toolkit/Toolkit.h"
#include "screens/toolkit/ToolkitText.h"

namespace {
// Hints shrink no further to fit their footer.
constexpr int SmallestHelpSize = 6;
}  // namespace

PaintedScreen::PaintedScreen(ScreenHost& host, platform::Form* owner) : platform::Form(owner), host_(host) {}

PaintedScreen::~PaintedScreen() = default;

Control& PaintedScreen::AddControl(ControlKind kind, const std::string& name)
{
    controls_.push_back(std::make_unique<Control>(kind, name));
    return *controls_.back();
}

void PaintedScreen::onCreate()
{
    buildScreen();
    imageButtonFlags = MARLintArray(static_cast<int>(imageButtons.size()));
    iconButtonFlags = MARLintArray(static_cast<int>(iconButtons.size()));
    backBuffer.SetHeight(height());
    backBuffer.SetWidth(width());
}

void PaintedScreen::onShow()
{
    imageButtonFlags.setAll(0);
    iconButtonFlags.setAll(0);
    PaintScreen();
}

void PaintedScreen::paintLists()
{
    PaintImages(backBuffer, images);
    PaintImageListIcons(backBuffer, iconPositions, iconPositionImages);
    PaintPanels(backBuffer, panels);
    PaintImageButtons(backBuffer, imageButtons, imageButtonOnImages, imageButtonOffImages, imageButtonFlags);
    PaintHoverImageListIcons(backBuffer, iconButtons, iconButtonFlags, iconButtonOnImages, iconButtonOffImages);
    PaintLabels(backBuffer, labels);
}

// A hint longer than the footer is written a point smaller at a time until it ends inside it.
void PaintedScreen::fitHelpText()
{
    const int right = helpTextRight();
    if (!helpLabel || right <= 0)
        return;
    FontSpec font = helpLabel->Font();
    if (helpFontSize_ == 0)
        helpFontSize_ = font.size;
    font.size = helpFontSize_;
    font.size = FitFontSizeToWidth(helpLabel->Caption(), right - helpLabel->Left, font, SmallestHelpSize);
    if (font.size != helpLabel->Font().size)
        helpLabel->SetFont(font);
}

void PaintedScreen::PaintScreen()
{
    fitHelpText();
    backBuffer.SetSize(width(), height());
    backBuffer.Image().fill(ToQRgb(Color));
    paintFrame();
    paintLists();
    paintContent();
    paintNow();
}

void PaintedScreen::onPaint(QPainter& painter)
{
    painter.drawImage(0, 0, backBuffer.Image());
}

void PaintedScreen::onMouseDown(platform::MouseButton, int x, int y)
{
    // A press on a control belongs to that control, also where it lies in the title band: a drag
    // begun there would take the release that clicks it.
    if (ClickableControlAt(&imageButtons, &images, x, y, passIconButtons ? &iconButtons : nullptr, &iconPositions))
        return;
    host_.Drag().BeginFormDrag(x, y, MainGraphics::TitleBandHeight, *this);
}

void PaintedScreen::onMouseMove(int x, int y)
{
    host_.Drag().MoveFormDragOutline(x, y, *this);
    if (HandleFormMouseMove(this, &imageButtons, &images, &imageButtonFlags, x, y, helpLabel,
                            passIconButtons ? &iconButtons : nullptr, &iconPositions, &iconButtonFlags,
                            host_.HoverHelpOn(), defaultHint))
        PaintScreen();
}

void PaintedScreen::onMouseUp(platform::MouseButton button, int x, int y)
{
    host_.Drag().EndFormDrag(x, y, *this);
    // A handler may close or delete this screen: nothing is touched after the dispatch.
    HandleFormMouseUp(&imageButtons, &images, x, y, host_.SoundOn(), passIconButtons ? &iconButtons : nullptr,
                      &iconPositions, button, PressPoint());
}

namespace {
bool pressFirstShown(const ControlList& buttons)
{
    for (Control* button : buttons)
        if (PressControl(*button))
            return true;
    return false;
}
}  // namespace

bool PaintedScreen::onDefaultKey()
{
    return pressFirstShown(defaultButtons);
}

bool PaintedScreen::onCancelKey()
{
    return pressFirstShown(cancelButtons);
}
