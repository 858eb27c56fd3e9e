/*
 * Checks TPoliticalUnit on a SmallCountry tree: a nation over North and South regions, each over
 * two seats, with candidates a and b. expectSumsOfChildren walks the tree and requires each
 * abstract unit's per-election tables, seat counts and tied seats to equal its children's sums, so
 * it can follow any test that updates percentages or seats. The tests cover resolved elections,
 * support moves, name lookups, counts and listings, and player removal. Momentum is checked twice:
 * against worked numbers on one seat, and by comparing one DoMomentumEffects call over the tree
 * with momentumMovedAfresh, a move-by-move reference applied seat by seat.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <utility>
#include <vector>

#include "data/units/Ballot.h"
#include "data/units/ElectionEvent.h"
#include "data/Issue.h"
#include "data/Leader.h"
#include "data/Party.h"
#include "data/units/PartyOnBallot.h"
#include "data/People.h"
#include "data/units/Percentages.h"
#include "data/Player.h"
#include "data/units/PoliticalUnit.h"
#include "data/units/PoliticalUnitIssues.h"
#include "data/units/Seats.h"
#include "support/FakeGame.h"
#include "support/TestSupport.h"
#include "support/UnitBuilders.h"

namespace {

using K = TPercentages;

// Every abstract unit's open tables and seats are the sums of its children's.
void expectSumsOfChildren(TPoliticalUnit* unit, const std::vector<TLeader*>& candidates)
{
    // Only abstract units hold summed tables; a seat keeps its own voters, so it is neither
    // compared nor descended into.
    if (unit->kind != TPoliticalUnit::kAbstract)
        return;
    for (int e = 0; e < unit->GetElectionEventCount(); ++e) {
        const TSeats* seats = unit->GetElectionEvent(e)->seats;
        double grandTotal = 0.0;
        int number = 0;
        int assigned = 0;
        // Flattened per candidate and level: candidate k at level l sits at k*3+l, so with two
        // candidates b's level 2 is index 5.
        std::vector<double> values(candidates.size() * 3, 0.0);
        std::vector<int> won(candidates.size(), 0);
        std::vector<int> tied(candidates.size(), 0);
        for (int c = 0; c < unit->getChildCount(); ++c) {
            // Each child must hold an election with the same method and party; ASSERT_NE returns
            // from this helper only, so a missing one ends the check of this unit while the test
            // goes on, marked failed.
            const TSeats* child = unit->GetChild(c)->FindElectionSeats(seats->method, unit->GetElectionEvent(e)->party);
            ASSERT_NE(child, nullptr);
            grandTotal += child->GetPercentages().GetGrandTotal();
            number += child->numberOfSeats;
            assigned += child->assigned;
            for (size_t k = 0; k < candidates.size(); ++k) {
                for (int level = 0; level < 3; ++level)
                    values[k * 3 + static_cast<size_t>(level)] +=
                        child->GetPercentages().GetPercentageByKind(candidates[k], level);
                won[k] += child->GetSeats(candidates[k]);
                tied[k] += child->GetSeatsTied(candidates[k]);
            }
        }
        // Names the unit in any failure below, which may come from several levels down the
        // recursion.
        SCOPED_TRACE(unit->name);
        EXPECT_DOUBLE_EQ(seats->GetPercentages().GetGrandTotal(), grandTotal);
        EXPECT_EQ(seats->numberOfSeats, number);
        EXPECT_EQ(seats->assigned, assigned);
        for (size_t k = 0; k < candidates.size(); ++k) {
            for (int level = 0; level < 3; ++level)
                EXPECT_DOUBLE_EQ(seats->GetPercentages().GetPercentageByKind(candidates[k], level),
                                 values[k * 3 + static_cast<size_t>(level)]);
            EXPECT_EQ(seats->GetSeats(candidates[k]), won[k]);
            EXPECT_EQ(seats->GetSeatsTied(candidates[k]), tied[k]);
        }
    }
    // Recursing checks every abstract level, not only the nation.
    for (int c = 0; c < unit->getChildCount(); ++c)
        expectSumsOfChildren(unit->GetChild(c), candidates);
}

class UnitTreeTest : public ::testing::Test {
protected:
    // game is declared before country, so it is built first and is ready when country's
    // constructor receives it.
    UnitTreeTest() : country(game) {}

    // The general election is the one held for no party; primaries are looked up by their party.
    TSeats& general(TPoliticalUnit* unit) { return *unit->GetElectionEventForParty(nullptr)->seats; }

    FakeGame game;
    SmallCountry country;
};

TEST_F(UnitTreeTest, AbstractTablesAndSeatsAreTheLeavesSums)
{
    // Tables first, then seats, before any sum is compared.
    country.nation->UpdatePercentages();
    country.nation->UpdateSeats();

    expectSumsOfChildren(country.nation.get(), {country.a, country.b});
    TSeats& nation = general(country.nation.get());
    // Nation-wide there are 340 voters, 140 of them a's, so a's share is 140/340*100, about 41.18;
    // of 4 seats a and b win one each, a is tied in two, and 2 remain.
    EXPECT_DOUBLE_EQ(nation.GetPercentages().GetGrandTotal(), 340.0);
    EXPECT_DOUBLE_EQ(nation.GetPercentages().GetPercentage(country.a, K::kTotal, -1), 140.0 / 340.0 * 100.0);
    EXPECT_EQ(nation.numberOfSeats, 4);
    EXPECT_EQ(nation.GetSeats(country.a), 1);
    EXPECT_EQ(nation.GetSeats(country.b), 1);
    EXPECT_EQ(nation.GetSeatsTied(country.a), 2);
    EXPECT_EQ(nation.remaining, 2);

    // The closed primary counts only the party's own voters.
    TSeats* primary = country.nation->FindElectionSeats(TSeats::kProportional, country.partyA);
    ASSERT_NE(primary, nullptr);
    // All 8 of the proportional primary's seats go to a.
    EXPECT_EQ(primary->numberOfSeats, 8);
    EXPECT_EQ(primary->GetSeats(country.a), 8);
    EXPECT_EQ(primary->GetPercentages().GetPercentageByKind(country.b, K::kTotal), 0.0);
}

TEST_F(UnitTreeTest, ResolvedElectionStaysPutWhenVotersMove)
{
    country.nation->UpdatePercentages();
    TElectionEvent* frozen = country.n2->GetElectionEventForParty(nullptr);
    // Marking N2's general election resolved freezes its table before the move below.
    frozen->resolved = true;
    const double before = frozen->seats->GetPercentages().GetPercentageByKind(country.a, K::kCommitted);

    // In the argument order of the next test, half of a's committed voters go to b, both in the
    // frozen N2 and in the live S1.
    country.n2->ChangeSupport(country.b, country.a, 0, 0, 50.0, nullptr);
    country.s1->ChangeSupport(country.b, country.a, 0, 0, 50.0, nullptr);
    country.nation->UpdatePercentages();

    // N2 still reads its old share while S1's a falls to 5.0, and the nation's sums still hold
    // with N2's frozen table counted in them.
    EXPECT_DOUBLE_EQ(frozen->seats->GetPercentages().GetPercentageByKind(country.a, K::kCommitted), before);
    EXPECT_DOUBLE_EQ(general(country.s1).GetPercentages().GetPercentageByKind(country.a, K::kCommitted), 5.0);
    expectSumsOfChildren(country.nation.get(), {country.a, country.b});
}

TEST_F(UnitTreeTest, ChangeSupportAboveTheLeavesSumsTheirResults)
{
    // 10 per cent of a's committed voters: N1 3 of 100, N2 5 of 70.
    const double moved = country.north->ChangeSupport(country.b, country.a, 0, 0, 10.0, nullptr);
    // The nation-level call returns the leaf results added: 3 plus 5/70*100, about 10.14.
    EXPECT_DOUBLE_EQ(moved, 3.0 + 5.0 / 70.0 * 100.0);
    TPoliticalUnit empty(&game, "Empty", nullptr);
    // A unit with no children and no voters moves nothing and returns 0.
    EXPECT_EQ(empty.ChangeSupport(country.b, country.a, 0, 0, 10.0, nullptr), 0.0);
}

TEST_F(UnitTreeTest, LookupsAndTheLeafList)
{
    // A namesake of the North region placed under S1 tests which match a name lookup returns.
    TPoliticalUnit* deep = new TPoliticalUnit(&game, "North", country.s1);
    country.s1->AddChild(deep);
    // FindUnitByName gives the region, not the deeper namesake; FindChildByName looks at direct
    // children only, so the grandchild S1 is not found, and index 2 is past the nation's two
    // children.
    EXPECT_EQ(country.nation->FindUnitByName("North"), country.north);
    EXPECT_EQ(country.nation->FindUnitByName("S2"), country.s2);
    EXPECT_EQ(country.nation->FindUnitByName("Nowhere"), nullptr);
    EXPECT_EQ(country.nation->IndexOfChildByName("South"), 1);
    EXPECT_EQ(country.nation->FindChildByName("S1"), nullptr);
    EXPECT_EQ(country.nation->GetChild(2), nullptr);

    // Four seats are listed, with S1 at index 2, even though a unit now sits under S1.
    EXPECT_EQ(country.nation->GetFundamentalUnitCount(), 4);
    EXPECT_EQ(country.nation->GetFundamentalUnit(2), country.s1);
    // Built once: a unit added later is not listed.
    country.south->AddChild(new TPoliticalUnit(&game, "S3", country.south));
    EXPECT_EQ(country.nation->GetFundamentalUnitCount(), 4);

    std::vector<TPoliticalUnit*> all;
    country.north->CollectAllUnits(all);
    // The unit itself comes first, then its descendants.
    EXPECT_EQ(all, (std::vector<TPoliticalUnit*>{country.north, country.n1, country.n2}));
}

TEST_F(UnitTreeTest, AbstractElectionsComeFromTheFirstChildElectionOfEachPair)
{
    ASSERT_EQ(country.nation->GetElectionEventCount(), 2);
    const TElectionEvent* general = country.nation->GetElectionEventForParty(nullptr);
    // The nation's general ballot has both parties; the entry made for B keeps its party and
    // running flag, while candidate name and strength are left blank and zero.
    ASSERT_EQ(general->ballot->GetCount(), 2);
    const TPartyOnBallot* entry = general->ballot->GetPartyOnBallotAt(1);
    EXPECT_EQ(entry->party, country.partyB);
    EXPECT_TRUE(entry->running);
    EXPECT_EQ(entry->candidateName, "");
    EXPECT_EQ(entry->strength, 0);
    // Party A's primary becomes the nation's second election, with type 1.
    EXPECT_EQ(country.nation->GetElectionEventForParty(country.partyA)->type, 1);

    // An abstract unit whose children hold no elections keeps no election list.
    TPoliticalUnit region(&game, "R", nullptr);
    region.kind = TPoliticalUnit::kAbstract;
    region.AddChild(new TPoliticalUnit(&game, "Leaf", &region));
    region.UpdatePercentages();
    // Its only leaf holds no elections, so even after UpdatePercentages the region has no election
    // list.
    EXPECT_FALSE(region.HasElectionList());
}

TEST_F(UnitTreeTest, CountsAndListings)
{
    TPlayer* playerB = game.PlayerOf(country.b);
    // B stops running in S1 and N1's general election becomes off-year, so the counts below differ
    // by seat.
    country.s1->GetElectionEventForParty(nullptr)->ballot->GetPartyOnBallot("B")->running = false;
    country.n1->GetElectionEventForParty(nullptr)->offYear = true;
    // B is on 3 ballots, all but S1; one seat is off-year and three are not; only A holds a
    // primary, so the count for B is 0.
    EXPECT_EQ(country.nation->CountUnitsOnBallot(playerB), 3);
    EXPECT_EQ(country.nation->CountUnitsWithFlag(true, nullptr), 1);
    EXPECT_EQ(country.nation->CountUnitsWithFlag(false, nullptr), 3);
    EXPECT_EQ(country.nation->CountUnitsWithFlag(false, country.partyB), 0);
    // Two seats count here, matching N2 and S2, the seats that are neither off-year nor without B.
    EXPECT_EQ(country.nation->CountOpenUnitsOnBallot(7, nullptr, playerB), 2);

    {
        // The scripted draw lasts only inside these braces; with the draw 2 the pick is S2.
        ScriptedRandom random({2});
        EXPECT_EQ(country.nation->GetRandomUnitWithParty(country.partyB), country.s2);
    }
    // With no party given the call finds no unit.
    EXPECT_EQ(country.nation->GetRandomUnitWithParty(nullptr), nullptr);

    StringList lines;
    // Both listings append to the same list: the children with their kind, then each seat behind
    // its region's name.
    country.nation->ListChildrenText(lines);
    country.nation->ListFundamentalUnitsText(lines);
    EXPECT_EQ(lines, (StringList{"The North: abstract", "The South: abstract", "The North | Seat N1: fundamental",
                                 "The North | Seat N2: fundamental", "The South | Seat S1: fundamental",
                                 "The South | Seat S2: fundamental"}));
    // A kind outside the known ones reads as unknown.
    country.n1->kind = 7;
    EXPECT_EQ(country.n1->GetKindText(), "unknown");
}

TEST_F(UnitTreeTest, RemovePlayerClearsTheCandidateFromTheSubtree)
{
    // An issue value and a score for a in N1, both of which the removal must clear.
    auto* issue = new TIssue();
    issue->SetValue(1.0, country.a);
    country.n1->GetIssues()->AddIssue(issue);
    country.n1->GetIssues()->SetScore(country.a, 1.0);
    country.nation->UpdatePercentages();
    country.nation->UpdateSeats();

    country.nation->RemovePlayer(game.PlayerOf(country.a));

    // Only b is left in the nation's table, a holds no seat in N2, and a's score and issue value
    // are gone.
    EXPECT_EQ(general(country.nation.get()).GetPercentages().GetCount(K::kTotal), 1);
    EXPECT_EQ(general(country.n2).GetSeats(country.a), 0);
    EXPECT_EQ(country.n1->GetIssues()->GetScoreCount(), 0);
    EXPECT_EQ(issue->GetValueCount(), 0);
    // a's committed voters became b's leaning voters.
    EXPECT_DOUBLE_EQ(country.n2->GetPeople()->GetSupport(country.b, 1), 60.0);
    // a keeps no voters at any level in N2.
    EXPECT_EQ(country.n2->GetPeople()->GetCandidateTotal(country.a), 0.0);
}

// One leaf, three parties of which C does not stand; 100 voters at each level per candidate.
class MomentumTest : public ::testing::Test {
protected:
    MomentumTest() : leaf(&game, "Seat", nullptr)
    {
        // Three parties with one candidate each.
        a = game.AddCandidate(game.AddParty("A"), "a");
        b = game.AddCandidate(game.AddParty("B"), "b");
        c = game.AddCandidate(game.AddParty("C"), "c");
        AddElection(&leaf, {a->party, b->party, c->party});
        leaf.GetElectionEventForParty(nullptr)->ballot->GetPartyOnBallot("C")->running = false;
        for (TLeader* candidate : {a, b, c})
            AddVoters(&leaf, candidate, 100.0, 100.0, 100.0);
        // c's affinity 0 would give the fullest transfer, 2^0, but c does not stand, so only b, at
        // affinity 2, is drawn from.
        a->SetAffinity(c, 0.0);
        a->SetAffinity(b, 2.0);
    }

    double support(TLeader* candidate, int level) { return leaf.GetPeople()->GetSupport(candidate, level); }

    FakeGame game;
    TPoliticalUnit leaf;
    TLeader* a = nullptr;
    TLeader* b = nullptr;
    TLeader* c = nullptr;
};

TEST_F(MomentumTest, ScoresBecomeVoterMoves)
{
    // Expected values after one step: a's three levels and b's undecided voters.
    struct Case {
        const char* name;
        double score;
        double strength;
        double coefficient;
        int issues;
        double committed, leaning, undecided, rivalUndecided;
    };
    // The numbers trace as follows. Losses count whole steps of score*strength times coefficient:
    // -1.9 gives 1, so 0.125 per cent of a's 100 committed moves to leaning (100.125), then 0.5
    // per cent of that leaning moves to undecided. A gain of 1.5*1*2 = 3 moves 0.75 per cent of
    // leaning to committed (100.75) and 3 per cent of undecided to leaning (97), and b's undecided
    // give 3/2^(2/2) = 1.5 per cent, 1.5 voters, to a's leaning.
    const Case cases[] = {
        {"a loss under one moves nobody", -0.9, 1.0, 1.0, 2, 100.0, 100.0, 100.0, 100.0},
        {"a loss counts whole steps", -1.9, 1.0, 1.0, 2, 99.875, 100.125 * 0.995, 100.0 + 100.125 * 0.005, 100.0},
        {"strength scales before truncation", -0.9, 2.0, 1.0, 2, 99.875, 100.125 * 0.995, 100.0 + 100.125 * 0.005,
         100.0},
        {"a gain at coefficient 2 draws from rivals", 1.5, 1.0, 2.0, 2, 100.75, 99.25 + 3.0 + 1.5, 97.0, 98.5},
        {"no issues, no rival transfer", 1.5, 1.0, 2.0, 0, 100.75, 99.25 + 3.0, 97.0, 100.0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // A fresh unit per case, so one case's moves do not carry into the next; the coefficient
        // set on the shared game stays set between cases.
        TPoliticalUnit unit(&game, "Seat", nullptr);
        AddElection(&unit, {a->party, b->party, c->party});
        unit.GetElectionEventForParty(nullptr)->ballot->GetPartyOnBallot("C")->running = false;
        for (TLeader* candidate : {a, b, c})
            AddVoters(&unit, candidate, 100.0, 100.0, 100.0);
        // The issue count divides the affinity in the rival transfer; with none there is no
        // transfer.
        for (int i = 0; i < test.issues; ++i)
            unit.GetIssues()->AddIssue(new TIssue());
        unit.GetIssues()->SetScore(a, test.score);
        unit.GetIssues()->SetScore(c, 5.0);  // not standing: ignored
        game.interPartyCoefficient = test.coefficient;

        unit.DoMomentumEffects(test.strength);

        const TPeople& people = *unit.GetPeople();
        EXPECT_NEAR(people.GetSupport(a, 0), test.committed, 1e-9);
        EXPECT_NEAR(people.GetSupport(a, 1), test.leaning, 1e-9);
        EXPECT_NEAR(people.GetSupport(a, 2), test.undecided, 1e-9);
        EXPECT_NEAR(people.GetSupport(b, 2), test.rivalUndecided, 1e-9);
        EXPECT_DOUBLE_EQ(people.GetSupport(c, 2), 100.0);
    }
}

TEST_F(MomentumTest, AnInnerErrorComesOutPrefixed)
{
    // b's loss needs the coefficient, and the game's coefficient lookup fails with the scripted
    // message.
    leaf.GetIssues()->SetScore(b, -2.0);
    game.coefficientError = "bad coefficient";
    try {
        leaf.DoMomentumEffects(1.0);
        FAIL() << "no error";
    } catch (const std::runtime_error& error) {
        // The inner message comes out with the method name and :: in front.
        EXPECT_STREQ(error.what(), "DoMomentumEffects::bad coefficient");
    }
}

}  // namespace

namespace {

// One seat's momentum step move by move, each looking up its groups afresh.
void momentumMovedAfresh(TPoliticalUnit* seat, double strength, double coefficient)
{
    // Scores are read from every leader of every running party on the general ballot; a zero score
    // moves nobody.
    const TElectionEvent* general = seat->GetElectionEventForParty(nullptr);
    std::vector<std::pair<TLeader*, double>> gains;
    std::vector<std::pair<TLeader*, double>> losses;
    for (int i = 0; i < general->ballot->GetCount(); ++i) {
        const TPartyOnBallot* entry = general->ballot->GetPartyOnBallotAt(i);
        // Entries that are not running or have no party give no moves.
        if (!entry->running || !entry->party)
            continue;
        for (TLeader* candidate : entry->party->leaders) {
            const double score = seat->GetIssues()->GetScore(candidate);
            if (score > 0.0)
                gains.emplace_back(candidate, score * strength);
            else if (score < 0.0)
                losses.emplace_back(candidate, score * strength);
        }
    }
    // All losses are applied before any gain, so each gain works on support the losses have
    // already changed.
    for (const auto& [candidate, value] : losses) {
        // Only losses are truncated: fabs(trunc(-1.9)) is 1, and fabs(trunc(-0.9)) is 0, which
        // moves nobody.
        const double amount = std::fabs(std::trunc(value)) * coefficient;
        seat->ChangeSupport(candidate, candidate, 1, 0, amount * 0.125, nullptr);
        seat->ChangeSupport(candidate, candidate, 2, 1, amount * 0.5, nullptr);
    }
    const int issueCount = seat->GetIssues()->GetIssueCount();
    for (const auto& [candidate, value] : gains) {
        const double gain = value * coefficient;
        seat->ChangeSupport(candidate, candidate, 0, 1, gain * 0.25, nullptr);
        seat->ChangeSupport(candidate, candidate, 1, 2, gain, nullptr);
        // With no issues the transfer exponent would divide by zero, so rival transfers are
        // skipped.
        if (issueCount == 0)
            continue;
        std::vector<std::pair<TLeader*, double>> moves;
        for (int j = 0; j < candidate->GetAffinityCount(); ++j) {
            TLeader* rival = candidate->GetAffinityKeyAt(j);
            // Only running rivals give voters; the amount halves with each unit of affinity per
            // issue, so a gain of 3 at affinity 2 with 2 issues takes 1.5.
            if (rival && general->ballot->IsRunning(rival->party))
                moves.emplace_back(rival, gain / std::pow(2.0, candidate->GetAffinityAt(j) / issueCount));
        }
        // Moves every rival's undecided voters to the candidate's leaning in one call.
        seat->GatherSupport(candidate, 1, 2, moves);
    }
}

// The candidates' rivals are read once per DoMomentumEffects call and serve every seat: seats of
// different issue counts moved in one call end as each moved afresh, and an affinity changed
// between calls is read again.
TEST(MomentumPlanTest, OneCallOverTheTreeMovesEachSeatAsAFreshReadingWould)
{
    struct World {
        FakeGame game;
        SmallCountry country{game};
        World()
        {
            // Issue counts differ per seat, one seat has none, and the scores mix gains and losses
            // for both candidates.
            const int issueCounts[] = {2, 4, 2, 0};
            const double aScores[] = {1.5, 2.5, -1.5, 1.0};
            const double bScores[] = {0.5, -2.0, 3.0, 1.0};
            for (int s = 0; s < 4; ++s) {
                TPoliticalUnit* seat = seats()[static_cast<size_t>(s)];
                for (int i = 0; i < issueCounts[s]; ++i)
                    seat->GetIssues()->AddIssue(new TIssue());
                seat->GetIssues()->SetScore(country.a, aScores[s]);
                seat->GetIssues()->SetScore(country.b, bScores[s]);
            }
            country.a->SetAffinity(country.b, 2.0);
            country.b->SetAffinity(country.a, 1.0);
        }
        std::vector<TPoliticalUnit*> seats() const { return {country.n1, country.n2, country.s1, country.s2}; }
    };
    // Two identical worlds: tree is moved by one nation-level call, afresh by the reference seat
    // by seat.
    World tree;
    World afresh;
    const auto expectSame = [&]() {
        for (size_t s = 0; s < 4; ++s) {
            for (int level = 0; level < 3; ++level) {
                SCOPED_TRACE(testing::Message() << "seat " << s << " level " << level);
                // Exact equality: the call must do the same arithmetic in the same order as the
                // reference.
                EXPECT_EQ(tree.seats()[s]->GetPeople()->GetSupport(tree.country.a, level),
                          afresh.seats()[s]->GetPeople()->GetSupport(afresh.country.a, level));
                EXPECT_EQ(tree.seats()[s]->GetPeople()->GetSupport(tree.country.b, level),
                          afresh.seats()[s]->GetPeople()->GetSupport(afresh.country.b, level));
            }
        }
    };

    tree.country.nation->DoMomentumEffects(1.0);
    for (TPoliticalUnit* seat : afresh.seats())
        momentumMovedAfresh(seat, 1.0, afresh.game.getInterPartyCoefficient());
    expectSame();
    // Rivals lost undecided voters.
    EXPECT_LT(tree.country.n1->GetPeople()->GetSupport(tree.country.b, 2), 10.0);

    // Both worlds change affinities alike, so the second call matches only if it reads the new
    // values.
    for (World* world : {&tree, &afresh}) {
        world->country.a->SetAffinity(world->country.b, 0.5);
        world->country.b->SetAffinity(world->country.a, 3.0);
    }
    tree.country.nation->DoMomentumEffects(2.0);
    for (TPoliticalUnit* seat : afresh.seats())
        momentumMovedAfresh(seat, 2.0, afresh.game.getInterPartyCoefficient());
    expectSame();
}

}  // namespace
