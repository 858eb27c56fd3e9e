// The questions that open a turn when offers wait for the player, when the general election's
// public funding is to be settled, and when the player's party has decided its nomination.

#include <algorithm>
#include <cmath>

#include "data/Leader.h"
#include "data/events/News.h"
#include "data/Offer.h"
#include "data/Party.h"
#include "data/Player.h"
#include "data/campaign/PolicySpeechesBox.h"
#include "data/units/PollData.h"
#include "data/Relations.h"
#include "data/units/Seats.h"
#include "data/ViceLeader.h"
#include "game/GameXml.h"
#include "screens/main/MainForm.h"
#include "screens/main/ScreenOpener.h"
#include "util/Numbers.h"

namespace {

// A non-aggression pact is the one item that runs for a number of turns.
bool lastsTwentyTurns(const TOffer& offer)
{
    // A pact on either side of the offer makes the whole offer last twenty turns.
    return offer.offered[TOffer::kPact] || offer.requested[TOffer::kPact];
}

std::string partyName(const TPlayer* player)
{
    // Gives an empty name when the player, leader or party is missing.
    return player && player->leader && player->leader->party ? player->leader->party->name : "";
}

}  // namespace

// Reads each other player's coalition status toward the current player: 1 is an offer and -1 a
// withdrawal. The status is reset to 0 once handled, and a result code is left on their side: 0
// for an automatic refusal, 1 for accepted, 2 for refused and 3 for withdrawn.
void TmainForm::AnswerCoalitionOffers()
{
    TPlayer* player = currentPlayer;
    if (!game || !player || !player->leader || !player->leader->relations)
        return;
    TRelations* own = player->leader->relations;
    auto relationsOf = [](TPlayer* other) { return other && other->leader ? other->leader->relations : nullptr; };
    for (int j = 0; j < game->getPlayerCount(); ++j) {
        TPlayer* other = game->getPlayer(j);
        TRelations* theirs = relationsOf(other);
        if (other == player || !theirs)
            continue;
        const std::string name = partyName(other);
        const int status = theirs->GetCoalitionStatus(player);
        if (status == 1) {
            // While already in a coalition, an offer is refused without asking.
            if (own->HasCoalition()) {
                Opener().ShowMessage("We must refuse the " + name +
                                         " party coalition offer because we are already in a coalition with another party.",
                                     *this);
                theirs->SetCoalitionStatus(player, 0);
                theirs->SetCoalitionResult(player, 0);
                continue;
            }
            StringList others;
            // Lists the other parties whose offers are still pending. Statuses are cleared as the
            // loop goes, so with offers from A, B and C, the question about A names B and C, and
            // the one about B names only C.
            for (int k = 0; k < game->getPlayerCount(); ++k) {
                TPlayer* third = game->getPlayer(k);
                TRelations* thirdRelations = relationsOf(third);
                if (third != player && third != other && thirdRelations &&
                    thirdRelations->GetCoalitionStatus(player) == 1)
                    others.push_back(partyName(third));
            }
            std::string question = "The " + name + " party has offered to enter into a formal coalition with us. Should we accept?";
            if (!others.empty()) {
                // Singular or plural wording, depending on how many other offers there are.
                question += others.size() == 1
                                ? " (Note another party is also making a coalition offer to us this turn: "
                                : " (Note other parties are also making coalition offers to us this turn: ";
                for (size_t i = 0; i < others.size(); ++i)
                    question += (i ? ", " : "") + others[i];
                question += ")";
            }
            const bool yes = Opener().AskYesNo(question, *this);
            // The offer is cleared before the answer is applied, so it is not asked again.
            theirs->SetCoalitionStatus(player, 0);
            if (yes) {
                // Both sides record the coalition.
                theirs->SetCoalition(player, true);
                own->SetCoalition(other, true);
                theirs->SetCoalitionResult(player, 1);
            } else {
                theirs->SetCoalitionResult(player, 2);
            }
        } else if (status == -1) {
            // A withdrawal ends the coalition on both sides.
            Opener().ShowMessage("The " + name + " party has withdrawn from our formal coalition!", *this);
            theirs->SetCoalitionStatus(player, 0);
            theirs->SetCoalition(player, false);
            own->SetCoalition(other, false);
            theirs->SetCoalitionResult(player, 3);
        }
    }
}

