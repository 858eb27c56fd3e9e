// What the constituency screen shows: the party table over the own poll, the status lines, the
// research, scandal, high-score and position lines, the offered commands, and the back buffer's
// drawings (strength icons, badges, race colour, list position bar and the poll graph).

#include <algorithm>
#include <cmath>

#include "data/campaign/AdBox.h"
#include "data/units/ElectionEvent.h"
#include "data/units/HQ.h"
#include "data/Leader.h"
#include "data/Parties.h"
#include "data/Party.h"
#include "data/units/PartyOnBallot.h"
#include "data/Player.h"
#include "data/units/PollData.h"
#include "data/units/PoliticalUnit.h"
#include "data/units/PoliticalUnitDescription.h"
#include "data/units/PoliticalUnitIssues.h"
#include "data/campaign/Research.h"
#include "data/events/Scandal.h"
#include "game/GameXml.h"
#include "screens/analysis/ConstituencyForm.h"
#include "screens/toolkit/Graphing.h"
#include "screens/toolkit/Toolkit.h"
#include "screens/toolkit/ToolkitText.h"
#include "util/Numbers.h"

namespace {

// Passed as the voter-group argument of every GetVotePercent call here, so each share, change and
// sort key counts all groups together.
constexpr int kAllVoterGroups = 4;
constexpr TColor kGrey = 0x808080;
constexpr TColor kRed = 0x0000FF;
constexpr TColor kStrengthNumberColour = 0xFF983C;

// The sign text for changes, momentum and high-score stakes; callers round to one decimal first
// where they need to.
std::string Signed(double x)
{
    return FormatSignedNumber(x, false, "");
}

// Prefers the description's name and falls back to the unit's own name when there is no
// description or its name is empty; a null unit gives an empty string.
std::string UnitName(const TPoliticalUnit* unit)
{
    if (!unit)
        return "";
    return unit->GetDescription() && !unit->GetDescription()->name.empty() ? unit->GetDescription()->name : unit->name;
}

// Takes no null unit; Redraw calls it only with a parent it has checked. Unlike UnitName, a
// description with an empty abbreviation gives an empty string, not the unit's name.
std::string UnitAbbreviation(const TPoliticalUnit* unit)
{
    return unit->GetDescription() ? unit->GetDescription()->abbreviation : unit->name;
}

// The game's own badge text: small white text centred on a button, above or below it.
void DrawBadge(platform::Canvas& canvas, const Control& button, const std::string& text, bool above)
{
    // The brush style and font are saved here and restored at the end, so the badge leaves the
    // canvas as the painting after it expects.
    const platform::BrushStyle brushStyle = canvas.brush.style;
    const FontSpec font = canvas.font;
    canvas.brush.style = platform::BrushStyle::Clear;
    canvas.font = FontSpec{"Times New Roman", 7, 0xFFFFFF, false, false};
    // Centred on the button: with Left 100, Width 40 and a text 20 wide, x is 100 + 20 - 10 = 110.
    const int x = button.Left + button.Width / 2 - canvas.TextWidth(text) / 2;
    const int y = above ? button.Top - canvas.TextHeight(text) - 2 : button.Top + button.Height + 2;
    canvas.TextOut(x, y, text);
    canvas.brush.style = brushStyle;
    canvas.font = font;
}

// In this file ShowHint true marks a control that is not offered, the same sense the direct
// ShowHint = true assignments use, so shown is inverted here.
void Show(Control* control, bool shown)
{
    control->ShowHint = !shown;
}

}  // namespace

// rowOffset scrolls the table: with rowOffset 2, row 0 shows the party at sorted index 2. An index
// past the list gives null, and callers treat that row as empty.
TParty* TConstituencyForm::RowParty(int r) const
{
    const int index = rowOffset + r;
    return index >= 0 && index < rowParties.Count() ? static_cast<TParty*>(rowParties.GetTag(index)) : nullptr;
}

