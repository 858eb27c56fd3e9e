/*
 * Tests a player's campaign machinery built over a CampaignWorld: the boxes a new player carries,
 * how activities are prepared from the candidate's and running mate's stats, how scheduling
 * charges HQ command points and places activities on consecutive days, how cancelling and
 * candidate removal prune queued work, and how schedules survive a save, a load and link
 * resolution. CampaignPlayer sets up one player per test with a candidate, a running mate,
 * regional organisation 3 in region 0 and an econ theme slot. Each test then drives that player's
 * own methods and checks the results.
 */
#include <gtest/gtest.h>

#include "data/campaign/Activity.h"
#include "data/campaign/AdBox.h"
#include "data/campaign/AdCampaign.h"
#include "data/campaign/AdType.h"
#include "data/units/HQ.h"
#include "data/Issue.h"
#include "data/Leader.h"
#include "data/events/News.h"
#include "data/Party.h"
#include "data/Player.h"
#include "data/campaign/PolicySpeechesBox.h"
#include "data/units/RegionInfo.h"
#include "data/campaign/Research.h"
#include "data/campaign/Theme.h"
#include "data/ViceLeader.h"
#include "support/CampaignFixture.h"
#include "support/TestSupport.h"

namespace {
// A player built as a new game builds it, with a candidate and a running mate.
struct CampaignPlayer : CampaignWorld {
    // Builds the player over the shared game and its issues, then hands it a candidate and a
    // running mate. The stats set here come back as activity inputs in the preparation test:
    // region 0's counter2 of 3 becomes organisationInput 3, and commandStrength 3.7 becomes
    // commandStrengthInput 3.
    CampaignPlayer()
        : player(&game, false, false, 10, 0, 1, game.issues)
    {
        auto candidate = std::make_unique<TLeader>(nation.get(), game.issues, 0);
        candidate->name = "c";
        candidate->howWellKnown = 4;
        candidate->commandStrength = 3.7;
        candidate->charisma = 6;
        player.SetLeader(std::move(candidate));
        auto mate = std::make_unique<TViceLeader>(nation.get());
        mate->howWellKnown = 2;
        mate->charisma = 5;
        mate->commandStrength = 1;
        player.SetViceLeader(std::move(mate));
        player.GetRegionInfo(0)->counter2 = 3;
        // RecalcLevels runs after the slot and the progress are set, so the levels reflect both;
        // the tests then read an econ bonus of 2 from progress 8.
        player.GetTheme()->SetSlotIssue(econ, 0);
        player.GetTheme()->SetIssueProgress(econ, 8);
        player.GetTheme()->RecalcLevels();
        // Day 200 is where the first scheduled activity lands; the next one on the same schedule
        // goes to 201.
        game.currentDate = 200;
    }
    // Makes an activity of the given type about an issue and aimed at a player, always in unit n1.
    // The caller owns it until it is handed to a schedule or to AddActivity.
    std::unique_ptr<TActivity> activity(int type, TIssue* issue, TPlayer* aimedAt, const char* name = "Day")
    {
        auto made = std::make_unique<TActivity>();
        made->SetType(type);
        made->name = name;
        made->issue = issue;
        made->aimedAt = aimedAt;
        made->unit = n1;
        return made;
    }
    // The player under test, owned by the fixture and living as long as the world.
    TPlayer player;
};
}  // namespace

TEST(PlayerCampaignTest, NewPlayerHasItsBoxes)
{
    CampaignPlayer world;
    // A new player starts with three policy speeches, an econ theme bonus of 2, no ads, no
    // research and no endorser offers.
    EXPECT_EQ(world.player.GetPolicySpeeches()->getCount(), 3);
    EXPECT_EQ(world.player.GetTheme()->GetIssueBonus("econ"), 2);
    EXPECT_EQ(world.player.GetAdBox()->getCount(), 0);
    EXPECT_EQ(world.player.GetResearch()->getCount(), 0);
    EXPECT_EQ(world.player.GetEndorserOffers(), nullptr);

    // An ad's issue modifier takes the sponsor's theme bonus.
    TAdType type;
    // Every ad type used here gets LOW, MED and HIGH qualities before an ad is added with it.
    for (const char* level : {"LOW", "MED", "HIGH"})
        type.AddQuality(level, 1, 1, 1);
    TAdCampaign* ad = world.player.GetAdBox()->AddAd(&world.player, &type, 0, {}, world.n1, false);
    ad->issue = world.econ;
    EXPECT_EQ(ad->GetIssueModifier(&world.player, world.n1), 2);
}

