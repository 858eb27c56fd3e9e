/*
 * Tests recruiting crusaders from a name pool shared by all campaigns. The fixture gives two
 * candidates their crusader records, seeds the game's pool with a duplicate name, and gives a 4
 * transfer points. createCrusader takes a name out of the pool, charges its cost and starts
 * training in the player's HQ box. removeCrusader puts the name back, and it refunds the cost only
 * while the crusader is still training. Each test reads the pool, each player's available list,
 * a's points and the box state after its calls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/campaign/Crusader.h"
#include "data/units/HQ.h"
#include "data/Leader.h"
#include "data/Player.h"
#include "data/Relations.h"
#include "game/GameXml.h"
#include "support/FakeGame.h"

namespace {

// Two campaigns over one pool: a can recruit "Cy Crane" (cost 4) and "Di Dunn" (cost 2), b
// "Di Dunn" and "Ed Earl". a starts with 4 political influence points.
class CrusaderPoolTest : public ::testing::Test {
protected:
    CrusaderPoolTest()
    {
        a = fake.AddCandidate(fake.AddParty("pa"), "a");
        b = fake.AddCandidate(fake.AddParty("pb"), "b");
        pa = fake.PlayerOf(a);
        pb = fake.PlayerOf(b);
        // Relations are needed by AddTransfer below and by Points(), so they are built before any
        // points are given; each one covers both players.
        for (TLeader* candidate : {a, b})
            candidate->relations = new TRelations(candidate, {pa, pb});
        // The arguments after the name are cost, days needed, training days and power: recruiting
        // Di Dunn (2, 2, 8, 1) takes a from 4 to 2 points and trains 8 days at power 1, and Cy
        // Crane's cost of 4 uses up all 4 points.
        a->AddCrusaderRecord("Cy Crane", 4, 3, 10, 2);
        a->AddCrusaderRecord("Di Dunn", 2, 2, 8, 1);
        b->AddCrusaderRecord("Di Dunn", 2, 2, 8, 1);
        b->AddCrusaderRecord("Ed Earl", 1, 1, 5, 1);
        // The pool in another order than a's records.
        for (const char* name : {"Ed Earl", "Di Dunn", "Cy Crane", "Di Dunn"})
            game.returnCrusaderName(name);
        // a's only starting points: 4, which is enough for Cy Crane alone or for Di Dunn with 2
        // left over.
        a->relations->AddTransfer(a, 4);
    }

    // getAvailableCrusaders appends to the list it is given, as the "kept" case shows, so a fresh
    // list is needed for the result to hold only that player's names.
    StringList Available(TPlayer* player) const
    {
        StringList list;
        game.getAvailableCrusaders(player, list);
        return list;
    }

    TCrusadersBox& BoxOf(TPlayer* player) { return *player->GetHQ()->GetCrusaders(); }
    // Reads only a's own transfer entry, so it tracks a's points and nobody else's.
    int Points() const { return a->relations->GetTransfer(a); }

    FakeGame fake;
    TGameXml game;
    TLeader* a = nullptr;
    TLeader* b = nullptr;
    TPlayer* pa = nullptr;
    TPlayer* pb = nullptr;
};

// The pool keeps first-return order and drops the second Di Dunn, while each player's list follows
// that candidate's own record order, not the pool's.
TEST_F(CrusaderPoolTest, PoolHoldsEachNameOnceAndListsInRecordOrder)
{
    EXPECT_EQ(game.crusaderNamePool, (StringList{"Ed Earl", "Di Dunn", "Cy Crane"}));
    EXPECT_EQ(Available(pa), (StringList{"Cy Crane", "Di Dunn"}));
    StringList list = {"kept"};
    game.getAvailableCrusaders(pb, list);
    EXPECT_EQ(list, (StringList{"kept", "Di Dunn", "Ed Earl"}));
}

TEST_F(CrusaderPoolTest, RecruitingTakesTheNameFromEveryCampaign)
{
    ASSERT_TRUE(game.createCrusader(pa, "Di Dunn"));
    EXPECT_EQ(Points(), 2);
    EXPECT_TRUE(BoxOf(pa).IsTraining());
    EXPECT_EQ(BoxOf(pa).GetTrainingName(), "Di Dunn");
    EXPECT_EQ(BoxOf(pa).GetTrainingPower(), 1);
    EXPECT_EQ(BoxOf(pa).GetTrainingDays(), 8);
    EXPECT_EQ(BoxOf(pa).GetDaysNeeded(), 2);
    EXPECT_EQ(Available(pa), (StringList{"Cy Crane"}));
    EXPECT_EQ(Available(pb), (StringList{"Ed Earl"}));

    // Cancelling the training refunds in full and frees the name for everyone.
    game.removeCrusader(pa, "");
    EXPECT_FALSE(BoxOf(pa).IsTraining());
    EXPECT_EQ(Points(), 4);
    // The returned name is back for b, again in b's record order ahead of Ed Earl.
    EXPECT_EQ(Available(pb), (StringList{"Di Dunn", "Ed Earl"}));
}

// The check is inclusive: a cost equal to the points is accepted and leaves exactly 0.
TEST_F(CrusaderPoolTest, ExactlyEnoughPointsRecruitAndLeaveNone)
{
    ASSERT_TRUE(game.createCrusader(pa, "Cy Crane"));
    EXPECT_EQ(Points(), 0);
}

// a drops to 3 points, so Cy Crane at 4 is out of reach, and b spends its new points on Ed Earl,
// which takes that name out of the pool and leaves b's box training.
TEST_F(CrusaderPoolTest, RefusedRecruitChangesNothing)
{
    a->relations->AddTransfer(a, -1);  // 3 points
    b->relations->AddTransfer(b, 10);
    ASSERT_TRUE(game.createCrusader(pb, "Ed Earl"));
    // Full box: five finished crusaders of a's.
    TLeader* c = fake.AddCandidate(fake.AddParty("pc"), "c");
    c->relations = new TRelations(c, {});
    c->relations->AddTransfer(c, 50);
    c->AddCrusaderRecord("Di Dunn", 2, 2, 8, 1);
    TPlayer* pc = fake.PlayerOf(c);
    // The box is filled directly through StartCrusader and FinishTraining, without the pool or
    // points, up to kMaximum finished crusaders.
    for (int i = 0; i < TCrusadersBox::kMaximum; ++i) {
        BoxOf(pc).StartCrusader("Old " + std::to_string(i), 1, 5, 1);
        BoxOf(pc).FinishTraining();
    }
    struct Case {
        const char* label;
        TPlayer* player;
        const char* name;
    };
    const Case cases[] = {
        {"too few points", pa, "Cy Crane"},
        {"name not in the pool", pa, "Ed Earl"},
        {"unknown name", pa, "Zed Zorn"},
        {"box already training", pb, "Di Dunn"},
        {"box full", pc, "Di Dunn"},
    };
    // The pool is copied once, so every refused case can be checked against the same state.
    const StringList pool = game.crusaderNamePool;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Points and training name are read before each refused call, so the call can be shown to
        // have changed neither.
        const int points = c.player->leader->relations->GetTransfer(c.player->leader);
        const std::string training = BoxOf(c.player).GetTrainingName();
        EXPECT_FALSE(game.createCrusader(c.player, c.name));
        EXPECT_EQ(c.player->leader->relations->GetTransfer(c.player->leader), points);
        EXPECT_EQ(BoxOf(c.player).GetTrainingName(), training);
        EXPECT_EQ(game.crusaderNamePool, pool);
    }
    EXPECT_EQ(BoxOf(pc).getCount(), TCrusadersBox::kMaximum);
}

TEST_F(CrusaderPoolTest, AnActiveCrusaderGoesWithoutRefund)
{
    ASSERT_TRUE(game.createCrusader(pa, "Di Dunn"));
    BoxOf(pa).FinishTraining();
    ASSERT_EQ(BoxOf(pa).getCount(), 1);
    // A name the campaign does not hold, and an empty name with nothing in training, change nothing.
    game.removeCrusader(pa, "Ed Earl");
    game.removeCrusader(pa, "");
    EXPECT_EQ(BoxOf(pa).getCount(), 1);
    // Only Di Dunn has left the pool; the other two names keep their order.
    EXPECT_EQ(game.crusaderNamePool, (StringList{"Ed Earl", "Cy Crane"}));

    // Removing a finished crusader appends its name to the end of the pool and leaves the points
    // at 2, without the refund that a cancelled training gets.
    game.removeCrusader(pa, "Di Dunn");
    EXPECT_EQ(BoxOf(pa).getCount(), 0);
    EXPECT_EQ(Points(), 2);
    EXPECT_EQ(game.crusaderNamePool, (StringList{"Ed Earl", "Cy Crane", "Di Dunn"}));
}

}  // namespace
