// The endorsers' day: points from leanings and offers, leaning or endorsing by the bids, the
// winner's gains, and the announcement of endorsers about to open.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "MiniGame.h"
#include "data/ElectionEvent.h"
#include "data/Endorser.h"
#include "data/EndorserOfferBox.h"
#include "data/EndorsersBox.h"
#include "data/HQ.h"
#include "data/Issue.h"
#include "data/Leader.h"
#include "data/News.h"
#include "data/Party.h"
#include "data/PartyOnBallot.h"
#include "data/Ballot.h"
#include "data/Player.h"
#include "data/PoliticalUnit.h"
#include "data/PoliticalUnitIssues.h"
#include "game/GameXml.h"
#include "support/TestSupport.h"

namespace {

// Mini with parties a (human), b and c (computer), one-day turns. The first endorser is the one
// under test: whole-nation, while no party counts nationally, so inclinations add nothing; the
// others have endorsed already and stay out of the way.
struct EndorserGame {
    // Every test builds a new game this way, so no endorser state carries over between cases. The
    // turn messages are cleared so that checks see only what the step under test writes.
    EndorserGame()
    {
        GameSetupChoices choices;
        choices.partyStatus = {{"pa", "human"}, {"pb", "computer"}, {"pc", "computer"}};
        mini = std::make_unique<MiniGame>(FileEdits{}, choices);
        game().startGame();
        game().nextPlayer();
        for (int p = 0; p < game().getPlayerCount(); ++p) {
            player(p)->turnMessages.clear();
            player(p)->leader->party->national = false;
        }
        // Open with no status player and no end date, so the deadline-eve path stays off unless a
        // case sets hasEndDate.
        endorser = game().getEndorsers()->GetEndorser(0);
        endorser->wholeNation = true;
        endorser->SetStatus(TEndorser::kOpen, nullptr);
        endorser->hasEndDate = false;
        // Every other endorser is marked endorsed to player 2, so it takes no part in bidding or
        // points.
        for (int i = 1; i < game().getEndorsers()->getCount(); ++i)
            game().getEndorsers()->GetEndorser(i)->SetStatus(TEndorser::kEndorsed, player(2));
    }
    TGameXml& game() const { return *mini->game; }
    TPlayer* player(int i) const { return game().getPlayer(i); }
    EndorserOfferBox* box(int i) const { return player(i)->GetEndorserOffers(); }
    // Players beyond the given vector get 0; for example {120} gives player 0 120 points and
    // players 1 and 2 none.
    void setPoints(const std::vector<int>& points) const
    {
        for (int p = 0; p < game().getPlayerCount(); ++p)
            box(p)->SetSupportPoints(endorser, p < static_cast<int>(points.size()) ? points[p] : 0);
    }
    // The observer answers true only for the named step. It is reset to nullptr after the one
    // nextPlayer call, so later calls are not filtered.
    void runStep(const std::string& step) const
    {
        game().setTurnStepObserver([step](const char*, const char* name) { return step == name; });
        game().nextPlayer();
        game().setTurnStepObserver(nullptr);
    }
    std::unique_ptr<MiniGame> mini;
    TEndorser* endorser = nullptr;
};

}  // namespace

TEST(EndorserSteps, TheBidsDecideLeaningOrEndorsement)
{
    struct Case {
        std::vector<int> points;
        bool eve;
        int status;
        int player;  // -1: none
    };
    // Points are listed per player in order. {80, 20} decides for player 0 while {80, 60} leaves
    // the endorser open, so the gap to the runner-up matters as well as the lead. {85, 60} only
    // leans, and 120 or 150 alone endorse.
    const Case cases[] = {
        {{120}, false, TEndorser::kEndorsed, 0},
        {{80, 20}, false, TEndorser::kDecided, 0},
        {{80, 60}, false, TEndorser::kOpen, -1},
        {{70, 95}, false, TEndorser::kDecided, 1},
        {{85, 60}, false, TEndorser::kLeaning, 0},
        {{0, 0, 150}, false, TEndorser::kEndorsed, 2},
        // On the eve of the deadline the first of the sorted bids wins, whatever its points; of
        // two equal bids above a lower one the exchange sort puts the later player first.
        {{10, 3}, true, TEndorser::kEndorsed, 0},
        {{10, 10}, true, TEndorser::kEndorsed, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.points[0]) + (c.eve ? " eve" : ""));
        EndorserGame endorsers;
        TEndorser* endorser = endorsers.endorser;
        if (c.eve) {
            // An end date one day after today makes this turn the eve of the deadline.
            endorser->hasEndDate = true;
            endorser->endDate = endorsers.game().getCurrentDate() + 1.0;
        }
        endorsers.setPoints(c.points);
        endorsers.runStep("runCampaignProjects");
        EXPECT_EQ(endorser->status, c.status);
        EXPECT_EQ(endorser->statusPlayer, c.player < 0 ? nullptr : endorsers.player(c.player));
        EXPECT_EQ(endorser->HasEndorsed(), c.status == TEndorser::kEndorsed);
    }
}

