/*
 * Builds and runs the advertising screen. It lays out its controls once, then reads the game, the
 * current player and that player's ad box each time the screen is shown. It sorts the box's
 * campaigns into four-row pages for the viewed political unit, writes the row and panel texts, and
 * paints the issue and player pictures. Clicks change campaign records, Command Points and run
 * flags, then refresh the screen. Every display pass runs in the same order: FilterAdsByUnit fills
 * shownAds, UpdateDisplay writes the captions, and paintLists and paintContent draw from the same
 * RowAd view.
 */
#include "screens/actions/AdvertisingForm.h"

#include <algorithm>
#include <filesystem>

#include "data/campaign/AdBox.h"
#include "data/campaign/AdCampaign.h"
#include "data/campaign/AdType.h"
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
#include "data/campaign/Theme.h"
#include "game/GameXml.h"
#include "platform/drawing/CanvasSurface.h"
#include "platform/DataRoot.h"
#include "platform/Sound.h"
#include "screens/toolkit/LoadForm.h"
#include "screens/main/MainGraphics.h"
#include "screens/toolkit/ToolkitText.h"
#include "util/Numbers.h"

namespace {

// Every text label gets this font unless it is given kHeadFont, the bold, one-point-larger font
// used for headings.
const FontSpec kLabelFont{"Arial", 8, 0xFFFFFF, false, false};
const FontSpec kHeadFont{"Arial", 9, 0xFFFFFF, true, false};

// The screen's layout, fitted to its 792 by 500 client area: the frame's inner area runs from
// (20, 37) to (772, 470). The set-up panel fills the upper left, the unit chooser and the
// description box the upper right, the four rows and their scroll column the lower part.
namespace layout {
// The set-up panel starts 6 px inside the frame's inner area on the left and 5 px below its top.
constexpr int kPanelLeft = 26, kPanelTop = 42, kPanelWidth = 510, kPanelHeight = 158;
constexpr int kPanelText = 72;     // the panel's left texts
constexpr int kPanelRight = 286;   // the panel's right texts
constexpr int kPanelButtons = 496; // the panel's right buttons
constexpr int kDescLeft = 543, kDescTop = 99, kDescWidth = 208, kDescHeight = 82;
// Rows are 65 px apart, but each row's shape is drawn 4 px shorter, so a gap shows between rows.
// The four rows start at y 206, 271, 336 and 401.
constexpr int kRowsTop = 206, kRowHeight = 65, kRowLeft = 26, kRowWidth = 700;
constexpr int kScrollLeft = 732, kScrollWidth = 38;
// Within a row: buttons and pictures on the left, four text lines, three buttons on the right.
constexpr int kRunX = 30, kHaltX = 64, kIssueX = 100, kPersonX = 134, kButtonDy = 16;
// The second text column starts 238 px right of the first, holding the status and broadcast budget
// beside the type and localization lines.
constexpr int kTextX = 172, kTextX2 = 410;
// These are the offsets of the four text lines from the top of a row, 15 px apart, so the last
// line sits at 48 inside the 61-px row shape.
constexpr int kLine[4] = {3, 18, 33, 48};
// The where, info and delete buttons are 34 px apart, matching the spacing of the buttons on the
// left of the row.
constexpr int kWhereX = 626, kInfoX = 660, kDeleteX = 694;
}  // namespace layout

// Picture names of the icon buttons, in icon-button order.
StringList ButtonPictures()
{
    // The names match buildItems' iconButtons one for one, 33 in all: 2 panel buttons, then 3 per
    // row for the run, where and delete buttons, then 19 fixed names. Those 19 cover the type,
    // scroll and create buttons, the four info buttons, the seven choosers and tools, and the four
    // halt buttons. Adding or moving a button means changing both lists in step.
    StringList names = {"radar_disk_active", "pressing"};
    for (int r = 0; r < TadvertisingForm::RowCount; ++r)
        for (const char* name : {"checkmark", "globe", "exit"})
            names.push_back(name);
    for (const char* name : {"pressing", "up-arrow", "down-arrow", "checkmark", "info", "info", "info", "info",
                             "pressing", "pressing", "globe_arrows", "lightbulb_lit", "globe_arrows", "exit_24x24",
                             "pressing", "hand_stop", "hand_stop", "hand_stop", "hand_stop"})
        names.push_back(name);
    // For RowCount 4 the list holds 2 + 12 + 19 = 33 names.
    return names;
}

// Describes the frame that the base screen draws around the advertising screen: a cut-corner shape
// with bands and background, no close sound, and masked icon buttons taken from ButtonFolder.
CampaignFrame AdvertisingFrame()
{
    CampaignFrame frame;
    frame.title = "Advertisements";
    frame.shape = CampaignShape::CutCorner;
    frame.frame = CampaignFrameKind::BandsAndBackground;
    frame.closeSound = false;
    frame.closeMargin = 0;
    frame.helpOffset = 0;
    frame.buttonFolder = TadvertisingForm::ButtonFolder;
    frame.buttonPictures = ButtonPictures();
    frame.buttonWidth = 137;
    frame.buttonHeight = 32;
    frame.buttonsMasked = true;
    return frame;
}

}  // namespace

