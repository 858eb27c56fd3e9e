/*
 * Tests the poll screen: when private polling can be bought, depending on primaries, the day and
 * the free command points, and what it costs and reports; which controls hide without fog of war;
 * the name of the public poll day; and the close control. The fixture writes small keyed pictures,
 * demo artwork and a close sound into a temporary data root. makeGame reloads the tessarine
 * scenario with the fog choice and sets the primaries switch. openForm routes scripted prompts and
 * the form's messages into one log, so their order can be checked.
 */
#include <gtest/gtest.h>

#include <QTimer>

#include "data/units/HQ.h"
#include "data/Player.h"
#include "game/GameXml.h"
#include "platform/ScreenTestSupport.h"
#include "screens/analysis/CampaignTestSupport.h"
#include "screens/analysis/PollForm.h"
#include "screens/setup/StartScreensSupport.h"
#include "support/ScenarioSetup.h"
#include "util/Dates.h"
#include "util/Numbers.h"
#include "xml/ScenarioData.h"

namespace {

// The second message after any purchase of private polling.
const std::string kBrackets =
    "Once the private poll is completed, you will also see percentages in brackets on the main screen. These are the "
    "public poll (and possibly inaccurate) numbers.";

}  // namespace

class PollFormTest : public ::testing::Test {
protected:
    PollFormTest()
    {
        platform::SetDesktopSizeOverride(QSize(800, 600));
        // Solid-colour pictures of the sizes the form lays out: 85 by 23 for yes and no, 24 by 24
        // for close.
        startscreens::WriteKeyedPicture(root, "graphics/general/english/poll/yes-on.bmp", 85, 23, 0x00C000);
        startscreens::WriteKeyedPicture(root, "graphics/general/english/poll/no-on.bmp", 85, 23, 0x0000C0);
        startscreens::WriteKeyedPicture(root, "graphics/general/english/poll/close.bmp", 24, 24, 0x00A0A0);
        WriteDemoArtwork(root.Path());
        root.WriteWav("sounds/form_close.wav", 10);
        host.graphics.LoadPatterns();
        host.soundOn = false;
    }
    ~PollFormTest() override { platform::SetDesktopSizeOverride(std::nullopt); }

    void makeGame(bool fog, bool primaries)
    {
        GameSetupChoices choices;
        choices.fogOfWarOn = fog;
        // The old game goes first, because replacing scenario destroys the scenario that game was
        // built over.
        game.reset();
        scenario = LoadScenarioForNewGame(std::string(QUORVANE_SCENARIO_SOURCE_DIR) + "/tessarine", "tessarine",
                                          choices);
        game = std::make_unique<TGameXml>(scenario.get(), false);
        // The shipped scenario has no primaries: the phase is switched on directly.
        game->switches.primaries = primaries;
        host.game = game.get();
        host.player = game->getCurrentPlayer();
    }

