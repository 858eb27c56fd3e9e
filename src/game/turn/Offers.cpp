// Offers between candidates (points, pacts, the running-mate place, endorsements and
// withdrawals), the chance that a candidate accepts one, and the coalition answers that become
// relations and headlines.
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "data/campaign/AdBox.h"
#include "data/campaign/AdCampaign.h"
#include "data/units/Convention.h"
#include "data/Leader.h"
#include "data/events/News.h"
#include "data/Offer.h"
#include "data/Party.h"
#include "data/units/Percentages.h"
#include "data/Player.h"
#include "data/units/PoliticalUnit.h"
#include "data/units/PoliticalUnitIssues.h"
#include "data/units/PollData.h"
#include "data/Relations.h"
#include "data/units/Seats.h"
#include "data/campaign/Theme.h"
#include "data/ViceLeader.h"
#include "game/GameXml.h"
#include "util/Chance.h"

namespace {

// Marker stored in an offer's reserved field by rejectOffer and executeOffer; decideOffers skips
// any offer carrying it.
constexpr int kSettled = 1;

// Walks depth-first and appends each unit that has no children, in child order. A null unit adds
// nothing, and a childless root is itself the only leaf.
void CollectLeaves(TPoliticalUnit* unit, std::vector<TPoliticalUnit*>& leaves)
{
    if (!unit)
        return;
    if (unit->getChildCount() == 0) {
        leaves.push_back(unit);
        return;
    }
    for (int i = 0; i < unit->getChildCount(); ++i)
        CollectLeaves(unit->GetChild(i), leaves);
}

// Theme slots aimed at the rival are turned onto the player itself, and its ads about the rival
// stop running in every seat.
void CallOffAttacks(TPlayer* player, TPlayer* rival, const std::vector<TPoliticalUnit*>& seats)
{
    // A player with no theme or no ad box simply skips that half.
    if (Theme* theme = player->GetTheme())
        for (int i = 0; i < Theme::kSlotCount; ++i)
            if (theme->GetSlotWho(i) == rival)
                theme->SetSlotWho(player, i);
    if (AdBox* ads = player->GetAdBox())
        for (int i = 0; i < ads->getCount(); ++i) {
            TAdCampaign* ad = ads->GetAd(i);
            // Null ad entries are skipped; only ads whose subject is the rival are retargeted,
            // with 0 for each leaf seat passed in.
            if (ad && ad->subject == rival)
                for (TPoliticalUnit* seat : seats)
                    ad->SetTargetUnit(seat, 0);
        }
}

// How long a story about the candidate stays in the news.
int StoryDays(const TLeader* candidate)
{
    // The two fields are summed, halved and truncated, so 7 and 4 give 5 days.
    return static_cast<int>((candidate->howWellKnown + candidate->commandStrength) * 0.5);
}

}  // namespace

// Returns -1000 when there is no national primaries record, no runner-up, or the player already
// leads. Otherwise the base is 100 minus the player's seats as a percentage of the leader's total
// plus one. It then loses 10 per unit of issue score, and is halved and lowered by 5. For example,
// a leader total of 99 and 50 player seats give 50, then 20.
double TGameXml::getPrimariesStandingScore(const TPlayer* player) const
{
    const TPollData* poll = player ? player->GetPrimariesPoll() : nullptr;
    const TSeats* nation = poll ? poll->GetUnitRecord(nullptr) : nullptr;
    if (!nation)
        return -1000.0;
    const TLeader* first = nation->GetCandidateAtRank(1);
    const TLeader* second = nation->GetCandidateAtRank(2);
    if (!first || first == player->leader.get() || !second)
        return -1000.0;
    const double firstDecided = poll->GetTotalSeats(first, nullptr);
    double score = 100.0 - nation->GetSeats(player->leader.get()) / (firstDecided + 1.0) * 100.0;
    // The issue penalty applies only when a root unit with issues exists.
    const TPoliticalUnitIssues* issues = rootUnit ? rootUnit->GetIssues() : nullptr;
    if (issues)
        score -= 10.0 * issues->GetScore(player->leader.get());
    score = score * 0.5 - 5.0;
    // Before the leader has any decided delegates the score is held to at most -50. For example, 0
    // leader delegates would otherwise give 100, then 45, which becomes -50.
    if (firstDecided <= 0.0 && score > -50.0)
        score = -50.0;
    return score;
}