// Sizes the form to the 792 by 500 client area that the layout constants assume. It also sets
// prompts to use this form's message boxes.
TadvertisingForm::TadvertisingForm(CampaignHost& host, platform::Form* owner)
    : CampaignScreen(host, owner, AdvertisingFrame())
{
    resize(ClientWidth, ClientHeight);
    prompts = ScreenPrompts::MessageBoxesOf(this);
    // The picker is a modal TloadForm over the given lines. It returns the picker's selected index
    // when showModal returns 1, and -1 for any other result, so callers treat every negative value
    // as Cancel.
    chooseFromList = [this](const std::string& title, const std::string& prompt, const StringList& lines,
                            bool allowCancel) {
        TloadForm picker(Campaign(), this);
        picker.SetUp(title, prompt, &lines, allowCancel);
        return picker.showModal() == 1 ? picker.SelectedIndex() : -1;
    };
}

// Creates every control once and places it from the layout constants, then gathers the controls
// into the image, panel, icon-button and label lists.
void TadvertisingForm::buildItems()
{
    using namespace layout;
    // Adds one control of the given kind and sets its bounds. It returns a pointer to the control
    // that AddControl's reference refers to.
    auto place = [this](ControlKind kind, const std::string& name, int left, int top, int width, int height) {
        Control& c = AddControl(kind, name);
        c.Left = left;
        c.Top = top;
        c.Width = width;
        c.Height = height;
        return &c;
    };
    // Labels are placed with zero width and height and only given a font.
    auto label = [&](const std::string& name, int left, int top, const FontSpec& font = kLabelFont) {
        Control* l = place(ControlKind::Label, name, left, top, 0, 0);
        l->SetFont(font);
        return l;
    };
    // Buttons are square images, 32 px unless size is given, with a hint and cursor 2. The click
    // is moved into the OnClick handler, which ignores the Control argument.
    auto button = [&](const std::string& name, int left, int top, const std::string& hint,
                      std::function<void()> click, int size = 32) {
        Control* b = place(ControlKind::Image, name, left, top, size, size);
        b->Hint = hint;
        b->Cursor = 2;
        b->OnClick = [click = std::move(click)](Control*) { click(); };
        return b;
    };
    auto shape = [&](const std::string& name, int left, int top, int width, int height, TColor fill, TColor pen) {
        Control* s = place(ControlKind::Shape, name, left, top, width, height);
        s->Brush.color = fill;
        s->Pen.color = pen;
        s->Shape = ShapeKind::RoundRect;
        return s;
    };

    // The background sits just inside the side and title bands with zero size. showScreen loads
    // its picture later.
    backgroundImage = place(ControlKind::Image, "backgroundImage", MainGraphics::SideBandWidth,
                            MainGraphics::TitleBandHeight, 0, 0);
    Shape5 = shape("Shape5", kPanelLeft, kPanelTop, kPanelWidth, kPanelHeight, 0x400000, 0xC08040);
    // The scroll column is as tall as the four rows less the 4-px gap: 4 × 65 − 4 = 256 px.
    ViewAdsShape = shape("ViewAdsShape", kScrollLeft, kRowsTop, kScrollWidth, RowCount * kRowHeight - 4, 0x400000,
                         0xC08040);

    // The set-up panel.
    newAdButton = button("newAdButton", 32, 48, "Create an ad or delete the ad being created.",
                         [this] { newAdButtonClick(); });
    // The set-up panel's left column has three lines, for type, issue and player, 36 px apart,
    // each with a 32-px picture or button at x 32 and a change button at x 240.
    adProducingTypeLabel = label("adProducingTypeLabel", kPanelText, 56, kHeadFont);
    changeAdTypeButton = button("changeAdTypeButton", 240, 48, "Change the ad being made to another ad type.",
                                [this] { changeAdTypeButtonClick(); });
    changeAdTypeButton->ShowHint = true;
    newAdIssueImage = place(ControlKind::Image, "newAdIssueImage", 32, 84, 32, 32);
    NewIssueFocusLabel = label("NewIssueFocusLabel", kPanelText, 92);
    ChangeIssueButton = button("ChangeIssueButton", 240, 84, "Change issue.", [this] { ChangeIssueButtonClick(); });
    newAdPlayerImage = place(ControlKind::Image, "newAdPlayerImage", 32, 120, 32, 32);
    NewPlayerFocusLabel = label("NewPlayerFocusLabel", kPanelText, 128);
    ChangePlayerButton = button("ChangePlayerButton", 240, 120, "Change player.",
                                [this] { ChangePlayerButtonClick(); });
    NewPULabel = label("NewPULabel", 32, 160);
    ChanceHighlySuccessfulLabel = label("ChanceHighlySuccessfulLabel", 32, 178);
    PowerLabel = label("PowerLabel", kPanelRight, 56);
    PowerButton = button("PowerButton", kPanelButtons, 48, "View Power.", [this] { PowerButtonClick(); });
    daysToMakeLabel0 = label("daysToMakeLabel0", kPanelRight, 86);
    productionBudgetLabel0 = label("productionBudgetLabel0", kPanelRight, 102);
    changeBudgetButton = button("changeBudgetButton", kPanelButtons, 86,
                                "Change the budget of the ad, affects quality and time to make.",
                                [this] { changeBudgetButtonClick(); });
    AddInsightLabel = label("AddInsightLabel", kPanelRight, 132);
    InsightButton = button("InsightButton", kPanelButtons, 124, "Click to use Insight with this ad.",
                           [this] { InsightButtonClick(); });
    createNowButton = button("createNowButton", kPanelButtons, 160, "Start creating this ad.",
                             [this] { createNowButtonClick(); });

    // The unit chooser, the ad chooser and the description box.
    ChangePUButton = button("ChangePUButton", kDescLeft, 48, "Change political unit viewing.",
                            [this] { ChangePUButtonClick(); });
    PUNameLabel = label("PUNameLabel", kDescLeft + 38, 56, kHeadFont);
    ChangeAdButton = button("ChangeAdButton", 718, 48, "Change ads viewing.", [this] { ChangeAdButtonClick(); });
    // The blurb label keeps the fixed 208 by 82 box, because AutoSize is off and paintContent
    // draws the ad type's description into it.
    adBlurbLabel = place(ControlKind::Label, "adBlurbLabel", kDescLeft, kDescTop, kDescWidth, kDescHeight);
    adBlurbLabel->AutoSize = false;
    adBlurbLabel->SetFont(kLabelFont);
    // The cost view takes the description's box: the two are never shown together.
    adInfoLabel = label("adInfoLabel", kDescLeft, kDescTop, kHeadFont);
    adInfoLabel->SetCaption("Ad Info");
    adInfoProductionCostLabel = label("adInfoProductionCostLabel", kDescLeft, kDescTop + 18);
    adInfoRunningCostPerPersonLabel = label("adInfoRunningCostPerPersonLabel", kDescLeft, kDescTop + 34);
    adInfoPowerSelectedPerRunningCostLabel = label("adInfoPowerSelectedPerRunningCostLabel", kDescLeft, kDescTop + 50);
    adInfoPowerPerRunningCostLabel = label("adInfoPowerPerRunningCostLabel", kDescLeft, kDescTop + 66);

    AdUpButton = button("AdUpButton", kScrollLeft + 3, kRowsTop + 6, "View previous group of ads.",
                        [this] { AdUpButtonClick(); });
    // The down button's top is 206 + 260 − 46 = 420, which puts it near the bottom of the scroll
    // column.
    AdDownButton = button("AdDownButton", kScrollLeft + 3, kRowsTop + RowCount * kRowHeight - 46,
                          "View next group of ads.", [this] { AdDownButtonClick(); });
    // The Done button is created at 0,0 with size 24 and made the screen's close control.
    DoneButton = button("DoneButton", 0, 0, "Close.", [this] { DoneButtonClick(); }, 24);
    closeControl = DoneButton;

    // Each row's controls are stored in the per-row arrays at index r. Every click lambda captures
    // r by value, so each button reports its own row.
    for (int r = 0; r < RowCount; ++r) {
        const std::string n = std::to_string(r);
        const int y = kRowsTop + kRowHeight * r;
        // Even rows and odd rows get different fill colours, which alternates the row backgrounds.
        adShapes[r] = shape("adShape" + n, kRowLeft, y, kRowWidth, kRowHeight - 4, r % 2 == 0 ? 0x500000 : 0x600000,
                            0x800000);
        runHaltButtons[r] = button("runHaltButton" + n, kRunX, y + kButtonDy, "Run ad.", [this, r] {
            runningLabel0Click(r);
        });
        HaltButtons[r] = button("HaltButton" + n, kHaltX, y + kButtonDy, "Halt ad.", [this, r] { HaltButton0Click(r); });
        adImages[r] = place(ControlKind::Image, "adImage" + n, kRowLeft, y, 0, 0);
        issueImages[r] = place(ControlKind::Image, "issueImage" + n, kIssueX, y + kButtonDy, 32, 32);
        personImages[r] = place(ControlKind::Image, "personImage" + n, kPersonX, y + kButtonDy, 32, 32);
        issuePersonLabels[r] = label("issuePersonLabel" + n, kTextX, y + kLine[0], kHeadFont);
        adTypeLabels[r] = label("adType" + n, kTextX, y + kLine[1]);
        adStatusLabels[r] = label("adStatusLabel" + n, kTextX2, y + kLine[1]);
        LocalizationLabels[r] = label("LocalizationLabel" + n, kTextX, y + kLine[2]);
        broadcastBudgetLabels[r] = label("broadcastBudgetLabel" + n, kTextX2, y + kLine[2]);
        powerLabels[r] = label("powerLabel" + n, kTextX, y + kLine[3]);
        SuccessLabels[r] = label("SuccessLabel" + n, kTextX + 90, y + kLine[3]);
        whereButtons[r] = button("whereButton" + n, kWhereX, y + kButtonDy, "View where the ad is running.",
                                 [this, r] { whereAdBroadcastLabel0Click(r); });
        adInfoButtons[r] = button("adInfoButton" + n, kInfoX, y + kButtonDy, "View more ad info.",
                                  [this, r] { SelectAdInfo(r); });
        deleteButtons[r] = button("deleteButton" + n, kDeleteX, y + kButtonDy, "Delete ad.",
                                  [this, r] { deleteLabel0Click(r); });
    }
    helpLabel = label("helpLabel", 0, 0);

    // Only the background and the four person images go into images. The adImages and issueImages
    // controls are not added here.
    images = {backgroundImage};
    for (Control* p : personImages)
        images.push_back(p);
    for (Control* s : adShapes)
        panels.push_back(s);
    panels.push_back(Shape5);
    panels.push_back(ViewAdsShape);
    // The order of the pushes below must follow ButtonPictures name for name, starting with the
    // two panel buttons and ending with the four halt buttons.
    iconButtons = {newAdButton, changeBudgetButton};
    for (int r = 0; r < RowCount; ++r)
        for (Control* b : {runHaltButtons[r], whereButtons[r], deleteButtons[r]})
            iconButtons.push_back(b);
    for (Control* b : {changeAdTypeButton, AdUpButton, AdDownButton, createNowButton})
        iconButtons.push_back(b);
    for (Control* b : adInfoButtons)
        iconButtons.push_back(b);
    for (Control* b : {ChangeIssueButton, ChangePlayerButton, ChangePUButton, InsightButton, ChangeAdButton,
                       DoneButton, PowerButton})
        iconButtons.push_back(b);
    for (Control* b : HaltButtons)
        iconButtons.push_back(b);
    // The labels list collects every text control: seven panel labels, then seven per row, then
    // the rest.
    labels = {productionBudgetLabel0, NewIssueFocusLabel, NewPlayerFocusLabel, PowerLabel, daysToMakeLabel0,
              ChanceHighlySuccessfulLabel, adProducingTypeLabel};
    for (int r = 0; r < RowCount; ++r)
        for (Control* l : {SuccessLabels[r], powerLabels[r], broadcastBudgetLabels[r], issuePersonLabels[r],
                           adStatusLabels[r], adTypeLabels[r], LocalizationLabels[r]})
            labels.push_back(l);
    for (Control* l : {helpLabel, adInfoLabel, adInfoProductionCostLabel, adInfoRunningCostPerPersonLabel,
                       adInfoPowerSelectedPerRunningCostLabel, adInfoPowerPerRunningCostLabel, PUNameLabel, NewPULabel,
                       AddInsightLabel})
        labels.push_back(l);
}

