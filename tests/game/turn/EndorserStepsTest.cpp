// The endorsers' day: points from leanings and offers, leaning or endorsing by the bids, the
// winner's gains, and the announcement of endorsers about to open.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/MiniGame.h"
#include "data/units/ElectionEvent.h"
#include "data/campaign/Endorser.h"
#include "data/campaign/EndorserOfferBox.h"
#include "data/campaign/EndorsersBox.h"
#include "data/units/HQ.h"
#include "data/Issue.h"
#include "data/Leader.h"
#include "data/events/News.h"
#include "data/Party.h"
#include "data/units/PartyOnBallot.h"
#include "data/units/Ballot.h"
#include "data/units/Percentages.h"
#include "data/Player.h"
#include "data/units/PollData.h"
#include "data/units/PoliticalUnit.h"
#include "data/units/PoliticalUnitIssues.h"
#include "data/Relations.h"
#include "game/GameXml.h"
#include "support/TestSupport.h"

namespace {

// Mini with parties a (human), b and c (computer), one-day turns. The first endorser is the one
// under test: whole-nation, while no party counts nationally, so inclinations add nothing; the
// others have endorsed already and stay out of the way.
struct EndorserGame {
    // Each test builds its own game here, so statuses, points and messages never carry over
    // between cases. The steps run in a fixed order: start the game, run one nextPlayer, wipe
    // every player's turn messages, then adjust the endorsers. Messages written while that first
    // turn ran are therefore gone before a test checks turnMessages.
    EndorserGame()
    {
        GameSetupChoices choices;
        // Player slots follow this list, so player(0) is the human and players 1 and 2 are
        // computers. The tie test relies on this: only the computer bidder's offers may rise.
        choices.partyStatus = {{"pa", "human"}, {"pb", "computer"}, {"pc", "computer"}};
        mini = std::make_unique<MiniGame>(FileEdits{}, choices);
        game().startGame();
        // This call runs before any step observer is installed, so it is a whole unfiltered turn
        // rather than a single step.
        game().nextPlayer();
        for (int p = 0; p < game().getPlayerCount(); ++p) {
            player(p)->turnMessages.clear();
            // This is set on every player's party, the computers' included. No bidder gets
            // inclination points, so a case's points are exactly what setPoints put there plus
            // what the step adds.
            player(p)->leader->party->national = false;
        }
        endorser = game().getEndorsers()->GetEndorser(0);
        endorser->wholeNation = true;
        // Opened with no status player. A case that expects kOpen after the step should therefore
        // also find statusPlayer null.
        endorser->SetStatus(TEndorser::kOpen, nullptr);
        // Without an end date the eve-of-deadline rule cannot apply. Only cases that set
        // hasEndDate and an endDate one day ahead reach it.
        endorser->hasEndDate = false;
        // All the other endorsers are marked as endorsed by player 2. Messages, news and ledger
        // checks then come from endorser 0 alone, unless a test reopens one of them as the
        // unnamed-endorser test does.
        for (int i = 1; i < game().getEndorsers()->getCount(); ++i)
            game().getEndorsers()->GetEndorser(i)->SetStatus(TEndorser::kEndorsed, player(2));
    }
    TGameXml& game() const { return *mini->game; }
    TPlayer* player(int i) const { return game().getPlayer(i); }
    EndorserOfferBox* box(int i) const { return player(i)->GetEndorserOffers(); }
    // Players beyond the vector's end get 0 points. For example, {120} gives player 0 all 120
    // while players 1 and 2 bid nothing, and {0, 0, 150} lets only player 2 bid.
    void setPoints(const std::vector<int>& points) const
    {
        for (int p = 0; p < game().getPlayerCount(); ++p)
            box(p)->SetSupportPoints(endorser, p < static_cast<int>(points.size()) ? points[p] : 0);
    }
    void runStep(const std::string& step) const
    {
        // The lambda copies step, and the observer answers true only for that step's name. The
        // tests rely on this to make the next nextPlayer perform only that one step of the day.
        game().setTurnStepObserver([step](const char*, const char* name) { return step == name; });
        game().nextPlayer();
        // The observer is removed again after the step. A later nextPlayer or runStep then starts
        // from the unfiltered default instead of the previous filter.
        game().setTurnStepObserver(nullptr);
    }
    // mini owns the whole game. endorser only points into the game's endorser box, so it stays
    // valid only while mini lives.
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
    // Read together, the cases show that 120 alone endorses and 80 against 20 decides. 80 against
    // 60 stays open, 85 against 60 only leans, and the top bidder wins whatever its slot, as 95
    // over 70 and player 2's lone 150 show.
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
        // A fresh game per case, so each case starts from the open, undated endorser the
        // constructor set up.
        EndorserGame endorsers;
        TEndorser* endorser = endorsers.endorser;
        if (c.eve) {
            endorser->hasEndDate = true;
            // Dates count in days, so adding 1.0 puts the deadline on the next day, which is what
            // makes this turn the eve.
            endorser->endDate = endorsers.game().getCurrentDate() + 1.0;
        }
        endorsers.setPoints(c.points);
        // runCampaignProjects is the step that weighs the bids. With the observer in place it is
        // the only step that runs, so no other step can change the status.
        endorsers.runStep("runCampaignProjects");
        EXPECT_EQ(endorser->status, c.status);
        // -1 in the table stands for no status player, compared here against nullptr.
        EXPECT_EQ(endorser->statusPlayer, c.player < 0 ? nullptr : endorsers.player(c.player));
        // HasEndorsed must agree with the status in every case: true only for kEndorsed, false for
        // decided, leaning and open.
        EXPECT_EQ(endorser->HasEndorsed(), c.status == TEndorser::kEndorsed);
    }
}

