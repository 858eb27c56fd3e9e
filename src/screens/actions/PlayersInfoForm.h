#pragma once
// The players information screen: any candidate of any party, page by page (type, money, Command
// Points, energy, high score, party goal, platform, personal attributes or headquarters
// strengths, the spies the current player runs against that candidate), the running mate's page,
// the table of party relations with the formal coalition command, and the running-mate change of
// a nominee. Every command acts for the current player; the running-mate change leaves its
// political influence point cost and energy adjustment for the opener to apply.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "screens/analysis/CampaignScreen.h"
#include "screens/toolkit/ScreenPrompts.h"

class TLeader;
class TViceLeader;

class TplayersInfoForm : public CampaignScreen {
public:
    static constexpr int ClientWidth = 732;
    static constexpr int ClientHeight = 620;
    static constexpr int ButtonWidth = 125;
    static constexpr int ButtonHeight = 32;
    static constexpr int RelationRows = 4;
    static constexpr int AttributeCount = 7;
    static constexpr int StrengthCount = 9;
    static constexpr const char* ButtonFolder = "players-info/";

    TplayersInfoForm(CampaignHost& host, platform::Form* owner);

    // The refusals, notes and questions, in the game's message box.
    ScreenPrompts prompts;
    // The list picker: title, prompt, lines and whether Cancel is offered; the chosen index, or
    // -1 when it closed without OK.
    std::function<int(const std::string& title, const std::string& prompt, const StringList& lines, bool allowCancel)>
        chooseFromList;
    // Opens the platform screen (modal); none leaves the command without effect.
    std::function<void()> openPlatform;
    // Opens the political offers screen (modal); its button is never shown.
    std::function<void()> openOffers;

    // The screen's state, reset at every opening.
    TGameXml* game = nullptr;
    TPlayer* humanPlayer = nullptr;
    int viewedPartyIndex = 0;
    int viewedLeaderIndex = 0;
    int relationsPartyIndex = 0;
    int relationsOffset = 0;
    bool viceLeaderPage = false;
    // Set at creation: the page shows the personal attributes, else the headquarters strengths.
    bool leaderAttributes = true;
    bool firstRunningMateHint = true;
    // What the running-mate change leaves for the opener: the points to take from the holding
    // and the energy adjustment (0 or negative).
    int runningMatePipCost = 0;
    int runningMateEnergy = 0;
    // The human's running mate when the screen opened, against whose price every change of this
    // visit is measured.
    TViceLeader* openingRunningMate = nullptr;
    // The viewed player's high score, computed once per page refresh.
    double viewedHighScore = 0.0;

    // The forty icon buttons in hit order (the leader arrows lie on the party arrows).
    Control* previousPlayerButton = nullptr;
    Control* nextPlayerButton = nullptr;
    Control* createSpyButton = nullptr;
    Control* OfferCoalitionButton = nullptr;
    Control* RelationsUpButton = nullptr;
    Control* RelationsDownButton = nullptr;
    Control* previousPartyButton = nullptr;
    Control* nextPartyButton = nullptr;
    Control* OffersButton = nullptr;
    Control* ViceLeaderDataButton = nullptr;
    Control* ChangeViceLeaderButton = nullptr;
    Control* PreviousPartyRelationsButton = nullptr;
    Control* NextPartyRelationsButton = nullptr;
    Control* DoneButton = nullptr;
    std::array<Control*, StrengthCount> strengthButtons{};
    Control* fundsButton = nullptr;
    Control* OffersButton2 = nullptr;
    Control* EPsButton = nullptr;
    Control* HumanButton = nullptr;
    Control* ComputerButton = nullptr;
    Control* HighscoreButton = nullptr;
    Control* CPsButton = nullptr;
    Control* FundsRaisedButton = nullptr;
    Control* PlatformButton = nullptr;
    std::array<Control*, AttributeCount> attributeButtons{};
    Control* ToggleButton = nullptr;

