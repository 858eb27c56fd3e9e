#pragma once
// The crusaders screen: the current player's campaign crusaders (at most five), the one being
// trained, and the one command that starts a training (paid in political influence points at
// once and in Command Points for the turn) or cancels the training under way.

#include <array>
#include <functional>

#include "screens/analysis/CampaignScreen.h"
#include "screens/toolkit/ScreenPrompts.h"

class TCrusadersBox;

class TcrusaderForm : public CampaignScreen {
public:
    static constexpr int ClientWidth = 442;
    static constexpr int ClientHeight = 390;
    static constexpr int SlotCount = 5;
    static constexpr const char* ButtonFolder = "crusaders/";

    TcrusaderForm(CampaignHost& host, platform::Form* owner);

    // Refusals and notes in the game's message box.
    ScreenPrompts prompts;
    // The list picker of the crusaders that can be trained: the index chosen, -1 when cancelled.
    std::function<int(const std::string& title, const std::string& prompt, const StringList& lines)> chooseFromList;

    Control* createCrusaderImage = nullptr;
    Control* createCrusaderOnImage = nullptr;
    Control* createCrusaderOffImage = nullptr;
    Control* createCrusaderIconImage = nullptr;
    Control* createCrusaderLabel = nullptr;
    Control* crusadersCPLabel = nullptr;
    Control* LastsForLabel = nullptr;
    Control* crusadersCPLeftLabel = nullptr;
    Control* backShape0 = nullptr;
    Control* frontShape0 = nullptr;
    std::array<Control*, SlotCount> crusaderShapes{};
    std::array<Control*, SlotCount> crusaderImages{};
    std::array<Control*, SlotCount> crusaderNameLabels{};
    std::array<Control*, SlotCount> crusaderActivityLabels{};
    std::array<Control*, SlotCount> crusaderPowerLabels{};
    Control* crusaderImage = nullptr;
    Control* emptyImage = nullptr;
    Control* doneImage = nullptr;
    Control* backgroundImage = nullptr;

    // Commands.
    void createCrusaderImageClick();
    void doneImageClick();

    // Fills every text from the box.
    void DrawCrusaders();
    TCrusadersBox* Box() const { return box_; }

protected:
    void buildItems() override;
    void showScreen() override;
    void paintLists() override;

private:
    void refresh();

    TPlayer* player_ = nullptr;
    HQ* hq_ = nullptr;
    TCrusadersBox* box_ = nullptr;
};
