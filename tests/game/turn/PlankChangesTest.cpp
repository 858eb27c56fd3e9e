// Moved planks: the alienation, flip-flop and got-away branches, the seat-by-seat voter move to
// the most distant rival, and the choice of that rival.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/MiniGame.h"
#include "data/units/ElectionEvent.h"
#include "data/Issue.h"
#include "data/Leader.h"
#include "data/events/News.h"
#include "data/People.h"
#include "data/units/Percentages.h"
#include "data/Player.h"
#include "data/units/PoliticalUnit.h"
#include "data/units/PoliticalUnitIssues.h"
#include "data/units/Seats.h"
#include "game/GameXml.h"
#include "support/TestSupport.h"

namespace {

// The exact lines the moving player reads: the alienation branch gives kAlienated followed by
// kAlienatedNote, and the flip-flop branch gives kFlipFlop alone; the got-away line names the
// issue, so the first test builds it.
const std::string kAlienated = "Your plank position change has alienated some of your supporters!";
const std::string kAlienatedNote = "(Lose national percentage, negative news story.)";
const std::string kFlipFlop = "Your plank position change has caused a negative news story.";

// Mini (one-day turns unless the primaries are on) with play at the human's screen; parties a (human), b and c unless set.
struct PlankGame {
    // Each party key maps to a status; "off" leaves the party out of play, which the later tests
    // confirm by getPlayerCount giving two or one.
    explicit PlankGame(std::map<std::string, std::string> status = {{"pa", "human"}, {"pb", "computer"},
                                                                    {"pc", "computer"}},
                       bool primaries = false)
    {
        GameSetupChoices choices;
        choices.partyStatus = std::move(status);
        // Only the primaries weigh candidates by party; without them both coefficients are 1.
        choices.primariesOn = primaries;
        mini = std::make_unique<MiniGame>(FileEdits{}, choices);
        game().startGame();
        game().nextPlayer();
        // Messages from the start of play are dropped so each test compares only what the plank
        // step adds.
        for (int p = 0; p < game().getPlayerCount(); ++p)
            player(p)->turnMessages.clear();
    }
    TGameXml& game() const { return *mini->game; }
    TPlayer* player(int i) const { return game().getPlayer(i); }
    TLeader* leader(int i) const { return player(i)->leader; }
    int leafCount() const { return game().getRootUnit()->GetFundamentalUnitCount(); }
    TPoliticalUnit* leaf(int i) const { return game().getRootUnit()->GetFundamentalUnit(i); }
    void runPlankStep() const
    {
        bool ran = false;
        // The observer is consulted per turn step by name and lets only resolvePlankChanges act;
        // ran records that the step was reached, which ends the loop below.
        game().setTurnStepObserver([&ran](const char*, const char* name) {
            ran = ran || std::string(name) == "resolvePlankChanges";
            return std::string(name) == "resolvePlankChanges";
        });
        // With the primaries a party may have several humans, each handed the turn first.
        for (int k = 0; k <= game().getPlayerCount() && !ran; ++k)
            game().nextPlayer();
        // Cleared so the step filter does not outlive this call.
        game().setTurnStepObserver(nullptr);
    }
    // Every plank of every candidate at the same place, checked.
    void settlePlatforms(int position) const
    {
        // Setting startPosition to the same value leaves no plank counted as moved, so the step
        // weighs only what a test shifts afterwards.
        for (int p = 0; p < game().getPlayerCount(); ++p)
            for (int i = 0; i < leader(p)->getPlatformCount(); ++i) {
                leader(p)->GetIssuePosition(i)->position = position;
                leader(p)->GetIssuePosition(i)->startPosition = position;
            }
    }
    std::unique_ptr<MiniGame> mini;
};

// Level 3 is read by the tests as the candidate's alienated voters, next to the committed, leaning
// and undecided kinds.
double support(TPoliticalUnit* leaf, const TLeader* candidate, int level)
{
    return leaf->GetPeople()->GetSupport(candidate, level);
}

}  // namespace

