#pragma once
// The theme screen: the current player's three theme slots (an issue and the player the slot aims
// at), the bonus each slot's issue has reached and its progress toward the next, the commands
// that change a slot, and every player's theme in one list. Changes are written at once.

#include <array>
#include <functional>

#include "screens/analysis/CampaignScreen.h"
#include "screens/toolkit/ScreenPrompts.h"

class Theme;

class TthemeForm : public CampaignScreen {
public:
    static constexpr int ClientWidth = 604;
    static constexpr int ClientHeight = 248;
    static constexpr int SlotCount = 3;
    static constexpr const char* ButtonFolder = "theme/";

    TthemeForm(CampaignHost& host, platform::Form* owner);

    // The refusal of a duplicate issue, in the game's message box.
    ScreenPrompts prompts;
    // The focus chooser over the slot's issue and target with the caption: true on OK, with the
    // choice in chosenIssue and chosenTarget. The opener wires it.
    std::function<bool(TIssue* issue, TPlayer* target, const std::string& caption, TIssue*& chosenIssue,
                       TPlayer*& chosenTarget)>
        chooseFocus;
    // The list of every player's theme, shown read-only.
    std::function<void(const StringList& lines)> showThemeList;

    std::array<Control*, SlotCount> focusLabels{};
    std::array<Control*, SlotCount> bonusLabels{};
    std::array<Control*, SlotCount> themeImages{};
    std::array<Control*, SlotCount> backShapes{};
    std::array<Control*, SlotCount> changeButtons{};
    Control* themeTitleLabel = nullptr;
    Control* bonusTitleLabel = nullptr;
    Control* progressTitleLabel = nullptr;
    Control* AllButton = nullptr;
    Control* DoneButton = nullptr;
    Control* backgroundImage = nullptr;
    Control* backgroundShape = nullptr;

    // Commands.
    void focusLabel0Click(int slot);
    void ChangeSlotIssue(int slot);
    void AllButtonClick();
    void DoneButtonClick();

    void UpdateDisplay();
    Theme* ViewedTheme() const { return theme_; }

    // The standing help text, shown while no hover help is.
    static constexpr const char* HelpText =
        "Theme Bonus progress increases randomly over time. Maximum Theme Bonus is +2 for an issue.";

protected:
    void buildItems() override;
    void showScreen() override;
    void paintFrame() override;
    void paintContent() override;
    void onMouseMove(int x, int y) override;
    void onMouseUp(platform::MouseButton button, int x, int y) override;

private:
    void SetColumnLabels();
    void PaintProgressBars();
    // Whether the issue may go into the slot: not held by another slot.
    bool refusesDuplicate(const TIssue* issue, int slot);

    TPlayer* player_ = nullptr;
    Theme* theme_ = nullptr;
};
