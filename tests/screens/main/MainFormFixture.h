#pragma once
// The main screen's test fixture: a temporary program folder with the fixture scenario "mini", a
// recording screen opener and a main screen made from them.

#include <gtest/gtest.h>

#include <QApplication>
#include <QRegion>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "data/units/HQ.h"
#include "data/Leader.h"
#include "data/Party.h"
#include "data/Parties.h"
#include "data/Player.h"
#include "data/units/PoliticalUnit.h"
#include "data/units/PoliticalUnitDescription.h"
#include "data/ViceLeader.h"
#include "game/GameXml.h"
#include "platform/Application.h"
#include "platform/DataRoot.h"
#include "platform/Dialogs.h"
#include "platform/drawing/Regions.h"
#include "platform/ScreenTestSupport.h"
#include "screens/main/MainForm.h"
#include "screens/toolkit/MessageForm.h"
#include "screens/main/ScreenOpener.h"
#include "screens/toolkit/ToolkitShapes.h"
#include "util/Chance.h"
#include "util/Paths.h"
#include "xml/GameSetup.h"
#include "xml/ScenarioData.h"
#include "xml/XmlDom.h"

namespace fs = std::filesystem;


// A temporary program folder: the program's artwork (linked), a copy of the fixture scenario
// listed first in the scenario list, and an options folder. Made the data root while it lives.
class ProgramFolder {
public:
    explicit ProgramFolder(bool withArtwork = true) : previous_(platform::DataRoot())
    {
        if (withArtwork)
            fs::create_directory_symlink(fs::path(QUORVANE_GAME_DIR) / "graphics", fs::path(folder_.Path()) / "graphics");
        fs::create_directories(fs::path(folder_.Path()) / "scenarios");
        fs::copy(fs::path(QUORVANE_TEST_GAME_DIR) / "scenarios" / "mini", fs::path(folder_.Path()) / "scenarios" / "mini",
                 fs::copy_options::recursive);
        folder_.Write("scenarios/scenarios.txt", "mini\n");
        folder_.MakeFolder("options");
        platform::SetDataRoot(folder_.Path());
    }
    ~ProgramFolder() { platform::SetDataRoot(previous_); }
    std::string Path(const std::string& relative) const { return folder_.Path() + "/" + relative; }
    void Write(const std::string& relative, const std::string& text) const { folder_.Write(relative, text); }
    // Replaces a text in one of the scenario's files.
    void Edit(const std::string& file, const std::string& from, const std::string& to) const
    {
        std::ifstream in(Path("scenarios/mini/" + file));
        std::stringstream text;
        text << in.rdbuf();
        std::string s = text.str();
        const auto at = s.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        s.replace(at, from.size(), to);
        std::ofstream(Path("scenarios/mini/" + file)) << s;
    }

private:
    TempFolder folder_;
    std::string previous_;
};

// A screen that ends as soon as it is shown, with the result its action gives.
class ScriptedScreen : public platform::Form {
public:
    ScriptedScreen(platform::Form* owner, std::function<int()> action) : platform::Form(owner), action_(std::move(action))
    {
        resize(1, 1);
    }

protected:
    void onShow() override { setModalResult(action_()); }

private:
    std::function<int()> action_;
};

// What a new game from the selection screens would leave: the fixture scenario's documents with
// the screens' defaults (the first party human, the others by "default_on", each with its first
// leader; spies on, fog of war off), its folder and the default picture folder.
inline void SetUpDefaultScenario(TmainForm& owner)
{
    auto data = std::make_unique<TScenarioData>(platform::ResolveDataPath("scenarios/mini"));
    ASSERT_TRUE(data->IsLoaded());
    LoadSetupDefaults(*data, "mini");
    TGameOptions options;
    options.fogOfWarOn = false;
    WriteGameOptions(*data, options);
    for (int p = 0; p < data->PartiesRoot()->GetChildCount(); ++p)
        if (GetPartyStatus(*data->PartiesRoot()->GetChild(p)) != "off")
            WriteLeaderChoice(*data, p, 0);
    owner.scenarioData = std::move(data);
    owner.scenarioFolder = "mini";
    owner.panelPicturePrefix = "graphics/scenario-specific/default/";
}

