/*
 * Tests the strategy overview screen over the shipped scenario, started as a new game, with a test
 * host and the screen's artwork in a scoped data root. Tests build TStrategicForm, may set its
 * listed unit or picker mode before showForm, press its view, paging and player buttons, and check
 * the sorted rows, summary labels, table pixels and the seat it opens or picks. The showMessage
 * and openConstituency hooks are swapped for lambdas that record what they get. ExchangeOrder
 * gives the row order every view must match, ties included. A second fixture runs the real main
 * form with an OverviewRunner opener to check how the main screen opens the overview.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QWindow>
#include <algorithm>
#include <filesystem>

#include "data/campaign/AdBox.h"
#include "data/units/Ballot.h"
#include "data/units/ElectionEvent.h"
#include "data/units/HQ.h"
#include "data/Leader.h"
#include "data/Party.h"
#include "data/units/PartyOnBallot.h"
#include "data/Player.h"
#include "data/units/PoliticalUnit.h"
#include "data/units/PoliticalUnitDescription.h"
#include "data/units/PoliticalUnitIssues.h"
#include "data/units/PollData.h"
#include "data/units/Seats.h"
#include "game/GameXml.h"
#include "platform/Dialogs.h"
#include "platform/ScreenTestSupport.h"
#include "screens/analysis/CampaignTestSupport.h"
#include "screens/analysis/GraphsForm.h"
#include "screens/analysis/PredictionForm.h"
#include "screens/main/MainMapSupport.h"
#include "util/Chance.h"
#include "screens/setup/StartScreensSupport.h"
#include "screens/analysis/StrategicForm.h"
#include "support/ScenarioSetup.h"
#include "util/Numbers.h"
#include "xml/ScenarioData.h"

// Mouse events through the window system, as a person's clicks come: a modal window blocks them
// from the windows below it.
extern Q_GUI_EXPORT void qt_handleMouseEvent(QWindow* window, const QPointF& local, const QPointF& global,
                                             Qt::MouseButtons state, Qt::MouseButton button, QEvent::Type type,
                                             Qt::KeyboardModifiers mods, int timestamp);

namespace {

using Cell = TStrategicForm::Cell;

// The ordering every view must reproduce, ties included: exchanges over all ordered pairs.
template <typename Key>
std::vector<TPoliticalUnit*> ExchangeOrder(std::vector<std::pair<Key, TPoliticalUnit*>> entries, bool descending)
{
    // Every ordered pair is visited, j below i included, and a pair is swapped when i's key beats
    // j's. Ascending {2, 1}: only (1, 0) swaps, giving {1, 2}. Equal keys never swap each other,
    // yet swaps with other entries can still reorder them, which a stable sort would not do.
    const std::size_t n = entries.size();
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < n; ++j)
            if (descending ? entries[i].first > entries[j].first : entries[i].first < entries[j].first)
                std::swap(entries[i], entries[j]);
    std::vector<TPoliticalUnit*> order;
    for (const auto& entry : entries)
        order.push_back(entry.second);
    return order;
}

// A screen that records the mouse releases it receives while it runs.
class ReleaseRecorder : public platform::Form {
public:
    // showModal returns once onShow has run the hook and set the modal result to 1.
    explicit ReleaseRecorder(platform::Form* owner) : platform::Form(owner) { resize(650, 600); }
    std::function<void()> whileShown;
    int releases = 0;

protected:
    void onShow() override
    {
        if (whileShown)
            whileShown();
        setModalResult(1);
    }
    // Counts every mouse release that reaches this screen; the release test expects none.
    void onMouseUp(platform::MouseButton, int, int) override { ++releases; }
};

// The overview's button pictures and its scenario picture (a dark blue field).
void WriteStrategyArtwork(const ScopedDataRoot& root, const std::string& pictureFolder)
{
    // Each strategy button gets 32 by 32 on and off pictures, the table its own pair, and the
    // scenario picture goes in the host's picture folder, which one test deletes to reach the
    // missing-picture path.
    WriteDemoArtwork(root.Path());
    const std::string folder = "graphics/general/english/strategy/";
    for (const char* name : {"book", "chart", "eye", "chart_arrow", "people_three", "quotation_two", "up-arrow-32x32",
                             "down-arrow-32x32", "up-arrow-off-32x32", "down-arrow-off-32x32", "star", "down-arrow",
                             "exit_24x24", "memo", "radar_disk_active", "arrow_right", "arrow_left", "info_20x20"}) {
        startscreens::WriteKeyedPicture(root, folder + name + "-on.bmp", 32, 32, 0x00C000);
        startscreens::WriteKeyedPicture(root, folder + name + "-off.bmp", 32, 32, 0x0000C0);
    }
    for (const char* state : {"-on.bmp", "-off.bmp"})
        root.WritePicture(folder + "table" + state, 137, 32, 0xFF00FF);
    root.WritePicture(pictureFolder + "strategic.bmp", 607, 512, 0x401010);
}

}  // namespace

class StrategicFormTest : public ::testing::Test {
protected:
    // The desktop size is fixed before anything is built so positions such as the first row top of
    // 124 stay the same on any screen.
    StrategicFormTest()
    {
        platform::SetDesktopSizeOverride(QSize(1024, 768));
        GameSetupChoices choices;
        scenario = LoadScenarioForNewGame(std::string(QUORVANE_SCENARIO_SOURCE_DIR) + "/tessarine", "tessarine",
                                          choices);
        game = std::make_unique<TGameXml>(scenario.get(), false);
        game->startGame();
        WriteStrategyArtwork(dataRoot, host.pictureFolder);
        host.graphics.LoadPatterns();
        host.game = game.get();
        host.player = game->getCurrentPlayer();
        host.soundOn = false;
        root = game->getRootUnit();
    }
    ~StrategicFormTest() override { platform::SetDesktopSizeOverride(std::nullopt); }

    TLeader* own() { return host.player->leader.get(); }
    // The player's own party's entry on the ballot of the seat's election looked up with a null
    // party; tests set its targeting, polling and ground flags through it.
    TPartyOnBallot* entry(TPoliticalUnit* seat)
    {
        return seat->GetElectionEventForParty(nullptr)->ballot->GetPartyOnBallot(own()->party);
    }
    std::vector<TPoliticalUnit*> seatsOf(TPoliticalUnit* unit)
    {
        std::vector<TPoliticalUnit*> seats;
        for (int i = 0; i < unit->GetFundamentalUnitCount(); ++i)
            seats.push_back(unit->GetFundamentalUnit(i));
        return seats;
    }
    // The private poll's margin is cast to int before Abs, dropping the fraction toward zero: -3.7
    // becomes 3, so seats close in margin can share a key.
    int absMargin(TPoliticalUnit* seat) { return Abs(static_cast<int>(host.player->GetPrivatePoll()->GetMargin(own(), seat))); }
    std::string nameOf(const TPoliticalUnit* unit) { return unit->GetDescription()->name; }

    std::unique_ptr<TScenarioData> scenario;
    std::unique_ptr<TGameXml> game;
    ScopedDataRoot dataRoot;
    CampaignTestHost host;
    TPoliticalUnit* root = nullptr;
};

// The first show lists the nation in the Closest view, every seat one row, from row 0; on the
// first page the Previous arrow shows only its off picture.
TEST_F(StrategicFormTest, ShowsTheWholeCountryClosestFirst)
{
    TStrategicForm form(host, nullptr);
    form.showForm();
    const int seats = root->GetFundamentalUnitCount();
    ASSERT_GT(seats, 40);
    EXPECT_EQ(form.listedUnit, root);
    EXPECT_EQ(form.view, TStrategicForm::Closest);
    EXPECT_EQ(static_cast<int>(form.rows.size()), seats);
    EXPECT_EQ(form.firstRow, 0);
    EXPECT_FALSE(form.PreviousOffButton->Hidden());
    EXPECT_TRUE(form.PreviousButton->Hidden());
    EXPECT_FALSE(form.NextButton->Hidden());
    EXPECT_TRUE(form.NextOffButton->Hidden());
    EXPECT_EQ(form.SeatIdxLabel->Caption(), nameOf(root) + ": Seats 1-20/" + std::to_string(seats));
    EXPECT_EQ(form.Frame().title, own()->party->name + " Strategy");
    // No preferences in this scenario: the two-party-preferred switch stays hidden.
    EXPECT_EQ(form.AustralianButton->Hidden(), !game->preferences);
    // The two-party-preferred switch flips the main screen's display and recounts its poll.
    form.AustralianButtonClick();
    EXPECT_TRUE(host.twoPartyPreferred);
    EXPECT_EQ(host.recalculations, 1);
    EXPECT_EQ(form.SeatIdxLabel->Caption(), nameOf(root) + ": Seats 1-20/" + std::to_string(seats) + ", 2PP");
}

TEST_F(StrategicFormTest, WithoutItsScenarioPictureItSaysSoAndStillWorks)
{
    // With the scenario picture removed, the screen must report it once through showMessage, hide
    // its background and still page normally.
    std::filesystem::remove(dataRoot.Path() + "/" + host.pictureFolder + "strategic.bmp");
    TStrategicForm form(host, nullptr);
    std::vector<std::string> messages;
    // The hook checks that the form's game is already set when the message comes, so the message
    // is sent after the screen is ready.
    form.showMessage = [&](const std::string& text) {
        // Told once the screen is ready: its commands already work.
        EXPECT_EQ(form.game, game.get());
        messages.push_back(text);
    };
    form.showForm();
    EXPECT_EQ(messages, std::vector<std::string>{"Unable to load picture " + host.pictureFolder + "strategic.bmp."});
    EXPECT_TRUE(form.backgroundImage->Hidden());
    form.NextButtonClick();
    EXPECT_EQ(form.firstRow, 20);
    EXPECT_EQ(form.SeatIdxLabel->Caption(),
              nameOf(root) + ": Seats 21-40/" + std::to_string(root->GetFundamentalUnitCount()));
}

TEST_F(StrategicFormTest, EveryViewKeepsKeysAndOrdersAsTheExchangeSort)
{
    TPoliticalUnit* region = root->GetChild(0);
    const std::vector<TPoliticalUnit*> seats = seatsOf(region);
    ASSERT_GT(seats.size(), 20u);
    // A fixed input: targeting, polling and ground in a pattern, momentum scores with ties.
    for (std::size_t i = 0; i < seats.size(); ++i) {
        TPartyOnBallot* e = entry(seats[i]);
        e->targeted = i % 5 == 0;
        e->targeting = i % 7 == 3;
        e->pollingActive = i % 4 == 1;
        e->pollingSetUp = i % 9 == 2;
        e->groundLevel = static_cast<int>(i % 3);
        e->groundBuilding = i % 4 == 0;
    }
    TStrategicForm form(host, nullptr);
    form.listedUnit = region;
    form.showForm();

    using IntKeys = std::vector<std::pair<int, TPoliticalUnit*>>;
    using RealKeys = std::vector<std::pair<double, TPoliticalUnit*>>;
    IntKeys margins, targeted, polling, ads;
    RealKeys momentum, ground, platform;
    for (TPoliticalUnit* seat : seats) {
        const TPartyOnBallot* e = entry(seat);
        // The targeted and polling lists hold only seats with the matching flag, both keyed by
        // margin; the other views hold every seat.
        margins.push_back({absMargin(seat), seat});
        if (e->targeted || e->targeting)
            targeted.push_back({absMargin(seat), seat});
        if (e->pollingActive || e->pollingSetUp)
            polling.push_back({absMargin(seat), seat});
        momentum.push_back({seat->GetIssues()->GetScore(own()), seat});
        // Ground is the level plus 0.5 while building: level 2 and building gives 2.5.
        ground.push_back({e->groundLevel + (e->groundBuilding ? 0.5 : 0.0), seat});
        // Platform is the distance between the player's spectrum position and the seat's average
        // centre.
        platform.push_back({AbsDifference(game->getSpectrumPosition(host.player),
                                          seat->GetIssues()->GetAverageCenter(true)),
                            seat});
        ads.push_back({host.player->GetAdBox()->CountAdsRunningInUnit(seat), seat});
    }
    // Equal ground keys: the exchange sort does not keep leaf order, and the screen must not either.
    const auto closest = ExchangeOrder(margins, false);
    // A stable descending sort of the ground keys must differ from the exchange order, else the
    // fixture has no ties that tell the two apart and the check below would prove nothing.
    auto stable = ground;
    std::stable_sort(stable.begin(), stable.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<TPoliticalUnit*> stableOrder;
    for (const auto& s : stable)
        stableOrder.push_back(s.second);
    EXPECT_NE(ExchangeOrder(ground, true), stableOrder) << "the fixture should hold ties that the exchange sort reorders";

    struct Case {
        std::function<void()> press;
        int view;
        std::vector<TPoliticalUnit*> rows;
        Control* button;
    };
    // The cases run in order because one button toggles between a view and its reverse: the second
    // Closest press gives Widest, the second Momentum press Lowest, and so on.
    const std::vector<Case> cases = {
        {[&] { form.AlphabeticalButtonClick(); }, TStrategicForm::TreeOrder, seats, form.AlphabeticalButton},
        {[&] { form.ClosestButtonClick(); }, TStrategicForm::Closest, closest, form.ClosestButton},
        {[&] { form.ClosestButtonClick(); }, TStrategicForm::Widest, ExchangeOrder(margins, true), form.ClosestButton},
        {[&] { form.TargetedButtonClick(); }, TStrategicForm::Targeted, ExchangeOrder(targeted, false),
         form.TargetedButton},
        {[&] { form.MomentumButtonClick(); }, TStrategicForm::MomentumHighest, ExchangeOrder(momentum, true),
         form.MomentumButton},
        {[&] { form.MomentumButtonClick(); }, TStrategicForm::MomentumLowest, ExchangeOrder(momentum, false),
         form.MomentumButton},
        {[&] { form.GroundButtonClick(); }, TStrategicForm::Ground, ExchangeOrder(ground, true), form.GroundButton},
        {[&] { form.PollingButtonClick(); }, TStrategicForm::Polling, ExchangeOrder(polling, false),
         form.PollingButton},
        {[&] { form.PlatformButtonClick(); }, TStrategicForm::PlatformNearest, ExchangeOrder(platform, false),
         form.PlatformButton},
        {[&] { form.PlatformButtonClick(); }, TStrategicForm::PlatformFarthest, ExchangeOrder(platform, true),
         form.PlatformButton},
        {[&] { form.AdsButtonClick(); }, TStrategicForm::AdsMost, ExchangeOrder(ads, true), form.AdsButton},
        {[&] { form.AdsButtonClick(); }, TStrategicForm::AdsFewest, ExchangeOrder(ads, false), form.AdsButton},
    };
    for (const Case& c : cases) {
        c.press();
        EXPECT_EQ(form.view, c.view);
        EXPECT_EQ(form.rows, c.rows) << "view " << c.view;
        // The marker stands centred over the active view's button.
        EXPECT_EQ(form.ModeButton->Left, c.button->Left + c.button->Width / 2 - form.ModeButton->Width / 2);
        EXPECT_EQ(form.ModeButton->Top, 69);
    }
    // Closest from tree order three times: closest, widest, closest.
    form.AlphabeticalButtonClick();
    std::vector<int> views;
    for (int i = 0; i < 3; ++i) {
        form.ClosestButtonClick();
        views.push_back(form.view);
    }
    EXPECT_EQ(views, (std::vector<int>{TStrategicForm::Closest, TStrategicForm::Widest, TStrategicForm::Closest}));
}

TEST_F(StrategicFormTest, SummaryTexts)
{
    TPoliticalUnit* region = root->GetChild(0);
    std::vector<TPoliticalUnit*> inside = seatsOf(region);
    std::vector<TPoliticalUnit*> outside;
    for (TPoliticalUnit* seat : seatsOf(root))
        if (std::find(inside.begin(), inside.end(), seat) == inside.end())
            outside.push_back(seat);
    ASSERT_GE(inside.size(), 15u);
    ASSERT_GE(outside.size(), 28u);
    for (TPoliticalUnit* seat : seatsOf(root)) {
        entry(seat)->targeted = false;
        entry(seat)->targeting = false;
    }
    // Region seats 0 to 11 are targeted and 12 to 14 are being targeted; 28 seats outside the
    // region are targeted.
    for (int i = 0; i < 12; ++i)
        entry(inside[i])->targeted = true;
    for (int i = 12; i < 15; ++i)
        entry(inside[i])->targeting = true;
    for (int i = 0; i < 28; ++i)
        entry(outside[i])->targeted = true;
    HQ* hq = host.player->GetHQ();
    hq->total = 8;
    hq->used = 3;

    TStrategicForm form(host, nullptr);
    form.listedUnit = region;
    form.showForm();
    // 12 targeted and 3 in progress in the region, and 40 (12 + 28) targeted in the whole country.
    EXPECT_EQ(form.SeatsTargetedLabel->Caption(), "12 (3 ->) (40 total)");
    // 8 points with 3 used leaves 5 shown in white.
    EXPECT_EQ(form.CPsAvailableLabel->Caption(), "5/8 available");
    EXPECT_EQ(form.CPsAvailableLabel->Font().color, TColor(0xFFFFFF));
    const int n = static_cast<int>(inside.size());
    EXPECT_EQ(form.SeatIdxLabel->Caption(), nameOf(region) + ": Seats 1-20/" + std::to_string(n));

    // Another player's Command Points show only the total.
    TPlayer* other = game->getNextPlayer(host.player);
    other->GetHQ()->total = 8;
    other->GetHQ()->used = 2;
    form.NextPlayerButtonClick();
    // For another player only the total shows, the available part is "x".
    EXPECT_EQ(form.CPsAvailableLabel->Caption(), "x/8 available");
    form.PreviousPlayerButtonClick();
    // Using 11 of 8 points shows the overspend and the loss warning, in the colour 0x0000FF.
    hq->used = 11;
    form.ShowSummary();
    EXPECT_EQ(form.CPsAvailableLabel->Caption(), "11/8 *losing EPs");
    EXPECT_EQ(form.CPsAvailableLabel->Font().color, TColor(0x0000FF));

    // The whole country: no total part; a page holding one row is singular.
    TStrategicForm country(host, nullptr);
    country.showForm();
    // Listed from the nation, the label has no separate total; 40 is the nationwide count.
    EXPECT_EQ(country.SeatsTargetedLabel->Caption(), "40 (3 ->)");
    const int all = static_cast<int>(country.rows.size());
    // Pages forward to the last page; its caption is "Seats a-b" for two or more rows and "Seat a"
    // for one.
    while (country.firstRow + country.rowsPerPage < all)
        country.NextButtonClick();
    const int last = country.firstRow;
    const std::string tail = all - last >= 2 ? "Seats " + std::to_string(last + 1) + "-" + std::to_string(all)
                                             : "Seat " + std::to_string(last + 1);
    EXPECT_EQ(country.SeatIdxLabel->Caption(), nameOf(root) + ": " + tail + "/" + std::to_string(all));
    EXPECT_TRUE(country.NextButton->Hidden());
    EXPECT_FALSE(country.NextOffButton->Hidden());
    // Setting firstRow to the last row forces a page of one row, so the singular form always
    // appears here.
    country.firstRow = all - 1;
    country.ShowSummary();
    EXPECT_EQ(country.SeatIdxLabel->Caption(),
              nameOf(root) + ": Seat " + std::to_string(all) + "/" + std::to_string(all));
    host.twoPartyPreferred = true;
    country.ShowSummary();
    EXPECT_EQ(country.SeatIdxLabel->Caption(),
              nameOf(root) + ": Seat " + std::to_string(all) + "/" + std::to_string(all) + ", 2PP");
    host.twoPartyPreferred = false;

    // A view that keeps no seat.
    for (TPoliticalUnit* seat : seatsOf(root))
        entry(seat)->pollingActive = entry(seat)->pollingSetUp = false;
    // With no seat polling the view is empty; the caption still reads "Seat 1/0" and the screen
    // shows its empty-view text.
    country.firstRow = 0;
    country.PollingButtonClick();
    EXPECT_TRUE(country.rows.empty());
    EXPECT_EQ(country.SeatIdxLabel->Caption(), nameOf(root) + ": Seat 1/0");
    EXPECT_EQ(country.EmptyViewText(), "We aren't polling any yet.");
}

TEST_F(StrategicFormTest, PlayerCyclingKeepsTheRowsUntilTheNextSort)
{
    TStrategicForm form(host, nullptr);
    form.showForm();
    const std::vector<TPoliticalUnit*> before = form.rows;
    TPlayer* next = game->getNextPlayer(host.player);
    // Changing the player keeps the current rows and only changes the title.
    form.NextPlayerButtonClick();
    EXPECT_EQ(form.viewedPlayer, next);
    EXPECT_EQ(form.rows, before);
    EXPECT_EQ(form.Frame().title, next->leader->party->name + " Strategy");
    // The first press flips Closest to Widest and the second flips back, sorting again with the
    // next player's own poll.
    form.ClosestButtonClick();
    form.ClosestButtonClick();
    // Re-sorted now for the next player's own poll.
    std::vector<std::pair<int, TPoliticalUnit*>> margins;
    for (TPoliticalUnit* seat : seatsOf(root))
        margins.push_back(
            {Abs(static_cast<int>(next->GetPrivatePoll()->GetMargin(next->leader.get(), seat))), seat});
    EXPECT_EQ(form.rows, ExchangeOrder(margins, false));
}

TEST_F(StrategicFormTest, PickerReturnsTheSeatPressedOrNone)
{
    {
        TStrategicForm picker(host, nullptr);
        picker.pickerMode = true;
        picker.showForm();
        // Rows are rowHeight apart, so 5 pixels into the third slot picks rows[2]; in picker mode
        // that ends the screen with result 1.
        const int y = picker.TableButton->Top + 2 * picker.rowHeight + 5;
        picker.TableMouseDown(picker.TableButton->Left + 30, y);
        EXPECT_EQ(picker.pickedSeat, picker.rows[2]);
        EXPECT_EQ(picker.modalResult(), 1);
    }
    {
        TStrategicForm picker(host, nullptr);
        picker.pickerMode = true;
        picker.showForm();
        picker.DoneButtonClick();
        EXPECT_EQ(picker.pickedSeat, nullptr);
        // Below the table, nothing.
        picker.TableMouseDown(picker.TableButton->Left + 30, picker.TableButton->Top + picker.TableButton->Height + 3);
        EXPECT_EQ(picker.pickedSeat, nullptr);
    }
}

TEST_F(StrategicFormTest, ARowOpensTheConstituencyScreenOrTellsOfAnOffYear)
{
    // Only seat 0 is targeted, so the Targeted view lists it alone.
    for (TPoliticalUnit* seat : seatsOf(root))
        entry(seat)->targeted = entry(seat)->targeting = false;
    TPoliticalUnit* seat0 = root->GetFundamentalUnit(0);
    entry(seat0)->targeted = true;
    TStrategicForm form(host, nullptr);
    std::vector<std::string> messages;
    form.showMessage = [&](const std::string& text) { messages.push_back(text); };
    std::vector<std::pair<TPoliticalUnit*, std::vector<TPoliticalUnit*>*>> opened;
    // The constituency screen takes the seat off the targeted list.
    form.openConstituency = [&](TPoliticalUnit* seat, std::vector<TPoliticalUnit*>* rows) {
        opened.push_back({seat, rows});
        entry(seat)->targeted = false;
    };
    form.showForm();
    form.TargetedButtonClick();
    ASSERT_EQ(form.rows, std::vector<TPoliticalUnit*>{seat0});
    const int x = form.TableButton->Left + 30;
    const int y = form.TableButton->Top + 5;
    form.TableMouseDown(x, y);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].first, seat0);
    // The hook gets the form's own rows vector, not a copy.
    EXPECT_EQ(opened[0].second, &form.rows);
    EXPECT_TRUE(messages.empty());
    // Re-sorted after the screen closed, in the same view.
    EXPECT_EQ(form.view, TStrategicForm::Targeted);
    EXPECT_TRUE(form.rows.empty());

    // An off-year seat is not opened.
    form.AlphabeticalButtonClick();
    seat0->GetElectionEventForParty(nullptr)->offYear = true;
    form.TableMouseDown(x, y);
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_EQ(messages, std::vector<std::string>{"It is an off-year for this " + game->seatWordAbbreviation +
                                                 ", so there is no election."});
    // A picker takes an off-year seat like any other.
    form.pickerMode = true;
    form.TableMouseDown(x, y);
    EXPECT_EQ(form.pickedSeat, seat0);
}

TEST_F(StrategicFormTest, TheReleaseOfARowPressReachesNoScreen)
{
    TStrategicForm form(host, nullptr);
    form.showForm();
    form.AlphabeticalButtonClick();
    QWindow* window = form.windowHandle();
    ASSERT_NE(window, nullptr);
    const QPoint at(form.TableButton->Left + 40, form.TableButton->Top + 5);
    const QPoint global = form.mapToGlobal(at);
    int opened = 0;
    // recorderReleases starts at -1 so a reading of 0 proves the hook ran and its screen got no
    // release.
    int recorderReleases = -1;
    int viewsAfter = 0;
    form.openConstituency = [&](TPoliticalUnit*, std::vector<TPoliticalUnit*>*) {
        ++opened;
        ReleaseRecorder recorder(&form);
        recorder.move(form.pos());
        // While the modal screen is up, the release is sent both to the overview's window and to
        // the new screen's window, with timestamps after the press.
        recorder.whileShown = [&] {
            // The person lets go while the new screen is up, over the same place.
            qt_handleMouseEvent(window, at, global, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease,
                                Qt::NoModifier, 2);
            if (QWindow* own = recorder.windowHandle())
                qt_handleMouseEvent(own, at, global, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease,
                                    Qt::NoModifier, 3);
            QCoreApplication::processEvents();
        };
        recorder.showModal();
        recorderReleases = recorder.releases;
    };
    // A release over the Alphabetical button would sort; nothing may be clicked by it.
    const int before = form.view;
    // The press in tree order lands on a table row and opens the modal screen through the hook
    // before the release arrives.
    qt_handleMouseEvent(window, at, global, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress, Qt::NoModifier,
                        1);
    QCoreApplication::processEvents();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(recorderReleases, 0);
    viewsAfter = form.view;
    EXPECT_EQ(viewsAfter, before);
}

TEST(StrategicTable, CellTexts)
{
    struct Case {
        Cell cell;
        Cell expected;
    };
    const TColor white = 0xFFFFFF, grey = 0x808080, red = 0x0000FF;
    // Margins drop their fraction toward zero and positive ones get a plus: -0.7 shows 0%, 3.9
    // shows +3%. Momentum under 0.05 either way shows "+-", red when negative; otherwise one
    // decimal with sign. Zero ground or ads show grey unless building. Platform shows one decimal,
    // dropping ".0".
    const std::vector<Case> cases = {
        {TStrategicForm::MarginCell(-0.7), {"0%", white}},
        {TStrategicForm::MarginCell(3.9), {"+3%", white}},
        {TStrategicForm::MarginCell(-12.2), {"-12%", white}},
        {TStrategicForm::YesArrowNoCell(true, true), {"Yes", white}},
        {TStrategicForm::YesArrowNoCell(false, true), {"->", white}},
        {TStrategicForm::YesArrowNoCell(false, false), {"No", grey}},
        {TStrategicForm::MomentumCell(-0.04), {"+-", red}},
        {TStrategicForm::MomentumCell(0.04), {"+-", white}},
        {TStrategicForm::MomentumCell(1.26), {"+1.3", white}},
        {TStrategicForm::MomentumCell(-2.5), {"-2.5", red}},
        {TStrategicForm::GroundCell(0, false), {"0", grey}},
        {TStrategicForm::GroundCell(2, false), {"2", white}},
        {TStrategicForm::GroundCell(0, true), {"0 (->)", white}},
        {TStrategicForm::PlatformCell(1.2345), {"1.2", white}},
        {TStrategicForm::PlatformCell(2.0), {"2", white}},
        {TStrategicForm::AdsCell(0), {"0", grey}},
        {TStrategicForm::AdsCell(3), {"3", white}},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(cases[i].cell.text, cases[i].expected.text) << i;
        EXPECT_EQ(cases[i].cell.color, cases[i].expected.color) << i;
    }
}

TEST_F(StrategicFormTest, TableRowsFramesHoverAndThumb)
{
    TStrategicForm form(host, nullptr);
    form.showForm();
    const QImage& image = form.backBuffer.Image();
    auto pixel = [&](int x, int y) { return FromQRgb(image.pixel(x, y)); };
    // Rows start at 124 and lie 18 pixels apart, so the twentieth row's frame is 19 × 18 below the
    // first.
    const int y0 = form.FirstRowTop();
    EXPECT_EQ(y0, 124);
    EXPECT_EQ(form.NameColumnX(), 65);
    EXPECT_EQ(form.MarkerX(), 250);
    // Row frames in blue: the first row's top edge and the twentieth's.
    EXPECT_EQ(pixel(300, y0 - 2), TColor(0xFF0000));
    EXPECT_EQ(pixel(300, y0 + 19 * 18 - 2), TColor(0xFF0000));
    // Hover: the slot's frame turns white.
    QMouseEvent move(QEvent::MouseMove, QPointF(300, y0 + 18 * 3 + 4), QPointF(300, y0 + 18 * 3 + 4), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&form, &move);
    EXPECT_EQ(form.hoverSlot, 3);
    EXPECT_EQ(form.helpLabel->Caption(), "Click to view " + nameOf(form.rows[3]) + ".");
    EXPECT_EQ(pixel(300, y0 + 3 * 18 - 2), TColor(0xFFFFFF));

    // The thumb: on the first page, and on the last (partial) page lower down the track.
    const int first = form.ScrollThumbTop();
    EXPECT_EQ(pixel(580, first + 2), TColor(0xFFFF00));
    while (!form.NextButton->Hidden())
        form.NextButtonClick();
    const int last = form.ScrollThumbTop();
    EXPECT_GT(last, first);
    EXPECT_EQ(pixel(580, last + 2), TColor(0xFFFF00));
    // pages rounds up; the track runs from 148 to 442. With 3 pages the step is 294 / 3 = 98, and
    // the last thumb top is 148 + 3 × 98 − 49 = 393.
    const int pages = (root->GetFundamentalUnitCount() + 19) / 20;
    const int top = 143 + 5;
    const int bottom = 452 - 10;
    const double step = double(bottom - top) / pages;
    EXPECT_EQ(last, static_cast<int>(top + pages * step - 0.5 * step));

    // A view that keeps fewer seats still steps by the whole unit's seats.
    for (TPoliticalUnit* seat : seatsOf(root))
        entry(seat)->targeted = entry(seat)->targeting = false;
    entry(root->GetFundamentalUnit(0))->targeted = true;
    // The Targeted view lists one seat, but its thumb still steps by the whole unit's seat count,
    // so on page one it sits where it did before.
    form.firstRow = 0;
    form.TargetedButtonClick();
    EXPECT_EQ(form.ScrollThumbTop(), first);

    // A seat as the listed unit: no row and a track without a thumb.
    TStrategicForm seatOnly(host, nullptr);
    // A seat listed as the unit has no rows; the thumb reads -1 and the track keeps its frame
    // colour at (580, 200).
    seatOnly.listedUnit = root->GetFundamentalUnit(0);
    seatOnly.showForm();
    EXPECT_TRUE(seatOnly.rows.empty());
    EXPECT_EQ(seatOnly.ScrollThumbTop(), -1);
    EXPECT_EQ(FromQRgb(seatOnly.backBuffer.Image().pixel(580, 200)), TColor(0xFF0000));
}

TEST_F(StrategicFormTest, RowNamesAndOffYearHolders)
{
    TPoliticalUnit* region = root->GetChild(0);
    TPoliticalUnit* seat = region->GetFundamentalUnit(0);
    TStrategicForm country(host, nullptr);
    country.showForm();
    // Listed from the nation: the seat's region abbreviation follows its name.
    if (seat->GetParent() != root) {
        EXPECT_EQ(country.RowName(seat), nameOf(seat) + " (" + seat->GetParent()->GetDescription()->abbreviation + ")");
    }
    TStrategicForm regional(host, nullptr);
    regional.listedUnit = region;
    regional.showForm();
    EXPECT_EQ(regional.RowName(seat), nameOf(seat));

    // An off-year seat without seats in its record draws number, name and marker only; with a
    // holder the "x - " text follows. Both paint without fault.
    TElectionEvent* general = seat->GetElectionEventForParty(nullptr);
    // The seat is drawn off-year twice, first with an empty seat record and then with the player's
    // leader holding rank 1.
    general->offYear = true;
    regional.AlphabeticalButtonClick();
    general->seats->Reset();
    regional.Redraw();
    general->seats->SetSeats(1, own());
    regional.Redraw();
    EXPECT_EQ(general->seats->GetCandidateAtRank(1), own());
}

namespace {

// Runs the overview as the main screen opens it: records what it lists, presses its first row
// and closes it; the constituency screen is a fake that records what it was given.
class OverviewRunner : public RecordingOpener {
public:
    // Strategy screens are run here as the main screen would open them: the runner records the
    // listed unit, picker flag and row count, presses the first of the top 20 rows that can be
    // opened, then presses Done and returns 1. Any other screen goes to the base opener.
    int ShowModal(platform::Form& screen) override
    {
        if (auto* overview = dynamic_cast<TStrategicForm*>(&screen)) {
            overview->showMessage = [this](const std::string& text) { messages.push_back(text); };
            overview->showForm();
            listed.push_back(overview->listedUnit);
            picker.push_back(overview->pickerMode);
            rowCounts.push_back(static_cast<int>(overview->rows.size()));
            // The first row of a seat with an election this year (the picker takes any).
            for (std::size_t k = 0; k < overview->rows.size() && k < 20; ++k) {
                TPoliticalUnit* seat = overview->rows[k];
                // Outside picker mode off-year seats are skipped, since pressing one only gives a
                // message.
                if (!overview->pickerMode && seat->GetElectionEventForParty(nullptr)->offYear)
                    continue;
                firstRows.push_back(seat);
                overview->TableMouseDown(overview->TableButton->Left + 30,
                                         overview->TableButton->Top + static_cast<int>(k) * 18 + 5);
                break;
            }
            overview->DoneButtonClick();
            return 1;
        }
        return RecordingOpener::ShowModal(screen);
    }
    // Records whether the parent is an overview, the units and the row list, and returns a screen
    // whose run yields 1.
    platform::Form* CreateConstituencyForm(TmainForm& owner, platform::Form* parent, TPoliticalUnit* parentUnit,
                                           TPoliticalUnit* unit, std::vector<TPoliticalUnit*>* list) override
    {
        constituency.push_back({dynamic_cast<TStrategicForm*>(parent) != nullptr, parentUnit, unit, list});
        return new ScriptedScreen(&owner, [] { return 1; });
    }
    struct Opened {
        bool overOverview;
        TPoliticalUnit* parentUnit;
        TPoliticalUnit* unit;
        std::vector<TPoliticalUnit*>* list;
    };
    std::vector<TPoliticalUnit*> listed;
    std::vector<std::string> messages;
    std::vector<bool> picker;
    std::vector<int> rowCounts;
    std::vector<TPoliticalUnit*> firstRows;
    std::vector<Opened> constituency;
};

}  // namespace

class StrategicOpenerTest : public MainFormTest {
protected:
    StrategicOpenerTest()
    {
        // The runner is handed to the main form, which takes ownership; overviews and opener are
        // raw pointers to that same object and live as long as the form.
        auto runner = std::make_unique<OverviewRunner>();
        overviews = runner.get();
        opener = runner.get();
        form = std::make_unique<TmainForm>(std::move(runner));
        // Seeding at 7 makes the random setup repeat from run to run.
        form->seedRandom = [] { StartRandomAt(7); };
        form->EnsureCreated();
        opener->startResults = {1};
        form->FormShow();
        game = form->game.get();
        // When the start screens make no game, the constructor stops early and each test's game
        // check fails instead of crashing.
        if (!game)
            return;
        TestMap::placeUnits(*game);
        TestMap::into(form->mapBitmap);
        root = game->getRootUnit();
    }
    OverviewRunner* overviews = nullptr;
    std::unique_ptr<TmainForm> form;
    TGameXml* game = nullptr;
    TPoliticalUnit* root = nullptr;
};

TEST_F(StrategicOpenerTest, ASecondClickOnARegionOpensItsOverview)
{
    ASSERT_NE(game, nullptr);
    TPoliticalUnit* north = root->FindChildByName("u-north");
    // The first click on the region at (20, 20) only selects it; the second opens the overview for
    // it.
    form->MapClick(20, 20);
    EXPECT_TRUE(overviews->listed.empty());
    form->MapClick(20, 20);
    ASSERT_EQ(overviews->listed, std::vector<TPoliticalUnit*>{north});
    EXPECT_EQ(overviews->picker, std::vector<bool>{false});
    EXPECT_EQ(overviews->rowCounts, std::vector<int>{north->GetFundamentalUnitCount()});
    // Its first row opened the constituency screen over the overview with the overview's rows.
    ASSERT_EQ(overviews->constituency.size(), 1u);
    EXPECT_TRUE(overviews->messages.empty());
    EXPECT_EQ(overviews->constituency[0].parentUnit, north);
    EXPECT_EQ(overviews->constituency[0].unit, overviews->firstRows[0]);
    EXPECT_NE(overviews->constituency[0].list, nullptr);
    EXPECT_TRUE(overviews->constituency[0].overOverview);
}

TEST_F(StrategicOpenerTest, TheBarnstormPickerListsTheLeadersPlaceAndReturnsTheRow)
{
    ASSERT_NE(game, nullptr);
    TPoliticalUnit* north = root->FindChildByName("u-north");
    // The leader's current unit decides which unit the barnstorm picker lists.
    form->currentPlayer->leader->currentUnit = north->name;
    TPoliticalUnit* seat = opener->PickBarnstormSeat(*form);
    ASSERT_EQ(overviews->listed, std::vector<TPoliticalUnit*>{north});
    EXPECT_EQ(overviews->picker, std::vector<bool>{true});
    EXPECT_EQ(seat, overviews->firstRows[0]);
    EXPECT_TRUE(overviews->constituency.empty());
    // The strategy command: the whole country.
    platform::Form* overview = opener->CreateStrategicForm(*form, nullptr);
    ASSERT_NE(overview, nullptr);
    opener->ShowModal(*overview);
    delete overview;
    EXPECT_EQ(overviews->listed.back(), root);
}

TEST_F(StrategicOpenerTest, TheHiddenScreensComeFromTheOpenerToo)
{
    ASSERT_NE(game, nullptr);
    // No command opens them; the opener makes the real screens for whoever asks.
    std::unique_ptr<platform::Form> graphs(opener->CreateGraphsForm(*form));
    std::unique_ptr<platform::Form> prediction(opener->CreatePredictionForm(*form));
    EXPECT_NE(dynamic_cast<TgraphsForm*>(graphs.get()), nullptr);
    EXPECT_NE(dynamic_cast<TPredictionForm*>(prediction.get()), nullptr);
}
