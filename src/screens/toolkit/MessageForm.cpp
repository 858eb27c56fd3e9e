/*
 * Runs the game's modal OK and Yes/No boxes: runBox picks a host, builds a TmessageForm, places
 * it, waits on it and deletes it. buildScreen lays out two round panels, the title and five hover
 * buttons whose pictures come from one on and one off image list. SetMessage wraps the text into
 * pages; paintContent draws the current one and the up and down arrows step through them.
 */
#include "screens/toolkit/MessageForm.h"

#include <QKeyEvent>

#include "platform/drawing/Canvas.h"
#include "screens/toolkit/FormDrag.h"
#include "screens/main/MainGraphics.h"
#include "screens/toolkit/Toolkit.h"
#include "screens/toolkit/ToolkitShapes.h"
#include "screens/toolkit/ToolkitText.h"

namespace {
const char* const ButtonFolder = "graphics/general/english/message/";
constexpr TColor Navy = 0x800000;

// Boxes owned by no painted screen, before the program names a host: silent and without hints.
class QuietHost : public ScreenHost {
public:
    QuietHost() : graphics_(nullptr) {}
    bool SoundOn() const override { return false; }
    bool HoverHelpOn() const override { return false; }
    MainGraphics& GetMainGraphics() override { return graphics_; }
    FormDrag& Drag() override { return drag_; }

private:
    MainGraphics graphics_;
    FormDrag drag_;
};

ScreenHost* messageBoxHost = nullptr;

int runBox(const std::string& text, platform::Form* owner, MessageBoxPosition position, bool okOnly)
{
    // The quiet host lives in this frame, and the box is deleted before the function returns, so
    // the box never outlives the host it refers to.
    std::optional<QuietHost> quiet;
    ScreenHost* host = messageBoxHost;
    // An owner that is a painted screen wins over the host set by SetMessageBoxHost.
    if (auto* screen = dynamic_cast<PaintedScreen*>(owner))
        host = &screen->Host();
    if (!host)
        host = &quiet.emplace();
    auto* box = new TmessageForm(*host, owner);
    box->SetMessage(text, okOnly);
    box->EnsureCreated();  // centres the box; the position then overrides
    if (position.top)
        box->SetTop(*position.top);
    if (position.centreX)
        box->SetLeft(*position.centreX - box->width() / 2);
    const int result = box->showModal();
    platform::Form::DeleteForm(box);
    return result;
}
}  // namespace

TmessageForm::TmessageForm(ScreenHost& host, platform::Form* owner) : PaintedScreen(host, owner)
{
    resize(FormWidth, FormHeight);
    Color = Navy;
}

Control& TmessageForm::addButton(const std::string& name, int left, int top, int width, int height)
{
    // Cursor 2 makes the button clickable for the click dispatch. Each button joins iconButtons in
    // call order, and that order must match the names list below, since the icon painter draws
    // picture i for button i.
    Control& button = AddControl(ControlKind::Button, name);
    button.Left = left;
    button.Top = top;
    button.Width = width;
    button.Height = height;
    button.Cursor = 2;
    iconButtons.push_back(&button);
    return button;
}

void TmessageForm::buildScreen()
{
    messageTitleShape = &AddControl(ControlKind::Shape, "messageTitleShape");
    footerShape = &AddControl(ControlKind::Shape, "footerShape");
    const struct {
        Control* shape;
        int left, top, width, height;
    } bands[] = {{messageTitleShape, 8, 8, 314, 29}, {footerShape, 8, 98, 314, 35}};
    for (const auto& band : bands) {
        band.shape->Left = band.left;
        band.shape->Top = band.top;
        band.shape->Width = band.width;
        band.shape->Height = band.height;
        band.shape->Shape = ShapeKind::RoundRect;
        band.shape->Brush.color = Navy;
        band.shape->Pen.color = colors::Blue;
        panels.push_back(band.shape);
    }

    messageTitleLabel = &AddControl(ControlKind::Label, "messageTitleLabel");
    messageTitleLabel->SetFont(FontSpec{"Arial", 12, colors::White, false, false});  // 16 pixels high
    messageTitleLabel->Top = 14;
    messageTitleLabel->SetCaption("Message");
    CenterControlHorizontally(*messageTitleLabel, *this);
    // Only the title joins labels; the message text is drawn page by page in paintContent instead.
    labels.push_back(messageTitleLabel);

    messageLabel = &AddControl(ControlKind::Label, "messageLabel");
    messageLabel->AutoSize = false;
    messageLabel->SetFont(FontSpec{"MS Sans Serif", 8, colors::White, false, false});  // 11 pixels high
    messageLabel->Left = 32;
    messageLabel->Top = 48;
    messageLabel->Width = 265;
    messageLabel->Height = 49;

    yesButton = &addButton("yesButton", 71, 104, 85, 23);
    okButton = &addButton("okButton", 119, 104, 85, 23);
    noButton = &addButton("noButton", 175, 104, 85, 23);
    upButton = &addButton("upButton", 298, 49, 24, 14);
    downButton = &addButton("downButton", 298, 79, 24, 14);
    yesButton->OnClick = [this](Control*) { setModalResult(6); };
    okButton->OnClick = [this](Control*) { setModalResult(1); };
    noButton->OnClick = [this](Control*) { setModalResult(7); };
    // Only OK, or only Yes and No, is shown: Return answers OK or Yes, Escape OK or No.
    defaultButtons = {okButton, yesButton};
    cancelButtons = {okButton, noButton};
    upButton->OnClick = [this](Control*) {
        // The arrows clamp at the first and last page and repaint either way; paintFrame then
        // marks an arrow with no page beyond it as not shown.
        if (currentPage_ > 0)
            --currentPage_;
        PaintMessage();
    };
    downButton->OnClick = [this](Control*) {
        if (currentPage_ < pageCount_ - 1)
            ++currentPage_;
        PaintMessage();
    };

    // Created with no caption or place, and put in no paint list here.
    helpLabel = &AddControl(ControlKind::Label, "helpLabel");

    const StringList names = {"yes", "ok", "no", "up-arrow", "down-arrow"};
    MainGraphics& graphics = Host().GetMainGraphics();
    iconButtonOnImages.SetSize(85, 23);
    iconButtonOffImages.SetSize(85, 23);
    graphics.LoadImageList(iconButtonOnImages, 85, 23, names, ButtonFolder, true, "-on.bmp");
    graphics.LoadImageList(iconButtonOffImages, 85, 23, names, ButtonFolder, true, "-off.bmp");

    CenterFormOnScreen(*this);
}

