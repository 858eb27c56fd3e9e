// The players information screen's dealings with the other campaigns: the table of relations,
// the formal coalition command and the nominee's choice of running mate.

#include <algorithm>

#include "data/units/HQ.h"
#include "data/Leader.h"
#include "data/Parties.h"
#include "data/Party.h"
#include "data/Player.h"
#include "data/Relations.h"
#include "data/ViceLeader.h"
#include "game/GameXml.h"
#include "screens/actions/PlayersInfoForm.h"

namespace {

constexpr TColor kGrey = 0x808080;
constexpr int kCoalitionCost = 2;

// Writes the inverse of shown into ShowHint, the flag that the relation arrows and coalition
// controls are switched with; a null control is skipped, so an unbuilt arrow costs nothing.
void SetShown(Control* control, bool shown)
{
    if (control)
        control->ShowHint = !shown;
}

}  // namespace

// The caption names the party only when PollMode reports 1 and relationsPartyIndex resolves to a
// party; with no game, no party list or an index that finds nothing it falls back to the plain
// "Relations".
void TplayersInfoForm::ShowRelationsCaption()
{
    const TParties* parties = game ? game->getParties() : nullptr;
    const TParty* party = parties ? parties->GetParty(relationsPartyIndex) : nullptr;
    // The caption follows the main screen's view; the table follows the game's primaries switch.
    if (Campaign().PollMode() == 1 && party)
        partyRelationsTitle_TL->SetCaption(party->name + " Party Relations");
    else
        partyRelationsTitle_TL->SetCaption("Relations");
}

// Every cell of all four rows is cleared first, so rows past the end of the list stay blank.
// Without primaries the rows are the game's players from relationsOffset on; with primaries they
// are the leaders of the party at relationsPartyIndex. Example: six players and relationsOffset 4
// fill rows 0 and 1 (entries 4 and 5), hide the down arrow (6 > 8 fails) and show the up arrow.
void TplayersInfoForm::ShowRelationsTable()
{
    for (int r = 0; r < RelationRows; ++r)
        for (Control* cell : {relationPartyAbbrev[r], relationValue[r], relationDescription[r], relationCoalition[r]})
            cell->SetCaption("");
    TLeader* viewed = ViewedLeader();
    TPlayer* viewedPlayer = ViewedPlayer();
    const TRelations* relations = viewed ? viewed->relations : nullptr;
    // The viewed leader's own row gets only its grey name and no value, so the table never rates a
    // candidate against itself. Other rows take the party's medium colour (white without a party)
    // and the relation that the viewed leader's relations hold towards that leader's owner.
    auto fillRow = [&](int r, TLeader* leader, const std::string& name, const std::string& fourth) {
        const TParty* party = leader->party;
        relationPartyAbbrev[r]->SetCaption(name);
        if (leader == viewed) {
            relationPartyAbbrev[r]->SetFontColor(kGrey);
            return;
        }
        relationPartyAbbrev[r]->SetFontColor(party ? static_cast<TColor>(party->mediumColour) : 0xFFFFFF);
        // With no relations object for the viewed leader, every row shows 1 and its text.
        const int relation = relations ? relations->GetRelation(leader->owner) : 1;
        relationValue[r]->SetCaption(std::to_string(relation));
        relationDescription[r]->SetCaption("(" + TRelations::GetRelationText(relation) + ")");
        relationCoalition[r]->SetCaption(fourth);
    };

    if (!game->switches.primaries) {
        for (int r = 0; r < RelationRows; ++r) {
            const int entry = relationsOffset + r;
            // The end of the player list stops the page; a null player or leader leaves its row
            // blank instead of moving later players up, so row r always stands for entry
            // relationsOffset + r.
            if (entry >= game->getPlayerCount())
                break;
            TPlayer* player = game->getPlayer(entry);
            TLeader* leader = player ? player->leader.get() : nullptr;
            if (!leader)
                continue;
            fillRow(r, leader, leader->party ? leader->party->abbreviation : "",
                    relations ? relations->GetCoalitionText(player) : "");
        }
        // The coalition label and check mark come from the human leader's relations towards the
        // viewed player, not from the viewed leader's. On the human's own page the label is
        // whatever GetCoalitionStatusText returns for that player.
        const TRelations* own = HumanLeader() ? HumanLeader()->relations : nullptr;
        offerCoalitionLabel->SetCaption(own && viewedPlayer ? own->GetCoalitionStatusText(viewedPlayer) : "");
        // Right-aligns the label 9 pixels left of the coalition button, so a longer status text
        // grows to the left.
        offerCoalitionLabel->Left = OfferCoalitionButton->Left - 9 - offerCoalitionLabel->Width;
        coalitionMark = own && viewedPlayer && own->IsInCoalitionWith(viewedPlayer);
        // Party paging arrows belong to the primaries table only and are hidden in the player
        // table.
        SetShown(PreviousPartyRelationsButton, false);
        SetShown(NextPartyRelationsButton, false);
        // Down is shown while entries remain beyond this page, up while the page is not the first.
        // Both are hidden on the running-mate page.
        SetShown(RelationsDownButton, !viceLeaderPage && game->getPlayerCount() > relationsOffset + RelationRows);
        SetShown(RelationsUpButton, !viceLeaderPage && relationsOffset > 0);
        return;
    }

    const TParty* party = game->getParties()->GetParty(relationsPartyIndex);
    // A party index that finds no party gives a count of 0, so the loop fills nothing and both
    // scroll arrows stay hidden.
    const int count = party ? static_cast<int>(party->leaders.size()) : 0;
    for (int r = 0; r < RelationRows; ++r) {
        const int entry = relationsOffset + r;
        if (entry >= count)
            break;
        TLeader* leader = party->leaders[static_cast<std::size_t>(entry)];
        if (leader)
            fillRow(r, leader, leader->lastName, relations ? relations->GetPactText(leader) : "");
    }
    SetShown(PreviousPartyRelationsButton, true);
    SetShown(NextPartyRelationsButton, true);
    SetShown(RelationsDownButton, !viceLeaderPage && count > relationsOffset + RelationRows);
    SetShown(RelationsUpButton, !viceLeaderPage && relationsOffset > 0);
}

