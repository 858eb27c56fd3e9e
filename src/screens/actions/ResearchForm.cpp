/*
 * Runs the current player's research on one political unit: starting or stopping an insight or
 * scandal, releasing finished scandals and listing insights and breakthroughs. showScreen binds
 * the game, player and research record and defaults the viewed unit to the root unit. Each command
 * changes the research or viewedUnit, then calls refreshAndRedraw: Refresh fills the labels,
 * Redraw sets the CP picture flag and paints, and paintContent draws issue and player pictures
 * into the back buffer. Scandal rows in Refresh and paintContent use the same filter and order, so
 * texts and pictures line up. Every list goes through chooseFromList.
 */
#include "screens/actions/ResearchForm.h"

#include <filesystem>

#include "data/units/Ballot.h"
#include "data/units/ElectionEvent.h"
#include "data/units/HQ.h"
#include "data/Issue.h"
#include "data/Leader.h"
#include "data/Party.h"
#include "data/units/PartyOnBallot.h"
#include "data/Player.h"
#include "data/units/PoliticalUnit.h"
#include "data/units/PoliticalUnitDescription.h"
#include "data/campaign/Research.h"
#include "game/GameXml.h"
#include "platform/drawing/BitmapConvert.h"
#include "platform/DataRoot.h"
#include "screens/toolkit/LoadForm.h"
#include "screens/main/MainGraphics.h"
#include "screens/toolkit/ToolkitText.h"

namespace {

const FontSpec kLabelFont{"Arial", 8, 0xFFFFFF, false, false};
const char* const kCommandPointsPicture = "graphics/general/english/research/command_points.bmp";

// The eight button pictures are paired by position with iconButtons in buildItems: begin, the
// three leak buttons, insights, close, unit and breakthroughs. The list always names three leak
// buttons.
CampaignFrame ResearchFrame()
{
    CampaignFrame frame;
    frame.title = "Research";
    frame.shape = CampaignShape::CutCorner;
    frame.frame = CampaignFrameKind::BandsAndBackground;
    frame.closeSound = false;
    frame.closeMargin = 0;
    frame.helpOffset = 0;
    frame.buttonFolder = TresearchForm::ButtonFolder;
    // In the order of the icon buttons.
    frame.buttonPictures = {"chemistry_tube", "leak", "leak", "leak", "lightbulb_lit", "exit_24x24", "globe", "globe"};
    frame.buttonWidth = 110;
    frame.buttonHeight = 32;
    frame.buttonsMasked = true;
    return frame;
}

// Prefers the unit description's name when it is not empty and falls back to the unit's own name;
// a null unit gives an empty string.
std::string unitName(const TPoliticalUnit* unit)
{
    if (!unit)
        return {};
    const TPoliticalUnitDescription* description = unit->GetDescription();
    return description && !description->name.empty() ? description->name : unit->name;
}

// Gives an empty noun when the player, its leader or the leader's party is missing, so list lines
// and messages never dereference null.
std::string partyNoun(const TPlayer* player)
{
    return player && player->leader && player->leader->party ? player->leader->party->nameNoun : std::string();
}

// The one filter for scandal rows, a finished scandal on the given unit, used by both ShowScandals
// and paintContent so their row numbers agree.
bool isCompleteScandalOf(const TBreakthrough& record, const TPoliticalUnit* unit)
{
    return record.kind == TBreakthrough::kScandal && record.state == TBreakthrough::kComplete && record.unit == unit;
}

}  // namespace

// The picker's showModal result 2 is taken as a cancel and reported as -1; any other result
// returns the picker's selected index. That is what every command's range check relies on.
TresearchForm::TresearchForm(CampaignHost& host, platform::Form* owner)
    : CampaignScreen(host, owner, ResearchFrame()), prompts(ScreenPrompts::MessageBoxesOf(this))
{
    resize(ClientWidth, ClientHeight);
    chooseFromList = [this](const std::string& title, const std::string& prompt, const StringList& items,
                            bool allowCancel) {
        TloadForm picker(Campaign(), this);
        picker.SetUp(title, prompt, &items, allowCancel);
        const int result = picker.showModal();
        return result == 2 ? -1 : picker.SelectedIndex();
    };
}

