/*
 * Builds and runs the campaign screen for one constituency. It shows a paged table of the parties
 * on its ballot, with share, change, candidate and campaign columns, and icon buttons that start
 * or cancel the current player's targeting, ground operations, polling, fund transfers and scandal
 * spinning in that seat. buildItems creates every control once and hands them to the
 * CampaignScreen base sorted by kind. showScreen then loads pictures, reads the current game,
 * player and party, and builds the list of constituencies to page through. Command handlers change
 * the TPartyOnBallot entry from Entry() and the HQ's Command Points, and most end in refresh,
 * which rebuilds the back buffer and paints it.
 */
#include "screens/analysis/ConstituencyForm.h"

#include <algorithm>
#include <cmath>

#include "data/units/Ballot.h"
#include "data/units/ElectionEvent.h"
#include "data/units/HQ.h"
#include "data/Leader.h"
#include "data/Party.h"
#include "data/units/PartyOnBallot.h"
#include "data/Player.h"
#include "data/units/PoliticalUnit.h"
#include "game/GameXml.h"
#include "platform/Sound.h"
#include "screens/main/MainGraphics.h"
#include "screens/toolkit/MessageForm.h"
#include "screens/toolkit/ToolkitShapes.h"
#include "util/Errors.h"
#include "util/Numbers.h"

