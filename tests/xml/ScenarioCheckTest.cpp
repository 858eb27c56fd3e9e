/*
 * Checks that CheckedNode reads of a parsed TXmlDom throw ScenarioError with the file, an element
 * path and the problem. It also checks that the typed reads accept only strict forms and that
 * optional-child reads fall back to defaults only when the child is absent. Paths join element
 * names, adding [id=...] where the element has an id attribute. problemOf flattens an error to
 * "path: problem", so most cases compare as plain strings.
 */
#include <gtest/gtest.h>

#include <functional>

#include "support/TestSupport.h"
#include "xml/ScenarioCheck.h"
#include "xml/XmlDom.h"

namespace {

// Holds one bad value of each kind: ann's charisma is no number, and the second party has no id
// and a leaders_selected one past the largest 32-bit int.
const char* kPartiesDocument = R"(<parties>
  <party id="blu">
    <name>Blue Party</name>
    <leaders_selected>1</leaders_selected>
    <leaders>
      <leader id="ann"><attributes><charisma>x</charisma></attributes></leader>
      <leader id="bob"><attributes><charisma>4</charisma></attributes></leader>
    </leaders>
  </party>
  <party><name>Nameless</name><leaders_selected>2147483648</leaders_selected></party>
</parties>)";

// Writes the text to a file in a temporary folder before loading, so errors carry a real file
// path; the folder lives as long as the dom.
struct Parsed {
    TempFolder folder;
    TXmlDom dom;
    explicit Parsed(const char* text)
    {
        EXPECT_TRUE(dom.LoadFromFile(folder.Write("small/parties.xml", text)));
    }
};

// Returns "no error" when the read does not throw, so a case that unexpectedly succeeds fails its
// comparison.
std::string problemOf(const std::function<void()>& read)
{
    try {
        read();
    } catch (const ScenarioError& error) {
        return std::string(error.Path()) + ": " + error.Problem();
    }
    return "no error";
}

}  // namespace

