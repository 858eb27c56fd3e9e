// Election night over a game of the shipped scenario whose general election has been decided:
// the speed commands, closing before and after the end, the window system's close, map clicks and
// the unit arrows, the panels' arrows and the map's colours in the back buffer.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTimer>
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "data/Leader.h"
#include "data/Party.h"
#include "data/Player.h"
#include "data/units/ElectionEvent.h"
#include "data/units/PoliticalUnit.h"
#include "data/units/PoliticalUnitDescription.h"
#include "data/units/Seats.h"
#include "game/GameXml.h"
#include "platform/DataRoot.h"
#include "platform/Dialogs.h"
#include "platform/ScreenTestSupport.h"
#include "screens/DemoScreen.h"
#include "screens/night/Banner.h"
#include "screens/night/ElectionForm.h"
#include "screens/setup/HighscoresForm.h"
#include "screens/main/MainForm.h"
#include "screens/main/ScreenOpener.h"
#include "screens/night/WinnerForm.h"
#include "support/ScenarioSetup.h"
#include "util/Chance.h"
#include "util/Numbers.h"
#include "util/Paths.h"
#include "xml/ScenarioData.h"

namespace fs = std::filesystem;

namespace {

const std::string kGameDir = QUORVANE_GAME_DIR;
const std::string kFolder = kGameDir + "/scenarios/tessarine";
const std::string kPanelPictures = "graphics/scenario-specific/default/";

class ElectionFormTest : public ::testing::Test {
protected:
    ElectionFormTest()
    {
        platform::SetDesktopSizeOverride(QSize(1024, 768));
        previousRoot = platform::DataRoot();
        platform::SetDataRoot(kGameDir);
        SetProgramFolder(kGameDir);
        GameSetupChoices choices;
        for (const char* id : {"mrd", "hth", "grv", "stl", "bmf"})
            choices.partyStatus[id] = std::string(id) == "mrd" ? "human" : "computer";
        scenario = LoadScenarioForNewGame(kFolder, "tessarine", choices);
        StartRandomAt(20311104);
        game = std::make_unique<TGameXml>(scenario.get(), false);
        game->startGame();
        game->resolveElections({game->getRootUnit()->GetElectionEventForParty(nullptr)});
        form = std::make_unique<TelectionForm>(
            host, nullptr, *game,
            TelectionForm::Pictures{kFolder + "/map.bmp", kFolder + "/region_images/", kPanelPictures});
        form->showMessage = [this](const std::string& text, const MessageBoxPosition& position) {
            messages.push_back(text);
            positions.push_back(position);
            EXPECT_EQ(form->StepTimer().Interval(), 0) << "a message with the step timer running";
            EXPECT_EQ(form->BannerTimer().Interval(), 0);
        };
        form->askYesNo = [this](const std::string& text) {
            questions.push_back(text);
            return answer;
        };
        form->showVerdict = [this](const ElectionNight::Verdict& verdict) { verdicts.push_back(verdict.name); };
        tableOfHighScores = form->addHighScore;
        form->addHighScore = [this](const ElectionNight::Verdict& verdict) { entries.push_back(verdict.score); };
        form->showForm();
    }
    ~ElectionFormTest() override
    {
        form.reset();
        platform::SetDataRoot(previousRoot);
        platform::SetDesktopSizeOverride(std::nullopt);
    }
    // The night's model runs to its last step; the screen runs that step (drawing every step
    // of a whole night is slow under the sanitizers).
    void runToTheEnd()
    {
        ElectionNight& night = form->Night();
        while (night.GetLatestUnit() == nullptr || night.GetStepsLeft(night.GetLatestUnit()) > 1)
            night.Tick(200);
        form->StepTick();
    }
    // The same for the first steps of the night: the model runs all but the last, the screen that one.
    void runSteps(int steps)
    {
        for (int i = 1; i < steps; ++i)
            form->Night().Tick(form->StepTimer().Interval());
        form->StepTick();
    }

    // The first region on the map with several districts of its own.
    TPoliticalUnit* regionOfDistricts() const
    {
        for (TPoliticalUnit* r : form->Night().GetRegions())
            if (r->getChildCount() > 1 && r->GetDescription()->GetPointCount() > 0)
                return r;
        return nullptr;
    }

