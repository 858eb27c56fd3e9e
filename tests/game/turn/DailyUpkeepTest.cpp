// The daily upkeep: fading issue buzz, the drift of the candidates' skills, the debate countdown,
// pop concerts, and the queries about speeches, ads and the national momentum.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/MiniGame.h"
#include "data/campaign/AdCampaign.h"
#include "data/events/Debate.h"
#include "data/Issue.h"
#include "data/Leader.h"
#include "data/events/News.h"
#include "data/Party.h"
#include "data/Player.h"
#include "data/campaign/PolicySpeechesBox.h"
#include "data/units/PoliticalUnit.h"
#include "data/units/PoliticalUnitDescription.h"
#include "data/units/PoliticalUnitIssues.h"
#include "game/GameXml.h"
#include "support/TestSupport.h"

namespace {

// Mini with parties a (human), b and c (computer), primaries off: one-day turns, and play is at
// the human's screen.
struct UpkeepGame {
    // Unlike DailyStepsGame, this fixture leaves themes, funds and messages as the scenario sets
    // them, so each test clears or sets the fields it reads.
    UpkeepGame()
    {
        GameSetupChoices choices;
        choices.partyStatus = {{"pa", "human"}, {"pb", "computer"}, {"pc", "computer"}};
        mini = std::make_unique<MiniGame>(FileEdits{}, choices);
        game().startGame();
        // After startGame, one nextPlayer brings play to the human; runDay relies on each further
        // call processing a day.
        game().nextPlayer();
    }
    TGameXml& game() const { return *mini->game; }
    TPlayer* player(int i) const { return game().getPlayer(i); }
    // Processes one day in which only the named steps run.
    void runDay(std::set<std::string> steps) const
    {
        // The observer matches the step's name, the second argument, where DailyStepsGame::runTurn
        // matches its id. Any step not named is skipped, so the date stays put unless advanceDate
        // is listed. The observer stays installed after the day, and the next runDay replaces it.
        game().setTurnStepObserver([steps](const char*, const char* name) { return steps.count(name) > 0; });
        game().nextPlayer();
    }
    std::unique_ptr<MiniGame> mini;
};

}  // namespace

TEST(DailyUpkeep, AnIssueNobodyTalksAboutSinksToTheBottomProfileBeforeItsBuzzRestarts)
{
    UpkeepGame upkeep;
    // The national unit's issue list, from which the test takes two issues.
    TPoliticalUnitIssues* national = upkeep.game().getRootUnit()->GetIssues();
    ASSERT_GE(national->GetIssueCount(), 2);
    TIssue* quiet = national->GetIssue(0);
    TIssue* talked = national->GetIssue(1);
    // Issue 0 starts above the bottom profile with no buzz left; issue 1 has buzz to spare.
    quiet->profile = 3.0;
    quiet->buzz = 0.0;
    talked->profile = 2.0;
    talked->buzz = 5.0;

    struct Day {
        double quietProfile, quietBuzz, talkedBuzz;
    };
    // Traced: buzz falls by one a day, and a buzz of zero or less at the start of the day also
    // costs a profile point. Day 1 gives profile 2 and buzz -1, and day 2 gives profile 1 and buzz
    // -2. Once the profile sits at 1, the buzz restarts at 0 and stays there. Issue 1's buzz runs
    // from 5 to 4, 3, 2, 1 with its profile untouched.
    const Day days[] = {{2.0, -1.0, 4.0}, {1.0, -2.0, 3.0}, {1.0, 0.0, 2.0}, {1.0, 0.0, 1.0}};
    // Only decayIssueImportance runs in the loop, so the date must not move; it is kept to check
    // that below.
    const TDateTime start = upkeep.game().getCurrentDate();
    for (const Day& day : days) {
        upkeep.runDay({"decayIssueImportance"});
        SCOPED_TRACE(upkeep.game().getCurrentDate());
        EXPECT_EQ(quiet->profile, day.quietProfile);
        EXPECT_EQ(quiet->buzz, day.quietBuzz);
        EXPECT_EQ(talked->profile, 2.0);
        EXPECT_EQ(talked->buzz, day.talkedBuzz);
    }
    // The date belongs to its own step.
    EXPECT_EQ(upkeep.game().getCurrentDate(), start);
    upkeep.runDay({"advanceDate"});
    // TDateTime counts in days, so one advanceDate step adds 1.0.
    EXPECT_EQ(upkeep.game().getCurrentDate(), start + 1.0);
}

