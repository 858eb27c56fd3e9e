/*
 * Reads a scenario's text sources into the records declared in the header. ReadSourceRecords turns
 * a file into records: it trims each line, skips blank lines and lines starting with '#', and
 * splits the rest at '|'. ReadScenarioSources then handles each record of regions.txt by its first
 * field, in file order, and reads polygons.txt into outlines. ReadWordLists keys each record by
 * its first field. Bad numbers, wrong field counts and share counts that don't match throw
 * runtime_error naming the file.
 */
#include "ScenarioSources.h"

#include <fstream>
#include <stdexcept>

namespace {

// Strips spaces, tabs, CR and LF from both ends. Empty or all-blank text gives "". For "  ab \r",
// first is 2 and last is 3, so substr(2, 2) gives "ab".
std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return "";
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// All parse failures end in one runtime_error that names the file. These include no digits, a
// value out of int range, and trailing characters: for "12x", stoi uses 2 of 3 characters, so the
// size check rejects it.
int number(const std::string& text, const std::string& fileName) {
    try {
        std::size_t used = 0;
        const int value = std::stoi(text, &used);
        if (used != text.size()) throw std::invalid_argument(text);
        return value;
    } catch (const std::exception&) {
        throw std::runtime_error(fileName + ": \"" + text + "\" is not a whole number");
    }
}

// Field 0 of the record is the kind and field 1 the id, so a region record must have exactly 15
// fields. Fields 10 to 12 must be whole numbers.
RegionSource regionFrom(const std::vector<std::string>& f, const std::string& fileName) {
    if (f.size() != 15) throw std::runtime_error(fileName + ": a region line needs 15 fields: " + f.at(1));
    RegionSource r;
    r.id = f[1];
    r.name = f[2];
    r.abbreviation = f[3];
    r.capital = f[4];
    r.nickname = f[5];
    r.motto = f[6];
    r.yearOfEntry = f[7];
    r.governor = f[8];
    r.majority = f[9];
    r.pollCloseTime = number(f[10], fileName);
    r.seats = number(f[11], fileName);
    r.peoplePerSeat = number(f[12], fileName);
    // "-" means no shares. Otherwise a list such as "30,25,45" becomes {30, 25, 45}, and each item
    // is checked by number.
    if (f[13] != "-")
        for (const auto& share : SplitText(f[13], ',')) r.shares.push_back(number(share, fileName));
    r.centres = f[14];
    return r;
}

}  // namespace

// Every separator ends a part, and parts stay in place even when empty: "a,,b" gives {"a", "",
// "b"}. Empty text gives one empty part, never an empty vector.
std::vector<std::string> SplitText(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string part;
    for (char c : text) {
        if (c == separator) {
            parts.push_back(trimmed(part));
            part.clear();
        } else {
            part += c;
        }
    }
    // The text after the last separator is pushed here, so text with no trailing separator still
    // yields its final part.
    parts.push_back(trimmed(part));
    return parts;
}

// Lines are trimmed before the '#' test, so indented comment lines are skipped too. Each record
// has at least one field.
std::vector<std::vector<std::string>> ReadSourceRecords(const std::string& fileName) {
    std::ifstream in(fileName);
    if (!in) throw std::runtime_error("cannot read " + fileName);
    std::vector<std::vector<std::string>> records;
    std::string line;
    while (std::getline(in, line)) {
        line = trimmed(line);
        if (line.empty() || line[0] == '#') continue;
        records.push_back(SplitText(line, '|'));
    }
    return records;
}

// Later prng_start, parties, off_year and nation lines replace earlier ones. A repeated
// stand_aside seat id replaces that seat's list. prngStart keeps its default when no prng_start
// line exists.
ScenarioSources ReadScenarioSources(const std::string& folder) {
    ScenarioSources sources;
    const std::string regionsFile = folder + "/regions.txt";
    for (const auto& f : ReadSourceRecords(regionsFile)) {
        const std::string& kind = f.at(0);
        if (kind == "prng_start") {
            // Any stoull failure here escapes without the file name.
            sources.prngStart = std::stoull(f.at(1));
        } else if (kind == "parties") {
            sources.parties = SplitText(f.at(1), ',');
        } else if (kind == "stand_aside") {
            sources.standAside[f.at(1)] = SplitText(f.at(2), ',');
        } else if (kind == "off_year") {
            sources.offYear = SplitText(f.at(1), ',');
        } else if (kind == "nation") {
            sources.nation = regionFrom(f, regionsFile);
        } else if (kind == "region") {
            sources.regions.push_back(regionFrom(f, regionsFile));
            // The check compares against the parties read so far. A parties line must therefore
            // come before the region lines, or every region with shares fails.
            if (sources.regions.back().shares.size() != sources.parties.size())
                throw std::runtime_error(regionsFile + ": shares of " + f.at(1) + " do not match the parties");
        } else {
            throw std::runtime_error(regionsFile + ": unknown line kind " + kind);
        }
    }
    // Each outline record holds a region id and space-separated corners. "3,4 10,4 10,9" gives
    // three points. Fields after the second are ignored.
    const std::string outlinesFile = folder + "/polygons.txt";
    for (const auto& f : ReadSourceRecords(outlinesFile)) {
        OutlineSource outline;
        outline.region = f.at(0);
        for (const auto& corner : SplitText(f.at(1), ' ')) {
            const auto xy = SplitText(corner, ',');
            if (xy.size() != 2) throw std::runtime_error(outlinesFile + ": bad corner " + corner);
            outline.corners.push_back({number(xy[0], outlinesFile), number(xy[1], outlinesFile)});
        }
        sources.outlines.push_back(outline);
    }
    return sources;
}

// A record "given|Ann|Bo" gives lists["given"] = {"Ann", "Bo"}. If a name repeats, the last record
// wins.
std::map<std::string, std::vector<std::string>> ReadWordLists(const std::string& fileName) {
    std::map<std::string, std::vector<std::string>> lists;
    for (const auto& f : ReadSourceRecords(fileName))
        lists[f.at(0)] = std::vector<std::string>(f.begin() + 1, f.end());
    return lists;
}
