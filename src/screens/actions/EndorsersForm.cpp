/*
 * Builds and drives the endorsers screen. buildItems creates every control once, wires its clicks
 * and files the controls into the images, iconButtons, panels and labels lists handed to the base
 * screen. showScreen runs on every show: it reloads the game, player and offer box, counts the CPs
 * already offered this turn, maps units by key, fills the endorser list on the first show only and
 * redraws one picture per player. A row click picks an endorser, and the CP and PIP pictures then
 * change the offers on it. Most changes end in refresh, while firstRow and firstColumn page the
 * rows and the player columns.
 */
#include "screens/actions/EndorsersForm.h"

#include "data/campaign/Endorser.h"
#include "data/campaign/EndorserOfferBox.h"
#include "data/units/HQ.h"
#include "data/Leader.h"
#include "data/Player.h"
#include "data/units/PoliticalUnit.h"
#include "data/units/PoliticalUnitDescription.h"
#include "data/Relations.h"
#include "game/GameXml.h"
#include "platform/drawing/BitmapConvert.h"
#include "screens/toolkit/FormDrag.h"
#include "screens/toolkit/Toolkit.h"
#include "util/Bitmap.h"

namespace {

const FontSpec kLabelFont{"Arial", 8, 0xFEE392, false, false};
const FontSpec kCellFont{"Arial", 8, 0xFFFF80, false, false};
const FontSpec kHeadingFont{"Arial", 8, 0xFF962D, false, false};
const FontSpec kTableFont{"Arial", 8, 0xFFFFFF, false, false};
// Tops of the three endorser row panels, read by row index in buildItems, so it needs RowCount
// entries.
constexpr int kRowTops[] = {206, 315, 424};
// Shown on a left click on the PIP picture once the offer box's pool is used up.
const char* const kNoPipOffersLeft = "You have reached the maximum number of PIPs you can offer to endorsers!";

// Frame passed to the base constructor. Its ten button pictures come in the same order that
// buildItems fills iconButtons: three influence buttons, the two player arrows, the two endorser
// arrows, then three details buttons.
CampaignFrame EndorsersFrame()
{
    CampaignFrame frame;
    frame.title = "Endorsers";
    frame.shape = CampaignShape::CutCorner;
    frame.frame = CampaignFrameKind::BandsAndBackground;
    frame.closeSound = true;
    frame.buttonFolder = TendorsersForm::ButtonFolder;
    frame.buttonPictures = {"influence",  "influence", "influence", "up-arrow", "down-arrow",
                            "up-arrow",   "down-arrow", "details",  "details",  "details"};
    frame.buttonWidth = 110;
    frame.buttonHeight = 23;
    frame.buttonsMasked = true;
    return frame;
}

}  // namespace

// The message boxes behind prompts come from this form, and the client area is fixed at
// ClientWidth by ClientHeight, 665 by 574.
TendorsersForm::TendorsersForm(CampaignHost& host, platform::Form* owner)
    : CampaignScreen(host, owner, EndorsersFrame()), prompts(ScreenPrompts::MessageBoxesOf(this))
{
    resize(ClientWidth, ClientHeight);
}

// Uses the player stored by showScreen and falls back to the campaign's current player, which is
// what buildItems gets while player is still null. Returns null when neither gives a player.
TLeader* TendorsersForm::ownLeader()
{
    const TPlayer* p = player ? player : Campaign().CurrentPlayer();
    return p ? p->leader.get() : nullptr;
}

