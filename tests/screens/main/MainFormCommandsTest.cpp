// The main screen's commands on the fixture scenario "mini": the step buttons that open the
// campaign screens (what each is given, the step marked, what is refreshed after), the primaries
// view and its party switch, the leader's activity bar, help, closing, the keys and the handlers
// no control offers.

#include <QKeyEvent>

#include "data/Parties.h"
#include "platform/ListBox.h"
#include "screens/toolkit/LoadForm.h"
#include "screens/setup/MakerInfo.h"
#include "screens/main/MainFormFixture.h"
#include "screens/setup/OptionsForm.h"

namespace {

// Gives "none" for a null unit so every log entry stays readable; the strategy button passes none,
// which is why its expected entry is "strategic none".
std::string unitName(const TPoliticalUnit* unit)
{
    return unit ? unit->name : "none";
}

// Records every screen the commands open with what it was given; each screen, shown, runs the
// test's action (by default nothing). Messages and the browser go into one sequence.
class CommandOpener : public RecordingOpener {
public:
    // Each screen is owned by the main form and logs only when shown, so a screen that is made but
    // never shown leaves no entry. The entry is captured by value because the action runs after
    // this call returns. The action returns 1 as the screen's result.
    platform::Form* screen(TmainForm& owner, const std::string& entry)
    {
        return new ScriptedScreen(&owner, [this, entry] {
            log.push_back(entry);
            if (onScreen)
                onScreen();
            return 1;
        });
    }
    // " momentum" is added only when the flag is set, so the regional momentum button logs
    // "platform <region> momentum" and the plain platform button logs "platform <region>".
    platform::Form* CreatePlatformForm(TmainForm& owner, platform::Form*, TPoliticalUnit* unit, bool momentum) override
    {
        return screen(owner, "platform " + unitName(unit) + (momentum ? " momentum" : ""));
    }
    // The logged number is the day as given; right after the fixture starts the game it is 0,
    // hence "spin 0".
    platform::Form* CreateSpinForm(TmainForm& owner, int day) override
    {
        return screen(owner, "spin " + std::to_string(day));
    }
    platform::Form* CreateResearchForm(TmainForm& owner, platform::Form*, TPoliticalUnit* unit) override
    {
        return screen(owner, "research " + unitName(unit));
    }
    platform::Form* CreateThemeForm(TmainForm& owner) override { return screen(owner, "theme"); }
    platform::Form* CreateEndorsersForm(TmainForm& owner) override { return screen(owner, "endorsers"); }
    platform::Form* CreateCrusadersForm(TmainForm& owner) override { return screen(owner, "crusaders"); }
    platform::Form* CreateAdvertisingForm(TmainForm& owner, platform::Form*, TPoliticalUnit* unit) override
    {
        return screen(owner, "advertising " + unitName(unit));
    }
    platform::Form* CreateTurnSummaryForm(TmainForm& owner) override { return screen(owner, "summary"); }
    platform::Form* CreateStrategicForm(TmainForm& owner, TPoliticalUnit* unit) override
    {
        return screen(owner, "strategic " + unitName(unit));
    }
    platform::Form* CreateGraphsForm(TmainForm& owner) override { return screen(owner, "graphs"); }
    platform::Form* CreatePredictionForm(TmainForm& owner) override { return screen(owner, "prediction"); }
    platform::Form* CreatePollForm(TmainForm& owner) override { return screen(owner, "polls"); }
    platform::Form* CreatePlayersForm(TmainForm& owner) override { return screen(owner, "players"); }
    // A list picker is shown long enough to fill its list, then cancelled.
    int ShowModal(platform::Form& form) override
    {
        // A picker is shown so that it fills its list box, then its title and items are copied,
        // because the form is hidden and its result given as 2 without reaching RecordingOpener.
        // The items therefore reflect what showForm put there.
        if (auto* picker = dynamic_cast<TloadForm*>(&form)) {
            picker->showForm();
            pickers.push_back(picker->Title());
            pickerItems.push_back(picker->listBox->Items());
            picker->hide();
            return 2;
        }
        return RecordingOpener::ShowModal(form);
    }
    // A message goes both to the base record and to the shared sequence, so the help test can
    // check that the note comes before the browser.
    void ShowMessage(const std::string& text, TmainForm& owner) override
    {
        RecordingOpener::ShowMessage(text, owner);
        sequence.push_back("message " + text);
    }
    void OpenUrl(const std::string& url) override { sequence.push_back("browser " + url); }

