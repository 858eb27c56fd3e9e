// The race in the selected unit as the main screen pictures it: the tracking-poll graph of the
// graph panel, and the one-line race summary of the region title.

#include <cmath>
#include <vector>

#include "data/ElectionEvent.h"
#include "data/Leader.h"
#include "data/Party.h"
#include "data/Player.h"
#include "data/PollData.h"
#include "data/PoliticalUnit.h"
#include "data/Seats.h"
#include "game/GameXml.h"
#include "platform/Bitmap.h"
#include "screens/Graphing.h"
#include "screens/MainForm.h"
#include "util/Numbers.h"

namespace {

constexpr int AllLevels = 4;
constexpr TColor Navy = 0x800000;

// Rounds to one decimal before FormatSignedNumber adds the sign, so 12.46 is shown from 12.5.
std::string signedText(double value)
{
    return FormatSignedNumber(RoundToDecimals(value, 1), false, "");
}

// The plotted y is the value truncated toward zero, while the label keeps one decimal: 47.86 gives
// y 47 and value 47.9.
TGraphPoint pointOf(int x, double value)
{
    TGraphPoint point;
    point.x = x;
    point.y = static_cast<int>(value);
    point.value = RoundToDecimals(value, 1);
    return point;
}

}  // namespace

// One character per step from first to last, fill up to and including filled and "-" after: filled
// 3, first 1, last 5 and fill "#" give "[###--]". A first above last gives "[]".
std::string TmainForm::MakeTextBar(int filled, int first, int last, const std::string& fill)
{
    std::string text = "[";
    for (int i = first; i <= last; ++i)
        text += i <= filled ? fill : "-";
    return text + "]";
}

// Any mode other than 0 becomes 0. The panels are marked dirty after the map refresh and before
// RefreshPanels runs.
void TmainForm::GraphButtonClick(Control*)
{
    graphMode = graphMode == 0 ? 1 : 0;
    RefreshMap();
    panelsDirty = 1;
    RefreshPanels();
    RedrawScreen();
}

void TmainForm::BuildGraphBitmap()
{
    // Without a game or a current player, graphBitmap is left as it was.
    if (!game || !currentPlayer)
        return;
    TGraphing graph;
    // The graph fills GraphShape's inside, one pixel in from each edge, so its background is cut
    // from the complete image at that same place. An empty image skips the copy.
    platform::Bitmap background(GraphShape->Width - 2, GraphShape->Height - 2);
    const platform::Bitmap& full = GraphBackgroundCompleteImage->Picture;
    const int left = GraphShape->Left + 1;
    const int top = GraphShape->Top + 1;
    if (full.Width() > 0 && full.Height() > 0)
        background.canvas().CopyRect(0, 0, background.Width(), background.Height(), full, left, top,
                                     left + background.Width(), top + background.Height());
    std::vector<TPollData*> polls;
    for (int i = 0; i < currentPlayer->GetPollHistoryCount(); ++i)
        polls.push_back(currentPlayer->GetPollFromHistory(i));
    std::vector<TPlayer*> players;
    for (int i = 0; i < game->getPlayerCount(); ++i)
        players.push_back(game->getPlayer(i));
    DrawTrackingPollGraph(graphBitmap, background, graph, polls, selectedUnit, players, 20, "MS Sans Serif",
                          graphMode == 1);
}