// Returns a percentage roll for whether the recipient to accepts. Offers that request an
// endorsement or withdrawal take a separate unclamped path; all others are summed item by item and
// clamped to -100..100.
int TGameXml::getOfferAcceptanceChance(TLeader* from, TLeader* to, int pipsOffered, int pipsRequested, bool pact,
                                       bool endorsementOffered, bool endorsementRequested, bool withdrawalOffered,
                                       bool withdrawalRequested, bool mateOffered, bool mateRequested) const
{
    if (!from || !to || !from->owner || !to->owner)
        return 0;
    // A recipient without relations counts the sender at relation 1.
    const int rel = to->relations ? to->relations->GetRelation(from->owner) : 1;
    const int dist = getIssueDistancePercent(from, to);
    const bool sameParty = from->party == to->party;

    // Asking the recipient to endorse or quit starts from the recipient's own primaries standing,
    // so a trailing candidate is likelier to agree.
    if (endorsementRequested || withdrawalRequested) {
        double c = getPrimariesStandingScore(to->owner);
        // Difficulty 2 costs 25 points and difficulty 1 costs 10.
        if (computerDifficulty == 2)
            c -= 25;
        else if (computerDifficulty == 1)
            c -= 10;
        c += 5 * (pipsOffered - pipsRequested);
        if (endorsementRequested) {
            // Integer halving: relation 50 and distance 20 subtract 20 and 20.
            c = c - (90 - rel) / 2 - dist;
            if (!sameParty)
                c -= 5 * to->commandStrength;
        } else {
            c -= (90 - rel) / 4;
        }
        // This path is not clamped, so it can fall below -100.
        return static_cast<int>(c);
    }

    // Same-party talks read the party's primaries poll and count turns against the party.
    // Cross-party talks read the recipient's private poll with no reference party.
    const TParty* reference = sameParty ? to->party : nullptr;
    const TPollData* poll = sameParty ? to->owner->GetPrimariesPoll() : to->owner->GetPrivatePoll();
    const TSeats* nation = poll ? poll->GetUnitRecord(nullptr) : nullptr;
    const TPercentages* shares = poll ? poll->GetPercentages(nullptr) : nullptr;
    const int rankT = nation ? nation->GetRank(to) : 0;
    const int rankF = nation ? nation->GetRank(from) : 0;
    const int behind = shares ? static_cast<int>(std::fabs(shares->GetHowMuchAhead(to, -1))) : 0;
    const int turnsLeft = turnsUntilUnitDate(reference);
    // The recipient is hopeless when not first and half its gap exceeds turns left plus 5. For
    // example, a gap of 30 gives 15, so 9 turns left (14) is hopeless.
    const bool hopeless = rankT != 1 && turnsLeft + 5 < behind / 2;

    double c = 5 * pipsOffered - 5 * pipsRequested;
    const bool anyItem = pact || endorsementOffered || withdrawalOffered || mateOffered || mateRequested;
    // A pure points deal that gives more than it asks is always accepted before the later
    // overrides.
    if (pipsOffered > pipsRequested && !anyItem)
        c = 100;
    if (pact)
        c = rankT > 2 || hopeless ? c - 10 : c - 45 + rel / 4;
    if (endorsementOffered) {
        c = c - 4 * dist + rel / 4;
        if (pipsRequested == 0)
            c += 50;
    }
    if (withdrawalOffered) {
        c += 25;
        if (pipsRequested == 0)
            c += 100;
    }
    if (mateOffered) {
        // Offering the running-mate place only tempts when the sender leads the poll; otherwise it
        // subtracts 100.
        if (rankF == 1) {
            c = c + 50 + rel / 4 - dist;
            if (!sameParty)
                c -= 20 * to->commandStrength;
        } else {
            c -= 100;
        }
    }
    if (mateRequested) {
        if (sameParty) {
            // Within a party, joining a leader's ticket gains 75 and joining a lower-ranked sender
            // gains 25. A higher-ranked non-leader costs 25 per rank of gap beyond one.
            if (rankF == 1)
                c += 75;
            else if (rankF > rankT)
                c += 25;
            else
                c -= (std::abs(rankF - rankT) - 1) * 25;
        } else {
            c = c - 25 - 4 * dist;
        }
        c += rel / 4;
    }
    // These overrides run after all sums. A recipient whose party has a single leader, or a
    // recipient who already has a running mate, gets 0.
    if (mateOffered && to->party && to->party->leaders.size() == 1)
        c = 0;
    if (mateRequested && to->owner->GetViceLeader())
        c = 0;
    // A bare withdrawal that asks for no points is set to 100, overriding even the single-leader
    // zero above.
    if (withdrawalOffered && !pact && !mateOffered && !mateRequested && pipsRequested == 0)
        c = 100;
    // The clamp keeps stacked bonuses, such as a withdrawal's 125, within -100..100.
    if (c > 100)
        c = 100;
    if (c < -100)
        c = -100;
    return static_cast<int>(c);
}

