// The strategic overview's table: one row per seat of the page with the viewed player's figures
// in the columns under the view buttons, and the scroll bar beside it.

#include "data/campaign/AdBox.h"
#include "data/units/Ballot.h"
#include "data/units/ElectionEvent.h"
#include "data/Leader.h"
#include "data/units/PartyOnBallot.h"
#include "data/Player.h"
#include "data/units/PoliticalUnit.h"
#include "data/units/PoliticalUnitDescription.h"
#include "data/units/PoliticalUnitIssues.h"
#include "data/units/PollData.h"
#include "data/units/Seats.h"
#include "game/GameXml.h"
#include "screens/analysis/StrategicForm.h"
#include "screens/toolkit/ToolkitText.h"
#include "util/Numbers.h"

namespace {

const FontSpec kTableFont{"Tahoma", 8, 0xFFFFFF, false, false};
constexpr TColor kWhite = 0xFFFFFF;
constexpr TColor kGrey = 0x808080;
constexpr TColor kRed = 0x0000FF;
constexpr TColor kBlue = 0xFF0000;
constexpr TColor kNavy = 0x800000;
constexpr TColor kAqua = 0xFFFF00;
constexpr TColor kBlack = 0x000000;

}  // namespace

// The table's edges follow the TableShape control, so moving that control in the layout moves
// every row frame.
int TStrategicForm::TableLeft() const { return TableShape->Left; }
int TStrategicForm::TableRight() const { return TableShape->Left + TableShape->Width; }
// Rows start 8 pixels below the row of view buttons, whose top is taken from the alphabetical
// button.
int TStrategicForm::FirstRowTop() const { return AlphabeticalButton->Top + AlphabeticalButton->Height + 8; }
int TStrategicForm::NameColumnX() const { return TableLeft() + 4; }
// The status marker is 10 pixels wide, so it ends 4 pixels left of the closest-races button.
int TStrategicForm::MarkerX() const { return ClosestButton->Left - 14; }

TStrategicForm::Cell TStrategicForm::MarginCell(double margin)
{
    // The cast truncates toward zero: 3.7 gives "+3%", -2.9 gives "-2%", and 0.4 gives "0%" with
    // no sign because m is 0.
    const int m = static_cast<int>(margin);
    return {(m > 0 ? "+" : "") + std::to_string(m) + "%", kWhite};
}

TStrategicForm::Cell TStrategicForm::YesArrowNoCell(bool on, bool underWay)
{
    // An operation that is on takes precedence over one under way; the arrow marks one that has
    // started but is not yet on.
    if (on)
        return {"Yes", kWhite};
    if (underWay)
        return {"->", kWhite};
    return {"No", kGrey};
}

TStrategicForm::Cell TStrategicForm::MomentumCell(double score)
{
    // The score is rounded to one decimal, and a negative score is drawn in red.
    return {FormatSignedNumber(RoundToDecimals(score, 1), false, ""), score < 0 ? kRed : kWhite};
}

TStrategicForm::Cell TStrategicForm::GroundCell(int level, bool building)
{
    // While building, the level is shown with the arrow in white even at level 0; otherwise level
    // 0 is grey.
    if (building)
        return {std::to_string(level) + " (->)", kWhite};
    return {std::to_string(level), level != 0 ? kWhite : kGrey};
}

TStrategicForm::Cell TStrategicForm::PlatformCell(double distance)
{
    return {FormatGeneralNumber(RoundToDecimals(distance, 1)), kWhite};
}

TStrategicForm::Cell TStrategicForm::AdsCell(int count)
{
    return {std::to_string(count), count > 0 ? kWhite : kGrey};
}

std::string TStrategicForm::EmptyViewText() const
{
    // Only the targeting and polling views have an empty-table line; every other view returns an
    // empty string, so nothing shows.
    if (view == Targeted)
        return "We aren't targeting any yet.";
    if (view == Polling)
        return "We aren't polling any yet.";
    return "";
}

