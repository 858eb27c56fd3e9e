/*
 * Wraps the XML DOM so scenario readers get strict, range-checked values. Each CheckedNode pairs a
 * node with its document, so every failure can name the file and the node's path in a
 * ScenarioError. Number reads trim blanks and parse the text. They then look up the figure's range
 * by file and figure name, and refuse a bad value through failValue and Fail. CheckScenarioFigures
 * walks the parties and, when the preferences flag is "yes", the preference-voting document. It
 * reads each figure only for the checks its reads throw.
 */
#include "xml/ScenarioCheck.h"

#include <charconv>
#include <limits>

#include "util/Errors.h"
#include "util/LineRecord.h"
#include "util/Paths.h"
#include "util/TextLines.h"
#include "xml/ScenarioData.h"
#include "xml/ScenarioRanges.h"
#include "xml/XmlDom.h"

// The message is "file: path: problem", or "file: problem" when the path is empty, as for a
// document without a root.
ScenarioError::ScenarioError(std::string file, std::string path, std::string problem)
    : std::runtime_error(file + ": " + (path.empty() ? "" : path + ": ") + problem),
      file_(std::move(file)),
      path_(std::move(path)),
      problem_(std::move(problem))
{
}

CheckedNode CheckedNode::Root(const TXmlDom& document)
{
    if (!document.GetRoot())
        throw ScenarioError(document.GetFileName(), "", "the document has no root element");
    return CheckedNode(document, *document.GetRoot());
}

const std::string& CheckedNode::Name() const { return node_->GetName(); }

const std::string& CheckedNode::File() const { return document_->GetFileName(); }

// Walks up through the parents, prepending each step, so the root's name comes first. For example,
// "leaders" under a party with id "blu" under "parties" gives "parties/party[id=blu]/leaders".
std::string CheckedNode::Path() const
{
    std::string path;
    for (const TXmlNode* node = node_; node; node = node->GetParent()) {
        std::string step = node->GetName();
        if (const TXmlAttribute* id = node->GetAttributeByName("id"))
            step += "[id=" + id->value + "]";
        path = path.empty() ? step : step + "/" + path;
    }
    return path;
}

// The path is built only now, when an error is thrown.
void CheckedNode::Fail(const std::string& problem) const { throw ScenarioError(File(), Path(), problem); }

bool CheckedNode::Has(const std::string& name) const { return node_->GetChildByName(name) != nullptr; }

CheckedNode CheckedNode::Child(const std::string& name) const
{
    const TXmlNode* child = node_->GetChildByName(name);
    // The path names the missing element under this node, so the message points to where it should
    // have been.
    if (!child)
        throw ScenarioError(File(), Path() + "/" + name, "required element is missing");
    return CheckedNode(*document_, *child);
}

std::optional<CheckedNode> CheckedNode::OptionalChild(const std::string& name) const
{
    if (const TXmlNode* child = node_->GetChildByName(name))
        return CheckedNode(*document_, *child);
    return std::nullopt;
}

int CheckedNode::ChildCount() const { return node_->GetChildCount(); }

CheckedNode CheckedNode::ChildAt(int index) const
{
    const TXmlNode* child = node_->GetChild(index);
    // The message numbers children from 1: index 2 reports "child number 3".
    if (!child)
        Fail("has no child number " + std::to_string(index + 1));
    return CheckedNode(*document_, *child);
}

std::vector<CheckedNode> CheckedNode::Children() const
{
    std::vector<CheckedNode> children;
    children.reserve(static_cast<size_t>(node_->GetChildCount()));
    for (int i = 0; i < node_->GetChildCount(); ++i)
        children.emplace_back(*document_, *node_->GetChild(i));
    return children;
}

std::vector<CheckedNode> CheckedNode::Children(const std::string& name) const
{
    std::vector<CheckedNode> children;
    for (int i = 0; i < node_->GetChildCount(); ++i)
        if (node_->GetChild(i)->GetName() == name)
            children.emplace_back(*document_, *node_->GetChild(i));
    return children;
}

bool CheckedNode::HasAttribute(const std::string& name) const { return node_->GetAttributeByName(name) != nullptr; }

std::string CheckedNode::Attribute(const std::string& name) const
{
    const TXmlAttribute* attribute = node_->GetAttributeByName(name);
    if (!attribute)
        Fail("required attribute '" + name + "' is missing");
    return attribute->value;
}

std::string CheckedNode::AttributeOr(const std::string& name, const std::string& fallback) const
{
    const TXmlAttribute* attribute = node_->GetAttributeByName(name);
    return attribute ? attribute->value : fallback;
}

int CheckedNode::AttributeWholeNumber(const std::string& name) const
{
    // Attribute throws when the attribute is missing. The figure "@" + name serves both the range
    // lookup and the out-of-range message.
    const std::string text = Attribute(name);
    const int value = wholeNumberOf(text, "@" + name, name);
    checkRange("@" + name, text, value, name);
    return value;
}

