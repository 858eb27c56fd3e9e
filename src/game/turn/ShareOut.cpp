// A candidate who leaves the race hands its voters and its delegates to those who remain: the
// closer a remaining candidate stands to the leaver, and the stronger it already is, the more it
// receives.
#include <cmath>
#include <vector>

#include "data/units/ElectionEvent.h"
#include "data/Leader.h"
#include "data/Party.h"
#include "data/People.h"
#include "data/Player.h"
#include "data/units/PoliticalUnit.h"
#include "data/units/Seats.h"
#include "game/GameXml.h"
#include "util/NumberList.h"

namespace {

// One remaining candidate and its claim. After Normalise the claims are fractions adding up to 1.
struct Receiver {
    TLeader* candidate = nullptr;
    double weight = 0.0;
};

// A larger affinity is a smaller claim; with no affinity at all every claim is equal.
void WeighByAffinity(const TLeader* leaver, std::vector<Receiver>& receivers)
{
    double sum = 0.0;
    for (Receiver& receiver : receivers) {
        receiver.weight = leaver->GetAffinity(receiver.candidate);
        sum += receiver.weight;
    }
    // Example: affinities 1 and 3 give a sum of 4, so the claims are 100-25 = 75 and 100-75 = 25.
    for (Receiver& receiver : receivers)
        receiver.weight = sum <= 0.0 ? 100.0 : 100.0 - receiver.weight * 100.0 / sum;
}

// Scales the weights to add up to 1; false when they add up to nothing.
bool Normalise(std::vector<Receiver>& receivers)
{
    double sum = 0.0;
    for (const Receiver& receiver : receivers)
        sum += receiver.weight;
    // Written as !(sum > 0) so a NaN sum also counts as nothing.
    if (!(sum > 0.0))
        return false;
    for (Receiver& receiver : receivers)
        receiver.weight = receiver.weight * 100.0 / sum * 0.01;
    return true;
}

}  // namespace

// Parent units add up what their children move. In a leaf, every other non-withdrawn player's
// leader (only those of reference, when given) takes part. With several receivers, claims weighed
// by affinity are scaled by each receiver's voter total relative to the leaver's, then normalised
// and multiplied by percent.
double TGameXml::shareOutWithdrawnSupport(TPoliticalUnit* unit, TLeader* leaver, double percent, int fromLevel,
                                          int toLevel, TParty* reference)
{
    if (!unit || !leaver)
        return 0.0;
    if (unit->getChildCount() > 0) {
        double moved = 0.0;
        for (int i = 0; i < unit->getChildCount(); ++i)
            moved += shareOutWithdrawnSupport(unit->GetChild(i), leaver, percent, toLevel, fromLevel, reference);
        return moved;
    }
    const TPeople* people = unit->GetPeople();
    const double leaverSize = people ? people->GetCandidateTotal(leaver) : 0.0;
    // A leaver without voters in this leaf moves nothing.
    if (leaverSize <= 0.0)
        return 0.0;
    std::vector<Receiver> receivers;
    for (const auto& player : players) {
        TLeader* candidate = player->leader.get();
        if (!candidate || candidate == leaver || player->withdrawn || (reference && candidate->party != reference))
            continue;
        receivers.push_back({candidate, 0.0});
    }
    if (receivers.empty())
        return 0.0;
    WeighByAffinity(leaver, receivers);
    if (receivers.size() > 1) {
        for (Receiver& receiver : receivers)
            receiver.weight *= people->GetCandidateTotal(receiver.candidate) / leaverSize;
        // No receiver has voters here: nothing moves in this seat.
        if (!Normalise(receivers))
            return 0.0;
    } else {
        receivers[0].weight = 100.0;
    }
    double moved = 0.0;
    for (const Receiver& receiver : receivers)
        moved += unit->ChangeSupport(receiver.candidate, leaver, toLevel, fromLevel, receiver.weight * percent,
                                     reference);
    return moved;
}

// Parents recurse into every child, then recount their seats. In a leaf, only a resolved election
// of the leaver's party is touched. An heir of the same party takes every delegate; otherwise the
// party's other leaders whose owners have not withdrawn split them by affinity. The leaver always
// ends at 0, and the count it held is returned.
int TGameXml::shareOutWithdrawnDelegates(TPoliticalUnit* unit, TLeader* leaver, TLeader* heir)
{
    if (!unit || !leaver)
        return 0;
    if (unit->getChildCount() > 0) {
        int moved = 0;
        for (int i = 0; i < unit->getChildCount(); ++i)
            moved += shareOutWithdrawnDelegates(unit->GetChild(i), leaver, heir);
        unit->UpdateSeats();
        return moved;
    }
    TParty* party = leaver->party;
    const TElectionEvent* election = party ? unit->GetElectionEventForParty(party) : nullptr;
    TSeats* seats = election ? election->seats : nullptr;
    if (!seats || !election->resolved)
        return 0;
    const int delegates = seats->GetSeats(leaver);
    if (heir && heir->party == party) {
        seats->SetSeats(seats->GetSeats(heir) + delegates, heir);
        seats->SetSeats(0, leaver);
        return delegates;
    }
    std::vector<Receiver> receivers;
    for (TLeader* candidate : party->leaders)
        if (candidate && candidate != leaver && !(candidate->owner && candidate->owner->withdrawn))
            receivers.push_back({candidate, 0.0});
    if (receivers.empty())
        return 0;
    TNumberList<double> order;
    if (receivers.size() > 1) {
        WeighByAffinity(leaver, receivers);
        Normalise(receivers);
        for (Receiver& receiver : receivers)
            order.Add(receiver.weight, &receiver);
        order.Sort(1);
    } else {
        receivers[0].weight = 100.0;
        order.Add(100.0, &receivers[0]);
    }
    int given = 0;
    for (int i = 0; i < order.Count(); ++i) {
        const Receiver* receiver = static_cast<const Receiver*>(order.GetTag(i));
        // Shares are truncated. Example: 7 delegates at 0.5, 0.3 and 0.2 give 3, 2 and 1, and the
        // one left over goes to the first receiver in sorted order.
        int share = static_cast<int>(receiver->weight * delegates);
        if (share > delegates)
            share = delegates;
        seats->SetSeats(seats->GetSeats(receiver->candidate) + share, receiver->candidate);
        given += share;
    }
    if (given < delegates) {
        const Receiver* first = static_cast<const Receiver*>(order.GetTag(0));
        seats->SetSeats(seats->GetSeats(first->candidate) + delegates - given, first->candidate);
    }
    seats->SetSeats(0, leaver);
    return delegates;
}
