// The main screen's status panels: everything its labels say and which of its buttons show,
// recomputed after every command, map click and turn change; and the small text builders that
// other screens use.

#include <algorithm>
#include <cmath>

#include "data/units/ElectionEvent.h"
#include "data/units/HQ.h"
#include "data/Leader.h"
#include "data/Parties.h"
#include "data/Party.h"
#include "data/Player.h"
#include "data/units/PoliticalUnit.h"
#include "data/units/PoliticalUnitDescription.h"
#include "data/units/PoliticalUnitIssues.h"
#include "data/units/PollData.h"
#include "data/ViceLeader.h"
#include "game/GameXml.h"
#include "screens/main/MainForm.h"
#include "screens/toolkit/ToolkitText.h"
#include "util/Dates.h"
#include "util/Numbers.h"
#include "xml/XmlDom.h"

namespace {

// Colours keep red in the lowest byte, as Red = 0x0000FF shows, and White fills all three bytes.
constexpr TColor White = 0xFFFFFF;
constexpr TColor Red = 0x0000FF;
constexpr TColor LightBlue = 0xFF962D;
// Passed as the level argument to every vote-share lookup on this screen, so the graph, the rows
// and the public-poll column all ask the poll the same question.
constexpr int AllLevels = 4;
// The date's designed size and its room in the player box: a long date is set a point smaller at
// a time, down to the smallest size, to keep this margin from the box's sides.
constexpr int DateFontSize = 8;
// The fitting below always starts again from DateFontSize, so a shorter date on a later turn gets
// its full size back.
constexpr int SmallestDateSize = 6;
constexpr int DateMargin = 6;
// The map title: a long unit name with the race summary and ", 2PP" is set smaller, down to a
// readable floor, so it stays over the map instead of running off its left edge.
constexpr int RegionTitleFontSize = 10;
// Like the date, the title is fitted from RegionTitleFontSize on every refresh, never from the
// size it had last time.
constexpr int SmallestRegionTitleSize = 6;
constexpr int RegionTitleMargin = 4;

// A value already rounded to one decimal, in its shortest form.
std::string percentText(double value)
{
    // For example, 12.34 is rounded to 12.3 before it is formatted.
    return FormatGeneralNumber(RoundToDecimals(value, 1));
}

// Rounds to one decimal like percentText, but keeps an explicit sign, so a change or a momentum
// reads as a gain or a loss; the false and empty arguments are the same ones the morale and
// issue-score texts use.
std::string signedText(double value)
{
    return FormatSignedNumber(RoundToDecimals(value, 1), false, "");
}

// Shortens text to a pixel width measured in the label's own font, ending it with ".." when it
// does not fit; the name rows and the location labels go through it.
std::string fitted(const std::string& text, int width, const Control& label)
{
    return FitTextToWidth(text, "..", width, label.Font().name, label.Font().size);
}

}  // namespace

// Chooses the poll the panels show: the player's private poll in the general view; in the
// primaries view, the player's primaries poll when the shown contest is the player's own party,
// otherwise that party's latest poll. The result is null without a current player or a primary
// party.
TPollData* TmainForm::GetDisplayedPoll() const
{
    if (!currentPlayer)
        return nullptr;
    if (primariesView == 0)
        return currentPlayer->GetPrivatePoll();
    if (currentPlayer->leader && primaryParty == currentPlayer->leader->party)
        return currentPlayer->GetPrimariesPoll();
    return primaryParty ? primaryParty->GetLatestPoll() : nullptr;
}

// The player's own previous poll serves both views, so a change in the primaries view is measured
// against it too.
TPollData* TmainForm::GetPreviousPoll() const
{
    return currentPlayer ? currentPlayer->GetPreviousPoll() : nullptr;
}

