#pragma once
// What the screen benchmarks share: a program folder holding the artwork and both scenarios, and
// a main screen in a new game of either scenario, offscreen.

#include <memory>
#include <string>

class TmainForm;

// Made once per run under the temporary folder and removed when the run ends.
const std::string& BenchProgramFolder();

// A main screen in a new game of the default scenario or of the stress scenario (8 parties,
// the first human); with primaries every candidate of the stress scenario plays (32 players).
std::unique_ptr<TmainForm> BenchMainScreen(bool stress, bool primaries = true);
