#pragma once
// The list of scenario folders offered on the scenario-selection screen.

#include <string>

#include "util/TextLines.h"

// Fills lines with the folder names of fileName (normally "scenarios/scenarios.txt"), cleaned as a
// hand-edited file and without a trailing "/", followed by every further sub-folder of
// scenariosFolder (compared without case, sorted by name). Entry 0 is the default scenario.
// Entries that are not a single folder name, or name no folder there, are left out and the rest
// are kept. Returns an empty text when all went well, else one line per problem, each naming the
// file and the entry (or what is wrong with the file; a missing list file still offers the
// sub-folders); an entry written twice is reported once. Only the first ten problems are spelled
// out, followed by a line "and N more."; an entry is shown as printable text (what cannot be shown
// becomes "?") and cut short after sixty characters.
std::string LoadScenarioList(StringList& lines, const std::string& fileName,
                             const std::string& scenariosFolder = "scenarios");