// Rebuilds the party order of the graph only when panelsDirty is set, then refreshes every label.
// The order matters: refreshScrollButtons, refreshPercentages and refreshPublicPoll read
// graphValues, so it must be rebuilt before them.
void TmainForm::RefreshPanels()
{
    if (game) {
        // Fetched first because every refresh step below reads currentPlayer.
        currentPlayer = game->getCurrentPlayer();
        if (panelsDirty) {
            graphValues.Clear();
            TPollData* poll = GetDisplayedPoll();
            TParties* parties = game->getParties();
            // One entry per party, each tagged with its party; with no displayed poll every share
            // is 0.0.
            for (int i = 0; parties && i < parties->GetCount(); ++i) {
                TParty* party = parties->GetParty(i);
                graphValues.Add(poll ? poll->GetVotePercent(party, selectedUnit, AllLevels, 1) : 0.0, party);
            }
            // With partyRowOffset at 0, the first row is therefore the party polling highest in
            // the selected unit.
            graphValues.Sort(1);  // descending
        }
        refreshScrollButtons();
        refreshHints();
        refreshDate();
        refreshPlayerBox();
        refreshMorale();
        refreshPercentages();
        refreshRegionTitle();
        refreshHiddenTexts();
        refreshLocations();
        refreshPollModeButtons();
        GetSelectedRegionImage();
        // The graph bitmap and the seat picture are redrawn only on a dirty refresh; a plain
        // refresh keeps the last drawings.
        if (panelsDirty)
            BuildGraphBitmap();
    }
    // Runs even without a game, so the cancel buttons still get their ShowHint set.
    refreshButtonVisibility();
    if (game) {
        if (panelsDirty)
            DrawSeatPicture();
        SeatSwingButton->ShowHint = !game->showSeatSwing;
        AustralianButton->ShowHint = !game->preferences;
    }
    TimeRemainingLabel->SetFont(helpLabel->Font());
    displayHelpLabel->SetFont(helpLabel->Font());
    // The time label is right-aligned to the close button with the same gap as between the help
    // button and the title. Example: help at Left 10, Width 20, title at Left 36 give a gap of 6;
    // with the close button at Left 700 and a label 120 wide, the label's Left is 700 - 6 - 120 =
    // 574.
    const int gap = applicationTitleLabel->Left - (helpButton->Left + helpButton->Width);
    TimeRemainingLabel->Left = closeButton->Left - gap - TimeRemainingLabel->Width;
    // Cleared last, so every step above still sees the refresh as dirty.
    panelsDirty = 0;
}

// Reads game without a check, so it must only run while a game exists, as RefreshPanels ensures.
void TmainForm::refreshHints()
{
    regionFlagButton->Hint = BuildRegionInfoText();
    playersButton->Hint = game->switches.spies ? "Players Info. Check player information, and plant spies."
                                               : "Players Info. Check player information.";
    portraitImage->Hint = "Go get 'em, " + game->politicalNames.position + "-To-Be!";
    TLeader* leader = currentPlayer ? currentPlayer->leader.get() : nullptr;
    // Without a leader or a running mate, the activity hints are empty.
    LeaderActivityButton->Hint = leader ? "Click for " + leader->lastName + "'s activity. " : "";
    TViceLeader* mate = currentPlayer ? currentPlayer->GetViceLeader() : nullptr;
    ViceLeaderActivityButton->Hint = mate ? "Click for " + mate->lastName + "'s activity. " + mate->lastName + " has " +
                                                std::to_string(mate->energy) + "/100 EPs."
                                          : "";
}

