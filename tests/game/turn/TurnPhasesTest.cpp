// The calendar's own steps of a turn: the opening headline, the eve of the general election and
// the turns after it, the countdown of non-aggression pacts, the order of the day's campaign
// projects and the name of the poll's weekday.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/MiniGame.h"
#include "data/campaign/Crusader.h"
#include "data/units/HQ.h"
#include "data/Leader.h"
#include "data/events/News.h"
#include "data/units/Percentages.h"
#include "data/Player.h"
#include "data/units/PollData.h"
#include "data/units/PoliticalUnit.h"
#include "data/Relations.h"
#include "data/units/Seats.h"
#include "data/ViceLeader.h"
#include "game/GameXml.h"
#include "support/TestSupport.h"
#include "util/Chance.h"
#include "util/Dates.h"

namespace {

// The turn message every player gets when the turn reaching the general election's start is
// played; humans also get it as a pop-up. The counts below need whole, exact matches, so any
// change to the wording must be made here too.
const std::string kEntered = "We have now entered the General Election. Turns take 1 day.";
const std::string kVisitsReset =
    "The number of times you have visited any given region has been reset to zero. You can campaign in any region "
    "without penalty until you reach the limit again.";
// The headline the eve step posts; EveWatch counts only stories whose text equals this string.
const std::string kBegins = "General Election Begins!";

// One human party and two computer parties; only the primaries switch differs between tests.
GameSetupChoices setUp(bool primaries)
{
    GameSetupChoices choices;
    choices.primariesOn = primaries;
    choices.partyStatus = {{"pa", "human"}, {"pb", "computer"}, {"pc", "computer"}};
    return choices;
}

// Counts whole lines equal to the text, so a message that merely contains it is not counted.
int countText(const StringList& lines, const std::string& text)
{
    return static_cast<int>(std::count(lines.begin(), lines.end(), text));
}

// A null box yields 0, because the loop checks the box before every story.
int countStories(const TNewsBox* box, const std::string& text)
{
    int n = 0;
    for (int i = 0; box && i < box->GetCount(); ++i)
        if (box->GetStory(i)->text == text)
            ++n;
    return n;
}

// Every human has the turn once, so exactly one turn is processed.
void playTurn(TGameXml& game)
{
    // The cap of ten calls stops a turn that never moves the date from looping forever; the date
    // checks that follow then fail instead.
    const TDateTime before = game.getCurrentDate();
    for (int calls = 0; calls < 10 && game.getCurrentDate() == before; ++calls)
        game.nextPlayer();
}

// Runs one turn in which only the named step runs.
void runOnly(TGameXml& game, const std::string& step)
{
    // The observer returns true only for the named step, so every other step of the turn is
    // skipped. Clearing it afterwards lets later turns run in full.
    game.setTurnStepObserver([step](const char*, const char* name) { return step == name; });
    game.nextPlayer();
    game.setTurnStepObserver(nullptr);
}

// Every visit count the eve resets, set to n: the candidate's, a running mate's and a trained
// crusader's.
void setVisits(TGameXml& game, int n)
{
    for (int p = 0; p < game.getPlayerCount(); ++p) {
        TPlayer* player = game.getPlayer(p);
        player->leader->SetAllUnitVisits(n);
        // A running mate is created when missing, so that expectVisits can read one for every
        // player.
        if (!player->GetViceLeader())
            player->SetViceLeader(std::make_unique<TViceLeader>(game.getRootUnit()));
        player->GetViceLeader()->SetAllUnitVisits(n);
        TCrusadersBox* box = player->GetHQ()->GetCrusaders();
        // A crusader is trained only when the box is empty, so crusader 0 always exists for the
        // checks.
        if (box->getCount() == 0) {
            box->StartCrusader("Vera Visit", 1, 60, 1);
            ASSERT_TRUE(box->AdvanceTraining());
            box->FinishTraining();
        }
        box->GetCrusader(0)->SetAllUnitValues(n);
    }
}

void expectVisits(TGameXml& game, int n)
{
    // Reads what setVisits wrote, for every fundamental unit of the root; it relies on setVisits
    // having created each running mate and crusader.
    TPoliticalUnit* root = game.getRootUnit();
    for (int p = 0; p < game.getPlayerCount(); ++p) {
        const TPlayer* player = game.getPlayer(p);
        SCOPED_TRACE("player " + std::to_string(p));
        for (int i = 0; i < root->GetFundamentalUnitCount(); ++i) {
            const TPoliticalUnit* leaf = root->GetFundamentalUnit(i);
            EXPECT_EQ(player->leader->GetUnitVisits(leaf), n) << leaf->name;
            EXPECT_EQ(player->GetViceLeader()->GetUnitVisits(leaf), n) << leaf->name;
            EXPECT_EQ(player->GetHQ()->GetCrusaders()->GetCrusader(0)->GetUnitValue(leaf->name), n) << leaf->name;
        }
    }
}

// Watches a turn: the "General Election Begins!" stories the eve step adds, and the public polls
// it takes, measured around that step.
struct EveWatch {
    // The skipped step does not run (a crusader's barnstorm counts a visit of its own).
    explicit EveWatch(TGameXml& game, const std::string& skipped = {}) : game(game)
    {
        // The observer runs before each step and decides whether that step runs. Counts are
        // snapshot before checkGeneralElectionEve and compared before runCommandPointSteps, so
        // they measure what the eve step and any steps between them add. For example, 0 stories
        // before and 1 after gives storiesAdded 1. The totals accumulate across turns.
        game.setTurnStepObserver([this, skipped](const char*, const char* name) {
            const std::string step = name;
            if (step == skipped)
                return false;
            if (step == "checkGeneralElectionEve") {
                storiesBefore = countStories(this->game.getTodaysNews(), kBegins);
                pollsBefore = static_cast<int>(this->game.getPublicPolls().size());
            } else if (step == "runCommandPointSteps") {
                const TNewsBox* box = this->game.getTodaysNews();
                storiesAdded += countStories(box, kBegins) - storiesBefore;
                pollsAdded += static_cast<int>(this->game.getPublicPolls().size()) - pollsBefore;
                // Collects copies of the Begins stories still marked fresh, so the tests can check
                // their fields after the turn.
                for (int i = 0; box && i < box->GetCount(); ++i)
                    if (box->GetStory(i)->text == kBegins && box->GetStory(i)->fresh)
                        fresh.push_back(*box->GetStory(i));
            }
            return true;
        });
    }
    // The lambda holds this, so the observer must be removed before the watch goes away.
    ~EveWatch() { game.setTurnStepObserver(nullptr); }
    TGameXml& game;
    int storiesBefore = 0;
    int storiesAdded = 0;
    int pollsBefore = 0;
    int pollsAdded = 0;
    std::vector<TNewsStory> fresh;
};

// Candidates are taken in the latest poll's order. The own poll is looked up by candidate pointer,
// so its order need not match; only seats and total percentages must.
void expectSamePoll(const TPollData& own, const TPollData& latest)
{
    // Each ASSERT here returns from this helper only; the test goes on to the next player.
    ASSERT_EQ(own.GetRecordCount(), latest.GetRecordCount());
    for (int r = 0; r < latest.GetRecordCount(); ++r) {
        const TSeats* a = own.GetRecord(r);
        const TSeats* b = latest.GetRecord(r);
        EXPECT_EQ(a->numberOfSeats, b->numberOfSeats);
        const TPercentages& ta = a->GetPercentages();
        const TPercentages& tb = b->GetPercentages();
        ASSERT_EQ(ta.GetCount(TPercentages::kTotal), tb.GetCount(TPercentages::kTotal));
        for (int i = 0; i < tb.GetCount(TPercentages::kTotal); ++i) {
            const TLeader* candidate = tb.GetCandidateAt(i, TPercentages::kTotal);
            EXPECT_EQ(a->GetSeats(candidate), b->GetSeats(candidate));
            EXPECT_DOUBLE_EQ(ta.GetPercentage(candidate, TPercentages::kTotal, -1),
                             tb.GetPercentage(candidate, TPercentages::kTotal, -1));
        }
    }
}

}  // namespace

