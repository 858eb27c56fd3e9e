// The endorsers' day: offers and leanings turn into points, each endorser still free leans toward
// the best bidder or, with enough points or on the eve of its deadline, endorses; and the day
// before endorsers open, everyone hears of them.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <unordered_map>

#include "data/units/ElectionEvent.h"
#include "data/campaign/Endorser.h"
#include "data/campaign/EndorserOfferBox.h"
#include "data/campaign/EndorsersBox.h"
#include "data/units/HQ.h"
#include "data/Issue.h"
#include "data/Leader.h"
#include "data/events/News.h"
#include "data/units/PartyOnBallot.h"
#include "data/units/Percentages.h"
#include "data/Player.h"
#include "data/units/PollData.h"
#include "data/units/PoliticalUnit.h"
#include "data/units/PoliticalUnitIssues.h"
#include "data/Relations.h"
#include "game/GameXml.h"
#include "util/Chance.h"
#include "util/NumberList.h"
#include "util/Numbers.h"

namespace {

// The highest ground-operations level foot-soldiers can bring a party to in a seat.
constexpr int kMaxGroundLevel = 5;
// Points at which an endorser is ready to endorse the top bidder.
constexpr int kQualifyingPoints = 100;

// Where each unit's entry stands in a per-unit list of the endorser.
std::unordered_map<const void*, int> indexByUnit(const TNumberList<int>& list)
{
    // A unit listed twice keeps its first position, since emplace never replaces an existing key.
    // The map lets endorse look up each leaf without scanning the list.
    std::unordered_map<const void*, int> index;
    for (int i = 0; i < list.Count(); ++i)
        index.emplace(list.GetTag(i), i);
    return index;
}

// Case-insensitive ASCII order, byte order between names that differ only in case.
bool unitNameBefore(const std::string& a, const std::string& b)
{
    // Only ASCII A-Z are folded. Names that are equal once folded fall back to byte order, so "Ab"
    // sorts before "ab" because 'A' is below 'a'.
    const auto folded = [](std::string text) {
        for (char& c : text)
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
        return text;
    };
    const std::string x = folded(a);
    const std::string y = folded(b);
    return x != y ? x < y : a < b;
}

}  // namespace

int TGameXml::getEndorserInclination(const TPlayer* player, const TEndorser* endorser) const
{
    // The result is a command-and-share base plus closeness to the endorser's favored position.
    // Example: commandStrength 4 and a 22 percent share give 2 + 2.2 = 4.2, so base 4, never more.
    // Position 1.3 against favored 0.5 differs by 0.8; doubled that is 1.6, truncated 1, so 4 + 4
    // - 1 = 7. Positions three apart give 4 + 4 - 6 = 2, and the result can go below zero.
    const TLeader* candidate = player ? player->leader.get() : nullptr;
    if (!candidate || !endorser)
        return 0;
    // Without a public poll (reported by the lookup) the candidate has no share yet.
    const TPollData* poll = getLatestPublicPoll();
    const double share = poll ? poll->GetPercent(candidate, rootUnit.get(), TPercentages::kTotal, -1) : 0.0;
    const int base = std::min(
        4, static_cast<int>(std::trunc(RoundToDecimals(0.5 * candidate->commandStrength + 0.1 * share, 0))));
    // The candidate's overall spectrum position is used unless the endorser has an issue on which
    // the candidate holds a position.
    double position = getSpectrumPosition(player);
    if (endorser->issue)
        if (const TIssue* plank = candidate->FindIssuePosition(endorser->issue->key))
            position = plank->position;
    return base + 4 - std::abs(static_cast<int>(std::trunc((position - endorser->favoredPosition) * 2.0)));
}

