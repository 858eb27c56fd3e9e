// The candidates' queued quick actions taking effect (barnstorms, study, debate preparation,
// policy speeches, fundraisers), resting on empty days, and a short headless run in which every
// campaign has crusaders and a full queue every day.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/MiniGame.h"
#include "data/campaign/Activity.h"
#include "data/campaign/Crusader.h"
#include "data/units/HQ.h"
#include "data/Issue.h"
#include "data/Leader.h"
#include "data/events/News.h"
#include "data/Player.h"
#include "data/campaign/PolicySpeechesBox.h"
#include "data/units/PollData.h"
#include "data/units/PoliticalUnit.h"
#include "data/units/PoliticalUnitDescription.h"
#include "data/units/PoliticalUnitIssues.h"
#include "data/Relations.h"
#include "data/campaign/Theme.h"
#include "data/ViceLeader.h"
#include "game/GameXml.h"
#include "support/TestSupport.h"
#include "util/Chance.h"
#include "util/Numbers.h"

namespace {

// Counts lines equal to text as a whole; a line that only contains it does not count.
int countOf(const StringList& lines, const std::string& text)
{
    return static_cast<int>(std::count(lines.begin(), lines.end(), text));
}

// Mini with a (human: Alder, "la1"), b (Birch, "lb1") and c (Cobb), one-day turns. Alder is rested
// and stands in Southmark, which is also where it is headed.
struct ActivityGame {
    // The seed is set before startGame, so setup and the first turn draw the same values on every
    // run. The turn played by nextPlayer leaves messages, which clearMessages drops before any
    // test looks.
    ActivityGame()
    {
        GameSetupChoices choices;
        choices.partyStatus = {{"pa", "human"}, {"pb", "computer"}, {"pc", "computer"}};
        mini = std::make_unique<MiniGame>(FileEdits{}, choices);
        StartRandomAt(11);
        game().startGame();
        game().nextPlayer();
        clearMessages();
        alder()->energy = 100;
        alder()->currentUnit = "u-south";
        alder()->homeUnit = "u-south";
        // Every theme slot gets the policy issue and Alder's own player, so whichever slot a
        // barnstorm draws concerns i-pol.
        for (int i = 0; i < Theme::kSlotCount; ++i) {
            a()->GetTheme()->SetSlotIssue(game().findIssueByName("i-pol"), i);
            a()->GetTheme()->SetSlotWho(a(), i);
        }
    }
    // Valid only while mini lives; every helper below goes through it.
    TGameXml& game() const { return *mini->game; }
    TPlayer* player(int i) const { return game().getPlayer(i); }
    TPlayer* a() const { return player(0); }
    TPlayer* b() const { return player(1); }
    TLeader* alder() const { return a()->leader; }
    TPoliticalUnit* unit(const std::string& name) const { return game().getRootUnit()->FindUnitByName(name); }
    void clearMessages() const
    {
        for (int p = 0; p < game().getPlayerCount(); ++p)
            player(p)->turnMessages.clear();
    }
    // The nation's copy of the issue, whose profile the days move (the game's list keeps the
    // scenario's).
    TIssue* nationalCopy(const std::string& key) const
    {
        return game().getRootUnit()->GetIssues()->FindIssueByName(key);
    }
    // Appends a new record to the candidate's queue and returns it for the caller to fill; the
    // leader keeps it.
    ActivityStruct* queue(TPlayer* who) const { return who->leader->AddQueuedActivity(); }
    // The seat is named by unit name; a name no unit has makes the whole record be skipped, as a
    // test below shows.
    void queueBarnstorm(TPlayer* who, const std::string& seat) const
    {
        ActivityStruct* record = queue(who);
        record->barnstorm = true;
        record->unit = seat;
    }
    // focus names the leader the speech is about: the speaker's own name makes it an own speech,
    // another leader's an attack.
    void queueSpeech(TPlayer* who, const std::string& issue, const std::string& focus) const
    {
        ActivityStruct* record = queue(who);
        record->policySpeech = true;
        record->issue = issue;
        record->focus = focus;
    }
    // Only the listed step names run during one nextPlayer call, and the observer is then removed
    // so that a later plain nextPlayer runs every step. names is captured by value, so the lambda
    // keeps its own copy of the list.
    void runSteps(std::vector<std::string> names) const
    {
        game().setTurnStepObserver([names](const char*, const char* name) {
            return std::find(names.begin(), names.end(), name) != names.end();
        });
        game().nextPlayer();
        game().setTurnStepObserver(nullptr);
    }
    // Counts today's stories only; the tests compare it before and after a run of steps.
    int storyCount() const { return game().getTodaysNews()->GetCount(); }
    const TNewsStory* lastStory() const { return game().getTodaysNews()->GetStory(storyCount() - 1); }

    std::unique_ptr<MiniGame> mini;
};

// The draws of a barnstorm of the candidate in which nothing succeeds: intuition, three slots,
// the headline (slot pick, chance, and the pick of the five when it comes), no gaffe for a rested
// candidate, pie, protesters, insight.
std::vector<int> quietBarnstorm(bool headline)
{
    // After intuition and the three slot rolls come the slot pick (0) and the headline chance.
    std::vector<int> draws = {kNo, kNo, kNo, kNo, 0, headline ? kYes : kNo};
    if (headline)
        draws.push_back(0);
    for (int value : {kNo, kNo, 0, kNo, kNo})
        draws.push_back(value);
    return draws;
}

}  // namespace

// Rest gives three points per point of stamina, held at 100 energy: stamina 3 at 50 gives +9 to
// 59, stamina 10 at 95 only +5. No gain means no message, as with full energy or stamina 0, and a
// queued record means no rest at all.
TEST(LeaderActivities, AnIdleCandidateRests)
{
    ActivityGame g;
    struct Case {
        int stamina;
        int energy;
        bool queued;
        int after;
        std::string line;
    };
    const Case cases[] = {
        {10, 95, false, 100, "Your leader had no activities scheduled, and so rested. +5 Energy Points."},
        {10, 100, false, 100, ""},
        {3, 50, false, 59, "Your leader had no activities scheduled, and so rested. +9 Energy Points."},
        {0, 50, false, 50, ""},
        {10, 50, true, 50, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stamina) + " " + std::to_string(c.energy));
        g.clearMessages();
        // Each case empties the queue first, since a record left from the previous case would stop
        // the rest.
        g.alder()->ClearQueuedActivities();
        if (c.queued)
            g.queue(g.a())->fundraiser = true;
        g.alder()->dailyStamina = c.stamina;
        g.alder()->energy = c.energy;
        g.runSteps({"restIdleLeaders"});
        EXPECT_EQ(g.alder()->energy, c.after);
        EXPECT_EQ(g.a()->turnMessages, c.line.empty() ? StringList{} : StringList{c.line});
    }
}

