// The debates and interviewers sections of the scenario settings as the game reads them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/MiniGame.h"
#include "data/events/Debate.h"
#include "data/events/Interviewer.h"
#include "data/Parties.h"
#include "data/Party.h"
#include "game/GameXml.h"
#include "util/Dates.h"

namespace {

// This file is both the one the edits apply to and the one each refusal must name.
const std::string kScenario = "scenario.xml";
// Comments the whole section out.
const TextEdits kNoDebates = {{"<debates>", "<!--"}, {"</debates>", "-->"}};
// The first edit reaches the primary debate's lower-case french, and the second the running mates'
// FRENCH. The refusal path for removing the lower-case one proves which is which. Applying only
// the second edit leaves French among the primaries alone.
const TextEdits kAllEnglish = {{"<language>french</language>", "<language>ENGLISH</language>"},
                               {"<language>FRENCH</language>", "<language>ENGLISH</language>"}};

// The fixture's third party pc is absent unless its status is set to computer. With primaries on
// and no such status, FindPartyByName("pc") returns null.
GameSetupChoices withPrimaries(bool on, bool thirdPartyPlays = false)
{
    GameSetupChoices choices;
    choices.primariesOn = on;
    if (thirdPartyPlays)
        choices.partyStatus["pc"] = "computer";
    return choices;
}

}  // namespace

TEST(GameDebates, GeneralElectionDebatesGoToTheirParticipantsList)
{
    MiniGame mini;
    const TGameXml& game = *mini.game;
    // This value comes from scenario/debates/energy_points. It is 0 once the whole debates section
    // is gone.
    EXPECT_EQ(game.debateEnergyPoints, 3);

    // "Leader" in any case is the leaders' list; the lower-case running-mates word is theirs.
    const auto& leaders = game.getLeaderDebates();
    ASSERT_EQ(leaders.size(), 2u);
    EXPECT_DOUBLE_EQ(leaders[0]->date, EncodeDate(2031, 3, 20));
    EXPECT_EQ(leaders[0]->percentToQualify, 5);
    EXPECT_EQ(leaders[0]->language, TDebate::kAnyLanguage);
    EXPECT_DOUBLE_EQ(leaders[1]->date, EncodeDate(2031, 4, 3));
    EXPECT_EQ(leaders[1]->percentToQualify, 15);

    const auto& viceLeaders = game.getViceLeaderDebates();
    ASSERT_EQ(viceLeaders.size(), 1u);
    EXPECT_DOUBLE_EQ(viceLeaders[0]->date, EncodeDate(2031, 3, 27));
    EXPECT_EQ(viceLeaders[0]->percentToQualify, 8);
    // The running mates' debate is written FRENCH, while pa's primary debate is written french.
    // Both read as kFrench, so the language word ignores case.
    EXPECT_EQ(viceLeaders[0]->language, TDebate::kFrench);
    // One French debate is enough to set the flag.
    EXPECT_TRUE(game.secondLanguageDebates);
}

TEST(GameDebates, ScenarioWithoutDebatesLeavesEverythingEmpty)
{
    for (const bool primaries : {false, true}) {
        SCOPED_TRACE(primaries ? "primaries on" : "primaries off");
        // Both settings are checked because the primary debates live inside the commented-out
        // section. With primaries on there is still nothing to read.
        MiniGame mini({{kScenario, kNoDebates}}, withPrimaries(primaries));
        const TGameXml& game = *mini.game;
        EXPECT_TRUE(game.getLeaderDebates().empty());
        EXPECT_TRUE(game.getViceLeaderDebates().empty());
        EXPECT_FALSE(game.secondLanguageDebates);
        // An absent section leaves the energy cost at 0, not at some other starting value.
        EXPECT_EQ(game.debateEnergyPoints, 0);
        // No party gets primary debates, whatever the primaries setting.
        for (int p = 0; p < game.getParties()->GetCount(); ++p)
            EXPECT_EQ(game.getParties()->GetParty(p)->getDebateCount(), 0);
    }
}

