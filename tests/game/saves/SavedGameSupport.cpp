#include "game/saves/SavedGameSupport.h"

#include <algorithm>

#include "data/Issue.h"
#include "data/campaign/Activity.h"
#include "data/units/Ballot.h"
#include "data/units/PartyOnBallot.h"
#include "data/Leader.h"
#include "data/Parties.h"
#include "data/Party.h"
#include "data/Player.h"
#include "data/Relations.h"
#include "data/ViceLeader.h"
#include "data/units/Convention.h"
#include "data/units/ElectionEvent.h"
#include "data/units/HQ.h"
#include "data/units/PoliticalUnit.h"
#include "data/units/PoliticalUnitIssues.h"
#include "data/units/PollData.h"
#include "data/units/Seats.h"
#include "game/MiniGame.h"
#include "game/GameXml.h"
#include "util/Chance.h"

SavedGameHeader FixtureHeader()
{
    SavedGameHeader header;
    header.scenarioFolder = "mini";
    header.panelPicturePrefix = "graphics/scenario-specific/default/";
    header.gameRunning = true;
    header.primaryParty = "pb";
    header.selectedUnit = "u-north";
    return header;
}

StringList SavedLines(const TGameXml& game)
{
    StringList lines;
    writeSavedGameHeader(FixtureHeader(), lines);
    game.saveGame(lines);
    return lines;
}

std::string SavedText(const TGameXml& game) { return savedGameText(FixtureHeader(), game); }

LoadedGame LoadLines(const StringList& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return LoadText(text, false);
}

LoadedGame LoadText(const std::string& text, bool compressed)
{
    return loadSavedGame(openSavedGameText(compressed ? compressSavedGameText(text) : text));
}

std::string ReloadedText(const TGameXml& game, size_t chunkBytes)
{
    setSavedGameReadChunk(chunkBytes);
    try {
        const LoadedGame loaded = LoadText(SavedText(game), true);
        setSavedGameReadChunk(0);
        return SavedText(*loaded.game);
    } catch (const SavedGameError& error) {
        setSavedGameReadChunk(0);
        ADD_FAILURE() << "the game's own text is refused at line " << error.line() << ": " << error.cause();
        return {};
    }
}

std::unique_ptr<MiniGame> StartFixtureCampaign(bool primaries, const FileEdits& edits)
{
    GameSetupChoices choices;
    choices.partyStatus = {{"pa", "computer"}, {"pb", "human"}, {"pc", "computer"}};
    choices.primariesOn = primaries;
    // Reading the scenario draws too (relations given as words), so the start is fixed first.
    StartRandomAt(20310101);
    auto mini = std::make_unique<MiniGame>(edits, choices);
    StartRandomAt(20310101);
    mini->game->startGame();
    mini->game->nextPlayer();
    return mini;
}

::testing::AssertionResult SameSavedText(const std::string& expected, const std::string& actual)
{
    if (expected == actual)
        return ::testing::AssertionSuccess();
    const StringList a = openSavedGameText(expected).Lines();
    const StringList b = openSavedGameText(actual).Lines();
    size_t line = 0;
    while (line < a.size() && line < b.size() && a[line] == b[line])
        ++line;
    auto at = [](const StringList& lines, size_t i) { return i < lines.size() ? "\"" + lines[i] + "\"" : "(end)"; };
    auto result = ::testing::AssertionFailure();
    result << "the texts differ first at line " << line << " of " << a.size() << " / " << b.size() << ": expected "
           << at(a, line) << ", got " << at(b, line);
    for (size_t i = line > 3 ? line - 3 : 0; i < line; ++i)
        result << "\n  before: " << a[i];
    return result;
}

namespace {

// Where a record's lines first stand in the file.
int lineOfRecord(const StringList& lines, const StringList& record)
{
    const auto found = std::search(lines.begin(), lines.end(), record.begin(), record.end());
    if (found == lines.end()) {
        ADD_FAILURE() << "record not found in the saved lines";
        return -1;
    }
    return static_cast<int>(found - lines.begin());
}

// Where a whole-number field of a record stands among the record's saved lines: the line that
// changes when the field does.
template <typename Record>
int offsetOfField(const Record& record, int& field)
{
    StringList before;
    record.Save(before);
    const int kept = field;
    field = kept == 1234567 ? 7654321 : 1234567;
    StringList after;
    record.Save(after);
    field = kept;
    for (size_t i = 0; i < before.size() && i < after.size(); ++i)
        if (before[i] != after[i])
            return static_cast<int>(i);
    ADD_FAILURE() << "the field is not saved";
    return -1;
}

}  // namespace

