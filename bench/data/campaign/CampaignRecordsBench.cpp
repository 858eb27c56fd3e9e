// Ads and schedules at the size of the largest games: 32 players of 10 ad campaigns each over a
// tree of about 700 units, and the save and load of 32 players' schedules (candidate and running
// mate, 7 activities each, 32 x 32 icons) with 30 templates.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "data/campaign/Activity.h"
#include "data/campaign/AdCampaign.h"
#include "data/campaign/AdType.h"
#include "data/Issue.h"
#include "data/Player.h"
#include "data/units/PoliticalUnit.h"
#include "support/BenchCountry.h"

namespace {

BenchCountryShape campaignSpec()
{
    // 13 regions of 53 seats give 689 seats, with the regions and nation about 700 units; 16
    // parties of 2 candidates give 32 players.
    BenchCountryShape shape;
    shape.regions = 13;
    shape.seatsPerRegion = 53;
    shape.parties = 16;
    shape.candidatesPerParty = 2;
    return shape;
}

void BM_AdTargetsAndBroadcastCosts(benchmark::State& state)
{
    BenchCountry country(campaignSpec());
    TAdType type;
    type.AddQuality("LOW", 1000, 3, 20);
    type.AddQuality("MED", 2000, 4, 30);
    type.AddQuality("HIGH", 3000, 5, 40);
    type.defaultBroadcastCost = 10;
    type.universalBroadcastCost = 500;
    // Every third unit gets a broadcast cost equal to its own index, e.g. unit 3 costs 3.0; the
    // other units get no entry here.
    for (size_t i = 0; i < country.allUnits.size(); i += 3)
        type.AddBroadcastCost(static_cast<double>(i), country.allUnits[i]);
    std::vector<std::unique_ptr<TAdCampaign>> campaigns;
    for (int p = 0; p < country.game.getPlayerCount(); ++p)
        for (int c = 0; c < 10; ++c) {
            auto campaign = std::make_unique<TAdCampaign>(country.game.getPlayer(p), &country.game, 0, &type,
                                                          country.allUnits, country.root.get(), false);
            // Campaign c targets units c, c + 7, c + 14 and so on, so a player's campaigns 0 and
            // 7, and 1 and 8, target the same units.
            for (size_t u = static_cast<size_t>(c); u < country.allUnits.size(); u += 7)
                campaign->SetTargetUnit(country.allUnits[u], 1);
            campaigns.push_back(std::move(campaign));
        }
    for (auto _ : state) {
        int flagged = 0;
        double cost = 0.0;
        // One iteration tests every unit against each of the 320 campaigns and sums each
        // campaign's broadcast cost.
        for (const auto& campaign : campaigns) {
            for (const TPoliticalUnit* unit : country.allUnits)
                flagged += campaign->IsTargetUnit(unit) ? 1 : 0;
            cost += campaign->GetBroadcastCost();
        }
        benchmark::DoNotOptimize(flagged);
        benchmark::DoNotOptimize(cost);
    }
}
BENCHMARK(BM_AdTargetsAndBroadcastCosts)->Unit(benchmark::kMillisecond);

void BM_SchedulesSaveAndLoad(benchmark::State& state)
{
    BenchCountry country(campaignSpec());
    auto issue = std::make_unique<TIssue>();
    issue->key = "economy";
    country.game.issues.push_back(issue.get());
    // Activity i is aimed at player i mod the player count, in leaf i mod the leaf count, with an
    // icon colour offset by i.
    auto makeActivity = [&](int i) {
        auto activity = std::make_unique<TActivity>();
        activity->icon = Bitmap(32, 32, 0x204060 + i);
        activity->issue = issue.get();
        activity->aimedAt = country.game.getPlayer(i % country.game.getPlayerCount());
        activity->unit = country.leaves[static_cast<size_t>(i) % country.leaves.size()];
        return activity;
    };
    std::vector<std::unique_ptr<TActivity>> activities;
    // 30 templates plus 32 players, each with 2 schedules of 7 activities: 30 + 448 = 478.
    const int count = 30 + country.game.getPlayerCount() * 2 * 7;
    for (int i = 0; i < count; ++i)
        activities.push_back(makeActivity(i));
    for (auto _ : state) {
        StringList lines;
        for (const auto& activity : activities)
            activity->Save(lines);
        int next = 0;
        for (int i = 0; i < count; ++i) {
            TActivity loaded;
            // Load returns the index where the next record starts, so records must be loaded in
            // the order they were saved.
            next = loaded.Load(lines, next);
            // Each loaded activity's links are resolved against the game and the unit tree before
            // the next record is read.
            loaded.ResolveLinks(&country.game, country.root.get());
            benchmark::DoNotOptimize(loaded.unit);
        }
        // The line count is the same every iteration, since the same activities are saved each
        // time.
        state.counters["lines"] = static_cast<double>(lines.size());
    }
}
BENCHMARK(BM_SchedulesSaveAndLoad)->Unit(benchmark::kMillisecond);

}  // namespace