TEST(DailyUpkeep, SkillsFadeWithoutPracticeAndRiseWhenTheBarIsFull)
{
    UpkeepGame upkeep;
    TPlayer* player = upkeep.player(0);
    TLeader* leader = player->leader;
    const std::string familiarityDown = "Your Issue Familiarity has decreased.";
    const std::string outOfTouch = "You are becoming out of touch with the issues. You should do Issue Knowledge soon.";
    const std::string familiarityUp = "Your Issue Familiarity has increased!";
    const std::string debatingDown = "Your Debating Skill has decreased.";
    const std::string losingTouch = "You are losing your debating skill. You should do Debating Skill soon.";
    const std::string debatingUp = "Your Debating Skill has increased!";

    struct Case {
        bool debating;
        int level, progress;
        int newLevel, newProgress;
        std::string message;
    };
    // Read from the table: progress loses one point a day. An empty bar drops a level and refills
    // to 90, but at level 0 only the refill happens. A bar over 100 raises a level and restarts at
    // 10, unless familiarity is already at 7, where the bar is capped at 100 instead. A
    // familiarity bar going from 5 to 4 brings the warning, while 6 to 5 does not. A debater at 5
    // with a full bar keeps it full.
    const Case cases[] = {
        {false, 0, 0, 0, 90, ""},
        {false, 3, 0, 2, 90, familiarityDown},
        {false, 3, 5, 3, 4, outOfTouch},
        {false, 3, 6, 3, 5, ""},
        {false, 3, 101, 4, 10, familiarityUp},
        {false, 7, 101, 7, 100, ""},
        {false, 7, 100, 7, 99, ""},
        {true, 5, 100, 5, 100, ""},
        {true, 5, 3, 5, 100, losingTouch},
        {true, 5, 0, 4, 90, debatingDown},
        {true, 4, 101, 5, 10, debatingUp},
        {true, 0, 0, 0, 90, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.debating) + " " + std::to_string(c.level) + " " + std::to_string(c.progress));
        // The other skill sits where a day changes nothing visible.
        leader->issueFamiliarity = c.debating ? 3 : c.level;
        leader->issueFamiliarityProgress = c.debating ? 50 : c.progress;
        leader->debating = c.debating ? c.level : 3;
        leader->debatingSkillProgress = c.debating ? c.progress : 50;
        // Clearing first lets each case see only the message its own day produced.
        player->turnMessages.clear();

        upkeep.runDay({"runSkillDrift"});
        EXPECT_EQ(c.debating ? leader->debating : leader->issueFamiliarity, c.newLevel);
        EXPECT_EQ(c.debating ? leader->debatingSkillProgress : leader->issueFamiliarityProgress, c.newProgress);
        // The other skill started at 50 and loses a point of progress, so it fades on the same day
        // without a message.
        EXPECT_EQ(c.debating ? leader->issueFamiliarityProgress : leader->debatingSkillProgress, 49);
        // A day yields at most one message here: the rise, the fall or the warning.
        EXPECT_EQ(player->turnMessages, c.message.empty() ? StringList{} : StringList{c.message});
    }

    // A top debater stays at the top day after day; a candidate out of the race does not drift.
    leader->debating = 5;
    leader->debatingSkillProgress = 100;
    // A running candidate with progress 0 would lose a level on the first day, as in the 3, 0 case
    // above. Being withdrawn must keep this one at 0 through all three days.
    TLeader* gone = upkeep.player(1)->leader;
    upkeep.player(1)->withdrawn = true;
    gone->issueFamiliarityProgress = 0;
    for (int day = 0; day < 3; ++day)
        upkeep.runDay({"runSkillDrift"});
    // Debating 5 with a bar of 100 is the case above that a day leaves unchanged, now held over
    // three days.
    EXPECT_EQ(leader->debating, 5);
    EXPECT_EQ(leader->debatingSkillProgress, 100);
    EXPECT_EQ(gone->issueFamiliarityProgress, 0);
}