// Settles pending offers once per turn, on its first day, across every player's relations.
void TGameXml::decideOffers()
{
    if (!isFirstDayOfTurn())
        return;
    for (const auto& entry : players) {
        TPlayer* owner = entry.get();
        TRelations* relations = owner->leader ? owner->leader->relations : nullptr;
        if (!relations)
            continue;
        // The index advances by hand because deleting an offer shifts the later ones down.
        for (int i = 0; i < relations->getOfferCount();) {
            TOffer* offer = relations->GetOffer(i);
            // A settled offer waits only for its report to a human; it is never decided again.
            if (!offer || offer->reserved == kSettled || !offer->from || !offer->to || !offer->from->owner ||
                !offer->to->owner) {
                ++i;
                continue;
            }
            TPlayer* fromPlayer = offer->from->owner;
            TPlayer* toPlayer = offer->to->owner;
            // Either side having withdrawn forces refusal whatever the roll or a human answer.
            const bool outOfRace = fromPlayer->withdrawn || toPlayer->withdrawn;
            // Only computer recipients (type 1) roll here; any other recipient's offer keeps the
            // state it already holds.
            if (toPlayer->type == 1) {
                const int chance =
                    owner->withdrawn ? 0
                                     : getOfferAcceptanceChance(
                                           offer->from, offer->to, offer->GetTotalOffered(), offer->requestedPIPs,
                                           offer->offered[TOffer::kPact], offer->offered[TOffer::kEndorsement],
                                           offer->requested[TOffer::kEndorsement], offer->offered[TOffer::kWithdrawal],
                                           offer->requested[TOffer::kWithdrawal],
                                           offer->offered[TOffer::kVicePresidency],
                                           offer->requested[TOffer::kVicePresidency]);
                offer->state = PercentChance(chance) && !outOfRace ? TOffer::kAccepted : TOffer::kRejected;
            }
            // An offer a human accepted is refused too once either side has left the race.
            if (offer->state == TOffer::kAccepted && !outOfRace)
                executeOffer(offer);
            else
                rejectOffer(offer);
            // Nothing reports a computer's offer, so it goes once settled.
            if (owner->type == 1)
                relations->DeleteOffer(i);
            else
                ++i;
        }
    }
}