void TmainForm::refreshDate()
{
    const TDateTime now = game->getCurrentDate();
    const std::string date = FormatCampaignDate(DayOfWeek(now), now);
    FontSpec font = dateLabel->Font();
    font.size = DateFontSize;
    // Fits the date to the box's width minus a margin on each side, never going below
    // SmallestDateSize.
    font.size = FitFontSizeToWidth(date, PlayerInfoShape->Width - 2 * DateMargin, font, SmallestDateSize);
    dateLabel->SetFont(font);
    dateLabel->SetCaption(date);
    // Centres the date over the player box after its width has changed with the new font size.
    dateLabel->Left = PlayerInfoShape->Left + PlayerInfoShape->Width / 2 - dateLabel->Width / 2;
    // Days since the start plus one, so the start day itself counts as turn 1; for example, two
    // days after the start gives 3.
    const int done = static_cast<int>(now - game->dates.start) + 1;
    // A game at or past election day (loaded from a file, or stopped part-way) has no turns left,
    // never a negative count.
    const int left = std::max(0, static_cast<int>(game->dates.election - now));
    // Singular "turn" only when exactly one is left.
    daysLeftLabel->SetCaption(std::to_string(done) + "/" + std::to_string(left) + " " + (left == 1 ? "turn" : "turns") +
                              " left");
}

void TmainForm::refreshPlayerBox()
{
    TLeader* leader = currentPlayer ? currentPlayer->leader.get() : nullptr;
    // Without a leader the box keeps its previous captions.
    if (!leader)
        return;
    LeaderNameLabel->SetCaption(leader->firstName + " " + leader->lastName);
    TViceLeader* mate = currentPlayer->GetViceLeader();
    ViceLeaderNameLabel->SetCaption(mate ? mate->firstName + " " + mate->lastName : "");
    energyLabel->SetCaption(std::to_string(leader->energy) + "/100");
    // The energy turns red below 50 of its 100 points.
    energyLabel->SetFontColor(leader->energy < 50 ? Red : White);
    const std::string currency = game->getCurrencySymbol();
    moneyLabel->SetCaption(currency + " " + FormatNumber(leader->funds, 0));
    moneyChangeLabel->SetCaption(FormatSignedNumber(leader->netChange, true, currency));
    if (HQ* hq = currentPlayer->GetHQ()) {
        // While the HQ is within its points, the label shows what is left; once over, it shows the
        // use against the total in red, for example 12 used of 10 gives "12/10 *losing EPs".
        if (hq->used <= hq->total) {
            cpLabel->SetCaption(std::to_string(hq->total - hq->used) + "/" + std::to_string(hq->total) + " available");
            cpLabel->SetFontColor(White);
        } else {
            cpLabel->SetCaption(std::to_string(hq->used) + "/" + std::to_string(hq->total) + " *losing EPs");
            cpLabel->SetFontColor(Red);
        }
    }
    HighscoreLabel->SetCaption("");
    // The highscore label is emptied and centred under the portrait.
    HighscoreLabel->Left = playerPortrait_TSh->Left + playerPortrait_TSh->Width / 2 - HighscoreLabel->Width / 2;
}

void TmainForm::refreshMorale()
{
    HQ* hq = currentPlayer ? currentPlayer->GetHQ() : nullptr;
    const int bonus = hq ? hq->GetBonusCommandPoints() : 0;
    // A zero bonus, or no HQ, blanks the label.
    if (bonus == 0) {
        moraleLabel->SetCaption("");
        return;
    }
    moraleLabel->SetCaption("HQ Morale: " + FormatSignedNumber(bonus, false, "") + " to CP");
    // A nonzero bonus below 1 is negative and shown red, so -2 reads "HQ Morale: -2 to CP" in red;
    // a positive bonus is light blue.
    moraleLabel->SetFontColor(bonus < 1 ? Red : LightBlue);
}

