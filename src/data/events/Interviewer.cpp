/*
 * Reads the scenario's level words for interviewers and saves and loads an interviewer as four
 * lines.
 */
#include "data/events/Interviewer.h"

#include <algorithm>
#include <cctype>

#include "data/SavedRanges.h"
#include "util/LineRecord.h"

namespace {

std::string upperCased(const std::string& text)
{
    std::string word = text;
    std::transform(word.begin(), word.end(), word.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return word;
}

// The index of the word among LOW, MED, HIGH; -1 for any other word.
int levelWordIndex(const std::string& text)
{
    static const char* const kWords[] = {"LOW", "MED", "HIGH"};
    const std::string word = upperCased(text);
    for (int i = 0; i < 3; ++i)
        if (word == kWords[i])
            return i;
    return -1;
}

}  // namespace

int TInterviewer::ParseVisibility(const std::string& text)
{
    const int level = levelWordIndex(text);
    // An unknown word falls back to 0, the same as "LOW".
    return level < 0 ? 0 : level;
}

int TInterviewer::ParseContentiousness(const std::string& text)
{
    const int level = levelWordIndex(text);
    // Shifted up by one, so "LOW" gives 1 and an unknown word also gives 1.
    return level < 0 ? 1 : level + 1;
}

void TInterviewer::Save(LineSink lines) const
{
    LineWriter out(lines);
    out.Text(name_);
    out.Int(stance_);
    out.Int(visibility_);
    out.Int(contentiousness_);
}

int TInterviewer::Load(LineSpan lines, int index)
{
    LineReader in(lines, index);
    // Fields are read into a scratch copy and assigned in one step, so a range failure on any line
    // leaves this interviewer unchanged.
    TInterviewer loaded;
    loaded.name_ = in.Text();
    loaded.stance_ = in.Int(saved::kStance);
    loaded.visibility_ = in.Int(saved::kVisibility);
    loaded.contentiousness_ = in.Int(saved::kContentiousness);
    *this = loaded;
    return in.Position();
}
