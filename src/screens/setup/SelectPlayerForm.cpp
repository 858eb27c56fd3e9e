/*
 * Steps the player through the scenario's parties one at a time, showing each party's name,
 * picture, leader, description and ratings, and records the leader chosen for each party. SetUp
 * must be called before the screen is shown: it stores the party count, the folders and the
 * scenario documents that party() and currentLeader() read. onShow starts at the first party that
 * takes part; Next writes the choice and moves forward, Back moves back, and running past either
 * end closes the screen with result 1 or 2. A timer types out the description by raising revealed_
 * and repainting, and the toggle flips partyView_, which switches hints between the two rating
 * grids.
 */
#include "screens/setup/SelectPlayerForm.h"

#include <QKeyEvent>
#include <algorithm>
#include <cmath>

#include "platform/drawing/Bitmap.h"
#include "platform/drawing/Canvas.h"
#include "screens/toolkit/LoadForm.h"
#include "screens/main/MainGraphics.h"
#include "screens/setup/SetupScreens.h"
#include "screens/toolkit/Toolkit.h"
#include "screens/toolkit/ToolkitShapes.h"
#include "screens/toolkit/ToolkitText.h"
#include "util/Numbers.h"
#include "xml/GameSetup.h"
#include "xml/ScenarioData.h"
#include "xml/XmlDom.h"

using setup_screens::ChildText;

namespace {

const char* const ButtonFolder = "graphics/general/english/select-player/";
constexpr int ButtonWidth = 137;
constexpr int ButtonHeight = 32;

// Layout of the 740 by 600 screen: the party at the top, the leader's picture and description,
// two columns of ratings, the commands at the bottom.
constexpr int GridLeft[2] = {90, 370};
// Entry i of either grid sits in column i % 2 and row i / 2, with rows 45 apart. For example,
// corruption (entry 8) lands in column 0, row 4, at left 90 and top 480.
constexpr int GridTop = 300;
constexpr int GridRowHeight = 45;
// Each label starts 40 pixels right of its 32-pixel button, which leaves an 8-pixel gap.
constexpr int GridLabelOffset = 40;

// The four strength tables run in parallel, with index i meaning the same rating in each; index 8
// is corruption, whose bar is drawn with the last DrawRatingBar argument set to true.
const char* const StrengthCaptions[9] = {
    "Strategic Strength: ", "Command Strength: ",  "Ads Strength: ",    "Spin Strength: ", "Fundraising Strength: ",
    "Research Strength: ",  "Polling Strength: ", "Ground Strength: ", "Corruption: "};
const char* const StrengthNames[9] = {"Strategic", "Command", "Ads", "Spin", "Fundraising",
                                      "Research", "Polling", "Ground", "Corruption"};
const char* const StrengthPictures[9] = {"picture_puzzle", "star",          "radar_disk_active",
                                         "spin",           "money_dollar",  "lightbulb_lit",
                                         "quotation_two",  "people_three",  "justice_scales"};
const char* const StrengthHints[9] = {
    "Strategic Strength decreases time to Target.",
    "Command Strength increases Command Points (CPs) per turn.",
    "Ads Strength decreases time to create national ads.",
    "Spin Strength increases spin.",
    "Fundraising Strength increases national fundraising.",
    "Research Strength decreases the time to research national and seat scandals and insights.",
    "Polling Strength decreases the error in national and seat polls.",
    "Ground Strength decreases time to increase seat Ground Ops level. Ground Ops increases your foot soldiers and GOTV.",
    "Corruption increases ability for opponents to research scandals on you."};

// The seven attribute tables are parallel in the same way; index 6 is debating, whose caption may
// get a bonus added in ShowPartyDetails.
const char* const AttributeCaptions[7] = {"Leadership: ", "Integrity: ", "Experience: ", "Issue Familiarity: ",
                                          "Charisma: ",   "Stamina: ",   "Debating: "};
const char* const AttributeNames[7] = {"Leadership", "Integrity", "Experience", "IssueFamiliarity",
                                       "Charisma",   "Stamina",   "Debating"};
const char* const AttributePictures[7] = {"star", "justice_scales", "trophy", "books", "thermometer", "energy", "talk"};
const char* const AttributeHints[7] = {
    "Leadership affects Barnstorming, Policy Speeches, Fundraising, and Command Points.",
    "Integrity affects Barnstorming, Scandals being researched on you, and Spinning Scandals about you.",
    "Experience affects Barnstorming, Spinning, Gaffes, and Backfires.",
    "Issue Familiarity affects Barnstorming, Interviews, Debates, and Gaffes.",
    "Charisma affects Barnstorming, Debates, Ads, Fundraising, Speeches, and Interviews.",
    "Stamina affects how many Energy Points your candidate gets per turn.",
    "Debating affects Barnstorming, Debates, and Interviews."};

// Every label on this screen uses Arial; only the size, colour and bold flag vary, and the last
// FontSpec field is always false.
FontSpec labelFont(int size, TColor color = colors::White, bool bold = false)
{
    return FontSpec{"Arial", size, color, bold, false};
}

}  // namespace

