// The race in the selected unit as the main screen pictures it: the tracking-poll graph of the
// graph panel, and the one-line race summary of the region title.

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "data/units/ElectionEvent.h"
#include "data/Leader.h"
#include "data/Party.h"
#include "data/Player.h"
#include "data/units/PollData.h"
#include "data/units/PoliticalUnit.h"
#include "data/units/Seats.h"
#include "game/GameXml.h"
#include "platform/drawing/Bitmap.h"
#include "platform/drawing/Canvas.h"
#include "screens/toolkit/Graphing.h"
#include "screens/main/MainForm.h"
#include "screens/toolkit/ToolkitText.h"
#include "util/Numbers.h"

namespace {

// Passed as the level argument of GetPercent for every player line of the percent graph.
constexpr int AllLevels = 4;
// The seat bar's figures keep this far apart, and shrink no further to fit their row.
constexpr int SeatFigureGap = 3;
constexpr int SmallestSeatFigureSize = 6;
// Used for the graph's grid and axis and for the outline of every seat bar segment.
constexpr TColor Navy = 0x800000;

// The value is rounded to one decimal before it is formatted with its sign, so 3.46 is shown as
// 3.5; used for every change figure and for the lead in the race summary.
std::string signedText(double value)
{
    return FormatSignedNumber(RoundToDecimals(value, 1), false, "");
}

// The plotted y is truncated while the label keeps one decimal: 3.46 is drawn at 3 and labelled
// 3.5.
TGraphPoint pointOf(int x, double value)
{
    TGraphPoint point;
    point.x = x;
    point.y = static_cast<int>(value);
    point.value = RoundToDecimals(value, 1);
    return point;
}

}  // namespace

// One character per index from first to last inclusive, the fill up to filled and "-" after:
// filled 3, first 1, last 5, fill "#" gives "[###--]"; first above last gives "[]".
std::string TmainForm::MakeTextBar(int filled, int first, int last, const std::string& fill)
{
    std::string text = "[";
    for (int i = first; i <= last; ++i)
        text += i <= filled ? fill : "-";
    return text + "]";
}

void TmainForm::GraphButtonClick(Control*)
{
    // Any non-zero mode becomes 0 and 0 becomes 1; BuildGraphBitmap reads mode 1 as the seats
    // graph.
    graphMode = graphMode == 0 ? 1 : 0;
    RefreshMap();
    // Set before RefreshPanels so the panels are redrawn with the other graph.
    panelsDirty = 1;
    RefreshPanels();
    RedrawScreen();
    update();
}

void TmainForm::BuildGraphBitmap()
{
    if (!game || !currentPlayer)
        return;
    TGraphing graph;
    // The background is cut from the complete graph background at the shape's inner rectangle, one
    // pixel inside its border; when that picture is empty, the new bitmap is used as it is.
    platform::Bitmap background(GraphShape->Width - 2, GraphShape->Height - 2);
    const platform::Bitmap& full = GraphBackgroundCompleteImage->Picture;
    const int left = GraphShape->Left + 1;
    const int top = GraphShape->Top + 1;
    if (full.Width() > 0 && full.Height() > 0)
        background.canvas().CopyRect(0, 0, background.Width(), background.Height(), full, left, top,
                                     left + background.Width(), top + background.Height());
    // The current player's poll history in history order; each poll becomes one x position.
    std::vector<TPollData*> polls;
    for (int i = 0; i < currentPlayer->GetPollHistoryCount(); ++i)
        polls.push_back(currentPlayer->GetPollFromHistory(i));
    // Null players are kept here; DrawTrackingPollGraph skips them.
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
    // The background is copied first, so the destination is still valid on the early return.
    destination.Assign(background);
    // Without a poll there is nothing to draw over the background.
    if (polls.empty() || !game)
        return;
    graph.Width = destination.Width();
    graph.Height = destination.Height();
    graph.XMinimum = 0;
    // Points are placed at x = 1..number of polls, with one more division than polls.
    graph.XMaximum = game->daysToElectionFrom(0);
    graph.XDivisions = static_cast<int>(polls.size()) + 1;
    graph.YMinimum = 0;
    // In seats mode the scale tops out at the newest poll's total for the unit, the same total the
    // seat bar divides its width by.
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
    graph.Title = "Tracking Poll (" + (seatsMode ? game->seatWord + "s" : std::string("%")) + "), " +
                  daysLeftLabel->Caption();

    // In seats mode each poll's leaves are counted once for every line.
    std::vector<TPollData::LeadingSeats> seats;
    // The tallies are parallel to polls and read only in seats mode.
    if (seatsMode)
        for (const TPollData* poll : polls)
            seats.push_back(poll->CountSeatsByLeadingParty(unit));
    for (TPlayer* player : players) {
        if (!player || !player->leader)
            continue;
        TGraphLine& line = graph.AddLine();
        // A leader without a party gets colour 0.
        line.Color = player->leader->party ? player->leader->party->mediumColour : 0;
        for (size_t i = 0; i < polls.size(); ++i) {
            // Seats mode plots the party's kEdge tally from that poll; percent mode plots the
            // leader's percent in the unit.
            const double value = seatsMode ? seats[i].Of(player->leader->party, TPollData::kEdge, true)
                                           : polls[i]->GetPercent(player->leader.get(), unit, AllLevels, -1);
            line.AddPoint(pointOf(static_cast<int>(i) + 1, value));
        }
    }
    // The last line is white: the tied seats in seats mode, or GetPercentOfTotal of the unit
    // otherwise.
    TGraphLine& undecided = graph.AddLine();
    undecided.Color = 0xFFFFFF;
    for (size_t i = 0; i < polls.size(); ++i) {
        const double value = seatsMode ? seats[i].tied : polls[i]->GetPercentOfTotal(unit, -1);
        undecided.AddPoint(pointOf(static_cast<int>(i) + 1, value));
    }

    platform::Bitmap drawn;
    graph.Draw(&drawn, fontName);
    // Magenta is made transparent so only the lines and text cover the background.
    drawn.Transparent = true;
    drawn.SetTransparentColor(0xFF00FF);
    destination.canvas().Draw(0, 0, drawn);
}

