#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/Issue.h"
#include "data/Leader.h"
#include "data/Party.h"
#include "data/Player.h"
#include "data/units/PoliticalUnit.h"
#include "data/units/PoliticalUnitIssues.h"
#include "data/campaign/Theme.h"
#include "game/GameXml.h"
#include "support/FakeGame.h"

namespace {

TIssue* MakeIssue(const std::string& key, int kind, double centre)
{
    auto* issue = new TIssue();
    issue->key = key;
    issue->name = "The " + key;
    issue->kind = kind;
    issue->centre = centre;
    return issue;
}

// A nation and one seat leaning left on "tax" (seat centre 3.0, nation 5.0), an attribute
// "integrity"; party A at 5.0 on tax (so its voters in the seat stand at 4.0), party B at 2.0.
// Candidates: a1 and a2 of A (tax 4 and 5), b of B (tax 4). The effect is judged by a bare game.
class IssueEffectTest : public ::testing::Test {
protected:
    IssueEffectTest()
    {
        tax.reset(MakeIssue("tax", TIssue::kPolicyIssue, 4.0));
        integrity.reset(MakeIssue("integrity", TIssue::kAttribute, 5.0));
        const std::vector<TIssue*> issues = {tax.get(), integrity.get()};
        nation = std::make_unique<TPoliticalUnit>(&fake, "Nation", nullptr);
        seat = new TPoliticalUnit(&fake, "Seat", nation.get());
        nation->AddChild(seat);
        nation->GetIssues()->AddIssue(MakeIssue("tax", TIssue::kPolicyIssue, 5.0));
        seat->GetIssues()->AddIssue(MakeIssue("tax", TIssue::kPolicyIssue, 3.0));
        partyA = fake.AddParty("pa", "Alpha");
        partyB = fake.AddParty("pb", "Beta");
        partyA->AddIssue(MakeIssue("tax", TIssue::kPolicyIssue, 5.0));
        partyB->AddIssue(MakeIssue("tax", TIssue::kPolicyIssue, 2.0));
        a1 = addPlayer(partyA, 4, 3, issues);
        a2 = addPlayer(partyA, 5, 3, issues);
        b = addPlayer(partyB, 4, 3, issues);
        game.switches.primaries = true;
    }

    TPlayer* addPlayer(TParty* party, int taxCode, int integrityCode, const std::vector<TIssue*>& issues)
    {
        auto player = std::make_unique<TPlayer>(&fake, false, false, 0, 0, 1, issues);
        auto leader = std::make_unique<TLeader>(nation.get(), issues, 0);
        leader->party = party;
        auto* taxStand = MakeIssue("tax", TIssue::kPolicyIssue, 4.0);
        taxStand->position = taxCode;
        leader->AddIssuePosition(taxStand);
        auto* integrityStand = MakeIssue("integrity", TIssue::kAttribute, 5.0);
        integrityStand->position = integrityCode;
        leader->AddIssuePosition(integrityStand);
        party->leaders.push_back(leader.get());
        player->SetLeader(std::move(leader));
        players.push_back(std::move(player));
        return players.back().get();
    }

    static void SetStand(TPlayer* player, const std::string& key, int code)
    {
        player->leader->FindIssuePosition(key)->position = code;
    }