// These are the element names under a leader's attributes node, in caption-table order; ratingOf
// reads a missing element as 0.
const char* const TselectPlayerForm::StrengthElements[9] = {
    "strategic_strength", "command_strength", "ads_strength",    "spin_strength", "fundraising_strength",
    "research_strength",  "polling_strength", "ground_strength", "corruption"};
const char* const TselectPlayerForm::AttributeElements[7] = {"leadership", "integrity", "experience",
                                                             "issue_familiarity", "charisma", "stamina",
                                                             "debating"};

TselectPlayerForm::TselectPlayerForm(ScreenHost& host, platform::Form* owner, GoalTextFunction goalText)
    : PaintedScreen(host, owner), goalText_(std::move(goalText))
{
    resize(FormWidth, FormHeight);
    Color = setup_screens::DarkBlue;
    SetScreenCursor(1);
    // The timer starts off; onShow, the party moves and a leader change turn it on once a
    // description is on screen.
    blurbTimer_.SetEnabled(false);
    // Each tick reveals one more character, so a 300-character description takes 300 ticks to
    // appear.
    blurbTimer_.SetInterval(30);
    blurbTimer_.OnTimer = [this] { blurbTimerTimer(); };
    // PickFromList is a replaceable member. By default it opens a list picker modally and returns
    // the picked index, or -1 when the picker ends with any result other than 1.
    PickFromList = [this](const std::string& title, const std::string& prompt, const StringList& items) {
        TloadForm picker(Host(), this);
        picker.SetUp(title, prompt, &items, true);
        return picker.showModal() == 1 ? picker.SelectedIndex() : -1;
    };
}

TselectPlayerForm::~TselectPlayerForm() = default;

void TselectPlayerForm::SetUp(int partyCount, const std::string& scenarioFolderName, TScenarioData* documents,
                              const std::string& scenarioPictureFolder)
{
    // SetUp only stores its arguments and reads nothing until onShow, so the documents must
    // outlive the shown screen.
    partyCount_ = partyCount;
    folderName_ = scenarioFolderName;
    documents_ = documents;
    pictureFolder_ = scenarioPictureFolder;
}