TEST(LeaderActivities, AHumansQueueTakesEffectOnTheFirstDayAndTheCandidateRestsAfter)
{
    ActivityGame g;
    // A week-long turn, as during the primaries.
    g.game().daysPerTurn = 7;
    g.alder()->energy = 50;
    g.alder()->dailyStamina = 1;
    const int progress = g.alder()->issueFamiliarityProgress;
    g.queue(g.a())->issueKnowledge = true;
    g.queue(g.b())->debatePreparation = true;
    g.queue(g.player(2))->fundraiser = true;
    g.runSteps({"restIdleLeaders", "carryOutLeaderActivities"});
    const std::string rest = "Your leader had no activities scheduled, and so rested. +3 Energy Points.";
    EXPECT_EQ(countOf(g.a()->turnMessages, rest), 6);
    EXPECT_GT(g.alder()->issueFamiliarityProgress, progress);
    // Study costs 5 and six rests add 18: 50 - 5 + 18 = 63.
    EXPECT_EQ(g.alder()->energy, 50 - 5 + 6 * 3);
    // Every queue, human and computer alike, is empty by the end of the turn.
    for (int p = 0; p < g.game().getPlayerCount(); ++p)
        EXPECT_EQ(g.player(p)->leader->GetQueuedCount(), 0) << p;
}

TEST(LeaderActivities, BarnstormsMoveTheCandidateAndEndTheDayAtItsDestination)
{
    ActivityGame g;
    g.queueBarnstorm(g.a(), "w-1");
    g.queueBarnstorm(g.a(), "u-south");
    // Two quiet barnstorms with headlines, one after the other, hence two stories.
    ScriptedRandom draws(quietBarnstorm(true));
    for (int value : quietBarnstorm(true))
        draws.Push(value);
    const int before = g.storyCount();
    g.runSteps({"carryOutLeaderActivities"});
    EXPECT_EQ(draws.Left(), 0);
    // Each barnstorm with a scripted headline adds exactly one story.
    ASSERT_EQ(g.storyCount(), before + 2);
    // The first barnstorm starts from Southmark; the second from Ashford's region.
    EXPECT_EQ(g.game().getTodaysNews()->GetStory(before)->text, "Alder Campaigns In Southmark");
    EXPECT_EQ(g.game().getTodaysNews()->GetStory(before + 1)->text, "Alder Campaigns In Northshire");
    EXPECT_EQ(g.alder()->currentUnit, "u-south");
    EXPECT_EQ(g.alder()->homeUnit, "u-south");
    // Each barnstorm costs 10 energy, so two leave Alder at 80, and each seat visited counts once.
    EXPECT_EQ(g.alder()->energy, 80);
    EXPECT_EQ(g.alder()->GetUnitVisits(g.unit("w-1")), 1);
    EXPECT_EQ(g.alder()->GetUnitVisits(g.unit("u-south")), 1);
    EXPECT_EQ(g.alder()->GetQueuedCount(), 0);

    // Without a destination the candidate stays where the last barnstorm took it, and that
    // becomes the destination.
    g.alder()->homeUnit.clear();
    // With no destination the candidate ends in u-north, the region of w-2 rather than the seat
    // itself, and that region becomes homeUnit.
    g.queueBarnstorm(g.a(), "w-2");
    ScriptedRandom more(quietBarnstorm(false));
    g.runSteps({"carryOutLeaderActivities"});
    EXPECT_EQ(g.alder()->currentUnit, "u-north");
    EXPECT_EQ(g.alder()->homeUnit, "u-north");
}

TEST(LeaderActivities, ABarnstormCountsTheVisitBeforeItsPower)
{
    ActivityGame g;
    // With no attack bonus and a base of 3 - fit, the power before any visit penalty is fixed
    // whatever Alder's fit in w-1 is.
    TActivity* tmpl = g.game().findLeaderActivity("Barnstorming");
    tmpl->attackPowerBonus = 0;
    const int fit = g.game().getIssueEffect(g.a(), g.a(), g.unit("w-1"), g.game().findIssueByName("i-pol"), false);
    tmpl->basePower = 3 - fit;
    // With a limit of one visit, counting this visit before the power is worked out puts Alder at
    // the limit, and the power drops to the penalised 1.
    g.game().barnstorming.leaderLimit = 1;
    g.queueBarnstorm(g.a(), "w-1");
    // A raw draw of 1000 passes at power 2 or more, not at the penalised power 1.
    ScriptedRandom draws({kNo, 1000, 1000, 1000, 0, kNo, kNo, kNo, 0, kNo, kNo});
    // Intuition kNo, three slot rolls of 1000, then the headline pick, its chance and the side
    // draws.
    g.runSteps({"carryOutLeaderActivities"});
    EXPECT_EQ(draws.Left(), 0);
    // All three slots failing yields a single failure line naming the seat and its region.
    EXPECT_EQ(countOf(g.a()->turnMessages, "Barnstorming wasn't successful for Alder in Ashford (Northshire)."), 1);
}

TEST(LeaderActivities, AnIntuitionBonusRaisesTheSlotIssue)
{
    ActivityGame g;
    const int bonus = g.alder()->GetIssueBonus("i-pol");
    g.queueBarnstorm(g.a(), "w-1");
    // The intuition roll passes; a pass takes one more draw, scripted as 2 and inserted right
    // after it.
    std::vector<int> script = quietBarnstorm(false);
    script[0] = kYes;
    script.insert(script.begin() + 1, 2);
    ScriptedRandom draws(script);
    g.runSteps({"carryOutLeaderActivities"});
    EXPECT_EQ(draws.Left(), 0);
    // Every slot holds i-pol, so whatever the extra draw picks, the bonus lands on i-pol.
    EXPECT_EQ(g.alder()->GetIssueBonus("i-pol"), bonus + 1);
    ASSERT_GE(g.a()->turnMessages.size(), 2u);
    EXPECT_EQ(g.a()->turnMessages[0], "You received an intuition bonus for Policy Issue from barnstorming!");
    EXPECT_EQ(g.a()->turnMessages[1], "(+1 to issue.)");
}

