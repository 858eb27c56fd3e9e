/*
 * Tests TPlayer on its own and inside a FakeGame. It covers goals, messages, spin, ad credits,
 * funds and poll history; the finance ledger and its summary; the owner links of the running mate
 * and the HQ; the clearing of a removed player's traces; the full save and load of a player record
 * with the claiming of candidates; the refusal of damaged records; the texts of queued actions;
 * and the records that poll history days share. PlayerGameFixture builds a SmallCountry whose
 * nation is the game's root unit, and the tests count four units per player over it.
 */
#include <gtest/gtest.h>

#include "data/campaign/Crusader.h"
#include "data/units/ElectionEvent.h"
#include "data/campaign/ElectoralStrategy.h"
#include "data/units/HQ.h"
#include "data/Issue.h"
#include "data/events/Interviewer.h"
#include "data/Leader.h"
#include "data/Parties.h"
#include "data/Party.h"
#include "data/Player.h"
#include "data/units/PollData.h"
#include "data/units/RegionInfo.h"
#include "data/Relations.h"
#include "data/units/Seats.h"
#include "data/campaign/Spies.h"
#include "data/ViceLeader.h"
#include "support/CommaLocale.h"
#include "support/FakeGame.h"
#include "support/UnitBuilders.h"
#include "util/Errors.h"

namespace {

// Returns the seats of the election event the unit gives for a null party; the polls below are
// snapshotted from these.
TSeats* general(TPoliticalUnit* unit) { return unit->GetElectionEventForParty(nullptr)->seats; }

}  // namespace

TEST(PlayerTest, SeatsGoalIsTheLastOneThatIsSet)
{
    struct Case {
        std::vector<PlayerGoal> goals;
        int seats;
    };
    // Goals are added in the order listed. A seats goal of -1 does not replace an earlier one, a
    // later real seats goal does, votes goals are ignored, and no seats goal gives -1. For
    // example, 80, then votes 50, then 90 ends at 90.
    const Case cases[] = {
        {{{"seats", "-1", ""}, {"seats", "120", "300"}}, 120},
        {{{"seats", "120", ""}, {"seats", "-1", ""}}, 120},
        {{{"seats", "80", ""}, {"votes", "50", ""}, {"seats", "90", ""}}, 90},
        {{{"votes", "50", ""}}, -1},
        {{}, -1},
    };
    for (const Case& c : cases) {
        TPlayer player;
        for (const PlayerGoal& goal : c.goals)
            player.AddGoal(goal.kind, goal.value, goal.outOf);
        EXPECT_EQ(player.SeatsGoal(), c.seats);
    }
    TPlayer player;
    // AddGoal returns the new goal's index, and reading past the last goal gives an empty goal
    // rather than failing.
    EXPECT_EQ(player.AddGoal("seats", "10", "20"), 0);
    EXPECT_EQ(player.GetGoal(0).outOf, "20");
    EXPECT_EQ(player.GetGoal(1).kind, "");
}

