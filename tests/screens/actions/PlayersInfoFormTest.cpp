// The players information screen over the default scenario: paging, the page texts, the spies,
// the relations table, the coalition command and the running-mate change, with the message boxes
// and the list picker answered by the test.

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <set>

#include "data/units/HQ.h"
#include "data/Leader.h"
#include "data/Parties.h"
#include "data/Party.h"
#include "data/Player.h"
#include "data/Relations.h"
#include "data/campaign/Spies.h"
#include "data/ViceLeader.h"
#include "game/GameXml.h"
#include "platform/DataRoot.h"
#include "platform/Dialogs.h"
#include "platform/ListBox.h"
#include "platform/ScreenTestSupport.h"
#include "screens/analysis/CampaignTestSupport.h"
#include "screens/main/MainForm.h"
#include "screens/actions/OffersForm.h"
#include "screens/actions/PlayersInfoForm.h"
#include "screens/toolkit/ToolkitText.h"
#include "screens/setup/StartScreensSupport.h"
#include "support/ScenarioSetup.h"
#include "util/Numbers.h"
#include "xml/ScenarioData.h"

namespace {

// The latest entry, or empty when there is none.
std::string latestLine(const StringList& list)
{
    // Returning an empty string keeps callers from calling back() on an empty list, so a check
    // against a message that never came fails cleanly instead of reading past the end.
    return list.empty() ? std::string() : list.back();
}

// The screen's button pictures and the check mark, in the data root.
void WritePlayersArtwork(const ScopedDataRoot& root)
{
    // The demo artwork goes in first, and the players-info pictures are then added under their own
    // folder beside it.
    WriteDemoArtwork(root.Path());
    const std::string folder = "graphics/general/english/players-info/";
    for (const char* name :
         {"arrow_left", "arrow_right", "magnifying_glass_large", "coalition", "up-arrow", "down-arrow", "offer",
          "vice-leader", "change", "left-arrow", "right-arrow", "exit_24x24", "star", "picture_puzzle",
          "radar_disk_active", "spin", "money_dollar", "lightbulb_lit", "quotation_two", "people_three",
          "justice_scales", "money_big_dollar", "energy", "person", "computer", "ribbon", "dollar_bank", "memo",
          "trophy", "books", "thermometer", "talk", "info"}) {
        // Every command gets an "-on" and an "-off" picture of the same 32 by 32 size, each filled
        // with a different colour, so the two states differ in their pixels when painted.
        startscreens::WriteKeyedPicture(root, folder + name + "-on.bmp", 32, 32, 0x00C000);
        startscreens::WriteKeyedPicture(root, folder + name + "-off.bmp", 32, 32, 0x0000C0);
    }
    // The check mark is 20 by 20, smaller than the 32 by 32 buttons it is drawn over.
    startscreens::WriteKeyedPicture(root, folder + "checkmark.bmp", 20, 20, 0x00FF00);
}

// A running mate for a party's pool.
TViceLeader* AddMate(TParty& party, const std::string& name, int cost)
{
    // The first name is always "Vee", so the screen and the picker show the mate as "Vee " plus
    // the given name, for example "Vee Mate". The energy of 80 is what the running mate's page
    // shows as "80/100".
    auto* mate = new TViceLeader();
    mate->name = name;
    mate->firstName = "Vee";
    mate->lastName = name;
    mate->pipCost = cost;
    mate->energy = 80;
    // The returned pointer lets the tests compare the player's mate and the pool entries by
    // identity after the pool has reordered.
    party.AddViceLeader(mate);
    return mate;
}

}  // namespace

// Each test gets a fresh scenario, game and host, and a form whose message boxes and list picker
// write into the fixture's lists and read the queued answers.
class PlayersInfoFormTest : public ::testing::Test {
protected:
    PlayersInfoFormTest()
    {
        // A fixed 1024 by 768 desktop keeps the layout and pixel positions the same on every
        // machine. The destructor clears it so that later tests see the real size.
        platform::SetDesktopSizeOverride(QSize(1024, 768));
        GameSetupChoices choices;
        scenario = LoadScenarioForNewGame(std::string(QUORVANE_SCENARIO_SOURCE_DIR) + "/tessarine", "tessarine",
                                          choices);
        // The members are destroyed in reverse order of declaration, so the game goes before the
        // scenario it was built over.
        game = std::make_unique<TGameXml>(scenario.get(), false);
        // The artwork must be in the data root before any form is made, because showForm loads the
        // button pictures.
        WritePlayersArtwork(root);
        host.graphics.LoadPatterns();
        host.game = game.get();
        // me() reads this player, so every "own" page and relation in the tests is the player who
        // moves first in the new game.
        host.player = game->getCurrentPlayer();
        // Sound stays off unless a test turns it on, so the recorder's log holds only what that
        // test asked for.
        host.soundOn = false;
    }
    ~PlayersInfoFormTest() override { platform::SetDesktopSizeOverride(std::nullopt); }

    // A screen with its prompts and picker answered here; shown unless told otherwise.
    std::unique_ptr<TplayersInfoForm> make(bool show = true)
    {
        // A null parent makes the form top-level, and the unique_ptr returned to the test decides
        // how long it lives.
        auto form = std::make_unique<TplayersInfoForm>(host, nullptr);
        // Information boxes are not shown; each text is appended to notes so the latest one can be
        // compared.
        form->prompts.Show = [this](const std::string& text) { notes.push_back(text); };
        // Each question takes the front of the answers queue. An empty queue answers No, so a test
        // that queues nothing declines every question.
        form->prompts.Ask = [this](const std::string& text) {
            questions.push_back(text);
            if (answers.empty())
                return false;
            const bool yes = answers.front();
            answers.pop_front();
            return yes;
        };
        // The picker records "title|prompt|cancel flag", keeps only the latest lines offered, and
        // returns the next queued index. With no index queued it returns 0, the first line.
        form->chooseFromList = [this](const std::string& title, const std::string& prompt, const StringList& lines,
                                      bool allowCancel) {
            pickerTitles.push_back(title + "|" + prompt + "|" + (allowCancel ? "cancel" : "no cancel"));
            pickerLines = lines;
            if (picks.empty())
                return 0;
            const int pick = picks.front();
            picks.pop_front();
            return pick;
        };
        if (show)
            form->showForm();
        return form;
    }

