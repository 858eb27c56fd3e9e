/*
 * Tests the options screen and the options file's reader and writer. The fixture gives the screen
 * a temporary data root with an options folder, a host holding the program switches with sound
 * off, and scripted prompts that log each message or question and give a set answer. Single-screen
 * tests reuse the shown fixture screen, while tests with several cases build a form per case. The
 * file is five comment-and-value pairs; only Done writes it, and Done then copies the boxes into
 * the host even when the write fails.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <filesystem>
#include <sys/stat.h>

#include "screens/setup/OptionsForm.h"
#include "screens/setup/StartScreensSupport.h"
#include "util/TextLines.h"

class OptionsFormTest : public ::testing::Test {
protected:
    OptionsFormTest()
    {
        platform::SetDesktopSizeOverride(QSize(800, 600));
        startscreens::WriteArtwork(root);
        std::filesystem::create_directories(root.Path() + "/options");
        screen.prompts = prompts.Prompts();
        host.soundOn = false;
        screen.showForm();
    }
    ~OptionsFormTest() override { platform::SetDesktopSizeOverride(std::nullopt); }
    // Reads back the file that Done writes, so a test can compare its lines.
    StringList written() const { return LoadTextFile(root.Path() + "/options/options.hvx"); }

    ScopedDataRoot root;
    ScopedRecordingSound sound;
    OptionsHost host;
    startscreens::ScriptedPrompts prompts;
    // Declared last, so the host and prompts it uses are built before it; the host fills both of
    // its first two parameters.
    ToptionsForm screen{host, host, nullptr};
};

TEST_F(OptionsFormTest, DoneWritesTheTenLinesAndCopiesTheSwitches)
{
    const struct {
        ProgramOptions before;
        bool sound, hover, changes, autosave;
        StringList lines;
        ProgramOptions after;
    } cases[] = {
        {{2, 1, 0, false, true}, true, false, true, true,
         {"// sound", "1", "// hoverhelp", "0", "// show percentages", "1", "// autosave", "1", "// online help", "1"},
         {1, 0, 1, true, true}},
        {{1, 1, 1, true, false}, false, true, false, false,
         {"// sound", "0", "// hoverhelp", "1", "// show percentages", "0", "// autosave", "0", "// online help", "0"},
         {0, 1, 0, false, false}},
    };
    // Case one: sound 2 shows as checked and is written as 1, and online help, whose box stays
    // hidden, keeps the host's true and is written as 1. Case two flips each box the other way,
    // and the hidden online help keeps false.
    for (const auto& c : cases) {
        host.options = c.before;
        OptionsHost& h = host;
        ToptionsForm form(h, h, nullptr);
        form.prompts = prompts.Prompts();
        form.showForm();
        // The boxes start from the owner's switches; "2" counts as on.
        EXPECT_EQ(form.soundCheckBox->isChecked(), c.before.soundOn != 0);
        EXPECT_EQ(form.OnlineHelpCheckBox->isChecked(), c.before.onlineHelpOn);
        EXPECT_FALSE(form.OnlineHelpCheckBox->isVisible());
        form.soundCheckBox->setChecked(c.sound);
        form.hoverHelpCheckBox->setChecked(c.hover);
        form.showPercentageChangesCheckBox->setChecked(c.changes);
        form.AutoSaveCheckBox->setChecked(c.autosave);
        form.doneImageClick();
        EXPECT_EQ(form.modalResult(), ToptionsForm::Done);
        EXPECT_EQ(written(), c.lines);
        EXPECT_EQ(host.options, c.after);
    }
    // Default switches write sound and hover help on and the other three off.
    EXPECT_EQ(OptionsFileLines(ProgramOptions{}),
              (StringList{"// sound", "1", "// hoverhelp", "1", "// show percentages", "0", "// autosave", "0",
                          "// online help", "0"}));
    // Setting the show-changes box with setChecked raised no prompt in either case, unlike the
    // click in the map note test.
    EXPECT_TRUE(prompts.log.empty());
}

TEST_F(OptionsFormTest, AFailedWriteSaysSoAndTheSwitchesStillApply)
{
    // Removing the options folder makes the write fail.
    std::filesystem::remove_all(root.Path() + "/options");
    screen.soundCheckBox->setChecked(false);
    screen.doneImageClick();
    EXPECT_EQ(prompts.log, std::vector<std::string>{"show: Error writing to file."});
    // The message comes first, yet the unchecked sound box still reaches the host as 0 and Done
    // still closes the screen.
    EXPECT_EQ(host.options.soundOn, 0);
    EXPECT_EQ(screen.modalResult(), ToptionsForm::Done);
}

// A read-only options file is not replaced: the message, the old file as it was (its text and its
// mode), and the switches for this run.
TEST_F(OptionsFormTest, AReadOnlyFileIsKeptAndTheFailureSaid)
{
    const std::string file = root.Path() + "/options/options.hvx";
    WriteOptionsFile(ProgramOptions{});
    const StringList before = written();
    // Mode 0444 makes the file read-only for everyone; the assertion stops the test if chmod
    // fails, since the checks below would mean nothing then.
    ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
    screen.soundCheckBox->setChecked(false);
    screen.AutoSaveCheckBox->setChecked(true);
    screen.doneImageClick();
    EXPECT_EQ(prompts.log, std::vector<std::string>{"show: Error writing to file."});
    // The text is as it was before Done, so the file was neither truncated nor replaced, and the
    // mode check below shows its read-only bits were kept.
    EXPECT_EQ(written(), before);
    EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                  std::filesystem::perms::others_read);
    // The unchecked sound and checked autosave still apply for this run.
    EXPECT_EQ(host.options.soundOn, 0);
    EXPECT_TRUE(host.options.autoSaveOn);
    EXPECT_EQ(screen.modalResult(), ToptionsForm::Done);
}

TEST_F(OptionsFormTest, CommandsEndTheScreenWithTheirResultAndRefusedQuestionsKeepItOpen)
{
    // Quit and New game ask first and give 0, leaving the screen open, when refused, and 2 or 3
    // when confirmed; Load, Save and High scores end with 4, 5 and 8 without a question.
    const struct {
        // A pointer to the form's button member, so one loop can click each command at its centre.
        Control* ToptionsForm::*button;
        bool answer;
        int result;
        const char* question;
    } cases[] = {
        {&ToptionsForm::quitButton, false, 0, "ask: Are you sure you want to quit?"},
        {&ToptionsForm::quitButton, true, 2, "ask: Are you sure you want to quit?"},
        {&ToptionsForm::newGameButton, false, 0, "ask: Are you sure you want to start a new game?"},
        {&ToptionsForm::newGameButton, true, 3, "ask: Are you sure you want to start a new game?"},
        {&ToptionsForm::loadGameButton, false, 4, nullptr},
        {&ToptionsForm::saveGameButton, false, 5, nullptr},
        {&ToptionsForm::highscoresButton, false, 8, nullptr},
    };
    // A new form per case, since a command ends the screen; the log is cleared after showForm so
    // only the click's question is compared.
    for (const auto& c : cases) {
        ToptionsForm form(host, host, nullptr);
        form.prompts = prompts.Prompts();
        form.showForm();
        prompts.log.clear();
        prompts.answer = c.answer;
        startscreens::Click(form, startscreens::Centre(*(form.*c.button)));
        EXPECT_EQ(form.modalResult(), c.result);
        EXPECT_EQ(prompts.log, c.question ? std::vector<std::string>{c.question} : std::vector<std::string>{});
    }
    // None of the commands wrote the options file.
    EXPECT_FALSE(std::filesystem::exists(root.Path() + "/options/options.hvx"));  // only Done writes
}

TEST_F(OptionsFormTest, TheMapNoteAppearsOnlyWhenShowChangesBecomesChecked)
{
    // Starting unchecked makes the click below a change to checked.
    screen.showPercentageChangesCheckBox->setChecked(false);
    screen.showPercentageChangesCheckBox->click();  // now checked
    ASSERT_EQ(prompts.log.size(), 1u);
    EXPECT_EQ(prompts.log[0],
              "show: Your change in percentage will be displayed on the regions on the main map. Note these will only "
              "be displayed after the second poll in the game has been taken.");
    // Unchecking shows nothing, so the log keeps its one entry.
    screen.showPercentageChangesCheckBox->click();  // unchecked again
    EXPECT_EQ(prompts.log.size(), 1u);
}

TEST_F(OptionsFormTest, TheIconsAndDonePaintInsideTheScreen)
{
    screen.PaintScreen();
    // A point 50 pixels left of the quit button's centre falls on its icon, which paints as
    // IconOff until the pointer is over the button.
    const QPoint at = startscreens::Centre(*screen.quitButton) + QPoint(-50, 0);
    EXPECT_EQ(screen.backBuffer.Pixel(at.x(), at.y()), startscreens::IconOff);
    // Done's right edge sits 20 pixels in from the form's right edge.
    EXPECT_EQ(screen.doneImage->Left + screen.doneImage->Width, ToptionsForm::FormWidth - 20);
    EXPECT_EQ(screen.backBuffer.Pixel(screen.doneImage->Left + 5, screen.doneImage->Top + 5), startscreens::DonePicture);
    const QPoint move = startscreens::Centre(*screen.quitButton);
    // A move with no button held over the quit button repaints its icon as IconOn.
    QMouseEvent event(QEvent::MouseMove, move, screen.mapToGlobal(move), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&screen, &event);
    EXPECT_EQ(screen.backBuffer.Pixel(at.x(), at.y()), startscreens::IconOn);
}

// The reader over the lines the writer makes, and over hand-edited files.
TEST(OptionsFile, TheReaderTakesTheValuesInOrderOverTheCurrentSwitches)
{
    // Switches other than the initial ones, so that kept and switched-off values show.
    const ProgramOptions current{0, 0, 1, true, true};
    // The first three switches keep their current values when their lines are missing, while a
    // missing autosave or online help line turns it off; a malformed value keeps its current
    // switch whichever it is. Example: {"1"} over current {0,0,1,true,true} gives sound 1, hover 0
    // and changes 1 kept, autosave and online help false.
    const struct {
        const char* name;
        StringList lines;
        ProgramOptions read;
    } cases[] = {
        {"three values: autosave and online help off", {"1", "1", "0"}, {1, 1, 0, false, false}},
        {"four values", {"1", "0", "0", "1"}, {1, 0, 0, true, false}},
        {"comments and blanks anywhere", {"  // sound", "", "1", "// x", "1", "   ", "0", "0", "// end", "1"},
         {1, 1, 0, false, true}},
        {"2 counts as on", {"2", "2", "2", "2", "2"}, {1, 1, 1, true, true}},
        {"too few values keep the first switches", {"1"}, {1, 0, 1, false, false}},
        {"a malformed value keeps its switch", {"1", "yes", "1.5", "x", "1"}, {1, 0, 1, true, true}},
        {"values after the fifth are ignored", {"0", "0", "0", "0", "0", "1"}, {0, 0, 0, false, false}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadOptionsLines(c.lines, current), c.read) << c.name;

    // What the writer writes reads back as the same switches, "2" written back as "1".
    for (const ProgramOptions& options :
         {ProgramOptions{}, ProgramOptions{0, 0, 1, true, false}, ProgramOptions{2, 2, 2, true, true}}) {
        // Any nonzero int switch becomes 1, as the writer writes it.
        const ProgramOptions normalised{options.soundOn != 0, options.hoverHelpOn != 0, options.showChangesOnMap != 0,
                                        options.autoSaveOn, options.onlineHelpOn};
        EXPECT_EQ(ReadOptionsLines(OptionsFileLines(options), current), normalised);
    }
}

TEST(OptionsFile, TheFileInTheProgramFolderIsReadAndAMissingOneKeepsTheSwitches)
{
    ScopedDataRoot root;
    const ProgramOptions current{0, 1, 1, true, false};
    // Before the options folder exists there is no file, so the current switches come back
    // unchanged.
    EXPECT_EQ(ReadOptionsFile(current), current);
    std::filesystem::create_directories(root.Path() + "/options");
    WriteOptionsFile({1, 0, 0, false, true});
    EXPECT_EQ(ReadOptionsFile(current), (ProgramOptions{1, 0, 0, false, true}));

    // A file far past any real size is not read: the switches stay as they are.
    std::filesystem::resize_file(root.Path() + "/options/options.hvx", kSmallTextFileLimit + 1);
    EXPECT_EQ(ReadOptionsFile(current), current);
}
