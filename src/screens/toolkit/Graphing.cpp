/*
 * Draws a line graph into a caller's bitmap and keeps a record of where its labels landed. Draw
 * binds the bitmap and its canvas for that one call only, because every helper dereferences
 * canvas_ without checking it. Draw then fills the background and draws the grid, axes, captions
 * and title. When there is a scale, it also draws each series with its shadow and markers, and
 * then the value labels. PlacePointLabels stacks the value labels upwards so they don't overlap.
 * DrawAllPointLabels shrinks the font, or shifts the whole pile down, until the labels stay clear
 * of the title and the top edge.
 */
#include "screens/toolkit/Graphing.h"

#include <QPainter>
#include <algorithm>

#include "platform/drawing/Bitmap.h"
#include "platform/drawing/Canvas.h"
#include "util/Numbers.h"

using platform::BrushStyle;
using platform::Canvas;

namespace {
// Draw sets this as the bitmap's key colour, so whatever is painted in it, such as the default
// background, shows through.
constexpr TColor Magenta = 0xFF00FF;
// Value labels shrink no further: below it the figures are no longer legible.
constexpr int SmallestLabelSize = 6;
}  // namespace

TGraphing::TGraphing() = default;

TGraphing::~TGraphing() = default;

void TGraphing::AddLine(std::unique_ptr<TGraphLine> line)
{
    lines_.push_back(std::move(line));
}

TGraphLine& TGraphing::AddLine()
{
    lines_.push_back(std::make_unique<TGraphLine>());
    return *lines_.back();
}

bool TGraphing::HasScale() const
{
    // Guards every division below: the pixels-per-unit calculations divide by the ranges, and the
    // grid labels divide by the division counts.
    return XMaximum - XMinimum > 0 && YMaximum - YMinimum > 0 && XDivisions > 0 && YDivisions > 0;
}

double TGraphing::yPixelsPerUnit() const
{
    // For example, Height 100 with margins 40 and 20 leaves a 40-pixel plot; over 0..10 that is 4
    // pixels per unit.
    return static_cast<double>(Height - TopMargin - BottomMargin) / (YMaximum - YMinimum);
}

double TGraphing::xPixelsPerUnit() const
{
    return static_cast<double>(Width - LeftMargin - RightMargin) / (XMaximum - XMinimum);
}

int TGraphing::PixelX(int x) const
{
    // For example, Width 100 with margins 40 and 10 over 0..10 gives 5 pixels per unit, so x = 5
    // lands at 40 + 2 + 25 = 67.
    return static_cast<int>(LeftMargin + 2 + x * xPixelsPerUnit());
}

int TGraphing::PixelY(int y) const
{
    // y grows upwards from the bottom margin's line. At 4 pixels per unit with Height 100 and
    // BottomMargin 20, y = 10 gives 80 - 40 = 40, which is the top margin.
    return static_cast<int>((Height - BottomMargin) - y * yPixelsPerUnit());
}

void TGraphing::Draw(platform::Bitmap* bitmap, const std::string& fontName)
{
    if (!bitmap)
        return;
    bitmap->Transparent = true;  // keyed: text and shapes are drawn hard-edged
    bitmap->SetTransparentColor(Magenta);
    // Valid only until the end of this call; they are reset below so that no pointer to the
    // caller's bitmap outlives Draw.
    bitmap_ = bitmap;
    canvas_ = &bitmap->canvas();
    canvas_->font.name = fontName;
    // One resize: an empty picture given its height alone would lose it again.
    bitmap->SetSize(Width, Height);
    // Cleared so that LabelBoxes and GridLabels describe only this drawing.
    labelBoxes_.clear();
    gridLabels_.clear();

    // Drawing the lines leaves the last series' colour on the pen; the caller's pen colour is put
    // back afterwards.
    const TColor penColor = canvas_->pen.color;
    DrawBackground();
    if (HasScale()) {
        DrawLines();
        DrawAllPointLabels();
    }
    canvas_->pen.color = penColor;
    canvas_ = nullptr;
    bitmap_ = nullptr;
}

