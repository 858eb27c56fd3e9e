// The list pickers the campaign screens open, as the player sees them: whatever their width, the
// list's lines and its highlight end inside the panel painted behind the list, and OK and Cancel
// sit about the picker's middle.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QTimer>
#include <functional>

#include "game/GameXml.h"
#include "platform/ListBox.h"
#include "platform/PictureControl.h"
#include "platform/ScreenTestSupport.h"
#include "screens/actions/AdvertisingForm.h"
#include "screens/actions/CrusaderForm.h"
#include "screens/actions/PlayersInfoForm.h"
#include "screens/actions/ResearchForm.h"
#include "screens/actions/ThemeForm.h"
#include "screens/analysis/CampaignTestSupport.h"
#include "screens/analysis/PlatformForm.h"
#include "screens/setup/StartScreensSupport.h"
#include "screens/toolkit/LoadForm.h"
#include "support/ScenarioSetup.h"
#include "xml/ScenarioData.h"

namespace {

constexpr TColor PanelBlue = 0x5B0000;

// The picker as it was on screen: its own painting, and that with its controls drawn over it;
// its width and where OK and Cancel were.
struct PickerLook {
    QImage painted;
    QImage shown;
    int listBottom = 0;
    int width = 0;
    QRect ok;
    QRect cancel;
    bool cancelShown = false;
};

// Runs `open`, which shows a picker modally, and takes the picker's look once it is up.
PickerLook lookAtPicker(const std::function<void()>& open)
{
    PickerLook look;
    QTimer::singleShot(0, [&look] {
        auto* picker = dynamic_cast<TloadForm*>(QApplication::activeModalWidget());
        ASSERT_NE(picker, nullptr);
        look.painted = picker->BackBuffer().Image().copy();
        look.shown = picker->grab().toImage().convertToFormat(QImage::Format_RGB32);
        look.listBottom = picker->listBox->geometry().bottom();
        look.width = picker->width();
        look.ok = picker->okOnImage->geometry();
        look.cancel = picker->cancelOnImage->geometry();
        look.cancelShown = picker->cancelOnImage->isVisibleTo(picker);
        QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
        QApplication::sendEvent(picker, &space);
    });
    open();
    return look;
}

}  // namespace

class ListPickersTest : public ::testing::Test {
protected:
    ListPickersTest()
    {
        platform::SetDesktopSizeOverride(QSize(1024, 768));
        scenario = LoadScenarioForNewGame(std::string(QUORVANE_SCENARIO_SOURCE_DIR) + "/tessarine", "tessarine",
                                          GameSetupChoices{});
        game = std::make_unique<TGameXml>(scenario.get(), false);
        WriteDemoArtwork(root.Path());
        for (const char* name : {"ok", "cancel"})
            startscreens::WriteKeyedPicture(root, "graphics/general/english/load/" + std::string(name) + "-on.bmp", 85,
                                            23, 0x00C000);
        host.graphics.LoadPatterns();
        host.game = game.get();
        host.player = game->getCurrentPlayer();
        host.soundOn = false;
    }
    ~ListPickersTest() override { platform::SetDesktopSizeOverride(std::nullopt); }

    // Opens every campaign screen's picker with the lines, each as its screen does, and hands its
    // look on.
    void forEachPicker(const StringList& lines, const std::function<void(const char*, const PickerLook&)>& check)
    {
        TthemeForm theme(host, nullptr);
        TcrusaderForm crusaders(host, nullptr);
        TresearchForm research(host, nullptr);
        TplayersInfoForm playersInfo(host, nullptr);
        TadvertisingForm advertising(host, nullptr);
        TplatformForm platformScreen(host, nullptr);
        const struct {
            const char* picker;
            std::function<void()> open;
        } cases[] = {
            {"Players' Themes", [&] { theme.showThemeList(lines); }},
            {"Available Crusaders",
             [&] { crusaders.chooseFromList("Available Crusaders", "Select Crusader To Create", lines); }},
            {"research", [&] { research.chooseFromList("Pick an Issue", "Select an issue:", lines, true); }},
            {"players information", [&] { playersInfo.chooseFromList("Highscore:", "", lines, false); }},
            {"advertising", [&] { advertising.chooseFromList("Pick", "Select:", lines, true); }},
            {"platform",
             [&] { platformScreen.chooseFromList("List of Political Units", "Select political unit:", lines); }},
        };
        for (const auto& c : cases)
            check(c.picker, lookAtPicker(c.open));
    }

    std::unique_ptr<TScenarioData> scenario;
    std::unique_ptr<TGameXml> game;
    ScopedDataRoot root;
    CampaignTestHost host;
};

TEST_F(ListPickersTest, LinesAndHighlightEndInsideThePanelBehindTheList)
{
    const StringList lines{"Ferrand (Housing / " + std::string(60, 'W') + ", Transit / Okoro, Water / Okoro)",
                           "Okoro (Housing / Ferrand)", "Vasquel"};
    forEachPicker(lines, [](const char* picker, const PickerLook& look) {
        ASSERT_FALSE(look.shown.isNull()) << picker;
        const int middle = TloadForm::ShapeTop + TloadForm::ShapeHeight / 2;
        // The panel's right border: the first column past the list's left edge that the panel's
        // fill does not reach.
        int frameRight = 48;
        while (frameRight < look.painted.width() && FromQRgb(look.painted.pixel(frameRight, middle)) == PanelBlue)
            ++frameRight;
        ASSERT_LT(frameRight, look.painted.width()) << picker;
        // Something of the list shows inside the panel: the first line's highlight at least.
        int listed = 0;
        for (int x = 48; x < frameRight; ++x)
            listed += FromQRgb(look.shown.pixel(x, 84)) != PanelBlue;
        EXPECT_GT(listed, 0) << picker;
        // From the border on, the picker shows its own painting only.
        int over = 0;
        for (int y = TloadForm::ShapeTop; y <= look.listBottom; ++y)
            for (int x = frameRight; x < look.painted.width(); ++x)
                over += FromQRgb(look.shown.pixel(x, y)) != FromQRgb(look.painted.pixel(x, y));
        EXPECT_EQ(over, 0) << picker << ": frame ends at " << frameRight;
    });
}

// OK and Cancel keep the narrow picker's places about the middle, the widened pickers' too: the
// pair a little left of it, OK alone on it.
TEST_F(ListPickersTest, OkAndCancelSitAboutTheMiddleWhateverTheWidth)
{
    const int okFromMiddle = 89 - TloadForm::FormWidth / 2;
    const int cancelFromMiddle = 213 - TloadForm::FormWidth / 2;
    forEachPicker({"Okoro (Housing / Ferrand)", "Vasquel"}, [&](const char* picker, const PickerLook& look) {
        if (std::string(picker) == "Available Crusaders") {
            EXPECT_EQ(look.width, TloadForm::FormWidth + 200);
        }
        const int middle = look.width / 2;
        if (look.cancelShown) {
            EXPECT_EQ(look.ok.left() - middle, okFromMiddle) << picker;
            EXPECT_EQ(look.cancel.left() - middle, cancelFromMiddle) << picker;
        } else {
            EXPECT_EQ(look.ok.left() + look.ok.width() / 2, middle) << picker;
        }
    });
}
