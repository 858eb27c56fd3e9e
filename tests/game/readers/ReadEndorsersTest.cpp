// The endorsers file: the endorsers the campaign has, and every player's theme, endorser offers
// and starting stance with each endorser.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/MiniGame.h"
#include "data/campaign/Endorser.h"
#include "data/campaign/EndorserOfferBox.h"
#include "data/campaign/EndorsersBox.h"
#include "data/Issue.h"
#include "data/Player.h"
#include "data/units/PoliticalUnit.h"
#include "data/campaign/Theme.h"
#include "game/GameXml.h"
#include "util/Dates.h"
#include "xml/ScenarioData.h"

namespace {

// Path prefix that refusal messages are expected to use for the first endorser, with its id
// attribute in brackets; the malformed cases build on it.
const std::string kEndorserOne = "endorsers/endorser[id=e-one]";
// Exact text of the first endorser's affected-unit entry in the stock file; AffectedUnitEntries
// swaps this whole string for each case's entries, so it must match the file character for
// character.
const std::string kNorthEntry =
    "<political_unit id=\"u-north\"><momentum>2</momentum><footsoldiers chance=\"50\">3</footsoldiers></political_unit>";
// The first endorser's stock date pair, replaced as one string by each case of
// KeepsOnlyEndorsersWhoseTimeIsNotOver.
const std::string kOneDates = "<start_date>-1</start_date>\n    <end_date>04/01/2031</end_date>";

// The keys of the units an endorser's number list is tagged with, in order.
std::vector<std::string> unitKeys(const TNumberList<int>& list)
{
    std::vector<std::string> keys;
    // Each tag is read as a political unit and its name field gives the key; the tests expect keys
    // such as u-north here, not display names.
    for (int i = 0; i < list.Count(); ++i)
        keys.push_back(static_cast<const TPoliticalUnit*>(list.GetTag(i))->name);
    return keys;
}

// The plain numbers of a tagged list in index order, so a whole list can be compared against one
// expected vector.
std::vector<int> values(const TNumberList<int>& list)
{
    std::vector<int> all;
    for (int i = 0; i < list.Count(); ++i)
        all.push_back(list.GetValue(i));
    return all;
}

// Finds the player whose leader has the given name, then asks that player's offer box how many
// support points it holds for the endorser with the given id.
int supportPoints(const TGameXml& game, const std::string& leader, const std::string& endorser)
{
    const TPlayer* player = game.getPlayerByLeaderName(leader);
    // EXPECT_NE records a failure but does not stop the test, so the next line still guards
    // against a null player.
    EXPECT_NE(player, nullptr) << leader;
    // An unknown leader yields -1, a value no test expects, so the caller's comparison fails as
    // well.
    return player ? player->GetEndorserOffers()->GetSupportPoints(game.getEndorsers()->FindEndorser(endorser)) : -1;
}

}  // namespace

