// The main screen's tracking-poll graph and race summary on the fixture scenario "mini".

#include "data/PollData.h"
#include "data/Seats.h"
#include "screens/Graphing.h"
#include "screens/MainFormFixture.h"

// Slots run from first to last inclusive, and slots up to filled take the fill text while the rest
// take "-": {2, 1, 4} gives "[##--]", a fill past last fills everything, first > last gives "[]",
// and a longer fill such as "ab" is written once per slot.
TEST(MakeTextBar, FillsUpToTheFilledPlaceAndDashesTheRest)
{
    const struct {
        int filled, first, last;
        const char* fill;
        const char* text;
    } cases[] = {
        {2, 1, 4, "#", "[##--]"}, {0, 1, 3, "#", "[---]"}, {9, 1, 3, "=", "[===]"},
        {2, 5, 4, "#", "[]"},     {3, 3, 3, "ab", "[ab]"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TmainForm::MakeTextBar(c.filled, c.first, c.last, c.fill), c.text) << c.text;
}

// With no polls and no players, the destination takes the background's size and pixels and the
// graph gets no lines.
TEST_F(MainFormTest, TheGraphOfAnEmptyHistoryIsTheBackgroundAlone)
{
    auto form = formInGame();
    platform::Bitmap background(40, 30, 0x123456);
    platform::Bitmap destination;
    TGraphing graph;
    form->DrawTrackingPollGraph(destination, background, graph, {}, form->game->getRootUnit(), {}, 20, "MS Sans Serif",
                                false);
    ASSERT_EQ(destination.Width(), 40);
    ASSERT_EQ(destination.Height(), 30);
    EXPECT_EQ(destination.canvas().Pixel(20, 15), 0x123456);
    EXPECT_EQ(graph.LineCount(), 0);
}

// Two polls make a history of two points; the graph needs one line for each player plus one for
// the undecided.
TEST_F(MainFormTest, TheGraphHasOneLinePerPlayerAndTheUndecidedAndTopsAtTheSeatTotalInSeatsMode)
{
    auto form = formInGame();
    TPlayer* player = form->currentPlayer;
    std::vector<TPollData*> polls;
    polls.push_back(player->GetPrivatePoll());
    polls.push_back(player->GetPrivatePoll());
    std::vector<TPlayer*> players;
    for (int i = 0; i < form->game->getPlayerCount(); ++i)
        players.push_back(form->game->getPlayer(i));
    TPoliticalUnit* root = form->game->getRootUnit();
    platform::Bitmap background(200, 120, 0x300000);
    for (const bool seats : {false, true}) {
        platform::Bitmap destination;
        TGraphing graph;
        form->DrawTrackingPollGraph(destination, background, graph, polls, root, players, 20, "MS Sans Serif", seats);
        EXPECT_EQ(graph.LineCount(), static_cast<int>(players.size()) + 1);
        // The y axis tops out at the latest poll's seat total in seats mode and at 100 otherwise.
        EXPECT_EQ(graph.YMaximum, seats ? polls.back()->GetSeats(nullptr, root) : 100);
        EXPECT_EQ(graph.XDivisions, 3);
        EXPECT_EQ(graph.XMaximum, form->game->daysToElectionFrom(0));
        // Percent mode checks that the title begins with a literal "%s", while seats mode checks
        // for the scenario's seat word followed by "s".
        EXPECT_EQ(graph.Title.rfind(seats ? "Tracking Poll (" + form->game->seatWord + "s), " : "Tracking Poll (%s), ", 0),
                  0u)
            << graph.Title;
        EXPECT_EQ(destination.Width(), 200);
    }
}

// For the whole nation the summary is white and gives the seat total and the majority; for a
// region it gives the total without a majority.
TEST_F(MainFormTest, TheRaceSummaryGivesTheTotalTheNationsMajorityAndTheLead)
{
    auto form = formInGame();
    TPoliticalUnit* root = form->game->getRootUnit();
    form->selectedUnit = root;
    TColor color = 0;
    const std::string nation = form->RaceSummaryText(color);
    EXPECT_EQ(color, 0xFFFFFFu);
    const TSeats* record = form->GetDisplayedPoll()->GetUnitRecord(root);
    ASSERT_NE(record, nullptr);
    EXPECT_NE(nation.find("Total = " + std::to_string(record->numberOfSeats) + ", Majority = " +
                          std::to_string(record->GetMajority()) + ", "),
              std::string::npos)
        << nation;
    ASSERT_GT(root->getChildCount(), 0);
    form->selectedUnit = root->GetChild(0);
    const std::string child = form->RaceSummaryText(color);
    EXPECT_EQ(child.find("Majority = "), std::string::npos) << child;
    EXPECT_NE(child.find("Total = "), std::string::npos) << child;
    std::vector<TLeader*> leaders;
    form->GetDisplayedPoll()->GetUnitRecord(form->selectedUnit)->GetLeaders(leaders);
    // A tie is only looked for when the region's record gives other than exactly one leader.
    if (leaders.size() != 1) {
        EXPECT_NE(child.find(", Tie!"), std::string::npos) << child;
    }
}
