#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "data/units/PoliticalUnit.h"
#include "game/GameXml.h"
#include "platform/drawing/Bitmap.h"
#include "platform/DataRoot.h"
#include "platform/Dialogs.h"
#include "screens/analysis/CampaignTestSupport.h"
#include "screens/LookSupport.h"
#include "screens/analysis/PlatformForm.h"
#include "screens/analysis/PollForm.h"
#include "support/ScenarioSetup.h"
#include "xml/ScenarioData.h"

// Not a check: opens the platform screen and the polls screen in a real window over the built
// program folder and the shipped scenario, and saves a screenshot of the whole display for a
// person to look at. Run by hand under a display, with QUORVANE_LOOK_GAME the program folder and
// QUORVANE_LOOK_OUT the folder for the pictures:
//   screen_tests --gtest_also_run_disabled_tests --gtest_filter='CampaignScreensLook.*'
namespace {

void AddPicture(platform::ImageList& list, const std::string& file)
{
    platform::Bitmap picture;
    picture.LoadFromFile(file);
    list.Add(picture, true);
}

}  // namespace

TEST(CampaignScreensLook, DISABLED_PlatformAndPollsInARealWindow)
{
    const char* programFolder = std::getenv("QUORVANE_LOOK_GAME");
    ASSERT_TRUE(programFolder && std::getenv("QUORVANE_LOOK_OUT"));
    const std::string folder = std::string(programFolder) + "/scenarios/tessarine";
    GameSetupChoices choices;
    choices.fogOfWarOn = true;
    auto scenario = LoadScenarioForNewGame(folder, "tessarine", choices);
    TGameXml game(scenario.get(), false);
    platform::SetDataRoot(programFolder);
    platform::SetDesktopSizeOverride(std::nullopt);

    CampaignTestHost host;
    host.soundOn = false;
    host.graphics.LoadPatterns();
    host.game = &game;
    host.player = game.getCurrentPlayer();
    // The main screen's picture lists: one per issue in game order; the regions, then the nation.
    host.issueImages.SetSize(32, 32);
    for (const std::string& name : Tagged(folder + "/issues.xml", "picture"))
        AddPicture(host.issueImages, folder + "/issue_images/" + name);
    const std::vector<std::string> logos = Tagged(folder + "/political_units.xml", "logo");
    host.regionImages.SetSize(38, 28);
    for (std::size_t i = 1; i < logos.size(); ++i)
        AddPicture(host.regionImages, folder + "/region_images/" + logos[i]);
    if (!logos.empty())
        AddPicture(host.regionImages, folder + "/region_images/" + logos[0]);

    {
        TplatformForm platformScreen(host, nullptr);
        platformScreen.politicalUnit = game.getRootUnit()->GetChild(0);
        platformScreen.showForm();
        SaveLookShot("1-platform");
        platformScreen.MomentumButtonClick();
        SaveLookShot("2-momentum");
    }
    {
        TpollForm polls(host, nullptr);
        polls.showForm();
        SaveLookShot("3-polls");
    }
}
