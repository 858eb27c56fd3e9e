#pragma once
// A fixed-size array of integers that refuses indexes outside its bounds. Each refusal goes to
// the internal-error reporter naming the method called, and the call answers with a neutral value
// so that play goes on. Cells may be clamped to a minimum and a maximum after every change.

#include <vector>

#include "util/TextLines.h"

class MARLintArray {
public:
    // An array with no cells, to be filled by Load.
    MARLintArray() = default;
    // n cells, each 0.
    explicit MARLintArray(int n);

    bool isNumCellWithinBounds(int i, const char* method) const;
    int getValue(int i) const;
    bool setValue(int i, int value);
    bool incrementValue(int i, int delta);
    bool setAll(int value);
    int getCount() const { return static_cast<int>(cells_.size()); }

    // Record: count, each cell, min, max, minOn, maxOn; one integer per line.
    void Save(LineSink lines) const;
    // Reads the record starting at line index into this array and returns the index after it.
    // A damaged record throws RecordError and leaves the array as it was.
    int Load(LineSpan lines, int index);

private:
    void clamp(int i);

    std::vector<int> cells_;
    int min_ = 0;
    int max_ = 0;
    int minOn_ = 0;
    int maxOn_ = 0;
};