TEST(TurnPhases, TheEveOfTheGeneralElectionStartsItForEveryone)
{
    MiniGame mini({}, setUp(true));
    TGameXml& game = *mini.game;
    // A fixed seed makes the computer players' choices repeat from run to run.
    StartRandomAt(20310301);
    game.startGame();
    game.nextPlayer();
    ASSERT_GE(game.getPlayerCount(), 3);
    // Visits start at 2 so that the eve's reset to 0 can be seen.
    setVisits(game, 2);
    // Cleared so that the counts below see only messages from the eve's turn.
    for (int p = 0; p < game.getPlayerCount(); ++p)
        game.getPlayer(p)->ClearMessages();
    // These are the primaries' values; the eve must set both to 1.0.
    ASSERT_DOUBLE_EQ(game.coefficients.intraParty, 0.8);
    ASSERT_DOUBLE_EQ(game.coefficients.interParty, 1.2);

    // The last turn of the primaries: three days, the eve its last.
    game.dates.current = game.dates.generalElectionStart - 3.0;
    {
        // Scoped so that its destructor clears the observer before the second watch installs its
        // own. Otherwise that destructor would remove the second watch's observer.
        EveWatch watch(game);
        playTurn(game);
        EXPECT_EQ(game.getCurrentDate(), game.dates.generalElectionStart);
        // The story lives for the three days the turn covered.
        EXPECT_EQ(game.getNewsDayCount(), 3);
        EXPECT_EQ(watch.storiesAdded, 1);
        ASSERT_EQ(watch.fresh.size(), 1u);
        EXPECT_EQ(watch.fresh[0].days, 3);
        EXPECT_EQ(watch.fresh[0].player, nullptr);
        EXPECT_EQ(watch.fresh[0].issue, nullptr);
        EXPECT_EQ(watch.fresh[0].effect, 0);
        // The eve takes exactly one public poll.
        EXPECT_EQ(watch.pollsAdded, 1);
    }
    for (int p = 0; p < game.getPlayerCount(); ++p) {
        const TPlayer* player = game.getPlayer(p);
        SCOPED_TRACE("player " + std::to_string(p));
        EXPECT_EQ(countText(player->turnMessages, kEntered), 1);
        // Type 0 is the human; only humans get pop-ups, while computers get the turn message
        // alone.
        const int popUps = player->type == 0 ? 1 : 0;
        EXPECT_EQ(countText(player->messages, kEntered), popUps);
        EXPECT_EQ(countText(player->messages, kVisitsReset), popUps);
        if (popUps == 1) {
            // The reset notice must come after the entry notice, so the search starts at the
            // entry.
            const auto entered = std::find(player->messages.begin(), player->messages.end(), kEntered);
            EXPECT_TRUE(std::find(entered, player->messages.end(), kVisitsReset) != player->messages.end());
        }
        // Each player's private poll must match the poll the eve published.
        expectSamePoll(*player->GetPrivatePoll(), *game.getLatestPublicPoll());
    }
    expectVisits(game, 0);
    EXPECT_DOUBLE_EQ(game.coefficients.intraParty, 1.0);
    EXPECT_DOUBLE_EQ(game.coefficients.interParty, 1.0);
    EXPECT_EQ(game.getDaysPerTurn(), 1);
    // The primaries end on the general election's first day, the next turn's first step.
    EXPECT_TRUE(game.switches.primaries);

    // The next turn is the general election's first day.
    EveWatch watch(game);
    playTurn(game);
    EXPECT_EQ(game.getDaysPerTurn(), 1);
    EXPECT_EQ(game.getNewsDayCount(), 1);
    // From here on a turn advances exactly one day.
    EXPECT_EQ(game.getCurrentDate(), game.dates.generalElectionStart + 1.0);
    EXPECT_FALSE(game.switches.primaries);
    // The eve does not fire a second time.
    EXPECT_EQ(watch.storiesAdded, 0);
    EXPECT_EQ(watch.pollsAdded, 0);
}