void TselectPlayerForm::buildScreen()
{
    // image both creates the control and appends it to images, so the order of these calls is the
    // order of that list.
    auto image = [this](const char* name, int left, int top, int width, int height) {
        Control& control = AddControl(ControlKind::Image, name);
        control.Left = left;
        control.Top = top;
        control.Width = width;
        control.Height = height;
        images.push_back(&control);
        return &control;
    };
    // The background fills the space between the title and footer bands, inset by BackgroundLeft
    // on both sides, with one pixel to spare above and below.
    backgroundImage = image("backgroundImage", setup_screens::BackgroundLeft, MainGraphics::TitleBandHeight + 1,
                            FormWidth - 2 * setup_screens::BackgroundLeft,
                            FormHeight - MainGraphics::TitleBandHeight - MainGraphics::FooterBandHeight - 2);
    playerImage = image("playerImage", 90, 165, 75, 87);
    partyImage = image("partyImage", 90, 50, 101, 101);

    // Shape48's right edge limits the party name's width in ShowPartyDetails.
    Shape48 = &AddControl(ControlKind::Shape, "Shape48");
    Shape48->Left = 200;
    Shape48->Top = 50;
    Shape48->Width = 450;
    Shape48->Height = 20;
    blurbLabel = &AddControl(ControlKind::Label, "blurbLabel");
    blurbLabel->AutoSize = false;
    blurbLabel->SetFont(labelFont(9));
    blurbLabel->Left = 200;
    blurbLabel->Top = 165;
    blurbLabel->Width = 440;
    blurbLabel->Height = 120;

    StringList pictures;
    // button records each picture stem in creation order, which keeps the stems aligned with
    // iconButtons for the image lists loaded below. A null command leaves the control with no
    // click handler and no cursor change, as the rating icons have.
    auto button = [&](const char* name, const char* picture, int left, int top, int width, int height,
                      const char* hint, std::function<void()> command) {
        Control& control = AddControl(ControlKind::Button, name);
        control.Left = left;
        control.Top = top;
        control.Width = width;
        control.Height = height;
        control.Hint = hint;
        if (command) {
            control.Cursor = 2;
            control.OnClick = [command](Control*) { command(); };
        }
        iconButtons.push_back(&control);
        pictures.push_back(picture);
        return &control;
    };
    auto gridLeft = [](int i) { return GridLeft[i % 2]; };
    auto gridTop = [](int i) { return GridTop + (i / 2) * GridRowHeight; };

    // Back and Next are also the cancel and default buttons for the keyboard.
    cancelButton = button("cancelButton", "exit", 90, 528, 110, 32, "Previous.", [this] { cancelButtonClick(); });
    okButton = button("okButton", "checkmark", 540, 528, 110, 32, "Next.", [this] { okButtonClick(); });
    defaultButtons = {okButton};
    cancelButtons = {cancelButton};
    loadPlayerButton = button("loadPlayerButton", "info", 90, 260, 32, 32, "Change the player for this party.",
                              [this] { loadPlayerButtonClick(); });
    // Corruption, at index 8, is named without "Strength" (CorruptionButton); the others are named
    // like AdsStrengthButton.
    for (int i = 0; i < 9; ++i)
        strengthButtons[i] = button((std::string(StrengthNames[i]) + (i == 8 ? "Button" : "StrengthButton")).c_str(),
                                    StrengthPictures[i], gridLeft(i), gridTop(i), 32, 32, StrengthHints[i], nullptr);
    // The funds entry takes grid entry 7's place, at left 370 and top 435, which is the same place
    // as the ground strength.
    fundsButton = button("fundsButton", "money_big_dollar", gridLeft(7), gridTop(7), 32, 32,
                         "Initial funds available for the national committee.", nullptr);
    // The button is made at 0, 0; onShow places it at the top right.
    DoneButton = button("DoneButton", "exit_24x24", 0, 0, 24, 24, "Click to select this scenario.",
                        [this] { cancelButtonClick(); });
    for (int i = 0; i < 7; ++i)
        attributeButtons[i] = button((std::string(AttributeNames[i]) + "Button").c_str(), AttributePictures[i],
                                     gridLeft(i), gridTop(i), 32, 32, AttributeHints[i], nullptr);
    ToggleButton = button("ToggleButton", "info", 370, 480, 32, 32,
                          "Click to toggle between leader and party information.", [this] { ToggleButtonClick(); });

    // Unlike image, label does not add the control to any list, so the painting order is set out
    // separately below.
    auto label = [this](const char* name, int left, int top, const FontSpec& fontSpec, const char* caption = "") {
        Control& control = AddControl(ControlKind::Label, name);
        control.SetFont(fontSpec);
        control.SetCaption(caption);
        control.Left = left;
        control.Top = top;
        return &control;
    };
    for (int i = 0; i < 9; ++i)
        strengthLabels[i] = label((std::string(StrengthNames[i]) + (i == 8 ? "Label" : "StrengthLabel")).c_str(),
                                  gridLeft(i) + GridLabelOffset, gridTop(i) + 8, labelFont(9));
    fundsLabel = label("fundsLabel", gridLeft(7) + GridLabelOffset, gridTop(7) + 8, labelFont(9));
    candidateNameLabel = label("candidateNameLabel", 200, 100, labelFont(12, colors::White, true));
    partyNameLabel = label("partyNameLabel", 200, 52, labelFont(14, colors::White, true));
    humanComputerLabel = label("humanComputerLabel", 200, 80, labelFont(10, 0x00FFFF));
    GoalLabel = label("GoalLabel", 200, 126, labelFont(9));
    helpLabel = label("helpLabel", 0, 0, labelFont(8));
    for (int i = 0; i < 7; ++i)
        attributeLabels[i] = label((std::string(AttributeNames[i]) + "Label").c_str(), gridLeft(i) + GridLabelOffset,
                                   gridTop(i) + 8, labelFont(9));
    ToggleLabel = label("ToggleLabel", 410, 488, labelFont(9), "Click to toggle info.");
    ChangePlayerLabel = label("ChangePlayerLabel", 130, 268, labelFont(9), "Click to change leader.");

    // Painting order of the labels.
    for (Control* control : strengthLabels)
        if (control != strengthLabels[8])
            labels.push_back(control);
    // The funds label goes between the first eight strengths and corruption.
    labels.push_back(fundsLabel);
    labels.push_back(strengthLabels[8]);
    for (Control* control : {candidateNameLabel, partyNameLabel, humanComputerLabel, GoalLabel, helpLabel})
        labels.push_back(control);
    for (Control* control : attributeLabels)
        labels.push_back(control);
    labels.push_back(ToggleLabel);
    labels.push_back(ChangePlayerLabel);

    // An invisible label that carries the form's hint and serves as defaultHint.
    formHint_ = &AddControl(ControlKind::Label, "TselectPlayerForm");
    formHint_->Hint = "Click the checkmark button on the right hand side to continue.";
    defaultHint = formHint_;

    MainGraphics& graphics = Host().GetMainGraphics();
    iconButtonOnImages.SetSize(ButtonWidth, ButtonHeight);
    iconButtonOffImages.SetSize(ButtonWidth, ButtonHeight);
    graphics.LoadImageList(iconButtonOnImages, ButtonWidth, ButtonHeight, pictures, ButtonFolder, true, "-on.bmp");
    graphics.LoadImageList(iconButtonOffImages, ButtonWidth, ButtonHeight, pictures, ButtonFolder, true, "-off.bmp");
    // showView runs here so that the hints match the starting view before the first paint.
    showView();
}

