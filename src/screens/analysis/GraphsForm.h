#pragma once
// The graphs screen: a tracking graph over the run of polls for the unit selected on the main
// screen, one line per chosen rival (and the own campaign), with a white line for the seats no
// party leads. During the primaries it can show a party's race instead, paging through the
// parties. It changes nothing in the game.

#include <memory>
#include <string>
#include <vector>

#include "platform/drawing/Bitmap.h"
#include "screens/analysis/CampaignScreen.h"

class TLeader;
class TGraphing;
namespace platform {
class ListBox;
}

class TgraphsForm : public CampaignScreen {
public:
    static constexpr int ClientWidth = 511;
    static constexpr int ClientHeight = 506;
    static constexpr const char* PictureFolder = "graphs/";
    // The colours of the candidates' lines in a party's race, in list order.
    static constexpr TColor CandidatePalette[] = {0x00A5FF, 0x00FF00, 0xFF00FF, 0xFFFF00,
                                                  0x0080FF, 0x80FF80, 0xFF8080, 0x8080FF};

    TgraphsForm(CampaignHost& host, platform::Form* owner);
    ~TgraphsForm() override;

    // The screen's state.
    TGameXml* game = nullptr;
    TPoliticalUnit* unit = nullptr;
    int primariesMode = 0;
    TParty* shownParty = nullptr;
    std::vector<TPollData*> pollList;
    // What each line measures: players in the general election, candidates in a party's race.
    std::vector<TPlayer*> seriesPlayers;
    std::vector<TLeader*> seriesCandidates;
    // The list box's items: the player or candidate of each line, in list order.
    std::vector<TPlayer*> itemPlayers;
    std::vector<TLeader*> itemCandidates;
    std::unique_ptr<TGraphing> graph;
    platform::Bitmap background;
    platform::Bitmap target;

    platform::ListBox* PlayersListBox = nullptr;
    Control* Shape1 = nullptr;
    Control* graphImage = nullptr;
    Control* AllImage = nullptr;
    Control* NoneImage = nullptr;
    Control* TogglePrimariesImage = nullptr;
    Control* partyImage = nullptr;
    Control* previousPartyImage = nullptr;
    Control* nextPartyImage = nullptr;
    Control* doneImage = nullptr;

    // Commands.
    void previousPartyImageMouseUp();
    void nextPartyImageMouseUp();
    void TogglePrimariesButtonClick();
    void RedrawGraphButtonClick();
    void PlayersListBoxClick();
    void AddAllButtonClick();
    void AddNoneButtonClick();
    void continueImageClick();

    void RebuildPlayersList();
    void ShowPartySelector();
    void UpdatePartyArrows();
    // The selected state of each list item, in list order.
    std::vector<bool> SelectedItems() const;
    // A candidate's point for one poll of its party: the regions under the unit it leads.
    int CandidateRegionsLed(const TPollData& poll, const TLeader* candidate) const;

protected:
    void buildItems() override;
    void showScreen() override;
    void paintLists() override;

private:
    TPlayer* viewer() const;
    int partyIndex(const TParty* party) const;
    // The regions a party's race is counted in: the unit's children, or the unit itself.
    std::vector<TPoliticalUnit*> raceRegions() const;
    void setUpGraph(int verticalMaximum);
    // Draws the candidates' lines (none outside a party's race) and the tied regions' line over
    // the axes, with this vertical range and title.
    void drawPrimaries(int verticalMaximum, const std::string& title);
};
