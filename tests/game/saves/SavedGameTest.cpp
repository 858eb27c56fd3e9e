// Saved games: the text round trip over whole campaigns, a loaded game going on exactly as the
// one it was saved from, the cases of the format itself, the compressed and the plain form, and
// the file written whole or not at all.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "game/MiniGame.h"
#include "game/saves/SavedGameSupport.h"
#include "data/campaign/Activity.h"
#include "data/campaign/AdBox.h"
#include "data/campaign/AdCampaign.h"
#include "data/campaign/AdType.h"
#include "data/units/Ballot.h"
#include "data/campaign/Crusader.h"
#include "data/units/ElectionEvent.h"
#include "data/Economy.h"
#include "data/campaign/EndorserOfferBox.h"
#include "data/campaign/EndorsersBox.h"
#include "data/units/HQ.h"
#include "data/Issue.h"
#include "data/Leader.h"
#include "data/events/News.h"
#include "data/Offer.h"
#include "data/Parties.h"
#include "data/Party.h"
#include "data/units/PartyOnBallot.h"
#include "data/Player.h"
#include "data/units/PoliticalUnit.h"
#include "data/units/PoliticalUnitDescription.h"
#include "data/units/PollData.h"
#include "data/Relations.h"
#include "data/campaign/Research.h"
#include "data/events/Scandal.h"
#include "data/events/ScenarioEvents.h"
#include "data/campaign/Spies.h"
#include "data/ViceLeader.h"
#include "game/GameXml.h"
#include "support/CommaLocale.h"
#include "support/ScenarioSetup.h"
#include "support/TestSupport.h"
#include "util/Bitmap.h"
#include "util/Chance.h"
#include "util/Errors.h"
#include "util/Paths.h"

namespace {

constexpr int kMaxCampaignTurns = 400;

// Plays the fixture campaign to its end; before the first turn and after every turn the game's
// text must come back unchanged through a load.
void expectRoundTripEveryTurn(bool primaries)
{
    auto mini = StartFixtureCampaign(primaries);
    TGameXml& game = *mini->game;
    int turn = 0;
    for (;;) {
        SCOPED_TRACE("turn " + std::to_string(turn));
        const std::string text = SavedText(game);
        ASSERT_TRUE(SameSavedText(text, ReloadedText(game)));
        // In larger chunks most of a poll history's records lie whole in one, where a record
        // whose text is the day before's is taken without being read again.
        ASSERT_TRUE(SameSavedText(text, ReloadedText(game, 16384)));
        // Saving changes nothing.
        ASSERT_TRUE(SameSavedText(text, SavedText(game)));
        if (game.getDaysToElection() < 0 || turn >= kMaxCampaignTurns)
            break;
        game.nextPlayer();
        ++turn;
    }
    EXPECT_EQ(game.getDaysToElection(), -1);
    EXPECT_GT(turn, 3);
}

}  // namespace

// With primaries and without, each a test of its own, so that the test program's shares spread
// the two campaigns over the cores.
class SavedGameRoundTrip : public testing::TestWithParam<bool> {};

TEST_P(SavedGameRoundTrip, WholeCampaignRoundTripsByteIdenticalAtEveryTurn)
{
    expectRoundTripEveryTurn(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Primaries, SavedGameRoundTrip, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "PrimariesOn" : "PrimariesOff");
                         });

namespace {

int indexOf(const StringList& lines, const std::string& text, int from = 0)
{
    for (int i = from; i < static_cast<int>(lines.size()); ++i)
        if (lines[static_cast<size_t>(i)] == text)
            return i;
    ADD_FAILURE() << "no line \"" << text << "\"";
    return -1;
}

// Where a record's own lines stand in the file; -1 when they do not.
int indexOfBlock(const StringList& lines, const StringList& block, int from = 0)
{
    for (int i = from; i + static_cast<int>(block.size()) <= static_cast<int>(lines.size()); ++i)
        if (std::equal(block.begin(), block.end(), lines.begin() + i))
            return i;
    ADD_FAILURE() << "record not found";
    return -1;
}

// A fixture game one turn in, with marker texts at known places of the body.
struct MarkedGame {
    std::unique_ptr<MiniGame> mini;
    TGameXml& game;
    explicit MarkedGame(bool primaries = false) : mini(StartFixtureCampaign(primaries)), game(*mini->game)
    {
        game.nextPlayer();
        game.currencySymbol = "CURRENCY-MARK";
        game.seatWord = "SEAT-MARK";
        game.initialHeadline = "HEADLINE-MARK";
        game.scenarioName = "NAME-MARK";
    }
    StringList lines() const { return SavedLines(game); }
    // The hot-seat index, days of the turn and day index follow the currency symbol.
    int hotSeatLine(const StringList& l) const { return indexOf(l, "CURRENCY-MARK") + 1; }
    // The four dates, an unused line and the language flag before the seat word.
    int currentDateLine(const StringList& l) const { return indexOf(l, "SEAT-MARK") - 4; }
    // Today's position and the (empty) queued box before the headline.
    int todaysPositionLine(const StringList& l) const { return indexOf(l, "HEADLINE-MARK") - 2; }
    // Show_seat_swing_info twelve lines after the scenario path.
    int seatSwingLine(const StringList& l) const { return indexOf(l, "NAME-MARK") + 13; }
};

}  // namespace

