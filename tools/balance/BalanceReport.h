#pragma once
// The balance report: seeded campaigns of a scenario played by the computer, with the money each
// campaign had, raised by each route and spent by each category of its finance ledger, the funds
// it held at its lowest and highest, the Command Points it spent by kind and the seats it won,
// averaged per party over the runs; and how the economy moved.
//
// A game needs a person at the screen, so in every run one party is played by an idle human who
// ends each turn without acting, as the campaign benchmarks do. The idle party goes round the
// parties run by run, and a party's figures average only the runs in which the computer played
// it: an idle campaign says nothing about the scenario's economy.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace balance {

struct Options {
    // The scenario folder inside a program folder (".../game/scenarios/<name>"): the program's
    // own pictures are found two folders up.
    std::string scenarioFolder;
    int runs = 20;
    uint64_t seed = 1;
    // 0 easy, 1 medium, 2 hard.
    int difficulty = 1;
};

// Where a campaign's money came from, after the money it started with.
enum class Route { Background, UnusedCommandPoints, LeaderFundraisers, Convention, Other, Count };

// One party's campaign in one run.
struct CampaignFigures {
    bool computer = false;
    bool onBlockGrant = false;
    double start = 0.0;
    double raised[static_cast<int>(Route::Count)] = {};
    // Ledger category -> money spent (positive).
    std::map<std::string, double> spent;
    double lowest = 0.0;
    double highest = 0.0;
    double final = 0.0;
    // Days on which the campaign ended below 0 with more than 14 days to go.
    int daysOutOfMoneyEarly = 0;
    // Kind of use -> Command Points (the turn summary's kinds, "Other" and "Unused").
    std::map<std::string, double> commandPoints;
    int seats = 0;
};

struct RunFigures {
    // Party id -> its campaign; parties that sat out are absent.
    std::map<std::string, CampaignFigures> campaigns;
    std::string idleParty;
    int totalSeats = 0;
    int economyMoves = 0;
    int economyStart = 0;
    int economyEnd = 0;
};

struct PartyInfo {
    std::string id;
    std::string name;
    std::string abbreviation;
};

struct Report {
    std::string scenarioName;
    std::string currency;
    Options options;
    // In the parties document's order.
    std::vector<PartyInfo> parties;
    std::vector<RunFigures> runs;
};

// Plays the runs. Throws (with the file and what is wrong) when the scenario cannot be built.
Report PlayCampaigns(const Options& options);

// The report as a plain table (rows of figures, one column per party) followed by the economy's
// lines, or the same figures as comma-separated values.
std::string FormatReport(const Report& report, bool csv);

// The money of a "<currency> 1,234 in fundraising from unused CPs." turn message; false for any
// other line.
bool ParseUnusedCommandPointIncome(const std::string& line, double& amount);

}  // namespace balance