TEST(PlankChanges, EachMovedPlankAlienatesFlipFlopsOrGetsAway)
{
    enum Branch { kAlienate, kFlip, kAway };
    struct Case {
        int moved;
        double profile;
        std::vector<int> rolls;
        Branch branch;
    };
    // The first roll is against an alienation chance of 20 percent per step moved; the second is
    // against a news chance of 20 percent per step times the issue's profile. A roll out of 10000
    // wins when under the chance, so for a move of 2 at profile 4, 4000 misses the 40 percent and
    // 9999 still meets the 160 percent.
    const Case cases[] = {
        {1, 1.0, {1999}, kAlienate},       // 20 percent: 1999 is under 2000
        {1, 1.0, {2000, 1999}, kFlip},     // not alienated; 20 percent of news at profile 1
        {1, 1.0, {2000, 2000}, kAway},
        {5, 1.0, {9999}, kAlienate},       // 100 percent
        {2, 4.0, {4000, 9999}, kFlip},     // 160 percent of news
        {-3, 2.0, {6000, 9999}, kFlip},    // a move back counts by its size: 60, then 120 percent
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.moved) + " " + std::to_string(c.profile));
        PlankGame plank;
        plank.settlePlatforms(4);
        TGameXml& game = plank.game();
        TIssue* gameIssue = game.getIssue(1);
        // The root unit's profile for issue 1 is what scales the news chance in these cases.
        game.getRootUnit()->GetIssues()->GetIssue(1)->profile = c.profile;
        TIssue* moved = plank.leader(0)->GetIssuePosition(1);
        // Moved from the settled 4 by c.moved; a negative value puts the plank below its start,
        // and only the size of the move counts.
        moved->position = 4 + c.moved;
        TNewsBox* news = game.getTodaysNews();
        // Counted first so that only a story added by the step is checked.
        const int storiesBefore = news->GetCount();

        ScriptedRandom random(c.rolls);
        // An alienation draws once per seat: 0 gives a first part of three, which moves nothing.
        if (c.branch == kAlienate)
            for (int u = 0; u < plank.leafCount(); ++u)
                random.Push(0);
        plank.runPlankStep();
        // All scripted draws were used, so the branch took exactly the rolls the case lists.
        EXPECT_EQ(random.Left(), 0);

        // After the check the start catches up with the position, so the same move is not weighed
        // again on a later day.
        EXPECT_EQ(moved->startPosition, moved->position);
        const std::string last = plank.leader(0)->lastName;
        StringList expected;
        std::string headline;
        if (c.branch == kAlienate) {
            expected = {kAlienated, kAlienatedNote};
            headline = last + " Loses Base Support On " + gameIssue->name + " Issue Due To Position Switch!";
        } else if (c.branch == kFlip) {
            expected = {kFlipFlop};
            headline = last + " Flip-Flops On " + gameIssue->name + " Issue!";
        } else {
            expected = {"We have gotten away with changing our " + gameIssue->name + " plank position!"};
        }
        EXPECT_EQ(plank.player(0)->turnMessages, expected);
        // The other players are told nothing of the move.
        EXPECT_EQ(plank.player(1)->turnMessages, StringList{});
        // Getting away adds no story at all.
        if (headline.empty()) {
            EXPECT_EQ(news->GetCount(), storiesBefore);
            continue;
        }
        ASSERT_EQ(news->GetCount(), storiesBefore + 1);
        const TNewsStory* story = news->GetStory(news->GetCount() - 1);
        EXPECT_EQ(story->text, headline);
        EXPECT_EQ(story->player, plank.player(0));
        EXPECT_EQ(story->issue, gameIssue);
        // An alienation story runs 2 days and a flip-flop 3; both carry effect -1 and are ordinary
        // stories.
        EXPECT_EQ(story->days, c.branch == kAlienate ? 2 : 3);
        EXPECT_EQ(story->effect, -1);
        EXPECT_EQ(story->type, TNewsStory::kOrdinary);
    }
}

TEST(PlankChanges, OnlyActiveCandidatesPlanksMovedSinceTheLastCheckAreWeighed)
{
    PlankGame plank;
    plank.settlePlatforms(4);
    // Player 1 moves a plank but is withdrawn: no draw is taken, and its start stays at 4, so the
    // move is neither weighed nor settled.
    plank.leader(1)->GetIssuePosition(0)->position = 6;
    plank.player(1)->withdrawn = true;
    ScriptedRandom random;
    plank.runPlankStep();
    EXPECT_EQ(random.Draws(), 0);
    EXPECT_EQ(plank.leader(1)->GetIssuePosition(0)->startPosition, 4);

    // Moved away and back before a check: nothing to weigh.
    plank.leader(0)->GetIssuePosition(0)->position = 4;
    plank.runPlankStep();
    // With every plank equal to its start, the human draws nothing and reads nothing.
    EXPECT_EQ(random.Draws(), 0);
    EXPECT_EQ(plank.player(0)->turnMessages, StringList{});
}

