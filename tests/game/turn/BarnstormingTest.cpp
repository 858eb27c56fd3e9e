// A barnstorm: the power of each theme slot, the step a success makes (and its spread to the
// seats sharing a short name), the lines, the headline and the side events, with scripted draws.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/MiniGame.h"
#include "data/campaign/Activity.h"
#include "data/campaign/Crusader.h"
#include "data/Issue.h"
#include "data/Leader.h"
#include "data/events/News.h"
#include "data/Player.h"
#include "data/units/PoliticalUnit.h"
#include "data/units/PoliticalUnitDescription.h"
#include "data/units/PoliticalUnitIssues.h"
#include "data/campaign/Research.h"
#include "data/campaign/Theme.h"
#include "data/ViceLeader.h"
#include "game/GameXml.h"
#include "support/TestSupport.h"

namespace {

// Mini with a (human, Alder, "PAX"), b (Birch) and c (Cobb), one-day turns. Every theme slot of a
// promotes a on the policy issue; Alder stands in Northshire, rested and untried.
struct BarnGame {
    BarnGame()
    {
        GameSetupChoices choices;
        choices.partyStatus = {{"pa", "human"}, {"pb", "computer"}, {"pc", "computer"}};
        mini = std::make_unique<MiniGame>(FileEdits{}, choices);
        // The game is started and moved to its first player before the fixture edits any state, so
        // those edits land on a running game.
        game().startGame();
        game().nextPlayer();
        // Start-up lines are cleared for every player, so each test's message checks see only the
        // lines its own calls add.
        for (int p = 0; p < game().getPlayerCount(); ++p)
            player(p)->turnMessages.clear();
        // Every slot promotes a on the policy issue; tests that need another issue or another
        // target call setTheme again.
        setTheme(issue("i-pol"), a());
        alder()->currentUnit = "u-north";
        // Energy, spin and experience feed the gaffe table and the headline chance below; at spin
        // 3.0 a headline lasts one day.
        alder()->energy = 100;
        alder()->spinStrength = 3.0;
        alder()->experience = 2;
        // The crusader gets its name list when built; its own unit is w-1, which the messages show
        // as Ashford in Northshire.
        crusader = std::make_unique<TCrusader>(StringList{"w-1", "w-2", "w-3", "u-south"});
        crusader->name = "Cru Alderson";
        crusader->power = 3;
        crusader->unit = unit("w-1");
    }
    TGameXml& game() const { return *mini->game; }
    TPlayer* player(int i) const { return game().getPlayer(i); }
    TPlayer* a() const { return player(0); }
    TPlayer* b() const { return player(1); }
    TLeader* alder() const { return a()->leader; }
    TPoliticalUnit* unit(const std::string& name) const { return game().getRootUnit()->FindUnitByName(name); }
    TIssue* issue(const std::string& key) const { return game().findIssueByName(key); }
    // The unit's own record of the issue.
    TIssue* record(const std::string& unitName, const std::string& key) const
    {
        return unit(unitName)->GetIssues()->FindIssueByName(key);
    }
    double score(const std::string& unitName, const TPlayer* who, const std::string& key = "i-pol") const
    {
        return record(unitName, key)->GetValue(who->leader);
    }
    void setScore(const std::string& unitName, const TPlayer* who, double value, const std::string& key = "i-pol")
    {
        record(unitName, key)->SetValueFor(who->leader, value);
    }
    void setTheme(TIssue* slotIssue, TPlayer* who) const
    {
        // The slots written always belong to a's theme; only the target written into each slot
        // comes from the who argument.
        for (int i = 0; i < Theme::kSlotCount; ++i) {
            a()->GetTheme()->SetSlotIssue(slotIssue, i);
            a()->GetTheme()->SetSlotWho(who, i);
        }
    }
    void giveRunningMate(const std::string& lastName, const std::string& where) const
    {
        // The running mate is built against the root unit, and SetViceLeader takes ownership of it
        // through the move.
        auto mate = std::make_unique<TViceLeader>(game().getRootUnit());
        // A running mate made from a candidate keeps that candidate's id as its name.
        mate->name = "c-" + lastName;
        mate->lastName = lastName;
        mate->currentUnit = where;
        a()->SetViceLeader(std::move(mate));
    }
    int storyCount() const { return game().getTodaysNews()->GetCount(); }
    // The caller must make sure at least one story exists today, because the index is the count
    // minus one.
    const TNewsStory* lastStory() const { return game().getTodaysNews()->GetStory(storyCount() - 1); }

