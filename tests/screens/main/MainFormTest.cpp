// The main screen on the fixture scenario "mini": start-up, the start flow with a recording
// opener, the pictures of a game, closing and the options file.

#include <QTimer>
#include <set>

#include "screens/main/MainFormFixture.h"
#include "util/Bitmap.h"

// A desktop narrower than 800 or shorter than 600 is refused; exactly 800 by 600 gives a maximised
// window; a larger desktop gives a centred 800 by 600 window with cut corners.
TEST(MainFormScreenSize, TheDesktopSizeDecidesTheWindow)
{
    ProgramFolder folder;
    const struct {
        QSize desktop;
        bool refused;
        bool maximised;
    } cases[] = {
        {QSize(799, 600), true, true},
        {QSize(800, 599), true, true},
        {QSize(800, 600), false, true},
        {QSize(1024, 768), false, false},
    };
    for (const auto& c : cases) {
        // Set before the form is built, since building it reads the desktop size.
        platform::SetDesktopSizeOverride(c.desktop);
        auto recorder = std::make_unique<RecordingOpener>();
        RecordingOpener* opener = recorder.get();
        TmainForm form(std::move(recorder));
        form.EnsureCreated();
        // Either the maximised check or the window state flag is accepted.
        EXPECT_EQ(form.isMaximized() || form.windowState().testFlag(Qt::WindowMaximized), c.maximised) << c.desktop.width();
        // Fixed at 800 by 600 either way: no resize, no maximising to anything larger.
        EXPECT_EQ(form.minimumSize(), QSize(800, 600));
        EXPECT_EQ(form.maximumSize(), QSize(800, 600));
        if (!c.maximised) {
            EXPECT_EQ(form.size(), QSize(800, 600));
            // On the 1024 by 768 desktop this is (112, 84).
            EXPECT_EQ(form.pos(), QPoint((1024 - 800) / 2, (768 - 600) / 2));
            EXPECT_EQ(form.mask(), platform::PolygonRegion(CutCornerPolygon(800, 600)));
            // The close button sits 20 pixels in from the right edge.
            EXPECT_EQ(form.closeButton->Left, 800 - 20 - form.closeButton->Width);
        }
        // A refused size shows one message at start-up, hides the form and opens no screen at all.
        if (c.refused) {
            form.showForm();
            form.FormShow();
            ASSERT_EQ(opener->messages.size(), 1u);
            EXPECT_EQ(opener->messages[0],
                      "Quorvane requires screen resolution be set at 800x600 or above. You can change this setting by "
                      "right-clicking on your Desktop, then clicking Properties, clicking Settings, and then changing "
                      "the resolution.");
            EXPECT_FALSE(form.isVisible());
            EXPECT_TRUE(opener->log.empty());  // no intro, no start screen
        }
    }
    // Reset so that later tests see the real desktop.
    platform::SetDesktopSizeOverride(std::nullopt);
}

// The folder here lacks the backdrop the assertion names; start-up reports it through the
// exception viewer and the program returns a failing code.
TEST(MainFormStartUp, AMissingBackdropIsNamedAndTheProgramEndsBeforeAnyScreen)
{
    ProgramFolder folder(false);
    StringList shown;
    // The previous viewer is returned and put back after the run so later tests report errors as
    // usual.
    auto previous = platform::Application::SetExceptionViewer([&](const std::string& text) { shown.push_back(text); });
    auto recorder = std::make_unique<RecordingOpener>();
    RecordingOpener* opener = recorder.get();
    opener->startResults = {1};
    const int result = RunMainProgram(std::move(recorder));
    platform::Application::SetExceptionViewer(previous);
    EXPECT_NE(result, 0);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find("graphics/general/background.bmp"), std::string::npos);
}

