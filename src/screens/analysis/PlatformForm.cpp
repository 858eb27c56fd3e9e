/*
 * Lays out and runs the platform screen, which shows a political unit's issues in pages of
 * RowCount rows for one viewed party candidate. showScreen takes the game, defaults the unit to
 * the root, selects the current player's own leader, and builds issueRows from the unit's
 * non-local issues before refreshing. The screen's state is partyNumber, candidateIndex, party and
 * viewedLeader, plus firstRow, listingMode and momentumView. Each command changes part of it and
 * then calls Refresh and PaintScreen, mostly through RefreshAndRedraw. Only the current player's
 * own leader can move a position, one step per arrow click.
 */
#include "screens/analysis/PlatformForm.h"

#include <algorithm>

#include "data/units/ElectionEvent.h"
#include "data/Issue.h"
#include "data/Leader.h"
#include "data/Parties.h"
#include "data/Party.h"
#include "data/Player.h"
#include "data/units/PoliticalUnit.h"
#include "data/units/PoliticalUnitDescription.h"
#include "data/units/PoliticalUnitIssues.h"
#include "game/GameXml.h"
#include "screens/toolkit/LoadForm.h"
#include "screens/main/MainGraphics.h"
#include "screens/toolkit/ToolkitShapes.h"
#include "util/NumberList.h"

namespace {

constexpr int kRowTop = 108;
const FontSpec kLabelFont{"Arial", 8, 0xFFFFFF, false, false};

CampaignFrame PlatformFrame()
{
    CampaignFrame frame;
    frame.title = "Platform";
    frame.shape = CampaignShape::Tabbed;
    frame.frame = CampaignFrameKind::Column;
    frame.tabInset = 50;
    frame.columnLeft = 70;
    frame.columnWidth = 748;
    frame.closeSound = false;
    frame.closeMargin = 50;
    frame.helpOffset = 50;
    frame.buttonFolder = TplatformForm::ButtonFolder;
    // The button pictures list RowCount "blank" entries first, then the ten named pictures in a
    // fixed order.
    for (int r = 0; r < TplatformForm::RowCount; ++r)
        frame.buttonPictures.push_back("blank");
    for (const char* name : {"chart_highest_first", "up-arrow-32x32", "down-arrow-32x32", "up-arrow-off-32x32",
                             "down-arrow-off-32x32", "exit_24x24", "globe", "chart_arrow", "arrow_left",
                             "arrow_right"})
        frame.buttonPictures.push_back(name);
    frame.buttonWidth = 32;
    frame.buttonHeight = 32;
    frame.buttonsMasked = true;
    return frame;
}

}  // namespace

TplatformForm::TplatformForm(CampaignHost& host, platform::Form* owner) : CampaignScreen(host, owner, PlatformFrame())
{
    resize(ClientWidth, ClientHeight);
    // The picker returns the chosen index only when the dialog ends with result 1; any other
    // ending gives -1, which ChangePUButtonClick treats as a cancel.
    chooseFromList = [this](const std::string& title, const std::string& prompt, const StringList& names) {
        TloadForm picker(Campaign(), this);
        picker.SetUp(title, prompt, &names, true);
        return picker.showModal() == 1 ? picker.SelectedIndex() : -1;
    };
}

