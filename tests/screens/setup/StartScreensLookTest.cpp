#include <gtest/gtest.h>

#include <QCheckBox>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <cstdlib>

#include "platform/DataRoot.h"
#include "screens/setup/AboutForm.h"
#include "screens/setup/EvoluteForm.h"
#include "screens/setup/HighscoresForm.h"
#include "screens/setup/IntroForm.h"
#include "screens/LookSupport.h"
#include "screens/setup/OptionsForm.h"
#include "screens/setup/StartForm.h"
#include "screens/setup/StartScreensSupport.h"

// Not a check: opens each of the six screens in a real window over the built program folder and
// saves a screenshot of the whole display, for a person to look at. Run by hand under a display,
// with QUORVANE_LOOK_GAME the program folder and QUORVANE_LOOK_OUT the folder for the pictures:
//   screen_tests --gtest_also_run_disabled_tests --gtest_filter='StartScreensLook.*'
TEST(StartScreensLook, DISABLED_EachScreenInARealWindow)
{
    const char* game = std::getenv("QUORVANE_LOOK_GAME");
    ASSERT_TRUE(game && std::getenv("QUORVANE_LOOK_OUT"));
    const std::string previous = platform::DataRoot();
    platform::SetDataRoot(game);
    platform::SetDesktopSizeOverride(std::nullopt);
    OptionsHost host;
    host.soundOn = false;
    host.graphics.LoadPatterns();
    {
        TintroForm intro(host, nullptr);
        intro.showForm();
        intro.Timer1.SetEnabled(false);
        SaveLookShot("1-intro");
    }
    StartScreenLinks links;
    links.options = &host;
    TstartForm start(host, nullptr, links);
    start.showForm();
    start.scrollingTextTimer.SetInterval(40);
    SettleEvents(1500);  // let the quotation rise into the window
    SaveLookShot("2-start");
    {
        ToptionsForm options(host, host, &start);
        options.showForm();
        SaveLookShot("3-options");
    }
    {
        ThighscoresForm night(host, nullptr);
        night.AddHighScore(96, "Ada Quill", 301, 500, 47, "scenarios/tessarine/party_images/candidates/st1_small.bmp");
        night.AddHighScore(64, "Bo Lindqvist", 250, 500, 41, "scenarios/tessarine/party_images/candidates/mr1_small.bmp");
    }
    {
        ThighscoresForm scores(host, &start);
        scores.showForm();
        SaveLookShot("4-highscores");
    }
    {
        TaboutForm about(host, &start);
        about.showForm();
        SaveLookShot("5-about");
    }
    {
        TEvoluteForm evolve(&start);
        evolve.StartingPopulationMaskEdit->setText("1000");
        evolve.PercChangePerIterationMaskEdit->setText("10");
        evolve.IterationsMaskEdit->setText("2");
        evolve.EvolveButtonClick();
        evolve.show();
        SaveLookShot("6-evolve");
    }
    platform::SetDataRoot(previous);
}