TEST(LeaderActivities, StudyAndDebatePreparationPostTheModelsText)
{
    ActivityGame g;
    g.queue(g.a())->issueKnowledge = true;
    g.queue(g.a())->debatePreparation = true;
    g.alder()->issueFamiliarityProgress = 30;
    g.alder()->debatingSkillProgress = 40;
    ScriptedRandom draws({0, 9999});  // a step of 10, then of 20
    g.runSteps({"carryOutLeaderActivities"});
    EXPECT_EQ(draws.Left(), 0);
    // Study and debate preparation cost 5 energy each: 100 - 10 = 90.
    EXPECT_EQ(g.alder()->energy, 90);
    EXPECT_EQ(g.a()->turnMessages, (StringList{"Issue Familiarity progress increased by 10 to 40/100.",
                                               "Debating Skill progress increased by 20 to 60/100."}));
    // Progress lines go only to the candidate's own player; Birch's player hears nothing.
    EXPECT_TRUE(g.b()->turnMessages.empty());
}

TEST(LeaderActivities, ADayOfPracticeEndsOnTheProgressItsMessageGave)
{
    // The players screen shows the progress as the day leaves it: a skill practised that day does
    // not fade the same evening, the skill left alone does, and the practised one fades again on
    // the next day without practice.
    struct Case {
        bool debate;
        std::string message;
    };
    const Case cases[] = {
        {false, "Issue Familiarity progress increased by 10 to 30/100."},
        {true, "Debating Skill progress increased by 10 to 30/100."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        ActivityGame g;
        ActivityStruct* record = g.queue(g.a());
        (c.debate ? record->debatePreparation : record->issueKnowledge) = true;
        g.alder()->issueFamiliarityProgress = 20;
        g.alder()->debatingSkillProgress = 20;
        // References, so they read the live progress after each run of steps; which field is which
        // depends on the case.
        const int& practised = c.debate ? g.alder()->debatingSkillProgress : g.alder()->issueFamiliarityProgress;
        const int& idle = c.debate ? g.alder()->issueFamiliarityProgress : g.alder()->debatingSkillProgress;
        // One draw serves the single practice; nothing in drift draws.
        ScriptedRandom draws({0});  // a step of 10
        g.runSteps({"carryOutLeaderActivities", "runSkillDrift"});
        EXPECT_EQ(draws.Left(), 0);
        EXPECT_EQ(g.a()->turnMessages, StringList{c.message});
        EXPECT_EQ(practised, 30);
        // Drift takes 1 from the skill left alone the same evening, 20 to 19, and spares the one
        // just raised.
        EXPECT_EQ(idle, 19);
        g.runSteps({"runSkillDrift"});
        // On the next day without practice both fade by 1.
        EXPECT_EQ(practised, 29);
        EXPECT_EQ(idle, 18);
    }
}

TEST(LeaderActivities, ASpeechThatCannotMakeTheNewsStillStrainsRelations)
{
    ActivityGame g;
    g.alder()->leadership = 1;
    g.alder()->charisma = 1;
    g.alder()->spinStrength = 4.9;  // n = 4 - 2 - 2 = 0
    const int toward = g.alder()->relations->GetRelation(g.b());
    const int back = g.b()->leader->relations->GetRelation(g.a());
    g.queueSpeech(g.a(), "i-pol", "lb1");
    // The speech takes a single draw and, in this setup, still does not make the news.
    ScriptedRandom draws({kYes});
    g.runSteps({"carryOutLeaderActivities"});
    EXPECT_EQ(draws.Left(), 0);
    const std::string line = "Alder's policy speech on the Policy Issue issue did not make the news.";
    EXPECT_EQ(g.a()->turnMessages, StringList{line});
    // The line goes to the speaker's player and to player 2 alike.
    EXPECT_EQ(g.player(2)->turnMessages, StringList{line});
    // The relation drops by 1 both ways though nothing reached the news, since the speech was
    // aimed at Birch.
    EXPECT_EQ(g.alder()->relations->GetRelation(g.b()), toward - 1);
    EXPECT_EQ(g.b()->leader->relations->GetRelation(g.a()), back - 1);
    // A speech costs 10 energy.
    EXPECT_EQ(g.alder()->energy, 90);
}

TEST(LeaderActivities, SpeechBackfireTable)
{
    struct Case {
        int experience;
        bool attack;
        int raw;
        bool backfires;
    };
    // At experience 5 an own speech backfires on draws below 500 (5 percent) and an attack on
    // draws below 1000 (10 percent); at experience 7 even a draw of 0 does not backfire.
    const Case cases[] = {
        {5, false, 499, true}, {5, false, 500, false}, {5, true, 999, true},
        {5, true, 1000, false}, {7, false, 0, false}, {7, true, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.experience) + (c.attack ? " attack " : " own ") + std::to_string(c.raw));
        ActivityGame g;
        g.alder()->experience = c.experience;
        // The nation's copy gets profile 3.6 while the ASSERT checks that the scenario's copy does
        // not truncate to 3, so the two copies differ.
        g.nationalCopy("i-pol")->profile = 3.6;
        ASSERT_NE(static_cast<int>(g.game().findIssueByName("i-pol")->profile), 3);
        const int bonus = g.alder()->GetIssueBonus("i-pol");
        g.queueSpeech(g.a(), "i-pol", c.attack ? "lb1" : "la1");
        // kYes makes the news; c.raw is the backfire roll.
        ScriptedRandom draws({kYes, c.raw});
        // Without a backfire the speech goes on to its effect roll (kYes), its bonus roll (kNo)
        // and its headline pick (0), the order the next table uses.
        if (!c.backfires)
            for (int value : {kYes, kNo, 0})
                draws.Push(value);
        const int before = g.storyCount();
        g.runSteps({"carryOutLeaderActivities"});
        EXPECT_EQ(draws.Left(), 0);
        ASSERT_EQ(g.storyCount(), before + 1);
        if (!c.backfires) {
            // A speech that neither backfires nor draws a bonus leaves the issue bonus where it
            // was.
            EXPECT_EQ(g.alder()->GetIssueBonus("i-pol"), bonus);
            continue;
        }
        // A backfire costs a permanent point of issue bonus and posts a 3-day story against the
        // speaker.
        EXPECT_EQ(g.alder()->GetIssueBonus("i-pol"), bonus - 1);
        const StringList lines = {
            "Alder's policy speech on the Policy Issue issue has backfired!",
            "Alder receives permanent issue penalty from policy speech on the Policy Issue issue."};
        EXPECT_EQ(g.a()->turnMessages, lines);
        EXPECT_EQ(g.player(2)->turnMessages, lines);
        const TNewsStory* story = g.lastStory();
        EXPECT_EQ(story->text, "Alder speech backfires!");
        EXPECT_EQ(story->player, g.a());
        EXPECT_EQ(story->effect, -1);
        EXPECT_EQ(story->days, 3);
    }
}