void TresearchForm::buildItems()
{
    auto place = [this](ControlKind kind, const std::string& name, int left, int top, int width, int height) {
        Control& c = AddControl(kind, name);
        c.Left = left;
        c.Top = top;
        c.Width = width;
        c.Height = height;
        return &c;
    };
    auto label = [&](const std::string& name, int left, int top) {
        Control* l = place(ControlKind::Label, name, left, top, 0, 0);
        l->SetFont(kLabelFont);
        return l;
    };
    auto button = [&](const std::string& name, int left, int top, int width, int height, const std::string& hint,
                      std::function<void()> click) {
        Control* b = place(ControlKind::Image, name, left, top, width, height);
        b->Hint = hint;
        b->Cursor = 2;
        b->OnClick = [click = std::move(click)](Control*) { click(); };
        return b;
    };

    backgroundImage = place(ControlKind::Image, "backgroundImage", 21, 38, 0, 0);
    cpImage = place(ControlKind::Image, "cpImage", 91, 105, 32, 32);
    cpImage->Picture.LoadFromFile(kCommandPointsPicture);
    cpImage->Picture.Transparent = true;
    cpImage->ShowHint = true;

    // One body builds both outlines: the begin pane at (42, 97), 477 by 49, and the scandal pane
    // at (42, 152), 592 by 121.
    for (Control** shape : {&beginShape, &scandalsShape}) {
        const bool begin = shape == &beginShape;
        *shape = place(ControlKind::Shape, begin ? "beginShape" : "scandalsShape", 42, begin ? 97 : 152,
                       begin ? 477 : 592, begin ? 49 : 121);
        // Outlines only: the panes are painted after the images, which lie inside them.
        (*shape)->Shape = ShapeKind::RoundRect;
        (*shape)->Brush.style = platform::BrushStyle::Clear;
        (*shape)->Pen.color = 0xFF8000;
    }

    beginResearchButton = button("beginResearchButton", 51, 105, 32, 32, "Research new Insight or Scandal.",
                                 [this] { beginResearchButtonClick(); });
    // The leak buttons are created with an empty click and then rebound to a handler that receives
    // the sender, so one handler can find its row. Rows are 36 pixels apart, so row 2 sits at top
    // 164 + 72 = 236.
    for (int n = 0; n < ScandalRows; ++n) {
        leakButtons[n] = button("leakButton" + std::to_string(n), 488, 164 + 36 * n, 110, 23, "", [] {});
        leakButtons[n]->OnClick = [this](Control* sender) { scandalReleaseLabel0Click(sender); };
        leakButtons[n]->ShowHint = true;
    }
    InsightsButton = button("InsightsButton", 537, 105, 32, 32, "View Insights created for this political unit.",
                            [this] { InsightsButtonClick(); });
    DoneButton = button("DoneButton", 0, 8, 24, 24, "Close.", [this] { DoneButtonClick(); });
    ChangePUButton = button("ChangePUButton", 575, 45, 32, 32, "Change political unit viewing.",
                            [this] { ChangePUButtonClick(); });
    ChangeBreakthroughsButton = button("ChangeBreakthroughsButton", 537, 45, 32, 32, "Change breakthroughs viewing.",
                                       [this] { ChangeBreakthroughsButtonClick(); });
    closeControl = DoneButton;

    researchLabel = label("researchLabel", 51, 50);
    issueWhoResearchingLabel = label("issueWhoResearchingLabel", 275, 106);
    chanceResearchLabel = label("chanceResearchLabel", 275, 122);
    CPLabel = label("CPLabel", 129, 114);
    InsightsLabel = label("InsightsLabel", 582, 114);
    for (int n = 0; n < ScandalRows; ++n) {
        const std::string s = std::to_string(n);
        // Each scandal row has the target and issue at top 160 + 36n, the damage beside it and the
        // release state 16 pixels lower.
        scandalWhoIssueLabels[n] = label("scandalWhoIssueLabel" + s, 136, 160 + 36 * n);
        scandalDamageLabels[n] = label("scandalDamageLabel" + s, 344, 160 + 36 * n);
        scandalReleaseLabels[n] = label("scandalReleaseLabel" + s, 136, 176 + 36 * n);
    }
    helpLabel = label("helpLabel", 0, 0);
    NoScandalsLabel = label("NoScandalsLabel", 52, 160);
    PUNameLabel = label("PUNameLabel", 404, 50);

    issueButton = place(ControlKind::Image, "issueButton", 195, 105, 32, 32);
    playerButton = place(ControlKind::Image, "playerButton", 235, 105, 32, 32);
    for (int n = 0; n < ScandalRows; ++n) {
        issueImages[n] = place(ControlKind::Image, "issueImage" + std::to_string(n), 48, 160 + 36 * n, 32, 32);
        playerImages[n] = place(ControlKind::Image, "playerImage" + std::to_string(n), 88, 160 + 36 * n, 32, 32);
    }

    // These groups are what the frame paints and lays out; iconButtons must keep the order of the
    // frame's buttonPictures.
    images = {backgroundImage, cpImage};
    panels = {beginShape, scandalsShape};
    iconButtons = {beginResearchButton, leakButtons[0], leakButtons[1], leakButtons[2], InsightsButton,
                   DoneButton,          ChangePUButton, ChangeBreakthroughsButton};
    labels = {researchLabel, issueWhoResearchingLabel, chanceResearchLabel, CPLabel, InsightsLabel};
    for (int n = 0; n < ScandalRows; ++n)
        for (Control* l : {scandalWhoIssueLabels[n], scandalDamageLabels[n], scandalReleaseLabels[n]})
            labels.push_back(l);
    for (Control* l : {helpLabel, NoScandalsLabel, PUNameLabel})
        labels.push_back(l);
}