void TmessageForm::SetMessage(const std::string& text, bool okOnly)
{
    EnsureCreated();
    // As with paintFrame's arrows, a true ShowHint marks a button not shown: okOnly leaves OK
    // alone, otherwise Yes and No.
    okButton->ShowHint = !okOnly;
    yesButton->ShowHint = okOnly;
    noButton->ShowHint = okOnly;
    messageLabel->SetCaption(text);
    const FontSpec& font = messageLabel->Font();
    lines_.clear();
    // Wraps to the label's 265-pixel width and counts pages of its 49-pixel height, measured on
    // the back buffer's canvas, which is why EnsureCreated runs first.
    WrapTextToLines(text, lines_, messageLabel->Width, font.name, font.size, backBuffer.canvas());
    pageCount_ = CountTextPages(lines_, backBuffer.canvas(), messageLabel->Height, font.name, font.size);
    currentPage_ = 0;
}

void TmessageForm::ShowWithoutWaiting()
{
    EnsureCreated();
    // OK is marked not shown for the wait message, and nothing here waits for an answer.
    okButton->ShowHint = true;
    showForm();
    PaintMessage();
}

void TmessageForm::onShow()
{
    // The cut-corner region is set before the base repaints, which also resets every hover flag.
    SetCutCornerFormRegion(*this);
    PaintedScreen::onShow();
}

// Runs first in every repaint: the arrows show only where there is a page to go to.
void TmessageForm::paintFrame()
{
    // On page 0 of 3, up is marked not shown and down shown; on page 2 it is the reverse.
    upButton->ShowHint = !(currentPage_ > 0);
    downButton->ShowHint = !(currentPage_ < pageCount_ - 1);
}

void TmessageForm::paintLists()
{
    // The base order without the icon-position step, as this box fills no icon positions.
    PaintImages(backBuffer, images);
    PaintPanels(backBuffer, panels);
    PaintImageButtons(backBuffer, imageButtons, imageButtonOnImages, imageButtonOffImages, imageButtonFlags);
    PaintHoverImageListIcons(backBuffer, iconButtons, iconButtonFlags, iconButtonOnImages, iconButtonOffImages);
    PaintLabels(backBuffer, labels);
}

void TmessageForm::paintContent()
{
    const FontSpec& font = messageLabel->Font();
    DrawTextLines(lines_, backBuffer.canvas(), messageLabel->Left, messageLabel->Top, messageLabel->Width,
                  messageLabel->Height, font.name, font.size, font.color, currentPage_);
    DrawCutCornerBorder(*this, backBuffer.canvas());
}

// Space and "y" answer Yes, "n" No, in an OK-only box too; Return and Escape press the buttons
// (above); every other key does nothing.
bool TmessageForm::onKeyPress(QKeyEvent& event)
{
    const QString text = event.text();
    // Compares the typed text, so only lower-case y and n answer; true is returned for every key,
    // so none is passed on.
    if (text == " " || text == "y")
        setModalResult(6);
    else if (text == "n")
        setModalResult(7);
    return true;
}

void SetMessageBoxHost(ScreenHost* host)
{
    messageBoxHost = host;
}

void ShowMessageBox(const std::string& text, platform::Form* owner, MessageBoxPosition position)
{
    // The answer is ignored, so Yes, No, OK or a close all just end the box.
    runBox(text, owner, position, true);
}

bool AskYesNo(const std::string& text, platform::Form* owner, MessageBoxPosition position)
{
    // Anything but 6, such as No (7) or a close (2), gives false.
    return runBox(text, owner, position, false) == 6;
}