void TplatformForm::buildItems()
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
    auto button = [&](const std::string& name, int left, int top, int size, const std::string& hint,
                      std::function<void()> click) {
        Control* b = place(ControlKind::Image, name, left, top, size, size);
        b->Hint = hint;
        b->Cursor = 2;
        b->OnClick = [click = std::move(click)](Control*) { click(); };
        return b;
    };

    // Rows are RowSpacing apart from kRowTop, with alternating shades. Every row's arrows sit at
    // the same Left (312 and 391), which the display code relies on when it measures from row 0.
    for (int r = 0; r < RowCount; ++r) {
        const std::string n = std::to_string(r);
        const int y = kRowTop + RowSpacing * r;
        Control* shape = place(ControlKind::Shape, "issueShape" + n, 82, y, 681, RowSpacing);
        shape->Brush.color = r % 2 == 0 ? 0x400000 : 0x510000;
        shape->Pen.color = r % 2 == 0 ? 0x400000 : 0x800000;
        issueShapes[r] = shape;
        issueButtons[r] = button("issueButton" + n, 84, y + 7, 32, "", [this, r] { issueButtonClick(r); });
        issueNameLabels[r] = label("issueName" + n + "Label", 124, y + 7);
        // The arrows are not made with the button helper, because their click must pass the sender
        // on; changePlank finds the row by looking up the sender with rowOf.
        decreasePPButtons[r] = place(ControlKind::Image, "decreasePPButton" + n, 312, y + 4, 20, 20);
        increasePPButtons[r] = place(ControlKind::Image, "increasePPButton" + n, 391, y + 4, 20, 20);
        for (Control* arrow : {decreasePPButtons[r], increasePPButtons[r]}) {
            arrow->Cursor = 2;
            arrow->Hint = "Change your position on this issue.";
        }
        decreasePPButtons[r]->OnClick = [this](Control* sender) { changePlankLeft0Click(sender); };
        increasePPButtons[r]->OnClick = [this](Control* sender) { changePlankRight0Click(sender); };
        positionLabels[r] = label("position" + n + "Label", 350, y + 22);
        positionDescriptionLabels[r] = label("positionDescriptionLabel" + n, 442, y + 7);
        positionDescription2Labels[r] = label("positionDescription2Label" + n, 442, y + 22);
        momentumLabels[r] = label("MomentumLabel" + n, 570, y + 7);
    }
    // Some title labels share a spot, such as Description and Momentum at 570. refreshColumns
    // gives each pair opposite flags per view.
    IssueAndProfileTitleLabel = label("IssueAndProfileTitleLabel", 158, 91);
    PositionTitleLabel = label("PositionTitleLabel", 344, 91);
    ProfileProgressTitleLabel = label("ProfileProgressTitleLabel", 323, 91);
    DescriptionTitleLabel = label("DescriptionTitleLabel", 570, 91);
    MomentumTitleLabel = label("MomentumTitleLabel", 570, 91);
    IssueAndProfileTitleLabel->SetCaption("Issue and Profile");
    PositionTitleLabel->SetCaption("Position");
    ProfileProgressTitleLabel->SetCaption("Profile Progress");
    DescriptionTitleLabel->SetCaption("Description");
    MomentumTitleLabel->SetCaption("Momentum");
    // The description column starts where the descriptions do.
    DescriptionTitleLabel->Left = 442;

    regionFlagImage = place(ControlKind::Image, "regionFlagImage", 86, 52, 38, 28);
    regionFlagImage->ShowHint = true;
    PUInfoLabel1 = label("PUInfoLabel1", 138, 51);
    PartyInfoLabel1 = label("PartyInfoLabel1", 138, 67);
    PUInfoLabel2 = label("PUInfoLabel2", 421, 51);
    PartyInfoLabel2 = label("PartyInfoLabel2", 421, 67);
    // MomentumTotalLabel sits on PUInfoLabel2's spot; refreshColumns flags them for opposite
    // views.
    MomentumTotalLabel = label("MomentumTotalLabel", 421, 51);
    overallLabel = label("overallLabel", 421, 67);
    overallLabel->ShowHint = true;
    playerNameLabel = label("playerNameLabel", 138, 35);
    playerImage = place(ControlKind::Image, "playerImage", 374, 49, 32, 32);
    partyLabel = label("partyLabel", 28, 8);
    partyLabel->SetFont(FontSpec{"Arial", 10, 0xFFFFFF, true, false});

    prevPartyImage = place(ControlKind::Image, "prevPartyImage", 83, 45, 40, 21);
    nextPartyImage = place(ControlKind::Image, "nextPartyImage", 196, 49, 40, 21);
    prevPartyImage->Cursor = 2;
    nextPartyImage->Cursor = 2;
    prevPartyImage->Hint = "View the previous candidate's platform.";
    nextPartyImage->Hint = "View the next candidate's platform.";
    prevPartyImage->OnClick = [this](Control*) { previousPartyImageClick(); };
    nextPartyImage->OnClick = [this](Control*) { nextPartyImageClick(); };
    const std::string folder = std::string(LanguageFolder) + ButtonFolder;
    auto picture = [&](const std::string& name, const std::string& file) {
        Control* p = place(ControlKind::Image, name, 0, 0, 40, 21);
        p->Picture.LoadFromFile(folder + file);
        p->Picture.Transparent = true;
        return p;
    };
    arrowLeftOnImage = picture("arrowLeftOnImage", "party_arrow_left-on.bmp");
    arrowRightOnImage = picture("arrowRightOnImage", "party_arrow_right-on.bmp");
    arrowLeftOffImage = picture("arrowLeftOffImage", "party_arrow_left-off.bmp");
    arrowRightOffImage = picture("arrowRightOffImage", "party_arrow_right-off.bmp");

    ListingModeButton = button("ListingModeButton", 685, 49, 32,
                               "Click to toggle listings mode (highest profile, or normal).",
                               [this] { ListingModeButtonClick(); });
    PreviousButton = button("PreviousButton", 778, 107, 32, "", [this] { PreviousButtonClick(); });
    NextButton = button("NextButton", 778, 475, 32, "", [this] { NextButtonClick(); });
    // Each "Off" page button shares its active twin's spot; refreshPageButtons flags the pair
    // oppositely.
    PreviousOffButton = place(ControlKind::Image, "PreviousOffButton", 778, 107, 32, 32);
    NextOffButton = place(ControlKind::Image, "NextOffButton", 778, 475, 32, 32);
    DoneButton = button("DoneButton", 0, 0, 24, "Close.", [this] { DoneButtonClick(); });
    ChangePUButton = button("ChangePUButton", 731, 49, 32, "Click to change political unit.",
                            [this] { ChangePUButtonClick(); });
    MomentumButton = button("MomentumButton", 639, 49, 32, "Click to toggle between momentum and platform.",
                            [this] { MomentumButtonClick(); });
    PreviousPartyButton = button("PreviousPartyButton", 16, 170, 32, "Previous player.",
                                 [this] { PreviousPartyButtonClick(); });
    NextPartyButton = button("NextPartyButton", 840, 170, 32, "Next player.", [this] { NextPartyButtonClick(); });
    closeControl = DoneButton;
    helpLabel = label("helpLabel", 0, 0);

    images = {playerImage, regionFlagImage};
    imageButtons = {prevPartyImage, nextPartyImage};
    imageButtonOnImages = {arrowLeftOnImage, arrowRightOnImage};
    imageButtonOffImages = {arrowLeftOffImage, arrowRightOffImage};
    // iconPositions lists every decrease arrow and then every increase arrow. This matches
    // arrowPictures below, which holds RowCount "plank_decrease" entries followed by RowCount
    // "plank_increase" entries.
    for (Control* arrow : decreasePPButtons)
        iconPositions.push_back(arrow);
    for (Control* arrow : increasePPButtons)
        iconPositions.push_back(arrow);
    iconPositionImages.SetSize(32, 32);
    StringList arrowPictures(RowCount, "plank_decrease");
    arrowPictures.insert(arrowPictures.end(), RowCount, "plank_increase");
    Campaign().GetMainGraphics().LoadImageList(iconPositionImages, 32, 32, arrowPictures, folder, true, ".bmp");
    for (Control* b : issueButtons)
        iconButtons.push_back(b);
    for (Control* b : {ListingModeButton, PreviousButton, NextButton, PreviousOffButton, NextOffButton, DoneButton,
                       ChangePUButton, MomentumButton, PreviousPartyButton, NextPartyButton})
        iconButtons.push_back(b);
    for (Control* s : issueShapes)
        panels.push_back(s);
    labels.push_back(playerNameLabel);
    for (int r = 0; r < RowCount; ++r)
        for (Control* l : {issueNameLabels[r], positionLabels[r], positionDescriptionLabels[r],
                           positionDescription2Labels[r], momentumLabels[r]})
            labels.push_back(l);
    for (Control* l : {helpLabel, PUInfoLabel1, PUInfoLabel2, overallLabel, partyLabel, PartyInfoLabel1,
                       PartyInfoLabel2, IssueAndProfileTitleLabel, PositionTitleLabel, DescriptionTitleLabel,
                       ProfileProgressTitleLabel, MomentumTitleLabel, MomentumTotalLabel})
        labels.push_back(l);
    // The screen starts in listing mode 1, the mode in which BuildIssueRows sorts.
    listingMode = 1;
}

