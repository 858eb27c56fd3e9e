/*
 * Shows one news day's first three stories as a newspaper page and lets the current player put
 * Command Points into spinning them. buildScreen creates every control once. onShow fetches the
 * game, the player and the news day. SetUpPage then cuts the window to the page, fills the columns
 * through ShowPage and fits the headlines, and PaintScreen draws the control lists while
 * paintContent adds issue and player pictures. The paging and point buttons change newsDayIndex or
 * the player's spin and go through the same fill-and-paint path again. A one-second timer keeps
 * raising the window while it is open; it is switched off around messages and on closing.
 */
#include "screens/actions/SpinMeistersForm.h"

#include <QKeyEvent>
#include <algorithm>
#include <filesystem>

#include "data/units/HQ.h"
#include "data/Issue.h"
#include "data/Leader.h"
#include "data/events/News.h"
#include "data/Party.h"
#include "data/Player.h"
#include "game/GameXml.h"
#include "platform/drawing/CanvasSurface.h"
#include "platform/DataRoot.h"
#include "platform/drawing/Regions.h"
#include "platform/Sound.h"
#include "screens/main/MainGraphics.h"
#include "screens/toolkit/Toolkit.h"
#include "screens/toolkit/ToolkitShapes.h"
#include "util/Dates.h"
#include "util/Numbers.h"

namespace {

// The page's layout, fitted to its 736 by 473 client area: the masthead on top, then the three
// stories one under the other, each a full-width headline over its pictures, its subject and
// issue, and a silver panel with its figures and spin buttons. The third story's panel ends
// where the torn edge begins, clear of the window's bottom.
namespace layout {
constexpr int kBannerLeft = 20, kBannerTop = 6;
constexpr int kMastheadTop = 68;
constexpr int kDoneLeft = 696, kDoneTop = 64;
constexpr int kPreviousLeft = 316, kNextLeft = 388, kPagingTop = 64;
// Story n's band starts at kStoryTop + kStoryHeight * n, so the three bands start at 104, 222 and
// 340; every other top in a column is an offset from its band's top.
constexpr int kStoryTop = 104, kStoryHeight = 118;
constexpr int kHeadlineHeight = 30, kHeadlineSize = 18;
constexpr int kPictureTop = 36, kIssueLeft = 24, kPlayerLeft = 60;
constexpr int kWhoLeft = 100, kWhoTop = 38, kIssueTextTop = 56;
// With the third band at 340, the third panel ends at 340 + 34 + 72 = 446, the line
// NewspaperBottom builds the full page's bottom from.
constexpr int kPanelLeft = 290, kPanelTop = 34, kPanelWidth = 420, kPanelHeight = 72;
constexpr int kCaptionTop = 40, kValueTop = 60;
constexpr int kProfileX = 320, kSpinX = 390, kPowerX = 460, kValueWidth = 40;
constexpr int kCPIconLeft = 530, kDecreaseLeft = 574, kIncreaseLeft = 610, kButtonTop = 36;
constexpr int kCPTextTop = 76;
}  // namespace layout

// Labels are written in their font's name, size and colour on the canvas's plain style, so they
// are measured, fitted and centred in that plain style too.
const FontSpec kHeadlineFont{"Times New Roman", layout::kHeadlineSize, 0x000000, false, false};
const FontSpec kMastheadFont{"Times New Roman", 10, 0x000000, false, false};
const FontSpec kTextFont{"Arial", 10, 0x000000, false, false};
const FontSpec kCaptionFont{"Arial", 9, 0x000000, false, false};
const FontSpec kValueFont{"Arial", 12, 0x000000, false, false};

}  // namespace

TspinMeistersForm::TspinMeistersForm(CampaignHost& host, platform::Form* owner)
    : PaintedScreen(host, owner), host_(host)
{
    Color = 0xFFFFFF;
    SetScreenCursor(1);
    resize(ClientWidth, ClientHeight);
    prompts = ScreenPrompts::MessageBoxesOf(this);
    // The timer ticks once a second but stays off until onShow, so nothing raises the window
    // before it has a page.
    bringToFrontTimer.SetInterval(1000);
    bringToFrontTimer.SetEnabled(false);
    bringToFrontTimer.OnTimer = [this] { bringToFrontTimerTimer(); };
}

