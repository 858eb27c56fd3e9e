// The scenario selection and player selection screens, driven through their handlers on the
// fixture "mini" (three parties: the first two on by default, the third off) in a temporary
// program folder that borrows the generated artwork, and on the shipped scenario.

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "data/Player.h"
#include "game/GameXml.h"
#include "platform/Dialogs.h"
#include "platform/Application.h"
#include "platform/DataRoot.h"
#include "platform/ScreenTestSupport.h"
#include "screens/DemoScreen.h"
#include "screens/setup/SelectPlayerForm.h"
#include "screens/setup/SelectScenarioForm.h"
#include "util/Errors.h"
#include "util/Paths.h"
#include "xml/GameSetup.h"
#include "xml/ScenarioCheck.h"
#include "xml/ScenarioData.h"
#include "xml/XmlDom.h"

namespace fs = std::filesystem;

namespace {

// The fixture scenario from the test tree; tests copy it and edit only the copies.
const std::string kMini = std::string(QUORVANE_TEST_GAME_DIR) + "/scenarios/mini";
// The shipped game folder, whose graphics every temporary root borrows and whose scenario the last
// two tests play.
const std::string kGameFolder = QUORVANE_GAME_DIR;

using Edits = std::vector<std::pair<std::string, std::string>>;

// Read in binary so the edits below match the bytes exactly, line endings included.
std::string readWhole(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Replaces the whole file with the text, byte for byte.
void writeWhole(const fs::path& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// Each edit replaces the first occurrence of its text.
std::string applyEdits(std::string text, const Edits& edits)
{
    // Edits run in order on the text as changed so far, so a later edit can match what an earlier
    // one wrote.
    for (const auto& [from, to] : edits) {
        const size_t at = text.find(from);
        // A text that is not found fails the running test, but the loop goes on and leaves that
        // part unchanged.
        EXPECT_NE(at, std::string::npos) << "edit does not apply: " << from;
        if (at != std::string::npos)
            text.replace(at, from.size(), to);
    }
    return text;
}

std::string childText(const TXmlNode* parent, const std::string& name)
{
    const TXmlNode* child = parent ? parent->GetChildByName(name) : nullptr;
    return child ? child->GetText() : "<none>";
}

// Lists the status of each leader of one party in document order; the party and its leaders
// element must exist.
std::vector<std::string> leaderStatuses(const TScenarioData& data, int party)
{
    std::vector<std::string> statuses;
    const TXmlNode* leaders = data.PartiesRoot()->GetChild(party)->GetChildByName("leaders");
    for (int l = 0; l < leaders->GetChildCount(); ++l)
        statuses.push_back(childText(leaders->GetChild(l), "status"));
    return statuses;
}

// The goal text the player selection shows after its own prefix: "seats " and the goals' seats
// child, e.g. "seats 3"; the second node is not used.
std::string goalText(const TXmlNode& goals, const TXmlNode*) { return "seats " + childText(&goals, "seats"); }

// A program folder in a temporary folder: the generated artwork, and scenario folders copied from
// mini with edits.
class SetupScreensBase : public ::testing::Test {
protected:
    // The desktop size, the graphics link and the exception viewer hold for every test below; the
    // destructor undoes the first and last.
    SetupScreensBase()
    {
        platform::SetDesktopSizeOverride(QSize(1024, 768));
        // A symbolic link, not a copy, puts the shipped graphics under the temporary root so the
        // screens find their artwork by the usual relative path.
        fs::create_directory_symlink(kGameFolder + "/graphics", root.Path() + "/graphics");
        // Errors the screens report through the application's exception viewer land in errors
        // instead of a window, so tests can assert their text; the old viewer is kept for the
        // destructor.
        previousViewer = platform::Application::SetExceptionViewer(
            [this](const std::string& text) { errors.push_back(text); });
        host.graphics.LoadPatterns();
    }
    ~SetupScreensBase() override
    {
        // Restored before the desktop size, the reverse of the order they were set in.
        platform::Application::SetExceptionViewer(previousViewer);
        platform::SetDesktopSizeOverride(std::nullopt);
    }

    // Copies mini as scenarios/<name>, applying edits per document.
    void addScenario(const std::string& name, const std::map<std::string, Edits>& edits = {})
    {
        // overwrite_existing lets a test copy mini again onto a folder an earlier case changed,
        // which restores mini's files; files mini lacks are left in place.
        const fs::path folder = fs::path(root.Path()) / "scenarios" / name;
        fs::create_directories(folder.parent_path());
        fs::copy(kMini, folder, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        // Each file is read from the copy, edited and written back, so an entry with an empty edit
        // list rewrites its file unchanged.
        for (const auto& [file, fileEdits] : edits)
            writeWhole(folder / file, applyEdits(readWhole(folder / file), fileEdits));
    }
    void writeList(const std::string& lines) { writeWhole(fs::path(root.Path()) / "scenarios/scenarios.txt", lines); }

    // A parties document of n copies of mini's first party, all on by default.
    static std::string manyParties(int n)
    {
        // Takes the first party's block from its opening tag through its closing tag and repeats
        // it n times with ids p1..pn and names "Party 1".."Party n"; everything from that block up
        // to "</parties>", the other parties included, is dropped. Example: n = 5 gives five
        // parties, Party 1 to Party 5. Both tags must be in mini's document.
        const std::string text = readWhole(fs::path(kMini) / "parties.xml");
        const size_t begin = text.find("<party id=\"pa\">");
        const size_t end = text.find("</party>", begin) + std::string("</party>").size();
        const std::string party = text.substr(begin, end - begin);
        std::string parties;
        for (int i = 1; i <= n; ++i)
            parties += applyEdits(party, {{"id=\"pa\"", "id=\"p" + std::to_string(i) + "\""},
                                          {"<name>Alpha Party</name>", "<name>Party " + std::to_string(i) + "</name>"}}) +
                       "\n";
        return text.substr(0, begin) + parties + text.substr(text.find("</parties>"));
    }

    ScopedDataRoot root;
    ScopedRecordingSound sound;
    DemoHost host;
    // Texts given to the exception viewer, in order.
    std::vector<std::string> errors;
    std::function<void(const std::string&)> previousViewer;
};

// The scenario screen built on a player screen that its OK opens, recording the messages it shows
// and the picture folder it picks.
class ScenarioSelection : public SetupScreensBase {
protected:
    ScenarioSelection()
    {
        scenario.ShowMessage = [this](const std::string& text) { messages.push_back(text); };
        scenario.OnPictureFolderChosen = [this](const std::string& folder) { pictureFolder = folder; };
    }

    // processEvents lets work queued while showing run before the test looks at the screen.
    void show()
    {
        scenario.showForm();
        QApplication::processEvents();
    }
    // Runs the commands inside the player selection's modal loop once OK has opened it.
    void duringPlayerSelection(std::function<void()> act) { QTimer::singleShot(0, &player, std::move(act)); }
    // Calls the control's click handler directly, as many times as asked, with no mouse event.
    int click(Control* button, int times = 1)
    {
        for (int i = 0; i < times; ++i)
            button->OnClick(button);
        return 0;
    }
    const TXmlNode* scenarioRoot() const { return scenario.ScenarioData()->ScenarioRoot(); }
    std::string status(int party) const
    {
        return childText(scenario.ScenarioData()->PartiesRoot()->GetChild(party), "status");
    }

    // Declared before scenario, which takes it by reference: members are built in declaration
    // order and destroyed in reverse, so player outlives scenario.
    TselectPlayerForm player{host, nullptr, goalText};
    TselectScenarioForm scenario{host, nullptr, player};
    std::vector<std::string> messages;
    std::string pictureFolder;
};

}  // namespace

TEST_F(ScenarioSelection, ShowingLoadsTheFirstScenarioOfTheListWithItsDefaults)
{
    // The list's first entry is loaded on showing, whatever other folders exist.
    addScenario("mini");
    addScenario("other");
    writeList("mini\nother\n");
    show();
    ASSERT_NE(scenario.ScenarioData(), nullptr);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(scenario.ScenarioFolderName(), "mini");
    // The scenario path is written into the scenario document with a backslash and a capital S.
    EXPECT_EQ(childText(scenarioRoot(), "scenariopath"), "Scenarios\\mini");
    EXPECT_EQ(scenario.scenarioNameLabel->Caption(), "Mini Test Scenario");
    // Mini's defaults: first party human, second computer, third off, so one human, one computer
    // and two active parties.
    EXPECT_EQ((std::vector<std::string>{status(0), status(1), status(2)}),
              (std::vector<std::string>{"human", "computer", "off"}));
    EXPECT_EQ(scenario.Counts().humans, 1);
    EXPECT_EQ(scenario.Counts().computers, 1);
    EXPECT_EQ(scenario.Counts().activeParties, 2);
    EXPECT_EQ(pictureFolder, "graphics/scenario-specific/default/");
    EXPECT_EQ(scenario.PartyPictures().Count(), 3);
    // The typing of the introduction starts with the screen.
    EXPECT_TRUE(scenario.BlurbTimer().Enabled());
    EXPECT_EQ(scenario.computerDifficultyLevelLabel->Caption(), "Medium");
    // Only the current level's button shows; the switches not offered here never do.
    EXPECT_FALSE(scenario.computerDifficultyMediumButton->Hidden());
    EXPECT_TRUE(scenario.computerDifficultyEasyButton->Hidden());
    EXPECT_TRUE(scenario.computerDifficultyHardButton->Hidden());
    for (Control* hidden : {scenario.primariesButton, scenario.economyButton, scenario.dynamismButton,
                            scenario.omniscientButton, scenario.LeaderInfoButton[0]})
        EXPECT_TRUE(hidden->Hidden()) << hidden->Name;

    // The typed introduction: a tick reveals one more character; the whole text stops the timer.
    scenario.scenarioBlurbTimerTimer();
    EXPECT_EQ(scenario.RevealedCharacters(), 1);
    // The 200-tick bound only keeps a timer that never stops from looping forever; the
    // 29-character introduction ends long before.
    for (int i = 0; i < 200 && scenario.BlurbTimer().Enabled(); ++i)
        scenario.scenarioBlurbTimerTimer();
    EXPECT_FALSE(scenario.BlurbTimer().Enabled());
    EXPECT_EQ(scenario.RevealedCharacters(), static_cast<int>(std::string("A small federation for tests.").size()));
}

TEST_F(ScenarioSelection, FivePartiesPageByFour)
{
    // The empty edit list only copies; the document is then replaced by five copies of the first
    // party, all on.
    addScenario("mini", {{"parties.xml", {}}});
    writeWhole(fs::path(root.Path()) / "scenarios/mini/parties.xml", manyParties(5));
    writeList("mini\n");
    show();
    // Four slots per page: the first page shows parties 1 to 4, so only the next button is
    // offered.
    EXPECT_TRUE(scenario.previousPartyButton->Hidden());
    EXPECT_FALSE(scenario.nextPartyButton->Hidden());
    EXPECT_EQ(scenario.partyNameLabel[3]->Caption(), "Party 4");

    // FirstSlot becomes 4, party 5's index; the three unused slots are blanked and their type
    // buttons hidden.
    scenario.nextPartyButtonClick();
    EXPECT_EQ(scenario.FirstSlot(), 4);
    EXPECT_EQ(scenario.partyNameLabel[0]->Caption(), "Party 5");
    EXPECT_EQ(scenario.playerTypeLabel[0]->Caption(), "Computer");
    for (int i = 1; i < 4; ++i) {
        EXPECT_EQ(scenario.partyNameLabel[i]->Caption(), "");
        EXPECT_EQ(scenario.playerTypeLabel[i]->Caption(), "");
        EXPECT_TRUE(scenario.playerTypeButton[i]->Hidden());
    }
    EXPECT_FALSE(scenario.previousPartyButton->Hidden());
    EXPECT_TRUE(scenario.nextPartyButton->Hidden());

    // Slot 0 now changes party 5; back on the first page slot 0 is party 1 again.
    scenario.incrementComputerDifficulty();
    // This handler cycled slot 0's party on this page: party 5 went from computer to off, while
    // party 1 kept human.
    EXPECT_EQ(status(4), "off");
    EXPECT_EQ(status(0), "human");
    scenario.previousPartyButtonClick();
    EXPECT_EQ(scenario.FirstSlot(), 0);
    EXPECT_EQ(scenario.partyNameLabel[0]->Caption(), "Party 1");
}

TEST_F(ScenarioSelection, TheOkChecksComeInTheirOrder)
{
    // The checks run in the order of the cases: the 32-player limit, then two active parties, then
    // one human; each case fails only its own check.
    struct Case {
        const char* name;
        int parties;
        std::function<void(TselectScenarioForm&)> clicks;
        std::string message;
        bool optionsWritten;
    } cases[] = {
        {"33 players", 33, [](TselectScenarioForm&) {},
         "Maximum number of players allowed is 32. Please turn some players to the 'off' state.", false},
        {"one active party", 3, [](TselectScenarioForm& s) { s.playerTypeButton1Click(); },
         "You need at least two parties selected!", false},
        {"two computers", 3, [](TselectScenarioForm& s) { s.incrementComputerDifficulty(); },
         "You need at least one human player selected!", true},
    };
    // Each pass copies mini again, which also restores parties.xml after the 33-party case, and
    // hides the screen so the next show starts afresh.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        addScenario("mini");
        if (c.parties != 3)
            writeWhole(fs::path(root.Path()) / "scenarios/mini/parties.xml", manyParties(c.parties));
        writeList("mini\n");
        show();
        // Case two turns the second party computer -> off, leaving one active; case three turns
        // slot 0 human -> computer.
        c.clicks(scenario);
        scenario.okButtonClick();
        EXPECT_EQ(messages, std::vector<std::string>{c.message});
        // The game options, timed_game among them, are written after the party checks and before
        // the human check, so only the last case leaves them.
        EXPECT_EQ(scenarioRoot()->GetChildByName("timed_game") != nullptr, c.optionsWritten);
        EXPECT_EQ(scenario.modalResult(), 0);
        // A refused OK leaves the screen open with the typing still running.
        EXPECT_TRUE(scenario.BlurbTimer().Enabled());
        scenario.hide();
    }
}

TEST_F(ScenarioSelection, ThirtyTwoPlayersPassAndThePlayerSelectionsBackKeepsTheScreen)
{
    addScenario("mini");
    // 32 parties, all on, is the largest count OK accepts.
    writeWhole(fs::path(root.Path()) / "scenarios/mini/parties.xml", manyParties(32));
    writeList("mini\n");
    show();
    int playerResult = -1;
    // Runs inside the player screen's modal loop: OK writes the first party's leaders and moves
    // on, back returns to the first party, and back there closes the player screen with 2.
    duringPlayerSelection([&] {
        player.okButtonClick();  // writes party 1's leaders
        EXPECT_EQ(player.CurrentParty(), 1);
        player.backButtonClick();
        player.backButtonClick();
        playerResult = player.modalResult();
    });
    scenario.okButtonClick();
    // The player screen's 2 returns to the scenario screen, which stays open with its documents
    // and the first party's written leaders.
    EXPECT_EQ(playerResult, 2);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(scenario.modalResult(), 0);
    ASSERT_NE(scenario.ScenarioData(), nullptr);
    // The time limit is off here and is written as 0.
    EXPECT_EQ(childText(scenarioRoot(), "timed_game"), "0");
    EXPECT_EQ(leaderStatuses(*scenario.ScenarioData(), 0), (std::vector<std::string>{"human", "off"}));
    EXPECT_TRUE(scenario.BlurbTimer().Enabled());
}

TEST_F(ScenarioSelection, TheLevelCyclesAlsoWithoutComputerPlayers)
{
    addScenario("mini");
    writeList("mini\n");
    show();
    scenario.playerTypeButton1Click();  // computer -> off
    scenario.playerTypeButton1Click();  // off -> human
    // Both active parties are human now, so no computer uses the level.
    EXPECT_EQ(scenario.Counts().computers, 0);
    EXPECT_EQ(scenario.computerDifficultyLevelLabel->Caption(), "not applicable");
    // The level still advances, to 2 and then round to 0, while the label keeps "not applicable".
    scenario.computerDifficultyHardButtonClick();
    EXPECT_EQ(scenario.ComputerLevel(), 2);
    EXPECT_EQ(scenario.computerDifficultyLevelLabel->Caption(), "not applicable");
    scenario.computerDifficultyHardButtonClick();
    EXPECT_EQ(scenario.ComputerLevel(), 0);
    // A computer player again: the level's own button and name.
    scenario.playerTypeButton2Click();  // off -> human
    scenario.playerTypeButton2Click();  // human -> computer
    // Level 0 shows as Easy, and only the Easy button is visible.
    EXPECT_EQ(scenario.computerDifficultyLevelLabel->Caption(), "Easy");
    EXPECT_FALSE(scenario.computerDifficultyEasyButton->Hidden());
    EXPECT_TRUE(scenario.computerDifficultyMediumButton->Hidden());
}

TEST_F(ScenarioSelection, TheTimeLimitLadder)
{
    addScenario("mini");
    writeList("mini\n");
    show();
    // Brings the limit to off first: the Timer click turns a limit off, or turns an off limit on
    // at 15, which the second click turns off again. More is then clicked until the wanted
    // seconds, which must lie on the ladder.
    auto setTo = [&](int seconds) {
        scenario.TimerButtonClick();
        if (scenario.SecondsPerTurn() > 0)
            scenario.TimerButtonClick();
        while (scenario.SecondsPerTurn() != seconds)
            scenario.MoreTimeButtonClick();
    };
    // Each case sets a start, runs one command and checks the label: More steps 105 -> 120, 120 ->
    // 150, 300 -> 360, 600 -> 900 and 3600 -> off; Less mirrors these; Less from 15 and Timer from
    // a limit turn it off; Timer from off starts at 15.
    const struct {
        int from;
        void (TselectScenarioForm::*command)();
        const char* shown;
    } cases[] = {
        {0, &TselectScenarioForm::TimerButtonClick, "00:15"},
        {105, &TselectScenarioForm::MoreTimeButtonClick, "02:00"},
        {120, &TselectScenarioForm::MoreTimeButtonClick, "02:30"},
        {300, &TselectScenarioForm::MoreTimeButtonClick, "06:00"},
        {600, &TselectScenarioForm::MoreTimeButtonClick, "15:00"},
        {3600, &TselectScenarioForm::MoreTimeButtonClick, "Off"},
        {150, &TselectScenarioForm::LessTimeButtonClick, "02:00"},
        {360, &TselectScenarioForm::LessTimeButtonClick, "05:00"},
        {900, &TselectScenarioForm::LessTimeButtonClick, "10:00"},
        {15, &TselectScenarioForm::LessTimeButtonClick, "Off"},
        {90, &TselectScenarioForm::TimerButtonClick, "Off"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " -> " + c.shown);
        setTo(c.from);
        (scenario.*c.command)();
        EXPECT_EQ(scenario.TimePerTurnLabel->Caption(), c.shown);
        const bool off = std::string(c.shown) == "Off";
        // The More and Less buttons are hidden exactly while the limit is off.
        EXPECT_EQ(scenario.MoreTimeButton->Hidden(), off);
        EXPECT_EQ(scenario.LessTimeButton->Hidden(), off);
    }

    // Up from no limit and back down retrace the same values.
    setTo(0);
    std::vector<int> up;
    // From no limit More climbs the ladder to 3600 and then back to 0: 30 clicks, one per ladder
    // value plus the return to off.
    do {
        scenario.MoreTimeButtonClick();
        up.push_back(scenario.SecondsPerTurn());
    } while (scenario.SecondsPerTurn() != 0);
    EXPECT_EQ(up.size(), 8u + 6u + 5u + 10u + 1u);
    setTo(3600);
    std::vector<int> down{3600};
    while (scenario.SecondsPerTurn() != 0) {
        scenario.LessTimeButtonClick();
        down.push_back(scenario.SecondsPerTurn());
    }
    // Reversing the walk down, and on the way up putting 0 first and dropping the final 0, lines
    // both up as 0, 15, ..., 3600, so More and Less pass the same values.
    std::reverse(down.begin(), down.end());
    up.pop_back();
    up.insert(up.begin(), 0);
    EXPECT_EQ(up, down);

    // 15 minutes are written as 900 seconds.
    setTo(900);
    // Back in the player screen returns at once; OK has already written the options.
    duringPlayerSelection([&] { player.backButtonClick(); });
    scenario.okButtonClick();  // two players of two parties, one human: runs the player selection
    EXPECT_EQ(childText(scenarioRoot(), "timed_game"), "900");
    // primaries_on is written as 0; its button stays hidden on this screen.
    EXPECT_EQ(childText(scenarioRoot(), "primaries_on"), "0");
}

TEST_F(ScenarioSelection, CancelReleasesTheDocumentsAndANewShowingKeepsOnlyLevelAndTimeLimit)
{
    addScenario("mini");
    writeList("mini\n");
    show();
    // Spies and fog of war are on by default, so each click turns one off.
    scenario.spiesButtonClick();
    scenario.fogOfWarButtonClick();
    scenario.computerDifficultyHardButtonClick();
    scenario.TimerButtonClick();
    // The second party computer -> off, a change cancel must discard.
    scenario.playerTypeButton1Click();
    EXPECT_EQ(scenario.SpiesOnOffLabel->Caption(), "Off");
    EXPECT_EQ(scenario.FogOfWarOnOffLabel->Caption(), "Off");
    // Cancel gives 2 and releases the scenario documents.
    scenario.cancelButtonClick();
    EXPECT_EQ(scenario.modalResult(), 2);
    EXPECT_EQ(scenario.ScenarioData(), nullptr);
    scenario.hide();

    // The new showing reloads the scenario: spies, fog and party types return to their defaults,
    // while the level 2 and the 15-second limit set before cancel stay.
    show();
    EXPECT_TRUE(scenario.SpiesOn());
    EXPECT_TRUE(scenario.FogOfWarOn());
    EXPECT_EQ(scenario.SpiesOnOffLabel->Caption(), "On");
    EXPECT_EQ(scenario.ComputerLevel(), 2);
    EXPECT_EQ(scenario.SecondsPerTurn(), 15);
    ASSERT_NE(scenario.ScenarioData(), nullptr);
    EXPECT_EQ(status(1), "computer");
}

TEST_F(ScenarioSelection, AScenarioThatFailsToLoadKeepsThePreviousOne)
{
    addScenario("mini");
    // The first edit leaves the second party's opening tag unclosed, so parties.xml no longer
    // parses; the second names a picture outside the scenario folder.
    addScenario("broken", {{"parties.xml", {{"<party id=\"pb\">", "<party id=\"pb\""}}}});
    addScenario("escaping", {{"parties.xml", {{"<picture>pa.bmp</picture>", "<picture>../../x.bmp</picture>"}}}});
    writeList("mini\nbroken\nescaping\n");
    show();
    TScenarioData* before = scenario.ScenarioData();
    // A change made before loading, so the test can see it survive a refused load.
    scenario.playerTypeButton1Click();
    for (int picked : {1, 2}) {
        // PickFromList chooses the entry to load by index among the three listed scenarios.
        scenario.PickFromList = [picked](const std::string& title, const std::string& prompt, const StringList& items) {
            EXPECT_EQ(title, "Load Scenario");
            EXPECT_EQ(prompt, "Select a scenario:");
            EXPECT_EQ(items.size(), 3u);
            return picked;
        };
        // Both loads throw with parties.xml in the message and leave the same documents, folder
        // and the second party off.
        try {
            scenario.loadScenarioButtonClick();
            ADD_FAILURE() << "loaded " << picked;
        } catch (const std::exception& error) {
            EXPECT_NE(std::string(error.what()).find("parties.xml"), std::string::npos) << error.what();
        }
        EXPECT_EQ(scenario.ScenarioData(), before);
        EXPECT_EQ(scenario.ScenarioFolderName(), "mini");
        EXPECT_EQ(status(1), "off");
    }

    // Cancelling the picker, or choosing the scenario on screen, changes nothing.
    for (int picked : {-1, 0}) {
        // -1 is a cancelled choice and 0 the scenario on screen; neither reloads, so the change to
        // party 1 stays.
        scenario.PickFromList = [picked](const std::string&, const std::string&, const StringList&) { return picked; };
        scenario.loadScenarioButtonClick();
        EXPECT_EQ(scenario.ScenarioData(), before);
        EXPECT_EQ(status(1), "off");
    }
}

TEST_F(ScenarioSelection, TheScenarioPictureFolderFallsBackToTheDefaultAndStaysInsideItsRoot)
{
    // Cases: the name padded with spaces, a folder that does not exist, no element at all, and a
    // name climbing out of the scenario pictures' root.
    const struct {
        const char* element;
        const char* folder;  // empty: refused
    } cases[] = {
        {"<background_images> default </background_images>", "graphics/scenario-specific/default/"},
        {"<background_images>nowhere</background_images>", "graphics/scenario-specific/default/"},
        {"", "graphics/scenario-specific/default/"},
        {"<background_images>../../general</background_images>", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.element);
        errors.clear();
        pictureFolder.clear();
        addScenario("mini");
        // Only the second scenario gets the edited element; picking index 1 below loads it and
        // decides the folder.
        addScenario("second", {{"scenario.xml", {{"<background_images>default</background_images>", c.element}}}});
        writeList("mini\nsecond\n");
        show();
        TScenarioData* before = scenario.ScenarioData();
        scenario.PickFromList = [](const std::string&, const std::string&, const StringList&) { return 1; };
        try {
            scenario.loadScenarioButtonClick();
            EXPECT_EQ(pictureFolder, c.folder);
            EXPECT_EQ(scenario.ScenarioFolderName(), "second");
        } catch (const PathError& error) {
            EXPECT_STREQ(c.folder, "");
            EXPECT_NE(std::string(error.what()).find("scenario.xml"), std::string::npos) << error.what();
            EXPECT_NE(std::string(error.what()).find("background_images"), std::string::npos) << error.what();
            EXPECT_EQ(scenario.ScenarioData(), before);
            EXPECT_EQ(scenario.ScenarioFolderName(), "mini");
        }
        scenario.hide();
    }
}

TEST_F(ScenarioSelection, DamagedListEntriesAreReportedAndTheRestAreOffered)
{
    addScenario("mini");
    // A name leaving the scenarios folder and a folder that does not exist are both reported in
    // one error and dropped from the list.
    writeList("../elsewhere\ngone\nmini\n");
    show();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("'../elsewhere'"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("'gone'"), std::string::npos) << errors[0];
    EXPECT_EQ(scenario.ScenarioList(), StringList{"mini"});
    EXPECT_EQ(scenario.ScenarioFolderName(), "mini");
    EXPECT_NE(scenario.ScenarioData(), nullptr);
}

// The screen never stands empty: a scenario refused when it loads gives way to the next of the
// list that loads, and the player can choose again from there.
TEST_F(ScenarioSelection, ARefusedScenarioGivesWayToTheNextThatLoads)
{
    // lots has funds that are no number and broken loses its closing root tag; both fail on
    // loading, not on listing.
    addScenario("lots", {{"parties.xml", {{"<funds>50000</funds>", "<funds>lots</funds>"}}}});
    addScenario("broken", {{"scenario.xml", {{"</scenario>", ""}}}});
    addScenario("mini");
    writeList("lots\nbroken\nmini\n");
    show();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("lots/parties.xml: parties/party[id=pa]/funds: 'lots' is not a number"),
              std::string::npos)
        << errors[0];
    EXPECT_NE(errors[0].find("broken/scenario.xml"), std::string::npos) << errors[0];
    ASSERT_NE(scenario.ScenarioData(), nullptr);
    EXPECT_EQ(scenario.ScenarioFolderName(), "mini");
    EXPECT_EQ(scenario.scenarioNameLabel->Caption(), "Mini Test Scenario");
    EXPECT_EQ(scenario.computerDifficultyLevelLabel->Caption(), "Medium");
    // Scenarios refused on loading stay in the list, unlike the damaged entries above, so they can
    // be picked again.
    EXPECT_EQ(scenario.ScenarioList(), (StringList{"lots", "broken", "mini"}));
    EXPECT_EQ(scenario.modalResult(), 0);
    EXPECT_TRUE(scenario.BlurbTimer().Enabled());

    // With the second party off OK is refused, showing the screen works after falling back to
    // mini.
    scenario.playerTypeButton1Click();
    scenario.okButtonClick();
    EXPECT_EQ(messages, std::vector<std::string>{"You need at least two parties selected!"});
    // Choosing the refused scenario again refuses it again and keeps the one on screen.
    scenario.PickFromList = [](const std::string&, const std::string&, const StringList&) { return 0; };
    // Index 0 is lots: it throws ScenarioError again, and the screen keeps mini with its change.
    EXPECT_THROW(scenario.loadScenarioButtonClick(), ScenarioError);
    EXPECT_EQ(scenario.ScenarioFolderName(), "mini");
    EXPECT_EQ(status(1), "off");
    scenario.cancelButtonClick();
    EXPECT_EQ(scenario.modalResult(), 2);
}

// With nothing to choose the screen closes at once, as its cancel does, and says why.
TEST_F(ScenarioSelection, WhenNoScenarioLoadsTheScreenClosesAndSaysWhy)
{
    const struct {
        const char* list;
        bool damaged;
        const char* said;
    } cases[] = {
        {"lots\n", true, "lots/parties.xml: parties/party[id=pa]/funds: 'lots' is not a number"},
        {"", false, "There is no scenario to play in the scenarios folder."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.said);
        errors.clear();
        // The damaged case copies one unloadable scenario; the empty case removes the whole
        // folder, lots from the first pass included, and it is recreated empty so the list file
        // can be written.
        if (c.damaged)
            addScenario("lots", {{"parties.xml", {{"<funds>50000</funds>", "<funds>lots</funds>"}}}});
        else
            fs::remove_all(fs::path(root.Path()) / "scenarios");
        fs::create_directories(fs::path(root.Path()) / "scenarios");
        writeList(c.list);
        show();
        // One error in both cases, naming the failure or that there is nothing to play; the screen
        // closes with 2 and nothing loaded, as cancel does.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(c.said), std::string::npos) << errors[0];
        EXPECT_EQ(scenario.ScenarioData(), nullptr);
        EXPECT_EQ(scenario.modalResult(), 2);
        EXPECT_FALSE(scenario.BlurbTimer().Enabled());
        scenario.hide();
    }
}

TEST_F(ScenarioSelection, TheSpaceKeyActsAsOk)
{
    addScenario("mini");
    writeList("mini\n");
    show();
    // One party left, so the OK check's message shows the key reached OK.
    scenario.playerTypeButton1Click();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
    QApplication::sendEvent(&scenario, &press);
    EXPECT_EQ(messages, std::vector<std::string>{"You need at least two parties selected!"});
}

TEST_F(ScenarioSelection, MouseClicksReachTheBoundCommandsAndHoverShowsTheHints)
{
    addScenario("mini");
    writeList("mini\n");
    show();
    auto mouse = [&](QEvent::Type type, QPoint at) {
        // Only the press reports the left button held; the move carries no button and the release
        // the left button with none held.
        const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::MouseButtons(Qt::LeftButton) : Qt::NoButton;
        QMouseEvent event(type, at, scenario.mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                          held, Qt::NoModifier);
        QApplication::sendEvent(&scenario, &event);
    };
    auto centre = [](const Control* c) { return QPoint(c->Left + c->Width / 2, c->Top + c->Height / 2); };
    // The move comes first so the screen knows which control is under the pointer before the press
    // and release.
    auto clickOn = [&](const Control* c) {
        mouse(QEvent::MouseMove, centre(c));
        mouse(QEvent::MouseButtonPress, centre(c));
        mouse(QEvent::MouseButtonRelease, centre(c));
    };

    // The first type button changes the first slot's party, whatever its handler's name says.
    clickOn(scenario.playerTypeButton[0]);
    EXPECT_EQ(status(0), "computer");
    EXPECT_EQ(scenario.helpLabel->Caption(), "Click to change the player type for this party.");
    // The Medium button advances the level from its default to 2; the Hard button then wraps it to
    // 0.
    clickOn(scenario.computerDifficultyMediumButton);
    EXPECT_EQ(scenario.ComputerLevel(), 2);
    clickOn(scenario.computerDifficultyHardButton);
    EXPECT_EQ(scenario.ComputerLevel(), 0);
    clickOn(scenario.spiesButton);
    EXPECT_FALSE(scenario.SpiesOn());
    // Moving the pointer to this point shows the hint for playing the scenario.
    mouse(QEvent::MouseMove, QPoint(600, 440));
    EXPECT_EQ(scenario.helpLabel->Caption(),
              "Click the checkmark button on the right hand side to play this scenario.");
    // Done ends the screen as cancel does: 2 and the documents released.
    clickOn(scenario.DoneButton);
    EXPECT_EQ(scenario.modalResult(), 2);
    EXPECT_EQ(scenario.ScenarioData(), nullptr);
}

TEST_F(ScenarioSelection, TypePicturesCoverTheTypeButtonsAndPartyPicturesHangBelowTheirNames)
{
    addScenario("mini");
    writeList("mini\n");
    show();
    scenario.PaintScreen();
    const QImage& painted = scenario.backBuffer.Image();
    // Slot 0 human (picture 1), slot 1 computer (0), slot 2 off (2): a pixel of each picture's body.
    const int expectedPicture[3] = {1, 0, 2};
    for (int slot = 0; slot < 3; ++slot) {
        SCOPED_TRACE(slot);
        platform::Bitmap picture;
        scenario.PlayerTypeImages().GetBitmap(expectedPicture[slot], picture);
        const QImage& face = picture.Image();
        const Control& button = *scenario.playerTypeButton[slot];
        int checked = 0;
        // Only pixels unlike the picture's corner are compared, so the corner colour need not be
        // drawn; at least 50 must be checked so a picture of little but that colour cannot pass.
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                if (face.pixel(x, y) != face.pixel(0, 0)) {
                    EXPECT_EQ(painted.pixel(button.Left + x, button.Top + y), face.pixel(x, y)) << x << "," << y;
                    ++checked;
                }
        EXPECT_GT(checked, 50);
        platform::Bitmap party;
        scenario.PartyPictures().GetBitmap(slot, party);
        const Control& label = *scenario.partyNameLabel[slot];
        // Each party picture starts 16 pixels below its name label's top; three points along its
        // diagonal are compared.
        for (const QPoint at : {QPoint(0, 0), QPoint(50, 50), QPoint(100, 100)})
            EXPECT_EQ(painted.pixel(label.Left + at.x(), label.Top + 16 + at.y()), party.Image().pixel(at));
    }
}

// ---------------------------------------------------------------------------------------------

namespace {

// Drives the player selection on its own, on a mini copy set up as the scenario screen would leave
// it.
class PlayerSelection : public SetupScreensBase {
protected:
    // Loads mini (edited) with the scenario selection's defaults; the third party computer unless
    // told otherwise.
    void load(const std::map<std::string, Edits>& edits = {}, bool thirdOn = true)
    {
        addScenario("mini", edits);
        // The documents are opened from the copied folder through the data root.
        data = std::make_unique<TScenarioData>(platform::ResolveDataPath("scenarios/mini"));
        counts = LoadSetupDefaults(*data, "mini");
        // Mini's third party is off by default; two cycles make it a computer.
        if (thirdOn) {
            CyclePartyStatus(*data, 2, counts);  // off -> human
            CyclePartyStatus(*data, 2, counts);  // human -> computer
        }
        player.SetUp(3, "mini", data.get(), "graphics/scenario-specific/default/");
    }
    void show()
    {
        player.showForm();
        QApplication::processEvents();
    }

