// The political offers screen over the default scenario, opened for the game's current player as
// the (hidden) offers command would: composing, the refusals, sending, removing and discarding.

#include <gtest/gtest.h>

#include <QApplication>

#include "data/units/HQ.h"
#include "data/Leader.h"
#include "data/Offer.h"
#include "data/Parties.h"
#include "data/Party.h"
#include "data/Player.h"
#include "data/Relations.h"
#include "data/ViceLeader.h"
#include "game/GameXml.h"
#include "platform/Dialogs.h"
#include "platform/ListBox.h"
#include "platform/ScreenTestSupport.h"
#include "screens/analysis/CampaignTestSupport.h"
#include "screens/actions/OffersForm.h"
#include "screens/setup/StartScreensSupport.h"
#include "support/ScenarioSetup.h"
#include "xml/ScenarioData.h"

namespace {

// The latest entry, or empty when there is none.
std::string lastOf(const StringList& list)
{
    // The prompts append in order, so this reads the most recent note or question the form raised;
    // an empty result means the form raised none.
    return list.empty() ? std::string() : list.back();
}

// Writes the demo artwork, then a 24 by 24 keyed picture under the players-info folder for each of
// the twelve names listed. This puts those paths under the scoped data root before any form is
// built.
void WriteOffersArtwork(const ScopedDataRoot& root)
{
    WriteDemoArtwork(root.Path());
    const std::string folder = "graphics/general/english/players-info/";
    for (const char* name : {"offers-left", "offers-right", "offers-up", "offers-down", "offers-pips", "offers-pact",
                             "offers-vice", "offers-endorse", "offers-withdraw", "offers-send", "offers-remove",
                             "offers-close"})
        startscreens::WriteKeyedPicture(root, folder + name + ".bmp", 24, 24, 0x00C000);
}

}  // namespace

// Each test gets its own scenario, loaded fresh for a new game, and a game built over it. The
// host's current player is the human, and `other` is the first player found who is not that one.
class OffersFormTest : public ::testing::Test {
protected:
    OffersFormTest()
    {
        // The fixed desktop size keeps the screen's layout independent of the machine; the
        // destructor clears it again.
        platform::SetDesktopSizeOverride(QSize(1024, 768));
        GameSetupChoices choices;
        scenario = LoadScenarioForNewGame(std::string(QUORVANE_SCENARIO_SOURCE_DIR) + "/tessarine", "tessarine",
                                          choices);
        game = std::make_unique<TGameXml>(scenario.get(), false);
        WriteOffersArtwork(root);
        host.graphics.LoadPatterns();
        host.game = game.get();
        host.player = game->getCurrentPlayer();
        host.soundOn = false;
        // `!other` stops later players from replacing the first one found, so `other` is the
        // lowest-indexed player who is not the human. The tests dereference it, so the scenario
        // must have at least two players.
        for (int i = 0; i < game->getPlayerCount(); ++i)
            if (game->getPlayer(i) != me() && !other)
                other = game->getPlayer(i);
        // Leaves the human's HQ exactly 10 CPs free. An offer costing 2 CPs therefore passes the
        // CP check until a test lowers `total` to `used + 1`.
        me()->GetHQ()->total = me()->GetHQ()->used + 10;
    }
    ~OffersFormTest() override { platform::SetDesktopSizeOverride(std::nullopt); }

    // The prompt hooks are replaced before showForm runs, so anything the form says or asks while
    // opening goes into `notes` or `questions` instead of a real dialog. Ask always returns the
    // current `answerYes`.
    std::unique_ptr<TOffersForm> make()
    {
        auto form = std::make_unique<TOffersForm>(host, nullptr);
        form->prompts.Show = [this](const std::string& text) { notes.push_back(text); };
        form->prompts.Ask = [this](const std::string& text) {
            questions.push_back(text);
            return answerYes;
        };
        form->showForm();
        return form;
    }
    TPlayer* me() { return host.player; }
    TLeader* own() { return me()->leader.get(); }
    // The human leader's relations, which hold both the points kept under each leader key (the
    // transfers) and the list of sent offers.
    TRelations& pips() { return *own()->relations; }
    // Points the human holds under a key, set to a value.
    void hold(TLeader* key, int points) { pips().AddTransfer(key, points - pips().GetTransfer(key)); }
    // Targets the other player's candidate.
    void target(TOffersForm& form)
    {
        // Every party's leader list is scanned, and there is no break, so if the other leader
        // appears in two parties the last match sets the indexes. The form's fields are written
        // directly, which is why the buttons and the candidate display are refreshed afterwards.
        const TParties* parties = game->getParties();
        for (int p = 0; p < parties->GetCount(); ++p)
            for (std::size_t l = 0; l < parties->GetParty(p)->leaders.size(); ++l)
                if (parties->GetParty(p)->leaders[l] == other->leader.get()) {
                    form.partyIndex = p;
                    form.leaderIndex = static_cast<int>(l);
                    form.targetParty = parties->GetParty(p);
                    form.target = other->leader.get();
                }
        form.UpdateNavigationButtons();
        form.ShowCandidate();
    }