    TPlayer* me() { return host.player; }
    TLeader* own() { return me()->leader.get(); }
    // Scans in player index order and returns the first player who is not me. It gives null when
    // the game has only one player.
    TPlayer* rival()
    {
        for (int i = 0; i < game->getPlayerCount(); ++i)
            if (game->getPlayer(i) != me())
                return game->getPlayer(i);
        return nullptr;
    }
    // Shows the given player's page.
    void view(TplayersInfoForm& form, const TPlayer* player)
    {
        const TParties* parties = game->getParties();
        for (int p = 0; p < parties->GetCount(); ++p) {
            const auto& leaders = parties->GetParty(p)->leaders;
            for (std::size_t l = 0; l < leaders.size(); ++l)
                if (leaders[l] == player->leader.get()) {
                    form.viewedPartyIndex = p;
                    form.viewedLeaderIndex = static_cast<int>(l);
                }
        }
        form.viceLeaderPage = false;
        form.RefreshAndRedraw();
    }

    // Declared first so that it is built before, and torn down after, every member that can play a
    // sound.
    ScopedRecordingSound sound;
    std::unique_ptr<TScenarioData> scenario;
    std::unique_ptr<TGameXml> game;
    ScopedDataRoot root;
    CampaignTestHost host;
    StringList notes;
    StringList questions;
    // Both queues are consumed from the front, one entry per question or per picker call. Leftover
    // entries stay for the next call.
    std::deque<bool> answers;
    StringList pickerTitles;
    StringList pickerLines;
    std::deque<int> picks;
};

TEST_F(PlayersInfoFormTest, OpensOnTheOwnPageWithTheFixedHints)
{
    auto form = make();
    EXPECT_EQ(form->ViewedLeader(), own());
    EXPECT_EQ(form->ViewedPlayer(), me());
    EXPECT_FALSE(form->viceLeaderPage);
    EXPECT_EQ(form->runningMatePipCost, 0);
    // The hint is built from the game's spinning bonus, so it follows whatever value the scenario
    // sets.
    EXPECT_EQ(form->createSpyButton->Hint, "Create a spy to infiltrate this opponent's headquarters. Spies give +" +
                                               std::to_string(game->spies.spinningBonus) +
                                               "% chance spinning, but if caught can cause a scandal.");
    EXPECT_EQ(form->ViceLeaderDataButton->Hint, "Shows your current Vice-Presidential candidate's attributes");
    EXPECT_EQ(form->ChangeViceLeaderButton->Hint, "Select a new Vice-Presidential Candidate");
    // The offers command is never offered.
    EXPECT_TRUE(form->OffersButton->Hidden());
    EXPECT_TRUE(form->OffersButton2->Hidden());
    // The form's width is set to the fixed client width, not to the 1024-pixel desktop.
    EXPECT_EQ(form->width(), TplayersInfoForm::ClientWidth);
}

TEST_F(PlayersInfoFormTest, NoTwoCommandsShareASpotButTheArrows)
{
    auto form = make();
    // The inequalities are strict, so buttons that only touch edges do not count. For example, a
    // at Left 0 with Width 32 and b at Left 32 give 32 < 32, which is false.
    auto overlap = [](const Control* a, const Control* b) {
        return a->Left < b->Left + b->Width && b->Left < a->Left + a->Width && a->Top < b->Top + b->Height &&
               b->Top < a->Top + a->Height;
    };
    // The pairs are ordered, and the lookup uses (earlier, later) in iconButtons. Each allowed
    // pair therefore matches only if the leader arrow comes before the party arrow in that list.
    const std::set<std::pair<const Control*, const Control*>> intended = {
        {form->previousPlayerButton, form->previousPartyButton}, {form->nextPlayerButton, form->nextPartyButton}};
    const ControlList& buttons = form->iconButtons;
    // The count is pinned, so adding or removing a command changes this number.
    ASSERT_EQ(buttons.size(), 40u);
    for (std::size_t i = 0; i < buttons.size(); ++i)
        for (std::size_t j = i + 1; j < buttons.size(); ++j) {
            // Only pairs in which both buttons have Cursor 2 are compared; every other pair is
            // skipped.
            if (buttons[i]->Cursor != 2 || buttons[j]->Cursor != 2)
                continue;
            if (intended.count({buttons[i], buttons[j]}))
                continue;
            EXPECT_FALSE(overlap(buttons[i], buttons[j])) << buttons[i]->Name << " and " << buttons[j]->Name;
        }
    // Every command lies inside the window.
    for (const Control* b : buttons) {
        EXPECT_GE(b->Left, 0) << b->Name;
        EXPECT_LE(b->Left + b->Width, TplayersInfoForm::ClientWidth) << b->Name;
        // The bottom 30 pixels of the client area must stay free of commands.
        EXPECT_LE(b->Top + b->Height, TplayersInfoForm::ClientHeight - 30) << b->Name;
    }
}

TEST_F(PlayersInfoFormTest, ArrowsStepThroughLeadersThenPartiesAndWrap)
{
    auto form = make();
    const TParties* parties = game->getParties();
    // Give the first party a second candidate so that the leader arrows have work to do.
    TParty* first = parties->GetParty(0);
    TParty* last = parties->GetParty(parties->GetCount() - 1);
    // The rival's leader is borrowed into the first party only when it is not already there. It is
    // removed again at the end so the party list matches the scenario once more.
    TLeader* extra = rival()->leader.get();
    if (extra->party != first)
        first->leaders.push_back(extra);
    const int firstCount = static_cast<int>(first->leaders.size());
    // If the first party already held the rival and has a single leader, the leader arrows cannot
    // be tested, and the test stops here.
    ASSERT_GE(firstCount, 2);

    // Clicks land on the arrows' common spot: the leader arrow while it is shown, else the party's.
    const QPoint left = startscreens::Centre(*form->previousPlayerButton);
    const QPoint right = startscreens::Centre(*form->nextPlayerButton);
    EXPECT_EQ(left, startscreens::Centre(*form->previousPartyButton));
    EXPECT_EQ(right, startscreens::Centre(*form->nextPartyButton));
    // Starting on party 0, leader 0 puts the view on the very first page, so the left leader arrow
    // must be hidden and the right one shown.
    form->viewedPartyIndex = 0;
    form->viewedLeaderIndex = 0;
    form->RefreshAndRedraw();
    EXPECT_TRUE(form->previousPlayerButton->Hidden());
    EXPECT_FALSE(form->nextPlayerButton->Hidden());
    // With a second leader in party 0, right moves within the party (leader 0 to 1) instead of to
    // the next party.
    startscreens::Click(*form, right);
    EXPECT_EQ(form->viewedPartyIndex, 0);
    EXPECT_EQ(form->viewedLeaderIndex, 1);
    startscreens::Click(*form, left);
    EXPECT_EQ(form->viewedLeaderIndex, 0);
    // On the first leader the left arrow goes to the last party.
    startscreens::Click(*form, left);
    EXPECT_EQ(form->viewedPartyIndex, parties->GetCount() - 1);
    EXPECT_EQ(form->viewedLeaderIndex, 0);
    // On the last leader of the last party the right arrow goes back to the first party's first.
    form->viewedLeaderIndex = static_cast<int>(last->leaders.size()) - 1;
    form->RefreshAndRedraw();
    startscreens::Click(*form, right);
    EXPECT_EQ(form->viewedPartyIndex, 0);
    EXPECT_EQ(form->viewedLeaderIndex, 0);
    if (extra->party != first)
        first->leaders.pop_back();
}

