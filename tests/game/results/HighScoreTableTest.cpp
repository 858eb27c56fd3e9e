/*
 * Tests for the high-score table: creating the default file, reading and rewriting the
 * nine-line-per-slot file, placing a new result among ten slots, and the messages reported when
 * the file cannot be read or written. Each test gets a fresh temporary folder, and the table
 * points at highscore.hvx inside it. Tests build a file directly with SlotLines and SaveTextFile,
 * call LoadHighScores or AddHighScore, and then inspect Slot(i), the file's lines and the captured
 * messages. AddHighScore changes the file, so a test calls LoadHighScores again before reading the
 * new slots.
 */
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <sys/stat.h>

#include "game/results/HighScoreTable.h"
#include "support/TestSupport.h"
#include "util/Bitmap.h"
#include "util/Paths.h"

namespace {

// A table written by an earlier version: its defaults named pictures under graphics/highscores/
// that the build never drew. Such files load as they are.
const char* const kEarlierDefaults[] = {
    "Corvin Ashdrey 1936", "Maud Tennick 1984",   "Rollo Skerrit 1972", "Lys Harrowmere 1964", "Edric Pellamy 1956",
    "Odo Fernwhistle 1864", "Bryn Callowen 1984", "Tam Wendrell 1997",  "Margery Holtwen 1983", "Clem Ardrennel 1945",
};

// One reported message; the defaulted comparison lets a whole vector of messages be checked with a
// single EXPECT_EQ.
struct Message {
    std::string caption;
    std::string text;
    bool operator==(const Message&) const = default;
};

class HighScoreTableTest : public ::testing::Test {
protected:
    HighScoreTableTest() : table(folder.Path() + "/highscore.hvx")
    {
        // Records each message instead of showing it, so tests can check the exact captions, texts
        // and their order.
        table.ShowSystemMessage = [this](const std::string& caption, const std::string& text) {
            messages.push_back({caption, text});
        };
    }
    // Reads the file back as text; a full table is ten slots of nine lines each, 90 lines in all.
    StringList fileLines() const { return LoadTextFile(table.FileName()); }
    // A table of ten used slots scored as given (0 for the rest).
    void writeScores(const std::vector<int>& scores)
    {
        // Only used, name, score and reservedValue are set; any score past the given list is 0.
        // For example, {60, 50} gives scores 60, 50, then eight zeros.
        std::array<HighScoreSlot, HighScoreTable::SlotCount> slots;
        for (size_t i = 0; i < slots.size(); ++i) {
            slots[i].used = true;
            slots[i].name = "Row " + std::to_string(i + 1);
            slots[i].score = std::to_string(i < scores.size() ? scores[i] : 0);
            slots[i].reservedValue = "0";
        }
        // Writing the formatted lines directly, without going through AddHighScore, lets a test
        // set exact slot contents before loading.
        SaveTextFile(table.FileName(), HighScoreTable::SlotLines(slots));
    }
    std::vector<std::string> names() const
    {
        std::vector<std::string> out;
        for (int i = 0; i < HighScoreTable::SlotCount; ++i)
            out.push_back(table.Slot(i).used ? table.Slot(i).name : "-");
        return out;
    }

    // Declared before table so it is constructed first: members are initialised in declaration
    // order, and the table's constructor uses folder.Path().
    TempFolder folder;
    HighScoreTable table;
    std::vector<Message> messages;
};

}  // namespace

