/*
 * Implements the fake game services: most getters hand back public settings, and several services
 * also log each call into a public vector for tests to inspect. Players are owned in players and
 * made only by AddCandidate, which also links the candidate to its party. describeRaceInRegion,
 * postMessage and chooseCrusaderUnit mimic game rules with tunable thresholds and a rotating
 * cursor.
 */
#include "support/FakeGame.h"

#include <stdexcept>

#include "data/Issue.h"
#include "data/Leader.h"
#include "data/Party.h"
#include "data/Player.h"

FakeGame::FakeGame() : parties(this) {}

FakeGame::~FakeGame() = default;

double FakeGame::getInterPartyCoefficient() const
{
    // A non-empty coefficientError makes every read throw runtime_error with that text; left
    // empty, the coefficient is returned.
    if (!coefficientError.empty())
        throw std::runtime_error(coefficientError);
    return interPartyCoefficient;
}

void FakeGame::describeRaceInRegion(double margin, const std::string& leaderName,
                                    const std::string& secondName, int& status, std::string& text,
                                    bool final) const
{
    raceCalls.push_back({margin, leaderName, secondName, final});
    // In a final description only a margin of zero or less is a tie. Otherwise margins up to
    // pollTiePercentDifference also tie. Example: with tie 2 and edge 5, a margin of 3 gives
    // status 1; a margin of 2 gives status 0, but status 1 when final.
    const double tieLimit = final ? 0.0 : pollTiePercentDifference;
    // Bands are tested from the top: 20 and up gives 4, 11 up to 20 gives 3, so "ahead" covers
    // only margins above the edge limit and below 11.
    if (margin >= 20) {
        status = 4;
        text = "This is " + leaderName + " country.";
    } else if (margin >= 11) {
        status = 3;
        text = leaderName + " solid.";
    } else if (margin > pollEdgePercentDifference) {
        status = 2;
        text = leaderName + " ahead.";
    } else if (margin > tieLimit) {
        status = 1;
        text = leaderName + " edge.";
    } else {
        status = 0;
        text = leaderName + " vs. " + secondName + " tie!";
    }
}

TParty* FakeGame::AddParty(const std::string& id, const std::string& name)
{
    auto* party = new TParty(this);
    party->id = id;
    // An empty name falls back to the id, so AddParty("A") is shown as "A".
    party->name = name.empty() ? id : name;
    party->index = parties.AddParty(party);
    return party;
}

TLeader* FakeGame::AddCandidate(TParty* party, const std::string& id, const std::string& lastName)
{
    // The leader is moved into the player, so its raw pointer is taken first for the party link
    // and the return value; the player's index is its place in players, so the first candidate's
    // player is 0.
    auto player = std::make_unique<TPlayer>(this);
    auto owned = std::make_unique<TLeader>();
    TLeader* leader = owned.get();
    leader->name = id;
    leader->lastName = lastName.empty() ? id : lastName;
    leader->party = party;
    player->SetLeader(std::move(owned));
    player->index = static_cast<int>(players.size());
    // A null party is allowed; the candidate then joins no party's leader list.
    if (party)
        party->leaders.push_back(leader);
    players.push_back(std::move(player));
    return leader;
}

TPlayer* FakeGame::PlayerOf(const TLeader* candidate) const
{
    return candidate ? candidate->owner : nullptr;
}

void FakeGame::addNameToHumanPlayers(const std::string& text)
{
    humanMessages.push_back(text);
    // The text is logged once, then given to every player's AddMessage whether human or not.
    for (const auto& player : players)
        player->AddMessage(text);
}

TPlayer* FakeGame::getPlayerByLeaderName(const std::string& leaderName) const
{
    // Matches the candidate's name field (the id given to AddCandidate), not lastName; players
    // without a leader are skipped, and the first match wins.
    for (const auto& player : players)
        if (player->leader && player->leader->name == leaderName)
            return player.get();
    return nullptr;
}

TPlayer* FakeGame::getPlayer(int i) const
{
    if (i < 0 || i >= getPlayerCount())
        return nullptr;
    return players[static_cast<size_t>(i)].get();
}

void FakeGame::postMessage(TPlayer* player, const std::string& text, bool onlyThisPlayer)
{
    // With onlyThisPlayer false every player's turnMessages gets the text, even when player is
    // null; with it true only the addressed player's does.
    postedMessages.push_back({player, text, onlyThisPlayer});
    for (const auto& each : players)
        if (!onlyThisPlayer || each.get() == player)
            each->turnMessages.push_back(text);
}

TPoliticalUnit* FakeGame::chooseCrusaderUnit(TPlayer* /*player*/)
{
    if (crusaderUnits.empty())
        return nullptr;
    // The cursor advances on every call and wraps by modulo, so units {X, Y} give X, Y, X; the
    // player is ignored.
    return crusaderUnits[nextCrusaderUnit++ % crusaderUnits.size()];
}

TIssue* FakeGame::findIssueByName(const std::string& name) const
{
    for (TIssue* issue : issues)
        if (issue && issue->key == name)
            return issue;
    return nullptr;
}

TIssue* FakeGame::getIssue(int i) const
{
    return i >= 0 && i < static_cast<int>(issues.size()) ? issues[static_cast<size_t>(i)] : nullptr;
}

int FakeGame::getIssueEffect(TPlayer* player, TPlayer* rival, TPoliticalUnit* unit, TIssue* issue,
                             bool runningMate) const
{
    // issueEffectCalls is mutable so this const call can log; the result is issueEffect whatever
    // the arguments.
    issueEffectCalls.push_back({player, rival, unit, issue, runningMate});
    return issueEffect;
}
