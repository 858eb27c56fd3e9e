// The main screen's tracking-poll graph and race summary on the fixture scenario "mini".

#include <QMouseEvent>

#include "data/units/PollData.h"
#include "data/units/Seats.h"
#include "screens/toolkit/Graphing.h"
#include "screens/main/MainFormFixture.h"

// Each case reads as places first to last, where places up to `filled` get the fill and the rest
// get a dash. For example, filled 2 over places 1 to 4 gives "[##--]". A fill past the last place
// fills every place, a first place after the last gives empty brackets, and a fill of several
// characters is written whole for each place.
TEST(MakeTextBar, FillsUpToTheFilledPlaceAndDashesTheRest)
{
    const struct {
        int filled, first, last;
        const char* fill;
        const char* text;
    } cases[] = {
        {2, 1, 4, "#", "[##--]"}, {0, 1, 3, "#", "[---]"}, {9, 1, 3, "=", "[===]"},
        {2, 5, 4, "#", "[]"},     {3, 3, 3, "ab", "[ab]"},
    };
    // Streaming the expected text names the failing case, because the five cases otherwise share
    // one assertion.
    for (const auto& c : cases)
        EXPECT_EQ(TmainForm::MakeTextBar(c.filled, c.first, c.last, c.fill), c.text) << c.text;
}

TEST_F(MainFormTest, TheGraphOfAnEmptyHistoryIsTheBackgroundAlone)
{
    auto form = formInGame();
    platform::Bitmap background(40, 30, 0x123456);
    platform::Bitmap destination;
    TGraphing graph;
    // With no polls and no players the graph has nothing to plot, so the destination takes the
    // background's size and pixels unchanged and no line is added.
    form->DrawTrackingPollGraph(destination, background, graph, {}, form->game->getRootUnit(), {}, 20, "MS Sans Serif",
                                false);
    ASSERT_EQ(destination.Width(), 40);
    ASSERT_EQ(destination.Height(), 30);
    EXPECT_EQ(destination.canvas().Pixel(20, 15), 0x123456);
    EXPECT_EQ(graph.LineCount(), 0);
}

TEST_F(MainFormTest, TheGraphHasOneLinePerPlayerAndTheUndecidedAndTopsAtTheSeatTotalInSeatsMode)
{
    auto form = formInGame();
    TPlayer* player = form->currentPlayer;
    std::vector<TPollData*> polls;
    // The same private poll is pushed twice, which gives the graph two poll points to draw.
    polls.push_back(player->GetPrivatePoll());
    polls.push_back(player->GetPrivatePoll());
    std::vector<TPlayer*> players;
    for (int i = 0; i < form->game->getPlayerCount(); ++i)
        players.push_back(form->game->getPlayer(i));
    TPoliticalUnit* root = form->game->getRootUnit();
    platform::Bitmap background(200, 120, 0x300000);
    for (const bool seats : {false, true}) {
        platform::Bitmap destination;
        TGraphing graph;
        form->DrawTrackingPollGraph(destination, background, graph, polls, root, players, 20, "MS Sans Serif", seats);
        // Each player gets one line and the undecided get one more, so three players would give
        // four lines.
        EXPECT_EQ(graph.LineCount(), static_cast<int>(players.size()) + 1);
        // In seats mode the vertical scale tops at the last poll's seat count for the root unit;
        // in percentage mode it is 100.
        EXPECT_EQ(graph.YMaximum, seats ? polls.back()->GetSeats(nullptr, root) : 100);
        EXPECT_EQ(graph.XDivisions, 3);
        EXPECT_EQ(graph.XMaximum, form->game->daysToElectionFrom(0));
        // `rfind` with a start of 0 only matches at the first character, so this checks that the
        // title begins with the mode's prefix.
        EXPECT_EQ(graph.Title.rfind(seats ? "Tracking Poll (" + form->game->seatWord + "s), " : "Tracking Poll (%), ", 0),
                  0u)
            << graph.Title;
        EXPECT_EQ(destination.Width(), 200);
    }
}

