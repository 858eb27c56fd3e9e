// Saving and loading games and the game menu on the fixture scenario "mini": the round trip of the
// main screen's lines, the refusals that leave the running game as it was, write failures, the
// autosave, the file dialogs and the results of the game menu.

#include <QDir>

#include "game/saves/SavedGameFile.h"
#include "platform/Timer.h"
#include "screens/main/MainFormFixture.h"
#include "screens/setup/HighscoresForm.h"
#include "screens/main/MainMap.h"
#include "screens/toolkit/MessageForm.h"
#include "screens/setup/OptionsForm.h"
#include "screens/setup/StartForm.h"

namespace {

// A file's text as the game reads it: a saved game's decompressed, any other file's as it is.
std::string readText(const std::string& path)
{
    try {
        return readSavedGameFile(path).Text();
    } catch (const SavedGameError&) {
        return {};
    }
}

void writeText(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// The file's lines with line i replaced.
std::string withLine(const std::string& text, int index, const std::string& line)
{
    StringList lines = openSavedGameText(text).Lines();
    lines.at(static_cast<size_t>(index)) = line;
    std::string out;
    for (const auto& l : lines)
        out += l + "\r\n";
    return out;
}

// The game menu gives the scripted result; the high scores and the system box are recorded.
class FilesOpener : public RecordingOpener {
public:
    platform::Form* CreateOptionsForm(TmainForm& owner) override
    {
        return new ScriptedScreen(&owner, [this] {
            log.push_back("menu");
            return menuResult;
        });
    }
    platform::Form* CreateHighscoresForm(TmainForm& owner) override
    {
        return new ScriptedScreen(&owner, [this] {
            log.push_back("high scores");
            return 1;
        });
    }
    void ShowSystemMessage(const std::string& caption, const std::string& text) override
    {
        systemMessages.push_back(caption + ": " + text);
    }
    platform::Form* CreateStrategicForm(TmainForm& owner, TPoliticalUnit*) override
    {
        log.push_back("strategic overview");
        return new ScriptedScreen(&owner, [] { return 1; });
    }
    int menuResult = 1;
    StringList systemMessages;
};

// Answers the platform's file dialogs with the next scripted file (empty: cancel), records each
// request and, as a real dialog may, moves the working directory.
class ScriptedDialogs {
public:
    ScriptedDialogs()
    {
        previous_ = platform::SetFileDialogScript([this](const platform::FileDialogRequest& request) {
            requests.push_back(request);
            QDir::setCurrent(QDir::tempPath());
            std::optional<std::string> answer;
            if (!answers.empty()) {
                if (!answers.front().empty())
                    answer = answers.front();
                answers.erase(answers.begin());
            }
            return answer;
        });
    }
    ~ScriptedDialogs() { platform::SetFileDialogScript(previous_); }

    StringList answers;
    std::vector<platform::FileDialogRequest> requests;

private:
    platform::FileDialogScript previous_;
};

class MainFormFilesTest : public ::testing::Test {
protected:
    MainFormFilesTest() : workingFolder(QDir::currentPath().toStdString())
    {
        platform::SetDesktopSizeOverride(QSize(1024, 768));
        fs::create_directories(folder.Path("savegames"));
    }
    ~MainFormFilesTest() override
    {
        platform::SetDesktopSizeOverride(std::nullopt);
        setSavedGameWriteFault(nullptr);
        EXPECT_EQ(QDir::currentPath().toStdString(), workingFolder) << "no command moves the working directory";
        QDir::setCurrent(QString::fromStdString(workingFolder));
    }

    std::unique_ptr<TmainForm> formInGame()
    {
        auto recorder = std::make_unique<FilesOpener>();
        opener = recorder.get();
        auto form = std::make_unique<TmainForm>(std::move(recorder));
        form->seedRandom = [] { StartRandomAt(7); };
        form->EnsureCreated();
        opener->startResults = {1};
        form->FormShow();
        clearRecords();
        return form;
    }
    void clearRecords()
    {
        opener->log.clear();
        opener->messages.clear();
        opener->questions.clear();
        opener->systemMessages.clear();
    }
    // Saves through the game menu's "save as" under the name.
    void saveAs(TmainForm& form, const std::string& name)
    {
        dialogs.answers = {folder.Path("savegames/" + name)};
        opener->menuResult = ToptionsForm::SaveGame;
        form.optionsButtonClick();
    }
    // The text the game saves as now (the comparison of the running game before and after).
    std::string savedText(TmainForm& form)
    {
        const std::string path = folder.Path("savegames/probe.sav");
        form.SaveGame(path, true);
        return readText(path);
    }
    bool load(TmainForm& form, const std::string& path)
    {
        dialogs.answers = {path};
        return form.LoadGame();
    }

    std::string workingFolder;
    ProgramFolder folder;
    ScriptedDialogs dialogs;
    FilesOpener* opener = nullptr;
};

}  // namespace

// Every header field comes back from the file, over the options the program had; the shown
// party and the selected unit by name; the loaded game saves byte for byte as the file it came
// from, and the player goes on in the same turn with no start-of-turn screens.
TEST_F(MainFormFilesTest, ASavedGameLoadsBackWithEveryHeaderFieldAndSavesTheSame)
{
    auto form = formInGame();
    TPoliticalUnit* region = form->game->getRootUnit()->GetChild(1);
    const std::string regionName = region->name;
    form->selectedUnit = region;
    form->SetOptions({0, 0, 1, true, true});
    form->graphMode = 1;
    form->partyRowOffset = 4;
    form->viewingMode = 3;
    form->Map().hareNiemeyer = 1;
    form->Map().thirdSwitch = 1;
    form->savedValueA = 7;
    form->savedValueB = 9;
    const SavedGameHeader saved = form->MakeSavedGameHeader();
    const int issueCount = form->issueImages.Count();
    ASSERT_GT(issueCount, 0);
    const std::string partyId = form->primaryParty->id;
    saveAs(*form, "round.sav");
    EXPECT_EQ(opener->messages, StringList{"Game saved."});
    const std::string text = readText(folder.Path("savegames/round.sav"));
    ASSERT_EQ(text.rfind("1.3.0\r\n", 0), 0u);

    // Everything set otherwise, then the load.
    form->SetOptions({1, 1, 0, false, false});
    form->graphMode = 0;
    form->partyRowOffset = 0;
    form->viewingMode = 0;
    form->Map().hareNiemeyer = 0;
    form->Map().thirdSwitch = 0;
    form->savedValueA = 1;
    form->savedValueB = 0;
    form->selectedUnit = form->game->getRootUnit();
    form->twoPartyPreferred = 1;
    form->activityMode = 1;
    const TGameXml* before = form->game.get();
    clearRecords();
    form->ClearPendingCalls();
    ASSERT_TRUE(load(*form, folder.Path("savegames/round.sav")));

    EXPECT_NE(form->game.get(), before);
    EXPECT_EQ(form->scenarioData, nullptr) << "a loaded game keeps no scenario documents";
    EXPECT_EQ(form->Options(), (ProgramOptions{0, 0, 1, true, true}));
    EXPECT_EQ(form->graphMode, 1);
    EXPECT_EQ(form->partyRowOffset, 4);
    EXPECT_EQ(form->viewingMode, 3);
    EXPECT_EQ(form->Map().hareNiemeyer, 1);
    EXPECT_EQ(form->Map().thirdSwitch, 1);
    EXPECT_EQ(form->savedValueA, 7);
    EXPECT_EQ(form->savedValueB, 9);
    ASSERT_NE(form->primaryParty, nullptr);
    EXPECT_EQ(form->primaryParty->id, partyId);
    ASSERT_NE(form->selectedUnit, nullptr);
    EXPECT_EQ(form->selectedUnit->name, regionName);
    EXPECT_EQ(form->selectedUnit->GetParent(), form->game->getRootUnit()) << "a unit of the loaded game";
    EXPECT_EQ(form->twoPartyPreferred, 0);
    EXPECT_EQ(form->activityMode, 0);
    EXPECT_EQ(form->currentPlayer, form->game->getCurrentPlayer());
    EXPECT_EQ(form->waitForm, nullptr);
    EXPECT_EQ(form->MakeSavedGameHeader().scenarioFolder, saved.scenarioFolder);
    EXPECT_EQ(form->issueImages.Count(), issueCount);
    EXPECT_EQ(form->regionImages.Count(), form->game->getRootUnit()->getChildCount() + 1);
    EXPECT_EQ(form->RegionImageIndex(form->game->getRootUnit()), form->game->getRootUnit()->getChildCount());
    EXPECT_GT(form->mapBitmap.Width(), 0);
    EXPECT_TRUE(contains(form->PendingCalls(), "EnterMainScreen"));
    EXPECT_FALSE(contains(form->PendingCalls(), "StartPlayerTurn")) << "no start-of-turn screens";
    EXPECT_TRUE(opener->messages.empty());
    EXPECT_TRUE(opener->systemMessages.empty());

    EXPECT_EQ(savedText(*form), text);
}

TEST_F(MainFormFilesTest, ATimedGameLoadsWithTheFullTimeOfATurn)
{
    auto form = formInGame();
    form->timedGame = 1;
    form->secondsPerTurn = 90;
    form->secondsLeft = 10;
    form->SaveGame(folder.Path("savegames/timed.sav"), true);
    form->timedGame = 0;
    form->secondsPerTurn = 0;
    ASSERT_TRUE(load(*form, folder.Path("savegames/timed.sav")));
    EXPECT_EQ(form->timedGame, 1);
    EXPECT_EQ(form->secondsPerTurn, 90);
    EXPECT_EQ(form->secondsLeft, 90);
    EXPECT_TRUE(form->TurnTimer().Enabled());
    EXPECT_EQ(form->TimeRemainingLabel->Caption(), "Time remaining : 01:30");
}

// The dialog cancelled, or No to the version question: nothing changes. Yes loads.
TEST_F(MainFormFilesTest, CancellingOrRefusingAnotherVersionChangesNothing)
{
    auto form = formInGame();
    form->SaveGame(folder.Path("savegames/old.sav"), true);
    writeText(folder.Path("savegames/old.sav"), withLine(readText(folder.Path("savegames/old.sav")), 0, "1.2.0"));
    const TGameXml* running = form->game.get();
    const std::string text = savedText(*form);

    dialogs.answers = {""};
    EXPECT_FALSE(form->LoadGame());
    ASSERT_EQ(dialogs.requests.size(), 1u);
    EXPECT_EQ(dialogs.requests[0].title, "Load Game");
    EXPECT_FALSE(dialogs.requests[0].save);
    EXPECT_EQ(dialogs.requests[0].filter, "Saved games (*.sav)");
    EXPECT_EQ(dialogs.requests[0].folder, platform::ResolveDataPath("savegames"));

    opener->answerYes = false;
    EXPECT_FALSE(load(*form, folder.Path("savegames/old.sav")));
    ASSERT_EQ(opener->questions.size(), 1u);
    EXPECT_EQ(opener->questions[0],
              "Saved game version is not same as current game version. If you load saved game, you may experience "
              "instability playing the loaded game. Do you wish to continue?");
    EXPECT_EQ(form->game.get(), running);
    EXPECT_EQ(savedText(*form), text);
    EXPECT_EQ(form->waitForm, nullptr);

    opener->answerYes = true;
    EXPECT_TRUE(load(*form, folder.Path("savegames/old.sav")));
    EXPECT_NE(form->game.get(), running);
}

// The load and save-as dialogs list the saved games; what interrupted saves left there goes first.
TEST_F(MainFormFilesTest, TheDialogsListTheSavedGamesWithoutWhatInterruptedSavesLeft)
{
    auto form = formInGame();
    for (int menuResult : {ToptionsForm::LoadGame, ToptionsForm::SaveGame}) {
        const std::string left = folder.Path("savegames/.savegame-Left01");
        writeText(left, "half a save");
        dialogs.answers = {""};
        opener->menuResult = menuResult;
        form->optionsButtonClick();
        EXPECT_FALSE(fs::exists(left)) << "menu result " << menuResult;
    }
}

// A file that cannot be read or taken apart, or whose scenario lacks a picture, shows its message
// and leaves the running game, the main screen's fields and the options as they were.
TEST_F(MainFormFilesTest, AFileThatCannotBeLoadedLeavesTheRunningGame)
{
    auto form = formInGame();
    form->SaveGame(folder.Path("savegames/good.sav"), true);
    const std::string good = readText(folder.Path("savegames/good.sav"));
    // A copy of the scenario without its map.
    fs::copy(folder.Path("scenarios/mini"), folder.Path("scenarios/nomap"), fs::copy_options::recursive);
    fs::remove(folder.Path("scenarios/nomap/map.bmp"));
    fs::copy(folder.Path("scenarios/mini"), folder.Path("scenarios/noissue"), fs::copy_options::recursive);
    fs::remove(folder.Path("scenarios/noissue/issue_images/iloc.bmp"));
    fs::copy(folder.Path("scenarios/mini"), folder.Path("scenarios/noregion"), fs::copy_options::recursive);
    fs::remove(folder.Path("scenarios/noregion/region_images/nsh.bmp"));

    const std::string readError = "File Error: Unable to read from specified save game file.";
    const struct {
        const char* name;
        std::string text;  // empty: no file at all
        const char* systemMessage;
        const char* messageNames;
    } cases[] = {
        {"no such file", "", readError.c_str(), nullptr},
        {"truncated body", good.substr(0, good.size() / 2), readError.c_str(), nullptr},
        {"folder line going up", withLine(good, 1, ".."), readError.c_str(), nullptr},
        {"picture folder outside", withLine(good, 2, "../graphics/"), readError.c_str(), nullptr},
        {"missing map picture", withLine(good, 1, "nomap"), nullptr, "map.bmp"},
        {"missing issue picture", withLine(good, 1, "noissue"), nullptr, "iloc.bmp"},
        {"missing region picture", withLine(good, 1, "noregion"), nullptr, "nsh.bmp"},
    };
    form->selectedUnit = form->game->getRootUnit()->GetChild(0);
    form->SetOptions({0, 1, 1, false, true});
    const TGameXml* running = form->game.get();
    const std::string text = savedText(*form);
    const SavedGameHeader header = form->MakeSavedGameHeader();
    const int issueCount = form->issueImages.Count();
    for (const auto& c : cases) {
        clearRecords();
        const std::string path = folder.Path(std::string("savegames/") + c.name + ".sav");
        if (!c.text.empty())
            writeText(path, c.text);
        EXPECT_FALSE(load(*form, path)) << c.name;
        EXPECT_EQ(opener->systemMessages, c.systemMessage ? StringList{c.systemMessage} : StringList{}) << c.name;
        if (c.messageNames) {
            ASSERT_EQ(opener->messages.size(), 1u) << c.name;
            EXPECT_NE(opener->messages[0].find(c.messageNames), std::string::npos) << opener->messages[0];
        } else {
            EXPECT_TRUE(opener->messages.empty()) << c.name;
        }
        EXPECT_EQ(form->game.get(), running) << c.name;
        EXPECT_EQ(form->waitForm, nullptr) << c.name;
        EXPECT_EQ(form->Options(), (ProgramOptions{0, 1, 1, false, true})) << c.name;
        EXPECT_EQ(form->MakeSavedGameHeader().selectedUnit, header.selectedUnit) << c.name;
        EXPECT_EQ(form->scenarioFolder, "mini") << c.name;
        EXPECT_EQ(form->issueImages.Count(), issueCount) << c.name;
        EXPECT_EQ(form->RegionImageIndex(form->game->getRootUnit()), form->game->getRootUnit()->getChildCount())
            << c.name;
        EXPECT_EQ(savedText(*form), text) << c.name;
    }
}

// A failed write shows its message also when silent and leaves the file there as it was; a
// non-silent save shows the wait box while it writes, a silent one none.
TEST_F(MainFormFilesTest, AWriteFailureIsReportedAndLeavesTheOldFile)
{
    auto form = formInGame();
    const std::string path = folder.Path("savegames/kept.sav");
    writeText(path, "an older save");
    static TmainForm* watched = nullptr;
    static StringList boxLines;
    static bool boxShown = false;
    watched = form.get();
    setSavedGameWriteFault([] {
        boxShown = watched->savingForm && watched->savingForm->isVisible();
        boxLines = watched->savingForm ? watched->savingForm->Lines() : StringList{};
        return true;
    });
    for (bool silent : {false, true}) {
        clearRecords();
        boxShown = false;
        form->SaveGame(path, silent);
        EXPECT_EQ(opener->messages, StringList{"Unable to write to specified save game file."}) << silent;
        EXPECT_EQ(readText(path), "an older save") << silent;
        EXPECT_EQ(boxShown, !silent);
        if (!silent) {
            EXPECT_EQ(boxLines, StringList{"Saving game ... Please wait."});
        }
        EXPECT_EQ(form->savingForm, nullptr);
    }
    setSavedGameWriteFault(nullptr);

    // No folder to save in: the same message, from the autosave too.
    fs::remove_all(folder.Path("savegames"));
    clearRecords();
    form->autoSaveOn = 1;
    form->AutoSave();
    EXPECT_EQ(opener->messages, StringList{"Unable to write to specified save game file."});
}

TEST_F(MainFormFilesTest, TheAutosaveIsSilentAndOverwrites)
{
    auto form = formInGame();
    const std::string path = folder.Path("savegames/autosave.sav");
    form->autoSaveOn = 0;
    form->AutoSave();
    EXPECT_FALSE(fs::exists(path));

    writeText(path, "last turn's");
    form->autoSaveOn = 1;
    form->AutoSave();
    EXPECT_TRUE(opener->messages.empty());
    EXPECT_TRUE(opener->questions.empty());
    EXPECT_EQ(readText(path), savedText(*form));

    // At the end of a turn.
    form->doneButtonClick(form->doneButton);
    ASSERT_TRUE(form->game);
    const SavedGameFile file = readSavedGameFile(path);
    EXPECT_EQ(file.version, "1.3.0");
    EXPECT_TRUE(opener->messages.empty());
}

// Saving over a saved game under its name typed without the extension: the file that will be
// written is asked about. No goes back to the dialog (here cancelled) and keeps the file; Yes
// replaces it. A name the dialog gave with the extension it has asked about itself.
TEST_F(MainFormFilesTest, SavingOverAGameTypedWithoutItsExtensionAsksFirst)
{
    const std::string question = "turn2.sav already exists. Do you want to replace it?";
    const struct {
        const char* answer;  // what the dialog gives
        bool yes;
        StringList questions;
        bool replaced;
    } cases[] = {
        {"turn2", false, {question}, false},
        {"turn2", true, {question}, true},
        {"turn2.sav", false, {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.answer) + (c.yes ? ", yes" : ", no"));
        auto form = formInGame();
        const std::string path = folder.Path("savegames/turn2.sav");
        writeText(path, "an older save");
        dialogs.requests.clear();
        dialogs.answers = {folder.Path(std::string("savegames/") + c.answer), ""};
        opener->answerYes = c.yes;
        opener->menuResult = ToptionsForm::SaveGame;
        form->optionsButtonClick();
        EXPECT_EQ(opener->questions, c.questions);
        EXPECT_EQ(readText(path) != "an older save", c.replaced);
        EXPECT_EQ(opener->messages, c.replaced ? StringList{"Game saved."} : StringList{});
        // After No the dialog comes again, proposing the file asked about.
        ASSERT_EQ(dialogs.requests.size(), c.replaced ? 1u : 2u);
        if (!c.replaced) {
            EXPECT_EQ(dialogs.requests[1].folder, path);
        }
    }
}

// The game menu: each result does its one thing, the others nothing.
TEST_F(MainFormFilesTest, TheGameMenuCarriesOutItsResult)
{
    {
        auto form = formInGame();
        form->show();
        opener->menuResult = ToptionsForm::Quit;
        form->optionsButtonClick();
        EXPECT_FALSE(form->game);
        EXPECT_FALSE(form->isVisible());
        EXPECT_TRUE(opener->questions.empty());
    }
    {
        auto form = formInGame();
        const TGameXml* running = form->game.get();
        opener->menuResult = ToptionsForm::NewGame;
        opener->startResults = {1};
        form->optionsButtonClick();
        EXPECT_EQ(opener->log, (StringList{"menu", "start forms", "start 1"}));
        ASSERT_TRUE(form->game);
        EXPECT_NE(form->game.get(), running);
    }
    {
        auto form = formInGame();
        form->SaveGame(folder.Path("savegames/menu.sav"), true);
        const TGameXml* running = form->game.get();
        dialogs.answers = {folder.Path("savegames/menu.sav")};
        opener->menuResult = ToptionsForm::LoadGame;
        form->optionsButtonClick();
        EXPECT_NE(form->game.get(), running);
    }
    {
        auto form = formInGame();
        dialogs.requests.clear();
        dialogs.answers = {folder.Path("savegames/mine")};
        opener->menuResult = ToptionsForm::SaveGame;
        form->optionsButtonClick();
        ASSERT_EQ(dialogs.requests.size(), 1u);
        EXPECT_TRUE(dialogs.requests[0].save);
        EXPECT_EQ(dialogs.requests[0].title, "Save Game As");
        EXPECT_EQ(dialogs.requests[0].filter, "Saved games (*.sav)");
        EXPECT_EQ(dialogs.requests[0].folder, platform::ResolveDataPath("savegames") + "/quorvane.sav");
        EXPECT_TRUE(fs::exists(folder.Path("savegames/mine.sav"))) << "the default extension";
        EXPECT_EQ(opener->messages, StringList{"Game saved."});

        // Cancelled: nothing written, nothing said.
        clearRecords();
        dialogs.answers = {""};
        form->optionsButtonClick();
        EXPECT_TRUE(opener->messages.empty());
    }
    {
        auto form = formInGame();
        opener->menuResult = ToptionsForm::HighScores;
        form->optionsButtonClick();
        EXPECT_EQ(opener->log, (StringList{"menu", "high scores"}));
    }
    for (int result : {int{ToptionsForm::Done}, 6, 7, 9}) {
        auto form = formInGame();
        const TGameXml* running = form->game.get();
        dialogs.requests.clear();
        opener->menuResult = result;
        form->optionsButtonClick();
        EXPECT_EQ(opener->log, StringList{"menu"}) << result;
        EXPECT_EQ(form->game.get(), running) << result;
        EXPECT_TRUE(dialogs.requests.empty()) << result;
        EXPECT_TRUE(opener->messages.empty()) << result;
    }
}

// The program's own opener makes the real game menu and high-score screens over the main screen.
TEST_F(MainFormFilesTest, TheOpenerMakesTheGameMenuAndTheHighScores)
{
    TmainForm form(std::make_unique<ScreenOpener>());
    form.EnsureCreated();
    ScreenOpener& opener = form.Opener();
    platform::Form* menu = opener.CreateOptionsForm(form);
    platform::Form* scores = opener.CreateHighscoresForm(form);
    EXPECT_NE(dynamic_cast<ToptionsForm*>(menu), nullptr);
    EXPECT_NE(dynamic_cast<ThighscoresForm*>(scores), nullptr);
    EXPECT_EQ(menu->Owner(), &form);
    EXPECT_EQ(scores->Owner(), &form);
    platform::Form::DeleteForm(menu);
    platform::Form::DeleteForm(scores);
}

// The start screen's load command loads with no game running; entering the loaded game then
// closes the start forms. The game was saved with the player's home region selected: entering
// the main screen clicks that region again, which selects it and opens nothing.
TEST_F(MainFormFilesTest, TheStartScreensLoadCommandLoadsWithNoGameRunning)
{
    TPoliticalUnit* saved = nullptr;
    std::string savedName;
    {
        auto running = formInGame();
        saved = running->game->getRootUnit()->FindChildByName(running->currentPlayer->leader->homeUnit);
        ASSERT_NE(saved, nullptr);
        savedName = saved->name;
        running->selectedUnit = saved;
        running->SaveGame(folder.Path("savegames/start.sav"), true);
    }
    auto recorder = std::make_unique<FilesOpener>();
    opener = recorder.get();
    TmainForm form(std::move(recorder));
    form.EnsureCreated();
    form.CreateStartForms();
    dialogs.answers = {folder.Path("savegames/start.sav")};
    EXPECT_TRUE(form.StartLinks().LoadGame());
    ASSERT_TRUE(form.game);
    EXPECT_EQ(form.currentPlayer, form.game->getCurrentPlayer());
    EXPECT_EQ(form.scenarioFolder, "mini");
    EXPECT_NE(form.startForm, nullptr) << "the start screen ends itself with its result";
    form.EnterLoadedGame();
    EXPECT_EQ(form.startForm, nullptr);
    ASSERT_NE(form.selectedUnit, nullptr);
    EXPECT_EQ(form.selectedUnit->name, savedName) << "the player goes on where the game was saved";
    EXPECT_FALSE(contains(opener->log, "strategic overview"));
    EXPECT_TRUE(opener->messages.empty());
    EXPECT_TRUE(opener->systemMessages.empty());
}
