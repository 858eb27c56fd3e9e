// Offers between candidates: the chance of acceptance, the first-day decision that settles each
// offer once, what an accepted offer does, and the coalition answers.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "game/MiniGame.h"
#include "data/campaign/AdBox.h"
#include "data/campaign/AdCampaign.h"
#include "data/units/Convention.h"
#include "data/Issue.h"
#include "data/units/ElectionEvent.h"
#include "data/Leader.h"
#include "data/events/News.h"
#include "data/Offer.h"
#include "data/Party.h"
#include "data/units/Percentages.h"
#include "data/Player.h"
#include "data/units/PoliticalUnit.h"
#include "data/units/PollData.h"
#include "data/Relations.h"
#include "data/units/Seats.h"
#include "data/campaign/Theme.h"
#include "data/ViceLeader.h"
#include "game/GameXml.h"
#include "support/TestSupport.h"

namespace {

// Mini with a (human), b and c (computer), primaries off: one-day turns, every day a first day.
// With primaries on, party a has two candidates and b is the human.
struct OfferGame {
    explicit OfferGame(bool primaries = false)
    {
        GameSetupChoices choices;
        choices.partyStatus = {{"pa", primaries ? "computer" : "human"}, {"pb", primaries ? "human" : "computer"},
                               {"pc", "computer"}};
        choices.primariesOn = primaries;
        mini = std::make_unique<MiniGame>(FileEdits{}, choices);
        game().startGame();
        game().nextPlayer();
        game().daysPerTurn = 1;
    }
    TGameXml& game() const { return *mini->game; }
    TPlayer* player(int i) const { return game().getPlayer(i); }
    TLeader* leader(int i) const { return player(i)->leader.get(); }
    void runDay(const std::string& step) const
    {
        game().setTurnStepObserver([step](const char*, const char* name) { return step == name; });
        game().nextPlayer();
    }
    std::unique_ptr<MiniGame> mini;
};

// An offer from one candidate to another with the items named; offered PIPs come from the
// offering candidate's own points.
TOffer* MakeOffer(TLeader* from, TLeader* to, int pipsOffered, int pipsRequested, bool pact = false,
                  bool mateOffered = false, bool endorsementOffered = false, bool withdrawalOffered = false,
                  bool mateRequested = false, bool endorsementRequested = false, bool withdrawalRequested = false)
{
    TNumberList<int> pips;
    if (pipsOffered > 0)
        pips.Add(pipsOffered, from);
    auto* offer = new TOffer(from, to, pips, pipsRequested, pact, mateOffered, endorsementOffered, withdrawalOffered,
                             false, mateRequested, endorsementRequested, withdrawalRequested);
    from->relations->AddOffer(offer);
    return offer;
}

}  // namespace

TEST(Offers, CoalitionAnswersChangeRelationsOnceAndMakeTheNews)
{
    struct Case {
        int result, change;
        std::string headline;  // A = a's last name, B = b's
    };
    OfferGame names;
    const std::string a = names.leader(0)->lastName;
    const std::string b = names.leader(1)->lastName;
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
        game.setRelationsBoth(offers.leader(0), offers.leader(1), 50);
        offers.leader(0)->relations->SetCoalitionResult(offers.player(1), c.result);
        TNewsBox* news = game.getTodaysNews();
        const int before = news->GetCount();
        offers.runDay("applyCoalitionResults");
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
    offers.player(1)->withdrawn = true;
    offers.runDay("applyCoalitionResults");
    EXPECT_EQ(offers.leader(0)->relations->GetRelation(offers.player(1)), 50);
    EXPECT_EQ(offers.leader(0)->relations->GetCoalitionResult(offers.player(1)), 2);
}