std::string TStrategicForm::RowName(TPoliticalUnit* seat) const
{
    // A seat's description name is used before its own name.
    std::string name = seat->GetDescription() ? seat->GetDescription()->name : seat->name;
    const TPoliticalUnit* root = game->getRootUnit();
    const TPoliticalUnit* parent = seat->GetParent();
    // The parent's abbreviation is added only below the regional level: the seat's parent must not
    // be the root, and the listed unit's parent must not be the root either.
    if (parent && parent != root && listedUnit->GetParent() != root && parent->GetDescription())
        name += " (" + parent->GetDescription()->abbreviation + ")";
    return name;
}

int TStrategicForm::ScrollThumbTop() const
{
    const int y1 = PreviousButton->Top + PreviousButton->Height + 5;
    const int y2 = NextButton->Top - 5;
    const int seats = listedUnit ? listedUnit->GetFundamentalUnitCount() : 0;
    // This rounds up. For example, 45 seats at 20 a page make 3 pages. The count comes from the
    // listed unit's seats, not from rows.size().
    const int pages = (seats + rowsPerPage - 1) / rowsPerPage;
    // A listed unit without a seat has no page to show.
    if (pages == 0)
        return -1;
    const int page = firstRow / rowsPerPage;
    const int top = y1 + 5;
    const int bottom = y2 - 5 - 5;
    const double step = static_cast<double>(bottom - top) / pages;
    // The thumb sits at the middle of its page's slice of the track. For example, with y1 = 100
    // and y2 = 400, the track runs from 105 to 390, so the step for 3 pages is 95. Page 1 then
    // gives 105 + 2*95 - 47.5 = 247.5, which becomes 247.
    return static_cast<int>(top + (page + 1) * step - 0.5 * step);
}

void TStrategicForm::paintContent()
{
    // Both parts draw into the back buffer, and the table is drawn before the scroll bar.
    platform::Canvas& canvas = backBuffer.canvas();
    DrawTable(canvas);
    DrawScrollBar(canvas);
}

