/*
 * Shows the current player's crusaders slot by slot, any training under way with a progress bar,
 * and one command that starts or cancels a training. buildItems creates every control once at
 * fixed positions and registers them in the base class's image, button, panel and label lists.
 * showScreen caches the player, HQ and crusader box from the campaign, which every later method
 * reads. DrawCrusaders fills the captions, while paintLists picks the slot pictures and bar
 * widths. After each click, createCrusaderImageClick changes the game and then calls refresh,
 * which redraws the texts before repainting.
 */
#include "screens/actions/CrusaderForm.h"

#include <filesystem>

#include "data/campaign/Crusader.h"
#include "data/units/HQ.h"
#include "data/Issue.h"
#include "data/Leader.h"
#include "data/Player.h"
#include "data/units/PoliticalUnit.h"
#include "data/units/PoliticalUnitDescription.h"
#include "data/Relations.h"
#include "data/campaign/Theme.h"
#include "game/GameXml.h"
#include "platform/DataRoot.h"
#include "platform/Sound.h"
#include "screens/toolkit/LoadForm.h"
#include "screens/main/MainGraphics.h"
#include "screens/setup/SetupScreens.h"
#include "screens/toolkit/ToolkitShapes.h"
#include "screens/toolkit/ToolkitText.h"
#include "util/Numbers.h"

namespace {

// Font given to every label buildItems creates. DrawCrusaders reads it back through each activity
// label's Font() when fitting text.
const FontSpec kLabelFont{"Arial", 8, 0xFEE392, false, false};
// Full width of the training bar. paintLists restores the back shape to it while a training runs
// and collapses both shapes to zero otherwise.
constexpr int kBarWidth = 65;
// The list pickers of this screen are this much wider than the standard one.
constexpr int kPickerWidening = 200;

// Frame settings handed to the CampaignScreen base by the constructor: the title, the cut-corner
// shape, bands with background, and the close sound flag.
CampaignFrame CrusaderFrame()
{
    CampaignFrame frame;
    frame.title = "Campaign Crusaders";
    frame.shape = CampaignShape::CutCorner;
    frame.frame = CampaignFrameKind::BandsAndBackground;
    frame.closeSound = true;
    return frame;
}

// A value of -1 reads "unl."; any other value, 0 included, is shown as its number, so 12 gives
// "12". Used for each record's lastForDays in the picker lines.
std::string TurnsText(int turns)
{
    return turns == -1 ? "unl." : std::to_string(turns);
}

}  // namespace

// Sizes the client area from the header constants and installs the default picker. The picker is a
// modal TloadForm widened by kPickerWidening. Only a modal result of 1 returns its selected index;
// any other result returns -1, which the click handler treats as a cancel.
TcrusaderForm::TcrusaderForm(CampaignHost& host, platform::Form* owner)
    : CampaignScreen(host, owner, CrusaderFrame()), prompts(ScreenPrompts::MessageBoxesOf(this))
{
    resize(ClientWidth, ClientHeight);
    chooseFromList = [this](const std::string& title, const std::string& prompt, const StringList& lines) {
        TloadForm picker(Campaign(), this);
        picker.SetUp(title, prompt, &lines, true);
        picker.Widen(kPickerWidening);
        return picker.showModal() == 1 ? picker.SelectedIndex() : -1;
    };
}