TEST(LeaderActivities, SpeechHeadlinesEffectsAndBonus)
{
    struct Case {
        bool attack;
        int gender;
        int pick;
        bool effectRoll;
        bool bonusRoll;
        std::string headline;
        int effect;
    };
    // Picks 0 to 3 choose an own speech's headline and 0 to 2 an attack's; gender flag 1 gives
    // "Her" where 0 gives "His".
    const Case cases[] = {
        {false, 0, 0, true, false, "Alder Gives Stirring Speech!", 1},
        {false, 0, 1, true, false, "Alder Talks To Packed Audience About Policy Issue", 1},
        {false, 0, 2, true, true, "Alder Puts Forward Vision For Policy Issue", 1},
        {false, 1, 3, true, false, "Alder Says Her Policy Issue Position Best For Miniland", 1},
        {false, 0, 3, false, false, "Alder Says His Policy Issue Position Best For Miniland", 0},
        {true, 0, 0, true, false, "Alder Blasts Birch In Campaign Speech!", -1},
        {true, 0, 1, true, true, "Alder Rips Birch's Position on Policy Issue!", -1},
        {true, 0, 2, false, false, "Alder Says Birch's Policy Issue Position Dangerous for Miniland", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.headline);
        ActivityGame g;
        g.alder()->experience = 7;
        g.alder()->genderFlag = c.gender;
        TIssue* policy = g.game().findIssueByName("i-pol");
        g.nationalCopy("i-pol")->profile = 3.6;
        ASSERT_NE(static_cast<int>(policy->profile), 3);
        const int bonus = g.alder()->GetIssueBonus("i-pol");
        g.a()->GetPolicySpeeches()->insight = true;
        const int toward = g.alder()->relations->GetRelation(g.b());
        g.queueSpeech(g.a(), "i-pol", c.attack ? "lb1" : "la1");
        // News kYes, backfire kNo, then the effect roll, the bonus roll and the headline pick.
        ScriptedRandom draws({kYes, kNo, c.effectRoll ? kYes : kNo, c.bonusRoll ? kYes : kNo, c.pick});
        const int before = g.storyCount();
        g.runSteps({"carryOutLeaderActivities"});
        EXPECT_EQ(draws.Left(), 0);
        ASSERT_EQ(g.storyCount(), before + 1);
        const TNewsStory* story = g.lastStory();
        EXPECT_EQ(story->text, c.headline);
        // A passed effect roll gives +1 for an own speech and -1 for an attack; a failed one gives
        // 0 either way.
        EXPECT_EQ(story->effect, c.effect);
        // An attack's story belongs to its target, Birch.
        EXPECT_EQ(story->player, c.attack ? g.b() : g.a());
        EXPECT_EQ(story->issue, policy);
        EXPECT_EQ(story->days, 3);
        StringList lines;
        // The bonus line, when drawn, comes before the made-the-news line.
        if (c.bonusRoll)
            lines.push_back("Alder receives permanent issue bonus from policy speech on the Policy Issue issue.");
        lines.push_back("Alder's policy speech on the Policy Issue issue made the news!");
        EXPECT_EQ(g.b()->turnMessages, lines);
        EXPECT_EQ(g.alder()->GetIssueBonus("i-pol"), bonus + (c.bonusRoll ? 1 : 0));
        // The speech uses up the player's insight and the issue's availability.
        EXPECT_FALSE(g.a()->GetPolicySpeeches()->insight);
        EXPECT_FALSE(g.a()->GetPolicySpeeches()->IsAvailable("i-pol"));
        // Only an attack strains the relation.
        EXPECT_EQ(g.alder()->relations->GetRelation(g.b()), toward - (c.attack ? 1 : 0));
    }
}

TEST(LeaderActivities, ARecordNamingWhatNoLongerExistsIsSkippedWhole)
{
    ActivityGame g;
    // The focus, the issue and the seat of these three records each name nothing in the game.
    g.queueSpeech(g.a(), "i-pol", "gone");
    g.queueSpeech(g.a(), "i-gone", "la1");
    g.queueBarnstorm(g.a(), "nowhere");
    ScriptedRandom none;
    g.runSteps({"carryOutLeaderActivities"});
    // No draws, no energy and no messages: each such record is dropped before any of its effects.
    EXPECT_EQ(none.Draws(), 0);
    EXPECT_EQ(g.alder()->energy, 100);
    EXPECT_TRUE(g.a()->turnMessages.empty());
    EXPECT_TRUE(g.a()->GetPolicySpeeches()->IsAvailable("i-pol"));
    // Dropped records still leave the queue.
    EXPECT_EQ(g.alder()->GetQueuedCount(), 0);
}