TEST(DailyUpkeep, DebatesAreCountedDownAWeekAheadToThoseWhoQualify)
{
    UpkeepGame upkeep;
    TGameXml& game = upkeep.game();
    ASSERT_FALSE(game.getLeaderDebates().empty());
    ASSERT_FALSE(game.getViceLeaderDebates().empty());
    TPlayer* player = upkeep.player(0);
    TParty* party = player->leader->party;

    struct Case {
        bool viceLeaders;
        int daysAhead;
        int toQualify;
        bool french, secondLanguage, partyDebates, withdrawn;
        std::string message;
    };
    // The announced count is one less than the gap: 8 days ahead reads as one week, 7 as 6 days, 2
    // as tomorrow and 1 as tonight, while 9 and 0 get nothing. A mark of 101 percent is out of
    // reach, so nobody is told. The French note needs both a French debate and
    // secondLanguageDebates. A party out of the debates or a withdrawn player hears nothing of a
    // leaders debate, yet the running mates' debate is still announced to them.
    const Case cases[] = {
        {false, 8, 0, false, false, true, false, "Debate in one week!"},
        {false, 9, 0, false, false, true, false, ""},
        {false, 7, 0, false, false, true, false, "Debate in 6 days."},
        {false, 3, 0, false, false, true, false, "Debate in 2 days."},
        {false, 2, 0, false, false, true, false, "Debate is tomorrow!"},
        {false, 1, 0, false, false, true, false, "Debate is tonight!"},
        {false, 0, 0, false, false, true, false, ""},
        {false, 8, 101, false, false, true, false, ""},
        {false, 8, 0, true, true, true, false, "Debate in one week! (French debate.)"},
        {false, 8, 0, true, false, true, false, "Debate in one week!"},
        {false, 8, 0, false, true, true, false, "Debate in one week!"},
        {false, 8, 0, false, false, false, false, ""},
        {false, 8, 0, false, false, true, true, ""},
        {true, 8, 0, false, false, false, true, "Vice-Leader Debate in one week!"},
        {true, 4, 0, true, true, true, false, "Vice-Leader Debate in 3 days. (French debate.)"},
        {true, 2, 0, false, false, true, false, "Vice-Leader Debate is tomorrow!"},
        {true, 1, 0, false, false, true, false, "Vice-Leader Debate is tonight!"},
        {true, 8, 101, false, false, true, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message + " / " + std::to_string(c.daysAhead));
        // Every debate is pushed 100 days out, beyond the window, so only the one the case picks
        // can be announced. The date never advances, so today is the same in every case.
        const TDateTime today = game.getCurrentDate();
        for (const auto& debate : game.getLeaderDebates())
            debate->date = today + 100.0;
        for (const auto& debate : game.getViceLeaderDebates())
            debate->date = today + 100.0;
        TDebate* debate = (c.viceLeaders ? game.getViceLeaderDebates() : game.getLeaderDebates()).front().get();
        debate->date = today + c.daysAhead;
        debate->percentToQualify = c.toQualify;
        debate->language = c.french ? TDebate::kFrench : TDebate::kAnyLanguage;
        game.secondLanguageDebates = c.secondLanguage;
        party->inDebates = c.partyDebates;
        player->withdrawn = c.withdrawn;
        // All players are cleared although only player 0's list is checked.
        for (int i = 0; i < game.getPlayerCount(); ++i)
            game.getPlayer(i)->turnMessages.clear();

        upkeep.runDay({"announceDebates"});
        EXPECT_EQ(player->turnMessages, c.message.empty() ? StringList{} : StringList{c.message});
    }

    // Every qualifying player is told, once.
    game.getLeaderDebates().front()->date = game.getCurrentDate() + 8.0;
    game.getLeaderDebates().front()->percentToQualify = 0;
    player->withdrawn = false;
    // Every party is put in the debates, so each player qualifies with a mark of 0.
    for (int i = 0; i < game.getPlayerCount(); ++i) {
        game.getPlayer(i)->leader->party->inDebates = true;
        game.getPlayer(i)->turnMessages.clear();
    }
    upkeep.runDay({"announceDebates"});
    for (int i = 0; i < game.getPlayerCount(); ++i)
        EXPECT_EQ(game.getPlayer(i)->turnMessages, StringList{"Debate in one week!"}) << i;
}

TEST(DailyUpkeep, APopConcertMakesTheNewsForItsCampaign)
{
    UpkeepGame upkeep;
    TGameXml& game = upkeep.game();
    ASSERT_EQ(game.getPlayerCount(), 3);
    ASSERT_GE(game.getIssueCount(), 2);
    TNewsBox* news = game.getTodaysNews();
    const int storiesBefore = news->GetCount();
    upkeep.player(1)->withdrawn = true;

    // Player a: the 1 percent roll succeeds (99), then the issue draw (1); player b, out of the
    // race, succeeds too but has no concert and no issue draw; player c fails (100).
    ScriptedRandom random({99, 1, 0, 100});
    // The four draws line up with players a, b and c in that order.
    upkeep.runDay({"runPopConcerts"});
    // All four draws are used: b's success draws no issue, and c's failed roll draws nothing more.
    EXPECT_EQ(random.Left(), 0);

    // Exactly one story is added, for player a's concert.
    ASSERT_EQ(news->GetCount(), storiesBefore + 1);
    const TNewsStory* story = news->GetStory(news->GetCount() - 1);
    EXPECT_EQ(story->text, "Pop Artists Have Concert For " + upkeep.player(0)->leader->party->nameNoun + "!");
    EXPECT_EQ(story->player, upkeep.player(0));
    // The issue draw of 1 picks game issue 1, and the story lasts one day with an effect of 1.
    EXPECT_EQ(story->issue, game.getIssue(1));
    EXPECT_EQ(story->days, 1);
    EXPECT_EQ(story->effect, 1);
    EXPECT_EQ(story->type, TNewsStory::kOrdinary);
    EXPECT_EQ(upkeep.player(0)->turnMessages, StringList{"Pop artists have held a concert for our campaign!"});
    EXPECT_EQ(upkeep.player(1)->turnMessages, StringList{});
    EXPECT_EQ(upkeep.player(2)->turnMessages, StringList{});
}

