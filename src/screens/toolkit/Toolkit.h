#pragma once
// Painting and input of painted screens: the six painting functions, the hover and click
// dispatchers, the hit test, the sound call and four small drawing helpers.

#include <QPoint>
#include <optional>
#include <string>

#include "platform/Sound.h"
#include "screens/toolkit/Control.h"
#include "util/NumberList.h"

class MARLintArray;

namespace platform {
class Form;
class ImageList;
}  // namespace platform

// Painting into a back buffer; every list is walked in order and hidden controls are skipped.
void PaintImages(platform::Bitmap& backBuffer, const ControlList& images);
void PaintImageListIcons(platform::Bitmap& backBuffer, const ControlList& controls, const platform::ImageList& images);
void PaintPanels(platform::Bitmap& backBuffer, const ControlList& panels);
void PaintImageButtons(platform::Bitmap& backBuffer, const ControlList& buttons, const ControlList& onImages,
                       const ControlList& offImages, const MARLintArray& flags);
void PaintHoverImageListIcons(platform::Bitmap& backBuffer, const ControlList& controls, const MARLintArray& flags,
                              const platform::ImageList& onImages, const platform::ImageList& offImages);
void PaintLabels(platform::Bitmap& backBuffer, const ControlList& labels);

// Hover dispatch; returns true when the screen must be repainted. Any list, the help label and
// the default-hint control may be null. The cursor found is set on the screen (when given).
bool HandleFormMouseMove(platform::Form* screen, ControlList* imageButtons, ControlList* images,
                         MARLintArray* imageButtonFlags, int x, int y, Control* helpLabel, ControlList* iconButtons,
                         ControlList* iconPositions, MARLintArray* iconButtonFlags, bool hoverHelpOn,
                         Control* defaultHint);
// Click dispatch: runs the handler of the first clickable control under the release at (x, y),
// only when the press (the screen's PressPoint) went down on that same control. A press on
// nothing, or on another control, or none at all, clicks nothing. Only the left button clicks;
// the others reach an image's mouse handlers alone.
void HandleFormMouseUp(ControlList* imageButtons, ControlList* images, int x, int y, bool soundOn,
                       ControlList* iconButtons, ControlList* iconPositions, platform::MouseButton button,
                       const std::optional<QPoint>& press);
// The control a click at the point goes to, in the click dispatch's order; null over none.
Control* ClickableControlAt(ControlList* imageButtons, ControlList* images, int x, int y, ControlList* iconButtons,
                            ControlList* iconPositions);
// Runs a control's command as a click on it would, without the click sound: its OnClick, else
// its OnMouseDown, else its OnMouseUp (the mouse handlers get the left button at (0, 0)). A
// hidden control does nothing; returns whether the control was shown.
bool PressControl(Control& control);

// For an area a screen hit-tests itself: true when the press and the release both lie in it.
template <class Inside>
bool ClickWithin(const std::optional<QPoint>& press, int x, int y, Inside inside)
{
    return press && inside(press->x(), press->y()) && inside(x, y);
}
// The same for the open rectangle of PointInRect.
bool ClickWithin(const std::optional<QPoint>& press, int x, int y, int left, int top, int width, int height);

// True when left < x < left + width and top < y < top + height: points on an edge are outside.
bool PointInRect(int x, int y, int left, int top, int width, int height);

using platform::PlaySoundFile;

void DrawOutlinedText(platform::Canvas& canvas, TColor textColor, TColor outlineColor, const std::string& fontName,
                      int fontSize, int x, int y, const std::string& text, bool shadowOnly);
void DrawShadowText(TColor textColor, TColor shadowColor, int x, int y, platform::Bitmap& bitmap, const std::string& text);
void DrawColorSegments(platform::Bitmap& bitmap, int x, int y, int filledCount, const TNumberList<int>& segmentColors,
                       int count);
void DrawRatingBar(platform::Bitmap& bitmap, int x, int y, int filledCount, bool allRed);
void CopyControlBounds(const Control& source, Control& target);