std::string TmainForm::RaceSummaryText(TColor& color)
{
    // The colour is set before any return, so the caller always gets white even when the text is
    // empty.
    color = 0xFFFFFF;
    TPollData* poll = GetDisplayedPoll();
    // Empty text when there is no game, unit, displayed poll or record for the unit.
    if (!game || !selectedUnit || !poll)
        return "";
    const TSeats* record = poll->GetUnitRecord(selectedUnit);
    if (!record)
        return "";
    std::string text;
    const int decided = selectedUnit->CountUnitsWithFlag(true, nullptr);
    if (decided != 0) {
        const TElectionEvent* general = selectedUnit->GetElectionEventForParty(nullptr);
        const int total = general && general->seats ? general->seats->numberOfSeats : 0;
        // With the general election's 50 seats and 12 decided units, "in play" shows 38; a missing
        // election or seat record counts as 0 seats.
        text += game->seatWord + "s" + " in play: " + std::to_string(total - decided) + " - ";
    }
    text += "Total = " + std::to_string(record->numberOfSeats);
    // The majority is shown only for the root unit.
    if (selectedUnit == game->getRootUnit())
        text += ", Majority = " + std::to_string(record->GetMajority());
    text += ", ";
    std::vector<TLeader*> leaders;
    record->GetLeaders(leaders);
    // Zero or several leaders, or a null one, are reported as a tie.
    if (leaders.size() != 1 || !leaders[0]) {
        text += "Tie!";
    } else {
        const TLeader* first = leaders[0];
        const TLeader* second = record->GetCandidateAtRank(2);
        // The lead is against the second-ranked candidate, or against 0 when there is none: 30
        // against 22 shows the party abbreviation and a signed 8.
        const int lead = record->GetSeats(first) - (second ? record->GetSeats(second) : 0);
        text += (first->party ? first->party->abbreviation : std::string()) + " " + signedText(lead);
    }
    return text;
}

namespace {
void drawSeatBar(TmainForm& form, platform::Bitmap& work);
}