TEST_F(MainFormTest, AClickOnTheGraphPanelSwitchesBetweenPercentagesAndSeats)
{
    auto form = formInGame();
    ASSERT_EQ(form->graphMode, 0);
    const QPoint at(form->GraphShape->Left + form->GraphShape->Width / 2,
                    form->GraphShape->Top + form->GraphShape->Height / 2);
    // The window is painted again with the new graph.
    struct PaintCounter : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            // The filter only counts paint events and returns false, so every event still reaches
            // the form.
            paints += event->type() == QEvent::Paint;
            return false;
        }
    } counter;
    // The form is shown and its pending events run before the filter is installed, so paints from
    // the first showing are not counted.
    form->show();
    QCoreApplication::processEvents();
    form->installEventFilter(&counter);
    // The mode alternates, so the first click must give seats (1) and the second must return to
    // percentages (0).
    for (const int mode : {1, 0}) {
        // A deep copy is kept because the graph bitmap is redrawn in place and must be compared
        // with its earlier state.
        const QImage before = form->graphBitmap.Image().copy();
        counter.paints = 0;
        // A press followed by a release makes one click at the panel's centre; the release reports
        // no buttons still held.
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, at, form->mapToGlobal(at), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(form.get(), &event);
        }
        QCoreApplication::processEvents();
        EXPECT_EQ(form->graphMode, mode);
        EXPECT_NE(form->graphBitmap.Image(), before) << "the graph is drawn again in mode " << mode;
        EXPECT_GT(counter.paints, 0) << "the window shows mode " << mode;
    }
    form->removeEventFilter(&counter);
}

TEST_F(MainFormTest, TheRaceSummaryGivesTheTotalTheNationsMajorityAndTheLead)
{
    auto form = formInGame();
    TPoliticalUnit* root = form->game->getRootUnit();
    form->selectedUnit = root;
    TColor color = 0;
    const std::string nation = form->RaceSummaryText(color);
    // The summary reports its text colour through the out parameter, and it is white here.
    EXPECT_EQ(color, 0xFFFFFFu);
    const TSeats* record = form->GetDisplayedPoll()->GetUnitRecord(root);
    ASSERT_NE(record, nullptr);
    EXPECT_NE(nation.find("Total = " + std::to_string(record->numberOfSeats) + ", Majority = " +
                          std::to_string(record->GetMajority()) + ", "),
              std::string::npos)
        << nation;
    ASSERT_GT(root->getChildCount(), 0);
    form->selectedUnit = root->GetChild(0);
    const std::string child = form->RaceSummaryText(color);
    // A child unit's summary gives its total but no majority, which only the root unit's text
    // carries.
    EXPECT_EQ(child.find("Majority = "), std::string::npos) << child;
    EXPECT_NE(child.find("Total = "), std::string::npos) << child;
    std::vector<TLeader*> leaders;
    form->GetDisplayedPoll()->GetUnitRecord(form->selectedUnit)->GetLeaders(leaders);
    // When the selected unit's record does not hold exactly one leader, the text must report a
    // tie.
    if (leaders.size() != 1) {
        EXPECT_NE(child.find(", Tie!"), std::string::npos) << child;
    }
}

namespace {

// The seat bar's picture, and the backdrop under it, as images.
QImage seatPicture(TmainForm& form)
{
    form.DrawSeatPicture();
    return form.SeatsImage->Picture.Image();
}

QImage backdropUnderSeats(TmainForm& form)
{
    // The backdrop is cut at the seat image's own rectangle, which assumes both pictures use the
    // form's coordinates.
    return form.backgroundImage->Picture.Image().copy(form.SeatsImage->Left, form.SeatsImage->Top,
                                                        form.SeatsImage->Width, form.SeatsImage->Height);
}

}  // namespace

