/*
 * Shows the verdict at the end of a game: one or two lines saying whether the player's party forms
 * the next government, the historians' sentence, a framed winner picture and a scale of rating
 * words with the player's grade highlighted. SetResult must run before the screen is shown,
 * because it fills the verdict lines and sets the grade and government flag that onShow and
 * painting read. onShow lays out the picture and builds the highlight bitmap once. The paint
 * passes then draw the frame and title, the bitmap, picture, labels and wrapped sentence into the
 * back buffer.
 */
#include "screens/night/WinnerForm.h"

#include <utility>

#include "game/results/FinalScore.h"
#include "platform/drawing/Canvas.h"
#include "platform/Sound.h"
#include "screens/main/MainGraphics.h"
#include "screens/toolkit/Toolkit.h"
#include "screens/toolkit/ToolkitShapes.h"
#include "screens/toolkit/ToolkitText.h"
#include "util/Errors.h"

namespace {

constexpr TColor Navy = 0x800000;
constexpr TColor Aqua = 0xFFFF00;
const char* const DonePicture = "graphics/general/english/common/done-off.bmp";

// The screen's layout, fitted to 652 by 511: the verdict lines under the title band, the
// historians' sentence across the screen, the winner picture in the left half and the scale of
// words in the right half, the Done button centred at the foot.
struct Box {
    int left, top, width, height;
};
constexpr int LineTop1 = 52;
constexpr int LineTop2 = 78;
constexpr Box HistoriansBox{40, 108, 572, 36};
constexpr Box PictureSpace{40, 0, 270, 0};  // the picture's designed left is centred here
constexpr Box ScaleBox{340, 156, 272, 292};
constexpr int RatingFirstTop = 10;
constexpr int RatingPitch = 23;
constexpr Box DoneBox{271, 462, 110, 32};

// Copies all four edges of a layout box onto a control.
void place(Control& control, const Box& box)
{
    control.Left = box.left;
    control.Top = box.top;
    control.Width = box.width;
    control.Height = box.height;
}

}  // namespace

TwinnerForm::TwinnerForm(ScreenHost& host, platform::Form* owner, Setting setting)
    : PaintedScreen(host, owner), setting_(std::move(setting))
{
    resize(FormWidth, FormHeight);
    Color = FormColor;
}

void TwinnerForm::buildScreen()
{
    const FontSpec lineFont{"Times New Roman", 12, colors::White, false, false};
    descriptionLabel1 = &AddControl(ControlKind::Label, "descriptionLabel1");
    descriptionLabel1->SetFont(lineFont);
    descriptionLabel1->Top = LineTop1;
    descriptionLabel2 = &AddControl(ControlKind::Label, "descriptionLabel2");
    descriptionLabel2->SetFont(FontSpec{"Times New Roman", 12, colors::White, true, false});
    descriptionLabel2->Top = LineTop2;
    labels.push_back(descriptionLabel1);
    labels.push_back(descriptionLabel2);

    label2 = &AddControl(ControlKind::Label, "Label2");
    label2->AutoSize = false;
    label2->SetFont(FontSpec{"Arial", 10, colors::White, false, true});
    place(*label2, HistoriansBox);

    panel1 = &AddControl(ControlKind::Shape, "Panel1");
    place(*panel1, ScaleBox);
    backgroundImage = &AddControl(ControlKind::Image, "backgroundImage");
    place(*backgroundImage, ScaleBox);

    // Stacks the rating words down the scale box 23 pixels apart: the third word (i = 2) gets Top
    // 156 + 10 + 2 * 23 = 212.
    for (size_t i = 0; i < ratingLabels.size(); ++i) {
        Control& label = AddControl(ControlKind::Label, "ratingLabel" + std::to_string(i + 1));
        label.SetFont(FontSpec{"Times New Roman", 12, colors::White, true, false});
        label.Top = ScaleBox.top + RatingFirstTop + static_cast<int>(i) * RatingPitch;
        ratingLabels[i] = &label;
    }

    pictureShape = &AddControl(ControlKind::Shape, "pictureShape");
    pictureShape->Brush.style = platform::BrushStyle::Clear;
    pictureShape->Pen.color = colors::White;
    image1 = &AddControl(ControlKind::Image, "Image1");

    doneImage = &AddControl(ControlKind::Image, "doneImage");
    place(*doneImage, DoneBox);
    doneImage->Cursor = 2;
    doneImage->Hint = "Done";
    try {
        doneImage->Picture.LoadFromFile(DonePicture);
        doneImage->Picture.Transparent = true;
    } catch (const FileOpenError&) {
        // Without its picture the button is still there to click.
    }
    // Closing plays the close sound and ends the modal run with result 1.
    doneImage->OnClick = [this](Control*) {
        platform::PlaySoundFile("sounds/form_close.wav", platform::SoundAsync, Host().SoundOn());
        setModalResult(1);
    };
    images.push_back(doneImage);
    // The Done picture is the only control in both the default and the cancel lists.
    defaultButtons = cancelButtons = {doneImage};

    initRatingLabels();
}

