// The final score of a campaign with its breakdown, the party-goal test, and the verdict words.
#include "game/results/FinalScore.h"

#include <cstdint>
#include <utility>
#include <vector>

#include "data/units/Ballot.h"
#include "data/units/ElectionEvent.h"
#include "data/Leader.h"
#include "data/units/PartyOnBallot.h"
#include "data/units/Percentages.h"
#include "data/Player.h"
#include "data/units/PollData.h"
#include "data/units/PoliticalUnit.h"
#include "data/units/Seats.h"
#include "game/GameXml.h"
#include "util/LineRecord.h"
#include "util/Numbers.h"

namespace {

// One component of the breakdown: its value, then its text.
void addLine(StringList* lines, double value, const char* text)
{
    // Nothing is recorded when lines is null, so a caller can get a score without its breakdown;
    // the value is formatted with its sign and the text follows it directly.
    if (lines)
        lines->push_back(FormatSignedNumber(value, false, "") + text);
}

// The ballot of the unit's general election, the event asked for with no party; null when the unit
// or that event is missing.
const TBallot* generalBallot(const TPoliticalUnit* unit)
{
    const TElectionEvent* election = unit ? unit->GetElectionEventForParty(nullptr) : nullptr;
    return election ? election->ballot : nullptr;
}

}  // namespace

// The general-election result of the unit, found the same way as its ballot; null when the unit or
// the event is missing.
const TSeats* GetGeneralElectionSeats(const TPoliticalUnit* unit)
{
    const TElectionEvent* election = unit ? unit->GetElectionEventForParty(nullptr) : nullptr;
    return election ? election->seats : nullptr;
}

namespace {

// Calls visit with the general-election result of every seat-level unit under the unit.
template <typename Visit>
void forEachDecidedSeat(TPoliticalUnit* unit, Visit visit)
{
    if (!unit)
        return;
    // A seat-level unit visits only its own result; any other unit visits each seat-level unit
    // under it, and seats without a general-election result are skipped.
    if (unit->kind == TPoliticalUnit::kFundamental) {
        if (const TSeats* seats = GetGeneralElectionSeats(unit))
            visit(*seats);
        return;
    }
    for (int i = 0; i < unit->GetFundamentalUnitCount(); ++i)
        if (const TSeats* seats = GetGeneralElectionSeats(unit->GetFundamentalUnit(i)))
            visit(*seats);
}

}  // namespace

// With a null candidate this sums each seat's numberOfSeats, the total the score divides by; with
// a candidate, only that candidate's seats. No unit or no results gives 0.
int GetDecidedSeats(TPoliticalUnit* unit, const TLeader* candidate)
{
    int sum = 0;
    forEachDecidedSeat(unit, [&](const TSeats& seats) {
        sum += candidate ? seats.GetSeats(candidate) : seats.numberOfSeats;
    });
    return sum;
}

double GetDecidedShare(TPoliticalUnit* unit, const TLeader* candidate)
{
    // Summed as a region sums its seats' tables.
    TPercentages votes;
    forEachDecidedSeat(unit, [&](const TSeats& seats) { votes.Add(seats.GetPercentages(), false); });
    // The percentage is read only after every seat's table has been added, so the share comes from
    // the summed votes of the whole unit.
    votes.Recount();
    return votes.GetPercentage(candidate, TPercentages::kTotal, -1);
}