    FakeGame fake;
    TGameXml game;
    std::unique_ptr<TIssue> tax;
    std::unique_ptr<TIssue> integrity;
    std::unique_ptr<TPoliticalUnit> nation;
    TPoliticalUnit* seat = nullptr;
    TParty* partyA = nullptr;
    TParty* partyB = nullptr;
    std::vector<std::unique_ptr<TPlayer>> players;
    TPlayer* a1 = nullptr;
    TPlayer* a2 = nullptr;
    TPlayer* b = nullptr;
};

TEST_F(IssueEffectTest, PartyVotersStandOneStepTowardTheUnitWithinTheScale)
{
    TPoliticalUnitIssues* local = seat->GetIssues();
    TIssue* platform = partyA->FindIssueByName("tax");
    struct Case {
        double unitCentre;
        double partyCentre;
        double seatResult;
    };
    const Case cases[] = {
        {4.0, 3.0, 3.0}, {3.0, 3.0, 2.0}, {3.9, 1.0, 1.0}, {5.0, 3.0, 4.0}, {4.1, 7.0, 7.0}, {6.0, 6.0, 7.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unitCentre);
        SCOPED_TRACE(c.partyCentre);
        local->FindIssueByName("tax")->centre = c.unitCentre;
        nation->GetIssues()->FindIssueByName("tax")->centre = c.unitCentre;
        platform->centre = c.partyCentre;
        EXPECT_DOUBLE_EQ(game.compareIssueDistance(seat, partyA, tax.get()), c.seatResult);
        EXPECT_DOUBLE_EQ(game.compareIssueDistance(nation.get(), partyA, tax.get()), c.partyCentre);
    }
}

TEST_F(IssueEffectTest, FitOfAPolicyStandByDistance)
{
    // The general variant truncates the unit's centre: 4.9 counts as 4.
    TIssue* local = seat->GetIssues()->FindIssueByName("tax");
    struct Case {
        double centre;
        int code;
        int forOneself;
    };
    const Case cases[] = {{4.9, 4, 1}, {4.9, 5, 0}, {4.0, 2, -1}, {4.0, 7, -2}, {4.0, 1, -2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        local->centre = c.centre;
        SetStand(b, "tax", c.code);
        EXPECT_EQ(game.getGeneralIssueEffect(seat, b, b, tax.get()), c.forOneself);
        EXPECT_EQ(game.getGeneralIssueEffect(seat, a1, b, tax.get()), -c.forOneself);
    }
}

TEST_F(IssueEffectTest, FitOfAnAttributeByStrengthAlone)
{
    const int forOneself[] = {0, -2, -1, 0, 1, 2, 0};
    for (int code = 0; code <= 6; ++code) {
        SCOPED_TRACE(code);
        SetStand(b, "integrity", code);
        EXPECT_EQ(game.getGeneralIssueEffect(seat, b, nullptr, integrity.get()), forOneself[code]);
        EXPECT_EQ(game.getGeneralIssueEffect(seat, a1, b, integrity.get()), -forOneself[code]);
        EXPECT_EQ(game.getPrimaryIssueEffect(seat, b, b, integrity.get()), forOneself[code]);
    }
}

TEST_F(IssueEffectTest, PrimaryVariantOnlyBetweenCandidatesOfAPartyStillChoosing)
{
    // In the seat A's voters stand at 4.0 while the seat's centre counts as 3: a1 (4) fits its
    // party's voters (+1) but is one step off the seat's (0); a2 (5) is one step off A's voters
    // (attack 0) and two off the seat's (attack +1); b (4) is one off the seat (attack 0) and
    // would be on A's voters (attack -1).
    struct Case {
        const char* label;
        bool primaries;
        bool nominationDecided;
        TPlayer* actor;
        TPlayer* target;
        int effect;
    };
    const Case cases[] = {
        {"own primaries, for oneself", true, false, a1, nullptr, 1},
        {"no primaries, for oneself", false, false, a1, a1, 0},
        {"attack in own primaries", true, false, a1, a2, 0},
        {"attack after the convention", true, true, a1, a2, 1},
        {"attack on another party", true, false, a1, b, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        game.switches.primaries = c.primaries;
        partyA->nominationDecided = c.nominationDecided;
        EXPECT_EQ(game.getIssueEffect(c.actor, c.target, seat, tax.get(), false), c.effect);
    }
}

TEST_F(IssueEffectTest, PermanentAndThemeBonusesMoveTheEffect)
{
    game.switches.primaries = false;
    a1->leader->AddIssueBonus("tax", 1);
    Theme* theme = b->GetTheme();
    theme->SetSlotIssue(tax.get(), 0);
    theme->SetIssueProgress(tax.get(), Theme::kMaxProgress);
    theme->RecalcLevels();
    const int themeBonus = theme->GetIssueBonus("tax");
    ASSERT_GT(themeBonus, 0);

    // a1 at 4 in a seat counted as 3: fit 0 for itself, 0 against it.
    EXPECT_EQ(game.getIssueEffect(a1, nullptr, seat, tax.get(), false), 1);
    EXPECT_EQ(game.getIssueEffect(b, a1, seat, tax.get(), false), -1 + themeBonus);
    EXPECT_EQ(game.getIssueEffect(b, b, seat, tax.get(), true), themeBonus);
}

TEST_F(IssueEffectTest, AppliedEffectNeverGoesBelowZero)
{
    game.switches.primaries = false;
    SetStand(a1, "tax", 7);  // four steps off the seat: -2 for itself
    EXPECT_EQ(game.applyIssueEffect(tax.get(), a1, nullptr, seat, 1, false), 0);
    EXPECT_EQ(game.applyIssueEffect(tax.get(), a1, nullptr, seat, 5, false), 3);
}

TEST_F(IssueEffectTest, MissingStandsGiveNoEffect)
{
    // A party without a stand on the issue leaves its voters with the seat's.
    partyA->FindIssueByName("tax")->key = "other";
    EXPECT_EQ(game.getIssueEffect(a1, a1, seat, tax.get(), false), game.getGeneralIssueEffect(seat, a1, a1, tax.get()));
    EXPECT_DOUBLE_EQ(game.compareIssueDistance(seat, partyA, tax.get()), 3.0);
    // A candidate without a position, or a seat without a copy of the issue: no effect.
    a2->leader->FindIssuePosition("tax")->key = "other";
    EXPECT_EQ(game.getGeneralIssueEffect(seat, a1, a2, tax.get()), 0);
    seat->GetIssues()->FindIssueByName("tax")->key = "other";
    EXPECT_EQ(game.getGeneralIssueEffect(seat, b, b, tax.get()), 0);
}

}  // namespace