int CheckedNode::AttributeWholeNumberOr(const std::string& name, int fallback) const
{
    // The fallback stands only for an absent attribute; one that is present but malformed or out
    // of range still throws.
    return HasAttribute(name) ? AttributeWholeNumber(name) : fallback;
}

double CheckedNode::AttributeDecimal(const std::string& name) const
{
    const std::string text = Attribute(name);
    // Unlike element text, an attribute that is there must hold a number: empty is not 0.
    if (TrimBlanks(text).empty())
        failValue(name, "'' is not a number");
    // decimalOf alone would read empty text as 0.0, which is why the blank check above comes
    // first.
    const double value = decimalOf(text, name);
    checkRange("@" + name, text, value, name);
    return value;
}

double CheckedNode::AttributeDecimalOr(const std::string& name, double fallback) const
{
    return HasAttribute(name) ? AttributeDecimal(name) : fallback;
}

std::optional<CheckedNode> CheckedNode::FindChildByAttribute(const std::string& element, const std::string& attribute,
                                                             const std::string& value) const
{
    if (const TXmlNode* found = node_->FindChildByAttribute(element, attribute, value))
        return CheckedNode(*document_, *found);
    return std::nullopt;
}

std::optional<CheckedNode> CheckedNode::FindNodeByAttribute(const std::string& element, const std::string& attribute,
                                                            const std::string& value) const
{
    if (const TXmlNode* found = node_->FindNodeByAttribute(element, attribute, value))
        return CheckedNode(*document_, *found);
    return std::nullopt;
}

std::string CheckedNode::Text() const { return node_->GetText(); }

void CheckedNode::failValue(std::string_view attribute, const std::string& problem) const
{
    // When an attribute is named, the problem is prefixed with "attribute 'name': ".
    Fail(attribute.empty() ? problem : "attribute '" + std::string(attribute) + "': " + problem);
}

int CheckedNode::wholeNumberOf(const std::string& raw, std::string_view figure, std::string_view attribute) const
{
    const std::string text = TrimBlanks(raw);
    const char* first = text.data();
    const char* last = first + text.size();
    int value = 0;
    // Optional minus and digits only: from_chars takes no plus sign, blanks or fraction.
    const auto result = std::from_chars(first, last, value);
    // This case is full digits that overflow an int, such as "99999999999". Text like "+5", "5.0",
    // "12ab" or "99999999999x" stops parsing early and falls to the "not a whole number" refusal
    // below.
    if (result.ec == std::errc::result_out_of_range && result.ptr == last) {
        // A whole number, only too long for one: said with the range it had to lie in.
        const FigureRange* range = figure.empty() ? nullptr : FindFigureRange(File(), figure);
        failValue(attribute,
                  "'" + text + "' is out of range: " + DescribeFigureRange(range ? *range : LineReader::kAnyWholeNumber));
    }
    if (text.empty() || result.ec != std::errc() || result.ptr != last)
        failValue(attribute, "'" + text + "' is not a whole number");
    return value;
}

double CheckedNode::decimalOf(const std::string& raw, std::string_view attribute) const
{
    const std::string text = TrimBlanks(raw);
    // Empty element text reads 0.0 without being parsed.
    if (text.empty())
        return 0.0;
    double value = 0.0;
    if (!ParseDecimal(text, value))
        failValue(attribute, "'" + text + "' is not a number");
    return value;
}

void CheckedNode::checkRange(std::string_view figure, const std::string& text, double value,
                             std::string_view attribute) const
{
    // The range is looked up by the document's file name and the figure; where none is found, any
    // value passes. Whole numbers reach this check converted to double.
    const FigureRange* range = FindFigureRange(File(), figure);
    if (range && !InFigureRange(*range, value))
        failValue(attribute, "'" + TrimBlanks(text) + "' is out of range: " + DescribeFigureRange(*range));
}

int CheckedNode::WholeNumber(std::string_view figure) const
{
    const std::string text = Text();
    const int value = wholeNumberOf(text, figure, {});
    checkRange(figure, text, value, {});
    return value;
}

double CheckedNode::Decimal(std::string_view figure) const
{
    const std::string text = Text();
    const double value = decimalOf(text, {});
    checkRange(figure, text, value, {});
    return value;
}

TDateTime CheckedNode::Date() const
{
    const std::string text = Text();
    try {
        return ParseScenarioDate(text);
    } catch (const ConversionError&) {
        // ParseScenarioDate's ConversionError becomes a ScenarioError carrying this node's path.
        // Fail never returns, so nothing follows the catch.
        Fail("'" + text + "' is not a date (mm/dd/yyyy)");
    }
}

std::optional<TDateTime> CheckedNode::DateOrNone() const
{
    // Only "-1", after trimming, means no date; any other text must be a valid date.
    if (TrimBlanks(Text()) == "-1")
        return std::nullopt;
    return Date();
}

// The element's own name is the figure whose range is checked.
bool CheckedNode::Switch() const { return WholeNumber() != 0; }