TEST(SavedGame, FormatCases)
{
    MarkedGame marked(true);
    TGameXml& game = marked.game;
    ASSERT_GE(game.getNewsDayCount(), 2);
    const int playerCount = game.getPlayerCount();
    ASSERT_GE(playerCount, 3);

    {
        SCOPED_TRACE("spin lines: boxes of 3 and 0 stories");
        for (int i = 0; i < game.getNewsDayCount(); ++i)
            game.getNewsDay(i)->Clear();
        TNewsBox* box = game.getNewsDay(0);
        for (int s = 0; s < 3; ++s)
            box->AddStory(game.getPlayer(s % playerCount), nullptr, 3, -1, "Story " + std::to_string(s), 0);
        for (int p = 0; p < playerCount; ++p)
            game.getPlayer(p)->AddSpin(box->GetStory(p % 3), 7 + p);
        const StringList lines = marked.lines();
        const int swing = marked.seatSwingLine(lines);
        EXPECT_EQ(static_cast<int>(lines.size()) - swing - 1, 3 * playerCount);
        EXPECT_EQ(lines[static_cast<size_t>(swing + 1 + 0 * playerCount + 0)], "7");
        EXPECT_EQ(lines[static_cast<size_t>(swing + 1 + 1 * playerCount + 1)], "8");
        const LoadedGame loaded = LoadLines(lines);
        for (int p = 0; p < playerCount; ++p)
            EXPECT_EQ(loaded.game->getPlayer(p)->GetSpin(loaded.game->getNewsDay(0)->GetStory(p % 3)), 7 + p);
        EXPECT_EQ(SavedLines(*loaded.game), lines);
    }

    StringList lines = marked.lines();
    {
        SCOPED_TRACE("today's box at a position outside the list is the last");
        for (const char* position : {"-1", "99", "0"}) {
            StringList edited = lines;
            edited[static_cast<size_t>(marked.todaysPositionLine(lines))] = position;
            const LoadedGame loaded = LoadLines(edited);
            const int expected = std::string(position) == "0" ? 0 : loaded.game->getNewsDayCount() - 1;
            EXPECT_EQ(loaded.game->getTodaysNews(), loaded.game->getNewsDay(expected)) << position;
        }
    }
    {
        SCOPED_TRACE("the current player is a human at this screen");
        int human = -1;
        int computer = -1;
        for (int p = 0; p < playerCount; ++p) {
            const TPlayer* player = game.getPlayer(p);
            if (player->type == 0 && !player->remote && human < 0)
                human = p;
            if (player->type != 0 && computer < 0)
                computer = p;
        }
        ASSERT_GE(human, 0);
        ASSERT_GE(computer, 0);
        for (const std::string& index : {std::to_string(playerCount), std::string("-1"), std::to_string(computer)}) {
            StringList edited = lines;
            edited[static_cast<size_t>(marked.hotSeatLine(lines))] = index;
            const LoadedGame loaded = LoadLines(edited);
            EXPECT_EQ(loaded.game->getHotSeatIndex(), human) << index;
            EXPECT_EQ(loaded.game->getCurrentPlayer(), loaded.game->getPlayer(human)) << index;
        }
    }
    {
        SCOPED_TRACE("empty texts and show_seat_swing_info read as a number");
        game.politicalNames.timeLabelSuffix.clear();
        game.politicalNames.appointedBy.clear();
        lines = marked.lines();
        StringList edited = lines;
        const int swing = marked.seatSwingLine(lines);
        EXPECT_EQ(lines[static_cast<size_t>(swing)], game.showSeatSwing ? "1" : "0");
        for (const char* value : {"0.5", "-2", "0"}) {
            edited[static_cast<size_t>(swing)] = value;
            const LoadedGame loaded = LoadLines(edited);
            EXPECT_EQ(loaded.game->showSeatSwing, std::string(value) != "0") << value;
            EXPECT_EQ(loaded.game->politicalNames.timeLabelSuffix, "");
            EXPECT_EQ(loaded.game->politicalNames.appointedBy, "");
        }
    }
    {
        SCOPED_TRACE("an unknown unit in a candidate's tables loads without a unit and saves back NULL");
        TLeader* leader = game.getPlayer(0)->leader;
        leader->AddPercentageBonus(3, game.getRootUnit()->GetFundamentalUnit(0));
        lines = marked.lines();
        StringList tables;
        leader->SaveUnitTables(tables);
        const int at = indexOfBlock(lines, tables);
        ASSERT_GE(at, 0);
        const int bonusName = at + static_cast<int>(tables.size()) - 1;
        StringList edited = lines;
        edited[static_cast<size_t>(bonusName)] = "nowhere";
        edited[static_cast<size_t>(at + 2)] = "nowhere";
        const LoadedGame loaded = LoadLines(edited);
        const TLeader* loadedLeader = loaded.game->getPlayer(0)->leader;
        EXPECT_EQ(loadedLeader->GetPercentageBonusAt(loadedLeader->GetPercentageBonusCount() - 1).first, nullptr);
        EXPECT_EQ(loadedLeader->GetUnitVisitList().GetTag(0), nullptr);
        StringList expected = lines;
        expected[static_cast<size_t>(bonusName)] = "NULL";
        expected[static_cast<size_t>(at + 2)] = "NULL";
        EXPECT_EQ(SavedLines(*loaded.game), expected);
    }
    {
        SCOPED_TRACE("a headline with a line break stays one line");
        lines = marked.lines();
        game.getTodaysNews()->AddStory(nullptr, nullptr, 2, 0, "First\r\nSecond\nThird", 0);
        const StringList broken = marked.lines();
        game.getTodaysNews()->GetStory(game.getTodaysNews()->GetCount() - 1)->text = "First  Second Third";
        EXPECT_EQ(broken, marked.lines());
        const LoadedGame loaded = LoadLines(broken);
        const TNewsBox* box = loaded.game->getTodaysNews();
        EXPECT_EQ(box->GetStory(box->GetCount() - 1)->text, "First  Second Third");
    }
    {
        SCOPED_TRACE("a comma locale writes the same text");
        game.coefficients.money = 0.125;
        game.universalAlienated = 12.75;
        const std::string plain = SavedText(game);
        std::string comma;
        {
            GlobalCommaLocale locale;
            comma = SavedText(game);
            EXPECT_TRUE(SameSavedText(plain, ReloadedText(game)));
        }
        EXPECT_TRUE(SameSavedText(plain, comma));
        StringList decimalsWithComma = SavedLines(game);
        const int headline = indexOf(decimalsWithComma, "HEADLINE-MARK");
        EXPECT_EQ(decimalsWithComma[static_cast<size_t>(headline + 3)], "12.75");
        decimalsWithComma[static_cast<size_t>(headline + 3)] = "12,75";
        EXPECT_EQ(LoadLines(decimalsWithComma).game->universalAlienated, 12.75);
    }
}

namespace {

struct DamageCase {
    std::string name;
    std::function<void(StringList&)> damage;
    // The line the refusal names (1-based), where the case pins it.
    int line = 0;
};

}  // namespace

