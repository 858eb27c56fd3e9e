// Frames of the main screen, probed in its back buffer: badges, the steps strip and the footer.

#include "data/campaign/Crusader.h"
#include "data/campaign/Research.h"
#include "data/campaign/Spies.h"
#include "platform/drawing/Canvas.h"
#include <QMouseEvent>
#include <algorithm>

#include "screens/main/MainFormFixture.h"

namespace {

constexpr TColor StripYellow = 0x00FFFF;
constexpr TColor StripBlue = 0xFF0000;

// Whether a pixel shows the colour: the strip's colours exactly, the badges' antialiased text by
// its bright pixels (white: every channel bright; red: a bright red channel, the others dark).
bool shows(TColor pixel, TColor color)
{
    const int r = pixel & 0xFF, g = (pixel >> 8) & 0xFF, b = (pixel >> 16) & 0xFF;
    if (color == 0xFFFFFF)
        return r >= 0xC0 && g >= 0xC0 && b >= 0xC0;
    if (color == 0x0000FF)
        return r >= 0xC0 && g < 0x60 && b < 0x60;
    return pixel == color;
}

// The first and last columns of a rectangle of the bitmap that show the colour.
std::pair<int, int> columnsOf(const platform::Bitmap& bitmap, TColor color, int left, int top, int right, int bottom)
{
    int first = -1;
    int last = -1;
    for (int x = left; x < right; ++x)
        for (int y = top; y < bottom; ++y)
            if (shows(bitmap.Pixel(x, y), color)) {
                if (first < 0)
                    first = x;
                last = x;
            }
    return {first, last};
}

class MainFormPaintTest : public MainFormTest {
protected:
    ScopedTextMeasure measure{6, 13};

    // The y of the strip's line.
    static int stripY(const TmainForm& form)
    {
        return form.recapButton->Top + form.recapButton->Height / 2 - 13 - 2 + 13 + 1;
    }
};

}  // namespace

TEST_F(MainFormPaintTest, WithoutAGameThereAreNoBadgesStripOrRegionPicture)
{
    auto form = makeForm();
    form->RedrawScreen();
    const int y = stripY(*form);
    for (int x = form->mapImage->Left; x < form->doneButton->Left; ++x) {
        ASSERT_NE(form->backBuffer.Pixel(x, y), StripBlue) << x;
        ASSERT_NE(form->backBuffer.Pixel(x, y), StripYellow) << x;
    }
    // Nothing white above the step buttons, where badges would go.
    const auto [first, last] = columnsOf(form->backBuffer, 0xFFFFFF, form->mapImage->Left, form->recapButton->Top - 12,
                                         780, form->recapButton->Top);
    EXPECT_EQ(first, -1);
}

TEST_F(MainFormPaintTest, TheStripFollowsTheStepChecks)
{
    auto form = formInGame();
    ASSERT_TRUE(form->game);
    form->RedrawScreen();
    const int y = stripY(*form);
    const int firstSegment = form->mapImage->Left + 1;
    const int secondSegment = form->recapButton->Left + form->recapButton->Width + 3;
    EXPECT_EQ(form->backBuffer.Pixel(firstSegment, y), StripBlue);
    form->MarkStepDone(form->recapButton);
    form->RedrawScreen();
    EXPECT_EQ(form->backBuffer.Pixel(firstSegment, y), StripYellow);
    EXPECT_EQ(form->backBuffer.Pixel(secondSegment, y), StripBlue);
    EXPECT_TRUE(form->IsStepDone(form->mapImage));  // not a step
    EXPECT_FALSE(form->IsStepDone(form->doneButton));
    form->ClearStepChecks();
    EXPECT_FALSE(form->IsStepDone(form->recapButton));
    // Step numbers stand before the buttons outside activity mode only.
    const int numberLeft = form->strategyButton->Left - 2 - 12;
    const auto numbers = columnsOf(form->backBuffer, 0xFFFFFF, numberLeft, y - 14, form->strategyButton->Left - 1, y);
    EXPECT_GE(numbers.first, 0);
    form->activityMode = 1;
    form->recapButton->ShowHint = true;
    form->strategyButton->ShowHint = true;
    form->RedrawScreen();
    const auto none = columnsOf(form->backBuffer, 0xFFFFFF, numberLeft, y - 14, form->strategyButton->Left - 1, y);
    EXPECT_EQ(none.first, -1);
}