void TmainForm::DrawTrackingPollGraph(platform::Bitmap& destination, const platform::Bitmap& background,
                                      TGraphing& graph, const std::vector<TPollData*>& polls, TPoliticalUnit* unit,
                                      const std::vector<TPlayer*>& players, int /*fontSize*/,
                                      const std::string& fontName, bool seatsMode)
{
    // The background is copied first, so every early return still leaves destination holding it.
    destination.Assign(background);
    // Without a poll there is nothing to draw over the background.
    if (polls.empty() || !game)
        return;
    graph.Width = destination.Width();
    graph.Height = destination.Height();
    graph.XMinimum = 0;
    // Each poll i is plotted at x = i + 1, and there is one more division than there are polls.
    graph.XMaximum = game->daysToElectionFrom(0);
    graph.XDivisions = static_cast<int>(polls.size()) + 1;
    graph.YMinimum = 0;
    // Seats mode scales y to the newest poll's GetSeats for the unit with no leader given.
    graph.YMaximum = seatsMode ? polls.back()->GetSeats(nullptr, unit) : 100;
    graph.YDivisions = 10;
    graph.TopMargin = 30;
    graph.LeftMargin = 20;
    graph.BottomMargin = 20;
    graph.RightMargin = 60;
    graph.XCaption = "";
    graph.YCaption = "";
    graph.GridColor = Navy;
    graph.AxisColor = Navy;
    graph.ShowXLabels = false;
    graph.ShowYLabels = false;
    graph.Title = "Tracking Poll (" + (seatsMode ? game->seatWord + "s" : std::string("%s")) + "), " +
                  daysLeftLabel->Caption();

    // Lines follow player order, and players without a leader get no line. A leader without a
    // party draws in colour 0.
    for (TPlayer* player : players) {
        if (!player || !player->leader)
            continue;
        TGraphLine& line = graph.AddLine();
        line.Color = player->leader->party ? player->leader->party->mediumColour : 0;
        for (size_t i = 0; i < polls.size(); ++i) {
            const TPollData* poll = polls[i];
            const double value = seatsMode ? poll->CountSeatsByStatus(player, unit, 1, true)
                                           : poll->GetPercent(player->leader.get(), unit, AllLevels, -1);
            line.AddPoint(pointOf(static_cast<int>(i) + 1, value));
        }
    }
    // The white line is added after every player line. Each point is the poll's status-0 seat
    // count with no player, or its GetPercentOfTotal for the unit.
    TGraphLine& undecided = graph.AddLine();
    undecided.Color = 0xFFFFFF;
    for (size_t i = 0; i < polls.size(); ++i) {
        const TPollData* poll = polls[i];
        const double value =
            seatsMode ? poll->CountSeatsByStatus(nullptr, unit, 0, false) : poll->GetPercentOfTotal(unit, -1);
        undecided.AddPoint(pointOf(static_cast<int>(i) + 1, value));
    }

    // The graph is drawn on its own bitmap, then laid over destination with its transparent
    // colour, so the background shows wherever the graph leaves that colour.
    platform::Bitmap drawn;
    graph.Draw(&drawn, fontName);
    drawn.Transparent = true;
    drawn.SetTransparentColor(0xFF00FF);
    destination.canvas().Draw(0, 0, drawn);
}

std::string TmainForm::RaceSummaryText(TColor& color)
{
    // The colour is set before any check and nothing below changes it, so every path returns
    // white.
    color = 0xFFFFFF;
    TPollData* poll = GetDisplayedPoll();
    if (!game || !selectedUnit || !poll)
        return "";
    const TSeats* record = poll->GetUnitRecord(selectedUnit);
    if (!record)
        return "";
    std::string text;
    // A nonzero count adds the seats in play. With seatWord "Seat", 300 seats in the general
    // election event (0 without one) and 120 counted, the text starts "Seats in play: 180 - ".
    const int decided = selectedUnit->CountUnitsWithFlag(true, nullptr);
    if (decided != 0) {
        const TElectionEvent* general = selectedUnit->GetElectionEventForParty(nullptr);
        const int total = general && general->seats ? general->seats->numberOfSeats : 0;
        text += game->seatWord + "s" + " in play: " + std::to_string(total - decided) + " - ";
    }
    text += "Total = " + std::to_string(record->numberOfSeats);
    if (selectedUnit == game->getRootUnit())
        text += ", Majority = " + std::to_string(record->GetMajority());
    text += ", ";
    std::vector<TLeader*> leaders;
    record->GetLeaders(leaders);
    // Anything but exactly one non-null leader reads as a tie.
    if (leaders.size() != 1 || !leaders[0]) {
        text += "Tie!";
    } else {
        const TLeader* first = leaders[0];
        const TLeader* second = record->GetCandidateAtRank(2);
        // The lead is counted against the rank-2 candidate, or against nothing when there is none:
        // 150 seats against 120 gives 30.
        const int lead = record->GetSeats(first) - (second ? record->GetSeats(second) : 0);
        text += (first->party ? first->party->abbreviation : std::string()) + " " + signedText(lead);
    }
    return text;
}
