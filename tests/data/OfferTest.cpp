/*
 * Tests TOffer, a deal from one candidate to another made of PIPs and four kinds of items, each
 * either offered or requested. The fixture sets up two parties and three candidates, and points
 * builds the value/candidate tables that hold offered PIPs. The tests pin down the exact text of
 * GetDescription and the copying of the table at construction. They also cover the Save/Load
 * record, which looks candidates up by name through the game's parties and must throw RecordError
 * on damaged input without changing the offer.
 */
#include <gtest/gtest.h>

#include "data/Leader.h"
#include "data/Offer.h"
#include "support/FakeGame.h"
#include "util/Errors.h"

namespace {

struct OfferFixture : ::testing::Test {
    OfferFixture()
    {
        TParty* blue = game.AddParty("blue", "Blue");
        TParty* red = game.AddParty("red", "Red");
        adams = game.AddCandidate(blue, "adams");
        baker = game.AddCandidate(red, "baker");
        clark = game.AddCandidate(blue, "clark");
    }

    // Points table: value, candidate pairs.
    static TNumberList<int> points(std::initializer_list<std::pair<int, TLeader*>> entries)
    {
        // Each entry adds a value tagged with its candidate, in order.
        TNumberList<int> table;
        for (const auto& [value, candidate] : entries)
            table.Add(value, candidate);
        return table;
    }

    FakeGame game;
    TLeader* adams = nullptr;
    TLeader* baker = nullptr;
    TLeader* clark = nullptr;
};

}  // namespace

TEST_F(OfferFixture, DescriptionKeepsItsExactSpacing)
{
    struct Case {
        TNumberList<int> offeredPIPs;
        int requestedPIPs;
        bool offered[4];    // pact, vice-presidency, endorsement, withdrawal
        bool requested[4];
        const char* text;
    };
    // Offered items get a leading space after their prefix, which produces the double spaces.
    // Offered PIPs are the table's sum, written as "5 PIPs", while requested PIPs have no space,
    // as in "3PIPs". A table summing to 0 (2 + -2) adds no PIPs part, and an offer with nothing in
    // it gives empty text.
    const Case cases[] = {
        {{}, 0, {}, {}, ""},
        {{}, 0, {}, {true, false, false, false}, "request for Non-Aggression Pact"},
        {{}, 0, {true, false, false, false}, {}, "offer of  Non-Aggression Pact"},
        {points({{2, adams}, {3, clark}}), 3, {true, false, false, false}, {false, false, true, false},
         "offer of 5 PIPs +  Non-Aggression Pact in return for 3PIPs + Endorsement"},
        {points({{2, adams}, {-2, clark}}), 0, {false, true, false, false}, {}, "offer of  Vice-President"},
        {points({{2, adams}, {-2, clark}}), 0, {}, {}, ""},
        {{}, 4, {}, {}, "request for 4PIPs"},
        {points({{1, adams}}), 0, {false, false, true, true}, {true, true, false, true},
         "offer of 1 PIPs +  Endorsement +  Withdrawal in return for Non-Aggression Pact + Vice-President + "
         "Withdrawal"},
    };
    for (const Case& c : cases) {
        const TOffer offer(adams, baker, c.offeredPIPs, c.requestedPIPs, c.offered[0], c.offered[1], c.offered[2],
                           c.offered[3], c.requested[0], c.requested[1], c.requested[2], c.requested[3]);
        EXPECT_EQ(offer.GetDescription(), c.text);
    }
}

TEST_F(OfferFixture, NewOfferIsPendingAndKeepsItsOwnTable)
{
    TNumberList<int> table = points({{4, adams}});
    const TOffer offer(adams, baker, table, 2, false, false, false, true, true, false, false, false);
    // Changing the caller's table after construction leaves the offer's total at 4.
    table.SetValue(0, 99);
    EXPECT_EQ(offer.state, TOffer::kPending);
    EXPECT_EQ(offer.reserved, 0);
    EXPECT_EQ(offer.GetTotalOffered(), 4);
    EXPECT_EQ(offer.requestedPIPs, 2);
    EXPECT_TRUE(offer.offered[TOffer::kWithdrawal]);
    EXPECT_TRUE(offer.requested[TOffer::kPact]);
    EXPECT_FALSE(offer.offered[TOffer::kPact]);
}

TEST_F(OfferFixture, RecordRoundTrips)
{
    TOffer offer(adams, baker, points({{2, adams}, {3, clark}}), 7, true, false, true, false, false, true, false,
                 true);
    offer.state = TOffer::kRejected;
    StringList lines = {"x"};
    offer.Save(lines);
    // After the two names and two number lines come the count 2, the value/name pairs, and
    // requested PIPs 7. Then follow the eight flags as offered/requested pairs per kind: pact 1/0,
    // vice-presidency 0/1, endorsement 1/0, withdrawal 0/1.
    const StringList expected = {"x", "adams", "baker", "4", "0", "2", "2", "adams", "3", "clark", "7",
                                 "1", "0", "0", "1", "1", "0", "0", "1"};
    EXPECT_EQ(lines, expected);

    TOffer loaded;
    // Loading starts after the leading "x" and returns the end of the lines.
    EXPECT_EQ(loaded.Load(lines, 1, &game.parties), static_cast<int>(lines.size()));
    EXPECT_EQ(loaded.from, adams);
    EXPECT_EQ(loaded.to, baker);
    EXPECT_EQ(loaded.state, TOffer::kRejected);
    EXPECT_EQ(loaded.offeredPIPs.GetTag(1), clark);
    EXPECT_EQ(loaded.GetDescription(), offer.GetDescription());
    StringList again = {"x"};
    loaded.Save(again);
    EXPECT_EQ(again, lines);

    // Names the load does not find leave the links absent, written back as "NULL".
    lines[1] = "nobody";
    lines[7] = "nobody";
    loaded.Load(lines, 1, &game.parties);
    EXPECT_EQ(loaded.from, nullptr);
    EXPECT_EQ(loaded.offeredPIPs.GetTag(0), nullptr);
    StringList written;
    loaded.Save(written);
    // Without the "x", entry 0 is the sender and entry 6 the first candidate tag.
    EXPECT_EQ(written[0], "NULL");
    EXPECT_EQ(written[6], "NULL");
}

TEST_F(OfferFixture, DamagedRecordIsRefusedAndLeavesTheOffer)
{
    const StringList head = {"adams", "baker", "1", "0"};
    const StringList flags = {"0", "0", "0", "0", "0", "0", "0", "0"};
    // Builds a record from the fixed head, the middle under test and, unless told not to, the
    // eight flags.
    auto record = [&](StringList middle, bool withFlags = true) {
        StringList lines = head;
        lines.insert(lines.end(), middle.begin(), middle.end());
        if (withFlags)
            lines.insert(lines.end(), flags.begin(), flags.end());
        return lines;
    };
    const StringList cases[] = {
        record({"-1", "0"}),                 // negative count
        record({"9", "1", "adams", "0"}),    // count beyond the lines left
        record({"1", "one", "adams", "0"}),  // a word where a number stands
        record({"0", "0"}, false),           // cut short
    };
    for (const StringList& lines : cases) {
        TOffer offer(clark, adams, {}, 5, false, false, false, false, false, false, false, false);
        // After the refusal the offer keeps its sender and requested PIPs.
        EXPECT_THROW(offer.Load(lines, 0, &game.parties), RecordError);
        EXPECT_EQ(offer.from, clark);
        EXPECT_EQ(offer.requestedPIPs, 5);
    }
}
