/*
 * Runs the first step of a new game. It reads the scenario list, shows the first scenario that
 * loads (name, picture and an introduction typed out one character per timer tick) and lists its
 * parties four at a time, each slot with a button that cycles the party's player type. It also
 * offers the computer difficulty, a time limit per turn, spies and fog of war. The loaded
 * documents, the party slot offset (firstSlot_) and the player counts (counts_) are shared by the
 * buttons and by both paint passes. OK checks the counts, writes the options into the documents
 * and shows the player selection modally over this screen: its back returns here, anything else
 * ends this screen with result 1. Cancel drops the documents and ends with result 2, and the owner
 * takes the documents through TakeScenarioData.
 */
#include "screens/setup/SelectScenarioForm.h"

#include <QKeyEvent>
#include <filesystem>

#include "platform/drawing/Canvas.h"
#include "platform/DataRoot.h"
#include "screens/toolkit/LoadForm.h"
#include "screens/main/MainGraphics.h"
#include "screens/toolkit/MessageForm.h"
#include "screens/setup/SelectPlayerForm.h"
#include "screens/setup/SetupScreens.h"
#include "screens/toolkit/Toolkit.h"
#include "screens/toolkit/ToolkitShapes.h"
#include "screens/toolkit/ToolkitText.h"
#include "util/Errors.h"
#include "util/Paths.h"
#include "util/ScenarioList.h"
#include "xml/ScenarioData.h"
#include "xml/XmlDom.h"

using setup_screens::ChildText;

namespace {

// Folder of the button pictures; each name gets "-on.bmp" or "-off.bmp" added when the image lists
// are loaded.
const char* const ButtonFolder = "graphics/general/english/select-scenario/";
const char* const PictureFolderRoot = "graphics/scenario-specific/";
// Size of every picture in the on, off and player-type image lists, whatever the size of the
// control drawn with it.
constexpr int ButtonWidth = 137;
constexpr int ButtonHeight = 32;

// Layout of the 740 by 600 screen: the scenario's name, picture and introduction at the top with
// OK and cancel under the introduction; four party slots in a row; the options along the bottom.
constexpr int SlotLeft[4] = {100, 240, 380, 520};
// Each party's picture is drawn SlotPictureOffset below its name: 320 + 16 = 336.
constexpr int SlotNameTop = 320;
constexpr int SlotPictureOffset = 16;
constexpr int SlotButtonTop = 445;
// Option captions sit on this row; their value labels sit 9 below the option buttons, at 521.
constexpr int OptionLabelTop = 495;
constexpr int OptionButtonTop = 512;

// Arial at the given size; the fifth field is false for every label made here.
FontSpec labelFont(int size, TColor color = colors::White, bool bold = false)
{
    return FontSpec{"Arial", size, color, bold, false};
}

// Pads values below 10 with one zero: 5 gives "05", 42 gives "42".
std::string twoDigits(int value) { return (value < 10 ? "0" : "") + std::to_string(value); }

}  // namespace

// The timer stays off until onShow has a scenario to type out; each tick reveals one more
// character of the introduction.
TselectScenarioForm::TselectScenarioForm(ScreenHost& host, platform::Form* owner, TselectPlayerForm& playerForm)
    : PaintedScreen(host, owner), playerForm_(playerForm)
{
    resize(FormWidth, FormHeight);
    Color = setup_screens::DarkBlue;
    SetScreenCursor(1);
    scenarioBlurbTimer_.SetEnabled(false);
    scenarioBlurbTimer_.SetInterval(30);
    scenarioBlurbTimer_.OnTimer = [this] { scenarioBlurbTimerTimer(); };
    // ShowMessage and PickFromList are replaceable members; these are their defaults.
    ShowMessage = [this](const std::string& text) { ShowMessageBox(text, this); };
    PickFromList = [this](const std::string& title, const std::string& prompt, const StringList& items) {
        TloadForm picker(Host(), this);
        picker.SetUp(title, prompt, &items, true);
        // Only a modal result of 1 returns the picker's line; any other result gives -1, which
        // loadScenarioButtonClick ignores.
        return picker.showModal() == 1 ? picker.SelectedIndex() : -1;
    };
}

TselectScenarioForm::~TselectScenarioForm() = default;

