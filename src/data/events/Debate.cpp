/*
 * Turns scenario words into a debate's language and participants codes, and writes and reads a
 * debate as three lines, with the date stored as a day number.
 */
#include "data/events/Debate.h"

#include <algorithm>
#include <cctype>

#include "data/SavedRanges.h"
#include "util/LineRecord.h"

namespace {

std::string upperCase(std::string text)
{
    // Each char is passed through unsigned char so that toupper gets a valid argument even for
    // bytes above 127.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

}  // namespace

int TDebate::ParseLanguage(const std::string& text) { return upperCase(text) == "FRENCH" ? kFrench : kAnyLanguage; }

int TDebate::ParseParticipants(const std::string& text)
{
    return upperCase(text) == "VICELEADER" ? kViceLeaders : kLeaders;
}

void TDebate::Save(LineSink lines) const
{
    LineWriter out(lines);
    out.Day(date);
    out.Int(percentToQualify);
    out.Int(language);
}

int TDebate::Load(LineSpan lines, int index)
{
    LineReader in(lines, index);
    date = in.Int(saved::kDay);
    percentToQualify = in.Int(ScenarioRange("scenario.xml", "percent_to_qualify"));
    language = in.Int(saved::kFlag);
    return in.Position();
}
