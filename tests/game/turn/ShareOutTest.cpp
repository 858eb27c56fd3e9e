// A leaving candidate's voters and delegates go to those who remain, by closeness and strength.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/MiniGame.h"
#include "data/units/ElectionEvent.h"
#include "data/Leader.h"
#include "data/Party.h"
#include "data/People.h"
#include "data/Person.h"
#include "data/Player.h"
#include "data/units/PoliticalUnit.h"
#include "data/units/Seats.h"
#include "game/GameXml.h"

namespace {

// Mini with parties a, b and c; with primaries on, party a has two candidates.
struct ShareGame {
    explicit ShareGame(bool primaries = false)
    {
        GameSetupChoices choices;
        choices.partyStatus = {{"pa", "computer"}, {"pb", "human"}, {"pc", "computer"}};
        choices.primariesOn = primaries;
        mini = std::make_unique<MiniGame>(FileEdits{}, choices);
        game().startGame();
    }
    TGameXml& game() const { return *mini->game; }
    TLeader* leader(int i) const { return game().getPlayer(i)->leader.get(); }
    TPoliticalUnit* leaf() const { return game().getRootUnit()->GetFundamentalUnit(0); }
    // The candidate's voters in the leaf: only one committed group of that size remains.
    void setSize(TLeader* candidate, double committed) const
    {
        TPeople* people = leaf()->GetPeople();
        bool first = true;
        for (int i = 0; i < people->GetPersonCount(); ++i) {
            TPerson* group = people->GetPerson(i);
            if (group->candidate != candidate)
                continue;
            group->count = first && group->level == 0 ? committed : 0.0;
            if (group->level == 0)
                first = false;
        }
    }
    std::unique_ptr<MiniGame> mini;
};

}  // namespace

TEST(ShareOut, VotersGoByClosenessAndSizeEachMoveTakingFromWhatIsLeft)
{
    struct Case {
        const char* name;
        bool cInRace;
        double sizeA, sizeB;
        double gainA, gainB;  // as shares of the leaver's committed voters
    };
    const Case cases[] = {
        {"one receiver takes all", false, 100.0, 100.0, 1.0, 0.0},
        {"two equal receivers", true, 100.0, 100.0, 0.5, 0.25},
        {"no receiver has voters here", true, 0.0, 0.0, 0.0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShareGame share;
        TGameXml& game = share.game();
        ASSERT_EQ(game.getPlayerCount(), 3);
        // b leaves; a and c (when in the race) receive, with no affinities (equal claims).
        TLeader* a = share.leader(0);
        TLeader* b = share.leader(1);
        TLeader* cc = share.leader(2);
        game.getPlayer(2)->withdrawn = !c.cInRace;
        b->SetAffinity(a, 0.0);
        b->SetAffinity(cc, 0.0);
        share.setSize(a, c.sizeA);
        share.setSize(cc, c.sizeB);
        share.setSize(b, 80.0);
        TPeople* people = share.leaf()->GetPeople();
        game.shareOutWithdrawnSupport(share.leaf(), b, 100.0, 0, 0, nullptr);
        EXPECT_NEAR(people->GetSupport(a, 0), c.sizeA + 80.0 * c.gainA, 1e-9);
        if (c.cInRace) {
            EXPECT_NEAR(people->GetSupport(cc, 0), c.sizeB + 80.0 * c.gainB, 1e-9);
        }
        EXPECT_NEAR(people->GetSupport(b, 0), 80.0 * (1.0 - c.gainA - c.gainB), 1e-9);
    }
}

TEST(ShareOut, DelegatesGoToTheHeirOrByWeightWithTheRemainderToTheFirst)
{
    ShareGame share(true);
    TGameXml& game = share.game();
    TLeader* leaver = share.leader(0);
    TLeader* partner = share.leader(1);
    TParty* party = leaver->party;
    ASSERT_EQ(partner->party, party);
    // Two more candidates of the party, out of any player's hands.
    TLeader second;
    TLeader third;
    second.party = party;
    third.party = party;
    party->leaders.push_back(&second);
    party->leaders.push_back(&third);
    // Weights 0.5, 0.3, 0.2 (affinities 0, 0.4, 0.6 of a sum of 1), listed out of order.
    leaver->SetAffinity(partner, 0.6);
    leaver->SetAffinity(&second, 0.0);
    leaver->SetAffinity(&third, 0.4);

    TElectionEvent* contest = share.leaf()->GetElectionEventForParty(party);
    ASSERT_NE(contest, nullptr);
    TSeats* seats = contest->seats;
    struct Case {
        const char* name;
        bool resolved;
        TLeader* heir;
        int partner, second, third;
    };
    const Case cases[] = {
        {"not held yet", false, nullptr, 0, 0, 0},
        {"shared by weight", true, nullptr, 1, 4, 2},
        {"an heir of another party is ignored", true, share.leader(2), 1, 4, 2},
        {"an heir of the party takes all", true, partner, 7, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        contest->resolved = c.resolved;
        for (TLeader* candidate : {leaver, partner, &second, &third})
            seats->SetSeats(0, candidate);
        seats->SetSeats(7, leaver);
        // A contest not held yet is recounted by the tree's own seat update, so it is asked alone.
        game.shareOutWithdrawnDelegates(c.resolved ? game.getRootUnit() : share.leaf(), leaver, c.heir);
        EXPECT_EQ(seats->GetSeats(partner), c.partner);
        EXPECT_EQ(seats->GetSeats(&second), c.second);
        EXPECT_EQ(seats->GetSeats(&third), c.third);
        EXPECT_EQ(seats->GetSeats(leaver), c.resolved ? 0 : 7);
    }
    party->leaders.pop_back();
    party->leaders.pop_back();
    for (TLeader* candidate : {leaver, partner, &second, &third})
        seats->SetSeats(0, candidate);
}
