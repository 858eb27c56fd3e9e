/*
 * Builds and runs the campaign screen that shows one party leader's profile at a time: identity,
 * funds, command points, strengths or attributes, party goal, platform, spies and relations.
 * buildItems creates every control once and records it in the images, panels, labels and
 * iconButtons lists, and showScreen then starts the view on the human player's own party and
 * leader. Each navigation or toggle handler changes the view state (viewedPartyIndex,
 * viewedLeaderIndex, viceLeaderPage, leaderAttributes) and calls RefreshAndRedraw. That rebuilds
 * captions and visibility in UpdatePage before painting. paintContent then draws what labels
 * cannot hold onto backBuffer from the same state: portrait, spy lines, checkmark, rating bars and
 * platform strip.
 */
#include "screens/actions/PlayersInfoForm.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "data/units/HQ.h"
#include "data/Leader.h"
#include "data/Parties.h"
#include "data/Party.h"
#include "data/Player.h"
#include "data/campaign/Spies.h"
#include "data/ViceLeader.h"
#include "game/GameXml.h"
#include "platform/drawing/BitmapConvert.h"
#include "platform/DataRoot.h"
#include "platform/Sound.h"
#include "screens/toolkit/LoadForm.h"
#include "screens/main/MainForm.h"
#include "screens/analysis/SpectrumGraph.h"
#include "screens/toolkit/Toolkit.h"
#include "screens/toolkit/ToolkitText.h"
#include "util/Numbers.h"

namespace {

// Every caption made through the label helper in buildItems starts in this font; partyNameLabel
// and nameLabel are switched to kTitleFont right after they are created.
const FontSpec kLabelFont{"Arial", 8, 0xFFFFFF, false, false};
const FontSpec kTitleFont{"Arial", 10, 0xFFFFFF, true, false};
// Energy captions on both pages use kRed when energy is below 50 and kWhite otherwise.
constexpr TColor kRed = 0x0000FF;
constexpr TColor kWhite = 0xFFFFFF;

// The screen's layout, fitted to the column between the bands (x 70..662, y 37..590). Icons are
// 32 by 32 with their value label to the right; the command buttons are 125 by 32.
namespace layout {
// Left-half icons sit at LeftColumn and their value labels at IconLabel, 36 pixels further right,
// which clears the 32-pixel icon with a 4-pixel gap.
constexpr int LeftColumn = 80;
constexpr int IconLabel = 116;
// The right half repeats the left half's spacing: RightLabel is also 36 pixels past its icon
// column.
constexpr int RightColumn = 380;
constexpr int RightLabel = 416;
// Right-column row i has its icon at FirstRow + RowPitch * i, so the ninth strength row (i = 8)
// starts at 80 + 272 = 352 and ends at 384, above the lower band at 400.
constexpr int RowPitch = 34;
constexpr int FirstRow = 80;
// The paging arrows sit in the two tabs of the window.
constexpr int ArrowTop = 169;
constexpr int LeftArrow = 9;
// Puts the right arrow 41 pixels in from the client edge, so the 32-pixel arrow leaves a 9-pixel
// margin that mirrors LeftArrow.
constexpr int RightArrow = TplayersInfoForm::ClientWidth - 41;
// The lower band: spies and running mate on the left, relations on the right.
constexpr int LowerTop = 400;
constexpr int RelationsLeft = 375;
constexpr int RelationsWidth = 282;
// Relation row r puts its labels at RelationRowTop + RelationRowPitch * r, so rows 0, 1 and 2 sit
// at 428, 445 and 462.
constexpr int RelationRowTop = 428;
constexpr int RelationRowPitch = 17;
}  // namespace layout

// Describes the tabbed, single-column frame that CampaignScreen builds around this form; the
// constructor hands it to the base class before any control of this form exists.
CampaignFrame PlayersFrame()
{
    CampaignFrame frame;
    frame.title = "Player Info";
    frame.shape = CampaignShape::Tabbed;
    frame.frame = CampaignFrameKind::Column;
    frame.tabInset = 50;
    frame.columnLeft = 70;
    frame.columnWidth = 592;
    frame.closeSound = false;
    frame.closeMargin = 50;
    frame.helpOffset = 50;
    frame.buttonFolder = TplayersInfoForm::ButtonFolder;
    // Forty picture names for the forty icon buttons buildItems creates, listed in the same order
    // the buttons are pushed into iconButtons; the arrow names repeat because the player and party
    // arrows are separate buttons. Adding, removing or moving a button means editing both lists
    // together.
    for (const char* name :
         {"arrow_left", "arrow_right", "magnifying_glass_large", "coalition", "up-arrow", "down-arrow", "arrow_left",
          "arrow_right", "offer", "vice-leader", "change", "left-arrow", "right-arrow", "exit_24x24", "star",
          "picture_puzzle", "radar_disk_active", "spin", "money_dollar", "lightbulb_lit", "quotation_two",
          "people_three", "justice_scales", "money_big_dollar", "money_big_dollar", "energy", "person", "computer",
          "ribbon", "star", "dollar_bank", "memo", "star", "justice_scales", "trophy", "books", "thermometer",
          "energy", "talk", "info"})
        frame.buttonPictures.push_back(name);
    frame.buttonWidth = TplayersInfoForm::ButtonWidth;
    frame.buttonHeight = TplayersInfoForm::ButtonHeight;
    frame.buttonsMasked = true;
    return frame;
}

// Stores the inverse of shown in the control's ShowHint flag, so hiding sets it true; a null
// control is skipped. Elsewhere in this file the same flag is set true on controls that have
// nothing to show, such as an empty background.
void SetShown(Control* control, bool shown)
{
    if (control)
        control->ShowHint = !shown;
}

}  // namespace

// Sizes the form and installs chooseFromList, which HighscoreButtonClick uses to list lines in a
// modal TloadForm. The helper returns the picker's selected index when the modal result is 1, and
// -1 for any other result.
TplayersInfoForm::TplayersInfoForm(CampaignHost& host, platform::Form* owner)
    : CampaignScreen(host, owner, PlayersFrame()), prompts(ScreenPrompts::MessageBoxesOf(this))
{
    resize(ClientWidth, ClientHeight);
    chooseFromList = [this](const std::string& title, const std::string& prompt, const StringList& lines,
                            bool allowCancel) {
        TloadForm picker(Campaign(), this);
        picker.SetUp(title, prompt, &lines, allowCancel);
        return picker.showModal() == 1 ? picker.SelectedIndex() : -1;
    };
}

