/*
 * Plays seeded computer campaigns of one scenario and turns them into a table with one column per
 * party. PlayCampaigns first lists the parties that take part by default. For each run it builds a
 * new game whose idle human party rotates, seeds the random source and starts the game. It then
 * installs a turn-step observer that hands every step name to a Tracker. The Tracker keeps, for
 * each party, the funds and ledger spending it last saw: at each step boundary, the change in
 * funds that the spending does not explain is credited as income to a route chosen by the step
 * that just ran. FormatReport averages only the campaigns the computer played and prints them as
 * aligned text or as CSV.
 */
#include "BalanceReport.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <memory>
#include <stdexcept>

#include "data/units/ElectionEvent.h"
#include "data/Economy.h"
#include "data/units/HQ.h"
#include "data/Leader.h"
#include "data/Party.h"
#include "data/Player.h"
#include "data/units/PoliticalUnit.h"
#include "data/units/Seats.h"
#include "game/GameXml.h"
#include "util/Chance.h"
#include "util/LineRecord.h"
#include "util/Numbers.h"
#include "util/Paths.h"
#include "xml/GameSetup.h"
#include "xml/ScenarioData.h"
#include "xml/XmlDom.h"

namespace balance {

namespace {

// A campaign that falls below 0 before the last fortnight has run out of money early.
constexpr int kLastFortnight = 14;
// A campaign lasts about 70 one-day turns; this bounds a game that stops handing play back.
constexpr int kMaxTurns = 1000;

// The fixed tail that ParseUnusedCommandPointIncome matches; its leading space separates it from
// the amount.
const char* const kUnusedCpIncome = " in fundraising from unused CPs.";

// Route enumerators map to indexes 0 to Count-1 of CampaignFigures::raised.
constexpr int routeIndex(Route route) { return static_cast<int>(route); }

// The scenario's documents with the set-up screens' choices: every party that takes part by
// default plays, the idle one as the human and the others as the computer, each with its first
// candidate.
std::unique_ptr<TScenarioData> loadForNewGame(const Options& options, const std::string& idleParty)
{
    auto data = std::make_unique<TScenarioData>(options.scenarioFolder);
    // The second argument is the name of the folder that holds the folder GetFolder reports.
    TSetupCounts counts =
        LoadSetupDefaults(*data, std::filesystem::path(data->GetFolder()).parent_path().filename().string());
    const TXmlNode* parties = data->PartiesRoot();
    for (int p = 0; p < parties->GetChildCount(); ++p) {
        const TXmlNode* party = parties->GetChild(p);
        // Parties that are off by default stay off and get no candidate.
        if (GetPartyStatus(*party) == "off")
            continue;
        const std::string wanted = party->GetAttributeByName("id")->value == idleParty ? "human" : "computer";
        // Each click steps the party to its next status. At most three clicks are made, so a
        // status the cycle never reaches leaves the party wherever the third click put it.
        for (int click = 0; click < 3 && GetPartyStatus(*party) != wanted; ++click)
            CyclePartyStatus(*data, p, counts);
    }
    // Spies are on, fog of war is off, and the computer plays at the difficulty from the options.
    TGameOptions gameOptions;
    gameOptions.spiesOn = true;
    gameOptions.fogOfWarOn = false;
    gameOptions.computerDifficulty = options.difficulty;
    WriteGameOptions(*data, gameOptions);
    // This runs over the statuses as they stand after all the cycling, and gives each party still
    // playing candidate index 0.
    for (int p = 0; p < parties->GetChildCount(); ++p)
        if (GetPartyStatus(*parties->GetChild(p)) != "off")
            WriteLeaderChoice(*data, p, 0);
    return data;
}

// The parties that take part by default, in the document's order.
std::vector<PartyInfo> partiesTakingPart(const Options& options)
{
    // A separate load that only reads the default statuses; nothing in it is played.
    TScenarioData data(options.scenarioFolder);
    LoadSetupDefaults(data, "balance");
    std::vector<PartyInfo> parties;
    const TXmlNode* root = data.PartiesRoot();
    // A missing parties root gives an empty list, which PlayCampaigns rejects with an error.
    for (int p = 0; root && p < root->GetChildCount(); ++p) {
        const TXmlNode* party = root->GetChild(p);
        if (GetPartyStatus(*party) == "off")
            continue;
        const TXmlNode* name = party->GetChildByName("name");
        const TXmlNode* abbreviation = party->GetChildByName("abbreviation");
        // A missing name or abbreviation gives empty text; the id attribute is read without a
        // check.
        parties.push_back({party->GetAttributeByName("id")->value, name ? name->GetText() : "",
                           abbreviation ? abbreviation->GetText() : ""});
    }
    return parties;
}

std::string partyOf(const TPlayer* player)
{
    // Any missing link gives an empty string, which every caller treats as a player with no
    // campaign.
    return player && player->leader && player->leader->party ? player->leader->party->id : std::string();
}

// Follows one campaign through the steps of its turns: every step's change of a campaign's funds
// that its ledger does not account for is money raised, credited to the route that step is.
class Tracker {
public:
    // Only players with a party get a campaign here. A player whose type is 1 counts as the
    // computer, and a leader who may not fundraise counts as on the block grant. The starting
    // funds also seed lowest and highest. The state's spending starts at the current ledger total,
    // so entries already present are never mistaken for income.
    Tracker(TGameXml& game, RunFigures& run) : game_(game), run_(run)
    {
        for (int i = 0; i < game.getPlayerCount(); ++i) {
            TPlayer* player = game.getPlayer(i);
            const std::string party = partyOf(player);
            if (party.empty())
                continue;
            CampaignFigures& campaign = run.campaigns[party];
            campaign.computer = player->type == 1;
            campaign.onBlockGrant = !player->leader->mayFundraise;
            campaign.start = campaign.lowest = campaign.highest = player->leader->funds;
            State& state = states_[party];
            state.funds = player->leader->funds;
            state.spent = ledgerSpent(*player);
        }
        // The economy's start and end both begin at the current level, so a run in which it never
        // moves reports its start as its end.
        if (const TEconomy* economy = game.getEconomy())
            run.economyStart = run.economyEnd = economy->getLevel();
    }