void TplatformForm::showScreen()
{
    // game must be set first, because every later step reads it. The own candidate must be chosen
    // before Refresh, which draws from viewedLeader.
    game = &Campaign().Game();
    if (!politicalUnit)
        politicalUnit = game->getRootUnit();
    showOwnCandidate();
    BuildIssueRows();
    firstRow = 0;
    Refresh();
    loadRegionPicture();
    imageButtonFlags.setAll(0);
}

void TplatformForm::showOwnCandidate()
{
    TPlayer* player = Campaign().CurrentPlayer();
    // When the current player has no leader, both viewedLeader and party stay null, and
    // partyNumber and candidateIndex fall back to 0.
    viewedLeader = player ? player->leader.get() : nullptr;
    party = viewedLeader ? viewedLeader->party : nullptr;
    partyNumber = 0;
    candidateIndex = 0;
    const TParties* parties = game->getParties();
    // partyNumber stays 0 if the party isn't found in the game's list; candidateIndex stays 0 if
    // the leader isn't in the party's leaders.
    for (int i = 0; parties && i < parties->GetCount(); ++i)
        if (parties->GetParty(i) == party)
            partyNumber = i;
    if (party) {
        const auto& list = party->leaders;
        const auto it = std::find(list.begin(), list.end(), viewedLeader);
        candidateIndex = it == list.end() ? 0 : static_cast<int>(it - list.begin());
    }
}

