// Endorsers and moved planks on the stress scenario (650 seats in 13 regions, 8 parties, 12
// endorsers; primaries off, so 8 players and one-day turns). Building the game is not timed.
//
// - BM_EndorserDay: one day of the endorsers' resolution (with the day's campaign projects it runs
//   in) and the announcement of new endorsers. Before each day every endorser is open again with
//   bids that make it lean, one opens tomorrow, and every campaign has offered each endorser a
//   point; /0 nobody is endorsed, /1 the whole-nation endorser endorses (every seat), /2 one of a
//   region does.
// - BM_AlienatingPlankChange: one plank moved far enough to alienate for sure, every seat drawn
//   to move voters in all three parts.
// - BM_StressCampaignPlankAndEndorserSteps: the whole campaign with nothing moved by hand; the
//   total ms of the plank step (D11), the campaign projects (D26, holding the endorsers'
//   resolution) and the announcements (D53), beside the whole run's.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "data/campaign/Endorser.h"
#include "data/campaign/EndorserOfferBox.h"
#include "data/campaign/EndorsersBox.h"
#include "data/Issue.h"
#include "data/Leader.h"
#include "data/events/News.h"
#include "data/Player.h"
#include "data/units/PoliticalUnit.h"
#include "game/GameXml.h"
#include "support/ScenarioSetup.h"
#include "support/StressScenario.h"
#include "util/Chance.h"
#include "util/Dates.h"
#include "xml/ScenarioData.h"

