/*
 * Tests the political spectrum screen: paging the candidate names sixteen to a page, stepping
 * through issues and the overall view, the position scales, where markers and names are placed and
 * drawn, that navigating leaves the saved game unchanged, hover, click and close behaviour with
 * their sounds, and opening the screen from the platform screen through an opener. The fixture
 * loads a scenario, builds a TGameXml over it and wires a CampaignTestHost to that game and its
 * current player. open() gives a form its unit's issue list and one issue before showForm, so the
 * shown screen starts on that issue.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <algorithm>
#include <filesystem>

#include "data/Issue.h"
#include "data/Leader.h"
#include "data/Party.h"
#include "data/Player.h"
#include "data/units/PoliticalUnit.h"
#include "data/units/PoliticalUnitIssues.h"
#include "game/GameXml.h"
#include "platform/Dialogs.h"
#include "platform/ScreenTestSupport.h"
#include "screens/analysis/CampaignTestSupport.h"
#include "screens/main/MainFormFixture.h"
#include "screens/analysis/PlatformForm.h"
#include "screens/analysis/PolSpectrumForm.h"
#include "screens/setup/StartScreensSupport.h"
#include "support/ScenarioSetup.h"
#include "xml/ScenarioData.h"

namespace {

namespace fs = std::filesystem;

// The program's generated artwork under a temporary data root.
class ArtworkRoot {
public:
    // Links the program's real graphics folder into the temporary data root, so the screen draws
    // with its generated artwork.
    ArtworkRoot()
    {
        fs::create_directory_symlink(fs::path(QUORVANE_GAME_DIR) / "graphics", fs::path(root.Path()) / "graphics");
    }
    // Members are built before the constructor body runs, so Path() is ready when the link is
    // made.
    ScopedDataRoot root;
};

// With stress, loads the test stress scenario with primaries on, party sp1 human and sp2 to sp8
// computer; otherwise loads the tessarine scenario with default choices.
std::unique_ptr<TScenarioData> LoadGame(bool stress)
{
    GameSetupChoices choices;
    if (stress) {
        // Every candidate of the eight parties plays: 32 players.
        choices.primariesOn = true;
        for (int p = 0; p < 8; ++p)
            choices.partyStatus["sp" + std::to_string(p + 1)] = p == 0 ? "human" : "computer";
        return LoadScenarioForNewGame(std::string(QUORVANE_TEST_GAME_DIR) + "/scenarios/stress", "stress", choices);
    }
    return LoadScenarioForNewGame(std::string(QUORVANE_SCENARIO_SOURCE_DIR) + "/tessarine", "tessarine", choices);
}

class PolSpectrumFormTest : public ::testing::Test {
protected:
    // The paging fixture passes true to get the 32-player stress game. The desktop size is fixed
    // before loading and cleared again in the destructor.
    explicit PolSpectrumFormTest(bool stress = false)
    {
        platform::SetDesktopSizeOverride(QSize(1024, 768));
        scenario = LoadGame(stress);
        game = std::make_unique<TGameXml>(scenario.get(), false);
        host.graphics.LoadPatterns();
        host.game = game.get();
        host.player = game->getCurrentPlayer();
        host.soundOn = false;
        // The first child of the root unit; open() takes its issue list.
        unit = game->getRootUnit()->GetChild(0);
    }
    ~PolSpectrumFormTest() override { platform::SetDesktopSizeOverride(std::nullopt); }

    // A shown screen on the unit's issue at that index.
    std::unique_ptr<TPolSpectrumForm> open(int issueIndex)
    {
        auto form = std::make_unique<TPolSpectrumForm>(host, nullptr);
        form->unitIssues = unit->GetIssues();
        form->issue = form->unitIssues->GetIssue(issueIndex);
        form->showForm();
        return form;
    }

    ScopedRecordingSound sound;
    ArtworkRoot artwork;
    std::unique_ptr<TScenarioData> scenario;
    // Declared after scenario, so it is destroyed first; it was built from scenario.get().
    std::unique_ptr<TGameXml> game;
    CampaignTestHost host;
    TPoliticalUnit* unit = nullptr;
};

class PolSpectrumPagingTest : public PolSpectrumFormTest {
protected:
    PolSpectrumPagingTest() : PolSpectrumFormTest(true) {}
};

// Three phases cut the same game down: 32 players give two full pages, 17 give a second page of
// one name, and 16 need no page buttons. The braces end each form before players are removed.
TEST_F(PolSpectrumPagingTest, SixteenCandidatesAPage)
{
    ASSERT_EQ(game->getPlayerCount(), 32);
    // 32 players: two full pages.
    {
        auto form = open(0);
        EXPECT_TRUE(form->PreviousPlayersButton->Hidden());
        EXPECT_FALSE(form->NextPlayersButton->Hidden());
        EXPECT_EQ(form->pageLeaders.size(), 16u);
        // With 32 players the second page starts at 16, and 16 + 16 reaches the end, so Next
        // hides.
        form->NextPlayersButtonClick();
        EXPECT_EQ(form->firstPlayer, 16);
        EXPECT_FALSE(form->PreviousPlayersButton->Hidden());
        EXPECT_TRUE(form->NextPlayersButton->Hidden());
        EXPECT_EQ(form->pageLeaders.front(), game->getPlayer(16)->leader.get());
    }
    // 17 players: the next button, and a second page of one name.
    while (game->getPlayerCount() > 17)
        game->removePlayer(game->getPlayer(game->getPlayerCount() - 1));
    {
        auto form = open(0);
        EXPECT_FALSE(form->NextPlayersButton->Hidden());
        form->NextPlayersButtonClick();
        ASSERT_EQ(form->pageLeaders.size(), 1u);
        const TLeader* last = game->getPlayer(16)->leader.get();
        EXPECT_EQ(form->candidateNameTableLabels[0]->Caption(), last->lastName);
        EXPECT_EQ(form->candidateNameTableLabels[0]->Font().color, static_cast<TColor>(last->party->mediumColour));
        // The 15 unused labels on the short page are blanked, not left with names from page one.
        for (int i = 1; i < 16; ++i)
            EXPECT_EQ(form->candidateNameTableLabels[static_cast<std::size_t>(i)]->Caption(), "") << i;
        form->PreviousPlayersButtonClick();
        EXPECT_EQ(form->pageLeaders.size(), 16u);
        EXPECT_TRUE(form->PreviousPlayersButton->Hidden());
    }
    // 16 players: one page, no page buttons.
    game->removePlayer(game->getPlayer(16));
    auto form = open(0);
    EXPECT_TRUE(form->PreviousPlayersButton->Hidden());
    EXPECT_TRUE(form->NextPlayersButton->Hidden());
}

TEST_F(PolSpectrumFormTest, IssueButtonsFollowTheIssueAndTheView)
{
    const int count = unit->GetIssues()->GetIssueCount();
    // More than two issues, so index 1 and count - 2 are not the end issues.
    ASSERT_GT(count, 2);
    auto form = open(0);
    EXPECT_TRUE(form->PreviousIssueButton->Hidden());
    EXPECT_FALSE(form->NextIssueButton->Hidden());
    form->NextIssueButtonClick();
    EXPECT_EQ(form->issue, unit->GetIssues()->GetIssue(1));
    EXPECT_FALSE(form->PreviousIssueButton->Hidden());
    // The overall view hides both issue buttons. Switching back shows Next again, since the form
    // is still on issue 1.
    form->OverallPlankPositionsButtonClick();
    EXPECT_TRUE(form->overall);
    EXPECT_TRUE(form->PreviousIssueButton->Hidden());
    EXPECT_TRUE(form->NextIssueButton->Hidden());
    form->OverallPlankPositionsButtonClick();
    EXPECT_FALSE(form->NextIssueButton->Hidden());

    // Every issue of the unit, local ones too, is stepped through; the last hides the next button.
    auto last = open(count - 1);
    EXPECT_TRUE(last->NextIssueButton->Hidden());
    EXPECT_FALSE(last->PreviousIssueButton->Hidden());
    last->PreviousIssueButtonClick();
    EXPECT_EQ(last->issue, unit->GetIssues()->GetIssue(count - 2));
}

TEST_F(PolSpectrumFormTest, ScalesAndNamesOfTheViews)
{
    const TPoliticalUnitIssues* issues = unit->GetIssues();
    int attribute = -1;
    int policy = -1;
    for (int i = 0; i < issues->GetIssueCount(); ++i)
        (issues->GetIssue(i)->kind == TIssue::kAttribute ? attribute : policy) = i;
    ASSERT_GE(attribute, 0);
    ASSERT_GE(policy, 0);
    auto form = open(attribute);
    EXPECT_EQ(form->PositionCount(), 5);
    EXPECT_EQ(form->PositionNames(), (StringList{"Very Weak", "Weak", "Normal", "Strong", "Very Strong"}));
    form->OverallPlankPositionsButtonClick();
    // The overall view switches from the five attribute strengths to a seven-step left-to-right
    // scale.
    EXPECT_EQ(form->PositionCount(), 7);
    EXPECT_EQ(form->PositionNames().front(), "Far-Left");
    EXPECT_EQ(form->PositionNames().back(), "Far-Right");
    // The electorate of the unit whose issues the screen steps through: its plain mean overall,
    // its own centre on one issue.
    EXPECT_DOUBLE_EQ(form->ElectoratePosition(), issues->GetAverageCenter(false));
    auto one = open(policy);
    EXPECT_DOUBLE_EQ(one->ElectoratePosition(), issues->GetIssue(policy)->centre);
}

TEST_F(PolSpectrumFormTest, CandidatesOnOnePositionStackUpward)
{
    // Three candidates at Center on a policy issue of the game.
    int number = -1;
    // Takes the first game issue that is not an attribute.
    for (int i = 0; i < game->getIssueCount() && number < 0; ++i)
        if (game->getIssue(i)->kind != TIssue::kAttribute)
            number = i;
    ASSERT_GE(number, 0);
    const std::string key = game->getIssue(number)->key;
    std::vector<TLeader*> candidates;
    for (int i = 0; i < game->getPlayerCount() && candidates.size() < 3; ++i) {
        TLeader* candidate = game->getPlayer(i)->leader.get();
        if (TIssue* entry = candidate->FindIssuePosition(key)) {
            // Position 4 is the middle of the seven-step scale. Only candidates with a position on
            // that issue are counted.
            entry->position = 4;
            candidates.push_back(candidate);
        }
    }
    ASSERT_EQ(candidates.size(), 3u);
    const auto tips = SpectrumPanelMarkerTips(*game, 520, 306, 470, 251, 7, candidates, number, 12);
    ASSERT_EQ(tips.size(), 3u);
    // x is 25 + (4 - 1) * 470 / 6 = 260 for all three. Each later candidate's tip is 11 pixels
    // higher: 157, 146, 135.
    EXPECT_EQ(tips[0], QPoint(260, 157));
    EXPECT_EQ(tips[1], QPoint(260, 146));
    EXPECT_EQ(tips[2], QPoint(260, 135));

    // Drawn: the top marker's tip is outlined, its body in its party's colour, above it nothing.
    platform::Bitmap bitmap(520, 306, 0xFF00FF);
    bitmap.canvas().font.name = "MS Sans Serif";
    // (The electorate's bar stands at the left end, out of the way.)
    DrawSpectrumPanel(*game, bitmap.canvas(), 520, 306, 470, 251, 7, candidates, number, {}, 0xFFFF80, 12, 0xFF0000,
                      0x0000FF, 1.0);
    // At the topmost tip (260, 135) the outline is black, five pixels lower the body has the third
    // candidate's party colour, and two pixels above it nothing black is drawn.
    EXPECT_EQ(bitmap.Pixel(260, 135), colors::Black);
    EXPECT_EQ(bitmap.Pixel(260, 135 + 5), static_cast<TColor>(candidates[2]->party->mediumColour));
    EXPECT_NE(bitmap.Pixel(260, 133), colors::Black);
    // The overall view: the mean of the policy positions, attribute strengths left out.
    TLeader* candidate = candidates[0];
    double sum = 0;
    int count = 0;
    // Builds the expected overall position: the mean of this candidate's policy positions,
    // skipping attribute entries.
    for (int i = 0; i < candidate->getPlatformCount(); ++i)
        if (const TIssue* entry = candidate->GetIssuePosition(i); entry->kind != TIssue::kAttribute) {
            sum += entry->position;
            ++count;
        }
    ASSERT_GT(count, 0);
    // Issue number -1 asks for the overall view.
    const auto overall = SpectrumPanelMarkerTips(*game, 520, 306, 470, 251, 7, {candidate}, -1, 12);
    // Same mapping as the single issue: a mean of 4 gives 25 + 3 * 470 / 6 = 260. The cast
    // truncates the double.
    EXPECT_EQ(overall[0]->x(), static_cast<int>(25 + (sum / count - 1) * 470 / 6));
}

TEST_F(PolSpectrumFormTest, NamesAtTheEdgesStayInsideTheBitmap)
{
    platform::Bitmap bitmap(520, 306);
    platform::Canvas& canvas = bitmap.canvas();
    canvas.font.name = "MS Sans Serif";
    const StringList names = {"A very long name at the far left", "Middle", "A very long name at the far right"};
    // A long name at the left is pushed in to start at 3. The middle name is centred on 25 + 235 =
    // 260. A long name at the right ends 2 pixels before the bitmap's right edge at 520.
    const auto lefts = SpectrumPanelNameLefts(canvas, 520, 470, names);
    ASSERT_EQ(lefts.size(), 3u);
    EXPECT_EQ(lefts[0], 3);
    EXPECT_EQ(lefts[1], 25 + 235 - canvas.TextWidth("Middle") / 2);
    EXPECT_EQ(lefts[2], 520 - canvas.TextWidth(names[2]) - 2);
    // Short names keep their centred places.
    const auto shortLefts = SpectrumPanelNameLefts(canvas, 520, 470, {"L", "R"});
    // Short end names are centred on the scale's ends, 25 and 25 + 470 = 495.
    EXPECT_EQ(shortLefts[0], 25 - canvas.TextWidth("L") / 2);
    EXPECT_EQ(shortLefts[1], 495 - canvas.TextWidth("R") / 2);
}

TEST_F(PolSpectrumFormTest, CommandsChangeNothingInTheGame)
{
    StringList before;
    // The saved game as text, compared before and after the navigation commands below.
    game->saveGame(before);
    auto form = open(0);
    form->NextIssueButtonClick();
    form->OverallPlankPositionsButtonClick();
    form->OverallPlankPositionsButtonClick();
    form->PreviousIssueButtonClick();
    StringList after;
    game->saveGame(after);
    EXPECT_EQ(before, after);
}

TEST_F(PolSpectrumFormTest, ButtonsAreClickedSilentlyAndTheCloseControlSoundsAndCloses)
{
    // Sound is on so the log can show that an issue button plays no click sound.
    host.soundOn = true;
    auto form = open(0);
    // Hovering lights the button: its "on" picture is painted at once.
    const QPoint over = startscreens::Centre(*form->NextIssueButton);
    // A move with no button held is a hover, delivered straight to the form.
    QMouseEvent move(QEvent::MouseMove, over, form->mapToGlobal(over), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(form.get(), &move);
    // The button's flag at index 3 becomes 1 on hover.
    EXPECT_EQ(form->iconButtonFlags.getValue(3), 1);
    platform::Bitmap on;
    form->iconButtonOnImages.GetBitmap(3, on);
    // The back buffer under the cursor matches the "on" picture at the same offset inside the
    // button, so the lit picture was painted at once.
    EXPECT_EQ(form->backBuffer.Pixel(over.x(), over.y()),
              on.Pixel(over.x() - form->NextIssueButton->Left, over.y() - form->NextIssueButton->Top));
    startscreens::Click(*form, startscreens::Centre(*form->NextIssueButton));
    EXPECT_EQ(form->issue, unit->GetIssues()->GetIssue(1));
    // The button click changed the issue with sound on, yet no click sound was logged.
    EXPECT_EQ(std::count(sound.log->begin(), sound.log->end(), "play mouse_click.wav"), 0);
    // A button hidden in the overall view takes no click.
    form->OverallPlankPositionsButtonClick();
    startscreens::Click(*form, startscreens::Centre(*form->NextIssueButton));
    EXPECT_EQ(form->issue, unit->GetIssues()->GetIssue(1));
    // The close picture sits at the top right and is painted into the back buffer.
    EXPECT_EQ(form->doneImage->Left, TPolSpectrumForm::ClientWidth - 20 - 24);
    EXPECT_EQ(form->doneImage->Top, 8);
    startscreens::Click(*form, startscreens::Centre(*form->doneImage));
    // Closing ends the screen with result 1 and plays the close sound once.
    EXPECT_EQ(form->modalResult(), 1);
    EXPECT_EQ(std::count(sound.log->begin(), sound.log->end(), "play form_close.wav"), 1);
}

TEST_F(PolSpectrumFormTest, TheLegendIsOutlinedAndTheGraphSitsInItsPanel)
{
    auto form = open(0);
    const Control* label = form->candidateNameTableLabels[0];
    ASSERT_FALSE(label->Caption().empty());
    // Somewhere around the name's first letters the black outline shows.
    bool outline = false;
    // Scans a 13 by 13 square starting one pixel above and left of the label.
    for (int x = label->Left - 1; x < label->Left + 12; ++x)
        for (int y = label->Top - 1; y < label->Top + 12; ++y)
            outline = outline || (form->backBuffer.Pixel(x, y) & 0xC0C0C0) == 0;
    EXPECT_TRUE(outline);
    // The graph's black frame at (x0, y0) inside the graph panel.
    EXPECT_EQ(form->backBuffer.Pixel(form->Panel1->Left + 25, form->Panel1->Top + 27 + 100), colors::Black);
}

// The platform screen's issue pictures open the spectrum through the opener.
class SpectrumRecordingOpener : public RecordingOpener {
public:
    // Records the parent, issue and list it is asked for, then returns a scripted screen that
    // returns 1 instead of the real spectrum.
    platform::Form* CreateSpectrumForm(TmainForm& owner, platform::Form* parent, TIssue* issue,
                                       TPoliticalUnitIssues* unitIssues) override
    {
        opened.push_back({parent, issue, unitIssues});
        return new ScriptedScreen(&owner, [] { return 1; });
    }
    struct Opening {
        platform::Form* parent;
        TIssue* issue;
        TPoliticalUnitIssues* unitIssues;
    };
    std::vector<Opening> opened;
};

// A main form using the recording opener brings up a game. A platform screen from that opener must
// route an issue picture through CreateSpectrumForm, with itself as parent. Then the real
// ScreenOpener must build a TPolSpectrumForm with the given issue and list.
TEST(PolSpectrumOpener, ThePlatformScreensIssuePicturesOpenTheSpectrum)
{
    platform::SetDesktopSizeOverride(QSize(1024, 768));
    ProgramFolder folder;
    auto owned = std::make_unique<SpectrumRecordingOpener>();
    SpectrumRecordingOpener* opener = owned.get();
    auto form = std::make_unique<TmainForm>(std::move(owned));
    // A fixed random start of 7 makes the started game repeatable.
    form->seedRandom = [] { StartRandomAt(7); };
    form->EnsureCreated();
    // The one scripted start screen returns 1, so FormShow goes on to create a game.
    opener->startResults = {1};
    form->FormShow();
    ASSERT_TRUE(form->game);
    TPoliticalUnit* root = form->game->getRootUnit();
    std::unique_ptr<platform::Form> screen(opener->CreatePlatformForm(*form, nullptr, root, false));
    auto* platformScreen = dynamic_cast<TplatformForm*>(screen.get());
    ASSERT_NE(platformScreen, nullptr);
    TIssue* issue = root->GetIssues()->GetIssue(0);
    platformScreen->openPoliticalSpectrum(issue, root->GetIssues());
    ASSERT_EQ(opener->opened.size(), 1u);
    EXPECT_EQ(opener->opened[0].parent, platformScreen);
    EXPECT_EQ(opener->opened[0].issue, issue);
    EXPECT_EQ(opener->opened[0].unitIssues, root->GetIssues());

    // The real opener gives the spectrum its issue and list.
    ScreenOpener real;
    std::unique_ptr<platform::Form> spectrum(real.CreateSpectrumForm(*form, platformScreen, issue, root->GetIssues()));
    auto* spectrumScreen = dynamic_cast<TPolSpectrumForm*>(spectrum.get());
    ASSERT_NE(spectrumScreen, nullptr);
    EXPECT_EQ(spectrumScreen->issue, issue);
    EXPECT_EQ(spectrumScreen->unitIssues, root->GetIssues());
    // Destroys each screen before the form it was given as parent or owner.
    spectrum.reset();
    screen.reset();
    form.reset();
    platform::SetDesktopSizeOverride(std::nullopt);
}

}  // namespace