void TplatformForm::setViewedCandidate()
{
    party = game->getParties()->GetParty(partyNumber);
    viewedLeader = nullptr;
    // A candidateIndex outside the party's leaders leaves viewedLeader null, and the rows then
    // show blank.
    if (party && candidateIndex >= 0 && candidateIndex < static_cast<int>(party->leaders.size()))
        viewedLeader = party->leaders[static_cast<std::size_t>(candidateIndex)];
}

void TplatformForm::loadRegionPicture()
{
    TPoliticalUnit* unit = politicalUnit;
    // A unit with no children that has a parent uses its parent's picture.
    if (unit->getChildCount() == 0 && unit->GetParent())
        unit = unit->GetParent();
    const TPoliticalUnit* root = game->getRootUnit();
    // A unit that is not one of the root's children gets number childCount. It then uses the image
    // after the children's images if the list has one; otherwise the picture is left as it was.
    int number = root->getChildCount();
    for (int i = 0; i < root->getChildCount(); ++i)
        if (root->GetChild(i) == unit)
            number = i;
    const platform::ImageList& regions = Campaign().RegionImages();
    if (number >= regions.Count())
        return;
    Campaign().GetMainGraphics().SetImageFromList(*regionFlagImage, regions, number);
    StretchDrawBitmap(regionFlagImage->Picture, 38, 28);
    // Keyed by its corner colour, as the main screen draws the region's picture.
    regionFlagImage->Picture.Transparent = true;
    regionFlagImage->ShowHint = false;
}

void TplatformForm::BuildIssueRows()
{
    TNumberList<double> keys;
    const TPoliticalUnitIssues* unitIssues = politicalUnit->GetIssues();
    for (int i = 0; unitIssues && i < unitIssues->GetIssueCount(); ++i) {
        TIssue* issue = unitIssues->GetIssue(i);
        if (!issue || issue->localIssue)
            continue;
        // The sort key puts profile first and adds buzz in hundredths. For example, profile 3 with
        // buzz 40 gives 3.40, so buzz orders issues only within one profile while it stays under
        // 100.
        keys.Add(issue->profile + 0.01 * issue->buzz, issue);
    }
    // Mode 1 orders the rows with Sort(1); mode 0 keeps the unit's own issue order.
    if (listingMode == 1)
        keys.Sort(1);
    issueRows.clear();
    for (int i = 0; i < keys.Count(); ++i)
        issueRows.push_back(static_cast<TIssue*>(keys.GetTag(i)));
}

