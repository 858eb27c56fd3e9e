// Offers between candidates: the chance of acceptance, the first-day decision that settles each
// offer once, what an accepted offer does, and the coalition answers.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "MiniGame.h"
#include "data/AdBox.h"
#include "data/AdCampaign.h"
#include "data/Convention.h"
#include "data/Leader.h"
#include "data/News.h"
#include "data/Offer.h"
#include "data/Party.h"
#include "data/Player.h"
#include "data/PollData.h"
#include "data/Relations.h"
#include "data/Seats.h"
#include "data/Theme.h"
#include "data/ViceLeader.h"
#include "game/GameXml.h"
#include "support/TestSupport.h"

namespace {

// A scripted draw used to make an acceptance roll fail, as with the refused pact below.
constexpr int kFail = 9999;

// Mini with a (human), b and c (computer), primaries off: one-day turns, every day a first day.
// With primaries on, party a has two candidates and b is the human.
struct OfferGame {
    // The primaries flag also decides which party is human: a when off, b when on.
    explicit OfferGame(bool primaries = false)
    {
        GameSetupChoices choices;
        choices.partyStatus = {{"pa", primaries ? "computer" : "human"}, {"pb", primaries ? "human" : "computer"},
                               {"pc", "computer"}};
        choices.primariesOn = primaries;
        mini = std::make_unique<MiniGame>(FileEdits{}, choices);
        game().startGame();
        // daysPerTurn is set only after this first turn has run, so each later runDay covers one
        // day.
        game().nextPlayer();
        game().daysPerTurn = 1;
    }
    TGameXml& game() const { return *mini->game; }
    TPlayer* player(int i) const { return game().getPlayer(i); }
    TLeader* leader(int i) const { return player(i)->leader.get(); }
    void runDay(const std::string& step) const
    {
        // The observer gets each turn step's name and answers true only for the named step. The
        // lambda captures step by value, so it stays valid after runDay returns.
        game().setTurnStepObserver([step](const char*, const char* name) { return step == name; });
        game().nextPlayer();
    }
    // Held by pointer so the game is built in the constructor body, after the choices are filled
    // in.
    std::unique_ptr<MiniGame> mini;
};

// An offer from one candidate to another with the items named; offered PIPs come from the
// offering candidate's own points.
TOffer* MakeOffer(TLeader* from, TLeader* to, int pipsOffered, int pipsRequested, bool pact = false,
                  bool mateOffered = false, bool endorsementOffered = false, bool withdrawalOffered = false,
                  bool mateRequested = false, bool endorsementRequested = false, bool withdrawalRequested = false)
{
    TNumberList<int> pips;
    // With zero offered points the list stays empty; otherwise the amount is credited to the
    // offering leader.
    if (pipsOffered > 0)
        pips.Add(pipsOffered, from);
    // The argument between the offered and the requested items is always false here.
    auto* offer = new TOffer(from, to, pips, pipsRequested, pact, mateOffered, endorsementOffered, withdrawalOffered,
                             false, mateRequested, endorsementRequested, withdrawalRequested);
    // The offer is registered with the offerer's relations, which is what getOfferCount counts
    // below.
    from->relations->AddOffer(offer);
    return offer;
}

}  // namespace

