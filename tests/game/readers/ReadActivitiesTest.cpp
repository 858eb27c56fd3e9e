// The activities file: the candidates' and running mates' templates with their icons.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/MiniGame.h"
#include "data/campaign/Activity.h"
#include "game/GameXml.h"
#include "support/TestSupport.h"
#include "xml/ScenarioCheck.h"
#include "xml/ScenarioData.h"

namespace {

const char* const kLeaderBarn = "activities/leaders/activity[id=barn_storming]";
const char* const kLeaderSpeech = "activities/leaders/activity[id=speech]";
// The running mates' Barnstorming template, the only one whose cost is written "1" after "1" CPs.
const std::string kViceBarnHead =
    "<activity id=\"barn_storming\"><name>barnstorming</name><picture>a-barn.bmp</picture><energy_points>2"
    "</energy_points><command_points>1</command_points><cost>1</cost>";

}  // namespace

TEST(GameActivities, ReadsBothTemplateListsInFileOrder)
{
    const MiniGame mini;
    const auto& leaders = mini.game->getLeaderActivities();
    ASSERT_EQ(leaders.size(), 4u);

    struct Expected {
        const char* name;
        int type;
        bool editable;
    };
    // The type comes from the lower-cased id; anything outside the table is a custom activity, and
    // only the convention can be neither moved nor changed.
    const Expected expected[] = {
        {"Barnstorming", 0, true}, {"Street Speech", 8, true}, {"Day Off", 7, true}, {"Party Convention", 6, false}};
    for (size_t i = 0; i < leaders.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(leaders[i]->name, expected[i].name);
        EXPECT_EQ(leaders[i]->type, expected[i].type);
        EXPECT_EQ(leaders[i]->editable, expected[i].editable);
        EXPECT_EQ(leaders[i]->reserved, expected[i].editable);
        EXPECT_FALSE(leaders[i]->icon.IsEmpty());
    }

    // Every figure of one template, the cost times the money coefficient (2.5).
    const TActivity& speech = *leaders[1];
    EXPECT_EQ(speech.energyPoints, 3);
    EXPECT_EQ(speech.commandPoints, 2);
    EXPECT_DOUBLE_EQ(speech.cost, 5.0);
    EXPECT_EQ(speech.basePower, 4);
    EXPECT_EQ(speech.attackPowerBonus, 3);
    EXPECT_EQ(speech.chanceOfNationalNews, 20);
    EXPECT_EQ(speech.chanceOfBackfire, 15);
    // Any whole number other than 0 is on.
    EXPECT_TRUE(speech.hasIssueFocus);
    EXPECT_FALSE(speech.requiresLocation);
    EXPECT_EQ(leaders[2]->energyPoints, -3);
    EXPECT_TRUE(leaders[0]->requiresLocation);

    const auto& mates = mini.game->getViceLeaderActivities();
    ASSERT_EQ(mates.size(), 2u);
    EXPECT_EQ(mates[0]->type, 0);
    EXPECT_EQ(mates[1]->type, 8);
    // A running mate's template never reads an attack bonus, even where the file gives one.
    EXPECT_EQ(mates[1]->attackPowerBonus, 0);
    EXPECT_EQ(leaders[0]->icon.Pixels(), mates[0]->icon.Pixels());
}

TEST(GameActivities, CostIsMoneyInBothLists)
{
    const MiniGame mini({{"scenario.xml", {{"<money_coefficient>2.5", "<money_coefficient>1000"}}},
                         {"activities.xml", {{"<cost>1.5</cost>", "<cost>2,5</cost>"},
                                             {kViceBarnHead, ApplyEdits(kViceBarnHead, {{"<cost>1<", "<cost>2.5<"}})},
                                             {"<cost>0</cost>", "<cost></cost>"}}}});
    EXPECT_DOUBLE_EQ(mini.game->getLeaderActivities()[0]->cost, 2500.0);
    EXPECT_DOUBLE_EQ(mini.game->getViceLeaderActivities()[0]->cost, 2500.0);
    // An empty cost is none.
    EXPECT_DOUBLE_EQ(mini.game->getLeaderActivities()[2]->cost, 0.0);
}