// A slot's nine lines are used, name, picture, score, seats, popularity, total seats, reserved
// value and reserved flag. So lines[0], lines[3] and lines[8] are the first slot's used, score and
// flag lines.
TEST_F(HighScoreTableTest, AFreshFolderGetsTheDefaultTableAllAtZero)
{
    table.LoadHighScores();
    EXPECT_TRUE(messages.empty());
    const StringList lines = fileLines();
    ASSERT_EQ(lines.size(), 90u);
    for (int i = 0; i < HighScoreTable::SlotCount; ++i) {
        const HighScoreSlot& s = table.Slot(i);
        EXPECT_TRUE(s.used);
        EXPECT_EQ(s.score, "0");
        // rfind with position 0 returns 0 only when the picture path starts with the prefix.
        EXPECT_EQ(s.picture.rfind("graphics/highscores/", 0), 0u) << s.picture;
        EXPECT_EQ(s.reservedValue, "0");
        EXPECT_FALSE(s.reservedFlag);
    }
    EXPECT_EQ(lines[0], "1");
    EXPECT_EQ(lines[3], "0");
    EXPECT_EQ(lines[8], "0");
}

TEST_F(HighScoreTableTest, TheDefaultTableIsOfTheGamesOwnWorldWithPortraitsTheBuildDrew)
{
    // The program folder the build laid out, with its drawn pictures.
    const std::string previous = GetProgramFolder();
    // The program folder is restored right after loading, so the checks below cannot leave it
    // pointing at the build folder.
    SetProgramFolder(QUORVANE_GAME_DIR);
    table.LoadHighScores();
    SetProgramFolder(previous);
    for (int i = 0; i < HighScoreTable::SlotCount; ++i) {
        const HighScoreSlot& s = table.Slot(i);
        const std::string portrait = std::string(QUORVANE_GAME_DIR) + "/" + s.picture;
        ASSERT_TRUE(std::filesystem::exists(portrait)) << s.picture;
        const Bitmap picture = Bitmap::LoadFromFile(portrait);
        // Every default portrait must exist under the build folder and measure 34 by 42 pixels.
        EXPECT_EQ(picture.Width(), 34) << s.picture;
        EXPECT_EQ(picture.Height(), 42) << s.picture;
    }
}

TEST_F(HighScoreTableTest, AFileOfTheEarlierDefaultsStillLoadsAsItIsAndTakesNewResults)
{
    std::array<HighScoreSlot, HighScoreTable::SlotCount> slots;
    for (size_t i = 0; i < slots.size(); ++i) {
        slots[i] = {true, kEarlierDefaults[i], "graphics/highscores/winner" + std::to_string(i) + ".bmp", "0", "400",
                    "55", "538", "0", false};
    }
    // Slot 0 holds an earlier result with score 72; the other nine are the old defaults, each at
    // score 0.
    slots[0] = {true, "Ada Quill the Masterful", "scenarios/tessarine/party_images/candidates/ada.bmp", "72", "301",
                "47", "500", "0", false};
    const StringList written = HighScoreTable::SlotLines(slots);
    SaveTextFile(table.FileName(), written);

    table.LoadHighScores();
    EXPECT_TRUE(messages.empty());
    // Loading a readable file leaves its lines exactly as they were written.
    EXPECT_EQ(fileLines(), written);
    for (int i = 0; i < HighScoreTable::SlotCount; ++i)
        EXPECT_EQ(table.Slot(i).name, slots[static_cast<size_t>(i)].name);

    // A score of 40 ranks below the 72 and above the zeros, so it takes slot 1. Each default moves
    // down one place and keeps its picture; the last default drops off.
    table.AddHighScore(40, "Bram Carrow", 150, 240, 44, "p.bmp");
    table.LoadHighScores();
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(table.Slot(0).name, "Ada Quill the Masterful");
    EXPECT_EQ(table.Slot(1).score, "40");
    EXPECT_EQ(table.Slot(2).name, kEarlierDefaults[1]);
    EXPECT_EQ(table.Slot(2).picture, "graphics/highscores/winner1.bmp");
}