void TselectScenarioForm::buildScreen()
{
    // Each image goes into images, so the base screen can find it among this screen's pictures.
    auto image = [this](const char* name, int left, int top, int width, int height) {
        Control& control = AddControl(ControlKind::Image, name);
        control.Left = left;
        control.Top = top;
        control.Width = width;
        control.Height = height;
        images.push_back(&control);
        return &control;
    };
    // The background fills the space between the title band and the footer band, one pixel clear
    // of each, and leaves BackgroundLeft free on both sides.
    backgroundImage = image("backgroundImage", setup_screens::BackgroundLeft, MainGraphics::TitleBandHeight + 1,
                            FormWidth - 2 * setup_screens::BackgroundLeft,
                            FormHeight - MainGraphics::TitleBandHeight - MainGraphics::FooterBandHeight - 2);
    scenarioImage = image("scenarioImage", 90, 80, 300, 228);

    // Rounded panel behind the computer difficulty option, registered with the other panels.
    computerDifficultyOuterShape = &AddControl(ControlKind::Shape, "computerDifficultyOuterShape");
    computerDifficultyOuterShape->Left = 84;
    computerDifficultyOuterShape->Top = 488;
    computerDifficultyOuterShape->Width = 150;
    computerDifficultyOuterShape->Height = 62;
    computerDifficultyOuterShape->Shape = ShapeKind::RoundRect;
    computerDifficultyOuterShape->Brush.color = 0x5B0000;
    computerDifficultyOuterShape->Pen.color = colors::Blue;
    panels.push_back(computerDifficultyOuterShape);

    scenarioBlurbLabel = &AddControl(ControlKind::Label, "scenarioBlurbLabel");
    scenarioBlurbLabel->AutoSize = false;
    scenarioBlurbLabel->SetFont(labelFont(9));
    scenarioBlurbLabel->Left = 405;
    scenarioBlurbLabel->Top = 80;
    scenarioBlurbLabel->Width = 245;
    scenarioBlurbLabel->Height = 170;

    // Button picture names are collected in the order the buttons go into iconButtons, so a
    // button's place in iconButtons is also its place in the on and off image lists loaded below.
    StringList pictures;
    auto button = [&](const char* name, const char* picture, int left, int top, int width, int height,
                      const char* hint, std::function<void()> command) {
        Control& control = AddControl(ControlKind::Button, name);
        control.Left = left;
        control.Top = top;
        control.Width = width;
        control.Height = height;
        control.Hint = hint;
        control.Cursor = 2;
        // Buttons made with a null command get no click handler.
        if (command)
            control.OnClick = [command](Control*) { command(); };
        iconButtons.push_back(&control);
        pictures.push_back(picture);
        return &control;
    };
    const char* const typeHint = "Click to change the player type for this party.";
    const char* const levelHint = "Click to change the computer player difficulty level.";
    loadScenarioButton = button("loadScenarioButton", "globe_arrows", 560, OptionButtonTop, 32, 32,
                                "Change the scenario selected.", [this] { loadScenarioButtonClick(); });
    okButton = button("okButton", "checkmark", 540, 262, 110, 32, "Click to select this scenario.",
                      [this] { okButtonClick(); });
    cancelButton = button("cancelButton", "exit", 405, 262, 110, 32, "Return to previous screen.",
                          [this] { cancelButtonClick(); });
    defaultButtons = {okButton};
    cancelButtons = {cancelButton};
    // These buttons sit at 0,0 with no command, no hint text and are flagged below.
    primariesButton = button("primariesButton", "primaries", 0, 0, 32, 32, "", nullptr);
    economyButton = button("economyButton", "economy", 0, 0, 32, 32, "", nullptr);
    spiesButton = button("spiesButton", "magnifying_glass_large", 380, OptionButtonTop, 32, 32,
                         "Select whether you can create spies to infiltrate other candidates' headquarters.",
                         [this] { spiesButtonClick(); });
    fogOfWarButton = button("fogOfWarButton", "eye", 460, OptionButtonTop, 32, 32,
                            "If Fog of War is turned on, public polls are not always accurate.",
                            [this] { fogOfWarButtonClick(); });
    dynamismButton = button("dynamismButton", "dynamism", 0, 0, 32, 32, "", nullptr);
    // Starting pictures only: paintContent draws the picture for each slot's actual status over
    // the button.
    const char* const typePictures[4] = {"computer", "human", "off", "human"};
    // Slot 0's command, incrementComputerDifficulty, cycles slot 0's player type like the three
    // others.
    const std::function<void()> typeCommands[4] = {
        [this] { incrementComputerDifficulty(); }, [this] { playerTypeButton1Click(); },
        [this] { playerTypeButton2Click(); }, [this] { playerTypeButton3Click(); }};
    for (int i = 0; i < 4; ++i)
        playerTypeButton[i] = button(("playerTypeButton" + std::to_string(i)).c_str(), typePictures[i], SlotLeft[i],
                                     SlotButtonTop, 32, 32, typeHint, typeCommands[i]);
    previousPartyButton = button("previousPartyButton", "left-arrow", 73, 375, 24, 24, "Click for previous parties.",
                                 [this] { previousPartyButtonClick(); });
    nextPartyButton = button("nextPartyButton", "right-arrow", 628, 375, 24, 24, "Click for next parties.",
                             [this] { nextPartyButtonClick(); });
    // All three level buttons share one spot and one command, which steps the level round;
    // RefreshLabels flags all but the current level's button.
    computerDifficultyEasyButton = button("computerDifficultyEasyButton", "difficulty-easy", 90, OptionButtonTop, 32,
                                          32, levelHint, [this] { computerDifficultyHardButtonClick(); });
    computerDifficultyMediumButton = button("computerDifficultyMediumButton", "difficulty-medium", 90,
                                            OptionButtonTop, 32, 32, levelHint,
                                            [this] { computerDifficultyHardButtonClick(); });
    computerDifficultyHardButton = button("computerDifficultyHardButton", "difficulty-hard", 90, OptionButtonTop, 32,
                                          32, levelHint, [this] { computerDifficultyHardButtonClick(); });
    omniscientButton = button("omniscientButton", "omniscient", 0, 0, 32, 32, "", nullptr);
    previousPartyPrimariesButton = button("previousPartyPrimariesButton", "left-arrow", 0, 0, 24, 24, "", nullptr);
    nextPartyPrimariesButton = button("nextPartyPrimariesButton", "right-arrow", 0, 0, 24, 24, "", nullptr);
    for (int i = 0; i < 4; ++i)
        LeaderInfoButton[i] = button(("LeaderInfoButton" + std::to_string(i)).c_str(), "poll", 0, 0, 32, 32, "",
                                     nullptr);
    MoreTimeButton = button("MoreTimeButton", "up-arrow", 330, OptionButtonTop, 24, 14, "",
                            [this] { MoreTimeButtonClick(); });
    LessTimeButton = button("LessTimeButton", "down-arrow", 330, OptionButtonTop + 18, 24, 14, "",
                            [this] { LessTimeButtonClick(); });
    TimerButton = button("TimerButton", "timer", 250, OptionButtonTop, 32, 32, "Select whether turns have time limits.",
                         [this] { TimerButtonClick(); });
    // Same command as cancel; onShow moves it to the top right of the frame.
    DoneButton = button("DoneButton", "exit_24x24", 0, 0, 24, 24, "Return to previous screen.",
                        [this] { cancelButtonClick(); });
    // The switches these stand for are not offered here.
    // The level display starts on the medium level's button.
    computerDifficultyEasyButton->ShowHint = true;
    // With computerLevel_ starting at 1 (Medium), only the medium button is left unflagged.
    computerDifficultyHardButton->ShowHint = true;
    for (Control* hidden : {primariesButton, economyButton, dynamismButton, omniscientButton,
                            previousPartyPrimariesButton, nextPartyPrimariesButton})
        hidden->ShowHint = true;

    auto label = [this](const char* name, int left, int top, const FontSpec& fontSpec, const char* caption = "") {
        Control& control = AddControl(ControlKind::Label, name);
        control.SetFont(fontSpec);
        control.SetCaption(caption);
        control.Left = left;
        control.Top = top;
        labels.push_back(&control);
        return &control;
    };
    scenarioNameLabel = label("scenarioNameLabel", 90, 50, labelFont(14, colors::White, true));
    for (int i = 0; i < 4; ++i)
        partyNameLabel[i] = label(("partyNameLabel" + std::to_string(i)).c_str(), SlotLeft[i], SlotNameTop,
                                  labelFont(9, colors::White, true));
    SelectedPartyLabel = label("SelectedPartyLabel", 90, 300, labelFont(9));
    computerDifficultyLevelLabel = label("computerDifficultyLevelLabel", 128, OptionButtonTop + 9, labelFont(9, 0x00FFFF));
    ComputerLabel = label("ComputerLabel", 90, OptionLabelTop, labelFont(9), "Computer Difficulty:");
    helpLabel = label("helpLabel", 0, 0, labelFont(8));
    TimedGameLabel = label("TimedGameLabel", 250, OptionLabelTop, labelFont(9), "Timed Game:");
    TimePerTurnLabel = label("TimePerTurnLabel", 286, OptionButtonTop + 9, labelFont(9, 0x00FFFF));
    ChangeScenarioLabel = label("ChangeScenarioLabel", 560, OptionLabelTop, labelFont(9), "Change Scenario");
    SpiesLabel = label("SpiesLabel", 380, OptionLabelTop, labelFont(9), "Spies:");
    SpiesOnOffLabel = label("SpiesOnOffLabel", 416, OptionButtonTop + 9, labelFont(9, 0x00FFFF));
    FogOfWarLabel = label("FogOfWarLabel", 460, OptionLabelTop, labelFont(9), "Fog of War:");
    FogOfWarOnOffLabel = label("FogOfWarOnOffLabel", 496, OptionButtonTop + 9, labelFont(9, 0x00FFFF));
    for (int i = 0; i < 4; ++i)
        playerTypeLabel[i] = label(("playerTypeLabel" + std::to_string(i)).c_str(), SlotLeft[i] + 38,
                                   SlotButtonTop + 9, labelFont(9));

    // Invisible label whose hint becomes the screen's default hint.
    formHint_ = &AddControl(ControlKind::Label, "TselectScenarioForm");
    formHint_->Hint = "Click the checkmark button on the right hand side to play this scenario.";
    defaultHint = formHint_;

    MainGraphics& graphics = Host().GetMainGraphics();
    iconButtonOnImages.SetSize(ButtonWidth, ButtonHeight);
    iconButtonOffImages.SetSize(ButtonWidth, ButtonHeight);
    graphics.LoadImageList(iconButtonOnImages, ButtonWidth, ButtonHeight, pictures, ButtonFolder, true, "-on.bmp");
    graphics.LoadImageList(iconButtonOffImages, ButtonWidth, ButtonHeight, pictures, ButtonFolder, true, "-off.bmp");
    playerTypeImages_.SetSize(ButtonWidth, ButtonHeight);
    // Three pictures in the order computer, human, off; paintContent picks them by index 0, 1 and
    // 2.
    graphics.LoadImageList(playerTypeImages_, ButtonWidth, ButtonHeight, {"computer", "human", "off"}, ButtonFolder,
                           true, "-on.bmp");
    // Level 1 is Medium in RefreshLabels' names; zero seconds per turn means no time limit. onShow
    // does not reset these two.
    computerLevel_ = 1;
    secondsPerTurn_ = 0;
}