// Runs each time the screen opens. It resets the set-up ad, the page and the info view, so nothing
// of an earlier visit remains except viewedUnit.
void TadvertisingForm::showScreen()
{
    // A missing picture leaves the inner background as the frame painted it.
    const std::string background = Campaign().PictureFolder() + "ads.bmp";
    if (std::filesystem::exists(platform::ResolveDataPath(background)))
        LoadInnerPicture(*backgroundImage, background);
    // game is set before viewedUnit falls back to the root unit, because the fallback reads it.
    game = &Campaign().Game();
    if (!viewedUnit)
        viewedUnit = game->getRootUnit();
    // player and adBox may be null. FilterAdsByUnit then shows no rows, and newAdButtonClick
    // refuses.
    player = Campaign().CurrentPlayer();
    adBox = player ? player->GetAdBox() : nullptr;
    // The unit list is rebuilt at every show, root first, because CreateAd and RunningUnits read
    // the whole tree from it.
    allUnits_.clear();
    if (game->getRootUnit())
        game->getRootUnit()->CollectAllUnits(allUnits_);
    adBeingSetUp = nullptr;
    firstRow = 0;
    infoSelection = kNoInfo;
    FilterAdsByUnit();
    UpdateDisplay();
}

// A null unit gives an empty name. A unit with a description uses the description's display name;
// otherwise its own name is used.
std::string TadvertisingForm::unitName(const TPoliticalUnit* unit) const
{
    if (!unit)
        return {};
    return unit->GetDescription() ? unit->GetDescription()->GetDisplayName() : unit->name;
}