    std::unique_ptr<MiniGame> mini;
    std::unique_ptr<TCrusader> crusader;
};

}  // namespace

TEST(Barnstorming, PowerIsBasePlusThemeTwiceWithOverusePenalty)
{
    BarnGame g;
    TGameXml& game = g.game();
    TIssue* policy = g.issue("i-pol");
    TPoliticalUnit* seat = g.unit("w-1");
    TActivity* leaderTemplate = game.findLeaderActivity("Barnstorming");
    TActivity* mateTemplate = game.findViceLeaderActivity("Barnstorming");
    ASSERT_TRUE(leaderTemplate && mateTemplate);
    // Both attack bonuses are zeroed so the power is only the base plus the fit, which makes every
    // expected value below easy to trace.
    leaderTemplate->attackPowerBonus = 0;
    mateTemplate->attackPowerBonus = 0;
    // The fit of Alder's stand in the seat (theme bonus included) comes on top of the base.
    const int fit = game.getIssueEffect(g.a(), g.a(), seat, policy, false);
    // With these limits, a candidate at its third visit, a running mate at its second visit and a
    // crusader past its third barnstorm pay the overuse penalty.
    game.barnstorming.leaderLimit = 3;
    game.barnstorming.viceLeaderLimit = 2;
    game.barnstorming.crusaderLimit = 3;

    struct Case {
        const char* name;
        int kind;
        int unpenalised;  // the power before the penalty
        int count;        // visits, or the crusader's count; -1: no running mate
        int expected;
    };
    // Each penalty in the table takes away two, and the result is floored at zero. For example, a
    // power of 3 at a candidate's third visit gives 1, a power of 1 gives 0, and a power of -4
    // gives 0 even with no visits. A crusader's count of 3 pays nothing, but 4 does.
    const Case cases[] = {
        {"candidate, second visit", 0, 3, 2, 3},
        {"candidate, third visit", 0, 3, 3, 1},
        {"candidate, third visit at power 1", 0, 1, 3, 0},
        {"candidate below zero", 0, -4, 0, 0},
        {"crusader, fourth barnstorm", 2, 3, 3, 3},
        {"crusader, fifth barnstorm", 2, 3, 4, 1},
        {"no running mate", 1, 3, -1, 3},
        {"running mate below its limit", 1, 3, 1, 3},
        {"running mate at its limit", 1, 3, 2, 1},
    };
    ScriptedRandom noDraws;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The running mate is taken away in every iteration, so the "no running mate" case has
        // none and the others add their own.
        g.a()->TakeViceLeader();
        g.alder()->SetAllUnitVisits(0);
        g.crusader->SetAllUnitValues(0);
        // The base is chosen so that base plus fit equals the unpenalised value. For example, with
        // unpenalised 3 the base is 3 - fit, and barnstormPower adds the fit back.
        const int base = c.unpenalised - fit;
        if (c.kind == 0) {
            leaderTemplate->basePower = base;
            // The visits are counted on the seat itself. SetAllUnitVisits(0) above clears those
            // left by the previous case.
            g.alder()->AddUnitVisits(seat, c.count);
        } else if (c.kind == 1) {
            mateTemplate->basePower = base;
            if (c.count >= 0) {
                g.giveRunningMate("Vance", "u-north");
                g.a()->GetViceLeader()->SetAllUnitVisits(c.count);
            }
        } else {
            g.crusader->power = base;
            // The crusader's count is stored under the seat's name, w-1, and SetAllUnitValues(0)
            // clears it between cases.
            g.crusader->AddUnitValue("w-1", c.count);
        }
        EXPECT_EQ(game.barnstormPower(g.a(), policy, nullptr, c.kind, seat, g.crusader.get()), c.expected);
    }

    // The theme bonus counts in the base and again in the fit: one level more adds two.
    g.alder()->SetAllUnitVisits(0);
    // Worked number: the base is 3 - fit, the bonus of 1 adds once in the base, and the fit rises
    // by 1. So 3 - fit + 1 + (fit + 1) = 5.
    leaderTemplate->basePower = 3 - fit;
    // A progress of 4 raises the policy issue to bonus level 1 once the levels are recalculated,
    // which the assertion checks before relying on it.
    g.a()->GetTheme()->SetIssueProgress(policy, 4);
    g.a()->GetTheme()->RecalcLevels();
    ASSERT_EQ(g.a()->GetTheme()->GetIssueBonus("i-pol"), 1);
    EXPECT_EQ(game.barnstormPower(g.a(), policy, nullptr, 0, seat, nullptr), 5);
    // A crusader works with its own power even where templates exist.
    g.crusader->power = 3 - fit;
    EXPECT_EQ(game.barnstormPower(g.a(), policy, g.a(), 2, seat, g.crusader.get()), 5);
    // No script was given, and none of these power calculations drew a random number.
    EXPECT_EQ(noDraws.Draws(), 0);
}