TEST(PlankChanges, TheMostDistantRivalIsTheFirstFoundOnATie)
{
    PlankGame plank;
    plank.settlePlatforms(4);
    TGameXml& game = plank.game();
    // Only issue 0 is varied from here, so the rival's distance is its gap on that plank.
    game.getRootUnit()->GetIssues()->GetIssue(0)->profile = 2.0;
    // All planks at 4 tie every rival, and the first found, player 1, is returned.
    EXPECT_EQ(game.findMostDistantRival(plank.player(0)), 1);
    plank.leader(2)->GetIssuePosition(0)->position = 1;
    // Leader 2 now sits 3 away at position 1, and nobody else differs; then leader 1 at 7 ties it
    // at 3 and wins as the first found, while for player 1 at 7, leader 2 at 6 away beats player 0
    // at 3.
    EXPECT_EQ(game.findMostDistantRival(plank.player(0)), 2);
    plank.leader(1)->GetIssuePosition(0)->position = 7;
    EXPECT_EQ(game.findMostDistantRival(plank.player(0)), 1);
    EXPECT_EQ(game.findMostDistantRival(plank.player(1)), 2);

    PlankGame two({{"pa", "human"}, {"pb", "computer"}, {"pc", "off"}});
    ASSERT_EQ(two.game().getPlayerCount(), 2);
    EXPECT_EQ(two.game().findMostDistantRival(two.player(0)), 1);
    EXPECT_EQ(two.game().findMostDistantRival(two.player(1)), 0);

    PlankGame alone({{"pa", "human"}, {"pb", "off"}, {"pc", "off"}});
    ASSERT_EQ(alone.game().getPlayerCount(), 1);
    // With no rival at all, the player's own index 0 comes back.
    EXPECT_EQ(alone.game().findMostDistantRival(alone.player(0)), 0);
}