    std::unique_ptr<TScenarioData> scenario;
    std::unique_ptr<TGameXml> game;
    ScopedDataRoot root;
    CampaignTestHost host;
    // Stays null only if no player other than the human exists.
    TPlayer* other = nullptr;
    StringList notes;
    StringList questions;
    // What the stubbed Ask returns; false means the player declines.
    bool answerYes = false;
};

// A modal result of 0 means the form is still open, and 1 means it closed itself.
TEST_F(OffersFormTest, OpensOnTheFirstCandidateThatIsNotTheHuman)
{
    auto form = make();
    EXPECT_EQ(form->Frame().title, own()->lastName + "'s Political Offerings");
    ASSERT_NE(form->target, nullptr);
    EXPECT_NE(form->target, own());
    EXPECT_EQ(form->targetParty, game->getParties()->GetParty(form->partyIndex));
    EXPECT_EQ(form->target, form->targetParty->leaders[static_cast<std::size_t>(form->leaderIndex)]);
    EXPECT_EQ(form->CandidateOfferedToLabel->Caption(), form->target->lastName);
    EXPECT_EQ(form->pipSource, own());
    EXPECT_FALSE(form->AnyItemChosen());
    EXPECT_EQ(form->modalResult(), 0);
    // Every arrow move skips the human and keeps index and party in step.
    for (int i = 0; i < game->getParties()->GetCount() + 1; ++i) {
        // The loop runs one more time than there are parties, so the moves take more steps than
        // there are parties to pass through.
        form->PreviousPartyImageMouseUp();
        EXPECT_NE(form->target, own());
        EXPECT_EQ(form->targetParty, game->getParties()->GetParty(form->partyIndex));
    }
}

// Each party's list is saved before it is cut down to the human alone, and put back at the end,
// because these are the game's own party lists.
TEST_F(OffersFormTest, NoCandidateToOfferToClosesTheScreen)
{
    // Every other candidate leaves the parties' lists: nothing follows the human.
    std::vector<std::pair<TParty*, std::vector<TLeader*>>> saved;
    const TParties* parties = game->getParties();
    for (int p = 0; p < parties->GetCount(); ++p) {
        TParty* party = parties->GetParty(p);
        saved.emplace_back(party, party->leaders);
        std::erase_if(party->leaders, [&](TLeader* l) { return l != own(); });
    }
    auto form = make();
    // With nobody to offer to, the form closes during showForm.
    EXPECT_EQ(form->modalResult(), 1);
    for (auto& [party, leaders] : saved)
        party->leaders = leaders;
}

