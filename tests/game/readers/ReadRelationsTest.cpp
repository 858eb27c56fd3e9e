// The relations file: the candidates' starting relations, coalitions, willingness and the offer
// switches.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

#include "game/MiniGame.h"
#include "data/Leader.h"
#include "data/Parties.h"
#include "data/Relations.h"
#include "game/GameXml.h"
#include "support/TestSupport.h"
#include "xml/ScenarioCheck.h"
#include "xml/ScenarioData.h"

namespace {

// Exact texts of the pa-pb party pair and the la1-lb1 candidate pair in the mini relations file;
// tests rewrite or delete these snippets to change one pair.
const std::string kRelations = "relations.xml";
const std::string kPartyPair = "<relation from=\"pa\" to=\"pb\" workable_minority_government=\"false\">BAD</relation>";
const std::string kLeaderPair = "<relation from=\"la1\" to=\"lb1\">VERY BAD</relation>";

// The EXPECT is non-fatal: a missing id is reported with its name and null is still returned to
// the caller.
TLeader* leaderNamed(const MiniGame& mini, const std::string& id)
{
    TLeader* leader = mini.game->getParties()->FindLeaderByName(id);
    EXPECT_NE(leader, nullptr) << id;
    return leader;
}

// What a's relations hold toward b's player.
struct Standing {
    int score;
    bool coalition;
    bool willing;
};

// The relations are queried for b's owner, not for b itself, so the three values are what a holds
// toward b's player.
Standing standing(const TLeader* a, const TLeader* b)
{
    return {a->relations->GetRelation(b->owner), a->relations->IsInCoalitionWith(b->owner),
            a->relations->GetWillingness(b->owner)};
}

// Both ways the same standing; returns it.
Standing standingBothWays(const TLeader* a, const TLeader* b)
{
    // Reading both directions makes every test that uses this helper also check that a pair's
    // score, coalition and willingness are symmetric.
    const Standing there = standing(a, b);
    const Standing back = standing(b, a);
    EXPECT_EQ(there.score, back.score);
    EXPECT_EQ(there.coalition, back.coalition);
    EXPECT_EQ(there.willing, back.willing);
    return there;
}

// Party pb gets a second candidate "lb2", a copy of lb1, so that pa and pb are a 2 x 2 pair with
// primaries on.
TextEdits secondBetaCandidate()
{
    // Reads the mini scenario's parties.xml and cuts out lb1's whole leader element, from its
    // opening tag through the end of its closing tag.
    std::ifstream in(std::string(QUORVANE_TEST_GAME_DIR) + "/scenarios/mini/parties.xml", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    const std::string parties = text.str();
    const size_t from = parties.find("<leader id=\"lb1\">");
    const size_t to = parties.find("</leader>", from) + std::string("</leader>").size();
    const std::string lb1 = parties.substr(from, to - from);
    std::string lb2 = lb1;
    // Only the opening tag at the start of the copy changes, so lb2 keeps all of lb1's contents.
    lb2.replace(0, std::string("<leader id=\"lb1\">").size(), "<leader id=\"lb2\">");
    // One edit: lb1's text becomes lb1 followed by lb2, so both sit in the same party.
    return {{lb1, lb1 + "\n      " + lb2}};
}

}  // namespace

// Each case breaks one element of relations.xml and expects the mini game to be refused with that
// element's path. The switch cases show that a switch must be present and a whole number, and the
// word cases show that every relation word is checked against the known list.
TEST(GameRelations, RefusesMissingOrMalformedElements)
{
    struct Case {
        const char* name;
        TextEdits edits;
        std::string path;
    };
    const Case cases[] = {
        {"no coalition switch", {{"<coalition_offers>1</coalition_offers>", ""}}, "relations/coalition_offers"},
        {"endorsement switch not a number",
         {{"<endorsement_offers>1<", "<endorsement_offers>yes<"}},
         "relations/endorsement_offers"},
        {"no non-aggression switch",
         {{"<non_aggression_offers>0</non_aggression_offers>", ""}},
         "relations/non_aggression_offers"},
        {"running-mate switch not whole",
         {{"<viceleader_offers>1<", "<viceleader_offers>1.5<"}},
         "relations/viceleader_offers"},
        {"no party pairs", {{"<parties>", "<sides>"}, {"</parties>", "</sides>"}}, "relations/parties"},
        {"no candidate pairs", {{"<leaders>", "<people>"}, {"</leaders>", "</people>"}}, "relations/leaders"},
        {"party pair without from", {{"from=\"pa\" to=\"pb\"", "to=\"pb\""}}, "relations/parties/relation"},
        {"party pair without to", {{"from=\"pa\" to=\"pb\"", "from=\"pa\""}}, "relations/parties/relation"},
        {"unknown party relation word", {{">BAD</relation>", ">AWFUL</relation>"}}, "relations/parties/relation"},
        // The word is checked whether or not the keys name anyone in this game.
        {"unknown word of unknown keys",
         {{"<relation from=\"pb\" to=\"pc\">NORMAL", "<relation from=\"pb\" to=\"zz\">SO-SO"}},
         "relations/parties/relation"},
        {"candidate pair without from", {{"from=\"la1\" to=\"lb1\"", "to=\"lb1\""}}, "relations/leaders/relation"},
        {"candidate pair without to", {{"from=\"la1\" to=\"lb1\"", "from=\"la1\""}}, "relations/leaders/relation"},
        {"unknown candidate relation word", {{">VERY BAD<", ">VERY VERY BAD<"}}, "relations/leaders/relation"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Relations are read with the default setup choices, so primaries stay off here.
        ExpectMiniRefused({{kRelations, c.edits}}, c.path, kRelations);
    }
}

// The file says " Awful " with spaces, and the refusal must quote it as 'Awful', trimmed.
TEST(GameRelations, UnknownRelationWordIsNamedInTheRefusal)
{
    TempFolder folder;
    const auto scenario = LoadMini(folder, {{kRelations, {{">BAD</relation>", "> Awful </relation>"}}}});
    try {
        // The game is built directly, not through MiniGame, so that the ScenarioError itself can
        // be caught and read.
        TGameXml game(scenario.get(), false);
        // Reached only when the constructor did not throw.
        ADD_FAILURE() << "the game was built";
    } catch (const ScenarioError& error) {
        EXPECT_NE(error.Problem().find("'Awful'"), std::string::npos) << error.what();
    }
}

TEST(GameRelations, ReadsTheOfferSwitches)
{
    // In the mini file coalition and endorsement are 1 and non-aggression is 0; the running-mate
    // switch is set to 2 here.
    const MiniGame mini({{kRelations, {{"<viceleader_offers>1<", "<viceleader_offers>2<"}}}});
    EXPECT_TRUE(mini.game->offerSwitches.coalition);
    EXPECT_TRUE(mini.game->offerSwitches.endorsement);
    EXPECT_FALSE(mini.game->offerSwitches.nonAggression);
    // Any value but 0 sets a switch.
    EXPECT_TRUE(mini.game->offerSwitches.viceLeader);
}

// Primaries are on and pb gets lb2, so pa's two candidates and pb's two form four candidate pairs.
// Removing the la1-lb1 candidate entry leaves the party pair alone to set all four.
TEST(GameRelations, PartyPairDrawsOneScorePerCandidatePairInOrder)
{
    GameSetupChoices primaries;
    primaries.primariesOn = true;
    // Each draw k gives k, so RandomInt(25) gives k mod 25 and the BAD band 13 + that: four
    // draws one after another show up as four consecutive scores, whatever came before them.
    std::vector<int> draws(100000);
    // Draws 0, 1, 2 and so on, enough that the game never runs out of scripted draws while being
    // built.
    std::iota(draws.begin(), draws.end(), 0);
    const ScriptedRandom random(draws);
    // The second edit deletes the la1-lb1 candidate pair.
    const MiniGame mini({{"parties.xml", secondBetaCandidate()}, {kRelations, {{kLeaderPair, ""}}}}, primaries);

    // From-party candidates outer, to-party candidates inner.
    const std::pair<const char*, const char*> order[] = {
        {"la1", "lb1"}, {"la1", "lb2"}, {"la2", "lb1"}, {"la2", "lb2"}};
    int first = -1;
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(order[i].first + std::string("-") + order[i].second);
        const Standing s = standingBothWays(leaderNamed(mini, order[i].first), leaderNamed(mini, order[i].second));
        // The first score fixes the offset; for example a first score of 20 gives 7, then 21, 22
        // and 23. A first score of 37 wraps to 13, 14 and 15.
        if (i == 0)
            first = s.score - 13;
        EXPECT_EQ(s.score, 13 + (first + i) % 25);
        // The party pair has no coalition attribute and its workable_minority_government is
        // "false", so neither flag is set.
        EXPECT_FALSE(s.coalition);
        EXPECT_FALSE(s.willing);
    }
}

// Coalition is set only by exactly "true"; willingness holds unless workable_minority_government
// is present and is anything but exactly "true", so "TRUE" and "no" clear it. The candidate pair
// is deleted so the GOOD party pair alone decides, and its scores fall between 63 and 87.
TEST(GameRelations, CoalitionOnlyForTrueAndWillingnessUnlessNotTrue)
{
    struct Case {
        const char* attributes;
        bool coalition;
        bool willing;
    };
    const Case cases[] = {
        {"", false, true},
        {" coalition=\"true\"", true, true},
        {" coalition=\"True\"", false, true},
        {" coalition=\"1\"", false, true},
        {" workable_minority_government=\"true\"", false, true},
        {" workable_minority_government=\"false\"", false, false},
        {" workable_minority_government=\"TRUE\"", false, false},
        {" coalition=\"true\" workable_minority_government=\"no\"", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attributes);
        const MiniGame mini(
            {{kRelations,
              {{kPartyPair, "<relation from=\"pa\" to=\"pb\"" + std::string(c.attributes) + ">GOOD</relation>"},
               {kLeaderPair, ""}}}});
        const Standing s = standingBothWays(leaderNamed(mini, "la1"), leaderNamed(mini, "lb1"));
        EXPECT_GE(s.score, 63);
        EXPECT_LE(s.score, 87);
        EXPECT_EQ(s.coalition, c.coalition);
        EXPECT_EQ(s.willing, c.willing);
    }
}

TEST(GameRelations, CandidatePairRefinesItsPartiesPair)
{
    GameSetupChoices primaries;
    primaries.primariesOn = true;
    // The party pair sets coalition and clears willingness at the BAD level; the candidate pair
    // la1-lb1 stays as the mini file has it.
    const MiniGame mini({{kRelations,
                          {{kPartyPair,
                            "<relation from=\"pa\" to=\"pb\" coalition=\"true\" "
                            "workable_minority_government=\"false\">BAD</relation>"}}}},
                        primaries);

    // la1-lb1: the candidates' entry sets a VERY BAD score and clears the coalition; the
    // willingness stays as the parties' entry set it.
    const Standing refined = standingBothWays(leaderNamed(mini, "la1"), leaderNamed(mini, "lb1"));
    EXPECT_LE(refined.score, 12);
    EXPECT_FALSE(refined.coalition);
    EXPECT_FALSE(refined.willing);

    // la2 has no candidate entry with lb1, so the party pair's BAD band of 13 to 37 and its
    // coalition hold.
    const Standing party = standingBothWays(leaderNamed(mini, "la2"), leaderNamed(mini, "lb1"));
    EXPECT_GE(party.score, 13);
    EXPECT_LE(party.score, 37);
    EXPECT_TRUE(party.coalition);
    EXPECT_FALSE(party.willing);
}

TEST(GameRelations, PairsWithUnknownKeysCountForNothing)
{
    // The party pair now starts from zz and the candidate pair points at nobody, so neither names
    // anyone in the game.
    const MiniGame mini({{kRelations,
                          {{"from=\"pa\" to=\"pb\"", "from=\"zz\" to=\"pb\""},
                           {"from=\"la1\" to=\"lb1\"", "from=\"la1\" to=\"nobody\""}}}});
    const Standing s = standingBothWays(leaderNamed(mini, "la1"), leaderNamed(mini, "lb1"));
    // These are the values a pair holds when no entry applies: a score of 50, no coalition, and
    // willing.
    EXPECT_EQ(s.score, 50);
    EXPECT_FALSE(s.coalition);
    EXPECT_TRUE(s.willing);
}