TEST_F(PlayersInfoFormTest, TheRunningMatesPageHidesTheArrowsAndPagingLeavesIt)
{
    TParty& party = *own()->party;
    AddMate(party, "Mate", 2);
    // Taking the last entry takes the mate just added, so the player holds "Mate" at cost 2 before
    // the form opens.
    me()->SetViceLeader(party.TakeViceLeader(party.GetViceLeaderCount() - 1));
    auto form = make();
    EXPECT_FALSE(form->ViceLeaderDataButton->Hidden());
    form->ViceLeaderDataButtonClick();
    ASSERT_TRUE(form->viceLeaderPage);
    // The mate's page has no leader, party or relations paging, so all six arrows are hidden.
    for (Control* arrow : {form->previousPlayerButton, form->nextPlayerButton, form->previousPartyButton,
                           form->nextPartyButton, form->RelationsUpButton, form->RelationsDownButton})
        EXPECT_TRUE(arrow->Hidden()) << arrow->Name;
    EXPECT_EQ(form->nameLabel->Caption(), "Vee Mate");
    EXPECT_EQ(form->InformationForLabel->Caption(), "Information displayed for Vee Mate");
    EXPECT_EQ(form->humanComputerLabel->Caption(), "Human");
    EXPECT_EQ(form->EnergyLabel->Caption(), "80/100");
    EXPECT_TRUE(form->candidateImage->Hidden());
    EXPECT_TRUE(form->PlatformButton->Hidden());
    // Here the funds text carries a "Current funds:" prefix, while the leader's own page shows
    // only the currency and the amount.
    EXPECT_EQ(form->fundsLabel->Caption(),
              "Current funds: " + game->getCurrencySymbol() + " " + FormatNumber(own()->funds, 0));
    // Each paging handler is called through a member pointer, with the mate page switched back on
    // before every call, so each handler is shown to leave the page on its own.
    for (auto step : {&TplayersInfoForm::nextPartyButtonClick, &TplayersInfoForm::previousPartyButtonClick,
                      &TplayersInfoForm::nextPlayerButtonClick, &TplayersInfoForm::previousPlayerButtonClick}) {
        form->viceLeaderPage = true;
        (form.get()->*step)();
        EXPECT_FALSE(form->viceLeaderPage);
    }
}

TEST_F(PlayersInfoFormTest, PageTextsOfHumanAndComputerPlayers)
{
    auto form = make();
    TLeader& leader = *own();
    const std::string currency = game->getCurrencySymbol();

    struct EnergyCase {
        int energy;
        TColor colour;
    };
    // 49 and 50 sit on either side of the colour change: energy below 50 gives the first colour,
    // and 50 gives white.
    for (const EnergyCase c : {EnergyCase{49, 0x0000FF}, EnergyCase{50, 0xFFFFFF}}) {
        leader.energy = c.energy;
        form->RefreshAndRedraw();
        EXPECT_EQ(form->EnergyLabel->Caption(), std::to_string(c.energy) + "/100");
        EXPECT_EQ(form->EnergyLabel->Font().color, c.colour) << c.energy;
    }

    // 1,234,567.6 is shown with no decimals and thousands separators, so it rounds up to
    // "1,234,568".
    leader.funds = 1234567.6;
    // A net change of zero shows the bare "(+-)" with no currency or amount.
    leader.netChange = 0;
    me()->fundsRaised = 2500;
    // A negative figure puts its minus sign before the currency symbol: -300 shows as
    // "(-<currency> 300)".
    me()->raisedThisTurn = -300;
    form->RefreshAndRedraw();
    EXPECT_EQ(form->fundsLabel->Caption(), currency + " 1,234,568");
    EXPECT_EQ(form->moneyChangeLabel->Caption(), "(+-)");
    EXPECT_EQ(form->FundsRaisedLabel->Caption(), currency + " 2,500");
    EXPECT_EQ(form->FundsRaisedLastTurnLabel->Caption(), "(-" + currency + " 300)");
    leader.netChange = 1500;
    form->RefreshAndRedraw();
    EXPECT_EQ(form->moneyChangeLabel->Caption(), "(+" + currency + " 1,500)");
    EXPECT_EQ(form->nameLabel->Caption(), leader.title + " " + leader.firstName + " " + leader.lastName);
    EXPECT_EQ(form->humanComputerLabel->Caption(), "Human");
    EXPECT_FALSE(form->HumanButton->Hidden());
    EXPECT_TRUE(form->ComputerButton->Hidden());
    // The command points come from the HQ total, not from what is still unused.
    EXPECT_EQ(form->cpLabel->Caption(), std::to_string(me()->GetHQ()->total) + " available/turn");
    // The score is computed with computeFinalScore, rounded to one decimal, and formatted with the
    // general number format.
    EXPECT_EQ(form->HighscoreLabel->Caption(),
              "Highscore: " + FormatGeneralNumber(RoundToDecimals(game->computeFinalScore(me(), true, nullptr), 1)));
    EXPECT_EQ(form->attributeLabels[3]->Caption(), "Issue Familiarity: " + std::to_string(leader.issueFamiliarity) +
                                                       " (" + std::to_string(leader.issueFamiliarityProgress) + "/100)");
    // rfind with a start position of 0 can only match at the beginning, so comparing its result to
    // 0 checks the prefix.
    EXPECT_EQ(form->PlatformLabel->Caption().rfind("Platform: ", 0), 0u);
    EXPECT_EQ(form->PartyGoalLabel1->Caption().rfind("Party goal: ", 0), 0u);

    // Another human's page shows that player's own score.
    TPlayer* other = rival();
    // Type 0 is treated as human and type 1 as computer, as the "Human" caption and the button
    // checks show.
    other->type = 0;
    view(*form, other);
    EXPECT_EQ(form->HighscoreLabel->Caption(),
              "Highscore: " + FormatGeneralNumber(RoundToDecimals(game->computeFinalScore(other, true, nullptr), 1)));

    // A computer page: the difficulty word, "n/a", an empty high-score list.
    other->type = 1;
    const struct {
        int difficulty;
        const char* word;
    } words[] = {{0, "Easy"}, {1, "Medium"}, {2, "Hard"}, {3, "Unknown"}, {-1, "Unknown"}};
    for (const auto& w : words) {
        // The difficulty is a single game-wide setting, so every refresh redraws the viewed
        // computer page with the new word.
        game->computerDifficulty = w.difficulty;
        form->RefreshAndRedraw();
        EXPECT_EQ(form->humanComputerLabel->Caption(), w.word);
    }
    EXPECT_TRUE(form->HumanButton->Hidden());
    EXPECT_FALSE(form->ComputerButton->Hidden());
    EXPECT_EQ(form->HighscoreLabel->Caption(), "n/a");
    // A computer has no high-score list: the picker opens with "Highscore:" as its title, an empty
    // prompt, no cancel and no lines.
    form->HighscoreButtonClick();
    EXPECT_EQ(latestLine(pickerTitles), "Highscore:||no cancel");
    EXPECT_TRUE(pickerLines.empty());
}

