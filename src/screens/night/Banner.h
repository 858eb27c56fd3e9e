#pragma once
// The election-night ticker: messages scroll from right to left across a strip, one pixel per
// tick, each starting at the right edge once the one before it has fully entered the strip.
// Nothing is ever removed; a message that has left the strip keeps moving out of sight.

#include <string>
#include <vector>

#include "platform/drawing/Colors.h"
#include "util/TextLines.h"

namespace platform {
class Canvas;
}

class TBanner {
public:
    static constexpr int kInitialCapacity = 5000;
    static constexpr int kCapacityStep = 10;

    // Draws on the canvas (not owned) over a strip of width by height from (0, 0): filled with
    // the back colour at once; texts in the font colour, fixed pitch. Starts with three one-blank
    // messages, so the first real message starts almost at once.
    TBanner(platform::Canvas& canvas, int width, int height, TColor backColour, TColor fontColour);
    TBanner(const TBanner&) = delete;
    TBanner& operator=(const TBanner&) = delete;

    // The text with " ... " appended, at the end (position -1) or inserted at the index.
    void AddMessage(const std::string& text, int position = -1);
    // One pixel to the left for every started message; the next starts once the last started
    // has fully entered.
    void Tick();

    const StringList& Messages() const { return messages; }
    int Capacity() const { return capacity; }
    int LastStarted() const { return lastStarted; }
    // The x of the message's left end.
    int Position(int index) const;

private:
    platform::Canvas& canvas;
    int width;
    int height;
    StringList messages;
    std::vector<int> positions;
    int capacity = kInitialCapacity;
    int lastStarted = 0;
};
