// The headline after each new public poll: who leads, by how much, and whether the lead has
// changed hands, between parties on their whole vote.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/MiniGame.h"
#include "data/units/ElectionEvent.h"
#include "data/Leader.h"
#include "data/events/News.h"
#include "data/units/Percentages.h"
#include "data/Player.h"
#include "data/units/PollData.h"
#include "data/units/PoliticalUnit.h"
#include "data/units/Seats.h"
#include "game/GameXml.h"
#include "util/Dates.h"

namespace {

// Shares in percent of the whole vote, by player.
using PollShares = std::vector<std::pair<int, double>>;

// Mini without fog of war (a public poll is the live tree), at the human's screen.
struct HeadlineGame {
    explicit HeadlineGame(bool primaries = false)
    {
        GameSetupChoices choices;
        choices.partyStatus = {{"pa", "human"}, {"pb", "computer"}, {"pc", "computer"}};
        choices.primariesOn = primaries;
        mini = std::make_unique<MiniGame>(FileEdits{}, choices);
        game().startGame();
        game().nextPlayer();
    }
    TGameXml& game() const { return *mini->game; }
    TPlayer* player(int i) const { return game().getPlayer(i); }
    static void fill(TPercentages& table, const std::vector<std::pair<TLeader*, double>>& values)
    {
        table.Clear();
        for (const auto& [candidate, value] : values)
            table.SetPercentage(value, candidate, TPercentages::kCommitted, true, true);
    }
    std::vector<std::pair<TLeader*, double>> candidates(const PollShares& shares) const
    {
        std::vector<std::pair<TLeader*, double>> values;
        for (const auto& [i, share] : shares)
            values.emplace_back(player(i)->leader.get(), share);
        return values;
    }
    // The poll before: its national record holds the shares.
    void setPreviousPoll(const PollShares& shares) const
    {
        fill(game().getPublicPolls().back()->GetUnitRecord(nullptr)->GetPercentages(), candidates(shares));
    }
    // Every seat's live table gets the same shares, so the nation's new public poll shows them;
    // then a day with only the poll step, which publishes it.
    void publish(const PollShares& shares) const
    {
        TPoliticalUnit* root = game().getRootUnit();
        for (int i = 0; i < root->GetFundamentalUnitCount(); ++i)
            fill(root->GetFundamentalUnit(i)->GetElectionEventForParty(nullptr)->seats->GetPercentages(),
                 candidates(shares));
        game().polls.weekday = DayOfWeek(game().getCurrentDate()) - 1;
        game().daysPerTurn = 1;
        game().setTurnStepObserver([](const char*, const char* name) { return std::string(name) == "runDailyPolls"; });
        const size_t before = game().getPublicPolls().size();
        // With primaries every human candidate at the screen ends the turn first.
        for (int i = 0; i <= game().getPlayerCount() && game().getPublicPolls().size() == before; ++i)
            game().nextPlayer();
        game().setTurnStepObserver({});
        ASSERT_EQ(game().getPublicPolls().size(), before + 1);
    }
    const TNewsStory* lastStory() const
    {
        const TNewsBox* box = game().getTodaysNews();
        return box->GetCount() > 0 ? box->GetStory(box->GetCount() - 1) : nullptr;
    }
    std::unique_ptr<MiniGame> mini;
};

}  // namespace