    // Images, panels and labels.
    Control* backgroundImage = nullptr;
    Control* candidateImage = nullptr;
    Control* checkmarkImage = nullptr;
    Control* offerCoalitionShape = nullptr;
    Control* partyRelationsTopShape = nullptr;
    Control* partyRelationsMiddleShape = nullptr;
    Control* Border1 = nullptr;
    Control* Border2 = nullptr;
    Control* Border3 = nullptr;
    Control* partyNameLabel = nullptr;
    Control* incumbentPartyLabel = nullptr;
    Control* nameLabel = nullptr;
    Control* EnergyLabel = nullptr;
    Control* HighscoreLabel = nullptr;
    Control* humanComputerLabel = nullptr;
    // Command, strategic, ads, spin, fundraising, research, polling, ground, corruption.
    std::array<Control*, StrengthCount> strengthLabels{};
    Control* fundsLabel = nullptr;
    Control* moneyChangeLabel = nullptr;
    Control* partyRelationsTitle_TL = nullptr;
    std::array<Control*, RelationRows> relationPartyAbbrev{};
    std::array<Control*, RelationRows> relationValue{};
    std::array<Control*, RelationRows> relationDescription{};
    std::array<Control*, RelationRows> relationCoalition{};
    Control* PartyGoalLabel1 = nullptr;
    Control* PartyGoalLabel2 = nullptr;
    Control* offerCoalitionLabel = nullptr;
    Control* InformationForLabel = nullptr;
    Control* FundsRaisedLabel = nullptr;
    Control* FundsRaisedLastTurnLabel = nullptr;
    Control* SpyInfoLabel = nullptr;
    Control* cpLabel = nullptr;
    Control* PlatformLabel = nullptr;
    // Leadership, integrity, experience, issue familiarity, charisma, stamina, debating.
    std::array<Control*, AttributeCount> attributeLabels{};
    Control* ToggleLabel = nullptr;
    // The three spy lines, drawn by the screen itself.
    std::array<Control*, 3> spyLabels{};
    // Whether OfferCoalitionButton marks a coalition (its check mark).
    bool coalitionMark = false;

    // The viewed party, candidate and player.
    TParty* ViewedParty() const;
    TLeader* ViewedLeader() const;
    TPlayer* ViewedPlayer() const;
    TLeader* HumanLeader() const;

    // Commands.
    void previousPlayerButtonClick();
    void nextPlayerButtonClick();
    void previousPartyButtonClick();
    void nextPartyButtonClick();
    void createSpyButtonClick();
    void ViceLeaderDataButtonClick();
    void ToggleButtonClick();
    void PlatformButtonClick();
    void HighscoreButtonClick();
    void OffersButtonClick();
    void DoneButtonClick();
    // The party relations table and the coalition command.
    void RelationsUpButtonClick();
    void RelationsDownButtonClick();
    void previousPartyRelationsTableImageClick();
    void nextPartyRelationsTableImageClick();
    void OfferCoalitionButtonClick();
    // The running-mate change.
    void ChangeViceLeaderButtonClick();

    // The page for the current state: buttons, page texts, paging arrows and relations table.
    void UpdatePage();
    void ShowPlayerPage();
    void ShowViceLeaderPage();
    void ShowRelationsTable();
    void ShowRelationsCaption();
    // UpdatePage, then the back buffer and the window.
    void RefreshAndRedraw();
    // The running mates the human leader may choose from, in list order.
    std::vector<TViceLeader*> AvailableRunningMates() const;

    static std::string DifficultyWord(int difficulty);

protected:
    void buildItems() override;
    void showScreen() override;
    void paintContent() override;

private:
    void fillSpyLines(TPlayer* viewed);
    void showAttributeRows();
    void paintCandidatePicture();
    void paintRatingBars();
    void paintPlatformStrip();
    std::array<std::string, 3> spyLines_;
};