    // Called before every step: settles the step that has just run, then prepares this one.
    bool beforeStep(const std::string& name)
    {
        // step_ still names the previous step here, so settle credits that step's changes before
        // this step's preparation runs.
        settle();
        // The ledger is archived before this step runs, so its entries reach campaign.spent and
        // state.archived before the clear. archived plus the new ledger then continues the old
        // total, and no false income appears.
        if (name == "clearFinanceLedgers")
            archiveLedgers();
        // messageMark records how many turn messages existed before fundraising, so credit reads
        // only the ones this step adds.
        if (name == "runFundraisingSteps")
            for (const auto& [player, party] : players())
                states_[party].messageMark = player->turnMessages.size();
        // Counted before the date moves, so this is the funds at the end of a day while more than
        // 14 days remain.
        if (name == "advanceDate" && game_.getDaysToElection() > kLastFortnight)
            for (const auto& [player, party] : players())
                if (player->leader->funds < 0.0)
                    ++run_.campaigns[party].daysOutOfMoneyEarly;
        // The level is taken before the economy step runs; settle compares it with the level after
        // the step.
        if (name == "applyEconomyChange" && game_.getEconomy())
            economyBefore_ = game_.getEconomy()->getLevel();
        step_ = name;
        // Always true; the observer lambda passes this value back to the game.
        return true;
    }