// Creates every control, places it from the layout constants and records it in the per-kind lists;
// it ends by choosing the leader-attribute rows as the starting right-column view.
void TplayersInfoForm::buildItems()
{
    using namespace layout;
    // All geometry goes through place, so each control's left, top, width and height are set in
    // one spot; labels are placed with a 0 by 0 size.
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
    // Sets the hint and cursor 2, wraps the optional click command so it ignores the sender, and
    // appends the button to iconButtons in creation order. A null command leaves OnClick empty for
    // the cursor loop further down.
    auto button = [&](const std::string& name, int left, int top, int width, int height, const std::string& hint,
                      std::function<void()> click) {
        Control* b = place(ControlKind::Button, name, left, top, width, height);
        b->Hint = hint;
        b->Cursor = 2;
        if (click)
            b->OnClick = [click = std::move(click)](Control*) { click(); };
        iconButtons.push_back(b);
        return b;
    };
    // A fill of 0xFF00FF selects a clear brush, so the three borders draw only their outlines
    // while the relation and coalition panels are filled solid.
    auto panel = [&](const std::string& name, int left, int top, int width, int height, TColor fill, TColor pen) {
        Control* s = place(ControlKind::Shape, name, left, top, width, height);
        s->Brush.color = fill;
        s->Brush.style = fill == 0xFF00FF ? platform::BrushStyle::Clear : platform::BrushStyle::Solid;
        s->Pen.color = pen;
        return s;
    };

    // The background covers the column between the bands (left 70, top 37, width 592, height
    // ClientHeight - 67); showScreen stretches any scenario picture to exactly this size.
    backgroundImage = place(ControlKind::Image, "backgroundImage", 70, 37, 592, ClientHeight - 67);
    candidateImage = place(ControlKind::Image, "candidateImage", LeftColumn, FirstRow, 75, 87);
    // The checkmark is never shown as a control: its ShowHint flag is set true here, and
    // paintContent draws its picture beside the coalition button instead.
    checkmarkImage = place(ControlKind::Image, "checkmarkImage", 0, 0, 16, 16);
    checkmarkImage->ShowHint = true;
    checkmarkImage->Picture.LoadFromFile(std::string(LanguageFolder) + ButtonFolder + "checkmark.bmp");
    checkmarkImage->Picture.Transparent = true;

    Border2 = panel("Border2", 73, 40, 294, 355, 0xFF00FF, 0x800000);
    Border1 = panel("Border1", 370, 40, 290, 355, 0xFF00FF, 0x800000);
    Border3 = panel("Border3", 73, 397, 587, 190, 0xFF00FF, 0x800000);
    // The relations panels stack down the right of the lower band: a 24-pixel title strip at 400,
    // a 74-pixel body from 424 to 498, and the coalition offer panel from 504 to 548.
    partyRelationsTopShape = panel("partyRelationsTopShape", RelationsLeft, LowerTop, RelationsWidth, 24, 0x800000,
                                   0xC08000);
    partyRelationsMiddleShape = panel("partyRelationsMiddleShape", RelationsLeft, LowerTop + 24, RelationsWidth, 74,
                                      0x400000, 0xC08000);
    offerCoalitionShape = panel("offerCoalitionShape", RelationsLeft, LowerTop + 104, RelationsWidth, 44, 0x400000,
                                0xC08000);

    // The icon buttons, in hit order.
    previousPlayerButton = button("previousPlayerButton", LeftArrow, ArrowTop, 32, 32, "Previous player.",
                                  [this] { previousPlayerButtonClick(); });
    // The party arrows created below take exactly these two places. UpdatePage always shows the
    // party arrows and shows each player arrow only when a leader exists on that side; on the
    // vice-leader page it hides all four.
    nextPlayerButton = button("nextPlayerButton", RightArrow, ArrowTop, 32, 32, "Next player.",
                              [this] { nextPlayerButtonClick(); });
    createSpyButton = button("createSpyButton", LeftColumn, LowerTop + 6, 32, 32, "", [this] { createSpyButtonClick(); });
    // Right-aligned inside the coalition panel with a 4-pixel margin: with a 125-pixel button the
    // left edge is 375 + 282 - 125 - 4 = 528.
    OfferCoalitionButton = button("OfferCoalitionButton", RelationsLeft + RelationsWidth - ButtonWidth - 4,
                                  LowerTop + 110, ButtonWidth, ButtonHeight,
                                  "Click to offer a formal coalition or break the formal coalition you are currently "
                                  "in with this player.",
                                  [this] { OfferCoalitionButtonClick(); });
    // The up and down relation buttons share one column 27 pixels in from the panel's right edge,
    // at the top and bottom of the 74-pixel body.
    RelationsUpButton = button("RelationsUpButton", RelationsLeft + RelationsWidth - 27, LowerTop + 27, 24, 14, "",
                               [this] { RelationsUpButtonClick(); });
    RelationsDownButton = button("RelationsDownButton", RelationsLeft + RelationsWidth - 27, LowerTop + 81, 24, 14, "",
                                 [this] { RelationsDownButtonClick(); });
    previousPartyButton = button("previousPartyButton", LeftArrow, ArrowTop, 32, 32, "Previous player.",
                                 [this] { previousPartyButtonClick(); });
    nextPartyButton = button("nextPartyButton", RightArrow, ArrowTop, 32, 32, "Next player.",
                             [this] { nextPartyButtonClick(); });
    OffersButton = button("OffersButton", LeftColumn, LowerTop + 118, ButtonWidth, ButtonHeight, "",
                          [this] { OffersButtonClick(); });
    ViceLeaderDataButton = button("ViceLeaderDataButton", LeftColumn, LowerTop + 80, ButtonWidth, ButtonHeight, "",
                                  [this] { ViceLeaderDataButtonClick(); });
    ChangeViceLeaderButton = button("ChangeViceLeaderButton", LeftColumn + ButtonWidth + 10, LowerTop + 80,
                                    ButtonWidth, ButtonHeight, "", [this] { ChangeViceLeaderButtonClick(); });
    // The two relation paging buttons sit side by side at the right end of the title strip, 54 and
    // 27 pixels in from its edge.
    PreviousPartyRelationsButton = button("PreviousPartyRelationsButton", RelationsLeft + RelationsWidth - 54,
                                          LowerTop, 24, 24, "", [this] { previousPartyRelationsTableImageClick(); });
    NextPartyRelationsButton = button("NextPartyRelationsButton", RelationsLeft + RelationsWidth - 27, LowerTop, 24,
                                      24, "", [this] { nextPartyRelationsTableImageClick(); });
    // Stored as closeControl as well, so the frame's close control is this button and its click
    // ends in CloseScreen.
    DoneButton = button("DoneButton", 0, 0, 24, 24, "Close.", [this] { DoneButtonClick(); });
    closeControl = DoneButton;

    // The nine strengths and the seven attributes share the right column's rows.
    const char* strengthNames[StrengthCount] = {"CommandStrength",  "StrategicStrength", "AdsStrength",
                                                "SpinStrength",     "FundraisingStrength", "ResearchStrength",
                                                "PollingStrength",  "GroundStrength",    "Corruption"};
    const char* strengthHints[StrengthCount] = {
        "Command Strength increases Command Points (CPs) per turn.",
        "Strategic Strength decreases time to Target.",
        "Ads Strength decreases time to create national ads.",
        "Spin Strength increases spin.",
        "Fundraising Strength increases national fundraising.",
        "Research Strength decreases the time to research national and seat scandals and insights.",
        "Polling Strength decreases the error in national and seat polls.",
        ("Ground Strength decreases time to increase seat Ground Ops level. Ground Ops increases your foot soldiers and "
         "GOTV."),
        "Corruption increases ability for opponents to research scandals on you."};
    // Strength buttons carry only a hint and no command, so the cursor loop below gives them
    // cursor 1.
    for (int i = 0; i < StrengthCount; ++i)
        strengthButtons[i] = button(std::string(strengthNames[i]) + "Button", RightColumn, FirstRow + RowPitch * i, 32,
                                    32, strengthHints[i], nullptr);
    fundsButton = button("fundsButton", LeftColumn, 180, 32, 32,
                         "How much money have available, and the change in money available since last turn.", nullptr);
    // Runs the same handler as OffersButton; ShowPlayerPage and ShowViceLeaderPage both hide these
    // two buttons.
    OffersButton2 = button("OffersButton2", LeftColumn + ButtonWidth + 10, LowerTop + 118, 32, 32, "", [this] { OffersButtonClick(); });
    EPsButton = button("EPsButton", 165, 134, 32, 32,
                       "How many Energy Points thie player has left. If this goes too low, the player might start "
                       "making gaffes.",
                       nullptr);
    // The human and computer icons share one place; ShowPlayerPage and ShowViceLeaderPage show
    // exactly one of them, chosen by whether the player's type is 0.
    HumanButton = button("HumanButton", 165, 100, 32, 32, "Human Player.", nullptr);
    ComputerButton = button("ComputerButton", 165, 100, 32, 32, "Computer Player.", nullptr);
    HighscoreButton = button("HighscoreButton", LeftColumn, 282, 32, 32, "Highscore (if win or achieve party goal).",
                             [this] { HighscoreButtonClick(); });
    // Given an empty lambda rather than nullptr, so its OnClick is set and the cursor loop below
    // leaves it at cursor 2.
    CPsButton = button("CPsButton", LeftColumn, 248, 32, 32,
                       "How many Command Points have available this turn. Unused CPs make money.", [] {});
    FundsRaisedButton = button("FundsRaisedButton", LeftColumn, 214, 32, 32,
                               "How much money raised in total, and how much raised last turn.", nullptr);
    PlatformButton = button("PlatformButton", LeftColumn, 316, 32, 32, "Click to view this player's platform.",
                            [this] { PlatformButtonClick(); });
    const char* attributeNames[AttributeCount] = {"Leadership", "Integrity", "Experience", "IssueFamiliarity",
                                                  "Charisma",   "Stamina",   "Debating"};
    const char* attributeHints[AttributeCount] = {
        "Leadership affects Barnstorming, Policy Speeches, Fundraising, and Command Points.",
        "Integrity affects Barnstorming, Scandals being researched on you, and Spinning Scandals about you.",
        "Experience affects Barnstorming, Spinning, Gaffes, and Backfires.",
        "Issue Familiarity affects Barnstorming, Interviews, Debates, and Gaffes.",
        "Charisma affects Barnstorming, Debates, Ads, Fundraising, Speeches, and Interviews.",
        "Stamina affects how many Energy Points your candidate gets per turn.",
        "Debating affects Barnstorming, Debates, and Interviews."};
    // Attribute rows reuse the first seven strength rows' places; showAttributeRows keeps only one
    // of the two sets visible at a time.
    for (int i = 0; i < AttributeCount; ++i)
        attributeButtons[i] = button(std::string(attributeNames[i]) + "Button", RightColumn, FirstRow + RowPitch * i,
                                     32, 32, attributeHints[i], nullptr);
    ToggleButton = button("ToggleButton", RightColumn, 44, 32, 32, "Click to toggle between leader and party information.",
                          [this] { ToggleButtonClick(); });
    // Buttons without a command are still shown with their help, but never clicked.
    for (Control* b : iconButtons)
        if (!b->OnClick)
            b->Cursor = 1;

    // Labels.
    partyNameLabel = label("partyNameLabel", LeftColumn, 44);
    partyNameLabel->SetFont(kTitleFont);
    incumbentPartyLabel = label("incumbentPartyLabel", LeftColumn, 61);
    nameLabel = label("nameLabel", 165, 82);
    nameLabel->SetFont(kTitleFont);
    EnergyLabel = label("EnergyLabel", 201, 143);
    HighscoreLabel = label("HighscoreLabel", IconLabel, 291);
    humanComputerLabel = label("humanComputerLabel", 201, 109);
    for (int i = 0; i < StrengthCount; ++i)
        strengthLabels[i] = label(std::string(strengthNames[i]) + "Label", RightLabel, FirstRow + RowPitch * i + 2);
    fundsLabel = label("fundsLabel", IconLabel, 181);
    moneyChangeLabel = label("moneyChangeLabel", IconLabel, 196);
    helpLabel = label("helpLabel", 0, 0);
    partyRelationsTitle_TL = label("partyRelationsTitle_TL", RelationsLeft + 6, LowerTop + 5);
    partyRelationsTitle_TL->SetFont(FontSpec{"Arial", 8, kWhite, true, false});
    // Each relation row has four labels at 381, 459, 485 and 555, that is RelationsLeft plus 6,
    // 84, 110 and 180, for abbreviation, value, description and coalition.
    for (int r = 0; r < RelationRows; ++r) {
        const std::string n = std::to_string(r);
        const int y = RelationRowTop + RelationRowPitch * r;
        relationPartyAbbrev[r] = label("relationPartyAbbrev_TL_" + n, RelationsLeft + 6, y);
        relationValue[r] = label("relationValue_TL_" + n, RelationsLeft + 84, y);
        relationDescription[r] = label("relationDescription_TL_" + n, RelationsLeft + 110, y);
        relationCoalition[r] = label("relationCoalition_TL_" + n, RelationsLeft + 180, y);
    }
    PartyGoalLabel1 = label("PartyGoalLabel1", LeftColumn, 356);
    PartyGoalLabel2 = label("PartyGoalLabel2", LeftColumn, 372);
    offerCoalitionLabel = label("offerCoalitionLabel", RelationsLeft + 6, LowerTop + 121);
    InformationForLabel = label("InformationForLabel", LeftColumn, LowerTop + 154);
    FundsRaisedLabel = label("FundsRaisedLabel", IconLabel, 215);
    FundsRaisedLastTurnLabel = label("FundsRaisedLastTurnLabel", IconLabel, 230);
    SpyInfoLabel = label("SpyInfoLabel", LeftColumn, LowerTop + 170);
    cpLabel = label("cpLabel", IconLabel, 257);
    PlatformLabel = label("PlatformLabel", IconLabel, 316);
    for (int i = 0; i < AttributeCount; ++i)
        attributeLabels[i] = label(std::string(attributeNames[i]) + "Label", RightLabel, FirstRow + RowPitch * i + 2);
    ToggleLabel = label("ToggleLabel", RightLabel, 53);
    ToggleLabel->SetCaption("Leader / party information");
    // The spy labels are made directly rather than through label, so kLabelFont is not set on
    // them; paintContent writes spyLines_ at their positions in kLabelFont itself. Their tops are
    // 404, 421 and 438.
    for (int i = 0; i < 3; ++i) {
        spyLabels[i] = &AddControl(ControlKind::Label, "spyLabel" + std::to_string(i));
        spyLabels[i]->Left = IconLabel;
        spyLabels[i]->Top = LowerTop + 4 + 17 * i;
    }

    // Each list gathers every control of its kind. labels takes strength labels 0 to 6 here and 8
    // then 7 a few lines below, so each strength label is in it once.
    images = {backgroundImage, candidateImage};
    panels = {offerCoalitionShape, partyRelationsTopShape, partyRelationsMiddleShape, Border1, Border2, Border3};
    labels = {partyNameLabel, incumbentPartyLabel, nameLabel, EnergyLabel, HighscoreLabel, humanComputerLabel};
    for (int i = 0; i < 7; ++i)
        labels.push_back(strengthLabels[i]);
    for (Control* l : {fundsLabel, moneyChangeLabel, strengthLabels[8], strengthLabels[7], helpLabel,
                       partyRelationsTitle_TL})
        labels.push_back(l);
    for (int r = 0; r < RelationRows; ++r)
        for (Control* l : {relationPartyAbbrev[r], relationValue[r], relationDescription[r], relationCoalition[r]})
            labels.push_back(l);
    for (Control* l : {PartyGoalLabel1, PartyGoalLabel2, offerCoalitionLabel, InformationForLabel, FundsRaisedLabel,
                       FundsRaisedLastTurnLabel, SpyInfoLabel, cpLabel, PlatformLabel})
        labels.push_back(l);
    for (Control* l : attributeLabels)
        labels.push_back(l);
    labels.push_back(ToggleLabel);
    // Applying the flag at once hides the strength rows, which occupy the same places as the
    // attribute rows.
    leaderAttributes = true;
    showAttributeRows();
}