void TmainForm::refreshPercentages()
{
    // All four rows and the fifth change row are blanked first, so a view with fewer than four
    // entries leaves the rest empty; each row shape keeps ShowHint true until a row is filled.
    for (int k = 0; k < 4; ++k) {
        nameRows[k]->SetCaption("");
        percentRows[k]->SetCaption("");
        changeRows[k]->SetCaption("");
        publicPollRows[k]->SetCaption("");
        rowShapes[k]->ShowHint = true;
    }
    changeRows[4]->SetCaption("");
    PercentageUndecidedLabel->SetCaption("");
    publicPollUndecidedPercentageLabel->SetCaption("");
    TPollData* poll = GetDisplayedPoll();
    TPollData* previous = GetPreviousPoll();
    // A name may run from its label's left edge to the right edge of its row shape.
    auto nameWidth = [this](int k) { return rowShapes[k]->Left + rowShapes[k]->Width - nameRows[k]->Left; };

    if (primariesView == 0) {
        // Rows show graphValues entries from partyRowOffset on. Example: with five parties and an
        // offset of 2, rows 0 to 2 show entries 2 to 4, and row 3 stops the loop.
        for (int k = 0; k < 4; ++k) {
            const int i = partyRowOffset + k;
            if (i >= graphValues.Count())
                break;
            auto* party = static_cast<TParty*>(graphValues.GetTag(i));
            nameRows[k]->SetCaption(fitted(party->name, nameWidth(k), *nameRows[k]));
            const double percent = poll ? poll->GetVotePercent(party, selectedUnit, AllLevels, 1) : 0.0;
            percentRows[k]->SetCaption(percentText(percent) + "%");
            // Momentum is the selected unit's issue score for the party's first leader, or 0
            // without a leader, a unit or issue data.
            if (showMomentum) {
                TLeader* first = party->leaders.empty() ? nullptr : party->leaders.front();
                const double momentum =
                    first && selectedUnit && selectedUnit->GetIssues() ? selectedUnit->GetIssues()->GetScore(first) : 0.0;
                changeRows[k]->SetCaption(signedText(momentum));
            } else {
                // Without a previous poll the change is the whole current share.
                const double before = previous ? previous->GetVotePercent(party, selectedUnit, AllLevels, 1) : 0.0;
                changeRows[k]->SetCaption(signedText(percent - before));
            }
            rowShapes[k]->ShowHint = false;
            rowShapes[k]->Pen.color = party->mediumColour;
        }
    } else if (primaryParty) {
        // In the primaries view, rows are the primary party's leaders, from primaryRowOffset on.
        for (int k = 0; k < 4; ++k) {
            const int i = primaryRowOffset + k;
            if (i >= static_cast<int>(primaryParty->leaders.size()))
                break;
            TLeader* candidate = primaryParty->leaders[i];
            nameRows[k]->SetCaption(fitted(candidate->lastName, nameWidth(k), *nameRows[k]));
            const double percent = poll ? poll->GetPercent(candidate, selectedUnit, AllLevels, 1) : 0.0;
            percentRows[k]->SetCaption(percentText(percent) + "%");
            const double before = previous ? previous->GetPercent(candidate, selectedUnit, AllLevels, 1) : 0.0;
            changeRows[k]->SetCaption(signedText(percent - before));
            // In this view each percentage's right edge is set to x = 697.
            percentRows[k]->Left = 697 - percentRows[k]->Width;
            rowShapes[k]->ShowHint = false;
            // The pen takes the candidate's party colour, falling back to the primary party's.
            rowShapes[k]->Pen.color = candidate->party ? candidate->party->mediumColour : primaryParty->mediumColour;
        }
    }
    const double undecided = poll ? poll->GetPercentOfTotal(selectedUnit, 1) : 0.0;
    PercentageUndecidedLabel->SetCaption(percentText(undecided) + "%");
    // Momentum has no value for the fifth row, so in the general momentum view that change stays
    // blank.
    if (showMomentum && primariesView == 0)
        changeRows[4]->SetCaption("");
    else {
        const double before = previous ? previous->GetPercentOfTotal(selectedUnit, 1) : 0.0;
        changeRows[4]->SetCaption(signedText(undecided - before));
    }
    // The column header follows the same showMomentum switch as the change rows.
    MomentumOrPercentagesLabel->SetCaption(showMomentum ? "MMT" : "%s");
    refreshPublicPoll();
}

