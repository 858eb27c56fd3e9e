#pragma once
// A debate of the campaign: its day, the share of support a candidate needs to be invited, and
// its language.

#include <string>

#include "util/Dates.h"
#include "util/TextLines.h"

class TDebate {
public:
    static constexpr int kAnyLanguage = 0;
    static constexpr int kFrench = 1;
    static constexpr int kLeaders = 0;
    static constexpr int kViceLeaders = 1;

    TDebate() = default;

    // "FRENCH" 1 (any case), any other text 0.
    static int ParseLanguage(const std::string& text);
    // "VICELEADER" 1 (any case): a running mates' debate; any other text 0.
    static int ParseParticipants(const std::string& text);

    // Three lines: the date as a day number, the percent to qualify, the language.
    void Save(LineSink lines) const;
    int Load(LineSpan lines, int index);

    TDateTime date = 0.0;
    int percentToQualify = 0;
    int language = kAnyLanguage;
};
