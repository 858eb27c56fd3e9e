// Endorsers file: the endorsers and, once the parties are linked, every player's theme, endorser
// offers and starting stance with each endorser.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/campaign/Endorser.h"
#include "data/campaign/EndorserOfferBox.h"
#include "data/campaign/EndorsersBox.h"
#include "data/Issue.h"
#include "data/Leader.h"
#include "data/Parties.h"
#include "data/Party.h"
#include "data/Player.h"
#include "data/units/PoliticalUnit.h"
#include "data/units/PoliticalUnitIssues.h"
#include "data/campaign/Theme.h"
#include "game/GameXml.h"
#include "util/Dates.h"
#include "util/NumberList.h"
#include "util/TextLines.h"
#include "xml/ScenarioCheck.h"
#include "xml/ScenarioData.h"

// What an endorser's affected-unit entries add up to.
struct TGameXml::EndorserUnits {
    std::vector<std::string> names;
    TNumberList<int> momentum;
    TNumberList<int> footsoldiers;
    TNumberList<int> chance;
    bool wholeNation = false;
};

namespace {

// Support points a starting stance gives; any other word gives none.
const std::vector<Keyword> kStances = {{"LEANING", 25}, {"DECIDED", 50}};

// The footsoldiers' chance of turning out: absent or empty reads 0, anything else must be a
// whole number.
int readChance(const CheckedNode& footsoldiers)
{
    if (TrimBlanks(footsoldiers.AttributeOr("chance", "")).empty())
        return 0;
    return footsoldiers.AttributeWholeNumber("chance");
}

}  // namespace

std::vector<std::unique_ptr<TEndorser>> TGameXml::readEndorsersBox()
{
    const CheckedNode root = CheckedNode::Root(scenario->GetDocument(TScenarioData::kEndorsers));
    std::vector<std::unique_ptr<TEndorser>> list;
    if (root.ChildCount() > 0)
        readEndorsers(root, list);
    return list;
}

void TGameXml::readEndorsers(const CheckedNode& root, std::vector<std::unique_ptr<TEndorser>>& list)
{
    for (const CheckedNode& element : root.Children()) {
        const std::string name = element.ChildText("name");
        const std::optional<TDateTime> endDate = element.Child("end_date").DateOrNone();
        const int ppEffect = element.ChildWholeNumber("pp_effect");
        const int monetaryBonus = element.ChildWholeNumber("monetary_bonus");

        EndorserUnits units;
        readEndorserUnits(element, units);

        const CheckedNode issues = element.Child("issues");
        if (issues.ChildCount() == 0)
            issues.Fail("the endorser names no issue");
        const CheckedNode issueElement = issues.ChildAt(0);
        const std::string issueKey = issueElement.Id();
        const CheckedNode favored = issueElement.Child("favored_position");
        // -1 would be taken for a position on the issue, so only a position or strength word will do.
        const int favoredPosition = TIssue::ParsePosition(favored.Text());
        if (favoredPosition < 1)
            favored.Fail("'" + favored.Text() + "' is no position or strength word");
        // An issue the nation does not know leaves the endorser without one.
        TPoliticalUnitIssues* nationIssues = rootUnit ? rootUnit->GetIssues() : nullptr;
        TIssue* issue = nationIssues ? nationIssues->FindIssueByName(issueKey) : nullptr;

        const std::string description = element.ChildText("description");
        // The stances are read once the parties are linked; they must be there all the same.
        element.Child("party_stance");
        element.Child("leader_stance");

        auto endorser = std::make_unique<TEndorser>(element.Id(), issue, favoredPosition, monetaryBonus, name,
                                                    endDate.has_value(), endDate.value_or(0.0), ppEffect,
                                                    description, units.wholeNation, units.names, units.momentum,
                                                    units.footsoldiers, units.chance);
        endorser->startDate = element.Child("start_date").DateOrNone().value_or(0.0);

        // An endorser whose time is over before it starts, or before the campaign starts, is not
        // in the game.
        const bool endsBeforeItStarts = endorser->endDate != 0.0 && endorser->endDate < endorser->startDate;
        const bool endsBeforeCampaign = endorser->hasEndDate && endorser->endDate < dates.start;
        if (!endsBeforeItStarts && !endsBeforeCampaign)
            list.push_back(std::move(endorser));
    }
}

