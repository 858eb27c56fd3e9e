/*
 * Builds small scenario folders on disk for the game object's tests, and checks that a game
 * refuses a bad one. ValidScenarioXml and ValidIssuesXml return complete documents, which a test
 * alters with ApplyEdits. WriteScenario writes those two into a temporary folder and derives a
 * political units document from the issues text. It adds the least each other reader accepts and
 * loads the folder. ExpectScenarioRefused runs that whole path and requires a ScenarioError that
 * names an element path and a file. The issues text is parsed twice, once here for the issue
 * centres and once by the readers, so both see the same ids.
 */
#include "game/readers/GameScenarioFiles.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <vector>

#include "game/GameXml.h"
#include "support/TestSupport.h"
#include "util/Bitmap.h"
#include "xml/ScenarioCheck.h"
#include "xml/ScenarioData.h"
#include "xml/XmlDom.h"

// Of the switches only regionalism, economy and fog of war are 1, so the primaries section is
// present but unused. Edits replace the first match only, so an edit on "<start_date>" changes the
// primaries date, not the general election's.
std::string ValidScenarioXml()
{
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<scenario>
  <name>Test Land</name>
  <scenariopath>Scenarios\test</scenariopath>
  <what_seat_or_equivalent_called>Ward</what_seat_or_equivalent_called>
  <what_seat_or_equivalent_called_abbreviation>Wd.</what_seat_or_equivalent_called_abbreviation>
  <name_of_election>Test Election</name_of_election>
  <preferences>yes</preferences>
  <show_seat_swing_info>no</show_seat_swing_info>
  <seat_funds_transfer_increment>1000</seat_funds_transfer_increment>
  <seat_max_funds_can_transfer>5000.5</seat_max_funds_can_transfer>
  <seat_funds_chance_candidate_uses>50</seat_funds_chance_candidate_uses>
  <seat_funds_chance_increase_candidate_strength>20</seat_funds_chance_increase_candidate_strength>
  <cp_per_command_strength>2</cp_per_command_strength>
  <regionalism_on>1</regionalism_on>
  <economy_on>1</economy_on>
  <spies_on>0</spies_on>
  <fogofwar_on>1</fogofwar_on>
  <primaries_on>0</primaries_on>
  <dynamism_on>0</dynamism_on>
  <computer_difficulty>2</computer_difficulty>
  <leader>
    <position>Chair</position>
    <institution>Council</institution>
    <appointed_by>the Warden</appointed_by>
  </leader>
  <currency_symbol>M$</currency_symbol>
  <base_cp>8</base_cp>
  <advertising>
    <max_per_player>3</max_per_player>
    <pac>4</pac>
    <ban_days_before_election>-1</ban_days_before_election>
    <bonus_localized_region>10</bonus_localized_region>
    <bonus_localized_constituency>20</bonus_localized_constituency>
    <ads_strength_highly_successful_multiple>2</ads_strength_highly_successful_multiple>
    <ad_highly_successful_insight_bonus>5</ad_highly_successful_insight_bonus>
  </advertising>
  <money_coefficient>1.5</money_coefficient>
  <fundraising_coefficient>100</fundraising_coefficient>
  <intra_party_coefficient>0.8</intra_party_coefficient>
  <inter_party_coefficient>1.2</inter_party_coefficient>
  <economy>
    <initial>40</initial>
    <targets>
      <target><economy_target>60</economy_target><chance>30</chance><speed>Fast</speed></target>
      <target><economy_target>20</economy_target><chance>70</chance><speed>crawl</speed></target>
    </targets>
  </economy>
  <primaries>
    <start_date>01/06/2031</start_date>
  </primaries>
  <general_election>
    <start_date>03/03/2031</start_date>
    <end_date>04/14/2031</end_date>
  </general_election>
  <initial_seat_polls_plus_minus>3</initial_seat_polls_plus_minus>
  <initial_national_polls_plus_minus>2</initial_national_polls_plus_minus>
  <polling_cost_seat>1.5</polling_cost_seat>
  <polling_cost_national>5</polling_cost_national>
  <pollresults_day>THU</pollresults_day>
  <poll_public_plus_or_minus>3</poll_public_plus_or_minus>
  <poll_private_plus_or_minus>1</poll_private_plus_or_minus>
  <poll_lock_percent_difference>15</poll_lock_percent_difference>
  <poll_edge_percent_difference>5</poll_edge_percent_difference>
  <poll_tie_percent_difference>1</poll_tie_percent_difference>
  <cost_for_national_poll>6</cost_for_national_poll>
  <targeted_turns_to_create>2</targeted_turns_to_create>
  <targeted_cps_per_turn_to_create>1</targeted_cps_per_turn_to_create>
  <targeted_cost_per_turn>2.25</targeted_cost_per_turn>
  <ground_turns_to_create>4</ground_turns_to_create>
  <ground_cps_per_turn_to_create>3</ground_cps_per_turn_to_create>
  <ground_cost_per_turn>2.5</ground_cost_per_turn>
  <gotv_percentage_per_point>0.5</gotv_percentage_per_point>
  <times_leader_barnstorm_without_penalty>7</times_leader_barnstorm_without_penalty>
  <times_vice_leader_barnstorm_without_penalty>6</times_vice_leader_barnstorm_without_penalty>
  <times_crusader_barnstorm_without_penalty>5</times_crusader_barnstorm_without_penalty>
  <cost_crusader_barnstorm>1.75</cost_crusader_barnstorm>
  <crusader_turns_to_create>2</crusader_turns_to_create>
  <crusader_cps_per_turn_to_create>1</crusader_cps_per_turn_to_create>
  <chance_momentum_decay_per_day>10</chance_momentum_decay_per_day>
  <momentum_required_for_big_mo>9</momentum_required_for_big_mo>
  <initial_headline>Campaign opens</initial_headline>
  <chance_scandal_exhausts_itself_per_day>12</chance_scandal_exhausts_itself_per_day>
  <chance_spy_caught_per_day>5.5</chance_spy_caught_per_day>
  <spy_increases_spinning_percentage>11</spy_increases_spinning_percentage>
  <spy_if_caught_relations_cost>13</spy_if_caught_relations_cost>
  <spy_cost_per_turn>1.25</spy_cost_per_turn>
</scenario>
)";
}