// This is 21 pixels left of the background's left edge. The form region, the border, the Done
// button and the help label all use it, so they move with the background.
int TselectPlayerForm::inset() const { return backgroundImage->Left - 21; }

// The buttons and labels of the view on screen shown, the other view's hidden.
void TselectPlayerForm::showView()
{
    // The strengths get hints when partyView_ is false; the attributes and the funds get them when
    // it is true.
    for (int i = 0; i < 9; ++i) {
        strengthButtons[i]->ShowHint = !partyView_;
        strengthLabels[i]->ShowHint = !partyView_;
    }
    for (int i = 0; i < 7; ++i) {
        attributeButtons[i]->ShowHint = partyView_;
        attributeLabels[i]->ShowHint = partyView_;
    }
    fundsButton->ShowHint = partyView_;
    fundsLabel->ShowHint = partyView_;
}

TXmlNode* TselectPlayerForm::party(int index) const
{
    // Missing documents, a missing parties root or an index out of range give null rather than
    // throwing, so callers can probe past either end, for example with index -1.
    const TXmlNode* root = documents_ ? documents_->PartiesRoot() : nullptr;
    if (!root || index < 0 || index >= root->GetChildCount())
        return nullptr;
    return root->GetChild(index);
}

bool TselectPlayerForm::takesPart(int index) const
{
    const TXmlNode* element = party(index);
    // A party with no status element counts as not taking part, without asking GetPartyStatus.
    if (!element || !element->GetChildByName("status"))
        return false;
    return GetPartyStatus(*element) != "off";
}

