// Leaders file: the candidates of every party, their players and their percentage bonuses.
#include <memory>
#include <string>
#include <vector>

#include "data/Issue.h"
#include "data/Leader.h"
#include "data/Parties.h"
#include "data/Party.h"
#include "data/Player.h"
#include "data/units/PoliticalUnit.h"
#include "data/Relations.h"
#include "data/ViceLeader.h"
#include "game/GameXml.h"
#include "xml/ScenarioCheck.h"
#include "xml/ScenarioData.h"

namespace {

// A crusader the scenario gives no training time takes this many turns to make.
constexpr int kDefaultCrusaderTurnsToMake = 5;

// The campaign strengths, stored as decimals though the file gives whole numbers.
struct StrengthField {
    const char* element;
    double TLeader::*field;
};
const StrengthField kStrengths[] = {
    {"strategic_strength", &TLeader::strategicStrength},
    {"command_strength", &TLeader::commandStrength},
    {"ads_strength", &TLeader::adsStrength},
    {"spin_strength", &TLeader::spinStrength},
    {"fundraising_strength", &TLeader::fundraisingStrength},
    {"research_strength", &TLeader::researchStrength},
    {"polling_strength", &TLeader::pollingStrength},
    {"ground_strength", &TLeader::groundStrength},
    {"corruption", &TLeader::corruption},
};

struct AttributeField {
    const char* element;
    int TLeader::*field;
};
const AttributeField kAttributes[] = {
    {"leadership", &TLeader::leadership}, {"integrity", &TLeader::integrity},
    {"experience", &TLeader::experience}, {"issue_familiarity", &TLeader::issueFamiliarity},
    {"charisma", &TLeader::charisma},     {"stamina", &TLeader::stamina},
    {"debating", &TLeader::debating},
};

// Undecided voters move first, then leaning, then committed.
constexpr int kBonusLevels[] = {2, 1, 0};

// Moves b percent of every rival's voters in the unit to the candidate, level by level.
void moveRivalVoters(TPoliticalUnit* unit, int bonus, TLeader* candidate,
                     const std::vector<std::unique_ptr<TPlayer>>& players)
{
    if (!unit || !candidate)
        return;
    for (const auto& rival : players) {
        TLeader* other = rival->leader.get();
        if (!other || other == candidate)
            continue;
        for (const int level : kBonusLevels)
            unit->ChangeSupport(candidate, other, level, level, bonus, nullptr);
    }
}

// The game's issues as the model's constructors take them.
std::vector<TIssue*> issuePointers(const std::vector<std::unique_ptr<TIssue>>& issues)
{
    std::vector<TIssue*> list;
    for (const auto& issue : issues)
        list.push_back(issue.get());
    return list;
}

}  // namespace

CheckedNode TGameXml::findPartyLeaders(const TParty* party) const
{
    const CheckedNode root = CheckedNode::Root(scenario->GetDocument(TScenarioData::kParties));
    const auto element = root.FindNodeByAttribute("party", "id", party->id);
    if (!element)
        root.Fail("no party element with id \"" + party->id + "\"");
    return element->Child("leaders");
}

CheckedNode TGameXml::findLeaderElement(const TParty* party, const TLeader* leader) const
{
    const CheckedNode leaders = findPartyLeaders(party);
    const auto element = leaders.FindChildByAttribute("leader", "id", leader->name);
    // The goals and influence points are found by the element name, so a candidate read from an
    // element of another name would silently have none.
    if (!element)
        leaders.Fail("no \"leader\" element with id \"" + leader->name + "\"");
    return *element;
}

void TGameXml::readLeaders()
{
    const std::vector<TIssue*> issueList = issuePointers(issues);

    for (int p = 0; p < parties->GetCount(); ++p) {
        TParty* party = parties->GetParty(p);
        readLeader(party, findPartyLeaders(party));

        // Players in party order, and within a party in the order of its leader elements.
        for (auto& owned : leadersAwaitingPlayers) {
            TLeader* leader = owned.get();
            auto player = std::make_unique<TPlayer>(this, switches.regionalism, false, baseCommandPoints,
                                                    computerDifficulty, daysPerTurn, issueList);
            player->type = leader->playerType;
            player->remote = leader->remote;
            // The players screen tells the governing party's campaigns apart by this flag.
            player->incumbent = party->incumbent ? 1 : 0;
            player->SetLeader(std::move(owned));
            if (!switches.primaries)
                readAdCredits(player.get());
            readGoals(player.get(), findLeaderElement(party, leader).Child("goals"));
            player->index = static_cast<int>(players.size());
            players.push_back(std::move(player));
        }
        leadersAwaitingPlayers.clear();
    }

    // Relations hold an entry per player, so they wait until every player exists.
    std::vector<TPlayer*> playerList;
    for (const auto& player : players)
        playerList.push_back(player.get());
    for (TPlayer* player : playerList) {
        TLeader* leader = player->leader;
        leader->relations = new TRelations(leader, playerList);
        const CheckedNode element = findLeaderElement(leader->party, leader);
        leader->relations->AddTransfer(leader, element.ChildWholeNumber("political_influence_points"));
    }
}

