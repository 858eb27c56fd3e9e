/*
 * Exercises TPoliticalUnitIssues, the per-unit table of issues with momentum values,
 * profile-weighted values and per-player scores. The tests cover weighted random picks, averages
 * and neighbour lookups, the population-weighted roll-up from child units with its scores,
 * momentum decay, player removal, save/load round trips that refuse damaged records, and tables
 * that keep their entries as they grow and shrink. StandingFixture builds a SmallCountry over a
 * FakeGame and works on n1's standing. ScriptedRandom supplies scripted draws and
 * InternalErrorRecorder collects error reports. RolledCountry gives every unit two issues with
 * momentum so that a repeated roll-up can be compared with a fresh one.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "data/Issue.h"
#include "data/Leader.h"
#include "data/Parties.h"
#include "data/Party.h"
#include "data/units/PoliticalUnit.h"
#include "data/units/PoliticalUnitDescription.h"
#include "data/units/PoliticalUnitIssues.h"
#include "support/CommaLocale.h"
#include "support/FakeGame.h"
#include "support/TestSupport.h"
#include "support/UnitBuilders.h"
#include "util/Errors.h"

namespace {

// A copy of an issue for a unit, with an entry at 0.0 for each given candidate in player order.
TIssue* unitIssue(const std::string& key, double profile, std::initializer_list<TLeader*> candidates,
                  int kind = TIssue::kPolicyIssue, double centre = 4.0)
{
    auto* issue = new TIssue();
    issue->key = key;
    issue->profile = profile;
    issue->kind = kind;
    issue->centre = centre;
    for (TLeader* candidate : candidates) {
        // Both the value table and the weighted-value table get one entry per candidate, in the
        // order given, so callers control entry order; the test at 155 relies on this by passing b
        // before a.
        issue->SetValue(0.0, candidate);
        issue->SetValue2(0.0, candidate);
    }
    return issue;
}

}  // namespace

class StandingFixture : public ::testing::Test {
protected:
    // The initialisers read game and then country.n1, which works only because the members are
    // declared in the order game, country, standing.
    StandingFixture() : country(game), standing(country.n1->GetIssues()) {}

    // Names the issues I0, I1, … by position, gives each an entry for a and b, and sets both
    // scores to 0.0 so the score table holds one slot per player before any roll-up writes into
    // it.
    void addIssues(TPoliticalUnitIssues* target, std::initializer_list<double> profiles)
    {
        int i = 0;
        for (double profile : profiles) {
            TIssue* issue = unitIssue("I" + std::to_string(i), profile, {country.a, country.b});
            // The position returned by AddIssue is stored in the issue's own index field, which
            // callers that add issues directly have to set by hand (as at 101).
            issue->index = target->AddIssue(issue);
            ++i;
        }
        target->SetScore(country.a, 0.0);
        target->SetScore(country.b, 0.0);
    }

    FakeGame game;
    SmallCountry country;
    TPoliticalUnitIssues* standing;
};

TEST_F(StandingFixture, WeightedIssueFollowsTruncatedRunningSums)
{
    // Profiles 2.5 and 1.5 truncate to running sums 2 and 3, so draws 0 and 1 land on issue 0 and
    // draw 2 on issue 1, with no error reported.
    addIssues(standing, {2.5, 1.5});
    InternalErrorRecorder errors;
    ScriptedRandom random({0, 1, 2});
    EXPECT_EQ(standing->GetRandomWeightedIssue(), standing->GetIssue(0));
    EXPECT_EQ(standing->GetRandomWeightedIssue(), standing->GetIssue(0));
    EXPECT_EQ(standing->GetRandomWeightedIssue(), standing->GetIssue(1));
    EXPECT_EQ(errors.Count(), 0u);

    // Running sums of 2 and 3: RandomInt(3) sees the raw value modulo 3.
    random.Push(5);
    EXPECT_EQ(standing->GetRandomWeightedIssue(), standing->GetIssue(1));
}

TEST_F(StandingFixture, WeightedIssueWithoutWeightDrawsNothingAndReports)
{
    // Both profile lists give a total weight of zero: 0.5 and 0.4 each truncate to 0, and the
    // empty list has nothing to sum.
    for (auto profiles : {std::initializer_list<double>{0.5, 0.4}, std::initializer_list<double>{}}) {
        // A fresh standing, recorder and random source on each pass make the expected counts of
        // one report and zero draws hold per pass.
        TPoliticalUnitIssues local(country.n2);
        addIssues(&local, profiles);
        InternalErrorRecorder errors;
        ScriptedRandom random;
        EXPECT_EQ(local.GetRandomWeightedIssue(), nullptr);
        EXPECT_EQ(random.Draws(), 0);
        ASSERT_EQ(errors.Count(), 1u);
        EXPECT_EQ(errors.Reports()[0].caption, "error");
        EXPECT_EQ(errors.Reports()[0].text, "error in TPoliticalUnitIssues::GetRandomWeightedIssue ()");
    }
}

TEST_F(StandingFixture, AveragesAndNeighboursOfAnEmptyAndAFullStanding)
{
    // With no issues, both averages come out 0.0 rather than dividing by zero, and a neighbour
    // lookup gives null.
    EXPECT_EQ(standing->GetAverageImportance(), 0.0);
    EXPECT_EQ(standing->GetAverageCenter(true), 0.0);
    EXPECT_EQ(standing->GetNextIssue("I0"), nullptr);

    standing->AddIssue(unitIssue("TAX", 1.0, {}, TIssue::kPolicyIssue, 2.0));
    standing->AddIssue(unitIssue("HON", 4.0, {}, TIssue::kAttribute, 5.0));
    standing->AddIssue(unitIssue("WAR", 3.0, {}, TIssue::kPolicyIssue, 6.0));
    for (int i = 0; i < standing->GetIssueCount(); ++i)
        standing->GetIssue(i)->index = i;
    // The importance average is the plain mean of the profiles: (1 + 4 + 3) / 3 = 8/3.
    EXPECT_DOUBLE_EQ(standing->GetAverageImportance(), 8.0 / 3.0);
    // The expected values count only the two policy issues and leave out HON, a kAttribute. The
    // plain mean of their centres is (2 + 6) / 2 = 4, and the profile-weighted mean is (1·2 + 3·6)
    // / (1 + 3) = 5.
    EXPECT_DOUBLE_EQ(standing->GetAverageCenter(false), 4.0);
    EXPECT_DOUBLE_EQ(standing->GetAverageCenter(true), (2.0 + 18.0) / 4.0);

    // Neighbours wrap around: the issue after the last (WAR) is the first (TAX), and the one
    // before TAX is WAR.
    EXPECT_EQ(standing->GetNextIssue("TAX")->key, "HON");
    EXPECT_EQ(standing->GetNextIssue("WAR")->key, "TAX");
    EXPECT_EQ(standing->GetPreviousIssue("TAX")->key, "WAR");
    EXPECT_EQ(standing->GetPreviousIssue("HON")->key, "TAX");
    // An unknown key counts from the first issue.
    EXPECT_EQ(standing->GetPreviousIssue("none")->key, "WAR");
    EXPECT_EQ(standing->GetNextIssue("none")->key, "HON");
    // The key lookup is case-sensitive: "tax" does not find TAX.
    EXPECT_EQ(standing->FindIssueByName("tax"), nullptr);
}

TEST_F(StandingFixture, AggregateRollsPopulationWeightedMomentumUpAndScores)
{
    TPoliticalUnit* units[] = {country.nation.get(), country.north, country.south, country.n1,
                               country.n2,           country.s1,    country.s2};
    // The populations follow the units array. North (400) has N1 at 100 and N2 at 300. South has
    // population 0 over S1 and S2 at 50 each.
    const double populations[] = {1000.0, 400.0, 0.0, 100.0, 300.0, 50.0, 50.0};
    for (size_t u = 0; u < std::size(units); ++u) {
        units[u]->GetDescription()->population = populations[u];
        addIssues(units[u]->GetIssues(), {2.0, 3.0});
    }
    auto set = [](TPoliticalUnit* unit, int issue, TLeader* candidate, double value) {
        unit->GetIssues()->GetIssue(issue)->SetValueFor(candidate, value);
    };
    set(country.n1, 0, country.a, 1.0);
    set(country.n2, 0, country.a, 2.0);
    set(country.n2, 1, country.b, -1.0);
    set(country.s1, 0, country.a, 2.0);  // under a unit of population 0

    // One call on the nation updates every level. In the expected values, each child's momentum is
    // weighted by its population over its parent's: North gets 100/400 = 0.25 of N1 and 300/400 =
    // 0.75 of N2, and the nation gets 400/1000 = 0.4 of North. South's population of 0 leaves its
    // values at 0.0 despite S1's 2.0.
    country.nation->GetIssues()->AggregateFromChildren(2);

    const TPoliticalUnitIssues* north = country.north->GetIssues();
    EXPECT_DOUBLE_EQ(north->GetIssue(0)->GetValue(country.a), 0.25 * 1.0 + 0.75 * 2.0);
    EXPECT_DOUBLE_EQ(north->GetIssue(1)->GetValue(country.b), -0.75);
    EXPECT_EQ(country.south->GetIssues()->GetIssue(0)->GetValue(country.a), 0.0);
    const TPoliticalUnitIssues* nation = country.nation->GetIssues();
    EXPECT_DOUBLE_EQ(nation->GetIssue(0)->GetValue(country.a), 0.4 * 1.75);
    EXPECT_DOUBLE_EQ(nation->GetIssue(1)->GetValue(country.b), 0.4 * -0.75);

    // Scores: the sum of profile x momentum, in leaves and abstract units alike.
    EXPECT_DOUBLE_EQ(country.n2->GetIssues()->GetScore(country.a), 4.0);
    // The profile of issue 1 is 3, so b's momentum of -1.0 gives a weighted value of -3.0, which
    // is also b's whole score in N2.
    EXPECT_DOUBLE_EQ(country.n2->GetIssues()->GetScore(country.b), -3.0);
    EXPECT_DOUBLE_EQ(country.n2->GetIssues()->GetIssue(1)->GetValue2(country.b), -3.0);
    EXPECT_DOUBLE_EQ(country.s1->GetIssues()->GetScore(country.a), 4.0);
    EXPECT_DOUBLE_EQ(north->GetScore(country.a), 3.5);
    // The nation's momentum for a is 0.4 · 1.75 = 0.7, and the profile of 2 gives a score of 1.4.
    EXPECT_DOUBLE_EQ(nation->GetScore(country.a), 2.0 * 0.7);
    EXPECT_DOUBLE_EQ(nation->GetScore(country.b), 3.0 * -0.3);
    EXPECT_EQ(country.south->GetIssues()->GetScore(country.a), 0.0);
}

TEST_F(StandingFixture, ScoresAddTheWeightedValueAtThePlayersIndex)
{
    // Entries out of player order: values and weighted values go by candidate, but the score at
    // index p adds the weighted value at index p, whoever's it is, as far as the players before
    // p have updated it: a's score reads b's entry before b's turn.
    standing->AddIssue(unitIssue("TAX", 2.0, {country.b, country.a}));
    standing->SetScore(country.a, 9.0);
    standing->SetScore(country.b, 9.0);
    standing->GetIssue(0)->SetValueFor(country.a, 1.0);
    standing->GetIssue(0)->SetValueFor(country.b, 0.5);
    // Both players start at a score of 9.0, and the expected results show the scores replaced, not
    // added to. The weighted values are 2 · 1.0 = 2.0 for a and 2 · 0.5 = 1.0 for b. Player a
    // (index 0) reads entry 0, which is b's and still 0.0, so a scores 0. Player b (index 1) reads
    // entry 1, a's 2.0.
    standing->AggregateFromChildren(2);
    EXPECT_EQ(standing->GetIssue(0)->GetValue2(country.a), 2.0);
    EXPECT_EQ(standing->GetIssue(0)->GetValue2(country.b), 1.0);
    EXPECT_EQ(standing->GetScore(country.a), 0.0);
    EXPECT_EQ(standing->GetScore(country.b), 2.0);
}

TEST_F(StandingFixture, DecayMovesByOneDaysShareAndLeavesZero)
{
    addIssues(standing, {1.0, 1.0});
    game.daysPerTurn = 4;
    game.chanceMomentumDecayPerDay = 50.0;
    standing->GetIssue(0)->SetValueFor(country.a, 1.0);
    standing->GetIssue(1)->SetValueFor(country.a, -0.5);
    standing->GetIssue(1)->SetValueFor(country.b, 0.1);
    // Player a: issue 0 rolls (hit), issue 1 rolls (miss); player b: issue 0 is 0.0 (no roll),
    // issue 1 rolls (hit) and crosses 0.
    ScriptedRandom random({4999, 5000, 0});
    // One day's share is 1 / daysPerTurn = 0.25, applied toward zero on a hit. In the
    // expectations, draw 4999 hits and 5000 misses at a 50% daily chance. Entries at exactly 0.0
    // are skipped without a draw, which is why only three draws are taken.
    standing->DecayMomentum();
    EXPECT_EQ(random.Draws(), 3);
    EXPECT_DOUBLE_EQ(standing->GetIssue(0)->GetValue(country.a), 0.75);
    EXPECT_DOUBLE_EQ(standing->GetIssue(1)->GetValue(country.a), -0.5);
    EXPECT_EQ(standing->GetIssue(0)->GetValue(country.b), 0.0);
    // b's 0.1 moves by the full 0.25 and ends at -0.15: a hit does not stop at zero.
    EXPECT_DOUBLE_EQ(standing->GetIssue(1)->GetValue(country.b), 0.1 - 0.25);

    standing->GetIssue(0)->SetValueFor(country.a, -0.1);
    game.daysPerTurn = 1;
    random.Push(0);
    random.Push(0);
    random.Push(0);
    standing->DecayMomentum();
    // With daysPerTurn 1 the share is 1.0, so a's -0.1 is pushed up to 0.9. Only the non-zero
    // entries draw here: a's two and b's -0.15.
    EXPECT_DOUBLE_EQ(standing->GetIssue(0)->GetValue(country.a), 0.9);
}

TEST_F(StandingFixture, MomentumSignsAndRemovePlayer)
{
    addIssues(standing, {1.0});
    standing->GetIssue(0)->SetValueFor(country.a, 0.5);
    standing->GetIssue(0)->SetValueFor(country.b, -0.5);
    TIssue gameIssue;
    gameIssue.key = "I0";
    // Momentum is looked up by player and by a game issue matched on its key, so a bare TIssue
    // with key "I0" finds the standing's I0.
    EXPECT_TRUE(standing->HasPositiveMomentum(game.PlayerOf(country.a), &gameIssue));
    EXPECT_FALSE(standing->HasNegativeMomentum(game.PlayerOf(country.a), &gameIssue));
    EXPECT_TRUE(standing->HasNegativeMomentum(game.PlayerOf(country.b), &gameIssue));

    // Removing a player drops its entry from the value, weighted-value and score tables alike,
    // leaving b's single entry in each.
    standing->RemovePlayer(game.PlayerOf(country.a));
    EXPECT_EQ(standing->GetIssue(0)->GetValueCount(), 1);
    EXPECT_EQ(standing->GetIssue(0)->GetValue2Count(), 1);
    EXPECT_EQ(standing->GetScoreCount(), 1);
    EXPECT_FALSE(standing->HasPositiveMomentum(game.PlayerOf(country.a), &gameIssue));
}

TEST_F(StandingFixture, RecordRoundTripsAndRefusesDamage)
{
    // The round trip runs with GlobalCommaLocale in scope and must still give back 0.125, -12.5
    // and spare exactly, and write the same lines a second time.
    GlobalCommaLocale comma;
    addIssues(standing, {2.5, 1.0});
    standing->GetIssue(0)->SetValueFor(country.a, 0.125);
    standing->SetScore(country.b, -12.5);
    standing->spare = 3;
    StringList first;
    standing->Save(first);

    TPoliticalUnitIssues loaded(country.n2);
    // Load returns the index of the line after the record, so reading from 0 must consume the
    // whole saved list.
    EXPECT_EQ(loaded.Load(first, 0, &game.parties), static_cast<int>(first.size()));
    EXPECT_EQ(loaded.GetIssueCount(), 2);
    EXPECT_EQ(loaded.GetIssue(0)->GetValue(country.a), 0.125);
    EXPECT_EQ(loaded.GetScore(country.b), -12.5);
    EXPECT_EQ(loaded.spare, 3);
    StringList second;
    loaded.Save(second);
    EXPECT_EQ(second, first);

    // A standing without issues writes the count 0.
    TPoliticalUnitIssues empty(country.s1);
    StringList none;
    empty.Save(none);
    EXPECT_EQ(none, (StringList{"0", "0", "0"}));

    StringList truncated(first.begin(), first.end() - 1);
    StringList negative = first;
    negative[0] = "-1";
    StringList oversized = first;
    oversized[0] = "3";
    for (const auto& lines : {truncated, negative, oversized}) {
        TPoliticalUnitIssues target(country.s2);
        target.AddIssue(unitIssue("KEEP", 1.0, {}));
        EXPECT_THROW(target.Load(lines, 0, &game.parties), RecordError);
        // A refused record leaves the target as it was, still holding its one KEEP issue.
        ASSERT_EQ(target.GetIssueCount(), 1);
        EXPECT_EQ(target.GetIssue(0)->key, "KEEP");
    }
}

TEST_F(StandingFixture, IssueTablesKeepTheirEntriesAsTheStandingGrowsAndShrinks)
{
    // Tables of different sizes and orders share the standing's storage; growing one, adding an
    // issue, copying over one and removing a player must leave every other entry where it was.
    TIssue* first = unitIssue("A", 1.0, {country.b, country.a});
    first->SetValueFor(country.a, 1.5);
    first->SetValue2For(country.b, -2.5);
    standing->AddIssue(first);
    TIssue* second = unitIssue("B", 1.0, {country.a});
    second->SetValue2(7.0, country.b);
    standing->AddIssue(second);
    standing->AddIssue(unitIssue("C", 1.0, {}));

    // This appends a value entry for b to an issue that had only a's. Below, first gains a third,
    // candidate-less entry under nullptr.
    second->SetValue(3.0, country.b);
    first->SetValue(4.0, nullptr);
    standing->AddIssue(unitIssue("D", 1.0, {country.a}));
    standing->GetIssue(3)->SetValueFor(country.a, 5.0);
    // C is overwritten with a copy of first, so both must show the same three entries in first's
    // order: b, a, then the null entry.
    standing->GetIssue(2)->Assign(*first);

    for (const TIssue* issue : {first, standing->GetIssue(2)}) {
        ASSERT_EQ(issue->GetValueCount(), 3);
        EXPECT_EQ(issue->GetValueCandidateAt(0), country.b);
        EXPECT_EQ(issue->GetValueAt(1), 1.5);
        EXPECT_EQ(issue->GetValueCandidateAt(2), nullptr);
        EXPECT_EQ(issue->GetValueAt(2), 4.0);
        EXPECT_EQ(issue->GetValue2(country.b), -2.5);
    }
    EXPECT_EQ(second->GetValue(country.b), 3.0);
    EXPECT_EQ(second->GetValue2(country.b), 7.0);
    // second's weighted-value table holds a's 0.0 and the 7.0 added for b, which is why the count
    // is 2.
    EXPECT_EQ(second->GetValue2Count(), 2);
    EXPECT_EQ(standing->GetIssue(3)->GetValue(country.a), 5.0);

    standing->RemovePlayer(game.PlayerOf(country.a));
    // Removing a drops its entry and shifts the null entry from position 2 down to position 1. D,
    // which held only a, is left empty.
    EXPECT_EQ(first->GetValueCount(), 2);
    EXPECT_EQ(first->GetValueAt(1), 4.0);
    EXPECT_EQ(second->GetValueCount(), 1);
    EXPECT_EQ(second->GetValueAt(0), 3.0);
    EXPECT_EQ(standing->GetIssue(3)->GetValueCount(), 0);

    StringList saved;
    standing->Save(saved);
    TPoliticalUnitIssues loaded(country.n2);
    loaded.Load(saved, 0, &game.parties);
    // Writing to the first loaded issue must neither move its candidate link nor touch the next
    // issue's entries. The value is restored before the second save is compared.
    loaded.GetIssue(0)->SetValueAt(0, 8.0);
    EXPECT_EQ(loaded.GetIssue(0)->GetValueCandidateAt(0), country.b);
    EXPECT_EQ(loaded.GetIssue(1)->GetValue(country.b), 3.0);
    StringList again;
    loaded.GetIssue(0)->SetValueAt(0, first->GetValueAt(0));
    loaded.Save(again);
    EXPECT_EQ(again, saved);
}

namespace {

// A country whose units all hold two issues with momentum, so that every roll-up output depends
// on the seats, the profiles and the populations.
struct RolledCountry {
    RolledCountry()
    {
        // The children's populations sum to their parents': 100 + 300 = 400, 250 + 350 = 600 and
        // 400 + 600 = 1000.
        const double populations[] = {1000.0, 400.0, 600.0, 100.0, 300.0, 250.0, 350.0};
        for (size_t u = 0; u < std::size(units); ++u) {
            units[u]->GetDescription()->population = populations[u];
            TPoliticalUnitIssues* standing = units[u]->GetIssues();
            for (int i = 0; i < 2; ++i)
                standing->AddIssue(unitIssue("I" + std::to_string(i), 2.0 + i, {country.a, country.b}));
            standing->SetScore(country.a, 0.0);
            standing->SetScore(country.b, 0.0);
        }
        // Only the four leaf seats get momentum: 1.5 for a on I0 and -0.5 for b on I1. The regions
        // and the nation get theirs from the roll-up.
        for (TPoliticalUnit* seat : {country.n1, country.n2, country.s1, country.s2}) {
            seat->GetIssues()->GetIssue(0)->SetValueFor(country.a, 1.5);
            seat->GetIssues()->GetIssue(1)->SetValueFor(country.b, -0.5);
        }
    }

    void rollUp(int players) { country.nation->GetIssues()->AggregateFromChildren(players); }

    StringList records() const
    {
        StringList lines;
        // The records of all seven units are joined in array order, so a difference in any unit
        // shows up in the comparison.
        for (const TPoliticalUnit* unit : units)
            unit->GetIssues()->Save(lines);
        return lines;
    }

    FakeGame game;
    // The in-class initialisers rely on declaration order: country needs game, and units needs
    // country.
    SmallCountry country{game};
    TPoliticalUnit* units[7] = {country.nation.get(), country.north, country.south, country.n1,
                                country.n2,           country.s1,    country.s2};
};

}  // namespace

TEST(IssueRollUp, ARollUpAfterAChangeEqualsOneThatNeverRanBefore)
{
    // The roll-up leaves a unit alone whose inputs have not changed since its last one: after each
    // kind of change, a second roll-up must write what a first one on the changed country writes.
    // A change of an output alone (a region's momentum, a weighted value, a score) is undone.
    struct Case {
        const char* change;
        std::function<void(RolledCountry&)> apply;
        // When this is false, the change must leave the records exactly as they were before it,
        // either because the roll-up rewrites the changed output or because nothing changed.
        bool ofAnInput = true;
        // The players of the first roll-up; the second has both.
        int firstPlayers = 2;
        // The change as made on the country that was never rolled up, when it differs.
        std::function<void(RolledCountry&)> fresh = nullptr;
    };
    // Shorthand for issue i of a unit's standing, used by the cases below.
    auto issueOf = [](TPoliticalUnit* unit, int i) { return unit->GetIssues()->GetIssue(i); };
    const Case cases[] = {
        {"nothing", [](RolledCountry&) {}, false},
        {"a seat's momentum by candidate", [&](RolledCountry& c) { issueOf(c.country.n2, 0)->SetValueFor(c.country.b, 2.0); }},
        {"a seat's momentum by index", [&](RolledCountry& c) { issueOf(c.country.s1, 1)->SetValueAt(0, -1.0); }},
        {"a seat's momentum to -0.0", [&](RolledCountry& c) { issueOf(c.country.s2, 0)->SetValueAt(1, -0.0); }},
        {"a seat's profile", [&](RolledCountry& c) { issueOf(c.country.n1, 0)->profile = 4.0; }},
        {"the national profile", [&](RolledCountry& c) { issueOf(c.country.nation.get(), 1)->profile -= 1.0; }},
        {"a seat's population", [](RolledCountry& c) { c.country.s2->GetDescription()->population = 50.0; }},
        {"a region's population", [](RolledCountry& c) { c.country.north->GetDescription()->population = 800.0; }},
        {"a region's momentum", [&](RolledCountry& c) { issueOf(c.country.south, 0)->SetValueFor(c.country.a, 9.0); },
         false},
        {"a seat's weighted value", [&](RolledCountry& c) { issueOf(c.country.n2, 1)->SetValue2At(1, 7.0); }, false},
        {"a seat's score", [](RolledCountry& c) { c.country.s1->GetIssues()->SetScore(c.country.a, 5.0); }, false},
        {"an issue added to a seat",
         [](RolledCountry& c) { c.country.n1->GetIssues()->AddIssue(unitIssue("I2", 1.0, {c.country.a, c.country.b})); }},
        {"a seat's issue copied over",
         [&](RolledCountry& c) {
             issueOf(c.country.s1, 0)->SetValueFor(c.country.b, 3.0);
             issueOf(c.country.n1, 1)->Assign(*issueOf(c.country.s1, 0));
         }},
        {"a seat's issue copied over from entries in another order",
         [&](RolledCountry& c) {
             std::unique_ptr<TIssue> source(unitIssue("I0", 2.0, {c.country.b, c.country.a}));
             source->SetValueFor(c.country.a, 0.5);
             source->SetValueFor(c.country.b, -2.0);
             issueOf(c.country.n1, 0)->Assign(*source);
         }},
        {"a seat's record loaded",
         [](RolledCountry& c) {
             RolledCountry other;
             other.country.s2->GetIssues()->GetIssue(1)->SetValueFor(other.country.a, 0.25);
             StringList lines;
             other.country.s2->GetIssues()->Save(lines);
             c.country.s2->GetIssues()->Load(lines, 0, &c.game.parties);
         }},
        {"a loaded seat's momentum",
         [](RolledCountry& c) {
             StringList lines;
             c.country.s2->GetIssues()->Save(lines);
             c.country.s2->GetIssues()->Load(lines, 0, &c.game.parties);
             c.rollUp(2);
             c.country.s2->GetIssues()->GetIssue(1)->SetValueFor(c.country.a, 0.25);
         },
         true, 2,
         [](RolledCountry& c) { c.country.s2->GetIssues()->GetIssue(1)->SetValueFor(c.country.a, 0.25); }},
        {"one issue's momentum in a seat, rolled up, then the other issue's in another seat",
         [&](RolledCountry& c) {
             issueOf(c.country.n2, 0)->SetValueFor(c.country.b, 2.0);
             c.rollUp(2);
             issueOf(c.country.s1, 1)->SetValueFor(c.country.a, 0.75);
         },
         true, 2,
         [&](RolledCountry& c) {
             issueOf(c.country.n2, 0)->SetValueFor(c.country.b, 2.0);
             issueOf(c.country.s1, 1)->SetValueFor(c.country.a, 0.75);
         }},
        {"every seat of a region on one issue",
         [&](RolledCountry& c) {
             issueOf(c.country.n1, 0)->SetValueFor(c.country.b, 1.0);
             issueOf(c.country.n2, 0)->SetValueFor(c.country.a, -3.0);
         }},
        {"a region's momentum on one issue and a seat's on the other",
         [&](RolledCountry& c) {
             issueOf(c.country.north, 1)->SetValueFor(c.country.a, 9.0);
             issueOf(c.country.s2, 0)->SetValueFor(c.country.a, -1.25);
         },
         true, 2, [&](RolledCountry& c) { issueOf(c.country.s2, 0)->SetValueFor(c.country.a, -1.25); }},
        {"a seat's momentum decayed",
         [](RolledCountry& c) {
             c.game.daysPerTurn = 2;
             c.game.chanceMomentumDecayPerDay = 100.0;
             ScriptedRandom random({0, 0, 0, 0});
             c.country.n1->GetIssues()->DecayMomentum();
         }},
        {"a player removed",
         [](RolledCountry& c) {
             for (const TPoliticalUnit* unit : c.units)
                 unit->GetIssues()->RemovePlayer(c.game.PlayerOf(c.country.a));
         }},
        {"more players", [](RolledCountry&) {}, true, 1},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.change);
        RolledCountry twice;
        // Only the "more players" case uses a first roll-up with a single player. The second
        // roll-up always has two.
        twice.rollUp(test.firstPlayers);
        // This snapshot is what ofAnInput compares against: it must differ after an input change
        // and match after an output-only one.
        const StringList before = twice.records();
        test.apply(twice);
        twice.rollUp(2);

        RolledCountry once;
        (test.fresh ? test.fresh : test.apply)(once);
        once.rollUp(2);
        // The twice-rolled country must save the same lines as one that saw the change before its
        // only roll-up.
        EXPECT_EQ(twice.records(), once.records());
        if (test.ofAnInput) {
            EXPECT_NE(twice.records(), before);
        } else {
            EXPECT_EQ(twice.records(), before);
        }
    }
}