// Runs each time the screen opens: loads any scenario background, resets all view state to the
// human player's own leader, then refreshes. game and humanPlayer must be set before HumanLeader,
// ViewedParty and UpdatePage read them.
void TplayersInfoForm::showScreen()
{
    // The scenario's own background, when it has one.
    const std::string background = Campaign().PictureFolder() + "players-info.bmp";
    // The scenario picture is optional; without the file the image keeps whatever picture it
    // already holds.
    if (std::filesystem::exists(platform::ResolveDataPath(background))) {
        backgroundImage->Picture.LoadFromFile(background);
        // The picture fills the column between the bands, whatever its own size.
        platform::Bitmap fitted(backgroundImage->Width, backgroundImage->Height, 0);
        fitted.canvas().StretchDraw(0, 0, fitted.Width(), fitted.Height(), backgroundImage->Picture);
        backgroundImage->Picture.Assign(fitted);
    }
    // An image with no picture (width 0) gets the same flag SetShown uses for hiding.
    backgroundImage->ShowHint = backgroundImage->Picture.Width() == 0;

    game = &Campaign().Game();
    humanPlayer = Campaign().CurrentPlayer();
    TLeader* human = HumanLeader();
    viewedPartyIndex = 0;
    viewedLeaderIndex = 0;
    const TParties* parties = game->getParties();
    // Looks for the human leader's party: viewedPartyIndex becomes that party's index and
    // viewedLeaderIndex the human's place in its leaders, or 0 if the human is not listed. With no
    // human leader or no parties both indexes stay 0.
    for (int i = 0; human && parties && i < parties->GetCount(); ++i) {
        const TParty* party = parties->GetParty(i);
        if (party != human->party)
            continue;
        viewedPartyIndex = i;
        const auto it = std::find(party->leaders.begin(), party->leaders.end(), human);
        viewedLeaderIndex = it == party->leaders.end() ? 0 : static_cast<int>(it - party->leaders.begin());
    }
    // The relations table starts on the viewed party at scroll offset 0, and the running-mate
    // counters start from zero on every opening.
    relationsPartyIndex = viewedPartyIndex;
    relationsOffset = 0;
    viceLeaderPage = false;
    runningMatePipCost = 0;
    runningMateEnergy = 0;
    firstRunningMateHint = true;
    // Remembers the running mate the human had when the screen opened, or null if there was none.
    openingRunningMate = humanPlayer ? humanPlayer->GetViceLeader() : nullptr;

    // The spy hint is rebuilt on each opening from the scenario's spinning bonus, so it always
    // quotes the current value.
    createSpyButton->Hint = "Create a spy to infiltrate this opponent's headquarters. Spies give +" +
                            std::to_string(game->spies.spinningBonus) +
                            "% chance spinning, but if caught can cause a scandal.";
    ViceLeaderDataButton->Hint = "Shows your current Vice-Presidential candidate's attributes";
    ChangeViceLeaderButton->Hint = "Select a new Vice-Presidential Candidate";

    // A human nominee without a running mate gets the change handler at once; it runs before
    // UpdatePage, so the first page is built after it returns.
    if (human && human->nominee && humanPlayer && !humanPlayer->GetViceLeader())
        ChangeViceLeaderButtonClick();
    iconButtonFlags.setAll(0);
    ShowRelationsCaption();
    UpdatePage();
}