void TGameXml::readLeader(TParty* party, const CheckedNode& leaders)
{
    const std::vector<TIssue*> issueList = issuePointers(issues);

    const std::vector<CheckedNode> elements = leaders.Children();
    for (int i = 0; i < static_cast<int>(elements.size()); ++i) {
        const CheckedNode& element = elements[static_cast<size_t>(i)];
        const std::string status = element.ChildText("status");
        // A candidate switched off at set-up is not read, but still counts in the position.
        if (status == "off")
            continue;

        auto leader = std::make_unique<TLeader>(rootUnit.get(), issueList, i);
        leader->remote = false;
        leader->playerType = status == "human" ? 0 : 1;

        leader->name = element.Id();
        // Every lookup of a candidate goes by its id, so two candidates may not share one.
        if (parties->FindLeaderByName(leader->name))
            element.Fail("candidate id \"" + leader->name + "\" is used twice");
        leader->firstName = element.ChildText("firstname");
        leader->lastName = element.ChildText("lastname");
        leader->title = element.ChildText("title");
        leader->largePicture = element.ChildText("image_large");
        leader->smallPicture = element.ChildText("image_small");
        leader->committeeName = element.ChildText("committee_name");
        leader->committeeAbbrev = element.ChildText("committee_abbrev");
        leader->party = party;

        if (switches.primaries) {
            // Money: read as a decimal.
            leader->funds = element.ChildDecimal("starting_funds");
        } else if (leader->playerType == 0) {
            // A human is offered the block grant later, on the main screen.
            leader->funds = 0.0;
            leader->mayFundraise = true;
        } else if (party->blockGrant > party->funds && party->blockGrant != 0.0) {
            leader->funds = party->blockGrant;
            leader->mayFundraise = false;
        } else {
            leader->funds = party->funds;
            leader->mayFundraise = true;
        }
        leader->startingFunds = leader->funds;

        const CheckedNode home = element.Child("home_political_unit");
        leader->homeUnit = home.Id();
        // The candidate goes back to its home region every evening: it must be one.
        if (!rootUnit || !rootUnit->FindChildByName(leader->homeUnit))
            home.Fail("home unit \"" + leader->homeUnit + "\" names no region");
        leader->currentUnit = leader->homeUnit;
        leader->howWellKnown = TLeader::LevelFromName(element.ChildText("how_well_known"));

        const CheckedNode attributes = element.Child("attributes");
        for (const auto& strength : kStrengths)
            (*leader).*strength.field = attributes.ChildWholeNumber(strength.element);
        for (const auto& attribute : kAttributes)
            (*leader).*attribute.field = attributes.ChildWholeNumber(attribute.element);
        leader->debatingBonusAlt = attributes.ChildWholeNumberOr("debating_bonus_alt", leader->debatingBonusAlt);

        for (const CheckedNode& crusader : element.Child("crusaders").Children()) {
            const std::string crusaderName = crusader.ChildText("first_name") + " " + crusader.ChildText("last_name");
            const int cost = crusader.ChildWholeNumber("political_points_cost");
            const int turnsToMake = crusader.ChildWholeNumberOr("turns_to_make", kDefaultCrusaderTurnsToMake);
            const int basePower = crusader.ChildWholeNumber("base_power");
            const int lastForDays = crusader.ChildWholeNumber("last_for_days");
            leader->AddCrusaderRecord(crusaderName, cost, turnsToMake, lastForDays, basePower);
            returnCrusaderName(crusaderName);
        }

        readPlatform(leader.get(), element);
        leader->party = party;
        readPercentageBonuses(leader.get(), element);

        // The party lists its candidates; the player made for each will own it.
        party->leaders.push_back(leader.get());
        leadersAwaitingPlayers.push_back(std::move(leader));
    }
}