// The public-poll column: in the general view each row shows its own party's share in the latest
// public poll.
void TmainForm::refreshPublicPoll()
{
    // Shown only while the player's pollFlag is nonzero. In the primaries view, only the player's
    // own party contest has a public column, taken from that party's latest poll.
    if (!currentPlayer || currentPlayer->pollFlag == 0)
        return;
    const bool ownPrimaries = currentPlayer->leader && primaryParty == currentPlayer->leader->party;
    if (primariesView == 0) {
        TPollData* latest = game->getLatestPublicPoll();
        if (!latest)
            return;
        // Walks the same graphValues offset as refreshPercentages, so each bracket sits beside its
        // own party's row.
        for (int k = 0; k < 4; ++k) {
            const int i = partyRowOffset + k;
            if (i >= graphValues.Count())
                break;
            auto* party = static_cast<TParty*>(graphValues.GetTag(i));
            publicPollRows[k]->SetCaption("(" + percentText(latest->GetVotePercent(party, selectedUnit, AllLevels, 1)) + "%)");
        }
        publicPollUndecidedPercentageLabel->SetCaption("(" + percentText(latest->GetPercentOfTotal(selectedUnit, 1)) + "%)");
    } else if (ownPrimaries && primaryParty) {
        TPollData* latest = primaryParty->GetLatestPoll();
        if (!latest)
            return;
        for (int k = 0; k < 4; ++k) {
            const int i = primaryRowOffset + k;
            if (i >= static_cast<int>(primaryParty->leaders.size()))
                break;
            publicPollRows[k]->SetCaption(
                "(" + percentText(latest->GetPercent(primaryParty->leaders[i], selectedUnit, AllLevels, 1)) + "%)");
        }
        publicPollUndecidedPercentageLabel->SetCaption("(" + percentText(latest->GetPercentOfTotal(selectedUnit, 1)) + "%)");
    }
}

void TmainForm::refreshScrollButtons()
{
    if (primariesView == 0) {
        partyNameLabel->ShowHint = true;
        nextPartyButton->ShowHint = true;
        previousPartyButton->ShowHint = true;
        // ShowHint is true at the top of the list and when no entry lies below the four rows; for
        // example, six parties at an offset of 2 give 6 < 6, which is false, so ShowHint is true.
        percentagesUpButton->ShowHint = partyRowOffset == 0;
        // graphValues holds one entry per party of the game.
        percentagesDownButton->ShowHint = !(partyRowOffset + 4 < graphValues.Count());
        return;
    }
    partyNameLabel->ShowHint = false;
    // The shown party's place in primaryContests, or -1 when absent: "previous" needs an earlier
    // entry and "next" a later one.
    int position = -1;
    for (size_t i = 0; i < primaryContests.size(); ++i)
        if (primaryContests[i] == primaryParty)
            position = static_cast<int>(i);
    previousPartyButton->ShowHint = !(position >= 1);
    nextPartyButton->ShowHint = !(position >= 0 && position + 1 < static_cast<int>(primaryContests.size()));
    percentagesUpButton->ShowHint = primaryRowOffset == 0;
    const int candidates = primaryParty ? static_cast<int>(primaryParty->leaders.size()) : 0;
    percentagesDownButton->ShowHint = !(primaryRowOffset + 4 < candidates);
    if (!primaryParty)
        return;
    std::string title;
    // The whole nation gives a plain "Primaries" title; a region gives its own contest for the
    // party, or "No Primaries".
    if (selectedUnit == game->getRootUnit()) {
        title = primaryParty->name + " Primaries";
    } else {
        TElectionEvent* e = selectedUnit ? selectedUnit->GetElectionEventForParty(primaryParty) : nullptr;
        if (!e) {
            title = primaryParty->name + " No Primaries";
        } else {
            // An event of type 2 is shown as Caucuses without an open or closed prefix; any other
            // type is a Primary marked "Open" or "Closed".
            const std::string kind = e->type == 2 ? "Caucuses" : "Primary";
            const std::string prefix = e->type == 2 ? "" : e->closed ? "\"Closed\" " : "\"Open\" ";
            // A resolved contest shows "Finished!" instead of its date.
            title = e->resolved ? primaryParty->name + " " + kind + " Finished!"
                                : primaryParty->name + " " + prefix + kind + " - " + FormatContestDate(e->date);
        }
    }
    partyNameLabel->SetCaption(title);
}

