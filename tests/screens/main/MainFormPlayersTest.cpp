// The players command of the main screen and the nominee's choice of running mate at the start
// of a turn, with the real players screen driven by the test's opener.

#include "data/Leader.h"
#include "data/Offer.h"
#include "data/Party.h"
#include "data/units/PoliticalUnit.h"
#include "data/Relations.h"
#include "data/ViceLeader.h"
#include "screens/main/MainFormFixture.h"
#include "screens/actions/OffersForm.h"
#include "screens/actions/PlayersInfoForm.h"

namespace {

// Opens the real players screen with its picker and message boxes answered, and runs the test's
// action in place of the modal loop.
class PlayersOpener : public RecordingOpener {
public:
    // Counts openings and builds the real players screen, then wires its boxes: messages go to
    // notes, every question is answered yes, and every list choice records its title and returns
    // pick.
    platform::Form* CreatePlayersForm(TmainForm& owner) override
    {
        ++playersOpened;
        platform::Form* screen = ScreenOpener::CreatePlayersForm(owner);
        if (auto* players = dynamic_cast<TplayersInfoForm*>(screen)) {
            players->prompts.Show = [this](const std::string& text) { notes.push_back(text); };
            players->prompts.Ask = [](const std::string&) { return true; };
            players->chooseFromList = [this](const std::string& title, const std::string&, const StringList&, bool) {
                pickers.push_back(title);
                return pick;
            };
        }
        return screen;
    }
    // Records each platform screen request with its parent, unit and view flag, and returns a
    // scripted screen whose script returns 1 in place of the real one.
    platform::Form* CreatePlatformForm(TmainForm& owner, platform::Form* parent, TPoliticalUnit* unit,
                                       bool momentumView) override
    {
        platformCalls.push_back({parent, unit, momentumView});
        return new ScriptedScreen(&owner, [] { return 1; });
    }
    // The players screen gets no modal loop: it is shown, the test's action runs on it, and it is
    // closed with result 1; other screens go to RecordingOpener.
    int ShowModal(platform::Form& screen) override
    {
        if (auto* players = dynamic_cast<TplayersInfoForm*>(&screen)) {
            players->showForm();
            if (whileOpen)
                whileOpen(*players);
            players->close();
            return 1;
        }
        return RecordingOpener::ShowModal(screen);
    }

    struct PlatformCall {
        platform::Form* parent;
        TPoliticalUnit* unit;
        bool momentumView;
    };
    std::vector<PlatformCall> platformCalls;
    int playersOpened = 0;
    // Line index returned by every list choice on the players screen.
    int pick = 0;
    StringList notes;
    StringList pickers;
    // Runs while the players screen is open; left empty, the screen closes untouched.
    std::function<void(TplayersInfoForm&)> whileOpen;
};

}  // namespace

class MainFormPlayersTest : public MainFormTest {
protected:
    // Starts a new game with the players opener; players and the fixture's opener point at one
    // object, so either sees the same records.
    std::unique_ptr<TmainForm> playersForm()
    {
        auto recorder = std::make_unique<PlayersOpener>();
        players = recorder.get();
        opener = recorder.get();
        auto form = std::make_unique<TmainForm>(std::move(recorder));
        form->seedRandom = [] { StartRandomAt(7); };
        form->EnsureCreated();
        opener->startResults = {1};
        form->FormShow();
        return form;
    }
    // Adds a named running mate with the given price to the party's pool; the returned pointer is
    // kept only to compare identity later.
    static TViceLeader* addMate(TParty& party, const std::string& name, int cost)
    {
        auto* mate = new TViceLeader();
        mate->name = name;
        mate->firstName = "Vee";
        mate->lastName = name;
        mate->pipCost = cost;
        party.AddViceLeader(mate);
        return mate;
    }

    PlayersOpener* players = nullptr;
};

// Offers in states pending, rejected, accepted, rejected are left on the leader; after the command
// only the two that were not rejected remain, in their old order, and the running mate cost the
// screen set is carried over to the main screen.
TEST_F(MainFormPlayersTest, ThePlayersCommandDropsRefusedOffersAndKeepsTheRunningMatesCost)
{
    auto form = playersForm();
    ASSERT_TRUE(form->game);
    TPlayer* me = form->currentPlayer;
    TLeader* own = me->leader.get();
    TLeader* other = form->game->getPlayer(1)->leader.get();
    const TNumberList<int> none;
    for (int state : {TOffer::kPending, TOffer::kRejected, TOffer::kAccepted, TOffer::kRejected}) {
        // An offer from the current leader to the other player's leader with an empty number list,
        // zero and every flag false.
        auto* offer = new TOffer(own, other, none, 0, false, false, false, false, false, false, false, false);
        offer->state = state;
        own->relations->AddOffer(offer);
    }
    players->whileOpen = [](TplayersInfoForm& screen) {
        // Values the players screen would hold after a running mate was chosen there.
        screen.runningMatePipCost = 4;
        screen.runningMateEnergy = -50;
    };
    form->PlayersCommand();
    EXPECT_EQ(players->playersOpened, 1);
    EXPECT_TRUE(form->IsStepDone(form->playersButton));
    ASSERT_EQ(own->relations->getOfferCount(), 2);
    EXPECT_EQ(own->relations->GetOffer(0)->state, TOffer::kPending);
    EXPECT_EQ(own->relations->GetOffer(1)->state, TOffer::kAccepted);
    EXPECT_EQ(form->runningMatePips, 4);
    EXPECT_EQ(form->runningMateEnergy, -50);
    // The choice is recorded against the player who made it.
    EXPECT_EQ(form->runningMateChoiceBy, me);
}

