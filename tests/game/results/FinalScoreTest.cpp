// The final score: the party-goal test, each line of the breakdown from the election results or
// from the player's own poll, and the grades and words of a score.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/MiniGame.h"
#include "data/units/Ballot.h"
#include "data/units/ElectionEvent.h"
#include "data/Leader.h"
#include "data/units/PartyOnBallot.h"
#include "data/units/Percentages.h"
#include "data/Player.h"
#include "data/units/PollData.h"
#include "data/units/PoliticalUnit.h"
#include "data/units/Seats.h"
#include "game/results/FinalScore.h"
#include "game/GameXml.h"
#include "support/ScenarioSetup.h"
#include "xml/ScenarioData.h"

namespace {

// Refills a vote table with committed voters per candidate out of 1000, the rest undecided.
void setTable(TPercentages& table, const std::vector<std::pair<TLeader*, double>>& committed)
{
    std::vector<TLeader*> order;
    for (const auto& entry : committed)
        order.push_back(entry.first);
    table.ClearForRefill(order);
    double rest = 1000.0;
    for (const auto& [candidate, voters] : committed) {
        table.AddFirstPreference(voters, candidate, TPercentages::kCommitted);
        rest -= voters;
    }
    table.AddFirstPreference(rest, order.front(), TPercentages::kUndecided);
    table.Recount();
}

TSeats* generalSeats(TPoliticalUnit* unit) { return unit->GetElectionEventForParty(nullptr)->seats; }

// Mini with pa's candidate A (goal: 3 seats of 4) against B (pb) and C (pc). The nation's four
// seats are Ashford, Brookley, Cindervale and Southmark; A's party has a high-score bonus of 1.5 on
// each ballot, B's 2.0 in Ashford and C's 0.5 in Cindervale.
struct ScoreGame {
    explicit ScoreGame(const std::vector<std::string>& statuses = {"human", "computer", "computer"},
                       const FileEdits& edits = {})
    {
        GameSetupChoices choices;
        choices.partyStatus = {{"pa", statuses[0]}, {"pb", statuses[1]}, {"pc", statuses[2]}};
        mini = std::make_unique<MiniGame>(edits, choices);
        game().startGame();
        TPoliticalUnit* root = game().getRootUnit();
        for (const char* name : {"w-1", "w-2", "w-3", "u-south"})
            leaves.push_back(root->FindUnitByName(name));
        entry(leaves[0], "pb")->highscoreBonus = 2.0;
        entry(leaves[2], "pc")->highscoreBonus = 0.5;
        game().computerDifficulty = 2;
    }
    TGameXml& game() const { return *mini->game; }
    TPlayer* player(int i) const { return game().getPlayer(i); }
    TLeader* leader(int i) const { return player(i)->leader; }
    static TPartyOnBallot* entry(TPoliticalUnit* leaf, const std::string& party)
    {
        return leaf->GetElectionEventForParty(nullptr)->ballot->GetPartyOnBallot(party);
    }
    // A's national result, written seat by seat as the election decides it: A holds the first
    // `seats` seats and B the others, and A has the same share of the vote against B in every
    // seat. A nation without seats (total 0) gives every seat none to fill.
    void setResults(int seats, double percent, int total = 4) const
    {
        ASSERT_TRUE(total == 0 || total == static_cast<int>(leaves.size()));
        for (size_t i = 0; i < leaves.size(); ++i) {
            TSeats* result = generalSeats(leaves[i]);
            result->numberOfSeats = total == 0 ? 0 : 1;
            result->Reset();
            result->SetSeats(1, leader(static_cast<int>(i) < seats ? 0 : 1));
            setTable(result->GetPercentages(), {{leader(0), percent * 10.0}, {leader(1), 1000.0 - percent * 10.0}});
        }
    }
    // A's standing in the nation's record of a poll.
    void setPollNation(TPollData* poll, int seats, double percent) const
    {
        TSeats* nation = poll->GetUnitRecord(nullptr);
        nation->Reset();
        nation->SetSeats(seats, leader(0));
        setTable(nation->GetPercentages(), {{leader(0), percent * 10.0}, {leader(1), 1000.0 - percent * 10.0}});
    }
    // The winner of each seat: in the results by seats, in a poll by votes.
    void setWinners(const std::vector<int>& winners, TPollData* poll = nullptr) const
    {
        for (size_t i = 0; i < leaves.size(); ++i) {
            TLeader* winner = leader(winners[i]);
            TLeader* loser = leader(winners[i] == 0 ? 1 : 0);
            if (poll) {
                setTable(*poll->GetPercentages(leaves[i]), {{winner, 700.0}, {loser, 300.0}});
            } else {
                TSeats* seats = generalSeats(leaves[i]);
                seats->Reset();
                seats->SetSeats(1, winner);
            }
        }
    }
    TPollData* firstPoll() const { return game().getPublicPolls().front().get(); }
    StringList breakdown(bool fromPoll = false) const
    {
        StringList lines;
        score = game().computeFinalScore(player(0), fromPoll, &lines);
        return lines;
    }

