/*
 * Tests the running mate's activity palette on the main form: the activity button opens an
 * ActivityPalette as a child of the form, and later presses close it, reopen it or replace it. The
 * tests also check that the palette follows the map selection and that the end of the turn closes
 * it. A fixture subclass adds a running mate to a game from formInGame, because the palette is
 * built for that person. One disabled test does not check anything: it drives a real window on a
 * scenario folder named by the environment and saves screenshots of the palette and the research
 * screen.
 */
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <cstdlib>

#include "data/campaign/Activity.h"
#include "data/campaign/Research.h"
#include "screens/actions/ActivityForm.h"
#include "screens/toolkit/ImageButton.h"
#include "screens/main/MainFormFixture.h"

class MainFormPaletteTest : public MainFormTest {
protected:
    // Builds a game form and gives its current player a running mate rooted at the root unit. The
    // mate's home unit is the name of the root's first child, so every test here has a person to
    // plan activities for.
    std::unique_ptr<TmainForm> formWithMate()
    {
        auto form = formInGame();
        TPoliticalUnit* root = form->game->getRootUnit();
        auto mate = std::make_unique<TViceLeader>(root);
        mate->lastName = "Lind";
        mate->homeUnit = root->GetChild(0)->name;
        form->currentPlayer->SetViceLeader(std::move(mate));
        return form;
    }
};

TEST_F(MainFormPaletteTest, TheCommandOpensThePaletteAndASecondPressClosesIt)
{
    auto form = formWithMate();
    // The click handler must be wired before the next line, which calls it directly.
    ASSERT_TRUE(form->ViceLeaderActivityButton->OnClick);
    form->ViceLeaderActivityButton->OnClick(form->ViceLeaderActivityButton);
    ActivityPalette* palette = form->Palette();
    ASSERT_NE(palette, nullptr);
    EXPECT_EQ(palette->parentWidget(), form.get());
    EXPECT_EQ(palette->geometry(), QRect(523, 40, 259, 358));
    EXPECT_FALSE(palette->isHidden());
    // paletteForLeader reads 0 while this palette is open and 1 after the second press; a third
    // press opens a palette again.
    EXPECT_EQ(form->paletteForLeader, 0);
    // The palette is built for the running mate and starts from the form's current map selection.
    EXPECT_EQ(palette->Person(), form->currentPlayer->GetViceLeader());
    EXPECT_EQ(palette->SelectedUnit(), form->selectedUnit);
    EXPECT_EQ(static_cast<int>(palette->Templates().size()), form->game->getViceLeaderActivityCount());
    // The palette's background is as wide as the form's background picture.
    EXPECT_EQ(palette->background.Width(), form->backgroundImage->Picture.Width());

    // The second press closes the palette, and activityForm goes back to null.
    form->ViceLeaderActivityButtonClick();
    EXPECT_EQ(form->activityForm, nullptr);
    EXPECT_EQ(form->paletteForLeader, 1);

    form->ViceLeaderActivityButtonClick();
    EXPECT_NE(form->Palette(), nullptr);
}

TEST_F(MainFormPaletteTest, AMinimisedPaletteIsReplacedByTheNextPress)
{
    auto form = formWithMate();
    form->ViceLeaderActivityButtonClick();
    // A QPointer becomes null when its QObject is destroyed, so it shows whether the minimised
    // palette was deleted or reused.
    QPointer<ActivityPalette> first(form->Palette());
    first->MinimizeButtonClick();
    // Minimising keeps the palette object alive.
    ASSERT_FALSE(first.isNull());
    form->ViceLeaderActivityButtonClick();
    // The next press destroys the minimised palette and opens a new, visible one.
    EXPECT_TRUE(first.isNull());
    ASSERT_NE(form->Palette(), nullptr);
    EXPECT_FALSE(form->Palette()->isHidden());
    EXPECT_EQ(form->paletteForLeader, 0);
}