TEST(PlayerCampaignTest, PreparesWithTheCandidatesAndRunningMatesInputs)
{
    CampaignPlayer world;
    // An issue effect of -2 makes its source visible: only the type-3 activity below takes it, and
    // each request is logged in issueEffectCalls.
    world.game.issueEffect = -2;
    world.player.GetPolicySpeeches()->insight = true;

    auto barnstorm = world.activity(0, world.econ, world.pb);
    // The candidate's activity takes organisation 3 from region 0, well-knownness 4, command
    // strength 3 from 3.7, a charisma input of 3, theme bonus 2 and, with insight on, an insight
    // bonus of 5. This type asks the game for no issue effect.
    world.player.PrepareLeaderActivity(barnstorm.get(), &world.player, 0);
    EXPECT_EQ(barnstorm->organisationInput, 3);
    EXPECT_EQ(barnstorm->howWellKnownInput, 4);
    EXPECT_EQ(barnstorm->commandStrengthInput, 3);
    EXPECT_EQ(barnstorm->charismaInput, 3);
    EXPECT_EQ(barnstorm->themeBonus, 2);
    EXPECT_EQ(barnstorm->insightBonus, 5);
    EXPECT_EQ(barnstorm->issueEffect, 0);
    EXPECT_TRUE(world.game.issueEffectCalls.empty());

    auto speech = world.activity(3, world.econ, world.pb);
    // The running mate's activity takes the mate's well-knownness 2 but the candidate's command
    // strength, a charisma input of 0, and an issue effect of -2. That effect comes from exactly
    // one call, marked as the running mate's and naming pb as rival.
    world.player.PrepareViceLeaderActivity(speech.get(), &world.player, 0);
    EXPECT_EQ(speech->howWellKnownInput, 2);
    EXPECT_EQ(speech->commandStrengthInput, 3);  // the candidate's
    EXPECT_EQ(speech->charismaInput, 0);
    EXPECT_EQ(speech->issueEffect, -2);
    ASSERT_EQ(world.game.issueEffectCalls.size(), 1u);
    EXPECT_TRUE(world.game.issueEffectCalls[0].runningMate);
    EXPECT_EQ(world.game.issueEffectCalls[0].rival, world.pb);

    // A player without regional organisation gives 0.
    auto other = world.activity(1, nullptr, world.pa);
    // Presetting 9 shows that preparation overwrites the value rather than leaving it in place.
    other->organisationInput = 9;
    world.pa->PrepareLeaderActivity(other.get(), world.pa, 0);
    EXPECT_EQ(other->organisationInput, 0);
}

