/*
 * Tests TLeader, the candidate record. Coverage includes its affinity, platform, visit, bonus and
 * queued-activity tables, and the progress methods that turn scripted draws into messages and
 * level changes. It also covers running-mate creation, booking of spending in the owning player's
 * ledger, and the line record. Records are checked by saving, loading into a fresh leader with a
 * party, and saving again to compare line for line. fillLeader sets a wide spread of fields so the
 * round trip and the damaged-record cases reach most of the record, and damaged records must throw
 * RecordError.
 */
#include <gtest/gtest.h>

#include "data/Issue.h"
#include "data/Leader.h"
#include "data/Party.h"
#include "data/Player.h"
#include "data/units/PoliticalUnit.h"
#include "data/ViceLeader.h"
#include "support/FakeGame.h"
#include "support/TestSupport.h"
#include "util/Errors.h"

TEST(LeaderTest, AffinityTableKeepsTheOrderOfTheLastAddition)
{
    TLeader a;
    TLeader b;
    TLeader c;
    TLeader d;
    // SetAffinity returns the index where the value is stored.
    EXPECT_EQ(a.SetAffinity(&b, 1.0), 0);
    EXPECT_EQ(a.SetAffinity(&c, 2.0), 1);
    EXPECT_EQ(a.SetAffinity(&b, 3.0), 0);  // changed in place, not re-sorted
    EXPECT_EQ(a.GetAffinityKeyAt(0), &b);
    EXPECT_EQ(a.GetAffinityKeyAt(1), &c);

    EXPECT_EQ(a.SetAffinity(&d, 0.5), 2);  // appended there, then the table re-sorts
    ASSERT_EQ(a.GetAffinityCount(), 3);
    // After the re-sort the order is by value, ascending: d 0.5, c 2.0, b 3.0.
    EXPECT_EQ(a.GetAffinityKeyAt(0), &d);
    EXPECT_EQ(a.GetAffinityKeyAt(1), &c);
    EXPECT_EQ(a.GetAffinityKeyAt(2), &b);
    EXPECT_DOUBLE_EQ(a.GetAffinity(&b), 3.0);

    // Unknown keys and out-of-range indices give 0.0 or nullptr.
    EXPECT_EQ(a.GetAffinity(&a), 0.0);
    EXPECT_EQ(a.GetAffinityAt(3), 0.0);
    EXPECT_EQ(a.GetAffinityKeyAt(-1), nullptr);
}

TEST(LeaderTest, PlatformEntriesAndTheCandidatesOwnRecord)
{
    TLeader leader;
    leader.name = "smith";
    leader.firstName = "Jo";
    leader.lastName = "Smith";
    auto* tax = new TIssue();
    tax->key = "TAX";
    auto* war = new TIssue();
    war->key = "WAR";
    // AddIssuePosition returns the new entry's index, and lookups by key are case-sensitive.
    EXPECT_EQ(leader.AddIssuePosition(tax), 0);
    EXPECT_EQ(leader.AddIssuePosition(war), 1);
    EXPECT_EQ(leader.getPlatformCount(), 2);
    EXPECT_EQ(leader.GetIssuePosition(1), war);
    EXPECT_EQ(leader.GetIssuePosition(2), nullptr);
    EXPECT_EQ(leader.FindIssuePosition("TAX"), tax);
    EXPECT_EQ(leader.FindIssuePosition("tax"), nullptr);

    StringList lines;
    leader.Save(lines);
    TParty party;
    TLeader loaded;
    // Load returns the index after the record and links the leader to the party it is given.
    EXPECT_EQ(loaded.Load(lines, 0, &party, nullptr), static_cast<int>(lines.size()));
    EXPECT_EQ(loaded.name, "smith");
    EXPECT_EQ(loaded.lastName, "Smith");
    EXPECT_EQ(loaded.party, &party);
    // The platform travels in the parties' block, not in the candidate's record.
    EXPECT_EQ(loaded.getPlatformCount(), 0);
}

