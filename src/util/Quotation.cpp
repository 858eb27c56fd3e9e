/*
 * Picks which quotation of the start text to show and what the counter file should hold next. Both
 * lists are cleaned first; quotations are runs of lines, each closed by a line holding only the
 * end mark, and the counter's first value picks one. The counter's other lines are kept, and the
 * next index is appended.
 */
#include "util/Quotation.h"

#include <algorithm>
#include <cstdint>

#include "util/LineRecord.h"

namespace {

const std::string kEndMark = "@";

// The counter's first value; anything unusable shows the first quotation.
int readIndex(StringList& counter)
{
    if (counter.empty())
        return 0;
    int64_t value = 0;
    // Values past INT32_MAX would not fit the int index, so they also count as 0.
    if (!ParseInteger(PopFirstLine(counter), value) || value < 0 || value > INT32_MAX)
        return 0;
    return static_cast<int>(value);
}

}  // namespace

QuotationChoice ChooseQuotation(const StringList* counterFile, const StringList& startText)
{
    QuotationChoice choice;
    StringList counter = counterFile ? *counterFile : StringList{};
    CleanTextLines(counter);
    int index = readIndex(counter);

    StringList quotes = startText;
    CleanTextLines(quotes);
    const int count = static_cast<int>(std::count(quotes.begin(), quotes.end(), kEndMark));
    if (index >= count)
        index = 0;
    choice.index = index;

    // With 3 quotations, index 1 gives next 2 and index 2 wraps to 0; with none, both stay 0.
    const int next = count - 1 > index ? index + 1 : 0;
    choice.counterLines = std::move(counter);
    choice.counterLines.push_back(std::to_string(next));

    // Skip the quotations before the chosen one, each with its closing mark.
    auto first = quotes.begin();
    for (int marks = 0; marks < index && first != quotes.end(); ++first)
        if (*first == kEndMark)
            ++marks;
    size_t characters = 0;
    for (auto line = first; line != quotes.end() && *line != kEndMark; ++line) {
        characters += line->size();
        // The size is added before the test, so a line that crosses the character bound is dropped
        // along with every line after it.
        if (static_cast<int>(choice.lines.size()) == kQuotationMaxLines || characters > kQuotationMaxCharacters)
            break;
        choice.lines.push_back(*line);
    }
    return choice;
}