    TselectPlayerForm player{host, nullptr, goalText};
    std::unique_ptr<TScenarioData> data;
    TSetupCounts counts;
};

}  // namespace

TEST_F(PlayerSelection, WalksOnlyTheTakingPartPartiesAndWritesEachChoice)
{
    load();
    // Taking the second party out leaves parties 0 and 2 to walk.
    CyclePartyStatus(*data, 1, counts);  // the second party off
    const auto secondsLeaders = leaderStatuses(*data, 1);
    show();
    EXPECT_EQ(player.CurrentParty(), 0);
    EXPECT_EQ(player.partyNameLabel->Caption(), "Alpha Party");
    EXPECT_EQ(player.humanComputerLabel->Caption(), "Human");
    EXPECT_EQ(player.candidateNameLabel->Caption(), " Ann Alder");
    EXPECT_EQ(player.GoalLabel->Caption(), "Party goal for this election: seats 3");
    EXPECT_TRUE(player.BlurbTimer().Enabled());

    // OK writes party 0's choice, passes the party that is off and lands on 2, restarting the
    // typing.
    player.okButtonClick();
    EXPECT_EQ(player.CurrentParty(), 2);
    EXPECT_EQ(player.humanComputerLabel->Caption(), "Computer");
    EXPECT_EQ(player.RevealedCharacters(), 0);
    player.okButtonClick();
    EXPECT_EQ(player.modalResult(), 1);
    // The chosen first leader is human and the other off; party 2's first leader is computer; the
    // party left out keeps its leaders as before.
    EXPECT_EQ(leaderStatuses(*data, 0), (std::vector<std::string>{"human", "off"}));
    EXPECT_EQ(leaderStatuses(*data, 2).front(), "computer");
    EXPECT_EQ(leaderStatuses(*data, 1), secondsLeaders);
}

TEST_F(PlayerSelection, BackReturnsToThePreviousTakingPartPartyWithItsFirstLeader)
{
    load();
    CyclePartyStatus(*data, 1, counts);
    show();
    // Picks the second leader of the first party.
    player.PickFromList = [](const std::string&, const std::string&, const StringList&) { return 1; };
    player.loadPlayerButtonClick();
    EXPECT_EQ(player.ChosenLeader(), 1);
    player.okButtonClick();
    EXPECT_EQ(leaderStatuses(*data, 0), (std::vector<std::string>{"off", "human"}));
    // Back returns to party 0 and resets the choice to its first leader without touching the
    // statuses the OK wrote.
    player.backButtonClick();
    EXPECT_EQ(player.CurrentParty(), 0);
    EXPECT_EQ(player.ChosenLeader(), 0);
    EXPECT_EQ(player.candidateNameLabel->Caption(), " Ann Alder");
    // What the earlier OK wrote stays until the party's next OK.
    EXPECT_EQ(leaderStatuses(*data, 0), (std::vector<std::string>{"off", "human"}));
    EXPECT_EQ(player.modalResult(), 0);
    player.cancelButtonClick();
    EXPECT_EQ(player.modalResult(), 2);
}

TEST_F(PlayerSelection, TheLeaderPickerChangesTheLeaderOnlyForAnotherLine)
{
    load();
    show();
    // Two ticks show two characters, so the test can see whether a pick restarts the typing.
    player.blurbTimerTimer();
    player.blurbTimerTimer();
    StringList offered;
    // -1 cancels, 0 is the leader already chosen and 7 lies past the two leaders; none changes the
    // leader or restarts the typing.
    for (int picked : {-1, 0, 7}) {
        player.PickFromList = [&, picked](const std::string& title, const std::string& prompt, const StringList& items) {
            EXPECT_EQ(title, "Select Player");
            EXPECT_EQ(prompt, "Select player for party:");
            offered = items;
            return picked;
        };
        player.loadPlayerButtonClick();
        EXPECT_EQ(player.ChosenLeader(), 0);
        EXPECT_EQ(player.RevealedCharacters(), 2);
    }
    EXPECT_EQ(offered, (StringList{"Ann Alder", "Abe Ashby"}));
    player.PickFromList = [](const std::string&, const std::string&, const StringList&) { return 1; };
    // Another leader restarts the typing from 0 and keeps the timer running.
    player.loadPlayerButtonClick();
    EXPECT_EQ(player.ChosenLeader(), 1);
    EXPECT_EQ(player.RevealedCharacters(), 0);
    EXPECT_EQ(player.candidateNameLabel->Caption(), " Abe Ashby");
    EXPECT_TRUE(player.BlurbTimer().Enabled());
}

TEST_F(PlayerSelection, APictureNameLeavingTheScenarioFolderIsRefusedWithItsFileAndElement)
{
    // An absolute picture path leaves the scenario folder; showing reports it through the
    // exception viewer, naming parties.xml and image_large.
    load({{"parties.xml", {{"<image_large>la1-large.bmp</image_large>", "<image_large>/etc/la1.bmp</image_large>"}}}});
    show();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("parties.xml"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("image_large"), std::string::npos) << errors[0];
}

// A screen that cannot show its first party does not stand there blank: it sends the player back
// to the scenario selection, where the error is shown.
TEST_F(PlayerSelection, AFirstPartyThatCannotBeShownSendsThePlayerBack)
{
    load();
    // Removing this picture makes the first leader of the first party impossible to show.
    fs::remove(fs::path(root.Path()) / "scenarios/mini/party_images/candidates/la1-large.bmp");
    show();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("la1-large.bmp"), std::string::npos) << errors[0];
    EXPECT_EQ(player.modalResult(), 2);
    EXPECT_FALSE(player.BlurbTimer().Enabled());
}

