// The start flow as the program runs it: the opener's real screens, the links the main screen
// hands the start screen, and a new game set up through the scenario and player selection.

#include <QTimer>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "screens/setup/IntroForm.h"
#include "screens/main/MainFormFixture.h"
#include "screens/setup/SelectPlayerForm.h"
#include "screens/setup/SelectScenarioForm.h"
#include "screens/setup/StartForm.h"

namespace {

// The recording opener with the program's own selection screens; the start screen's stand-in
// opens the scenario selection through the main screen's link, and the selection screens are
// driven by `script` once shown.
class SelectionOpener : public RecordingOpener {
public:
    SelectionOpener()
    {
        setup = [this](TmainForm& owner, int) { selectionResults.push_back(owner.StartLinks().ShowScenarioSelection()); };
    }
    platform::Form* CreateSelectScenarioForm(TmainForm& owner) override
    {
        return ScreenOpener::CreateSelectScenarioForm(owner);
    }
    platform::Form* CreateSelectPlayerForm(TmainForm& owner) override
    {
        return ScreenOpener::CreateSelectPlayerForm(owner);
    }
    int ShowModal(platform::Form& screen) override
    {
        if (auto* selection = dynamic_cast<TselectScenarioForm*>(&screen))
            QTimer::singleShot(0, selection, [this, selection] { script(*selection); });
        return ScreenOpener::ShowModal(screen);
    }