TEST(PlayerTest, SmallOperations)
{
    TPlayer player;
    // Valid positions run from 1 to 7; 0 and 8 are just outside.
    EXPECT_TRUE(TPlayer::IsValidPosition(1));
    EXPECT_TRUE(TPlayer::IsValidPosition(7));
    EXPECT_FALSE(TPlayer::IsValidPosition(0));
    EXPECT_FALSE(TPlayer::IsValidPosition(8));

    EXPECT_EQ(player.AddMessage("hello"), 0);
    // Once type is 1, messages are refused with -1. An index past the end reads as an empty
    // string.
    player.type = 1;
    EXPECT_EQ(player.AddMessage("dropped"), -1);
    EXPECT_EQ(player.GetMessageCount(), 1);
    EXPECT_EQ(player.GetMessage(3), "");

    auto* story = reinterpret_cast<TNewsStory*>(&player);  // only its address is used
    // SetSpin on a story with no entry adds nothing. AddSpin creates the entry, and bringing it
    // back to 0 removes it, so the count returns to 0.
    player.SetSpin(story, 4);
    EXPECT_EQ(player.GetSpinCount(), 0);
    player.AddSpin(story, 2);
    EXPECT_EQ(player.GetSpin(story), 2);
    EXPECT_EQ(player.GetTotalSpin(), 2);
    player.AddSpin(story, -2);
    EXPECT_EQ(player.GetSpinCount(), 0);

    // Credits are counted per add: two TV adds and one TV removal leave one TV, and removing the
    // absent RADIO changes nothing.
    player.ChangeAdCredit("TV", true);
    player.ChangeAdCredit("TV", true);
    player.ChangeAdCredit("RADIO", false);
    player.ChangeAdCredit("TV", false);
    EXPECT_EQ(player.adCredits, (StringList{"TV"}));

    // AddFunds adds to both totals, negative amounts included: 250.5 - 50 = 200.5.
    player.AddFunds(250.5);
    player.AddFunds(-50);
    EXPECT_DOUBLE_EQ(player.fundsRaised, 200.5);
    EXPECT_DOUBLE_EQ(player.raisedThisTurn, 200.5);

    // With no history there is no previous poll, with one poll it is that poll, and with three it
    // is the second one added.
    EXPECT_EQ(player.GetPreviousPoll(), nullptr);
    auto* first = new TPollData(&player);
    player.AddPollToHistory(std::unique_ptr<TPollData>(first));
    EXPECT_EQ(player.GetPreviousPoll(), first);
    auto* second = new TPollData(&player);
    player.AddPollToHistory(std::unique_ptr<TPollData>(second));
    player.AddPollToHistory(std::make_unique<TPollData>(&player));
    EXPECT_EQ(player.GetPreviousPoll(), second);
}

TEST(PlayerTest, TheLedgerSumsByCategoryAndSummarisesSorted)
{
    // A global comma locale is in force for the whole test. The ledger still writes -12.25 with a
    // dot, and it reads -0,75 with a comma.
    GlobalCommaLocale comma;
    FakeGame game;
    TParty* party = game.AddParty("A");
    TLeader* leader = game.AddCandidate(party, "a");
    TPlayer* player = game.PlayerOf(leader);
    // Amounts of the same category are summed into one ledger entry, kept in first-booked order:
    // -500 - 500 + 300 = -1000.
    leader->AddFunds(-500, "Ads - Run");
    leader->AddFunds(-500, "Ads - Run");
    leader->AddFunds(300, "Ads - Run");
    leader->AddFunds(-12.25, "polling");
    leader->AddFunds(-2000, "Crusaders");
    EXPECT_EQ(player->financeLedger, (StringList{"Ads - Run=-1000", "polling=-12.25", "Crusaders=-2000"}));
    // The summary sorts categories by plain string order, capitals first, and shows each total as
    // a positive dollar amount with thousands grouped and no cents (12.25 shows as 12). Making the
    // summary also leaves the ledger sorted the same way.
    EXPECT_EQ(player->GetFinanceSummary(),
              (StringList{"Ads - Run: $ 1,000", "Crusaders: $ 2,000", "polling: $ 12"}));
    EXPECT_EQ(player->financeLedger, (StringList{"Ads - Run=-1000", "Crusaders=-2000", "polling=-12.25"}));
    // A ledger written with a comma reads back.
    player->BookExpense("-0,75", "polling");
    EXPECT_EQ(player->financeLedger[2], "polling=-13");
}

TEST(PlayerTest, PeopleAndTheirOwnerAgree)
{
    TPlayer player;
    auto mate = std::make_unique<TViceLeader>();
    TViceLeader* link = mate.get();
    player.SetViceLeader(std::move(mate));
    // Handing over the running mate sets its owner to the player. TakeViceLeader gives the same
    // object back, clears its owner and leaves the player without one. The HQ points back to its
    // player from the player's construction on.
    EXPECT_EQ(link->owner, &player);
    std::unique_ptr<TViceLeader> back = player.TakeViceLeader();
    EXPECT_EQ(back.get(), link);
    EXPECT_EQ(back->owner, nullptr);
    EXPECT_EQ(player.GetViceLeader(), nullptr);
    EXPECT_EQ(player.GetHQ()->GetPlayer(), &player);
}

