#pragma once
// Text layout of the painted screens: fitting, word wrap, pages, the typewriter effect and
// paragraph rows. Everything is measured through the current text measure.

#include <string>
#include <vector>

#include "platform/drawing/Colors.h"
#include "util/TextLines.h"

class Control;
class QListWidget;
struct FontSpec;
namespace platform {
class Canvas;
class Timer;
}  // namespace platform

// The text when it fits the width; otherwise the text cut from its end until it fits with the
// suffix (or is empty), followed by the suffix.
std::string FitTextToWidth(const std::string& text, const std::string& suffix, int width, const std::string& fontName,
                           int fontSize);
// The largest size, from the font's own down to smallest, at which the text is at most width
// wide; smallest when it is wider even then.
int FitFontSizeToWidth(const std::string& text, int width, const FontSpec& font, int smallest);
// Texts wanted centred at the given x positions, in left-to-right order, on one row from left to
// right: each keeps its centre where its neighbours allow, at least gap pixels from them.
struct RowPlacement {
    std::vector<int> lefts;
    // False when together they are wider than the row: the first ones then start left of it.
    bool fits = true;
};
RowPlacement SpreadAlongRow(const std::vector<double>& centres, const std::vector<int>& widths, int left, int right,
                            int gap);
// Appends the text's lines to the list; "" gives one empty line. Lines ended at a space keep it.
void WrapTextToLines(const std::string& text, StringList& lines, int width, const std::string& fontName, int fontSize,
                     platform::Canvas& canvas);
// Pages of lines in a box of the given height; a page holds at least one line.
int CountTextPages(const StringList& lines, platform::Canvas& canvas, int height, const std::string& fontName,
                   int fontSize);
// One page of lines, each centred in the box.
void DrawTextLines(const StringList& lines, platform::Canvas& canvas, int left, int top, int width, int height,
                   const std::string& fontName, int fontSize, TColor fontColor, int page);
// The first shownCount characters of the label's caption, wrapped at its width; stops the timer
// (when given) once the whole caption is drawn.
void DrawRevealedLabelText(platform::Canvas& canvas, const Control& label, int shownCount, platform::Timer* timer);
// The rows of paragraphs at a width limit: continuation rows start with four spaces; a word wider
// than the limit is cut at its last fitting character.
StringList WrapParagraphRows(const StringList& paragraphs, int widthLimit, const FontSpec& font);
// Refills a list box with those rows at its width less 32 pixels per indent level.
void WrapParagraphs(QListWidget& listBox, const StringList& paragraphs, int indentLevels);
