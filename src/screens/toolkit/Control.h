#pragma once
// A designed control of a painted screen: never a widget, only a position, a caption, a font, a
// colour, a hint, a cursor, a hidden flag and its handlers. The screen paints and hit-tests it.
// Hidden flag: ShowHint set means hidden (not painted, never hovered or clicked). Cursor 2 means
// clickable.

#include <functional>
#include <string>
#include <vector>

#include "platform/drawing/Bitmap.h"
#include "platform/drawing/Canvas.h"
#include "platform/drawing/Fonts.h"
#include "platform/MouseButton.h"

enum class ControlKind { Label, Image, Shape, Button };
enum class ShapeKind { Rectangle, RoundRect, Ellipse };

struct ShiftState {
    bool shift = false;
    bool alt = false;
    bool ctrl = false;
};

class Control {
public:
    using ClickHandler = std::function<void(Control* sender)>;
    using MouseHandler = std::function<void(Control* sender, platform::MouseButton button, ShiftState shift, int x, int y)>;

    explicit Control(ControlKind kind, std::string name = {});
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    ControlKind Kind;
    std::string Name;
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;

    // A label sizes itself to its caption (AutoSize), measured through the text measure.
    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& caption);
    const FontSpec& Font() const { return font_; }
    void SetFont(const FontSpec& font);
    void SetFontColor(TColor color) { font_.color = color; }
    bool AutoSize = true;
    void AdjustSize();

    TColor Color = 0xF0F0F0;
    std::string Hint;
    int Cursor = 1;
    bool ShowHint = false;
    bool Hidden() const { return ShowHint; }

    // An image's picture.
    platform::Bitmap Picture;
    // A shape's kind and its pen and brush.
    ShapeKind Shape = ShapeKind::Rectangle;
    platform::Pen Pen;
    platform::Brush Brush;

    ClickHandler OnClick;
    MouseHandler OnMouseDown;
    MouseHandler OnMouseUp;

private:
    std::string caption_;
    FontSpec font_;
};

using ControlList = std::vector<Control*>;
