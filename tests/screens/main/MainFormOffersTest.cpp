// The start-of-turn offers, the public funding question and the primaries' outcome on the
// fixture scenario, with the questions answered by the test.

#include "data/Offer.h"
#include "data/campaign/PolicySpeechesBox.h"
#include "data/Relations.h"
#include "screens/main/MainFormFixture.h"
#include "util/Numbers.h"

namespace {

// The currency symbol followed by the amount, built the same way the form builds the amounts in
// its questions and messages.
std::string money(const TGameXml& game, double amount)
{
    return game.getCurrencySymbol() + FormatNumber(amount, 0);
}

}  // namespace

TEST_F(MainFormTest, PublicFundingAsksAndSetsTheFundsByGrantFundsAndPartyFunds)
{
    auto form = formInGame();
    TPlayer* player = form->currentPlayer;
    TLeader& leader = *player->leader;
    TParty& party = *leader.party;
    const TGameXml& game = *form->game;
    // A grant of 0 asks nothing. Any other grant asks one question, and its wording depends on
    // whether the leader or the party has funds.
    const struct {
        double grant, funds, partyFunds;
        bool yes;
    } cases[] = {
        {0, 0, 0, true},       {0, 500, 300, false},    {1000, 0, 0, true},     {1000, 0, 0, false},
        {1000, 500, 0, false}, {1000, 0, 300, false},   {1000, 500, 300, true}, {1000, 500, 300, false},
    };
    for (const auto& c : cases) {
        party.blockGrant = c.grant;
        party.funds = c.partyFunds;
        leader.funds = c.funds;
        // Set again for each case because an accepted grant clears it.
        leader.mayFundraise = true;
        // Kept so that the funds change can be checked against the turn's net change.
        const double netBefore = leader.netChange;
        opener->answerYes = c.yes;
        opener->questions.clear();
        opener->messages.clear();
        const bool accepted = form->OfferPublicFunding(player);
        const std::string label = std::to_string(c.grant) + "/" + std::to_string(c.funds) + "/" +
                                  std::to_string(c.partyFunds) + (c.yes ? " yes" : " no");
        // Without a grant the party's funds are simply added and only a message is shown.
        if (c.grant == 0) {
            EXPECT_TRUE(opener->questions.empty()) << label;
            EXPECT_EQ(opener->messages, (StringList{"The " + party.name + " Party has " + money(game, c.partyFunds) +
                                                    " to begin with. You can also fundraise an unlimited amount."}))
                << label;
            EXPECT_FALSE(accepted);
            EXPECT_DOUBLE_EQ(leader.funds, c.funds + c.partyFunds) << label;
        } else {
            const std::string F = money(game, c.funds), P = money(game, c.partyFunds), B = money(game, c.grant);
            // A is added only when the leader has funds of their own.
            const std::string A = c.funds > 0 ? " and will not be able to spend any of your remaining funds from the primaries" : "";
            const std::string C = c.funds > 0 ? "continue to use the funds you currently have (" + F + ")" : "";
            const std::string D = c.partyFunds > 0 ? " receive party funds (" + P + ")" : "";
            // G lists what declining keeps. With funds 500 and party funds 300 it reads " If you
            // don't accept, you can continue to use the funds you currently have (F) and receive
            // party funds (P)."; with both 0 it is empty.
            const std::string G = C.empty() && D.empty()
                                      ? ""
                                      : " If you don't accept, you can " + C + (!C.empty() && !D.empty() ? " and" : "") + D + ".";
            ASSERT_EQ(opener->questions.size(), 1u) << label;
            EXPECT_EQ(opener->questions[0], leader.lastName + ", do you want to accept the federal block grant (" + B +
                                                ")? If you accept, you will not be able to fundraise additional amounts" +
                                                A + "." + G)
                << label;
            if (c.yes) {
                EXPECT_TRUE(accepted);
                // Accepting replaces both the leader's and the party's funds with the grant alone.
                EXPECT_DOUBLE_EQ(leader.funds, c.grant) << label;
                EXPECT_FALSE(leader.mayFundraise);
                EXPECT_EQ(opener->messages, (StringList{"Your funds have been set to " + B + "."}));
            } else {
                EXPECT_FALSE(accepted);
                // Declining keeps the leader's funds and adds the party's.
                EXPECT_DOUBLE_EQ(leader.funds, c.funds + c.partyFunds) << label;
                EXPECT_TRUE(leader.mayFundraise);
                EXPECT_EQ(opener->messages,
                          (StringList{"You have declined federal public funding. You can fundraise an unlimited amount in "
                                      "the general election" +
                                      std::string(c.funds > 0 ? ", and can carry over any of your remaining funds from the primaries" : "") +
                                      "." + (c.partyFunds > 0 ? " You also receive party funds (" + P + ")." : "")}))
                    << label;
            }
        }
        // Every change of the funds is booked in the turn's net change.
        EXPECT_DOUBLE_EQ(leader.netChange - netBefore, leader.funds - c.funds) << label;
    }
}