    std::string previousRoot;
    ScopedRecordingSound sound;
    DemoHost host;
    std::unique_ptr<TScenarioData> scenario;
    std::unique_ptr<TGameXml> game;
    std::unique_ptr<TelectionForm> form;
    std::vector<std::string> messages;
    std::vector<MessageBoxPosition> positions;
    std::vector<std::string> questions;
    std::vector<std::string> verdicts;
    std::vector<int> entries;
    // The screen's own high-score hand-off, which the fixture replaces by a recorder.
    TelectionForm::VerdictHandler tableOfHighScores;
    bool answer = false;
};

const std::string kQuestion =
    "Are you sure that you wish to exit election night before finishing (results will be discarded)?";

}  // namespace

TEST_F(ElectionFormTest, SpeedCommands)
{
    EXPECT_EQ(form->StepTimer().Interval(), 200);
    EXPECT_TRUE(form->StepTimer().Enabled());
    // Fast forward while paused resumes at 15 ms; again returns to 200.
    form->PauseClick();
    EXPECT_EQ(form->StepTimer().Interval(), 0);
    EXPECT_EQ(form->BannerTimer().Interval(), 0);
    form->FastForwardClick();
    EXPECT_EQ(form->StepTimer().Interval(), 15);
    EXPECT_EQ(form->BannerTimer().Interval(), 20);
    form->FastForwardClick();
    EXPECT_EQ(form->StepTimer().Interval(), 200);
    // Pause while fast resumes at 200.
    form->FastForwardClick();
    form->PauseClick();
    form->PauseClick();
    EXPECT_EQ(form->StepTimer().Interval(), 200);
    // The call-messages option is confirmed with both timers stopped, then restored.
    form->DisplayCallMessagesClick();
    EXPECT_TRUE(form->CallMessages());
    EXPECT_EQ(messages, (std::vector<std::string>{"Messages will now be displayed when a region is called."}));
    // 8 pixels under the map; centred right of the second bloc panel (12 + 188 + 184 = 384).
    ASSERT_EQ(positions.size(), 1u);
    EXPECT_EQ(positions[0].top, form->Top() + TelectionForm::MapTop + TelectionForm::MapHeight + 8);
    EXPECT_EQ(positions[0].centreX, form->Left() + 384 + (800 - 384 - 20) / 2 + 1);
    EXPECT_EQ(form->StepTimer().Interval(), 200);
    EXPECT_EQ(form->BannerTimer().Interval(), 20);
}

TEST_F(ElectionFormTest, CloseBeforeTheEndAsksAndNoKeepsTheNightGoing)
{
    form->FastForwardClick();
    form->ContinueClick();
    EXPECT_EQ(questions, (std::vector<std::string>{kQuestion}));
    EXPECT_EQ(form->StepTimer().Interval(), 15);
    EXPECT_EQ(form->modalResult(), 0);
    // The window system's close asks the same question.
    form->close();
    EXPECT_EQ(questions.size(), 2u);
    EXPECT_TRUE(form->isVisible());
    answer = true;
    form->ContinueClick();
    EXPECT_EQ(form->modalResult(), 1);
    EXPECT_TRUE(verdicts.empty());
    EXPECT_TRUE(entries.empty());
}

TEST_F(ElectionFormTest, EachVerdictIsFollowedByTheHighScoreTableHoldingItsEntry)
{
    runToTheEnd();
    const std::vector<ElectionNight::Verdict> expected = form->Night().Verdicts();
    ASSERT_FALSE(expected.empty());
    // The table is written in the program's folder, not where the program was started from.
    TempFolder program;
    fs::create_directory_symlink(fs::path(kGameDir) / "graphics", fs::path(program.Path()) / "graphics");
    TempFolder elsewhere;
    const fs::path startedIn = fs::current_path();
    fs::current_path(elsewhere.Path());
    platform::SetDataRoot(program.Path());
    form->addHighScore = tableOfHighScores;
    // Each table shown is read, then closed with its Done picture.
    std::vector<std::string> shownFirstRows;
    std::function<void()> closeTable = [&] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* table = dynamic_cast<ThighscoresForm*>(window);
            if (table && table->isModalRunning()) {
                shownFirstRows.push_back(table->playerNameLabels[0]->Caption());
                table->doneImageClick();
                return;
            }
        }
        QTimer::singleShot(5, closeTable);
    };
    QTimer::singleShot(0, closeTable);
    form->ContinueClick();
    fs::current_path(startedIn);

    EXPECT_EQ(form->modalResult(), 1);
    EXPECT_EQ(verdicts.size(), expected.size());
    ASSERT_EQ(shownFirstRows.size(), expected.size());
    EXPECT_EQ(shownFirstRows[0].rfind(expected[0].name + " the ", 0), 0u) << shownFirstRows[0];
    EXPECT_TRUE(fs::exists(fs::path(program.Path()) / "highscore.hvx"));
    EXPECT_FALSE(fs::exists(fs::path(elsewhere.Path()) / "highscore.hvx"));
}