// What a list picker showed: its title, prompt and lines, and whether it offered Cancel.
struct PickerShown {
    std::string title;
    std::string prompt;
    StringList items;
    bool cancelAllowed = true;
};

// Records what the main screen opens and answers its questions; the start screen gives the
// scripted results in turn (then exit), each new game or load set up by `setup`.
class RecordingOpener : public ScreenOpener {
public:
    platform::Form* CreateIntroForm(TmainForm& owner) override
    {
        return new ScriptedScreen(&owner, [this] {
            log.push_back("intro");
            return 1;
        });
    }
    platform::Form* CreateStartForm(TmainForm& owner) override
    {
        log.push_back("start forms");
        return new ScriptedScreen(&owner, [this, &owner] {
            const int result = startResults.empty() ? 2 : startResults.front();
            if (!startResults.empty())
                startResults.erase(startResults.begin());
            log.push_back("start " + std::to_string(result));
            if (result == 1 || result == 4)
                setup(owner, result);
            return result;
        });
    }
    // The turn summary closes at once; its own tests drive the real one.
    platform::Form* CreateTurnSummaryForm(TmainForm& owner) override
    {
        return new ScriptedScreen(&owner, [] { return 1; });
    }
    // The players screen closes at once; a running-mate cost is set by the test. Its own tests drive
    // the real one.
    platform::Form* CreatePlayersForm(TmainForm& owner) override
    {
        return new ScriptedScreen(&owner, [] { return 1; });
    }
    // The spin screen of a turn's start closes at once; its own tests drive the real one.
    platform::Form* CreateSpinForm(TmainForm& owner, int) override
    {
        return new ScriptedScreen(&owner, [] { return 1; });
    }
    // The selection screens are only ever shown by the start screen, which the fake above skips.
    platform::Form* CreateSelectScenarioForm(TmainForm& owner) override
    {
        return new ScriptedScreen(&owner, [] { return 2; });
    }
    platform::Form* CreateSelectPlayerForm(TmainForm& owner) override
    {
        return new ScriptedScreen(&owner, [] { return 2; });
    }
    void ShowMessage(const std::string& text, TmainForm&) override { messages.push_back(text); }
    void ShowMessageAt(const std::string& text, TmainForm&, int) override { messages.push_back(text); }
    bool AskYesNo(const std::string& text, TmainForm&) override
    {
        questions.push_back(text);
        return answerYes;
    }

    std::vector<int> startResults;
    std::function<void(TmainForm&, int)> setup = [](TmainForm& owner, int result) {
        SetUpDefaultScenario(owner);
        if (result == 4) {
            // A loaded game: built by loading before the start screen returns.
            owner.game = std::make_unique<TGameXml>(owner.scenarioData.get(), false);
            owner.game->startGame();
            owner.game->nextPlayer();
            owner.selectedUnit = owner.game->getRootUnit();
        }
    };
    StringList log;
    StringList messages;
    StringList questions;
    bool answerYes = false;
};

inline bool contains(const StringList& list, const std::string& text)
{
    return std::find(list.begin(), list.end(), text) != list.end();
}

// The pending operations of the turn cycle, in the order they were called.
inline StringList turnCalls(const TmainForm& form)
{
    StringList calls;
    for (const auto& name : form.PendingCalls())
        if (name == "EnterMainScreen" || name == "StartPlayerTurn" || name == "StartTurnTimer")
            calls.push_back(name);
    return calls;
}

class MainFormTest : public ::testing::Test {
protected:
    MainFormTest() { platform::SetDesktopSizeOverride(QSize(1024, 768)); }
    ~MainFormTest() override { platform::SetDesktopSizeOverride(std::nullopt); }

    // A main screen, created (not shown), with its opener kept for the checks.
    std::unique_ptr<TmainForm> makeForm()
    {
        auto recorder = std::make_unique<RecordingOpener>();
        opener = recorder.get();
        auto form = std::make_unique<TmainForm>(std::move(recorder));
        form->seedRandom = [] { StartRandomAt(7); };
        form->EnsureCreated();
        return form;
    }
    // A main screen in a new game on the fixture scenario.
    std::unique_ptr<TmainForm> formInGame()
    {
        auto form = makeForm();
        opener->startResults = {1};
        form->FormShow();
        return form;
    }

    ProgramFolder folder;
    RecordingOpener* opener = nullptr;
};