void TwinnerForm::initRatingLabels()
{
    label2->SetCaption(
        "Future historians, when looking back upon your performance in this election, judged it to be ...");
    // Each word's caption comes from GetRatingWord with its index, so the label order is the grade
    // order. Each word is centred on the middle of panel1 once its caption is set.
    for (size_t i = 0; i < ratingLabels.size(); ++i) {
        Control& label = *ratingLabels[i];
        label.SetCaption(GetRatingWord(static_cast<int>(i)));
        label.Left = panel1->Left + panel1->Width / 2 - label.Width / 2;
    }
}

// The order matters: the grade and government flag must be stored before setVerdictTexts, which
// reads government_.
void TwinnerForm::SetResult(int score, bool female, const std::string& name, bool government)
{
    EnsureCreated();
    grade_ = GetRatingGrade(score);
    government_ = government;
    setVerdictTexts(female, name);
}

void TwinnerForm::setVerdictTexts(bool female, const std::string& name)
{
    // The title band stays empty unless the player's party forms the government; the second line
    // is then blank too.
    title_ = government_ ? "Victory!" : "";
    const std::string honorific = female ? "Ms." : "Mr.";
    if (government_) {
        descriptionLabel1->SetCaption(name + ", you are the next " + setting_.position + " of " + setting_.nation + ".");
        descriptionLabel2->SetCaption("Rule well, " + honorific + " " + setting_.position + ".");
    } else {
        descriptionLabel1->SetCaption(name + ", your party will not be a part of the next government.");
        descriptionLabel2->SetCaption("");
    }
    CenterControlHorizontally(*descriptionLabel1, *this);
    CenterControlHorizontally(*descriptionLabel2, *this);
}

void TwinnerForm::layOutPicture()
{
    try {
        image1->Picture.LoadFromFile(setting_.picturePrefix + "winner.bmp");
    } catch (const FileOpenError&) {
        // No picture: the frame stays around an empty place.
    }
    image1->Width = image1->Picture.Width();
    image1->Height = image1->Picture.Height();
    // Designed for a picture 100 pixels wide, centred in the left half.
    image1->Left = PictureSpace.left + PictureSpace.width / 2 - 50;
    const int below = label2->Top + label2->Height;
    image1->Top = below + (height() - 30 - below) / 2 - image1->Height / 2;
    if (image1->Width > 100)
        image1->Left -= (image1->Width - 100) / 2;
    // The white outline shape runs one pixel outside the picture on every side.
    pictureShape->Left = image1->Left - 1;
    pictureShape->Top = image1->Top - 1;
    pictureShape->Width = image1->Width + 2;
    pictureShape->Height = image1->Height + 2;
}