TEST(ScenarioCheck, ErrorsNameFilePathAndProblem)
{
    Parsed parsed(kPartiesDocument);
    const CheckedNode root = CheckedNode::Root(parsed.dom);
    const CheckedNode blue = root.ChildAt(0);
    // FindNodeByAttribute reaches a leader nested two levels below the root, not just direct
    // children.
    const CheckedNode ann = *root.FindNodeByAttribute("leader", "id", "ann");

    try {
        ann.Child("attributes").Child("loyalty");
        FAIL();
    } catch (const ScenarioError& error) {
        EXPECT_EQ(error.File(), parsed.folder.Path() + "/small/parties.xml");
        // what() joins the file, the path and the problem with ": ".
        EXPECT_EQ(std::string(error.what()),
                  error.File() + ": parties/party[id=blu]/leaders/leader[id=ann]/attributes/loyalty: "
                                 "required element is missing");
    }

    struct Case {
        std::function<void()> read;
        const char* expected;
    };
    // The second party has no id, so its path segment is plain "party". ChildAt counts from zero
    // but the message counts from one, so index 5 reads as child number 6.
    const Case cases[] = {
        {[&] { ann.Child("attributes").ChildWholeNumber("charisma"); },
         "parties/party[id=blu]/leaders/leader[id=ann]/attributes/charisma: 'x' is not a whole number"},
        {[&] { root.ChildAt(1).Id(); }, "parties/party: required attribute 'id' is missing"},
        {[&] { blue.ChildDecimal("name"); }, "parties/party[id=blu]/name: 'Blue Party' is not a number"},
        {[&] { blue.ChildDate("name"); }, "parties/party[id=blu]/name: 'Blue Party' is not a date (mm/dd/yyyy)"},
        {[&] { blue.Child("name").Keyword({{"human", 0}, {"computer", 1}}, KeywordCase::IgnoreCase); },
         "parties/party[id=blu]/name: 'Blue Party' is not one of: human, computer"},
        {[&] { root.ChildAt(5); }, "parties: has no child number 6"},
        // A whole number too long for the type is out of range, and said so with the figure's range.
        {[&] { root.ChildAt(1).Child("leaders_selected").WholeNumber("leaders_selected"); },
         "parties/party/leaders_selected: '2147483648' is out of range: a number of candidates from 0 to 32"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(problemOf(c.read), c.expected);

    EXPECT_EQ(blue.ChildWholeNumber("leaders_selected"), 1);
    EXPECT_EQ(root.Children("party").size(), 2u);
    EXPECT_EQ(blue.Child("leaders").Children().size(), 2u);
    // A lookup that finds nothing gives an empty optional rather than throwing.
    EXPECT_FALSE(root.FindChildByAttribute("party", "id", "red").has_value());
}

TEST(ScenarioCheck, TypedReadsAreStrict)
{
    TXmlDom dom;
    ASSERT_TRUE(dom.Parse("<r><v/></r>"));
    TXmlNode& value = *dom.GetRoot()->GetChild(0);
    // Built directly on the v element, so paths read r/v. Since it refers to value, each SetText
    // below changes what this same node reads.
    const CheckedNode node(dom, value);

    struct Case {
        const char* text;
        std::optional<int> whole;
        std::optional<double> decimal;
    };
    // Whole numbers allow surrounding spaces and a minus sign, but not a plus sign or a fraction.
    // Decimals also take a comma as the decimal point, read empty text as 0.0 and reject
    // "1,234.5".
    const Case cases[] = {
        {"5", 5, 5.0},           {"-5", -5, -5.0},        {" 12 ", 12, 12.0},        {"+5", std::nullopt, 5.0},
        {"2.5", std::nullopt, 2.5}, {"2,5", std::nullopt, 2.5}, {"", std::nullopt, 0.0}, {"abc", std::nullopt, std::nullopt},
        {"2147483648", std::nullopt, 2147483648.0},  {"1,234.5", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        value.SetText(c.text);
        if (c.whole)
            EXPECT_EQ(node.WholeNumber(), *c.whole);
        else
            EXPECT_THROW(node.WholeNumber(), ScenarioError);
        if (c.decimal)
            EXPECT_DOUBLE_EQ(node.Decimal(), *c.decimal);
        else
            EXPECT_THROW(node.Decimal(), ScenarioError);
    }

    // Beyond 32 bits a whole number is out of range, not "not a whole number".
    for (const char* text : {"2147483648", "-99999999999999999999"}) {
        value.SetText(text);
        EXPECT_EQ(problemOf([&] { node.WholeNumber(); }),
                  "r/v: '" + std::string(text) + "' is out of range: a whole number from -2147483648 to 2147483647");
    }

    value.SetText("-1");
    EXPECT_FALSE(node.DateOrNone().has_value());
    value.SetText("05/02/2011");
    // Dates are mm/dd/yyyy, so 05/02/2011 is the 2nd of May.
    EXPECT_EQ(node.DateOrNone(), EncodeDate(2011, 5, 2));
    value.SetText("wed");
    const std::vector<Keyword> weekdays = {{"SUN", 0}, {"MON", 1}, {"TUE", 2}, {"WED", 3}};
    EXPECT_EQ(node.Keyword(weekdays, KeywordCase::IgnoreCase), 3);
    // Exact case makes "wed" miss WED, so KeywordOr returns its fallback 0.
    EXPECT_EQ(node.KeywordOr(weekdays, KeywordCase::Exact, 0), 0);
    value.SetText("0");
    EXPECT_FALSE(node.Switch());
}

TEST(ScenarioCheck, OptionalChildrenTakeDefaultsAndYesIsExact)
{
    TXmlDom dom;
    ASSERT_TRUE(dom.Parse("<s><a>yes</a><b>Yes</b><c>7</c></s>"));
    const CheckedNode root = CheckedNode::Root(dom);
    EXPECT_TRUE(root.ChildYesFlag("a"));
    // Only lower-case "yes" counts; "Yes" reads as false.
    EXPECT_FALSE(root.ChildYesFlag("b"));
    EXPECT_FALSE(root.ChildYesFlag("missing"));
    EXPECT_EQ(root.ChildWholeNumberOr("c", 1), 7);
    EXPECT_EQ(root.ChildWholeNumberOr("d", 1), 1);
    EXPECT_EQ(root.ChildDecimalOr("d", 1.0), 1.0);
    EXPECT_EQ(root.ChildTextOr("d", "None"), "None");
    // The fallback covers only a missing child: b exists with text "Yes", which is no number, so
    // the read throws.
    EXPECT_THROW(root.ChildDecimalOr("b", 1.0), ScenarioError);

    TXmlDom empty;
    // A dom with nothing loaded has no root element, so Root throws.
    EXPECT_THROW(CheckedNode::Root(empty), ScenarioError);
}