TEST(LeaderTest, ProgressMessagesFollowTheScriptedChance)
{
    TLeader leader;
    leader.issueFamiliarity = 5;
    leader.issueFamiliarityProgress = 95;
    leader.debatingSkillProgress = 50;
    ScriptedRandom random({0, 9999, 0});  // 10, then 20, then 10
    // At issue familiarity 5 the message notes the maximum, and progress is not capped at 100.
    EXPECT_EQ(leader.AddIssueFamiliarityProgress(),
              "Issue Familiarity progress increased by 10 to 101/100. Issue Familiarity is now at the maximum.");
    EXPECT_EQ(leader.issueFamiliarityProgress, 101);
    EXPECT_EQ(leader.AddDebatingSkillProgress(), "Debating Skill progress increased by 20 to 70/100.");
    leader.issueFamiliarity = 4;
    leader.issueFamiliarityProgress = 95;
    // At level 4 the progress of 105 is kept, with no level raised and no extra text.
    EXPECT_EQ(leader.AddIssueFamiliarityProgress(), "Issue Familiarity progress increased by 10 to 105/100.");
    EXPECT_EQ(leader.issueFamiliarityProgress, 105);
}

TEST(LeaderTest, HowWellKnownProgressRaisesTheLevelUpToFive)
{
    struct Case {
        int level, progress, points;
        const char* text;
        int levelAfter, progressAfter;
    };
    // Level 3 with 80 + 30 reaches 100, raising the level to 4 and resetting progress to 0. At
    // level 5 the method returns empty text and progress stops at 100. In the last case 10 + 20 =
    // 30 stays below 100.
    const Case cases[] = {
        {3, 80, 30, "How Well Known increased to 4!", 4, 0},
        {5, 80, 30, "", 5, 100},
        {2, 10, 20, "How Well Known Progress Points increased 20 points to 30!", 2, 30},
    };
    for (const Case& c : cases) {
        TLeader leader;
        leader.howWellKnown = c.level;
        leader.howWellKnownProgress = c.progress;
        EXPECT_EQ(leader.AddHowWellKnownProgress(c.points), c.text);
        EXPECT_EQ(leader.howWellKnown, c.levelAfter);
        EXPECT_EQ(leader.howWellKnownProgress, c.progressAfter);
    }
}

TEST(LeaderTest, NamesOfLevelsAndAttributes)
{
    // Level names are matched regardless of case, and empty text falls back to 4.
    EXPECT_EQ(TLeader::LevelFromName("very high"), 6);
    EXPECT_EQ(TLeader::LevelFromName("Extremely Low"), 1);
    EXPECT_EQ(TLeader::LevelFromName(""), 4);
    // Attribute names accept both the underscore and the spaced form. "charisma" is not among the
    // names AttributeFromName knows.
    EXPECT_EQ(TLeader::AttributeFromName("issue_familiarity"), 3);
    EXPECT_EQ(TLeader::AttributeFromName("Issue Familiarity"), 3);
    EXPECT_EQ(TLeader::AttributeFromName("charisma"), -1);

    TLeader leader;
    leader.experience = 6;
    EXPECT_EQ(leader.GetAttributeStrengthByName("EXPERIENCE"), 6);
    // The recorder captures internal error reports, so the test can check that out-of-range
    // attribute 7 returns 4 and reports exactly once.
    InternalErrorRecorder errors;
    EXPECT_EQ(leader.GetAttributeStrength(7), 4);
    ASSERT_EQ(errors.Count(), 1u);
    EXPECT_EQ(errors.Reports()[0].caption, "Error");
    EXPECT_EQ(errors.Reports()[0].text, "Error in Leader::GetAttributeStrength");
}

TEST(LeaderTest, CancelTakesTheLatestQueuedActionOfItsKind)
{
    TLeader leader;
    // AddQueuedActivity returns the new entry for the caller to fill.
    ActivityStruct* first = leader.AddQueuedActivity();
    first->barnstorm = true;
    first->unit = "N1";
    leader.AddQueuedActivity()->policySpeech = true;
    ActivityStruct* second = leader.AddQueuedActivity();
    second->barnstorm = true;
    second->unit = "S1";
    EXPECT_EQ(leader.CountBarnstorms(), 2);
    EXPECT_EQ(leader.CountPolicySpeeches(), 1);
    // The later barnstorm (S1) is cancelled, leaving N1 first in the queue.
    leader.CancelLastBarnstorm();
    ASSERT_EQ(leader.CountBarnstorms(), 1);
    EXPECT_EQ(leader.GetQueuedActivity(0)->unit, "N1");
    leader.CancelLastFundraiser();  // none queued
    EXPECT_EQ(leader.GetQueuedCount(), 2);
}