TEST_F(ElectionFormTest, CloseAfterTheEndAsksNothingAndHandsOutTheVerdicts)
{
    runToTheEnd();
    EXPECT_FALSE(form->StepTimer().Enabled());
    ASSERT_FALSE(messages.empty());
    // The last message names the button that closes the night by the word on its picture.
    EXPECT_EQ(messages.back(), "Election night is now over. Click the Continue button to quit.");
    const std::vector<ElectionNight::Verdict> expected = form->Night().Verdicts();
    form->close();
    EXPECT_TRUE(questions.empty());
    EXPECT_EQ(form->modalResult(), 1);
    EXPECT_EQ(verdicts.size(), expected.size());
    EXPECT_EQ(entries.size(), expected.size());
    // Tessarine's map shows every region in its count's colour.
    for (TPoliticalUnit* region : form->Night().GetRegions()) {
        const TPoliticalUnitDescription* description = region->GetDescription();
        if (!description || description->GetPointCount() == 0)
            continue;
        const TIntPoint anchor = description->GetPoint(0);
        SCOPED_TRACE(description->name);
        // The abbreviation may be written over the first outline point itself: the colour shows around it.
        const TColor colour = static_cast<TColor>(form->Night().GetRegionColour(region));
        bool found = false;
        for (int dy = -20; dy <= 20 && !found; ++dy)
            for (int dx = -20; dx <= 20 && !found; ++dx)
                found = form->mapImage->Picture.Pixel(anchor.x + dx, anchor.y + dy) == colour;
        EXPECT_TRUE(found) << std::hex << colour;
    }
    // A look at the finished night: the banner on its way, the back buffer saved as a picture.
    if (const char* shot = std::getenv("QUORVANE_ELECTION_SHOT")) {
        for (int i = 0; i < 400; ++i)
            form->Banner()->Tick();
        form->PaintScreen();
        form->backBuffer.Image().save(QString::fromStdString(shot));
        if (!expected.empty()) {
            const ElectionNight::Verdict& verdict = expected.front();
            TwinnerForm winner(host, nullptr, {game->politicalNames.position, "Tessarine Federation", kPanelPictures});
            winner.SetResult(verdict.score, verdict.female, verdict.name, verdict.government);
            winner.showForm();
            winner.backBuffer.Image().save(QString::fromStdString(std::string(shot) + ".verdict.png"));
        }
    }
}

TEST_F(ElectionFormTest, ThePanelsShowTheSeatsTheCallIsMadeFrom)
{
    // The shipped scenario counts with preferences: half-way through the count the panels show
    // the preferential seats that the call reads, not the first preferences the view shows.
    ElectionNight& night = form->Night();
    while (night.GetLatestUnit() == nullptr || night.GetStepsLeft(night.GetLatestUnit()) > 500)
        night.Tick(200);
    form->StepTick();
    ASSERT_FALSE(night.GetPreferenceView());
    const TNumberList<int>& parties = night.GetPartySeats();
    bool countsDiffer = false;
    for (size_t i = 0; i < form->blocPanels.size(); ++i) {
        const int index = static_cast<int>(i);
        if (index >= night.GetBlocSeats().Count())
            break;
        const auto* candidate = static_cast<const TLeader*>(night.GetBlocSeats().GetTag(index));
        const int preferential = parties.GetValue(parties.IndexOfTag(candidate));
        EXPECT_EQ(form->blocPanels[i].seats->Caption().substr(0, form->blocPanels[i].seats->Caption().find(' ')),
                  FormatNumber(preferential, 0))
            << i;
        countsDiffer |= night.GetSeatRecord(night.GetNation(), candidate) != preferential;
    }
    EXPECT_TRUE(countsDiffer) << "the two counts agree here: the case shows nothing";
    // So each panel says which count its seats are, in either view, while the table's seat
    // column follows the view.
    const std::string preferential = game->seatWord + "s, Preferential";
    for (const bool view : {true, false}) {
        SCOPED_TRACE(view ? "preferential view" : "first preferences view");
        form->PreferenceClick();
        ASSERT_EQ(night.GetPreferenceView(), view);
        for (size_t i = 0; i < form->blocPanels.size() && static_cast<int>(i) < night.GetBlocSeats().Count(); ++i)
            EXPECT_EQ(form->blocPanels[i].seatTerm->Caption(), preferential) << "panel " << i;
    }
}