namespace {

// The main screen's own pictures and the start screen's, copied into the program folder so that
// one of them can be taken away.
void CopyStartUpArtwork(const ProgramFolder& folder)
{
    // Copies each listed file or folder from the game folder, creating the parent folders first;
    // the recursive option copies whole folders.
    const fs::path from = fs::path(QUORVANE_GAME_DIR) / "graphics";
    const fs::path to = folder.Path("graphics");
    for (const char* part : {"general/background.bmp", "general/frame.bmp", "general/english/main",
                             "general/english/start", "general/english/message", "cursors"}) {
        fs::create_directories((to / part).parent_path());
        fs::copy(from / part, to / part, fs::copy_options::recursive);
    }
}

// The recording opener with the real start screen.
class RealStartScreenOpener : public RecordingOpener {
public:
    // Uses the real start screen from ScreenOpener in place of the recording one.
    platform::Form* CreateStartForm(TmainForm& owner) override { return ScreenOpener::CreateStartForm(owner); }
};

}  // namespace

// Each listed picture is removed in turn from a fresh folder holding the start-up artwork; each
// time exactly one message names the file and says the program cannot start.
TEST(MainFormStartUp, AMissingPictureOfTheProgramIsNamedAndTheProgramEnds)
{
    platform::SetDesktopSizeOverride(QSize(1024, 768));
    for (const char* missing : {"graphics/general/frame.bmp", "graphics/general/english/main/star-on.bmp",
                                "graphics/general/english/main/checkmark-off.bmp",
                                "graphics/general/english/start/background.bmp"}) {
        SCOPED_TRACE(missing);
        ProgramFolder folder(false);
        CopyStartUpArtwork(folder);
        // Asserting the removal makes sure the picture existed, so the case really tests a missing
        // file.
        ASSERT_TRUE(fs::remove(folder.Path(missing)));
        StringList shown;
        auto previous =
            platform::Application::SetExceptionViewer([&](const std::string& text) { shown.push_back(text); });
        // A watchdog only: a program left running with no usable window never quits by itself.
        bool leftRunning = false;
        // After 30 seconds the timer quits the event loop and flags the run, so a hung program
        // fails the test without blocking it.
        QTimer watchdog;
        watchdog.setSingleShot(true);
        QObject::connect(&watchdog, &QTimer::timeout, [&] {
            leftRunning = true;
            QCoreApplication::quit();
        });
        watchdog.start(30000);
        // The program takes ownership of the opener.
        RunMainProgram(std::make_unique<RealStartScreenOpener>());
        platform::Application::SetExceptionViewer(previous);
        EXPECT_FALSE(leftRunning);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_NE(shown[0].find(missing), std::string::npos) << shown[0];
        EXPECT_NE(shown[0].find("Quorvane cannot start."), std::string::npos) << shown[0];
    }
    platform::SetDesktopSizeOverride(std::nullopt);
}

// The real intro before the recording start screen; the program deletes its opener, which leaves
// its log behind.
class RealIntroOpener : public RecordingOpener {
public:
    // Holds a reference to the caller's list, which must outlive the opener.
    explicit RealIntroOpener(StringList& logLeft) : logLeft_(logLeft) {}
    // Copies the log out on deletion, since the opener is deleted before the test can read it.
    ~RealIntroOpener() override { logLeft_ = log; }
    platform::Form* CreateIntroForm(TmainForm& owner) override { return ScreenOpener::CreateIntroForm(owner); }

private:
    StringList& logLeft_;
};

// The artwork copied has no intro picture: its absence is reported once, the intro never appears
// in the log, and the start screen still opens, here answered 2, which ends the program.
TEST(MainFormStartUp, AMissingIntroPictureIsNamedAndTheStartScreenFollows)
{
    platform::SetDesktopSizeOverride(QSize(1024, 768));
    ProgramFolder folder(false);
    CopyStartUpArtwork(folder);
    StringList shown;
    auto previous = platform::Application::SetExceptionViewer([&](const std::string& text) { shown.push_back(text); });
    StringList opened;
    // A watchdog only: a program left with no usable window never quits by itself.
    bool leftRunning = false;
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [&] {
        leftRunning = true;
        QCoreApplication::quit();
    });
    watchdog.start(30000);
    RunMainProgram(std::make_unique<RealIntroOpener>(opened));
    EXPECT_FALSE(leftRunning);
    platform::Application::SetExceptionViewer(previous);
    platform::SetDesktopSizeOverride(std::nullopt);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find("graphics/general/intro.bmp"), std::string::npos) << shown[0];
    EXPECT_EQ(opened, (StringList{"start forms", "start 2"}));
}

