/*
 * Shared painting and input for the painted screens. The Paint functions draw each list of
 * controls into a back buffer, skipping hidden ones and choosing on or off pictures by hover flags
 * indexed like the list. HandleFormMouseMove updates those flags, the cursor and the help label
 * and reports whether to repaint; HandleFormMouseUp finds the clicked control in a fixed list
 * order and runs its handler. A null list is left out of every step, and the helpers at the end
 * draw outlined or shadowed text and segmented bars.
 */
#include "screens/toolkit/Toolkit.h"

#include "platform/Form.h"
#include "platform/drawing/ImageList.h"
#include "screens/toolkit/ToolkitShapes.h"
#include "util/MARLintArray.h"

using platform::BrushStyle;
using platform::Canvas;

namespace {
const char* const ClickSound = "sounds/mouse_click.wav";

// Hidden controls never count as under the pointer, and PointInRect's edges are exclusive.
bool under(const Control* control, int x, int y)
{
    return !control->Hidden() && PointInRect(x, y, control->Left, control->Top, control->Width, control->Height);
}

// Out of range gives null, so a picture list shorter than its buttons draws nothing for the extra
// ones.
Control* at(const ControlList& list, size_t i)
{
    return i < list.size() ? list[i] : nullptr;
}

// Steps 1 and 2 of the hover dispatch: the hover flags of one button list.
void updateHoverFlags(ControlList& buttons, MARLintArray* flags, int x, int y, Control* helpLabel, bool hoverHelpOn,
                      bool& flagsChanged, bool& labelChanged)
{
    // Without a flag array the list's hover state is not tracked at all.
    if (!flags)
        return;
    for (size_t i = 0; i < buttons.size(); ++i) {
        Control* button = buttons[i];
        if (button->Hidden())
            continue;
        const int index = static_cast<int>(i);
        // Flag i belongs to button i; PaintedScreen::onCreate sizes the arrays to the lists.
        if (under(button, x, y)) {
            if (flags->getValue(index) != 1) {
                flags->setValue(index, 1);
                flagsChanged = true;
                // The hint is written only when the button becomes hovered, not on every move over
                // it.
                if (hoverHelpOn && helpLabel) {
                    helpLabel->SetCaption(button->Hint);
                    labelChanged = true;
                }
            }
        } else if (flags->getValue(index) != 0) {
            flags->setValue(index, 0);
            flagsChanged = true;
            // Leaving a button clears the label, hover help on or off, unless a button entered
            // earlier in this move already wrote its hint; one entered later overwrites the clear
            // anyway.
            if (!labelChanged && helpLabel)
                helpLabel->SetCaption("");
        }
    }
}

// Steps 5 and 6: a control whose hint goes to the help label while under the pointer.
void hoverHinted(const ControlList& list, int x, int y, Control* helpLabel, bool hoverHelpOn, int& cursor, bool& found,
                 bool& labelChanged)
{
    for (Control* control : list) {
        // Every control under the pointer is visited, so the last one in the list gives the cursor
        // and the hint.
        if (!under(control, x, y))
            continue;
        cursor = control->Cursor;
        found = true;
        // Compared first, so an unchanged hint does not count as a change and force a repaint.
        if (helpLabel && hoverHelpOn && helpLabel->Caption() != control->Hint) {
            helpLabel->SetCaption(control->Hint);
            labelChanged = true;
        }
    }
}

Control* firstClickable(const ControlList* list, int x, int y)
{
    if (!list)
        return nullptr;
    for (Control* control : *list)
        if (under(control, x, y) && control->Cursor == 2)
            return control;
    return nullptr;
}
}  // namespace

// ---------------------------------------------------------------------------------------------
// Painting

void PaintImages(platform::Bitmap& backBuffer, const ControlList& images)
{
    for (const Control* image : images)
        if (!image->Hidden())
            backBuffer.canvas().Draw(image->Left, image->Top, image->Picture);
}

void PaintImageListIcons(platform::Bitmap& backBuffer, const ControlList& controls, const platform::ImageList& images)
{
    for (size_t i = 0; i < controls.size(); ++i)
        if (!controls[i]->Hidden())
            images.Draw(backBuffer.canvas(), controls[i]->Left, controls[i]->Top, static_cast<int>(i), true);
}

