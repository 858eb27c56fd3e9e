// Political units file: the unit tree, each unit's description and issue standing.
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "data/Issue.h"
#include "data/Leader.h"
#include "data/Player.h"
#include "data/units/PoliticalUnit.h"
#include "data/units/PoliticalUnitDescription.h"
#include "data/units/PoliticalUnitIssues.h"
#include "game/GameXml.h"
#include "util/TextLines.h"
#include "xml/ScenarioCheck.h"
#include "xml/ScenarioData.h"

namespace {

// The words of a unit's "shift", which moves every centre it inherits from its parent.
const std::vector<Keyword> kShiftWords = {
    {"left", -1},
    {"left_two", -2},
    {"right", 1},
    {"right_two", 2},
};

// A unit's sub-units, when it has at least one: an empty list makes a unit without sub-units.
std::optional<CheckedNode> subUnitsOf(const CheckedNode& element)
{
    auto list = element.OptionalChild("political_units");
    if (list && list->ChildCount() == 0)
        return std::nullopt;
    return list;
}

// Texts a unit without its own element takes from its parent; the nation must give them.
struct InheritedText {
    const char* element;
    std::string TPoliticalUnitDescription::*field;
};
const InheritedText kInheritedTexts[] = {
    {"capital", &TPoliticalUnitDescription::capital},
    {"motto", &TPoliticalUnitDescription::motto},
    {"logo", &TPoliticalUnitDescription::logo},
    {"nickname", &TPoliticalUnitDescription::nickname},
    {"blurb", &TPoliticalUnitDescription::blurb},
};

struct InheritedNumber {
    const char* element;
    int TPoliticalUnitDescription::*field;
};
const InheritedNumber kInheritedNumbers[] = {
    {"year_of_entry", &TPoliticalUnitDescription::yearOfEntry},
    {"poll_close_time", &TPoliticalUnitDescription::pollCloseTime},
};

// Party keys, given as the element's "id".
const InheritedText kInheritedParties[] = {
    {"party_with_governor", &TPoliticalUnitDescription::partyWithGovernor},
    {"party_with_existing_majority", &TPoliticalUnitDescription::partyWithExistingMajority},
};

TIntPoint readPoint(const CheckedNode& point) { return {point.ChildWholeNumber("x"), point.ChildWholeNumber("y")}; }

// The "issue" entries under a node by id, each the first in depth-first order: what a search of
// the node for that id finds, gathered in one walk instead of one search per issue.
void indexIssueEntries(const CheckedNode& node, bool deep, std::unordered_map<std::string, CheckedNode>& entries)
{
    for (const CheckedNode& child : node.Children()) {
        if (child.Name() == "issue" && child.HasAttribute("id"))
            entries.try_emplace(child.Attribute("id"), child);
        if (deep)
            indexIssueEntries(child, deep, entries);
    }
}

double readProfile(const CheckedNode& entry, const std::string& element)
{
    const CheckedNode word = entry.Child(element);
    const std::string text = TrimBlanks(word.Text());
    const int level = TIssue::ParseLevel(text);
    if (level < 0)
        word.Fail("'" + text + "' is not a profile (LOW, MEDIUM, HIGH, VERY HIGH)");
    return level;
}

double readCentre(const CheckedNode& entry)
{
    const CheckedNode word = entry.Child("center");
    const std::string text = TrimBlanks(word.Text());
    const int code = TIssue::ParsePosition(text);
    if (code < 0)
        word.Fail("'" + text + "' is not a position");
    return code;
}

// Every candidate gets a zero entry in each of the unit's issue tables and in its scores, in
// player order.
void giveCandidatesEntries(TPoliticalUnit* unit, const std::vector<TLeader*>& candidates)
{
    // One zero entry per candidate in every table, and the tables back in their one block.
    unit->GetIssues()->AddCandidates(candidates);
}

}  // namespace

