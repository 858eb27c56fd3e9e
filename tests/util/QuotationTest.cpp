/*
 * Checks how ChooseQuotation picks one quotation from a start text, each quotation ending at a
 * line holding only "@", and what counter text it returns for the next showing. Feeding
 * counterLines back as the next counter steps through the quotations in turn. Lines starting with
 * "//" and blank lines are skipped, and kept lines lose surrounding spaces.
 */
#include <gtest/gtest.h>

#include <optional>

#include "util/Quotation.h"

namespace {

// Three quotations: the text after the last "@" is not one, since index 2 wraps to 0.
const StringList kThree = {"// three quotations", "First, line one", "  First, line two  ", "@", "",
                           "Second", "@",     "Third", "@", "never shown"};

}  // namespace

TEST(QuotationTest, ChoosesTheCountedQuotationAndWritesTheNextIndex)
{
    const StringList one = {"Only", "@"};
    // An empty, missing, non-numeric, negative or too large counter falls back to quotation 0 and
    // writes "1"; one quotation wraps its next index to "0". Comment and blank lines ahead of the
    // value are passed over.
    const struct {
        const char* name;
        const StringList* startText;
        std::optional<StringList> counter;
        int index;
        StringList lines;
        StringList counterLines;
    } cases[] = {
        {"first of three", &kThree, StringList{"0"}, 0, {"First, line one", "First, line two"}, {"1"}},
        {"second of three", &kThree, StringList{"1"}, 1, {"Second"}, {"2"}},
        {"last wraps", &kThree, StringList{"2"}, 2, {"Third"}, {"0"}},
        {"one quotation", &one, StringList{"0"}, 0, {"Only"}, {"0"}},
        {"one quotation, stale index", &one, StringList{"3"}, 0, {"Only"}, {"0"}},
        {"comments and a second value", &kThree, StringList{"// next", "", "0", " 2 "}, 0,
         {"First, line one", "First, line two"}, {"2", "1"}},
        {"missing counter", &kThree, std::nullopt, 0, {"First, line one", "First, line two"}, {"1"}},
        {"empty counter", &kThree, StringList{}, 0, {"First, line one", "First, line two"}, {"1"}},
        {"not a number", &kThree, StringList{"two"}, 0, {"First, line one", "First, line two"}, {"1"}},
        {"index beyond the count", &kThree, StringList{"7"}, 0, {"First, line one", "First, line two"}, {"1"}},
        {"negative index", &kThree, StringList{"-2"}, 0, {"First, line one", "First, line two"}, {"1"}},
    };
    for (const auto& c : cases) {
        const QuotationChoice choice = ChooseQuotation(c.counter ? &*c.counter : nullptr, *c.startText);
        EXPECT_EQ(choice.index, c.index) << c.name;
        EXPECT_EQ(choice.lines, c.lines) << c.name;
        EXPECT_EQ(choice.counterLines, c.counterLines) << c.name;
    }
}

TEST(QuotationTest, ThreeShowingsCycleThroughThreeQuotations)
{
    StringList counter = {"0"};
    std::vector<int> shown;
    for (int i = 0; i < 4; ++i) {
        const QuotationChoice choice = ChooseQuotation(&counter, kThree);
        shown.push_back(choice.index);
        // Writing each returned counter back is what a series of showings does; the fourth wraps
        // to 0.
        counter = choice.counterLines;
    }
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 0}));
}

TEST(QuotationTest, ATextWithoutEndMarksIsOneQuotation)
{
    // With no "@" the whole text is one quotation, so the counter wraps straight back to "0".
    const QuotationChoice choice = ChooseQuotation(nullptr, {"No mark", "at all"});
    EXPECT_EQ(choice.lines, (StringList{"No mark", "at all"}));
    EXPECT_EQ(choice.counterLines, StringList{"0"});
}

TEST(QuotationTest, AQuotationKeepsOnlyTheLinesAndCharactersItMayHold)
{
    // Each line starts with its number and is padded with 'x' to the width, so lines differ and
    // their lengths are known.
    const auto numbered = [](int count, size_t width) {
        StringList lines;
        for (int i = 0; i < count; ++i) {
            std::string line = std::to_string(i);
            line.resize(width, 'x');
            lines.push_back(line);
        }
        return lines;
    };
    const auto firstOf = [](StringList lines, int count) {
        lines.resize(static_cast<size_t>(count));
        return lines;
    };
    const auto withMark = [](StringList lines) {
        lines.push_back("@");
        return lines;
    };
    const StringList longest = numbered(kQuotationMaxLines, 10);
    const StringList tooMany = numbered(kQuotationMaxLines + 1, 10);
    const StringList endless = numbered(31000, 30);
    const StringList filled = numbered(4, kQuotationMaxCharacters / 4);
    StringList overfilled = filled;
    overfilled.back().push_back('x');
    const StringList oneHugeLine = {std::string(kQuotationMaxCharacters + 1, 'y'), "after"};
    // Lines past kQuotationMaxLines are cut, even from 31000 unmarked lines; the line that crosses
    // kQuotationMaxCharacters is dropped whole with all after it, so one extra character keeps
    // three lines and an oversized first line leaves none.
    const struct {
        const char* name;
        StringList startText;
        StringList lines;
    } cases[] = {
        {"as many lines as allowed", withMark(longest), longest},
        {"one line too many", withMark(tooMany), firstOf(tooMany, kQuotationMaxLines)},
        {"a whole file without marks", endless, firstOf(endless, kQuotationMaxLines)},
        {"as many characters as allowed", withMark(filled), filled},
        {"one character too many", withMark(overfilled), firstOf(overfilled, 3)},
        {"a first line past the bound", withMark(oneHugeLine), {}},
    };
    for (const auto& c : cases) {
        const QuotationChoice choice = ChooseQuotation(nullptr, c.startText);
        EXPECT_EQ(choice.lines, c.lines) << c.name;
        // Each text here holds one quotation, so the counter stays "0".
        EXPECT_EQ(choice.counterLines, StringList{"0"}) << c.name;
    }
}