TEST(Offers, TheChanceOfAcceptanceFollowsTheItemsOnTheTable)
{
    OfferGame offers(true);
    TGameXml& game = offers.game();
    ASSERT_EQ(game.getPlayerCount(), 4);
    TLeader* a0 = offers.leader(0);
    TLeader* b = offers.leader(2);
    TLeader* c = offers.leader(3);
    ASSERT_EQ(c->party->leaders.size(), 1u);
    auto chance = [&](TLeader* from, TLeader* to, int offered, int requested, bool mateOffered,
                      bool withdrawalOffered, bool mateRequested) {
        return game.getOfferAcceptanceChance(from, to, offered, requested, false, false, false, withdrawalOffered,
                                             false, mateOffered, mateRequested);
    };
    EXPECT_EQ(chance(a0, b, 5, 2, false, false, false), 100) << "a gift of points";
    EXPECT_EQ(chance(a0, b, 0, 0, false, true, false), 100) << "a withdrawal for nothing";
    EXPECT_EQ(chance(a0, c, 0, 0, true, false, false), 0) << "the only candidate of its party";
    // Whoever of b and c is not first in a's general poll offers the place bare.
    const TSeats* aPoll = offers.player(0)->GetPrivatePoll()->GetUnitRecord(nullptr);
    ASSERT_NE(aPoll, nullptr);
    TLeader* notFirst = aPoll->GetRank(b) != 1 ? b : c;
    EXPECT_EQ(chance(notFirst, a0, 0, 0, true, false, false), -100) << "the place offered while not first";
    offers.player(2)->SetViceLeader(a0->MakeViceLeader());
    EXPECT_EQ(chance(c, b, 0, 0, false, false, true), 0) << "b already has a running mate";

    // The short rule: standing, difficulty and relations, without a bound.
    game.setRelationsBoth(a0, b, 1);
    std::vector<int> byDifficulty;
    for (int difficulty = 0; difficulty <= 2; ++difficulty) {
        game.computerDifficulty = difficulty;
        byDifficulty.push_back(game.getOfferAcceptanceChance(a0, b, 0, 0, false, false, true, false, false, false,
                                                             false));
    }
    EXPECT_LT(byDifficulty[0], -100);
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
    nation->SetSeats(10, first->leader.get());
    nation->SetSeats(0, second->leader.get());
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
    game.setRelationsBoth(b, c, 50);
    // a (human) offers b a pact and 3 points; b refuses (a failed roll): the points come back.
    TOffer* refused = MakeOffer(a, b, 3, 0, true);
    // b offers c a gift of 4 points: certain, carried out, then gone.
    MakeOffer(b, c, 4, 0);
    // c offers a (human) 2 points, and a has not accepted: refused, points back, gone.
    MakeOffer(c, a, 2, 0);
    {
        ScriptedRandom random({kNo, 0});
        offers.runDay("decideOffers");
        EXPECT_EQ(random.Left(), 0);
    }
    EXPECT_EQ(refused->state, TOffer::kRejected);
    EXPECT_EQ(a->relations->GetTransfer(a), ownA + 3);
    EXPECT_EQ(c->relations->GetTransfer(b), 4);
    EXPECT_EQ(b->relations->GetRelation(offers.player(2)), 70);
    EXPECT_EQ(c->relations->GetTransfer(c), ownC + 2);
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
    offers.player(1)->withdrawn = true;
    ScriptedRandom random({0});
    offers.runDay("decideOffers");
    EXPECT_EQ(random.Left(), 0);
    EXPECT_EQ(b->relations->GetTransfer(b), ownB + 5);
    EXPECT_EQ(c->relations->GetTransfer(b), 0);
    EXPECT_EQ(b->relations->getOfferCount(), 0);
    EXPECT_FALSE(offers.player(0)->withdrawn);
}