namespace {
// Returns the first matching entry, so with duplicate words the earlier one wins.
const Keyword* findKeyword(const std::vector<Keyword>& table, KeywordCase compare, const std::string& word)
{
    for (const Keyword& keyword : table) {
        const bool same = compare == KeywordCase::Exact ? word == keyword.word : EqualsIgnoreCase(word, keyword.word);
        if (same)
            return &keyword;
    }
    return nullptr;
}
}  // namespace

// Inside the class, the bare name Keyword means this member function, so the struct is written
// ::Keyword. A word outside the table fails with every word in table order: text "maybe" with
// words yes and no gives "'maybe' is not one of: yes, no".
int CheckedNode::Keyword(const std::vector<::Keyword>& table, KeywordCase compare) const
{
    const std::string word = TrimBlanks(Text());
    if (const ::Keyword* keyword = findKeyword(table, compare, word))
        return keyword->value;
    std::string words;
    for (const ::Keyword& keyword : table)
        words += (words.empty() ? "" : ", ") + std::string(keyword.word);
    Fail("'" + word + "' is not one of: " + words);
}

int CheckedNode::KeywordOr(const std::vector<::Keyword>& table, KeywordCase compare, int fallback) const
{
    // Never throws for an unknown word; the fallback stands instead.
    const ::Keyword* keyword = findKeyword(table, compare, TrimBlanks(Text()));
    return keyword ? keyword->value : fallback;
}

bool CheckedNode::ChildYesFlag(const std::string& name) const
{
    const std::optional<CheckedNode> child = OptionalChild(name);
    // The text is compared untrimmed and case-sensitively, so " yes" or "Yes" gives false.
    return child && child->Text() == "yes";
}

std::string CheckedNode::ChildTextOr(const std::string& name, const std::string& fallback) const
{
    const std::optional<CheckedNode> child = OptionalChild(name);
    return child ? child->Text() : fallback;
}

int CheckedNode::ChildWholeNumberOr(const std::string& name, int fallback) const
{
    const std::optional<CheckedNode> child = OptionalChild(name);
    // The fallback stands only for a missing child; a present child with bad text still throws.
    return child ? child->WholeNumber() : fallback;
}

double CheckedNode::ChildDecimalOr(const std::string& name, double fallback) const
{
    const std::optional<CheckedNode> child = OptionalChild(name);
    return child ? child->Decimal() : fallback;
}

namespace {

// The ratings the player selection shows of a candidate: the campaign strengths, the personal
// attributes and the debating bonus.
const char* const kRatings[] = {
    "strategic_strength", "command_strength", "ads_strength", "spin_strength", "fundraising_strength",
    "research_strength",  "polling_strength", "ground_strength", "corruption", "leadership",
    "integrity",          "experience",       "issue_familiarity", "charisma",  "stamina",
    "debating",           "debating_bonus_alt",
};

// The goals that hold a figure: three switches and two targets. Goals of other kinds are kept as
// text and never read as numbers.
const char* const kGoalFigures[] = {
    "majority_government", "minority_government", "official_opposition", "percentage", "seats",
};

// Values are read only for the checks their reads make and are then discarded. A missing rating
// reads its fallback 0 and passes. Each goal whose element name is one of kGoalFigures is read as
// a whole number, with that name as its figure.
void checkCandidate(const CheckedNode& candidate)
{
    if (const auto attributes = candidate.OptionalChild("attributes"))
        for (const char* rating : kRatings)
            attributes->ChildWholeNumberOr(rating, 0);
    if (const auto goals = candidate.OptionalChild("goals"))
        for (const CheckedNode& goal : goals->Children())
            for (const char* figure : kGoalFigures)
                if (goal.Name() == figure)
                    goal.WholeNumber();
}

}  // namespace

void CheckScenarioFigures(const TScenarioData& scenario)
{
    // Root throws when the document has no root element. A party's figures pass when missing,
    // because each read falls back to a default.
    const CheckedNode parties = CheckedNode::Root(scenario.GetDocument(TScenarioData::kParties));
    for (const CheckedNode& party : parties.Children()) {
        party.ChildWholeNumberOr("default_on", 0);
        party.ChildDecimalOr("funds", 0.0);
        party.ChildDecimalOr("generalelection_block_grant", 0.0);
        if (const auto leaders = party.OptionalChild("leaders"))
            for (const CheckedNode& candidate : leaders->Children())
                checkCandidate(candidate);
    }
    const CheckedNode settings = CheckedNode::Root(scenario.GetDocument(TScenarioData::kScenario));
    // The preference-voting document is checked only when the scenario root's "preferences" child
    // is exactly "yes".
    if (settings.ChildYesFlag("preferences"))
        CheckPreferenceVoting(scenario.GetDocument(TScenarioData::kPreferenceVoting));
}

void CheckPreferenceVoting(const TXmlDom& document)
{
    const auto parties = CheckedNode::Root(document).OptionalChild("parties");
    // A document without "parties" has nothing to check.
    if (!parties)
        return;
    for (const CheckedNode& party : parties->Children())
        if (const auto flows = party.OptionalChild("voter_flow"))
            for (const CheckedNode& flow : flows->Children())
                flow.AttributeDecimalOr("percentage", 0.0);
}