std::vector<DamagedFigure> DamagedFigures(TGameXml& game, const StringList& lines)
{
    std::vector<DamagedFigure> figures;
    auto add = [&figures](const std::string& name, int line, std::vector<std::string> refused,
                          std::vector<std::string> taken) {
        if (line >= 0)
            figures.push_back({name, line, std::move(refused), std::move(taken)});
    };

    // The national copy of the first issue: its profile and buzz are its last two lines.
    StringList issue;
    game.getRootUnit()->GetIssues()->GetIssue(0)->Save(issue);
    const int issueAt = lineOfRecord(lines, issue);
    add("an issue's profile", issueAt + static_cast<int>(issue.size()) - 2,
        {"2147483647", "1e20", "1e308", "5", "-1"}, {"4", "0"});
    add("an issue's buzz", issueAt + static_cast<int>(issue.size()) - 1, {"1e20", "-2147483648", "101"},
        {"100", "-100"});

    // A seat's vote table: its first list's count, then each value with its candidate.
    TPoliticalUnit* seat = game.getRootUnit()->GetFundamentalUnit(0);
    StringList table;
    seat->GetElectionEvent(0)->seats->GetPercentages().Save(table);
    EXPECT_NE(table.front(), "0") << "the seat's table is empty";
    // Within its range a figure is still refused beyond the table's total, which it is a part of.
    add("a seat's voters", lineOfRecord(lines, table) + 1,
        {"1e308", "1e20", "-1", "2147483648", "-2147483648", "1e13"}, {"0"});

    // The first party: three colours, two flags, then its convention's start, end and nomination.
    StringList party;
    const TParty* first = game.getParties()->GetParty(0);
    first->Save(party);
    const int partyAt = lineOfRecord(lines, party);
    add("a party's colour", partyAt, {"2000000000", "16777216", "-1"}, {"16777215", "0"});
    // Dates run from the first day of year 1 to a week past the last of 9999; day 0 (30 December
    // 1899) is one of them.
    if (first->GetConvention() && first->GetConvention()->endDate != 0.0) {
        add("a convention's start", partyAt + 5, {"2000000000", "-2000000000", "-693594"},
            {"-693593", "0", "2958472"});
        add("a convention's end", partyAt + 6, {"2958473", "2000000000", "-2000000000"}, {"-693593", "0", "2958472"});
        add("a convention's nomination", partyAt + 7, {"-693594", "2958473"}, {"0", "2958472"});
    }

    // The same vote table ends with its count mode, its lead status and the status's text.
    const int tableEnd = lineOfRecord(lines, table) + static_cast<int>(table.size());
    add("a vote table's count mode", tableEnd - 3, {"2", "-1"}, {"1"});
    add("a vote table's lead status", tableEnd - 2, {"5", "-1"}, {"4"});

    const TPlayer* player = game.getPlayer(0);
    // The first player's candidate's relations, which end with the relation table, the
    // willingness table (one entry per player each) and the offers.
    StringList relations;
    player->leader->relations->Save(relations);
    EXPECT_EQ(relations.back(), "0") << "the candidate has offers out";
    const int players = game.getPlayerCount();
    add("a relation", lineOfRecord(lines, relations) + static_cast<int>(relations.size()) - 4 * players - 2,
        {"2147483647", "100000001", "-100000001"}, {"-100000000"});
    add("a coalition status", lineOfRecord(lines, relations) + 2 * players + 2, {"2", "-2"}, {"-1"});

    // The headquarters: total, used, base, targeting, morale and the seat count lead its record.
    StringList hq;
    player->GetHQ()->Save(hq);
    const int hqAt = lineOfRecord(lines, hq);
    add("a headquarters' Command Points used", hqAt + 1, {"1000001", "-2147483648"}, {"-1000000"});
    add("a headquarters' seat count", hqAt + 5, {"-1", "10000001"}, {});

    // The last figure of a player's poll is the days since it was taken.
    StringList poll;
    EXPECT_GT(player->GetPrivatePoll()->GetRecordCount(), 0) << "the player has no poll";
    player->GetPrivatePoll()->Save(poll);
    add("a poll's age", lineOfRecord(lines, poll) + static_cast<int>(poll.size()) - 1, {"-10001", "10001"},
        {"10000"});

    // A running mate's energy, stamina and debating progress, as its candidate's.
    for (int i = 0; i < players; ++i)
        if (TViceLeader* mate = game.getPlayer(i)->GetViceLeader()) {
            StringList record;
            mate->Save(record);
            const int mateAt = lineOfRecord(lines, record);
            add("a running mate's energy", mateAt + offsetOfField(*mate, mate->energy),
                {"100000001", "-2147483648"}, {"-100000000", "100000000"});
            add("a running mate's daily stamina", mateAt + offsetOfField(*mate, mate->dailyStamina),
                {"2147483647", "8", "-1"}, {"7", "0"});
            add("a running mate's debating progress", mateAt + offsetOfField(*mate, mate->debatingSkillProgress),
                {"2147483647", "100001", "-1"}, {"100000", "0"});
            break;
        }

    // The first player's candidate: energy, which no activity holds within 0..100, the day's
    // stamina, the trained skills' and how-well-known progress, how well known.
    TLeader& candidate = *player->leader;
    StringList candidateRecord;
    candidate.Save(candidateRecord);
    const int candidateAt = lineOfRecord(lines, candidateRecord);
    auto candidateField = [&](int& field) { return candidateAt + offsetOfField(candidate, field); };
    add("a candidate's energy", candidateField(candidate.energy), {"2147483647", "100000001", "-100000001"},
        {"100000000", "-100000000"});
    add("a candidate's daily stamina", candidateField(candidate.dailyStamina), {"2147483647", "8", "-1"},
        {"7", "0"});
    add("a candidate's issue-familiarity progress", candidateField(candidate.issueFamiliarityProgress),
        {"2147483647", "100001", "-1"}, {"100000", "0"});
    add("a candidate's debating progress", candidateField(candidate.debatingSkillProgress),
        {"2147483647", "100001", "-1"}, {"100000", "0"});
    add("a candidate's how-well-known progress", candidateField(candidate.howWellKnownProgress),
        {"2147483647", "101", "-1"}, {"100", "0"});
    add("how well known a candidate is", candidateField(candidate.howWellKnown), {"2147483647", "8", "-1"},
        {"7", "0"});

    // The candidates' barnstorming template, whose power each barnstorm sums: its powers, what
    // the candidate brings to it, its chance of news and its date.
    TActivity& activity = *game.getLeaderActivities().front();
    StringList activityRecord;
    activity.Save(activityRecord);
    const int activityAt = lineOfRecord(lines, activityRecord);
    auto activityField = [&](int& field) { return activityAt + offsetOfField(activity, field); };
    add("an activity's base power", activityField(activity.basePower), {"2147483647", "101", "-101"},
        {"100", "-100"});
    add("an activity's issue effect", activityField(activity.issueEffect), {"2147483647", "100001"},
        {"100000", "-100000"});
    add("an activity's how-well-known input", activityField(activity.howWellKnownInput), {"2147483647", "8"},
        {"7", "0"});
    add("an activity's chance of news", activityField(activity.chanceOfNationalNews), {"101", "-1"},
        {"100", "0"});

    // The first seat's entry of the player's party: its operations' progress and level.
    TPartyOnBallot& entry = *seat->GetElectionEvent(0)->ballot->GetPartyOnBallot(player->leader->party);
    StringList entryRecord;
    entry.Save(entryRecord);
    const int entryAt = lineOfRecord(lines, entryRecord);
    add("a seat's targeting progress", entryAt + offsetOfField(entry, entry.targetingProgress),
        {"2147483647", "10001", "-2"}, {"10000", "-1"});
    add("a seat's Ground Ops level", entryAt + offsetOfField(entry, entry.groundLevel), {"2147483647", "6", "-1"},
        {"5", "0"});
    return figures;
}