void TGameXml::readEndorserUnits(const CheckedNode& endorser, EndorserUnits& units)
{
    for (const CheckedNode& entry : endorser.Child("political_units_affected").Children()) {
        const std::string unitKey = entry.Id();
        TPoliticalUnit* unit = rootUnit ? rootUnit->FindUnitByName(unitKey) : nullptr;
        if (!unit)
            entry.Fail("endorser \"" + endorser.AttributeOr("id", "") + "\" affects \"" + unitKey +
                       "\", which is no political unit");
        const int momentum = entry.ChildWholeNumberOr("momentum", 0);
        int footsoldiers = 0;
        int chance = 0;
        if (const auto element = entry.OptionalChild("footsoldiers")) {
            footsoldiers = element->WholeNumber();
            chance = readChance(*element);
        }
        const auto addValues = [&](TPoliticalUnit* affected) {
            units.momentum.Add(momentum, affected);
            units.footsoldiers.Add(footsoldiers, affected);
            units.chance.Add(chance, affected);
        };

        // The flag of the last entry is the one that stays.
        units.wholeNation = unitKey == rootUnit->name;
        // Every affected unit is named by its key, so lookups by key find seats and regions alike.
        units.names.push_back(unit->name);
        addValues(unit);
        if (unit->kind == TPoliticalUnit::kAbstract) {
            for (int i = 0; i < unit->GetFundamentalUnitCount(); ++i)
                addValues(unit->GetFundamentalUnit(i));
        } else {
            units.wholeNation = false;
        }
    }
}

void TGameXml::readEndorserStances()
{
    setSeatCounts();
    updateLeaderAffinities();

    // Every campaign starts out stressing the first three issues, each for itself.
    for (const auto& player : players) {
        Theme* theme = player->GetTheme();
        for (int slot = 0; slot < Theme::kSlotCount; ++slot) {
            theme->SetSlotIssue(getIssue(slot), slot);
            theme->SetSlotWho(player.get(), slot);
        }
    }

    const std::vector<TEndorser*> all = endorsers->GetAll();
    for (const auto& player : players) {
        auto box = std::make_unique<EndorserOfferBox>(all);
        box->Reset(all);
        player->SetEndorserOffers(std::move(box));
    }

    const CheckedNode root = CheckedNode::Root(scenario->GetDocument(TScenarioData::kEndorsers));
    for (const CheckedNode& element : root.Children())
        applyEndorserStances(element);
}

void TGameXml::applyEndorserStances(const CheckedNode& element)
{
    // A dropped endorser is not found; its stances are still read, and change nothing.
    const TEndorser* endorser = endorsers->FindEndorser(element.Id());
    const auto give = [endorser](TPlayer* player, int points) {
        if (endorser && player && player->GetEndorserOffers())
            player->GetEndorserOffers()->SetSupportPoints(endorser, points);
    };

    // A party or candidate that is not in this game (switched off at set-up) is skipped.
    for (const CheckedNode& stance : element.Child("party_stance").Children()) {
        const std::string partyKey = stance.Id();
        const int points = stance.Child("initial_stance").KeywordOr(kStances, KeywordCase::IgnoreCase, 0);
        if (const TParty* party = parties->FindPartyByName(partyKey))
            for (TLeader* candidate : party->leaders)
                give(candidate ? candidate->owner : nullptr, points);
    }
    for (const CheckedNode& stance : element.Child("leader_stance").Children()) {
        const std::string leaderKey = stance.Id();
        const int points = stance.Child("initial_stance").KeywordOr(kStances, KeywordCase::IgnoreCase, 0);
        if (const TLeader* candidate = parties->FindLeaderByName(leaderKey))
            give(candidate->owner, points);
    }
}
