// The scenario list, the start-screen quotations and their counter, and the generator itself:
// the committed generated documents are current, and two runs give the same bytes.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

#include "ScenarioGenerator.h"
#include "util/Quotation.h"

namespace {

const std::string kSource = QUORVANE_SOURCE_DIR;
const std::string kDefaultScenario = QUORVANE_DEFAULT_SCENARIO;
const std::string kSources = kSource + "/tools/scenario/sources/";

// Reads the whole file in binary; a missing file gives an empty string, which every caller then
// checks.
std::string readWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Trims spaces, tabs and carriage returns from both ends of each line. It drops blank lines and
// lines that start with // after trimming: "  abc \r" becomes "abc", while "  // note" is dropped.
std::vector<std::string> cleanLines(const std::string& path) {
    std::istringstream in(readWholeFile(path));
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
        const auto first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos) continue;
        // The length runs from the first to the last kept character inclusive, hence the +1.
        line = line.substr(first, line.find_last_not_of(" \t\r") - first + 1);
        if (line.rfind("//", 0) == 0) continue;
        lines.push_back(line);
    }
    return lines;
}

}  // namespace

// The first listed scenario must be the default and must be a folder. Every entry in it must end
// in .xml, so a subfolder fails too, because its extension is empty.
TEST(ScenarioFiles, ListNamesTheDefaultFirstAndItExists) {
    const auto lines = cleanLines(kSource + "/scenarios/scenarios.txt");
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], kDefaultScenario);
    EXPECT_TRUE(std::filesystem::is_directory(kSource + "/scenarios/" + lines[0]));
    for (const auto& entry : std::filesystem::directory_iterator(kSource + "/scenarios/" + lines[0]))
        EXPECT_EQ(entry.path().extension(), ".xml") << "pictures are drawn by the build, not committed";
}

// The limits apply to trimmed lines: at most 55 characters, printable ASCII from 32 to 126 only. A
// line that is just "@" closes a quotation and needs at least one line before it. There must be 20
// to 40 quotations, and the counter file must hold the single line "0".
TEST(ScenarioFiles, QuotationsAndCounterObeyTheStartScreen) {
    const auto lines = cleanLines(kSource + "/scenarios/start_text.hvx");
    int quotations = 0, linesInQuotation = 0;
    for (const auto& line : lines) {
        EXPECT_LE(line.size(), 55u) << line;
        for (char c : line) EXPECT_TRUE(c >= 32 && c < 127) << line;
        if (line == "@") {
            EXPECT_GT(linesInQuotation, 0);
            ++quotations;
            linesInQuotation = 0;
        } else {
            ++linesInQuotation;
        }
    }
    EXPECT_EQ(linesInQuotation, 0) << "text after the last @ is never shown";
    EXPECT_GE(quotations, 20);
    EXPECT_LE(quotations, 40);
    const auto counter = cleanLines(kSource + "/scenarios/quotation_number.hvx");
    ASSERT_EQ(counter.size(), 1u);
    EXPECT_EQ(counter[0], "0");
}

// Read as the start screen reads them, the shipped quotations come one after another, each a
// different one ending in the line that names who said it, and the counter wraps after the last.
TEST(ScenarioFiles, TheStartScreenShowsEachShippedQuotationInTurn) {
    const StringList startText = LoadSmallTextFile(kSource + "/scenarios/start_text.hvx");
    // A fixed count that must match the shipped file. The wrap check at the end fails if
    // quotations are added or removed.
    constexpr int kQuotations = 28;
    StringList counter{"0"};
    std::set<StringList> shown;
    // Each choice's counterLines is fed into the next call, as the screen would carry its counter
    // from start to start. The index must therefore run 0, 1, …, 27 in order.
    for (int i = 0; i < kQuotations; ++i) {
        const QuotationChoice choice = ChooseQuotation(&counter, startText);
        EXPECT_EQ(choice.index, i);
        ASSERT_GE(choice.lines.size(), 2u) << i;
        EXPECT_EQ(choice.lines.back().rfind("- ", 0), 0u) << choice.lines.back();
        shown.insert(choice.lines);
        counter = choice.counterLines;
    }
    // The set holds each distinct line list once, so a repeated quotation makes it smaller than
    // 28.
    EXPECT_EQ(shown.size(), static_cast<size_t>(kQuotations));
    EXPECT_EQ(counter, StringList{"0"});
}

TEST(ScenarioGenerator, CommittedGeneratedDocumentsAreCurrent) {
    const std::string folder = kSource + "/scenarios/" + kDefaultScenario;
    // Regenerates every XML document from the sources and names.txt and compares it byte for byte
    // with the committed file of the same name.
    for (const auto& generated : GenerateScenarioXml(kSources + kDefaultScenario, kSources + "names.txt", folder))
        EXPECT_TRUE(readWholeFile(folder + "/" + generated.fileName) == generated.text)
            << generated.fileName << " is stale: build the target scenario_xml and commit the result";
}

TEST(ScenarioGenerator, TwoRunsGiveTheSameBytes) {
    const std::string folder = kSource + "/scenarios/" + kDefaultScenario;
    const auto firstTexts = GenerateScenarioXml(kSources + kDefaultScenario, kSources + "names.txt", folder);
    const auto secondTexts = GenerateScenarioXml(kSources + kDefaultScenario, kSources + "names.txt", folder);
    ASSERT_EQ(firstTexts.size(), secondTexts.size());
    // Only the texts are compared, not the file names.
    for (std::size_t i = 0; i < firstTexts.size(); ++i) EXPECT_TRUE(firstTexts[i].text == secondTexts[i].text);

    // The pictures are checked in three ways: both runs give the same path in the same order,
    // their BMP encodings match, and each encoding matches the file already in the program folder.
    const auto first = GenerateScenarioPictures(kSources + kDefaultScenario, folder, kDefaultScenario, "default");
    const auto second = GenerateScenarioPictures(kSources + kDefaultScenario, folder, kDefaultScenario, "default");
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].path, second[i].path);
        const auto bytes = first[i].picture.EncodeBmp();
        EXPECT_TRUE(bytes == second[i].picture.EncodeBmp()) << first[i].path;
        // The build drew the program folder's copy in another process.
        EXPECT_TRUE(readWholeFile(std::string(QUORVANE_GAME_DIR) + "/" + first[i].path) ==
                    std::string(bytes.begin(), bytes.end()))
            << first[i].path;
    }
}
