/*
 * Checks TPollData, a poll that copies the general-election TSeats records of a unit tree at one
 * moment and answers questions about them by unit name. The fixture's nation has East and West
 * regions of three first-past-the-post seats whose margins produce each race status once, and
 * whose seat counts are powers of two, so any counted total names its seats. TakeSnapshot builds
 * the records and the queries read percentages, margins, leaders, ranks, seats and race statuses
 * from them. Save, Load and ResolveLinks round-trip a poll, history entries share unchanged
 * records with the day before, and Assign and RemovePlayer change one poll without touching
 * another.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "data/units/ElectionEvent.h"
#include "data/Leader.h"
#include "data/Party.h"
#include "data/units/Percentages.h"
#include "data/Player.h"
#include "data/units/PollData.h"
#include "data/units/PoliticalUnit.h"
#include "data/units/Seats.h"
#include "support/FakeGame.h"
#include "support/TestSupport.h"
#include "support/UnitBuilders.h"
#include "util/Errors.h"

namespace {

using K = TPercentages;

// Two regions of three seats. Alpha's (a's) margins make every race status once:
//   L1 53:47 ahead (1 seat), L2 52:48 edge (2), L3 57:43 solid (4),
//   L4 70:30 Alpha country (8), L5 40:60 Beta country (16), L6 50:50 tied (32, with undecided).
class PollDataTest : public ::testing::Test {
protected:
    PollDataTest()
    {
        // Short name A and long name Alpha; the long name appears in race-status text.
        partyA = game.AddParty("A", "Alpha");
        partyB = game.AddParty("B", "Beta");
        a = game.AddCandidate(partyA, "a");
        b = game.AddCandidate(partyB, "b");
        nation = std::make_unique<TPoliticalUnit>(&game, "Nation", nullptr);
        nation->kind = TPoliticalUnit::kAbstract;
        struct Leaf {
            const char* name;
            double a;
            double b;
            int seats;
        };
        // Seat counts 1 to 32 are powers of two, so a counted total names its seats: 13 is L1, L3
        // and L4.
        const Leaf leafs[] = {{"L1", 53, 47, 1},  {"L2", 52, 48, 2},  {"L3", 57, 43, 4},
                              {"L4", 70, 30, 8},  {"L5", 40, 60, 16}, {"L6", 50, 50, 32}};
        for (int r = 0; r < 2; ++r) {
            auto* region = new TPoliticalUnit(&game, r == 0 ? "East" : "West", nation.get());
            region->kind = TPoliticalUnit::kAbstract;
            nation->AddChild(region);
            for (int s = 0; s < 3; ++s) {
                const Leaf& leaf = leafs[r * 3 + s];
                auto* unit = new TPoliticalUnit(&game, leaf.name, region);
                region->AddChild(unit);
                AddElection(unit, {partyA, partyB}, TSeats::kFirstPastThePost, leaf.seats);
                // Only L6 has undecided voters, 5 for each candidate, so its tied table holds 110
                // in all.
                const double undecided = leaf.seats == 32 ? 5.0 : 0.0;
                AddVoters(unit, a, leaf.a, 0, undecided);
                AddVoters(unit, b, leaf.b, 0, undecided);
                leaves.push_back(unit);
            }
            // A region's abstract elections are made after its seats hold elections, and the
            // nation's after both regions', since each is made from its children's.
            region->CreateAbstractElectionEvents();
            regions.push_back(region);
        }
        nation->CreateAbstractElectionEvents();
        // Live tables and seats are ready before any test snapshots them.
        refresh();
    }

    // Recomputes the whole tree's tables and then its seats after live voters change.
    void refresh()
    {
        nation->UpdatePercentages();
        nation->UpdateSeats();
    }

    static TSeats* general(TPoliticalUnit* unit) { return unit->GetElectionEventForParty(nullptr)->seats; }

    // Every leaf's general election, then the regions', then the nation's.
    std::vector<TSeats*> liveRecords()
    {
        // Nine records: L1 to L6 at 0 to 5, East at 6, West at 7 and the nation at 8.
        std::vector<TSeats*> list;
        for (TPoliticalUnit* unit : leaves)
            list.push_back(general(unit));
        for (TPoliticalUnit* unit : regions)
            list.push_back(general(unit));
        list.push_back(general(nation.get()));
        return list;
    }

    // 1-based: leaf(1) is L1.
    TPoliticalUnit* leaf(int i) { return leaves[static_cast<size_t>(i - 1)]; }
    TPlayer* playerA() { return game.PlayerOf(a); }
    TPlayer* playerB() { return game.PlayerOf(b); }

    FakeGame game;
    TParty* partyA = nullptr;
    TParty* partyB = nullptr;
    TLeader* a = nullptr;
    TLeader* b = nullptr;
    std::unique_ptr<TPoliticalUnit> nation;
    std::vector<TPoliticalUnit*> regions;
    std::vector<TPoliticalUnit*> leaves;
};

TEST_F(PollDataTest, SnapshotIsFrozenAndFoundByUnitName)
{
    TPollData poll(playerA(), &game);
    // Before any snapshot there is no record, not even for the nation.
    EXPECT_EQ(poll.GetUnitRecord(nullptr), nullptr);
    poll.TakeSnapshot(liveRecords());
    ASSERT_EQ(poll.GetRecordCount(), 9);

    // A null unit finds the last record, here the nation's; that record is a copy, not the live
    // TSeats, yet it still points at the live election.
    EXPECT_EQ(poll.GetUnitRecord(nullptr), poll.GetRecord(8));
    EXPECT_EQ(poll.GetRecord(8)->election, nation->GetElectionEventForParty(nullptr));
    EXPECT_NE(poll.GetRecord(8), general(nation.get()));
    // Any unit of the same name finds the record.
    TPoliticalUnit namesake(&game, "L3", nullptr);
    EXPECT_EQ(poll.GetUnitRecord(&namesake), poll.GetRecord(2));
    EXPECT_EQ(poll.GetUnitRecord(regions[1]), poll.GetRecord(7));

    // Live voters move; the poll keeps what it saw.
    AddVoters(leaf(4), b, 1000, 0, 0);
    refresh();
    ASSERT_EQ(general(leaf(4))->GetSeats(b), 8);
    EXPECT_DOUBLE_EQ(poll.GetPercent(a, leaf(4), K::kTotal, 0), 70.0);
    EXPECT_EQ(poll.GetSeats(a, leaf(4)), 8);
    EXPECT_EQ(poll.GetLeader(leaf(4)), a);

    EXPECT_DOUBLE_EQ(poll.GetVotePercent(partyA, leaf(1), K::kTotal, 0), 53.0);
    EXPECT_EQ(poll.GetLeader(leaf(5)), b);
    EXPECT_EQ(poll.GetPartyAtRank(1, leaf(5)), partyB);
    EXPECT_EQ(poll.GetPartyAtRank(2, leaf(5)), partyA);
    // Margins are signed: L1's 53 to 47 gives +6 for a and -6 for b, and L5 gives Beta +20.
    EXPECT_NEAR(poll.GetMargin(a, leaf(1)), 6.0, 1e-9);
    EXPECT_NEAR(poll.GetMargin(b, leaf(1)), -6.0, 1e-9);
    EXPECT_DOUBLE_EQ(poll.GetVoteMargin(partyB, leaf(5)), 20.0);
    EXPECT_DOUBLE_EQ(poll.GetVoteMargin(partyA, leaf(5)), -20.0);
    // 63 is 1+2+4+8+16+32; Alpha leads L1 to L4 for 15.
    EXPECT_EQ(poll.GetSeats(nullptr, nullptr), 63);
    EXPECT_EQ(poll.SumSeats(partyA, nullptr), 15);
    EXPECT_EQ(poll.GetUnitRecord(leaf(6))->GetSeatsTied(a), 32);
    // 5 undecided per candidate makes 10 of 110 voters, 9.0909 per cent: a second argument of 1
    // gives 9.1, and -1 gives the unrounded value.
    EXPECT_DOUBLE_EQ(poll.GetUndecidedTotal(leaf(6)), 10.0);
    EXPECT_DOUBLE_EQ(poll.GetPercentOfTotal(leaf(6), 1), 9.1);
    EXPECT_NEAR(poll.GetPercentOfTotal(leaf(6), -1), 100.0 / 11.0, 1e-9);

    // The owner's candidate stands in when no candidate is given.
    EXPECT_EQ(poll.GetTopRival(leaf(1), nullptr), b);
    EXPECT_EQ(poll.GetTopRival(leaf(1), b), a);
    // A poll with no owner has no candidate to stand in, so there is no rival.
    TPollData publicPoll(nullptr, &game);
    publicPoll.TakeSnapshot(liveRecords());
    EXPECT_EQ(publicPoll.GetTopRival(leaf(1), nullptr), nullptr);
}

TEST_F(PollDataTest, UnitWithoutRecordGivesNothing)
{
    // Records exist for L1 and the nation only; every question about another unit gives zero or
    // null and leaves the text as it was.
    TPollData poll(playerA(), &game);
    poll.TakeSnapshot({general(leaf(1)), general(nation.get())});
    TPoliticalUnit stranger(&game, "Nowhere", nullptr);
    EXPECT_EQ(poll.GetUnitRecord(&stranger), nullptr);
    EXPECT_EQ(poll.GetPercentages(&stranger), nullptr);
    EXPECT_EQ(poll.GetMargin(a, &stranger), 0.0);
    EXPECT_EQ(poll.GetVoteMargin(partyA, &stranger), 0.0);
    EXPECT_EQ(poll.GetLeader(&stranger), nullptr);
    EXPECT_EQ(poll.GetPartyAtRank(1, &stranger), nullptr);
    EXPECT_EQ(poll.GetSeats(a, &stranger), 0);
    EXPECT_EQ(poll.GetTotalSeats(nullptr, &stranger), 0);
    EXPECT_EQ(poll.GetPercent(a, &stranger, K::kTotal, -1), 0.0);
    EXPECT_EQ(poll.GetUndecidedTotal(&stranger), 0.0);
    std::string text = "untouched";
    EXPECT_EQ(poll.GetRaceStatus(&stranger, 0, &text), 0);
    EXPECT_EQ(text, "untouched");
    // L2 has no record here, so none of its seats count.
    EXPECT_EQ(poll.CountSeatsByStatus(playerA(), leaf(2), 1, false), 0);
}

TEST_F(PollDataTest, RaceStatusBySeatAndCountedByStatus)
{
    TPollData poll(playerA(), &game);
    poll.TakeSnapshot(liveRecords());
    // Alpha's margins: L1 6 is ahead, L2 4 edge, L3 14 solid, L4 +40 and L5 -20 each a party's
    // country, and L6 level is tied.
    const int statuses[] = {TPollData::kAhead, TPollData::kEdge, TPollData::kSolid,
                            TPollData::kCountry, TPollData::kCountry, TPollData::kTie};
    for (int i = 1; i <= 6; ++i)
        EXPECT_EQ(poll.GetRaceStatus(leaf(i), 0, nullptr), statuses[i - 1]) << i;
    std::string text;
    EXPECT_EQ(poll.GetRaceStatus(leaf(1), 0, &text), TPollData::kAhead);
    EXPECT_EQ(text, "Alpha ahead.");
    // The last race call passes Beta as the second name and is not final.
    EXPECT_EQ(game.raceCalls.back().secondName, "Beta");
    EXPECT_FALSE(game.raceCalls.back().final);
    EXPECT_EQ(poll.GetRaceStatus(leaf(5), 0, &text), TPollData::kCountry);
    EXPECT_EQ(text, "This is Beta country.");
    // By candidates.
    EXPECT_EQ(poll.GetRaceStatus(leaf(3), 1, &text), TPollData::kSolid);

    struct Case {
        TPlayer* player;
        int status;
        bool orBetter;
        int seats;
    };
    // Each expected total decodes by powers of two, as in the fixture.
    const Case cases[] = {
        {playerA(), TPollData::kAhead, false, 1},
        // Ahead, solid or the party's country, not the edge.
        {playerA(), TPollData::kAhead, true, 1 + 4 + 8},
        {playerA(), TPollData::kEdge, true, 1 + 2 + 4 + 8},
        {playerA(), TPollData::kCountry, false, 8},
        {playerB(), TPollData::kAhead, true, 16},
        {playerB(), TPollData::kEdge, false, 0},
        // Tied seats count whoever leads.
        {playerA(), TPollData::kTie, false, 32},
        {playerB(), TPollData::kTie, true, 32},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message() << test.player->leader->name << " status " << test.status << " "
                                        << test.orBetter);
        EXPECT_EQ(poll.CountSeatsByStatus(test.player, nation.get(), test.status, test.orBetter), test.seats);
    }
    // East holds L1 to L3, so only L1 and L3 count; a null unit counts the whole poll.
    EXPECT_EQ(poll.CountSeatsByStatus(playerA(), regions[0], TPollData::kAhead, true), 1 + 4);
    EXPECT_EQ(poll.CountSeatsByStatus(playerA(), nullptr, TPollData::kAhead, true), 1 + 4 + 8);

    // Every party and status at once, in one pass: the same counts, and the tied seats.
    const TPollData::LeadingSeats all = poll.CountSeatsByLeadingParty(nation.get());
    for (const Case& test : cases) {
        // Tied seats have no leading party and are counted apart, in tied.
        if (test.status != TPollData::kTie) {
            EXPECT_EQ(all.Of(test.player->leader->party, test.status, test.orBetter), test.seats)
                << test.player->leader->name << " status " << test.status << " " << test.orBetter;
        }
    }
    EXPECT_EQ(all.tied, 32);
    // A null party counts no seats.
    EXPECT_EQ(all.Of(nullptr, TPollData::kEdge, true), 0);
    // A seat on its own counts itself.
    EXPECT_EQ(poll.CountSeatsByLeadingParty(leaf(1)).Of(playerA()->leader->party, TPollData::kAhead, false),
              poll.CountSeatsByStatus(playerA(), leaf(1), TPollData::kAhead, false));
    EXPECT_GT(poll.CountSeatsByStatus(playerA(), leaf(1), TPollData::kAhead, false), 0);
}

TEST_F(PollDataTest, RaceWithOnePartyComparesWithNobody)
{
    // A ballot of one party: Alpha's margin is 100 and no second name is passed.
    TPoliticalUnit solo(&game, "Solo", nullptr);
    AddElection(&solo, {partyA});
    AddVoters(&solo, a, 40, 10, 0);
    solo.UpdatePercentages();
    TPollData poll(nullptr, &game);
    poll.TakeSnapshot({general(&solo)});
    std::string text;
    EXPECT_EQ(poll.GetRaceStatus(&solo, 0, &text), TPollData::kCountry);
    EXPECT_EQ(text, "This is Alpha country.");
    EXPECT_DOUBLE_EQ(game.raceCalls.back().margin, 100.0);
    EXPECT_EQ(game.raceCalls.back().secondName, "");

    // A table with nobody in it has no race.
    TPoliticalUnit empty(&game, "Empty", nullptr);
    AddElection(&empty, {});
    poll.TakeSnapshot({general(&empty)});
    text.clear();
    EXPECT_EQ(poll.GetRaceStatus(&empty, 0, &text), 0);
    EXPECT_EQ(text, "");
}

TEST_F(PollDataTest, StatusColours)
{
    // Distinct colours make the mapping visible: status 0 is white, 1 light, 4 dark, and 2, 3, 5
    // and -1 medium; with no party the colour is white.
    partyA->lightColour = 0x0000AA;
    partyA->mediumColour = 0x0000BB;
    partyA->darkColour = 0x0000CC;
    const std::pair<int, int> cases[] = {{0, 0xFFFFFF}, {1, 0x0000AA}, {2, 0x0000BB}, {3, 0x0000BB},
                                         {4, 0x0000CC}, {5, 0x0000BB}, {-1, 0x0000BB}};
    for (const auto& [status, colour] : cases)
        EXPECT_EQ(TPollData::GetStatusColor(status, partyA), colour) << status;
    EXPECT_EQ(TPollData::GetStatusColor(0, nullptr), 0xFFFFFF);
}

TEST_F(PollDataTest, TotalSeatsCountOnlyResolvedLeaves)
{
    // Before resolution no seat counts, even with a unit given.
    TPollData poll(nullptr, &game);
    poll.TakeSnapshot(liveRecords());
    EXPECT_EQ(poll.GetTotalSeats(a, nullptr), 0);
    EXPECT_EQ(poll.GetTotalSeats(nullptr, nullptr), 0);
    EXPECT_EQ(poll.GetTotalSeats(a, leaf(4)), 0);

    ScriptedRandom random({1});  // L6's tie is drawn
    // After the nation's general election is resolved, a new snapshot counts the leaves' seats.
    nation->GetElectionEventForParty(nullptr)->Resolve();
    poll.TakeSnapshot(liveRecords());
    int wonByA = 0;
    for (TPoliticalUnit* unit : leaves)
        wonByA += general(unit)->GetSeats(a);
    // a's total equals the live seats a won over the six leaves.
    EXPECT_EQ(poll.GetTotalSeats(a, nullptr), wonByA);
    EXPECT_EQ(poll.GetTotalSeats(nullptr, nullptr), 63);
    EXPECT_EQ(poll.GetTotalSeats(nullptr, nation.get()), 63);
    EXPECT_EQ(poll.GetTotalSeats(a, nation.get()), wonByA);
    EXPECT_EQ(poll.GetTotalSeats(a, leaf(4)), 8);
}

TEST_F(PollDataTest, SavedLoadedAndLinkedPollAnswersTheSame)
{
    TPollData poll(playerA(), &game);
    poll.TakeSnapshot(liveRecords());
    poll.daysSinceTaken = 3;
    // A count mode set on one record must survive save and load.
    poll.GetRecord(1)->GetPercentages().SetCountMode(K::kTwoPartyPreferred);
    StringList lines{"head"};
    poll.Save(lines);

    TPollData loaded(playerA(), &game);
    EXPECT_EQ(loaded.Load(lines, 1, &game.parties), static_cast<int>(lines.size()));
    EXPECT_EQ(loaded.daysSinceTaken, 3);
    ASSERT_EQ(loaded.GetRecordCount(), 9);
    // Until linked a record stands for no unit.
    EXPECT_EQ(loaded.GetUnitRecord(leaf(1)), nullptr);
    // Linking by name against the tree attaches each record to its unit's live election.
    loaded.ResolveLinks(nation.get(), &game.parties);

    std::vector<TPoliticalUnit*> units = leaves;
    units.insert(units.end(), regions.begin(), regions.end());
    units.push_back(nation.get());
    for (TPoliticalUnit* unit : units) {
        SCOPED_TRACE(unit->name);
        ASSERT_NE(loaded.GetUnitRecord(unit), nullptr);
        EXPECT_EQ(loaded.GetUnitRecord(unit)->election, unit->GetElectionEventForParty(nullptr));
        for (TLeader* candidate : {a, b}) {
            EXPECT_DOUBLE_EQ(loaded.GetPercent(candidate, unit, K::kTotal, -1),
                             poll.GetPercent(candidate, unit, K::kTotal, -1));
            EXPECT_EQ(loaded.GetSeats(candidate, unit), poll.GetSeats(candidate, unit));
            EXPECT_EQ(loaded.GetUnitRecord(unit)->GetSeatsTied(candidate), poll.GetUnitRecord(unit)->GetSeatsTied(candidate));
        }
        EXPECT_EQ(loaded.GetLeader(unit), poll.GetLeader(unit));
        EXPECT_EQ(loaded.GetPartyAtRank(2, unit), poll.GetPartyAtRank(2, unit));
        EXPECT_EQ(loaded.GetRaceStatus(unit, 0, nullptr), poll.GetRaceStatus(unit, 0, nullptr));
    }
    EXPECT_EQ(loaded.GetRecord(1)->GetPercentages().GetCountMode(), K::kTwoPartyPreferred);
    StringList again{"head"};
    loaded.Save(again);
    // Saving the loaded poll writes exactly the text it read.
    EXPECT_EQ(again, lines);

    // A damaged record leaves the poll as it was.
    StringList damaged(lines.begin() + 1, lines.end() - 40);
    EXPECT_THROW(loaded.Load(damaged, 0, &game.parties), RecordError);
    EXPECT_EQ(loaded.GetRecordCount(), 9);
    EXPECT_EQ(loaded.GetUnitRecord(leaf(1))->election, leaf(1)->GetElectionEventForParty(nullptr));

    TPollData fresh(nullptr, &game);
    fresh.daysSinceTaken = 2;
    StringList empty;
    fresh.Save(empty);
    // An empty poll writes two lines; loading them clears the records and takes the day count.
    EXPECT_EQ(empty, (StringList{"NULL", "2"}));
    EXPECT_EQ(loaded.Load(empty, 0, &game.parties), 2);
    EXPECT_EQ(loaded.GetRecordCount(), 0);
    EXPECT_EQ(loaded.GetUnitRecord(nullptr), nullptr);
    EXPECT_EQ(loaded.daysSinceTaken, 2);

    // Text that does not make a whole poll throws RecordError.
    StringList tooMany{"5", "L1"};
    EXPECT_THROW(loaded.Load(tooMany, 0, &game.parties), RecordError);
}

// A history written day after day, its unchanged records copied as the text written the day
// before, reads as each entry written on its own; and read back day after day, each record that
// reads the same as the day before's is that very record.
TEST_F(PollDataTest, HistoryWrittenAndReadDayAfterDayAsEachEntryAlone)
{
    TPollData live(playerA(), &game);
    live.TakeSnapshot(liveRecords());
    std::vector<std::unique_ptr<TPollData>> days;
    // days.size() > 1 is checked after push_back, so the previous day is the one before the new
    // entry, and the first day has none.
    auto takeDay = [&]() {
        days.push_back(std::make_unique<TPollData>(playerA(), &game));
        days.back()->TakeHistoryEntry(live, days.size() > 1 ? days[days.size() - 2].get() : nullptr);
        days.back()->daysSinceTaken = static_cast<int>(days.size());
    };
    takeDay();
    takeDay();  // every record shared with the day before
    ASSERT_EQ(days[1]->GetRecord(3), days[0]->GetRecord(3));
    // Five more seats for a in record 1, L2, make that record differ from the day before's.
    live.GetRecord(1)->SetSeats(live.GetRecord(1)->GetSeats(a) + 5, a);
    takeDay();  // all but record 1 shared
    ASSERT_NE(days[2]->GetRecord(1), days[1]->GetRecord(1));
    ASSERT_EQ(days[2]->GetRecord(2), days[1]->GetRecord(2));
    days.push_back(std::make_unique<TPollData>(playerA(), &game));
    // Assign gives distinct copies that read the same as day 3.
    days.back()->Assign(*days[2]);  // copies holding the same
    days.push_back(std::make_unique<TPollData>(playerA(), &game));  // no records at all
    takeDay();

    // The expected text is each day saved alone, with every line ended by CRLF.
    std::string expected;
    for (const auto& day : days) {
        StringList alone;
        day->Save(alone);
        for (const std::string& line : alone)
            expected += line + "\r\n";
    }
    // Drained after every few bytes, and never.
    for (size_t drainAt : {size_t{1}, size_t{64}, size_t{1} << 20}) {
        SCOPED_TRACE(drainAt);
        std::string written;
        // The drain callback appends each chunk the buffer hands out to written.
        TextBuffer buffer(
            drainAt, [](const char* data, size_t size, void* into) { static_cast<std::string*>(into)->append(data, size); },
            &written);
        // One set of record texts is carried across all six saves.
        TPollData::RecordTexts texts;
        for (size_t i = 0; i < days.size(); ++i)
            days[i]->Save(LineSink::Buffered(buffer), i > 0 ? days[i - 1].get() : nullptr, texts);
        // Flush writes what is still buffered; with 1<<20 that is everything.
        buffer.Flush();
        EXPECT_EQ(written, expected);
    }

    MemorySource source(expected);
    StreamedLines text(source);
    TPollData::RecordTexts texts;
    std::vector<std::unique_ptr<TPollData>> read;
    // Load returns the next line to read, which the next day's Load starts from.
    int at = 0;
    for (size_t i = 0; i < days.size(); ++i) {
        read.push_back(std::make_unique<TPollData>(playerA(), &game));
        at = read.back()->Load(LineSpan(text), at, &game.parties, i > 0 ? read[i - 1].get() : nullptr, &texts);
    }
    std::string again;
    for (const auto& day : read) {
        StringList alone;
        day->Save(alone);
        for (const std::string& line : alone)
            again += line + "\r\n";
    }
    EXPECT_EQ(again, expected);
    // Read back, equal text gives the very same record, so day 4's Assign copies, distinct in
    // memory, become day 3's records.
    EXPECT_EQ(read[1]->GetRecord(0), read[0]->GetRecord(0));
    EXPECT_NE(read[2]->GetRecord(1), read[1]->GetRecord(1));
    EXPECT_EQ(read[2]->GetRecord(2), read[1]->GetRecord(2));
    EXPECT_EQ(read[3]->GetRecord(1), read[2]->GetRecord(1));
    EXPECT_EQ(read[4]->GetRecordCount(), 0);
    // Day 6 follows the empty day 5, so it shares nothing with day 4's records.
    EXPECT_NE(read[5]->GetRecord(0), read[3]->GetRecord(0));
}

TEST_F(PollDataTest, AssignCopiesRecordsAndDays)
{
    TPollData source(nullptr, &game);
    source.TakeSnapshot(liveRecords());
    source.daysSinceTaken = 4;

    // copy holds one record of its own; Assign replaces it with copies of source's nine and takes
    // the day count, while copy keeps its owner.
    TPollData copy(playerB(), &game);
    copy.TakeSnapshot({general(leaf(5))});
    copy.Assign(source);
    ASSERT_EQ(copy.GetRecordCount(), 9);
    EXPECT_EQ(copy.daysSinceTaken, 4);
    EXPECT_EQ(copy.owner, playerB());
    // Records are copied, not shared, yet they still point at the live elections.
    EXPECT_NE(copy.GetRecord(0), source.GetRecord(0));
    EXPECT_EQ(copy.GetUnitRecord(leaf(5))->election, leaf(5)->GetElectionEventForParty(nullptr));
    EXPECT_EQ(copy.GetSeats(b, leaf(5)), 16);
    EXPECT_DOUBLE_EQ(copy.GetPercent(a, leaf(2), K::kTotal, -1), 52.0);

    // Days travel even when the other poll has no records; the records stay.
    TPollData blank(nullptr, &game);
    blank.daysSinceTaken = 1;
    copy.Assign(blank);
    EXPECT_EQ(copy.daysSinceTaken, 1);
    EXPECT_EQ(copy.GetRecordCount(), 9);

    // Removing b from the copy leaves a leading L5 there, while source still shows b.
    copy.RemovePlayer(playerB());
    EXPECT_EQ(copy.GetSeats(b, leaf(5)), 0);
    EXPECT_EQ(copy.GetLeader(leaf(5)), a);
    EXPECT_EQ(source.GetLeader(leaf(5)), b);
}

}  // namespace
