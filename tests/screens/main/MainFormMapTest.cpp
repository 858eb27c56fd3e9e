// The main screen's map: the map click (selection, moves, the region overview), the form's mouse
// around it, the map refresh and the switches, on the hand-drawn test map over a new game.

#include <QMouseEvent>

#include "data/ViceLeader.h"
#include "screens/main/MainMapSupport.h"
#include "screens/main/PaletteUnit.h"
#include "screens/toolkit/Toolkit.h"

namespace {

// Records the overviews opened, each ended at once.
class OverviewOpener : public RecordingOpener {
public:
    // Each call appends the unit and hands back a screen whose script returns 1, so tests can
    // check how many overviews a click opened and for which region, in opening order.
    platform::Form* CreateStrategicForm(TmainForm& owner, TPoliticalUnit* unit) override
    {
        overviews.push_back(unit);
        return new ScriptedScreen(&owner, [] { return 1; });
    }
    std::vector<TPoliticalUnit*> overviews;
};

// Stands in for the activity form: it only keeps the last unit handed to SetSelectedUnit, so a
// test can see which region a map click passed on.
class FakePalette : public platform::Form, public PaletteUnit {
public:
    void SetSelectedUnit(TPoliticalUnit* unit) override { selected = unit; }
    TPoliticalUnit* selected = nullptr;
};

class MainFormMapTest : public MainFormTest {
protected:
    MainFormMapTest()
    {
        // The recorder is moved into the form, so both raw pointers are taken before the move;
        // they stay valid only while form lives.
        auto recorder = std::make_unique<OverviewOpener>();
        overviews = recorder.get();
        opener = recorder.get();
        form = std::make_unique<TmainForm>(std::move(recorder));
        // A fixed seed makes the new game come out the same on every run.
        form->seedRandom = [] { StartRandomAt(7); };
        form->EnsureCreated();
        // The result list is filled before FormShow runs. When the show yields no game the
        // constructor returns early with every pointer still null, and each test's first
        // ASSERT_NE(game, nullptr) stops there.
        opener->startResults = {1};
        form->FormShow();
        if (!form->game)
            return;
        game = form->game.get();
        // The units and the bitmap are both replaced by the hand-drawn test map, so the
        // coordinates in the tests are points of that picture.
        TestMap::placeUnits(*game);
        TestMap::into(form->mapBitmap);
        root = game->getRootUnit();
        north = root->FindChildByName("u-north");
        south = root->FindChildByName("u-south");
        player = form->currentPlayer;
    }
    void mouse(QEvent::Type type, QPoint at)
    {
        // A move carries no button, while press and release carry the left one. The held set is
        // empty only on release, as after the button comes up: a press gives button Left, held
        // Left; a release gives button Left, held none.
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
        // The global point comes from the form's own mapping, so a handler that reads either
        // coordinate sees the same spot.
        QMouseEvent event(type, at, form->mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(form.get(), &event);
    }
    // The left button goes down at one point and comes up at another, as a person's hand drags.
    void drag(QPoint from, QPoint to)
    {
        mouse(QEvent::MouseButtonPress, from);
        // When from equals to, this is a plain click with a zero-length move in between.
        mouse(QEvent::MouseMove, to);
        mouse(QEvent::MouseButtonRelease, to);
    }
    void move(int x, int y) { mouse(QEvent::MouseMove, {x, y}); }
    void select(TPoliticalUnit* unit)
    {
        // The selection is set directly rather than through MapClick, and the panel flag is
        // cleared, so each case starts from a known unit with no panel refresh pending.
        form->selectedUnit = unit;
        form->panelsDirty = 0;
    }

    OverviewOpener* overviews = nullptr;
    std::unique_ptr<TmainForm> form;
    TGameXml* game = nullptr;
    TPoliticalUnit* root = nullptr;
    TPoliticalUnit* north = nullptr;
    TPoliticalUnit* south = nullptr;
    TPlayer* player = nullptr;
};

// The hint shown once a region is selected; CountryHint is shown when the click leaves the nation
// (root) selected.
const std::string RegionHint =
    "Click on the same region again to view constituency information. Color in region indicates percentage ahead.";
const std::string CountryHint = "Click on a region to select that region, or on the empty space to select the entire "
                                "country. Colors in regions indicate percentages ahead.";

}  // namespace

TEST_F(MainFormMapTest, AClickSelectsTheRegionWhoseAreaItHits)
{
    ASSERT_NE(game, nullptr);
    const struct {
        int x, y;
        const char* what;
        bool north;  // else the nation, unless south
        bool south;
    } cases[] = {
        {20, 20, "inside Northshire", true, false},
        {12, 60, "Northshire's island", true, false},
        {65, 20, "Southmark, its first point skipped", false, true},
        {5, 20, "a black border", false, false},
        {0, 0, "the sea", false, false},
        {32, 60, "an area without a listed point", false, false},
        {100, 20, "an area only a ward lists", false, false},
        {500, 300, "outside the picture", false, false},
        {-1, -1, "no point", false, false},
    };
    for (const auto& c : cases) {
        select(c.north ? south : north);  // a different unit is selected before each click
        form->MapClick(c.x, c.y);
        // With neither flag set the click hit no region's area and the nation is selected, e.g.
        // (5,20) on a black border gives root.
        TPoliticalUnit* expected = c.north ? north : c.south ? south : root;
        EXPECT_EQ(form->selectedUnit, expected) << c.what;
        EXPECT_EQ(form->mapImage->Hint, expected == root ? CountryHint : RegionHint) << c.what;
    }
    // A listed point outside the picture is never hit.
    north->GetDescription()->outline = {{900, 900}, {20, 20}};
    // Root is selected first, so north can only come from the second listed point, (20,20). A
    // first click on a region opens no overview.
    select(root);
    form->MapClick(20, 20);
    EXPECT_EQ(form->selectedUnit, north);
    EXPECT_TRUE(overviews->overviews.empty());
}

TEST_F(MainFormMapTest, APendingMoveEndsOnARegion)
{
    ASSERT_NE(game, nullptr);
    ScopedRecordingSound sound;
    TLeader* leader = player->leader.get();
    // A vice leader is made at the root only if the player has none, so mate is never null for the
    // mode 3 move below.
    if (!player->GetViceLeader())
        player->SetViceLeader(std::make_unique<TViceLeader>(root));
    TViceLeader* mate = player->GetViceLeader();

    select(north);
    // Mode 2 moves the leader's home unit and mode 3 the vice leader's current unit. A finished
    // move sets the mode back to 1 and plays the jet sound once.
    form->moveMode = 2;
    // A click on the sea selects the nation but leaves the move pending.
    form->MapClick(0, 0);
    EXPECT_EQ(form->moveMode, 2) << "a click on the sea leaves the move pending";
    EXPECT_EQ(form->selectedUnit, root);

    select(north);
    form->MapClick(20, 20);
    EXPECT_EQ(leader->homeUnit, "u-north");
    EXPECT_EQ(form->moveMode, 1);
    EXPECT_EQ(*sound.log, EventLog{"play jet.wav"});
    EXPECT_TRUE(overviews->overviews.empty()) << "a move is no repeated click";

    select(north);
    form->moveMode = 3;
    // The selection follows the destination: south ends up selected although north was selected
    // before the click.
    form->MapClick(65, 20);
    EXPECT_EQ(mate->currentUnit, "u-south");
    EXPECT_EQ(form->moveMode, 1);
    EXPECT_EQ(form->selectedUnit, south);
    // One sound per finished move: two moves, two entries.
    EXPECT_EQ(sound.log->size(), 2u);
}

TEST_F(MainFormMapTest, MouseMovesLeaveTheHoverAloneWhileAMoveIsPending)
{
    ASSERT_NE(game, nullptr);
    form->showForm();
    Control* ads = form->adsButton;
    const std::string before = form->helpLabel->Caption();
    // In modes 2 and 3 the hover over Ads leaves the caption alone; only mode 1 lets the same move
    // set it.
    for (int mode : {2, 3}) {
        form->moveMode = mode;
        move(ads->Left + ads->Width / 2, ads->Top + ads->Height / 2);
        EXPECT_EQ(form->helpLabel->Caption(), before) << mode;
    }
    form->moveMode = 1;
    move(ads->Left + ads->Width / 2, ads->Top + ads->Height / 2);
    EXPECT_EQ(form->helpLabel->Caption(), "Ads.");
}

TEST_F(MainFormMapTest, ASecondClickOpensTheOverviewOfARegionWithSeats)
{
    ASSERT_NE(game, nullptr);
    FakePalette palette;
    // MapClick passes its selection to the activity form. The pointer is cleared at the end
    // because palette is a local that dies before the form.
    form->activityForm = &palette;
    select(root);
    form->MapClick(20, 20);
    EXPECT_TRUE(overviews->overviews.empty());
    EXPECT_EQ(palette.selected, north);
    // The second click on the already selected region is the one that opens the overview.
    form->MapClick(20, 20);
    ASSERT_EQ(overviews->overviews.size(), 1u);
    EXPECT_EQ(overviews->overviews[0], north);
    EXPECT_EQ(form->selectedUnit, north) << "the refresh after the overview keeps the region";

    // Southmark has no seats below it: a second click does no more than the first.
    form->MapClick(65, 20);
    form->MapClick(65, 20);
    EXPECT_EQ(overviews->overviews.size(), 1u);
    EXPECT_EQ(palette.selected, south);
    form->activityForm = nullptr;
}

TEST_F(MainFormMapTest, AControlActsOnlyWhenPressedAndReleasedOnItAndTheMapTakesItsOwnClicks)
{
    ASSERT_NE(game, nullptr);
    form->showForm();
    StringList log;
    // Done and the graph only record their clicks; the button over the map records whether the
    // map click had already happened when it ran.
    form->doneButton->OnClick = [&](Control*) { log.push_back("done"); };
    form->GraphButton->OnClick = [&](Control*) { log.push_back("graph"); };
    Control* overMap = form->PollModeButton;
    // The handler reads the selection at the moment it runs: root means the map had not yet
    // handled the click.
    overMap->OnClick = [&](Control*) { log.push_back(form->selectedUnit == root ? "poll" : "poll after the map"); };

    const auto centre = [](const Control* c) { return QPoint(c->Left + c->Width / 2, c->Top + c->Height / 2); };
    const QPoint done = centre(form->doneButton);
    const QPoint graph = centre(form->GraphButton);
    const QPoint button = centre(overMap);
    // The panel under the poll graph, and Northshire's island on the map: nothing to click on either.
    const QPoint panel(form->GraphButton->Left + 120, form->GraphButton->Top + form->GraphButton->Height + 2);
    // The same map point as Northshire's island in the first test, (12,60), moved into form
    // coordinates.
    const QPoint island(form->mapImage->Left + 12, form->mapImage->Top + 60);
    // Neither bare point has a clickable control, so the cases that use them test only how press
    // and release are matched.
    for (const QPoint bare : {panel, island})
        ASSERT_EQ(ClickableControlAt(&form->imageButtons, &form->images, bare.x(), bare.y(), &form->iconButtons,
                                     &form->iconPositions),
                  nullptr);
    ASSERT_EQ(button.x() - form->mapImage->Left, 66);  // inside Southmark on the test map

    const struct {
        const char* what;
        QPoint from, to;
        StringList commands;
        TPoliticalUnit* selected;  // the nation when no map click happened
    } cases[] = {
        {"pressed and released on Done", done, done, {"done"}, nullptr},
        {"a drag from the bare panel onto Done", panel, done, {}, nullptr},
        {"a press on Done released on the graph", done, graph, {}, nullptr},
        {"a press on Done released on the map", done, island, {}, nullptr},
        {"a press outside the map released in it", panel, island, {}, nullptr},
        {"pressed and released on a button over the map: the button, then the map", button, button, {"poll"}, south},
        {"a press in the map released on the button over it", island, button, {}, south},
        {"a press on the button over the map released elsewhere in it", button, island, {}, north},
        {"pressed and released on the bare map", island, island, {}, north},
    };
    // As the cases show, a control fires only when press and release land on it. The map takes a
    // click only when the press was inside it, and selects by the release point: a press on the
    // button released on the island selects north.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        select(root);
        overMap->ShowHint = false;  // the panel refresh of a map click hides it in this game
        drag(c.from, c.to);
        EXPECT_EQ(log, c.commands);
        // A null expected selection means the nation stays selected.
        EXPECT_EQ(form->selectedUnit, c.selected ? c.selected : root);
    }

