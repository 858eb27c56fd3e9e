/*
 * Validates a whole scenario folder against the rules the game and its set-up screens rely on,
 * reporting each broken rule through the node it concerns. CheckScenarioCompleteness builds a
 * Check, whose Run loads all eleven documents into docs_ and then runs one pass per document in a
 * fixed order. Earlier passes fill the id sets that later passes look names up in. settings() sets
 * the campaign dates, issues() fills issue ids and policy positions, units() fills unit, region
 * and seat ids plus each seat's ballot, and parties() fills party and candidate ids and ad
 * credits. The order in Run must therefore keep each set filled before any pass reads it.
 */
#include "scenario/ScenarioCompleteness.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <map>
#include <memory>
#include <set>

#include "ScenarioGenerator.h"
#include "util/Bitmap.h"
#include "util/TextLines.h"
#include "xml/ScenarioCheck.h"
#include "xml/XmlDom.h"

namespace {

// Every document a scenario must contain; Run loads each one and stores it under this file name
// for root() to find.
const char* const kDocuments[] = {"scenario.xml",  "activities.xml", "ads.xml",     "endorsers.xml",
                                  "events.xml",    "issues.xml",     "parties.xml", "percentages.xml",
                                  "political_units.xml", "relations.xml", "preference_voting.xml"};

// Each Keyword table pairs an accepted word with the value a Keyword check returns. Passes put
// these values into sets to count distinct choices. Positions run 1 to 7 from far left to far
// right.
const std::vector<Keyword> kPositions = {{"FAR-LEFT", 1},     {"LEFT", 2},  {"CENTER-LEFT", 3}, {"CENTER", 4},
                                         {"CENTER-RIGHT", 5}, {"RIGHT", 6}, {"FAR-RIGHT", 7}};
// Index for index with the seven positions: a policy issue's position p must use kStandardNames[p]
// as both its id and its name, so position 0 is "Far-Left".
const char* const kStandardNames[] = {"Far-Left", "Left", "Center-Left", "Center", "Center-Right", "Right", "Far-Right"};
// Profile words for an issue centre's initial general-election profile, matched ignoring case.
const std::vector<Keyword> kProfiles = {{"LOW", 1}, {"MEDIUM", 2}, {"HIGH", 3}, {"VERY HIGH", 4}};
// Interviewer visibility and contentiousness levels, matched exactly, so "low" is rejected.
const std::vector<Keyword> kLevels = {{"LOW", 0}, {"MED", 1}, {"HIGH", 2}};
// Economy target speeds; settings() needs all three to appear among the targets.
const std::vector<Keyword> kSpeeds = {{"slow", 1}, {"normal", 2}, {"fast", 3}};
// Accepted words for the day poll results come out.
const std::vector<Keyword> kWeekdays = {{"SUN", 0}, {"MON", 1}, {"TUE", 2}, {"WED", 3},
                                        {"THU", 4}, {"FRI", 5}, {"SAT", 6}};
// How well known a candidate starts, from extremely low to extremely high.
const std::vector<Keyword> kKnown = {{"EXTREMELY LOW", 1}, {"VERY LOW", 2},  {"LOW", 3},           {"MEDIUM", 4},
                                     {"HIGH", 5},          {"VERY HIGH", 6}, {"EXTREMELY HIGH", 7}};
// Relation words for both party pairs and candidate pairs in relations.xml.
const std::vector<Keyword> kRelationWords = {{"VERY BAD", 0}, {"BAD", 1}, {"NORMAL", 2}, {"GOOD", 3}, {"VERY GOOD", 4}};
// The two initial endorser stances; endorsers() requires both values to appear somewhere across
// all endorsers.
const std::vector<Keyword> kStances = {{"LEANING", 25}, {"DECIDED", 50}};
// Activity ids are compared with these words after lower-casing; an id matching none counts as
// type 8, a custom activity.
const std::vector<Keyword> kActivityTypes = {{"barn_storming", 0}, {"fundraiser", 1}, {"issue_knowledge", 2},
                                             {"policy_speech", 3}, {"debate_prep", 4}, {"develop_campaign", 5},
                                             {"convention", 6}, {"rest", 7}};

// Settings every new game reads from the scenario file; the set-up screens add the switches.
const char* const kSettings[] = {
    "name", "what_seat_or_equivalent_called", "what_seat_or_equivalent_called_abbreviation", "name_of_election",
    "seat_funds_transfer_increment", "seat_max_funds_can_transfer", "seat_funds_chance_candidate_uses",
    "seat_funds_chance_increase_candidate_strength", "currency_symbol", "initial_headline",
    "generalelection_introduction", "background_images", "polling_cost_seat", "polling_cost_national",
    "cost_for_national_poll", "targeted_cost_per_turn", "ground_cost_per_turn", "gotv_percentage_per_point",
    "cost_crusader_barnstorm", "chance_spy_caught_per_day", "spy_cost_per_turn"};
// Settings that must parse as whole numbers, whereas kSettings entries only need to be present as
// text.
const char* const kWholeSettings[] = {
    "cp_per_command_strength", "base_cp", "money_coefficient", "fundraising_coefficient",
    "initial_seat_polls_plus_minus", "initial_national_polls_plus_minus", "poll_public_plus_or_minus",
    "poll_private_plus_or_minus", "poll_lock_percent_difference", "poll_edge_percent_difference",
    "poll_tie_percent_difference", "targeted_turns_to_create", "targeted_cps_per_turn_to_create",
    "ground_turns_to_create", "ground_cps_per_turn_to_create", "times_leader_barnstorm_without_penalty",
    "times_vice_leader_barnstorm_without_penalty", "times_crusader_barnstorm_without_penalty",
    "crusader_turns_to_create", "crusader_cps_per_turn_to_create", "chance_momentum_decay_per_day",
    "momentum_required_for_big_mo", "chance_scandal_exhausts_itself_per_day", "spy_increases_spinning_percentage",
    "spy_if_caught_relations_cost"};
// Keys that the set-up screens write. A scenario file holding any of them fails.
const char* const kSetupSwitches[] = {"scenariopath", "regionalism_on", "primaries_on", "economy_on", "spies_on",
                                      "fogofwar_on", "dynamism_on", "computer_difficulty", "timed_game"};
// Children the nation element must have; only their presence is checked.
const char* const kInherited[] = {"capital", "motto", "logo", "nickname", "blurb", "year_of_entry",
                                  "party_with_governor", "party_with_existing_majority", "poll_close_time"};
// Every candidate attribute must be a whole number.
const char* const kLeaderAttributes[] = {
    "strategic_strength", "command_strength", "ads_strength", "spin_strength", "fundraising_strength",
    "research_strength", "polling_strength", "ground_strength", "corruption", "leadership", "integrity",
    "experience", "issue_familiarity", "charisma", "stamina", "debating"};
// Attributes that are also issues: an ATTRIBUTE issue's id must be one of these, and each
// candidate's value for them must be 1 to 5.
const char* const kAttributeIssues[] = {"leadership", "integrity", "experience", "issue_familiarity"};
// Fields each activity template must contain; activities() then checks which of them are numbers.
const char* const kActivityFields[] = {"name", "picture", "energy_points", "command_points", "cost", "base_power",
                                       "chance_national_news", "chance_backfire", "has_issue_focus",
                                       "requires_location"};
// Fields each ad type must contain.
const char* const kAdFields[] = {"name", "description", "universal_distribution", "base_power",
                                 "attack_backfire_chance", "attack_power_bonus", "max_turns_can_run",
                                 "broadcast_cost_default", "broadcast_cost_universal_political_unit", "ad_qualities"};
// Fields each scripted event outcome must contain.
const char* const kOutcomeFields[] = {"chance", "profile_change", "chance_issue_center_moves",
                                      "distance_issue_center_moves", "momentum_change", "headline"};

class Check {
public:
    // folder_ is derived from the game folder and scenario name. game_ is kept separately because
    // the background pictures live outside the scenario folder.
    Check(std::string gameFolder, std::string scenario, std::string backgrounds)
        : game_(std::move(gameFolder)), scenario_(std::move(scenario)), backgrounds_(std::move(backgrounds)),
          folder_(game_ + "/scenarios/" + scenario_) {}

