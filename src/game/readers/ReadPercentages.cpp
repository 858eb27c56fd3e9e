// Percentages file: how every seat's voters start out, per party (or, with primaries, per
// candidate) and support level. Reading it creates every seat's voter groups.
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "data/Leader.h"
#include "data/Parties.h"
#include "data/Party.h"
#include "data/People.h"
#include "data/Person.h"
#include "data/units/PoliticalUnit.h"
#include "data/units/PoliticalUnitDescription.h"
#include "game/GameXml.h"
#include "xml/ScenarioCheck.h"
#include "xml/ScenarioData.h"
#include "xml/XmlDom.h"

namespace {

enum SupportLevel { kCommitted = 0, kLeaning = 1, kUndecided = 2, kAlienated = 3 };

// The alienated figure that stands for the file's universal share.
constexpr double kUseUniversalShare = -1.0;

void addGroup(TPeople* people, TLeader* candidate, TParty* party, int level, double count)
{
    auto group = std::make_unique<TPerson>();
    group->candidate = candidate;
    group->party = party;
    group->level = level;
    group->count = count;
    people->AddPerson(group.release());
}

// The four figures of a party or a candidate, in percent.
struct SupportFigures {
    double committed;
    double undecided;
    double leaning;
    double alienated;
};

SupportFigures readFigures(const CheckedNode& element, double universalShare)
{
    SupportFigures figures{element.ChildDecimal("committed"), element.ChildDecimal("undecided"),
                           element.ChildDecimal("leaning"), element.ChildDecimal("alienated")};
    if (figures.alienated == kUseUniversalShare)
        figures.alienated = universalShare;
    return figures;
}

// Every political_unit element below the node with an id, in document order.
void collectEntries(const TXmlDom& document, const TXmlNode& node,
                    std::unordered_map<std::string, CheckedNode>& entries)
{
    for (int i = 0; i < node.GetChildCount(); ++i) {
        const TXmlNode& child = *node.GetChild(i);
        if (child.GetName() == "political_unit")
            if (const TXmlAttribute* id = child.GetAttributeByName("id"))
                entries.try_emplace(id->value, document, child);
        collectEntries(document, child, entries);
    }
}

}  // namespace

// The file's entries looked up once: every seat is read twice (the root's pass reads them all
// again), so searching the whole entry tree per seat would cost a scan of the file per seat.
struct TGameXml::PercentagesFile {
    // The first political_unit of each id anywhere below political_units, in document order.
    std::unordered_map<std::string, CheckedNode> entries;
    // relative_percentage by party key: the first element of each key (general election only).
    std::unordered_map<std::string, double> shifts;
};

void TGameXml::readPercentages()
{
    const TXmlDom& document = scenario->GetDocument(TScenarioData::kPercentages);
    const CheckedNode root = CheckedNode::Root(document);
    universalAlienated = root.ChildDecimal("universal_alienated");

    PercentagesFile file;
    collectEntries(document, root.Child("political_units").Node(), file.entries);
    // The shift moves only the general election's shares.
    if (!switches.primaries)
        if (const auto shift = root.OptionalChild("shift"))
            for (const CheckedNode& relative : shift->Children("relative_percentage"))
                if (relative.HasAttribute("id"))
                    file.shifts.try_emplace(relative.Id(), relative.Decimal());

    if (!rootUnit)
        return;
    // The root's children, then the root. Under an abstract root the root's pass reads every seat
    // again and each second reading replaces the first with the same groups (the reading draws no
    // chance), so the children's pass is left out there: one reading per seat, the same result.
    if (rootUnit->kind == TPoliticalUnit::kFundamental)
        for (int i = 0; i < rootUnit->getChildCount(); ++i)
            readUnitPercentages(rootUnit->GetChild(i), file);
    readUnitPercentages(rootUnit.get(), file);
}