// A later party that cannot be shown leaves the one before it on screen, as it was.
TEST_F(PlayerSelection, APartyThatCannotBeShownLeavesTheOneBeforeItOnScreen)
{
    load();
    // Removing this picture leaves the first party showable, so the failure comes only when OK
    // moves on.
    fs::remove(fs::path(root.Path()) / "scenarios/mini/party_images/candidates/lb1-large.bmp");
    show();
    EXPECT_TRUE(errors.empty());
    // The failure leaves party 0 on screen with the same leader and the typing running.
    EXPECT_THROW(player.okButtonClick(), FileOpenError);
    EXPECT_EQ(player.CurrentParty(), 0);
    EXPECT_EQ(player.ChosenLeader(), 0);
    EXPECT_EQ(player.partyNameLabel->Caption(), "Alpha Party");
    EXPECT_EQ(player.modalResult(), 0);
    EXPECT_TRUE(player.BlurbTimer().Enabled());
    // Back from the first party ends the screen with 2.
    player.backButtonClick();
    EXPECT_EQ(player.modalResult(), 2);
}

TEST_F(PlayerSelection, TheDebatingLineShowsANonZeroBonusWithItsSign)
{
    // A zero bonus adds nothing; a nonzero one is appended in parentheses with its sign.
    const struct {
        const char* bonus;
        const char* line;
    } cases[] = {{"0", "Debating: 3"}, {"-2", "Debating: 3 (French: -2)"}, {"1", "Debating: 3 (French: +1)"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bonus);
        // Each pass copies mini again with a new bonus, and the screen is hidden before the next
        // show.
        load({{"parties.xml", {{"<debating_bonus_alt>1</debating_bonus_alt>",
                                std::string("<debating_bonus_alt>") + c.bonus + "</debating_bonus_alt>"}}}});
        show();
        EXPECT_EQ(player.attributeLabels[6]->Caption(), c.line);
        player.hide();
    }
}