TEST_F(ElectionFormTest, AfterTheNightThePanelsShowTheDecidedSeatsInEitherView)
{
    // The shipped scenario's seats are each won on first preferences; the preferential count that
    // the night projects from differs, but once the night is over the panels, the table of the
    // nation and the high-score entries hold the seats the election decided, whatever the view.
    runToTheEnd();
    ASSERT_TRUE(form->Night().IsNightOver());
    const TSeats& decided = *game->getRootUnit()->GetElectionEventForParty(nullptr)->seats;
    const auto seatsOf = [&](const TLeader* candidate) { return FormatNumber(decided.GetSeats(candidate), 0); };
    const auto expectDecidedSeats = [&] {
        const TNumberList<int>& blocs = form->Night().GetBlocSeats();
        for (size_t i = 0; i < form->blocPanels.size() && static_cast<int>(i) < blocs.Count(); ++i) {
            const std::string caption = form->blocPanels[i].seats->Caption();
            EXPECT_EQ(caption.substr(0, caption.find(' ')), seatsOf(static_cast<const TLeader*>(blocs.GetTag(static_cast<int>(i)))))
                << "panel " << i;
        }
        for (int r = 0; r < game->getPlayerCount() && r < TelectionForm::TableRows; ++r) {
            const std::string& cell = form->tableLabels[static_cast<size_t>(r)][3]->Caption();
            if (!cell.empty()) {
                EXPECT_EQ(cell, seatsOf(game->getPlayer(r)->leader)) << "row " << r;
            }
        }
        // The seats are no longer those of the preferential count, whatever the view.
        EXPECT_EQ(form->seatsNeededLabel->Caption().find("PREFERENCES"), std::string::npos)
            << form->seatsNeededLabel->Caption();
        for (size_t i = 0; i < form->blocPanels.size() && static_cast<int>(i) < blocs.Count(); ++i)
            EXPECT_EQ(form->blocPanels[i].seatTerm->Caption(), game->seatWord + "s") << "panel " << i;
    };
    for (const bool view : {true, false}) {
        SCOPED_TRACE(view ? "preferential view" : "first preferences view");
        form->PreferenceClick();
        ASSERT_EQ(form->Night().GetPreferenceView(), view);
        expectDecidedSeats();
    }
    // Closed in the preferential view: each entry holds its candidate's decided seats.
    form->PreferenceClick();
    std::vector<std::pair<int, int>> seats;
    form->addHighScore = [&](const ElectionNight::Verdict& verdict) {
        seats.emplace_back(verdict.seats, decided.GetSeats(verdict.player->leader));
    };
    form->ContinueClick();
    ASSERT_FALSE(seats.empty());
    for (const auto& [entry, won] : seats)
        EXPECT_EQ(entry, won);
}

TEST_F(ElectionFormTest, WhenEveryPollClosesAtOnceThePanelsStillEndOnTheDecidedSeats)
{
    // The clock never moves from the start, where the panels read 0 while the night runs.
    std::vector<TPoliticalUnit*> units;
    game->getRootUnit()->CollectAllUnits(units);
    const int closing = game->getRootUnit()->GetDescription()->pollCloseTime;
    for (TPoliticalUnit* unit : units)
        if (TPoliticalUnitDescription* description = unit->GetDescription())
            description->pollCloseTime = closing;
    TelectionForm night(host, nullptr, *game,
                        TelectionForm::Pictures{kFolder + "/map.bmp", kFolder + "/region_images/", kPanelPictures});
    night.showMessage = [](const std::string&, const MessageBoxPosition&) {};
    night.showForm();
    while (night.Night().GetStepsLeft(night.Night().GetLatestUnit()) > 1)
        night.Night().Tick(200);
    night.StepTick();
    ASSERT_TRUE(night.Night().IsNightOver());
    ASSERT_EQ(night.Night().GetClock(), night.Night().GetStartTime());
    const TSeats& decided = *game->getRootUnit()->GetElectionEventForParty(nullptr)->seats;
    const auto* first = static_cast<const TLeader*>(night.Night().GetBlocSeats().GetTag(0));
    ASSERT_GT(decided.GetSeats(first), 0);
    const std::string caption = night.blocPanels[0].seats->Caption();
    EXPECT_EQ(caption.substr(0, caption.find(' ')), FormatNumber(decided.GetSeats(first), 0));
}