// Marks the offer refused and settled. It then credits the sender, through its relations, with a
// transfer of the offered total.
void TGameXml::rejectOffer(TOffer* offer)
{
    if (!offer)
        return;
    offer->state = TOffer::kRejected;
    offer->reserved = kSettled;
    if (offer->from && offer->from->relations)
        offer->from->relations->AddTransfer(offer->from, offer->GetTotalOffered());
}

// Three passes run over levels 0 to 3. The gainer first takes its percentage of the leaver's
// support, then the rest is shared out, and whatever remains is moved to no candidate. The
// gainer's share must come first, before the leaver's support is spread.
void TGameXml::leaveRace(TLeader* leaver, TLeader* gainer, double gainerPercent, TParty* reference)
{
    TPoliticalUnit* root = rootUnit.get();
    if (gainer && gainerPercent > 0.0)
        for (int level = 0; level <= 3; ++level)
            root->ChangeSupport(gainer, leaver, level, level, gainerPercent, reference);
    for (int level = 0; level <= 3; ++level)
        shareOutWithdrawnSupport(root, leaver, 100.0, level, level, reference);
    for (int level = 0; level <= 3; ++level)
        root->ChangeSupport(nullptr, leaver, level, level, 100.0, reference);
}

void TGameXml::installRunningMate(TLeader* mate, TLeader* candidate, TParty* reference)
{
    TPlayer* gainer = candidate->owner;
    // A running mate already in place goes back to its party's pool first.
    if (std::unique_ptr<TViceLeader> old = gainer->TakeViceLeader()) {
        // The displaced mate returns to its own party's pool, else the candidate's; with neither,
        // the pointer frees it here.
        TParty* pool = old->party ? old->party : candidate->party;
        if (pool)
            pool->AddViceLeader(old.release());
    }
    gainer->SetViceLeader(mate->MakeViceLeader());
    // The new mate passes half its support to the candidate before the headline and delegate
    // sharing.
    leaveRace(mate, candidate, 50.0, reference);
    const std::string headline = mate->lastName + " Becomes " + candidate->lastName + "'s Vice-Presidential Candidate";
    if (todaysNews)
        todaysNews->AddStory(gainer, nullptr, StoryDays(mate), 1, headline, TNewsStory::kOrdinary);
    addNameToHumanPlayers(headline);
    mate->owner->withdrawn = true;
    applyViceLeaderPercentageBonuses(gainer);
    // The bonuses are applied and flagged only after the new vice leader is set.
    gainer->bonusesApplied = true;
    shareOutWithdrawnDelegates(rootUnit.get(), mate, candidate);
}

// The leaver joins its party's pool of possible running mates, and 30 percent of its support goes
// to any endorsed candidate. The story is about the endorsed candidate with tone 1, or about the
// leaver alone with tone -1.
void TGameXml::withdrawCandidate(TLeader* leaver, TLeader* endorsed, TParty* reference)
{
    if (leaver->party)
        leaver->party->AddViceLeader(leaver->MakeViceLeader().release());
    leaveRace(leaver, endorsed, 30.0, reference);
    const std::string headline = endorsed ? leaver->lastName + " Endorses " + endorsed->lastName + ", Withdraws from Race"
                                          : leaver->lastName + " Withdraws from Race";
    TPlayer* subject = endorsed ? endorsed->owner : leaver->owner;
    if (todaysNews)
        todaysNews->AddStory(subject, nullptr, StoryDays(leaver), endorsed ? 1 : -1, headline, TNewsStory::kOrdinary);
    addNameToHumanPlayers(headline);
    leaver->owner->withdrawn = true;
    shareOutWithdrawnDelegates(rootUnit.get(), leaver, endorsed);
}