// The seat bar: the players' seats by how safe they are, the safest at the outer ends, the tied
// seats in the middle; counts and changes against the comparison poll below each part.
void TmainForm::DrawSeatPicture()
{
    // Cleared first so the recorded figures match what is drawn, and are empty when there is no
    // game.
    seatBarTexts.clear();
    SeatsImage->Picture.SetSize(SeatsImage->Width, SeatsImage->Height);
    if (!game)
        return;
    platform::Bitmap work;
    // The bar is drawn in background coordinates; the copy is enlarged when it does not cover the
    // picture's rectangle, so the CopyRect below reads inside it.
    work.Assign(backgroundImage->Picture);
    if (work.Width() < SeatsImage->Left + SeatsImage->Width || work.Height() < SeatsImage->Top + SeatsImage->Height)
        work.SetSize(std::max(work.Width(), SeatsImage->Left + SeatsImage->Width),
                     std::max(work.Height(), SeatsImage->Top + SeatsImage->Height));
    drawSeatBar(*this, work);
    SeatsImage->Picture.canvas().CopyRect(0, 0, SeatsImage->Width, SeatsImage->Height, work, SeatsImage->Left,
                                          SeatsImage->Top, SeatsImage->Left + SeatsImage->Width,
                                          SeatsImage->Top + SeatsImage->Height);
}