TEST(TurnPhases, WithoutPrimariesTheEveIsAnOrdinaryDay)
{
    MiniGame mini({}, setUp(false));
    TGameXml& game = *mini.game;
    StartRandomAt(20310302);
    game.startGame();
    game.nextPlayer();
    setVisits(game, 2);
    // Without primaries no eve resets the coefficients: whatever they are stays.
    game.coefficients.intraParty = 0.8;
    game.coefficients.interParty = 1.2;
    // The turn covers the day before the start, the day that would be the eve if primaries were
    // on.
    game.dates.current = game.dates.generalElectionStart - 1.0;
    // The computer players sit the day out, so that no barnstorm of theirs adds a visit.
    game.setComputerDecisionObserver([](const TPlayer*, const char*) { return false; });
    // runCrusaderSteps is skipped, since a crusader's barnstorm would add a visit and spoil the
    // check that visits stay at 2.
    EveWatch watch(game, "runCrusaderSteps");
    playTurn(game);
    EXPECT_EQ(watch.storiesAdded, 0);
    EXPECT_EQ(watch.pollsAdded, 0);
    for (int p = 0; p < game.getPlayerCount(); ++p) {
        EXPECT_EQ(countText(game.getPlayer(p)->turnMessages, kEntered), 0);
        EXPECT_EQ(countText(game.getPlayer(p)->messages, kVisitsReset), 0);
    }
    // Visits still at 2 show that nothing reset them.
    expectVisits(game, 2);
    EXPECT_DOUBLE_EQ(game.coefficients.intraParty, 0.8);
    EXPECT_DOUBLE_EQ(game.coefficients.interParty, 1.2);
}