class PlayerGameFixture : public ::testing::Test {
protected:
    // The nation becomes the game's root unit and s1 and n2 the crusader units. Percentages are
    // updated once so that polls taken in the tests have shares to read.
    PlayerGameFixture() : country(game)
    {
        game.rootUnit = country.nation.get();
        game.crusaderUnits = {country.s1, country.n2};
        country.nation->UpdatePercentages();
    }

    // game is declared before country because members are built in declaration order and country
    // is constructed from game.
    FakeGame game;
    SmallCountry country;
};

TEST_F(PlayerGameFixture, RemovingAPlayerClearsEveryTraceOfIt)
{
    std::vector<TPlayer*> players;
    for (const char* id : {"c", "d", "e"})
        game.AddCandidate(country.partyA, id);
    for (int i = 0; i < game.getPlayerCount(); ++i)
        players.push_back(game.getPlayer(i));
    // The third player is removed; the first keeps summary texts, affinities, spies and a private
    // poll that all mention it.
    TPlayer* removed = players[2];
    TPlayer* keeper = players[0];
    // Texts are numbered t0, t1 and so on so that the shift on removal can be read off: from index
    // 2 each text moves up one and the last slot empties.
    for (int i = 0; i < TPlayer::kSummaryTextCount; ++i)
        keeper->summaryTexts[static_cast<size_t>(i)] = "t" + std::to_string(i);
    // Relations are created over all three players, so each relation starts at 50.
    keeper->leader->relations = new TRelations(keeper->leader, players);
    keeper->leader->SetAffinity(removed->leader, 1.0);
    keeper->leader->SetAffinity(players[1]->leader, 2.0);
    keeper->GetSpies()->AddSpy(removed);
    keeper->GetSpies()->AddSpy(players[1]);
    keeper->GetPrivatePoll()->TakeSnapshot({general(country.n1), general(country.nation.get())});
    TLeader* gone = country.b;  // player 1's candidate is in the poll; check it by removing player 1 too
    ASSERT_GT(keeper->GetPrivatePoll()->GetPercent(gone, country.n1, 4, -1), 0.0);

    keeper->OnCandidateRemoved(removed);
    EXPECT_EQ(keeper->summaryTexts[1], "t1");
    EXPECT_EQ(keeper->summaryTexts[2], "t3");
    EXPECT_EQ(keeper->summaryTexts[30], "t31");
    EXPECT_EQ(keeper->summaryTexts[31], "");
    // The removed leader's affinity entry is gone, leaving one entry, and it reads 0.0. The spy on
    // it is dropped, and its relation reads 1, the value given for a player without an entry.
    EXPECT_EQ(keeper->leader->GetAffinityCount(), 1);
    EXPECT_EQ(keeper->leader->GetAffinity(removed->leader), 0.0);
    ASSERT_EQ(keeper->GetSpies()->getCount(), 1);
    EXPECT_EQ(keeper->GetSpies()->GetSpy(0)->target, players[1]);
    EXPECT_EQ(keeper->leader->relations->GetRelation(removed), 1);  // no entry left
    EXPECT_EQ(keeper->leader->relations->GetRelation(players[1]), 50);

    keeper->OnCandidateRemoved(players[1]);
    EXPECT_EQ(keeper->GetPrivatePoll()->GetPercent(gone, country.n1, 4, -1), 0.0);
}

