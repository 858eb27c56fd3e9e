#pragma once
// The research screen: the human player spends Command Points on insight and scandal research
// for one political unit (the nation or a seat), stops research under way with a refund, leaks
// complete scandals for the daily steps to publish, lists the unit's insights and switches units.
// It never advances time: the daily steps complete the research.

#include <array>
#include <functional>

#include "screens/analysis/CampaignScreen.h"
#include "screens/toolkit/ScreenPrompts.h"

class TResearch;
class TBreakthrough;

class TresearchForm : public CampaignScreen {
public:
    static constexpr int ClientWidth = 676;
    static constexpr int ClientHeight = 320;
    static constexpr int ScandalRows = 3;
    static constexpr const char* ButtonFolder = "research/";

    TresearchForm(CampaignHost& host, platform::Form* owner);

    // The viewed unit: set by the opener before showing, changed by the two unit commands.
    TPoliticalUnit* viewedUnit = nullptr;

    // Notes and the Yes/No question in the game's message box.
    ScreenPrompts prompts;
    // The list chooser: title, prompt, items and whether Cancel is offered; the chosen index, -1
    // for Cancel (an OK on an empty list counts as Cancel). By default the list picker.
    std::function<int(const std::string& title, const std::string& prompt, const StringList& items, bool allowCancel)>
        chooseFromList;

    // Commands.
    void beginResearchButtonClick();
    // The leak of the row whose leak button is the sender (its row is its place in leakButtons).
    void scandalReleaseLabel0Click(Control* sender);
    void leakButton0Click() { scandalReleaseLabel0Click(leakButtons[0]); }
    void leakButton1Click() { scandalReleaseLabel0Click(leakButtons[1]); }
    void leakButton2Click() { scandalReleaseLabel0Click(leakButtons[2]); }
    void InsightsButtonClick();
    void ChangePUButtonClick();
    void ChangeBreakthroughsButtonClick();
    void DoneButtonClick();

    // Fills every text of the screen for the viewed unit.
    void Refresh();
    // The paint routine: the frame, the lists and the pictures of the research and the scandals.
    void Redraw();
    void ShowCurrentResearch();
    void ShowInsightCount();
    void ShowScandals();

    // The research cost of a start and the refund of a stop: the rate times the days per turn.
    int ResearchCost() const;
    // The record shown in scandal row n (n-th complete scandal of the viewed unit), or none.
    TBreakthrough* ScandalOfRow(int row) const;

    Control* backgroundImage = nullptr;
    Control* cpImage = nullptr;
    Control* beginShape = nullptr;
    Control* scandalsShape = nullptr;
    Control* beginResearchButton = nullptr;
    std::array<Control*, ScandalRows> leakButtons{};
    Control* InsightsButton = nullptr;
    Control* DoneButton = nullptr;
    Control* ChangePUButton = nullptr;
    Control* ChangeBreakthroughsButton = nullptr;
    Control* researchLabel = nullptr;
    Control* issueWhoResearchingLabel = nullptr;
    Control* chanceResearchLabel = nullptr;
    Control* CPLabel = nullptr;
    Control* InsightsLabel = nullptr;
    std::array<Control*, ScandalRows> scandalWhoIssueLabels{};
    std::array<Control*, ScandalRows> scandalDamageLabels{};
    std::array<Control*, ScandalRows> scandalReleaseLabels{};
    Control* NoScandalsLabel = nullptr;
    Control* PUNameLabel = nullptr;
    // Places of the pictures, never painted themselves.
    Control* issueButton = nullptr;
    Control* playerButton = nullptr;
    std::array<Control*, ScandalRows> issueImages{};
    std::array<Control*, ScandalRows> playerImages{};

protected:
    void buildItems() override;
    void showScreen() override;
    void paintContent() override;

private:
    // Refresh, Redraw and an immediate repaint, after every change.
    void refreshAndRedraw();
    void drawIssuePicture(const TIssue* issue, const Control& place);
    void drawPlayerPicture(const TPlayer* player, const Control& place);

    TGameXml* game_ = nullptr;
    TPlayer* player_ = nullptr;
    TResearch* research_ = nullptr;
};