// In the first seat the parts are scripted; every other seat draws a first part of three.
TEST(PlankChanges, AlienatedVotersMoveToTheRivalAndAwayInTheScriptedParts)
{
    struct Case {
        const char* name;
        std::vector<int> draws;  // of the first seat
        bool sameParty;
        bool leaningSource;
        bool thinShare;
        double toLeaning, toUndecided, toAlienated;  // coefficients of the three moves
    };
    const double intra = 0.8;
    const double inter = 1.2;
    // In these cases the first draw d makes a first part of 3 − d and the second draw splits the
    // rest; only a part of exactly 1 carries its move. So {2, 1} gives 1,1,1 and all three moves,
    // {2, 0} gives 1,2 and only the move to leaning, and {1, 0} gives 2,1 and only the move to
    // undecided.
    const Case cases[] = {
        {"1,1,1 to another party", {2, 1}, false, false, false, inter, inter, intra},
        {"1,1,1 within the party", {2, 1}, true, false, false, intra, intra, intra},
        {"1,2 moves only the first part", {2, 0}, false, false, false, inter, 0.0, 0.0},
        {"2,1 moves only the second part", {1, 0}, false, false, false, 0.0, inter, 0.0},
        {"3 draws once and moves nothing", {0}, false, false, false, 0.0, 0.0, 0.0},
        {"thin committed share moves the leaning voters", {2, 1}, false, true, false, inter, inter, intra},
        {"a share under 2 moves nothing", {2, 1}, false, false, true, 0.0, 0.0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlankGame plank({{"pa", "human"}, {"pb", "computer"}, {"pc", "computer"}}, true);
        plank.settlePlatforms(4);
        plank.game().getRootUnit()->GetIssues()->GetIssue(0)->profile = 2.0;
        TLeader* mover = plank.leader(0);
        TLeader* rival = plank.leader(2);
        // The rival starts at 1 so its plank is not weighed as moved. The mover's jump from 4 to 7
        // is a move of 3, and it leaves the rival 6 away, further than player 1 at 3.
        rival->GetIssuePosition(0)->position = 1;
        rival->GetIssuePosition(0)->startPosition = 1;
        mover->GetIssuePosition(0)->position = 7;
        TPoliticalUnit* seat = plank.leaf(0);
        // This moves the mover's support between committed and leaning, so the leaning voters
        // become the source the expectations read.
        if (c.leaningSource)
            seat->ChangeSupport(mover, mover, TPercentages::kLeaning, TPercentages::kCommitted, 100.0, nullptr);
        // Handing the mover's committed and leaning voters to player 1 leaves a share under 2 in
        // this seat, where nothing is to move.
        if (c.thinShare) {
            seat->ChangeSupport(plank.leader(1), mover, TPercentages::kCommitted, TPercentages::kCommitted, 100.0,
                                nullptr);
            seat->ChangeSupport(plank.leader(1), mover, TPercentages::kLeaning, TPercentages::kLeaning, 100.0,
                                nullptr);
        }
        // Recomputed so the table read below reflects the shifted support.
        seat->UpdatePercentages();
        const TPercentages& table = seat->GetElectionEventForParty(nullptr)->seats->GetPercentages();
        const int source = c.leaningSource ? TPercentages::kLeaning : TPercentages::kCommitted;
        if (!c.thinShare) {
            ASSERT_GE(table.GetPercentage(mover, source, -1), 2.0);
        }
        TParty* rivalParty = rival->party;
        // The rival briefly shares the mover's party so the intra coefficient applies; the party
        // is restored right after the step.
        if (c.sameParty)
            rival->party = mover->party;

        const double before = support(seat, mover, source);
        const double leaningBefore = support(seat, rival, TPercentages::kLeaning);
        const double undecidedBefore = support(seat, rival, TPercentages::kUndecided);
        const double alienatedBefore = support(seat, mover, 3);
        ScriptedRandom random({0});  // a move of 3 alienates on a roll of 0
        for (int d : c.draws)
            random.Push(d);
        // Every other seat draws 0, a first part of three, and so stays put.
        for (int u = 1; u < plank.leafCount(); ++u)
            random.Push(0);
        plank.runPlankStep();
        rival->party = rivalParty;
        EXPECT_EQ(random.Left(), 0);

        // Each move takes its coefficient as a percent of what is left: from 40 across parties,
        // 0.48 goes to leaning, then 39.52 × 1.2 / 100 = 0.47424 to undecided, then 39.04576 × 0.8
        // / 100 ≈ 0.31237 to alienated.
        const double first = before * c.toLeaning / 100.0;
        const double second = (before - first) * c.toUndecided / 100.0;
        const double third = (before - first - second) * c.toAlienated / 100.0;
        EXPECT_NEAR(support(seat, rival, TPercentages::kLeaning) - leaningBefore, first, 1e-6);
        EXPECT_NEAR(support(seat, rival, TPercentages::kUndecided) - undecidedBefore, second, 1e-6);
        EXPECT_NEAR(support(seat, mover, 3) - alienatedBefore, third, 1e-6);
        // The source loses exactly the three moves together.
        EXPECT_NEAR(before - support(seat, mover, source), first + second + third, 1e-6);
    }
}

TEST(PlankChanges, AloneInTheRaceTheCandidateKeepsItsVotersButHearsOfIt)
{
    PlankGame alone({{"pa", "human"}, {"pb", "off"}, {"pc", "off"}});
    alone.settlePlatforms(4);
    alone.leader(0)->GetIssuePosition(0)->position = 1;
    TPoliticalUnit* seat = alone.leaf(0);
    const double committed = support(seat, alone.leader(0), TPercentages::kCommitted);
    const double alienated = support(seat, alone.leader(0), 3);
    const int stories = alone.game().getTodaysNews()->GetCount();
    // Only the alienation roll is scripted: alone in the race, the seats draw nothing, as Left()
    // confirms, yet the message and one story still follow.
    ScriptedRandom random({0});
    alone.runPlankStep();
    EXPECT_EQ(random.Left(), 0);
    EXPECT_EQ(support(seat, alone.leader(0), TPercentages::kCommitted), committed);
    EXPECT_EQ(support(seat, alone.leader(0), 3), alienated);
    EXPECT_EQ(alone.player(0)->turnMessages, (StringList{kAlienated, kAlienatedNote}));
    EXPECT_EQ(alone.game().getTodaysNews()->GetCount(), stories + 1);
}