TEST_F(PlayersInfoFormTest, ThePartyGoalKeepsTwoLines)
{
    auto form = make();
    // A label far to the right leaves a narrow width: any goal wraps to many lines.
    form->PartyGoalLabel1->Left = form->Border2->Left + form->Border2->Width - 60;
    form->RefreshAndRedraw();
    StringList lines;
    std::vector<PlayerGoal> goals;
    for (int i = 0; i < me()->getGoalCount(); ++i)
        goals.push_back(me()->GetGoal(i));
    // The reference lines are wrapped with the same prefix, width argument, font and canvas that
    // the form uses.
    WrapTextToLines("Party goal: " + BuildPartyGoalText(goals, game->seatWord), lines, 53, "Arial", 8,
                    form->backBuffer.canvas());
    // Asking for at least three lines proves the text really overflows, so showing only the first
    // two lines is actually tested.
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(form->PartyGoalLabel1->Caption(), lines[0]);
    EXPECT_EQ(form->PartyGoalLabel2->Caption(), lines[1]);
}

TEST_F(PlayersInfoFormTest, SpyCommandTable)
{
    // The spies switch is read when the page is drawn, so it is set before the form opens.
    game->switches.spies = true;
    auto form = make();
    // The own page offers no spy.
    EXPECT_TRUE(form->createSpyButton->Hidden());
    EXPECT_EQ(form->SpyInfoLabel->Caption(),
              "To view spy info or make offers, select another player using the left and right arrows above.");
    TPlayer* other = rival();
    view(*form, other);
    EXPECT_FALSE(form->createSpyButton->Hidden());
    EXPECT_EQ(form->SpyInfoLabel->Caption(), "Click to create spy.");

    SpiesBox& spies = *me()->GetSpies();
    // A new spy: 1 %, the box's cost, the scandal sound.
    host.soundOn = true;
    // On a rival with no spy, a click creates one immediately, without a question, and plays the
    // scandal sound once.
    form->createSpyButtonClick();
    ASSERT_EQ(spies.CountSpiesOn(other), 1);
    EXPECT_EQ(*sound.log, EventLog{"play scandal.wav"});
    EXPECT_EQ(form->spyLabels[0]->Caption(), "Spy: 1% chance of infiltration, " + game->getCurrencySymbol() + " " +
                                                 FormatNumber(spies.getCostPerTurn(), 0) + "/turn");
    EXPECT_EQ(form->SpyInfoLabel->Caption(), "");

    // A pending spy: the command offers to cancel it; No keeps it, Yes removes it, nothing refunded.
    const double funds = own()->funds;
    // A second click on the same rival finds the pending spy and asks before doing anything.
    answers = {false};
    form->createSpyButtonClick();
    EXPECT_EQ(latestLine(questions), "Are you sure you want to cancel spy creation?");
    EXPECT_EQ(spies.CountSpiesOn(other), 1);
    answers = {true};
    form->createSpyButtonClick();
    EXPECT_EQ(spies.CountSpiesOn(other), 0);
    EXPECT_EQ(own()->funds, funds);

    // Three infiltrated spies: a fourth is refused.
    for (int i = 0; i < 3; ++i) {
        spies.AddSpy(other);
        spies.GetSpy(spies.getCount() - 1)->infiltrated = true;
    }
    form->RefreshAndRedraw();
    // The third label (index 2) is an infiltrated spy, so it shows the cost per turn and the daily
    // chance of being caught instead of an infiltration chance.
    EXPECT_EQ(form->spyLabels[2]->Caption(), "Spy: " + game->getCurrencySymbol() + " " +
                                                 FormatNumber(spies.getCostPerTurn(), 0) + "/turn, " +
                                                 FormatGeneralNumber(game->spies.catchChancePerDay) +
                                                 "% chance caught per day");
    // The log is cleared so that the refusal is shown to play no sound.
    sound.log->clear();
    form->createSpyButtonClick();
    EXPECT_EQ(latestLine(notes), "You cannot create any more spies for this player.");
    EXPECT_EQ(spies.CountSpiesOn(other), 3);
    EXPECT_TRUE(sound.log->empty());

    // Spies off: no button on any page.
    game->switches.spies = false;
    form->RefreshAndRedraw();
    EXPECT_TRUE(form->createSpyButton->Hidden());
    EXPECT_EQ(form->SpyInfoLabel->Caption(),
              "To view spy info or make offers, select another player using the left and right arrows above.");
}

