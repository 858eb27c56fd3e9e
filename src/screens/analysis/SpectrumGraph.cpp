/*
 * Draws a small strip for a left-right scale: a black frame, a colour ramp from each end fading to
 * white in the middle, a title and labels, the unit's centre bar (with an optional party centre
 * bar) and one arrow marker per candidate. PlaceSpectrum centres the strip in the bitmap, and
 * every drawing step reads that placement. SpectrumScaleX maps a 1..n position to x. Markers whose
 * positions share a whole part are drawn lower, stacked by their count. DrawSpectrumGraph runs the
 * steps in an order where later drawing covers earlier.
 */
#include "screens/analysis/SpectrumGraph.h"

#include <algorithm>

#include "data/Issue.h"
#include "data/Leader.h"
#include "data/Party.h"
#include "game/GameXml.h"
#include "platform/drawing/Bitmap.h"
#include "platform/drawing/Canvas.h"

SpectrumPlace PlaceSpectrum(int bitmapWidth, int bitmapHeight, int W, int H, int n)
{
    // Example: a 300 × 100 bitmap and a 200 × 40 graph give x0 50 and y0 30.
    return {(bitmapWidth - W) / 2, (bitmapHeight - H) / 2, W, H, n};
}

int SpectrumScaleX(const SpectrumPlace& place, double v)
{
    if (place.n <= 1)
        return place.x0;
    // Example: x0 50, W 200, n 7 and v 4 give 50 + 3 × 200 / 6 = 150, the middle; v 1 gives x0 and
    // v 7 gives x0 + W.
    return static_cast<int>(place.x0 + (v - 1.0) * place.W / (place.n - 1));
}

int SpectrumMarkerY(const SpectrumPlace& place, int count, int s)
{
    // Example: count 2, s 10, H 40 and y0 30 give 9 + 20 + 30 - 5 = 54; each extra marker at a
    // position moves them all lower by about half a size.
    return (count * (s - 1)) / 2 + place.H / 2 + place.y0 - 5;
}

std::vector<QPoint> SpectrumMarkerPolygon(int x, int y, int s)
{
    // Example with s 9: the base runs from x - 9 to x + 9 at y + 9, and the notch rises to y + 6
    // between x - 3 and x + 3.
    const int twoThirds = 2 * s / 3;
    const int third = s / 3;
    return {{x, y},
            {x + s, y + s},
            {x + s - twoThirds, y + s},
            {x, y + s - third},
            {x - s + twoThirds, y + s},
            {x - s, y + s},
            {x, y}};
}

std::vector<QPoint> SpectrumCenterBarPolygon(const SpectrumPlace& place, int x)
{
    // The bar starts 2 pixels above the frame and ends 4 below its height, so its flared ends
    // stand outside the graph.
    const int y = place.y0 - 2;
    const int H = place.H;
    return {{x - 4, y},         {x + 4, y},         {x + 2, y + 2},     {x + 2, y + 2 + H}, {x + 4, y + 4 + H},
            {x - 4, y + 4 + H}, {x - 2, y + 2 + H}, {x - 2, y + 2},     {x - 4, y}};
}

TColor BlendTowardWhite(TColor color, int k, int half)
{
    if (half <= 0)
        return color;
    TColor result = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const int b = (color >> shift) & 0xFF;
        // Example: a byte of 64 with k 1 and half 2 becomes 64 + 191 / 2 = 159; k equal to half
        // gives 255. Only the low three bytes are kept.
        const int blended = std::min(255, b + (255 - b) * k / half);
        result |= blended << shift;
    }
    return result;
}

void DrawSpectrumBackground(platform::Canvas& canvas, const SpectrumPlace& place)
{
    canvas.brush.style = platform::BrushStyle::Solid;
    canvas.brush.color = colors::Black;
    canvas.FrameRect(place.x0, place.y0, place.x0 + place.W, place.y0 + place.H);
}

void DrawSpectrumAxis(platform::Canvas& canvas, const SpectrumPlace& place, TColor leftColour, TColor rightColour)
{
    canvas.pen.width = 1;
    canvas.pen.style = platform::PenStyle::Solid;
    // Example W 200: the left ramp covers x0 + 1 to x0 + 102 and the right ramp x0 + 198 down to
    // x0 + 102.
    const int half = place.W / 2;
    auto column = [&](int x, TColor color) {
        canvas.pen.color = color;
        canvas.MoveTo(x, place.y0 + 1);
        canvas.LineTo(x, place.y0 + place.H - 2);
    };
    for (int i = 0; i <= half + 1; ++i)
        column(place.x0 + 1 + i, BlendTowardWhite(leftColour, i, half));
    // Drawn second, so the column both parts reach keeps the right end's colour.
    for (int i = half + 2; i <= place.W - 2; ++i)
        column(place.x0 + place.W + half - i, BlendTowardWhite(rightColour, i - half, half));
}

