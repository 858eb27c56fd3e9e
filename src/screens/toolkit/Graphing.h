#pragma once
// Line graphs drawn into a bitmap: a title, axes with grid lines and integer labels, axis captions
// (the vertical one turned to read upwards), one polyline per series with an optional shadow and
// markers, and value labels that push each other upwards (set smaller when they would pile up
// over the title). The background colour, magenta, is the bitmap's transparent colour, so nothing
// on it is antialiased and only the drawn parts show when the caller copies the bitmap onto its
// screen.

#include <QRect>
#include <memory>
#include <string>
#include <vector>

#include "platform/drawing/Colors.h"
#include "platform/drawing/Fonts.h"

namespace platform {
class Bitmap;
class Canvas;
}  // namespace platform

struct TGraphPoint {
    int x = 0;
    int y = 0;
    double value = 0.0;
};

class TGraphLine {
public:
    void AddPoint(const TGraphPoint& point) { points_.push_back(point); }
    TGraphPoint GetPoint(int index) const { return points_.at(static_cast<size_t>(index)); }
    int GetPointCount() const { return static_cast<int>(points_.size()); }

    TColor Color = 0;
    TColor ShadowColor = 0;
    int ShadowOn = 1;
    int Width = 1;

private:
    std::vector<TGraphPoint> points_;
};

class TGraphing {
public:
    TGraphing();
    virtual ~TGraphing();
    TGraphing(const TGraphing&) = delete;
    TGraphing& operator=(const TGraphing&) = delete;

    // The graph owns the line from now on.
    void AddLine(std::unique_ptr<TGraphLine> line);
    TGraphLine& AddLine();
    int LineCount() const { return static_cast<int>(lines_.size()); }

    // Draws the whole graph into the bitmap, resized to Width by Height; null draws nothing.
    void Draw(platform::Bitmap* bitmap, const std::string& fontName);

    // Where a point is drawn (fractions truncated).
    int PixelX(int x) const;
    int PixelY(int y) const;
    // False when a range or a division count is not above 0: then only the background, axes,
    // captions and title are drawn.
    bool HasScale() const;

    int XMinimum = 0, XMaximum = 10;
    int YMinimum = 0, YMaximum = 10;
    int Width = 100, Height = 100;
    int XDivisions = 1, YDivisions = 1;
    TColor BackgroundColor = 0xFF00FF;
    std::string Title = "Graph Title";
    std::string XCaption = "X Axis";
    std::string YCaption = "Y Axis";
    int TopMargin = 40, LeftMargin = 40, BottomMargin = 20, RightMargin = 10;
    TColor GridColor = 0;
    TColor AxisColor = 0;
    bool ShowXLabels = true;
    bool ShowYLabels = true;
    bool LabelLastPointOnly = true;
    bool ShowPointMarkers = false;

    // The text of a point's value label: the value, and the change from the previous value
    // (rounded to one decimal) when there is one.
    static std::string PointLabel(double value, double previous, bool first);

    // What the last Draw wrote: the value-label boxes and the grid labels with their top-left
    // corners, in drawing order.
    struct GridLabel {
        std::string text;
        int x = 0;
        int y = 0;
    };
    const std::vector<QRect>& LabelBoxes() const { return labelBoxes_; }
    const std::vector<GridLabel>& GridLabels() const { return gridLabels_; }

private:
    double yPixelsPerUnit() const;
    double xPixelsPerUnit() const;
    void DrawBackground();
    void DrawGrid();
    void DrawYCaption();
    void DrawLines();
    void DrawLineShadow(const TGraphLine& line);
    void DrawLine(const TGraphLine& line);
    struct PlacedLabel {
        QRect box;
        std::string text;
        TColor color = 0;
    };
    void DrawAllPointLabels();
    std::vector<PlacedLabel> PlacePointLabels(const FontSpec& font) const;

    std::vector<std::unique_ptr<TGraphLine>> lines_;
    platform::Bitmap* bitmap_ = nullptr;
    platform::Canvas* canvas_ = nullptr;
    std::vector<QRect> labelBoxes_;
    std::vector<GridLabel> gridLabels_;
};
