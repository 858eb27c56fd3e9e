/*
 * Tests the campaign theme screen over a game built from the tessarine scenario. It covers
 * changing a slot's issue through the host's player and issue pickers, the focus chooser, the slot
 * captions, colours and bonuses, and the list of every player's theme. The fixture writes the
 * keyed theme button pictures and points the test host at the game's current player. openForm
 * routes the form's prompts, focus chooser and theme-list output into fixture fields, so each test
 * scripts the answers and reads back what the form did. The last test runs the real opener's
 * chooser through a modal show that opens no window.
 */
#include <gtest/gtest.h>

#include "data/Issue.h"
#include "data/Leader.h"
#include "data/Party.h"
#include "data/Player.h"
#include "data/campaign/Theme.h"
#include "game/GameXml.h"
#include "platform/ScreenTestSupport.h"
#include "screens/analysis/CampaignTestSupport.h"
#include "screens/actions/CrusaderForm.h"
#include "screens/actions/EndorsersForm.h"
#include "screens/main/MainFormFixture.h"
#include "screens/actions/SelectFocusForm.h"
#include "screens/setup/StartScreensSupport.h"
#include "screens/actions/ThemeForm.h"
#include "support/ScenarioSetup.h"
#include "util/Chance.h"
#include "xml/ScenarioData.h"

class ThemeFormTest : public ::testing::Test {
protected:
    ThemeFormTest()
    {
        // The desktop size override holds for the fixture's life and is cleared again in the
        // destructor, so later tests see no override.
        platform::SetDesktopSizeOverride(QSize(1024, 768));
        GameSetupChoices choices;
        scenario = LoadScenarioForNewGame(std::string(QUORVANE_SCENARIO_SOURCE_DIR) + "/tessarine", "tessarine",
                                          choices);
        game = std::make_unique<TGameXml>(scenario.get(), false);
        WriteDemoArtwork(root.Path());
        const std::string folder = "graphics/general/english/theme/";
        // Each of the three button names gets an -on and an -off picture in two different colours
        // under the theme folder.
        for (const char* name : {"exit_24x24", "pressing", "user_group"}) {
            startscreens::WriteKeyedPicture(root, folder + name + std::string("-on.bmp"), 32, 32, 0x00C000);
            startscreens::WriteKeyedPicture(root, folder + name + std::string("-off.bmp"), 32, 32, 0x0000C0);
        }
        host.graphics.LoadPatterns();
        host.game = game.get();
        host.player = game->getCurrentPlayer();
        host.soundOn = false;
    }
    ~ThemeFormTest() override { platform::SetDesktopSizeOverride(std::nullopt); }

    // Reads through host.player on every call, so it follows the new player after a test replaces
    // the game.
    Theme& theme() { return *host.player->GetTheme(); }
    // Returns the first player in game order that is not the viewer, or nullptr when the game has
    // only that one player; the tests dereference the result.
    TPlayer* rival()
    {
        for (int i = 0; i < game->getPlayerCount(); ++i)
            if (game->getPlayer(i) != host.player)
                return game->getPlayer(i);
        return nullptr;
    }
    // A game issue outside the theme.
    TIssue* freeIssue()
    {
        // Walks the issues in game order and returns the first one the theme does not hold, or
        // nullptr when the theme holds them all.
        for (int i = 0; i < game->getIssueCount(); ++i)
            if (!theme().IsIssueInTheme(game->getIssue(i)->key))
                return game->getIssue(i);
        return nullptr;
    }

    std::unique_ptr<TthemeForm> openForm()
    {
        auto form = std::make_unique<TthemeForm>(host, nullptr);
        form->prompts = prompts.Prompts();
        // Logs the caption with a "chooser: " prefix, then answers with chooserIssue and
        // chooserTarget where they are set and otherwise echoes the issue and target it was
        // handed. With both null, an OK leaves the slot unchanged. Returns chooserOk as the OK or
        // cancel result.
        form->chooseFocus = [this](TIssue* issue, TPlayer* target, const std::string& caption, TIssue*& chosenIssue,
                                   TPlayer*& chosenTarget) {
            prompts.log.push_back("chooser: " + caption);
            chosenIssue = chooserIssue ? chooserIssue : issue;
            chosenTarget = chooserTarget ? chooserTarget : target;
            return chooserOk;
        };
        form->showThemeList = [this](const StringList& lines) { themeLines = lines; };
        // The hooks are assigned before showForm so the opened form already uses the scripted
        // chooser and list output.
        form->showForm();
        return form;
    }