    // Empty by default; the screen action checks it before calling, so tests that set nothing only
    // get the log.
    std::function<void()> onScreen;
    StringList pickers;
    std::vector<std::vector<std::string>> pickerItems;
    StringList sequence;
};

class MainFormCommandsTest : public ::testing::Test {
protected:
    // The desktop size is fixed so the form's layout does not depend on the machine running the
    // tests. The destructor removes the override so later tests see the real desktop.
    MainFormCommandsTest() { platform::SetDesktopSizeOverride(QSize(1024, 768)); }
    ~MainFormCommandsTest() override { platform::SetDesktopSizeOverride(std::nullopt); }

    // The raw opener pointer is kept before ownership moves into the form. The random seed is
    // fixed at 7 so the "mini" game plays out the same in every run. startResults {1} scripts the
    // start screen so FormShow enters a game. The records are cleared afterwards so each test sees
    // only what its own commands did.
    std::unique_ptr<TmainForm> formInGame()
    {
        auto recorder = std::make_unique<CommandOpener>();
        opener = recorder.get();
        auto form = std::make_unique<TmainForm>(std::move(recorder));
        form->seedRandom = [] { StartRandomAt(7); };
        form->EnsureCreated();
        opener->startResults = {1};
        form->FormShow();
        opener->log.clear();
        opener->messages.clear();
        opener->questions.clear();
        opener->sequence.clear();
        return form;
    }

    // ASSERT inside a void helper stops only the helper, so a missing handler fails with the
    // button's name instead of calling through an empty function.
    static void click(Control* button)
    {
        ASSERT_TRUE(button->OnClick) << button->Name;
        button->OnClick(button);
    }
    // The key goes through Qt's event dispatch, so the form's own key handling runs as it would
    // for a real keypress, text included.
    static void press(TmainForm& form, Qt::Key key, const QString& text)
    {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(&form, &event);
    }

    ProgramFolder folder;
    CommandOpener* opener = nullptr;
};

}  // namespace

// Each step button marks its step, opens its screen through the opener with its inputs, and
// refreshes what the table says: the panels (a Command Point spent on the screen shows), the map
// (its hint, spoiled on the screen, is set again) or nothing.
TEST_F(MainFormCommandsTest, StepButtonsOpenTheirScreensWithTheirInputsAndRefresh)
{
    auto form = formInGame();
    ASSERT_TRUE(form->game);
    TPoliticalUnit* root = form->game->getRootUnit();
    TPoliticalUnit* region = root->GetChild(0);
    HQ* hq = form->CurrentHQ();
    ASSERT_NE(hq, nullptr);
    // Each screen spends one Command Point and spoils the map hint. Afterwards a changed CP label
    // means the panels were refreshed, and a hint other than "spoiled" means the map was redrawn.
    opener->onScreen = [&] {
        hq->used += 1;
        form->mapImage->Hint = "spoiled";
    };
    const std::string regionName = region->name;
    // The buttons are pointers to members so one loop can handle them all. Research is expected on
    // the root even though a region is selected, and strategy is expected on no unit.
    const struct {
        Control* TmainForm::*button;
        std::string opened;
        bool panels;
        bool map;
    } cases[] = {
        {&TmainForm::regionalMomentumButton, "platform " + regionName + " momentum", false, false},
        {&TmainForm::spinButton, "spin 0", true, false},
        {&TmainForm::researchButton, "research " + root->name, true, false},
        {&TmainForm::themeButton, "theme", true, false},
        {&TmainForm::platformButton, "platform " + regionName, true, false},
        {&TmainForm::endorsersButton, "endorsers", true, false},
        {&TmainForm::crusadersButton, "crusaders", true, false},
        {&TmainForm::adsButton, "advertising " + regionName, true, true},
        {&TmainForm::recapButton, "summary", true, false},
        {&TmainForm::strategyButton, "strategic none", true, true},
    };
    // The selection, the step checks and the panels are reset for every case, so "before" is the
    // caption each command starts from.
    for (const auto& c : cases) {
        Control* button = (*form).*c.button;
        form->selectedUnit = region;
        form->ClearStepChecks();
        form->RefreshPanels();
        const std::string before = form->cpLabel->Caption();
        opener->log.clear();
        click(button);
        EXPECT_EQ(opener->log, StringList{c.opened}) << button->Name;
        EXPECT_TRUE(form->IsStepDone(button)) << button->Name;
        // Example: for spin, used rises by one on the screen, the panels refresh and the caption
        // differs, so the result is true. Regional momentum refreshes nothing, so its caption
        // equals "before".
        EXPECT_EQ(form->cpLabel->Caption() != before, c.panels) << button->Name << ": " << before;
        EXPECT_EQ(form->mapImage->Hint != "spoiled", c.map) << button->Name;
        // No screen that a command opened is still visible once the command returns.
        EXPECT_TRUE(platform::Form::VisibleOwnedForms(form.get(), nullptr).empty()) << button->Name;
    }
    // The players button marks its step and runs the players command.
    form->ClearStepChecks();
    opener->log.clear();
    click(form->playersButton);
    EXPECT_EQ(opener->log, StringList{"players"});
    EXPECT_TRUE(form->IsStepDone(form->playersButton));
}

