// The main screen's seat swing list for the whole nation at election day: the stress scenario
// (8 players, about 650 seats) played from a fixed random start until election day (not timed).
// Every seat is given a sitting member (the parties in turn) before the timing. Timed: building
// the list's lines for the current player, every block over every seat.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "data/units/Ballot.h"
#include "data/units/ElectionEvent.h"
#include "data/units/PartyOnBallot.h"
#include "data/Player.h"
#include "data/units/PoliticalUnit.h"
#include "game/GameXml.h"
#include "screens/main/MainForm.h"
#include "support/ScenarioSetup.h"
#include "util/Chance.h"
#include "xml/ScenarioData.h"

namespace {

constexpr int kMaxTurns = 1000;

struct ElectionDay {
    std::unique_ptr<TScenarioData> scenario;
    std::unique_ptr<TGameXml> game;
};

ElectionDay& stressAtElectionDay()
{
    static const auto campaign = [] {
        auto day = std::make_unique<ElectionDay>();
        GameSetupChoices choices;
        choices.primariesOn = false;
        for (int p = 0; p < 8; ++p)
            choices.partyStatus["sp" + std::to_string(p + 1)] = p == 0 ? "human" : "computer";
        day->scenario = LoadScenarioForNewGame(std::string(QUORVANE_TEST_GAME_DIR) + "/scenarios/stress", "stress", choices);
        StartRandomAt(20310101);
        day->game = std::make_unique<TGameXml>(day->scenario.get(), false);
        TGameXml& game = *day->game;
        game.startGame();
        game.nextPlayer();
        // Turn by turn until the day before the vote is done: the polls and ballots of election day.
        for (int turns = 0; game.getDaysToElection() > 0 && turns < kMaxTurns && game.getCurrentPlayer(); ++turns)
            game.nextPlayer();
        // The scenario seats nobody; every seat gets a sitting member, the parties in turn, so
        // that the incumbents' block has its full work.
        TPoliticalUnit* nation = game.getRootUnit();
        for (int i = 0; i < nation->GetFundamentalUnitCount(); ++i) {
            const TElectionEvent* election = nation->GetFundamentalUnit(i)->GetElectionEventForParty(nullptr);
            if (election && election->ballot && election->ballot->GetCount() > 0)
                election->ballot->GetPartyOnBallotAt(i % election->ballot->GetCount())->incumbent = true;
        }
        return day;
    }();
    return *campaign;
}

void BM_SeatSwingListForTheNation(benchmark::State& state)
{
    TGameXml& game = *stressAtElectionDay().game;
    TPlayer* player = game.getCurrentPlayer() ? game.getCurrentPlayer() : game.getPlayer(0);
    TPoliticalUnit* nation = game.getRootUnit();
    size_t lines = 0;
    for (auto _ : state) {
        const StringList list = TmainForm::BuildSeatSwingLines(game, player, nation);
        lines = list.size();
        benchmark::DoNotOptimize(list.data());
    }
    state.counters["players"] = game.getPlayerCount();
    state.counters["seats"] = nation->GetFundamentalUnitCount();
    state.counters["lines"] = static_cast<double>(lines);
    state.counters["days_to_election"] = game.getDaysToElection();
}
BENCHMARK(BM_SeatSwingListForTheNation)->Unit(benchmark::kMillisecond);

}  // namespace
