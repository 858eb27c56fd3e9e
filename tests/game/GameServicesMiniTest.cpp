// The game's services that walk its players and its unit tree, on the fixture "mini": four seats
// (w-1, w-2, w-3 in Northshire; Southmark without sub-units); pa's primary in w-1, w-2 and
// Southmark, pb's caucus in w-1 and w-2; every general ballot lists pa and pb.

#include <gtest/gtest.h>

#include <string>

#include "MiniGame.h"
#include "data/units/ElectionEvent.h"
#include "data/units/HQ.h"
#include "data/Issue.h"
#include "data/Leader.h"
#include "data/Party.h"
#include "data/Player.h"
#include "data/units/PoliticalUnit.h"
#include "data/units/PoliticalUnitIssues.h"
#include "game/GameXml.h"

namespace {

GameSetupChoices WithPrimaries(bool on)
{
    GameSetupChoices choices;
    choices.primariesOn = on;
    return choices;
}

// Every plank of the candidate at the same position.
void SetPlatform(TLeader* leader, int position)
{
    for (int i = 0; i < leader->getPlatformCount(); ++i)
        leader->GetIssuePosition(i)->position = position;
}

void SetNationalProfiles(TGameXml& game, double profile)
{
    TPoliticalUnitIssues* national = game.getRootUnit()->GetIssues();
    for (int i = 0; i < national->GetIssueCount(); ++i)
        national->GetIssue(i)->profile = profile;
}

TEST(GameServicesMini, IssueDistanceWeighsEachIssueByItsNationalProfile)
{
    MiniGame mini;
    TGameXml& game = *mini.game;
    ASSERT_GE(game.getPlayerCount(), 2);
    TLeader* a = game.getPlayer(0)->leader;
    TLeader* b = game.getPlayer(1)->leader;
    const int issues = game.getIssueCount();

    SetPlatform(a, 1);
    SetPlatform(b, 1);
    SetNationalProfiles(game, 4.0);
    EXPECT_EQ(game.getIssueDistance(a, b), 0);
    EXPECT_EQ(game.getIssueDistancePercent(a, b), 0);

    SetPlatform(b, 7);
    EXPECT_EQ(game.getIssueDistance(a, b), 24 * issues);
    EXPECT_EQ(game.getIssueDistancePercent(a, b), 100);

    // Each issue adds the whole part of profile x gap: 2.5 x 3 gives 7.
    SetPlatform(b, 4);
    SetNationalProfiles(game, 2.5);
    EXPECT_EQ(game.getIssueDistance(a, b), 7 * issues);
    EXPECT_EQ(game.getIssueDistance(b, a), 7 * issues);
    EXPECT_EQ(game.getIssueDistancePercent(a, b), 7 * 100 / 24);
}

TEST(GameServicesMini, AffinitiesFollowTheDistanceAmongActivePlayersOnly)
{
    MiniGame mini({}, WithPrimaries(true));
    TGameXml& game = *mini.game;
    ASSERT_GE(game.getPlayerCount(), 3);
    TLeader* a = game.getPlayer(0)->leader;
    TLeader* b = game.getPlayer(1)->leader;
    TLeader* c = game.getPlayer(2)->leader;
    SetNationalProfiles(game, 1.0);
    SetPlatform(a, 1);
    SetPlatform(b, 3);
    SetPlatform(c, 7);
    const double cTowardA = c->GetAffinity(a);
    const double aTowardC = a->GetAffinity(c);
    game.getPlayer(2)->withdrawn = true;
    game.updateLeaderAffinities();
    EXPECT_DOUBLE_EQ(a->GetAffinity(b), game.getIssueDistance(a, b));
    EXPECT_DOUBLE_EQ(b->GetAffinity(a), game.getIssueDistance(a, b));
    EXPECT_GT(game.getIssueDistance(a, b), 0);
    // A withdrawn candidate's affinities are left as they were, and nobody's toward it change.
    EXPECT_DOUBLE_EQ(c->GetAffinity(a), cTowardA);
    EXPECT_DOUBLE_EQ(a->GetAffinity(c), aTowardC);
    EXPECT_NE(aTowardC, static_cast<double>(game.getIssueDistance(a, c)));
}

TEST(GameServicesMini, SeatsContestedAndPrimariesDecided)
{
    MiniGame mini({}, WithPrimaries(true));
    TGameXml& game = *mini.game;
    TParties* parties = game.getParties();
    ASSERT_NE(parties, nullptr);
    TLeader* pa = game.getPlayerByLeaderName("la1")->leader;
    TLeader* pb = game.getPlayerByLeaderName("lb1")->leader;
    EXPECT_EQ(game.countSeatsContested(pa, true), 3);
    EXPECT_EQ(game.countSeatsContested(pa, false), 4);
    EXPECT_EQ(game.countSeatsContested(pb, true), 2);
    EXPECT_EQ(game.countSeatsContested(nullptr, true), 0);

    TPoliticalUnit* root = game.getRootUnit();
    for (TParty* party : {pa->party, pb->party}) {
        EXPECT_FALSE(game.arePrimariesOver(party));
        for (int i = 0; i < root->GetFundamentalUnitCount(); ++i)
            if (TElectionEvent* contest = root->GetFundamentalUnit(i)->GetElectionEventForParty(party))
                contest->resolved = true;
        EXPECT_TRUE(game.arePrimariesOver(party));
    }
    game.switches.primaries = false;
    pa->party->nominationDecided = false;
    root->GetFundamentalUnit(0)->GetElectionEventForParty(pa->party)->resolved = false;
    EXPECT_TRUE(game.arePrimariesOver(pa->party));
}

TEST(GameServicesMini, TurnBookkeepingReachesEveryPlayer)
{
    MiniGame mini({}, WithPrimaries(true));
    TGameXml& game = *mini.game;
    game.getPlayer(1)->withdrawn = true;
    for (int i = 0; i < game.getPlayerCount(); ++i) {
        game.getPlayer(i)->leader->netChange = 125.0 * (i + 1);
        game.getPlayer(i)->GetHQ()->unitCount = 0;
    }
    game.resetTurnFundsChanges();
    game.setSeatCounts();
    for (int i = 0; i < game.getPlayerCount(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(game.getPlayer(i)->leader->netChange, 0.0);
        EXPECT_EQ(game.getPlayer(i)->GetHQ()->unitCount, 4);
    }
}

}  // namespace

TEST(GameServicesMini, SpectrumPositionWeighsPoliticalIssuesByTheirProfile)
{
    MiniGame mini;
    TGameXml& game = *mini.game;
    TPlayer* player = game.getPlayer(0);
    TLeader* leader = player->leader;
    TPoliticalUnitIssues* national = game.getRootUnit()->GetIssues();
    // Every political plank at 2 except the first at 6, the first issue weighing three times as
    // much as each other: attributes never count.
    SetPlatform(leader, 2);
    SetNationalProfiles(game, 1.0);
    int political = 0;
    for (int i = 0; i < national->GetIssueCount(); ++i) {
        TIssue* issue = national->GetIssue(i);
        if (issue->kind != TIssue::kPolicyIssue)
            continue;
        if (political++ == 0) {
            issue->profile = 3.0;
            leader->FindIssuePosition(issue->key)->position = 6;
        }
    }
    ASSERT_GE(political, 2);
    EXPECT_DOUBLE_EQ(game.getSpectrumPosition(player), (3.0 * 6 + 2.0 * (political - 1)) / (3.0 + political - 1));

    // No weight at all: the centre, never a division by zero.
    SetNationalProfiles(game, 0.0);
    EXPECT_DOUBLE_EQ(game.getSpectrumPosition(player), 4.0);
}