// The frame inset used by the tabbed region, the border, the Done button and the help label.
int TselectScenarioForm::inset() const { return backgroundImage->Left - 21; }

// Each showing starts from an empty scenario; spies and fog of war are turned back on.
void TselectScenarioForm::onShow()
{
    scenarioBlurbTimer_.SetEnabled(false);
    documents_.reset();
    scenarioList_.clear();
    // The list's load error, if any, is the first text in error; messages for refused scenarios
    // are added to it below.
    std::string error = LoadScenarioList(scenarioList_, platform::ResolveDataPath("scenarios/scenarios.txt"),
                                         platform::ResolveDataPath("scenarios"));
    scenarioName_.clear();
    introduction_.clear();
    partyNames_.clear();
    partyPicturePaths_.clear();
    partyPictures_.Clear();
    counts_ = TSetupCounts{};
    firstSlot_ = 0;
    revealed_ = 0;
    scenarioImage->Picture.SetSize(0, 0);
    spiesOn_ = true;
    fogOfWarOn_ = true;

    // The first scenario of the list that loads is shown; what was wrong with the list and with
    // each scenario refused before it is said once the screen is up. When none loads there is
    // nothing to choose here: the screen closes at once, as its cancel does, and says why.
    for (const std::string& name : scenarioList_) {
        try {
            // Both steps can throw; the loop stops at the first scenario that passes both.
            ShowScenario(name);
            ChooseScenarioPictureFolder();
            break;
        } catch (const std::exception& failure) {
            // ShowScenario may already have committed before the picture folder step failed, so
            // the documents are dropped to keep that scenario from counting as loaded.
            documents_.reset();
            // Messages are joined one per line.
            error += (error.empty() ? "" : "\n") + std::string(failure.what());
        }
    }
    if (!documents_) {
        folderName_.clear();
        // The result is set before throwing so the screen ends as its cancel would, whoever
        // catches the error.
        setModalResult(2);
        // The fixed text is used only when neither the list nor any scenario produced a message.
        throw FileOpenError(error.empty() ? "There is no scenario to play in the scenarios folder." : error);
    }

    CenterFormOnScreen(*this);
    SetTabbedFormRegion(*this, inset());
    MainGraphics& graphics = Host().GetMainGraphics();
    graphics.PlaceRightTop2(*DoneButton, *this, inset());
    graphics.PlaceLabel(*helpLabel, *this, inset());
    RefreshLabels();
    UpdatePagingButtons();
    PaintedScreen::onShow();
    // The introduction starts typing only once the base screen is up.
    scenarioBlurbTimer_.SetEnabled(true);
    // A scenario is showing by now; the messages for the list and the refused scenarios are still
    // raised to the caller.
    if (!error.empty())
        throw FileOpenError(error);
}