void TendorsersForm::buildItems()
{
    // Every control is made through AddControl and handled by the pointer returned here. The
    // member arrays and the paint lists below hold those pointers.
    auto place = [this](ControlKind kind, const std::string& name, int left, int top, int width, int height) {
        Control& c = AddControl(kind, name);
        c.Left = left;
        c.Top = top;
        c.Width = width;
        c.Height = height;
        return &c;
    };
    // Labels get zero size here. Only the source-name labels are sized by hand, because onMouseUp
    // hit-tests their bounds.
    auto label = [&](const std::string& name, int left, int top, const FontSpec& font = kLabelFont) {
        Control* l = place(ControlKind::Label, name, left, top, 0, 0);
        l->SetFont(font);
        return l;
    };
    auto panel = [&](const std::string& name, int left, int top, int width, int height, TColor fill) {
        Control* s = place(ControlKind::Shape, name, left, top, width, height);
        s->Brush.color = fill;
        s->Pen.color = 0xFF0000;
        return s;
    };
    // A square frame with a clear brush, so only its pen shows. The source selectors are made at
    // size 0 and resized to 113 by 18 right after.
    auto outline = [&](const std::string& name, int left, int top, int size, int penWidth) {
        Control* s = place(ControlKind::Shape, name, left, top, size, size);
        s->Brush.style = platform::BrushStyle::Clear;
        s->Pen.color = 0x00FF00;
        s->Pen.width = penWidth;
        return s;
    };
    // The click is moved into the OnClick capture, so each button keeps its own copy, including
    // the row captured by the influence and details buttons.
    auto iconButton = [&](const std::string& name, int left, int top, int width, int height,
                          std::function<void()> click) {
        Control* b = place(ControlKind::Image, name, left, top, width, height);
        b->Cursor = 2;
        b->OnClick = [click = std::move(click)](Control*) { click(); };
        return b;
    };
    // Pictures load from LanguageFolder followed by ButtonFolder, so pip-offer.bmp is read from
    // the endorsers/ folder under the language folder.
    const std::string folder = std::string(LanguageFolder) + ButtonFolder;
    auto picture = [&](const std::string& name, int left, int top, int size, const std::string& file) {
        Control* p = place(ControlKind::Image, name, left, top, size, size);
        p->Picture.LoadFromFile(folder + file);
        p->Picture.Transparent = true;
        p->Cursor = 2;
        return p;
    };

    // 1. The initial PIPs per source.
    if (const TLeader* leader = ownLeader(); leader && leader->relations && leader->relations->GetTransfers())
        initialPIPs.Assign(*leader->relations->GetTransfers());
    // Offer counts start at zero here; showScreen recounts cpsOfferedThisTurn from the offer box.
    pipsOffered = cpsOffered = cpsOfferedThisTurn = 0;

    Shape1 = panel("Shape1", 22, 39, 335, 54, 0x400000);
    viewOtherEndorsersLabel = label("viewOtherEndorsersLabel", 130, 61);
    upEndorsersButton = iconButton("upEndorsersButton", 222, 57, 24, 14, [this] { upEndorsersButtonClick(); });
    downEndorsersButton = iconButton("downEndorsersButton", 221, 71, 24, 14, [this] { downEndorsersButtonClick(); });
    Shape2 = panel("Shape2", 356, 39, 287, 54, 0x800000);
    viewOtherPlayersLabel = label("viewOtherPlayersLabel", 453, 61);
    upButton = iconButton("upButton", 532, 57, 24, 14, [this] { upButtonClick(); });
    downButton = iconButton("downButton", 531, 71, 24, 14, [this] { downButtonClick(); });
    currentEndorserShape = panel("currentEndorserShape", 22, 94, 621, 111, 0x400000);
    whichEndorserOfferingLabel = label("whichEndorserOfferingLabel", 29, 99);
    currentEndorserButton = place(ControlKind::Image, "currentEndorserButton", 32, 143, 32, 32);
    CandidateStaticLabel = label("CandidateStaticLabel", 107, 118, kHeadingFont);
    VoteStaticLabel = label("VoteStaticLabel", 244, 118, kHeadingFont);
    // Source rows are 16 pixels apart starting at 136, so the four rows sit at 136, 152, 168 and
    // 184.
    for (int i = 0; i < SourceRows; ++i) {
        const std::string n = std::to_string(i);
        const int top = 136 + 16 * i;
        candidateNameTableLabels[i] = label("candidateNameTableLabel" + n, 107, top, kTableFont);
        // Fixed at 109 by 14 rather than left at zero, because onMouseUp tests clicks against
        // exactly these bounds.
        candidateNameTableLabels[i]->AutoSize = false;
        candidateNameTableLabels[i]->Width = 109;
        candidateNameTableLabels[i]->Height = 14;
        candidateNameTableLabels[i]->Cursor = 2;
        PIPsTableLabels[i] = label("PIPsTableLabel" + n, 302, top, kTableFont);
        // The selector starts 4 pixels left of and 2 above its name label. With width 113, its
        // right edge (103 + 113 = 216) matches the label's (107 + 109 = 216).
        CandidateSelectors[i] = outline("CandidateSelector" + n, 103, top - 2, 0, 1);
        CandidateSelectors[i]->Width = 113;
        CandidateSelectors[i]->Height = 18;
    }
    PIPOfferImage = picture("PIPOfferImage", 451, 133, 33, "pip-offer.bmp");
    // Bound to mouse-up rather than OnClick so the handler can tell a left click, which offers,
    // from a right click, which takes back.
    PIPOfferImage->OnMouseUp = [this](Control*, platform::MouseButton button, ShiftState, int, int) {
        PIPOfferImageMouseUp(button);
    };
    OfferedPIPsSelector = outline("OfferedPIPsSelector", 446, 128, 42, 2);
    // Sits one pixel right and one below the count label with a second font. The CP pair below is
    // offset one pixel to the right only.
    TotalPIPsOfferedLabelBkGround = label("TotalPIPsOfferedLabelBkGround", 475, 152,
                                          FontSpec{"MS Sans Serif", 8, 0x000000, false, false});
    TotalPIPsOfferedLabel = label("TotalPIPsOfferedLabel", 474, 151, FontSpec{"MS Sans Serif", 8, 0xFFFFFF, false, false});
    CPImage = picture("CPImage", 528, 133, 33, "cp-offer.bmp");
    CPImage->OnMouseUp = [this](Control*, platform::MouseButton button, ShiftState, int, int) {
        CPImageMouseUp(button);
    };
    CPSelector = outline("CPSelector", 523, 128, 42, 2);
    CPLabelBkGround = label("CPLabelBkGround", 552, 152, FontSpec{"MS Sans Serif", 8, 0x000000, false, false});
    CPLabel = label("CPLabel", 551, 152, FontSpec{"MS Sans Serif", 8, 0xFFFFFF, false, false});

    constexpr int kHighlightTops[] = {274, 383, 493};
    constexpr int kIssueTops[] = {219, 328, 439};
    constexpr int kNameTops[] = {218, 328, 438};
    constexpr int kButtonTops[] = {217, 327, 437};
    constexpr int kColumnLefts[] = {36, 188, 340, 492};
    constexpr int kCellLefts[] = {78, 230, 382, 534};
    constexpr int kPictureTops[] = {276, 386, 496};
    constexpr int kScoreTops[] = {278, 388, 498};
    constexpr int kPositionTops[] = {292, 402, 512};
    // Each of the RowCount rows gets a panel, a highlight band, name and effect labels, influence
    // and details buttons, and ColumnCount player cells, 3 by 4 = 12 cells in all.
    for (int r = 0; r < RowCount; ++r) {
        const std::string n = std::to_string(r);
        endorserShapes[r] = panel("endorserShape" + n, 22, kRowTops[r], 621, 108, 0x400000);
        endorserHighlightShapes[r] = panel("endorserHighlightShape" + n, 24, kHighlightTops[r], 618, 39, 0x800000);
        // Overrides the pen colour that panel set, so the band's border matches its fill.
        endorserHighlightShapes[r]->Pen.color = 0x800000;
        endorserIssueButtons[r] = place(ControlKind::Image, "endorserIssueButton" + n, 32, kIssueTops[r], 32, 32);
        endorserNameLabels[r] = label("endorserNameLabel" + n, 78, kNameTops[r]);
        issueLabels[r] = label("issueLabel" + n, 78, kNameTops[r] + 16);
        regionalPercentageBonusesLabels[r] = label("regionalPercentageBonusesLabel" + n, 78, kNameTops[r] + 32);
        dateEndorsesLabels[r] = label("dateEndorsesLabel" + n, 400, kNameTops[r]);
        endorserPositionLabels[r] = label("endorserPositionLabel" + n, 400, kNameTops[r] + 16);
        dollarBonusLabels[r] = label("dollarBonusLabel" + n, 460, kNameTops[r] + 16);
        // r is captured by value, so each button passes its own row. influenceButtonClick and
        // detailsButtonClick add firstRow to it.
        influenceButtons[r] = iconButton("influenceButton" + n, 524, kButtonTops[r], 110, 23,
                                         [this, r] { influenceButtonClick(r); });
        detailsButtons[r] = iconButton("detailsButton" + n, 524, kButtonTops[r] + 26, 110, 23,
                                       [this, r] { detailsButtonClick(r); });
        for (int c = 0; c < ColumnCount; ++c) {
            const std::string rc = n + std::to_string(c);
            // Row 1, column 1 is the only cell placed at 384 instead of that row's 386.
            const int pictureTop = r == 1 && c == 1 ? 384 : kPictureTops[r];
            playerImages[r][c] = place(ControlKind::Image, "playerImage" + rc, kColumnLefts[c], pictureTop, 32, 32);
            endorserScoreLabels[r][c] = label("endorserScoreLabel" + rc, kCellLefts[c], kScoreTops[r], kCellFont);
            playerPositionLabels[r][c] = label("playerPositionLabel" + rc, kCellLefts[c], kPositionTops[r], kCellFont);
        }
    }
    doneImage = picture("doneImage", 0, 0, 24, "done.bmp");
    doneImage->OnClick = [this](Control*) { doneImageClick(); };
    // closeControl points at the done picture, whose click also closes the screen through
    // doneImageClick.
    closeControl = doneImage;
    helpLabel = label("helpLabel", 0, 0);
    endorserHintLabel = label("endorserHintLabel", 0, 0);

    // 2-3. The PIP table.
    UpdateTableLabels();
    // 4.
    OfferedPIPsSelector->ShowHint = true;
    // With no endorser chosen, SelectedEndorser returns null and both offer pictures ignore clicks
    // until a row is picked.
    selectedEndorser = -1;
    // 6.
    SetViewLabels();
    // 7.
    playerPictures.SetSize(32, 32);
    // 8.
    SetHints();
    // 9. The item lists.
    images = {doneImage, PIPOfferImage, CPImage};
    // This order matches the ten button pictures listed in EndorsersFrame.
    for (Control* b : influenceButtons)
        iconButtons.push_back(b);
    for (Control* b : {upButton, downButton, upEndorsersButton, downEndorsersButton})
        iconButtons.push_back(b);
    for (Control* b : detailsButtons)
        iconButtons.push_back(b);
    panels.push_back(currentEndorserShape);
    for (Control* s : endorserShapes)
        panels.push_back(s);
    panels.push_back(Shape1);
    panels.push_back(Shape2);
    for (Control* s : endorserHighlightShapes)
        panels.push_back(s);
    panels.push_back(OfferedPIPsSelector);
    panels.push_back(CPSelector);
    for (Control* s : CandidateSelectors)
        panels.push_back(s);
    labels = {whichEndorserOfferingLabel, helpLabel, CandidateStaticLabel, VoteStaticLabel};
    for (Control* l : candidateNameTableLabels)
        labels.push_back(l);
    for (Control* l : PIPsTableLabels)
        labels.push_back(l);
    for (int r = 0; r < RowCount; ++r) {
        for (Control* l : {endorserNameLabels[r], dateEndorsesLabels[r], issueLabels[r], endorserPositionLabels[r],
                           dollarBonusLabels[r], regionalPercentageBonusesLabels[r]})
            labels.push_back(l);
        for (int c = 0; c < ColumnCount; ++c) {
            labels.push_back(endorserScoreLabels[r][c]);
            labels.push_back(playerPositionLabels[r][c]);
        }
    }
    for (Control* l : {endorserHintLabel, viewOtherPlayersLabel, viewOtherEndorsersLabel,
                       TotalPIPsOfferedLabelBkGround, TotalPIPsOfferedLabel, CPLabelBkGround, CPLabel})
        labels.push_back(l);
    // 10. The designed state.
    pipSource = sourceTags[0];
    for (int i = 1; i < SourceRows; ++i)
        CandidateSelectors[i]->ShowHint = true;
    for (Control* c : {CPSelector, PIPOfferImage, CPImage, TotalPIPsOfferedLabel, TotalPIPsOfferedLabelBkGround,
                       CPLabel, CPLabelBkGround})
        c->ShowHint = true;
}

