// The turn driver: the hot-seat cycle, the order of a turn's steps, the length of a turn, a step
// that fails part-way, and the removal of a player.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/MiniGame.h"
#include "data/campaign/Endorser.h"
#include "data/campaign/EndorsersBox.h"
#include "data/Leader.h"
#include "data/events/News.h"
#include "data/Offer.h"
#include "data/units/ElectionEvent.h"
#include "data/units/Percentages.h"
#include "data/units/PollData.h"
#include "data/units/Seats.h"
#include "data/Player.h"
#include "data/units/PoliticalUnit.h"
#include "data/Relations.h"
#include "data/events/Scandal.h"
#include "game/GameXml.h"
#include "support/TestSupport.h"
#include "util/Chance.h"
#include "util/Dates.h"

namespace {

// Parties a, b, c with one candidate each (primaries off): the statuses given.
GameSetupChoices threeParties(const char* a, const char* b, const char* c)
{
    GameSetupChoices choices;
    choices.partyStatus = {{"pa", a}, {"pb", b}, {"pc", c}};
    return choices;
}

// Every step replaced by a recorder of its id.

}  // namespace

TEST(TurnDriver, HotSeatHandsPlayFromHumanToHumanThenProcessesTheTurn)
{
    MiniGame mini({}, threeParties("human", "computer", "human"));
    TGameXml& game = *mini.game;
    ASSERT_EQ(game.getPlayerCount(), 3);
    EXPECT_EQ(game.getCurrentPlayer(), game.getPlayer(0));
    game.startGame();
    const TDateTime start = game.getCurrentDate();

    game.nextPlayer();
    EXPECT_EQ(game.getCurrentPlayer(), game.getPlayer(0));
    game.nextPlayer();
    EXPECT_EQ(game.getCurrentPlayer(), game.getPlayer(2));
    EXPECT_EQ(game.getCurrentDate(), start);
    game.nextPlayer();
    EXPECT_EQ(game.getCurrentPlayer(), game.getPlayer(0));
    EXPECT_EQ(game.getCurrentDate(), start + 1.0);

    // A remote human is skipped like a computer player; a player handed over becomes human and
    // can be chosen in the same call; a withdrawn human still plays until the turn removes it.
    game.getPlayer(2)->remote = true;
    game.getPlayer(1)->handOverMark = true;
    game.nextPlayer();
    EXPECT_EQ(game.getCurrentPlayer(), game.getPlayer(1));
    EXPECT_EQ(game.getPlayer(1)->type, 0);
    EXPECT_EQ(game.getPlayer(1)->leader->playerType, 0);
    game.getPlayer(2)->remote = false;
    game.getPlayer(2)->withdrawn = true;
    game.nextPlayer();
    EXPECT_EQ(game.getCurrentPlayer(), game.getPlayer(2));
}

TEST(TurnDriver, WithTheOnlyHumanWithdrawnOneTurnIsProcessedAndNobodyIsCurrent)
{
    MiniGame mini({}, threeParties("human", "computer", "computer"));
    TGameXml& game = *mini.game;
    game.startGame();
    game.nextPlayer();
    ASSERT_EQ(game.getCurrentPlayer(), game.getPlayer(0));
    game.getPlayer(0)->withdrawn = true;
    const TDateTime before = game.getCurrentDate();
    game.nextPlayer();
    EXPECT_EQ(game.getCurrentPlayer(), nullptr);
    EXPECT_EQ(game.getHotSeatIndex(), -1);
    EXPECT_EQ(game.getPlayerCount(), 2);
    EXPECT_EQ(game.getCurrentDate(), before + 1.0);
}

TEST(TurnDriver, ATurnRunsItsStepsInTheTableOrder)
{
    MiniGame mini({}, threeParties("human", "computer", "computer"));
    TGameXml& game = *mini.game;
    std::vector<std::string> ids;
    game.setTurnStepObserver([&ids](const char* id, const char*) {
        ids.emplace_back(id);
        return false;
    });
    game.daysPerTurn = 2;
    game.nextPlayer();
    game.nextPlayer();

    std::vector<std::string> expected;
    for (int i = 1; i <= 8; ++i)
        expected.push_back("B" + std::to_string(i));
    for (int day = 0; day < 2; ++day)
        for (int i = 1; i <= 60; ++i)
            expected.push_back("D" + std::to_string(i));
    for (int i = 1; i <= 3; ++i)
        expected.push_back("A" + std::to_string(i));
    EXPECT_EQ(ids, expected);
}

