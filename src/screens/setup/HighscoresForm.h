#pragma once
// The high-score screen: the ten best results of all games, read from the high-score file at
// each showing, with a reset to the table of past winners. A row whose score is "0" is hidden.
// Election night adds its results through AddHighScore before showing the screen.

#include <array>

#include "game/results/HighScoreTable.h"
#include "screens/toolkit/PaintedScreen.h"
#include "screens/toolkit/ScreenPrompts.h"

class ThighscoresForm : public PaintedScreen {
public:
    static constexpr int FormWidth = 583;
    static constexpr int FormHeight = 510;
    static constexpr int Rows = HighScoreTable::SlotCount;

    ThighscoresForm(ScreenHost& host, platform::Form* owner);

    ScreenPrompts prompts;
    HighScoreTable table;

    void LoadHighScores() { table.LoadHighScores(); }
    void AddHighScore(int score, const std::string& name, int seatsWon, int totalSeats, int popularity,
                      const std::string& picture)
    {
        table.AddHighScore(score, name, seatsWon, totalSeats, popularity, picture);
    }
    bool WriteHistoricalHighScores() { return table.WriteHistoricalHighScores(); }

    // Fills the row controls from the table and repaints.
    void RedrawScreen();
    void doneImageClick();
    void clearImageClick();

    Control* backgroundImage = nullptr;
    Control* doneImage = nullptr;
    Control* clearImage = nullptr;
    Control* noHighscoresYetLabel = nullptr;
    std::array<Control*, Rows> numberLabels{};
    std::array<Control*, Rows> playerNameLabels{};
    std::array<Control*, Rows> portraitImages{};
    std::array<Control*, Rows> scoreLabels{};
    std::array<Control*, Rows> scoreTextLabels{};
    std::array<Control*, Rows> electoralTextLabels{};
    std::array<Control*, Rows> popularityTextLabels{};

protected:
    void buildScreen() override;
    void onShow() override;
    void paintFrame() override;

private:
    void fillRows();
};