// The type spellings differ in case (POLICY, Policy, attribute), the second issue has no positions
// element and the third has an empty one. All four children carry an id, so
// MinimalPoliticalUnitsXml makes four centres, Leadership included.
std::string ValidIssuesXml()
{
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<issues>
  <issue id="i-tax">
    <name>Taxes</name>
    <type>POLICY</type>
    <scandals_apply>1</scandals_apply>
    <positions>
      <position id="tax-l"><name>Left</name><description>Raise them</description><fundraising>2</fundraising></position>
      <position id="tax-r"><name>Far-Right</name><description>Cut them</description><fundraising>-3</fundraising></position>
    </positions>
  </issue>
  <issue id="i-rail">
    <name>Railways</name>
    <type>Policy</type>
    <local_issue>1</local_issue>
  </issue>
  <issue id="i-fish">
    <name>Fisheries</name>
    <type>POLICY</type>
    <scandals_apply>0</scandals_apply>
    <positions></positions>
  </issue>
  <attr id="Leadership">
    <name>Leadership Quality</name>
    <type>attribute</type>
    <positions>
      <position id="ignored"><name>Left</name><description>d</description><fundraising>1</fundraising></position>
    </positions>
  </attr>
</issues>
)";
}

// Children without an id attribute are skipped. With ValidIssuesXml this yields entries for i-tax,
// i-rail, i-fish and Leadership, in document order.
std::string MinimalPoliticalUnitsXml(const std::string& issuesXml)
{
    // Every issue element of the document, as the readers walk it; a document that does not
    // parse is refused by the issues reader before the units are read.
    std::string entries;
    TXmlDom issues;
    issues.Parse(issuesXml);
    // With no root, entries stays empty and the units document still parses, with an empty
    // issue_centers element.
    if (const TXmlNode* root = issues.GetRoot()) {
        for (int i = 0; i < root->GetChildCount(); ++i) {
            const TXmlAttribute* id = root->GetChild(i)->GetAttributeByName("id");
            if (!id)
                continue;
            entries += "      <issue id=\"" + id->value +
                       "\"><center>Center</center><initial_generalelection_profile>MEDIUM</initial_generalelection_profile>"
                       "<initial_primaries_profile>MEDIUM</initial_primaries_profile></issue>\n";
        }
    }
    // The entries are spliced between two raw strings, inside the nation's issue_centers. Only the
    // nested region carries population, eligible voters and the single FPP seat of the general
    // election.
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<political_units>
  <political_unit id="t-nation">
    <name>Test Nation</name>
    <layer>Nation</layer>
    <abbreviation>TN</abbreviation>
    <capital>Capital</capital>
    <motto>Motto</motto>
    <logo>logo.bmp</logo>
    <nickname>Nickname</nickname>
    <blurb>Blurb</blurb>
    <year_of_entry>1900</year_of_entry>
    <party_with_governor id="-1"/>
    <party_with_existing_majority id="-1"/>
    <poll_close_time>1900</poll_close_time>
    <cities></cities>
    <issue_centers>
)" + entries + R"(    </issue_centers>
    <political_units>
      <political_unit id="t-region">
        <name>Test Region</name>
        <layer>Region</layer>
        <abbreviation>TR</abbreviation>
        <population>1000</population>
        <eligible_voters>700</eligible_voters>
        <cities></cities>
        <election_events>
          <election><type>GENERAL</type><ballot></ballot><seat><type>FPP</type><number>1</number></seat></election>
        </election_events>
      </political_unit>
    </political_units>
  </political_unit>
</political_units>
)";
}

