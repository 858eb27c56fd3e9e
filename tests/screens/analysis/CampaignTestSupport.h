#pragma once
// A stand-in for the main screen under the campaign screens: the options, the layout object and
// the drag of the demo host, with a game, a current player and the main screen's picture lists
// supplied by the test.

#include <stdexcept>
#include <string>
#include <vector>

#include "data/Player.h"
#include "screens/analysis/CampaignScreen.h"
#include "screens/DemoScreen.h"

class CampaignTestHost : public CampaignHost {
public:
    CampaignTestHost() : graphics(nullptr) {}
    bool SoundOn() const override { return soundOn; }
    bool HoverHelpOn() const override { return hoverHelpOn; }
    MainGraphics& GetMainGraphics() override { return graphics; }
    FormDrag& Drag() override { return drag; }

    TGameXml& Game() override
    {
        if (!game)
            throw std::logic_error("the test host has no game");
        return *game;
    }
    TPlayer* CurrentPlayer() override { return player; }
    HQ* CurrentHQ() override { return player ? player->GetHQ() : nullptr; }
    std::string PictureFolder() const override { return pictureFolder; }
    const platform::ImageList& IssueImages() const override { return issueImages; }
    const platform::ImageList& RegionImages() const override { return regionImages; }
    TPoliticalUnit* SelectedUnit() override { return selectedUnit; }
    int PollMode() const override { return pollMode; }
    TParty* ShownParty() override { return shownParty; }
    bool TwoPartyPreferred() const override { return twoPartyPreferred; }
    void SetTwoPartyPreferred(bool on) override { twoPartyPreferred = on; }
    void RecalculateTwoPartyPreferred() override { ++recalculations; }
    // The pickers answer with the chosen player or issue and keep the prompts they were given.
    TPlayer* PickPlayer(const std::string& prompt) override
    {
        prompts.push_back(prompt);
        return pickedPlayer;
    }
    TIssue* PickIssue(const std::string& prompt, bool, TPoliticalUnit*, TPlayer*, bool) override
    {
        prompts.push_back(prompt);
        return pickedIssue;
    }
    // The graph is the main screen's; the test host only counts the calls.
    void DrawTrackingPollGraph(platform::Bitmap&, const platform::Bitmap&, TGraphing&, const std::vector<TPollData*>&,
                               TPoliticalUnit*, const std::vector<TPlayer*>&, int, const std::string&, bool) override
    {
        ++graphsDrawn;
    }

    bool soundOn = true;
    bool hoverHelpOn = true;
    MainGraphics graphics;
    FormDrag drag;
    TGameXml* game = nullptr;
    TPlayer* player = nullptr;
    std::string pictureFolder = "graphics/scenario-specific/test/";
    platform::ImageList issueImages;
    platform::ImageList regionImages;
    TPoliticalUnit* selectedUnit = nullptr;
    int pollMode = 0;
    TParty* shownParty = nullptr;
    bool twoPartyPreferred = false;
    int recalculations = 0;
    TPlayer* pickedPlayer = nullptr;
    TIssue* pickedIssue = nullptr;
    std::vector<std::string> prompts;
    int graphsDrawn = 0;
};
