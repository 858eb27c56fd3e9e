#pragma once
// The constituency screen: one seat of the general election with every party's own-poll figures
// and local campaign state, and the current player's seat commands (targeting, ground
// operations, local polling, fund transfers, help with a local scandal). It pages through the
// seats the strategic overview listed and opens the platform, advertising and research screens
// for the seat. The commands act on the party's ballot entry in the seat; the daily steps carry
// on from what they set.

#include <array>
#include <functional>
#include <vector>

#include "screens/analysis/CampaignScreen.h"
#include "screens/toolkit/ScreenPrompts.h"
#include "util/NumberList.h"

class TPartyOnBallot;

class TConstituencyForm : public CampaignScreen {
public:
    static constexpr int ClientWidth = 792;
    static constexpr int ClientHeight = 546;
    static constexpr int RowCount = 4;
    // Ground operations are built up to this level.
    static constexpr int MaxGroundLevel = 5;
    static constexpr const char* ButtonFolder = "constituency/";
    // The icon strip's cells: a full and an empty strength point.
    static constexpr int IconSize = 14;
    static constexpr int FullIconCell = 4;
    static constexpr int EmptyIconCell = 5;

    TConstituencyForm(CampaignHost& host, platform::Form* owner);

    // Set by the opener before showing.
    TPoliticalUnit* unit = nullptr;
    TPoliticalUnit* parentUnit = nullptr;
    std::vector<TPoliticalUnit*>* openerUnitList = nullptr;

    // Taken when shown.
    TGameXml* game = nullptr;
    TPlayer* player = nullptr;
    TParty* party = nullptr;
    // The seats paged through: the opener's list without the seats that vote another year.
    std::vector<TPoliticalUnit*> unitList;
    int unitIndex = 0;
    // Every party with its own-poll share in the seat, highest first; the table shows four from
    // rowOffset.
    TNumberList<double> rowParties;
    int rowOffset = 0;
    TColor activeColour = 0xFFFFFF;
    TColor inactiveColour = 0x808080;
    platform::Bitmap graphBitmap;

    // The notes and questions of the commands.
    ScreenPrompts prompts;
    // The other screens for the seat; each returns once that screen is closed.
    std::function<void(TPoliticalUnit* unit, bool momentumView)> openPlatform;
    std::function<void(TPoliticalUnit* unit)> openAdvertising;
    std::function<void(TPoliticalUnit* unit)> openResearch;

    // The icon buttons, in their list order.
    Control* targetedButton = nullptr;
    Control* closestButton = nullptr;
    Control* alphabetizedButton = nullptr;
    Control* TargetingDeactivatedButton = nullptr;
    Control* TargetingButton = nullptr;
    Control* TargetingCancelButton = nullptr;
    Control* GroundDeactivatedButton = nullptr;
    Control* GroundButton = nullptr;
    Control* GroundCancelButton = nullptr;
    Control* FundButton = nullptr;
    Control* PollingDeactivatedButton = nullptr;
    Control* PollingButton = nullptr;
    Control* PollingCancelButton = nullptr;
    Control* WatchlistButton = nullptr;
    Control* barnstormingButton0 = nullptr;
    Control* ChildrenPUsListingModeButton = nullptr;
    Control* AustralianButton = nullptr;
    Control* upButton0 = nullptr;
    Control* downButton0 = nullptr;
    Control* regionFlagButton = nullptr;
    Control* PreviousButton = nullptr;
    Control* NextButton = nullptr;
    Control* PreviousOffButton = nullptr;
    Control* NextOffButton = nullptr;
    Control* PollingTitleButton = nullptr;
    Control* TargetingTitleButton = nullptr;
    Control* WatchlistTitleButton = nullptr;
    Control* MomentumTitleButton = nullptr;
    Control* StrengthTitleButton = nullptr;
    Control* FundTitleButton = nullptr;
    Control* GroundTitleButton = nullptr;
    Control* FundDeactivatedButton = nullptr;
    Control* DoneButton = nullptr;
    Control* PlatformTitleButton = nullptr;
    Control* PlatformButton = nullptr;
    Control* MomentumButton = nullptr;
    Control* AdsButton = nullptr;
    Control* AdsTitleButton = nullptr;
    Control* ResearchButton = nullptr;
    Control* SpinScandalButton = nullptr;

    // The table: party rows 0 to 3, then the undecided row where a column has one.
    std::array<Control*, RowCount + 1> partyNameLabels{};
    std::array<Control*, RowCount + 1> shareLabels{};
    std::array<Control*, RowCount + 1> changeLabels{};
    std::array<Control*, RowCount> watchlistLabels{};
    std::array<Control*, RowCount> targetedLabels{};
    std::array<Control*, RowCount> momentumLabels{};
    std::array<Control*, RowCount> candidateLabels{};
    std::array<Control*, RowCount> strengthLabels{};
    std::array<Control*, RowCount> fundsLabels{};
    std::array<Control*, RowCount> groundLabels{};
    std::array<Control*, RowCount> platformLabels{};
    std::array<Control*, RowCount> adsLabels{};
    std::array<Control*, RowCount + 1> rowShapes{};

