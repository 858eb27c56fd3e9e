// The game body of a saved game: every record of the game in one fixed order, each written and read
// by its own class, the game's own settings and state between them, the spin lines last. Reading
// fills an empty game; the names the records saved become links once the whole body is read.
#include <string_view>
#include <unordered_map>
#include <utility>

#include "data/campaign/Activity.h"
#include "data/campaign/AdBox.h"
#include "data/campaign/AdType.h"
#include "data/events/Debate.h"
#include "data/Economy.h"
#include "data/campaign/EndorserOfferBox.h"
#include "data/campaign/EndorsersBox.h"
#include "data/events/Interviewer.h"
#include "data/Issue.h"
#include "data/Leader.h"
#include "data/events/News.h"
#include "data/Parties.h"
#include "data/Player.h"
#include "data/campaign/PolicySpeechesBox.h"
#include "data/units/PollData.h"
#include "data/units/PoliticalUnit.h"
#include "data/Relations.h"
#include "data/SavedRanges.h"
#include "data/campaign/Research.h"
#include "data/events/Scandal.h"
#include "data/events/ScenarioEvents.h"
#include "data/campaign/Spies.h"
#include "data/campaign/Theme.h"
#include "game/GameXml.h"
#include "util/Dates.h"
#include "util/Errors.h"
#include "util/LineRecord.h"
#include "util/Paths.h"
#include "xml/ScenarioCheck.h"
#include "xml/XmlDom.h"

namespace {

// The pictures of a player's strip have these sizes; the strip is laid out by them.
constexpr int kPictureSizes[TPlayer::kPictureCount * 2] = {17, 25, 75, 87, 32, 32, 101, 101, 17, 25};

// The range of a setting that the scenario's own document gives (scenario.xml).
const FigureRange& setting(std::string_view figure) { return ScenarioRange("scenario.xml", figure); }

// The upper bound for both the days per turn and the day index when a saved game is read.
constexpr int kLongestTurn = 7;

// Non-owning pointers to the players in their saved order, for loaders that take plain lists; they
// stay valid only while the owning vector keeps its elements.
std::vector<TPlayer*> playerLinks(const std::vector<std::unique_ptr<TPlayer>>& players)
{
    std::vector<TPlayer*> links;
    links.reserve(players.size());
    for (const auto& player : players)
        links.push_back(player.get());
    return links;
}

// The same non-owning list for the issues, in their loaded order.
std::vector<TIssue*> issueLinks(const std::vector<std::unique_ptr<TIssue>>& issues)
{
    std::vector<TIssue*> links;
    links.reserve(issues.size());
    for (const auto& issue : issues)
        links.push_back(issue.get());
    return links;
}

}  // namespace

// ---- Writing ----