TIssue* TplatformForm::RowIssue(int row) const
{
    // Indexes past either end of issueRows give null; callers use this to treat a row as empty.
    const int i = firstRow + row;
    return i >= 0 && i < static_cast<int>(issueRows.size()) ? issueRows[static_cast<std::size_t>(i)] : nullptr;
}

TIssue* TplatformForm::RowEntry(int row) const
{
    const TIssue* issue = RowIssue(row);
    // The row's entry is the viewed leader's own copy of the issue, looked up by key. Positions
    // are read and changed on that copy, not on the unit's issue.
    return issue && viewedLeader ? viewedLeader->FindIssuePosition(issue->key) : nullptr;
}

bool TplatformForm::UndecidedPrimaries() const
{
    return game && game->switches.primaries && party && !party->nominationDecided;
}

int TplatformForm::PageCount() const
{
    // No listed issue still shows one (empty) page.
    return std::max(1, (static_cast<int>(issueRows.size()) + RowCount - 1) / RowCount);
}

void TplatformForm::RefreshAndRedraw()
{
    Refresh();
    PaintScreen();
}

void TplatformForm::DoneButtonClick()
{
    CloseScreen();
}

int TplatformForm::rowOf(const Control* arrow) const
{
    for (int r = 0; r < RowCount; ++r)
        if (decreasePPButtons[r] == arrow || increasePPButtons[r] == arrow)
            return r;
    return -1;
}

void TplatformForm::changePlank(Control* sender, int step)
{
    // Only the current player's own leader can change positions, whatever candidate is being
    // viewed.
    if (!viewedLeader || viewedLeader->owner != game->getCurrentPlayer())
        return;
    // A rival's or a hidden row's arrows do nothing even if reached.
    if (!sender || sender->Hidden() || momentumView)
        return;
    const int row = rowOf(sender);
    TIssue* entry = RowEntry(row);
    // Locked entries and attribute issues cannot be moved.
    if (!entry || entry->locked || entry->kind == TIssue::kAttribute)
        return;
    const int moved = entry->position + step;
    // A step that would leave the valid range is ignored, so pressing an arrow at the end of the
    // scale changes nothing.
    if (!TPlayer::IsValidPosition(moved))
        return;
    entry->position = moved;
    RefreshAndRedraw();
}

void TplatformForm::changePlankLeft0Click(Control* sender)
{
    changePlank(sender, -1);
}

void TplatformForm::changePlankRight0Click(Control* sender)
{
    changePlank(sender, +1);
}

void TplatformForm::issueButtonClick(int row)
{
    TIssue* issue = RowIssue(row);
    // Issue icons do nothing unless openPoliticalSpectrum has been set.
    if (issue && openPoliticalSpectrum)
        openPoliticalSpectrum(issue, politicalUnit->GetIssues());
}

void TplatformForm::previousPartyImageClick()
{
    // These party arrows stop at the first and last party rather than wrapping. They show the
    // party's GetLeader() and reset candidateIndex to 0.
    if (partyNumber <= 0)
        return;
    --partyNumber;
    candidateIndex = 0;
    party = game->getParties()->GetParty(partyNumber);
    viewedLeader = party ? party->GetLeader() : nullptr;
    RefreshAndRedraw();
}

void TplatformForm::nextPartyImageClick()
{
    if (partyNumber >= game->getParties()->GetCount() - 1)
        return;
    ++partyNumber;
    candidateIndex = 0;
    party = game->getParties()->GetParty(partyNumber);
    viewedLeader = party ? party->GetLeader() : nullptr;
    RefreshAndRedraw();
}