TEST(TurnPhases, TheOpeningHeadlineRunsOnTheStartDateOnly)
{
    MiniGame mini({}, setUp(false));
    TGameXml& game = *mini.game;
    game.startGame();
    game.nextPlayer();
    // The first turn is still on the start date, where the headline step should act.
    ASSERT_EQ(game.getCurrentDate(), game.dates.start);
    const std::string headline = game.getInitialHeadline();
    ASSERT_FALSE(headline.empty());
    // The count is taken relative to before, because earlier steps may already have posted the
    // headline.
    const int before = countStories(game.getTodaysNews(), headline);

    runOnly(game, "postInitialHeadline");
    const TNewsBox* box = game.getTodaysNews();
    ASSERT_EQ(countStories(box, headline), before + 1);
    // Every fresh copy must have these fields, not just the first one found.
    for (int i = 0; i < box->GetCount(); ++i) {
        const TNewsStory* story = box->GetStory(i);
        if (story->text != headline || !story->fresh)
            continue;
        EXPECT_EQ(story->days, 1);
        EXPECT_EQ(story->player, nullptr);
        EXPECT_EQ(story->issue, nullptr);
        EXPECT_EQ(story->effect, 0);
        EXPECT_EQ(story->type, TNewsStory::kOrdinary);
    }

    // A day after, a day before and half a day after are all off the start date, so the count must
    // stay at before + 1.
    for (const double day : {1.0, -1.0, 0.5}) {
        SCOPED_TRACE(day);
        game.dates.current = game.dates.start + day;
        runOnly(game, "postInitialHeadline");
        EXPECT_EQ(countStories(game.getTodaysNews(), headline), before + 1);
    }
}

TEST(TurnPhases, PactsCountDownOncePerTurnForPlayersStillInTheRace)
{
    MiniGame mini({}, setUp(false));
    TGameXml& game = *mini.game;
    game.startGame();
    game.nextPlayer();
    // Players 0 and 2 each start a pact with player 1; player 2 is then marked as withdrawn.
    TPlayer* human = game.getPlayer(0);
    TPlayer* other = game.getPlayer(1);
    TPlayer* withdrawn = game.getPlayer(2);
    ASSERT_EQ(human->type, 0);
    human->leader->relations->StartPactTimer(other->leader);
    withdrawn->leader->relations->StartPactTimer(other->leader);
    // The withdrawal comes after the timer starts, so player 2 has a pact timer that must not
    // count down.
    withdrawn->withdrawn = true;
    human->ClearMessages();
    const std::string expired = "Non-Aggression Pact with " + other->leader->lastName + " has expired.";

    // After turn t the timer shows kPactTurns − t. The loop stops one turn short, so the timer
    // still exists at the end of it.
    const int turns = TRelations::kPactTurns;
    for (int turn = 1; turn < turns; ++turn) {
        runOnly(game, "countDownPacts");
        ASSERT_NE(human->leader->relations->GetPactTimer(other->leader), nullptr);
        EXPECT_EQ(human->leader->relations->GetPactTimer(other->leader)->turnsLeft, turns - turn);
    }
    const auto withdrawnPact = [&] { return withdrawn->leader->relations->GetPactTimer(other->leader); };
    ASSERT_NE(withdrawnPact(), nullptr);
    // A withdrawn player's timer stays at its full length.
    EXPECT_EQ(withdrawnPact()->turnsLeft, turns);
    EXPECT_EQ(countText(human->messages, expired), 0);

    // The last turn removes the timer and sends the expiry message once.
    runOnly(game, "countDownPacts");
    EXPECT_EQ(human->leader->relations->GetPactTimer(other->leader), nullptr);
    EXPECT_EQ(countText(human->messages, expired), 1);
    // With the timer gone, a further turn sends no second message.
    runOnly(game, "countDownPacts");
    EXPECT_EQ(countText(human->messages, expired), 1);
    ASSERT_NE(withdrawnPact(), nullptr);
    EXPECT_EQ(withdrawnPact()->turnsLeft, turns);
}

