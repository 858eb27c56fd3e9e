/*
 * Gives each test a freshly loaded game whose current player has a running mate built in code,
 * then opens the palette on that mate with its main-screen hooks replaced by lambdas that write
 * into the fixture's fields. Call open() before plan() or templateOf(), because both read palette.
 * The list chooser hands out queued answers from the front of answers and returns -1 once the
 * queue is empty. schedule() skips the palette and adds activities to the mate directly.
 */
#pragma once
// The activity palette over the shipped scenario: a running mate for the current player, a parent
// window standing in for the main screen, and the palette's links to the main screen recorded
// (refreshes, selected units, messages) or scripted (the list chooser).

#include <gtest/gtest.h>

#include <deque>
#include <memory>

#include "data/campaign/Activity.h"
#include "data/units/HQ.h"
#include "data/Issue.h"
#include "data/Leader.h"
#include "data/Player.h"
#include "data/campaign/PolicySpeechesBox.h"
#include "data/units/PoliticalUnit.h"
#include "data/ViceLeader.h"
#include "game/GameXml.h"
#include "platform/Dialogs.h"
#include "platform/Form.h"
#include "platform/ScreenTestSupport.h"
#include "screens/actions/ActivityForm.h"
#include "screens/toolkit/ImageButton.h"
#include "support/ScenarioSetup.h"
#include "xml/ScenarioData.h"

class ActivityPaletteFixture : public ::testing::Test {
protected:
    ActivityPaletteFixture()
    {
        // Pins the reported desktop size for every test; the destructor resets it to nullopt so no
        // override outlasts the fixture.
        platform::SetDesktopSizeOverride(QSize(1024, 768));
        GameSetupChoices choices;
        scenario = LoadScenarioForNewGame(std::string(QUORVANE_SCENARIO_SOURCE_DIR) + "/tessarine", "tessarine",
                                          choices);
        game = std::make_unique<TGameXml>(scenario.get(), false);
        game->daysPerTurn = 7;
        player = game->getCurrentPlayer();
        root = game->getRootUnit();
        // The mate's homeUnit is set from home's name below, so home is child 1 of the root and
        // region is child 0.
        home = root->GetChild(1);
        region = root->GetChild(0);
        auto made = std::make_unique<TViceLeader>(root);
        made->firstName = "Ada";
        made->lastName = "Lind";
        made->homeUnit = home->name;
        made->howWellKnown = 9;
        made->charisma = 8;
        // SetViceLeader takes the unique_ptr, leaving made empty, so the mate pointer is read back
        // from the player.
        player->SetViceLeader(std::move(made));
        mate = player->GetViceLeader();
        mate->owner = player;
        // Starting HQ used at zero lets used() show only what the test spends.
        player->GetHQ()->used = 0;
        parent.resize(800, 600);
    }
    ~ActivityPaletteFixture() override { platform::SetDesktopSizeOverride(std::nullopt); }

    // The palette as the main screen's command builds it, with every running-mate template.
    ActivityPalette& open(TPoliticalUnit* selected)
    {
        // Each open() builds a new palette and repoints palette at it.
        palette = new ActivityPalette(&parent);
        palette->refreshMainScreen = [this] { ++refreshes; };
        palette->selectMainUnit = [this](TPoliticalUnit* unit) { mainUnits.push_back(unit); };
        palette->showMessage = [this](const std::string& text) { messages.push_back(text); };
        // With answers {2, 0}, the first choice returns 2, the second returns 0, and any further
        // choice returns -1.
        palette->chooseFromList = [this](const std::string& title, const std::string&, const StringList& items) {
            titles.push_back(title);
            lists.push_back(items);
            if (answers.empty())
                return -1;
            const int answer = answers.front();
            answers.pop_front();
            return answer;
        };
        palette->game = game.get();
        palette->setGeometry(523, 40, 259, 358);
        palette->SetPerson(mate);
        palette->SetSelectedUnit(selected);
        // templateOf() pairs Templates() and TemplateButtons() by the same index.
        for (int i = 0; i < game->getViceLeaderActivityCount(); ++i)
            palette->AddActivityButton(game->getViceLeaderActivity(i));
        palette->ShowPalette();
        return *palette;
    }

    // The template button whose template has the type.
    TImageButton* templateOf(int type)
    {
        for (size_t i = 0; i < palette->Templates().size(); ++i)
            if (palette->Templates()[i]->type == type)
                return palette->TemplateButtons()[i];
        // Records a failure without stopping the test, so the caller gets null.
        ADD_FAILURE() << "no template of type " << type;
        return nullptr;
    }
    // Replaces any leftover answers before the click, so earlier queued picks never reach this
    // plan.
    void plan(int type, std::deque<int> issueAnswers = {})
    {
        answers = std::move(issueAnswers);
        palette->TemplateButtonClick(templateOf(type));
    }
    // A planned activity put straight into the running mate's schedule.
    TActivity* schedule(int type, TDateTime date)
    {
        // If no template has the type, only SetType shapes the activity; if several do, the last
        // copy wins.
        auto activity = std::make_unique<TActivity>();
        for (int i = 0; i < game->getViceLeaderActivityCount(); ++i)
            if (game->getViceLeaderActivity(i)->type == type)
                activity->CopyFrom(*game->getViceLeaderActivity(i));
        activity->SetType(type);
        if (type == TActivity::kConvention)
            activity->name = "Convention";
        activity->date = date;
        activity->unit = root;
        // The pointer is taken before the move because the mate owns the activity afterwards.
        TActivity* raw = activity.get();
        mate->AddActivity(std::move(activity));
        return raw;
    }
    TActivity* activity(int i) { return mate->GetActivity(i); }
    int used() { return player->GetHQ()->used; }
    PolicySpeechesBox& speeches() { return *player->GetPolicySpeeches(); }
    TDateTime today() { return game->getCurrentDate(); }
    // The non-local issues still free for a speech, in game order.
    std::vector<TIssue*> freeIssues()
    {
        std::vector<TIssue*> issues;
        // Skips local issues and any issue whose key the player's speeches box no longer reports
        // as available.
        for (int i = 0; i < game->getIssueCount(); ++i)
            if (!game->getIssue(i)->localIssue && speeches().IsAvailable(game->getIssue(i)->key))
                issues.push_back(game->getIssue(i));
        return issues;
    }

    // Activity types of the scenario's running-mate list.
    static constexpr int kBarnstorm = 0;
    static constexpr int kIssueKnowledge = 2;
    static constexpr int kSpeech = 3;
    static constexpr int kDebatePrep = 4;
    static constexpr int kDevelop = 5;
    static constexpr int kRest = 7;

    // scenario is declared before game, which is built from scenario.get(), so game is destroyed
    // first.
    std::unique_ptr<TScenarioData> scenario;
    std::unique_ptr<TGameXml> game;
    TPlayer* player = nullptr;
    TViceLeader* mate = nullptr;
    TPoliticalUnit* root = nullptr;
    TPoliticalUnit* home = nullptr;
    TPoliticalUnit* region = nullptr;
    platform::Form parent;
    ActivityPalette* palette = nullptr;
    int refreshes = 0;
    std::vector<TPoliticalUnit*> mainUnits;
    StringList messages;
    StringList titles;
    std::vector<StringList> lists;
    std::deque<int> answers;
};
