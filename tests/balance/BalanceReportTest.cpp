// The balance report's bookkeeping: every campaign's money is accounted for by its start, the
// routes it was raised by and the ledger categories it was spent on; each route is recognised.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "BalanceReport.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The small test scenario in a program folder of its own, with its first party refusing the
// block grant so that it fundraises, and the second on the grant.
struct MiniProgramFolder {
    TempFolder temp;
    std::string scenario;
    MiniProgramFolder() {
        const std::string game = QUORVANE_TEST_GAME_DIR;
        scenario = temp.Path() + "/scenarios/mini";
        fs::create_directories(temp.Path() + "/scenarios");
        fs::copy(game + "/scenarios/mini", scenario, fs::copy_options::recursive);
        fs::copy(game + "/graphics", temp.Path() + "/graphics", fs::copy_options::recursive);
        std::string parties = readText(scenario + "/parties.xml");
        const std::string grant = "<generalelection_block_grant>80000</generalelection_block_grant>";
        parties.replace(parties.find(grant), grant.size(), "<generalelection_block_grant>0</generalelection_block_grant>");
        std::ofstream(scenario + "/parties.xml", std::ios::binary | std::ios::trunc) << parties;
    }
};

double sum(const balance::CampaignFigures& c) {
    double total = 0.0;
    for (double value : c.raised) total += value;
    return total;
}

double spent(const balance::CampaignFigures& c) {
    double total = 0.0;
    for (const auto& [category, value] : c.spent) total += value;
    return total;
}

}  // namespace

TEST(BalanceReport, UnusedCommandPointIncomeIsReadFromItsTurnMessage) {
    const struct {
        const char* line;
        bool read;
        double amount;
    } cases[] = {
        {"T$ 1,234,567 in fundraising from unused CPs.", true, 1234567},
        {"$ 0 in fundraising from unused CPs.", true, 0},
        {"T$ 980 in background fundraising.", false, 0},
        {"T$ 1.5 in fundraising from unused CPs.", false, 0},
        {" in fundraising from unused CPs.", false, 0},
        {"", false, 0},
    };
    for (const auto& c : cases) {
        double amount = -1.0;
        EXPECT_EQ(balance::ParseUnusedCommandPointIncome(c.line, amount), c.read) << c.line;
        if (c.read) {
            EXPECT_EQ(amount, c.amount) << c.line;
        }
    }
}

TEST(BalanceReport, EveryCampaignsMoneyIsAccountedForByRouteAndCategory) {
    MiniProgramFolder folder;
    balance::Options options;
    options.scenarioFolder = folder.scenario;
    options.runs = 2;
    const balance::Report report = balance::PlayCampaigns(options);
    ASSERT_EQ(report.parties.size(), 2u);
    ASSERT_EQ(report.runs.size(), 2u);
    for (size_t r = 0; r < report.runs.size(); ++r) {
        const balance::RunFigures& run = report.runs[r];
        SCOPED_TRACE("run " + std::to_string(r));
        // The idle human goes round the parties; the other party is the computer's.
        EXPECT_EQ(run.idleParty, report.parties[r % 2].id);
        for (const auto& [party, campaign] : run.campaigns) {
            SCOPED_TRACE(party);
            EXPECT_EQ(campaign.computer, party != run.idleParty);
            EXPECT_NEAR(campaign.start + sum(campaign) - spent(campaign), campaign.final, 1e-6 * (1.0 + campaign.start));
            EXPECT_LE(campaign.lowest, std::min(campaign.start, campaign.final));
            EXPECT_GE(campaign.highest, std::max(campaign.start, campaign.final));
        }
        const balance::CampaignFigures& fundraiser = run.campaigns.at(report.parties[0].id);
        const balance::CampaignFigures& granted = run.campaigns.at(report.parties[1].id);
        EXPECT_FALSE(fundraiser.onBlockGrant);
        if (fundraiser.computer) {
            // A computer campaign leaves Command Points unused and raises money in the background.
            EXPECT_GT(fundraiser.raised[static_cast<int>(balance::Route::Background)], 0.0);
            EXPECT_GT(fundraiser.raised[static_cast<int>(balance::Route::UnusedCommandPoints)], 0.0);
            EXPECT_GT(fundraiser.commandPoints.at("Unused"), 0.0);
        }
        if (granted.computer) {
            // The computer takes the grant when it beats the party's funds, and may not fundraise.
            EXPECT_TRUE(granted.onBlockGrant);
            EXPECT_EQ(granted.start, 80000.0);
            EXPECT_EQ(granted.raised[static_cast<int>(balance::Route::Background)], 0.0);
            EXPECT_EQ(granted.raised[static_cast<int>(balance::Route::UnusedCommandPoints)], 0.0);
        }
        EXPECT_GT(run.totalSeats, 0);
    }
}