void TcrusaderForm::buildItems()
{
    // Adds a named control, sets its bounds and returns the address of the control AddControl gave
    // back; the member fields keep these pointers.
    auto place = [this](ControlKind kind, const std::string& name, int left, int top, int width, int height) {
        Control& c = AddControl(kind, name);
        c.Left = left;
        c.Top = top;
        c.Width = width;
        c.Height = height;
        return &c;
    };
    // Labels get zero width and height; only position and font are set here.
    auto label = [&](const std::string& name, int left, int top) {
        Control* l = place(ControlKind::Label, name, left, top, 0, 0);
        l->SetFont(kLabelFont);
        return l;
    };
    // Every button bitmap is loaded from the language folder joined with "crusaders/".
    const std::string folder = std::string(LanguageFolder) + ButtonFolder;
    auto picture = [&](const std::string& name, int left, int top, int width, int height, const std::string& file) {
        Control* p = place(ControlKind::Image, name, left, top, width, height);
        p->Picture.LoadFromFile(folder + file);
        p->Picture.Transparent = true;
        return p;
    };

    backgroundImage = place(ControlKind::Image, "backgroundImage", 43, 101, 357, 238);
    createCrusaderImage = place(ControlKind::Image, "createCrusaderImage", 86, 47, 85, 23);
    createCrusaderImage->Cursor = 2;
    createCrusaderImage->OnClick = [this](Control*) { createCrusaderImageClick(); };
    createCrusaderOnImage = picture("createCrusaderOnImage", 86, 47, 85, 23, "create-crusader-on.bmp");
    createCrusaderOffImage = picture("createCrusaderOffImage", 86, 47, 85, 23, "create-crusader-off.bmp");
    // crusaderImage and emptyImage are not put in the images list below. They only serve as
    // picture sources that paintLists copies into the slot and icon images.
    crusaderImage = picture("crusaderImage", 232, 8, 32, 32, "crusader.bmp");
    emptyImage = picture("emptyImage", 280, 8, 32, 32, "empty.bmp");
    createCrusaderIconImage = place(ControlKind::Image, "createCrusaderIconImage", 48, 52, 32, 32);
    createCrusaderLabel = label("createCrusaderLabel", 186, 52);
    crusadersCPLabel = label("crusadersCPLabel", 186, 68);
    LastsForLabel = label("LastsForLabel", 285, 68);
    crusadersCPLeftLabel = label("crusadersCPLeftLabel", 114, 75);
    // The training bar: the front shape sits one pixel inside the back shape (89,75 against 90,76,
    // height 14 against 12) and starts at zero width.
    backShape0 = place(ControlKind::Shape, "backShape0", 89, 75, kBarWidth, 14);
    backShape0->Brush.color = 0x800000;
    backShape0->Pen.color = 0xFF0000;
    frontShape0 = place(ControlKind::Shape, "frontShape0", 90, 76, 0, 12);
    frontShape0->Brush.color = 0xFF0000;
    frontShape0->Pen.color = 0xFF0000;
    // Each slot row is 48 pixels high from top 100, so slot 2 starts at 196. Its image sits 8
    // below the top and its three labels at +2, +16 and +30.
    for (int i = 0; i < SlotCount; ++i) {
        const std::string n = std::to_string(i);
        const int top = 100 + 48 * i;
        Control* shape = place(ControlKind::Shape, "crusaderShape" + n, 42, top, 359, 48);
        shape->Brush.style = platform::BrushStyle::Clear;
        shape->Pen.color = 0xFF0000;
        crusaderShapes[i] = shape;
        crusaderImages[i] = place(ControlKind::Image, "crusaderImage" + n, 48, top + 8, 32, 32);
        crusaderNameLabels[i] = label("crusaderNameLabel" + n, 88, top + 2);
        crusaderActivityLabels[i] = label("crusaderActivityLabel" + n, 88, top + 16);
        crusaderPowerLabels[i] = label("crusaderPowerLabel" + n, 87, top + 30);
    }
    doneImage = picture("doneImage", 0, 0, 24, 24, "done.bmp");
    doneImage->Cursor = 2;
    doneImage->OnClick = [this](Control*) { doneImageClick(); };
    // The done picture at the top-left corner doubles as the screen's close control.
    closeControl = doneImage;

    images = {backgroundImage, doneImage};
    for (Control* image : crusaderImages)
        images.push_back(image);
    images.push_back(createCrusaderIconImage);
    imageButtons = {createCrusaderImage};
    imageButtonOnImages = {createCrusaderOnImage};
    imageButtonOffImages = {createCrusaderOffImage};
    panels = {backShape0, frontShape0};
    for (Control* shape : crusaderShapes)
        panels.push_back(shape);
    labels = {createCrusaderLabel, crusadersCPLeftLabel, crusadersCPLabel, LastsForLabel};
    for (int i = 0; i < SlotCount; ++i)
        for (Control* l : {crusaderActivityLabels[i], crusaderNameLabels[i], crusaderPowerLabels[i]})
            labels.push_back(l);
}

// When the campaign has no "crusaders.bmp" in its picture folder, the background's ShowHint flag
// stays set. It is cleared only after the picture loads.
void TcrusaderForm::showScreen()
{
    const std::string background = Campaign().PictureFolder() + "crusaders.bmp";
    backgroundImage->ShowHint = true;
    if (std::filesystem::exists(platform::ResolveDataPath(background))) {
        setup_screens::LoadFittedPicture(*backgroundImage, background);
        backgroundImage->ShowHint = false;
    }
    // These three pointers are set only here, so showScreen must run before DrawCrusaders,
    // paintLists or a click. With no HQ there is no box, and every method then treats the screen
    // as empty.
    player_ = Campaign().CurrentPlayer();
    hq_ = Campaign().CurrentHQ();
    box_ = hq_ ? hq_->GetCrusaders() : nullptr;
    // Decided once per opening: a crusader that leaves later does not bring the control back.
    createCrusaderImage->ShowHint = !box_ || !box_->CanAddCrusader();
    DrawCrusaders();
}

