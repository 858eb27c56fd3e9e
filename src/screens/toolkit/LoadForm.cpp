/*
 * Builds the picker's real controls in the constructor, loads the button pictures in onCreate, and
 * on each show refills the list from the caller's items and paints the framed background into a
 * back buffer that onPaint copies to the window. Every way to answer (the pictures, a list
 * double-click, Space, Return, Escape) ends in setModalResult, the mouse ways after the click
 * sound, and the caller then reads SelectedIndex. Presses, moves and releases on the form itself
 * go to the host's drag.
 */
#include "screens/toolkit/LoadForm.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>

#include "platform/drawing/Canvas.h"
#include "platform/ListBox.h"
#include "platform/PictureControl.h"
#include "platform/Sound.h"
#include "screens/toolkit/FormDrag.h"
#include "screens/main/MainGraphics.h"
#include "screens/toolkit/PaintedScreen.h"
#include "screens/toolkit/ToolkitShapes.h"


namespace {
const char* const ButtonFolder = "graphics/general/english/load/";
const char* const ClickSound = "sounds/mouse_click.wav";
constexpr TColor DarkNavy = 0x400000;
constexpr TColor PanelBlue = 0x5B0000;
}  // namespace

TloadForm::TloadForm(ScreenHost& host, platform::Form* owner) : platform::Form(owner), host_(host)
{
    resize(FormWidth, FormHeight);
    Color = DarkNavy;

    // The list's key presses go through the same hook as the form's own, so Space, Return and
    // Escape still answer while the list has focus.
    listBox = new platform::ListBox(this);
    listBox->setGeometry(48, 80, 315, 169);
    listBox->SetColors(PanelBlue, colors::White);
    listBox->SetItemFont(FontSpec{"MS Sans Serif", 8, colors::White, false, false});  // 11 pixels high
    listBox->SetItemHeight(13);
    listBox->SetCursorNumber(2);
    listBox->OnDoubleClick = [this] { clickOk(); };
    listBox->OnKeyPress = [this](QKeyEvent& event) { return HandleKey(event); };

    blurbLabel = new QLabel(this);
    blurbLabel->move(48, 48);
    blurbLabel->setFont(MakeQFont(FontSpec{"MS Sans Serif", 8, colors::White, false, false}));
    QPalette labelColours = blurbLabel->palette();
    labelColours.setColor(QPalette::WindowText, ToQColor(colors::White));
    blurbLabel->setPalette(labelColours);

    okOnImage = new platform::PictureControl(this);
    okOnImage->setGeometry(89, 270, 85, 23);
    okOnImage->SetCursorNumber(2);
    okOnImage->OnClick = [this] { clickOk(); };
    cancelOnImage = new platform::PictureControl(this);
    cancelOnImage->setGeometry(213, 270, 85, 23);
    cancelOnImage->SetCursorNumber(2);
    cancelOnImage->OnClick = [this] { clickCancel(); };
}

TloadForm::~TloadForm() = default;

void TloadForm::onCreate()
{
    pictures_.SetSize(85, 23);
    // Index 0 is OK and 1 Cancel, in the order of the names; only the files ending in -on.bmp are
    // loaded.
    host_.GetMainGraphics().LoadImageList(pictures_, 85, 23, {"ok", "cancel"}, ButtonFolder, true, "-on.bmp");
    platform::Bitmap picture;
    pictures_.GetBitmap(0, picture);
    picture.Transparent = pictures_.IsMasked(0);
    okOnImage->SetPicture(picture);
    pictures_.GetBitmap(1, picture);
    picture.Transparent = pictures_.IsMasked(1);
    cancelOnImage->SetPicture(picture);
    blurbLabel->setText("Select a scenario:");
    blurbLabel->adjustSize();
}

void TloadForm::SetUp(const std::string& title, const std::string& prompt, const StringList* items, bool allowCancel)
{
    title_ = title;
    prompt_ = prompt;
    // Creating first runs onCreate, so its default prompt is written before the caller's, not over
    // it.
    EnsureCreated();
    blurbLabel->setText(QString::fromStdString(prompt));
    blurbLabel->adjustSize();
    items_ = items;
    allowCancel_ = allowCancel;
    cancelOnImage->setVisible(allowCancel);
    // Centres OK on the current width: at 412 pixels and a button width of 85, x is 206 - 42 =
    // 164.
    if (!allowCancel)
        okOnImage->move(width() / 2 - okOnImage->width() / 2, okOnImage->y());
}

