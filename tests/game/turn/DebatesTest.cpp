// The day's debates: who qualifies, how debaters score, the results message and today's story,
// the running mates' debates and the parties' primaries debates.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/MiniGame.h"
#include "data/events/Debate.h"
#include "data/Leader.h"
#include "data/events/News.h"
#include "data/Party.h"
#include "data/units/Percentages.h"
#include "data/Player.h"
#include "data/units/PollData.h"
#include "data/ViceLeader.h"
#include "game/GameXml.h"
#include "support/TestSupport.h"

namespace {

// Mini with parties a, b and c; with primaries on, party a has two candidates.
struct DebateGame {
    // Every leader starts with the same skills, energy and party flags, and every debate is set
    // far off. A test changes only what its case needs and brings a debate to today through
    // leadersDebate or by setting its date.
    explicit DebateGame(bool primaries = false)
    {
        GameSetupChoices choices;
        // With primaries on, b is the one human, so a turn is processed at every call.
        choices.partyStatus = {{"pa", primaries ? "computer" : "human"}, {"pb", primaries ? "human" : "computer"},
                               {"pc", "computer"}};
        choices.primariesOn = primaries;
        mini = std::make_unique<MiniGame>(FileEdits{}, choices);
        game().startGame();
        game().nextPlayer();
        // One simulated day per run, without the step that sets the turn's length.
        game().daysPerTurn = 1;
        // 100 days keeps every debate out of today's step and outside the countdown windows until
        // a test moves it.
        for (const auto& debate : game().getLeaderDebates())
            debate->date = game().getCurrentDate() + 100.0;
        for (const auto& debate : game().getViceLeaderDebates())
            debate->date = game().getCurrentDate() + 100.0;
        for (int i = 0; i < game().getPlayerCount(); ++i) {
            TLeader* leader = player(i)->leader.get();
            leader->issueFamiliarity = 3;
            leader->debating = 3;
            leader->charisma = 3;
            leader->debatingBonusAlt = 0;
            leader->issueFamiliarityProgress = 0;
            leader->debatingSkillProgress = 0;
            leader->energy = 50;
            // Every party is in the debates and national, so any leader can qualify;
            // EnergyCountsAfterScoring makes c's party regional to cost its debater a point.
            leader->party->inDebates = true;
            leader->party->national = true;
        }
        // Each held leaders debate takes 3 energy from its debaters, seen as 50 falling to 47.
        game().debateEnergyPoints = 3;
    }
    TGameXml& game() const { return *mini->game; }
    TPlayer* player(int i) const { return game().getPlayer(i); }
    std::string last(int i) const { return player(i)->leader->lastName; }
    // The nation's shares in the latest public poll: committed voters per player out of 1000.
    void setShares(const std::vector<double>& committed) const
    {
        TPercentages* table = game().getLatestPublicPoll()->GetPercentages(nullptr);
        std::vector<TLeader*> order;
        for (int i = 0; i < game().getPlayerCount(); ++i)
            order.push_back(player(i)->leader.get());
        // The table is emptied for the players in game order, so committed[i] belongs to player i.
        table->ClearForRefill(order);
        double rest = 1000.0;
        for (size_t i = 0; i < committed.size(); ++i) {
            table->AddFirstPreference(committed[i], order[i], TPercentages::kCommitted);
            rest -= committed[i];
        }
        // The rest of the thousand is booked to player 0 as undecided, and it does not count
        // toward qualifying. At 300 committed each and a mark of 31, player 0 holds 400 with the
        // undecided, yet nobody qualifies.
        table->AddFirstPreference(rest, order[0], TPercentages::kUndecided);
        table->Recount();
    }
    // Runs the debates step alone on today's date; returns the messages every player got.
    StringList runDebates() const
    {
        for (int i = 0; i < game().getPlayerCount(); ++i)
            player(i)->turnMessages.clear();
        // Stories already in today's box are skipped by newStories.
        storiesBefore = game().getTodaysNews()->GetCount();
        // Only the runDebates step runs and the date is left alone, so a debate on today's date
        // can be held again in a later case.
        game().setTurnStepObserver([](const char*, const char* name) { return std::string(name) == "runDebates"; });
        game().nextPlayer();
        // The list returned is player 0's.
        return player(0)->turnMessages;
    }
    // The stories the last run added.
    std::vector<TNewsStory> newStories() const
    {
        std::vector<TNewsStory> stories;
        TNewsBox* news = game().getTodaysNews();
        for (int i = storiesBefore; i < news->GetCount(); ++i)
            stories.push_back(*news->GetStory(i));
        return stories;
    }
    TDebate* leadersDebate(int i = 0) const
    {
        // Picking a debate also moves it to today, so calling this again on the same debate is
        // harmless; the index must lie within the leaders debates.
        TDebate* debate = game().getLeaderDebates()[static_cast<size_t>(i)].get();
        debate->date = game().getCurrentDate();
        return debate;
    }
    std::unique_ptr<MiniGame> mini;
    // Mutable because runDebates is const yet records the count.
    mutable int storiesBefore = 0;
};

std::string NotWorth(const std::string& name)
{
    // The message for a debate left with a single debater.
    return name + " decides opponents not worth debating. Debate cancelled!";
}

}  // namespace