TEST_F(MainFormPaletteTest, TheFundraiserIsLeftOutWhenTheLeaderMayNotRaiseFunds)
{
    auto form = formWithMate();
    ASSERT_GE(form->game->getLeaderActivityCount(), 2);
    // Gives the second leader template type 1 and forbids the leader to fundraise. The palette
    // then lists one template fewer, and the second running-mate template is absent from it.
    form->game->getLeaderActivity(1)->type = 1;
    form->currentPlayer->leader->mayFundraise = false;
    form->ViceLeaderActivityButtonClick();
    const auto& templates = form->Palette()->Templates();
    EXPECT_EQ(static_cast<int>(templates.size()), form->game->getViceLeaderActivityCount() - 1);
    EXPECT_EQ(std::count(templates.begin(), templates.end(), form->game->getViceLeaderActivity(1)), 0);

    // Closes the palette so that the next press opens a new one, now that fundraising is allowed
    // again and every template is listed.
    form->CloseActivityWindow();
    form->currentPlayer->leader->mayFundraise = true;
    form->ViceLeaderActivityButtonClick();
    EXPECT_EQ(static_cast<int>(form->Palette()->Templates().size()), form->game->getViceLeaderActivityCount());
}

TEST_F(MainFormPaletteTest, APlannedActivityMovesTheMapAndTheTurnsEndClosesThePalette)
{
    auto form = formWithMate();
    TPoliticalUnit* region = form->game->getRootUnit()->GetChild(0);
    form->ViceLeaderActivityButtonClick();
    ActivityPalette* palette = form->Palette();
    // The map's selection reaches the palette.
    form->selectedUnit = region;
    // RefreshMap passes the form's selectedUnit on to the palette that is already open.
    form->RefreshMap();
    EXPECT_EQ(palette->SelectedUnit(), region);

    // The fixture's first running-mate template is a located barnstorm with an issue.
    palette->chooseFromList = [](const std::string&, const std::string&, const StringList&) { return 0; };
    palette->TemplateButtonClick(palette->TemplateButtons()[0]);
    ASSERT_EQ(form->currentPlayer->GetViceLeader()->getActivityCount(), 1);
    // Moves the selection away to the root. Entering the new slot then moves the selection back to
    // the region the activity was planned in.
    form->selectedUnit = form->game->getRootUnit();
    palette->SlotEnter(palette->SlotButtons()[0]);
    EXPECT_EQ(form->selectedUnit, region);

    // Ending the turn also closes the palette, and activityForm becomes null.
    form->doneButtonClick(nullptr);
    EXPECT_EQ(form->activityForm, nullptr);
}

// Not a check: opens the main screen on the default scenario in a real window, presses the
// running mate's activity button, plans three activities and saves a screenshot of the whole
// display; then the research screen with research under way and a complete scandal. For a person
// to look at. Run by hand under a display, with QUORVANE_LOOK_GAME the program folder and
// QUORVANE_LOOK_OUT the folder for the pictures:
//   screen_tests --gtest_also_run_disabled_tests --gtest_filter='MainFormPaletteLook.*'
namespace {

// Runs the event loop for about 600 ms, in slices of up to 20 ms, so pending layouts and paints
// can finish. Then it grabs the whole primary screen (window id 0) and saves the picture to file.
void settleAndShoot(const std::string& file)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 600)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QGuiApplication::primaryScreen()->grabWindow(0).save(QString::fromStdString(file));
}

}  // namespace

