// The main screen as the campaign screens' host, and the opener's campaign screens over it.
#include <gtest/gtest.h>

#include <memory>

#include "data/Player.h"
#include "game/GameXml.h"
#include "screens/main/MainFormFixture.h"
#include "screens/analysis/PlatformForm.h"
#include "screens/analysis/PollForm.h"
#include "util/Chance.h"

namespace {

// Builds a main screen with a started game. The opener's raw pointer is kept before ownership
// moves into the form, so its start answer can still be set afterwards.
std::unique_ptr<TmainForm> mainFormInGame()
{
    auto opener = std::make_unique<RecordingOpener>();
    RecordingOpener* recorder = opener.get();
    auto form = std::make_unique<TmainForm>(std::move(opener));
    // A fixed seed makes the game set up on show the same on every run.
    form->seedRandom = [] { StartRandomAt(7); };
    form->EnsureCreated();
    // The start answer is queued after EnsureCreated and before FormShow; the test expects a game
    // once FormShow has run.
    recorder->startResults = {1};
    form->FormShow();
    return form;
}

TEST(CampaignOpener, TheMainScreenHostsTheCampaignScreensOverItsGame)
{
    // A fixed desktop size for the layout. It is cleared at the end, after the form is destroyed,
    // so the form is torn down under the size it was built with.
    platform::SetDesktopSizeOverride(QSize(1024, 768));
    ProgramFolder folder;
    auto form = mainFormInGame();
    ASSERT_TRUE(form->game);
    // Checks each CampaignHost accessor against the main screen's own field behind it.
    CampaignHost& host = *form;
    EXPECT_EQ(&host.Game(), form->game.get());
    EXPECT_EQ(host.CurrentPlayer(), form->currentPlayer);
    ASSERT_NE(host.CurrentPlayer(), nullptr);
    EXPECT_EQ(host.CurrentHQ(), form->currentPlayer->GetHQ());
    EXPECT_EQ(host.PictureFolder(), form->panelPicturePrefix);
    EXPECT_EQ(host.SelectedUnit(), form->selectedUnit);
    host.SetTwoPartyPreferred(true);
    EXPECT_EQ(form->twoPartyPreferred, 1);
    // Puts the preference back after checking that true is stored as 1.
    host.SetTwoPartyPreferred(false);

    ScreenOpener opener;
    // Makes a platform screen in both views. The unique_ptr deletes each screen before the next is
    // made.
    for (bool momentum : {false, true}) {
        std::unique_ptr<platform::Form> screen(opener.CreatePlatformForm(*form, nullptr, form->selectedUnit, momentum));
        auto* platformScreen = dynamic_cast<TplatformForm*>(screen.get());
        ASSERT_NE(platformScreen, nullptr);
        EXPECT_EQ(platformScreen->politicalUnit, form->selectedUnit);
        EXPECT_EQ(platformScreen->momentumView, momentum);
    }
    {
        std::unique_ptr<platform::Form> polls(opener.CreatePollForm(*form));
        EXPECT_NE(dynamic_cast<TpollForm*>(polls.get()), nullptr);
    }
    form.reset();
    platform::SetDesktopSizeOverride(std::nullopt);
}

TEST(CampaignOpener, NoCampaignScreenWithoutAGame)
{
    // This form is never shown, so it has no game. Both creators then return null, and Game throws
    // instead of returning a reference.
    TmainForm form(std::make_unique<RecordingOpener>());
    ScreenOpener opener;
    EXPECT_EQ(opener.CreatePlatformForm(form, nullptr, nullptr, false), nullptr);
    EXPECT_EQ(opener.CreatePollForm(form), nullptr);
    EXPECT_THROW(static_cast<CampaignHost&>(form).Game(), std::logic_error);
}

}  // namespace
