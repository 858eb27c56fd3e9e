// Interviews: the offer, the interview on the next first day of a turn, and the score that
// decides how it goes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/turn/DailyStepsGame.h"
#include "data/events/Interviewer.h"
#include "data/Issue.h"
#include "data/units/PoliticalUnitIssues.h"
#include "support/TestSupport.h"

namespace {

// A candidate whose score is easy to follow: attributes summing to `skill`, no progress, every
// platform position at the centre (4).
void makePlain(TLeader* candidate, int skill)
{
    // Three attributes get skill / 4 and experience takes the rest, so the four always sum to
    // skill: 11 gives 2, 2, 2 and 5; 25 gives 6, 6, 6 and 7; 0 gives all zeros.
    candidate->issueFamiliarity = skill / 4;
    candidate->charisma = skill / 4;
    candidate->debating = skill / 4;
    candidate->experience = skill - 3 * (skill / 4);
    // With zero progress the score's two extra-point rolls are still drawn but can never pass,
    // which is why the tables below script them as kNo.
    candidate->issueFamiliarityProgress = 0;
    candidate->debatingSkillProgress = 0;
    // With every position at 4, the distance to an interviewer is how far its stance lies from 4:
    // stance 7 is distance 3, stance 2 distance 2.
    for (int i = 0; i < candidate->getPlatformCount(); ++i)
        candidate->GetIssuePosition(i)->position = 4;
}

// No chance of an offer: no command, no spin, no national score.
void neverOffered(const DailyStepsGame& g, int player)
{
    g.leader(player)->commandStrength = 0.0;
    g.leader(player)->spinStrength = 0.0;
    // The score is zeroed in each fundamental unit of the root, not in the root itself.
    TPoliticalUnit* root = g.game().getRootUnit();
    for (int i = 0; i < root->GetFundamentalUnitCount(); ++i)
        root->GetFundamentalUnit(i)->GetIssues()->SetScore(g.leader(player), 0.0);
}

// Returns the game's i-th interviewer; the game keeps ownership of it.
TInterviewer* host(const DailyStepsGame& g, int i) { return g.game().getInterviewers()[static_cast<size_t>(i)].get(); }

}  // namespace