// Null while game is unset or the game has no party list; otherwise viewedPartyIndex is passed
// straight to GetParty.
TParty* TplayersInfoForm::ViewedParty() const
{
    const TParties* parties = game ? game->getParties() : nullptr;
    return parties ? parties->GetParty(viewedPartyIndex) : nullptr;
}

// Returns null for any index outside the party's leaders, for example index 3 in a three-leader
// party, so callers handle that like no leader.
TLeader* TplayersInfoForm::ViewedLeader() const
{
    const TParty* party = ViewedParty();
    if (!party || viewedLeaderIndex < 0 || viewedLeaderIndex >= static_cast<int>(party->leaders.size()))
        return nullptr;
    return party->leaders[static_cast<std::size_t>(viewedLeaderIndex)];
}

// The viewed player is the owner of the viewed leader, so a leader with no owner gives null and
// the page builders return early.
TPlayer* TplayersInfoForm::ViewedPlayer() const
{
    const TLeader* leader = ViewedLeader();
    return leader ? leader->owner : nullptr;
}

TLeader* TplayersInfoForm::HumanLeader() const
{
    return humanPlayer ? humanPlayer->leader.get() : nullptr;
}

// Maps the computer difficulty setting 0, 1 and 2 to a word; any other value reads Unknown.
std::string TplayersInfoForm::DifficultyWord(int difficulty)
{
    switch (difficulty) {
    case 0:
        return "Easy";
    case 1:
        return "Medium";
    case 2:
        return "Hard";
    default:
        return "Unknown";
    }
}