// Carries out every item of an accepted offer. Points are handled first, then pacts, running-mate
// places, endorsements and withdrawals, and the offer is then marked settled.
void TGameXml::executeOffer(TOffer* offer)
{
    if (!offer || !offer->from || !offer->to || !offer->from->owner || !offer->to->owner)
        return;
    TLeader* from = offer->from;
    TLeader* to = offer->to;
    TPlayer* fromPlayer = from->owner;
    TPlayer* toPlayer = to->owner;
    TParty* reference = from->party == to->party ? to->party : nullptr;

    const int given = offer->GetTotalOffered();
    // Transfers are recorded both ways, and relations rise 5 per point given, so 3 points add 15.
    if (offer->offeredPIPs.Count() > 0 || offer->requestedPIPs > 0) {
        if (offer->requestedPIPs > 0)
            from->relations->AddTransfer(to, offer->requestedPIPs);
        to->relations->AddTransfer(to, -offer->requestedPIPs);
        to->relations->AddTransfer(from, given);
        changeRelationsBoth(5 * given, fromPlayer, toPlayer);
    }
    // Both timers start, and each side's themes and ads against the other are called off in every
    // leaf seat.
    if (offer->offered[TOffer::kPact]) {
        from->relations->StartPactTimer(to);
        to->relations->StartPactTimer(from);
        std::vector<TPoliticalUnit*> seats;
        CollectLeaves(rootUnit.get(), seats);
        CallOffAttacks(fromPlayer, toPlayer, seats);
        CallOffAttacks(toPlayer, fromPlayer, seats);
    }
    // Running-mate items run before the endorsements and withdrawals.
    if (offer->offered[TOffer::kVicePresidency])
        installRunningMate(to, from, reference);
    if (offer->requested[TOffer::kVicePresidency]) {
        installRunningMate(from, to, reference);
        // A human at this computer who joins a computer's ticket goes on with that campaign.
        if (fromPlayer->type == 0 && !fromPlayer->remote && toPlayer->type == 1)
            toPlayer->handOverMark = true;
    }
    if (offer->offered[TOffer::kEndorsement])
        withdrawCandidate(from, to, reference);
    if (offer->requested[TOffer::kEndorsement])
        withdrawCandidate(to, from, reference);
    if (offer->offered[TOffer::kWithdrawal])
        withdrawCandidate(from, nullptr, reference);
    if (offer->requested[TOffer::kWithdrawal])
        withdrawCandidate(to, nullptr, reference);
    // Settling here stops decideOffers from deciding the offer again.
    offer->state = TOffer::kAccepted;
    offer->reserved = kSettled;
}

// Visits each ordered pair of active players.
void TGameXml::applyCoalitionResults()
{
    for (const auto& first : players)
        for (const auto& second : players) {
            TPlayer* a = first.get();
            TPlayer* b = second.get();
            if (a == b || a->withdrawn || b->withdrawn || !a->leader || !a->leader->relations)
                continue;
            const int result = a->leader->relations->GetCoalitionResult(b);
            // A result of 1 adds 10 and a result of 2 subtracts 10. A result of 3 subtracts 25,
            // and any other value does nothing.
            const int change = result == 1 ? 10 : result == 2 ? -10 : result == 3 ? -25 : 0;
            if (change == 0)
                continue;
            changeRelationsBoth(change, a, b);
            // The story is posted before the result is reset, because postCoalitionStory reads
            // that result.
            postCoalitionStory(a, b);
            a->leader->relations->SetCoalitionResult(b, 0);
        }
}

// Pairs the two parties' abbreviations; a missing party leaves its side empty.
void TGameXml::postCoalitionStory(TPlayer* a, TPlayer* b)
{
    if (!a || !b || !a->leader || !b->leader || !a->leader->relations || !todaysNews)
        return;
    const TLeader* leaderA = a->leader.get();
    const TLeader* leaderB = b->leader.get();
    const std::string pair = (leaderA->party ? leaderA->party->abbreviation : std::string()) + "-" +
                             (leaderB->party ? leaderB->party->abbreviation : std::string());
    std::string headline;
    switch (leaderA->relations->GetCoalitionResult(b)) {
    case 1:
        headline = pair + " Coalition!";
        break;
    case 2:
        headline = leaderB->lastName + " Refuses " + leaderA->lastName + " Coalition Offer";
        break;
    case 3:
        headline = leaderA->lastName + " Withdraws From " + pair + " Coalition!";
        break;
    default:
        return;
    }
    // Each coalition story runs 3 days with tone 0.
    todaysNews->AddStory(a, nullptr, 3, 0, headline, TNewsStory::kOrdinary);
}