void TplayersInfoForm::RelationsUpButtonClick()
{
    // Steps back one page and clamps at 0: offset 4 gives 0, and offset 0 stays 0.
    relationsOffset = std::max(0, relationsOffset - RelationRows);
    RefreshAndRedraw();
}

void TplayersInfoForm::RelationsDownButtonClick()
{
    // Has no upper bound of its own; it is reached only through the down arrow, which
    // ShowRelationsTable shows only while more entries exist.
    relationsOffset += RelationRows;
    RefreshAndRedraw();
}

void TplayersInfoForm::previousPartyRelationsTableImageClick()
{
    const int count = game->getParties()->GetCount();
    // Wraps to the last party: with 3 parties, index 0 becomes (0 - 1 + 3) % 3 = 2. With no
    // parties the index stays 0.
    relationsPartyIndex = count <= 0 ? 0 : (relationsPartyIndex - 1 + count) % count;
    ShowRelationsCaption();
    RefreshAndRedraw();
}

void TplayersInfoForm::nextPartyRelationsTableImageClick()
{
    const int count = game->getParties()->GetCount();
    // Wraps to the first party: with 3 parties, index 2 becomes 0.
    relationsPartyIndex = count <= 0 ? 0 : (relationsPartyIndex + 1) % count;
    ShowRelationsCaption();
    RefreshAndRedraw();
}

// Status 0 means no motion is pending; on a Yes it spends 2 CPs and sets -1 (a withdrawal motion)
// when already in coalition with the viewed player, else 1 (an offer). Any other status offers
// only to cancel the pending motion, which refunds the 2 CPs and resets the status to 0. The
// human's own page, a missing HQ or missing relations make the click do nothing.
void TplayersInfoForm::OfferCoalitionButtonClick()
{
    TLeader* human = HumanLeader();
    TPlayer* viewed = ViewedPlayer();
    TLeader* viewedLeader = ViewedLeader();
    HQ* hq = Campaign().CurrentHQ();
    if (!human || !human->relations || !viewed || viewed == humanPlayer || !hq)
        return;
    TRelations& own = *human->relations;
    const TRelations* theirs = viewedLeader ? viewedLeader->relations : nullptr;
    const int status = own.GetCoalitionStatus(viewed);
    const bool in = own.IsInCoalitionWith(viewed);
    const std::string partyName = viewedLeader && viewedLeader->party ? viewedLeader->party->name : "";
    std::string question;
    if (status == 0) {
        // The CP check applies only when starting a motion; cancelling one needs no CPs because it
        // refunds them.
        if (hq->CanSpendCommandPoints(kCoalitionCost, false) <= 0) {
            prompts.Show("Not enough CPs available! You need 2 CPs to offer or withdraw from a coalition.");
            return;
        }
        if (!in) {
            const char* refusal = nullptr;
            // The refusals are tried in this order and only the first that applies is shown: the
            // human's coalition, the human's pending offer, then the viewed leader's coalition and
            // pending offer. The last two are skipped when the viewed leader has no relations.
            if (own.HasCoalition())
                refusal = "You are already in another coalition. Withdraw from your other coalition first.";
            else if (own.IsOfferingCoalition())
                refusal = "You are already making another coalition offer. Withdraw your other coalition offer first.";
            else if (theirs && theirs->HasCoalition())
                refusal = "This party is already in another coalition. Try another party that isn't in a coalition.";
            else if (theirs && theirs->IsOfferingCoalition())
                refusal = "This party is currently in coalition talks with another party. Try a different party.";
            if (refusal) {
                prompts.Show(refusal);
                return;
            }
            question = "Offer formal coalition with the " + partyName + " party? (Costs 2 CPs.)";
        } else {
            question = "Withdraw from formal coalition with the " + partyName + " party? (Costs 2 CPs.)";
        }
    } else if (status == 1) {
        question = "Remove offer of formal coalition with the " + partyName + " party?";
    } else {
        question = "Remove motion to withdraw from formal coalition with the " + partyName + " party?";
    }
    // Answering No changes nothing, but the page is still refreshed.
    if (prompts.Ask(question)) {
        if (status == 0) {
            hq->SpendCommandPoints(kCoalitionCost, false);
            own.SetCoalitionStatus(viewed, in ? -1 : 1);
        } else {
            hq->RefundCommandPoints(kCoalitionCost);
            own.SetCoalitionStatus(viewed, 0);
        }
    }
    RefreshAndRedraw();
}