TEST_F(OffersFormTest, OfferedPointsStayWithinTheHoldingAndTheSnapshot)
{
    // `hold` adds the difference to reach the wanted value. For example, holding 1 and asking for
    // 3 adds 2.
    hold(own(), 3);
    hold(other->leader.get(), 2);
    auto form = make();
    target(*form);
    // Row 0 must be the human so that the row indexes used below pick the expected sources.
    ASSERT_EQ(form->candidateNameTableLabel[0]->Caption(), own()->lastName);
    // Left clicks take points until the holding is empty.
    for (int i = 0; i < 5; ++i)
        form->PIPOfferImageMouseUp(platform::MouseButton::Left);
    // Only 3 points were held under the human, so the last two of the five clicks take nothing: 3
    // offered, 0 left.
    EXPECT_EQ(form->pipsOffered, 3);
    EXPECT_EQ(pips().GetTransfer(own()), 0);
    EXPECT_TRUE(TOffersForm::Shown(form->OfferedPIPsSelector));
    EXPECT_EQ(form->TotalPIPsOfferedLabel->Caption(), "3");
    // A second source adds its own points.
    form->candidateNameTableLabelClick(1);
    EXPECT_EQ(form->pipSource, other->leader.get());
    EXPECT_TRUE(TOffersForm::Shown(form->CandidateSelector[1]));
    EXPECT_FALSE(TOffersForm::Shown(form->CandidateSelector[0]));
    form->PIPOfferImageMouseUp(platform::MouseButton::Left);
    // Row 1 is the other leader's row. One click moves a point from its 2 to the offer: 3 + 1 = 4.
    EXPECT_EQ(form->pipsOffered, 4);
    // Right clicks give back until the source is at its snapshot.
    for (int i = 0; i < 3; ++i)
        form->PIPOfferImageMouseUp(platform::MouseButton::Right);
    // Only the first right click gives anything back, because the other leader then holds 2 again,
    // its snapshot. The next two change nothing.
    EXPECT_EQ(form->pipsOffered, 3);
    EXPECT_EQ(pips().GetTransfer(other->leader.get()), 2);
    // An empty row chooses nothing.
    form->candidateNameTableLabelClick(3);
    EXPECT_EQ(form->pipSource, other->leader.get());
    // Points asked: left adds, right takes away down to 0.
    form->RxPIPImageMouseUp(platform::MouseButton::Left);
    form->RxPIPImageMouseUp(platform::MouseButton::Left);
    form->RxPIPImageMouseUp(platform::MouseButton::Right);
    form->RxPIPImageMouseUp(platform::MouseButton::Right);
    form->RxPIPImageMouseUp(platform::MouseButton::Right);
    // The asked points go 0, 1, 2, then 1, 0, and the last right click stays at 0. At 0 the
    // asked-points selector is hidden.
    EXPECT_EQ(form->pipsAsked, 0);
    EXPECT_FALSE(TOffersForm::Shown(form->RxPIPsSelector));
}

TEST_F(OffersFormTest, TheExclusiveItemsClearOneAnother)
{
    // A second candidate in the human's party, so that endorsing and withdrawing are allowed.
    TParty& party = *own()->party;
    // A second leader in the human's party lifts the last-candidate refusal; it is popped again at
    // the end.
    party.leaders.push_back(other->leader.get());
    auto form = make();
    target(*form);
    form->NonAggressionPactImageMouseUp();
    // Proposing a pact marks both the offered and the requested pact.
    EXPECT_TRUE(TOffersForm::Shown(form->NonAggressionPactSelector));
    EXPECT_TRUE(TOffersForm::Shown(form->RxNonAggressionPactSelector));
    form->EndorsementImageMouseUp();
    EXPECT_FALSE(TOffersForm::Shown(form->NonAggressionPactSelector));
    EXPECT_FALSE(TOffersForm::Shown(form->RxNonAggressionPactSelector));
    EXPECT_TRUE(TOffersForm::Shown(form->EndorsementSelector));
    EXPECT_EQ(lastOf(notes), "Note: if accepted, you will endorse " + other->leader->lastName + ", and be removed from "
                                                                                                "the game.");
    form->RxWithdrawalImageMouseUp();
    EXPECT_FALSE(TOffersForm::Shown(form->EndorsementSelector));
    EXPECT_TRUE(TOffersForm::Shown(form->RxWithdrawalSelector));
    // Choosing the same item again takes it back.
    form->RxWithdrawalImageMouseUp();
    EXPECT_FALSE(form->AnyItemChosen());
    form->WithdrawalImageMouseUp();
    EXPECT_EQ(lastOf(notes), "Note: if accepted, you will withdraw, and be removed from the game.");
    party.leaders.pop_back();
}