void TGameXml::saveGame(LineSink lines) const
{
    // out and every record's Save write to the same sink in call order, so the file is the
    // sequence of calls below. loadGame reads it back in exactly this order, and moving, adding or
    // dropping any line here shifts every later read.
    LineWriter out(lines);
    const int playerCount = getPlayerCount();

    // Parties, the unit tree, the players.
    parties->Save(lines);
    // The unit tree follows the parties because loadGame builds the tree against the loaded
    // parties.
    rootUnit->Save(lines);
    // The player count is written three times: before the players, before their boxes and before
    // their relations. loadGame checks the second and third against the first.
    out.Int(playerCount);
    for (const auto& player : players)
        player->Save(lines);

    // Issues, each player's boxes, relations and the candidates' unit tables.
    out.Int(getIssueCount());
    for (const auto& issue : issues)
        issue->Save(lines);
    out.Int(playerCount);
    for (const auto& player : players) {
        player->GetAdBox()->Save(lines);
        player->GetResearch()->Save(lines);
        player->GetTheme()->Save(lines);
        player->GetSpies()->Save(lines);
        player->GetPolicySpeeches()->Save(lines);
    }
    out.Int(playerCount);
    for (const auto& player : players) {
        TLeader* leader = player->leader;
        // A leader without relations still gets an empty relations block, so the reader always
        // finds one block per player.
        if (leader->relations)
            leader->relations->Save(lines);
        else
            TRelations(leader).Save(lines);
        leader->SaveUnitTables(lines);
    }

    // Activity templates, barnstorming and ad settings, the crusader pool, the hot seat.
    for (const auto* templates : {&leaderActivities, &viceLeaderActivities}) {
        // Each template list is written as its count followed by its templates, the leader list
        // before the vice-leader list.
        out.Int(static_cast<int64_t>(templates->size()));
        for (const auto& activity : *templates)
            activity->Save(lines);
    }
    out.Int(barnstorming.leaderLimit);
    out.Int(barnstorming.viceLeaderLimit);
    out.Int(barnstorming.crusaderLimit);
    out.Decimal(barnstorming.crusaderCost);
    adTypes->Save(lines);
    // This order is the order of adSettings in loadGame, where each value is read against the
    // scenario range of the name paired with it.
    for (int value : {advertising.maxPerPlayer, advertising.banDaysBeforeElection, advertising.bonusLocalizedRegion,
                      advertising.bonusLocalizedConstituency, advertising.highlySuccessfulMultiple,
                      advertising.highlySuccessfulInsightBonus, baseCommandPoints, cpPerCommandStrength})
        out.Int(value);
    out.Int(static_cast<int64_t>(crusaderNamePool.size()));
    for (const std::string& name : crusaderNamePool)
        out.Text(name);
    out.Int(crusaders.turnsToCreate);
    out.Int(crusaders.cpsPerTurnToCreate);
    out.Text(currencySymbol);
    out.Int(hotSeatIndex);
    out.Int(daysPerTurn);
    out.Int(dayIndex);
    out.Int(polls.weekday);
    // An empty text line kept in the layout; loadGame reads it and drops it.
    out.Text("");

    // Debates, economy, endorsers, offer boxes, scenario events.
    for (const auto* debates : {&leaderDebates, &viceLeaderDebates}) {
        out.Int(static_cast<int64_t>(debates->size()));
        for (const auto& debate : *debates)
            debate->Save(lines);
    }
    out.Int(debateEnergyPoints);
    // Two constant false flags kept in the layout; loadGame reads both and discards them.
    out.Flag(false);
    out.Flag(false);
    economy->Save(lines);
    endorsers->Save(lines);
    out.Flag(newEndorsers);
    // Every player writes an offer box, an empty one when it has none, because loadGame reads
    // exactly one box per player in player order.
    for (const auto& player : players) {
        if (const EndorserOfferBox* offers = player->GetEndorserOffers())
            offers->Save(lines);
        else
            EndorserOfferBox().Save(lines);
    }
    scenarioEvents->Save(lines);

    // Coefficients, dates, names, switches, seat operations, interviewers, momentum.
    for (double value : {coefficients.money, coefficients.fundraising, coefficients.intraParty,
                         coefficients.interParty})
        out.Decimal(value);
    out.Day(dates.start);
    out.Day(dates.election);
    out.Day(dates.current);
    out.Day(dates.generalElectionStart);
    // A constant 0 that loadGame reads and discards.
    out.Int(0);
    out.Int(secondLanguageDebates ? 1 : 0);
    out.Text(seatWord);
    out.Text(seatWordAbbreviation);
    out.Text(electionName);
    // Thirteen flags in the order of the pointer list in loadGame; the false in twelfth place is
    // read into a throwaway variable there.
    for (bool flag : {switches.economy, switches.spies, switches.fogOfWar, switches.primaries, switches.dynamism,
                      switches.regionalism, offerSwitches.coalition, offerSwitches.endorsement,
                      offerSwitches.nonAggression, offerSwitches.viceLeader, randomEvents, false, preferences})
        out.Flag(flag);
    out.Int(advertising.pac);
    out.Flag(mapHelpFlag);
    out.Flag(false);
    out.Int(computerDifficulty);
    out.Int(groundOperations.turnsToCreate);
    out.Int(groundOperations.cpsPerTurnToCreate);
    out.Decimal(groundOperations.costPerTurn);
    out.Decimal(gotvPercentagePerPoint);
    out.Int(static_cast<int64_t>(interviewers.size()));
    for (const auto& interviewer : interviewers)
        interviewer->Save(lines);
    out.Int(momentum.decayChance);
    out.Int(momentum.forBigMo);
    out.Flag(networkFlag);
    out.Flag(hostFlag);
    out.Flag(firstDayOfTurn);

    // The news of the turn.
    out.Int(getNewsDayCount());
    // Stays -1 when todaysNews is none of the day boxes; loadGame then takes the last box as
    // today's.
    int todaysPosition = -1;
    for (int i = 0; i < getNewsDayCount(); ++i) {
        newsDays[static_cast<size_t>(i)]->Save(lines);
        if (newsDays[static_cast<size_t>(i)].get() == todaysNews)
            todaysPosition = i;
    }
    perPlayer.Save(lines);
    out.Int(todaysPosition);
    ongoingStories->Save(lines);

    // Headline, titles, polls, scandals, scenario, seat funds and spies.
    out.Text(initialHeadline);
    out.Int(scandalExhaustionChance);
    out.Flag(hotSeatEnd);
    out.Decimal(universalAlienated);
    out.Text(politicalNames.position);
    out.Text(politicalNames.institution);
    out.Text(politicalNames.appointedBy);
    out.Text(politicalNames.timeLabelSuffix);
    out.Int(polls.initialSeatError);
    out.Int(polls.initialNationalError);
    out.Decimal(polls.seatPollingCost);
    out.Decimal(polls.nationalPollingCost);
    out.Int(static_cast<int64_t>(publicPolls.size()));
    for (const auto& poll : publicPolls)
        poll->Save(lines);
    out.Int(polls.publicError);
    out.Int(polls.privateError);
    // Another constant 0, read and discarded between the private poll error and the lock margin.
    out.Int(0);
    out.Int(polls.lockMargin);
    out.Int(polls.edgeMargin);
    out.Int(polls.tieMargin);
    out.Decimal(polls.nationalPollCost);
    out.Int(static_cast<int64_t>(scandals.size()));
    for (const auto& scandal : scandals)
        scandal->Save(lines);
    out.Text(scenarioName);
    out.Text(scenarioPath);
    for (double value : {seatFunds.transferIncrement, seatFunds.maxTransfer, seatFunds.chanceCandidateUses,
                         seatFunds.chanceIncreaseCandidateStrength, spies.catchChancePerDay})
        out.Decimal(value);
    out.Int(spies.spinningBonus);
    out.Int(spies.relationsCost);
    out.Decimal(spies.costPerTurn);
    out.Int(targetedDistricts.turnsToCreate);
    out.Int(targetedDistricts.cpsPerTurnToCreate);
    out.Decimal(targetedDistricts.costPerTurn);
    out.Flag(showSeatSwing);

    // Each player's spin on each story of each day's box.
    for (const auto& box : newsDays)
        for (int s = 0; s < box->GetCount(); ++s) {
            const TNewsStory* story = box->GetStory(s);
            for (const auto& player : players)
                out.Int(player->GetSpin(story));
        }
}

