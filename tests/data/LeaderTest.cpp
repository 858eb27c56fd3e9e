#include <gtest/gtest.h>

#include "data/Leader.h"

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