TEST(PlayerCampaignTest, SchedulingChargesPreparesAndPlaces)
{
    CampaignPlayer world;
    // Free points are read first so that the charge for both activities, 2 + 1 = 3, can be checked
    // as a difference.
    const int freeBefore = world.player.GetHQ()->FreeCommandPoints();
    auto first = world.activity(1, nullptr, &world.player, "First");
    first->commandPoints = 2;
    // ScheduleActivity returns the index the activity takes in the candidate's schedule: 0, then
    // 1.
    EXPECT_EQ(world.player.ScheduleActivity(std::move(first), false), 0);
    auto second = world.activity(1, nullptr, &world.player, "Second");
    // A basePower of -1 leaves this activity unprepared, so its organisationInput stays 0. It is
    // still charged and placed on the next day, 201.
    second->basePower = -1;
    second->commandPoints = 1;
    EXPECT_EQ(world.player.ScheduleActivity(std::move(second), false), 1);
    EXPECT_EQ(world.player.GetHQ()->FreeCommandPoints(), freeBefore - 3);
    const TLeader* candidate = world.player.leader;
    EXPECT_EQ(candidate->GetActivity(0)->date, 200.0);
    EXPECT_EQ(candidate->GetActivity(0)->organisationInput, 3);
    EXPECT_EQ(candidate->GetActivity(1)->date, 201.0);
    EXPECT_EQ(candidate->GetActivity(1)->organisationInput, 0);  // not prepared
    // With true the activity goes to the running mate's schedule at index 0, and it is dated 200
    // even though the candidate already holds day 200 and day 201.
    EXPECT_EQ(world.player.ScheduleActivity(world.activity(7, nullptr, &world.player), true), 0);
    EXPECT_EQ(world.player.GetViceLeader()->GetActivity(0)->date, 200.0);
    EXPECT_EQ(world.pa->ScheduleActivity(world.activity(7, nullptr, world.pa), true), -1);  // no running mate
}

TEST(PlayerCampaignTest, CancelLastPolicySpeechFreesItsIssue)
{
    CampaignPlayer world;
    PolicySpeechesBox* box = world.player.GetPolicySpeeches();
    // health is made unavailable first so that the cancel can be seen handing it back to the box.
    box->SetAvailable(world.health, false);
    ActivityStruct* speech = world.player.leader->AddQueuedActivity();
    speech->policySpeech = true;
    speech->issue = "health";
    // The barnstorm is queued after the speech, so the cancel must reach past it to the last
    // policy speech and leave the barnstorm queued.
    world.player.leader->AddQueuedActivity()->barnstorm = true;
    world.player.leader->CancelLastPolicySpeech();
    EXPECT_TRUE(box->IsAvailable("health"));
    EXPECT_EQ(world.player.leader->CountPolicySpeeches(), 0);
    EXPECT_EQ(world.player.leader->CountBarnstorms(), 1);
    world.player.leader->CancelLastPolicySpeech();  // none left: nothing happens
}

TEST(PlayerCampaignTest, RemovingAPlayerDropsOnlyWhatIsAimedAtIt)
{
    CampaignPlayer world;
    TPlayer& player = world.player;
    // Of the candidate's two speeches, only the one aimed at pb should be dropped, and a turn
    // message names it.
    player.leader->AddActivity(world.activity(3, world.econ, world.pb, "Attack speech"));
    player.leader->AddActivity(world.activity(3, world.econ, &player, "Own speech"));
    player.GetViceLeader()->AddActivity(world.activity(0, nullptr, world.pb, "Mate's attack"));

    TAdType type;
    type.AddQuality("LOW", 1, 1, 1);
    type.AddQuality("MED", 1, 1, 1);
    type.AddQuality("HIGH", 1, 1, 1);
    // One ad has pb as its subject and one has the player; removal keeps only the latter.
    player.GetAdBox()->AddAd(world.pb, &type, 0, {}, world.n1, false);
    player.GetAdBox()->AddAd(&player, &type, 0, {}, world.n1, false);
    {
        // The scripted draws are in force only inside this block, while the completed scandal
        // research about pb is added.
        ScriptedRandom chance({9999, 9999});
        player.GetResearch()->AddCompleted(world.econ, world.pb, TBreakthrough::kScandal, world.n1);
    }
    // The insight research has no target player, so it survives the removal.
    player.GetResearch()->StartResearch(world.econ, nullptr, TBreakthrough::kInsight, world.n1);
    // Slot 1 names pb and is expected to fall back to the player itself; slot 2 names pa and
    // stays.
    player.GetTheme()->SetSlotWho(world.pb, 1);
    player.GetTheme()->SetSlotWho(world.pa, 2);
    TNewsBox news;
    TNewsStory* aboutB = news.AddStory(world.pb, world.econ, 3, -1, "b", 0);
    TNewsStory* aboutA = news.AddStory(world.pa, world.econ, 3, -1, "a", 0);
    // After the removal, the spin on the story about pb reads 0 while the spin on pa's story stays
    // 1.
    player.AddSpin(aboutB, 2);
    player.AddSpin(aboutA, 1);

    player.OnCandidateRemoved(world.pb);

    ASSERT_EQ(player.leader->getActivityCount(), 1);
    EXPECT_EQ(player.leader->GetActivity(0)->name, "Own speech");
    EXPECT_EQ(player.GetViceLeader()->getActivityCount(), 1);  // the running mate's schedule is its own
    EXPECT_EQ(player.turnMessages,
              StringList{"Attack speech could not be completed because b has been removed from the race."});
    ASSERT_EQ(player.GetAdBox()->getCount(), 1);
    EXPECT_EQ(player.GetAdBox()->GetAd(0)->subject, &player);
    ASSERT_EQ(player.GetResearch()->getCount(), 1);
    EXPECT_EQ(player.GetResearch()->GetAt(0)->kind, TBreakthrough::kInsight);
    EXPECT_EQ(player.GetTheme()->GetSlotWho(1), &player);
    EXPECT_EQ(player.GetTheme()->GetSlotWho(2), world.pa);
    EXPECT_EQ(player.GetSpin(aboutB), 0);
    EXPECT_EQ(player.GetSpin(aboutA), 1);
}