TEST(PollHeadlines, TheMarginBetweenTheTwoLeadersNamesTheHeadline)
{
    struct Case {
        const char* name;
        PollShares previous;
        PollShares last;
        std::string headline;
        int effect;
        int subject;
    };
    const std::string a = "Alpha Party member";
    const std::string b = "Beta Party member";
    // Player 0 is party a, 1 party b, 2 party c.
    const Case cases[] = {
        {"2.0 changing hands", {{0, 50}, {1, 40}, {2, 10}}, {{1, 44}, {0, 42}, {2, 14}}, b + " Takes Lead in Polls!", 1,
         1},
        {"2.0 kept", {{0, 50}, {1, 40}, {2, 10}}, {{0, 44}, {1, 42}, {2, 14}}, a + " And " + b + " Even In Polls", 0, 0},
        {"less than 2.0 changing hands is even", {{0, 50}, {1, 40}, {2, 10}}, {{1, 44}, {0, 43}, {2, 13}},
         b + " And " + a + " Even In Polls", 0, 1},
        {"8.0", {{0, 50}, {1, 40}, {2, 10}}, {{0, 48}, {1, 40}, {2, 12}}, a + " Ahead Of " + b + " In Polls", 0, 0},
        {"16.0", {{0, 50}, {1, 40}, {2, 10}}, {{0, 50}, {1, 34}, {2, 16}},
         a + " Comfortably Ahead Of " + b + " In Polls", 0, 0},
        {"16.1", {{0, 50}, {1, 40}, {2, 10}}, {{0, 50.1}, {1, 34}, {2, 15.9}}, a + " Have Commanding Lead In Polls", 0,
         0},
        {"a wide lead changing hands", {{1, 50}, {0, 40}, {2, 10}}, {{0, 60}, {1, 30}, {2, 10}},
         a + " Takes Lead in Polls!", 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlineGame headlines;
        headlines.setPreviousPoll(c.previous);
        headlines.publish(c.last);
        const TNewsStory* story = headlines.lastStory();
        ASSERT_NE(story, nullptr);
        EXPECT_EQ(story->text, c.headline);
        EXPECT_EQ(story->effect, c.effect);
        EXPECT_EQ(story->player, headlines.player(c.subject));
        EXPECT_EQ(story->issue, nullptr);
        EXPECT_EQ(story->days, 3);
        EXPECT_EQ(story->type, 0);
    }
}

TEST(PollHeadlines, APartyAheadOnItsWholeVoteHeadsTheHeadline)
{
    // Primaries: party a's two candidates (players 0 and 1) share its vote; b's candidate leads
    // on its own, yet party a leads b by 55 to 40.
    HeadlineGame headlines(true);
    ASSERT_EQ(headlines.game().getPlayerCount(), 4);
    ASSERT_EQ(headlines.player(1)->leader->party, headlines.player(0)->leader->party);
    headlines.setPreviousPoll({{0, 50}, {2, 40}, {1, 5}, {3, 5}});
    headlines.publish({{2, 40}, {0, 30}, {1, 25}, {3, 5}});
    const TNewsStory* story = headlines.lastStory();
    ASSERT_NE(story, nullptr);
    EXPECT_EQ(story->text, "Alpha Party member Comfortably Ahead Of Beta Party member In Polls");
    EXPECT_EQ(story->player, headlines.player(0));
    EXPECT_EQ(story->effect, 0);

    // Two candidates of one party at the top: their own shares, one noun twice; the previous
    // leader is the previous poll's leading candidate.
    headlines.setPreviousPoll({{0, 50}, {2, 40}, {1, 5}, {3, 5}});
    headlines.publish({{0, 48}, {1, 40}, {2, 7}, {3, 5}});
    story = headlines.lastStory();
    ASSERT_NE(story, nullptr);
    EXPECT_EQ(story->text, "Alpha Party member Ahead Of Alpha Party member In Polls");
    EXPECT_EQ(story->player, headlines.player(0));

    // Had the other party's candidate led before, the party's candidate takes the lead.
    headlines.setPreviousPoll({{2, 50}, {0, 40}, {1, 5}, {3, 5}});
    headlines.publish({{0, 48}, {1, 40}, {2, 7}, {3, 5}});
    story = headlines.lastStory();
    ASSERT_NE(story, nullptr);
    EXPECT_EQ(story->text, "Alpha Party member Takes Lead in Polls!");
    EXPECT_EQ(story->effect, 1);
}

TEST(PollHeadlines, NoHeadlineWithoutTwoPollsOrWithoutARunnerUp)
{
    HeadlineGame headlines;
    ASSERT_EQ(headlines.game().getPublicPolls().size(), 1u);
    const TNewsBox* box = headlines.game().getTodaysNews();
    const int storiesAtStart = box->GetCount();
    // The first poll of the game has none before it.
    for (int i = 0; i < storiesAtStart; ++i)
        EXPECT_EQ(box->GetStory(i)->text.find(" Polls"), std::string::npos) << box->GetStory(i)->text;

    // The last poll shows a single candidate: no race to report.
    headlines.publish({{0, 100}});
    EXPECT_EQ(headlines.game().getTodaysNews()->GetCount(), storiesAtStart);
}