void TmainForm::refreshPollModeButtons()
{
    hareNiemeyerButton->ShowHint = true;
    PollModeShape->ShowHint = true;
    // With no undecided nomination the screen falls back to the general view.
    if (primaryContests.empty())
        primariesView = 0;
    PollModeButton->ShowHint = !(game->switches.primaries && !primaryContests.empty());
    // PollModeShape's ShowHint ends up following primariesView, whatever it was set to above.
    PollModeShape->ShowHint = primariesView != 1;
}

void TmainForm::refreshRegionTitle()
{
    if (!selectedUnit)
        return;
    TPoliticalUnitDescription* description = selectedUnit->GetDescription();
    // The display name comes first, with the formal name in parentheses only when the two differ.
    std::string title = description ? description->GetDisplayName() : selectedUnit->name;
    if (description && description->GetDisplayName() != description->name)
        title += " (" + description->name + ")";
    TColor color = White;
    // color starts White; the label is painted with whatever it holds after RaceSummaryText has
    // been given it.
    title += " - " + RaceSummaryText(color);
    if (twoPartyPreferred)
        title += ", 2PP";
    FontSpec font = regionLabel->Font();
    font.size = RegionTitleFontSize;
    font.size = FitFontSizeToWidth(title, mapImage->Width - 2 * RegionTitleMargin, font, SmallestRegionTitleSize);
    regionLabel->SetFont(font);
    regionLabel->SetCaption(title);
    regionLabel->SetFontColor(color);
    // Centred over the map after the new font size has set its width.
    regionLabel->Left = mapImage->Left + mapImage->Width / 2 - regionLabel->Width / 2;
}

// A location that is not a region of the nation is looked up from the root by name, and shown
// as it is written when nothing has that name.
static std::string unitDisplayName(TPoliticalUnit* root, const std::string& name)
{
    // A direct child of the root is tried before FindUnitByName.
    TPoliticalUnit* unit = root ? root->FindChildByName(name) : nullptr;
    if (!unit && root)
        unit = root->FindUnitByName(name);
    if (!unit || !unit->GetDescription())
        return name;
    // Gives the description's name, not its display name.
    return unit->GetDescription()->name;
}

void TmainForm::refreshLocations()
{
    TLeader* leader = currentPlayer ? currentPlayer->leader.get() : nullptr;
    TPoliticalUnit* root = game->getRootUnit();
    if (leader) {
        // A leader whose current unit is the home unit shows "... is in" with it; otherwise the
        // label shows "->" with the home unit.
        const std::string text = leader->currentUnit == leader->homeUnit
                                     ? "... is in " + unitDisplayName(root, leader->currentUnit)
                                     : "-> " + unitDisplayName(root, leader->homeUnit);
        // Both location labels are fitted to 300 pixels; the leader's label is left as it was when
        // there is no leader.
        WhereLeaderLabel->SetCaption(fitted(text, 300, *WhereLeaderLabel));
    }
    TViceLeader* mate = currentPlayer ? currentPlayer->GetViceLeader() : nullptr;
    WhereViceLeaderLabel->SetCaption(
        mate ? fitted("... is in " + unitDisplayName(root, mate->currentUnit), 300, *WhereViceLeaderLabel) : "");
}

