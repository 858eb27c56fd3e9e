// Released scandal research (national news or a local scandal), the daily fight over local
// scandals, and the computer players taking a scandal issue into their themes.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/MiniGame.h"
#include "data/units/Ballot.h"
#include "data/units/ElectionEvent.h"
#include "data/Issue.h"
#include "data/Leader.h"
#include "data/events/News.h"
#include "data/Party.h"
#include "data/units/PartyOnBallot.h"
#include "data/Player.h"
#include "data/campaign/PolicySpeechesBox.h"
#include "data/units/PoliticalUnit.h"
#include "data/units/PoliticalUnitIssues.h"
#include "data/Relations.h"
#include "data/campaign/Research.h"
#include "data/events/Scandal.h"
#include "data/campaign/Theme.h"
#include "game/GameXml.h"
#include "support/TestSupport.h"

namespace {

using Lines = std::vector<std::string>;

// Mini with a human (pa) and two computer players (pb, pc), primaries off: one-day turns.
struct ScandalGame {
    ScandalGame()
    {
        GameSetupChoices choices;
        choices.partyStatus = {{"pa", "human"}, {"pb", "computer"}, {"pc", "computer"}};
        mini = std::make_unique<MiniGame>(FileEdits{}, choices);
        game().startGame();
        game().nextPlayer();
        // Empty themes, so that each computer player decides on a scandal issue, and relations
        // in the middle of the scale.
        for (int i = 0; i < game().getPlayerCount(); ++i)
            for (int slot = 0; slot < Theme::kSlotCount; ++slot)
                player(i)->GetTheme()->SetSlotIssue(nullptr, slot);
        // Both relations start at 50, so a scandal's drop is seen in full and not cut off at an
        // end of the scale.
        game().setRelationsBoth(player(0)->leader, player(1)->leader, 50);
    }
    TGameXml& game() const { return *mini->game; }
    TPlayer* player(int i) const { return game().getPlayer(i); }
    TIssue* issue(int i) const { return game().getIssue(i); }
    TPoliticalUnit* unit(const std::string& name) const { return game().getRootUnit()->FindUnitByName(name); }
    TPartyOnBallot* entry(const std::string& unitName, int i) const
    {
        // The ballot entry of player i's party in the unit's general election, the event found for
        // no party.
        return unit(unitName)->GetElectionEventForParty(nullptr)->ballot->GetPartyOnBallot(
            player(i)->leader->party->id);
    }
    void setNationalProfile(const TIssue* issue, double profile) const
    {
        // The root unit's issue profile serves as the national profile.
        game().getRootUnit()->GetIssues()->FindIssueByName(issue->key)->profile = profile;
    }
    // Completed, released scandal research of player a on player b.
    void addReleased(TPoliticalUnit* where, int damage) const
    {
        TResearch* research = player(0)->GetResearch();
        TBreakthrough* record =
            research->GetAt(research->AddCompleted(issue(0), player(1), TBreakthrough::kScandal, where));
        record->damage = damage;
        // Marking the record used is what releases it; D23 then handles it on the next day.
        record->use = TBreakthrough::kUsed;
    }
    // One day with only the news box, the messages and the named daily step.
    void runDay(const char* step) const
    {
        // The step name is copied into a string and captured by value, so the observer does not
        // depend on the caller's pointer.
        const std::string wanted = step;
        game().setTurnStepObserver([wanted](const char* id, const char*) {
            const std::string s = id;
            // Any step whose id is not B2, B5 or the named one is skipped for the day.
            return s == "B2" || s == "B5" || s == wanted;
        });
        game().nextPlayer();
        // Cleared, so later turns run every step again.
        game().setTurnStepObserver({});
    }
    std::string noun(int i) const { return player(i)->leader->party->nameNoun; }
    std::string abbreviation(int i) const { return player(i)->leader->party->abbreviation; }
    std::unique_ptr<MiniGame> mini;
};

}  // namespace

