#pragma once
// The political spectrum screen: where every candidate stands on one issue of a unit, or on the
// average of the platforms, against the electorate's position, sixteen candidates a page. It
// reads the game and changes nothing.

#include <QPoint>
#include <array>
#include <optional>
#include <vector>

#include "screens/analysis/CampaignScreen.h"

class TIssue;
class TLeader;
class TPoliticalUnitIssues;

// The big graph of the screen, drawn onto canvas (bitmapWidth by bitmapHeight) with a W by H
// scale of n positions; issueNumber is the game's issue, or -1 for the average of the platforms.
// Position names are kept inside the bitmap; candidates on one whole position stack upward.
void DrawSpectrumPanel(const TGameXml& game, platform::Canvas& canvas, int bitmapWidth, int bitmapHeight, int W, int H,
                       int n, const std::vector<TLeader*>& candidates, int issueNumber, const StringList& names,
                       TColor titleColour, int s, TColor leftColour, TColor rightColour, double electorate);
// Where DrawSpectrumPanel puts each candidate's marker tip, in the candidates' order; none for a
// candidate without a platform entry on the issue.
std::vector<std::optional<QPoint>> SpectrumPanelMarkerTips(const TGameXml& game, int bitmapWidth, int bitmapHeight,
                                                           int W, int H, int n, const std::vector<TLeader*>& candidates,
                                                           int issueNumber, int s);
// The left edge of each position name: centred on its scale mark, kept inside the bitmap.
std::vector<int> SpectrumPanelNameLefts(platform::Canvas& canvas, int bitmapWidth, int W, const StringList& names);

class TPolSpectrumForm : public CampaignScreen {
public:
    static constexpr int ClientWidth = 571;
    static constexpr int ClientHeight = 499;
    static constexpr int PageSize = 16;
    static constexpr const char* ButtonFolder = "political-spectrum/";

    TPolSpectrumForm(CampaignHost& host, platform::Form* owner);

    TGameXml* game = nullptr;
    // Set by the opener: the issue shown and the issue list of the unit it belongs to.
    TIssue* issue = nullptr;
    TPoliticalUnitIssues* unitIssues = nullptr;
    bool overall = false;
    int firstPlayer = 0;
    std::vector<TLeader*> pageLeaders;

    Control* Border3 = nullptr;
    Control* Shape1 = nullptr;
    Control* Panel1 = nullptr;
    std::array<Control*, PageSize> candidateNameTableLabels{};
    Control* PreviousPlayersButton = nullptr;
    Control* NextPlayersButton = nullptr;
    Control* PreviousIssueButton = nullptr;
    Control* NextIssueButton = nullptr;
    Control* OverallPlankPositionsButton = nullptr;
    // A live control: it takes its own click.
    Control* doneImage = nullptr;

    void doneImageClick();
    void PreviousPlayersButtonClick();
    void NextPlayersButtonClick();
    void PreviousIssueButtonClick();
    void NextIssueButtonClick();
    void OverallPlankPositionsButtonClick();

    // Which buttons are offered for the page, the issue and the view.
    void Navigation();
    // The page's candidates and their names in their parties' colours.
    void Legend();
    // The number of scale positions and their names for the view.
    int PositionCount() const;
    StringList PositionNames() const;
    // The electorate's position on the issue, or its plain mean over the policy issues.
    double ElectoratePosition() const;

protected:
    void buildItems() override;
    void showScreen() override;
    void paintFrame() override;
    void paintLists() override;
    void paintContent() override;
    void onMouseMove(int x, int y) override;
    void onMouseUp(platform::MouseButton button, int x, int y) override;

private:
    void command();
};
