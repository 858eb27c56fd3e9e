/*
 * Tests the endorsers screen on the tessarine scenario, with a fixture like the crusader one that
 * writes the buttons' on and off pictures and records prompts. Tests pick an endorser row with
 * influenceButtonClick, then offer command points through CPImageMouseUp or PIPs from a chosen
 * source row through PIPOfferImageMouseUp. They check that the HQ's free points, the leader's
 * transfers, the player's EndorserOfferBox pool and support points, and the form's own counters
 * move together. Other tests check the name, issue and effects lines, which endorsers are listed
 * for the selected unit, paging of rows and score columns, and how the selected row is framed.
 * Some clicks go through QApplication::sendEvent, so the window's own routing of the mouse is
 * covered too. A disabled test opens four action screens in a real window and saves screenshots of
 * them.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "data/campaign/Crusader.h"
#include "data/campaign/Endorser.h"
#include "data/campaign/EndorserOfferBox.h"
#include "data/campaign/EndorsersBox.h"
#include "data/units/HQ.h"
#include "data/Issue.h"
#include "data/Leader.h"
#include "data/Player.h"
#include "data/units/PoliticalUnit.h"
#include "data/units/PoliticalUnitDescription.h"
#include "data/Relations.h"
#include "data/campaign/Theme.h"
#include "game/GameXml.h"
#include "platform/DataRoot.h"
#include "platform/ScreenTestSupport.h"
#include "screens/analysis/CampaignTestSupport.h"
#include "screens/actions/CrusaderForm.h"
#include "screens/actions/EndorsersForm.h"
#include "screens/LookSupport.h"
#include "screens/main/MainForm.h"
#include "screens/actions/SelectFocusForm.h"
#include "screens/setup/StartScreensSupport.h"
#include "screens/actions/ThemeForm.h"
#include "support/ScenarioSetup.h"
#include "util/Numbers.h"
#include "xml/ScenarioData.h"

class EndorsersFormTest : public ::testing::Test {
protected:
    EndorsersFormTest()
    {
        platform::SetDesktopSizeOverride(QSize(1024, 768));
        GameSetupChoices choices;
        scenario = LoadScenarioForNewGame(std::string(QUORVANE_SCENARIO_SOURCE_DIR) + "/tessarine", "tessarine",
                                          choices);
        game = std::make_unique<TGameXml>(scenario.get(), false);
        WriteDemoArtwork(root.Path());
        const std::string folder = "graphics/general/english/endorsers/";
        // Each button name gets a 110x23 on picture and off picture, written with different
        // colours.
        for (const char* name : {"influence", "up-arrow", "down-arrow", "details"}) {
            startscreens::WriteKeyedPicture(root, folder + name + std::string("-on.bmp"), 110, 23, 0x00C000);
            startscreens::WriteKeyedPicture(root, folder + name + std::string("-off.bmp"), 110, 23, 0x0000C0);
        }
        startscreens::WriteKeyedPicture(root, folder + "done.bmp", 24, 24, 0x008080);
        startscreens::WriteKeyedPicture(root, folder + "pip-offer.bmp", 33, 33, 0x00A0A0);
        startscreens::WriteKeyedPicture(root, folder + "cp-offer.bmp", 33, 33, 0x00A0A0);
        root.WriteWav("sounds/form_close.wav", 10);
        host.graphics.LoadPatterns();
        host.game = game.get();
        host.player = game->getCurrentPlayer();
        // Sound is off; no test here checks the sound log.
        host.soundOn = false;
    }
    ~EndorsersFormTest() override { platform::SetDesktopSizeOverride(std::nullopt); }

    TLeader* own() { return host.player->leader.get(); }
    HQ* hq() { return host.CurrentHQ(); }
    EndorserOfferBox* offers() { return host.player->GetEndorserOffers(); }
    std::vector<TPlayer*> rivals()
    {
        std::vector<TPlayer*> found;
        for (int i = 0; i < game->getPlayerCount(); ++i)
            if (game->getPlayer(i) != host.player)
                found.push_back(game->getPlayer(i));
        return found;
    }
    TEndorser* endorser(const std::string& id) { return game->getEndorsers()->FindEndorser(id); }
    void setFreeCPs(int n) { hq()->AddUsedCommandPoints(hq()->FreeCommandPoints() - n); }
    // The PIPs the own leader holds that came from `source`, read as the transfer from that
    // source.
    int held(TLeader* source) { return own()->relations->GetTransfer(source); }
    int offered(TEndorser* e)
    {
        // The offers are kept per party; an endorser with no entry for the own leader counts as
        // zero.
        const int at = e->IndexOfParty(own());
        return at < 0 ? 0 : e->GetOffer(at)->offersPerLeader.Sum();
    }
    // The row of the PIP table naming the source, -1 when none does.
    int sourceRow(const TendorsersForm& form, const TLeader* source)
    {
        for (int i = 0; i < TendorsersForm::SourceRows; ++i)
            if (form.sourceTags[i] == source)
                return i;
        return -1;
    }
    // The row showing the endorser, selecting it; -1 when it is not on the first page.
    int select(TendorsersForm& form, const TEndorser* e)
    {
        for (int r = 0; r < TendorsersForm::RowCount; ++r) {
            // Row r shows endorserList[firstRow + r], so only the endorsers on the current page
            // can be found and clicked.
            const size_t at = static_cast<size_t>(form.firstRow + r);
            if (at < form.endorserList.size() && form.endorserList[at].second == e) {
                form.influenceButtonClick(r);
                return r;
            }
        }
        return -1;
    }

    std::unique_ptr<TendorsersForm> openForm()
    {
        auto form = std::make_unique<TendorsersForm>(host, nullptr);
        form->prompts = prompts.Prompts();
        form->showForm();
        return form;
    }

    std::unique_ptr<TScenarioData> scenario;
    std::unique_ptr<TGameXml> game;
    ScopedDataRoot root;
    CampaignTestHost host;
    startscreens::ScriptedPrompts prompts;
};

TEST_F(EndorsersFormTest, OneCommandPointATurnOverAllEndorsers)
{
    // Five free points leave room for several offers, so every refusal below comes from the
    // per-turn limit, not from a shortage.
    setFreeCPs(5);
    auto form = openForm();
    ASSERT_GE(form->endorserList.size(), 2u);
    TEndorser* first = form->endorserList[0].second;
    TEndorser* second = form->endorserList[1].second;
    form->influenceButtonClick(0);
    form->CPImageMouseUp(platform::MouseButton::Left);
    EXPECT_EQ(hq()->FreeCommandPoints(), 4);
    EXPECT_EQ(offers()->GetOffers(first), 1);
    EXPECT_EQ(form->cpsOffered, 1);
    EXPECT_EQ(form->CPLabel->Caption(), "1");
    EXPECT_FALSE(form->CPSelector->Hidden());
    EXPECT_TRUE(prompts.log.empty());

    // The limit is per turn across all endorsers: after one CP, another one to the same endorser
    // or to the next is refused with this message.
    const std::string maximum = "show: You have reached the maximum number of CPs you can offer per turn!";
    form->CPImageMouseUp(platform::MouseButton::Left);
    form->influenceButtonClick(1);
    // Selecting an endorser reloads the shown count from that endorser's offers, which is zero
    // here.
    EXPECT_EQ(form->cpsOffered, 0);  // the counts are the newly selected endorser's
    EXPECT_EQ(form->CPLabel->Caption(), "0");
    form->CPImageMouseUp(platform::MouseButton::Left);
    // Two refusals: one for the second click on the first endorser, one for the click on the
    // second.
    EXPECT_EQ(prompts.log, (std::vector<std::string>{maximum, maximum}));
    EXPECT_EQ(hq()->FreeCommandPoints(), 4);
    EXPECT_EQ(offers()->GetOffers(second), 0);
    // A right click on an endorser that got no CP gives nothing back.
    form->CPImageMouseUp(platform::MouseButton::Right);
    EXPECT_EQ(hq()->FreeCommandPoints(), 4);

    // The right button on the holder, through the window: the CP returns and may go elsewhere.
    form->influenceButtonClick(0);
    const QPoint at(form->CPImage->Left + 10, form->CPImage->Top + 10);
    // A right-button press and release inside CPImage; on release no buttons are still held, as Qt
    // reports it.
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, at, form->mapToGlobal(at), Qt::RightButton,
                          type == QEvent::MouseButtonPress ? Qt::RightButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(form.get(), &event);
    }
    EXPECT_EQ(hq()->FreeCommandPoints(), 5);
    EXPECT_EQ(offers()->GetOffers(first), 0);
    // Taking the CP back also lowers the per-turn count, so a CP can go to another endorser in the
    // same turn.
    EXPECT_EQ(form->cpsOfferedThisTurn, 0);
    form->influenceButtonClick(1);
    form->CPImageMouseUp(platform::MouseButton::Left);
    EXPECT_EQ(offers()->GetOffers(second), 1);
    EXPECT_EQ(hq()->FreeCommandPoints(), 4);

    // A new opening counts the box's CP offers of the turn.
    auto again = openForm();
    // A fresh form takes the per-turn count from the offer box, not from the form that made the
    // offer.
    EXPECT_EQ(again->cpsOfferedThisTurn, 1);
}

TEST_F(EndorsersFormTest, WithoutFreeCommandPointsTheOfferIsRefused)
{
    setFreeCPs(0);
    auto form = openForm();
    form->influenceButtonClick(0);
    form->CPImageMouseUp(platform::MouseButton::Left);
    // With no free points, the only effect is the message; neither the offer nor the turn count
    // changes.
    EXPECT_EQ(prompts.log, std::vector<std::string>{"show: Not enough CPs!"});
    EXPECT_EQ(offers()->GetOffers(form->endorserList[0].second), 0);
    EXPECT_EQ(form->cpsOfferedThisTurn, 0);
    EXPECT_EQ(hq()->FreeCommandPoints(), 0);
}

TEST_F(EndorsersFormTest, PipOffersMoveTheSourceTheOfferThePoolAndThePointsTogether)
{
    const std::vector<TPlayer*> others = rivals();
    TLeader* a = others[0]->leader.get();
    TLeader* b = others[1]->leader.get();
    // Adding the difference sets each rival's holding to exactly 2.
    own()->relations->AddTransfer(a, 2 - held(a));
    own()->relations->AddTransfer(b, 2 - held(b));
    auto form = openForm();
    TEndorser* e = form->endorserList[0].second;
    form->influenceButtonClick(0);
    const int rowA = sourceRow(*form, a);
    const int rowB = sourceRow(*form, b);
    ASSERT_GE(rowA, 0);
    ASSERT_GE(rowB, 0);
    // The source names take their own clicks in the window.
    const Control& name = *form->candidateNameTableLabels[rowA];
    // A point inside the label at rowA, sent as a left press and release so the window routes it
    // to that row.
    const QPoint at(name.Left + 20, name.Top + 7);
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, at, form->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(form.get(), &event);
    }
    EXPECT_EQ(form->pipSource, a);
    EXPECT_FALSE(form->CandidateSelectors[rowA]->Hidden());
    for (int i = 0; i < TendorsersForm::SourceRows; ++i)
        EXPECT_EQ(form->CandidateSelectors[i]->Hidden(), i != rowA);
    // Snapshots taken so that each PIP can be checked by its change. For example, with ppEffect 3,
    // one PIP lowers the pool by 1 and lifts the support points from 10 to 13.
    const int pool = offers()->pool;
    const int points = offers()->GetSupportPoints(e);
    const int pp = e->ppEffect;

    form->PIPOfferImageMouseUp(platform::MouseButton::Left);
    EXPECT_EQ(held(a), 1);
    EXPECT_EQ(offered(e), 1);
    EXPECT_EQ(offers()->pool, pool - 1);
    EXPECT_EQ(offers()->GetInfluenceOffers(e), 1);
    EXPECT_EQ(offers()->GetSupportPoints(e), points + pp);
    EXPECT_EQ(form->pipsOffered, 1);
    EXPECT_EQ(form->TotalPIPsOfferedLabel->Caption(), "1");
    EXPECT_EQ(form->PIPsTableLabels[rowA]->Caption(), "1");

    form->PIPOfferImageMouseUp(platform::MouseButton::Left);
    form->PIPOfferImageMouseUp(platform::MouseButton::Left);  // nothing left from a
    EXPECT_EQ(held(a), 0);
    // Source a held 2, so the third left click finds nothing and the total stays at 2.
    EXPECT_EQ(offered(e), 2);

    // A source not spent from takes nothing back, even with PIPs offered.
    form->candidateNameTableLabelClick(rowB);
    form->PIPOfferImageMouseUp(platform::MouseButton::Right);
    EXPECT_EQ(held(b), 2);
    EXPECT_EQ(offered(e), 2);

    form->candidateNameTableLabelClick(rowA);
    for (int i = 0; i < 3; ++i)
        form->PIPOfferImageMouseUp(platform::MouseButton::Right);
    EXPECT_EQ(held(a), 2);
    EXPECT_EQ(offered(e), 0);
    EXPECT_EQ(offers()->pool, pool);
    EXPECT_EQ(offers()->GetInfluenceOffers(e), 0);
    EXPECT_EQ(offers()->GetSupportPoints(e), points);

    // More PIPs held than at the opening: nothing is offered from that source.
    own()->relations->AddTransfer(b, 1);
    form->candidateNameTableLabelClick(rowB);
    form->PIPOfferImageMouseUp(platform::MouseButton::Left);
    EXPECT_EQ(held(b), 3);
    EXPECT_EQ(offered(e), 0);
    own()->relations->AddTransfer(b, -1);

    // With the pool used up the offer is refused: the PIP stays with its source, nothing is
    // offered and the points stay.
    offers()->pool = 0;
    prompts.log.clear();
    form->PIPOfferImageMouseUp(platform::MouseButton::Left);
    EXPECT_EQ(prompts.log, std::vector<std::string>{
                               "show: You have reached the maximum number of PIPs you can offer to endorsers!"});
    EXPECT_EQ(held(b), 2);
    EXPECT_EQ(offered(e), 0);
    EXPECT_EQ(form->pipsOffered, 0);
    EXPECT_EQ(offers()->GetSupportPoints(e), points);
    EXPECT_EQ(offers()->GetInfluenceOffers(e), 0);
    EXPECT_EQ(offers()->pool, 0);
}

TEST_F(EndorsersFormTest, FiveSourcesFillTheFourRowsOnly)
{
    const std::vector<TPlayer*> others = rivals();
    std::vector<TLeader*> sources;
    for (TPlayer* p : others)
        sources.push_back(p->leader.get());
    sources.push_back(own());
    // Each rival and the own leader get one PIP transfer, giving at least five sources for the
    // table.
    for (TLeader* s : sources)
        own()->relations->AddTransfer(s, 1);
    auto form = openForm();
    const TNumberList<int>& table = *own()->relations->GetTransfers();
    ASSERT_GE(table.Count(), 5);
    for (int i = 0; i < TendorsersForm::SourceRows; ++i) {
        // The rows follow the transfer table's order and stop at SourceRows, so the fifth source
        // gets no row.
        EXPECT_EQ(form->sourceTags[i], table.GetTag(i));
        EXPECT_EQ(form->PIPsTableLabels[i]->Caption(), std::to_string(table.GetValue(i)));
    }
    // With no click, the first table entry is the source of the next PIP.
    EXPECT_EQ(form->pipSource, table.GetTag(0));
}

TEST_F(EndorsersFormTest, NameIssueAndEffectLines)
{
    TEndorser* e = endorser("bargemen");
    ASSERT_NE(e, nullptr);
    TPlayer* p = rivals()[0];
    const std::string last = p->leader->lastName;
    TPoliticalUnit* root = game->getRootUnit();
    // The nation's display name sits between the endorser's name and the status text.
    const std::string nation = " (" + root->GetDescription()->GetDisplayName() + "): ";
    auto form = openForm();
    // One case per status: the ending text the name line should carry for it.
    const struct {
        int status;
        std::string ending;
    } cases[] = {{TEndorser::kOpen, "open"},
                 {TEndorser::kLeaning, "leaning " + last + " (+1)"},
                 {TEndorser::kDecided, "decided " + last + " (+2)"},
                 {TEndorser::kEndorsed, "endorsed " + last + "!"}};
    for (const auto& c : cases) {
        e->status = c.status;
        // A status player is set for every status but open, and the endorsed player only for
        // kEndorsed, matching what each ending names.
        e->statusPlayer = c.status == TEndorser::kOpen ? nullptr : p;
        e->endorsedPlayer = c.status == TEndorser::kEndorsed ? p : nullptr;
        EXPECT_EQ(form->NameLine(*e), e->name + nation + c.ending);
    }
    // After the loop the endorser is still endorsed, and the effects line then names the player it
    // endorsed.
    EXPECT_EQ(form->EffectsLine(*e), "Endorsed " + last + "!");
    // Back to open with no players, so the issue and effects checks below see an endorser that has
    // not endorsed.
    e->SetStatus(TEndorser::kOpen, nullptr);
    e->endorsedPlayer = nullptr;

    // Another first unit reads regional.
    TEndorser* readers = endorser("readers");
    // " (regional): " starts right after the name, at index name.size().
    EXPECT_EQ(form->NameLine(*readers).find(" (regional): "), readers->name.size());

    // The issue line, with the deadline while the endorser has not endorsed.
    e->hasEndDate = true;
    // A deadline ten days ahead, shown through FormatCampaignDate with 0 as its first argument.
    e->endDate = game->getCurrentDate() + 10;
    EXPECT_EQ(form->IssueLine(*e), e->issue->name + " - " + GetSpectrumPositionName(e->favoredPosition) +
                                       " - Endorses by " + FormatCampaignDate(0, e->endDate));
    // A general endorser: "General", and its momentum is an estimate.
    e->issue = nullptr;
    EXPECT_EQ(form->IssueLine(*e).rfind("General - ", 0), 0u);
    const std::string general = form->EffectsLine(*e);
    EXPECT_EQ(general.rfind("Endorsement gives ... Financial (" + game->getCurrencySymbol() + " ", 0), 0u) << general;
    EXPECT_NE(general.find(" est.)"), std::string::npos) << general;
    // Nothing to give reads exactly the opening words.
    e->monetaryBonus = 0.4;
    for (int i = 0; i < e->momentum.Count(); ++i)
        e->momentum.SetValue(i, 0);
    for (int i = 0; i < e->footsoldiers.Count(); ++i)
        e->footsoldiers.SetValue(i, 0);
    EXPECT_EQ(form->EffectsLine(*e), "Endorsement gives ... ");
}

TEST_F(EndorsersFormTest, SeatRegionAndNationListsAndTheDetails)
{
    TPoliticalUnit* root = game->getRootUnit();
    TPoliticalUnit* seat = root->GetFundamentalUnit(0);
    // A seat endorser, named by the seat's key.
    TEndorser* e = endorser("readers");
    // The list also holds a name no unit has, next to the seat's own name.
    e->affectedUnitNames = {seat->name, "no such unit"};
    // The momentum, footsoldiers and chance are keyed on the seat, so they show when that seat is
    // selected.
    e->momentum.Add(1, seat);
    e->footsoldiers.Add(40, seat);
    e->chance.Add(50, seat);
    // The selected unit decides the title and which endorsers are listed.
    host.selectedUnit = seat;
    {
        auto form = openForm();
        EXPECT_EQ(form->Frame().title, "Endorsers for " + seat->GetDescription()->GetDisplayName());
        int row = select(*form, e);
        ASSERT_GE(row, 0);
        const std::string effects = form->regionalPercentageBonusesLabels[row]->Caption();
        // The seat's footsoldiers and chance set above read as "Ground Ops (20.0) " in the row's
        // effects.
        EXPECT_NE(effects.find("Ground Ops (20.0) "), std::string::npos) << effects;
        form->detailsButtonClick(row);
        // The details prompt is the description followed by the seat's display name in brackets.
        EXPECT_EQ(prompts.log.back(),
                  "show: " + e->description + " (" + seat->GetDescription()->GetDisplayName() + ")");
        EXPECT_EQ(form->whichEndorserOfferingLabel->Caption(), e->issue->name + " - " + e->name);
    }
    // A region lists what the box makes available there.
    TPoliticalUnit* region = root->GetChild(0);
    host.selectedUnit = region;
    {
        auto form = openForm();
        TEndorsersBox::IndexedEndorsers expected;
        // For a region, the expected list comes from GetAvailableEndorsers with the region's name.
        game->getEndorsers()->GetAvailableEndorsers(region->name, &expected);
        EXPECT_EQ(form->endorserList, expected);
    }
    // The nation lists every started endorser.
    host.selectedUnit = root;
    {
        auto form = openForm();
        TEndorsersBox::IndexedEndorsers expected;
        game->getEndorsers()->GetActiveEndorsers(expected);
        EXPECT_EQ(form->endorserList, expected);
        EXPECT_EQ(form->Frame().title, "Endorsers");
    }
}

TEST_F(EndorsersFormTest, AnEmptyListHidesEveryRowControl)
{
    // Every endorser is limited to the root unit, so a seat has none to list.
    for (TEndorser* e : game->getEndorsers()->GetAll())
        e->affectedUnitNames = {game->getRootUnit()->name};
    host.selectedUnit = game->getRootUnit()->GetFundamentalUnit(0);
    auto form = openForm();
    ASSERT_TRUE(form->endorserList.empty());
    for (int r = 0; r < TendorsersForm::RowCount; ++r) {
        EXPECT_TRUE(form->influenceButtons[r]->Hidden());
        EXPECT_TRUE(form->detailsButtons[r]->Hidden());
        EXPECT_EQ(form->endorserNameLabels[r]->Caption(), "");
    }
    // Both the player paging and the endorser paging controls are hidden when the list is empty.
    for (Control* c : {form->upButton, form->downButton, form->viewOtherPlayersLabel, form->upEndorsersButton,
                       form->downEndorsersButton, form->viewOtherEndorsersLabel})
        EXPECT_TRUE(c->Hidden()) << c->Name;
    EXPECT_EQ(form->CandidateStaticLabel->Caption(), "");
    EXPECT_EQ(form->candidateNameTableLabels[0]->Caption(), "");
    // Nothing is selectable.
    form->influenceButtonClick(0);
    // With no rows, the click leaves the selection at -1.
    EXPECT_EQ(form->selectedEndorser, -1);
}

TEST_F(EndorsersFormTest, ScoreCellsSortFitAndPage)
{
    // Five players give one rival more than the four score columns, which the paging below needs.
    ASSERT_EQ(game->getPlayerCount(), 5);
    auto form = openForm();
    TEndorser* e = form->endorserList[0].second;
    TPlayer* leader = rivals()[2];
    // Giving the third rival 40 points on the first endorser puts that rival first in column 0.
    leader->GetEndorserOffers()->SetSupportPoints(e, 40);
    // A 40-character last name is too long for the cell, which is cut to end in "..".
    leader->leader->lastName = std::string(40, 'W');
    form->influenceButtonClick(1);  // a refresh
    const std::string cell = form->endorserScoreLabels[0][0]->Caption();
    // The last seven characters are the cut mark followed by the score.
    EXPECT_EQ(cell.substr(cell.size() - 7), ".. : 40") << cell;
    EXPECT_EQ(form->scoreLists[0].GetTag(0), leader->leader.get());
    EXPECT_EQ(form->playerPositionLabels[0][0]->Caption(),
              GetSpectrumPositionName(leader->leader->FindIssuePosition(e->issue->key)->position));
    // A short name is kept whole.
    const std::string second = form->endorserScoreLabels[0][1]->Caption();
    const auto* secondLeader = static_cast<const TLeader*>(form->scoreLists[0].GetTag(1));
    // The cell reads last name, a colon and the score from the same sorted list.
    EXPECT_EQ(second, secondLeader->lastName + ": " + std::to_string(form->scoreLists[0].GetValue(1)));

    // Five players: four columns and Down, then one column and Up.
    EXPECT_FALSE(form->downButton->Hidden());
    EXPECT_TRUE(form->upButton->Hidden());
    form->downButtonClick();
    // The second page of players shows only the fifth player, in the first column.
    EXPECT_NE(form->endorserScoreLabels[0][0]->Caption(), "");
    for (int c = 1; c < TendorsersForm::ColumnCount; ++c)
        EXPECT_EQ(form->endorserScoreLabels[0][c]->Caption(), "");
    EXPECT_FALSE(form->upButton->Hidden());
    EXPECT_TRUE(form->downButton->Hidden());
    EXPECT_FALSE(form->viewOtherPlayersLabel->Hidden());
}

namespace {

// The rows framed as the selected one's; every other row keeps the plain outline.
std::vector<int> framedRows(const TendorsersForm& form)
{
    std::vector<int> rows;
    for (int r = 0; r < TendorsersForm::RowCount; ++r) {
        const Control& shape = *form.endorserShapes[r];
        // The selected row is drawn with a 2-pixel pen in its own colour; every other row must
        // keep the 1-pixel outline in the other colour.
        if (shape.Pen.width == 2 && shape.Pen.color == 0xFF962Du) {
            rows.push_back(r);
        } else {
            EXPECT_EQ(shape.Pen.width, 1) << r;
            EXPECT_EQ(shape.Pen.color, 0xFF0000u) << r;
        }
    }
    return rows;
}

}  // namespace

TEST_F(EndorsersFormTest, SelectionFramesTheRowAndRefusesAnEndorserThatHasEndorsed)
{
    auto form = openForm();
    TEndorser* done = form->endorserList[1].second;
    // The second listed endorser is marked as endorsed by a rival, so it can no longer be offered
    // to.
    done->SetStatus(TEndorser::kEndorsed, rivals()[0]);
    form->influenceButtonClick(0);
    const int chosen = form->selectedEndorser;
    form->PaintScreen();
    // After the first selection the CP holder is shown.
    EXPECT_FALSE(form->CPImage->Hidden());
    form->influenceButtonClick(1);
    EXPECT_EQ(prompts.log, std::vector<std::string>{"show: This endorser has already endorsed someone!"});
    // The refused click keeps the earlier selection.
    EXPECT_EQ(form->selectedEndorser, chosen);
    EXPECT_EQ(framedRows(*form), std::vector<int>{0});  // the frame stays with the selection
    // An endorser that has endorsed shows no influence button in its row.
    EXPECT_TRUE(form->influenceButtons[1]->Hidden());
}

// Paging moves the frame with the selected endorser, and off the rows while it is out of view; the
// panel above keeps showing it, and a click takes the endorser the row shows now.
TEST_F(EndorsersFormTest, TheFrameFollowsTheSelectedEndorserThroughThePages)
{
    auto form = openForm();
    ASSERT_GT(form->endorserList.size(), 3u);
    form->influenceButtonClick(1);
    const TEndorser* chosen = form->endorserList[1].second;
    const std::string shown = form->whichEndorserOfferingLabel->Caption();
    EXPECT_EQ(framedRows(*form), std::vector<int>{1});

    // On the next page the selected endorser is out of view: no row is framed, but the selection
    // and the offering panel stay.
    form->downEndorsersButtonClick();
    EXPECT_EQ(framedRows(*form), std::vector<int>{});
    EXPECT_EQ(form->SelectedEndorser(), chosen);
    EXPECT_EQ(form->whichEndorserOfferingLabel->Caption(), shown);
    form->upEndorsersButtonClick();
    EXPECT_EQ(framedRows(*form), std::vector<int>{1});

    form->downEndorsersButtonClick();
    // After one page down, row 0 shows the fourth endorser, endorserList[3], and clicking it
    // selects that one.
    form->influenceButtonClick(0);
    EXPECT_EQ(form->SelectedEndorser(), form->endorserList[3].second);
    EXPECT_EQ(framedRows(*form), std::vector<int>{0});
    form->upEndorsersButtonClick();
    // Paging back up shows the first page again, and the new selection is not on it.
    EXPECT_EQ(framedRows(*form), std::vector<int>{});
}

// Not a check: opens the endorsers, theme, focus-chooser and crusaders screens in a real window
// over the built program folder and the shipped scenario, and saves a screenshot of the display
// for each. Run by hand under a display, with QUORVANE_LOOK_GAME the program folder and
// QUORVANE_LOOK_OUT the folder for the pictures:
//   screen_tests --gtest_also_run_disabled_tests --gtest_filter='ActionScreensLook.*'
TEST(ActionScreensLook, DISABLED_EndorsersThemeChooserAndCrusadersInARealWindow)
{
    const char* programFolder = std::getenv("QUORVANE_LOOK_GAME");
    // Both folders must be given; without them the test stops here.
    ASSERT_TRUE(programFolder && std::getenv("QUORVANE_LOOK_OUT"));
    const std::string folder = std::string(programFolder) + "/scenarios/tessarine";
    auto scenario = LoadScenarioForNewGame(folder, "tessarine", GameSetupChoices{});
    TGameXml game(scenario.get(), false);
    // The pictures come from the program folder's shipped artwork, and the real desktop size is
    // used.
    platform::SetDataRoot(programFolder);
    platform::SetDesktopSizeOverride(std::nullopt);

    CampaignTestHost host;
    host.soundOn = false;
    host.graphics.LoadPatterns();
    host.game = &game;
    host.player = game.getCurrentPlayer();
    host.pictureFolder = "graphics/scenario-specific/default/";
    host.issueImages.SetSize(32, 32);
    // The issue pictures listed in the scenario's issues.xml are loaded into a 32x32 list the
    // screens draw issues from.
    for (const std::string& name : Tagged(folder + "/issues.xml", "picture")) {
        platform::Bitmap picture;
        picture.LoadFromFile(folder + "/issue_images/" + name);
        host.issueImages.Add(picture, true);
    }
    TLeader* own = host.player->leader.get();
    // Each player's leader, the own one included, sends 2 + i PIPs, so the PIP table has values to
    // show.
    for (int i = 0; i < game.getPlayerCount(); ++i)
        own->relations->AddTransfer(game.getPlayer(i)->leader.get(), 2 + i);
    {
        TendorsersForm endorsers(host, nullptr);
        endorsers.showForm();
        endorsers.influenceButtonClick(0);
        endorsers.PIPOfferImageMouseUp(platform::MouseButton::Left);
        SaveLookShot("1-endorsers");
    }
    {
        TthemeForm theme(host, nullptr);
        theme.showForm();
        SaveLookShot("2-theme");
    }
    {
        TselectFocusForm chooser(host, nullptr);
        chooser.SetFocusContext(host.player->GetTheme()->GetSlotIssue(0), host.player, "Select Theme Focus");
        chooser.showForm();
        SaveLookShot("3-focus-chooser");
    }
    {
        TCrusadersBox* box = host.CurrentHQ()->GetCrusaders();
        for (int i = 0; i < 2; ++i) {
            box->StartCrusader("Crusader " + std::to_string(i + 1), 2, 14, 1);
            box->FinishTraining();
        }
        // The second crusader is set to mode 1, the resting state in these screens.
        box->GetCrusader(1)->mode = 1;
        own->relations->AddTransfer(own, 10);
        // Taking 20 points off the used count frees them, so the create click can afford a start.
        host.CurrentHQ()->AddUsedCommandPoints(-20);
        TcrusaderForm crusaders(host, nullptr);
        // The picker always takes the first record, so the shot shows a training under way.
        crusaders.chooseFromList = [](const std::string&, const std::string&, const StringList&) { return 0; };
        crusaders.showForm();
        crusaders.createCrusaderImageClick();
        SaveLookShot("4-crusaders");
    }
}
