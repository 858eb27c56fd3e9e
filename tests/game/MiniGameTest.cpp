// The fixture "mini" as the readers see it, with the set-up choices of a new game.

#include <gtest/gtest.h>

#include "MiniGame.h"
#include "data/Parties.h"
#include "data/Party.h"
#include "game/GameXml.h"

TEST(MiniGame, BuildsWithPrimariesOffAndOn)
{
    for (const bool primaries : {false, true}) {
        GameSetupChoices choices;
        choices.primariesOn = primaries;
        MiniGame mini({}, choices);
        EXPECT_TRUE(mini.game->isBuilt());
        EXPECT_EQ(mini.game->switches.primaries, primaries);
    }
}

TEST(MiniGame, TheFirstPlayerIsCurrentAndTheDocumentsOutliveTheGame)
{
    MiniGame mini;
    EXPECT_EQ(mini.game->getCurrentPlayer(), mini.game->getPlayer(0));
    const int players = mini.game->getPlayerCount();
    mini.game.reset();
    // The documents are the scenario's, not the game's: a second game builds from them.
    TGameXml again(mini.scenario.get(), false);
    EXPECT_EQ(again.getPlayerCount(), players);
}

TEST(MiniGame, StartingWithPrimariesLooksOneDayAheadWhileCalendarsAreEmpty)
{
    GameSetupChoices choices;
    choices.primariesOn = true;
    MiniGame mini({}, choices);
    mini.game->startGame();
    EXPECT_EQ(mini.game->getHotSeatIndex(), -1);
    for (int i = 0; i < mini.game->getParties()->GetCount(); ++i) {
        // The calendars are first built when the seat targets are chosen, after this step.
        const TParty* party = mini.game->getParties()->GetParty(i);
        EXPECT_EQ(party->nextContestDay, 1.0) << party->id;
    }
}