// UpdatePage must run first, because painting reads captions, visibility, spyLines_ and
// viewedHighScore that it sets.
void TplayersInfoForm::RefreshAndRedraw()
{
    UpdatePage();
    PaintScreen();
}

// Recomputes visibility and the cached high score, fills whichever page is selected, then sets the
// arrows and the relation table. viceLeaderPage is cleared before it is read, so a player without
// a running mate always falls back to the player page.
void TplayersInfoForm::UpdatePage()
{
    TPlayer* viewed = ViewedPlayer();
    TLeader* human = HumanLeader();
    if (!viewed || !viewed->GetViceLeader()) {
        SetShown(ViceLeaderDataButton, false);
        SetShown(ChangeViceLeaderButton, false);
        viceLeaderPage = false;
    } else {
        SetShown(ViceLeaderDataButton, true);
    }
    // The change button shows only with primaries on, the viewed player being the human, the human
    // leader a nominee, and the player's bonuses not yet applied; this overrides the hide a few
    // lines up.
    SetShown(ChangeViceLeaderButton, game->switches.primaries && viewed && viewed == humanPlayer && human &&
                                         human->nominee && !humanPlayer->bonusesApplied);
    // Only type-0 (human) players get a final score; others cache 0, and ShowPlayerPage prints n/a
    // for them.
    viewedHighScore = viewed && viewed->type == 0 ? game->computeFinalScore(viewed, true, nullptr) : 0.0;
    if (viceLeaderPage)
        ShowViceLeaderPage();
    else
        ShowPlayerPage();

    if (viceLeaderPage) {
        for (Control* arrow : {previousPlayerButton, nextPlayerButton, previousPartyButton, nextPartyButton})
            SetShown(arrow, false);
    } else {
        const TParty* party = ViewedParty();
        // With three leaders last is 2: at index 0 only the next arrow shows and at index 2 only
        // the previous one. A missing party gives -1, which hides both.
        const int last = party ? static_cast<int>(party->leaders.size()) - 1 : -1;
        SetShown(previousPartyButton, true);
        SetShown(nextPartyButton, true);
        SetShown(nextPlayerButton, viewedLeaderIndex < last);
        SetShown(previousPlayerButton, viewedLeaderIndex > 0);
    }
    ShowRelationsTable();
}

// Shows the seven attribute rows when leaderAttributes is true and the nine strength rows
// otherwise, icon and label together.
void TplayersInfoForm::showAttributeRows()
{
    for (int i = 0; i < AttributeCount; ++i) {
        SetShown(attributeLabels[i], leaderAttributes);
        SetShown(attributeButtons[i], leaderAttributes);
    }
    for (int i = 0; i < StrengthCount; ++i) {
        SetShown(strengthLabels[i], !leaderAttributes);
        SetShown(strengthButtons[i], !leaderAttributes);
    }
}

