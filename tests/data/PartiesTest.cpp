#include <gtest/gtest.h>

#include "data/Leader.h"
#include "data/Parties.h"
#include "data/Party.h"
#include "support/FakeGame.h"

TEST(PartiesTest, LookupsByIndexIdAndCandidate)
{
    FakeGame game;
    TParty* left = game.AddParty("LFT", "Left Party");
    TParty* right = game.AddParty("RGT", "Right Party");
    TLeader* first = game.AddCandidate(left, "smith");
    TLeader* twin = game.AddCandidate(right, "smith");
    TLeader* jones = game.AddCandidate(right, "jones");

    EXPECT_EQ(game.parties.GetParty(1), right);
    EXPECT_EQ(right->index, 1);
    EXPECT_EQ(game.parties.GetParty(-1), nullptr);
    EXPECT_EQ(game.parties.GetParty(2), nullptr);
    EXPECT_EQ(game.parties.FindPartyByName("RGT"), right);
    EXPECT_EQ(game.parties.FindPartyByName("Right Party"), nullptr);
    EXPECT_EQ(game.parties.FindPartyByName("rgt"), nullptr);

    // Two candidates of one id: the one of the lower party index.
    EXPECT_EQ(game.parties.FindLeaderByName("smith"), first);
    EXPECT_EQ(right->FindLeaderByName("smith"), twin);
    EXPECT_EQ(game.parties.FindLeaderByName("jones"), jones);
    EXPECT_EQ(game.parties.FindLeaderByName("nobody"), nullptr);
    EXPECT_EQ(right->GetLeader(), twin);
    EXPECT_EQ(TParty().GetLeader(), nullptr);
}
