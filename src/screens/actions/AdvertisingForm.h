#pragma once
// The advertising screen: the current player's ad campaigns as seen from one political unit,
// four rows a page, with run, halt, where, info and delete per row; above them the new-ad command
// (or stop, while an ad is being set up), the unit and ad choosers and the set-up panel of the ad
// being made. Only campaign records, Command Points and run flags change here: the daily steps
// produce, roll and broadcast the ads.

#include <array>
#include <functional>
#include <vector>

#include "screens/analysis/CampaignScreen.h"
#include "screens/toolkit/ScreenPrompts.h"

class AdBox;
class TAdCampaign;

class TadvertisingForm : public CampaignScreen {
public:
    static constexpr int ClientWidth = 792;
    static constexpr int ClientHeight = 500;
    static constexpr int RowCount = 4;
    static constexpr const char* ButtonFolder = "advertising/";
    // Info selection values besides a row number.
    static constexpr int kNoInfo = -1;
    static constexpr int kDescription = -2;

    TadvertisingForm(CampaignHost& host, platform::Form* owner);

    // Set by the opener before showing; none becomes the root at show.
    TPoliticalUnit* viewedUnit = nullptr;

    // The screen's state.
    TGameXml* game = nullptr;
    TPlayer* player = nullptr;
    AdBox* adBox = nullptr;
    std::vector<TAdCampaign*> shownAds;
    int firstRow = 0;
    int infoSelection = kNoInfo;
    TAdCampaign* adBeingSetUp = nullptr;

    // Refusals, notes and the Yes/No questions, in the game's message box.
    ScreenPrompts prompts;
    // The list picker: title, prompt, lines and whether Cancel is offered; the chosen index, or
    // -1 for Cancel.
    std::function<int(const std::string& title, const std::string& prompt, const StringList& lines, bool allowCancel)>
        chooseFromList;

    // The campaigns of the box that concern the viewed unit, in box order: localised to it, to
    // its parent or to the root. The campaign left out is the one being set up, which has no
    // row of its own.
    static void FilterAds(const AdBox& box, const TPoliticalUnit* viewed, const TPoliticalUnit* root,
                          const TAdCampaign* leftOut, std::vector<TAdCampaign*>& shown);
    // The units where the campaign runs, in the order of the list (the whole tree, root first).
    static std::vector<TPoliticalUnit*> RunningUnits(const TAdCampaign& campaign,
                                                     const std::vector<TPoliticalUnit*>& allUnits);

    void FilterAdsByUnit();
    void UpdateDisplay();
    void ShowAdRows();
    void ShowCostInfo();
    // Texts, paint and copy to the window.
    void Refresh();
    // The campaign shown in a row, or none.
    TAdCampaign* RowAd(int row) const;

    // Commands.
    void DoneButtonClick();
    void newAdButtonClick();
    void CreateAd();
    void runningLabel0Click(int row);
    void HaltButton0Click(int row);
    void whereAdBroadcastLabel0Click(int row);
    void deleteLabel0Click(int row);
    void SelectAdInfo(int row);
    void AdUpButtonClick();
    void AdDownButtonClick();
    void ChangePUButtonClick();
    void ChangeAdButtonClick();

    // The set-up panel.
    void SetAdFocus(TAdCampaign* ad, TIssue* issue, TPlayer* target);
    void ShowSetupPanel();
    void changeAdTypeButtonClick();
    void changeBudgetButtonClick();
    void ChangeIssueButtonClick();
    void ChangePlayerButtonClick();
    void InsightButtonClick();
    void createNowButtonClick();
    void PowerButtonClick();
    // The six lines of the power breakdown of an ad.
    StringList PowerLines(const TAdCampaign& ad) const;
    // The self-promotion bonus of an ad aimed at target: charisma - 3 when that is the sponsor
    // and its charisma is above 3, else 0.
    int SelfPromotionBonus(const TPlayer* target) const;

    // The panel's labels and places.
    Control* newAdIssueImage = nullptr;
    Control* newAdPlayerImage = nullptr;
    Control* NewIssueFocusLabel = nullptr;
    Control* NewPlayerFocusLabel = nullptr;
    Control* PowerLabel = nullptr;
    Control* daysToMakeLabel0 = nullptr;
    Control* productionBudgetLabel0 = nullptr;
    Control* ChanceHighlySuccessfulLabel = nullptr;
    Control* AddInsightLabel = nullptr;
    Control* adProducingTypeLabel = nullptr;
    Control* NewPULabel = nullptr;
    Control* adBlurbLabel = nullptr;
    Control* PUNameLabel = nullptr;
    Control* adInfoLabel = nullptr;
    Control* adInfoProductionCostLabel = nullptr;
    Control* adInfoRunningCostPerPersonLabel = nullptr;
    Control* adInfoPowerSelectedPerRunningCostLabel = nullptr;
    Control* adInfoPowerPerRunningCostLabel = nullptr;
    Control* backgroundImage = nullptr;
    Control* Shape5 = nullptr;
    Control* ViewAdsShape = nullptr;

    // Buttons.
    Control* newAdButton = nullptr;
    Control* changeBudgetButton = nullptr;
    Control* changeAdTypeButton = nullptr;
    Control* AdUpButton = nullptr;
    Control* AdDownButton = nullptr;
    Control* createNowButton = nullptr;
    Control* ChangeIssueButton = nullptr;
    Control* ChangePlayerButton = nullptr;
    Control* ChangePUButton = nullptr;
    Control* InsightButton = nullptr;
    Control* ChangeAdButton = nullptr;
    Control* DoneButton = nullptr;
    Control* PowerButton = nullptr;

    // Rows.
    std::array<Control*, RowCount> runHaltButtons{};
    std::array<Control*, RowCount> whereButtons{};
    std::array<Control*, RowCount> deleteButtons{};
    std::array<Control*, RowCount> adInfoButtons{};
    std::array<Control*, RowCount> HaltButtons{};
    std::array<Control*, RowCount> adShapes{};
    std::array<Control*, RowCount> adImages{};
    std::array<Control*, RowCount> issueImages{};
    std::array<Control*, RowCount> personImages{};
    std::array<Control*, RowCount> SuccessLabels{};
    std::array<Control*, RowCount> powerLabels{};
    std::array<Control*, RowCount> broadcastBudgetLabels{};
    std::array<Control*, RowCount> issuePersonLabels{};
    std::array<Control*, RowCount> adStatusLabels{};
    std::array<Control*, RowCount> adTypeLabels{};
    std::array<Control*, RowCount> LocalizationLabels{};

protected:
    void buildItems() override;
    void showScreen() override;
    void paintLists() override;
    void paintContent() override;

private:
    // The set-up ends: the ad stays in production.
    void endSetup();
    // After a new view: filter, row 0, the info view, texts and paint.
    void showViewedUnit(TPoliticalUnit* unit);
    void setPanelButtons();
    void setRowButtons();
    bool rowFilled(int row) const;
    // Whether the ad may run once more in the unit (an ad without a limit always may).
    static bool belowRunLimit(const TAdCampaign& ad, const TPoliticalUnit* unit);
    std::string unitName(const TPoliticalUnit* unit) const;
    std::string currency() const;
    void drawIssuePicture(const TIssue* issue, const Control& place);

    // The whole unit tree, root first, collected at show.
    std::vector<TPoliticalUnit*> allUnits_;
};