// Edits run in order against the current text, and each replaces only the first match. A later
// edit therefore sees earlier results, and the order decides which of two equal fragments is
// changed. A fragment that is not found records a non-fatal failure, and the text goes on
// unchanged by that edit.
std::string ApplyEdits(std::string text, const TextEdits& edits)
{
    for (const auto& [from, to] : edits) {
        const size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << "edit does not apply: " << from;
        if (at != std::string::npos)
            text.replace(at, from.size(), to);
    }
    return text;
}

namespace {

// One name for the picture that both activity templates refer to and that WriteScenario writes
// under activity_images, so the two cannot disagree.
const char* const kActivityPicture = "act.bmp";

// What each reader requires of its document, and nothing more: no parties, so no candidates,
// relations or voters; each activity list with the barnstorming template every list needs.
const std::map<TScenarioData::Document, std::string> kMinimalDocuments = {
    {TScenarioData::kParties, "<parties/>\n"},
    {TScenarioData::kPercentages,
     "<percentages><universal_alienated>0</universal_alienated><political_units/></percentages>\n"},
    {TScenarioData::kRelations,
     "<relations><coalition_offers>0</coalition_offers><endorsement_offers>0</endorsement_offers>"
     "<non_aggression_offers>0</non_aggression_offers><viceleader_offers>0</viceleader_offers>"
     "<parties/><leaders/></relations>\n"},
    {TScenarioData::kActivities,
     std::string("<activities>\n") +
         "<leaders><activity id=\"barnstorming\"><name>Barnstorming</name><picture>" + kActivityPicture +
         "</picture><energy_points>1</energy_points><command_points>1</command_points><cost>1</cost>"
         "<base_power>1</base_power><attack_power_bonus>0</attack_power_bonus><chance_national_news>0"
         "</chance_national_news><chance_backfire>0</chance_backfire><has_issue_focus>0</has_issue_focus>"
         "<requires_location>1</requires_location></activity></leaders>\n"
         "<viceleaders><activity id=\"barnstorming\"><name>Barnstorming</name><picture>" + kActivityPicture +
         "</picture><energy_points>1</energy_points><command_points>1</command_points><cost>1</cost>"
         "<base_power>1</base_power><chance_national_news>0</chance_national_news><chance_backfire>0"
         "</chance_backfire><has_issue_focus>0</has_issue_focus><requires_location>1</requires_location>"
         "</activity></viceleaders>\n</activities>\n"},
};

}  // namespace

std::unique_ptr<TScenarioData> WriteScenario(const TempFolder& folder, const std::string& scenarioXml,
                                             const std::string& issuesXml)
{
    // Every document index below kDocumentCount gets a file, so no reader finds its file absent;
    // the chain below picks each text.
    for (int d = 0; d < TScenarioData::kDocumentCount; ++d) {
        const auto document = static_cast<TScenarioData::Document>(d);
        const std::string name = TScenarioData::FileName(document);
        std::string text;
        if (document == TScenarioData::kScenario)
            text = scenarioXml;
        else if (document == TScenarioData::kIssues)
            text = issuesXml;
        else if (document == TScenarioData::kPoliticalUnits)
            text = MinimalPoliticalUnitsXml(issuesXml);
        else if (const auto minimal = kMinimalDocuments.find(document); minimal != kMinimalDocuments.end())
            text = std::string("<?xml version=\"1.0\"?>\n") + minimal->second;
        else
            text = "<?xml version=\"1.0\"?>\n<root/>\n";
        folder.Write(name, text);
    }
    // The one activity picture the templates share.
    const std::vector<std::uint8_t> picture = Bitmap(2, 2).EncodeBmp();
    // A 2 by 2 image encoded as BMP bytes, copied byte for byte into a string because Write takes
    // text.
    folder.Write(std::string("activity_images/") + kActivityPicture, std::string(picture.begin(), picture.end()));
    // The data is built from the folder's path. The returned pointer does not own the folder, so
    // the caller keeps the folder alive while it uses the data.
    return std::make_unique<TScenarioData>(folder.Path());
}

// Only ScenarioError is caught; any other exception leaves this function and fails the calling
// test.
void ExpectScenarioRefused(const std::string& scenarioXml, const std::string& issuesXml,
                           const std::string& path, const std::string& fileName)
{
    TempFolder folder;
    const auto scenario = WriteScenario(folder, scenarioXml, issuesXml);
    try {
        // The constructor is expected to throw, so reaching the next line means the scenario was
        // accepted.
        TGameXml game(scenario.get(), false);
        ADD_FAILURE() << "the game was built";
    } catch (const ScenarioError& error) {
        EXPECT_EQ(error.Path(), path) << error.what();
        const std::string& file = error.File();
        // Compares the tail of the reported file with fileName, so "/tmp/x/issues.xml" matches
        // "issues.xml". The size check comes first because a shorter name would give compare a
        // start past the string, which throws.
        EXPECT_TRUE(file.size() >= fileName.size() && file.compare(file.size() - fileName.size(), fileName.size(), fileName) == 0)
            << file;
    }
}
