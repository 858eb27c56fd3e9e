// Election night on the mini scenario: the clock and the closings, the release of the votes, the
// roll-up and the projected seats, the election call and the government at the end of the night,
// and the verdicts handed out. The general election is decided by hand in each test: every seat's
// final votes and seats are written into its result, which is then marked decided, and the regions
// and the nation sum them as election day does.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/MiniGame.h"
#include "data/units/ElectionEvent.h"
#include "data/Leader.h"
#include "data/Party.h"
#include "data/units/Percentages.h"
#include "data/Player.h"
#include "data/units/PoliticalUnit.h"
#include "data/units/Seats.h"
#include "game/results/ElectionNight.h"
#include "game/GameXml.h"
#include "game/results/HighScoreTable.h"
#include "support/TestSupport.h"
#include "util/Chance.h"
#include "util/Paths.h"
#include "xml/ScenarioData.h"

namespace {

using Notices = std::vector<ElectionNight::Notice>;
// Committed, leaning and undecided voters of one candidate.
using Votes = std::array<double, 3>;

// Every draw gives the same value: each running candidate releases the same fraction a step.
class SteadyRandom {
public:
    explicit SteadyRandom(int value) : source(std::make_shared<Source>(value)) { previous = SetRandomSource(source); }
    ~SteadyRandom() { SetRandomSource(previous); }
    SteadyRandom(const SteadyRandom&) = delete;
    SteadyRandom& operator=(const SteadyRandom&) = delete;
    int Draws() const { return source->draws; }

private:
    struct Source : RandomSource {
        explicit Source(int v) : value(v) {}
        int32_t Next() override
        {
            ++draws;
            return value;
        }
        int value;
        int draws = 0;
    };
    std::shared_ptr<Source> source;
    std::shared_ptr<RandomSource> previous;
};

TSeats* finalSeats(TPoliticalUnit* unit) { return unit->GetElectionEventForParty(nullptr)->seats; }

// Mini: Ann Alder (pa), Bea Birch (pb) and Cal Cobb (pc). Seats: Ashford (w-1), Brookley (w-2,
// off-year), Cindervale (w-3) in Northshire, and Southmark, a region that is a seat itself. The
// nation closes at 19:00, Northshire at 19:30, Southmark at 19:00. pa and pc are in coalition;
// pa will not govern with pb; pa holds the existing majority.
struct NightGame {
    explicit NightGame(const std::vector<std::string>& statuses = {"human", "computer", "computer"},
                       const FileEdits& edits = {})
    {
        mini = std::make_unique<MiniGame>(edits, choicesFor(statuses));
        game().startGame();
    }
    // A test scenario of the test program folder as it stands ("mini-mixed").
    NightGame(const std::string& folder, const std::vector<std::string>& statuses)
    {
        scenario = LoadScenarioForNewGame(std::string(QUORVANE_TEST_GAME_DIR) + "/scenarios/" + folder, folder,
                                          choicesFor(statuses));
        ownGame = std::make_unique<TGameXml>(scenario.get(), false);
        game().startGame();
    }
    static GameSetupChoices choicesFor(const std::vector<std::string>& statuses)
    {
        GameSetupChoices choices;
        const char* parties[] = {"pa", "pb", "pc"};
        for (size_t i = 0; i < statuses.size(); ++i)
            choices.partyStatus[parties[i]] = statuses[i];
        return choices;
    }
    TGameXml& game() const { return mini ? *mini->game : *ownGame; }
    TLeader* candidate(int i) const { return game().getPlayer(i)->leader; }
    TPoliticalUnit* unit(const std::string& id) const { return game().getRootUnit()->FindUnitByName(id); }

    // The seat's final result: the candidates' votes in player order. A seat first past the post
    // goes to the leader by votes; a proportional seat's seats are shared out as the game does.
    void setSeat(const std::string& id, const std::vector<Votes>& votes) const
    {
        TElectionEvent* election = unit(id)->GetElectionEventForParty(nullptr);
        election->resolved = false;
        TSeats* seats = election->seats;
        TPercentages& table = seats->GetPercentages();
        table.Clear();
        for (size_t c = 0; c < votes.size(); ++c)
            for (int k = 0; k < 3; ++k)
                if (votes[c][static_cast<size_t>(k)] > 0.0)
                    table.AddFirstPreference(votes[c][static_cast<size_t>(k)], candidate(static_cast<int>(c)), k);
        table.Recount();
        if (seats->method == TSeats::kProportional) {
            seats->Compute(false, -1);
            return;
        }
        seats->Reset();
        if (TLeader* winner = table.GetCandidateAtRank(1))
            seats->SetSeats(seats->numberOfSeats, winner);
    }
    // Every seat's result decided; the regions and the nation then sum their seats' as election
    // day does, each result the seats of one allocation method.
    void decide() const
    {
        TPoliticalUnit* root = game().getRootUnit();
        std::vector<TPoliticalUnit*> all;
        root->CollectAllUnits(all);
        for (TPoliticalUnit* u : all)
            for (int i = 0; i < u->GetElectionEventCount(); ++i)
                if (TElectionEvent* election = u->GetElectionEvent(i); !election->party)
                    election->resolved = u->kind == TPoliticalUnit::kFundamental;
        root->GetElectionEventForParty(nullptr)->Resolve();
    }
    // A for Ashford and Brookley, C for Cindervale, B for Southmark.
    void defaultResults() const
    {
        setSeat("w-1", {{6000, 1000, 500}, {3000, 500, 200}});
        setSeat("w-2", {{5000, 0, 0}, {2000, 0, 0}});
        setSeat("w-3", {{2000, 0, 0}, {1000, 0, 0}, {4000, 300, 100}});
        setSeat("u-south", {{1000, 0, 0}, {5000, 100, 0}});
        decide();
    }

