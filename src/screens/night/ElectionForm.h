#pragma once
// Election night, the screen that ends a game: the night's model (ElectionNight) run by a step
// timer, drawn as a map coloured by the state of each region's count, a panel of the viewed unit
// with its table of candidates, the clock lines, the line of seats needed, four panels of the
// leading blocs and the banner along the top. Every message of the night is shown with both
// timers stopped and their intervals restored afterwards. Closing after the night is over hands
// each qualifying human player's verdict to the verdict screen and the high-score table.

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "game/results/ElectionNight.h"
#include "platform/Timer.h"
#include "screens/toolkit/MessageForm.h"
#include "screens/toolkit/PaintedScreen.h"

class TBanner;
class TGameXml;
class TPoliticalUnit;

class TelectionForm : public PaintedScreen {
public:
    static constexpr int FormWidth = 800;
    static constexpr int FormHeight = 630;
    static constexpr TColor FormColor = 0x400000;
    static constexpr int StepInterval = 200;
    static constexpr int FastInterval = 15;
    static constexpr int BannerInterval = 20;
    static constexpr int TableRows = 16;
    static constexpr int PanelCount = 4;

    // Where the night finds the scenario's pictures: the map, the folder of the region logos and
    // the folder of the panel pictures (each ending with a separator).
    struct Pictures {
        std::string map;
        std::string regionImages;
        std::string panelPicturePrefix;
    };
    // The verdict hand-off: the verdict screen (by default a TwinnerForm shown modally), then the
    // high-score table (by default a ThighscoresForm that takes the entry into the file in the
    // program's folder and is shown modally with it), both given the player's verdict.
    using VerdictHandler = std::function<void(const ElectionNight::Verdict&)>;

    TelectionForm(ScreenHost& host, platform::Form* owner, TGameXml& game, Pictures pictures);
    ~TelectionForm() override;

    VerdictHandler showVerdict;
    VerdictHandler addHighScore;
    // The night's messages (centred, or at the position given) and question; the program's
    // message box by default.
    std::function<void(const std::string&, const MessageBoxPosition&)> showMessage;
    std::function<bool(const std::string&)> askYesNo;

    // Commands.
    void PauseClick();
    void FastForwardClick();
    void DisplayCallMessagesClick();
    void PreferenceClick();
    void ContinueClick();
    void PreviousPanelClick();
    void NextPanelClick();
    void PreviousUnitClick();
    void NextUnitClick();
    // A click at (x, y) relative to the map.
    void MapClick(int x, int y);
    // One step of the night, as the step timer runs it.
    void StepTick();
    void BannerTick();

    ElectionNight& Night() { return *night_; }
    platform::Timer& StepTimer() { return stepTimer_; }
    platform::Timer& BannerTimer() { return bannerTimer_; }
    TPoliticalUnit* ViewedUnit() const { return viewedUnit_; }
    int ViewedIndex() const { return viewedIndex_; }
    int PanelOffset() const { return panelOffset_; }
    bool CallMessages() const { return callMessages_; }
    TBanner* Banner() const { return banner_.get(); }
    // Where the map is drawn in the back buffer.
    static constexpr int MapLeft = 12;
    static constexpr int MapTop = 70;
    static constexpr int MapWidth = 501;
    static constexpr int MapHeight = 381;

    Control* currentTimeLabel = nullptr;
    Control* updatedTimeLabel = nullptr;
    Control* unitNameLabel = nullptr;
    Control* unitStatusLabel = nullptr;
    Control* seatsLabel = nullptr;
    Control* totalVotesLabel = nullptr;
    Control* candidateHeaderLabel = nullptr;
    Control* seatsNeededLabel = nullptr;
    std::array<std::array<Control*, 4>, TableRows> tableLabels{};
    struct Panel {
        Control* shape = nullptr;
        Control* colourBox = nullptr;
        Control* portrait = nullptr;
        Control* leaderName = nullptr;
        Control* partyName = nullptr;
        Control* seats = nullptr;
        Control* seatTerm = nullptr;
        Control* percent = nullptr;
        Control* votes = nullptr;
    };
    std::array<Panel, PanelCount> blocPanels{};
    Control* continueImage = nullptr;
    Control* pauseImage = nullptr;
    Control* fastForwardImage = nullptr;
    Control* callMessagesImage = nullptr;
    Control* preferenceImage = nullptr;
    Control* previousPanelImage = nullptr;
    Control* nextPanelImage = nullptr;
    Control* previousUnitImage = nullptr;
    Control* nextUnitImage = nullptr;
    Control* unitPicture = nullptr;
    Control* mapImage = nullptr;
    Control* bannerImage = nullptr;

protected:
    void buildScreen() override;
    void onShow() override;
    void paintFrame() override;
    void paintLists() override;
    void paintContent() override;
    void onMouseUp(platform::MouseButton button, int x, int y) override;
    bool onCloseQuery() override;

private:
    void showNotices(const std::vector<ElectionNight::Notice>& notices);
    void stopTimers(int& step, int& banner);
    void restoreTimers(int step, int banner);
    bool closeCommand();
    void handOutVerdicts();
    void refreshUnitPanel();
    void refreshCandidatePanels();
    void fillTable();
    void drawMap();
    void updateArrows();
    std::string seatTerm() const;
    std::string timeText(int seconds, bool withSeconds) const;

    TGameXml& game_;
    Pictures pictures_;
    std::unique_ptr<ElectionNight> night_;
    std::unique_ptr<TBanner> banner_;
    platform::Timer stepTimer_;
    platform::Timer bannerTimer_;
    int savedStepInterval_ = StepInterval;
    int savedBannerInterval_ = BannerInterval;
    TPoliticalUnit* viewedUnit_ = nullptr;
    int viewedIndex_ = -1;
    int statusCode_ = ElectionNight::kTooEarly;
    int panelOffset_ = 0;
    bool callMessages_ = false;
    bool closing_ = false;
    platform::Bitmap mapBase_;
};