// False for a missing player or leader and for a player without goals; otherwise true unless a
// testable goal is missed, so a player whose goals all say "-1" counts as reaching them.
bool TGameXml::isPartyGoalReached(const TPlayer* player, bool fromPoll, bool privatePoll) const
{
    if (!player || !player->leader || player->getGoalCount() == 0)
        return false;
    const TLeader* candidate = player->leader;
    TPoliticalUnit* nation = rootUnit.get();
    const TPollData* poll = nullptr;
    if (fromPoll)
        poll = privatePoll ? player->GetPrimariesPoll() : player->GetPrivatePoll();

    // The results are every seat's own, whatever method decided it.
    const auto share = [&] {
        if (fromPoll)
            return poll ? poll->GetPercent(candidate, nation, TPercentages::kTotal, -1) : 0.0;
        return GetDecidedShare(nation, candidate);
    };
    const auto seats = [&] {
        if (fromPoll)
            return poll ? poll->GetSeats(candidate, nation) : 0;
        return GetDecidedSeats(nation, candidate);
    };

    for (int i = 0; i < player->getGoalCount(); ++i) {
        const PlayerGoal goal = player->GetGoal(i);
        int64_t target = 0;
        // "-1" means no target; a target that is not a whole number is not tested either.
        if (goal.value == "-1" || !ParseInteger(goal.value, target))
            continue;
        // A share below the target fails the goal, for example a share of 39.6 against a target of
        // 40.
        if (goal.kind == "percentage" && share() < static_cast<double>(target))
            return false;
        if (goal.kind == "seats" && seats() < target)
            return false;
    }
    return true;
}

