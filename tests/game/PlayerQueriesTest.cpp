// Questions asked of the game: the day the ad ban starts, the latest public poll, a candidate's
// place on the spectrum and an endorser's leaning, who is human and who comes next, and the seats
// a party holds against those it leads in a poll.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "MiniGame.h"
#include "data/units/Ballot.h"
#include "data/units/ElectionEvent.h"
#include "data/campaign/Endorser.h"
#include "data/Issue.h"
#include "data/Leader.h"
#include "data/units/PartyOnBallot.h"
#include "data/units/Percentages.h"
#include "data/Player.h"
#include "data/units/PollData.h"
#include "data/units/PoliticalUnit.h"
#include "data/units/PoliticalUnitIssues.h"
#include "game/GameXml.h"
#include "support/TestSupport.h"

namespace {

GameSetupChoices threeParties()
{
    GameSetupChoices choices;
    choices.partyStatus = {{"pa", "human"}, {"pb", "computer"}, {"pc", "computer"}};
    return choices;
}

// Refills a vote table with committed voters per candidate out of 1000, the rest undecided.
void setTable(TPercentages* table, const std::vector<std::pair<TLeader*, double>>& committed)
{
    std::vector<TLeader*> order;
    for (const auto& entry : committed)
        order.push_back(entry.first);
    table->ClearForRefill(order);
    double rest = 1000.0;
    for (const auto& [candidate, voters] : committed) {
        table->AddFirstPreference(voters, candidate, TPercentages::kCommitted);
        rest -= voters;
    }
    table->AddFirstPreference(rest, order.front(), TPercentages::kUndecided);
    table->Recount();
}

TIssue* nationalIssue(TGameXml& game, const std::string& key)
{
    TPoliticalUnitIssues* nation = game.getRootUnit()->GetIssues();
    for (int i = 0; i < nation->GetIssueCount(); ++i)
        if (nation->GetIssue(i)->key == key)
            return nation->GetIssue(i);
    ADD_FAILURE() << "no national issue " << key;
    return nullptr;
}

// The candidate's planks and the nation's weights of mini's three political issues.
void setPlatform(TGameXml& game, TLeader* candidate, const std::vector<std::pair<int, double>>& codeAndWeight)
{
    const char* const keys[] = {"i-pol", "i-two", "i-loc"};
    for (size_t i = 0; i < codeAndWeight.size(); ++i) {
        candidate->FindIssuePosition(keys[i])->position = codeAndWeight[i].first;
        nationalIssue(game, keys[i])->profile = codeAndWeight[i].second;
    }
}

TPartyOnBallot* entryOf(TPoliticalUnit* leaf, const std::string& party)
{
    return leaf->GetElectionEventForParty(nullptr)->ballot->GetPartyOnBallot(party);
}

}  // namespace

TEST(PlayerQueries, TheAdBanStartsOnItsOwnDayOnly)
{
    TGameXml game;
    game.dates.start = 10.0;
    game.dates.election = 100.0;
    struct Case {
        int banDays;
        double startDay;  // -1: none
    };
    const Case cases[] = {{2, 98.0}, {0, 100.0}, {-1, -1.0}, {-2, 10.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.banDays);
        game.advertising.banDaysBeforeElection = c.banDays;
        for (double day = 10.0; day <= 101.0; day += 1.0) {
            game.dates.current = day;
            EXPECT_EQ(game.isAdBanStartDay(), day == c.startDay) << day;
        }
    }
}

TEST(PlayerQueries, NoPublicPollIsReportedOnce)
{
    TGameXml game;
    InternalErrorRecorder errors;
    EXPECT_EQ(game.getLatestPublicPoll(), nullptr);
    ASSERT_EQ(errors.Count(), 1u);
    EXPECT_EQ(errors.Reports()[0].caption, "TGameXml::getLatestPublicPoll");
    EXPECT_EQ(errors.Reports()[0].text, "No poll data");
}

TEST(PlayerQueries, SpectrumPositionWeighsOnlyPoliticalIssues)
{
    MiniGame mini(FileEdits{}, threeParties());
    TGameXml& game = *mini.game;
    TPlayer* player = game.getPlayer(0);
    // Weights 2 and 1 on codes 2 and 5; a weightless issue and a heavy attribute far right add
    // nothing.
    setPlatform(game, player->leader, {{2, 2.0}, {5, 1.0}, {7, 0.0}});
    nationalIssue(game, "leadership")->profile = 3.0;
    player->leader->FindIssuePosition("leadership")->position = 7;
    EXPECT_DOUBLE_EQ(game.getSpectrumPosition(player), 3.0);

    // No political issue left: the centre.
    for (const char* key : {"i-pol", "i-two", "i-loc"})
        nationalIssue(game, key)->kind = TIssue::kAttribute;
    EXPECT_DOUBLE_EQ(game.getSpectrumPosition(player), 4.0);
}

