// A tournament on the mini scenario from fixed random starts: whole campaigns of two parties, one
// played by the computer and the other by a human who ends every turn without acting, then the
// roles swapped.
// The computer's play must be real: a party does better in the final count when the computer
// plays it than when it sits idle.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "game/MiniGame.h"
#include "data/units/ElectionEvent.h"
#include "data/Leader.h"
#include "data/Party.h"
#include "data/units/Percentages.h"
#include "data/Player.h"
#include "data/units/PoliticalUnit.h"
#include "data/units/Seats.h"
#include "game/GameXml.h"
#include "util/Chance.h"

namespace {

const unsigned kStarts[] = {11u, 23u, 37u, 41u, 53u, 67u, 79u, 83u, 97u, 101u, 113u, 127u};
constexpr int kMaxTournamentTurns = 400;

struct Shares {
    double a = 0.0;
    double b = 0.0;
};

// The final national shares of pa and pb (the nation's general-election table, after election
// day) of a campaign in which `computer` is played by the computer and the other party by an idle
// human; pc stays out.
Shares playCampaign(unsigned start, const std::string& computer, int difficulty)
{
    GameSetupChoices choices;
    choices.partyStatus = {{"pa", computer == "pa" ? "computer" : "human"},
                           {"pb", computer == "pb" ? "computer" : "human"},
                           {"pc", "off"}};
    choices.computerDifficulty = difficulty;
    MiniGame mini({}, choices);
    TGameXml& game = *mini.game;
    StartRandomAt(start);
    game.startGame();
    game.nextPlayer();
    for (int turns = 0; game.getDaysToElection() >= 0 && game.getCurrentPlayer() && turns < kMaxTournamentTurns; ++turns)
        game.nextPlayer();
    EXPECT_LT(game.getDaysToElection(), 0);
    const TPercentages& table = game.getRootUnit()->GetElectionEventForParty(nullptr)->seats->GetPercentages();
    Shares shares;
    for (int i = 0; i < game.getPlayerCount(); ++i) {
        const TLeader* leader = game.getPlayer(i)->leader;
        const double share = table.GetPercentage(leader, TPercentages::kTotal, -1);
        if (leader->party->id == "pa")
            shares.a = share;
        else if (leader->party->id == "pb")
            shares.b = share;
    }
    return shares;
}

struct Round {
    Shares aPlays;  // pa the computer, pb idle
    Shares bPlays;  // pb the computer, pa idle
};

Round playRound(unsigned start, int difficulty)
{
    return {playCampaign(start, "pa", difficulty), playCampaign(start, "pb", difficulty)};
}

}  // namespace

TEST(ComputerTournament, APartyDoesBetterWhenTheComputerPlaysItThanWhenItIsIdle)
{
    const int starts = static_cast<int>(std::size(kStarts));
    int aBetter = 0;
    int bBetter = 0;
    for (unsigned start : kStarts) {
        const Round round = playRound(start, 1);
        aBetter += round.aPlays.a > round.bPlays.a;
        bBetter += round.bPlays.b > round.aPlays.b;
        std::printf("start %3u  a plays: a %6.2f b %6.2f   b plays: a %6.2f b %6.2f\n", start, round.aPlays.a,
                    round.aPlays.b, round.bPlays.a, round.bPlays.b);
    }
    std::printf("a better when played: %d of %d starts; b: %d of %d\n", aBetter, starts, bBetter, starts);
    EXPECT_GT(2 * aBetter, starts);
    EXPECT_GT(2 * bBetter, starts);
}

TEST(ComputerTournament, TheComputersMarginOverTheIdleHumanGrowsWithTheDifficulty)
{
    const int starts = static_cast<int>(std::size(kStarts));
    int larger = 0;
    for (unsigned start : kStarts) {
        double margin[2] = {0.0, 0.0};
        for (int level : {0, 1}) {
            const Round round = playRound(start, level == 0 ? 0 : 2);
            // Both role assignments: the computer's share less the idle human's.
            margin[level] = (round.aPlays.a - round.aPlays.b) + (round.bPlays.b - round.bPlays.a);
        }
        larger += margin[1] > margin[0];
        std::printf("start %3u  margin at difficulty 0: %7.2f  at 2: %7.2f\n", start, margin[0], margin[1]);
    }
    std::printf("larger at difficulty 2: %d of %d starts\n", larger, starts);
    EXPECT_GT(2 * larger, starts);
}