void TGameXml::accumulateEndorserPoints()
{
    // Once a turn, on its first day.
    if (!isFirstDayOfTurn() || !endorsers)
        return;
    // Without the nation's issues, every player's national score counts as 0.
    const TPoliticalUnitIssues* nation = rootUnit ? rootUnit->GetIssues() : nullptr;
    for (const auto& entry : players) {
        TPlayer* player = entry.get();
        EndorserOfferBox* box = player->GetEndorserOffers();
        if (player->withdrawn || !player->leader || !box)
            continue;
        for (int j = 0; j < endorsers->getCount(); ++j) {
            TEndorser* endorser = endorsers->GetEndorser(j);
            // Endorsers already done, and those whose start date is set and still ahead, collect
            // nothing; a start date of 0 means open from the start.
            if (endorser->HasEndorsed() || (endorser->startDate != 0.0 && endorser->startDate > dates.current))
                continue;
            int points = 0;
            // The endorser's current standing toward this player is itself worth points: decided
            // 2, leaning 1.
            if (endorser->statusPlayer == player) {
                if (endorser->status == TEndorser::kDecided)
                    points += 2;
                else if (endorser->status == TEndorser::kLeaning)
                    points += 1;
            }
            // Each offer is worth the truncated command strength, so 3 offers at strength 2.7 give
            // 6. The offers are zeroed right after, so each counts once.
            points += box->GetOffers(endorser) * static_cast<int>(std::trunc(player->leader->commandStrength));
            box->SetOffers(endorser, 0);
            // Only an endorser open to the party adds inclination + 1 + national score, truncated
            // and floored at 0. Inclination 7 with national 0.4 gives 8; inclination -3 with
            // national 0.5 gives -1.5, truncated to -1, so 0.
            if (isEndorserOpenToParty(endorser, player)) {
                const double national = nation ? nation->GetScore(player->leader) : 0.0;
                points += std::max(
                    0, static_cast<int>(std::trunc(getEndorserInclination(player, endorser) + 1 + national)));
            }
            box->SetSupportPoints(endorser, box->GetSupportPoints(endorser) + points);
        }
    }
}

void TGameXml::raiseTiedEndorserBids(TEndorser* endorser, const TNumberList<int>& bids)
{
    // Acts only when the two best bids are equal, and needs the bids already sorted highest first.
    if (bids.Count() < 2 || bids.GetValue(0) != bids.GetValue(1))
        return;
    const int top = bids.GetValue(0);
    // Walks every player sharing the top bid; only players of type 1 raise.
    for (int k = 0; k < bids.Count() && bids.GetValue(k) == top; ++k) {
        TPlayer* player = static_cast<TPlayer*>(bids.GetTag(k));
        if (player->type != 1)
            continue;
        const int raise = RandomInt(6);
        HQ* hq = player->GetHQ();
        EndorserOfferBox* box = player->GetEndorserOffers();
        // A raise is skipped when it is zero or when the HQ cannot spend all of it. Otherwise the
        // points are spent and added as offers, which the next turn's first day turns into support
        // points.
        if (!hq || !box || raise == 0 || hq->CanSpendCommandPoints(raise, false) != raise)
            continue;
        hq->SpendCommandPoints(raise, false);
        box->SetOffers(endorser, box->GetOffers(endorser) + raise);
    }
}

