// Construction, destruction and the first turn's preparation of the game object.
#include "game/GameXml.h"

#include "data/campaign/Activity.h"
#include "data/campaign/AdType.h"
#include "data/events/Debate.h"
#include "data/Economy.h"
#include "data/campaign/Endorser.h"
#include "data/campaign/EndorsersBox.h"
#include "data/events/Interviewer.h"
#include "data/Issue.h"
#include "data/Leader.h"
#include "data/events/News.h"
#include "data/Parties.h"
#include "data/Party.h"
#include "data/Player.h"
#include "data/units/PollData.h"
#include "data/units/PoliticalUnit.h"
#include "data/events/Scandal.h"
#include "data/events/ScenarioEvents.h"
#include "xml/ScenarioData.h"
#include "xml/XmlDom.h"

TGameXml::TGameXml() = default;

TGameXml::TGameXml(TScenarioData* scenarioDocuments, bool network) : TGameXml()
{
    // Delegating: once the empty game exists, a reader that throws still runs the destructor.
    scenario = scenarioDocuments;
    networkFlag = network;
    hostFlag = true;
    mapHelpFlag = true;
    parties = std::make_unique<TParties>(this, 101, 101);
    scenarioEvents = std::make_unique<TScenarioEvents>(this);
    adTypes = std::make_unique<TAdTypes>();
    auto today = std::make_unique<TNewsBox>();
    todaysNews = today.get();
    newsDays.push_back(std::move(today));
    ongoingStories = std::make_unique<TNewsBox>();
    economy = std::make_unique<TEconomy>(this);

    // The readers depend on this order: the settings (primaries, dates, path) first; the parties
    // before whatever names a party; the issues before the units that copy them; the units before
    // the leaders whose home units and bonuses name units; the players (made with the leaders)
    // before everything that holds an entry per candidate.
    readScenarioSettings();
    readParties();
    readIssues();
    readPoliticalUnits();
    readLeaders();
    initUnitIssueStanding(rootUnit.get());
    readPercentages();
    readRelations();
    readEvents();
    readDebates();
    readInterviewers();
    readAdTypes();
    readActivities();
    endorsers = std::make_unique<TEndorsersBox>(readEndorsersBox(), this);
    linkPartiesToUnits();
    readEndorserStances();

    currentPlayer = players.empty() ? nullptr : players.front().get();
    buildFirstPlayerGraphics();
    built = true;
}

TGameXml::~TGameXml()
{
    // Parties list their leaders without owning them, so they go before the players who do.
    parties.reset();
    players.clear();
    leaderDebates.clear();
    viceLeaderDebates.clear();
    leaderActivities.clear();
    viceLeaderActivities.clear();
    interviewers.clear();
    scenarioEvents.reset();
    rootUnit.reset();
    adTypes.reset();
    todaysNews = nullptr;
    currentNews.reset();
    newsDays.clear();
    ongoingStories.reset();
    economy.reset();
    crusaderNamePool.clear();
    publicPolls.clear();
    endorsers.reset();
    scandals.clear();
    issues.clear();
    // The scenario documents belong to whoever chose the scenario.
}

void TGameXml::startGame()
{
    setDaysPerTurn();
    applyInitialPercentageBonuses();
    replenishDailyStamina();
    if (rootUnit) {
        rootUnit->UpdatePercentages();
        rootUnit->UpdateSeats();
    }
    // The first public poll, which every party contest and campaign starts from.
    createPollData(nullptr);
    TPollData* firstPoll = publicPolls.empty() ? nullptr : publicPolls.back().get();
    // The parties' first contest polls are public polls: they carry the public poll's error.
    if (switches.primaries && firstPoll && rootUnit) {
        for (int i = 0; i < parties->GetCount(); ++i)
            parties->GetParty(i)->TakePoll(firstPoll, rootUnit.get(), switches.fogOfWar ? polls.publicError : 0);
    }
    if (switches.primaries)
        setNextContestDays();
    if (firstPoll) {
        for (const auto& player : players) {
            TPollData* own = player->GetPrivatePoll();
            if (!own)
                continue;
            own->Assign(*firstPoll);
            auto entry = std::make_unique<TPollData>(player.get(), this);
            entry->Assign(*own);
            player->AddPollToHistory(std::move(entry));
            const TParty* party = player->leader ? player->leader->party : nullptr;
            const TPollData* partyPoll = switches.primaries && party ? party->GetLatestPoll() : firstPoll;
            if (partyPoll && player->GetPrimariesPoll())
                player->GetPrimariesPoll()->Assign(*partyPoll);
        }
    }
    chooseSeatTargets();
    computeCommandPoints();
    hotSeatIndex = -1;
}

void TGameXml::setNextContestDays()
{
    // k only shrinks: a party with fewer contests also shortens the look-ahead of every party
    // after it. An empty calendar gives index -1, whose value is 0, so the day is 1.
    int k = 2;
    for (int i = 0; i < parties->GetCount(); ++i) {
        TParty* party = parties->GetParty(i);
        if (party->GetContestCount() < k)
            k = party->GetContestCount();
        party->nextContestDay = party->GetListValueAt(k - 1) + 1.0;
    }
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
    if (preferenceVoting)
        return preferenceVoting->GetRoot();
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