TXmlNode* TselectPlayerForm::currentLeader() const
{
    const TXmlNode* element = party(currentParty_);
    const TXmlNode* leaders = element ? element->GetChildByName("leaders") : nullptr;
    // A party with no leaders element, or a chosenLeader_ outside its leaders, gives no leader.
    if (!leaders || chosenLeader_ < 0 || chosenLeader_ >= leaders->GetChildCount())
        return nullptr;
    return leaders->GetChild(chosenLeader_);
}

void TselectPlayerForm::onShow()
{
    try {
        // All the reading happens inside the try, so a bad picture or document leaves through the
        // catch below.
        setup_screens::LoadFittedPicture(*backgroundImage, pictureFolder_ + "select-player.bmp");
        currencySymbol_ = ChildText(documents_ ? documents_->ScenarioRoot() : nullptr, "currency_symbol");
        // Every opening starts again at the first party that takes part and its first leader,
        // whatever was shown the last time.
        chosenLeader_ = 0;
        currentParty_ = 0;
        while (currentParty_ < partyCount_ && !takesPart(currentParty_))
            ++currentParty_;
        // The description is typed from its first character.
        revealed_ = 0;
        ShowParty();
    } catch (...) {
        // A screen that cannot show its first party would stand there blank: it closes at once,
        // as a back from the first party does, and the error is shown over the scenario selection.
        blurbTimer_.SetEnabled(false);
        setModalResult(2);
        throw;
    }

    // The region and placements come after ShowParty has succeeded, and the timer starts only once
    // everything is placed.
    SetTabbedFormRegion(*this, inset());
    CenterFormOnScreen(*this);
    MainGraphics& graphics = Host().GetMainGraphics();
    graphics.PlaceRightTop2(*DoneButton, *this, inset());
    graphics.PlaceLabel(*helpLabel, *this, inset());
    PaintedScreen::onShow();
    blurbTimer_.SetEnabled(true);
}

void TselectPlayerForm::ShowParty()
{
    // A negative current party closes the screen with result 2, the same as backing out past the
    // first party.
    if (currentParty_ < 0) {
        setModalResult(2);
        return;
    }
    while (currentParty_ < partyCount_ && !takesPart(currentParty_))
        ++currentParty_;
    // Running past the last party that takes part closes the screen with result 1. For example,
    // with three parties where only party 0 is on, starting at 1 skips to 3 and closes.
    if (currentParty_ >= partyCount_) {
        setModalResult(1);
        return;
    }
    // Each party shown starts with its first leader.
    chosenLeader_ = 0;
    ShowPartyDetails();
}