// Gives an empty symbol before showScreen has set game, so money texts then carry no symbol.
std::string TadvertisingForm::currency() const
{
    return game ? game->getCurrencySymbol() : std::string();
}

// -- the shown campaigns --

void TadvertisingForm::FilterAds(const AdBox& box, const TPoliticalUnit* viewed, const TPoliticalUnit* root,
                                 const TAdCampaign* leftOut, std::vector<TAdCampaign*>& shown)
{
    // The output is cleared first, so an empty box gives an empty list.
    shown.clear();
    for (int i = 0; i < box.getCount(); ++i) {
        TAdCampaign* ad = box.GetAd(i);
        if (!ad || ad == leftOut)
            continue;
        const TPoliticalUnit* focus = ad->focusUnit;
        // An ad counts when its focus is the viewed unit or the root, or when its focus has a
        // child named like the viewed unit. The child test compares by name, not by pointer. An ad
        // with no focus counts only when viewed or root is also null.
        const bool concerns = focus == viewed || focus == root ||
                              (focus && viewed && focus->IndexOfChildByName(viewed->name) >= 0);
        if (concerns)
            shown.push_back(ad);
    }
}

// Scans the whole unit list and keeps each unit for which IsTargetUnit holds, keeping the list's
// order.
std::vector<TPoliticalUnit*> TadvertisingForm::RunningUnits(const TAdCampaign& campaign,
                                                            const std::vector<TPoliticalUnit*>& allUnits)
{
    std::vector<TPoliticalUnit*> running;
    for (TPoliticalUnit* unit : allUnits)
        if (campaign.IsTargetUnit(unit))
            running.push_back(unit);
    return running;
}