TEST_F(HighScoreTableTest, APositiveResultEntersAboveTheDefaultsAndTheTenthDrops)
{
    table.LoadHighScores();
    const std::string tenth = table.Slot(9).name;
    const std::string first = table.Slot(0).name;
    // AddHighScore appends " the " and the rating word to the name (72 gives "Masterful"), and
    // turns backslashes in the picture path into forward slashes.
    table.AddHighScore(72, "Ada Quill", 301, 500, 47, "Party_images\\Candidates\\ada.bmp");
    table.LoadHighScores();
    const HighScoreSlot& s = table.Slot(0);
    EXPECT_EQ(s.name, "Ada Quill the Masterful");
    EXPECT_EQ(s.picture, "Party_images/Candidates/ada.bmp");
    EXPECT_EQ(s.score, "72");
    EXPECT_EQ(s.seats, "301");
    EXPECT_EQ(s.popularity, "47");
    EXPECT_EQ(s.totalSeats, "500");
    EXPECT_EQ(s.reservedValue, "0");
    EXPECT_FALSE(s.reservedFlag);
    EXPECT_EQ(table.Slot(1).name, first);
    for (int i = 0; i < HighScoreTable::SlotCount; ++i)
        EXPECT_NE(table.Slot(i).name, tenth);
    EXPECT_EQ(fileLines().size(), 90u);
}

TEST_F(HighScoreTableTest, PlacementAmongUsedAndFreeSlots)
{
    // For example, in the first case the scores are 90, 50, 50, 10, then zeros. A new 50 is placed
    // after both existing 50s, in slot 3.
    const struct {
        const char* name;
        std::vector<int> scores;  // ten used slots
        int freeFrom;             // slots from here on are made free (10: none)
        int newScore;
        int expectedSlot;  // -1: not added
    } cases[] = {
        {"equal score goes below", {90, 50, 50, 10}, 10, 50, 3},
        {"zero never displaces a zero", {}, 10, 0, -1},
        {"zero fills a free slot", {80, 40}, 2, 0, 2},
        {"lowest of a full table is not added", {90, 80, 70, 60, 50, 40, 30, 20, 10, 5}, 10, 5, -1},
        {"a free slot before a lower one", {30}, 1, 50, 0},
    };
    for (const auto& c : cases) {
        writeScores(c.scores);
        table.LoadHighScores();
        // A slot is freed by writing "0" over its used line, which is the first of every nine
        // lines, starting at slot freeFrom.
        if (c.freeFrom < 10) {
            StringList lines = fileLines();
            for (size_t i = static_cast<size_t>(c.freeFrom) * 9; i < lines.size(); i += 9)
                lines[i] = "0";
            SaveTextFile(table.FileName(), lines);
        }
        table.AddHighScore(c.newScore, "New", 1, 2, 3, "p.bmp");
        table.LoadHighScores();
        // The new entry is found by its name prefix, because AddHighScore adds a rating word after
        // the name.
        int found = -1;
        for (int i = 0; i < HighScoreTable::SlotCount; ++i)
            if (table.Slot(i).used && table.Slot(i).name.rfind("New the ", 0) == 0)
                found = i;
        EXPECT_EQ(found, c.expectedSlot) << c.name;
        EXPECT_TRUE(messages.empty()) << c.name;
    }
}

TEST_F(HighScoreTableTest, AHandEditedScoreCountsAsZeroInsteadOfFailing)
{
    writeScores({60, 50});
    StringList lines = fileLines();
    // Index 12 is the score line of the second slot, whose score was 50. Since the new 20 lands
    // above it, the text "fifty" counts as 0 when placing, yet it is kept and rewritten as it is.
    lines[9 + 3] = "fifty";  // slot 2's score
    SaveTextFile(table.FileName(), lines);
    table.AddHighScore(20, "New", 1, 2, 3, "p.bmp");
    table.LoadHighScores();
    EXPECT_EQ(table.Slot(0).score, "60");
    EXPECT_EQ(table.Slot(1).name, "New the Bumbling");
    EXPECT_EQ(table.Slot(2).score, "fifty");
}