TEST_F(MainFormPaintTest, TheBadgeTable)
{
    auto form = formInGame();
    ASSERT_TRUE(form->game);
    using Badges = std::vector<std::pair<Control*, std::string>>;
    TPlayer* player = form->currentPlayer;
    TLeader* leader = player->leader.get();

    form->activityMode = 1;
    leader->ClearQueuedActivities();
    EXPECT_EQ(form->ButtonBadges(), Badges{});
    leader->AddQueuedActivity()->barnstorm = true;
    leader->AddQueuedActivity()->fundraiser = true;
    EXPECT_EQ(form->ButtonBadges(), (Badges{{form->BarnstormButton, "Yes"}, {form->FundraiseButton, "Yes"}}));
    leader->AddQueuedActivity()->barnstorm = true;
    leader->AddQueuedActivity()->barnstorm = true;
    EXPECT_EQ(form->ButtonBadges().front(), (std::pair<Control*, std::string>{form->BarnstormButton, "x3"}));
    // Drawn above its button.
    form->RedrawScreen();
    Control* button = form->BarnstormButton;
    EXPECT_GE(columnsOf(form->backBuffer, 0xFFFFFF, button->Left - 10, button->Top - 15, button->Left + button->Width + 10,
                        button->Top - 1)
                  .first,
              0);

    // Outside activity mode: crusader training, and the last spy with a report.
    form->activityMode = 0;
    EXPECT_EQ(form->ButtonBadges(), Badges{});
    TCrusadersBox* crusaders = player->GetHQ()->GetCrusaders();
    ASSERT_NE(crusaders, nullptr);
    crusaders->StartCrusader("Sam Reed", 3, 10, 5);
    crusaders->AdvanceTraining();
    SpiesBox* spies = player->GetSpies();
    ASSERT_NE(spies, nullptr);
    spies->GetSpy(spies->AddSpy(nullptr))->infiltrationChance = 40;
    spies->GetSpy(spies->AddSpy(nullptr))->infiltrationChance = -1;
    EXPECT_EQ(form->ButtonBadges(), (Badges{{form->crusadersButton, "2/5"}, {form->playersButton, "40%"}}));
    spies->GetSpy(0)->infiltrationChance = -1;
    EXPECT_EQ(form->ButtonBadges(), (Badges{{form->crusadersButton, "2/5"}}));  // every report is -1
}

TEST_F(MainFormPaintTest, ABadgeWiderThanItsButtonIsCentred)
{
    auto form = makeForm();
    SetTextMeasure(nullptr);
    platform::Bitmap bitmap(200, 60, 0x000000);
    Control button(ControlKind::Button);
    button.Left = 90;
    button.Top = 40;
    button.Width = 20;
    button.Height = 10;
    form->DrawButtonBadge(bitmap, button, "Wide badge text", true);
    const auto [first, last] = columnsOf(bitmap, 0xFFFFFF, 0, 0, 200, 40);
    ASSERT_GE(first, 0);
    EXPECT_LT(first, 90);
    EXPECT_GT(last, 110);
    EXPECT_LE(std::abs((first + last) / 2 - 100), 2);
    // The canvas keeps its font and brush.
    EXPECT_EQ(bitmap.canvas().font.name, "MS Sans Serif");
}

TEST_F(MainFormPaintTest, TheFooterJoinsMoraleAndHoverHelp)
{
    auto form = makeForm();
    const struct {
        const char* morale;
        const char* help;
        const char* footer;
    } cases[] = {
        {"HQ Morale: +2 to CP", "Ads.", "HQ Morale: +2 to CP - Ads."},
        {"", "Ads.", "Ads."},
        {"HQ Morale: +2 to CP", "", "HQ Morale: +2 to CP"},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        form->moraleLabel->SetCaption(c.morale);
        form->helpLabel->SetCaption(c.help);
        form->UpdateDisplayHelp();
        EXPECT_EQ(form->displayHelpLabel->Caption(), c.footer);
    }
    // A long line is cut to end inside the footer panel, not at the window's edge.
    form->moraleLabel->SetCaption("HQ Morale: +2 to CP");
    form->helpLabel->SetCaption(std::string(200, 'h'));
    form->UpdateDisplayHelp();
    const Control& footer = *form->applicationFooterShape;
    const Control& line = *form->displayHelpLabel;
    EXPECT_EQ(line.Caption().substr(line.Caption().size() - 3), "...");
    EXPECT_LE(line.Left + line.Width, footer.Left + footer.Width - 4);
}