void DrawSpectrumTitle(platform::Canvas& canvas, const SpectrumPlace& place, const TIssue* issue, TColor titleColour)
{
    const std::string title = issue ? issue->name : std::string();
    canvas.font.color = titleColour;
    canvas.brush.style = platform::BrushStyle::Clear;
    // Centred over the graph 20 pixels above it; the clear brush leaves no box behind the text.
    // Without an issue the title is empty.
    canvas.TextOut(place.x0 + place.W / 2 - canvas.TextWidth(title) / 2, place.y0 - 20, title);
}

void DrawSpectrumAxisLabels(platform::Canvas& canvas, const SpectrumPlace& place, const StringList* names)
{
    if (!names || names->size() < 2)
        return;
    // Fewer than two names leave no step to divide by. Example: W 200 with 7 names gives a step of
    // 33, so the last label is centred at x0 + 198.
    const int step = place.W / (static_cast<int>(names->size()) - 1);
    canvas.brush.style = platform::BrushStyle::Clear;
    for (std::size_t i = 0; i < names->size(); ++i) {
        const std::string& name = (*names)[i];
        canvas.TextOut(place.x0 + static_cast<int>(i) * step - canvas.TextWidth(name) / 2, place.y0 + place.H + 10,
                       name);
    }
}

void DrawSpectrumCenterBars(platform::Canvas& canvas, const SpectrumPlace& place, double centre, bool showPartyCentre,
                            double partyCentre, TColor partyCentreColour)
{
    canvas.pen.color = colors::Black;
    canvas.pen.style = platform::PenStyle::Solid;
    canvas.brush.style = platform::BrushStyle::Solid;
    // The party bar goes first, so where both bars coincide the white centre bar stays on top.
    if (showPartyCentre) {
        canvas.brush.color = partyCentreColour;
        canvas.Polygon(SpectrumCenterBarPolygon(place, SpectrumScaleX(place, partyCentre)));
    }
    canvas.brush.color = colors::White;
    canvas.Polygon(SpectrumCenterBarPolygon(place, SpectrumScaleX(place, centre)));
}

void DrawSpectrumPartyMarkers(const TGameXml* game, platform::Canvas& canvas, const SpectrumPlace& place,
                              const std::vector<TLeader*>& candidates, const TIssue* issue, int s, bool weighted)
{
    auto valueOf = [&](const TLeader* candidate) -> double {
        if (issue) {
            const TIssue* entry = candidate->FindIssuePosition(issue->key);
            return entry ? entry->position : 0.0;
        }
        if (weighted && game)
            return game->getSpectrumPosition(candidate->owner);
        return candidate->AveragePosition();
    };
    // At least 8 slots, one per whole position 0..n (n at least 7).
    std::vector<int> counts(static_cast<std::size_t>(std::max(place.n, 7)) + 1, 0);
    auto slot = [&](double v) -> int& {
        // The whole part is clamped, so with 8 slots 3.8 counts in slot 3, -1 in slot 0 and 9 in
        // slot 7.
        const int p = std::clamp(static_cast<int>(v), 0, static_cast<int>(counts.size()) - 1);
        return counts[static_cast<std::size_t>(p)];
    };
    for (const TLeader* candidate : candidates)
        ++slot(valueOf(candidate));

    canvas.pen.color = colors::Black;
    canvas.pen.style = platform::PenStyle::Solid;
    canvas.brush.style = platform::BrushStyle::Solid;
    auto marker = [&](double v, TColor fill) {
        // The weighted position stands on the same scale as the centre bar.
        const int x = SpectrumScaleX(place, v);
        const int y = SpectrumMarkerY(place, slot(v), s);
        canvas.brush.color = fill;
        canvas.Polygon(SpectrumMarkerPolygon(x, y, s));
    };
    for (const TLeader* candidate : candidates) {
        marker(valueOf(candidate), candidate->party ? candidate->party->mediumColour : colors::White);
        if (!issue)
            continue;
        const TIssue* entry = candidate->FindIssuePosition(issue->key);
        // A candidate who has moved on the issue also gets a marker in a fixed colour at the
        // starting position, counted first so that slot stacks lower.
        if (entry && entry->startPosition != entry->position) {
            ++slot(entry->startPosition);
            marker(entry->startPosition, 0x808080);
        }
    }
}

void DrawSpectrumGraph(const TGameXml* game, platform::Bitmap& bitmap, int W, int H, int n,
                       const std::vector<TLeader*>& candidates, const TIssue* issue, const StringList* names,
                       TColor titleColour, int s, TColor leftColour, TColor rightColour, double centre,
                       bool showPartyCentre, double partyCentre, TColor partyCentreColour, bool weighted)
{
    // Drawn in this order so the markers come last and cover the bars, the ramp and the frame.
    const SpectrumPlace place = PlaceSpectrum(bitmap.Width(), bitmap.Height(), W, H, n);
    platform::Canvas& canvas = bitmap.canvas();
    DrawSpectrumBackground(canvas, place);
    DrawSpectrumAxis(canvas, place, leftColour, rightColour);
    DrawSpectrumTitle(canvas, place, issue, titleColour);
    DrawSpectrumAxisLabels(canvas, place, names);
    DrawSpectrumCenterBars(canvas, place, centre, showPartyCentre, partyCentre, partyCentreColour);
    DrawSpectrumPartyMarkers(game, canvas, place, candidates, issue, s, weighted);
}
