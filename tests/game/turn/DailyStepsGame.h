#pragma once
// The mini scenario with a human (pa) and two computer players (pb, pc), ready for tests that run
// single daily steps with scripted draws: empty themes, no messages, plenty of money.

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/MiniGame.h"
#include "data/Leader.h"
#include "data/events/News.h"
#include "data/Player.h"
#include "data/units/PoliticalUnit.h"
#include "data/units/PoliticalUnitDescription.h"
#include "data/Relations.h"
#include "data/campaign/Theme.h"
#include "game/GameXml.h"

using Lines = std::vector<std::string>;

struct DailyStepsGame {
    explicit DailyStepsGame(std::map<std::string, std::string> status = {{"pa", "human"},
                                                                          {"pb", "computer"},
                                                                          {"pc", "computer"}},
                            bool primaries = false, const FileEdits& edits = {})
    {
        GameSetupChoices choices;
        choices.partyStatus = std::move(status);
        choices.primariesOn = primaries;
        mini = std::make_unique<MiniGame>(edits, choices);
        game().startGame();
        game().nextPlayer();
        for (int i = 0; i < game().getPlayerCount(); ++i) {
            for (int slot = 0; slot < Theme::kSlotCount; ++slot) {
                player(i)->GetTheme()->SetSlotIssue(nullptr, slot);
                player(i)->GetTheme()->SetSlotWho(nullptr, slot);
            }
            player(i)->leader->funds = 1.0e6;
            player(i)->turnMessages.clear();
        }
    }
    TGameXml& game() const { return *mini->game; }
    TPlayer* player(int i) const { return game().getPlayer(i); }
    TLeader* leader(int i) const { return player(i)->leader; }
    TIssue* issue(int i) const { return game().getIssue(i); }
    int relation(int from, int to) const { return leader(from)->relations->GetRelation(player(to)); }
    // A unit by the name its description holds.
    TPoliticalUnit* unit(const std::string& name) const
    {
        std::vector<TPoliticalUnit*> units;
        game().getRootUnit()->CollectAllUnits(units);
        for (TPoliticalUnit* u : units)
            if (u->GetDescription() && u->GetDescription()->name == name)
                return u;
        return nullptr;
    }
    // Processes one turn in which only today's news box, the cleared messages and the named daily
    // steps (by id, "D12") run.
    void runTurn(std::set<std::string> steps) const
    {
        steps.insert("B2");
        steps.insert("B5");
        bool processed = false;
        game().setTurnStepObserver([steps, &processed](const char* id, const char*) {
            processed = true;
            return steps.count(id) > 0;
        });
        // With several humans at the screen, play passes to each before the turn is processed.
        for (int i = 0; i <= game().getPlayerCount() && !processed; ++i)
            game().nextPlayer();
        game().setTurnStepObserver({});
    }
    TNewsBox* news() const { return game().getTodaysNews(); }

    std::unique_ptr<MiniGame> mini;
};