TEST(SavedGame, DamagedFilesAreRefusedWithTheReadMessage)
{
    MarkedGame marked;
    TGameXml& game = marked.game;
    TNewsBox* today = game.getTodaysNews();
    today->AddStory(nullptr, nullptr, 3, 0, "NEWS-MARK", 0);
    TScandal* scandal = game.addScandal(
        std::make_unique<TScandal>(game.getIssue(0), game.getPlayer(1), game.getRootUnit()->GetFundamentalUnit(0), 4));
    const StringList lines = marked.lines();
    const int playerCount = game.getPlayerCount();
    ASSERT_GE(playerCount, 2);

    StringList rootBlock;
    game.getRootUnit()->Save(rootBlock);
    const int playersCountLine = indexOfBlock(lines, rootBlock) + static_cast<int>(rootBlock.size());
    ASSERT_EQ(lines[static_cast<size_t>(playersCountLine)], std::to_string(playerCount));
    StringList firstPlayer;
    game.getPlayer(0)->Save(firstPlayer);
    const int secondPlayerLine = indexOfBlock(lines, firstPlayer, playersCountLine) + static_cast<int>(firstPlayer.size());
    const std::string firstLeader = game.getPlayer(0)->leader->name;
    const int firstLeaderLine = indexOf(lines, firstLeader, playersCountLine + 1);
    const int secondLeaderLine = indexOf(lines, game.getPlayer(1)->leader->name, secondPlayerLine);
    StringList lastIssue;
    game.getIssue(game.getIssueCount() - 1)->Save(lastIssue);
    const int boxesCountLine = indexOfBlock(lines, lastIssue, secondPlayerLine) + static_cast<int>(lastIssue.size());
    ASSERT_EQ(lines[static_cast<size_t>(boxesCountLine)], std::to_string(playerCount));
    StringList firstRelations;
    game.getPlayer(0)->leader->relations->Save(firstRelations);
    const int relationsCountLine = indexOfBlock(lines, firstRelations, boxesCountLine) - 1;
    ASSERT_EQ(lines[static_cast<size_t>(relationsCountLine)], std::to_string(playerCount));
    StringList firstBox;
    game.getNewsDay(0)->Save(firstBox);
    const int newsCountLine = indexOfBlock(lines, firstBox, indexOf(lines, "SEAT-MARK")) - 1;
    ASSERT_EQ(lines[static_cast<size_t>(newsCountLine)], std::to_string(game.getNewsDayCount()));
    const int hotSeat = marked.hotSeatLine(lines);
    const int poolCountLine = hotSeat - 4 - static_cast<int>(game.crusaderNamePool.size());
    ASSERT_EQ(lines[static_cast<size_t>(poolCountLine)], std::to_string(game.crusaderNamePool.size()));
    const int pathLine = indexOf(lines, "NAME-MARK") + 1;
    const int alienatedLine = indexOf(lines, "HEADLINE-MARK") + 3;
    const int currentDate = marked.currentDateLine(lines);
    StringList seatDescription;
    game.getRootUnit()->GetFundamentalUnit(0)->GetDescription()->Save(seatDescription);
    // The closing time stands three lines before the end of the description.
    const int closeTimeLine =
        indexOfBlock(lines, seatDescription) + static_cast<int>(seatDescription.size()) - 3;
    const int pictureSizesLine =
        indexOfBlock(lines, {"17", "25", "75", "87", "32", "32", "101", "101", "17", "25"}, playersCountLine);
    StringList scandalBlock;
    scandal->Save(scandalBlock);
    const int scandalLine = indexOfBlock(lines, scandalBlock, poolCountLine);
    const int scandalUnitLine =
        scandalLine + static_cast<int>(std::find(scandalBlock.begin(), scandalBlock.end(),
                                                 game.getRootUnit()->GetFundamentalUnit(0)->name) -
                                       scandalBlock.begin());

    // The first party's record, and its index in it; the economy's record, whose second line is
    // its total weight.
    TParty& firstParty = *game.getParties()->GetParty(0);
    StringList partyBlock;
    firstParty.Save(partyBlock);
    const int firstPartyLine = indexOfBlock(lines, partyBlock);
    const int partyIndexLine = firstPartyLine + [&] {
        StringList moved;
        firstParty.index = 7;
        firstParty.Save(moved);
        firstParty.index = 0;
        return static_cast<int>(std::mismatch(partyBlock.begin(), partyBlock.end(), moved.begin()).first -
                                partyBlock.begin());
    }();
    StringList economyBlock;
    game.getEconomy()->Save(economyBlock);
    const int economyLine = indexOfBlock(lines, economyBlock, hotSeat);

    auto set = [](int line, std::string text) {
        return [line, text](StringList& l) { l[static_cast<size_t>(line)] = text; };
    };
    auto cutAt = [](int line) { return [line](StringList& l) { l.resize(static_cast<size_t>(line)); }; };
    std::vector<DamageCase> cases = {
        {"cut in the header", cutAt(20)},
        {"cut before the players", cutAt(playersCountLine)},
        {"cut inside a player", cutAt(playersCountLine + 40)},
        {"cut inside the player boxes", cutAt(boxesCountLine + 3)},
        {"cut in the hot-seat lines", cutAt(hotSeat)},
        {"cut in the news", cutAt(newsCountLine + 2)},
        {"cut before the seat-swing line", cutAt(marked.seatSwingLine(lines))},
        {"cut in the spin lines", cutAt(static_cast<int>(lines.size()) - 1)},
        {"count -1", set(poolCountLine, "-1"), poolCountLine + 1},
        {"count 2147483647", set(poolCountLine, "2147483647")},
        {"players count -1", set(playersCountLine, "-1")},
        {"a word for a number", set(hotSeat, "two"), hotSeat + 1},
        {"an integer beyond 32 bits", set(hotSeat, "4294967296")},
        {"nan", set(alienatedLine, "nan")},
        {"a number too large for a double", set(alienatedLine, "1e999")},
        {"a date before year 1", set(currentDate, "-693594")},
        {"a date more than a week after 9999", set(currentDate, "2958473")},
        {"days per turn 0", set(hotSeat + 1, "0"), hotSeat + 2},
        {"days per turn beyond a week", set(hotSeat + 1, "8"), hotSeat + 2},
        {"days per turn 2147483647", set(hotSeat + 1, "2147483647"), hotSeat + 2},
        {"a party at another position", set(partyIndexLine, "1"), firstPartyLine + 1},
        {"a party at position 2147483647", set(partyIndexLine, "2147483647"), firstPartyLine + 1},
        {"an economy weighing more than its targets", set(economyLine + 1, "2147483647"), economyLine + 2},
        {"an economy weighing less than its targets", set(economyLine + 1, "-2147483648"), economyLine + 2},
        {"a day index beyond any turn", set(hotSeat + 2, "8")},
        {"a negative day index", set(hotSeat + 2, "-1")},
        {"player boxes not one per player", set(boxesCountLine, std::to_string(playerCount - 1))},
        {"relations not one per player", set(relationsCountLine, std::to_string(playerCount + 1))},
        {"no daily news box", set(newsCountLine, "0")},
        {"an unknown candidate", set(firstLeaderLine, "nobody")},
        {"a candidate claimed twice", set(secondLeaderLine, firstLeader)},
        {"\"..\" as the scenario folder", set(1, "..")},
        {"a scenario folder with a path", set(1, "mini/../mini")},
        {"a picture folder elsewhere", set(2, "graphics/general/")},
        {"a picture folder above the scenarios", set(2, "graphics/scenario-specific/../../x/")},
        {"an absolute scenario path", set(pathLine, "/etc")},
        {"a scenario path leaving the scenarios", set(pathLine, "Scenarios\\..\\..")},
        {"an empty file", [](StringList& l) { l.clear(); }},
        {"picture sizes the strip does not have", set(pictureSizesLine + 2, "76")},
        {"a closing time that is no time of day", set(closeTimeLine, "2147483647")},
        {"a scandal in a unit that does not exist", set(scandalUnitLine, "nowhere")},
        {"a line after the last record", [](StringList& l) { l.push_back("0"); }, static_cast<int>(lines.size()) + 1},
        {"an empty line after the last record", [](StringList& l) { l.push_back(""); }},
        {"the game twice in one file", [](StringList& l) { l.insert(l.end(), l.begin(), l.end()); }},
    };

    const std::string running = SavedText(game);
    for (const DamageCase& damageCase : cases) {
        StringList damaged = lines;
        damageCase.damage(damaged);
        std::string text;
        for (const std::string& line : damaged)
            text += line + "\r\n";
        // Both forms name the same line; the compressed one is read in small chunks.
        int refusedAt[2] = {-1, -1};
        for (bool compressed : {false, true}) {
            SCOPED_TRACE(damageCase.name + (compressed ? ", compressed" : ", plain"));
            ScriptedRandom noDraws;
            setSavedGameReadChunk(compressed ? 97 : 0);
            try {
                LoadText(text, compressed);
                ADD_FAILURE() << "loaded";
            } catch (const SavedGameError& error) {
                EXPECT_STREQ(error.what(), "Unable to read from specified save game file.");
                EXPECT_FALSE(error.cause().empty());
                refusedAt[compressed] = error.line();
            }
            setSavedGameReadChunk(0);
            EXPECT_EQ(noDraws.Draws(), 0);
            EXPECT_TRUE(SameSavedText(running, SavedText(game)));
        }
        EXPECT_EQ(refusedAt[0], refusedAt[1]) << damageCase.name;
        if (damageCase.line > 0) {
            EXPECT_EQ(refusedAt[1], damageCase.line) << damageCase.name;
        }
    }

    {
        SCOPED_TRACE("no human at this screen");
        MarkedGame computersOnly;
        for (int i = 0; i < computersOnly.game.getPlayerCount(); ++i)
            computersOnly.game.getPlayer(i)->type = 1;
        EXPECT_THROW(LoadLines(computersOnly.lines()), SavedGameError);
    }
    {
        SCOPED_TRACE("a unit below a seat");
        MarkedGame deeper;
        TPoliticalUnit* seat = deeper.game.getRootUnit()->GetFundamentalUnit(0);
        seat->AddChild(new TPoliticalUnit(&deeper.game, "below-a-seat", seat));
        EXPECT_THROW(LoadLines(deeper.lines()), SavedGameError);
    }
    SCOPED_TRACE("preference flows that cannot be read");
    TempFolder elsewhere;
    const std::string programFolder = GetProgramFolder();
    SetProgramFolder(elsewhere.Path());
    EXPECT_THROW(LoadLines(lines), SavedGameError);
    // A flow that is not a percentage, which play would read as none, refuses the save by name.
    namespace fs = std::filesystem;
    fs::create_directories(elsewhere.Path() + "/scenarios");
    fs::copy(programFolder + "/scenarios/mini", elsewhere.Path() + "/scenarios/mini", fs::copy_options::recursive);
    const std::string flows = elsewhere.Path() + "/scenarios/mini/preference_voting.xml";
    std::ifstream in(flows);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    text.replace(text.find("percentage=\"30\""), 15, "percentage=\"most\"");
    elsewhere.Write("scenarios/mini/preference_voting.xml", text);
    try {
        LoadLines(lines);
        ADD_FAILURE() << "loaded";
    } catch (const SavedGameError& error) {
        EXPECT_NE(error.cause().find("preference_voting.xml: preference_voting/parties/party[id=pa]/voter_flow/"
                                     "party[id=pb]: attribute 'percentage': 'most' is not a number"),
                  std::string::npos)
            << error.cause();
    }
    SetProgramFolder(programFolder);
}

namespace {

// Plays a game on to election day; false when it is not there within the longest campaign.
bool playsToElectionDay(TGameXml& game)
{
    for (int turn = 0; game.getDaysToElection() >= 0 && turn < kMaxCampaignTurns; ++turn)
        game.nextPlayer();
    return game.getDaysToElection() < 0;
}

}  // namespace

// Each figure that damaged saves have carried into play: a value outside its range is refused at
// its line; one at the edge of its range is taken, and the game plays on to election day (under
// the sanitizers, without a report).
TEST(SavedGame, FiguresOutsideTheirRangeAreRefusedAndThoseAtItsEdgesPlayOn)
{
    for (bool primaries : {false, true}) {
        auto mini = StartFixtureCampaign(primaries);
        TGameXml& game = *mini->game;
        game.nextPlayer();
        // A running mate, made as an accepted offer of the vice-presidency makes one.
        game.getPlayer(0)->SetViceLeader(game.getPlayer(1)->leader->MakeViceLeader());
        const StringList lines = SavedLines(game);
        const std::vector<DamagedFigure> figures = DamagedFigures(game, lines);
        for (const DamagedFigure& figure : figures) {
            auto withValue = [&](const std::string& value) {
                StringList damaged = lines;
                damaged[static_cast<size_t>(figure.line)] = value;
                return damaged;
            };
            for (const std::string& value : figure.refused) {
                SCOPED_TRACE(figure.name + " " + value + (primaries ? ", primaries" : ""));
                try {
                    const LoadedGame loaded = LoadLines(withValue(value));
                    ADD_FAILURE() << "loaded";
                    // Where the damage leads.
                    playsToElectionDay(*loaded.game);
                } catch (const SavedGameError& error) {
                    EXPECT_EQ(error.line(), figure.line + 1) << error.cause();
                    EXPECT_NE(error.cause().find("'" + value + "' is out of range: "), std::string::npos)
                        << error.cause();
                }
            }
            for (const std::string& value : figure.taken) {
                SCOPED_TRACE(figure.name + " " + value + (primaries ? ", primaries" : ""));
                const LoadedGame loaded = LoadLines(withValue(value));
                EXPECT_TRUE(playsToElectionDay(*loaded.game));
            }
        }
    }
}

