/*
 * Shapes and decorates the painted screens: it centres forms and controls, builds the cut-corner
 * and tabbed outlines that serve both as window masks and, pulled in by a pixel, as blue borders
 * drawn over them, and paints titles, panels and bars. Each Set...Region function and its
 * Draw...Border function take the same form size, so the border follows the mask's outline.
 */
#include "screens/toolkit/ToolkitShapes.h"

#include <string>

#include "platform/drawing/Bitmap.h"
#include "platform/drawing/Canvas.h"
#include "platform/Dialogs.h"
#include "platform/Form.h"
#include "platform/drawing/Regions.h"
#include "screens/toolkit/Control.h"

using platform::BrushStyle;
using platform::Canvas;
using platform::PenStyle;

namespace {
// The points come by value, so closing the polygon by repeating the first point leaves the
// caller's list alone; the clear brush leaves the inside unpainted.
void outline(Canvas& canvas, std::vector<QPoint> points)
{
    canvas.pen = platform::Pen{colors::Blue, 2, PenStyle::Solid};
    canvas.brush.style = BrushStyle::Clear;
    points.push_back(points.front());
    canvas.Polygon(points);
}
}  // namespace

void CenterFormOnScreen(platform::Form& form)
{
    const QSize desktop = platform::DesktopSize();
    const int top = desktop.height() / 2 - form.height() / 2;
    const int left = desktop.width() / 2 - form.width() / 2;
    // On a 1920 by 1080 desktop an 800 by 600 form goes to (560, 240); a form larger than the
    // desktop gets a negative offset, clamped to 0.
    form.move(std::max(0, left), std::max(0, top));
}

void CenterControlHorizontally(Control& control, const platform::Form& form)
{
    control.Left = form.width() / 2 - control.Width / 2;
}

std::vector<QPoint> CutCornerPolygon(int w, int h)
{
    return {{0, 10}, {10, 0}, {w - 10, 0}, {w, 10}, {w, h - 10}, {w - 10, h}, {10, h}, {0, h - 10}};
}

void SetCutCornerFormRegion(platform::Form& form)
{
    form.setMask(platform::PolygonRegion(CutCornerPolygon(form.width(), form.height())));
    form.update();
}

void DrawCutCornerBorder(int w, int h, Canvas& canvas)
{
    // The same octagon with the right and bottom edges at w - 1 and h - 1 and the far cuts from w
    // - 11 and h - 11, which keeps the outline inside the mask.
    outline(canvas, {{0, 10}, {10, 0}, {w - 11, 0}, {w - 1, 10}, {w - 1, h - 11}, {w - 11, h - 1}, {10, h - 1}, {0, h - 11}});
}

void DrawCutCornerBorder(const platform::Form& form, Canvas& canvas)
{
    DrawCutCornerBorder(form.width(), form.height(), canvas);
}

std::vector<QPoint> TabbedPolygon(int w, int h, int inset)
{
    const int l = inset;
    const int r = w - inset;
    // For width 600 and inset 60 the body runs from x = 60 to 540, the right tab reaches 590 and
    // the left tab 10; an inset under 50 puts the left tab at a negative x.
    return {{l, 10},       {l + 10, 0},   {r - 10, 0},   {r, 10},       {r, 150},      {r + 40, 150}, {r + 50, 160},
            {r + 50, 210}, {r + 40, 220}, {r, 220},      {r, h - 10},   {r - 10, h},   {l + 10, h},   {l, h - 10},
            {l, 220},      {l - 40, 220}, {l - 50, 210}, {l - 50, 160}, {l - 40, 150}, {l, 150}};
}

void SetTabbedFormRegion(platform::Form& form, int inset)
{
    form.setMask(platform::PolygonRegion(TabbedPolygon(form.width(), form.height(), inset)));
    form.update();
}