// Loads the folder into new documents and takes them only when the folder and its pictures have
// all been read, so a failure leaves the scenario on screen (or none) as it was.
void TselectScenarioForm::ShowScenario(const std::string& folderName)
{
    // Everything is read into locals first; members change only after the last read below.
    auto fresh = std::make_unique<TScenarioData>(platform::ResolveDataPath("scenarios/" + folderName));
    const TXmlNode* root = fresh->ScenarioRoot();
    const TXmlNode* parties = fresh->PartiesRoot();
    if (!fresh->IsLoaded() || !root || !parties)
        throw FileOpenError("The scenario \"" + folderName + "\" could not be loaded.");
    // Can throw PathError when the named picture folder leaves the scenario pictures root.
    const std::string pictureFolder = PictureFolderFor(*root, folderName);
    const TSetupCounts counts = LoadSetupDefaults(*fresh, folderName);

    StringList names;
    StringList picturePaths;
    for (int p = 0; p < parties->GetChildCount(); ++p) {
        const TXmlNode* party = parties->GetChild(p);
        names.push_back(ChildText(party, "name"));
        picturePaths.push_back(setup_screens::ScenarioPicturePath(folderName, "party_images",
                                                                  ChildText(party, "picture"), "parties.xml",
                                                                  "picture"));
    }
    // One 101 by 101 picture per party, at the party's index; the paths are complete, so no folder
    // or suffix is added.
    platform::ImageList pictures(101, 101);
    Host().GetMainGraphics().LoadImageList(pictures, 101, 101, picturePaths, "", false, "");
    platform::Bitmap scenarioPicture;
    scenarioPicture.LoadFromFile("scenarios/" + folderName + "/scenario.bmp");

    // Commit: from here on nothing reads files, so the members change together.
    documents_ = std::move(fresh);
    folderName_ = folderName;
    scenarioName_ = ChildText(root, "name");
    introduction_ = ChildText(root, "generalelection_introduction");
    scenarioPictureFolder_ = pictureFolder;
    counts_ = counts;
    partyNames_ = std::move(names);
    partyPicturePaths_ = std::move(picturePaths);
    partyPictures_ = std::move(pictures);
    // A new scenario shows its first four parties and types its introduction from the start.
    firstSlot_ = 0;
    revealed_ = 0;
    scenarioImage->Picture.Assign(scenarioPicture);
    scenarioBlurbLabel->SetCaption(introduction_);
    UpdatePagingButtons();
    RefreshLabels();
}