void TselectPlayerForm::ShowPartyDetails()
{
    const TXmlNode* element = party(currentParty_);
    // With no party at this index, nothing on screen changes.
    if (!element)
        return;
    const TXmlNode* leader = currentLeader();
    const TXmlNode* attributes = leader ? leader->GetChildByName("attributes") : nullptr;

    // The pictures are read before anything changes, so that a party or leader whose picture
    // cannot be read leaves the screen as it was.
    platform::Bitmap partyPicture;
    partyPicture.LoadFromFile(setup_screens::ScenarioPicturePath(folderName_, "party_images",
                                                                 ChildText(element, "picture"), "parties.xml",
                                                                 "picture"));
    platform::Bitmap leaderPicture;
    if (leader)
        leaderPicture.LoadFromFile(setup_screens::ScenarioPicturePath(folderName_, "party_images/candidates",
                                                                      ChildText(leader, "image_large"),
                                                                      "parties.xml", "image_large"));

    // The name is cut to end with ".." at Shape48's right edge less 5; with the shape running from
    // 200 to 650 and the label at 200, that leaves 445 pixels.
    partyNameLabel->SetCaption(FitTextToWidth(ChildText(element, "name"), "..",
                                              Shape48->Left + Shape48->Width - partyNameLabel->Left - 5,
                                              partyNameLabel->Font().name, partyNameLabel->Font().size));
    setup_screens::AssignFittedPicture(*partyImage, partyPicture);
    // With no leader, the picture keeps whatever it showed before and its hint is turned on.
    playerImage->ShowHint = !leader;
    if (leader)
        setup_screens::AssignFittedPicture(*playerImage, leaderPicture);
    std::string title = ChildText(leader, "title");
    // A title of "none" counts as no title.
    if (title == "none")
        title.clear();
    candidateNameLabel->SetCaption(title + " " + ChildText(leader, "firstname") + " " + ChildText(leader, "lastname"));
    blurbLabel->SetCaption(ChildText(leader, "generalelection_description"));

    // The rating is read as an integer and is 0 when the attributes node or the element is
    // missing; the captions show the element's text instead.
    auto ratingOf = [&](const char* name) {
        const TXmlNode* child = attributes ? attributes->GetChildByName(name) : nullptr;
        return child ? child->GetTextAsInt() : 0;
    };
    for (int i = 0; i < 9; ++i) {
        strengthLabels[i]->SetCaption(StrengthCaptions[i] + ChildText(attributes, StrengthElements[i]));
        strengthValues_[i] = ratingOf(StrengthElements[i]);
    }
    for (int i = 0; i < 7; ++i) {
        attributeLabels[i]->SetCaption(AttributeCaptions[i] + ChildText(attributes, AttributeElements[i]));
        attributeValues_[i] = ratingOf(AttributeElements[i]);
    }
    // The bonus is added to the debating caption only when it is nonzero.
    if (const int bonus = ratingOf("debating_bonus_alt"); bonus != 0)
        attributeLabels[6]->SetCaption(attributeLabels[6]->Caption() + " (French: " +
                                       FormatSignedNumber(bonus, false, "") + ")");

    const TXmlNode* fundsElement = element->GetChildByName("funds");
    const TXmlNode* grantElement = element->GetChildByName("generalelection_block_grant");
    const double funds = fundsElement ? fundsElement->GetTextAsFloat() : 0.0;
    // The caption shows the larger of funds and the whole part of the block grant. For example,
    // funds of 1500.5 and a grant of 2000.9 give 2000, formatted with no decimals.
    const double grant = grantElement ? std::trunc(grantElement->GetTextAsFloat()) : 0.0;
    fundsLabel->SetCaption("Funds: " + currencySymbol_ + " " + FormatNumber(std::max(funds, grant), 0));

    const TXmlNode* goals = leader ? leader->GetChildByName("goals") : nullptr;
    // The caption is blank when there is no goals element or no callback; documents_ is non-null
    // here because a leader was found through it.
    GoalLabel->SetCaption(goals && goalText_ ? "Party goal for this election: " +
                                                   goalText_(*goals, documents_->ScenarioRoot())
                                             : std::string());
    const std::string status = GetPartyStatus(*element);
    // Any status other than "human" or "computer" is shown as "Off".
    humanComputerLabel->SetCaption(status == "human" ? "Human" : status == "computer" ? "Computer" : "Off");
}

void TselectPlayerForm::putOnScreen()
{
    ShowParty();
    // ShowParty may have closed the screen; in that case the timer is not restarted and nothing is
    // painted.
    if (modalResult() != 0)
        return;
    revealed_ = 0;
    blurbTimer_.SetEnabled(true);
    PaintScreen();
}

// A party that cannot be put on screen leaves the one shown before it there, with its leader.
void TselectPlayerForm::moveTo(int party)
{
    // The timer is restarted on failure because the callers stop it before moving; the exception
    // still goes on to the caller.
    const int shownParty = currentParty_;
    const int shownLeader = chosenLeader_;
    currentParty_ = party;
    try {
        putOnScreen();
    } catch (...) {
        currentParty_ = shownParty;
        chosenLeader_ = shownLeader;
        blurbTimer_.SetEnabled(true);
        throw;
    }
}

void TselectPlayerForm::okButtonClick()
{
    // Stopping the timer first keeps ticks from painting while the next party loads.
    blurbTimer_.SetEnabled(false);
    // The choice is written only when a leader exists at chosenLeader_, so a party with no leaders
    // is passed without writing anything.
    if (documents_ && currentLeader())
        WriteLeaderChoice(*documents_, currentParty_, chosenLeader_);
    // This searches for the next party that takes part. For example, from 0 with party 1 off and
    // party 2 on, next becomes 2.
    int next = currentParty_ + 1;
    while (next < partyCount_ && !takesPart(next))
        ++next;
    if (next < partyCount_)
        moveTo(next);
    else
        setModalResult(1);
}