TEST_F(PlayersInfoFormTest, RelationWordsAndTheOwnRow)
{
    // Without primaries, the table lists players by index, so at offset 0 row r shows player r.
    game->switches.primaries = false;
    auto form = make();
    TPlayer* other = rival();
    const struct {
        int relation;
        const char* word;
    } cases[] = {{12, "(Very Bad)"}, {13, "(Bad)"}, {37, "(Bad)"}, {38, "(Normal)"}, {62, "(Normal)"},
                 {63, "(Good)"},     {87, "(Good)"}, {88, "(Very Good)"}};
    int row = -1;
    for (int r = 0; r < TplayersInfoForm::RelationRows; ++r)
        if (game->getPlayer(r) == other)
            row = r;
    ASSERT_GE(row, 0);
    for (const auto& c : cases) {
        // The value shown is the own leader's relation toward the other player.
        own()->relations->SetRelation(other, c.relation);
        form->RefreshAndRedraw();
        EXPECT_EQ(form->relationValue[row]->Caption(), std::to_string(c.relation));
        EXPECT_EQ(form->relationDescription[row]->Caption(), c.word);
    }
    // The viewed candidate's own row: the grey name only.
    const int ownRow = me()->index;
    ASSERT_LT(ownRow, TplayersInfoForm::RelationRows);
    EXPECT_EQ(form->relationPartyAbbrev[ownRow]->Caption(), own()->party->abbreviation);
    EXPECT_EQ(form->relationPartyAbbrev[ownRow]->Font().color, 0x808080u);
    EXPECT_EQ(form->relationValue[ownRow]->Caption(), "");
    EXPECT_EQ(form->relationDescription[ownRow]->Caption(), "");
    EXPECT_EQ(form->relationCoalition[ownRow]->Caption(), "");
    EXPECT_EQ(form->partyRelationsTitle_TL->Caption(), "Relations");
    // Without primaries there is no party to step through, so the previous-party arrow for the
    // table is hidden.
    EXPECT_TRUE(form->PreviousPartyRelationsButton->Hidden());
}

TEST_F(PlayersInfoFormTest, RelationRowsPageByFour)
{
    game->switches.primaries = false;
    auto form = make();
    const int players = game->getPlayerCount();
    ASSERT_GE(players, 2);
    // The table pages by the player count: pretend five players by paging where the count ends.
    form->relationsOffset = 0;
    form->RefreshAndRedraw();
    EXPECT_EQ(form->RelationsDownButton->Hidden(), players <= 4);
    EXPECT_TRUE(form->RelationsUpButton->Hidden());
    // The last page holds what is left, with Up.
    form->relationsOffset = players - 1;
    form->RefreshAndRedraw();
    EXPECT_FALSE(form->relationPartyAbbrev[0]->Caption().empty());
    for (int r = 1; r < TplayersInfoForm::RelationRows; ++r)
        EXPECT_TRUE(form->relationPartyAbbrev[r]->Caption().empty());
    EXPECT_FALSE(form->RelationsUpButton->Hidden());
    EXPECT_TRUE(form->RelationsDownButton->Hidden());
    // Up moves the offset back by four and stops at 0. With 3 players the offset goes from 2 to
    // max(0, -2) = 0; with 6 players it goes from 5 to 1.
    form->RelationsUpButtonClick();
    EXPECT_EQ(form->relationsOffset, std::max(0, players - 1 - 4));
}

TEST_F(PlayersInfoFormTest, PrimariesTableShowsLastNamesAndPacts)
{
    // Primaries on, together with poll mode 1, gives the party-relations title, built from the
    // viewed party's name.
    game->switches.primaries = true;
    host.pollMode = 1;
    TParty& party = *own()->party;
    TLeader* other = rival()->leader.get();
    TParty* otherParty = other->party;
    // The rival's leader is moved into the own party so the primaries table lists it beside the
    // own leader. Both changes are undone at the end.
    other->party = &party;
    party.leaders.push_back(other);
    // After the pact timer starts, the coalition column for that candidate reads "NA (20 Turns)".
    own()->relations->StartPactTimer(other);
    auto form = make();
    EXPECT_EQ(form->partyRelationsTitle_TL->Caption(), party.name + " Party Relations");
    EXPECT_FALSE(form->PreviousPartyRelationsButton->Hidden());
    int row = -1;
    // The primaries table labels rows by last name, not by party abbreviation, so the row is found
    // by the last name.
    for (int r = 0; r < TplayersInfoForm::RelationRows; ++r)
        if (form->relationPartyAbbrev[r]->Caption() == other->lastName)
            row = r;
    ASSERT_GE(row, 0);
    EXPECT_EQ(form->relationCoalition[row]->Caption(), "NA (20 Turns)");
    // The party arrows keep the offset: past this party's candidates the table is empty, Up alone.
    form->relationsOffset = 4;
    form->nextPartyRelationsTableImageClick();
    EXPECT_EQ(form->relationsOffset, 4);
    const TParty* shown = game->getParties()->GetParty(form->relationsPartyIndex);
    if (shown->leaders.size() <= 4) {
        for (int r = 0; r < TplayersInfoForm::RelationRows; ++r)
            EXPECT_TRUE(form->relationPartyAbbrev[r]->Caption().empty());
        EXPECT_FALSE(form->RelationsUpButton->Hidden());
        EXPECT_TRUE(form->RelationsDownButton->Hidden());
    }
    // The caption follows the main screen's view, the table the primaries switch.
    host.pollMode = 0;
    form->nextPartyRelationsTableImageClick();
    EXPECT_EQ(form->partyRelationsTitle_TL->Caption(), "Relations");
    EXPECT_FALSE(form->PreviousPartyRelationsButton->Hidden());
    party.leaders.pop_back();
    other->party = otherParty;
}

