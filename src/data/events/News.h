#pragma once
// Headlines of the campaign: a text about a player and an issue, good or bad for the player, that
// stays in the news some days; and the boxes that hold a day's stories.

#include <memory>
#include <string>
#include <vector>

#include "util/TextLines.h"

class TGameServices;
class TIssue;
class TPlayer;

class TNewsStory {
public:
    static constexpr int kOrdinary = 0;
    static constexpr int kScandal = 2;
    static constexpr int kOneDay = 3;

    TNewsStory() = default;
    TNewsStory(const TNewsStory&) = default;
    TNewsStory& operator=(const TNewsStory&) = default;

    int GetWeightedValue() const;
    bool IsExpired() const { return days < 1; }

    void Save(LineSink lines) const;
    // A player or issue matching nothing gives none.
    int Load(LineSpan lines, int index, const std::vector<TPlayer*>& players,
             const std::vector<TIssue*>& issues);

    int type = kOrdinary;
    TPlayer* player = nullptr;
    TIssue* issue = nullptr;
    int days = 0;
    int effect = 0;
    int firstReserve = 0;
    int secondReserve = 5;
    std::string text = "empty";
    int thirdReserve = 0;
    bool spinnable = true;
    bool fresh = true;
};

class TNewsBox {
public:
    TNewsBox();
    ~TNewsBox();
    TNewsBox(const TNewsBox&) = delete;
    TNewsBox& operator=(const TNewsBox&) = delete;

    // A story without player or issue cannot be spun.
    TNewsStory* AddStory(TPlayer* player, TIssue* issue, int days, int effect, const std::string& text, int type);
    void Add(std::unique_ptr<TNewsStory> story);
    int GetCount() const { return static_cast<int>(stories.size()); }
    TNewsStory* GetStory(int i) const;
    // Every story loses a day (a one-day story all of them); expired stories go.
    void AdvanceDay();
    void ClampStoryEffect(int i);
    // The three stories that stay longest; among equals those without a player first, then those
    // whose candidate spins better. The opening headline goes last of all.
    void SortAndTrim(const TGameServices* game);
    void Clear() { stories.clear(); }
    void Assign(const TNewsBox& other);
    void ForgetParty(const TPlayer* player);

    void Save(LineSink lines) const;
    int Load(LineSpan lines, int index, const std::vector<TPlayer*>& players,
             const std::vector<TIssue*>& issues);

private:
    std::vector<std::unique_ptr<TNewsStory>> stories;
};