TEST_F(OffersFormTest, RefusalsWithTheirTexts)
{
    TParty& party = *own()->party;
    auto form = make();
    target(*form);
    const std::string name = other->leader->lastName;
    auto mateFor = [](TPlayer* player) {
        auto mate = std::make_unique<TViceLeader>();
        mate->lastName = "Mate";
        player->SetViceLeader(std::move(mate));
    };
    // The first refusals depend on the human being alone in the party.
    const bool alone = party.leaders.size() == 1;
    ASSERT_TRUE(alone);
    // Flag 1 gives the she/her wording; flag 0, set further down, gives he/his.
    other->leader->genderFlag = 1;
    const struct {
        std::function<void()> arrange;
        void (TOffersForm::*command)();
        std::string refusal;
    } cases[] = {
        {[] {}, &TOffersForm::EndorsementImageMouseUp, "You are the last candidate in your party!"},
        {[] {}, &TOffersForm::WithdrawalImageMouseUp, "You are the last candidate in your party!"},
        {[] {}, &TOffersForm::ViceLeadershipImageMouseUp,
         "You must first have your party's nomination locked up before you can offer other players the "
         "Vice-Presidential spot on your ticket."},
        {[&] { mateFor(me()); }, &TOffersForm::ViceLeadershipImageMouseUp,
         "This button offers a Vice-Presidential spot. However, you already have a Vice-Presidential candidate!"},
        {[] {}, &TOffersForm::RxViceLeadershipImageMouseUp, "You are the last candidate in your party!"},
        {[&] { party.leaders.push_back(other->leader.get()); }, &TOffersForm::RxViceLeadershipImageMouseUp,
         name + " must first have the party's nomination locked up before she will consider accepting an offer for "
                "you to be the Vice-Presidential spot on her ticket."},
        {[&] { mateFor(other); }, &TOffersForm::RxViceLeadershipImageMouseUp,
         "This button asks for a Vice-Presidential spot. However, " + name +
             " already has a Vice-Presidential candidate!"},
    };
    // The cases run in order and each arrangement stays in place. The human's running mate, the
    // other leader's place in the party, and then the other's mate all carry into the later cases.
    for (const auto& c : cases) {
        c.arrange();
        notes.clear();
        ((*form).*c.command)();
        // Each refusal must say exactly one thing and leave nothing chosen.
        ASSERT_EQ(notes.size(), 1u) << c.refusal;
        EXPECT_EQ(notes.front(), c.refusal);
        EXPECT_FALSE(form->AnyItemChosen());
    }
    other->leader->genderFlag = 0;
    // Taking away the other's running mate leads back to the nomination refusal, now in the male
    // wording.
    other->TakeViceLeader();
    notes.clear();
    form->RxViceLeadershipImageMouseUp();
    EXPECT_EQ(notes.front(), name + " must first have the party's nomination locked up before he will consider "
                                    "accepting an offer for you to be the Vice-Presidential spot on his ticket.");
    party.leaders.pop_back();
}