void TspinMeistersForm::buildScreen()
{
    using namespace layout;
    // Labels are placed with a zero size; later code reads their Width and Height after setting a
    // caption or font, so their size follows their text.
    auto place = [this](ControlKind kind, const std::string& name, int left, int top, int width, int height) {
        Control& c = AddControl(kind, name);
        c.Left = left;
        c.Top = top;
        c.Width = width;
        c.Height = height;
        return &c;
    };
    auto label = [&](const std::string& name, int left, int top, const FontSpec& font) {
        Control* l = place(ControlKind::Label, name, left, top, 0, 0);
        l->SetFont(font);
        return l;
    };
    // A 32 by 32 image with cursor 2 whose click runs the given command; the command is moved into
    // the control's handler.
    auto clickable = [&](const std::string& name, int left, int top, std::function<void()> click) {
        Control* c = place(ControlKind::Image, name, left, top, 32, 32);
        c->Cursor = 2;
        c->OnClick = [click = std::move(click)](Control*) { click(); };
        return c;
    };

    bannerImage = place(ControlKind::Image, "bannerImage", kBannerLeft, kBannerTop, 0, 0);
    const std::string banner = std::string(Folder) + "daily-political-times.bmp";
    // The banner loads only if its file exists under the data root, and then takes the picture's
    // size; otherwise it keeps the zero size it was placed with.
    if (std::filesystem::exists(platform::ResolveDataPath(banner))) {
        bannerImage->Picture.LoadFromFile(banner);
        bannerImage->Width = bannerImage->Picture.Width();
        bannerImage->Height = bannerImage->Picture.Height();
    }
    doneImage = clickable("doneImage", kDoneLeft, kDoneTop, [this] { doneImageClick(); });
    doneImage->Hint = "Close.";
    const std::string done = std::string(Folder) + "done.bmp";
    if (std::filesystem::exists(platform::ResolveDataPath(done))) {
        doneImage->Picture.LoadFromFile(done);
        doneImage->Picture.Transparent = true;
    }
    dateLabel = label("dateLabel", kBannerLeft, kMastheadTop, kMastheadFont);
    // Its left is set in ShowMasthead, which right-aligns it to VolumeRightEdge once its caption,
    // and so its width, is known.
    volumeNumberLabel = label("volumeNumberLabel", 0, kMastheadTop, kMastheadFont);
    PreviousNewsBoxButton = clickable("PreviousNewsBoxButton", kPreviousLeft, kPagingTop,
                                      [this] { PreviousNewsBoxButtonClick(); });
    NextNewsBoxButton = clickable("NextNewsBoxButton", kNextLeft, kPagingTop, [this] { NextNewsBoxButtonClick(); });
    PreviousNewsBoxButton->Hint = "Previous day's news.";
    NextNewsBoxButton->Hint = "Next day's news.";

    for (int n = 0; n < ColumnCount; ++n) {
        const std::string s = std::to_string(n);
        const int y = kStoryTop + kStoryHeight * n;
        // Headlines start at left 0 and are centred by SetUpPage after fitting. The designed size,
        // height and top are kept per column so each page's fit starts from the same values, not
        // from the previous page's shrunk font.
        headlineLabels[n] = label("headlineLabel" + s, 0, y, kHeadlineFont);
        headlineLabels[n]->Height = kHeadlineHeight;
        headlineFontSizes[n] = kHeadlineFont.size;
        headlineHeights[n] = kHeadlineHeight;
        headlineTops[n] = y;
        issueButtons[n] = place(ControlKind::Image, "issueButton" + s, kIssueLeft, y + kPictureTop, 32, 32);
        playerImages[n] = place(ControlKind::Image, "playerImage" + s, kPlayerLeft, y + kPictureTop, 32, 32);
        whoAboutLabels[n] = label("whoAboutLabel" + s, kWhoLeft, y + kWhoTop, kTextFont);
        issueFocusLabels[n] = label("issueFocusLabel" + s, kWhoLeft, y + kIssueTextTop, kTextFont);
        HUDShapes[n] = place(ControlKind::Shape, "HUDShape" + s, kPanelLeft, y + kPanelTop, kPanelWidth, kPanelHeight);
        HUDShapes[n]->Brush.color = 0xC0C0C0;
        HUDShapes[n]->Pen.color = 0x808080;
        HUDShapes[n]->Shape = ShapeKind::RoundRect;
        profileLabels[n] = label("profileLabel" + s, kProfileX, y + kValueTop, kValueFont);
        spinLabels[n] = label("spinLabel" + s, kSpinX, y + kValueTop, kValueFont);
        powerLabels[n] = label("powerLabel" + s, kPowerX, y + kValueTop, kValueFont);
        // The captions' lefts are set by setCaptions from their measured widths, so 0 here is
        // overwritten at once.
        profileTextLabels[n] = label("profileTextLabel" + s, 0, y + kCaptionTop, kCaptionFont);
        spinTextLabels[n] = label("spinTextLabel" + s, 0, y + kCaptionTop, kCaptionFont);
        powerTextLabels[n] = label("powerTextLabel" + s, 0, y + kCaptionTop, kCaptionFont);
        setCaptions(n);
        CPIconButtons[n] = place(ControlKind::Image, "CPIconButton" + s, kCPIconLeft, y + kButtonTop, 32, 32);
        decreaseCPButtons[n] = clickable("decreaseCPButton" + s, kDecreaseLeft, y + kButtonTop,
                                         [this, n] { decreaseCPLabel0Click(n); });
        increaseCPButtons[n] = clickable("increaseCPButton" + s, kIncreaseLeft, y + kButtonTop,
                                         [this, n] { increaseCPLabel0Click(n); });
        decreaseCPButtons[n]->Hint = "Take back a Command Point from spinning this story.";
        increaseCPButtons[n]->Hint = "Spend a Command Point spinning this story.";
        CPLabels[n] = label("CPLabel" + s, kCPIconLeft, y + kCPTextTop, kTextFont);
    }

    // paintLists draws images as pictures, panels as shapes, iconPositions as cells of
    // iconPositionImages and labels as text.
    images = {bannerImage, doneImage};
    defaultButtons = cancelButtons = {doneImage};
    for (Control* s : HUDShapes)
        panels.push_back(s);
    // iconPositions and the picture names below are paired by index: the three CP icons, the three
    // minus buttons, the three plus buttons, then next and previous. A control added to one list
    // needs its picture at the same place in the other.
    for (const auto* group : {&CPIconButtons, &decreaseCPButtons, &increaseCPButtons})
        for (Control* c : *group)
            iconPositions.push_back(c);
    iconPositions.push_back(NextNewsBoxButton);
    iconPositions.push_back(PreviousNewsBoxButton);
    StringList pictures;
    for (const char* name : {"cp", "cp", "cp", "minus", "minus", "minus", "plus", "plus", "plus", "next", "previous"})
        pictures.push_back(name);
    iconPositionImages.SetSize(32, 32);
    host_.GetMainGraphics().LoadImageList(iconPositionImages, 32, 32, pictures, Folder, true, ".bmp");
    for (int n = 0; n < ColumnCount; ++n)
        for (Control* l : {profileLabels[n], issueFocusLabels[n], spinLabels[n], whoAboutLabels[n], headlineLabels[n],
                           powerLabels[n], CPLabels[n], profileTextLabels[n], spinTextLabels[n], powerTextLabels[n]})
            labels.push_back(l);
    labels.push_back(dateLabel);
    labels.push_back(volumeNumberLabel);
}

