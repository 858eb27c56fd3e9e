/*
 * Turns the five switches into the options file's ten lines and back again, and reads or writes
 * that file in the program's folder. Writing puts out a comment line before each value, and each
 * value is "1" or "0". Reading cleans the lines first and then takes the values in a fixed order,
 * so only the order of the values matters, not the comment text.
 */
#include "screens/setup/OptionsFile.h"

#include <exception>
#include <optional>

#include "platform/DataRoot.h"

namespace {

// The value of a line written as a decimal integer, on or off; nothing for any other text.
std::optional<bool> switchValue(const std::string& text)
{
    // std::stoi throws when the text has no leading number or is out of int range; both cases fall
    // through to give nothing.
    try {
        size_t used = 0;
        // For example, "2" gives on, "0" gives off, and "1x" stops with used at 1 of 2, so it
        // gives nothing.
        const int value = std::stoi(text, &used, 10);
        if (used == text.size())
            return value != 0;
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

}  // namespace

StringList OptionsFileLines(const ProgramOptions& o)
{
    auto flag = [](bool on) { return std::string(on ? "1" : "0"); };
    return {"// sound",        flag(o.soundOn != 0),      "// hoverhelp", flag(o.hoverHelpOn != 0),
            "// show percentages", flag(o.showChangesOnMap != 0), "// autosave",  flag(o.autoSaveOn),
            "// online help",  flag(o.onlineHelpOn)};
}

ProgramOptions ReadOptionsLines(StringList lines, ProgramOptions current)
{
    CleanTextLines(lines);
    // Each call uses up one line, even when the line is not a number, so the switches after it
    // still read their own lines.
    auto next = [&lines](auto& option, bool offWhenMissing) {
        if (lines.empty()) {
            if (offWhenMissing)
                option = false;
            return;
        }
        if (const std::optional<bool> value = switchValue(PopFirstLine(lines)))
            option = *value;
    };
    next(current.soundOn, false);
    next(current.hoverHelpOn, false);
    next(current.showChangesOnMap, false);
    next(current.autoSaveOn, true);
    next(current.onlineHelpOn, true);
    return current;
}

void WriteOptionsFile(const ProgramOptions& options)
{
    SaveTextFile(platform::ResolveDataPath(OptionsFileName), OptionsFileLines(options));
}

ProgramOptions ReadOptionsFile(const ProgramOptions& current)
{
    StringList lines;
    try {
        lines = LoadSmallTextFile(platform::ResolveDataPath(OptionsFileName));
    } catch (const std::exception&) {
        return current;
    }
    return ReadOptionsLines(std::move(lines), current);
}