// Every word starts white with its hint on. The words are then walked from the last down to
// grade_: those above the grade turn Navy and lose their hints, and the grade's own word turns
// Aqua. For example, with grade_ 2, words 0 and 1 stay white and word 2 is highlighted. If grade_
// matches no index, every word ends up Navy and no box is drawn.
void TwinnerForm::showScale()
{
    for (Control* label : ratingLabels) {
        label->ShowHint = true;
        label->SetFontColor(colors::White);
    }
    int stoppedAt = -1;
    for (int i = static_cast<int>(ratingLabels.size()) - 1; i >= 0; --i) {
        Control& label = *ratingLabels[static_cast<size_t>(i)];
        label.ShowHint = false;
        if (i == grade_) {
            stoppedAt = i;
            break;
        }
        label.SetFontColor(Navy);
    }
    // The highlight bitmap is refilled with the form colour on each call, so a box from an earlier
    // call is erased.
    platform::Bitmap& highlight = backgroundImage->Picture;
    highlight.SetSize(backgroundImage->Width, backgroundImage->Height);
    highlight.Image().fill(ToQRgb(Color));
    if (stoppedAt < 0)
        return;
    Control& label = *ratingLabels[static_cast<size_t>(stoppedAt)];
    label.SetFontColor(Aqua);
    // The box in the panel's own coordinates.
    const int left = label.Left - panel1->Left;
    const int top = label.Top - panel1->Top;
    platform::Canvas& canvas = highlight.canvas();
    canvas.brush.color = Navy;
    canvas.brush.style = platform::BrushStyle::Solid;
    canvas.pen.color = Navy;
    // The rounded box reaches 44 pixels past the word on each side and 2 pixels above and below
    // it. Its corner height equals the box's full height, so both ends are rounded.
    canvas.RoundRect(left - 44, top - 2, left + label.Width + 44, top + label.Height + 2, 40, label.Height + 4);
}

void TwinnerForm::onShow()
{
    // Centres the form, fits its cut-corner shape, lays out the picture and scale, and then
    // centres it again before the base class shows it.
    CenterFormOnScreen(*this);
    SetCutCornerFormRegion(*this);
    layOutPicture();
    showScale();
    CenterFormOnScreen(*this);
    PaintedScreen::onShow();
    // The cheer plays only for a win.
    if (government_)
        platform::PlaySoundFile("sounds/cheer.wav", platform::SoundAsync, Host().SoundOn());
}

void TwinnerForm::paintFrame()
{
    Host().GetMainGraphics().DrawScreenFrame(backBuffer.canvas(), true, false, *this);
    DrawCutCornerBorder(*this, backBuffer.canvas());
    DrawFormTitleBox(backBuffer.canvas(), title_, width());
}

void TwinnerForm::paintLists()
{
    platform::Canvas& canvas = backBuffer.canvas();
    // The highlight bitmap is drawn first so the Aqua word lands on top of its box.
    canvas.Draw(backgroundImage->Left, backgroundImage->Top, backgroundImage->Picture);
    if (image1->Picture.Width() > 0)
        canvas.Draw(image1->Left, image1->Top, image1->Picture);
    // A clear brush outlines the picture's frame without covering the picture.
    canvas.brush.style = platform::BrushStyle::Clear;
    canvas.pen.color = pictureShape->Pen.color;
    canvas.Rectangle(pictureShape->Left, pictureShape->Top, pictureShape->Left + pictureShape->Width,
                     pictureShape->Top + pictureShape->Height);
    PaintImages(backBuffer, images);
    PaintLabels(backBuffer, labels);
    // The rating words are painted on their own, after the other labels.
    ControlList scale(ratingLabels.begin(), ratingLabels.end());
    PaintLabels(backBuffer, scale);
}

void TwinnerForm::paintContent()
{
    const FontSpec& font = label2->Font();
    // The line list is rebuilt from the caption on every paint, so the lines never pile up across
    // repaints.
    historianLines_.clear();
    WrapTextToLines(label2->Caption(), historianLines_, label2->Width, font.name, font.size, backBuffer.canvas());
    DrawTextLines(historianLines_, backBuffer.canvas(), label2->Left, label2->Top, label2->Width, label2->Height,
                  font.name, font.size, font.color, 0);
}