    void Run() {
        for (const char* name : kDocuments) {
            auto dom = std::make_unique<TXmlDom>();
            const std::string file = folder_ + "/" + name;
            // A missing file, one that fails to parse and one with no root all raise the same
            // ScenarioError naming the file.
            if (!std::filesystem::exists(file) || !dom->LoadFromFile(file) || !dom->GetRoot())
                throw ScenarioError(file, "", "the document is missing or not well formed");
            // docs_ keeps every DOM alive for the life of the Check, because each pass reopens its
            // document through root().
            docs_[name] = std::move(dom);
        }
        // settings() must run first: it sets start_ and end_, which every later insideCampaign
        // call compares against.
        settings();
        issues();
        units();
        parties();
        percentages();
        relations();
        activities();
        ads();
        endorsers();
        events();
        pictures();
    }

private:
    // docs_.at throws std::out_of_range for a name not loaded by Run, so only kDocuments names may
    // be passed.
    CheckedNode root(const char* name) const { return CheckedNode::Root(*docs_.at(name)); }

    // A picture the scenario names must exist at the size its screen draws it.
    // corner: the colour the top-left pixel must have (the transparent key, or the portraits' white).
    void picture(const CheckedNode& where, const std::string& path, int width, int height,
                 int corner = Bitmap::NoColor) const {
        // Existence is checked before loading so that a missing picture is reported with its path.
        if (!std::filesystem::exists(path)) where.Fail("names a picture that does not exist: " + path);
        const Bitmap bitmap = Bitmap::LoadFromFile(path);
        if (bitmap.Width() != width || bitmap.Height() != height)
            where.Fail("picture " + path + " is " + std::to_string(bitmap.Width()) + "x" +
                       std::to_string(bitmap.Height()) + ", not " + std::to_string(width) + "x" +
                       std::to_string(height));
        // The corner test is skipped when corner is left at Bitmap::NoColor, as for the map, party
        // pictures and backgrounds.
        if (corner != Bitmap::NoColor && bitmap.GetPixel(0, 0) != corner)
            where.Fail("picture " + path + " has the wrong colour in its corner");
    }
    void insideCampaign(const CheckedNode& node) const {
        const TDateTime date = node.Date();
        // Both bounds are inclusive: a date equal to start_ or end_ counts as inside the campaign.
        if (date < start_ || date > end_) node.Fail("date outside the campaign");
    }
    // Only that the text is a position word is checked; the returned value is discarded.
    void position(const CheckedNode& node) const { node.Keyword(kPositions, KeywordCase::IgnoreCase); }
    void party(const CheckedNode& node, const std::string& id) const {
        // Each of these lookups fails when the id is absent from the set an earlier pass filled,
        // so it only works after that pass has run.
        if (!partyIds_.count(id)) node.Fail("names no party: " + id);
    }
    void leader(const CheckedNode& node, const std::string& id) const {
        if (!leaderIds_.count(id)) node.Fail("names no candidate: " + id);
    }
    void unit(const CheckedNode& node, const std::string& id) const {
        if (!unitIds_.count(id)) node.Fail("names no political unit: " + id);
    }
    void issue(const CheckedNode& node, const std::string& id) const {
        if (!issueIds_.count(id)) node.Fail("names no issue: " + id);
    }