// The four training labels are blanked first, so they stay empty when nothing is training or there
// is no box. With no box the method stops after that.
void TcrusaderForm::DrawCrusaders()
{
    for (Control* l : {createCrusaderLabel, crusadersCPLabel, crusadersCPLeftLabel, LastsForLabel})
        l->SetCaption("");
    if (!box_)
        return;
    TGameXml& game = Campaign().Game();
    if (box_->IsTraining()) {
        createCrusaderLabel->SetCaption("Creating Crusader ...");
        crusadersCPLabel->SetCaption("(" + std::to_string(box_->GetCommandPointsPerTurn()) + " CP/Day)");
        crusadersCPLeftLabel->SetCaption(std::to_string(box_->GetDaysTrained()) + "/" +
                                         std::to_string(box_->GetDaysNeeded()));
        // The "Lasts For" text comes from the leader's record for the training's name. It appears
        // only for one day or more, and stays blank when there is no player or leader.
        const int lasts = player_ && player_->leader
                              ? player_->leader->FindCrusaderRecord(box_->GetTrainingName()).lastForDays
                              : 0;
        if (lasts >= 1)
            LastsForLabel->SetCaption("Lasts For: " + std::to_string(lasts) + " Days");
    }
    // The fitting width runs from the activity label to two pixels short of the slot frame's right
    // edge: 42 + 359 - 88 - 2 = 311 pixels.
    const int fitWidth = crusaderShapes[0]->Left + crusaderShapes[0]->Width - crusaderActivityLabels[0]->Left - 2;
    const Theme* theme = player_ ? player_->GetTheme() : nullptr;
    for (int i = 0; i < SlotCount; ++i) {
        const TCrusader* crusader = box_->GetCrusader(i);
        if (!crusader) {
            crusaderNameLabels[i]->SetCaption("");
            crusaderActivityLabels[i]->SetCaption("");
            crusaderPowerLabels[i]->SetCaption("");
            continue;
        }
        std::string name = crusader->name;
        // A crusader with days left shows, for example, "name - 3 days left". Zero or fewer days
        // adds nothing.
        if (crusader->daysLeft > 0)
            name += " - " + std::to_string(crusader->daysLeft) + " days left";
        crusaderNameLabels[i]->SetCaption(name);
        // Mode 1 counts as resting. A resting crusader shows only its mode string, with no unit
        // and an empty power line.
        const bool resting = crusader->mode == 1;
        std::string activity = crusader->GetModeString();
        if (!resting) {
            // The unit's description name is preferred, then the unit's own name, then an empty
            // string when there is no unit.
            const TPoliticalUnitDescription* description = crusader->unit ? crusader->unit->GetDescription() : nullptr;
            const std::string unitName =
                description ? description->name : (crusader->unit ? crusader->unit->name : std::string());
            activity += " in " + unitName + " (Using Targeted List)";
        }
        const FontSpec& font = crusaderActivityLabels[i]->Font();
        crusaderActivityLabels[i]->SetCaption(FitTextToWidth(activity, "..", fitWidth, font.name, font.size));
        std::string power;
        if (!resting) {
            // The power text holds one barnstorm figure per theme slot, joined by "/". If
            // Theme::kSlotCount were 3 and only slot 1 were set, with power 42, the text would
            // begin "/42/".
            for (int s = 0; s < Theme::kSlotCount; ++s) {
                if (s > 0)
                    power += "/";
                // An empty slot has no issue to barnstorm on: its part stays empty.
                if (theme && theme->IsSlotSet(s))
                    power += std::to_string(game.barnstormPower(player_, theme->GetSlotIssue(s), theme->GetSlotWho(s),
                                                                TGameXml::kBarnstormCrusader, crusader->unit,
                                                                crusader));
            }
            power += " Power (Using Theme) (" + game.getCurrencySymbol() + " " +
                     FormatNumber(game.barnstorming.crusaderCost, 0) + "/day)";
        }
        crusaderPowerLabels[i]->SetCaption(power);
    }
}

