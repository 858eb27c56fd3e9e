#pragma once
// The focus chooser: for one theme slot, the issue to campaign on and the candidate the slot aims
// at (the player's own, or a rival to attack). It changes nothing in the game; the theme screen
// reads the choice back after OK.

#include <array>
#include <vector>

#include "screens/analysis/CampaignScreen.h"
#include "screens/toolkit/ScreenPrompts.h"

class TLeader;

class TselectFocusForm : public CampaignScreen {
public:
    static constexpr int ClientWidth = 513;
    static constexpr int ClientHeight = 614;
    static constexpr int IssueRows = 18;
    static constexpr int CandidateRows = 4;
    static constexpr const char* ButtonFolder = "select-focus/";

    TselectFocusForm(CampaignHost& host, platform::Form* owner);

    // The refusal of a pact partner, in the game's message box.
    ScreenPrompts prompts;

    // The slot's issue and target and the title; nothing is taken without a target.
    void SetFocusContext(TIssue* issue, TPlayer* target, const std::string& caption);

    // The choice and the paging state.
    TIssue* chosenIssue = nullptr;
    TPlayer* chosenTarget = nullptr;
    TParty* shownParty = nullptr;
    int partyIndex = 0;
    int candidateOffset = 0;
    std::vector<TLeader*> candidates;

    std::array<Control*, IssueRows> issueLabels{};
    std::array<Control*, IssueRows> issueShapes{};
    std::array<Control*, IssueRows> issueButtons{};
    std::array<Control*, CandidateRows> playerLabels{};
    std::array<Control*, CandidateRows> playerShapes{};
    Control* whatWhoFocusLabel = nullptr;
    Control* partyImage = nullptr;
    Control* issuesImage = nullptr;
    Control* playersImage = nullptr;
    Control* okButton = nullptr;
    Control* cancelButton = nullptr;
    Control* upButton = nullptr;
    Control* downButton = nullptr;
    Control* previousPartyButton = nullptr;
    Control* nextPartyButton = nullptr;

    // Commands.
    void attribute0LabelClick(Control* sender);
    void player0LabelClick(Control* sender);
    void upButtonClick();
    void downButtonClick();
    void previousPartyButtonClick();
    void nextPartyButtonClick();
    void okButtonClick();
    void cancelButtonClick();

    void BuildCandidateList();
    void FillRows();
    void UpdateNavigation();
    bool Primaries() const;

protected:
    void buildItems() override;
    void showScreen() override;
    void paintFrame() override;
    void paintContent() override;
    void onMouseMove(int x, int y) override;
    void onMouseUp(platform::MouseButton button, int x, int y) override;

private:
    void repaintRows();

    TGameXml* game_ = nullptr;
    TPlayer* viewer_ = nullptr;
};
