#pragma once
// The player selection screen: the second step of a new game. It walks the parties that take part,
// one at a time in document order, shows each with one of its leaders (description typed out,
// personal attributes and funds, or the party's organisation strengths), lets the user pick the
// leader who runs and writes that pick into the scenario documents. Results: 1 after the last
// party's OK, 2 after a back from the first.
//
// It needs from its owner only the host (options, layout, drag) and the short text of a party
// goal; the scenario selection hands it the documents before each showing.

#include <functional>
#include <string>

#include "platform/Timer.h"
#include "screens/toolkit/PaintedScreen.h"
#include "util/TextLines.h"

class TScenarioData;
class TXmlNode;

class TselectPlayerForm : public PaintedScreen {
public:
    static constexpr int FormWidth = 740;
    static constexpr int FormHeight = 600;

    // The short text of a leader's "goals" element, given the scenario document's root.
    using GoalTextFunction = std::function<std::string(const TXmlNode& goals, const TXmlNode* scenarioRoot)>;
    // Shows the leader picker; returns the chosen line, or -1 when it was cancelled or nothing
    // was selected.
    using PickFunction = std::function<int(const std::string& title, const std::string& prompt, const StringList& items)>;

    TselectPlayerForm(ScreenHost& host, platform::Form* owner, GoalTextFunction goalText);
    ~TselectPlayerForm() override;

    // Handed over by the scenario selection before each showing; the documents stay its own.
    void SetUp(int partyCount, const std::string& scenarioFolderName, TScenarioData* documents,
               const std::string& scenarioPictureFolder);

    // Commands of the buttons (and of the space key, OK).
    void okButtonClick();
    void cancelButtonClick();
    void backButtonClick();
    void loadPlayerButtonClick();
    void ToggleButtonClick();
    void blurbTimerTimer();

    int CurrentParty() const { return currentParty_; }
    int ChosenLeader() const { return chosenLeader_; }
    int RevealedCharacters() const { return revealed_; }
    bool PartyView() const { return partyView_; }
    platform::Timer& BlurbTimer() { return blurbTimer_; }

    // The leader picker; by default the list picker shown modally over this screen.
    PickFunction PickFromList;

    Control* backgroundImage = nullptr;
    Control* playerImage = nullptr;
    Control* partyImage = nullptr;
    Control* blurbLabel = nullptr;
    Control* Shape48 = nullptr;
    Control* cancelButton = nullptr;
    Control* okButton = nullptr;
    Control* loadPlayerButton = nullptr;
    Control* fundsButton = nullptr;
    Control* DoneButton = nullptr;
    Control* ToggleButton = nullptr;
    Control* fundsLabel = nullptr;
    Control* candidateNameLabel = nullptr;
    Control* partyNameLabel = nullptr;
    Control* humanComputerLabel = nullptr;
    Control* GoalLabel = nullptr;
    Control* ToggleLabel = nullptr;
    Control* ChangePlayerLabel = nullptr;
    // In the order of the elements below: the nine strengths (corruption last) and the seven
    // personal attributes.
    Control* strengthButtons[9] = {};
    Control* strengthLabels[9] = {};
    Control* attributeButtons[7] = {};
    Control* attributeLabels[7] = {};
    static const char* const StrengthElements[9];
    static const char* const AttributeElements[7];

protected:
    void buildScreen() override;
    void onShow() override;
    void paintFrame() override;
    void paintContent() override;
    bool onKeyPress(QKeyEvent& event) override;

private:
    TXmlNode* party(int index) const;
    bool takesPart(int index) const;
    TXmlNode* currentLeader() const;
    void ShowParty();
    void ShowPartyDetails();
    void putOnScreen();
    void moveTo(int party);
    void showView();
    int inset() const;

    GoalTextFunction goalText_;
    TScenarioData* documents_ = nullptr;
    std::string folderName_;
    std::string pictureFolder_;
    int partyCount_ = 0;
    int currentParty_ = 0;
    int chosenLeader_ = 0;
    int revealed_ = 0;
    bool partyView_ = false;
    std::string currencySymbol_;
    int strengthValues_[9] = {};
    int attributeValues_[7] = {};
    Control* formHint_ = nullptr;
    platform::Timer blurbTimer_;
};
