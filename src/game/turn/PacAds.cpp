// Political action committees run ads on their own every day: each campaign's committee gets a
// few chances, by its candidate's command strength and by how widely its party stands, to run an
// ad in one seat, for its own party or against the party leading the seat.
#include <string>
#include <vector>

#include "data/units/Ballot.h"
#include "data/units/ElectionEvent.h"
#include "data/Issue.h"
#include "data/Leader.h"
#include "data/Party.h"
#include "data/units/PartyOnBallot.h"
#include "data/units/Percentages.h"
#include "data/Player.h"
#include "data/units/PoliticalUnit.h"
#include "data/units/PoliticalUnitDescription.h"
#include "data/units/Seats.h"
#include "game/GameXml.h"
#include "game/SeatIndex.h"
#include "util/Chance.h"

namespace {

std::string LongName(const TPoliticalUnit* unit)
{
    return unit->GetDescription() && !unit->GetDescription()->name.empty() ? unit->GetDescription()->name
                                                                           : unit->name;
}

// The vote table a committee reads in the seat: the general election's, or the party's own
// primary or caucus; none when the seat has no such election.
const TPercentages* VoteTable(const TPoliticalUnit* seat, const TParty* party, bool general)
{
    const TElectionEvent* election = seat->GetElectionEventForParty(general ? nullptr : party);
    if (!election || !election->seats || (!general && election->party != party))
        return nullptr;
    return &election->seats->GetPercentages();
}

}  // namespace

void TGameXml::runPacAds(bool general)
{
    if (advertising.pac <= 0 || !rootUnit)
        return;
    const SeatIndex& index = getSeatIndex();
    const int seatCount = static_cast<int>(index.seats.size());
    // The seats whose general election is held this time, the same for every player.
    int contested = 0;
    for (const TElectionEvent* election : index.general)
        if (election && !election->offYear)
            ++contested;
    // A party's watchlist and open seats, listed for its first player and shared by the others
    // (nothing below changes a ballot entry).
    struct PartySeats {
        bool listed = false;
        std::vector<TPoliticalUnit*> watch;
        std::vector<TPoliticalUnit*> open;
    };
    std::vector<PartySeats> seatsOfParty(static_cast<size_t>(index.partyCount));
    std::vector<TPoliticalUnit*> watchSeats;
    for (const auto& entry : players) {
        TPlayer* player = entry.get();
        TLeader* leader = player->leader;
        if (!leader || !leader->party)
            continue;
        TParty* party = leader->party;
        const int strength = static_cast<int>(leader->commandStrength);

        const int slot = index.SlotOf(party);
        PartySeats unlisted;
        PartySeats& lists = slot >= 0 ? seatsOfParty[static_cast<size_t>(slot)] : unlisted;
        if (!lists.listed) {
            for (int i = 0; i < seatCount; ++i) {
                const TPartyOnBallot* ballotEntry = index.EntryAt(i, slot);
                if (!ballotEntry || !ballotEntry->running)
                    continue;
                TPoliticalUnit* seat = index.seats[static_cast<size_t>(i)];
                if (ballotEntry->onWatchlist)
                    lists.watch.push_back(seat);
                if (!index.general[static_cast<size_t>(i)]->offYear)
                    lists.open.push_back(seat);
            }
            lists.listed = true;
        }
        // Each watchlist seat runs once per player: the player's own copy loses the seats used.
        watchSeats = lists.watch;
        const std::vector<TPoliticalUnit*>& openSeats = lists.open;

        int tries = RandomInt(strength + 1);
        // A decimal share: whole numbers would make any partial coverage nothing. The open seats
        // are the seats held this time where the party runs.
        const double coverage =
            contested > 0 ? static_cast<double>(openSeats.size()) / contested * 100.0 : 0.0;
        for (; tries > 0; --tries) {
            if (!PercentChance(coverage))
                continue;
            TPoliticalUnit* seat = nullptr;
            if (!watchSeats.empty()) {
                const auto at = watchSeats.begin() + RandomInt(static_cast<int>(watchSeats.size()));
                seat = *at;
                watchSeats.erase(at);
            } else if (!openSeats.empty()) {
                seat = openSeats[static_cast<size_t>(RandomInt(static_cast<int>(openSeats.size())))];
            } else {
                continue;
            }
            TIssue* issue = getIssueCount() > 0 ? getIssue(RandomInt(getIssueCount())) : nullptr;
            const bool highly = PercentChance(20.0);
            const int times = highly ? 2 : 1;
            const TPercentages* table = VoteTable(seat, party, general);
            // A seat without the table runs no ad.
            if (!table)
                continue;
            const bool forced = times > table->GetPercentage(leader, TPercentages::kUndecided, -1);
            TPlayer* target = player;
            std::string sponsorText = " for the " + party->name + " Party";
            if (RandomInt(2) != 0 || forced) {
                const TLeader* rival = table->GetTopRival(leader, -1);
                if (rival && rival->owner) {
                    target = rival->owner;
                    sponsorText = " against the " + (rival->party ? rival->party->name : std::string()) + " Party";
                } else {
                    sponsorText.clear();
                }
            }
            for (int k = 0; k < times; ++k)
                applyCampaignEffect(seat, 10, issue, player, target, 0.0);
            postMessage(player,
                        "A " + party->abbreviation + " PAC ran " + (highly ? "a highly successful" : "a successful") +
                            " ad" + sponsorText + " on the " + (issue ? issue->name : std::string()) + " issue in " +
                            LongName(seat) + ".",
                        false);
        }
    }
}