// Real play takes figures beyond the scenario's ranges (money, votes, profiles, buzz): a whole
// campaign of the shipped scenario and of the stress scenario, computer players on every side but
// one, saved every so many turns and after its count, loads again each time; a saved-game range
// too tight for what play reaches fails here. The figures that outgrow their scenario's ranges
// grow over the campaign, so its last save is the one that matters most.
struct WholeSavedCampaign {
    const char* name;
    std::string programFolder;
    std::string humanParty;
    // The turns whose save is loaded: every so many (loads are slow under the checkers), and
    // always the last.
    int everyTurns;
};

void PrintTo(const WholeSavedCampaign& campaign, std::ostream* out) { *out << campaign.name; }

// Each campaign is a test of its own, so that the test program's shares spread them over the cores.
class EverySaveOfWholeCampaigns : public testing::TestWithParam<WholeSavedCampaign> {};

TEST_P(EverySaveOfWholeCampaigns, Loads)
{
    const WholeSavedCampaign& campaign = GetParam();
    const std::string programFolder = GetProgramFolder();
    GameSetupChoices choices;
    choices.partyStatus[campaign.humanParty] = "human";
    StartRandomAt(20310101);
    const auto scenario =
        LoadScenarioForNewGame(campaign.programFolder + "/scenarios/" + campaign.name, campaign.name, choices);
    TGameXml game(scenario.get(), false);
    game.startGame();
    game.nextPlayer();
    SavedGameHeader header = FixtureHeader();
    header.scenarioFolder = campaign.name;
    header.primaryParty = campaign.humanParty;
    header.selectedUnit.clear();
    SetProgramFolder(campaign.programFolder);
    // Every so many turns, and the count after election day.
    int turn = 0;
    for (;; ++turn) {
        const bool last = game.getDaysToElection() < 0 || turn >= kMaxCampaignTurns;
        try {
            if (last || turn % campaign.everyTurns == 0)
                loadSavedGame(openSavedGameText(savedGameText(header, game)));
        } catch (const SavedGameError& error) {
            ADD_FAILURE() << "turn " << turn << ": the game's own save is refused at line " << error.line()
                          << ": " << error.cause();
            break;
        }
        if (last)
            break;
        game.nextPlayer();
    }
    SetProgramFolder(programFolder);
    EXPECT_LT(game.getDaysToElection(), 0) << "after " << turn << " turns";
}

INSTANTIATE_TEST_SUITE_P(Scenarios, EverySaveOfWholeCampaigns,
                         testing::Values(WholeSavedCampaign{"tessarine", QUORVANE_GAME_DIR, "mrd", 10},
                                         WholeSavedCampaign{"stress", QUORVANE_TEST_GAME_DIR, "sp1", 35}),
                         [](const testing::TestParamInfo<WholeSavedCampaign>& info) {
                             return std::string(info.param.name);
                         });

namespace {

// A document of the fixture scenario with each match of a pattern replaced, in order, as an edit
// of the whole document.
struct DocumentEdit {
    const char* file;
    const char* pattern;
    const char* replacement;
};

FileEdits editedEverywhere(const std::vector<DocumentEdit>& edits)
{
    std::map<std::string, std::string> originals;
    std::map<std::string, std::string> texts;
    for (const DocumentEdit& edit : edits) {
        if (!originals.count(edit.file)) {
            std::ifstream in(std::string(QUORVANE_TEST_DATA_DIR) + "/mini/" + edit.file, std::ios::binary);
            std::ostringstream text;
            text << in.rdbuf();
            originals[edit.file] = texts[edit.file] = text.str();
        }
        std::string& text = texts[edit.file];
        const std::string edited = std::regex_replace(text, std::regex(edit.pattern), edit.replacement);
        EXPECT_NE(edited, text) << edit.file << ": " << edit.pattern << " matches nothing";
        text = edited;
    }
    FileEdits files;
    for (const auto& [file, text] : texts)
        files[file] = {{originals[file], text}};
    return files;
}

// What the human player at the screen does with money in a day: a fundraiser, and one increment
// moved into the first seat by the constituency screen's rule (what the funds allow, up to the cap).
void raiseAndMoveMoney(TGameXml& game)
{
    TPlayer* human = game.getCurrentPlayer();
    ASSERT_NE(human, nullptr);
    TLeader& candidate = *human->leader;
    candidate.AddQueuedActivity()->fundraiser = true;
    TPartyOnBallot* entry =
        game.getRootUnit()->GetFundamentalUnit(0)->GetElectionEvent(0)->ballot->GetPartyOnBallot(candidate.party);
    ASSERT_NE(entry, nullptr);
    const double cap = game.seatFunds.maxTransfer;
    double amount = std::min(game.seatFunds.transferIncrement, std::max(0.0, candidate.funds));
    if (cap != -1)
        amount = std::max(0.0, std::min(amount, cap - entry->fundsTransferred));
    entry->funds += amount;
    entry->fundsTransferred += amount;
    candidate.AddFunds(-amount, "Transfer Funds");
}

}  // namespace