void TGraphing::DrawBackground()
{
    Canvas& canvas = *canvas_;
    // Brush colour and pen are restored below, but the brush style is left Clear.
    const TColor brushColor = canvas.brush.color;
    const TColor penColor = canvas.pen.color;
    const int penWidth = canvas.pen.width;
    canvas.brush.color = BackgroundColor;
    canvas.brush.style = BrushStyle::Solid;
    canvas.FillRect(0, 0, Width, Height);
    DrawGrid();
    canvas.brush.style = BrushStyle::Clear;
    // Centred across the top, with its top at half its own height plus one. DrawAllPointLabels
    // rebuilds this same rectangle to keep the labels off it.
    canvas.TextOut(Width / 2 - canvas.TextWidth(Title) / 2, canvas.TextHeight(Title) / 2 + 1, Title);
    canvas.brush.color = brushColor;
    canvas.pen.color = penColor;
    canvas.pen.width = penWidth;
}

void TGraphing::DrawGrid()
{
    Canvas& canvas = *canvas_;
    canvas.pen.color = GridColor;
    canvas.pen.width = 1;
    canvas.font.color = colors::White;
    canvas.brush.style = BrushStyle::Clear;
    const int bottom = Height - BottomMargin;
    const int right = Width - RightMargin;

    if (HasScale()) {
        // One division in pixels. For example, a range of 0..10 split into 2 divisions at 4 pixels
        // per unit gives 20 pixels. Row 0 lies on the top margin and carries YMaximum.
        const double yStep = static_cast<double>(YMaximum - YMinimum) / YDivisions * yPixelsPerUnit();
        for (int i = 0; i < YDivisions; ++i) {
            // Integer division: with YMaximum 10 and 3 divisions the labels read 10, 7 and 4.
            const std::string label = std::to_string(YMaximum - (YMaximum / YDivisions) * i);
            const int y = TopMargin + static_cast<int>(i * yStep);
            // With labels, the grid line starts 4 pixels left of the axis as a tick, and its label
            // is right-aligned to that start and centred on the line.
            const int start = ShowYLabels ? LeftMargin - 4 : LeftMargin;
            if (ShowYLabels) {
                gridLabels_.push_back({label, start - canvas.TextWidth(label), y - canvas.TextHeight(label) / 2});
                canvas.TextOut(gridLabels_.back().x, gridLabels_.back().y, label);
            }
            canvas.MoveTo(start, y);
            canvas.LineTo(right, y);
        }
        if (ShowXLabels) {
            const double xStep = static_cast<double>(XMaximum - XMinimum) / XDivisions * xPixelsPerUnit();
            for (int j = 0; j < XDivisions; ++j) {
                const std::string label = std::to_string(XMaximum - (XMaximum / XDivisions) * j);
                // Columns are counted leftwards from the right edge, so column 0 carries XMaximum.
                // Each column gets only a 4-pixel tick below the axis, not a full grid line.
                const int x = right - static_cast<int>(j * xStep);
                gridLabels_.push_back({label, x, bottom + canvas.TextHeight(label) / 2 - 3});
                canvas.TextOut(x, gridLabels_.back().y, label);
                canvas.MoveTo(x, bottom);
                canvas.LineTo(x, bottom + 4);
            }
        }
    }

    // The axes are drawn after the grid so they lie on top of it.
    canvas.pen.color = AxisColor;
    canvas.pen.width = 1;
    canvas.MoveTo(LeftMargin, TopMargin);
    canvas.LineTo(LeftMargin, bottom);
    canvas.LineTo(right, bottom);

    canvas.TextOut(Width / 2 - canvas.TextWidth(XCaption) / 2,
                   Height - BottomMargin / 2 - canvas.TextHeight(XCaption) / 2, XCaption);
    DrawYCaption();
}

// The y caption reads upwards in "MS Sans Serif" at the canvas font's height and slant; its
// baseline start is at (left / 2 - caption height, height / 2 + caption width / 2).
void TGraphing::DrawYCaption()
{
    if (YCaption.empty())
        return;
    Canvas& canvas = *canvas_;
    FontSpec font = canvas.font;
    font.name = "MS Sans Serif";
    const int captionWidth = CurrentTextMeasure().TextWidth(YCaption, font);
    const int captionHeight = CurrentTextMeasure().TextHeight(YCaption, font);
    // For example, LeftMargin 40 and a caption 13 pixels high put the baseline start at x = 20 -
    // 13 = 7.
    const int x = LeftMargin / 2 - captionHeight;
    const int y = Height / 2 + captionWidth / 2;
    const QFont qfont = MakeQFont(font, false);
    QPainter painter(&bitmap_->Image());
    // Blended edge pixels against the magenta background would not match the key colour and would
    // show as a tinted fringe.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setFont(qfont);
    painter.setPen(ToQColor(font.color));
    painter.translate(x, y);
    painter.rotate(-90);
    // The text cell's top edge lies along x: the glyphs extend to the right of it.
    painter.drawText(0, QFontMetrics(qfont).ascent(), QString::fromStdString(YCaption));
}

