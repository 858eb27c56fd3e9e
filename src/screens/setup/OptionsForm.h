#pragma once
// The options screen, which doubles as the game menu: four real check boxes for the switches
// (the online-help box is hidden but written back unchanged), Done which writes the options file
// and applies the switches, and the commands quit, new game, load, save and high scores, each
// ending the screen with its result for the caller to carry out.

#include "screens/setup/OptionsFile.h"
#include "screens/toolkit/PaintedScreen.h"
#include "screens/toolkit/ScreenPrompts.h"

class QCheckBox;

class ToptionsForm : public PaintedScreen {
public:
    static constexpr int FormWidth = 276;
    static constexpr int FormHeight = 373;
    // Modal results.
    enum Result { Done = 1, Quit = 2, NewGame = 3, LoadGame = 4, SaveGame = 5, HighScores = 8 };

    ToptionsForm(ScreenHost& host, OptionsStore& options, platform::Form* owner);

    ScreenPrompts prompts;

    Control* doneImage = nullptr;
    Control* soundImage = nullptr;
    Control* hoverHelpImage = nullptr;
    QCheckBox* soundCheckBox = nullptr;
    QCheckBox* hoverHelpCheckBox = nullptr;
    QCheckBox* showPercentageChangesCheckBox = nullptr;
    QCheckBox* AutoSaveCheckBox = nullptr;
    QCheckBox* OnlineHelpCheckBox = nullptr;
    Control* quitButton = nullptr;
    Control* newGameButton = nullptr;
    Control* loadGameButton = nullptr;
    Control* saveGameButton = nullptr;
    Control* highscoresButton = nullptr;

    void doneImageClick();
    void showPercentageChangesCheckBoxMouseUp();
    void quitButtonClick();
    void newGameButtonClick();

protected:
    void buildScreen() override;
    void onShow() override;
    void paintFrame() override;

private:
    OptionsStore& options_;
};
