/*
 * Tests for how TSeats::ResolveConvention picks a party's nominee from delegate counts. It uses
 * the Liberty party of a FakeGame with three candidates, and the seats of a resolved proportional
 * election stand for delegates. More than half the delegates wins on the first ballot. Otherwise
 * everyone but two finalists is eliminated, an eliminated candidate's delegates pass by affinity,
 * then by relation, or are shared, and a coin settles a tie. ScriptedRandom supplies the draws:
 * first the order in which the finalists are named, then the coin. Messages for human players are
 * collected in game.humanMessages.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/units/Convention.h"
#include "data/units/ElectionEvent.h"
#include "data/Leader.h"
#include "data/Party.h"
#include "data/Player.h"
#include "data/units/PoliticalUnit.h"
#include "data/units/PoliticalUnitDescription.h"
#include "data/Relations.h"
#include "data/units/Seats.h"
#include "support/FakeGame.h"
#include "support/TestSupport.h"
#include "support/UnitBuilders.h"

namespace {

using Messages = std::vector<std::string>;

// The middle part of the nomination message, which the nominated helper joins to the names and the
// country.
const std::string kNomination =
    " has won the Liberty party convention! ";  // between the nominee's full name and last name

class ConventionTest : public ::testing::Test {
protected:
    // The nation's name "Freedonia" and the party name appear in every expected message.
    ConventionTest() : nation(&game, "NAT", nullptr)
    {
        nation.GetDescription()->name = "Freedonia";
        party = game.AddParty("L", "Liberty");
        x = game.AddCandidate(party, "x", "Xavier");
        y = game.AddCandidate(party, "y", "York");
        z = game.AddCandidate(party, "z", "Zane");
        x->firstName = "Xena";
        y->firstName = "Yuri";
        z->firstName = "Zoe";
        // A computer player hears nothing.
        game.PlayerOf(z)->type = 1;
        // The election's resolved flag is set so that its seats can be read as final delegate
        // counts.
        election = AddElection(&nation, {party}, TSeats::kProportional, 100, party, 1);
        election->resolved = true;
    }

    TSeats& seats() { return *election->seats; }

    // Sets the seat total and each listed candidate's count. The loops call it again so that each
    // case starts from fresh numbers.
    void delegates(const std::vector<std::pair<TLeader*, int>>& held, int total = 100)
    {
        seats().numberOfSeats = total;
        for (const auto& [candidate, count] : held)
            seats().SetSeats(count, candidate);
    }

    static std::string nominated(const std::string& first, const std::string& last)
    {
        return first + " " + last + kNomination + last + " is the Liberty party nominee for President of Freedonia!";
    }

    TPlayer* playerOf(const TLeader* candidate) { return game.PlayerOf(candidate); }

    FakeGame game;
    TPoliticalUnit nation;
    TParty* party = nullptr;
    TLeader* x = nullptr;
    TLeader* y = nullptr;
    TLeader* z = nullptr;
    TElectionEvent* election = nullptr;
};

const std::string kNoMajority = "For the Liberty party convention, no one has an absolute majority of votes on the first vote!";
const std::string kStruggle = ". There is a struggle for the remaining voters' allegiances ...";

TEST_F(ConventionTest, MajorityWinsAtOnce)
{
    // 51 of 100 is a majority, so x wins at once. Both messages reach x's player, and z's computer
    // player gets none.
    delegates({{x, 51}, {y, 49}});
    bool firstBallot = false;
    EXPECT_EQ(seats().ResolveConvention(firstBallot), x);
    EXPECT_TRUE(firstBallot);
    EXPECT_EQ(game.humanMessages,
              (Messages{"Final Results For Liberty Convention: Xavier - 51 Delegates with a majority!",
                        nominated("Xena", "Xavier")}));
    EXPECT_EQ(playerOf(x)->GetMessageCount(), 2);
    EXPECT_EQ(playerOf(z)->GetMessageCount(), 0);
    EXPECT_FALSE(playerOf(y)->withdrawn);
}

TEST_F(ConventionTest, HalfTheDelegatesIsNoMajority)
{
    // 50 of 100 is not a majority. z holds affinity 0.2 toward y and 0.9 toward x, and the lower
    // value wins the endorsement, as the next test also shows. So York rises from 30 to 50, which
    // ties Xavier at 50.
    delegates({{x, 50}, {y, 30}, {z, 20}});
    z->SetAffinity(y, 0.2);
    z->SetAffinity(x, 0.9);
    // The names' order, then the coin between the finalists tied at 50.
    ScriptedRandom random({1, 1});
    bool firstBallot = true;
    TLeader* nominee = seats().ResolveConvention(firstBallot);
    EXPECT_FALSE(firstBallot);
    EXPECT_EQ(game.humanMessages.front(), kNoMajority);
    EXPECT_EQ(game.humanMessages[3], "Current results for Liberty Convention: Xavier - 50 Delegates, York - 50 Delegates.");
    EXPECT_EQ(random.Draws(), 2);
    ASSERT_NE(nominee, nullptr);
    // The coin's winner takes one delegate from the runner-up, so 50 and 50 become 51 and 49.
    EXPECT_EQ(seats().GetSeats(nominee), 51);
    EXPECT_EQ(seats().GetSeats(nominee == x ? y : x), 49);
}

TEST_F(ConventionTest, EliminatedCandidateEndorsesTheCloserFinalist)
{
    // 50 of 100 is no majority.
    delegates({{x, 45}, {y, 40}, {z, 15}});
    // z's affinity toward x, 0.5, is below its 2.0 toward y, so z endorses Xavier: 45 + 15 = 60
    // against York's 40.
    z->SetAffinity(x, 0.5);
    z->SetAffinity(y, 2.0);
    ScriptedRandom random({0});  // York named first
    bool firstBallot = true;
    EXPECT_EQ(seats().ResolveConvention(firstBallot), x);
    EXPECT_FALSE(firstBallot);
    EXPECT_TRUE(playerOf(z)->withdrawn);
    EXPECT_FALSE(playerOf(x)->withdrawn);
    EXPECT_FALSE(playerOf(y)->withdrawn);
    EXPECT_EQ(seats().GetSeats(x), 60);
    EXPECT_EQ(seats().GetSeats(y), 40);
    EXPECT_EQ(seats().GetSeats(z), 0);
    // There is no tie at 60 to 40, so only the naming draw is used and no coin is drawn.
    EXPECT_EQ(random.Draws(), 1);
    EXPECT_EQ(game.humanMessages,
              (Messages{kNoMajority, "All candidates are eliminated except for York and Xavier" + kStruggle,
                        "Zane endorses Xavier. Xavier gains 15 Delegates. York gains 0 Delegates.",
                        "Current results for Liberty Convention: Xavier - 60 Delegates, York - 40 Delegates.",
                        "Final Results For Liberty Convention: Xavier - 60 Delegates, York - 40 Delegates",
                        nominated("Xena", "Xavier")}));
}

TEST_F(ConventionTest, HowAnEliminatedCandidatesDelegatesPass)
{
    struct Case {
        const char* name;
        double towardX;
        double towardY;
        int relationX;
        int relationY;
        const char* choice;
        int x;
        int y;
    };
    // In the withdraw case the 15 delegates are shared 45:40. 15 × 45 / 85 rounds down to 7 and 15
    // × 40 / 85 rounds down to 7, and the one left over goes to Xavier, giving 53 and 47.
    const Case cases[] = {
        // Equal affinities: the better relation decides.
        {"relation", 1.0, 1.0, 50, 70, "Zane endorses York. ", 45, 55},
        {"equal relation", 1.0, 1.0, 60, 60, "Zane endorses Xavier. ", 60, 40},
        // Too far from both: shared 45:40, the remainder to the first.
        {"withdraws", 3.0, 2.0, 50, 50, "Zane withdraws from race. ", 53, 47},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        game.humanMessages.clear();
        delegates({{x, 45}, {y, 40}, {z, 15}});
        z->SetAffinity(x, test.towardX);
        z->SetAffinity(y, test.towardY);
        // Replaces z's relations with a fresh table over the three players so that each case sets
        // its own values.
        delete z->relations;
        z->relations = new TRelations(z, {playerOf(x), playerOf(y), playerOf(z)});
        z->relations->SetRelation(playerOf(x), test.relationX);
        z->relations->SetRelation(playerOf(y), test.relationY);
        ScriptedRandom random({1});
        bool firstBallot = true;
        TLeader* nominee = seats().ResolveConvention(firstBallot);
        EXPECT_EQ(nominee, test.x > test.y ? x : y);
        EXPECT_EQ(seats().GetSeats(x), test.x);
        EXPECT_EQ(seats().GetSeats(y), test.y);
        ASSERT_GE(game.humanMessages.size(), 3u);
        // The message counts the delegates each finalist gained over the starting 45 and 40.
        EXPECT_EQ(game.humanMessages[2], test.choice + std::string("Xavier gains ") + std::to_string(test.x - 45) +
                                             " Delegates. York gains " + std::to_string(test.y - 40) + " Delegates.");
    }
}

TEST_F(ConventionTest, EliminatedCandidateWithoutDelegatesIsSilent)
{
    // An eliminated candidate with 0 delegates withdraws but sends no endorsement message. The
    // scripted 1 names Xavier first.
    delegates({{x, 45}, {y, 40}, {z, 0}});
    ScriptedRandom random({1});
    bool firstBallot = true;
    EXPECT_EQ(seats().ResolveConvention(firstBallot), x);
    EXPECT_TRUE(playerOf(z)->withdrawn);
    EXPECT_EQ(game.humanMessages,
              (Messages{kNoMajority, "All candidates are eliminated except for Xavier and York" + kStruggle,
                        "Final Results For Liberty Convention: Xavier - 45 Delegates, York - 40 Delegates",
                        nominated("Xena", "Xavier")}));
}

TEST_F(ConventionTest, CoinSettlesTiedFinalists)
{
    struct Case {
        int held;
        int coin;
        bool xWins;
        int nomineeAfter;
        int runnerUpAfter;
    };
    const Case cases[] = {
        {40, 0, true, 41, 39},
        {40, 1, false, 41, 39},
        // Nobody holds a delegate to give: the coin only picks the nominee.
        {0, 0, true, 0, 0},
        {0, 1, false, 0, 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message() << test.held << " each, coin " << test.coin);
        game.humanMessages.clear();
        // The total is twice each finalist's count, so neither has a majority and the coin is
        // drawn after the naming draw.
        delegates({{x, test.held}, {y, test.held}}, 2 * test.held);
        ScriptedRandom random({1, test.coin});
        bool firstBallot = true;
        TLeader* nominee = seats().ResolveConvention(firstBallot);
        TLeader* expected = test.xWins ? x : y;
        TLeader* runnerUp = expected == x ? y : x;
        EXPECT_EQ(nominee, expected);
        EXPECT_FALSE(firstBallot);
        EXPECT_EQ(random.Draws(), 2);
        // With 40 each, the winner takes one delegate and ends at 41 to 39. With 0 each there is
        // nothing to move, so both stay at 0.
        EXPECT_EQ(seats().GetSeats(expected), test.nomineeAfter);
        EXPECT_EQ(seats().GetSeats(runnerUp), test.runnerUpAfter);
        ASSERT_EQ(game.humanMessages.size(), 4u);
        EXPECT_EQ(game.humanMessages[2], "Final Results For Liberty Convention: " + expected->lastName + " - " +
                                             std::to_string(test.nomineeAfter) + " Delegates, " +
                                             runnerUp->lastName + " - " + std::to_string(test.runnerUpAfter) +
                                             " Delegates");
    }
}

TEST_F(ConventionTest, SingleCandidateAndEmptySeatList)
{
    bool firstBallot = false;
    // With no seats set there is no nominee and no message.
    EXPECT_EQ(seats().ResolveConvention(firstBallot), nullptr);
    EXPECT_TRUE(game.humanMessages.empty());

    delegates({{y, 10}}, 10);
    EXPECT_EQ(seats().ResolveConvention(firstBallot), y);
    EXPECT_TRUE(firstBallot);
    EXPECT_EQ(game.humanMessages,
              (Messages{"Final Results For Liberty Convention: York - 10 Delegates with a majority!",
                        nominated("Yuri", "York")}));

    // Without a majority and without a rival it is returned as it stands.
    game.humanMessages.clear();
    // With 0 of 10, y has no majority and no rival. It is returned with firstBallot false, no
    // message and no withdrawal.
    delegates({{y, 0}}, 10);
    firstBallot = false;
    EXPECT_EQ(seats().ResolveConvention(firstBallot), y);
    EXPECT_FALSE(firstBallot);
    EXPECT_TRUE(game.humanMessages.empty());
    EXPECT_FALSE(playerOf(x)->withdrawn);
}

// Tests that TConvention saves its three dates as whole days followed by the location and the unit
// name. Loading does not link the unit pointer.
TEST(ConventionRecordTest, RoundTripsDaysAndTexts)
{
    TConvention convention;
    convention.startDate = 45000.75;
    convention.endDate = 45003.0;
    convention.nominationDate = 45004.5;
    convention.location = "Port City";
    convention.politicalUnitName = "EAST";
    StringList lines{"before"};
    convention.Save(lines);
    // 45000.75 is written as 45000 and 45004.5 as 45004, after the line already in the list.
    EXPECT_EQ(lines, (StringList{"before", "45000", "45003", "45004", "Port City", "EAST"}));

    TConvention loaded;
    // Loading from index 1 reads five lines and returns 6, the index after the record.
    EXPECT_EQ(loaded.Load(lines, 1), 6);
    EXPECT_DOUBLE_EQ(loaded.startDate, 45000.0);
    EXPECT_DOUBLE_EQ(loaded.endDate, 45003.0);
    EXPECT_DOUBLE_EQ(loaded.nominationDate, 45004.0);
    EXPECT_EQ(loaded.location, "Port City");
    EXPECT_EQ(loaded.politicalUnitName, "EAST");
    EXPECT_EQ(loaded.unit, nullptr);
}

}  // namespace