TEST(LeaderActivities, AFundraiserBringsInMoneyFromThePoll)
{
    struct Case {
        const char* name;
        int charisma;
        std::vector<int> draws;  // spread (when drawn), sign, story
        double change;           // from the computed amount; NAN: floored at 0
        bool story;
    };
    const Case cases[] = {
        {"spread up", 3, {3, 0, kNo}, 3.0, false},
        {"spread down", 3, {3, 1, kYes}, -3.0, true},
        {"far below zero", -100000, {0, 0, kNo}, NAN, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ActivityGame g;
        TGameXml& game = g.game();
        game.coefficients.money = 10.0;
        game.coefficients.fundraising = 2.0;
        g.alder()->charisma = c.charisma;
        g.alder()->fundraisingStrength = 3.0;
        ASSERT_FALSE(game.getPublicPolls().empty());
        // The share is Alder's percent in the latest public poll for the nation.
        const double share = game.getPublicPolls().back()->GetPercent(g.alder(), game.getRootUnit(), 4, -1);
        // money x fundraising x 0.1 x (2 x share + momentum + 3 x strength + charisma); with money
        // 10 and fundraising 2 the front factor is 2.
        const double amount = 10.0 * 2.0 * 0.1 *
                              (2.0 * share + game.getNationalMomentum(g.a()) + 3.0 * 3.0 + 1.0 * c.charisma);
        // The spread cases need an amount of at least 40; the last case needs one below zero, so
        // that the floor applies.
        ASSERT_TRUE(std::isnan(c.change) ? amount < 0.0 : amount >= 40.0);
        // The spread of 3 is added or taken away by the sign draw (0 up, 1 down); a negative
        // amount becomes 0 and draws a spread of 0.
        const double expected = std::isnan(c.change) ? 0.0 : amount + c.change;
        const double funds = g.alder()->funds;
        const double raised = g.a()->fundsRaised;
        const double thisTurn = g.a()->raisedThisTurn;
        g.queue(g.a())->fundraiser = true;
        ScriptedRandom draws(c.draws);
        const int before = g.storyCount();
        g.runSteps({"carryOutLeaderActivities"});
        EXPECT_EQ(draws.Left(), 0);
        // Funds, fundsRaised and raisedThisTurn all move by the same amount.
        EXPECT_NEAR(g.alder()->funds, funds + expected, 1e-9);
        EXPECT_NEAR(g.a()->fundsRaised, raised + expected, 1e-9);
        EXPECT_NEAR(g.a()->raisedThisTurn, thisTurn + expected, 1e-9);
        EXPECT_EQ(g.alder()->energy, 90);
        // The amount goes to Birch's player, rounded to whole units.
        const std::string line = "Alder fundraising brought in M$ " + FormatNumber(expected, 0) + ".";
        EXPECT_EQ(g.b()->turnMessages, StringList{line});
        // Only a kYes story draw posts the 3-day positive story.
        ASSERT_EQ(g.storyCount(), before + (c.story ? 1 : 0));
        if (c.story) {
            EXPECT_EQ(g.lastStory()->text, "CA Fundraiser!");
            EXPECT_EQ(g.lastStory()->player, g.a());
            EXPECT_EQ(g.lastStory()->issue, nullptr);
            EXPECT_EQ(g.lastStory()->days, 3);
            EXPECT_EQ(g.lastStory()->effect, 1);
        }
    }
}

TEST(LeaderActivities, ACampaignOnTheBlockGrantRaisesNothingByAnyRoute)
{
    // Every campaign took the grant; the human queues a fundraiser every day and the computers
    // may decide on theirs, with points left over at every day's end.
    ActivityGame g;
    TGameXml& game = g.game();
    for (int p = 0; p < game.getPlayerCount(); ++p) {
        // With mayFundraise false and no funds, neither the human's queued fundraiser nor any
        // computer's choice may raise money.
        g.player(p)->leader->mayFundraise = false;
        g.player(p)->leader->funds = 0.0;
    }
    for (int day = 0; day < 4; ++day) {
        SCOPED_TRACE("day " + std::to_string(day));
        g.queue(g.a())->fundraiser = true;
        game.nextPlayer();
        // Whole turns run here, every step included, and none may report an error.
        ASSERT_EQ(game.getLastTurnError(), "");
        for (int p = 0; p < game.getPlayerCount(); ++p) {
            const TPlayer* player = g.player(p);
            EXPECT_EQ(player->fundsRaised, 0.0);
            for (const std::string& line : player->turnMessages) {
                // No fundraising line of either spelling may reach any player.
                EXPECT_EQ(line.find("fundraising"), std::string::npos) << line;
                EXPECT_EQ(line.find("Fundraiser"), std::string::npos) << line;
            }
        }
    }
}

TEST(LeaderActivities, ASmallFundraiserDrawsNoSpread)
{
    ActivityGame g;
    TGameXml& game = g.game();
    // A money coefficient of 0.01 makes the amount so small that no spread is drawn, only the sign
    // and the story.
    game.coefficients.money = 0.01;
    game.coefficients.fundraising = 1.0;
    g.queue(g.a())->fundraiser = true;
    const double funds = g.alder()->funds;
    ScriptedRandom draws({1, kNo});  // the sign and the story only
    g.runSteps({"carryOutLeaderActivities"});
    EXPECT_EQ(draws.Left(), 0);
    EXPECT_GT(g.alder()->funds, funds);
    // The rise stays positive but under 10.
    EXPECT_LT(g.alder()->funds, funds + 10.0);
}

TEST(LeaderActivities, AFundraiserPastTheLargestDrawSpreadsByIt)
{
    // The scenario's largest coefficients with a great candidate: a tenth of the amount is past
    // any whole-number draw.
    ActivityGame g;
    TGameXml& game = g.game();
    game.coefficients.money = 1e4;
    game.coefficients.fundraising = 1e4;
    // With both coefficients at 1e4 the front factor is 1e7, and charisma 100000 alone puts the
    // amount over 1e12.
    g.alder()->charisma = 100000;
    g.queue(g.a())->fundraiser = true;
    const double funds = g.alder()->funds;
    ScriptedRandom draws({5, 0, kNo});  // the spread, its sign, the story
    g.runSteps({"carryOutLeaderActivities"});
    EXPECT_EQ(draws.Left(), 0);
    EXPECT_GT(g.alder()->funds - funds, 1e12);
}

TEST(LeaderActivities, ARunningMateCarriesOutOneScheduledActivityEachDay)
{
    ActivityGame g;
    // Birch's leader serves as the template for Alder's running mate.
    g.a()->SetViceLeader(g.b()->leader->MakeViceLeader());
    TViceLeader* mate = g.a()->GetViceLeader();
    mate->lastName = "Dunmore";
    mate->energy = 50;
    mate->fundraisingStrength = 4;
    TPoliticalUnit* south = g.unit("u-south");
    TIssue* policy = g.game().findIssueByName("i-pol");
    const TDateTime today = g.game().getCurrentDate();
    HQ* hq = g.a()->GetHQ();
    // Command points are worked out before anything is scheduled, so committedBefore leaves out
    // the mate's plans.
    g.runSteps({"runCommandPointSteps"});
    const int committedBefore = hq->used;

    // Each plan is for today in Southmark; ScheduleActivity returns its index, 0, 1 and 2 in
    // order. Only the barnstorm requires a location and only the speech carries an issue.
    auto plan = [&](int type, int commandPoints, int energyPoints, double cost) {
        auto activity = std::make_unique<TActivity>();
        activity->SetType(type);
        activity->commandPoints = commandPoints;
        activity->energyPoints = energyPoints;
        activity->cost = cost;
        activity->unit = south;
        activity->requiresLocation = type == TActivity::kBarnstorming;
        activity->issue = type == TActivity::kPolicySpeech ? policy : nullptr;
        activity->aimedAt = g.a();
        return g.a()->ScheduleActivity(std::move(activity), true);
    };
    ASSERT_EQ(plan(TActivity::kBarnstorming, 1, 2, 1.5), 0);
    ASSERT_EQ(plan(TActivity::kFundraiser, 2, 2, 0.0), 1);
    ASSERT_EQ(plan(TActivity::kPolicySpeech, 3, 1, 2.0), 2);
    // A convention's day keeps the date it was given, with a free day before it.
    auto convention = std::make_unique<TActivity>();
    // Dated four days ahead, the convention leaves the fourth day (day 3) with nothing to do.
    convention->SetType(TActivity::kConvention);
    convention->date = today + 4;
    mate->AddActivity(std::move(convention));
    ASSERT_TRUE(g.a()->GetPolicySpeeches()->IsAvailable("i-pol"));

    struct Day {
        int scheduled;  // left once the day is over
        int commandPoints;
        int energy;
        double cost;
    };
    // One activity is carried out per day, in order: the count falls from 4 to 3, 2 and 1, stays
    // at 1 on the free day and reaches 0 on the convention's day. Command points stay committed
    // only for plans still waiting (2 + 3, then 3, then 0), and energy falls by each plan's
    // points: 50, 48, 46, 45.
    const Day days[] = {{3, 5, 48, 1.5}, {2, 3, 46, 0.0}, {1, 0, 45, 2.0}, {1, 0, 45, 0.0}, {0, 0, 45, 0.0}};
    for (int day = 0; day < 5; ++day) {
        SCOPED_TRACE("day " + std::to_string(day));
        const Day& d = days[day];
        g.clearMessages();
        const double funds = g.alder()->funds;
        const double raised = g.a()->fundsRaised;
        g.runSteps({"carryOutLeaderActivities", "runCommandPointSteps", "advanceDate"});
        EXPECT_EQ(mate->getActivityCount(), d.scheduled);
        EXPECT_EQ(hq->used, committedBefore + d.commandPoints);
        EXPECT_EQ(mate->energy, d.energy);
        // Funds move by whatever was raised minus the day's cost: 1.5 for the barnstorm, 2.0 for
        // the speech.
        EXPECT_NEAR(g.alder()->funds, funds + (g.a()->fundsRaised - raised) - d.cost, 1e-9);
        const StringList& lines = g.b()->turnMessages;
        if (day == 0) {
            // The barnstorm counts one visit to Southmark and leaves the mate there.
            EXPECT_EQ(mate->GetUnitVisits(south), 1);
            EXPECT_EQ(mate->currentUnit, "u-south");
        } else if (day == 1) {
            EXPECT_GT(g.a()->fundsRaised, raised);
            // The mate's fundraising is reported to Birch's player under the mate's name.
            EXPECT_EQ(countOf(lines, "Dunmore fundraising brought in M$ " +
                                         FormatNumber(g.a()->fundsRaised - raised, 0) + "."),
                      1);
        } else if (day == 2) {
            EXPECT_FALSE(g.a()->GetPolicySpeeches()->IsAvailable("i-pol"));
            ASSERT_FALSE(lines.empty());
            // rfind from position 0 tests that the line starts with the prefix; what follows
            // depends on the speech's outcome.
            EXPECT_EQ(lines[0].rfind("Dunmore's policy speech on the Policy Issue issue ", 0), 0u) << lines[0];
        } else {
            // Neither the free day nor the convention's day sends Birch any message.
            EXPECT_TRUE(lines.empty());
        }
    }
    // The later days add no visit.
    EXPECT_EQ(mate->GetUnitVisits(south), 1);
}

namespace {

// The draws of a barnstorm once its seat is known and the candidate's intuition is past: the
// first theme slot succeeds and the others do not, no headline, nothing on the side.
const std::vector<int> kFirstSlotSucceeds = {kYes, kNo, kNo, 0, kNo, kNo, 0, kNo, kNo};

// Gives Alder a running mate (made from Birch) and a barnstorm planned for today at the place.
TViceLeader* planMateBarnstorm(const ActivityGame& g, const std::string& place)
{
    g.a()->SetViceLeader(g.b()->leader->MakeViceLeader());
    TViceLeader* mate = g.a()->GetViceLeader();
    mate->lastName = "Dunmore";
    mate->energy = 100;
    auto activity = std::make_unique<TActivity>();
    activity->SetType(TActivity::kBarnstorming);
    activity->unit = g.unit(place);
    activity->requiresLocation = true;
    activity->aimedAt = g.a();
    // Index 0, since Alder has nothing else scheduled.
    EXPECT_EQ(g.a()->ScheduleActivity(std::move(activity), true), 0);
    return mate;
}

// Alder's standing on the policy issue in every unit, nation and regions included.
std::vector<double> policyStanding(const ActivityGame& g)
{
    std::vector<TPoliticalUnit*> units;
    // Values come in CollectAllUnits order, so two games built alike can be compared element by
    // element.
    g.game().getRootUnit()->CollectAllUnits(units);
    std::vector<double> values;
    for (const TPoliticalUnit* unit : units)
        values.push_back(unit->GetIssues()->FindIssueByName("i-pol")->GetValue(g.alder()));
    return values;
}

// Both barnstorm templates strong enough for a scripted success anywhere, and every seat level
// with Alder on the policy issue.
void levelTheField(const ActivityGame& g)
{
    TGameXml& game = g.game();
    for (TActivity* tmpl : {game.findLeaderActivity("Barnstorming"), game.findViceLeaderActivity("Barnstorming")}) {
        // Power 6 and no attack bonus let a scripted kYes pass for either template.
        tmpl->basePower = 6;
        tmpl->attackPowerBonus = 0;
    }
    TPoliticalUnit* root = game.getRootUnit();
    // Every seat starts at 0 for Alder, so both games in a comparison start level.
    for (int i = 0; i < root->GetFundamentalUnitCount(); ++i)
        root->GetFundamentalUnit(i)->GetIssues()->FindIssueByName("i-pol")->SetValueFor(g.alder(), 0.0);
}

}  // namespace

TEST(LeaderActivities, ARunningMatesBarnstormMovesTheSeatTheCandidatesWould)
{
    // The running mate is sent to a place picked on the map: a seat, or a region above seat level,
    // where it campaigns in one of the region's seats. Either way the seats end the day as they
    // would after the candidate's barnstorm in that seat, and the region's standing, rebuilt from
    // its seats, keeps the step.
    struct Case {
        const char* place;
        std::vector<int> seatDraw;  // the pick of a seat in a region
        const char* seat;
        const char* region;
    };
    const Case cases[] = {
        {"u-south", {}, "u-south", "u-south"},
        {"w-2", {}, "w-2", "u-north"},
        {"u-north", {1}, "w-2", "u-north"},
        {"u-north", {2}, "w-3", "u-north"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.place) + " -> " + c.seat);
        ActivityGame byCandidate;
        levelTheField(byCandidate);
        byCandidate.queueBarnstorm(byCandidate.a(), c.seat);
        // The candidate takes an intuition roll first; the mate takes none, only a seat pick when
        // sent to a region.
        std::vector<int> candidateDraws = {kNo};  // no intuition
        candidateDraws.insert(candidateDraws.end(), kFirstSlotSucceeds.begin(), kFirstSlotSucceeds.end());
        {
            ScriptedRandom draws(candidateDraws);
            byCandidate.runSteps({"carryOutLeaderActivities", "aggregateIssueScores"});
            EXPECT_EQ(draws.Left(), 0);
        }
        const std::vector<double> expected = policyStanding(byCandidate);

        ActivityGame byMate;
        levelTheField(byMate);
        const std::vector<double> before = policyStanding(byMate);
        // The barnstorm must change some standing, or the equality below would prove nothing.
        ASSERT_NE(expected, before);
        TViceLeader* mate = planMateBarnstorm(byMate, c.place);
        std::vector<int> mateDraws = c.seatDraw;
        mateDraws.insert(mateDraws.end(), kFirstSlotSucceeds.begin(), kFirstSlotSucceeds.end());
        {
            ScriptedRandom draws(mateDraws);
            byMate.runSteps({"carryOutLeaderActivities", "aggregateIssueScores"});
            EXPECT_EQ(draws.Left(), 0);
        }
        // Every unit's standing, regions included after aggregation, matches the candidate's run
        // exactly.
        EXPECT_EQ(policyStanding(byMate), expected);
        EXPECT_EQ(mate->GetUnitVisits(byMate.unit(c.seat)), 1);
        // The mate ends in the seat's region, which for Southmark is Southmark itself.
        EXPECT_EQ(mate->currentUnit, c.region);
        EXPECT_EQ(mate->getActivityCount(), 0);
        const std::string seatName = byMate.unit(c.seat)->GetDescription()->name;
        const std::string parentName = byMate.unit(c.seat)->GetParent()->GetDescription()->name;
        const std::string success = "Successful barnstorming for Dunmore on Policy Issue in " + seatName + " (" +
                                    parentName + ")! +";
        ASSERT_FALSE(byMate.b()->turnMessages.empty());
        // Only the prefix up to "+" is fixed; the gain after it is not checked.
        EXPECT_EQ(byMate.b()->turnMessages[0].rfind(success, 0), 0u) << byMate.b()->turnMessages[0];
    }
}