TEST(Debates, QualifiersAreThePlayersInTheRaceWhosePartyDebatesAndWhoseShareReachesTheMark)
{
    DebateGame debates;
    ASSERT_EQ(debates.game().getPlayerCount(), 3);
    // Two leaders debates exist; only debate 0 is brought to today here.
    EXPECT_EQ(debates.game().getLeadersDebateCount(), 2);
    // 10.0 %, 9.9 % and 25 %: the first and the third debate.
    debates.setShares({100.0, 99.0, 250.0});
    debates.leadersDebate()->percentToQualify = 10;
    {
        // Each debater: two progress rolls and the luck roll, all failed; equal scores draw.
        ScriptedRandom random({kNo, kNo, kNo, kNo, kNo, kNo, 1});
        const StringList messages = debates.runDebates();
        EXPECT_EQ(random.Left(), 0);
        // Player b at 9.9 percent is left out of the results, and a and c, with equal stats, both
        // score 0.
        EXPECT_EQ(messages, StringList{"Debate results: " + debates.last(0) + " 0 " + debates.last(2) +
                                       " 0 - debate a draw."});
    }

    struct Case {
        const char* name;
        bool withdrawnA, partyBDebates;
        std::string message;
    };
    debates.setShares({300.0, 300.0, 300.0});
    // The first case lowers the mark to 0, so only the withdrawal and b's party remove debaters,
    // which leaves c alone. The second restores both and raises the mark above every 30 percent
    // share.
    const Case cases[] = {
        {"a out of the race, b's party not in debates", true, false, NotWorth(debates.last(2))},
        {"nobody reaches the mark", false, true, "Debate cancelled."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        debates.player(0)->withdrawn = c.withdrawnA;
        debates.player(1)->leader->party->inDebates = c.partyBDebates;
        debates.leadersDebate()->percentToQualify = c.withdrawnA ? 0 : 31;
        // No draws are scripted for a debate that is not held.
        ScriptedRandom random;
        EXPECT_EQ(debates.runDebates(), StringList{c.message});
        // Neither outcome adds a story.
        EXPECT_TRUE(debates.newStories().empty());
    }
}

TEST(Debates, ALeadersDebateWithOneQualifierEndsTheDaysLeadersDebates)
{
    DebateGame debates;
    debates.setShares({100.0, 100.0, 300.0});
    // Only c's 30 percent reaches 20, so debate 0 has one qualifier. Debate 1 is also today with a
    // mark of 0, where all three would qualify, yet the only message is the cancellation.
    debates.leadersDebate(0)->percentToQualify = 20;
    debates.leadersDebate(1)->percentToQualify = 0;
    ScriptedRandom random;
    EXPECT_EQ(debates.runDebates(), StringList{NotWorth(debates.last(2))});
    // c's energy is untouched because neither debate was held.
    EXPECT_EQ(debates.player(2)->leader->energy, 50);
}

TEST(Debates, EnergyCountsAfterScoringAndIsPaidAfterwards)
{
    // Energy against score term, from the table: 100 gives 3, 80 gives 2, 79 and 60 give 1, 40
    // gives 0, 20 gives -1, 19 and 1 give -2, and 0 and below give -3.
    const std::pair<int, int> terms[] = {{100, 3}, {80, 2}, {79, 1}, {60, 1}, {40, 0},
                                         {20, -1}, {19, -2}, {1, -2},  {0, -3},  {-5, -3}};
    for (const auto& [energy, term] : terms) {
        SCOPED_TRACE(energy);
        DebateGame debates;
        debates.setShares({300.0, 300.0, 300.0});
        debates.leadersDebate()->percentToQualify = 0;
        debates.player(0)->leader->energy = energy;
        // b and c are scored 0 and -1 (c's party is regional), so a is always ranked by its term.
        debates.player(2)->leader->party->national = false;
        // Three debaters with three failed rolls each make nine draws.
        std::vector<int> draws(9, kNo);
        // Only at term 0 does a tie b for the lead, so only that case scripts the extra draw pick.
        if (term == 0)
            draws.push_back(1);
        ScriptedRandom random(draws);
        const StringList messages = debates.runDebates();
        ASSERT_EQ(messages.size(), 1u);
        // Only a's own score is read from the message.
        EXPECT_NE(messages[0].find(debates.last(0) + " " + std::to_string(term) + " "), std::string::npos)
            << messages[0];
        // Energy is paid after scoring, even past zero: -5 ends at -8.
        EXPECT_EQ(debates.player(0)->leader->energy, energy - 3);
        EXPECT_EQ(debates.player(2)->leader->energy, 47);
    }
}

TEST(Debates, TheMarginDecidesTheResultsMessageAndTheStory)
{
    struct Case {
        int margin;
        int drawPick;  // RandomInt(2) for a draw; -1 none
        bool subjectIsA;
        std::string end, headline;
        int days, effect;
    };
    DebateGame names;
    const std::string a = names.last(0);
    const std::string c = names.last(2);
    // a's charisma is 3 plus the margin, so a scores the margin and c scores 0. A draw names a
    // first in the headline either way, while the pick of 1 makes a the story's subject and 0
    // makes c. A margin of 3 is a win lasting 4 days and 5 is a large win lasting 5, both with
    // effect 1; a draw lasts 3 days with effect 0.
    const Case cases[] = {
        {0, 1, true, "- debate a draw.", a + " And " + c + " Debate To Draw", 3, 0},
        {0, 0, false, "- debate a draw.", a + " And " + c + " Debate To Draw", 3, 0},
        {3, -1, true, "- " + a + " wins debate.", a + " Wins Debate", 4, 1},
        {5, -1, true, "- " + a + " wins by a large margin in debate.", a + " Triumphs in Debate!", 5, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.headline + " " + std::to_string(k.drawPick));
        DebateGame debates;
        // b holds no share, so only a and c reach the mark of 10.
        debates.setShares({300.0, 0.0, 300.0});
        debates.leadersDebate()->percentToQualify = 10;
        debates.player(0)->leader->charisma = 3 + k.margin;
        // Two debaters with three failed rolls each.
        std::vector<int> draws(6, kNo);
        if (k.drawPick >= 0)
            draws.push_back(k.drawPick);
        ScriptedRandom random(draws);
        const StringList messages = debates.runDebates();
        EXPECT_EQ(random.Left(), 0);
        EXPECT_EQ(messages, StringList{"Debate results: " + a + " " + std::to_string(k.margin) + " " + c + " 0 " +
                                       k.end});
        const std::vector<TNewsStory> stories = debates.newStories();
        ASSERT_EQ(stories.size(), 1u);
        EXPECT_EQ(stories[0].text, k.headline);
        EXPECT_EQ(stories[0].player, debates.player(k.subjectIsA ? 0 : 2));
        EXPECT_EQ(stories[0].days, k.days);
        EXPECT_EQ(stories[0].effect, k.effect);
        EXPECT_EQ(stories[0].issue, nullptr);
        EXPECT_EQ(stories[0].type, TNewsStory::kOrdinary);
    }
}

TEST(Debates, RunningMatesDebateOnlyWhenTwoOfThemAreThere)
{
    struct Case {
        const char* name;
        std::vector<int> mateCharisma;  // per player; -1 no running mate
        int toQualify;
        std::vector<int> draws;  // after the fifteen failed rolls of each running mate
        std::string message;     // names as M<player>
        std::string headline;
    };
    // With issue familiarity and debating at 0, a mate scores charisma less 3: 5, 7, 7 give 2, 4,
    // 4. A qualifier without a running mate does not debate, and a lone mate gets the not-worth
    // message. The last three cases track the runner-up: an equal later score becomes runner-up, a
    // new best pushes the old best down, and a lower score can still pass the runner-up.
    const Case cases[] = {
        {"nobody has a running mate", {-1, -1, -1}, 0, {}, "Debate cancelled.", ""},
        {"one running mate", {-1, 5, -1}, 0, {}, "M1 decides opponents not worth debating. Debate cancelled!", ""},
        {"a lone qualifier without one", {3, 3, -1}, 20, {}, "Debate cancelled.", ""},
        {"a lone qualifier with one", {3, 3, 3}, 20, {}, "M2 decides opponents not worth debating. Debate cancelled!",
         ""},
        {"a later equal score is runner-up", {5, 7, 7}, 0, {0}, "Debate results: M0 2 M1 4 M2 4 - debate a draw.",
         "M1 And M2 Debate To Draw"},
        {"the old best becomes runner-up", {6, 3, 7}, 0, {}, "Debate results: M0 3 M1 0 M2 4 - M2 wins debate.",
         "M2 Wins Debate"},
        {"a lower score beats the runner-up", {9, 3, 4}, 0, {}, "Debate results: M0 6 M1 0 M2 1 - M0 wins by a large "
                                                                "margin in debate.",
         "M0 Triumphs in Debate!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DebateGame debates;
        debates.setShares({100.0, 100.0, 300.0});
        TDebate* debate = debates.game().getViceLeaderDebates().front().get();
        debate->date = debates.game().getCurrentDate();
        debate->percentToQualify = c.toQualify;
        int mates = 0;
        for (int i = 0; i < 3; ++i) {
            if (c.mateCharisma[static_cast<size_t>(i)] < 0)
                continue;
            // MakeViceLeader builds the mate and SetViceLeader takes it over; its name is replaced
            // so the messages read M0, M1, M2.
            auto mate = debates.player(i)->leader->MakeViceLeader();
            mate->lastName = "M" + std::to_string(i);
            mate->charisma = c.mateCharisma[static_cast<size_t>(i)];
            mate->issueFamiliarity = 0;
            mate->debating = 0;
            mate->debatingSkillProgress = 0;
            // 53 energy lets the check below show the 3 paid.
            mate->energy = 53;
            debates.player(i)->SetViceLeader(std::move(mate));
            ++mates;
        }
        const bool held = !c.headline.empty();
        // Draws are scripted only for a held debate: fifteen failed rolls per mate present, then
        // the case's draw pick. random.Left then checks that none is left unused.
        std::vector<int> draws(held ? static_cast<size_t>(15 * mates) : 0u, kNo);
        draws.insert(draws.end(), c.draws.begin(), c.draws.end());
        ScriptedRandom random(draws);
        EXPECT_EQ(debates.runDebates(), StringList{c.message});
        EXPECT_EQ(random.Left(), 0);
        const std::vector<TNewsStory> stories = debates.newStories();
        ASSERT_EQ(stories.size(), held ? 1u : 0u);
        if (held) {
            EXPECT_EQ(stories[0].text, c.headline);
            // Running mates pay before they are scored.
            EXPECT_EQ(debates.player(0)->GetViceLeader()->energy, 50);
        }
    }
}

TEST(Debates, ARunningMateOutOfTheRaceIsNeitherRankedNorListed)
{
    DebateGame debates;
    debates.setShares({100.0, 100.0, 300.0});
    TDebate* debate = debates.game().getViceLeaderDebates().front().get();
    debate->date = debates.game().getCurrentDate();
    debate->percentToQualify = 0;
    for (int i = 0; i < 3; ++i) {
        auto mate = debates.player(i)->leader->MakeViceLeader();
        mate->lastName = "M" + std::to_string(i);
        debates.player(i)->SetViceLeader(std::move(mate));
    }
    // With b and c out of the race, their mates are still set, but M0 is the only debater.
    debates.player(1)->withdrawn = true;
    debates.player(2)->withdrawn = true;
    // No draws are scripted, because none of the three mates is scored.
    ScriptedRandom random;
    EXPECT_EQ(debates.runDebates(), StringList{NotWorth("M0")});
}

TEST(Debates, PrimariesDebatesAreCountedDownThenHeldWithThePartysCandidatesInTheRace)
{
    DebateGame debates(true);
    TGameXml& game = debates.game();
    // Four players: party a's two candidates are players 0 and 1, and party c's is player 3.
    ASSERT_EQ(game.getPlayerCount(), 4);
    TParty* partyA = debates.player(0)->leader->party;
    TParty* partyC = debates.player(3)->leader->party;
    ASSERT_EQ(partyA, debates.player(1)->leader->party);
    ASSERT_EQ(partyA->getDebateCount(), 2);
    ASSERT_EQ(partyC->getDebateCount(), 1);
    const TDateTime today = game.getCurrentDate();
    // Charisma 0 for everyone; the held cases then set only a0's.
    for (int i = 0; i < game.getPlayerCount(); ++i)
        debates.player(i)->leader->charisma = 0;

    struct Countdown {
        int days;
        std::string message;
    };
    // The countdown runs from 14 days out; at 15 nothing is said.
    const Countdown countdowns[] = {{15, ""},
                                    {14, partyA->name + " primaries debate in 14 days."},
                                    {2, partyA->name + " primaries debate in 2 days."},
                                    {1, partyA->name + " primaries debate tomorrow."}};
    // The other primaries debates are moved 40 days out, beyond the window, so only a's first one
    // is announced.
    partyA->GetDebate(1)->date = today + 40.0;
    partyC->GetDebate(0)->date = today + 40.0;
    for (const Countdown& c : countdowns) {
        SCOPED_TRACE(c.days);
        // The half day over the whole count still reads as that count: 14.5 days ahead reads as 14
        // days.
        partyA->GetDebate(0)->date = today + c.days + 0.5;
        ScriptedRandom random;
        EXPECT_EQ(debates.runDebates(), c.message.empty() ? StringList{} : StringList{c.message});
    }

    // Nobody reaches the mark: both of a's candidates debate (twenty failed rolls each); with one
    // out of the race the other debates alone and wins without a draw roll.
    struct Held {
        const char* name;
        bool secondWithdrawn;
        int charisma;
        std::string message, headline;
        int days;
    };
    const std::string a0 = debates.last(0);
    const std::string a1 = debates.last(1);
    // Charisma 0 scores -3 (a1 in the first case), and a0 scores charisma less 3: 5 gives 2, 2
    // gives -1 and 8 gives 5.
    const Held held[] = {
        {"two debaters", false, 5, "Debate results: " + a0 + " 2 " + a1 + " -3 - " + a0 + " wins by a large margin in "
                                   "debate.",
         a0 + " Triumphs in Debate!", 5},
        {"alone at margin 0", true, 2, "Debate results: " + a0 + " -1 - " + a0 + " wins debate.", a0 + " Wins Debate",
         4},
        {"alone at margin 6", true, 8, "Debate results: " + a0 + " 5 - " + a0 + " wins by a large margin in debate.",
         a0 + " Triumphs in Debate!", 5},
    };
    partyA->GetDebate(0)->date = today;
    // 101 percent is beyond any share, so the candidates debate without qualifying.
    partyA->GetDebate(0)->percentToQualify = 101;
    for (const Held& h : held) {
        SCOPED_TRACE(h.name);
        // A withdrawn second candidate leaves a0 alone, which halves the scripted draws to 20.
        debates.player(1)->withdrawn = h.secondWithdrawn;
        debates.player(0)->leader->charisma = h.charisma;
        ScriptedRandom random(std::vector<int>(h.secondWithdrawn ? 20u : 40u, kNo));
        EXPECT_EQ(debates.runDebates(), StringList{h.message});
        EXPECT_EQ(random.Left(), 0);
        const std::vector<TNewsStory> stories = debates.newStories();
        ASSERT_EQ(stories.size(), 1u);
        EXPECT_EQ(stories[0].text, h.headline);
        // The story is about a0 in every case.
        EXPECT_EQ(stories[0].player, debates.player(0));
        EXPECT_EQ(stories[0].days, h.days);
        // Primaries debates cost no energy.
        EXPECT_EQ(debates.player(0)->leader->energy, 50);
    }
}