    // After the last turn: the last step, the turn's ledgers and the results.
    void finish()
    {
        // Settles the final step, then archives the last turn's ledgers, which no clear step has
        // moved.
        settle();
        archiveLedgers();
        // A campaign that left the race keeps the funds it was last seen with.
        for (const auto& [party, state] : states_)
            run_.campaigns[party].final = state.funds;
        const TPoliticalUnit* nation = game_.getRootUnit();
        // Seats come from the root unit's election event, looked up with nullptr. Any missing link
        // gives 0 seats for every party and 0 in all.
        const TElectionEvent* election = nation ? nation->GetElectionEventForParty(nullptr) : nullptr;
        const TSeats* seats = election ? election->seats : nullptr;
        run_.totalSeats = seats ? seats->numberOfSeats : 0;
        for (const auto& [player, party] : players())
            run_.campaigns[party].seats = seats ? seats->GetSeats(player->leader) : 0;
        if (const TEconomy* economy = game_.getEconomy())
            run_.economyEnd = economy->getLevel();
    }

private:
    // What settle saw at the end of the last step: funds held, spending counted, and spending
    // already moved out of the ledger.
    struct State {
        double funds = 0.0;
        double spent = 0.0;
        // Spending already moved out of the ledger.
        double archived = 0.0;
        size_t messageMark = 0;
    };

    // The players still in the game with a candidate, and their party ids.
    std::vector<std::pair<TPlayer*, std::string>> players() const
    {
        std::vector<std::pair<TPlayer*, std::string>> list;
        for (int i = 0; i < game_.getPlayerCount(); ++i) {
            TPlayer* player = game_.getPlayer(i);
            const std::string party = partyOf(player);
            if (!party.empty() && states_.count(party))
                list.emplace_back(player, party);
        }
        return list;
    }

    // Sums the negated amounts after the last '=' of each line, skipping lines without one or
    // without a number. For example, a line ending "=-1200" adds 1200 of spending.
    static double ledgerSpent(const TPlayer& player)
    {
        double spent = 0.0;
        for (const std::string& line : player.financeLedger) {
            double amount = 0.0;
            const size_t mark = line.rfind('=');
            if (mark != std::string::npos && ParseDecimal(line.substr(mark + 1), amount))
                spent -= amount;
        }
        return spent;
    }

    // Adds each line's spending under the category written before the last '=', and moves the
    // ledger total into archived. It is called just before clearFinanceLedgers runs and once in
    // finish.
    void archiveLedgers()
    {
        for (const auto& [player, party] : players()) {
            State& state = states_[party];
            CampaignFigures& campaign = run_.campaigns[party];
            for (const std::string& line : player->financeLedger) {
                double amount = 0.0;
                const size_t mark = line.rfind('=');
                if (mark == std::string::npos || !ParseDecimal(line.substr(mark + 1), amount))
                    continue;
                campaign.spent[line.substr(0, mark)] -= amount;
            }
            state.archived += ledgerSpent(*player);
        }
    }

    void settle()
    {
        if (step_.empty())
            return;
        // Worked example: funds go from 1000 to 900 while spending rises from 0 to 300. Income is
        // (900-1000)+(300-0)=200 raised during the step just run.
        for (const auto& [player, party] : players()) {
            State& state = states_[party];
            CampaignFigures& campaign = run_.campaigns[party];
            const double funds = player->leader->funds;
            const double spent = state.archived + ledgerSpent(*player);
            const double income = (funds - state.funds) + (spent - state.spent);
            // The tolerance keeps floating-point noise from being credited.
            if (std::fabs(income) > 1e-9)
                credit(*player, state, campaign, income);
            state.funds = funds;
            state.spent = spent;
            // Lowest and highest are taken after every step, so a dip inside a day is recorded.
            campaign.lowest = std::min(campaign.lowest, funds);
            campaign.highest = std::max(campaign.highest, funds);
        }
        // Command Points are counted once the computer's decisions for the day are made.
        if (step_ == "aiTurn")
            countCommandPoints();
        // A move counts whenever the economy step changes the level, so one run can have several
        // moves.
        if (step_ == "applyEconomyChange" && game_.getEconomy() && game_.getEconomy()->getLevel() != economyBefore_)
            ++run_.economyMoves;
    }