TEST(DailyUpkeep, KeepingTheNewsBoxLeavesNoStoryFresh)
{
    UpkeepGame upkeep;
    TNewsBox* news = upkeep.game().getTodaysNews();
    // Five stories, more than the three the box keeps after this step.
    for (int i = 0; i < 5; ++i)
        news->AddStory(upkeep.player(0), upkeep.game().getIssue(0), i + 1, 1, "story " + std::to_string(i), 0);
    upkeep.runDay({"keepNewsBox"});
    // The bounds let one to three stories stay; which ones is not fixed here, only that none is
    // marked fresh afterwards.
    EXPECT_LE(news->GetCount(), 3);
    EXPECT_GT(news->GetCount(), 0);
    for (int i = 0; i < news->GetCount(); ++i)
        EXPECT_FALSE(news->GetStory(i)->fresh) << i;
}

TEST(DailyUpkeep, NationalMomentumIsThePopulationWeightedMeanOfTheSeats)
{
    UpkeepGame upkeep;
    TGameXml& game = upkeep.game();
    TPoliticalUnit* root = game.getRootUnit();
    TPlayer* player = upkeep.player(1);
    // The root's population is the total the mean divides by.
    ASSERT_EQ(root->GetDescription()->population, 115000.0);
    for (int i = 0; i < root->GetFundamentalUnitCount(); ++i) {
        TPoliticalUnit* seat = root->GetFundamentalUnit(i);
        // Only the seat of 40000 people moves; another candidate's score does not count.
        seat->GetIssues()->SetScore(player->leader, seat->GetDescription()->population == 40000.0 ? 2.3 : 0.0);
        seat->GetIssues()->SetScore(upkeep.player(0)->leader, 9.0);
    }
    // 2.3 × 40000 / 115000 = 92000 / 115000 = 0.8. The other seats add 0, and player a's 9.0
    // everywhere is ignored.
    EXPECT_NEAR(game.getNationalMomentum(player), 0.8, 1e-12);

    // With no population, the momentum comes out as 0.0.
    root->GetDescription()->population = 0.0;
    EXPECT_EQ(game.getNationalMomentum(player), 0.0);
}

TEST(DailyUpkeep, AnAdRunsForTheFirstTimeUntilItHasRunInASeat)
{
    UpkeepGame upkeep;
    TGameXml& game = upkeep.game();
    TPoliticalUnit* root = game.getRootUnit();
    // The root comes first, then every seat, so units.back() is the last seat.
    std::vector<TPoliticalUnit*> units = {root};
    for (int i = 0; i < root->GetFundamentalUnitCount(); ++i)
        units.push_back(root->GetFundamentalUnit(i));
    TAdCampaign ad(upkeep.player(0), &game, 1, nullptr, units, root, false);

    // A new ad with no runs anywhere is on its first run.
    EXPECT_TRUE(game.isAdFirstRun(&ad));
    // A run counted in the nation is not a run in a seat.
    ad.IncrementUnitRuns(root);
    EXPECT_TRUE(game.isAdFirstRun(&ad));
    ad.IncrementUnitRuns(units.back());
    // One run in any seat ends the first run.
    EXPECT_FALSE(game.isAdFirstRun(&ad));
}

TEST(DailyUpkeep, AnIssueSpeechBecomesAvailableToEveryPlayerAgain)
{
    UpkeepGame upkeep;
    TGameXml& game = upkeep.game();
    TIssue* issue = game.getIssue(0);
    TIssue* other = game.getIssue(1);
    // Both issues start unavailable to every player, so the change shows.
    for (int i = 0; i < game.getPlayerCount(); ++i) {
        game.getPlayer(i)->GetPolicySpeeches()->SetAvailable(issue, false);
        game.getPlayer(i)->GetPolicySpeeches()->SetAvailable(other, false);
    }
    // One call reopens the speech on that issue for all players and leaves the other issue closed.
    game.makeIssueSpeechAvailable(issue);
    for (int i = 0; i < game.getPlayerCount(); ++i) {
        EXPECT_TRUE(game.getPlayer(i)->GetPolicySpeeches()->IsAvailable(issue->key)) << i;
        EXPECT_FALSE(game.getPlayer(i)->GetPolicySpeeches()->IsAvailable(other->key)) << i;
    }
}
