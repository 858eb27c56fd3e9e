/*
 * Tests the file and record helpers. They cover cleaning, loading and saving text lines, with
 * every failure naming its file, and resolving stored paths inside a folder. They also cover
 * checking a scenario list against the folders on disk, writing and reading line records with
 * range checks, and reading streamed lines chunk by chunk from a byte source. Each test makes its
 * own TempFolder, so no files are shared between tests. The browser test puts back the opener it
 * replaced, so the tests after it see the earlier one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <sys/stat.h>

#include "support/TestSupport.h"
#include "util/Bitmap.h"
#include "util/Browser.h"
#include "util/Errors.h"
#include "util/LineRecord.h"
#include "util/Paths.h"
#include "util/ScenarioList.h"
#include "util/TextLines.h"

TEST(TextLines, CleanDropsBlankAndCommentLinesAndTrims)
{
    // The first two entries are blank, and the next two are comments even with leading spaces. " 1
    // " is trimmed, and "a // b" stays because a comment only counts when it starts the line.
    StringList lines = {"", "//x", "   // a", " ", " 1 ", "a // b"};
    CleanTextLines(lines);
    EXPECT_EQ(lines, (StringList{"1", "a // b"}));
    EXPECT_EQ(PopFirstLine(lines), "1");
    EXPECT_EQ(lines, (StringList{"a // b"}));
    lines.clear();
    // An empty list is refused with std::out_of_range rather than yielding an empty string.
    EXPECT_THROW(PopFirstLine(lines), std::out_of_range);
}

TEST(TextLines, FilesRoundTripAndFailuresNameTheFile)
{
    TempFolder folder;
    const std::string file = folder.Path() + "/options.hvx";
    // The comment line and the empty last entry both survive the round trip, so loading gives back
    // three lines.
    SaveTextFile(file, {"// sound", "1", ""});
    EXPECT_EQ(LoadTextFile(file), (StringList{"// sound", "1", ""}));
    folder.Write("crlf.txt", "a\r\nb\r\n");
    // CR LF ends are stripped, and the final line end adds no empty line: "a\r\nb\r\n" gives two
    // lines.
    EXPECT_EQ(LoadTextFile(folder.Path() + "/crlf.txt"), (StringList{"a", "b"}));

    try {
        LoadTextFile(folder.Path() + "/missing.txt");
        FAIL();
    } catch (const FileOpenError& error) {
        // What matters is that the message names the file that could not be opened.
        EXPECT_NE(std::string(error.what()).find("missing.txt"), std::string::npos);
    }
    // Writing into a folder that does not exist fails cleanly and leaves no temporary file.
    EXPECT_THROW(SaveTextFile(folder.Path() + "/nowhere/x.txt", {"1"}), FileWriteError);
    // The failed save must not have touched the file saved earlier, which still loads as three
    // lines.
    EXPECT_EQ(LoadTextFile(file).size(), 3u);
}

// A settings file the person has made read-only is refused and kept as it is, also for a user
// whom the system lets write anything: the mode bits are what the person set. A writable one is
// replaced and keeps its permissions.
TEST(TextLines, ReadOnlyFilesAreKeptAndWritableOnesKeepTheirPermissions)
{
    TempFolder folder;
    // Every mode without the owner's write bit (0444, 0400, 0440) is refused. Every mode with it
    // is written, even 0200, where the old file cannot be read.
    const struct {
        mode_t mode;
        bool written;
    } cases[] = {{0444, false}, {0400, false}, {0440, false}, {0600, true}, {0640, true}, {0200, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        const std::string file = folder.Write("options.hvx", "old\n");
        // Each case starts from a fresh "old" file with exactly the mode under test.
        ASSERT_EQ(::chmod(file.c_str(), c.mode), 0);
        try {
            SaveTextFile(file, {"new"});
            EXPECT_TRUE(c.written);
        } catch (const FileWriteError& error) {
            EXPECT_FALSE(c.written);
            EXPECT_EQ(std::string(error.what()), file + ": the file is read-only.");
        }
        struct stat after {};
        ASSERT_EQ(::stat(file.c_str(), &after), 0);
        // Only the permission bits are compared, so a replaced 0640 file must come back as 0640,
        // not with a default mode.
        EXPECT_EQ(after.st_mode & 07777, c.mode);
        // Reset to 0600 so that the write-only 0200 case can be read back, and so that the next
        // case's Write can replace the file.
        ASSERT_EQ(::chmod(file.c_str(), 0600), 0);
        EXPECT_EQ(LoadTextFile(file), StringList{c.written ? "new" : "old"});
        std::filesystem::remove(file);
        // With the file removed the folder must be empty, so neither a refused nor an accepted
        // save may leave a temporary file behind.
        EXPECT_TRUE(std::filesystem::is_empty(folder.Path())) << "a temporary file is left";
    }
}

TEST(TextLines, SmallFilesPastTheirLimitAreRefusedBeforeTheyAreRead)
{
    TempFolder folder;
    // The five bytes are 'a', CR, LF, LF, 'b'. With a limit of 5 the file is exactly at its limit
    // and is read, so the limit is inclusive.
    const std::string file = folder.Write("small.txt", "a\r\n\nb");  // 5 bytes
    EXPECT_EQ(LoadSmallTextFile(file, 5), LoadTextFile(file));
    EXPECT_EQ(LoadSmallTextFile(file, 5), (StringList{"a", "", "b"}));

    // Refused by its size before it is read; a sparse file costs no disk.
    const std::string large = folder.Write("large.hvx", "1\n");
    // The file is set to one byte past kSmallTextFileLimit, so a size check alone refuses it.
    std::filesystem::resize_file(large, kSmallTextFileLimit + 1);
    const struct {
        std::string file;
        std::uintmax_t limit;
        std::uintmax_t size;
    } refused[] = {{file, 4, 5}, {large, kSmallTextFileLimit, kSmallTextFileLimit + 1}};
    for (const auto& c : refused) {
        SCOPED_TRACE(c.file);
        try {
            LoadSmallTextFile(c.file, c.limit);
            ADD_FAILURE() << "read";
        } catch (const FileOpenError& error) {
            EXPECT_EQ(std::string(error.what()), c.file + ": the file is too large (" + std::to_string(c.size) +
                                                     " bytes; the limit is " + std::to_string(c.limit) + " bytes).");
        }
    }
}

// A named pipe would hold the reader for ever, a device never ends, a folder has no bytes: each is
// refused before a byte is read, naming the file and what it is.
TEST(TextLines, WhatIsNotARegularFileIsRefusedUnread)
{
    TempFolder folder;
    const struct {
        const char* reader;
        // Each reader is wrapped to take only a path, so one loop can run every reader against
        // every kind of non-file.
        std::function<void(const std::string&)> read;
    } readers[] = {
        {"text file", [](const std::string& file) { LoadTextFile(file); }},
        {"small text file", [](const std::string& file) { LoadSmallTextFile(file); }},
        {"picture", [](const std::string& file) { Bitmap::LoadFromFile(file); }},
    };
    for (const auto& r : readers) {
        for (const NotAFileCase& n : kNotFiles) {
            SCOPED_TRACE(std::string(r.reader) + ", " + n.words);
            // The same path is reused for each kind and each reader, and the expected message ends
            // with that case's words.
            const std::string path = PutNotAFile(folder.Path() + "/file", n.kind);
            try {
                r.read(path);
                ADD_FAILURE() << "read";
            } catch (const FileOpenError& error) {
                EXPECT_EQ(std::string(error.what()), path + ": the file is " + n.words + ", not a regular file.");
            }
        }
    }
}

TEST(Paths, StoredFormsResolveAndEscapesAreRefused)
{
    TempFolder folder;
    folder.Write("Scenarios/Small/Party_images/Candidates/ann.bmp", "x");
    // Each run of backslashes becomes one slash, the trailing separator is kept and the case is
    // left as written.
    EXPECT_EQ(NormalizePath("Scenarios\\\\Small\\party_images\\"), "Scenarios/Small/party_images/");
    // Each component is matched to what exists on disk regardless of case, and the result uses the
    // on-disk spelling, e.g. "party_images" becomes "Party_images".
    const std::string resolved = ResolveInside(folder.Path() + "/scenarios/small", "party_images\\CANDIDATES\\Ann.BMP");
    EXPECT_EQ(resolved, folder.Path() + "/Scenarios/Small/Party_images/Candidates/ann.bmp");
    EXPECT_TRUE(std::filesystem::exists(resolved));
    // A name that matches nothing is kept as given.
    EXPECT_EQ(ResolveInside(folder.Path(), "new.sav"), folder.Path() + "/new.sav");

    // Parent steps that climb out, absolute paths with either separator, a drive letter and the
    // empty name all throw PathError.
    for (const char* bad : {"../secret", "a/../../b", "/etc/passwd", "\\etc\\passwd", "C:\\x", ""})
        EXPECT_THROW(ResolveInside(folder.Path(), bad), PathError) << bad;
    EXPECT_TRUE(IsSinglePathComponent("north"));
    // A single component must be non-empty, not "." or "..", and free of either separator.
    for (const char* bad : {"", ".", "..", "a/b", "a\\b"})
        EXPECT_FALSE(IsSinglePathComponent(bad)) << bad;
}

TEST(ScenarioList, ListedFoldersFirstThenFurtherSubFolders)
{
    TempFolder folder;
    // Each entry that cannot be used is reported once, by name, and the others are kept.
    folder.Write("scenarios/scenarios.txt", "// list\nnorth/\n../outside\nwest\n  south \n../outside\nstart_text.hvx\n\n");
    folder.MakeFolder("scenarios/North");
    folder.MakeFolder("scenarios/south");
    folder.MakeFolder("scenarios/east");
    // A folder whose name starts with a dot is expected never to be offered.
    folder.MakeFolder("scenarios/.hidden");
    folder.Write("scenarios/start_text.hvx", "x");
    StringList lines;
    const std::string list = folder.Path() + "/scenarios/scenarios.txt";
    std::string problem = LoadScenarioList(lines, list, folder.Path() + "/scenarios");
    // Listed folders come first, in list order and spelled as listed ("north", not "North"), then
    // the unlisted east. North is not repeated.
    EXPECT_EQ(lines, (StringList{"north", "south", "east"}));
    // Problems are joined with newlines and carry no trailing newline.
    EXPECT_EQ(problem, list + ": '../outside' is not a scenario folder name.\n" + list +
                           ": there is no scenario folder 'west'.\n" + list +
                           ": there is no scenario folder 'start_text.hvx'.");

    // A list far past any real size is not read; the sub-folders are still offered.
    std::filesystem::resize_file(list, kSmallTextFileLimit + 1);
    problem = LoadScenarioList(lines, list, folder.Path() + "/scenarios");
    EXPECT_EQ(problem, list + ": the file is too large (" + std::to_string(kSmallTextFileLimit + 1) +
                           " bytes; the limit is " + std::to_string(kSmallTextFileLimit) + " bytes).");
    // Without a usable list, the sub-folders come in byte order, so "North" sorts before "east".
    // The list replaces what lines held from the earlier call.
    EXPECT_EQ(lines, (StringList{"North", "east", "south"}));

    // A missing list is reported and the sub-folders are still offered.
    std::filesystem::remove(folder.Path() + "/scenarios/scenarios.txt");
    problem = LoadScenarioList(lines, folder.Path() + "/scenarios/scenarios.txt", folder.Path() + "/scenarios");
    // Only the file's name is required in the message for a missing list.
    EXPECT_NE(problem.find("scenarios.txt"), std::string::npos);
    EXPECT_EQ(lines, (StringList{"North", "east", "south"}));
}

TEST(ScenarioList, AProblemShowsItsEntryAsPrintableText)
{
    // Folder names may be written in any script; what cannot be shown becomes "?".
    const struct {
        const char* entry;
        std::string shown;
    } cases[] = {
        {"plain", "plain"},
        {"caf\xC3\xA9 \xE6\x9D\xB1", "caf\xC3\xA9 \xE6\x9D\xB1"},
        {"bell\x07ring", "bell?ring"},
        {"tab\tdel\x7F", "tab?del?"},
        {"\xFF\xFEraw", "??raw"},
        {"cut \xC3", "cut ?"},
        {"overlong \xC0\xAF", "overlong ??"},
        {"surrogate \xED\xA0\x80", "surrogate ???"},
        {"c1 \xC2\x85next", "c1 ?next"},
        {"turned \xE2\x80\xAEtxt.exe", "turned ?txt.exe"},
        {"hidden\xE2\x80\x8Bspace", "hidden?space"},
        {"four \xF0\x9F\x97\xB3 bytes", "four \xF0\x9F\x97\xB3 bytes"},
        {"past \xF4\x90\x80\x80", "past ????"},
        {"zzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzz",
         "zzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzz..."},
    };
    TempFolder folder;
    folder.MakeFolder("scenarios/north");
    // North exists in every case, so it is still offered even though the list's only entry is
    // refused.
    for (const auto& c : cases) {
        // Write replaces the list each time, so every case runs against a list of exactly one
        // entry.
        const std::string list = folder.Write("scenarios/scenarios.txt", std::string(c.entry) + "\n");
        StringList lines;
        const std::string problem = LoadScenarioList(lines, list, folder.Path() + "/scenarios");
        EXPECT_EQ(problem, list + ": there is no scenario folder '" + c.shown + "'.") << c.entry;
        EXPECT_EQ(lines, StringList{"north"}) << c.entry;
    }
}

TEST(ScenarioList, ManyBadEntriesSpellOutTheFirstTenAndCountTheRest)
{
    TempFolder folder;
    folder.MakeFolder("scenarios/north");
    std::string text;
    // The 20000 lines hold only 15000 distinct names because i % 15000 repeats. Reported once
    // each, they give 15000 problems: 10 written out and 14990 counted.
    for (int i = 0; i < 20000; ++i)
        text += "missing" + std::to_string(i % 15000) + "\n";
    // The one good entry comes after all the bad ones and must still be taken.
    text += "north\n";
    const std::string list = folder.Write("scenarios/scenarios.txt", text);
    StringList lines;
    const std::string problem = LoadScenarioList(lines, list, folder.Path() + "/scenarios");
    std::string expected;
    for (int i = 0; i < 10; ++i)
        expected += list + ": there is no scenario folder 'missing" + std::to_string(i) + "'.\n";
    EXPECT_EQ(problem, expected + "and 14990 more.");
    EXPECT_EQ(lines, StringList{"north"});
}

TEST(LineRecord, ValuesRoundTripAndDamageIsRefused)
{
    StringList lines;
    LineWriter out(lines);
    // A true flag is written as "1", Day keeps only the whole part (40665.5 gives "40665"), and an
    // empty Link is written as "NULL".
    out.Int(-12);
    out.Flag(true);
    out.Decimal(12.5);
    out.Decimal(0.1);
    out.Day(40665.5);
    out.Text("a text, with: everything");
    out.Link("");
    out.Link("ann");
    out.Int(2);
    EXPECT_EQ(lines, (StringList{"-12", "1", "12.5", "0.1", "40665", "a text, with: everything", "NULL", "ann", "2"}));

    // The reader starts at index 0. Link turns "NULL" back into an empty name, and Day's line
    // reads back as a plain Int.
    LineReader in(lines, 0);
    EXPECT_EQ(in.Int(), -12);
    EXPECT_TRUE(in.Flag());
    EXPECT_EQ(in.Decimal(), 12.5);
    EXPECT_EQ(in.Decimal(), 0.1);
    EXPECT_EQ(in.Int(), 40665);
    EXPECT_EQ(in.Text(), "a text, with: everything");
    EXPECT_EQ(in.Link(), "");
    EXPECT_EQ(in.Link(), "ann");
    // After reading the count "2", each item takes one line and no lines are left, so the count is
    // refused.
    EXPECT_THROW(in.Count(1), RecordError);  // 2 items, 0 lines left
    EXPECT_EQ(in.Text(), "2");                // a refused read does not advance
    // Once the last line is taken, any further read past the end is refused.
    EXPECT_THROW(in.Text(), RecordError);

    // Each entry probes one rule: a decimal comma, a negative count, a word, a value one past the
    // int range, and a decimal that overflows a double.
    StringList comma = {"12,5", "3", "-1", "x", "2147483648", "1e400"};
    LineReader commaIn(comma, 0);
    // A comma as the decimal separator is read like a point: "12,5" gives 12.5.
    EXPECT_EQ(commaIn.Decimal(), 12.5);
    EXPECT_EQ(commaIn.WholeAmount(), 3);
    EXPECT_THROW(commaIn.Count(), RecordError);
    // The refused Count left the reader on "-1", at index 2.
    EXPECT_EQ(commaIn.Position(), 2);
    // The same "-1" is a valid Int. Each later refusal is skipped with Text so that the next entry
    // can be tried.
    commaIn.Int();
    EXPECT_THROW(commaIn.Int(), RecordError);
    commaIn.Text();
    EXPECT_THROW(commaIn.Int(), RecordError);
    commaIn.Text();
    EXPECT_THROW(commaIn.Decimal(), RecordError);
    // With 6 lines, starting at index 7 lies beyond the end and is refused when the reader is
    // built.
    EXPECT_THROW(LineReader(comma, 7), RecordError);
}

// A figure outside its range is refused at its line with the range named; a whole number too long
// for its type is out of range too, not "not a whole number"; no decimal of any record comes near
// 1e15.
TEST(LineRecord, FiguresOutsideTheirRangeAreRefusedWithTheRange)
{
    // Both limits are inclusive. kDay also accepts 0 as a separate value and names it "none" in
    // its message.
    static constexpr FigureRange kProfile{1, 4, "a profile"};
    static constexpr FigureRange kDay{2, 10, "a day", 0, "none"};
    struct Case {
        std::string text;
        std::function<void(LineReader&)> read;
        std::string expected;  // empty: taken
    };
    // An empty expected text means the read is taken. Otherwise it is the exact message, with the
    // figure quoted.
    const Case cases[] = {
        {"4", [](LineReader& in) { in.Decimal(kProfile); }, ""},
        {"4.5", [](LineReader& in) { in.Decimal(kProfile); }, "line 2: '4.5' is out of range: a profile from 1 to 4"},
        {"1e308", [](LineReader& in) { in.Decimal(kProfile); }, "line 2: '1e308' is out of range: a profile from 1 to 4"},
        {"0", [](LineReader& in) { in.Int(kDay); }, ""},
        {"-1", [](LineReader& in) { in.Int(kDay); },
         "line 2: '-1' is out of range: a day from 2 to 10, or 0 for none"},
        {"99999999999999999999", [](LineReader& in) { in.Int(kDay); },
         "line 2: '99999999999999999999' is out of range: a day from 2 to 10, or 0 for none"},
        {"2147483648", [](LineReader& in) { in.Int(); },
         "line 2: '2147483648' is out of range: a whole number from -2147483648 to 2147483647"},
        {"-99999999999999999999", [](LineReader& in) { in.Int64(); },
         "line 2: '-99999999999999999999' is out of range: a whole number within 64 bits"},
        {"1e20", [](LineReader& in) { in.Decimal(); }, "line 2: '1e20' is out of range: a number from -1e+15 to 1e+15"},
        {"-1e15", [](LineReader& in) { in.Decimal(); }, ""},
        {"3000000000.5", [](LineReader& in) { in.WholeAmount(); },
         "line 2: '3000000000.5' is out of range: a whole number from -2147483648 to 2147483647"},
        {"1x", [](LineReader& in) { in.Int(kDay); }, "line 2: '1x' is not a whole number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const StringList lines = {"first", c.text};
        LineReader in(lines, 1);
        try {
            c.read(in);
            EXPECT_EQ(c.expected, "");
            // Only one line follows the start, so a taken read must leave the reader at its end.
            EXPECT_TRUE(in.AtEnd());
        } catch (const RecordError& error) {
            EXPECT_EQ(error.what(), c.expected);
            EXPECT_EQ(in.Position(), 1);  // a refused read does not advance
        }
    }
}

// A record written into a text gives the lines it gives a list, each ended by CR LF, whether the
// text is drained on the way or not; the lines of a text come back in any order asked.
TEST(LineRecord, TextSinkAndTextLinesMatchTheListForms)
{
    // The sink is taken by value, so one lambda serves a list, a text and a buffer. A StringList
    // is passed by converting it into a sink.
    const auto write = [](LineSink sink) {
        LineWriter out(sink);
        out.Int(-9223372036854775807LL - 1);
        out.Decimal(std::numeric_limits<double>::quiet_NaN());
        out.Decimal(1e22);
        out.Decimal(-0.25);
        out.Text("two\r\nlines\n");
        out.Link("");
        out.Text("");
        sink.Add("raw");
    };
    StringList lines;
    write(lines);
    // INT64_MIN is written in full, NaN becomes "0" and 1e22 becomes "1e+22". Text turns each CR
    // and each LF into a space, so "two\r\nlines\n" gives "two  lines ".
    EXPECT_EQ(lines, (StringList{"-9223372036854775808", "0", "1e+22", "-0.25", "two  lines ", "NULL", "", "raw"}));
    std::string joined;
    // The text form ends every line with CR LF, the last one included.
    for (const std::string& line : lines)
        joined += line + "\r\n";

    std::string text;
    write(LineSink::Text(text));
    EXPECT_EQ(text, joined);

    // Through a buffer that drains every few lines, with a line longer than its room, and
    // remembering the numbers' texts.
    struct Drained {
        std::string all;
        int drains = 0;
    } drained;
    {
        // The callback gets the drained bytes and the context pointer, so one captureless lambda
        // can gather the text and count the drains.
        TextBuffer buffer(8, [](const char* data, size_t size, void* context) {
            auto& into = *static_cast<Drained*>(context);
            into.all.append(data, size);
            ++into.drains;
        }, &drained);
        DecimalTexts decimals;
        write(LineSink::Buffered(buffer).RememberingDecimals(decimals));
        // The line is longer than the buffer's room, yet it must still arrive whole and in order.
        const std::string longLine(TextBuffer::kRoom + 10, 'x');
        LineSink::Buffered(buffer).Add(longLine);
        // Remembering decimals must not change the text: a second -0.25 written through the same
        // DecimalTexts still comes out as "-0.25".
        LineWriter(LineSink::Buffered(buffer).RememberingDecimals(decimals)).Decimal(-0.25);
        // The check runs after Flush, so the text still held in the buffer has reached the
        // callback by then.
        buffer.Flush();
        EXPECT_EQ(drained.all, joined + longLine + "\r\n-0.25\r\n");
    }
    // More than two drains show that the buffer emptied along the way, not just once at Flush.
    EXPECT_GT(drained.drains, 2);
}

namespace {

// Hands out its text a few bytes at a time, as a decompressor or a pipe may; fails once it has
// handed out failAfter bytes.
class DribbleSource : public ByteSource {
public:
    DribbleSource(std::string_view text, size_t step, size_t failAfter = std::string::npos)
        : text_(text), step_(step), failAfter_(failAfter)
    {
    }
    // Gives the smallest of the room, the step, the bytes left and the bytes left before
    // failAfter. With 10 bytes, a step of 7 and room for 16 it gives 7, then 3, then 0 at the end.
    // Once failAfter bytes are out, the next call throws.
    size_t Read(char* buffer, size_t capacity) override
    {
        if (given_ >= failAfter_)
            throw std::runtime_error("the disk went away");
        const size_t count = std::min({capacity, step_, text_.size() - given_, failAfter_ - given_});
        std::memcpy(buffer, text_.data() + given_, count);
        given_ += count;
        return count;
    }

private:
    std::string_view text_;
    size_t step_;
    size_t failAfter_;
    size_t given_ = 0;
};

std::string numberedLines(int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += "line " + std::to_string(i) + (i % 3 == 0 ? "\r\n" : "\n");
    return text;
}

}  // namespace

// LF and CR LF ends, empty lines, a last line without its end, a line longer than a chunk; read
// in chunks of several sizes from sources that give a byte or a chunk at a time.
TEST(StreamedLines, GiveEveryLineWhateverTheChunks)
{
    StringList many;
    for (int i = 0; i < 300; ++i)
        many.push_back("line " + std::to_string(i));
    const std::string longLine(100, 'x');
    const struct {
        std::string text;
        StringList lines;
    } cases[] = {
        {"a\r\n\nbc\r\n\r\nd\r\r\nlast", {"a", "", "bc", "", "d\r", "last"}},
        {"", {}},
        {"\n", {""}},
        {"x\n", {"x"}},
        {"\r\n\r\n", {"", ""}},
        {"short\n" + longLine + "\r\nafter\n", {"short", longLine, "after"}},
        {numberedLines(300), many},
    };
    for (const auto& c : cases) {
        for (size_t chunk : {16, 23, 4096}) {
            // npos as the step lets each read fill as much of the chunk as the text allows.
            for (size_t step : {size_t{1}, size_t{7}, std::string::npos}) {
                SCOPED_TRACE("chunk " + std::to_string(chunk) + ", step " + std::to_string(step) + ", text " +
                             c.text.substr(0, 20));
                DribbleSource source(c.text, step);
                StreamedLines text(source, chunk);
                const LineSpan lines(text);
                StringList read;
                std::string_view line;
                for (size_t i = 0; lines.Get(i, line); ++i) {
                    read.emplace_back(line);
                    // The lines just before are still there, however small the chunks: a
                    // loader may read a record again from its start.
                    if (i >= 1) {
                        EXPECT_EQ(lines[i - 1], c.lines[i - 1]);
                    }
                    // Lines a fixed kHeldBehindLines back must still be readable, which lets a
                    // record be reread from its start.
                    if (i >= StreamedLines::kHeldBehindLines) {
                        EXPECT_EQ(lines[i - StreamedLines::kHeldBehindLines],
                                  c.lines[i - StreamedLines::kHeldBehindLines]);
                    }
                }
                EXPECT_EQ(read, c.lines);
                EXPECT_TRUE(text.Ended());
                EXPECT_EQ(text.EndedCount(), c.lines.size());
                EXPECT_EQ(lines.size(), c.lines.size());
                EXPECT_FALSE(lines.Has(c.lines.size()));
                // Asking past the end gives an empty line rather than failing.
                EXPECT_EQ(lines[c.lines.size()], "");

                DribbleSource again(c.text, step);
                // CountToEnd on a fresh source must give the same count as reading every line.
                EXPECT_EQ(StreamedLines(again, chunk).CountToEnd(), c.lines.size());
            }
        }
    }
}

TEST(StreamedLines, RefuseWhatTheyCannotHoldAndNameTheLine)
{
    const std::string text = numberedLines(1000);
    const auto failureOf = [](const std::function<void()>& read) -> std::string {
        try {
            read();
        } catch (const RecordError& error) {
            return error.what();
        }
        return "nothing";
    };
    {
        SCOPED_TRACE("a line too far ahead to be held");
        MemorySource source(text);
        StreamedLines lines(source, 64, 256);
        EXPECT_TRUE(lines.Has(20));
        EXPECT_EQ(failureOf([&] { lines.Has(900); }),
                  "line 901: line 901 lies too far ahead of the line read to be held");
    }
    {
        SCOPED_TRACE("a line longer than any chunk may grow");
        // The second line is one byte past kLongestLine, so asking for index 1 fails.
        const std::string huge = "1\n" + std::string(StreamedLines::kLongestLine + 1, 'x') + "\n2\n";
        MemorySource source(huge);
        StreamedLines lines(source);
        std::string_view line;
        EXPECT_EQ(failureOf([&] { lines.Get(1, line); }), "line 2: a line is longer than 16 MB");
    }
    {
        SCOPED_TRACE("the source fails");
        DribbleSource source(text, 5, 100);
        StreamedLines lines(source, 32);
        std::string_view line;
        EXPECT_EQ(failureOf([&] {
                      for (size_t i = 0; lines.Get(i, line); ++i) {
                      }
                  }),
                  "line 14: the disk went away");
    }
    {
        SCOPED_TRACE("a line behind the chunk before the last one asked is gone");
        MemorySource source(text);
        StreamedLines lines(source, 64);
        std::string_view line;
        ASSERT_TRUE(lines.Get(500, line));
        EXPECT_EQ(line, "line 500");
        EXPECT_THROW(lines.Get(10, line), std::logic_error);
    }
}

TEST(LineRecord, ReaderChecksCountsAgainstTheLinesOfAStream)
{
    // A count of 3 with two lines after it is refused, and so is a negative count.
    for (const auto& [text, fits] : {std::pair{"2\na\nb\n", true}, {"3\na\nb\n", false}, {"-1\n", false}}) {
        SCOPED_TRACE(text);
        MemorySource source(text);
        StreamedLines stream(source, 16);
        LineReader in(LineSpan(stream), 0);
        if (fits) {
            EXPECT_EQ(in.Count(), 2);
            EXPECT_EQ(in.Text(), "a");
            EXPECT_EQ(in.Text(), "b");
            EXPECT_TRUE(in.AtEnd());
            EXPECT_THROW(in.Int(), RecordError);
        } else {
            EXPECT_THROW(in.Count(), RecordError);
        }
    }
    // A count whose lines would lie further ahead than the stream holds is refused at its own
    // line, as one past the end of the text is; so is a count of a record further on.
    const std::string text = "2\na\nb\n1000\n" + numberedLines(1000);
    for (int chunk : {16, 64}) {
        SCOPED_TRACE("chunks of " + std::to_string(chunk));
        MemorySource source(text);
        StreamedLines stream(source, static_cast<size_t>(chunk), 256);
        LineReader in(LineSpan(stream), 0);
        EXPECT_EQ(in.Count(), 2);
        in.Text();
        in.Text();
        try {
            in.Count(3);
            ADD_FAILURE() << "the count was taken";
        } catch (const RecordError& error) {
            EXPECT_STREQ(error.what(), "line 4: count 1000 does not fit the lines left");
        }
        // The refused count did not advance the reader, so the same line still reads as 1000.
        EXPECT_EQ(in.Int(), 1000);
    }
}

TEST(Browser, OpenerReceivesTheAddressAndFailuresStayQuiet)
{
    std::string opened;
    // SetBrowserOpener returns the opener it replaced, which is put back at the end so later tests
    // are not affected.
    BrowserOpener previous = SetBrowserOpener([&](const std::string& url) { opened = url; });
    OpenUrlInBrowser("https://example.org/help?a=\"1\"");
    // The address reaches the opener unchanged, quotes included.
    EXPECT_EQ(opened, "https://example.org/help?a=\"1\"");
    SetBrowserOpener([](const std::string&) { throw std::runtime_error("no browser"); });
    // A throwing opener is caught inside OpenUrlInBrowser, so a failure to open never reaches the
    // caller.
    EXPECT_NO_THROW(OpenUrlInBrowser("x"));
    SetBrowserOpener(previous);
}