TEST_F(OffersFormTest, SendRemoveAndDiscard)
{
    hold(own(), 3);
    hold(other->leader.get(), 2);
    HQ& hq = *me()->GetHQ();
    const int used = hq.used;
    auto form = make();
    target(*form);
    // Takes 1 from the human (3 to 2). Row 1 then switches the source to the other leader, and 2
    // are taken from it (2 to 0), so 3 are offered in all.
    form->PIPOfferImageMouseUp(platform::MouseButton::Left);
    form->candidateNameTableLabelClick(1);
    form->PIPOfferImageMouseUp(platform::MouseButton::Left);
    form->PIPOfferImageMouseUp(platform::MouseButton::Left);
    form->NonAggressionPactImageMouseUp();
    form->RxPIPImageMouseUp(platform::MouseButton::Left);
    form->OfferButtonClick();
    ASSERT_EQ(pips().getOfferCount(), 1);
    const TOffer* sent = pips().GetOffer(0);
    EXPECT_EQ(sent->to, other->leader.get());
    EXPECT_EQ(sent->state, TOffer::kPending);
    EXPECT_EQ(sent->GetTotalOffered(), 3);
    EXPECT_EQ(sent->offeredPIPs.GetValue(sent->offeredPIPs.IndexOfTag(own())), 1);
    EXPECT_EQ(sent->offeredPIPs.GetValue(sent->offeredPIPs.IndexOfTag(other->leader.get())), 2);
    EXPECT_TRUE(sent->offered[TOffer::kPact]);
    EXPECT_TRUE(sent->requested[TOffer::kPact]);
    EXPECT_EQ(sent->requestedPIPs, 1);
    // Sending costs 2 CPs, recorded as used on the human's HQ.
    EXPECT_EQ(hq.used, used + 2);
    ASSERT_EQ(form->OffersListBox->ItemCount(), 1);
    EXPECT_EQ(form->OffersListBox->Item(0), "To: " + other->leader->lastName +
                                                ", 3 PIPs +  N/A Pact     For: 1 PIPs +  N/A Pact     Cost: 2 CPs");
    // A new offer starts: nothing chosen, a fresh snapshot.
    EXPECT_FALSE(form->AnyItemChosen());
    EXPECT_EQ(form->pipsOffered, 0);

    // One offer per target and turn.
    form->WithdrawalImageMouseUp();
    notes.clear();
    // The other leader already has an offer this turn, so sending is refused even though a new
    // item (withdrawal) is chosen.
    form->OfferButtonClick();
    EXPECT_EQ(notes, StringList{"You can only make one offer per player per turn."});
    EXPECT_EQ(pips().getOfferCount(), 1);

    // Remove gives back the CPs and each source's points.
    form->OffersListBox->SetSelectedIndex(0);
    // Removing needs a selected line. It gives back the 2 CPs and each source's points as they
    // stood before the offer.
    form->RemoveButtonClick();
    EXPECT_EQ(pips().getOfferCount(), 0);
    EXPECT_EQ(hq.used, used);
    EXPECT_EQ(pips().GetTransfer(own()), 3);
    EXPECT_EQ(pips().GetTransfer(other->leader.get()), 2);
    EXPECT_EQ(form->OffersListBox->ItemCount(), 0);
    // Without a selected line Remove does nothing.
    form->RemoveButtonClick();
    EXPECT_EQ(hq.used, used);

    // Not enough CPs.
    hq.total = hq.used + 1;
    notes.clear();
    form->OfferButtonClick();
    EXPECT_EQ(notes, StringList{"Not enough CPs available! You need 2 CPs to make an offer."});
    hq.total = hq.used + 10;

    // Discarding a composed offer gives each source back what it lost.
    form->PIPOfferImageMouseUp(platform::MouseButton::Left);
    form->candidateNameTableLabelClick(0);
    form->PIPOfferImageMouseUp(platform::MouseButton::Left);
    EXPECT_EQ(pips().GetTransfer(own()), 2);
    EXPECT_EQ(pips().GetTransfer(other->leader.get()), 1);
    answerYes = false;
    // Declining the discard question keeps the form open (result 0). Accepting closes it and
    // restores each source, to 3 and 2.
    form->doneImageClick();
    EXPECT_EQ(lastOf(questions), "Are you sure you wish to discard the current offer?");
    EXPECT_EQ(form->modalResult(), 0);
    answerYes = true;
    form->doneImageClick();
    EXPECT_EQ(form->modalResult(), 1);
    EXPECT_EQ(pips().GetTransfer(own()), 3);
    EXPECT_EQ(pips().GetTransfer(other->leader.get()), 2);
}

TEST_F(OffersFormTest, ClosingWithNothingChosenAsksNothing)
{
    auto form = make();
    // With nothing chosen, closing asks no question and closes straight away.
    form->doneImageClick();
    EXPECT_TRUE(questions.empty());
    EXPECT_EQ(form->modalResult(), 1);
}

TEST_F(OffersFormTest, TheChanceIsShownForComputerTargetsOnly)
{
    auto form = make();
    target(*form);
    // Type 1 makes the target count as a computer player, the only kind whose chance is shown.
    other->type = 1;
    form->ShowChanceOfAccepting();
    EXPECT_EQ(form->OddsOfAcceptingTitleLabel->Caption(), "Chance of Accepting:");
    // The label must match the game's own chance for an empty offer, raised to -100 if it is
    // lower; for example, -130 shows as "-100%".
    const int chance = game->getOfferAcceptanceChance(own(), other->leader.get(), 0, 0, false, false, false, false,
                                                      false, false, false);
    EXPECT_EQ(form->OddsOfAcceptingLabel->Caption(), std::to_string(std::max(-100, chance)) + "%");
    // Asking for a great deal never shows less than -100 %.
    for (int i = 0; i < 400; ++i)
        form->RxPIPImageMouseUp(platform::MouseButton::Left);
    const std::string shown = form->OddsOfAcceptingLabel->Caption();
    EXPECT_GE(std::stoi(shown), -100);
    // Type 0 empties both the title and the value.
    other->type = 0;
    form->ShowChanceOfAccepting();
    EXPECT_EQ(form->OddsOfAcceptingTitleLabel->Caption(), "");
    EXPECT_EQ(form->OddsOfAcceptingLabel->Caption(), "");
}