// The scenario's own picture folder under "graphics/scenario-specific/" when the scenario names
// one that holds "ads.bmp", else the default scenario's. A name leaving that folder is refused.
std::string TselectScenarioForm::PictureFolderFor(const TXmlNode& scenarioRoot, const std::string& folderName)
{
    // No "background_images" element at all means the default folder.
    if (!scenarioRoot.GetChildByName("background_images"))
        return DefaultPictureFolder;
    const std::string name = TrimBlanks(ChildText(&scenarioRoot, "background_images"));
    std::string resolved;
    try {
        // The name is checked before the empty test, so a name that leaves the root is refused
        // even though an empty name would have fallen back.
        resolved = ResolveInside(platform::ResolveDataPath(PictureFolderRoot), name);
    } catch (const PathError& error) {
        // The error is raised again with the file and element named, so onShow's message says
        // where the name came from.
        throw PathError("scenarios/" + folderName + "/scenario.xml, element \"background_images\": " + error.what());
    }
    // An empty name or a folder without "ads.bmp" falls back; a name "x" with that file gives
    // "graphics/scenario-specific/x/".
    if (name.empty() || !std::filesystem::exists(resolved + "/ads.bmp"))
        return DefaultPictureFolder;
    return std::string(PictureFolderRoot) + name + "/";
}