TEST_F(PlayerSelection, FundsAreTheGreaterOfFundsAndTheWholeBlockGrant)
{
    // Funds show the larger of the funds and the block grant with its fraction dropped, grouped in
    // thousands: 10 and 12.9 give 12, 10 and 5 give 10, 50000 and 1234567.8 give 1,234,567.
    const struct {
        const char* funds;
        const char* grant;
        const char* line;
    } cases[] = {{"10", "12.9", "Funds: M$ 12"}, {"10", "5", "Funds: M$ 10"}, {"50000", "1234567.8", "Funds: M$ 1,234,567"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        load({{"parties.xml",
               {{"<funds>50000</funds>", std::string("<funds>") + c.funds + "</funds>"},
                {"<generalelection_block_grant>80000</generalelection_block_grant>",
                 std::string("<generalelection_block_grant>") + c.grant + "</generalelection_block_grant>"}}}});
        show();
        EXPECT_EQ(player.fundsLabel->Caption(), c.line);
        player.hide();
    }
}

TEST_F(PlayerSelection, TheViewIsKeptFromOneShowingToTheNextAndSpaceActsAsOk)
{
    load();
    show();
    // The screen starts in the leader view: attribute labels shown, strength labels hidden.
    EXPECT_FALSE(player.PartyView());
    EXPECT_FALSE(player.attributeLabels[0]->Hidden());
    EXPECT_TRUE(player.strengthLabels[0]->Hidden());
    // The party view hides the attributes and funds and shows the strengths, such as mini's
    // corruption 1.
    player.ToggleButtonClick();
    EXPECT_TRUE(player.PartyView());
    EXPECT_TRUE(player.attributeLabels[0]->Hidden());
    EXPECT_TRUE(player.fundsLabel->Hidden());
    EXPECT_FALSE(player.strengthLabels[8]->Hidden());
    EXPECT_EQ(player.strengthLabels[8]->Caption(), "Corruption: 1");
    // Parties 0, 1 and 2 all take part, so three spaces, each acting as OK, finish with 1.
    for (int i = 0; i < 3; ++i) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
        QApplication::sendEvent(&player, &press);
    }
    EXPECT_EQ(player.modalResult(), 1);
    player.hide();
    // A new showing starts again at party 0 but keeps the party view.
    show();
    EXPECT_TRUE(player.PartyView());
    EXPECT_TRUE(player.attributeLabels[0]->Hidden());
    EXPECT_EQ(player.CurrentParty(), 0);
}