TEST(GameDebates, PrimaryDebatesAreReadOnlyWithPrimariesForPartiesInTheGame)
{
    struct Case {
        const char* label;
        bool primaries;
        bool thirdPartyPlays;
        // Debates of pa and pc; -1 where the party is not in the game.
        int paDebates;
        int pcDebates;
    };
    const Case cases[] = {
        {"primaries off", false, true, 0, 0},
        {"primaries on", true, false, 2, -1},
        {"primaries on, third party playing", true, true, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // There are no edits. Only the setup choices change which primary debates are kept.
        MiniGame mini({}, withPrimaries(c.primaries, c.thirdPartyPlays));
        const TParties* parties = mini.game->getParties();
        const TParty* pa = parties->FindPartyByName("pa");
        ASSERT_NE(pa, nullptr);
        EXPECT_EQ(pa->getDebateCount(), c.paDebates);
        const TParty* pc = parties->FindPartyByName("pc");
        // A party out of the game is reported as -1 so it can be told apart from a party in the
        // game with no debates.
        EXPECT_EQ(pc ? pc->getDebateCount() : -1, c.pcDebates);
        // The party that has none gets none.
        EXPECT_EQ(parties->FindPartyByName("pb")->getDebateCount(), 0);
        // General-election debates are read either way.
        EXPECT_EQ(mini.game->getLeaderDebates().size(), 2u);
    }

    MiniGame mini({}, withPrimaries(true));
    const TParty* pa = mini.game->getParties()->FindPartyByName("pa");
    ASSERT_EQ(pa->getDebateCount(), 2);
    // pa's first primary debate is written 01/20/2031 in the file, as the refusal case for its
    // date shows.
    EXPECT_DOUBLE_EQ(pa->GetDebate(0)->date, EncodeDate(2031, 1, 20));
    EXPECT_EQ(pa->GetDebate(0)->language, TDebate::kAnyLanguage);
    EXPECT_EQ(pa->GetDebate(1)->percentToQualify, 10);
    EXPECT_EQ(pa->GetDebate(1)->language, TDebate::kFrench);
}

TEST(GameDebates, OneSecondLanguageDebateAnywhereSetsTheFlag)
{
    struct Case {
        const char* label;
        TextEdits edits;
        bool primaries;
        bool flag;
    };
    // Each case is a fixture edit plus a primaries setting, and whether the second-language flag
    // should end up set.
    const Case cases[] = {
        {"running mates' debate", {}, false, true},
        {"none", kAllEnglish, false, false},
        {"a primary debate", {kAllEnglish[1]}, true, true},
        // The primary debates are not read, so their language counts for nothing.
        {"a primary debate, primaries off", {kAllEnglish[1]}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        MiniGame mini({{kScenario, c.edits}}, withPrimaries(c.primaries));
        // The flag is worked out from the debates actually kept. It is not a separate setting in
        // the file.
        EXPECT_EQ(mini.game->secondLanguageDebates, c.flag);
    }
}

TEST(GameDebates, SkippedPrimaryDebatesAreNotChecked)
{
    // With primaries off, or for a party out of the game, a broken debate does not matter.
    const TextEdits broken = {{"<date>01/27/2031</date>", ""}, {"<party id=\"pa\">", "<party>"}};
    // With primaries off, neither break is noticed. One removes the date of pc's debate; the other
    // removes pa's id, which is refused once primaries are on.
    MiniGame off({{kScenario, broken}}, withPrimaries(false));
    EXPECT_TRUE(off.game->isBuilt());
    // Primaries are on, but pc is not in the game. Only pc's debate can be skipped here, since pb
    // has none and pa's are read, so the removed 01/27 date must be pc's.
    MiniGame absent({{kScenario, {broken[0]}}}, withPrimaries(true));
    EXPECT_TRUE(absent.game->isBuilt());
}

TEST(GameDebates, MalformedDebatesAreRefusedNamingFileAndElement)
{
    // Neither path names an id, so only the element path reached is compared, not which debate it
    // is.
    const std::string general = "scenario/debates/general_election/debate";
    const std::string primary = "scenario/debates/primaries/party[id=pa]/debate";
    struct Case {
        TextEdits edits;
        std::string path;
        bool primaries;
    };
    // The primaries flag turns on reading the primary section. Without it, the primary cases would
    // pass silently, as the previous test shows.
    const Case cases[] = {
        {{{"<energy_points>3</energy_points>", ""}}, "scenario/debates/energy_points", false},
        {{{"<energy_points>3", "<energy_points>three"}}, "scenario/debates/energy_points", false},
        {{{"<type>LEADER</type>", ""}}, general + "/type", false},
        {{{"<date>03/20/2031</date>", ""}}, general + "/date", false},
        {{{"<date>03/20/2031", "<date>20.03.2031"}}, general + "/date", false},
        {{{"<language>English</language>", ""}}, general + "/language", false},
        {{{"<percent_to_qualify>8</percent_to_qualify>", ""}}, general + "/percent_to_qualify", false},
        // A present share that is not a whole number is refused, not read as 0.
        {{{"<percent_to_qualify>15", "<percent_to_qualify>15%"}}, general + "/percent_to_qualify", false},
        {{{"<party id=\"pa\">", "<party>"}}, "scenario/debates/primaries/party", true},
        {{{"<date>01/20/2031</date>", ""}}, primary + "/date", true},
        {{{"<language>french</language>", ""}}, primary + "/language", true},
        {{{"<percent_to_qualify>10", "<percent_to_qualify>ten"}}, primary + "/percent_to_qualify", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // The same choices are passed to the refusal check so the edited primary debate is
        // actually reached.
        ExpectMiniRefused({{kScenario, c.edits}}, c.path, kScenario, withPrimaries(c.primaries));
    }
}

TEST(GameInterviewers, ReadsEveryEntryInOrderWithLenientWords)
{
    MiniGame mini;
    const auto& interviewers = mini.game->getInterviewers();
    ASSERT_EQ(interviewers.size(), 2u);
    EXPECT_EQ(interviewers[0]->getName(), "Mini Interviewer");
    // The first entry reads stance CENTER, visibility MED and contentiousness HIGH, per the child
    // list in the last test. These give 4, 1 and 3.
    EXPECT_EQ(interviewers[0]->getStance(), 4);
    EXPECT_EQ(interviewers[0]->getVisibility(), 1);
    EXPECT_EQ(interviewers[0]->getContentiousness(), 3);

    // Words outside the tables fall back without refusing the scenario.
    struct Case {
        const char* stance;
        const char* visibility;
        const char* contentiousness;
        int expectedStance;
        int expectedVisibility;
        int expectedContentiousness;
    };
    // The fallbacks differ by field. An unknown stance such as centre gives -1; unknown visibility
    // (MEDIUM, loud) gives 0; unknown contentiousness (MEDIUM) gives 1, the same as low. Known
    // words match in any case, so Med gives 1 and High gives 3.
    const Case cases[] = {
        {"Center-Right", "high", "low", 5, 2, 1},
        {"centre", "MEDIUM", "MEDIUM", -1, 0, 1},
        {"far-left", "Med", "High", 1, 1, 3},
        // An attribute strength word gives its code.
        {"Strong", "loud", "med", 5, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stance);
        // The three adjacent children of the second entry are replaced in one edit. Its name stays
        // Second Host.
        MiniGame edited({{kScenario,
                          {{"<stance>Center-Right</stance><visibility>high</visibility><contentiousness>low",
                            std::string("<stance>") + c.stance + "</stance><visibility>" + c.visibility +
                                "</visibility><contentiousness>" + c.contentiousness}}}});
        // at() throws on a missing second entry rather than reading past the end.
        const TInterviewer& second = *edited.game->getInterviewers().at(1);
        EXPECT_EQ(second.getName(), "Second Host");
        EXPECT_EQ(second.getStance(), c.expectedStance);
        EXPECT_EQ(second.getVisibility(), c.expectedVisibility);
        EXPECT_EQ(second.getContentiousness(), c.expectedContentiousness);
    }
}

TEST(GameInterviewers, ScenarioWithoutInterviewersHasNone)
{
    // The interviewers section is commented out, so the list is empty rather than the scenario
    // being refused.
    MiniGame mini({{kScenario, {{"<interviewers>", "<!--"}, {"</interviewers>", "-->"}}}});
    EXPECT_TRUE(mini.game->getInterviewers().empty());
}

TEST(GameInterviewers, EntryLackingAChildIsRefused)
{
    for (const char* child : {"<name>Mini Interviewer</name>", "<stance>CENTER</stance>",
                              "<visibility>MED</visibility>", "<contentiousness>HIGH</contentiousness>"}) {
        // The element name is the text between the first < and >. For "<stance>CENTER</stance>",
        // the > is at index 7, so substr(1, 6) gives "stance".
        const std::string element = std::string(child).substr(1, std::string(child).find('>') - 1);
        SCOPED_TRACE(element);
        // Each child is removed on its own, and the refusal must name exactly that child's path.
        ExpectMiniRefused({{kScenario, {{child, ""}}}}, "scenario/interviewers/interviewer/" + element, kScenario);
    }
}
