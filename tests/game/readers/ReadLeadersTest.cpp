// The candidates and players read from the parties file, and the starting percentage bonuses.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/MiniGame.h"
#include "data/Issue.h"
#include "data/Leader.h"
#include "data/Parties.h"
#include "data/Party.h"
#include "data/People.h"
#include "data/Player.h"
#include "data/units/PoliticalUnit.h"
#include "data/Relations.h"
#include "data/ViceLeader.h"
#include "game/GameXml.h"
#include "support/UnitBuilders.h"

namespace {

const std::string kLa1 = "parties/party[id=pa]/leaders/leader[id=la1]";

GameSetupChoices primaries(bool on)
{
    GameSetupChoices choices;
    choices.primariesOn = on;
    return choices;
}

FileEdits partiesEdits(const TextEdits& edits) { return {{"parties.xml", edits}}; }

TLeader* leaderOf(const TGameXml& game, int i) { return game.getPlayer(i)->leader; }

// Gives every seat fresh voters: each candidate the same committed/leaning/undecided counts and
// 10 alienated, so that a move shows as a difference from those counts.
void giveEveryoneVoters(TGameXml& game, double committed, double leaning, double undecided)
{
    TPoliticalUnit* root = game.getRootUnit();
    for (int s = 0; s < root->GetFundamentalUnitCount(); ++s) {
        TPoliticalUnit* seat = root->GetFundamentalUnit(s);
        seat->SetPeople(new TPeople(seat));
        for (int p = 0; p < game.getPlayerCount(); ++p)
            AddVoters(seat, leaderOf(game, p), committed, leaning, undecided, 10.0);
    }
}

// The candidate's voters at each level (committed, leaning, undecided, alienated) in every seat
// below the unit.
void expectVoterLevels(TPoliticalUnit* unit, const TLeader* candidate, const std::vector<double>& levels)
{
    for (int s = 0; s < unit->GetFundamentalUnitCount(); ++s) {
        const TPeople* people = unit->GetFundamentalUnit(s)->GetPeople();
        for (int level = 0; level < 4; ++level)
            EXPECT_NEAR(people->GetSupport(candidate, level), levels[static_cast<size_t>(level)], 1e-9)
                << candidate->name << " in " << unit->GetFundamentalUnit(s)->name << " at level " << level;
    }
}

}  // namespace

struct MalformedLeaderCase {
    TextEdits edits;
    std::string path;
    bool primariesOn = false;
};