// Removes and reports the player's own offers one at a time, always from index 0. The loop stops
// when none are left or when TakeOffer returns nothing.
void TmainForm::ShowOfferResults()
{
    TPlayer* player = currentPlayer;
    TLeader* leader = player ? player->leader.get() : nullptr;
    if (!leader || !leader->relations)
        return;
    TRelations* relations = leader->relations;
    while (relations->getOfferCount() > 0) {
        std::unique_ptr<TOffer> offer = relations->TakeOffer(0);
        if (!offer)
            break;
        // Uses the maker's last name, or the player's own when the offer has no maker.
        const std::string who = (offer->from ? offer->from->lastName : leader->lastName) + "'s " + offer->GetDescription();
        if (offer->state == TOffer::kAccepted) {
            Opener().ShowMessage(who + " has been accepted." + (lastsTwentyTurns(*offer) ? " This will last for 20 turns." : ""),
                                 *this);
        } else if (offer->state == TOffer::kRejected) {
            Opener().ShowMessage(who + " has been rejected.", *this);
        } else {
            // For an offer still open, each offered PIP amount is added as a transfer on the
            // maker's relations, keyed by the leader stored in the entry's tag.
            TLeader* from = offer->from ? offer->from : leader;
            if (from->relations)
                for (int i = 0; i < offer->offeredPIPs.Count(); ++i)
                    from->relations->AddTransfer(static_cast<TLeader*>(offer->offeredPIPs.GetTag(i)),
                                                 offer->offeredPIPs.GetValue(i));
            Opener().ShowMessage(who + " was not considered.", *this);
        }
    }
}

// Scans every player's relations, including the current player's own, for offers addressed to the
// current leader.
void TmainForm::AnswerOffers()
{
    TPlayer* player = currentPlayer;
    TLeader* target = player ? player->leader.get() : nullptr;
    if (!game || !target)
        return;
    for (int p = 0; p < game->getPlayerCount(); ++p) {
        TPlayer* other = game->getPlayer(p);
        TRelations* relations = other && other->leader ? other->leader->relations : nullptr;
        if (!relations)
            continue;
        for (int i = 0; i < relations->getOfferCount(); ++i) {
            TOffer* offer = relations->GetOffer(i);
            // Only open offers are asked about: an answered one waits for its maker's turn.
            if (!offer || offer->to != target || offer->state == TOffer::kAccepted || offer->state == TOffer::kRejected)
                continue;
            const std::string question = (offer->from ? offer->from->lastName : std::string()) + " has offered: " +
                                         offer->GetDescription() + (lastsTwentyTurns(*offer) ? " for 20 turns. " : "") +
                                         " Do you wish to Accept?";
            // The answer is stored on the offer itself; ShowOfferResults reports it when it reads
            // the maker's relations.
            offer->state = Opener().AskYesNo(question, *this) ? TOffer::kAccepted : TOffer::kRejected;
        }
    }
}

// Returns true only when the block grant is accepted. F is the leader's funds, P the party's funds
// and B the block grant.
bool TmainForm::OfferPublicFunding(TPlayer* player)
{
    TLeader* leader = player ? player->leader.get() : nullptr;
    TParty* party = leader ? leader->party : nullptr;
    if (!game || !leader || !party)
        return false;
    const double F = leader->funds;
    const double P = party->funds;
    const double B = party->blockGrant;
    auto money = [this](double amount) { return game->getCurrencySymbol() + FormatNumber(amount, 0); };
    // With no grant, the party funds are simply added and nothing is asked.
    if (B == 0) {
        Opener().ShowMessage("The " + party->name + " Party has " + money(P) +
                                 " to begin with. You can also fundraise an unlimited amount.",
                             *this);
        leader->AddFunds(P, "miscellaneous");
        return false;
    }
    // Builds the question from optional pieces. With F 0 and P 500, C is empty, D names the party
    // funds, E is empty, and G reads "If you don't accept, you can receive party funds (...)".
    // With F and P both 0, G is empty.
    const std::string A = F > 0 ? " and will not be able to spend any of your remaining funds from the primaries" : "";
    const std::string C = F > 0 ? "continue to use the funds you currently have (" + money(F) + ")" : "";
    const std::string D = P > 0 ? " receive party funds (" + money(P) + ")" : "";
    const std::string E = !C.empty() && !D.empty() ? " and" : "";
    const std::string G = !C.empty() || !D.empty() ? " If you don't accept, you can " + C + E + D + "." : "";
    const std::string question = leader->lastName + ", do you want to accept the federal block grant (" + money(B) + ")?" +
                                 " If you accept, you will not be able to fundraise additional amounts" + A + "." + G;
    if (Opener().AskYesNo(question, *this)) {
        // Adds the difference so the funds come to B: with F 300 and B 1000, 700 is added.
        // Fundraising is then shut off.
        leader->AddFunds(B - F, "miscellaneous");
        leader->mayFundraise = false;
        Opener().ShowMessage("Your funds have been set to " + money(B) + ".", *this);
        return true;
    }
    // On a refusal, the party funds are added on top of the funds the leader already has.
    leader->AddFunds(P, "miscellaneous");
    const std::string H = F > 0 ? ", and can carry over any of your remaining funds from the primaries" : "";
    const std::string K = P > 0 ? " You also receive party funds (" + money(P) + ")." : "";
    Opener().ShowMessage("You have declined federal public funding. You can fundraise an unlimited amount in the general "
                         "election" + H + "." + K,
                         *this);
    return false;
}