    void settings() {
        const CheckedNode s = root("scenario.xml");
        // Most settings only need to be present (as text, or as a whole number for
        // kWholeSettings); beyond that their values are not checked.
        for (const char* name : kSettings) s.ChildText(name);
        for (const char* name : kWholeSettings) s.ChildWholeNumber(name);
        // Has is tested before Child so that a switch being absent is the passing case.
        for (const char* name : kSetupSwitches)
            if (s.Has(name)) s.Child(name).Fail("is written by the set-up screens, not the scenario");
        // ChildYesFlag must return true, which the message states means the exact text "yes".
        for (const char* name : {"preferences", "show_seat_swing_info"})
            if (!s.ChildYesFlag(name)) s.Child(name).Fail("must be exactly \"yes\"");
        if (s.ChildDecimal("seat_funds_transfer_increment") <= 0) s.Child("seat_funds_transfer_increment").Fail("must be positive");
        if (s.ChildDecimal("seat_max_funds_can_transfer") <= 0) s.Child("seat_max_funds_can_transfer").Fail("must be positive");
        // The leader block needs these three texts.
        for (const char* name : {"position", "institution", "appointed_by"}) s.Child("leader").ChildText(name);
        const CheckedNode ads = s.Child("advertising");
        for (const char* name : {"max_per_player", "bonus_localized_region", "bonus_localized_constituency",
                                 "ads_strength_highly_successful_multiple", "ad_highly_successful_insight_bonus"})
            ads.ChildWholeNumber(name);
        // The PAC value must be exactly 1; any other whole number fails, not just 0.
        if (ads.ChildWholeNumber("pac") != 1) ads.Child("pac").Fail("PAC ads must be on");
        if (ads.ChildWholeNumber("ban_days_before_election") != 1) ads.Child("ban_days_before_election").Fail("must be 1");
        const CheckedNode economy = s.Child("economy");
        economy.ChildWholeNumber("initial");
        std::set<int> speeds;
        // Each target's speed value goes into a set, so duplicates collapse. The size check after
        // the loop therefore needs all three speeds present, while extra targets are allowed.
        for (const auto& target : economy.Child("targets").Children()) {
            target.ChildWholeNumber("economy_target");
            target.ChildWholeNumber("chance");
            speeds.insert(target.Child("speed").Keyword(kSpeeds, KeywordCase::IgnoreCase));
        }
        if (speeds.size() != 3) economy.Child("targets").Fail("needs a slow, a normal and a fast target");
        s.Child("pollresults_day").Keyword(kWeekdays, KeywordCase::IgnoreCase);
        const CheckedNode general = s.Child("general_election");
        // The campaign bounds are stored for insideCampaign. Their difference is compared with 70,
        // so end_date must fall exactly ten weeks of days after start_date.
        start_ = general.ChildDate("start_date");
        end_ = general.ChildDate("end_date");
        if (end_ - start_ != 70) general.Fail("the campaign must last ten weeks");

        const CheckedNode debates = s.Child("debates");
        debates.ChildWholeNumber("energy_points");
        bool leaders = false, viceLeaders = false, second = false;
        // Any debate whose type is not VICELEADER counts as a leaders' debate, and a FRENCH debate
        // counts as the second-language one. Every debate date must lie within the campaign.
        for (const auto& debate : debates.Child("general_election").Children()) {
            const std::string type = debate.ChildText("type");
            (type == "VICELEADER" ? viceLeaders : leaders) = true;
            second = second || debate.ChildText("language") == "FRENCH";
            insideCampaign(debate.Child("date"));
            debate.ChildWholeNumber("percent_to_qualify");
        }
        if (!leaders || !viceLeaders || !second) debates.Fail("needs leaders', running mates' and second-language debates");

        // Sets of keyword values count distinct stances and visibility levels among the
        // interviewers.
        std::set<int> visibilities, stances;
        const auto interviewers = s.Child("interviewers").Children();
        for (const auto& interviewer : interviewers) {
            interviewer.ChildText("name");
            stances.insert(interviewer.Child("stance").Keyword(kPositions, KeywordCase::IgnoreCase));
            visibilities.insert(interviewer.Child("visibility").Keyword(kLevels, KeywordCase::Exact));
            interviewer.Child("contentiousness").Keyword(kLevels, KeywordCase::Exact);
        }
        // Exactly five interviewers, covering all three visibility levels and at least four of the
        // seven positions.
        if (interviewers.size() != 5 || visibilities.size() != 3 || stances.size() < 4)
            s.Child("interviewers").Fail("needs five interviewers across the scale and every visibility");
    }

    void issues() {
        const CheckedNode list = root("issues.xml");
        const auto all = list.Children();
        // Exactly 18 issues must be present.
        if (all.size() != 18) list.Fail("needs 18 issues");
        int scandals = 0, locals = 0, attributes = 0;
        bool policyScandal = false;
        for (std::size_t i = 0; i < all.size(); ++i) {
            const CheckedNode& issue = all[i];
            const std::string id = issue.Id();
            // std::set::insert reports false for an id already seen, so a duplicate issue id
            // fails.
            if (!issueIds_.insert(id).second) issue.Fail("issue id used twice");
            if (id == issue.ChildText("name")) issue.Fail("the id must differ from the name");
            const bool attribute = issue.ChildText("type") == "ATTRIBUTE";
            if (attribute) {
                ++attributes;
                // An attribute issue's id must be one of the four names in kAttributeIssues.
                if (std::find(std::begin(kAttributeIssues), std::end(kAttributeIssues), id) == std::end(kAttributeIssues))
                    issue.Fail("an attribute issue must be keyed by its attribute's name");
            } else {
                // Once any attribute issue has been seen, a later policy issue fails, so all
                // policy issues must precede the attributes.
                if (attributes > 0) issue.Fail("policy issues come before the attributes");
                const auto positions = issue.Child("positions").Children();
                if (positions.size() != 7) issue.Child("positions").Fail("needs the seven positions");
                for (std::size_t p = 0; p < positions.size(); ++p) {
                    // Both the id and the name must equal the standard name at that index; for
                    // example, the third position must be "Center-Left" in both.
                    if (positions[p].Id() != kStandardNames[p] || positions[p].ChildText("name") != kStandardNames[p])
                        positions[p].Fail("position id and name must be the standard name " + std::string(kStandardNames[p]));
                    positions[p].ChildText("description");
                    positions[p].ChildWholeNumber("fundraising");
                    // Records which position ids each policy issue has, so that events() can check
                    // issue_position effects against the affected issue.
                    policyIssuePositions_[id].insert(kStandardNames[p]);
                }
            }
            // A switch that is absent counts as off.
            const bool scandal = issue.Has("scandals_apply") && issue.ChildSwitch("scandals_apply");
            const bool local = issue.Has("local_issue") && issue.ChildSwitch("local_issue");
            scandals += scandal;
            locals += local;
            // A national policy scandal is a scandal issue that is neither an attribute nor local;
            // at least one is needed.
            policyScandal = policyScandal || (scandal && !attribute && !local);
            // Without a picture child, the default name uses the zero-based index, so the fourth
            // issue defaults to issue3.bmp.
            const std::string name = issue.ChildTextOr("picture", "issue" + std::to_string(i) + ".bmp");
            picture(issue, folder_ + "/issue_images/" + name, kIconSide, kIconSide, kTransparentKey);
            // issueOrder_ lets units() require a nation issue centre for every issue, in document
            // order.
            issueOrder_.push_back(id);
        }
        // There must be exactly four attributes (one per kAttributeIssues name), exactly one local
        // issue, and at least two scandal issues.
        if (attributes != 4 || locals != 1 || scandals < 2 || !policyScandal)
            list.Fail("needs 4 attributes, 1 local issue and 2 scandal issues, one of them national policy");
    }