    // The route is chosen by the name of the step that produced the income.
    void credit(const TPlayer& player, const State& state, CampaignFigures& campaign, double income)
    {
        if (step_ == "runFundraisingSteps") {
            // Both kinds of daily fundraising happen in this one step; the unused points' share
            // is the amount its turn message reports (a line before the mark may be replaced).
            double unused = 0.0;
            // For example, a mark of 5 scans from message index 4.
            const size_t from = state.messageMark > 0 ? state.messageMark - 1 : 0;
            for (size_t i = from; i < player.turnMessages.size(); ++i) {
                double amount = 0.0;
                if (ParseUnusedCommandPointIncome(player.turnMessages[i], amount))
                    unused += amount;
            }
            // The unused points' share is capped at the income. For example, income 300 with
            // messages reporting 500 gives 300 to unused points and 0 to background.
            unused = std::min(unused, income);
            campaign.raised[routeIndex(Route::UnusedCommandPoints)] += unused;
            campaign.raised[routeIndex(Route::Background)] += income - unused;
        } else if (step_ == "carryOutLeaderActivities") {
            campaign.raised[routeIndex(Route::LeaderFundraisers)] += income;
        } else if (step_ == "checkConventions") {
            campaign.raised[routeIndex(Route::Convention)] += income;
        } else {
            campaign.raised[routeIndex(Route::Other)] += income;
        }
    }

    // The day's Command Points of each computer campaign once its decisions are made, by the
    // kinds of the turn summary's "CP usage:" list.
    void countCommandPoints()
    {
        // Players who are not the computer, who have withdrawn or who have no HQ are skipped.
        for (const auto& [player, party] : players()) {
            const HQ* hq = player->GetHQ();
            if (player->type != 1 || player->withdrawn || !hq)
                continue;
            CampaignFigures& campaign = run_.campaigns[party];
            StringList lines;
            game_.writeCPUsageSummary(player, lines);
            double listed = 0.0;
            for (const std::string& line : lines) {
                // A summary line gives its points after the last ": " and its kind before " (" or
                // the colon, whichever comes first. For example, "Ads (3 regions): 4" adds 4
                // points to "Ads".
                const size_t colon = line.rfind(": ");
                double points = 0.0;
                if (colon == std::string::npos || !ParseDecimal(line.substr(colon + 2), points))
                    continue;
                const size_t open = line.find(" (");
                campaign.commandPoints[line.substr(0, std::min(open, colon))] += points;
                listed += points;
            }
            // Points used but not listed go to one remainder kind, and points never used go to
            // "Unused".
            if (hq->used > listed)
                campaign.commandPoints["Watchlist and other"] += hq->used - listed;
            if (hq->total > hq->used)
                campaign.commandPoints["Unused"] += hq->total - hq->used;
        }
    }

    TGameXml& game_;
    RunFigures& run_;
    std::map<std::string, State> states_;
    std::string step_;
    int economyBefore_ = 0;
};

// ---- The table ----

struct Row {
    std::string label;
    std::vector<std::string> cells;
};

std::string money(double value, bool csv)
{
    // CSV gets a plain rounded integer; text gets FormatNumber's grouping with no decimals.
    return csv ? std::to_string(std::llround(value)) : FormatNumber(std::round(value), 0);
}

std::string decimal(double value, int decimals, bool csv)
{
    // For CSV, the thousands separator is stripped so a number stays one field.
    const std::string text = FormatNumber(value, decimals);
    if (!csv)
        return text;
    std::string plain;
    for (char c : text)
        if (c != kThousandsSeparator)
            plain.push_back(c);
    return plain;
}

double mean(const std::vector<double>& values)
{
    // An empty list averages to 0.
    if (values.empty())
        return 0.0;
    double sum = 0.0;
    for (double value : values)
        sum += value;
    return sum / static_cast<double>(values.size());
}

// The sample standard deviation, dividing by n-1. For example, 2 and 4 give sqrt(2/1), about 1.41.
// Fewer than two values give 0.
double spread(const std::vector<double>& values)
{
    if (values.size() < 2)
        return 0.0;
    const double centre = mean(values);
    double sum = 0.0;
    for (double value : values)
        sum += (value - centre) * (value - centre);
    return std::sqrt(sum / static_cast<double>(values.size() - 1));
}

// The ledger's categories in the order a scenario author reads them; others follow by name.
const char* const kCategoryOrder[] = {"Ads - Create", "Ads - Run", "Polling", "Targeted Districts",
                                      "Ground Ops - Create", "Ground Ops", "Spies", "Transfer Funds",
                                      "Crusaders", "miscellaneous"};

// The share groups of spending.
std::string groupOf(const std::string& category)
{
    // rfind with position 0 tests for a prefix, so "Ads - Create" and "Ads - Run" are both ads,
    // and "Ground Ops - Create" is organisation. Any unlisted category is "other".
    if (category.rfind("Ads", 0) == 0)
        return "ads";
    if (category == "Polling")
        return "polling";
    if (category == "Targeted Districts" || category.rfind("Ground Ops", 0) == 0)
        return "organisation";
    if (category == "Spies")
        return "spies";
    if (category == "Transfer Funds")
        return "seat funds";
    return "other";
}

// The order of the share rows; the names match the strings groupOf returns.
const char* const kGroups[] = {"ads", "polling", "organisation", "spies", "seat funds", "other"};

// A field is quoted only when it holds a comma or a quote, and inner quotes are doubled. For
// example, a"b,c becomes "a""b,c".
std::string csvField(const std::string& text)
{
    if (text.find_first_of(",\"") == std::string::npos)
        return text;
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"')
            quoted.push_back('"');
        quoted.push_back(c);
    }
    return quoted + "\"";
}

}  // namespace