    std::unique_ptr<TScenarioData> scenario;
    std::unique_ptr<TGameXml> game;
    ScopedDataRoot root;
    CampaignTestHost host;
    startscreens::ScriptedPrompts prompts;
    // With these defaults the chooser accepts and echoes its inputs; tests set them to steer a
    // single call.
    TIssue* chooserIssue = nullptr;
    TPlayer* chooserTarget = nullptr;
    bool chooserOk = true;
    StringList themeLines;
};

// Each case may clear slot 0 first and then picks slot 2's issue, slot 0's own issue or an issue
// outside the theme. Only another slot's issue is refused, whether slot 0 was empty or held an
// issue.
TEST_F(ThemeFormTest, TheChangeCommandRefusesAnIssueHeldByAnotherSlot)
{
    const std::string refusal = "show: Cannot set two theme slots to same issue.";
    enum Pick { OtherSlots, Own, Free };
    const struct {
        bool slotEmpty;
        Pick issue;
        bool refused;
    } cases[] = {{false, OtherSlots, true}, {true, OtherSlots, true}, {false, Own, false}, {false, Free, false},
                 {true, Free, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.slotEmpty) + " " + std::to_string(c.issue));
        // A fresh game per case, so a slot changed by the previous case does not carry over.
        game = std::make_unique<TGameXml>(scenario.get(), false);
        host.game = game.get();
        host.player = game->getCurrentPlayer();
        // Both issues are read before slot 0 may be cleared, so own is slot 0's issue even in the
        // emptied cases.
        TIssue* other = theme().GetSlotIssue(2);
        TIssue* own = theme().GetSlotIssue(0);
        if (c.slotEmpty)
            theme().SetSlotIssue(nullptr, 0);
        TIssue* picked = c.issue == OtherSlots ? other : c.issue == Own ? own : freeIssue();
        host.pickedPlayer = rival();
        host.pickedIssue = picked;
        host.prompts.clear();
        prompts.log.clear();
        auto form = openForm();
        TIssue* before = theme().GetSlotIssue(0);
        TPlayer* whoBefore = theme().GetSlotWho(0);
        form->ChangeSlotIssue(0);
        // Every case asks for the player first and then the issue, including the cases that end up
        // refused.
        EXPECT_EQ(host.prompts, (std::vector<std::string>{"Select a player to focus theme element on:",
                                                          "Select an issue to focus theme element on:"}));
        if (c.refused) {
            // A refusal shows only the message, keeps slot 0's issue and target, and leaves the
            // other slot's issue in the theme.
            EXPECT_EQ(prompts.log, std::vector<std::string>{refusal});
            EXPECT_EQ(theme().GetSlotIssue(0), before);
            EXPECT_EQ(theme().GetSlotWho(0), whoBefore);
            EXPECT_TRUE(theme().IsIssueInTheme(other->key));
        } else {
            EXPECT_TRUE(prompts.log.empty());
            // An accepted pick stores the issue with the rival as target, and the caption reads
            // "issue / Attacking party".
            EXPECT_EQ(theme().GetSlotIssue(0), picked);
            EXPECT_EQ(theme().GetSlotWho(0), rival());
            EXPECT_TRUE(theme().IsIssueInTheme(picked->key));
            EXPECT_EQ(form->focusLabels[0]->Caption(),
                      picked->name + " / Attacking " + rival()->leader->party->nameNoun);
        }
    }
}

TEST_F(ThemeFormTest, ACancelledPickerChangesNothing)
{
    auto form = openForm();
    TIssue* before = theme().GetSlotIssue(1);
    // With no player picked, the command stops before asking for an issue, so only one prompt is
    // recorded.
    host.pickedPlayer = nullptr;
    host.pickedIssue = freeIssue();
    form->ChangeSlotIssue(1);
    EXPECT_EQ(host.prompts, std::vector<std::string>{"Select a player to focus theme element on:"});
    // A player with no issue also leaves slot 1 as it was, with the viewer still its target.
    host.pickedPlayer = rival();
    host.pickedIssue = nullptr;
    form->ChangeSlotIssue(1);
    EXPECT_EQ(theme().GetSlotIssue(1), before);
    EXPECT_EQ(theme().GetSlotWho(1), host.player);
}

