/*
 * Drives a TImageButton in a 120 by 40 grey face and checks the pixels it paints, grabbing the
 * widget into an image after each change. The fixture sets the size, face colour and a bold font
 * before each test. Helpers set a two-colour back picture and a keyed icon, send enter and leave
 * events, and find the columns of dark text. The tests cover where the icon, picture and caption
 * go for each icon alignment, hover colour swapping, the focus frame, the text shadow, the rounded
 * window mask and one click per press and release.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QEnterEvent>
#include <QMouseEvent>

#include "platform/drawing/Canvas.h"
#include "platform/TestColors.h"
#include "screens/toolkit/ImageButton.h"

namespace {
// Face colour of the fixture; keyed parts of the pictures and icons are expected to show this
// colour through.
constexpr TColor Face = 0x808080;

QImage face(TImageButton& button)
{
    // grab renders the widget as it currently paints, so each call sees the latest property
    // changes even when the widget is not shown.
    return button.grab().toImage();
}

TColor at(const QImage& image, int x, int y)
{
    return FromQRgb(image.pixel(x, y));
}

void enter(TImageButton& button)
{
    // The enter event carries local, window and global positions; only the global one needs
    // mapping, and (5, 5) lies inside the 120 by 40 button.
    QEnterEvent event(QPointF(5, 5), QPointF(5, 5), QPointF(button.mapToGlobal(QPoint(5, 5))));
    QApplication::sendEvent(&button, &event);
}

void leave(TImageButton& button)
{
    QEvent event(QEvent::Leave);
    QApplication::sendEvent(&button, &event);
}

// A back picture: left half magenta (the face shows through), right half green.
void setBackPicture(TImageButton& button)
{
    platform::Bitmap picture(2, 2, Magenta);
    // Column 1 becomes green and column 0 stays magenta; the tests expect the magenta half to be
    // keyed so the face shows there.
    picture.SetPixel(1, 0, Green);
    picture.SetPixel(1, 1, Green);
    button.SetButtonPicture(picture);
}

// An 8 by 8 icon keyed by its cyan top-left pixel, with a red 4 by 4 middle.
void setIcon(TImageButton& button)
{
    // The top-left pixel, and so the whole 2-pixel border, is cyan; the red block covers columns
    // and rows 2 to 5, a 4 by 4 square centred in the 8 by 8.
    platform::Bitmap icon(8, 8, Cyan);
    for (int y = 2; y < 6; ++y)
        for (int x = 2; x < 6; ++x)
            icon.SetPixel(x, y, Red);
    button.SetButtonIcon(icon);
}

// The columns holding dark (text) pixels, {first, last}.
std::pair<int, int> darkColumns(const QImage& image)
{
    int first = -1, last = -1;
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (qRed(image.pixel(x, y)) + qGreen(image.pixel(x, y)) + qBlue(image.pixel(x, y)) < 100) {
                if (first < 0)
                    first = x;
                last = x;
            }
    return {first, last};
}
}  // namespace

class ImageButtonTest : public ::testing::Test {
protected:
    ImageButtonTest()
    {
        // Every pixel position the tests probe assumes this 120 by 40 size.
        button.resize(120, 40);
        button.SetBackColor(Face);
        button.Font = FontSpec{"Arial", 10, colors::Black, true, false};
    }
    TImageButton button;
};

TEST_F(ImageButtonTest, AreasForTheIconOnEitherSide)
{
    // With the 32-pixel icon area at the left, the picture and text share 33..120, so the text
    // centre is (33 + 120) / 2 = 76.5, checked against 76 within 2; at the right the icon area
    // centres on 120 − 16 = 104 and the rest spans 0..87, centre 43.5 ≈ 44.
    const struct {
        TImageAlign align;
        int iconCentre;  // of the 32-pixel icon area
        int pictureLeft, pictureRight;
        int textCentre;
    } cases[] = {
        {TImageAlign::alLeft, 16, 33, 120, 76},
        {TImageAlign::alRight, 104, 0, 87, 44},
    };
    setBackPicture(button);
    setIcon(button);
    button.SetIconWidth(32);
    button.SetCaption("WW");
    for (const auto& c : cases) {
        button.IconAlignment = c.align;
        // Only IconAlignment changes between cases; the next grab must already use the new layout.
        const QImage image = face(button);
        // The icon's red middle is centred in its area; its keyed cyan frame shows the face.
        EXPECT_EQ(at(image, c.iconCentre, 20), Red);
        // Three pixels left and up from the centre lands in the icon's cyan border, which is keyed
        // out; five pixels left lands outside the red block.
        EXPECT_EQ(at(image, c.iconCentre - 3, 17), Face);
        EXPECT_NE(at(image, c.iconCentre - 5, 20), Red);
        // The back picture's magenta half shows the face, its green half covers it.
        const int pictureMiddle = (c.pictureLeft + c.pictureRight) / 2;
        EXPECT_EQ(at(image, c.pictureLeft + 2, 3), Face);
        EXPECT_EQ(at(image, pictureMiddle + 3, 3), Green);
        EXPECT_EQ(at(image, c.pictureRight - 2, 3), Green);
        const auto text = darkColumns(image);
        // ASSERT ends this case when no dark column exists, since {-1, -1} would make the centre
        // check meaningless.
        ASSERT_GE(text.first, 0);
        EXPECT_NEAR((text.first + text.second) / 2.0, c.textCentre, 2);
    }
}

TEST_F(ImageButtonTest, IconWidthZeroIgnoresTheIcon)
{
    setBackPicture(button);
    setIcon(button);
    // A zero icon width gives the picture and caption all 120 pixels, so no red pixel may appear
    // anywhere and the text centres on 60.
    button.SetIconWidth(0);
    button.SetCaption("WW");
    const QImage image = face(button);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 120; ++x)
            ASSERT_NE(at(image, x, y), Red) << x << "," << y;
    EXPECT_EQ(at(image, 2, 3), Face);
    EXPECT_EQ(at(image, 65, 3), Green);  // the picture spans the whole face
    const auto text = darkColumns(image);
    EXPECT_NEAR((text.first + text.second) / 2.0, 60, 2);
}

TEST_F(ImageButtonTest, HoverSwapsTheFaceColourThroughTheSavedOne)
{
    // The widget is shown before the enter event; on entering, the Cyan hover colour replaces the
    // face.
    button.SetHover(true);
    button.SetHoverColor(Cyan);
    button.show();
    enter(button);
    EXPECT_EQ(at(face(button), 3, 3), Cyan);
    button.SetBackColor(Green);  // set while inside: undone on leaving
    EXPECT_EQ(at(face(button), 3, 3), Green);
    leave(button);
    // Leaving restores the colour saved on entering, Face, dropping the Green set meanwhile, and
    // GetBackColor reports it too.
    EXPECT_EQ(at(face(button), 3, 3), Face);
    EXPECT_EQ(button.GetBackColor(), Face);
}

TEST_F(ImageButtonTest, WithHoverOffNothingChangesAndNoFrameShows)
{
    button.SetHover(false);
    button.SetHoverColor(Cyan);
    // The frame options are set, but with hover off the enter event must leave the whole image
    // unchanged, including the corner pixel where a frame would go.
    button.ShowHoverFrame = true;
    button.HoverFrameColor = Red;
    button.show();
    const QImage before = face(button);
    enter(button);
    const QImage inside = face(button);
    EXPECT_EQ(inside, before);
    EXPECT_EQ(at(inside, 0, 0), Face);
    leave(button);
    EXPECT_EQ(face(button), before);
}

TEST_F(ImageButtonTest, TheFocusFrameKeepsTheFillOnItsLeftEdge)
{
    button.ShowFocusRect = true;
    button.FocusRectColor = Red;
    platform::Bitmap target(120, 40);
    // DrawButton paints into a separate bitmap; with the state given here the red focus frame is
    // drawn along the top, right and bottom edges.
    button.DrawButton(target, QRect(0, 0, 120, 40), platform::ButtonState{false, true});
    EXPECT_EQ(target.Pixel(60, 0), Red);
    EXPECT_EQ(target.Pixel(119, 20), Red);
    EXPECT_EQ(target.Pixel(60, 39), Red);
    EXPECT_EQ(target.Pixel(0, 20), Face);  // the fill covers the frame's left edge
    EXPECT_EQ(target.Pixel(1, 20), Face);

    // Pressed shows it too; neither pressed nor focused shows none.
    button.setDown(true);
    // setDown changes the pressed state the widget paints with, so the next grab shows the frame
    // along the top; releasing it removes the frame again.
    EXPECT_EQ(at(face(button), 60, 0), Red);
    button.setDown(false);
    EXPECT_EQ(at(face(button), 60, 0), Face);
}

TEST_F(ImageButtonTest, TheShadowLiesOnePixelUpLeftAndDownRight)
{
    button.SetCaption("I");
    button.Font = FontSpec{"Arial", 14, colors::Black, true, false};
    button.SetShadowColor(Red);
    const QImage plain = face(button);
    // The text's first and last fully dark pixels.
    QPoint first(-1, -1), last(-1, -1);
    // Only exact black pixels count, so softened edges are skipped; scanning row by row makes
    // first the leftmost pixel of the top row and last the rightmost of the bottom row.
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 120; ++x)
            if (at(plain, x, y) == colors::Black) {
                if (first.x() < 0)
                    first = {x, y};
                last = {x, y};
            }
    ASSERT_GE(first.x(), 0);
    button.SetShadowText(true);
    const QImage shadowed = face(button);
    // The shadow sits one pixel up-left of the first black pixel and one down-right of the last,
    // while the text itself stays black on top of it.
    EXPECT_EQ(at(shadowed, first.x() - 1, first.y() - 1), Red);
    EXPECT_EQ(at(shadowed, last.x() + 1, last.y() + 1), Red);
    EXPECT_EQ(at(shadowed, first.x(), first.y()), colors::Black);

    // With an empty caption nothing is drawn, shadow included, so every pixel is the face.
    button.SetCaption("");
    const QImage empty = face(button);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 120; ++x)
            ASSERT_EQ(at(empty, x, y), Face);
}

TEST_F(ImageButtonTest, RoundedCornersAreNotPartOfTheWindow)
{
    button.Rounded = true;
    button.show();
    // Resizing after show must rebuild the mask for 100 by 30: the corners (0, 0), (1, 1) and (98,
    // 28) and the bottom-row point (50, 29) are outside, while (50, 15) and (50, 1) are inside.
    button.resize(100, 30);
    const QRegion region = button.mask();
    EXPECT_FALSE(region.contains(QPoint(0, 0)));
    EXPECT_FALSE(region.contains(QPoint(1, 1)));
    EXPECT_FALSE(region.contains(QPoint(98, 28)));
    EXPECT_TRUE(region.contains(QPoint(50, 15)));
    EXPECT_TRUE(region.contains(QPoint(50, 1)));
    EXPECT_FALSE(region.contains(QPoint(50, 29)));
}

TEST_F(ImageButtonTest, ARealClickEmitsOnce)
{
    int clicks = 0;
    button.OnClick = [&] { ++clicks; };
    button.show();
    const QPoint middle(60, 20);
    // Press and release at the same point (60, 20) inside the button make one click; the counter
    // shows OnClick runs once, not once per event.
    QMouseEvent press(QEvent::MouseButtonPress, middle, button.mapToGlobal(middle), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, middle, button.mapToGlobal(middle), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(&button, &press);
    QApplication::sendEvent(&button, &release);
    EXPECT_EQ(clicks, 1);
}
