#pragma once
// The stress scenario (650 seats in 13 regions, 8 parties) set up for a new game, as the
// campaign benchmarks play it.

#include <functional>
#include <map>
#include <memory>
#include <string>

class TScenarioData;

// A campaign has about 70 turns of one day (134 with the primaries); this bounds a driver that
// stops handing play back.
constexpr int kStressMaxTurns = 1000;

// With every party taking part, the first one human and the others computer.
std::unique_ptr<TScenarioData> LoadStressScenario(bool primaries);
// With the scenario's own statuses and the primaries on: every candidate of every party plays.
std::unique_ptr<TScenarioData> LoadStressScenarioForPrimaries();

// Plays a campaign of the scenario from a fixed random start to the day after election day,
// adding the wall time of each turn step to the entry `label` names for it (a step given an empty
// name goes untimed). Returns the simulated days.
int TimeCampaignSteps(TScenarioData& data,
                      const std::function<std::string(const char* id, const char* name)>& label,
                      std::map<std::string, double>& stepSeconds);