// Fills the player page from the viewed leader and player; if either is missing it returns at once
// and leaves the previous captions in place.
void TplayersInfoForm::ShowPlayerPage()
{
    TLeader* leader = ViewedLeader();
    TPlayer* player = ViewedPlayer();
    if (!leader || !player)
        return;
    const std::string currency = game->getCurrencySymbol();
    nameLabel->SetCaption(leader->title + " " + leader->firstName + " " + leader->lastName);
    EnergyLabel->SetCaption(std::to_string(leader->energy) + "/100");
    // The threshold is strict: energy 49 shows red and 50 shows white.
    EnergyLabel->SetFontColor(leader->energy < 50 ? kRed : kWhite);
    if (player->type == 0) {
        HighscoreLabel->SetCaption("Highscore: " + FormatGeneralNumber(RoundToDecimals(viewedHighScore, 1)));
    } else {
        HighscoreLabel->SetCaption("n/a");
    }
    partyNameLabel->SetCaption(leader->party ? leader->party->name : "");
    incumbentPartyLabel->SetCaption(player->incumbent ? "(Incumbent Party)" : "(Not Incumbent Party)");
    const bool human = player->type == 0;
    humanComputerLabel->SetCaption(human ? "Human" : DifficultyWord(game->computerDifficulty));
    SetShown(HumanButton, human);
    SetShown(ComputerButton, !human);

    const char* prefixes[StrengthCount] = {"Command Strength: ",     "Strategic Strength: ", "Ads Strength: ",
                                           "Spin Strength: ",        "Fundraising Strength: ", "Research Strength: ",
                                           "Polling Strength: ",     "Ground Strength: ",    "Corruption: "};
    // Ground strength and corruption come from the player's own leader and the other seven from
    // the viewed leader; the two differ when a party member other than the player's leader is
    // viewed, and a missing own leader gives 0.
    const TLeader* own = player->leader.get();
    const double values[StrengthCount] = {leader->commandStrength,     leader->strategicStrength,
                                          leader->adsStrength,         leader->spinStrength,
                                          leader->fundraisingStrength, leader->researchStrength,
                                          leader->pollingStrength,     own ? own->groundStrength : 0.0,
                                          own ? own->corruption : 0.0};
    for (int i = 0; i < StrengthCount; ++i)
        strengthLabels[i]->SetCaption(prefixes[i] + FormatGeneralNumber(values[i]));

    const HQ* hq = player->GetHQ();
    // A player without an HQ shows 0 command points.
    cpLabel->SetCaption(std::to_string(hq ? hq->total : 0) + " available/turn");
    fundsLabel->SetCaption(currency + " " + FormatNumber(leader->funds, 0));
    moneyChangeLabel->SetCaption("(" + FormatSignedNumber(leader->netChange, true, currency) + ")");
    FundsRaisedLabel->SetCaption(currency + " " + FormatNumber(player->fundsRaised, 0));
    FundsRaisedLastTurnLabel->SetCaption("(" + FormatSignedNumber(player->raisedThisTurn, true, currency) + ")");

    attributeLabels[0]->SetCaption("Leadership: " + std::to_string(leader->leadership));
    attributeLabels[1]->SetCaption("Integrity: " + std::to_string(leader->integrity));
    attributeLabels[2]->SetCaption("Experience: " + std::to_string(leader->experience));
    attributeLabels[3]->SetCaption("Issue Familiarity: " + std::to_string(leader->issueFamiliarity) + " (" +
                                   std::to_string(leader->issueFamiliarityProgress) + "/100)");
    attributeLabels[4]->SetCaption("Charisma: " + std::to_string(leader->charisma));
    attributeLabels[5]->SetCaption("Stamina: " + std::to_string(leader->stamina));
    attributeLabels[6]->SetCaption("Debating: " + std::to_string(leader->debating) + " (" +
                                   std::to_string(leader->debatingSkillProgress) + "/100)");

    // The party goal in two lines at most, as wide as the left box allows.
    std::vector<PlayerGoal> goals;
    for (int i = 0; i < player->getGoalCount(); ++i)
        goals.push_back(player->GetGoal(i));
    StringList lines;
    // Wraps to the left border's inner edge: with Border2 at 73 and 294 wide and the label at 80,
    // the width is 73 + 294 - 7 - 80 = 280 pixels.
    const int wrapWidth = Border2->Left + Border2->Width - 7 - PartyGoalLabel1->Left;
    WrapTextToLines("Party goal: " + BuildPartyGoalText(goals, game->seatWord), lines, wrapWidth,
                    PartyGoalLabel1->Font().name, PartyGoalLabel1->Font().size, backBuffer.canvas());
    // Only the first two wrapped lines are shown; any further text of the goal is dropped.
    PartyGoalLabel1->SetCaption(lines.empty() ? "" : lines[0]);
    PartyGoalLabel2->SetCaption(lines.size() > 1 ? lines[1] : "");

    // Must run before the spy hint below, which reads spyLines_[0] to decide between the create
    // prompt and an empty caption.
    fillSpyLines(player);
    const bool other = player != humanPlayer;
    SetShown(createSpyButton, other && game->switches.spies);
    SetShown(OfferCoalitionButton, other && game->offerSwitches.coalition);
    SetShown(offerCoalitionLabel, other && game->offerSwitches.coalition);
    // Reads the state SetShown gave createSpyButton just above, so the two lines must keep this
    // order.
    if (createSpyButton->Hidden())
        SpyInfoLabel->SetCaption("To view spy info or make offers, select another player using the left and right "
                                 "arrows above.");
    else
        SpyInfoLabel->SetCaption(spyLines_[0].empty() ? "Click to create spy." : "");
    SetShown(OffersButton, false);
    SetShown(OffersButton2, false);
    SetShown(candidateImage, true);
    SetShown(PlatformButton, true);
    // The spectrum position is rounded half away from zero before naming, so 2.5 names position 3.
    PlatformLabel->SetCaption("Platform: " +
                              GetSpectrumPositionName(static_cast<int>(std::lround(game->getSpectrumPosition(player)))));
}

// Lists up to one line per spy label for the human's spies aimed at the viewed player: unplaced
// spies show their infiltration chance and placed ones the scenario's daily catch chance, both
// with the cost per turn. Unused lines stay empty, and every label is rewritten.
void TplayersInfoForm::fillSpyLines(TPlayer* viewed)
{
    spyLines_ = {};
    const SpiesBox* spies = humanPlayer ? humanPlayer->GetSpies() : nullptr;
    const std::string currency = game->getCurrencySymbol();
    std::size_t next = 0;
    // Stops once every line is filled, so spies beyond the array's size are not listed; the loop
    // is skipped when the human has no spies box.
    for (int i = 0; spies && i < spies->getCount() && next < spyLines_.size(); ++i) {
        const TSpy* spy = spies->GetSpy(i);
        if (!spy || spy->target != viewed)
            continue;
        const std::string cost = currency + " " + FormatNumber(spy->costPerTurn, 0) + "/turn";
        if (!spy->infiltrated)
            spyLines_[next++] = "Spy: " + std::to_string(spy->infiltrationChance) + "% chance of infiltration, " + cost;
        else
            spyLines_[next++] = "Spy: " + cost + ", " + FormatGeneralNumber(game->spies.catchChancePerDay) +
                                "% chance caught per day";
    }
    for (std::size_t i = 0; i < spyLines_.size(); ++i)
        spyLabels[i]->SetCaption(spyLines_[i]);
    InformationForLabel->SetCaption("");
}

