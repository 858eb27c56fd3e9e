#pragma once
// The program's five option switches and the options file "options/options.hvx" that keeps them
// between runs: ten lines, a comment line before each value, each value "1" or "0". The main
// screen reads the file at start-up; the options screen's Done writes it. Reader and writer are
// one pair over the file's lines.

#include <string>

#include "util/TextLines.h"

struct ProgramOptions {
    // The initial switches, kept when the file is missing.
    int soundOn = 1;
    int hoverHelpOn = 1;
    int showChangesOnMap = 0;
    bool autoSaveOn = false;
    bool onlineHelpOn = false;

    bool operator==(const ProgramOptions&) const = default;
};

// Where the options live: the main screen, which reads and writes its own switches through it.
class OptionsStore {
public:
    virtual ~OptionsStore() = default;
    virtual ProgramOptions Options() const = 0;
    virtual void SetOptions(const ProgramOptions& options) = 0;
};

// The options file's name, relative to the program's folder.
inline constexpr const char* OptionsFileName = "options/options.hvx";

// The ten lines of the file; any nonzero switch is written "1".
StringList OptionsFileLines(const ProgramOptions& options);
// The switches the file's lines give over the current ones. Comment and blank lines are skipped;
// the values are read in order: sound, hover help and map changes each keep their current value
// when the lines run out, autosave and online help are off then. Any nonzero value is on; a value
// that is not a decimal integer leaves its switch as it was, and reading goes on.
ProgramOptions ReadOptionsLines(StringList lines, ProgramOptions current);

// Writes the file in the program's folder; throws FileWriteError, leaving the old file, when it
// cannot.
void WriteOptionsFile(const ProgramOptions& options);
// Reads the file in the program's folder over the current switches; a missing or unreadable file
// leaves them all as they are.
ProgramOptions ReadOptionsFile(const ProgramOptions& current);
