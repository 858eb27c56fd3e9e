/*
 * Exercises the crusader-creation screen against the tessarine scenario loaded from the source
 * tree. The fixture builds the game, writes every picture and sound the screen loads into a scoped
 * data root, and points a test host at the current player. Each test then sets PIPs and free
 * command points, opens the form, and drives createCrusaderImageClick or the HQ's crusader box
 * directly. It checks the recorded prompt and sound logs, the points moved, the name pool and the
 * captions. Prompts and the list picker are replaced, so tests answer the picker through `pick`
 * and read its lines back.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "data/campaign/Crusader.h"
#include "data/units/HQ.h"
#include "data/Issue.h"
#include "data/Leader.h"
#include "data/Player.h"
#include "data/units/PoliticalUnit.h"
#include "data/units/PoliticalUnitDescription.h"
#include "data/Relations.h"
#include "data/campaign/Theme.h"
#include "game/GameXml.h"
#include "platform/ScreenTestSupport.h"
#include "screens/analysis/CampaignTestSupport.h"
#include "screens/actions/CrusaderForm.h"
#include "screens/setup/StartScreensSupport.h"
#include "support/ScenarioSetup.h"
#include "xml/ScenarioData.h"

class CrusaderFormTest : public ::testing::Test {
protected:
    CrusaderFormTest()
    {
        // A fixed desktop size keeps the form's layout the same on every machine; the destructor
        // clears the override so later tests see the real screen.
        platform::SetDesktopSizeOverride(QSize(1024, 768));
        GameSetupChoices choices;
        scenario = LoadScenarioForNewGame(std::string(QUORVANE_SCENARIO_SOURCE_DIR) + "/tessarine", "tessarine",
                                          choices);
        // The game is built over scenario.get(); because `game` is declared after `scenario`, it
        // is destroyed first.
        game = std::make_unique<TGameXml>(scenario.get(), false);
        WriteDemoArtwork(root.Path());
        const std::string folder = "graphics/general/english/crusaders/";
        // Each keyed picture gets its own size and colour, so the form has an on and an off state
        // to load for the create control.
        startscreens::WriteKeyedPicture(root, folder + "create-crusader-on.bmp", 85, 23, 0x00C000);
        startscreens::WriteKeyedPicture(root, folder + "create-crusader-off.bmp", 85, 23, 0x0000C0);
        startscreens::WriteKeyedPicture(root, folder + "crusader.bmp", 32, 32, 0x00A0A0);
        startscreens::WriteKeyedPicture(root, folder + "empty.bmp", 32, 32, 0x808000);
        startscreens::WriteKeyedPicture(root, folder + "done.bmp", 24, 24, 0x008080);
        root.WriteWav("sounds/crusaders.wav", 10);
        root.WriteWav("sounds/form_close.wav", 10);
        host.graphics.LoadPatterns();
        host.game = game.get();
        host.player = game->getCurrentPlayer();
        // Sound is on so that a successful start leaves "play crusaders.wav" in the recording; the
        // failure and cancel paths are checked to leave that log empty.
        host.soundOn = true;
    }
    ~CrusaderFormTest() override { platform::SetDesktopSizeOverride(std::nullopt); }

    TLeader* leader() { return host.player->leader.get(); }
    HQ* hq() { return host.CurrentHQ(); }
    TCrusadersBox* box() { return hq()->GetCrusaders(); }
    // The PIPs the leader can spend are its transfer from itself; setPips adds the difference, so
    // holding 4 and calling setPips(7) adds 3.
    int pips() { return leader()->relations->GetTransfer(leader()); }
    void setPips(int n) { leader()->relations->AddTransfer(leader(), n - pips()); }
    // Marks the surplus as used: with 12 free, setFreeCPs(10) adds 2 used points; when n exceeds
    // the free count, the amount passed is negative.
    void setFreeCPs(int n) { hq()->AddUsedCommandPoints(hq()->FreeCommandPoints() - n); }
    bool inPool(const std::string& name)
    {
        return std::find(game->crusaderNamePool.begin(), game->crusaderNamePool.end(), name) !=
               game->crusaderNamePool.end();
    }

    // The screen, shown, with its messages recorded and the picker answering `pick`.
    std::unique_ptr<TcrusaderForm> openForm()
    {
        // No parent widget; the form is owned only by the returned pointer.
        auto form = std::make_unique<TcrusaderForm>(host, nullptr);
        form->prompts = prompts.Prompts();
        // The picker writes to the same log as the prompts, so one vector shows the order of
        // messages and picks; the tests set `pick` to -1 when the picker should be cancelled.
        form->chooseFromList = [this](const std::string& title, const std::string& prompt, const StringList& lines) {
            pickerLines = lines;
            prompts.log.push_back("pick: " + title + " / " + prompt);
            return pick;
        };
        form->showForm();
        return form;
    }

    ScopedRecordingSound sound;
    std::unique_ptr<TScenarioData> scenario;
    std::unique_ptr<TGameXml> game;
    ScopedDataRoot root;
    CampaignTestHost host;
    startscreens::ScriptedPrompts prompts;
    StringList pickerLines;
    int pick = 0;
};

TEST_F(CrusaderFormTest, AnEmptyPoolSaysSoAndChangesNothing)
{
    // With no names left, the click must stop at the message, before any PIP or CP is touched.
    game->crusaderNamePool.clear();
    auto form = openForm();
    const int free = hq()->FreeCommandPoints();
    form->createCrusaderImageClick();
    EXPECT_EQ(prompts.log, std::vector<std::string>{"show: There are no available Crusaders."});
    EXPECT_FALSE(box()->IsTraining());
    EXPECT_EQ(hq()->FreeCommandPoints(), free);
}

TEST_F(CrusaderFormTest, ThePickerListsTheRecordsWithUnlimitedForMinusOne)
{
    const std::string first = leader()->GetCrusaderRecord(0).name;
    CrusaderStruct record = leader()->FindCrusaderRecord(first);
    auto form = openForm();
    pick = -1;
    form->createCrusaderImageClick();
    ASSERT_FALSE(pickerLines.empty());
    // Every record's line has the layout name, PIPs, turns to make, base power and turns it lasts,
    // with three spaces between fields.
    EXPECT_EQ(pickerLines[0], first + "   PIPs : " + std::to_string(record.politicalPointsCost) +
                                  "   Turns To Make: " + std::to_string(record.turnsToMake) + "   Base Power : " +
                                  std::to_string(record.basePower) + "   Turns Lasts : " +
                                  std::to_string(record.lastForDays));
    EXPECT_EQ(prompts.log.back(), "pick: Available Crusaders / Select Crusader To Create");
    EXPECT_FALSE(box()->IsTraining());  // a cancelled picker changes nothing

    // A record that lasts without limit reads "unl.".
    leader()->AddCrusaderRecord("Cade Lorn", 1, 2, -1, 3);
    // Adding the record alone does not offer it; the name also has to be in the pool, and it then
    // shows as the picker's last line.
    game->returnCrusaderName("Cade Lorn");
    form->createCrusaderImageClick();
    EXPECT_EQ(pickerLines.back(),
              "Cade Lorn   PIPs : 1   Turns To Make: 2   Base Power : 3   Turns Lasts : unl.");
}

TEST_F(CrusaderFormTest, PipsOneShortAreRefusedAndPipsEqualToTheCostAccepted)
{
    const std::string name = leader()->GetCrusaderRecord(0).name;
    const int cost = leader()->FindCrusaderRecord(name).politicalPointsCost;
    // Plenty of command points, so only the PIPs decide whether the start goes through.
    setFreeCPs(10);
    auto form = openForm();
    // PIPs are set after opening, so the click reads the current holding, not the holding at
    // opening.
    setPips(cost - 1);
    form->createCrusaderImageClick();
    EXPECT_EQ(prompts.log.back(), "show: Insufficient Political Influence Points to create " + name);
    EXPECT_FALSE(box()->IsTraining());
    // A refusal spends nothing: the PIPs stay one below the cost.
    EXPECT_EQ(pips(), cost - 1);

    setPips(cost);
    form->createCrusaderImageClick();
    EXPECT_TRUE(box()->IsTraining());
    EXPECT_EQ(box()->GetTrainingName(), name);
    // Paying exactly the cost is allowed and leaves the leader with no PIPs.
    EXPECT_EQ(pips(), 0);
    EXPECT_FALSE(inPool(name));
}

TEST_F(CrusaderFormTest, ShortCommandPointsUndoTheStart)
{
    const std::string name = leader()->GetCrusaderRecord(0).name;
    setPips(10);
    setFreeCPs(1);  // the commitment is 2 CP per day, one day a turn
    auto form = openForm();
    // Sounds played while opening are cleared, so the empty check below covers only the click.
    sound.log->clear();
    form->createCrusaderImageClick();
    EXPECT_EQ(prompts.log.back(), "show: Not enough CPs!");
    EXPECT_FALSE(box()->IsTraining());
    // The shortfall is found after the start, so the cost, the pooled name and the CPs are all
    // rolled back; no sound is played.
    EXPECT_EQ(pips(), 10);
    EXPECT_TRUE(inPool(name));
    EXPECT_EQ(hq()->FreeCommandPoints(), 1);
    EXPECT_TRUE(sound.log->empty());
}

TEST_F(CrusaderFormTest, SuccessChargesTheRecountsCommitmentAndCancellingRefundsIt)
{
    // Run with one-day and seven-day turns, because the charge is capped by the days the training
    // still needs. For example, with 3 days needed, none trained and 2 CP per day, a 7-day turn
    // charges min(4, 7) x 2 = 8 and a 1-day turn charges 2.
    for (int daysPerTurn : {1, 7}) {
        SCOPED_TRACE(daysPerTurn);
        // The fixture is shared by both passes; the cancel at the end returns the name and points,
        // so the second pass starts from the same record.
        game->daysPerTurn = daysPerTurn;
        const std::string name = leader()->GetCrusaderRecord(0).name;
        setPips(10);
        setFreeCPs(40);
        auto form = openForm();
        sound.log->clear();
        form->createCrusaderImageClick();
        ASSERT_TRUE(box()->IsTraining());
        const int needed = box()->GetDaysNeeded();
        const int trained = box()->GetDaysTrained();
        const int commitment = std::min(needed - trained + 1, daysPerTurn) * box()->GetCommandPointsPerTurn();
        // The points the start took from the 40 free ones must equal the first turn's commitment.
        EXPECT_EQ(40 - hq()->FreeCommandPoints(), commitment);
        EXPECT_EQ(*sound.log, EventLog{"play crusaders.wav"});
        // The turn's recount holds the training's commitment through the same helper.
        EXPECT_EQ(box()->CommittedCommandPoints(game->getDaysPerTurn()), commitment);

        // The texts of the training.
        EXPECT_EQ(form->createCrusaderLabel->Caption(), "Creating Crusader ...");
        EXPECT_EQ(form->crusadersCPLabel->Caption(), "(" + std::to_string(box()->GetCommandPointsPerTurn()) + " CP/Day)");
        // The progress caption reads days trained over days needed.
        EXPECT_EQ(form->crusadersCPLeftLabel->Caption(), std::to_string(trained) + "/" + std::to_string(needed));

        // A click while training cancels at once: no question, PIPs and CPs back.
        prompts.log.clear();
        sound.log->clear();
        form->createCrusaderImageClick();
        EXPECT_FALSE(box()->IsTraining());
        EXPECT_TRUE(prompts.log.empty());
        // A cancel refunds everything the start charged.
        EXPECT_EQ(pips(), 10);
        EXPECT_EQ(hq()->FreeCommandPoints(), 40);
        EXPECT_TRUE(inPool(name));
        EXPECT_TRUE(sound.log->empty());
        EXPECT_EQ(form->createCrusaderLabel->Caption(), "");
    }
}

TEST_F(CrusaderFormTest, ATrainingNeedingNoDaysShowsAFullBar)
{
    setPips(10);
    setFreeCPs(40);
    auto form = openForm();
    form->createCrusaderImageClick();
    ASSERT_TRUE(box()->IsTraining());
    form->PaintScreen();
    // The back bar is the full width of 65 pixels.
    EXPECT_EQ(form->backShape0->Width, 65);
    // 65 / days needed x days counted - 1.
    EXPECT_EQ(form->frontShape0->Width,
              static_cast<int>(65.0 / box()->GetDaysNeeded() * box()->GetDaysTrained() - 1));
    // A training restarted with no days to make draws the front bar at the full 65 instead of the
    // ratio.
    box()->StartCrusader("Nobody", 1, 5, 0);
    form->PaintScreen();
    EXPECT_EQ(form->frontShape0->Width, 65);
}

TEST_F(CrusaderFormTest, SlotsShowDaysLeftModeUnitAndPowerPerThemeSlot)
{
    // Five crusaders: the first works, the second rests, the third lasts without limit.
    TPoliticalUnit* seat = game->getRootUnit()->GetFundamentalUnit(0);
    for (int i = 0; i < TCrusadersBox::kMaximum; ++i) {
        // The third crusader gets -1 both here and in daysLeft; its name label therefore shows no
        // days left.
        box()->StartCrusader("Crusader " + std::to_string(i), 3, i == 2 ? -1 : 9, 1);
        box()->FinishTraining();
        TCrusader* crusader = box()->GetCrusader(i);
        ASSERT_NE(crusader, nullptr);
        // Every crusader works the first fundamental unit, so the activity line names it.
        crusader->unit = seat;
        crusader->daysLeft = i == 2 ? -1 : 9;
        // Mode 1 is the one the form captions "Resting".
        crusader->mode = i == 1 ? 1 : 0;
    }
    // An empty theme slot gives an empty part of the power line.
    Theme* theme = host.player->GetTheme();
    // Emptying slot 1 leaves the middle of the power line blank, giving "a//c".
    theme->SetSlotIssue(nullptr, 1);
    auto form = openForm();
    EXPECT_TRUE(form->createCrusaderImage->Hidden());
    EXPECT_EQ(form->crusaderNameLabels[0]->Caption(), "Crusader 0 - 9 days left");
    EXPECT_EQ(form->crusaderNameLabels[2]->Caption(), "Crusader 2");
    EXPECT_EQ(form->crusaderActivityLabels[1]->Caption(), "Resting");
    // A resting crusader shows no power line.
    EXPECT_EQ(form->crusaderPowerLabels[1]->Caption(), "");
    const std::string activity = form->crusaderActivityLabels[0]->Caption();
    EXPECT_EQ(activity.rfind("Barnstorming in ", 0), 0u) << activity;
    const TCrusader* crusader = box()->GetCrusader(0);
    auto power = [&](int s) {
        return std::to_string(game->barnstormPower(host.player, theme->GetSlotIssue(s), theme->GetSlotWho(s),
                                                   TGameXml::kBarnstormCrusader, seat, crusader));
    };
    EXPECT_EQ(form->crusaderPowerLabels[0]->Caption(),
              power(0) + "//" + power(2) + " Power (Using Theme) (" + game->getCurrencySymbol() + " 500/day)");
    // A cut activity line ends in "..".
    seat->GetDescription()->name = std::string(80, 'W');
    // Redrawing picks up the 80-character unit name without reopening the form.
    form->DrawCrusaders();
    const std::string cut = form->crusaderActivityLabels[0]->Caption();
    EXPECT_EQ(cut.substr(cut.size() - 2), "..");
    // The cut comes before any targeted-list suffix, so that text is lost entirely.
    EXPECT_EQ(cut.find("(Using Targeted List)"), std::string::npos);

    // A full box ignores the command.
    form->createCrusaderImageClick();
    EXPECT_TRUE(prompts.log.empty());
    // The create control stays hidden for the opening even when a slot frees up.
    box()->RemoveCrusader("Crusader 4");
    form->DrawCrusaders();
    // A redraw after RemoveCrusader does not show the create control again.
    EXPECT_TRUE(form->createCrusaderImage->Hidden());
}
