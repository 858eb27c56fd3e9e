#pragma once
// A push button that draws its own face: a face colour that changes under the pointer, a
// stretched back picture (magenta keyed), an icon beside the caption, a caption with an optional
// shadow, and optional frames for focus and hover. Its click is the push button's own.

#include <QRect>
#include <memory>

#include "platform/drawing/Bitmap.h"
#include "platform/drawing/Fonts.h"
#include "platform/PushButton.h"

enum class TImageAlign { alLeft, alRight };

class TImageButton : public platform::PushButton {
public:
    explicit TImageButton(QWidget* owner = nullptr);
    ~TImageButton() override;

    // The canvas of the last painted face.
    platform::Canvas& GetButtonCanvas();

    platform::Bitmap& GetButtonPicture() { return *backImage_; }
    void SetButtonPicture(const platform::Bitmap& picture);
    platform::Bitmap& GetButtonIcon() { return *icon_; }
    void SetButtonIcon(const platform::Bitmap& icon);
    int GetIconWidth() const { return iconWidth_; }
    void SetIconWidth(int width);
    bool GetHover() const { return hover_; }
    void SetHover(bool on) { hover_ = on; }
    TColor GetBackColor() const { return backColor_; }
    void SetBackColor(TColor color);
    TColor GetHoverColor() const { return hoverColor_; }
    void SetHoverColor(TColor color);
    bool GetShadowText() const { return shadowText_; }
    void SetShadowText(bool on);
    TColor GetShadowColor() const { return shadowColor_; }
    void SetShadowColor(TColor color);

    TImageAlign IconAlignment = TImageAlign::alLeft;
    bool Rounded = false;
    bool ShowHoverFrame = false;
    bool ShowFocusRect = false;
    TColor HoverFrameColor = 0;
    TColor FocusRectColor = 0;

    // The caption's colour and font.
    FontSpec Font;

    // Draws the face into the bitmap (the work bitmap when painting), in the rectangle, for the
    // given state.
    void DrawButton(platform::Bitmap& target, QRect rect, platform::ButtonState state);

protected:
    void paintFace(platform::Canvas& canvas, const QRect& rect, platform::ButtonState state) override;
    void onEnter() override;
    void onLeave() override;
    void onResize() override;
    void changeEvent(QEvent* event) override;

private:
    std::unique_ptr<platform::Bitmap> work_;
    std::unique_ptr<platform::Bitmap> backImage_;
    std::unique_ptr<platform::Bitmap> icon_;
    platform::Canvas* buttonCanvas_ = nullptr;
    int iconWidth_ = 0;
    bool hover_ = false;
    TColor backColor_ = 0;
    TColor hoverColor_ = 0;
    bool shadowText_ = false;
    TColor shadowColor_ = 0;
    TColor savedColor_ = 0;
    bool inside_ = false;
};
