#pragma once
// The endorsers screen: the endorsers of the unit selected on the main map (every started one for
// the nation), how every candidate scores with each, and the current player's courting of one
// endorser at a time with a Command Point (at most one a turn over all endorsers) and political
// influence points drawn from the candidates who gave them. Offers take effect at once; the daily
// steps decide the endorsements.

#include <array>
#include <string>
#include <unordered_map>
#include <vector>

#include "data/campaign/EndorsersBox.h"
#include "screens/analysis/CampaignScreen.h"
#include "screens/toolkit/ScreenPrompts.h"
#include "util/NumberList.h"

class EndorserOfferBox;
class TEndorser;
class TLeader;

class TendorsersForm : public CampaignScreen {
public:
    static constexpr int ClientWidth = 665;
    static constexpr int ClientHeight = 574;
    static constexpr int RowCount = 3;
    static constexpr int ColumnCount = 4;
    static constexpr int SourceRows = 4;
    static constexpr const char* ButtonFolder = "endorsers/";

    TendorsersForm(CampaignHost& host, platform::Form* owner);

    // Refusals and the details, in the game's message box.
    ScreenPrompts prompts;

    // The screen's state.
    TGameXml* game = nullptr;
    TPlayer* player = nullptr;
    EndorserOfferBox* offerBox = nullptr;
    // The listed endorsers: index in the endorsers box and the endorser, in box order.
    TEndorsersBox::IndexedEndorsers endorserList;
    bool endorserListBuilt = false;
    // Per listed endorser: every player's points (tag: its candidate), highest first.
    std::vector<TNumberList<int>> scoreLists;
    int selectedEndorser = -1;
    int firstRow = 0;
    int firstColumn = 0;
    int pipsOffered = 0;
    int cpsOffered = 0;
    int cpsOfferedThisTurn = 0;
    // The candidate's PIPs per source when the screen was made: no take-back beyond them.
    TNumberList<int> initialPIPs;
    TLeader* pipSource = nullptr;
    platform::ImageList playerPictures;

    // Rows.
    std::array<Control*, RowCount> endorserShapes{};
    std::array<Control*, RowCount> endorserHighlightShapes{};
    std::array<Control*, RowCount> endorserIssueButtons{};
    std::array<Control*, RowCount> endorserNameLabels{};
    std::array<Control*, RowCount> dateEndorsesLabels{};
    std::array<Control*, RowCount> issueLabels{};
    std::array<Control*, RowCount> endorserPositionLabels{};
    std::array<Control*, RowCount> dollarBonusLabels{};
    std::array<Control*, RowCount> regionalPercentageBonusesLabels{};
    std::array<Control*, RowCount> influenceButtons{};
    std::array<Control*, RowCount> detailsButtons{};
    std::array<std::array<Control*, ColumnCount>, RowCount> playerImages{};
    std::array<std::array<Control*, ColumnCount>, RowCount> endorserScoreLabels{};
    std::array<std::array<Control*, ColumnCount>, RowCount> playerPositionLabels{};
    // The PIP table.
    std::array<Control*, SourceRows> candidateNameTableLabels{};
    std::array<Control*, SourceRows> PIPsTableLabels{};
    std::array<Control*, SourceRows> CandidateSelectors{};
    std::array<TLeader*, SourceRows> sourceTags{};

    Control* Shape1 = nullptr;
    Control* Shape2 = nullptr;
    Control* viewOtherEndorsersLabel = nullptr;
    Control* viewOtherPlayersLabel = nullptr;
    Control* upEndorsersButton = nullptr;
    Control* downEndorsersButton = nullptr;
    Control* upButton = nullptr;
    Control* downButton = nullptr;
    Control* currentEndorserShape = nullptr;
    Control* whichEndorserOfferingLabel = nullptr;
    Control* currentEndorserButton = nullptr;
    Control* CandidateStaticLabel = nullptr;
    Control* VoteStaticLabel = nullptr;
    Control* PIPOfferImage = nullptr;
    Control* OfferedPIPsSelector = nullptr;
    Control* TotalPIPsOfferedLabel = nullptr;
    Control* TotalPIPsOfferedLabelBkGround = nullptr;
    Control* CPImage = nullptr;
    Control* CPSelector = nullptr;
    Control* CPLabel = nullptr;
    Control* CPLabelBkGround = nullptr;
    Control* doneImage = nullptr;
    Control* endorserHintLabel = nullptr;

    // Commands.
    void influenceButtonClick(int row);
    void detailsButtonClick(int row);
    void upButtonClick();
    void downButtonClick();
    void upEndorsersButtonClick();
    void downEndorsersButtonClick();
    void CPImageMouseUp(platform::MouseButton button);
    void PIPOfferImageMouseUp(platform::MouseButton button);
    void candidateNameTableLabelClick(int row);
    void doneImageClick();

    // Selects the endorser of the row (refusing one that has endorsed) and repaints.
    void issueLabel0Click(int row);
    void ShowEndorserDetails(const TEndorser& endorser);

    // Display.
    void UpdateTableLabels();
    void BuildScoreLists();
    void UpdateDisplay();
    void ShowEndorserPanel(int row);
    void UpdatePlayerScrollButtons();
    void UpdateEndorserScrollButtons();
    // The texts of one endorser's row.
    std::string NameLine(const TEndorser& endorser) const;
    std::string IssueLine(const TEndorser& endorser) const;
    std::string EffectsLine(const TEndorser& endorser);

    TEndorser* SelectedEndorser() const;
    // The unit of that key, through the map made at show; none for a key no unit has.
    TPoliticalUnit* UnitByKey(const std::string& key) const;

protected:
    void buildItems() override;
    void showScreen() override;
    void paintLists() override;
    void paintContent() override;
    void onMouseUp(platform::MouseButton button, int x, int y) override;

private:
    void refresh();
    void SetViewLabels();
    void SetHints();
    TLeader* ownLeader();
    int playerNumber(const TPlayer* p) const;

    std::unordered_map<std::string, TPoliticalUnit*> unitsByKey_;
};
