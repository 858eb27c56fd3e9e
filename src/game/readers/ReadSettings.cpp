// The game-wide settings of the scenario document's root, read in the order the scenario gives
// them. Every number, including the ones a lax reader would turn into 0, must be well formed.
#include <string>
#include <vector>

#include "data/Economy.h"
#include "game/GameXml.h"
#include "util/Dates.h"
#include "xml/ScenarioCheck.h"
#include "xml/ScenarioData.h"

namespace {

const std::vector<Keyword> kWeekdays = {
    {"SUN", 0}, {"MON", 1}, {"TUE", 2}, {"WED", 3}, {"THU", 4}, {"FRI", 5}, {"SAT", 6},
};

// A campaign runs from a start date to the day before its election. Ten years of days is more than
// any campaign needs; past it a mistyped year would give a campaign of millions of days.
constexpr int kLongestCampaignDays = 3653;

// Each start date must lie before the election day and within the longest campaign of it.
void checkCampaignDates(const CheckedNode& startNode, TDateTime start, const CheckedNode& electionNode,
                        TDateTime election)
{
    // Whole days are compared, so the time of day does not count. A start on the 1st with the
    // election on the 3rd gives 2 days, which is accepted, while a start on election day gives 0,
    // which is refused.
    const int days = WholeDay(election) - WholeDay(start);
    if (days <= 0)
        startNode.Fail("the start date " + FormatScenarioDate(start) + " is not before the election day " +
                       FormatScenarioDate(election));
    // An overlong campaign is blamed on the election date, while a start that is not earlier is
    // blamed on the start date.
    if (days > kLongestCampaignDays)
        electionNode.Fail("the election day " + FormatScenarioDate(election) + " is " + std::to_string(days) +
                          " days after the start date " + FormatScenarioDate(start) + "; a campaign lasts at most " +
                          std::to_string(kLongestCampaignDays) + " days");
}

}  // namespace