TEST(EndorserSteps, ATieAtTheTopEndorsesNobodyAndComputerBiddersMayRaise)
{
    EndorserGame endorsers;
    TEndorser* endorser = endorsers.endorser;
    // Each tied bid is 150, above the 120 that endorses a lone bidder in the table above. The tie
    // alone is what keeps the endorser open.
    endorsers.setPoints({150, 150});
    endorsers.runStep("runCampaignProjects");
    EXPECT_EQ(endorser->status, TEndorser::kOpen);
    EXPECT_FALSE(endorser->HasEndorsed());
    // Only the computer player among the tied may raise, by at most 5.
    EXPECT_GE(endorsers.box(1)->GetOffers(endorser), 0);
    EXPECT_LE(endorsers.box(1)->GetOffers(endorser), 5);
    // Player 0 is the human, so its offers stay at the 0 they started from. Player 2 had no points
    // and is not among the tied.
    EXPECT_EQ(endorsers.box(0)->GetOffers(endorser), 0);

    // Nobody left in the race: the endorser stays as it is, even on the eve of its deadline.
    endorser->SetStatus(TEndorser::kLeaning, endorsers.player(0));
    // This sets a deadline for tomorrow, the same eve that made the first sorted bid win in the
    // table above.
    endorser->hasEndDate = true;
    endorser->endDate = endorsers.game().getCurrentDate() + 1.0;
    for (int p = 0; p < endorsers.game().getPlayerCount(); ++p)
        endorsers.player(p)->withdrawn = true;
    endorsers.runStep("runCampaignProjects");
    EXPECT_EQ(endorser->status, TEndorser::kLeaning);
    // The leaning toward player 0 set just above survives unchanged.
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
    // Funds, net change and the ledger size are captured before the step, so the checks below
    // measure only what the endorsement added.
    const double funds = leader->funds;
    const double netChange = leader->netChange;
    const size_t ledger = winner->financeLedger.size();

    // The endorser's seats: momentum 2 and three foot-soldier tries each.
    std::vector<TPoliticalUnit*> seats;
    for (int u = 0; u < game.getRootUnit()->GetFundamentalUnitCount(); ++u) {
        TPoliticalUnit* leaf = game.getRootUnit()->GetFundamentalUnit(u);
        // IndexOfTag is negative for a unit the endorser's momentum list does not hold. Only the
        // endorser's own seats are collected, and the ASSERT below makes sure there is at least
        // one.
        if (endorser->momentum.IndexOfTag(leaf) >= 0)
            seats.push_back(leaf);
    }
    ASSERT_FALSE(seats.empty());
    std::vector<TIssue*> standings;
    std::vector<TPartyOnBallot*> ballots;
    for (TPoliticalUnit* seat : seats) {
        // This is the seat's own copy of the endorser's issue, looked up by key. Momentum is
        // checked on this copy, while the news checks use the game-level issue found separately.
        TIssue* standing = seat->GetIssues()->FindIssueByName(endorser->issue->key);
        ASSERT_NE(standing, nullptr);
        // Starting at 1, a momentum of 2 would reach 3. The final check expects 2, so the cap is
        // exercised on every seat.
        standing->SetValueFor(leader, 1.0);
        standings.push_back(standing);
        TPartyOnBallot* ballot =
            seat->GetElectionEventForParty(nullptr)->ballot->GetPartyOnBallot(leader->party->id);
        ASSERT_NE(ballot, nullptr);
        // Three tries starting from 3 could pass 5. Combined with the first seat starting at 4,
        // the cap at 5 is checked from two starting levels.
        ballot->groundLevel = 3;
        ballots.push_back(ballot);
        // Every try succeeds: the level would pass 5 and stays there.
        endorser->chance.SetValue(endorser->chance.IndexOfTag(seat), 100);
    }
    ballots.front()->groundLevel = 4;

    TNewsBox* news = game.getTodaysNews();
    // The story count is taken before the step, so the endorsement's story can be found as exactly
    // one more, at the end of the box.
    const int stories = news->GetCount();
    endorsers.runStep("runCampaignProjects");

    // Funds and net change both rise by exactly the endorser's monetary bonus.
    EXPECT_EQ(leader->funds, funds + endorser->monetaryBonus);
    EXPECT_EQ(leader->netChange, netChange + endorser->monetaryBonus);
    // No ledger line is written for the bonus, so the ledger keeps the size it had before the
    // step.
    EXPECT_EQ(winner->financeLedger.size(), ledger);
    for (size_t k = 0; k < seats.size(); ++k) {
        EXPECT_EQ(standings[k]->GetValue(leader), 2.0);  // 1 + 2, held at +2
        EXPECT_EQ(ballots[k]->groundLevel, 5);
    }
    EXPECT_EQ(endorser->status, TEndorser::kEndorsed);
    EXPECT_EQ(endorser->endorsedPlayer, winner);

    TIssue* gameIssue = game.findIssueByName(endorser->issue->key);
    // The message names the game-level issue found by key, followed by the endorser's name.
    const std::string line = leader->lastName + " was endorsed (" + gameIssue->name + " - " + endorser->name + ")!";
    for (int p = 0; p < game.getPlayerCount(); ++p)
        EXPECT_EQ(endorsers.player(p)->turnMessages, (StringList{line, ""}));
    ASSERT_EQ(news->GetCount(), stories + 1);
    const TNewsStory* story = news->GetStory(news->GetCount() - 1);
    EXPECT_EQ(story->text, leader->lastName + " Endorsed By " + endorser->name + "!");
    EXPECT_EQ(story->player, winner);
    EXPECT_EQ(story->issue, gameIssue);
    // The story lasts 2 days with effect 0 and ordinary type, unlike the out-of-funds and economy
    // stories, which use 3 days.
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
    // Worked numbers: decided toward the player adds 2 and leaning toward it adds 1. Open with 3
    // offers and command strength 2.7 adds 3 × 2, so the strength counts by its whole part;
    // rounding would give 9. A start date of tomorrow or an existing endorsement adds nothing.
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
        // 2.7 is chosen so that truncation (2) and rounding (3) give different totals; only
        // truncation matches the expected 16.
        endorsers.player(0)->leader->commandStrength = 2.7;
        endorser->SetStatus(c.status, c.statusPlayer < 0 ? nullptr : endorsers.player(c.statusPlayer));
        if (c.endorsed)
            endorser->endorsedPlayer = endorsers.player(2);
        // An offset of 1.0 gives a start date of tomorrow, so the endorser has not yet opened when
        // the step runs today.
        endorser->startDate = endorsers.game().getCurrentDate() + c.startOffset;
        endorsers.box(0)->SetOffers(endorser, c.offers);
        endorsers.runStep("runCampaignProjects");
        EXPECT_EQ(endorsers.box(0)->GetSupportPoints(endorser), 10 + c.points);
        // Offers are used up, reset to 0, only when points were added. In the not-yet-open and
        // endorsed cases the 3 offers stay for later.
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
    // Regional endorsers are named by their unit's name, each unit only once, listed after
    // "nationally" when both kinds open. In the last case the sort ignores case, so b-x comes
    // after both a-y forms.
    const Case cases[] = {
        {"national only", true, {}, false, "New endorsers available nationally."},
        {"one seat of two endorsers named once", false, {"w-2"}, true, "New endorsers available in Brookley."},
        {"national and regional", true, {}, true, "New endorsers available nationally and in Brookley."},
        // Units by their names (keys "w-2", "u-south"), in the order of the names.
        {"sorted by name", false, {"u-south"}, true, "New endorsers available in Brookley, Southmark."},
        {"sorted without case", false, {"b-x", "A-y", "a-y"}, false, "New endorsers available in A-y, a-y, b-x."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EndorserGame endorsers;
        TGameXml& game = endorsers.game();
        // Only endorsers whose start date is exactly tomorrow are announced, so each case sets its
        // own start dates to tomorrow.
        const TDateTime tomorrow = game.getCurrentDate() + 1.0;
        endorsers.endorser->startDate = tomorrow;
        endorsers.endorser->wholeNation = c.national;
        endorsers.endorser->affectedUnitNames = c.units;
        TEndorser* second = game.getEndorsers()->GetEndorser(1);
        // When not regional for this case, the second endorser's start date is 0.0, which is not
        // tomorrow, so it is left out of the announcement.
        second->startDate = c.secondRegional ? tomorrow : 0.0;
        second->wholeNation = false;
        // The second endorser always points at w-2. In the "named once" case it shares that unit
        // with the first, and Brookley still appears only once.
        second->affectedUnitNames = {"w-2"};
        endorsers.runStep("announceNewEndorsers");
        // The step also raises the game's newEndorsers flag. The second half of the loop depends
        // on that flag staying set.
        EXPECT_TRUE(game.newEndorsers);
        for (int p = 0; p < game.getPlayerCount(); ++p)
            EXPECT_EQ(endorsers.player(p)->turnMessages, (StringList{c.text, ""}));

        // The next day repeats the note without names until the main screen clears the flag.
        endorsers.player(0)->turnMessages.clear();
        endorsers.runStep("advanceDate");
        endorsers.runStep("announceNewEndorsers");
        // While the flag is still set the next day repeats a note, but in its short form without
        // any unit names.
        EXPECT_EQ(endorsers.player(0)->turnMessages, (StringList{"New endorsers available.", ""}));
        game.newEndorsers = false;
        endorsers.player(0)->turnMessages.clear();
        endorsers.runStep("announceNewEndorsers");
        // Once the flag is cleared the step writes nothing at all, not even the empty line.
        EXPECT_EQ(endorsers.player(0)->turnMessages, StringList{});
    }
}

TEST(EndorserSteps, TwoEndorsementsInADayShareOneFrameAndTheUnnamedOneIsEndorsedOnItsIssue)
{
    EndorserGame endorsers;
    TGameXml& game = endorsers.game();
    // The second endorser has no name and no issue: its issue is drawn from the nation's.
    TEndorser* unnamed = game.getEndorsers()->GetEndorser(1);
    unnamed->SetStatus(TEndorser::kOpen, nullptr);
    // The constructor had endorsed this one for player 2. Clearing endorsedPlayer as well as
    // reopening it makes it open to bids again.
    unnamed->endorsedPlayer = nullptr;
    unnamed->hasEndDate = false;
    unnamed->name.clear();
    unnamed->issue = nullptr;
    endorsers.setPoints({120});
    // Each endorser gets one bidder: player 0 bids 120 on the named one, player 1 bids 130 on the
    // unnamed one, so both are endorsed in the same step.
    endorsers.box(1)->SetSupportPoints(unnamed, 130);
    for (int p = 0; p < game.getPlayerCount(); ++p)
        endorsers.player(p)->turnMessages = {"earlier"};
    TNewsBox* news = game.getTodaysNews();
    const int stories = news->GetCount();
    endorsers.runStep("runCampaignProjects");

    ASSERT_EQ(news->GetCount(), stories + 2);
    // The unnamed endorser's story comes second, after the named one's, so it sits at stories + 1.
    const TNewsStory* drawn = news->GetStory(stories + 1);
    ASSERT_NE(drawn->issue, nullptr);
    EXPECT_EQ(drawn->issue, game.findIssueByName(drawn->issue->key)) << "a game issue, not a unit's copy";
    const std::string b = endorsers.player(1)->leader->lastName;
    // Without a name the headline changes form to "<last name> Endorsed On <issue> Issue".
    EXPECT_EQ(drawn->text, b + " Endorsed On " + drawn->issue->name + " Issue");
    EXPECT_EQ(drawn->player, endorsers.player(1));
    EXPECT_EQ(unnamed->endorsedPlayer, endorsers.player(1));

    const TEndorser* named = endorsers.endorser;
    const std::string first = endorsers.player(0)->leader->lastName + " was endorsed (" +
                              game.findIssueByName(named->issue->key)->name + " - " + named->name + ")!";
    // No " - " without a name.
    const std::string second = b + " was endorsed (" + drawn->issue->name + ")!";
    for (int p = 0; p < game.getPlayerCount(); ++p)
        EXPECT_EQ(endorsers.player(p)->turnMessages, (StringList{"earlier", "", first, second, ""})) << p;
}

TEST(EndorserSteps, OnlyTheLosersOffersComeBackAsTransferPoints)
{
    EndorserGame endorsers;
    TEndorser* endorser = endorsers.endorser;
    TLeader* winner = endorsers.player(0)->leader;
    TLeader* loser = endorsers.player(1)->leader;
    TLeader* third = endorsers.player(2)->leader;
    // Each record holds amounts by the leader whose points they were.
    TNumberList<int> winnerAmounts;
    // The winner's record holds 4 points of its own and 1 of the third leader's. None of it should
    // come back after the winner is endorsed.
    winnerAmounts.Add(4, winner);
    winnerAmounts.Add(1, third);
    TNumberList<int> loserAmounts;
    loserAmounts.Add(3, loser);
    loserAmounts.Add(2, third);
    endorser->AddOffer(std::make_unique<TEndorsementOffer>(winner, endorser, winnerAmounts, 5));
    endorser->AddOffer(std::make_unique<TEndorsementOffer>(loser, endorser, loserAmounts, 5));
    // Returns the holder's transfer values toward the winner, the loser and the third leader, in
    // that order.
    auto transfers = [&](TLeader* holder) {
        return std::vector<int>{holder->relations->GetTransfer(winner), holder->relations->GetTransfer(loser),
                                holder->relations->GetTransfer(third)};
    };
    const std::vector<int> winnerBefore = transfers(winner);
    std::vector<int> loserExpected = transfers(loser);
    loserExpected[1] += 3;
    // Worked example: the loser's record gives 3 back toward the loser itself and 2 toward the
    // third leader, both added to the loser's own relations.
    loserExpected[2] += 2;
    const std::vector<int> thirdBefore = transfers(third);
    // 120 alone endorses player 0, so the loser's offer is the only one returned.
    endorsers.setPoints({120});
    endorsers.runStep("runCampaignProjects");
    ASSERT_EQ(endorser->endorsedPlayer, endorsers.player(0));
    EXPECT_EQ(transfers(winner), winnerBefore);
    EXPECT_EQ(transfers(loser), loserExpected);
    // The third leader's transfers stay the same even though it had points on both records. Only
    // the loser, as holder, gets anything back.
    EXPECT_EQ(transfers(third), thirdBefore);
}

TEST(EndorserSteps, InclinationWeighsTheCandidateAndItsDistanceFromTheEndorser)
{
    struct Case {
        const char* name;
        double commandStrength;
        double share;     // national share in the latest public poll
        bool onIssue;     // the endorser's own issue, else the spectrum position
        int plank;        // the candidate's position on the endorser's issue
        int favored;
        int inclination;
    };
    // Together the cases give the rule. The weight is half the command strength plus a tenth of
    // the share, rounded and held at 4. To it add 4, then take away twice the distance between
    // position and favored position, with no floor at 0.
    const Case cases[] = {
        // 1.5 + 2.5: a weight of 4, equal positions add 4.
        {"equal positions", 3.0, 25.0, true, 3, 3, 8},
        // 0.5 + 1.2 rounds to 2; two steps apart cost 4.
        {"rounded weight", 1.0, 12.0, true, 5, 3, 2},
        // 3 + 5 held at 4; six steps apart cost 12, below 0.
        {"weight held at 4", 6.0, 50.0, true, 1, 7, -4},
        // 0 + 0.2: no weight; spectrum 5.5 against 4 costs trunc(3.0).
        {"spectrum position", 0.0, 2.0, false, 0, 4, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EndorserGame endorsers;
        TGameXml& game = endorsers.game();
        TPlayer* player = endorsers.player(0);
        TLeader* leader = player->leader;
        leader->commandStrength = c.commandStrength;
        // The nation's votes: the candidate's share committed, the rest undecided for another.
        TPercentages* table = game.getLatestPublicPoll()->GetPercentages(nullptr);
        std::vector<TLeader*> order;
        for (int p = 0; p < game.getPlayerCount(); ++p)
            order.push_back(endorsers.player(p)->leader);
        table->ClearForRefill(order);
        table->AddFirstPreference(c.share * 10.0, leader, TPercentages::kCommitted);
        // Out of 1000 votes, share × 10 go to the candidate. For example, 25 gives 250 of 1000,
        // which is 25 percent. The rest go undecided to player 1's leader.
        table->AddFirstPreference(1000.0 - c.share * 10.0, order[1], TPercentages::kUndecided);
        // Recount is needed before the percentage can be read. The ASSERT_NEAR then confirms the
        // share came out as set.
        table->Recount();
        ASSERT_NEAR(game.getLatestPublicPoll()->GetPercent(leader, game.getRootUnit(), TPercentages::kTotal, -1),
                    c.share, 1e-9);

        TEndorser* endorser = endorsers.endorser;
        endorser->favoredPosition = c.favored;
        // Only the two national political issues weigh, equally; planks at 5 and 6 stand at 5.5.
        TPoliticalUnitIssues* nation = game.getRootUnit()->GetIssues();
        for (int i = 0; i < nation->GetIssueCount(); ++i) {
            TIssue* issue = nation->GetIssue(i);
            const bool weighed = issue->key == "i-pol" || issue->key == "i-two";
            // Only i-pol and i-two get a profile of 1. Every other national issue drops out of the
            // spectrum average.
            issue->profile = weighed ? 1.0 : 0.0;
        }
        leader->FindIssuePosition("i-pol")->position = 5;
        leader->FindIssuePosition("i-two")->position = 6;
        // The spectrum is checked before a case changes the i-pol plank, so the off-issue case
        // still measures against 5.5.
        ASSERT_DOUBLE_EQ(game.getSpectrumPosition(player), 5.5);
        if (c.onIssue) {
            ASSERT_EQ(endorser->issue->key, "i-pol");
            // On its own issue the endorser compares the candidate's plank directly with its
            // favored position, ignoring the spectrum.
            leader->FindIssuePosition("i-pol")->position = c.plank;
        } else {
            // With no issue the spectrum position is used instead. In the last case 5.5 against 4
            // is 1.5 apart, doubled to 3.
            endorser->issue = nullptr;
        }
        EXPECT_EQ(game.getEndorserInclination(player, endorser), c.inclination);
    }

    // Before the first public poll the lookup reports, and the candidate has no share.
    MiniGame mini;
    TGameXml& game = *mini.game;
    ASSERT_TRUE(game.getPublicPolls().empty());
    TPlayer* player = game.getPlayer(0);
    player->leader->commandStrength = 3.0;
    TEndorser* endorser = game.getEndorsers()->GetEndorser(0);
    // The favored position is set to the candidate's own plank, so the distance costs nothing and
    // equal positions add the full 4.
    endorser->favoredPosition = player->leader->FindIssuePosition(endorser->issue->key)->position;
    InternalErrorRecorder reports;
    // Worked numbers: 3.0 / 2 = 1.5 with no share rounds to 2, plus 4 for equal positions, giving
    // 6. The missing poll is reported but does not stop the calculation.
    EXPECT_EQ(game.getEndorserInclination(player, endorser), 2 + 4);
    // Exactly one report is expected from the single inclination call.
    ASSERT_EQ(reports.Count(), 1u);
    EXPECT_EQ(reports.Reports()[0].caption, "TGameXml::getLatestPublicPoll");
    EXPECT_EQ(reports.Reports()[0].text, "No poll data");
}

TEST(EndorserSteps, InASevenDayTurnPointsAccumulateOnTheFirstDayOnly)
{
    EndorserGame endorsers;
    TGameXml& game = endorsers.game();
    TEndorser* endorser = endorsers.endorser;
    // Seven days per turn. The observer below sees every step of every day.
    game.daysPerTurn = 7;
    endorsers.setPoints({10});
    endorsers.player(0)->leader->commandStrength = 2.7;
    endorsers.box(0)->SetOffers(endorser, 3);
    std::vector<int> pointsByDay;
    // The observer gets each step's id and name. Only where the id is "D27" is the current support
    // total recorded, giving one entry per day.
    game.setTurnStepObserver([&](const char* id, const char* name) {
        const std::string step = id;
        if (step == "D27") {
            pointsByDay.push_back(endorsers.box(0)->GetSupportPoints(endorser));
            // Offers made later in the turn wait for the next turn's first day.
            if (game.dayIndex == 3)
                endorsers.box(0)->SetOffers(endorser, 2);
        }
        // Whatever was recorded, only runCampaignProjects is allowed to run.
        return std::string(name) == "runCampaignProjects";
    });
    game.nextPlayer();
    game.setTurnStepObserver(nullptr);
    // All seven days show 16 = 10 + 3 × 2. The first day's points are already counted when the
    // first value is read, and no later day adds any.
    EXPECT_EQ(pointsByDay, std::vector<int>(7, 10 + 3 * 2));
    // The offer made on the fourth day is still 2 at the end of the turn, neither scored nor
    // reset.
    EXPECT_EQ(endorsers.box(0)->GetOffers(endorser), 2);
}
