/*
 * Saves the options as five pairs of lines, a "//" label and then its flag as 1 or 0, into
 * OptionsFileName under the data root; the pairs always come in this order.
 */
#include "screens/OptionsFile.h"

#include "platform/DataRoot.h"

StringList OptionsFileLines(const ProgramOptions& o)
{
    auto flag = [](bool on) { return std::string(on ? "1" : "0"); };
    return {"// sound",        flag(o.soundOn != 0),      "// hoverhelp", flag(o.hoverHelpOn != 0),
            "// show percentages", flag(o.showChangesOnMap != 0), "// autosave",  flag(o.autoSaveOn),
            "// online help",  flag(o.onlineHelpOn)};
}

void WriteOptionsFile(const ProgramOptions& options)
{
    SaveTextFile(platform::ResolveDataPath(OptionsFileName), OptionsFileLines(options));
}
