/*
 * Stories carry a player and an issue as pointers. They are saved as the candidate's name and the
 * issue's key, and on load these are matched back against the given lists. A box owns its stories:
 * AdvanceDay ages and drops them, SortAndTrim ranks them and keeps the first three, ForgetParty
 * detaches one player's stories, and Assign deep-copies another box.
 */
#include "data/events/News.h"

#include <cmath>
#include <cstdlib>

#include "data/campaign/CampaignLinks.h"
#include "data/GameServices.h"
#include "data/Issue.h"
#include "data/Leader.h"
#include "data/Player.h"
#include "data/SavedRanges.h"
#include "util/LineRecord.h"

// Effect times days with the sign dropped: effect -2 for 3 days gives 6.
int TNewsStory::GetWeightedValue() const { return std::abs(effect * days); }

void TNewsStory::Save(LineSink lines) const
{
    LineWriter out(lines);
    out.Int(type);
    out.Link(LeaderNameOf(player));
    out.Link(IssueKeyOf(issue));
    // With the other fields this makes eleven lines per story, the size TNewsBox::Load checks its
    // count against.
    for (int value : {days, effect, firstReserve, secondReserve})
        out.Int(value);
    out.Text(text);
    out.Int(thirdReserve);
    out.Flag(spinnable);
    out.Flag(fresh);
}

int TNewsStory::Load(LineSpan lines, int index, const std::vector<TPlayer*>& players,
                     const std::vector<TIssue*>& issues)
{
    LineReader in(lines, index);
    type = in.Int(saved::kStoryType);
    const std::string leaderName = in.Link();
    const std::string issueKey = in.Link();
    player = nullptr;
    issue = nullptr;
    for (TPlayer* candidate : players)
        if (!leaderName.empty() && LeaderNameOf(candidate) == leaderName) {
            player = candidate;
            break;
        }
    for (TIssue* candidate : issues)
        if (candidate && !issueKey.empty() && candidate->key == issueKey) {
            issue = candidate;
            break;
        }
    days = in.Int(saved::kDays);
    effect = in.Int(saved::kStoryEffect);
    // The reserves are carried along for no rule, so any whole number serves.
    firstReserve = in.Int();
    secondReserve = in.Int();
    text = in.Text();
    thirdReserve = in.Int();
    spinnable = in.Flag();
    fresh = in.Flag();
    return in.Position();
}

TNewsBox::TNewsBox() = default;
TNewsBox::~TNewsBox() = default;

TNewsStory* TNewsBox::AddStory(TPlayer* player, TIssue* issue, int days, int effect, const std::string& text,
                               int type)
{
    auto story = std::make_unique<TNewsStory>();
    story->player = player;
    story->issue = issue;
    story->days = days;
    story->effect = effect;
    story->text = text;
    story->type = type;
    story->spinnable = player && issue;
    stories.push_back(std::move(story));
    return stories.back().get();
}

void TNewsBox::Add(std::unique_ptr<TNewsStory> story)
{
    if (story)
        stories.push_back(std::move(story));
}

TNewsStory* TNewsBox::GetStory(int i) const
{
    return i >= 0 && i < GetCount() ? stories[static_cast<size_t>(i)].get() : nullptr;
}

void TNewsBox::AdvanceDay()
{
    // Erasing shifts the next story into the same index, so i advances only past a kept story. A
    // story at 1 day drops to 0 and goes; a one-day story goes whatever its days.
    for (size_t i = 0; i < stories.size();) {
        TNewsStory& story = *stories[i];
        --story.days;
        if (story.type == TNewsStory::kOneDay)
            story.days = 0;
        if (story.days < 1)
            stories.erase(stories.begin() + static_cast<std::ptrdiff_t>(i));
        else
            ++i;
    }
}

void TNewsBox::ClampStoryEffect(int i)
{
    TNewsStory* story = GetStory(i);
    if (!story)
        return;
    // The effect is clamped to -1..1, and a scandal is never favourable: a scandal at +1 ends at
    // 0.
    if (story->effect > 1)
        story->effect = 1;
    if (story->effect < -1)
        story->effect = -1;
    if (story->type == TNewsStory::kScandal && story->effect > 0)
        story->effect = 0;
}

namespace {
int spinWeight(const TNewsStory& story)
{
    const TLeader* leader = story.player ? story.player->leader.get() : nullptr;
    // Spin strength is truncated toward zero; a player without a leader weighs 0.
    return leader ? static_cast<int>(std::trunc(leader->spinStrength)) : 0;
}

// True when a belongs after b, so longer-running stories rank first.
bool comesAfter(const TNewsStory& a, const TNewsStory& b)
{
    if (b.days > a.days)
        return true;
    if (b.days != a.days)
        return false;
    // Spin strength decides only when both stories have a player; otherwise both weigh 1 and the
    // tie goes to the player check below.
    int weightA = 1;
    int weightB = 1;
    if (a.player && b.player) {
        weightA = spinWeight(a);
        weightB = spinWeight(b);
    }
    if (weightA < weightB)
        return true;
    // A story with a player goes after one without. Two stories equal in everything keep their
    // order, since only a true result swaps them.
    return a.player && !b.player;
}
}  // namespace

void TNewsBox::SortAndTrim(const TGameServices* game)
{
    // Bubble passes repeat until one makes no swap.
    for (bool exchanged = true; exchanged;) {
        exchanged = false;
        for (size_t i = 0; i + 1 < stories.size(); ++i)
            if (comesAfter(*stories[i], *stories[i + 1])) {
                std::swap(stories[i], stories[i + 1]);
                exchanged = true;
            }
    }
    while (stories.size() > 3)
        stories.pop_back();
    const std::string headline = game ? game->getInitialHeadline() : std::string();
    // Removed only after trimming, so the box can end with fewer than three stories.
    std::erase_if(stories, [&](const auto& story) { return story->text == headline; });
}

void TNewsBox::Assign(const TNewsBox& other)
{
    if (&other == this)
        return;
    // Each story is copied into a new object; the copies still point at the same players and
    // issues.
    stories.clear();
    for (const auto& story : other.stories)
        stories.push_back(std::make_unique<TNewsStory>(*story));
}

void TNewsBox::ForgetParty(const TPlayer* player)
{
    if (!player)
        return;
    for (auto& story : stories)
        if (story->player == player) {
            story->player = nullptr;
            // The story stays but loses its effect along with its player.
            story->effect = 0;
        }
}

void TNewsBox::Save(LineSink lines) const
{
    LineWriter(lines).Int(GetCount());
    for (const auto& story : stories)
        story->Save(lines);
}

int TNewsBox::Load(LineSpan lines, int index, const std::vector<TPlayer*>& players,
                   const std::vector<TIssue*>& issues)
{
    LineReader in(lines, index);
    // Loaded stories are appended to those already in the box, which is not cleared first.
    const int count = in.Count(11);
    int next = in.Position();
    for (int i = 0; i < count; ++i) {
        auto story = std::make_unique<TNewsStory>();
        next = story->Load(lines, next, players, issues);
        stories.push_back(std::move(story));
    }
    return next;
}