// A scenario may set each figure anywhere within the ranges its documents allow, and its saves
// must load: the saved ranges that follow a scenario range hold what play makes of its edges.
// The fixture scenario with its documents moved to each edge plays its whole campaign, and its
// save loads every few turns and at the count.
TEST(SavedGame, SavesOfScenariosAtTheEdgesOfTheirRangesLoad)
{
    struct Case {
        const char* name;
        bool primaries;
        std::vector<DocumentEdit> edits;
        // The human candidate holds a fundraiser every day and moves an increment into the first
        // seat, as the constituency screen does (up to the cap, with what the funds allow).
        bool raisesAndMovesMoney = false;
    };
    const char* const dated[] = {"scenario.xml", "parties.xml", "endorsers.xml", "events.xml", "political_units.xml"};
    auto allDates = [&dated](const char* year) {
        std::vector<DocumentEdit> edits;
        for (const char* file : dated)
            edits.push_back({file, "/2031<", year});
        return edits;
    };
    auto with = [](std::vector<DocumentEdit> edits, std::initializer_list<DocumentEdit> more) {
        edits.insert(edits.end(), more);
        return edits;
    };
    const Case cases[] = {
        // Dates: the scenario reader takes years 1 to 9999.
        {"dates in year 1", true, allDates("/0001<")},
        {"dates in year 9999", true, allDates("/9999<")},
        {"election day on the last day of 9999", false,
         with(allDates("/9999<"), {{"scenario.xml", "03/03/9999", "12/21/9999"},
                                    {"scenario.xml", "04/14/9999", "12/31/9999"}})},
        // People and voters: 1e10 in a seat, summed up the tree; seats: 1000 in a seat.
        {"people and seats at their most in every seat", true,
         {{"political_units.xml", "<population>\\d+<", "<population>10000000000<"},
          {"political_units.xml", "<eligible_voters>\\d+<", "<eligible_voters>10000000000<"},
          {"political_units.xml", "<number>\\d+<", "<number>1000<"}}},
        // Money: funds of -1e9 to 1e9, grants, costs and bonuses of 1e9, coefficients of 1e4.
        {"funds at their least", false,
         {{"parties.xml", "<funds>\\d+<", "<funds>-1000000000<"},
          {"parties.xml", "<starting_funds>\\d+<", "<starting_funds>-1000000000<"}}},
        {"funds, grants and bonuses at their most", true,
         {{"parties.xml", "<funds>\\d+<", "<funds>1000000000<"},
          {"parties.xml", "<starting_funds>\\d+<", "<starting_funds>1000000000<"},
          {"parties.xml", "<generalelection_block_grant>\\d+<", "<generalelection_block_grant>1000000000<"},
          {"endorsers.xml", "<monetary_bonus>\\d+<", "<monetary_bonus>1000000000<"},
          {"events.xml", "<financial>\\d+<", "<financial>1000000000<"},
          {"events.xml", "<chance_occurs>\\d+<", "<chance_occurs>100<"}}},
        {"money coefficients at their most", false,
         {{"scenario.xml", "<money_coefficient>[\\d.]+<", "<money_coefficient>10000<"},
          {"scenario.xml", "<fundraising_coefficient>[\\d.]+<", "<fundraising_coefficient>10000<"},
          {"parties.xml", "<fundraising_strength>\\d+<", "<fundraising_strength>10<"},
          {"parties.xml", "<charisma>\\d+<", "<charisma>7<"}},
         true},
        {"costs at their most", false,
         {{"scenario.xml", "<money_coefficient>[\\d.]+<", "<money_coefficient>10000<"},
          {"activities.xml", "<cost>[\\d.]+<", "<cost>100000<"},
          {"ads.xml", "<budget>[\\d.]+<", "<budget>1000000000<"},
          {"ads.xml", "<broadcast_cost_default>[\\d.,]+<", "<broadcast_cost_default>1000000000<"},
          {"ads.xml", "<broadcast_cost_universal_political_unit>[\\d.]+<",
           "<broadcast_cost_universal_political_unit>1000000000<"},
          {"scenario.xml", "<polling_cost_seat>[\\d.]+<", "<polling_cost_seat>1000000000<"},
          {"scenario.xml", "<polling_cost_national>[\\d.]+<", "<polling_cost_national>1000000000<"},
          {"scenario.xml", "<cost_for_national_poll>[\\d.]+<", "<cost_for_national_poll>1000000000<"},
          {"scenario.xml", "<targeted_cost_per_turn>[\\d.]+<", "<targeted_cost_per_turn>1000000000<"},
          {"scenario.xml", "<ground_cost_per_turn>[\\d.]+<", "<ground_cost_per_turn>1000000000<"},
          {"scenario.xml", "<cost_crusader_barnstorm>[\\d.]+<", "<cost_crusader_barnstorm>1000000000<"},
          {"scenario.xml", "<spy_cost_per_turn>[\\d.]+<", "<spy_cost_per_turn>1000000000<"}}},
        // Money moved into a seat: increments of 1e9, with no cap and with the largest.
        {"seat funds without a cap", false,
         {{"scenario.xml", "<money_coefficient>[\\d.]+<", "<money_coefficient>10000<"},
          {"scenario.xml", "<fundraising_coefficient>[\\d.]+<", "<fundraising_coefficient>10000<"},
          {"scenario.xml", "<seat_funds_transfer_increment>\\d+<", "<seat_funds_transfer_increment>1000000000<"},
          {"scenario.xml", "<seat_max_funds_can_transfer>\\d+<", "<seat_max_funds_can_transfer>-1<"},
          {"parties.xml", "<starting_funds>\\d+<", "<starting_funds>1000000000<"},
          {"scenario.xml", "<seat_funds_chance_candidate_uses>\\d+<", "<seat_funds_chance_candidate_uses>100<"},
          {"scenario.xml", "<seat_funds_chance_increase_candidate_strength>\\d+<",
           "<seat_funds_chance_increase_candidate_strength>100<"},
          {"political_units.xml", "strength=\"3\"",
           "strength=\"100\" fundraising=\"100\" initial_funds=\"1000000000\""}},
         true},
        {"seat funds with the largest cap", false,
         {{"scenario.xml", "<seat_funds_transfer_increment>\\d+<", "<seat_funds_transfer_increment>1000000000<"},
          {"scenario.xml", "<seat_max_funds_can_transfer>\\d+<", "<seat_max_funds_can_transfer>1000000000<"},
          {"parties.xml", "<starting_funds>\\d+<", "<starting_funds>1000000000<"}},
         true},
        // A candidate's attributes and strengths.
        {"attributes and strengths at their least", true,
         {{"parties.xml", "<(leadership|integrity|experience|issue_familiarity|charisma|stamina|debating)>\\d+<",
           "<$1>1<"},
          {"parties.xml", "<([a-z]+_strength|corruption)>\\d+<", "<$1>0<"},
          {"parties.xml", "<debating_bonus_alt>\\d+<", "<debating_bonus_alt>-6<"}}},
        {"attributes and strengths at their most", true,
         {{"parties.xml", "<(leadership|integrity|experience|issue_familiarity|charisma|stamina|debating)>\\d+<",
           "<$1>7<"},
          {"parties.xml", "<([a-z]+_strength|corruption)>\\d+<", "<$1>10<"},
          {"parties.xml", "<debating_bonus_alt>\\d+<", "<debating_bonus_alt>6<"},
          {"parties.xml", "<how_well_known>[A-Z]+<", "<how_well_known>EXTREMELY HIGH<"}}},
        // Command Points: 100 a point of command strength and 100 as a base.
        {"Command Points at their most", false,
         {{"scenario.xml", "<cp_per_command_strength>\\d+<", "<cp_per_command_strength>100<"},
          {"scenario.xml", "<base_cp>\\d+<", "<base_cp>100<"},
          {"parties.xml", "<command_strength>\\d+<", "<command_strength>10<"},
          {"activities.xml", "<command_points>\\d+<", "<command_points>100<"},
          {"scenario.xml", "_cps_per_turn_to_create>\\d+<", "_cps_per_turn_to_create>100<"}}},
        // Energy: activities and debates of -100 (they give energy) and 100.
        {"energy points at their least", true,
         {{"activities.xml", "<energy_points>-?\\d+<", "<energy_points>-100<"},
          {"scenario.xml", "<energy_points>-?\\d+<", "<energy_points>-100<"}}},
        {"energy points at their most", true,
         {{"activities.xml", "<energy_points>-?\\d+<", "<energy_points>100<"},
          {"scenario.xml", "<energy_points>-?\\d+<", "<energy_points>100<"}}},
        // Durations of 1000 turns or days.
        {"durations at their most", true,
         {{"ads.xml", "<turns_to_make>\\d+<", "<turns_to_make>1000<"},
          {"ads.xml", "<max_turns_can_run>-?\\d+<", "<max_turns_can_run>1000<"},
          {"parties.xml", "<last_for_days>\\d+<", "<last_for_days>1000<"},
          {"scenario.xml", "_turns_to_create>\\d+<", "_turns_to_create>1000<"}}},
        // Momentum, powers and bonuses of -100 and 100.
        {"momentum and powers at their least", false,
         {{"endorsers.xml", "<momentum>\\d+<", "<momentum>-100<"},
          {"events.xml", "<(MOMENTUM|momentum)>-?\\d+<", "<$1>-100<"},
          {"scenario.xml", "<momentum_required_for_big_mo>\\d+<", "<momentum_required_for_big_mo>-100<"},
          {"activities.xml", "<(base_power|attack_power_bonus)>\\d+<", "<$1>-100<"},
          {"ads.xml", "<(base_power|attack_power_bonus)>\\d+<", "<$1>-100<"},
          {"parties.xml", "<base_power>\\d+<", "<base_power>-100<"}}},
        {"momentum and powers at their most", true,
         {{"endorsers.xml", "<momentum>\\d+<", "<momentum>100<"},
          {"events.xml", "<(MOMENTUM|momentum)>-?\\d+<", "<$1>100<"},
          {"events.xml", "<momentum_change>\\d+<", "<momentum_change>100<"},
          {"scenario.xml", "<momentum_required_for_big_mo>\\d+<", "<momentum_required_for_big_mo>100<"},
          {"activities.xml", "<(base_power|attack_power_bonus)>\\d+<", "<$1>100<"},
          {"ads.xml", "<(base_power|attack_power_bonus)>\\d+<", "<$1>100<"},
          {"parties.xml", "<base_power>\\d+<", "<base_power>100<"},
          {"scenario.xml", "<bonus_localized_(region|constituency)>\\d+<", "<bonus_localized_$1>100<"},
          {"endorsers.xml", "<footsoldiers( chance=\"\\d+\")?>\\d+<", "<footsoldiers chance=\"100\">1000<"}}},
        // The economy between 0 and 100; scripted events that may occur -1000 or 1000 times.
        {"the economy rising from 0 and events without a limit", false,
         {{"scenario.xml", "<initial>\\d+<", "<initial>0<"},
          {"scenario.xml", "<economy_target>\\d+<", "<economy_target>100<"},
          {"events.xml", "<times_can_occur>-?\\d+<", "<times_can_occur>-1000<"},
          {"events.xml", "<will_occur>\\d<", "<will_occur>1<"},
          {"events.xml", "<chance_occurs>\\d+<", "<chance_occurs>100<"}}},
        {"the economy falling from 100 and events of many times", false,
         {{"scenario.xml", "<initial>\\d+<", "<initial>100<"},
          {"scenario.xml", "<economy_target>\\d+<", "<economy_target>0<"},
          {"events.xml", "<times_can_occur>-?\\d+<", "<times_can_occur>1000<"},
          {"events.xml", "<chance_occurs>\\d+<", "<chance_occurs>100<"}}},
        // Political influence points and what crusaders cost in them.
        {"influence points at their most", true,
         {{"parties.xml", "<political_influence_points>\\d+<", "<political_influence_points>1000<"},
          {"parties.xml", "<political_points_cost>\\d+<", "<political_points_cost>1000<"},
          {"endorsers.xml", "<pp_effect>\\d+<", "<pp_effect>100<"}}},
    };
    for (const Case& edge : cases) {
        SCOPED_TRACE(edge.name);
        auto mini = StartFixtureCampaign(edge.primaries, editedEverywhere(edge.edits));
        TGameXml& game = *mini->game;
        for (int turn = 0;; ++turn) {
            const bool last = game.getDaysToElection() < 0 || turn >= kMaxCampaignTurns;
            if (last || turn % 5 == 0) {
                try {
                    LoadText(SavedText(game), true);
                } catch (const SavedGameError& error) {
                    ADD_FAILURE() << "turn " << turn << ": the save is refused at line " << error.line() << ": "
                                  << error.cause();
                    break;
                }
            }
            if (last)
                break;
            if (edge.raisesAndMovesMoney)
                raiseAndMoveMoney(game);
            game.nextPlayer();
        }
        EXPECT_LT(game.getDaysToElection(), 0);
    }
}