// A new game opens on the root unit, runs the turn's start-up calls in order, and fills the
// screen's pictures and title.
TEST_F(MainFormTest, ANewGameShowsTheMainScreenOnTheNation)
{
    auto form = formInGame();
    ASSERT_TRUE(form->game);
    EXPECT_EQ(opener->log, (StringList{"intro", "start forms", "start 1"}));
    EXPECT_EQ(form->selectedUnit, form->game->getRootUnit());
    EXPECT_EQ(turnCalls(*form), (StringList{"EnterMainScreen", "StartPlayerTurn", "StartTurnTimer"}));
    EXPECT_EQ(form->width(), 800);
    EXPECT_EQ(form->gameRunning, 1);
    EXPECT_EQ(form->currentPlayer, form->game->getCurrentPlayer());
    EXPECT_EQ(form->primaryParty, form->currentPlayer->leader->party);
    EXPECT_EQ(form->startForm, nullptr);
    EXPECT_EQ(form->waitForm, nullptr);
    EXPECT_NE(form->scenarioData, nullptr);  // the game reads its documents
    EXPECT_EQ(form->TimeRemainingLabel->Caption(), "");
    EXPECT_EQ(form->mapBitmap.Width(), form->mapImage->Picture.Width());
    EXPECT_GT(form->capitolImage->Picture.Width(), 0);
    EXPECT_NE(form->applicationTitleLabel->Caption().find("Quorvane - Version 1.3.0 - "), std::string::npos);
}

// Answer 2 on the start screen exits: no question, no start-up screens, scenario or game left, and
// the form hidden.
TEST_F(MainFormTest, ExitFromTheStartScreenClosesWithoutAQuestion)
{
    auto form = makeForm();
    form->showForm();
    opener->startResults = {2};
    form->FormShow();
    EXPECT_TRUE(opener->questions.empty());
    EXPECT_EQ(form->startForm, nullptr);
    EXPECT_EQ(form->selectScenarioForm, nullptr);
    EXPECT_EQ(form->selectPlayerForm, nullptr);
    EXPECT_EQ(form->scenarioData, nullptr);
    EXPECT_EQ(form->game, nullptr);
    EXPECT_FALSE(form->isVisible());
}

// Answer 4 loads a game, which enters the main screen without starting a player's turn.
TEST_F(MainFormTest, ALoadedGameIsEnteredWithoutStartingATurn)
{
    auto form = makeForm();
    opener->startResults = {4};
    form->FormShow();
    ASSERT_TRUE(form->game);
    EXPECT_EQ(turnCalls(*form), (StringList{"EnterMainScreen"}));
    EXPECT_EQ(form->startForm, nullptr);
    EXPECT_EQ(form->width(), 800);
}

TEST_F(MainFormTest, ATimedGameShowsItsTimeLimit)
{
    // A limit of 0 seconds means an untimed game and an empty label; 90 seconds shows "01:30".
    for (const auto& [seconds, text] : {std::pair{0, ""}, std::pair{90, "Time remaining : 01:30"}}) {
        auto form = makeForm();
        opener->startResults = {1};
        // The structured binding is copied into an init-capture, since before C++20 a binding name
        // cannot be captured directly.
        opener->setup = [seconds = seconds](TmainForm& owner, int) {
            SetUpDefaultScenario(owner);
            owner.scenarioData->SetScenarioSwitch("timed_game", seconds);
        };
        form->FormShow();
        ASSERT_TRUE(form->game);
        EXPECT_EQ(form->timedGame, seconds > 0 ? 1 : 0);
        EXPECT_EQ(form->secondsPerTurn, seconds);
        EXPECT_EQ(form->TimeRemainingLabel->Caption(), text);
    }
    // 3599 seconds is 59 minutes and 59 seconds.
    EXPECT_EQ(FormatMinutesSeconds(3599), "59:59");
}

