// The synthetic benchmark scenario: 650 seats in 13 regions, 8 parties of 4 candidates, the
// default scenario's 18 issues and 10-week campaign, every document filled, primaries data that
// gives every candidate voters, plain pictures and a grid map.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "Prng.h"
#include "ScenarioSources.h"
#include "XmlText.h"
#include "xml/XmlDom.h"

namespace {

// 13 regions of 50 seats give 650 seats. The goals element below writes this product as out_of.
constexpr int kRegions = 13;
constexpr int kSeatsPerRegion = 50;
constexpr int kParties = 8;
constexpr int kCandidates = 4;
// Seven names indexed 0 to 6. Below(7) and e % 7 pick from them.
const char* const kPositionNames[] = {"Far-Left", "Left", "Center-Left", "Center", "Center-Right", "Right", "Far-Right"};

// Binary mode reads the file's bytes without newline translation, so copied files stay byte for
// byte.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// party(0) gives "sp1", leader(0, 1) gives "sp1b", and seat(0, 4) gives "sr1-5". Leader suffixes
// run from 'a' to 'd' for four candidates.
std::string party(int p) { return "sp" + std::to_string(p + 1); }
std::string leader(int p, int c) { return party(p) + static_cast<char>('a' + c); }
std::string region(int r) { return "sr" + std::to_string(r + 1); }
std::string seat(int r, int s) { return region(r) + "-" + std::to_string(s + 1); }
std::string num(int value) { return std::to_string(value); }

// all lists every issue id in file order. policy leaves out issues whose type is ATTRIBUTE.
struct Issues {
    std::vector<std::string> policy;
    std::vector<std::string> all;
};

// Each child of the root is an issue. Its id attribute and the text of its type child decide where
// it is listed.
Issues issuesOf(const std::string& folder) {
    TXmlDom dom;
    if (!dom.LoadFromFile(folder + "/issues.xml") || !dom.GetRoot()) throw std::runtime_error("cannot read issues.xml");
    Issues issues;
    for (int i = 0; i < dom.GetRoot()->GetChildCount(); ++i) {
        const TXmlNode* issue = dom.GetRoot()->GetChild(i);
        const std::string id = issue->GetAttributeByName("id")->value;
        issues.all.push_back(id);
        if (issue->GetChildByName("type")->GetText() != "ATTRIBUTE") issues.policy.push_back(id);
    }
    return issues;
}

// Draws from the shared Prng in a fixed order: the party platform, then per leader sixteen
// attributes and a platform. Light colours go halfway to white with (c + 255) / 2, and dark
// colours halve c. A component of 100 gives 177 light and 50 dark.
std::string partiesXml(const Issues& issues, Prng& prng) {
    static const int colours[][3] = {{0, 128, 128}, {214, 140, 20}, {128, 80, 170}, {90, 130, 60},
                                     {40, 90, 160}, {170, 70, 90},  {120, 100, 80}, {60, 150, 190}};
    XmlText xml;
    xml.Open("parties");
    for (int p = 0; p < kParties; ++p) {
        const int* c = colours[p];
        xml.Open("party", {{"id", party(p)}});
        xml.Leaf("name", "Stress Party " + num(p + 1));
        xml.Leaf("name_noun", "Stresser " + num(p + 1));
        xml.Leaf("abbreviation", "S" + num(p + 1));
        xml.Leaf("default_on", "1");
        // Funds rise by 10000 per party: sp1 gets 100000 and sp8 gets 170000.
        xml.Leaf("funds", num(100000 + 10000 * p));
        xml.Leaf("generalelection_block_grant", num(200000));
        xml.Leaf("picture", party(p) + ".bmp");
        xml.Empty("light_color", {{"red", num((c[0] + 255) / 2)}, {"green", num((c[1] + 255) / 2)}, {"blue", num((c[2] + 255) / 2)}});
        xml.Empty("medium_color", {{"red", num(c[0])}, {"green", num(c[1])}, {"blue", num(c[2])}});
        xml.Empty("dark_color", {{"red", num(c[0] / 2)}, {"green", num(c[1] / 2)}, {"blue", num(c[2] / 2)}});
        xml.Leaf("seats_display_position", num(p));
        xml.Leaf("incumbent", p == 0 ? "1" : "0");
        xml.Open("regional_party_political_units");
        xml.Empty("political_unit", {{"id", "-1"}});
        xml.Close();
        xml.Open("convention");
        xml.Leaf("start_date", "07/21/2031");
        xml.Leaf("end_date", "07/24/2031");
        xml.Leaf("nomination_date", "07/24/2031");
        // p % 13 with eight parties puts each convention in a different region, sr1 to sr8.
        xml.Empty("political_unit", {{"id", region(p % kRegions)}});
        xml.Leaf("location", "Hall " + num(p + 1));
        xml.Close();
        xml.Open("platform");
        for (const auto& id : issues.policy) xml.Leaf("issue", kPositionNames[prng.Below(7)], {{"id", id}});
        xml.Close();
        xml.Open("advertising");
        xml.Open("ad_credits");
        // Only the first party gets credits, for the "st-pos" advert that adsXml defines.
        if (p == 0) {
            xml.Open("ad_credit", {{"id", "st-pos"}});
            xml.Leaf("credits", "2");
            xml.Close();
        }
        xml.Close();
        xml.Close();
        xml.Open("leaders");
        for (int l = 0; l < kCandidates; ++l) {
            xml.Open("leader", {{"id", leader(p, l)}});
            xml.Leaf("firstname", "Given" + num(l + 1));
            // The last name is numbered across all parties, so each is distinct. p = 2 and l = 1
            // give "Family10".
            xml.Leaf("lastname", "Family" + num(p * kCandidates + l + 1));
            xml.Leaf("title", "none");
            xml.Leaf("image_large", leader(p, l) + "_large.bmp");
            xml.Leaf("image_small", leader(p, l) + "_small.bmp");
            xml.Leaf("committee_name", "Committee " + leader(p, l));
            xml.Leaf("committee_abbrev", "C" + leader(p, l));
            xml.Leaf("starting_funds", num(20000));
            xml.Leaf("generalelection_description", "A benchmark candidate.");
            // Homes cycle through the regions with (p * 4 + l) % 13. sp3c (p = 2, l = 2) gets
            // index 10, which is "sr11". The percentage bonus below uses the same region.
            xml.Empty("home_political_unit", {{"id", region((p * kCandidates + l) % kRegions)}});
            xml.Leaf("how_well_known", "MEDIUM");
            xml.Open("attributes");
            for (const char* name : {"strategic_strength", "command_strength", "ads_strength", "spin_strength",
                                     "fundraising_strength", "research_strength", "polling_strength", "ground_strength",
                                     "corruption", "leadership", "integrity", "experience", "issue_familiarity",
                                     "charisma", "stamina", "debating"})
                xml.Leaf(name, num(prng.Between(1, 5)));
            xml.Close();
            xml.Open("crusaders");
            xml.Open("crusader");
            xml.Leaf("first_name", "Crusader");
            xml.Leaf("last_name", leader(p, l));
            xml.Leaf("political_points_cost", "2");
            xml.Leaf("base_power", "1");
            xml.Leaf("last_for_days", "14");
            xml.Close();
            xml.Close();
            xml.Open("platform");
            for (const auto& id : issues.policy) xml.Leaf("issue", kPositionNames[prng.Below(7)], {{"id", id}});
            xml.Close();
            xml.Open("percentage_bonuses");
            xml.Leaf("bonus", "2", {{"id", region((p * kCandidates + l) % kRegions)}});
            xml.Close();
            xml.Open("goals");
            xml.Leaf("seats", num(326), {{"out_of", num(kRegions * kSeatsPerRegion)}});
            xml.Close();
            xml.Leaf("political_influence_points", "5");
            xml.Close();
        }
        xml.Close();
        xml.Close();
    }
    xml.Close();
    return xml.Text();
}

// The nation is "stress", with 13 regions of 50 seats each. Region r reads map.regions[r], which
// works because the grid map was built from the region ids in this same order. Per seat, the Prng
// gives population first, then three draws per party.
std::string unitsXml(const Issues& issues, const ScenarioMap& map, Prng& prng) {
    XmlText xml;
    xml.Open("political_units");
    xml.Open("political_unit", {{"id", "stress"}});
    for (const auto& [name, value] : std::vector<std::pair<const char*, std::string>>{
             {"name", "Stress Nation"}, {"layer", "Nation"}, {"abbreviation", "SN"}, {"capital", "Capital"},
             {"motto", "Load it all"}, {"logo", "nation.bmp"}, {"nickname", "The Big One"}, {"blurb", "For benchmarks."},
             {"year_of_entry", "1900"}})
        xml.Leaf(name, value);
    xml.Empty("party_with_governor", {{"id", party(0)}});
    xml.Empty("party_with_existing_majority", {{"id", party(0)}});
    xml.Leaf("poll_close_time", "1800");
    xml.Open("cities");
    xml.Leaf("city", "Capital");
    xml.Close();
    xml.Open("issue_centers");
    // Issue centres cover every issue, attribute issues included.
    for (const auto& id : issues.all) {
        xml.Open("issue", {{"id", id}});
        xml.Leaf("center", "Center");
        xml.Leaf("initial_generalelection_profile", "MEDIUM");
        xml.Leaf("initial_primaries_profile", "MEDIUM");
        xml.Close();
    }
    xml.Close();
    xml.Open("political_units");
    for (int r = 0; r < kRegions; ++r) {
        xml.Open("political_unit", {{"id", region(r)}});
        xml.Leaf("name", "Region " + num(r + 1));
        xml.Leaf("layer", "Region");
        xml.Leaf("abbreviation", "R" + num(r + 1));
        xml.Leaf("logo", region(r) + ".bmp");
        // 18:00, 18:30, 19:00 written hhmm.
        const int closeMinutes = 18 * 60 + 30 * (r % 3);
        xml.Leaf("poll_close_time", num(closeMinutes / 60 * 100 + closeMinutes % 60));
        xml.Open("cities");
        xml.Leaf("city", "Town " + num(r + 1));
        xml.Close();
        xml.Open("map");
        xml.Open("fill_positions");
        for (const auto& point : map.regions.at(r).fillPoints) {
            xml.Open("point");
            xml.Leaf("x", num(point.x));
            xml.Leaf("y", num(point.y));
            xml.Close();
        }
        xml.Close();
        xml.Open("abbreviation_position");
        xml.Leaf("x", num(map.regions[r].abbreviation.x));
        xml.Leaf("y", num(map.regions[r].abbreviation.y));
        xml.Close();
        xml.Close();
        xml.Open("issue_centers");
        // Even-numbered regions shift right and odd ones shift left.
        xml.Leaf("shift", r % 2 ? "left" : "right");
        xml.Close();
        xml.Open("political_units");
        for (int s = 0; s < kSeatsPerRegion; ++s) {
            // Eligible voters are 70 percent of population, rounded down. 41234 gives 28863.
            const int population = 40000 + prng.Between(-5000, 5000);
            xml.Open("political_unit", {{"id", seat(r, s)}});
            xml.Leaf("name", "Seat " + num(r + 1) + "." + num(s + 1));
            xml.Leaf("layer", "Seat");
            xml.Leaf("abbreviation", seat(r, s));
            xml.Leaf("population", num(population));
            xml.Leaf("eligible_voters", num(population * 7 / 10));
            xml.Open("cities");
            xml.Leaf("city", "Seat town " + num(s + 1));
            xml.Close();
            xml.Open("election_events");
            xml.Open("election");
            xml.Leaf("type", "GENERAL");
            xml.Open("ballot");
            // Every party stands in every seat. Candidate names repeat from seat to seat.
            for (int p = 0; p < kParties; ++p)
                xml.Empty("party", {{"id", party(p)}, {"candidate", "Member " + num(p + 1)},
                                    {"strength", num(prng.Between(1, 5))}, {"fundraising", num(prng.Between(1, 5))},
                                    {"initial_funds", num(prng.Between(0, 4) * 500)}});
            xml.Close();
            xml.Open("seat");
            xml.Leaf("type", "FPP");
            xml.Leaf("number", "1");
            xml.Close();
            xml.Close();
            // Only a region's first seat carries the primary events, one per party. Even-indexed
            // parties get PRIMARY and odd ones CAUCUS, and the vote is open where p % 3 is 0.
            if (s == 0)
                for (int p = 0; p < kParties; ++p) {
                    xml.Open("election");
                    xml.Leaf("type", p % 2 ? "CAUCUS" : "PRIMARY");
                    xml.Empty("party", {{"id", party(p)}});
                    // The day is 9 + r. The leading zero is added only for r = 0, so the day
                    // always has two digits: r = 0 gives "09" and r = 12 gives "21".
                    xml.Leaf("date", "06/" + std::string(r < 1 ? "0" : "") + num(9 + r) + "/2031");
                    xml.Leaf("open_closed", p % 3 ? "CLOSED" : "OPEN");
                    xml.Open("seat");
                    xml.Leaf("type", "PR");
                    xml.Leaf("number", "10");
                    xml.Leaf("cut_off", "15");
                    xml.Close();
                    xml.Close();
                }
            xml.Close();
            xml.Close();
        }
        xml.Close();
        xml.Close();
    }
    xml.Close();
    xml.Close();
    xml.Close();
    return xml.Text();
}

// Starting percentages per seat are the same for the general election and the primaries. Each
// leader's primaries percentage is drawn on its own between 10 and 40.
std::string percentagesXml(Prng& prng) {
    XmlText xml;
    xml.Open("percentages");
    xml.Leaf("universal_alienated", "10");
    xml.Open("shift");
    for (int p = 0; p < kParties; ++p) xml.Leaf("relative_percentage", "0", {{"id", party(p)}});
    xml.Close();
    xml.Open("political_units");
    for (int r = 0; r < kRegions; ++r)
        for (int s = 0; s < kSeatsPerRegion; ++s) {
            xml.Open("political_unit", {{"id", seat(r, s)}});
            xml.Open("parties");
            int left = 100;
            for (int p = 0; p < kParties; ++p) {
                // Each share is capped at what is left, so left never drops below 0 and the eight
                // shares sum to 100. If the first seven draws were 10 each, the last party gets
                // 30. Large draws can leave later parties with 0.
                const int share = p + 1 == kParties ? left : std::min(left, prng.Between(6, 18));
                left -= share;
                xml.Open("party", {{"id", party(p)}});
                xml.Open("general_election");
                xml.Leaf("starting_percentage", num(share));
                xml.Leaf("committed", "50");
                xml.Leaf("undecided", "30");
                xml.Leaf("leaning", "20");
                xml.Leaf("alienated", "-1");
                xml.Close();
                xml.Open("primaries");
                xml.Leaf("starting_percentage", num(share));
                xml.Open("leaders");
                for (int l = 0; l < kCandidates; ++l) {
                    xml.Open("leader", {{"id", leader(p, l)}});
                    xml.Leaf("starting_percentage", num(prng.Between(10, 40)));
                    xml.Leaf("committed", "40");
                    xml.Leaf("undecided", "40");
                    xml.Leaf("leaning", "20");
                    xml.Leaf("alienated", "-1");
                    xml.Close();
                }
                xml.Close();
                xml.Close();
                xml.Close();
            }
            xml.Close();
            xml.Close();
        }
    xml.Close();
    xml.Close();
    return xml.Text();
}

// Each unordered pair of parties is written once, from the lower index to the higher. The word is
// picked by (a + b) % 5: sp1 to sp2 gives "BAD", and sp3 to sp4 gives "VERY BAD".
std::string relationsXml() {
    static const char* words[] = {"VERY BAD", "BAD", "NORMAL", "GOOD", "VERY GOOD"};
    XmlText xml;
    xml.Open("relations");
    for (const char* name : {"coalition_offers", "endorsement_offers", "non_aggression_offers", "viceleader_offers"})
        xml.Leaf(name, "1");
    xml.Open("parties");
    for (int a = 0; a < kParties; ++a)
        for (int b = a + 1; b < kParties; ++b)
            xml.Leaf("relation", words[(a + b) % 5], {{"from", party(a)}, {"to", party(b)}});
    xml.Close();
    xml.Open("leaders");
    xml.Leaf("relation", "GOOD", {{"from", leader(0, 0)}, {"to", leader(1, 0)}});
    xml.Close();
    xml.Close();
    return xml.Text();
}

std::string preferencesXml() {
    XmlText xml;
    xml.Open("preference_voting");
    xml.Open("parties");
    for (int a = 0; a < kParties; ++a) {
        xml.Open("party", {{"id", party(a)}});
        xml.Open("voter_flow");
        for (int b = 0; b < kParties; ++b)
            if (a != b) xml.Empty("party", {{"id", party(b)}, {"percentage", num(100 / (kParties - 1))}});
        xml.Close();
        xml.Close();
    }
    xml.Close();
    xml.Close();
    return xml.Text();
}

// Character 3 of the id picks the variant. 'a' ("st-atk") gets the attack values, and 'l'
// ("st-lft") gets -1 for max turns.
std::string adsXml() {
    XmlText xml;
    xml.Open("ads");
    for (const char* id : {"st-pos", "st-atk", "st-iss", "st-lft"}) {
        xml.Open("ad", {{"id", id}});
        xml.Leaf("name", std::string("Advert ") + id);
        xml.Leaf("description", "A benchmark advert.");
        xml.Leaf("universal_distribution", "1");
        xml.Leaf("base_power", "2");
        xml.Leaf("attack_backfire_chance", id[3] == 'a' ? "20" : "0");
        xml.Leaf("attack_power_bonus", id[3] == 'a' ? "2" : "0");
        xml.Leaf("max_turns_can_run", id[3] == 'l' ? "-1" : "8");
        xml.Leaf("broadcast_cost_default", "1.5");
        xml.Leaf("broadcast_cost_universal_political_unit", "30");
        xml.Open("ad_qualities");
        for (const auto& [level, budget] : std::vector<std::pair<const char*, int>>{{"LOW", 2000}, {"MED", 6000}, {"HIGH", 15000}}) {
            xml.Open("quality");
            xml.Leaf("name", level);
            xml.Leaf("budget", num(budget));
            xml.Leaf("turns_to_make", "3");
            xml.Leaf("chance_highly_successful", "10");
            xml.Close();
        }
        xml.Close();
        xml.Open("broadcast_costs");
        xml.Empty("broadcast_cost", {{"id", "stress"}, {"cost", "35"}});
        xml.Empty("broadcast_cost", {{"id", region(0)}, {"cost", "4.5"}});
        // seat(1, 1) is "sr2-2".
        xml.Empty("broadcast_cost", {{"id", seat(1, 1)}, {"cost", "0.5"}});
        xml.Close();
        xml.Close();
    }
    xml.Close();
    return xml.Text();
}

// Of the 12 endorsers, only the first has a start date and only the second an end date. Where e %
// 3 is 0 the endorser affects the nation, and otherwise region e % 13. The issue cycles through
// the policy list, which must not be empty.
std::string endorsersXml(const Issues& issues) {
    XmlText xml;
    xml.Open("endorsers");
    for (int e = 0; e < 12; ++e) {
        xml.Open("endorser", {{"id", "se" + num(e + 1)}});
        xml.Leaf("name", "Endorser " + num(e + 1));
        xml.Leaf("description", "A benchmark endorser.");
        xml.Leaf("start_date", e == 0 ? "09/01/2031" : "-1");
        xml.Leaf("end_date", e == 1 ? "09/20/2031" : "-1");
        xml.Leaf("pp_effect", "1");
        xml.Leaf("monetary_bonus", "2000");
        xml.Open("political_units_affected");
        xml.Open("political_unit", {{"id", e % 3 == 0 ? std::string("stress") : region(e % kRegions)}});
        xml.Leaf("momentum", "1");
        xml.Leaf("footsoldiers", "2", {{"chance", "30"}});
        xml.Close();
        xml.Close();
        xml.Open("issues");
        xml.Open("issue", {{"id", issues.policy[e % issues.policy.size()]}});
        xml.Leaf("favored_position", kPositionNames[e % 7]);
        xml.Close();
        xml.Close();
        xml.Open("party_stance");
        xml.Open("party", {{"id", party(e % kParties)}});
        xml.Leaf("initial_stance", e % 2 ? "LEANING" : "DECIDED");
        xml.Close();
        xml.Close();
        // The leader stance element is written empty.
        xml.Open("leader_stance");
        xml.Close();
        xml.Close();
    }
    xml.Close();
    return xml.Text();
}

// Writes one simple event per policy issue. Among the ten scripted events, sev1 can recur and sev2
// is set to occur. From sev3 on, odd e needs sev1 to have occurred, and even e names leader(e % 8,
// 0): e = 2 gives "sp3a".
std::string eventsXml(const Issues& issues) {
    XmlText xml;
    xml.Open("events");
    xml.Open("random_events", {{"on", "1"}});
    xml.Open("simple_issue_events");
    for (const auto& id : issues.policy) {
        xml.Open("issue_event", {{"id", id}});
        xml.Open("headlines");
        xml.Leaf("headline", "News on " + id);
        xml.Close();
        xml.Close();
    }
    xml.Close();
    xml.Close();
    xml.Open("scripted_events");
    for (int e = 0; e < 10; ++e) {
        xml.Open("event", {{"id", "sev" + num(e + 1)}});
        xml.Leaf("times_can_occur", e == 0 ? "-1" : "1");
        xml.Leaf("will_occur", e == 1 ? "1" : "0");
        xml.Leaf("chance_occurs", "5");
        xml.Leaf("start_date", "08/11/2031");
        xml.Leaf("end_date", "10/06/2031");
        if (e > 1) {
            xml.Open("conditions");
            xml.Open("condition", {{"type", e % 2 ? "event_occurred" : "who"}});
            xml.Empty("name", {{"id", e % 2 ? std::string("sev1") : leader(e % kParties, 0)}});
            xml.Close();
            xml.Close();
        }
        xml.Open("outcomes");
        xml.Open("outcome");
        xml.Leaf("chance", "100");
        xml.Leaf("profile_change", e % 2 ? "1" : "-1");
        xml.Leaf("chance_issue_center_moves", "20");
        xml.Leaf("distance_issue_center_moves", "1");
        xml.Leaf("target_issue_center", "Center");
        xml.Leaf("momentum_change", "1");
        xml.Leaf("headline", "Benchmark event " + num(e + 1));
        xml.Empty("issue_affected", {{"id", issues.policy[e % issues.policy.size()]}});
        xml.Open("effects");
        xml.Open("party", {{"id", party(e % kParties)}});
        xml.Leaf("momentum", "1");
        xml.Close();
        xml.Close();
        xml.Close();
        xml.Close();
        xml.Close();
    }
    xml.Close();
    xml.Close();
    return xml.Text();
}

}  // namespace

