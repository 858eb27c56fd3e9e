/*
 * Stores a control's caption and font; when a label has AutoSize set, each change of either
 * resizes the label to its measured caption.
 */
#include "screens/toolkit/Control.h"

Control::Control(ControlKind kind, std::string name) : Kind(kind), Name(std::move(name))
{
    if (kind == ControlKind::Shape)
        Brush.color = colors::White;
}

void Control::SetCaption(const std::string& caption)
{
    caption_ = caption;
    AdjustSize();
}

void Control::SetFont(const FontSpec& font)
{
    font_ = font;
    AdjustSize();
}

void Control::AdjustSize()
{
    if (Kind != ControlKind::Label || !AutoSize)
        return;
    const TextMeasure& measure = CurrentTextMeasure();
    Width = measure.TextWidth(caption_, font_);
    // An empty caption is measured as "A", so an empty label still gets the height of one line of
    // text.
    Height = measure.TextHeight(caption_.empty() ? std::string("A") : caption_, font_);
}