TEST(MainFormPaletteLook, DISABLED_ThePaletteAndTheResearchScreenInARealWindow)
{
    const char* gameFolder = std::getenv("QUORVANE_LOOK_GAME");
    const char* out = std::getenv("QUORVANE_LOOK_OUT");
    // Both environment variables are required. The data root is changed for this run and restored
    // at the end.
    ASSERT_TRUE(gameFolder && out);
    const std::string previous = platform::DataRoot();
    platform::SetDataRoot(gameFolder);
    platform::SetDesktopSizeOverride(std::nullopt);
    {
        // The form takes ownership of the opener. A raw pointer is kept so the setup hook and the
        // start results can be set afterwards; it stays valid while the form lives.
        auto recorder = std::make_unique<RecordingOpener>();
        RecordingOpener* opener = recorder.get();
        // Loads the tessarine scenario with its defaults, turns fog of war off, and chooses the
        // first leader for each party whose status is not "off".
        opener->setup = [](TmainForm& owner, int) {
            auto data = std::make_unique<TScenarioData>(platform::ResolveDataPath("scenarios/tessarine"));
            LoadSetupDefaults(*data, "tessarine");
            TGameOptions options;
            options.fogOfWarOn = false;
            WriteGameOptions(*data, options);
            for (int p = 0; p < data->PartiesRoot()->GetChildCount(); ++p)
                if (GetPartyStatus(*data->PartiesRoot()->GetChild(p)) != "off")
                    WriteLeaderChoice(*data, p, 0);
            owner.scenarioData = std::move(data);
            owner.scenarioFolder = "tessarine";
            owner.panelPicturePrefix = "graphics/scenario-specific/default/";
        };
        TmainForm form(std::move(recorder));
        // A fixed seed, so repeated runs start from the same random state.
        form.seedRandom = [] { StartRandomAt(7); };
        form.EnsureCreated();
        form.soundOn = 0;
        opener->startResults = {1};
        form.FormShow();
        ASSERT_TRUE(form.game);
        TPoliticalUnit* root = form.game->getRootUnit();
        // The scenario may give the player no running mate; if so, one is added so that the
        // palette has a person to plan for.
        if (!form.currentPlayer->GetViceLeader()) {
            auto mate = std::make_unique<TViceLeader>(root);
            mate->firstName = "Ada";
            mate->lastName = "Lind";
            mate->homeUnit = root->GetChild(1)->name;
            mate->energy = 100;
            form.currentPlayer->SetViceLeader(std::move(mate));
        }
        // The default scenario plays one day a turn; a week shows a schedule of several days.
        form.game->daysPerTurn = 7;
        form.RefreshPanels();
        form.showForm();
        form.ViceLeaderActivityButtonClick();
        ActivityPalette* palette = form.Palette();
        ASSERT_NE(palette, nullptr);
        // From here on, each list prompt takes its second entry.
        palette->chooseFromList = [](const std::string&, const std::string&, const StringList&) { return 1; };
        form.selectedUnit = root->GetChild(0);
        form.RefreshMap();
        const auto& templates = palette->Templates();
        // Plans one activity each of types 4, 0 and 7, in that order, using the first template of
        // each type. If a type has no template it is skipped, and the slot count asserted below
        // will differ.
        for (int type : {4, 0, 7})
            for (size_t i = 0; i < templates.size(); ++i)
                if (templates[i]->type == type) {
                    palette->TemplateButtonClick(palette->TemplateButtons()[i]);
                    break;
                }
        ASSERT_EQ(palette->SlotButtons().size(), 3u);
        // Entering the second slot moves the map selection to that activity's unit before the
        // screenshot is taken.
        palette->SlotEnter(palette->SlotButtons()[1]);
        form.RedrawScreen();
        form.update();
        settleAndShoot(std::string(out) + "/activity-palette.png");

        TPoliticalUnit* seat = root->GetFundamentalUnit(0);
        // The rival is whichever of players 0 and 1 is not the current player.
        TPlayer* rival = form.game->getPlayer(form.game->getPlayer(0) == form.currentPlayer ? 1 : 0);
        TResearch* research = form.currentPlayer->GetResearch();
        // Fills the research list with one research under way and two completed scandals on the
        // rival, plus one completed insight with no target. The entry at index 2 is then marked
        // used.
        research->StartResearch(form.game->getIssue(0), rival, TBreakthrough::kScandal, seat);
        for (int i = 1; i <= 2; ++i)
            research->AddCompleted(form.game->getIssue(i), rival, TBreakthrough::kScandal, seat);
        research->AddCompleted(form.game->getIssue(3), nullptr, TBreakthrough::kInsight, seat);
        TResearch::SetUse(research->GetAt(2), TBreakthrough::kUsed);
        platform::Form* screen = form.Opener().CreateResearchForm(form, nullptr, seat);
        ASSERT_NE(screen, nullptr);
        screen->showForm();
        settleAndShoot(std::string(out) + "/research.png");
        // Frees the research screen before the main form goes out of scope.
        platform::Form::DeleteForm(screen);
    }
    platform::SetDataRoot(previous);
}