TEST(Barnstorming, ASuccessMovesTheFocusOneStepWithinTheCap)
{
    BarnGame g;
    struct Case {
        const char* name;
        bool attack;
        double before;
        double profile;
        double after;
        std::string text;
    };
    // The table shows focus scores held between -2.0 and 2.0. A full step of 1 is reported with
    // the profile as its size. A step cut short by the cap reports 1. A step that cannot move
    // reports an empty text.
    const Case cases[] = {
        {"own at the cap", false, 2.0, 3.0, 2.0, ""},
        {"own half a step below the cap", false, 1.5, 3.0, 2.0, " +1 to momentum"},
        {"own from zero", false, 0.0, 3.0, 1.0, " +3 to momentum"},
        {"attack half a step above the floor", true, -1.5, 3.0, -2.0, " -1 to Birch's momentum"},
        {"attack from zero", true, 0.0, 2.0, -1.0, " -2 to Birch's momentum"},
        {"attack at the floor", true, -2.0, 4.0, -2.0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An attack passes Birch as the target and lowers Birch's score. A promotion passes no
        // target and raises a's own score.
        TPlayer* focus = c.attack ? g.b() : g.a();
        g.setScore("w-1", focus, c.before);
        g.record("w-1", "i-pol")->profile = c.profile;
        EXPECT_EQ(g.game().applyBarnstormSlotEffect(g.a(), c.attack ? g.b() : nullptr, g.issue("i-pol"), g.unit("w-1")),
                  c.text);
        EXPECT_DOUBLE_EQ(g.score("w-1", focus), c.after);
    }
}

TEST(Barnstorming, ASharedShortNameCarriesTheSuccessToEveryNamesake)
{
    BarnGame g;
    TGameXml& game = g.game();
    // Four seats start at zero with profile 2.0. Only the first three get the short name later,
    // and w-3 acts as the control.
    for (const char* name : {"w-1", "w-2", "u-south", "w-3"}) {
        g.setScore(name, g.a(), 0.0);
        g.record(name, "i-pol")->profile = 2.0;
    }

    // Without short names nothing is collected and nobody is told.
    game.spreadBarnstormSuccess(g.unit("w-1"), g.a(), nullptr, g.issue("i-pol"));
    for (const char* name : {"w-1", "w-2", "u-south", "w-3"})
        EXPECT_DOUBLE_EQ(g.score(name, g.a()), 0.0) << name;
    EXPECT_TRUE(g.a()->turnMessages.empty());

    for (const char* name : {"w-1", "w-2", "u-south"})
        g.unit(name)->GetDescription()->shortName = "Twinford";
    // One slot succeeds; the others and every side event fail.
    ScriptedRandom draws({kYes, kNo, kNo, 0, kNo, kNo, 0, kNo, kNo});
    g.setTheme(g.issue("i-pol"), g.a());
    g.alder()->AddUnitVisits(g.unit("w-1"), 1);
    // Starting w-1 at 1.0 lets the spread's step of 1 reach the cap at 2.0, so the seat's own step
    // after it has nothing left to move.
    g.setScore("w-1", g.a(), 1.0);
    game.resolveBarnstorm(g.a(), 0, g.unit("w-1"), nullptr);
    EXPECT_EQ(draws.Left(), 0);
    EXPECT_DOUBLE_EQ(g.score("w-1", g.a()), 2.0);
    // The namesakes move one step from zero, and w-3, which has no matching short name, stays at
    // zero.
    EXPECT_DOUBLE_EQ(g.score("w-2", g.a()), 1.0);
    EXPECT_DOUBLE_EQ(g.score("u-south", g.a()), 1.0);
    EXPECT_DOUBLE_EQ(g.score("w-3", g.a()), 0.0);
    // The spread comes first and takes the seat to the cap, so its own step moves nothing and
    // the line carries no momentum text.
    const std::string success = "Successful barnstorming for Alder on Policy Issue in Twinford (Northshire)!";
    // a gets the spread's line first, then the success line. Birch gets only the success line, so
    // every player hears of a success.
    EXPECT_EQ(g.a()->turnMessages, (StringList{"Successful barnstorming in Twinford!", success}));
    EXPECT_EQ(g.b()->turnMessages, StringList{success});
}

TEST(Barnstorming, ACrusaderBarnstormReportsSuccessToAllAndFailureToItsPlayer)
{
    BarnGame g;
    TGameXml& game = g.game();
    // The seat starts at the cap, so the crusader's success must leave the score at 2.0.
    g.setScore("w-1", g.a(), 2.0);
    {
        // One success at the cap: the line with an empty momentum text; no gaffe roll after it.
        ScriptedRandom draws({kNo, kYes, kNo, 0, kNo, kNo, 0, kNo, kNo});
        game.resolveBarnstorm(g.a(), 2, g.unit("w-1"), g.crusader.get());
        EXPECT_EQ(draws.Left(), 0);
    }
    const std::string success = "Successful barnstorming for Crusader Cru Alderson (PAX) on Policy Issue in Ashford "
                                "(Northshire)!";
    EXPECT_EQ(g.a()->turnMessages, StringList{success});
    // Player 2 gets the same success line as a, which shows the line goes to every player and not
    // only the one running the crusader.
    EXPECT_EQ(g.player(2)->turnMessages, StringList{success});
    EXPECT_DOUBLE_EQ(g.score("w-1", g.a()), 2.0);

    for (int p = 0; p < 3; ++p)
        g.player(p)->turnMessages.clear();
    {
        // Nothing succeeds: the failure line, then the crusader's 1 percent gaffe roll.
        ScriptedRandom draws({kNo, kNo, kNo, 0, kNo, kNo, kNo, 0, kNo, kNo});
        game.resolveBarnstorm(g.a(), 2, g.unit("w-1"), g.crusader.get());
        EXPECT_EQ(draws.Left(), 0);
    }
    EXPECT_EQ(g.a()->turnMessages,
              StringList{"Barnstorming wasn't successful for Crusader Cru Alderson in Ashford (Northshire)."});
    // The failure line goes only to the crusader's own player, so Birch hears nothing.
    EXPECT_TRUE(g.b()->turnMessages.empty());
}

TEST(Barnstorming, ASlotWithoutAnIssueInTheUnitIsNoRoll)
{
    BarnGame g;
    // Slot 0 is empty, slot 1 names an issue no unit holds: only slot 2 is rolled.
    TIssue stray;
    stray.key = "i-stray";
    g.a()->GetTheme()->SetSlotIssue(nullptr, 0);
    g.a()->GetTheme()->SetSlotIssue(&stray, 1);
    g.a()->GetTheme()->SetSlotWho(g.b(), 1);
    // Only one slot roll comes before the side-event draws, and the empty slot and the stray slot
    // take no draws. Left() == 0 confirms this.
    ScriptedRandom draws({kNo, 2, kNo, kNo, kNo, 0, kNo, kNo});
    g.game().resolveBarnstorm(g.a(), 0, g.unit("w-1"), nullptr);
    EXPECT_EQ(draws.Left(), 0);
    EXPECT_EQ(g.a()->turnMessages, StringList{"Barnstorming wasn't successful for Alder in Ashford (Northshire)."});
}

TEST(Barnstorming, HeadlinesByKindAndDirection)
{
    BarnGame g;
    TGameXml& game = g.game();
    // The running mate stands in u-south, so its headlines name Southmark, while Alder's name
    // Northshire and the crusader's name Ashford.
    g.giveRunningMate("Vance", "u-south");
    struct Case {
        int kind;
        bool attack;
        std::vector<int> draws;  // after the slot pick and the chance
        std::string headline;
    };
    // A candidate's headline is one pick among five lines per direction. For a running mate or
    // crusader making an attack, the first extra draw picks between "Campaigns Against" (1) and
    // "Slams" (0), and a second draw follows.
    const Case cases[] = {
        {0, false, {0}, "Alder Campaigns In Northshire"},
        {0, false, {1}, "Alder Meets Voters In Northshire"},
        {0, false, {2}, "Alder's Campaign Swings Through Northshire"},
        {0, false, {3}, "Alder Rollin' On In Northshire"},
        {0, false, {4}, "Alder Mixes With Crowds In Northshire"},
        {0, true, {0}, "Alder Blasts Birch At Rally In Northshire"},
        {0, true, {1}, "Alder Hits Birch On Campaign Trail"},
        {0, true, {2}, "Alder: Birch An Extremist"},
        {0, true, {3}, "Alder's Message: Birch Bad For Country"},
        {0, true, {4}, "Alder Mixes With Crowds In Northshire, Slams Birch"},
        {1, false, {0}, "Vance Campaigns For Alpha Party member In Southmark"},
        {1, true, {1, 0}, "Vance Campaigns Against Birch In Southmark"},
        {1, true, {0, 0}, "Vance Slams Birch In Southmark"},
        {2, false, {0}, "Cru Alderson Campaigns For Alpha Party member In Ashford"},
        {2, true, {1, 0}, "Cru Alderson Campaigns Against Birch In Ashford"},
        {2, true, {0, 0}, "Cru Alderson Slams Birch In Ashford"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.headline);
        g.setTheme(g.issue("i-two"), c.attack ? g.b() : g.a());
        // The fixed prefix is the slot pick (1) and the headline chance (kYes). The case's draws
        // are pushed after it.
        ScriptedRandom draws({1, kYes});
        for (int value : c.draws)
            draws.Push(value);
        const int before = g.storyCount();
        game.barnStorm(g.a(), c.kind, c.kind == 2 ? g.crusader.get() : nullptr);
        EXPECT_EQ(draws.Left(), 0);
        ASSERT_EQ(g.storyCount(), before + 1);
        const TNewsStory* story = g.lastStory();
        EXPECT_EQ(story->text, c.headline);
        // The story is filed under the slot's target. An attack puts Birch on it with effect -1,
        // and a promotion puts a on it with effect +1.
        EXPECT_EQ(story->player, c.attack ? g.b() : g.a());
        EXPECT_EQ(story->issue, g.issue("i-two"));
        EXPECT_EQ(story->effect, c.attack ? -1 : 1);
        // One day follows from Alder's spin of 3.0, set in the fixture.
        EXPECT_EQ(story->days, 1);
    }
}

TEST(Barnstorming, HeadlineChanceAndDaysFollowTheSpin)
{
    BarnGame g;
    struct Case {
        double spin;
        bool crusader;
        int raw;  // the chance's draw
        bool story;
        int days;
    };
    // The raw draw is compared on a scale of ten thousand, so 3 percent passes below 300. A
    // candidate's chance is five times the spin: 3.9 gives 19.5, cut to 19.
    const Case cases[] = {
        {3.9, true, 299, true, 1},     // trunc(3.9) = 3 percent
        {3.9, true, 300, false, 0},
        {3.9, false, 1899, true, 1},   // trunc(19.5) = 19 percent
        {3.9, false, 1900, false, 0},
        {4.0, false, 1999, true, 2},   // 20 percent, two days from spin 4.0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.spin) + (c.crusader ? " crusader " : " candidate ") + std::to_string(c.raw));
        g.alder()->spinStrength = c.spin;
        // The draws are the slot pick and then the chance. Only when a story is made is a third
        // draw, the headline pick, consumed.
        ScriptedRandom draws({0, c.raw});
        if (c.story)
            draws.Push(0);
        const int before = g.storyCount();
        g.game().barnStorm(g.a(), c.crusader ? 2 : 0, c.crusader ? g.crusader.get() : nullptr);
        EXPECT_EQ(draws.Left(), 0);
        ASSERT_EQ(g.storyCount(), before + (c.story ? 1 : 0));
        if (c.story) {
            EXPECT_EQ(g.lastStory()->days, c.days);
        }
    }
}

TEST(Barnstorming, AnUnknownKindIsReportedAndMakesNoStory)
{
    BarnGame g;
    InternalErrorRecorder errors;
    // The slot pick and the chance are still drawn before the unknown kind is met, and both are
    // used up.
    ScriptedRandom draws({0, kYes});
    const int before = g.storyCount();
    g.game().barnStorm(g.a(), 7, nullptr);
    EXPECT_EQ(draws.Left(), 0);
    EXPECT_EQ(g.storyCount(), before);
    // Exactly one internal error is raised. Its caption and text name the failing method.
    ASSERT_EQ(errors.Count(), 1u);
    EXPECT_EQ(errors.Reports()[0].caption, "Error");
    EXPECT_EQ(errors.Reports()[0].text, "Error in GameXml::barnStorm()");
}

TEST(Barnstorming, GaffeTable)
{
    BarnGame g;
    struct Case {
        const char* name;
        int kind;
        int energy;
        int experience;
        double spin;
        std::vector<int> draws;
        bool story;
        int days;
        std::string line;
    };
    // The chance is (50 - energy) × 2 plus an experience term. For example, energy 20 and
    // experience 1 give 60 + 40 = 100. The first draw is the chance, the second picks the gaffe's
    // issue, and a poor spinner adds a third.
    const Case cases[] = {
        // Chance (50 - 100) x 2 + 0 = -100: even the lowest draw fails.
        {"rested and experienced", 0, 100, 5, 3.0, {0}, false, 0, ""},
        // Chance (50 - 20) x 2 + 40 = 100: even the highest draw succeeds.
        {"tired and green", 0, 20, 1, 3.0, {9999, 0}, true, 2,
         "You made a gaffe while barnstorming - you are probably too tired."},
        {"awake, spin above 3", 0, 60, 0, 3.5, {0, 1}, true, 3, "You made a gaffe while barnstorming."},
        {"crusader, inside 1 percent", 2, 100, 5, 3.0, {99, 0}, true, 2, "You made a gaffe while barnstorming."},
        {"crusader, outside 1 percent", 2, 100, 5, 3.0, {100}, false, 0, ""},
        // Below spin 3.0 a second roll of spin x 20 percent must pass too.
        {"poor spinner, second roll passes", 0, 20, 1, 2.0, {0, 0, 3999}, true, 2,
         "You made a gaffe while barnstorming - you are probably too tired."},
        {"poor spinner, second roll fails", 0, 20, 1, 2.0, {0, 0, 4000}, false, 0, ""},
        // Running mate: (50 - 100) x 2 + 20 = -80.
        {"fresh running mate", 1, 20, 1, 3.0, {0}, false, 0, ""},
    };
    g.giveRunningMate("Vance", "u-south");
    // This value stays fixed while each case changes only Alder's energy, which separates the
    // running mate's energy from the candidate's.
    g.a()->GetViceLeader()->energy = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g.a()->turnMessages.clear();
        g.alder()->energy = c.energy;
        g.alder()->experience = c.experience;
        g.alder()->spinStrength = c.spin;
        ScriptedRandom draws(c.draws);
        const int before = g.storyCount();
        g.game().rollBarnstormGaffe(g.a(), c.kind, c.kind == 2 ? g.crusader.get() : nullptr, false);
        EXPECT_EQ(draws.Left(), 0);
        ASSERT_EQ(g.storyCount(), before + (c.story ? 1 : 0));
        if (!c.story) {
            EXPECT_TRUE(g.a()->turnMessages.empty());
            continue;
        }
        const TNewsStory* story = g.lastStory();
        // Every story case has at least two draws, and the second one is the index of the gaffe's
        // issue.
        const TIssue* expectedIssue = g.game().getIssue(c.draws[1]);
        const std::string who = c.kind == 2 ? "Cru Alderson" : "Alder";
        // The "too tired" ending appears only for the energy-20 cases. The awake candidate and the
        // crusader get the plain line.
        EXPECT_EQ(story->text, who + " Makes Gaffe On " + expectedIssue->name + " Issue!");
        EXPECT_EQ(story->issue, expectedIssue);
        EXPECT_EQ(story->player, g.a());
        EXPECT_EQ(story->effect, -1);
        EXPECT_EQ(story->days, c.days);
        EXPECT_EQ(g.a()->turnMessages, StringList{c.line});
    }
    // After a success there is no gaffe and no draw.
    g.alder()->energy = 0;
    ScriptedRandom none;
    // The last argument marks the barnstorm as successful, so the roll is skipped before any draw.
    g.game().rollBarnstormGaffe(g.a(), 0, nullptr, true);
    EXPECT_EQ(none.Draws(), 0);
}