TEST_F(ThemeFormTest, TheFocusCommandStoresTheChoiceButRefusesAnotherSlotsIssue)
{
    auto form = openForm();
    TIssue* first = theme().GetSlotIssue(0);
    // OK without any change leaves the slot as it was.
    form->focusLabel0Click(0);
    EXPECT_EQ(prompts.log, std::vector<std::string>{"chooser: Select Theme Focus"});
    EXPECT_EQ(theme().GetSlotIssue(0), first);
    EXPECT_EQ(theme().GetSlotWho(0), host.player);
    EXPECT_TRUE(theme().IsIssueInTheme(first->key));

    // Another slot's issue is refused with the change command's message.
    prompts.log.clear();
    // Another slot's issue is refused even though the target changes as well, and the slot keeps
    // both its issue and its viewer target.
    chooserIssue = theme().GetSlotIssue(1);
    chooserTarget = rival();
    form->focusLabel0Click(0);
    EXPECT_EQ(prompts.log, (std::vector<std::string>{"chooser: Select Theme Focus",
                                                     "show: Cannot set two theme slots to same issue."}));
    EXPECT_EQ(theme().GetSlotIssue(0), first);
    EXPECT_EQ(theme().GetSlotWho(0), host.player);

    // The slot's own issue with another target changes only the target.
    chooserIssue = first;
    form->focusLabel0Click(0);
    EXPECT_EQ(theme().GetSlotIssue(0), first);
    EXPECT_EQ(theme().GetSlotWho(0), rival());
    EXPECT_TRUE(theme().IsIssueInTheme(first->key));

    // Cancel changes nothing.
    chooserIssue = freeIssue();
    // With chooserOk false the free issue is ignored and slot 0 keeps its issue.
    chooserOk = false;
    form->focusLabel0Click(0);
    EXPECT_EQ(theme().GetSlotIssue(0), first);

    // A free issue goes in.
    chooserOk = true;
    TIssue* free = freeIssue();
    chooserIssue = free;
    chooserTarget = host.player;
    // The free issue replaces slot 0's issue, and the old issue then leaves the theme.
    form->focusLabel0Click(0);
    EXPECT_EQ(theme().GetSlotIssue(0), free);
    EXPECT_FALSE(theme().IsIssueInTheme(first->key));
}

TEST_F(ThemeFormTest, SlotTextsColoursAndBonus)
{
    TIssue* top = theme().GetSlotIssue(1);
    // Slot 1 gets the rival as target, slot 2 is emptied, and slot 1's issue is set to
    // kMaxProgress before the levels are recalculated.
    theme().SetSlotWho(rival(), 1);
    theme().SetSlotIssue(nullptr, 2);
    theme().SetIssueProgress(top, Theme::kMaxProgress);
    theme().RecalcLevels();
    auto form = openForm();
    TIssue* first = theme().GetSlotIssue(0);
    // A slot aimed at the viewer shows the viewer's own party noun without the "Attacking" prefix.
    EXPECT_EQ(form->focusLabels[0]->Caption(), first->name + " / " + host.player->leader->party->nameNoun);
    EXPECT_EQ(form->focusLabels[0]->Font().color, static_cast<TColor>(game->getThemeSlotColor(first)));
    EXPECT_EQ(form->bonusLabels[0]->Caption(), "+" + std::to_string(theme().GetSlotBonus(0)));
    EXPECT_EQ(form->focusLabels[1]->Caption(), top->name + " / Attacking " + rival()->leader->party->nameNoun);
    // After that recalculation slot 1 shows a "+2" bonus while its progress reads 0.
    EXPECT_EQ(form->bonusLabels[1]->Caption(), "+2");
    EXPECT_EQ(theme().GetSlotProgress(1), 0);  // drawn as "0/3" under an empty bar
    // An empty slot shows the placeholder in white and has an empty bonus label.
    EXPECT_EQ(form->focusLabels[2]->Caption(), "< Select an issue. >");
    EXPECT_EQ(form->focusLabels[2]->Font().color, 0xFFFFFFu);
    EXPECT_EQ(form->bonusLabels[2]->Caption(), "");
    EXPECT_EQ(form->helpLabel->Caption(), TthemeForm::HelpText);
    EXPECT_EQ(form->Frame().title, "Campaign Theme");
}