void TselectPlayerForm::cancelButtonClick() { backButtonClick(); }

void TselectPlayerForm::backButtonClick()
{
    blurbTimer_.SetEnabled(false);
    int previous = currentParty_ - 1;
    while (previous >= 0 && !takesPart(previous))
        --previous;
    if (previous >= 0) {
        moveTo(previous);
    } else {
        // currentParty_ is left at the negative index, so a later ShowParty would also give result
        // 2.
        currentParty_ = previous;
        setModalResult(2);
    }
}

void TselectPlayerForm::loadPlayerButtonClick()
{
    const TXmlNode* element = party(currentParty_);
    const TXmlNode* leaders = element ? element->GetChildByName("leaders") : nullptr;
    StringList names;
    // The names are listed in leader order, so the picked index is a leader index; with no leaders
    // the list is empty.
    for (int l = 0; leaders && l < leaders->GetChildCount(); ++l)
        names.push_back(ChildText(leaders->GetChild(l), "firstname") + " " +
                        ChildText(leaders->GetChild(l), "lastname"));
    const int picked = PickFromList("Select Player", "Select player for party:", names);
    // Cancel (-1), an index out of range or the leader already shown changes nothing.
    if (picked < 0 || picked >= static_cast<int>(names.size()) || picked == chosenLeader_)
        return;
    const int shownLeader = chosenLeader_;
    chosenLeader_ = picked;
    // If the new leader cannot be shown, the previous index is restored; ShowPartyDetails reads
    // the pictures before changing any label, so the screen still shows that leader.
    try {
        ShowPartyDetails();
    } catch (...) {
        chosenLeader_ = shownLeader;
        throw;
    }
    // The new leader's description is typed from the start.
    revealed_ = 0;
    PaintScreen();
    blurbTimer_.SetEnabled(true);
}

void TselectPlayerForm::ToggleButtonClick()
{
    partyView_ = !partyView_;
    showView();
    // The details are refilled for the same party and leader after the view flips, before the
    // repaint.
    ShowPartyDetails();
    PaintScreen();
}

void TselectPlayerForm::blurbTimerTimer()
{
    ++revealed_;
    PaintScreen();
    // Typing stops once revealed_ reaches the caption's length in bytes; a 120-byte description
    // stops on the 120th tick.
    if (revealed_ >= static_cast<int>(blurbLabel->Caption().size()))
        blurbTimer_.SetEnabled(false);
}

void TselectPlayerForm::paintFrame()
{
    platform::Canvas& canvas = backBuffer.canvas();
    // The frame's inner area is the background's extent plus one pixel on each side.
    Host().GetMainGraphics().DrawScreenFrame2(canvas, true, true, *this, backgroundImage->Left - 1,
                                              backgroundImage->Width + 2);
    DrawTabbedBorder(*this, canvas, inset());
    // The title box is given the form's full width, since there is no Done picture to leave room
    // for.
    DrawFormTitleBox(canvas, "Party Information", width());
}

void TselectPlayerForm::paintContent()
{
    // Only the first revealed_ characters of the description are drawn.
    DrawRevealedLabelText(backBuffer.canvas(), *blurbLabel, revealed_, nullptr);
    // Each visible label gets its bar 5 pixels below it; corruption's bar is drawn with the flag
    // set to true.
    for (int i = 0; i < 9; ++i)
        if (!strengthLabels[i]->Hidden())
            DrawRatingBar(backBuffer, strengthLabels[i]->Left,
                          strengthLabels[i]->Top + strengthLabels[i]->Height + 5, strengthValues_[i], i == 8);
    for (int i = 0; i < 7; ++i)
        if (!attributeLabels[i]->Hidden())
            DrawRatingBar(backBuffer, attributeLabels[i]->Left,
                          attributeLabels[i]->Top + attributeLabels[i]->Height + 5, attributeValues_[i], false);
}

bool TselectPlayerForm::onKeyPress(QKeyEvent& event)
{
    // Space acts as Next; any other key is left unhandled and returns false.
    if (event.key() != Qt::Key_Space)
        return false;
    okButtonClick();
    return true;
}