void TStrategicForm::DrawTable(platform::Canvas& canvas)
{
    canvas.brush.style = platform::BrushStyle::Clear;
    canvas.font = kTableFont;
    canvas.pen.width = 1;
    TLeader* leader = viewedLeader();
    TPollData* poll = viewedPoll();
    const int y0 = FirstRowTop();
    const int nameX = NameColumnX();
    const int markerX = MarkerX();
    // Long names are cut with "..." so they end 5 pixels before the marker.
    const int nameLimit = markerX - nameX - 5;
    auto text = [&canvas](int x, int y, const Cell& cell) {
        canvas.brush.style = platform::BrushStyle::Clear;
        canvas.font.color = cell.color;
        canvas.TextOut(x, y, cell.text);
    };
    // The frame starts 2 pixels above the text and covers one row height, which outlines slot k of
    // the page.
    auto frame = [&](int k, TColor colour) {
        const int y = y0 + k * rowHeight;
        canvas.brush.style = platform::BrushStyle::Clear;
        canvas.pen.color = colour;
        canvas.pen.style = platform::PenStyle::Solid;
        canvas.Rectangle(TableLeft(), y - 2, TableRight(), y + rowHeight - 1);
    };
    const int count = static_cast<int>(rows.size());
    // Only the current page is drawn, ending early on a short last page.
    for (int r = firstRow; r < firstRow + rowsPerPage && r < count; ++r) {
        TPoliticalUnit* seat = rows[static_cast<std::size_t>(r)];
        const int k = r - firstRow;
        const int y = y0 + k * rowHeight;
        frame(k, kBlue);
        canvas.font = kTableFont;
        text(nameX, y, {FitTextToWidth(RowName(seat), "...", nameLimit, canvas.font.name, canvas.font.size), kWhite});
        const std::string number = std::to_string(r + 1) + ".";
        // The row number is right-aligned 10 pixels left of the name column.
        text(nameX - canvas.TextWidth(number) - 10, y, {number, kWhite});

        // Without a poll, the status is 0 and there is no leading party, and the marker takes the
        // colour that GetStatusColor gives for that.
        const int status = poll ? poll->GetRaceStatus(seat, 0, nullptr) : 0;
        const TParty* first = poll ? poll->GetPartyAtRank(1, seat) : nullptr;
        canvas.brush.style = platform::BrushStyle::Solid;
        canvas.brush.color = static_cast<TColor>(TPollData::GetStatusColor(status, first));
        canvas.pen.color = kBlack;
        canvas.RoundRect(markerX, y + 2, markerX + 10, y + 12, 5, 5);

        const int marginX = ClosestButton->Left + 10;
        const TElectionEvent* general = seat->GetElectionEventForParty(nullptr);
        // In an off-year seat only the holder is shown, and the rest of the row is skipped. If the
        // winner has no party or ballot entry, "x - " is still drawn with a blank name.
        if (general && general->offYear) {
            // The seat's holder: the candidate ranked first by seats in that election, if any.
            std::string holder;
            const TSeats* result = general->seats;
            const TLeader* winner = result ? result->GetCandidateAtRank(1) : nullptr;
            if (winner && winner->party && general->ballot)
                if (const TPartyOnBallot* held = general->ballot->GetPartyOnBallot(winner->party))
                    holder = held->candidateName;
            if (winner)
                text(marginX, y, {"x - " + holder, kWhite});
            continue;
        }
        // Without a poll or a leader, the margin shows "0%".
        text(marginX, y, MarginCell(poll && leader ? poll->GetMargin(leader, seat) : 0.0));
        const TPoliticalUnitIssues* issues = seat->GetIssues();
        const double score = issues && leader ? issues->GetScore(leader) : 0.0;
        text(MomentumButton->Left + 10, y, MomentumCell(score));
        text(PlatformButton->Left + 10, y, PlatformCell(PlatformDistance(seat)));
        const AdBox* ads = viewedPlayer ? viewedPlayer->GetAdBox() : nullptr;
        text(AdsButton->Left + 10, y, AdsCell(ads ? ads->CountAdsRunningInUnit(seat) : 0));
        // A seat where the party has no ballot entry has nothing in the entry's columns.
        if (const TPartyOnBallot* entry = BallotEntry(seat)) {
            text(TargetedButton->Left + 10, y, YesArrowNoCell(entry->targeted, entry->targeting));
            text(GroundButton->Left + 10, y, GroundCell(entry->groundLevel, entry->groundBuilding));
            text(PollingButton->Left + 10, y, YesArrowNoCell(entry->pollingActive, entry->pollingSetUp));
        }
    }
    // The empty-view line goes on the second row slot.
    if (count == 0)
        text(nameX, y0 + rowHeight, {EmptyViewText(), kWhite});
    // The hover frame is drawn last, so its white outline covers that slot's blue frame.
    if (hoverSlot != -1)
        frame(hoverSlot, kWhite);
}

void TStrategicForm::DrawScrollBar(platform::Canvas& canvas)
{
    // The track is 10 pixels wide and fills the gap between the previous and next page buttons.
    const int x1 = PreviousButton->Left + 2;
    const int y1 = PreviousButton->Top + PreviousButton->Height + 5;
    const int x2 = x1 + 10;
    const int y2 = NextButton->Top - 5;
    canvas.pen.style = platform::PenStyle::Solid;
    canvas.pen.color = kNavy;
    canvas.brush.style = platform::BrushStyle::Solid;
    canvas.brush.color = kBlue;
    canvas.RoundRect(x1, y1, x2, y2, 10, 10);
    const int c = ScrollThumbTop();
    // When there is no thumb position, only the track is drawn.
    if (c < 0)
        return;
    canvas.pen.color = kAqua;
    canvas.brush.color = kAqua;
    // The thumb is 5 pixels tall and sits 1 pixel inside each side of the track.
    canvas.Rectangle(x1 + 1, c, x2 - 1, c + 5);
}