TEST(PlayerQueries, EndorserInclinationFromWeightAndDistance)
{
    MiniGame mini(FileEdits{}, threeParties());
    TGameXml& game = *mini.game;
    ASSERT_TRUE(game.getPublicPolls().empty());
    TPlayer* player = game.getPlayer(0);
    TLeader* candidate = player->leader;
    // Spectrum (2 x 4 + 4 + 1) / 4 = 3.25; the plank on i-pol is 4.
    setPlatform(game, candidate, {{4, 2.0}, {4, 1.0}, {1, 1.0}});
    TEndorser endorser;
    struct Case {
        double commandStrength;
        bool onIssue;
        int position;
        int inclination;
    };
    const Case cases[] = {
        {3.0, true, 4, 6},   // base 1.5 rounded up to 2, equal positions: base + 4
        {3.0, true, 1, 0},   // three apart: base - 2
        {3.0, true, 7, 0},
        {5.0, true, 4, 7},   // 2.5 rounds up to 3
        {2.8, true, 4, 5},   // 1.4 gives 1
        {12.0, true, 4, 8},  // at most 4
        {3.0, false, 4, 5},  // spectrum 3.25: (3.25 - 4) x 2 = -1.5, truncated to 1
        {3.0, false, 2, 4},  // 1.25 x 2 = 2.5, truncated to 2
    };
    {
        // Without a public poll the candidate's share is 0 (and the missing poll is reported).
        InternalErrorRecorder errors;
        for (const auto& c : cases) {
            SCOPED_TRACE(std::to_string(c.commandStrength) + " " + std::to_string(c.position));
            candidate->commandStrength = c.commandStrength;
            endorser.issue = c.onIssue ? game.getIssue(0) : nullptr;
            endorser.favoredPosition = c.position;
            EXPECT_EQ(game.getEndorserInclination(player, &endorser), c.inclination);
        }
        EXPECT_EQ(errors.Count(), std::size(cases));
    }

    // A 30 percent share adds 3: 0.5 + 3 = 3.5 rounds up to 4.
    game.startGame();
    setTable(game.getLatestPublicPoll()->GetPercentages(nullptr),
             {{candidate, 300.0}, {game.getPlayer(1)->leader, 700.0}});
    ASSERT_DOUBLE_EQ(game.getLatestPublicPoll()->GetPercent(candidate, nullptr, TPercentages::kTotal, -1), 30.0);
    setPlatform(game, candidate, {{4, 2.0}, {4, 1.0}, {1, 1.0}});
    endorser.issue = game.getIssue(0);
    endorser.favoredPosition = 4;
    candidate->commandStrength = 1.0;
    EXPECT_EQ(game.getEndorserInclination(player, &endorser), 8);
    candidate->commandStrength = 0.0;
    EXPECT_EQ(game.getEndorserInclination(player, &endorser), 7);
}

TEST(PlayerQueries, WhoIsHuman)
{
    // Four candidates with primaries: [human, remote human, computer, human].
    GameSetupChoices choices;
    choices.primariesOn = true;
    choices.partyStatus = {{"pa", "human"}, {"pb", "computer"}, {"pc", "human"}};
    MiniGame mini(FileEdits{}, choices);
    TGameXml& game = *mini.game;
    ASSERT_EQ(game.getPlayerCount(), 4);
    TPlayer* p[4];
    for (int i = 0; i < 4; ++i)
        p[i] = game.getPlayer(i);
    p[0]->type = 0;
    p[1]->type = 0;
    p[1]->remote = true;
    p[2]->type = 1;
    p[3]->type = 0;

    EXPECT_TRUE(game.hasComputerPlayer());
    EXPECT_TRUE(game.isValidPlayer(p[0]));
    EXPECT_FALSE(game.isValidPlayer(nullptr));
    EXPECT_EQ(game.countHumans(), 3);
    EXPECT_TRUE(game.moreThanOneHuman());
    EXPECT_TRUE(game.isFirstHuman(p[0]));
    EXPECT_FALSE(game.isFirstHuman(p[1]));
    EXPECT_FALSE(game.isFirstHuman(nullptr));
    const bool anyAfter[] = {true, true, true, false};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(game.anyHumanActive(p[i]), anyAfter[i]);
        EXPECT_EQ(game.allHumansDone(p[i]), !anyAfter[i]);
    }
    EXPECT_FALSE(game.anyHumanActive(nullptr));
    EXPECT_FALSE(game.allHumansDone(nullptr));

    // The last human plays from elsewhere: only the remote one follows the first, and one human
    // is left at this screen.
    p[3]->remote = true;
    EXPECT_FALSE(game.anyHumanActive(p[0]));
    EXPECT_TRUE(game.allHumansDone(p[0]));
    EXPECT_FALSE(game.moreThanOneHuman());
    EXPECT_EQ(game.countHumans(), 3);

    // The first player handed to the computer: the remote human is the first human.
    p[0]->type = 1;
    EXPECT_TRUE(game.isFirstHuman(p[1]));
    EXPECT_FALSE(game.isFirstHuman(p[0]));

    // Nobody human: no first human; every computer player counts.
    for (TPlayer* player : p)
        player->type = 1;
    EXPECT_FALSE(game.isFirstHuman(p[1]));
    EXPECT_EQ(game.countHumans(), 0);
    for (TPlayer* player : p)
        player->type = 0;
    EXPECT_FALSE(game.hasComputerPlayer());
}