// The expected scores follow 100 - (20 - s) x (contentiousness + distance), held between 0 and
// 100, s being the skill. Skill 11, HIGH (3), distance 2 gives 100 - 9 x 5 = 55. Skill 25 gives
// 130, held at 100. Skill 0 at distance 3 gives -20, held at 0.
TEST(Interviews, ScoreTable)
{
    DailyStepsGame g;
    TPlayer* player = g.player(0);
    // The interviewer lives on the stack here, so the player's pointer to it is cleared before the
    // test returns.
    TInterviewer interviewer;
    player->SetInterviewer(&interviewer);
    struct Case {
        const char* name;
        int skill;
        int contentiousness;
        int stance;
        double score;
    };
    const Case cases[] = {
        {"skill 20, hardest interviewer far away", 20, 3, 1, 100.0},
        {"skill 25", 25, 3, 7, 100.0},
        {"LOW, distance 0", 11, 1, 4, 91.0},
        {"LOW, distance 2", 11, 1, 6, 73.0},
        {"HIGH, distance 0", 11, 3, 4, 73.0},
        {"HIGH, distance 2", 11, 3, 2, 55.0},
        {"no skill, HIGH, distance 2: exactly 0", 0, 3, 6, 0.0},
        {"no skill, HIGH, distance 3: held at 0", 0, 3, 7, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        makePlain(player->leader, c.skill);
        interviewer.SetContentiousness(c.contentiousness);
        interviewer.SetStance(c.stance);
        // Each case scripts exactly the score's two progress rolls; Left() then proves the score
        // drew both and nothing more.
        ScriptedRandom random({kNo, kNo});
        EXPECT_DOUBLE_EQ(g.game().getInterviewScore(player), c.score);
        EXPECT_EQ(random.Left(), 0);
    }
    // Half the progress is the chance of each extra point, familiarity first: 20 and 30 percent.
    makePlain(player->leader, 11);
    // Skill 11, LOW, at the centre scores 91; both extra points make s = 13 and 100 - 7 x 1 = 93.
    interviewer.SetContentiousness(1);
    interviewer.SetStance(4);
    player->leader->issueFamiliarityProgress = 40;
    player->leader->debatingSkillProgress = 60;
    {
        // 1999 is the last draw inside 20 percent and 2999 the last inside 30, so both points are
        // gained.
        ScriptedRandom random({1999, 2999});
        EXPECT_DOUBLE_EQ(g.game().getInterviewScore(player), 93.0);
    }
    // The half is rounded down: 41 gives 20 percent.
    player->leader->issueFamiliarityProgress = 41;
    player->leader->debatingSkillProgress = 0;
    {
        // 2000 just misses the 20 percent that progress 41 gives, so no point is added and the
        // score stays 91.
        ScriptedRandom random({2000, kNo});
        EXPECT_DOUBLE_EQ(g.game().getInterviewScore(player), 91.0);
    }
    player->SetInterviewer(nullptr);
}

// Each case builds a fresh game, so news and messages start empty.
TEST(Interviews, AComputerOfferedLastTurnIsInterviewed)
{
    struct Case {
        const char* name;
        int visibility;
        bool bad;
        int headline;
        const char* ending;
    };
    const Case cases[] = {
        {"bad, visibility 0", 0, true, 0, " Looks Uncomfortable On "},
        {"bad, visibility 1, last headline", 1, true, 4, " Makes Mistake On "},
        {"good, visibility 2", 2, false, 1, " Shines In "},
        {"good, last headline", 1, false, 2, " Tackles Questions On "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DailyStepsGame g;
        for (int i = 0; i < g.game().getPlayerCount(); ++i)
            neverOffered(g, i);
        TPlayer* player = g.player(1);
        // The case relies on player 1 being of type 1.
        ASSERT_EQ(player->type, 1);
        makePlain(player->leader, 11);
        TInterviewer* interviewer = host(g, 0);
        interviewer->SetVisibility(c.visibility);
        player->interviewOffered = true;
        // The offer is left unanswered, yet the interview still takes place, unlike the declined
        // human offer below.
        player->interviewAnswered = false;
        player->SetInterviewer(interviewer);
        // Offer rolls of the player before; then issue, the score's two rolls, bad, headline;
        // then the player's own offer roll and the one of the player after.
        ScriptedRandom random({kNo, 2, kNo, kNo, c.bad ? kYes : kNo, c.headline, kNo, kNo});
        g.runTurn({"D34"});
        EXPECT_EQ(random.Left(), 0);

        const std::string& name = player->leader->lastName;
        const std::string host = interviewer->getName();
        ASSERT_EQ(g.news()->GetCount(), 1);
        const TNewsStory* story = g.news()->GetStory(0);
        EXPECT_EQ(story->player, player);
        // The scripted issue draw of 2 is the issue the story names.
        EXPECT_EQ(story->issue, g.issue(2));
        // The story lasts as many days as the interviewer's visibility, 0 included.
        EXPECT_EQ(story->days, c.visibility);
        EXPECT_EQ(story->effect, c.bad ? -1 : 1);
        EXPECT_EQ(story->type, 0);
        // Only a good interview with headline 1 gets the " Appearance" suffix; every other pair
        // ends with the host's name.
        const std::string expected =
            c.bad || c.headline != 1 ? name + c.ending + host : name + " Shines In " + host + " Appearance";
        EXPECT_EQ(story->text, expected);
        EXPECT_EQ(player->turnMessages, (Lines{std::string("You had a ") + (c.bad ? "negative" : "positive") +
                                               " interview with " + host + ". (News story)"}));
        // The interview is reported only to the interviewed player; player 0 gets nothing.
        EXPECT_TRUE(g.player(0)->turnMessages.empty());
        // After the interview both the offer and the interviewer are cleared.
        EXPECT_FALSE(player->interviewOffered);
        EXPECT_EQ(player->GetInterviewer(), nullptr);
    }
}

TEST(Interviews, AHumanDecidesAndOnlyTheFirstDayCounts)
{
    {
        SCOPED_TRACE("declined");
        DailyStepsGame g;
        for (int i = 0; i < g.game().getPlayerCount(); ++i)
            neverOffered(g, i);
        TPlayer* human = g.player(0);
        human->interviewOffered = true;
        human->interviewAnswered = false;
        human->SetInterviewer(host(g, 1));
        // Only the three players' offer rolls are drawn; a declined offer takes no issue or score
        // draws.
        ScriptedRandom random({kNo, kNo, kNo});
        g.runTurn({"D34"});
        EXPECT_EQ(random.Left(), 0);
        EXPECT_FALSE(human->interviewOffered);
        // A declined offer clears the flag but leaves the interviewer set, unlike an accepted one.
        EXPECT_EQ(human->GetInterviewer(), host(g, 1));
        EXPECT_EQ(g.news()->GetCount(), 0);
        EXPECT_TRUE(human->turnMessages.empty());
    }
    {
        SCOPED_TRACE("accepted");
        DailyStepsGame g;
        for (int i = 0; i < g.game().getPlayerCount(); ++i)
            neverOffered(g, i);
        TPlayer* human = g.player(0);
        human->interviewOffered = true;
        human->interviewAnswered = true;
        human->SetInterviewer(host(g, 1));
        // Issue 0, the score's two rolls, a good outcome, headline 0, then the three players'
        // offer rolls.
        ScriptedRandom random({0, kNo, kNo, kNo, 0, kNo, kNo, kNo});
        g.runTurn({"D34"});
        EXPECT_EQ(random.Left(), 0);
        ASSERT_EQ(g.news()->GetCount(), 1);
        EXPECT_EQ(g.news()->GetStory(0)->player, human);
        // The story lasts 2 days, the visibility of host 1.
        EXPECT_EQ(g.news()->GetStory(0)->days, 2);
        EXPECT_EQ(human->GetInterviewer(), nullptr);
    }
    {
        SCOPED_TRACE("not the first day of the turn");
        DailyStepsGame g;
        TPlayer* computer = g.player(1);
        computer->interviewOffered = true;
        computer->SetInterviewer(host(g, 0));
        // Three days per turn lets step D34 come up on days that are not the turn's first.
        g.game().daysPerTurn = 3;
        int calls = 0;
        // The observer picks the steps that run: B2 and B5 every time, D34 on every call but the
        // first. calls++ > 0 compares the old count, so the first day's D34 is skipped.
        g.game().setTurnStepObserver([&calls](const char* id, const char*) {
            const std::string step = id;
            return step == "B2" || step == "B5" || (step == "D34" && calls++ > 0);
        });
        ScriptedRandom random;
        g.game().nextPlayer();
        // The observer captures calls by reference, so it is removed before calls goes out of
        // scope.
        g.game().setTurnStepObserver({});
        // D34 was consulted once on each of the three days.
        EXPECT_EQ(calls, 3);
        // On the later days D34 neither interviews nor rolls for an offer, so the pending offer
        // survives.
        EXPECT_EQ(random.Draws(), 0);
        EXPECT_TRUE(computer->interviewOffered);
    }
}

TEST(Interviews, OfferChanceAndStoredChance)
{
    DailyStepsGame g;
    for (int i = 0; i < g.game().getPlayerCount(); ++i)
        neverOffered(g, i);
    TPlayer* player = g.player(0);
    player->leader->commandStrength = 2.0;
    player->leader->spinStrength = 3.0;
    // Skill 11 keeps the chance stored with a later offer easy to follow.
    makePlain(player->leader, 11);
    {
        // 5 percent: 499 offers, 500 does not.
        ScriptedRandom random({500, kNo, kNo});
        // The two kNo after the roll are the other players' offer rolls.
        g.runTurn({"D34"});
        EXPECT_EQ(random.Left(), 0);
        EXPECT_FALSE(player->interviewOffered);
    }
    // The offer roll, the interviewer, the score's two rolls.
    ScriptedRandom random({499, 1, kNo, kNo, kNo, kNo});
    // The last two kNo are the other two players' offer rolls.
    g.runTurn({"D34"});
    EXPECT_EQ(random.Left(), 0);
    EXPECT_TRUE(player->interviewOffered);
    // A fresh offer stays unanswered until the player decides.
    EXPECT_FALSE(player->interviewAnswered);
    EXPECT_EQ(player->GetInterviewer(), host(g, 1));
    // Second Host: low (1), centre-right (5), one step from the centre: 100 - 9 x 2.
    EXPECT_EQ(player->interviewChance, 82);
    // The offer itself makes no news; only the interview does.
    EXPECT_EQ(g.news()->GetCount(), 0);
}

TEST(Interviews, AnOfferMayFollowAnInterviewTheSameDay)
{
    DailyStepsGame g;
    for (int i = 0; i < g.game().getPlayerCount(); ++i)
        neverOffered(g, i);
    TPlayer* computer = g.player(1);
    makePlain(computer->leader, 11);
    // Command strength 100 makes the computer's offer come even though its offer roll is scripted
    // kNo.
    computer->leader->commandStrength = 100.0;
    computer->interviewOffered = true;
    computer->SetInterviewer(host(g, 1));
    // Interview: issue, two rolls, good, headline; offer: roll, interviewer 0, two rolls (the
    // first one succeeding this time).
    computer->leader->issueFamiliarityProgress = 100;
    // The interview's familiarity roll is kNo and fails. The offer's is 0 and passes the 50
    // percent that progress 100 gives, while its debate roll of 0 fails at progress 0.
    ScriptedRandom random({kNo, 0, kNo, kNo, kNo, 0, kNo, 0, 0, 0, kNo});
    g.runTurn({"D34"});
    EXPECT_EQ(random.Left(), 0);
    ASSERT_EQ(g.news()->GetCount(), 1);
    EXPECT_EQ(g.news()->GetStory(0)->effect, 1);
    // The interview and the new offer happen in the same D34 step, so the player ends the day
    // offered again, by another host.
    EXPECT_TRUE(computer->interviewOffered);
    EXPECT_EQ(computer->GetInterviewer(), host(g, 0));
    // Mini Interviewer: high (3) at the centre; familiarity progress adds a point (s = 12):
    // 100 - 8 x 3.
    EXPECT_EQ(computer->interviewChance, 76);
}

TEST(Interviews, NoInterviewersNoOffer)
{
    // The scenario edit blanks both interviewer entries, so the game loads none.
    DailyStepsGame g({{"pa", "human"}, {"pb", "computer"}, {"pc", "computer"}}, false,
                     {{"scenario.xml",
                       {{"<interviewer><name>Mini Interviewer</name><stance>CENTER</stance><visibility>MED</"
                         "visibility><contentiousness>HIGH</contentiousness></interviewer>",
                         ""},
                        {"<interviewer><name>Second Host</name><stance>Center-Right</stance><visibility>high</"
                         "visibility><contentiousness>low</contentiousness></interviewer>",
                         ""}}}});
    ASSERT_TRUE(g.game().getInterviewers().empty());
    for (int i = 0; i < g.game().getPlayerCount(); ++i)
        g.leader(i)->commandStrength = 200.0;
    // The three kYes are the offer rolls, still drawn for each player; with no interviewer no
    // offer results.
    ScriptedRandom random({kYes, kYes, kYes});
    g.runTurn({"D34"});
    EXPECT_EQ(random.Left(), 0);
    for (int i = 0; i < g.game().getPlayerCount(); ++i)
        EXPECT_FALSE(g.player(i)->interviewOffered);
}