void TselectScenarioForm::ChooseScenarioPictureFolder()
{
    // pictureFolder_ is the folder later handed to the player selection; the owner is told through
    // OnPictureFolderChosen before the background is loaded from it.
    pictureFolder_ = scenarioPictureFolder_;
    if (OnPictureFolderChosen)
        OnPictureFolderChosen(pictureFolder_);
    setup_screens::LoadFittedPicture(*backgroundImage, pictureFolder_ + "select-scenario.bmp");
}

// The status of the party in a visible slot: slot 2 with firstSlot_ 4 is party 6. Past the last
// party, or without documents, it is empty, which both paint passes treat as off.
std::string TselectScenarioForm::slotStatus(int slot) const
{
    const TXmlNode* parties = documents_ ? documents_->PartiesRoot() : nullptr;
    const int index = firstSlot_ + slot;
    if (!parties || index >= parties->GetChildCount())
        return {};
    return GetPartyStatus(*parties->GetChild(index));
}

void TselectScenarioForm::RefreshLabels()
{
    scenarioNameLabel->SetCaption(scenarioName_);
    // The level controls are unflagged only when there is a computer player to play at that level.
    if (counts_.computers > 0) {
        Control* levels[3] = {computerDifficultyEasyButton, computerDifficultyMediumButton,
                              computerDifficultyHardButton};
        for (int i = 0; i < 3; ++i)
            levels[i]->ShowHint = i != computerLevel_;
        computerDifficultyLevelLabel->ShowHint = false;
        computerDifficultyOuterShape->ShowHint = false;
        const char* const names[3] = {"Easy", "Medium", "Hard"};
        computerDifficultyLevelLabel->SetCaption(names[computerLevel_]);
    } else {
        computerDifficultyLevelLabel->SetCaption("not applicable");
    }
    SpiesOnOffLabel->SetCaption(spiesOn_ ? "On" : "Off");
    FogOfWarOnOffLabel->SetCaption(fogOfWarOn_ ? "On" : "Off");
    const int partyCount = static_cast<int>(partyNames_.size());
    for (int i = 0; i < 4; ++i) {
        if (firstSlot_ + i < partyCount) {
            const FontSpec& fontSpec = partyNameLabel[0]->Font();
            // Names are cut with ".." to one slot's spacing less 5 pixels: 240 - 100 - 5 = 135.
            partyNameLabel[i]->SetCaption(FitTextToWidth(partyNames_[static_cast<size_t>(firstSlot_ + i)], "..",
                                                         partyNameLabel[1]->Left - partyNameLabel[0]->Left - 5,
                                                         fontSpec.name, fontSpec.size));
            // Slot buttons past the last party are flagged, which CyclePlayerType and the paint
            // passes check through Hidden().
            playerTypeButton[i]->ShowHint = false;
        } else {
            partyNameLabel[i]->SetCaption("");
            playerTypeButton[i]->ShowHint = true;
        }
    }
    SelectedPartyLabel->SetCaption("");
    // The leader buttons are flagged on every refresh.
    for (Control* button : LeaderInfoButton)
        button->ShowHint = true;
    if (secondsPerTurn_ < 1) {
        TimePerTurnLabel->SetCaption("Off");
        MoreTimeButton->ShowHint = true;
        LessTimeButton->ShowHint = true;
    } else {
        MoreTimeButton->ShowHint = false;
        LessTimeButton->ShowHint = false;
        // Shown as minutes and seconds: 90 gives "01:30", 3600 gives "60:00".
        TimePerTurnLabel->SetCaption(twoDigits(secondsPerTurn_ / 60) + ":" + twoDigits(secondsPerTurn_ % 60));
    }
}

void TselectScenarioForm::UpdatePagingButtons()
{
    // Previous is flagged on the first page; next is flagged when no party lies past the four
    // shown. With six parties, next is open at offset 0 and flagged at offset 4.
    previousPartyButton->ShowHint = !(firstSlot_ >= 1);
    nextPartyButton->ShowHint = !(static_cast<int>(partyNames_.size()) > firstSlot_ + 4);
}