// Splits the track between the two arrows into one equal step per seat and returns the middle of
// the step for unitIndex. With y1 100 and y2 200, top is 105 and bottom 190; five seats give a
// step of 17, so seat 0 sits at 105 + 17 - 8.5, truncated to 113. An empty list counts as one
// seat, so the division never sees zero.
int TConstituencyForm::ListMarkerTop() const
{
    const int y1 = PreviousButton->Top + PreviousButton->Height + 5;
    const int y2 = NextButton->Top - 5;
    const int n = std::max(1, static_cast<int>(unitList.size()));
    const int top = y1 + 5;
    const int bottom = y2 - 10;
    const double step = static_cast<double>(bottom - top) / n;
    return static_cast<int>(top + (unitIndex + 1) * step - step / 2);
}

// Aligns with row 0's shape, 5 pixels in from its right edge, whatever the label's own row.
void TConstituencyForm::placeRightAligned(Control& label)
{
    const Control& row = *rowShapes[0];
    label.Left = row.Left + row.Width - 5 - label.Width;
}

void TConstituencyForm::Redraw()
{
    // An index outside the list keeps the unit already shown; without a unit or player nothing
    // below is refreshed.
    if (unitIndex >= 0 && unitIndex < static_cast<int>(unitList.size()))
        unit = unitList[static_cast<std::size_t>(unitIndex)];
    if (!unit || !player)
        return;
    const TPollData* own = player->GetPrivatePoll();
    // The table's order is rebuilt on every redraw from the player's own poll; without that poll
    // every party gets 0 as its sort key.
    rowParties.Clear();
    const TParties* parties = game->getParties();
    for (int i = 0; parties && i < parties->GetCount(); ++i) {
        TParty* p = parties->GetParty(i);
        rowParties.Add(own ? own->GetVotePercent(p, unit, kAllVoterGroups, 1) : 0.0, p);
    }
    rowParties.Sort(1);

    std::string name = UnitName(unit);
    const TPoliticalUnit* upper = unit->GetParent();
    // A seat whose parent is not the root gets the parent's abbreviation in brackets after its
    // name.
    if (upper && upper != game->getRootUnit())
        name += " (" + UnitAbbreviation(upper) + ")";
    ChildNameLabel->SetCaption(name);

    // fillRows reads rowParties, so it must follow the sort above.
    fillRows();

    // The margin is truncated toward zero: 3.7 shows "+3%", -2.4 shows "-2%" (to_string gives the
    // minus), and 0 shows "0%".
    const int margin = own && player->leader ? static_cast<int>(own->GetMargin(player->leader.get(), unit)) : 0;
    PercentageAheadOrBehindLabel->SetCaption((margin > 0 ? "+" : "") + std::to_string(margin) + "%" +
                                             (Campaign().TwoPartyPreferred() ? ", 2PP" : ""));

    offerCommands();
    targetingLabel->SetCaption("");
    GroundHelpLabel->SetCaption("");
    barnstormingLabel->SetCaption("");
    barnstormingButton0->ShowHint = true;

    fillStatusLines();

    percentagesListed2PShape->ShowHint = true;
    Show(upButton0, rowOffset > 0);
    // The down arrow is judged by the game's player count against the rows shown from rowOffset.
    Show(downButton0, game->getPlayerCount() > rowOffset + RowCount);

    drawGraph();

    const HQ* hq = Campaign().CurrentHQ();
    const int total = hq ? hq->total : 0;
    // Without an HQ the line reads 0/0 CPs.
    const int free = hq ? hq->total - hq->used : 0;
    InfoLabel->SetCaption(std::to_string(free) + "/" + std::to_string(total) + " CPs Available, " +
                          game->currencySymbol + " " + FormatNumber(player->leader ? player->leader->funds : 0.0, 0));

    // The seat number is one-based: index 0 of 12 seats shows "Seat 1/12".
    SeatIdxLabel->SetCaption(UnitName(parentUnit) + ": " + "Seat " + std::to_string(unitIndex + 1) + "/" +
                             std::to_string(unitList.size()));
    placeRightAligned(*SeatIdxLabel);

    // The holder is the first player, in game order, whose party's entry here is the incumbent or
    // the incumbent party; there may be none.
    const TPlayer* holder = nullptr;
    for (int i = 0; i < game->getPlayerCount() && !holder; ++i) {
        const TPlayer* p = game->getPlayer(i);
        const TPartyOnBallot* entry = p && p->leader ? EntryOf(p->leader->party) : nullptr;
        if (entry && (entry->incumbent || entry->incumbentParty))
            holder = p;
    }
    const TLeader* top = own ? own->GetLeader(unit) : nullptr;
    // A gain shows when the poll's leader belongs to someone other than the holder; with no
    // holder, any leading candidate with a party counts as a gain.
    if (top && top->owner != holder && top->party) {
        WhoGainsLabel->SetCaption("Gain: " + top->party->abbreviation);
        WhoGainsLabel->SetFontColor(0xFFFFFF);
        placeRightAligned(*WhoGainsLabel);
    } else {
        WhoGainsLabel->SetCaption("");
    }

    // Both positions follow ChildNameLabel's Width, so they come after its caption is set above.
    ColourLabel->Left = ChildNameLabel->Left + ChildNameLabel->Width + 8;
    PercentageAheadOrBehindLabel->Left = ColourLabel->Left + 16;
}