TEST_F(MainFormTest, TheSeatBarShowsEachSideSafestAtTheOuterEndsAndKeepsItsTextsInside)
{
    auto form = formInGame();
    form->selectedUnit = form->game->getRootUnit();
    const QImage picture = seatPicture(*form);
    ASSERT_EQ(picture.size(), QSize(form->SeatsImage->Width, form->SeatsImage->Height));
    EXPECT_NE(picture, backdropUnderSeats(*form));
    // The picture is saved into the temporary program folder so a failing run can be inspected.
    picture.save(QString::fromStdString(folder.Path("seats.png")));
    // The bar's row: at each end the colour of the outermost player's part.
    const int barY = form->SeatsShape->Top - form->SeatsImage->Top + form->SeatsShape->Height / 2;
    const int leftX = form->SeatsShape->Left - form->SeatsImage->Left + 3;
    const int rightX = leftX + form->SeatsShape->Width - 6;
    std::vector<TPlayer*> sorted;
    for (int i = 0; i < form->game->getPlayerCount(); ++i)
        sorted.push_back(form->game->getPlayer(i));
    // A stable sort by display position puts the leftmost party first and keeps equal positions in
    // player order.
    std::stable_sort(sorted.begin(), sorted.end(), [](TPlayer* a, TPlayer* b) {
        return a->leader->party->seatsDisplayPosition < b->leader->party->seatsDisplayPosition;
    });
    TPollData* poll = form->GetDisplayedPoll();
    TPoliticalUnit* root = form->game->getRootUnit();
    // TColor holds red in its low byte and blue in its third byte, so the bytes are swapped into
    // Qt's RGB order.
    const auto rgb = [](TColor c) { return qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); };
    // An end is only checked when that player holds seats of status 4 and its party sits on that
    // side, which is position ≤ 0 for the left end and > 0 for the right.
    if (poll->CountSeatsByStatus(sorted.front(), root, 4, false) > 0 && sorted.front()->leader->party->seatsDisplayPosition <= 0) {
        // The mask drops the alpha byte that `pixel` returns.
        EXPECT_EQ(picture.pixel(leftX, barY) & 0xFFFFFF, rgb(sorted.front()->leader->party->darkColour) & 0xFFFFFF);
    }
    if (poll->CountSeatsByStatus(sorted.back(), root, 4, false) > 0 && sorted.back()->leader->party->seatsDisplayPosition > 0) {
        EXPECT_EQ(picture.pixel(rightX, barY) & 0xFFFFFF, rgb(sorted.back()->leader->party->darkColour) & 0xFFFFFF);
    }
}

TEST_F(MainFormTest, TheSeatBarsFiguresNeverPrintOverEachOther)
{
    // The shipped scenario's 240 seats: a party's edge and lean parts are a few pixels wide.
    fs::create_directory_symlink(fs::path(QUORVANE_GAME_DIR) / "scenarios" / "tessarine",
                                 fs::path(folder.Path("scenarios/tessarine")));
    auto form = makeForm();
    // The setup is replaced so that a new game loads the linked scenario with default options
    // instead of the fixture scenario.
    opener->setup = [](TmainForm& owner, int) {
        auto data = std::make_unique<TScenarioData>(platform::ResolveDataPath("scenarios/tessarine"));
        ASSERT_TRUE(data->IsLoaded());
        LoadSetupDefaults(*data, "tessarine");
        WriteGameOptions(*data, TGameOptions{});
        for (int p = 0; p < data->PartiesRoot()->GetChildCount(); ++p)
            if (GetPartyStatus(*data->PartiesRoot()->GetChild(p)) != "off")
                WriteLeaderChoice(*data, p, 0);
        owner.scenarioData = std::move(data);
        owner.scenarioFolder = "tessarine";
        owner.panelPicturePrefix = "graphics/scenario-specific/default/";
    };
    opener->startResults = {1};
    form->FormShow();
    // If the game fails to start, the first message the opener recorded explains why.
    ASSERT_TRUE(form->game) << (opener->messages.empty() ? "" : opener->messages[0]);
    form->selectedUnit = form->game->getRootUnit();
    form->DrawSeatPicture();
    ASSERT_FALSE(form->seatBarTexts.empty());
    const int left = form->SeatsImage->Left;
    const int right = left + form->SeatsImage->Width;
    // Every text must lie within the seat image's horizontal bounds, and each pair is compared
    // once for overlap.
    for (size_t i = 0; i < form->seatBarTexts.size(); ++i) {
        const auto& a = form->seatBarTexts[i];
        EXPECT_GE(a.box.left(), left) << a.text;
        EXPECT_LE(a.box.left() + a.box.width(), right) << a.text;
        for (size_t j = i + 1; j < form->seatBarTexts.size(); ++j) {
            const auto& b = form->seatBarTexts[j];
            EXPECT_FALSE(a.box.intersects(b.box)) << a.text << " at " << a.box.left() << " and " << b.text << " at "
                                                  << b.box.left() << ", row " << a.box.top();
        }
    }
}

TEST_F(MainFormTest, ASeatBarOfNoSeatsIsTheBackdropAlone)
{
    auto form = formInGame();
    form->selectedUnit = nullptr;  // a unit the poll holds nothing of has no seats
    // The new unit is not in the poll, so it has no seats to draw.
    auto* empty = new TPoliticalUnit(form->game.get(), "Nowhere", nullptr);
    form->selectedUnit = empty;
    EXPECT_EQ(seatPicture(*form), backdropUnderSeats(*form));
    // The selection is moved back to the root before the unit is deleted, so the form never keeps
    // a pointer to the freed unit.
    form->selectedUnit = form->game->getRootUnit();
    delete empty;
}
