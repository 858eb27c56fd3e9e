// The percentages file: every seat's starting voter groups.

#include <gtest/gtest.h>

#include <string>

#include "game/MiniGame.h"
#include "data/Leader.h"
#include "data/Parties.h"
#include "data/Party.h"
#include "data/People.h"
#include "data/Person.h"
#include "data/units/PoliticalUnit.h"
#include "game/GameXml.h"

namespace {

// The file these tests edit and the file a refusal must name; kW1 is the element path of party
// pa's entry in seat w-1, and the refusal cases below build their expected paths on it.
const std::string kPercentages = "percentages.xml";
const std::string kW1 = "percentages/political_units/political_unit[id=w-1]/parties/party[id=pa]";

// Voters of one candidate in one seat, per level.
struct Voters {
    // Each field is checked against one level of GetSupport: undecided is level 2, leaning 1,
    // committed 0 and alienated 3, as expectVoters maps them.
    double undecided;
    double leaning;
    double committed;
    double alienated;
};

// Looks the seat up by name under the root unit and hands back its people, or null when no unit
// has that name, so expectVoters can report a missing seat instead of crashing.
TPeople* peopleOf(const MiniGame& mini, const std::string& seat)
{
    TPoliticalUnit* unit = mini.game->getRootUnit()->FindUnitByName(seat);
    return unit ? unit->GetPeople() : nullptr;
}

// Returns whatever FindLeaderByName gives, null included; callers check it before use.
TLeader* candidate(const MiniGame& mini, const std::string& id)
{
    return mini.game->getParties()->FindLeaderByName(id);
}

// The ASSERTs stop only this helper, not the calling test, so a null seat or candidate fails the
// check and the test goes on to its next case. The tolerance of 1e-9 allows for the floating-point
// rounding in shares like 30 % of 360.
void expectVoters(const TPeople* people, const TLeader* leader, const Voters& expected)
{
    ASSERT_NE(people, nullptr);
    ASSERT_NE(leader, nullptr);
    EXPECT_NEAR(people->GetSupport(leader, 2), expected.undecided, 1e-9);
    EXPECT_NEAR(people->GetSupport(leader, 1), expected.leaning, 1e-9);
    EXPECT_NEAR(people->GetSupport(leader, 0), expected.committed, 1e-9);
    EXPECT_NEAR(people->GetSupport(leader, 3), expected.alienated, 1e-9);
}

// Seat w-2 with 1000 eligible voters; "pa" holds 40 % there with 50/30/20 and 10 alienated, "pb"
// 60 % with 50/30/20 and the universal share.
FileEdits thousandVoters(const std::string& paShift, const std::string& universal)
{
    // Two find-and-replace edits: the 17500 eligible voters, which the comment above puts in seat
    // w-2, become 1000, and the percentages file gets the given universal alienated share and pa's
    // relative shift in place of 15 and 10.
    return {{"political_units.xml",
             {{"<eligible_voters>17500</eligible_voters>", "<eligible_voters>1000</eligible_voters>"}}},
            {kPercentages,
             {{"<universal_alienated>15</universal_alienated>",
               "<universal_alienated>" + universal + "</universal_alienated>"},
              {"<relative_percentage id=\"pa\">10</relative_percentage>",
               "<relative_percentage id=\"pa\">" + paShift + "</relative_percentage>"}}}};
}

}  // namespace