// A picture the scenario names that is missing, or that lies outside its folder, shows the
// error naming the file, leaves no game and no wait window, and brings the start screen back.
TEST_F(MainFormTest, ABadScenarioPictureBringsTheStartScreenBack)
{
    const struct {
        const char* name;
        std::function<void(TmainForm&)> spoil;
        const char* named;
    } cases[] = {
        {"missing region picture",
         [this](TmainForm&) { fs::remove(folder.Path("scenarios/mini/region_images/nsh.bmp")); }, "nsh.bmp"},
        {"logo outside its folder",
         [](TmainForm& owner) {
             // The first political unit's logo is set to a path that leaves the scenario folder.
             TXmlNode* nation = owner.scenarioData->PoliticalUnitsRoot()->GetChild(0);
             nation->GetChildByName("logo")->SetText("../x.bmp");
         },
         "../x.bmp"},
    };
    for (const auto& c : cases) {
        auto form = makeForm();
        // Answer 1 starts the spoiled game, which fails and brings the start screen back; answer 2
        // then exits.
        opener->startResults = {1, 2};
        opener->setup = [&c](TmainForm& owner, int) {
            SetUpDefaultScenario(owner);
            c.spoil(owner);
        };
        form->FormShow();
        ASSERT_EQ(opener->messages.size(), 1u) << c.name;
        EXPECT_NE(opener->messages[0].find(c.named), std::string::npos) << opener->messages[0];
        EXPECT_EQ(form->game, nullptr) << c.name;
        EXPECT_EQ(form->waitForm, nullptr) << c.name;
        EXPECT_EQ(opener->log, (StringList{"intro", "start forms", "start 1", "start 2"})) << c.name;
        opener->messages.clear();
        // The first case deletes the region picture, so it is restored before the next case.
        fs::copy_file(fs::path(QUORVANE_TEST_GAME_DIR) / "scenarios/mini/region_images/nsh.bmp",
                      folder.Path("scenarios/mini/region_images/nsh.bmp"), fs::copy_options::overwrite_existing);
    }
}

// An issue with no picture element gets "issue" plus its index written into the document and needs
// that file to exist.
TEST_F(MainFormTest, IssuesWithoutAPictureGetOneWrittenIntoTheDocument)
{
    // Removes the first issue's picture element from issues.xml.
    folder.Edit("issues.xml", "<picture>ipol.bmp</picture>", "");
    // Provides the file the first issue will be given.
    fs::copy_file(folder.Path("scenarios/mini/issue_images/ipol.bmp"), folder.Path("scenarios/mini/issue_images/issue0.bmp"));
    auto form = formInGame();
    ASSERT_TRUE(form->game) << (opener->messages.empty() ? "" : opener->messages[0]);
    const TXmlNode* issues = form->scenarioData->IssuesRoot();
    // The fixture's second issue has no picture either.
    EXPECT_EQ(issues->GetChild(0)->GetChildByName("picture")->GetText(), "issue0.bmp");
    EXPECT_EQ(issues->GetChild(1)->GetChildByName("picture")->GetText(), "issue1.bmp");
    EXPECT_EQ(issues->GetChild(2)->GetChildByName("picture")->GetText(), "iloc.bmp");
    // One image per issue in the document.
    EXPECT_EQ(form->issueImages.Count(), issues->GetChildCount());
}

// Region images follow the root's children by index, with the root's own image after them: n
// children give n + 1 images, the root's at index n.
TEST_F(MainFormTest, RegionPicturesAreIndexedChildrenFirstThenTheNation)
{
    auto form = formInGame();
    ASSERT_TRUE(form->game);
    TPoliticalUnit* root = form->game->getRootUnit();
    const int n = root->getChildCount();
    EXPECT_EQ(form->RegionImageIndex(root->GetChild(n - 1)), n - 1);
    EXPECT_EQ(form->RegionImageIndex(root), n);
    EXPECT_EQ(form->regionImages.Count(), n + 1);

    form->selectedUnit = root;
    form->GetSelectedRegionImage();
    platform::Bitmap expected;
    form->regionImages.GetBitmap(n, expected);
    ASSERT_GT(expected.Width(), 0);
    EXPECT_EQ(form->regionPicture.Image(), expected.Image());
}

