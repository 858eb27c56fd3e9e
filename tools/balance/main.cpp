// balance_report [--runs N] [--seed S] [--difficulty 0|1|2] [--csv] [scenario folder]
//     Plays N seeded campaigns (20 by default) of the scenario with computer players, and prints
//     each party's money, Command Points and seats averaged over the runs, and how the economy
//     moved. The scenario folder is one inside a built program folder (build/<kind>/game/
//     scenarios/<name>, where the build has drawn its pictures); by default the first scenario of
//     the scenario list of the program folder this tool was built with.

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "BalanceReport.h"
#include "util/ScenarioList.h"

namespace {

bool wholeNumber(const std::string& text, long long low, long long high, long long& value)
{
    if (text.empty())
        return false;
    char* end = nullptr;
    value = std::strtoll(text.c_str(), &end, 10);
    return *end == '\0' && value >= low && value <= high;
}

int usage(const std::string& problem)
{
    std::fprintf(stderr, "balance_report: %s\n", problem.c_str());
    std::fprintf(stderr,
                 "usage: balance_report [--runs N] [--seed S] [--difficulty 0|1|2] [--csv] [scenario folder]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    balance::Options options;
    bool csv = false;
    bool folderGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        long long value = 0;
        const bool hasValue = i + 1 < argc;
        if (argument == "--csv") {
            csv = true;
        } else if (argument == "--runs") {
            if (!hasValue || !wholeNumber(argv[++i], 1, 10000, value))
                return usage("--runs needs a whole number from 1 to 10000");
            options.runs = static_cast<int>(value);
        } else if (argument == "--seed") {
            if (!hasValue || !wholeNumber(argv[++i], 0, 4000000000LL, value))
                return usage("--seed needs a whole number from 0 to 4000000000");
            options.seed = static_cast<uint64_t>(value);
        } else if (argument == "--difficulty") {
            if (!hasValue || !wholeNumber(argv[++i], 0, 2, value))
                return usage("--difficulty needs 0 (easy), 1 (medium) or 2 (hard)");
            options.difficulty = static_cast<int>(value);
        } else if (argument.rfind("--", 0) == 0 || folderGiven) {
            return usage("unexpected argument \"" + argument + "\"");
        } else {
            options.scenarioFolder = argument;
            folderGiven = true;
        }
    }
    if (!folderGiven) {
        // The program's default scenario: the first entry of its scenario list.
        const std::string scenarios = std::string(QUORVANE_GAME_DIR) + "/scenarios";
        StringList list;
        const std::string problem = LoadScenarioList(list, scenarios + "/scenarios.txt", scenarios);
        if (list.empty())
            return usage(problem.empty() ? "no scenario in " + scenarios : problem);
        options.scenarioFolder = scenarios + "/" + list.front();
    }
    try {
        const balance::Report report = balance::PlayCampaigns(options);
        std::fputs(balance::FormatReport(report, csv).c_str(), stdout);
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "balance_report: %s: %s\n", options.scenarioFolder.c_str(), error.what());
        return 1;
    }
}