void TselectScenarioForm::CyclePlayerType(int slot)
{
    // A flagged button belongs to an empty slot, so there is no party to change.
    if (!documents_ || playerTypeButton[slot]->Hidden())
        return;
    // CyclePartyStatus steps the party's status in the documents and brings counts_ up to date,
    // which okButtonClick checks.
    CyclePartyStatus(*documents_, firstSlot_ + slot, counts_);
    RefreshLabels();
    PaintScreen();
}

void TselectScenarioForm::incrementComputerDifficulty() { CyclePlayerType(0); }
void TselectScenarioForm::playerTypeButton1Click() { CyclePlayerType(1); }
void TselectScenarioForm::playerTypeButton2Click() { CyclePlayerType(2); }
void TselectScenarioForm::playerTypeButton3Click() { CyclePlayerType(3); }

void TselectScenarioForm::previousPartyButtonClick()
{
    if (!documents_ || firstSlot_ < 1)
        return;
    // firstSlot_ moves only in steps of four from 0, so it stays a multiple of four.
    firstSlot_ -= 4;
    UpdatePagingButtons();
    RefreshLabels();
    PaintScreen();
}

void TselectScenarioForm::nextPartyButtonClick()
{
    if (!documents_ || static_cast<int>(partyNames_.size()) <= firstSlot_ + 4)
        return;
    firstSlot_ += 4;
    UpdatePagingButtons();
    RefreshLabels();
    PaintScreen();
}

void TselectScenarioForm::spiesButtonClick()
{
    if (!documents_)
        return;
    spiesOn_ = !spiesOn_;
    RefreshLabels();
    PaintScreen();
}

void TselectScenarioForm::fogOfWarButtonClick()
{
    if (!documents_)
        return;
    fogOfWarOn_ = !fogOfWarOn_;
    RefreshLabels();
    PaintScreen();
}

void TselectScenarioForm::computerDifficultyHardButtonClick()
{
    // Easy, Medium, Hard, then back to Easy.
    computerLevel_ = (computerLevel_ + 1) % 3;
    RefreshLabels();
    PaintScreen();
}

void TselectScenarioForm::setSecondsPerTurn(int seconds)
{
    secondsPerTurn_ = seconds;
    RefreshLabels();
    PaintScreen();
}

void TselectScenarioForm::TimerButtonClick()
{
    // Turning the time limit on starts at the first step up, 15 seconds.
    if (secondsPerTurn_ > 0)
        setSecondsPerTurn(0);
    else
        MoreTimeButtonClick();
}

void TselectScenarioForm::MoreTimeButtonClick()
{
    const int s = secondsPerTurn_;
    // Steps grow with the time: +15 below 120, +30 below 300, +60 below 600, +300 below 3600; from
    // 3600 it goes back to off. So 105 goes to 120, 270 to 300, 540 to 600 and 3300 to 3600.
    setSecondsPerTurn(s >= 3600 ? 0 : s >= 600 ? s + 300 : s >= 300 ? s + 60 : s >= 120 ? s + 30 : s + 15);
}

void TselectScenarioForm::LessTimeButtonClick()
{
    const int s = secondsPerTurn_;
    if (s <= 0)
        return;
    // Mirrors the steps going up, so each step down undoes one step up: 120 goes to 105, 300 to
    // 270, 900 to 600, 15 to 0.
    setSecondsPerTurn(s > 600 ? s - 300 : s > 300 ? s - 60 : s > 120 ? s - 30 : s - 15);
}

void TselectScenarioForm::message(const std::string& text)
{
    ShowMessage(text);
    // okButtonClick stops the typing before checking, so it is restarted once the message is
    // closed.
    scenarioBlurbTimer_.SetEnabled(true);
}

void TselectScenarioForm::okButtonClick()
{
    if (!documents_)
        return;
    scenarioBlurbTimer_.SetEnabled(false);
    // Only humans and computers count as players; parties that are off do not.
    const int players = counts_.humans + counts_.computers;
    if (players > MaximumPlayers) {
        message("Maximum number of players allowed is " + std::to_string(MaximumPlayers) +
                ". Please turn some players to the 'off' state.");
        return;
    }
    if (counts_.activeParties < 2) {
        message("You need at least two parties selected!");
        return;
    }
    if (players < 2) {
        message("You need at least two players selected!");
        return;
    }
    // The options are written before the human check, so they are in the documents even when that
    // check then refuses.
    WriteGameOptions(*documents_, TGameOptions{spiesOn_, fogOfWarOn_, computerLevel_, secondsPerTurn_});
    if (counts_.humans < 1) {
        message("You need at least one human player selected!");
        return;
    }
    // The documents are lent, not handed over; they stay owned here until TakeScenarioData.
    playerForm_.SetUp(static_cast<int>(partyNames_.size()), folderName_, documents_.get(), pictureFolder_);
    // Result 2 is the back from the player selection's first party: this screen stays open with
    // the introduction typing again.
    if (playerForm_.showModal() == 2) {
        scenarioBlurbTimer_.SetEnabled(true);
        return;
    }
    setModalResult(1);
}