    // The map's own edge is not inside it.
    form->mapImage->Hint = "before";
    // A point on the map's left edge counts as outside it, so no map click runs and the hint keeps
    // "before".
    const QPoint edge(form->mapImage->Left, form->mapImage->Top + 20);
    drag(edge, edge);
    EXPECT_EQ(form->mapImage->Hint, "before");
}

TEST_F(MainFormMapTest, RefreshMapKeepsTheSelection)
{
    ASSERT_NE(game, nullptr);
    // South's outline now starts with a point outside the picture. Refreshing must still keep each
    // selection and open no overview.
    south->GetDescription()->outline = {{-1, 3}, {65, 20}};
    for (TPoliticalUnit* unit : {north, south, root}) {
        select(unit);
        form->RefreshMap();
        EXPECT_EQ(form->selectedUnit, unit);
    }
    EXPECT_TRUE(overviews->overviews.empty());
}

TEST_F(MainFormMapTest, TheSwitches)
{
    ASSERT_NE(game, nullptr);
    const int momentum = form->showMomentum;
    // Each click flips showMomentum, so two clicks bring back the start value.
    form->MomentumButtonClick();
    EXPECT_NE(form->showMomentum, momentum);
    form->MomentumButtonClick();
    EXPECT_EQ(form->showMomentum, momentum);

    // With primariesView 0, up moves the offset from 4 to 0 and down moves it back to 4.
    form->primariesView = 0;
    form->partyRowOffset = 4;
    form->percentagesUpButtonClick();
    EXPECT_EQ(form->partyRowOffset, 0);
    form->percentagesDownButtonClick();
    EXPECT_EQ(form->partyRowOffset, 4);

    for (int mode : {1, 2, 3, 4, 5}) {
        form->viewingMode = 0;
        // The same mode twice turns it on, then back to 0.
        form->ToggleViewingMode(mode);
        EXPECT_EQ(form->viewingMode, mode);
        form->ToggleViewingMode(mode);
        EXPECT_EQ(form->viewingMode, 0);
    }
    form->viewingMode = 4;
    // The main view button returns any viewing mode, here 4, to 0.
    form->MainViewModeButtonClick();
    EXPECT_EQ(form->viewingMode, 0);

    const int flag = form->Map().hareNiemeyer;
    form->hareNiemeyerButtonClick();
    EXPECT_NE(form->Map().hareNiemeyer, flag);
}