void TspinMeistersForm::setCaptions(int n)
{
    using namespace layout;
    // Each caption is centred over its value's place in the first column.
    const std::pair<Control*, int> captions[] = {
        {profileTextLabels[n], kProfileX}, {spinTextLabels[n], kSpinX}, {powerTextLabels[n], kPowerX}};
    const char* texts[] = {"Profile:", "Spin:", "Power:"};
    for (int i = 0; i < 3; ++i) {
        Control* caption = captions[i].first;
        caption->SetCaption(texts[i]);
        // With kValueWidth 40, the profile caption's centre is 320 + 20 = 340, so a caption 44
        // pixels wide gets Left 318.
        const int centre = captions[i].second + kValueWidth / 2;
        caption->Left = centre - caption->Width / 2;
    }
}

// -- the page --

int TspinMeistersForm::StoryCount() const
{
    // At most ColumnCount stories are shown; with no news day the count is 0, so every per-story
    // loop does nothing and ShowPage blanks all three columns.
    return newsBox ? std::min(ColumnCount, newsBox->GetCount()) : 0;
}

TNewsStory* TspinMeistersForm::Story(int column) const
{
    // Null for a column past the day's stories, which is how ShowPage tells which columns to
    // blank.
    return newsBox && column >= 0 && column < StoryCount() ? newsBox->GetStory(column) : nullptr;
}