TEST_F(MainFormCommandsTest, TheButtonsThatOfferNoCommandStayUnbound)
{
    auto form = formInGame();
    // These three buttons get no click handler and are hidden, yet their handler methods exist and
    // still open screens when called directly.
    for (Control* button : {form->pollingButton, form->lessTargetingPointsButton, form->moreTargetingPointsButton})
        EXPECT_FALSE(button->OnClick) << button->Name;
    for (Control* button : {form->pollingButton, form->lessTargetingPointsButton, form->moreTargetingPointsButton})
        EXPECT_TRUE(button->Hidden()) << button->Name;
    // The handlers still open their screens.
    form->graphsButtonClick();
    form->predictionButtonClick();
    form->pollingButtonClick();
    EXPECT_EQ(opener->log, (StringList{"graphs", "prediction", "polls"}));
}

TEST_F(MainFormCommandsTest, FootSoldiersNeedARegion)
{
    auto form = formInGame();
    // The root is not a region, so foot soldiers refuse with the message. A child of the root
    // passes with no message, and the selection is left on it.
    form->selectedUnit = form->game->getRootUnit();
    click(form->fsButton);
    EXPECT_EQ(opener->messages, StringList{"Select a region by clicking on the main map first."});
    opener->messages.clear();
    TPoliticalUnit* region = form->game->getRootUnit()->GetChild(1);
    form->selectedUnit = region;
    click(form->fsButton);
    EXPECT_TRUE(opener->messages.empty());
    EXPECT_EQ(form->selectedUnit, region);
}

// The primaries view goes on and off on the current player's party; the party buttons move along
// the contests and stop at either end.
TEST_F(MainFormCommandsTest, PrimariesViewAndPartyButtonsMoveTheShownParty)
{
    auto form = formInGame();
    TParties* parties = form->game->getParties();
    ASSERT_GE(parties->GetCount(), 2);
    TParty* mine = form->currentPlayer->leader->party;
    // "other" is whichever of the first two parties is not the current player's.
    TParty* other = parties->GetParty(0) == mine ? parties->GetParty(1) : parties->GetParty(0);
    // The contests are ordered so the player's party sits at index 1. The offset starts at 8 so
    // that switching the view on can be seen resetting it to 0.
    form->primaryContests = {other, mine};
    form->primaryRowOffset = 8;

    click(form->PollModeButton);
    EXPECT_EQ(form->primariesView, 1);
    EXPECT_EQ(form->primaryContestIndex, 1);
    EXPECT_EQ(form->primaryParty, mine);
    EXPECT_EQ(form->primaryRowOffset, 0);

    const struct {
        Control* TmainForm::*button;
        int index;
    } steps[] = {
        {&TmainForm::previousPartyButton, 0},
        {&TmainForm::previousPartyButton, 0},
        {&TmainForm::nextPartyButton, 1},
        {&TmainForm::nextPartyButton, 1},
    };
    // The offset is set to 4 before each click: a move resets it to 0, while a refused move at
    // either end leaves 4. Trace: from 1, previous goes to 0 (offset 0); previous again stays at 0
    // (offset 4); next goes to 1 (offset 0); next again stays at 1 (offset 4).
    for (const auto& s : steps) {
        form->primaryRowOffset = 4;
        const int before = form->primaryContestIndex;
        click((*form).*s.button);
        EXPECT_EQ(form->primaryContestIndex, s.index);
        EXPECT_EQ(form->primaryParty, form->primaryContests[static_cast<size_t>(s.index)]);
        EXPECT_EQ(form->primaryRowOffset, before == s.index ? 4 : 0) << "a refused move changes nothing";
    }

    // Off again, back on the current player's party; not in the contests: the first.
    click(form->PollModeButton);
    EXPECT_EQ(form->primariesView, 0);
    EXPECT_EQ(form->primaryContestIndex, 1);
    // Once the player's party is no longer among the contests, switching on falls back to the
    // first contest, index 0.
    form->primaryContests = {other};
    click(form->PollModeButton);
    EXPECT_EQ(form->primaryContestIndex, 0);
    EXPECT_EQ(form->primaryParty, other);
}