void TGameXml::readUnitPercentages(TPoliticalUnit* unit, const PercentagesFile& file)
{
    if (unit->kind != TPoliticalUnit::kFundamental) {
        for (int i = 0; i < unit->getChildCount(); ++i)
            readUnitPercentages(unit->GetChild(i), file);
        return;
    }

    auto* people = new TPeople(unit);
    unit->SetPeople(people);
    const auto found = file.entries.find(unit->name);
    // A seat the file does not mention has no voters.
    if (found == file.entries.end())
        return;
    const CheckedNode& entry = found->second;

    for (const CheckedNode& partyElement : entry.Child("parties").Children()) {
        // A party switched off at set-up is legitimately absent from the game.
        TParty* party = parties->FindPartyByName(partyElement.Id());
        if (!party)
            continue;
        if (switches.primaries) {
            const CheckedNode primaries = partyElement.Child("primaries");
            const double partyShare = primaries.ChildDecimal("starting_percentage");
            std::vector<std::pair<CheckedNode, TLeader*>> listed;
            double listedTotal = 0.0;
            for (const CheckedNode& candidateElement : primaries.Child("leaders").Children()) {
                TLeader* candidate = party->FindLeaderByName(candidateElement.Id());
                if (!candidate)
                    continue;
                listedTotal += candidateElement.ChildDecimal("starting_percentage");
                listed.emplace_back(candidateElement, candidate);
            }
            for (const auto& [candidateElement, candidate] : listed)
                readLeaderPercentages(candidateElement, party, candidate, listedTotal, partyShare, people);
        } else if (TLeader* candidate = party->GetLeader()) {
            // A party without a candidate has nobody to give its voters to.
            readPartyPercentages(partyElement.Child("general_election"), party, candidate, people, file);
        }
    }

    const TPoliticalUnitDescription* description = unit->GetDescription();
    people->population = description->population;
    people->eligibleVoters = description->eligibleVoters;
    people->ComputeTotal();
}

void TGameXml::readPartyPercentages(const CheckedNode& element, TParty* party, TLeader* candidate, TPeople* people,
                                    const PercentagesFile& file)
{
    const double eligible = people->unit->GetDescription()->eligibleVoters;
    double share = element.ChildDecimal("starting_percentage");
    if (const auto shift = file.shifts.find(party->id); shift != file.shifts.end())
        share *= 1.0 + 0.01 * shift->second;
    const SupportFigures figures = readFigures(element, universalAlienated);

    // The three counted levels are taken as written: nothing makes them add up to 100.
    const double base = (100.0 - figures.alienated) * 0.01 * eligible;
    addGroup(people, candidate, party, kUndecided, 0.01 * share * 0.01 * figures.undecided * base);
    addGroup(people, candidate, party, kLeaning, 0.01 * share * 0.01 * figures.leaning * base);
    addGroup(people, candidate, party, kCommitted, 0.01 * share * 0.01 * figures.committed * base);
    addGroup(people, candidate, party, kAlienated, 0.01 * share * (eligible - base));
}

void TGameXml::readLeaderPercentages(const CheckedNode& element, TParty* party, TLeader* candidate, double listedTotal,
                                     double partyShare, TPeople* people)
{
    const double eligible = people->unit->GetDescription()->eligibleVoters;
    const double listedShare = element.ChildDecimal("starting_percentage");
    SupportFigures figures = readFigures(element, universalAlienated);
    const double counted = figures.committed + figures.undecided + figures.leaning;
    // A candidate without counted support, or a party whose listed candidates share nothing,
    // gives this candidate no voters here, not even alienated ones.
    if (counted <= 0.0 || listedTotal == 0.0)
        return;

    // The candidate's part of the party's listed candidates, and its levels made to add up to 100.
    const double share = listedShare * 100.0 / listedTotal;
    figures.committed = figures.committed * 100.0 / counted;
    figures.undecided = figures.undecided * 100.0 / counted;
    figures.leaning = figures.leaning * 100.0 / counted;

    const double base = (100.0 - figures.alienated) * 0.01 * eligible;
    const double ofParty = 0.01 * partyShare;
    addGroup(people, candidate, party, kUndecided, 0.01 * share * 0.01 * figures.undecided * base * ofParty);
    addGroup(people, candidate, party, kLeaning, 0.01 * share * 0.01 * figures.leaning * base * ofParty);
    addGroup(people, candidate, party, kCommitted, 0.01 * share * 0.01 * figures.committed * base * ofParty);
    addGroup(people, candidate, party, kAlienated, 0.01 * share * 0.01 * figures.alienated * eligible * ofParty);
}
