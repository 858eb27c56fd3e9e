/*
 * Shows the current player's campaign theme and lets the player change a slot or list every
 * player's theme. There are three slots, each an issue with a target player, a bonus and progress
 * out of 3. buildItems creates the controls once; showScreen loads the background, reads the
 * player's theme and calls UpdateDisplay to fill the slot texts, and paintContent draws each
 * slot's issue picture and progress bar. A slot changes either through a click on its text, which
 * opens the focus chooser held in chooseFocus, or through its change button, which asks for a
 * player and then an issue; both paths refuse an issue another slot already holds.
 */
#include "screens/actions/ThemeForm.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "data/Issue.h"
#include "data/Leader.h"
#include "data/Party.h"
#include "data/Player.h"
#include "data/campaign/Theme.h"
#include "game/GameXml.h"
#include "platform/DataRoot.h"
#include "platform/PictureControl.h"
#include "screens/toolkit/FormDrag.h"
#include "screens/toolkit/LoadForm.h"
#include "screens/actions/SelectFocusForm.h"
#include "screens/setup/SetupScreens.h"
#include "screens/toolkit/Toolkit.h"
#include "screens/toolkit/ToolkitShapes.h"

namespace {

const FontSpec kTitleFont{"Arial", 8, 0xFF962D, true, false};
const FontSpec kFocusFont{"Arial", 8, 0xFFFFFF, false, false};
const FontSpec kBonusFont{"Arial", 10, 0xFFFFFF, true, false};
constexpr int kBarWidth = 53;
constexpr int kBarHeight = 10;
constexpr int kPickerWidening = 200;

// The frame's five button pictures come from ButtonFolder, and closing plays no sound.
CampaignFrame ThemeFrame()
{
    CampaignFrame frame;
    frame.title = "Campaign Theme";
    frame.shape = CampaignShape::CutCorner;
    frame.frame = CampaignFrameKind::BandsAndBackground;
    frame.closeSound = false;
    frame.buttonFolder = TthemeForm::ButtonFolder;
    frame.buttonPictures = {"exit_24x24", "pressing", "pressing", "pressing", "user_group"};
    frame.buttonWidth = 32;
    frame.buttonHeight = 32;
    frame.buttonsMasked = true;
    return frame;
}

std::string UpperCase(std::string text)
{
    // Each byte goes to toupper as an unsigned char, so bytes above 127 are passed as non-negative
    // values.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

}  // namespace

TthemeForm::TthemeForm(CampaignHost& host, platform::Form* owner)
    : CampaignScreen(host, owner, ThemeFrame()), prompts(ScreenPrompts::MessageBoxesOf(this))
{
    resize(ClientWidth, ClientHeight);
    // A chooser result of -1 or -2 counts as no choice. The chosen issue and target are copied out
    // whatever the result, and the caller uses them only when this returns true.
    chooseFocus = [this](TIssue* issue, TPlayer* target, const std::string& caption, TIssue*& chosenIssue,
                         TPlayer*& chosenTarget) {
        TselectFocusForm chooser(Campaign(), this);
        chooser.SetFocusContext(issue, target, caption);
        const int result = chooser.showModal();
        chosenIssue = chooser.chosenIssue;
        chosenTarget = chooser.chosenTarget;
        return result != -1 && result != -2;
    };
    // The picker only shows the list: its cancel picture is hidden, it is widened by 200 pixels
    // and its OK picture is re-centred on the new width.
    showThemeList = [this](const StringList& lines) {
        TloadForm picker(Campaign(), this);
        picker.SetUp("Players' Themes", "All Players' Themes", &lines, true);
        picker.cancelOnImage->setVisible(false);
        picker.Widen(kPickerWidening);
        picker.okOnImage->move(picker.width() / 2 - picker.okOnImage->width() / 2, picker.okOnImage->y());
        picker.showModal();
    };
}

void TthemeForm::SetColumnLabels()
{
    themeTitleLabel->SetCaption("Issue");
    bonusTitleLabel->SetCaption("Theme Bonus");
    progressTitleLabel->SetCaption("Progress");
}

void TthemeForm::buildItems()
{
    auto place = [this](ControlKind kind, const std::string& name, int left, int top, int width, int height) {
        Control& c = AddControl(kind, name);
        c.Left = left;
        c.Top = top;
        c.Width = width;
        c.Height = height;
        return &c;
    };
    auto label = [&](const std::string& name, int left, int top, const FontSpec& font) {
        Control* l = place(ControlKind::Label, name, left, top, 0, 0);
        l->SetFont(font);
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

    themeTitleLabel = label("themeTitleLabel", 132, 59, kTitleFont);
    bonusTitleLabel = label("bonusTitleLabel", 273, 59, kTitleFont);
    progressTitleLabel = label("progressTitleLabel", 368, 59, kTitleFont);
    SetColumnLabels();
    // Each row sits 40 pixels below the one before; the arrays give the exact tops of each row's
    // text, picture, button and bar.
    constexpr int kFocusTops[] = {87, 127, 167};
    constexpr int kImageTops[] = {78, 118, 158};
    constexpr int kButtonTops[] = {76, 118, 160};
    constexpr int kShapeTops[] = {86, 126, 166};
    for (int s = 0; s < SlotCount; ++s) {
        const std::string n = std::to_string(s);
        focusLabels[s] = label("focusLabel" + n, 90, kFocusTops[s], kFocusFont);
        focusLabels[s]->Cursor = 2;
        bonusLabels[s] = label("bonusLabel" + n, 301, kFocusTops[s], kBonusFont);
        themeImages[s] = place(ControlKind::Image, "themeImage" + n, 42, kImageTops[s], 32, 32);
        backShapes[s] = place(ControlKind::Shape, "backShape" + n, 362, kShapeTops[s], 65, 14);
        changeButtons[s] = button("ChangeButton" + std::to_string(s + 1), 443, kButtonTops[s], 32,
                                  "Click to change issue in theme.", [this, s] { ChangeSlotIssue(s); });
    }
    AllButton = button("AllButton", 546, 43, 32, "View all players' themes.", [this] { AllButtonClick(); });
    // Placed at 0, 0 and also set as the frame's close control.
    DoneButton = button("DoneButton", 0, 0, 24, "Close.", [this] { DoneButtonClick(); });
    closeControl = DoneButton;
    // This is the size the background has before showScreen fits and centres it, which happens
    // only if the picture file exists.
    backgroundImage = place(ControlKind::Image, "backgroundImage", 0, 38, ClientWidth - 40, 180);
    backgroundShape = place(ControlKind::Shape, "backgroundShape", 34, 52, 536, 150);
    backgroundShape->ShowHint = true;
    helpLabel = label("helpLabel", 0, 0, FontSpec{"Arial", 8, 0xFEE392, false, false});

    iconButtons = {DoneButton, changeButtons[0], changeButtons[1], changeButtons[2], AllButton};
    images = {backgroundImage, themeImages[0], themeImages[1], themeImages[2]};
    panels = {backgroundShape};
    labels = {themeTitleLabel, bonusTitleLabel, progressTitleLabel};
    for (Control* l : focusLabels)
        labels.push_back(l);
    for (Control* l : bonusLabels)
        labels.push_back(l);
    labels.push_back(helpLabel);
}

void TthemeForm::showScreen()
{
    const std::string background = Campaign().PictureFolder() + "theme.bmp";
    // The background keeps ShowHint set unless its file is found and loaded.
    backgroundImage->ShowHint = true;
    if (std::filesystem::exists(platform::ResolveDataPath(background))) {
        setup_screens::LoadFittedPicture(*backgroundImage, background);
        CenterControlHorizontally(*backgroundImage, *this);
        backgroundImage->ShowHint = false;
    }
    // Player and theme are read again at each showing; a null theme leaves every slot on the
    // select prompt with no bonus or picture and a 0/3 bar.
    player_ = Campaign().CurrentPlayer();
    theme_ = player_ ? player_->GetTheme() : nullptr;
    UpdateDisplay();
}

void TthemeForm::UpdateDisplay()
{
    TGameXml& game = Campaign().Game();
    for (int s = 0; s < SlotCount; ++s) {
        TIssue* issue = theme_ ? theme_->GetSlotIssue(s) : nullptr;
        // An empty slot shows the select prompt in white with no bonus text.
        if (!issue) {
            focusLabels[s]->SetCaption("< Select an issue. >");
            focusLabels[s]->SetFontColor(0xFFFFFF);
            bonusLabels[s]->SetCaption("");
            continue;
        }
        const TPlayer* target = theme_->GetSlotWho(s);
        // A filled slot reads the issue, then "Attacking " when the target is not the current
        // player, then the target's party noun; its colour comes from the game's colour for that
        // issue.
        std::string text = issue->name + " / ";
        if (target != player_)
            text += "Attacking ";
        if (target && target->leader && target->leader->party)
            text += target->leader->party->nameNoun;
        focusLabels[s]->SetCaption(text);
        focusLabels[s]->SetFontColor(static_cast<TColor>(game.getThemeSlotColor(issue)));
        bonusLabels[s]->SetCaption("+" + std::to_string(theme_->GetSlotBonus(s)));
    }
}

void TthemeForm::paintFrame()
{
    // The help text goes in only while the label is empty, so a text already in the label is kept
    // at each paint.
    if (helpLabel->Caption().empty())
        helpLabel->SetCaption(HelpText);
    CampaignScreen::paintFrame();
}

void TthemeForm::paintContent()
{
    platform::Canvas& canvas = backBuffer.canvas();
    const platform::ImageList& pictures = Campaign().IssueImages();
    for (int s = 0; s < SlotCount; ++s) {
        const TIssue* issue = theme_ ? theme_->GetSlotIssue(s) : nullptr;
        // An issue whose index falls outside the issue images gets no picture.
        if (issue && issue->index >= 0 && issue->index < pictures.Count())
            pictures.Draw(canvas, themeImages[s]->Left, themeImages[s]->Top, issue->index, true);
    }
    PaintProgressBars();
}

void TthemeForm::PaintProgressBars()
{
    platform::Canvas& canvas = backBuffer.canvas();
    // Every bar uses the first slot's left edge, each at its own slot's top. Progress is drawn
    // against 3, with text such as "2/3" centred under the 53-pixel bar.
    const int left = backShapes[0]->Left;
    for (int s = 0; s < SlotCount; ++s) {
        const int top = backShapes[s]->Top;
        const int progress = theme_ ? theme_->GetSlotProgress(s) : 0;
        DrawProgressBar(canvas, left, top, kBarWidth, kBarHeight, progress, 3, 0xFF0000, 0x800000, 0xFF0000);
        const std::string text = std::to_string(progress) + "/3";
        canvas.brush.style = platform::BrushStyle::Clear;
        canvas.font.name = "Arial";
        canvas.font.size = 8;
        canvas.font.color = 0xFFFFFF;
        canvas.TextOut(left + kBarWidth / 2 - canvas.TextWidth(text) / 2, top + 12, text);
    }
}

// Needs theme_ set. Only an issue already held by another slot is refused: no issue, a new issue
// or the slot's own issue again (to change only its target) passes.
bool TthemeForm::refusesDuplicate(const TIssue* issue, int slot)
{
    const TIssue* own = theme_->GetSlotIssue(slot);
    if (!issue || !theme_->IsIssueInTheme(issue->key) || (own && own->key == issue->key))
        return false;
    prompts.Show("Cannot set two theme slots to same issue.");
    return true;
}

void TthemeForm::focusLabel0Click(int slot)
{
    // Both a theme and a chooser must exist, and a cancelled choice leaves the slot as it was.
    if (!theme_ || !chooseFocus)
        return;
    TIssue* issue = nullptr;
    TPlayer* target = nullptr;
    if (!chooseFocus(theme_->GetSlotIssue(slot), theme_->GetSlotWho(slot), "Select Theme Focus", issue, target))
        return;
    // Two slots on one issue would take the issue out of the theme when either changes.
    if (refusesDuplicate(issue, slot))
        return;
    theme_->SetSlotIssue(issue, slot);
    theme_->SetSlotWho(target, slot);
    UpdateDisplay();
    PaintScreen();
}

// The target player is asked for first and then the issue. Cancelling either leaves the slot
// unchanged but still repaints, while a refused duplicate returns before the repaint.
void TthemeForm::ChangeSlotIssue(int slot)
{
    if (theme_) {
        if (TPlayer* target = Campaign().PickPlayer("Select a player to focus theme element on:")) {
            if (TIssue* issue =
                    Campaign().PickIssue("Select an issue to focus theme element on:", false, nullptr, nullptr, false)) {
                if (refusesDuplicate(issue, slot))
                    return;
                theme_->SetSlotIssue(issue, slot);
                theme_->SetSlotWho(target, slot);
                UpdateDisplay();
            }
        }
    }
    PaintScreen();
}

void TthemeForm::AllButtonClick()
{
    TGameXml& game = Campaign().Game();
    StringList lines;
    // Each player with a leader gives one line: the leader's last name and, in brackets, the three
    // slots as issue / target last name, separated by commas. A target who is the current player
    // is written in capitals, and an empty slot leaves its parts blank.
    for (int i = 0; i < game.getPlayerCount(); ++i) {
        const TPlayer* player = game.getPlayer(i);
        if (!player || !player->leader)
            continue;
        std::string line = player->leader->lastName + " (";
        const Theme* theme = player->GetTheme();
        for (int s = 0; s < SlotCount; ++s) {
            if (s > 0)
                line += ", ";
            const TIssue* issue = theme ? theme->GetSlotIssue(s) : nullptr;
            const TPlayer* target = theme ? theme->GetSlotWho(s) : nullptr;
            std::string targetName = target && target->leader ? target->leader->lastName : std::string();
            if (target == player_)
                targetName = UpperCase(targetName);
            line += (issue ? issue->name : std::string()) + " / " + targetName;
        }
        lines.push_back(line + ")");
    }
    if (showThemeList)
        showThemeList(lines);
}

void TthemeForm::DoneButtonClick()
{
    setModalResult(1);
}

void TthemeForm::onMouseMove(int x, int y)
{
    // This screen always shows its hover help, whatever the option says.
    Campaign().Drag().MoveFormDragOutline(x, y, *this);
    // The drag outline is moved before hover handling; the help label and default hint are passed
    // so hovering can show help.
    if (HandleFormMouseMove(this, &imageButtons, &images, &imageButtonFlags, x, y, helpLabel, &iconButtons,
                            &iconPositions, &iconButtonFlags, true, defaultHint))
        PaintScreen();
}

void TthemeForm::onMouseUp(platform::MouseButton button, int x, int y)
{
    // The drag ends first. A press and release on a slot's text opens that slot's chooser and goes
    // no further; anything else goes to the button handler.
    Campaign().Drag().EndFormDrag(x, y, *this);
    for (int s = 0; s < SlotCount; ++s) {
        const Control& l = *focusLabels[s];
        if (ClickWithin(PressPoint(), x, y, l.Left, l.Top, l.Width, l.Height)) {
            focusLabel0Click(s);
            return;
        }
    }
    HandleFormMouseUp(&imageButtons, &images, x, y, Campaign().SoundOn(), &iconButtons, &iconPositions, button,
                      PressPoint());
}
