#pragma once
// The checking layer every scenario reader goes through. A reader asks a CheckedNode for the
// children, attributes and values it needs; anything missing or malformed throws one
// ScenarioError naming the file, the element's path from the root (with [id=...] where an
// element has an id) and what is wrong, so a bad scenario is refused with a message the player
// can act on, never a crash or a silent zero. Every number is also held to the range that the
// table of ScenarioRanges.h gives its figure.

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "util/Dates.h"

class TScenarioData;
class TXmlDom;
class TXmlNode;

class ScenarioError : public std::runtime_error {
public:
    ScenarioError(std::string file, std::string path, std::string problem);

    const std::string& File() const { return file_; }
    const std::string& Path() const { return path_; }
    const std::string& Problem() const { return problem_; }

private:
    std::string file_;
    std::string path_;
    std::string problem_;
};

// How a keyword is compared with the words of its table.
enum class KeywordCase { Exact, IgnoreCase };

struct Keyword {
    const char* word;
    int value;
};

class CheckedNode {
public:
    // The document's root element; a document without one is an error naming its file.
    static CheckedNode Root(const TXmlDom& document);
    CheckedNode(const TXmlDom& document, const TXmlNode& node) : document_(&document), node_(&node) {}

    const TXmlNode& Node() const { return *node_; }
    const std::string& Name() const;
    const std::string& File() const;
    // "parties/party[id=blu]/leaders": the element names from the root.
    std::string Path() const;
    [[noreturn]] void Fail(const std::string& problem) const;

    // Children.
    bool Has(const std::string& name) const;
    CheckedNode Child(const std::string& name) const;  // required
    std::optional<CheckedNode> OptionalChild(const std::string& name) const;
    int ChildCount() const;
    CheckedNode ChildAt(int index) const;
    // Every child, whatever its name, in document order.
    std::vector<CheckedNode> Children() const;
    // Every child of that name, in document order.
    std::vector<CheckedNode> Children(const std::string& name) const;

    // Attributes.
    bool HasAttribute(const std::string& name) const;
    std::string Attribute(const std::string& name) const;  // required
    std::string AttributeOr(const std::string& name, const std::string& fallback) const;
    // Numbers in attributes, read as strictly as the element reads below, held to the range of
    // the figure "@" + name; the fallback stands when the attribute is missing.
    int AttributeWholeNumber(const std::string& name) const;
    int AttributeWholeNumberOr(const std::string& name, int fallback) const;
    double AttributeDecimal(const std::string& name) const;
    double AttributeDecimalOr(const std::string& name, double fallback) const;
    // The element's "id" attribute, required.
    std::string Id() const { return Attribute("id"); }

    // Searches by an attribute's exact value: among the children, or this node and then its
    // descendants depth first. An empty element name matches any element.
    std::optional<CheckedNode> FindChildByAttribute(const std::string& element, const std::string& attribute,
                                                    const std::string& value) const;
    std::optional<CheckedNode> FindNodeByAttribute(const std::string& element, const std::string& attribute,
                                                   const std::string& value) const;

    // Typed reads of this element's own text.
    std::string Text() const;
    // An optional minus and digits within 32 bits (blanks around allowed); anything else is an
    // error, where the lenient text-as-int of the XML layer would give 0. The value must lie in
    // the range of its figure: the element's name, or the figure named for an element whose own
    // name varies.
    int WholeNumber() const { return WholeNumber(Name()); }
    int WholeNumber(std::string_view figure) const;
    // A point or a comma as decimal mark, whatever the locale; empty text reads 0.0. Held to the
    // range of its figure as WholeNumber is.
    double Decimal() const { return Decimal(Name()); }
    double Decimal(std::string_view figure) const;
    // "mm/dd/yyyy".
    TDateTime Date() const;
    // A date, or none where the text is "-1".
    std::optional<TDateTime> DateOrNone() const;
    // A whole number, true when not 0.
    bool Switch() const;
    // The value of the table's word; an error for a word outside it.
    int Keyword(const std::vector<::Keyword>& table, KeywordCase compare) const;
    // The value of the table's word, or fallback for a word outside it.
    int KeywordOr(const std::vector<::Keyword>& table, KeywordCase compare, int fallback) const;

    // The same reads of a required child's text.
    std::string ChildText(const std::string& name) const { return Child(name).Text(); }
    int ChildWholeNumber(const std::string& name) const { return Child(name).WholeNumber(); }
    double ChildDecimal(const std::string& name) const { return Child(name).Decimal(); }
    TDateTime ChildDate(const std::string& name) const { return Child(name).Date(); }
    bool ChildSwitch(const std::string& name) const { return Child(name).Switch(); }
    // True only when the child exists and its text is exactly "yes".
    bool ChildYesFlag(const std::string& name) const;

    // Reads of an optional child, with the default its reader gives when the child is missing.
    std::string ChildTextOr(const std::string& name, const std::string& fallback) const;
    int ChildWholeNumberOr(const std::string& name, int fallback) const;
    double ChildDecimalOr(const std::string& name, double fallback) const;

private:
    // The text as a whole number or a decimal: the element's own, or its attribute's when an
    // attribute is named (a refusal then says so).
    int wholeNumberOf(const std::string& text, std::string_view figure, std::string_view attribute) const;
    double decimalOf(const std::string& text, std::string_view attribute) const;
    // Refuses a value outside the range of the figure, when the document is a scenario file.
    void checkRange(std::string_view figure, const std::string& text, double value, std::string_view attribute) const;
    [[noreturn]] void failValue(std::string_view attribute, const std::string& problem) const;

    const TXmlDom* document_;
    const TXmlNode* node_;
};

// The figures of a loaded scenario that the readers of a new game do not check before they are
// used: the set-up screens show every party's funds and block grant and the ratings and goals of
// whichever candidate the player looks at, "default_on" decides a party's first status, the goals'
// targets are read again when the game is scored, and with preference voting on the flows between
// parties are read on election night. Each figure is held to its range as a reader holds one.
// Throws ScenarioError naming the file and the element.
void CheckScenarioFigures(const TScenarioData& scenario);
// The flows between parties of a preference-voting document, each "percentage" a percentage.
void CheckPreferenceVoting(const TXmlDom& document);