TEST_F(ThemeFormTest, TheAllThemesListUpperCasesTheViewerWhereverItIsATarget)
{
    TPlayer* other = rival();
    // The rival aims slot 1 at the viewer and the viewer aims slot 2 at the rival, so the viewer's
    // name shows up as a target in another player's line.
    other->GetTheme()->SetSlotWho(host.player, 1);
    theme().SetSlotWho(other, 2);
    auto form = openForm();
    form->AllButtonClick();
    // One line per player, in game order.
    ASSERT_EQ(static_cast<int>(themeLines.size()), game->getPlayerCount());
    std::string upper = host.player->leader->lastName;
    for (char& ch : upper)
        ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    for (int i = 0; i < game->getPlayerCount(); ++i) {
        const TPlayer* p = game->getPlayer(i);
        const Theme* t = p->GetTheme();
        // Each line is the last name, then the three slots as "issue / target" joined by ", "
        // inside parentheses. The viewer's last name is upper-cased only where it is a target.
        std::string expected = p->leader->lastName + " (";
        for (int s = 0; s < 3; ++s) {
            const TPlayer* target = t->GetSlotWho(s);
            expected += (s ? ", " : "") + t->GetSlotIssue(s)->name + " / " +
                        (target == host.player ? upper : target->leader->lastName);
        }
        EXPECT_EQ(themeLines[static_cast<size_t>(i)], expected + ")");
    }
    EXPECT_NE(themeLines[0].find(upper), std::string::npos);
}

namespace {

// Shows no window: the focus chooser answers with the given result and target.
class ChooserOpener : public ScreenOpener {
public:
    int ShowModal(platform::Form& screen) override
    {
        // Only the focus chooser is answered. Any other screen returns 0 without being shown.
        auto* chooser = dynamic_cast<TselectFocusForm*>(&screen);
        if (!chooser)
            return 0;
        titles.push_back(chooser->Frame().title);
        chooser->chosenTarget = target;
        return result;
    }
    std::vector<std::string> titles;
    TPlayer* target = nullptr;
    int result = 1;
};

}  // namespace

// Builds a main screen on a recording opener, starts a game by answering the start screen with 1,
// and then has ChooserOpener create the endorsers, crusaders and theme screens.
TEST(ThemeOpener, TheOpenerMakesTheScreensAndRunsTheChooserThroughItsModalShow)
{
    platform::SetDesktopSizeOverride(QSize(1024, 768));
    {
        ProgramFolder folder;
        auto recorder = std::make_unique<RecordingOpener>();
        RecordingOpener* recording = recorder.get();
        auto form = std::make_unique<TmainForm>(std::move(recorder));
        // The same seed on every run gives the same new game.
        form->seedRandom = [] { StartRandomAt(7); };
        form->EnsureCreated();
        recording->startResults = {1};
        form->FormShow();
        ASSERT_TRUE(form->game);

        ChooserOpener opener;
        std::unique_ptr<platform::Form> endorsers(opener.CreateEndorsersForm(*form));
        EXPECT_NE(dynamic_cast<TendorsersForm*>(endorsers.get()), nullptr);
        std::unique_ptr<platform::Form> crusaders(opener.CreateCrusadersForm(*form));
        EXPECT_NE(dynamic_cast<TcrusaderForm*>(crusaders.get()), nullptr);
        std::unique_ptr<platform::Form> screen(opener.CreateThemeForm(*form));
        auto* theme = dynamic_cast<TthemeForm*>(screen.get());
        ASSERT_NE(theme, nullptr);
        TPlayer* own = form->currentPlayer;
        Theme* ownTheme = own->GetTheme();
        // With result 1 the chooser reports OK and with -1 a cancel. In both cases the issue is
        // echoed and the target is the one the opener set, so the out values are filled either
        // way.
        for (int result : {1, -1}) {
            opener.result = result;
            opener.target = form->game->getPlayer(1);
            TIssue* issue = nullptr;
            TPlayer* target = nullptr;
            const bool ok = theme->chooseFocus(ownTheme->GetSlotIssue(0), own, "Select Theme Focus", issue, target);
            EXPECT_EQ(ok, result == 1);
            EXPECT_EQ(issue, ownTheme->GetSlotIssue(0));
            EXPECT_EQ(target, form->game->getPlayer(1));
        }
        EXPECT_EQ(opener.titles, (std::vector<std::string>{"Select Theme Focus", "Select Theme Focus"}));
    }
    platform::SetDesktopSizeOverride(std::nullopt);
}
