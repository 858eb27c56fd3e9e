#pragma once
// The program's home screen: the commands around a game (new game, load, high scores, options,
// about, help, updates, contact), the title and version, and one quotation of the start-text file
// scrolling up through a small window, a different one at each showing. Modal results: 1 a new
// game has been set up, 2 exit, 4 a saved game has been loaded.

#include <functional>
#include <string>

#include "platform/drawing/Bitmap.h"
#include "platform/Timer.h"
#include "screens/toolkit/PaintedScreen.h"
#include "screens/toolkit/ScreenPrompts.h"
#include "util/TextLines.h"

class OptionsStore;

// What the start screen takes from the main screen that owns it.
struct StartScreenLinks {
    // The options the options screen reads and writes (required: the options command opens it).
    OptionsStore* options = nullptr;
    // Shows the scenario selection screen modally and returns its result (2: cancelled).
    std::function<int()> ShowScenarioSelection;
    // The main screen's load command: true when a saved game was loaded.
    std::function<bool()> LoadGame;
    // The main screen's help for a topic.
    std::function<void(const std::string& topic)> ShowHelpTopic;
    // The main screen's first-start flag.
    std::function<bool()> FirstStart;
};

class TstartForm : public PaintedScreen {
public:
    static constexpr int FormWidth = 800;
    static constexpr int FormHeight = 600;
    enum Result { NewGameSetUp = 1, Exit = 2, GameLoaded = 4 };
    // The screens the start screen opens itself, each created, shown modally and deleted.
    enum class SubScreen { Options, HighScores, About, Evolve };

    TstartForm(ScreenHost& host, platform::Form* owner, StartScreenLinks links);
    ~TstartForm() override;

    ScreenPrompts prompts;
    // Opens a sub-screen and returns its modal result; tests replace it.
    std::function<int(SubScreen)> OpenSubScreen;

    Control* backgroundImage = nullptr;
    Control* scrollingTextImage = nullptr;
    Control* versionLabel = nullptr;
    Control* copyrightLabel = nullptr;
    Control* DesignLabel = nullptr;
    Control* UpdatesLabel = nullptr;
    Control* helpInfoLabel = nullptr;
    Control* ContactLabel = nullptr;
    Control* ContactImage = nullptr;
    Control* newGameButton = nullptr;
    Control* loadGameButton = nullptr;
    Control* highscoresButton = nullptr;
    Control* exitButton = nullptr;
    Control* aboutButton = nullptr;
    Control* helpButton = nullptr;
    Control* optionsButton = nullptr;
    Control* UpdateButton = nullptr;
    platform::Timer scrollingTextTimer;

    void newGameButtonClick();
    void loadGameButtonClick();
    void highscoresButtonClick();
    void aboutButtonClick();
    void exitButtonClick() { setModalResult(Exit); }
    void helpButtonClick();
    void optionsButtonClick();
    void UpdateButtonClick();
    void ContactImageClick();

    // Chooses this showing's quotation, rewrites the counter file and draws the text bitmaps.
    void ShowQuotation();
    // One step of the scroll (the timer's tick).
    void scrollingTextTimerTimer();

    const StringList& QuotationLines() const { return quotationLines_; }
    int RevealHeight() const { return revealHeight_; }
    int ScrollOffset() const { return scrollOffset_; }
    const platform::Bitmap& TextBitmap() const { return textBitmap_; }

protected:
    void buildScreen() override;
    void onShow() override;
    void paintLists() override;
    void paintContent() override;
    bool onKeyPress(QKeyEvent& event) override;
    void onDestroy() override;

private:
    void startDrumRoll();
    void fontSizeCheck();
    int openSubScreen(SubScreen screen);

    StartScreenLinks links_;
    StringList quotationLines_;
    platform::Bitmap backgroundPiece_;
    platform::Bitmap textBitmap_;
    platform::Bitmap shadeBitmap_;
    int revealHeight_ = 0;
    int scrollOffset_ = 0;
};