TEST_F(HighScoreTableTest, ShortAndMalformedFilesReportTheLineAndLeaveTheRestFree)
{
    const struct {
        const char* name;
        // The file is cut to this many lines, after any bad line has been written.
        size_t keep;     // lines kept of a full file
        int badLine;     // 1-based line made "x" (0: none)
        std::string message;
        // The number of leading slots read in full before the failing line; the rest stay free.
        int slotsRead;
    } cases[] = {
        {"89 lines", 89, 0, "Unable to load line 90 from specified high score file.", 9},
        {"missing picture line", 83, 0, "Unable to load line 83 from specified high score file.", 9},
        {"bad used line", 90, 10, "Unable to load line 10 from specified high score file.", 1},
        {"bad flag line", 90, 18, "Unable to load line 18 from specified high score file.", 1},
        {"empty file", 0, 0, "Unable to load line 1 from specified high score file.", 0},
    };
    for (const auto& c : cases) {
        writeScores({50, 40, 30, 20, 10, 9, 8, 7, 6, 5});
        StringList lines = fileLines();
        if (c.badLine > 0)
            lines[static_cast<size_t>(c.badLine - 1)] = "x";
        lines.resize(c.keep);
        SaveTextFile(table.FileName(), lines);
        messages.clear();
        // Each case clears the captured messages first, so every case expects exactly one load
        // message.
        table.LoadHighScores();
        EXPECT_EQ(messages, (std::vector<Message>{{"File Error", c.message}})) << c.name;
        for (int i = 0; i < HighScoreTable::SlotCount; ++i)
            EXPECT_EQ(table.Slot(i).used, i < c.slotsRead) << c.name << " slot " << i + 1;

        // Unread slots are written back free, never with stale contents.
        table.AddHighScore(1, "Late", 1, 1, 1, "p.bmp");
        table.LoadHighScores();
        EXPECT_EQ(table.Slot(c.slotsRead).name, "Late the Disasterous") << c.name;
        for (int i = c.slotsRead + 1; i < HighScoreTable::SlotCount; ++i)
            EXPECT_FALSE(table.Slot(i).used) << c.name << " slot " << i + 1;
    }
}

TEST_F(HighScoreTableTest, AnUnwritableFolderGivesTheThreeMessagesAndTenFreeSlots)
{
    // The parent folder does not exist, so the table can neither create its default file nor then
    // read it.
    HighScoreTable nowhere(folder.Path() + "/missing-folder/highscore.hvx");
    nowhere.ShowSystemMessage = table.ShowSystemMessage;
    nowhere.LoadHighScores();
    // Expected in this order: the write failure, the creation error naming the file, then the
    // failed first line.
    EXPECT_EQ(messages, (std::vector<Message>{{"File Error", "Unable to write to specified save game file."},
                                              {"", "Error creating high scores\n" + nowhere.FileName() +
                                                       ": cannot open the file (No such file or directory)."},
                                              {"File Error", "Unable to load line 1 from specified high score file."}}));
    for (int i = 0; i < HighScoreTable::SlotCount; ++i)
        EXPECT_FALSE(nowhere.Slot(i).used);
}

// A read-only table is not replaced by a new result: the write message, and the old table shown.
TEST_F(HighScoreTableTest, AReadOnlyFileKeepsItsTableAndTheFailureIsSaid)
{
    writeScores({50, 40});
    const StringList before = fileLines();
    // Read-only permission makes the rewrite inside AddHighScore fail.
    ASSERT_EQ(::chmod(table.FileName().c_str(), 0444), 0);
    table.AddHighScore(45, "Ada Quill", 301, 500, 47, "p.bmp");
    EXPECT_EQ(messages, (std::vector<Message>{{"File Error", "Unable to write to specified save game file."}}));
    EXPECT_EQ(fileLines(), before);
    table.LoadHighScores();
    // Had the 45 been saved, it would sit in slot 1; the old second row is still there.
    EXPECT_EQ(table.Slot(1).name, "Row 2");
}

