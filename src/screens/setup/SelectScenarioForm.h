#pragma once
// The scenario selection screen: the first step of a new game. It loads a scenario folder into the
// scenario documents, shows its name, picture and typed-out introduction, lets the user decide for
// every party whether a person, the computer or nobody plays it, and sets spies, fog of war, the
// computer level and a time limit. OK checks the choice, writes the options into the documents and
// runs the player selection; result 1 then leaves the documents for the owner to take, result 2
// (cancel) releases them.
//
// It needs from its owner only the host (options, layout, drag) and the player selection screen;
// the chosen scenario picture folder is announced through OnPictureFolderChosen.

#include <functional>
#include <memory>
#include <string>

#include "platform/drawing/ImageList.h"
#include "platform/Timer.h"
#include "screens/toolkit/PaintedScreen.h"
#include "util/TextLines.h"
#include "xml/GameSetup.h"

class TScenarioData;
class TselectPlayerForm;
class TXmlNode;

class TselectScenarioForm : public PaintedScreen {
public:
    static constexpr int FormWidth = 740;
    static constexpr int FormHeight = 600;
    static constexpr int MaximumPlayers = 32;
    // The picture folder of the scenario that comes with the program.
    static constexpr const char* DefaultPictureFolder = "graphics/scenario-specific/default/";

    using PickFunction = std::function<int(const std::string& title, const std::string& prompt, const StringList& items)>;

    TselectScenarioForm(ScreenHost& host, platform::Form* owner, TselectPlayerForm& playerForm);
    ~TselectScenarioForm() override;

    // Commands of the buttons (OK also of the space key).
    void okButtonClick();
    void cancelButtonClick();
    void loadScenarioButtonClick();
    void incrementComputerDifficulty();  // player type of slot 0
    void playerTypeButton1Click();
    void playerTypeButton2Click();
    void playerTypeButton3Click();
    void previousPartyButtonClick();
    void nextPartyButtonClick();
    void spiesButtonClick();
    void fogOfWarButtonClick();
    void computerDifficultyHardButtonClick();
    void TimerButtonClick();
    void MoreTimeButtonClick();
    void LessTimeButtonClick();
    void scenarioBlurbTimerTimer();

    // After result 1 the owner takes the documents; the screen then holds none.
    std::unique_ptr<TScenarioData> TakeScenarioData();
    TScenarioData* ScenarioData() const { return documents_.get(); }
    const std::string& ScenarioFolderName() const { return folderName_; }
    const std::string& ScenarioPictureFolder() const { return pictureFolder_; }
    const StringList& ScenarioList() const { return scenarioList_; }
    const StringList& PartyNames() const { return partyNames_; }
    const TSetupCounts& Counts() const { return counts_; }
    int FirstSlot() const { return firstSlot_; }
    int RevealedCharacters() const { return revealed_; }
    int ComputerLevel() const { return computerLevel_; }
    int SecondsPerTurn() const { return secondsPerTurn_; }
    bool SpiesOn() const { return spiesOn_; }
    bool FogOfWarOn() const { return fogOfWarOn_; }
    platform::Timer& BlurbTimer() { return scenarioBlurbTimer_; }
    const platform::ImageList& PartyPictures() const { return partyPictures_; }
    const platform::ImageList& PlayerTypeImages() const { return playerTypeImages_; }

    // The scenario picture folder becomes the owner's (the later screens take their backgrounds
    // from it).
    std::function<void(const std::string&)> OnPictureFolderChosen;
    // Seams of the modal steps; by default the message box, the list picker and the player
    // selection shown modally over this screen.
    std::function<void(const std::string&)> ShowMessage;
    PickFunction PickFromList;

    Control* backgroundImage = nullptr;
    Control* scenarioImage = nullptr;
    Control* computerDifficultyOuterShape = nullptr;
    Control* scenarioBlurbLabel = nullptr;
    Control* loadScenarioButton = nullptr;
    Control* okButton = nullptr;
    Control* cancelButton = nullptr;
    Control* primariesButton = nullptr;
    Control* economyButton = nullptr;
    Control* spiesButton = nullptr;
    Control* fogOfWarButton = nullptr;
    Control* dynamismButton = nullptr;
    Control* playerTypeButton[4] = {};
    Control* previousPartyButton = nullptr;
    Control* nextPartyButton = nullptr;
    Control* computerDifficultyEasyButton = nullptr;
    Control* computerDifficultyMediumButton = nullptr;
    Control* computerDifficultyHardButton = nullptr;
    Control* omniscientButton = nullptr;
    Control* previousPartyPrimariesButton = nullptr;
    Control* nextPartyPrimariesButton = nullptr;
    Control* LeaderInfoButton[4] = {};
    Control* MoreTimeButton = nullptr;
    Control* LessTimeButton = nullptr;
    Control* TimerButton = nullptr;
    Control* DoneButton = nullptr;
    Control* scenarioNameLabel = nullptr;
    Control* partyNameLabel[4] = {};
    Control* SelectedPartyLabel = nullptr;
    Control* computerDifficultyLevelLabel = nullptr;
    Control* ComputerLabel = nullptr;
    Control* TimedGameLabel = nullptr;
    Control* TimePerTurnLabel = nullptr;
    Control* ChangeScenarioLabel = nullptr;
    Control* SpiesLabel = nullptr;
    Control* SpiesOnOffLabel = nullptr;
    Control* FogOfWarLabel = nullptr;
    Control* FogOfWarOnOffLabel = nullptr;
    Control* playerTypeLabel[4] = {};

protected:
    void buildScreen() override;
    void onShow() override;
    void paintFrame() override;
    void paintContent() override;
    bool onKeyPress(QKeyEvent& event) override;

private:
    void ShowScenario(const std::string& folderName);
    void ChooseScenarioPictureFolder();
    static std::string PictureFolderFor(const TXmlNode& scenarioRoot, const std::string& folderName);
    void RefreshLabels();
    void UpdatePagingButtons();
    void CyclePlayerType(int slot);
    void setSecondsPerTurn(int seconds);
    void message(const std::string& text);
    std::string slotStatus(int slot) const;
    int inset() const;

    TselectPlayerForm& playerForm_;
    StringList scenarioList_;
    std::string folderName_;
    std::unique_ptr<TScenarioData> documents_;
    std::string scenarioName_;
    std::string introduction_;
    // The picture folder of the scenario on screen, chosen when it was loaded.
    std::string scenarioPictureFolder_ = DefaultPictureFolder;
    std::string pictureFolder_ = DefaultPictureFolder;
    TSetupCounts counts_;
    StringList partyNames_;
    StringList partyPicturePaths_;
    platform::ImageList partyPictures_{101, 101};
    platform::ImageList playerTypeImages_;
    int firstSlot_ = 0;
    int revealed_ = 0;
    int computerLevel_ = 1;
    int secondsPerTurn_ = 0;
    bool spiesOn_ = true;
    bool fogOfWarOn_ = true;
    Control* formHint_ = nullptr;
    platform::Timer scenarioBlurbTimer_;
};