TEST(TurnDriver, TurnLengthFollowsThePrimariesCalendar)
{
    GameSetupChoices choices;
    choices.primariesOn = true;
    choices.partyStatus = {{"pa", "human"}, {"pb", "computer"}, {"pc", "off"}};
    MiniGame mini({}, choices);
    TGameXml& game = *mini.game;
    game.startGame();
    EXPECT_EQ(game.getDaysPerTurn(), 7);

    // Plays every human's turn, so one turn is processed.
    const auto playTurn = [&game] {
        const int before = game.getCurrentPlayer() ? game.getCurrentPlayer()->index : -1;
        do
            game.nextPlayer();
        while (game.getCurrentPlayer() && game.getCurrentPlayer()->index > before && game.getHotSeatIndex() != 0);
    };
    game.nextPlayer();
    const TDateTime start = game.getCurrentDate();
    playTurn();
    EXPECT_EQ(game.getCurrentDate(), start + 7.0);
    EXPECT_EQ(game.getNewsDayCount(), 7);
    EXPECT_EQ(game.getTodaysNews(), game.getNewsDay(6));

    // Three days before the general election starts: a 3-day turn, then 1-day turns, primaries
    // over on the first of them.
    game.dates.current = game.dates.generalElectionStart - 3.0;
    playTurn();
    EXPECT_EQ(game.getCurrentDate(), game.dates.generalElectionStart);
    EXPECT_TRUE(game.switches.primaries);
    playTurn();
    EXPECT_EQ(game.getDaysPerTurn(), 1);
    EXPECT_FALSE(game.switches.primaries);
    EXPECT_EQ(game.getNewsDayCount(), 1);
    playTurn();
    EXPECT_EQ(game.getCurrentDate(), game.dates.generalElectionStart + 2.0);
}

TEST(TurnDriver, AStepThatFailsStopsTheTurnAndTheGameGoesOn)
{
    GameSetupChoices choices;
    choices.primariesOn = true;
    choices.partyStatus = {{"pa", "computer"}, {"pb", "human"}, {"pc", "off"}};
    MiniGame mini({}, choices);
    TGameXml& game = *mini.game;
    game.startGame();
    ASSERT_EQ(game.getDaysPerTurn(), 7);
    game.nextPlayer();
    TPlayer* human = game.getCurrentPlayer();
    ASSERT_NE(human, nullptr);

    int crusaderDays = 0;
    game.setTurnStepObserver([&crusaderDays](const char* id, const char*) {
        if (std::string(id) == "D20" && ++crusaderDays == 3)
            throw std::runtime_error("the crusaders lost their way");
        return true;
    });
    InternalErrorRecorder errors;
    game.nextPlayer();
    ASSERT_EQ(errors.Count(), 1u);
    EXPECT_EQ(errors.Reports()[0].caption, "TGameXml::processTurn");
    EXPECT_EQ(errors.Reports()[0].text, "D20 runCrusaderSteps: the crusaders lost their way");
    EXPECT_EQ(game.getLastTurnError(), errors.Reports()[0].text);
    EXPECT_EQ(game.getNewsDayCount(), 3);
    EXPECT_EQ(game.getTodaysNews(), game.getNewsDay(2));
    EXPECT_EQ(game.getCurrentPlayer(), human);

    // The next turn runs through.
    game.nextPlayer();
    EXPECT_EQ(errors.Count(), 1u);
    EXPECT_TRUE(game.getLastTurnError().empty());
    EXPECT_EQ(game.getNewsDayCount(), game.getDaysPerTurn());
}