TEST(Offers, PointsAndAPactChangeLedgersRelationsThemesAndAds)
{
    OfferGame offers;
    TGameXml& game = offers.game();
    TLeader* a = offers.leader(0);
    TLeader* b = offers.leader(1);
    game.setRelationsBoth(a, b, 40);
    Theme* theme = offers.player(0)->GetTheme();
    ASSERT_NE(theme, nullptr);
    theme->SetSlotWho(offers.player(1), 0);
    theme->SetSlotWho(offers.player(2), 1);
    const int ownB = b->relations->GetTransfer(b);
    TOffer* offer = MakeOffer(a, b, 2, 6, true);
    game.executeOffer(offer);
    EXPECT_EQ(a->relations->GetTransfer(b), 6);
    EXPECT_EQ(b->relations->GetTransfer(b), ownB - 6);
    EXPECT_EQ(b->relations->GetTransfer(a), 2);
    EXPECT_EQ(a->relations->GetRelation(offers.player(1)), 50);
    EXPECT_EQ(b->relations->GetRelation(offers.player(0)), 50);
    ASSERT_NE(a->relations->GetPactTimer(b), nullptr);
    ASSERT_NE(b->relations->GetPactTimer(a), nullptr);
    EXPECT_EQ(a->relations->GetPactTimer(b)->turnsLeft, 20);
    EXPECT_EQ(b->relations->GetPactTimer(a)->turnsLeft, 20);
    EXPECT_EQ(theme->GetSlotWho(0), offers.player(0));
    EXPECT_EQ(theme->GetSlotWho(1), offers.player(2));
    EXPECT_EQ(offer->state, TOffer::kAccepted);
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
        leaver->howWellKnown = 5;
        leaver->commandStrength = 4.0;
        const bool mate = c.mateOffered || c.mateRequested;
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
        EXPECT_EQ(story->effect, c.effect);
        // Pop-ups reach the human a only.
        EXPECT_EQ(offers.player(0)->GetMessageCount(), humanPopUps + 1);
        EXPECT_EQ(offers.player(1)->GetMessageCount(), 0);
        if (mate) {
            ASSERT_NE(gainer->GetViceLeader(), nullptr);
            EXPECT_EQ(gainer->GetViceLeader()->lastName, leaver->lastName);
            EXPECT_EQ(gainer->GetViceLeader()->owner, gainer);
            EXPECT_EQ(oldMateParty->GetViceLeaderCount(), oldMatePool + 1);
            EXPECT_TRUE(gainer->bonusesApplied);
        } else {
            EXPECT_EQ(leaverParty->GetViceLeaderCount(), leaverPool + 1);
        }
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
        convention->startDate = game.getCurrentDate() + c.daysToConvention;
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

TEST(Offers, APactCostsLittleWithACandidateWhoseCauseIsHopeless)
{
    // b weighs a's pact from its general poll: ranked by seats, behind the leader by percentage
    // points, with the turns left to election day. Hopeless: not first and turns + 5 below half
    // the gap. A pact then costs 10, else 45 less a quarter of the relation.
    struct Case {
        const char* name;
        int rank;
        int behind;
        int daysLeft;
        int chance;
    };
    const Case cases[] = {
        {"second, 16 behind, 2 turns left", 2, 16, 2, -10},
        {"second, 15 behind", 2, 15, 2, -45 + 40 / 4},
        {"second, 16 behind, 3 turns left", 2, 16, 3, -45 + 40 / 4},
        {"first", 1, 16, 2, -45 + 40 / 4},
        {"third", 3, 0, 50, -10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OfferGame offers;
        TGameXml& game = offers.game();
        TLeader* a = offers.leader(0);
        TLeader* b = offers.leader(1);
        TLeader* other = offers.leader(2);
        game.setRelationsBoth(a, b, 40);
        // One-day turns of the general election.
        game.dates.generalElectionStart = game.dates.current;
        game.dates.election = game.dates.current + c.daysLeft;
        ASSERT_EQ(game.turnsUntilUnitDate(nullptr), c.daysLeft);

        TPollData* poll = offers.player(1)->GetPrivatePoll();
        TSeats* nation = poll->GetUnitRecord(nullptr);
        ASSERT_NE(nation, nullptr);
        // Seats give the ranks.
        const int seatsOfB[] = {0, 30, 20, 5};
        nation->SetSeats(25, other);
        nation->SetSeats(seatsOfB[c.rank], b);
        nation->SetSeats(c.rank == 3 ? 8 : 1, a);
        ASSERT_EQ(nation->GetRank(b), c.rank);
        // Votes give the gap: the leader 50 percent, b 50 - behind, a the rest.
        TPercentages* table = poll->GetPercentages(nullptr);
        TLeader* leader = c.rank == 1 ? b : other;
        TLeader* trailer = c.rank == 1 ? other : b;
        table->ClearForRefill({a, b, other});
        table->AddFirstPreference(500.0, leader, TPercentages::kCommitted);
        table->AddFirstPreference(10.0 * (50 - c.behind), trailer, TPercentages::kCommitted);
        table->AddFirstPreference(10.0 * c.behind, a, TPercentages::kCommitted);
        table->Recount();
        ASSERT_NEAR(std::fabs(table->GetHowMuchAhead(b, -1)), c.behind, 1e-9);

        EXPECT_EQ(game.getOfferAcceptanceChance(a, b, 0, 0, true, false, false, false, false, false, false),
                  c.chance);
    }
}

namespace {

// Party a gets a third candidate "la3" (Ada Archer), a copy of la2, so that a candidate of a can
// trail both the front-runner and the runner-up.
TextEdits thirdAlphaCandidate()
{
    std::ifstream in(std::string(QUORVANE_TEST_GAME_DIR) + "/scenarios/mini/parties.xml", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    const std::string parties = text.str();
    const size_t from = parties.find("<leader id=\"la2\">");
    const size_t to = parties.find("</leader>", from) + std::string("</leader>").size();
    const std::string la2 = parties.substr(from, to - from);
    const std::string la3 = ApplyEdits(la2, {{"<leader id=\"la2\">", "<leader id=\"la3\">"},
                                             {"<firstname>Abe</firstname>", "<firstname>Ada</firstname>"},
                                             {"<lastname>Ashby</lastname>", "<lastname>Archer</lastname>"}});
    return {{la2, la2 + "\n      " + la3}};
}

// Primaries on, party a's three candidates computer-played, b human. The candidate under test
// reads its primaries poll: the front-runner A with 20 of 40 delegates, all from one contest held,
// and the runner-up B; everyone stands at the same place and gets on well.
struct PrimariesOffers {
    PrimariesOffers()
    {
        GameSetupChoices choices;
        choices.partyStatus = {{"pa", "computer"}, {"pb", "human"}, {"pc", "computer"}};
        choices.primariesOn = true;
        mini = std::make_unique<MiniGame>(FileEdits{{"parties.xml", thirdAlphaCandidate()}}, choices);
        game().startGame();
        game().nextPlayer();
        game().dayIndex = 0;
        for (int i = 0; i < game().getPlayerCount(); ++i) {
            TLeader* leader = game().getPlayer(i)->leader.get();
            if (leader->party->id == "pa")
                alpha.push_back(game().getPlayer(i));
            for (int k = 0; k < leader->getPlatformCount(); ++k)
                leader->GetIssuePosition(k)->position = 4;
        }
        for (TPlayer* x : alpha)
            for (TPlayer* y : alpha)
                if (x != y)
                    game().setRelationsBoth(x->leader.get(), y->leader.get(), 60);
        alpha[0]->leader->party->GetConvention()->startDate = game().getCurrentDate() + 30.0;
    }
    TGameXml& game() const { return *mini->game; }
    // P's poll: A's delegates nationally and in the one contest held, B's and P's nationally.
    void setDelegates(TPlayer* p, TPlayer* a, TPlayer* b, int ofA, int ofB, int ofP) const
    {
        TPollData* poll = p->GetPrimariesPoll();
        TSeats* nation = poll->GetUnitRecord(nullptr);
        nation->numberOfSeats = 40;
        nation->SetSeats(ofA, a->leader.get());
        nation->SetSeats(ofB, b->leader.get());
        if (p != b)
            nation->SetSeats(ofP, p->leader.get());
        for (int i = 0; i < poll->GetRecordCount(); ++i) {
            TSeats* record = poll->GetRecord(i);
            if (record && record->election && record->election->unit &&
                record->election->unit->kind != TPoliticalUnit::kAbstract) {
                record->election->resolved = true;
                record->SetSeats(ofA, a->leader.get());
                break;
            }
        }
    }
    std::unique_ptr<MiniGame> mini;
    std::vector<TPlayer*> alpha;
};

}  // namespace

TEST(Offers, AComputerCandidateBehindInItsPrimariesOffersItsEndorsementOrItsWithdrawal)
{
    enum Who { kA, kB, kNobody };
    struct Case {
        const char* name;
        bool pIsB;
        bool humanA;
        int ofA, ofB;            // national delegates; A's are also its whole count (need 21)
        bool aFar, aCold;        // A too far on the spectrum, or relations with A at 40
        bool bFar;
        std::vector<int> draws;  // after the standing roll, which passes
        Who to;
        bool endorsement;
    };
    const Case cases[] = {
        // P trails both.
        {"A endorsable", false, false, 20, 12, false, false, false, {}, kA, true},
        {"A cold, B close ahead and endorsable", false, false, 20, 12, false, true, false, {}, kB, true},
        {"A far, B at half of A's delegates", false, false, 20, 10, true, false, false, {}, kA, false},
        {"A cold, B far", false, false, 20, 12, false, true, true, {}, kA, false},
        {"A human: B instead", false, true, 20, 12, false, false, false, {}, kB, true},
        {"A human, B at half", false, true, 20, 10, false, false, false, {}, kA, false},
        // P is the runner-up of a computer front-runner.
        {"lead of 95", true, false, 20, 12, false, false, false, {}, kA, true},
        {"lead of 95, A cold", true, false, 20, 12, false, true, false, {}, kA, false},
        {"lead under 95, the 2 percent roll passes", true, false, 19, 12, false, false, false, {199}, kA, true},
        {"lead under 95, the roll fails", true, false, 19, 12, false, false, false, {200}, kNobody, false},
        // P is the runner-up of a human front-runner: only ever its withdrawal.
        {"human front-runner, the roll passes", true, true, 20, 12, false, false, false, {199}, kA, false},
        {"human front-runner, the roll fails", true, true, 20, 12, false, false, false, {200}, kNobody, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PrimariesOffers offers;
        TGameXml& game = offers.game();
        ASSERT_EQ(offers.alpha.size(), 3u);
        TPlayer* a = offers.alpha[0];
        TPlayer* b = offers.alpha[1];
        TPlayer* p = c.pIsB ? b : offers.alpha[2];
        offers.setDelegates(p, a, b, c.ofA, c.ofB, 0);
        if (c.humanA)
            a->type = 0;
        if (c.aFar)
            for (int k = 0; k < a->leader->getPlatformCount(); ++k)
                a->leader->GetIssuePosition(k)->position = 7;
        if (c.bFar)
            for (int k = 0; k < b->leader->getPlatformCount(); ++k)
                b->leader->GetIssuePosition(k)->position = 1;
        if (c.aCold)
            game.setRelationsBoth(p->leader.get(), a->leader.get(), 40);
        const double standing = game.getPrimariesStandingScore(p);
        ASSERT_GT(standing - (c.humanA ? 10 : 0), 1.0);
        ASSERT_LT(standing, 99.0);
        const int offersBefore = p->leader->relations->getOfferCount();

        ScriptedRandom random({0});
        for (int d : c.draws)
            random.Push(d);
        game.aiConsiderOffers(p);
        EXPECT_EQ(random.Left(), 0);
        if (c.to == kNobody) {
            EXPECT_EQ(p->leader->relations->getOfferCount(), offersBefore);
            continue;
        }
        ASSERT_EQ(p->leader->relations->getOfferCount(), offersBefore + 1);
        const TOffer* offer = p->leader->relations->GetOffer(offersBefore);
        EXPECT_EQ(offer->from, p->leader.get());
        EXPECT_EQ(offer->to, (c.to == kA ? a : b)->leader.get());
        EXPECT_EQ(offer->state, TOffer::kPending);
        EXPECT_EQ(offer->GetTotalOffered(), 0);
        EXPECT_EQ(offer->requestedPIPs, 0);
        EXPECT_EQ(offer->offered[TOffer::kEndorsement], c.endorsement);
        EXPECT_EQ(offer->offered[TOffer::kWithdrawal], !c.endorsement);
        for (int item : {TOffer::kPact, TOffer::kVicePresidency})
            EXPECT_FALSE(offer->offered[item]);
        for (int item : {TOffer::kEndorsement, TOffer::kWithdrawal, TOffer::kVicePresidency})
            EXPECT_FALSE(offer->requested[item]);
    }
}

TEST(Offers, AFrontRunnerWithAMajorityMakesATrailerMoreLikelyToGiveIn)
{
    // The standing roll: the standing score, 10 less with a human front-runner, and once the
    // front-runner holds a majority 20 more, 30 with a computer front-runner.
    struct Case {
        bool humanA;
        int ofA;  // 21 of 40 is a majority
        double bonus;
    };
    const Case cases[] = {{false, 21, 30.0}, {true, 21, 10.0}, {false, 20, 0.0}, {true, 20, -10.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.ofA) + (c.humanA ? " human" : " computer"));
        for (int beyond : {0, 1}) {
            PrimariesOffers offers;
            TGameXml& game = offers.game();
            TPlayer* a = offers.alpha[0];
            TPlayer* b = offers.alpha[1];
            TPlayer* p = offers.alpha[2];
            offers.setDelegates(p, a, b, c.ofA, 5, 2);
            if (c.humanA)
                a->type = 0;
            const double chance = game.getPrimariesStandingScore(p) + c.bonus;
            ASSERT_GT(chance, 1.0);
            ASSERT_LT(chance, 99.0);
            // The last draw that passes, and the first that fails.
            const int draw = static_cast<int>(std::ceil(chance * 100.0)) - 1 + beyond;
            ScriptedRandom random({draw});
            game.aiConsiderOffers(p);
            EXPECT_EQ(random.Left(), 0);
            EXPECT_EQ(p->leader->relations->getOfferCount(), beyond ? 0 : 1) << draw;
        }
    }
}