void PaintPanels(platform::Bitmap& backBuffer, const ControlList& panels)
{
    for (const Control* panel : panels)
        if (!panel->Hidden())
            DrawRoundedPanel(backBuffer.canvas(), *panel);
}

void PaintImageButtons(platform::Bitmap& backBuffer, const ControlList& buttons, const ControlList& onImages,
                       const ControlList& offImages, const MARLintArray& flags)
{
    for (size_t i = 0; i < buttons.size(); ++i) {
        const Control* button = buttons[i];
        if (button->Hidden())
            continue;
        // A nonzero flag picks the on picture; button i takes entry i of the matching list.
        const Control* picture = flags.getValue(static_cast<int>(i)) != 0 ? at(onImages, i) : at(offImages, i);
        if (picture)
            backBuffer.canvas().Draw(button->Left, button->Top, picture->Picture);
    }
}

void PaintHoverImageListIcons(platform::Bitmap& backBuffer, const ControlList& controls, const MARLintArray& flags,
                              const platform::ImageList& onImages, const platform::ImageList& offImages)
{
    for (size_t i = 0; i < controls.size(); ++i) {
        const Control* control = controls[i];
        if (control->Hidden())
            continue;
        const int index = static_cast<int>(i);
        const platform::ImageList& list = flags.getValue(index) != 0 ? onImages : offImages;
        list.Draw(backBuffer.canvas(), control->Left, control->Top, index, true);
    }
}

void PaintLabels(platform::Bitmap& backBuffer, const ControlList& labels)
{
    Canvas& canvas = backBuffer.canvas();
    for (const Control* label : labels) {
        if (label->Hidden())
            continue;
        // The font style is not copied: only name, size and colour.
        canvas.font.name = label->Font().name;
        canvas.font.size = label->Font().size;
        canvas.font.color = label->Font().color;
        // A clear brush writes the text without a filled background box.
        canvas.brush.style = BrushStyle::Clear;
        canvas.TextOut(label->Left, label->Top, label->Caption());
    }
}

// ---------------------------------------------------------------------------------------------
// Input

bool HandleFormMouseMove(platform::Form* screen, ControlList* imageButtons, ControlList* images,
                         MARLintArray* imageButtonFlags, int x, int y, Control* helpLabel, ControlList* iconButtons,
                         ControlList* iconPositions, MARLintArray* iconButtonFlags, bool hoverHelpOn,
                         Control* defaultHint)
{
    bool flagsChanged = false;
    bool labelChanged = false;  // shared by steps 1 and 2
    bool found = false;
    bool overIconButton = false;
    // Cursor 1 stays unless something under the pointer gives its own.
    int cursor = 1;

    // Icon buttons are flagged before image buttons, and since labelChanged is shared, a hint
    // written on entering an icon button is not cleared by leaving an image button in the same
    // move.
    if (iconButtons)
        updateHoverFlags(*iconButtons, iconButtonFlags, x, y, helpLabel, hoverHelpOn, flagsChanged, labelChanged);
    if (imageButtons)
        updateHoverFlags(*imageButtons, imageButtonFlags, x, y, helpLabel, hoverHelpOn, flagsChanged, labelChanged);

    // A button under the pointer gives the cursor even where its flags are not tracked; icon
    // buttons are checked second and win over image buttons.
    if (imageButtons)
        for (const Control* button : *imageButtons)
            if (under(button, x, y)) {
                cursor = button->Cursor;
                found = true;
            }
    if (iconButtons)
        for (const Control* button : *iconButtons)
            if (under(button, x, y)) {
                cursor = button->Cursor;
                found = true;
                overIconButton = true;
            }
    // Images write their hints only on screens that pass an icon-button list.
    if (iconButtons && !overIconButton && images)
        hoverHinted(*images, x, y, helpLabel, hoverHelpOn, cursor, found, labelChanged);
    if (iconPositions)
        hoverHinted(*iconPositions, x, y, helpLabel, hoverHelpOn, cursor, found, labelChanged);
    // An image with cursor 2 under the pointer forces cursor 2 over any earlier choice.
    if (images)
        for (const Control* image : *images)
            if (under(image, x, y) && image->Cursor == 2)
                cursor = 2;

    if (screen)
        screen->SetScreenCursor(cursor);
    // With nothing found the hint is cleared, but only while hover help is on.
    if (!found && helpLabel && !helpLabel->Caption().empty() && hoverHelpOn) {
        helpLabel->SetCaption("");
        labelChanged = true;
    }
    // The default hint then fills an empty label, with hover help off too; without a defaultHint
    // the label stays empty.
    if (helpLabel && helpLabel->Caption().empty() && defaultHint)
        helpLabel->SetCaption(defaultHint->Hint);
    // Being over an icon button asks for a repaint on every move, changed or not.
    return flagsChanged || labelChanged || overIconButton;
}