TEST_F(HighScoreTableTest, TheDefaultFileIsThatOfTheProgramFolderWhereverTheProgramWasStarted)
{
    const std::string previous = GetProgramFolder();
    SetProgramFolder(folder.Path());
    TempFolder elsewhere;
    const std::filesystem::path startedIn = std::filesystem::current_path();
    std::filesystem::current_path(elsewhere.Path());
    // Built without a path, the table uses the program folder, which is set to the temporary
    // folder while the working directory is elsewhere.
    HighScoreTable writer;
    writer.ShowSystemMessage = table.ShowSystemMessage;
    writer.AddHighScore(72, "Ada Quill", 301, 500, 47, "scenarios/tessarine/party_images/candidates/ada.bmp");
    // Working directory and program folder are restored before the checks, so later tests see the
    // originals.
    std::filesystem::current_path(startedIn);
    SetProgramFolder(previous);

    EXPECT_TRUE(messages.empty());
    // Nothing was written in the working directory.
    EXPECT_FALSE(std::filesystem::exists(elsewhere.Path() + "/highscore.hvx"));
    table.LoadHighScores();
    EXPECT_EQ(table.Slot(0).name, "Ada Quill the Masterful");
}

TEST_F(HighScoreTableTest, AFileFarPastItsSizeIsRefusedUnreadWithTheLoadMessages)
{
    writeScores({50});
    // 252 << 20 is 264241152 bytes, above the 1048576-byte limit. resize_file makes the file
    // sparse, so it takes no disk space, and the table refuses it by size without reading it.
    std::filesystem::resize_file(table.FileName(), 252u << 20);  // sparse: no disk, and never read
    table.LoadHighScores();
    EXPECT_EQ(messages, (std::vector<Message>{{"", "Error creating high scores\n" + table.FileName() +
                                                       ": the file is too large (264241152 bytes; the limit is "
                                                       "1048576 bytes)."},
                                              {"File Error", "Unable to load line 1 from specified high score file."}}));
    for (int i = 0; i < HighScoreTable::SlotCount; ++i)
        EXPECT_FALSE(table.Slot(i).used);
}

TEST_F(HighScoreTableTest, WhatIsNotARegularFileIsNamedInTheLoadMessagesAndKept)
{
    for (const NotAFileCase& n : kNotFiles) {
        SCOPED_TRACE(n.words);
        messages.clear();
        // PutNotAFile places an entry of the given kind at the file's path. Loading names that
        // kind in its message and leaves the entry in place instead of replacing it.
        PutNotAFile(table.FileName(), n.kind);
        table.LoadHighScores();
        EXPECT_EQ(messages, (std::vector<Message>{{"", "Error creating high scores\n" + table.FileName() +
                                                           ": the file is " + n.words + ", not a regular file."},
                                                  {"File Error", "Unable to load line 1 from specified high score file."}}));
        EXPECT_FALSE(std::filesystem::is_regular_file(table.FileName()));
    }
}

TEST_F(HighScoreTableTest, PortraitsStayInsideTheProgramFolder)
{
    const std::string previous = GetProgramFolder();
    SetProgramFolder(folder.Path());
    folder.Write("graphics/highscores/a.bmp", "x");
    const struct {
        const char* picture;
        bool resolved;
    } cases[] = {{"graphics\\HighScores\\a.bmp", true}, {"/etc/passwd", false}, {"../a.bmp", false}, {"", false}};
    for (const auto& c : cases) {
        HighScoreSlot slot;
        slot.picture = c.picture;
        const std::string file = HighScoreTable::PortraitFile(slot);
        EXPECT_EQ(!file.empty(), c.resolved) << c.picture;
        if (c.resolved) {
            EXPECT_TRUE(std::filesystem::exists(file)) << file;
        }
    }
    // Restored only after the loop; the checks inside it are EXPECTs, which do not return early.
    SetProgramFolder(previous);
}
