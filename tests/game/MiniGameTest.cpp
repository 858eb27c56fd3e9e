// The fixture "mini" as the readers see it, with the set-up choices of a new game.

#include <gtest/gtest.h>

#include "MiniGame.h"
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