    // The form with its messages recorded.
    std::unique_ptr<TpollForm> openForm()
    {
        auto form = std::make_unique<TpollForm>(host, nullptr);
        // Prompts go to the scripted log as "show: ..." entries, and messages as "message: ...",
        // in the order they happen.
        form->prompts = prompts.Prompts();
        form->showMessages = [this](const StringList& texts) {
            for (const std::string& t : texts)
                prompts.log.push_back("message: " + t);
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
};

TEST_F(PollFormTest, PrivatePollingByFogPrimariesDayAndFreePoints)
{
    enum Day { Monday, StartDate, Other };
    const struct {
        bool primaries;
        Day day;
        int freePoints;
        int spent;
        int flag;  // -1: unchanged
        bool closes;
    } cases[] = {
        {false, Monday, 5, 1, 1, true},   {true, Monday, 3, 3, 1, true},   {false, StartDate, 1, 1, 1, true},
        {true, Monday, 2, 0, -1, false},  {false, Monday, 0, 0, -1, false}, {false, Other, 5, 0, 0, true},
        {true, Other, 0, 0, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.primaries) + " " + std::to_string(c.day) + " " + std::to_string(c.freePoints));
        makeGame(true, c.primaries);
        TDateTime start = game->dates.start;
        TDateTime date = start;
        if (c.day == Monday) {
            date = start + 1;
            // DayOfWeek 2 is the Monday case: steps forward from the day after the start until one
            // is found.
            while (DayOfWeek(date) != 2)
                date += 1;
        } else if (c.day == Other) {
            date = start + 1;
            while (DayOfWeek(date) == 2)
                date += 1;
        }
        game->dates.current = date;
        HQ* hq = host.CurrentHQ();
        // Uses up the difference, leaving exactly c.freePoints free.
        hq->AddUsedCommandPoints(hq->FreeCommandPoints() - c.freePoints);
        // 7 is neither 0 nor 1, so an unchanged flag can be told apart.
        host.player->dailyPolling = 7;
        prompts.log.clear();
        auto form = openForm();
        // The caption names 3 CP per turn with primaries and 1 without.
        EXPECT_EQ(form->costToBuyPollLabel->Caption(),
                  game->getCurrencySymbol() + " " + FormatNumber(game->polls.nationalPollCost, 0) + "/poll, " +
                      (c.primaries ? "3" : "1") + " CP/turn");
        form->pollEveryDayImageClick();
        // Points spent are the drop in free points since they were set.
        EXPECT_EQ(c.freePoints - hq->FreeCommandPoints(), c.spent);
        EXPECT_EQ(host.player->dailyPolling, c.flag < 0 ? 7 : c.flag);
        EXPECT_EQ(form->modalResult(), c.closes ? 1 : 0);
        std::vector<std::string> expected;
        if (!c.closes)
            expected = {"show: Not enough CPs!"};
        else if (c.day == Other)
            expected = {"message: Private polling initiated. Private polling will begin after the next poll.",
                        "message: " + kBrackets};
        else
            expected = {"message: Private polling initiated. The next poll will contain accurate information (+- " +
                            std::to_string(game->polls.privateError) + "%).",
                        "message: " + kBrackets};
        EXPECT_EQ(prompts.log, expected);
        // "No" changes nothing.
        const int flag = host.player->dailyPolling;
        form->notPollEveryDayImageClick();
        EXPECT_EQ(host.player->dailyPolling, flag);
    }
}

TEST_F(PollFormTest, WithoutFogThePollsAreAccurateAndNothingIsOffered)
{
    makeGame(false, false);
    auto form = openForm();
    EXPECT_EQ(form->publicPollPlusMinusLabel->Caption(), "Public polls are accurate.");
    for (Control* c : {form->Label1, form->costToBuyPollLabel, form->Label5, form->pollEveryDayImage,
                       form->notPollEveryDayImage, form->yesPollEveryDayShape, form->noPollEveryDayShape})
        EXPECT_TRUE(c->Hidden()) << c->Name;
    // A hidden picture takes no click.
    startscreens::Click(*form, startscreens::Centre(*form->pollEveryDayImage));
    EXPECT_EQ(form->modalResult(), 0);
    makeGame(true, false);
    auto fogged = openForm();
    EXPECT_EQ(fogged->publicPollPlusMinusLabel->Caption(),
              "Public polls are +- " + std::to_string(game->polls.publicError) + "%");
    EXPECT_FALSE(fogged->pollEveryDayImage->Hidden());
    EXPECT_EQ(fogged->yesPollEveryDayShape->Left, fogged->pollEveryDayImage->Left - 2);
    // 85 + 2 * 2: the yes frame reaches 2 pixels past the picture on each side.
    EXPECT_EQ(fogged->yesPollEveryDayShape->Width, 89);
}

TEST_F(PollFormTest, ThePollDayByName)
{
    makeGame(false, false);
    // Weekday 7 is Sunday and 1 is Monday. 8 is out of range and reads "Unknown".
    for (auto [day, name] : {std::pair{7, "Sunday"}, std::pair{8, "Unknown"}, std::pair{1, "Monday"}}) {
        game->polls.weekday = day;
        auto form = openForm();
        EXPECT_EQ(form->daysUntilLabel->Caption(), std::string("Next public poll released: ") + name);
    }
}

TEST_F(PollFormTest, TheCloseControlPlaysTheCloseSoundAndEndsWithOne)
{
    makeGame(true, false);
    host.soundOn = true;
    TpollForm form(host, nullptr);
    // showModal runs its own loop, so the click is queued to run once that loop has started.
    QTimer::singleShot(0, [&] { startscreens::Click(form, startscreens::Centre(*form.doneImage)); });
    EXPECT_EQ(form.showModal(), 1);
    EXPECT_EQ(*sound.log, EventLog{"play form_close.wav"});
}
