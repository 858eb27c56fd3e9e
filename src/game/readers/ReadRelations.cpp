// Relations file: the candidates' starting relations, coalitions and minority-government
// willingness, and the switches for the kinds of offer candidates may make each other.
#include <string>

#include "data/Leader.h"
#include "data/Parties.h"
#include "data/Party.h"
#include "data/Relations.h"
#include "game/GameXml.h"
#include "util/Paths.h"
#include "util/TextLines.h"
#include "xml/ScenarioCheck.h"
#include "xml/ScenarioData.h"

namespace {

// The words whose bands TRelations::ParseRelationText draws from (any case).
constexpr const char* kRelationWords[] = {"VERY BAD", "BAD", "NORMAL", "GOOD", "VERY GOOD"};

// The pair element's relation word; a word outside the bands has no score to draw from, so the
// scenario is refused rather than given a made-up relation.
std::string readRelationWord(const CheckedNode& pair)
{
    const std::string word = TrimBlanks(pair.Text());
    for (const char* known : kRelationWords)
        if (EqualsIgnoreCase(word, known))
            return word;
    pair.Fail("'" + word + "' is not a relation word (VERY BAD, BAD, NORMAL, GOOD or VERY GOOD)");
}

// "true" exactly; "True" or any other value is not.
bool isTrue(const std::string& value) { return value == "true"; }

}  // namespace

void TGameXml::readRelations()
{
    const CheckedNode root = CheckedNode::Root(scenario->GetDocument(TScenarioData::kRelations));
    offerSwitches.coalition = root.ChildSwitch("coalition_offers");
    offerSwitches.endorsement = root.ChildSwitch("endorsement_offers");
    offerSwitches.nonAggression = root.ChildSwitch("non_aggression_offers");
    offerSwitches.viceLeader = root.ChildSwitch("viceleader_offers");

    // Later elements overwrite earlier ones for the same pair, so a leaders entry refines what
    // its parties' entry set.
    for (const CheckedNode& pair : root.Child("parties").Children()) {
        const std::string fromKey = pair.Attribute("from");
        const std::string toKey = pair.Attribute("to");
        const std::string word = readRelationWord(pair);
        const bool coalition = isTrue(pair.AttributeOr("coalition", ""));
        const bool willing = isTrue(pair.AttributeOr("workable_minority_government", "true"));
        // A party switched off at set-up is legitimately absent: the pair counts for nothing.
        const TParty* from = parties->FindPartyByName(fromKey);
        const TParty* to = parties->FindPartyByName(toKey);
        if (!from || !to)
            continue;
        for (TLeader* a : from->leaders)
            for (TLeader* b : to->leaders) {
                if (!a->relations || !b->relations || !a->owner || !b->owner)
                    continue;
                // Each candidate pair draws its own score from the band.
                setRelationsBoth(a, b, TRelations::ParseRelationText(word));
                a->relations->SetCoalition(b->owner, coalition);
                b->relations->SetCoalition(a->owner, coalition);
                a->relations->SetWillingness(b->owner, willing);
                b->relations->SetWillingness(a->owner, willing);
            }
    }

    for (const CheckedNode& pair : root.Child("leaders").Children()) {
        const std::string fromKey = pair.Attribute("from");
        const std::string toKey = pair.Attribute("to");
        const std::string word = readRelationWord(pair);
        const bool coalition = isTrue(pair.AttributeOr("coalition", ""));
        TLeader* a = parties->FindLeaderByName(fromKey);
        TLeader* b = parties->FindLeaderByName(toKey);
        if (!a || !b || !a->relations || !b->relations || !a->owner || !b->owner)
            continue;
        setRelationsBoth(a, b, TRelations::ParseRelationText(word));
        a->relations->SetCoalition(b->owner, coalition);
        b->relations->SetCoalition(a->owner, coalition);
    }
}