void TendorsersForm::SetViewLabels()
{
    viewOtherEndorsersLabel->SetCaption("View endorsers:");
    viewOtherPlayersLabel->SetCaption("View players:");
    endorserHintLabel->SetCaption(
        "Endorsement scores go up faster if the candidate's position is closer to the endorser's position.");
}

void TendorsersForm::SetHints()
{
    PIPOfferImage->Hint = "Offer Political Influence Points to selected endorser.";
    CPImage->Hint = "Offer Command Points to selected endorser.";
    for (Control* b : influenceButtons)
        b->Hint = "Try to influence this endorser. The first candidate who has 100 gets the endorsement.";
    for (Control* b : detailsButtons)
        b->Hint = "View details on this endorser.";
    CandidateStaticLabel->SetCaption("LEADER");
    VoteStaticLabel->SetCaption("PIPs REMAINING");
    // Right-aligned in its 78 pixels.
    VoteStaticLabel->Left = 244 + 78 - VoteStaticLabel->Width;
}

// Reloads game, player and offer box on every show, so they follow whichever player is current.
void TendorsersForm::showScreen()
{
    firstColumn = 0;
    // The hint label takes helpLabel's place and font colour.
    endorserHintLabel->Left = helpLabel->Left;
    endorserHintLabel->Top = helpLabel->Top;
    endorserHintLabel->SetFontColor(helpLabel->Font().color);
    game = &Campaign().Game();
    player = Campaign().CurrentPlayer();
    offerBox = player ? player->GetEndorserOffers() : nullptr;
    // Recounted from every endorser in the box. The one-CP-per-turn limit in CPImageMouseUp
    // therefore covers offers made on earlier shows and on other endorsers.
    cpsOfferedThisTurn = 0;
    TEndorsersBox* box = game->getEndorsers();
    if (offerBox && box)
        for (TEndorser* endorser : box->GetAll())
            cpsOfferedThisTurn += offerBox->GetOffers(endorser);
    // Every unit by its key, once: the rows find their units through this map.
    unitsByKey_.clear();
    // emplace keeps the first unit for a repeated name, so a later unit with the same key is never
    // found.
    if (TPoliticalUnit* root = game->getRootUnit()) {
        std::vector<TPoliticalUnit*> all;
        root->CollectAllUnits(all);
        for (TPoliticalUnit* unit : all)
            unitsByKey_.emplace(unit->name, unit);
    }
    // The list and the title are made on the first show only. Later shows keep the same endorsers
    // even if the selected unit changed.
    if (!endorserListBuilt) {
        endorserListBuilt = true;
        TPoliticalUnit* unit = Campaign().SelectedUnit();
        TPoliticalUnit* root = game->getRootUnit();
        endorserList.clear();
        // A selected unit other than the root lists the endorsers available to that unit and names
        // it in the title. Otherwise every active endorser is listed under the plain title.
        if (unit && unit != root) {
            const TPoliticalUnitDescription* description = unit->GetDescription();
            SetTitle("Endorsers for " + (description ? description->GetDisplayName() : unit->name));
            if (box)
                box->GetAvailableEndorsers(unit->name, &endorserList);
        } else {
            SetTitle("Endorsers");
            if (box)
                box->GetActiveEndorsers(endorserList);
        }
    }
    BuildScoreLists();
    playerPictures.Clear();
    // One picture per player, in player order, so a player's image index is the number
    // playerNumber returns.
    for (int i = 0; i < game->getPlayerCount(); ++i) {
        ::Bitmap drawn(32, 32, 0);
        game->drawPlayerGraphicSimple(2, game->getPlayer(i), drawn, 0, 0, false);
        platform::Bitmap picture;
        platform::FromUtilBitmap(picture, drawn);
        playerPictures.Add(picture, false);
    }
    UpdateDisplay();
}

