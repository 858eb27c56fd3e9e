// The committees' own ads: how many chances a day, which seats first, when they attack, and what
// every player is told.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/MiniGame.h"
#include "data/units/Ballot.h"
#include "data/units/ElectionEvent.h"
#include "data/Issue.h"
#include "data/Leader.h"
#include "data/Party.h"
#include "data/units/PartyOnBallot.h"
#include "data/units/Percentages.h"
#include "data/Player.h"
#include "data/units/PoliticalUnit.h"
#include "data/units/PoliticalUnitDescription.h"
#include "data/units/Seats.h"
#include "game/GameXml.h"
#include "support/TestSupport.h"

namespace {

// Mini with parties a, b and c all computer-run, primaries off; only the first has a committee
// with any strength.
struct PacGame {
    PacGame()
    {
        GameSetupChoices choices;
        choices.partyStatus = {{"pa", "human"}, {"pb", "computer"}, {"pc", "computer"}};
        mini = std::make_unique<MiniGame>(FileEdits{}, choices);
        game().startGame();
        game().nextPlayer();
        game().computerDifficulty = 1;
        game().advertising.pac = 1;
        root = game().getRootUnit();
        for (int i = 0; i < game().getPlayerCount(); ++i) {
            game().getPlayer(i)->leader->commandStrength = 0.0;
            game().getPlayer(i)->turnMessages.clear();
        }
        // Every seat's general election held, the first party standing in each.
        for (int i = 0; i < root->GetFundamentalUnitCount(); ++i) {
            TElectionEvent* election = general(i);
            election->offYear = false;
            if (TPartyOnBallot* entry = election->ballot->GetPartyOnBallot(party()->id))
                entry->running = true;
            else
                ADD_FAILURE() << "the first party has no entry in seat " << i;
        }
    }
    TGameXml& game() const { return *mini->game; }
    TPlayer* pac() const { return game().getPlayer(0); }
    TParty* party() const { return pac()->leader->party; }
    TElectionEvent* general(int seat) const
    {
        return root->GetFundamentalUnit(seat)->GetElectionEventForParty(nullptr);
    }
    TPercentages& table(int seat) const { return general(seat)->seats->GetPercentages(); }
    void watch(int seat) const { general(seat)->ballot->GetPartyOnBallot(party()->id)->onWatchlist = true; }
    std::string seatName(int seat) const { return root->GetFundamentalUnit(seat)->GetDescription()->name; }
    // One day in which only the committees act.
    void runDay() const
    {
        game().setTurnStepObserver(
            [](const char*, const char* name) { return std::string(name) == "runPacAds(true)"; });
        game().nextPlayer();
        game().setTurnStepObserver({});
    }
    // What every player was told, the same for each.
    StringList told() const
    {
        const StringList lines = game().getPlayer(2)->turnMessages;
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(game().getPlayer(i)->turnMessages, lines);
        return lines;
    }

    std::unique_ptr<MiniGame> mini;
    TPoliticalUnit* root = nullptr;
};

}  // namespace

TEST(PacAds, NoStrengthNoSwitchOrNoContestedSeatRunsNothing)
{
    struct Case {
        const char* name;
        int pac;
        double strength;
        bool offYear;
        std::vector<int> draws;
    };
    // One RandomInt(1) per weak committee; the strong one draws its tries, then a coverage roll
    // per try, each failing at coverage 0.
    const Case cases[] = {
        {"command strength 0: no tries", 1, 0.0, false, {5, 0, 0}},
        {"pac switch off: nothing drawn", 0, 3.0, false, {}},
        {"every seat off-year: coverage 0", 1, 3.0, true, {2, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PacGame pac;
        pac.game().advertising.pac = c.pac;
        pac.pac()->leader->commandStrength = c.strength;
        for (int i = 0; i < pac.root->GetFundamentalUnitCount(); ++i)
            pac.general(i)->offYear = c.offYear;
        ScriptedRandom random(c.draws);
        pac.runDay();
        EXPECT_EQ(random.Left(), 0);
        EXPECT_TRUE(pac.told().empty());
    }
}

TEST(PacAds, WatchlistSeatsComeFirstOnceEachThenOpenSeatsMayRepeat)
{
    PacGame pac;
    pac.pac()->leader->commandStrength = 4.9;
    pac.watch(1);
    TIssue* issue = pac.game().getIssue(0);
    // In seat 0 the committee's candidate has almost no undecided voters: a single ad there
    // attacks even when the coin says otherwise.
    TPercentages& tight = pac.table(0);
    tight.SetPercentage(-tight.GetPercentageByKind(pac.pac()->leader, TPercentages::kUndecided), pac.pac()->leader,
                        TPercentages::kUndecided, true, true);
    ASSERT_LT(tight.GetPercentage(pac.pac()->leader, TPercentages::kUndecided, -1), 1.0);
    const TLeader* rival0 = tight.GetTopRival(pac.pac()->leader, -1);
    ASSERT_NE(rival0, nullptr);
    const TLeader* rival1 = pac.table(1).GetTopRival(pac.pac()->leader, -1);
    ASSERT_NE(rival1, nullptr);
    const int seats = pac.root->GetFundamentalUnitCount();
    const std::string abbrev = pac.party()->abbreviation;

    // Per try: coverage, seat, issue, highly (0 yes, 9999 no), coin, one kernel roll per ad.
    ScriptedRandom random({
        4,                      // tries: RandomInt(5)
        0, 0, 0, 0, 1, 0, 0,    // the watchlist seat 1, highly, attacks: two ads
        0, 0, 0, 9999, 0, 0,    // open seat 0, the coin for itself but forced to attack
        0, 2, 0, 9999, 0, 0,    // open seat 2 for its own party
        0, seats, 0, 9999, 0, 0, // seat 0 again
        0, 0,                   // the two weak committees
    });
    pac.runDay();
    EXPECT_EQ(random.Left(), 0);
    const StringList expected = {
        "A " + abbrev + " PAC ran a highly successful ad against the " + rival1->party->name + " Party on the " +
            issue->name + " issue in " + pac.seatName(1) + ".",
        "A " + abbrev + " PAC ran a successful ad against the " + rival0->party->name + " Party on the " + issue->name +
            " issue in " + pac.seatName(0) + ".",
        "A " + abbrev + " PAC ran a successful ad for the " + pac.party()->name + " Party on the " + issue->name +
            " issue in " + pac.seatName(2) + ".",
        "A " + abbrev + " PAC ran a successful ad against the " + rival0->party->name + " Party on the " + issue->name +
            " issue in " + pac.seatName(0) + ".",
    };
    EXPECT_EQ(pac.told(), expected);
}