// Passes adBeingSetUp as the campaign to leave out, so the ad being set up never takes a row. It
// rejoins the rows once endSetup clears the pointer and the list is filtered again.
void TadvertisingForm::FilterAdsByUnit()
{
    shownAds.clear();
    if (adBox)
        FilterAds(*adBox, viewedUnit, game ? game->getRootUnit() : nullptr, adBeingSetUp, shownAds);
}

// The row is relative to the current page, so the list index is firstRow + row. For example, with
// firstRow 4, row 1 reads shownAds[5]. A negative row or an index past the list gives null.
TAdCampaign* TadvertisingForm::RowAd(int row) const
{
    const int k = firstRow + row;
    return row >= 0 && k >= 0 && k < static_cast<int>(shownAds.size()) ? shownAds[static_cast<std::size_t>(k)]
                                                                        : nullptr;
}

// A row counts as filled only when it has an ad that is not in set-up. Row buttons, texts and
// pictures all follow this test.
bool TadvertisingForm::rowFilled(int row) const
{
    const TAdCampaign* ad = RowAd(row);
    return ad && !ad->inSetup;
}

// For example, with maxTurnsCanRun 3, an ad that has run 2 times in the unit may run again, and
// one that has run 3 times may not.
bool TadvertisingForm::belowRunLimit(const TAdCampaign& ad, const TPoliticalUnit* unit)
{
    // -1 is an ad type without a run limit.
    return ad.maxTurnsCanRun == -1 || ad.GetUnitRuns(unit) < ad.maxTurnsCanRun;
}

// -- display --

void TadvertisingForm::UpdateDisplay()
{
    // The unit name is cut to 126 px in the label's own font, ending in " ...".
    const FontSpec& font = PUNameLabel->Font();
    PUNameLabel->SetCaption(FitTextToWidth(unitName(viewedUnit), " ...", 126, font.name, font.size));

    // The two scroll flags are set from the page position. The up button's flag is set at the
    // first page; the down button's flag is set once firstRow + 4 reaches the list's size. For
    // example, with 6 ads and firstRow 4, 8 ≥ 6 sets it.
    const int others = static_cast<int>(shownAds.size());
    AdUpButton->ShowHint = firstRow == 0;
    AdDownButton->ShowHint = firstRow + RowCount >= others;
    ViewAdsShape->ShowHint = AdUpButton->Hidden() && AdDownButton->Hidden();

    ShowSetupPanel();
    // All row texts are blanked first because ShowAdRows skips unfilled rows. A row emptied by
    // paging or deletion would otherwise keep its old text.
    for (int r = 0; r < RowCount; ++r)
        for (Control* l : {issuePersonLabels[r], powerLabels[r], broadcastBudgetLabels[r], SuccessLabels[r],
                           adStatusLabels[r], adTypeLabels[r], LocalizationLabels[r]})
            l->SetCaption("");
    ShowAdRows();
    ShowCostInfo();
}

// Writes the four text lines of each filled row of the current page. Empty rows keep the blank
// captions from UpdateDisplay.
void TadvertisingForm::ShowAdRows()
{
    const Theme* theme = player ? player->GetTheme() : nullptr;
    // The type name is appended to the heading only when the game defines more than one ad type.
    const bool severalTypes = game->getAdTypes() && game->getAdTypes()->getCount() > 1;
    for (int r = 0; r < RowCount; ++r) {
        if (!rowFilled(r))
            continue;
        const TAdCampaign& c = *RowAd(r);
        const TAdType* type = c.GetAdType();
        std::string action = game->getActionLabel(c.subject, c.issue);
        // " - In Theme" is added only when the player's theme holds the ad's issue and names the
        // ad's subject as the one for that issue.
        if (theme && c.issue && theme->IsIssueInTheme(c.issue->key) && theme->GetWhoForIssue(c.issue) == c.subject)
            action += " - In Theme";
        if (severalTypes && type)
            action += " - " + type->name;
        issuePersonLabels[r]->SetCaption(action);

        // An ad still in production shows no power, outcome or broadcast budget. Those lines are
        // filled only once productionDaysLeft reaches 0.
        const bool making = c.productionDaysLeft > 0;
        powerLabels[r]->SetCaption(making ? "" : "Power: " + std::to_string(c.GetEffect(player, viewedUnit)));
        // The colour is reset to white on every pass, so a row that earlier showed "Backfired"
        // does not keep that colour for a later ad.
        SuccessLabels[r]->SetFontColor(0xFFFFFF);
        if (making)
            SuccessLabels[r]->SetCaption("");
        else if (c.outcome == 0) {
            SuccessLabels[r]->SetCaption("Backfired");
            SuccessLabels[r]->SetFontColor(0x0000FF);
        } else
            SuccessLabels[r]->SetCaption(c.outcome == 2 ? "Highly Successful" : "Successful");
        // The broadcast budget is the ad type's cost per turn in the viewed unit, formatted with
        // no decimals and preceded by the currency symbol.
        broadcastBudgetLabels[r]->SetCaption(
            making || !type ? ""
                            : "Broadcast budget: " + currency() + " " +
                                  FormatNumber(type->GetUnitBroadcastCost(viewedUnit), 0) + " / turn");

        // The status is chosen in order of priority: halted, then still in production, then
        // running in the viewed unit, then at its run limit there, else the hint to start it.
        std::string status;
        if (c.halted)
            status = "Status: Halted";
        else if (making)
            status = "Turns to make: " + std::to_string(c.productionDaysLeft);
        else if (c.IsTargetUnit(viewedUnit)) {
            status = "Running";
            // An ad without a run limit shows its turn alone.
            if (c.focusUnit && c.focusUnit->kind == TPoliticalUnit::kFundamental)
                status += " (turn " + std::to_string(c.GetUnitRuns(c.focusUnit) + 1) +
                          (c.maxTurnsCanRun == -1 ? std::string() : "/" + std::to_string(c.maxTurnsCanRun)) + ")";
        } else if (!belowRunLimit(c, viewedUnit))
            status = "Run max. times in this political unit.";
        else
            status = "Click checkmark to left to start running.";
        adStatusLabels[r]->SetCaption(status);
        adTypeLabels[r]->SetCaption(type ? type->name : "");
        LocalizationLabels[r]->SetCaption("Localized: " + unitName(c.focusUnit));
    }
}

