/*
 * Checks the main screen's graphics helper: loading named pictures from the data folder into a
 * fixed-size image list, and placing controls on a form. A smaller picture keeps its top-left
 * placement and is padded with its top-left colour, while a larger one is cropped. A missing
 * picture raises an error that names the file. Each test builds its pictures under a scoped data
 * root and checks single pixels and positions.
 */
#include <gtest/gtest.h>

#include "platform/drawing/Bitmap.h"
#include "platform/Form.h"
#include "platform/drawing/ImageList.h"
#include "platform/ScreenTestSupport.h"
#include "platform/TestColors.h"
#include "screens/toolkit/Control.h"
#include "screens/main/MainGraphics.h"
#include "util/Bitmap.h"
#include "util/Errors.h"

namespace {

// A 4 by 3 picture: magenta key in the top-left corner, red elsewhere, a green bottom-right.
void writeSample(const ScopedDataRoot& root, const std::string& relative)
{
    ::Bitmap picture(4, 3, Red);
    picture.SetPixel(0, 0, Key);
    picture.SetPixel(3, 2, Green);
    // The file goes under the scoped root, at the same relative path that LoadImageList is given
    // below.
    picture.SaveToFile(root.Path() + "/" + relative);
}
}  // namespace

TEST(MainGraphicsLoadImageList, PadsSmallerAndCropsLargerPictures)
{
    ScopedDataRoot root;
    root.WritePicture("graphics/general/english/demo/tiny-on.bmp", 1, 1, Key);
    writeSample(root, "graphics/general/english/demo/ok-on.bmp");
    MainGraphics graphics(nullptr);

    platform::ImageList padded(6, 5);
    // Each file name is built as folder + name + suffix, so "ok" reads ok-on.bmp. The 1 by 1
    // "tiny" picture is padded to 6 by 5 as well. Passing true gives masked entries, as IsMasked
    // checks.
    EXPECT_TRUE(graphics.LoadImageList(padded, 6, 5, {"ok", "tiny"}, "graphics/general/english/demo/", true, "-on.bmp"));
    ASSERT_EQ(padded.Count(), 2);
    platform::Bitmap picture;
    ASSERT_TRUE(padded.GetBitmap(0, picture));
    EXPECT_EQ(picture.Width(), 6);
    EXPECT_EQ(picture.Height(), 5);
    EXPECT_EQ(picture.Pixel(0, 0), Key);
    EXPECT_EQ(picture.Pixel(3, 2), Green);  // the picture stays in the top-left corner
    // The 4 by 3 picture ends at column 3 and row 2, so (5, 4) lies in the padding on both axes.
    EXPECT_EQ(picture.Pixel(5, 4), Key);    // the new area takes the top-left colour
    EXPECT_EQ(picture.Pixel(4, 0), Key);
    EXPECT_EQ(picture.Pixel(0, 3), Key);
    EXPECT_TRUE(padded.IsMasked(0));

    platform::ImageList cropped(2, 2);
    // The 4 by 3 picture is cut to its top-left 2 by 2, which drops the green pixel at (3, 2);
    // false leaves the entry unmasked.
    graphics.LoadImageList(cropped, 2, 2, {"ok"}, "graphics/general/english/demo/", false, "-on.bmp");
    ASSERT_TRUE(cropped.GetBitmap(0, picture));
    EXPECT_EQ(picture.Width(), 2);
    EXPECT_EQ(picture.Height(), 2);
    EXPECT_EQ(picture.Pixel(0, 0), Key);
    EXPECT_EQ(picture.Pixel(1, 1), Red);
    EXPECT_FALSE(cropped.IsMasked(0));

    Control image(ControlKind::Image);
    // Index 1 is "tiny", a single key-coloured pixel padded to 6 by 5, so every pixel of the
    // control's picture is Key.
    graphics.SetImageFromList(image, padded, 1);
    EXPECT_EQ(image.Picture.Width(), 6);
    EXPECT_EQ(image.Picture.Pixel(5, 4), Key);
}

TEST(MainGraphicsLoadImageList, AMissingPictureNamesTheFile)
{
    ScopedDataRoot root;
    MainGraphics graphics(nullptr);
    platform::ImageList list(4, 4);
    try {
        // Nothing was written under this root, so the load throws; the message must carry the
        // built name gone-off.bmp.
        graphics.LoadImageList(list, 4, 4, {"gone"}, "graphics/general/english/demo/", true, "-off.bmp");
        FAIL() << "no error";
    } catch (const FileOpenError& error) {
        EXPECT_NE(std::string(error.what()).find("gone-off.bmp"), std::string::npos) << error.what();
    }
}

TEST(MainGraphicsPlacing, RightTopAndFooterLabel)
{
    ScopedTextMeasure measure(10, 13);
    platform::Form form;
    form.resize(400, 300);
    MainGraphics graphics(&form);
    Control close(ControlKind::Image);
    close.Width = 24;
    graphics.PlaceRightTop(close, form, 5);
    // 400 - 20 - 24 - 5 = 351: the form width, less 20, the control's width and the margin of 5.
    EXPECT_EQ(close.Left, 400 - 20 - 24 - 5);
    EXPECT_EQ(close.Top, 8);

    Control label(ControlKind::Label);
    label.SetCaption("old");
    graphics.PlaceLabel(label, form, 10);
    EXPECT_EQ(label.Caption(), "");
    EXPECT_EQ(label.Font().color, 0xFFFFFF);
    EXPECT_EQ(label.Left, 34);
    // 300 - 15 - 6 - 2 = 277 from the bottom of the 300-high form.
    EXPECT_EQ(label.Top, 300 - 15 - 6 - 2);
}
