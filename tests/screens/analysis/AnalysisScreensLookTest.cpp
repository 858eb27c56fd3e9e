#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <cstdlib>

#include "data/units/PoliticalUnit.h"
#include "game/GameXml.h"
#include "platform/drawing/Bitmap.h"
#include "platform/DataRoot.h"
#include "platform/Dialogs.h"
#include "screens/analysis/GraphsForm.h"
#include "screens/LookSupport.h"
#include "screens/main/MainForm.h"
#include "screens/analysis/PredictionForm.h"
#include "screens/main/ScreenOpener.h"
#include "screens/analysis/StrategicForm.h"
#include "support/ScenarioSetup.h"
#include "util/Chance.h"
#include "xml/ScenarioData.h"

// Not a check: opens the strategic overview, the graphs screen and the prediction tool in a real
// window over the built program folder and the shipped scenario, and saves a screenshot of the
// whole display for a person to look at. Run by hand under a display, with QUORVANE_LOOK_GAME the
// program folder and QUORVANE_LOOK_OUT the folder for the pictures:
//   screen_tests --gtest_also_run_disabled_tests --gtest_filter='AnalysisScreensLook.*'
TEST(AnalysisScreensLook, DISABLED_StrategicGraphsAndPredictionInARealWindow)
{
    const char* programFolder = std::getenv("QUORVANE_LOOK_GAME");
    ASSERT_TRUE(programFolder && std::getenv("QUORVANE_LOOK_OUT"));
    platform::SetDataRoot(programFolder);
    platform::SetDesktopSizeOverride(std::nullopt);
    // The main screen as the screens' host, in a new game on the shipped scenario, a few turns
    // played so that the graphs have polls to run over.
    StartRandomAt(7);
    TmainForm host;
    host.EnsureCreated();
    host.soundOn = 0;
    GameSetupChoices choices;
    host.scenarioData = LoadScenarioForNewGame(std::string(programFolder) + "/scenarios/tessarine", "tessarine", choices);
    host.scenarioFolder = "tessarine";
    host.panelPicturePrefix = "graphics/scenario-specific/default/";
    host.CreateNewGame();
    TGameXml& game = *host.game;
    for (int turn = 0; turn < 30 && game.getCurrentPlayer(); ++turn)
        game.nextPlayer();
    host.currentPlayer = game.getCurrentPlayer() ? game.getCurrentPlayer() : game.getPlayer(0);
    host.selectedUnit = game.getRootUnit();

    {
        TStrategicForm overview(host, nullptr);
        overview.showForm();
        SaveLookShot("1-strategic");
        overview.listedUnit = game.getRootUnit()->GetChild(0);
        overview.PollingButtonClick();
        SaveLookShot("2-strategic-empty");
    }
    {
        TgraphsForm graphs(host, nullptr);
        graphs.showForm();
        SaveLookShot("3-graphs");
    }
    {
        TPredictionForm prediction(host, nullptr, host.mapBitmap);
        prediction.showForm();
        SaveLookShot("4-prediction");
    }
}