void TGameXml::readPlatform(TLeader* leader, const CheckedNode& element)
{
    for (const auto& issue : issues) {
        auto copy = std::make_unique<TIssue>();
        copy->Assign(*issue);
        TIssue* entry = copy.get();
        entry->index = leader->AddIssuePosition(copy.release());
    }
    // An attribute stands where the candidate's strength in it puts it, and does not move.
    for (int i = 0; i < leader->getPlatformCount(); ++i) {
        TIssue* entry = leader->GetIssuePosition(i);
        if (entry->kind != TIssue::kAttribute)
            continue;
        entry->position = TIssue::CopyPositionCode(leader->GetAttributeStrengthByName(entry->key));
        entry->startPosition = entry->position;
        entry->locked = true;
    }

    for (const CheckedNode& child : element.Child("platform").Children()) {
        const std::string key = child.Id();
        TIssue* entry = leader->FindIssuePosition(key);
        if (!entry)
            child.Fail("issue \"" + key + "\" names no issue");
        if (child.HasAttribute("locked"))
            entry->locked = child.Attribute("locked") == "true";
        const int code = TIssue::ParsePosition(child.Text());
        if (code < 1)
            child.Fail("\"" + child.Text() + "\" names no position");
        entry->position = code;
        entry->startPosition = code;
    }
}

void TGameXml::readPercentageBonuses(TLeader* leader, const CheckedNode& element)
{
    const auto bonuses = element.OptionalChild("percentage_bonuses");
    if (!bonuses)
        return;
    for (const CheckedNode& child : bonuses->Children()) {
        const std::string key = child.Id();
        TPoliticalUnit* region = rootUnit ? rootUnit->FindChildByName(key) : nullptr;
        if (!region)
            child.Fail("bonus unit \"" + key + "\" names no region");
        leader->AddPercentageBonus(child.WholeNumber("percentage bonus"), region);
    }
}

void TGameXml::readGoals(TPlayer* player, const CheckedNode& goals)
{
    // A target is kept as the number it was checked to be: the scoring at the end reads the text
    // again, and would pass over one written with blanks around it.
    for (const CheckedNode& goal : goals.Children()) {
        const bool target = goal.Name() == "percentage" || goal.Name() == "seats";
        player->AddGoal(goal.Name(), target ? std::to_string(goal.WholeNumber()) : goal.Text(),
                        goal.AttributeOr("out_of", ""));
    }
}

void TGameXml::readAdCredits(TPlayer* player)
{
    const CheckedNode root = CheckedNode::Root(scenario->GetDocument(TScenarioData::kParties));
    const auto party = root.FindNodeByAttribute("party", "id", player->leader->party->id);
    if (!party)
        return;
    for (const CheckedNode& credit : party->Child("advertising").Child("ad_credits").Children()) {
        const std::string adType = credit.Id();
        const int count = credit.ChildWholeNumber("credits");
        for (int n = 0; n < count; ++n)
            player->ChangeAdCredit(adType, true);
    }
}

void TGameXml::applyInitialPercentageBonuses()
{
    for (const auto& player : players) {
        if (player->GetViceLeader())
            applyViceLeaderPercentageBonuses(player.get());
        // With primaries the candidate's own bonuses wait for the nomination.
        if (!switches.primaries) {
            applyLeaderPercentageBonuses(player.get());
            player->bonusesApplied = true;
        }
    }
}

void TGameXml::applyLeaderPercentageBonuses(TPlayer* player)
{
    TLeader* leader = player->leader;
    if (!leader)
        return;
    for (int i = 0; i < leader->GetPercentageBonusCount(); ++i) {
        const auto [unit, bonus] = leader->GetPercentageBonusAt(i);
        moveRivalVoters(unit, bonus, leader, players);
    }
}

void TGameXml::applyViceLeaderPercentageBonuses(TPlayer* player)
{
    const TViceLeader* mate = player->GetViceLeader();
    if (!mate)
        return;
    for (int i = 0; i < mate->GetPercentageBonusCount(); ++i) {
        const auto [unit, bonus] = mate->GetUnitEntry(i);
        moveRivalVoters(unit, bonus, player->leader, players);
    }
}