TEST_F(MainFormTest, TheResultsOfThePlayersOwnOffersAreToldOnceAndUnconsideredPointsGoBack)
{
    auto form = formInGame();
    TLeader* own = form->currentPlayer->leader.get();
    TLeader* other = form->game->getPlayer(1)->leader.get();
    ASSERT_NE(own->relations, nullptr);
    // One list of 7 points from the player, shared by all four offers made below.
    TNumberList<int> pips;
    pips.Add(7, own);
    auto offer = [&](int state, bool pact) {
        // Pact is the fifth argument. The offer is handed to the player's relations, and its
        // description is read after it has been added.
        auto* made = new TOffer(own, other, pips, 0, pact, false, false, false, false, false, false, false);
        made->state = state;
        own->relations->AddOffer(made);
        return made->GetDescription();
    };
    // State 3 is reported as accepted, 4 as rejected and 1 as not considered, as the expected
    // messages show.
    const std::string accepted = offer(3, true);
    const std::string acceptedShort = offer(3, false);
    const std::string rejected = offer(4, false);
    const std::string ignored = offer(1, false);
    const int before = own->relations->GetTransfer(own);
    opener->messages.clear();
    form->ShowOfferResults();
    // Only the pact offer gets the 20-turn sentence.
    EXPECT_EQ(opener->messages, (StringList{own->lastName + "'s " + accepted + " has been accepted. This will last for 20 turns.",
                                            own->lastName + "'s " + acceptedShort + " has been accepted.",
                                            own->lastName + "'s " + rejected + " has been rejected.",
                                            own->lastName + "'s " + ignored + " was not considered."}));
    // The net transfer rises by 7, one offer's points, and the list is left empty, so a second
    // call has nothing more to tell.
    EXPECT_EQ(own->relations->GetTransfer(own) - before, 7);
    EXPECT_EQ(own->relations->getOfferCount(), 0);
}

TEST_F(MainFormTest, OffersToThePlayerAreAskedOnceAndAnsweredByTheQuestion)
{
    auto form = formInGame();
    TLeader* own = form->currentPlayer->leader.get();
    TLeader* other = form->game->getPlayer(1)->leader.get();
    TNumberList<int> pips;
    pips.Add(3, other);
    // Both offers run from the other leader to the player with the same 3 points; only the first
    // is a pact.
    auto* pact = new TOffer(other, own, pips, 0, true, false, false, false, false, false, false, false);
    auto* plain = new TOffer(other, own, pips, 0, false, false, false, false, false, false, false, false);
    other->relations->AddOffer(pact);
    other->relations->AddOffer(plain);
    opener->answerYes = true;
    opener->questions.clear();
    // Each offer to the player becomes one question, and a yes answer sets the offer to accepted.
    form->AnswerOffers();
    ASSERT_EQ(opener->questions.size(), 2u);
    EXPECT_EQ(opener->questions[0], other->lastName + " has offered: " + pact->GetDescription() + " for 20 turns. " +
                                        " Do you wish to Accept?");
    EXPECT_EQ(opener->questions[1], other->lastName + " has offered: " + plain->GetDescription() + " Do you wish to Accept?");
    EXPECT_EQ(pact->state, TOffer::kAccepted);
    EXPECT_EQ(plain->state, TOffer::kAccepted);
    opener->questions.clear();
    form->AnswerOffers();
    EXPECT_TRUE(opener->questions.empty());  // answered offers wait for their maker's turn
}

TEST_F(MainFormTest, CoalitionOffersAreAnsweredOrRefusedWhenAlreadyInACoalition)
{
    auto form = formInGame();
    TPlayer* me = form->currentPlayer;
    TPlayer* other = form->game->getPlayer(1);
    TRelations* theirs = other->leader->relations;
    TRelations* mine = me->leader->relations;
    const std::string name = other->leader->party->name;

    // Both sides are reset each round, and status 1 on their side marks a pending offer to us.
    for (const bool yes : {true, false}) {
        mine->SetCoalition(other, false);
        theirs->SetCoalition(me, false);
        theirs->SetCoalitionStatus(me, 1);
        opener->answerYes = yes;
        opener->questions.clear();
        form->AnswerCoalitionOffers();
        EXPECT_EQ(opener->questions, (StringList{"The " + name +
                                                 " party has offered to enter into a formal coalition with us. Should we accept?"}));
        EXPECT_EQ(theirs->GetCoalitionStatus(me), 0);
        // Result 1 follows a yes and 2 a no; either way the status goes back to 0.
        EXPECT_EQ(theirs->GetCoalitionResult(me), yes ? 1 : 2);
        EXPECT_EQ(theirs->IsInCoalitionWith(me), yes);
        EXPECT_EQ(mine->IsInCoalitionWith(other), yes);
    }

    // Already in a coalition: refused without a question.
    mine->SetCoalition(other, true);
    theirs->SetCoalitionStatus(me, 1);
    opener->questions.clear();
    opener->messages.clear();
    form->AnswerCoalitionOffers();
    EXPECT_TRUE(opener->questions.empty());
    EXPECT_EQ(opener->messages, (StringList{"We must refuse the " + name +
                                            " party coalition offer because we are already in a coalition with another party."}));
    EXPECT_EQ(theirs->GetCoalitionStatus(me), 0);
    EXPECT_EQ(theirs->GetCoalitionResult(me), 0);

    // Withdrawing.
    theirs->SetCoalition(me, true);
    // Status -1 while in a coalition marks a withdrawal: result 3, and both sides end up out of
    // the coalition.
    theirs->SetCoalitionStatus(me, -1);
    opener->messages.clear();
    form->AnswerCoalitionOffers();
    EXPECT_EQ(opener->messages, (StringList{"The " + name + " party has withdrawn from our formal coalition!"}));
    EXPECT_EQ(theirs->GetCoalitionResult(me), 3);
    EXPECT_FALSE(theirs->IsInCoalitionWith(me));
    EXPECT_FALSE(mine->IsInCoalitionWith(other));
}