// Each case breaks one element of percentages.xml and expects the mini game to be refused with
// that element's path and the file named; the primaries cases need primariesOn because that branch
// is read only when primaries are on.
TEST(GamePercentages, RefusesMissingOrMalformedElements)
{
    GameSetupChoices primaries;
    primaries.primariesOn = true;
    // Path of candidate la1 inside pa's primaries entry for seat w-1, the prefix for the candidate
    // cases.
    const std::string w1Leader = kW1 + "/primaries/leaders/leader[id=la1]";
    struct Case {
        const char* name;
        TextEdits edits;
        std::string path;
        GameSetupChoices choices;
    };
    // A number too large to convert, as in the alienated case below, is refused just like text
    // that is no number at all.
    const Case cases[] = {
        {"no universal share",
         {{"<universal_alienated>15</universal_alienated>", ""}},
         "percentages/universal_alienated",
         {}},
        {"universal share not a number",
         {{">15</universal", ">1x5</universal"}},
         "percentages/universal_alienated",
         {}},
        {"no unit list",
         {{"<political_units>", "<units>"}, {"</political_units>", "</units>"}},
         "percentages/political_units",
         {}},
        {"shift not a number",
         {{"\"pa\">10</relative", "\"pa\">ten</relative"}},
         "percentages/shift/relative_percentage[id=pa]",
         {}},
        {"entry without parties",
         {{"\"w-1\"><parties>", "\"w-1\"><sides>"}, {"</parties></political_unit>", "</sides></political_unit>"}},
         "percentages/political_units/political_unit[id=w-1]/parties",
         {}},
        {"party without id",
         {{"<party id=\"pa\">", "<party>"}},
         "percentages/political_units/political_unit[id=w-1]/parties/party",
         {}},
        {"no general election figures",
         {{"<general_election>", "<general>"}, {"</general_election>", "</general>"}},
         kW1 + "/general_election",
         {}},
        {"share missing",
         {{"<starting_percentage>55</starting_percentage><committed>", "<committed>"}},
         kW1 + "/general_election/starting_percentage",
         {}},
        {"committed missing", {{"<committed>50</committed>", ""}}, kW1 + "/general_election/committed", {}},
        {"undecided not a number",
         {{"<undecided>30</undecided>", "<undecided>3 0</undecided>"}},
         kW1 + "/general_election/undecided",
         {}},
        {"leaning missing", {{"<leaning>20</leaning>", ""}}, kW1 + "/general_election/leaning", {}},
        {"alienated not a number",
         {{"<alienated>10</alienated>", "<alienated>-</alienated>"}},
         kW1 + "/general_election/alienated",
         {}},
        {"alienated far out of its range",
         {{"<alienated>10</alienated>", "<alienated>99999999999999999999</alienated>"}},
         kW1 + "/general_election/alienated",
         {}},
        {"primaries missing",
         {{"<primaries>", "<primary>"}, {"</primaries>", "</primary>"}},
         kW1 + "/primaries",
         primaries},
        {"party share of the primaries missing",
         {{"<primaries><starting_percentage>55</starting_percentage>", "<primaries>"}},
         kW1 + "/primaries/starting_percentage",
         primaries},
        {"candidate list missing",
         {{"<leaders>", "<candidates>"}, {"</leaders>", "</candidates>"}},
         kW1 + "/primaries/leaders",
         primaries},
        {"candidate without id", {{"<leader id=\"la1\">", "<leader>"}}, kW1 + "/primaries/leaders/leader", primaries},
        {"candidate share not a number",
         {{"<starting_percentage>30</starting_percentage>", "<starting_percentage>x</starting_percentage>"}},
         w1Leader + "/starting_percentage",
         primaries},
        {"candidate committed missing", {{"<committed>40</committed>", ""}}, w1Leader + "/committed", primaries},
        {"candidate alienated missing",
         {{"<alienated>-1</alienated></leader>", "</leader>"}},
         w1Leader + "/alienated",
         primaries},
    };
    for (const Case& c : cases) {
        // Names the failing case in the gtest output, since every case runs in the one test.
        SCOPED_TRACE(c.name);
        // The case's edits go to percentages.xml only; the expected path, the file name and the
        // setup choices go to the refusal check.
        ExpectMiniRefused({{kPercentages, c.edits}}, c.path, kPercentages, c.choices);
    }
}

TEST(GamePercentages, ReadsOnlyTheBranchInUse)
{
    // Broken general-election figures and shifts do not matter with primaries, and broken
    // primaries figures do not matter without them.
    GameSetupChoices primaries;
    primaries.primariesOn = true;
    // With primaries on, pa's general-election committed figure (50) and its shift are both made
    // non-numbers, yet the game still builds.
    MiniGame withPrimaries(
        {{kPercentages,
          {{"<committed>50</committed>", "<committed>x</committed>"}, {"\"pa\">10</relative", "\"pa\">x</relative"}}}},
        primaries);
    EXPECT_TRUE(withPrimaries.game->isBuilt());
    // The committed figure 40 belongs to la1's primaries entry, so breaking it does not matter
    // when primaries are off.
    MiniGame withoutPrimaries({{kPercentages, {{"<committed>40</committed>", "<committed>x</committed>"}}}});
    EXPECT_TRUE(withoutPrimaries.game->isBuilt());
}

