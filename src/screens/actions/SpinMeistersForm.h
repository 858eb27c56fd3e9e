#pragma once
// The spin screen: the news of the last turn as a newspaper page, one page per news day, each
// with the first three stories of that day. On the last day's page the current player puts
// Command Points into spinning stories and takes them back; the points are kept by the player
// and the daily steps resolve the spin. The window is cut to a torn page just below its last
// story. It has no frame, title or drag, and closes with its close picture or the space bar.

#include <QPoint>
#include <array>
#include <vector>

#include "platform/Timer.h"
#include "screens/analysis/CampaignScreen.h"
#include "screens/toolkit/ScreenPrompts.h"

class TNewsBox;
class TNewsStory;

class TspinMeistersForm : public PaintedScreen {
public:
    static constexpr int ClientWidth = 736;
    static constexpr int ClientHeight = 473;
    static constexpr int ColumnCount = 3;
    static constexpr int MaxOutlinePoints = 500;
    static constexpr int VolumeRightEdge = 679;
    static constexpr const char* Folder = "graphics/general/english/spin-meisters/";

    TspinMeistersForm(CampaignHost& host, platform::Form* owner);

    CampaignHost& Campaign() { return host_; }

    // Set by the opener before showing.
    int newsDayIndex = 0;

    // The screen's state.
    TGameXml* game = nullptr;
    TPlayer* player = nullptr;
    TNewsBox* newsBox = nullptr;
    // The window outline of the page shown.
    std::vector<QPoint> outline;
    std::array<int, ColumnCount> headlineFontSizes{};
    std::array<int, ColumnCount> headlineHeights{};
    std::array<int, ColumnCount> headlineTops{};

    // Refusals in the game's message box.
    ScreenPrompts prompts;
    platform::Timer bringToFrontTimer;

    // The stories on the page (the first three of the day).
    int StoryCount() const;
    TNewsStory* Story(int column) const;
    // Whether the page is the last news day's, the only one that takes points.
    bool IsLastNewsDay() const;
    // The bottom of the page before its torn edge.
    int NewspaperBottom() const;

    void SetNewspaperRegion();
    void SetUpPage();
    void ShowPage();
    void ShowMasthead();
    void ShowStory(TNewsStory* story, int column);
    void SetPagingButtons();

    // Commands.
    void increaseCPLabel0Click(int column);
    void decreaseCPLabel0Click(int column);
    void NextNewsBoxButtonClick();
    void PreviousNewsBoxButtonClick();
    void doneImageClick();
    void bringToFrontTimerTimer();

    Control* bannerImage = nullptr;
    Control* doneImage = nullptr;
    Control* dateLabel = nullptr;
    Control* volumeNumberLabel = nullptr;
    Control* NextNewsBoxButton = nullptr;
    Control* PreviousNewsBoxButton = nullptr;
    std::array<Control*, ColumnCount> HUDShapes{};
    std::array<Control*, ColumnCount> CPIconButtons{};
    std::array<Control*, ColumnCount> decreaseCPButtons{};
    std::array<Control*, ColumnCount> increaseCPButtons{};
    std::array<Control*, ColumnCount> profileLabels{};
    std::array<Control*, ColumnCount> issueFocusLabels{};
    std::array<Control*, ColumnCount> spinLabels{};
    std::array<Control*, ColumnCount> whoAboutLabels{};
    std::array<Control*, ColumnCount> headlineLabels{};
    std::array<Control*, ColumnCount> powerLabels{};
    std::array<Control*, ColumnCount> CPLabels{};
    std::array<Control*, ColumnCount> profileTextLabels{};
    std::array<Control*, ColumnCount> spinTextLabels{};
    std::array<Control*, ColumnCount> powerTextLabels{};
    std::array<Control*, ColumnCount> issueButtons{};
    std::array<Control*, ColumnCount> playerImages{};

protected:
    void buildScreen() override;
    void onShow() override;
    void paintLists() override;
    void paintContent() override;
    void onMouseDown(platform::MouseButton button, int x, int y) override;
    void onMouseMove(int x, int y) override;
    void onMouseUp(platform::MouseButton button, int x, int y) override;
    bool onKeyPress(QKeyEvent& event) override;

private:
    // A message with the bring-to-front timer off while it is up.
    void showMessage(const std::string& text);
    void setCaptions(int column);
    void redraw();

    CampaignHost& host_;
};