bool TspinMeistersForm::IsLastNewsDay() const
{
    // False with no game or no news day loaded, so then no points can be moved on any page.
    return game && newsBox && newsDayIndex == game->getNewsDayCount() - 1;
}

void TspinMeistersForm::onShow()
{
    // Order matters: game and player must be set before SetUpPage reads them, and newsDayIndex
    // must already hold the opener's choice when the day is fetched.
    game = &host_.Game();
    player = host_.CurrentPlayer();
    CenterFormOnScreen(*this);
    newsBox = game->getNewsDay(newsDayIndex);
    SetUpPage();
    SetPagingButtons();
    // Hover and press state from an earlier showing is cleared before the first paint.
    imageButtonFlags.setAll(0);
    iconButtonFlags.setAll(0);
    PaintScreen();
    platform::PlaySoundFile("sounds/paper.wav", platform::SoundAsync, host_.SoundOn());
    bringToFrontTimer.SetEnabled(true);
}

void TspinMeistersForm::SetPagingButtons()
{
    const int count = game ? game->getNewsDayCount() : 0;
    // ShowHint is set on a paging button when there is no day to move to in its direction: with 4
    // news days, index 3 sets it on Next and index 0 on Previous; with none, both are set.
    NextNewsBoxButton->ShowHint = !(newsDayIndex < count - 1);
    PreviousNewsBoxButton->ShowHint = !(newsDayIndex > 0 && count > 0);
}

int TspinMeistersForm::NewspaperBottom() const
{
    const int stories = StoryCount();
    // With no stories the page ends at 100, above the first story band at 104.
    int bottom = 100;
    // The designed tops: a shrunk headline is only re-centred within its band.
    if (stories == 1)
        bottom = headlineTops[1];
    else if (stories == 2)
        bottom = headlineTops[2];
    else if (stories >= 3)
        bottom = HUDShapes[2]->Top + HUDShapes[2]->Height + 6;
    // If any shown story carries the game's opening headline, the page is shortened by one panel
    // height plus 5, that is 77 pixels: three stories with the opening one end at 452 - 77 = 375.
    // ShowStory sets ShowHint on that story's panel and figures.
    const std::string opening = game ? game->getInitialHeadline() : std::string();
    for (int n = 0; n < stories; ++n)
        if (Story(n)->text == opening) {
            bottom -= HUDShapes[0]->Height + 5;
            break;
        }
    return bottom;
}

void TspinMeistersForm::SetNewspaperRegion()
{
    // The outline runs across the top, down the right side to the bottom, then zigzags left every
    // 20 pixels, alternately 15 below the bottom and on it, and ends at the bottom-left. At width
    // 736 the zigzag points fall at x = 715, 695, … 15, which is 36 points, so the outline has 40,
    // well under MaxOutlinePoints.
    const int w = width();
    const int b = NewspaperBottom();
    outline = {QPoint(0, 0), QPoint(w - 1, 0), QPoint(w - 1, b)};
    bool low = true;
    for (int x = w - 1 - 20; static_cast<int>(outline.size()) < MaxOutlinePoints; x -= 20) {
        if (x < 0) {
            outline.emplace_back(0, b);
            break;
        }
        outline.emplace_back(x, low ? b + 15 : b);
        low = !low;
    }
    // The polygon closes back to the top-left by itself, and the mask hides anything drawn below
    // the torn edge.
    setMask(platform::PolygonRegion(outline));
}

