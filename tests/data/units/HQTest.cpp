/*
 * Tests HQ, a player's store of command points. The tests cover spending within the free points,
 * the points earned per day and per turn, targeting points, crusader recruiting and the HQ's text
 * record. The fixture builds a SmallCountry, makes its nation the game's root unit and n2 its
 * crusader unit, and playerA is the player behind candidate a. Tests set total, used and morale
 * directly and read the results back through HQ's methods.
 */
#include <gtest/gtest.h>

#include "data/campaign/Crusader.h"
#include "data/units/HQ.h"
#include "data/Leader.h"
#include "data/Player.h"
#include "support/FakeGame.h"
#include "support/UnitBuilders.h"
#include "util/Errors.h"

class HQFixture : public ::testing::Test {
protected:
    HQFixture() : country(game)
    {
        game.rootUnit = country.nation.get();
        game.crusaderUnits = {country.n2};
    }
    TPlayer* playerA() { return game.PlayerOf(country.a); }

    FakeGame game;
    SmallCountry country;
};

TEST_F(HQFixture, SpendingNeverGoesBeyondTheFreePoints)
{
    HQ hq(playerA(), 4, 2, -1, 7, &game);
    // With total 5 and used 4, one point is free. A request for 2 fails whole unless the partial
    // flag is set; with the flag it grants the 1 free point and leaves used at 5.
    hq.total = 5;
    hq.used = 4;
    EXPECT_EQ(hq.CanSpendCommandPoints(1, false), 1);
    EXPECT_EQ(hq.CanSpendCommandPoints(2, false), 0);
    EXPECT_EQ(hq.SpendCommandPoints(2, false), 0);
    EXPECT_EQ(hq.used, 4);
    EXPECT_EQ(hq.CanSpendCommandPoints(2, true), 1);  // partial: what is free
    EXPECT_EQ(hq.SpendCommandPoints(2, true), 1);
    EXPECT_EQ(hq.FreeCommandPoints(), 0);
    EXPECT_EQ(hq.CanSpendCommandPoints(2, true), 0);
    // Refunding takes 7 from used with no floor, so 5 - 7 = -2. AddUsedCommandPoints then adds 9
    // to reach 7, although only 5 points exist.
    EXPECT_EQ(hq.RefundCommandPoints(7), 7);  // unchecked
    EXPECT_EQ(hq.used, -2);
    hq.AddUsedCommandPoints(9);  // commitments counted back, beyond the total
    EXPECT_EQ(hq.used, 7);
}

TEST_F(HQFixture, CommandPointsOfADayAndATurn)
{
    struct Case {
        double commandStrength, cpsPerStrength;
        int leadership, base, morale, perDay;
    };
    // The cases fit max(1, trunc(strength x points per strength) + leadership + base + morale),
    // where base is the HQ's second constructor argument. Traced: 3 x 2 + 4 + 2 = 12; trunc(2.5) =
    // 2; 1 + 1 + 1 - 20 is raised to 1; and 0 + 1 + 1 + 3 = 5.
    const Case cases[] = {
        {3, 2, 4, 2, 0, 12},
        {2.5, 1, 0, 0, 0, 2},   // the first term is truncated
        {1, 1, 1, 1, -20, 1},   // at least 1
        {0, 1, 1, 1, 3, 5},     // morale adds
    };
    for (const Case& c : cases) {
        country.a->commandStrength = c.commandStrength;
        country.a->leadership = c.leadership;
        HQ hq(playerA(), 4, c.base, -1, 7, &game);
        hq.morale = c.morale;
        EXPECT_EQ(hq.CommandPointsPerTurn(-1, c.cpsPerStrength), c.perDay);
        EXPECT_EQ(hq.CommandPointsPerTurn(3, c.cpsPerStrength), c.perDay);  // difficulty changes nothing
        // Points over 7 turns are seven times the points of one.
        EXPECT_EQ(hq.GetCommandPointsTimes(-1, 7, c.cpsPerStrength), 7 * c.perDay);
    }
}

TEST_F(HQFixture, TargetingPoints)
{
    country.a->commandStrength = 4;
    HQ hq(playerA(), 4, 2, -1, 7, &game);
    hq.AddTargetingCPs(3);
    EXPECT_EQ(hq.TargetingPoints(), 34);
    EXPECT_EQ(hq.FreeTargetingPoints(), 34);
    // Targeting CPs accumulate, so 3 and then -1 leaves 2.
    hq.AddTargetingCPs(-1);
    EXPECT_EQ(hq.GetTargetingCPs(), 2);
}

TEST_F(HQFixture, ANewCrusaderIsToldToItsOwnerOnly)
{
    HQ own(playerA(), 4, 2, -1, 7, &game);
    own.GetCrusaders()->StartCrusader("Jo Bloggs", 5, 10, 2);
    // With these recruiting arguments the crusader is created on the second advance, which is the
    // one that returns true.
    EXPECT_FALSE(own.AdvanceCrusaderRecruiting());
    EXPECT_TRUE(own.AdvanceCrusaderRecruiting());
    // Exactly one message is posted, flagged for playerA alone, and it reaches only playerA's turn
    // messages.
    ASSERT_EQ(game.postedMessages.size(), 1u);
    EXPECT_EQ(game.postedMessages[0].text, "Crusader Jo Bloggs created!");
    EXPECT_EQ(game.postedMessages[0].player, playerA());
    EXPECT_TRUE(game.postedMessages[0].onlyThisPlayer);
    EXPECT_EQ(playerA()->turnMessages, (StringList{"Crusader Jo Bloggs created!"}));
    EXPECT_TRUE(game.PlayerOf(country.b)->turnMessages.empty());
}

TEST_F(HQFixture, RecordReadsBackAndRefusesDamage)
{
    HQ hq(playerA(), 4, 2, -1, 7, &game);
    hq.total = 84;
    hq.used = 90;
    hq.morale = -2;
    hq.GetCrusaders()->StartCrusader("Jo", 5, 10, 1);
    hq.AdvanceCrusaderRecruiting();
    StringList lines;
    hq.Save(lines);
    EXPECT_EQ(StringList(lines.begin(), lines.begin() + 6), (StringList{"84", "90", "2", "0", "-2", "4"}));
    HQ loaded;
    // Load returns the index just past what it read, here the whole record, and saving the loaded
    // HQ again gives the same lines.
    EXPECT_EQ(loaded.Load(lines, 0, playerA(), &game), static_cast<int>(lines.size()));
    StringList again;
    loaded.Save(again);
    EXPECT_EQ(again, lines);
    EXPECT_EQ(loaded.GetPlayer(), playerA());
    // The loaded crusaders point back at the loaded HQ, not at the one that was saved.
    EXPECT_EQ(loaded.GetCrusaders()->GetHeadquarters(), &loaded);

    StringList word = lines;
    // A non-numeric used field makes Load throw RecordError, and the HQ is left without a player.
    word[1] = "ninety";
    HQ refused;
    EXPECT_THROW(refused.Load(word, 0, playerA(), &game), RecordError);
    EXPECT_EQ(refused.GetPlayer(), nullptr);
}