TEST(LeaderActivities, AWithdrawnCampaignsRunningMateCarriesOutNothing)
{
    struct Case {
        const char* kind;
        const char* place;
    };
    // Barnstorms aimed at a region and at a seat, a fundraiser, a speech, debate preparation and a
    // rest, each scheduled for today.
    const Case cases[] = {
        {"barn_storming", "u-north"}, {"barn_storming", "w-1"}, {"fundraiser", "u-north"},
        {"policy_speech", "u-south"}, {"debate_prep", "u-nat"},   {"rest", "u-nat"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.place);
        const int type = TActivity::TypeFromName(c.kind);
        const bool rest = std::string(c.kind) == "rest";
        ActivityGame g;
        levelTheField(g);
        g.a()->SetViceLeader(g.b()->leader->MakeViceLeader());
        TViceLeader* mate = g.a()->GetViceLeader();
        mate->energy = 60;
        mate->currentUnit = "u-south";
        auto activity = std::make_unique<TActivity>();
        activity->SetType(type);
        // A rest is given -20 energy points, every other kind 5.
        activity->energyPoints = rest ? -20 : 5;
        activity->cost = 3.0;
        activity->unit = g.unit(c.place);
        activity->requiresLocation = type != TActivity::kDebatePreparation && !rest;
        activity->issue = g.game().findIssueByName("i-pol");
        activity->aimedAt = g.a();
        ASSERT_EQ(g.a()->ScheduleActivity(std::move(activity), true), 0);
        // The campaign withdraws after scheduling, so the plan is already in place when the day
        // runs.
        g.a()->withdrawn = true;
        const std::vector<double> standing = policyStanding(g);
        const double funds = g.alder()->funds;
        const int progress = mate->debatingSkillProgress;
        ScriptedRandom none;
        g.runSteps({"carryOutLeaderActivities", "aggregateIssueScores"});
        // Nothing is drawn, and standing, energy, funds, progress, position, speech availability
        // and messages all stay as they were.
        EXPECT_EQ(none.Draws(), 0);
        EXPECT_EQ(policyStanding(g), standing);
        EXPECT_EQ(mate->energy, 60);
        EXPECT_EQ(g.alder()->funds, funds);
        EXPECT_EQ(mate->debatingSkillProgress, progress);
        EXPECT_EQ(mate->currentUnit, "u-south");
        EXPECT_TRUE(g.a()->GetPolicySpeeches()->IsAvailable("i-pol"));
        EXPECT_TRUE(g.b()->turnMessages.empty());
    }
}