TEST_F(PlayersInfoFormTest, CoalitionCommandTable)
{
    // Coalition offers are an offer switch that the page reads, separate from the primaries
    // switch.
    game->switches.primaries = false;
    game->offerSwitches.coalition = true;
    auto form = make();
    TPlayer* other = rival();
    // Picks the last player who is neither me nor the rival. It stays null in a two-player game,
    // which the refusal steps below need.
    TPlayer* third = nullptr;
    for (int i = 0; i < game->getPlayerCount(); ++i)
        if (game->getPlayer(i) != me() && game->getPlayer(i) != other)
            third = game->getPlayer(i);
    view(*form, other);
    EXPECT_FALSE(form->OfferCoalitionButton->Hidden());
    HQ& hq = *me()->GetHQ();
    TRelations& mine = *own()->relations;
    TRelations& theirs = *other->leader->relations;
    const std::string party = other->leader->party->name;
    // No coalition and no coalition move anywhere to begin with.
    for (int i = 0; i < game->getPlayerCount(); ++i) {
        TPlayer* p = game->getPlayer(i);
        for (TRelations* r : {&mine, &theirs}) {
            r->SetCoalition(p, false);
            r->SetCoalitionStatus(p, 0);
        }
    }
    form->RefreshAndRedraw();

    // With 1 CP free the refusal comes before any question.
    hq.total = hq.used + 1;
    form->OfferCoalitionButtonClick();
    EXPECT_EQ(latestLine(notes), "Not enough CPs available! You need 2 CPs to offer or withdraw from a coalition.");
    EXPECT_TRUE(questions.empty());
    hq.total = hq.used + 10;

    // The four refusals, in their order.
    ASSERT_NE(third, nullptr);
    // The steps build on each other, each changing one flag of the state left by the one before.
    // First both sides are in a coalition with the third player at status 1. Then mine leaves the
    // coalition with its offer still at 1. Then my offer goes to 0 while they are still in a
    // coalition. Last they leave, with their talks at status 1.
    const struct {
        std::function<void()> arrange;
        const char* refusal;
    } refusals[] = {
        {[&] { mine.SetCoalition(third, true); mine.SetCoalitionStatus(third, 1); theirs.SetCoalition(third, true);
               theirs.SetCoalitionStatus(third, 1); },
         "You are already in another coalition. Withdraw from your other coalition first."},
        {[&] { mine.SetCoalition(third, false); },
         "You are already making another coalition offer. Withdraw your other coalition offer first."},
        {[&] { mine.SetCoalitionStatus(third, 0); },
         "This party is already in another coalition. Try another party that isn't in a coalition."},
        {[&] { theirs.SetCoalition(third, false); },
         "This party is currently in coalition talks with another party. Try a different party."},
    };
    for (const auto& r : refusals) {
        r.arrange();
        notes.clear();
        form->OfferCoalitionButtonClick();
        ASSERT_FALSE(notes.empty());
        EXPECT_EQ(latestLine(notes), r.refusal);
        EXPECT_TRUE(questions.empty());
        // After every refusal the status toward the rival is still 0, so a refusal never starts an
        // offer.
        EXPECT_EQ(mine.GetCoalitionStatus(other), 0);
    }
    // Clearing their talks removes the last obstacle, so the next click asks the question.
    theirs.SetCoalitionStatus(third, 0);

    // No changes nothing; Yes from 0 offers (+1) for 2 CPs.
    const int used = hq.used;
    answers = {false};
    form->OfferCoalitionButtonClick();
    EXPECT_EQ(latestLine(questions), "Offer formal coalition with the " + party + " party? (Costs 2 CPs.)");
    EXPECT_EQ(mine.GetCoalitionStatus(other), 0);
    EXPECT_EQ(hq.used, used);
    answers = {true};
    form->OfferCoalitionButtonClick();
    EXPECT_EQ(mine.GetCoalitionStatus(other), 1);
    EXPECT_EQ(hq.used, used + 2);
    // The label's right edge is placed 9 pixels left of the coalition button.
    EXPECT_EQ(form->offerCoalitionLabel->Caption(), mine.GetCoalitionStatusText(other));
    EXPECT_EQ(form->offerCoalitionLabel->Left + form->offerCoalitionLabel->Width,
              form->OfferCoalitionButton->Left - 9);
    // Taking it back needs no CPs and refunds 2.
    hq.total = hq.used;
    answers = {true};
    form->OfferCoalitionButtonClick();
    EXPECT_EQ(latestLine(questions), "Remove offer of formal coalition with the " + party + " party?");
    EXPECT_EQ(mine.GetCoalitionStatus(other), 0);
    EXPECT_EQ(hq.used, used);
    hq.total = hq.used + 10;

    // In a coalition: Yes asks to withdraw (-1), and taking that back refunds.
    mine.SetCoalition(other, true);
    form->RefreshAndRedraw();
    EXPECT_TRUE(form->coalitionMark);
    answers = {true};
    form->OfferCoalitionButtonClick();
    EXPECT_EQ(latestLine(questions), "Withdraw from formal coalition with the " + party + " party? (Costs 2 CPs.)");
    // A status of -1 marks the motion to withdraw; it costs 2 CPs, the same as an offer.
    EXPECT_EQ(mine.GetCoalitionStatus(other), -1);
    EXPECT_EQ(hq.used, used + 2);
    answers = {true};
    form->OfferCoalitionButtonClick();
    EXPECT_EQ(latestLine(questions), "Remove motion to withdraw from formal coalition with the " + party + " party?");
    EXPECT_EQ(mine.GetCoalitionStatus(other), 0);
    EXPECT_EQ(hq.used, used);
}

TEST_F(PlayersInfoFormTest, TheCoalitionMarkLeavesTheButtonsLabelClear)
{
    // The program's own button pictures, whose label is the one a player reads.
    const std::string folder = "graphics/general/english/players-info/";
    for (const char* name : {"coalition-on.bmp", "coalition-off.bmp", "checkmark.bmp"})
        std::filesystem::copy_file(std::string(QUORVANE_GAME_DIR) + "/" + folder + name,
                                   root.Path() + "/" + folder + name,
                                   std::filesystem::copy_options::overwrite_existing);
    game->switches.primaries = false;
    game->offerSwitches.coalition = true;
    auto form = make();
    TPlayer* other = rival();
    own()->relations->SetCoalition(other, true);
    view(*form, other);
    ASSERT_TRUE(form->coalitionMark);
    const Control& button = *form->OfferCoalitionButton;
    // The distance from begin() is the button's position in iconButtons, which indexes
    // iconButtonFlags.
    const int index = static_cast<int>(std::find(form->iconButtons.begin(), form->iconButtons.end(), &button) -
                                       form->iconButtons.begin());
    // The label's strokes: the light pixels right of the square icon at the button's left.
    auto light = [](TColor c) { return (c & 0xFF) >= 0xA0 && ((c >> 8) & 0xFF) >= 0xA0 && (c >> 16) >= 0xA0; };
    for (int hovered : {0, 1}) {
        SCOPED_TRACE(hovered);
        // Setting the flag to 0 and then 1 paints both button pictures, so the mark is checked
        // over each.
        form->iconButtonFlags.setValue(index, hovered);
        form->coalitionMark = false;
        form->PaintScreen();
        // The same screen is painted with and without the mark, and the unmarked copy is kept to
        // compare with pixel by pixel.
        platform::Bitmap bare;
        bare.Assign(form->backBuffer);
        form->coalitionMark = true;
        form->PaintScreen();
        int strokes = 0;
        bool marked = false;
        for (int y = button.Top; y < button.Top + button.Height; ++y)
            for (int x = button.Left; x < button.Left + button.Width; ++x) {
                marked = marked || form->backBuffer.Pixel(x, y) != bare.Pixel(x, y);
                // The square at the button's left, as wide as the button is tall, is where the
                // mark may draw. Light pixels to its right are the label's strokes and must not
                // change.
                if (x < button.Left + button.Height || !light(bare.Pixel(x, y)))
                    continue;
                ++strokes;
                EXPECT_EQ(form->backBuffer.Pixel(x, y), bare.Pixel(x, y)) << x - button.Left << "," << y - button.Top;
            }
        // Counting strokes keeps the check from passing on a button with no light label pixels,
        // and marked proves the mark changed at least one pixel somewhere on the button.
        EXPECT_GT(strokes, 0);
        EXPECT_TRUE(marked);
    }
}