// The cost view appears only when infoSelection names a row (0 or above). Both kNoInfo and
// kDescription are negative and set the flags on its five labels.
void TadvertisingForm::ShowCostInfo()
{
    const bool shown = infoSelection >= 0;
    for (Control* l : {adInfoLabel, adInfoProductionCostLabel, adInfoRunningCostPerPersonLabel,
                       adInfoPowerSelectedPerRunningCostLabel, adInfoPowerPerRunningCostLabel})
        l->ShowHint = !shown;
    if (!shown)
        return;
    // The row is read through RowAd on the current page. An empty row leaves the production cost
    // blank, and the other three cost lines are always cleared here.
    const TAdCampaign* ad = RowAd(infoSelection);
    adInfoProductionCostLabel->SetCaption(
        ad ? "Production cost: " + currency() + " " + FormatNumber(ad->productionBudget, 0) : "");
    adInfoRunningCostPerPersonLabel->SetCaption("");
    adInfoPowerSelectedPerRunningCostLabel->SetCaption("");
    adInfoPowerPerRunningCostLabel->SetCaption("");
}

void TadvertisingForm::Refresh()
{
    UpdateDisplay();
    PaintScreen();
}

// The row's buttons and pictures get the flag when the row is not filled, using the same test
// ShowAdRows uses.
void TadvertisingForm::setRowButtons()
{
    for (int r = 0; r < RowCount; ++r) {
        const bool hidden = !rowFilled(r);
        for (Control* c : {runHaltButtons[r], whereButtons[r], HaltButtons[r], deleteButtons[r], adInfoButtons[r],
                           adImages[r], issueImages[r], personImages[r]})
            c->ShowHint = hidden;
    }
}

// The panel and row flags are set before the base class paints the lists, so the paint uses the
// current rows.
void TadvertisingForm::paintLists()
{
    setPanelButtons();
    setRowButtons();
    CampaignScreen::paintLists();
}

// Draws nothing for a null issue or one whose index lies outside the game's issue image list.
void TadvertisingForm::drawIssuePicture(const TIssue* issue, const Control& place)
{
    const platform::ImageList& pictures = Campaign().IssueImages();
    if (issue && issue->index >= 0 && issue->index < pictures.Count())
        pictures.Draw(backBuffer.canvas(), place.Left, place.Top, issue->index, true);
}

// Draws the pictures that are not controls of their own into the back buffer: the set-up ad's
// issue and subject, then each shown row's issue and subject, then the ad type description.
void TadvertisingForm::paintContent()
{
    platform::CanvasSurface surface(backBuffer);
    if (adBeingSetUp) {
        drawIssuePicture(adBeingSetUp->issue, *newAdIssueImage);
        if (adBeingSetUp->subject)
            game->drawPlayerGraphicSimple(2, adBeingSetUp->subject, surface, newAdPlayerImage->Left,
                                          newAdPlayerImage->Top, false);
    }
    for (int r = 0; r < RowCount; ++r) {
        // Rows are chosen by whether their issue image is hidden, which setRowButtons sets from
        // rowFilled.
        if (issueImages[r]->Hidden())
            continue;
        const TAdCampaign* ad = RowAd(r);
        drawIssuePicture(ad->issue, *issueImages[r]);
        if (ad->subject)
            game->drawPlayerGraphicSimple(2, ad->subject, surface, personImages[r]->Left, personImages[r]->Top, false);
    }
    // The description is drawn only in the kDescription view while an ad is being set up. The
    // set-up ad's type is looked up again in the game's type list by its id, and an unknown type
    // draws an empty text.
    if (infoSelection == kDescription && adBeingSetUp && game->getAdTypes()) {
        const TAdType* type = adBeingSetUp->GetAdType();
        const TAdType* found = type ? game->getAdTypes()->FindAdTypeByName(type->id) : nullptr;
        adBlurbLabel->SetCaption(found ? found->description : std::string());
        // Passes the caption's whole length.
        DrawRevealedLabelText(backBuffer.canvas(), *adBlurbLabel, static_cast<int>(adBlurbLabel->Caption().size()),
                              nullptr);
    }
}

// -- commands --