void TloadForm::Widen(int pixels)
{
    resize(width() + pixels, height());
    // shapeWidth_ is the panel width that paintForm draws, and the list grows by the same amount
    // so it still ends inside that panel. Odd widenings halve down: Widen(41) moves OK and Cancel
    // by 20.
    shapeWidth_ += pixels;
    listBox->resize(listBox->width() + pixels, listBox->height());
    // OK and Cancel keep their places about the middle, as on the narrow picker.
    for (platform::PictureControl* button : {okOnImage, cancelOnImage})
        button->move(button->x() + pixels / 2, button->y());
}

int TloadForm::SelectedIndex() const
{
    return listBox->SelectedIndex();
}

void TloadForm::onShow()
{
    CenterFormOnScreen(*this);
    SetCutCornerFormRegion(*this);
    // Rebuilt from the caller's items on every show, so changes between shows appear; with no
    // items set the list stays empty.
    listBox->ClearItems();
    if (items_)
        for (const std::string& item : *items_)
            listBox->AddItem(item);
    listBox->SetSelectedIndex(0);
    listBox->setFocus();
    paintForm();
}

// The frame's bands without the inner fill, so the form's own colour shows inside; the panel
// behind the list; the border and the title.
void TloadForm::paintForm()
{
    // Filling with the form's Color first gives the frame's missing inner fill its colour.
    backBuffer_.SetSize(width(), height());
    backBuffer_.Image().fill(ToQRgb(Color));
    platform::Canvas& canvas = backBuffer_.canvas();
    host_.GetMainGraphics().DrawScreenFrame(canvas, true, false, *this);
    canvas.brush.style = platform::BrushStyle::Solid;
    canvas.brush.color = PanelBlue;
    canvas.pen.color = colors::Blue;
    canvas.pen.width = 1;
    canvas.Rectangle(ShapeLeft, ShapeTop, ShapeLeft + shapeWidth_, ShapeTop + ShapeHeight);
    DrawCutCornerBorder(*this, canvas);
    DrawFormTitleBox(canvas, title_, ClientWidth());
}

void TloadForm::onPaint(QPainter& painter)
{
    // A size change since the last paint, such as after Widen, rebuilds the back buffer before it
    // is copied.
    if (backBuffer_.Width() != width() || backBuffer_.Height() != height())
        paintForm();
    painter.drawImage(0, 0, backBuffer_.Image());
}

void TloadForm::onMouseDown(platform::MouseButton, int x, int y)
{
    host_.Drag().BeginFormDrag(x, y, MainGraphics::TitleBandHeight, *this);
}

void TloadForm::onMouseMove(int x, int y)
{
    host_.Drag().MoveFormDragOutline(x, y, *this);
}

void TloadForm::onMouseUp(platform::MouseButton, int x, int y)
{
    host_.Drag().EndFormDrag(x, y, *this);
}

// Space, on the form or in the list, is OK without the click sound; the list keeps its other keys.
bool TloadForm::onKeyPress(QKeyEvent& event)
{
    // Other keys return false, so the list still gets its arrows and letters.
    if (event.key() != Qt::Key_Space)
        return false;
    setModalResult(1);
    return true;
}

// Return is OK and Escape Cancel, without the click sound; with no Cancel, OK is the one way out.
bool TloadForm::onDefaultKey()
{
    setModalResult(1);
    return true;
}

bool TloadForm::onCancelKey()
{
    // Without Cancel, Escape answers OK (1), which onCloseQuery then lets through.
    setModalResult(allowCancel_ ? 2 : 1);
    return true;
}

// The form's own keys reach the hooks directly, also when the key preview skipped them.
void TloadForm::keyPressEvent(QKeyEvent* event)
{
    if (HandleKey(*event))
        return;
    platform::Form::keyPressEvent(event);
}

bool TloadForm::onCloseQuery()
{
    // With Cancel on any close passes; with it off only a close after OK (1) does.
    return allowCancel_ || modalResult() == 1;
}

void TloadForm::clickOk()
{
    // The sound plays before the result is set; the key answers set it without the sound.
    platform::PlaySoundFile(ClickSound, 0, host_.SoundOn());
    setModalResult(1);
}

void TloadForm::clickCancel()
{
    platform::PlaySoundFile(ClickSound, 0, host_.SoundOn());
    setModalResult(2);
}