    void units() {
        const CheckedNode doc = root("political_units.xml");
        // The nation is the first child of the document root, and its id joins unitIds_ so it can
        // be named like any other unit.
        const CheckedNode nation = doc.ChildAt(0);
        nationId_ = nation.Id();
        unitIds_.insert(nationId_);
        for (const char* name : kInherited) nation.Child(name);
        // Every issue needs an issue entry with its id under the nation's issue_centers.
        for (const std::string& id : issueOrder_)
            if (!nation.Child("issue_centers").FindChildByAttribute("issue", "id", id))
                nation.Child("issue_centers").Fail("no entry for issue " + id);
        const int nationClose = nation.ChildWholeNumber("poll_close_time");
        // The latest seat close starts at the nation's close time and is raised by every seat
        // below.
        int latestLeafClose = nationClose;
        picture(nation, folder_ + "/region_images/" + nation.ChildText("logo"), kRegionLogoWidth, kRegionLogoHeight,
                kTransparentKey);
        const auto regions = nation.Child("political_units").Children();
        if (regions.size() != 12) nation.Child("political_units").Fail("needs 12 regions");
        int seats = 0, offYear = 0;
        bool bigRegion = false, shiftForm = false, entryForm = false;
        for (const auto& region : regions) {
            // unitIds_ is shared by the nation, regions and seats, so an id must be unique across
            // all three levels.
            if (!unitIds_.insert(region.Id()).second) region.Fail("unit id used twice");
            regionIds_.insert(region.Id());
            for (const char* name : {"name", "layer", "abbreviation"}) region.ChildText(name);
            region.Child("cities");
            // A region without its own poll_close_time inherits the nation's. A seat without one
            // inherits its region's, so every seat ends up with a close time.
            const int close = region.ChildWholeNumberOr("poll_close_time", nationClose);
            if (close < nationClose) region.Fail("closes its polls before the nation");
            if (region.Child("map").Child("fill_positions").ChildCount() == 0) region.Child("map").Fail("needs fill positions");
            // Regions may give issue centres as a shift child or as issue entries, and the
            // scenario must use each form in at least one region.
            if (auto centres = region.OptionalChild("issue_centers")) {
                if (centres->Has("shift")) shiftForm = true;
                for (const auto& entry : centres->Children("issue")) {
                    issue(entry, entry.Id());
                    entryForm = true;
                    if (entry.Has("center")) position(entry.Child("center"));
                    entry.Child("initial_generalelection_profile").Keyword(kProfiles, KeywordCase::IgnoreCase);
                }
            }
            // A region without its own logo falls back to the nation's logo picture.
            picture(region, folder_ + "/region_images/" + region.ChildTextOr("logo", nation.ChildText("logo")),
                    kRegionLogoWidth, kRegionLogoHeight, kTransparentKey);
            const auto leaves = region.Child("political_units").Children();
            // At least one region must hold more than 20 seats.
            bigRegion = bigRegion || leaves.size() > 20;
            for (const auto& leaf : leaves) {
                if (!unitIds_.insert(leaf.Id()).second) leaf.Fail("unit id used twice");
                leafIds_.push_back(leaf.Id());
                for (const char* name : {"name", "layer", "abbreviation"}) leaf.ChildText(name);
                if (leaf.ChildDecimal("population") <= 0 || leaf.ChildDecimal("eligible_voters") <= 0)
                    leaf.Fail("needs people and voters");
                // The fallback here is the region's effective close time, which may itself have
                // come from the nation.
                const int leafClose = leaf.ChildWholeNumberOr("poll_close_time", close);
                // Close times are HHMM whole numbers: 2130 means 21:30. 2160 fails because 60 is
                // above 59, and 2430 fails because hour 24 is above 23.
                if (leafClose % 100 > 59 || leafClose / 100 > 23) leaf.Fail("poll close time is not a time of day");
                latestLeafClose = std::max(latestLeafClose, leafClose);
                const auto elections = leaf.Child("election_events").Children();
                // The first election event of each seat must be the general election; it is the
                // only one examined.
                if (elections.empty() || elections[0].ChildText("type") != "GENERAL")
                    leaf.Child("election_events").Fail("the general election must come first");
                const CheckedNode& general = elections[0];
                // Only an off_year attribute of exactly "true" counts; the scenario needs exactly
                // two such seats.
                if (general.AttributeOr("off_year", "") == "true") ++offYear;
                const CheckedNode ballot = general.Child("ballot");
                for (const auto& entry : ballot.Children()) {
                    if (entry.Name() != "party") entry.Fail("ballot entries are \"party\" elements");
                    // Party ids are not known until parties() runs, so each seat's ballot is
                    // recorded here and the entries are kept for parties() to check.
                    ballotParties_[leaf.Id()].insert(entry.Id());
                    ballotEntries_.push_back(entry);
                }
                const CheckedNode seat = general.Child("seat");
                // Each seat must be a single-member first-past-the-post seat.
                if (seat.ChildText("type") != "FPP" || seat.ChildWholeNumber("number") != 1) seat.Fail("single-member FPP seats");
                ++seats;
            }
        }
        // Between 200 and 280 seats, a region of more than 20 seats, exactly two off-year seats,
        // and both issue-centre forms.
        if (seats < 200 || seats > 280 || !bigRegion || offYear != 2 || !shiftForm || !entryForm)
            nation.Fail("needs about 240 seats, a region over 20 seats, two off-year seats and both centre forms");
        // Converting HHMM to minutes makes differences correct across the hour: the nation at 1950
        // and a seat at 2015 are 25 minutes apart, while the raw difference would be 65.
        const auto minutes = [](int hhmm) { return hhmm / 100 * 60 + hhmm % 100; };
        if (minutes(latestLeafClose) - minutes(nationClose) < 25)
            nation.Child("poll_close_time").Fail("the latest seat must close 25 minutes or more after the nation");
    }