// The order of reads matters here. switches.primaries is set before the coefficients and dates
// read it, and the economy is given its level before its targets.
void TGameXml::readScenarioSettings()
{
    const CheckedNode root = CheckedNode::Root(scenario->GetDocument(TScenarioData::kScenario));

    scenarioName = root.ChildText("name");
    scenarioPath = root.ChildText("scenariopath");
    seatWord = root.ChildText("what_seat_or_equivalent_called");
    seatWordAbbreviation = root.ChildText("what_seat_or_equivalent_called_abbreviation");
    electionName = root.ChildText("name_of_election");
    preferences = root.ChildYesFlag("preferences");
    showSeatSwing = root.ChildYesFlag("show_seat_swing_info");
    seatFunds.transferIncrement = root.ChildDecimal("seat_funds_transfer_increment");
    seatFunds.maxTransfer = root.ChildDecimal("seat_max_funds_can_transfer");
    seatFunds.chanceCandidateUses = root.ChildDecimal("seat_funds_chance_candidate_uses");
    seatFunds.chanceIncreaseCandidateStrength = root.ChildDecimal("seat_funds_chance_increase_candidate_strength");
    cpPerCommandStrength = root.ChildWholeNumber("cp_per_command_strength");
    switches.regionalism = root.ChildSwitch("regionalism_on");
    switches.economy = root.ChildSwitch("economy_on");
    switches.spies = root.ChildSwitch("spies_on");
    switches.fogOfWar = root.ChildSwitch("fogofwar_on");
    switches.primaries = root.ChildSwitch("primaries_on");
    switches.dynamism = root.ChildSwitch("dynamism_on");
    computerDifficulty = root.ChildWholeNumber("computer_difficulty");

    const CheckedNode leader = root.Child("leader");
    politicalNames.position = leader.ChildText("position");
    politicalNames.institution = leader.ChildText("institution");
    politicalNames.appointedBy = leader.ChildText("appointed_by");
    // No suffix comes from the scenario; clearing drops any suffix left from an earlier reading.
    politicalNames.timeLabelSuffix.clear();

    currencySymbol = root.ChildText("currency_symbol");
    baseCommandPoints = root.ChildWholeNumber("base_cp");

    const CheckedNode ads = root.Child("advertising");
    advertising.maxPerPlayer = ads.ChildWholeNumber("max_per_player");
    advertising.pac = ads.ChildWholeNumber("pac");
    advertising.banDaysBeforeElection = ads.ChildWholeNumber("ban_days_before_election");
    advertising.bonusLocalizedRegion = ads.ChildWholeNumber("bonus_localized_region");
    advertising.bonusLocalizedConstituency = ads.ChildWholeNumber("bonus_localized_constituency");
    advertising.highlySuccessfulMultiple = ads.ChildWholeNumber("ads_strength_highly_successful_multiple");
    advertising.highlySuccessfulInsightBonus = ads.ChildWholeNumber("ad_highly_successful_insight_bonus");

    // Money is read as a decimal: a coefficient of 1.5 means 1.5, not 0.
    coefficients.money = root.ChildDecimal("money_coefficient");
    coefficients.fundraising = root.ChildDecimal("fundraising_coefficient");
    // Only the primaries weigh candidates of one party against each other; the weight between
    // parties may still be given without them.
    if (switches.primaries) {
        coefficients.intraParty = root.ChildDecimal("intra_party_coefficient");
        coefficients.interParty = root.ChildDecimal("inter_party_coefficient");
    } else {
        // Without primaries, the weight within a party is fixed at 1, and the weight between
        // parties may be left out, defaulting to 1.
        coefficients.intraParty = 1.0;
        coefficients.interParty = root.ChildDecimalOr("inter_party_coefficient", 1.0);
    }

    const CheckedNode economyNode = root.Child("economy");
    // The initial level is set before the targets are added.
    economy->SetLevel(economyNode.ChildWholeNumber("initial"));
    readEconomyTargets(economyNode.Child("targets"));

    // The dates are still 0 here, so this gives 1, which the players made later receive.
    setDaysPerTurn();

    const CheckedNode general = root.Child("general_election");
    // With primaries, the campaign starts at the primaries' start date. Otherwise it starts at the
    // general election's start, and then startNode and generalStartNode are the same element.
    const CheckedNode startNode = switches.primaries ? root.Child("primaries").Child("start_date")
                                                     : general.Child("start_date");
    dates.start = startNode.Date();
    const CheckedNode generalStartNode = general.Child("start_date");
    dates.generalElectionStart = generalStartNode.Date();
    const CheckedNode electionNode = general.Child("end_date");
    dates.election = electionNode.Date();
    // With primaries, both start dates are checked against the election day. Nothing here requires
    // the general start to come after the primaries' start.
    checkCampaignDates(startNode, dates.start, electionNode, dates.election);
    if (switches.primaries)
        checkCampaignDates(generalStartNode, dates.generalElectionStart, electionNode, dates.election);
    // The game clock begins at the campaign start, which is the primaries' start date when
    // primaries are on.
    dates.current = dates.start;

    polls.initialSeatError = root.ChildWholeNumber("initial_seat_polls_plus_minus");
    polls.initialNationalError = root.ChildWholeNumber("initial_national_polls_plus_minus");
    polls.seatPollingCost = root.ChildDecimal("polling_cost_seat");
    polls.nationalPollingCost = root.ChildDecimal("polling_cost_national");
    // Weekday words match in any case, so "mon" and "MON" both give 1.
    polls.weekday = root.Child("pollresults_day").KeywordOr(kWeekdays, KeywordCase::IgnoreCase, 0);
    polls.publicError = root.ChildWholeNumber("poll_public_plus_or_minus");
    polls.privateError = root.ChildWholeNumber("poll_private_plus_or_minus");
    polls.lockMargin = root.ChildWholeNumber("poll_lock_percent_difference");
    polls.edgeMargin = root.ChildWholeNumber("poll_edge_percent_difference");
    polls.tieMargin = root.ChildWholeNumber("poll_tie_percent_difference");
    polls.nationalPollCost = root.ChildDecimal("cost_for_national_poll");

    targetedDistricts.turnsToCreate = root.ChildWholeNumber("targeted_turns_to_create");
    targetedDistricts.cpsPerTurnToCreate = root.ChildWholeNumber("targeted_cps_per_turn_to_create");
    targetedDistricts.costPerTurn = root.ChildDecimal("targeted_cost_per_turn");
    groundOperations.turnsToCreate = root.ChildWholeNumber("ground_turns_to_create");
    groundOperations.cpsPerTurnToCreate = root.ChildWholeNumber("ground_cps_per_turn_to_create");
    groundOperations.costPerTurn = root.ChildDecimal("ground_cost_per_turn");
    gotvPercentagePerPoint = root.ChildDecimal("gotv_percentage_per_point");

    barnstorming.leaderLimit = root.ChildWholeNumber("times_leader_barnstorm_without_penalty");
    barnstorming.viceLeaderLimit = root.ChildWholeNumber("times_vice_leader_barnstorm_without_penalty");
    barnstorming.crusaderLimit = root.ChildWholeNumber("times_crusader_barnstorm_without_penalty");
    barnstorming.crusaderCost = root.ChildDecimal("cost_crusader_barnstorm");
    crusaders.turnsToCreate = root.ChildWholeNumber("crusader_turns_to_create");
    crusaders.cpsPerTurnToCreate = root.ChildWholeNumber("crusader_cps_per_turn_to_create");
    momentum.decayChance = root.ChildWholeNumber("chance_momentum_decay_per_day");
    momentum.forBigMo = root.ChildWholeNumber("momentum_required_for_big_mo");
    initialHeadline = root.ChildText("initial_headline");
    scandalExhaustionChance = root.ChildWholeNumber("chance_scandal_exhausts_itself_per_day");
    spies.catchChancePerDay = root.ChildDecimal("chance_spy_caught_per_day");
    spies.spinningBonus = root.ChildWholeNumber("spy_increases_spinning_percentage");
    spies.relationsCost = root.ChildWholeNumber("spy_if_caught_relations_cost");
    spies.costPerTurn = root.ChildDecimal("spy_cost_per_turn");
}

// Each child of the targets element becomes one target, appended in document order. Weight comes
// from chance and level from economy_target.
void TGameXml::readEconomyTargets(const CheckedNode& targets)
{
    for (const CheckedNode& entry : targets.Children()) {
        TEconomyTarget target;
        target.level = entry.ChildWholeNumber("economy_target");
        target.weight = entry.ChildWholeNumber("chance");
        // An unknown speed word is kept as 0: the drift never uses the speed.
        target.speed = TEconomy::EconomySpeedFromString(entry.ChildText("speed"));
        economy->AddTarget(target);
    }
}
