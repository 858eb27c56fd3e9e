#pragma once
// The stress scenario (650 seats in 13 regions, 8 parties) set up for a new game, as the
// campaign benchmarks play it.

#include <memory>

class TScenarioData;

// A campaign has about 70 turns of one day (134 with the primaries); this bounds a driver that
// stops handing play back.
constexpr int kStressMaxTurns = 1000;

// With every party taking part, the first one human and the others computer.
std::unique_ptr<TScenarioData> LoadStressScenario(bool primaries);
// With the scenario's own statuses and the primaries on: every candidate of every party plays.
std::unique_ptr<TScenarioData> LoadStressScenarioForPrimaries();