void TspinMeistersForm::SetUpPage()
{
    SetNewspaperRegion();
    // For each shown story the player has no points on, the spin profile at the same index is
    // reset: 0 for the player's own story with a negative effect, 1 otherwise. The loop stops at
    // whichever runs out first, the shown stories or the profile list.
    if (player) {
        for (int n = 0; n < StoryCount() && n < player->spinProfiles.getCount(); ++n) {
            const TNewsStory* s = Story(n);
            if (player->GetSpin(s) == 0)
                player->spinProfiles.setValue(n, s->player == player && s->effect < 0 ? 0 : 1);
        }
    }
    ShowPage();
    // ShowPage runs first so the widths measured here are those of the new captions. Each headline
    // shrinks a point at a time from its designed size until it fits within the window width less
    // 50 (686 at 736); the smallest size it can reach is 3.
    const int limit = width() - 50;
    for (int n = 0; n < ColumnCount; ++n) {
        Control* headline = headlineLabels[n];
        FontSpec font = headline->Font();
        font.size = headlineFontSizes[n];
        headline->SetFont(font);
        while (headline->Width > limit && font.size >= 4) {
            --font.size;
            headline->SetFont(font);
        }
        headline->Left = width() / 2 - headline->Width / 2;
        // Each headline is centred in its 30-pixel band: a 20-pixel-high headline in the first
        // band gets Top 104 + 5 = 109.
        headline->Top = headlineTops[n] + (headlineHeights[n] - headline->Height) / 2;
    }
}

void TspinMeistersForm::ShowPage()
{
    ShowMasthead();
    // A column either shows its story, or has all its text cleared and its three point controls
    // flagged, so a shorter page shows nothing left from the page before.
    for (int n = 0; n < ColumnCount; ++n) {
        if (TNewsStory* story = Story(n)) {
            ShowStory(story, n);
            continue;
        }
        for (Control* l : {headlineLabels[n], profileLabels[n], whoAboutLabels[n], spinLabels[n], issueFocusLabels[n],
                           powerLabels[n], CPLabels[n], profileTextLabels[n], spinTextLabels[n], powerTextLabels[n]})
            l->SetCaption("");
        for (Control* c : {increaseCPButtons[n], decreaseCPButtons[n], CPIconButtons[n]})
            c->ShowHint = true;
    }
}

void TspinMeistersForm::ShowMasthead()
{
    const int days = game->getNewsDayCount();
    // Before the first day has been archived there is no news day: the page is today's.
    const TDateTime date = days == 0 ? game->getCurrentDate() : game->getCurrentDate() - days + 1 + newsDayIndex;
    dateLabel->SetCaption(FormatCampaignDate(DayOfWeek(date), date));
    // The paper of the campaign's first day is Number 1, and each day after it the next.
    const int number = std::max(1, WholeDay(date) - WholeDay(game->dates.start) + 1);
    volumeNumberLabel->SetCaption("Volume 1, Number " + std::to_string(number));
    // Right-aligned on VolumeRightEdge: a 100-pixel caption gets Left 579.
    volumeNumberLabel->Left = VolumeRightEdge - volumeNumberLabel->Width;
}