void TselectScenarioForm::cancelButtonClick()
{
    scenarioBlurbTimer_.SetEnabled(false);
    // After cancel, TakeScenarioData gives null and the guarded buttons do nothing.
    documents_.reset();
    setModalResult(2);
}

void TselectScenarioForm::loadScenarioButtonClick()
{
    const int picked = PickFromList("Load Scenario", "Select a scenario:", scenarioList_);
    // A cancelled picker gives -1 and is ignored, as is any line outside the list.
    if (picked < 0 || picked >= static_cast<int>(scenarioList_.size()))
        return;
    const std::string chosen = scenarioList_[static_cast<size_t>(picked)];
    // Picking the scenario already shown keeps its player types and options as they are.
    if (documents_ && chosen == folderName_)
        return;
    scenarioBlurbTimer_.SetEnabled(false);
    // ShowScenario commits only after reading everything, so a scenario that fails to load leaves
    // the one shown before on screen.
    ShowScenario(chosen);
    ChooseScenarioPictureFolder();
    scenarioBlurbTimer_.SetEnabled(true);
    PaintScreen();
}

// Moves ownership out; documents_ is null afterwards, so the buttons guarded by it do nothing.
std::unique_ptr<TScenarioData> TselectScenarioForm::TakeScenarioData() { return std::move(documents_); }

void TselectScenarioForm::scenarioBlurbTimerTimer()
{
    // paintContent hands this count to DrawRevealedLabelText; the timer stops once it reaches the
    // introduction's length, so an empty introduction stops on the first tick.
    ++revealed_;
    PaintScreen();
    if (revealed_ >= static_cast<int>(introduction_.size()))
        scenarioBlurbTimer_.SetEnabled(false);
}

void TselectScenarioForm::paintFrame()
{
    platform::Canvas& canvas = backBuffer.canvas();
    Host().GetMainGraphics().DrawScreenFrame2(canvas, true, true, *this, backgroundImage->Left - 1,
                                              backgroundImage->Width + 2);
    DrawTabbedBorder(*this, canvas, inset());
    DrawFormTitleBox(canvas, "Select Scenario & Parties", width());
    for (int i = 0; i < 4; ++i) {
        // Type captions are set at each paint so they follow the statuses the slot buttons change;
        // empty slots get no caption.
        if (playerTypeButton[i]->Hidden()) {
            playerTypeLabel[i]->SetCaption("");
            continue;
        }
        const std::string status = slotStatus(i);
        playerTypeLabel[i]->SetCaption(status == "computer" ? "Computer" : status == "human" ? "Human" : "Off");
    }
}

void TselectScenarioForm::paintContent()
{
    platform::Canvas& canvas = backBuffer.canvas();
    DrawRevealedLabelText(canvas, *scenarioBlurbLabel, revealed_, nullptr);
    const int partyCount = static_cast<int>(partyNames_.size());
    for (int i = 0; i < 4; ++i) {
        if (!playerTypeButton[i]->Hidden()) {
            const std::string status = slotStatus(i);
            // The indexes follow playerTypeImages_' order; any status other than computer or human
            // draws the off picture.
            const int picture = status == "computer" ? 0 : status == "human" ? 1 : 2;
            playerTypeImages_.Draw(canvas, playerTypeButton[i]->Left, playerTypeButton[i]->Top, picture, true);
        }
        // Party pictures are indexed by party, not by slot, so paging picks up the next four.
        if (firstSlot_ + i < partyCount)
            partyPictures_.Draw(canvas, partyNameLabel[i]->Left, partyNameLabel[i]->Top + SlotPictureOffset,
                                firstSlot_ + i, true);
    }
}

bool TselectScenarioForm::onKeyPress(QKeyEvent& event)
{
    // Only space is handled, as OK; other keys go on to the default handling.
    if (event.key() != Qt::Key_Space)
        return false;
    okButtonClick();
    return true;
}