// The background is replaced only when the picture exists under the data root, otherwise the
// frame's picture stays. viewedUnit is kept between openings and only set to the root unit when
// null.
void TresearchForm::showScreen()
{
    const std::string picture = Campaign().PictureFolder() + "research.bmp";
    if (std::filesystem::exists(platform::ResolveDataPath(picture)))
        LoadInnerPicture(*backgroundImage, picture);
    game_ = &Campaign().Game();
    player_ = Campaign().CurrentPlayer();
    research_ = player_ ? player_->GetResearch() : nullptr;
    if (!viewedUnit)
        viewedUnit = game_->getRootUnit();
    Refresh();
    Redraw();
}

int TresearchForm::ResearchCost() const
{
    // The cost is the research rate times the days per turn: 2 CP per day over 7 days costs 14. A
    // missing research record or game counts as 1 for its factor.
    const int rate = research_ ? research_->commandPointsPerTurn : 1;
    return rate * (game_ ? game_->getDaysPerTurn() : 1);
}

void TresearchForm::refreshAndRedraw()
{
    // paintNow after Redraw puts the fresh back buffer on screen at once, not at the next paint
    // message.
    Refresh();
    Redraw();
    paintNow();
}

// ---- Commands ----

void TresearchForm::beginResearchButtonClick()
{
    // Research under way on the viewed unit can only be stopped. Stopping refunds one ResearchCost
    // as computed now and starts nothing; the next click opens the start path.
    HQ* hq = Campaign().CurrentHQ();
    if (!research_ || !hq || !game_)
        return;
    const int cost = ResearchCost();
    if (research_->IsResearching(viewedUnit)) {
        // Under way here: the only choice is to stop it; a new start takes another click.
        if (prompts.Ask("Are you sure you want to stop this research and start researching something else?")) {
            research_->StopResearch(viewedUnit);
            hq->RefundCommandPoints(cost);
            refreshAndRedraw();
        }
        return;
    }
    // The full cost must be spendable; a partial amount refuses the start.
    if (hq->CanSpendCommandPoints(cost, false) != cost) {
        prompts.Show("Not enough CPs to do research.");
        return;
    }
    // 0 is an insight, 1 a scandal; Cancel gives -1, and neither branch runs.
    const int kind =
        chooseFromList("Select Research", "Select:",
                       {"Insight (gives extra Power on Ad)", "Scandal (creates negative local or national News Story)"},
                       true);
    if (kind == 0) {
        std::vector<TIssue*> issues;
        StringList names;
        // Only national issues are offered; the chosen index maps through the parallel issues
        // vector, not the game's issue index.
        for (int i = 0; i < game_->getIssueCount(); ++i) {
            TIssue* issue = game_->getIssue(i);
            if (issue && !issue->localIssue) {
                issues.push_back(issue);
                names.push_back(issue->name);
            }
        }
        const int chosen = chooseFromList("Pick an Issue for Insight", "Select an issue to research an insight about:",
                                          names, true);
        if (chosen < 0 || chosen >= static_cast<int>(issues.size()))
            return;
        // CPs are spent only after the last choice, so cancelling any picker costs nothing.
        hq->SpendCommandPoints(cost, false);
        research_->StartResearch(issues[static_cast<size_t>(chosen)], nullptr, TBreakthrough::kInsight, viewedUnit);
        refreshAndRedraw();
    } else if (kind == 1) {
        std::vector<TPlayer*> opponents;
        StringList names;
        // Every other player is listed by party noun.
        for (int i = 0; i < game_->getPlayerCount(); ++i) {
            TPlayer* other = game_->getPlayer(i);
            if (other && other != player_) {
                opponents.push_back(other);
                names.push_back(partyNoun(other));
            }
        }
        const int who = chooseFromList("Pick an Opponent", "Select an opponent to research scandal on:", names, true);
        if (who < 0 || who >= static_cast<int>(opponents.size()))
            return;
        TPlayer* target = opponents[static_cast<size_t>(who)];
        const TParty* party = target->leader ? target->leader->party : nullptr;
        // The unit's election is looked up with no party, and the target's party must be on its
        // ballot and running there; otherwise the scandal is refused before any issue is offered.
        const TElectionEvent* election = viewedUnit ? viewedUnit->GetElectionEventForParty(nullptr) : nullptr;
        const TPartyOnBallot* entry =
            election && election->ballot && party ? election->ballot->GetPartyOnBallot(party->id) : nullptr;
        if (!entry || !entry->running) {
            prompts.Show("The " + partyNoun(target) +
                         " do not have a local candidate to research a scandal on! Pick another district or party.");
            return;
        }
        std::vector<TIssue*> issues;
        StringList issueNames;
        for (int i = 0; i < game_->getIssueCount(); ++i) {
            TIssue* issue = game_->getIssue(i);
            // Scandal issues must allow scandals and be national.
            if (issue && issue->scandalsApply && !issue->localIssue) {
                issues.push_back(issue);
                issueNames.push_back(issue->name);
            }
        }
        const int chosen = chooseFromList("Pick an Issue to look for a Scandal",
                                          "Select an issue to research a scandal about:", issueNames, true);
        if (chosen < 0 || chosen >= static_cast<int>(issues.size()))
            return;
        hq->SpendCommandPoints(cost, false);
        research_->StartResearch(issues[static_cast<size_t>(chosen)], target, TBreakthrough::kScandal, viewedUnit);
        refreshAndRedraw();
    }
}

