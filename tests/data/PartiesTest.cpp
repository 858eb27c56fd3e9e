/*
 * Tests of the party list: finding parties by index and key and candidates by id, the saved block
 * of parties and its reload, the setup that turns saved unit names into units, the handing of
 * loaded candidates to players, the refusal of damaged blocks, and the icons made from party
 * pictures. The block fixture fills one party with every kind of record and leaves the other
 * nearly bare. It saves from one FakeGame and loads into another, so the tests can check that
 * loaded back-pointers such as party->parties and ann->party refer to the new list. Save, then
 * Load, then Save again must give the same lines.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "data/units/Convention.h"
#include "data/events/Debate.h"
#include "data/Issue.h"
#include "data/Leader.h"
#include "data/Parties.h"
#include "data/Party.h"
#include "data/Player.h"
#include "data/units/PollData.h"
#include "data/ViceLeader.h"
#include "support/CommaLocale.h"
#include "support/FakeGame.h"
#include "support/UnitBuilders.h"
#include "util/Bitmap.h"
#include "util/Errors.h"

// GetParty takes a zero-based index and gives null outside 0..count-1. FindPartyByName matches
// only the short key, case included, and never the full name.
TEST(PartiesTest, LookupsByIndexIdAndCandidate)
{
    FakeGame game;
    TParty* left = game.AddParty("LFT", "Left Party");
    TParty* right = game.AddParty("RGT", "Right Party");
    TLeader* first = game.AddCandidate(left, "smith");
    TLeader* twin = game.AddCandidate(right, "smith");
    TLeader* jones = game.AddCandidate(right, "jones");

    EXPECT_EQ(game.parties.GetParty(1), right);
    EXPECT_EQ(right->index, 1);
    EXPECT_EQ(game.parties.GetParty(-1), nullptr);
    EXPECT_EQ(game.parties.GetParty(2), nullptr);
    EXPECT_EQ(game.parties.FindPartyByName("RGT"), right);
    EXPECT_EQ(game.parties.FindPartyByName("Right Party"), nullptr);
    EXPECT_EQ(game.parties.FindPartyByName("rgt"), nullptr);

    // Two candidates of one id: the one of the lower party index.
    EXPECT_EQ(game.parties.FindLeaderByName("smith"), first);
    // A party's own lookup searches only its own list, so right finds its twin rather than the
    // left party's smith.
    EXPECT_EQ(right->FindLeaderByName("smith"), twin);
    EXPECT_EQ(game.parties.FindLeaderByName("jones"), jones);
    EXPECT_EQ(game.parties.FindLeaderByName("nobody"), nullptr);
    // right's list starts with twin, which GetLeader returns; a bare TParty has no candidate and
    // gives null.
    EXPECT_EQ(right->GetLeader(), twin);
    EXPECT_EQ(TParty().GetLeader(), nullptr);
}

// The lookup by id keeps to what a scan of the lists in order would find while candidates are
// added, taken away and renamed after it was first used.
TEST(PartiesTest, LookupByCandidateFollowsChangesToTheLists)
{
    FakeGame game;
    TParty* left = game.AddParty("LFT", "Left Party");
    TParty* right = game.AddParty("RGT", "Right Party");
    TLeader* smith = game.AddCandidate(left, "smith");
    TLeader* jones = game.AddCandidate(right, "jones");
    // These lookups run before any change, so the checks below show whether later edits to the
    // lists are followed.
    EXPECT_EQ(game.parties.FindLeaderByName("jones"), jones);
    EXPECT_EQ(game.parties.FindLeaderByName("brown"), nullptr);

    TLeader* brown = game.AddCandidate(right, "brown");
    EXPECT_EQ(game.parties.FindLeaderByName("brown"), brown);
    // A second "jones" in the party of the lower index comes first.
    TLeader* twin = game.AddCandidate(left, "jones");
    EXPECT_EQ(game.parties.FindLeaderByName("jones"), twin);
    // The vector is popped directly, not through a party method, and the older jones must still
    // become the match again.
    left->leaders.pop_back();
    EXPECT_EQ(game.parties.FindLeaderByName("jones"), jones);

    // The rename goes through the field alone: the old id must stop matching and the new one must
    // match.
    smith->name = "smythe";
    EXPECT_EQ(game.parties.FindLeaderByName("smith"), nullptr);
    EXPECT_EQ(game.parties.FindLeaderByName("smythe"), smith);

    // A party added after the lookups began must be searched too.
    TParty* centre = game.AddParty("CTR", "Centre Party");
    TLeader* green = game.AddCandidate(centre, "green");
    EXPECT_EQ(game.parties.FindLeaderByName("green"), green);
    // A player leaving the race takes its candidate out of the party's list; another put in its
    // place leaves the total as it was.
    right->RemovePlayer(brown->owner);
    right->leaders.push_back(twin);
    // right now lists jones and then twin, both named jones; the one earlier in list order is
    // returned.
    EXPECT_EQ(game.parties.FindLeaderByName("brown"), nullptr);
    EXPECT_EQ(game.parties.FindLeaderByName("jones"), jones);
}

namespace {


// Builds a policy issue under the given key with one position entry whose id is P followed by the
// position, e.g. P3 for 3. The fixture passes it to AddIssue or AddIssuePosition, so one key can
// sit both in a party's platform and in a candidate's.
TIssue* platformIssue(const std::string& key, int position)
{
    auto* issue = new TIssue();
    issue->key = key;
    issue->name = key + " issue";
    issue->kind = TIssue::kPolicyIssue;
    issue->position = position;
    auto* entry = new TIssuePosition(position, true);
    entry->id = "P" + std::to_string(position);
    issue->AddPosition(entry);
    return issue;
}

}  // namespace

// Two parties as the readers leave them: the first with everything a record holds, the second
// as bare as a party can be.
class PartiesBlockFixture : public ::testing::Test {
protected:
    // game is declared before country, so it is built first and can be handed to SmallCountry;
    // records are saved from game and loaded into other.
    PartiesBlockFixture() : country(game)
    {
        TParty* party = country.partyA;
        party->mediumColour = 0x102030;
        party->lightColour = 0xFFEEDD;
        party->darkColour = 1;
        party->conventionStarted = true;
        // The convention names the unit South by name; SetupAll is expected to resolve that name
        // to country.south.
        auto* convention = new TConvention(party);
        convention->startDate = 40100;
        convention->endDate = 40103;
        convention->politicalUnitName = "South";
        convention->location = "Harbour Hall";
        party->SetConvention(convention);
        auto* debate = new TDebate();
        debate->date = 40050;
        debate->percentToQualify = 15;
        party->AddDebate(debate);
        party->inDebates = true;
        party->AddIssue(platformIssue("TAX", 3));
        party->picture = Bitmap(3, 2, 0);
        party->picture.SetPixel(0, 0, 0x0000FF);
        party->picture.SetPixel(2, 0, 0x00FF00);
        party->picture.SetPixel(1, 1, 0xFF0000);
        // Atlantis names no unit of the country, so setup is expected to keep only North.
        party->AddRegionalUnitName("North");
        party->AddRegionalUnitName("Atlantis");
        party->nameNoun = "Alphan";
        party->abbreviation = "ALP";
        party->funds = 12.5;
        party->national = true;
        party->seatsDisplayPosition = 2;
        party->blockGrant = 1000000.25;
        party->incumbent = true;
        // The empty string among the extra lines must survive the round trip.
        party->extraLines = {"first", ""};
        // A poll tied to no unit; its days count of 4 is checked after the load.
        auto* poll = new TPollData(nullptr, &game);
        poll->daysSinceTaken = 4;
        party->AddPoll(poll);
        // Party B's convention keeps no unit name, so after setup its unit stays null.
        country.partyB->SetConvention(new TConvention(country.partyB));
        // Running mates have no lines of their own: only their count is written.
        country.partyB->AddViceLeader(new TViceLeader());
        country.partyB->AddViceLeader(new TViceLeader());

        // Ann's platform and bonuses, one of them tagged by no entry.
        country.a->firstName = "Ann";
        country.a->AddIssuePosition(platformIssue("TAX", 2));
        country.a->AddIssuePosition(platformIssue("WAR", 6));
        // The bonuses keep this order; the third, tagged by no position, is written as NULL and
        // loads back with a null tag.
        country.a->GetIssueBonusList().Add(2, country.a->FindIssuePosition("WAR"));
        country.a->GetIssueBonusList().Add(-1, country.a->FindIssuePosition("TAX"));
        country.a->GetIssueBonusList().Add(3, nullptr);
    }

    // Loads the block into a new list of the other game.
    std::unique_ptr<TParties> load(const StringList& lines, int* end = nullptr)
    {
        auto list = std::make_unique<TParties>(&other);
        const int next = list->Load(lines, 0, &other);
        if (end)
            *end = next;
        return list;
    }

    FakeGame game;
    SmallCountry country;
    FakeGame other;
};

TEST_F(PartiesBlockFixture, BlockRoundTripsAndKeepsThePlatformOnce)
{
    // GlobalCommaLocale stays in force for the whole test, and values such as 12.5 and 1000000.25
    // must still load back exactly.
    GlobalCommaLocale comma;
    StringList first;
    game.parties.Save(first);

    int end = 0;
    auto loaded = load(first, &end);
    EXPECT_EQ(end, static_cast<int>(first.size()));
    ASSERT_EQ(loaded->GetCount(), 2);
    TParty* party = loaded->GetParty(0);
    EXPECT_EQ(party->funds, 12.5);
    EXPECT_EQ(party->blockGrant, 1000000.25);
    // After the first load and again after the second, the party holds a single issue.
    EXPECT_EQ(party->getIssueCount(), 1);
    EXPECT_EQ(party->GetPollCount(), 1);
    EXPECT_EQ(party->GetPoll(0)->daysSinceTaken, 4);
    // Each loaded party points back to the list that loaded it, not to game's list.
    EXPECT_EQ(party->parties, loaded.get());
    EXPECT_EQ(party->GetViceLeaderCount(), 0);
    EXPECT_EQ(loaded->GetParty(1)->GetViceLeaderCount(), 2);
    // The id "a" finds the candidate whose first name the fixture set to Ann, now tied to the
    // loaded party.
    TLeader* ann = loaded->FindLeaderByName("a");
    ASSERT_NE(ann, nullptr);
    EXPECT_EQ(ann->party, party);
    EXPECT_EQ(ann->firstName, "Ann");
    ASSERT_EQ(ann->getPlatformCount(), 2);
    const TNumberList<int>& bonuses = ann->GetIssueBonusList();
    ASSERT_EQ(bonuses.Count(), 3);
    // The tags point at the loaded candidate's own positions, in the saved order WAR, TAX, none.
    EXPECT_EQ(bonuses.GetTag(0), ann->FindIssuePosition("WAR"));
    EXPECT_EQ(bonuses.GetTag(1), ann->FindIssuePosition("TAX"));
    EXPECT_EQ(bonuses.GetTag(2), nullptr);

    StringList second;
    loaded->Save(second);
    // The second save must equal the first line for line, and the third, made after one more load,
    // must too.
    EXPECT_EQ(second, first);
    auto again = load(second);
    EXPECT_EQ(again->GetParty(0)->getIssueCount(), 1);
    StringList third;
    again->Save(third);
    EXPECT_EQ(third, first);
}

TEST_F(PartiesBlockFixture, PartyRecordLinesForPictureFundsAndKeylessBonus)
{
    StringList convention;
    country.partyA->GetConvention()->Save(convention);
    StringList debate;
    country.partyA->GetDebate(0)->Save(debate);
    StringList plank;
    country.partyA->GetIssue(0)->Save(plank);
    StringList lines;
    country.partyA->Save(lines);

    // Colours, two flags, convention, debate count and records, inDebates, issue count and records.
    const size_t picture = 5 + convention.size() + 1 + debate.size() + 1 + 1 + plank.size();
    // Top row from left to right, then the bottom row.
    const StringList got(lines.begin() + static_cast<long>(picture), lines.begin() + static_cast<long>(picture) + 8);
    // Height 2 and width 3 come first, then the pixels row by row: 0x0000FF is 255 at (0,0),
    // 0x00FF00 is 65280 at (2,0), 0xFF0000 is 16711680 at (1,1), and every other pixel is 0.
    EXPECT_EQ(got, (StringList{"2", "3", "255", "0", "65280", "0", "16711680", "0"}));
    EXPECT_EQ(lines[picture + 8], "101");
    EXPECT_EQ(lines[picture + 9], "101");
    EXPECT_EQ(lines[picture + 10], "2");
    EXPECT_EQ(lines[picture + 13], "A");
    // Funds are written as 12.5 with a point; this test sets no locale.
    EXPECT_EQ(lines[picture + 17], "12.5");

    // Ann's bonuses, the keyless one as "NULL"; then party B's polls, platform and bob's
    // empty platform and bonus list.
    StringList block;
    // The keyless bonus is written as the text NULL, which is why a player asking for the id NULL
    // is refused.
    game.parties.Save(block);
    const StringList tail(block.end() - 11, block.end());
    EXPECT_EQ(tail, (StringList{"3", "2", "WAR", "-1", "TAX", "3", "NULL", "0", "0", "0", "0"}));
}

// SetupAll against the source country's nation maps saved unit names to that country's units:
// North is kept, Atlantis has no unit and is dropped, and the convention's South becomes
// country.south.
TEST_F(PartiesBlockFixture, SetupResolvesUnitsAndLeavesOutAnUnknownRegionalKey)
{
    StringList lines;
    game.parties.Save(lines);
    auto loaded = load(lines);
    loaded->SetupAll(country.nation.get());
    TParty* party = loaded->GetParty(0);
    ASSERT_EQ(party->GetRegionalUnitCount(), 1);
    EXPECT_EQ(party->GetRegionalUnit(0), country.north);
    EXPECT_EQ(party->GetConvention()->unit, country.south);
    EXPECT_EQ(loaded->GetParty(1)->GetConvention()->unit, nullptr);
}

// ClaimLeader succeeds once per candidate: once first holds a, second is refused, and so is any id
// that matches no loaded candidate, NULL included.
TEST_F(PartiesBlockFixture, LoadedCandidatesPassToThePlayerThatClaimsThem)
{
    StringList lines;
    game.parties.Save(lines);
    auto loaded = load(lines);
    TLeader* ann = loaded->FindLeaderByName("a");
    TPlayer first;
    TPlayer second;
    EXPECT_TRUE(first.ClaimLeader("a", loaded.get()));
    EXPECT_EQ(first.leader, ann);
    EXPECT_EQ(ann->owner, &first);
    EXPECT_FALSE(second.ClaimLeader("a", loaded.get()));
    EXPECT_FALSE(second.ClaimLeader("NULL", loaded.get()));
    EXPECT_FALSE(second.ClaimLeader("nobody", loaded.get()));
    EXPECT_EQ(second.leader, nullptr);
    // Unclaimed "b" goes with its party, ann with her player: the sanitizers see no leak and
    // no double delete.
}

TEST_F(PartiesBlockFixture, DamagedBlocksAreRefusedAndLeaveNoHalfList)
{
    StringList good;
    game.parties.Save(good);
    StringList convention;
    country.partyA->GetConvention()->Save(convention);
    StringList debate;
    country.partyA->GetDebate(0)->Save(debate);
    StringList plank;
    country.partyA->GetIssue(0)->Save(plank);
    // This offset is three lines past the one in the record test because the block begins with two
    // icon-size lines and the party count, so it lands on party A's picture height.
    const size_t picture = 3 + 5 + convention.size() + 1 + debate.size() + 1 + 1 + plank.size();

    // Copies the good block with one line replaced.
    auto damaged = [&](size_t line, const std::string& text) {
        StringList lines = good;
        lines[line] = text;
        return lines;
    };
    const StringList cases[] = {
        StringList(good.begin(), good.end() - 1),  // truncated
        damaged(2, "-1"),                          // negative party count
        damaged(0, "0"),                           // icon size outside 1..4096
        damaged(1, "4097"),
        damaged(picture, "100000"),                // picture taller than the lines left
        damaged(picture + 1, "2147483647"),        // h x w beyond 32 bits
        damaged(picture + 2, "red"),               // bad number
    };
    // Each damaged block goes into a fresh list. After the RecordError the list holds no party and
    // no icon, so nothing read before the fault is kept.
    for (const auto& lines : cases) {
        TParties target(&other);
        EXPECT_THROW(target.Load(lines, 0, &other), RecordError);
        EXPECT_EQ(target.GetCount(), 0);
        EXPECT_EQ(target.GetIcon(0), nullptr);
    }
}

// The list is made with a 4 by 4 icon size; AddParty returns each new party's index, and the party
// then has an icon.
TEST(PartiesIcons, OneIconPerPartyScaledToTheIconSize)
{
    FakeGame game;
    TParties parties(&game, 4, 4);
    auto* exact = new TParty(&game);
    exact->picture = Bitmap(4, 4, 0x123456);
    exact->picture.SetPixel(3, 3, 0);
    auto* small = new TParty(&game);
    small->picture = Bitmap(2, 2, 0);
    small->picture.SetPixel(1, 0, 0xFFFFFF);
    auto* none = new TParty(&game);
    EXPECT_EQ(parties.AddParty(exact), 0);
    EXPECT_EQ(parties.AddParty(small), 1);
    EXPECT_EQ(parties.AddParty(none), 2);

    // A picture that already has the icon size is used pixel for pixel.
    EXPECT_EQ(*parties.GetIcon(0), exact->picture);
    const Bitmap* scaled = parties.GetIcon(1);
    ASSERT_EQ(scaled->Width(), 4);
    ASSERT_EQ(scaled->Height(), 4);
    // The white pixel at (1,0) of the 2 by 2 picture shows at (3,0) of the 4 by 4 icon, while
    // (0,3) stays 0.
    EXPECT_EQ(scaled->GetPixel(3, 0), 0xFFFFFF);
    EXPECT_EQ(scaled->GetPixel(0, 3), 0);
    // A party with no picture still gets an icon of the full width.
    EXPECT_EQ(parties.GetIcon(2)->Width(), 4);
    // There is no icon past the last party.
    EXPECT_EQ(parties.GetIcon(3), nullptr);
}