TEST_F(PlayerSelection, RatingBarsHangFivePixelsBelowTheirLabelsAndCorruptionIsAllRed)
{
    // Corruption and leadership are both set to 3, so each bar fills three segments.
    load({{"parties.xml", {{"<corruption>1</corruption>", "<corruption>3</corruption>"},
                           {"<leadership>4</leadership>", "<leadership>3</leadership>"}}}});
    show();
    // Segment i is sampled at its middle, 20 pixels per segment, 10 pixels below the label's
    // bottom.
    auto segment = [&](const Control& label, int index) {
        return QColor(player.backBuffer.Image().pixel(label.Left + 20 * index + 10, label.Top + label.Height + 10));
    };
    // The bar's left edge, 5 pixels below the label, is blue.
    auto edge = [&](const Control& label) {
        return QColor(player.backBuffer.Image().pixel(label.Left, label.Top + label.Height + 5));
    };
    const Control& leadership = *player.attributeLabels[0];
    EXPECT_EQ(edge(leadership), QColor(Qt::blue));
    // Leadership's filled segments run from red at 0 to yellow at 2; the fourth is not yellow.
    EXPECT_EQ(segment(leadership, 0), QColor(Qt::red));
    EXPECT_EQ(segment(leadership, 2), QColor(Qt::yellow));
    EXPECT_NE(segment(leadership, 3), QColor(Qt::yellow));

    player.ToggleButtonClick();
    const Control& corruption = *player.strengthLabels[8];
    EXPECT_EQ(edge(corruption), QColor(Qt::blue));
    // Corruption stays red through its third segment, and the fourth is not red.
    EXPECT_EQ(segment(corruption, 2), QColor(Qt::red));
    EXPECT_NE(segment(corruption, 3), QColor(Qt::red));
    // The first strength bar's third segment is yellow, unlike corruption's.
    EXPECT_EQ(segment(*player.strengthLabels[0], 2), QColor(Qt::yellow));
}