    void parties() {
        const CheckedNode doc = root("parties.xml");
        const auto all = doc.Children();
        if (all.size() != 5) doc.Fail("needs five parties");
        int national = 0, incumbents = 0;
        // All party ids are gathered before the detailed pass, so the set is complete when the
        // ballot entries are checked at the end.
        for (const auto& party : all) partyIds_.insert(party.Id());
        for (const auto& party : all) {
            if (party.Name() != "party") party.Fail("party elements are named \"party\"");
            if (party.Id() == party.ChildText("name")) party.Fail("the id must differ from the name");
            for (const char* name : {"name", "name_noun", "abbreviation"}) party.ChildText(name);
            party.ChildDecimal("funds");
            party.ChildDecimal("generalelection_block_grant");
            party.ChildWholeNumber("seats_display_position");
            // Any non-zero incumbent value counts, and exactly one party may have one.
            incumbents += party.ChildWholeNumber("incumbent") != 0;
            if (party.ChildWholeNumber("default_on") != 1) party.Child("default_on").Fail("every party starts switched on");
            for (const char* colour : {"light_color", "medium_color", "dark_color"})
                for (const char* component : {"red", "green", "blue"}) {
                    const std::string text = party.Child(colour).Attribute(component);
                    // The digit test runs before stoi, so empty text, a sign or other characters
                    // fail without parsing; "256" parses and fails the range check.
                    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos || std::stoi(text) > 255)
                        party.Child(colour).Fail(std::string(component) + " must be 0 to 255");
                }
            picture(party, folder_ + "/party_images/" + party.ChildText("picture"), kPartyPictureSide, kPartyPictureSide);
            for (const auto& unitKey : party.Child("regional_party_political_units").Children()) {
                // Each unit key of "-1" counts toward the national total, which must be four. Any
                // other key must name a known political unit.
                if (unitKey.Id() == "-1") ++national;
                else unit(unitKey, unitKey.Id());
            }
            for (const auto& entry : party.Child("platform").Children("issue")) {
                issue(entry, entry.Id());
                position(entry);
            }
            // Ad credits are kept because ad type ids are only known once ads() runs.
            if (auto credits = party.Child("advertising").OptionalChild("ad_credits"))
                for (const auto& credit : credits->Children()) {
                    adCredits_.push_back(credit);
                    credit.ChildWholeNumber("credits");
                }
            const auto leaders = party.Child("leaders").Children();
            if (leaders.empty()) party.Child("leaders").Fail("needs a candidate");
            for (const auto& leader : leaders) {
                if (leader.Name() != "leader") leader.Fail("candidate elements are named \"leader\"");
                // Candidate ids must be unique across all parties, not just within one.
                if (!leaderIds_.insert(leader.Id()).second) leader.Fail("candidate id used twice");
            }
            for (const auto& leader : leaders) this->leaderElement(party, leader);
        }
        if (national != 4 || incumbents != 1) doc.Fail("needs four national parties and one incumbent");
        // Ballot entries from units() are checked now that every party id is known.
        for (const auto& entry : ballotEntries_) party(entry, entry.Id());
    }

    void leaderElement(const CheckedNode& party, const CheckedNode& leader) {
        for (const char* name : {"firstname", "lastname", "title", "committee_name", "committee_abbrev",
                                 "generalelection_description"})
            leader.ChildText(name);
        leader.ChildWholeNumber("starting_funds");
        leader.ChildWholeNumber("political_influence_points");
        // Both portraits must have a white top-left pixel, and the large one a fixed width and
        // height.
        picture(leader.Child("image_large"), folder_ + "/party_images/candidates/" + leader.ChildText("image_large"),
                kPortraitLargeWidth, kPortraitLargeHeight, Bitmap::White);
        picture(leader.Child("image_small"), folder_ + "/party_images/candidates/" + leader.ChildText("image_small"),
                kPortraitSmallSide, kPortraitSmallSide, Bitmap::White);
        // The home unit must be a region: the nation and seats are rejected.
        const std::string home = leader.Child("home_political_unit").Id();
        if (!regionIds_.count(home)) leader.Child("home_political_unit").Fail("the home unit must be a region");
        leader.Child("how_well_known").Keyword(kKnown, KeywordCase::IgnoreCase);
        const CheckedNode attributes = leader.Child("attributes");
        for (const char* name : kLeaderAttributes) attributes.ChildWholeNumber(name);
        // The four attribute issues are read a second time, here with a 1 to 5 range.
        for (const char* name : kAttributeIssues) {
            const int value = attributes.ChildWholeNumber(name);
            if (value < 1 || value > 5) attributes.Child(name).Fail("must be 1 to 5");
        }
        for (const auto& crusader : leader.Child("crusaders").Children()) {
            crusader.ChildText("first_name");
            crusader.ChildText("last_name");
            for (const char* name : {"political_points_cost", "base_power", "last_for_days"}) crusader.ChildWholeNumber(name);
        }
        for (const auto& entry : leader.Child("platform").Children()) {
            issue(entry, entry.Id());
            position(entry);
        }
        for (const auto& bonus : leader.Child("percentage_bonuses").Children()) {
            // A percentage bonus must name a region, and its own text must be a whole number.
            if (!regionIds_.count(bonus.Id())) bonus.Fail("a bonus must name a region");
            bonus.WholeNumber("percentage bonus");
        }
        bool measurable = false;
        for (const auto& goal : leader.Child("goals").Children()) {
            // The game keeps a goal as text, so no range applies; it must still be a whole number.
            const std::string text = TrimBlanks(goal.Text());
            int value = 0;
            // from_chars must consume the whole trimmed text. "12" passes, "12%" stops at the
            // percent sign and fails, and "+5" fails because from_chars does not accept a plus
            // sign.
            const auto read = std::from_chars(text.data(), text.data() + text.size(), value);
            if (text.empty() || read.ec != std::errc() || read.ptr != text.data() + text.size())
                goal.Fail("'" + text + "' is not a whole number");
            // A percentage goal or a seats goal with out_of makes the candidate measurable; other
            // goal names only need to be whole numbers.
            if (goal.Name() == "percentage") measurable = true;
            if (goal.Name() == "seats") {
                if (!goal.HasAttribute("out_of")) goal.Fail("a seats goal needs out_of");
                measurable = true;
            }
        }
        // At least one goal must be a seats or percentage goal.
        if (!measurable) leader.Child("goals").Fail("needs a seats or percentage goal");
        (void)party;
    }

