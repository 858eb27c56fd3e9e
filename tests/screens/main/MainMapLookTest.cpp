// Not a check: opens the main screen on the default scenario in a real window, selects the region
// of the current candidate's flag and saves a screenshot of the whole display, for a person to
// look at. Run by hand under a display, with QUORVANE_LOOK_GAME the program folder and
// QUORVANE_LOOK_OUT the folder for the picture:
//   screen_tests --gtest_also_run_disabled_tests --gtest_filter='MainMapLook.*'

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <cstdlib>

#include "screens/main/MainFormFixture.h"
#include "screens/main/MainMap.h"

TEST(MainMapLook, DISABLED_TheMapInARealWindow)
{
    const char* gameFolder = std::getenv("QUORVANE_LOOK_GAME");
    const char* out = std::getenv("QUORVANE_LOOK_OUT");
    ASSERT_TRUE(gameFolder && out);
    const std::string previous = platform::DataRoot();
    platform::SetDataRoot(gameFolder);
    platform::SetDesktopSizeOverride(std::nullopt);
    {
        auto recorder = std::make_unique<RecordingOpener>();
        RecordingOpener* opener = recorder.get();
        TmainForm form(std::move(recorder));
        form.seedRandom = [] { StartRandomAt(7); };
        form.EnsureCreated();
        form.soundOn = 0;
        opener->startResults = {1};
        form.FormShow();
        ASSERT_TRUE(form.game);
        TPoliticalUnit* root = form.game->getRootUnit();
        TPoliticalUnit* region = root->FindChildByName(form.currentPlayer->leader->currentUnit);
        if (!region)
            if (TPoliticalUnit* seat = root->FindUnitByName(form.currentPlayer->leader->currentUnit))
                region = seat->GetParent();
        form.selectedUnit = region ? region : root;
        form.RefreshMap();
        form.RedrawScreen();
        form.showForm();
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 600)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QGuiApplication::primaryScreen()->grabWindow(0).save(QString::fromStdString(std::string(out) + "/main-map.png"));
    }
    platform::SetDataRoot(previous);
}