void TadvertisingForm::endSetup()
{
    if (!adBeingSetUp)
        return;
    adBeingSetUp->inSetup = false;
    adBeingSetUp = nullptr;
}

void TadvertisingForm::DoneButtonClick()
{
    // The set-up ends before the screen closes, so an ad left in set-up stays in the box as a
    // normal ad.
    endSetup();
    CloseScreen();
}

// Acts as a toggle. During a set-up it offers to stop and delete the ad being made; otherwise it
// tries to start a new ad, checking the box limit first and then the Command Points. The screen
// refreshes in every case, including a declined question.
void TadvertisingForm::newAdButtonClick()
{
    HQ* hq = Campaign().CurrentHQ();
    if (!adBox || !hq)
        return;
    // Stopping gives back the Command Point CreateAd spent and releases any Insight the ad used,
    // keyed by the ad's issue key (empty when it has no issue) and its focus unit.
    if (adBeingSetUp) {
        if (prompts.Ask("Are you sure you want to stop this ad production?"
                        " (There is no cost to stop this ad production at this point.)")) {
            TAdCampaign* ad = adBeingSetUp;
            hq->RefundCommandPoints(1);
            if (ad->insightUsed) {
                ad->insightUsed = false;
                if (TResearch* research = player->GetResearch())
                    research->ReleaseInsight(ad->issue ? ad->issue->key : std::string(), ad->focusUnit);
            }
            // The ad is removed from shownAds before DeleteAd, so no row keeps a pointer to the
            // deleted campaign. This does nothing when the list already leaves the set-up ad out.
            shownAds.erase(std::remove(shownAds.begin(), shownAds.end(), ad), shownAds.end());
            adBeingSetUp = nullptr;
            adBox->DeleteAd(ad);
            infoSelection = kNoInfo;
        }
    } else if (adBox->getCount() >= game->advertising.maxPerPlayer) {
        prompts.Show("Too many ads! Delete an add first.");
    } else if (hq->CanSpendCommandPoints(1, false) > 0) {
        CreateAd();
    } else {
        prompts.Show("Not enough CPs! Creating an ad requires " + std::to_string(1) + " CP.");
    }
    Refresh();
}

// Adds an ad of the game's first ad type for the viewed unit, then asks for the player and issue
// to focus on. If either choice is cancelled, the ad is deleted again.
void TadvertisingForm::CreateAd()
{
    TAdType* type = game->getAdTypes() ? game->getAdTypes()->GetAdType(0) : nullptr;
    if (!type)
        return;
    // targeted copies the flag on the viewed unit's ballot entry for the party of the player's
    // leader. It stays false when there is no election, ballot, party or entry.
    bool targeted = false;
    const TParty* party = player->leader.get() ? player->leader->party : nullptr;
    if (const TElectionEvent* election = viewedUnit->GetElectionEventForParty(nullptr))
        if (election->ballot && party)
            if (const TPartyOnBallot* entry = election->ballot->GetPartyOnBallot(party->id))
                targeted = entry->targeted;
    TAdCampaign* ad = adBox->AddAd(player, type, 0, allUnits_, viewedUnit, targeted);
    if (!ad)
        return;
    TPlayer* target = Campaign().PickPlayer("Select a player to focus ad on:");
    // The issue picker opens only after a player has been chosen, and is offered the viewed unit
    // and that player.
    TIssue* issue = target ? Campaign().PickIssue("Select an issue to focus ad on:", true, viewedUnit, target, false)
                           : nullptr;
    // The Command Point is spent only once both choices are made, so a cancelled ad costs nothing.
    if (target && issue) {
        Campaign().CurrentHQ()->SpendCommandPoints(1, false);
        SetAdFocus(ad, issue, target);
        platform::PlaySoundFile("sounds/ads.wav", platform::SoundAsync, Campaign().SoundOn());
    } else {
        adBox->DeleteAd(ad);
        infoSelection = kNoInfo;
    }
}

// Starts the row's ad in the viewed unit by setting its target flag to 1 and clearing halted. An
// ad still in production or at its run limit there is refused with a message, and no refresh
// follows.
void TadvertisingForm::runningLabel0Click(int row)
{
    TAdCampaign* ad = RowAd(row);
    if (!ad)
        return;
    if (ad->productionDaysLeft > 0) {
        prompts.Show("Ad not completed yet. Wait until ad created first.");
    } else if (belowRunLimit(*ad, viewedUnit)) {
        ad->SetTargetUnit(viewedUnit, 1);
        ad->halted = false;
        Refresh();
    } else {
        prompts.Show("Run max. times in this political unit.");
    }
}

// Clears the viewed unit's target flag for the row's ad when halted is false. Ads still in
// production are refused before any change.
void TadvertisingForm::HaltButton0Click(int row)
{
    TAdCampaign* ad = RowAd(row);
    if (!ad)
        return;
    if (ad->productionDaysLeft > 0) {
        prompts.Show("Ad not completed yet. Wait until ad created first.");
        return;
    }
    if (!ad->halted) {
        ad->SetTargetUnit(viewedUnit, 0);
        prompts.Show("This ad has been halted for this political unit.");
    } else {
        prompts.Show("This ad has already been halted. Click the checkmark button to the left to start again, or x "
                     "button to right to delete.");
    }
    Refresh();
}