namespace {

std::set<std::string> entriesOf(const std::string& folder)
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

std::string contentsOf(const std::string& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

mode_t permissionsOf(const std::string& file)
{
    struct stat info {};
    EXPECT_EQ(::stat(file.c_str(), &info), 0) << file;
    return info.st_mode & 07777;
}

}  // namespace

TEST(SavedGame, WritesReplaceTheFileWholeOrNotAtAll)
{
    MarkedGame marked;
    TempFolder folder;
    const std::string path = folder.Write("game.sav", "the old file\r\n");
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);

    setSavedGameWriteFault([] { return true; });
    EXPECT_THROW(saveGameFile(path, FixtureHeader(), marked.game), SavedGameError);
    setSavedGameWriteFault(nullptr);
    EXPECT_EQ(contentsOf(path), "the old file\r\n");
    EXPECT_EQ(entriesOf(folder.Path()), std::set<std::string>{"game.sav"});

    try {
        saveGameFile(folder.Path() + "/missing/game.sav", FixtureHeader(), marked.game);
        ADD_FAILURE() << "written into a missing folder";
    } catch (const SavedGameError& error) {
        EXPECT_STREQ(error.what(), "Unable to write to specified save game file.");
    }
    EXPECT_EQ(entriesOf(folder.Path()), std::set<std::string>{"game.sav"});

    // Written compressed, in place of the old file and with its permissions.
    saveGameFile(path, FixtureHeader(), marked.game);
    EXPECT_EQ(entriesOf(folder.Path()), std::set<std::string>{"game.sav"});
    EXPECT_EQ(permissionsOf(path), 0640u);
    const std::string written = contentsOf(path);
    ASSERT_GE(written.size(), 4u);
    EXPECT_EQ(written.substr(0, 4), "\x28\xB5\x2F\xFD");
    const std::string text = SavedText(marked.game);
    EXPECT_LT(written.size() * 5, text.size());
    const SavedGameFile file = readSavedGameFile(path);
    EXPECT_TRUE(file.compressed);
    EXPECT_EQ(file.version, "1.3.0");
    EXPECT_TRUE(SameSavedText(text, file.Text()));
    EXPECT_EQ(countSavedGameLines(file), SavedLines(marked.game).size());
    const LoadedGame loaded = loadSavedGame(file);
    EXPECT_EQ(loaded.header.selectedUnit, "u-north");
    EXPECT_EQ(loaded.header.primaryParty, "pb");
    EXPECT_TRUE(loaded.game->isLoaded());

    // A new file gets the permissions any new file gets.
    const mode_t mask = ::umask(022);
    ::umask(mask);
    saveGameFile(folder.Path() + "/new.sav", FixtureHeader(), marked.game);
    EXPECT_EQ(permissionsOf(folder.Path() + "/new.sav"), 0666u & ~mask);

    // The plain form, with LF line ends as well as CR LF.
    std::string unix = text;
    for (size_t at = unix.find("\r\n"); at != std::string::npos; at = unix.find("\r\n", at))
        unix.erase(at, 1);
    const SavedGameFile plain = readSavedGameFile(folder.Write("unix.sav", unix));
    EXPECT_FALSE(plain.compressed);
    EXPECT_EQ(plain.Lines(), file.Lines());
    EXPECT_TRUE(SameSavedText(text, SavedText(*loadSavedGame(plain).game)));
    EXPECT_THROW(readSavedGameFile(folder.Path() + "/none.sav"), SavedGameError);
}