// Each slot picture is copied from crusaderImage or emptyImage depending on whether the box holds
// a crusader there. The icon beside the command shows a crusader only while a training runs. The
// base paint runs last, after these pictures and widths are set.
void TcrusaderForm::paintLists()
{
    const bool training = box_ && box_->IsTraining();
    for (int i = 0; i < SlotCount; ++i) {
        const bool occupied = box_ && box_->GetCrusader(i);
        crusaderImages[i]->Picture.Assign(occupied ? crusaderImage->Picture : emptyImage->Picture);
    }
    if (training) {
        backShape0->Width = kBarWidth;
        // A training that needs no days is complete: a full bar, never a division by zero.
        if (box_->GetDaysNeeded() <= 0)
            frontShape0->Width = backShape0->Width;
        else
            SetBarWidth(*frontShape0, *backShape0, box_->GetDaysNeeded(), box_->GetDaysTrained());
    } else {
        backShape0->Width = 0;
        frontShape0->Width = 0;
    }
    createCrusaderIconImage->Picture.Assign(training ? crusaderImage->Picture : emptyImage->Picture);
    CampaignScreen::paintLists();
}

// Captions are recomputed before the repaint, so the paint sees the new texts.
void TcrusaderForm::refresh()
{
    DrawCrusaders();
    PaintScreen();
}

// Every early exit still calls refresh, so the screen reflects the current state. The
// CanAddCrusader check comes before the cancel branch, so a running training can be cancelled only
// while that check passes.
void TcrusaderForm::createCrusaderImageClick()
{
    if (!box_ || !hq_ || !player_ || !player_->leader) {
        refresh();
        return;
    }
    TGameXml& game = Campaign().Game();
    if (!box_->CanAddCrusader()) {
        refresh();
        return;
    }
    if (box_->IsTraining()) {
        // The same commitment the turn's recount charged for this training goes back.
        const int refund = box_->CommittedCommandPoints(game.getDaysPerTurn());
        game.removeCrusader(player_, "");
        hq_->RefundCommandPoints(refund);
        refresh();
        return;
    }
    // names and lines are built in step, so the picker's index is also an index into names. The
    // range check below rejects -1 and any index past the end.
    StringList names;
    game.getAvailableCrusaders(player_, names);
    TLeader* leader = player_->leader;
    StringList lines;
    for (const std::string& name : names) {
        const CrusaderStruct record = leader->FindCrusaderRecord(name);
        lines.push_back(name + "   PIPs : " + std::to_string(record.politicalPointsCost) +
                        "   Turns To Make: " + std::to_string(record.turnsToMake) +
                        "   Base Power : " + std::to_string(record.basePower) +
                        "   Turns Lasts : " + TurnsText(record.lastForDays));
    }
    if (lines.empty()) {
        prompts.Show("There are no available Crusaders.");
        refresh();
        return;
    }
    const int chosen = chooseFromList("Available Crusaders", "Select Crusader To Create", lines);
    if (chosen < 0 || chosen >= static_cast<int>(names.size())) {
        refresh();
        return;
    }
    const std::string& name = names[static_cast<size_t>(chosen)];
    // The influence available is the leader's transfer from relations, or 0 without relations.
    // With 5 points a cost of 8 is refused, while a cost of exactly 5 is allowed.
    const int points = leader->relations ? leader->relations->GetTransfer(leader) : 0;
    if (points - leader->FindCrusaderRecord(name).politicalPointsCost < 0) {
        prompts.Show("Insufficient Political Influence Points to create " + name);
        refresh();
        return;
    }
    // Nothing is charged for a training the game would not start.
    if (game.createCrusader(player_, name)) {
        // The command-point cost is read from the box only after the training exists. A zero cost
        // skips the check; otherwise the training is removed again if the HQ cannot pay, and the
        // sound plays only when it can.
        const int cost = box_->CommittedCommandPoints(game.getDaysPerTurn());
        if (cost == 0 || hq_->CanSpendCommandPoints(cost, false) > 0) {
            hq_->SpendCommandPoints(cost, false);
            platform::PlaySoundFile("sounds/crusaders.wav", platform::SoundAsync, Campaign().SoundOn());
        } else {
            game.removeCrusader(player_, "");
            prompts.Show("Not enough CPs!");
        }
    }
    refresh();
}

void TcrusaderForm::doneImageClick()
{
    CloseScreen();
}