void TConstituencyForm::fillRows()
{
    // Rows 0 to RowCount-1 hold parties; the extra label at index RowCount is the undecided line.
    for (int r = 0; r < RowCount; ++r)
        fillRow(r);
    const TPollData* own = player->GetPrivatePoll();
    const TPollData* previous = player->GetPreviousPoll();
    // Without a previous poll the current one stands in, so every change reads 0.
    if (!previous)
        previous = own;
    partyNameLabels[RowCount]->SetCaption("UND");
    const double undecided = own ? own->GetPercentOfTotal(unit, 0) : 0.0;
    shareLabels[RowCount]->SetCaption(std::to_string(static_cast<int>(undecided)) + "%");
    const double change = own ? own->GetPercentOfTotal(unit, 1) - previous->GetPercentOfTotal(unit, 1) : 0.0;
    changeLabels[RowCount]->SetCaption(Signed(RoundToDecimals(change, 1)));
}

void TConstituencyForm::fillRow(int r)
{
    const auto i = static_cast<std::size_t>(r);
    Control* const row[] = {partyNameLabels[i], shareLabels[i],    changeLabels[i],    watchlistLabels[i],
                            targetedLabels[i],  momentumLabels[i], candidateLabels[i], strengthLabels[i],
                            fundsLabels[i],     groundLabels[i],   platformLabels[i],  adsLabels[i]};
    // All twelve fields are blanked first, so a row that now has no party, or a party not running,
    // keeps nothing from the seat shown before.
    for (Control* label : row)
        label->SetCaption("");
    const TParty* p = RowParty(r);
    if (!p)
        return;
    partyNameLabels[i]->SetCaption(p->abbreviation);
    const TPartyOnBallot* entry = EntryOf(p);
    // A party that is not running, or has no entry in this seat, shows only its name in grey.
    if (!Running(p) || !entry) {
        partyNameLabels[i]->SetFontColor(kGrey);
        return;
    }
    partyNameLabels[i]->SetFontColor(p->mediumColour);

    Control* candidate = candidateLabels[i];
    const FontSpec& font = candidate->Font();
    // The candidate's name is cut to fit the space before the strength column, less 7 pixels; an
    // incumbent gets the "x - " prefix.
    candidate->SetCaption(FitTextToWidth((entry->incumbent ? "x - " : "") + entry->candidateName, " ...",
                                         strengthLabels[i]->Left - candidate->Left - 7, font.name, font.size));

    const TPollData* own = player->GetPrivatePoll();
    const TPollData* previous = player->GetPreviousPoll();
    if (!previous)
        previous = own;
    const double share = own ? own->GetVotePercent(p, unit, kAllVoterGroups, 0) : 0.0;
    shareLabels[i]->SetCaption(std::to_string(static_cast<int>(share)) + "%");
    const double change =
        own ? own->GetVotePercent(p, unit, kAllVoterGroups, 1) - previous->GetVotePercent(p, unit, kAllVoterGroups, 1)
            : 0.0;
    changeLabels[i]->SetCaption(Signed(RoundToDecimals(change, 1)));

    const std::string& money = game->currencySymbol;
    // Whole amounts, kept as decimals: without a cap what has been moved may pass 32 bits.
    const double cap = std::trunc(game->seatFunds.maxTransfer);
    const double done = std::trunc(entry->fundsTransferred);
    std::string funds = money + " " + FormatNumber(entry->funds, 0);
    // Without a cap there is no remainder to show.
    if (cap != -1)
        funds += " (" + money + " " + FormatNumber(cap - done, 0) + ")";
    fundsLabels[i]->SetCaption(funds);

    const TLeader* first = p->GetLeader();
    const TPoliticalUnitIssues* issues = unit->GetIssues();
    // Momentum is the unit's issue score for the party's first leader, 0 without issues or leader,
    // and shows in red when below zero.
    const double score = issues && first ? issues->GetScore(first) : 0.0;
    momentumLabels[i]->SetCaption(Signed(RoundToDecimals(score, 1)));
    momentumLabels[i]->SetFontColor(score < 0 ? kRed : 0xFFFFFF);

    groundLabels[i]->SetCaption(std::to_string(entry->groundLevel));
    groundLabels[i]->SetFontColor(entry->groundLevel != 0 ? activeColour : inactiveColour);
    targetedLabels[i]->SetCaption(entry->targeted ? "Y" : "N");
    targetedLabels[i]->SetFontColor(entry->targeted ? activeColour : inactiveColour);
    watchlistLabels[i]->SetCaption(entry->onWatchlist ? "Y" : "N");
    watchlistLabels[i]->SetFontColor(entry->onWatchlist ? activeColour : inactiveColour);
    strengthLabels[i]->SetCaption(std::to_string(entry->GetStrength()));

    // The platform and ads of a party whose first candidate no player runs any more are unknown.
    const TPlayer* owner = first ? first->owner : nullptr;
    if (owner) {
        // A unit without issues measures against 4.0; a spectrum position of 5.3 against a centre
        // of 4.0 shows 1.3.
        const double centre = issues ? issues->GetAverageCenter(true) : 4.0;
        platformLabels[i]->SetCaption(
            FormatGeneralNumber(RoundToDecimals(AbsDifference(game->getSpectrumPosition(owner), centre), 1)));
        const int ads = owner->GetAdBox() ? owner->GetAdBox()->CountAdsRunningInUnit(unit) : 0;
        adsLabels[i]->SetCaption(std::to_string(ads));
        adsLabels[i]->SetFontColor(ads != 0 ? activeColour : inactiveColour);
    }
}