void TGameXml::endorse(TEndorser* endorser, TPlayer* winner, bool firstToday)
{
    // The winner's leader receives the endorser's money bonus at once.
    TLeader* leader = winner->leader;
    leader->AddFunds(endorser->monetaryBonus, "miscellaneous");

    // Stories and messages name the game's issue, whatever copy the endorser or the nation holds.
    TIssue* issue = endorser->issue;
    // An endorser without an issue endorses on a randomly weighted national issue.
    if (!issue && rootUnit && rootUnit->GetIssues())
        issue = rootUnit->GetIssues()->GetRandomWeightedIssue();
    if (issue)
        if (TIssue* gameIssue = findIssueByName(issue->key))
            issue = gameIssue;

    const auto momentumIndex = indexByUnit(endorser->momentum);
    const auto footsoldierIndex = indexByUnit(endorser->footsoldiers);
    for (int u = 0; rootUnit && u < rootUnit->GetFundamentalUnitCount(); ++u) {
        TPoliticalUnit* leaf = rootUnit->GetFundamentalUnit(u);
        if (const auto found = momentumIndex.find(leaf); found != momentumIndex.end()) {
            const int bonus = endorser->momentum.GetValue(found->second);
            TPoliticalUnitIssues* standing = leaf->GetIssues();
            // The bonus goes onto the seat's copy of the issue, or onto a random weighted issue of
            // the seat if it has none by that name. For example, 1.5 plus a bonus of 1 is held at
            // 2.0.
            if (bonus != 0 && standing) {
                TIssue* local = issue ? standing->FindIssueByName(issue->key) : nullptr;
                if (!local)
                    local = standing->GetRandomWeightedIssue();
                // A seat's standing stays within -2..+2, however many endorsements it gets.
                if (local)
                    local->SetValueFor(leader, AddClamped(local->GetValue(leader), bonus, -2.0, 2.0));
            }
        }
        if (const auto found = footsoldierIndex.find(leaf); found != footsoldierIndex.end()) {
            // Each try succeeds at the unit's chance percent and raises the winner's ground level
            // by one, up to kMaxGroundLevel; a seat where the winner has no ballot entry gains
            // nothing.
            const int tries = endorser->footsoldiers.GetValue(found->second);
            const int chance = endorser->chance.GetValue(found->second);
            TPartyOnBallot* ballot = generalBallotEntry(leaf, winner);
            for (int t = 0; t < tries; ++t)
                if (PercentChance(chance) && ballot && ballot->groundLevel < kMaxGroundLevel)
                    ++ballot->groundLevel;
        }
    }

    // From here on, resolveEndorsers skips this endorser.
    endorser->SetStatus(TEndorser::kEndorsed, winner);

    const std::string issueName = issue ? issue->name : std::string();
    const std::string line = leader->lastName + " was endorsed (" + issueName +
                             (endorser->name.empty() ? std::string() : " - " + endorser->name) + ")!";
    for (const auto& entry : players) {
        // Only the day's first endorsement puts a blank line before its line, so the day's
        // endorsements read as one block; resolveEndorsers closes the block with another blank
        // line.
        if (firstToday)
            postMessage(entry.get(), "", true);
        postMessage(entry.get(), line, true);
    }
    if (todaysNews) {
        const std::string headline = endorser->name.empty()
                                         ? leader->lastName + " Endorsed On " + issueName + " Issue"
                                         : leader->lastName + " Endorsed By " + endorser->name + "!";
        todaysNews->AddStory(winner, issue, 2, 0, headline, TNewsStory::kOrdinary);
    }

    // The losers' offers come back to them as transfer points.
    for (int k = 0; k < endorser->getOfferCount(); ++k) {
        const TEndorsementOffer* offer = endorser->GetOffer(k);
        // Offers from the winner's own leader, and from leaders without relations, are not
        // returned. Every other offering leader gets its offered points back as transfers, per
        // leader it offered for.
        if (!offer || !offer->leader || offer->leader->owner == winner || !offer->leader->relations)
            continue;
        for (int a = 0; a < offer->offersPerLeader.Count(); ++a)
            offer->leader->relations->AddTransfer(static_cast<TLeader*>(offer->offersPerLeader.GetTag(a)),
                                                  offer->offersPerLeader.GetValue(a));
    }
}

