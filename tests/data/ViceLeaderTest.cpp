/*
 * Tests TViceLeader: its defaults and the floor on energy, the per-unit visit table built from a
 * nation, and the line record written by Save and read by Load. The round-trip test saves, loads
 * and saves again, then relinks units against the nation and the party list and saves once more.
 * Every one of these saves must give identical lines, so Load keeps the saved unit names until
 * RelinkUnits runs. A damaged record must make Load throw RecordError.
 */
#include <gtest/gtest.h>

#include "data/Leader.h"
#include "data/Party.h"
#include "data/ViceLeader.h"
#include "support/FakeGame.h"
#include "support/UnitBuilders.h"
#include "util/Errors.h"

TEST(ViceLeaderTest, EnergyNeverFallsBelowZero)
{
    TViceLeader mate(nullptr);
    EXPECT_EQ(mate.energy, 100);
    EXPECT_EQ(mate.debatingSkillProgress, 50);
    mate.energy = 20;
    // Starting at 20, adding -30 would reach -10, but the expected value is 0; the later +5 counts
    // up from that floor to 5.
    mate.AddEnergy(-30);
    EXPECT_EQ(mate.energy, 0);
    mate.AddEnergy(5);
    EXPECT_EQ(mate.energy, 5);
}

TEST(ViceLeaderTest, VisitTableOfANewRunningMate)
{
    FakeGame game;
    SmallCountry country(game);
    TViceLeader mate(country.nation.get());
    // A mate built from the SmallCountry nation has four visit entries; s2 starts at 0, while
    // north reports -1 rather than a count.
    EXPECT_EQ(mate.GetUnitVisitCount(), 4);
    EXPECT_EQ(mate.GetUnitVisits(country.s2), 0);
    EXPECT_EQ(mate.GetUnitVisits(country.north), -1);
    // SetAllUnitVisits sets every entry, so n1 reads 3 afterwards.
    mate.SetAllUnitVisits(3);
    EXPECT_EQ(mate.GetUnitVisits(country.n1), 3);
}

TEST(ViceLeaderTest, RecordKeepsEveryFieldAndRelinkingRestoresTheUnits)
{
    FakeGame game;
    SmallCountry country(game);
    // commandStrength 3.7 comes back from the loaded record as 3, with pipCost 1, so the fraction
    // does not survive.
    country.b->commandStrength = 3.7;
    country.b->firstName = "Bob";
    country.b->charisma = 6;
    country.b->homeUnit = "South";
    std::unique_ptr<TViceLeader> mate = country.b->MakeViceLeader();
    mate->AddPercentageBonus(4, country.south);
    mate->AddPercentageBonus(2, country.north);
    mate->reservedFlag2 = true;
    mate->age = 51;
    mate->dailyStamina = 3;
    TViceLeader withVisits(country.nation.get());
    withVisits.SetAllUnitVisits(2);

    // The first original carries percentage bonuses and set fields, and the second carries only
    // visits, so both the bonus list and the visit table pass through the record.
    for (const TViceLeader* original : {mate.get(), &withVisits}) {
        StringList lines;
        original->Save(lines);
        ASSERT_NE(lines[0], "NULL");
        TViceLeader loaded;
        // Load returns the index just past the lines it read; starting at 0 over a whole record,
        // that equals the line count.
        EXPECT_EQ(loaded.Load(lines, 0, nullptr, &game.parties), static_cast<int>(lines.size()));
        StringList again;
        loaded.Save(again);
        EXPECT_EQ(again, lines);  // unit names wait beside the tags until relinked

        // After relinking, the record must still save the same lines and give back the same party,
        // bonus entries and visit counts.
        loaded.RelinkUnits(country.nation.get(), &game.parties);
        StringList relinked;
        loaded.Save(relinked);
        EXPECT_EQ(relinked, lines);
        EXPECT_EQ(loaded.party, original->party);
        EXPECT_EQ(loaded.GetPercentageBonusCount(), original->GetPercentageBonusCount());
        for (int i = 0; i < original->GetPercentageBonusCount(); ++i)
            EXPECT_EQ(loaded.GetUnitEntry(i), original->GetUnitEntry(i));
        EXPECT_EQ(loaded.GetUnitVisits(country.s1), original->GetUnitVisits(country.s1));
    }
    StringList lines;
    mate->Save(lines);
    TViceLeader loaded;
    loaded.Load(lines, 0, nullptr, &game.parties);
    // No party is passed here, so the saved party id is resolved through game.parties and gives
    // partyB.
    EXPECT_EQ(loaded.party, country.partyB);
    EXPECT_EQ(loaded.commandStrength, 3);
    EXPECT_EQ(loaded.pipCost, 1);
    EXPECT_EQ(loaded.charisma, 6);
    EXPECT_EQ(loaded.age, 51);
    EXPECT_TRUE(loaded.reservedFlag2);

    // A party given to the load wins over the saved id.
    TParty other;
    TViceLeader inOther;
    inOther.Load(lines, 0, &other, &game.parties);
    EXPECT_EQ(inOther.party, &other);
}

TEST(ViceLeaderTest, DamagedRecordsAreRefused)
{
    TViceLeader mate(nullptr);
    StringList good;
    mate.Save(good);
    StringList scheduled = good;
    // Each damaged copy starts from a valid record: the first line becomes "2", the last line
    // becomes "x", or the last line is dropped.
    scheduled[0] = "2";
    StringList word = good;
    word.back() = "x";
    StringList cut(good.begin(), good.end() - 1);
    for (const StringList* damaged : {&scheduled, &word, &cut}) {
        TViceLeader loaded;
        EXPECT_THROW(loaded.Load(*damaged, 0, nullptr), RecordError);
    }
}