TEST_F(ElectionFormTest, MapClicksAndUnitArrows)
{
    TPoliticalUnit* nation = form->Night().GetNation();
    TPoliticalUnit* region = regionOfDistricts();
    ASSERT_NE(region, nullptr);
    const TIntPoint anchor = region->GetDescription()->GetPoint(0);
    form->MapClick(anchor.x, anchor.y);
    EXPECT_EQ(form->ViewedUnit(), region);
    EXPECT_EQ(form->candidateHeaderLabel->Caption(), "Party");
    form->MapClick(anchor.x, anchor.y);
    EXPECT_EQ(form->ViewedUnit(), region->GetChild(0));
    EXPECT_EQ(form->ViewedIndex(), 0);
    EXPECT_EQ(form->candidateHeaderLabel->Caption(), "Candidate");
    EXPECT_FALSE(form->nextUnitImage->Hidden());
    form->PreviousUnitClick();
    EXPECT_EQ(form->ViewedUnit(), region->GetChild(region->getChildCount() - 1));
    form->NextUnitClick();
    EXPECT_EQ(form->ViewedUnit(), region->GetChild(0));
    // A corner of the map outside every region: the nation again, whose status never reports a share.
    form->MapClick(0, 0);
    EXPECT_EQ(form->ViewedUnit(), nation);
    EXPECT_TRUE(form->nextUnitImage->Hidden());
    runSteps(300);
    EXPECT_EQ(form->unitStatusLabel->Caption().find("REPORTING"), std::string::npos) << form->unitStatusLabel->Caption();
}

TEST_F(ElectionFormTest, PanelArrowsWithMoreThanFourBlocs)
{
    ASSERT_GT(form->Night().GetBlocSeats().Count(), 4);
    EXPECT_FALSE(form->nextPanelImage->Hidden());
    EXPECT_TRUE(form->previousPanelImage->Hidden());
    form->PauseClick();
    form->NextPanelClick();
    EXPECT_EQ(form->PanelOffset(), 4);
    EXPECT_TRUE(form->nextPanelImage->Hidden());
    EXPECT_FALSE(form->previousPanelImage->Hidden());
    EXPECT_FALSE(form->blocPanels[0].shape->Hidden());
    EXPECT_NE(form->seatsNeededLabel->Caption().find(" NEEDED"), std::string::npos);
}

TEST_F(ElectionFormTest, AfterPagingEveryPanelShowsItsOwnBlocAsTheCountGoesOn)
{
    ElectionNight& night = form->Night();
    ASSERT_GT(night.GetBlocSeats().Count(), 4);
    // Each panel holds the bloc at the offset plus its index with that bloc's current figures;
    // a panel past the last bloc is not shown at all.
    const auto expectOwnBlocs = [&](const std::string& when) {
        SCOPED_TRACE(when);
        const TNumberList<int>& blocs = night.GetBlocSeats();
        for (int i = 0; i < TelectionForm::PanelCount; ++i) {
            const TelectionForm::Panel& panel = form->blocPanels[static_cast<size_t>(i)];
            const int index = form->PanelOffset() + i;
            if (index >= blocs.Count()) {
                for (const Control* control : {panel.shape, panel.colourBox, panel.portrait, panel.leaderName,
                                               panel.partyName, panel.seats, panel.seatTerm, panel.percent,
                                               panel.votes})
                    EXPECT_TRUE(control->Hidden()) << "panel " << i << " " << control->Name;
                continue;
            }
            const auto* candidate = static_cast<const TLeader*>(blocs.GetTag(index));
            EXPECT_FALSE(panel.shape->Hidden()) << "panel " << i;
            EXPECT_EQ(panel.partyName->Caption(), candidate->party->name) << "panel " << i;
            EXPECT_EQ(panel.votes->Caption(), FormatNumber(night.GetPanelVotes(candidate), 0)) << "panel " << i;
        }
    };
    runSteps(400);
    expectOwnBlocs("first page while the count runs");
    form->PauseClick();
    form->NextPanelClick();
    expectOwnBlocs("second page, paused");
    form->PauseClick();
    runSteps(100);
    expectOwnBlocs("second page after more steps");
    form->PauseClick();
    form->PreviousPanelClick();
    expectOwnBlocs("first page again");
    form->PauseClick();
    runSteps(100);
    expectOwnBlocs("first page after more steps");
}