void TGameXml::readPoliticalUnits()
{
    const CheckedNode root = CheckedNode::Root(scenario->GetDocument(TScenarioData::kPoliticalUnits));
    if (root.ChildCount() == 0)
        root.Fail("the nation is missing");
    const CheckedNode nationElement = root.ChildAt(0);

    // Every lookup of a unit goes by its id, so two units of one id would be confused.
    std::unordered_set<std::string> ids;
    auto claimId = [&ids](const CheckedNode& element) {
        std::string id = element.Id();
        if (!ids.insert(id).second)
            element.Fail("the unit id '" + id + "' is used twice");
        return id;
    };

    rootUnit = std::make_unique<TPoliticalUnit>(this, claimId(nationElement), nullptr);
    rootUnit->kind = TPoliticalUnit::kAbstract;
    readPoliticalUnit(rootUnit.get(), nationElement, nullptr);
    readUnitIssues(rootUnit.get(), nationElement, nullptr);

    const CheckedNode regionList = nationElement.Child("political_units");
    if (regionList.ChildCount() == 0)
        regionList.Fail("the nation holds no political units");

    auto readUnit = [&](const CheckedNode& element, TPoliticalUnit* parent) {
        auto unit = std::make_unique<TPoliticalUnit>(this, claimId(element), parent);
        unit->kind = subUnitsOf(element) ? TPoliticalUnit::kAbstract : TPoliticalUnit::kFundamental;
        readPoliticalUnit(unit.get(), element, parent);
        readUnitIssues(unit.get(), element, parent);
        TPoliticalUnit* added = unit.get();
        parent->AddChild(unit.release());
        return added;
    };

    // Regions first, then the seats of each region, so that every unit reads after its parent.
    std::vector<std::pair<CheckedNode, TPoliticalUnit*>> regions;
    for (const CheckedNode& element : regionList.Children())
        regions.emplace_back(element, readUnit(element, rootUnit.get()));

    std::vector<std::vector<std::pair<CheckedNode, TPoliticalUnit*>>> seats(regions.size());
    for (size_t r = 0; r < regions.size(); ++r) {
        const auto seatList = subUnitsOf(regions[r].first);
        if (!seatList)
            continue;
        for (const CheckedNode& element : seatList->Children()) {
            // Only three levels are read: deeper units would be lost without a word.
            if (const auto deeper = subUnitsOf(element))
                deeper->Fail("units below the third level are not allowed");
            seats[r].emplace_back(element, readUnit(element, regions[r].second));
        }
    }

    // Elections, children before their parent (an abstract unit's come from its children's), and
    // the populations of the abstract units summed from below.
    double nationPopulation = 0.0;
    double nationVoters = 0.0;
    for (size_t r = 0; r < regions.size(); ++r) {
        const auto& [regionElement, region] = regions[r];
        TPoliticalUnitDescription* regionDescription = region->GetDescription();
        if (region->kind == TPoliticalUnit::kAbstract) {
            double population = 0.0;
            double voters = 0.0;
            for (const auto& [seatElement, seat] : seats[r]) {
                readElectionEvents(seatElement, seat);
                population += seat->GetDescription()->population;
                voters += seat->GetDescription()->eligibleVoters;
            }
            regionDescription->population = population;
            regionDescription->eligibleVoters = voters;
        }
        readElectionEvents(regionElement, region);
        nationPopulation += regionDescription->population;
        nationVoters += regionDescription->eligibleVoters;
    }
    rootUnit->GetDescription()->population = nationPopulation;
    rootUnit->GetDescription()->eligibleVoters = nationVoters;
    readElectionEvents(nationElement, rootUnit.get());
}

void TGameXml::readPoliticalUnit(TPoliticalUnit* unit, const CheckedNode& element, TPoliticalUnit* parent)
{
    TPoliticalUnitDescription* description = unit->GetDescription();
    const TPoliticalUnitDescription* inherited = parent ? parent->GetDescription() : nullptr;

    description->name = element.ChildText("name");
    description->layer = element.ChildText("layer");
    description->abbreviation = element.ChildText("abbreviation");
    // An abstract unit's figures are the sums of its children's.
    if (unit->kind == TPoliticalUnit::kFundamental) {
        description->population = element.ChildDecimal("population");
        description->eligibleVoters = element.ChildDecimal("eligible_voters");
    }

    // Without a parent (the nation) the element is required; Child says so when it is missing.
    auto ownOrInherited = [&](const char* name) -> std::optional<CheckedNode> {
        return inherited ? element.OptionalChild(name) : std::optional<CheckedNode>(element.Child(name));
    };
    for (const InheritedText& row : kInheritedTexts) {
        const auto own = ownOrInherited(row.element);
        description->*row.field = own ? own->Text() : inherited->*row.field;
    }
    for (const InheritedNumber& row : kInheritedNumbers) {
        const auto own = ownOrInherited(row.element);
        description->*row.field = own ? own->WholeNumber() : inherited->*row.field;
    }
    // A closing time is a time of day written hhmm; election night's clock counts on it.
    if (const auto closing = ownOrInherited("poll_close_time")) {
        const int hhmm = description->pollCloseTime;
        if (hhmm < 0 || hhmm / 100 > 23 || hhmm % 100 > 59)
            closing->Fail("'" + std::to_string(hhmm) + "' is not a time of day (hhmm, 0000 to 2359)");
    }
    for (const InheritedText& row : kInheritedParties) {
        const auto own = ownOrInherited(row.element);
        description->*row.field = own ? own->Id() : inherited->*row.field;
    }

    for (const CheckedNode& city : element.Child("cities").Children())
        description->AddText(city.Text());

    if (const auto map = element.OptionalChild("map")) {
        if (const auto fill = map->OptionalChild("fill_positions"))
            for (const CheckedNode& point : fill->Children())
                description->AddPoint(readPoint(point));
        if (const auto position = map->OptionalChild("abbreviation_position"))
            description->abbreviationPosition = readPoint(*position);
    }
}