// selectedEndorser indexes the endorsers box (the first half of an endorserList entry), not
// endorserList itself; -1 means none.
TEndorser* TendorsersForm::SelectedEndorser() const
{
    if (selectedEndorser < 0 || !game || !game->getEndorsers())
        return nullptr;
    return game->getEndorsers()->GetEndorser(selectedEndorser);
}

TPoliticalUnit* TendorsersForm::UnitByKey(const std::string& key) const
{
    const auto found = unitsByKey_.find(key);
    return found == unitsByKey_.end() ? nullptr : found->second;
}

// Linear search over the game's players. Returns -1 for a player not found or when no game is set.
int TendorsersForm::playerNumber(const TPlayer* p) const
{
    for (int i = 0; game && i < game->getPlayerCount(); ++i)
        if (game->getPlayer(i) == p)
            return i;
    return -1;
}

// The table labels come first and the score lists before the display that shows them, then one
// paint.
void TendorsersForm::refresh()
{
    UpdateTableLabels();
    BuildScoreLists();
    UpdateDisplay();
    PaintScreen();
}

// The row is offset by firstRow: with firstRow 3, row 1 picks list entry 4. An out-of-range
// position selects nothing but still repaints.
void TendorsersForm::issueLabel0Click(int row)
{
    const int position = firstRow + row;
    if (position >= 0 && position < static_cast<int>(endorserList.size())) {
        const auto& [index, endorser] = endorserList[static_cast<size_t>(position)];
        if (endorser->HasEndorsed()) {
            prompts.Show("This endorser has already endorsed someone!");
        } else {
            selectedEndorser = index;
            UpdateDisplay();
        }
    }
    PaintScreen();
}