void TConstituencyForm::offerCommands()
{
    // Each command is a pair of controls, an active and a deactivated one; exactly one of each
    // pair is offered.
    const TPartyOnBallot* entry = Entry();
    const bool running = Running(party) && entry;
    Show(TargetingButton, running);
    Show(TargetingDeactivatedButton, !running);
    // A targeting in place or under way can be cancelled even when the party no longer runs, as
    // long as it has an entry.
    Show(TargetingCancelButton, entry && (entry->targeted || entry->targeting));
    Show(GroundButton, running);
    // running already implies a non-null entry, so the dereference needs no check of its own.
    Show(GroundCancelButton, running && (entry->groundLevel != 0 || entry->groundBuilding));
    const double cap = std::trunc(game->seatFunds.maxTransfer);
    // A cap of -1 is no cap: transfers stay offered.
    const bool transfer = running && (cap == -1 || std::trunc(entry->fundsTransferred) < cap);
    Show(FundButton, transfer);
    Show(FundDeactivatedButton, !transfer);
    Show(PollingButton, true);
    Show(PollingCancelButton, entry && (entry->pollingActive || entry->pollingSetUp));
    const bool previous = unitIndex > 0;
    const bool next = unitIndex + 1 < static_cast<int>(unitList.size());
    Show(PreviousButton, previous);
    Show(PreviousOffButton, !previous);
    Show(NextButton, next);
    Show(NextOffButton, !next);
    // These four are hidden on every redraw.
    for (Control* never : {WatchlistButton, barnstormingButton0, GroundDeactivatedButton, PollingDeactivatedButton})
        never->ShowHint = true;
}