namespace {

// The only ledger categories allowed when a candidate's funds are below zero; each ledger line is
// read up to its '='.
const std::set<std::string> kActivityOverdraftCategories = {
    "Ads - Create", "Crusaders", "Spies", "Targeted Districts", "Ground Ops", "Ground Ops - Create", "miscellaneous",
};

// Every kind of record for the player's candidate: a barnstorm in a seat that changes by day, study,
// debate preparation, a speech (own on even days, against the next player on odd ones) and a
// fundraiser.
void queueOneOfEach(TGameXml& game, int p, int day)
{
    TPlayer* player = game.getPlayer(p);
    TLeader* candidate = player->leader;
    TPoliticalUnit* root = game.getRootUnit();
    ActivityStruct* barnstorm = candidate->AddQueuedActivity();
    barnstorm->barnstorm = true;
    barnstorm->unit = root->GetFundamentalUnit((day + p) % root->GetFundamentalUnitCount())->name;
    candidate->AddQueuedActivity()->issueKnowledge = true;
    candidate->AddQueuedActivity()->debatePreparation = true;
    ActivityStruct* speech = candidate->AddQueuedActivity();
    speech->policySpeech = true;
    speech->issue = game.getIssue(day % game.getIssueCount())->key;
    const TPlayer* focus = day % 2 == 0 ? player : game.getPlayer((p + 1) % game.getPlayerCount());
    speech->focus = focus->leader->name;
    candidate->AddQueuedActivity()->fundraiser = true;
}

}  // namespace