TEST_F(MainFormPaintTest, TheResearchBadgesShowTheBestOfEachKind)
{
    auto form = formInGame();
    ASSERT_TRUE(form->game);
    TResearch* research = form->currentPlayer->GetResearch();
    ASSERT_NE(research, nullptr);
    SetTextMeasure(nullptr);
    Control* button = form->researchButton;
    const int y0 = button->Top - 12;
    auto area = [&](TColor color) {
        form->RedrawScreen();
        return columnsOf(form->backBuffer, color, button->Left - 40, y0, button->Left + button->Width + 40, y0 + 11);
    };
    const int a = research->StartResearch(nullptr, nullptr, TBreakthrough::kInsight, nullptr);
    const int b = research->StartResearch(nullptr, nullptr, TBreakthrough::kInsight, nullptr);
    research->GetAt(a)->progress = 40;
    research->GetAt(b)->progress = 70;
    const auto white = area(0xFFFFFF);
    ASSERT_GE(white.first, 0);
    EXPECT_LE(std::abs((white.first + white.second) / 2 - (button->Left + button->Width / 2)), 4);
    EXPECT_EQ(area(0x0000FF).first, -1);

    const int c = research->StartResearch(nullptr, nullptr, TBreakthrough::kScandal, nullptr);
    research->GetAt(c)->progress = 20;
    const auto moved = area(0xFFFFFF);
    const auto red = area(0x0000FF);
    EXPECT_LT(moved.first, white.first);
    ASSERT_GE(red.first, 0);
    EXPECT_GT(red.first, moved.second);
    EXPECT_LE(red.second, button->Left + button->Width + 8);
}

// Hovering a button shows its hint in the footer and repaints the whole frame, strip included;
// a press on the map goes to the map's handler.
TEST_F(MainFormPaintTest, HoverAndTheMapTakeTheMouse)
{
    auto form = formInGame();
    ASSERT_TRUE(form->game);
    form->showForm();
    auto mouse = [&](QEvent::Type type, QPoint at, Qt::MouseButton button = Qt::NoButton) {
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
        QMouseEvent event(type, at, form->mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(form.get(), &event);
    };
    Control* ads = form->adsButton;
    mouse(QEvent::MouseMove, {ads->Left + ads->Width / 2, ads->Top + ads->Height / 2});
    EXPECT_EQ(form->helpLabel->Caption(), "Ads.");
    EXPECT_EQ(form->displayHelpLabel->Caption(), "Ads.");
    EXPECT_EQ(form->backBuffer.Pixel(form->mapImage->Left + 1, stripY(*form)), StripBlue);

    form->ClearPendingCalls();
    mouse(QEvent::MouseButtonPress, {200, 200}, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, {200, 200}, Qt::LeftButton);
    // The release on the map is a map click: the map's hint tells what the click selected.
    const std::string hint = form->mapImage->Hint;
    EXPECT_TRUE(hint.rfind("Click on a region to select", 0) == 0 || hint.rfind("Click on the same region", 0) == 0)
        << hint;
}

// The hover of the pointer's last move goes with the player and the game it was shown to: after a
// hot-seat hand-over and after a load the footer holds no hint and no button is lit until the
// pointer moves again.
TEST_F(MainFormPaintTest, TheHoverHintGoesWithThePlayerAndTheGame)
{
    const std::string save = folder.Path("savegames/hover.sav");
    const struct {
        const char* change;
        std::function<void(TmainForm&)> make;
    } cases[] = {
        {"hand-over",
         [](TmainForm& form) {
             TPlayer* next = form.game->getPlayer(1);
             form.doneButtonClick(form.doneButton);
             ASSERT_EQ(form.currentPlayer, next);
         }},
        {"load", [&save](TmainForm& form) { ASSERT_TRUE(form.LoadGameFile(save)); }},
    };
    fs::create_directories(folder.Path("savegames"));
    for (const auto& c : cases) {
        auto form = formInGame();
        ASSERT_GE(form->game->getPlayerCount(), 2);
        ASSERT_EQ(form->currentPlayer, form->game->getPlayer(0));
        form->game->getPlayer(1)->type = 0;  // a second human at the same screen
        form->SaveGame(save, true);
        form->showForm();
        const Control& options = *form->optionsButton;
        const QPoint at(options.Left + options.Width / 2, options.Top + options.Height / 2);
        QMouseEvent move(QEvent::MouseMove, at, form->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(form.get(), &move);
        ASSERT_EQ(form->helpLabel->Caption(), "Game options.") << c.change;
        const auto lit = std::find(form->iconButtons.begin(), form->iconButtons.end(), &options);
        ASSERT_NE(lit, form->iconButtons.end());
        const int litIndex = static_cast<int>(lit - form->iconButtons.begin());
        ASSERT_NE(form->iconButtonFlags.getValue(litIndex), 0) << c.change;

        c.make(*form);
        EXPECT_EQ(form->helpLabel->Caption(), "") << c.change;
        EXPECT_EQ(form->iconButtonFlags.getValue(litIndex), 0) << c.change;
        EXPECT_EQ(form->displayHelpLabel->Caption().find("Game options."), std::string::npos)
            << c.change << ": " << form->displayHelpLabel->Caption();
    }
}