void TConstituencyForm::fillStatusLines()
{
    // Research of the seat.
    const TResearch* research = player->GetResearch();
    std::string insight;
    std::string scandal;
    if (research) {
        const int insights = research->CountCompletedInsights(unit);
        const int insightsUnderWay = research->CountInsightsUnderResearch(unit);
        // One insight done and two under way read "1 Insight (->)"; none done and one under way
        // read "0 Insights (->)".
        if (insights != 0 || insightsUnderWay != 0) {
            insight = std::to_string(insights) + " Insight" + (insights != 1 ? "s" : "");
            if (insightsUnderWay > 0)
                insight += " (->)";
        }
        const int scandals = research->CountCompletedOpponentResearch(unit);
        const int scandalsUnderWay = research->CountOpponentResearchUnderWay(unit);
        if (scandals != 0 || scandalsUnderWay != 0) {
            scandal = std::to_string(scandals) + " Scandal" + (scandals != 1 ? "s" : "") + " ready";
            // The leak hint or the leaking note follows only when at least one scandal is ready.
            if (scandals >= 1)
                scandal +=
                    research->HasReleasedScandal(unit) ? " (leaking)" : " (click Research button to leak scandal)";
            if (scandalsUnderWay > 0)
                scandal += " (->)";
        }
    }
    InsightLabel->SetCaption(insight);
    ScandalLabel->SetCaption(scandal);

    // Scandals playing in the seat.
    std::string local;
    // Every scandal set in this seat is listed, comma-separated, with its target's party and
    // level; a target without a party shows an empty abbreviation.
    for (const auto& s : game->getScandals()) {
        if (s->unit != unit)
            continue;
        if (!local.empty())
            local += ", ";
        const TParty* target = s->target && s->target->leader ? s->target->leader->party : nullptr;
        local += (target ? target->abbreviation : std::string()) + ", Level: " + std::to_string(s->power);
    }
    const TPartyOnBallot* entry = Entry();
    // The spinning note is added once, after the whole list, and only when there is a list.
    if (!local.empty() && entry && entry->spinningScandal)
        local += " (spinning)";
    if (!local.empty())
        local = "Scandals: " + local;
    LocalScandalsLabel->SetCaption(local);
    Show(SpinScandalButton, !local.empty());

    // High-score stakes, cut to the space left of the list arrows.
    std::string bonus;
    // The bonus lists other players' candidates whose entry carries a non-zero stake; the penalty
    // below is the own entry's stake negated, so a stake of 3 reads as -3.
    for (int i = 0; i < game->getPlayerCount(); ++i) {
        const TPlayer* other = game->getPlayer(i);
        if (other == player || !other || !other->leader)
            continue;
        const TPartyOnBallot* theirs = EntryOf(other->leader->party);
        if (!theirs || theirs->highscoreBonus == 0)
            continue;
        if (!bonus.empty())
            bonus += ", ";
        bonus += theirs->candidateName + " " + Signed(theirs->highscoreBonus);
    }
    if (!bonus.empty())
        bonus = "Highscore bonus (if defeat this candidate): " + bonus;
    std::string penalty;
    if (entry && entry->highscoreBonus != 0)
        penalty = "Highscore penalty (if own candidate defeated): " + entry->candidateName + " " +
                  Signed(-entry->highscoreBonus);
    // Each line is cut to end at PreviousOffButton's left edge, so no text runs under the list
    // arrows.
    auto fit = [this](Control* label, const std::string& text) {
        const FontSpec& font = label->Font();
        label->SetCaption(FitTextToWidth(text, "...", PreviousOffButton->Left - label->Left, font.name, font.size));
    };
    fit(HighscoreBonusesLabel, bonus);
    fit(HighscorePenaltiesLabel, penalty);

    // Where the candidates of the players beside the shown rows stand, in player order.
    std::string positions;
    for (int i = rowOffset; i < rowOffset + RowCount && i < game->getPlayerCount(); ++i) {
        const TPlayer* p = game->getPlayer(i);
        const TParty* theirParty = p && p->leader ? p->leader->party : nullptr;
        const TPartyOnBallot* theirs = EntryOf(theirParty);
        if (!theirs || !Running(theirParty) || theirs->position.empty())
            continue;
        if (!positions.empty())
            positions += ", ";
        positions += theirs->candidateName + " is " + theirs->position;
    }
    fit(PositionsLabel, positions);
}