    void percentages() {
        const CheckedNode doc = root("percentages.xml");
        const double universal = doc.ChildDecimal("universal_alienated");
        if (universal < 0 || universal > 100) doc.Child("universal_alienated").Fail("must be a percentage");
        // Every party needs a relative_percentage entry under shift, and its value must be exactly
        // 0.
        for (const std::string& id : partyIds_) {
            const auto shift = doc.Child("shift").FindChildByAttribute("relative_percentage", "id", id);
            if (!shift) doc.Child("shift").Fail("no shift for party " + id);
            if (shift->Decimal() != 0) shift->Fail("the shipped shift is 0");
        }
        const CheckedNode units = doc.Child("political_units");
        for (const std::string& leaf : leafIds_) {
            const auto entry = units.FindNodeByAttribute("political_unit", "id", leaf);
            if (!entry) units.Fail("no percentages for seat " + leaf);
            double total = 0;
            for (const auto& party : entry->Child("parties").Children()) {
                this->party(party, party.Id());
                // A seat may only list parties that stand on its ballot, as recorded by units().
                if (!ballotParties_[leaf].count(party.Id())) party.Fail("the party does not stand in this seat");
                const CheckedNode general = party.Child("general_election");
                // Starting percentages of all parties in a seat are summed and must be exactly
                // 100. Within each party, committed, undecided and leaning must also total exactly
                // 100.
                total += general.ChildDecimal("starting_percentage");
                const double levels = general.ChildDecimal("committed") + general.ChildDecimal("undecided") +
                                      general.ChildDecimal("leaning");
                if (levels != 100) general.Fail("committed, undecided and leaning must sum to 100");
                const double alienated = general.ChildDecimal("alienated");
                // The value -1 is accepted as a marker; any other value must lie between 0 and
                // 100.
                if (alienated != -1 && (alienated < 0 || alienated > 100)) general.Child("alienated").Fail("must be -1 or a percentage");
            }
            if (total != 100) entry->Child("parties").Fail("party shares must sum to 100");
        }
        const CheckedNode flows = root("preference_voting.xml").Child("parties");
        // Every ordered pair of distinct parties needs a voter flow, so five parties need 20
        // flows.
        for (const std::string& from : partyIds_)
            for (const std::string& to : partyIds_) {
                if (from == to) continue;
                const auto party = flows.FindChildByAttribute("", "id", from);
                if (!party || !party->Child("voter_flow").FindChildByAttribute("", "id", to))
                    flows.Fail("no preference flow from " + from + " to " + to);
                party->Child("voter_flow").FindChildByAttribute("", "id", to)->Attribute("percentage");
            }
    }

    void relations() {
        const CheckedNode doc = root("relations.xml");
        for (const char* name : {"coalition_offers", "endorsement_offers", "non_aggression_offers", "viceleader_offers"})
            if (!doc.ChildSwitch(name)) doc.Child(name).Fail("the offers are switched on");
        std::set<std::pair<std::string, std::string>> pairs;
        bool coalition = false, unworkable = false;
        for (const auto& pair : doc.Child("parties").Children()) {
            party(pair, pair.Attribute("from"));
            party(pair, pair.Attribute("to"));
            pair.Keyword(kRelationWords, KeywordCase::IgnoreCase);
            // std::minmax orders the pair, so a relation written from A to B also covers B to A.
            pairs.insert(std::minmax(pair.Attribute("from"), pair.Attribute("to")));
            coalition = coalition || pair.AttributeOr("coalition", "") == "true";
            // An absent workable_minority_government attribute defaults to "true", so only an
            // explicit "false" counts as unworkable.
            unworkable = unworkable || pair.AttributeOr("workable_minority_government", "true") == "false";
        }
        for (const std::string& a : partyIds_)
            for (const std::string& b : partyIds_)
                if (a < b && !pairs.count({a, b})) doc.Child("parties").Fail("no relation between " + a + " and " + b);
        const auto refinements = doc.Child("leaders").Children();
        for (const auto& pair : refinements) {
            leader(pair, pair.Attribute("from"));
            leader(pair, pair.Attribute("to"));
            pair.Keyword(kRelationWords, KeywordCase::IgnoreCase);
        }
        // Besides a coalition and an unworkable pair, at least two candidate relations are needed.
        if (!coalition || !unworkable || refinements.size() < 2)
            doc.Fail("needs a coalition, an unworkable minority government and two candidate refinements");
    }