void TGameXml::resolveEndorsers()
{
    // Points accumulate first, which happens only on a turn's first day; the decisions below are
    // made every day.
    accumulateEndorserPoints();
    if (!endorsers)
        return;
    bool endorsedToday = false;
    for (int i = 0; i < endorsers->getCount(); ++i) {
        TEndorser* endorser = endorsers->GetEndorser(i);
        if (endorser->status == TEndorser::kEndorsed)
            continue;
        TNumberList<int> bids;
        for (const auto& entry : players) {
            const EndorserOfferBox* box = entry->GetEndorserOffers();
            // Only players in the race with a leader and an offer box bid.
            if (!entry->withdrawn && entry->leader && box)
                bids.Add(box->GetSupportPoints(endorser), entry.get());
        }
        // Nobody in the race to lean toward or endorse: the endorser stays as it is.
        if (bids.Count() == 0)
            continue;
        // Sorted highest first, so tag 0 is the top bidder.
        bids.Sort(1);
        const int top = bids.GetValue(0);
        const int second = bids.GetValue(1);
        TPlayer* topBidder = static_cast<TPlayer*>(bids.GetTag(0));
        const bool qualified = top >= kQualifyingPoints;
        const bool tied = second >= kQualifyingPoints && second == top;
        // The deadline is the eve of the end date, for example end date 42.x against today 41.y.
        // On that day the top bidder is endorsed even below 100 points or when tied.
        const bool deadline =
            endorser->hasEndDate && std::floor(endorser->endDate) == std::floor(dates.current) + 1.0;
        // Worked cases away from the deadline: 120 against 60 endorses. 80 against 20 (lead 60) is
        // decided. 95 against 65 (lead 30, top at least 90) is decided, while 85 against 55 is
        // only leaning. 60 against 40 (lead 20) is open. A tie at 110 has a lead of 0, so it goes
        // open and the tied bidders may raise.
        if ((!qualified || tied) && !deadline) {
            if (second + 50 <= top)
                endorser->SetStatus(TEndorser::kDecided, topBidder);
            else if (second + 25 <= top)
                endorser->SetStatus(top >= 90 ? TEndorser::kDecided : TEndorser::kLeaning, topBidder);
            else
                endorser->SetStatus(TEndorser::kOpen, nullptr);
            if (qualified && tied)
                raiseTiedEndorserBids(endorser, bids);
            continue;
        }
        endorse(endorser, topBidder, !endorsedToday);
        endorsedToday = true;
    }
    if (endorsedToday)
        for (const auto& entry : players)
            postMessage(entry.get(), "", true);
}

void TGameXml::announceNewEndorsers()
{
    bool nationally = false;
    StringList names;
    for (int i = 0; endorsers && i < endorsers->getCount(); ++i) {
        const TEndorser* endorser = endorsers->GetEndorser(i);
        // Only endorsers starting exactly one day after the current date are announced; the
        // comparison is an exact equality of the two values.
        if (endorser->startDate - 1.0 != dates.current)
            continue;
        newEndorsers = true;
        // A nationwide endorser adds no unit names, only the word "nationally".
        if (endorser->wholeNation) {
            nationally = true;
            continue;
        }
        // Each unit key is kept once, however many endorsers name it.
        for (const std::string& name : endorser->affectedUnitNames)
            if (std::find(names.begin(), names.end(), name) == names.end())
                names.push_back(name);
    }
    // The note repeats, without names, until the main screen has shown it.
    if (!newEndorsers)
        return;
    // The endorsers list their units by key; the players read the units' names.
    for (std::string& name : names)
        if (const TPoliticalUnit* unit = rootUnit ? rootUnit->FindUnitByName(name) : nullptr)
            name = unit->GetReadableName();
    // Keys not found in the tree stay as they are and are sorted along with the readable names.
    std::sort(names.begin(), names.end(), unitNameBefore);
    std::string text = "New endorsers available";
    if (nationally)
        text += " nationally";
    // For example, a national endorser plus two units gives "New endorsers available nationally
    // and in A, B."
    if (!names.empty()) {
        if (nationally)
            text += " and";
        text += " in ";
        for (size_t k = 0; k < names.size(); ++k)
            text += (k ? ", " : "") + names[k];
    }
    text += ".";
    postMessage(nullptr, text, false);
    // A blank line after the note separates it from the day's next messages.
    postMessage(nullptr, "", false);
}