// ---- Reading ----

// Reads the game's own lines between the records, keeping the position the records chain.
struct TGameXml::BodyReader {
    // lines is the whole file and at is the index of the next line. A record's Load takes the
    // index and returns the one after its lines, which is assigned back to at, so this reader and
    // the records advance one shared position.
    LineSpan lines;
    int at;

    LineReader here() const { return LineReader(lines, at); }
    template <typename Read>
    auto take(Read read)
    {
        // A fresh LineReader is made at the current position for each value and its end position
        // kept, so reads here and by records can alternate freely.
        LineReader in = here();
        auto value = read(in);
        at = in.Position();
        return value;
    }
    int Int()
    {
        return take([](LineReader& in) { return in.Int(); });
    }
    int Int(const FigureRange& range)
    {
        return take([&range](LineReader& in) { return in.Int(range); });
    }
    bool Flag()
    {
        return take([](LineReader& in) { return in.Flag(); });
    }
    double Decimal()
    {
        return take([](LineReader& in) { return in.Decimal(); });
    }
    double Decimal(const FigureRange& range)
    {
        return take([&range](LineReader& in) { return in.Decimal(range); });
    }
    std::string Text()
    {
        return take([](LineReader& in) { return in.Text(); });
    }
    int Count(int linesPerItem = 1)
    {
        return take([linesPerItem](LineReader& in) { return in.Count(linesPerItem); });
    }
    // A day is stored as a whole number in the saved::kDay range and converted to TDateTime.
    TDateTime Day() { return static_cast<TDateTime>(Int(saved::kDay)); }
    // Reports the failure at the current position, the line about to be read.
    [[noreturn]] void Fail(const std::string& what) const { LineReader(lines, at).Fail(what); }
};