// Lists the names of the units where the row's ad runs, in tree order, in a picker without Cancel.
// The picker's answer is ignored.
void TadvertisingForm::whereAdBroadcastLabel0Click(int row)
{
    const TAdCampaign* ad = RowAd(row);
    if (!ad)
        return;
    StringList lines;
    for (const TPoliticalUnit* unit : RunningUnits(*ad, allUnits_))
        lines.push_back(unitName(unit));
    chooseFromList("List of Political Units", "Political units where ad running:", lines, false);
    Refresh();
}

// Asks before deleting. The row's ad is read again after the question because the modal message
// box runs in between.
void TadvertisingForm::deleteLabel0Click(int row)
{
    if (!RowAd(row) || !prompts.Ask("Are you sure you want to delete this ad?"))
        return;
    TAdCampaign* ad = RowAd(row);
    // Only an ad whose production has not begun gives its Command Point back: once a day has
    // been produced the point counts as used for good.
    if (ad->productionDaysAtCreation > 0 && ad->productionDaysLeft == ad->productionDaysAtCreation)
        if (HQ* hq = Campaign().CurrentHQ())
            hq->RefundCommandPoints(1);
    // The pointer leaves shownAds before DeleteAd so no row refers to it after deletion.
    shownAds.erase(std::remove(shownAds.begin(), shownAds.end(), ad), shownAds.end());
    adBox->DeleteAd(ad);
    // A selected row number is dropped because the rows below the deleted ad move up one place.
    // The negative views are kept.
    if (infoSelection >= 0)
        infoSelection = kNoInfo;
    Refresh();
}

// Stores a row of the current page, not a list index. ShowCostInfo reads it back through RowAd.
void TadvertisingForm::SelectAdInfo(int row)
{
    infoSelection = row;
    Refresh();
}

void TadvertisingForm::AdUpButtonClick()
{
    // Moves back one page, stopping at the first. For example, firstRow 4 becomes 0, and firstRow
    // 2 also becomes 0.
    firstRow = std::max(0, firstRow - RowCount);
    infoSelection = kNoInfo;
    Refresh();
}

void TadvertisingForm::AdDownButtonClick()
{
    // No upper bound is applied. A page past the list's end comes back empty through RowAd.
    firstRow += RowCount;
    // The info view is cleared because a row number refers to a page position, not to an ad.
    infoSelection = kNoInfo;
    Refresh();
}

// The page is reset after filtering because the new unit's list may be shorter. With a set-up in
// progress the description box is shown instead of the cost view.
void TadvertisingForm::showViewedUnit(TPoliticalUnit* unit)
{
    viewedUnit = unit;
    FilterAdsByUnit();
    firstRow = 0;
    infoSelection = adBeingSetUp ? kDescription : kNoInfo;
    UpdateDisplay();
    PaintScreen();
}

// Offers the root, its direct children, and each fundamental unit that has no election or whose
// election is not off-year. names is filled in the same order, so the chosen index picks from
// candidates.
void TadvertisingForm::ChangePUButtonClick()
{
    TPoliticalUnit* root = game->getRootUnit();
    std::vector<TPoliticalUnit*> candidates{root};
    for (int i = 0; i < root->getChildCount(); ++i)
        candidates.push_back(root->GetChild(i));
    for (int i = 0; i < root->GetFundamentalUnitCount(); ++i) {
        TPoliticalUnit* seat = root->GetFundamentalUnit(i);
        const TElectionEvent* election = seat->GetElectionEventForParty(nullptr);
        if (!election || !election->offYear)
            candidates.push_back(seat);
    }
    StringList names;
    for (const TPoliticalUnit* unit : candidates)
        names.push_back(unitName(unit));
    const int chosen = chooseFromList("List of Political Units",
                                      "Select political unit (ads, ads being made, ads running):", names, true);
    if (chosen < 0 || chosen >= static_cast<int>(candidates.size()))
        return;
    TPoliticalUnit* unit = candidates[static_cast<std::size_t>(chosen)];
    // Choosing the unit already viewed keeps the set-up going. Any other unit ends it, leaving the
    // ad in production.
    if (adBeingSetUp && unit != viewedUnit)
        endSetup();
    showViewedUnit(unit);
}

// Lists every ad in the box by its focus unit's name, not only those shown, so the chosen index is
// a box index. The view then moves to that ad's focus unit, or to the root unit when the ad has no
// focus.
void TadvertisingForm::ChangeAdButtonClick()
{
    if (!adBox || adBox->getCount() == 0) {
        prompts.Show("No ads yet. Create an ad first.");
        return;
    }
    StringList lines;
    for (int i = 0; i < adBox->getCount(); ++i)
        lines.push_back(unitName(adBox->GetAd(i)->focusUnit));
    const int chosen = chooseFromList("List of Ads", "Select ad:", lines, true);
    if (chosen < 0 || chosen >= adBox->getCount())
        return;
    TAdCampaign* ad = adBox->GetAd(chosen);
    // As in ChangePUButtonClick, the set-up ends only when the view moves to another unit.
    if (adBeingSetUp && ad->focusUnit != viewedUnit)
        endSetup();
    showViewedUnit(ad->focusUnit ? ad->focusUnit : game->getRootUnit());
}