// Returns false when the player lost the nomination and the turn was ended, or when the game is
// gone after picking a running mate. It returns true in every other case, including when primaries
// are off or the nomination is not yet decided.
bool TmainForm::HandlePrimariesOutcome()
{
    TPlayer* player = currentPlayer;
    TLeader* leader = player ? player->leader.get() : nullptr;
    if (!game || !game->switches.primaries || !leader || !leader->party || !leader->party->nominationDecided)
        return true;
    TParty* party = leader->party;

    if (!leader->nominee) {
        // The losing player is marked withdrawn before anything is asked.
        player->withdrawn = true;
        // The winner is the party's nominee; the player's poll ranks the general race, not the
        // party's contest.
        TLeader* winner = nullptr;
        // The winner is the first leader of the same party marked as nominee.
        for (int i = 0; i < game->getPlayerCount() && !winner; ++i) {
            TPlayer* other = game->getPlayer(i);
            if (other && other->leader && other->leader->party == party && other->leader->nominee)
                winner = other->leader.get();
        }
        TPlayer* winnerPlayer = nullptr;
        for (int i = 0; i < game->getPlayerCount(); ++i)
            if (game->getPlayer(i) && game->getPlayer(i)->leader.get() == winner)
                winnerPlayer = game->getPlayer(i);
        // A takeover is offered only when the winner's player type is nonzero.
        if (winnerPlayer && winnerPlayer->type != 0) {
            if (Opener().AskYesNo("You have lost the primaries election and will be deleted from the game. Would you "
                                  "like to continue playing as " +
                                      winner->firstName + " " + winner->lastName + "?",
                                  *this))
                winnerPlayer->handOverMark = true;
            else
                Opener().ShowMessage("Thanks for playing!", *this);
        } else {
            Opener().ShowMessage("You have lost the primaries election and will be deleted from the game. Thank you for "
                                 "playing!",
                                 *this);
        }
        // Ends the turn for the losing player.
        doneButtonClick(nullptr);
        return false;
    }

    // Everything below runs once per leader.
    if (leader->nominationHandled)
        return true;
    leader->nominationHandled = true;
    OfferPublicFunding(player);
    if (leader->relations)
        leader->relations->AddTransfer(leader, static_cast<int>(std::trunc(5 * leader->commandStrength)));
    if (player->GetPolicySpeeches())
        player->GetPolicySpeeches()->ResetAll();
    if (!player->GetViceLeader()) {
        Opener().ShowMessage(
            "Congratulations on winning your party's nomination.  You must now pick a Vice-Presidential candidate.", *this);
        // Opens the players screen, which can leave the game unset, hence the check that follows.
        PlayersCommand();
        if (!game)
            return false;
        if (TViceLeader* mate = player->GetViceLeader()) {
            // The choice is final: the players screen no longer offers a change.
            player->bonusesApplied = true;
            if (TNewsBox* today = game->getTodaysNews())
                today->AddStory(player, nullptr, static_cast<int>(std::trunc(leader->spinStrength - 1)), 1,
                                leader->lastName + " Chooses " + mate->lastName + " As Vice-Presidential Candidate!", 0);
            // The running mate's bonuses apply only when a mate was chosen here.
            game->applyViceLeaderPercentageBonuses(player);
        }
    } else {
        Opener().ShowMessage("Congratulations on winning your party's nomination.", *this);
    }
    // The leader's bonuses apply on every first handling of the nomination.
    game->applyLeaderPercentageBonuses(player);
    // The running-mate cost is charged to the player who chose, once.
    if (runningMateChoiceBy == player) {
        if (leader->relations)
            leader->relations->AddTransfer(leader, -runningMatePips);
        // The adjustment is a loss; the energy never goes below 0.
        leader->AddEnergy(runningMateEnergy);
        leader->energy = std::max(0, leader->energy);
        // The stored costs are cleared, so they are charged only once.
        runningMatePips = 0;
        runningMateEnergy = 0;
        runningMateChoiceBy = nullptr;
    }
    // Switches the screen out of the primaries view.
    primariesView = 0;
    return true;
}