TEST(LeaderActivities, TenDaysWithCrusadersAndFullQueuesKeepTheModelWhole)
{
    GameSetupChoices choices;
    // Here b is the human and a and c are computers.
    choices.partyStatus = {{"pa", "computer"}, {"pb", "human"}, {"pc", "computer"}};
    MiniGame mini({}, choices);
    TGameXml& game = *mini.game;
    // A fixed seed keeps the ten days repeatable.
    StartRandomAt(20310110);
    game.startGame();
    game.nextPlayer();
    for (int p = 0; p < game.getPlayerCount(); ++p) {
        TCrusadersBox* box = game.getPlayer(p)->GetHQ()->GetCrusaders();
        for (int k = 0; k < 2; ++k) {
            // Two trained crusaders per campaign; the first, given 4 where the second has 30, is
            // the one expected gone by day 5.
            box->StartCrusader("Cru Run" + std::to_string(p) + std::to_string(k), 2, k == 0 ? 4 : 30, 1);
            box->FinishTraining();
        }
    }
    for (int day = 0; day < 10; ++day) {
        SCOPED_TRACE("day " + std::to_string(day));
        std::vector<double> funds;
        for (int p = 0; p < game.getPlayerCount(); ++p) {
            queueOneOfEach(game, p, day);
            // Funds are read after queueing and before the turn, so the change can be set against
            // the turn's netChange.
            funds.push_back(game.getPlayer(p)->leader->funds);
        }
        const int players = game.getPlayerCount();
        game.nextPlayer();
        ASSERT_EQ(game.getLastTurnError(), "");
        // No campaign leaves the game during these turns.
        ASSERT_EQ(game.getPlayerCount(), players);
        for (int p = 0; p < game.getPlayerCount(); ++p) {
            SCOPED_TRACE("player " + std::to_string(p));
            const TPlayer* player = game.getPlayer(p);
            const TLeader* candidate = player->leader;
            EXPECT_EQ(candidate->GetQueuedCount(), 0);
            // Every candidate ends each day back at its destination.
            EXPECT_EQ(candidate->currentUnit, candidate->homeUnit);
            EXPECT_TRUE(std::isfinite(candidate->funds));
            EXPECT_NEAR(candidate->funds - funds[static_cast<size_t>(p)], candidate->netChange, 1e-6);
            // Funds may fall below zero only through the listed categories.
            if (candidate->funds < 0.0) {
                for (const std::string& line : player->financeLedger)
                    EXPECT_TRUE(kActivityOverdraftCategories.count(line.substr(0, line.find('='))) > 0) << line;
            }
            const TCrusadersBox* box = player->GetHQ()->GetCrusaders();
            EXPECT_LE(box->getCount(), TCrusadersBox::kMaximum);
            for (int i = 0; i < box->getCount(); ++i) {
                const TCrusader* crusader = box->GetCrusader(i);
                ASSERT_TRUE(crusader->unit);
                // Each crusader sits in a unit with no children.
                EXPECT_EQ(crusader->unit->getChildCount(), 0);
                EXPECT_GE(crusader->daysLeft, 0);
            }
            // The short-lived crusader has stopped by the sixth day and its name is free again (a
            // computer campaign with points to spare may have recruited another meanwhile).
            if (day >= 5) {
                const std::string name = "Cru Run" + std::to_string(p) + "0";
                for (int i = 0; i < box->getCount(); ++i)
                    EXPECT_NE(box->GetCrusader(i)->name, name);
                // The freed name is back in the game's pool.
                EXPECT_NE(std::find(game.crusaderNamePool.begin(), game.crusaderNamePool.end(), name),
                          game.crusaderNamePool.end());
            }
        }
        std::vector<TPoliticalUnit*> units;
        game.getRootUnit()->CollectAllUnits(units);
        // Every issue value in every unit stays between -2 and 2.
        for (const TPoliticalUnit* unit : units)
            for (int k = 0; k < unit->GetIssues()->GetIssueCount(); ++k) {
                const TIssue* issue = unit->GetIssues()->GetIssue(k);
                for (int i = 0; i < issue->GetValueCount(); ++i) {
                    EXPECT_GE(issue->GetValueAt(i), -2.0) << unit->name << " " << issue->key;
                    EXPECT_LE(issue->GetValueAt(i), 2.0) << unit->name << " " << issue->key;
                }
            }
        // Stops after the first failing day, so one failure is not repeated on every later day.
        if (::testing::Test::HasFailure())
            break;
    }
}