void TspinMeistersForm::ShowStory(TNewsStory* s, int n)
{
    headlineLabels[n]->SetCaption(s->text);
    // Profile shows the story's days, spin its signed effect and power its weighted value. The
    // party noun is empty without a player, leader or party; the issue name is empty without an
    // issue.
    profileLabels[n]->SetCaption(std::to_string(s->days));
    const TLeader* subjectLeader = s->player ? s->player->leader.get() : nullptr;
    whoAboutLabels[n]->SetCaption(subjectLeader && subjectLeader->party ? subjectLeader->party->nameNoun : "");
    spinLabels[n]->SetCaption(FormatSignedNumber(s->effect, false, ""));
    issueFocusLabels[n]->SetCaption(s->issue ? s->issue->name : "");
    powerLabels[n]->SetCaption(std::to_string(s->GetWeightedValue()));
    // A column emptied by a shorter page gets its captions back.
    setCaptions(n);

    // Points can move only on the last news day's page, with a current player, for a spinnable
    // story; otherwise the three point controls get ShowHint set and the CP text is emptied.
    const bool spinnable = s->spinnable && IsLastNewsDay() && player;
    for (Control* c : {increaseCPButtons[n], decreaseCPButtons[n], CPIconButtons[n]})
        c->ShowHint = !spinnable;
    if (spinnable) {
        const int points = player->GetSpin(s);
        const int chance = game->getSpinChance(player, s);
        std::string text = std::to_string(points) + " CP";
        // The chance is added once either number is non-zero: 0 points at 0% shows "0 CP", and 2
        // points at 40% shows "2 CP, 40% spin".
        if (chance > 0 || points > 0)
            text += ", " + std::to_string(chance) + "% spin";
        CPLabels[n]->SetCaption(text);
    } else {
        CPLabels[n]->SetCaption("");
    }

    // The opening headline's panel and figures are flagged, matching the 77 pixels NewspaperBottom
    // takes off the page for it.
    const bool opening = s->text == game->getInitialHeadline();
    for (Control* c : {HUDShapes[n], profileLabels[n], spinLabels[n], powerLabels[n], profileTextLabels[n],
                       spinTextLabels[n], powerTextLabels[n]})
        c->ShowHint = opening;
}

// -- painting --

void TspinMeistersForm::paintLists()
{
    // Panels go down first, so pictures, icons and labels are drawn over them.
    PaintPanels(backBuffer, panels);
    PaintImages(backBuffer, images);
    PaintImageListIcons(backBuffer, iconPositions, iconPositionImages);
    PaintLabels(backBuffer, labels);
}

void TspinMeistersForm::paintContent()
{
    platform::Canvas& canvas = backBuffer.canvas();
    platform::CanvasSurface surface(backBuffer);
    const platform::ImageList& pictures = host_.IssueImages();
    // Each story with an issue gets a black square at its issue place and, if the issue's index is
    // inside the image list, that picture over it. The player picture is drawn only in the same
    // case, so a story with no issue shows neither.
    for (int n = 0; n < StoryCount(); ++n) {
        const TNewsStory* s = Story(n);
        if (!s->issue)
            continue;
        const Control& place = *issueButtons[n];
        canvas.brush.color = 0x000000;
        canvas.FillRect(place.Left, place.Top, place.Left + place.Width, place.Top + place.Height);
        if (s->issue->index >= 0 && s->issue->index < pictures.Count())
            pictures.Draw(canvas, place.Left, place.Top, s->issue->index, true);
        if (s->player)
            game->drawPlayerGraphicSimple(2, s->player, surface, playerImages[n]->Left, playerImages[n]->Top, false);
    }
}

void TspinMeistersForm::redraw()
{
    // Refills the columns before painting so CP counts and chances show a change just made; the
    // window outline and headline sizes are left as they are.
    ShowPage();
    PaintScreen();
}

// -- mouse and keys: no drag, no help label --

void TspinMeistersForm::onMouseDown(platform::MouseButton, int, int) {}

void TspinMeistersForm::onMouseMove(int x, int y)
{
    // Repaints only when the handler reports a hover change; no help label or hint is passed, so
    // hovering shows no help text.
    if (HandleFormMouseMove(this, &imageButtons, &images, &imageButtonFlags, x, y, nullptr, nullptr, &iconPositions,
                            &iconButtonFlags, false, nullptr))
        PaintScreen();
}

void TspinMeistersForm::onMouseUp(platform::MouseButton button, int x, int y)
{
    HandleFormMouseUp(&imageButtons, &images, x, y, host_.SoundOn(), nullptr, &iconPositions, button, PressPoint());
}

bool TspinMeistersForm::onKeyPress(QKeyEvent& event)
{
    // The space bar closes the page as the close picture does; any other key is reported as not
    // handled.
    if (event.text() == " ") {
        doneImageClick();
        return true;
    }
    return false;
}

// -- commands --