// Uses the stock files unchanged: two endorsers are kept and one retired endorser is dropped.
TEST(GameEndorsers, ReadsTheEndorsersStillInTheCampaign)
{
    const MiniGame mini;
    const TEndorsersBox* box = mini.game->getEndorsers();
    // The retired endorser's time ended before the campaign starts.
    ASSERT_EQ(box->getCount(), 2);
    // A dropped endorser cannot be found by id; the lookup returns null.
    EXPECT_EQ(box->FindEndorser("e-old"), nullptr);

    const TEndorser& one = *box->GetEndorser(0);
    EXPECT_EQ(one.id, "e-one");
    EXPECT_EQ(one.name, "Test Endorser");
    EXPECT_EQ(one.description, "Endorses in tests.");
    // A start_date of -1 reads as 0.0, while the end date 04/01/2031 is month/day/year and sets
    // hasEndDate, giving EncodeDate(2031, 4, 1).
    EXPECT_DOUBLE_EQ(one.startDate, 0.0);
    EXPECT_TRUE(one.hasEndDate);
    EXPECT_DOUBLE_EQ(one.endDate, EncodeDate(2031, 4, 1));
    EXPECT_EQ(one.ppEffect, 1);
    EXPECT_DOUBLE_EQ(one.monetaryBonus, 1000.0);
    ASSERT_NE(one.issue, nullptr);
    EXPECT_EQ(one.issue->key, "i-pol");
    // The stock file gives Center-Left for i-pol, which reads as position 3.
    EXPECT_EQ(one.favoredPosition, 3);
    // A region affects itself and each of its seats with the same values; only its key is named.
    EXPECT_FALSE(one.wholeNation);
    EXPECT_EQ(one.affectedUnitNames, std::vector<std::string>({"u-north"}));
    // The region comes first, followed by its three seats w-1 to w-3, so four entries are
    // expected.
    const std::vector<std::string> northAndSeats = {"u-north", "w-1", "w-2", "w-3"};
    EXPECT_EQ(unitKeys(one.momentum), northAndSeats);
    EXPECT_EQ(unitKeys(one.chance), northAndSeats);
    EXPECT_EQ(values(one.momentum), std::vector<int>({2, 2, 2, 2}));
    EXPECT_EQ(values(one.footsoldiers), std::vector<int>({3, 3, 3, 3}));
    EXPECT_EQ(values(one.chance), std::vector<int>({50, 50, 50, 50}));
    // 3 footsoldiers copied to each of the 4 entries gives 12.
    EXPECT_EQ(one.totalFootsoldiers, 12);

    // A seat is named by its key, not its long name; the nation's entry comes last, so the
    // endorser is national. A strength word is a favoured position too.
    const TEndorser& two = *box->GetEndorser(1);
    // With no end date, hasEndDate is false and endDate stays 0.0.
    EXPECT_DOUBLE_EQ(two.startDate, EncodeDate(2031, 3, 10));
    EXPECT_FALSE(two.hasEndDate);
    EXPECT_DOUBLE_EQ(two.endDate, 0.0);
    EXPECT_EQ(two.affectedUnitNames, std::vector<std::string>({"w-2", "u-nat"}));
    EXPECT_TRUE(two.wholeNation);
    // The seat's own entry comes first. The nation then expands to itself, w-1, w-2, w-3 and
    // u-south. w-2 therefore appears twice, and the repeat is not merged.
    EXPECT_EQ(unitKeys(two.momentum), std::vector<std::string>({"w-2", "u-nat", "w-1", "w-2", "w-3", "u-south"}));
    // Only the seat's own entry carries footsoldiers, here 2; the nation and the units it expands
    // to get 0.
    EXPECT_EQ(values(two.footsoldiers), std::vector<int>({2, 0, 0, 0, 0, 0}));
    EXPECT_EQ(values(two.chance), std::vector<int>({0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(two.issue->key, "leadership");
    EXPECT_EQ(two.favoredPosition, 5);
}

// An end on the campaign's first day keeps the endorser and an end the day before drops it.
// Primaries move the start to 01/06, so an end of 02/01 is kept. A start after the end drops the
// endorser, and equal start and end dates keep it.
TEST(GameEndorsers, KeepsOnlyEndorsersWhoseTimeIsNotOver)
{
    struct Case {
        const char* start;
        const char* end;
        bool primaries;
        bool kept;
    };
    // The campaign starts 03/03/2031, or 01/06/2031 with primaries.
    const Case cases[] = {
        {"-1", "-1", false, true},
        {"-1", "03/03/2031", false, true},
        {"-1", "03/02/2031", false, false},
        {"-1", "02/01/2031", true, true},
        {"03/20/2031", "-1", false, true},
        // Ending before it starts, though after the campaign starts.
        {"03/20/2031", "03/10/2031", false, false},
        {"03/20/2031", "03/20/2031", false, true},
    };
    // Each case builds a fresh game with the date pair replaced, so one case cannot affect
    // another.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.start) + " to " + c.end + (c.primaries ? " with primaries" : ""));
        GameSetupChoices choices;
        // Primaries move the campaign start and, with it, the cut-off used for end dates.
        choices.primariesOn = c.primaries;
        const std::string dates =
            std::string("<start_date>") + c.start + "</start_date><end_date>" + c.end + "</end_date>";
        const MiniGame mini({{"endorsers.xml", {{kOneDates, dates}}}}, choices);
        EXPECT_EQ(mini.game->getEndorsers()->FindEndorser("e-one") != nullptr, c.kept);
    }
}

// Entry counts follow the unit tree. The nation expands to 5 units and u-north to 4, so nation
// plus north gives 9. w-1 plus the nation gives 6. u-south stands alone as 1 unit, so nation plus
// south also gives 6.
TEST(GameEndorsers, AffectedUnitEntries)
{
    struct Case {
        std::string entries;
        bool wholeNation;
        std::vector<std::string> names;
        std::vector<int> footsoldiers;
        std::vector<int> chance;
    };
    const Case cases[] = {
        // The flag is the last entry's: a region after the nation clears it.
        {"<p id=\"u-nat\"/><p id=\"u-north\"/>", false, {"u-nat", "u-north"}, {0, 0, 0, 0, 0, 0, 0, 0, 0}, {}},
        {"<p id=\"w-1\"/><p id=\"u-nat\"/>", true, {"w-1", "u-nat"}, {0, 0, 0, 0, 0, 0}, {}},
        {"<p id=\"u-nat\"/><p id=\"u-south\"/>", false, {"u-nat", "u-south"}, {0, 0, 0, 0, 0, 0}, {}},
        // Footsoldiers without a chance, or with an empty one, turn out at 0 %.
        {"<p id=\"u-south\"><footsoldiers>4</footsoldiers></p>", false, {"u-south"}, {4}, {0}},
        {"<p id=\"w-3\"><footsoldiers chance=\"\">4</footsoldiers><momentum>-1</momentum></p>", false, {"w-3"}, {4}, {0}},
        {"<p id=\"w-3\"><footsoldiers chance=\"35\">0</footsoldiers></p>", false, {"w-3"}, {0}, {35}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entries);
        const MiniGame mini({{"endorsers.xml", {{kNorthEntry, c.entries}}}});
        const TEndorser& endorser = *mini.game->getEndorsers()->FindEndorser("e-one");
        EXPECT_EQ(endorser.wholeNation, c.wholeNation);
        EXPECT_EQ(endorser.affectedUnitNames, c.names);
        EXPECT_EQ(values(endorser.footsoldiers), c.footsoldiers);
        // An empty expected chance list means the case does not check chances.
        if (!c.chance.empty()) {
            EXPECT_EQ(values(endorser.chance), c.chance);
        }
    }
    // An issue the nation does not know leaves the endorser without one.
    const MiniGame mini({{"endorsers.xml", {{"<issue id=\"i-pol\">", "<issue id=\"i-none\">"}}}});
    EXPECT_EQ(mini.game->getEndorsers()->FindEndorser("e-one")->issue, nullptr);
}

// Every player gets a theme, an offer box with the initial pool, and no offers for any endorser,
// before any stance is applied.
TEST(GameEndorsers, PlayersStartWithThemesOfferBoxesAndStances)
{
    const MiniGame mini;
    const TGameXml& game = *mini.game;
    ASSERT_GT(game.getPlayerCount(), 0);
    for (int p = 0; p < game.getPlayerCount(); ++p) {
        const TPlayer* player = game.getPlayer(p);
        const Theme* theme = player->GetTheme();
        // Slot s of every theme holds game issue s, and the player itself as the one who holds it.
        for (int slot = 0; slot < Theme::kSlotCount; ++slot) {
            EXPECT_EQ(theme->GetSlotIssue(slot), game.getIssue(slot));
            EXPECT_EQ(theme->GetSlotWho(slot), player);
        }
        const EndorserOfferBox* box = player->GetEndorserOffers();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->pool, EndorserOfferBox::kInitialPool);
        for (const TEndorser* endorser : game.getEndorsers()->GetAll()) {
            EXPECT_EQ(box->GetInfluenceOffers(endorser), 0);
            EXPECT_EQ(box->GetOffers(endorser), 0);
        }
    }

    // A party's stance goes to each of its candidates; a later stance for the same player
    // replaces an earlier one.
    EXPECT_EQ(supportPoints(game, "la1", "e-one"), 25);
    EXPECT_EQ(supportPoints(game, "lb1", "e-one"), 50);
    EXPECT_EQ(supportPoints(game, "la1", "e-two"), 25);
    EXPECT_EQ(supportPoints(game, "lb1", "e-two"), 0);
}

TEST(GameEndorsers, StanceWordsInAnyCase)
{
    struct Case {
        const char* word;
        int points;
    };
    // Matching ignores case, so LEANING and leaning both give 25 and Decided gives 50. OPEN, an
    // empty word and an unknown word all give 0 rather than a refusal.
    const Case cases[] = {{"leaning", 25}, {"Decided", 50}, {"OPEN", 0}, {"", 0}, {"committed", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        // Only the first stance word in the file is replaced, and it applies to la1 on e-one.
        const MiniGame mini({{"endorsers.xml",
                              {{"<initial_stance>LEANING<", std::string("<initial_stance>") + c.word + "<"}}}});
        EXPECT_EQ(supportPoints(*mini.game, "la1", "e-one"), c.points);
    }
}

TEST(GameEndorsers, StancesReachEveryCandidateWithAPlayer)
{
    // With primaries each candidate of the party is a player; names no party or candidate knows
    // are skipped.
    GameSetupChoices choices;
    // With primaries, la1 and la2 are both players of one party.
    choices.primariesOn = true;
    // Renaming lb1's leader stance and party pb's stance to names nobody knows makes both stances
    // skipped, so lb1 ends with 0.
    const MiniGame mini({{"endorsers.xml", {{"<leader id=\"lb1\">", "<leader id=\"l-nobody\">"},
                                            {"<party id=\"pb\">", "<party id=\"p-none\">"}}}},
                        choices);
    EXPECT_EQ(supportPoints(*mini.game, "la1", "e-one"), 25);
    EXPECT_EQ(supportPoints(*mini.game, "la2", "e-one"), 25);
    EXPECT_EQ(supportPoints(*mini.game, "lb1", "e-one"), 0);
    // A candidate's own stance reaches that candidate only.
    EXPECT_EQ(supportPoints(*mini.game, "la1", "e-two"), 25);
    EXPECT_EQ(supportPoints(*mini.game, "la2", "e-two"), 0);
}

TEST(GameEndorsers, EmptyFileStillGivesThemesAndOfferBoxes)
{
    // The opening tag becomes self-closed and starts a comment, and the closing tag ends that
    // comment, so every endorser is commented out while the file stays well-formed.
    const MiniGame mini({{"endorsers.xml", {{"<endorsers>", "<endorsers/><!--"}, {"</endorsers>", "-->"}}}});
    EXPECT_EQ(mini.game->getEndorsers()->getCount(), 0);
    for (int p = 0; p < mini.game->getPlayerCount(); ++p) {
        const TPlayer* player = mini.game->getPlayer(p);
        // Themes and offer boxes are set up for each player even with no endorsers; slot 2 is
        // checked as a sample.
        ASSERT_NE(player->GetEndorserOffers(), nullptr);
        EXPECT_EQ(player->GetEndorserOffers()->pool, EndorserOfferBox::kInitialPool);
        EXPECT_EQ(player->GetTheme()->GetSlotIssue(2), mini.game->getIssue(2));
    }
}

// One malformed case: text edits to the stock endorsers file and the element path the refusal must
// name.
struct MalformedEndorsersCase {
    TextEdits edits;
    std::string path;
};

// Each case breaks one element. A path carries a bracketed id only when the broken element still
// has one. In the Northshire case the path shows the id as written, not a unit key.
TEST(GameEndorsers, MalformedEndorsersAreRefusedNamingFileAndElement)
{
    const std::string north = kEndorserOne + "/political_units_affected/political_unit[id=u-north]";
    const std::string issue = kEndorserOne + "/issues/issue[id=i-pol]";
    std::vector<MalformedEndorsersCase> cases = {
        {{{"<endorser id=\"e-one\">", "<endorser>"}}, "endorsers/endorser"},
        {{{"<start_date>-1<", "<start_date>soon<"}}, kEndorserOne + "/start_date"},
        {{{"<end_date>04/01/2031<", "<end_date>April<"}}, kEndorserOne + "/end_date"},
        {{{"<pp_effect>1<", "<pp_effect>1.5<"}}, kEndorserOne + "/pp_effect"},
        {{{"<monetary_bonus>1000<", "<monetary_bonus>1000$<"}}, kEndorserOne + "/monetary_bonus"},
        {{{"<political_unit id=\"u-north\">", "<political_unit>"}}, kEndorserOne + "/political_units_affected/political_unit"},
        // An affected unit must be a unit of the tree; its key, not its name, is what counts.
        {{{"id=\"u-north\"><momentum>", "id=\"Northshire\"><momentum>"}},
         kEndorserOne + "/political_units_affected/political_unit[id=Northshire]"},
        {{{"<momentum>2<", "<momentum>two<"}}, north + "/momentum"},
        {{{"chance=\"50\">3<", "chance=\"50\">3.5<"}}, north + "/footsoldiers"},
        {{{"chance=\"50\"", "chance=\"half\""}}, north + "/footsoldiers"},
        {{{"<issue id=\"i-pol\"><favored_position>Center-Left</favored_position></issue>", ""}}, kEndorserOne + "/issues"},
        {{{"<issue id=\"i-pol\">", "<issue>"}}, kEndorserOne + "/issues/issue"},
        {{{"<favored_position>Center-Left</favored_position>", ""}}, issue + "/favored_position"},
        // A word that is no position would be taken for a position of -1.
        {{{"<favored_position>Center-Left<", "<favored_position>Sideways<"}}, issue + "/favored_position"},
        {{{"<party id=\"pa\">", "<party>"}}, kEndorserOne + "/party_stance/party"},
        {{{"<initial_stance>LEANING</initial_stance>", ""}}, kEndorserOne + "/party_stance/party[id=pa]/initial_stance"},
        {{{"<leader id=\"lb1\">", "<leader>"}}, kEndorserOne + "/leader_stance/leader"},
    };
    // Every child is required.
    for (const char* field : {"name", "description", "start_date", "end_date", "pp_effect", "monetary_bonus",
                              "political_units_affected", "issues", "party_stance", "leader_stance"}) {
        // Renaming both the opening and closing tag to missing removes the required child and
        // keeps the XML well-formed.
        const std::string open = std::string("<") + field + ">";
        const std::string close = std::string("</") + field + ">";
        cases.push_back({{{open, "<missing>"}, {close, "</missing>"}}, kEndorserOne + "/" + field});
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // The refusal must name both the element path and the file.
        ExpectMiniRefused({{"endorsers.xml", c.edits}}, c.path, "endorsers.xml");
    }
}
