#include "xml/ScenarioRanges.h"

#include <algorithm>
#include <array>
#include <climits>
#include <iterator>
#include <stdexcept>
#include <string>
#include <unordered_map>

namespace {

// The kinds of range, each with the rules that bound it.

// Shares of voters, shares to qualify and chances drawn with PercentChance: a share above 100
// would hand out more voters than there are, and a chance of 100 is already certain.
constexpr FigureRange kPercentage{0, 100, "a percentage"};
// The alienated share of a party or candidate, where -1 stands for the file's universal share.
constexpr FigureRange kAlienatedShare{0, 100, "a percentage", -1, "the universal share"};
// Margins and poll errors in percentage points of a share.
constexpr FigureRange kPercentagePoints{0, 100, "a number of percentage points"};
// A party's shift of its shares in percent: -100 takes its whole share, anything below would
// turn its voters negative.
constexpr FigureRange kShareShift{-100, 100, "a change of a share in percent"};
// An ad quality's chance, which the rules cap at 100 where they use it.
constexpr FigureRange kCappedChance{0, 1000, "a percentage (above 100 counts as 100)"};
// Population and eligible voters of a seat: a count of people, summed up the unit tree.
constexpr FigureRange kPeople{0, 1e10, "a number of people"};

// Money. The rules take several amounts as whole money (budgets, transfer caps, spy costs, the
// spread of a fundraiser), and sums of a few of them must still fit 32 bits: a billion does.
constexpr FigureRange kMoney{0, 1e9, "an amount of money"};
// A party's or candidate's funds, which may start in debt: the rules play on with funds below 0.
constexpr FigureRange kFunds{-1e9, 1e9, "an amount of money"};
constexpr FigureRange kMoneyCap{0, 1e9, "an amount of money", -1, "no cap"};
// Money an event gives or takes.
constexpr FigureRange kMoneyChange{-1e9, 1e9, "an amount of money"};
// Activity costs are multiplied by the money coefficient: within both limits the product is
// still an amount of money.
constexpr FigureRange kCostBeforeCoefficient{0, 1e5, "a cost before the money coefficient"};
// The money and fundraising coefficients multiply each other and a fundraiser's points (a few
// hundred): the product of the two limits keeps a fundraiser's spread within whole money.
constexpr FigureRange kMoneyCoefficient{0, 1e4, "a coefficient of money"};
// The party coefficients multiply a percentage of voters that moves; beyond 100 every voter
// moves already.
constexpr FigureRange kVoterCoefficient{0, 100, "a coefficient of voters moved"};

// Command Points a turn grants or an action costs; a turn's total multiplies them by a
// candidate's strength and the days of the turn.
constexpr FigureRange kCommandPoints{0, 100, "a number of Command Points"};
// How long something takes or lasts, in turns or days: a campaign is far shorter.
constexpr FigureRange kDuration{0, 1000, "a number of turns or days"};
constexpr FigureRange kAdBanDays{-2, 1000,
                                 "a number of days before election day (-2: from the start, -1: never)"};
constexpr FigureRange kRunLimit{-1, 1000, "a number of turns (-1: no limit)"};
// How often a scripted event may still occur; a negative count never runs out. The count goes
// down at every firing, so it must stay far from the end of its whole-number range.
constexpr FigureRange kOccurrences{-1000, 1000, "a number of times (negative: no limit)"};
// Counts the rules repeat something for (a footsoldier's turnout roll), or compare a count of
// actions with (ads in the box, barnstorms without a penalty).
constexpr FigureRange kCount{0, 1000, "a number"};
// Ad credits, given one at a time as many times as the count says; none for 0 or less.
constexpr FigureRange kCredits{-1000, 1000, "a number of credits (0 or less: none)"};
// Candidates a party fields in the game: at most one per player, and there are at most 32.
constexpr FigureRange kCandidates{0, 32, "a number of candidates"};
constexpr FigureRange kSeats{0, 1000, "a number of seats"};
// A party's goal: a share of the national vote, or a number of seats of the whole nation.
constexpr FigureRange kGoalShare{0, 100, "a percentage", -1, "no goal"};
constexpr FigureRange kGoalSeats{0, 1e6, "a number of seats", -1, "no goal"};
// Weights of a draw (economy targets, event outcomes), summed into one whole number.
constexpr FigureRange kWeight{0, 10000, "a weight"};

// Powers of ads, activities, crusaders and bonuses to them: they are added to each other and to
// the candidates' small strengths, and 100 is far beyond what the other terms reach.
constexpr FigureRange kPower{-100, 100, "a power"};
constexpr FigureRange kEnergy{-100, 100, "a number of energy points"};
constexpr FigureRange kMomentum{-100, 100, "an amount of momentum"};
// Points added to scores: a seat's high-score bonus, a primary's profile bonus, what a position
// on an issue does for fundraising.
constexpr FigureRange kBonus{-100, 100, "a bonus"};
// A candidate's strength and fundraising in a seat, used as small multipliers.
constexpr FigureRange kLevel{0, 100, "a level"};
// Relations run from 1 to 100.
constexpr FigureRange kRelationPoints{0, 100, "a number of relation points"};
// Support points with an endorser, which endorses at 100.
constexpr FigureRange kSupportPoints{0, 100, "a number of support points"};
constexpr FigureRange kInfluencePoints{0, 1000, "a number of political influence points"};

// The candidates' campaign strengths (and corruption) on the rules' small scale: they multiply
// Command Points and money, and make chances of ten and twenty-five percent a point.
constexpr FigureRange kStrength{0, 10, "a campaign strength"};
// Personal attributes: a candidate's position on an attribute issue, whose positions run 1 to 7.
constexpr FigureRange kAttribute{1, 7, "an attribute level"};
constexpr FigureRange kAttributeBonus{-6, 6, "a change of an attribute level"};
// Issue profiles run 1 to 4, and positions 1 to 7.
constexpr FigureRange kProfileChange{-3, 3, "a change of profile (profiles run 1 to 4)"};
constexpr FigureRange kPositionDistance{0, 6, "a number of positions (positions run 1 to 7)"};
// The computer players' level chosen at set-up: 0, 1 or 2.
constexpr FigureRange kDifficulty{0, 2, "a computer level"};
// The economy's level: the rules read it on a small scale around 3 (it is added to a barnstorm's
// power less 3), so it stays within the range of a power.
constexpr FigureRange kEconomyLevel{0, 100, "an economy level"};

constexpr FigureRange kYear{-9999, 9999, "a year"};
constexpr FigureRange kClockTime{0, 2359, "a time of day (hhmm)"};
constexpr FigureRange kMapPosition{0, 10000, "a position on the map in pixels"};
// Figures that any whole number serves: colour components (only their low 8 bits count), places
// in a sort order, amounts of effects the rules ignore; and switches, on when not 0.
constexpr FigureRange kWholeNumber{INT_MIN, INT_MAX, "a whole number"};
constexpr FigureRange kSwitch{INT_MIN, INT_MAX, "a switch (on when not 0)"};

struct Row {
    const char* file;
    const char* figure;
    const FigureRange* range;
};

// Every number the readers take, switches included. Element names; "@name" for an attribute; a
// name of the reader's for an element whose own name varies. "default_on" is read by the set-up
// screens.
const Row kRows[] = {
    // The scenario settings, their advertising, economy and debates sections.
    {"scenario.xml", "seat_funds_transfer_increment", &kMoney},
    {"scenario.xml", "seat_max_funds_can_transfer", &kMoneyCap},
    {"scenario.xml", "seat_funds_chance_candidate_uses", &kPercentage},
    {"scenario.xml", "seat_funds_chance_increase_candidate_strength", &kPercentage},
    {"scenario.xml", "cp_per_command_strength", &kCommandPoints},
    {"scenario.xml", "regionalism_on", &kSwitch},
    {"scenario.xml", "economy_on", &kSwitch},
    {"scenario.xml", "spies_on", &kSwitch},
    {"scenario.xml", "fogofwar_on", &kSwitch},
    {"scenario.xml", "primaries_on", &kSwitch},
    {"scenario.xml", "dynamism_on", &kSwitch},
    {"scenario.xml", "computer_difficulty", &kDifficulty},
    {"scenario.xml", "base_cp", &kCommandPoints},
    {"scenario.xml", "max_per_player", &kCount},
    {"scenario.xml", "pac", &kSwitch},
    {"scenario.xml", "ban_days_before_election", &kAdBanDays},
    {"scenario.xml", "bonus_localized_region", &kPower},
    {"scenario.xml", "bonus_localized_constituency", &kPower},
    {"scenario.xml", "ads_strength_highly_successful_multiple", &kPercentage},
    {"scenario.xml", "ad_highly_successful_insight_bonus", &kPercentage},
    {"scenario.xml", "money_coefficient", &kMoneyCoefficient},
    {"scenario.xml", "fundraising_coefficient", &kMoneyCoefficient},
    {"scenario.xml", "intra_party_coefficient", &kVoterCoefficient},
    {"scenario.xml", "inter_party_coefficient", &kVoterCoefficient},
    {"scenario.xml", "initial", &kEconomyLevel},
    {"scenario.xml", "economy_target", &kEconomyLevel},
    {"scenario.xml", "chance", &kWeight},
    {"scenario.xml", "initial_seat_polls_plus_minus", &kPercentagePoints},
    {"scenario.xml", "initial_national_polls_plus_minus", &kPercentagePoints},
    {"scenario.xml", "polling_cost_seat", &kMoney},
    {"scenario.xml", "polling_cost_national", &kMoney},
    {"scenario.xml", "poll_public_plus_or_minus", &kPercentagePoints},
    {"scenario.xml", "poll_private_plus_or_minus", &kPercentagePoints},
    {"scenario.xml", "poll_lock_percent_difference", &kPercentagePoints},
    {"scenario.xml", "poll_edge_percent_difference", &kPercentagePoints},
    {"scenario.xml", "poll_tie_percent_difference", &kPercentagePoints},
    {"scenario.xml", "cost_for_national_poll", &kMoney},
    {"scenario.xml", "targeted_turns_to_create", &kDuration},
    {"scenario.xml", "targeted_cps_per_turn_to_create", &kCommandPoints},
    {"scenario.xml", "targeted_cost_per_turn", &kMoney},
    {"scenario.xml", "ground_turns_to_create", &kDuration},
    {"scenario.xml", "ground_cps_per_turn_to_create", &kCommandPoints},
    {"scenario.xml", "ground_cost_per_turn", &kMoney},
    {"scenario.xml", "gotv_percentage_per_point", &kPercentage},
    {"scenario.xml", "times_leader_barnstorm_without_penalty", &kCount},
    {"scenario.xml", "times_vice_leader_barnstorm_without_penalty", &kCount},
    {"scenario.xml", "times_crusader_barnstorm_without_penalty", &kCount},
    {"scenario.xml", "cost_crusader_barnstorm", &kMoney},
    {"scenario.xml", "crusader_turns_to_create", &kDuration},
    {"scenario.xml", "crusader_cps_per_turn_to_create", &kCommandPoints},
    {"scenario.xml", "chance_momentum_decay_per_day", &kPercentage},
    {"scenario.xml", "momentum_required_for_big_mo", &kMomentum},
    {"scenario.xml", "chance_scandal_exhausts_itself_per_day", &kPercentage},
    {"scenario.xml", "chance_spy_caught_per_day", &kPercentage},
    {"scenario.xml", "spy_increases_spinning_percentage", &kPercentage},
    {"scenario.xml", "spy_if_caught_relations_cost", &kRelationPoints},
    {"scenario.xml", "spy_cost_per_turn", &kMoney},
    {"scenario.xml", "energy_points", &kEnergy},
    {"scenario.xml", "percent_to_qualify", &kPercentage},

    // The candidates' and running mates' activity templates.
    {"activities.xml", "energy_points", &kEnergy},
    {"activities.xml", "command_points", &kCommandPoints},
    {"activities.xml", "cost", &kCostBeforeCoefficient},
    {"activities.xml", "base_power", &kPower},
    {"activities.xml", "attack_power_bonus", &kPower},
    {"activities.xml", "chance_national_news", &kPercentage},
    {"activities.xml", "chance_backfire", &kPercentage},
    {"activities.xml", "has_issue_focus", &kSwitch},
    {"activities.xml", "requires_location", &kSwitch},

    // Ad types, their qualities and broadcast costs.
    {"ads.xml", "universal_distribution", &kSwitch},
    {"ads.xml", "base_power", &kPower},
    {"ads.xml", "attack_backfire_chance", &kPercentage},
    {"ads.xml", "attack_power_bonus", &kPower},
    {"ads.xml", "max_turns_can_run", &kRunLimit},
    {"ads.xml", "broadcast_cost_default", &kMoney},
    {"ads.xml", "broadcast_cost_universal_political_unit", &kMoney},
    {"ads.xml", "budget", &kMoney},
    {"ads.xml", "turns_to_make", &kDuration},
    {"ads.xml", "chance_highly_successful", &kCappedChance},
    {"ads.xml", "@cost", &kMoney},

    // Endorsers and the units they affect.
    {"endorsers.xml", "pp_effect", &kSupportPoints},
    {"endorsers.xml", "monetary_bonus", &kMoney},
    {"endorsers.xml", "momentum", &kMomentum},
    {"endorsers.xml", "footsoldiers", &kCount},
    {"endorsers.xml", "@chance", &kPercentage},

    // Scripted events and their outcomes. A momentum change is used as the chance of the
    // outcome's standing changes; an effect's amount is read by the kind of the effect.
    {"events.xml", "@on", &kSwitch},
    {"events.xml", "times_can_occur", &kOccurrences},
    {"events.xml", "will_occur", &kSwitch},
    {"events.xml", "chance_occurs", &kPercentage},
    {"events.xml", "chance", &kWeight},
    {"events.xml", "profile_change", &kProfileChange},
    {"events.xml", "chance_issue_center_moves", &kPercentage},
    {"events.xml", "distance_issue_center_moves", &kPositionDistance},
    {"events.xml", "momentum_change", &kPercentage},
    {"events.xml", "momentum effect", &kMomentum},
    {"events.xml", "financial effect", &kMoneyChange},
    {"events.xml", "other effect", &kWholeNumber},

    // Issues and their positions.
    {"issues.xml", "scandals_apply", &kSwitch},
    {"issues.xml", "local_issue", &kSwitch},
    {"issues.xml", "fundraising", &kBonus},

    // Parties, their candidates and crusaders.
    {"parties.xml", "leaders_selected", &kCandidates},
    {"parties.xml", "default_on", &kSwitch},
    {"parties.xml", "incumbent", &kSwitch},
    {"parties.xml", "funds", &kFunds},
    {"parties.xml", "generalelection_block_grant", &kMoney},
    {"parties.xml", "@red", &kWholeNumber},
    {"parties.xml", "@green", &kWholeNumber},
    {"parties.xml", "@blue", &kWholeNumber},
    {"parties.xml", "seats_display_position", &kWholeNumber},
    {"parties.xml", "starting_funds", &kFunds},
    {"parties.xml", "strategic_strength", &kStrength},
    {"parties.xml", "command_strength", &kStrength},
    {"parties.xml", "ads_strength", &kStrength},
    {"parties.xml", "spin_strength", &kStrength},
    {"parties.xml", "fundraising_strength", &kStrength},
    {"parties.xml", "research_strength", &kStrength},
    {"parties.xml", "polling_strength", &kStrength},
    {"parties.xml", "ground_strength", &kStrength},
    {"parties.xml", "corruption", &kStrength},
    {"parties.xml", "leadership", &kAttribute},
    {"parties.xml", "integrity", &kAttribute},
    {"parties.xml", "experience", &kAttribute},
    {"parties.xml", "issue_familiarity", &kAttribute},
    {"parties.xml", "charisma", &kAttribute},
    {"parties.xml", "stamina", &kAttribute},
    {"parties.xml", "debating", &kAttribute},
    {"parties.xml", "debating_bonus_alt", &kAttributeBonus},
    {"parties.xml", "political_points_cost", &kInfluencePoints},
    {"parties.xml", "turns_to_make", &kDuration},
    {"parties.xml", "base_power", &kPower},
    {"parties.xml", "last_for_days", &kDuration},
    {"parties.xml", "percentage bonus", &kPercentage},
    {"parties.xml", "political_influence_points", &kInfluencePoints},
    {"parties.xml", "credits", &kCredits},
    {"parties.xml", "majority_government", &kSwitch},
    {"parties.xml", "minority_government", &kSwitch},
    {"parties.xml", "official_opposition", &kSwitch},
    {"parties.xml", "percentage", &kGoalShare},
    {"parties.xml", "seats", &kGoalSeats},

    // Starting shares of the seats' voters.
    {"percentages.xml", "universal_alienated", &kPercentage},
    {"percentages.xml", "relative_percentage", &kShareShift},
    {"percentages.xml", "starting_percentage", &kPercentage},
    {"percentages.xml", "committed", &kPercentage},
    {"percentages.xml", "undecided", &kPercentage},
    {"percentages.xml", "leaning", &kPercentage},
    {"percentages.xml", "alienated", &kAlienatedShare},

    // The unit tree, the units' elections and ballots.
    {"political_units.xml", "population", &kPeople},
    {"political_units.xml", "eligible_voters", &kPeople},
    {"political_units.xml", "year_of_entry", &kYear},
    {"political_units.xml", "poll_close_time", &kClockTime},
    {"political_units.xml", "x", &kMapPosition},
    {"political_units.xml", "y", &kMapPosition},
    {"political_units.xml", "@strength", &kLevel},
    {"political_units.xml", "@fundraising", &kLevel},
    {"political_units.xml", "@initial_funds", &kMoney},
    {"political_units.xml", "@highscore_bonus", &kBonus},
    {"political_units.xml", "number", &kSeats},
    {"political_units.xml", "cut_off", &kPercentage},
    {"political_units.xml", "profile_bonus", &kBonus},

    // The kinds of offer the candidates may make each other.
    {"relations.xml", "coalition_offers", &kSwitch},
    {"relations.xml", "endorsement_offers", &kSwitch},
    {"relations.xml", "non_aggression_offers", &kSwitch},
    {"relations.xml", "viceleader_offers", &kSwitch},

    // The share of an eliminated party's voters that passes to another.
    {"preference_voting.xml", "@percentage", &kPercentage},
};

// The scenario documents, as the table names them.
constexpr std::string_view kScenarioFiles[] = {
    "scenario.xml", "activities.xml", "ads.xml",       "endorsers.xml",       "events.xml",     "issues.xml",
    "parties.xml",  "percentages.xml", "political_units.xml", "relations.xml", "preference_voting.xml",
};
constexpr size_t kFileCount = std::size(kScenarioFiles);

char asciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool sameIgnoringCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return asciiLower(x) == asciiLower(y); });
}