void DrawTabbedBorder(int w, int h, Canvas& canvas, int inset)
{
    // One pixel in on each side, with the tab rows at 151 and 219 instead of 150 and 220, which
    // keeps the border within TabbedPolygon's mask.
    const int l = inset + 1;
    const int r = w - inset - 1;
    const int b = h - 1;
    outline(canvas, {{l, 10},       {l + 10, 1},   {r - 10, 1},   {r, 10},       {r, 151},      {r + 40, 151}, {r + 50, 161},
                     {r + 50, 209}, {r + 40, 219}, {r, 219},      {r, b - 10},   {r - 10, b},   {l + 10, b},   {l, b - 10},
                     {l, 219},      {l - 40, 219}, {l - 50, 209}, {l - 50, 161}, {l - 40, 151}, {l, 151}});
}

void DrawTabbedBorder(const platform::Form& form, Canvas& canvas, int inset)
{
    DrawTabbedBorder(form.width(), form.height(), canvas, inset);
}

void DrawFormTitleBox(Canvas& canvas, const std::string& title, int formWidth)
{
    canvas.font.name = "Arial";
    canvas.font.size = 12;
    canvas.brush.style = BrushStyle::Clear;
    const int x = formWidth / 2 - canvas.TextWidth(title) / 2;
    const int y = 18 - canvas.TextHeight(title) / 2;
    canvas.font.color = colors::Navy;
    // The navy copy one pixel down and right goes first, so the white text over it leaves a
    // shadow; the text is centred vertically on y = 18.
    canvas.TextOut(x + 1, y + 1, title);
    canvas.font.color = colors::White;
    canvas.TextOut(x, y, title);
    canvas.pen.color = colors::Navy;
    canvas.brush.color = 0xD76B00;
}

void DrawRoundedPanel(Canvas& canvas, const Control& shape)
{
    canvas.brush.style = shape.Brush.style;
    canvas.brush.color = shape.Brush.color;
    canvas.pen.width = shape.Pen.width;
    canvas.pen.style = shape.Pen.style;
    canvas.pen.color = shape.Pen.color;
    const int right = shape.Left + shape.Width;
    const int bottom = shape.Top + shape.Height;
    switch (shape.Shape) {
    case ShapeKind::RoundRect:
        canvas.RoundRect(shape.Left, shape.Top, right, bottom, 10, 10);
        break;
    case ShapeKind::Rectangle:
        // An unfilled rectangle is traced as a closed polyline through right - 1 and bottom - 1,
        // the last pixels within the shape's width and height.
        if (shape.Brush.style == BrushStyle::Clear)
            canvas.Polyline({{shape.Left, shape.Top}, {right - 1, shape.Top}, {right - 1, bottom - 1},
                             {shape.Left, bottom - 1}, {shape.Left, shape.Top}});
        else
            canvas.Rectangle(shape.Left, shape.Top, right, bottom);
        break;
    case ShapeKind::Ellipse:
        break;
    }
}

void SetBarWidth(Control& bar, const Control& reference, int maximum, int value)
{
    if (value == 0 || maximum == 0) {
        bar.Width = 2;
        return;
    }
    // A reference of 200, maximum 10 and value 5 gives 200 / 10 * 5 - 1 = 99, the cast truncating
    // any fraction.
    bar.Width = static_cast<int>(static_cast<double>(reference.Width) / maximum * value - 1);
}

void DrawProgressBar(Canvas& canvas, int x, int y, int width, int height, int value, int maximum, TColor frameColor,
                     TColor backColor, TColor fillColor)
{
    canvas.brush.style = BrushStyle::Solid;
    canvas.brush.color = frameColor;
    canvas.FrameRect(x, y, x + width, y + height);
    canvas.brush.color = backColor;
    canvas.FillRect(x + 1, y + 1, x + width - 1, y + height - 1);
    if (value < 1 || maximum == 0)
        return;
    // For width 100, value 50 and maximum 100 the fill is 101 * 50 / 100 = 50.5, truncated to 50,
    // so the fill runs from x + 1 to x + 49.
    const int filled = static_cast<int>(static_cast<double>(width + 1) * value / maximum);
    canvas.brush.color = fillColor;
    canvas.FillRect(x + 1, y + 1, x + filled - 1, y + height - 1);
}

void StretchDrawBitmap(platform::Bitmap& bitmap, int width, int height)
{
    bitmap.canvas().StretchDraw(0, 0, width, height, bitmap);
    bitmap.SetSize(width, height);
}
