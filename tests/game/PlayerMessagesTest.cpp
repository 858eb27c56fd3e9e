// The turn's messages: who receives a posted line, the tidy separators, and the label of an ad or
// research record.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MiniGame.h"
#include "data/Issue.h"
#include "data/Leader.h"
#include "data/Party.h"
#include "data/Player.h"
#include "game/GameXml.h"

namespace {

// Mini with parties a (human), b and c (computer); play is at a's screen.
std::unique_ptr<MiniGame> ThreePlayers()
{
    // Calling nextPlayer after startGame is what makes player 0 the current player; the label test
    // asserts this before it compares labels.
    GameSetupChoices choices;
    choices.partyStatus = {{"pa", "human"}, {"pb", "computer"}, {"pc", "computer"}};
    auto mini = std::make_unique<MiniGame>(FileEdits{}, choices);
    mini->game->startGame();
    mini->game->nextPlayer();
    return mini;
}

}  // namespace

TEST(PlayerMessages, SeparatorsOnlyFollowALine)
{
    auto mini = ThreePlayers();
    TGameXml& game = *mini->game;
    TPlayer* player = game.getPlayer(0);
    struct Case {
        StringList queue;
        std::vector<std::string> posts;
        StringList expected;
    };
    // A blank post is kept only when the queue's last line is text. With {"A"} and two blanks, the
    // first blank follows "A" and is kept, and the second follows a blank and is dropped. An empty
    // queue drops a leading blank.
    const Case cases[] = {
        {{}, {""}, {}},
        {{"A"}, {"", ""}, {"A", ""}},
        {{"A", ""}, {"B"}, {"A", "", "B"}},
        {{"A", ""}, {""}, {"A", ""}},
        {{}, {"A", "", "", "B", ""}, {"A", "", "B", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected.size());
        // Each case replaces the queue outright, so nothing carries over from the case before.
        player->turnMessages = c.queue;
        for (const std::string& text : c.posts)
            game.postMessage(player, text, true);
        EXPECT_EQ(player->turnMessages, c.expected);
    }
}

TEST(PlayerMessages, ALineReachesItsPlayerAloneOrEveryPlayerOnce)
{
    auto mini = ThreePlayers();
    TGameXml& game = *mini->game;
    ASSERT_EQ(game.getPlayerCount(), 3);
    TPlayer* q = game.getPlayer(1);
    struct Case {
        TPlayer* player;
        bool onlyThisPlayer;
        std::vector<bool> reached;
    };
    // A named player with the only-this flag gets the line alone. Without the flag every player
    // gets it once, named or not. A null player with the flag reaches nobody.
    const Case cases[] = {
        {q, true, {false, true, false}},
        {q, false, {true, true, true}},
        {nullptr, false, {true, true, true}},
        {nullptr, true, {false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.player != nullptr) + std::to_string(c.onlyThisPlayer));
        // Queues keep their lines between posts, so each case starts from empty queues.
        for (int i = 0; i < 3; ++i)
            game.getPlayer(i)->turnMessages.clear();
        game.postMessage(c.player, "line", c.onlyThisPlayer);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(game.getPlayer(i)->turnMessages, c.reached[i] ? StringList{"line"} : StringList{}) << i;
    }
}

TEST(PlayerMessages, AnActionAboutARivalIsLabelledAsAnAttack)
{
    auto mini = ThreePlayers();
    TGameXml& game = *mini->game;
    ASSERT_EQ(game.getCurrentPlayer(), game.getPlayer(0));
    TIssue* issue = game.getIssue(0);
    ASSERT_EQ(issue->name, "Policy Issue");
    // The current player's own action is labelled plainly. A rival's action gets "Attacking", and
    // a null player leaves nothing after the separator.
    EXPECT_EQ(game.getActionLabel(game.getPlayer(0), issue), "Policy Issue / Alpha Party member");
    EXPECT_EQ(game.getActionLabel(game.getPlayer(1), issue), "Policy Issue / Attacking Beta Party member");
    EXPECT_EQ(game.getActionLabel(nullptr, issue), "Policy Issue / ");
}
