#pragma once
// The completeness check of a shipped scenario, written against its XML directly: every rule
// the default scenario promises its readers and screens (counts, keys that resolve, sums,
// qualities, dates inside the campaign, poll close times, every named picture present at its
// size). A broken rule throws ScenarioError naming the file, the element and the problem.

#include <string>

// gameFolder is a program folder: the scenario lies in gameFolder/scenarios/<scenario>/ with its
// pictures, the scenario backgrounds in gameFolder/graphics/scenario-specific/<backgrounds>/.
void CheckScenarioCompleteness(const std::string& gameFolder, const std::string& scenario,
                               const std::string& backgrounds);
