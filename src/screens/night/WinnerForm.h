#pragma once
// The verdict screen: one human player learns at the end of election night whether the player
// will govern, and where the performance stands on a scale of twelve words from "Glorious" down
// to "Disasterous". The words from the worst up to the player's grade are shown, the grade in a
// navy rounded box. Everything is painted into the back buffer.

#include <array>
#include <string>

#include "screens/toolkit/PaintedScreen.h"
#include "util/TextLines.h"

class TwinnerForm : public PaintedScreen {
public:
    static constexpr int FormWidth = 652;
    static constexpr int FormHeight = 511;
    static constexpr TColor FormColor = 0x510000;

    // The game's words the verdict lines need, and the folder of the scenario's panel pictures
    // (ending with a separator), where "winner.bmp" is found.
    struct Setting {
        std::string position;
        std::string nation;
        std::string picturePrefix;
    };

    TwinnerForm(ScreenHost& host, platform::Form* owner, Setting setting);

    // The grade of the score, the government flag and the verdict texts.
    void SetResult(int score, bool female, const std::string& name, bool government);

    int Grade() const { return grade_; }
    bool Government() const { return government_; }
    const std::string& Title() const { return title_; }

    std::array<Control*, 12> ratingLabels{};
    Control* descriptionLabel1 = nullptr;
    Control* descriptionLabel2 = nullptr;
    Control* label2 = nullptr;
    Control* image1 = nullptr;
    Control* pictureShape = nullptr;
    Control* panel1 = nullptr;
    Control* backgroundImage = nullptr;
    Control* doneImage = nullptr;

protected:
    void buildScreen() override;
    void onShow() override;
    void paintFrame() override;
    void paintLists() override;
    void paintContent() override;

private:
    void initRatingLabels();
    void setVerdictTexts(bool female, const std::string& name);
    void layOutPicture();
    void showScale();

    Setting setting_;
    int grade_ = 11;
    bool government_ = false;
    std::string title_;
    StringList historianLines_;
};