class RunningMateTest : public PlayersInfoFormTest {
protected:
    // The setup gives the own leader a nominee in primaries whose bonuses are not yet applied,
    // empties the party pool, and adds three mates costing 1, 5 and 3, with 100 points held.
    RunningMateTest()
    {
        game->switches.primaries = true;
        own()->nominee = true;
        me()->bonusesApplied = false;
        party = own()->party;
        while (party->GetViceLeaderCount() > 0)
            party->TakeViceLeader(0);
        a = AddMate(*party, "Able", 1);
        b = AddMate(*party, "Baker", 5);
        c = AddMate(*party, "Carver", 3);
        setHeld(100);
    }
    void setHeld(int points)
    {
        // AddTransfer adds the difference from the current self-transfer, so the held amount ends
        // at exactly points. For example, 30 held with a target of 100 adds 70.
        own()->relations->AddTransfer(own(), points - own()->relations->GetTransfer(own()));
    }

    TParty* party = nullptr;
    TViceLeader* a = nullptr;
    TViceLeader* b = nullptr;
    TViceLeader* c = nullptr;
};

TEST_F(RunningMateTest, ANomineeWithoutMateChoosesAtOnceFromThePool)
{
    // Index 1 in pool order Able, Baker, Carver picks Baker when the form opens.
    picks = {1};
    auto form = make();
    // The leader's own list is empty: the whole pool, in pool order.
    EXPECT_EQ(pickerTitles.front(), "Available Vice-Presidents|Choose your Vice-President|no cancel");
    EXPECT_EQ(pickerLines, (StringList{"Vee Able", "Vee Baker", "Vee Carver"}));
    EXPECT_EQ(me()->GetViceLeader(), b);
    EXPECT_EQ(b->owner, me());
    // Baker leaves the pool, so three mates become two.
    EXPECT_EQ(party->GetViceLeaderCount(), 2);
    // With no mate held at opening, the cost is Baker's full 5.
    EXPECT_EQ(form->runningMatePipCost, 5);
    EXPECT_EQ(form->runningMateEnergy, 0);
    EXPECT_TRUE(form->viceLeaderPage);
    EXPECT_FALSE(form->ChangeViceLeaderButton->Hidden());
    EXPECT_EQ(notes, (StringList{"You can view the Veep attributes on the next form. Click 'Change Veep' to select a "
                                 "different Veep, or close the form to confirm your selection."}));
    // B then A in one visit costs A's price; B goes back to the pool; the hint is not repeated.
    const int ableIndex = [&] {
        for (int i = 0; i < party->GetViceLeaderCount(); ++i)
            if (party->GetViceLeader(i) == a)
                return i;
        return -1;
    }();
    picks = {ableIndex};
    form->ChangeViceLeaderButtonClick();
    EXPECT_EQ(me()->GetViceLeader(), a);
    // The cost is measured against the opening state, which had no mate: Able's 1, not a
    // difference from Baker's 5.
    EXPECT_EQ(form->runningMatePipCost, 1);
    EXPECT_NE(party->FindViceLeaderByName("Baker"), nullptr);
    EXPECT_EQ(party->FindViceLeaderByName("Able"), nullptr);
    EXPECT_EQ(notes.size(), 1u);
    // Once the choice is settled the button goes.
    me()->bonusesApplied = true;
    form->RefreshAndRedraw();
    EXPECT_TRUE(form->ChangeViceLeaderButton->Hidden());
}

TEST_F(RunningMateTest, TheCostIsMeasuredAgainstTheMateHeldAtOpening)
{
    // The mate held when the screen opened costs 3.
    me()->SetViceLeader(party->TakeViceLeader(2));
    const struct {
        TViceLeader* to;
        int cost;
    } cases[] = {{b, 2}, {a, -2}};
    for (const auto& k : cases) {
        auto form = make();
        int index = -1;
        for (int i = 0; i < party->GetViceLeaderCount(); ++i)
            if (party->GetViceLeader(i) == k.to)
                index = i;
        ASSERT_GE(index, 0);
        picks = {index};
        form->ChangeViceLeaderButtonClick();
        EXPECT_EQ(me()->GetViceLeader(), k.to);
        EXPECT_EQ(form->runningMatePipCost, k.cost);
        EXPECT_EQ(form->runningMateEnergy, 0);
        // Back to the start for the next case.
        party->AddViceLeader(me()->TakeViceLeader().release());
        for (int i = 0; i < party->GetViceLeaderCount(); ++i)
            if (party->GetViceLeader(i) == c)
                me()->SetViceLeader(party->TakeViceLeader(i));
    }
}

TEST_F(RunningMateTest, TooFewPointsTradeEnergyAfterTheQuestion)
{
    // One point held is below Carver's price of 3.
    setHeld(1);
    // No returns to the list; Yes takes the held points and 50 energy per missing point.
    picks = {2, 2};
    answers = {false, true};
    auto form = make();
    EXPECT_EQ(questions, (StringList(2, "You do not have sufficient PIPs. Your Energy Points will be adjusted to "
                                        "compensate. Do you wish to continue?")));
    EXPECT_EQ(pickerTitles.size(), 2u);
    EXPECT_EQ(me()->GetViceLeader(), c);
    // The point cost is the 1 point held. The 2 missing points times 50 energy each give -100
    // energy.
    EXPECT_EQ(form->runningMatePipCost, 1);
    EXPECT_EQ(form->runningMateEnergy, -100);
}

TEST_F(RunningMateTest, TheLeadersListNarrowsThePoolAndAnEmptyChoiceChangesNothing)
{
    // The leader's own list names Carver and "Nobody". Only names found in the pool are offered,
    // so the list holds Carver alone.
    own()->AddAvailableViceLeader("Carver");
    own()->AddAvailableViceLeader("Nobody");
    picks = {0};
    auto form = make();
    EXPECT_EQ(pickerLines, StringList{"Vee Carver"});
    EXPECT_EQ(me()->GetViceLeader(), c);

    // Carver is taken and nobody else is named: the message, nothing changes.
    notes.clear();
    pickerTitles.clear();
    // Carver is now the player's mate, and no other pool mate is named on the leader's list. The
    // change therefore has nothing to offer: no picker opens and the mate stays.
    form->ChangeViceLeaderButtonClick();
    EXPECT_EQ(notes, StringList{"You cannot change your Veep because you only have 1 Veep from which to choose."});
    EXPECT_TRUE(pickerTitles.empty());
    EXPECT_EQ(me()->GetViceLeader(), c);
}