int TGameXml::loadGame(LineSpan lines, int index, const std::string& scenarioFolder)
{
    // Starts at index, the first line of the game body; loadGame returns the index after the last
    // spin line.
    BodyReader in{lines, index};

    // Parties, the unit tree, the players.
    parties = std::make_unique<TParties>(this);
    // The parties come first because the unit tree, the players and many later records are loaded
    // against them.
    in.at = parties->Load(lines, in.at, this);
    rootUnit = std::make_unique<TPoliticalUnit>(this, nullptr);
    in.at = rootUnit->Load(lines, in.at, nullptr, this, parties.get());
    const int playerCount = in.Count();
    for (int i = 0; i < playerCount; ++i) {
        auto player = std::make_unique<TPlayer>(this);
        // The player's first line is kept so the checks below point at that player rather than at
        // the line after its record.
        const int playerAt = in.at;
        in.at = player->Load(lines, in.at, parties.get(), rootUnit.get(), this);
        players.push_back(std::move(player));
        // loadedPlayer points into the object now owned by players, so it stays valid after the
        // move.
        const TPlayer* loadedPlayer = players.back().get();
        if (!loadedPlayer->leader)
            LineReader(lines, playerAt).Fail("player " + std::to_string(i) + " has no candidate");
        // The position indexes every per-player table; the strip is laid out by the sizes.
        if (loadedPlayer->index != i)
            LineReader(lines, playerAt).Fail("player " + std::to_string(i) + " is saved at position " +
                                             std::to_string(loadedPlayer->index));
        // Each picture size must equal its kPictureSizes entry; a single difference fails the
        // whole load.
        for (int k = 0; k < TPlayer::kPictureCount * 2; ++k)
            if (loadedPlayer->pictureSizes[static_cast<size_t>(k)] != kPictureSizes[k])
                LineReader(lines, playerAt).Fail("a player's picture sizes are not the strip's");
    }
    TPlayer::CheckEveryLeaderClaimed(parties.get());

    // Issues, the players' boxes, relations and the candidates' unit tables.
    const TLeaderIndex candidates(parties.get());
    const int issueCount = in.Count();
    for (int i = 0; i < issueCount; ++i) {
        auto issue = std::make_unique<TIssue>();
        in.at = issue->Load(lines, in.at, candidates);
        issues.push_back(std::move(issue));
    }
    // The box and relation sections each repeat the player count; a count that differs from the
    // players read fails the load.
    if (in.Count() != playerCount)
        in.Fail("the players' boxes are not one per player");
    for (const auto& player : players) {
        in.at = player->GetAdBox()->Load(lines, in.at, this);
        in.at = player->GetResearch()->Load(lines, in.at, this);
        in.at = player->GetTheme()->Load(lines, in.at, this);
        in.at = player->GetSpies()->Load(lines, in.at, this);
        in.at = player->GetPolicySpeeches()->Load(lines, in.at, this);
    }
    if (in.Count() != playerCount)
        in.Fail("the relations are not one per player");
    // emplace keeps the first unit of a name, so of two units sharing a name only the first one
    // collected can be found; findUnit gives null for a name not in the tree.
    std::unordered_map<std::string, TPoliticalUnit*> unitsByName;
    {
        std::vector<TPoliticalUnit*> units;
        rootUnit->CollectAllUnits(units);
        for (TPoliticalUnit* unit : units)
            unitsByName.emplace(unit->name, unit);
    }
    const auto findUnit = [&unitsByName](const std::string& name) -> TPoliticalUnit* {
        const auto found = unitsByName.find(name);
        return found == unitsByName.end() ? nullptr : found->second;
    };
    for (const auto& player : players) {
        TLeader* leader = player->leader;
        // The new relations are loaded before the old ones are deleted, so a load that throws
        // frees only the new block and leaves the leader's old relations in place; after release
        // the leader's pointer owns them.
        auto relations = std::make_unique<TRelations>(leader);
        in.at = relations->Load(lines, in.at, parties.get(), leader);
        delete leader->relations;
        leader->relations = relations.release();
        in.at = leader->LoadUnitTables(lines, in.at, findUnit);
    }

    // Activity templates, barnstorming and ad settings, the crusader pool, the hot seat.
    for (auto* templates : {&leaderActivities, &viceLeaderActivities}) {
        const int count = in.Count();
        for (int i = 0; i < count; ++i) {
            auto activity = std::make_unique<TActivity>();
            in.at = activity->Load(lines, in.at);
            templates->push_back(std::move(activity));
        }
    }
    // From here most settings are read against the range that scenario.xml gives for the named
    // figure.
    barnstorming.leaderLimit = in.Int(setting("times_leader_barnstorm_without_penalty"));
    barnstorming.viceLeaderLimit = in.Int(setting("times_vice_leader_barnstorm_without_penalty"));
    barnstorming.crusaderLimit = in.Int(setting("times_crusader_barnstorm_without_penalty"));
    barnstorming.crusaderCost = in.Decimal(setting("cost_crusader_barnstorm"));
    adTypes = std::make_unique<TAdTypes>();
    in.at = adTypes->Load(lines, in.at, rootUnit.get());
    const std::pair<int*, const char*> adSettings[] = {
        {&advertising.maxPerPlayer, "max_per_player"},
        {&advertising.banDaysBeforeElection, "ban_days_before_election"},
        {&advertising.bonusLocalizedRegion, "bonus_localized_region"},
        {&advertising.bonusLocalizedConstituency, "bonus_localized_constituency"},
        {&advertising.highlySuccessfulMultiple, "ads_strength_highly_successful_multiple"},
        {&advertising.highlySuccessfulInsightBonus, "ad_highly_successful_insight_bonus"},
        {&baseCommandPoints, "base_cp"},
        {&cpPerCommandStrength, "cp_per_command_strength"},
    };
    // Reads the eight values in the order saveGame wrote them, each against the range named beside
    // it.
    for (const auto& [value, figure] : adSettings)
        *value = in.Int(setting(figure));
    const int poolCount = in.Count();
    // Cleared first so the pool holds only the saved names, even if the game already had some.
    crusaderNamePool.clear();
    for (int i = 0; i < poolCount; ++i)
        crusaderNamePool.push_back(in.Text());
    crusaders.turnsToCreate = in.Int(setting("crusader_turns_to_create"));
    crusaders.cpsPerTurnToCreate = in.Int(setting("crusader_cps_per_turn_to_create"));
    currencySymbol = in.Text();
    hotSeatIndex = in.Int();
    // Kept so a bad pair reports the days-per-turn line. For example, 3 days per turn with day
    // index 7 passes, while a day index of 8 or 0 days per turn fails.
    const int daysAt = in.at;
    daysPerTurn = in.Int();
    dayIndex = in.Int();
    // Between turns the day index stands one past the last day played, and a turn is at most a
    // week long; the days per turn may have been shortened on that last day (the primaries end).
    if (daysPerTurn < 1 || daysPerTurn > kLongestTurn || dayIndex < 0 || dayIndex > kLongestTurn)
        LineReader(lines, daysAt).Fail("days per turn " + std::to_string(daysPerTurn) + " with day index " +
                                       std::to_string(dayIndex));
    polls.weekday = in.Int(saved::kWeekday);
    // The empty text line that saveGame writes here is read and dropped.
    in.Text();

    // Debates, economy, endorsers, offer boxes, scenario events.
    for (auto* debates : {&leaderDebates, &viceLeaderDebates}) {
        const int count = in.Count();
        for (int i = 0; i < count; ++i) {
            auto debate = std::make_unique<TDebate>();
            in.at = debate->Load(lines, in.at);
            debates->push_back(std::move(debate));
        }
    }
    debateEnergyPoints = in.Int(setting("energy_points"));
    // The two flags that saveGame writes as false are read and dropped.
    in.Flag();
    in.Flag();
    economy = std::make_unique<TEconomy>(this);
    in.at = economy->Load(lines, in.at);
    endorsers = std::make_unique<TEndorsersBox>(this);
    in.at = endorsers->Load(lines, in.at, parties.get(), this);
    newEndorsers = in.Flag();
    for (const auto& player : players) {
        auto offers = std::make_unique<EndorserOfferBox>();
        in.at = offers->Load(lines, in.at, endorsers.get());
        // One offer box per player in player order, each loaded against the endorsers just read,
        // which is why the endorsers must load first.
        player->SetEndorserOffers(std::move(offers));
    }
    scenarioEvents = std::make_unique<TScenarioEvents>(this);
    in.at = scenarioEvents->Load(lines, in.at, rootUnit->GetIssues());

    // Coefficients, dates, names, switches, seat operations, interviewers, momentum.
    const std::pair<double*, const char*> coefficientSettings[] = {
        {&coefficients.money, "money_coefficient"},
        {&coefficients.fundraising, "fundraising_coefficient"},
        {&coefficients.intraParty, "intra_party_coefficient"},
        {&coefficients.interParty, "inter_party_coefficient"},
    };
    for (const auto& [value, figure] : coefficientSettings)
        *value = in.Decimal(setting(figure));
    dates.start = in.Day();
    dates.election = in.Day();
    dates.current = in.Day();
    dates.generalElectionStart = in.Day();
    // The constant 0 written after the dates is dropped.
    in.Int();
    secondLanguageDebates = in.Flag();
    seatWord = in.Text();
    seatWordAbbreviation = in.Text();
    electionName = in.Text();
    // Receives the twelfth of the thirteen flags, which saveGame always writes as false.
    bool unused = false;
    for (bool* flag : {&switches.economy, &switches.spies, &switches.fogOfWar, &switches.primaries, &switches.dynamism,
                       &switches.regionalism, &offerSwitches.coalition, &offerSwitches.endorsement,
                       &offerSwitches.nonAggression, &offerSwitches.viceLeader, &randomEvents, &unused, &preferences})
        *flag = in.Flag();
    advertising.pac = in.Int(setting("pac"));
    mapHelpFlag = in.Flag();
    in.Flag();
    computerDifficulty = in.Int(setting("computer_difficulty"));
    groundOperations.turnsToCreate = in.Int(setting("ground_turns_to_create"));
    groundOperations.cpsPerTurnToCreate = in.Int(setting("ground_cps_per_turn_to_create"));
    groundOperations.costPerTurn = in.Decimal(setting("ground_cost_per_turn"));
    gotvPercentagePerPoint = in.Decimal(setting("gotv_percentage_per_point"));
    const int interviewerCount = in.Count();
    for (int i = 0; i < interviewerCount; ++i) {
        auto interviewer = std::make_unique<TInterviewer>();
        in.at = interviewer->Load(lines, in.at);
        interviewers.push_back(std::move(interviewer));
    }
    momentum.decayChance = in.Int(setting("chance_momentum_decay_per_day"));
    momentum.forBigMo = in.Int(setting("momentum_required_for_big_mo"));
    networkFlag = in.Flag();
    hostFlag = in.Flag();
    firstDayOfTurn = in.Flag();

    // The news.
    const std::vector<TPlayer*> playerList = playerLinks(players);
    const std::vector<TIssue*> issueList = issueLinks(issues);
    const int dayCount = in.Count();
    // At least one box is required because an out-of-range today position below falls back to the
    // last box.
    if (dayCount < 1)
        in.Fail("the turn has no news box");
    newsDays.clear();
    for (int i = 0; i < dayCount; ++i) {
        auto box = std::make_unique<TNewsBox>();
        in.at = box->Load(lines, in.at, playerList, issueList);
        newsDays.push_back(std::move(box));
    }
    // The per-player cells are loaded into a local array and copied into perPlayer only after
    // their load has returned.
    MARLintArray cells;
    in.at = cells.Load(lines, in.at);
    perPlayer = cells;
    const int todaysPosition = in.Int();
    // A saved -1, or any position past the boxes, picks the last box: with 3 boxes, 1 picks the
    // second and 5 picks the third.
    todaysNews = todaysPosition >= 0 && todaysPosition < dayCount ? newsDays[static_cast<size_t>(todaysPosition)].get()
                                                                  : newsDays.back().get();
    // currentNews is cleared so nothing from before the load stays current.
    currentNews.reset();
    ongoingStories = std::make_unique<TNewsBox>();
    in.at = ongoingStories->Load(lines, in.at, playerList, issueList);

    // Headline, titles, polls, scandals, scenario, seat funds and spies.
    initialHeadline = in.Text();
    scandalExhaustionChance = in.Int(setting("chance_scandal_exhausts_itself_per_day"));
    hotSeatEnd = in.Flag();
    // This figure's range comes from percentages.xml, not scenario.xml.
    universalAlienated = in.Decimal(ScenarioRange("percentages.xml", "universal_alienated"));
    politicalNames.position = in.Text();
    politicalNames.institution = in.Text();
    politicalNames.appointedBy = in.Text();
    politicalNames.timeLabelSuffix = in.Text();
    polls.initialSeatError = in.Int(setting("initial_seat_polls_plus_minus"));
    polls.initialNationalError = in.Int(setting("initial_national_polls_plus_minus"));
    polls.seatPollingCost = in.Decimal(setting("polling_cost_seat"));
    polls.nationalPollingCost = in.Decimal(setting("polling_cost_national"));
    const int pollCount = in.Count();
    for (int i = 0; i < pollCount; ++i) {
        auto poll = std::make_unique<TPollData>(nullptr, this);
        in.at = poll->Load(lines, in.at, parties.get());
        publicPolls.push_back(std::move(poll));
    }
    polls.publicError = in.Int(setting("poll_public_plus_or_minus"));
    polls.privateError = in.Int(setting("poll_private_plus_or_minus"));
    in.Int();
    polls.lockMargin = in.Int(setting("poll_lock_percent_difference"));
    polls.edgeMargin = in.Int(setting("poll_edge_percent_difference"));
    polls.tieMargin = in.Int(setting("poll_tie_percent_difference"));
    polls.nationalPollCost = in.Decimal(setting("cost_for_national_poll"));
    const int scandalCount = in.Count();
    for (int i = 0; i < scandalCount; ++i) {
        auto scandal = std::make_unique<TScandal>();
        in.at = scandal->Load(lines, in.at, rootUnit.get(), playerList, issueList);
        scandals.push_back(std::move(scandal));
    }
    scenarioName = in.Text();
    const int pathAt = in.at;
    scenarioPath = in.Text();
    {
        // The scenario path names a folder of "scenarios" and nothing else.
        const std::string path = NormalizePath(scenarioPath);
        // The path must be "scenarios/" followed by one more component, with the prefix matched
        // case-insensitively: "Scenarios/Demo" passes, while "scenarios/a/b" or a path with no
        // slash fails. The check runs on the normalized path, but scenarioPath keeps the text as
        // saved.
        const size_t slash = path.find('/');
        const bool valid = slash != std::string::npos && EqualsIgnoreCase(path.substr(0, slash), "scenarios") &&
                           IsSinglePathComponent(path.substr(slash + 1));
        if (!valid)
            LineReader(lines, pathAt).Fail("the scenario path \"" + scenarioPath + "\" is not a scenario folder");
    }
    const std::pair<double*, const char*> seatFundSettings[] = {
        {&seatFunds.transferIncrement, "seat_funds_transfer_increment"},
        {&seatFunds.maxTransfer, "seat_max_funds_can_transfer"},
        {&seatFunds.chanceCandidateUses, "seat_funds_chance_candidate_uses"},
        {&seatFunds.chanceIncreaseCandidateStrength, "seat_funds_chance_increase_candidate_strength"},
        {&spies.catchChancePerDay, "chance_spy_caught_per_day"},
    };
    for (const auto& [value, figure] : seatFundSettings)
        *value = in.Decimal(setting(figure));
    spies.spinningBonus = in.Int(setting("spy_increases_spinning_percentage"));
    spies.relationsCost = in.Int(setting("spy_if_caught_relations_cost"));
    spies.costPerTurn = in.Decimal(setting("spy_cost_per_turn"));
    targetedDistricts.turnsToCreate = in.Int(setting("targeted_turns_to_create"));
    targetedDistricts.cpsPerTurnToCreate = in.Int(setting("targeted_cps_per_turn_to_create"));
    targetedDistricts.costPerTurn = in.Decimal(setting("targeted_cost_per_turn"));
    // Read as a number; any nonzero value sets the switch.
    showSeatSwing = in.Decimal() != 0.0;

    // Spin.
    for (const auto& box : newsDays)
        for (int s = 0; s < box->GetCount(); ++s) {
            TNewsStory* story = box->GetStory(s);
            for (const auto& player : players) {
                // Command Points put into spinning the story; a chance is worked out from them.
                const int points = in.Int(saved::kCommandPointsInPlay);
                // Only positive points are added, so a zero leaves the player with no spin on that
                // story; the loop order must match saveGame's, day box by story by player.
                if (points > 0)
                    player->AddSpin(story, points);
            }
        }

    // Linking runs only after the whole body is read, since units, polls and activities resolve
    // against the complete tree and party list; a throw from it means loadGame returns nothing.
    finishLoad(scenarioFolder);
    return in.at;
}

