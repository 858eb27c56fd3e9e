// Parties file: the parties and their platforms, and the late link of conventions to units.
#include <memory>
#include <string>
#include <unordered_map>

#include "data/units/Convention.h"
#include "data/Issue.h"
#include "data/Parties.h"
#include "data/Party.h"
#include "data/units/PoliticalUnit.h"
#include "data/units/PoliticalUnitIssues.h"
#include "game/GameXml.h"
#include "util/Errors.h"
#include "util/Paths.h"
#include "util/TextLines.h"
#include "xml/ScenarioCheck.h"
#include "xml/ScenarioData.h"

namespace {

// Pictures are plain file names inside this folder of the scenario.
const char* const kPartyImagesFolder = "party_images";

// One colour component: a whole number, of which only the low 8 bits count.
int colourComponent(const CheckedNode& colour, const std::string& name)
{
    // Only the low 8 bits are kept, so an out-of-range figure wraps around instead of failing: 300
    // gives 44 and -1 gives 255.
    return colour.AttributeWholeNumber(name) & 0xFF;
}

// The colour is packed with red in the low byte, green in the middle byte and blue in the high
// byte. For example, red 255, green 128 and blue 0 give 255 + 128*256 = 33023. Each component is
// masked to 8 bits first, so none can spill into its neighbour, and the result stays within
// 0..16777215.
int readColour(const CheckedNode& party, const std::string& element)
{
    const CheckedNode colour = party.Child(element);
    return colourComponent(colour, "red") + colourComponent(colour, "green") * 256 +
           colourComponent(colour, "blue") * 65536;
}

// Reads the picture element's text as a file name, checks it, and loads it from the scenario's
// party_images folder. Both a bad name and an unreadable file are reported against the picture
// element.
Bitmap readPartyPicture(const CheckedNode& party, const std::string& folder, const std::string& partyId)
{
    const CheckedNode element = party.Child("picture");
    const std::string name = TrimBlanks(element.Text());
    // The name must be a single path component, so a name with folder parts cannot reach outside
    // party_images.
    if (!IsSinglePathComponent(name))
        element.Fail("the picture of party '" + partyId + "' must be a file name inside " + kPartyImagesFolder +
                     ", not '" + name + "'");
    // No separator is put between the scenario folder and party_images, so the folder is joined
    // exactly as GetFolder returns it.
    const std::string path = ResolvePathCase(folder + kPartyImagesFolder + "/" + name);
    try {
        return Bitmap::LoadFromFile(path);
    } catch (const FileOpenError& error) {
        element.Fail("the picture '" + name + "' of party '" + partyId + "' cannot be read: " + error.what());
    }
}

// The platform's entries by issue id, each the first in depth-first order, as a search of the
// platform for that id would find it.
void indexPlatformEntries(const CheckedNode& node, std::unordered_map<std::string, CheckedNode>& entries)
{
    // The search is pre-order and depth-first, and it descends into issue elements too.
    // try_emplace keeps the first node seen for each id. If id "tax" is met nested under an
    // earlier sibling and then again at the top level, the nested one is kept.
    for (const CheckedNode& child : node.Children()) {
        if (child.Name() == "issue" && child.HasAttribute("id"))
            entries.try_emplace(child.Attribute("id"), child);
        indexPlatformEntries(child, entries);
    }
}

}  // namespace

