/*
 * Tests the shared mouse handling of the toolkit screens. HandleFormMouseUp picks which control a
 * left click runs from four dispatch lists, PointInRect is its hit test, and HandleFormMouseMove
 * keeps per-button hover flags, the help label caption and the form cursor. The Lists fixture
 * records each OnClick in the same event log as the recording sound backend, so a test sees
 * whether the click sound came before the command. HoverScreen lays out two icon buttons, two
 * image buttons and one image for the move tests, and every case builds fresh controls and a fresh
 * log.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>

#include "platform/Form.h"
#include "platform/ScreenTestSupport.h"
#include "screens/toolkit/Toolkit.h"
#include "util/MARLintArray.h"

using platform::MouseButton;

namespace {
// Indexes into Lists::lists, listed in the dispatch order the tests expect.
enum ListId { IconButtons, ImageButtons, IconPositions, Images };

struct Placed {
    ListId list;
    const char* name;
    int left, top, width, height;
    // Cursor 2 makes a control clickable; the tests show other values let clicks fall through.
    int cursor = 2;
    // Stored into the control's ShowHint, which the tests show makes the control ignored.
    bool hidden = false;
};

// The four dispatch lists of one screen; every click handler writes its name into the log the
// recording sound backend writes into, so the order of sound and command shows.
struct Lists {
    explicit Lists(std::shared_ptr<EventLog> log) : log(std::move(log)) {}
    std::shared_ptr<EventLog> log;
    std::vector<std::unique_ptr<Control>> owned;
    ControlList lists[4];

    Control& add(const Placed& placed)
    {
        // Controls in the Images list are built as images, the rest as buttons; the unique_ptr
        // keeps each control at a fixed address as the vector grows, since the lists hold raw
        // pointers.
        owned.push_back(std::make_unique<Control>(placed.list == Images ? ControlKind::Image : ControlKind::Button, placed.name));
        Control& c = *owned.back();
        c.Left = placed.left;
        c.Top = placed.top;
        c.Width = placed.width;
        c.Height = placed.height;
        c.Cursor = placed.cursor;
        c.ShowHint = placed.hidden;
        // The handler copies the shared log pointer, so it writes into the same log as the
        // recording sound backend.
        c.OnClick = [log = log](Control* sender) { log->push_back(sender->Name); };
        lists[placed.list].push_back(&c);
        return c;
    }
    // Pressed where released unless another press point is given.
    void click(int x, int y, bool soundOn, MouseButton button = MouseButton::Left)
    {
        // With the press point equal to the release point, the press check passes whenever the
        // release hits.
        release(x, y, soundOn, QPoint(x, y), button);
    }
    void release(int x, int y, bool soundOn, const std::optional<QPoint>& press,
                 MouseButton button = MouseButton::Left)
    {
        // Arguments go as image buttons, images, point, sound flag, icon buttons, icon positions,
        // button, press point.
        HandleFormMouseUp(&lists[ImageButtons], &lists[Images], x, y, soundOn, &lists[IconButtons], &lists[IconPositions],
                          button, press);
    }
};

const char* const Sound = "play mouse_click.wav";
}  // namespace

TEST(HandleFormMouseUp, RunsTheFirstClickableControlInDispatchOrder)
{
    struct Case {
        const char* what;
        std::vector<Placed> controls;
        int x, y;
        bool soundOn;
        EventLog expected;
    };
    const Placed iconA{IconButtons, "iconA", 0, 0, 40, 40};
    const Placed iconB{IconButtons, "iconB", 10, 10, 40, 40};
    const Placed imageButton{ImageButtons, "imageButton", 0, 0, 40, 40};
    const Placed position{IconPositions, "position", 0, 0, 40, 40};
    const Placed image{Images, "image", 0, 0, 40, 40};
    // Every control covers 0..40 except iconB at 10..50, so (20, 20) lies inside all of them; each
    // case drops the earlier lists to expose the next one. At (10, 20) the point is on iconB's
    // left edge, so iconA is hit instead.
    const Case cases[] = {
        {"icon buttons come first, after the click sound", {image, position, imageButton, iconA}, 20, 20, true, {Sound, "iconA"}},
        {"then image buttons", {image, position, imageButton}, 20, 20, true, {Sound, "imageButton"}},
        {"then icon positions, without sound", {image, position}, 20, 20, true, {"position"}},
        {"then images, without sound", {image}, 20, 20, true, {"image"}},
        {"within a list the earlier control", {iconB, iconA}, 20, 20, true, {Sound, "iconB"}},
        {"the left edge is outside", {iconA, iconB}, 10, 20, true, {Sound, "iconA"}},
        {"the top edge is outside", {iconB}, 20, 10, true, {}},
        {"left + width is outside", {iconA}, 40, 20, true, {}},
        {"top + height is outside", {iconA}, 20, 40, true, {}},
        {"a hidden control with cursor 2 is never hit", {{IconButtons, "hidden", 0, 0, 40, 40, 2, true}, image}, 20, 20, true,
         {"image"}},
        {"another cursor falls through to later lists", {{IconButtons, "arrow", 0, 0, 40, 40, 1}, position}, 20, 20, true,
         {"position"}},
        {"another cursor falls through within a list", {{Images, "arrow", 0, 0, 40, 40, 1}, image}, 20, 20, true, {"image"}},
        {"sound off: the handler alone", {iconA}, 20, 20, false, {"iconA"}},
        {"nothing under the point", {iconA}, 60, 60, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScopedRecordingSound sound;
        Lists lists(sound.log);
        for (const Placed& placed : c.controls)
            lists.add(placed);
        // The sound is logged before the handler's name, and only for icon and image buttons.
        lists.click(c.x, c.y, c.soundOn);
        EXPECT_EQ(*sound.log, c.expected);
    }
}

TEST(HandleFormMouseUp, ClicksOnlyAControlThatThePressWentDownOnToo)
{
    const struct {
        const char* what;
        std::optional<QPoint> press;
        QPoint release;
        EventLog expected;
    } cases[] = {
        {"pressed and released on the button", QPoint(5, 5), {30, 30}, {Sound, "icon"}},
        {"pressed on the button, released on the image", QPoint(20, 20), {70, 20}, {}},
        {"pressed on nothing, released on the button", QPoint(20, 60), {20, 20}, {}},
        {"pressed on nothing clickable, released on the image", QPoint(110, 20), {70, 20}, {}},
        {"released with no press seen", std::nullopt, {20, 20}, {}},
        {"pressed and released on the image", QPoint(60, 10), {70, 20}, {"image"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScopedRecordingSound sound;
        Lists lists(sound.log);
        // The icon covers 0..40, the image 50..90, and plain 100..140 with cursor 1, which is not
        // clickable; a click needs both the press and the release inside the same clickable
        // control.
        lists.add({IconButtons, "icon", 0, 0, 40, 40});
        lists.add({Images, "image", 50, 0, 40, 40});
        lists.add({Images, "plain", 100, 0, 40, 40, 1});
        lists.release(c.release.x(), c.release.y(), true, c.press);
        EXPECT_EQ(*sound.log, c.expected);
    }
}

// Only the left button clicks: a right, middle or side button on a button, an icon position or
// an image with a click handler does nothing, not even the click sound.
TEST(HandleFormMouseUp, OnlyTheLeftButtonClicks)
{
    const Placed controls[] = {{IconButtons, "icon", 0, 0, 40, 40},
                               {ImageButtons, "imageButton", 0, 0, 40, 40},
                               {IconPositions, "position", 0, 0, 40, 40},
                               {Images, "image", 0, 0, 40, 40}};
    for (const Placed& placed : controls) {
        for (MouseButton button : {MouseButton::Left, MouseButton::Right, MouseButton::Middle, MouseButton::Other}) {
            SCOPED_TRACE(std::string(placed.name) + ", button " + std::to_string(static_cast<int>(button)));
            ScopedRecordingSound sound;
            Lists lists(sound.log);
            lists.add(placed);
            lists.click(20, 20, true, button);
            // Only the two button lists play the click sound.
            const bool sounds = placed.list == IconButtons || placed.list == ImageButtons;
            EventLog expected;
            if (button == MouseButton::Left) {
                if (sounds)
                    expected.push_back(Sound);
                expected.push_back(placed.name);
            }
            EXPECT_EQ(*sound.log, expected);
        }
    }
}

TEST(HandleFormMouseUp, ImageFallsBackToItsMouseHandlersWithNoPosition)
{
    struct Call {
        std::string handler;
        MouseButton button;
        int x, y;
    };
    for (bool hasMouseDown : {true, false}) {
        SCOPED_TRACE(hasMouseDown ? "mouse down" : "mouse up");
        ScopedRecordingSound sound;
        Lists lists(sound.log);
        Control& image = lists.add({Images, "image", 10, 10, 30, 30});
        // With no OnClick, a right-click on the image calls OnMouseDown when set, otherwise
        // OnMouseUp, once, with the button and coordinates (0, 0), and plays no sound.
        image.OnClick = nullptr;
        std::vector<Call> calls;
        if (hasMouseDown)
            image.OnMouseDown = [&](Control*, MouseButton b, ShiftState, int x, int y) { calls.push_back({"down", b, x, y}); };
        image.OnMouseUp = [&](Control*, MouseButton b, ShiftState, int x, int y) { calls.push_back({"up", b, x, y}); };
        lists.click(25, 25, true, MouseButton::Right);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].handler, hasMouseDown ? "down" : "up");
        EXPECT_EQ(calls[0].button, MouseButton::Right);
        EXPECT_EQ(calls[0].x, 0);
        EXPECT_EQ(calls[0].y, 0);
        EXPECT_TRUE(sound.log->empty());
    }
}

TEST(PointInRect, EdgesAreOutside)
{
    // PointInRect(x, y, left, top, width, height) holds only strictly inside: for left 10 and
    // width 5, x must be 11 to 14, and likewise y 21 to 24.
    EXPECT_TRUE(PointInRect(11, 21, 10, 20, 5, 5));
    EXPECT_TRUE(PointInRect(14, 24, 10, 20, 5, 5));
    EXPECT_FALSE(PointInRect(10, 22, 10, 20, 5, 5));
    EXPECT_FALSE(PointInRect(15, 22, 10, 20, 5, 5));
    EXPECT_FALSE(PointInRect(12, 20, 10, 20, 5, 5));
    EXPECT_FALSE(PointInRect(12, 25, 10, 20, 5, 5));
}

namespace {
// A screen's hover state: two icon buttons, two image buttons, an image, a help label.
struct HoverScreen {
    HoverScreen()
    {
        // Icon buttons at x 0 and 50 on row 0 and image buttons on row 100, all 40 by 40 with
        // cursor 2; the picture image on row 200 has cursor 1.
        for (auto [name, left] : {std::pair{"left", 0}, std::pair{"right", 50}}) {
            auto& c = make(ControlKind::Button, std::string("icon ") + name, left, 0);
            iconButtons.push_back(&c);
        }
        for (auto [name, left] : {std::pair{"left", 0}, std::pair{"right", 50}}) {
            auto& c = make(ControlKind::Image, std::string("image button ") + name, left, 100);
            imageButtons.push_back(&c);
        }
        image = &make(ControlKind::Image, "picture", 0, 200);
        image->Cursor = 1;
        // One hover flag per button in each list.
        iconFlags = MARLintArray(2);
        imageButtonFlags = MARLintArray(2);
        images.push_back(image);
    }
    Control& make(ControlKind kind, const std::string& hint, int left, int top)
    {
        owned.push_back(std::make_unique<Control>(kind, hint));
        Control& c = *owned.back();
        c.Left = left;
        c.Top = top;
        c.Width = 40;
        c.Height = 40;
        c.Cursor = 2;
        // The hint is also the control name, so the label caption can be compared with it.
        c.Hint = hint;
        return c;
    }
    bool move(int x, int y, bool hoverHelp = true, bool withIconList = true, Control* defaultHint = nullptr)
    {
        // The result says whether the screen needs repainting; without the icon list null is
        // passed in its place.
        return HandleFormMouseMove(&form, &imageButtons, &images, &imageButtonFlags, x, y, &helpLabel,
                                   withIconList ? &iconButtons : nullptr, nullptr, &iconFlags, hoverHelp, defaultHint);
    }
    std::vector<std::unique_ptr<Control>> owned;
    ControlList iconButtons, imageButtons, images;
    Control* image = nullptr;
    MARLintArray iconFlags, imageButtonFlags;
    Control helpLabel{ControlKind::Label, "help"};
    platform::Form form;
};
}  // namespace

TEST(HandleFormMouseMove, MovingStraightFromOneButtonOntoAnotherLeavesOneFlagAndTheNewHint)
{
    for (bool rightToLeft : {false, true}) {
        SCOPED_TRACE(rightToLeft ? "onto the earlier button" : "onto the later button");
        HoverScreen screen;
        const int from = rightToLeft ? 70 : 20;
        const int to = rightToLeft ? 20 : 70;
        for (auto [list, flags, top] : {std::tuple{&screen.iconButtons, &screen.iconFlags, 20},
                                        std::tuple{&screen.imageButtons, &screen.imageButtonFlags, 120}}) {
            // The same moves run on the icon row (y 20) and then on the image-button row (y 120);
            // moving straight across must clear the old flag, set the new one, show the new hint
            // and keep cursor 2, in either direction.
            screen.move(from, top);
            EXPECT_TRUE(screen.move(to, top));
            const int entered = to < 50 ? 0 : 1;
            EXPECT_EQ(flags->getValue(entered), 1);
            EXPECT_EQ(flags->getValue(1 - entered), 0);
            EXPECT_EQ(screen.helpLabel.Caption(), (*list)[static_cast<size_t>(entered)]->Hint);
            EXPECT_EQ(screen.form.ScreenCursor(), 2);
        }
    }
}

TEST(HandleFormMouseMove, HoverHelpOffShowsOnlyTheDefaultHint)
{
    HoverScreen screen;
    Control defaultHint(ControlKind::Label, "default");
    defaultHint.Hint = "Choose a command.";
    // With hover help off the flag is still set, but the label shows the default hint instead of
    // the button's.
    EXPECT_TRUE(screen.move(20, 20, false, true, &defaultHint));
    EXPECT_EQ(screen.iconFlags.getValue(0), 1);
    EXPECT_EQ(screen.helpLabel.Caption(), "Choose a command.");
    // Leaving the button empties the label, and the default hint comes back.
    screen.move(20, 300, false, true, &defaultHint);
    EXPECT_EQ(screen.helpLabel.Caption(), "Choose a command.");
    // At (20, 300), over no control, the form cursor is 1.
    EXPECT_EQ(screen.form.ScreenCursor(), 1);
}

TEST(HandleFormMouseMove, IconButtonsAlwaysRepaintAndAnUnchangedImageHintDoesNot)
{
    HoverScreen screen;
    EXPECT_TRUE(screen.move(20, 20));
    // Over an icon button the move asks for a repaint even when no flag changed.
    EXPECT_TRUE(screen.move(21, 21));  // no flag changed, still over an icon button

    EXPECT_TRUE(screen.move(20, 220));  // the image writes its hint
    EXPECT_EQ(screen.helpLabel.Caption(), "picture");
    EXPECT_EQ(screen.form.ScreenCursor(), 1);
    // The image's hint is already in the label, so this move asks for no repaint.
    EXPECT_FALSE(screen.move(21, 221));  // same hint: nothing to repaint
}

TEST(HandleFormMouseMove, WithoutAnIconButtonListImagesSetTheCursorButNoHint)
{
    HoverScreen screen;
    screen.image->Cursor = 2;
    // With no icon-button list the image still sets its cursor 2, but writes no hint and asks for
    // no repaint; passing the list again lets the image write its hint.
    EXPECT_FALSE(screen.move(20, 220, true, false));
    EXPECT_EQ(screen.helpLabel.Caption(), "");
    EXPECT_EQ(screen.form.ScreenCursor(), 2);

    screen.move(20, 220, true, true);
    EXPECT_EQ(screen.helpLabel.Caption(), "picture");
}

TEST(HandleFormMouseMove, HiddenControlsNeitherHoverNorChangeTheCursor)
{
    HoverScreen screen;
    // ShowHint set to true makes the left icon button ignored: no flag, no repaint and cursor 1.
    screen.iconButtons[0]->ShowHint = true;
    EXPECT_FALSE(screen.move(20, 20));
    EXPECT_EQ(screen.iconFlags.getValue(0), 0);
    EXPECT_EQ(screen.form.ScreenCursor(), 1);
}