TEST(GameActivities, PictureIsFoundInAnyCase)
{
    const MiniGame mini({{"activities.xml", {{"<picture>a-speech.bmp", "<picture>A-Speech.BMP"}}}});
    const TActivity& speech = *mini.game->getLeaderActivities()[1];
    EXPECT_FALSE(speech.icon.IsEmpty());
    EXPECT_EQ(speech.icon.Pixels(), mini.game->getViceLeaderActivities()[1]->icon.Pixels());
}

TEST(GameActivities, EachListNeedsABarnstormingTemplate)
{
    // Barnstorming takes its template from each list by name, in any case.
    ExpectMiniRefused({{"activities.xml", {{"<name>Barnstorming</name>", "<name>Barn Storm</name>"}}}},
                      "activities/leaders", "activities.xml");
    ExpectMiniRefused(
        {{"activities.xml", {{kViceBarnHead, ApplyEdits(kViceBarnHead, {{"barnstorming", "Rally"}})}}}},
        "activities/viceleaders", "activities.xml");
}

struct MalformedActivitiesCase {
    TextEdits edits;
    std::string path;
};

TEST(GameActivities, MalformedActivitiesAreRefusedNamingFileAndElement)
{
    std::vector<MalformedActivitiesCase> cases = {
        {{{"<leaders>", "<leader>"}, {"</leaders>", "</leader>"}}, "activities/leaders"},
        {{{"<viceleaders>", "<viceleader>"}, {"</viceleaders>", "</viceleader>"}}, "activities/viceleaders"},
        {{{"<activity id=\"speech\">", "<activity>"}}, "activities/leaders/activity"},
        {{{"<name>Street Speech</name>", ""}}, std::string(kLeaderSpeech) + "/name"},
        {{{"<picture>a-speech.bmp</picture>", ""}}, std::string(kLeaderSpeech) + "/picture"},
        // The picture is a file inside activity_images that must load.
        {{{"<picture>a-speech.bmp", "<picture>a-none.bmp"}}, std::string(kLeaderSpeech) + "/picture"},
        {{{"<picture>a-speech.bmp", "<picture>../activity_images/a-speech.bmp"}},
         std::string(kLeaderSpeech) + "/picture"},
        {{{"<picture>a-speech.bmp", "<picture>"}}, std::string(kLeaderSpeech) + "/picture"},
        {{{"<cost>1.5</cost>", "<cost>cheap</cost>"}}, std::string(kLeaderBarn) + "/cost"},
        {{{kViceBarnHead, ApplyEdits(kViceBarnHead, {{"<cost>1<", "<cost>one<"}})}},
         "activities/viceleaders/activity[id=barn_storming]/cost"},
    };
    // Every figure is required and must be a whole number.
    for (const char* field : {"energy_points", "command_points", "cost", "base_power", "attack_power_bonus",
                              "chance_national_news", "chance_backfire", "has_issue_focus", "requires_location"}) {
        const std::string open = std::string("<") + field + ">";
        const std::string close = std::string("</") + field + ">";
        cases.push_back({{{open, "<missing>"}, {close, "</missing>"}}, std::string(kLeaderBarn) + "/" + field});
        if (std::string(field) != "cost")
            cases.push_back({{{open, open + "1.5x"}}, std::string(kLeaderBarn) + "/" + field});
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        ExpectMiniRefused({{"activities.xml", c.edits}}, c.path, "activities.xml");
    }
}

TEST(GameActivities, UnreadablePictureIsRefused)
{
    TempFolder folder;
    auto scenario = LoadMini(folder);
    folder.Write("activity_images/a-speech.bmp", "not a picture");
    try {
        TGameXml game(scenario.get(), false);
        ADD_FAILURE() << "the game was built";
    } catch (const ScenarioError& error) {
        EXPECT_EQ(error.Path(), std::string(kLeaderSpeech) + "/picture");
        // The message names the template, since several may share one id.
        EXPECT_NE(error.Problem().find("Street Speech"), std::string::npos) << error.what();
    }
}
