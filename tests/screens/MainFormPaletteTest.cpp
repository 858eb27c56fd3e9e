/*
 * Tests the activity palette that the main form opens from its vice-leader button. The fixture
 * gives the current player a running mate named "Lind" whose home is the nation's first region.
 * Within these tests, the button opens a palette parented to the form with a fixed size and
 * position, a second press closes it, and a third press opens one again. paletteForLeader reads 0
 * while a palette is open and 1 after the closing press. The palette follows the map selection,
 * and the end of the turn closes it.
 */
#include <QPointer>

#include "data/Activity.h"
#include "screens/ActivityForm.h"
#include "screens/ImageButton.h"
#include "screens/MainFormFixture.h"

class MainFormPaletteTest : public MainFormTest {
protected:
    std::unique_ptr<TmainForm> formWithMate()
    {
        auto form = formInGame();
        TPoliticalUnit* root = form->game->getRootUnit();
        // The running mate is made for the root unit, and the form's current player takes
        // ownership of it.
        auto mate = std::make_unique<TViceLeader>(root);
        mate->lastName = "Lind";
        mate->homeUnit = root->GetChild(0)->name;
        form->currentPlayer->SetViceLeader(std::move(mate));
        return form;
    }
};

TEST_F(MainFormPaletteTest, TheCommandOpensThePaletteAndASecondPressClosesIt)
{
    auto form = formWithMate();
    ASSERT_TRUE(form->ViceLeaderActivityButton->OnClick);
    form->ViceLeaderActivityButton->OnClick(form->ViceLeaderActivityButton);
    ActivityPalette* palette = form->Palette();
    ASSERT_NE(palette, nullptr);
    EXPECT_EQ(palette->parentWidget(), form.get());
    // The palette keeps a fixed place on the form: x 523, y 40, 259 wide and 358 high.
    EXPECT_EQ(palette->geometry(), QRect(523, 40, 259, 358));
    EXPECT_FALSE(palette->isHidden());
    EXPECT_EQ(form->paletteForLeader, 0);
    EXPECT_EQ(palette->Person(), form->currentPlayer->GetViceLeader());
    EXPECT_EQ(palette->SelectedUnit(), form->selectedUnit);
    EXPECT_EQ(static_cast<int>(palette->Templates().size()), form->game->getViceLeaderActivityCount());
    EXPECT_EQ(palette->background.Width(), form->backgroundImage->Picture.Width());

    // The second press closes it: the form drops its activity window.
    form->ViceLeaderActivityButtonClick();
    EXPECT_EQ(form->activityForm, nullptr);
    EXPECT_EQ(form->paletteForLeader, 1);

    form->ViceLeaderActivityButtonClick();
    EXPECT_NE(form->Palette(), nullptr);
}

TEST_F(MainFormPaletteTest, AMinimisedPaletteIsReplacedByTheNextPress)
{
    auto form = formWithMate();
    form->ViceLeaderActivityButtonClick();
    QPointer<ActivityPalette> first(form->Palette());
    // Minimising keeps the palette alive, so the next press has to replace it: the QPointer
    // turning null shows the old widget was deleted.
    first->MinimizeButtonClick();
    ASSERT_FALSE(first.isNull());
    form->ViceLeaderActivityButtonClick();
    EXPECT_TRUE(first.isNull());
    ASSERT_NE(form->Palette(), nullptr);
    EXPECT_FALSE(form->Palette()->isHidden());
    EXPECT_EQ(form->paletteForLeader, 0);
}

TEST_F(MainFormPaletteTest, TheFundraiserIsLeftOutWhenTheLeaderMayNotRaiseFunds)
{
    auto form = formWithMate();
    ASSERT_GE(form->game->getLeaderActivityCount(), 2);
    // With activity 1 given type 1 and fundraising forbidden, the running mate's template at index
    // 1 must be missing from the palette, and the list must be one shorter.
    form->game->getLeaderActivity(1)->type = 1;
    form->currentPlayer->leader->mayFundraise = false;
    form->ViceLeaderActivityButtonClick();
    const auto& templates = form->Palette()->Templates();
    EXPECT_EQ(static_cast<int>(templates.size()), form->game->getViceLeaderActivityCount() - 1);
    EXPECT_EQ(std::count(templates.begin(), templates.end(), form->game->getViceLeaderActivity(1)), 0);

    // The palette is closed and reopened so the list is built again once fundraising is allowed.
    form->CloseActivityWindow();
    form->currentPlayer->leader->mayFundraise = true;
    form->ViceLeaderActivityButtonClick();
    EXPECT_EQ(static_cast<int>(form->Palette()->Templates().size()), form->game->getViceLeaderActivityCount());
}

TEST_F(MainFormPaletteTest, APlannedActivityMovesTheMapAndTheTurnsEndClosesThePalette)
{
    auto form = formWithMate();
    TPoliticalUnit* region = form->game->getRootUnit()->GetChild(0);
    form->ViceLeaderActivityButtonClick();
    ActivityPalette* palette = form->Palette();
    // The map's selection reaches the palette.
    form->selectedUnit = region;
    form->RefreshMap();
    EXPECT_EQ(palette->SelectedUnit(), region);

    // The fixture's first running-mate template is a located barnstorm with an issue.
    palette->chooseFromList = [](const std::string&, const std::string&, const StringList&) { return 0; };
    palette->TemplateButtonClick(palette->TemplateButtons()[0]);
    ASSERT_EQ(form->currentPlayer->GetViceLeader()->getActivityCount(), 1);
    form->selectedUnit = form->game->getRootUnit();
    // Entering the planned slot moves the map's selection back to the activity's region, away from
    // the nation.
    palette->SlotEnter(palette->SlotButtons()[0]);
    EXPECT_EQ(form->selectedUnit, region);

    // Ending the turn also closes the palette.
    form->doneButtonClick(nullptr);
    EXPECT_EQ(form->activityForm, nullptr);
}