TEST(GameLeaders, MalformedLeadersAreRefusedNamingFileAndElement)
{
    const MalformedLeaderCase cases[] = {
        {{{"<firstname>Ann</firstname>", ""}}, kLa1 + "/firstname"},
        {{{"<lastname>Alder</lastname>", ""}}, kLa1 + "/lastname"},
        {{{"<title>none</title>", ""}}, kLa1 + "/title"},
        {{{"<image_large>la1-large.bmp</image_large>", ""}}, kLa1 + "/image_large"},
        {{{"<image_small>la1-small.bmp</image_small>", ""}}, kLa1 + "/image_small"},
        {{{"<committee_name>Committee of Alder</committee_name>", ""}}, kLa1 + "/committee_name"},
        {{{"<committee_abbrev>CA</committee_abbrev>", ""}}, kLa1 + "/committee_abbrev"},
        // Read only with primaries, as money.
        {{{"<starting_funds>20000</starting_funds>", "<starting_funds>lots</starting_funds>"}},
         kLa1 + "/starting_funds",
         true},
        {{{"<home_political_unit id=\"u-north\"/>", ""}}, kLa1 + "/home_political_unit"},
        {{{"<home_political_unit id=\"u-north\"/>", "<home_political_unit/>"}}, kLa1 + "/home_political_unit"},
        // A home unit must be a region: a seat or an unknown key is refused, naming the key.
        {{{"<home_political_unit id=\"u-north\"/>", "<home_political_unit id=\"w-1\"/>"}},
         kLa1 + "/home_political_unit[id=w-1]"},
        {{{"<home_political_unit id=\"u-north\"/>", "<home_political_unit id=\"u-east\"/>"}},
         kLa1 + "/home_political_unit[id=u-east]"},
        {{{"<how_well_known>MEDIUM</how_well_known>", ""}}, kLa1 + "/how_well_known"},
        {{{"<attributes>", "<traits>"}, {"</attributes>", "</traits>"}}, kLa1 + "/attributes"},
        {{{"<charisma>3</charisma>", "<charisma>3.5</charisma>"}}, kLa1 + "/attributes/charisma"},
        {{{"<corruption>1</corruption>", ""}}, kLa1 + "/attributes/corruption"},
        {{{"<strategic_strength>3</strategic_strength>", "<strategic_strength>high</strategic_strength>"}},
         kLa1 + "/attributes/strategic_strength"},
        {{{"<debating_bonus_alt>1</debating_bonus_alt>", "<debating_bonus_alt>x</debating_bonus_alt>"}},
         kLa1 + "/attributes/debating_bonus_alt"},
        {{{"<crusaders>", "<helpers>"}, {"</crusaders>", "</helpers>"}}, kLa1 + "/crusaders"},
        {{{"<first_name>Cru</first_name>", ""}}, kLa1 + "/crusaders/crusader/first_name"},
        {{{"<last_name>Alderson</last_name>", ""}}, kLa1 + "/crusaders/crusader/last_name"},
        {{{"<political_points_cost>2</political_points_cost>", "<political_points_cost>two</political_points_cost>"}},
         kLa1 + "/crusaders/crusader/political_points_cost"},
        {{{"<base_power>1</base_power>", ""}}, kLa1 + "/crusaders/crusader/base_power"},
        {{{"<last_for_days>7</last_for_days>", ""}}, kLa1 + "/crusaders/crusader/last_for_days"},
        {{{"<base_power>1</base_power>", "<base_power>1</base_power><turns_to_make>soon</turns_to_make>"}},
         kLa1 + "/crusaders/crusader/turns_to_make"},
        {{{"<platform>\n          <issue id=\"i-pol\">Center-Left</issue>", "<stands>\n          <issue id=\"i-pol\">Center-Left</issue>"},
          {"</platform>\n        <percentage_bonuses>", "</stands>\n        <percentage_bonuses>"}},
         kLa1 + "/platform"},
        {{{"<issue id=\"i-pol\">Center-Left</issue>", "<issue>Center-Left</issue>"}}, kLa1 + "/platform/issue"},
        // A platform key naming no issue, and a position word naming no position.
        {{{"<issue id=\"i-pol\">Center-Left</issue>", "<issue id=\"i-zzz\">Center-Left</issue>"}},
         kLa1 + "/platform/issue[id=i-zzz]"},
        {{{"<issue id=\"i-pol\">Center-Left</issue>", "<issue id=\"i-pol\">Sideways</issue>"}},
         kLa1 + "/platform/issue[id=i-pol]"},
        // A bonus must name a region (a seat or an unknown key is refused) and be a whole number.
        {{{"<bonus id=\"u-north\">2</bonus>", "<bonus id=\"w-1\">2</bonus>"}},
         kLa1 + "/percentage_bonuses/bonus[id=w-1]"},
        {{{"<bonus id=\"u-north\">2</bonus>", "<bonus id=\"u-east\">2</bonus>"}},
         kLa1 + "/percentage_bonuses/bonus[id=u-east]"},
        {{{"<bonus id=\"u-north\">2</bonus>", "<bonus id=\"u-north\">2.5</bonus>"}},
         kLa1 + "/percentage_bonuses/bonus[id=u-north]"},
        {{{"<bonus id=\"u-north\">2</bonus>", "<bonus>2</bonus>"}}, kLa1 + "/percentage_bonuses/bonus"},
        {{{"<goals><seats out_of=\"4\">3</seats></goals>", ""}}, kLa1 + "/goals"},
        {{{"<political_influence_points>5</political_influence_points>", ""}}, kLa1 + "/political_influence_points"},
        {{{"<political_influence_points>5</political_influence_points>",
           "<political_influence_points>five</political_influence_points>"}},
         kLa1 + "/political_influence_points"},
        // Ad credits are read without primaries only.
        {{{"<credits>1</credits>", "<credits>one</credits>"}},
         "parties/party[id=pa]/advertising/ad_credits/credit[id=ad-a]/credits"},
        {{{"<credit id=\"ad-a\">", "<credit>"}}, "parties/party[id=pa]/advertising/ad_credits/credit"},
        {{{"<advertising>", "<ads>"}, {"</advertising>", "</ads>"}}, "parties/party[id=pa]/advertising"},
        // Goals and influence points are found by the element name "leader".
        {{{"<leader id=\"la1\">", "<candidate id=\"la1\">"}, {"</leader>", "</candidate>"}},
         "parties/party[id=pa]/leaders"},
        // Every lookup of a candidate goes by id: two candidates may not share one.
        {{{"<leader id=\"lb1\">", "<leader id=\"la1\">"}}, "parties/party[id=pb]/leaders/leader[id=la1]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path + (c.primariesOn ? " (primaries)" : ""));
        ExpectMiniRefused(partiesEdits(c.edits), c.path, "parties.xml", primaries(c.primariesOn));
    }
}

TEST(GameLeaders, OptionalElementsMayBeMissing)
{
    // Without primaries the starting funds are not read, and the second candidate of Alpha is
    // switched off at set-up, so nothing of it is read or checked.
    const MiniGame mini(partiesEdits({{"<starting_funds>20000</starting_funds>", ""},
                                      {"<firstname>Abe</firstname>", ""},
                                      {"<percentage_bonuses><bonus id=\"u-north\">2</bonus></percentage_bonuses>", ""},
                                      {"<debating_bonus_alt>1</debating_bonus_alt>", ""}}));
    const TLeader* ann = leaderOf(*mini.game, 0);
    EXPECT_EQ(ann->name, "la1");
    EXPECT_EQ(ann->GetPercentageBonusCount(), 0);
    EXPECT_EQ(ann->debatingBonusAlt, 0);
    // A blank platform and crusader list are allowed.
    const MiniGame bare(partiesEdits(
        {{"<crusader><first_name>Cru</first_name><last_name>Alderson</last_name><political_points_cost>2</political_points_cost><base_power>1</base_power><last_for_days>7</last_for_days></crusader>",
          ""},
         {"<issue id=\"i-pol\">Center-Left</issue>\n          <issue id=\"integrity\" locked=\"false\">Center</issue>",
          ""}}));
    EXPECT_EQ(leaderOf(*bare.game, 0)->getCrusaderCount(), 0);
    EXPECT_EQ(leaderOf(*bare.game, 0)->getPlatformCount(), bare.game->getIssueCount());
}

TEST(GameLeaders, PlayersByPartyThenLeader)
{
    struct Case {
        bool primariesOn;
        std::vector<std::string> ids;
        std::vector<int> types;
        std::vector<int> incumbents;
    };
    // Alpha is human and Beta computer by default; Gamma is switched off at set-up. Without
    // primaries Alpha's second candidate is off: it gets no player. Alpha governs: each of its
    // campaigns is the incumbent party's.
    const Case cases[] = {
        {false, {"la1", "lb1"}, {0, 1}, {1, 0}},
        {true, {"la1", "la2", "lb1"}, {0, 0, 1}, {1, 1, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.primariesOn);
        const MiniGame mini({}, primaries(c.primariesOn));
        const TGameXml& game = *mini.game;
        ASSERT_EQ(game.getPlayerCount(), static_cast<int>(c.ids.size()));
        EXPECT_EQ(game.getCurrentPlayer(), game.getPlayer(0));
        for (int i = 0; i < game.getPlayerCount(); ++i) {
            const TPlayer* player = game.getPlayer(i);
            const TLeader* leader = player->leader;
            EXPECT_EQ(leader->name, c.ids[static_cast<size_t>(i)]);
            EXPECT_EQ(player->index, i);
            EXPECT_EQ(player->type, c.types[static_cast<size_t>(i)]);
            EXPECT_EQ(leader->playerType, player->type);
            EXPECT_EQ(player->incumbent, c.incumbents[static_cast<size_t>(i)]);
            EXPECT_FALSE(player->remote);
            EXPECT_EQ(leader->owner, player);
            // The candidate's own influence points stand on its own entry.
            ASSERT_NE(leader->relations, nullptr);
            EXPECT_EQ(leader->relations->GetTransfer(leader), 5);
            EXPECT_EQ(leader->relations->GetTransfer(), 5);
        }
        // The parties list their candidates in the same order.
        const TParty* alpha = game.getParties()->GetParty(0);
        ASSERT_EQ(alpha->leaders.size(), c.primariesOn ? 2U : 1U);
        EXPECT_EQ(alpha->leaders[0], leaderOf(game, 0));
        EXPECT_EQ(alpha->leaders.back()->party, alpha);
    }
}

TEST(GameLeaders, ReadsTheCandidate)
{
    const MiniGame mini;
    const TLeader* ann = leaderOf(*mini.game, 0);
    EXPECT_EQ(ann->firstName, "Ann");
    EXPECT_EQ(ann->lastName, "Alder");
    EXPECT_EQ(ann->title, "none");
    EXPECT_EQ(ann->largePicture, "la1-large.bmp");
    EXPECT_EQ(ann->smallPicture, "la1-small.bmp");
    EXPECT_EQ(ann->committeeName, "Committee of Alder");
    EXPECT_EQ(ann->committeeAbbrev, "CA");
    EXPECT_EQ(ann->homeUnit, "u-north");
    EXPECT_EQ(ann->currentUnit, "u-north");
    EXPECT_EQ(ann->howWellKnown, 4);
    EXPECT_DOUBLE_EQ(ann->strategicStrength, 3.0);
    EXPECT_DOUBLE_EQ(ann->corruption, 1.0);
    EXPECT_EQ(ann->leadership, 4);
    EXPECT_EQ(ann->experience, 2);
    EXPECT_EQ(ann->debatingBonusAlt, 1);
    EXPECT_FALSE(ann->remote);
    ASSERT_EQ(ann->GetPercentageBonusCount(), 1);
    EXPECT_EQ(ann->GetPercentageBonusAt(0).first, mini.game->getRootUnit()->FindChildByName("u-north"));
    EXPECT_EQ(ann->GetPercentageBonusAt(0).second, 2);

    // An unknown how-well-known word is medium; the words are compared in any case.
    for (const auto& [word, level] : std::vector<std::pair<std::string, int>>{{"very high", 6}, {"famous", 4}}) {
        const MiniGame edited(partiesEdits({{"<how_well_known>MEDIUM", "<how_well_known>" + word}}));
        EXPECT_EQ(leaderOf(*edited.game, 0)->howWellKnown, level) << word;
    }
}

TEST(GameLeaders, FundsByPrimariesPlayerTypeAndGrant)
{
    struct Case {
        const char* name;
        bool primariesOn;
        const char* betaStatus;
        const char* funds;
        const char* grant;
        double expected;
        bool mayFundraise;
    };
    const Case cases[] = {
        // With primaries every candidate starts with its own starting funds.
        {"primaries, computer", true, "computer", "10", "20", 20000.0, true},
        {"primaries, human", true, "human", "10", "20", 20000.0, true},
        // Without them a human is offered the grant later; a computer takes the larger.
        {"human", false, "human", "10", "20", 0.0, true},
        {"computer, grant above funds", false, "computer", "10", "20", 20.0, false},
        {"computer, grant below funds", false, "computer", "10", "5", 10.0, true},
        {"computer, no grant", false, "computer", "-5", "0", -5.0, true},
        {"computer, money in decimals", false, "computer", "10.5", "12.25", 12.25, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameSetupChoices choices = primaries(c.primariesOn);
        choices.partyStatus["pb"] = c.betaStatus;
        const std::string beta = "PBX</abbreviation>\n    <default_on>1</default_on>\n    ";
        const MiniGame mini(partiesEdits({{beta + "<funds>50000</funds>\n    <generalelection_block_grant>80000",
                                           beta + "<funds>" + c.funds + "</funds>\n    <generalelection_block_grant>" +
                                               c.grant}}),
                            choices);
        const TLeader* bea = mini.game->getParties()->FindLeaderByName("lb1");
        ASSERT_NE(bea, nullptr);
        EXPECT_DOUBLE_EQ(bea->funds, c.expected);
        EXPECT_DOUBLE_EQ(bea->startingFunds, c.expected);
        EXPECT_EQ(bea->mayFundraise, c.mayFundraise);
    }
    // Starting funds are money: decimals are kept.
    const MiniGame decimals(partiesEdits({{"<starting_funds>20000", "<starting_funds>1234.5"}}), primaries(true));
    EXPECT_DOUBLE_EQ(leaderOf(*decimals.game, 0)->funds, 1234.5);
}

TEST(GameLeaders, CrusadersAndTheNamePool)
{
    const MiniGame mini;
    const TLeader* ann = leaderOf(*mini.game, 0);
    ASSERT_EQ(ann->getCrusaderCount(), 1);
    const CrusaderStruct record = ann->GetCrusaderRecord(0);
    EXPECT_EQ(record.name, "Cru Alderson");
    EXPECT_EQ(record.politicalPointsCost, 2);
    EXPECT_EQ(record.turnsToMake, 5);
    EXPECT_EQ(record.basePower, 1);
    EXPECT_EQ(record.lastForDays, 7);
    // The switched-off candidate's crusader is not offered.
    EXPECT_EQ(mini.game->crusaderNamePool, (StringList{"Cru Alderson", "Cru Birchson"}));

    // A given training time is kept; a name two candidates share is in the pool once.
    const MiniGame shared(partiesEdits({{"<base_power>1</base_power>", "<base_power>1</base_power><turns_to_make>3</turns_to_make>"},
                                        {"<last_name>Birchson</last_name>", "<last_name>Alderson</last_name>"}}));
    EXPECT_EQ(leaderOf(*shared.game, 0)->GetCrusaderRecord(0).turnsToMake, 3);
    EXPECT_EQ(leaderOf(*shared.game, 1)->GetCrusaderRecord(0).name, "Cru Alderson");
    EXPECT_EQ(shared.game->crusaderNamePool, (StringList{"Cru Alderson"}));
}

TEST(GameLeaders, PlatformPositionsAndLocks)
{
    struct Case {
        const char* integrity;  // the platform child of the attribute "integrity"
        bool locked;
        int position;
    };
    // Ann's integrity strength is 3; a platform child replaces it by its word (Center = 4).
    const Case cases[] = {
        {"<issue id=\"integrity\" locked=\"false\">Center</issue>", false, 4},
        {"<issue id=\"integrity\" locked=\"true\">Center</issue>", true, 4},
        {"<issue id=\"integrity\" locked=\"TRUE\">Center</issue>", false, 4},
        {"<issue id=\"integrity\" locked=\"yes\">Center</issue>", false, 4},
        // Without "locked" an attribute stays locked.
        {"<issue id=\"integrity\">Center</issue>", true, 4},
        {"", true, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.integrity);
        const MiniGame mini(
            partiesEdits({{"<issue id=\"integrity\" locked=\"false\">Center</issue>", c.integrity},
                          {"<issue id=\"i-pol\">Center-Left</issue>", "<issue id=\"i-pol\" locked=\"true\">center-left</issue>"}}));
        const TLeader* ann = leaderOf(*mini.game, 0);
        ASSERT_EQ(ann->getPlatformCount(), mini.game->getIssueCount());
        for (int i = 0; i < ann->getPlatformCount(); ++i) {
            EXPECT_EQ(ann->GetIssuePosition(i)->key, mini.game->getIssue(i)->key);
            EXPECT_EQ(ann->GetIssuePosition(i)->index, i);
        }
        const TIssue* integrity = ann->FindIssuePosition("integrity");
        EXPECT_EQ(integrity->locked, c.locked);
        EXPECT_EQ(integrity->position, c.position);
        EXPECT_EQ(integrity->startPosition, c.position);
        // An attribute without a platform child stands at the candidate's strength, locked.
        const TIssue* leadership = ann->FindIssuePosition("leadership");
        EXPECT_TRUE(leadership->locked);
        EXPECT_EQ(leadership->position, ann->leadership);
        // A policy issue: the word in any case, locked only by "true".
        const TIssue* policy = ann->FindIssuePosition("i-pol");
        EXPECT_TRUE(policy->locked);
        EXPECT_EQ(policy->position, 3);
        EXPECT_EQ(policy->startPosition, 3);
        const TIssue* unnamed = ann->FindIssuePosition("i-two");
        EXPECT_FALSE(unnamed->locked);
    }
}

TEST(GameLeaders, GoalsAndAdCredits)
{
    const MiniGame mini(partiesEdits({{"<goals><seats out_of=\"4\">3</seats></goals>",
                                       "<goals><seats out_of=\"4\">3</seats><votes>40</votes></goals>"}}));
    const TPlayer* ann = mini.game->getPlayer(0);
    ASSERT_EQ(ann->getGoalCount(), 2);
    EXPECT_EQ(ann->GetGoal(0).kind, "seats");
    EXPECT_EQ(ann->GetGoal(0).value, "3");
    EXPECT_EQ(ann->GetGoal(0).outOf, "4");
    // A goal without "out_of" has an empty one, also after a goal that has one.
    EXPECT_EQ(ann->GetGoal(1).kind, "votes");
    EXPECT_EQ(ann->GetGoal(1).value, "40");
    EXPECT_EQ(ann->GetGoal(1).outOf, "");
    // A target written over lines, with blanks around it, is kept as its number: the scoring and
    // the seat targets read it again.
    const MiniGame spaced(partiesEdits({{"<goals><seats out_of=\"4\">3</seats></goals>",
                                         "<goals><seats out_of=\"4\">\n  3 </seats><percentage> 40</percentage></goals>"}}));
    const TPlayer* spacedAnn = spaced.game->getPlayer(0);
    EXPECT_EQ(spacedAnn->GetGoal(0).value, "3");
    EXPECT_EQ(spacedAnn->SeatsGoal(), 3);
    EXPECT_EQ(spacedAnn->GetGoal(1).value, "40");

    struct Case {
        const char* credits;
        bool primariesOn;
        StringList expected;
    };
    const Case cases[] = {
        {"<credits>1</credits>", false, {"ad-a"}},
        {"<credits>3</credits>", false, {"ad-a", "ad-a", "ad-a"}},
        {"<credits>0</credits>", false, {}},
        {"<credits>-2</credits>", false, {}},
        // With primaries the party's credits wait for its nominee.
        {"<credits>3</credits>", true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.credits);
        const MiniGame credited(partiesEdits({{"<credits>1</credits>", c.credits}}), primaries(c.primariesOn));
        EXPECT_EQ(credited.game->getPlayer(0)->adCredits, c.expected);
        EXPECT_TRUE(credited.game->getPlayer(credited.game->getPlayerCount() - 1)->adCredits.empty());
    }
}

TEST(GameLeaders, BonusMovesRivalVotersInItsRegionOnly)
{
    // Primaries on: Ann, Abe (her own party's rival) and Bea; Ann's 10 % bonus in the north.
    MiniGame mini(partiesEdits({{"<bonus id=\"u-north\">2</bonus>", "<bonus id=\"u-north\">10</bonus>"}}),
                  primaries(true));
    TGameXml& game = *mini.game;
    ASSERT_EQ(game.getPlayerCount(), 3);
    giveEveryoneVoters(game, 100.0, 50.0, 20.0);
    TPoliticalUnit* north = game.getRootUnit()->FindChildByName("u-north");
    TPoliticalUnit* south = game.getRootUnit()->FindChildByName("u-south");

    game.applyLeaderPercentageBonuses(game.getPlayer(0));
    // Each rival loses 10 % at each level to Ann's group of that level; the alienated stay.
    expectVoterLevels(north, leaderOf(game, 0), {120.0, 60.0, 24.0, 10.0});
    expectVoterLevels(north, leaderOf(game, 1), {90.0, 45.0, 18.0, 10.0});
    expectVoterLevels(north, leaderOf(game, 2), {90.0, 45.0, 18.0, 10.0});
    for (int p = 0; p < 3; ++p)
        expectVoterLevels(south, leaderOf(game, p), {100.0, 50.0, 20.0, 10.0});

    // A running mate's bonus brings voters to the player's candidate in the mate's region.
    auto mate = std::make_unique<TViceLeader>(game.getRootUnit());
    mate->AddPercentageBonus(50, south);
    game.getPlayer(2)->SetViceLeader(std::move(mate));
    game.applyViceLeaderPercentageBonuses(game.getPlayer(2));
    expectVoterLevels(south, leaderOf(game, 0), {50.0, 25.0, 10.0, 10.0});
    expectVoterLevels(south, leaderOf(game, 1), {50.0, 25.0, 10.0, 10.0});
    expectVoterLevels(south, leaderOf(game, 2), {200.0, 100.0, 40.0, 10.0});
    expectVoterLevels(north, leaderOf(game, 2), {90.0, 45.0, 18.0, 10.0});
}

TEST(GameLeaders, StartGameAppliesTheBonusesOnlyWithoutPrimaries)
{
    for (const bool primariesOn : {false, true}) {
        SCOPED_TRACE(primariesOn);
        MiniGame mini(partiesEdits({{"<bonus id=\"u-north\">2</bonus>", "<bonus id=\"u-north\">10</bonus>"}}),
                      primaries(primariesOn));
        TGameXml& game = *mini.game;
        giveEveryoneVoters(game, 100.0, 50.0, 20.0);
        game.startGame();
        const TLeader* ann = leaderOf(game, 0);
        const TLeader* bea = game.getParties()->FindLeaderByName("lb1");
        TPoliticalUnit* north = game.getRootUnit()->FindChildByName("u-north");
        TPoliticalUnit* south = game.getRootUnit()->FindChildByName("u-south");
        if (primariesOn) {
            // The candidates' bonuses wait for the nomination.
            expectVoterLevels(north, bea, {100.0, 50.0, 20.0, 10.0});
            expectVoterLevels(south, ann, {100.0, 50.0, 20.0, 10.0});
        } else {
            // Ann's 10 % in the north, then Bea's 2 % in the south, exactly once each.
            expectVoterLevels(north, ann, {110.0, 55.0, 22.0, 10.0});
            expectVoterLevels(north, bea, {90.0, 45.0, 18.0, 10.0});
            expectVoterLevels(south, ann, {98.0, 49.0, 19.6, 10.0});
            expectVoterLevels(south, bea, {102.0, 51.0, 20.4, 10.0});
        }
        for (int p = 0; p < game.getPlayerCount(); ++p)
            EXPECT_EQ(game.getPlayer(p)->bonusesApplied, !primariesOn);
    }
}
