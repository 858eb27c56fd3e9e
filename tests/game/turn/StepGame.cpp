/*
 * Builds the three-party mini game for step tests and lets a test run one named turn step at a
 * time. The constructor starts the game, moves play to the human and fixes one-day turns. runStep
 * empties all messages, installs an observer that lets only the named step act, then calls
 * nextPlayer to process a turn.
 */
#include "game/turn/StepGame.h"

#include "data/units/ElectionEvent.h"
#include "data/Parties.h"
#include "data/Party.h"
#include "data/Player.h"
#include "data/units/PoliticalUnit.h"
#include "game/GameXml.h"

StepGame::StepGame(bool primaries, const FileEdits& edits)
{
    GameSetupChoices choices;
    // The human party depends on primaries: pb when they are on, pa when off. pc is always a
    // computer.
    choices.partyStatus = {{"pa", primaries ? "computer" : "human"}, {"pb", primaries ? "human" : "computer"},
                           {"pc", "computer"}};
    choices.primariesOn = primaries;
    mini = std::make_unique<MiniGame>(edits, choices);
    game().startGame();
    game().nextPlayer();
    game().daysPerTurn = 1;
}

TGameXml& StepGame::game() const { return *mini->game; }

TPlayer* StepGame::player(int i) const { return game().getPlayer(i); }

TLeader* StepGame::leader(const std::string& id) const { return game().getParties()->FindLeaderByName(id); }

TPlayer* StepGame::playerOf(const std::string& leaderId) const { return game().getPlayerByLeaderName(leaderId); }

TParty* StepGame::party(const std::string& id) const { return game().getParties()->FindPartyByName(id); }

TElectionEvent* StepGame::election(const std::string& unitKey, const std::string& partyId) const
{
    TPoliticalUnit* unit = game().getRootUnit()->FindUnitByName(unitKey);
    if (!unit)
        return nullptr;
    // An empty party id passes null, which asks for the general election.
    TElectionEvent* found = unit->GetElectionEventForParty(partyId.empty() ? nullptr : party(partyId));
    // If a party was asked for but the event found has no party, null is returned instead of that
    // event.
    if (found && !partyId.empty() && !found->party)
        return nullptr;
    return found;
}

void StepGame::clearMessages() const
{
    for (int i = 0; i < game().getPlayerCount(); ++i) {
        player(i)->turnMessages.clear();
        player(i)->ClearMessages();
    }
}

void StepGame::runStep(const std::string& name) const
{
    clearMessages();
    // The observer gets the step's name as its second argument and returns true only for the named
    // step, so no other step acts.
    game().setTurnStepObserver([name](const char*, const char* step) { return name == step; });
    game().nextPlayer();
}