TEST(Offers, CoalitionAnswersChangeRelationsOnceAndMakeTheNews)
{
    struct Case {
        // result is the coalition answer stored for b, and change is the expected shift in both
        // relations.
        int result, change;
        std::string headline;  // A = a's last name, B = b's
    };
    OfferGame names;
    const std::string a = names.leader(0)->lastName;
    const std::string b = names.leader(1)->lastName;
    // The pair is the two parties' abbreviations joined by a hyphen, in a-then-b order.
    const std::string pair = names.leader(0)->party->abbreviation + "-" + names.leader(1)->party->abbreviation;
    const Case cases[] = {
        {1, 10, pair + " Coalition!"},
        {2, -10, b + " Refuses " + a + " Coalition Offer"},
        {3, -25, a + " Withdraws From " + pair + " Coalition!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        OfferGame offers;
        TGameXml& game = offers.game();
        // Both sides start at 50, so answer 3 must leave both at 50 - 25 = 25.
        game.setRelationsBoth(offers.leader(0), offers.leader(1), 50);
        offers.leader(0)->relations->SetCoalitionResult(offers.player(1), c.result);
        TNewsBox* news = game.getTodaysNews();
        const int before = news->GetCount();
        offers.runDay("applyCoalitionResults");
        // The step is run twice. After the first run the answer reads 0, so the second run must
        // change no relation and add no story; the count stays at before + 1.
        offers.runDay("applyCoalitionResults");
        EXPECT_EQ(offers.leader(0)->relations->GetRelation(offers.player(1)), 50 + c.change);
        EXPECT_EQ(offers.leader(1)->relations->GetRelation(offers.player(0)), 50 + c.change);
        EXPECT_EQ(offers.leader(0)->relations->GetCoalitionResult(offers.player(1)), 0);
        ASSERT_EQ(news->GetCount(), before + 1);
        const TNewsStory* story = news->GetStory(before);
        EXPECT_EQ(story->text, c.headline);
        EXPECT_EQ(story->player, offers.player(0));
        EXPECT_EQ(story->days, 3);
        EXPECT_EQ(story->effect, 0);
    }

    // A partner out of the race is left as it is, answer included.
    OfferGame offers;
    offers.game().setRelationsBoth(offers.leader(0), offers.leader(1), 50);
    offers.leader(0)->relations->SetCoalitionResult(offers.player(1), 2);
    // b leaves the race, so its relation stays at 50 and the answer 2 is kept.
    offers.player(1)->withdrawn = true;
    offers.runDay("applyCoalitionResults");
    EXPECT_EQ(offers.leader(0)->relations->GetRelation(offers.player(1)), 50);
    EXPECT_EQ(offers.leader(0)->relations->GetCoalitionResult(offers.player(1)), 2);
}

TEST(Offers, TheChanceOfAcceptanceFollowsTheItemsOnTheTable)
{
    OfferGame offers(true);
    TGameXml& game = offers.game();
    // With primaries on, a's two candidates are players 0 and 1, b is player 2 and c is player 3.
    ASSERT_EQ(game.getPlayerCount(), 4);
    TLeader* a0 = offers.leader(0);
    TLeader* b = offers.leader(2);
    TLeader* c = offers.leader(3);
    // The "only candidate of its party" case below relies on c's party having one leader.
    ASSERT_EQ(c->party->leaders.size(), 1u);
    auto chance = [&](TLeader* from, TLeader* to, int offered, int requested, bool mateOffered,
                      bool withdrawalOffered, bool mateRequested) {
        // The lambda leaves four flags fixed at false and exposes only the mate and withdrawal
        // items.
        return game.getOfferAcceptanceChance(from, to, offered, requested, false, false, false, withdrawalOffered,
                                             false, mateOffered, mateRequested);
    };
    EXPECT_EQ(chance(a0, b, 5, 2, false, false, false), 100) << "a gift of points";
    EXPECT_EQ(chance(a0, b, 0, 0, false, true, false), 100) << "a withdrawal for nothing";
    EXPECT_EQ(chance(a0, c, 0, 0, true, false, false), 0) << "the only candidate of its party";
    // Whoever of b and c is not first in a's general poll offers the place bare.
    const TSeats* aPoll = offers.player(0)->GetPrivatePoll()->GetUnitRecord(nullptr);
    ASSERT_NE(aPoll, nullptr);
    // Whichever of b and c is not ranked 1 in a's poll is the one that offers.
    TLeader* notFirst = aPoll->GetRank(b) != 1 ? b : c;
    EXPECT_EQ(chance(notFirst, a0, 0, 0, true, false, false), -100) << "the place offered while not first";
    // b gets a0 as running mate, so c's request for that place must get 0.
    offers.player(2)->SetViceLeader(a0->MakeViceLeader());
    EXPECT_EQ(chance(c, b, 0, 0, false, false, true), 0) << "b already has a running mate";

    // The short rule: standing, difficulty and relations, without a bound.
    game.setRelationsBoth(a0, b, 1);
    std::vector<int> byDifficulty;
    for (int difficulty = 0; difficulty <= 2; ++difficulty) {
        game.computerDifficulty = difficulty;
        // The one item set here is the third flag after the PIP counts, which the lambda always
        // leaves false.
        byDifficulty.push_back(game.getOfferAcceptanceChance(a0, b, 0, 0, false, false, true, false, false, false,
                                                             false));
    }
    EXPECT_LT(byDifficulty[0], -100);
    // Each step of difficulty lowers the chance: if difficulty 0 gave -120, then 1 gives -130 and
    // 2 gives -145.
    EXPECT_EQ(byDifficulty[0] - byDifficulty[1], 10);
    EXPECT_EQ(byDifficulty[0] - byDifficulty[2], 25);
}

TEST(Offers, TheStandingScoreMeasuresTheDistanceToTheFrontRunner)
{
    OfferGame offers(true);
    TGameXml& game = offers.game();
    TPlayer* first = offers.player(0);
    TPlayer* second = offers.player(1);
    TSeats* nation = first->GetPrimariesPoll()->GetUnitRecord(nullptr);
    ASSERT_NE(nation, nullptr);
    // The first candidate has 10 national seats and the second none.
    nation->SetSeats(10, first->leader.get());
    nation->SetSeats(0, second->leader.get());
    // Copying the first poll into the second makes both candidates see the same standings.
    second->GetPrimariesPoll()->Assign(*first->GetPrimariesPoll());
    EXPECT_EQ(game.getPrimariesStandingScore(first), -1000.0) << "the front-runner itself";
    // No contest decided yet: the front-runner has no delegates, so the trailer is held at -50.
    EXPECT_EQ(game.getPrimariesStandingScore(second), -50.0);
    // A party of one has nobody in second place.
    EXPECT_EQ(game.getPrimariesStandingScore(offers.player(3)), -1000.0);
}

TEST(Offers, EachOfferIsSettledOnceOnTheFirstDays)
{
    OfferGame offers;
    TGameXml& game = offers.game();
    TLeader* a = offers.leader(0);
    TLeader* b = offers.leader(1);
    TLeader* c = offers.leader(2);
    for (TLeader* leader : {a, b, c})
        leader->relations->AddTransfer(leader, 10);
    const int ownA = a->relations->GetTransfer(a);
    const int ownC = c->relations->GetTransfer(c);
    // Starting at 50 lets the accepted gift show as a rise to 70.
    game.setRelationsBoth(b, c, 50);
    // a (human) offers b a pact and 3 points; b refuses (a failed roll): the points come back.
    TOffer* refused = MakeOffer(a, b, 3, 0, true);
    // b offers c a gift of 4 points: certain, carried out, then gone.
    MakeOffer(b, c, 4, 0);
    // c offers a (human) 2 points, and a has not accepted: refused, points back, gone.
    MakeOffer(c, a, 2, 0);
    {
        // The computer recipients roll in offer order: kFail refuses a's pact, and 0 serves b's
        // gift. The human a draws nothing, so Left() reaching 0 shows that exactly two rolls were
        // taken.
        ScriptedRandom random({kFail, 0});
        offers.runDay("decideOffers");
        EXPECT_EQ(random.Left(), 0);
    }
    EXPECT_EQ(refused->state, TOffer::kRejected);
    // The 3 points a offered return to a's own ledger.
    EXPECT_EQ(a->relations->GetTransfer(a), ownA + 3);
    EXPECT_EQ(c->relations->GetTransfer(b), 4);
    // The accepted 4-point gift raised b's relation with c from 50 to 70.
    EXPECT_EQ(b->relations->GetRelation(offers.player(2)), 70);
    EXPECT_EQ(c->relations->GetTransfer(c), ownC + 2);
    // a's refused offer stays listed; the offers of b and c are removed once settled.
    EXPECT_EQ(a->relations->getOfferCount(), 1);
    EXPECT_EQ(b->relations->getOfferCount(), 0);
    EXPECT_EQ(c->relations->getOfferCount(), 0);
    {
        // The next first day draws nothing and changes nothing.
        ScriptedRandom random;
        offers.runDay("decideOffers");
    }
    EXPECT_EQ(a->relations->GetTransfer(a), ownA + 3);
    EXPECT_EQ(c->relations->GetTransfer(b), 4);
    EXPECT_EQ(b->relations->GetRelation(offers.player(2)), 70);
    EXPECT_EQ(c->relations->GetTransfer(c), ownC + 2);

    // The settled mark stays through the offer's record.
    StringList lines;
    refused->Save(lines);
    TOffer loaded;
    loaded.Load(lines, 0, game.getParties());
    // reserved carries the settled mark, and it survives the Save/Load round trip as 1.
    EXPECT_EQ(loaded.reserved, 1);
    EXPECT_EQ(loaded.state, TOffer::kRejected);
}

TEST(Offers, AnOfferIsRefusedOnceEitherSideHasLeftTheRace)
{
    OfferGame offers;
    TLeader* a = offers.leader(0);
    TLeader* b = offers.leader(1);
    TLeader* c = offers.leader(2);
    const int ownB = b->relations->GetTransfer(b);
    // Accepted by the human a, but b has left the race since.
    TOffer* accepted = MakeOffer(b, a, 0, 0, false, false, false, true);
    accepted->state = TOffer::kAccepted;
    // To the computer c from b: the roll is drawn even at chance 0, and succeeds in vain.
    MakeOffer(b, c, 5, 0);
    // b leaves the race only after both offers are on the table.
    offers.player(1)->withdrawn = true;
    // One draw, for c's roll. The offer is still refused because b has left.
    ScriptedRandom random({0});
    offers.runDay("decideOffers");
    EXPECT_EQ(random.Left(), 0);
    // b's 5 offered points return to b, and c's ledger gets none.
    EXPECT_EQ(b->relations->GetTransfer(b), ownB + 5);
    EXPECT_EQ(c->relations->GetTransfer(b), 0);
    EXPECT_EQ(b->relations->getOfferCount(), 0);
    // The accepted withdrawal is not carried out, so a stays in the race.
    EXPECT_FALSE(offers.player(0)->withdrawn);
}

TEST(Offers, PointsAndAPactChangeLedgersRelationsThemesAndAds)
{
    OfferGame offers;
    TGameXml& game = offers.game();
    TLeader* a = offers.leader(0);
    TLeader* b = offers.leader(1);
    // Relations start at 40, so the accepted pact's +10 must give 50 on both sides.
    game.setRelationsBoth(a, b, 40);
    Theme* theme = offers.player(0)->GetTheme();
    ASSERT_NE(theme, nullptr);
    // b holds slot 0 of a's theme and c holds slot 1. Only b's slot passes to a.
    theme->SetSlotWho(offers.player(1), 0);
    theme->SetSlotWho(offers.player(2), 1);
    const int ownB = b->relations->GetTransfer(b);
    // a offers 2 points and asks for 6, with a pact.
    TOffer* offer = MakeOffer(a, b, 2, 6, true);
    game.executeOffer(offer);
    // The requested 6 move from b's own ledger to a's entry for b, and a's 2 land in b's entry for
    // a.
    EXPECT_EQ(a->relations->GetTransfer(b), 6);
    EXPECT_EQ(b->relations->GetTransfer(b), ownB - 6);
    EXPECT_EQ(b->relations->GetTransfer(a), 2);
    EXPECT_EQ(a->relations->GetRelation(offers.player(1)), 50);
    EXPECT_EQ(b->relations->GetRelation(offers.player(0)), 50);
    ASSERT_NE(a->relations->GetPactTimer(b), nullptr);
    ASSERT_NE(b->relations->GetPactTimer(a), nullptr);
    // Each side gets a pact timer of 20 turns.
    EXPECT_EQ(a->relations->GetPactTimer(b)->turnsLeft, 20);
    EXPECT_EQ(b->relations->GetPactTimer(a)->turnsLeft, 20);
    EXPECT_EQ(theme->GetSlotWho(0), offers.player(0));
    EXPECT_EQ(theme->GetSlotWho(1), offers.player(2));
    EXPECT_EQ(offer->state, TOffer::kAccepted);
    // An executed offer is also marked accepted and settled, without going through decideOffers.
    EXPECT_EQ(offer->reserved, 1);
}

TEST(Offers, LeavingTheRaceMakesTheNewsAndHandsOverTheCampaign)
{
    struct Case {
        const char* name;
        bool mateOffered, mateRequested, endorsementOffered, endorsementRequested, withdrawalOffered;
        int leaver;    // player index leaving the race
        int subject;   // story subject
        std::string headline;  // F = a's last name, T = b's
        int effect;
        bool handOver;
    };
    OfferGame names;
    const std::string f = names.leader(0)->lastName;
    const std::string t = names.leader(1)->lastName;
    const Case cases[] = {
        {"running mate offered", true, false, false, false, false, 1, 0,
         t + " Becomes " + f + "'s Vice-Presidential Candidate", 1, false},
        {"running mate requested", false, true, false, false, false, 0, 1,
         f + " Becomes " + t + "'s Vice-Presidential Candidate", 1, true},
        {"endorsement offered", false, false, true, false, false, 0, 1, f + " Endorses " + t + ", Withdraws from Race",
         1, false},
        {"endorsement requested", false, false, false, true, false, 1, 0,
         t + " Endorses " + f + ", Withdraws from Race", 1, false},
        {"withdrawal offered", false, false, false, false, true, 0, 0, f + " Withdraws from Race", -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OfferGame offers;
        TGameXml& game = offers.game();
        TLeader* leaver = offers.leader(c.leaver);
        // Both values are fixed so every case starts from the same leaver.
        leaver->howWellKnown = 5;
        leaver->commandStrength = 4.0;
        const bool mate = c.mateOffered || c.mateRequested;
        // The gainer is the other one of players 0 and 1: 1 - leaver maps 0 to 1 and 1 to 0.
        TPlayer* gainer = offers.player(1 - c.leaver);
        // An old running mate goes back to the pool.
        gainer->SetViceLeader(offers.leader(2)->MakeViceLeader());
        TParty* oldMateParty = offers.leader(2)->party;
        TParty* leaverParty = leaver->party;
        const int oldMatePool = oldMateParty->GetViceLeaderCount();
        const int leaverPool = leaverParty->GetViceLeaderCount();
        const int humanPopUps = offers.player(0)->GetMessageCount();
        TNewsBox* news = game.getTodaysNews();
        const int before = news->GetCount();
        // The items land in MakeOffer's positional order; withdrawalRequested keeps its default,
        // false.
        TOffer* offer = MakeOffer(offers.leader(0), offers.leader(1), 0, 0, false, c.mateOffered, c.endorsementOffered,
                                  c.withdrawalOffered, c.mateRequested, c.endorsementRequested);
        game.executeOffer(offer);
        EXPECT_TRUE(offers.player(c.leaver)->withdrawn);
        EXPECT_FALSE(gainer->withdrawn);
        ASSERT_EQ(news->GetCount(), before + 1);
        const TNewsStory* story = news->GetStory(before);
        EXPECT_EQ(story->text, c.headline);
        EXPECT_EQ(story->player, offers.player(c.subject));
        EXPECT_EQ(story->days, 4);
        // +1 when the leaver joins or endorses the other side, -1 for a bare withdrawal.
        EXPECT_EQ(story->effect, c.effect);
        // Pop-ups reach the human a only.
        EXPECT_EQ(offers.player(0)->GetMessageCount(), humanPopUps + 1);
        EXPECT_EQ(offers.player(1)->GetMessageCount(), 0);
        if (mate) {
            // Taking the place makes a vice leader from the leaver, owned by the gainer, and
            // applies the gainer's bonuses.
            ASSERT_NE(gainer->GetViceLeader(), nullptr);
            EXPECT_EQ(gainer->GetViceLeader()->lastName, leaver->lastName);
            EXPECT_EQ(gainer->GetViceLeader()->owner, gainer);
            EXPECT_EQ(oldMateParty->GetViceLeaderCount(), oldMatePool + 1);
            EXPECT_TRUE(gainer->bonusesApplied);
        } else {
            // Without a mate item, the leaver joins its own party's vice-leader pool.
            EXPECT_EQ(leaverParty->GetViceLeaderCount(), leaverPool + 1);
        }
        // Only the case where the human a becomes b's running mate sets the mark.
        EXPECT_EQ(offers.player(1)->handOverMark, c.handOver);
    }
}

TEST(Offers, AComputerCandidateConsidersOffersOnlyOnFirstDaysWellBeforeItsConvention)
{
    OfferGame offers(true);
    TGameXml& game = offers.game();
    // The trailing candidate of party a.
    TPlayer* trailer = offers.player(0);
    const TSeats* nation = trailer->GetPrimariesPoll()->GetUnitRecord(nullptr);
    ASSERT_NE(nation, nullptr);
    // If player 0 leads the national primaries poll, the trailer is player 1.
    if (nation->GetCandidateAtRank(1) == trailer->leader.get())
        trailer = offers.player(1);
    TConvention* convention = trailer->leader->party->GetConvention();
    ASSERT_NE(convention, nullptr);

    struct Case {
        const char* name;
        bool primaries;
        int dayIndex;
        int player;  // -1 the trailer
        int daysToConvention;
        int draws;
    };
    const Case cases[] = {
        {"eight days ahead: the standing roll is drawn", true, 0, -1, 8, 1},
        {"seven days ahead", true, 0, -1, 7, 0},
        {"not a first day", true, 1, -1, 8, 0},
        {"a party of one", true, 0, 3, 8, 0},
        {"primaries off", false, 0, -1, 8, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TPlayer* player = c.player < 0 ? trailer : offers.player(c.player);
        game.switches.primaries = c.primaries;
        game.dayIndex = c.dayIndex;
        // The date is set relative to today, so the threshold lies between 7 days (nothing drawn)
        // and 8 days (one draw).
        convention->startDate = game.getCurrentDate() + c.daysToConvention;
        // The player's own party's convention is moved too, which matters for the party of one,
        // player 3.
        if (TConvention* own = player->leader->party->GetConvention())
            own->startDate = game.getCurrentDate() + c.daysToConvention;
        const int offersBefore = player->leader->relations->getOfferCount();
        // Trailing with no contest decided holds the standing at -50 or below: the roll fails.
        ScriptedRandom random(std::vector<int>(static_cast<size_t>(c.draws), 0));
        game.aiConsiderOffers(player);
        EXPECT_EQ(random.Draws(), c.draws);
        EXPECT_EQ(player->leader->relations->getOfferCount(), offersBefore);
    }
    game.dayIndex = 0;
}