    void activities() {
        const CheckedNode doc = root("activities.xml");
        // order[0] collects the leaders' activity types and order[1] the viceleaders', in document
        // order.
        std::vector<int> order[2];
        int list = 0;
        for (const char* name : {"leaders", "viceleaders"}) {
            for (const auto& activity : doc.Child(name).Children()) {
                const std::string id = activity.Id();
                std::string lowered = id;
                std::transform(lowered.begin(), lowered.end(), lowered.begin(), ::tolower);
                const int typeOfId = [&] {
                    for (const auto& k : kActivityTypes) if (lowered == k.word) return k.value;
                    // An id matching no known type is type 8, a custom activity.
                    return 8;
                }();
                // Type 6 is the convention, which a general-election scenario may not list.
                if (typeOfId == 6) activity.Fail("the convention is not a template of a general election");
                order[list].push_back(typeOfId);
                for (const char* field : kActivityFields) activity.Child(field);
                for (const char* field : {"energy_points", "command_points", "base_power", "chance_national_news",
                                          "chance_backfire", "has_issue_focus", "requires_location"})
                    activity.ChildWholeNumber(field);
                // The leaders' list reads cost as a decimal and also needs an attack power bonus;
                // the viceleaders' list needs a whole-number cost.
                if (list == 0) {
                    activity.ChildDecimal("cost");
                    activity.ChildWholeNumber("attack_power_bonus");
                } else {
                    activity.ChildWholeNumber("cost");
                }
                picture(activity.Child("picture"), folder_ + "/activity_images/" + activity.ChildText("picture"),
                        kIconSide, kIconSide, kTransparentKey);
                // Type 0 (barn_storming) must carry the exact name "Barnstorming".
                if (typeOfId == 0 && activity.ChildText("name") != "Barnstorming")
                    activity.Child("name").Fail("the barnstorm template is called \"Barnstorming\"");
            }
            ++list;
        }
        // Both lists must hold identical type sequences.
        if (order[0] != order[1]) doc.Fail("both lists must hold the same types in the same order");
        // The expected sequence is types 0 to 5, then rest (7), then one custom activity (8).
        // Listing rest before debate_prep, adding a second custom activity or omitting one fails.
        const std::vector<int> expected = {0, 1, 2, 3, 4, 5, 7, 8};
        if (order[0] != expected) doc.Child("leaders").Fail("needs barnstorming to rest and a custom type, in type order");
    }

    void ads() {
        const CheckedNode doc = root("ads.xml");
        std::set<std::string> ids;
        bool attack = false, unlimited = false;
        std::set<int> levels;
        for (const auto& ad : doc.Children()) {
            ids.insert(ad.Id());
            for (const char* field : kAdFields) ad.Child(field);
            attack = attack || ad.ChildWholeNumber("attack_power_bonus") > 0;
            unlimited = unlimited || ad.ChildWholeNumber("max_turns_can_run") == -1;
            ad.ChildDecimal("broadcast_cost_default");
            ad.ChildDecimal("broadcast_cost_universal_political_unit");
            std::set<std::string> qualities;
            for (const auto& quality : ad.Child("ad_qualities").Children()) {
                qualities.insert(quality.ChildText("name"));
                quality.ChildDecimal("budget");
                quality.ChildWholeNumber("turns_to_make");
                quality.ChildWholeNumber("chance_highly_successful");
            }
            for (const char* level : {"LOW", "MED", "HIGH"})
                if (!qualities.count(level)) ad.Child("ad_qualities").Fail(std::string("no ") + level + " quality");
            if (auto costs = ad.OptionalChild("broadcast_costs"))
                for (const auto& cost : costs->Children()) {
                    unit(cost, cost.Id());
                    // Each broadcast cost is classed as nation (0), region (1) or any other known
                    // unit, meaning a seat (2). Across all ads, all three levels must appear.
                    levels.insert(cost.Id() == nationId_ ? 0 : regionIds_.count(cost.Id()) ? 1 : 2);
                    cost.Attribute("cost");
                }
        }
        // Four or five distinct ad ids are required; a repeated id counts once.
        if (ids.size() < 4 || ids.size() > 5 || !attack || !unlimited || levels.size() != 3)
            doc.Fail("needs four or five types, an attack type, an unlimited type and costs at every level");
        // Every ad credit a party grants must name one of these ad types.
        for (const auto& credit : adCredits_)
            if (!ids.count(credit.Id())) credit.Fail("names no ad type");
    }

    void endorsers() {
        const CheckedNode doc = root("endorsers.xml");
        const auto all = doc.Children();
        // Between 8 and 12 endorsers must be present.
        if (all.size() < 8 || all.size() > 12) doc.Fail("needs 8 to 12 endorsers");
        bool late = false, ending = false, footsoldiers = false;
        std::set<int> stances;
        for (const auto& endorser : all) {
            endorser.ChildText("name");
            endorser.ChildText("description");
            endorser.ChildWholeNumber("pp_effect");
            endorser.ChildWholeNumber("monetary_bonus");
            // A start_date other than "-1" marks a late starter and an end_date other than "-1" an
            // early end. "-1" means no such date and skips the campaign check.
            for (const char* name : {"start_date", "end_date"}) {
                const CheckedNode date = endorser.Child(name);
                if (date.Text() == "-1") continue;
                insideCampaign(date);
                (name[0] == 's' ? late : ending) = true;
            }
            for (const auto& affected : endorser.Child("political_units_affected").Children()) {
                unit(affected, affected.Id());
                affected.ChildWholeNumberOr("momentum", 0);
                if (auto soldiers = affected.OptionalChild("footsoldiers")) {
                    // Footsoldiers must be a whole number, and at least one endorser's
                    // footsoldiers must carry a chance attribute.
                    soldiers->WholeNumber();
                    footsoldiers = footsoldiers || soldiers->HasAttribute("chance");
                }
            }
            // Only the first child of issues is checked, and its favoured position must be a
            // position word.
            const CheckedNode issueEntry = endorser.Child("issues").ChildAt(0);
            issue(issueEntry, issueEntry.Id());
            position(issueEntry.Child("favored_position"));
            for (const auto& stance : endorser.Child("party_stance").Children()) {
                party(stance, stance.Id());
                // Stances from parties and candidates go into one set, which must end up with both
                // values.
                stances.insert(stance.Child("initial_stance").Keyword(kStances, KeywordCase::IgnoreCase));
            }
            for (const auto& stance : endorser.Child("leader_stance").Children()) {
                leader(stance, stance.Id());
                stances.insert(stance.Child("initial_stance").Keyword(kStances, KeywordCase::IgnoreCase));
            }
        }
        if (!late || !ending || !footsoldiers || stances.size() != 2)
            doc.Fail("needs a late starter, an early end, footsoldiers with a chance and both stances");
    }