void TspinMeistersForm::showMessage(const std::string& text)
{
    // The timer would keep raising the window once a second, so it is stopped while the message is
    // up and started again when prompts.Show returns.
    bringToFrontTimer.SetEnabled(false);
    prompts.Show(text);
    bringToFrontTimer.SetEnabled(true);
}

void TspinMeistersForm::increaseCPLabel0Click(int n)
{
    TNewsStory* s = Story(n);
    HQ* hq = host_.CurrentHQ();
    // Nothing happens without a story, an HQ or a current player, or on any page but the last
    // day's.
    if (!s || !hq || !player || !IsLastNewsDay())
        return;
    // In primaries, the points already on all of the day's stories, not only the three shown, are
    // summed and compared with the HQ's points per turn: with 3 per turn and 1 + 2 already spent,
    // the next click is refused.
    if (game->switches.primaries) {
        int spent = 0;
        for (int i = 0; i < newsBox->GetCount(); ++i)
            spent += player->GetSpin(newsBox->GetStory(i));
        if (spent >= hq->CommandPointsPerTurn(game->computerDifficulty, game->cpPerCommandStrength)) {
            showMessage("You have reached the maximum number of CPs you can use to spin per turn!");
            return;
        }
    }
    // A failed spend check or an unspinnable story refuses with a redraw, so the column shows
    // current figures.
    if (hq->CanSpendCommandPoints(1, false) == 0 || !s->spinnable) {
        showMessage("Not enough CPs!");
        redraw();
        return;
    }
    const TLeader* own = player->leader.get();
    const TLeader* subject = s->player ? s->player->leader.get() : nullptr;
    // Spinning another player's story is refused while this player's leader has a pact with that
    // story's leader; the player's own stories pass this check.
    if (subject && s->player != player && own && game->hasPactWith(own->relations, subject)) {
        showMessage("You are in a Non-Aggression Pact with " + subject->lastName +
                    ". Please select a different story to spin.");
        redraw();
        return;
    }
    // At 100% or more no point is taken, and nothing has changed, so there is no redraw.
    if (game->getSpinChance(player, s) >= 100) {
        showMessage("Already at 100% chance of success!");
        return;
    }
    // Points are spent and recorded only for a story with a player; without one the click only
    // redraws.
    if (s->player) {
        hq->SpendCommandPoints(1, false);
        player->AddSpin(s, 1);
    }
    redraw();
}

void TspinMeistersForm::decreaseCPLabel0Click(int n)
{
    TNewsStory* s = Story(n);
    HQ* hq = host_.CurrentHQ();
    if (!s || !hq || !player || !IsLastNewsDay())
        return;
    // A point comes back only if the player has at least one on this spinnable story; the HQ is
    // refunded and then the spin is lowered, the reverse of spending.
    if (player->GetSpin(s) >= 1 && s->spinnable) {
        hq->RefundCommandPoints(1);
        player->AddSpin(s, -1);
    }
    redraw();
}

void TspinMeistersForm::NextNewsBoxButtonClick()
{
    // On the last day the click does nothing. SetUpPage runs after the move because the page's
    // length, and so the window outline, follow the new day's stories.
    if (newsDayIndex >= game->getNewsDayCount() - 1)
        return;
    ++newsDayIndex;
    newsBox = game->getNewsDay(newsDayIndex);
    SetPagingButtons();
    SetUpPage();
    PaintScreen();
}

void TspinMeistersForm::PreviousNewsBoxButtonClick()
{
    // On the first day the click does nothing; otherwise the earlier day is loaded and the page
    // reshaped as for Next.
    if (newsDayIndex <= 0)
        return;
    --newsDayIndex;
    newsBox = game->getNewsDay(newsDayIndex);
    SetPagingButtons();
    SetUpPage();
    PaintScreen();
}

void TspinMeistersForm::doneImageClick()
{
    // The timer is stopped first so it cannot raise the window after the modal result is set.
    bringToFrontTimer.SetEnabled(false);
    setModalResult(1);
}

void TspinMeistersForm::bringToFrontTimerTimer()
{
    // Raising and activating together keep the page on top and give it the keyboard, so the space
    // bar reaches onKeyPress.
    raise();
    activateWindow();
}
