#pragma once
// The prediction tool: the player types hypothetical shares for each party (or each candidate of
// one party in the primaries) in the nation or one region, commits them, and sees on the map and
// in the result table how the seats would fall. It works on a private copy of the player's poll
// (PredictionRecord); nothing reaches the game.

#include <array>
#include <memory>
#include <string>

#include "platform/drawing/Bitmap.h"
#include "screens/analysis/CampaignScreen.h"
#include "screens/main/MainMap.h"
#include "screens/analysis/PredictionRecord.h"

class QLineEdit;

class TPredictionForm : public CampaignScreen, public MapHost {
public:
    static constexpr int ClientWidth = 793;
    static constexpr int ClientHeight = 491;
    static constexpr int ResultRows = 6;
    static constexpr const char* ButtonFolder = "prediction/";

    // The map is copied at creation, as the main screen shows it.
    TPredictionForm(CampaignHost& host, platform::Form* owner, const platform::Bitmap& map);
    ~TPredictionForm() override;

    // The screen's state.
    TGameXml* game = nullptr;
    int mode = 0;
    int partyIndex = 0;
    int rowOffset = 0;
    std::unique_ptr<PredictionRecord> prediction;
    TPoliticalUnit* SelectedUnit() const { return prediction ? prediction->selectedUnit : nullptr; }

    // The five boxes: four edit rows and the undecided one.
    std::array<QLineEdit*, PredictionRecord::EditRows> PercentEditBoxes{};
    QLineEdit* PercentEditBoxUndecided = nullptr;

    Control* Label5 = nullptr;
    Control* PoliticalUnitNameLabel = nullptr;
    Control* totalVotesStaticLabel = nullptr;
    Control* totalVotesForPoliticalUnitLabel = nullptr;
    Control* Label7 = nullptr;
    Control* EligibleVotersLabel = nullptr;
    std::array<Control*, ResultRows> candidateNameTableLabels{};
    std::array<Control*, ResultRows> VoteTableLabels{};
    std::array<Control*, ResultRows> PercentTableLabels{};
    std::array<Control*, ResultRows> SeatsTableLabels{};
    Control* UndecidedVotesLabel = nullptr;
    Control* UndecidedPercentageLabel = nullptr;
    Control* UndecidedSeatsLabel = nullptr;
    Control* PartyNameLabel = nullptr;
    std::array<Control*, PredictionRecord::EditRows> PercentEditCandidateNameLabels{};
    Control* lblSumOfPercentages = nullptr;

    Control* TogglePrimariesButton = nullptr;
    Control* ResetButton = nullptr;
    Control* butCommitButton = nullptr;
    Control* closeButton = nullptr;
    Control* PreviousButton = nullptr;
    Control* NextButton = nullptr;
    Control* UpButton = nullptr;
    Control* DownButton = nullptr;
    Control* map_TSh = nullptr;
    Control* Shape2 = nullptr;
    Control* Shape3 = nullptr;
    Control* PoliticalUnitImageShape = nullptr;
    Control* MapImage = nullptr;

    // Commands.
    void TogglePrimariesButtonClick();
    void ResetButtonClick();
    void PreviousButtonClick();
    void NextButtonClick();
    void UpButtonClick();
    void DownButtonClick();
    void butCommitButtonClick();
    void closeButtonClick();
    // A release over the map at map coordinates: the first-level region there, else the nation.
    void MapImageMouseUp(int x, int y);
    // After a key in a box: the shares from the boxes, the commit button and the sum.
    void PercentEditBox0KeyUp();
    // Whether a typed key reaches a box holding that text.
    static bool KeyPasses(int key, const std::string& text);

    // The whole refresh: shares, commit button, texts, repaint.
    void Refresh();
    void ShowUnitInfo();
    void DrawUpDownArrows();
    void UpdateCommitButton();
    void Redraw();

    // MapHost: the map drawn over the prediction.
    int MapPrimariesView() const override { return mode; }
    TParty* MapPrimaryParty() const override;
    TPlayer* MapCurrentPlayer() const override;
    bool MapPaletteForLeader() const override { return true; }
    TPollData* MapDisplayedPoll() const override;
    TPollData* MapPreviousPoll() const override { return nullptr; }

protected:
    void buildItems() override;
    void showScreen() override;
    void paintFrame() override;
    void paintLists() override;
    void paintContent() override;
    void onMouseMove(int x, int y) override;
    void onMouseUp(platform::MouseButton button, int x, int y) override;

private:
    void reset();
    std::array<std::string, PredictionRecord::EditRows> rowTexts() const;

    platform::Bitmap map_;
    main_map mapDrawer_;
};