bool ParseUnusedCommandPointIncome(const std::string& line, double& amount)
{
    const std::string tail = kUnusedCpIncome;
    // The line must be strictly longer than the tail, so the tail alone is rejected.
    if (line.size() <= tail.size() || line.compare(line.size() - tail.size(), tail.size(), tail) != 0)
        return false;
    // The amount is the last word before the tail: digits grouped by commas.
    const std::string head = line.substr(0, line.size() - tail.size());
    const size_t start = head.find_last_of(' ');
    // For example, "$ 1,234 in fundraising from unused CPs." leaves head "$ 1,234", word "1,234"
    // and amount 1234. A sign, a decimal point or an empty word makes the parse fail.
    const std::string number = start == std::string::npos ? head : head.substr(start + 1);
    std::string digits;
    for (char c : number) {
        if (c == kThousandsSeparator)
            continue;
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
        digits.push_back(c);
    }
    if (digits.empty())
        return false;
    amount = std::stod(digits);
    return true;
}

Report PlayCampaigns(const Options& options)
{
    if (options.runs < 1)
        throw std::invalid_argument("the number of runs must be at least 1");
    // The program's own pictures (map flags) lie in the program folder that holds the scenario.
    const std::filesystem::path folder = std::filesystem::absolute(options.scenarioFolder).lexically_normal();
    // If the path ends in a separator, its filename is empty, so the parent is taken first. For
    // example, "/p/game/scenarios/x" gives the program folder "/p/game".
    const std::filesystem::path programFolder = (folder.has_filename() ? folder : folder.parent_path()).parent_path().parent_path();
    SetProgramFolder(programFolder.string());

    Report report;
    report.options = options;
    report.parties = partiesTakingPart(options);
    if (report.parties.empty())
        throw std::runtime_error(options.scenarioFolder + "/parties.xml: no party takes part by default");

    for (int r = 0; r < options.runs; ++r) {
        RunFigures run;
        // The idle party rotates. For example, with 3 parties, run 4 idles party index 1.
        run.idleParty = report.parties[static_cast<size_t>(r) % report.parties.size()].id;
        const auto data = loadForNewGame(options, run.idleParty);
        // Each run has its own seed, seed+r, so runs differ from one another but repeat exactly
        // across invocations.
        StartRandomAt(options.seed + static_cast<uint64_t>(r));
        TGameXml game(data.get(), false);
        game.startGame();
        report.scenarioName = game.scenarioName;
        report.currency = game.getCurrencySymbol();
        // Built after startGame, so the starting funds are those the game begins with.
        Tracker tracker(game, run);
        game.setTurnStepObserver([&tracker](const char*, const char* name) { return tracker.beforeStep(name); });
        game.nextPlayer();
        // Play stops when the election day has passed, no player is current, or 1000 turns have
        // run.
        for (int turns = 0; game.getDaysToElection() >= 0 && game.getCurrentPlayer() && turns < kMaxTurns; ++turns)
            game.nextPlayer();
        // The observer holds tracker by reference, so it is removed before the tracker reads its
        // last figures and goes out of scope.
        game.setTurnStepObserver(nullptr);
        tracker.finish();
        report.runs.push_back(std::move(run));
    }
    return report;
}

