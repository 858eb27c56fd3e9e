/*
 * Loads the two tiling patterns and the button pictures for the screens, places controls against
 * the form's edges, and paints each screen's frame. Both DrawScreenFrame overloads (a whole form)
 * and both DrawScreenFrame2 overloads (one column) reduce to drawFrame. drawFrame tiles the bands
 * and the inner area through fillWith, then outlines the inner area in FrameColor. The patterns
 * are filled only by LoadPatterns, so it must run before any frame is drawn.
 */
#include "screens/main/MainGraphics.h"

#include "platform/drawing/Bitmap.h"
#include "platform/drawing/Canvas.h"
#include "platform/Form.h"
#include "platform/drawing/ImageList.h"
#include "screens/toolkit/Control.h"
#include "screens/main/MainMap.h"
#include "screens/toolkit/ToolkitShapes.h"

using platform::BrushStyle;
using platform::Canvas;

MainGraphics::MainGraphics(platform::Form* owner)
    : owner_(owner), bandPattern_(std::make_unique<platform::Bitmap>()), innerPattern_(std::make_unique<platform::Bitmap>())
{
}

MainGraphics::~MainGraphics() = default;

void MainGraphics::LoadPatterns(const std::string& bandFile, const std::string& innerFile)
{
    bandPattern_->LoadFromFile(bandFile);
    innerPattern_->LoadFromFile(innerFile);
}

bool MainGraphics::LoadImageList(platform::ImageList& list, int width, int height, const StringList& names,
                                 const std::string& folder, bool masked, const std::string& suffix)
{
    for (const std::string& name : names) {
        platform::Bitmap picture;
        picture.LoadFromFile(folder + name + suffix);
        const int oldWidth = picture.Width();
        const int oldHeight = picture.Height();
        if (oldWidth != width || oldHeight != height) {
            // Read before SetSize, because the top-left pixel survives any resize and supplies the
            // colour for the new area.
            const TColor corner = picture.Pixel(0, 0);
            picture.SetSize(width, height);
            // Only a grown side adds area: 30×20 fitted to 32×32 grows, while 40×40 fitted to
            // 32×32 is only cropped.
            if (width > oldWidth || height > oldHeight) {
                // The new area is one white region from the bottom-right corner: give it the
                // picture's own transparent colour.
                Canvas& canvas = picture.canvas();
                canvas.brush.style = BrushStyle::Solid;
                canvas.brush.color = corner;
                // Surface mode repaints, in the corner colour, the area connected to the
                // bottom-right pixel that shares its colour. That pixel lies in the new area
                // whenever either side grew.
                canvas.FloodFill(width - 1, height - 1, picture.Pixel(width - 1, height - 1), platform::FillMode::Surface);
            }
        }
        list.Add(picture, masked);
    }
    return true;
}

void MainGraphics::SetImageFromList(Control& image, const platform::ImageList& list, int index)
{
    list.GetBitmap(index, image.Picture);
}

void MainGraphics::PlaceRightTop(Control& control, const platform::Form& form, int margin)
{
    // On a 640-wide form, an 80-wide control with margin 5 gets Left = 640 − 20 − 80 − 5 = 535.
    control.Left = form.width() - RightBandWidth - control.Width - margin;
    control.Top = 8;
}

void MainGraphics::PlaceRightTop2(Control& control, const platform::Form& form, int margin)
{
    PlaceRightTop(control, form, margin);
}

void MainGraphics::PlaceLabel(Control& label, const platform::Form& form, int x)
{
    label.SetFontColor(colors::White);
    label.SetCaption("");
    label.Left = SideBandWidth + x + 4;
    // Centres the label in the footer band, 2 pixels higher: a 16-high label on a 480-high form
    // gets Top = 480 − 15 − 8 − 2 = 455.
    label.Top = form.height() - FooterBandHeight / 2 - label.Height / 2 - 2;
}

void MainGraphics::fillWith(Canvas& canvas, platform::Bitmap& pattern, int x1, int y1, int x2, int y2)
{
    canvas.brush.SetPattern(pattern);
    canvas.FillRect(x1, y1, x2, y2);
    // Cleared so that later fills on this canvas do not keep tiling the pattern.
    canvas.brush.ClearPattern();
}

// The bands, the inner area and the frame line around the inner area from left to right; the
// title band spans titleLeft to titleRight.
void MainGraphics::drawFrame(Canvas& canvas, bool drawBands, bool fillInner, int h, int left, int right, int titleLeft,
                             int titleRight)
{
    if (drawBands) {
        // The left band spans the full height, the right band starts below the title band, and the
        // footer runs between the side bands.
        fillWith(canvas, *bandPattern_, left - SideBandWidth, 0, left, h);
        fillWith(canvas, *bandPattern_, titleLeft, 0, titleRight, TitleBandHeight);
        fillWith(canvas, *bandPattern_, right, TitleBandHeight, right + RightBandWidth, h);
        fillWith(canvas, *bandPattern_, left, h - FooterBandHeight, right, h);
    }
    if (fillInner)
        fillWith(canvas, *innerPattern_, left, TitleBandHeight, right, h - FooterBandHeight);
    canvas.brush.style = BrushStyle::Solid;
    canvas.brush.color = FrameColor;
    canvas.FrameRect(left, TitleBandHeight, right, h - FooterBandHeight);
}

// Example: 640×480 gives left 20 and right 620, an inner area from (20, 37) to (620, 450), and a
// title band across the whole width.
void MainGraphics::DrawScreenFrame(Canvas& canvas, bool drawBands, bool fillInner, int w, int h)
{
    // The title band starts at x = 0: the left band lies under its first 20 pixels anyway.
    drawFrame(canvas, drawBands, fillInner, h, SideBandWidth, w - RightBandWidth, 0, w);
}

void MainGraphics::DrawScreenFrame(Canvas& canvas, bool drawBands, bool fillInner, const platform::Form& form)
{
    DrawScreenFrame(canvas, drawBands, fillInner, form.width(), form.height());
}

void MainGraphics::DrawScreenFrame2(Canvas& canvas, bool drawBands, bool fillInner, int h, int left, int columnWidth)
{
    // The side bands lie just outside the column: left 100 with width 400 puts them over 80–100
    // and 500–520, with the title band over 100–500.
    drawFrame(canvas, drawBands, fillInner, h, left, left + columnWidth, left, left + columnWidth);
}

void MainGraphics::DrawScreenFrame2(Canvas& canvas, bool drawBands, bool fillInner, const platform::Form& form, int left,
                                    int columnWidth)
{
    DrawScreenFrame2(canvas, drawBands, fillInner, form.height(), left, columnWidth);
}