namespace {

// A player of the fake game with something in every part of its record.
void fillPlayer(TPlayer& player, SmallCountry& country, TInterviewer* interviewer)
{
    player.AddGoal("seats", "3", "4");
    player.AddGoal("votes", "40", "");
    player.interviewOffered = true;
    player.SetInterviewer(interviewer);
    player.interviewChance = 45;
    player.leader->AddFunds(-1500.5, "Ads - Run");
    // GetFinanceSummary is called for the sorting it does to the ledger, as the ledger test shows,
    // so the record holds the sorted ledger.
    player.GetFinanceSummary();
    player.AddFunds(99.5);
    player.ChangeAdCredit("TV", true);
    player.summaryTexts[3] = "Leading in the north";
    // The empty message between two others shows that blank lines survive the record.
    player.turnMessages = {"one", "", "two"};
    player.GetPrivatePoll()->TakeSnapshot({general(country.n1), general(country.nation.get())});
    // daysSinceTaken and an older poll in history put values beyond a fresh snapshot into the
    // record.
    player.GetPrivatePoll()->daysSinceTaken = 1;
    auto old = std::make_unique<TPollData>(&player);
    old->TakeSnapshot({general(country.s1)});
    player.AddPollToHistory(std::move(old));
    player.GetStrategy1()->SetValue(country.s1, 40);
    player.GetStrategy1()->SetValue(country.n2, 60);
    player.GetStrategy2()->SetTargeted(country.n1, true);
    // The running mate is made from b with a percentage bonus in the north. After loading, it must
    // still be b of party B with north as its first unit entry.
    auto mate = country.b->MakeViceLeader();
    mate->AddPercentageBonus(3, country.north);
    player.SetViceLeader(std::move(mate));
    player.bonusesApplied = true;
    HQ& hq = *player.GetHQ();
    hq.total = 84;
    // Three crusaders are started, each followed by one recruiting step. The loaded box is
    // expected to hold two, to be still training, and to have the first in s1.
    for (const char* name : {"Jo", "Al"}) {
        hq.GetCrusaders()->StartCrusader(name, 4, 10, 1);
        hq.AdvanceCrusaderRecruiting();
    }
    hq.GetCrusaders()->StartCrusader("Cy", 4, 10, 3);
    hq.AdvanceCrusaderRecruiting();
    // These flags are set last so that non-default values are in the record too.
    player.type = 1;
    player.remote = true;
    player.incumbent = 1;
}

}  // namespace