// Returns 0 for a missing player or leader. Otherwise the score adds each component to the running
// total, records it as a breakdown line, and ends with a total line.
double TGameXml::computeFinalScore(const TPlayer* player, bool fromPoll, StringList* lines) const
{
    if (!player || !player->leader)
        return 0.0;
    const TLeader* candidate = player->leader;
    const TParty* party = candidate->party;
    TPoliticalUnit* nation = rootUnit.get();
    const TPollData* poll = fromPoll ? player->GetPrivatePoll() : nullptr;
    double score = 0.0;

    if (isPartyGoalReached(player, fromPoll, false)) {
        score += 50.0;
        addLine(lines, 50.0, " for reaching party goal");
    }
    // The difficulty adjustment applies only when a computer player is present; difficulty 1 adds
    // nothing.
    if (hasComputerPlayer()) {
        if (computerDifficulty == 0) {
            score -= 20.0;
            addLine(lines, -20.0, " for Computer Player on Easy mode");
        } else if (computerDifficulty == 2) {
            score += 20.0;
            addLine(lines, 20.0, " for Computer Player on Hard mode");
        }
    }

    // Every seat of the nation, whatever method decides it; from the results, the seats and votes
    // every seat decided.
    const int totalSeats = GetDecidedSeats(nation, nullptr);
    int seats = 0;
    double percent = 0.0;
    if (fromPoll) {
        seats = poll ? poll->GetSeats(candidate, nation) : 0;
        percent = poll ? poll->GetVotePercent(party, nation, TPercentages::kTotal, -1) : 0.0;
    } else {
        seats = GetDecidedSeats(nation, candidate);
        percent = GetDecidedShare(nation, candidate);
    }
    // The first public poll is the baseline for both changes; without public polls the baseline is
    // 0, so each change equals the full seat or vote part.
    const TPollData* first = publicPolls.empty() ? nullptr : publicPolls.front().get();
    const int firstSeats = first ? first->GetSeats(candidate, nation) : 0;
    const double firstPercent = first ? first->GetVotePercent(party, nation, TPercentages::kTotal, -1) : 0.0;

    // A nation without seats gives nothing for seats rather than a division by zero.
    const double seatPart = totalSeats > 0 ? RoundToDecimals(25.0 * seats / totalSeats, 1) : 0.0;
    const double percentPart = RoundToDecimals(25.0 * percent * 0.01, 1);
    const double seatChange =
        totalSeats > 0 ? RoundToDecimals(25.0 * (100.0 * (seats - firstSeats) / totalSeats) * 0.01, 1) : 0.0;
    const double percentChange = RoundToDecimals(25.0 * (percent - firstPercent) * 0.01, 1);
    score += seatPart;
    addLine(lines, seatPart, " for seats");
    score += percentPart;
    addLine(lines, percentPart, " for percentage");
    score += seatChange;
    addLine(lines, seatChange, " for change in seats");
    score += percentChange;
    addLine(lines, percentChange, " for change in percentage");

    // Every other player's party, with how many of the other players it has: a seat won against
    // a party is worth its bonus once per rival of that party.
    std::vector<std::pair<const TParty*, int>> rivals;
    for (const auto& other : players) {
        if (other.get() == player || !other->leader)
            continue;
        const TParty* rivalParty = other->leader->party;
        auto found = rivals.begin();
        while (found != rivals.end() && found->first != rivalParty)
            ++found;
        if (found == rivals.end())
            rivals.emplace_back(rivalParty, 1);
        else
            ++found->second;
    }

    double defeated = 0.0;
    double ownDefeated = 0.0;
    // Only the nation's seat-level units are scored, and a unit without a general-election ballot
    // is skipped.
    if (nation)
        for (int i = 0; i < nation->GetFundamentalUnitCount(); ++i) {
            const TPoliticalUnit* leaf = nation->GetFundamentalUnit(i);
            const TBallot* ballot = generalBallot(leaf);
            if (!ballot)
                continue;
            bool won = false;
            // From a poll, the seat is won when the player's party ranks first there. From the
            // results, it is won when the candidate ranks first in that seat's decided result.
            if (fromPoll) {
                won = poll && party && poll->GetPartyAtRank(1, leaf) == party;
            } else {
                const TSeats* leafSeats = GetGeneralElectionSeats(leaf);
                won = leafSeats && leafSeats->GetCandidateAtRank(1) == candidate;
            }
            for (int e = 0; e < ballot->GetCount(); ++e) {
                const TPartyOnBallot* entry = ballot->GetPartyOnBallotAt(e);
                if (!entry || !entry->party)
                    continue;
                // In a won seat, each rival party's ballot entry adds its bonus once per rival, so
                // a bonus of 3 with (A, 2) adds 6. In a lost seat, only the player's own party's
                // entry subtracts its bonus.
                if (won) {
                    for (const auto& [rivalParty, count] : rivals)
                        if (rivalParty == entry->party)
                            defeated += entry->highscoreBonus * count;
                } else if (entry->party == party) {
                    ownDefeated -= entry->highscoreBonus;
                }
            }
        }
    // A bonus line appears only when its sum is not zero.
    if (defeated != 0.0) {
        score += defeated;
        addLine(lines, defeated, " for defeating specific candidates");
    }
    if (ownDefeated != 0.0) {
        score += ownDefeated;
        addLine(lines, ownDefeated, " for own specific candidates being defeated");
    }

    // The total is raised to 0 after the components are recorded, so in the breakdown the lines
    // may not add up to a shown total of 0.
    if (score < 0.0)
        score = 0.0;
    if (lines)
        lines->push_back("Total: " + FormatGeneralNumber(score));
    return score;
}

// The first bound the score reaches gives the grade: 95 gives grade 2, 80 gives grade 3, and 10
// falls below every bound and gives grade 11.
int GetRatingGrade(int score)
{
    // Lower bounds of grades 0 to 10; below the last is grade 11. There is no bound at 80.
    static const int kBounds[] = {110, 100, 90, 70, 60, 50, 40, 30, 25, 20, 15};
    int grade = 0;
    for (const int bound : kBounds) {
        if (score >= bound)
            return grade;
        ++grade;
    }
    return grade;
}

std::string GetRatingWord(int grade)
{
    static const char* const kWords[] = {"Glorious", "Supreme", "Phenomenal", "Masterful", "Great",       "Tricky",
                                         "Slick",    "Average", "Meagre",     "Bumbling",  "Incompetent", "Disasterous"};
    // The twelve words cover grades 0 to 11; any other grade gives "Unknown".
    return grade >= 0 && grade < 12 ? kWords[grade] : "Unknown";
}

std::string GetRatingText(int grade, bool withArticle)
{
    // The article is added only when withArticle is set, so grade 0 gives "the Glorious".
    return withArticle ? "the " + GetRatingWord(grade) : GetRatingWord(grade);
}