void TGameXml::readParties()
{
    // Each direct child of the parties document's root is one party.
    const CheckedNode root = CheckedNode::Root(scenario->GetDocument(TScenarioData::kParties));

    for (const CheckedNode& element : root.Children()) {
        // A party whose candidates were all turned off at set-up takes no part and is not read.
        if (element.ChildWholeNumber("leaders_selected") <= 0)
            continue;

        // The unique_ptr owns the party until AddParty takes it at the end. If any read below
        // fails, the half-built party is freed.
        auto party = std::make_unique<TParty>(this);
        party->id = element.Id();
        party->name = element.ChildText("name");
        party->nameNoun = element.ChildText("name_noun");
        party->abbreviation = element.ChildText("abbreviation");
        party->funds = element.ChildDecimal("funds");
        party->blockGrant = element.ChildDecimal("generalelection_block_grant");
        party->picture = readPartyPicture(element, scenario->GetFolder(), party->id);
        party->lightColour = readColour(element, "light_color");
        party->mediumColour = readColour(element, "medium_color");
        party->darkColour = readColour(element, "dark_color");
        party->seatsDisplayPosition = element.ChildWholeNumber("seats_display_position");
        party->incumbent = element.ChildSwitch("incumbent");
        party->inDebates = !element.Has("not_in_debates");

        // The id "-1" marks the party as national, and every other id is kept as a regional unit
        // name. A party can end up both national and regional.
        for (const CheckedNode& unit : element.Child("regional_party_political_units").Children()) {
            const std::string key = unit.Id();
            if (key == "-1")
                party->national = true;
            else
                party->AddRegionalUnitName(key);
        }

        // Every party read here gets a convention. Without a convention element, its dates, unit
        // name and location keep TConvention's defaults.
        auto convention = std::make_unique<TConvention>(party.get());
        if (const auto conventionElement = element.OptionalChild("convention")) {
            convention->startDate = conventionElement->ChildDate("start_date");
            convention->endDate = conventionElement->ChildDate("end_date");
            convention->nominationDate = conventionElement->ChildDate("nomination_date");
            // Only the unit's name is stored here. linkPartiesToUnits turns it into a unit once
            // the units exist.
            convention->politicalUnitName = conventionElement->Child("political_unit").Id();
            convention->location = conventionElement->ChildText("location");
        }
        party->SetConvention(convention.release());

        // Without a platform the party gets no issues at all, not even the attribute issues. An
        // empty platform still yields the attributes and any issue that is neither policy nor
        // attribute.
        if (const auto platform = element.OptionalChild("platform"))
            readPartyIssues(party.get(), *platform);

        // The pointer is taken before release, so the index that AddParty returns can be stored on
        // the party it now owns.
        TParty* added = party.get();
        added->index = parties->AddParty(party.release());
    }
}

// Walks the issues document in its own order and adds one TIssue per kept issue, so each issue's
// index follows the issues file, not the platform. The platform only supplies positions, through
// the entries indexed by id.
void TGameXml::readPartyIssues(TParty* party, const CheckedNode& platform)
{
    const CheckedNode issuesRoot = CheckedNode::Root(scenario->GetDocument(TScenarioData::kIssues));
    std::unordered_map<std::string, CheckedNode> entries;
    indexPlatformEntries(platform, entries);

    for (const CheckedNode& issueElement : issuesRoot.Children()) {
        const std::string key = issueElement.Id();
        const auto entry = entries.find(key);
        const int kind = TIssue::ParseKind(issueElement.ChildText("type"));
        // The party takes no position on a policy issue its platform leaves out.
        if (kind == TIssue::kPolicyIssue && entry == entries.end())
            continue;

        auto issue = std::make_unique<TIssue>();
        issue->key = key;
        issue->name = issueElement.ChildText("name");
        issue->kind = kind;
        // An attribute issue ignores the platform. Its centre is 5.0 and it always gets the four
        // fixed positions, codes 1 to 4.
        if (kind == TIssue::kAttribute) {
            issue->centre = 5.0;
            for (int code = 1; code <= 4; ++code) {
                auto position = std::make_unique<TIssuePosition>(code, false);
                position->id = TIssue::GetPositionText(code, false);
                position->description = TIssue::GetPositionName(code, false);
                position->fundraising = 0;
                issue->AddPosition(position.release());
            }
        } else {
            const CheckedNode& word = entry->second;
            // A negative code means the word is not a known position. For these issues the centre
            // is that position code, unlike the fixed 5.0 used for attributes.
            const int code = TIssue::ParsePosition(TrimBlanks(word.Text()));
            if (code < 0)
                word.Fail("'" + TrimBlanks(word.Text()) + "' is not a position");
            issue->centre = code;
            // The positions element is optional; without it the issue has a centre but no
            // positions. Each position's code is parsed from its name element.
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
        }
        TIssue* added = issue.get();
        added->index = party->AddIssue(issue.release());
    }
}

// This runs once units exist. With no root unit, conventions keep a null unit and issues keep
// their own profiles.
void TGameXml::linkPartiesToUnits()
{
    if (!rootUnit)
        return;
    const TPoliticalUnitIssues* national = rootUnit->GetIssues();
    for (int i = 0; i < parties->GetCount(); ++i) {
        TParty* party = parties->GetParty(i);
        if (TConvention* convention = party->GetConvention())
            convention->unit = rootUnit->FindChildByName(convention->politicalUnitName);
        for (int j = 0; j < party->getIssueCount(); ++j) {
            TIssue* issue = party->GetIssue(j);
            // Issues are matched to the root unit's issues by key. A party issue with no national
            // match keeps the profile it already had.
            if (const TIssue* nationalCopy = national->FindIssueByName(issue->key))
                issue->profile = nationalCopy->profile;
        }
    }
}
