/*
 * Checks how the party level of parties.xml is read into the game. Each test builds a MiniGame, a
 * small scenario optionally given text edits to parties.xml and set-up choices, then inspects the
 * resulting TParties list: each party's fields, its convention and its platform issues. The
 * refusal tests instead expect a ScenarioError whose path names the element in parties.xml that
 * the edit broke. The picture test builds the game by hand from a loaded scenario so the picture
 * file can be removed or damaged before the game reads it.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>

#include "game/MiniGame.h"
#include "data/units/Convention.h"
#include "data/Issue.h"
#include "data/Parties.h"
#include "data/Party.h"
#include "data/units/PoliticalUnit.h"
#include "game/GameXml.h"
#include "xml/ScenarioData.h"
#include "support/TestSupport.h"
#include "util/Dates.h"
#include "xml/ScenarioCheck.h"

namespace {

// partyStatus maps a party id to a status word such as "off", "human" or "computer"; the empty
// default leaves every party at the status the scenario gives it.
GameSetupChoices partiesChoices(bool primariesOn, std::map<std::string, std::string> partyStatus = {})
{
    GameSetupChoices choices;
    choices.primariesOn = primariesOn;
    choices.partyStatus = std::move(partyStatus);
    return choices;
}

// Yields nullptr when no party with that id was read, as for a party switched off at set-up.
TParty* partyOf(const MiniGame& mini, const std::string& id) { return mini.game->getParties()->FindPartyByName(id); }

}  // namespace

TEST(GameParties, ReadsThePartyLevelOfEachTakingPartParty)
{
    const MiniGame mini;
    ASSERT_EQ(mini.game->getParties()->GetCount(), 2);
    const TParty* alpha = mini.game->getParties()->GetParty(0);
    EXPECT_EQ(alpha->id, "pa");
    EXPECT_EQ(alpha->index, 0);
    EXPECT_EQ(alpha->name, "Alpha Party");
    EXPECT_EQ(alpha->nameNoun, "Alpha Party member");
    EXPECT_EQ(alpha->abbreviation, "PAX");
    EXPECT_DOUBLE_EQ(alpha->funds, 50000.0);
    EXPECT_DOUBLE_EQ(alpha->blockGrant, 80000.0);
    EXPECT_FALSE(alpha->picture.IsEmpty());
    EXPECT_NE(mini.game->getParties()->GetIcon(0), nullptr);
    // Colours are packed as red + green * 256 + blue * 65536; the light colour here is red 80,
    // green 208, blue 208.
    EXPECT_EQ(alpha->lightColour, 80 + 208 * 256 + 208 * 65536);
    EXPECT_EQ(alpha->mediumColour, 0 + 128 * 256 + 128 * 65536);
    EXPECT_EQ(alpha->darkColour, 0 + 64 * 256 + 64 * 65536);
    EXPECT_EQ(alpha->seatsDisplayPosition, 0);
    // Only Alpha is the incumbent party; the second party read is not.
    EXPECT_TRUE(alpha->incumbent);
    EXPECT_FALSE(mini.game->getParties()->GetParty(1)->incumbent);
    EXPECT_TRUE(alpha->inDebates);
    EXPECT_TRUE(alpha->national);
    EXPECT_TRUE(alpha->regionalUnitKeys.empty());

    // The convention, linked to its region once the unit tree exists.
    const TConvention* convention = alpha->GetConvention();
    ASSERT_NE(convention, nullptr);
    EXPECT_EQ(convention->party, alpha);
    // Dates are compared as the doubles ParseScenarioDate yields, so the file's date text must
    // parse the same way.
    EXPECT_DOUBLE_EQ(convention->startDate, ParseScenarioDate("02/10/2031"));
    EXPECT_DOUBLE_EQ(convention->endDate, ParseScenarioDate("02/12/2031"));
    EXPECT_DOUBLE_EQ(convention->nominationDate, ParseScenarioDate("02/12/2031"));
    EXPECT_EQ(convention->politicalUnitName, "u-north");
    EXPECT_EQ(convention->location, "Test Hall");
    // The convention's unit pointer is resolved by key to the region u-north under the root unit.
    ASSERT_NE(convention->unit, nullptr);
    EXPECT_EQ(convention->unit, mini.game->getRootUnit()->FindChildByName("u-north"));

    // The platform: the policy issues it names and every attribute, in the issues file's order,
    // each with the nation's profile (primaries off: the general-election profile).
    ASSERT_EQ(alpha->getIssueCount(), 4);
    // Expected values by platform index: the policy issues first, then the attributes, in the
    // issues file's order.
    const char* keys[] = {"i-pol", "i-two", "leadership", "integrity"};
    const double centres[] = {4.0, 2.0, 5.0, 5.0};
    const double profiles[] = {3.0, 1.0, 2.0, 1.0};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(keys[i]);
        const TIssue* issue = alpha->GetIssue(i);
        EXPECT_EQ(issue->key, keys[i]);
        EXPECT_EQ(issue->index, i);
        EXPECT_DOUBLE_EQ(issue->centre, centres[i]);
        EXPECT_DOUBLE_EQ(issue->profile, profiles[i]);
        EXPECT_FALSE(issue->locked);
    }
    // i-loc is not named in Alpha's platform, so it is not among the party's issues.
    EXPECT_EQ(alpha->FindIssueByName("i-loc"), nullptr);
    EXPECT_EQ(alpha->GetIssue(0)->name, "Policy Issue");
    // The policy issue has seven positions; index 2 is p-cl, which carries a fundraising value of
    // 3.
    ASSERT_EQ(alpha->GetIssue(0)->GetPositionCount(), 7);
    EXPECT_EQ(alpha->GetIssue(0)->GetPosition(2)->id, "p-cl");
    EXPECT_EQ(alpha->GetIssue(0)->GetPosition(2)->fundraising, 3);
    const TIssue* leadership = alpha->GetIssue(2);
    EXPECT_EQ(leadership->kind, TIssue::kAttribute);
    ASSERT_EQ(leadership->GetPositionCount(), 4);
    // Attribute positions are coded 1 to 4 and stored at index code - 1, each with the text
    // GetPositionText gives for its code.
    for (int code = 1; code <= 4; ++code) {
        EXPECT_EQ(leadership->GetPosition(code - 1)->code, code);
        EXPECT_EQ(leadership->GetPosition(code - 1)->id, TIssue::GetPositionText(code, false));
    }
}

TEST(GameParties, SkippedPartyIsNotReadAndLaterPartiesMoveUp)
{
    // Alpha is switched off and lacks its name: it is not read, so it is no error.
    const MiniGame mini({{"parties.xml", {{"<name>Alpha Party</name>", ""}}}},
                        partiesChoices(false, {{"pa", "off"}, {"pb", "human"}, {"pc", "computer"}}));
    TParties* parties = mini.game->getParties();
    ASSERT_EQ(parties->GetCount(), 2);
    EXPECT_EQ(parties->FindPartyByName("pa"), nullptr);
    EXPECT_EQ(parties->GetParty(0)->id, "pb");
    // Indexes are renumbered from 0 over the parties actually read, so Beta moves from 1 to 0.
    EXPECT_EQ(parties->GetParty(0)->index, 0);
    EXPECT_EQ(parties->GetParty(1)->id, "pc");
    EXPECT_EQ(parties->GetParty(1)->index, 1);
    // A regional party keeps its unit keys.
    EXPECT_FALSE(parties->GetParty(1)->national);
    // Gamma lists only u-north, so it is regional rather than national.
    EXPECT_EQ(parties->GetParty(1)->regionalUnitKeys, StringList{"u-north"});
}

TEST(GameParties, PartyLevelVariants)
{
    // Colour components keep their low 8 bits; "-1" makes a party national beside its other
    // keys; the picture is found whatever its case; "not_in_debates" counts by presence.
    const MiniGame mini({{"parties.xml",
                          {{"<light_color red=\"80\"", "<light_color red=\"300\""},
                           {"<regional_party_political_units><political_unit id=\"-1\"/>",
                            "<regional_party_political_units><political_unit id=\"u-south\"/><political_unit "
                            "id=\"-1\"/><political_unit id=\"w-1\"/>"},
                           {"<picture>pa.bmp</picture>", "<picture>PA.Bmp</picture><not_in_debates>0</not_in_debates>"},
                           // Beta: a convention in a seat gets no unit; no platform, no issues.
                           {"<political_unit id=\"u-north\"/>\n      <location>Test Hall</location>\n    "
                            "</convention>\n    <platform>\n      <issue id=\"i-pol\">Center</issue>\n      <issue "
                            "id=\"i-two\">Left</issue>\n    </platform>\n    <advertising><ad_credits></ad_credits>",
                            "<political_unit id=\"w-1\"/>\n      <location>Test Hall</location>\n    "
                            "</convention>\n    <advertising><ad_credits></ad_credits>"}}}});
    const TParty* alpha = partyOf(mini, "pa");
    // Only the low 8 bits of the red value are kept: 300 - 256 = 44, while green and blue stay at
    // 208.
    EXPECT_EQ(alpha->lightColour, 44 + 208 * 256 + 208 * 65536);
    EXPECT_TRUE(alpha->national);
    // The "-1" entry is dropped from the keys, and the others keep their file order.
    EXPECT_EQ(alpha->regionalUnitKeys, (StringList{"u-south", "w-1"}));
    EXPECT_FALSE(alpha->picture.IsEmpty());
    // not_in_debates with the value 0 still takes Alpha out of the debates, since only its
    // presence counts.
    EXPECT_FALSE(alpha->inDebates);

    const TParty* beta = partyOf(mini, "pb");
    // A convention placed in the seat w-1 keeps its key but is linked to no unit.
    EXPECT_EQ(beta->GetConvention()->politicalUnitName, "w-1");
    EXPECT_EQ(beta->GetConvention()->unit, nullptr);
    // Beta's platform element was removed, so the party has no issues at all.
    EXPECT_EQ(beta->getIssueCount(), 0);
}

TEST(GameParties, PartyWithoutConventionGetsTheDefaultOne)
{
    // Removes Alpha's whole convention element.
    const MiniGame mini({{"parties.xml",
                          {{"<convention>\n      <start_date>02/10/2031</start_date>\n      "
                            "<end_date>02/12/2031</end_date>\n      <nomination_date>02/12/2031</nomination_date>\n  "
                            "    <political_unit id=\"u-north\"/>\n      <location>Test Hall</location>\n    "
                            "</convention>",
                            ""}}}});
    const TConvention* convention = partyOf(mini, "pa")->GetConvention();
    ASSERT_NE(convention, nullptr);
    EXPECT_EQ(convention->party, partyOf(mini, "pa"));
    // The default convention has a zero start date, an empty unit key and location, and no unit.
    EXPECT_DOUBLE_EQ(convention->startDate, 0.0);
    EXPECT_EQ(convention->politicalUnitName, "");
    EXPECT_EQ(convention->location, "");
    EXPECT_EQ(convention->unit, nullptr);
}

TEST(GameParties, MalformedPartiesAreRefusedNamingFileAndElement)
{
    const std::string alpha = "parties/party[id=pa]";
    // Each case pairs the edits to parties.xml with the element path the refusal must name.
    const struct {
        TextEdits edits;
        std::string path;
    } cases[] = {
        {{{"<name>Alpha Party</name>", ""}}, alpha + "/name"},
        {{{"<name_noun>Alpha Party member</name_noun>", ""}}, alpha + "/name_noun"},
        {{{"<abbreviation>PAX</abbreviation>", ""}}, alpha + "/abbreviation"},
        {{{"<funds>50000</funds>", "<funds>lots</funds>"}}, alpha + "/funds"},
        {{{"<generalelection_block_grant>80000", "<generalelection_block_grant>8O000"}},
         alpha + "/generalelection_block_grant"},
        {{{"<picture>pa.bmp</picture>", ""}}, alpha + "/picture"},
        // The picture must be a file inside the party pictures, and readable.
        {{{"<picture>pa.bmp", "<picture>nothere.bmp"}}, alpha + "/picture"},
        {{{"<picture>pa.bmp", "<picture>../party_images/pa.bmp"}}, alpha + "/picture"},
        {{{"<light_color red=\"80\"", "<light_color red=\"8x\""}}, alpha + "/light_color"},
        {{{"<medium_color red=\"0\" green=\"128\"", "<medium_color red=\"0\""}}, alpha + "/medium_color"},
        {{{"<dark_color red=\"0\" green=\"64\" blue=\"64\"/>", ""}}, alpha + "/dark_color"},
        {{{"<seats_display_position>0", "<seats_display_position>1.5"}}, alpha + "/seats_display_position"},
        {{{"<incumbent>1</incumbent>", "<incumbent>yes</incumbent>"}}, alpha + "/incumbent"},
        {{{"<regional_party_political_units><political_unit id=\"-1\"/></regional_party_political_units>", ""}},
         alpha + "/regional_party_political_units"},
        {{{"<political_unit id=\"-1\"/>", "<political_unit/>"}},
         alpha + "/regional_party_political_units/political_unit"},
        {{{"<start_date>02/10/2031", "<start_date>soon"}}, alpha + "/convention/start_date"},
        {{{"<nomination_date>02/12/2031</nomination_date>", ""}}, alpha + "/convention/nomination_date"},
        {{{"<political_unit id=\"u-north\"/>\n      <location>", "<political_unit/>\n      <location>"}},
         alpha + "/convention/political_unit"},
        {{{"<location>Test Hall</location>", ""}}, alpha + "/convention/location"},
        // A platform position must name a position.
        {{{"<issue id=\"i-two\">Left</issue>", "<issue id=\"i-two\">Leftish</issue>"}}, alpha + "/platform/issue[id=i-two]"},
    };
    for (const auto& c : cases) {
        // The trace adds the replacement text of the first edit so a failing case can be told
        // apart; for a removal it is empty.
        SCOPED_TRACE(c.path + " / " + c.edits.front().second);
        ExpectMiniRefused({{"parties.xml", c.edits}}, c.path, "parties.xml");
    }
}

TEST(GameParties, UnreadablePictureNamesPartyAndFile)
{
    // When not damaged, the edit points Beta's picture at a file that does not exist; when
    // damaged, pb.bmp stays named but is overwritten with text that is not an image.
    for (const bool damaged : {false, true}) {
        SCOPED_TRACE(damaged ? "damaged" : "missing");
        TempFolder folder;
        const auto scenario =
            LoadMini(folder, damaged ? FileEdits{} : FileEdits{{"parties.xml", {{"<picture>pb.bmp", "<picture>gone.bmp"}}}});
        if (damaged)
            folder.Write("party_images/pb.bmp", "not a picture");
        try {
            // Building the game must throw ScenarioError; any other exception escapes the test and
            // fails it.
            TGameXml game(scenario.get(), false);
            ADD_FAILURE() << "the game was built";
        } catch (const ScenarioError& error) {
            EXPECT_EQ(error.Path(), "parties/party[id=pb]/picture");
            // The problem text must name the party as 'pb' and the picture file that could not be
            // read.
            EXPECT_NE(error.Problem().find("'pb'"), std::string::npos) << error.what();
            EXPECT_NE(error.Problem().find(damaged ? "pb.bmp" : "gone.bmp"), std::string::npos) << error.what();
        }
    }
}