    std::unique_ptr<MiniGame> mini;
    std::unique_ptr<TScenarioData> scenario;
    std::unique_ptr<TGameXml> ownGame;
};

const std::string kUnits = "political_units.xml";
// Northshire's own closing (its seats inherit it).
FileEdits northCloses(const std::string& hhmm)
{
    return {{kUnits, {{"<poll_close_time>1930</poll_close_time>", "<poll_close_time>" + hhmm + "</poll_close_time>"}}}};
}

// Runs the night to its end; returns every notice and the number of ticks.
Notices runNight(ElectionNight& night, int* ticks = nullptr, int limit = 20000)
{
    Notices all;
    int n = 0;
    while (!night.IsNightOver() && n < limit) {
        const Notices some = night.Tick(200);
        all.insert(all.end(), some.begin(), some.end());
        ++n;
    }
    if (ticks)
        *ticks = n;
    return all;
}

std::vector<std::string> texts(const Notices& notices)
{
    std::vector<std::string> list;
    for (const auto& notice : notices)
        list.push_back(notice.text);
    return list;
}

const std::string kOver = "Election night is now over. Click the Continue button to quit.";
const std::string kNoSeatMajority = "No one has an absolute majority of seats!";
// The appointing body is "the Mini Warden", the first party "Alpha Party": neither article nor party
// word is written twice.
const std::string kMustSelect = "The Mini Warden must select the next Chair of Mini Council ...";
const std::string kDominated =
    "The Mini Warden is dominated by the Alpha Party, and so the Mini Warden selects Ann Alder as the next "
    "CHAIR OF MINILAND!!!";
const std::string kAlphaPrevails =
    "The Alpha Party prevails! The Mini Warden selects Ann Alder as the next CHAIR OF MINILAND!";

}  // namespace

TEST(ElectionNight, ClockStepAndTheEndOfTheNight)
{
    struct Case {
        const char* name;
        FileEdits edits;
        int step;
        // The tick on which the clock first stands at or after the latest closing, and the tick
        // that ends the night.
        int closesAt;
        int endsAt;
    };
    const Case cases[] = {
        // Three hours over 1500 ticks: 7 s a tick.
        {"three hours", northCloses("2200"), 7, 1543, 1543 + 999},
        {"equal closings", northCloses("1900"), 0, 1, 1000},
        // Ten minutes: below one second a tick, yet the clock must move.
        {"ten minutes", northCloses("1910"), 1, 600, 600 + 999},
        // Every seat closes before the nation: everything reports from the first tick.
        {"before the nation",
         {{kUnits,
           {{"<poll_close_time>1930</poll_close_time>", "<poll_close_time>1800</poll_close_time>"},
            {"<logo>smk.bmp</logo>", "<logo>smk.bmp</logo><poll_close_time>1745</poll_close_time>"}}}},
         0, 1, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SteadyRandom random(5);
        NightGame g({"human", "computer", "computer"}, c.edits);
        g.defaultResults();
        ElectionNight night(g.game());
        EXPECT_EQ(night.GetClock(), 19 * 3600);
        int closedTick = 0;
        int ticks = 0;
        while (!night.IsNightOver() && ticks < 5000) {
            night.Tick(200);
            ++ticks;
            if (!closedTick && night.GetClock() >= night.GetClosing(night.GetLatestUnit()))
                closedTick = ticks;
        }
        EXPECT_EQ(night.GetClockStep(), c.step);
        EXPECT_EQ(closedTick, c.closesAt);
        EXPECT_EQ(ticks, c.endsAt);
        EXPECT_TRUE(night.IsComplete());
        EXPECT_EQ(night.GetLastUpdated(), night.GetClock());
    }
}

TEST(ElectionNight, TimeTexts)
{
    EXPECT_EQ(ElectionNight::FormatTime(19 * 3600 + 5 * 60 + 7, true), "7:05:07 PM");
    EXPECT_EQ(ElectionNight::FormatTime(0, true), "12:00:00 AM");
    EXPECT_EQ(ElectionNight::FormatTime(12 * 3600 + 30 * 60, false), "12:30 PM");
    // A night past midnight keeps counting; only the text wraps.
    EXPECT_EQ(ElectionNight::FormatTime(24 * 3600 + 15 * 60, false), "12:15 AM");
}

TEST(ElectionNight, ReleaseStepMovesTheDrawnFractionOfEachPool)
{
    // Everything closes at the start: every seat releases on the first tick.
    NightGame g({"human", "computer", "computer"}, northCloses("1900"));
    g.defaultResults();
    // Gamma has voters in Ashford but does not run there.
    g.setSeat("w-1", {{6000, 1000, 500}, {3000, 500, 200}, {900, 0, 0}});
    g.decide();
    ElectionNight night(g.game());
    TPoliticalUnit* ashford = g.unit("w-1");
    EXPECT_EQ(night.GetStepsLeft(ashford), 1000);
    // Draws, seat by seat in player order of the running parties: Ashford A, B; Brookley A, B;
    // Cindervale A, B, C; Southmark A, B. 17 mod 10 = 7.
    ScriptedRandom random({17, 3, 0, 9, 9, 9, 0, 5, 5});
    night.Tick(200);
    EXPECT_EQ(random.Draws(), 9);
    EXPECT_EQ(night.GetStepsLeft(ashford), 999);
    const TSeats* shown = night.GetShownResult(ashford);
    const TPercentages& votes = shown->GetPercentages();
    struct Row {
        int candidate;
        int kind;
        double final;
        double fraction;
    };
    const Row rows[] = {{0, 0, 6000, 0.7}, {0, 1, 1000, 0.7}, {0, 2, 500, 0.7},
                        {1, 0, 3000, 0.3}, {1, 1, 500, 0.3}, {1, 2, 200, 0.3}};
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.candidate) + "/" + std::to_string(row.kind));
        const double moved = std::trunc(row.final * row.fraction / 999);
        EXPECT_EQ(votes.GetPercentageByKind(g.candidate(row.candidate), row.kind), moved);
        EXPECT_EQ(night.GetUnreleased(ashford, g.candidate(row.candidate), row.kind), row.final - moved);
    }
    // Gamma is not on Ashford's ballot: its votes stay where they are and nothing is drawn for it.
    EXPECT_EQ(votes.GetPercentageByKind(g.candidate(2), 0), 0.0);
    EXPECT_EQ(night.GetUnreleased(ashford, g.candidate(2), 0), 900.0);
    // Cal drew 0 in Cindervale: nothing of his moved.
    const TPercentages& cinder = night.GetShownResult(g.unit("w-3"))->GetPercentages();
    EXPECT_EQ(cinder.GetPercentageByKind(g.candidate(2), 0), 0.0);
    EXPECT_EQ(night.GetUnreleased(g.unit("w-3"), g.candidate(2), 0), 4000.0);
    EXPECT_EQ(night.GetUnreleased(g.unit("w-3"), g.candidate(0), 0), 2000.0 - std::trunc(2000 * 0.9 / 999));
}