    std::unique_ptr<MiniGame> mini;
    std::vector<TPoliticalUnit*> leaves;
    mutable double score = -1.0;
};

}  // namespace

TEST(FinalScore, BreakdownFromTheResults)
{
    ScoreGame s;
    // A wins Ashford, Brookley and Cindervale and loses Southmark.
    s.setResults(3, 46.0);
    s.setPollNation(s.firstPoll(), 2, 40.0);
    const StringList expected = {
        "+50 for reaching party goal",
        "+20 for Computer Player on Hard mode",
        "+18.8 for seats",                         // 25 x 3 / 4 = 18.75
        "+11.5 for percentage",                    // 25 x 46%
        "+6.3 for change in seats",                // 25 x (100 x 1 / 4)%
        "+1.5 for change in percentage",           // 25 x 6%
        "+2.5 for defeating specific candidates",  // B's 2.0 in Ashford, C's 0.5 in Cindervale
        "-1.5 for own specific candidates being defeated",
        "Total: 109.1",
    };
    EXPECT_EQ(s.breakdown(), expected);
    EXPECT_NEAR(s.score, 109.1, 1e-9);
    // Election night asks without lines.
    EXPECT_NEAR(s.game().computeFinalScore(s.player(0), false, nullptr), 109.1, 1e-9);
}

TEST(FinalScore, BreakdownFromTheOwnPoll)
{
    ScoreGame s;
    // The results say nothing; the own poll gives the same national standing as above, and seats
    // are won by the party's votes in the poll's seat records (here A loses two of them).
    s.setResults(0, 0.0);
    s.setWinners({1, 1, 1, 1});
    TPollData* own = s.player(0)->GetPrivatePoll();
    ASSERT_TRUE(own->HasRecords());
    s.setPollNation(own, 3, 46.0);
    s.setPollNation(s.firstPoll(), 2, 40.0);
    s.setWinners({0, 1, 0, 1}, own);
    const StringList expected = {
        "+50 for reaching party goal",
        "+20 for Computer Player on Hard mode",
        "+18.8 for seats",
        "+11.5 for percentage",
        "+6.3 for change in seats",
        "+1.5 for change in percentage",
        "+2.5 for defeating specific candidates",
        "-3 for own specific candidates being defeated",
        "Total: 107.6",
    };
    EXPECT_EQ(s.breakdown(true), expected);
}

TEST(FinalScore, ANegativeSumScoresZero)
{
    ScoreGame s;
    s.game().computerDifficulty = 0;
    s.setResults(0, 0.0);
    s.setPollNation(s.firstPoll(), 2, 40.0);
    s.setWinners({1, 1, 1, 1});
    const StringList expected = {
        "-20 for Computer Player on Easy mode",
        "+- for seats",
        "+- for percentage",
        "-12.5 for change in seats",
        "-10 for change in percentage",
        "-6 for own specific candidates being defeated",
        "Total: 0",
    };
    EXPECT_EQ(s.breakdown(), expected);
    EXPECT_EQ(s.score, 0.0);
}

TEST(FinalScore, DifficultyCountsOnlyAgainstTheComputer)
{
    struct Case {
        std::vector<std::string> statuses;
        int difficulty;
        const char* line;  // none: ""
    };
    const Case cases[] = {
        {{"human", "computer", "computer"}, 0, "-20 for Computer Player on Easy mode"},
        {{"human", "computer", "computer"}, 1, ""},
        {{"human", "computer", "computer"}, 2, "+20 for Computer Player on Hard mode"},
        {{"human", "human", "human"}, 0, ""},
        {{"human", "human", "human"}, 2, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.statuses[1] + " " + std::to_string(c.difficulty));
        ScoreGame s(c.statuses);
        s.game().computerDifficulty = c.difficulty;
        s.setResults(1, 30.0);
        s.setPollNation(s.firstPoll(), 1, 30.0);
        s.setWinners({0, 1, 1, 1});
        const StringList lines = s.breakdown();
        int difficultyLines = 0;
        for (const std::string& line : lines)
            if (line.find("for Computer Player") != std::string::npos) {
                ++difficultyLines;
                EXPECT_EQ(line, c.line);
            }
        EXPECT_EQ(difficultyLines, std::string(c.line).empty() ? 0 : 1);
        // No change since the first poll: the change lines read "+-".
        EXPECT_NE(std::find(lines.begin(), lines.end(), "+- for change in seats"), lines.end());
        EXPECT_NE(std::find(lines.begin(), lines.end(), "+- for change in percentage"), lines.end());
    }
}