namespace {

// Safe is the kCountry tally, lean joins kSolid and kAhead, edge is kEdge.
struct SeatCounts {
    int safe = 0;
    int lean = 0;
    int edge = 0;
    int Total() const { return safe + lean + edge; }
};

SeatCounts countSeats(const TPollData::LeadingSeats& seats, const TPlayer* player)
{
    // The player must have a leader; drawSeatBar only passes players whose leader and party are
    // set.
    const TParty* party = player->leader->party;
    SeatCounts counts;
    counts.safe = seats.Of(party, TPollData::kCountry, false);
    counts.lean = seats.Of(party, TPollData::kSolid, false) + seats.Of(party, TPollData::kAhead, false);
    counts.edge = seats.Of(party, TPollData::kEdge, false);
    return counts;
}

void drawSeatBar(TmainForm& form, platform::Bitmap& work)
{
    TGameXml* game = form.game.get();
    TPollData* poll = form.GetDisplayedPoll();
    TPoliticalUnit* unit = form.selectedUnit;
    if (!poll || !unit || !form.currentPlayer)
        return;
    const TPlayer* current = form.currentPlayer;
    // Changes are against the second-newest poll of the history; with one poll or none the
    // displayed poll is compared with itself, so every change is 0.
    const TPollData* compare = current->GetPollHistoryCount() > 1
                                   ? current->GetPollFromHistory(current->GetPollHistoryCount() - 2)
                                   : poll;
    const int total = poll->GetSeats(nullptr, unit);
    // This return also keeps perSeat from dividing by zero.
    if (total <= 0)
        return;

    // Both polls' leaves are counted once for every player.
    const TPollData::LeadingSeats seatsNow = poll->CountSeatsByLeadingParty(unit);
    const TPollData::LeadingSeats seatsBefore = compare->CountSeatsByLeadingParty(unit);

    TNumberList<int> order;
    for (int i = 0; i < game->getPlayerCount(); ++i) {
        TPlayer* player = game->getPlayer(i);
        if (player && player->leader && player->leader->party)
            order.Add(player->leader->party->seatsDisplayPosition, player);
    }
    // The tied segment goes before the first party with a display position above zero, so parties
    // at zero or below make up the left side; if no party is above zero, the tied segment is not
    // drawn.
    order.Sort(1);

    platform::Canvas& canvas = work.canvas();
    const Control& shape = *form.SeatsShape;
    // A 400-pixel shape and 100 seats give 4 pixels a seat, so a 12-seat part is 48 pixels wide.
    const double perSeat = static_cast<double>(shape.Width) / total;
    const int top = shape.Top;
    const int bottom = shape.Top + shape.Height;
    const int imageLeft = form.SeatsImage->Left;
    const int imageRight = form.SeatsImage->Left + form.SeatsImage->Width;
    double x = shape.Left;

    // The figures are gathered by row and written once the bar is drawn: each is centred on its
    // place as far as its neighbours allow (thin segments side by side would print over each
    // other), inside the picture's width, a point smaller when a row is too full.
    std::map<int, std::vector<std::pair<double, std::string>>> rows;
    // Figures are grouped by their y; each row is spread and written after all segments are drawn.
    auto centredText = [&](double centre, int y, const std::string& text) { rows[y].push_back({centre, text}); };
    // Zero widths draw nothing; the caller always advances x itself.
    auto segment = [&](double width, TColor fill) {
        if (width <= 0)
            return;
        canvas.pen.color = Navy;
        canvas.brush.color = fill;
        canvas.RoundRect(static_cast<int>(x), top, static_cast<int>(x + width), bottom, 5, 5);
    };

    bool tiedDrawn = false;
    for (int k = 0; k < order.Count(); ++k) {
        auto* player = static_cast<TPlayer*>(order.GetTag(k));
        const TParty* party = player->leader->party;
        if (!tiedDrawn && party->seatsDisplayPosition > 0) {
            tiedDrawn = true;
            const int tied = seatsNow.tied;
            const double width = tied * perSeat;
            segment(width, 0xFFFFFF);
            const int tiedBefore = seatsBefore.tied;
            // The tied segment gets no count, only its change, and only when it is non-empty and
            // changed.
            if (tied > 0 && tied != tiedBefore)
                centredText(x + width / 2, top + 18, signedText(tied - tiedBefore));
            x += width;
        }
        // Parties right of the tied segment draw edge, lean, safe, so the safest part is the
        // outermost at both ends.
        const bool rightSide = tiedDrawn;
        const SeatCounts now = countSeats(seatsNow, player);
        const SeatCounts before = countSeats(seatsBefore, player);
        const struct {
            int count;
            int previous;
            TColor colour;
        } left[] = {{now.safe, before.safe, static_cast<TColor>(party->darkColour)},
                    {now.lean, before.lean, static_cast<TColor>(party->mediumColour)},
                    {now.edge, before.edge, static_cast<TColor>(party->lightColour)}},
          right[] = {{now.edge, before.edge, static_cast<TColor>(party->lightColour)},
                     {now.lean, before.lean, static_cast<TColor>(party->mediumColour)},
                     {now.safe, before.safe, static_cast<TColor>(party->darkColour)}};
        const double start = x;
        for (const auto& part : rightSide ? right : left) {
            const double width = part.count * perSeat;
            segment(width, part.colour);
            // Parts with no seats get no figures, though a part that lost all its seats gets no
            // change figure either.
            if (part.count > 0) {
                centredText(x + width / 2, top + 3, std::to_string(part.count));
                centredText(x + width / 2, top + 18, signedText(part.count - part.previous));
            }
            x += width;
        }
        const int seats = now.Total();
        const int change = seats - before.Total();
        // A party that fell to zero seats still gets its bracket and change figure.
        if (seats != 0 || change != 0) {
            const int x0 = static_cast<int>(start);
            const int x1 = static_cast<int>(x);
            // The bracket spans b+17 to b+21 under the party's whole width, with its total at b+24
            // and its change at b+42.
            const int b = bottom + 15;
            canvas.pen.color = static_cast<TColor>(party->mediumColour);
            canvas.Polyline({QPoint(x0 + 1, b + 18), QPoint(x0 + 1, b + 21), QPoint(x1 - 1, b + 21), QPoint(x1 - 1, b + 17)});
            centredText((x0 + x1) / 2.0, b + 24, std::to_string(seats));
            centredText((x0 + x1) / 2.0, b + 42, signedText(change));
        }
    }

    // The clear brush prints the figures without background boxes; the solid brush is restored
    // after the rows.
    canvas.brush.style = platform::BrushStyle::Clear;
    for (const auto& [y, texts] : rows) {
        FontSpec font = canvas.font;
        font.color = 0xFFFFFF;
        std::vector<double> centres;
        for (const auto& text : texts)
            centres.push_back(text.first);
        RowPlacement placement;
        std::vector<int> widths;
        // Each row starts from the canvas font and shrinks a point at a time until SpreadAlongRow
        // fits it between the picture's edges; at the smallest size the last placement is used
        // even when it does not fit.
        for (;; --font.size) {
            widths.clear();
            for (const auto& text : texts)
                widths.push_back(CurrentTextMeasure().TextWidth(text.second, font));
            placement = SpreadAlongRow(centres, widths, imageLeft, imageRight, SeatFigureGap);
            if (placement.fits || font.size <= SmallestSeatFigureSize)
                break;
        }
        // The canvas font is restored after each row, so the next row starts from the same size.
        const FontSpec saved = canvas.font;
        canvas.font = font;
        for (size_t i = 0; i < texts.size(); ++i) {
            canvas.TextOut(placement.lefts[i], y, texts[i].second);
            const int height = CurrentTextMeasure().TextHeight(texts[i].second, font);
            // Each figure's rectangle, in background coordinates, uses the width measured at the
            // size it was written in.
            form.seatBarTexts.push_back({texts[i].second, QRect(placement.lefts[i], y, widths[i], height)});
        }
        canvas.font = saved;
    }
    canvas.brush.style = platform::BrushStyle::Solid;
}

}  // namespace