// The offer counts are cleared even when the row was refused or empty, then everything is rebuilt.
void TendorsersForm::influenceButtonClick(int row)
{
    issueLabel0Click(row);
    pipsOffered = 0;
    cpsOffered = 0;
    refresh();
}

void TendorsersForm::detailsButtonClick(int row)
{
    const int position = firstRow + row;
    if (position >= 0 && position < static_cast<int>(endorserList.size()))
        ShowEndorserDetails(*endorserList[static_cast<size_t>(position)].second);
}

// Lists each affected unit's display name, or its key when it has no description, as "description
// (A, B)". With no known units the parentheses are empty.
void TendorsersForm::ShowEndorserDetails(const TEndorser& endorser)
{
    std::string units;
    for (const std::string& key : endorser.affectedUnitNames) {
        // A name that is no unit's key has nothing to show.
        const TPoliticalUnit* unit = UnitByKey(key);
        if (!unit)
            continue;
        if (!units.empty())
            units += ", ";
        units += unit->GetDescription() ? unit->GetDescription()->GetDisplayName() : unit->name;
    }
    prompts.Show(endorser.description + " (" + units + ")");
}

void TendorsersForm::upButtonClick()
{
    // Pages players by ColumnCount, four at a time, and UpdateDisplay works from the new
    // firstColumn.
    firstColumn -= ColumnCount;
    UpdateDisplay();
    PaintScreen();
}