// Lets a computer candidate offer, on a turn's first day, to endorse or withdraw. It does so only
// during primaries, with rivals in its party and more than 7 days before the convention.
void TGameXml::aiConsiderOffers(TPlayer* player)
{
    if (!switches.primaries || !isFirstDayOfTurn() || !player || !player->leader || !player->leader->relations)
        return;
    TLeader* own = player->leader.get();
    const TParty* party = own->party;
    const TConvention* convention = party ? party->GetConvention() : nullptr;
    if (!convention || party->leaders.size() <= 1)
        return;
    // The 7-day test compares whole days, floored.
    if (std::floor(convention->startDate) - std::floor(dates.current) <= 7.0)
        return;
    const TPollData* poll = player->GetPrimariesPoll();
    const TSeats* nation = poll ? poll->GetUnitRecord(nullptr) : nullptr;
    if (!nation)
        return;
    TLeader* first = nation->GetCandidateAtRank(1);
    TLeader* second = nation->GetCandidateAtRank(2);
    if (!first || first == own || !second || !first->owner || !second->owner)
        return;
    const bool humanFirst = first->owner->type == 0;
    const int need = nation->GetMajority();
    // The lead is the leader's total seats as a percentage of the majority: 600 of 800 gives 75.
    const double lead = need > 0 ? poll->GetTotalSeats(first, nullptr) / static_cast<double>(need) * 100.0 : 0.0;
    const double firstDelegates = nation->GetSeats(first);
    // Before the first delegate the runner-up's ratio is 0, not a division by nothing.
    const double ratio = firstDelegates > 0.0 ? nation->GetSeats(second) / firstDelegates : 0.0;
    const double position = getSpectrumPosition(player);
    // A candidate can be endorsed when within 1.0 on the spectrum, above relation 50, and not
    // withdrawn.
    auto mayEndorse = [&](const TLeader* candidate) {
        return std::fabs(getSpectrumPosition(candidate->owner) - position) <= 1.0 &&
               own->relations->GetRelation(candidate->owner) > 50 && !candidate->owner->withdrawn;
    };

    // A human leader lowers the chance by 10. A leader at or past the majority raises it by 20 for
    // a human leader, or by 30 otherwise.
    double c = getPrimariesStandingScore(player) - (humanFirst ? 10.0 : 0.0);
    if (lead >= 100.0)
        c += humanFirst ? 20.0 : 30.0;
    if (!PercentChance(c))
        return;
    TLeader* target = first;
    bool endorse = false;
    // A trailing candidate endorses a computer leader it can back, else a close runner-up it can
    // back. The runner-up itself offers only with a 2 percent roll, unless it faces a computer
    // leader past 95 percent.
    if (own != second) {
        if (!humanFirst && mayEndorse(first)) {
            endorse = true;
        } else if (ratio > 0.5 && mayEndorse(second)) {
            target = second;
            endorse = true;
        }
    } else if (!humanFirst) {
        if (lead < 95.0 && !PercentChance(2))
            return;
        endorse = mayEndorse(first);
    } else if (!PercentChance(2)) {
        return;
    }
    // The offer carries no points, and exactly one of the endorse and withdraw flags is set.
    auto* offer = new TOffer(own, target, TNumberList<int>(), 0, false, false, endorse, !endorse, false, false, false,
                             false);
    // A pending offer waits for decideOffers to settle it on a later first day.
    offer->state = TOffer::kPending;
    own->relations->AddOffer(offer);
}
