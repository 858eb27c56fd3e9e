/*
 * Tests the detail pane of the activity palette through ActivityPaletteFixture. open shows the
 * palette for a unit, plan puts activities into slots, and SlotEnter on a slot button fills the
 * pane's labels from that slot's activity. The tests check the empty pane, the captions for an
 * activity's figures and place, the barnstorm's per-slot power lines, and that the lines keep
 * inside the pane's frame when the palette is resized.
 */
#include "data/units/PoliticalUnitDescription.h"
#include "data/campaign/Theme.h"
#include "screens/main/ActivityPaletteFixture.h"

using ActivityDetailsTest = ActivityPaletteFixture;

TEST_F(ActivityDetailsTest, NoSelectionEmptiesEveryDetailButKeepsTheTitle)
{
    open(region);
    // The title keeps its caption with no slot entered, 12 from the top and centred, with Left
    // equal to half the palette width minus half the label width.
    EXPECT_EQ(palette->messageTitleLabel.Caption(), "Lind Activity");
    EXPECT_EQ(palette->messageTitleLabel.Top, 12);
    EXPECT_EQ(palette->messageTitleLabel.Left, palette->width() / 2 - palette->messageTitleLabel.Width / 2);
    // Every detail label's caption is empty until a slot is entered.
    for (const Control* label : {&palette->ActivityName, &palette->ActivityFocus1, &palette->ActivityFocus2,
                                 &palette->ActivityFocus3, &palette->CommandPoints, &palette->EnergyPoints,
                                 &palette->ActivityCostLabel, &palette->ChanceOfNews, &palette->Location})
        EXPECT_EQ(label->Caption(), "") << label->Name;
}

TEST_F(ActivityDetailsTest, AnActivityShowsItsFiguresAndItsPlace)
{
    open(region);
    plan(kIssueKnowledge, {0});
    TActivity* study = activity(0);
    // A cost of 12500 shows the thousands separator in "Cost : 12,500".
    study->cost = 12500;
    palette->SlotEnter(palette->SlotButtons()[0]);
    EXPECT_EQ(palette->ActivityName.Caption(), "Activity Name : " + study->name);
    EXPECT_EQ(palette->ActivityFocus1.Caption(), study->issue->name);
    EXPECT_EQ(palette->ActivityFocus2.Caption(), "");
    EXPECT_EQ(palette->CommandPoints.Caption(), "Command Points : " + std::to_string(study->commandPoints));
    EXPECT_EQ(palette->EnergyPoints.Caption(), "Energy Points : " + std::to_string(study->energyPoints));
    // The second and later focus lines stay empty when the activity has a single issue.
    EXPECT_EQ(palette->ActivityCostLabel.Caption(), "Cost : 12,500");
    EXPECT_EQ(palette->ChanceOfNews.Caption(), "Chance Of News : " + std::to_string(study->ChanceOfNews()));
    // It takes place at the home unit, but needs no place of its own.
    EXPECT_EQ(study->unit, home);
    EXPECT_EQ(palette->Location.Caption(), "Location : n/a");

    // The barnstorm is read from the second slot button and names the region's description as its
    // place.
    plan(kBarnstorm, {0});
    palette->SlotEnter(palette->SlotButtons()[1]);
    EXPECT_EQ(palette->Location.Caption(), "Location : " + region->GetDescription()->name);
}

TEST_F(ActivityDetailsTest, ABarnstormShowsOnePowerLinePerThemeSlotNeverBelowZero)
{
    Theme* theme = player->GetTheme();
    ASSERT_NE(theme, nullptr);
    open(region);
    plan(kBarnstorm, {0});
    palette->SlotEnter(palette->SlotButtons()[0]);
    const std::vector<const Control*> lines{&palette->ActivityFocus1, &palette->ActivityFocus2,
                                            &palette->ActivityFocus3};
    // One line per theme slot, each compared with barnstormPower called the same way for the
    // vice-leader kind.
    for (int k = 0; k < 3; ++k) {
        TIssue* issue = theme->GetSlotIssue(k);
        const int power = game->barnstormPower(player, issue, theme->GetSlotWho(k), TGameXml::kBarnstormViceLeader,
                                               region, nullptr);
        const std::string caption = lines[static_cast<size_t>(k)]->Caption();
        // A negative power is shown as 0: -3 gives "POWER : 0". A slot without an issue leaves the
        // name empty before " - POWER".
        EXPECT_EQ(caption, (issue ? issue->name : std::string()) + " - POWER : " + std::to_string(std::max(0, power)));
        EXPECT_EQ(caption.find("POWER : -"), std::string::npos);
    }
}

TEST_F(ActivityDetailsTest, ThePanesLinesLieInsideItsFrameInOrderWithoutOverlapping)
{
    open(region);
    plan(kIssueKnowledge, {0});
    palette->SlotEnter(palette->SlotButtons()[0]);
    const Control& frame = palette->activityInfoShape;
    const std::vector<const Control*> lines{&palette->ActivityName,  &palette->ActivityFocus1,
                                            &palette->ActivityFocus2, &palette->ActivityFocus3,
                                            &palette->CommandPoints, &palette->EnergyPoints,
                                            &palette->ActivityCostLabel, &palette->ChanceOfNews,
                                            &palette->Location};
    // The frame must fit within the palette's height. Each line must start below the frame's top,
    // end by its bottom, and start no higher than the previous line's bottom.
    ASSERT_LE(frame.Top + frame.Height, palette->height());
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_GT(lines[i]->Top, frame.Top) << lines[i]->Name;
        EXPECT_LE(lines[i]->Top + lines[i]->Height, frame.Top + frame.Height) << lines[i]->Name;
        if (i > 0) {
            EXPECT_GE(lines[i]->Top, lines[i - 1]->Top + lines[i - 1]->Height) << lines[i]->Name;
        }
    }
    // The name line is painted: some of its pixels are not the pane's black.
    palette->PaintPalette();
    const Control& name = palette->ActivityName;
    bool drawn = false;
    // The scan stops at the first pixel of the name line that is not black.
    for (int x = name.Left; x < name.Left + name.Width && !drawn; ++x)
        for (int y = name.Top; y < name.Top + name.Height && !drawn; ++y)
            drawn = palette->BackBuffer().Pixel(x, y) != 0x000000;
    EXPECT_TRUE(drawn);

    // A taller palette keeps the designed spacing.
    palette->resize(259, 617);
    palette->FormResize();
    EXPECT_EQ(palette->CommandPoints.Top - palette->ActivityName.Top, 74);
    EXPECT_EQ(palette->Location.Top - palette->ActivityName.Top, 136);
}
