#pragma once
// The platform screen: one candidate's platform, issue by issue, as it plays in one political
// unit, nine rows a page, in a platform view (positions, descriptions, spectrum graphs) or a
// momentum view (momentum and profile progress). The own candidate's positions move one step at
// a time with the row arrows; the change costs nothing here and is weighed by the daily step.
// It always opens on the current player's candidate.

#include <array>
#include <functional>
#include <vector>

#include "screens/analysis/CampaignScreen.h"

class TIssue;
class TLeader;
class TPoliticalUnitIssues;

class TplatformForm : public CampaignScreen {
public:
    static constexpr int ClientWidth = 888;
    static constexpr int ClientHeight = 562;
    static constexpr int RowCount = 9;
    static constexpr int RowSpacing = 46;
    static constexpr const char* ButtonFolder = "platform/";

    TplatformForm(CampaignHost& host, platform::Form* owner);

    // Set by the opener before showing.
    TPoliticalUnit* politicalUnit = nullptr;
    bool momentumView = false;

    // The screen's state.
    TGameXml* game = nullptr;
    int listingMode = 1;
    TParty* party = nullptr;
    int partyNumber = 0;
    int candidateIndex = 0;
    TLeader* viewedLeader = nullptr;
    int firstRow = 0;
    std::vector<TIssue*> issueRows;

    // The unit chooser: the title, prompt and names; returns the chosen index or -1 for Cancel.
    // By default the list picker.
    std::function<int(const std::string& title, const std::string& prompt, const StringList& names)> chooseFromList;
    // Opens the political spectrum for an issue of the unit; none until that screen exists.
    std::function<void(TIssue* issue, TPoliticalUnitIssues* unitIssues)> openPoliticalSpectrum;

    // Rows.
    std::array<Control*, RowCount> issueShapes{};
    std::array<Control*, RowCount> issueButtons{};
    std::array<Control*, RowCount> issueNameLabels{};
    std::array<Control*, RowCount> positionLabels{};
    std::array<Control*, RowCount> positionDescriptionLabels{};
    std::array<Control*, RowCount> positionDescription2Labels{};
    std::array<Control*, RowCount> momentumLabels{};
    std::array<Control*, RowCount> decreasePPButtons{};
    std::array<Control*, RowCount> increasePPButtons{};

    Control* IssueAndProfileTitleLabel = nullptr;
    Control* PositionTitleLabel = nullptr;
    Control* ProfileProgressTitleLabel = nullptr;
    Control* DescriptionTitleLabel = nullptr;
    Control* MomentumTitleLabel = nullptr;
    Control* regionFlagImage = nullptr;
    Control* PUInfoLabel1 = nullptr;
    Control* PUInfoLabel2 = nullptr;
    Control* PartyInfoLabel1 = nullptr;
    Control* PartyInfoLabel2 = nullptr;
    Control* MomentumTotalLabel = nullptr;
    Control* overallLabel = nullptr;
    Control* playerNameLabel = nullptr;
    Control* playerImage = nullptr;
    Control* partyLabel = nullptr;
    Control* prevPartyImage = nullptr;
    Control* nextPartyImage = nullptr;
    Control* arrowLeftOnImage = nullptr;
    Control* arrowRightOnImage = nullptr;
    Control* arrowLeftOffImage = nullptr;
    Control* arrowRightOffImage = nullptr;
    Control* MomentumButton = nullptr;
    Control* ListingModeButton = nullptr;
    Control* ChangePUButton = nullptr;
    Control* PreviousButton = nullptr;
    Control* PreviousOffButton = nullptr;
    Control* NextButton = nullptr;
    Control* NextOffButton = nullptr;
    Control* PreviousPartyButton = nullptr;
    Control* NextPartyButton = nullptr;
    Control* DoneButton = nullptr;

    // Commands.
    void DoneButtonClick();
    void changePlankLeft0Click(Control* sender);
    void changePlankRight0Click(Control* sender);
    void issueButtonClick(int row);
    void previousPartyImageClick();
    void nextPartyImageClick();
    void PreviousPartyButtonClick();
    void NextPartyButtonClick();
    void PreviousButtonClick();
    void NextButtonClick();
    void ListingModeButtonClick();
    void MomentumButtonClick();
    void ChangePUButtonClick();

    // The unit's issues without its local ones, highest profile first in listing mode 1.
    void BuildIssueRows();
    // Texts, columns, navigation and page buttons for the current state.
    void Refresh();
    // Refresh, repaint the back buffer and copy it to the window.
    void RefreshAndRedraw();

    // The row's issue, or none past the list.
    TIssue* RowIssue(int row) const;
    // The viewed candidate's platform entry for the row's issue, or none.
    TIssue* RowEntry(int row) const;
    // Primaries on and the viewed party's nominee not yet decided.
    bool UndecidedPrimaries() const;
    // Pages of nine rows (at least one).
    int PageCount() const;
    // The thumb's top in the page indicator.
    int PageThumbTop() const;

    // The texts of the display.
    static std::string SpectrumPositionName(int position);

protected:
    void buildItems() override;
    void showScreen() override;
    void paintFrame() override;
    void paintLists() override;
    void paintContent() override;

private:
    void changePlank(Control* sender, int step);
    int rowOf(const Control* arrow) const;
    void showOwnCandidate();
    void setViewedCandidate();
    void loadRegionPicture();
    // Display (the texts and the drawings of the screen).
    void refreshNavigation();
    void refreshHeader();
    void refreshColumns();
    void fillRows();
    void refreshArrows();
    void refreshPageButtons();
    void refreshPlayerImage();
    void paintRowGraphs();
    void paintPageIndicator();
    void paintProfileBars();
    void paintOverallGraph();
};