void TendorsersForm::downButtonClick()
{
    firstColumn += ColumnCount;
    UpdateDisplay();
    PaintScreen();
}

void TendorsersForm::upEndorsersButtonClick()
{
    // Pages endorsers by RowCount, three at a time.
    firstRow -= RowCount;
    UpdateDisplay();
    PaintScreen();
}

void TendorsersForm::downEndorsersButtonClick()
{
    firstRow += RowCount;
    UpdateDisplay();
    PaintScreen();
}

void TendorsersForm::candidateNameTableLabelClick(int row)
{
    // A row with no name is not a source, so clicks on it are ignored.
    if (row < 0 || row >= SourceRows || candidateNameTableLabels[row]->Caption().empty())
        return;
    for (int i = 0; i < SourceRows; ++i)
        CandidateSelectors[i]->ShowHint = i != row;
    pipSource = sourceTags[row];
    PaintScreen();
}

// Needs a selected endorser, the offer box and the current HQ. Without any of them the click does
// nothing and nothing is refreshed.
void TendorsersForm::CPImageMouseUp(platform::MouseButton button)
{
    TEndorser* endorser = SelectedEndorser();
    HQ* hq = Campaign().CurrentHQ();
    if (!endorser || !offerBox || !hq)
        return;
    if (button == platform::MouseButton::Left) {
        // cpsOfferedThisTurn spans all endorsers, so after one CP anywhere this turn every further
        // left click is refused.
        if (cpsOfferedThisTurn >= 1) {
            prompts.Show("You have reached the maximum number of CPs you can offer per turn!");
        } else if (hq->CanSpendCommandPoints(HQ::kCommandPointClickCost, false) > 0) {
            ++cpsOfferedThisTurn;
            hq->SpendCommandPoints(HQ::kCommandPointClickCost, false);
            offerBox->StepOffers(endorser, true);
            cpsOffered = offerBox->GetOffers(endorser);
        } else {
            prompts.Show("Not enough CPs!");
        }
    } else if (button == platform::MouseButton::Right) {
        // Takes back only when this screen shows a CP offered and the box still holds one for the
        // endorser. The refund mirrors the spend above.
        if (cpsOffered > 0 && offerBox->GetOffers(endorser) > 0) {
            hq->RefundCommandPoints(HQ::kCommandPointClickCost);
            --cpsOfferedThisTurn;
            offerBox->StepOffers(endorser, false);
            cpsOffered = offerBox->GetOffers(endorser);
        }
    }
    refresh();
}