TEST(TurnPhases, CampaignProjectsCallTheirStepsInOrder)
{
    MiniGame mini({}, setUp(false));
    TGameXml& game = *mini.game;
    game.startGame();
    game.nextPlayer();
    const StringList order = {"advanceThemes",        "advanceResearch",     "advanceCrusaderTraining",
                              "runAdProduction",      "resolveEndorsers",    "postSpyReports",
                              "buildTrackingPolling", "clearWatchlistMarks", "buildTargetedDistricts",
                              "buildGroundOperations"};
    // Earlier turns may have left entries, so only the calls added by this turn are checked.
    const size_t before = game.getPendingCalls().size();
    runOnly(game, "runCampaignProjects");
    // The steps still to be built record their names; those that record must do so in the
    // projects' order, and nothing else may be called.
    const StringList& calls = game.getPendingCalls();
    // Each call is searched for from just past the previous match. For example, advanceResearch
    // matches index 1 and sets next to 2; runAdProduction then matches index 3, and a later
    // advanceThemes would not be found. Repeats also fail, since next has moved past the name.
    size_t next = 0;
    for (size_t i = before; i < calls.size(); ++i) {
        const auto at = std::find(order.begin() + static_cast<std::ptrdiff_t>(next), order.end(), calls[i]);
        ASSERT_NE(at, order.end()) << calls[i] << " out of order or not a campaign project";
        next = static_cast<size_t>(at - order.begin()) + 1;
    }
}

TEST(TurnPhases, PollWeekdayNames)
{
    // Only the weekday is read, so a bare game without a MiniGame is enough.
    TGameXml game;
    // Indices 0 and 7 both name Sunday, and 8 is out of range.
    const char* const names[] = {"Sunday",   "Monday", "Tuesday",  "Wednesday", "Thursday",
                                 "Friday",   "Saturday", "Sunday", "Unknown"};
    for (int day = 0; day <= 8; ++day) {
        game.polls.weekday = day;
        EXPECT_EQ(game.getDayName(), names[day]) << day;
    }
    // Negative values give Unknown as well.
    game.polls.weekday = -1;
    EXPECT_EQ(game.getDayName(), "Unknown");
}

TEST(TurnPhases, WholeCampaignWithPrimariesEntersTheGeneralElectionOnce)
{
    MiniGame mini({}, setUp(true));
    TGameXml& game = *mini.game;
    StartRandomAt(20310101);
    game.startGame();
    game.nextPlayer();
    // One watch spans the whole campaign, so storiesAdded is the campaign's total.
    EveWatch watch(game);
    // The loop stops once the election has passed; the cap of 400 turns ends a campaign that never
    // gets there.
    for (int turns = 0; game.getDaysToElection() >= 0 && turns < 400; ++turns) {
        const TDateTime before = game.getCurrentDate();
        playTurn(game);
        ASSERT_EQ(game.getLastTurnError(), "");
        ASSERT_GT(game.getCurrentDate(), before);
        // Primary turns may last several days, so only turns starting on or after the general
        // election start are checked.
        if (before < game.dates.generalElectionStart)
            continue;
        SCOPED_TRACE(FormatDatePattern(before, "mm/dd/yyyy"));
        // WholeDay compares calendar days, so each of these turns covers exactly one.
        EXPECT_EQ(WholeDay(game.getCurrentDate()) - WholeDay(before), 1);
        EXPECT_FALSE(game.switches.primaries);
        EXPECT_DOUBLE_EQ(game.coefficients.intraParty, 1.0);
        EXPECT_DOUBLE_EQ(game.coefficients.interParty, 1.0);
    }
    // −1 shows that the loop stopped on the first turn after the election.
    EXPECT_EQ(game.getDaysToElection(), -1);
    // Exactly one Begins story in the whole campaign means the eve fired once.
    EXPECT_EQ(watch.storiesAdded, 1);
}
