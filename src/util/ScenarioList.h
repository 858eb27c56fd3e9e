#pragma once
// The list of scenario folders offered on the scenario-selection screen.

#include <string>

#include "util/TextLines.h"

// Fills lines with the folder names of fileName (normally "scenarios/scenarios.txt"), cleaned as a
// hand-edited file and without a trailing "/", followed by every further sub-folder of
// scenariosFolder (compared without case, sorted by name). Entry 0 is the default scenario.
// Entries that are not a single folder name are left out. Returns an empty text when all went
// well, else a message naming the file and what is wrong (a missing list file still offers the
// sub-folders).
std::string LoadScenarioList(StringList& lines, const std::string& fileName,
                             const std::string& scenariosFolder = "scenarios");
