/*
 * Keeps a player's campaign theme as per-issue numbers plus three slots. Four number lists
 * (in-theme flag, bonus, progress, level) each hold one entry per issue, tagged by the issue
 * pointer, and are matched across lists by tag rather than by position. AdvanceSlot raises the
 * progress of a slot's issue while its flag is set. RecalcLevels then turns progress into level
 * and level into bonus, so level and bonus lag progress until it runs. Save and Load handle the
 * bonus table, the slots, the focus players and the four lists, in that order.
 */
#include "data/campaign/Theme.h"

#include "data/campaign/CampaignLinks.h"
#include "data/Issue.h"
#include "data/SavedRanges.h"
#include "util/Chance.h"
#include "util/ErrorReporter.h"
#include "util/LineRecord.h"

Theme::Theme(const std::vector<TIssue*>& issues)
{
    // The bonus table is indexed by level, so levels 0, 1 and 2 give bonuses 0, 1 and 2 until a
    // load replaces it.
    for (int bonus : {0, 1, 2})
        levelBonuses.Add(bonus);
    for (TIssue* issue : issues) {
        inTheme.Add(0, issue);
        issueBonus.Add(levelBonus(0), issue);
        issueProgress.Add(0, issue);
        issueLevel.Add(calcIssueLevel(issue), issue);
    }
}

int Theme::levelBonus(int level) const
{
    // A level past the table's end uses its last bonus: with three bonuses, level 5 reads index 2.
    // The table must not be empty, which Load enforces.
    return levelBonuses.GetValue(level < levelBonuses.Count() ? level : levelBonuses.Count() - 1);
}

int Theme::indexOfKey(const std::string& issueKey) const
{
    // Searches issueProgress only; callers reach the other lists through the found entry's tag,
    // because after a load their order may differ.
    for (int i = 0; i < issueProgress.Count(); ++i) {
        const auto* issue = static_cast<const TIssue*>(issueProgress.GetTag(i));
        if (issue && issue->key == issueKey)
            return i;
    }
    return -1;
}

int Theme::calcIssueLevel(const TIssue* issue) const
{
    const int i = issueProgress.IndexOfTag(issue);
    // Whole quarters of progress: 3 gives level 0, 7 gives 1 and 8 gives 2. An issue without a
    // progress entry is level 0.
    const int level = i >= 0 ? issueProgress.GetValue(i) / 4 : 0;
    if (level >= 3)
        ReportInternalError("Theme::calcIssueLevel", "issue level too high");
    return level;
}

bool Theme::SetSlotIssue(TIssue* issue, int i)
{
    if (!validSlot(i))
        return false;
    auto& slot = slotIssues[static_cast<size_t>(i)];
    // The flag belongs to the issue, so the replaced issue drops out of the theme while its
    // progress and bonus entries stay untouched.
    if (slot)
        inTheme.SetValue(inTheme.IndexOfTag(slot), 0);
    slot = issue;
    if (issue)
        inTheme.SetValue(inTheme.IndexOfTag(issue), 1);
    return true;
}

void Theme::SetSlotWho(TPlayer* player, int i)
{
    if (validSlot(i))
        slotFocus[static_cast<size_t>(i)] = player;
}

TPlayer* Theme::GetWhoForIssue(const TIssue* issue) const
{
    // A null issue matches no slot, not even an empty one, and falls through to the report.
    for (int i = 0; i < kSlotCount; ++i)
        if (issue && slotIssues[static_cast<size_t>(i)] == issue)
            return slotFocus[static_cast<size_t>(i)];
    ReportInternalError("Theme::GetWhoForIssue", "error message");
    return nullptr;
}

bool Theme::IsIssueInTheme(const std::string& issueKey) const
{
    const int i = indexOfKey(issueKey);
    // The issueProgress index only identifies the issue; its tag is then looked up in inTheme to
    // read the flag.
    return i >= 0 && inTheme.GetValue(inTheme.IndexOfTag(issueProgress.GetTag(i))) != 0;
}

int Theme::GetIssueBonus(const std::string& issueKey) const
{
    const int i = indexOfKey(issueKey);
    return i >= 0 ? issueBonus.GetValue(issueBonus.IndexOfTag(issueProgress.GetTag(i))) : 0;
}

int Theme::GetIssueLevel(const TIssue* issue) const
{
    const int i = issueLevel.IndexOfTag(issue);
    return i >= 0 ? issueLevel.GetValue(i) : 0;
}

int Theme::GetIssueProgress(const TIssue* issue) const
{
    const int i = issueProgress.IndexOfTag(issue);
    return i >= 0 ? issueProgress.GetValue(i) : 0;
}

void Theme::SetIssueProgress(const TIssue* issue, int progress)
{
    issueProgress.SetValue(issueProgress.IndexOfTag(issue), progress);
}

int Theme::GetSlotBonus(int i) const
{
    const int k = issueBonus.IndexOfTag(GetSlotIssue(i));
    return k >= 0 ? issueBonus.GetValue(k) : 0;
}

