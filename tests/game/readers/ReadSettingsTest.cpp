/*
 * Builds a whole game from the valid test scenario, after text edits, to check how the settings of
 * scenario.xml are read. The tests cover every setting's value, the exact rules for flags and
 * weekdays, the primaries switch choosing dates and coefficients, refusals that name the file and
 * element, and the limits on campaign dates. BuildGame writes the edited scenario and the valid
 * issues file into a temporary folder, loads them as documents and builds TGameXml from those
 * documents. BuiltGame keeps the documents and the game together, and the documents must stay
 * alive while the game exists. Refusals are checked with ExpectScenarioRefused, or by catching
 * ScenarioError and reading its file, path and problem text.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/readers/GameScenarioFiles.h"
#include "data/Economy.h"
#include "game/GameXml.h"
#include "support/TestSupport.h"
#include "util/Dates.h"
#include "xml/ScenarioCheck.h"
#include "xml/ScenarioData.h"

namespace {

// The documents outlive the game, as they do for the screen that chose the scenario.
struct BuiltGame {
    // Declared before the game, so members are destroyed in reverse order and the game goes first,
    // while the documents are still alive.
    std::unique_ptr<TScenarioData> scenario;
    std::unique_ptr<TGameXml> game;
    // Lets a test read the game's members through the holder, as game->scenarioName.
    TGameXml* operator->() const { return game.get(); }
};

BuiltGame BuildGame(const TempFolder& folder, const TextEdits& scenarioEdits)
{
    // A ScenarioError from the TGameXml constructor passes straight out of BuildGame, as the
    // refusal tests rely on.
    BuiltGame built;
    built.scenario = WriteScenario(folder, ApplyEdits(ValidScenarioXml(), scenarioEdits), ValidIssuesXml());
    built.game = std::make_unique<TGameXml>(built.scenario.get(), false);
    return built;
}

}  // namespace

TEST(GameSettings, ReadsEveryRowOfAValidScenario)
{
    TempFolder folder;
    const auto game = BuildGame(folder, {});

    EXPECT_EQ(game->scenarioName, "Test Land");
    EXPECT_EQ(game->scenarioPath, "Scenarios\\test");
    EXPECT_EQ(game->seatWord, "Ward");
    EXPECT_EQ(game->seatWordAbbreviation, "Wd.");
    EXPECT_EQ(game->electionName, "Test Election");
    EXPECT_TRUE(game->preferences);
    EXPECT_FALSE(game->showSeatSwing);
    EXPECT_DOUBLE_EQ(game->seatFunds.maxTransfer, 5000.5);
    EXPECT_EQ(game->cpPerCommandStrength, 2);
    EXPECT_TRUE(game->switches.regionalism);
    EXPECT_TRUE(game->switches.economy);
    EXPECT_FALSE(game->switches.spies);
    EXPECT_TRUE(game->switches.fogOfWar);
    EXPECT_FALSE(game->switches.primaries);
    EXPECT_EQ(game->computerDifficulty, 2);
    EXPECT_EQ(game->politicalNames.appointedBy, "the Warden");
    // An empty suffix is a value the reader accepts, not a refusal.
    EXPECT_EQ(game->politicalNames.timeLabelSuffix, "");
    EXPECT_EQ(game->getCurrencySymbol(), "M$");
    EXPECT_EQ(game->baseCommandPoints, 8);
    EXPECT_EQ(game->advertising.pac, 4);
    // A negative value such as -1 is read as it stands.
    EXPECT_EQ(game->advertising.banDaysBeforeElection, -1);
    EXPECT_EQ(game->getBonusLocalizedConstituency(), 20);
    EXPECT_EQ(game->advertising.highlySuccessfulInsightBonus, 5);
    EXPECT_DOUBLE_EQ(game->coefficients.money, 1.5);
    EXPECT_DOUBLE_EQ(game->coefficients.fundraising, 100.0);
    EXPECT_EQ(game->polls.weekday, 4);
    EXPECT_EQ(game->getPollTiePercentDifference(), 1);
    EXPECT_DOUBLE_EQ(game->polls.nationalPollCost, 6.0);
    EXPECT_DOUBLE_EQ(game->targetedDistricts.costPerTurn, 2.25);
    EXPECT_EQ(game->groundOperations.turnsToCreate, 4);
    EXPECT_EQ(game->groundOperations.cpsPerTurnToCreate, 3);
    EXPECT_EQ(game->barnstorming.leaderLimit, 7);
    EXPECT_EQ(game->barnstorming.crusaderLimit, 5);
    EXPECT_DOUBLE_EQ(game->barnstorming.crusaderCost, 1.75);
    EXPECT_EQ(game->getCrusaderTurnsToCreate(), 2);
    EXPECT_DOUBLE_EQ(game->getChanceMomentumDecayPerDay(), 10.0);
    EXPECT_EQ(game->momentum.forBigMo, 9);
    EXPECT_EQ(game->getInitialHeadline(), "Campaign opens");
    EXPECT_EQ(game->scandalExhaustionChance, 12);
    EXPECT_DOUBLE_EQ(game->spies.catchChancePerDay, 5.5);
    EXPECT_EQ(game->spies.relationsCost, 13);
    EXPECT_DOUBLE_EQ(game->getSpyCostPerTurn(), 1.25);

    // The economy: its level and both targets in document order; an unknown speed is 0.
    const TEconomy* economy = game->getEconomy();
    EXPECT_EQ(economy->getLevel(), 40);
    ASSERT_EQ(economy->getTargetCount(), 2);
    EXPECT_EQ(economy->GetTarget(0)->level, 60);
    EXPECT_EQ(economy->GetTarget(0)->speed, 3);
    // The second target's speed is no name the reader knows and reads as 0.
    EXPECT_EQ(economy->GetTarget(1)->speed, 0);
    EXPECT_EQ(economy->getTotalWeight(), 100);

    // The state right after construction, before startGame: the game is built, no player is
    // current, turns are one day long and no calls wait.
    EXPECT_TRUE(game->isBuilt());
    EXPECT_EQ(game->getCurrentPlayer(), nullptr);
    EXPECT_EQ(game->getDaysPerTurn(), 1);
    EXPECT_TRUE(game->getPendingCalls().empty());
}

// One case for the test below: a label, the edits, and the expected preferences flag and weekday
// number.
struct ReadKindCase {
    const char* label;
    TextEdits edits;
    bool preferences;
    int weekday;
};

// The preferences flag is true only for exactly "yes"; "Yes" and a missing element both give
// false, and neither is refused. The weekday is a three-letter name in any case, numbered from
// Sunday as 0, so wed gives 3, Sat 6 and the default THU 4; a name the reader does not know, even
// "Thursday", gives 0.
TEST(GameSettings, YesFlagIsExactAndWeekdayIgnoresCase)
{
    const ReadKindCase cases[] = {
        {"capital Yes", {{"<preferences>yes", "<preferences>Yes"}}, false, 4},
        {"no preferences element", {{"<preferences>yes</preferences>", ""}}, false, 4},
        {"lower-case weekday", {{"<pollresults_day>THU", "<pollresults_day>wed"}}, true, 3},
        {"mixed-case weekday", {{"<pollresults_day>THU", "<pollresults_day>Sat"}}, true, 6},
        {"unknown weekday is Sunday", {{"<pollresults_day>THU", "<pollresults_day>Thursday"}}, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        TempFolder folder;
        const auto game = BuildGame(folder, c.edits);
        EXPECT_EQ(game->preferences, c.preferences);
        EXPECT_EQ(game->polls.weekday, c.weekday);
    }
}

TEST(GameSettings, PrimariesSwitchChoosesDatesAndCoefficients)
{
    const TDateTime primariesStart = EncodeDate(2031, 1, 6);
    const TDateTime generalStart = EncodeDate(2031, 3, 3);
    const TDateTime electionDay = EncodeDate(2031, 4, 14);
    {
        SCOPED_TRACE("primaries off: no party coefficients needed");
        TempFolder folder;
        // With primaries off, both party coefficients may be missing and default to 1.0, and the
        // renamed primaries section does no harm; the campaign then starts on the general
        // election's start date.
        const auto game = BuildGame(folder, {{"<intra_party_coefficient>0.8</intra_party_coefficient>", ""},
                                             {"<inter_party_coefficient>1.2</inter_party_coefficient>", ""},
                                             {"<primaries>", "<unused>"},
                                             {"</primaries>", "</unused>"}});
        EXPECT_DOUBLE_EQ(game->coefficients.intraParty, 1.0);
        EXPECT_DOUBLE_EQ(game->getInterPartyCoefficient(), 1.0);
        EXPECT_DOUBLE_EQ(game->dates.start, generalStart);
        EXPECT_DOUBLE_EQ(game->dates.generalElectionStart, generalStart);
        EXPECT_DOUBLE_EQ(game->dates.election, electionDay);
        EXPECT_DOUBLE_EQ(game->getCurrentDate(), generalStart);
    }
    {
        SCOPED_TRACE("primaries off: the weight between parties is read when given");
        TempFolder folder;
        const auto game = BuildGame(folder, {});
        EXPECT_DOUBLE_EQ(game->coefficients.intraParty, 1.0);
        // The intra-party value 0.8 in the file is not taken without primaries, while the
        // inter-party 1.2 is.
        EXPECT_DOUBLE_EQ(game->getInterPartyCoefficient(), 1.2);
    }
    {
        SCOPED_TRACE("primaries on");
        TempFolder folder;
        // With primaries on, the intra-party coefficient is read, and the campaign and current
        // date start at the primaries start.
        const auto game = BuildGame(folder, {{"<primaries_on>0", "<primaries_on>1"}});
        EXPECT_DOUBLE_EQ(game->coefficients.intraParty, 0.8);
        EXPECT_DOUBLE_EQ(game->getInterPartyCoefficient(), 1.2);
        EXPECT_DOUBLE_EQ(game->dates.start, primariesStart);
        EXPECT_DOUBLE_EQ(game->dates.generalElectionStart, generalStart);
        EXPECT_DOUBLE_EQ(game->getCurrentDate(), primariesStart);
        // Read before the dates, the turn length is 1 until the game starts.
        EXPECT_EQ(game->getDaysPerTurn(), 1);
        // After startGame this scenario's turns are seven days long and no hot seat is chosen,
        // which shows as -1.
        game->startGame();
        EXPECT_EQ(game->getDaysPerTurn(), 7);
        EXPECT_EQ(game->getHotSeatIndex(), -1);
    }
}

struct MalformedCase {
    TextEdits edits;
    const char* path;
};

// Each case removes or breaks one element and expects a refusal naming its path in scenario.xml.
// Numbers must be written exactly: "+2", "2.5" and "1.0" are refused where a whole number is read.
// Dates must be MM/DD/YYYY. The inter-party coefficient may be missing only with primaries off,
// but a malformed one is refused either way; the intra-party coefficient and the primaries start
// date are read only with primaries on.
TEST(GameSettings, MalformedScenarioIsRefusedNamingFileAndElement)
{
    const MalformedCase cases[] = {
        {{{"<name>Test Land</name>", ""}}, "scenario/name"},
        {{{"<scenariopath>Scenarios\\test</scenariopath>", ""}}, "scenario/scenariopath"},
        {{{"<name_of_election>Test Election</name_of_election>", ""}}, "scenario/name_of_election"},
        {{{"<seat_max_funds_can_transfer>5000.5", "<seat_max_funds_can_transfer>lots"}},
         "scenario/seat_max_funds_can_transfer"},
        {{{"<cp_per_command_strength>2", "<cp_per_command_strength>2.5"}}, "scenario/cp_per_command_strength"},
        {{{"<economy_on>1</economy_on>", ""}}, "scenario/economy_on"},
        {{{"<primaries_on>0", "<primaries_on>maybe"}}, "scenario/primaries_on"},
        // A lax reader would turn these into 0; a malformed number is refused everywhere.
        {{{"<computer_difficulty>2", "<computer_difficulty>+2"}}, "scenario/computer_difficulty"},
        {{{"<pac>4", "<pac>four"}}, "scenario/advertising/pac"},
        {{{"<institution>Council</institution>", ""}}, "scenario/leader/institution"},
        {{{"<ban_days_before_election>-1</ban_days_before_election>", ""}},
         "scenario/advertising/ban_days_before_election"},
        {{{"<money_coefficient>1.5", "<money_coefficient>x1.5"}}, "scenario/money_coefficient"},
        {{{"<fundraising_coefficient>100</fundraising_coefficient>", ""}}, "scenario/fundraising_coefficient"},
        {{{"<primaries_on>0", "<primaries_on>1"}, {"<inter_party_coefficient>1.2</inter_party_coefficient>", ""}},
         "scenario/inter_party_coefficient"},
        {{{"<inter_party_coefficient>1.2", "<inter_party_coefficient>x1.2"}}, "scenario/inter_party_coefficient"},
        {{{"<primaries_on>0", "<primaries_on>1"}, {"<intra_party_coefficient>0.8", "<intra_party_coefficient>a"}},
         "scenario/intra_party_coefficient"},
        {{{"<initial>40</initial>", ""}}, "scenario/economy/initial"},
        {{{"<chance>30</chance>", ""}}, "scenario/economy/targets/target/chance"},
        {{{"<speed>Fast</speed>", ""}}, "scenario/economy/targets/target/speed"},
        {{{"<primaries_on>0", "<primaries_on>1"}, {"<start_date>01/06/2031</start_date>", ""}},
         "scenario/primaries/start_date"},
        {{{"<start_date>03/03/2031", "<start_date>2031-03-03"}}, "scenario/general_election/start_date"},
        {{{"<end_date>04/14/2031</end_date>", ""}}, "scenario/general_election/end_date"},
        {{{"<pollresults_day>THU</pollresults_day>", ""}}, "scenario/pollresults_day"},
        {{{"<poll_tie_percent_difference>1", "<poll_tie_percent_difference>1.0"}},
         "scenario/poll_tie_percent_difference"},
        {{{"<targeted_turns_to_create>2", "<targeted_turns_to_create>two"}}, "scenario/targeted_turns_to_create"},
        {{{"<gotv_percentage_per_point>0.5</gotv_percentage_per_point>", ""}}, "scenario/gotv_percentage_per_point"},
        {{{"<initial_headline>Campaign opens</initial_headline>", ""}}, "scenario/initial_headline"},
        {{{"<spy_cost_per_turn>1.25</spy_cost_per_turn>", ""}}, "scenario/spy_cost_per_turn"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        ExpectScenarioRefused(ApplyEdits(ValidScenarioXml(), c.edits), ValidIssuesXml(), c.path, "scenario.xml");
    }
}

TEST(GameSettings, CampaignDatesOutOfOrderOrTooFarApartAreRefusedNamingBothDates)
{
    const TextEdits primaries = {{"<primaries_on>0", "<primaries_on>1"}};
    // Returns a copy of the first edit list with the second appended.
    const auto with = [](TextEdits edits, const TextEdits& more) {
        edits.insert(edits.end(), more.begin(), more.end());
        return edits;
    };
    // The campaign must start strictly before election day and may span at most ten years. With
    // primaries the span runs from the primaries start, so 01/06/2021 to 04/14/2031 is refused at
    // end_date. Exactly ten years, 03/03/2031 to 03/03/2041, is accepted; one day more is refused.
    // Every refusal's text must show both dates.
    const struct {
        const char* label;
        TextEdits edits;
        const char* path;  // empty: the scenario is accepted
        const char* startDate;
        const char* electionDay;
    } cases[] = {
        {"election day in year 9999", {{"<end_date>04/14/2031", "<end_date>12/31/9999"}},
         "scenario/general_election/end_date", "03/03/2031", "12/31/9999"},
        {"start after the election day", {{"<start_date>03/03/2031", "<start_date>04/21/2031"}},
         "scenario/general_election/start_date", "04/21/2031", "04/14/2031"},
        {"start on the election day", {{"<start_date>03/03/2031", "<start_date>04/14/2031"}},
         "scenario/general_election/start_date", "04/14/2031", "04/14/2031"},
        {"ten years of days", {{"<end_date>04/14/2031", "<end_date>03/03/2041"}}, "", "03/03/2031", "03/03/2041"},
        {"a day more than ten years", {{"<end_date>04/14/2031", "<end_date>03/04/2041"}},
         "scenario/general_election/end_date", "03/03/2031", "03/04/2041"},
        {"primaries start after the election day", with(primaries, {{"<start_date>01/06/2031", "<start_date>05/01/2031"}}),
         "scenario/primaries/start_date", "05/01/2031", "04/14/2031"},
        {"primaries start over ten years early", with(primaries, {{"<start_date>01/06/2031", "<start_date>01/06/2021"}}),
         "scenario/general_election/end_date", "01/06/2021", "04/14/2031"},
        {"general start after the election day with primaries",
         with(primaries, {{"<start_date>03/03/2031", "<start_date>04/20/2031"}}), "scenario/general_election/start_date",
         "04/20/2031", "04/14/2031"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        TempFolder folder;
        // An empty path marks the one case the scenario should accept.
        if (*c.path == '\0') {
            const auto game = BuildGame(folder, c.edits);
            // FormatScenarioDate gives the dates back in the file's MM/DD/YYYY form, so they
            // compare with the case's texts.
            EXPECT_EQ(FormatScenarioDate(game->dates.start), c.startDate);
            EXPECT_EQ(FormatScenarioDate(game->dates.election), c.electionDay);
            continue;
        }
        try {
            BuildGame(folder, c.edits);
            ADD_FAILURE() << "the game was built";
        } catch (const ScenarioError& error) {
            // The file is checked only by its ending, since the temporary folder differs from run
            // to run.
            EXPECT_TRUE(error.File().ends_with("/scenario.xml")) << error.File();
            EXPECT_EQ(error.Path(), c.path);
            EXPECT_NE(error.Problem().find(c.startDate), std::string::npos) << error.what();
            EXPECT_NE(error.Problem().find(c.electionDay), std::string::npos) << error.what();
        }
    }
}

TEST(GameSettings, PrimariesOffSkipsThePrimariesSection)
{
    // Without primaries, the primaries' own date is never read, so a broken one does no harm.
    TempFolder folder;
    // The first "<start_date>01/06/2031" text is the primaries start date, so the general start of
    // 03/03/2031 still sets the campaign start.
    const auto game = BuildGame(folder, {{"<start_date>01/06/2031", "<start_date>never"}});
    EXPECT_DOUBLE_EQ(game->dates.start, EncodeDate(2031, 3, 3));
}

TEST(GameSettings, DeletedGameLeavesDocumentsThatBuildAnother)
{
    TempFolder folder;
    auto built = BuildGame(folder, {});
    // Only the game is destroyed; the holder keeps the scenario documents.
    built.game.reset();
    // A second game built from the same documents reads the same name and the four issues of the
    // valid issues file.
    TGameXml second(built.scenario.get(), false);
    EXPECT_EQ(second.scenarioName, "Test Land");
    EXPECT_EQ(second.getIssueCount(), 4);
}
