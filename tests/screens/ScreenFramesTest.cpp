// Every framed screen as the player sees it: opened by the main screen's opener over a game of the
// fixture scenario with the program's own artwork and the default scenario pictures, grabbed from
// its window, and compared with the bare frame of its size. Whatever a screen draws inside, its
// side, right and footer bands stay visible down to the window's edges, and the footer holds
// every hint the screen can show.

#include <gtest/gtest.h>

#include <QImage>
#include <functional>
#include <memory>
#include <optional>

#include "data/units/PoliticalUnit.h"
#include "game/GameXml.h"
#include "platform/drawing/Bitmap.h"
#include "screens/analysis/CampaignScreen.h"
#include "screens/main/MainFormFixture.h"
#include "screens/main/MainGraphics.h"
#include "screens/actions/SelectFocusForm.h"
#include "util/Chance.h"

namespace {

struct FramedScreen {
    const char* name;
    int width;
    int height;
    std::function<platform::Form*(ScreenOpener&, TmainForm&)> open;
};

// The frame alone, as the screen's own parameters ask for it.
QImage bareFrame(TmainForm& host, const CampaignScreen& screen)
{
    platform::Bitmap frame(screen.width(), screen.height(), 0x400000);
    const CampaignFrame& parameters = screen.Frame();
    MainGraphics& graphics = host.GetMainGraphics();
    if (parameters.frame == CampaignFrameKind::Column)
        graphics.DrawScreenFrame2(frame.canvas(), true, true, screen.height(), parameters.columnLeft,
                                  parameters.columnWidth);
    else
        graphics.DrawScreenFrame(frame.canvas(), true, parameters.frame == CampaignFrameKind::BandsAndBackground,
                                 screen.width(), screen.height());
    return frame.Image().convertToFormat(QImage::Format_RGB32);
}

// The first pixel of the rectangle where the window differs from the bare frame, or none.
std::optional<QPoint> firstDifference(const QImage& window, const QImage& frame, const QRect& area)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if ((window.pixel(x, y) & 0xFFFFFF) != (frame.pixel(x, y) & 0xFFFFFF))
                return QPoint(x, y);
    return std::nullopt;
}

}  // namespace

TEST_F(MainFormTest, EveryCampaignScreenShowsItsBandsToTheWindowsEdges)
{
    auto form = formInGame();
    ASSERT_TRUE(form->game);
    TPoliticalUnit* seat = form->game->getRootUnit()->GetFundamentalUnit(0);
    std::vector<TPoliticalUnit*> seats{seat};
    // The sizes each screen is designed with.
    const FramedScreen screens[] = {
        {"polls", 319, 255, [](ScreenOpener& o, TmainForm& m) { return o.CreatePollForm(m); }},
        {"graphs", 511, 506, [](ScreenOpener& o, TmainForm& m) { return o.CreateGraphsForm(m); }},
        {"platform", 888, 562,
         [](ScreenOpener& o, TmainForm& m) { return o.CreatePlatformForm(m, nullptr, m.selectedUnit, false); }},
        {"political spectrum", 571, 499,
         [](ScreenOpener& o, TmainForm& m) { return o.CreateSpectrumForm(m, nullptr, m.game->getIssue(0), nullptr); }},
        {"prediction", 793, 491, [](ScreenOpener& o, TmainForm& m) { return o.CreatePredictionForm(m); }},
        {"constituency", 792, 546,
         [&](ScreenOpener& o, TmainForm& m) {
             return o.CreateConstituencyForm(m, nullptr, seat->GetParent(), seat, &seats);
         }},
        {"strategic overview", 650, 600,
         [](ScreenOpener& o, TmainForm& m) { return o.CreateStrategicForm(m, nullptr); }},
        {"players info", 732, 620, [](ScreenOpener& o, TmainForm& m) { return o.CreatePlayersForm(m); }},
        {"political offers", 600, 460, [](ScreenOpener& o, TmainForm& m) { return o.CreateOffersForm(m, nullptr); }},
        {"advertising", 792, 500,
         [](ScreenOpener& o, TmainForm& m) { return o.CreateAdvertisingForm(m, nullptr, nullptr); }},
        {"endorsers", 665, 574, [](ScreenOpener& o, TmainForm& m) { return o.CreateEndorsersForm(m); }},
        {"theme", 604, 248, [](ScreenOpener& o, TmainForm& m) { return o.CreateThemeForm(m); }},
        {"crusaders", 442, 390, [](ScreenOpener& o, TmainForm& m) { return o.CreateCrusadersForm(m); }},
        {"research", 676, 320,
         [](ScreenOpener& o, TmainForm& m) { return o.CreateResearchForm(m, nullptr, m.game->getRootUnit()); }},
        {"focus chooser", 513, 614,
         [](ScreenOpener&, TmainForm& m) -> platform::Form* { return new TselectFocusForm(m, &m); }},
    };
    ScreenOpener opener;
    for (const FramedScreen& s : screens) {
        SCOPED_TRACE(s.name);
        std::unique_ptr<platform::Form> screen(s.open(opener, *form));
        ASSERT_NE(screen, nullptr);
        screen->showForm();
        auto* campaign = dynamic_cast<CampaignScreen*>(screen.get());
        ASSERT_NE(campaign, nullptr);
        EXPECT_EQ(screen->width(), s.width);
        EXPECT_EQ(screen->height(), s.height);
        // Its size is fixed: the window system offers no resize and no larger maximised window.
        EXPECT_EQ(screen->minimumSize(), screen->size());
        EXPECT_EQ(screen->maximumSize(), screen->size());
        const QImage window = screen->grab().toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(window.size(), QSize(s.width, s.height));
        const QImage frame = bareFrame(*form, *campaign);
        const CampaignFrame& parameters = campaign->Frame();
        const bool column = parameters.frame == CampaignFrameKind::Column;
        const int left = column ? parameters.columnLeft : MainGraphics::SideBandWidth;
        const int right = column ? left + parameters.columnWidth : s.width - MainGraphics::RightBandWidth;
        // Inside each band, clear of the cut corners, the border line and the footer's help text.
        const struct {
            const char* band;
            QRect area;
        } bands[] = {
            {"left band", QRect(QPoint(left - 17, 45), QPoint(left - 4, s.height - 35))},
            {"right band", QRect(QPoint(right + 4, 45), QPoint(right + 17, s.height - 35))},
            {"footer band", QRect(QPoint(left + 5, s.height - 7), QPoint(right - 5, s.height - 4))},
        };
        for (const auto& band : bands) {
            const auto at = firstDifference(window, frame, band.area);
            EXPECT_FALSE(at) << band.band << " covered at " << at->x() << "," << at->y();
        }
        // Every hint the footer shows ends inside it, however long.
        if (Control* help = campaign->helpLabel) {
            for (const ControlList* list : {&campaign->images, &campaign->iconButtons, &campaign->iconPositions,
                                            &campaign->imageButtons})
                for (const Control* item : *list) {
                    if (item->Hint.empty())
                        continue;
                    help->SetCaption(item->Hint);
                    campaign->PaintScreen();
                    EXPECT_LE(help->Left + help->Width, right) << item->Name << ": " << item->Hint;
                }
        }
        screen->hide();
        platform::Form::DeleteForm(screen.release());
    }
}