TEST(ScandalSteps, ANationalReleaseBreaksTheNewsAndMayStick)
{
    struct Case {
        const char* name;
        int damage;
        int bonusBefore;
        int sticksDraw;
        int power;
        int bonusAfter;
    };
    // A sticks draw under 8000 sticks; bonus 1 does not stick even with kYes; damage 0 gives power
    // 3, 2 gives 9, and any other value gives 6.
    const Case cases[] = {
        {"high sticks", 2, 2, 7999, 9, 1},
        {"high sticks, bonus too low", 2, 1, kYes, 9, 1},
        {"high, the 80 percent draw fails", 2, 2, 8000, 9, 2},
        {"low never sticks", 0, 2, kYes, 3, 2},
        {"damage out of range counts as medium", 5, 2, kNo, 6, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScandalGame g;
        TPlayer* a = g.player(0);
        TPlayer* b = g.player(1);
        TLeader* target = b->leader;
        // Adds the difference, so the bonus becomes exactly bonusBefore whatever it was.
        target->AddIssueBonus(g.issue(0)->key, c.bonusBefore - target->GetIssueBonus(g.issue(0)->key));
        // The speech is made unavailable so the test can show the release makes it available
        // again.
        a->GetPolicySpeeches()->SetAvailable(g.issue(0), false);
        const int aToB = a->leader->relations->GetRelation(b);
        const int bToA = b->leader->relations->GetRelation(a);
        g.addReleased(g.game().getRootUnit(), c.damage);
        // The sticks draw, then the two computer players' 60 percent theme draws (both refuse).
        ScriptedRandom random({c.sticksDraw, kNo, kNo});
        g.runDay("D23");
        // All three draws are used in every case, so the sticks draw is made even where it cannot
        // stick.
        EXPECT_EQ(random.Left(), 0);

        // Both relations drop by the scandal's power.
        EXPECT_EQ(a->leader->relations->GetRelation(b), aToB - c.power);
        EXPECT_EQ(b->leader->relations->GetRelation(a), bToA - c.power);
        EXPECT_EQ(target->GetIssueBonus(g.issue(0)->key), c.bonusAfter);
        Lines expected = {"Scandal on " + g.noun(1) + "!"};
        // The stick line is added only when the bonus fell, for example from 2 to 1.
        if (c.bonusAfter < c.bonusBefore)
            expected.push_back("Scandal on " + g.noun(1) + " sticks! (-1 to " + g.issue(0)->name + ".)");
        expected.push_back("");
        // Player 2 takes no part and still hears both lines.
        EXPECT_EQ(g.player(2)->turnMessages, expected);

        TNewsBox* news = g.game().getTodaysNews();
        ASSERT_EQ(news->GetCount(), 1);
        const TNewsStory* story = news->GetStory(0);
        EXPECT_EQ(story->player, b);
        EXPECT_EQ(story->issue, g.issue(0));
        EXPECT_EQ(story->days, c.power);
        EXPECT_EQ(story->effect, -1);
        EXPECT_EQ(story->type, TNewsStory::kScandal);
        EXPECT_EQ(story->text, b->leader->party->name + " Scandal!!!");
        // The released record is taken out of a's research.
        EXPECT_EQ(a->GetResearch()->getCount(), 0);
        EXPECT_TRUE(a->GetPolicySpeeches()->IsAvailable(g.issue(0)->key));
    }
}

TEST(ScandalSteps, ALocalReleaseStartsAScandalAndTheNextRecordIsStillReleased)
{
    ScandalGame g;
    // Damage 1 gives power 6 and damage 2 gives power 9, as checked below.
    g.addReleased(g.unit("w-1"), 1);
    g.addReleased(g.unit("w-3"), 2);
    ScriptedRandom random;
    g.runDay("D23");
    const auto& scandals = g.game().getScandals();
    ASSERT_EQ(scandals.size(), 2u);
    EXPECT_EQ(scandals[0]->unit, g.unit("w-1"));
    EXPECT_EQ(scandals[0]->power, 6);
    EXPECT_EQ(scandals[0]->target, g.player(1));
    EXPECT_EQ(scandals[0]->issue, g.issue(0));
    EXPECT_EQ(scandals[1]->power, 9);
    EXPECT_EQ(g.player(0)->GetResearch()->getCount(), 0);
    const std::string tail = "! Can help spin scandal by viewing that district.";
    // The two messages to the releasing player are split by one empty line, with none after the
    // last.
    const Lines expected = {"Local scandal on " + g.noun(1) + " in Ashford" + tail, "",
                            "Local scandal on " + g.noun(1) + " in Cindervale" + tail};
    EXPECT_EQ(g.player(0)->turnMessages, expected);
    // A local release posts no news story.
    EXPECT_EQ(g.game().getTodaysNews()->GetCount(), 0);
}

TEST(ScandalSteps, APowerNineScandalMakesNationalNewsOnce)
{
    ScandalGame g;
    // All three parties have equal strength 2 in Cindervale.
    for (int i = 0; i < 3; ++i)
        g.entry("w-3", i)->strength = 2;
    g.game().addScandal(std::make_unique<TScandal>(g.issue(0), g.player(1), g.unit("w-3"), 9));
    // Kernel roll, two theme draws (refused), then a rival wins the contest; the next day again.
    ScriptedRandom random({kNo, kNo, kNo, 1, 0, 0});
    g.runDay("D22");
    const std::string where = "Local scandal in Cindervale on " + g.abbreviation(1);
    // The rise from 9 to 10 is what posts the national story.
    EXPECT_EQ(g.player(0)->turnMessages,
              (Lines{where + " causes national news story!", where + " increased to Power 10."}));
    random.Push(kNo);
    for (int roll : {1, 0, 0})
        random.Push(roll);
    g.runDay("D22");
    EXPECT_EQ(random.Left(), 0);
    // At 11 there is no second national story.
    EXPECT_EQ(g.player(0)->turnMessages, Lines{where + " increased to Power 11."});
    TNewsBox* news = g.game().getTodaysNews();
    ASSERT_EQ(news->GetCount(), 1);
    EXPECT_EQ(news->GetStory(0)->days, 3);
    EXPECT_EQ(news->GetStory(0)->effect, -1);
    EXPECT_EQ(news->GetStory(0)->type, TNewsStory::kScandal);
    // The scandal keeps the flag, which is what holds the story to once.
    EXPECT_TRUE(g.game().getScandals()[0]->nationalStory);
}

TEST(ScandalSteps, TheContestGoesToTheHighestRollTiesToTheTargetOrTheFirst)
{
    struct Case {
        const char* name;
        std::vector<int> rolls;  // a, b (the target), c; each of strength 5
        int powerAfter;
    };
    // Ties with the target go to the target and the power falls to 4; a tie between two others
    // goes to the first, a, and the power rises to 6.
    const Case cases[] = {
        {"target ties the first", {2, 2, 0}, 4},
        {"another ties the target", {0, 2, 2}, 4},
        {"two others tie: the first wins", {2, 0, 2}, 6},
        {"the highest roll wins", {1, 2, 3}, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScandalGame g;
        for (int i = 0; i < 3; ++i)
            g.entry("w-3", i)->strength = 5;
        g.game().addScandal(std::make_unique<TScandal>(g.issue(0), g.player(1), g.unit("w-3"), 5));
        // kNo comes first, then the three rolls in the order a, b, c.
        ScriptedRandom random({kNo});
        for (int roll : c.rolls)
            random.Push(roll);
        g.runDay("D22");
        EXPECT_EQ(random.Left(), 0);
        EXPECT_EQ(g.game().getScandals()[0]->power, c.powerAfter);
        // The power rises when a rival wins and falls when the target wins.
        const std::string change = c.powerAfter > 5 ? " increased to Power " : " decreased to Power ";
        EXPECT_EQ(g.player(2)->turnMessages, Lines{"Local scandal in Cindervale on " + g.abbreviation(1) + change +
                                                   std::to_string(c.powerAfter) + "."});
    }
}

TEST(ScandalSteps, SpinStrengthJoinsASpunEntryOnceAndStrengthZeroDrawsNothing)
{
    ScandalGame g;
    TPartyOnBallot* a = g.entry("w-3", 0);
    a->strength = 1;
    a->spinningScandal = true;
    // Added to a's strength 1 only because a's entry is spinning.
    g.player(0)->leader->spinStrength = 2.7;
    g.entry("w-3", 1)->strength = 2;
    g.entry("w-3", 2)->strength = 0;
    g.game().addScandal(std::make_unique<TScandal>(g.issue(0), g.player(1), g.unit("w-3"), 5));
    // a rolls over 1 + 2.7 truncated to 3: raw 2 gives 2 (over strength 1 alone it would be 0);
    // b rolls 1; c draws nothing.
    ScriptedRandom random({kNo, 2, 1});
    g.runDay("D22");
    EXPECT_EQ(random.Left(), 0);
    // a's 2 beats b's 1, so the power rises from 5 to 6.
    EXPECT_EQ(g.game().getScandals()[0]->power, 6);
    // The spinning flag is cleared after the day, so the spin strength counts once.
    EXPECT_FALSE(a->spinningScandal);
}

TEST(ScandalSteps, ThreeTargetWinsInARowExhaustAScandal)
{
    struct Case {
        const char* name;
        std::vector<bool> targetWins;
        int powerAfter;  // 0: exhausted and gone
    };
    const Case cases[] = {
        {"three in a row", {true, true, true}, 0},
        {"a rival win resets the count", {true, true, false, true, true}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScandalGame g;
        for (int i = 0; i < 3; ++i)
            g.entry("w-3", i)->strength = 5;
        // The first scandal, on b, starts at power 7.
        g.game().addScandal(std::make_unique<TScandal>(g.issue(0), g.player(1), g.unit("w-3"), 7));
        // A second scandal behind it, on c, which a always wins.
        g.game().addScandal(std::make_unique<TScandal>(g.issue(1), g.player(2), g.unit("w-3"), 2));
        ScriptedRandom random;
        // Each day scripts four draws for each scandal: kNo, then the rolls of a, b and c; b rolls
        // 4 on a target win and a rolls 4 on a rival win.
        for (bool targetWins : c.targetWins) {
            for (int roll : {kNo, targetWins ? 0 : 4, targetWins ? 4 : 0, 0})
                random.Push(roll);
            for (int roll : {kNo, 4, 0, 0})
                random.Push(roll);
            g.runDay("D22");
        }
        EXPECT_EQ(random.Left(), 0);
        const auto& scandals = g.game().getScandals();
        const int days = static_cast<int>(c.targetWins.size());
        // Three target wins take power 7 down to 4 and exhaust it; with a rival win between, 7, 6,
        // 5, 6, 5, 4 leaves it standing at 4.
        if (c.powerAfter == 0) {
            ASSERT_EQ(scandals.size(), 1u);
            const std::string where = "Local scandal in Cindervale on ";
            EXPECT_EQ(g.player(0)->turnMessages,
                      (Lines{where + g.abbreviation(1) + " decreased to Power 4.",
                             where + g.abbreviation(1) + " exhausted itself.",
                             where + g.abbreviation(2) + " increased to Power " + std::to_string(2 + days) + "."}));
        } else {
            ASSERT_EQ(scandals.size(), 2u);
            EXPECT_EQ(scandals[0]->power, c.powerAfter);
        }
        // a wins the second scandal every day, so its power rises by one a day from 2.
        EXPECT_EQ(scandals.back()->power, 2 + days);
    }
}

TEST(ScandalSteps, AComputerPlayerTakesAScandalIssueIntoTheFirstSlotNotAboveIt)
{
    struct Case {
        const char* name;
        std::vector<double> slotProfiles;
        int draw;
        int slotTaken;  // -1: nothing changes
    };
    // The scandal issue's profile is 2.0: with slots at 3, 2 and 1 the first slot not above it is
    // slot 1, an equal profile counting as not above; a draw of 6000 fails the 60 percent test.
    const Case cases[] = {
        {"the first slot not above", {3.0, 2.0, 1.0}, kYes, 1},
        {"every slot above", {4.0, 3.0, 3.0}, kYes, -1},
        {"the 60 percent draw fails", {1.0, 1.0, 1.0}, 6000, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScandalGame g;
        TIssue* scandalIssue = g.issue(0);
        g.setNationalProfile(scandalIssue, 2.0);
        Theme* theme = g.player(1)->GetTheme();
        for (int slot = 0; slot < 3; ++slot) {
            theme->SetSlotIssue(g.issue(slot + 1), slot);
            // Slot s holds issue s + 1, with that case's profile.
            g.setNationalProfile(g.issue(slot + 1), c.slotProfiles[static_cast<size_t>(slot)]);
        }
        // c already stresses the issue and the human never adopts: neither draws.
        g.player(2)->GetTheme()->SetSlotIssue(scandalIssue, 2);
        ScriptedRandom random({c.draw});
        g.game().aiAdoptThemeIssue(scandalIssue);
        // Exactly one draw is made, b's.
        EXPECT_EQ(random.Left(), 0);
        for (int slot = 0; slot < 3; ++slot)
            EXPECT_EQ(theme->GetSlotIssue(slot), slot == c.slotTaken ? scandalIssue : g.issue(slot + 1)) << slot;
        // The human's theme never takes the scandal issue.
        EXPECT_FALSE(g.player(0)->GetTheme()->IsIssueInTheme(scandalIssue->key));
    }
}
