#pragma once
// Window shapes, borders, titles, panels and bars of the painted screens.

#include <QPoint>
#include <QRegion>
#include <vector>

#include "platform/drawing/Colors.h"

class Control;
namespace platform {
class Bitmap;
class Canvas;
class Form;
}  // namespace platform

// Top and left so the form is centred on the desktop, each at least 0.
void CenterFormOnScreen(platform::Form& form);
void CenterControlHorizontally(Control& control, const platform::Form& form);

// The octagon of a cut-corner screen (corners cut by 10), and its border one pixel inside.
std::vector<QPoint> CutCornerPolygon(int width, int height);
void SetCutCornerFormRegion(platform::Form& form);
void DrawCutCornerBorder(int width, int height, platform::Canvas& canvas);
void DrawCutCornerBorder(const platform::Form& form, platform::Canvas& canvas);

// The tabbed shape of the large screens: the body from x = inset to width - inset, with a tab 50
// pixels wide on each side between y = 150 and 220.
std::vector<QPoint> TabbedPolygon(int width, int height, int inset);
void SetTabbedFormRegion(platform::Form& form, int inset);
void DrawTabbedBorder(int width, int height, platform::Canvas& canvas, int inset);
void DrawTabbedBorder(const platform::Form& form, platform::Canvas& canvas, int inset);

// The screen's title in 12-point Arial, navy shadow then white, centred on the form width.
void DrawFormTitleBox(platform::Canvas& canvas, const std::string& title, int formWidth);

void DrawRoundedPanel(platform::Canvas& canvas, const Control& shape);
// With a maximum of 0 the bar takes its value-0 width, 2.
void SetBarWidth(Control& bar, const Control& reference, int maximum, int value);
// With a maximum of 0 only the frame and the back colour are drawn, as for value 0.
void DrawProgressBar(platform::Canvas& canvas, int x, int y, int width, int height, int value, int maximum,
                     TColor frameColor, TColor backColor, TColor fillColor);
void StretchDrawBitmap(platform::Bitmap& bitmap, int width, int height);