void TGraphing::DrawLines()
{
    for (const auto& line : lines_) {
        // The shadow goes first so the line covers it and only its one-pixel offset shows.
        DrawLineShadow(*line);
        DrawLine(*line);
    }
}

void TGraphing::DrawLineShadow(const TGraphLine& line)
{
    if (!line.ShadowOn || line.GetPointCount() == 0)
        return;
    Canvas& canvas = *canvas_;
    canvas.pen.color = line.ShadowColor;
    canvas.pen.width = 1;
    // The shadow starts from near the origin, like the line itself, and runs one pixel down and
    // right of each of the line's points.
    canvas.MoveTo(LeftMargin + 3, Height - BottomMargin - 2);
    for (int i = 0; i < line.GetPointCount(); ++i) {
        const TGraphPoint point = line.GetPoint(i);
        canvas.LineTo(PixelX(point.x) + 1, PixelY(point.y) + 1);
    }
}

void TGraphing::DrawLine(const TGraphLine& line)
{
    if (line.GetPointCount() == 0)
        return;
    Canvas& canvas = *canvas_;
    canvas.pen.color = line.Color;
    canvas.pen.width = line.Width;
    canvas.brush.color = line.Color;
    canvas.brush.style = BrushStyle::Solid;
    canvas.MoveTo(LeftMargin + 2, Height - BottomMargin - 2);
    for (int i = 0; i < line.GetPointCount(); ++i) {
        const TGraphPoint point = line.GetPoint(i);
        canvas.LineTo(PixelX(point.x), PixelY(point.y));
    }
    if (!ShowPointMarkers)
        return;
    // Markers use a thin black outline filled with the line-coloured solid brush set above; the
    // line's pen is restored after them.
    const platform::Pen linePen = canvas.pen;
    canvas.pen.color = colors::Black;
    canvas.pen.width = 1;
    for (int i = 0; i < line.GetPointCount(); ++i) {
        const TGraphPoint point = line.GetPoint(i);
        const int px = PixelX(point.x), py = PixelY(point.y);
        canvas.RoundRect(px - 3, py - 3, px + 3, py + 3, 6, 6);
    }
    canvas.pen = linePen;
}

std::string TGraphing::PointLabel(double value, double previous, bool first)
{
    std::string label = FormatGeneralNumber(value);
    // The first point has no change. A change that rounds to 0.0, such as 0.04, adds nothing; 12.5
    // after 10 adds a change of 2.5.
    const double change = RoundToDecimals(value - (first ? value : previous), 1);
    if (!first && change != 0.0)
        label += " (" + FormatSignedNumber(change, false, "") + ")";
    return label;
}