TEST_F(MainFormMapTest, TwoPartyPreferredResortsTheOwnPollAndSwitchingBackRestoresIt)
{
    ASSERT_NE(game, nullptr);
    TPollData* poll = player->GetPrivatePoll();
    std::vector<TLeader*> candidates;
    for (int i = 0; i < game->getPlayerCount(); ++i)
        candidates.push_back(game->getPlayer(i)->leader.get());
    // Reads every candidate's seats in every leaf unit and then at the root, in a fixed order, so
    // two readings compare element by element.
    const auto seats = [&] {
        std::vector<int> list;
        for (int i = 0; i < root->GetFundamentalUnitCount(); ++i)
            for (TLeader* candidate : candidates)
                list.push_back(poll->GetSeats(candidate, root->GetFundamentalUnit(i)));
        for (TLeader* candidate : candidates)
            list.push_back(poll->GetSeats(candidate, root));
        return list;
    };
    const std::vector<int> before = seats();
    // The first click turns two-party preferred on.
    form->AustralianButtonClick();
    EXPECT_EQ(form->twoPartyPreferred, 1);
    // The nation's record sums its seats from the leaves.
    for (TLeader* candidate : candidates) {
        int sum = 0;
        for (int i = 0; i < root->GetFundamentalUnitCount(); ++i)
            sum += poll->GetSeats(candidate, root->GetFundamentalUnit(i));
        EXPECT_EQ(poll->GetSeats(candidate, root), sum) << candidate->name;
    }
    // The second click turns it off, and the whole seat table must match the reading taken before
    // the first click.
    form->AustralianButtonClick();
    EXPECT_EQ(form->twoPartyPreferred, 0);
    EXPECT_EQ(seats(), before);
}