int Theme::GetSlotLevel(int i) const { return GetIssueLevel(GetSlotIssue(i)); }

int Theme::GetSlotNextBonus(int i) const
{
    const int level = GetSlotLevel(i);
    // Level 0 gives the bonus of level 1, and level 2 gives its own bonus again; with the default
    // table that is 1, 2 and 2.
    return levelBonus(level < 2 ? level + 1 : 2);
}

int Theme::GetSlotProgress(int i) const
{
    const TIssue* issue = GetSlotIssue(i);
    // Uses the stored level, not one recomputed from progress. Progress 6 with stored level 1
    // gives 2, but before RecalcLevels has run, progress 5 with stored level 0 gives 5.
    return GetIssueProgress(issue) - 4 * GetIssueLevel(issue);
}

void Theme::AdvanceSlot(int i)
{
    const TIssue* issue = GetSlotIssue(i);
    if (!issue)
        return;
    const int flag = inTheme.IndexOfTag(issue);
    const int k = issueProgress.IndexOfTag(issue);
    if (flag < 0 || k < 0 || inTheme.GetValue(flag) == 0)
        return;
    // A quarter of progress below 2 means progress below 8. So 7 rises to 8 and 8 stays, which
    // caps the level at 2.
    if (issueProgress.GetValue(k) * 0.25 < 2.0)
        issueProgress.SetValue(k, issueProgress.GetValue(k) + 1);
}

void Theme::RecalcLevels()
{
    for (int i = 0; i < issueLevel.Count(); ++i) {
        const auto* issue = static_cast<const TIssue*>(issueLevel.GetTag(i));
        const int level = calcIssueLevel(issue);
        // Level and bonus are refreshed together, so after this call each issue's bonus is the
        // table's bonus for its current level.
        issueLevel.SetValue(i, level);
        const int b = issueBonus.IndexOfTag(issue);
        if (b >= 0)
            issueBonus.SetValue(b, levelBonus(level));
    }
}

TIssue* Theme::GetRandomSlotIssue() const { return GetSlotIssue(RandomInt(kSlotCount)); }

void Theme::Save(LineSink lines) const
{
    LineWriter out(lines);
    out.Int(levelBonuses.Count());
    for (int i = 0; i < levelBonuses.Count(); ++i)
        out.Int(levelBonuses.GetValue(i));
    out.Int(kSlotCount);
    for (const TIssue* issue : slotIssues)
        out.Link(IssueKeyOf(issue));
    out.Int(kSlotCount);
    for (const TPlayer* player : slotFocus)
        out.Link(LeaderNameOf(player));
    // Each entry is saved as its value followed by its issue's key, two lines, which Load's
    // Count(2) relies on.
    for (const TNumberList<int>* list : {&inTheme, &issueBonus, &issueProgress, &issueLevel}) {
        out.Int(list->Count());
        for (int i = 0; i < list->Count(); ++i) {
            out.Int(list->GetValue(i));
            out.Link(IssueKeyOf(static_cast<const TIssue*>(list->GetTag(i))));
        }
    }
}

int Theme::Load(LineSpan lines, int index, const TGameServices* game)
{
    LineReader in(lines, index);
    TNumberList<int> bonuses;
    // Every value is read into locals and the members are assigned only at the end, so a failure
    // partway leaves the theme as it was.
    for (int i = 0, n = in.Count(); i < n; ++i)
        bonuses.Add(in.Int(saved::kThemeLevel));
    std::array<TIssue*, kSlotCount> issues{};
    const int slots = in.Count();
    if (slots != kSlotCount)
        in.Fail("a theme has three slots");
    for (auto& issue : issues)
        issue = ReadIssueLink(in, game, true);
    if (in.Count() != kSlotCount)
        in.Fail("a theme has three focus players");
    std::array<TPlayer*, kSlotCount> focus{};
    for (size_t i = 0; i < focus.size(); ++i)
        focus[i] = ReadPlayerLink(in, game, issues[i] == nullptr);
    std::array<TNumberList<int>, 4> perIssue;
    // In theme, bonus, progress and level of each issue.
    const FigureRange* ranges[4] = {&saved::kFlag, &saved::kThemeLevel, &saved::kThemeProgress, &saved::kThemeLevel};
    for (size_t k = 0; k < perIssue.size(); ++k) {
        for (int i = 0, n = in.Count(2); i < n; ++i) {
            const int value = in.Int(*ranges[k]);
            perIssue[k].Add(value, FindIssueLink(game, in.Text()));
        }
    }
    // The check comes after every line is read but before any member changes, since levelBonus
    // needs at least one entry.
    if (bonuses.Count() == 0)
        in.Fail("a theme needs its level bonuses");
    levelBonuses = bonuses;
    slotIssues = issues;
    slotFocus = focus;
    inTheme = perIssue[0];
    issueBonus = perIssue[1];
    issueProgress = perIssue[2];
    issueLevel = perIssue[3];
    return in.Position();
}
