/*
 * Scrolls ticker messages from right to left across a strip drawn on a canvas it does not own. The
 * constructor paints the strip, starts every slot of positions at the strip's right edge and adds
 * three blank messages. positions[i] holds the left x of messages[i]. AddMessage only grows the
 * message list. Tick advances lastStarted, grows positions by ten slots whenever lastStarted
 * reaches capacity, then moves and redraws every started message.
 */
#include "screens/night/Banner.h"

#include "platform/drawing/Canvas.h"

TBanner::TBanner(platform::Canvas& target, int stripWidth, int stripHeight, TColor backColour, TColor fontColour)
    : canvas(target), width(stripWidth), height(stripHeight)
{
    canvas.brush.color = backColour;
    canvas.brush.style = platform::BrushStyle::Solid;
    canvas.FillRect(0, 0, width, height);
    canvas.font.name = "Courier New";
    canvas.font.color = fontColour;
    positions.assign(static_cast<size_t>(capacity), width);
    for (int i = 0; i < 3; ++i)
        messages.push_back(" ");
}

void TBanner::AddMessage(const std::string& text, int position)
{
    const std::string line = text + " ... ";
    if (position < 0 || position > static_cast<int>(messages.size()))
        messages.push_back(line);
    else
        messages.insert(messages.begin() + position, line);
}

int TBanner::Position(int index) const
{
    return index >= 0 && index < static_cast<int>(positions.size()) ? positions[static_cast<size_t>(index)] : width;
}

void TBanner::Tick()
{
    if (messages.empty())
        return;
    const int y = height / 2 - canvas.TextHeight(messages.front()) / 2;
    const int count = static_cast<int>(messages.size());
    const std::string& last = messages[static_cast<size_t>(lastStarted)];
    // The test runs before the move: a message 200 wide that starts at x 669 satisfies 669 - k +
    // 200 < 669 only after 201 moves, so the next message starts on tick 202.
    if (positions[static_cast<size_t>(lastStarted)] + canvas.TextWidth(last) < width && lastStarted + 1 < count)
        lastStarted += 1;
    while (lastStarted >= capacity) {
        capacity += kCapacityStep;
        positions.resize(static_cast<size_t>(capacity), width);
    }
    for (int i = 0; i <= lastStarted; ++i) {
        int& x = positions[static_cast<size_t>(i)];
        x -= 1;
        const std::string& text = messages[static_cast<size_t>(i)];
        // A message wholly left of the strip would draw nothing visible.
        if (x + canvas.TextWidth(text) >= 0)
            canvas.TextOut(x, y, text);
    }
}