void TConstituencyForm::drawGraph()
{
    TGraphing graph;
    // The background is 2 pixels smaller than GraphShape in each direction so it sits inside the
    // shape's border; it starts as a flat fill and is overwritten from the complete graph picture
    // when one was loaded.
    platform::Bitmap background(GraphShape->Width - 2, GraphShape->Height - 2, 0x510000);
    if (haveGraphPicture_) {
        // The source offset is GraphShape's position relative to the background image, so the
        // copied part matches what lies behind the graph.
        const int sx = GraphShape->Left - backgroundImage->Left;
        const int sy = GraphShape->Top - backgroundImage->Top;
        background.canvas().CopyRect(0, 0, background.Width(), background.Height(),
                                     GraphBackgroundCompleteImage->Picture, sx, sy, sx + GraphShape->Width,
                                     sy + GraphShape->Height);
    }
    std::vector<TPollData*> polls;
    for (int i = 0; i < player->GetPollHistoryCount(); ++i)
        polls.push_back(player->GetPollFromHistory(i));
    std::vector<TPlayer*> players;
    for (int i = 0; i < game->getPlayerCount(); ++i)
        players.push_back(game->getPlayer(i));
    // The result stays in graphBitmap, which paintContent copies; painting never redraws the graph
    // itself.
    Campaign().DrawTrackingPollGraph(graphBitmap, background, graph, polls, unit, players, 8, "MS Sans Serif", false);
}

void TConstituencyForm::paintLists()
{
    // Order matters: each list paints over the ones before it, so the labels come out on top.
    PaintImages(backBuffer, images);
    PaintPanels(backBuffer, panels);
    PaintImageButtons(backBuffer, imageButtons, imageButtonOnImages, imageButtonOffImages, imageButtonFlags);
    PaintHoverImageListIcons(backBuffer, iconButtons, iconButtonFlags, iconButtonOnImages, iconButtonOffImages);
    PaintLabels(backBuffer, labels);
}

void TConstituencyForm::paintContent()
{
    if (!unit || !player)
        return;
    paintStrengthIcons();
    paintBadges();
    paintColourSquare();
    paintListBar();
    // The graph goes in 1 pixel inside GraphShape, matching the 2-pixel-smaller background made in
    // drawGraph.
    backBuffer.canvas().Draw(GraphShape->Left + 1, GraphShape->Top + 1, graphBitmap);
}

void TConstituencyForm::paintStrengthIcons()
{
    platform::Canvas& canvas = backBuffer.canvas();
    const QImage& strip = iconsImage->Picture.Image();
    // The strip's top-left pixel is the transparent key for both cells.
    const TColor key = iconsImage->Picture.Pixel(0, 0);
    const QImage full = strip.copy(FullIconCell * IconSize, 0, IconSize, IconSize);
    const QImage empty = strip.copy(EmptyIconCell * IconSize, 0, IconSize, IconSize);
    for (int r = 0; r < RowCount; ++r) {
        const TParty* p = RowParty(r);
        const TPartyOnBallot* entry = EntryOf(p);
        if (!p || !entry || !Running(p))
            continue;
        const Control& label = *strengthLabels[static_cast<std::size_t>(r)];
        const int s = entry->GetStrength();
        const int top = label.Top + (label.Height - IconSize) / 2 - 1;
        // Five slots: a strength of 3 draws three full icons then two empty ones.
        for (int k = 0; k < 5; ++k)
            canvas.DrawKeyed(label.Left + IconSize * k, top, k < s ? full : empty, true, key);
        // Above five, the number itself is written 73 pixels right of the column, since the icons
        // stop at five.
        if (s > 5) {
            canvas.brush.style = platform::BrushStyle::Clear;
            canvas.font = label.Font();
            canvas.font.color = kStrengthNumberColour;
            canvas.TextOut(label.Left + 73, label.Top, std::to_string(s));
        }
    }
}

