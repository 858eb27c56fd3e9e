/*
 * Tests the high-score dialog offscreen against a temporary data root, plus the Done pictures of
 * it and two other setup dialogs. open() builds a ThighscoresForm with scripted prompts and sends
 * its system messages to the fixture's list before showing it. shownRows reports which table rows
 * are visible, numbered from 1. Scores come either from a separate form's AddHighScore in its own
 * block, whose additions a later form reads back, or from the score file written directly with
 * nine lines per slot.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "screens/setup/AboutForm.h"
#include "screens/setup/HighscoresForm.h"
#include "screens/setup/OptionsForm.h"
#include "screens/setup/StartScreensSupport.h"
#include "util/TextLines.h"

class HighscoresFormTest : public ::testing::Test {
protected:
    HighscoresFormTest()
    {
        platform::SetDesktopSizeOverride(QSize(800, 600));
        startscreens::WriteArtwork(root);
    }
    ~HighscoresFormTest() override { platform::SetDesktopSizeOverride(std::nullopt); }

    // The prompts and the message hook are set before showForm, so anything showing the table asks
    // or reports is caught by the fixture.
    std::unique_ptr<ThighscoresForm> open()
    {
        auto form = std::make_unique<ThighscoresForm>(host, nullptr);
        form->prompts = prompts.Prompts();
        form->table.ShowSystemMessage = [this](const std::string&, const std::string& text) { messages.push_back(text); };
        form->showForm();
        return form;
    }
    // A row counts as shown when its name label is visible, and it is reported 1-based to match
    // the table's own numbering.
    std::vector<int> shownRows(const ThighscoresForm& form) const
    {
        std::vector<int> rows;
        for (int i = 0; i < ThighscoresForm::Rows; ++i)
            if (!form.playerNameLabels[i]->Hidden())
                rows.push_back(i + 1);
        return rows;
    }

    ScopedDataRoot root;
    ScopedRecordingSound sound;
    OptionsHost host;
    startscreens::ScriptedPrompts prompts;
    std::vector<std::string> messages;
};

TEST_F(HighscoresFormTest, AFreshInstallationShowsOnlyNoHighScoresYet)
{
    auto form = open();
    // Opening on a fresh root creates the score file and reports no message.
    EXPECT_TRUE(std::filesystem::exists(root.Path() + "/highscore.hvx"));
    EXPECT_FALSE(form->noHighscoresYetLabel->Hidden());
    EXPECT_TRUE(shownRows(*form).empty());
    EXPECT_TRUE(messages.empty());

    // Reset is not offered while the best score is "0".
    form->clearImageClick();
    EXPECT_TRUE(prompts.log.empty());
}

TEST_F(HighscoresFormTest, ElectionNightsResultShowsInRowOneWithItsTexts)
{
    {
        // The block ends this form's life before open() reads the table back.
        ThighscoresForm night(host, nullptr);
        // Score 95, 301 of 500 seats, 47% popularity and a portrait path.
        night.AddHighScore(95, "Ada Quill", 301, 500, 47, "graphics/highscores/none.bmp");
    }
    auto form = open();
    EXPECT_TRUE(form->noHighscoresYetLabel->Hidden());
    EXPECT_EQ(shownRows(*form), std::vector<int>{1});
    EXPECT_EQ(form->playerNameLabels[0]->Caption(), "Ada Quill the Phenomenal");
    EXPECT_EQ(form->scoreLabels[0]->Caption(), "95");
    EXPECT_EQ(form->electoralTextLabels[0]->Caption(), "Seats: 301/500");
    EXPECT_EQ(form->popularityTextLabels[0]->Caption(), "Popularity: 47%");
    // The score value sits 9 pixels right of the end of its "Score:" text.
    EXPECT_EQ(form->scoreLabels[0]->Left,
              form->scoreTextLabels[0]->Left + form->scoreTextLabels[0]->Width + 9);

    // Reset asks, and on Yes brings back the table of past winners.
    prompts.answer = false;
    form->clearImageClick();
    EXPECT_EQ(prompts.log, std::vector<std::string>{"ask: Are you sure you want to reset the High Scores?"});
    EXPECT_EQ(shownRows(*form), std::vector<int>{1});
    prompts.answer = true;
    form->clearImageClick();
    // After Yes no row shows and the no-high-scores label returns.
    EXPECT_TRUE(shownRows(*form).empty());
    EXPECT_FALSE(form->noHighscoresYetLabel->Hidden());
}

TEST_F(HighscoresFormTest, AFreeSlotShowsEmptyAndValuelessTexts)
{
    // Each slot is nine lines whose first is "1" for a used slot and "0" for a free one; only slot
    // 0 is used here.
    StringList lines;
    for (int slot = 0; slot < 10; ++slot) {
        const bool used = slot == 0;
        for (const std::string& line : {std::string(used ? "1" : "0"), std::string(used ? "Winner" : ""),
                                        std::string(""), std::string(used ? "80" : ""), std::string(used ? "10" : ""),
                                        std::string(used ? "55" : ""), std::string(used ? "20" : ""), std::string("0"),
                                        std::string("0")})
            lines.push_back(line);
    }
    SaveTextFile(root.Path() + "/highscore.hvx", lines);
    auto form = open();
    // A file holding ten slots shows all ten rows, free ones included.
    EXPECT_EQ(shownRows(*form).size(), 10u);
    // A free slot's name reads "empty" and its values are blank, leaving only the fixed words of
    // each text.
    EXPECT_EQ(form->playerNameLabels[1]->Caption(), "empty");
    EXPECT_EQ(form->scoreLabels[1]->Caption(), "");
    EXPECT_EQ(form->scoreTextLabels[1]->Caption(), "Score:");
    EXPECT_EQ(form->electoralTextLabels[1]->Caption(), "Seats: /");
    EXPECT_EQ(form->popularityTextLabels[1]->Caption(), "Popularity: %");
    EXPECT_EQ(form->numberLabels[9]->Caption(), "10.");
}

TEST_F(HighscoresFormTest, RowsPaintTheirTextsAndPortraitsWhereTheLayoutPutsThem)
{
    // A 34 by 42 portrait in a colour the test can find again in the back buffer.
    root.WritePicture("graphics/highscores/ada.bmp", 34, 42, 0x00FFFF);
    {
        ThighscoresForm night(host, nullptr);
        // The path is written with backslashes, yet the portrait below still shows its colour.
        night.AddHighScore(120, "Ada", 3, 5, 60, "graphics\\highscores\\ada.bmp");
        night.AddHighScore(50, "Bo", 1, 5, 20, "../outside.bmp");
    }
    auto form = open();
    ASSERT_EQ(shownRows(*form), (std::vector<int>{1, 2}));
    const Control& portrait = *form->portraitImages[0];
    EXPECT_EQ(form->backBuffer.Pixel(portrait.Left + 10, portrait.Top + 10), 0x00FFFF);
    EXPECT_EQ(form->portraitImages[1]->Picture.Width(), 0);  // a path leaving the folder shows nothing

    // Each shown label's text lies inside its row, and rows do not overlap.
    for (int row = 0; row < 2; ++row) {
        const Control& name = *form->playerNameLabels[row];
        // Each row is taken to span 43 pixels down from its portrait's top.
        const int rowTop = form->portraitImages[row]->Top;
        EXPECT_GE(name.Top, rowTop);
        EXPECT_LE(form->popularityTextLabels[row]->Top + form->popularityTextLabels[row]->Height, rowTop + 43);
        // White pixels inside the name label's area show that its text was painted there.
        const std::vector<int> colours = DistinctColors(
            form->backBuffer.Image().copy(name.Left, name.Top, name.Width, name.Height));
        EXPECT_NE(std::find(colours.begin(), colours.end(), 0xFFFFFF), colours.end()) << "row " << row + 1;
    }
}

// The dialogs' Done pictures reach down past the title band and left into the part of it that
// drags the window. A press there is the picture's: no drag begins and the release closes.
TEST_F(HighscoresFormTest, APressOnADialogsDoneInTheTitleBandClosesItWithoutADrag)
{
    // Each entry builds a dialog and hands back its Done picture through the reference;
    // EnsureCreated runs first so that control exists before the form is shown.
    struct Dialog {
        const char* name;
        std::function<std::unique_ptr<PaintedScreen>(Control*&)> make;
    };
    const Dialog dialogs[] = {
        {"high scores",
         [this](Control*& done) {
             auto form = std::make_unique<ThighscoresForm>(host, nullptr);
             form->prompts = prompts.Prompts();
             form->EnsureCreated();
             done = form->doneImage;
             return form;
         }},
        {"options",
         [this](Control*& done) {
             auto form = std::make_unique<ToptionsForm>(host, host, nullptr);
             form->prompts = prompts.Prompts();
             form->EnsureCreated();
             done = form->doneImage;
             return form;
         }},
        {"about",
         [this](Control*& done) {
             auto form = std::make_unique<TaboutForm>(host, nullptr);
             form->EnsureCreated();
             done = form->doneImage;
             return form;
         }},
    };
    for (const Dialog& dialog : dialogs) {
        SCOPED_TRACE(dialog.name);
        Control* done = nullptr;
        auto form = dialog.make(done);
        form->showForm();
        // The press lands three pixels inside Done's top-left corner.
        const QPoint at(done->Left + 3, done->Top + 3);
        // These two assertions pin the press above y 37 and left of width − 44, so the test fails
        // outright if a layout change moves Done out of the region it is meant to probe.
        ASSERT_LT(at.y(), 37);
        ASSERT_LT(at.x(), form->width() - 20 - 24) << "where a press on the bare band would drag";
        const QPoint before = form->pos();
        // The press has the left button held, and the release at the same point has none; both are
        // sent straight to the form.
        QMouseEvent press(QEvent::MouseButtonPress, at, form->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(form.get(), &press);
        EXPECT_FALSE(host.drag.Dragging());
        QMouseEvent release(QEvent::MouseButtonRelease, at, form->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(form.get(), &release);
        // The release closes with result 1, and the window has not moved.
        EXPECT_EQ(form->modalResult(), 1);
        EXPECT_EQ(form->pos(), before);
    }
}