TEST_F(ElectionFormTest, TheViewedUnitMarkerSitsOnItsRegionsLabel)
{
    TPoliticalUnit* region = regionOfDistricts();
    ASSERT_NE(region, nullptr);
    const TIntPoint label = region->GetDescription()->abbreviationPosition;
    ASSERT_GT(label.x + label.y, 60) << "a label near the map's corner shows nothing here";
    constexpr TColor marker = 0xFF3333;
    const auto markerPixels = [this](int centreX, int centreY) {
        int hits = 0;
        for (int y = centreY - 15; y <= centreY + 15; ++y)
            for (int x = centreX - 15; x <= centreX + 15; ++x)
                hits += form->mapImage->Picture.Pixel(x, y) == marker;
        return hits;
    };
    // The first click views the region, the second its first district, which has no label of its own.
    const TIntPoint anchor = region->GetDescription()->GetPoint(0);
    for (TPoliticalUnit* viewed : {region, region->GetChild(0)}) {
        form->MapClick(anchor.x, anchor.y);
        ASSERT_EQ(form->ViewedUnit(), viewed);
        SCOPED_TRACE(viewed->name);
        EXPECT_GT(markerPixels(label.x + 6, label.y + 6), 0);
        EXPECT_EQ(markerPixels(6, 6), 0);
    }
}

TEST_F(ElectionFormTest, TheNightsLinesFitTheirPlacesWhole)
{
    const auto named = [this](const std::string& name) -> const Control* {
        for (const Control* c : form->panels)
            if (c->Name == name)
                return c;
        return nullptr;
    };
    const Control* unitPanel = named("Shape2");
    ASSERT_NE(unitPanel, nullptr);
    // Each line whole, starting at or after its left bound and ending before its right bound.
    struct Place {
        const Control* label;
        int left;
        int right;
    };
    const std::vector<Place> places{
        {form->seatsNeededLabel, TelectionForm::MapLeft, form->pauseImage->Left},
        {form->unitStatusLabel, unitPanel->Left, unitPanel->Left + unitPanel->Width},
    };
    const auto expectFitted = [&](const std::string& when) {
        for (const Place& place : places) {
            SCOPED_TRACE(when + ": " + place.label->Caption());
            EXPECT_EQ(place.label->Caption().find("..."), std::string::npos);
            EXPECT_GE(place.label->Left, place.left);
            EXPECT_LE(place.label->Left + place.label->Width, place.right);
        }
    };
    form->PreferenceClick();
    ASSERT_NE(form->seatsNeededLabel->Caption().find("PREFERENCES"), std::string::npos);
    // Every region before its polls close, then while it counts.
    for (const int steps : {0, 600}) {
        if (steps > 0)
            runSteps(steps);
        for (TPoliticalUnit* region : form->Night().GetRegions()) {
            const TPoliticalUnitDescription* description = region->GetDescription();
            if (!description || description->GetPointCount() == 0)
                continue;
            form->MapClick(description->GetPoint(0).x, description->GetPoint(0).y);
            if (form->ViewedUnit() == region)
                expectFitted(description->name + " after " + std::to_string(steps) + " steps");
        }
    }
}

TEST_F(ElectionFormTest, TheStatusLineAndThePanelLabelsArePaintedWhereTheLayoutPutsThem)
{
    form->PaintScreen();
    const auto paintedIn = [this](const Control* label) {
        const TColor colour = label->Font().color;
        int hits = 0;
        for (int y = label->Top; y < label->Top + 20; ++y)
            for (int x = label->Left; x < label->Left + std::max(label->Width, 40); ++x)
                hits += form->backBuffer.Pixel(x, y) == colour;
        return hits;
    };
    ASSERT_FALSE(form->unitStatusLabel->Caption().empty());
    EXPECT_GT(paintedIn(form->unitStatusLabel), 0) << form->unitStatusLabel->Caption();
    EXPECT_GT(paintedIn(form->blocPanels[0].partyName), 0) << form->blocPanels[0].partyName->Caption();
}