// With no game, closing goes ahead without a question; during a game the answer decides, a no
// keeps the game and leaves closing at 0.
TEST_F(MainFormTest, ClosingAsksOnlyDuringAGame)
{
    auto idle = makeForm();
    EXPECT_TRUE(idle->FormCloseQuery());
    EXPECT_TRUE(opener->questions.empty());

    auto form = formInGame();
    opener->questions.clear();  // the first turn's own questions
    opener->answerYes = false;
    EXPECT_FALSE(form->FormCloseQuery());
    EXPECT_EQ(opener->questions, StringList{"Are you sure you want to exit?"});
    EXPECT_EQ(form->closing, 0);
    EXPECT_TRUE(form->game);
    opener->answerYes = true;
    EXPECT_TRUE(form->FormCloseQuery());
    EXPECT_EQ(form->closing, 1);
}

// A second wait message reuses the first window, which has no OK button; closing it removes it.
TEST_F(MainFormTest, TheWaitWindowIsOneWindow)
{
    auto form = makeForm();
    form->ShowWaitMessage("Creating game ... Please wait.");
    form->ShowWaitMessage("Saving ... Please wait.");
    EXPECT_EQ(platform::Form::VisibleOwnedForms(form.get(), nullptr).size(), 1u);
    ASSERT_NE(form->waitForm, nullptr);
    EXPECT_TRUE(form->waitForm->okButton->Hidden());
    form->CloseWaitMessage();
    EXPECT_EQ(form->waitForm, nullptr);
    EXPECT_TRUE(platform::Form::VisibleOwnedForms(form.get(), nullptr).empty());
}

// Values are read by position as sound, hover help, changes on the map, autosave and online help;
// blank lines and lines starting with // are skipped, any non-zero value counts as on, and a
// malformed value leaves its start value.
TEST_F(MainFormTest, TheOptionsFileIsReadByTheOrderOfItsValues)
{
    const struct {
        const char* name;
        const char* text;  // null: no file
        int sound, hover, changes, autosave, online;
    } cases[] = {
        {"three values", "0\n0\n1\n", 0, 0, 1, 0, 0},
        {"four values", "1\n0\n0\n1\n", 1, 0, 0, 1, 0},
        {"written form with comments and blanks",
         "// sound\n0\n\n// hoverhelp\n1\n   // show percentages\n\n1\n// autosave\n1\n// online help\n1\n", 0, 1, 1, 1, 1},
        {"2 counts as on", "2\n2\n2\n2\n2\n", 1, 1, 1, 1, 1},
        {"no file", nullptr, 1, 1, 0, 0, 0},
        {"a malformed value keeps its start value", "0\nyes\n1\n", 0, 1, 1, 0, 0},
    };
    for (const auto& c : cases) {
        // Removed before each case so that one case's file does not remain for the next.
        fs::remove(folder.Path("options/options.hvx"));
        if (c.text)
            folder.Write("options/options.hvx", c.text);
        auto form = makeForm();
        EXPECT_EQ(form->mapMode, 0);
        form->LoadOptions();
        EXPECT_EQ(form->soundOn, c.sound) << c.name;
        EXPECT_EQ(form->hoverHelpOn, c.hover) << c.name;
        EXPECT_EQ(form->showChangesOnMap, c.changes) << c.name;
        EXPECT_EQ(form->autoSaveOn, c.autosave) << c.name;
        EXPECT_EQ(form->onlineHelpOn, c.online) << c.name;
        // The map mode reads 1 after loading in every case, file or not.
        EXPECT_EQ(form->mapMode, 1) << c.name;
    }
}

