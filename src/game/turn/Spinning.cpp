// The day's spin: every player's Command Points and infiltrated spies work on the spinnable
// stories of today's box, then the stories age by one day.
#include <string>

#include "data/Leader.h"
#include "data/events/News.h"
#include "data/Party.h"
#include "data/Player.h"
#include "data/campaign/Spies.h"
#include "game/GameXml.h"
#include "util/Chance.h"

namespace {

// Threshold of rival spins already applied to a story beyond which another rival spin works only
// one time in five: a player's own Command Points, and a spy.
constexpr int kPlayerSpinThreshold = 1;
constexpr int kSpySpinThreshold = 2;
constexpr double kCrowdedSpinPercent = 20.0;

}  // namespace

int TGameXml::getSpinChance(const TPlayer* player, const TNewsStory* story) const
{
    if (!player || !story)
        return 0;
    const SpiesBox* box = player->GetSpies();
    const int spiesOnSubject =
        box && story->player && story->player != player ? box->CountSpiesOn(story->player) : 0;
    int n = player->GetSpin(story);
    if (n > 0 && player->leader)
        n = static_cast<int>(n + player->leader->spinStrength - 3.0);
    int chance = n > 0 ? 25 * n : 0;
    chance += spies.spinningBonus * spiesOnSubject;
    return chance > 100 ? 100 : chance;
}

bool TGameXml::applySpin(TNewsStory* story, const TPlayer* player, int threshold, int& rivalSpins) const
{
    if (story->player == player) {
        // A bad story of one's own shrinks, a good one grows; a scandal only ever shrinks.
        const int change = story->effect < 0 || story->type == TNewsStory::kScandal ? -1 : 1;
        story->effect += 1;
        story->days += change;
        return true;
    }
    if (rivalSpins >= threshold && !PercentChance(kCrowdedSpinPercent))
        return false;
    // A rival's good story shrinks, a bad one grows.
    const int change = story->effect > 0 ? -1 : 1;
    story->effect -= 1;
    story->days += change;
    ++rivalSpins;
    return true;
}

void TGameXml::resolveSpinning()
{
    TNewsBox* box = todaysNews;
    if (!box)
        return;
    bool publicLinePosted = false;
    auto postSpun = [&](const TPlayer* player, const TNewsStory* story) {
        if (!publicLinePosted)
            postMessage(nullptr, "", false);
        publicLinePosted = true;
        postMessage(nullptr, player->leader->committeeAbbrev + " successfully spun story \"" + story->text + "\"",
                    false);
    };
    // The player's Command Points on the story, or else its infiltrated spies on the subject.
    auto spinFor = [&](TNewsStory* story, TPlayer* player, int& rivalSpins) {
        const int spin = player->GetSpin(story);
        if (spin > 0) {
            if (story->player && story->player != player && PercentChance(spin * 20.0))
                changeRelationsBoth(-1, story->player, player);
            if (PercentChance(getSpinChance(player, story)) &&
                applySpin(story, player, kPlayerSpinThreshold, rivalSpins))
                postSpun(player, story);
            return;
        }
        SpiesBox* spyBox = player->GetSpies();
        if (!spyBox || spyBox->getCount() == 0)
            return;
        bool helped = false;
        for (int k = 0; k < spyBox->getCount(); ++k) {
            const TSpy* spy = spyBox->GetSpy(k);
            if (!spy->infiltrated || !story->player || spy->target != story->player)
                continue;
            // A spy whose spin the crowd of rival spins stopped has not helped.
            if (!PercentChance(spies.spinningBonus) ||
                !applySpin(story, player, kSpySpinThreshold, rivalSpins))
                continue;
            helped = true;
            postMessage(player, "Our spy has helped us successfully spin!", true);
            postSpun(player, story);
        }
        if (helped)
            return;
        if (!publicLinePosted)
            postMessage(player, "", true);
        postMessage(player,
                    std::string("Our ") + (spyBox->getCount() == 1 ? "spy's" : "spies'") +
                        " spin attempts for story \"" + story->text + "\" were unsuccessful.",
                    true);
    };

    for (int i = 0; i < box->GetCount(); ++i) {
        TNewsStory* story = box->GetStory(i);
        if (story->spinnable) {
            int rivalSpins = 0;
            for (const auto& entry : players) {
                TPlayer* player = entry.get();
                if (!player->withdrawn && player->leader)
                    spinFor(story, player, rivalSpins);
                // Spin is used up, worked or not; no entry may outlive a story the aging deletes.
                player->SetSpin(story, 0);
            }
        }
        box->ClampStoryEffect(i);
        if (story->type != TNewsStory::kScandal) {
            story->spinnable = false;
        } else if (story->spinnable && PercentChance(scandalExhaustionChance)) {
            story->spinnable = false;
            if (story->player && story->player->leader && story->player->leader->party)
                postMessage(nullptr,
                            "The " + story->player->leader->party->name +
                                " scandal has exhausted itself - no more spinning on this story.",
                            false);
        }
    }
    if (publicLinePosted)
        postMessage(nullptr, "", false);
    // Spin is the news' one daily step: without the aging no story would ever leave the box.
    box->AdvanceDay();
}