TEST(ElectionNight, OpenSeatsAreUntouchedAndTheLastStepShowsTheFinalVotes)
{
    SteadyRandom random(4);
    NightGame g;
    g.defaultResults();
    ElectionNight night(g.game());
    const int before = random.Draws();
    night.Tick(200);
    // 30 minutes over 1500 ticks: 1 s. Southmark closed with the nation; Northshire is open.
    EXPECT_EQ(night.GetClockStep(), 1);
    EXPECT_EQ(random.Draws() - before, 2);
    EXPECT_EQ(night.GetStepsLeft(g.unit("u-south")), 999);
    for (const char* id : {"w-1", "w-2", "w-3"}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(night.GetStepsLeft(g.unit(id)), 1000);
        EXPECT_EQ(night.GetShownResult(g.unit(id))->GetPercentages().GetGrandTotal(), 0.0);
    }
    EXPECT_EQ(night.GetUnreleased(g.unit("w-1"), g.candidate(0), 0), 6000.0);

    runNight(night);
    for (const char* id : {"w-1", "w-2", "w-3", "u-south"}) {
        SCOPED_TRACE(id);
        const TPercentages& shown = night.GetShownResult(g.unit(id))->GetPercentages();
        const TPercentages& final = finalSeats(g.unit(id))->GetPercentages();
        for (int c = 0; c < 3; ++c)
            for (int k = 0; k < 3; ++k) {
                const bool running = !(c == 2 && std::string(id) != "w-3");
                EXPECT_EQ(shown.GetPercentageByKind(g.candidate(c), k),
                          running ? final.GetPercentageByKind(g.candidate(c), k) : 0.0);
                if (running) {
                    EXPECT_EQ(night.GetUnreleased(g.unit(id), g.candidate(c), k), 0.0);
                }
            }
    }
}

TEST(ElectionNight, ClosedSeatThatReleasedNothingProjectsNothing)
{
    NightGame g;
    g.defaultResults();
    ElectionNight night(g.game());
    // Southmark closes with the nation and draws 0 for both candidates on the first tick.
    ScriptedRandom random({0, 0});
    night.Tick(200);
    TPoliticalUnit* south = g.unit("u-south");
    EXPECT_EQ(night.GetStepsLeft(south), 999);
    EXPECT_EQ(night.GetShownResult(south)->GetPercentages().GetGrandTotal(), 0.0);
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(night.GetSeatRecord(south, g.candidate(c)), 0);
    std::string text;
    EXPECT_EQ(night.GetUnitStatus(south, ElectionNight::kPollsOpen, &text), ElectionNight::kTooEarly);
    EXPECT_EQ(text, "TOO EARLY TO CALL - 0% REPORTING");
    // Closed with nothing counted: white on the map.
    EXPECT_EQ(night.GetRegionColour(south), 0xFFFFFF);
}

TEST(ElectionNight, RollUpCountsTheSeatRegionOnce)
{
    NightGame g({"human", "computer", "computer"}, northCloses("1900"));
    g.defaultResults();
    ElectionNight night(g.game());
    TPoliticalUnit* south = g.unit("u-south");
    SteadyRandom steady(6);
    for (int i = 0; i < 200; ++i)
        night.Tick(200);
    const TPercentages& nation = night.GetShownResult(g.game().getRootUnit())->GetPercentages();
    const TPercentages& north = night.GetShownResult(g.unit("u-north"))->GetPercentages();
    for (int c = 0; c < 3; ++c) {
        SCOPED_TRACE(c);
        for (int k = 0; k < 3; ++k) {
            double seats = 0.0;
            for (const char* id : {"w-1", "w-2", "w-3"})
                seats += night.GetShownResult(g.unit(id))->GetPercentages().GetPercentageByKind(g.candidate(c), k);
            EXPECT_DOUBLE_EQ(north.GetPercentageByKind(g.candidate(c), k), seats);
            EXPECT_DOUBLE_EQ(nation.GetPercentageByKind(g.candidate(c), k),
                             seats + night.GetShownResult(south)->GetPercentages().GetPercentageByKind(g.candidate(c), k));
        }
    }
    EXPECT_EQ(night.GetShownResult(g.game().getRootUnit())->numberOfSeats, 4);
    // Every closed seat counts for its current leader: A Ashford and Brookley, C Cindervale, B
    // Southmark; the nation's records are the regions' sums, Southmark counted once.
    TPoliticalUnit* root = g.game().getRootUnit();
    EXPECT_EQ(night.GetSeatRecord(root, g.candidate(0)), 2);
    EXPECT_EQ(night.GetSeatRecord(root, g.candidate(1)), 1);
    EXPECT_EQ(night.GetSeatRecord(root, g.candidate(2)), 1);
    EXPECT_EQ(night.GetSeatRecord(g.unit("u-north"), g.candidate(0)), 2);
    EXPECT_EQ(night.GetSeatRecord(south, g.candidate(1)), 1);
}

