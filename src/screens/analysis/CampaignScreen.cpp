#include "screens/analysis/CampaignScreen.h"

#include <algorithm>

#include "platform/Sound.h"
#include "screens/toolkit/FormDrag.h"
#include "screens/main/MainGraphics.h"
#include "screens/toolkit/Toolkit.h"
#include "screens/toolkit/ToolkitShapes.h"

CampaignScreen::CampaignScreen(CampaignHost& host, platform::Form* owner, CampaignFrame frame)
    : PaintedScreen(host, owner), host_(host), frame_(std::move(frame))
{
    Color = 0x400000;
    SetScreenCursor(1);
}

void CampaignScreen::buildScreen()
{
    buildItems();
    // The close control is the one way out of most of these screens: Return and Escape press it.
    if (closeControl && defaultButtons.empty() && cancelButtons.empty())
        defaultButtons = cancelButtons = {closeControl};
    // Every picture is read here, once per opening: painting never touches a file.
    if (!frame_.buttonPictures.empty()) {
        MainGraphics& graphics = host_.GetMainGraphics();
        const std::string folder = std::string(LanguageFolder) + frame_.buttonFolder;
        iconButtonOnImages.SetSize(frame_.buttonWidth, frame_.buttonHeight);
        iconButtonOffImages.SetSize(frame_.buttonWidth, frame_.buttonHeight);
        graphics.LoadImageList(iconButtonOnImages, frame_.buttonWidth, frame_.buttonHeight, frame_.buttonPictures,
                               folder, frame_.buttonsMasked, "-on.bmp");
        graphics.LoadImageList(iconButtonOffImages, frame_.buttonWidth, frame_.buttonHeight, frame_.buttonPictures,
                               folder, frame_.buttonsMasked, "-off.bmp");
    }
}

void CampaignScreen::onShow()
{
    CenterFormOnScreen(*this);
    if (frame_.shape == CampaignShape::Tabbed)
        SetTabbedFormRegion(*this, frame_.tabInset);
    else
        SetCutCornerFormRegion(*this);
    MainGraphics& graphics = host_.GetMainGraphics();
    if (closeControl)
        graphics.PlaceRightTop(*closeControl, *this, frame_.closeMargin);
    if (helpLabel)
        graphics.PlaceLabel(*helpLabel, *this, frame_.helpOffset);
    imageButtonFlags.setAll(0);
    iconButtonFlags.setAll(0);
    showScreen();
    PaintScreen();
}

void CampaignScreen::paintFrame()
{
    platform::Canvas& canvas = backBuffer.canvas();
    MainGraphics& graphics = host_.GetMainGraphics();
    switch (frame_.frame) {
    case CampaignFrameKind::BandsAndBackground:
        graphics.DrawScreenFrame(canvas, true, true, *this);
        break;
    case CampaignFrameKind::BandsOnly:
        graphics.DrawScreenFrame(canvas, true, false, *this);
        break;
    case CampaignFrameKind::Column:
        graphics.DrawScreenFrame2(canvas, true, true, *this, frame_.columnLeft, frame_.columnWidth);
        break;
    }
    if (frame_.shape == CampaignShape::Tabbed)
        DrawTabbedBorder(*this, canvas, frame_.tabInset);
    else
        DrawCutCornerBorder(*this, canvas);
    DrawFormTitleBox(canvas, frame_.title, width());
}

// Where the right band begins: the content column's end on the tabbed screens.
int CampaignScreen::innerRight() const
{
    return frame_.frame == CampaignFrameKind::Column ? frame_.columnLeft + frame_.columnWidth
                                                     : width() - MainGraphics::RightBandWidth;
}

int CampaignScreen::helpTextRight() const
{
    return innerRight() - 4;
}

void CampaignScreen::onMouseDown(platform::MouseButton button, int x, int y)
{
    // A press on the close control belongs to the close command, never to a window drag: on the
    // tabbed screens the control stands left of the strip that the title-band drag leaves out, and
    // a drag begun there took the release away from it.
    if (closeControl && !closeControl->Hidden() &&
        PointInRect(x, y, closeControl->Left, closeControl->Top, closeControl->Width, closeControl->Height))
        return;
    PaintedScreen::onMouseDown(button, x, y);
}

void CampaignScreen::onMouseMove(int x, int y)
{
    if (!frame_.liveControls) {
        PaintedScreen::onMouseMove(x, y);
        return;
    }
    // Live controls show their own cursor and no hover state; the form's mouse drags.
    host_.Drag().MoveFormDragOutline(x, y, *this);
    HandleFormMouseMove(this, nullptr, &images, nullptr, x, y, nullptr, nullptr, nullptr, nullptr, false, nullptr);
}

void CampaignScreen::onMouseUp(platform::MouseButton button, int x, int y)
{
    if (!frame_.liveControls) {
        PaintedScreen::onMouseUp(button, x, y);
        return;
    }
    host_.Drag().EndFormDrag(x, y, *this);
    // The pictures take their own clicks, without a click sound.
    HandleFormMouseUp(nullptr, &images, x, y, false, nullptr, nullptr, button, PressPoint());
}

void CampaignScreen::LoadInnerPicture(Control& image, const std::string& path)
{
    image.Picture.LoadFromFile(path);
    const int right = innerRight();
    const int bottom = height() - MainGraphics::FooterBandHeight;
    // The frame line runs along the inner area's last column and row: the picture stops inside it.
    const int keptWidth = std::max(0, std::min(image.Picture.Width(), right - 1 - image.Left));
    const int keptHeight = std::max(0, std::min(image.Picture.Height(), bottom - 1 - image.Top));
    if (keptWidth != image.Picture.Width() || keptHeight != image.Picture.Height()) {
        platform::Bitmap kept(keptWidth, keptHeight);
        kept.canvas().CopyRect(0, 0, keptWidth, keptHeight, image.Picture, 0, 0, keptWidth, keptHeight);
        image.Picture.Assign(kept);
    }
    image.Width = keptWidth;
    image.Height = keptHeight;
}

void CampaignScreen::CloseScreen()
{
    if (frame_.closeSound)
        platform::PlaySoundFile("sounds/form_close.wav", platform::SoundAsync, host_.SoundOn());
    setModalResult(1);
}