TEST_F(MainFormTest, ThePrimariesLoserIsAskedToTakeOverAComputerNomineeAndTheNomineeIsHandledOnce)
{
    auto form = formInGame();
    TPlayer* me = form->currentPlayer;
    TPlayer* other = form->game->getPlayer(1);
    form->game->switches.primaries = true;
    // Both candidates in the same party for this check.
    TParty* party = me->leader->party;
    TParty* otherParty = other->leader->party;
    other->leader->party = party;
    party->nominationDecided = true;
    other->leader->nominee = true;
    opener->answerYes = true;
    opener->questions.clear();
    // Yes: the loser leaves, and the turn is ended at once; the nominee's player is played by
    // the human from the hand-over on.
    EXPECT_FALSE(form->HandlePrimariesOutcome());
    ASSERT_FALSE(opener->questions.empty());
    EXPECT_EQ(opener->questions.front(), "You have lost the primaries election and will be deleted from the game. Would "
                                         "you like to continue playing as " +
                                             other->leader->firstName + " " + other->leader->lastName + "?");
    EXPECT_TRUE(me->withdrawn);
    ASSERT_TRUE(form->game);  // a human goes on
    // Either the nominee's player is marked for the hand-over or it is already a human (type 0).
    EXPECT_TRUE(other->handOverMark || other->type == 0);
    other->leader->party = otherParty;
}

TEST_F(MainFormTest, TheNomineeGainsPointsAndPaysTheRunningMatesCostOnce)
{
    auto form = formInGame();
    TPlayer* me = form->currentPlayer;
    TLeader& leader = *me->leader;
    form->game->switches.primaries = true;
    leader.party->nominationDecided = true;
    leader.nominee = true;
    leader.nominationHandled = false;
    leader.party->blockGrant = 0;
    // Recorded running-mate choice: 4 points and -100 energy, to be charged to this player.
    form->runningMateChoiceBy = me;
    form->runningMatePips = 4;
    form->runningMateEnergy = -100;
    const int pips = leader.relations->GetTransfer(&leader);
    const int energy = leader.energy;
    opener->messages.clear();
    EXPECT_TRUE(form->HandlePrimariesOutcome());
    EXPECT_TRUE(leader.nominationHandled);
    // The gain is 5 × commandStrength cut to an int, minus the 4 running-mate points; e.g.
    // commandStrength 2.5 gives 12 − 4 = 8.
    EXPECT_EQ(leader.relations->GetTransfer(&leader) - pips, static_cast<int>(5 * leader.commandStrength) - 4);
    EXPECT_EQ(leader.energy - energy, -100);
    // The cost is cleared so that it is paid only once.
    EXPECT_EQ(form->runningMatePips, 0);
    EXPECT_EQ(form->primariesView, 0);
    EXPECT_FALSE(opener->messages.empty());
    // Handled once.
    opener->messages.clear();
    // Since nominationHandled is now set, the call still returns true but shows nothing.
    EXPECT_TRUE(form->HandlePrimariesOutcome());
    EXPECT_TRUE(opener->messages.empty());
}

TEST_F(MainFormTest, ThePrimariesLoserWhoDeclinesLeavesAndWithNoHumanLeftTheStartScreenReturns)
{
    auto form = formInGame();
    TPlayer* me = form->currentPlayer;
    TPlayer* other = form->game->getPlayer(1);
    form->game->switches.primaries = true;
    TParty* party = me->leader->party;
    other->leader->party = party;
    party->nominationDecided = true;
    other->leader->nominee = true;
    // Declining removes the only human, so the game is dropped and the start forms open.
    opener->answerYes = false;
    opener->messages.clear();
    opener->log.clear();
    EXPECT_FALSE(form->HandlePrimariesOutcome());
    EXPECT_TRUE(contains(opener->messages, "Thanks for playing!"));
    EXPECT_EQ(form->game, nullptr);
    EXPECT_TRUE(contains(opener->log, "start forms"));
}
