/*
 * Saves a scandal as six lines and loads it back by matching the unit, the issue key and the
 * candidate name against the game's objects.
 */
#include "data/events/Scandal.h"

#include "data/campaign/CampaignLinks.h"
#include "data/Issue.h"
#include "data/SavedRanges.h"
#include "data/units/PoliticalUnit.h"
#include "util/LineRecord.h"

TScandal::TScandal(TIssue* scandalIssue, TPlayer* scandalTarget, TPoliticalUnit* scandalUnit, int scandalPower)
    : unit(scandalUnit), power(scandalPower), issue(scandalIssue), target(scandalTarget)
{
}

void TScandal::Save(LineSink lines) const
{
    LineWriter out(lines);
    out.Link(UnitNameOf(unit));
    out.Int(power);
    out.Link(IssueKeyOf(issue));
    out.Link(LeaderNameOf(target));
    out.Flag(nationalStory);
    out.Int(counter);
}

int TScandal::Load(LineSpan lines, int index, TPoliticalUnit* root, const std::vector<TPlayer*>& players,
                   const std::vector<TIssue*>& issues)
{
    LineReader in(lines, index);
    unit = ReadUnitLink(in, root, false);
    power = in.Int(saved::kScandalPower);
    // Unlike a news story, a scandal whose key names none of the given issues fails the whole
    // record.
    const std::string issueKey = in.Text();
    issue = nullptr;
    for (TIssue* candidate : issues)
        if (candidate && candidate->key == issueKey) {
            issue = candidate;
            break;
        }
    if (!issue)
        in.Fail("no issue named '" + issueKey + "'");
    const std::string leaderName = in.Text();
    target = nullptr;
    for (TPlayer* player : players)
        if (player && !leaderName.empty() && LeaderNameOf(player) == leaderName) {
            target = player;
            break;
        }
    if (!target)
        in.Fail("no player whose candidate is '" + leaderName + "'");
    nationalStory = in.Flag();
    // The counter is range-checked as a count of days.
    counter = in.Int(saved::kDays);
    return in.Position();
}