void TmainForm::refreshHiddenTexts()
{
    std::string status;
    if (TPollData* poll = GetDisplayedPoll())
        poll->GetRaceStatus(selectedUnit, primariesView, &status);
    howMuchAheadLabel->SetCaption(status);
    howMuchAheadLabel->Left = GraphShape->Left + GraphShape->Width / 2 - howMuchAheadLabel->Width / 2;
    if (HQ* hq = currentPlayer ? currentPlayer->GetHQ() : nullptr)
        targetingPointsLabel->SetCaption("Targeting Points: " + std::to_string(hq->UsedTargetingPoints()) + "/" +
                                         std::to_string(hq->TargetingPoints()) + " used");
    const int gapLeft = lessTargetingPointsButton->Left + lessTargetingPointsButton->Width;
    // Centres the label between the two targeting buttons. Example: less button at Left 100, Width
    // 20 gives 120; more button at Left 220 gives a centre of 170; a label 60 wide lands at 140.
    targetingPointsLabel->Left = gapLeft + (moreTargetingPointsButton->Left - gapLeft) / 2 - targetingPointsLabel->Width / 2;
}

void TmainForm::refreshButtonVisibility()
{
    // Every cancel button's ShowHint is first set true, so without a game, or outside activity
    // mode, all of them stay that way.
    for (Control* cancel : {BarnstormCancelButton, PolicySpeechCancelButton, IssueKnowledgeCancelButton,
                            DebatePrepCancelButton, FundraiserCancelButton})
        cancel->ShowHint = true;
    if (!game)
        return;
    fsViewingModeButton->ShowHint = true;
    targetedViewingModeButton->ShowHint = true;
    fsButton->ShowHint = game->mapHelpFlag;
    ViceLeaderActivityButton->ShowHint = !(currentPlayer && currentPlayer->GetViceLeader());
    TLeader* leader = currentPlayer ? currentPlayer->leader.get() : nullptr;
    if (activityMode && leader) {
        // In activity mode, a cancel button's ShowHint becomes false only when the leader has at
        // least one of that activity.
        BarnstormCancelButton->ShowHint = leader->CountBarnstorms() < 1;
        PolicySpeechCancelButton->ShowHint = leader->CountPolicySpeeches() < 1;
        IssueKnowledgeCancelButton->ShowHint = leader->CountIssueKnowledge() < 1;
        DebatePrepCancelButton->ShowHint = leader->CountDebatePrep() < 1;
        FundraiserCancelButton->ShowHint = leader->CountFundraisers() < 1;
    }
}

// Lists the parties whose nomination is still open, and only when the primaries switch is on. If
// the shown primary party is no longer among them, the view returns to the general one.
void TmainForm::BuildPrimaryContestList()
{
    primaryContests.clear();
    if (game && game->switches.primaries && game->getParties()) {
        for (int i = 0; i < game->getParties()->GetCount(); ++i) {
            TParty* party = game->getParties()->GetParty(i);
            if (!party->nominationDecided)
                primaryContests.push_back(party);
        }
    }
    if (std::find(primaryContests.begin(), primaryContests.end(), primaryParty) == primaryContests.end())
        primariesView = 0;
}

std::string TmainForm::BuildRegionInfoText() const
{
    // Empty without a selected unit or its description.
    if (!selectedUnit || !selectedUnit->GetDescription())
        return "";
    const TPoliticalUnitDescription& d = *selectedUnit->GetDescription();
    std::string text;
    // The nickname comes first only when set; every part is joined by " / ".
    if (!d.nickname.empty())
        text += d.nickname + " / ";
    text += "Population: " + FormatNumber(d.population, 0) + " / ";
    // The nation shows its founding date and any other unit its entry date.
    text += game && selectedUnit == game->getRootUnit() ? "Date of founding: " : "Date of entry into the federation: ";
    text += std::to_string(d.yearOfEntry) + " / Motto: " + d.motto + ".";
    return text;
}

// Positions 1 to 7 map from Far-Left to Far-Right, so 4 gives "Centrist"; 0, 8 or any other value
// gives an empty string.
std::string GetSpectrumPositionName(int position)
{
    static const char* const names[] = {"Far-Left", "Left", "Center-Left", "Centrist", "Center-Right", "Right", "Far-Right"};
    return position >= 1 && position <= 7 ? names[position - 1] : "";
}