namespace {

// Runs one turn with only the named steps (and the news box and messages of the turn's start).
void runOnly(TGameXml& game, const std::string& first, const std::string& second = std::string())
{
    game.setTurnStepObserver([&](const char* id, const char*) {
        const std::string step = id;
        return step == first || step == second || step == "B2" || step == "B5";
    });
    game.nextPlayer();
    game.setTurnStepObserver({});
}

// Every endorser open again with bids that make it lean (the winner's, when there is one, wins
// outright), the next one in turn opening tomorrow; a point offered by every campaign to each.
void reopenEndorsers(TGameXml& game, int day, const TEndorser* winning)
{
    TEndorsersBox* box = game.getEndorsers();
    const int count = box->getCount();
    for (int e = 0; e < count; ++e) {
        TEndorser* endorser = box->GetEndorser(e);
        endorser->SetStatus(TEndorser::kOpen, nullptr);
        endorser->endorsedPlayer = nullptr;
        endorser->hasEndDate = false;
        endorser->startDate = e == (day + 1) % count ? game.getCurrentDate() + 1.0 : 0.0;
        for (int p = 0; p < game.getPlayerCount(); ++p) {
            EndorserOfferBox* offers = game.getPlayer(p)->GetEndorserOffers();
            const bool winner = endorser == winning && p == day % game.getPlayerCount();
            offers->SetSupportPoints(endorser, winner ? 150 : 10 * p);
            offers->SetOffers(endorser, 1);
        }
    }
    game.newEndorsers = false;
}

// The endorser that wins each day: none (0), the first whole-nation one (1), the first of a region
// (2).
const TEndorser* winningEndorser(const TGameXml& game, int kind)
{
    for (int e = 0; kind > 0 && e < game.getEndorsers()->getCount(); ++e) {
        const TEndorser* endorser = game.getEndorsers()->GetEndorser(e);
        if (endorser->wholeNation == (kind == 1))
            return endorser;
    }
    return nullptr;
}

void BM_EndorserDay(benchmark::State& state)
{
    const auto scenario = LoadStressScenario(false);
    StartRandomAt(20310101);
    TGameXml game(scenario.get(), false);
    game.startGame();
    game.nextPlayer();
    const TEndorser* winning = winningEndorser(game, static_cast<int>(state.range(0)));
    int day = 0;
    for (auto _ : state) {
        state.PauseTiming();
        reopenEndorsers(game, day++, winning);
        for (int p = 0; p < game.getPlayerCount(); ++p)
            game.getPlayer(p)->turnMessages.clear();
        if (TNewsBox* news = game.getTodaysNews())
            news->Clear();
        state.ResumeTiming();
        runOnly(game, "D26", "D53");
    }
    state.counters["endorsers"] = game.getEndorsers()->getCount();
    state.counters["seats_endorsed"] = winning ? static_cast<double>(winning->momentum.Count()) : 0.0;
    state.counters["players"] = game.getPlayerCount();
}
BENCHMARK(BM_EndorserDay)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// The draws of an alienation that moves voters in all three parts of every seat: the roll, then
// per seat a first part of one (2 of 3) and a second part of one (1 of 2).
class ThreeMovesSource : public RandomSource {
public:
    void Restart() { drawn_ = 0; }
    int64_t Drawn() const { return drawn_; }
    int32_t Next() override
    {
        const int64_t n = drawn_++;
        if (n == 0)
            return 0;
        return (n - 1) % 2 == 0 ? 2 : 1;
    }

private:
    int64_t drawn_ = 0;
};

void BM_AlienatingPlankChange(benchmark::State& state)
{
    const auto scenario = LoadStressScenario(false);
    StartRandomAt(20310101);
    TGameXml game(scenario.get(), false);
    game.startGame();
    game.nextPlayer();
    TPlayer* mover = game.getPlayer(0);
    TIssue* plank = mover->leader->GetIssuePosition(0);
    const auto source = std::make_shared<ThreeMovesSource>();
    const auto previous = SetRandomSource(source);
    for (auto _ : state) {
        state.PauseTiming();
        // Five steps away: alienation is certain.
        plank->position = plank->startPosition <= 2 ? plank->startPosition + 5 : plank->startPosition - 5;
        source->Restart();
        mover->turnMessages.clear();
        if (TNewsBox* news = game.getTodaysNews())
            news->Clear();
        state.ResumeTiming();
        runOnly(game, "D11");
    }
    SetRandomSource(previous);
    state.counters["seats"] = game.getRootUnit()->GetFundamentalUnitCount();
    // 1 + 2 per seat when every seat moved its three parts.
    state.counters["draws"] = static_cast<double>(source->Drawn());
}
BENCHMARK(BM_AlienatingPlankChange)->Unit(benchmark::kMicrosecond);

void BM_StressCampaignPlankAndEndorserSteps(benchmark::State& state)
{
    const auto scenario = LoadStressScenario(false);
    double stepSeconds[3] = {};
    double runSeconds = 0.0;
    int days = 0;
    int endorsed = 0;
    for (auto _ : state) {
        StartRandomAt(20310101);
        TGameXml game(scenario.get(), false);
        game.startGame();
        game.nextPlayer();
        const TDateTime start = game.getCurrentDate();
        int running = -1;
        auto began = std::chrono::steady_clock::now();
        auto closeStep = [&] {
            const auto now = std::chrono::steady_clock::now();
            if (running >= 0)
                stepSeconds[running] += std::chrono::duration<double>(now - began).count();
            began = now;
        };
        game.setTurnStepObserver([&](const char* id, const char*) {
            closeStep();
            const std::string step = id;
            running = step == "D11" ? 0 : step == "D26" ? 1 : step == "D53" ? 2 : -1;
            return true;
        });
        const auto runBegan = std::chrono::steady_clock::now();
        int turns = 0;
        while (game.getDaysToElection() >= 0 && turns < kStressMaxTurns && game.getCurrentPlayer()) {
            game.nextPlayer();
            closeStep();
            running = -1;
            ++turns;
        }
        runSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - runBegan).count();
        game.setTurnStepObserver({});
        days = WholeDay(game.getCurrentDate()) - WholeDay(start);
        for (int e = 0; e < game.getEndorsers()->getCount(); ++e)
            endorsed += game.getEndorsers()->GetEndorser(e)->HasEndorsed();
    }
    state.counters["plank_step_ms"] = stepSeconds[0] * 1e3;
    state.counters["projects_step_ms"] = stepSeconds[1] * 1e3;
    state.counters["announce_step_ms"] = stepSeconds[2] * 1e3;
    state.counters["steps_ms"] = (stepSeconds[0] + stepSeconds[1] + stepSeconds[2]) * 1e3;
    state.counters["run_ms"] = runSeconds * 1e3;
    state.counters["days"] = days;
    state.counters["endorsed"] = endorsed;
}
BENCHMARK(BM_StressCampaignPlankAndEndorserSteps)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