TEST(PlayerCampaignTest, SchedulesSaveLoadAndResolve)
{
    CampaignPlayer world;
    // The candidate is put in a's party, the same party the load below is handed, so the reloaded
    // candidate belongs where the saved one did.
    world.player.leader->party = world.a->party;
    world.player.ScheduleActivity(world.activity(3, world.econ, world.pb, "Speech"), false);
    world.player.ScheduleActivity(world.activity(0, nullptr, world.pa, "Rally"), false);
    // With true the third activity goes to the running mate, so the candidate keeps two activities
    // and the mate one.
    world.player.ScheduleActivity(world.activity(1, world.crime, world.pa, "Dinner"), true);
    StringList candidateLines;
    world.player.leader->Save(candidateLines);
    StringList mateLines;
    world.player.GetViceLeader()->Save(mateLines);

    // The loaded player is built from the game alone; the candidate and the mate are each loaded
    // from their own lines and then handed over.
    TPlayer loaded(&world.game);
    auto candidate = std::make_unique<TLeader>();
    // A result equal to the line count means the load read every saved line.
    EXPECT_EQ(candidate->Load(candidateLines, 0, world.a->party, &world.game),
              static_cast<int>(candidateLines.size()));
    loaded.SetLeader(std::move(candidate));
    auto mate = std::make_unique<TViceLeader>();
    EXPECT_EQ(mate->Load(mateLines, 0, nullptr), static_cast<int>(mateLines.size()));
    loaded.SetViceLeader(std::move(mate));
    // The issue, aimedAt and unit checks below come after ResolveScheduleLinks has run over the
    // nation for both schedules.
    loaded.ResolveScheduleLinks(world.nation.get());

    const TLeader* back = loaded.leader;
    ASSERT_EQ(back->getActivityCount(), 2);
    EXPECT_EQ(back->GetActivity(0)->issue, world.econ);
    EXPECT_EQ(back->GetActivity(0)->aimedAt, world.pb);
    EXPECT_EQ(back->GetActivity(0)->unit, world.n1);
    EXPECT_EQ(back->GetActivity(1)->date, 201.0);
    EXPECT_EQ(loaded.GetViceLeader()->GetActivity(0)->issue, world.crime);
    StringList candidateAgain;
    back->Save(candidateAgain);
    // Saving the loaded people again gives the same lines, so the round trip loses and reorders
    // nothing.
    EXPECT_EQ(candidateAgain, candidateLines);
    StringList mateAgain;
    loaded.GetViceLeader()->Save(mateAgain);
    EXPECT_EQ(mateAgain, mateLines);
}