// Joins the goals in their order. The three government goals count unless their value is "0", and
// percentage and seats unless it is "-1". A percentage or seats goal that comes first opens with
// "Win at least"; seats right after a percentage use " and ". Example: percentage "40", then seats
// "76" out of "150" with seatWord "seat", gives "Win at least 40% Nationally and 76 out of 150
// seats".
std::string BuildPartyGoalText(const std::vector<PlayerGoal>& goals, const std::string& seatWord)
{
    std::string text;
    bool percentageSeen = false;
    for (const PlayerGoal& goal : goals) {
        if (goal.kind == "majority_government" && goal.value != "0")
            text += "Win a Majority Government";
        else if (goal.kind == "minority_government" && goal.value != "0")
            text += "Win a Minority Government";
        else if (goal.kind == "official_opposition" && goal.value != "0")
            text += "Become the Official Opposition";
        else if (goal.kind == "percentage" && goal.value != "-1") {
            percentageSeen = true;
            text += text.empty() ? "Win at least " : ", with at least ";
            text += goal.value + "% Nationally";
        } else if (goal.kind == "seats" && goal.value != "-1") {
            int n = 0;
            try {
                // A value that is not a number shows as 0 instead of throwing.
                n = std::stoi(goal.value);
            } catch (const std::exception&) {
            }
            text += text.empty() ? "Win at least " : percentageSeen ? " and " : ", with at least ";
            text += std::to_string(n) + " out of " + goal.outOf + " " + seatWord + "s";
        }
    }
    return text;
}

// A null player gives an empty text; without a game the seat word is empty.
std::string TmainForm::GetPartyGoalText(const TPlayer* player) const
{
    std::vector<PlayerGoal> goals;
    for (int i = 0; player && i < player->getGoalCount(); ++i)
        goals.push_back(player->GetGoal(i));
    return BuildPartyGoalText(goals, game ? game->seatWord : "");
}

// The same joining rules as BuildPartyGoalText, read from XML with shorter government wording. The
// government flags are tested as integers, the seat word comes from the settings node, and a
// missing out_of attribute leaves its number empty.
std::string GetPartyGoalShortText(const TXmlNode* goals, const TXmlNode* settings)
{
    std::string text;
    bool percentageSeen = false;
    const TXmlNode* seatWordNode = settings ? settings->GetChildByName("what_seat_or_equivalent_called") : nullptr;
    const std::string seatWord = seatWordNode ? seatWordNode->GetText() : "";
    for (int i = 0; goals && i < goals->GetChildCount(); ++i) {
        const TXmlNode* goal = goals->GetChild(i);
        const std::string& kind = goal->GetName();
        const std::string value = goal->GetText();
        if (kind == "majority_government" && goal->GetTextAsInt() != 0)
            text += "Win a Majority";
        else if (kind == "minority_government" && goal->GetTextAsInt() != 0)
            text += "Win a Minority";
        else if (kind == "official_opposition" && goal->GetTextAsInt() != 0)
            text += "Become the Official Opposition";
        else if (kind == "percentage" && value != "-1") {
            percentageSeen = true;
            text += text.empty() ? "Win at least " : ", with at least ";
            text += value + "% Nationally";
        } else if (kind == "seats" && value != "-1") {
            const TXmlAttribute* outOf = goal->GetAttributeByName("out_of");
            text += text.empty() ? "Win at least " : percentageSeen ? " and " : ", with at least ";
            text += std::to_string(goal->GetTextAsInt()) + " out of " + (outOf ? outOf->value : "") + " " + seatWord + "s";
        }
    }
    return text;
}

// Month first, then day, then a four-digit year.
std::string FormatContestDate(double date)
{
    return FormatDatePattern(date, "mm/dd/yyyy");
}