TEST(EndorserSteps, ATieAtTheTopEndorsesNobodyAndComputerBiddersMayRaise)
{
    EndorserGame endorsers;
    TEndorser* endorser = endorsers.endorser;
    endorsers.setPoints({150, 150});
    endorsers.runStep("runCampaignProjects");
    EXPECT_EQ(endorser->status, TEndorser::kOpen);
    EXPECT_FALSE(endorser->HasEndorsed());
    // Only the computer player among the tied may raise, by at most 5.
    EXPECT_GE(endorsers.box(1)->GetOffers(endorser), 0);
    EXPECT_LE(endorsers.box(1)->GetOffers(endorser), 5);
    EXPECT_EQ(endorsers.box(0)->GetOffers(endorser), 0);

    // Nobody left in the race: the endorser stays as it is, even on the eve of its deadline.
    endorser->SetStatus(TEndorser::kLeaning, endorsers.player(0));
    endorser->hasEndDate = true;
    endorser->endDate = endorsers.game().getCurrentDate() + 1.0;
    for (int p = 0; p < endorsers.game().getPlayerCount(); ++p)
        endorsers.player(p)->withdrawn = true;
    endorsers.runStep("runCampaignProjects");
    EXPECT_EQ(endorser->status, TEndorser::kLeaning);
    EXPECT_EQ(endorser->statusPlayer, endorsers.player(0));
}

TEST(EndorserSteps, TheWinnerGetsMoneyMomentumFootSoldiersAndTheNews)
{
    EndorserGame endorsers;
    TGameXml& game = endorsers.game();
    TEndorser* endorser = endorsers.endorser;
    TPlayer* winner = endorsers.player(0);
    TLeader* leader = winner->leader;
    endorsers.setPoints({120});
    // Funds, net change and ledger length are taken before the step, so the bonus can be measured
    // as an exact difference.
    const double funds = leader->funds;
    const double netChange = leader->netChange;
    const size_t ledger = winner->financeLedger.size();

    // The endorser's seats: momentum 2 and three foot-soldier tries each.
    std::vector<TPoliticalUnit*> seats;
    // The endorser's seats are the leaves it lists as tags in its momentum table.
    for (int u = 0; u < game.getRootUnit()->GetFundamentalUnitCount(); ++u) {
        TPoliticalUnit* leaf = game.getRootUnit()->GetFundamentalUnit(u);
        if (endorser->momentum.IndexOfTag(leaf) >= 0)
            seats.push_back(leaf);
    }
    ASSERT_FALSE(seats.empty());
    std::vector<TIssue*> standings;
    std::vector<TPartyOnBallot*> ballots;
    for (TPoliticalUnit* seat : seats) {
        TIssue* standing = seat->GetIssues()->FindIssueByName(endorser->issue->key);
        ASSERT_NE(standing, nullptr);
        // The leader starts at 1.0 on the endorser's issue in each seat, so the momentum of 2
        // would overshoot the limit of +2.
        standing->SetValueFor(leader, 1.0);
        standings.push_back(standing);
        TPartyOnBallot* ballot =
            seat->GetElectionEventForParty(nullptr)->ballot->GetPartyOnBallot(leader->party->id);
        ASSERT_NE(ballot, nullptr);
        ballot->groundLevel = 3;
        ballots.push_back(ballot);
        // Every try succeeds: the level would pass 5 and stays there.
        endorser->chance.SetValue(endorser->chance.IndexOfTag(seat), 100);
    }
    // One seat starts at ground level 4 instead of 3, so the cap at 5 is reached from two
    // different starting levels.
    ballots.front()->groundLevel = 4;

    TNewsBox* news = game.getTodaysNews();
    const int stories = news->GetCount();
    endorsers.runStep("runCampaignProjects");

    // Funds and net change both rise by exactly monetaryBonus, yet no ledger line is added.
    EXPECT_EQ(leader->funds, funds + endorser->monetaryBonus);
    EXPECT_EQ(leader->netChange, netChange + endorser->monetaryBonus);
    EXPECT_EQ(winner->financeLedger.size(), ledger);
    for (size_t k = 0; k < seats.size(); ++k) {
        EXPECT_EQ(standings[k]->GetValue(leader), 2.0);  // 1 + 2, held at +2
        EXPECT_EQ(ballots[k]->groundLevel, 5);
    }
    EXPECT_EQ(endorser->status, TEndorser::kEndorsed);
    EXPECT_EQ(endorser->endorsedPlayer, winner);

    TIssue* gameIssue = game.findIssueByName(endorser->issue->key);
    // The message uses the game-level issue's display name, found by the endorser's issue key, and
    // the leader's last name.
    const std::string line = leader->lastName + " was endorsed (" + gameIssue->name + " - " + endorser->name + ")!";
    // Every player, not only the winner, gets the line followed by an empty string.
    for (int p = 0; p < game.getPlayerCount(); ++p)
        EXPECT_EQ(endorsers.player(p)->turnMessages, (StringList{line, ""}));
    // Exactly one story is added, so the last story in the box is the endorsement.
    ASSERT_EQ(news->GetCount(), stories + 1);
    const TNewsStory* story = news->GetStory(news->GetCount() - 1);
    EXPECT_EQ(story->text, leader->lastName + " Endorsed By " + endorser->name + "!");
    EXPECT_EQ(story->player, winner);
    EXPECT_EQ(story->issue, gameIssue);
    EXPECT_EQ(story->days, 2);
    EXPECT_EQ(story->effect, 0);
    EXPECT_EQ(story->type, TNewsStory::kOrdinary);
}

