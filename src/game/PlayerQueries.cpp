// Questions the turn hand-over and the screens ask about the players: who is human, who comes
// next, the day the ad ban starts, and the seats a party holds against those it leads in a poll.
#include "game/GameXml.h"

#include <algorithm>

#include "data/Leader.h"
#include "data/Party.h"
#include "data/units/PartyOnBallot.h"
#include "data/Player.h"
#include "data/units/PollData.h"
#include "data/units/PoliticalUnit.h"
#include "util/Numbers.h"

namespace {

// Type 0 counts as human here whether the player is remote or not, and type 1 is what
// hasComputerPlayer looks for.
bool isHuman(const TPlayer& player) { return player.type == 0; }
// A human who plays at this screen.
bool isActiveHuman(const TPlayer& player) { return player.type == 0 && !player.remote; }

}  // namespace

bool TGameXml::isAdBanStartDay() const
{
    // The ban setting picks the day: -2 puts it on the start day, -1 means no day ever is one, and
    // any other value counts back from the election, so with 7 the ban starts when the current
    // date equals the election date minus 7.
    switch (advertising.banDaysBeforeElection) {
        case -2: return dates.current == dates.start;
        case -1: return false;
        default: return dates.current == dates.election - advertising.banDaysBeforeElection;
    }
}

bool TGameXml::hasComputerPlayer() const
{
    return std::any_of(players.begin(), players.end(), [](const auto& player) { return player->type == 1; });
}

// Only null is rejected; a player missing from the list still passes here.
bool TGameXml::isValidPlayer(const TPlayer* player) const { return player != nullptr; }

bool TGameXml::anyHumanActive(const TPlayer* player) const
{
    if (!isValidPlayer(player))
        return false;
    // Later in player order means after the player's own place in the list.
    const auto found = std::find_if(players.begin(), players.end(),
                                    [player](const auto& entry) { return entry.get() == player; });
    // A player missing from the list has nobody after it.
    if (found == players.end())
        return false;
    // Only humans who are not remote count, and only those after the player: with A, then local
    // human B, then remote human C, A gets true from B and B gets false.
    return std::any_of(found + 1, players.end(), [](const auto& entry) { return isActiveHuman(*entry); });
}

bool TGameXml::allHumansDone(const TPlayer* player) const
{
    // No player has nobody after it to wait for, nor anything to be done with.
    if (!isValidPlayer(player))
        return false;
    // A player missing from the list makes anyHumanActive false, so this gives true for it.
    return !anyHumanActive(player);
}

bool TGameXml::moreThanOneHuman() const
{
    // Remote humans are left out here, unlike in countHumans.
    return std::count_if(players.begin(), players.end(), [](const auto& player) { return isActiveHuman(*player); }) >=
           2;
}

bool TGameXml::isFirstHuman(const TPlayer* player) const
{
    // Remote humans count here: the first type-0 player in list order, whatever its remote flag.
    const auto first =
        std::find_if(players.begin(), players.end(), [](const auto& entry) { return isHuman(*entry); });
    return player && first != players.end() && first->get() == player;
}

int TGameXml::countHumans() const
{
    return static_cast<int>(
        std::count_if(players.begin(), players.end(), [](const auto& player) { return isHuman(*player); }));
}

TPlayer* TGameXml::getNextPlayer(const TPlayer* player) const
{
    const auto found = std::find_if(players.begin(), players.end(),
                                    [player](const auto& entry) { return entry.get() == player; });
    // Null or a player missing from the list gives null.
    if (!player || found == players.end())
        return nullptr;
    // Wraps around: with A, B, C the next of C is A, and a sole player is its own next.
    return found + 1 == players.end() ? players.front().get() : (found + 1)->get();
}

TPlayer* TGameXml::getPreviousPlayer(const TPlayer* player) const
{
    const auto found = std::find_if(players.begin(), players.end(),
                                    [player](const auto& entry) { return entry.get() == player; });
    if (!player || found == players.end())
        return nullptr;
    // Wraps the other way: with A, B, C the previous of A is C.
    return found == players.begin() ? players.back().get() : (found - 1)->get();
}

int TGameXml::countRegionsWithEntryFlags(TPoliticalUnit* unit, const TPlayer* player) const
{
    if (!unit)
        return 0;
    // A leaf counts 1 when the player's entry on its general ballot carries either incumbency
    // flag, and 0 without an entry.
    const auto held = [this, player](TPoliticalUnit* leaf) {
        const TPartyOnBallot* entry = generalBallotEntry(leaf, player);
        return entry && (entry->incumbent || entry->incumbentParty) ? 1 : 0;
    };
    // A unit without children is its own one leaf; otherwise every fundamental unit under it is
    // counted.
    if (unit->getChildCount() == 0)
        return held(unit);
    int count = 0;
    for (int i = 0; i < unit->GetFundamentalUnitCount(); ++i)
        count += held(unit->GetFundamentalUnit(i));
    return count;
}

std::string TGameXml::formatSeatSwing(TPoliticalUnit* unit, const TPollData* poll, const TPlayer* player) const
{
    const int held = countRegionsWithEntryFlags(unit, player);
    // Without a poll the projection is 0, so the swing is the held count negated.
    const int projected = poll ? poll->CountSeatsByStatus(player, unit, TPollData::kEdge, true) : 0;
    const TParty* party = player && player->leader ? player->leader->party : nullptr;
    // Party abbreviation, empty without a party, then a space, then projected minus held as a
    // signed number: 12 projected against 9 held formats 3.
    return (party ? party->abbreviation : std::string()) + " " + FormatSignedNumber(projected - held, false, "");
}