TEST(PlayerQueries, NavigationWrapsRoundThePlayers)
{
    MiniGame mini(FileEdits{}, threeParties());
    TGameXml& game = *mini.game;
    TPlayer* a = game.getPlayer(0);
    TPlayer* b = game.getPlayer(1);
    TPlayer* c = game.getPlayer(2);
    EXPECT_EQ(game.getNextPlayer(a), b);
    EXPECT_EQ(game.getNextPlayer(c), a);
    EXPECT_EQ(game.getPreviousPlayer(a), c);
    EXPECT_EQ(game.getPreviousPlayer(b), a);
    TPlayer stranger;
    EXPECT_EQ(game.getNextPlayer(&stranger), nullptr);
    EXPECT_EQ(game.getPreviousPlayer(&stranger), nullptr);
    EXPECT_EQ(game.getNextPlayer(nullptr), nullptr);

    game.removePlayer(b);
    game.removePlayer(c);
    ASSERT_EQ(game.getPlayerCount(), 1);
    EXPECT_EQ(game.getNextPlayer(a), a);
    EXPECT_EQ(game.getPreviousPlayer(a), a);
}

TEST(PlayerQueries, SeatsHeldAndTheSeatSwing)
{
    MiniGame mini(FileEdits{}, threeParties());
    TGameXml& game = *mini.game;
    game.startGame();
    TPlayer* pa = game.getPlayer(0);
    TPlayer* pb = game.getPlayer(1);
    TPlayer* pc = game.getPlayer(2);
    TPoliticalUnit* root = game.getRootUnit();
    TPoliticalUnit* north = root->FindUnitByName("u-north");
    TPoliticalUnit* ash = root->FindUnitByName("w-1");
    TPoliticalUnit* brook = root->FindUnitByName("w-2");
    TPoliticalUnit* cinder = root->FindUnitByName("w-3");
    TPoliticalUnit* south = root->FindUnitByName("u-south");
    ASSERT_TRUE(north && ash && brook && cinder && south);

    // pa holds every seat with both flags; pb one seat by each flag; pc stands only in
    // Cindervale, and a seat without its entry counts nothing.
    entryOf(brook, "pa")->incumbent = false;
    entryOf(cinder, "pa")->incumbentParty = false;
    entryOf(south, "pa")->incumbent = false;
    entryOf(south, "pa")->incumbentParty = false;
    entryOf(ash, "pb")->incumbent = true;
    entryOf(cinder, "pb")->incumbentParty = true;
    struct Case {
        TPoliticalUnit* unit;
        TPlayer* player;
        int held;
    };
    const Case cases[] = {
        {north, pa, 3}, {south, pa, 0}, {ash, pa, 1}, {root, pa, 3}, {north, pb, 2},
        {brook, pb, 0}, {north, pc, 0}, {ash, pc, 0}, {nullptr, pa, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.unit ? c.unit->name : std::string("none")) + " " + std::to_string(c.player->index));
        EXPECT_EQ(game.countRegionsWithEntryFlags(c.unit, c.player), c.held);
    }

    // The poll: pa leads Ashford and Brookley clearly, pb Cindervale and Southmark.
    TPollData* poll = game.getLatestPublicPoll();
    const auto lead = [&](TPoliticalUnit* leaf, TPlayer* winner, TPlayer* loser) {
        setTable(poll->GetPercentages(leaf), {{winner->leader, 800.0}, {loser->leader, 200.0}});
    };
    lead(ash, pa, pb);
    lead(brook, pa, pb);
    lead(cinder, pb, pa);
    lead(south, pb, pa);
    EXPECT_EQ(game.formatSeatSwing(north, poll, pa), "PAX -1");
    EXPECT_EQ(game.formatSeatSwing(north, poll, pb), "PBX -1");
    EXPECT_EQ(game.formatSeatSwing(root, poll, pb), "PBX +-");
    lead(cinder, pa, pb);
    EXPECT_EQ(game.formatSeatSwing(north, poll, pa), "PAX +-");
    EXPECT_EQ(game.formatSeatSwing(root, poll, pa), "PAX +-");
    EXPECT_EQ(game.formatSeatSwing(north, poll, pc), "PCX +-");
    entryOf(ash, "pb")->incumbent = false;
    entryOf(cinder, "pb")->incumbentParty = false;
    lead(ash, pb, pa);
    lead(brook, pb, pa);
    EXPECT_EQ(game.formatSeatSwing(north, poll, pb), "PBX +2");
}