void TGameXml::readUnitIssues(TPoliticalUnit* unit, const CheckedNode& element, TPoliticalUnit* parent)
{
    const CheckedNode issuesRoot = CheckedNode::Root(scenario->GetDocument(TScenarioData::kIssues));
    const CheckedNode nationElement =
        CheckedNode::Root(scenario->GetDocument(TScenarioData::kPoliticalUnits)).ChildAt(0);
    const CheckedNode nationCentres = nationElement.Child("issue_centers");

    std::unordered_map<std::string, CheckedNode> nationEntries;
    indexIssueEntries(nationCentres, false, nationEntries);

    // A unit either shifts its parent's centres or gives entries of its own.
    const auto ownCentres = element.OptionalChild("issue_centers");
    std::optional<CheckedNode> shift;
    std::unordered_map<std::string, CheckedNode> ownEntries;
    if (ownCentres) {
        shift = ownCentres->OptionalChild("shift");
        if (!shift)
            indexIssueEntries(*ownCentres, true, ownEntries);
    }
    const int shiftSteps = shift ? shift->KeywordOr(kShiftWords, KeywordCase::IgnoreCase, 0) : 0;

    const TPoliticalUnitIssues* parentStanding = parent ? parent->GetIssues() : nullptr;
    TPoliticalUnitIssues* standing = unit->GetIssues();

    for (const CheckedNode& issueElement : issuesRoot.Children()) {
        const std::string key = issueElement.Id();
        const auto nationEntry = nationEntries.find(key);
        if (nationEntry == nationEntries.end())
            nationCentres.Fail("the nation gives no entry for issue '" + key + "'");
        const auto ownEntry = ownEntries.find(key);
        const CheckedNode* own = ownEntry == ownEntries.end() ? nullptr : &ownEntry->second;

        // The parent's copies stand in the same order as the issues file.
        const TIssue* parentCopy = nullptr;
        if (parentStanding) {
            parentCopy = parentStanding->GetIssue(standing->GetIssueCount());
            if (!parentCopy || parentCopy->key != key)
                parentCopy = parentStanding->FindIssueByName(key);
        }

        auto issue = std::make_unique<TIssue>();
        issue->key = key;
        issue->name = issueElement.ChildText("name");
        issue->kind = TIssue::ParseKind(issueElement.ChildText("type"));

        if (switches.primaries)
            issue->profile = readProfile(nationEntry->second, "initial_primaries_profile");
        else if (own && own->Has("initial_generalelection_profile"))
            issue->profile = readProfile(*own, "initial_generalelection_profile");
        else if (parentCopy)
            issue->profile = parentCopy->profile;
        else
            issue->profile = readProfile(nationEntry->second, "initial_generalelection_profile");

        if (issueElement.Has("scandals_apply"))
            issue->scandalsApply = issueElement.ChildSwitch("scandals_apply");
        if (issueElement.Has("local_issue"))
            issue->localIssue = issueElement.ChildSwitch("local_issue");

        if (issue->kind == TIssue::kPolicyIssue) {
            if (own) {
                issue->centre = readCentre(*own);
            } else {
                issue->centre = parentCopy ? parentCopy->centre : 4.0;
                if (shift)
                    issue->centre = std::clamp(issue->centre + shiftSteps, 1.0, 7.0);
            }
            if (const auto positions = issueElement.OptionalChild("positions")) {
                for (const CheckedNode& positionElement : positions->Children()) {
                    auto position = std::make_unique<TIssuePosition>(
                        TIssue::ParsePosition(positionElement.ChildText("name")), true);
                    position->id = positionElement.Id();
                    position->description = positionElement.ChildText("description");
                    position->fundraising = positionElement.ChildWholeNumber("fundraising");
                    issue->AddPosition(position.release());
                }
            }
        } else {
            // A unit's copy of an attribute carries four strengths.
            issue->centre = 5.0;
            for (int code = 1; code <= 4; ++code) {
                auto position = std::make_unique<TIssuePosition>(code, false);
                position->id = TIssue::GetPositionText(code, false);
                position->description = TIssue::GetPositionName(code, false);
                position->fundraising = 0;
                issue->AddPosition(position.release());
            }
        }

        TIssue* added = issue.get();
        added->index = standing->AddIssue(issue.release());
    }
}

void TGameXml::initUnitIssueStanding(TPoliticalUnit* unit)
{
    if (!unit)
        return;
    std::vector<TLeader*> candidates;
    candidates.reserve(players.size());
    for (const auto& player : players)
        candidates.push_back(player->leader);

    if (unit == rootUnit.get())
        giveCandidatesEntries(unit, candidates);
    for (int i = 0; i < unit->getChildCount(); ++i) {
        TPoliticalUnit* child = unit->GetChild(i);
        giveCandidatesEntries(child, candidates);
        if (child->getChildCount() > 0)
            initUnitIssueStanding(child);
    }
}