TEST_F(MainFormCommandsTest, TheLeaderActivityButtonShowsTheActivityBar)
{
    auto form = formInGame();
    // The palette is set to 0 first, so reading 1 afterwards shows that the button set it.
    form->paletteForLeader = 0;
    click(form->LeaderActivityButton);
    EXPECT_EQ(form->activityMode, 1);
    EXPECT_EQ(form->paletteForLeader, 1);
    // The check lists keep their controls in the tags. Every step check is hidden and every
    // activity check is shown.
    for (int i = 0; i < form->stepChecks.Count(); ++i)
        EXPECT_TRUE(static_cast<Control*>(form->stepChecks.GetTag(i))->Hidden());
    for (int i = 0; i < form->activityChecks.Count(); ++i)
        EXPECT_FALSE(static_cast<Control*>(form->activityChecks.GetTag(i))->Hidden());
}

// Space ends the turn as the Done button does; "Q" and other keys do nothing.
TEST_F(MainFormCommandsTest, SpaceEndsTheTurnAndOtherKeysDoNothing)
{
    auto form = formInGame();
    form->show();
    const double day = form->game->getCurrentDate();
    // Pending calls are cleared so that the StartPlayerTurn check concerns only the space press.
    form->ClearPendingCalls();
    press(*form, Qt::Key_Space, " ");
    ASSERT_TRUE(form->game);
    EXPECT_EQ(form->game->getCurrentDate(), day + 1);
    EXPECT_TRUE(contains(form->PendingCalls(), "StartPlayerTurn"));

    opener->questions.clear();
    // Key_Q with the text "Q" asks nothing, while the same key with "q" in the close test does, so
    // the text, not the key code, tells them apart.
    for (const auto& [key, text] : {std::pair{Qt::Key_Q, QString("Q")}, std::pair{Qt::Key_A, QString("a")}}) {
        press(*form, key, text);
        EXPECT_TRUE(form->game) << text.toStdString();
        EXPECT_TRUE(form->isVisible()) << text.toStdString();
    }
    EXPECT_TRUE(opener->questions.empty());
}

// The close control and the "q" key leave the same way: while a game runs they ask first, No
// keeps the game as it was, Yes closes the screen.
TEST_F(MainFormCommandsTest, CloseAndQAskWhileAGameRuns)
{
    // Each of the four combinations of close control or key with Yes or No gets a fresh form, so
    // one answer cannot affect the next.
    for (const bool byKey : {false, true}) {
        for (const bool yes : {false, true}) {
            SCOPED_TRACE(std::string(byKey ? "q" : "close control") + (yes ? ", Yes" : ", No"));
            auto form = formInGame();
            form->show();
            const TGameXml* game = form->game.get();
            const double day = game->getCurrentDate();
            const TPlayer* player = form->currentPlayer;
            opener->questions.clear();
            opener->answerYes = yes;
            if (byKey)
                press(*form, Qt::Key_Q, "q");
            else
                click(form->closeButton);
            EXPECT_EQ(opener->questions, StringList{"Are you sure you want to exit?"});
            EXPECT_EQ(form->isVisible(), !yes);
            // closing becomes 1 only on Yes. On No the game object, its date and the current
            // player stay the same.
            EXPECT_EQ(form->closing, yes ? 1 : 0);
            if (!yes) {
                ASSERT_EQ(form->game.get(), game);
                EXPECT_EQ(form->game->getCurrentDate(), day);
                EXPECT_EQ(form->currentPlayer, player);
            }
        }
    }
}

