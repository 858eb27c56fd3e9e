// Primaries, conventions and scripted events on the stress scenario (650 seats in 13 regions, 8
// parties of 4 candidates: with primaries on, 32 players; one human who ends every turn without
// acting). Building a game is never timed.
//
// - a primaries day on which every seat holds all eight parties' contests (the calendar step
//   alone, so the day's decisions, messages, party polls and news);
// - one four-candidate convention vote with a computer nominee;
// - one scripted event firing with four effects;
// - the whole campaign with primaries on, from a fixed random start to the day after election day.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>

#include "data/units/Convention.h"
#include "data/units/ElectionEvent.h"
#include "data/Issue.h"
#include "data/Leader.h"
#include "data/Parties.h"
#include "data/Party.h"
#include "data/units/PoliticalUnit.h"
#include "data/units/PoliticalUnitIssues.h"
#include "data/events/ScenarioEvents.h"
#include "game/GameXml.h"
#include "support/ScenarioSetup.h"
#include "util/Chance.h"
#include "util/Dates.h"
#include "xml/ScenarioData.h"

namespace {

namespace fs = std::filesystem;

const std::string kStress = std::string(QUORVANE_TEST_GAME_DIR) + "/scenarios/stress";
constexpr int kMaxTurns = 1000;
constexpr int kParties = 8;
// Inside the stress scenario's primaries (06/02 to 08/04).
const char* const kContestDay = "06/16/2031";

std::string readWhole(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The document without its primary and caucus elements.
std::string withoutContests(const std::string& text)
{
    std::string kept;
    size_t from = 0;
    for (;;) {
        size_t at = text.find("<election", from);
        while (at != std::string::npos && text[at + 9] != '>' && text[at + 9] != ' ')
            at = text.find("<election", at + 1);
        if (at == std::string::npos)
            break;
        const size_t end = text.find("</election>", at) + std::string("</election>").size();
        const std::string element = text.substr(at, end - at);
        kept.append(text, from, at - from);
        if (element.find("<type>PRIMARY</type>") == std::string::npos &&
            element.find("<type>CAUCUS</type>") == std::string::npos)
            kept += element;
        from = end;
    }
    kept.append(text, from, std::string::npos);
    return kept;
}

GameSetupChoices primariesChoices()
{
    GameSetupChoices choices;
    choices.primariesOn = true;
    for (int p = 0; p < kParties; ++p)
        choices.partyStatus["sp" + std::to_string(p + 1)] = p == 0 ? "human" : "computer";
    return choices;
}

// The stress scenario copied into a temporary folder, every seat's own contests replaced by one
// primary of each of the eight parties on the contest day.
class EveryContestScenario {
public:
    EveryContestScenario()
    {
        folder_ = fs::temp_directory_path() / ("quorvane-primaries-bench-" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        fs::copy(kStress, folder_, fs::copy_options::recursive);
        const fs::path units = folder_ / "political_units.xml";
        std::string text = readWhole(units);
        text = withoutContests(text);
        std::string contests;
        for (int p = 0; p < kParties; ++p)
            contests += "<election><type>PRIMARY</type><party id=\"sp" + std::to_string(p + 1) + "\"/><date>" +
                        kContestDay +
                        "</date><open_closed>OPEN</open_closed><seat><type>PR</type><number>3</number></seat>"
                        "</election>";
        std::string rewritten;
        const std::string end = "</election_events>";
        size_t from = 0;
        for (size_t at = text.find(end); at != std::string::npos; at = text.find(end, from)) {
            rewritten.append(text, from, at - from);
            rewritten += contests;
            from = at;
            rewritten += end;
            from += end.size();
        }
        rewritten.append(text, from, std::string::npos);
        std::ofstream(units, std::ios::binary) << rewritten;
        data_ = LoadScenarioForNewGame(folder_.string(), "stress", primariesChoices());
    }
    ~EveryContestScenario() { fs::remove_all(folder_); }
    TScenarioData* data() const { return data_.get(); }

private:
    fs::path folder_;
    std::unique_ptr<TScenarioData> data_;
};

// A started game with the human at the screen and one-day turns.
std::unique_ptr<TGameXml> startGame(TScenarioData* data)
{
    StartRandomAt(20310101);
    auto game = std::make_unique<TGameXml>(data, false);
    game->startGame();
    game->nextPlayer();
    game->daysPerTurn = 1;
    return game;
}

// Runs the named step alone in a one-day turn; returns the seconds it took. A party's status
// goes to all its candidates, so the humans at the screen (the first party's four) each end
// their turn first; handing play on costs next to nothing.
double runStepAlone(TGameXml& game, const std::string& name)
{
    bool ran = false;
    game.setTurnStepObserver([name, &ran](const char*, const char* step) {
        ran = ran || name == step;
        return name == step;
    });
    const auto began = std::chrono::steady_clock::now();
    for (int calls = 0; !ran && calls <= game.getPlayerCount(); ++calls)
        game.nextPlayer();
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - began;
    return elapsed.count();
}

void BM_PrimariesDayEveryContest(benchmark::State& state)
{
    const EveryContestScenario scenario;
    int decided = 0;
    for (auto _ : state) {
        auto game = startGame(scenario.data());
        game->dates.current = ParseScenarioDate(kContestDay);
        state.SetIterationTime(runStepAlone(*game, "checkElectionCalendar"));
        decided = 0;
        TPoliticalUnit* root = game->getRootUnit();
        for (int p = 0; p < game->getParties()->GetCount(); ++p) {
            const TParty* party = game->getParties()->GetParty(p);
            for (int i = 0; i < root->GetFundamentalUnitCount(); ++i) {
                const TElectionEvent* contest = root->GetFundamentalUnit(i)->GetElectionEventForParty(party);
                decided += contest && contest->party == party && contest->resolved ? 1 : 0;
            }
        }
    }
    state.counters["players"] = 32;
    state.counters["contests_decided"] = decided;
}
BENCHMARK(BM_PrimariesDayEveryContest)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_FourCandidateConvention(benchmark::State& state)
{
    const auto data = LoadScenarioForNewGame(kStress, "stress", primariesChoices());
    for (auto _ : state) {
        auto game = startGame(data.get());
        // A computer party: its nominee's nomination is settled at once.
        TParty* party = game->getParties()->GetParty(1);
        game->dates.current = party->GetConvention()->endDate;
        const auto began = std::chrono::steady_clock::now();
        game->holdConvention(party);
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - began;
        state.SetIterationTime(elapsed.count());
        state.counters["candidates"] = 4;
        state.counters["decided"] = party->nominationDecided ? 1 : 0;
    }
}
BENCHMARK(BM_FourCandidateConvention)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_ScriptedEventFourEffects(benchmark::State& state)
{
    const auto data = LoadScenarioForNewGame(kStress, "stress", primariesChoices());
    auto game = startGame(data.get());
    TPoliticalUnitIssues* nation = game->getRootUnit()->GetIssues();
    TIssue* issue = nation->GetIssue(0);

    auto event = std::make_unique<TScenarioEvent>();
    event->name = "bench-event";
    event->timesCanOccur = -1;
    auto outcome = std::make_unique<TEventOutcome>();
    outcome->chance = 1;
    outcome->profileChange = 1;
    outcome->chanceIssueCenterMoves = 100;
    outcome->distanceIssueCenterMoves = 1;
    outcome->targetIssueCenter = 4;
    outcome->momentumChange = 50;
    outcome->headline = "Benchmark event";
    outcome->issue = issue;
    auto addEffect = [&](int target, int kind, const std::string& name, int amount) {
        auto effect = std::make_unique<TEventOutcomeEffect>(target, kind);
        effect->name = name;
        effect->amount = amount;
        outcome->AddEffect(effect.release());
    };
    TParty* party = game->getParties()->GetParty(1);
    addEffect(TEventOutcomeEffect::kParty, TEventOutcomeEffect::kMomentum, party->id, 1);
    addEffect(TEventOutcomeEffect::kLeader, TEventOutcomeEffect::kMomentum, party->leaders[0]->name, -1);
    addEffect(TEventOutcomeEffect::kLeader, TEventOutcomeEffect::kFinancial, party->leaders[1]->name, 1000);
    const TIssue* gameIssue = game->findIssueByName(issue->key);
    const std::string position =
        gameIssue && gameIssue->GetPositionCount() > 0 ? gameIssue->GetPosition(0)->id : std::string("none");
    addEffect(TEventOutcomeEffect::kIssuePosition, TEventOutcomeEffect::kMomentum, position, 1);
    event->AddOutcome(outcome.release());
    TScenarioEvent* fired = event.get();
    game->getScenarioEvents()->AddEvent(event.release());

    for (auto _ : state)
        game->fireScenarioEvent(fired);
    state.counters["effects"] = 4;
}
BENCHMARK(BM_ScriptedEventFourEffects)->Unit(benchmark::kMillisecond);

void BM_StressCampaignWithPrimaries(benchmark::State& state)
{
    const auto data = LoadScenarioForNewGame(kStress, "stress", primariesChoices());
    double seconds = 0.0;
    int days = 0;
    int turns = 0;
    for (auto _ : state) {
        StartRandomAt(20310101);
        TGameXml game(data.get(), false);
        game.startGame();
        game.nextPlayer();
        const TDateTime start = game.getCurrentDate();
        const auto began = std::chrono::steady_clock::now();
        turns = 0;
        while (game.getDaysToElection() >= 0 && turns < kMaxTurns && game.getCurrentPlayer()) {
            game.nextPlayer();
            ++turns;
        }
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - began;
        state.SetIterationTime(elapsed.count());
        seconds = elapsed.count();
        days = WholeDay(game.getCurrentDate()) - WholeDay(start);
        state.counters["players_at_end"] = game.getPlayerCount();
        state.counters["not_built_calls"] = static_cast<double>(game.getPendingCalls().size());
    }
    state.counters["days"] = days;
    state.counters["turns"] = turns;
    state.counters["ms_per_turn"] = turns > 0 ? seconds * 1000.0 / turns : 0.0;
}
BENCHMARK(BM_StressCampaignWithPrimaries)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