TBreakthrough* TresearchForm::ScandalOfRow(int row) const
{
    return research_ ? research_->GetNthCompletedOpponentResearch(row, viewedUnit) : nullptr;
}

void TresearchForm::scandalReleaseLabel0Click(Control* sender)
{
    // The clicked button's row is found by comparing senders; an unknown sender or an empty row
    // only refreshes.
    int row = -1;
    for (int n = 0; n < ScandalRows; ++n)
        if (leakButtons[n] == sender)
            row = n;
    TBreakthrough* record = row >= 0 ? ScandalOfRow(row) : nullptr;
    if (record && record->target) {
        const TLeader* own = player_ ? player_->leader.get() : nullptr;
        const TLeader* target = record->target->leader.get();
        // A non-aggression pact between the current leader's relations and the scandal's target
        // blocks the release; otherwise the record is marked kUsed.
        if (own && target && game_->hasPactWith(own->relations, target))
            prompts.Show("You are in a Non-Aggression Pact with " + target->lastName +
                         ". Please select a different scandal to release.");
        else
            TResearch::SetUse(record, TBreakthrough::kUsed);
    }
    refreshAndRedraw();
}

void TresearchForm::InsightsButtonClick()
{
    // Lists the finished insights of the viewed unit for reading only; the picker's result is
    // ignored, and a placeholder line appears when there are none.
    StringList items;
    for (int i = 0; research_ && i < research_->getCount(); ++i) {
        const TBreakthrough* record = research_->GetAt(i);
        if (record && record->kind == TBreakthrough::kInsight && record->state == TBreakthrough::kComplete &&
            record->unit == viewedUnit)
            items.push_back("Insight on " + (record->issue ? record->issue->name : std::string()));
    }
    if (items.empty())
        items.push_back("None. Research an Insight first.");
    chooseFromList("Insights Available", "To use an Insight, create an Ad with the Insight.", items, false);
}

