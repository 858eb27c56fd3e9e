#pragma once
// The polls screen: how far the public polls can be trusted, when the last one was taken and on
// which weekday the next is released, and, with fog of war, private polling of the nation for
// Command Points.

#include <functional>

#include "screens/analysis/CampaignScreen.h"
#include "screens/toolkit/ScreenPrompts.h"

class TpollForm : public CampaignScreen {
public:
    static constexpr int ClientWidth = 319;
    static constexpr int ClientHeight = 255;

    TpollForm(CampaignHost& host, platform::Form* owner);

    // A refusal ("Not enough CPs!") in the game's message box.
    ScreenPrompts prompts;
    // Several notes shown one after the other in one message window.
    std::function<void(const StringList& texts)> showMessages;

    Control* daysSinceLastPollLabel = nullptr;
    Control* daysUntilLabel = nullptr;
    Control* publicPollPlusMinusLabel = nullptr;
    Control* publicPollPlusMinusLabel2 = nullptr;
    Control* Label1 = nullptr;
    Control* costToBuyPollLabel = nullptr;
    Control* Label5 = nullptr;
    Control* pollEveryDayImage = nullptr;
    Control* notPollEveryDayImage = nullptr;
    Control* yesPollEveryDayShape = nullptr;
    Control* noPollEveryDayShape = nullptr;
    Control* doneImage = nullptr;

    void ShowPollInfo();
    void pollEveryDayImageClick();
    void notPollEveryDayImageClick();
    void doneImageClick();

protected:
    void buildItems() override;
    void showScreen() override;

private:
    TPlayer* player_ = nullptr;
    platform::ImageList choiceImages_;
};