// held is what the chosen source has now, and initial is what it had when the screen was built.
// Left clicks need 0 < held <= initial; right clicks need pipsOffered above 0 and held < initial.
// With initial 5, left clicks can take held down to 0 and right clicks return it up to 5, never
// past it.
void TendorsersForm::PIPOfferImageMouseUp(platform::MouseButton button)
{
    TEndorser* endorser = SelectedEndorser();
    TLeader* leader = ownLeader();
    if (!endorser || !leader || !leader->relations || !offerBox)
        return;
    TRelations& relations = *leader->relations;
    const int held = pipSource ? relations.GetTransfer(pipSource) : 0;
    const int sourceIndex = pipSource ? initialPIPs.IndexOfTag(pipSource) : -1;
    const int initial = sourceIndex >= 0 ? initialPIPs.GetValue(sourceIndex) : 0;
    const bool canOffer = pipSource && 0 < held && held <= initial;
    // canOffer gates only the left button; the right button has its own test below.
    if (button == platform::MouseButton::Left && canOffer) {
        // The offer box holds a few offers only: once they are used, a further PIP would leave the
        // leader's stock and earn nothing, so it is refused and stays with the leader.
        if (offerBox->pool <= 0) {
            prompts.Show(kNoPipOffersLeft);
        } else {
            // If the endorser already holds an offer for this leader, the leader's entry rises by
            // one or a new entry of 1 is added. Otherwise a new offer is made with a one-entry
            // list and the turn's CP count.
            const int at = endorser->IndexOfParty(leader);
            if (at >= 0) {
                TNumberList<int>& list = endorser->GetOffer(at)->offersPerLeader;
                const int entry = list.IndexOfTag(leader);
                if (entry >= 0)
                    list.SetValue(entry, list.GetValue(entry) + 1);
                else
                    list.Add(1, leader);
            } else {
                TNumberList<int> list;
                list.Add(1, leader);
                endorser->AddOffer(std::make_unique<TEndorsementOffer>(leader, endorser, list, cpsOfferedThisTurn));
            }
            // One PIP leaves the source in the leader's relations, and the box records the change
            // with the endorser's ppEffect.
            relations.AddTransfer(pipSource, -1);
            offerBox->ChangeOffer(endorser, true, endorser->ppEffect);
        }
    } else if (button == platform::MouseButton::Right) {
        if (pipsOffered > 0 && held < initial) {
            // Reverses a left click: the leader's entry drops by one, the PIP returns to its
            // source and the box records the withdrawal.
            const int at = endorser->IndexOfParty(leader);
            if (at >= 0) {
                TNumberList<int>& list = endorser->GetOffer(at)->offersPerLeader;
                const int entry = list.IndexOfTag(leader);
                if (entry >= 0)
                    list.SetValue(entry, list.GetValue(entry) - 1);
            }
            relations.AddTransfer(pipSource, 1);
            offerBox->ChangeOffer(endorser, false, endorser->ppEffect);
        }
    }
    refresh();
}

void TendorsersForm::doneImageClick()
{
    CloseScreen();
}

void TendorsersForm::onMouseUp(platform::MouseButton button, int x, int y)
{
    // Any form drag ends first.
    Campaign().Drag().EndFormDrag(x, y, *this);
    // The source names take their own clicks, before the painted controls.
    for (int i = 0; i < SourceRows; ++i) {
        const Control& l = *candidateNameTableLabels[i];
        // A hit on a source name is handled here and returns, so HandleFormMouseUp never sees the
        // same click.
        if (ClickWithin(PressPoint(), x, y, l.Left, l.Top, l.Width, l.Height)) {
            candidateNameTableLabelClick(i);
            return;
        }
    }
    HandleFormMouseUp(&imageButtons, &images, x, y, Campaign().SoundOn(), &iconButtons, &iconPositions, button,
                      PressPoint());
}
