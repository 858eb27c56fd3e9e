/*
 * Holds a vector of ints behind bounds checks: each indexed call first asks isNumCellWithinBounds,
 * which reports a bad index so the caller answers 0 or false. setValue and incrementValue end in
 * clamp, and Save and Load carry the cells and the four bound fields one integer per line.
 */
#include "util/MARLintArray.h"

#include "util/ErrorReporter.h"
#include "util/LineRecord.h"

MARLintArray::MARLintArray(int n)
{
    if (n > 0)
        cells_.assign(static_cast<size_t>(n), 0);
    else if (n < 0)
        ReportInternalError("error in MARLintArray::MARLintArray", "couldn't allocate memory for array");
}

bool MARLintArray::isNumCellWithinBounds(int i, const char* method) const
{
    if (i >= 0 && i < getCount())
        return true;
    ReportInternalError("error in MARLintArray::isNumCellWithinBounds", method);
    return false;
}

int MARLintArray::getValue(int i) const
{
    if (!isNumCellWithinBounds(i, "MARLintArray::getValue"))
        return 0;
    return cells_[static_cast<size_t>(i)];
}

bool MARLintArray::setValue(int i, int value)
{
    if (!isNumCellWithinBounds(i, "MARLintArray::setValue"))
        return false;
    cells_[static_cast<size_t>(i)] = value;
    clamp(i);
    return true;
}

bool MARLintArray::incrementValue(int i, int delta)
{
    if (!isNumCellWithinBounds(i, "MARLintArray::incrementValue"))
        return false;
    int& cell = cells_[static_cast<size_t>(i)];
    // Added as unsigned so the sum wraps in 32 bits rather than overflowing: INT_MAX plus 1 gives
    // INT_MIN before clamp applies the bounds.
    cell = static_cast<int>(static_cast<unsigned int>(cell) + static_cast<unsigned int>(delta));
    clamp(i);
    return true;
}

bool MARLintArray::setAll(int value)
{
    bool ok = true;
    for (int i = 0; i < getCount(); ++i)
        ok = setValue(i, value) && ok;
    return ok;
}

void MARLintArray::clamp(int i)
{
    int& cell = cells_[static_cast<size_t>(i)];
    // Only a flag of exactly 1 turns a bound on, and the minimum goes first, so with min 5 and max
    // 3 a cell of 0 ends at 3.
    if (minOn_ == 1 && cell < min_)
        cell = min_;
    if (maxOn_ == 1 && cell > max_)
        cell = max_;
}

void MARLintArray::Save(LineSink lines) const
{
    LineWriter out(lines);
    out.Int(getCount());
    for (int i = 0; i < getCount(); ++i)
        out.Int(getValue(i));
    out.Int(min_);
    out.Int(max_);
    out.Int(minOn_);
    out.Int(maxOn_);
}

int MARLintArray::Load(LineSpan lines, int index)
{
    LineReader in(lines, index);
    // The four bounds follow the cells, so a count must leave room for them too.
    const int count = in.Int();
    // Summed in 64 bits so a count near INT_MAX cannot wrap; a count of 3 needs 7 more lines.
    if (count < 0 || !in.HasLines(static_cast<int64_t>(count) + 4)) {
        in.Fail("array size " + std::to_string(count) + " does not fit the lines left");
    }
    std::vector<int> cells(static_cast<size_t>(count));
    for (int& cell : cells)
        cell = in.Int();
    const int min = in.Int();
    const int max = in.Int();
    const int minOn = in.Int();
    const int maxOn = in.Int();
    cells_ = std::move(cells);
    min_ = min;
    max_ = max;
    minOn_ = minOn;
    maxOn_ = maxOn;
    return in.Position();
}