// Worked numbers: the universal share is 20, so of 1000 voters pa's 10 % alienated gives 100
// alienated and 900 counted; pa's 40 % of 900 is 360, split 108/72/180, and 40 % of 100 is 40.
// pb's expectations are the same in both cases, so the shift changes only pa's share and the
// shares are not scaled back to 100.
TEST(GamePercentages, GeneralElectionGroupsFollowShareLevelsAndShift)
{
    struct Case {
        const char* name;
        std::string paShift;
        Voters pa;
    };
    // 40 % of the 900 counted voters split 30/20/50, and 40 % of the 100 alienated; a shift of
    // 25 makes the share 50, every group a quarter larger.
    const Case cases[] = {
        {"no shift", "0", {108.0, 72.0, 180.0, 40.0}},
        {"shift of 25", "25", {135.0, 90.0, 225.0, 50.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The universal share of 20 replaces 15 so that pb's -1 resolves to a round 20 %.
        const MiniGame mini(thousandVoters(c.paShift, "20"));
        const TPeople* people = peopleOf(mini, "w-2");
        // Without primaries, a party's voters belong to its leader.
        expectVoters(people, mini.game->getParties()->FindPartyByName("pa")->GetLeader(), c.pa);
        // -1 takes the universal share of 20: 60 % of 800 counted and of 200 alienated.
        expectVoters(people, mini.game->getParties()->FindPartyByName("pb")->GetLeader(), {144.0, 96.0, 240.0, 120.0});
        EXPECT_DOUBLE_EQ(mini.game->universalAlienated, 20.0);
    }
}

TEST(GamePercentages, SeatGetsOneSetOfGroupsInLevelOrder)
{
    // Same seat as the previous test with no shift: pa 360 counted and 40 alienated, pb 480 and
    // 120.
    const MiniGame mini(thousandVoters("0", "20"));
    const TPeople* people = peopleOf(mini, "w-2");
    ASSERT_NE(people, nullptr);
    // The root's second pass replaced the first reading: four groups per party, once.
    ASSERT_EQ(people->GetPersonCount(), 8);
    TParty* pa = mini.game->getParties()->FindPartyByName("pa");
    // pa's four groups come first, in the order undecided, leaning, committed, alienated.
    const int levels[] = {2, 1, 0, 3};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(people->GetPerson(i)->level, levels[i]);
        EXPECT_EQ(people->GetPerson(i)->party, pa);
        EXPECT_EQ(people->GetPerson(i)->candidate, pa->GetLeader());
    }
    // The population is not touched by the eligible-voters edit, while eligibleVoters takes the
    // edited 1000.
    EXPECT_DOUBLE_EQ(people->population, 25000.0);
    EXPECT_DOUBLE_EQ(people->eligibleVoters, 1000.0);
    // Alienated voters are not counted: 360 of pa and 480 of pb.
    EXPECT_NEAR(people->total, 840.0, 1e-9);
}

TEST(GamePercentages, SeatWithoutEntryOrWithUnknownPartyKeys)
{
    // The first edit renames w-3's entry so that seat w-3 has none; the second gives w-2's first
    // party entry a key that names no party.
    const MiniGame mini({{kPercentages,
                          {{"<political_unit id=\"w-3\">", "<political_unit id=\"w-3-gone\">"},
                           {"<political_unit id=\"w-2\"><parties><party id=\"pa\">",
                            "<political_unit id=\"w-2\"><parties><party id=\"nobody\">"}}}});
    const TPeople* missing = peopleOf(mini, "w-3");
    ASSERT_NE(missing, nullptr);
    // A seat without an entry gets no groups, and even its population and eligible voters read
    // zero.
    EXPECT_EQ(missing->GetPersonCount(), 0);
    EXPECT_DOUBLE_EQ(missing->population, 0.0);
    EXPECT_DOUBLE_EQ(missing->eligibleVoters, 0.0);
    EXPECT_DOUBLE_EQ(missing->total, 0.0);

    // The unknown key is skipped; pb's groups are read as usual.
    const TPeople* partial = peopleOf(mini, "w-2");
    ASSERT_NE(partial, nullptr);
    // Only pb's four groups remain, and they now come first.
    EXPECT_EQ(partial->GetPersonCount(), 4);
    EXPECT_EQ(partial->GetPerson(0)->party, mini.game->getParties()->FindPartyByName("pb"));
}

// la1's alienated figure is -1, so the universal 20 applies: 200 alienated and 800 counted. la1
// gets 30 % of each: 240 counted, split 120 committed and 60 each for undecided and leaning, plus
// 60 alienated. la2's 10 % gives 80 counted, split 32/32/16 by its 40/40/20 levels, and 20
// alienated.
TEST(GamePercentages, PrimaryCandidatesShareTheirPartyShare)
{
    GameSetupChoices primaries;
    primaries.primariesOn = true;
    // Seat w-1 with 1000 eligible voters, a universal share of 20 and pa holding 40 %; la1 (30)
    // and la2 (10) share it 75/25; la1's levels 2/1/1 become 50/25/25.
    const TextEdits seat = {
        {"<universal_alienated>15</universal_alienated>", "<universal_alienated>20</universal_alienated>"},
        {"<primaries><starting_percentage>55</starting_percentage>",
         "<primaries><starting_percentage>40</starting_percentage>"},
        {"<committed>40</committed><undecided>40</undecided><leaning>20</leaning>",
         "<committed>2</committed><undecided>1</undecided><leaning>1</leaning>"}};
    // The exact text of la2's opening and level figures, which the zero-sum case swaps for zeros.
    const std::string la2Levels =
        "<leader "
        "id=\"la2\"><starting_percentage>10</starting_percentage><committed>40</committed><undecided>40</"
        "undecided><leaning>20</leaning>";
    struct Case {
        const char* name;
        TextEdits extra;
        Voters la1;
        bool la2HasVoters;
        Voters la2;
    };
    // In the unknown-candidate case la1 takes all 40 %: 320 counted, split 80/80/160, and 80 of
    // the 200 alienated.
    const Case cases[] = {
        {"two candidates", {}, {60.0, 60.0, 120.0, 60.0}, true, {32.0, 16.0, 32.0, 20.0}},
        // A candidate without counted support gets nothing, yet its share still divides the party's.
        {"zero-sum candidate",
         {{la2Levels,
           "<leader "
           "id=\"la2\"><starting_percentage>10</starting_percentage><committed>0</committed><undecided>0</"
           "undecided><leaning>0</leaning>"}},
         {60.0, 60.0, 120.0, 60.0},
         false,
         {}},
        // An unknown candidate key counts for nothing: la1 holds the whole party share.
        {"unknown candidate", {{"<leader id=\"la2\">", "<leader id=\"lz\">"}}, {80.0, 80.0, 160.0, 80.0}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextEdits edits = seat;
        // The case's extra edits are added after the shared seat edits.
        edits.insert(edits.end(), c.extra.begin(), c.extra.end());
        const MiniGame mini(
            {{"political_units.xml",
              {{"<eligible_voters>21000</eligible_voters>", "<eligible_voters>1000</eligible_voters>"}}},
             {kPercentages, edits}},
            primaries);
        const TPeople* people = peopleOf(mini, "w-1");
        expectVoters(people, candidate(mini, "la1"), c.la1);
        // la2 must still exist as a leader, so an empty search below means it got no voters, not
        // that it was never read.
        ASSERT_NE(candidate(mini, "la2"), nullptr);
        if (c.la2HasVoters) {
            expectVoters(people, candidate(mini, "la2"), c.la2);
        } else {
            // All four levels, 0 to 3, are searched for a group of la2.
            for (int level = 0; level <= 3; ++level)
                EXPECT_EQ(people->FindPerson(candidate(mini, "la2"), level), nullptr);
        }
    }
}