    std::function<void(TselectScenarioForm&)> script;
    std::vector<int> selectionResults;
};

std::string readWhole(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class StartFlowTest : public ::testing::Test {
protected:
    StartFlowTest() { platform::SetDesktopSizeOverride(QSize(1024, 768)); }
    ~StartFlowTest() override { platform::SetDesktopSizeOverride(std::nullopt); }

    ProgramFolder folder;
};

}  // namespace

TEST_F(StartFlowTest, TheOpenerGivesTheProgramsScreensWiredToTheMainScreen)
{
    TmainForm form(std::make_unique<RecordingOpener>());
    form.EnsureCreated();
    ScreenOpener opener;

    platform::Form* intro = opener.CreateIntroForm(form);
    EXPECT_NE(dynamic_cast<TintroForm*>(intro), nullptr);
    EXPECT_EQ(intro->Owner(), &form);
    platform::Form::DeleteForm(intro);

    // The scenario selection runs the player selection made before it.
    form.selectPlayerForm = opener.CreateSelectPlayerForm(form);
    form.selectScenarioForm = opener.CreateSelectScenarioForm(form);
    form.startForm = opener.CreateStartForm(form);
    EXPECT_NE(dynamic_cast<TselectPlayerForm*>(form.selectPlayerForm), nullptr);
    auto* selection = dynamic_cast<TselectScenarioForm*>(form.selectScenarioForm);
    ASSERT_NE(selection, nullptr);
    EXPECT_NE(dynamic_cast<TstartForm*>(form.startForm), nullptr);
    for (platform::Form* screen : {form.selectPlayerForm, form.selectScenarioForm, form.startForm})
        EXPECT_EQ(screen->Owner(), &form);
    // The picture folder the selection chooses becomes the main screen's.
    ASSERT_TRUE(selection->OnPictureFolderChosen);
    selection->OnPictureFolderChosen("graphics/scenario-specific/other/");
    EXPECT_EQ(form.panelPicturePrefix, "graphics/scenario-specific/other/");
    form.DeleteStartForms();

    // Without the player selection there is nothing for the scenario selection to run.
    EXPECT_THROW(opener.CreateSelectScenarioForm(form), std::logic_error);
}

TEST_F(StartFlowTest, TheStartScreensLinksLeadToTheMainScreen)
{
    auto recorder = std::make_unique<RecordingOpener>();
    RecordingOpener& opener = *recorder;
    TmainForm form(std::move(recorder));
    form.EnsureCreated();
    const StartScreenLinks links = form.StartLinks();
    EXPECT_EQ(links.options, static_cast<OptionsStore*>(&form));
    EXPECT_TRUE(links.FirstStart());
    form.firstStart = 0;
    EXPECT_FALSE(links.FirstStart());
    // No selection screen while the start screen is not running: cancelled.
    EXPECT_EQ(links.ShowScenarioSelection(), 2);
    form.CreateStartForms();
    EXPECT_EQ(links.ShowScenarioSelection(), 2);  // the fake selection cancels
    form.DeleteStartForms();
    // The load command asks for a file (cancelled here); help shows its note.
    StringList dialogs;
    const auto previous = platform::SetFileDialogScript([&](const platform::FileDialogRequest& request) {
        dialogs.push_back(request.title);
        return std::optional<std::string>();
    });
    EXPECT_FALSE(links.LoadGame());
    platform::SetFileDialogScript(previous);
    EXPECT_EQ(dialogs, StringList{"Load Game"});
    links.ShowHelpTopic("");
    EXPECT_EQ(opener.messages, StringList{"You will now go to the latest online help through your default web-browser."});
}

TEST_F(StartFlowTest, TheMainScreenKeepsTheOptionsTheOptionsScreenSets)
{
    TmainForm form(std::make_unique<RecordingOpener>());
    EXPECT_EQ(form.Options(), ProgramOptions{});
    form.SetOptions({2, 0, 3, true, true});
    EXPECT_EQ(form.soundOn, 1);
    EXPECT_EQ(form.hoverHelpOn, 0);
    EXPECT_EQ(form.showChangesOnMap, 1);
    EXPECT_EQ(form.autoSaveOn, 1);
    EXPECT_EQ(form.onlineHelpOn, 1);
    EXPECT_EQ(form.Options(), (ProgramOptions{1, 0, 1, true, true}));
    EXPECT_TRUE(form.SoundOn());
    EXPECT_FALSE(form.HoverHelpOn());

    // Switching the sound off stops the sound that loops on.
    ScopedRecordingSound sound(-1);
    platform::PlaySoundFile("sounds/drum_roll_heavy.wav", platform::SoundAsync | platform::SoundLoop, form.SoundOn());
    form.SetOptions({0, 0, 1, true, true});
    EXPECT_EQ(*sound.log, (EventLog{"play drum_roll_heavy.wav loop", "stop"}));
    EXPECT_FALSE(platform::CurrentSoundBackend().IsPlaying());
}

// New game: the second scenario of the list chosen, both parties' leaders confirmed; the main
// screen takes the selection's documents and folder and builds the game on that scenario.
TEST_F(StartFlowTest, ANewGameThroughTheSelectionScreensOpensTheMainScreenOnTheChosenScenario)
{
    fs::copy(folder.Path("scenarios/mini"), folder.Path("scenarios/other"), fs::copy_options::recursive);
    std::string scenario = readWhole(folder.Path("scenarios/other/scenario.xml"));
    const std::string name = "Mini Test Scenario";
    scenario.replace(scenario.find(name), name.size(), "Other Test Scenario");
    folder.Write("scenarios/other/scenario.xml", scenario);
    folder.Write("scenarios/scenarios.txt", "mini\nother\n");

    auto recorder = std::make_unique<SelectionOpener>();
    SelectionOpener* opener = recorder.get();
    TmainForm form(std::move(recorder));
    form.seedRandom = [] { StartRandomAt(7); };
    form.EnsureCreated();
    StringList selectionMessages;
    int playerResult = 0;
    opener->script = [&](TselectScenarioForm& selection) {
        selection.ShowMessage = [&](const std::string& text) { selectionMessages.push_back(text); };
        selection.PickFromList = [](const std::string&, const std::string&, const StringList& items) {
            return items.size() == 2 ? 1 : -1;
        };
        selection.loadScenarioButtonClick();
        EXPECT_EQ(selection.ScenarioFolderName(), "other");
        auto* player = dynamic_cast<TselectPlayerForm*>(form.selectPlayerForm);
        ASSERT_NE(player, nullptr);
        QTimer::singleShot(0, player, [player, &playerResult] {
            player->okButtonClick();  // the human party's first leader
            player->okButtonClick();  // the computer party's
            playerResult = player->modalResult();
        });
        selection.okButtonClick();
    };
    opener->startResults = {1};
    form.FormShow();

    EXPECT_TRUE(selectionMessages.empty()) << selectionMessages.front();
    // The first turn's own notices (public funding) may follow; no error came before the game.
    for (const std::string& message : opener->messages)
        EXPECT_EQ(message.find("rror"), std::string::npos) << message;
    EXPECT_EQ(playerResult, 1);
    EXPECT_EQ(opener->selectionResults, std::vector<int>{1});
    ASSERT_TRUE(form.game);
    EXPECT_EQ(form.scenarioFolder, "other");
    EXPECT_EQ(form.game->scenarioName, "Other Test Scenario");
    EXPECT_EQ(form.panelPicturePrefix, TselectScenarioForm::DefaultPictureFolder);
    ASSERT_NE(form.scenarioData, nullptr);
    const TXmlNode* parties = form.scenarioData->PartiesRoot();
    EXPECT_EQ(GetPartyStatus(*parties->GetChild(0)), "human");
    EXPECT_EQ(GetPartyStatus(*parties->GetChild(1)), "computer");
    // The three start forms are gone; the documents stay with the game.
    EXPECT_EQ(form.startForm, nullptr);
    EXPECT_EQ(form.selectScenarioForm, nullptr);
    EXPECT_EQ(form.selectPlayerForm, nullptr);
    EXPECT_EQ(turnCalls(form), (StringList{"EnterMainScreen", "StartPlayerTurn", "StartTurnTimer"}));
    EXPECT_EQ(form.width(), 800);
}

// A start screen that reports a new game while the selection holds no documents (its scenario
// failed to load) builds nothing and runs again.
TEST_F(StartFlowTest, ANewGameWithoutDocumentsBringsTheStartScreenBack)
{
    auto recorder = std::make_unique<SelectionOpener>();
    SelectionOpener* opener = recorder.get();
    opener->setup = [](TmainForm&, int) {};
    TmainForm form(std::move(recorder));
    form.EnsureCreated();
    opener->startResults = {1, 2};
    form.FormShow();
    EXPECT_EQ(form.game, nullptr);
    EXPECT_EQ(opener->log, (StringList{"intro", "start forms", "start 1", "start 2"}));
    EXPECT_EQ(form.startForm, nullptr);
}