void TGameXml::finishLoad(const std::string& scenarioFolder)
{
    // The player whose turn it is must be a human at this screen; a saved index naming anyone
    // else gives the turn to the first such player.
    currentPlayer = nullptr;
    // A player at this screen is one of type 0 that is not remote.
    const TPlayer* saved = getPlayer(hotSeatIndex);
    if (saved && saved->type == 0 && !saved->remote) {
        currentPlayer = players[static_cast<size_t>(hotSeatIndex)].get();
    } else {
        // Falls back to the lowest such index and writes it into hotSeatIndex, so a later save
        // stores the player who was actually given the turn.
        for (int i = 0; i < getPlayerCount(); ++i)
            if (players[static_cast<size_t>(i)]->type == 0 && !players[static_cast<size_t>(i)]->remote) {
                hotSeatIndex = i;
                currentPlayer = players[static_cast<size_t>(i)].get();
                break;
            }
    }
    if (!currentPlayer)
        throw RecordError("the saved game has no player at this screen");

    // With preference voting on, the load needs the scenario folder's preference_voting.xml,
    // parsed and checked; any failure becomes a RecordError and nothing is stored.
    if (preferences) {
        // The flows between parties live only in the scenario's own document.
        if (scenarioFolder.empty())
            throw RecordError("preference voting needs the scenario's preference_voting.xml");
        auto document = std::make_shared<TXmlDom>();
        bool parsed = false;
        // Errors thrown while resolving the path, parsing or checking are rewrapped under the
        // "preference voting: " prefix.
        try {
            parsed = document->LoadFromFile(ResolveInside(scenarioFolder, "preference_voting.xml"));
            // Play reads the flows unchecked, as a scenario being loaded has them checked.
            if (parsed)
                CheckPreferenceVoting(*document);
        } catch (const std::exception& error) {
            throw RecordError(std::string("preference voting: ") + error.what());
        }
        // A file that did not parse, or parsed without a root, reports the document's own error
        // text.
        if (!parsed || !document->GetRoot())
            throw RecordError("preference voting: " + document->GetErrorText());
        // Stored only after every check has passed.
        preferenceVoting = std::move(document);
    }

    for (const auto& player : players)
        player->RelinkUnits(rootUnit.get(), parties.get());
    for (const auto& poll : publicPolls)
        poll->ResolveLinks(rootUnit.get(), parties.get());
    parties->SetupAll(rootUnit.get());
    updateLeaderAffinities();
    buildPlayerGraphics();
    relinkLeaderActivities();
    relinkViceLeaderActivities();
    for (const auto& player : players)
        player->ResolveScheduleLinks(rootUnit.get());
    // Set only when every step above has returned; a throw anywhere leaves both flags as they
    // were.
    loaded = true;
    built = true;
}

// Resolves each leader activity template against this game and its root unit; the vice-leader
// version below does the same for its own list.
void TGameXml::relinkLeaderActivities()
{
    for (const auto& activity : leaderActivities)
        activity->ResolveLinks(this, rootUnit.get());
}

void TGameXml::relinkViceLeaderActivities()
{
    for (const auto& activity : viceLeaderActivities)
        activity->ResolveLinks(this, rootUnit.get());
}