namespace {
enum class ClickKind { None, Button, Position, Image };

struct ClickTarget {
    Control* control = nullptr;
    ClickKind kind = ClickKind::None;
};

// The click dispatch's search: icon buttons, image buttons, icon positions, images.
ClickTarget clickTargetAt(ControlList* imageButtons, ControlList* images, int x, int y, ControlList* iconButtons,
                          ControlList* iconPositions)
{
    // Icon buttons come before image buttons, both treated as buttons, then icon positions, then
    // images; the first list holding a clickable control under the point decides.
    const std::pair<ControlList*, ClickKind> order[] = {{iconButtons, ClickKind::Button},
                                                        {imageButtons, ClickKind::Button},
                                                        {iconPositions, ClickKind::Position},
                                                        {images, ClickKind::Image}};
    for (const auto& [list, kind] : order)
        if (Control* control = firstClickable(list, x, y))
            return {control, kind};
    return {};
}

void runImageHandler(Control& control, platform::MouseButton button)
{
    // A set OnClick takes the event, and only for the left button; otherwise the first set of
    // OnMouseDown and OnMouseUp is told the button, with no shift keys and coordinates 0, 0.
    if (control.OnClick) {
        if (button == platform::MouseButton::Left)
            control.OnClick(&control);
    } else if (control.OnMouseDown)
        control.OnMouseDown(&control, button, ShiftState{}, 0, 0);
    else if (control.OnMouseUp)
        control.OnMouseUp(&control, button, ShiftState{}, 0, 0);
}
}  // namespace

void HandleFormMouseUp(ControlList* imageButtons, ControlList* images, int x, int y, bool soundOn,
                       ControlList* iconButtons, ControlList* iconPositions, platform::MouseButton button,
                       const std::optional<QPoint>& press)
{
    const ClickTarget target = clickTargetAt(imageButtons, images, x, y, iconButtons, iconPositions);
    // A release with no recorded press point never clicks.
    if (!target.control || !press)
        return;
    // A press that began anywhere else is a drag onto the control, no click of it.
    if (clickTargetAt(imageButtons, images, press->x(), press->y(), iconButtons, iconPositions).control !=
        target.control)
        return;
    Control& control = *target.control;
    // A click is the primary button's; only an image's own mouse handlers are told the button
    // and may give the others a meaning.
    const bool primary = button == platform::MouseButton::Left;
    switch (target.kind) {
    case ClickKind::Button:
        // Other buttons' releases on buttons do nothing, not even the sound.
        if (!primary)
            break;
        // The click sound ends before the command starts.
        PlaySoundFile(ClickSound, 0, soundOn);
        if (control.OnClick)
            control.OnClick(&control);
        break;
    // Icon positions click without the sound.
    case ClickKind::Position:
        if (primary && control.OnClick)
            control.OnClick(&control);
        break;
    case ClickKind::Image:
        runImageHandler(control, button);
        break;
    case ClickKind::None:
        break;
    }
}

Control* ClickableControlAt(ControlList* imageButtons, ControlList* images, int x, int y, ControlList* iconButtons,
                            ControlList* iconPositions)
{
    // The same search as the click dispatch, so a press is kept from the drag exactly where a
    // release could click.
    return clickTargetAt(imageButtons, images, x, y, iconButtons, iconPositions).control;
}

bool PressControl(Control& control)
{
    // Hidden controls give false, so pressFirstShown moves on; a shown control counts as pressed
    // even with no handler, and no click sound plays.
    if (control.Hidden())
        return false;
    runImageHandler(control, platform::MouseButton::Left);
    return true;
}

bool ClickWithin(const std::optional<QPoint>& press, int x, int y, int left, int top, int width, int height)
{
    // The rectangle becomes the point test of the other overload.
    return ClickWithin(press, x, y, [&](int px, int py) { return PointInRect(px, py, left, top, width, height); });
}