std::string FormatReport(const Report& report, bool csv)
{
    const size_t partyCount = report.parties.size();
    // Each party's campaigns that the computer played.
    std::vector<std::vector<const CampaignFigures*>> played(partyCount);
    std::vector<int> totalSeats;
    for (const RunFigures& run : report.runs) {
        totalSeats.push_back(run.totalSeats);
        for (size_t p = 0; p < partyCount; ++p) {
            const auto found = run.campaigns.find(report.parties[p].id);
            if (found != run.campaigns.end() && found->second.computer)
                played[p].push_back(&found->second);
        }
    }

    std::vector<Row> rows;
    auto addRow = [&](const std::string& label, const auto& cellOf) {
        Row row{label, {}};
        for (size_t p = 0; p < partyCount; ++p)
            row.cells.push_back(played[p].empty() ? "-" : cellOf(played[p]));
        rows.push_back(std::move(row));
    };
    auto averageOf = [](const std::vector<const CampaignFigures*>& list, const auto& figure) {
        std::vector<double> values;
        for (const CampaignFigures* campaign : list)
            values.push_back(figure(*campaign));
        return mean(values);
    };
    auto moneyRow = [&](const std::string& label, const auto& figure) {
        addRow(label, [&](const auto& list) { return money(averageOf(list, figure), csv); });
    };
    auto ratioRow = [&](const std::string& label, const auto& figure) {
        addRow(label, [&](const auto& list) { return decimal(averageOf(list, figure), 2, csv); });
    };

    const auto raisedInAll = [](const CampaignFigures& c) {
        double sum = 0.0;
        for (double value : c.raised)
            sum += value;
        return sum;
    };
    const auto spentInAll = [](const CampaignFigures& c) {
        double sum = 0.0;
        for (const auto& [category, value] : c.spent)
            sum += value;
        return sum;
    };
    // A start of 0 or less gives a ratio of 0 rather than a division.
    const auto perStart = [](double value, const CampaignFigures& c) { return c.start > 0.0 ? value / c.start : 0.0; };

    addRow("Runs played by the computer", [](const auto& list) { return std::to_string(list.size()); });
    addRow("Runs on the block grant", [](const auto& list) {
        return std::to_string(std::count_if(list.begin(), list.end(), [](const auto* c) { return c->onBlockGrant; }));
    });
    moneyRow("Money at start", [](const CampaignFigures& c) { return c.start; });

    // The order here is the order of the raised rows.
    const std::pair<Route, const char*> routes[] = {{Route::Background, "Raised: background fundraising"},
                                                    {Route::UnusedCommandPoints, "Raised: unused Command Points"},
                                                    {Route::LeaderFundraisers, "Raised: leader's fundraisers"},
                                                    {Route::Convention, "Raised: grant or party funds at convention"},
                                                    {Route::Other, "Raised: endorsers, events, other"}};
    for (const auto& [route, label] : routes)
        moneyRow(label, [route = route](const CampaignFigures& c) { return c.raised[routeIndex(route)]; });
    moneyRow("Raised in all", raisedInAll);
    // A campaign on the block grant may not fundraise: the grant it starts with is what it raised.
    ratioRow("Raised / money at start (a grant counts as raised)", [&](const CampaignFigures& c) {
        // For example, a block-grant campaign that starts with 5000 and raises nothing scores
        // 1.00.
        return perStart(raisedInAll(c) + (c.onBlockGrant ? c.start : 0.0), c);
    });

    // Known categories come first in the fixed order; any other follows in the order first met
    // across campaigns.
    std::vector<std::string> categories;
    for (const char* category : kCategoryOrder)
        categories.emplace_back(category);
    for (const auto& list : played)
        for (const CampaignFigures* campaign : list)
            for (const auto& [category, value] : campaign->spent)
                if (std::find(categories.begin(), categories.end(), category) == categories.end())
                    categories.push_back(category);
    for (const std::string& category : categories)
        moneyRow("Spent: " + category, [category](const CampaignFigures& c) {
            const auto found = c.spent.find(category);
            return found == c.spent.end() ? 0.0 : found->second;
        });
    moneyRow("Spent in all", spentInAll);
    for (const char* group : kGroups)
        addRow(std::string("Share of spending: ") + group + " (%)", [&](const auto& list) {
            // Shares pool the money of all the party's campaigns rather than averaging each
            // campaign's share. All 0 gives 0%.
            double inGroup = 0.0, all = 0.0;
            for (const CampaignFigures* campaign : list)
                for (const auto& [category, value] : campaign->spent) {
                    all += value;
                    if (groupOf(category) == group)
                        inGroup += value;
                }
            return decimal(all > 0.0 ? 100.0 * inGroup / all : 0.0, 1, csv);
        });

    moneyRow("Lowest funds held", [](const CampaignFigures& c) { return c.lowest; });
    moneyRow("Highest funds held", [](const CampaignFigures& c) { return c.highest; });
    ratioRow("Highest / money at start", [&](const CampaignFigures& c) { return perStart(c.highest, c); });
    moneyRow("Funds on election day", [](const CampaignFigures& c) { return c.final; });
    addRow("Runs out of money before the last fortnight", [](const auto& list) {
        return std::to_string(std::count_if(list.begin(), list.end(), [](const auto* c) { return c->daysOutOfMoneyEarly > 0; }));
    });
    ratioRow("Days out of money before the last fortnight",
             [](const CampaignFigures& c) { return static_cast<double>(c.daysOutOfMoneyEarly); });

    std::vector<std::string> kinds;
    for (const auto& list : played)
        for (const CampaignFigures* campaign : list)
            for (const auto& [kind, value] : campaign->commandPoints)
                if (kind != "Unused" && std::find(kinds.begin(), kinds.end(), kind) == kinds.end())
                    kinds.push_back(kind);
    // Kinds are sorted by name, with "Unused" placed last.
    std::sort(kinds.begin(), kinds.end());
    kinds.emplace_back("Unused");
    for (const std::string& kind : kinds)
        addRow("Command Points: " + kind, [&](const auto& list) {
            return decimal(averageOf(list, [&kind](const CampaignFigures& c) {
                               const auto found = c.commandPoints.find(kind);
                               return found == c.commandPoints.end() ? 0.0 : found->second;
                           }),
                           0, csv);
        });

    const auto seatsOf = [](const CampaignFigures& c) { return static_cast<double>(c.seats); };
    ratioRow("Seats won (mean)", seatsOf);
    addRow("Seats won (lowest - highest)", [&](const auto& list) {
        // The list is never empty here, because addRow prints "-" instead.
        int low = list.front()->seats, high = low;
        for (const CampaignFigures* campaign : list) {
            low = std::min(low, campaign->seats);
            high = std::max(high, campaign->seats);
        }
        // CSV writes the range as "a to b"; text writes "a - b".
        return std::to_string(low) + (csv ? " to " : " - ") + std::to_string(high);
    });
    addRow("Seats won (standard deviation)", [&](const auto& list) {
        std::vector<double> values;
        for (const CampaignFigures* campaign : list)
            values.push_back(campaign->seats);
        return decimal(spread(values), 1, csv);
    });
    addRow("Runs with seats", [](const auto& list) {
        return std::to_string(std::count_if(list.begin(), list.end(), [](const auto* c) { return c->seats > 0; }));
    });
    // The largest seat total of any run. A majority needs strictly more than half: of 101 seats,
    // 51 are needed, since 102 > 101.
    const int seatsInAll = totalSeats.empty() ? 0 : *std::max_element(totalSeats.begin(), totalSeats.end());
    addRow("Runs with a majority", [&](const auto& list) {
        return std::to_string(std::count_if(list.begin(), list.end(), [&](const auto* c) { return 2 * c->seats > seatsInAll; }));
    });

    int runsMoved = 0, moves = 0;
    // Without runs, the economy figures all stay at 0; otherwise the start comes from the first
    // run.
    int lowestEnd = report.runs.empty() ? 0 : report.runs.front().economyEnd, highestEnd = lowestEnd;
    for (const RunFigures& run : report.runs) {
        runsMoved += run.economyMoves > 0 ? 1 : 0;
        moves += run.economyMoves;
        lowestEnd = std::min(lowestEnd, run.economyEnd);
        highestEnd = std::max(highestEnd, run.economyEnd);
    }
    const int economyStart = report.runs.empty() ? 0 : report.runs.front().economyStart;
    const std::string runs = std::to_string(report.runs.size());

    std::string out;
    // CSV: a header of party abbreviations, one line per row, a blank line, then figure-value
    // pairs.
    if (csv) {
        out += "figure";
        for (const PartyInfo& party : report.parties)
            out += "," + csvField(party.abbreviation);
        out += "\n";
        for (const Row& row : rows) {
            out += csvField(row.label);
            for (const std::string& cell : row.cells)
                out += "," + csvField(cell);
            out += "\n";
        }
        out += "\nfigure,value\n";
        out += "runs," + runs + "\n";
        out += "seed," + std::to_string(report.options.seed) + "\n";
        out += "computer difficulty," + std::to_string(report.options.difficulty) + "\n";
        out += "seats in all," + std::to_string(seatsInAll) + "\n";
        out += "economy initial level," + std::to_string(economyStart) + "\n";
        out += "economy runs with a move," + std::to_string(runsMoved) + "\n";
        out += "economy moves in all," + std::to_string(moves) + "\n";
        out += "economy final level lowest," + std::to_string(lowestEnd) + "\n";
        out += "economy final level highest," + std::to_string(highestEnd) + "\n";
        return out;
    }

    out += "Balance report: " + report.scenarioName + " (" + report.options.scenarioFolder + ")\n";
    out += runs + " runs from seed " + std::to_string(report.options.seed) + ", computer difficulty " +
           std::to_string(report.options.difficulty) + "; money in " + report.currency + ", averaged per run.\n";
    out += "In each run one party is an idle human (each party in turn); a party's figures average the runs\n"
           "in which the computer played it.\n\n";
    // Labels are padded to the longest label, and each party column is right-aligned to the wider
    // of its abbreviation and its widest cell.
    size_t labelWidth = 0;
    for (const Row& row : rows)
        labelWidth = std::max(labelWidth, row.label.size());
    std::vector<size_t> widths(partyCount);
    for (size_t p = 0; p < partyCount; ++p) {
        widths[p] = report.parties[p].abbreviation.size();
        for (const Row& row : rows)
            widths[p] = std::max(widths[p], row.cells[p].size());
    }
    auto line = [&](const std::string& label, const std::vector<std::string>& cells) {
        std::string text = label + std::string(labelWidth - label.size(), ' ');
        for (size_t p = 0; p < partyCount; ++p)
            text += "  " + std::string(widths[p] - cells[p].size(), ' ') + cells[p];
        out += text + "\n";
    };
    std::vector<std::string> heads;
    for (const PartyInfo& party : report.parties)
        heads.push_back(party.abbreviation);
    line("", heads);
    for (const Row& row : rows)
        line(row.label, row.cells);
    out += "\nParties: ";
    for (size_t p = 0; p < partyCount; ++p)
        out += (p ? ", " : "") + report.parties[p].abbreviation + " " + report.parties[p].name;
    out += ".\nSeats in all: " + std::to_string(seatsInAll) + ".\n";
    out += "Economy: initial level " + std::to_string(economyStart) + "; the level moved in " + std::to_string(runsMoved) +
           " of " + runs + " runs (" + std::to_string(moves) + " moves in all); final level " +
           std::to_string(lowestEnd) + (lowestEnd == highestEnd ? "" : " to " + std::to_string(highestEnd)) + ".\n";
    return out;
}

}  // namespace balance