TEST(ElectionNight, CompleteSeatChangingLeaderAfterAPreferenceSwitchCountsOnce)
{
    // Cindervale closes with the nation and is complete at tick 1000, long before Ashford.
    FileEdits edits{{kUnits, {{"<abbreviation>CIN</abbreviation>", "<abbreviation>CIN</abbreviation><poll_close_time>1900</poll_close_time>"}}}};
    SteadyRandom random(5);
    NightGame g({"human", "computer", "computer"}, edits);
    g.defaultResults();
    // First preferences: B ahead of A; in the preferential count C's voters flow to A (60%)
    // rather than B (20%), and A leads.
    g.setSeat("w-3", {{2800, 0, 0}, {3000, 0, 0}, {1000, 0, 0}});
    g.decide();
    ElectionNight night(g.game());
    for (int i = 0; i < 1000; ++i)
        night.Tick(200);
    TPoliticalUnit* cinder = g.unit("w-3");
    ASSERT_EQ(night.GetStepsLeft(cinder), 0);
    TSeats* shown = night.GetShownResult(cinder);
    TLeader* firstPreferenceLeader = shown->GetPercentages().GetCandidateAtRank(1);
    EXPECT_EQ(shown->GetSeats(firstPreferenceLeader), 1);

    night.SetPreferenceView(true);
    night.Tick(200);
    TLeader* preferentialLeader = shown->GetPercentages().GetCandidateAtRank(1);
    int held = 0;
    for (int c = 0; c < shown->GetCandidateCount(); ++c)
        held += shown->GetSeatsAt(c);
    EXPECT_EQ(held, 1);
    EXPECT_EQ(shown->GetSeats(preferentialLeader), 1);
    int northSeats = 0;
    const TSeats* north = night.GetShownResult(g.unit("u-north"));
    for (int c = 0; c < north->GetCandidateCount(); ++c)
        northSeats += north->GetSeatsAt(c);
    EXPECT_EQ(northSeats, 1);
}

TEST(ElectionNight, CoalitionCalledOnceWithTheCheerOnlyForAHumanBloc)
{
    struct Case {
        std::vector<std::string> statuses;
        bool cheer;
    };
    for (const Case& c : {Case{{"human", "computer", "computer"}, true}, Case{{"computer", "human", "computer"}, false}}) {
        SCOPED_TRACE(c.cheer);
        SteadyRandom random(5);
        NightGame g(c.statuses);
        // A: Ashford, Brookley; C: Cindervale; B: Southmark. 3 of 4 needed; A + C hold 3.
        g.defaultResults();
        ElectionNight night(g.game());
        EXPECT_EQ(night.GetMajorityNeeded(), 3);
        const Notices notices = runNight(night);
        const std::string call = "ALPHA PARTY + GAMMA REGIONAL COALITION HAVE TAKEN A MAJORITY OF SEATS IN MINI COUNCIL!";
        EXPECT_EQ(texts(notices), (std::vector<std::string>{"We are going to call the election ...", call, kOver}));
        ASSERT_EQ(notices.size(), 3u);
        EXPECT_FALSE(notices[0].cheer);
        EXPECT_EQ(notices[1].cheer, c.cheer);
        EXPECT_EQ(night.GetCallMessage(), call);
        EXPECT_TRUE(night.IsMajorityCalled());
        EXPECT_EQ(night.GetGovernmentPlayer(), g.game().getPlayer(0));
        EXPECT_FALSE(night.IsGovernmentFound());
        // The bloc: A's own 2 and C's 1 on A, C showing its own seats again below it.
        EXPECT_EQ(night.GetBlocSeats().GetTag(0), g.candidate(0));
        EXPECT_EQ(night.GetBlocSeats().GetValue(0), 3);
    }
}