// A save over a file the person has made read-only is refused and the file kept, also for a user
// whom the system lets write anything: the mode bits are what the person set.
TEST(SavedGame, ReadOnlyFilesAreKeptAndWritableOnesReplaced)
{
    MarkedGame marked;
    TempFolder folder;
    const struct {
        mode_t mode;
        bool written;
    } cases[] = {{0444, false}, {0400, false}, {0640, true}, {0200, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        const std::string path = folder.Write("game.sav", "the old file\r\n");
        ASSERT_EQ(::chmod(path.c_str(), c.mode), 0);
        try {
            saveGameFile(path, FixtureHeader(), marked.game);
            EXPECT_TRUE(c.written);
        } catch (const SavedGameError& error) {
            EXPECT_FALSE(c.written);
            EXPECT_STREQ(error.what(), "Unable to write to specified save game file.");
            EXPECT_EQ(error.cause(), path + ": the file is read-only");
        }
        EXPECT_EQ(permissionsOf(path), c.mode);
        ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
        EXPECT_EQ(contentsOf(path) != "the old file\r\n", c.written);
        EXPECT_EQ(entriesOf(folder.Path()), std::set<std::string>{"game.sav"});
        std::filesystem::remove(path);
    }
}

// What is not a regular file is refused before a byte is read: a named pipe would hold the load
// for ever.
TEST(SavedGame, WhatIsNotARegularFileIsNotRead)
{
    TempFolder folder;
    for (const NotAFileCase& n : kNotFiles) {
        const std::string path = PutNotAFile(folder.Path() + "/game.sav", n.kind);
        try {
            readSavedGameFile(path);
            ADD_FAILURE() << n.words << " read";
        } catch (const SavedGameError& error) {
            EXPECT_STREQ(error.what(), "Unable to read from specified save game file.");
            EXPECT_EQ(error.cause(), path + ": the file is " + n.words + ", not a regular file.");
        }
    }
}

namespace {

size_t temporariesIn(const std::string& folder)
{
    size_t count = 0;
    for (const std::string& name : entriesOf(folder))
        count += name.rfind(".savegame-", 0) == 0 ? 1 : 0;
    return count;
}

// A save into path killed halfway through writing, as a power cut or a kill would stop it.
void killedSave(const std::string& path, const TGameXml& game)
{
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        setSavedGameWriteFault([] { return ::raise(SIGKILL) != 0; });
        try {
            saveGameFile(path, FixtureHeader(), game);
        } catch (...) {
        }
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
}

}  // namespace

// A killed save leaves the old file as it was and its temporary file behind; the next save into
// the folder or listing of it removes that, but never the file of a save still being written.
TEST(SavedGame, TemporariesOfInterruptedSavesGoAtTheNextSaveOrListing)
{
    MarkedGame marked;
    TempFolder folder;
    const std::string path = folder.Write("game.sav", "the old file\r\n");
    killedSave(path, marked.game);
    EXPECT_EQ(contentsOf(path), "the old file\r\n");
    EXPECT_EQ(temporariesIn(folder.Path()), 1u);
    // The next save, killed too, first removed the one before.
    killedSave(path, marked.game);
    EXPECT_EQ(contentsOf(path), "the old file\r\n");
    EXPECT_EQ(temporariesIn(folder.Path()), 1u);

    // A save in progress holds its temporary file locked; names of other forms are not a save's.
    const std::string inProgress = folder.Write(".savegame-Busy01", "half a save");
    const int held = ::open(inProgress.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    folder.Write(".savegame-longer1", "not a save's");
    folder.Write("x.savegame-abcdef", "not a save's");

    saveGameFile(path, FixtureHeader(), marked.game);
    EXPECT_EQ(entriesOf(folder.Path()),
              (std::set<std::string>{"game.sav", ".savegame-Busy01", ".savegame-longer1", "x.savegame-abcdef"}));
    EXPECT_TRUE(SameSavedText(SavedText(marked.game), readSavedGameFile(path).Text()));

    killedSave(path, marked.game);
    EXPECT_EQ(temporariesIn(folder.Path()), 3u);
    removeInterruptedSaves(folder.Path());
    EXPECT_EQ(temporariesIn(folder.Path()), 2u);
    ::close(held);
    removeInterruptedSaves(folder.Path());
    EXPECT_EQ(entriesOf(folder.Path()), (std::set<std::string>{"game.sav", ".savegame-longer1", "x.savegame-abcdef"}));
}

// Compressed files cut short, with a byte changed, with something else after the frame or of
// another text are refused like damaged plain ones, and the running game goes on unchanged.
TEST(SavedGame, DamagedCompressedFilesAreRefusedWithTheReadMessage)
{
    MarkedGame marked;
    const std::string text = SavedText(marked.game);
    const std::string good = compressSavedGameText(text);
    ASSERT_TRUE(SameSavedText(text, SavedText(*LoadText(text, true).game)));

    std::vector<std::pair<std::string, std::string>> cases;
    for (size_t size : {size_t{0}, size_t{3}, size_t{4}, size_t{12}, good.size() / 3, good.size() / 2, good.size() - 5,
                        good.size() - 1})
        cases.emplace_back("cut to " + std::to_string(size) + " bytes", good.substr(0, size));
    for (size_t at : {size_t{3}, size_t{6}, good.size() / 3, good.size() / 2, good.size() - 2}) {
        std::string changed = good;
        changed[at] = static_cast<char>(changed[at] ^ 0x10);
        cases.emplace_back("byte " + std::to_string(at) + " changed", changed);
    }
    cases.emplace_back("bytes after the frame", good + "more");
    cases.emplace_back("the game twice in one file", good + good);
    cases.emplace_back("a frame of another text", compressSavedGameText("1.3.0\r\nmini\r\n"));
    cases.emplace_back("a frame of the text and one more line", compressSavedGameText(text + "0\r\n"));

    TempFolder folder;
    const std::string path = folder.Path() + "/damaged.sav";
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        folder.Write("damaged.sav", bytes);
        try {
            loadSavedGame(readSavedGameFile(path));
            ADD_FAILURE() << "loaded";
        } catch (const SavedGameError& error) {
            EXPECT_STREQ(error.what(), "Unable to read from specified save game file.");
            EXPECT_FALSE(error.cause().empty());
        }
        EXPECT_EQ(contentsOf(path), bytes);
        EXPECT_TRUE(SameSavedText(text, SavedText(marked.game)));
    }
    SCOPED_TRACE("a folder in the file's place");
    EXPECT_THROW(loadSavedGame(readSavedGameFile(folder.MakeFolder("folder.sav"))), SavedGameError);
}

// A count or a size that is damaged names its own line whatever the size of the file. The reader
// reads ahead to check it, but never holds more than StreamedLines::kLookaheadBytes (64 MiB) of
// text ahead of the line it is at: in a save with more text than that after the damage, a count
// asking for lines beyond is refused at its own line, as in a small save where the lines run out.
TEST(SavedGame, DamagedCountsOfLargeSavesAreRefusedAtTheirOwnLine)
{
    MarkedGame marked;
    // A party picture with a few pixels of a colour no other line holds, to be found by.
    marked.game.getParties()->GetParty(0)->picture = Bitmap(3, 5, 0x123456);
    const StringList lines = marked.lines();
    const int pictureAt = indexOfBlock(lines, {"5", "3", "1193046"});
    StringList poll;
    marked.game.getPlayer(0)->GetPrivatePoll()->Save(poll);
    const int pollAt = indexOfBlock(lines, poll);
    ASSERT_EQ(lines[31], "3") << "the parties' count";

    struct Damage {
        const char* name;
        // Lines (counted from 0) and their damaged values.
        std::vector<std::pair<int, std::string>> changes;
        // The line the refusal names, counted from 1.
        int named;
    };
    const Damage damages[] = {
        // The first count of the body: 2147483647 parties of at least 25 lines each reach past
        // line 50,000,000,000.
        {"2147483647 parties", {{31, "2147483647"}}, 32},
        {"20000000 parties", {{31, "20000000"}}, 32},
        // Height and width, named once the width has been read.
        {"a picture of 16384 by 16384 pixels", {{pictureAt, "16384"}, {pictureAt + 1, "16384"}}, pictureAt + 3},
        {"a poll of 100000000 records", {{pollAt, "100000000"}}, pollAt + 2},
    };
    // Lines after the game's last one, more of them than the reader holds ahead: any count that
    // reaches past the lines the save has also reaches past what the reader can hold.
    std::string filler;
    filler.reserve(StreamedLines::kLookaheadBytes + 4 * StreamedLines::kChunkBytes);
    while (filler.size() < StreamedLines::kLookaheadBytes + 3 * StreamedLines::kChunkBytes)
        filler += "0\r\n";
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.name);
        StringList damaged = lines;
        for (const auto& [line, value] : damage.changes)
            damaged[static_cast<size_t>(line)] = value;
        std::string text;
        for (const std::string& line : damaged)
            text += line + "\r\n";
        std::string small;
        try {
            LoadText(text, true);
            ADD_FAILURE() << "the small save loaded";
        } catch (const SavedGameError& error) {
            EXPECT_EQ(error.line(), damage.named) << error.cause();
            small = error.cause();
        }
        try {
            LoadText(text + filler, true);
            ADD_FAILURE() << "the large save loaded";
        } catch (const SavedGameError& error) {
            EXPECT_EQ(error.line(), damage.named) << error.cause();
            EXPECT_EQ(error.cause(), small);
        }
    }
}

// A game saved in the plain form by the writer before saves were compressed (the fixture
// campaign after its third turn) loads, saves back to the same text and plays on as the
// campaign itself does.
TEST(SavedGame, APlainSaveOfTheEarlierWriterLoadsAndPlaysOn)
{
    const SavedGameFile legacy = readSavedGameFile(std::string(QUORVANE_TEST_DATA_DIR) + "/saved/mini-turn3-plain.sav");
    ASSERT_FALSE(legacy.compressed);
    const std::string text = legacy.Text();
    const LoadedGame loaded = loadSavedGame(legacy);
    EXPECT_TRUE(SameSavedText(text, savedGameText(loaded.header, *loaded.game)));

    // Saved compressed and loaded again, it is the same game.
    TempFolder folder;
    saveGameFile(folder.Path() + "/again.sav", loaded.header, *loaded.game);
    const LoadedGame again = loadSavedGame(readSavedGameFile(folder.Path() + "/again.sav"));

    constexpr uint64_t kReseed = 4242;
    const auto playOn = [](TGameXml& game) {
        InternalErrorRecorder errors;
        StartRandomAt(kReseed);
        for (int i = 0; i < 4; ++i)
            game.nextPlayer();
        EXPECT_EQ(errors.Count(), 0u);
        return SavedText(game);
    };
    const std::string afterLegacy = playOn(*loaded.game);
    EXPECT_TRUE(SameSavedText(afterLegacy, playOn(*again.game)));

    // The campaign itself, played to the same turn: while its text is still the file's (the
    // campaign's rules unchanged since the file was written), it goes on the same way too.
    auto campaign = StartFixtureCampaign(false);
    for (int i = 0; i < 3; ++i)
        campaign->game->nextPlayer();
    if (SavedText(*campaign->game) == text)
        EXPECT_TRUE(SameSavedText(afterLegacy, playOn(*campaign->game)));
    else
        std::printf("note: the fixture campaign no longer plays to the saved third turn; compared loads only\n");
}