TEST(TurnDriver, RemovingAPlayerLeavesNothingPointingAtIt)
{
    MiniGame mini({}, threeParties("human", "human", "computer"));
    TGameXml& game = *mini.game;
    game.startGame();
    TPlayer* first = game.getPlayer(0);
    TPlayer* removed = game.getPlayer(1);
    TPlayer* last = game.getPlayer(2);
    game.nextPlayer();
    game.nextPlayer();
    ASSERT_EQ(game.getCurrentPlayer(), removed);

    MARLintArray& cells = game.getPerPlayerCells();
    for (int i = 0; i < cells.getCount(); ++i)
        cells.setValue(i, 100 + i);
    // An offer to the removed candidate with 3 + 4 PIPs, a scandal about it, an endorser leaning
    // to it.
    TNumberList<int> pips;
    pips.Add(3, first->leader.get());
    pips.Add(4, last->leader.get());
    first->leader->relations->AddOffer(
        new TOffer(first->leader, removed->leader, pips, 0, false, false, false, false, false, false, false, false));
    const int transfersBefore = first->leader->relations->GetTransfer(first->leader);
    game.addScandal(std::make_unique<TScandal>(game.getIssue(0), removed, game.getRootUnit(), 5));
    ASSERT_GT(game.getEndorsers()->getCount(), 0);
    TEndorser* endorser = game.getEndorsers()->GetEndorser(0);
    endorser->SetStatus(TEndorser::kLeaning, removed);

    // Compared by address only once the candidate is gone.
    const TLeader* removedLeader = removed->leader;
    ASSERT_GT(first->GetPollHistoryCount(), 0);
    game.removePlayer(removed);
    ASSERT_EQ(game.getPlayerCount(), 2);
    EXPECT_EQ(game.getPlayer(1), last);
    EXPECT_EQ(last->index, 1);
    EXPECT_EQ(cells.getCount(), 31);
    EXPECT_EQ(cells.getValue(0), 100);
    EXPECT_EQ(cells.getValue(1), 102);
    EXPECT_EQ(first->leader->relations->getOfferCount(), 0);
    EXPECT_EQ(first->leader->relations->GetTransfer(first->leader), transfersBefore + 7);
    EXPECT_TRUE(game.getScandals().empty());
    EXPECT_EQ(endorser->statusPlayer, nullptr);
    EXPECT_EQ(endorser->status, TEndorser::kOpen);
    // The last human left who has not withdrawn becomes current.
    EXPECT_EQ(game.getCurrentPlayer(), first);

    // No poll of any history still counts the removed candidate.
    for (TPlayer* other : {first, last})
        for (int h = 0; h < other->GetPollHistoryCount(); ++h) {
            const TPollData* poll = other->GetPollFromHistory(h);
            for (int r = 0; r < poll->GetRecordCount(); ++r) {
                const TPercentages& counts = poll->GetRecord(r)->GetPercentages();
                for (int i = 0; i < counts.GetCount(TPercentages::kTotal); ++i)
                    EXPECT_NE(counts.GetCandidateAt(i, TPercentages::kTotal), removedLeader);
            }
        }

    // A player not in the list changes nothing; the next day runs clean.
    game.removePlayer(nullptr);
    game.nextPlayer();
    EXPECT_EQ(game.getPlayerCount(), 2);
}

// The history polls forget removed candidates only when they are read or saved; what they then
// show must be what removing each candidate at once would have left, for polls taken before
// both removals, between them and after them.
TEST(TurnDriver, HistoryPollsReadLaterShowEveryRemovalMadeBefore)
{
    const auto joined = [](const StringList& lines) {
        std::string text;
        for (const std::string& line : lines)
            text += line + "\n";
        return text;
    };
    for (const bool savedFirst : {false, true}) {
        SCOPED_TRACE(savedFirst ? "saved first" : "read first");
        MiniGame mini({}, threeParties("human", "computer", "computer"));
        TGameXml& game = *mini.game;
        game.startGame();
        game.nextPlayer();
        TPlayer* kept = game.getPlayer(0);
        TPlayer* firstGone = game.getPlayer(1);
        TPlayer* secondGone = game.getPlayer(2);

        // Copies of the history, cleaned at once as each candidate leaves.
        std::vector<std::unique_ptr<TPollData>> expected;
        const auto copyNewPolls = [&] {
            for (int i = static_cast<int>(expected.size()); i < kept->GetPollHistoryCount(); ++i) {
                auto copy = std::make_unique<TPollData>(kept, &game);
                copy->Assign(*kept->GetPollFromHistory(i));
                expected.push_back(std::move(copy));
            }
        };
        const auto removeNow = [&](TPlayer* player) {
            copyNewPolls();
            for (const auto& poll : expected)
                poll->RemovePlayer(player);
            game.removePlayer(player);
        };
        removeNow(firstGone);
        game.nextPlayer();
        removeNow(secondGone);
        game.nextPlayer();
        copyNewPolls();
        ASSERT_GE(kept->GetPollHistoryCount(), 3);
        ASSERT_EQ(static_cast<int>(expected.size()), kept->GetPollHistoryCount());

        if (savedFirst) {
            StringList saved;
            kept->Save(saved);
            std::string wanted;
            for (const auto& poll : expected) {
                StringList lines;
                poll->Save(lines);
                wanted += joined(lines);
            }
            EXPECT_NE(joined(saved).find(wanted), std::string::npos);
        }
        // Read in an order other than the history's.
        for (int i = kept->GetPollHistoryCount() - 1; i >= 0; --i) {
            StringList read, wanted;
            kept->GetPollFromHistory(i)->Save(read);
            expected[static_cast<size_t>(i)]->Save(wanted);
            EXPECT_EQ(read, wanted) << "history poll " << i;
        }
    }
}