// ---------------------------------------------------------------------------------------------

TEST(SetupScreensOnTheShippedScenario, TheHandlersSetUpAGameTheReadersAccept)
{
    // Changes the global data root, program folder, desktop size and exception viewer; all are put
    // back at the end, after the inner block has destroyed the forms.
    platform::SetDesktopSizeOverride(QSize(1024, 768));
    const std::string previousRoot = platform::DataRoot();
    platform::SetDataRoot(kGameFolder);
    SetProgramFolder(kGameFolder);
    std::vector<std::string> errors;
    auto previousViewer = platform::Application::SetExceptionViewer([&](const std::string& text) { errors.push_back(text); });
    {
        ScopedRecordingSound sound;
        DemoHost host;
        host.graphics.LoadPatterns();
        TselectPlayerForm player(host, nullptr, goalText);
        TselectScenarioForm scenario(host, nullptr, player);
        std::vector<std::string> messages;
        scenario.ShowMessage = [&](const std::string& text) { messages.push_back(text); };
        scenario.showForm();
        ASSERT_NE(scenario.ScenarioData(), nullptr) << (errors.empty() ? "" : errors.front());
        scenario.playerTypeButton1Click();  // the second party computer -> off
        scenario.playerTypeButton1Click();  // off -> human
        scenario.TimerButtonClick();
        // Queued for the player screen's modal loop: it picks the last leader offered and presses
        // OK until the screen ends, at most 10 times.
        QTimer::singleShot(0, &player, [&] {
            player.PickFromList = [](const std::string&, const std::string&, const StringList& items) {
                return static_cast<int>(items.size()) - 1;
            };
            player.loadPlayerButtonClick();
            for (int i = 0; i < 10 && player.modalResult() == 0; ++i)
                player.okButtonClick();
        });
        scenario.okButtonClick();
        EXPECT_TRUE(messages.empty()) << (messages.empty() ? "" : messages.front());
        EXPECT_EQ(scenario.modalResult(), 1);
        // TakeScenarioData hands the documents to the caller and leaves the form without them.
        std::unique_ptr<TScenarioData> documents = scenario.TakeScenarioData();
        ASSERT_NE(documents, nullptr);
        EXPECT_EQ(scenario.ScenarioData(), nullptr);
        // The game reader must accept what the handlers wrote: two players of type 0, at least two
        // players, the 15-second limit and the scenario path.
        TGameXml game(documents.get(), false);
        int humans = 0;
        for (int i = 0; i < game.getPlayerCount(); ++i)
            humans += game.getPlayer(i)->type == 0 ? 1 : 0;
        EXPECT_EQ(humans, 2);
        EXPECT_GE(game.getPlayerCount(), 2);
        EXPECT_EQ(childText(documents->ScenarioRoot(), "timed_game"), "15");
        EXPECT_EQ(game.scenarioPath, "Scenarios\\" + scenario.ScenarioFolderName());
    }
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
    platform::Application::SetExceptionViewer(previousViewer);
    platform::SetDataRoot(previousRoot);
    platform::SetDesktopSizeOverride(std::nullopt);
}