TEST(SavedGame, ALoadedGameGoesOnExactlyAsTheOneSaved)
{
    constexpr uint64_t kReseed = 777;
    for (bool primaries : {false, true}) {
        for (int turns : {1, 4, 9}) {
            SCOPED_TRACE(std::string(primaries ? "primaries on" : "primaries off") + ", after turn " +
                         std::to_string(turns));
            auto playOn = [&](TGameXml& game) {
                StartRandomAt(kReseed);
                for (int i = 0; i < 3; ++i)
                    game.nextPlayer();
                return SavedText(game);
            };
            auto saved = StartFixtureCampaign(primaries);
            for (int i = 0; i < turns; ++i)
                saved->game->nextPlayer();
            const LoadedGame loaded = LoadLines(SavedLines(*saved->game));
            // Read as a file is, where the history's unchanged records are shared by their text.
            const LoadedGame streamed = LoadText(SavedText(*saved->game), true);
            const std::string original = playOn(*saved->game);
            EXPECT_TRUE(SameSavedText(original, playOn(*loaded.game)));
            EXPECT_TRUE(SameSavedText(original, playOn(*streamed.game)));

            auto neverSaved = StartFixtureCampaign(primaries);
            for (int i = 0; i < turns; ++i)
                neverSaved->game->nextPlayer();
            EXPECT_TRUE(SameSavedText(original, playOn(*neverSaved->game)));
        }
    }
}

namespace {

std::string idOf(const TPlayer* player) { return player && player->leader ? player->leader->name : "none"; }
std::string idOf(const TLeader* leader) { return leader ? leader->name : "none"; }
std::string idOf(const TIssue* issue) { return issue ? issue->key : "none"; }
std::string idOf(const TPoliticalUnit* unit) { return unit ? unit->name : "none"; }

// Every link of the records set up below, by the id of what it names.
StringList linksOf(const TGameXml& game)
{
    StringList links;
    TPlayer* owner = game.getPlayer(game.getHotSeatIndex());
    const TAdCampaign* ad = owner->GetAdBox()->GetAd(0);
    links.push_back("ad " + idOf(ad->subject) + " " + idOf(ad->issue) + " " + idOf(ad->focusUnit) + " " +
                    (ad->GetAdType() ? ad->GetAdType()->id : "none"));
    const TResearch* research = owner->GetResearch();
    for (int i = 0; i < research->getCount(); ++i) {
        const TBreakthrough* record = research->GetAt(i);
        links.push_back("research " + idOf(record->issue) + " " + idOf(record->target) + " " + idOf(record->unit));
    }
    for (const auto& scandal : game.getScandals())
        links.push_back("scandal " + idOf(scandal->issue) + " " + idOf(scandal->target) + " " + idOf(scandal->unit));
    links.push_back("spy " + idOf(owner->GetSpies()->GetSpy(0)->target));
    const TRelations* relations = owner->leader->relations;
    links.push_back("offer " + idOf(relations->GetOffer(0)->from) + " " + idOf(relations->GetOffer(0)->to));
    links.push_back("pact " + std::to_string(relations->getPactTimerCount()));
    const TViceLeader* mate = owner->GetViceLeader();
    const TActivity* planned = nullptr;
    for (int i = 0; !planned && i < mate->getActivityCount(); ++i)
        planned = mate->GetActivity(i);
    if (!planned)
        return {"no planned activity"};
    links.push_back("mate " + mate->name + " " + idOf(planned->unit) + " " + idOf(planned->issue) + " " +
                    idOf(planned->aimedAt));
    const TCrusadersBox* crusaders = owner->GetHQ()->GetCrusaders();
    links.push_back("crusader " + crusaders->GetTrainingName() + " " + idOf(crusaders->GetCrusader(0)->unit));
    const TNewsBox* today = game.getTodaysNews();
    const TNewsStory* story = today->GetStory(today->GetCount() - 1);
    links.push_back("story " + idOf(story->player) + " " + idOf(story->issue) + " " +
                    std::to_string(owner->GetSpin(story)));
    const TNewsStory* queued = game.getOngoingStories()->GetStory(0);
    links.push_back("queued " + idOf(queued->player) + " " + idOf(queued->issue));
    links.push_back("endorser offer " + std::to_string(owner->GetEndorserOffers()->GetOffers(game.getEndorsers()->GetEndorser(0))));
    links.push_back(std::string("event ") + (game.getScenarioEvents()->HasOccurred("saved-event") ? "occurred" : "not"));
    return links;
}

}  // namespace

TEST(SavedGame, EveryRecordRoundTripsWithItsLinks)
{
    MarkedGame marked;
    TGameXml& game = marked.game;
    TPlayer* owner = game.getCurrentPlayer();
    ASSERT_TRUE(owner);
    TPlayer* rival = game.getPlayer(owner->index == 0 ? 1 : 0);
    TPoliticalUnit* root = game.getRootUnit();
    TPoliticalUnit* seat = root->GetFundamentalUnit(0);
    TPoliticalUnit* otherSeat = root->GetFundamentalUnit(root->GetFundamentalUnitCount() - 1);

    // Ads in production and running.
    TAdType* type = game.getAdTypes()->GetAdType(0);
    ASSERT_TRUE(type);
    TAdCampaign* making = owner->GetAdBox()->AddAd(rival, type, 1, {seat, otherSeat}, otherSeat, true);
    ASSERT_TRUE(making);
    making->issue = game.getIssue(1);
    TAdCampaign* running = owner->GetAdBox()->AddAd(owner, type, 0, {seat}, seat, false);
    running->inSetup = false;
    running->productionStarted = true;
    running->productionDaysLeft = 0;
    running->IncrementUnitRuns(seat);
    // Research under way and a breakthrough.
    owner->GetResearch()->StartResearch(game.getIssue(0), rival, TBreakthrough::kScandal, seat);
    owner->GetResearch()->AddCompleted(game.getIssue(1), nullptr, TBreakthrough::kInsight, otherSeat);
    // A scandal, a spy, a pact and an offer.
    game.addScandal(std::make_unique<TScandal>(game.getIssue(0), rival, otherSeat, 6));
    owner->GetSpies()->AddSpy(rival);
    owner->leader->relations->StartPactTimer(rival->leader);
    TNumberList<int> pips;
    pips.Add(2, owner->leader.get());
    owner->leader->relations->AddOffer(
        new TOffer(owner->leader, rival->leader, pips, 1, true, false, false, false, false, false, true, false));
    // A running mate with an activity planned.
    owner->SetViceLeader(rival->leader->MakeViceLeader());
    auto activity = std::make_unique<TActivity>();
    ASSERT_GT(game.getViceLeaderActivityCount(), 0);
    activity->CopyFrom(*game.getViceLeaderActivity(0));
    activity->unit = otherSeat;
    activity->issue = game.getIssue(0);
    activity->aimedAt = rival;
    ASSERT_GE(owner->ScheduleActivity(std::move(activity), true), 0);
    // Crusaders training and working.
    TCrusadersBox* crusaders = owner->GetHQ()->GetCrusaders();
    crusaders->StartCrusader("Working Walt", 3, 5, 1);
    crusaders->FinishTraining();
    ASSERT_EQ(crusaders->getCount(), 1);
    crusaders->GetCrusader(0)->unit = seat;
    crusaders->StartCrusader("Trainee Tess", 2, 4, 3);
    crusaders->AdvanceTraining();
    // Seat build-ups.
    TPartyOnBallot* entry = nullptr;
    for (int e = 0; !entry && e < seat->GetElectionEventCount(); ++e)
        if (TBallot* ballot = seat->GetElectionEvent(e)->ballot)
            entry = ballot->GetPartyOnBallot(owner->leader->party->id);
    ASSERT_TRUE(entry);
    entry->targeting = true;
    entry->targetingProgress = 2;
    entry->groundBuilding = true;
    entry->groundProgress = 1;
    // A story with spin, a queued story, an occurred event, an endorser offer.
    TNewsStory* story = game.getTodaysNews()->AddStory(rival, game.getIssue(1), 3, -1, "Spun story", 0);
    owner->AddSpin(story, 2);
    game.getOngoingStories()->AddStory(owner, game.getIssue(0), 2, 1, "Queued story", 0);
    game.getScenarioEvents()->MarkOccurred("saved-event");
    ASSERT_GT(game.getEndorsers()->getCount(), 0);
    owner->GetEndorserOffers()->SetOffers(game.getEndorsers()->GetEndorser(0), 3);

    const StringList before = linksOf(game);
    const std::string text = SavedText(game);
    const LoadedGame loaded = LoadLines(SavedLines(game));
    EXPECT_TRUE(SameSavedText(text, SavedText(*loaded.game)));
    EXPECT_EQ(linksOf(*loaded.game), before);
    EXPECT_EQ(loaded.game->getCurrentPlayer()->index, owner->index);
}