// The players leaving on one day leave the polls together, in one pass over each record: the
// game must end as removing them one after another leaves it, and no poll may still count them.
TEST(TurnDriver, PlayersLeavingTogetherLeaveAsIfOneAfterAnother)
{
    GameSetupChoices choices;
    choices.primariesOn = true;
    choices.partyStatus = {{"pa", "human"}, {"pb", "computer"}, {"pc", "computer"}};
    const auto onlyDrop = [](const char*, const char* step) { return std::string(step) == "dropWithdrawnPlayers"; };
    // Every player but the first and the last leaves.
    const auto savedAfterLeaving = [&](bool together, std::vector<const TLeader*>* gone) {
        StartRandomAt(11);
        MiniGame mini({}, choices);
        TGameXml& game = *mini.game;
        game.startGame();
        for (int day = 0; day < 8; ++day)
            game.nextPlayer();
        const int before = game.getPlayerCount();
        std::vector<TPlayer*> leaving;
        for (int i = 1; i + 1 < before; ++i)
            leaving.push_back(game.getPlayer(i));
        if (gone)
            for (const TPlayer* player : leaving)
                gone->push_back(player->leader);
        // Withdrawn in both: a withdrawn candidate inherits no voters from another leaving.
        for (TPlayer* player : leaving)
            player->withdrawn = true;
        if (!together)
            for (TPlayer* player : leaving)
                game.removePlayer(player);
        game.setTurnStepObserver(onlyDrop);
        game.nextPlayer();
        EXPECT_EQ(game.getPlayerCount(), before - static_cast<int>(leaving.size()));
        if (gone) {
            std::vector<const TPollData*> polls;
            for (const auto& poll : game.getPublicPolls())
                polls.push_back(poll.get());
            for (int i = 0; i < game.getPlayerCount(); ++i) {
                polls.push_back(game.getPlayer(i)->GetPrivatePoll());
                polls.push_back(game.getPlayer(i)->GetPrimariesPoll());
            }
            // With the seat records of every unit's elections.
            std::vector<const TSeats*> records;
            for (const TPollData* poll : polls)
                for (int r = 0; r < poll->GetRecordCount(); ++r)
                    records.push_back(poll->GetRecord(r));
            std::vector<TPoliticalUnit*> units;
            game.getRootUnit()->CollectAllUnits(units);
            for (const TPoliticalUnit* unit : units)
                for (int e = 0; e < unit->GetElectionEventCount(); ++e)
                    if (const TSeats* seats = unit->GetElectionEvent(e)->seats)
                        records.push_back(seats);
            int counted = 0;
            for (const TSeats* record : records) {
                const TPercentages& table = record->GetPercentages();
                for (int i = 0; i < table.GetCount(TPercentages::kTotal); ++i, ++counted)
                    EXPECT_EQ(std::count(gone->begin(), gone->end(), table.GetCandidateAt(i, TPercentages::kTotal)), 0);
                for (int i = 0; i < record->GetCandidateCount(); ++i)
                    EXPECT_EQ(std::count(gone->begin(), gone->end(), record->GetCandidateAt(i)), 0);
            }
            EXPECT_GT(counted, 0);
        }
        StringList saved;
        game.saveGame(saved);
        return saved;
    };
    std::vector<const TLeader*> gone;
    const StringList together = savedAfterLeaving(true, &gone);
    ASSERT_GE(gone.size(), 2u);
    const StringList oneByOne = savedAfterLeaving(false, nullptr);
    EXPECT_EQ(together.size(), oneByOne.size());
    const auto differ = std::mismatch(together.begin(), together.end(), oneByOne.begin(), oneByOne.end());
    EXPECT_TRUE(differ.first == together.end())
        << "saved line " << (differ.first - together.begin()) << " differs: " << *differ.first;
}

TEST(TurnDriver, ActivityTemplatesAreFoundWhateverTheCase)
{
    MiniGame mini;
    TGameXml& game = *mini.game;
    ASSERT_GT(game.getLeaderActivityCount(), 0);
    EXPECT_NE(game.findLeaderActivity("BARNSTORMING"), nullptr);
    EXPECT_NE(game.findViceLeaderActivity("barnstorming"), nullptr);
    EXPECT_EQ(game.findLeaderActivity("no such activity"), nullptr);
    EXPECT_EQ(game.getLeaderActivity(game.getLeaderActivityCount()), nullptr);
    EXPECT_EQ(game.getLeaderDebate(-1), nullptr);
}