// The index of the scenario document a file holds, or kFileCount for another file. The readers
// ask for one document's figures many times in a row, so the last answer is kept.
size_t fileIndexOf(std::string_view fileName)
{
    thread_local std::string lastName;
    thread_local size_t lastIndex = kFileCount;
    thread_local bool known = false;
    if (known && fileName == lastName)
        return lastIndex;
    const size_t slash = fileName.find_last_of("/\\");
    const std::string_view file = slash == std::string_view::npos ? fileName : fileName.substr(slash + 1);
    size_t index = 0;
    while (index < kFileCount && !sameIgnoringCase(file, kScenarioFiles[index]))
        ++index;
    lastName.assign(fileName);
    lastIndex = index;
    known = true;
    return index;
}

using FileFigures = std::unordered_map<std::string_view, const FigureRange*>;

// The table by file, then by figure; built once. The keys are the table's own literals, so a
// lookup copies nothing: the readers ask for every number of a large scenario.
const std::array<FileFigures, kFileCount>& figuresByFile()
{
    static const std::array<FileFigures, kFileCount> files = [] {
        std::array<FileFigures, kFileCount> byFile;
        for (const Row& row : kRows) {
            const auto file = std::find_if(std::begin(kScenarioFiles), std::end(kScenarioFiles),
                                           [&row](std::string_view name) { return name == row.file; });
            if (file == std::end(kScenarioFiles))
                throw std::logic_error(std::string("the range table names no scenario document ") + row.file);
            byFile[static_cast<size_t>(file - std::begin(kScenarioFiles))].emplace(row.figure, row.range);
        }
        return byFile;
    }();
    return files;
}

}  // namespace

const FigureRange* FindFigureRange(std::string_view fileName, std::string_view figure)
{
    const size_t index = fileIndexOf(fileName);
    if (index == kFileCount)
        return nullptr;
    const FileFigures& figures = figuresByFile()[index];
    const auto found = figures.find(figure);
    if (found == figures.end())
        throw std::logic_error("no range is given for the figure '" + std::string(figure) + "' of " +
                               std::string(kScenarioFiles[index]));
    return found->second;
}