TEST(Barnstorming, PieProtestersAndInsight)
{
    BarnGame g;
    TGameXml& game = g.game();
    {
        // The pie story has no issue, no effect and lasts one day.
        ScriptedRandom draws({9});  // 0.1 percent: only raw values below 10 pass
        game.rollBarnstormPie(g.a(), 0, nullptr);
        EXPECT_EQ(draws.Left(), 0);
        EXPECT_EQ(g.lastStory()->text, "Alder Hit With Pie!");
        EXPECT_EQ(g.lastStory()->issue, nullptr);
        EXPECT_EQ(g.lastStory()->effect, 0);
        EXPECT_EQ(g.lastStory()->days, 1);
    }
    {
        // The first draw picks the issue. The second must be below 500, which is 5 percent on the
        // scale of ten thousand.
        ScriptedRandom draws({1, 499});
        game.rollBarnstormProtesters(g.a(), 2, g.crusader.get());
        EXPECT_EQ(draws.Left(), 0);
        EXPECT_EQ(g.lastStory()->text, "Noisy Protesters at Cru Alderson Event");
        EXPECT_EQ(g.lastStory()->issue, game.getIssue(1));
        EXPECT_EQ(g.lastStory()->effect, -1);
    }
    {
        // The issue is drawn even when the protest does not happen.
        const int before = g.storyCount();
        // The issue is drawn first even when the protest roll of 500 then fails, so no story is
        // added.
        ScriptedRandom draws({1, 500});
        game.rollBarnstormProtesters(g.a(), 0, nullptr);
        EXPECT_EQ(draws.Left(), 0);
        EXPECT_EQ(g.storyCount(), before);
    }
    TResearch* research = g.a()->GetResearch();
    const int records = research->getCount();
    {
        // A running mate's or crusader's insight roll does nothing.
        ScriptedRandom draws({kYes, kYes});
        game.rollBarnstormInsight(g.a(), 1, nullptr);
        game.rollBarnstormInsight(g.a(), 2, g.crusader.get());
        EXPECT_EQ(draws.Left(), 0);
        EXPECT_EQ(research->getCount(), records);
        EXPECT_TRUE(g.a()->turnMessages.empty());
    }
    {
        // After the chance, the draw 2 picks the issue. The insight is recorded against Alder's
        // own unit, u-north.
        ScriptedRandom draws({kYes, 2});
        game.rollBarnstormInsight(g.a(), 0, nullptr);
        EXPECT_EQ(draws.Left(), 0);
        ASSERT_EQ(research->getCount(), records + 1);
        EXPECT_EQ(research->CountInsightsForIssue(game.getIssue(2)->key, g.unit("u-north")), 1);
        const std::string line = "You gained an Insight into the " + game.getIssue(2)->name + " issue while barnstorming!";
        EXPECT_EQ(g.a()->turnMessages, StringList{line});
    }
}