TEST(FinalScore, ANationWithoutSeatsScoresNothingForSeats)
{
    ScoreGame s;
    s.setResults(3, 46.0, 0);
    s.setPollNation(s.firstPoll(), 2, 40.0);
    s.setWinners({0, 0, 0, 0});
    const StringList lines = s.breakdown();
    ASSERT_GE(lines.size(), 6u);
    EXPECT_EQ(lines[2], "+- for seats");
    EXPECT_EQ(lines[3], "+11.5 for percentage");
    EXPECT_EQ(lines[4], "+- for change in seats");
    EXPECT_EQ(lines.back(), "Total: 85.5");  // 50 + 20 + 11.5 + 1.5 + 2.5
}

TEST(FinalScore, PartyGoals)
{
    // B's only goal has no target; C has no goal at all.
    ScoreGame s({"human", "computer", "computer"},
                {{"parties.xml",
                  {{"<goals><percentage>35</percentage></goals>", "<goals><percentage>-1</percentage></goals>"},
                   {"<goals><seats out_of=\"4\">1</seats></goals>", "<goals></goals>"}}}});
    s.setResults(3, 46.0);
    EXPECT_TRUE(s.game().isPartyGoalReached(s.player(1), false, false));
    EXPECT_FALSE(s.game().isPartyGoalReached(s.player(2), false, false));
    EXPECT_FALSE(s.game().isPartyGoalReached(nullptr, false, false));

    // A's seats goal is met at its target, not below; an added share goal likewise, and a goal of
    // another kind is not tested.
    EXPECT_TRUE(s.game().isPartyGoalReached(s.player(0), false, false));
    s.setResults(2, 46.0);
    EXPECT_FALSE(s.game().isPartyGoalReached(s.player(0), false, false));
    s.player(0)->AddGoal("percentage", "46", "");
    s.player(0)->AddGoal("delegates", "999", "");
    s.player(0)->AddGoal("seats", "-1", "");
    struct Case {
        int seats;
        double percent;
        bool reached;
    };
    const Case cases[] = {{3, 46.0, true}, {4, 45.9, false}, {2, 80.0, false}, {4, 46.1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.seats) + " " + std::to_string(c.percent));
        s.setResults(c.seats, c.percent);
        EXPECT_EQ(s.game().isPartyGoalReached(s.player(0), false, false), c.reached);
    }

    // From the polls: the own poll, or with the private flag the primaries poll.
    s.setResults(0, 0.0);
    TPollData* own = s.player(0)->GetPrivatePoll();
    TPollData* primaries = s.player(0)->GetPrimariesPoll();
    primaries->Assign(*own);
    s.setPollNation(own, 3, 46.0);
    s.setPollNation(primaries, 1, 46.0);
    EXPECT_TRUE(s.game().isPartyGoalReached(s.player(0), true, false));
    EXPECT_FALSE(s.game().isPartyGoalReached(s.player(0), true, true));
    EXPECT_FALSE(s.game().isPartyGoalReached(s.player(0), false, true));
    s.setPollNation(primaries, 3, 46.0);
    EXPECT_TRUE(s.game().isPartyGoalReached(s.player(0), true, true));
}

