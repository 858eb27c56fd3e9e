/*
 * Exercises the spin screen, a newspaper page of one news day's stories on which the current
 * player spends command points on spin. The fixture writes the screen's artwork and a sound, loads
 * a scenario into a game, and gives the current player ten free points and a spin strength of 3.
 * Stories are then added to a news day, and open() builds and shows a form on a chosen day index.
 * Tests read back the page's outline, masthead and per-story labels, drive the increase and
 * decrease handlers, and check the player's spin, the headquarters' used points and the prompts
 * log. The last test reaches the real screen from the main form's turn start through a recording
 * opener.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <algorithm>

#include "data/units/HQ.h"
#include "data/Issue.h"
#include "data/Leader.h"
#include "data/events/News.h"
#include "data/Party.h"
#include "data/Player.h"
#include "data/Relations.h"
#include "game/GameXml.h"
#include "platform/Dialogs.h"
#include "platform/ScreenTestSupport.h"
#include "screens/analysis/CampaignTestSupport.h"
#include "screens/main/MainFormFixture.h"
#include "screens/actions/SpinMeistersForm.h"
#include "screens/setup/StartScreensSupport.h"
#include "support/ScenarioSetup.h"
#include "util/Dates.h"
#include "xml/ScenarioData.h"

namespace {

// Every button picture shares one size and colour. The paper sound is the one the show test
// expects to be played.
void WriteSpinArtwork(const ScopedDataRoot& root)
{
    WriteDemoArtwork(root.Path());
    const std::string folder = TspinMeistersForm::Folder;
    for (const char* name : {"cp", "minus", "plus", "next", "previous", "done"})
        startscreens::WriteKeyedPicture(root, folder + name + ".bmp", 32, 32, 0x00A0A0);
    root.WritePicture(folder + "daily-political-times.bmp", 696, 56, 0x202020);
    root.WriteWav("sounds/paper.wav", 10);
}

}  // namespace

class SpinMeistersFormTest : public ::testing::Test {
protected:
    SpinMeistersFormTest()
    {
        // A fixed desktop size keeps the page's layout the same on every machine; the destructor
        // clears it again.
        platform::SetDesktopSizeOverride(QSize(1024, 768));
        WriteSpinArtwork(root);
    }
    ~SpinMeistersFormTest() override { platform::SetDesktopSizeOverride(std::nullopt); }

    // Each test starts on the shipped scenario without primaries; a test can call load again to
    // switch.
    void SetUp() override { load(false); }

    // Exactly that many points on the story.
    void setSpin(TNewsStory* story, int points)
    {
        // Zeroing first makes the count exact, whatever the story held before; a zero or negative
        // count leaves it at zero.
        host.player->SetSpin(story, 0);
        if (points > 0)
            host.player->AddSpin(story, points);
    }

    void load(bool primaries)
    {
        GameSetupChoices choices;
        choices.primariesOn = primaries;
        // The host drops its pointer before the old game is freed, and the game is freed before
        // the scenario it was built on is replaced.
        host.game = nullptr;
        game.reset();
        // The small test scenario has primaries, whose turns last several days.
        scenario = primaries ? LoadScenarioForNewGame(std::string(QUORVANE_TEST_GAME_DIR) + "/scenarios/mini", "mini",
                                                      choices)
                             : LoadScenarioForNewGame(std::string(QUORVANE_SCENARIO_SOURCE_DIR) + "/tessarine",
                                                      "tessarine", choices);
        game = std::make_unique<TGameXml>(scenario.get(), false);
        host.graphics.LoadPatterns();
        host.game = game.get();
        host.player = game->getCurrentPlayer();
        // Sound stays on so the recording sound logs what the screen plays.
        host.soundOn = true;
        // Ten total and none used leaves ten free points, so a spin is never refused for points
        // unless a test changes these values.
        hq()->total = 10;
        hq()->used = 0;
        leader()->spinStrength = 3;
    }

    HQ* hq() { return host.player->GetHQ(); }
    TLeader* leader() { return host.player->leader.get(); }
    TPlayer* rival()
    {
        for (int i = 0; i < game->getPlayerCount(); ++i)
            if (game->getPlayer(i) != host.player)
                return game->getPlayer(i);
        return nullptr;
    }
    TNewsBox* lastDay() { return game->getNewsDay(game->getNewsDayCount() - 1); }
    // Adds to the last news day, always about issue 0; spin and days pass through to the story as
    // given.
    TNewsStory* addStory(TPlayer* subject, const std::string& text = "Story", int spin = -1, int days = 3)
    {
        return lastDay()->AddStory(subject, game->getIssue(0), days, spin, text, TNewsStory::kOrdinary);
    }
    std::unique_ptr<TspinMeistersForm> open(int day = 0)
    {
        auto form = std::make_unique<TspinMeistersForm>(host, nullptr);
        // The day index is set before showing, so the page is built for that day.
        form->newsDayIndex = day;
        form->prompts = prompts.Prompts();
        form->showForm();
        return form;
    }

    // Declared first, the recording sound is in place before anything else is built and is
    // destroyed last.
    ScopedRecordingSound sound;
    ScopedDataRoot root;
    std::unique_ptr<TScenarioData> scenario;
    std::unique_ptr<TGameXml> game;
    CampaignTestHost host;
    startscreens::ScriptedPrompts prompts;
};

TEST_F(SpinMeistersFormTest, PageBottomFollowsTheStoriesAndTheOpeningHeadline)
{
    struct Case {
        int stories;
        bool opening;
    };
    // Each case clears the last day, adds that many stories, and makes the last one the game's
    // opening headline when asked.
    for (const Case& c : {Case{0, false}, Case{1, false}, Case{2, false}, Case{3, false}, Case{3, true},
                          Case{1, true}}) {
        SCOPED_TRACE(std::to_string(c.stories) + (c.opening ? " with the opening headline" : ""));
        lastDay()->Clear();
        for (int i = 0; i < c.stories; ++i)
            addStory(rival(), i == c.stories - 1 && c.opening ? game->getInitialHeadline() : "Story");
        auto form = open();
        // The expected bottom is 100 with no stories, the next headline slot's top with one or two
        // stories, and six below the third panel with three. An opening headline lifts it by the
        // first panel's height plus 5. For example, a third panel at top 400 with height 80 gives
        // 486.
        int bottom = 100;
        if (c.stories == 1)
            bottom = form->headlineTops[1];
        else if (c.stories == 2)
            bottom = form->headlineTops[2];
        else if (c.stories == 3)
            bottom = form->HUDShapes[2]->Top + form->HUDShapes[2]->Height + 6;
        if (c.opening)
            bottom -= form->HUDShapes[0]->Height + 5;
        EXPECT_EQ(form->NewspaperBottom(), bottom);
        // The outline reaches the right edge at the bottom and dips into a 15-pixel notch between
        // 20 and 40 pixels from that edge. It ends at the bottom-left corner.
        const std::vector<QPoint>& points = form->outline;
        const int w = form->width();
        ASSERT_GE(points.size(), 5u);
        EXPECT_LE(points.size(), static_cast<std::size_t>(TspinMeistersForm::MaxOutlinePoints));
        EXPECT_EQ(points[2], QPoint(w - 1, bottom));
        EXPECT_EQ(points[3], QPoint(w - 21, bottom + 15));
        EXPECT_EQ(points[4], QPoint(w - 41, bottom));
        EXPECT_EQ(points.back(), QPoint(0, bottom));
        // The page ends below its last story and inside the window.
        EXPECT_LE(bottom + 15, form->height());
    }
}

TEST_F(SpinMeistersFormTest, OpeningHeadlineShowsNoFigures)
{
    addStory(rival(), game->getInitialHeadline());
    addStory(rival(), "Second");
    auto form = open();
    // The opening headline's column hides its panel and all three figures with their captions; the
    // next column still shows them.
    for (const Control* c : {form->HUDShapes[0], form->profileLabels[0], form->spinLabels[0], form->powerLabels[0],
                             form->profileTextLabels[0], form->spinTextLabels[0], form->powerTextLabels[0]})
        EXPECT_TRUE(c->Hidden()) << c->Name;
    EXPECT_FALSE(form->powerLabels[1]->Hidden());
    EXPECT_EQ(form->powerTextLabels[1]->Caption(), "Power:");
}

TEST_F(SpinMeistersFormTest, MastheadNumbersEachDayOfTheCampaignFromOne)
{
    // Day after day a new number: the first day's paper is Number 1, the second's Number 2.
    const struct {
        int day;
        const char* caption;
    } cases[] = {{0, "Volume 1, Number 1"}, {1, "Volume 1, Number 2"}, {12, "Volume 1, Number 13"}};
    for (const auto& c : cases) {
        // The current date moves day by day from the start, and the number is the day offset plus
        // one, so offset 12 gives Number 13.
        game->dates.current = game->dates.start + c.day;
        auto form = open();
        const TDateTime today = game->getCurrentDate();
        EXPECT_EQ(form->dateLabel->Caption(), FormatCampaignDate(DayOfWeek(today), today)) << c.day;
        EXPECT_EQ(form->volumeNumberLabel->Caption(), c.caption);
        // The caption is right-aligned: its right edge stays at VolumeRightEdge whatever its
        // width.
        EXPECT_EQ(form->volumeNumberLabel->Left + form->volumeNumberLabel->Width, TspinMeistersForm::VolumeRightEdge)
            << c.day;
    }
}

TEST_F(SpinMeistersFormTest, HeadlinesShrinkToFitAndStopAtThree)
{
    ScopedTextMeasure measure(6, 12);
    addStory(rival(), "Short");
    addStory(rival(), std::string(200, 'x'));
    auto form = open();
    // The short headline keeps its column's design size and is centred: Left is half the form's
    // width minus half the label's width.
    EXPECT_EQ(form->headlineLabels[0]->Font().size, form->headlineFontSizes[0]);
    EXPECT_EQ(form->headlineLabels[0]->Left, form->width() / 2 - form->headlineLabels[0]->Width / 2);
    // A fixed-width measure never fits the long one: the size drops to 3 and stops.
    EXPECT_EQ(form->headlineLabels[1]->Font().size, 3);
}

TEST_F(SpinMeistersFormTest, AShrunkHeadlineIsWrittenInTheSmallerFontItWasFittedIn)
{
    // The text of the page's own font, not a squeezed picture of the larger one: the headline's
    // pixels are those of its text written at the size it was given, and that text is centred.
    addStory(rival(), "Senator Quennell's running mate makes a gaffe on the Island Ferries issue at the harbour");
    auto form = open();
    const Control& headline = *form->headlineLabels[0];
    ASSERT_LT(headline.Font().size, form->headlineFontSizes[0]);
    ASSERT_LE(headline.Width, form->width() - 50);
    platform::Bitmap written(form->width(), form->height(), 0xFFFFFF);
    // The expected picture is the same caption drawn on a white page in the label's font name,
    // size and colour. A clear brush writes only the glyphs, with no background fill.
    written.canvas().font = FontSpec{headline.Font().name, headline.Font().size, headline.Font().color, false, false};
    written.canvas().brush.style = platform::BrushStyle::Clear;
    written.canvas().TextOut(headline.Left, headline.Top, headline.Caption());
    int inkLeft = form->width(), inkRight = -1;
    // Every pixel across the headline's rows must match. The leftmost and rightmost non-white
    // pixels give the ink's extent for the centring check, which allows 3 pixels either way.
    for (int y = headline.Top; y < headline.Top + headline.Height; ++y)
        for (int x = 0; x < form->width(); ++x) {
            const TColor pixel = form->backBuffer.Pixel(x, y);
            ASSERT_EQ(pixel, written.Pixel(x, y)) << x << "," << y;
            if (pixel != 0xFFFFFF) {
                inkLeft = std::min(inkLeft, x);
                inkRight = std::max(inkRight, x);
            }
        }
    ASSERT_GE(inkRight, inkLeft);
    EXPECT_NEAR((inkLeft + inkRight) / 2.0, form->width() / 2.0, 3.0);
}

TEST_F(SpinMeistersFormTest, StoryTextsAndTheChanceBeside)
{
    // This is a story about the rival with spin 0 and 4 days; its profile cell reads 4 and its
    // spin cell "+-".
    TNewsStory* story = addStory(rival(), "About the rival", 0, 4);
    auto form = open();
    EXPECT_EQ(form->spinLabels[0]->Caption(), "+-");
    EXPECT_EQ(form->profileLabels[0]->Caption(), "4");
    EXPECT_EQ(form->powerLabels[0]->Caption(), "0");
    EXPECT_EQ(form->whoAboutLabels[0]->Caption(), rival()->leader->party->nameNoun);
    EXPECT_EQ(form->CPLabels[0]->Caption(), "0 CP");
    EXPECT_FALSE(form->increaseCPButtons[0]->Hidden());
    // One click moves one headquarters point onto the story, and the point label then adds the
    // chance of success.
    form->increaseCPLabel0Click(0);
    EXPECT_EQ(host.player->GetSpin(story), 1);
    EXPECT_EQ(hq()->used, 1);
    EXPECT_EQ(form->CPLabels[0]->Caption(), "1 CP, 25% spin");
    form->decreaseCPLabel0Click(0);
    EXPECT_EQ(host.player->GetSpin(story), 0);
    EXPECT_EQ(hq()->used, 0);
    // With no point, taking back does nothing.
    form->decreaseCPLabel0Click(0);
    EXPECT_EQ(hq()->used, 0);
    EXPECT_TRUE(prompts.log.empty());
    // A story that cannot be spun shows no buttons.
    story->spinnable = false;
    // A freshly opened form reflects the change: it has no increase button and a blank point
    // label.
    auto again = open();
    EXPECT_TRUE(again->increaseCPButtons[0]->Hidden());
    EXPECT_EQ(again->CPLabels[0]->Caption(), "");
}

TEST_F(SpinMeistersFormTest, ProfileCellsDefaultForStoriesWithoutPoints)
{
    // Opening the form fills the profile cells of columns that have no points: the story with spin
    // -1 gets 0 and the one with spin 1 gets 1. The spun third column keeps the 7 set beforehand.
    TNewsStory* bad = addStory(host.player, "Bad for the player", -1);
    addStory(host.player, "Good for the player", 1);
    TNewsStory* spun = addStory(rival(), "Spun", -1);
    host.player->AddSpin(spun, 1);
    host.player->spinProfiles.setValue(2, 7);
    auto form = open();
    EXPECT_EQ(host.player->spinProfiles.getValue(0), 0);
    EXPECT_EQ(host.player->spinProfiles.getValue(1), 1);
    // A column with points keeps its cell.
    EXPECT_EQ(host.player->spinProfiles.getValue(2), 7);
    // Filling in the defaults puts no points on a story.
    EXPECT_EQ(host.player->GetSpin(bad), 0);
}

TEST_F(SpinMeistersFormTest, LayoutHasNoOverlapsAtTheDesignedSize)
{
    for (int i = 0; i < 3; ++i)
        addStory(rival(), "Story");
    auto form = open();
    std::vector<const Control*> boxes = {form->doneImage, form->NextNewsBoxButton, form->PreviousNewsBoxButton};
    for (int n = 0; n < TspinMeistersForm::ColumnCount; ++n)
        for (const Control* c : {form->HUDShapes[n], form->issueButtons[n], form->playerImages[n]})
            boxes.push_back(c);
    // The comparisons are strict, so boxes that only share an edge do not count. A box at Left 0,
    // Width 10 and one at Left 10 give 10 < 10, which is false.
    auto overlap = [](const Control* a, const Control* b) {
        return a->Left < b->Left + b->Width && b->Left < a->Left + a->Width && a->Top < b->Top + b->Height &&
               b->Top < a->Top + a->Height;
    };
    for (std::size_t i = 0; i < boxes.size(); ++i)
        for (std::size_t j = i + 1; j < boxes.size(); ++j)
            EXPECT_FALSE(overlap(boxes[i], boxes[j])) << boxes[i]->Name << " / " << boxes[j]->Name;
    // The spin buttons lie inside their story's panel, each headline above it, all above the
    // torn edge.
    for (int n = 0; n < TspinMeistersForm::ColumnCount; ++n) {
        const Control* panel = form->HUDShapes[n];
        for (const Control* c : {form->CPIconButtons[n], form->decreaseCPButtons[n], form->increaseCPButtons[n]}) {
            EXPECT_GE(c->Left, panel->Left);
            EXPECT_LE(c->Left + c->Width, panel->Left + panel->Width);
            EXPECT_GE(c->Top, panel->Top);
            EXPECT_LE(c->Top + c->Height, panel->Top + panel->Height);
        }
        EXPECT_LE(form->headlineTops[n] + form->headlineHeights[n], panel->Top);
        EXPECT_LT(panel->Top + panel->Height, form->NewspaperBottom());
    }
    // The 15 pixels below the bottom leave room for the outline's notch inside the client area.
    EXPECT_LE(form->NewspaperBottom() + 15, TspinMeistersForm::ClientHeight);
}

TEST_F(SpinMeistersFormTest, SpinRulesInOrder)
{
    TNewsStory* onRival = addStory(rival(), "Rival");
    TNewsStory* onSelf = addStory(host.player, "Self");
    TNewsStory* other = addStory(rival(), "Other");
    struct Case {
        const char* name;
        bool primaries;
        int pointsElsewhere;  // on the third story
        int freeCPs;
        bool pact;
        double spinStrength;
        int column;
        std::string message;
        bool spent;
    };
    // The per-turn allowance comes from the headquarters, given the game's difficulty and points
    // per command strength. Placing that many on another story reaches the maximum.
    const int perTurn = hq()->CommandPointsPerTurn(game->computerDifficulty, game->cpPerCommandStrength);
    // The cases show which check wins. The no-free-points case also has a pact but gets the points
    // message, so the points check comes before the pact check.
    const Case cases[] = {
        {"per-turn maximum with primaries", true, perTurn, 5, false, 3, 0,
         "show: You have reached the maximum number of CPs you can use to spin per turn!", false},
        {"no maximum without primaries", false, perTurn, 5, false, 3, 0, "", true},
        {"no free points", true, 0, 0, true, 3, 0, "show: Not enough CPs!", false},
        {"pact with the subject", false, 0, 5, true, 3, 0,
         "show: You are in a Non-Aggression Pact with " + rival()->leader->lastName +
             ". Please select a different story to spin.",
         false},
        {"a story about the player is never refused for a pact", false, 0, 5, true, 3, 1, "", true},
        {"already certain", false, 0, 5, false, 10, 0, "show: Already at 100% chance of success!", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (TNewsStory* s : {onRival, onSelf, other})
            setSpin(s, 0);
        setSpin(other, c.pointsElsewhere);
        // The certain case starts from one point already spent.
        const int start = c.spinStrength > 3 ? 1 : 0;
        setSpin(c.column == 0 ? onRival : onSelf, start);
        game->switches.primaries = c.primaries;
        // Free points are total minus used, so used is set to leave exactly freeCPs.
        hq()->used = hq()->total - c.freeCPs;
        leader()->spinStrength = c.spinStrength;
        // The pact is set or removed in every case, since the relations object persists from one
        // case to the next.
        if (c.pact)
            leader()->relations->StartPactTimer(rival()->leader.get());
        else
            leader()->relations->RemovePactTimer(rival()->leader.get());
        prompts.log.clear();
        auto form = open();
        TNewsStory* story = c.column == 0 ? onRival : onSelf;
        form->increaseCPLabel0Click(c.column);
        // Only the first logged prompt is compared, and a case that spends must log none.
        EXPECT_EQ(prompts.log.empty() ? std::string() : prompts.log.front(), c.message);
        // A refused click changes neither the story's points nor the free points.
        EXPECT_EQ(host.player->GetSpin(story), start + (c.spent ? 1 : 0));
        EXPECT_EQ(hq()->FreeCommandPoints(), c.freeCPs - (c.spent ? 1 : 0));
        // The timer is on again once the message has gone.
        EXPECT_TRUE(form->bringToFrontTimer.Enabled());
    }
}

TEST_F(SpinMeistersFormTest, ShowPlaysThePaperAndTheSpaceBarCloses)
{
    auto form = open();
    // Showing plays the paper sound, which the recording sound logs because load turned sound on.
    EXPECT_NE(std::find(sound.log->begin(), sound.log->end(), "play paper.wav"), sound.log->end());
    EXPECT_TRUE(form->bringToFrontTimer.Enabled());
    EXPECT_EQ(form->bringToFrontTimer.Interval(), 1000);
    // Space closes the page with result 1.
    startscreens::Key(*form, Qt::Key_Space, " ");
    EXPECT_EQ(form->modalResult(), 1);
}

TEST_F(SpinMeistersFormTest, OlderPagesAreReadOnlyAndPagingWalksTheDays)
{
    // Primaries on the small scenario make turns last several days, so a few player changes
    // produce at least two news days.
    load(true);
    game->startGame();
    for (int call = 0; call < 3 && game->getNewsDayCount() < 2; ++call)
        game->nextPlayer();
    // The current player changes with nextPlayer, so the host is pointed at the new one and its
    // points are reset.
    host.player = game->getCurrentPlayer();
    ASSERT_NE(host.player, nullptr);
    hq()->used = 0;
    const int days = game->getNewsDayCount();
    ASSERT_GE(days, 2);
    for (int d = 0; d < days; ++d)
        game->getNewsDay(d)->AddStory(rival(), game->getIssue(0), 3, -1, "Day story", TNewsStory::kOrdinary);
    // Day 0 is an older page: its increase buttons are hidden and a click spends nothing.
    auto form = open(0);
    EXPECT_TRUE(form->PreviousNewsBoxButton->Hidden());
    EXPECT_FALSE(form->NextNewsBoxButton->Hidden());
    for (int n = 0; n < form->StoryCount(); ++n)
        EXPECT_TRUE(form->increaseCPButtons[n]->Hidden());
    form->increaseCPLabel0Click(0);
    EXPECT_EQ(hq()->used, 0);
    // Stepping to the last day hides next and shows previous. That page carries the current date
    // and has at least one spinnable story.
    while (form->newsDayIndex < days - 1)
        form->NextNewsBoxButtonClick();
    EXPECT_TRUE(form->NextNewsBoxButton->Hidden());
    EXPECT_FALSE(form->PreviousNewsBoxButton->Hidden());
    EXPECT_EQ(form->dateLabel->Caption(), FormatCampaignDate(DayOfWeek(game->getCurrentDate()), game->getCurrentDate()));
    bool anySpinnable = false;
    for (int n = 0; n < form->StoryCount(); ++n)
        anySpinnable = anySpinnable || !form->increaseCPButtons[n]->Hidden();
    EXPECT_TRUE(anySpinnable);
    form->PreviousNewsBoxButtonClick();
    EXPECT_EQ(form->newsDayIndex, days - 2);
}

TEST_F(SpinMeistersFormTest, AGameWithoutNewsDaysOpensAnEmptyPage)
{
    // A default-built game has no news days; only its dates are set, so the masthead still shows a
    // date and Number 1.
    TGameXml empty;
    empty.dates.start = EncodeDate(2026, 3, 2);
    empty.dates.current = empty.dates.start;
    CampaignTestHost bare;
    bare.graphics.LoadPatterns();
    bare.game = &empty;
    bare.soundOn = false;
    TspinMeistersForm form(bare, nullptr);
    form.prompts = prompts.Prompts();
    form.showForm();
    EXPECT_EQ(form.StoryCount(), 0);
    // With no stories the bottom falls back to 100 and both paging buttons are hidden, and the
    // handlers neither spend nor prompt.
    EXPECT_EQ(form.NewspaperBottom(), 100);
    EXPECT_TRUE(form.NextNewsBoxButton->Hidden());
    EXPECT_TRUE(form.PreviousNewsBoxButton->Hidden());
    EXPECT_EQ(form.dateLabel->Caption(), FormatCampaignDate(DayOfWeek(empty.dates.current), empty.dates.current));
    EXPECT_EQ(form.volumeNumberLabel->Caption(), "Volume 1, Number 1");
    form.increaseCPLabel0Click(0);
    form.decreaseCPLabel0Click(0);
    EXPECT_TRUE(prompts.log.empty());
}

namespace {

// The real spin screen from the opener; shown without waiting, it records its page and closes.
class SpinRecordingOpener : public RecordingOpener {
public:
    platform::Form* CreateSpinForm(TmainForm& owner, int newsDay) override
    {
        // Calling the ScreenOpener version directly builds the real spin screen for the main form
        // and day.
        return ScreenOpener::CreateSpinForm(owner, newsDay);
    }
    int ShowModal(platform::Form& screen) override
    {
        // Other screens go to the recorder. The spin screen is shown, its day index and story
        // count are recorded, and it closes through its done image, whose result is returned.
        auto* spin = dynamic_cast<TspinMeistersForm*>(&screen);
        if (!spin)
            return RecordingOpener::ShowModal(screen);
        spin->showForm();
        days.push_back(spin->newsDayIndex);
        stories.push_back(spin->StoryCount());
        spin->doneImageClick();
        return spin->modalResult();
    }
    std::vector<int> days;
    std::vector<int> stories;
};

}  // namespace

TEST(SpinMeistersFormTurn, TheTurnStartOpensTheRealScreenOnTheFirstDayWithStories)
{
    // The override is cleared after the inner block, so the main form is destroyed while the fixed
    // desktop size still holds.
    platform::SetDesktopSizeOverride(QSize(1024, 768));
    {
        ProgramFolder folder;
        auto recorder = std::make_unique<SpinRecordingOpener>();
        SpinRecordingOpener* opener = recorder.get();
        auto form = std::make_unique<TmainForm>(std::move(recorder));
        // A fixed random seed makes the started game the same on each run.
        form->seedRandom = [] { StartRandomAt(7); };
        form->EnsureCreated();
        form->soundOn = 0;
        // A start result of 1 is scripted before FormShow; a game must exist afterwards.
        opener->startResults = {1};
        form->FormShow();
        ASSERT_TRUE(form->game);
        TGameXml& game = *form->game;
        const int last = game.getNewsDayCount() - 1;
        // Every day is emptied and one story placed on the last, so the turn start should open the
        // screen once, on that day with one story.
        for (int d = 0; d <= last; ++d)
            game.getNewsDay(d)->Clear();
        game.getNewsDay(last)->AddStory(game.getPlayer(0), game.getIssue(0), 3, -1, "Turn story",
                                        TNewsStory::kOrdinary);
        // Recordings made so far are discarded, so only those from the turn start are checked.
        opener->days.clear();
        opener->stories.clear();
        form->StartPlayerTurn();
        EXPECT_EQ(opener->days, std::vector<int>{last});
        EXPECT_EQ(opener->stories, std::vector<int>{1});
    }
    platform::SetDesktopSizeOverride(std::nullopt);
}