TEST_F(PlayerGameFixture, RecordReadsBackLineForLine)
{
    TInterviewer interviewer;
    interviewer.SetName("Pat Quiz");
    // A new player of the game over the unit tree, given the fake game's candidate.
    TPlayer& original = *game.PlayerOf(country.a);
    // Built over the unit tree, the new player gets one region entry, strategy value and HQ unit
    // per unit: four here.
    TPlayer fresh(&game, false, false, 2, -1, 7, {});
    EXPECT_EQ(fresh.GetRegionCount(), 4);
    EXPECT_EQ(fresh.GetStrategy1()->Count(), 4);
    EXPECT_EQ(fresh.GetHQ()->unitCount, 4);
    // Candidate a is taken from the fake game's player and given to the new one before the record
    // is filled.
    fresh.SetLeader(original.leader.release());
    fillPlayer(fresh, country, &interviewer);

    // The parties are saved and then loaded into a fresh TParties, so the loaded player claims its
    // candidate from parties nobody has claimed from yet.
    StringList partyLines;
    game.parties.Save(partyLines);
    StringList first;
    fresh.Save(first);

    TParties parties(&game);
    parties.Load(partyLines, 0, &game);
    TPlayer loaded(&game);
    // Load must read exactly the saved lines. b is still unclaimed afterwards, so the check that
    // every leader has a player throws.
    EXPECT_EQ(loaded.Load(first, 0, &parties, country.nation.get(), &game), static_cast<int>(first.size()));
    EXPECT_THROW(TPlayer::CheckEveryLeaderClaimed(&parties), RecordError);  // "b" is nobody's yet
    // RelinkUnits runs before the second save, which must reproduce the first line for line.
    loaded.RelinkUnits(country.nation.get(), &parties);
    StringList second;
    loaded.Save(second);
    EXPECT_EQ(second, first);

    ASSERT_NE(loaded.leader, nullptr);
    EXPECT_EQ(loaded.leader->name, "a");
    EXPECT_EQ(loaded.leader->owner, &loaded);
    EXPECT_EQ(loaded.GetGoal(0).outOf, "4");
    ASSERT_NE(loaded.GetInterviewer(), nullptr);
    EXPECT_NE(loaded.GetInterviewer(), &interviewer);  // its own copy
    EXPECT_EQ(loaded.GetInterviewer()->getName(), "Pat Quiz");
    EXPECT_EQ(loaded.summaryTexts[3], "Leading in the north");
    ASSERT_NE(loaded.GetViceLeader(), nullptr);
    EXPECT_EQ(loaded.GetViceLeader()->owner, &loaded);
    EXPECT_EQ(loaded.GetViceLeader()->name, "b");
    EXPECT_EQ(loaded.GetViceLeader()->party, parties.FindPartyByName("B"));
    EXPECT_EQ(loaded.GetViceLeader()->GetUnitEntry(0).first, country.north);
    // The share for a in n1 is read from the fresh player's poll and must equal the loaded poll's
    // share for its own leader.
    const double share = fresh.GetPrivatePoll()->GetPercent(country.a, country.n1, 4, -1);
    EXPECT_GT(share, 0.0);
    EXPECT_EQ(loaded.GetPrivatePoll()->GetPercent(loaded.leader, country.n1, 4, -1), share);
    EXPECT_NE(loaded.GetPollFromHistory(0)->GetUnitRecord(country.s1), nullptr);
    EXPECT_EQ(loaded.GetStrategy1()->GetUnitAt(0), country.n2);
    EXPECT_TRUE(loaded.GetStrategy2()->IsTargeted(country.n1));
    TCrusadersBox& box = *loaded.GetHQ()->GetCrusaders();
    EXPECT_EQ(box.getCount(), 2);
    EXPECT_TRUE(box.IsTraining());
    EXPECT_EQ(box.GetCrusader(0)->unit, country.s1);
    EXPECT_EQ(loaded.GetHQ()->GetPlayer(), &loaded);
    EXPECT_TRUE(loaded.GetRegionInfo(3)->SharesFreshTrack());

    // The other player claims "b": now every candidate has its player.
    TPlayer other(&game);
    StringList otherLines;
    game.PlayerOf(country.b)->Save(otherLines);
    other.Load(otherLines, 0, &parties, country.nation.get(), &game);
    // The other player has no running mate and no interviewer, and its record also reads back
    // unchanged.
    EXPECT_EQ(other.GetViceLeader(), nullptr);
    EXPECT_EQ(other.GetInterviewer(), nullptr);
    StringList otherAgain;
    other.Save(otherAgain);
    EXPECT_EQ(otherAgain, otherLines);
    EXPECT_NO_THROW(TPlayer::CheckEveryLeaderClaimed(&parties));

    // Saved a second time, the candidate is claimed already: the record is refused.
    TPlayer twice(&game);
    EXPECT_THROW(twice.Load(first, 0, &parties, country.nation.get(), &game), RecordError);
}

TEST_F(PlayerGameFixture, DamagedRecordsAreRefusedAndLeaveTheCandidatesWithTheirParties)
{
    TPlayer& original = *game.PlayerOf(country.a);
    StringList good;
    original.Save(good);
    StringList partyLines;
    game.parties.Save(partyLines);

    // Finds the line that holds the candidate's key a, so that it can be replaced by a name no
    // party has.
    const int leaderLine = [&] {
        for (size_t i = 0; i < good.size(); ++i)
            if (good[i] == "a")
                return static_cast<int>(i);
        return -1;
    }();
    ASSERT_GE(leaderLine, 0);
    StringList unknown = good;
    unknown[static_cast<size_t>(leaderLine)] = "zed";
    StringList word = good;
    word[1] = "lots";  // reserved A
    StringList count = good;
    count[0] = "9999";  // ad credits beyond the lines left
    // cut drops the last line, so the reader runs out before the record ends.
    StringList cut(good.begin(), good.end() - 1);
    for (const StringList* damaged : {&unknown, &word, &count, &cut}) {
        // Each case gets fresh parties, so a failed load that had claimed a would show as a
        // claimed leader in the check below.
        TParties parties(&game);
        parties.Load(partyLines, 0, &game);
        TPlayer loaded(&game);
        EXPECT_THROW(loaded.Load(*damaged, 0, &parties, country.nation.get(), &game), RecordError);
        EXPECT_TRUE(parties.GetParty(0)->HasUnclaimedLeaders());  // "a" still waits with its party
    }
}