TEST(LeaderTest, TablesAndListsKeepTheirNeutralAnswers)
{
    FakeGame game;
    TPoliticalUnit nation(&game, "Nation", nullptr);
    auto* seat = new TPoliticalUnit(&game, "Seat", &nation);
    nation.AddChild(seat);
    TIssue tax;
    tax.key = "TAX";
    // Built with a unit tree and an issue list, the leader starts with energy 100.
    TLeader leader(&nation, {&tax}, 0);
    EXPECT_EQ(leader.energy, 100);
    EXPECT_EQ(leader.GetUnitVisits(seat), 0);
    leader.AddUnitVisits(seat, 2);
    EXPECT_EQ(leader.GetUnitVisits(seat), 2);
    // The seat child has a visit counter, while the nation passed in gives -1.
    EXPECT_EQ(leader.GetUnitVisits(&nation), -1);
    leader.AddIssueBonus("TAX", 3);
    // Bonuses apply only to issues the leader was built with, so WAR is dropped and reads 0.
    leader.AddIssueBonus("WAR", 3);
    EXPECT_EQ(leader.GetIssueBonus("TAX"), 3);
    EXPECT_EQ(leader.GetIssueBonus("WAR"), 0);
    EXPECT_EQ(leader.GetIssueBonusList().Count(), 1);
    EXPECT_EQ(leader.AddAvailableViceLeader("x"), 0);
    // Duplicate or empty running-mate names are refused with -1.
    EXPECT_EQ(leader.AddAvailableViceLeader("x"), -1);
    EXPECT_EQ(leader.AddAvailableViceLeader(""), -1);
    // An out-of-range crusader record comes back blank.
    EXPECT_EQ(leader.GetCrusaderRecord(0).name, "");
    EXPECT_DOUBLE_EQ(leader.AveragePosition(), 4.0);
    leader.AddPrimaryWin(seat);
    EXPECT_EQ(leader.GetPrimaryWin(0), seat);
    EXPECT_EQ(leader.GetPrimaryWin(1), nullptr);
}

TEST(LeaderTest, SpendingIsBookedInTheOwnersLedgerAndIncomeIsNot)
{
    TPlayer player;
    auto owned = std::make_unique<TLeader>();
    TLeader* leader = owned.get();
    player.SetLeader(std::move(owned));
    // SetLeader takes ownership of the leader and sets its owner.
    EXPECT_EQ(leader->owner, &player);
    leader->AddFunds(-200, "Spies");
    leader->AddFunds(300, "miscellaneous");
    EXPECT_DOUBLE_EQ(leader->funds, 100);
    EXPECT_DOUBLE_EQ(leader->netChange, 100);
    // Only the negative amount enters the ledger, as "Spies=-200", while both amounts change funds
    // and netChange.
    EXPECT_EQ(player.financeLedger, (StringList{"Spies=-200"}));
}

TEST(LeaderTest, RunningMateCopiesTheCandidate)
{
    TParty party;
    TLeader leader;
    leader.party = &party;
    leader.name = "ann";
    leader.firstName = "Ann";
    leader.lastName = "Archer";
    leader.leadership = 1;
    leader.integrity = 2;
    leader.experience = 3;
    leader.issueFamiliarity = 4;
    leader.charisma = 5;
    leader.stamina = 6;
    leader.debating = 7;
    leader.howWellKnown = 3;
    leader.currentUnit = "North";
    leader.homeUnit = "South";
    leader.debatingSkillProgress = 60;
    leader.energy = 80;
    leader.commandStrength = 2.9;
    leader.researchStrength = 1.5;
    // MakeViceLeader returns an owned copy of the identity, attributes, units and energy.
    std::unique_ptr<TViceLeader> mate = leader.MakeViceLeader();
    EXPECT_EQ(mate->party, &party);
    EXPECT_EQ(mate->name, "ann");
    EXPECT_EQ(mate->firstName + " " + mate->lastName, "Ann Archer");
    EXPECT_EQ((std::vector<int>{mate->leadership, mate->integrity, mate->experience, mate->issueFamiliarity,
                                mate->charisma, mate->stamina, mate->debating, mate->howWellKnown,
                                mate->debatingSkillProgress, mate->energy}),
              (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 3, 60, 80}));
    EXPECT_EQ(mate->currentUnit, "North");
    EXPECT_EQ(mate->homeUnit, "South");
    EXPECT_EQ(mate->madeFromCandidate, 1);
    EXPECT_EQ(mate->pipCost, 1);
    // The fractional strengths 2.9 and 1.5 become 2 and 1.
    EXPECT_EQ(mate->commandStrength, 2);
    EXPECT_EQ(mate->researchStrength, 1);
    EXPECT_EQ(mate->GetUnitVisitCount(), 0);
    // The copy starts with no unit visits and no owner.
    EXPECT_EQ(mate->owner, nullptr);
}

