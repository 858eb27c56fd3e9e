/*
 * Covers a crusader's two modes and its values per unit, and a box that trains one crusader at a
 * time, holds up to kMaximum finished ones and saves to lines that load back. StartCrusader begins
 * a training and each AdvanceTraining moves it on one day, returning true only on the call that
 * finishes it. The finished crusader is then given the game's crusader unit.
 */
#include <gtest/gtest.h>

#include "data/campaign/Crusader.h"
#include "data/units/HQ.h"
#include "data/Leader.h"
#include "data/Player.h"
#include "support/FakeGame.h"
#include "support/UnitBuilders.h"
#include "util/Errors.h"

TEST(CrusaderTest, ModesAndUnitValues)
{
    // The constructor takes the unit names whose values the crusader keeps, each starting at 0;
    // the second reserve starts at -1.
    TCrusader crusader({"A", "B=C", "D"});
    EXPECT_EQ(crusader.name, "Crusader");
    EXPECT_EQ(crusader.secondReserve, -1);
    EXPECT_EQ(crusader.GetModeString(), "Barnstorming");
    // ToggleMode flips between modes 0 and 1; any other mode value reads "None".
    crusader.ToggleMode();
    EXPECT_EQ(crusader.GetModeString(), "Resting");
    crusader.ToggleMode();
    EXPECT_EQ(crusader.mode, 0);
    crusader.mode = 5;
    EXPECT_EQ(crusader.GetModeString(), "None");

    crusader.AddUnitValue("A", 2);
    crusader.AddUnitValue("B=C", 3);  // a name holding "=" is split at the last one
    // A name not given at construction is not added, so the value lines keep only A, B=C and D.
    crusader.AddUnitValue("Nowhere", 3);
    EXPECT_EQ(crusader.GetUnitValue("A"), 2);
    EXPECT_EQ(crusader.GetUnitValue("B=C"), 3);
    EXPECT_EQ(crusader.GetUnitValue("B"), 0);
    // Each line is name=value in construction order, which is why "B=C" comes out as "B=C=3".
    EXPECT_EQ(crusader.GetUnitValueLines(), (StringList{"A=2", "B=C=3", "D=0"}));
    // SetAllUnitValues overwrites every kept value at once.
    crusader.SetAllUnitValues(0);
    EXPECT_EQ(crusader.GetUnitValueLines(), (StringList{"A=0", "B=C=0", "D=0"}));
}

class CrusadersBoxFixture : public ::testing::Test {
protected:
    // The country builds its units inside the game; the root and crusader units are then pointed
    // at them, so a finished crusader is given s1.
    CrusadersBoxFixture() : country(game)
    {
        game.rootUnit = country.nation.get();
        game.crusaderUnits = {country.s1};
    }

    FakeGame game;
    SmallCountry country;
};

TEST_F(CrusadersBoxFixture, AThreeDayTrainingFinishesOnTheThirdDay)
{
    // The HQ builds its own crusader box, whose days needed come from the game's
    // crusaderTurnsToCreate.
    HQ hq(game.PlayerOf(country.a), 4, 2, -1, 7, &game);
    TCrusadersBox& box = *hq.GetCrusaders();
    EXPECT_EQ(box.GetDaysNeeded(), game.crusaderTurnsToCreate);
    // The 3 is the training length in days; 6 and 20 come back as power and days left.
    box.StartCrusader("Jo Bloggs", 6, 20, 3);
    EXPECT_FALSE(box.AdvanceTraining());
    EXPECT_FALSE(box.AdvanceTraining());
    EXPECT_TRUE(box.AdvanceTraining());
    ASSERT_EQ(box.getCount(), 1);
    TCrusader* crusader = box.GetCrusader(0);
    EXPECT_EQ(crusader->name, "Jo Bloggs");
    EXPECT_EQ(crusader->power, 6);
    EXPECT_EQ(crusader->daysLeft, 20);
    EXPECT_EQ(crusader->unit, country.s1);
    EXPECT_EQ(crusader->GetUnitValueLines().size(), 4u);
    EXPECT_FALSE(box.IsTraining());
    // With no training under way, advancing does nothing and returns false.
    EXPECT_FALSE(box.AdvanceTraining());
}

TEST_F(CrusadersBoxFixture, RemovingWithAnEmptyNameCancelsOnlyTheTraining)
{
    TCrusadersBox box({"N1"}, 1, 2, nullptr);
    box.StartCrusader("Jo", 1, 5, 1);
    EXPECT_TRUE(box.AdvanceTraining());
    box.StartCrusader("Al", 1, 5, 4);
    // An empty name cancels only the training and leaves the finished crusader in place.
    box.RemoveCrusader("");
    EXPECT_FALSE(box.IsTraining());
    EXPECT_EQ(box.getCount(), 1);
    box.StartCrusader("Al", 1, 5, 4);
    box.RemoveCrusader("Jo");  // not the training's name: the finished crusader goes
    EXPECT_EQ(box.getCount(), 0);
    EXPECT_TRUE(box.IsTraining());

    TCrusadersBox full({"N1"}, 1, 2, nullptr);
    // Fills the box to kMaximum with one-day trainings, each finished by a single AdvanceTraining.
    for (int i = 0; i < TCrusadersBox::kMaximum; ++i) {
        full.StartCrusader(std::string(1, static_cast<char>('A' + i)), 1, 5, 1);
        full.AdvanceTraining();
    }
    EXPECT_FALSE(full.CanAddCrusader());
    // A full box refuses to start another training.
    full.StartCrusader("Sixth", 1, 5, 1);
    EXPECT_FALSE(full.IsTraining());
}

TEST_F(CrusadersBoxFixture, RecordReadsBackWithTheUnitsFoundByName)
{
    HQ hq(game.PlayerOf(country.a), 4, 2, -1, 7, &game);
    TCrusadersBox& box = *hq.GetCrusaders();
    for (const char* name : {"Jo", "Al"}) {
        box.StartCrusader(name, 3, 9, 1);
        box.AdvanceTraining();
    }
    box.GetCrusader(1)->AddUnitValue("N2", 4);
    box.StartCrusader("Cy", 2, 8, 5);
    box.AdvanceTraining();
    StringList lines;
    box.Save(lines);
    TCrusadersBox loaded;
    // Load finds each crusader's unit by name through the game and returns the index past the
    // record.
    EXPECT_EQ(loaded.Load(lines, 0, &hq, &game), static_cast<int>(lines.size()));
    StringList again;
    loaded.Save(again);
    EXPECT_EQ(again, lines);
    EXPECT_EQ(loaded.GetCrusader(1)->unit, country.s1);
    EXPECT_EQ(loaded.GetHeadquarters(), &hq);
    // Cy was advanced only once but reads 2 days trained, and that count survives the load.
    EXPECT_EQ(loaded.GetDaysTrained(), 2);

    StringList word = lines;
    word[8] = "many";  // the first crusader's first reserve
    // Dropping the last line makes the record end early.
    StringList cut(lines.begin(), lines.end() - 1);
    for (const StringList* damaged : {&word, &cut}) {
        TCrusadersBox box2;
        // Both damaged records throw RecordError, and the box holds no crusaders afterwards.
        EXPECT_THROW(box2.Load(*damaged, 0, &hq, &game), RecordError);
        EXPECT_EQ(box2.getCount(), 0);
    }
}