TEST_F(ElectionFormTest, PartyNamesAndTheSeatHeaderFitTheirPlacesWhole)
{
    const auto named = [](const ControlList& list, const std::string& name) -> const Control* {
        for (const Control* c : list)
            if (c->Name == name)
                return c;
        return nullptr;
    };
    // The seat column's header, whole, inside the unit panel.
    const Control* panel = named(form->panels, "Shape2");
    const Control* header = named(form->labels, "EvStaticLabel");
    ASSERT_TRUE(panel && header);
    EXPECT_EQ(header->Caption(), game->seatWord + "s");
    EXPECT_LE(header->Left + header->Width, panel->Left + panel->Width);
    // Every bloc panel's names whole, inside the part of the panel beside the portrait. The two
    // pages of panels show every party, the longest name among them.
    for (int page = 0; page < 2; ++page) {
        for (const TelectionForm::Panel& p : form->blocPanels) {
            if (p.shape->Hidden())
                continue;
            for (const Control* name : {p.leaderName, p.partyName, p.seatTerm}) {
                SCOPED_TRACE(name->Caption());
                EXPECT_EQ(name->Caption().find("..."), std::string::npos);
                EXPECT_GE(name->Left, p.portrait->Left + p.portrait->Width);
                EXPECT_LE(name->Left + name->Width, p.shape->Left + p.shape->Width);
            }
        }
        form->PauseClick();
        form->NextPanelClick();
    }
}

TEST_F(ElectionFormTest, ARegionWithEverySeatOffYearIsGreyWithWhiteTextOnBlack)
{
    TPoliticalUnit* region = nullptr;
    for (TPoliticalUnit* r : form->Night().GetRegions())
        if (r->getChildCount() > 0 && r->GetDescription() && r->GetDescription()->GetPointCount() > 0) {
            region = r;
            break;
        }
    ASSERT_NE(region, nullptr);
    for (int i = 0; i < region->getChildCount(); ++i)
        if (TElectionEvent* general = region->GetChild(i)->GetElectionEventForParty(nullptr))
            general->offYear = true;
    TelectionForm night(host, nullptr, *game,
                        TelectionForm::Pictures{kFolder + "/map.bmp", kFolder + "/region_images/", kPanelPictures});
    night.showMessage = [](const std::string&, const MessageBoxPosition&) {};
    night.showForm();
    ASSERT_TRUE(night.Night().IsOffYear(region));
    EXPECT_EQ(night.Night().GetRegionColour(region), 0x808080);

    // White letters inside a black outline: the outline, drawn four times, covers more pixels.
    const TPoliticalUnitDescription* d = region->GetDescription();
    platform::Bitmap& map = night.mapImage->Picture;
    const int w = map.canvas().TextWidth(d->abbreviation);
    const int h = map.canvas().TextHeight(d->abbreviation);
    const auto level = [](TColor c) { return ((c & 0xFF) + ((c >> 8) & 0xFF) + ((c >> 16) & 0xFF)) / 3; };
    int white = 0;
    int black = 0;
    for (int y = d->abbreviationPosition.y - 1; y <= d->abbreviationPosition.y + h; ++y)
        for (int x = d->abbreviationPosition.x - 1; x <= d->abbreviationPosition.x + w; ++x) {
            white += level(map.Pixel(x, y)) > 200;
            black += level(map.Pixel(x, y)) < 55;
        }
    EXPECT_GT(white, 0);
    EXPECT_GT(black, white);
}

