// The scenario backgrounds that a screen shows as a picture of their own, rather than behind its
// own drawing, must show what they stand for and not only the backdrop pattern under them.

#include <gtest/gtest.h>

#include <string>

#include "ScenarioGenerator.h"
#include "util/Bitmap.h"

TEST(ScenarioPictures, PicturesShownOnTheirOwnAreMoreThanTheirBackdrop) {
    // The verdict screen's picture, whether or not the player governs.
    const char* const shownOnTheirOwn[] = {"winner.bmp"};
    const std::string folder = std::string(QUORVANE_GAME_DIR) + "/graphics/scenario-specific/default/";
    const auto& table = ScenarioBackgrounds();
    for (const char* name : shownOnTheirOwn) {
        int row = 0;
        while (row < static_cast<int>(table.size()) && table[static_cast<std::size_t>(row)].name != std::string(name))
            ++row;
        ASSERT_LT(row, static_cast<int>(table.size())) << name;
        const Bitmap picture = Bitmap::LoadFromFile(folder + name);
        const Bitmap backdrop = BackgroundBackdrop(picture.Width(), picture.Height(), row);
        int drawn = 0;
        for (int y = 0; y < picture.Height(); ++y)
            for (int x = 0; x < picture.Width(); ++x) drawn += picture.GetPixel(x, y) != backdrop.GetPixel(x, y);
        EXPECT_GE(3 * drawn, picture.Width() * picture.Height()) << name << " is little more than its backdrop";
    }
}