// Running mates found in neither list are skipped, so a name on the leader's list that its party
// cannot find drops out without a message.
std::vector<TViceLeader*> TplayersInfoForm::AvailableRunningMates() const
{
    std::vector<TViceLeader*> mates;
    const TLeader* human = HumanLeader();
    const TParty* party = human ? human->party : nullptr;
    if (!party)
        return mates;
    // The leader's own list narrows the party's pool only when it names anyone; nothing fills
    // it in a new game, and an empty list would leave a nominee without any choice.
    if (human->GetAvailableViceLeaderCount() > 0) {
        for (int i = 0; i < human->GetAvailableViceLeaderCount(); ++i)
            if (TViceLeader* mate = party->FindViceLeaderByName(human->GetAvailableViceLeader(i)))
                mates.push_back(mate);
    } else {
        for (int i = 0; i < party->GetViceLeaderCount(); ++i)
            if (TViceLeader* mate = party->GetViceLeader(i))
                mates.push_back(mate);
    }
    return mates;
}

void TplayersInfoForm::ChangeViceLeaderButtonClick()
{
    TLeader* human = HumanLeader();
    if (!human || !humanPlayer)
        return;
    const std::vector<TViceLeader*> mates = AvailableRunningMates();
    if (mates.empty()) {
        prompts.Show("You cannot change your Veep because you only have 1 Veep from which to choose.");
        return;
    }
    StringList lines;
    for (const TViceLeader* mate : mates)
        lines.push_back(mate->firstName + " " + mate->lastName);

    TViceLeader* chosen = nullptr;
    // The picker offers no Cancel, so the loop ends only on an accepted choice. An out-of-range
    // index or a No to the shortfall warning asks again.
    while (!chosen) {
        const int index = chooseFromList("Available Vice-Presidents", "Choose your Vice-President", lines, false);
        if (index < 0 || index >= static_cast<int>(mates.size()))
            continue;
        TViceLeader* candidate = mates[static_cast<std::size_t>(index)];
        // Every change of one visit is priced against the running mate held when the screen
        // opened, so that changing back and forth can never earn points.
        const int cost = candidate->pipCost - (openingRunningMate ? openingRunningMate->pipCost : 0);
        // The holding is read from the human leader's own relations entry through GetTransfer;
        // without relations it counts as 0.
        const int held = human->relations ? human->relations->GetTransfer(human) : 0;
        // Example: opening mate 3 PIPs, candidate 5, so the cost is 2. Holding 4 leaves
        // runningMatePipCost 2 and energy 0; holding 1 takes that 1 point and sets energy to (1 -
        // 2) * 50 = -50. A cheaper candidate gives a negative cost.
        if (held - cost < 0) {
            if (!prompts.Ask("You do not have sufficient PIPs. Your Energy Points will be adjusted to compensate. Do "
                             "you wish to continue?"))
                continue;
            // Only what is held is charged, and each missing point becomes 50 Energy Points taken
            // away.
            runningMatePipCost = held;
            runningMateEnergy = (held - cost) * 50;
        } else {
            runningMatePipCost = cost;
            runningMateEnergy = 0;
        }
        chosen = candidate;
    }

    // The replaced running mate goes back to its party's pool; the chosen one leaves its pool.
    if (std::unique_ptr<TViceLeader> previous = humanPlayer->TakeViceLeader()) {
        TParty* home = previous->party ? previous->party : human->party;
        home->AddViceLeader(previous.release());
    }
    // The chosen running mate is removed from its pool by identity and handed to the player, so it
    // cannot be listed or taken twice.
    TParty* pool = chosen->party ? chosen->party : human->party;
    for (int i = 0; i < pool->GetViceLeaderCount(); ++i)
        if (pool->GetViceLeader(i) == chosen) {
            humanPlayer->SetViceLeader(pool->TakeViceLeader(i));
            break;
        }

    // The screen switches to the running-mate page so the new choice is shown at once.
    viceLeaderPage = true;
    RefreshAndRedraw();
    // The hint is shown once, after the first change made while firstRunningMateHint is still set.
    if (firstRunningMateHint) {
        prompts.Show("You can view the Veep attributes on the next form. Click 'Change Veep' to select a different "
                     "Veep, or close the form to confirm your selection.");
        firstRunningMateHint = false;
    }
}
