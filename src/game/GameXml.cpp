// Construction, destruction and the first turn's preparation of the game object.
#include "game/GameXml.h"

#include "data/Economy.h"
#include "data/Issue.h"
#include "data/Leader.h"
#include "data/Parties.h"
#include "data/Player.h"
#include "data/PoliticalUnit.h"
#include "xml/ScenarioData.h"

TGameXml::TGameXml() = default;

TGameXml::TGameXml(TScenarioData* scenarioDocuments, bool network) : TGameXml()
{
    // Delegating: once the empty game exists, a reader that throws still runs the destructor.
    scenario = scenarioDocuments;
    networkFlag = network;
    hostFlag = true;
    mapHelpFlag = true;
    parties = std::make_unique<TParties>(this, 101, 101);
    economy = std::make_unique<TEconomy>(this);

    // The readers depend on this order: the settings (primaries, dates) first, the parties before
    // whatever names a party, the issues before the units that copy them.
    readScenarioSettings();
    readIssues();

    currentPlayer = players.empty() ? nullptr : players.front().get();
    built = true;
}

TGameXml::~TGameXml()
{
    // Parties list their leaders without owning them, so they go before the players who do.
    parties.reset();
    players.clear();
    rootUnit.reset();
    economy.reset();
    crusaderNamePool.clear();
    issues.clear();
    // The scenario documents belong to whoever chose the scenario.
}

void TGameXml::startGame()
{
    setDaysPerTurn();
    if (rootUnit) {
        rootUnit->UpdatePercentages();
        rootUnit->UpdateSeats();
    }
    hotSeatIndex = -1;
}

void TGameXml::setDaysPerTurn()
{
    if (!switches.primaries) {
        daysPerTurn = 1;
        return;
    }
    const int daysLeft = WholeDay(dates.generalElectionStart) - WholeDay(dates.current);
    daysPerTurn = daysLeft < 7 ? daysLeft : 7;
    if (daysPerTurn < 1)
        daysPerTurn = 1;
}

const TXmlNode* TGameXml::getPreferenceVotingRoot() const
{
    return scenario ? scenario->PreferenceVotingRoot() : nullptr;
}

TPlayer* TGameXml::getPlayer(int i) const
{
    return i >= 0 && i < getPlayerCount() ? players[static_cast<size_t>(i)].get() : nullptr;
}

TPlayer* TGameXml::getPlayerByLeaderName(const std::string& leaderName) const
{
    for (const auto& player : players)
        if (player->leader && player->leader->name == leaderName)
            return player.get();
    return nullptr;
}

void TGameXml::addNameToHumanPlayers(const std::string& text)
{
    // A computer player's AddMessage keeps nothing, so every player can be asked.
    for (const auto& player : players)
        player->AddMessage(text);
}
