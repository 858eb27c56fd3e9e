#pragma once
// The spectrum graph: a small strip showing, on the left-right scale of one issue (or of all
// issues together), where a unit's centre lies and where candidates stand. The caller fills the
// bitmap with its transparent colour first and copies it onto its back buffer afterwards.

#include <QPoint>
#include <string>
#include <vector>

#include "platform/drawing/Colors.h"
#include "util/TextLines.h"

class TGameXml;
class TIssue;
class TLeader;
namespace platform {
class Bitmap;
class Canvas;
}  // namespace platform

// Where the graph of W by H lies in the bitmap, and its scale of n positions.
struct SpectrumPlace {
    int x0 = 0;
    int y0 = 0;
    int W = 0;
    int H = 0;
    int n = 7;
};

// Centred in the bitmap (halves cut toward zero).
SpectrumPlace PlaceSpectrum(int bitmapWidth, int bitmapHeight, int W, int H, int n);
// The x of a position v on the 1..n scale: the whole part of x0 + (v - 1) x W / (n - 1).
int SpectrumScaleX(const SpectrumPlace& place, double v);
// The top of a marker when `count` markers share its whole position.
int SpectrumMarkerY(const SpectrumPlace& place, int count, int s);
// An arrowhead of size s pointing up from (x, y), with a notch in its base.
std::vector<QPoint> SpectrumMarkerPolygon(int x, int y, int s);
// A bar 4 pixels wide through the graph with flared ends, at x.
std::vector<QPoint> SpectrumCenterBarPolygon(const SpectrumPlace& place, int x);
// A colour moved toward white by k / half (each byte, whole numbers, at most 255).
TColor BlendTowardWhite(TColor color, int k, int half);

void DrawSpectrumBackground(platform::Canvas& canvas, const SpectrumPlace& place);
void DrawSpectrumAxis(platform::Canvas& canvas, const SpectrumPlace& place, TColor leftColour, TColor rightColour);
void DrawSpectrumTitle(platform::Canvas& canvas, const SpectrumPlace& place, const TIssue* issue, TColor titleColour);
void DrawSpectrumAxisLabels(platform::Canvas& canvas, const SpectrumPlace& place, const StringList* names);
void DrawSpectrumCenterBars(platform::Canvas& canvas, const SpectrumPlace& place, double centre, bool showPartyCentre,
                            double partyCentre, TColor partyCentreColour);
// Without an issue the game gives each candidate's weighted position (weighted set).
void DrawSpectrumPartyMarkers(const TGameXml* game, platform::Canvas& canvas, const SpectrumPlace& place,
                              const std::vector<TLeader*>& candidates, const TIssue* issue, int s, bool weighted);

// The whole graph, in the six steps above.
void DrawSpectrumGraph(const TGameXml* game, platform::Bitmap& bitmap, int W, int H, int n,
                       const std::vector<TLeader*>& candidates, const TIssue* issue, const StringList* names,
                       TColor titleColour, int s, TColor leftColour, TColor rightColour, double centre,
                       bool showPartyCentre, double partyCentre, TColor partyCentreColour, bool weighted);