TEST_F(RunningMateTest, AnEmptyPoolGivesTheMessage)
{
    // With the pool empty, opening the form has no mate to choose. It shows the message, opens no
    // picker and stays on the leader's page.
    while (party->GetViceLeaderCount() > 0)
        party->TakeViceLeader(0);
    auto form = make();
    EXPECT_EQ(notes, StringList{"You cannot change your Veep because you only have 1 Veep from which to choose."});
    EXPECT_TRUE(pickerTitles.empty());
    EXPECT_EQ(me()->GetViceLeader(), nullptr);
    EXPECT_FALSE(form->viceLeaderPage);
}

TEST_F(PlayersInfoFormTest, PaintsPortraitOrPlacardAndTheStrip)
{
    auto form = make();
    const Control& place = *form->candidateImage;
    // The strip: its two coloured ends show, its magenta never does.
    const int x0 = form->PlatformLabel->Left;
    const int y0 = form->PlatformLabel->Top + 17;
    bool stripDrawn = false;
    for (int y = y0; y < y0 + 15; ++y)
        for (int x = x0; x < x0 + 101; ++x) {
            const TColor p = form->backBuffer.Pixel(x, y);
            EXPECT_NE(p, 0xFF00FFu);
            // One end colour anywhere in the box is enough to show that the strip was drawn.
            stripDrawn = stripDrawn || p == 0xFF0000u || p == 0x0000FFu;
        }
    EXPECT_TRUE(stripDrawn);
    // The placard: white in the middle band, the party colour at the top.
    TParty& partyRef = *own()->party;
    AddMate(partyRef, "Mate", 1);
    me()->SetViceLeader(partyRef.TakeViceLeader(partyRef.GetViceLeaderCount() - 1));
    form->ViceLeaderDataButtonClick();
    // The placard is checked 2 pixels in from its left edge. It must be white 8 pixels above the
    // vertical centre, and the party's medium colour 2 pixels from the top and from the bottom.
    EXPECT_EQ(form->backBuffer.Pixel(place.Left + 2, place.Top + place.Height / 2 - 8), 0xFFFFFFu);
    const TColor colour = static_cast<TColor>(partyRef.mediumColour);
    EXPECT_EQ(form->backBuffer.Pixel(place.Left + 2, place.Top + 2), colour);
    EXPECT_EQ(form->backBuffer.Pixel(place.Left + 2, place.Top + place.Height - 2), colour);
}

// Not a check: opens the players screen (own page, strengths, a rival's page, the running mate's
// page) and the offers screen in a real window over the built program folder, and saves a picture
// of the display for a person to look at. Run by hand under a display, with QUORVANE_LOOK_GAME the
// program folder and QUORVANE_LOOK_OUT the folder for the pictures:
//   screen_tests --gtest_also_run_disabled_tests --gtest_filter='PlayersScreensLook.*'
TEST(PlayersScreensLook, DISABLED_PlayersAndOffersInARealWindow)
{
    const char* programFolder = std::getenv("QUORVANE_LOOK_GAME");
    const char* out = std::getenv("QUORVANE_LOOK_OUT");
    // Both the program folder and the output folder must be set, or nothing is opened.
    ASSERT_TRUE(programFolder && out);
    GameSetupChoices choices;
    auto scenario = LoadScenarioForNewGame(std::string(programFolder) + "/scenarios/tessarine", "tessarine", choices);
    TGameXml game(scenario.get(), false);
    platform::SetDataRoot(programFolder);
    // Clearing the override lets the real window use the actual desktop size.
    platform::SetDesktopSizeOverride(std::nullopt);
    CampaignTestHost host;
    host.soundOn = false;
    host.graphics.LoadPatterns();
    host.game = &game;
    host.player = game.getCurrentPlayer();
    host.pictureFolder = "graphics/scenario-specific/default/";
    game.switches.spies = true;
    game.offerSwitches.coalition = true;
    // Events are processed in 20 ms slices for 400 ms so the window can paint. Then the whole
    // primary screen (window 0) is saved as a PNG named after the shot.
    auto shoot = [out](const std::string& name) {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 400)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QGuiApplication::primaryScreen()->grabWindow(0).save(QString::fromStdString(std::string(out) + "/" + name +
                                                                                    ".png"));
    };
    {
        TplayersInfoForm players(host, nullptr);
        players.showForm();
        shoot("players-1-own");
        // Toggling twice shows the strengths view and then returns to the normal page before
        // paging on.
        players.ToggleButtonClick();
        shoot("players-2-strengths");
        players.ToggleButtonClick();
        // After stepping to the next party, the spy is created for whoever is viewed there.
        players.nextPartyButtonClick();
        players.createSpyButtonClick();
        // In a coalition with the rival, so that its page shows the mark on the coalition button.
        if (TPlayer* rival = players.ViewedPlayer(); rival && rival != host.player) {
            host.player->leader->relations->SetCoalition(rival, true);
            players.RefreshAndRedraw();
        }
        shoot("players-3-rival");
        TParty& party = *host.player->leader->party;
        auto* mate = new TViceLeader();
        mate->firstName = "Vera";
        mate->lastName = "Mate";
        mate->energy = 45;
        party.AddViceLeader(mate);
        host.player->SetViceLeader(party.TakeViceLeader(party.GetViceLeaderCount() - 1));
        players.viewedPartyIndex = 0;
        // The viewed party falls back to 0 unless the own party is found among the parties.
        for (int p = 0; p < game.getParties()->GetCount(); ++p)
            if (game.getParties()->GetParty(p) == &party)
                players.viewedPartyIndex = p;
        players.viewedLeaderIndex = 0;
        players.ViceLeaderDataButtonClick();
        shoot("players-4-veep");
    }
    {
        TOffersForm offers(host, nullptr);
        // The information prompt does nothing, so no message box can block the window while the
        // shots are taken.
        offers.prompts.Show = [](const std::string&) {};
        offers.showForm();
        // Ten free CPs let the offer clicks that follow go through.
        host.player->GetHQ()->total = host.player->GetHQ()->used + 10;
        offers.PIPOfferImageMouseUp(platform::MouseButton::Left);
        offers.NonAggressionPactImageMouseUp();
        offers.OfferButtonClick();
        offers.RxPIPImageMouseUp(platform::MouseButton::Left);
        offers.RxWithdrawalImageMouseUp();
        // The first entry of the offers list is selected before the shot is saved.
        offers.OffersListBox->SetSelectedIndex(0);
        shoot("offers");
    }
}