// Fills the page for the viewed player's running mate and returns early without one. It reuses the
// player page's controls and hides the spy, offer, portrait and platform controls.
void TplayersInfoForm::ShowViceLeaderPage()
{
    TPlayer* player = ViewedPlayer();
    TViceLeader* mate = player ? player->GetViceLeader() : nullptr;
    if (!mate)
        return;
    const TLeader* own = player->leader.get();
    nameLabel->SetCaption(mate->firstName + " " + mate->lastName);
    partyNameLabel->SetCaption(mate->party ? mate->party->name : "");
    incumbentPartyLabel->SetCaption(player->incumbent ? "(Incumbent Party)" : "(Not Incumbent Party)");
    humanComputerLabel->SetCaption(player->type == 0 ? "Human"
                                                     : "Computer - " + DifficultyWord(game->computerDifficulty));
    // The type icon agrees with the text, whichever page was shown before.
    SetShown(HumanButton, player->type == 0);
    SetShown(ComputerButton, player->type != 0);
    // The first six strengths come from the running mate as whole numbers; polling, ground and
    // corruption follow from the player's own leader.
    const int mateValues[6] = {mate->commandStrength,     mate->strategicStrength, mate->adsStrength,
                               mate->spinStrength,        mate->fundraisingStrength, mate->researchStrength};
    const char* prefixes[6] = {"Command Strength: ", "Strategic Strength: ",   "Ads Strength: ",
                               "Spin Strength: ",    "Fundraising Strength: ", "Research Strength: "};
    for (int i = 0; i < 6; ++i)
        strengthLabels[i]->SetCaption(prefixes[i] + std::to_string(mateValues[i]));
    strengthLabels[6]->SetCaption("Polling Strength: " + FormatGeneralNumber(own ? own->pollingStrength : 0.0));
    strengthLabels[7]->SetCaption("Ground Strength: " + FormatGeneralNumber(own ? own->groundStrength : 0.0));
    strengthLabels[8]->SetCaption("Corruption: " + FormatGeneralNumber(own ? own->corruption : 0.0));
    fundsLabel->SetCaption("Current funds: " + game->getCurrencySymbol() + " " + FormatNumber(own ? own->funds : 0.0, 0));
    EnergyLabel->SetCaption(std::to_string(mate->energy) + "/100");
    EnergyLabel->SetFontColor(mate->energy < 50 ? kRed : kWhite);
    PartyGoalLabel1->SetCaption("");
    PartyGoalLabel2->SetCaption("");
    spyLines_ = {};
    for (Control* l : spyLabels)
        l->SetCaption("");
    PlatformLabel->SetCaption("");
    // Must follow the nameLabel caption set above, since it copies that caption.
    InformationForLabel->SetCaption("Information displayed for " + nameLabel->Caption());
    for (Control* c : {createSpyButton, OfferCoalitionButton, offerCoalitionLabel, OffersButton, OffersButton2,
                       candidateImage, PlatformButton})
        SetShown(c, false);
}

// Steps back one leader within the viewed party and stops at 0; any click returns to the player
// page.
void TplayersInfoForm::previousPlayerButtonClick()
{
    viewedLeaderIndex = std::max(0, viewedLeaderIndex - 1);
    viceLeaderPage = false;
    RefreshAndRedraw();
}

// Steps forward and clamps to the last leader; with no party last is 0, so the index becomes 0.
void TplayersInfoForm::nextPlayerButtonClick()
{
    const TParty* party = ViewedParty();
    const int last = party ? static_cast<int>(party->leaders.size()) - 1 : 0;
    viewedLeaderIndex = std::min(std::max(0, last), viewedLeaderIndex + 1);
    viceLeaderPage = false;
    RefreshAndRedraw();
}

namespace {

// Wraps in both directions, with an extra + count so a negative remainder becomes positive: index
// 0, step -1, count 4 gives (-1 % 4 + 4) % 4 = 3. A count of 0 or less always gives 0.
int WrapIndex(int index, int step, int count)
{
    return count <= 0 ? 0 : ((index + step) % count + count) % count;
}

}  // namespace

// Moves to the previous party, wrapping from the first to the last, and starts on its first
// leader.
void TplayersInfoForm::previousPartyButtonClick()
{
    viewedPartyIndex = WrapIndex(viewedPartyIndex, -1, game->getParties()->GetCount());
    viewedLeaderIndex = 0;
    viceLeaderPage = false;
    RefreshAndRedraw();
}

// Moves to the next party, wrapping from the last to the first, and starts on its first leader.
void TplayersInfoForm::nextPartyButtonClick()
{
    viewedPartyIndex = WrapIndex(viewedPartyIndex, +1, game->getParties()->GetCount());
    viewedLeaderIndex = 0;
    viceLeaderPage = false;
    RefreshAndRedraw();
}

// Toggles spying on the viewed opponent: an active spy can be cancelled after a confirmation,
// otherwise a new spy is added unless the per-target limit is reached. It does nothing for the
// human's own page or when there is no spies box, but always refreshes.
void TplayersInfoForm::createSpyButtonClick()
{
    TPlayer* viewed = ViewedPlayer();
    SpiesBox* spies = humanPlayer ? humanPlayer->GetSpies() : nullptr;
    if (viewed && viewed != humanPlayer && spies) {
        // A non-negative index means a spy on this player is still active, and this click offers
        // to cancel that spy instead of adding another.
        const int pending = spies->IndexOfActiveSpyOn(viewed);
        if (pending >= 0) {
            // Creating a spy costs nothing at once, so a cancelled one refunds nothing.
            if (prompts.Ask("Are you sure you want to cancel spy creation?"))
                spies->RemoveSpy(pending);
        } else if (spies->CountSpiesOn(viewed) >= SpiesBox::kMaxSpiesPerTarget) {
            prompts.Show("You cannot create any more spies for this player.");
        } else {
            platform::PlaySoundFile("sounds/scandal.wav", platform::SoundAsync, Campaign().SoundOn());
            spies->AddSpy(viewed);
        }
    }
    RefreshAndRedraw();
}

// Flips between the player and vice-leader pages; UpdatePage turns the flag back off when the
// viewed player has no running mate.
void TplayersInfoForm::ViceLeaderDataButtonClick()
{
    viceLeaderPage = !viceLeaderPage;
    RefreshAndRedraw();
}

// showAttributeRows must run before the refresh so the bars painted afterwards match the visible
// rows.
void TplayersInfoForm::ToggleButtonClick()
{
    leaderAttributes = !leaderAttributes;
    showAttributeRows();
    RefreshAndRedraw();
}

// Runs the openPlatform callback when one is set, then paints and refreshes so the screen reflects
// any change it made.
void TplayersInfoForm::PlatformButtonClick()
{
    if (openPlatform)
        openPlatform();
    PaintScreen();
    RefreshAndRedraw();
}

// For a human player, computeFinalScore fills lines with the score's parts; for others the list
// stays empty. The list is shown without cancel, and the chosen index is ignored.
void TplayersInfoForm::HighscoreButtonClick()
{
    StringList lines;
    TPlayer* viewed = ViewedPlayer();
    if (viewed && viewed->type == 0)
        game->computeFinalScore(viewed, true, &lines);
    chooseFromList("Highscore:", "", lines, false);
}