void TresearchForm::ChangePUButtonClick()
{
    TPoliticalUnit* root = game_ ? game_->getRootUnit() : nullptr;
    if (!root)
        return;
    // The root unit comes first, then each fundamental unit except those whose election is
    // off-year. A unit with no election at all is still listed.
    std::vector<TPoliticalUnit*> units{root};
    StringList names{unitName(root)};
    for (int i = 0; i < root->GetFundamentalUnitCount(); ++i) {
        TPoliticalUnit* unit = root->GetFundamentalUnit(i);
        const TElectionEvent* election = unit ? unit->GetElectionEventForParty(nullptr) : nullptr;
        if (!unit || (election && election->offYear))
            continue;
        units.push_back(unit);
        names.push_back(unitName(unit));
    }
    const int chosen = chooseFromList("List of Political Units", "Select political unit:", names, true);
    if (chosen < 0 || chosen >= static_cast<int>(units.size()))
        return;
    viewedUnit = units[static_cast<size_t>(chosen)];
    refreshAndRedraw();
}

void TresearchForm::ChangeBreakthroughsButtonClick()
{
    if (!research_ || research_->getCount() == 0) {
        prompts.Show("No research yet. Create an Insight or Scandal first.");
        return;
    }
    StringList names;
    // One line per research record of any kind or state, named by its unit, so a unit can appear
    // more than once. Picking a line switches the view to that record's unit.
    for (int i = 0; i < research_->getCount(); ++i)
        names.push_back(unitName(research_->GetAt(i)->unit));
    const int chosen = chooseFromList("List of Breakthroughs", "Select breakthrough:", names, true);
    if (chosen < 0 || chosen >= research_->getCount())
        return;
    viewedUnit = research_->GetAt(chosen)->unit;
    refreshAndRedraw();
}

void TresearchForm::DoneButtonClick()
{
    CloseScreen();
}

// ---- Display ----

void TresearchForm::Refresh()
{
    // The PU name is fitted into the space left of the breakthroughs button less a 10 pixel gap:
    // 537 - 404 - 10 = 123 pixels.
    ShowCurrentResearch();
    ShowInsightCount();
    const int width = ChangeBreakthroughsButton->Left - PUNameLabel->Left - 10;
    PUNameLabel->SetCaption(FitTextToWidth(unitName(viewedUnit), " ...", width, kLabelFont.name, kLabelFont.size));
    ShowScandals();
}

void TresearchForm::ShowCurrentResearch()
{
    // No record is used unless research on the viewed unit is under way, and then all four
    // research labels are cleared.
    const TBreakthrough* record =
        research_ && research_->IsResearching(viewedUnit) ? research_->findBreakthroughBeingResearched(viewedUnit) : nullptr;
    if (!record) {
        for (Control* l : {researchLabel, issueWhoResearchingLabel, chanceResearchLabel, CPLabel})
            l->SetCaption("");
        cpImage->ShowHint = true;
        return;
    }
    researchLabel->SetCaption(record->kind == TBreakthrough::kScandal ? "Researching ... Scandal"
                                                                      : "Researching ... Insight");
    std::string what = record->issue ? record->issue->name : std::string();
    if (record->target)
        what += " / " + partyNoun(record->target);
    issueWhoResearchingLabel->SetCaption(what);
    // progress is shown as the percent chance of completion; the rate below is per day, the factor
    // that ResearchCost multiplies by the days per turn.
    chanceResearchLabel->SetCaption(std::to_string(record->progress) + "% chance of completion");
    CPLabel->SetCaption(std::to_string(research_->commandPointsPerTurn) + " CP/Day");
    cpImage->ShowHint = false;
}

void TresearchForm::ShowInsightCount()
{
    const int count = research_ ? research_->CountCompletedInsights(viewedUnit) : 0;
    InsightsLabel->SetCaption(std::to_string(count) + " Insights.");
}

