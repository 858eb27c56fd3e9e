#include <gtest/gtest.h>

#include "data/Issue.h"
#include "data/Leader.h"
#include "data/Party.h"
#include "data/ViceLeader.h"

TEST(LeaderTest, AffinityTableKeepsTheOrderOfTheLastAddition)
{
    TLeader a;
    TLeader b;
    TLeader c;
    TLeader d;
    EXPECT_EQ(a.SetAffinity(&b, 1.0), 0);
    EXPECT_EQ(a.SetAffinity(&c, 2.0), 1);
    EXPECT_EQ(a.SetAffinity(&b, 3.0), 0);  // changed in place, not re-sorted
    EXPECT_EQ(a.GetAffinityKeyAt(0), &b);
    EXPECT_EQ(a.GetAffinityKeyAt(1), &c);

    EXPECT_EQ(a.SetAffinity(&d, 0.5), 2);  // appended there, then the table re-sorts
    ASSERT_EQ(a.GetAffinityCount(), 3);
    EXPECT_EQ(a.GetAffinityKeyAt(0), &d);
    EXPECT_EQ(a.GetAffinityKeyAt(1), &c);
    EXPECT_EQ(a.GetAffinityKeyAt(2), &b);
    EXPECT_DOUBLE_EQ(a.GetAffinity(&b), 3.0);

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
    EXPECT_EQ(leader.AddIssuePosition(tax), 0);
    EXPECT_EQ(leader.AddIssuePosition(war), 1);
    EXPECT_EQ(leader.GetIssuePositionCount(), 2);
    EXPECT_EQ(leader.GetIssuePosition(1), war);
    EXPECT_EQ(leader.GetIssuePosition(2), nullptr);
    EXPECT_EQ(leader.FindIssuePosition("TAX"), tax);
    EXPECT_EQ(leader.FindIssuePosition("tax"), nullptr);

    StringList lines;
    leader.Save(lines);
    TParty party;
    TLeader loaded;
    EXPECT_EQ(loaded.Load(lines, 0, &party, nullptr), static_cast<int>(lines.size()));
    EXPECT_EQ(loaded.name, "smith");
    EXPECT_EQ(loaded.lastName, "Smith");
    EXPECT_EQ(loaded.party, &party);
    // The platform travels in the parties' block, not in the candidate's record.
    EXPECT_EQ(loaded.GetIssuePositionCount(), 0);

    TViceLeader mate;
    StringList none;
    mate.Save(none);
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(mate.Load(lines, 2, &party), 2);
    EXPECT_EQ(mate.party, &party);
}