void TGraphing::DrawAllPointLabels()
{
    Canvas& canvas = *canvas_;
    const FontSpec savedFont = canvas.font;
    const BrushStyle savedStyle = canvas.brush.style;
    // The title was written in the canvas font; the labels stay off it and inside the bitmap.
    const int titleWidth = canvas.TextWidth(Title);
    const int titleHeight = canvas.TextHeight(Title);
    const QRect title = Title.empty() ? QRect()
                                      : QRect(Width / 2 - titleWidth / 2, titleHeight / 2 + 1, titleWidth, titleHeight);
    // A box clashes when it rises above the bitmap's top or touches the title; with no title, only
    // the top counts.
    auto clash = [&](const QRect& box) { return box.top() < 0 || (!title.isNull() && box.intersects(title)); };
    auto anyClash = [&](const std::vector<PlacedLabel>& placed) {
        return std::any_of(placed.begin(), placed.end(), [&](const PlacedLabel& l) { return clash(l.box); });
    };

    // Labels that pile up over the title are set a point smaller until they fit below it.
    FontSpec font = savedFont;
    std::vector<PlacedLabel> placed = PlacePointLabels(font);
    // Each smaller size re-places every label from scratch. For example, starting at size 9, sizes
    // 8, 7 and 6 are tried before giving up.
    while (anyClash(placed) && font.size > SmallestLabelSize) {
        --font.size;
        placed = PlacePointLabels(font);
    }
    if (anyClash(placed)) {
        // Still too many at the smallest size: the pile moves down as one, as far as the bitmap
        // lets it, so the labels stay apart and readable.
        int needed = 0;
        int lowest = 0;
        for (const PlacedLabel& l : placed) {
            if (l.box.top() < 0)
                needed = std::max(needed, -l.box.top());
            if (!title.isNull() && l.box.intersects(title))
                needed = std::max(needed, title.bottom() + 1 - l.box.top());
            lowest = std::max(lowest, l.box.bottom());
        }
        // The shift is limited so the lowest box stays inside the bitmap. With Height 100 and
        // lowest 97 it is 2, and the clash remains. The outer max keeps the pile from ever moving
        // up.
        const int shift = std::max(0, std::min(needed, Height - 1 - lowest));
        for (PlacedLabel& l : placed)
            l.box.translate(0, shift);
    }

    canvas.font = font;
    canvas.brush.style = BrushStyle::Clear;
    for (const PlacedLabel& l : placed) {
        // Recorded after any shift, as drawn.
        labelBoxes_.push_back(l.box);
        // A black copy one pixel down and right serves as the label's shadow; the series colour is
        // drawn on top of it.
        canvas.font.color = colors::Black;
        canvas.TextOut(l.box.left() + 1, l.box.top() + 1, l.text);
        canvas.font.color = l.color;
        canvas.TextOut(l.box.left(), l.box.top(), l.text);
    }
    canvas.font = savedFont;
    canvas.brush.style = savedStyle;
}

// Every series' labels in order, each pushed up off the ones placed before it (across series),
// then kept inside the bitmap's right edge.
std::vector<TGraphing::PlacedLabel> TGraphing::PlacePointLabels(const FontSpec& font) const
{
    const TextMeasure& measure = CurrentTextMeasure();
    std::vector<PlacedLabel> placed;
    std::vector<QRect> taken;
    for (const auto& line : lines_) {
        const int count = line->GetPointCount();
        // With LabelLastPointOnly only the last index is visited; an empty series starts at -1 and
        // visits nothing.
        for (int i = LabelLastPointOnly ? count - 1 : 0; i >= 0 && i < count; ++i) {
            const TGraphPoint point = line->GetPoint(i);
            const std::string label = PointLabel(point.value, i > 0 ? line->GetPoint(i - 1).value : 0.0, i == 0);
            const int labelWidth = measure.TextWidth(label, font);
            const int labelHeight = measure.TextHeight(label, font);
            // The same positions as PixelX and PixelY, but kept fractional until the box is built.
            const double px = LeftMargin + 2 + point.x * xPixelsPerUnit();
            const double py = (Height - BottomMargin) - point.y * yPixelsPerUnit();
            // The box starts 4 pixels right of the point and is roughly centred on it. For
            // example, py 60 and height 12 give top 65 - 12 = 53.
            QRect box(static_cast<int>(px) + 4, static_cast<int>(py + labelHeight * 0.5 - 1) - labelHeight, labelWidth,
                      labelHeight);
            auto overlapsTaken = [&] {
                for (const QRect& other : taken)
                    if (box.intersects(other))
                        return true;
                return false;
            };
            // Rises one pixel at a time past every box taken so far, including those of earlier
            // series. It may rise above 0, which DrawAllPointLabels then resolves.
            while (overlapsTaken())
                box.translate(0, -1);
            // Taken is recorded before the right-edge shift, so later labels avoid the unshifted
            // position.
            taken.push_back(box);
            // For example, with Width 100 and a label 30 wide at left 75, the box moves left to
            // 68, where 68 + 30 = 98 stays below 99.
            while (box.left() + labelWidth >= Width - 1)
                box.translate(-1, 0);
            placed.push_back({box, label, line->Color});
        }
    }
    return placed;
}