void TresearchForm::ShowScandals()
{
    // Every row is cleared and its leak button flag set true first, so rows past the last scandal
    // stay empty.
    for (int n = 0; n < ScandalRows; ++n) {
        scandalWhoIssueLabels[n]->SetCaption("");
        scandalDamageLabels[n]->SetCaption("");
        scandalReleaseLabels[n]->SetCaption("");
        leakButtons[n]->ShowHint = true;
    }
    int row = 0;
    // At most ScandalRows scandals are shown, the first ones in research order; any later ones are
    // not shown.
    for (int i = 0; research_ && i < research_->getCount() && row < ScandalRows; ++i) {
        const TBreakthrough* record = research_->GetAt(i);
        if (!record || !isCompleteScandalOf(*record, viewedUnit))
            continue;
        Control* who = scandalWhoIssueLabels[row];
        Control* damage = scandalDamageLabels[row];
        // The target text is fitted before the damage label (344 - 136 - 5 = 203 pixels) and the
        // damage before the leak button (488 - 344 - 5 = 139 pixels).
        who->SetCaption(FitTextToWidth(game_->getActionLabel(record->target, record->issue), "..",
                                       damage->Left - who->Left - 5, kLabelFont.name, kLabelFont.size));
        // The damage string is looked up by the record's index in the research list, not by the
        // row.
        damage->SetCaption(FitTextToWidth("Damage: " + research_->GetDamageString(i), "..",
                                          leakButtons[row]->Left - damage->Left - 5, kLabelFont.name, kLabelFont.size));
        // Use 0 reads as leaking, 1 as used by an ad, and any other value as not used; the leak
        // button's flag is set from use being 0.
        const char* use = record->use == 0 ? "Leaking" : record->use == 1 ? "Used by ad" : "Not used";
        scandalReleaseLabels[row]->SetCaption(use);
        leakButtons[row]->ShowHint = record->use == 0;
        ++row;
    }
    NoScandalsLabel->SetCaption(row == 0 ? "No scandals researched yet." : "");
}

void TresearchForm::Redraw()
{
    // Recomputes the CP picture flag from whether research is under way on the viewed unit, then
    // paints the whole screen.
    cpImage->ShowHint = !(research_ && research_->IsResearching(viewedUnit));
    PaintScreen();
}

void TresearchForm::paintContent()
{
    if (!research_)
        return;
    // The current research shows its issue picture and its target, or the current player's own
    // picture when the record has no target.
    if (research_->IsResearching(viewedUnit)) {
        const TBreakthrough* record = research_->findBreakthroughBeingResearched(viewedUnit);
        if (record) {
            drawIssuePicture(record->issue, *issueButton);
            drawPlayerPicture(record->target ? record->target : player_, *playerButton);
        }
    }
    // Scandal pictures use the same filter and order as ShowScandals, so each picture sits on its
    // text row.
    int row = 0;
    for (int i = 0; i < research_->getCount() && row < ScandalRows; ++i) {
        const TBreakthrough* record = research_->GetAt(i);
        if (!record || !isCompleteScandalOf(*record, viewedUnit))
            continue;
        drawIssuePicture(record->issue, *issueImages[row]);
        drawPlayerPicture(record->target, *playerImages[row]);
        ++row;
    }
}

void TresearchForm::drawIssuePicture(const TIssue* issue, const Control& place)
{
    const platform::ImageList& pictures = Campaign().IssueImages();
    // Draws only when the issue's index lies inside the issue image list; anything else draws
    // nothing.
    if (issue && issue->index >= 0 && issue->index < pictures.Count())
        pictures.Draw(backBuffer.canvas(), place.Left, place.Top, issue->index, true);
}

void TresearchForm::drawPlayerPicture(const TPlayer* player, const Control& place)
{
    // The game draws the player into a 32 by 32 bitmap, which is converted to the platform bitmap
    // and drawn at the control's position in the back buffer.
    if (!player || !game_)
        return;
    ::Bitmap picture(32, 32, 0);
    game_->drawPlayerGraphicSimple(2, player, picture, 0, 0, false);
    platform::Bitmap converted;
    platform::FromUtilBitmap(converted, picture);
    backBuffer.canvas().Draw(place.Left, place.Top, converted);
}