namespace {

// Table cells use the smaller plain font; kTitleFont is used for the constituency name and the
// ahead-or-behind figure at the top.
const FontSpec kTableFont{"MS Sans Serif", 8, 0xFFFFFF, false, false};
const FontSpec kTitleFont{"Arial", 10, 0xFFFFFF, true, false};
// Tops of the table rows, 16 pixels apart. buildItems reads kRowTops[RowCount] for the undecided
// row, so with five entries RowCount can be at most 4.
constexpr int kRowTops[] = {135, 151, 167, 183, 199};
// Top edge of the column header buttons made by the title helper in buildItems.
constexpr int kHeaderTop = 95;
// "±", as the polling texts write it.
const char* const kPlusMinus = "\xC2\xB1";

// The 40 buttons' pictures, in the icon-button list's order.
const char* const kButtonPictures[] = {
    "targeted",
    "closest",
    "alphabetical",
    "eye",
    "eye",
    "exit_orange_22x22",
    "people_three_bw",
    "people_three",
    "exit_orange_22x22",
    "moneybag",
    "quotation_two_bw",
    "quotation_two",
    "exit_orange_22x22",
    "watchlist",
    "barnstorming",
    "child-pu-listing-mode",
    "info_20x20",
    "up-arrow",
    "down-arrow",
    "flag",
    "up-arrow-32x32",
    "down-arrow-32x32",
    "up-arrow-off-32x32",
    "down-arrow-off-32x32",
    "quotation_two_zee",
    "eye_zee",
    "watchlist_zee",
    "chart_arrow_zee",
    "shield_zee",
    "moneybag_zee",
    "people_three_zee",
    "moneybag_bw",
    "exit_24x24",
    "memo_zee",
    "memo",
    "chart_arrow",
    "radar_disk_active",
    "radar_disk_active_zee",
    "chemistry_tube",
    "pressing",
};

// Describes the window chrome passed to the CampaignScreen base: cut-corner shape, banded frame,
// no close sound, and 40 masked button pictures taken from ButtonFolder.
CampaignFrame ConstituencyFrame()
{
    CampaignFrame frame;
    frame.shape = CampaignShape::CutCorner;
    frame.frame = CampaignFrameKind::BandsAndBackground;
    frame.closeSound = false;
    frame.buttonFolder = TConstituencyForm::ButtonFolder;
    for (const char* name : kButtonPictures)
        frame.buttonPictures.push_back(name);
    // Every picture fits the list's cell; the smaller ones are padded with their key.
    frame.buttonWidth = 137;
    frame.buttonHeight = 32;
    frame.buttonsMasked = true;
    return frame;
}

// Returns a lowercase copy; each char goes through unsigned char before std::tolower, because
// passing a negative char value to tolower is undefined.
std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

// The frame is fixed at construction, and prompts shows its message boxes through this form.
TConstituencyForm::TConstituencyForm(CampaignHost& host, platform::Form* owner)
    : CampaignScreen(host, owner, ConstituencyFrame()), prompts(ScreenPrompts::MessageBoxesOf(this))
{
    resize(ClientWidth, ClientHeight);
}

// Creates every control once and registers them with the base class. game is set first because the
// title and setHints read seatWord and other settings from it. The helpers build on each other:
// place creates and positions a control, and button adds cursor 2 and binds a member function
// pointer, so a click calls that handler on this form.
void TConstituencyForm::buildItems()
{
    game = &Campaign().Game();
    SetTitle(game->seatWord + " Info");
    auto place = [this](ControlKind kind, const std::string& name, int left, int top, int width, int height) {
        Control& c = AddControl(kind, name);
        c.Left = left;
        c.Top = top;
        c.Width = width;
        c.Height = height;
        return &c;
    };
    // Labels start with width 0 and height 13, and take kTableFont unless another font is passed.
    auto label = [&](const std::string& name, int left, int top, const FontSpec& font = kTableFont) {
        Control* l = place(ControlKind::Label, name, left, top, 0, 13);
        l->SetFont(font);
        return l;
    };
    auto button = [&](const std::string& name, int left, int top, int size, void (TConstituencyForm::*click)()) {
        Control* b = place(ControlKind::Image, name, left, top, size, size);
        b->Cursor = 2;
        b->OnClick = [this, click](Control*) { (this->*click)(); };
        return b;
    };
    // title makes a 32-pixel header button on the kHeaderTop line; it still binds a handler, and
    // every title handler in this file is empty.
    auto title = [&](const std::string& name, int left, const std::string& hint, void (TConstituencyForm::*click)()) {
        Control* b = button(name, left, kHeaderTop, 32, click);
        // A header shows its picture and hint but takes no click.
        b->Cursor = 1;
        b->Hint = hint;
        return b;
    };
    using F = TConstituencyForm;

    // The table's rows and their background shapes.
    for (int r = 0; r <= RowCount; ++r) {
        Control* shape =
            place(ControlKind::Shape, "candidateBackgroundShape" + std::to_string(r), 27, kRowTops[r] - 1, 702, 16);
        shape->Brush.color = r % 2 == 0 ? 0x400000 : 0x510000;
        shape->Pen.color = shape->Brush.color;
        rowShapes[static_cast<std::size_t>(r)] = shape;
    }
    // Twelve labels per party row, one per column, at fixed x positions; only the strength column
    // shows hints.
    for (int r = 0; r < RowCount; ++r) {
        const std::string n = std::to_string(r);
        const int top = kRowTops[r];
        const auto i = static_cast<std::size_t>(r);
        partyNameLabels[i] = label("partyNameLabel" + n, 31, top);
        shareLabels[i] = label("ChildPartyPercentage" + n, 77, top);
        changeLabels[i] = label("PercentageChange" + n + "Label", 111, top);
        watchlistLabels[i] = label("WatchlistLabel" + n, 148, top);
        targetedLabels[i] = label("TargetedLabel" + n, 188, top);
        momentumLabels[i] = label("MomentumLabel" + n, 227, top);
        candidateLabels[i] = label("ChildCandidateName" + n, 268, top);
        strengthLabels[i] = label("ChildCandidateStrength" + n, 414, top);
        strengthLabels[i]->ShowHint = true;
        fundsLabels[i] = label("FundsLabel" + n, 506, top);
        groundLabels[i] = label("GroundLabel" + n, 623, top);
        platformLabels[i] = label("PlatformLabel" + n, 662, top);
        adsLabels[i] = label("AdsLabel" + n, 701, top);
    }
    // The undecided row has only name, share and change cells, stored at index RowCount of those
    // three arrays; its name is bold.
    FontSpec bold = kTableFont;
    bold.bold = true;
    partyNameLabels[RowCount] = label("PartyNameUndecidedLabel", 31, kRowTops[RowCount], bold);
    shareLabels[RowCount] = label("PercentageUndecidedLabel", 77, kRowTops[RowCount]);
    changeLabels[RowCount] = label("PercentageChangeUndecidedLabel", 111, kRowTops[RowCount]);

    ChildNameLabel = label("ChildNameLabel", 34, 50, kTitleFont);
    ColourLabel = label("ColourLabel", 103, 50);
    PercentageAheadOrBehindLabel = label("PercentageAheadOrBehindLabel", 147, 50, kTitleFont);
    SeatIdxLabel = label("SeatIdxLabel", 644, 50);
    InfoLabel = label("InfoLabel", 34, 69);
    WhoGainsLabel = label("WhoGainsLabel", 644, 69);
    InsightLabel = label("InsightLabel", 371, 287);
    ScandalLabel = label("ScandalLabel", 371, 306);
    LocalScandalsLabel = label("LocalScandalsLabel", 371, 333);
    HighscoreBonusesLabel = label("HighscoreBonusesLabel", 371, 363);
    HighscorePenaltiesLabel = label("HighscorePenaltiesLabel", 371, 382);
    PositionsLabel = label("PositionsLabel", 371, 411);
    targetingLabel = label("targetingLabel", 71, 268);
    GroundHelpLabel = label("GroundHelpLabel", 191, 268);
    barnstormingLabel = label("barnstormingLabel", 371, 268);
    targetingPointsLeft_TLa = label("targetingPointsLeft_TLa", 371, 250);
    targetingPointsLeft_TLa->ShowHint = true;
    targetingInfoLabel2 = label("targetingInfoLabel2", 371, 440);
    visitedProvinceLabel = label("visitedProvinceLabel", 371, 455);
    visitedProvinceLabel->ShowHint = true;
    SeatsTitleLabel = label("SeatsTitleLabel", 34, 116);
    helpLabel = label("helpLabel", 32, 472);

    footerShape = place(ControlKind::Shape, "footerShape", 20, 516, 752, 30);
    ChildrenPUsListedClosestFirstShape =
        place(ControlKind::Shape, "ChildrenPUsListedClosestFirstShape", 395, 46, 36, 36);
    percentagesListed2PShape = place(ControlKind::Shape, "percentagesListed2PShape", 539, 46, 24, 24);
    flag_TSh = place(ControlKind::Shape, "flag_TSh", 611, 46, 36, 36);
    for (Control* hidden : {footerShape, ChildrenPUsListedClosestFirstShape, flag_TSh})
        hidden->ShowHint = true;
    // These three shapes are drawn as outlines only, with a clear brush and pen colour 0xFF0000.
    for (Control* outline : {ChildrenPUsListedClosestFirstShape, percentagesListed2PShape, flag_TSh}) {
        outline->Brush.style = platform::BrushStyle::Clear;
        outline->Pen.color = 0xFF0000;
    }
    GraphShape = place(ControlKind::Shape, "GraphShape", 71, 281, 250, 211);
    GraphShape->Brush.color = 0x510000;
    GraphShape->Pen.color = 0xFF0000;

    // The background fills the client area less 20 pixels on each side, starting 37 down and
    // leaving 30 at the bottom; loadPictures crops the picture to exactly this size.
    backgroundImage = place(ControlKind::Image, "backgroundImage", 20, 37, ClientWidth - 40, ClientHeight - 67);
    // Zero-sized; it only holds the graph background picture that loadPictures loads.
    GraphBackgroundCompleteImage = place(ControlKind::Image, "GraphBackgroundCompleteImage", 20, 37, 0, 0);
    // Six square cells of IconSize each, filled by makeIconStrip right after.
    iconsImage = place(ControlKind::Image, "iconsImage", 0, 0, 6 * IconSize, IconSize);
    makeIconStrip();

    // The icon buttons, in list order.
    targetedButton = place(ControlKind::Image, "targetedButton", 397, 48, 32, 32);
    closestButton = button("closestButton", 433, 48, 32, &F::closestButtonClick);
    alphabetizedButton = button("alphabetizedButton", 469, 48, 32, &F::alphabetizedButtonClick);
    TargetingDeactivatedButton =
        button("TargetingDeactivatedButton", 131, 232, 32, &F::TargetingDeactivatedButtonClick);
    TargetingButton = button("TargetingButton", 131, 232, 32, &F::TargetingButtonClick);
    TargetingCancelButton = button("TargetingCancelButton", 164, 250, 22, &F::TargetingCancelButtonClick);
    GroundDeactivatedButton = button("GroundDeactivatedButton", 191, 232, 32, &F::GroundDeactivatedButtonClick);
    GroundButton = button("GroundButton", 191, 232, 32, &F::GroundButtonClick);
    GroundCancelButton = button("GroundCancelButton", 224, 250, 22, &F::GroundCancelButtonClick);
    FundButton = button("FundButton", 251, 232, 32, &F::FundButtonClick);
    PollingDeactivatedButton = button("PollingDeactivatedButton", 71, 232, 32, &F::PollingDeactivatedButtonClick);
    PollingButton = button("PollingButton", 71, 232, 32, &F::PollingButtonClick);
    PollingCancelButton = button("PollingCancelButton", 104, 250, 22, &F::PollingCancelButtonClick);
    WatchlistButton = button("WatchlistButton", 311, 232, 32, &F::WatchlistButtonClick);
    barnstormingButton0 = button("barnstormingButton0", 371, 232, 32, &F::barnstormingButton0Click);
    ChildrenPUsListingModeButton =
        button("ChildrenPUsListingModeButton", 577, 48, 32, &F::ChildrenPUsListingModeButtonClick);
    AustralianButton = button("AustralianButton", 541, 48, 20, &F::AustralianButtonClick);
    // The scroll arrows are 24 wide but cut to 14 high after creation, since button makes square
    // controls.
    upButton0 = button("upButton0", 705, 277, 24, &F::upButton0Click);
    upButton0->Height = 14;
    downButton0 = button("downButton0", 705, 325, 24, &F::downButton0Click);
    downButton0->Height = 14;
    regionFlagButton = button("regionFlagButton", 613, 48, 32, &F::regionFlagButtonClick);
    PreviousButton = button("PreviousButton", 731, 47, 32, &F::PreviousButtonClick);
    NextButton = button("NextButton", 731, 460, 32, &F::NextButtonClick);
    // These sit at the same spots as Previous and Next and have no handler.
    PreviousOffButton = place(ControlKind::Image, "PreviousOffButton", 731, 47, 32, 32);
    NextOffButton = place(ControlKind::Image, "NextOffButton", 731, 460, 32, 32);
    PollingTitleButton = title("PollingTitleButton", 71, "Percentages.", &F::PollingTitleButtonClick);
    TargetingTitleButton = title("TargetingTitleButton", 176, "Whether Targeting.", &F::TargetingTitleButtonClick);
    WatchlistTitleButton = title("WatchlistTitleButton", 136, "Whether on Watchlist.", &F::WatchlistTitleButtonClick);
    MomentumTitleButton = title("MomentumTitleButton", 216, "Momentum.", &F::MomentumTitleButtonClick);
    StrengthTitleButton = title("StrengthTitleButton", 440, "Candidate Strength.", &F::StrengthTitleButtonClick);
    FundTitleButton = title("FundTitleButton", 541,
                            "Funds transferred and not used yet. (Number in brackets is amount party can still "
                            "transfer to their candidate.)",
                            &F::FundTitleButtonClick);
    GroundTitleButton =
        title("GroundTitleButton", 611, "Ground Ops (includes foot soldiers and GOTV).", &F::GroundTitleButtonClick);
    FundDeactivatedButton = button("FundDeactivatedButton", 251, 232, 32, &F::FundDeactivatedButtonClick);
    // DoneButton sits at the top-left corner and becomes closeControl below.
    DoneButton = button("DoneButton", 0, 0, 24, &F::DoneButtonClick);
    PlatformTitleButton =
        title("PlatformTitleButton", 650, "Party's average platform distance from constituency's center.",
              &F::PlatformTitleButtonClick);
    PlatformButton = button("PlatformButton", 650, 232, 32, &F::PlatformButtonClick);
    MomentumButton = button("MomentumButton", 597, 232, 32, &F::MomentumButtonClick);
    AdsButton = button("AdsButton", 543, 232, 32, &F::AdsButtonClick);
    AdsTitleButton = title("AdsTitleButton", 689, "Ads running.", &F::AdsTitleButtonClick);
    ResearchButton = button("ResearchButton", 487, 232, 32, &F::ResearchButtonClick);
    SpinScandalButton = button("SpinScandalButton", 333, 325, 32, &F::SpinScandalButtonClick);
    // The end pictures of the list only show; the two never-used listing switches and the flag
    // were designed hidden.
    for (Control* off : {PreviousOffButton, NextOffButton})
        off->Cursor = 1;
    for (Control* hidden : {targetedButton, closestButton, alphabetizedButton, ChildrenPUsListingModeButton,
                            regionFlagButton, WatchlistTitleButton})
        hidden->ShowHint = true;
    AustralianButton->ShowHint = !game->preferences;
    closeControl = DoneButton;
    // setHints must run after the buttons exist because it writes their Hint text. It is called
    // only from here, so the numbers in the hints reflect the game and leader at build time.
    setHints();

    // Exactly 40 entries, in the same order as kButtonPictures; adding, removing or moving a
    // button means the same change in both lists.
    iconButtons = {targetedButton,
                   closestButton,
                   alphabetizedButton,
                   TargetingDeactivatedButton,
                   TargetingButton,
                   TargetingCancelButton,
                   GroundDeactivatedButton,
                   GroundButton,
                   GroundCancelButton,
                   FundButton,
                   PollingDeactivatedButton,
                   PollingButton,
                   PollingCancelButton,
                   WatchlistButton,
                   barnstormingButton0,
                   ChildrenPUsListingModeButton,
                   AustralianButton,
                   upButton0,
                   downButton0,
                   regionFlagButton,
                   PreviousButton,
                   NextButton,
                   PreviousOffButton,
                   NextOffButton,
                   PollingTitleButton,
                   TargetingTitleButton,
                   WatchlistTitleButton,
                   MomentumTitleButton,
                   StrengthTitleButton,
                   FundTitleButton,
                   GroundTitleButton,
                   FundDeactivatedButton,
                   DoneButton,
                   PlatformTitleButton,
                   PlatformButton,
                   MomentumButton,
                   AdsButton,
                   AdsTitleButton,
                   ResearchButton,
                   SpinScandalButton};
    // The base class gets the remaining controls sorted by kind: the background image, then the
    // row strips and other shapes as panels, then the labels in the order listed.
    images = {backgroundImage};
    for (Control* shape : rowShapes)
        panels.push_back(shape);
    for (Control* shape :
         {footerShape, ChildrenPUsListedClosestFirstShape, percentagesListed2PShape, GraphShape, flag_TSh})
        panels.push_back(shape);
    labels = {ChildNameLabel, PercentageAheadOrBehindLabel};
    for (const auto* column : {&partyNameLabels, &shareLabels})
        for (Control* l : *column)
            labels.push_back(l);
    for (Control* l : changeLabels)
        labels.push_back(l);
    for (const auto* column : {&candidateLabels, &strengthLabels, &fundsLabels, &momentumLabels, &groundLabels,
                               &targetedLabels, &platformLabels, &adsLabels})
        for (Control* l : *column)
            labels.push_back(l);
    for (Control* l :
         {targetingLabel, GroundHelpLabel, barnstormingLabel, targetingPointsLeft_TLa, InfoLabel, SeatIdxLabel,
          WhoGainsLabel, targetingInfoLabel2, visitedProvinceLabel, helpLabel, InsightLabel, ScandalLabel,
          LocalScandalsLabel, HighscoreBonusesLabel, HighscorePenaltiesLabel, PositionsLabel})
        labels.push_back(l);

    SeatsTitleLabel->SetCaption(game->seatWord);
    targetingInfoLabel2->SetCaption("");
    rowOffset = 0;
    // Two pixels smaller than GraphShape in each direction: 248 by 209 for the 250 by 211 shape.
    graphBitmap.SetSize(GraphShape->Width - 2, GraphShape->Height - 2);
}

// Fills the hint texts. The polling figures come from the current player's leader; with no player
// or no leader the strength counts as 0, so both error figures show initialSeatError.
void TConstituencyForm::setHints()
{
    const std::string T = Term();
    const TPlayer* current = Campaign().CurrentPlayer();
    const TLeader* leader = current ? current->leader.get() : nullptr;
    const double pollingStrength = leader ? leader->pollingStrength : 0.0;
    // Polling shrinks the poll error by the leader's polling strength, cut to a whole number and
    // never below 0. For example, an error of 5 with strength 2.5 gives 2, and with strength 7
    // gives 0.
    const int withPolling = std::max(0, static_cast<int>(game->polls.initialSeatError - pollingStrength));
    TargetingButton->Hint = "Target " + T + "." +
                            " Once targeted, Candidate Strength increases by 1, and creating Polling, Ground, and Ads "
                            "takes less time." +
                            " Costs money per turn.";
    TargetingDeactivatedButton->Hint = "No candidate in this constituency. Cannot target.";
    TargetingCancelButton->Hint = "Cancel Targeting.";
    GroundButton->Hint = "Click to toggle creating Ground Ops for this " + T + "." +
                         " Increases foot soldiers, and Get Out The Vote" + " by " +
                         FormatGeneralNumber(game->gotvPercentagePerPoint) + "% x momentum on election day." +
                         " Costs money per turn.";
    GroundCancelButton->Hint = "Cancel Ground Ops.";
    FundButton->Hint =
        "Click to transfer funds to this candidate. Each increment of funds can help the local candidate.";
    FundDeactivatedButton->Hint = "Transferred maximum amount to this candidate.";
    PollingButton->Hint = "Click to toggle whether doing polling for this " + T + ". Without polling, polls are " +
                          kPlusMinus + " " + std::to_string(game->polls.initialSeatError) +
                          "%. With polling, polls are " + kPlusMinus + " " + std::to_string(withPolling) + "%." +
                          " Also gives a " + FormatGeneralNumber(pollingStrength) + "% chance per turn of an Insight.";
    PollingCancelButton->Hint = "Cancel Polling.";
    SpinScandalButton->Hint =
        "Click to help local candidate spin scandal this turn. Bonus equals party's Spin Strength.";
    ResearchButton->Hint = "Click to view research for this district.";
    AdsButton->Hint = "Click to view detailed party ads for this district.";
    MomentumButton->Hint = "Click to view detailed party momentum for this district.";
    PlatformButton->Hint = "Click to view party platform relative to this district.";
    AustralianButton->Hint = "Toggle Primary and Preferential Votes.";
    PreviousButton->Hint = "Previous constituencies.";
    NextButton->Hint = "Next constituencies.";
    DoneButton->Hint = "Close.";
}

// Builds the six-cell icon strip in iconsImage from two bitmap files in the language and button
// folders; cells not loaded keep the key colour.
void TConstituencyForm::makeIconStrip()
{
    // The strip of strength icons: the key colour everywhere, a full point in cell 4 and an empty
    // one in cell 5 (its top-left pixel is the key).
    platform::Bitmap& strip = iconsImage->Picture;
    strip.SetSize(6 * IconSize, IconSize);
    strip.Image().fill(ToQRgb(0xFF00FF));
    const std::string folder = std::string(LanguageFolder) + ButtonFolder;
    for (auto [cell, name] :
         {std::pair{FullIconCell, "strength_full.bmp"}, std::pair{EmptyIconCell, "strength_empty.bmp"}}) {
        platform::Bitmap icon;
        icon.LoadFromFile(folder + name);
        // Each icon's top-left IconSize square is copied into its strip cell; with an IconSize of
        // 16, cell 4 spans x 64 to 80.
        strip.canvas().CopyRect(cell * IconSize, 0, (cell + 1) * IconSize, IconSize, icon, 0, 0, IconSize, IconSize);
    }
}

// The seat word in lowercase, for use mid-sentence; empty while game is not set.
std::string TConstituencyForm::Term() const
{
    return Lower(game ? game->seatWord : std::string());
}

void TConstituencyForm::loadPictures()
{
    // A missing picture leaves the inner background, and the graph its own colour; the player
    // hears of it once.
    const std::string folder = Campaign().PictureFolder();
    // load returns false after a FileOpenError, leaving the picture at 0 by 0 and showing a
    // message; other exceptions pass through.
    auto load = [this](Control* image, const std::string& path) {
        try {
            image->Picture.LoadFromFile(path);
            return true;
        } catch (const FileOpenError&) {
            image->Picture.SetSize(0, 0);
            prompts.Show("Unable to load picture " + path + ".");
            return false;
        }
    };
    // Cropping happens only when loading succeeded, thanks to the short-circuit, and the picture
    // is larger in either direction; a smaller picture is kept as it is.
    if (load(backgroundImage, folder + "constituency.bmp") &&
        (backgroundImage->Picture.Width() > backgroundImage->Width ||
         backgroundImage->Picture.Height() > backgroundImage->Height)) {
        // The picture covers the inner area and no more.
        platform::Bitmap cut(backgroundImage->Width, backgroundImage->Height);
        cut.canvas().CopyRect(0, 0, cut.Width(), cut.Height(), backgroundImage->Picture, 0, 0, cut.Width(),
                              cut.Height());
        backgroundImage->Picture.Assign(cut);
    }
    // The graph picture is never cropped; whether it loaded is kept in haveGraphPicture_.
    haveGraphPicture_ = load(GraphBackgroundCompleteImage, folder + "constituency_graph.bmp");
}

// Runs each time the screen opens. game, player and party are read fresh from the campaign, so a
// change of current player between openings is picked up; party is null when there is no player or
// the player has no leader.
void TConstituencyForm::showScreen()
{
    loadPictures();
    game = &Campaign().Game();
    player = Campaign().CurrentPlayer();
    party = player && player->leader ? player->leader->party : nullptr;
    // Reset before buildUnitList, which moves it to the current unit's position only if that unit
    // is in the list.
    unitIndex = 0;
    buildUnitList();
    Redraw();
}

// Keeps only the opener's units whose election event exists and is not off-year, and skips null
// entries; with no opener list the list stays empty. Example: opener list A (off-year), B, C with
// unit C gives B, C and unitIndex 1.
void TConstituencyForm::buildUnitList()
{
    unitList.clear();
    if (openerUnitList)
        for (TPoliticalUnit* listed : *openerUnitList) {
            const TElectionEvent* election = listed ? listed->GetElectionEventForParty(nullptr) : nullptr;
            if (election && !election->offYear)
                unitList.push_back(listed);
        }
    const auto at = std::find(unitList.begin(), unitList.end(), unit);
    if (at != unitList.end())
        unitIndex = static_cast<int>(at - unitList.begin());
}

// Looks up party p's ballot entry in the shown unit's election, fetched with a null party argument
// as in buildUnitList. Returns null when unit or p is null, or when there is no election or
// ballot.
TPartyOnBallot* TConstituencyForm::EntryOf(const TParty* p) const
{
    const TElectionEvent* election = unit && p ? unit->GetElectionEventForParty(nullptr) : nullptr;
    return election && election->ballot ? election->ballot->GetPartyOnBallot(p) : nullptr;
}

// Same guards as EntryOf: false whenever the unit, party, election or ballot is missing, otherwise
// the ballot's IsRunning answer.
bool TConstituencyForm::Running(const TParty* p) const
{
    const TElectionEvent* election = unit && p ? unit->GetElectionEventForParty(nullptr) : nullptr;
    return election && election->ballot && election->ballot->IsRunning(p);
}

// Used after a command: rebuild the content, repaint the panels into the back buffer, then paint
// at once so the change shows immediately.
void TConstituencyForm::refresh()
{
    Redraw();
    RedrawPanels();
    paintNow();
}

// Used when a screen opened from here returns: paintNow comes first, then the rebuild, so the
// rebuilt buffer reaches the window only at a later paint.
void TConstituencyForm::afterOtherScreen()
{
    paintNow();
    Redraw();
    RedrawPanels();
}

// Rebuilds the back buffer at the widget's current size: background colour first, then frame,
// lists and content, each drawn over the previous one, so the content ends on top.
void TConstituencyForm::RedrawPanels()
{
    backBuffer.SetSize(width(), height());
    backBuffer.Image().fill(ToQRgb(Color));
    paintFrame();
    paintLists();
    paintContent();
}

// ---- Seat commands ----

void TConstituencyForm::TargetingButtonClick()
{
    // Starts targeting only when the seat is neither targeted nor being targeted.
    // CanSpendCommandPoints with false must report the full cost, or the shortfall message
    // appears; the first turn's cost is spent at once.
    TPartyOnBallot* entry = Entry();
    HQ* hq = Campaign().CurrentHQ();
    const int cost = game->targetedDistricts.cpsPerTurnToCreate;
    const int turns = game->targetedDistricts.turnsToCreate;
    if (entry && hq && !entry->targeted && !entry->targeting) {
        if (hq->CanSpendCommandPoints(cost, false) == cost) {
            hq->SpendCommandPoints(cost, false);
            entry->targeting = true;
            // Progress starts at the leader's strategic strength cut to a whole number: 2.7 gives
            // 2.
            entry->targetingProgress = static_cast<int>(player->leader->strategicStrength);
        } else {
            prompts.Show("Not enough CPs! Targeting requires " + std::to_string(cost) + " CP per turn for " +
                         std::to_string(turns) + " turns.");
        }
    }
    // refresh runs even when nothing changed.
    refresh();
}

void TConstituencyForm::GroundButtonClick()
{
    // Does nothing while Ground Ops are already being built. Otherwise it refuses at
    // MaxGroundLevel before checking Command Points, so no points are spent at the cap.
    TPartyOnBallot* entry = Entry();
    HQ* hq = Campaign().CurrentHQ();
    const int cost = game->groundOperations.cpsPerTurnToCreate;
    const int turns = game->groundOperations.turnsToCreate;
    if (entry && hq && !entry->groundBuilding) {
        if (entry->groundLevel >= MaxGroundLevel) {
            prompts.Show("Ground Ops level is already at maximum!");
        } else if (hq->CanSpendCommandPoints(cost, false) == cost) {
            hq->SpendCommandPoints(cost, false);
            entry->groundBuilding = true;
            // A targeted seat gets a one-point head start. Then the leader's ground strength is
            // added onto any stored progress and the sum is cut to a whole number: from 0,
            // targeted, with strength 1.5, progress becomes int(2.5) = 2.
            if (entry->targeted)
                entry->groundProgress += 1;
            entry->groundProgress = static_cast<int>(entry->groundProgress + player->leader->groundStrength);
        } else {
            prompts.Show("Not enough CPs! Building Ground Ops requires " + std::to_string(cost) + " CP per turn for " +
                         std::to_string(turns) + " turns.");
        }
    }
    refresh();
}

void TConstituencyForm::PollingButtonClick()
{
    TPartyOnBallot* entry = Entry();
    HQ* hq = Campaign().CurrentHQ();
    // Polling that runs or is being set up is left alone, and the screen stays as it is.
    if (!entry || !hq || entry->pollingActive || entry->pollingSetUp)
        return;
    // Setup costs 1 Command Point now; a targeted seat adds one day to pollingSetUpDays.
    if (hq->CanSpendCommandPoints(1, false) == 1) {
        hq->SpendCommandPoints(1, false);
        entry->pollingSetUp = true;
        if (entry->targeted)
            entry->pollingSetUpDays += 1;
        const TLeader* leader = player->leader.get();
        // Same error formula as in setHints, here read from the player's leader directly.
        const int withPolling = std::max(0, static_cast<int>(game->polls.initialSeatError - leader->pollingStrength));
        const std::string T = Term();
        prompts.Show("Tracking polling turned on for this " + T +
                     ". Polls are issued daily (without, is weekly). Takes 5 turns at 1 CP per turn to set up." +
                     " Costs " + game->currencySymbol + FormatNumber(game->polls.seatPollingCost, 0) +
                     " per turn once set up." + " Polls become " + kPlusMinus + " " + std::to_string(withPolling) +
                     "%. (Without polling, polls are " + kPlusMinus + " " +
                     std::to_string(game->polls.initialSeatError) + "%.)" + " Also gives a " +
                     FormatGeneralNumber(leader->pollingStrength) + "% chance per turn of an Insight.");
    } else {
        prompts.Show("Not enough CPs! Building Polling requires 1 CP per turn for 5 turns.");
    }
    refresh();
}

void TConstituencyForm::FundButtonClick()
{
    TPartyOnBallot* entry = Entry();
    TLeader* leader = player ? player->leader.get() : nullptr;
    // Without a ballot entry or a leader nothing happens, not even a redraw.
    if (!entry || !leader)
        return;
    const std::string T = Term();
    double amount = game->seatFunds.transferIncrement;
    // Whole amounts of money, kept as decimals: without a cap (-1) what has been moved into a seat
    // may pass what a 32-bit whole number holds.
    const double done = std::trunc(entry->fundsTransferred);
    const double cap = std::trunc(game->seatFunds.maxTransfer);
    // The low-funds question comes before the cap check, so the amount it settles can still be
    // trimmed below.
    if (leader->funds < amount) {
        // With less than one increment left, the rest moves only when the player agrees; funds
        // below nothing have nothing to give.
        if (prompts.Ask(leader->committeeAbbrev +
                        " will have no funds left if you transfer funds. Are you sure you "
                        "want to transfer funds to this " +
                        T + "?"))
            amount = std::max(0.0, leader->funds);
        else
            amount = 0.0;
    }
    // A cap of -1 means no cap. Otherwise the transfer stops at the cap: with a cap of 1000, 900
    // already moved and an increment of 250, the message shows and 100 moves.
    if (done >= cap && cap != -1) {
        prompts.Show("Can't transfer any more funds to this " + T + "!");
        amount = 0.0;
    } else if (cap < done + amount && cap != -1) {
        prompts.Show("We have now maximized the amount we can transfer to this " + T + ".");
        amount = cap - done;
    }
    // The seat's funds and the running total both grow by the same amount, which the leader pays;
    // a zero amount still runs through these lines and refresh.
    entry->funds += amount;
    entry->fundsTransferred += amount;
    leader->AddFunds(-amount, "Transfer Funds");
    refresh();
}

void TConstituencyForm::SpinScandalButtonClick()
{
    // Toggles spinning for this turn: stopping gives the 1 Command Point back, and starting spends
    // it if available.
    TPartyOnBallot* entry = Entry();
    HQ* hq = Campaign().CurrentHQ();
    if (entry && hq) {
        if (entry->spinningScandal) {
            hq->RefundCommandPoints(1);
            entry->spinningScandal = false;
        } else if (hq->CanSpendCommandPoints(1, false) == 1) {
            hq->SpendCommandPoints(1, false);
            entry->spinningScandal = true;
        } else {
            prompts.Show("Not enough CPs! Spinning local scandal requires 1 CP.");
        }
    }
    // The window shows the change at its next repaint.
    Redraw();
    RedrawPanels();
}

void TConstituencyForm::TargetingCancelButtonClick()
{
    // Untargeting a seat that is already targeted refunds nothing; stopping targeting in progress
    // refunds one turn's cost.
    TPartyOnBallot* entry = Entry();
    HQ* hq = Campaign().CurrentHQ();
    const std::string T = Term();
    if (entry && hq) {
        if (entry->targeted) {
            if (prompts.Ask(game->seatWord + " currently targeted. Do you wish to untarget?"))
                entry->targeted = false;
        } else if (entry->targeting) {
            if (prompts.Ask("You are currently targeting this " + T +
                            ". Do you wish to stop targeting (if so, you will lose any progress in targeting this " +
                            T + ")?")) {
                hq->RefundCommandPoints(game->targetedDistricts.cpsPerTurnToCreate);
                entry->targeting = false;
            }
        }
    }
    refresh();
}

void TConstituencyForm::GroundCancelButtonClick()
{
    // Cancelling a build refunds one turn's cost and resets its progress. With no build running,
    // an existing level is lowered by one and nothing is refunded.
    TPartyOnBallot* entry = Entry();
    HQ* hq = Campaign().CurrentHQ();
    if (entry && hq) {
        if (entry->groundBuilding) {
            if (prompts.Ask("Are you sure you want to cancel building Grounds Ops?")) {
                hq->RefundCommandPoints(game->groundOperations.cpsPerTurnToCreate);
                entry->groundBuilding = false;
                entry->groundProgress = 0;
            }
        } else if (entry->groundLevel != 0) {
            if (prompts.Ask("Are you sure you want to remove a level of Grounds Ops?"))
                entry->groundLevel -= 1;
        }
    }
    refresh();
}

void TConstituencyForm::PollingCancelButtonClick()
{
    TPartyOnBallot* entry = Entry();
    HQ* hq = Campaign().CurrentHQ();
    if (entry && hq && (entry->pollingActive || entry->pollingSetUp)) {
        // Polling still being set up gives its Command Point back; running polling does not.
        const bool refund = !entry->pollingActive;
        if (prompts.Ask("This will turn polling off for this " + Term() + ". Are you sure?")) {
            entry->pollingActive = false;
            entry->pollingSetUp = false;
            entry->pollingSetUpDays = 0;
            if (refund)
                hq->RefundCommandPoints(1);
        }
    }
    refresh();
}

// ---- Other screens, the two-party view and paging ----

void TConstituencyForm::PlatformButtonClick()
{
    // The opener is optional; the same one serves both buttons, with false from Platform and true
    // from Momentum.
    if (openPlatform)
        openPlatform(unit, false);
    afterOtherScreen();
}

void TConstituencyForm::MomentumButtonClick()
{
    if (openPlatform)
        openPlatform(unit, true);
    afterOtherScreen();
}

void TConstituencyForm::AdsButtonClick()
{
    if (openAdvertising)
        openAdvertising(unit);
    afterOtherScreen();
}

void TConstituencyForm::ResearchButtonClick()
{
    if (openResearch)
        openResearch(unit);
    afterOtherScreen();
}

void TConstituencyForm::AustralianButtonClick()
{
    // Flips the campaign-wide two-party-preferred setting; the recalculation must follow the flip
    // and come before refresh.
    CampaignHost& host = Campaign();
    host.SetTwoPartyPreferred(!host.TwoPartyPreferred());
    host.RecalculateTwoPartyPreferred();
    refresh();
}

void TConstituencyForm::PreviousButtonClick()
{
    // The extra decrement covers an index at or past the end, and the clamp keeps an empty list at
    // 0. With size 2, index 3 gives 1; with an empty list, index 0 gives 0.
    --unitIndex;
    if (unitIndex >= static_cast<int>(unitList.size()))
        --unitIndex;
    if (unitIndex < 0)
        unitIndex = 0;
    refresh();
}

void TConstituencyForm::NextButtonClick()
{
    // Stops at the last unit: with three units, index 2 goes to 3 and straight back to 2; an empty
    // list stays at 0.
    ++unitIndex;
    if (unitIndex >= static_cast<int>(unitList.size()))
        --unitIndex;
    if (unitIndex < 0)
        unitIndex = 0;
    refresh();
}

void TConstituencyForm::upButton0Click()
{
    // Moves the shown party rows by one page of RowCount; this method applies no bounds, so
    // rowOffset can go negative.
    rowOffset -= RowCount;
    refresh();
}

void TConstituencyForm::downButton0Click()
{
    rowOffset += RowCount;
    refresh();
}

void TConstituencyForm::DoneButtonClick()
{
    CloseScreen();
}

void TConstituencyForm::doneImageClick()
{
    // Plays the closing sound asynchronously, passing the campaign's sound setting, then ends the
    // modal loop with result 1.
    platform::PlaySoundFile("sounds/form_close.wav", platform::SoundAsync, Campaign().SoundOn());
    setModalResult(1);
}

// The controls below are never offered, or offer nothing.
void TConstituencyForm::TargetingDeactivatedButtonClick() {}
void TConstituencyForm::GroundDeactivatedButtonClick() {}
void TConstituencyForm::FundDeactivatedButtonClick() {}
void TConstituencyForm::PollingDeactivatedButtonClick() {}
void TConstituencyForm::WatchlistButtonClick() {}
void TConstituencyForm::ChildrenPUsListingModeButtonClick() {}
void TConstituencyForm::regionFlagButtonClick() {}
void TConstituencyForm::closestButtonClick() {}
void TConstituencyForm::alphabetizedButtonClick() {}
void TConstituencyForm::PollingTitleButtonClick() {}
void TConstituencyForm::TargetingTitleButtonClick() {}
void TConstituencyForm::WatchlistTitleButtonClick() {}
void TConstituencyForm::MomentumTitleButtonClick() {}
void TConstituencyForm::StrengthTitleButtonClick() {}
void TConstituencyForm::FundTitleButtonClick() {}
void TConstituencyForm::GroundTitleButtonClick() {}
void TConstituencyForm::PlatformTitleButtonClick() {}
void TConstituencyForm::AdsTitleButtonClick() {}
void TConstituencyForm::Barnstorm(int) {}
// buildItems creates only barnstormingButton0; each of these handlers passes its index to
// Barnstorm, which does nothing.
void TConstituencyForm::barnstormingButton0Click()
{
    Barnstorm(0);
}
void TConstituencyForm::barnstormingButton1Click()
{
    Barnstorm(1);
}
void TConstituencyForm::barnstormingButton2Click()
{
    Barnstorm(2);
}
void TConstituencyForm::barnstormingButton3Click()
{
    Barnstorm(3);
}
