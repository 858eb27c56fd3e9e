// The verdict screen shown offscreen: the scale of words for the best and the worst grade, the
// texts and the cheer with and without the government, and the picture's place by its width.

#include <gtest/gtest.h>

#include <string>

#include "platform/Dialogs.h"
#include "platform/ScreenTestSupport.h"
#include "platform/TestColors.h"
#include "screens/DemoScreen.h"
#include "screens/night/WinnerForm.h"

namespace {

constexpr TColor Aqua = 0xFFFF00;

class WinnerFormTest : public ::testing::Test {
protected:
    WinnerFormTest()
    {
        platform::SetDesktopSizeOverride(QSize(800, 600));
        root.WriteWav("sounds/cheer.wav", 100);
        root.WriteWav("sounds/form_close.wav", 100);
    }
    ~WinnerFormTest() override { platform::SetDesktopSizeOverride(std::nullopt); }

    TwinnerForm::Setting setting(const std::string& prefix = "scenarios/mini/") const
    {
        return {"Chair", "Miniland", prefix};
    }
    void writeWinner(int width) const { root.WritePicture("scenarios/mini/winner.bmp", width, 60, 0x00C000); }

    ScopedDataRoot root;
    ScopedRecordingSound sound;
    DemoHost host;
};

}  // namespace

TEST_F(WinnerFormTest, BestGradeShowsEveryWordWithTheBestHighlighted)
{
    writeWinner(100);
    TwinnerForm form(host, nullptr, setting());
    form.SetResult(110, true, "Ann Alder", true);
    form.showForm();
    EXPECT_EQ(form.Grade(), 0);
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(form.ratingLabels[static_cast<size_t>(i)]->Hidden());
        EXPECT_EQ(form.ratingLabels[static_cast<size_t>(i)]->Font().color, i == 0 ? Aqua : Navy);
    }
    EXPECT_EQ(form.ratingLabels[0]->Caption(), "Glorious");
    EXPECT_EQ(form.ratingLabels[11]->Caption(), "Disasterous");
    // The navy box around the best word, in the back buffer.
    const Control& best = *form.ratingLabels[0];
    EXPECT_EQ(form.backBuffer.Pixel(best.Left - 30, best.Top + best.Height / 2), Navy);
    EXPECT_EQ(form.backBuffer.Pixel(best.Left - 60, best.Top + best.Height / 2), TwinnerForm::FormColor);

    EXPECT_EQ(form.Title(), "Victory!");
    EXPECT_EQ(form.descriptionLabel1->Caption(), "Ann Alder, you are the next Chair of Miniland.");
    EXPECT_EQ(form.descriptionLabel2->Caption(), "Rule well, Ms. Chair.");
    EXPECT_EQ(*sound.log, (EventLog{"play cheer.wav"}));
}

TEST_F(WinnerFormTest, WorstGradeShowsOnlyTheWorstWordAndOppositionHasNoCheer)
{
    writeWinner(100);
    TwinnerForm form(host, nullptr, setting());
    form.SetResult(0, false, "Bea Birch", false);
    form.showForm();
    EXPECT_EQ(form.Grade(), 11);
    for (int i = 0; i < 11; ++i)
        EXPECT_TRUE(form.ratingLabels[static_cast<size_t>(i)]->Hidden()) << i;
    EXPECT_FALSE(form.ratingLabels[11]->Hidden());
    EXPECT_EQ(form.ratingLabels[11]->Font().color, Aqua);
    EXPECT_EQ(form.Title(), "");
    EXPECT_EQ(form.descriptionLabel1->Caption(), "Bea Birch, your party will not be a part of the next government.");
    EXPECT_EQ(form.descriptionLabel2->Caption(), "");
    EXPECT_TRUE(sound.log->empty());
    // The middle grades show the words from the worst up to the grade.
    TwinnerForm middle(host, nullptr, setting());
    middle.SetResult(55, false, "Bea Birch", false);
    middle.showForm();
    EXPECT_EQ(middle.Grade(), 5);
    EXPECT_TRUE(middle.ratingLabels[4]->Hidden());
    EXPECT_FALSE(middle.ratingLabels[5]->Hidden());
    EXPECT_EQ(middle.ratingLabels[5]->Font().color, Aqua);
    EXPECT_EQ(middle.ratingLabels[6]->Font().color, Navy);
}

TEST_F(WinnerFormTest, WidePictureMovesLeftByHalfItsExtraWidth)
{
    writeWinner(100);
    TwinnerForm narrow(host, nullptr, setting());
    narrow.SetResult(50, false, "Bea Birch", false);
    narrow.showForm();
    writeWinner(188);
    TwinnerForm wide(host, nullptr, setting());
    wide.SetResult(50, false, "Bea Birch", false);
    wide.showForm();
    EXPECT_EQ(wide.image1->Width, 188);
    EXPECT_EQ(narrow.image1->Left - wide.image1->Left, 44);
    EXPECT_EQ(wide.pictureShape->Left, wide.image1->Left - 1);
    EXPECT_EQ(wide.pictureShape->Width, 190);
    // Centred in the space below the historians' sentence, above the last 30 pixels.
    const int below = wide.label2->Top + wide.label2->Height;
    EXPECT_EQ(wide.image1->Top, below + (TwinnerForm::FormHeight - 30 - below) / 2 - 30);
    EXPECT_EQ(wide.backBuffer.Pixel(wide.image1->Left + 5, wide.image1->Top + 5), 0x00C000);
}

TEST_F(WinnerFormTest, DoneClosesWithItsSound)
{
    writeWinner(100);
    TwinnerForm form(host, nullptr, setting());
    form.SetResult(50, false, "Bea Birch", false);
    form.showForm();
    form.doneImage->OnClick(form.doneImage);
    EXPECT_EQ(*sound.log, (EventLog{"play form_close.wav"}));
}