// Each character measures 6 pixels, so the cut title is the longest that fits before the close
// button less 20 pixels: with 500 pixels of room, 83 characters fit (498) and 84 would not (504).
TEST_F(MainFormTest, TheTitleIsCutBeforeTheCloseButton)
{
    ScopedTextMeasure measure(6, 13);
    auto form = formInGame();
    ASSERT_TRUE(form->game);
    form->game->scenarioName = std::string(200, 'n');
    form->ShowScenarioTitle();
    const std::string title = form->applicationTitleLabel->Caption();
    const int room = form->closeButton->Left - 20 - form->applicationTitleLabel->Left;
    EXPECT_EQ(title.substr(title.size() - 2), "..");
    EXPECT_LE(static_cast<int>(title.size()) * 6, room);
    EXPECT_GT(static_cast<int>(title.size() + 1) * 6, room);
    // Checks that the title starts with the program's text and the scenario's name.
    EXPECT_EQ(title.rfind("Quorvane - Version 1.3.0 - nnn", 0), 0u);
}

// A region picture of another size is fitted to the list's size; the list keeps the first one's.
TEST_F(MainFormTest, ARegionPictureOfAnotherSizeIsFitted)
{
    platform::Bitmap first;
    first.LoadFromFile(folder.Path("scenarios/mini/region_images/nsh.bmp"));
    // Writes a green picture 30 pixels wider and 20 taller than the first region picture.
    Bitmap(first.Width() + 30, first.Height() + 20, 0x00FF00).SaveToFile(folder.Path("scenarios/mini/region_images/smk.bmp"));
    auto form = formInGame();
    ASSERT_TRUE(form->game) << (opener->messages.empty() ? "" : opener->messages[0]);
    EXPECT_EQ(form->regionImages.Width(), first.Width());
    EXPECT_EQ(form->regionImages.Height(), first.Height());
    // The odd-sized picture still takes its place; the count stays one per child plus the root.
    EXPECT_EQ(form->regionImages.Count(), form->game->getRootUnit()->getChildCount() + 1);
}

// Deleting the game clears the pending running mate choice along with its cost.
TEST_F(MainFormTest, ARunningMateChoiceIsForgottenWithItsGame)
{
    auto form = formInGame();
    ASSERT_TRUE(form->game);
    form->runningMatePips = 12;
    form->runningMateEnergy = -3;
    form->runningMateChoiceBy = form->currentPlayer;
    form->DeleteGame();
    EXPECT_EQ(form->runningMatePips, 0);
    EXPECT_EQ(form->runningMateEnergy, 0);
    EXPECT_EQ(form->runningMateChoiceBy, nullptr) << "no pointer into the deleted game";
}

TEST_F(MainFormTest, TheCurrentCandidatesPortraitAndIconAreShown)
{
    auto form = formInGame();
    ASSERT_TRUE(form->game);
    // Every second pixel is sampled; more than three colours means a real picture and not a flat
    // fill.
    for (Control* image : {form->portraitImage, form->pIconImage}) {
        const platform::Bitmap& picture = image->Picture;
        ASSERT_GT(picture.Width(), 0) << image->Name;
        std::set<TColor> colours;
        for (int y = 0; y < picture.Height(); y += 2)
            for (int x = 0; x < picture.Width(); x += 2)
                colours.insert(picture.Pixel(x, y));
        EXPECT_GT(colours.size(), 3u) << image->Name;
    }
    // Its frame is painted after it and leaves it visible.
    form->RedrawScreen();
    const Control& portrait = *form->portraitImage;
    int same = 0;
    for (int y = 10; y < portrait.Height - 10; y += 5)
        for (int x = 10; x < portrait.Width - 10; x += 5)
            same += form->backBuffer.Pixel(portrait.Left + x, portrait.Top + y) == portrait.Picture.Pixel(x, y);
    EXPECT_GT(same, 0);

    // The party icon, drawn larger than its place, is shrunk into it over the title band's panel.
    const Control& icon = *form->pIconImage;
    ASSERT_GT(icon.Picture.Width(), icon.Width);
    int matching = 0;
    int probes = 0;
    for (int y = 1; y < icon.Height; y += 3)
        for (int x = 1; x < icon.Width; x += 3) {
            ++probes;
            const TColor scaled = icon.Picture.Pixel(x * icon.Picture.Width() / icon.Width,
                                                     y * icon.Picture.Height() / icon.Height);
            matching += form->backBuffer.Pixel(icon.Left + x, icon.Top + y) == scaled;
        }
    EXPECT_GT(matching * 10, probes * 8) << matching << " of " << probes;
}