// A nominee who has not yet chosen a running mate is sent to the players screen, picks from the
// party's pool and pays the mate's price at once.
TEST_F(MainFormPlayersTest, AHumanNomineeChoosesTheRunningMateOnThePlayersScreen)
{
    auto form = playersForm();
    ASSERT_TRUE(form->game);
    TPlayer* me = form->currentPlayer;
    TLeader& leader = *me->leader;
    TParty& party = *leader.party;
    form->game->switches.primaries = true;
    party.nominationDecided = true;
    party.blockGrant = 0;
    leader.nominee = true;
    leader.nominationHandled = false;
    me->bonusesApplied = false;
    // Any current running mate goes back to the pool and the pool is then emptied, so only Able
    // (2) and Baker (6) are offered and pick 1 takes Baker.
    if (me->GetViceLeader())
        party.AddViceLeader(me->TakeViceLeader().release());
    while (party.GetViceLeaderCount() > 0)
        party.TakeViceLeader(0);
    addMate(party, "Able", 2);
    TViceLeader* baker = addMate(party, "Baker", 6);
    players->pick = 1;
    // The running mate's palette goes when the running mate changes.
    form->activityForm = new platform::Form(form.get());
    const int pipsBefore = leader.relations->GetTransfer(&leader);
    // The nomination brings five points per unit of command strength, truncated; a strength of 1.5
    // brings 7.
    const int gained = static_cast<int>(5 * leader.commandStrength);

    EXPECT_TRUE(form->HandlePrimariesOutcome());
    EXPECT_EQ(players->playersOpened, 1);
    EXPECT_EQ(players->pickers, StringList{"Available Vice-Presidents"});
    EXPECT_EQ(me->GetViceLeader(), baker);
    EXPECT_TRUE(me->bonusesApplied);
    // The choice is paid once: points when they suffice, else all of them and energy.
    const int held = pipsBefore + gained;
    // With held at 10, 6 is paid and 4 are left; with held at 4, all 4 go and the rest is taken as
    // energy.
    const int paid = held >= 6 ? 6 : held;
    EXPECT_EQ(leader.relations->GetTransfer(&leader), held - paid);
    // Unlike the players command, this path leaves no pending choice, since the price was already
    // paid.
    EXPECT_EQ(form->runningMateChoiceBy, nullptr);
    // The chosen mate left the party's pool.
    EXPECT_EQ(party.FindViceLeaderByName("Baker"), nullptr);
    EXPECT_EQ(form->activityForm, nullptr);
    EXPECT_TRUE(contains(opener->messages, "Congratulations on winning your party's nomination.  You must now pick a "
                                           "Vice-Presidential candidate."));
}

// The platform button on the players screen asks for the platform screen with the players screen
// as parent, the selected unit and the momentum view off.
TEST_F(MainFormPlayersTest, ThePlatformCommandOpensThePlatformScreenOverThePlayersScreen)
{
    auto form = playersForm();
    ASSERT_TRUE(form->game);
    // A unit other than the root, so the unit passed on can be told apart from the default.
    form->selectedUnit = form->game->getRootUnit()->GetChild(0);
    platform::Form* parent = nullptr;
    players->whileOpen = [&](TplayersInfoForm& screen) {
        parent = &screen;
        screen.PlatformButtonClick();
    };
    form->PlayersCommand();
    ASSERT_EQ(players->platformCalls.size(), 1u);
    EXPECT_EQ(players->platformCalls[0].parent, parent);
    EXPECT_EQ(players->platformCalls[0].unit, form->selectedUnit);
    EXPECT_FALSE(players->platformCalls[0].momentumView);
    // The offers screen is built over its opener, for the current player.
    platform::Form* offers = players->ScreenOpener::CreateOffersForm(*form, form.get());
    ASSERT_NE(offers, nullptr);
    EXPECT_NE(dynamic_cast<TOffersForm*>(offers), nullptr);
    // Deleted through the platform helper, as nothing else owns it.
    platform::Form::DeleteForm(offers);
}

// A running mate priced above the nominee's points takes all the points and then energy, which
// stops at zero.
TEST_F(MainFormPlayersTest, ANomineeShortOfPointsPaysInEnergyNeverBelowZero)
{
    auto form = playersForm();
    ASSERT_TRUE(form->game);
    TPlayer* me = form->currentPlayer;
    TLeader& leader = *me->leader;
    TParty& party = *leader.party;
    form->game->switches.primaries = true;
    party.nominationDecided = true;
    party.blockGrant = 0;
    leader.nominee = true;
    leader.nominationHandled = false;
    if (me->GetViceLeader())
        party.AddViceLeader(me->TakeViceLeader().release());
    while (party.GetViceLeaderCount() > 0)
        party.TakeViceLeader(0);
    // A price far above what the nomination brings: all points go, and 50 energy per missing point.
    const int gained = static_cast<int>(5 * leader.commandStrength);
    // Adding the negative of the balance brings the leader's own points to zero.
    leader.relations->AddTransfer(&leader, -leader.relations->GetTransfer(&leader));
    // After the nomination's gain the nominee is 3 points short: 3 times 50 is 150 energy owed,
    // but only 60 is held, so energy ends at 0.
    addMate(party, "Costly", gained + 3);
    leader.energy = 60;
    // The only mate in the pool.
    players->pick = 0;
    EXPECT_TRUE(form->HandlePrimariesOutcome());
    ASSERT_NE(me->GetViceLeader(), nullptr);
    EXPECT_EQ(leader.relations->GetTransfer(&leader), 0);
    EXPECT_EQ(leader.energy, 0);
}
