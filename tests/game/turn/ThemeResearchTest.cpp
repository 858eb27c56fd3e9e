// The daily progress of the campaign themes and of research, with the refund of the Command
// Points a research completed early no longer needs.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/MiniGame.h"
#include "data/units/HQ.h"
#include "data/Issue.h"
#include "data/Player.h"
#include "data/units/PoliticalUnit.h"
#include "data/units/PoliticalUnitDescription.h"
#include "data/campaign/Research.h"
#include "data/campaign/Theme.h"
#include "game/GameXml.h"
#include "support/TestSupport.h"

namespace {

using Lines = std::vector<std::string>;

// Mini with a human (pa) and two computer players (pb, pc), primaries off. A turn runs only the
// news box, the messages and the campaign projects; the turn's length is set directly.
struct ProjectsGame {
    explicit ProjectsGame(int daysPerTurn)
    {
        GameSetupChoices choices;
        choices.partyStatus = {{"pa", "human"}, {"pb", "computer"}, {"pc", "computer"}};
        mini = std::make_unique<MiniGame>(FileEdits{}, choices);
        game().startGame();
        game().nextPlayer();
        game().daysPerTurn = daysPerTurn;
    }
    TGameXml& game() const { return *mini->game; }
    TPlayer* player(int i) const { return game().getPlayer(i); }
    void runTurn() const
    {
        TPlayer* a = player(0);
        game().setTurnStepObserver([a](const char* id, const char*) {
            const std::string s = id;
            // A line already in the queue, so that a leading separator shows.
            if (s == "D26" && a->turnMessages.empty())
                a->turnMessages.push_back("earlier");
            return s == "B2" || s == "B5" || s == "D26";
        });
        game().nextPlayer();
        game().setTurnStepObserver({});
    }
    std::unique_ptr<MiniGame> mini;
};

// Each day every player's theme draws once a slot (three players, three slots).
constexpr int kThemeDrawsPerDay = 9;

}  // namespace

TEST(ThemeResearch, ThemeSlotsAdvanceByChanceAndAnnounceNewLevels)
{
    struct Case {
        const char* name;
        int days;
        std::vector<int> progress;  // slots of a's theme; -1 leaves the slot empty
        std::vector<int> draws;     // a's three draws on the first day
        std::vector<int> progressAfter;
        Lines messages;             // issue indexes are filled in below
    };
    const Case cases[] = {
        {"half the time in a one-day turn", 1, {1, 1, 1}, {4999, 5000, kNo}, {2, 1, 1}, {"earlier"}},
        {"a seven-day turn: 714 advances", 7, {1, 1, 1}, {714, kNo, kNo}, {2, 1, 1}, {"earlier"}},
        {"a seven-day turn: 715 does not", 7, {1, 1, 1}, {715, kNo, kNo}, {1, 1, 1}, {"earlier"}},
        {"progress 8 stays", 1, {8, 1, -1}, {kYes, kNo, kYes}, {8, 1, -1}, {"earlier"}},
        {"3 to 4 raises the level", 1, {3, 1, 1}, {kYes, kNo, kNo}, {4, 1, 1},
         {"earlier", "", "Theme #0 bonus increased.", ""}},
        {"two rising slots share the separators", 1, {3, 3, 1}, {kYes, kYes, kNo}, {4, 4, 1},
         {"earlier", "", "Theme #0 bonus increased.", "Theme #1 bonus increased.", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProjectsGame g(c.days);
        Theme* theme = g.player(0)->GetTheme();
        for (int slot = 0; slot < 3; ++slot) {
            const int progress = c.progress[static_cast<size_t>(slot)];
            if (progress < 0) {
                theme->SetSlotIssue(nullptr, slot);
                continue;
            }
            theme->SetSlotIssue(g.game().getIssue(slot), slot);
            theme->SetIssueProgress(g.game().getIssue(slot), progress);
        }
        theme->RecalcLevels();
        ScriptedRandom random(c.draws);
        for (int i = 3; i < kThemeDrawsPerDay * c.days; ++i)
            random.Push(kNo);
        g.runTurn();
        EXPECT_EQ(random.Left(), 0);
        for (int slot = 0; slot < 3; ++slot) {
            const int after = c.progressAfter[static_cast<size_t>(slot)];
            if (after >= 0) {
                EXPECT_EQ(theme->GetIssueProgress(g.game().getIssue(slot)), after) << slot;
            } else {
                EXPECT_FALSE(theme->IsSlotSet(slot));
            }
        }
        Lines expected = c.messages;
        for (std::string& line : expected)
            if (line.rfind("Theme #", 0) == 0)
                line = "Theme " + g.game().getIssue(line[7] - '0')->name + " bonus increased.";
        EXPECT_EQ(g.player(0)->turnMessages, expected);
        EXPECT_TRUE(g.player(1)->turnMessages.empty());
    }
}

TEST(ThemeResearch, ResearchCompletedEarlyRefundsTheRestOfTheTurn)
{
    struct Case {
        const char* name;
        int days;
        int completionDay;
        int refund;
    };
    const Case cases[] = {
        {"day index 2 of a seven-day turn", 7, 2, 8},
        {"the last day", 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProjectsGame g(c.days);
        TPlayer* a = g.player(0);
        TResearch* research = a->GetResearch();
        research->StartResearch(g.game().getIssue(0), nullptr, TBreakthrough::kInsight, g.game().getRootUnit());
        research->commandPointsPerTurn = 2;
        const int freeBefore = a->GetHQ()->FreeCommandPoints();
        ScriptedRandom random;
        for (int day = 0; day < c.days; ++day) {
            for (int i = 0; i < kThemeDrawsPerDay; ++i)
                random.Push(kNo);
            // The completion roll; an insight that does not complete draws nothing more.
            if (day <= c.completionDay)
                random.Push(day == c.completionDay ? kYes : kNo);
        }
        g.runTurn();
        EXPECT_EQ(random.Left(), 0);
        EXPECT_FALSE(research->IsUnderResearch(0));
        EXPECT_EQ(a->GetHQ()->FreeCommandPoints(), freeBefore + c.refund);
        Lines expected = {"earlier",
                          "Research breakthrough for " + g.game().getRootUnit()->GetDescription()->name + "!"};
        if (c.refund > 0)
            expected.push_back("Returned " + std::to_string(c.refund) + " cps for early research completion");
        EXPECT_EQ(a->turnMessages, expected);
        EXPECT_TRUE(g.player(1)->turnMessages.empty());
    }
}