// The fixed seed makes every run write the same scenario. Elements of a braced list are evaluated
// in order, so partiesXml draws first, then unitsXml, then percentagesXml. Reordering them changes
// all three.
void WriteStressScenario(const std::string& defaultScenarioFolder, const std::string& gameFolder) {
    const std::string folder = gameFolder + "/scenarios/stress";
    Prng prng(650);
    const Issues issues = issuesOf(defaultScenarioFolder);
    std::vector<std::string> regionIds;
    for (int r = 0; r < kRegions; ++r) regionIds.push_back(region(r));
    const ScenarioMap map = GridMap(regionIds);

    // The default settings with the primaries' start added, so the scenario runs either way.
    std::string settings = readFile(defaultScenarioFolder + "/scenario.xml");
    // The primaries block goes right before this exact two-space-indented tag. The default file
    // must contain it, or this throws.
    const auto general = settings.find("  <general_election>");
    if (general == std::string::npos) throw std::runtime_error("the default settings have no general election");
    settings.insert(general, "  <primaries>\n    <start_date>06/02/2031</start_date>\n  </primaries>\n");
    // Replaces everything from the first "<name>" up to, but not including, its "</name>", so the
    // scenario's first name element reads Stress Test.
    settings.replace(settings.find("<name>"), settings.find("</name>") - settings.find("<name>"), "<name>Stress Test");

    WriteGeneratedTexts(folder, {{"scenario.xml", settings},
                                 {"issues.xml", readFile(defaultScenarioFolder + "/issues.xml")},
                                 {"activities.xml", readFile(defaultScenarioFolder + "/activities.xml")},
                                 {"parties.xml", partiesXml(issues, prng)},
                                 {"political_units.xml", unitsXml(issues, map, prng)},
                                 {"percentages.xml", percentagesXml(prng)},
                                 {"relations.xml", relationsXml()},
                                 {"preference_voting.xml", preferencesXml()},
                                 {"ads.xml", adsXml()},
                                 {"endorsers.xml", endorsersXml(issues)},
                                 {"events.xml", eventsXml(issues)}});
    // Pictures are written after the text documents. They take the stress folder and name.
    WriteGeneratedPictures(gameFolder, GenerateScenarioPictures("", folder, "stress", ""));
}