TEST(EndorserSteps, PointsComeFromLeaningsAndOffersOnceATurn)
{
    struct Case {
        const char* name;
        int status;
        int statusPlayer;
        int offers;
        double startOffset;  // days after today
        bool endorsed;
        int points;
    };
    // From a base of 10 points: decided toward the player adds 2, leaning adds 1, leaning
    // elsewhere adds 0. Three offers at command strength 2.7 add 3 × 2 = 6. An endorser that opens
    // tomorrow or has already endorsed adds nothing.
    const Case cases[] = {
        {"decided toward the player", TEndorser::kDecided, 0, 0, 0.0, false, 2},
        {"leaning toward the player", TEndorser::kLeaning, 0, 0, 0.0, false, 1},
        {"leaning toward another", TEndorser::kLeaning, 1, 0, 0.0, false, 0},
        {"offers times command strength", TEndorser::kOpen, -1, 3, 0.0, false, 3 * 2},
        {"not yet open", TEndorser::kDecided, 0, 3, 1.0, false, 0},
        {"endorsed", TEndorser::kDecided, 0, 3, 0.0, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EndorserGame endorsers;
        TEndorser* endorser = endorsers.endorser;
        endorsers.setPoints({10});
        endorsers.player(0)->leader->commandStrength = 2.7;
        endorser->SetStatus(c.status, c.statusPlayer < 0 ? nullptr : endorsers.player(c.statusPlayer));
        if (c.endorsed)
            endorser->endorsedPlayer = endorsers.player(2);
        // An offset of 1 day puts the start date after today, so the endorser is not yet open.
        endorser->startDate = endorsers.game().getCurrentDate() + c.startOffset;
        endorsers.box(0)->SetOffers(endorser, c.offers);
        endorsers.runStep("runCampaignProjects");
        EXPECT_EQ(endorsers.box(0)->GetSupportPoints(endorser), 10 + c.points);
        // Offers are reset to 0 when points were added this turn; where nothing was added they
        // stay as set.
        EXPECT_EQ(endorsers.box(0)->GetOffers(endorser), c.points == 0 ? c.offers : 0);
    }
}

TEST(EndorserSteps, EndorsersAreAnnouncedTheDayBeforeTheyOpen)
{
    struct Case {
        const char* name;
        bool national;
        std::vector<std::string> units;
        bool secondRegional;
        std::string text;
    };
    // The second endorser always names w-2, so a regional case that also names w-2 shows the unit
    // once. The last case sorts A-y, a-y and b-x without regard to case.
    const Case cases[] = {
        {"national only", true, {}, false, "New endorsers available nationally."},
        {"one seat of two endorsers named once", false, {"w-2"}, true, "New endorsers available in w-2."},
        {"national and regional", true, {}, true, "New endorsers available nationally and in w-2."},
        {"sorted without case", false, {"b-x", "A-y", "a-y"}, false, "New endorsers available in A-y, a-y, b-x."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EndorserGame endorsers;
        TGameXml& game = endorsers.game();
        const TDateTime tomorrow = game.getCurrentDate() + 1.0;
        endorsers.endorser->startDate = tomorrow;
        endorsers.endorser->wholeNation = c.national;
        endorsers.endorser->affectedUnitNames = c.units;
        TEndorser* second = game.getEndorsers()->GetEndorser(1);
        // When the case does not want it, the second endorser's start date is set to 0.0, which is
        // not tomorrow, so it is not announced.
        second->startDate = c.secondRegional ? tomorrow : 0.0;
        second->wholeNation = false;
        second->affectedUnitNames = {"w-2"};
        endorsers.runStep("announceNewEndorsers");
        EXPECT_TRUE(game.newEndorsers);
        for (int p = 0; p < game.getPlayerCount(); ++p)
            EXPECT_EQ(endorsers.player(p)->turnMessages, (StringList{c.text, ""}));

        // The next day repeats the note without names until the main screen clears the flag.
        endorsers.player(0)->turnMessages.clear();
        // After a day has passed with the flag still set, the note comes back without names.
        endorsers.runStep("advanceDate");
        endorsers.runStep("announceNewEndorsers");
        EXPECT_EQ(endorsers.player(0)->turnMessages, (StringList{"New endorsers available.", ""}));
        // Clearing newEndorsers by hand acts in place of the main screen, after which nothing more
        // is announced.
        game.newEndorsers = false;
        endorsers.player(0)->turnMessages.clear();
        endorsers.runStep("announceNewEndorsers");
        EXPECT_EQ(endorsers.player(0)->turnMessages, StringList{});
    }
}
