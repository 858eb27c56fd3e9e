/*
 * Exercises the line records of a political unit tree and its parts. UnitRecordTest builds a
 * SmallCountry, adds an empty unit S3 under South, and fills N1 and N2 with an election date,
 * description, issue, score and ballot details before rolling up percentages and seats. The tree
 * tests save the nation, reload it through TPoliticalUnit::Load, and compare the lines or the
 * loaded figures. Other tests cover resolved leaves, a count mode switched after loading, unknown
 * names that load as null links, refusal of damaged counts, seat records linked after loading,
 * TPartyOnBallot built from texts, and election type parsing.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "data/units/Ballot.h"
#include "data/units/ElectionEvent.h"
#include "data/Issue.h"
#include "data/Leader.h"
#include "data/Party.h"
#include "data/units/PartyOnBallot.h"
#include "data/People.h"
#include "data/Person.h"
#include "data/units/Percentages.h"
#include "data/units/PoliticalUnit.h"
#include "data/units/PoliticalUnitDescription.h"
#include "data/units/PoliticalUnitIssues.h"
#include "data/units/Seats.h"
#include "support/FakeGame.h"
#include "support/UnitBuilders.h"
#include "util/Errors.h"
#include "xml/XmlDom.h"

namespace {

using K = TPercentages;

class UnitRecordTest : public ::testing::Test {
protected:
    // S3 is attached to South by hand with id 7, so the round trip has to restore both the id and
    // its empty lists.
    UnitRecordTest() : country(game)
    {
        // A unit with neither elections nor voters, so the record holds its "NULL" and "0" marks.
        auto* empty = new TPoliticalUnit(&game, "S3", country.south);
        country.south->AddChild(empty);
        empty->id = 7;

        country.n1->GetElectionEventForParty(nullptr)->date = 40000.5;
        TPoliticalUnitDescription* description = country.n1->GetDescription();
        description->AddText("Port Town");
        description->AddPoint({3, 4});
        description->population = 1234.5;
        description->abbreviationPosition = {7, 8};
        auto* issue = new TIssue();
        issue->key = "TAX";
        issue->SetValue(0.25, country.a);
        issue->SetValue2(-1.5, country.b);
        country.n1->GetIssues()->AddIssue(issue);
        country.n1->GetIssues()->SetScore(country.a, 0.25);
        // Marking B's entry as targeted raises its strength by one, which the reloaded N2 must
        // still show as 2.
        TPartyOnBallot* entry = country.n2->GetElectionEventForParty(nullptr)->ballot->GetPartyOnBallot("B");
        entry->targeted = true;
        entry->groundLevel = 3;
        entry->fundsTransferred = 2500.75;

        // Percentages are rolled up before seats, the same order the later tests use on a reloaded
        // tree.
        country.nation->UpdatePercentages();
        country.nation->UpdateSeats();
    }

    std::unique_ptr<TPoliticalUnit> reload(const StringList& lines, int* end = nullptr)
    {
        auto unit = std::make_unique<TPoliticalUnit>(&game, nullptr);
        const int next = unit->Load(lines, 0, nullptr, &game, &game.parties);
        if (end)
            *end = next;
        return unit;
    }

    static StringList saved(const TPoliticalUnit& unit)
    {
        StringList lines;
        unit.Save(lines);
        return lines;
    }

    FakeGame game;
    SmallCountry country;
};

TEST_F(UnitRecordTest, TreeSavedLoadedAndSavedAgainGivesTheSameLines)
{
    const StringList first = saved(*country.nation);
    int end = 0;
    auto loaded = reload(first, &end);
    // An end equal to the line count shows that the loaded record spans every saved line.
    EXPECT_EQ(end, static_cast<int>(first.size()));
    EXPECT_EQ(saved(*loaded), first);

    // The saved lines must include "40000" for N1's election dated 40000.5, and a "NULL" mark such
    // as S3's.
    EXPECT_NE(std::find(first.begin(), first.end(), "40000"), first.end());
    EXPECT_NE(std::find(first.begin(), first.end(), "NULL"), first.end());
    TPoliticalUnit* s3 = loaded->FindUnitByName("S3");
    ASSERT_NE(s3, nullptr);
    EXPECT_FALSE(s3->HasElectionList());
    EXPECT_FALSE(s3->HasChildList());
    EXPECT_EQ(s3->GetPeople(), nullptr);
    EXPECT_EQ(s3->id, 7);

    TPoliticalUnit* n1 = loaded->FindUnitByName("N1");
    EXPECT_EQ(n1->GetParent()->name, "North");
    EXPECT_EQ(n1->GetElectionEventForParty(country.partyA)->closed, 1);
    EXPECT_EQ(n1->GetDescription()->GetPoint(0).y, 4);
    EXPECT_EQ(n1->GetIssues()->FindIssueByName("TAX")->GetValue(country.a), 0.25);
    EXPECT_DOUBLE_EQ(n1->GetPeople()->GetSupport(country.b, 1), 20.0);
    const TPartyOnBallot* entry =
        loaded->FindUnitByName("N2")->GetElectionEventForParty(nullptr)->ballot->GetPartyOnBallot("B");
    EXPECT_EQ(entry->GetStrength(), 2);
    EXPECT_EQ(entry->groundLevel, 3);
    EXPECT_EQ(entry->fundsTransferred, 2500.75);
    const TSeats& nation = *loaded->GetElectionEventForParty(nullptr)->seats;
    EXPECT_EQ(nation.election, loaded->GetElectionEventForParty(nullptr));
    EXPECT_EQ(nation.GetSeatsTied(country.b), 2);
    EXPECT_DOUBLE_EQ(nation.GetPercentages().GetGrandTotal(), 340.0);
}

TEST_F(UnitRecordTest, ResolvedLeafKeepsItsFiguresThroughTheRollUpAfterLoading)
{
    TElectionEvent* resolved = country.n2->GetElectionEventForParty(nullptr);
    // The resolved flag is set before saving, so it travels through the record into the reloaded
    // tree.
    resolved->resolved = true;
    const StringList lines = saved(*country.nation);
    auto loaded = reload(lines);
    loaded->UpdatePercentages();
    loaded->UpdateSeats();

    const TSeats& seats = *loaded->FindUnitByName("N2")->GetElectionEventForParty(nullptr)->seats;
    // After the reloaded tree's own roll-up, N2 still shows its total of 70, a's 50% and one seat,
    // and saving it again gives the original lines.
    EXPECT_DOUBLE_EQ(seats.GetPercentages().GetGrandTotal(), 70.0);
    EXPECT_DOUBLE_EQ(seats.GetPercentages().GetPercentageByKind(country.a, K::kTotal), 50.0);
    EXPECT_EQ(seats.GetSeats(country.a), 1);
    EXPECT_EQ(saved(*loaded), lines);
}

TEST_F(UnitRecordTest, LoadedTableSwitchedToTwoPartyPreferredCountsAsBefore)
{
    TXmlDom dom;
    // The voter flow sends 80% of C's voters to A and 20% to B when preferences are counted.
    ASSERT_TRUE(dom.Parse(R"(<p><parties><x id="C"><voter_flow><y id="A" percentage="80"/>)"
                          R"(<y id="B" percentage="20"/></voter_flow></x></parties></p>)"));
    game.preferenceVotingRoot = dom.GetRoot();
    TLeader* c = game.AddCandidate(game.AddParty("C"), "c");
    TElectionEvent* election = country.s1->GetElectionEventForParty(nullptr);
    TPercentages& table = election->seats->GetPercentages();
    table.SetPercentage(15.0, c, K::kLeaning, true, true);

    StringList lines;
    election->Save(lines);
    TElectionEvent copy(country.s2);
    // The copy is loaded into S2's election from lines saved from S1's, before either table is
    // switched to the two-party-preferred mode.
    copy.Load(lines, 0, country.s2, &game.parties);
    table.SetCountMode(K::kTwoPartyPreferred);
    copy.seats->GetPercentages().SetCountMode(K::kTwoPartyPreferred);
    for (TLeader* candidate : {country.a, country.b, c})
        for (int kind : {0, 1, 2, 4})
            EXPECT_DOUBLE_EQ(copy.seats->GetPercentages().GetPercentageByKind(candidate, kind),
                             table.GetPercentageByKind(candidate, kind));
    // a's leaning is its own 10 plus 80% of C's 15, that is 10 + 12.
    EXPECT_DOUBLE_EQ(table.GetPercentageByKind(country.a, K::kLeaning), 10.0 + 12.0);
}

TEST_F(UnitRecordTest, UnknownNamesLoadAsAbsentLinksAndSaveBackAsNull)
{
    StringList lines = saved(*country.nation);
    // Exact lines "b" and "B" are renamed to names that match no candidate or party, so every link
    // saved under those names loads as null.
    for (std::string& line : lines) {
        if (line == "b")
            line = "nobody";
        if (line == "B")
            line = "GONE";
    }
    auto loaded = reload(lines);
    TElectionEvent* general = loaded->FindUnitByName("S1")->GetElectionEventForParty(nullptr);
    EXPECT_EQ(general->ballot->GetPartyOnBallotAt(1)->party, nullptr);
    EXPECT_EQ(general->seats->GetPercentages().GetPercentageByKind(nullptr, K::kTotal), 0.0);
    EXPECT_EQ(general->seats->GetPercentages().GetCandidateAtRank(2), nullptr);
    EXPECT_EQ(loaded->FindUnitByName("S1")->GetPeople()->GetPerson(4)->candidate, nullptr);

    const StringList again = saved(*loaded);
    EXPECT_EQ(std::count(again.begin(), again.end(), "nobody"), 0);
    EXPECT_EQ(std::count(again.begin(), again.end(), "GONE"), 0);
    // Each renamed line comes back as "NULL", so the count of "NULL" lines grows by exactly the
    // number of renamed lines.
    EXPECT_EQ(std::count(again.begin(), again.end(), "NULL"),
              std::count(lines.begin(), lines.end(), "NULL") + std::count(lines.begin(), lines.end(), "nobody") +
                  std::count(lines.begin(), lines.end(), "GONE"));

    // The roll-up counts nobody for the absent links: only a's voters remain in the sums.
    loaded->UpdatePercentages();
    const TPercentages& nation = loaded->GetElectionEventForParty(nullptr)->seats->GetPercentages();
    // With b's links gone, only a's voters remain: 50 + 50 + 20 + 35 = 155, counted under a single
    // candidate.
    EXPECT_DOUBLE_EQ(nation.GetGrandTotal(), 50.0 + 50.0 + 20.0 + 35.0);
    EXPECT_EQ(nation.GetCount(K::kTotal), 1);
}

TEST_F(UnitRecordTest, DamagedCountsAreRefused)
{
    const StringList lines = saved(*country.nation);
    // A negative, non-numeric or oversized child count must each raise RecordError rather than
    // load a partial tree.
    for (const char* damage : {"-1", "x", "99999999"}) {
        SCOPED_TRACE(damage);
        StringList broken = lines;
        broken[2] = damage;  // the nation's child count
        EXPECT_THROW(reload(broken), RecordError);
    }
    // A record cut at half its length must also be refused.
    StringList cut(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(lines.size() / 2));
    EXPECT_THROW(reload(cut), RecordError);
}

TEST_F(UnitRecordTest, SeatRecordWithoutItsElectionIsLinkedAfterwards)
{
    StringList lines;
    country.s1->GetElectionEventForParty(nullptr)->seats->Save(lines);
    TSeats loose;
    // With no unit given, the seat record loads in full but stays unlinked until ResolveLinks
    // finds its election in the tree.
    EXPECT_EQ(loose.Load(lines, 0, nullptr, &game.parties, nullptr), static_cast<int>(lines.size()));
    EXPECT_EQ(loose.election, nullptr);
    loose.ResolveLinks(country.nation.get(), &game.parties);
    EXPECT_EQ(loose.election, country.s1->GetElectionEventForParty(nullptr));
    EXPECT_EQ(loose.GetSeats(country.b), 1);

    TSeats byUnit;
    // When a unit is passed, the record links to that unit's election, S2's here, even though it
    // was saved from S1.
    byUnit.Load(lines, 0, country.s2, &game.parties, nullptr);
    EXPECT_EQ(byUnit.election, country.s2->GetElectionEventForParty(nullptr));

    lines[0] = "Atlantis";
    TSeats lost;
    lost.Load(lines, 0, nullptr, &game.parties, nullptr);
    lost.ResolveLinks(country.nation.get(), &game.parties);
    EXPECT_EQ(lost.election, country.nation->GetElectionEventForParty(nullptr));
}

TEST(PartyOnBallotTest, BuiltFromTextsAndSavedInTwentyThreeLines)
{
    FakeGame game;
    TParty* party = game.AddParty("P");
    // The expectations show "x" read as a fundraising of 0 and "2,5" read as a highscore bonus of
    // 2.5. They also show incumbent set and incumbentParty left unset.
    TPartyOnBallot entry(party, true, "Smith", "3", "x", "1500.5", "true", "Mayor", "2,5", "True");
    EXPECT_EQ(entry.strength, 3);
    EXPECT_EQ(entry.fundraising, 0);
    EXPECT_EQ(entry.funds, 1500.5);
    EXPECT_TRUE(entry.incumbent);
    EXPECT_FALSE(entry.incumbentParty);
    EXPECT_EQ(entry.highscoreBonus, 2.5);
    EXPECT_EQ(entry.GetStrength(), 3);
    entry.targeted = true;
    // Targeting adds one to the strength, raising the parsed 3 to 4.
    EXPECT_EQ(entry.GetStrength(), 4);

    entry.targeting = entry.groundBuilding = entry.pollingActive = entry.pollingSetUp = true;
    entry.onWatchlist = entry.watchlistAddedThisTurn = entry.spinningScandal = true;
    entry.targetingProgress = 2;
    entry.groundProgress = 4;
    entry.groundLevel = 5;
    entry.pollingSetUpDays = 6;
    entry.fundsTransferred = 0.1;
    StringList lines;
    // The record has a fixed length of 23 lines whatever the flags. Load returns 23, and the copy
    // resolves its party by name through game.parties.
    entry.Save(lines);
    ASSERT_EQ(lines.size(), 23u);
    TPartyOnBallot copy;
    EXPECT_EQ(copy.Load(lines, 0, &game.parties), 23);
    StringList again;
    copy.Save(again);
    EXPECT_EQ(again, lines);
    EXPECT_EQ(copy.party, party);
}

TEST(ElectionEventTest, TypesParse)
{
    // Type names match without regard to case, and an unknown name gives -1.
    EXPECT_EQ(TElectionEvent::ParseType("general"), 0);
    EXPECT_EQ(TElectionEvent::ParseType("Primary"), 1);
    EXPECT_EQ(TElectionEvent::ParseType("CAUCUS"), 2);
    EXPECT_EQ(TElectionEvent::ParseType("runoff"), -1);
}

}  // namespace