TEST(ElectionNight, GovernmentAtTheEndOfTheNight)
{
    const auto existingMajority = [](const std::string& party) {
        return FileEdits{{kUnits, {{"<party_with_existing_majority id=\"pa\"/>", "<party_with_existing_majority id=\"" + party + "\"/>"}}}};
    };
    FileEdits allWilling = existingMajority("pc");
    allWilling["relations.xml"] = {{" workable_minority_government=\"false\"", ""}};
    FileEdits noCoalition = existingMajority("pb");
    noCoalition["relations.xml"] = {{" coalition=\"true\"", ""}};
    struct Case {
        const char* name;
        FileEdits edits;
        // Winners of Ashford, Brookley, Cindervale, Southmark (-1 nobody votes there).
        std::array<int, 4> winners;
        std::vector<std::string> statuses;
        std::vector<std::string> expected;
        int government;
        bool cheer;
        // The nation's status line once the night is over: what the night decided.
        const char* nationLine;
    };
    const Case cases[] = {
        // No bloc reaches 3: A 1 (+C 1 = 2), B 1. The dominant pa is among the first three.
        {"dominance", {}, {0, -1, 2, 1}, {"human", "computer", "computer"},
         {kNoSeatMajority, kMustSelect, kDominated, kOver}, 0, true, "ALPHA PARTY MEMBER WON"},
        // The dominant pb holds no seat: passed over. A (2) is willing to govern with C (1).
        {"coalition search", noCoalition, {0, 0, 2, -1}, {"human", "computer", "computer"},
         {kNoSeatMajority, kMustSelect, kAlphaPrevails, kOver}, 0, true, "ALPHA PARTY MEMBER WON"},
        // Every relation willing: the most seats governs once all seats together reach 3.
        {"all willing", allWilling, {0, 0, -1, 1}, {"computer", "human", "computer"},
         {kNoSeatMajority, kMustSelect, kAlphaPrevails, kOver}, 0, false, "ALPHA PARTY MEMBER WON"},
        // A (1) will not govern with B; B (1) with C (0) only; C (0) with both: 2 of 3. A leads
        // the votes, 4000 to 3900, yet nobody has won.
        {"no government", existingMajority("pc"), {0, -1, -1, 1}, {"human", "computer", "computer"},
         {kNoSeatMajority, kMustSelect,
          "The Mini Warden is unable to find a leader for a workable government! Therefore, another election is "
          "called!",
          kOver},
         -1, false, "TOO CLOSE TO CALL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SteadyRandom random(5);
        NightGame g(c.statuses, c.edits);
        const char* ids[] = {"w-1", "w-2", "w-3", "u-south"};
        for (int s = 0; s < 4; ++s) {
            std::vector<Votes> votes(3, Votes{0, 0, 0});
            if (c.winners[static_cast<size_t>(s)] >= 0) {
                votes[0] = {1000, 0, 0};
                votes[1] = {900, 0, 0};
                votes[static_cast<size_t>(c.winners[static_cast<size_t>(s)])] = {3000, 0, 0};
            }
            if (s != 2)
                votes[2] = {0, 0, 0};
            g.setSeat(ids[s], votes);
        }
        g.decide();
        ElectionNight night(g.game());
        const Notices notices = runNight(night);
        EXPECT_EQ(texts(notices), c.expected);
        if (notices.size() == c.expected.size()) {
            EXPECT_EQ(notices[2].cheer, c.cheer);
        }
        EXPECT_EQ(night.GetGovernmentPlayer(), c.government >= 0 ? g.game().getPlayer(c.government) : nullptr);
        EXPECT_EQ(night.IsGovernmentFound(), c.government >= 0);
        EXPECT_FALSE(night.IsMajorityCalled());
        std::string line;
        night.GetUnitStatus(g.game().getRootUnit(), ElectionNight::kTooEarly, &line);
        EXPECT_EQ(line, c.nationLine);
    }
}

TEST(ElectionNight, TheNightEndsOnTheSeatsTheElectionDecidedWhateverTheVotingSystem)
{
    // The projections give a seat's whole seat total to its current leader, in the preferential
    // count of a scenario with preferences. The election decided each seat on first preferences by
    // its own method. Once every seat has reported, the decided seats settle the call, the
    // government, the panels and the verdicts, and a view switched afterwards changes none of them.
    const std::string callAC =
        "ALPHA PARTY + GAMMA REGIONAL COALITION HAVE TAKEN A MAJORITY OF SEATS IN MINI COUNCIL!";
    const std::string callB = "BETA PARTY MEMBER HAVE TAKEN A MAJORITY OF SEATS IN MINI COUNCIL!";
    const std::string calling = "We are going to call the election ...";
    const std::string takenBack = "We are taking back our call ...";
    const std::string tooClose = "The election is currently too close to call ...";
    const TextEdits firstPreferencesOnly{{"<preferences>yes</preferences>", "<preferences>no</preferences>"}};
    const std::pair<std::string, std::string> toProportional{"<seat><type>FPP</type>", "<seat><type>PR</type>"};
    const FileEdits everySeatProportional{
        {"scenario.xml", firstPreferencesOnly},
        {kUnits, {toProportional, toProportional, toProportional, toProportional}}};
    const std::string cindervaleBallot = "<party id=\"pc\" candidate=\"Seat Candidate C\"/></ballot>";
    const FileEdits cindervaleProportional{
        {"scenario.xml", firstPreferencesOnly},
        {kUnits, {{cindervaleBallot + toProportional.first, cindervaleBallot + toProportional.second}}}};
    // Everything reports from the first tick; Gamma's voters go to Beta in the preferential count.
    FileEdits viewSwitchable = northCloses("1900");
    viewSwitchable["scenario.xml"] = firstPreferencesOnly;
    viewSwitchable["preference_voting.xml"] = {
        {"<party id=\"pa\" percentage=\"60\"/><party id=\"pb\" percentage=\"20\"/>",
         "<party id=\"pa\" percentage=\"0\"/><party id=\"pb\" percentage=\"90\"/>"}};
    // Alpha leads Cindervale all night: on first preferences, or once Gamma's voters pass on.
    const std::vector<Votes> betaFirst{{280000, 0, 0}, {300000, 0, 0}, {100000, 0, 0}};
    const std::vector<Votes> fortyThirtyFiveTwentyFive{{400000, 0, 0}, {350000, 0, 0}, {250000, 0, 0}};
    const std::vector<Votes> alphaFirst{{260000, 0, 0}, {250000, 0, 0}, {100000, 0, 0}};
    struct Case {
        const char* name;
        FileEdits edits;
        // Winners of Ashford, Brookley and Southmark (0 Alpha, 1 Beta); Cindervale's seats and votes.
        int ashford;
        int brookley;
        int southmark;
        int cindervaleSeats;
        std::vector<Votes> cindervale;
        // The tick before which the view is switched to the preferential count; -1 never.
        int switchAt;
        std::vector<std::string> expected;
        int government;
        bool called;
        // The decided seats of Alpha, Beta and Gamma, and of the nation.
        std::array<int, 3> seats;
        int total;
    };
    const Case cases[] = {
        // Beta holds 3 of 4; the preferential count gives it 2 and nobody a majority all night.
        {"majority denied by preferences", {}, 1, 0, 1, 1, betaFirst, -1, {calling, callB, kOver}, 1, true,
         {1, 3, 0}, 4},
        {"the same, viewed with preferences", {}, 1, 0, 1, 1, betaFirst, 0, {calling, callB, kOver}, 1, true,
         {1, 3, 0}, 4},
        // Alpha + Gamma are called on 3 of 4 preferential seats but hold 2 of the decided ones.
        {"call not borne out", {}, 0, 0, 1, 1, betaFirst, -1,
         {calling, callAC, takenBack, tooClose, kNoSeatMajority, kMustSelect, kDominated, kOver}, 0, false,
         {2, 2, 0}, 4},
        // Cindervale is worth 3 of 6: Alpha + Gamma are called on 4, yet Beta holds 5.
        {"another bloc holds the majority", {}, 0, 1, 1, 3, betaFirst, -1,
         {calling, callAC, takenBack, calling, callB, kOver}, 1, true, {1, 5, 0}, 6},
        // Cindervale shares its 3 seats 1, 1, 1: Beta holds 4 of 6, though projected 3 against
        // Alpha's 3 all night.
        {"every seat proportional", everySeatProportional, 1, 1, 1, 3, fortyThirtyFiveTwentyFive, -1,
         {calling, callB, kOver}, 1, true, {1, 4, 1}, 6},
        // The nation's seats are those of both methods: 4 of 6 are needed, and Alpha + Gamma,
        // called on Cindervale's 3, hold 3.
        {"one seat proportional among seats first past the post", cindervaleProportional, 0, 1, 1, 3,
         fortyThirtyFiveTwentyFive, -1,
         {calling, callAC, takenBack, tooClose, kNoSeatMajority, kMustSelect, kDominated, kOver}, 0, false,
         {2, 3, 1}, 6},
        // The switch takes Cindervale and the call away; the decided seats give it back, and the
        // government is called again.
        {"a call taken back by a switch of the view", viewSwitchable, 0, 0, 1, 1, alphaFirst, 300,
         {calling, callAC, takenBack, tooClose, calling, callAC, kOver}, 0, true, {3, 1, 0}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SteadyRandom random(5);
        NightGame g({"human", "human", "computer"}, c.edits);
        const auto twoWay = [](int winner) {
            return winner == 0 ? std::vector<Votes>{{6000, 0, 0}, {3000, 0, 0}}
                               : std::vector<Votes>{{3000, 0, 0}, {6000, 0, 0}};
        };
        g.setSeat("w-1", twoWay(c.ashford));
        g.setSeat("w-2", twoWay(c.brookley));
        finalSeats(g.unit("w-3"))->numberOfSeats = c.cindervaleSeats;
        g.setSeat("w-3", c.cindervale);
        g.setSeat("u-south", twoWay(c.southmark));
        g.decide();
        ElectionNight night(g.game());
        EXPECT_EQ(night.GetMajorityNeeded(), c.total / 2 + 1);
        Notices notices;
        for (int tick = 0; !night.IsNightOver() && tick < 20000; ++tick) {
            Notices some = tick == c.switchAt ? night.SetPreferenceView(true) : Notices{};
            const Notices step = night.Tick(200);
            some.insert(some.end(), step.begin(), step.end());
            notices.insert(notices.end(), some.begin(), some.end());
        }
        EXPECT_EQ(texts(notices), c.expected);
        TPlayer* government = g.game().getPlayer(c.government);
        TPoliticalUnit* nation = g.game().getRootUnit();
        // The other view, then the view the night ended in.
        const bool endView = night.GetPreferenceView();
        for (const bool view : {!endView, endView}) {
            SCOPED_TRACE(view ? "preferential view" : "first preferences view");
            EXPECT_TRUE(night.SetPreferenceView(view).empty());
            // The map and the unit panel show the view's count ...
            EXPECT_EQ(night.GetShownResult(g.unit("w-3"))->GetPercentages().GetCountMode(),
                      view ? TPercentages::kTwoPartyPreferred : TPercentages::kFirstPreferences);
            // ... while the outcome and the panels' seats stay those decided, and the nation's
            // line says who has won, not who leads the votes in the view.
            EXPECT_EQ(night.GetGovernmentPlayer(), government);
            EXPECT_EQ(night.IsMajorityCalled(), c.called);
            std::string line;
            night.GetUnitStatus(nation, ElectionNight::kTooEarly, &line);
            EXPECT_EQ(line, c.government == 0 ? "ALPHA PARTY MEMBER WON" : "BETA PARTY MEMBER WON");
            const TNumberList<int>& parties = night.GetPartySeats();
            for (int p = 0; p < 3; ++p) {
                SCOPED_TRACE(p);
                EXPECT_EQ(night.GetSeatRecord(nation, g.candidate(p)), c.seats[static_cast<size_t>(p)]);
                EXPECT_EQ(parties.GetValue(parties.IndexOfTag(g.candidate(p))), c.seats[static_cast<size_t>(p)]);
            }
            if (c.called) {
                EXPECT_EQ(static_cast<TLeader*>(night.GetBlocSeats().GetTag(0))->owner, government);
            }
            // Both leaders are people: the one governing gets its verdict as the government, and
            // every verdict carries the decided seats into the high-score table.
            const std::vector<ElectionNight::Verdict> verdicts = night.Verdicts();
            const auto governing = std::find_if(verdicts.begin(), verdicts.end(),
                                                [&](const ElectionNight::Verdict& v) { return v.player == government; });
            ASSERT_NE(governing, verdicts.end());
            EXPECT_TRUE(governing->government);
            EXPECT_EQ(std::count_if(verdicts.begin(), verdicts.end(), [](const auto& v) { return v.government; }), 1);
            for (const ElectionNight::Verdict& verdict : verdicts) {
                EXPECT_EQ(verdict.seats, c.seats[static_cast<size_t>(verdict.playerIndex)]) << verdict.name;
                EXPECT_EQ(verdict.totalSeats, c.total);
            }
        }
    }
}

TEST(ElectionNight, WithTwoCandidatesEveryOneWithASeatIsExaminedForDominance)
{
    FileEdits edits{{kUnits, {{"<party_with_existing_majority id=\"pa\"/>", "<party_with_existing_majority id=\"pb\"/>"}}}};
    SteadyRandom random(5);
    NightGame g({"human", "computer", "off"}, edits);
    ASSERT_EQ(g.game().getPlayerCount(), 2);
    // A: Ashford, Cindervale; B: Southmark; nobody votes in Brookley. 3 needed.
    g.setSeat("w-1", {{3000, 0, 0}, {1000, 0, 0}});
    g.setSeat("w-2", {{0, 0, 0}, {0, 0, 0}});
    g.setSeat("w-3", {{3000, 0, 0}, {1000, 0, 0}});
    g.setSeat("u-south", {{1000, 0, 0}, {3000, 0, 0}});
    g.decide();
    ElectionNight night(g.game());
    runNight(night);
    EXPECT_EQ(night.GetGovernmentPlayer(), g.game().getPlayer(1));
    EXPECT_TRUE(night.IsGovernmentFound());
}

TEST(ElectionNight, CallTakenBackOnceWhenASwitchCostsTheBlocItsMajority)
{
    // Without preferences in the scenario the seats follow the view. Gamma's voters go to Beta.
    FileEdits edits = northCloses("1900");
    edits["scenario.xml"] = {{"<preferences>yes</preferences>", "<preferences>no</preferences>"}};
    edits["preference_voting.xml"] = {{"<party id=\"pa\" percentage=\"60\"/><party id=\"pb\" percentage=\"20\"/>",
                                       "<party id=\"pa\" percentage=\"0\"/><party id=\"pb\" percentage=\"90\"/>"}};
    SteadyRandom random(5);
    NightGame g({"human", "computer", "computer"}, edits);
    g.defaultResults();
    // Cindervale: A leads on first preferences, B once C's voters are passed on. The A + C bloc
    // holds Ashford, Brookley and Cindervale: 3 of 4, until the switch.
    g.setSeat("w-3", {{260000, 0, 0}, {250000, 0, 0}, {100000, 0, 0}});
    g.decide();
    ElectionNight night(g.game());
    for (int i = 0; i < 300; ++i)
        night.Tick(200);
    ASSERT_TRUE(night.IsMajorityCalled());
    const Notices back = night.SetPreferenceView(true);
    if (!night.IsMajorityCalled()) {
        EXPECT_EQ(texts(back), (std::vector<std::string>{"We are taking back our call ...",
                                                         "The election is currently too close to call ..."}));
        EXPECT_TRUE(night.IsCallRetracted());
        EXPECT_EQ(night.GetGovernmentPlayer(), nullptr);
        // The nation's line no longer names the party leading the votes.
        std::string line;
        EXPECT_EQ(night.GetUnitStatus(g.game().getRootUnit(), ElectionNight::kTooEarly, &line),
                  ElectionNight::kTooClose);
        EXPECT_EQ(line, "TOO CLOSE TO CALL");
        night.SetPreferenceView(false);
        EXPECT_TRUE(texts(night.SetPreferenceView(true)).empty());
    } else {
        ADD_FAILURE() << "the preferential count kept the majority";
    }
}

TEST(ElectionNight, VerdictsForHumansWithTheirGoalOrTheGovernment)
{
    // Cal (pc, human, goal 1 seat) wins Cindervale in opposition; Ann (pa, human) governs with
    // the coalition; Bea (pb, computer) meets nothing and would get no verdict anyway.
    SteadyRandom random(5);
    NightGame g({"human", "computer", "human"});
    g.defaultResults();
    ElectionNight night(g.game());
    runNight(night);
    const std::vector<ElectionNight::Verdict> verdicts = night.Verdicts();
    ASSERT_EQ(verdicts.size(), 2u);
    EXPECT_EQ(verdicts[0].playerIndex, 0);
    EXPECT_TRUE(verdicts[0].government);
    const ElectionNight::Verdict& cal = verdicts[1];
    EXPECT_EQ(cal.playerIndex, 2);
    EXPECT_EQ(cal.player, g.game().getPlayer(2));
    EXPECT_FALSE(cal.government);
    EXPECT_EQ(cal.name, "Cal Cobb");
    EXPECT_EQ(cal.score, static_cast<int>(g.game().computeFinalScore(g.game().getPlayer(2), false, nullptr)));
    EXPECT_EQ(cal.seats, 1);
    EXPECT_EQ(cal.totalSeats, 4);
    // Of 31700 votes shown nationally Cal holds 4300 (13.6%) and 100 undecided (0.3%): 14.
    EXPECT_EQ(cal.popularity, 14);
    // The portrait is named inside the program's folder, as the high-score table keeps it.
    EXPECT_EQ(cal.portraitPath, NormalizePath(g.game().scenarioPath) + "/party_images/candidates/lc1-small.bmp");
    HighScoreSlot slot;
    slot.picture = cal.portraitPath;
    EXPECT_TRUE(std::filesystem::exists(HighScoreTable::PortraitFile(slot))) << cal.portraitPath;

    // A computer player never gets a verdict, goal met or governing.
    SteadyRandom again(5);
    NightGame computers({"computer", "computer", "computer"});
    computers.defaultResults();
    ElectionNight other(computers.game());
    runNight(other);
    EXPECT_TRUE(other.Verdicts().empty());
}

TEST(ElectionNight, ThePopularityIsTheFirstPreferenceShareWhateverTheView)
{
    // Cindervale's count with preferences is Gamma against Beta: Alpha's 20000 voters there pass
    // on, and Alpha's share of the nation's votes falls from 29% to about 12% in that view. Ann
    // governs with Gamma (Ashford, Brookley and Cindervale: 3 of 4) and gets her verdict.
    SteadyRandom random(5);
    NightGame g;
    g.defaultResults();
    g.setSeat("w-3", {{20000, 0, 0}, {30000, 0, 0}, {40000, 0, 0}});
    g.decide();
    ElectionNight night(g.game());
    runNight(night);
    for (const bool view : {false, true, false}) {
        SCOPED_TRACE(view ? "preferential view" : "first preferences view");
        night.SetPreferenceView(view);
        const std::vector<ElectionNight::Verdict> verdicts = night.Verdicts();
        ASSERT_EQ(verdicts.size(), 1u);
        EXPECT_TRUE(verdicts[0].government);
        // Of 114300 votes Ann holds 33000 (28.9%) and 500 undecided (0.4%): 29.
        EXPECT_EQ(verdicts[0].popularity, 29);
    }
}

TEST(ElectionNight, OnSeatsOfBothMethodsTheVerdictsAndTheReportingCountEverySeat)
{
    // mini-mixed: Ashford, Brookley and Southmark elect one member each first past the post,
    // Cindervale three by proportional representation; Northshire and the nation each hold a
    // result per method, and election day decides only their first (first past the post) one.
    // Alpha wins Ashford and Brookley, Beta Southmark, and Cindervale's three go one each.
    SteadyRandom random(5);
    NightGame g("mini-mixed", {"human", "computer", "human"});
    TPoliticalUnit* cindervale = g.unit("w-3");
    ASSERT_EQ(finalSeats(cindervale)->method, TSeats::kProportional);
    g.setSeat("w-1", {{6000, 0, 0}, {3000, 0, 0}});
    g.setSeat("w-2", {{5000, 0, 0}, {2000, 0, 0}});
    g.setSeat("w-3", {{4000, 0, 0}, {3500, 0, 0}, {2500, 0, 0}});
    TSeats* shared = finalSeats(cindervale);
    shared->Reset();
    for (int c = 0; c < 3; ++c)
        shared->SetSeats(1, g.candidate(c));
    g.setSeat("u-south", {{1000, 0, 0}, {5000, 0, 0}});
    g.decide();

    ElectionNight night(g.game());
    runNight(night);
    // 4 of 6 needed: Alpha's 3 and Gamma's 1 are called together.
    EXPECT_EQ(night.GetMajorityNeeded(), 4);
    EXPECT_EQ(night.GetGovernmentPlayer(), g.game().getPlayer(0));

    // Northshire's count reaches all its seats' votes, not more.
    std::string text;
    night.GetUnitStatus(g.unit("u-north"), ElectionNight::kTooEarly, &text);
    EXPECT_EQ(text, "ALPHA PARTY MEMBER WINNING - 100% REPORTING");

    // Cal's goal, one seat, is met by his proportional seat alone: he gets his verdict in
    // opposition. Both verdicts carry every seat, as their scores count them.
    const std::vector<ElectionNight::Verdict> verdicts = night.Verdicts();
    ASSERT_EQ(verdicts.size(), 2u);
    struct Expected {
        int seats;
        const char* seatLine;
    };
    const Expected expected[] = {{3, "+12.5 for seats"}, {1, "+4.2 for seats"}};
    for (size_t i = 0; i < verdicts.size(); ++i) {
        const ElectionNight::Verdict& verdict = verdicts[i];
        SCOPED_TRACE(verdict.name);
        EXPECT_EQ(verdict.seats, expected[i].seats);
        EXPECT_EQ(verdict.totalSeats, 6);
        StringList lines;
        EXPECT_EQ(verdict.score, static_cast<int>(g.game().computeFinalScore(verdict.player, false, &lines)));
        EXPECT_EQ(lines.front(), "+50 for reaching party goal");
        EXPECT_NE(std::find(lines.begin(), lines.end(), expected[i].seatLine), lines.end());
    }
    EXPECT_EQ(verdicts[1].player, g.game().getPlayer(2));
    EXPECT_FALSE(verdicts[1].government);
}

TEST(ElectionNight, TheAppointingBodyAndThePartyAreNamedOnce)
{
    // The body's name may bring its own article, the party's name its own word "party"; written as
    // given when they bring neither.
    struct Case {
        const char* body;
        const char* party;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"Mini Warden", "Alpha",
         {kNoSeatMajority, "The Mini Warden must select the next Chair of Mini Council ...",
          "Mini Warden is dominated by the Alpha party, and so Mini Warden selects Ann Alder as the next CHAIR OF "
          "MINILAND!!!",
          kOver}},
        {"the Mini Warden", "Alpha Party", {kNoSeatMajority, kMustSelect, kDominated, kOver}},
        {"The Assembly of Wards", "Alpha party",
         {kNoSeatMajority, "The Assembly of Wards must select the next Chair of Mini Council ...",
          "The Assembly of Wards is dominated by the Alpha party, and so The Assembly of Wards selects Ann Alder as "
          "the next CHAIR OF MINILAND!!!",
          kOver}},
        // "party" must be a word of its own.
        {"Theatre of Wards", "Alpha Thirdparty",
         {kNoSeatMajority, "The Theatre of Wards must select the next Chair of Mini Council ...",
          "Theatre of Wards is dominated by the Alpha Thirdparty party, and so Theatre of Wards selects Ann Alder as "
          "the next CHAIR OF MINILAND!!!",
          kOver}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        SteadyRandom random(5);
        NightGame g({"human", "computer", "computer"},
                    {{"scenario.xml",
                      {{"<appointed_by>the Mini Warden</appointed_by>",
                        std::string("<appointed_by>") + c.body + "</appointed_by>"}}},
                     {"parties.xml", {{"<name>Alpha Party</name>", std::string("<name>") + c.party + "</name>"}}}});
        // No bloc reaches 3 and the dominant Alpha is among the first three (as "dominance" above).
        g.setSeat("w-1", {{3000, 0, 0}, {900, 0, 0}});
        g.setSeat("w-2", {{0, 0, 0}, {0, 0, 0}});
        g.setSeat("w-3", {{1000, 0, 0}, {900, 0, 0}, {3000, 0, 0}});
        g.setSeat("u-south", {{1000, 0, 0}, {3000, 0, 0}});
        g.decide();
        ElectionNight night(g.game());
        EXPECT_EQ(texts(runNight(night)), c.expected);
    }
}

TEST(ElectionNight, UnitStatusAndRegionColours)
{
    SteadyRandom random(5);
    NightGame g;
    g.defaultResults();
    ElectionNight night(g.game());
    TPoliticalUnit* root = g.game().getRootUnit();
    TPoliticalUnit* north = g.unit("u-north");
    std::string text;
    // Before the first tick the clock stands at the start: the line stays as it was.
    EXPECT_EQ(night.GetUnitStatus(root, ElectionNight::kTooEarly, &text), ElectionNight::kTooEarly);
    EXPECT_EQ(night.GetRegionColour(north), 0x808080);
    night.Tick(200);
    EXPECT_EQ(night.GetUnitStatus(north, 1, &text), ElectionNight::kPollsOpen);
    EXPECT_EQ(text, "POLLS STILL OPEN.  Polls Close @ 7:30 PM");
    night.GetUnitStatus(root, 1, &text);
    EXPECT_EQ(text.find("REPORTING"), std::string::npos) << text;
    runNight(night);
    EXPECT_EQ(night.GetUnitStatus(g.unit("w-1"), 1, &text), ElectionNight::kWon);
    EXPECT_EQ(text, "ALPHA PARTY MEMBER WON");
    EXPECT_EQ(night.GetUnitStatus(north, 1, &text), ElectionNight::kWinning);
    EXPECT_EQ(text, "ALPHA PARTY MEMBER WINNING - 100% REPORTING");
    const TParty* alpha = g.candidate(0)->party;
    const int colour = night.GetRegionColour(north);
    EXPECT_TRUE(colour == alpha->mediumColour || colour == alpha->darkColour) << std::hex << colour;
}

TEST(ElectionNight, TiedClosedRegionIsWhiteUntilCountedAndAnOffYearRegionGrey)
{
    // Southmark is its own seat: tied, it is white while counting and the leader's colour once
    // complete. Northshire with every seat off-year stays grey.
    SteadyRandom random(5);
    NightGame g;
    g.defaultResults();
    g.setSeat("u-south", {{3000, 0, 0}, {3000, 0, 0}});
    g.decide();
    for (const char* id : {"w-1", "w-2", "w-3"})
        g.unit(id)->GetElectionEventForParty(nullptr)->offYear = true;
    ElectionNight night(g.game());
    TPoliticalUnit* south = g.unit("u-south");
    TPoliticalUnit* north = g.unit("u-north");
    night.Tick(200);
    EXPECT_EQ(night.GetRegionColour(south), 0xFFFFFF);
    EXPECT_EQ(night.GetRegionLeadStatus(south), 0);
    runNight(night);
    const TLeader* leader = night.GetShownResult(south)->GetPercentages().GetCandidateAtRank(1);
    EXPECT_EQ(night.GetRegionColour(south), leader->party->mediumColour);
    EXPECT_TRUE(night.IsOffYear(north));
    EXPECT_EQ(night.GetRegionColour(north), 0x808080);
}