// One look in a real window: with QUORVANE_LOOK_DIR set (and a real display), both screens are
// shown on the shipped scenario, their typing finished, and the whole display saved there.
TEST(SetupScreensLook, ScreenshotsOfBothScreens)
{
    // Runs only with a look folder set and a real display; the offscreen platform has nothing to
    // grab.
    const char* folder = std::getenv("QUORVANE_LOOK_DIR");
    if (!folder || QGuiApplication::platformName() == "offscreen")
        GTEST_SKIP() << "set QUORVANE_LOOK_DIR and run on a display";
    const std::string previousRoot = platform::DataRoot();
    platform::SetDataRoot(kGameFolder);
    SetProgramFolder(kGameFolder);
    {
        DemoHost host;
        host.graphics.LoadPatterns();
        TselectPlayerForm player(host, nullptr, goalText);
        TselectScenarioForm scenario(host, nullptr, player);
        // Keeps the event loop running for ms milliseconds so timers such as the typing can
        // finish.
        auto settle = [](int ms) {
            QElapsedTimer clock;
            clock.start();
            while (clock.elapsed() < ms)
                QApplication::processEvents(QEventLoop::AllEvents, 20);
        };
        auto shoot = [&](const std::string& name) {
            // grabWindow(0) grabs the whole primary screen, saved under the given name in the look
            // folder.
            QGuiApplication::primaryScreen()->grabWindow(0).save(QString::fromStdString(std::string(folder) + "/" + name));
        };
        scenario.showForm();
        scenario.TimerButtonClick();
        settle(12000);
        shoot("select-scenario.png");
        // Runs inside the player screen: it pictures both views, then presses OK until the walk
        // ends, so the scenario screen's OK returns with 1.
        QTimer::singleShot(0, &player, [&] {
            settle(8000);
            shoot("select-player.png");
            player.ToggleButtonClick();
            settle(300);
            shoot("select-player-party.png");
            while (player.modalResult() == 0)
                player.okButtonClick();
        });
        scenario.okButtonClick();
        EXPECT_EQ(scenario.modalResult(), 1);
    }
    platform::SetDataRoot(previousRoot);
}
