// The shared fixture "mini": its ids never equal its names (so a reader that looks up by the
// wrong one fails), and every picture its documents name is in the test program folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "xml/XmlDom.h"

namespace {

// QUORVANE_TEST_GAME_DIR is a preprocessor definition naming the test game folder, and every
// fixture path here is built from it.
const std::string kMini = std::string(QUORVANE_TEST_GAME_DIR) + "/scenarios/mini";

// A failed load is recorded as a non-fatal expectation that names the file, and the DOM is still
// returned so the caller carries on to the other files.
std::unique_ptr<TXmlDom> load(const char* file) {
    auto dom = std::make_unique<TXmlDom>();
    EXPECT_TRUE(dom->LoadFromFile(kMini + "/" + file)) << file;
    return dom;
}

// Every element with both an "id" attribute and a "name" child, at any depth.
void expectIdsDifferFromNames(const TXmlNode* node, int& checked) {
    // Elements lacking either part are not compared but are still descended through, so matches
    // nested anywhere below them are found.
    const TXmlAttribute* id = node->GetAttributeByName("id");
    const TXmlNode* name = node->GetChildByName("name");
    if (id && name) {
        // The counter grows only for elements actually compared, which lets the caller prove that
        // the walk found something.
        ++checked;
        // The failure message carries the element name so the offending kind of record can be
        // located.
        EXPECT_NE(id->value, name->GetText()) << node->GetName();
    }
    // Depth-first recursion over every child, with the same counter shared by the whole walk and
    // across files.
    for (int i = 0; i < node->GetChildCount(); ++i) expectIdsDifferFromNames(node->GetChild(i), checked);
}

}  // namespace

TEST(MiniFixture, IdsDifferFromNames) {
    int checked = 0;
    for (const char* file : {"issues.xml", "parties.xml", "political_units.xml", "activities.xml", "ads.xml",
                             "endorsers.xml"})
        expectIdsDifferFromNames(load(file)->GetRoot(), checked);
    // More than 20 comparisons must have happened, so a fixture whose documents are empty or
    // shaped differently cannot pass by checking nothing.
    EXPECT_GT(checked, 20);
}

TEST(MiniFixture, NamedPicturesExist) {
    namespace fs = std::filesystem;
    // These paths are relative to the mini scenario folder; each is a picture the fixture's
    // documents name.
    for (const char* path : {"map.bmp", "party_images/pa.bmp", "party_images/pc.bmp",
                             "party_images/candidates/la2-large.bmp", "party_images/candidates/lc1-small.bmp",
                             "issue_images/ipol.bmp", "issue_images/issue1.bmp", "region_images/min.bmp",
                             "region_images/smk.bmp", "activity_images/a-speech.bmp"})
        EXPECT_TRUE(fs::exists(kMini + "/" + path)) << path;
    // The ads picture lives in the shared default scenario-specific graphics folder rather than in
    // the scenario folder.
    EXPECT_TRUE(fs::exists(std::string(QUORVANE_TEST_GAME_DIR) + "/graphics/scenario-specific/default/ads.bmp"));
}

TEST(StressScenario, HoldsTheBenchmarkSizes) {
    const std::string folder = std::string(QUORVANE_TEST_GAME_DIR) + "/scenarios/stress/";
    for (const char* file : {"scenario.xml", "activities.xml", "ads.xml", "endorsers.xml", "events.xml", "issues.xml",
                             "parties.xml", "percentages.xml", "political_units.xml", "relations.xml",
                             "preference_voting.xml"}) {
        TXmlDom dom;
        // EXPECT rather than ASSERT, so that every document that fails to load or has no root is
        // reported in one run.
        EXPECT_TRUE(dom.LoadFromFile(folder + file) && dom.GetRoot()) << file;
    }
    TXmlDom units, parties, percentages;
    // These are ASSERTs because the counting below dereferences these documents' roots and
    // children.
    ASSERT_TRUE(units.LoadFromFile(folder + "political_units.xml"));
    ASSERT_TRUE(parties.LoadFromFile(folder + "parties.xml"));
    ASSERT_TRUE(percentages.LoadFromFile(folder + "percentages.xml"));
    // The nation is the first child of the root; its political_units child holds the regions, and
    // each region holds its seats in its own political_units child.
    const TXmlNode* regions = units.GetRoot()->GetChild(0)->GetChildByName("political_units");
    ASSERT_EQ(regions->GetChildCount(), 13);
    int seats = 0;
    // Seats are summed over the 13 regions, and the total must come to 650.
    for (int r = 0; r < regions->GetChildCount(); ++r) seats += regions->GetChild(r)->GetChildByName("political_units")->GetChildCount();
    EXPECT_EQ(seats, 650);
    int candidates = 0;
    // Candidates are the leaders children of each party, counted over all 8 parties.
    for (int p = 0; p < parties.GetRoot()->GetChildCount(); ++p)
        candidates += parties.GetRoot()->GetChild(p)->GetChildByName("leaders")->GetChildCount();
    EXPECT_EQ(parties.GetRoot()->GetChildCount(), 8);
    EXPECT_EQ(candidates, 32);
    // Every seat gives every candidate primaries voters.
    const TXmlNode* entries = percentages.GetRoot()->GetChildByName("political_units");
    ASSERT_EQ(entries->GetChildCount(), 650);
    // Only the first seat's entry is inspected. Its per-party primaries leaders must add up to 32,
    // the same number as the candidates listed in the parties document.
    const TXmlNode* first = entries->GetChild(0)->GetChildByName("parties");
    int primaryCandidates = 0;
    for (int p = 0; p < first->GetChildCount(); ++p)
        primaryCandidates += first->GetChild(p)->GetChildByName("primaries")->GetChildByName("leaders")->GetChildCount();
    EXPECT_EQ(primaryCandidates, 32);
    EXPECT_TRUE(std::filesystem::exists(folder + "map.bmp"));
    EXPECT_TRUE(std::filesystem::exists(folder + "party_images/candidates/sp8d_large.bmp"));
}