// Work under way puts its badge above the button and a finished state puts one below, so a button
// can carry two badges at once.
std::vector<TConstituencyForm::Badge> TConstituencyForm::Badges() const
{
    std::vector<Badge> badges;
    const TPartyOnBallot* entry = Entry();
    if (!entry)
        return badges;
    // Progress is counted against the scenario's own lengths; a built level against the top level.
    // A leader's head start may pass the whole length (the work is then done on the next day), and
    // the badge shows it as complete rather than as more days than there are.
    const auto progress = [](int done, int total) {
        // A head start of 7 days on a 5-day length shows "5/5".
        return std::to_string(std::min(done, total)) + "/" + std::to_string(total);
    };
    const int targetingTurns = game->targetedDistricts.turnsToCreate;
    const int groundTurns = game->groundOperations.turnsToCreate;
    if (entry->targeting)
        badges.push_back({TargetingButton, progress(entry->targetingProgress, targetingTurns), true});
    if (entry->groundBuilding)
        badges.push_back({GroundButton, progress(entry->groundProgress, groundTurns), true});
    if (entry->pollingSetUp)
        badges.push_back({PollingButton, progress(entry->pollingSetUpDays, 5), true});
    if (entry->targeted)
        badges.push_back({TargetingButton, "Yes", false});
    if (entry->pollingActive)
        badges.push_back({PollingButton, "Yes", false});
    if (entry->groundLevel > 0)
        badges.push_back({GroundButton, std::to_string(entry->groundLevel) + "/" + std::to_string(MaxGroundLevel), false});
    return badges;
}

void TConstituencyForm::paintBadges()
{
    platform::Canvas& canvas = backBuffer.canvas();
    for (const Badge& badge : Badges())
        DrawBadge(canvas, *badge.button, badge.text, badge.above);
}

void TConstituencyForm::paintColourSquare()
{
    const TPollData* own = player->GetPrivatePoll();
    const int status = own ? own->GetRaceStatus(unit, 0, nullptr) : TPollData::kTie;
    const TParty* first = own ? own->GetPartyAtRank(1, unit) : nullptr;
    platform::Canvas& canvas = backBuffer.canvas();
    canvas.brush.style = platform::BrushStyle::Solid;
    // A tie, or no party at rank 1, gives a white square; otherwise the race status and the
    // leading party choose the colour.
    canvas.brush.color = status == TPollData::kTie || !first ? 0xFFFFFF : TPollData::GetStatusColor(status, first);
    canvas.pen.color = 0x800000;
    canvas.pen.style = platform::PenStyle::Solid;
    canvas.RoundRect(ColourLabel->Left, ColourLabel->Top + 2, ColourLabel->Left + 10, ColourLabel->Top + 12, 5, 5);
}

void TConstituencyForm::paintListBar()
{
    // The track runs between the two arrow buttons, 10 pixels wide, with the marker drawn over it
    // at ListMarkerTop.
    platform::Canvas& canvas = backBuffer.canvas();
    const int x1 = PreviousButton->Left + 2;
    const int x2 = x1 + 10;
    const int y1 = PreviousButton->Top + PreviousButton->Height + 5;
    const int y2 = NextButton->Top - 5;
    canvas.brush.style = platform::BrushStyle::Solid;
    canvas.brush.color = 0xFF0000;
    canvas.pen.color = 0x800000;
    canvas.pen.style = platform::PenStyle::Solid;
    canvas.RoundRect(x1, y1, x2, y2, 10, 10);
    const int top = ListMarkerTop();
    canvas.brush.color = 0xFFFF00;
    canvas.pen.color = 0xFFFF00;
    // Corners as large as the marker make it an ellipse.
    canvas.RoundRect(x1 + 1, top, x2 - 1, top + 5, x2 - x1 - 2, 5);
}