bool PointInRect(int x, int y, int left, int top, int width, int height)
{
    // Exclusive on every edge: with left 10 and width 20, x from 11 to 29 is inside, while 10 and
    // 30 are not.
    return left < x && x < left + width && top < y && y < top + height;
}

// ---------------------------------------------------------------------------------------------
// Drawing helpers

void DrawOutlinedText(Canvas& canvas, TColor textColor, TColor outlineColor, const std::string& fontName, int fontSize,
                      int x, int y, const std::string& text, bool shadowOnly)
{
    // Brush style, font name and size are restored afterwards; the font colour is left at
    // textColor.
    const BrushStyle oldBrush = canvas.brush.style;
    const std::string oldName = canvas.font.name;
    const int oldSize = canvas.font.size;
    canvas.brush.style = BrushStyle::Clear;
    canvas.font.name = fontName;
    canvas.font.size = fontSize;
    canvas.font.color = outlineColor;
    // A shadow is one copy a pixel down and right; an outline is four copies a pixel off each
    // side, all drawn under the text.
    if (shadowOnly) {
        canvas.TextOut(x + 1, y + 1, text);
    } else {
        canvas.TextOut(x + 1, y, text);
        canvas.TextOut(x - 1, y, text);
        canvas.TextOut(x, y + 1, text);
        canvas.TextOut(x, y - 1, text);
    }
    canvas.font.color = textColor;
    canvas.TextOut(x, y, text);
    canvas.brush.style = oldBrush;
    canvas.font.name = oldName;
    canvas.font.size = oldSize;
}

void DrawShadowText(TColor textColor, TColor shadowColor, int x, int y, platform::Bitmap& bitmap, const std::string& text)
{
    // Uses the canvas's current font and brush and leaves the font colour at textColor.
    Canvas& canvas = bitmap.canvas();
    canvas.font.color = shadowColor;
    canvas.TextOut(x + 1, y + 1, text);
    canvas.font.color = textColor;
    canvas.TextOut(x, y, text);
}

void DrawColorSegments(platform::Bitmap& bitmap, int x, int y, int filledCount, const TNumberList<int>& segmentColors, int count)
{
    Canvas& canvas = bitmap.canvas();
    const platform::Pen oldPen = canvas.pen;
    const BrushStyle oldBrush = canvas.brush.style;
    canvas.pen.width = 1;
    canvas.pen.style = platform::PenStyle::Solid;
    canvas.pen.color = colors::Blue;
    // Each box is 21 pixels wide at a 20-pixel step, so neighbours share a one-pixel edge: box 0
    // spans x to x + 21, box 1 x + 20 to x + 41.
    for (int i = 0; i < count; ++i) {
        // Filled box i reads value i of segmentColors, so the list needs one value per filled box;
        // the boxes after filledCount are outlines only.
        if (i < filledCount) {
            canvas.brush.style = BrushStyle::Solid;
            canvas.brush.color = segmentColors.GetValue(i);
        } else {
            canvas.brush.style = BrushStyle::Clear;
        }
        canvas.Rectangle(x + 20 * i, y, x + 20 * i + 21, y + 10);
    }
    // Pen width and style and brush style are restored; the pen and brush colours stay as set
    // here.
    canvas.pen.width = oldPen.width;
    canvas.pen.style = oldPen.style;
    canvas.brush.style = oldBrush;
}

void DrawRatingBar(platform::Bitmap& bitmap, int x, int y, int filledCount, bool allRed)
{
    static constexpr int Orange = 0x0080FF;
    static constexpr int Yellow = 0x00FFFF;
    TNumberList<int> segmentColors;
    // Five segments, all red when allRed is set; filledCount 3 fills the first three and outlines
    // the last two.
    for (int color : {colors::Red, Orange, Yellow, Yellow, Yellow})
        segmentColors.Add(allRed ? colors::Red : color);
    DrawColorSegments(bitmap, x, y, filledCount, segmentColors, 5);
}

void CopyControlBounds(const Control& source, Control& target)
{
    // Position and size only; nothing else of the control is copied.
    target.Left = source.Left;
    target.Top = source.Top;
    target.Width = source.Width;
    target.Height = source.Height;
}