// Runs the openOffers callback when one is set, then refreshes, since offers may change what the
// page shows.
void TplayersInfoForm::OffersButtonClick()
{
    if (openOffers)
        openOffers();
    RefreshAndRedraw();
}

void TplayersInfoForm::DoneButtonClick()
{
    CloseScreen();
}

// Paints the parts that are not plain controls, in order: the portrait first so that the spy text,
// the checkmark, the bars and the platform strip are drawn over it.
void TplayersInfoForm::paintContent()
{
    paintCandidatePicture();
    platform::Canvas& canvas = backBuffer.canvas();
    // Spy lines are written only for other players; a clear brush keeps the background visible
    // behind the text.
    if (ViewedPlayer() != humanPlayer) {
        canvas.font = kLabelFont;
        canvas.brush.style = platform::BrushStyle::Clear;
        for (std::size_t i = 0; i < spyLines_.size(); ++i)
            canvas.TextOut(spyLabels[i]->Left, spyLabels[i]->Top, spyLines_[i]);
    }
    // Draws the checkmark at the coalition button's right end when coalitionMark is set: a
    // 125-pixel button and 16-pixel mark put it 125 - 16 - 1 = 108 pixels in and 4 pixels down.
    if (!OfferCoalitionButton->Hidden() && coalitionMark && checkmarkImage->Picture.Width() > 0)
        canvas.Draw(OfferCoalitionButton->Left + OfferCoalitionButton->Width - checkmarkImage->Picture.Width() - 1,
                    OfferCoalitionButton->Top + 4, checkmarkImage->Picture);
    paintRatingBars();
    paintPlatformStrip();
}

// Draws the candidate area: on the vice-leader page a white card with party-coloured bands and
// centred text, otherwise the viewed player's portrait.
void TplayersInfoForm::paintCandidatePicture()
{
    platform::Canvas& canvas = backBuffer.canvas();
    const Control& place = *candidateImage;
    TPlayer* viewed = ViewedPlayer();
    if (viceLeaderPage) {
        const TViceLeader* mate = viewed ? viewed->GetViceLeader() : nullptr;
        const TParty* party = mate && mate->party ? mate->party : ViewedParty();
        const TColor partyColour = party ? static_cast<TColor>(party->mediumColour) : 0x000000;
        // Each party band is a quarter of the area's height, so an 87-pixel area gets 21-pixel
        // bands at top and bottom.
        const int band = place.Height / 4;
        canvas.brush.style = platform::BrushStyle::Solid;
        canvas.brush.color = kWhite;
        canvas.FillRect(place.Left, place.Top, place.Left + place.Width, place.Top + place.Height);
        canvas.brush.color = partyColour;
        canvas.FillRect(place.Left, place.Top, place.Left + place.Width, place.Top + band);
        canvas.FillRect(place.Left, place.Top + place.Height - band, place.Left + place.Width, place.Top + place.Height);
        // The canvas font is saved and restored so the centred text does not change the font later
        // painting uses.
        const FontSpec saved = canvas.font;
        canvas.font = FontSpec{"Arial", 14, partyColour, false, false};
        canvas.brush.style = platform::BrushStyle::Clear;
        const std::string veep = "VEEP";
        canvas.TextOut(place.Left + (place.Width - canvas.TextWidth(veep)) / 2,
                       place.Top + (place.Height - canvas.TextHeight(veep)) / 2, veep);
        canvas.font = saved;
        return;
    }
    // The vice-leader branch has already returned, so this checks only the player page, where a
    // hidden portrait area or missing player draws nothing.
    if (!viewed || place.Hidden())
        return;
    ::Bitmap picture(place.Width, place.Height, 0);
    // The portrait is drawn into a util bitmap the size of the area, then converted to a platform
    // bitmap that the canvas can draw.
    game->drawPlayerGraphicSimple(1, viewed, picture, 0, 0, false);
    platform::Bitmap portrait;
    platform::FromUtilBitmap(portrait, picture);
    canvas.Draw(place.Left, place.Top, portrait);
}

// Draws one rating bar under each visible attribute or strength label, taking values from the
// viewed player's own leader.
void TplayersInfoForm::paintRatingBars()
{
    const TPlayer* viewed = ViewedPlayer();
    const TLeader* leader = viewed ? viewed->leader.get() : nullptr;
    if (!leader)
        return;
    if (leaderAttributes) {
        const int values[AttributeCount] = {leader->leadership, leader->integrity, leader->experience,
                                            leader->issueFamiliarity, leader->charisma, leader->stamina,
                                            leader->debating};
        for (int i = 0; i < AttributeCount; ++i)
            if (!attributeLabels[i]->Hidden())
                DrawRatingBar(backBuffer, attributeLabels[i]->Left,
                              attributeLabels[i]->Top + attributeLabels[i]->Height + 5, values[i], false);
        return;
    }
    const double values[StrengthCount] = {leader->commandStrength,     leader->strategicStrength, leader->adsStrength,
                                          leader->spinStrength,        leader->fundraisingStrength,
                                          leader->researchStrength,    leader->pollingStrength,
                                          leader->groundStrength,      leader->corruption};
    for (int i = 0; i < StrengthCount; ++i)
        if (!strengthLabels[i]->Hidden())
            DrawRatingBar(backBuffer, strengthLabels[i]->Left, strengthLabels[i]->Top + strengthLabels[i]->Height + 5,
                          static_cast<int>(values[i]), i == StrengthCount - 1);
}

// Draws a small spectrum graph of the player's own leader below the platform caption.
void TplayersInfoForm::paintPlatformStrip()
{
    TPlayer* viewed = ViewedPlayer();
    // ShowViceLeaderPage clears the platform caption, so the strip is skipped on that page.
    if (!viewed || !viewed->leader || PlatformLabel->Caption().empty())
        return;
    // The strip starts filled with 0xFF00FF and makes that colour transparent, so only the graph
    // itself shows over the screen.
    platform::Bitmap strip(101, 15, 0xFF00FF);
    strip.SetTransparentColor(0xFF00FF);
    strip.Transparent = true;
    const StringList noNames;
    DrawSpectrumGraph(game, strip, strip.Width(), 10, 7, {viewed->leader.get()}, nullptr, &noNames, 0xFFFF00, 5,
                      0xFF0000, 0x0000FF, 4.0, false, 3.0, 0xC0C0C0, true);
    // Placed 17 pixels below the platform caption, inside the row the platform icon occupies.
    backBuffer.canvas().Draw(PlatformLabel->Left, PlatformLabel->Top + 17, strip);
}