    void events() {
        const CheckedNode doc = root("events.xml");
        const CheckedNode random = doc.Child("random_events");
        // The on attribute is parsed with std::stoi, and 0 means random events are off, which
        // fails.
        if (std::stoi(random.Attribute("on")) == 0) random.Fail("random events are on");
        for (const auto& simple : random.Child("simple_issue_events").Children()) {
            issue(simple, simple.Id());
            if (simple.Child("headlines").ChildCount() == 0) simple.Fail("needs headlines");
        }
        std::set<std::string> names;
        const auto scripted = doc.Child("scripted_events").Children();
        // All scripted event names are gathered first, so a condition may name an event that
        // appears later in the document.
        for (const auto& event : scripted) names.insert(event.Id());
        if (scripted.size() < 8) doc.Child("scripted_events").Fail("needs eight scripted events");
        for (const auto& event : scripted) {
            std::string lowered = event.Id();
            std::transform(lowered.begin(), lowered.end(), lowered.begin(), ::tolower);
            // Lower-casing must leave the name unchanged, so any upper-case letter fails.
            if (lowered != event.Id()) event.Fail("event names are written in lower case");
            event.ChildWholeNumber("times_can_occur");
            event.ChildWholeNumber("will_occur");
            event.ChildWholeNumber("chance_occurs");
            insideCampaign(event.Child("start_date"));
            insideCampaign(event.Child("end_date"));
            // Both dates must lie within the campaign, and the end may not come before the start;
            // equal dates pass.
            if (event.ChildDate("end_date") < event.ChildDate("start_date")) event.Fail("ends before it starts");
            if (auto conditions = event.OptionalChild("conditions"))
                for (const auto& condition : conditions->Children()) {
                    const std::string type = condition.Attribute("type");
                    const CheckedNode named = condition.ChildAt(0);
                    // A who condition names a candidate; event_occurred and event_not_occurred
                    // name a scripted event; any other type fails.
                    if (type == "who") leader(named, named.Id());
                    else if (type == "event_occurred" || type == "event_not_occurred") {
                        if (!names.count(named.Id())) named.Fail("names no scripted event");
                    } else condition.Fail("unknown condition type " + type);
                }
            for (const auto& outcome : event.Child("outcomes").Children()) {
                for (const char* field : kOutcomeFields) outcome.Child(field);
                for (const char* field : {"chance", "profile_change", "chance_issue_center_moves",
                                          "distance_issue_center_moves", "momentum_change"})
                    outcome.ChildWholeNumber(field);
                position(outcome.Child("target_issue_center"));
                const std::string affected = outcome.Child("issue_affected").Id();
                issue(outcome.Child("issue_affected"), affected);
                if (auto effects = outcome.OptionalChild("effects"))
                    for (const auto& effect : effects->Children()) {
                        // The effect element's own name is the target, and its first child's name
                        // is the kind, which must be momentum or financial with a whole-number
                        // value.
                        const std::string kind = effect.ChildAt(0).Name();
                        if (kind != "momentum" && kind != "financial") effect.Fail("unknown effect kind " + kind);
                        effect.ChildAt(0).WholeNumber(kind == "momentum" ? "momentum effect" : "financial effect");
                        const std::string target = effect.Name();
                        if (target == "party") party(effect, effect.Id());
                        else if (target == "leader" || target == "viceleader") leader(effect, effect.Id());
                        else if (target == "issue_position") {
                            // Attribute issues never get an entry in policyIssuePositions_, so an
                            // issue_position effect on an attribute issue always fails.
                            if (!policyIssuePositions_[affected].count(effect.Id())) effect.Fail("names no position of " + affected);
                        } else effect.Fail("unknown effect target " + target);
                    }
            }
        }
    }

    void pictures() {
        const CheckedNode doc = root("scenario.xml");
        // The map must have the exact width and height; its corner colour is not checked.
        picture(doc, folder_ + "/map.bmp", kMapWidth, kMapHeight);
        // For the scenario picture only existence is checked, not size.
        if (!std::filesystem::exists(folder_ + "/scenario.bmp")) doc.Fail("the scenario picture is missing");
        // Backgrounds come from the named folder under the game's scenario-specific graphics, not
        // from the scenario folder.
        const std::string backgrounds = game_ + "/graphics/scenario-specific/" + backgrounds_ + "/";
        // Each background from ScenarioBackgrounds must exist at its own listed width and height.
        for (const auto& background : ScenarioBackgrounds())
            picture(doc.Child("background_images"), backgrounds + background.name, background.width, background.height);
    }

    // nationId_ is set by units() and lets ads() tell nation-level broadcast costs apart.
    std::string game_, scenario_, backgrounds_, folder_, nationId_;
    std::vector<CheckedNode> ballotEntries_;
    std::map<std::string, std::unique_ptr<TXmlDom>> docs_;
    // These stay 0 until settings() reads the general election dates.
    TDateTime start_ = 0, end_ = 0;
    std::set<std::string> issueIds_, partyIds_, leaderIds_, unitIds_, regionIds_;
    std::vector<std::string> issueOrder_, leafIds_;
    // ballotParties_ is keyed by seat id, and policyIssuePositions_ by policy issue id.
    std::map<std::string, std::set<std::string>> ballotParties_, policyIssuePositions_;
    std::vector<CheckedNode> adCredits_;
};

}  // namespace

// The public entry point: one Check per call, so id sets never carry over between scenarios.
void CheckScenarioCompleteness(const std::string& gameFolder, const std::string& scenario,
                               const std::string& backgrounds) {
    Check(gameFolder, scenario, backgrounds).Run();
}
