// The players command: the players information screen, then what it leaves behind.

#include "data/Leader.h"
#include "data/Offer.h"
#include "data/Player.h"
#include "data/Relations.h"
#include "game/GameXml.h"
#include "screens/main/MainForm.h"
#include "screens/actions/PlayersInfoForm.h"
#include "screens/main/ScreenOpener.h"

void TmainForm::PlayersCommand()
{
    if (!game)
        return;
    MarkStepDone(playersButton);
    TPlayer* player = currentPlayer;
    const TViceLeader* mateBefore = player ? player->GetViceLeader() : nullptr;
    platform::Form* screen = Opener().CreatePlayersForm(*this);
    if (!screen)
        return;
    Opener().ShowModal(*screen);
    update();
    // Only the players screen leaves a running-mate cost; another screen in its place (a test's)
    // leaves the values as they were.
    const auto* players = dynamic_cast<const TplayersInfoForm*>(screen);
    const bool fromPlayersScreen = players != nullptr;
    const int pips = players ? players->runningMatePipCost : runningMatePips;
    const int energy = players ? players->runningMateEnergy : runningMateEnergy;
    platform::Form::DeleteForm(screen);

    // Refused offers are dropped once the player has seen them.
    TLeader* leader = player ? player->leader.get() : nullptr;
    if (TRelations* relations = leader ? leader->relations : nullptr)
        for (int i = relations->getOfferCount() - 1; i >= 0; --i)
            if (relations->GetOffer(i) && relations->GetOffer(i)->state == TOffer::kRejected)
                relations->DeleteOffer(i);
    if (fromPlayersScreen) {
        runningMatePips = pips;
        runningMateEnergy = energy;
        runningMateChoiceBy = player;
    }
    // The running mate's palette must not keep pointing at a mate who went back to the pool.
    if (player && player->GetViceLeader() != mateBefore)
        CloseActivityWindow();
    RefreshPanels();
}
