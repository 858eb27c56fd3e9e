/*
 * Drives the start screen through its fixture: each test writes the artwork, a three-quotation
 * start text and a quotation counter under a scoped data root, then builds a TstartForm whose
 * links and sub-screen opener push their names into the recording sound log. The test clicks,
 * types or ticks the timer and compares that one log, the prompt log and modalResult. Desktop size
 * and logical DPI are overridden and reset afterwards, so placement and font-warning checks depend
 * only on the values a test sets. Quotation tests read the counter file back after each open to
 * see how it advanced.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "platform/drawing/Canvas.h"
#include "screens/setup/MakerInfo.h"
#include "screens/setup/OptionsForm.h"
#include "screens/setup/StartForm.h"
#include "screens/setup/StartScreensSupport.h"
#include "util/ErrorReporter.h"
#include "util/TextLines.h"

using SubScreen = TstartForm::SubScreen;

namespace {
// Quotations are separated by lines holding only '@'; the leading '//' line belongs to none, since
// counter 0 shows "First". The second quotation spans two lines, which the tests use to check
// multi-line quotations.
const char* const kThreeQuotations = "// quotations\nFirst\n@\nSecond, line one\nSecond, line two\n@\nThird\n@\n";

// Turns a sub-screen into the word logged for it, so expected logs can name the screens opened.
const char* subScreenName(SubScreen s)
{
    switch (s) {
    case SubScreen::Options:
        return "options";
    case SubScreen::HighScores:
        return "highscores";
    case SubScreen::About:
        return "about";
    case SubScreen::Evolve:
        return "evolve";
    }
    // Reached only for a value outside the four cases; the log then gets an empty entry.
    return "";
}
}  // namespace

// Each test gets a fresh data root and sound recorder, so files written or removed by one test
// never reach another.
class StartFormTest : public ::testing::Test {
protected:
    StartFormTest()
    {
        // An 800 by 600 desktop makes the screen open maximized, as the placement test shows.
        platform::SetDesktopSizeOverride(QSize(800, 600));
        startscreens::WriteArtwork(root);
        writeText("scenarios/start_text.hvx", kThreeQuotations);
        // The counter starts at 0, so the first open shows the first quotation.
        writeText("scenarios/quotation_number.hvx", "0\n");
        // Sound is on so that showing the screen logs the looping drum roll the tests expect.
        host.soundOn = true;
    }
    // Clears the desktop override so later tests see the real size.
    ~StartFormTest() override { platform::SetDesktopSizeOverride(std::nullopt); }

    // Writes in binary mode, so the text lands byte for byte with no line-ending translation;
    // parent folders are made first because the scenarios folder may not exist yet.
    void writeText(const std::string& relative, const std::string& text) const
    {
        const std::string path = root.Path() + "/" + relative;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        FILE* f = std::fopen(path.c_str(), "wb");
        std::fputs(text.c_str(), f);
        std::fclose(f);
    }
    // Reads the counter back as lines, to check what opening the screen wrote.
    StringList counter() const { return LoadTextFile(root.Path() + "/scenarios/quotation_number.hvx"); }

    // A start screen whose links and sub-screens record into the sound log, so the order of
    // commands and sounds shows in one list.
    std::unique_ptr<TstartForm> open(bool show = true)
    {
        StartScreenLinks links;
        links.options = &host;
        // Returns scenarioResult, so a test chooses whether the selection is accepted (1) or
        // cancelled (2).
        links.ShowScenarioSelection = [this] {
            sound.log->push_back("scenario selection");
            return scenarioResult;
        };
        links.LoadGame = [this] {
            sound.log->push_back("load");
            return loaded;
        };
        links.ShowHelpTopic = [this](const std::string& topic) { sound.log->push_back("help '" + topic + "'"); };
        links.FirstStart = [this] { return firstStart; };
        auto form = std::make_unique<TstartForm>(host, nullptr, links);
        // Scripted prompts log shown messages as "show: " and questions as "ask: " entries, and
        // answer questions with prompts.answer.
        form->prompts = prompts.Prompts();
        form->OpenSubScreen = [this](SubScreen s) {
            sound.log->push_back(subScreenName(s));
            return subScreenResult;
        };
        // show is false only when a test must create the screen itself, as the font-warning check
        // does.
        if (show)
            form->showForm();
        return form;
    }

    ScopedDataRoot root;
    ScopedRecordingSound sound;
    startscreens::ScopedBrowserRecorder browser;
    OptionsHost host;
    startscreens::ScriptedPrompts prompts;
    // Defaults: selection accepted, no game loaded, not the first start, sub-screen closed with
    // result 1.
    int scenarioResult = 1;
    bool loaded = false;
    bool firstStart = false;
    int subScreenResult = 1;
};

TEST_F(StartFormTest, ShowingStartsTheDrumRollAndAdvancesTheQuotation)
{
    auto form = open();
    EXPECT_EQ(*sound.log, EventLog{"play drum_roll_heavy.wav loop"});
    EXPECT_EQ(form->QuotationLines(), StringList{"First"});
    EXPECT_EQ(counter(), StringList{"1"});
    // The quotation scrolls on a 250 ms timer, which runs only when a quotation was found.
    EXPECT_TRUE(form->scrollingTextTimer.Enabled());
    EXPECT_EQ(form->scrollingTextTimer.Interval(), 250);

    // Comment and blank lines precede the number 1: the second quotation shows, and the file
    // becomes "2", "2", with the number advanced, the trailing line kept and the comment and blank
    // dropped.
    writeText("scenarios/quotation_number.hvx", "// next\n\n1\n2\n");
    auto second = open();
    EXPECT_EQ(second->QuotationLines(), (StringList{"Second, line one", "Second, line two"}));
    EXPECT_EQ(counter(), (StringList{"2", "2"}));
}

TEST_F(StartFormTest, MissingQuotationFilesAndAFailedCounterWrite)
{
    // With no counter the first quotation shows and a new counter holding 1 is created.
    std::filesystem::remove(root.Path() + "/scenarios/quotation_number.hvx");
    auto form = open();
    EXPECT_EQ(form->QuotationLines(), StringList{"First"});
    EXPECT_EQ(counter(), StringList{"1"});  // written to the file that is read

    std::filesystem::remove(root.Path() + "/scenarios/start_text.hvx");
    // Without a start text there is nothing to show: no lines, no timer, and the counter is not
    // touched.
    auto none = open();
    EXPECT_TRUE(none->QuotationLines().empty());
    EXPECT_FALSE(none->scrollingTextTimer.Enabled());
    EXPECT_EQ(counter(), StringList{"1"});  // left alone

    writeText("scenarios/start_text.hvx", kThreeQuotations);
    std::filesystem::remove(root.Path() + "/scenarios/quotation_number.hvx");
    // A folder in place of the counter makes the write fail; one internal error with an empty
    // caption is reported, yet the quotation and timer still run.
    std::filesystem::create_directory(root.Path() + "/scenarios/quotation_number.hvx");  // cannot be written
    InternalErrorRecorder errors;
    auto failed = open();
    ASSERT_EQ(errors.Count(), 1u);
    EXPECT_EQ(errors.Reports()[0].caption, "");
    EXPECT_EQ(errors.Reports()[0].text, "Cannot write file.");
    EXPECT_EQ(failed->QuotationLines(), StringList{"First"});
    EXPECT_TRUE(failed->scrollingTextTimer.Enabled());

    // A counter made read-only is kept as it is: the same quotation comes again next time.
    std::filesystem::remove(root.Path() + "/scenarios/quotation_number.hvx");
    // Counter 1 in a read-only file: the second quotation shows, the write fails with the same
    // error, and the counter stays 1, so the second would show again.
    writeText("scenarios/quotation_number.hvx", "1\n");
    ASSERT_EQ(::chmod((root.Path() + "/scenarios/quotation_number.hvx").c_str(), 0444), 0);
    auto readOnly = open();
    ASSERT_EQ(errors.Count(), 2u);
    EXPECT_EQ(errors.Reports()[1].caption, "");
    EXPECT_EQ(errors.Reports()[1].text, "Cannot write file.");
    EXPECT_EQ(readOnly->QuotationLines(), (StringList{"Second, line one", "Second, line two"}));
    EXPECT_EQ(counter(), StringList{"1"});
}

TEST_F(StartFormTest, QuotationFilesFarPastTheirSizeAreNotRead)
{
    // A counter past the limit counts as missing: the first quotation, and the counter rewritten.
    writeText("scenarios/quotation_number.hvx", "2\n");
    // A counter one byte past kSmallTextFileLimit is not read at all, so it counts as 0 although
    // it begins with 2.
    std::filesystem::resize_file(root.Path() + "/scenarios/quotation_number.hvx", kSmallTextFileLimit + 1);
    auto form = open();
    EXPECT_EQ(form->QuotationLines(), StringList{"First"});
    EXPECT_EQ(counter(), StringList{"1"});

    // A start text past the limit leaves the window without a quotation.
    std::filesystem::resize_file(root.Path() + "/scenarios/start_text.hvx", kSmallTextFileLimit + 1);
    // The oversized start text likewise gives no quotation and no timer.
    auto none = open();
    EXPECT_TRUE(none->QuotationLines().empty());
    EXPECT_FALSE(none->scrollingTextTimer.Enabled());
}

TEST_F(StartFormTest, TheQuotationRisesThenScrollsAndTheTimerStopsAtTheEnd)
{
    // Counter 1 picks the two-line quotation, whose bitmap is taller than the window.
    writeText("scenarios/quotation_number.hvx", "1\n");
    auto form = open();
    const int h = form->scrollingTextImage->Height;
    const int textHeight = form->TextBitmap().Height();
    ASSERT_GT(textHeight, h + 10);  // two lines below the window's own height
    std::vector<std::pair<int, int>> steps;
    // Each of the first ticks reveals one more pixel row at offset 0 while the text rises.
    for (int i = 0; i < 3; ++i) {
        form->scrollingTextTimerTimer();
        steps.emplace_back(form->RevealHeight(), form->ScrollOffset());
    }
    EXPECT_EQ(steps, (std::vector<std::pair<int, int>>{{1, 0}, {2, 0}, {3, 0}}));
    int ticks = 3;
    // The 1000-tick bound ends the loop if the timer never turns off.
    while (form->scrollingTextTimer.Enabled() && ticks < 1000) {
        form->scrollingTextTimerTimer();
        ++ticks;
    }
    EXPECT_EQ(form->RevealHeight(), h);
    EXPECT_EQ(form->ScrollOffset() + form->RevealHeight(), textHeight);  // stopped when S + R reached the height
    // Trace: reveal grows by one per tick until it reaches the window height h on tick h, which
    // also scrolls by one; each later tick scrolls one more, so S + R reaches the text height T
    // after T - 1 ticks, e.g. T = 50 stops after 49 ticks.
    EXPECT_EQ(ticks, textHeight - 1);  // the tick that fills the window also scrolls
    // Scrolled out: the window shows the background only.
    EXPECT_EQ(DistinctColors(form->scrollingTextImage->Picture.Image()), std::vector<int>{startscreens::StartBackground});
}

TEST_F(StartFormTest, TheRisingTextShowsInTheWindow)
{
    // One long line of wide letters makes sure drawn text covers part of the window after 20
    // ticks.
    writeText("scenarios/start_text.hvx", "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW\n@\n");
    auto form = open();
    for (int i = 0; i < 20; ++i)
        form->scrollingTextTimerTimer();
    const std::vector<int> colours = DistinctColors(form->scrollingTextImage->Picture.Image());
    EXPECT_GT(colours.size(), 1u);
    const Control& window = *form->scrollingTextImage;
    // The back buffer's copy of the window's rectangle holds the same set of colours, so the
    // window's picture is painted into the back buffer at its place.
    EXPECT_EQ(DistinctColors(form->backBuffer.Image().copy(window.Left, window.Top, window.Width, window.Height)),
              colours);
}

TEST_F(StartFormTest, TheOptionsResultsAct)
{
    // Each case: the result the options sub-screen returns, the modal result expected after it,
    // the log and the prompts.
    const struct {
        int result;
        int modal;
        EventLog log;
        std::vector<std::string> prompts;
    } cases[] = {
        {1, 0, {"options"}, {}},
        // Without a game Save Game says so and saves nothing.
        {5, 0, {"options"}, {"show: There is no game to save."}},
        {2, 2, {"options"}, {}},
        {3, 1, {"options", "scenario selection"}, {}},
        {4, 0, {"options", "play drum_roll_heavy.wav loop", "load"}, {}},
        {8, 0, {"options", "highscores", "play drum_roll_heavy.wav loop"}, {}},
    };
    // Result 1 does nothing more, 5 without a game only says so, 2 closes with modal 2, 3 runs the
    // scenario selection and closes with 1, 4 restarts the drum roll before loading, and 8 opens
    // the high scores then restarts the drum roll.
    for (const auto& c : cases) {
        auto form = open();
        sound.log->clear();
        prompts.log.clear();
        subScreenResult = c.result;
        form->optionsButtonClick();
        EXPECT_EQ(form->modalResult(), c.modal) << "result " << c.result;
        EXPECT_EQ(*sound.log, c.log) << "result " << c.result;
        EXPECT_EQ(prompts.log, c.prompts) << "result " << c.result;
    }
}

TEST_F(StartFormTest, CommandsAndKeys)
{
    // Each case: the action, what the scenario selection returns, whether the load succeeds, and
    // the expected modal result and log.
    const struct {
        const char* name;
        std::function<void(TstartForm&)> act;
        int scenario;
        bool loadedGame;
        int modal;
        EventLog log;
    } cases[] = {
        {"space", [](TstartForm& f) { startscreens::Key(f, Qt::Key_Space, " "); }, 1, false, 1, {"scenario selection"}},
        {"space, cancelled", [](TstartForm& f) { startscreens::Key(f, Qt::Key_Space, " "); }, 2, false, 0, {"scenario selection"}},
        {"e", [](TstartForm& f) { startscreens::Key(f, Qt::Key_E, "e"); }, 1, false, 0, {"evolve"}},
        {"E", [](TstartForm& f) { startscreens::Key(f, Qt::Key_E, "E", Qt::ShiftModifier); }, 1, false, 0, {}},
        {"load, none", [](TstartForm& f) { f.loadGameButtonClick(); }, 1, false, 0,
         {"play drum_roll_heavy.wav loop", "load"}},
        {"load, loaded", [](TstartForm& f) { f.loadGameButtonClick(); }, 1, true, 4,
         {"play drum_roll_heavy.wav loop", "load"}},
        {"about", [](TstartForm& f) { f.aboutButtonClick(); }, 1, false, 0,
         {"about", "play drum_roll_heavy.wav loop"}},
        {"exit", [](TstartForm& f) { f.exitButtonClick(); }, 1, false, 2, {}},
        {"help", [](TstartForm& f) { f.helpButtonClick(); }, 1, false, 0, {"help ''"}},
    };
    // Space closes with 1 only when the selection returns 1; lowercase e opens evolve while
    // Shift+E does nothing; a successful load closes with 4; exit closes with 2 without logging;
    // help asks for the empty topic.
    for (const auto& c : cases) {
        scenarioResult = c.scenario;
        loaded = c.loadedGame;
        auto form = open();
        sound.log->clear();
        c.act(*form);
        EXPECT_EQ(form->modalResult(), c.modal) << c.name;
        EXPECT_EQ(*sound.log, c.log) << c.name;
    }
}

TEST_F(StartFormTest, AClickedIconPlaysTheClickThenRunsAndTheDrumRollComesBack)
{
    // With a click sound file present, the click plays first, before the high scores sub-screen
    // and the drum roll that follows it.
    root.WriteWav("sounds/mouse_click.wav", 10);
    auto form = open();
    sound.log->clear();
    startscreens::Click(*form, startscreens::Centre(*form->highscoresButton));
    EXPECT_EQ(*sound.log, (EventLog{"play mouse_click.wav", "highscores", "play drum_roll_heavy.wav loop"}));
}

TEST_F(StartFormTest, UpdateAndContactPages)
{
    auto form = open();
    const std::string question =
        "ask: You will now go to the Veltrane updates page through your default web-browser. It will display the "
        "latest program version, and allow you to download the latest install file to update your program. Your "
        "current version is Quorvane 1.3.0.";
    // Declining the update question opens no page but still restarts the drum roll.
    prompts.answer = false;
    sound.log->clear();
    form->UpdateButtonClick();
    EXPECT_EQ(prompts.log, std::vector<std::string>{question});
    EXPECT_TRUE(browser.opened.empty());
    EXPECT_EQ(*sound.log, EventLog{"play drum_roll_heavy.wav loop"});

    prompts.log.clear();
    // Accepting shows a reminder and opens the updates page address.
    prompts.answer = true;
    form->UpdateButtonClick();
    EXPECT_EQ(prompts.log,
              (std::vector<std::string>{question, "show: Make sure to close Quorvane before installing a new version."}));
    EXPECT_EQ(browser.opened, std::vector<std::string>{maker::PageAddress(maker::UpdatesPage)});

    prompts.log.clear();
    browser.opened.clear();
    // The contact picture only informs, with no question, then opens the contact page.
    startscreens::Click(*form, startscreens::Centre(*form->ContactImage));
    EXPECT_EQ(prompts.log,
              std::vector<std::string>{
                  "show: You will now go to the Veltrane contact web-page through your default web-browser."});
    EXPECT_EQ(browser.opened, std::vector<std::string>{maker::PageAddress(maker::ContactPage)});
}

TEST_F(StartFormTest, PlacementByDesktopSize)
{
    {
        // A desktop the screen's own size makes it open maximized with no window mask.
        auto form = open();
        EXPECT_TRUE(form->windowState() & Qt::WindowMaximized);
        EXPECT_TRUE(form->mask().isEmpty());
    }
    platform::SetDesktopSizeOverride(QSize(1280, 1024));
    auto form = open();
    EXPECT_FALSE(form->windowState() & Qt::WindowMaximized);
    // On 1280 by 1024 this matches centring an 800 by 600 screen: (1280 - 800) / 2 = 240 and (1024
    // - 600) / 2 = 212; a mask then shapes the window.
    EXPECT_EQ(form->pos(), QPoint(240, 212));
    EXPECT_FALSE(form->mask().isEmpty());
    EXPECT_EQ(form->versionLabel->Caption(), "Quorvane - Version 1.3.0");
    // The version label ends 40 pixels from the screen's right edge, and the contact picture takes
    // its label's left edge and width.
    EXPECT_EQ(form->versionLabel->Left + form->versionLabel->Width, 800 - 40);
    EXPECT_EQ(form->ContactImage->Left, form->ContactLabel->Left);
    EXPECT_EQ(form->ContactImage->Width, form->ContactLabel->Width);
}

TEST_F(StartFormTest, TheFontSizeWarningOnlyOnTheFirstStart)
{
    const struct {
        int dpi;
        bool first;
        const char* message;
    } cases[] = {
        {96, true, nullptr},
        {120, false, nullptr},
        {120, true, "show: Your system font setting is Large, and text might not display properly. See the Help file, "
                    "under Troubleshooting."},
        {144, true, "show: Your system font setting is not Small (normal), and text might not display properly. See "
                    "the Help file, under Troubleshooting."},
    };
    // 96 DPI never warns, 120 warns only on the first start and names the setting Large, and 144
    // gets the general warning.
    for (const auto& c : cases) {
        platform::SetLogicalDpiOverride(c.dpi);
        firstStart = c.first;
        prompts.log.clear();
        // The check runs while the screen is created.
        auto form = open(false);
        form->EnsureCreated();
        EXPECT_EQ(prompts.log, c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{}) << c.dpi;
    }
    // Zero clears the DPI override for later tests.
    platform::SetLogicalDpiOverride(0);
}

TEST_F(StartFormTest, IconsPaintAtTheirPlacesInTheHoveredOrPlainPicture)
{
    auto form = open();
    // Unhovered, every icon's centre shows the plain picture's colour.
    for (Control* button : form->iconButtons) {
        const QPoint at = startscreens::Centre(*button);
        EXPECT_EQ(form->backBuffer.Pixel(at.x(), at.y()), startscreens::IconOff) << button->Name;
    }
    const QPoint over = startscreens::Centre(*form->aboutButton);
    QMouseEvent move(QEvent::MouseMove, over, form->mapToGlobal(over), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    // Moving the mouse over About repaints that icon from the hovered picture while others stay
    // plain.
    QApplication::sendEvent(form.get(), &move);
    EXPECT_EQ(form->backBuffer.Pixel(over.x(), over.y()), startscreens::IconOn);
    const QPoint other = startscreens::Centre(*form->newGameButton);
    EXPECT_EQ(form->backBuffer.Pixel(other.x(), other.y()), startscreens::IconOff);
    // No two commands overlap.
    for (const Control* a : form->iconButtons)
        for (const Control* b : form->iconButtons)
            if (a != b) {
                // Each pair is checked in both orders; any overlap is reported with both button
                // names.
                EXPECT_FALSE(QRect(a->Left, a->Top, a->Width, a->Height).intersects(QRect(b->Left, b->Top, b->Width, b->Height)))
                    << a->Name << " " << b->Name;
            }
}