TEST(Barnstorming, NamesTitlesAndSlotColours)
{
    BarnGame g;
    TGameXml& game = g.game();
    g.giveRunningMate("Vance", "u-south");
    struct Case {
        int kind;
        std::string name;
        std::string title;
    };
    // Only a crusader's title adds the word Crusader and a's short name. Kinds outside 0 to 2 give
    // empty strings for both.
    const Case cases[] = {
        {0, "Alder", "Alder"},
        {1, "Vance", "Vance"},
        {2, "Cru Alderson", "Crusader Cru Alderson (PAX)"},
        {3, "", ""},
        {-1, "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(game.getBarnstormerName(g.a(), c.kind, g.crusader.get()), c.name) << c.kind;
        EXPECT_EQ(game.getBarnstormerTitle(g.a(), c.kind, g.crusader.get()), c.title) << c.kind;
    }

    // The colour is read from the root unit's own record of i-two, so the profile is set there,
    // while the call is passed the game-level issue.
    TIssue* national = game.getRootUnit()->GetIssues()->FindIssueByName("i-two");
    const int colours[] = {0xFFFFFF, 0x00FFFF, 0x0080FF, 0x0000FF, 0xFF00FF, 0xFFFFFF};
    for (int profile = 0; profile <= 5; ++profile) {
        // Adding 0.7 checks that only the whole part of the profile picks the table entry.
        // Profiles 0 and 5 share the same value.
        national->profile = profile + 0.7;
        EXPECT_EQ(game.getThemeSlotColor(g.issue("i-two")), colours[profile]) << profile;
    }
}