    Control* ChildNameLabel = nullptr;
    Control* ColourLabel = nullptr;
    Control* PercentageAheadOrBehindLabel = nullptr;
    Control* SeatIdxLabel = nullptr;
    Control* InfoLabel = nullptr;
    Control* WhoGainsLabel = nullptr;
    Control* InsightLabel = nullptr;
    Control* ScandalLabel = nullptr;
    Control* LocalScandalsLabel = nullptr;
    Control* HighscoreBonusesLabel = nullptr;
    Control* HighscorePenaltiesLabel = nullptr;
    Control* PositionsLabel = nullptr;
    Control* targetingLabel = nullptr;
    Control* GroundHelpLabel = nullptr;
    Control* barnstormingLabel = nullptr;
    Control* targetingPointsLeft_TLa = nullptr;
    Control* targetingInfoLabel2 = nullptr;
    Control* visitedProvinceLabel = nullptr;
    Control* SeatsTitleLabel = nullptr;
    Control* footerShape = nullptr;
    Control* ChildrenPUsListedClosestFirstShape = nullptr;
    Control* percentagesListed2PShape = nullptr;
    Control* GraphShape = nullptr;
    Control* flag_TSh = nullptr;
    Control* backgroundImage = nullptr;
    // Not painted: the graph's background and the strength icon strip.
    Control* GraphBackgroundCompleteImage = nullptr;
    Control* iconsImage = nullptr;

    // Commands.
    void TargetingButtonClick();
    void TargetingCancelButtonClick();
    void TargetingDeactivatedButtonClick();
    void GroundButtonClick();
    void GroundCancelButtonClick();
    void GroundDeactivatedButtonClick();
    void FundButtonClick();
    void FundDeactivatedButtonClick();
    void PollingButtonClick();
    void PollingCancelButtonClick();
    void PollingDeactivatedButtonClick();
    void WatchlistButtonClick();
    void SpinScandalButtonClick();
    void ResearchButtonClick();
    void AdsButtonClick();
    void MomentumButtonClick();
    void PlatformButtonClick();
    void AustralianButtonClick();
    void PreviousButtonClick();
    void NextButtonClick();
    void upButton0Click();
    void downButton0Click();
    void barnstormingButton0Click();
    void barnstormingButton1Click();
    void barnstormingButton2Click();
    void barnstormingButton3Click();
    void regionFlagButtonClick();
    void closestButtonClick();
    void alphabetizedButtonClick();
    void ChildrenPUsListingModeButtonClick();
    void PollingTitleButtonClick();
    void TargetingTitleButtonClick();
    void WatchlistTitleButtonClick();
    void MomentumTitleButtonClick();
    void StrengthTitleButtonClick();
    void FundTitleButtonClick();
    void GroundTitleButtonClick();
    void PlatformTitleButtonClick();
    void AdsTitleButtonClick();
    void DoneButtonClick();
    void doneImageClick();
    void Barnstorm(int button);

    // Recomputes every text, colour and offered command for the seat at unitIndex.
    void Redraw();
    // Paints the back buffer.
    void RedrawPanels();

    // The current player's party's entry on the seat's general-election ballot; none without one.
    TPartyOnBallot* Entry() const { return EntryOf(party); }
    TPartyOnBallot* EntryOf(const TParty* p) const;
    bool Running(const TParty* p) const;
    // The party shown in table row r, or none past the list.
    TParty* RowParty(int r) const;
    // The seat term in lower case.
    std::string Term() const;
    // The top of the list position bar's marker.
    int ListMarkerTop() const;
    // A small text over or under one of the seat's command buttons.
    struct Badge {
        const Control* button;
        std::string text;
        bool above;
    };
    // The badges of the party's entry, in painting order.
    std::vector<Badge> Badges() const;

protected:
    void buildItems() override;
    void showScreen() override;
    void paintLists() override;
    void paintContent() override;

private:
    // Redraw, RedrawPanels, then the window at once.
    void refresh();
    // After another screen: the window's pending repaint first, then the back buffer alone.
    void afterOtherScreen();
    void buildUnitList();
    void loadPictures();
    void makeIconStrip();
    void setHints();
    // Display.
    void fillRows();
    void fillRow(int r);
    void offerCommands();
    void fillStatusLines();
    void drawGraph();
    void paintStrengthIcons();
    void paintBadges();
    void paintColourSquare();
    void paintListBar();
    void placeRightAligned(Control& label);

    platform::Bitmap graphBackground_;
    bool haveGraphPicture_ = false;
};