TEST(FinalScore, FromTheResultsEverySeatCountsWhateverItsMethod)
{
    // mini-mixed: Ashford, Brookley and Southmark elect one member each first past the post,
    // Cindervale three by proportional representation. Election day decides the nation's first
    // past the post result only; the nation's six seats are the seats' own results. A's goal is
    // three seats. Each seat has 1000 voters; A wins Ashford and loses Brookley.
    struct Case {
        const char* name;
        // A, B and C in Cindervale: seats and votes; A's and B's votes in Southmark.
        std::array<int, 3> cindervaleSeats;
        std::array<double, 3> cindervaleVotes;
        std::array<double, 2> southmarkVotes;
        bool goal;
        const char* seatLine;
        const char* percentLine;
    };
    const Case cases[] = {
        // Two proportional seats and Ashford: 3 of 6; 1600 of 4000 votes.
        {"proportional seats meet the goal", {2, 1, 0}, {500, 300, 200}, {300, 700}, true, "+12.5 for seats",
         "+10 for percentage"},
        // Ashford and Southmark: 2 of 6; 1500 of 4000 votes.
        {"seats first past the post alone", {0, 2, 1}, {100, 600, 300}, {600, 400}, false, "+8.3 for seats",
         "+9.4 for percentage"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameSetupChoices choices;
        choices.partyStatus = {{"pa", "human"}, {"pb", "computer"}, {"pc", "computer"}};
        const std::unique_ptr<TScenarioData> scenario = LoadScenarioForNewGame(
            std::string(QUORVANE_TEST_GAME_DIR) + "/scenarios/mini-mixed", "mini-mixed", choices);
        TGameXml game(scenario.get(), false);
        game.startGame();
        TPoliticalUnit* root = game.getRootUnit();
        const auto leader = [&](int i) { return game.getPlayer(i)->leader.get(); };
        const auto decide = [&](const char* id, const std::vector<double>& votes, const std::vector<int>& seats) {
            TSeats* result = generalSeats(root->FindUnitByName(id));
            std::vector<std::pair<TLeader*, double>> committed;
            for (size_t i = 0; i < votes.size(); ++i)
                committed.emplace_back(leader(static_cast<int>(i)), votes[i]);
            setTable(result->GetPercentages(), committed);
            result->Reset();
            for (size_t i = 0; i < seats.size(); ++i)
                result->SetSeats(seats[i], leader(static_cast<int>(i)));
            result->election->resolved = true;
        };
        decide("w-1", {600, 400}, {1, 0});
        decide("w-2", {200, 800}, {0, 1});
        decide("w-3", {c.cindervaleVotes[0], c.cindervaleVotes[1], c.cindervaleVotes[2]},
               {c.cindervaleSeats[0], c.cindervaleSeats[1], c.cindervaleSeats[2]});
        const bool southmarkA = c.southmarkVotes[0] > c.southmarkVotes[1];
        decide("u-south", {c.southmarkVotes[0], c.southmarkVotes[1]}, {southmarkA ? 1 : 0, southmarkA ? 0 : 1});
        root->GetElectionEventForParty(nullptr)->Resolve();
        ASSERT_EQ(generalSeats(root)->numberOfSeats, 3);

        EXPECT_EQ(game.isPartyGoalReached(game.getPlayer(0), false, false), c.goal);
        StringList lines;
        game.computeFinalScore(game.getPlayer(0), false, &lines);
        EXPECT_EQ(lines.front() == "+50 for reaching party goal", c.goal);
        EXPECT_NE(std::find(lines.begin(), lines.end(), c.seatLine), lines.end());
        EXPECT_NE(std::find(lines.begin(), lines.end(), c.percentLine), lines.end());
    }
}

TEST(FinalScore, GradesAndWords)
{
    struct Case {
        int score;
        int grade;
        const char* word;
    };
    const Case cases[] = {
        {500, 0, "Glorious"},   {110, 0, "Glorious"},    {109, 1, "Supreme"},    {100, 1, "Supreme"},
        {99, 2, "Phenomenal"},  {90, 2, "Phenomenal"},   {89, 3, "Masterful"},   {80, 3, "Masterful"},
        {70, 3, "Masterful"},   {69, 4, "Great"},        {60, 4, "Great"},       {59, 5, "Tricky"},
        {50, 5, "Tricky"},      {49, 6, "Slick"},        {40, 6, "Slick"},       {39, 7, "Average"},
        {30, 7, "Average"},     {29, 8, "Meagre"},       {25, 8, "Meagre"},      {24, 9, "Bumbling"},
        {20, 9, "Bumbling"},    {19, 10, "Incompetent"}, {15, 10, "Incompetent"}, {14, 11, "Disasterous"},
        {0, 11, "Disasterous"}, {-5, 11, "Disasterous"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.score);
        EXPECT_EQ(GetRatingGrade(c.score), c.grade);
        EXPECT_EQ(GetRatingWord(c.grade), c.word);
    }
    EXPECT_EQ(GetRatingWord(12), "Unknown");
    EXPECT_EQ(GetRatingWord(-1), "Unknown");
    EXPECT_EQ(GetRatingText(3, true), "the Masterful");
    EXPECT_EQ(GetRatingText(3, false), "Masterful");
}
