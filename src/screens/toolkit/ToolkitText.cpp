/*
 * Lays out and draws text for the painted screens, measuring every width and height through
 * CurrentTextMeasure. Two wrapping rules live here: the character-by-character rule of wrapLines,
 * behind WrapTextToLines and the typewriter effect of DrawRevealedLabelText, and the paragraph
 * rule of rowLength and trimSpaces, behind WrapParagraphRows and the list box WrapParagraphs
 * fills. CountTextPages and DrawTextLines page through lines from WrapTextToLines.
 */
#include "screens/toolkit/ToolkitText.h"

#include <QListWidget>
#include <algorithm>
#include <cmath>

#include "platform/drawing/Canvas.h"
#include "platform/drawing/Fonts.h"
#include "platform/Timer.h"
#include "screens/toolkit/Control.h"

namespace {
int widthIn(const std::string& text, const FontSpec& font)
{
    return CurrentTextMeasure().TextWidth(text, font);
}

FontSpec fontOf(const std::string& name, int size)
{
    FontSpec font;
    font.name = name;
    font.size = size;
    return font;
}

int linesPerPage(int height, const FontSpec& font)
{
    const int lineHeight = CurrentTextMeasure().TextHeight("A", font);
    // A box lower than one line still shows one line per page.
    return std::max(1, lineHeight > 0 ? height / lineHeight : 1);
}

// The word-wrap rule, stopping after `limit` characters (the typewriter's shown count).
StringList wrapLines(const std::string& text, int width, const FontSpec& font, size_t limit)
{
    StringList lines;
    // An empty text gives one empty line; a non-empty text with a limit of 0 gives no lines.
    if (text.empty()) {
        lines.emplace_back();
        return lines;
    }
    const size_t end = std::min(limit, text.size());
    std::string line;
    for (size_t i = 0; i < end; ++i) {
        line += text[i];
        // A line ends at the last character to take, or once the character just added makes it too
        // wide, that character staying on the line.
        bool ended = i + 1 == end || widthIn(line, font) > width;
        if (!ended && text[i] == ' ') {
            // At a space the whole next word is measured, up to the following space or the text's
            // end and past limit, so while typing out, a word that will not fit moves down before
            // its letters appear.
            const size_t wordEnd = text.find(' ', i + 1);
            const std::string nextWord = text.substr(i + 1, (wordEnd == std::string::npos ? text.size() : wordEnd) - (i + 1));
            ended = widthIn(line, font) + widthIn(nextWord, font) > width;
        }
        if (ended) {
            lines.push_back(line);
            line.clear();
        }
    }
    return lines;
}

std::string trimSpaces(const std::string& text)
{
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The length of the next row of `remaining`.
size_t rowLength(const std::string& remaining, int limit, const FontSpec& font)
{
    if (widthIn(remaining, font) <= limit)
        return remaining.size();
    // Scanning back only down to just above the first non-space character keeps a continuation
    // row's four leading spaces from being the cut.
    const size_t firstText = remaining.find_first_not_of(' ');
    // Cut after a removed space, keeping some text in the row.
    for (size_t cut = remaining.size() - 1; cut > firstText; --cut)
        if (remaining[cut] == ' ' && widthIn(remaining.substr(0, cut), font) <= limit)
            return cut;
    // No space to cut at: cut the word at its last fitting character, at least one character.
    size_t cut = firstText + 1;
    while (cut < remaining.size() && widthIn(remaining.substr(0, cut + 1), font) <= limit)
        ++cut;
    return cut;
}
}  // namespace

std::string FitTextToWidth(const std::string& text, const std::string& suffix, int width, const std::string& fontName,
                           int fontSize)
{
    const FontSpec font = fontOf(fontName, fontSize);
    if (widthIn(text, font) <= width)
        return text;
    // At least one character goes; the loop stops with rest empty when even the suffix alone is
    // too wide, returning just the suffix.
    std::string rest = text;
    do
        rest.pop_back();
    while (!rest.empty() && widthIn(rest + suffix, font) > width);
    return rest + suffix;
}

int FitFontSizeToWidth(const std::string& text, int width, const FontSpec& font, int smallest)
{
    FontSpec sized = font;
    // Steps down one size at a time; a font already at or below smallest keeps its own size.
    while (sized.size > smallest && widthIn(text, sized) > width)
        --sized.size;
    return sized.size;
}

RowPlacement SpreadAlongRow(const std::vector<double>& centres, const std::vector<int>& widths, int left, int right,
                            int gap)
{
    RowPlacement row;
    const size_t n = std::min(centres.size(), widths.size());
    row.lefts.resize(n);
    for (size_t i = 0; i < n; ++i) {
        const int wanted = static_cast<int>(std::lround(centres[i] - widths[i] / 2.0));
        row.lefts[i] = std::max(left, std::min(wanted, right - widths[i]));
        // Pushed right, off the text before it.
        if (i > 0)
            row.lefts[i] = std::max(row.lefts[i], row.lefts[i - 1] + widths[i - 1] + gap);
    }
    // Whatever was pushed past the row's end comes back, pushing its neighbours left in turn.
    for (size_t i = n; i-- > 0;) {
        // Worked: left 0, right 100, gap 10, centres 40 and 50, widths 20: the forward pass gives
        // 30 and max(40, 30 + 20 + 10) = 60; going back, 60 stays under 80 and 30 under 30, so
        // both stay.
        const int limit = i + 1 < n ? row.lefts[i + 1] - gap : right;
        row.lefts[i] = std::min(row.lefts[i], limit - widths[i]);
    }
    // After the backward pass each left is bounded by the one after it, so only the first can fall
    // short of left.
    row.fits = n == 0 || row.lefts[0] >= left;
    return row;
}

void WrapTextToLines(const std::string& text, StringList& lines, int width, const std::string& fontName, int fontSize,
                     platform::Canvas&)
{
    for (auto& line : wrapLines(text, width, fontOf(fontName, fontSize), text.size()))
        lines.push_back(std::move(line));
}

int CountTextPages(const StringList& lines, platform::Canvas&, int height, const std::string& fontName, int fontSize)
{
    const int perPage = linesPerPage(height, fontOf(fontName, fontSize));
    const int count = static_cast<int>(lines.size());
    // Rounds up: 7 lines at 3 per page give 2 + 1 = 3 pages, and no lines give 0.
    return count / perPage + (count % perPage != 0 ? 1 : 0);
}

void DrawTextLines(const StringList& lines, platform::Canvas& canvas, int left, int top, int width, int height,
                   const std::string& fontName, int fontSize, TColor fontColor, int page)
{
    const FontSpec saved = canvas.font;
    canvas.font.name = fontName;
    canvas.font.size = fontSize;
    canvas.font.color = fontColor;
    const int perPage = linesPerPage(height, canvas.font);
    // A negative page starts at the first line; a page beyond the last line draws nothing.
    const size_t first = static_cast<size_t>(std::max(0, page * perPage));
    for (int k = 0; k < perPage && first + k < lines.size(); ++k) {
        const std::string& line = lines[first + k];
        canvas.TextOut(left + width / 2 - canvas.TextWidth(line) / 2, top + canvas.TextHeight(line) * k, line);
    }
    canvas.font.name = saved.name;
    canvas.font.size = saved.size;
    canvas.font.color = saved.color;
}

void DrawRevealedLabelText(platform::Canvas& canvas, const Control& label, int shownCount, platform::Timer* timer)
{
    canvas.font.name = label.Font().name;
    canvas.font.size = label.Font().size;
    canvas.font.color = label.Font().color;
    canvas.brush.style = platform::BrushStyle::Clear;
    const std::string& caption = label.Caption();
    // A negative count shows nothing; the font set here is left on the canvas.
    const size_t shown = static_cast<size_t>(std::max(0, shownCount));
    const StringList lines = wrapLines(caption, label.Width, canvas.font, shown);
    for (size_t k = 0; k < lines.size(); ++k)
        canvas.TextOut(label.Left, label.Top + canvas.TextHeight(lines[k]) * static_cast<int>(k), lines[k]);
    // The timer is stopped only once the count reaches the caption's full length.
    if (shown >= caption.size() && timer)
        timer->SetEnabled(false);
}

StringList WrapParagraphRows(const StringList& paragraphs, int widthLimit, const FontSpec& font)
{
    StringList rows;
    for (const std::string& paragraph : paragraphs) {
        if (paragraph.empty()) {
            rows.emplace_back();
            continue;
        }
        std::string remaining = paragraph;
        while (true) {
            const size_t length = rowLength(remaining, widthLimit, font);
            rows.push_back(remaining.substr(0, length));
            if (length >= remaining.size())
                break;
            // The text after the cut loses its spaces at both ends; if only spaces remained, the
            // paragraph ends without an empty continuation row.
            const std::string rest = trimSpaces(remaining.substr(length));
            if (rest.empty())
                break;
            remaining = "    " + rest;
        }
    }
    return rows;
}

void WrapParagraphs(QListWidget& listBox, const StringList& paragraphs, int indentLevels)
{
    listBox.clear();
    const QFont qfont = listBox.font();
    FontSpec font;
    font.name = qfont.family().toStdString();
    // A font set in pixels is turned into points at 96 pixels per inch, so 16 pixels become 12
    // points; otherwise its point size is used.
    font.size = qfont.pixelSize() > 0 ? qfont.pixelSize() * 72 / 96 : qfont.pointSize();
    for (const std::string& row : WrapParagraphRows(paragraphs, listBox.width() - 32 * indentLevels, font))
        listBox.addItem(QString::fromStdString(row));
}