TEST(ElectionFormMixed, TheUnitPanelCountsEverySeatAndEveryVoteOfBothMethods)
{
    // mini-mixed: Northshire holds Ashford and Brookley, one member each first past the post, and
    // Cindervale, three by proportional representation; Southmark one first past the post. The
    // nation and Northshire each keep a result per method.
    const std::string folder = std::string(QUORVANE_TEST_GAME_DIR) + "/scenarios/mini-mixed";
    platform::SetDesktopSizeOverride(QSize(1024, 768));
    const std::string previousRoot = platform::DataRoot();
    platform::SetDataRoot(kGameDir);
    SetProgramFolder(kGameDir);
    ScopedRecordingSound sound;
    DemoHost host;
    GameSetupChoices choices;
    choices.partyStatus = {{"pa", "human"}, {"pb", "computer"}, {"pc", "computer"}};
    const std::unique_ptr<TScenarioData> scenario = LoadScenarioForNewGame(folder, "mini-mixed", choices);
    StartRandomAt(20310414);
    TGameXml game(scenario.get(), false);
    game.startGame();
    game.resolveElections({game.getRootUnit()->GetElectionEventForParty(nullptr)});
    {
        TelectionForm form(host, nullptr, game,
                           TelectionForm::Pictures{folder + "/map.bmp", folder + "/region_images/", kPanelPictures});
        form.showMessage = [](const std::string&, const MessageBoxPosition&) {};
        form.showForm();
        ElectionNight& night = form.Night();
        while (night.GetLatestUnit() == nullptr || night.GetStepsLeft(night.GetLatestUnit()) > 1)
            night.Tick(200);
        form.StepTick();
        ASSERT_TRUE(night.IsNightOver());

        EXPECT_EQ(form.seatsLabel->Caption(), "6 WARDS");
        // Once over, the nation's line tells the night's outcome.
        const TPlayer* government = night.GetGovernmentPlayer();
        std::string won = "TOO CLOSE TO CALL";
        if (government) {
            won = government->leader->party->nameNoun + " WON";
            std::transform(won.begin(), won.end(), won.begin(), [](unsigned char c) { return std::toupper(c); });
        }
        EXPECT_EQ(form.unitStatusLabel->Caption(), won);
        // Northshire: its five seats, and all of its votes reported, not more.
        TPoliticalUnit* north = game.getRootUnit()->FindUnitByName("u-north");
        const TIntPoint inside = north->GetDescription()->GetPoint(0);
        form.MapClick(inside.x, inside.y);
        ASSERT_EQ(form.ViewedUnit(), north);
        EXPECT_EQ(form.seatsLabel->Caption(), "5 WARDS");
        const std::string status = form.unitStatusLabel->Caption();
        EXPECT_NE(status.find(" - 100% REPORTING"), std::string::npos) << status;
    }
    platform::SetDataRoot(previousRoot);
    platform::SetDesktopSizeOverride(std::nullopt);
}

// Not a check: plays a new game of the shipped scenario (or the scenario folder QUORVANE_LOOK_SCENARIO
// names, with the parties QUORVANE_LOOK_HUMANS lists, "pa,pb", played by people who do nothing) to
// its last day and saves it, so that a person can load it in the program and watch election night
// in a real window. Run by hand with QUORVANE_LOOK_GAME the program folder and QUORVANE_LOOK_OUT
// the folder for the saved game:
//   screen_tests --gtest_also_run_disabled_tests --gtest_filter='ElectionNightLook.*'
TEST(ElectionNightLook, DISABLED_SaveAGameOnItsLastDay)
{
    const char* programFolder = std::getenv("QUORVANE_LOOK_GAME");
    const char* out = std::getenv("QUORVANE_LOOK_OUT");
    ASSERT_TRUE(programFolder && out);
    const char* named = std::getenv("QUORVANE_LOOK_SCENARIO");
    const std::string scenarioName = named ? named : "tessarine";
    platform::SetDataRoot(programFolder);
    SetProgramFolder(programFolder);
    StartRandomAt(11);
    TmainForm host;
    host.EnsureCreated();
    host.soundOn = 0;
    GameSetupChoices choices;
    if (const char* humans = std::getenv("QUORVANE_LOOK_HUMANS")) {
        std::string list = humans;
        for (size_t start = 0; start <= list.size();) {
            const size_t end = std::min(list.find(',', start), list.size());
            if (end > start)
                choices.partyStatus[list.substr(start, end - start)] = "human";
            start = end + 1;
        }
    }
    host.scenarioData =
        LoadScenarioForNewGame(std::string(programFolder) + "/scenarios/" + scenarioName, scenarioName, choices);
    host.scenarioFolder = scenarioName;
    host.panelPicturePrefix = kPanelPictures;
    host.CreateNewGame();
    TGameXml& game = *host.game;
    for (int turn = 0; turn < 1000 && game.getCurrentPlayer() && game.getDaysToElection() > 0; ++turn)
        game.nextPlayer();
    host.currentPlayer = game.getCurrentPlayer();
    host.selectedUnit = game.getRootUnit();
    ASSERT_NE(host.currentPlayer, nullptr);
    host.SaveGame(std::string(out) + "/lastday.sav", true);
}