namespace {

// Steps an index by one within 0..count-1, wrapping at both ends.
int Wrap(int index, int step, int count)
{
    if (count <= 0)
        return 0;
    // The modulo is taken twice so a negative step wraps to the end. For example, index 0 with
    // step -1 and count 3 gives ((-1 % 3) + 3) % 3 = 2.
    return ((index + step) % count + count) % count;
}

}  // namespace

void TplatformForm::PreviousPartyButtonClick()
{
    const int parties = game->getParties()->GetCount();
    // During the primaries these buttons cycle candidates within the current party; otherwise they
    // cycle parties and keep the candidate index.
    if (game->switches.primaries) {
        candidateIndex = Wrap(candidateIndex, -1, party ? static_cast<int>(party->leaders.size()) : 0);
    } else {
        partyNumber = Wrap(partyNumber, -1, parties);
        const TParty* next = game->getParties()->GetParty(partyNumber);
        // The index is clamped to the new party's last leader. For example, index 2 in a party
        // with two leaders becomes 1; with no leaders it becomes 0, and setViewedCandidate then
        // finds no leader.
        if (next && candidateIndex >= static_cast<int>(next->leaders.size()))
            candidateIndex = std::max(0, static_cast<int>(next->leaders.size()) - 1);
    }
    setViewedCandidate();
    RefreshAndRedraw();
}

void TplatformForm::NextPartyButtonClick()
{
    const int parties = game->getParties()->GetCount();
    if (game->switches.primaries) {
        candidateIndex = Wrap(candidateIndex, +1, party ? static_cast<int>(party->leaders.size()) : 0);
    } else {
        partyNumber = Wrap(partyNumber, +1, parties);
        const TParty* next = game->getParties()->GetParty(partyNumber);
        if (next && candidateIndex >= static_cast<int>(next->leaders.size()))
            candidateIndex = std::max(0, static_cast<int>(next->leaders.size()) - 1);
    }
    setViewedCandidate();
    RefreshAndRedraw();
}

void TplatformForm::PreviousButtonClick()
{
    // firstRow only moves in whole pages, so it stays a multiple of RowCount.
    if (firstRow < RowCount)
        return;
    firstRow -= RowCount;
    RefreshAndRedraw();
}

void TplatformForm::NextButtonClick()
{
    // The page does not advance when no rows lie beyond the current page.
    if (firstRow + RowCount >= static_cast<int>(issueRows.size()))
        return;
    firstRow += RowCount;
    RefreshAndRedraw();
}

void TplatformForm::ListingModeButtonClick()
{
    // Switching the listing mode also returns the view to the player's own candidate and to the
    // first page.
    listingMode = listingMode == 0 ? 1 : 0;
    showOwnCandidate();
    BuildIssueRows();
    firstRow = 0;
    RefreshAndRedraw();
}

void TplatformForm::MomentumButtonClick()
{
    momentumView = !momentumView;
    RefreshAndRedraw();
}

void TplatformForm::ChangePUButtonClick()
{
    std::vector<TPoliticalUnit*> all;
    game->getRootUnit()->CollectAllUnits(all);
    std::vector<TPoliticalUnit*> units;
    StringList names;
    for (TPoliticalUnit* unit : all) {
        // Units whose election is marked offYear are left out. units and names are filled in step,
        // so the chosen index selects the same unit in both.
        const TElectionEvent* election = unit->GetElectionEventForParty(nullptr);
        if (election && election->offYear)
            continue;
        units.push_back(unit);
        names.push_back(unit->GetDescription() ? unit->GetDescription()->name : unit->name);
    }
    const int chosen = chooseFromList("List of Political Units", "Select political unit:", names);
    // Cancelling the picker (-1), or an index outside the list, changes nothing.
    if (chosen < 0 || chosen >= static_cast<int>(units.size()))
        return;
    politicalUnit = units[static_cast<std::size_t>(chosen)];
    BuildIssueRows();
    firstRow = 0;
    Refresh();
    // The region picture is reloaded before PaintScreen so that the new unit's picture is the one
    // drawn.
    loadRegionPicture();
    PaintScreen();
}