namespace {

// Fills fields of every kind the record holds: text, integers, decimals, flags, a crusader record,
// a running mate and a queued speech.
void fillLeader(TLeader& leader)
{
    leader.name = "ann";
    leader.firstName = "Ann";
    leader.lastName = "Archer";
    leader.title = "Senator";
    leader.charisma = 4;
    leader.debatingBonusAlt = 1;
    leader.issueFamiliarityProgress = 101;
    leader.committeeName = "Friends of Ann";
    leader.committeeAbbrev = "FOA";
    leader.commandStrength = 2.5;
    leader.corruption = 0.25;
    leader.nominee = true;
    leader.AddCrusaderRecord("Jo Bloggs", 3, 4, 20, 6);
    leader.funds = 1234.5;
    leader.startingFunds = 5000;
    leader.netChange = -10.75;
    leader.mayFundraise = true;
    leader.largePicture = "ann_large.bmp";
    leader.howWellKnown = 3;
    leader.currentUnit = "North";
    leader.homeUnit = "South";
    leader.AddAvailableViceLeader("bob");
    leader.playerType = 1;
    leader.genderFlag = 1;
    leader.energy = 77;
    leader.reservedFlag2 = true;
    ActivityStruct* speech = leader.AddQueuedActivity();
    speech->policySpeech = true;
    speech->issue = "TAX";
    speech->focus = "bob";
}

}  // namespace

TEST(LeaderTest, RecordReadsBackLineForLine)
{
    TLeader leader;
    fillLeader(leader);
    StringList lines;
    leader.Save(lines);
    // A trailing foreign line checks that Load stops at the end of the record and returns that
    // index.
    lines.push_back("after");
    TParty party;
    TLeader loaded;
    EXPECT_EQ(loaded.Load(lines, 0, &party, nullptr), static_cast<int>(lines.size()) - 1);
    StringList again;
    loaded.Save(again);
    again.push_back("after");
    EXPECT_EQ(again, lines);
    EXPECT_DOUBLE_EQ(loaded.commandStrength, 2.5);  // read as a decimal, not truncated
    // The crusader record's fields are checked by name after the reload.
    EXPECT_EQ(loaded.FindCrusaderRecord("Jo Bloggs").lastForDays, 20);
    EXPECT_EQ(loaded.FindCrusaderRecord("Jo Bloggs").basePower, 6);
    EXPECT_EQ(loaded.GetAvailableViceLeader(0), "bob");
    EXPECT_EQ(loaded.CountPolicySpeeches(), 1);

    // Without a list of running mates the record says "NULL" and reads back without one.
    TLeader plain;
    StringList plainLines;
    plain.Save(plainLines);
    TLeader plainLoaded;
    plainLoaded.Load(plainLines, 0, &party, nullptr);
    EXPECT_FALSE(plainLoaded.HasAvailableViceLeaders());
}

TEST(LeaderTest, DamagedRecordsAreRefused)
{
    TLeader leader;
    fillLeader(leader);
    StringList good;
    leader.Save(good);
    TParty party;

    StringList scheduled = good;
    scheduled[0] = "1";  // activities cannot be read yet
    StringList word = good;
    // The third-to-last entry is the energy.
    word[good.size() - 3] = "lots";  // energy
    StringList cut(good.begin(), good.end() - 1);
    StringList hugeCount = good;
    // A count of 100000 runs past the lines that are left.
    hugeCount[1] = "100000";
    for (const StringList* damaged : {&scheduled, &word, &cut, &hugeCount}) {
        TLeader loaded;
        EXPECT_THROW(loaded.Load(*damaged, 0, &party, nullptr), RecordError);
    }
}
