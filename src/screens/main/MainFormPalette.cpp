// The main screen's command for the running mate's activity palette: the palette opens inside the
// main screen at ActivityFormShape, with one template button per running-mate activity, and a
// second press closes it. While it is open the map shows the running mate's travels.

#include "data/campaign/Activity.h"
#include "data/Leader.h"
#include "data/Player.h"
#include "game/GameXml.h"
#include "screens/actions/ActivityForm.h"
#include "screens/main/MainForm.h"
#include "screens/main/ScreenOpener.h"

namespace {
constexpr int kFundraiser = 1;
}  // namespace

ActivityPalette* TmainForm::Palette() const
{
    return dynamic_cast<ActivityPalette*>(activityForm);
}

void TmainForm::BindPaletteCommand()
{
    if (ViceLeaderActivityButton)
        ViceLeaderActivityButton->OnClick = [this](Control*) { ViceLeaderActivityButtonClick(); };
}

void TmainForm::ViceLeaderActivityButtonClick()
{
    if (!game)
        return;
    if (activityForm && !activityForm->isHidden()) {
        // Open and visible: the command closes it, and the map goes back to the leader.
        paletteForLeader = 1;
        CloseActivityWindow();
    } else {
        paletteForLeader = 0;
        // A minimised palette is hidden, never reused: a fresh one is built from the game.
        CloseActivityWindow();
        if (ActivityPalette* palette = Opener().CreateActivityPalette(*this)) {
            activityForm = palette;
            palette->game = game.get();
            palette->setGeometry(ActivityFormShape->Left, ActivityFormShape->Top, ActivityFormShape->Width,
                                 ActivityFormShape->Height);
            palette->background.Assign(backgroundImage->Picture);
            palette->SetPerson(currentPlayer ? currentPlayer->GetViceLeader() : nullptr);
            palette->SetSelectedUnit(selectedUnit);
            const TLeader* leader = currentPlayer ? currentPlayer->leader.get() : nullptr;
            for (int i = 0; i < game->getViceLeaderActivityCount(); ++i) {
                // The running mate raises no funds for a campaign that took the block grant.
                const TActivity* leaderTemplate = game->getLeaderActivity(i);
                if (leaderTemplate && leaderTemplate->type == kFundraiser && leader && !leader->mayFundraise)
                    continue;
                palette->AddActivityButton(game->getViceLeaderActivity(i));
            }
            palette->ShowPalette();
        }
    }
    RefreshMap();
    RedrawScreen();
    update();
}