TEST_F(PlayerGameFixture, TextsOfTheLatestQueuedActions)
{
    TIssue tax;
    tax.key = "TAX";
    tax.name = "Taxes";
    game.issues = {&tax};
    // The speech's focus is b, so party B's noun goes in front of the issue name in the speech
    // text.
    country.partyB->nameNoun = "Bluish";
    TLeader* leader = country.a;
    // With nothing queued, both texts are empty.
    EXPECT_EQ(leader->LastPolicySpeechText(), "");
    EXPECT_EQ(leader->LastBarnstormUnitName(), "");
    ActivityStruct* speech = leader->AddQueuedActivity();
    speech->policySpeech = true;
    speech->issue = "TAX";
    speech->focus = "b";
    ActivityStruct* barnstorm = leader->AddQueuedActivity();
    barnstorm->barnstorm = true;
    barnstorm->unit = "S2";
    EXPECT_EQ(leader->LastPolicySpeechText(), "Bluish/Taxes");
    EXPECT_EQ(leader->LastBarnstormUnitName(), "Seat S2");  // the display name
}

// Days of a poll history hold the records that did not change in between together; every day
// still reads as the poll stood when it was taken, after a day is read and changed, after a
// candidate is forgotten, and when the history is saved.
TEST_F(PlayerGameFixture, HistoryDaysReadAsThePollStoodWhenTaken)
{
    TPlayer* player = game.PlayerOf(country.a);
    TPollData* poll = player->GetPrivatePoll();
    poll->TakeSnapshot({general(country.n1), general(country.s1), general(country.nation.get())});
    // Compares polls by their saved text, so two days match exactly when they would be written the
    // same.
    auto text = [](const TPollData* taken) {
        StringList lines;
        taken->Save(lines);
        return lines;
    };
    std::vector<std::unique_ptr<TPollData>> expected;
    // Each day goes into the player's history, and an independent copy made with Assign is kept as
    // what that day must still read as later.
    auto takeDay = [&] {
        player->TakePollIntoHistory(*poll, &game);
        expected.push_back(std::make_unique<TPollData>(player));
        expected.back()->Assign(*poll);
    };
    takeDay();
    takeDay();  // nothing changed
    poll->GetRecord(0)->SetSeats(7, country.a);
    takeDay();
    poll->GetRecord(1)->numberOfSeats += 2;  // a field the change stamp does not count
    takeDay();
    poll->daysSinceTaken = 5;
    takeDay();
    // A day handed out may change; the days it shares records with stay as they were, and the
    // next day is taken afresh.
    player->GetPollFromHistory(4)->GetRecord(2)->SetSeats(9, country.b);
    expected[4]->GetRecord(2)->SetSeats(9, country.b);
    takeDay();
    // Clearing a record's percentages is a change the next day must capture while earlier days
    // keep theirs.
    poll->GetRecord(2)->GetPercentages().Clear();
    takeDay();
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(text(player->GetPollFromHistory(static_cast<int>(i))), text(expected[i].get())) << "day " << i;

    // A candidate forgotten in a history held together: each day forgets it on its own.
    takeDay();
    takeDay();
    // b is forgotten in the history and removed from the live poll, and each kept copy drops b on
    // its own to match.
    player->ForgetCandidateInHistory(game.PlayerOf(country.b));
    poll->RemoveCandidates({country.b});
    takeDay();
    for (auto& day : expected)
        day->RemoveCandidates({country.b});
    StringList saved;
    // Saving twice gives the same lines, so saving leaves the shared history as it was.
    player->Save(saved);
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(text(player->GetPollFromHistory(static_cast<int>(i))), text(expected[i].get())) << "day " << i;
    StringList savedAgain;
    player->Save(savedAgain);
    EXPECT_EQ(saved, savedAgain);
}