// Help from the button and from F1 on any of the program's windows: the note first, then the one
// help page in the browser; no foreground window asks for nothing.
TEST_F(MainFormCommandsTest, HelpShowsTheNoteThenOpensTheHelpPage)
{
    auto form = formInGame();
    const std::string address = maker::PageAddress(maker::HelpPage);
    const StringList expected{"message You will now go to the latest online help through your default web-browser.",
                              "browser " + address};
    click(form->helpButton);
    EXPECT_EQ(opener->sequence, expected);
    EXPECT_EQ(address.rfind("file://", 0), 0u) << address;
    EXPECT_NE(address.find("help/index.html"), std::string::npos);

    opener->sequence.clear();
    // Help asked for a window repeats the button's note-then-browser sequence. Asked for null it
    // still returns true but does nothing.
    EXPECT_TRUE(form->FormHelp(form.get()));
    EXPECT_EQ(opener->sequence, expected);
    opener->sequence.clear();
    EXPECT_TRUE(form->FormHelp(nullptr));
    EXPECT_TRUE(opener->sequence.empty());

    // The topics are the windows' help context numbers.
    ToptionsForm options(*form, *form, form.get());
    EXPECT_EQ(TmainForm::HelpContext(form.get()), 400);
    EXPECT_EQ(TmainForm::HelpContext(&options), 1600);
    EXPECT_EQ(TmainForm::HelpContext(nullptr), 0);
}

// The help page the address names ships in the program's folder, with an anchor for every topic.
TEST_F(MainFormCommandsTest, TheHelpPageShipsWithAnAnchorPerTopic)
{
    // The path comes from the build macro. The topic list includes 0, 400 and 1600 from the help
    // test, and each needs a matching id attribute in the page.
    std::ifstream in(fs::path(QUORVANE_GAME_DIR) / maker::HelpPage);
    ASSERT_TRUE(in) << "the build lays out the help page";
    std::stringstream text;
    text << in.rdbuf();
    for (const char* topic : {"0", "100", "200", "300", "400", "500", "1300", "1600", "2700"})
        EXPECT_NE(text.str().find("id=\"" + std::string(topic) + "\""), std::string::npos) << topic;
}

TEST_F(MainFormCommandsTest, UnitListsShowTheSelectedUnitsChildrenAndSeats)
{
    auto form = formInGame();
    TPoliticalUnit* root = form->game->getRootUnit();
    form->selectedUnit = root;
    StringList children;
    // The expected lists come from the unit's own listing functions, so each picker must show
    // exactly those items, in that order.
    root->ListChildrenText(children);
    StringList seats;
    root->ListFundamentalUnitsText(seats);
    ASSERT_FALSE(children.empty());

    form->GetPUsButtonClick();
    form->GetFunPUsButtonClick();
    EXPECT_EQ(opener->pickers, (StringList{"List of PUs", "List of Fundamental PUs"}));
    EXPECT_EQ(opener->pickerItems,
              (std::vector<std::vector<std::string>>{{children.begin(), children.end()}, {seats.begin(), seats.end()}}));
}

TEST_F(MainFormCommandsTest, TargetingPointsTakeAndGiveBackCommandPoints)
{
    auto form = formInGame();
    HQ* hq = form->CurrentHQ();
    // Each case fixes the targeting CPs and the free points, then checks the message, the change
    // in used and the resulting targeting.
    const struct {
        const char* name;
        bool more;
        int targeting;
        int freePoints;
        const char* message;
        int usedChange;
        int targetingAfter;
    } cases[] = {
        {"less with none", false, 0, 3, "Already using 0 CPs for targeting!", 0, 0},
        {"less gives one back", false, 2, 3, nullptr, -1, 1},
        {"more spends one", true, 0, 3, nullptr, 1, 1},
        {"more without points", true, 1, 0, "No more CPs available!", 0, 1},
    };
    for (const auto& c : cases) {
        opener->messages.clear();
        hq->targetingCPs = c.targeting;
        // Setting used to total minus freePoints leaves exactly that many points free. Example:
        // "less gives one back" goes from targeting 2 to 1 with used down by one, while "more
        // without points" finds 0 free, shows the message and changes nothing.
        hq->used = hq->total - c.freePoints;
        const int used = hq->used;
        if (c.more)
            form->moreTargetingPointsButtonClick();
        else
            form->lessTargetingPointsButtonClick();
        EXPECT_EQ(opener->messages, c.message ? StringList{c.message} : StringList{}) << c.name;
        EXPECT_EQ(hq->used - used, c.usedChange) << c.name;
        EXPECT_EQ(hq->targetingCPs, c.targetingAfter) << c.name;
    }
}
