/*
 * Tests the XML document and node classes: loading files and strings into a tree of TXmlNode, the
 * text an element keeps, the decoding of references, reading numbers and dates whatever the
 * process locale, lookups by index, name and attribute, and the limits on file size, file kind and
 * nesting depth. LoadFromFile throws FileOpenError for a file it cannot or will not read, while a
 * document that fails to parse returns false and puts the file, line and column in GetErrorText.
 * The memory test reads /proc and skips itself where the peak cannot be restarted.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <locale>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/TestSupport.h"
#include "util/Dates.h"
#include "util/Errors.h"
#include "xml/XmlDom.h"

namespace {

// A parse failure is recorded without stopping the test, and the tree goes back to the caller
// either way.
std::unique_ptr<TXmlDom> parsed(const std::string& text)
{
    auto dom = std::make_unique<TXmlDom>();
    EXPECT_TRUE(dom->Parse(text)) << dom->GetErrorText();
    return dom;
}

TEST(XmlDom, ElementTextIsWhatComesBeforeTheFirstChild)
{
    // Only the text before the first child is kept: 'after the child' and 'more' are lost, and
    // name keeps its own text.
    auto dom = parsed("<party>first <name>Blue</name> after the child <leaders/> more</party>");
    TXmlNode* party = dom->GetRoot();
    ASSERT_NE(party, nullptr);
    EXPECT_EQ(party->GetText(), "first ");
    EXPECT_EQ(party->GetChild(0)->GetText(), "Blue");
    EXPECT_EQ(party->GetChild(1)->GetText(), "");
}

TEST(XmlDom, TextOverTwoLinesKeepsIndentationAndLosesTheBreak)
{
    TempFolder folder;
    // The CR LF and the tab are dropped while the four spaces of indentation stay, giving 'one
    // twotabbed'.
    const std::string path = folder.Write("text.xml", "<root>\r\n  <t>one\r\n    two\ttabbed</t>\r\n</root>\r\n");
    TXmlDom dom;
    ASSERT_TRUE(dom.LoadFromFile(path)) << dom.GetErrorText();
    EXPECT_EQ(dom.GetRoot()->GetChildByName("t")->GetText(), "one    twotabbed");
}

// A document is read whole, several times its size: one past the limit is refused before it is
// read, and so is anything that is not a regular file. The large ones are sparse, costing nothing.
TEST(XmlDom, DocumentsPastTheLimitOrNotRegularFilesAreRefusedUnread)
{
    TempFolder folder;
    struct Case {
        std::string path;
        std::string what;
    };
    std::vector<Case> cases;
    // 20 << 30 bytes is 20 GiB, far past the limit, so the refusal has to come from the size
    // alone.
    for (const std::uint64_t size : {TXmlDom::MaxDocumentBytes + 1, std::uint64_t{20} << 30}) {
        const std::string path = folder.Write(std::to_string(size) + ".xml", "<a/>");
        std::filesystem::resize_file(path, size);
        cases.push_back({path, "the file is too large (" + std::to_string(size) + " bytes; the limit is " +
                                   std::to_string(TXmlDom::MaxDocumentBytes) + " bytes)."});
    }
    // Each non-file kind is put at a path named by its words, and those words are expected in the
    // message.
    for (const NotAFileCase& n : kNotFiles)
        cases.push_back({PutNotAFile(folder.Path() + "/" + n.words + ".xml", n.kind),
                         std::string("the file is ") + n.words + ", not a regular file."});
    for (const Case& c : cases) {
        TXmlDom dom;
        try {
            dom.LoadFromFile(c.path);
            ADD_FAILURE() << c.path << " read";
        } catch (const FileOpenError& error) {
            // The whole message must match: the path, ': ', and the reason ending in a full stop.
            EXPECT_EQ(std::string(error.what()), c.path + ": " + c.what);
        }
    }
}

// The file's bytes reach the parser as they are: it finds the encoding and turns CR LF and lone
// CRs into line breaks itself. Cutting the bytes into lines would cut through characters of a
// UTF-16 document whose bytes hold a CR and an LF in a row.
TEST(XmlDom, TheFilesBytesAreParsedAsTheyAre)
{
    // Writes the two-byte mark, then each code unit low byte first, so the parser sees
    // little-endian UTF-16.
    const auto utf16 = [](const std::u16string& text) {
        std::string bytes = "\xff\xfe";
        for (const char16_t unit : text) {
            bytes.push_back(static_cast<char>(unit & 0xff));
            bytes.push_back(static_cast<char>(unit >> 8));
        }
        return bytes;
    };
    // In attribute values a line break becomes a space, as XML attribute normalisation requires,
    // while in element text it is dropped; all expected strings are in UTF-8.
    const struct {
        const char* what;
        std::string bytes;
        const char* text;   // of the element t, in UTF-8
        const char* value;  // of its attribute a
    } cases[] = {
        {"CR LF", "<r>\r\n<t a=\"x\r\ny\">one\r\n  two</t>\r\n</r>\r\n", "one  two", "x y"},
        {"lone CR", "<r>\r<t a=\"x\ry\">one\r  two</t>\r</r>", "one  two", "x y"},
        {"blank lines", "\n\n<r>\n\n\n<t a=\"x\">one</t>\n\n</r>\n\n\n\n", "one", "x"},
        {"UTF-8 with a byte-order mark", "\xef\xbb\xbf<r><t a=\"\xc3\xab\">Zo\xc3\xab</t></r>", "Zo\xc3\xab",
         "\xc3\xab"},
        {"Latin-1", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<r><t a=\"\xeb\">Zo\xeb</t></r>", "Zo\xc3\xab",
         "\xc3\xab"},
        {"UTF-16 with line breaks", utf16(u"<r>\r\n<t a=\"x\">one\r\ntwo</t>\r\n</r>"), "onetwo", "x"},
        // U+0D15 U+010A: the bytes 15 0D 0A 01.
        {"UTF-16 whose bytes hold CR LF", utf16(u"<r><t a=\"\u0d15\u010a\">\u0d15\u010a</t></r>"),
         "\xe0\xb4\x95\xc4\x8a", "\xe0\xb4\x95\xc4\x8a"},
    };
    TempFolder folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TXmlDom dom;
        // Every case rewrites the same t.xml, so each load reads only the bytes of its own case.
        ASSERT_TRUE(dom.LoadFromFile(folder.Write("t.xml", c.bytes))) << dom.GetErrorText();
        const TXmlNode* t = dom.GetRoot()->GetChildByName("t");
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->GetText(), c.text);
        ASSERT_NE(t->GetAttributeByName("a"), nullptr);
        EXPECT_EQ(t->GetAttributeByName("a")->value, c.value);
    }
}

// The peak of the process's resident memory, in kilobytes, from /proc/self/status.
std::optional<long> statusKilobytes(const std::string& field)
{
    // Finds the first line that starts with the field and a colon, and stol skips the spaces after
    // the colon and stops at ' kB'; nullopt if the file or the field is missing.
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field + ":", 0) == 0)
            return std::stol(line.substr(field.size() + 1));
    return std::nullopt;
}

// Sets the peak of the process's resident memory back to what it holds now, and returns that.
std::optional<long> restartMemoryPeak()
{
    // The peak counts as restarted only if the write succeeded and VmHWM is within 1024 kB of
    // VmRSS afterwards; otherwise nullopt makes the caller skip.
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    clear.close();
    const std::optional<long> now = statusKilobytes("VmRSS");
    const std::optional<long> peak = statusKilobytes("VmHWM");
    if (!clear || !now || !peak || *peak > *now + 1024)
        return std::nullopt;
    return now;
}

// A document's bytes are held once while it is read. Ten million blank lines (10 MB) after the
// root cost little more than their size, where a string for each line would cost thirty times it.
TEST(XmlDom, ADocumentOfBlankLinesCostsLittleMoreThanItsSize)
{
    constexpr long kBytes = 10'000'000;
    TempFolder folder;
    const std::string path = folder.Write("events.xml", "<events><event/></events>" + std::string(kBytes, '\n'));
    const std::optional<long> before = restartMemoryPeak();
    if (!before)
        GTEST_SKIP() << "the peak of the resident memory cannot be restarted here";
    TXmlDom dom;
    ASSERT_TRUE(dom.LoadFromFile(path)) << dom.GetErrorText();
    // Growth of the peak, in kilobytes, since it was restarted before the load.
    const long grown = *statusKilobytes("VmHWM") - *before;
    EXPECT_EQ(dom.GetRoot()->GetChildCount(), 1);
    // 3 * 10'000'000 / 1024 is 29296 kB, about three times the document and far below the thirty
    // times that a string for each line would cost.
    EXPECT_LT(grown, 3 * kBytes / 1024) << "kilobytes at the peak";
}

TEST(XmlDom, ReferencesAreDecodedAndStoredAsDecimalReferences)
{
    // The internal entity own is declared, and &own; is expected to add nothing to the text.
    auto dom = parsed("<!DOCTYPE r [<!ENTITY own \"x\">]><r>&lt;a&amp;b&gt; &#65;&#x42; &quot;q&apos; &own;</r>");
    TXmlNode* root = dom->GetRoot();
    EXPECT_EQ(root->GetText(), "<a&b> AB \"q' ");
    // Markup characters are stored as decimal references, such as &#60; for <, while the character
    // references &#65; and &#x42; are stored as the plain letters they decode to.
    EXPECT_EQ(root->GetStoredText(), "&#60;a&#38;b&#62; AB &#34;q&#39; ");
}

TEST(XmlNode, SetTextRoundTripsPrintableAsciiAndDropsControls)
{
    std::string printable;
    // Every printable ASCII character, from space (32) to tilde (126).
    for (int c = 32; c <= 126; ++c)
        printable.push_back(static_cast<char>(c));
    TXmlNode node;
    // The tab, the line break, DEL and 0x01 are dropped, leaving only the printable characters.
    node.SetText("\t" + printable + "\n\x7f\x01");
    EXPECT_EQ(node.GetText(), printable);

    node.SetText("a:b&c d,e-f.g/h");
    // The colon and the ampersand are stored as references, while the space, comma, hyphen, point
    // and slash stay plain.
    EXPECT_EQ(node.GetStoredText(), "a&#58;b&#38;c d,e-f.g/h");

    node.SetText("Zo\xc3\xab");  // UTF-8 stays as it is
    EXPECT_EQ(node.GetStoredText(), "Zo\xc3\xab");
    EXPECT_EQ(node.GetText(), "Zo\xc3\xab");
}

struct NumberCase {
    const char* text;
    int asInt;
    std::optional<double> asFloat;  // none: a conversion error
};

// GetTextAsInt gives 0 for anything but digits with an optional minus and surrounding spaces,
// 99999999999 included; GetTextAsFloat takes a point or a comma as the mark and exponents, and
// throws on anything left over.
const NumberCase kNumberCases[] = {
    {"5", 5, 5.0},
    {"+5", 0, 5.0},  // the plus sign is stored as a reference
    {"-5", -5, -5.0},
    {"2.5", 0, 2.5},
    {"2,5", 0, 2.5},
    {"-0,25", 0, -0.25},
    {"", 0, 0.0},
    {" 7 ", 7, 7.0},
    {"1e3", 0, 1000.0},
    {"abc", 0, std::nullopt},
    {"12a", 0, std::nullopt},
    {"1,234.5", 0, std::nullopt},  // the point is the mark, the comma is left over
    {"1.5.5", 0, std::nullopt},
    {"99999999999", 0, 99999999999.0},
};

struct DateCase {
    const char* text;
    std::optional<TDateTime> date;
};

// Dates are read as month/day/year with or without leading zeros; a month of 13 and the year-first
// form are refused.
const DateCase kDateCases[] = {
    {"05/02/2011", EncodeDate(2011, 5, 2)},
    {"5/2/2011", EncodeDate(2011, 5, 2)},
    {"12/31/1999", EncodeDate(1999, 12, 31)},
    {"13/01/2011", std::nullopt},
    {"2011-05-02", std::nullopt},
    {"", std::nullopt},
};

void checkNumberAndDateTable()
{
    TXmlNode node;
    // The same node is reused, and each SetText replaces the previous text.
    for (const NumberCase& c : kNumberCases) {
        SCOPED_TRACE(std::string("text '") + c.text + "'");
        node.SetText(c.text);
        EXPECT_EQ(node.GetTextAsInt(), c.asInt);
        if (c.asFloat)
            EXPECT_DOUBLE_EQ(node.GetTextAsFloat(), *c.asFloat);
        else
            EXPECT_THROW(node.GetTextAsFloat(), ConversionError);
    }
    for (const DateCase& c : kDateCases) {
        SCOPED_TRACE(std::string("date '") + c.text + "'");
        node.SetText(c.text);
        if (c.date)
            EXPECT_EQ(node.GetTextAsDate(), *c.date);
        else
            EXPECT_THROW(node.GetTextAsDate(), ConversionError);
    }
}

TEST(XmlNode, TextAsIntFloatAndDate) { checkNumberAndDateTable(); }

// A facet with a comma as the decimal mark and a point grouping digits in threes, the opposite of
// the classic locale.
struct CommaDecimalMark : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

// Switches the C++ global locale, and the C locale when one with a comma is installed, to a
// comma decimal mark for as long as it lives.
class CommaLocale {
public:
    // std::locale::global returns the locale it replaces, which is kept to restore it; the facet
    // passed by new belongs to the new locale.
    CommaLocale() : previousCpp_(std::locale::global(std::locale(std::locale::classic(), new CommaDecimalMark)))
    {
        // A null name asks for the current C locale without changing it; the result is copied
        // because a later setlocale call may overwrite the returned string.
        previousC_ = std::setlocale(LC_ALL, nullptr);
        // Takes the first name that installs, and counts the C locale as switched only if its
        // decimal point really is a comma.
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "de_DE", "fr_FR"}) {
            if (std::setlocale(LC_ALL, name)) {
                cSwitched_ = std::localeconv()->decimal_point[0] == ',';
                break;
            }
        }
    }
    // Puts back the C locale first and then the C++ global locale, undoing the constructor in
    // reverse order.
    ~CommaLocale()
    {
        std::setlocale(LC_ALL, previousC_.c_str());
        std::locale::global(previousCpp_);
    }
    bool CSwitched() const { return cSwitched_; }

private:
    std::locale previousCpp_;
    std::string previousC_;
    bool cSwitched_ = false;
};

TEST(XmlNode, TextAsNumbersIgnoresTheProcessLocale)
{
    CommaLocale comma;
    if (!comma.CSwitched())
        std::cout << "[   NOTE   ] no C locale with a comma mark installed; only the C++ locale switched\n";
    // The same table must pass unchanged under the comma locale.
    checkNumberAndDateTable();
}

TEST(XmlNode, LookupsByChildIndexAndAttribute)
{
    auto dom = parsed(R"(<parties id="all">
        <party id="7"><leaders><leader id="x"/></leaders></party>
        <group id="8"><party id="9"/></group>
        <party id="9" name="a" tag="t"/>
    </parties>)");
    TXmlNode* root = dom->GetRoot();
    ASSERT_EQ(root->GetChildCount(), 3);
    // Indexes outside 0 to count - 1 give null rather than failing.
    EXPECT_EQ(root->GetChild(-1), nullptr);
    EXPECT_EQ(root->GetChild(3), nullptr);
    EXPECT_EQ(root->IndexOfChild("group"), 1);
    EXPECT_EQ(root->IndexOfChild("none"), -1);
    EXPECT_EQ(root->GetChildByName("none"), nullptr);
    // FindNodeByAttribute searches descendants at any depth; leader is at depth 3, counting the
    // root as 0.
    TXmlNode* leader = root->FindNodeByAttribute("leader", "id", "x");
    ASSERT_NE(leader, nullptr);
    EXPECT_EQ(leader->GetDepth(), 3);
    EXPECT_EQ(leader->GetParent()->GetName(), "leaders");

    // By attribute: exact values, any element name when it is empty.
    EXPECT_EQ(root->FindChildByAttribute("", "id", "8"), root->GetChild(1));
    EXPECT_EQ(root->FindChildByAttribute("party", "id", "8"), nullptr);
    // Values are compared as exact strings, so '07' does not match the party whose id is '7'.
    EXPECT_EQ(root->FindChildByAttribute("", "id", "07"), nullptr);
    EXPECT_EQ(root->FindChildByAttribute("party", "id", "9"), root->GetChild(2));

    // Self first, then depth first in document order.
    EXPECT_EQ(root->FindNodeByAttribute("", "id", "all"), root);
    // The party nested in group comes before the root's third child in depth-first document order,
    // so it is the one found.
    EXPECT_EQ(root->FindNodeByAttribute("party", "id", "9"), root->GetChild(1)->GetChild(0));
    EXPECT_EQ(root->FindNodeByAttribute("party", "id", "none"), nullptr);

    TXmlNode* last = root->GetChild(2);
    EXPECT_EQ(last->GetIndex(), 2);
    EXPECT_EQ(last->GetAttribute(-1), nullptr);
    EXPECT_EQ(last->GetAttribute(3), nullptr);
    EXPECT_EQ(last->IndexOfAttribute("tag"), 2);
    // SetAttribute replaces the attribute of the same name and returns its index, so the count
    // stays 3.
    EXPECT_EQ(last->SetAttribute(new TXmlAttribute("name", "b")), 1);
    EXPECT_EQ(last->GetAttributeCount(), 3);
    EXPECT_EQ(last->GetAttribute(1)->value, "b");
    EXPECT_EQ(last->GetAttributeByName("name")->index, 1);
    // AddAttribute appends and returns the new attribute's index, 3.
    EXPECT_EQ(last->AddAttribute("new", "v"), 3);
}

TEST(XmlNode, AdoptedSubtreeTakesItsDepthBelowTheParent)
{
    TXmlNode root;
    // Both nodes are made with new and never deleted here; once added, they are freed with root
    // when it goes out of scope.
    auto* branch = new TXmlNode;
    auto* leaf = new TXmlNode;
    EXPECT_EQ(branch->AddChild(leaf), 0);
    EXPECT_EQ(root.AddChild(new TXmlNode), 0);
    // Adopting branch makes its depth 1 and also updates leaf, already below it, to depth 2.
    EXPECT_EQ(root.AddChild(branch), 1);
    EXPECT_TRUE(root.HasChildren());
    EXPECT_EQ(branch->GetParent(), &root);
    EXPECT_EQ(branch->GetDepth(), 1);
    EXPECT_EQ(leaf->GetDepth(), 2);
}

struct BrokenCase {
    const char* what;
    const char* text;
    const char* position;
};

const BrokenCase kBrokenCases[] = {
    // A document cut off is refused where its bytes end, after its last line break.
    {"cut off", "<events>\n  <event>\n    <name>x</name>\n", "line 4, column 1: no element found"},
    {"mismatched", "<events>\n  <event>\n  </evnt>\n</events>\n", "line 3, column 5: mismatched tag"},
    {"empty", "", "line 1, column 1: no element found"},
};

TEST(XmlDom, BrokenDocumentIsReportedWithTheFileName)
{
    TempFolder folder;
    for (const BrokenCase& c : kBrokenCases) {
        SCOPED_TRACE(c.what);
        const std::string path = folder.Write("events.xml", c.text);
        TXmlDom dom;
        EXPECT_FALSE(dom.LoadFromFile(path));
        // rfind at position 0 returning 0 checks that the message starts with the path.
        EXPECT_EQ(dom.GetErrorText().rfind(path + ": line ", 0), 0u) << dom.GetErrorText();
        EXPECT_NE(dom.GetErrorText().find(c.position), std::string::npos) << dom.GetErrorText();
    }
    // The tree read before the error stays.
    TXmlDom dom;
    // Both event elements had been opened when the document ended, so the partial tree keeps two
    // children.
    EXPECT_FALSE(dom.Parse("<events><event>x</event><event>"));
    ASSERT_NE(dom.GetRoot(), nullptr);
    EXPECT_EQ(dom.GetRoot()->GetChildCount(), 2);
}

TEST(XmlDom, MissingFileThrowsNamingIt)
{
    TempFolder folder;
    TXmlDom dom;
    const std::string path = folder.Path() + "/absent.xml";
    try {
        dom.LoadFromFile(path);
        FAIL() << "no error";
    } catch (const FileOpenError& error) {
        EXPECT_NE(std::string(error.what()).find(path), std::string::npos);
    }
}

std::string nested(int levels)
{
    std::string text;
    // Seven bytes for each level: three for the opening tag and four for the closing one.
    text.reserve(static_cast<size_t>(levels) * 7);
    for (int i = 0; i < levels; ++i)
        text += "<a>";
    for (int i = 0; i < levels; ++i)
        text += "</a>";
    return text;
}

TEST(XmlDom, DocumentsNestedTooDeepAreRefused)
{
    // The root is at depth 0, so MaxDepth + 1 elements reach the limit exactly.
    TXmlDom atLimit;
    // MaxDepth + 1 levels put the deepest element exactly at depth MaxDepth, which is still taken.
    EXPECT_TRUE(atLimit.Parse(nested(TXmlDom::MaxDepth + 1))) << atLimit.GetErrorText();
    EXPECT_FALSE(atLimit.TooDeep());

    TempFolder folder;
    // One level past the limit, and a million levels, far past it.
    for (int levels : {TXmlDom::MaxDepth + 2, 1000000}) {
        SCOPED_TRACE(levels);
        const std::string path = folder.Write("events.xml", nested(levels));
        TXmlDom dom;
        EXPECT_FALSE(dom.LoadFromFile(path));
        EXPECT_TRUE(dom.TooDeep());
        EXPECT_EQ(dom.GetErrorText().rfind(path + ": line 1, column ", 0), 0u) << dom.GetErrorText();
        EXPECT_NE(dom.GetErrorText().find("nested more than 1000 levels deep"), std::string::npos);
    }
}

// Trees built in memory have no depth limit: searching and deleting one must not recurse.
TEST(XmlNode, DeepTreesAreSearchedAndDeletedWithoutRecursion)
{
    // Each new node becomes the only child of the one before, building one chain 200000 nodes
    // long.
    constexpr int kLevels = 200000;
    auto top = std::make_unique<TXmlNode>();
    TXmlNode* deepest = top.get();
    for (int i = 1; i < kLevels; ++i) {
        auto* child = new TXmlNode;
        deepest->AddChild(child);
        deepest = child;
    }
    deepest->AddAttribute("id", "bottom");

    auto root = std::make_unique<TXmlNode>();
    // release hands top to root, which then owns the whole chain, and the deepest node moves to
    // depth kLevels.
    root->AddChild(top.release());
    EXPECT_EQ(deepest->GetDepth(), kLevels);
    EXPECT_EQ(root->FindNodeByAttribute("", "id", "bottom"), deepest);
    EXPECT_EQ(root->FindNodeByAttribute("", "id", "none"), nullptr);
    // Deleting the chain is where a recursive destructor would run out of stack at this depth.
    root.reset();
}

TEST(XmlDom, ParsingAgainReplacesTheTree)
{
    TXmlDom dom;
    ASSERT_TRUE(dom.Parse("<a><b/></a>"));
    // The second parse must drop the first tree entirely, leaving root c with no children from the
    // earlier <a><b/></a>.
    ASSERT_TRUE(dom.Parse("<c>text</c>"));
    EXPECT_EQ(dom.GetRoot()->GetName(), "c");
    EXPECT_EQ(dom.GetRoot()->GetChildCount(), 0);
}

}  // namespace
